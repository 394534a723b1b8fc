#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_TPGTO.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/SecretBox.h"
#include "sales/counter/RecebimentoPix.h"
#include "sales/forms/TF_CaixaRecPIX.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/finance/pix/PixArtefatos.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/PixStandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class RelogioDaTela final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// What zbarimg reads in the picture the window shows.
QString lerQRCodeDaTela(QLabel *imagem, const QString &caso, const QString &payload)
{
    // grab() paints the label as it stands on screen, scaling included, so a code too small or
    // distorted to scan fails here even if the pixmap behind it is good.
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagem->grab().save(&b, "PNG");
    const QString arquivo = writeArtifact(u"pix"_s, u"tela/"_s + NomeDeArtefato(caso) + u".png"_s, png);
    if (!payload.isEmpty())
        RegistrarPayload(caso, payload);
    // With --raw the tool prints the bare payload and a line end; trimming lets callers compare it
    // directly with the brcode.
    return programOutput(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, arquivo}).trimmed();
}

// Two payment types that are PIX and electronic, their accounts (one at
// the GerenciaNet provider, one at the digital bank's gateway), both
// stand-ins up and the window's context: company 1, its PIX account 341.
class TelaRecPix : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A return inside the base SetUp leaves only that function, so a skip or fatal failure
        // there has to be checked before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        CriarTabelas(db(), {&TT_TPGTO::definition(), &TT_BCO::definition()});
        // Type 7 is marked PIX and has no account of its own (FORTAXA 0), type 8 leads to account
        // 77, and type 9 names account 5, which is never inserted.
        db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, PIX, TEF, FORTAXA) VALUES (7, 'PIX', 'S', 'S', 0), "
                     u"(8, 'PIX BANCO DIGITAL', 'N', 'S', 77), (9, 'PIX SEM CONTA', 'N', 'S', 5)"_s);
        conta(u"341"_s, u"N"_s, u"vendrix-loja"_s, u"segredo-de-teste"_s);
        conta(u"77"_s, u"S"_s, u"gw-loja"_s, u"chave-privada-de-teste"_s);
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetDEEMP(u"Loja do Centro Ltda"_s);
        contexto.empresa.SetCIDEMP(u"Curitiba"_s);
        contexto.empresa.SetESTEMP(u"PR"_s);
        contexto.empresa.SetCEPEMP(u"80010-000"_s);
        contexto.empresa.SetCNPJEMP(u"11222333000181"_s);
        contexto.empresa.SetPortPix(341);
        // These are process-wide, so they must be set before a window starts its flow, and
        // TearDown has to clear them for the tests that follow.
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
        qputenv("VENDRIX_PIX_GERENCIANET_HOMOLOGACAO", psp.servidor().toUtf8());
        qputenv("VENDRIX_PIX_GATEWAY", gateway.base().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("VENDRIX_EXTRA_CA");
        qputenv("VENDRIX_PIX_GERENCIANET_HOMOLOGACAO", "");
        qputenv("VENDRIX_PIX_GATEWAY", "");
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }

    // Inserts without looking for an existing row: a second call with the same code leaves two
    // accounts, which the account test relies on.
    void conta(const QString &cdban, const QString &digital, const QString &id, const QString &segredo)
    {
        TT_BCO b;
        b.SetCDBAN(cdban);
        b.SetDEBAN(u"Conta "_s + cdban);
        b.Setdigital(digital);
        b.SetPSP(u"GerenciaNet"_s);
        b.SetChavePIX(u"123e4567-e12b-12d1-a456-426655440000"_s);
        b.SetClientID(id);
        b.SetClientSecret(segredo);
        b.SetCaminhoDoCert(TestPki::instance().clientPkcs12File());
        b.SetSenhaDoCert(TestPki::clientPkcs12Password());
        b.SetAmbiente(u"ambHomologacao"_s);
        orm::TSimpleDAO<TT_BCO>(orm::TSimpleQuery::New(db())).Insert(b);
    }

    // The window as the counter opens it (shown, not run modally here).
    std::unique_ptr<sales::TF_CaixaRecPIX> abrir(int cdtpg, double valor)
    {
        // The record is prepared before the window gets its pointer. It belongs to the fixture and
        // so outlives the window, which is why tests can read the amount received after the form
        // has closed.
        rec.Preparar(cdtpg, valor);
        auto f = std::make_unique<sales::TF_CaixaRecPIX>(contexto);
        f->ConfiguracaoCaixaRecPix = &rec;
        f->DevedorDaVenda = {u"529.982.247-25"_s, u"Maria da Silva"_s};
        f->show();
        return f;
    }

    // Fluxo() can still be null just after show(), hence the check before asking whether it is
    // busy.
    static bool ocioso(sales::TF_CaixaRecPIX &f)
    {
        return f.Fluxo() && !f.Fluxo()->Ocupado();
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    // Must stay declared above contexto, which is built from it; members are constructed in the
    // order of declaration.
    RelogioDaTela relogio;
    ContextoDeTeste contexto{relogio};
    PixPspStandIn psp;
    PixGatewayStandIn gateway;
    sales::TCaixaRecPix rec;
};

TEST_P(TelaRecPix, TheAccountOfThePaymentType)
{
    // A PIX type: the company's PortPix; without one, the type's FORTAXA.
    sales::DadosRecPix d = sales::CarregarDadosRecPix(db(), contexto.empresa, contexto.config, 7);
    EXPECT_EQ(d.CDBAN, u"341"_s);
    EXPECT_FALSE(d.digital);
    EXPECT_EQ(d.ClientSecret, u"segredo-de-teste"_s);
    EXPECT_EQ(d.SenhaDoCert, TestPki::clientPkcs12Password());
    EXPECT_EQ(d.ESTEMP, u"PR"_s);
    // A PortPix of 0 counts as no account, so type 7 falls back to its FORTAXA, here changed from
    // 0 to 77.
    contexto.empresa.SetPortPix(0);
    db().command(u"UPDATE T_TPGTO SET FORTAXA = 77 WHERE CDTPG = 7"_s);
    EXPECT_EQ(sales::CarregarDadosRecPix(db(), contexto.empresa, contexto.config, 7).CDBAN, u"77"_s);
    // Not a PIX type: FORTAXA; the last of several accounts with the code.
    conta(u"77"_s, u"S"_s, u"gw-outra"_s, u"x"_s);
    d = sales::CarregarDadosRecPix(db(), contexto.empresa, contexto.config, 8);
    EXPECT_TRUE(d.digital);
    EXPECT_EQ(d.ClientID, u"gw-outra"_s);

    // The credentials are kept encrypted.
    for (const QString &coluna : {u"ClientSecret"_s, u"SenhaDoCert"_s}) {
        // Read with plain SQL, because the loaded data above already carries the secret decrypted
        // and would not show how the column is stored.
        const QString guardado = db().scalar(u"SELECT "_s + coluna + u" FROM T_BCO WHERE CDBAN = '341'"_s).toString();
        EXPECT_TRUE(SecretBox::isEncrypted(guardado)) << coluna.toStdString();
    }

    try {
        sales::CarregarDadosRecPix(db(), contexto.empresa, contexto.config, 9);
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Conta bancária do PIX não cadastrada (código 5)."_s);
    }
    // A payment type that does not exist is an error too, not an empty result.
    EXPECT_THROW(sales::CarregarDadosRecPix(db(), contexto.empresa, contexto.config, 99), Error);
}

TEST_P(TelaRecPix, ACounterSaleIsPaidThroughTheProvider)
{
    psp.roteiro({u"ATIVA"_s, u"CONCLUIDA"_s});
    auto f = abrir(7, 10.50);
    EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect tela = f->screen()->geometry();
    // 40% of the screen's width by 60% of its height: on a 1920 x 1080 screen, 768 x 648.
    EXPECT_EQ(f->width(), qRound(tela.width() * 0.4));
    EXPECT_EQ(f->height(), qRound(tela.height() * 0.6));
    VX_ESPERAR(ocioso(*f) && f->pnFluxoStatus->text() == u"AGUARDANDO PAGAMENTO"_s)
        << f->pnFluxoStatus->text().toStdString();
    EXPECT_EQ(f->lbvalor->text(), u"R$ 10,50"_s);
    EXPECT_EQ(f->lbstatus->text(), u"Aguardando Pagamento"_s);
    EXPECT_EQ(f->pnFluxoStatus->palette().color(QPalette::Window), QColor(227, 218, 26));
    EXPECT_TRUE(f->tmConsultarPagto().Ativo());
    EXPECT_EQ(f->tmConsultarPagto().Intervalo(), 5000);
    const QString payload = f->Fluxo()->Fluxo().QRCode;
    EXPECT_EQ(lerQRCodeDaTela(f->imFluxoQRCode, u"tela componente"_s, payload), payload);

    // Calls the timer's handler directly, so the test need not sit out the 5000 ms interval.
    f->Fluxo()->tmConsultarPagtoTimer();
    VX_ESPERAR(f->isHidden()) << f->pnFluxoStatus->text().toStdString();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->pnFluxoStatus->text(), u"PAGAMENTO FINALIZADO"_s);
    EXPECT_TRUE(rec.confirmou);
    EXPECT_EQ(rec.Recebido(), 10.50);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

TEST_P(TelaRecPix, AClickOnThePictureCancelsTheCharge)
{
    auto f = abrir(7, 25.00);
    VX_ESPERAR(ocioso(*f) && !f->imFluxoQRCode->pixmap().isNull()) << f->pnFluxoStatus->text().toStdString();
    const QString txid = f->Fluxo()->Fluxo().TxID;
    // Takes away the pause between cancelling and closing; it must be set before the click that
    // starts the cancellation.
    f->Fluxo()->EsperaAposCancelarMs = 0;
    QTest::mouseClick(f->imFluxoQRCode, Qt::LeftButton);
    VX_ESPERAR(f->isHidden()) << f->pnFluxoStatus->text().toStdString();
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_FALSE(rec.confirmou);
    EXPECT_EQ(rec.Recebido(), 0);
    // A hidden window alone would not prove this: the charge must also be withdrawn at the
    // provider, or the customer could still pay it.
    EXPECT_EQ(psp.statusDe(txid), u"REMOVIDA_PELO_USUARIO_RECEBEDOR"_s);
}

TEST_P(TelaRecPix, TheGatewayPathStaysLiveWhileAnAnswerIsSlow)
{
    // Replaces the fixture's gateway for this test. The variable has to change before abrir, and
    // each status query is answered only after 1500 ms.
    PixGatewayStandIn lento({.atrasoDaConsultaMs = 1500});
    qputenv("VENDRIX_PIX_GATEWAY", lento.base().toUtf8());
    lento.roteiro({u"PAID"_s});
    auto f = abrir(8, 10.50);
    VX_ESPERAR(ocioso(*f) && !f->imFluxoQRCode->pixmap().isNull()) << f->pnFluxoStatus->text().toStdString();
    EXPECT_EQ(f->tmConsultarPagto().Intervalo(), 2000);
    EXPECT_EQ(lerQRCodeDaTela(f->imFluxoQRCode, u"tela gateway"_s, lento.ultimoBrcode()), lento.ultimoBrcode());

    // While the query waits for its slow answer, the window's thread keeps
    // running its timers; an Esc in that time waits for the answer.
    int batidas = 0;
    QTimer relogioDaTela;
    QObject::connect(&relogioDaTela, &QTimer::timeout, [&] { ++batidas; });
    // At 50 ms a beat, a 1500 ms answer leaves room for about 30 beats; the test asks for 10, so a
    // slow machine still passes while a blocked thread does not.
    relogioDaTela.start(50);
    f->Fluxo()->tmConsultarPagtoTimer();
    // Fatal, because the Esc below proves nothing unless the query is still under way.
    ASSERT_TRUE(f->Fluxo()->Ocupado());
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    VX_ESPERAR(f->isHidden()) << f->pnFluxoStatus->text().toStdString();
    EXPECT_GE(batidas, 10) << "the window stayed live during the query";
    EXPECT_EQ(f->result(), QDialog::Accepted) << "the payment the slow answer reported is kept";
    EXPECT_EQ(rec.Recebido(), 10.50);
    // One query in all: the Esc pressed meanwhile did not send another.
    EXPECT_EQ(lento.pedidos("/bt/pix/dinamico/consulta"), 1);
}

TEST_P(TelaRecPix, AGatewayBrcodeWithoutPictureIsDrawn)
{
    // The answer carries the brcode but no picture, so the window has to draw the code itself.
    PixGatewayStandIn semImagem({.membroDaImagem = QString()});
    qputenv("VENDRIX_PIX_GATEWAY", semImagem.base().toUtf8());
    auto f = abrir(8, 3.99);
    VX_ESPERAR(ocioso(*f) && !f->imFluxoQRCode->pixmap().isNull()) << f->pnFluxoStatus->text().toStdString();
    EXPECT_EQ(lerQRCodeDaTela(f->imFluxoQRCode, u"tela brcode"_s, semImagem.ultimoBrcode()), semImagem.ultimoBrcode());
    // Unlike the slow-answer test, Esc arrives while the flow is idle: the window asks once more,
    // finds no payment and closes as rejected.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    VX_ESPERAR(f->isHidden()) << f->pnFluxoStatus->text().toStdString();
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(semImagem.pedidos("/bt/pix/dinamico/consulta"), 1) << "the last query before leaving";
}

TEST_P(TelaRecPix, AMissingAccountEndsTheWindowWithItsMessage)
{
    // The reply is queued before the window opens, since the message box appears while the flow is
    // starting.
    caixas.answer(u"OK"_s);
    auto f = abrir(9, 5.00);
    VX_ESPERAR(f->isHidden()) << f->pnFluxoStatus->text().toStdString();
    EXPECT_EQ(caixas.texts(), QStringList{u"Conta bancária do PIX não cadastrada (código 5)."_s});
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(rec.Recebido(), 0);
}

VX_DB_TEST_SUITE(TelaRecPix);

} // namespace
} // namespace vx::test
