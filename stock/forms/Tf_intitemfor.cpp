/*
 * Edits the supplier links of one product in a buffer, m_lista, that Salvar writes as a whole. The
 * list is read at the first opening, not in the constructor, since the product comes in through
 * the properties cditem and empitem. Leaving the supplier code makes sairDoFornecedor find the
 * name and company, Mais turns the fields into a link, and Alterar takes a link back to the
 * fields. m_empfor holds the supplier's company between those steps, having no field of its own.
 * Grid row r stands for m_lista[r], so mostrarLista follows each change.
 */
#include "stock/forms/Tf_intitemfor.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

Tf_intitemfor::Tf_intitemfor(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_intitemfor"_s);
    setWindowTitle(u"Integração de Itens com Fornecedores"_s);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    edFornecedor = ui::controles::campoObservado(this, "edFornecedor");
    edNome = ui::controles::campoObservado(this, "edNome");
    edNome->setReadOnly(true);
    edDescricao = ui::controles::campoObservado(this, "edDescricao");
    edDescricao->setMaxLength(60);
    // textEdited comes only from typing, so the setText inside does not call this handler again.
    // setText also moves the cursor to the end, hence the position is saved and put back, or a
    // letter typed in the middle would throw the cursor out of place.
    connect(edDescricao, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursor = edDescricao->cursorPosition();
        edDescricao->setText(t.toUpper());
        edDescricao->setCursorPosition(cursor);
    });
    edCodigo = ui::controles::campoObservado(this, "edCodigo");
    edCodigo->setMaxLength(15);
    auto *f2 = new QPushButton(u"F2"_s, this);
    f2->setObjectName(u"btF2"_s);
    g->addWidget(new QLabel(u"Fornecedor"_s, this), 0, 0);
    g->addWidget(edFornecedor, 0, 1);
    g->addWidget(f2, 0, 2);
    g->addWidget(edNome, 0, 3);
    g->addWidget(new QLabel(u"Descrição"_s, this), 1, 0);
    g->addWidget(edDescricao, 1, 1, 1, 3);
    g->addWidget(new QLabel(u"Código"_s, this), 2, 0);
    g->addWidget(edCodigo, 2, 1);
    // Links are only added and changed here, never taken off the product:
    // "-" carries no action.
    btMenos = new QPushButton(u"-"_s, this);
    btMais = new QPushButton(u"+"_s, this);
    btMenos->setObjectName(u"btMenos"_s);
    btMais->setObjectName(u"btMais"_s);
    g->addWidget(btMenos, 2, 2);
    g->addWidget(btMais, 2, 3);
    v->addLayout(g);
    grade = new QTableWidget(0, 3, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Cliente"_s, u"Código"_s, u"Descrição"_s});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(grade, 1);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(u"Empresa Cad:"_s, this));
    cbEmpCad = new QComboBox(this);
    cbEmpCad->setObjectName(u"cbEmpCad"_s);
    barra->addWidget(cbEmpCad);
    barra->addStretch();
    btNovo = new QPushButton(u"&Novo"_s, this);
    btAlterar = new QPushButton(u"Alterar"_s, this);
    btSalvar = new QPushButton(u"&Salvar"_s, this);
    btFechar = new QPushButton(u"&Fechar"_s, this);
    btNovo->setObjectName(u"btNovo"_s);
    btAlterar->setObjectName(u"btAlterar"_s);
    btSalvar->setObjectName(u"btSalvar"_s);
    btFechar->setObjectName(u"btFechar"_s);
    for (QPushButton *b : {btNovo, btAlterar, btSalvar, btFechar})
        barra->addWidget(b);
    // In a dialog Enter presses an auto-default button; here Enter walks through the fields, so
    // the buttons must not take it.
    for (QPushButton *b : {f2, btMenos, btMais, btNovo, btAlterar, btSalvar, btFechar})
        b->setAutoDefault(false);
    v->addLayout(barra);
    // F2 in the code does what the button does; Enter goes from the code to
    // the name.
    f2->setFocusPolicy(Qt::NoFocus);
    ui::TeclasDaTela::de(this)
        .enterAvanca({edFornecedor, edNome, edDescricao, edCodigo, grade, cbEmpCad})
        .somenteDigitos(edFornecedor, u"\rInforme somente números!"_s);

    connect(f2, &QPushButton::clicked, this, [this] {
        const shell::PedidoDeConsulta p = ConsultaPorDescricao(u"t_for"_s, u"defor"_s, u"cdfor"_s);
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        // Only the code is set. The name is looked up when the field is left and editingFinished
        // runs sairDoFornecedor.
        if (r.escolhido())
            edFornecedor->setText(r.valor);
        edFornecedor->setFocus();
    });
    connect(edFornecedor, &QLineEdit::editingFinished, this, [this] { sairDoFornecedor(); });
    connect(btMais, &QPushButton::clicked, this, [this] { Mais(); });
    connect(btAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btNovo, &QPushButton::clicked, this, [this] { Novo(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_intitemfor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    if (!m_carregada) {
        // Set before the read, so a read that failed is not repeated and a later show keeps the
        // links being edited.
        m_carregada = true;
        try {
            // A property the opener did not set reads as 0.
            m_lista = CarregarVinculos(m_contexto.DM().Conexao(), property("cditem").toInt(),
                                       property("empitem").toInt());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        mostrarLista();
    }
    Novo();
}

void Tf_intitemfor::Novo()
{
    CodigosDasEmpresas(m_contexto.DM().Conexao(), cbEmpCad);
    edFornecedor->setFocus();
}

void Tf_intitemfor::sairDoFornecedor()
{
    // Cleared before the lookup: if it finds nothing, the blank name makes Mais refuse the link
    // and no company of an earlier supplier remains.
    edNome->clear();
    m_empfor = 0;
    const int codigo = edFornecedor->text().trimmed().toInt();
    // Blank or non-numeric text gives 0 and ends here, with the focus left where it is.
    if (codigo <= 0)
        return;
    // The pair holds the name first and the company code second.
    if (const auto f = FornecedorDoVinculo(m_contexto.DM().Conexao(), codigo, cbEmpCad->currentText().toInt())) {
        edNome->setText(f->first);
        m_empfor = f->second;
    }
    edNome->setFocus();
}

void Tf_intitemfor::Mais()
{
    if (edNome->text().trimmed().isEmpty()) {
        MensagemOK(u"Campo Descrição do Fornecedor Obrigatório"_s);
        edNome->setFocus();
        return;
    }
    if (edFornecedor->text().trimmed().isEmpty()) {
        MensagemOK(u"Campo Código do Fornecedor Obrigatório"_s);
        edFornecedor->setFocus();
        return;
    }
    if (edCodigo->text().trimmed().isEmpty()) {
        MensagemOK(u"Campo Código do Produto Obrigatório"_s);
        edCodigo->setFocus();
        return;
    }
    VinculoDoFornecedor v;
    v.cdfor = edFornecedor->text().trimmed().toInt();
    v.empfor = m_empfor;
    v.defor = edNome->text();
    v.deitfor = edDescricao->text();
    v.cditfor = edCodigo->text();
    // The new link goes in before the current row, or at the end when there is none. With three
    // links and row 1 current it becomes row 1 and the old row 1 becomes row 2; with no current
    // row it gets index 3.
    const int onde = grade->currentRow() < 0 ? int(m_lista.size()) : grade->currentRow();
    m_lista.insert(onde, v);
    mostrarLista();
    for (QLineEdit *e : {edFornecedor, edNome, edDescricao, edCodigo})
        e->clear();
    m_empfor = 0;
    edFornecedor->setFocus();
}

// Moves the selected link from the list to the fields, so it is out of m_lista until Mais inserts
// it again.
void Tf_intitemfor::Alterar()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    const VinculoDoFornecedor v = m_lista.takeAt(r);
    edFornecedor->setText(QString::number(v.cdfor));
    edNome->setText(v.defor);
    edDescricao->setText(v.deitfor);
    edCodigo->setText(v.cditfor);
    // Restored by hand because setting the code does not run the lookup.
    m_empfor = v.empfor;
    mostrarLista();
}

void Tf_intitemfor::Salvar()
{
    try {
        SalvarVinculos(m_contexto.DM().Conexao(), property("cditem").toInt(), property("empitem").toInt(), m_lista,
                       m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
        // Novo is skipped and the buffer stays as it is for another try.
        return;
    }
    Novo();
}

void Tf_intitemfor::mostrarLista()
{
    grade->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const VinculoDoFornecedor &v = m_lista.at(r);
        const QStringList celulas{QString::number(v.cdfor), v.cditfor, v.deitfor};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
    }
}

bool Tf_intitemfor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    if (watched == edFornecedor && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        // The button is a local of the constructor, so it is found by its object name, which must
        // stay "btF2". Clicking it gives the key and the button one path.
        findChild<QPushButton *>(u"btF2"_s)->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
