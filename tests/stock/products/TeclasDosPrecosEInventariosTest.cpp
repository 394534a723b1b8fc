// The keys of the price and inventory screens, typed into them: Enter moves
// on through every input, a point typed in a percentage is its comma.

#include "stock/forms/TF_ConsInventariado.h"
#include "stock/forms/TFrmInvent.h"
#include "stock/forms/TForm_FormaPreco.h"
#include "stock/forms/Tf_AjustePrecoEst.h"
#include "stock/forms/Tf_AltPrecos.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/stock/products/TeclasDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Inherits the "OK" default answer. Two of the tests below replace it midway, so the order of
// their tables and of the setDefaultAnswer calls matters.
class TeclasDosPrecosEInventariosTest : public TeclasDoEstoqueTest<ProductDbTest>
{
};

TEST_P(TeclasDosPrecosEInventariosTest, TheInventoriedItemsReportMovesOnFromItsFilters)
{
    stock::TF_ConsInventariado f(contexto);
    conferir(&f, {
                     {.regra = "Enter in the company", .controle = u"cbemp"_s, .foco = u"ini"_s},
                     {.regra = "Enter in the start date", .controle = u"ini"_s, .foco = u"fin"_s},
                     {.regra = "Enter in the end date", .controle = u"fin"_s, .foco = u"BitBtn1"_s},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The table holds two separate paths, one from the company to BitBtn1 and one from the print date
// to BitBtn2. The third row starts afresh at dtimpressao.
TEST_P(TeclasDosPrecosEInventariosTest, TheFiscalInventoryMovesOnFromItsCompanyAndDates)
{
    // The menu item goes into the enabled set before the form is built, so the form finds it there
    // from its constructor on.
    contexto.habilitados.insert(QString::fromLatin1(stock::TFrmInvent::ItemDoMenu));
    stock::TFrmInvent f(contexto);
    conferir(&f, {
                     {.regra = "Enter in the company", .controle = u"edtemp"_s, .digitado = u"1"_s, .foco = u"data"_s},
                     {.regra = "Enter in the inventory date", .controle = u"data"_s, .foco = u"BitBtn1"_s},
                     {.regra = "Enter in the print date", .controle = u"dtimpressao"_s, .foco = u"Mepagina"_s},
                     {.regra = "Enter in the first sheet's number", .controle = u"Mepagina"_s, .digitado = u"3"_s,
                      .foco = u"BitBtn2"_s},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDosPrecosEInventariosTest, ThePriceAdjustmentMovesOnAndItsPercentagesTakeThePoint)
{
    stock::Tf_AjustePrecoEst f(contexto);
    // Both boxes are ticked before the first key, so the rows on edcusto, cond1 and edvenda run
    // with them on.
    f.CheckBox1->setChecked(true);
    f.CheckBox2->setChecked(true);
    // The two percentages differ in decimals on purpose of coverage: "2.5" must read "2,5" and
    // "10.75" must read "10,75", both digits kept.
    conferir(&f, {
                     {.regra = "Enter in the group", .controle = u"cbgru"_s, .foco = u"cbfab"_s},
                     {.regra = "Enter in the manufacturer", .controle = u"cbfab"_s, .foco = u"desc"_s},
                     {.regra = "Enter in the description", .controle = u"desc"_s, .foco = u"und"_s},
                     {.regra = "Enter in the unit", .controle = u"und"_s, .foco = u"CheckBox1"_s},
                     {.regra = "Enter on a check box", .controle = u"CheckBox1"_s, .foco = u"edcusto"_s},
                     {.regra = "the cost's percentage takes the point as the comma", .controle = u"edcusto"_s,
                      .digitado = u"2.5"_s, .foco = u"chkPrcComp"_s, .texto = u"2,5"_s},
                     {.regra = "the sale's rule list", .controle = u"cond1"_s, .foco = u"edvenda"_s},
                     {.regra = "the sale's percentage too", .controle = u"edvenda"_s, .digitado = u"10.75"_s,
                      .foco = u"CheckBox3"_s, .texto = u"10,75"_s},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Runs two tables on the same form. The first passes every input without typing, under the "OK"
// default; the second types a product code and needs "Não" as the answer.
TEST_P(TeclasDosPrecosEInventariosTest, ThePriceChangeReportMovesOnThroughEveryInput)
{
    stock::Tf_AltPrecos f(contexto);
    conferir(&f, {
                     {.regra = "Enter in the start date", .controle = u"ini"_s, .foco = u"fin"_s},
                     {.regra = "Enter in the end date", .controle = u"fin"_s, .foco = u"cbcid"_s},
                     {.regra = "Enter in the city", .controle = u"cbcid"_s, .foco = u"edtcod"_s},
                     {.regra = "Enter in the empty product", .controle = u"edtcod"_s, .foco = u"edtForn"_s},
                     {.regra = "Enter in the supplier", .controle = u"edtForn"_s, .foco = u"EdtFab"_s},
                     {.regra = "Enter in the manufacturer", .controle = u"EdtFab"_s, .foco = u"usuario"_s},
                     {.regra = "Enter in the user goes to the list", .controle = u"usuario"_s, .foco = u"DBGrid1"_s},
                 });
    // An unknown product asks for the lookup; declined, Enter goes on.
    caixas.setDefaultAnswer(u"Não"_s);
    // The focus ends on edtForn just as it does for an empty product, so declining the lookup does
    // not hold the user in the field.
    conferir(&f, {
                     {.regra = "Enter in an unknown product asks and moves on", .controle = u"edtcod"_s,
                      .digitado = u"99999"_s, .foco = u"edtForn"_s,
                      .mensagens = {u"Código Inválido, Pesquisar o correto?"_s}},
                 });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The three parts build on each other: blank filters that load nothing, a load by code that brings
// one row, and keys typed into that row. A cell check starts from the value the previous one left,
// so the order of the steps cannot be changed freely.
TEST_P(TeclasDosPrecosEInventariosTest, ThePriceFormationLoadsFromItsFiltersAndItsGridWarnsOfAWrongKey)
{
    // Set before the form is built, so the session already has it when the constructor runs.
    contexto.sessao.ibgematriz = Manaus;
    stock::TForm_FormaPreco f(contexto);
    // With every filter blank the load asks first; "Sim" calls it off.
    caixas.setDefaultAnswer(u"Sim"_s);
    const QString abortar = u"Abortar o Carregamento de Todos os Itens na Tela?"_s;
    // The order of the names is the expected Enter order. Nine names give eight rows, since
    // CheckBox1 serves as the last destination and not as a start.
    const QStringList filtros{u"edfor"_s, u"ednom"_s, u"edund"_s, u"edgru"_s, u"Numnf"_s,
                              u"Data"_s,  u"Edit2"_s, u"edtCST"_s, u"CheckBox1"_s};
    std::vector<LinhaDeTeclas> linhas;
    // Stopping at k + 1 keeps filtros[k + 1] in range. Each row expects the question again because
    // "Sim" cancels the load and the filters stay blank.
    for (qsizetype k = 0; k + 1 < filtros.size(); ++k)
        linhas.push_back({.regra = "Enter in an empty filter moves on, then loads", .controle = filtros[k],
                          .foco = filtros[k + 1], .mensagens = {abortar}});
    // Comes after the blank rows because it fills a filter and really loads. It lists no message,
    // so a filled filter must not raise the question.
    linhas.push_back({.regra = "Enter in a filled filter loads and stays in the product's code",
                      .controle = u"Edit2"_s, .digitado = u"10"_s, .foco = u"Edit2"_s, .texto = u"10"_s});
    conferir(&f, linhas);
    // ASSERT and not EXPECT: everything below reads row 0 of the model, which has to exist.
    ASSERT_EQ(f.qview->rowCount(), 1);
    EXPECT_TRUE(f.Edit2->text().isEmpty()) << "the load clears its filters";

    // The grid takes digits and the comma unsaid, and a "." typed in a
    // value as its comma; any other key is said in a box captioned "Aviso"
    // and still reaches the cell as typed, where the cell judges it.
    caixas.setDefaultAnswer(u"OK"_s);
    const QString incorreto = u"Caracter informado incorreto!"_s;
    // Columns are found by field name, so moving a column in the model does not send the keys to
    // the wrong cell.
    const int compra = stock::ModeloDaFormacao::ColunaDoCampo(u"valcmp"_s);
    const int cst = stock::ModeloDaFormacao::ColunaDoCampo(u"codcst"_s);
    // Runs one row of keys on a given cell of the loaded line. LinhaDeTeclas names just the grid
    // as its control, so the cell has to be made current first.
    const auto celula = [&](int coluna, const LinhaDeTeclas &l) {
        f.DBGrid1->setCurrentIndex(f.qview->index(0, coluna));
        ::testing::AssertionResult r = ConferirTeclas(&f, caixas, l);
        // The rows compare the text of the boxes, so the caption is checked here. A wrong caption
        // is returned in place of the row's own result.
        for (const DialogRequest &pedido : caixas.shown())
            if (pedido.text == incorreto && pedido.caption != u"Aviso"_s)
                return ::testing::AssertionFailure()
                       << l.regra << ": the warning's caption is \"" << pedido.caption.toStdString() << "\"";
        return r;
    };
    // A cell being edited has its own line edit, which holds the focus. When the focus is
    // elsewhere the fixed text makes the comparison fail readably instead of dereferencing a null
    // pointer.
    const auto noEditor = [] {
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return e ? e->text() : u"(no editor)"_s;
    };
    // The loaded value, kept to prove that neither the cancelled edit nor the refused one changes
    // it.
    const Currency antes = f.qview->Linha(0).valcmp;
    // An empty teclas sends no Enter after the letter, so the editor stays open and its text can
    // be read next.
    EXPECT_TRUE(celula(compra, {.regra = "a letter on the purchase value says why and reaches the cell",
                                .controle = u"DBGrid1"_s, .digitado = u"a"_s, .teclas = {},
                                .mensagens = {incorreto}}));
    EXPECT_EQ(noEditor(), u"a"_s) << "the letter never reached the cell";
    // Escape closes the editor without committing, which leaves the cell as it was for the next
    // check.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(f.qview->Linha(0).valcmp, antes);
    // Two boxes are expected in this order: the warning when "a" is typed, then the refusal when
    // Enter commits "7a". The digit 7 raises nothing.
    EXPECT_TRUE(celula(compra, {.regra = "a letter after the digits says why; the cell refuses the value",
                                .controle = u"DBGrid1"_s, .digitado = u"7a"_s, .foco = u"DBGrid1"_s,
                                .mensagens = {incorreto, u"\"7a\" não é um valor válido.\nInforme um número como 10,50."_s}}));
    EXPECT_EQ(f.qview->Linha(0).valcmp, antes);
    EXPECT_TRUE(celula(compra, {.regra = "a point in the purchase value is its comma", .controle = u"DBGrid1"_s,
                                .digitado = u"2.5"_s, .foco = u"DBGrid1"_s}));
    // parseInvariant reads the point as the decimal separator, so this compares the stored value
    // and not the text shown in the cell.
    EXPECT_EQ(f.qview->Linha(0).valcmp, *Currency::parseInvariant(u"2.5"));
    EXPECT_TRUE(celula(compra, {.regra = "the comma itself", .controle = u"DBGrid1"_s, .digitado = u"3,25"_s,
                                .foco = u"DBGrid1"_s}));
    EXPECT_EQ(f.qview->Linha(0).valcmp, *Currency::parseInvariant(u"3.25"));
    // The CST is text, so the cell accepts what the value column refused: "0" and "6" pass
    // silently, "x" warns once, and "06x" is stored whole.
    EXPECT_TRUE(celula(cst, {.regra = "a letter in the CST says why and reaches the cell", .controle = u"DBGrid1"_s,
                             .digitado = u"06x"_s, .foco = u"DBGrid1"_s, .mensagens = {incorreto}}));
    EXPECT_EQ(f.qview->Linha(0).codcst, u"06x"_s);
    // The change from point to comma belongs to the value column. Here the same key warns once and
    // "0.6" is stored unchanged.
    EXPECT_TRUE(celula(cst, {.regra = "a point in the CST, no number, says why and stays a point",
                             .controle = u"DBGrid1"_s, .digitado = u"0.6"_s, .foco = u"DBGrid1"_s,
                             .mensagens = {incorreto}}));
    EXPECT_EQ(f.qview->Linha(0).codcst, u"0.6"_s);
    // Column 0 behaves differently from the purchase value: after the letter the focus is still on
    // the grid, so no editor has taken it.
    EXPECT_TRUE(celula(0, {.regra = "a letter on the product's code says why", .controle = u"DBGrid1"_s,
                           .digitado = u"a"_s, .teclas = {}, .foco = u"DBGrid1"_s, .mensagens = {incorreto}}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDosPrecosEInventariosTest);

} // namespace
} // namespace vx::test
