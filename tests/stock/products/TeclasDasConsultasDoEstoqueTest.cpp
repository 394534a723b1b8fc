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

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDasConsultasDoEstoqueTest : public TeclasDoEstoqueTest<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetAPELIDO(u"CENTRO"_s);
    }
    template <typename Tela>
    std::unique_ptr<Tela> abrir()
    {
        auto t = std::make_unique<Tela>(contexto);
        t->show();
        QApplication::setActiveWindow(t.get());
        return t;
    }
};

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
    const QString SoNumeros = u"\rInforme somente números!"_s;
    auto t = abrir<stock::Tfrmconfirmartransf>();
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

TEST_P(TeclasDasConsultasDoEstoqueTest, TheStockCountMovesOnAndItsDescriptionWithoutLettersSearches)
{
    contexto.sessao.administrador = true;
    auto t = abrir<stock::Tf_Invent>();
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
    ASSERT_EQ(t->Lista().tamanho(), 0) << "a description with letters searched at Enter";
    EXPECT_TRUE(ConferirTeclas(t.get(), caixas,
                               {.regra = "Enter in a description of digits searches at once", .controle = u"deitem"_s,
                                .digitado = u"7890000000301"_s, .foco = u"deitem"_s, .texto = u"7890000000301"_s}));
    EXPECT_EQ(t->Lista().tamanho(), 1) << "the barcode typed as a description was not searched";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheProductionWriteOffMovesOnFromTheOrderNumber)
{
    auto t = abrir<stock::Tf_baixaprod>();
    EXPECT_TRUE(ConferirTeclas(t.get(), caixas,
                               {.regra = "Enter in the order number", .controle = u"nrdoc"_s, .foco = u"cbempitem"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheTurnoverMovesOnThroughItsBoxesAndLists)
{
    auto t = abrir<stock::TF_ConsGiroItens>();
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
    conferir(t.get(),
             {
                 {.regra = "Enter in the table", .controle = u"cbtab"_s, .foco = u"Edit2"_s},
                 {.regra = "the rate takes the point as the comma", .controle = u"Edit2"_s, .digitado = u"2.5"_s,
                  .texto = u"2,5"_s},
                 {.regra = "Enter in the group", .controle = u"cbgru"_s, .foco = u"cbsubgrupo"_s},
                 {.regra = "Enter in the sub-group", .controle = u"cbsubgrupo"_s, .foco = u"Edit3"_s},
                 {.regra = "Enter in the description", .controle = u"Edit3"_s, .foco = u"Edit1"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"Edit1"_s, .foco = u"DateTimePicker1"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, TheManagerialInventoryMovesOnFromEveryFilterTheCodeToo)
{
    auto t = abrir<stock::TF_ConsRelInv>();
    conferir(t.get(),
             {
                 {.regra = "Enter in the code", .controle = u"edtcod"_s, .foco = u"edtdesc"_s},
                 {.regra = "Enter in the description", .controle = u"edtdesc"_s, .foco = u"cbemp"_s},
                 {.regra = "Enter in the company", .controle = u"cbemp"_s, .foco = u"cbfab"_s},
                 {.regra = "Enter in the manufacturer", .controle = u"cbfab"_s, .foco = u"cbgru"_s},
             });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDasConsultasDoEstoqueTest, ThePurchaseOrderConsultationMovesOnFromEveryFilter)
{
    auto t = abrir<stock::Tf_ConsPedCmp>();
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
    const QString SoNumeros = u"\nInforme somente números!"_s;
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
    auto t = abrir<stock::Tf_ConsMovEst>();
    t->PageControl1->setCurrentIndex(stock::Tf_ConsMovEst::Detalhada);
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
    t->PageControl1->setCurrentIndex(stock::Tf_ConsMovEst::EntradasPorNota);
    conferir(t.get(), {
                          {.regra = "the invoice drops a letter without a word", .controle = u"nota"_s,
                           .digitado = u"12a"_s, .teclas = {}, .texto = u"12"_s},
                      });
    t->PageControl1->setCurrentIndex(stock::Tf_ConsMovEst::Transferencias);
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
