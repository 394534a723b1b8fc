/*
 * Checks the rules applied before a service invoice is sent: which national-standard version and
 * mode the settings select, how schema and file paths are resolved, and whether the city's portal
 * must be used instead. The first two tests call plain functions with literals and temporary
 * folders. The portal tests read a seeded database, where the company's flag, the city's row and
 * the place where ISS is due decide together. There an empty optional means no portal message, and
 * a filled one carries its text.
 */
#include "fiscal/nfse/emissao/RegrasDeEnvioNFSe.h"

#include "core/db/Session.h"
#include "tests/support/BancoAtualizadoTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

TEST(RegrasDeEnvioNFSe, LeiauteVersaoEAmbiente)
{
    // A filled layout decides alone and a blank one leaves it to the path, so "P" with a national
    // path still gives 0. The version is read with comma or point: 1,00 gives 1, while 1.01 or a
    // blank gives 2.
    struct Caso
    {
        const char *layout, *path, *versao;
        int esperada;
    } casos[] = {{"", "/nfse/PadraoNacional/1.00", "1,00", 1}, {"", "/nfse/padraonacional", "1.01", 2},
                 {" nacional ", "", "", 2},                    {"N", "", "1.0", 1},
                 {"P", "/nfse/PadraoNacional", "1", 0},        {"", "/nfse/Ginfes", "1", 0}};
    for (const Caso &c : casos)
        EXPECT_EQ(nfse::VersaoPadraoNacional(QString::fromLatin1(c.layout), QString::fromLatin1(c.path),
                                             QString::fromLatin1(c.versao)),
                  c.esperada)
            << c.layout << " " << c.path << " " << c.versao;
    EXPECT_EQ(nfse::ModoNFSe(u"h"_s, u"P"_s), u"H"_s);
    // A blank first argument hands over to the second, and the unknown letter X falls back to P.
    EXPECT_EQ(nfse::ModoNFSe(QString(), u"X"_s), u"P"_s);
    EXPECT_EQ(nfse::ModoNFSe(u" "_s, u"h"_s), u"H"_s);
}

TEST(RegrasDeEnvioNFSe, PastasECaminhos)
{
    QTemporaryDir s;
    ASSERT_TRUE(QDir(s.path()).mkpath(u"PadraoNacional/1.00"_s));
    QTemporaryDir outra;
    const QString raiz = s.path() + u'/';
    EXPECT_EQ(nfse::PastaSchemasNFSe(s.path() + u"/PadraoNacional/1.00"_s), raiz);
    EXPECT_EQ(nfse::PastaSchemasNFSe(s.path() + u"/PadraoNacional/"_s), raiz);
    // outra holds no PadraoNacional folder, so the list is tried next. Without a list, the check
    // below gets the given folder back with only the slash added.
    EXPECT_EQ(nfse::PastaSchemasNFSe(outra.path(), {s.path()}), raiz) << "the fallback that holds the standard";
    EXPECT_EQ(nfse::PastaSchemasNFSe(outra.path()), outra.path() + u'/');
    EXPECT_EQ(nfse::ResolverCaminhoArquivo(u"C:\\Notas"_s, u" 123-nfse.xml"_s), u"C:\\Notas\\123-nfse.xml"_s);
    EXPECT_EQ(nfse::ResolverCaminhoArquivo(u"C:\\Notas"_s, u"D:\\x.xml"_s), u"D:\\x.xml"_s);
    // A drive letter and a leading slash both count as absolute, whatever system runs the test.
    EXPECT_EQ(nfse::ResolverCaminhoArquivo(u"/notas"_s, u"/outra/x.xml"_s), u"/outra/x.xml"_s);
    EXPECT_EQ(nfse::ResolverCaminhoArquivo(u"/notas"_s, u"x.xml"_s), u"/notas/x.xml"_s);
    EXPECT_EQ(nfse::ResolverCaminhoArquivo(u"/notas"_s, u"  "_s), QString());
    EXPECT_EQ(nfse::PrimeiroPreenchido({u" "_s, QString(), u" 42 "_s, u"7"_s}), u"42"_s);
    EXPECT_EQ(nfse::PrimeiroPreenchido({u" "_s}), QString());
}

// Company 1 of Vuveri flagged for the portal flow, company 2 of Vuveri not
// flagged, company 3 flagged in São Paulo; Vuveri's row has the flow.
class FluxoDoPortalTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        db().command(u"INSERT INTO T_CID (DECID, UF, IBGE, FLUXONFSPORTAL, PORTALNFSE) VALUES "
                     "('VUVERI', 'AM', 1302603, 'S', 'https://nfsa.vuveri.test'), ('SAO PAULO', 'SP', 3550308, NULL, NULL)"_s);
        db().command(u"INSERT INTO T_EMP (CDEMP, CIDEMP, ESTEMP, USANFSAREVUVERI) VALUES (1, 'VUVERI', 'AM', 'S'), "
                     "(2, 'VUVERI', 'AM', 'N'), (3, 'SAO PAULO', 'SP', 'S')"_s);
    }
    std::optional<QString> verificar(int cdemp, const QString &dest, nfse::TomadorDaIncidencia t = {})
    {
        return nfse::VerificarFluxoDoPortal(db(), cdemp, dest, t);
    }
};

TEST_P(FluxoDoPortalTest, PortalQuandoOIssEDevidoNaCidade)
{
    EXPECT_FALSE(verificar(2, u"1302603"_s)) << "not flagged";
    EXPECT_FALSE(verificar(3, u"3550308"_s)) << "flagged, but its city has no portal flow";
    EXPECT_FALSE(verificar(1, u"3550308"_s)) << "ISS due elsewhere";
    const auto portal = verificar(1, u"1302603"_s);
    ASSERT_TRUE(portal);
    EXPECT_TRUE(portal->contains(u"no portal https://nfsa.vuveri.test."_s)) << portal->toStdString();
    const auto porNome = verificar(1, QString(), {true, u"vuveri "_s, u"am"_s});
    ASSERT_TRUE(porNome) << "the taker's city by name, in any case";
    EXPECT_EQ(*porNome, *portal);
    // With no city name to look up, a flagged company gets a message rather than an empty result,
    // so an unknown place is not taken for "due elsewhere".
    const auto semCidade = verificar(1, QString(), {true, QString(), u"AM"_s});
    ASSERT_TRUE(semCidade);
    EXPECT_TRUE(semCidade->contains(u"Não foi possível determinar o município"_s));
    EXPECT_TRUE(verificar(1, QString(), {}));
    EXPECT_EQ(nfse::IBGEIncidenciaISS(db(), QString(), {true, u" SAO PAULO"_s, u"SP "_s}), u"3550308"_s);
    EXPECT_FALSE(verificar(1, QString(), {true, u"SAO PAULO"_s, u"SP"_s}));
}

VX_DB_TEST_SUITE(FluxoDoPortalTest);

} // namespace
} // namespace vx::test
