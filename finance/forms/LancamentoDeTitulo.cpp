/*
 * Enters and edits one title, payable or receivable, with a single screen class whose controls,
 * grid and side come from two tables of data, and writes it, or a batch of instalments, through
 * the title routines. On opening, the form is filled from a stored title or as a blank one;
 * leaving a code box looks its name up, and leaving the instalment may turn the entry into the
 * edit of a title that already exists. The payable side keeps the title it read in m_lido, the
 * receivable side its key in m_autocod, and these decide whether saving creates or changes.
 */
#include "finance/forms/LancamentoDeTitulo.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "registers/customers/FormatarValorEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The date a "99/99/9999" box shows; invalid while it shows none.
QDate DiaDaMascara(const QLineEdit *caixa)
{
    // The blanks of the mask are taken out first. With nothing typed only the slashes remain, and
    // "//" parses to an invalid date, as does a part such as "12/05/" or a day that does not
    // exist, such as 31/02/2024.
    return QDate::fromString(QString(caixa->text()).remove(u'_').trimmed(), u"dd/MM/yyyy"_s);
}

// An amount put in its box with more decimals than the box shows (a title
// as stored, a supplier's interest and fine) keeps them while the box still
// shows it: only an amount typed over is read from the box, at the cent.
constexpr char kValorMostrado[] = "vxValorMostrado";
// Shared by the amount pair and the text pair below, so a box must be written and read by the same
// pair: mixing them would compare its text with what the other pair left.
constexpr char kTextoMostrado[] = "vxTextoMostrado";

// Shows an amount and remembers it beside the text it produced. No amount empties the box and
// forgets the one remembered, so an old value cannot come back for a box that was cleared.
void MostrarValor(QLineEdit *caixa, std::optional<Currency> valor)
{
    caixa->setText(valor ? DinheiroExibido(*valor) : QString());
    caixa->setProperty(kValorMostrado, valor ? valor->toVariant() : QVariant());
    // Taken from the box after setText, not from the string passed in, because the comparison in
    // ValorDaCaixa is made with what the box really holds.
    caixa->setProperty(kTextoMostrado, caixa->text());
}

// Gives the remembered amount while the text is unchanged, else what was typed, rounded. A stored
// 1.2345 left alone comes back as 1.2345; 1,235 typed over it comes back as 1.24, and a negative
// half rounds away from zero as well.
Currency ValorDaCaixa(const QLineEdit *caixa)
{
    // The property is invalid when the box was shown empty or never filled by MostrarValor; the
    // typed text is then the only source.
    const QVariant mostrado = caixa->property(kValorMostrado);
    if (mostrado.isValid() && caixa->text() == caixa->property(kTextoMostrado).toString())
        return Currency::fromVariant(mostrado);
    // Owed, charged and granted in cents: an amount typed finer is written
    // as the cent it shows.
    return DinheiroDaCaixa(caixa).roundedHalfAwayFromZero(2);
}

// A stored title may hold more than its box takes (a number, a bar code or
// a remark written by the receiving of invoices, an order number of ten
// digits): the box shows what fits, and the value is kept whole while the
// box still shows it, so that saving an edit does not cut it.
constexpr char kTextoGuardado[] = "vxTextoGuardado";

void MostrarTexto(QLineEdit *caixa, const QString &valor)
{
    // A QLineEdit cuts the text at its maximum length here, which is what the next line detects.
    // The order number 1234567890 in a box of nine shows 123456789 and is kept whole in the
    // property.
    caixa->setText(valor);
    // Kept only when the box changed the value; a text that fits is simply read back from the box,
    // and the property left by a former title is cleared.
    caixa->setProperty(kTextoGuardado, caixa->text() != valor ? QVariant(valor) : QVariant());
    caixa->setProperty(kTextoMostrado, caixa->text());
}

// The counterpart of MostrarTexto: the whole value while the box still shows its cut form, the
// typed text once the user has changed it. Typing the very same cut text again also counts as
// unchanged.
QString TextoDaCaixa(const QLineEdit *caixa)
{
    const QVariant guardado = caixa->property(kTextoGuardado);
    if (guardado.isValid() && caixa->text() == caixa->property(kTextoMostrado).toString())
        return guardado.toString();
    return caixa->text();
}

using Feicao = FeicaoDoLancamento;
using T = LancamentoDeTitulo;

// A field of a form laid two to a line: its caption, its box and what it
// shows beside it.
struct Par
{
    // An empty caption still takes its cell, so the boxes of that pair stay aligned with the
    // others.
    QString rotulo;
    // Both are object names and must match a name in the form's list of controls; aoLado stays
    // null when nothing stands beside the box.
    const char *caixa, *aoLado = nullptr;
};

// Gives each pair three grid columns (caption, box, what stands beside it) and two pairs to a row.
// The fourth pair, i = 3, gets row 3 / 2 = 1 and column (3 % 2) * 3 = 3: caption in column 3, box
// in 4, its neighbour in 5. Inserting a pair therefore shifts all that follow it.
QList<LugarNaGrade> DoisPorLinha(std::initializer_list<Par> pares)
{
    QList<LugarNaGrade> lugares;
    int i = 0;
    for (const Par &p : pares) {
        const int linha = i / 2, coluna = (i % 2) * 3;
        lugares << LugarNaGrade{p.rotulo, nullptr, linha, coluna} << LugarNaGrade{{}, p.caixa, linha, coluna + 1};
        if (p.aoLado)
            lugares << LugarNaGrade{{}, p.aoLado, linha, coluna + 2};
        ++i;
    }
    return lugares;
}

// The payable form. The order of the controls is the order of creation and so of the focus; the
// grid and the bar refer to them by object name, so a renamed control must be renamed in these
// lists too. A fifth number in a grid place is the columns it spans: "st_for" from column 3 over
// three columns ends at 5, and "forn" stands in 6.
const Feicao kPagar{
    .lado = Feicao::Lado::Pagar,
    .forma = {
        .classe = u"Tf_IncPagar"_s,
        .titulo = u"Lançamentos de Contas a Pagar"_s,
        .sempreNoTopo = true,
        .controles = {{&T::DBEdit1, "DBEdit1"},
                      {&T::SpeedButton1, "SpeedButton1", u"F2"_s},
                      {&T::cbempcad, "cbempcad"},
                      {&T::DBEdit2, "DBEdit2", {}, 15, Maiusculas},
                      {&T::DBEdit3, "DBEdit3", {}, 10, Maiusculas},
                      {&T::DBEdit4, "DBEdit4"},
                      {&T::SpeedButton2, "SpeedButton2", u"F2"_s},
                      {&T::st_for, "st_for"},
                      {&T::forn, "forn", u"Fornecedores"_s},
                      {&T::DBEdit5, "DBEdit5", {}, 15, Maiusculas},
                      {&T::DBEdit6, "DBEdit6", {}, 0, Virgula},
                      {&T::DBEdit7, "DBEdit7", {}, 0, CaixaDeDia},
                      {&T::DBEdit8, "DBEdit8", {}, 0, Virgula},
                      {&T::DBEdit9, "DBEdit9", {}, 0, Virgula},
                      {&T::DBEdit10, "DBEdit10", {}, 150},
                      {&T::DBEdit12, "DBEdit12", {}, 9},
                      {&T::DBEdit13, "DBEdit13"},
                      {&T::SpeedButton4, "SpeedButton4", u"F2"_s},
                      {&T::st_conta, "st_conta"},
                      {&T::BitBtn4, "BitBtn4", u"Plano de Contas"_s},
                      {&T::DBEdit14, "DBEdit14", {}, 50, Maiusculas},
                      {&T::DBEdit15, "DBEdit15", {}, 10},
                      {&T::DBEdit16, "DBEdit16", {}, 0, CaixaDeDia},
                      {&T::DBEdit17, "DBEdit17", {}, 0, Virgula},
                      {&T::DBEdit18, "DBEdit18", {}, 9},
                      {&T::EdtDtReg, "EdtDtReg", {}, 0, CaixaDeDia},
                      {&T::CheckBox1, "CheckBox1", u"D"_s, 0, 0, u"Parcelas no mesmo dia de cada mês"_s},
                      {&T::BitBtn3, "BitBtn3", u"Lote"_s, 0, 0, u"Inclusão em Lote"_s},
                      {&T::BitBtn1, "BitBtn1", u"Salvar"_s},
                      {&T::BitBtn2, "BitBtn2", u"Fechar"_s}},
        .grade = {{u"Empresa"_s, nullptr, 0, 0},
                  {{}, "DBEdit1", 0, 1},
                  {{}, "SpeedButton1", 0, 2},
                  {u"Empresa Cad:"_s, nullptr, 0, 3},
                  {{}, "cbempcad", 0, 4},
                  {u"Emissão"_s, nullptr, 0, 5},
                  {{}, "EdtDtReg", 0, 6},
                  {u"Título"_s, nullptr, 1, 0},
                  {{}, "DBEdit2", 1, 1},
                  {u"Parcela"_s, nullptr, 1, 3},
                  {{}, "DBEdit3", 1, 4},
                  {u"Fornecedor"_s, nullptr, 2, 0},
                  {{}, "DBEdit4", 2, 1},
                  {{}, "SpeedButton2", 2, 2},
                  {{}, "st_for", 2, 3, 3},
                  {{}, "forn", 2, 6},
                  {u"Banco"_s, nullptr, 3, 0},
                  {{}, "DBEdit5", 3, 1},
                  {u"Valor"_s, nullptr, 3, 3},
                  {{}, "DBEdit6", 3, 4},
                  {u"Vencimento"_s, nullptr, 3, 5},
                  {{}, "DBEdit7", 3, 6},
                  {u"Valor Juros ao dia"_s, nullptr, 4, 0},
                  {{}, "DBEdit8", 4, 1},
                  {u"Multa"_s, nullptr, 4, 3},
                  {{}, "DBEdit9", 4, 4},
                  {u"Vlr Desconto"_s, nullptr, 4, 5},
                  {{}, "DBEdit17", 4, 6},
                  {u"Conta"_s, nullptr, 5, 0},
                  {{}, "DBEdit13", 5, 1},
                  {{}, "SpeedButton4", 5, 2},
                  {{}, "st_conta", 5, 3, 3},
                  {{}, "BitBtn4", 5, 6},
                  {u"Ped Compra"_s, nullptr, 6, 0},
                  {{}, "DBEdit12", 6, 1},
                  {u"Nota Fiscal"_s, nullptr, 6, 3},
                  {{}, "DBEdit15", 6, 4},
                  {u"Data Chegada"_s, nullptr, 6, 5},
                  {{}, "DBEdit16", 6, 6},
                  {u"Barcode"_s, nullptr, 7, 0},
                  {{}, "DBEdit14", 7, 1, 3},
                  {u"Dias Protesto"_s, nullptr, 7, 5},
                  {{}, "DBEdit18", 7, 6},
                  {u"Observações"_s, nullptr, 8, 0},
                  {{}, "DBEdit10", 8, 1, 6}},
        .aEsquerda = {"CheckBox1", "BitBtn3"},
        .aDireita = {"BitBtn1", "BitBtn2"}},
};

// The receivable form, on the same members as the payable one but not with the same meanings.
// DBEdit12 is the invoice here and the purchase order there, DBEdit15 the costs here and the
// invoice there, DBEdit16 a discount here and the arrival date there. A method that touches these
// boxes by number is therefore valid for one side only; the value (DBEdit6), the due date
// (DBEdit7) and the account (DBEdit13) are the same on both.
const Feicao kReceber{
    .lado = Feicao::Lado::Receber,
    .forma = {
        .classe = u"TF_IncReceber"_s,
        .titulo = u"Lançamento de Contas a Receber"_s,
        .sempreNoTopo = false,
        // In the order the form shows them, which Enter and Tab follow.
        .controles = {{&T::DBEdit1, "DBEdit1", {}, 9},
                      {&T::st_emp, "st_emp"},
                      {&T::DBEdit2, "DBEdit2", {}, 9},
                      {&T::DBEdit3, "DBEdit3", {}, 4},
                      {&T::DBEdit4, "DBEdit4", {}, 9},
                      {&T::st_cli, "st_cli"},
                      {&T::cbempcad, "cbempcad"},
                      {&T::DBEdit5, "DBEdit5", {}, 9},
                      {&T::st_por, "st_por"},
                      {&T::DBEdit6, "DBEdit6"},
                      {&T::DBEdit7, "DBEdit7", {}, 0, CaixaDeDia},
                      {&T::CheckBox1, "CheckBox1", u"D"_s},
                      {&T::DBEdit8, "DBEdit8"},
                      {&T::DBEdit9, "DBEdit9"},
                      {&T::DBEdit10, "DBEdit10", {}, 120, Maiusculas},
                      {&T::DBEdit11, "DBEdit11", {}, 0, CaixaDeDia},
                      {&T::DBEdit12, "DBEdit12", {}, 10},
                      {&T::DBEdit13, "DBEdit13", {}, 9},
                      {&T::st_conta, "st_conta"},
                      {&T::DBEdit15, "DBEdit15"},
                      {&T::DBEdit16, "DBEdit16"},
                      {&T::DBEdit17, "DBEdit17", {}, 15},
                      {&T::DBEdit18, "DBEdit18", {}, 9},
                      {&T::DBEdit19, "DBEdit19", {}, 9},
                      {&T::DBEdit14, "DBEdit14", {}, 200, Minusculas},
                      {&T::DBLookupComboBox1, "DBLookupComboBox1"},
                      {&T::DBLookupComboBox2, "DBLookupComboBox2"},
                      {&T::edtDescNoBoleto, "edtDescNoBoleto"},
                      {&T::RadioButton1, "RadioButton1", u"Sim"_s},
                      {&T::RadioButton2, "RadioButton2", u"Não"_s},
                      {&T::DBCheckBox1, "DBCheckBox1", u"Já Enviado Banco"_s},
                      {&T::DBCheckBox2, "DBCheckBox2", u"Título Protestado"_s},
                      {&T::BitBtn3, "BitBtn3", u"Lote"_s, 0, 0, u"Inclusão em Lote"_s},
                      {&T::BitBtn4, "BitBtn4", u"Contas"_s},
                      {&T::BitBtn1, "BitBtn1", u"Salvar"_s},
                      {&T::BitBtn2, "BitBtn2", u"Fechar"_s}},
        .grade = DoisPorLinha({
            {u"Empresa"_s, "DBEdit1", "st_emp"},
            {u"Título"_s, "DBEdit2", "DBEdit3"},
            {u"Cliente"_s, "DBEdit4", "st_cli"},
            {u"Empresa Cad:"_s, "cbempcad"},
            {u"Portador"_s, "DBEdit5", "st_por"},
            {u"Valor:"_s, "DBEdit6"},
            {u"Vencimento:"_s, "DBEdit7", "CheckBox1"},
            {u"Juros (%)"_s, "DBEdit8"},
            {u"Multa%"_s, "DBEdit9"},
            {u"Observações"_s, "DBEdit10"},
            {u"Emissão"_s, "DBEdit11"},
            {u"Nota Fiscal"_s, "DBEdit12"},
            {u"Conta"_s, "DBEdit13", "st_conta"},
            {u"Custas"_s, "DBEdit15"},
            {u"Desc R$"_s, "DBEdit16"},
            {u"Nosso Nº"_s, "DBEdit17"},
            {u"Lote"_s, "DBEdit18"},
            {u"Pedido"_s, "DBEdit19"},
            {u"Url do Boleto"_s, "DBEdit14"},
            {u"Tipo Pgto"_s, "DBLookupComboBox1"},
            {u"Vendedor"_s, "DBLookupComboBox2"},
            {u"Desconto no Boleto R$"_s, "edtDescNoBoleto"},
            {u"Boleto"_s, "RadioButton1", "RadioButton2"},
            {QString(), "DBCheckBox1", "DBCheckBox2"},
        }),
        .aEsquerda = {},
        .aDireita = {"BitBtn3", "BitBtn4", "BitBtn1", "BitBtn2"}},
};

// For the receivable boxes, which are filled with two decimals and read back from their text; they
// do not use the remembered amounts of MostrarValor.
QString dinheiro(const QVariant &v)
{
    return procedures::sql::money(v).toString(2);
}

} // namespace

// The side is fixed by the table handed over here; all behaviour stays in the base class, which
// asks aPagar() where the two differ.
Tf_IncPagar::Tf_IncPagar(shell::IContextoDoMenu &contexto, QWidget *parent)
    : LancamentoDeTitulo(kPagar, contexto, parent)
{
}

TF_IncReceber::TF_IncReceber(shell::IContextoDoMenu &contexto, QWidget *parent)
    : LancamentoDeTitulo(kReceber, contexto, parent)
{
}

LancamentoDeTitulo::LancamentoDeTitulo(const FeicaoDoLancamento &feicao, shell::IContextoDoMenu &contexto,
                                       QWidget *parent)
    : TelaDaFinanca(contexto, parent), pergunta(PerguntaPadrao(this)), m_feicao(feicao)
{
    // Creates the controls and fills the members, so it must come before the first connect: until
    // then the button pointers used below have nothing to point to.
    CriarForma(this, m_feicao.forma);
    // Finds the controls by object name, hence after they were created.
    DisporForma(this, m_feicao.forma);
    // These four buttons exist on both sides; the slots themselves branch by side. What only one
    // side has is connected in ligarPagar or ligarReceber.
    connect(BitBtn1, &QPushButton::clicked, this, &LancamentoDeTitulo::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &LancamentoDeTitulo::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { AbrirModal(m_contexto, u"TF_CadContas"_s, u"Plano de Contas"_s, this); });
    if (aPagar()) {
        // The payable entry wears the theme's background.
        CoresDoTema(this, m_contexto);
        ligarPagar();
    } else {
        ligarReceber();
    }
}

bool LancamentoDeTitulo::aPagar() const
{
    return m_feicao.lado == Feicao::Lado::Pagar;
}

void LancamentoDeTitulo::ligarPagar()
{
    // editingFinished comes when the user leaves a box or presses Enter, not on setText. Code that
    // fills one of these boxes therefore calls the matching Exit method itself, as the lookups and
    // mostrar do.
    connect(DBEdit1, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::DBEdit1Exit);
    connect(DBEdit3, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::parcelaAPagarExit);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::fornecedorExit);
    connect(DBEdit13, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::DBEdit13Exit);
    connect(DBEdit14, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::DBEdit14Exit);
    // With an input mask Qt holds this signal back while the text is not acceptable, so by itself
    // it would miss a date left incomplete; the hook that follows covers that case with the same
    // handler.
    connect(EdtDtReg, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::EdtDtRegExit);
    // Left half typed or showing only its mask, the box holds no date.
    AoSairDaDataIncompleta(EdtDtReg, [this] { EdtDtRegExit(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &LancamentoDeTitulo::pesquisarEmpresa);
    connect(SpeedButton2, &QPushButton::clicked, this, &LancamentoDeTitulo::pesquisarFornecedor);
    connect(SpeedButton4, &QPushButton::clicked, this, &LancamentoDeTitulo::pesquisarConta);
    // F2 in the code box does what the button beside it does.
    F2Pesquisa(DBEdit1, [this] { pesquisarEmpresa(); });
    F2Pesquisa(DBEdit4, [this] { pesquisarFornecedor(); });
    F2Pesquisa(DBEdit13, [this] { pesquisarConta(); });
    connect(forn, &QPushButton::clicked, this,
            [this] { AbrirModal(m_contexto, u"TF_CadFor"_s, u"Fornecedores"_s, this); });
    // Enter goes from box to box; the buttons beside them are clicked.
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit1, cbempcad, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9,
                      DBEdit10, DBEdit12, DBEdit13, DBEdit14, DBEdit15, DBEdit16, DBEdit17, DBEdit18, EdtDtReg})
        .enterPassa({SpeedButton1, SpeedButton2, forn, SpeedButton4, BitBtn4})
        // Whole numbers, of at most nine digits: a letter typed, or a number
        // too long for the column, would be written as 0, silently.
        .somenteDigitos(DBEdit12)
        .somenteDigitos(DBEdit18);
}

void LancamentoDeTitulo::ligarReceber()
{
    // Display only: carregar marks "Sim" when the stored title has a value in nossonum, and
    // novaEntrada marks "Não". Neither is read back in digitado.
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    connect(edtDescNoBoleto, &QLineEdit::editingFinished, this,
            [this] { edtDescNoBoleto->setText(registers::FormatarValorEdit(edtDescNoBoleto->text())); });
    // The three codes whose name is found by sairDoCodigo. The box is captured by value, so each
    // connection keeps its own; the event filter gives it the F2 search.
    for (QLineEdit *e : {DBEdit1, DBEdit5, DBEdit13}) {
        connect(e, &QLineEdit::editingFinished, this, [this, e] { sairDoCodigo(e); });
        e->installEventFilter(this);
    }
    // The customer shares the F2 filter but not the exit: its lookup also settles the register
    // company and may fill in the carrier.
    DBEdit4->installEventFilter(this);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::clienteExit);
    connect(DBEdit3, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::parcelaAReceberExit);
    connect(DBEdit2, &QLineEdit::editingFinished, this, &LancamentoDeTitulo::tituloAReceberExit);
    // Enter goes on from every box, the ticks among them; a point typed in
    // a value is its comma.
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(this).enterAvanca(
        {DBEdit1,  DBEdit2,  DBEdit3,  DBEdit4,  cbempcad, DBEdit5,           DBEdit6,           DBEdit7,
         CheckBox1, DBEdit8,  DBEdit9,  DBEdit10, DBEdit11, DBEdit12,          DBEdit13,          DBEdit15,
         DBEdit16, DBEdit17, DBEdit18, DBEdit19, DBEdit14, DBLookupComboBox1, DBLookupComboBox2, edtDescNoBoleto,
         DBCheckBox1, DBCheckBox2});
    for (QLineEdit *valor : {DBEdit6, DBEdit8, DBEdit9, DBEdit15, DBEdit16})
        teclas.decimal(valor);
}

void LancamentoDeTitulo::aoAbrir()
{
    if (aPagar()) {
        // The lookups throw when the database fails; caught here, the form still opens and shows
        // the message. With nothing loaded, semTituloAAlterar then keeps an edit from being saved
        // as a new title.
        try {
            mostrar();
        } catch (const Error &erro) {
            MensagemDoErro(erro);
        }
        return;
    }
    try {
        // The lists come before the title: carregar selects the payment type and the salesperson
        // by searching these combos, and clienteExit reads the register company from cbempcad.
        Session &s = m_contexto.DM().Conexao();
        const ListasDaFinanca listas(s);
        EncherCombo(cbempcad, ItensDosCodigos(listas.Empresas()), false);
        EncherCombo(DBLookupComboBox1, listas.TiposDePagamento(FiltroDeTipos::Todos, OrdemDaLista::PorNome), true);
        EncherCombo(DBLookupComboBox2, listas.Vendedores({}, OrdemDaLista::PorNome), true);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // Tag 1 means the form was opened to change a title. EditarTitulo has left its key in
    // m_autocod and its company in DBEdit1, which is read here before carregar rewrites the box.
    if (Tag == 1)
        carregar(m_autocod, DBEdit1->text().toInt());
    else
        novaEntrada();
    DBEdit1->setFocus();
}

bool LancamentoDeTitulo::editarOExistente() const
{
    // MensagemSimNao gives 1 for yes; whatever else it returns is taken as no.
    return MensagemSimNao(u"Este Título já existe, deseja edita-lo?"_s) == 1;
}

void LancamentoDeTitulo::BitBtn1Click()
{
    if (aPagar())
        salvarAPagar();
    else
        salvarAReceber();
}

void LancamentoDeTitulo::BitBtn3Click()
{
    if (aPagar())
        loteAPagar();
    else
        loteAReceber();
}

// The payable side.

int LancamentoDeTitulo::empresaCad() const
{
    // An empty or non-numeric text gives 0, which the callers pass on as the company.
    return cbempcad->currentText().trimmed().toInt();
}

// Brings the payable form to its starting state, in one of three ways: the title to change is
// loaded, a title already loaded is left as it is, or a blank entry is prepared. It runs on
// opening, after each save or batch that keeps the form open, and when the user declines to edit a
// repeated title.
void LancamentoDeTitulo::mostrar()
{
    Session &s = m_contexto.DM().Conexao();
    // Refilled on each call, which puts the choice back on the first company; preencher moves it
    // again for a stored title when the supplier is found under the company the title names.
    cbempcad->clear();
    for (int cdemp : ListasDaFinanca(s).Empresas())
        cbempcad->addItem(QString::number(cdemp));
    if (Tag == 1 && !editando()) {
        if (const std::optional<TituloAPagar> t = TituloAPagarPorChave(s, cod, emp)) {
            // Before the exits below: it clears the supplier's and the account's names that they
            // look up, and sets m_lido, by which they know that a stored title is in the form.
            preencher(*t);
            EdtDtReg->setText(DiaLongo(t->dtreg));
            DBEdit1Exit();
            fornecedorExit();
            DBEdit13Exit();
            return;
        }
        // Deleted on another terminal before the form opened: an empty form
        // would save or generate new titles in its place.
        BitBtn1->setEnabled(false);
        BitBtn3->setEnabled(false);
        MensagemOK(tituloSumido());
        return;
    }
    if (editando())
        return;
    // A new entry draws its data boxes flat (the issue date is a plain box
    // of its own, not one of them).
    CaixasPlanas({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10, DBEdit12,
                  DBEdit13, DBEdit14, DBEdit15, DBEdit16, DBEdit17, DBEdit18});
    // An empty record empties the data boxes, lifts the read-only state a former title left on
    // number and instalment, and resets m_lido. The issue date box is not among them and keeps its
    // text.
    preencher(TituloAPagar());
    DBEdit1->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    // The issue date used by lerTitulo while the date box shows none.
    m_dtreg = m_contexto.Relogio().now().date();
    DBEdit1->setFocus();
}

// Puts a record into the boxes and keeps it in m_lido. A key above zero marks a stored title. The
// issue date box and the names of supplier and account are left to the caller, which for a stored
// title sets the date and then runs fornecedorExit and DBEdit13Exit.
void LancamentoDeTitulo::preencher(const TituloAPagar &t)
{
    m_lido = t;
    if (t.autocod > 0) {
        m_dtreg = t.dtreg;
        // A stored title's supplier is looked up in the register company the
        // title names when it is there: under the first company it may not
        // be found, and the title's interest and fine would be saved as 0.
        const int i = cbempcad->findText(QString::number(t.empfor));
        if (i >= 0 && ListasDaFinanca(m_contexto.DM().Conexao()).FornecedorParaTitulo(t.cdfor, t.empfor))
            cbempcad->setCurrentIndex(i);
    }
    // Number and instalment of a stored title cannot be retyped; for a blank one both boxes are
    // opened again.
    DBEdit2->setReadOnly(t.autocod > 0);
    DBEdit3->setReadOnly(t.autocod > 0);
    DBEdit1->setText(t.autocod > 0 ? QString::number(t.cdemp) : QString());
    MostrarTexto(DBEdit2, t.cdtit);
    MostrarTexto(DBEdit3, t.seqtit);
    DBEdit4->setText(t.cdfor > 0 ? QString::number(t.cdfor) : QString());
    MostrarTexto(DBEdit5, t.cdpor);
    // Makes the difference between an amount of zero and no amount: a stored title shows its 0, a
    // blank entry shows empty boxes.
    const auto lido = [&t](Currency valor) { return t.autocod > 0 ? std::optional(valor) : std::nullopt; };
    MostrarValor(DBEdit6, lido(t.valtit));
    DBEdit7->setText(DiaLongo(t.ventit));
    MostrarValor(DBEdit8, lido(t.jurdia));
    MostrarValor(DBEdit9, lido(t.mulven));
    MostrarTexto(DBEdit10, t.obstit);
    // Order, account, supplier and protest days of 0 are shown as an empty box, and an empty box
    // is read back as 0, so zero and "none" are the same for them.
    MostrarTexto(DBEdit12, t.pedcom > 0 ? QString::number(t.pedcom) : QString());
    DBEdit13->setText(t.codred > 0 ? QString::number(t.codred) : QString());
    MostrarTexto(DBEdit14, t.barcode);
    MostrarTexto(DBEdit15, t.numnf);
    DBEdit16->setText(DiaLongo(t.dtche));
    MostrarValor(DBEdit17, lido(t.vldesc));
    MostrarTexto(DBEdit18, t.diasprost > 0 ? QString::number(t.diasprost) : QString());
    st_for->clear();
    st_conta->clear();
}

// Builds the record to write. It starts from m_lido, so the key and whatever the form has no box
// for come through unchanged, and then overwrites what the boxes hold. It may throw on a date box
// that cannot be read, so call it inside a try.
TituloAPagar LancamentoDeTitulo::lerTitulo() const
{
    TituloAPagar t = m_lido;
    t.cdemp = DBEdit1->text().trimmed().toInt();
    t.cdtit = TextoDaCaixa(DBEdit2).trimmed();
    t.seqtit = TextoDaCaixa(DBEdit3).trimmed();
    t.cdfor = DBEdit4->text().trimmed().toInt();
    t.cdpor = TextoDaCaixa(DBEdit5).trimmed();
    t.valtit = ValorDaCaixa(DBEdit6);
    // An empty box becomes a null date here; whether the title may go without one is left to the
    // routine that writes it.
    t.ventit = DataDaCaixa(DBEdit7, u"Vencimento"_s).value_or(QDate());
    t.jurdia = ValorDaCaixa(DBEdit8);
    t.mulven = ValorDaCaixa(DBEdit9);
    t.obstit = TextoDaCaixa(DBEdit10).trimmed();
    t.pedcom = TextoDaCaixa(DBEdit12).trimmed().toInt();
    t.codred = DBEdit13->text().trimmed().toInt();
    t.barcode = TextoDaCaixa(DBEdit14).trimmed();
    t.numnf = TextoDaCaixa(DBEdit15).trimmed();
    t.dtche = DataDaCaixa(DBEdit16, u"Data Chegada"_s).value_or(QDate());
    t.vldesc = ValorDaCaixa(DBEdit17);
    t.diasprost = TextoDaCaixa(DBEdit18).trimmed().toInt();
    // The box keeps the date typed for the previous title: the title is
    // issued on the date it shows, today only while it shows none.
    const QDate emissao = DiaDaMascara(EdtDtReg);
    t.dtreg = emissao.isValid() ? emissao : m_dtreg;
    // A stored title stays with the register company it was read with, even if "Empresa Cad:" now
    // shows another.
    if (!editando())
        t.empfor = empforDoNovo();
    return t;
}

// Only "N" gives company 1, whatever its case and the spaces around it; any other content, an
// empty one included, gives the company chosen. With "S" and 3 chosen the result is 3.
int LancamentoDeTitulo::empforDoNovo() const
{
    // The supplier's register row: company 1 while the database is not
    // replicated, else the company chosen in "Empresa Cad:".
    return m_contexto.Sessao().replicaSN.trimmed().toUpper() == u"N"_s ? 1 : empresaCad();
}

// Takes the user to the box a refused title complains about, on the payable side.
void LancamentoDeTitulo::focar(CampoDoTitulo campo)
{
    switch (campo) {
    case CampoDoTitulo::Empresa: DBEdit1->setFocus(); break;
    case CampoDoTitulo::Fornecedor: DBEdit4->setFocus(); break;
    case CampoDoTitulo::Titulo: DBEdit2->setFocus(); break;
    case CampoDoTitulo::Parcela: DBEdit3->setFocus(); break;
    case CampoDoTitulo::Valor: DBEdit6->setFocus(); break;
    case CampoDoTitulo::Vencimento: DBEdit7->setFocus(); break;
    case CampoDoTitulo::Conta: DBEdit13->setFocus(); break;
    // Count and interval are asked in the batch question and have no box on the form, so the focus
    // goes to the button that asks for them again.
    case CampoDoTitulo::Quantidade:
    case CampoDoTitulo::Intervalo: BitBtn3->setFocus(); break;
    }
}

void LancamentoDeTitulo::pesquisarEmpresa()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"deemp"_s, u"cdemp"_s};
    p.titulos = {u"Nome"_s, u"Código"_s};
    p.tabela = u"t_emp"_s;
    p.campoRetorno = u"cdemp"_s;
    try {
        // A cancelled lookup gives an empty value, and the company already typed is kept.
        const QString v = m_contexto.Dialogos().Consultar(p).valor.trimmed();
        if (!v.isEmpty())
            DBEdit1->setText(v);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Stores the chosen supplier and runs fornecedorExit by hand, since setText does not raise
// editingFinished. That method may call this one again for a code it does not find; the loop ends
// when a code is found, the question is answered no, or the lookup is cancelled.
void LancamentoDeTitulo::pesquisarFornecedor()
{
    const QString v = PesquisarFornecedor(
        m_contexto, {u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"cidFor"_s, u"EstFor"_s, u"cdfor"_s},
        {u"Nome"_s, u"Fantasia"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s});
    if (v.isEmpty())
        return;
    DBEdit4->setText(v);
    DBEdit4->setFocus();
    fornecedorExit();
}

// The same for the expense account. DBEdit13Exit opens this lookup again for an account that does
// not exist, and cancelling it ends the round.
void LancamentoDeTitulo::pesquisarConta()
{
    const QString v = PesquisarContaDeDespesa(m_contexto).trimmed();
    if (v.isEmpty())
        return;
    DBEdit13->setText(v);
    DBEdit13->setFocus();
    DBEdit13Exit();
}

// Keeps the company box on an existing company without asking: a wrong code is replaced by the
// logged company or, if that does not exist either, by the head office. With 99 typed and company
// 2 logged, the box turns to 2. An empty box is left empty.
void LancamentoDeTitulo::DBEdit1Exit()
{
    if (DBEdit1->text().trimmed().isEmpty())
        return;
    Session &s = m_contexto.DM().Conexao();
    auto existe = [&s](int c) { return ListasDaFinanca(s).EmpresaExiste(c); };
    if (existe(DBEdit1->text().trimmed().toInt()))
        return;
    const int logada = m_contexto.EmpresaAtual().CDEMP();
    DBEdit1->setText(QString::number(existe(logada) ? logada : m_contexto.Sessao().matriz));
}

// Looks for a title with the same number, instalment and supplier once the instalment is known. It
// does nothing while a stored title is in the form, so a title loaded by it is not asked about
// again.
void LancamentoDeTitulo::parcelaAPagarExit()
{
    if (editando() || DBEdit3->text().trimmed().isEmpty())
        return;
    Session &s = m_contexto.DM().Conexao();
    const int cdfor = DBEdit4->text().trimmed().toInt();
    // Asked first with company 0, to notice the repetition whichever register company the title
    // belongs to; the company chosen is considered only after the user agrees to edit.
    const std::optional<TituloAPagar> existente = TituloAPagarRepetido(s, DBEdit2->text(), DBEdit3->text(), cdfor, 0);
    if (!existente)
        return;
    // A refusal discards what was typed: mostrar prepares a blank entry, so the repeated title
    // cannot be saved.
    if (!editarOExistente()) {
        mostrar();
        return;
    }
    // The one of the register company chosen; when the title offered is of
    // another, that title itself: "Sim" must not leave a second one to be
    // saved beside it.
    const std::optional<TituloAPagar> t =
        TituloAPagarRepetido(s, DBEdit2->text(), DBEdit3->text(), cdfor, empresaCad());
    const TituloAPagar &editado = t ? *t : *existente;
    preencher(editado);
    // preencher leaves the issue date box alone; without this line the edit would be saved with
    // the date typed for the entry before.
    EdtDtReg->setText(DiaLongo(editado.dtreg));
    fornecedorExit();
    DBEdit13Exit();
}

// Looks the supplier up under the register company chosen and brings its name, interest and fine,
// and for a new title its account. The boxes of interest and fine are replaced, so whoever fills
// them must do so after this call if the value is to stay.
void LancamentoDeTitulo::fornecedorExit()
{
    const QString codigo = DBEdit4->text().trimmed();
    if (codigo.isEmpty())
        return;
    const std::optional<FornecedorDoTitulo> fornecedor =
        ListasDaFinanca(m_contexto.DM().Conexao()).FornecedorParaTitulo(codigo.toInt(), empresaCad());
    if (!fornecedor) {
        st_for->clear();
        // A stored title whose own supplier is not in the register keeps its
        // interest and fine: zeroed here, an edit saved for another box
        // would write them as 0. A code typed that does not exist has none.
        if (!editando() || codigo.toInt() != m_lido.cdfor) {
            MostrarValor(DBEdit8, Currency());
            MostrarValor(DBEdit9, Currency());
        }
        // Asked after the name and, where due, the amounts were reset, so answering no leaves no
        // data of the former supplier beside an unknown code.
        if (MensagemSimNao(u"Código Inválido, pesquisar o correto?"_s) == 1)
            pesquisarFornecedor();
        return;
    }
    const QString nome = fornecedor->defor;
    const int conta = fornecedor->codred;
    // Shown through MostrarValor below, so a rate with more decimals than the box shows reaches
    // the title whole unless the user types over it.
    const Currency juros = Currency::fromVariant(fornecedor->jurfor), multa = Currency::fromVariant(fornecedor->mulfor);
    st_for->setText(nome);
    MostrarValor(DBEdit8, juros);
    MostrarValor(DBEdit9, multa);
    // A new title takes the supplier's own account: one without any leaves
    // the box empty, not holding the account of the supplier typed before.
    if (!editando()) {
        DBEdit13->setText(conta > 0 ? QString::number(conta) : QString());
        // Looks up the name of the account just set, or clears the name when the supplier has
        // none.
        DBEdit13Exit();
    }
}

// Shows the account's name. Leaving the box empty is accepted here, so the user can go on through
// the form; it is at saving that contaRecusada treats a missing account.
void LancamentoDeTitulo::DBEdit13Exit()
{
    const QString codigo = DBEdit13->text().trimmed();
    if (codigo.isEmpty()) {
        st_conta->clear();
        return;
    }
    const std::optional<QString> nome = ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(codigo.toInt());
    st_conta->setText(nome.value_or(QString()));
    if (!nome) {
        // The code typed stays in the box while the lookup is open, and remains there if it is
        // cancelled; the focus then returns to it.
        MensagemOK(u"Código da Conta Despesa Inválido!!!"_s);
        pesquisarConta();
        DBEdit13->setFocus();
    }
}

// A title needs an account: an empty box is account 0. Its description
// shows when it exists; only an account that does not exist is told, once,
// and its OK opens the lookup.
void LancamentoDeTitulo::contaRecusada()
{
    const std::optional<QString> nome =
        ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(DBEdit13->text().trimmed().toInt());
    st_conta->setText(nome.value_or(QString()));
    if (nome)
        return;
    MensagemOK(u"Código da Conta Despesa Inválido!!!"_s);
    pesquisarConta();
}

// A second way to meet a title that exists, by its bar code, and for new entries only. Unlike the
// repeated instalment, a refusal here keeps everything typed and the entry goes on with the same
// bar code.
void LancamentoDeTitulo::DBEdit14Exit()
{
    if (editando() || DBEdit14->text().trimmed().isEmpty())
        return;
    const std::optional<TituloAPagar> t = TituloAPagarPeloCodigoDeBarras(m_contexto.DM().Conexao(), DBEdit14->text());
    if (!t)
        return;
    if (MensagemSimNao(u"Já existe um título com este código de barras, gostaria de editá-lo?"_s) != 1)
        return;
    preencher(*t);
    EdtDtReg->setText(DiaLongo(t->dtreg));
    fornecedorExit();
    DBEdit13Exit();
    // The whole form now shows another title, so the user is taken to the issue date instead of
    // going on from the bar code.
    EdtDtReg->setFocus();
}

// Takes over a complete date and refuses the rest. m_dtreg changes only with a valid date, so it
// still holds the last good one when the box is left wrong.
void LancamentoDeTitulo::EdtDtRegExit()
{
    const QDate d = DiaDaMascara(EdtDtReg);
    if (!d.isValid()) {
        MensagemOK(u"Data inválida"_s);
        EdtDtReg->setFocus();
        return;
    }
    m_dtreg = d;
}

// To be asked before lerTitulo, which would take m_dtreg for a date it cannot parse and so hide a
// half-typed one.
bool LancamentoDeTitulo::emissaoServe()
{
    // A box showing only its mask issues the title today; a half-typed
    // date is refused rather than replaced by another day.
    if (DataDaCaixaServe(EdtDtReg, true))
        return true;
    MensagemOK(u"Data inválida"_s);
    EdtDtReg->setFocus();
    return false;
}

// Checks value, interest, fine and discount before saving. The batch makes the same check without
// the discount box, so a new amount box has to be added in both places.
bool LancamentoDeTitulo::valoresServem()
{
    // Read without its sign or as nothing, an amount refused in its box
    // would be owed, charged or granted as another.
    return !RecusarValores({DBEdit6, DBEdit8, DBEdit9, DBEdit17});
}

QString LancamentoDeTitulo::tituloSumido() const
{
    return u"O título a alterar não foi encontrado (foi excluído em outro terminal); nada será gravado."_s;
}

// True, with the message shown, when the form was opened to change a title but holds none. That is
// so when the title was deleted, and also when loading it failed with an error, where the buttons
// are still enabled. Going on would write a new title in place of a change.
bool LancamentoDeTitulo::semTituloAAlterar()
{
    if (Tag != 1 || editando())
        return false;
    MensagemOK(tituloSumido());
    return true;
}

// Checks, reads and writes one payable title. The cheap refusals come first; after them each way
// out enables the button again. A change closes the form, a new title leaves it open and blank for
// the next.
void LancamentoDeTitulo::salvarAPagar()
{
    if (semTituloAAlterar() || !emissaoServe() || !valoresServem())
        return;
    // Disabled while the title is being written, so a second click on it cannot start another
    // save.
    BitBtn1->setEnabled(false);
    try {
        // A date box that holds no date is refused here with "Salvar"
        // ready again, not left disabled behind the error.
        const TituloAPagar t = lerTitulo();
        GravarTituloAPagar(m_contexto.DM().Conexao(), t,
                           {m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper()});
    } catch (const RecusaDoTitulo &r) {
        // A refused account gets its own treatment, with the name shown and the lookup opened; the
        // other refusals only show their message. In both cases the focus goes to the box
        // concerned.
        if (r.campo() == CampoDoTitulo::Conta)
            contaRecusada();
        else
            MensagemOK(r.mensagem());
        BitBtn1->setEnabled(true);
        focar(r.campo());
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        BitBtn1->setEnabled(true);
        return;
    }
    BitBtn1->setEnabled(true);
    // Decided by how the form was opened, not by what was saved: a title reached through the
    // repeated-title question is changed too, but the form then stays open for a new entry.
    if (Tag == 1) {
        accept();
        return;
    }
    // Saved: a new blank title, without a word.
    m_lido = TituloAPagar();
    // mostrar leaves the form untouched while a stored title is in it, so m_lido had to be emptied
    // first.
    mostrar();
}

// Generates instalments from what the form shows, used as a model. The count and the interval are
// asked before the boxes are checked, and a cancelled question ends it with nothing changed.
void LancamentoDeTitulo::loteAPagar()
{
    if (semTituloAAlterar())
        return;
    const std::optional<PedidoDoLote> lote = PerguntarLote(pergunta, CheckBox1->isChecked());
    // The discount is not written with the instalments: only the amounts
    // that are have their say.
    if (!lote || !emissaoServe() || RecusarValores({DBEdit6, DBEdit8, DBEdit9}))
        return;
    try {
        // Inside the try, because reading the boxes may throw as the writing does; both kinds of
        // refusal then end with the form still filled.
        TituloAPagar modelo = lerTitulo();
        // New rows, even when run from a title being edited: their supplier's
        // register row follows the rule of every new title.
        modelo.autocod = 0;
        // lerTitulo keeps a stored title's own register company, which is not what the new rows
        // are to take; hence set again here.
        modelo.empfor = empforDoNovo();
        GerarParcelasAPagar(m_contexto.DM().Conexao(), modelo, lote->quantidade, lote->intervalo,
                            CheckBox1->isChecked(), {m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper()});
    } catch (const RecusaDoTitulo &r) {
        MensagemOK(r.mensagem());
        focar(r.campo());
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    LoteGerado(CheckBox1);
    // Emptied so that mostrar acts: for a new entry it prepares a blank form, and for a title
    // opened to be changed it reads that title again from the database.
    m_lido = TituloAPagar();
    mostrar();
}

// The receivable side.

void LancamentoDeTitulo::EditarTitulo(int autocod, int codemp)
{
    // To be called before the form opens: it only notes the title, and aoAbrir loads it. The
    // company travels in its box, the one place aoAbrir takes it from.
    Tag = 1;
    m_autocod = autocod;
    DBEdit1->setText(QString::number(codemp));
}

// Blank receivable entry: both keys to 0, boxes and names emptied, then the defaults. The key must
// be 0, since digitado passes it on and salvarAReceber changes a title instead of adding one when
// it is above zero. The title last loaded, m_carregado, is left in place on purpose of
// tituloAReceberExit, which copies from it.
void LancamentoDeTitulo::novaEntrada()
{
    m_autocod = 0;
    m_empcli = 0;
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QLabel *l : {st_emp, st_cli, st_por, st_conta})
        l->clear();
    DBCheckBox1->setChecked(false);
    DBCheckBox2->setChecked(false);
    RadioButton2->setChecked(true);
    edtDescNoBoleto->setText(u"0,00"_s);
    // After the loop that clears the boxes, which would otherwise wipe the defaults set from here
    // on.
    const int empresa = m_contexto.EmpresaAtual().CDEMP();
    DBEdit1->setText(QString::number(empresa));
    DBEdit11->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    try {
        // Interest, fine and short name of the logged company. If it has no row the boxes stay
        // empty, and digitado reads an empty rate as 0.
        if (const std::optional<EncargosDaEmpresa> e =
                ListasDaFinanca(m_contexto.DM().Conexao()).EncargosDaEmpresaDoTitulo(empresa)) {
            DBEdit8->setText(dinheiro(e->jurdia));
            DBEdit9->setText(dinheiro(e->mulapv));
            st_emp->setText(e->apelido);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Loads a stored receivable title into the boxes. The members change only once the title is found;
// a missing title is thrown as an error so that it ends in the same message as a database failure,
// with the form as it was.
void LancamentoDeTitulo::carregar(int autocod, int codemp)
{
    try {
        const std::optional<TituloGravado> t = TituloParaAlterar(m_contexto.DM().Conexao(), {autocod, codemp});
        if (!t)
            throw Error(u"O título não foi encontrado."_s);
        m_autocod = autocod;
        m_carregado = t;
        const auto data = [](const QVariant &v) {
            return procedures::sql::dateTime(v).date().toString(u"dd/MM/yyyy"_s);
        };
        DBEdit1->setText(t->codemp.toString());
        DBEdit2->setText(t->nrtit.toString());
        DBEdit3->setText(t->seqtit.toString());
        DBEdit4->setText(t->codcli.toString());
        DBEdit5->setText(t->codpor.toString());
        DBEdit6->setText(dinheiro(t->valtit));
        DBEdit7->setText(data(t->ventit));
        DBEdit8->setText(dinheiro(t->jurdia));
        DBEdit9->setText(dinheiro(t->mulven));
        DBEdit10->setText(t->obstit.toString().trimmed());
        DBEdit11->setText(data(t->dtreg));
        DBEdit12->setText(t->numnf.toString().trimmed());
        DBEdit13->setText(t->codred.toString());
        DBEdit14->setText(t->linkboleto.toString().trimmed());
        DBEdit15->setText(dinheiro(t->custas));
        DBEdit16->setText(dinheiro(t->vldesc));
        DBEdit17->setText(t->nossonum.toString().trimmed());
        DBEdit18->setText(t->codlote.toString());
        DBEdit19->setText(t->nrven.toString());
        DBCheckBox1->setChecked(t->emtbor.toString().trimmed() == u"S"_s);
        DBCheckBox2->setChecked(t->protestosn.toString().trimmed() == u"S"_s);
        // findData gives -1 for a code that is not in the list, and the combo then shows its first
        // entry instead of none. The same holds for the salesperson.
        DBLookupComboBox1->setCurrentIndex(std::max(0, DBLookupComboBox1->findData(t->cdtpg.toInt())));
        DBLookupComboBox2->setCurrentIndex(std::max(0, DBLookupComboBox2->findData(t->vencli.toInt())));
        edtDescNoBoleto->setText(dinheiro(t->descontonoboleto));
        m_empcli = t->empcli.toInt();
        (t->nossonum.toString().trimmed().isEmpty() ? RadioButton2 : RadioButton1)->setChecked(true);
        // setText raises no editingFinished, so the names of company, carrier and account are
        // looked up by hand. A code no longer registered asks its question here, while loading.
        for (QLineEdit *e : {DBEdit1, DBEdit5, DBEdit13})
            sairDoCodigo(e);
        clienteExit();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Sees only the four boxes it was installed on in ligarReceber; the payable side has its own F2
// hooks. Returning true ends the key there, and everything else goes on to the dialog.
bool LancamentoDeTitulo::eventFilter(QObject *o, QEvent *e)
{
    // The receivable side's code boxes search by F2.
    if (!aPagar() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        if (auto *caixa = qobject_cast<QLineEdit *>(o)) {
            pesquisar(caixa);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Chooses table, columns and filter by the box asked from, runs the lookup and puts the code back.
// A box that is none of the four returns with no dialog shown.
void LancamentoDeTitulo::pesquisar(QLineEdit *caixa)
{
    shell::PedidoDeConsulta p;
    // Fills the request for the common shape of these lookups: the name and the code shown, the
    // code returned. The closure holds p by reference, so it has to run before Consultar.
    auto lista = [&p](const QString &nome, const QString &tituloDoNome, const QString &codigo, const QString &tabela) {
        p.campos = {nome, codigo};
        p.titulos = {tituloDoNome, u"Código"_s};
        p.tabela = tabela;
        p.campoRetorno = codigo;
    };
    if (caixa == DBEdit1) {
        lista(u"deemp"_s, u"Nome"_s, u"cdemp"_s, u"t_emp"_s);
    } else if (caixa == DBEdit4) {
        lista(u"decli"_s, u"Nome"_s, u"cdcli"_s, u"t_cli"_s);
    } else if (caixa == DBEdit5) {
        lista(u"deban"_s, u"Nome"_s, u"cdban"_s, u"t_bco"_s);
    } else if (caixa == DBEdit13) {
        lista(u"decta"_s, u"Descrição"_s, u"codred"_s, u"t_placon"_s);
        using Op = shell::FiltroDaConsulta::Operador;
        // Credit accounts of type "A", where the payable side asks for the same type with "D".
        p.filtros = {{u"debcre"_s, Op::Igual, u"C"_s}, {u"tipo"_s, Op::Igual, u"A"_s}};
    } else {
        return;
    }
    try {
        const QString v = m_contexto.Dialogos().Consultar(p).valor;
        if (v.trimmed().isEmpty())
            return;
        caixa->setText(v.trimmed());
        // The chosen code goes through the same exit as a typed one, which shows its name. That
        // exit may come back here if it does not find the code, until the user declines or
        // cancels.
        if (caixa == DBEdit4)
            clienteExit();
        else
            sairDoCodigo(caixa);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Shows the name that belongs to the code in the box. Only company and carrier are tested, and
// anything else is taken as the account, so a further box needs its own case in the label, the
// lookup and the question.
void LancamentoDeTitulo::sairDoCodigo(QLineEdit *caixa)
{
    QLabel *nome = caixa == DBEdit1 ? st_emp : caixa == DBEdit5 ? st_por : st_conta;
    // Cleared before anything else, so an empty, unknown or failed code never stands beside the
    // name of the former one.
    nome->clear();
    if (caixa->text().trimmed().isEmpty())
        return;
    try {
        // Carriers are keyed by a text code; companies and accounts by numbers.
        const int codigo = caixa->text().trimmed().toInt();
        const ListasDaFinanca listas(m_contexto.DM().Conexao());
        const std::optional<QString> v = caixa == DBEdit1   ? listas.ApelidoDaEmpresa(codigo)
                                         : caixa == DBEdit5 ? listas.NomeDoBanco(QString::number(codigo))
                                                            : listas.NomeDaConta(codigo);
        if (v) {
            nome->setText(*v);
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        // A failed query says nothing about the code, so the question about an invalid one is
        // skipped.
        return;
    }
    const QString pergunta = caixa == DBEdit13 ? u"Código Inválido, pesquisar o correto?"_s
                                               : u"Código Inválido, Pesquisar o correto?"_s;
    if (MensagemSimNao(pergunta) == 1)
        pesquisar(caixa);
}

void LancamentoDeTitulo::clienteExit()
{
    // The company found belongs to the customer now in the box only; a
    // customer not found leaves "Empresa Cad:" to say it.
    st_cli->clear();
    m_empcli = 0;
    if (DBEdit4->text().trimmed().isEmpty())
        return;
    try {
        // Searched with the company shown in "Empresa Cad:", but the row found tells its own
        // company, and that is the one kept for the title.
        const std::optional<ClienteDoTitulo> c =
            ListasDaFinanca(m_contexto.DM().Conexao())
                .ClienteParaTitulo(DBEdit4->text().trimmed().toInt(), cbempcad->currentText().toInt());
        if (c) {
            st_cli->setText(c->decli);
            m_empcli = c->cdemp;
            // The customer's usual carrier is only a default: one already typed or loaded is not
            // replaced, and a customer without one (0) leaves the box empty.
            if (DBEdit5->text().trimmed().isEmpty() && c->portcli > 0) {
                DBEdit5->setText(c->portador);
                sairDoCodigo(DBEdit5);
            }
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
        pesquisar(DBEdit4);
}

void LancamentoDeTitulo::tituloAReceberExit()
{
    // A title number left with no customer yet takes the sale's side of the
    // title last loaded (company, order, customer, value, invoice,
    // salesperson and the customer's company), so that a sibling of it is
    // typed with its number, instalment and due date only.
    if (!m_carregado || !DBEdit4->text().trimmed().isEmpty())
        return;
    // The title last read by carregar, which survives novaEntrada; with none read in this form the
    // method has already returned.
    const TituloGravado &t = *m_carregado;
    DBEdit1->setText(t.codemp.toString());
    DBEdit19->setText(t.nrven.toString());
    DBEdit4->setText(t.codcli.toString());
    DBEdit6->setText(dinheiro(t.valtit));
    DBEdit12->setText(t.numnf.toString().trimmed());
    DBLookupComboBox2->setCurrentIndex(std::max(0, DBLookupComboBox2->findData(t.vencli.toInt())));
    // Before clienteExit, which looks the customer up under the company shown in this combo. A
    // company not in the list leaves the combo as it is.
    if (const int empresaCad = cbempcad->findText(QString::number(t.empcli.toInt())); empresaCad >= 0)
        cbempcad->setCurrentIndex(empresaCad);
    sairDoCodigo(DBEdit1);
    clienteExit();
    // After clienteExit, which resets m_empcli and sets it to the company of the row it found; the
    // company stored in the title has the last word.
    if (t.empcli.toInt() > 0)
        m_empcli = t.empcli.toInt();
}

// The receivable counterpart of the repeated-title check. It needs the instalment and the
// customer, and is skipped when the form was opened to change a title.
void LancamentoDeTitulo::parcelaAReceberExit()
{
    if (Tag == 1 || DBEdit3->text().trimmed().isEmpty() || DBEdit4->text().trimmed().isEmpty())
        return;
    try {
        // Despite the near-identical name this is the class that reads and writes the titles, not
        // this form; the namespace is written out to tell them apart.
        finance::LancamentoDeTitulos l(m_contexto.DM().Conexao(), m_contexto.UsuarioAtual().CDUSU());
        const auto existente = l.TituloExistente(DBEdit1->text().toInt(), DBEdit2->text().toInt(),
                                                 DBEdit3->text().toInt(), DBEdit4->text().toInt());
        // The key already in m_autocod is the title now in the form, which would otherwise be
        // reported as a repetition of itself.
        if (!existente || *existente == m_autocod)
            return;
        if (!editarOExistente()) {
            // A refusal discards the entry, as on the payable side.
            novaEntrada();
            return;
        }
        carregar(*existente, DBEdit1->text().toInt());
        // Administrators always may; others need the menu item's right. Without it the title is
        // shown with its boxes read-only and "Salvar" disabled.
        const bool pode = m_contexto.Sessao().administrador
                          || m_contexto.ItemHabilitado(u"AlterarLanamentodeContaaReceber"_s);
        for (QLineEdit *e : findChildren<QLineEdit *>())
            e->setReadOnly(!pode);
        BitBtn1->setEnabled(pode);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Reads the boxes into the record to write. The readers get the box's caption along with its text,
// and it runs inside gravou, which shows whatever error is thrown on the way.
TituloDigitado LancamentoDeTitulo::digitado() const
{
    TituloDigitado t;
    t.autocod = m_autocod;
    t.codemp = LerInteiro(DBEdit1->text(), u"Empresa"_s).value_or(0);
    t.nrtit = LerInteiro(DBEdit2->text(), u"Título"_s).value_or(0);
    // Instalment, customer and, below, the value stay optional, so an empty box remains distinct
    // from a typed 0; the codes around them turn empty into 0.
    t.seqtit = LerInteiro(DBEdit3->text(), u"Parcela"_s);
    t.codcli = LerInteiro(DBEdit4->text(), u"Cliente"_s);
    // The company of the customer found comes first, the combo only when none was found: with
    // m_empcli 3 and 1 in the combo the title gets 3.
    t.empcli = m_empcli > 0 ? m_empcli : cbempcad->currentText().toInt();
    t.codpor = LerInteiro(DBEdit5->text(), u"Portador"_s).value_or(0);
    t.valtit = LerDinheiro(DBEdit6->text(), u"Valor"_s);
    t.ventit = LerData(DBEdit7->text(), u"Vencimento"_s).value_or(QDate());
    t.jurdia = LerDinheiro(DBEdit8->text(), u"Juros (%)"_s).value_or(Currency());
    t.mulven = LerDinheiro(DBEdit9->text(), u"Multa%"_s).value_or(Currency());
    t.obstit = DBEdit10->text();
    const auto emissao = LerData(DBEdit11->text(), u"Emissão"_s);
    // A typed date is stored from the start of its day; an empty one takes the present moment,
    // time included.
    t.dtreg = emissao ? emissao->startOfDay() : m_contexto.Relogio().now();
    t.numnf = DBEdit12->text();
    t.codred = LerInteiro(DBEdit13->text(), u"Conta"_s).value_or(0);
    t.linkboleto = DBEdit14->text();
    t.custas = LerDinheiro(DBEdit15->text(), u"Custas"_s).value_or(Currency());
    t.vldesc = LerDinheiro(DBEdit16->text(), u"Desc R$"_s).value_or(Currency());
    t.nossonum = DBEdit17->text();
    t.codlote = LerInteiro(DBEdit18->text(), u"Lote"_s).value_or(0);
    t.nrven = LerInteiro(DBEdit19->text(), u"Pedido"_s).value_or(0);
    t.emtbor = DBCheckBox1->isChecked() ? u"S"_s : u"N"_s;
    t.protestosn = DBCheckBox2->isChecked() ? u"S"_s : u"N"_s;
    t.cdtpg = DBLookupComboBox1->currentData().toInt();
    t.vencli = DBLookupComboBox2->currentData().toInt();
    QString desconto = edtDescNoBoleto->text();
    // The point goes out as the thousands separator, so "1.234,56" is read as "1234,56". For that
    // reason the comma is the only decimal sign this box can have when it gets here.
    desconto.remove(u'.').remove(u'-').remove(u'/');
    t.descontoNoBoleto = LerDinheiro(desconto, u"Desconto no Boleto R$"_s).value_or(Currency());
    return t;
}

// Company takes the focus for any field that has no case of its own.
void LancamentoDeTitulo::focar(ErroNoTitulo::Campo campo)
{
    using C = ErroNoTitulo::Campo;
    QWidget *w = campo == C::Cliente      ? DBEdit4
                 : campo == C::Parcela    ? DBEdit3
                 : campo == C::Valor      ? DBEdit6
                 : campo == C::Vencimento ? DBEdit7
                                          : DBEdit1;
    w->setFocus();
}

// Runs a write and tells whether it went through, with the message already shown when it did not.
// Saving and batch share it, so both read the boxes inside the function they pass.
bool LancamentoDeTitulo::gravou(const std::function<void()> &gravar)
{
    try {
        gravar();
    } catch (const ErroNoTitulo &e) {
        // This error names its field, which lets the focus go to the box; a general error only
        // shows its message.
        MensagemOK(e.message());
        focar(e.campo());
        return false;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

// Writes the title in the form, as a change when it has a key and as a new one otherwise. On
// failure it returns with the boxes as they were, so the user can correct them and save again.
void LancamentoDeTitulo::salvarAReceber()
{
    int digitadoNoTitulo = 0;
    int gerado = 0;
    const bool ok = gravou([this, &digitadoNoTitulo, &gerado] {
        const TituloDigitado t = digitado();
        LancamentoDeTitulos l(m_contexto.DM().Conexao(), m_contexto.UsuarioAtual().CDUSU());
        // The key may come from opening the form for a change or from accepting to edit a repeated
        // title; both end here.
        if (t.autocod > 0) {
            l.Alterar(t);
        } else {
            // Noted only for a new title. After a change both numbers are still 0, and the message
            // below leaves the numbers out.
            digitadoNoTitulo = t.nrtit;
            gerado = l.Incluir(t);
        }
    });
    if (!ok)
        return;
    if (Tag == 1) {
        // Announced before the dialog closes, so whoever listens is told while the form is still
        // open.
        emit salvo();
        accept();
        return;
    }
    // A new title always takes the next number of the table: when the user
    // typed another one, the number it really got is told.
    if (gerado > 0 && digitadoNoTitulo > 0 && digitadoNoTitulo != gerado)
        MensagemOK(u"Título Gerado com Sucesso!\nO título recebeu o número %1 (o número %2 digitado não é usado "
                   "por um título novo)."_s.arg(gerado).arg(digitadoNoTitulo));
    else
        MensagemOK(u"Título Gerado com Sucesso!"_s);
    // Also sets the key back to 0, without which the next save would change the title just edited.
    novaEntrada();
    DBEdit1->setFocus();
}

void LancamentoDeTitulo::loteAReceber()
{
    const std::optional<PedidoDoLote> lote = PerguntarLote(perguntar, CheckBox1->isChecked());
    if (!lote)
        return;
    const bool ok = gravou([this, &lote] {
        TituloDigitado t = digitado();
        // A title loaded in the form serves as the model only: with the key at 0 the instalments
        // are new rows and the title itself is not changed.
        t.autocod = 0;
        // Converted inside gravou, so an error from a count or interval that cannot be read is
        // shown like any other; an empty one becomes 0 and is left to IncluirLote.
        const int n = LerInteiro(lote->quantidade, u"Quantidade de parcelas"_s).value_or(0);
        const int dias = LerInteiro(lote->intervalo, u"Quantidade de dias"_s).value_or(0);
        LancamentoDeTitulos(m_contexto.DM().Conexao(), m_contexto.UsuarioAtual().CDUSU())
            .IncluirLote(t, n, dias, CheckBox1->isChecked());
    });
    if (!ok)
        return;
    LoteGerado(CheckBox1);
    novaEntrada();
}

} // namespace vx::finance::forms
