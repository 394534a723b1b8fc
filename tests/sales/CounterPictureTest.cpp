#include "sales/counter/ImagemDoProduto.h"
#include "tests/support/StandIn.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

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
    // A host in the second argument gives plain http on port 800 under /produtos; in the next case
    // https, port 21 and /pub are all dropped.
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/arroz.png"_s, u"HTTP://srv.loja.com"_s, {}),
              u"http://srv.loja.com:800/produtos/arroz.png"_s);
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/arroz.png"_s, u"https://srv.loja.com:21/pub"_s, {}),
              u"http://srv.loja.com:800/produtos/arroz.png"_s);
    // With the second argument empty the third supplies the host, and no port is added.
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/arroz.png"_s, {}, u"10.0.0.5"_s),
              u"http://10.0.0.5/produtos/arroz.png"_s);
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/arroz.png"_s, {}, {}), QString());
    // An address ending in a slash has no file name, so the result is empty even though a host is
    // given.
    EXPECT_EQ(MontarUrlSecundariaDaImagem(u"https://cdn/x/"_s, u"srv"_s, {}), QString());
}

// Polls through qWait, which keeps the event loop running so that network replies can arrive
// meanwhile. The condition is tested once more after the time limit.
bool esperar(const std::function<bool()> &pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < ms)
        QTest::qWait(10);
    return pronto();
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
    ASSERT_TRUE(esperar([&] { return servidor.requestCount() >= 2 && !mostradas.isEmpty(); }, 3000));
    // Outlasts the 600 ms delay of the first picture; a late PRIMEIRO would then be in the list
    // and fail the comparison.
    QTest::qWait(900);
    EXPECT_EQ(mostradas, QByteArrayList{"SEGUNDO"});

    // A primary that fails leaves the rest of the budget to the secondary.
    mostradas.clear();
    c.Iniciar(servidor.url(u"/falta.png"_s), servidor.url(u"/rapida.png"_s), &tela, mostrar);
    EXPECT_TRUE(esperar([&] { return !mostradas.isEmpty(); }, 3000));
    EXPECT_EQ(mostradas, QByteArrayList{"SEGUNDO"});

    // A primary that uses the whole budget leaves nothing for the secondary.
    // (With a budget of its own the quick secondary would have answered.)
    mostradas.clear();
    c.Iniciar(servidor.url(u"/demorada.png"_s), servidor.url(u"/rapida.png"_s), &tela, mostrar, 800);
    // Waits beyond both the 800 ms budget and the 1500 ms delay, so a late TARDE would also be
    // caught.
    QTest::qWait(1800);
    EXPECT_TRUE(mostradas.isEmpty());
}

} // namespace
} // namespace vx::test
