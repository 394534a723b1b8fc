/*
 * Tests the exchange at the counter, from the confirming question to the rows written and the
 * credit document printed. Some tests call EfetivarTroca, GerarCreditoDaVenda or
 * AbrirTeladeFechamentoDaVenda directly; others work the exchange panel of TF_PDV. Answers are
 * queued in caixas before the action that asks, and dialogos records the titles and lines of the
 * document. The database is then read back, since a correct box alone does not prove that the
 * credit was written once or not at all.
 */
#include "sales/forms/TrocaNoPDV.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/ExchangeFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/entities/TT_VENDAS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/CflSys.h"
#include "sales/forms/TF_PDV.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vx::test {
namespace {

// Adds to the exchange data what the screens need: a connection for the cashier, a shop name for
// the document and a sink that answers message boxes.
class ExchangeScreenTest : public ExchangeTest
{
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before the connection details are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        contexto.empresa.SetAPELIDO(u"LOJA CENTRO"_s);
    }
    void TearDown() override
    {
        // The connection settings are forgotten before the base tears down, the reverse of SetUp.
        // gtest calls TearDown after a skipped or failed SetUp too, so this also runs when no
        // connection was made.
        EsquecerConfiguracaoDeConexao();
        ExchangeTest::TearDown();
    }
    static QStringList golden(const char *caso)
    {
        QFile f(QStringLiteral(VX_SALES_TEST_DATA "/credito/") + QLatin1String(caso) + u"/esperado.txt"_s);
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. If the file does
        // not open, the result is a list with one empty line, which then fails the comparison.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString t = QString::fromLatin1(f.readAll());
        // Removes the final newline, which would otherwise give an extra empty line after the
        // split: "a\nb\n" has to become two lines, not three. The expected files must therefore
        // end with exactly one newline.
        t.chop(1);
        return t.split(u'\n');
    }
    // Built before contexto and destroyed after it, following the order of declaration.
    ScopedHome home;
    DialogSink caixas;
    ContextoDeTeste contexto{m_relogio};
};

// Presses the same exchange three times: refused by the cashier, accepted, then repeated. The row
// count goes 0, 1, 1, which shows that only the accepted press writes.
TEST_P(ExchangeScreenTest, EffectuateAsksPrintsOnceAndReportsFailures)
{
    DialogosDeTeste dialogos(contexto);
    const QString pergunta = u"Confirma Efetivação da Troca?"_s;

    caixas.answer(u"Não"_s);
    EXPECT_FALSE(sales::EfetivarTroca(contexto, troca(u"400"_s), sales::ModoTexto80));
    EXPECT_EQ(caixas.texts(), QStringList{pergunta});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI"_s), 0);

    // Forgets the texts of the press before, so that the next comparison sees only its own boxes.
    caixas.clear();
    caixas.answer(u"Sim"_s);
    EXPECT_TRUE(sales::EfetivarTroca(contexto, troca(u"400"_s), sales::ModoTexto80));
    EXPECT_EQ(dialogos.titulos, QStringList{u"Documento de Crédito: 1"_s});
    EXPECT_EQ(dialogos.linhas, golden("troca-80"));

    // A second press: nothing written, nothing printed.
    caixas.clear();
    caixas.answer(u"Sim"_s);
    // The repeat still asks first, so it needs two answers: one for the question and one for the
    // message that follows.
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(sales::EfetivarTroca(contexto, troca(u"400"_s), sales::ModoTexto80));
    EXPECT_EQ(caixas.texts(), (QStringList{pergunta, u"Esta troca já foi efetivada."_s}));
    EXPECT_EQ(dialogos.titulos.size(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI"_s), 1);
}

// Makes the credit's INSERT fail after the cashier has said "Sim". The sale must still have status
// A afterwards, so the status change and the credit stand or fall together.
TEST_P(ExchangeScreenTest, AFailureIsShownAndTheConsumerGetsNoDocument)
{
    DialogosDeTeste dialogos(contexto);
    injetarFalha(u"T_DEBCRECLI"_s, u"INSERT"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(sales::EfetivarTroca(contexto, troca(u"400"_s), sales::ModoTexto40));
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Erro ao efetivar a troca: "_s));
    // Lifted before the second exchange, so that its outcome does not depend on the injected
    // failure.
    removerFalha(u"T_DEBCRECLI"_s);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString(), u"A"_s);

    caixas.clear();
    caixas.answer(u"Sim"_s);
    // Sale 501 succeeds and gets status E, yet no title is recorded. The empty list covers the
    // failed attempt above as well, because dialogos is not cleared in between.
    EXPECT_TRUE(sales::EfetivarTroca(contexto, troca(u"400"_s, 501, 1), sales::ModoTexto40));
    EXPECT_TRUE(dialogos.titulos.isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = 501"_s).toString(), u"E"_s);
}

TEST_P(ExchangeScreenTest, SaleCreditPrintsItsOwnDocument)
{
    DialogosDeTeste dialogos(contexto);
    // The payment matches the sale passed below: number 500, register 7, amount 100. It is the one
    // payment that becomes the one credit expected.
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, CDFPG, NRCX, VALOR, TIPO) VALUES "
                 "(1, 500, 1, 1, 4, 7, 100, 'V')"_s);
    // The document shows the history of the credit written.
    sales::CreditoDoCliente::Venda v{500, 1, 123, 1, 1, 7, reais("100"), u"CAIXA1"_s, 1};
    const auto c = sales::GerarCreditoDaVenda(contexto, v, sales::ModoTexto80);
    EXPECT_EQ(c.creditos, 1);
    ASSERT_EQ(dialogos.titulos, QStringList{u"Documento de Crédito: 1"_s});
    QStringList esperado = golden("venda-80");
    // Only the history line differs from the stored document. replaceInStrings leaves lines
    // without the text untouched, so if the stored wording changes, the comparison below fails.
    esperado.replaceInStrings(u"HISTORICO: DEV/TROCA REF. AO PED.400 EM ABERTO "_s,
                              u"HISTORICO: VALOR. REF. AO PEDIDO NO.: 500"_s);
    EXPECT_EQ(dialogos.linhas, esperado);
}

// The counter's own credit of the exchange sale on its screen: the
// payments become credits, the document is printed, the panel closes.
TEST_P(ExchangeScreenTest, TheCountersCreditClosesTheExchangePanel)
{
    // Saved before TF_PDV is constructed, so that the counter starts with these settings.
    TCflSys cfl;
    cfl.setLinhas({sales::ModoTexto80, u"NENHUMA"_s, u"COM1"_s});
    cfl.gravar();
    contexto.config.SetCODCONS(1);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
    // The exchange is a sale with a negative total, and NRPEDCLI_V carries the number of the
    // original order.
    db().command(u"UPDATE T_VENDAS SET TOTVEN_V = -150, NRPEDCLI_V = '400' WHERE NRVEN_V = 500"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, CDFPG, NRCX, VALOR, TIPO) VALUES "
                 "(1, 500, 1, 1, 4, 7, 150, 'V')"_s);
    // Holds the loaded sale; it must stay alive while ExibirTroca reads the entity by reference.
    orm::TEntityList<TT_VENDAS> lista;
    orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db())).SQL().Where(u"NRVEN_V = 500"_s).End().Find(lista);
    ASSERT_FALSE(lista.empty());
    DialogosDeTeste dialogos(contexto);
    ModalGuard modais;
    sales::TF_PDV f(contexto);
    ASSERT_TRUE(f.pronto());
    f.show();
    f.ExibirTroca(*lista.front());
    // isHidden looks at the panel's own flag, so the check does not depend on whether its parents
    // are on screen.
    ASSERT_FALSE(f.pnlTroca->isHidden());
    f.gerarCredito();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI WHERE STATUS = 'C' AND NRVENDA = 500"_s), 1);
    // The payment of 150 has been turned into the credit counted above, so it must no longer stand
    // as a payment.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = 500"_s), 0);
    EXPECT_EQ(dialogos.titulos.size(), 1);
    EXPECT_TRUE(f.pnlTroca->isHidden());
    EXPECT_FALSE(f.pnlCaixa->isHidden());
    EXPECT_EQ(f.lbsubtotal->text(), u"0,00"_s) << "a new sale";
    EXPECT_TRUE(f.PedidoOriginalDaTroca.isEmpty());
}

// Opens the confirmation twice: first with no such screen registered, which gives a message and 0,
// then with a plain QDialog under that name. The dialog declares none of the properties read, so
// their values can only have been set on it by the caller.
TEST_P(ExchangeScreenTest, TheConfirmationScreenGetsTheFields)
{
    sales::FechamentoDaVenda f;
    f.DBEdit1 = u"9"_s;
    f.vendedorConfirmado = true;
    f.destino = {u"Impressora padrão"_s, u"maria@exemplo.com"_s};
    caixas.answer(u"OK"_s);
    EXPECT_EQ(sales::AbrirTeladeFechamentoDaVenda(contexto, f, nullptr), 0);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"Confirmar Venda"_s));

    contexto.telas.registrar(u"TF_SepaMnt"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new QDialog(dono);
    });
    ModalGuard modais;
    QVariantMap visto;
    // The properties are read while the dialog is open. accept then ends its modal loop; without
    // it the call below would not return.
    modais.expect([&](QWidget *w) {
        for (const char *n : {"Tag", "DBEdit1", "vendedorConfirmado", "destino", "CBIndic"})
            visto.insert(QString::fromLatin1(n), w->property(n));
        static_cast<QDialog *>(w)->accept();
    });
    EXPECT_EQ(sales::AbrirTeladeFechamentoDaVenda(contexto, f, nullptr), 0);
    EXPECT_EQ(visto.value(u"Tag"_s).toInt(), 1);
    EXPECT_EQ(visto.value(u"DBEdit1"_s).toString(), u"9"_s);
    EXPECT_TRUE(visto.value(u"vendedorConfirmado"_s).toBool());
    EXPECT_EQ(visto.value(u"destino"_s).toStringList(), f.destino);
    // The test leaves CBIndic alone in f, so true is the value it has by default.
    EXPECT_TRUE(visto.value(u"CBIndic"_s).toBool());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The counter shows an exchange pre-sale in its own panel: "Efetivar" by
// Enter credits the customer once and gives a clean counter; "Cancelar"
// writes nothing.
TEST_P(ExchangeScreenTest, TheCountersExchangePanelByKeys)
{
    // Saved before the counter is constructed, as the panel prints its document during this test.
    TCflSys cfl;
    cfl.setLinhas({sales::ModoTexto80, u"NENHUMA"_s, u"COM1"_s});
    cfl.gravar();
    contexto.config.SetCODCONS(1);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
    db().command(u"UPDATE T_VENDAS SET TOTVEN_V = -150, NRPEDCLI_V = '400' WHERE NRVEN_V IN (500, 501)"_s);
    // Reads the sale again on each call, so the third showing gets the row as the credit left it.
    // The entity is returned by value because the list ends with the lambda.
    const auto pedido = [&](int nrven) {
        orm::TEntityList<TT_VENDAS> lista;
        orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db()))
            .SQL()
            .Where(u"NRVEN_V = :N"_s)
            .Param(u"N"_s, nrven)
            .End()
            .Find(lista);
        return *lista.front();
    };
    DialogosDeTeste dialogos(contexto);
    ModalGuard modais;
    sales::TF_PDV f(contexto);
    ASSERT_TRUE(f.pronto());
    f.show();
    // hasFocus is true only in the active window, so the form is activated and pending events are
    // handled before any focus check.
    QApplication::setActiveWindow(&f);
    QTest::qWait(0);
    EXPECT_TRUE(f.pnlTroca->isHidden());

    // Cancelar: back to the counter, nothing written.
    f.ExibirTroca(pedido(500));
    EXPECT_FALSE(f.pnlTroca->isHidden());
    EXPECT_TRUE(f.pnlCaixa->isHidden());
    // The stored total is -150; the panel shows the amount without its sign.
    EXPECT_EQ(f.lbsubtotal->text(), u"150,00"_s);
    EXPECT_EQ(f.lbTotalPagar->text(), u"150,00"_s);
    EXPECT_EQ(f.lblNrVenda->text(), u"500"_s);
    EXPECT_EQ(f.PedidoOriginalDaTroca, u"400"_s);
    EXPECT_TRUE(f.BitBtn3->hasFocus());
    QTest::keyClick(f.BitBtn3, Qt::Key_Tab);
    ASSERT_TRUE(f.BitBtn4->hasFocus());
    QTest::keyClick(f.BitBtn4, Qt::Key_Return);
    EXPECT_TRUE(f.pnlTroca->isHidden());
    EXPECT_FALSE(f.pnlCaixa->isHidden());
    EXPECT_EQ(f.lbsubtotal->text(), u"0,00"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI"_s), 0);
    // Cancelling asks nothing, and no answer was queued for it.
    EXPECT_TRUE(caixas.texts().isEmpty());

    // Efetivar: the question, the credit, the document, a clean counter.
    f.ExibirTroca(pedido(500));
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.BitBtn3, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Efetivação da Troca?"_s});
    EXPECT_TRUE(f.pnlTroca->isHidden());
    EXPECT_FALSE(f.pnlCaixa->isHidden());
    EXPECT_EQ(f.lbsubtotal->text(), u"0,00"_s);
    EXPECT_TRUE(f.edtPesquisar->hasFocus());
    EXPECT_EQ(dialogos.titulos, QStringList{u"Documento de Crédito: 1"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI"_s), 1);
    EXPECT_EQ(money(u"SELECT VALOR FROM T_DEBCRECLI"_s), reais("150"));
    EXPECT_EQ(db().scalar(u"SELECT HISTO FROM T_DEBCRECLI"_s).toString(), u"DEV/TROCA REF. AO PED.400 EM ABERTO "_s);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString(), u"E"_s);
    // count returns the first value of the query, so this reads the register number, 7, and not a
    // number of rows.
    EXPECT_EQ(count(u"SELECT CODCX FROM T_VENDAS WHERE NRVEN_V = 500"_s), 7);

    // The same pre-sale again: the question, then why nothing happens; the
    // panel stays for "Cancelar".
    f.ExibirTroca(pedido(500));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.BitBtn3, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Efetivação da Troca?"_s, u"Esta troca já foi efetivada."_s}));
    EXPECT_FALSE(f.pnlTroca->isHidden());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI"_s), 1);
    // Still one title from the first run, so the refused repeat printed nothing.
    EXPECT_EQ(dialogos.titulos.size(), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// gtest runs the TEST_P bodies above only through an instantiation of the suite.
VX_DB_TEST_SUITE(ExchangeScreenTest);

} // namespace
} // namespace vx::test
