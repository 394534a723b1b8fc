// What the golden folders cannot show: a bank object that lives through
// several runs (a refused run leaves nothing counted for the next one).
#include "tests/boleto/BoletoDeTeste.h"

#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLocale>

using namespace vx;
using namespace vx::boleto;

namespace {

// Reads the input of a golden case, the same description montarRun takes. Text that is not valid
// JSON gives an empty object, not an error.
QJsonObject entrada(const QString &caso)
{
    return QJsonDocument::fromJson(test::readGoldenFile(QStringLiteral(VX_BOLETO_TEST_DATA) + u'/' + caso + QStringLiteral("/input.json")))
        .object();
}

} // namespace

// The expected bytes come from a separate run that never failed. The second run is refused once,
// repaired and generated twice more; a counter or total left over from the refused attempt would
// show up as a difference in the bytes.
TEST(BancosRegionais, RemessaRecusadaNaoDeixaContagemParaAProxima)
{
    struct Caso
    {
        const char *pasta;
        // Counted from zero, so 2 spoils the third title, after two good ones.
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
        // A full copy, because estragado refers to the title inside the Boleto. Assigning it back
        // later undoes the spoiled field and anything the refused run changed in the title.
        const Titulo original = estragado;
        test::preencherTitulo(estragado, QJsonObject{{QLatin1String(c.campo), QLatin1String(c.valor)}});
        const QString erro = test::erroDe([&] { b.GerarRemessaStream(run.numeroRemessa); });
        EXPECT_FALSE(erro.isEmpty()) << c.pasta;
        estragado = original;
        // Same remittance number and same fixed clock as the clean run, so the whole content can
        // be compared byte for byte.
        EXPECT_EQ(b.GerarRemessaStream(run.numeroRemessa).conteudo, esperado) << c.pasta;
        // And a third run, the same again.
        EXPECT_EQ(b.GerarRemessaStream(run.numeroRemessa).conteudo, esperado) << c.pasta;
    }
}

TEST(BancosRegionais, CamposImpressos)
{
    // The code is grouped with dots whatever the number format in use.
    const QLocale antes;
    // The default locale belongs to the whole process; it is put back after the loop so that later
    // tests do not inherit German formatting.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Caso
    {
        const char *tipo;
        const char *agencia, *agenciaDigito, *conta, *contaDigito, *codigo, *modalidade, *nossoNumero;
        const char *nosso, *cedente;
    };
    // First row: modality 1, then 123 padded to six digits, then 07082 give 100012307082; agency
    // 208 becomes 000-208 and account 12345 becomes 012.345, followed by digit 7. The last two
    // rows differ in the agency digit: when empty, its hyphen goes too (0100/ against 0100-5/).
    const Caso casos[] = {
        {"cobBRB", "208", "0", "12345", "7", "", "1", "123", "100012307082", "000-208.012.345-7"},
        {"cobBRB", "1", "0", "1", "0", "", "2", "999999", "299999907050", "000-001.000.001-0"},
        {"cobBanestes", "123", "", "12345678", "9", "", "", "1234", "00001234-39", "123/00012345678"},
        {"cobBanrisul", "0100", "", "1", "", "123456789", "", "1234", "00001234.47", "0100/1234567-89"},
        {"cobBanrisul", "0100", "5", "1", "", "123456789", "", "69", "00000069.55", "0100-5/1234567-89"},
    };
    for (const Caso &c : casos) {
        auto run = test::runVazio(QString::fromLatin1(c.tipo));
        Cedente &ced = run.boleto->cedente();
        ced.setAgencia(QString::fromLatin1(c.agencia));
        ced.AgenciaDigito = QString::fromLatin1(c.agenciaDigito);
        ced.setConta(QString::fromLatin1(c.conta));
        ced.ContaDigito = QString::fromLatin1(c.contaDigito);
        ced.CodigoCedente = QString::fromLatin1(c.codigo);
        ced.Modalidade = QString::fromLatin1(c.modalidade);
        Titulo &t = run.boleto->CriarTituloNaLista();
        t.setNossoNumero(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(run.boleto->banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.nosso)) << c.tipo;
        EXPECT_EQ(run.boleto->banco().MontarCampoCodigoCedente(t), QString::fromLatin1(c.cedente)) << c.tipo;
    }
    QLocale::setDefault(antes);
}
