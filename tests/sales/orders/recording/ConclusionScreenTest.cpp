/*
 * Checks the conclusion of an order from the prepared data to the recorded rows.
 * PrepararConfirmacao merges order and customer into the values TF_SepaMnt shows,
 * AplicarConfirmacao carries the dialog's answer back into the order, and GravarPedido then writes
 * it. The fixture's tests run the real dialog against a database, while the plain tests at the end
 * check the prepared and applied data alone. Each dialog run needs its data filled in and its key
 * presses registered before exec, which blocks until the dialog closes.
 */
#include "sales/forms/TF_SepaMnt.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "sales/orders/recording/ConclusaoDoPedido.h"
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"
#include "tests/support/GuiFixture.h"

#include "core/util/PasswordHash.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales;
using namespace vx::sales::pedidos;
using namespace Qt::StringLiterals;

namespace {

pedidos::ClienteDaConclusao clienteCinco()
{
    pedidos::ClienteDaConclusao c;
    c.ENDENT = u"RUA DO CLIENTE, 5"_s;
    c.COMENT = u"CASA"_s;
    c.BAIENT = u"CENTRO"_s;
    c.CEPENT = u"01001-000"_s;
    c.CIDENT = u"SAO PAULO"_s;
    c.ESTENT = u"SP"_s;
    c.PREFCLI = u"PERTO DA PRACA"_s;
    // The blanks around the name matter: the contact field is expected to show ANA without them.
    c.RESPCLI = u" ANA "_s;
    c.EMAILCLI = u"cliente@exemplo.com.br"_s;
    return c;
}

// The conclusion of the test order: the dialog prepared from it, answered
// by keys, and the order recorded from what the dialog gave back.
class ConclusionRoadTest : public test::ProxiedSaleTest
{
protected:
    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns to this point, so it has to be
        // tested before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Seller 3 gets the hash of 1234, never the plain text; the dialog tests type the plain
        // text.
        db().command(u"UPDATE T_VENDE SET SENHA = ? WHERE CDVEN = 3"_s, {PasswordHash::hash(u"1234"_s)});
        // This is the undelivered box that the first test's order takes: item 103, lot 12, box 1.
        db().command(u"INSERT INTO T_LOTE (AUTOCOD, CDITEM, LOTE, CAIXA, ENTREGUE) VALUES (1, 103, 12, 1, 'N')"_s);
        test::AlinharIdentidade(db(), u"T_LOTE"_s, u"AUTOCOD"_s);
    }

    test::DialogSink m_dialogs;
    test::ModalGuard m_modais;
    QTemporaryDir m_pasta;
};

TEST_P(ConclusionRoadTest, TypedInTheDialogAndConfirmedWithPedidoTheOrderIsRecorded)
{
    ArquivosDoPedido arquivos(1, m_pasta.path());
    PedidoParaGravar p = test::pedidoDeTeste(m_clock.now());
    p.cabecalho.tipoDeEntrega = u"V"_s;
    p.caixas = {{103, 12, 1, QDate(2025, 1, 31), test::dinheiro("2.5"), 1}};
    // Both files are written before the order is recorded, so their absence at the end shows that
    // GravarPedido removed them.
    arquivos.gravaTxt({{{u"cditem_iv"_s, 101}}}, {});
    arquivos.gravaCaixa(p.caixas);
    const pedidos::ClienteDaConclusao cliente = clienteCinco();
    EXPECT_TRUE(CaixasJaTomadas(db(), p.caixas).isEmpty());
    const DadosDaConfirmacao dados = PrepararConfirmacao(p, cliente, u"  OBS PADRAO  "_s, 0, 0);

    TF_SepaMnt d(TF_SepaMnt::SenhaDoVendedor(db()));
    d.Preencher(dados);
    EXPECT_EQ(d.DbSep->currentText(), u"VEM BUSCAR"_s);
    EXPECT_EQ(d.ed_end->text(), u"RUA DO CLIENTE, 5"_s);
    EXPECT_EQ(d.contato->text(), u"ANA"_s);
    // The note is built from the box's first three values and keeps its leading blank even with no
    // observation before it.
    EXPECT_EQ(d.DBEditOBS->text(), u" It: 103 Lt: 12 Cx: 1;"_s);
    EXPECT_EQ(d.RichEdit1->toPlainText(), u"OBS PADRAO"_s);
    EXPECT_EQ(d.DBEdit1->text(), u"3"_s);
    EXPECT_TRUE(d.senha->text().isEmpty()) << "no stored password reaches the field";

    // The steps are registered first because exec does not return while the dialog is open; they
    // run inside its event loop.
    m_modais.expect([&](QWidget *) {
        d.DbSep->setFocus();
        QTest::keyClick(d.DbSep, Qt::Key_Up); // VEM BUSCAR → ENTREGAR
        // The field already holds the customer's CASA, and typed keys would be added to it.
        d.ed_comp->clear();
        QTest::keyClicks(d.ed_comp, u"FUNDOS"_s);
        QTest::keyClicks(d.senha, u"9999"_s);
        // The answer is queued before the click, since the message box opens and must be closed
        // while click is still running.
        m_dialogs.answer(u"OK"_s);
        d.BitBtn1->click();
        EXPECT_TRUE(d.isVisible()) << "a wrong password keeps the dialog open";
        // Nothing is cleared here, so 1234 can only match if the refused 9999 no longer stands in
        // the field; otherwise it would read 99991234.
        QTest::keyClicks(d.senha, u"1234"_s);
        d.BitBtn1->click();
    });
    d.exec();
    EXPECT_TRUE(d.confirmou);
    // A single entry also proves that the second click raised no message.
    EXPECT_EQ(m_dialogs.texts(), QStringList{u"Vendedor não Cadastrado ou Senha Inválida!"_s});

    // Until this call the order still holds its old values; the dialog works on the prepared data,
    // not on the order.
    AplicarConfirmacao(d.Dados(), cliente, p);
    EXPECT_EQ(p.cabecalho.tipoDeEntrega, u"ENTREGAR"_s);
    EXPECT_EQ(p.endereco.COMPLEM, u"FUNDOS"_s) << "what the user changed";
    EXPECT_EQ(p.endereco.ENDE, u"RUA DO CLIENTE, 5"_s);
    const PedidoGravado g = GravarPedido(db(), p, &arquivos, m_clock);
    ASSERT_GT(g.nrven, 0);
    // The order carries the whole word ENTREGAR, but the table keeps only its letter.
    EXPECT_EQ(db().scalar(u"SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"_s, {g.nrven}).toString(), u"E"_s);
    EXPECT_EQ(db().scalar(u"SELECT OBSVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {g.nrven}).toString(),
              u" It: 103 Lt: 12 Cx: 1;"_s);
    EXPECT_EQ(db().scalar(u"SELECT COMPLEM FROM T_ENDENT WHERE NRVEN = ?"_s, {g.nrven}).toString(), u"FUNDOS"_s);
    // The row counts and the balance follow from the order built by pedidoDeTeste and the suite's
    // starting data, so a change there has to be carried over here.
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {g.nrven}), 5);
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"_s, {g.nrven}), 3);
    EXPECT_EQ(balance(1, 118), money("998"));
    EXPECT_FALSE(QFile::exists(arquivos.caminhoDosItens()));
    EXPECT_FALSE(QFile::exists(arquivos.caminhoDaCaixa()));
    // The same call returned nothing before the recording, so it was GravarPedido that took the
    // box.
    EXPECT_EQ(CaixasJaTomadas(db(), p.caixas),
              QStringList{u" Caixa 1 do Lote 12 do Item 103 Já Entregue/Reservada "_s});
}

TEST_P(ConclusionRoadTest, ABoundSellerNeedsNoPasswordAndF5MakesAQuote)
{
    PedidoParaGravar p = test::pedidoDeTeste(m_clock.now());
    // The fourth argument is the bound seller: 3 marks the seller as confirmed, and the click
    // below is accepted with no password typed. With 0, as in the first test, the password is
    // asked for.
    DadosDaConfirmacao dados = PrepararConfirmacao(p, clienteCinco(), {}, 3, 0);
    EXPECT_TRUE(dados.vendedorConfirmado);
    TF_SepaMnt d(TF_SepaMnt::SenhaDoVendedor(db()));
    d.Preencher(dados);
    m_modais.expect([&](QWidget *) { d.BitBtn1->click(); });
    d.exec();
    EXPECT_TRUE(d.confirmou);

    // Typing another seller asks for that seller's password.
    d.Preencher(dados);
    // The refused click leaves the dialog open, so F5 can still reach it. The quote goes through
    // although seller 4's password was never given.
    m_modais.expect([&](QWidget *) {
        d.DBEdit1->clear();
        QTest::keyClicks(d.DBEdit1, u"4"_s);
        m_dialogs.answer(u"OK"_s);
        d.BitBtn1->click();
        QTest::keyClick(&d, Qt::Key_F5);
    });
    d.exec();
    EXPECT_FALSE(d.confirmou);
    EXPECT_TRUE(d.proposta);

    dados.pedidoHabilitado = false;
    d.Preencher(dados);
    EXPECT_FALSE(d.BitBtn1->isEnabled()) << "the screen's quote mode records no order";
    // The dialog object is reused, so leaving by Escape must also bring proposta back to false
    // after the F5 run set it.
    m_modais.expect([&](QWidget *) { QTest::keyClick(&d, Qt::Key_Escape); });
    d.exec();
    EXPECT_FALSE(d.confirmou);
    EXPECT_FALSE(d.proposta);
}

// TEST_P bodies run only once their suite is instantiated; the TEST cases below need no database.
VX_DB_TEST_SUITE(ConclusionRoadTest);

TEST(OrderConclusion, TheDefaultConsumersCallerTravelsWithTheOrder)
{
    PedidoParaGravar p = test::pedidoDeTeste(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    p.cabecalho.tipoDeEntrega = u"D"_s;
    p.cabecalho.nrpedcli_v = u"PROP12"_s;
    // With this text present, the default PADRAO passed to PrepararConfirmacao is not used; the
    // first test shows the default filling in.
    p.cabecalho.obslongped = u"DA PROPOSTA"_s;
    pedidos::ClienteDaConclusao c;
    c.consumidorFinal = true;
    c.ENDENT = u"RUA DO CHAMADOR, 1"_s;
    c.nomeDoChamador = u" JOSE "_s;
    c.referenciaDoChamador = u"ESQUINA"_s;
    c.EMAILCLI = u"nao@deve.ir"_s;
    const DadosDaConfirmacao d = PrepararConfirmacao(p, c, u"PADRAO"_s, 0, 7);
    EXPECT_EQ(d.tipoDeEntrega, u"DELIVERY"_s);
    EXPECT_EQ(d.endereco.NOME, u"JOSE"_s);
    EXPECT_EQ(d.endereco.PREF, u"ESQUINA"_s);
    EXPECT_EQ(d.nomeNoCaixa, u"JOSE"_s);
    EXPECT_EQ(d.observacaoLonga, u"DA PROPOSTA"_s) << "an order from a proposal keeps its observation";
    EXPECT_EQ(d.destinos, (QStringList{u"Impressora padrão"_s, u"nao@deve.ir"_s}))
        << "the consumer's address is offered, not added again to be chosen";
    EXPECT_EQ(d.vendedor, 7) << "the customer's exclusive seller";
    AplicarConfirmacao(d, c, p);
    EXPECT_EQ(p.endereco.NOME, u"JOSE"_s);
    EXPECT_EQ(p.endereco.ENDE, u"RUA DO CHAMADOR, 1"_s);
    EXPECT_EQ(p.vendedor.CDVEN, 7);

    // Three dots count as no address, so the street comes back empty. The order's own address is
    // emptied as well, because AplicarConfirmacao has just filled it with the caller's street.
    c.ENDENT = u"..."_s;
    p.endereco = {};
    const DadosDaConfirmacao semEndereco = PrepararConfirmacao(p, c, {}, 0, 0);
    EXPECT_EQ(semEndereco.tipoDeEntrega, u"IMEDIATA"_s) << "a letter D preselects IMEDIATA";
    EXPECT_TRUE(semEndereco.endereco.ENDE.isEmpty());
}

// The default consumer's caller found by the phone lookup names the order's
// observation; the lot boxes the order takes are noted after it, as after
// any other observation.
TEST(OrderConclusion, TheCallersNameAndTheLotBoxesBothReachTheObservation)
{
    // The caller's name replaces PARA AMANHA instead of joining it, and only when the customer is
    // the default consumer and the name is not empty. The boxes are then appended to whichever
    // text was chosen.
    const struct
    {
        const char *regra;
        bool consumidor;
        const char *chamador, *caixas, *observacao;
    } casos[] = {
        {"a caller and two boxes", true, "JOSE", "2", "JOSE It: 16 Lt: 7 Cx: 1; It: 16 Lt: 7 Cx: 2;"},
        {"a caller and no box", true, "JOSE", "0", "JOSE"},
        {"no caller: the order's observation and the boxes", true, "", "1", "PARA AMANHA It: 16 Lt: 7 Cx: 1;"},
        {"another customer keeps the order's observation", false, "JOSE", "1", "PARA AMANHA It: 16 Lt: 7 Cx: 1;"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        PedidoParaGravar p = test::pedidoDeTeste(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
        p.cabecalho.obsven_v = u"PARA AMANHA"_s;
        // The expected texts name only the boxes added below, so the list has to start empty.
        p.caixas.clear();
        // The column holds a count as text: "2" adds boxes 1 and 2, and "0" skips the loop.
        for (int k = 1; k <= QByteArray(c.caixas).toInt(); ++k) {
            CaixaDoPedido cx;
            cx.cditem = 16;
            cx.Lote = 7;
            cx.Caixa = k;
            p.caixas << cx;
        }
        pedidos::ClienteDaConclusao cliente;
        cliente.consumidorFinal = c.consumidor;
        cliente.ENDENT = u"..."_s;
        cliente.nomeDoChamador = QString::fromUtf8(c.chamador);
        EXPECT_EQ(PrepararConfirmacao(p, cliente, {}, 0, 0).observacao, QString::fromUtf8(c.observacao));
    }
}

} // namespace
