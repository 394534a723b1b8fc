// What the golden folders cannot show: a bank object that lives through
// several runs (a refused run leaves nothing counted for the next one).
#include "tests/boleto/BoletoDeTeste.h"

#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace vx;
using namespace vx::boleto;

namespace {

QJsonObject entrada(const QString &caso)
{
    return QJsonDocument::fromJson(test::readGoldenFile(QStringLiteral(VX_BOLETO_TEST_DATA) + u'/' + caso + QStringLiteral("/input.json")))
        .object();
}

} // namespace

TEST(BancosRegionais, RemessaRecusadaNaoDeixaContagemParaAProxima)
{
    struct Caso
    {
        const char *pasta;
        int titulo;           // the title spoiled in the first run
        const char *campo;    // and how
        const char *valor;
    };
    const Caso casos[] = {
        {"banrisul-240-tres-titulos-pix", 2, "Instrucao2", "3"},          // refused after a fine and a PIX segment
        {"banrisul-400-instrucoes", 2, "DataProtesto", "2025-09-30"},      // a protest of 200 days
        {"banestes-240-carteiras", 2, "DataBaixa", "2030-01-01"},          // a write-off of 1758 days
    };
    for (const Caso &c : casos) {
        const QJsonObject e = entrada(QString::fromLatin1(c.pasta));
        test::RunDeTeste limpo = test::montarRun(e);
        const QByteArray esperado = limpo.boleto->GerarRemessaStream(limpo.numeroRemessa).conteudo;

        test::RunDeTeste run = test::montarRun(e);
        Boleto &b = *run.boleto;
        Titulo &estragado = b.titulo(c.titulo);
        const Titulo original = estragado;
        test::preencherTitulo(estragado, QJsonObject{{QLatin1String(c.campo), QLatin1String(c.valor)}});
        const QString erro = test::erroDe([&] { b.GerarRemessaStream(run.numeroRemessa); });
        EXPECT_FALSE(erro.isEmpty()) << c.pasta;
        estragado = original;
        EXPECT_EQ(b.GerarRemessaStream(run.numeroRemessa).conteudo, esperado) << c.pasta;
        // And a third run, the same again.
        EXPECT_EQ(b.GerarRemessaStream(run.numeroRemessa).conteudo, esperado) << c.pasta;
    }
}
