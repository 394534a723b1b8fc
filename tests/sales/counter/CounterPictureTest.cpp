#include "sales/counter/ImagemDoProduto.h"
#include "tests/support/StandIn.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

TEST(CounterPictureTest, AddressesOfThePicture)
{
    EXPECT_EQ(NomeDoArquivoDaUrl(u" https://cdn.loja.com/img/arroz.png?v=3 "_s), u"arroz.png"_s);
    EXPECT_EQ(NomeDoArquivoDaUrl(u"C:\\fotos\\feijao.jpg"_s), u"feijao.jpg"_s);
    EXPECT_EQ(NomeDoArquivoDaUrl(u"oleo.png"_s), u"oleo.png"_s);
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/arroz.png"_s, u"HTTP://srv.loja.com"_s, {}),
              u"http://srv.loja.com:800/produtos/arroz.png"_s);
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/arroz.png"_s, u"https://srv.loja.com:21/pub"_s, {}),
              u"http://srv.loja.com:800/produtos/arroz.png"_s);
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/arroz.png"_s, {}, u"10.0.0.5"_s),
              u"http://10.0.0.5/produtos/arroz.png"_s);
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/arroz.png"_s, {}, {}), QString());
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/"_s, u"srv"_s, {}), QString());
}

// Waits for every load to end (each ends within its own budget) and then
// delivers what they posted, so the outcome does not hang on how busy the
// machine is.
void terminarCargas()
{
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

TEST(CounterPictureTest, OnlyTheLatestPictureIsShownAndOneBudgetServesBothAddresses)
{
    StandInServer servidor(StandInServer::Options{false, StandInServer::CaSigned, false, false});
    StandInResponse lenta = StandInResponse::bytes("image/png", "PRIMEIRO");
    lenta.delayMs = 600;
    servidor.route("GET", "/lenta.png", lenta);
    servidor.route("GET", "/rapida.png", StandInResponse::bytes("image/png", "SEGUNDO"));
    servidor.route("GET", "/falta.png", StandInResponse::text(404, "nao"));
    StandInResponse demorada = StandInResponse::bytes("image/png", "TARDE");
    demorada.delayMs = 1500;
    servidor.route("GET", "/demorada.png", demorada);

    QObject tela;
    CarregadorDeImagem c;
    QByteArrayList mostradas;
    const auto mostrar = [&](const QByteArray &b) { mostradas << b; };

    // Two items in quick succession: the first picture answers later and is dropped.
    c.Iniciar(servidor.url(u"/lenta.png"_s), {}, &tela, mostrar);
    c.Iniciar(servidor.url(u"/rapida.png"_s), {}, &tela, mostrar);
    terminarCargas();
    EXPECT_EQ(servidor.requestCount(), 2);
    EXPECT_EQ(mostradas, QByteArrayList{"SEGUNDO"});

    // A primary that fails leaves the rest of the budget to the secondary.
    mostradas.clear();
    c.Iniciar(servidor.url(u"/falta.png"_s), servidor.url(u"/rapida.png"_s), &tela, mostrar);
    terminarCargas();
    EXPECT_EQ(servidor.requestCount(), 4);
    EXPECT_EQ(mostradas, QByteArrayList{"SEGUNDO"});

    // A primary that uses the whole budget leaves nothing for the secondary,
    // which is never asked. (With a budget of its own the quick secondary
    // would have answered.)
    mostradas.clear();
    c.Iniciar(servidor.url(u"/demorada.png"_s), servidor.url(u"/rapida.png"_s), &tela, mostrar, 800);
    terminarCargas();
    EXPECT_EQ(servidor.requestCount(), 5);
    EXPECT_TRUE(mostradas.isEmpty());
}

} // namespace
} // namespace vx::test
