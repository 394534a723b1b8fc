#include "core/db/ConnectionFile.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_ConsNF.h"
#include "sales/forms/Tf_ApuLucro.h"
#include "sales/forms/Tf_ConsFatGrupo.h"
#include "sales/forms/Tf_ItensMaisVend.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/reports/NotasEmitidasFixture.h"
#include "tests/sales/reports/TelaDoRelatorioFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// A window as the menu opens it, kept by the test.
std::unique_ptr<QWidget> Abrir(ContextoDeTeste &contexto, const QString &classe)
{
    std::unique_ptr<QWidget> w(contexto.telas.criar(classe, contexto, nullptr));
    EXPECT_TRUE(w);
    if (w) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    return w;
}

// A report screen's keys over the shop's May of `Base`, the context
// connected at company 1 with the sales screens, `preparar` setting what
// the screen's group needs beside.
template <class Base>
class TeclasDoRelatorio : public Base, public TelaDoRelatorio
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, this->info());
        contexto.empresa.SetCDEMP(1);
        preparar();
        setupSalesScreens(contexto.telas);
        modais.allow("QProgressDialog");
    }
    virtual void preparar() {}
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        Base::TearDown();
    }
};

using TeclasDosRelatoriosDeFaturamentoTest = TeclasDoRelatorio<RelatoriosTest>;

// Best sellers: Enter walks every filter, the option boxes included.
TEST_P(TeclasDosRelatoriosDeFaturamentoTest, TheBestSellersWalkTheirFilters)
{
    std::unique_ptr<QWidget> w = Abrir(contexto, u"Tf_ItensMaisVend"_s);
    ASSERT_TRUE(w);
    ConferirLinhas(w.get(), caixas,
                   EnterEmOrdem({u"edtIni"_s, u"edtFin"_s, u"cbGrupo"_s, u"cbEmpresa"_s, u"cbSubgrupo"_s, u"cbMarca"_s,
                                 u"cbCidade"_s, u"edtFornecedor"_s, u"edtDescricao"_s, u"chkRegistros"_s,
                                 u"seRegistros"_s, u"rbQtde"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Group billing: Enter walks the company, the salesperson and the period.
TEST_P(TeclasDosRelatoriosDeFaturamentoTest, TheGroupBillingWalksItsFilters)
{
    std::unique_ptr<QWidget> w = Abrir(contexto, u"Tf_ConsFatGrupo"_s);
    ASSERT_TRUE(w);
    ConferirLinhas(w.get(), caixas, EnterEmOrdem({u"cbEmpresa"_s, u"cbVendedor"_s, u"edtIni"_s, u"edtFin"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Profit calculation: Enter walks the company, the period, the brand, the
// tax boxes and the groups.
TEST_P(TeclasDosRelatoriosDeFaturamentoTest, TheProfitCalculationWalksItsInputs)
{
    std::unique_ptr<QWidget> w = Abrir(contexto, u"Tf_ApuLucro"_s);
    ASSERT_TRUE(w);
    ConferirLinhas(w.get(), caixas,
                   EnterEmOrdem({u"edtEmpresa"_s, u"edtIni"_s, u"edtFin"_s, u"cbMarca"_s, u"chkICMS"_s,
                                 u"chkCredICMS"_s, u"chkPisCofins"_s, u"chkGrupos"_s, u"rbMarcarTodos"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDosRelatoriosDeFaturamentoTest);

class TeclasDasNotasEmitidasTest : public TeclasDoRelatorio<NotasEmitidasTest>
{
protected:
    void preparar() override
    {
        contexto.empresa.SetESTEMP(u"PR"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"ConsultadeNotasEmitidas1"_s});
    }
};

// Enter walks every filter edit and list, in the band and below the grid.
TEST_P(TeclasDasNotasEmitidasTest, EnterWalksEveryFilter)
{
    std::unique_ptr<QWidget> w = Abrir(contexto, u"TF_ConsNF"_s);
    ASSERT_TRUE(w);
    ConferirLinhas(w.get(), caixas,
                   EnterEmOrdem({u"cbemp"_s, u"cbpor"_s, u"cbusu"_s, u"edtfor"_s, u"ini"_s, u"fin"_s, u"Edit1"_s,
                                 u"pedido"_s, u"nota"_s, u"cbven"_s, u"st"_s, u"cbtipo"_s, u"editcfop"_s,
                                 u"tpcfop"_s, u"cbpgto"_s, u"edtitem"_s, u"cbentregue"_s}));
    ConferirLinhas(w.get(), caixas,
                   {{.regra = "the register's company moves on", .controle = u"cbempcad"_s, .foco = u"BitBtn7"_s}});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The screen closed while a filter box holds the keyboard runs nothing of
// it: leaving the CFOP box as the window goes looked the code up and said
// it was unknown on a screen already destroyed.
TEST_P(TeclasDasNotasEmitidasTest, ClosedInAFilterBoxItRunsNothingOfTheScreen)
{
    std::unique_ptr<QWidget> w = Abrir(contexto, u"TF_ConsNF"_s);
    ASSERT_TRUE(w);
    auto *t = qobject_cast<TF_ConsNF *>(w.get());
    ASSERT_TRUE(t);
    caixas.setDefaultAnswer(u"OK"_s);
    t->editcfop->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->editcfop->hasFocus(); }, 30000));
    QTest::keyClicks(t->editcfop, u"9999"_s);
    w.reset();
    EXPECT_EQ(caixas.texts(), QStringList{});
}

VX_DB_TEST_SUITE(TeclasDasNotasEmitidasTest);

} // namespace
} // namespace vx::test
