/*
 * Shows the register of indicators as a grid over the boxes of the current record, and saves what
 * the boxes hold. Abrir reads the whole list into m_linhas and fills the grid in the same order,
 * so a grid row is also an index into m_linhas; m_atual keeps that index, or -1 for a new record.
 * A row chosen in the grid, a typed code and the lookup are shown through mostrar. SalvarClick
 * goes the other way: it builds an Indicador from the boxes and then calls Abrir to read the list
 * again.
 */
#include "registers/forms/Tf_CadIndic.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/ui/TeclasDaTela.h"
#include "registers/forms/Controles.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

Tf_CadIndic::Tf_CadIndic(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_CadIndic"_s);
    setWindowTitle(u"Cadastro de Indicadores de Clientes"_s);
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 6, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Nome"_s, u"Apelido"_s, u"Profissão"_s, u"Comissão"_s, u"Emp"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DBGrid1, 1);
    auto *campos = new QGridLayout;
    raiz->addLayout(campos);
    // Both counters are shared with caixa by reference, so the order of the calls is the layout:
    // three label and box pairs to a row. edCodigo, edNome and edApelido fill row 0, and
    // edComissao opens row 1.
    int linha = 0, coluna = 0;
    const auto caixa = [&](const char *nome, const QString &titulo, int tamanho, bool maiusculas) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        if (maiusculas)
            EmMaiusculas(e);
        m_teclas->Avancar(e);
        campos->addWidget(new QLabel(titulo, this), linha, coluna);
        campos->addWidget(e, linha, coluna + 1);
        coluna += 2;
        if (coluna >= 6) {
            coluna = 0;
            ++linha;
        }
        return e;
    };
    edCodigo = caixa("edCodigo", u"Código:"_s, 9, false);
    edNome = caixa("edNome", u"Nome:"_s, 60, true);
    edApelido = caixa("edApelido", u"Apelido:"_s, 30, true);
    edComissao = caixa("edComissao", u"Comissão: %"_s, 12, false);
    edEndereco = caixa("edEndereco", u"Endereço:"_s, 60, true);
    edBairro = caixa("edBairro", u"Bairro:"_s, 30, true);
    edCep = caixa("edCep", u"CEP:"_s, 10, true);
    edBanco = caixa("edBanco", u"Banco:"_s, 4, false);
    edAgencia = caixa("edAgencia", u"AG:"_s, 10, false);
    edConta = caixa("edConta", u"Conta:"_s, 12, false);
    edOp = caixa("edOp", u"OP:"_s, 4, false);
    edCelular = caixa("edCelular", u"Celular:"_s, 10, false);
    edCaubr = caixa("edCaubr", u"CAU/BR"_s, 10, false);
    edDocumento = caixa("edDocumento", u"CNPJ/CPF:"_s, 18, false);
    cbProfissao = new QComboBox(this);
    cbProfissao->setObjectName(u"cbProfissao"_s);
    cbProfissao->setEditable(true);
    // The filter is there for the focus: eventFilter loads the professions, and below the
    // salespeople, when the combo box is entered.
    cbProfissao->installEventFilter(this);
    cbVendedor = new QComboBox(this);
    cbVendedor->setObjectName(u"cbVendedor"_s);
    cbVendedor->installEventFilter(this);
    // The fourteen boxes end at row 4 with two pairs in it, so this step puts the combo boxes on
    // row 5 instead of beside edDocumento.
    ++linha;
    campos->addWidget(new QLabel(u"Profissão:"_s, this), linha, 0);
    campos->addWidget(cbProfissao, linha, 1);
    campos->addWidget(new QLabel(u"Vendedor:"_s, this), linha, 2);
    campos->addWidget(cbVendedor, linha, 3, 1, 3);
    m_teclas->Avancar(cbVendedor);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btF2 = BotaoDaBarra(this, botoes, "btF2", u"F2"_s);
    btF2->setToolTip(u"Pesquisar F4"_s);
    btNovo = BotaoDaBarra(this, botoes, "btNovo", u"&Novo"_s);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", u"&Salvar"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", u"&Fechar"_s);
    // Enter goes past the "F2" button, which F2 stands for.
    ui::TeclasDaTela::de(this).enterPassa({btF2});
    m_teclas->SomenteNumeros(edCodigo, u",."_s);
    m_teclas->SomenteNumeros(edComissao, u",."_s);
    for (QWidget *e : std::initializer_list<QWidget *>{edCodigo, edNome, edApelido, edEndereco, edComissao, cbProfissao})
        m_teclas->AoF2(e, [this] { consultar(); });
    // F2 on the list too; Enter there keeps the grid's own meaning.
    DBGrid1->installEventFilter(this);
    connect(btF2, &QPushButton::clicked, this, &Tf_CadIndic::consultar);
    connect(btNovo, &QPushButton::clicked, this, &Tf_CadIndic::NovoClick);
    connect(btSalvar, &QPushButton::clicked, this, &Tf_CadIndic::SalvarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(edCodigo, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int c = edCodigo->text().trimmed().toInt(&ok);
        // The code already shown is skipped, because going to it again would overwrite what was
        // typed in the other boxes. The test for m_atual below 0 must come first, since at() needs
        // a valid index. A blank box, or a text such as "1,5", fails toInt and does nothing.
        if (ok && c > 0 && (m_atual < 0 || m_linhas.at(m_atual).cdindic != c))
            IrPara(c);
    });
    connect(edNome, &QLineEdit::editingFinished, this, &Tf_CadIndic::NomeExit);
    connect(edEndereco, &QLineEdit::editingFinished, this, &Tf_CadIndic::NomeExit);
    connect(edApelido, &QLineEdit::editingFinished, this, &Tf_CadIndic::ApelidoExit);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // The row is -1 when the grid loses its current cell. Moving between columns of the row
        // already shown must not load it again over the typed text.
        if (linha >= 0 && linha != m_atual)
            mostrar(linha);
    });
}

Tf_CadIndic::~Tf_CadIndic()
{
    // Runs here because the boxes still exist at this point; QDialog's destructor deletes them
    // afterwards.
    DesligarDoFormulario(this);
}

// Made anew for each use from the menu's connection and rights, so nothing is kept in it from one
// call to the next.
CadastroDeIndicadores Tf_CadIndic::cadastro()
{
    return CadastroDeIndicadores(m_contexto.DM().Conexao(), m_contexto.Direitos());
}

void Tf_CadIndic::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    if (!m_aberto) {
        // Set before loading, so a later showing of the same window does not load again, even if
        // this first read fails.
        m_aberto = true;
        Abrir();
    }
}

// A failed read returns before the grid, the boxes and m_atual are touched, so the earlier list
// stays on the screen and usable.
void Tf_CadIndic::Abrir()
{
    try {
        m_linhas = cadastro().Listar();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // While the rows are replaced, m_atual still belongs to the old list. Without the block,
    // currentCellChanged could call mostrar halfway through the filling.
    DBGrid1->blockSignals(true);
    DBGrid1->setRowCount(0);
    for (const Indicador &i : std::as_const(m_linhas)) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // The order must follow the six header labels given in the constructor, as the position in
        // this list is the column number.
        const QStringList textos{QString::number(i.cdindic), i.deindic, i.apelindic, i.profindic,
                                 i.comindic.toString(2), QString::number(i.cdemp)};
        for (int c = 0; c < textos.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(textos.at(c)));
    }
    DBGrid1->blockSignals(false);
    m_editando = false;
    m_atual = -1;
    if (!m_linhas.isEmpty()) {
        DBGrid1->setCurrentCell(0, 0);
        mostrar(0);
    } else {
        NovoClick();
    }
    somenteLeitura(!m_contexto.Direitos().possui(CadastroDeIndicadores::DireitoDeIncluir()));
    edNome->setFocus();
}

// Locks the name, nickname, commission and profession. The code box is left open, so another
// record can still be called up by its number. Callers pass the right that fits the moment: to
// include after Abrir and NovoClick, to alter after IrPara.
void Tf_CadIndic::somenteLeitura(bool sim)
{
    for (QLineEdit *e : {edNome, edApelido, edComissao})
        e->setReadOnly(sim);
    cbProfissao->setEnabled(!sim);
}

// Needs a valid index of m_linhas, as at() does no range check of its own in a release build. It
// overwrites the boxes without asking, so unsaved text is lost.
void Tf_CadIndic::mostrar(int linha)
{
    m_atual = linha;
    const Indicador &i = m_linhas.at(linha);
    edCodigo->setText(QString::number(i.cdindic));
    edNome->setText(i.deindic);
    edApelido->setText(i.apelindic);
    edComissao->setText(i.comindic.toString(2));
    // This also empties the drop-down list; the profession is then put back as plain text, and
    // eventFilter fills the list at the next focus.
    cbProfissao->clear();
    cbProfissao->setEditText(i.profindic);
    edEndereco->setText(i.endind);
    edBairro->setText(i.bairind);
    edCep->setText(i.cepind);
    edBanco->setText(i.bcoind);
    edAgencia->setText(i.ageind);
    edConta->setText(i.ctaind);
    edOp->setText(i.opctaind);
    edCelular->setText(i.celind);
    edCaubr->setText(i.caubr);
    edDocumento->setText(CadastroDeIndicadores::DocumentoFormatado(i.cnpjCpf));
    // Leaves the combo box with just this record's salesperson. eventFilter takes a count of 0 or
    // 1 as the sign that the full list still has to be read.
    cbVendedor->clear();
    QString nome;
    try {
        nome = cadastro().NomeDoVendedor(i.venind);
    } catch (const Error &) {
        // The name is only shown; the code stays in the item.
    }
    cbVendedor->addItem(VendedorDoIndicador{i.venind, nome}.Texto(), i.venind);
    cbVendedor->setCurrentIndex(0);
    // When the call did not come from the grid, its current cell has to follow. The signals are
    // blocked so that this move does not call mostrar a second time.
    if (DBGrid1->currentRow() != linha) {
        DBGrid1->blockSignals(true);
        DBGrid1->setCurrentCell(linha, 0);
        DBGrid1->blockSignals(false);
    }
}

// The first row with the code wins. When no row has it, nothing changes: the typed code stays in
// its box and the other boxes keep the record shown before.
void Tf_CadIndic::IrPara(int cdindic)
{
    for (int r = 0; r < m_linhas.size(); ++r) {
        if (m_linhas.at(r).cdindic == cdindic) {
            mostrar(r);
            m_editando = true;
            somenteLeitura(!m_contexto.Direitos().possui(CadastroDeIndicadores::DireitoDeAlterar()));
            return;
        }
    }
}

void Tf_CadIndic::NovoClick()
{
    // With no current row, SalvarClick takes no company from the list, and the cleared code box
    // reads as code 0.
    m_atual = -1;
    m_editando = true;
    for (QLineEdit *e : {edCodigo, edNome, edApelido, edComissao, edEndereco, edBairro, edCep, edBanco, edAgencia,
                         edConta, edOp, edCelular, edCaubr, edDocumento})
        e->clear();
    cbProfissao->setEditText(QString());
    cbVendedor->clear();
    somenteLeitura(!m_contexto.Direitos().possui(CadastroDeIndicadores::DireitoDeIncluir()));
    edNome->setFocus();
}

// A code of 0 or less means no duplicate was found. Otherwise the screen moves on to the row after
// the current one: from a new record (-1) that is row 0, and from the last row it stays where it
// is.
void Tf_CadIndic::avisarDuplicado(int codigo)
{
    if (codigo <= 0)
        return;
    MensagemOK(u"Já cadastrado no código: %1 !!!"_s.arg(codigo));
    if (m_atual + 1 < m_linhas.size())
        mostrar(m_atual + 1);
}

// Also runs when the address box is left. With name and code both blank it asks nothing, unless
// m_editando is set, as NovoClick and IrPara do. A blank code goes into the search as 0.
void Tf_CadIndic::NomeExit()
{
    if (edNome->text().trimmed().isEmpty() && edCodigo->text().trimmed().isEmpty() && !m_editando)
        return;
    try {
        avisarDuplicado(cadastro().CodigoComMesmoNome(edNome->text(), edCodigo->text().trimmed().toInt()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_CadIndic::ApelidoExit()
{
    if (edApelido->text().trimmed().isEmpty() && edCodigo->text().trimmed().isEmpty())
        return;
    try {
        avisarDuplicado(cadastro().CodigoComMesmoApelido(edApelido->text(), edCodigo->text().trimmed().toInt()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_CadIndic::SalvarClick()
{
    Indicador i;
    i.cdindic = edCodigo->text().trimmed().toInt();
    // The company of the listed row is kept only while the code box still shows that row's code; a
    // code changed by hand leaves cdemp at its initial value.
    if (m_atual >= 0 && m_linhas.at(m_atual).cdindic == i.cdindic)
        i.cdemp = m_linhas.at(m_atual).cdemp;
    i.deindic = edNome->text();
    i.apelindic = edApelido->text();
    i.profindic = cbProfissao->currentText();
    i.endind = edEndereco->text();
    i.bairind = edBairro->text();
    i.cepind = edCep->text();
    i.bcoind = edBanco->text();
    i.ageind = edAgencia->text();
    i.ctaind = edConta->text();
    i.opctaind = edOp->text();
    i.celind = edCelular->text();
    i.caubr = edCaubr->text();
    i.cnpjCpf = edDocumento->text();
    // The salesperson's code travels in the item's data, whole.
    i.venind = cbVendedor->currentData().toInt();
    // Where replicaSN is "N" the record is saved under company 1, whichever company is logged in;
    // with other values it goes to the current one.
    const int empresa = m_contexto.Sessao().replicaSN == u"N" ? 1 : m_contexto.EmpresaAtual().CDEMP();
    try {
        // Read inside the try, so an Error about the typed amount is shown, nothing is saved and
        // the boxes keep their text.
        i.comindic = ValorDaCaixa(edComissao, u"Comissão"_s);
        cadastro().Salvar(i, empresa);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Abrir();
}

bool Tf_CadIndic::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        consultar();
        return true;
    }
    if (evento->type() == QEvent::FocusIn) {
        try {
            if (objeto == cbProfissao) {
                // Clearing and refilling changes the text of an editable combo box, so what was
                // typed is held here and put back last.
                const QString atual = cbProfissao->currentText();
                cbProfissao->clear();
                cbProfissao->addItems(cadastro().Profissoes());
                cbProfissao->setEditText(atual);
            } else if (objeto == cbVendedor && cbVendedor->count() <= 1) {
                // The selection is carried over by code, not by position, because the full list
                // has its own order.
                const int atual = cbVendedor->currentData().toInt();
                cbVendedor->clear();
                for (const VendedorDoIndicador &v : cadastro().VendedoresAtivos())
                    cbVendedor->addItem(v.Texto(), v.cdven);
                cbVendedor->setCurrentIndex(cbVendedor->findData(atual));
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void Tf_CadIndic::consultar()
{
    const QString codigo = ConsultarCodigoNaTabela(m_contexto, u"t_CadIndic"_s,
                                                   {u"DeIndic"_s, u"ApelIndic"_s, u"ProfIndic"_s, u"CDIndic"_s, u"cdemp"_s},
                                                   {u"Nome"_s, u"Apelido"_s, u"Profissão"_s, u"Código"_s, u"Emp"_s},
                                                   u"cdIndic"_s);
    if (codigo.isEmpty())
        return;
    // Written before the search, so the chosen code is visible even when m_linhas has no row for
    // it.
    edCodigo->setText(codigo);
    IrPara(codigo.toInt());
}

} // namespace vx::registers
