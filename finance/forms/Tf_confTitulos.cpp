/*
 * Lists sales to be checked against their titles, toggles a review mark on one row at a time, and
 * leads on to billing, a detail screen, a printed report and an export. Button2Click reads the
 * boxes into a filter and loads m_vendas, and mostrar redraws the grid from that list. Grid row r
 * stands for m_vendas[r]: marking, letter search and the two follow-up screens index the list by
 * grid row, so both must stay in the same order. The constructor fills in the company and the
 * dates but runs no query, so the grid starts empty.
 */
#include "finance/forms/Tf_confTitulos.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {
// Grid columns, in the screen's order.
enum Coluna { Pedido, Codigo, Cliente, Valor, Receber, Emissao, Condicao, Tipo, Parc, Titulos, ST };

// The export is headed by the list's field names, not by the grid's titles
// ("Codcli", not "Código").
class CamposDaLista final : public QIdentityProxyModel
{
public:
    // Replaces just the horizontal display titles; row headers and other roles still come from the
    // wrapped grid model. Names are matched by position, so section 1 gives "Codcli", and a
    // section past the last name falls back to the grid's own title.
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        // Built once, on the first call. The order must follow Coluna and the titles given to
        // DBGrid1, or the export would head a column with another one's name.
        static const QStringList nomes{u"Pedido"_s,   u"Codcli"_s,   u"Cliente"_s, u"totven_v"_s,
                                       u"Receber"_s,  u"Emissao"_s,  u"Condicao"_s, u"Tipo"_s,
                                       u"Parc"_s,     u"Titulos"_s,  u"ST"_s};
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < nomes.size())
            return nomes[secao];
        return QIdentityProxyModel::headerData(secao, orientacao, papel);
    }
};
} // namespace

Tf_confTitulos::Tf_confTitulos(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_confTitulos"_s);
    setWindowTitle(u"Conferência de Titulos do Contas a Receber "_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Edit1 = Caixa(this, "Edit1", 9);
    lbemp = Rotulo(this, "lbemp");
    Button1 = Botao(this, "Button1", u"F2"_s);
    Edit2 = Caixa(this, "Edit2", 12);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    CheckBox1 = new QCheckBox(u"Não Gerou Títulos"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox2 = new QCheckBox(u"Já conferidos"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    Button2 = Botao(this, "Button2", u"OK"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Pedido"_s, u"Código"_s, u"Cliente"_s, u"Valor"_s, u"Receber"_s, u"Emissao"_s, u"Condicao"_s,
                     u"Tipo"_s, u"Parc"_s, u"Titulos"_s, u"ST"_s});
    // Key presses in the grid go through eventFilter first, which is how space and letters get
    // their own meaning there.
    DBGrid1->installEventFilter(this);
    lbdocs = Rotulo(this, "lbdocs");
    BitBtn2 = Botao(this, "BitBtn2", u"Imprimir"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excel"_s);
    BitBtn5 = Botao(this, "BitBtn5", u"Faturar"_s);
    BitBtn6 = Botao(this, "BitBtn6", u"Detalhado"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Fechar"_s);

    auto *empresa = new QHBoxLayout;
    empresa->addWidget(Edit1);
    empresa->addWidget(Button1);
    empresa->addWidget(lbemp, 1);
    auto *emissao = new QHBoxLayout;
    emissao->addWidget(ini);
    emissao->addWidget(new QLabel(u"até:"_s, this));
    emissao->addWidget(fin);
    emissao->addWidget(CheckBox1);
    emissao->addWidget(CheckBox2);
    emissao->addWidget(Button2);
    emissao->addStretch();
    auto *f = new QFormLayout;
    f->addRow(u"Empresa:"_s, empresa);
    f->addRow(u"Pedido:"_s, Edit2);
    f->addRow(u"Emissão:"_s, emissao);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(u"Documentos:"_s, this));
    botoes->addWidget(lbdocs);
    botoes->addStretch();
    for (QPushButton *b : {BitBtn5, BitBtn6, BitBtn2, BitBtn3, BitBtn4})
        botoes->addWidget(b);
    MontarEmColuna(this, {f, DBGrid1, botoes});
    // A company filled in shows its name and goes on to the first date.
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, Edit2, ini, fin})
        .enterPassa({Button1})
        .enterFaz(Edit1, [this] {
            if (Edit1->text().trimmed().isEmpty())
                return true;
            Edit1Exit();
            // Edit2 comes next in the Enter order given above, so the focus is moved by hand to
            // reach the date directly.
            ini->setFocus(Qt::TabFocusReason);
            return false;
        });

    const TT_EMP &emp = contexto.EmpresaAtual();
    Edit1->setText(QString::number(emp.CDEMP()));
    // Both ends of the period start at yesterday by the context's clock, so an unchanged filter
    // covers a single day.
    const QString ontem = contexto.Relogio().today().addDays(-1).toString(u"dd/MM/yyyy"_s);
    ini->setText(ontem);
    fin->setText(ontem);
    // setText does not raise editingFinished, so the name beside the code is looked up by an
    // explicit call.
    Edit1Exit();

    connect(Edit1, &QLineEdit::editingFinished, this, &Tf_confTitulos::Edit1Exit);
    F2Pesquisa(Edit1, [this] { Button1->click(); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        shell::PedidoDeConsulta p;
        p.campos = {u"cdemp"_s, u"deemp"_s, u"apelido"_s};
        p.titulos = {u"Codigo"_s, u"Empresa"_s, u"Apelido"_s};
        p.tabela = u"t_emp"_s;
        p.campoRetorno = u"cdemp"_s;
        const QString codigo = m_contexto.Dialogos().Consultar(p).valor.trimmed();
        // An empty answer from the lookup keeps the company already typed.
        if (!codigo.isEmpty()) {
            Edit1->setText(codigo);
            Edit1Exit();
        }
    });
    // clicked is raised by the user's action and not by setChecked, so code that sets a box does
    // not start a query.
    connect(CheckBox1, &QCheckBox::clicked, this, &Tf_confTitulos::Button2Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &Tf_confTitulos::Button2Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_confTitulos::Button2Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_confTitulos::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_confTitulos::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tf_confTitulos::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Tf_confTitulos::BitBtn6Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int linha) { Marcar(linha); });
}

Tf_confTitulos::~Tf_confTitulos()
{
    // Has to run here, while the boxes still exist: the child widgets are deleted later, by the
    // base destructor, when this class's own members are already gone.
    DesligarCaixas(this);
}

// Shows the name for the typed company code. A blank box clears the label, text that is not a
// whole number such as "12a" gives "Empresa inválida" without touching the database, and a code
// that finds no company leaves the label empty.
void Tf_confTitulos::Edit1Exit()
{
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty()) {
        lbemp->clear();
        return;
    }
    lbemp->setText(u"..."_s);
    bool ok = false;
    const qint64 cdemp = codigo.toLongLong(&ok);
    if (!ok) {
        lbemp->setText(u"Empresa inválida"_s);
        return;
    }
    const std::optional<ItemDaLista> e = ListasDaFinanca(m_contexto.DM().Conexao()).RazaoEApelidoDaEmpresa(cdemp);
    lbemp->setText(e ? e->codigo.toString().left(30) + u" - "_s + e->texto : QString());
}

// Runs the query for the current boxes. Blank order and company boxes leave their filter fields
// unset, while the dates go through LerData. The filter is built in a local variable, so m_filtro
// changes only after the query has succeeded.
void Tf_confTitulos::Button2Click()
{
    FiltroDaConferencia f;
    try {
        if (const QString p = Edit2->text().trimmed(); !p.isEmpty())
            f.pedido = LerInteiro(p, u"Pedido"_s);
        if (const QString e = Edit1->text().trimmed(); !e.isEmpty())
            f.empresa = LerInteiro(e, u"Empresa"_s);
        f.de = LerData(ini->text(), u"Emissão"_s);
        f.ate = LerData(fin->text(), u"até"_s);
        f.semTitulos = CheckBox1->isChecked();
        f.jaConferidos = CheckBox2->isChecked();
        m_vendas = VendasParaConferir(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        // Rows of an earlier query must not stay on screen under a filter that failed, so the list
        // and grid are emptied before the message appears.
        m_vendas.clear();
        mostrar();
        MensagemDoErro(e);
        return;
    }
    m_filtro = f;
    mostrar();
    DBGrid1->setFocus();
}

// Rebuilds the grid from m_vendas, adding rows in list order to keep row and index equal. The
// texts in `c` follow Coluna; a value added out of order would land under the wrong title.
void Tf_confTitulos::mostrar()
{
    DBGrid1->setRowCount(0);
    for (const VendaParaConferir &v : m_vendas) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        const QStringList c{QString::number(v.pedido),
                            QString::number(v.codcli),
                            v.cliente,
                            v.total.toString(2),
                            v.receber.toString(2),
                            v.emissao.toString(u"dd/MM/yyyy"_s),
                            v.condicao,
                            v.tipo,
                            QString::number(v.parcelas),
                            QString::number(v.titulos),
                            v.marcada ? u"*"_s : u" "_s};
        for (int i = 0; i < c.size(); ++i) {
            QTableWidgetItem *item = Celula(c[i]);
            if (v.marcada)
                item->setForeground(Qt::blue);
            DBGrid1->setItem(r, i, item);
        }
    }
    lbdocs->setText(QString::number(m_vendas.size()));
    // Makes the first row current, so the space key and the billing and detail buttons have a sale
    // to act on. With an empty list there is no current row and they do nothing.
    if (!m_vendas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

// The opposite mark is stored first, and memory and grid follow only when that succeeds. After an
// error the row therefore still shows the mark it had. Rows outside the list, such as -1 for no
// current row, are ignored.
void Tf_confTitulos::Marcar(int linha)
{
    if (linha < 0 || linha >= m_vendas.size())
        return;
    VendaParaConferir &v = m_vendas[linha];
    try {
        MarcarConferencia(m_contexto.DM().Conexao(), v.pedido, !v.marcada);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    v.marcada = !v.marcada;
    // An empty brush removes the item's own colour, so an unmarked row returns to the colour of
    // the grid.
    for (int i = 0; i < DBGrid1->columnCount(); ++i)
        DBGrid1->item(linha, i)->setForeground(v.marcada ? QBrush(Qt::blue) : QBrush());
    DBGrid1->item(linha, ST)->setText(v.marcada ? u"*"_s : u" "_s);
    // Moves down one row in the same column, so pressing space repeatedly goes through the list.
    // With 3 rows, marking row 1 goes to row 2, and marking row 2 stays there.
    if (linha + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(linha + 1, DBGrid1->currentColumn());
}

bool Tf_confTitulos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Space) {
            Marcar(DBGrid1->currentRow());
            return true;
        }
        // A letter goes to the first customer whose name begins with it.
        if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && !k->text().isEmpty()) {
            const QChar letra = k->text().at(0).toUpper();
            // Searches from the top each time, so pressing the same letter again finds the same
            // first customer rather than the next one.
            for (int r = 0; r < m_vendas.size(); ++r)
                if (m_vendas[r].cliente.startsWith(letra, Qt::CaseInsensitive)) {
                    DBGrid1->setCurrentCell(r, DBGrid1->currentColumn() < 0 ? 0 : DBGrid1->currentColumn());
                    break;
                }
            // The letter is consumed even when no customer matches, which keeps the table's own
            // keyboard search from moving the selection.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Creates a screen by its registered class name, so this code needs no header for it. `preparar`
// runs before the screen is shown and is never given null: a name that yields no screen ends in a
// message instead.
void Tf_confTitulos::abrirModal(const QString &classe, const std::function<void(QWidget *)> &preparar)
{
    QWidget *tela = m_contexto.Telas().criar(classe, m_contexto, this);
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(classe));
        return;
    }
    preparar(tela);
    if (auto *d = qobject_cast<QDialog *>(tela))
        d->exec();
    // The screen is a child of this window and would otherwise stay in memory until this window
    // closes.
    delete tela;
}

// Opens billing for the current sale and then queries again, since billing may change what the
// list should show. The order number is copied out first because the new query replaces m_vendas.
void Tf_confTitulos::BitBtn5Click()
{
    const int l = DBGrid1->currentRow();
    if (l < 0 || l >= m_vendas.size())
        return;
    const qint64 pedido = m_vendas[l].pedido;
    abrirModal(u"TF_FatPedido"_s, [pedido](QWidget *t) {
        // The call is resolved by name at run time, so renaming the method on the other screen
        // breaks it without a compile error.
        QMetaObject::invokeMethod(t, "AbrirPedido", Q_ARG(qint64, pedido));
    });
    Button2Click();
}

// Hands the order number to the detail screen as text through dynamic properties, whose names must
// match what that screen reads. Unlike billing, the list is not queried again afterwards.
void Tf_confTitulos::BitBtn6Click()
{
    const int l = DBGrid1->currentRow();
    if (l < 0 || l >= m_vendas.size())
        return;
    const qint64 pedido = m_vendas[l].pedido;
    abrirModal(u"Tf_ConsRelCtaRec"_s, [pedido](QWidget *t) {
        t->setProperty("Tag", 5);
        t->setProperty("titulo", QString::number(pedido));
    });
}

void Tf_confTitulos::BitBtn2Click()
{
    const QString empresa = lbemp->text().isEmpty() ? QString() : u"Empresa: "_s + lbemp->text();
    // The compared text is what a date box holds when only the separators of its mask are left; it
    // is printed as nothing.
    const auto texto = [](const QLineEdit *e) { return e->text() == u"  /  /    "_s ? QString() : e->text(); };
    const QString periodo = u"Emissão:  "_s + texto(ini) + u"  de  "_s + texto(fin);
    try {
        m_contexto.Dialogos().Visualizar(
            RelatorioDaConferencia(m_vendas, empresa, periodo, u"Pedido: "_s + Edit2->text())->build(),
            u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Exports through a proxy that changes the titles alone, so the cells are those on screen. The
// column list leaves out Valor, Receber and ST. The proxy lives on the stack and is valid only
// during the call.
void Tf_confTitulos::BitBtn3Click()
{
    CamposDaLista campos;
    campos.setSourceModel(DBGrid1->model());
    m_contexto.Dialogos().ExportarDados(campos, {Pedido, Codigo, Cliente, Emissao, Condicao, Tipo, Parc, Titulos});
}

} // namespace vx::finance::forms
