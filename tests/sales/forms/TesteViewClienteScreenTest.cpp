/*
 * Drives the TF_TesteViewCliente screen with simulated keys and clicks against a test database.
 * The fixture migrates the schema, seeds two companies, two items and one customer, then connects
 * the shared context that each test passes to its form. One test follows lines through adding,
 * cancelling and clearing, checking the totals shown; the other saves a customer name with and
 * without a chosen grid row and reads the result back by SQL.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/Clock.h"
#include "sales/cash/ListaDeLinhas.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_TesteViewCliente.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TesteViewClienteScreenTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so without this
        // check the seeding would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO t_emp (cdemp, fantemp) VALUES (1, 'MATRIZ'), (3, 'LOJA 3')"_s);
        db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, preco) VALUES (10, 1, 'CAFE', 'PCT', 12.5), "
                     "(11, 1, 'ACUCAR', 'KG', 4)"_s);
        // The customer sits in company 3 while the items sit in company 1, so a save that used the
        // wrong company would show.
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 3, 'NOME ANTIGO')"_s);
        ConectarComoOLogin(contexto, info());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    // Selecting everything first makes the keys replace the old text instead of adding to it.
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
        e->clearFocus(); // leaving the box
    }
    void item(sales::TF_TesteViewCliente &f, const QString &codigo, const QString &qtd)
    {
        digitar(f.edCodigo, codigo);
        digitar(f.edQtd, qtd);
        QTest::mouseClick(f.btProdutos, Qt::LeftButton);
    }

    // Members are destroyed in reverse order, so contexto goes before the dialog helpers and home.
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{SystemClock::instance()};
};

TEST_P(TesteViewClienteScreenTest, LinesSubtotalCancelAndClear)
{
    shell::RegistroDeTelas telas;
    sales::setupSalesScreens(telas);
    EXPECT_TRUE(telas.existe(u"TesteMVC"_s)) << "the route";
    EXPECT_TRUE(telas.existe(u"TF_TesteViewCliente"_s));

    sales::TF_TesteViewCliente f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    item(f, u"10"_s, u"2"_s);
    EXPECT_EQ(f.edDescricao->text(), u"CAFE"_s);
    EXPECT_EQ(f.edTotal->text(), u"25,00"_s);
    // The comma is the decimal separator: 1,5 x 4 = 6,00, which with 25,00 gives 31,00.
    item(f, u"11"_s, u"1,5"_s);
    EXPECT_EQ(f.lbSubTotal->text(), u"31,00"_s);
    EXPECT_EQ(f.lbItens->text(), u"2"_s);
    ASSERT_EQ(f.linhas().quantidade(), 2);
    EXPECT_EQ(f.linhas().linha(1).seq, 2);
    // Lines are cancelled by their seq, which starts at 1, while linha() counts from 0. Dropping
    // the 25,00 leaves 6,00 and one item.
    digitar(f.edCancelar, u"1"_s);
    EXPECT_EQ(f.lbSubTotal->text(), u"6,00"_s);
    EXPECT_EQ(f.lbItens->text(), u"1"_s);
    EXPECT_TRUE(f.linhas().linha(0).cancelado) << "a cancelled line stays, marked";
    QTest::mouseClick(f.btLimpar, Qt::LeftButton);
    EXPECT_EQ(f.linhas().quantidade(), 0);
    EXPECT_EQ(f.lbSubTotal->text(), u"0,00"_s);
    EXPECT_EQ(f.lbItens->text(), u"0"_s);
}

TEST_P(TesteViewClienteScreenTest, SaveTakesTheCompanyFromTheChosenGridRow)
{
    sales::TF_TesteViewCliente f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edCancelar->setText(u"7"_s);
    f.edTexto->setText(u"NOME NOVO"_s);
    // The answer is queued before the click because the message appears while the click is being
    // handled.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.last().text.contains(u"Escolha o cliente na grade"_s));
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 7"_s).toString().trimmed(), u"NOME ANTIGO"_s);

    f.PageControl->setCurrentIndex(1);
    QTest::mouseClick(f.btClientes, Qt::LeftButton);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    // Selecting the row is what lets the same save succeed now.
    f.DBGrid1->setCurrentCell(0, 0);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 7"_s).toString().trimmed(), u"NOME NOVO"_s);
    EXPECT_EQ(db().scalar(u"SELECT cdemp FROM t_cli WHERE cdcli = 7"_s).toInt(), 3);
}

VX_DB_TEST_SUITE(TesteViewClienteScreenTest);

} // namespace
} // namespace vx::test
