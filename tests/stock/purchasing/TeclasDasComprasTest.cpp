// The keys of the purchasing and goods-receipt screens, typed into each
// screen as a table of rows: where Enter goes from every field that has it,
// a "." typed in a value that becomes its comma, and the keys a code field
// refuses with its message.

#include "core/shell/DireitosDoUsuario.h"
#include "stock/forms/ModeloDosItens.h"
#include "stock/forms/TF_EstMinSug.h"
#include "stock/forms/TF_ImpXmlNFEnt.h"
#include "stock/forms/TF_NotasFiscaisEntrada.h"
#include "stock/forms/TF_PedComp.h"
#include "stock/forms/TF_PedsComp.h"
#include "stock/forms/TF_RecMat.h"
#include "stock/forms/TF_ReqItVE.h"
#include "stock/forms/TF_UnifFor.h"
#include "stock/forms/Tf_ConsNfC.h"
#include "stock/forms/Tf_NotaForm.h"
#include "stock/forms/Tf_intitemfor.h"
#include "tests/stock/purchasing/TelaDoRecebimentoTest.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The same sentence exists with a line feed and with a carriage return in front, and a row
// compares the whole text. The order list, the stock position and the requisitions use this one.
const QString SoNumerosN = u"\nInforme somente números!"_s;
// Used by the supplier codes, the XML import and the account field of the goods receipt. Swapping
// it with the one above fails the row although both look alike on the screen.
const QString SoNumerosR = u"\rInforme somente números!"_s;
// The goods receipt's value and rate fields and its note number warn with this text, while its
// account field uses the digits-only message.
const QString CaracterIncorreto = u"Caracter informado incorreto!"_s;

// Gives the key tests a session context for building screens, message boxes that answer by
// themselves, and two ways to run rows: conferir for a whole table on a screen, celula for one
// cell of a grid. The rows of a table share one live screen, so their order matters wherever a
// field keeps what was typed.
class TeclasDasComprasTest : public TelaDoRecebimentoTest
{
protected:
    void SetUp() override
    {
        // The base must be ready before contexto and caixas are touched, and a skip or fatal
        // failure there has to end this function as well.
        TelaDoRecebimentoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The screens read the session in contexto, not the fixture's ambiente, so the
        // municipality code is given here too.
        contexto.sessao.ibgematriz = contexto.sessao.ibgeemplog = 1302603;
        // A refused key raises a message in the middle of the typing. The standing answer lets the
        // row go on, and the row then compares the text.
        caixas.setDefaultAnswer(u"OK"_s);
    }

    void conferir(QWidget *tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirTabelaDeTeclas(tela, caixas, linhas);
    }
    // A row typed into the cell (`linha`, `coluna`) of the grid: the first
    // key opens its editor, Enter puts the value down.
    ::testing::AssertionResult celula(QAbstractItemView *grade, int linha, int coluna, const LinhaDeTeclas &l)
    {
        // The cell must exist, because an invalid index leaves the grid without a current cell;
        // the tests therefore assert their line count or fill the grid first. The row's "controle"
        // has to name this same grid, since the keys are sent through its window.
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        return ConferirTeclas(grade->window(), caixas, l);
    }
};

TEST_P(TeclasDasComprasTest, PedidoDeCompra)
{
    stock::TF_PedComp tela(contexto);
    // A row without "teclas" ends with Enter, and "foco" names the field that must then have the
    // focus. With ".teclas = {}" nothing follows the typed text, so "texto" is read while the
    // field is still being edited. The row for obs2 does both: "1.2" becomes "1,2" and Enter moves
    // on to obs3.
    conferir(&tela, {
        {.regra = "Enter in the supplier's code goes to the carrier's", .controle = u"CodFor"_s,
         .foco = u"CodTrs"_s},
        {.regra = "Enter in the carrier's code goes to the order's date", .controle = u"CodTrs"_s,
         .foco = u"dtReq"_s},
        {.regra = "Enter in the order's date goes to the payment condition", .controle = u"dtReq"_s,
         .foco = u"fPgto"_s},
        {.regra = "Enter in the payment condition goes to the freight", .controle = u"fPgto"_s,
         .foco = u"vlFre"_s},
        {.regra = "a point typed in the freight is its comma", .controle = u"vlFre"_s, .digitado = u"12.5"_s,
         .teclas = {}, .texto = u"12,5"_s},
        {.regra = "Enter in the first note line goes to the second", .controle = u"obscmp"_s,
         .foco = u"obs2"_s},
        {.regra = "a point typed in an edit field is its comma", .controle = u"obs2"_s, .digitado = u"1.2"_s,
         .foco = u"obs3"_s, .texto = u"1,2"_s},
        {.regra = "Enter in the third note line goes to the arrival forecast", .controle = u"obs3"_s,
         .foco = u"prvEnt"_s},
        {.regra = "Enter in the arrival forecast goes to the item grid", .controle = u"prvEnt"_s,
         .foco = u"qit"_s},
        {.regra = "a point typed in the discount is its comma", .controle = u"vlDesc"_s, .digitado = u"3.5"_s,
         .teclas = {}, .texto = u"3,5"_s},
    });
    // The grid needs a line before its cells can be edited; this one is row 0 in the checks below.
    tela.AdicionarItem(10);
    ASSERT_EQ(tela.Pedido().linhas.size(), 1);
    EXPECT_TRUE(celula(tela.qit, 0, 1,
                       {.regra = "a point typed in the quantity's cell is its comma", .controle = u"qit"_s,
                        .digitado = u"2.5"_s, .foco = u"qit"_s}));
    // The cell shows the comma but the order must hold the number two and a half. Taking the point
    // as a thousands mark would give 25. m() reads the invariant form, so its own point is a
    // decimal one.
    EXPECT_EQ(tela.Pedido().linhas.at(0).qtdeSol, m("2.5"));
    EXPECT_TRUE(celula(tela.qit, 0, 6,
                       {.regra = "a point typed in the price's cell is its comma", .controle = u"qit"_s,
                        .digitado = u"1.25"_s, .foco = u"qit"_s}));
    EXPECT_EQ(tela.Pedido().linhas.at(0).valcmp, m("1.25"));
    // Nothing is typed in this row, so Enter only moves: from column 1 to column 2 on the same
    // line.
    EXPECT_TRUE(celula(tela.qit, 0, 1,
                       {.regra = "Enter in the grid goes to the next column", .controle = u"qit"_s,
                        .foco = u"qit"_s}));
    EXPECT_EQ(tela.qit->currentColumn(), 2);
    // The order has a single line, so row 1 in the checks below is the new line that Enter opens,
    // and column 0 is where its code goes. The last column is worked out from the grid, so added
    // columns do not break this.
    EXPECT_TRUE(celula(tela.qit, 0, tela.qit->columnCount() - 1,
                       {.regra = "Enter on the last column goes to the new line's code", .controle = u"qit"_s,
                        .foco = u"qit"_s}));
    EXPECT_EQ(tela.qit->currentRow(), 1);
    EXPECT_EQ(tela.qit->currentColumn(), 0);
}

TEST_P(TeclasDasComprasTest, ListaDosPedidosDeCompra)
{
    // Declared before the list, which keeps to the reverse order of destruction: the order screen
    // is still there when the list that was given its address goes away.
    stock::TF_PedComp pedido(contexto);
    stock::TF_PedsComp tela(contexto, &pedido);
    // In a code field the refused key is dropped and the 7 typed before it stays. A point is
    // refused here too, unlike in the value fields, where it becomes the comma.
    conferir(&tela, {
        {.regra = "Enter in the supplier's code goes to the first date", .controle = u"Codigo"_s,
         .foco = u"de"_s},
        {.regra = "Enter in the first date goes to the second", .controle = u"de"_s, .foco = u"ate"_s},
        {.regra = "Enter in the second date goes to the register's company", .controle = u"ate"_s,
         .foco = u"cbempcad"_s},
        {.regra = "Enter in the register's company goes to OK", .controle = u"cbempcad"_s, .foco = u"btOK"_s},
        {.regra = "Enter in the list goes to Alterar", .controle = u"grade"_s, .foco = u"btAlterar"_s},
        {.regra = "a letter in the supplier's code is refused", .controle = u"Codigo"_s, .digitado = u"7x"_s,
         .teclas = {}, .texto = u"7"_s, .mensagens = {SoNumerosN}},
        {.regra = "a point in the supplier's code is refused", .controle = u"Codigo"_s, .digitado = u"7."_s,
         .teclas = {}, .texto = u"7"_s, .mensagens = {SoNumerosN}},
    });
}

TEST_P(TeclasDasComprasTest, PosicaoDeEstoque)
{
    // There is no WHERE, so both products get the values, and this has to be done before the query
    // button is pressed further down.
    db().command(u"UPDATE T_ITENS SET ATIVOSN = 'S', EMINITEM = 20"_s);
    stock::NotaDeEntrada entrada = nota({{10, "10", "8"}});
    // Concluded with the default options, not as a pre-receipt, so the screen opens on a shop that
    // has received 10 pens at 8.
    stock::ConcluirNota(db(), entrada, {}, ambiente);
    stock::TF_EstMinSug tela(contexto, nullptr, 0);
    conferir(&tela, {
        {.regra = "Enter in the manufacturer goes to the group", .controle = u"cbfab"_s, .foco = u"cbgru"_s},
        {.regra = "Enter in the group goes to the supplier", .controle = u"cbgru"_s, .foco = u"Edit1"_s},
        {.regra = "Enter in the supplier goes to the product", .controle = u"Edit1"_s, .foco = u"Edit3"_s},
        {.regra = "Enter in the product goes to the months", .controle = u"Edit3"_s, .foco = u"mes"_s},
        {.regra = "Enter in the months goes on", .controle = u"mes"_s, .foco = u"CheckBox1"_s},
        {.regra = "a letter in the supplier is refused", .controle = u"Edit1"_s, .digitado = u"7x"_s,
         .teclas = {}, .texto = u"7"_s, .mensagens = {SoNumerosN}},
        {.regra = "a point in the months is refused", .controle = u"mes"_s, .digitado = u"1."_s, .teclas = {},
         .texto = u"1"_s, .mensagens = {SoNumerosN}},
    });
    // The rows above leave "7" in the supplier and "1" in the months. Both would narrow the query,
    // so the supplier is emptied and the months are set to 6 before the button is pressed.
    tela.Edit1->clear();
    tela.mes->setText(u"6"_s);
    tela.btConsultar->click();
    // Stops the test on an empty result, because the cell and the at(0) below need a first line.
    ASSERT_FALSE(tela.Linhas().isEmpty());
    EXPECT_TRUE(celula(tela.qview, 0, 7,
                       {.regra = "a point typed in the suggestion's cell is its comma", .controle = u"qview"_s,
                        .digitado = u"2.5"_s, .foco = u"qview"_s}));
    // Read from the screen's own lines and not from the cell, which proves that the edit reached
    // the data behind the grid.
    EXPECT_EQ(tela.Linhas().at(0).qtdsug, m("2.5"));
}

TEST_P(TeclasDasComprasTest, NotasDeEntradaParaAFormacaoDePreco)
{
    stock::Tf_NotaForm tela(contexto);
    // Each row names the field it starts from, so a wrong step is reported under its own rule. No
    // note has been recorded, so the last row also checks that an empty list takes the focus.
    conferir(&tela, {
        {.regra = "Enter in the supplier goes to the first date", .controle = u"Edit1"_s, .foco = u"ini"_s},
        {.regra = "Enter in the first date goes to the second", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "Enter in the second date goes to the number", .controle = u"fin"_s, .foco = u"nf"_s},
        {.regra = "Enter in the number goes to the freight document", .controle = u"nf"_s,
         .foco = u"ed_Conhec"_s},
        {.regra = "Enter in the freight document goes to the status", .controle = u"ed_Conhec"_s,
         .foco = u"st"_s},
        {.regra = "Enter in the status goes to the search", .controle = u"st"_s, .foco = u"BtOK"_s},
        {.regra = "Enter on Itens goes to the list", .controle = u"btItens"_s, .foco = u"grade"_s},
    });
}

TEST_P(TeclasDasComprasTest, NotasDeTransferencia)
{
    stock::TF_NotasFiscaisEntrada tela(contexto);
    // Object names are case-sensitive: the dates are "Ini" and "Fin" here but "ini" and "fin" on
    // the price formation screen above.
    conferir(&tela, {
        {.regra = "Enter in the supplier goes to the first date", .controle = u"Edit1"_s, .foco = u"Ini"_s},
        {.regra = "Enter in the first date goes to the second", .controle = u"Ini"_s, .foco = u"Fin"_s},
        {.regra = "Enter in the second date goes to the number", .controle = u"Fin"_s, .foco = u"EditNF"_s},
        {.regra = "Enter in the number goes to OK", .controle = u"EditNF"_s, .foco = u"btOK"_s},
    });
}

TEST_P(TeclasDasComprasTest, CodigosDoFornecedor)
{
    stock::Tf_intitemfor tela(contexto);
    // The product reaches this screen as properties, set before any key is typed. The names are
    // plain strings: a misspelt one would compile, and setProperty would just add a new dynamic
    // property.
    tela.setProperty("cditem", 10);
    tela.setProperty("empitem", 1);
    // The letter row comes first and leaves "7" in the field; the next row types the code again
    // and leaves with Enter.
    conferir(&tela, {
        {.regra = "a letter in the supplier's code is refused", .controle = u"edFornecedor"_s,
         .digitado = u"7x"_s, .teclas = {}, .texto = u"7"_s, .mensagens = {SoNumerosR}},
        {.regra = "Enter in the supplier's code goes to its name", .controle = u"edFornecedor"_s,
         .digitado = u"7"_s, .foco = u"edNome"_s},
        {.regra = "Enter in the name goes to the description", .controle = u"edNome"_s,
         .foco = u"edDescricao"_s},
        {.regra = "Enter in the description goes to the item code", .controle = u"edDescricao"_s,
         .foco = u"edCodigo"_s},
        {.regra = "Enter in the item code moves on", .controle = u"edCodigo"_s, .foco = u"btMenos"_s},
        {.regra = "Enter in the list goes to the register's company", .controle = u"grade"_s,
         .foco = u"cbEmpCad"_s},
        {.regra = "Enter in the register's company moves on", .controle = u"cbEmpCad"_s, .foco = u"btNovo"_s},
    });
}

TEST_P(TeclasDasComprasTest, UnificacaoDeFornecedores)
{
    stock::TF_UnifFor tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the origin's code goes to Avançar", .controle = u"Edit1"_s,
         .foco = u"btAvancarIni"_s},
    });
    // A widget on a hidden page cannot take the keyboard focus, so the second page has to be in
    // front before its own rows run.
    tela.paginas->setCurrentIndex(1);
    conferir(&tela, {
        {.regra = "Enter in the destination's code goes to Voltar", .controle = u"Edit2"_s,
         .foco = u"btVoltarMeio"_s},
    });
}

TEST_P(TeclasDasComprasTest, ConsultaDeEntradas)
{
    stock::NotaDeEntrada entrada = nota({{10, "10", "8"}});
    // Recorded before the search, so that the grid has a line whose rate can be edited.
    stock::ConcluirNota(db(), entrada, {}, ambiente);
    stock::Tf_ConsNfC tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the company goes to the product", .controle = u"Edit2"_s, .foco = u"cditem"_s},
        {.regra = "Enter in the product goes to the supplier", .controle = u"cditem"_s, .foco = u"Edit1"_s},
        {.regra = "Enter in the supplier goes to the kind of date", .controle = u"Edit1"_s, .foco = u"cb"_s},
        {.regra = "Enter in the kind of date goes to the first date", .controle = u"cb"_s, .foco = u"ini"_s},
        {.regra = "Enter in the first date goes to the second", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "Enter in the second date goes to the number", .controle = u"fin"_s, .foco = u"nota"_s},
        {.regra = "Enter in the number goes to the CFOP", .controle = u"nota"_s, .foco = u"cfop"_s},
        {.regra = "Enter in the CFOP goes to OK", .controle = u"cfop"_s, .foco = u"BitBtn1"_s},
    });
    // The last row only brought the focus to the button; the search starts with this click.
    // Nothing was typed in the fields above, so it runs with the filters the screen opened with.
    QTest::mouseClick(tela.BitBtn1, Qt::LeftButton);
    // The note has one line, hence one row, and the cell below is addressed as row 0.
    ASSERT_EQ(tela.DBGrid1->rowCount(), 1);
    const int aliquota = 10;
    EXPECT_TRUE(celula(tela.DBGrid1, 0, aliquota,
                       {.regra = "a point typed in the rate's cell is its comma", .controle = u"DBGrid1"_s,
                        .digitado = u"18.5"_s, .foco = u"DBGrid1"_s}));
    // Lets events still queued by the edit run before the table is read.
    QCoreApplication::processEvents();
    // The value is read from the database, so this proves that editing the cell saves the rate
    // without any further button. '123' is the number that nota() gives its notes.
    EXPECT_EQ(dinheiro(u"SELECT ALIQ FROM T_PDC WHERE nrNFC = '123'"_s), m("18.5"));
}

TEST_P(TeclasDasComprasTest, ItensRequisitadosPelasVendasExternas)
{
    stock::TF_ReqItVE tela(contexto, nullptr);
    // The list is the path itself: each name is followed by the one Enter must reach. To add a
    // field, put its name in the right place.
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem({u"Edit4"_s, u"CheckBox1"_s, u"cbemp3"_s, u"Edit2"_s, u"cli"_s,
                                                      u"Edit8"_s, u"Edit1"_s, u"Edit3"_s, u"editfab"_s, u"ini3"_s,
                                                      u"fin3"_s, u"Edit11"_s, u"cbempcad"_s});
    // The lookup codes and the product's code take digits only.
    for (const QString &codigo : {u"cbemp3"_s, u"Edit2"_s, u"cli"_s, u"Edit8"_s, u"Edit1"_s, u"Edit11"_s})
        linhas.push_back({.regra = "a letter in a code is refused", .controle = codigo, .digitado = u"7x"_s,
                          .teclas = {}, .texto = u"7"_s, .mensagens = {SoNumerosN}});
    // The refusal rows were added after the path, so the "7" they leave in the code fields is not
    // there yet while Enter goes through them.
    conferir(&tela, linhas);
    // Tab still stops at a lookup button that Enter goes past.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela)) << "the screen never became the active window";
    // Enter leaves this field for Edit2, while Tab stops at the button between them. The window
    // had to be active first, because without an active window the application has no focus
    // widget.
    tela.cbemp3->setFocus();
    QTest::keyClick(tela.cbemp3, Qt::Key_Tab);
    // Fatal, because the next line uses the pointer.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"btcbemp3"_s);
}

TEST_P(TeclasDasComprasTest, ImportacaoDoXml)
{
    stock::TF_ImpXmlNFEnt tela(contexto);
    // The letter is dropped and the two digits typed before it stay. This screen shows the message
    // that begins with a carriage return.
    conferir(&tela, {
        {.regra = "a letter in the product to associate is refused", .controle = u"edtCDItem"_s,
         .digitado = u"12a"_s, .teclas = {}, .texto = u"12"_s, .mensagens = {SoNumerosR}},
    });
}

TEST_P(TeclasDasComprasTest, RecebimentoDeMateriais)
{
    // Set before the screen is built, since the screen receives contexto in its constructor.
    contexto.direitos =
        shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"N5"_s, u"RecMatCustoVenda"_s, u"RecMatConPag"_s});
    stock::TF_RecMat tela(contexto);
    // The header in the order the note is keyed, as the note's own Enter
    // goes (not the order of the layout), with what the note has typed on
    // the way.
    const struct
    {
        // The entries form a chain: the "proximo" of one is the "campo" of the next, from NrReq
        // down to credicms. A field put in the middle therefore changes the entry before it as
        // well.
        const char *campo;
        // Empty where Enter just passes through. Dates are typed as bare digits, 20032024 for 20
        // March 2024. The base of 100 and the other value of 0 add up to the total of 100 typed
        // earlier.
        QString digitado;
        const char *proximo;
    } cabecalho[] = {
        {"NrReq", {}, "nrNFC"},           {"nrNFC", u"123"_s, "modelo"},     {"modelo", u"55"_s, "serie"},
        {"serie", u"1"_s, "prvFat"},       {"prvFat", u"20032024"_s, "CodFor"}, {"CodFor", u"7"_s, "CFOP"},
        {"CFOP", u"1102"_s, "empfat"},     {"empfat", u"1"_s, "totpro"},     {"totpro", u"100"_s, "vICMSDeson"},
        {"vICMSDeson", {}, "piscofins"},   {"piscofins", {}, "substrib"},    {"substrib", {}, "TotalProSub"},
        {"TotalProSub", {}, "vlIPI"},      {"vlIPI", {}, "vlDesc"},          {"vlDesc", {}, "despesas"},
        {"despesas", {}, "Dtche"},         {"Dtche", u"22032024"_s, "credfre"}, {"credfre", {}, "confre"},
        {"confre", {}, "ModCte"},          {"ModCte", {}, "SerCte"},         {"SerCte", {}, "SubSerCte"},
        {"SubSerCte", {}, "CodTrs"},       {"CodTrs", {}, "DtEmiCte"},       {"DtEmiCte", {}, "vlFre"},
        {"vlFre", {}, "rbCIF"},            {"rbCIF", {}, "pesobr"},          {"pesobr", {}, "CFOPTrs"},
        {"CFOPTrs", {}, "empent"},         {"empent", u"1"_s, "IDCTe"},      {"IDCTe", {}, "obscmp"},
        {"obscmp", {}, "obs2"},            {"obs2", {}, "Idnfe"},            {"Idnfe", {}, "baseCalc"},
        {"baseCalc", u"100"_s, "BCOutras"}, {"BCOutras", u"0"_s, "credicms"},
    };
    std::vector<LinhaDeTeclas> linhas;
    // The field's name serves as the rule too, so a failure tells at which step of the chain Enter
    // went wrong.
    for (const auto &c : cabecalho)
        linhas.push_back({.regra = c.campo, .controle = QString::fromLatin1(c.campo), .digitado = c.digitado,
                          .foco = QString::fromLatin1(c.proximo)});
    conferir(&tela, linhas);
    // The last step crosses from the header page to the items page. The next table relies on it,
    // as its fields are on that second page and nothing else brings it to the front.
    EXPECT_EQ(tela.PageControl1->currentIndex(), 1) << "Enter on \"Vlr Outras\" goes to the items page";
    // The path ends in the item grid, which has no lines yet. The two rows after it type into
    // fields already passed: a point turns into the comma, and a letter is dropped after the
    // warning.
    conferir(&tela, {
        {.regra = "Enter in the ICMS credit goes to the Suframa", .controle = u"credicms"_s,
         .foco = u"suframa"_s},
        {.regra = "Enter in the Suframa goes to the notified ICMS", .controle = u"suframa"_s,
         .foco = u"icmsNtf"_s},
        {.regra = "Enter in the notified ICMS goes to the federal taxes", .controle = u"icmsNtf"_s,
         .foco = u"impRenda"_s},
        {.regra = "Enter in the federal taxes goes to the freight", .controle = u"impRenda"_s,
         .foco = u"Percfrete"_s},
        {.regra = "Enter in the freight goes to the operating cost", .controle = u"Percfrete"_s,
         .foco = u"custoop"_s},
        {.regra = "Enter in the operating cost goes to the minimum", .controle = u"custoop"_s,
         .foco = u"AdicDesc"_s},
        {.regra = "Enter in the minimum goes to the other taxes", .controle = u"AdicDesc"_s,
         .foco = u"contSocial"_s},
        {.regra = "Enter in the other taxes goes to the second expenses", .controle = u"contSocial"_s,
         .foco = u"despesas2"_s},
        {.regra = "Enter in the second expenses goes to the item grid", .controle = u"despesas2"_s,
         .foco = u"DBGrid1"_s},
        {.regra = "a point typed in a rate is its comma", .controle = u"suframa"_s, .digitado = u"1.5"_s,
         .teclas = {}, .texto = u"1,5"_s},
        {.regra = "a letter in a rate is refused with its warning", .controle = u"icmsNtf"_s,
         .digitado = u"2a"_s, .teclas = {}, .texto = u"2"_s, .mensagens = {CaracterIncorreto}},
    });
    // "+" in the grid brings the lookup's product in; a point typed in its
    // quantity's cell is the comma.
    tela.DBGrid1->setFocus();
    // The answer must be waiting before "+" is pressed, because the lookup asks for it during the
    // key press. 10 is the pen of the seeded shop.
    dialogos.resposta = u"10"_s;
    QTest::keyClick(tela.DBGrid1, Qt::Key_Plus);
    // Shows that the lookup's answer became a line of the note, and guards the at(0) used below.
    ASSERT_EQ(tela.Nota().linhas.size(), 1);
    // The column is found by its field name, so moving columns in the model does not break this
    // check, unlike the fixed numbers used for the other grids.
    EXPECT_TRUE(celula(tela.DBGrid1, 0, stock::ModeloDosItens::coluna(u"QtSol"_s),
                       {.regra = "a point typed in the quantity's cell is its comma", .controle = u"DBGrid1"_s,
                        .digitado = u"2.5"_s, .foco = u"DBGrid1"_s}));
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.Nota().linhas.at(0).QtSol, m("2.5"));
    EXPECT_TRUE(celula(tela.DBGrid1, 0, stock::ModeloDosItens::coluna(u"preco"_s),
                       {.regra = "a point typed in the sale price's cell is its comma", .controle = u"DBGrid1"_s,
                        .digitado = u"12.5"_s, .foco = u"DBGrid1"_s}));
    QCoreApplication::processEvents();
    // Both edits are compared with the note behind the grid. 12.5 replaces the sale price that the
    // line had when the product came in.
    EXPECT_EQ(tela.Nota().linhas.at(0).preco, m("12.5"));
    // The header fields are on the first page, and the item checks left the second one in front.
    tela.PageControl1->setCurrentIndex(0);
    // The number field differs from the values: a letter brings the same warning but stays, giving
    // "12a", while vlIPI drops it and keeps "1". The last row expects just "1,2", so its typing
    // replaces the "12a" and does not add to it. These rows run late because they overwrite the
    // total and the number keyed earlier.
    conferir(&tela, {
        {.regra = "a point typed in a value is its comma", .controle = u"totpro"_s, .digitado = u"99.5"_s,
         .teclas = {}, .texto = u"99,5"_s},
        {.regra = "a letter in a value is refused with its warning", .controle = u"vlIPI"_s,
         .digitado = u"1x"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {CaracterIncorreto}},
        {.regra = "the note's number keeps a letter after its warning", .controle = u"nrNFC"_s,
         .digitado = u"12a"_s, .teclas = {}, .texto = u"12a"_s, .mensagens = {CaracterIncorreto}},
        {.regra = "the note's number takes a point as its comma", .controle = u"nrNFC"_s,
         .digitado = u"1.2"_s, .teclas = {}, .texto = u"1,2"_s},
    });
    tela.PageControl1->setCurrentIndex(2);
    // The account takes digits only, so its letter row expects the message with the carriage
    // return and not the warning of the value fields.
    conferir(&tela, {
        {.regra = "Enter in the instalments goes to the interval", .controle = u"parcelas"_s,
         .foco = u"intervalo"_s},
        {.regra = "Enter in the interval goes to the first due date", .controle = u"intervalo"_s,
         .foco = u"pvenc"_s},
        {.regra = "Enter in the first due date goes to the account", .controle = u"pvenc"_s,
         .foco = u"edConta"_s},
        {.regra = "Enter in the account goes to the bank", .controle = u"edConta"_s, .foco = u"cbpor"_s},
        {.regra = "Enter in the bank goes to OK", .controle = u"cbpor"_s, .foco = u"BitBtn4"_s},
        {.regra = "a letter in the account is refused", .controle = u"edConta"_s, .digitado = u"1a"_s,
         .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumerosR}},
    });
    // The instalments made for the note: a point typed in a value's cell is
    // the comma.
    tela.pvenc->setText(u"25/04/2024"_s);
    // Enter only brought the focus to this button; the click is what makes the instalments. The
    // due date is put in directly just before, since the rows above left that field without typing
    // in it.
    tela.BitBtn4->click();
    // A single instalment comes from the count the screen started with, as the rows above typed
    // nothing into "parcelas". It is row 0 of the grid below.
    ASSERT_EQ(tela.Nota().parcelas.size(), 1);
    EXPECT_TRUE(celula(tela.gridPagar, 0, 3,
                       {.regra = "a point typed in an instalment's value is its comma", .controle = u"gridPagar"_s,
                        .digitado = u"40.5"_s, .foco = u"gridPagar"_s}));
    QCoreApplication::processEvents();
    // The edited value is taken as typed, 40.5, and is looked up in the note's own instalments
    // after the queued events have run.
    EXPECT_EQ(tela.Nota().parcelas.at(0).valtit, m("40.5"));
    tela.PageControl1->setCurrentIndex(3);
    // The search page repeats the path of the other note lists, but under its own field names, and
    // ends at the list's button without pressing it.
    conferir(&tela, {
        {.regra = "Enter in the supplier goes to the first date", .controle = u"edForEnt"_s, .foco = u"edDe"_s},
        {.regra = "Enter in the first date goes to the second", .controle = u"edDe"_s, .foco = u"edAte"_s},
        {.regra = "Enter in the second date goes to the number", .controle = u"edAte"_s, .foco = u"edNF"_s},
        {.regra = "Enter in the number goes to the freight document", .controle = u"edNF"_s,
         .foco = u"edConhecimento"_s},
        {.regra = "Enter in the freight document goes to the status", .controle = u"edConhecimento"_s,
         .foco = u"cbST"_s},
        {.regra = "Enter in the status goes to the list's OK", .controle = u"cbST"_s, .foco = u"btListar"_s},
    });
}

VX_DB_TEST_SUITE(TeclasDasComprasTest);

} // namespace
} // namespace vx::test
