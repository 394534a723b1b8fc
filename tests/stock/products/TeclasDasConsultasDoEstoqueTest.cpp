// The keys of the stock screens, typed into them: Enter moves on through
// the filters, a code field takes digits only and says why it refuses a
// key, a description without letters searches at once.

#include "stock/forms/TF_ConsGiroItens.h"
#include "stock/forms/TF_ConsMovEstDoc.h"
#include "stock/forms/TF_ConsRelInv.h"
#include "stock/forms/TF_ConsTabPreco.h"
#include "stock/forms/Tf_ConsMovEst.h"
#include "stock/forms/Tf_ConsPedCmp.h"
#include "core/shell/DireitosDoUsuario.h"
#include "stock/forms/Tf_Invent.h"
#include "stock/forms/Tf_baixaprod.h"
#include "stock/forms/Tfrmconfirmartransf.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/stock/products/TeclasDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The tests share one pattern: set up contexto or the database, open a screen with abrir, run a
// table of rows through conferir, and finally check that no unexpected dialog came up. Rows run in
// order on the same screen, so text typed by one row can matter to a later one.
class TeclasDasConsultasDoEstoqueTest : public TeclasDoEstoqueTest<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetAPELIDO(u"CENTRO"_s);
    }
    // Builds a screen from contexto, shows it and hands it to the caller, who owns it; it is
    // destroyed when the test's pointer goes out of scope. Rights, session flags and table changes
    // that the screen depends on are therefore set before this call.
    template <typename Tela>
    std::unique_ptr<Tela> abrir()
    {
        auto t = std::make_unique<Tela>(contexto);
        t->show();
        // Qt reports a focus widget only for the active window, so without this the focus checks
        // would have nothing to compare.
        QApplication::setActiveWindow(t.get());
        return t;
    }
};

// The three rows form one chain: each starts at the control where the previous one should have
// ended, and the last ends on the button.
TEST_P(TeclasDasConsultasDoEstoqueTest, TheDocumentConsultationMovesOnFromItsDatesAndCompany)
{
    auto t = abrir<stock::TF_ConsMovEstDoc>();
    conferir(t.get(), {
                          {.regra = "Enter in the start date", .controle = u"dtIni"_s, .foco = u"dtFin"_s},
                          {.regra = "Enter in the end date", .controle = u"dtFin"_s, .foco = u"cbemp"_s},
                          {.regra = "Enter in the company", .controle = u"cbemp"_s, .foco = u"btOk"_s},
                      });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheTransferConsultationMovesOnAndItsCodesTakeDigitsOnly)
{
    // The text is compared with its leading carriage return. The stock movement screen further
    // down starts the same sentence with a line feed, so each test keeps its own constant.
    const QString SoNumeros = u"\rInforme somente números!"_s;
    auto t = abrir<stock::Tfrmconfirmartransf>();
    // Rows with an empty teclas list type their text without pressing Enter, so they look only at
    // what the field kept and which message came up. A refused key is dropped by itself and the
    // digits around it stay: "1a" leaves "1", "2.0" leaves "20" and "x1" leaves "1".
    conferir(t.get(),
             {
                 {.regra = "Enter in the start date", .controle = u"dtIni"_s, .foco = u"dtFin"_s},
                 {.regra = "Enter in the end date", .controle = u"dtFin"_s, .foco = u"Edit1"_s},
                 {.regra = "the origin refuses a letter, saying why", .controle = u"Edit1"_s, .digitado = u"1a"_s,
                  .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}},
                 {.regra = "Enter in the origin", .controle = u"Edit1"_s, .digitado = u"1"_s, .foco = u"Edit2"_s},
                 {.regra = "the destination refuses a point", .controle = u"Edit2"_s, .digitado = u"2.0"_s,
                  .teclas = {}, .texto = u"20"_s, .mensagens = {SoNumeros}},
                 {.regra = "Enter in the destination", .controle = u"Edit2"_s, .digitado = u"2"_s,
                  .foco = u"edtCDItem"_s},
                 {.regra = "the item refuses a letter", .controle = u"edtCDItem"_s, .digitado = u"x1"_s,
                  .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}},
                 {.regra = "Enter in the item", .controle = u"edtCDItem"_s, .digitado = u"10"_s,
                  .foco = u"cbStatus"_s},
                 {.regra = "Enter in the status", .controle = u"cbStatus"_s, .foco = u"grade"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheTransferConsultationPutsTheLoggedCompanyIntoAnEmptyDestination)
{
    auto t = abrir<stock::Tfrmconfirmartransf>();
    // The origin must be filled first, because the destination is completed only when there is an
    // origin to go with it. The second row types nothing and just leaves the field with Enter.
    conferir(t.get(), {
                          {.regra = "Enter in the origin", .controle = u"Edit1"_s, .digitado = u"1"_s,
                           .foco = u"Edit2"_s},
                          {.regra = "Enter in the empty destination", .controle = u"Edit2"_s,
                           .foco = u"edtCDItem"_s},
                      });
    // The destination was never typed into, so a company code found here can only have been put in
    // by the screen.
    EXPECT_EQ(t->findChild<QLineEdit *>(u"Edit2"_s)->text(), QString::number(contexto.empresa.CDEMP()))
        << "leaving an empty destination with an origin: the logged company";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheStockCountMovesOnAndItsDescriptionWithoutLettersSearches)
{
    // Set before abrir, so that the screen is already built for an administrator.
    contexto.sessao.administrador = true;
    auto t = abrir<stock::Tf_Invent>();
    // The description is visited twice, blank and then with "FARI", and both times Enter must move
    // on to the manufacturer. Neither visit may start a search, which the empty list checked after
    // the table confirms.
    conferir(t.get(),
             {
                 {.regra = "Enter in the store", .controle = u"cbemp"_s, .foco = u"data"_s},
                 {.regra = "Enter in the date", .controle = u"data"_s, .foco = u"Edit1"_s},
                 {.regra = "Enter in the supplier", .controle = u"Edit1"_s, .foco = u"Edit2"_s},
                 {.regra = "the product code refuses a letter, saying why", .controle = u"Edit2"_s,
                  .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {u"\rInforme somente números!"_s}},
                 {.regra = "Enter in the product code", .controle = u"Edit2"_s, .digitado = u"30"_s,
                  .foco = u"deitem"_s, .texto = u"30"_s},
                 {.regra = "Enter in a blank description moves on", .controle = u"deitem"_s, .foco = u"cbfab"_s},
                 {.regra = "Enter in a description with letters moves on", .controle = u"deitem"_s,
                  .digitado = u"FARI"_s, .foco = u"cbfab"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"cbfab"_s, .foco = u"cbgrupo"_s},
                 {.regra = "Enter in the group", .controle = u"cbgrupo"_s, .foco = u"cbsubgrupo"_s},
                 {.regra = "Enter in the sub-group", .controle = u"cbsubgrupo"_s, .foco = u"cbempitem"_s},
             });
    // This has to hold before the next step: if the list already had an entry, finding one after
    // the barcode would prove nothing. Hence the assertion that stops the test.
    ASSERT_EQ(t->Lista().tamanho(), 0) << "a description with letters searched at Enter";
    // The same field now gets digits only. Enter must search at once and keep the focus in the
    // description, unlike "FARI", which moved on to cbfab without a search.
    EXPECT_TRUE(ConferirTeclas(t.get(), caixas,
                               {.regra = "Enter in a description of digits searches at once", .controle = u"deitem"_s,
                                .digitado = u"7890000000301"_s, .foco = u"deitem"_s, .texto = u"7890000000301"_s}));
    EXPECT_EQ(t->Lista().tamanho(), 1) << "the barcode typed as a description was not searched";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheProductionWriteOffMovesOnFromTheOrderNumber)
{
    auto t = abrir<stock::Tf_baixaprod>();
    // A single row goes straight to ConferirTeclas, whose result is checked here, instead of
    // through a table of one.
    EXPECT_TRUE(ConferirTeclas(t.get(), caixas,
                               {.regra = "Enter in the order number", .controle = u"nrdoc"_s, .foco = u"cbempitem"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheTurnoverMovesOnThroughItsBoxesAndLists)
{
    auto t = abrir<stock::TF_ConsGiroItens>();
    // The table is not one unbroken chain. With no group chosen, Enter in cbgru brings up the
    // message and the focus ends on cbgru again, so the sub-group is never the resting place and
    // the next row starts afresh at the supplier.
    conferir(t.get(),
             {
                 {.regra = "Enter in the store", .controle = u"cbemp"_s, .foco = u"cbgru"_s},
                 {.regra = "Enter in the group with none chosen: the sub-group sends it back",
                  .controle = u"cbgru"_s, .foco = u"cbgru"_s,
                  .mensagens = {u"É preciso escolher um grupo para depois escolher um subgrupo!"_s}},
                 {.regra = "Enter in the supplier", .controle = u"forn"_s, .foco = u"cdfab"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"cdfab"_s, .foco = u"Edit2"_s},
                 {.regra = "Enter in the description", .controle = u"Edit2"_s, .foco = u"Edit1"_s},
                 {.regra = "Enter in the product", .controle = u"Edit1"_s, .foco = u"ini"_s},
                 {.regra = "Enter in the start date", .controle = u"ini"_s, .foco = u"fin"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, ThePriceTableMovesOnThroughItsInputsAndItsRateTakesThePoint)
{
    auto t = abrir<stock::TF_ConsTabPreco>();
    // The rate is tested twice: first for its text, where "2.5" must become "2,5", then for the
    // move to RadioButton1. The two radio buttons are alternatives that both lead to cbgru, and
    // Imagem and Retrato both lead to grade, so those rows branch instead of following one
    // another.
    conferir(t.get(),
             {
                 {.regra = "Enter in the table", .controle = u"cbtab"_s, .foco = u"Edit2"_s},
                 {.regra = "the rate takes the point as the comma", .controle = u"Edit2"_s, .digitado = u"2.5"_s,
                  .texto = u"2,5"_s},
                 {.regra = "Enter in the rate", .controle = u"Edit2"_s, .foco = u"RadioButton1"_s},
                 {.regra = "Enter in the markup", .controle = u"RadioButton1"_s, .foco = u"cbgru"_s},
                 {.regra = "Enter in the discount", .controle = u"RadioButton2"_s, .foco = u"cbgru"_s},
                 {.regra = "Enter in the group", .controle = u"cbgru"_s, .foco = u"cbsubgrupo"_s},
                 {.regra = "Enter in the sub-group", .controle = u"cbsubgrupo"_s, .foco = u"Edit3"_s},
                 {.regra = "Enter in the description", .controle = u"Edit3"_s, .foco = u"Edit1"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"Edit1"_s, .foco = u"DateTimePicker1"_s},
                 {.regra = "Enter in the validity", .controle = u"DateTimePicker1"_s, .foco = u"sldsn"_s},
                 {.regra = "Enter in \"Mostrar sem saldo\"", .controle = u"sldsn"_s, .foco = u"cbimpsaldo"_s},
                 {.regra = "Enter in \"Imprimir Saldo\"", .controle = u"cbimpsaldo"_s, .foco = u"CheckBox1"_s},
                 {.regra = "Enter in the striped print", .controle = u"CheckBox1"_s, .foco = u"CheckBox2"_s},
                 {.regra = "Enter in the dot-matrix print", .controle = u"CheckBox2"_s, .foco = u"Imagem"_s},
                 {.regra = "Enter in the landscape layout", .controle = u"Imagem"_s, .foco = u"grade"_s},
                 {.regra = "Enter in the portrait layout", .controle = u"Retrato"_s, .foco = u"grade"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, ThePriceTableOfAWholesaleCompanyMovesOnThroughItsWholesaleBox)
{
    // The company is turned into a wholesale one before the screen is built, as the visibility of
    // cbatacado is checked straight after opening.
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 1"_s);
    auto t = abrir<stock::TF_ConsTabPreco>();
    ASSERT_TRUE(t->cbatacado->isVisible());
    // In the ordinary price table Enter in DateTimePicker1 goes directly to sldsn. Here cbatacado
    // stands between the two, so both the way in and the way out are checked.
    conferir(t.get(),
             {
                 {.regra = "Enter in the validity", .controle = u"DateTimePicker1"_s, .foco = u"cbatacado"_s},
                 {.regra = "Enter in \"Atacado\"", .controle = u"cbatacado"_s, .foco = u"sldsn"_s},
             });
    EXPECT_FALSE(t->cbatacado->isChecked()) << "Enter moves on without ticking the box";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheManagerialInventoryMovesOnFromEveryFilterTheCodeToo)
{
    auto t = abrir<stock::TF_ConsRelInv>();
    // Nothing is typed into any of these filters, so the rows check that even an empty code lets
    // Enter through. The walk stops at the group; the next test carries on from there.
    conferir(t.get(),
             {
                 {.regra = "Enter in the code", .controle = u"edtcod"_s, .foco = u"edtdesc"_s},
                 {.regra = "Enter in the description", .controle = u"edtdesc"_s, .foco = u"cbemp"_s},
                 {.regra = "Enter in the company", .controle = u"cbemp"_s, .foco = u"cbfab"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"cbfab"_s, .foco = u"cbgru"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter in each filter of both tabs moves to the one laid out after it,
// ticking no box and choosing no other balance; a price box the user may
// not tick is passed over.
TEST_P(TeclasDasConsultasDoEstoqueTest, TheManagerialInventoryMovesOnFromEveryFilterOfBothTabs)
{
    // Each pass opens a new screen under its own rights. The first may tick every price box, the
    // second lacks the right to the purchase price, and the expected order of stops changes
    // accordingly.
    for (const bool verCompra : {true, false}) {
        QStringList direitos{stock::TF_ConsRelInv::DireitoCusto, stock::TF_ConsRelInv::DireitoMinimo,
                             stock::TF_ConsRelInv::DireitoVenda};
        if (verCompra)
            direitos << stock::TF_ConsRelInv::DireitoCompra;
        // Replaced before abrir, since the screen opened in this pass must be built with these
        // rights and not with those of the pass before.
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, direitos);
        auto t = abrir<stock::TF_ConsRelInv>();
        // The stops in the order Enter should visit them. "compra" is listed only when it may be
        // ticked; otherwise "cbfor" is followed directly by "custo", which is how the table checks
        // that the box is passed over.
        QStringList ordem{u"cbgru"_s, u"CbSubGru"_s, u"CbFamilia"_s, u"cbfor"_s};
        if (verCompra)
            ordem << u"compra"_s;
        // The balance choice is one stop, at its chosen entry.
        ordem << u"custo"_s << u"venda"_s << u"minimo"_s << u"rbComSaldo"_s << u"CheckBox1"_s << u"CheckBox2"_s
              << u"CheckBox3"_s;
        std::vector<LinhaDeTeclas> linhas;
        // Turns neighbouring stops into rows, from entry i to entry i + 1. The bound keeps i + 1
        // inside the list, so the last stop is only ever a target: twelve stops give eleven rows
        // with the purchase price, and eleven give ten without it.
        for (int i = 0; i + 1 < ordem.size(); ++i)
            linhas.push_back({.regra = verCompra ? "every price may be ticked" : "the purchase price may not",
                              .controle = ordem.at(i), .foco = ordem.at(i + 1)});
        conferir(t.get(), linhas);
        // Enter has just passed through these boxes, and a key that ticked one on the way would go
        // unnoticed by the focus checks. "compra" is included in both passes, as it must stay
        // clear even when it is skipped.
        for (QCheckBox *c : {t->compra, t->custo, t->venda, t->minimo, t->CheckBox1, t->CheckBox2, t->CheckBox3})
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_TRUE(t->saldos.first()->isChecked()) << "\"Com Saldo\" stays chosen";
        // A control on a hidden tab page cannot take the focus, so the second tab is brought to
        // the front before its rows run.
        t->PageControl1->setCurrentIndex(1);
        conferir(t.get(), {
                              {.regra = "Enter in the company", .controle = u"edtEmpMov"_s, .foco = u"iniMov"_s},
                              {.regra = "Enter in the first date", .controle = u"iniMov"_s, .foco = u"fimMov"_s},
                              {.regra = "Enter in the last date", .controle = u"fimMov"_s, .foco = u"cbOrdem"_s},
                              {.regra = "Enter in the order", .controle = u"cbOrdem"_s, .foco = u"gradeMov"_s},
                          });
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, ThePurchaseOrderConsultationMovesOnFromEveryFilter)
{
    auto t = abrir<stock::Tf_ConsPedCmp>();
    // One unbroken chain of ten rows from the supplier to the button. No text is typed, so every
    // filter is left as the screen opened it.
    conferir(t.get(),
             {
                 {.regra = "Enter in the supplier", .controle = u"Edit1"_s, .foco = u"ini"_s},
                 {.regra = "Enter in the first date", .controle = u"ini"_s, .foco = u"fin"_s},
                 {.regra = "Enter in the last date", .controle = u"fin"_s, .foco = u"cbemp"_s},
                 {.regra = "Enter in the company", .controle = u"cbemp"_s, .foco = u"Edit2"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"Edit2"_s, .foco = u"Edit3"_s},
                 {.regra = "Enter in the description", .controle = u"Edit3"_s, .foco = u"nota"_s},
                 {.regra = "Enter in the invoice", .controle = u"nota"_s, .foco = u"ped"_s},
                 {.regra = "Enter in the order", .controle = u"ped"_s, .foco = u"cbSt"_s},
                 {.regra = "Enter in the status", .controle = u"cbSt"_s, .foco = u"cbord"_s},
                 {.regra = "Enter in the ordering", .controle = u"cbord"_s, .foco = u"btOK"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheStockMovementConsultationMovesOnAndItsCodesTakeDigitsOnly)
{
    // The expected text begins with a line feed here, and it is used only by the rows of the
    // transfers tab. On the other tabs a refused letter brings no message at all.
    const QString SoNumeros = u"\nInforme somente números!"_s;
    // The rights are given before the screen is built, as in the inventory test above.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
    auto t = abrir<stock::Tf_ConsMovEst>();
    t->PageControl1->setCurrentIndex(stock::Tf_ConsMovEst::Detalhada);
    // The first row lists no message, so the letter of "1a" must vanish silently. The last row is
    // no continuation of the chain: "opc" leads back to "ini", which the rows above have already
    // passed.
    conferir(t.get(),
             {
                 {.regra = "a product code drops a letter without a word", .controle = u"edtcditem"_s,
                  .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s},
                 {.regra = "Enter in the product code", .controle = u"edtcditem"_s, .digitado = u"10"_s,
                  .foco = u"emp"_s},
                 {.regra = "Enter in the company", .controle = u"emp"_s, .digitado = u"1"_s, .foco = u"ini"_s},
                 {.regra = "Enter in the first date", .controle = u"ini"_s, .foco = u"fin"_s},
                 {.regra = "Enter in the last date", .controle = u"fin"_s, .foco = u"edobsit"_s},
                 {.regra = "Enter in \"S/N:\"", .controle = u"edobsit"_s, .foco = u"cbempcad"_s},
                 {.regra = "Enter in \"Consultar por\" goes back to the first date", .controle = u"opc"_s,
                  .foco = u"ini"_s},
             });
    // Typed without Enter, so the invoice keeps "12" and is not left. The remaining controls of
    // this tab are covered by the table below.
    t->PageControl1->setCurrentIndex(stock::Tf_ConsMovEst::EntradasPorNota);
    conferir(t.get(), {
                          {.regra = "the invoice drops a letter without a word", .controle = u"nota"_s,
                           .digitado = u"12a"_s, .teclas = {}, .texto = u"12"_s},
                      });
    // The other tabs, each control in the order Tab follows; a code typed
    // and left would be looked up, so the refused keys are typed alone.
    const auto digitos = [](const char16_t *controle) {
        // Types one letter, presses no further key and expects the field to be empty afterwards. A
        // row made by enter for the same control can therefore follow it and still leave an empty
        // field, with no code to look up.
        return LinhaDeTeclas{.regra = "a code drops a letter without a word", .controle = QString::fromUtf16(controle),
                             .digitado = u"a"_s, .teclas = {}, .texto = QString()};
    };
    // Types nothing and names no expected text, so such a row checks the focus alone.
    const auto enter = [](const char16_t *controle, const char16_t *proximo) {
        return LinhaDeTeclas{.regra = "Enter moves on", .controle = QString::fromUtf16(controle),
                             .foco = QString::fromUtf16(proximo)};
    };
    // One entry for each tab, with its rows in the order they are played. Most rows follow on from
    // one another, but some start afresh: on the first tab the chain ends at "cbempcad1" and the
    // last row begins at "cbgru".
    const struct
    {
        stock::Tf_ConsMovEst::Aba aba;
        std::vector<LinhaDeTeclas> linhas;
    } abas[] = {
        {stock::Tf_ConsMovEst::PosicaoAtual,
         {digitos(u"emp2"), enter(u"emp2", u"forn"), digitos(u"forn"), enter(u"forn", u"fab"),
          enter(u"fab", u"cbempcad1"), enter(u"cbgru", u"CheckBox1")}},
        {stock::Tf_ConsMovEst::EntradasPorNota,
         {enter(u"ini2", u"fin2"), enter(u"fin2", u"nota"), enter(u"nota", u"cdfor"), digitos(u"cdfor"),
          enter(u"cdfor", u"cbemp2"), digitos(u"cbemp2"), enter(u"cbemp2", u"Edit10"), digitos(u"Edit10"),
          enter(u"Edit10", u"cbempcad2"), enter(u"fabEntNota", u"grupo")}},
        {stock::Tf_ConsMovEst::SaidasPorVenda,
         {enter(u"ini3", u"fin3"), enter(u"fin3", u"cbemp3"), digitos(u"cbemp3"), enter(u"cbemp3", u"Edit2"),
          digitos(u"Edit2"), enter(u"Edit2", u"tpg"), digitos(u"tpg"), enter(u"tpg", u"cli"), digitos(u"cli"),
          enter(u"cli", u"Edit8"), digitos(u"Edit8"), enter(u"Edit8", u"Edit1"), digitos(u"Edit1"),
          enter(u"Edit1", u"Edit3"), enter(u"Edit3", u"editfab"), enter(u"editfab", u"Edit11"), digitos(u"Edit11"),
          enter(u"Edit11", u"cbempcad3")}},
        {stock::Tf_ConsMovEst::EntradasESaidas,
         {enter(u"MaskEdit1", u"MaskEdit2"), enter(u"MaskEdit2", u"Edit4"), digitos(u"Edit4"),
          enter(u"Edit4", u"doc"), enter(u"doc", u"Edit12"), enter(u"Edit12", u"Edit13"),
          enter(u"Edit13", u"edtCliES"), enter(u"edtCliES", u"EdtVenES"), enter(u"EdtVenES", u"combusu"),
          enter(u"combusu", u"CombTipo"), enter(u"CombTipo", u"cbst"), enter(u"cbst", u"CheckBox8")}},
        {stock::Tf_ConsMovEst::PosicaoDiaria,
         {enter(u"Edit7", u"MaskEdit3"), enter(u"MaskEdit3", u"MaskEdit4"), enter(u"MaskEdit4", u"cdfor2"),
          digitos(u"cdfor2"), enter(u"cdfor2", u"Edit9"), enter(u"Edit9", u"cbFabPos"),
          enter(u"cbFabPos", u"chkMovimentado")}},
    };
    for (const auto &a : abas) {
        // The rows made by digitos share one rule text, and so do those made by enter. The tab's
        // title in the trace tells which tab a failure belongs to.
        SCOPED_TRACE(t->PageControl1->tabText(a.aba).toStdString());
        // The tab has to be in front before its rows run, because its controls cannot take the
        // focus while the page is hidden.
        t->PageControl1->setCurrentIndex(a.aba);
        conferir(t.get(), a.linhas);
    }
    t->PageControl1->setCurrentIndex(stock::Tf_ConsMovEst::Transferencias);
    // Unlike the other tabs, this one explains its refusals. "1a" leaves "1" and "2.0" leaves
    // "20", each with the message; the destination is not left with Enter afterwards, so only its
    // text and message are checked.
    conferir(t.get(),
             {
                 {.regra = "the origin refuses a letter, saying why", .controle = u"Edit5"_s, .digitado = u"1a"_s,
                  .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}},
                 {.regra = "Enter in the origin", .controle = u"Edit5"_s, .digitado = u"1"_s, .foco = u"Edit6"_s},
                 {.regra = "the destination refuses a point, saying why", .controle = u"Edit6"_s,
                  .digitado = u"2.0"_s, .teclas = {}, .texto = u"20"_s, .mensagens = {SoNumeros}},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDasConsultasDoEstoqueTest);

} // namespace
} // namespace vx::test
