/*
 * Exercises the choice of a city's NFS-e system, from the lists the choice is made of to the city
 * table that shows the result. Guardar either throws an Error and writes nothing, or stores the
 * choice; Escolhido then reads it back and TabelaDeCidadesNFSe::Carregar lays it over the built-in
 * table until Esquecer removes it. Both tests that save hold a ScopedHome, because choices are
 * kept in the home. A shared valid city is the starting point, and the cases change a copy of it.
 */
#include "fiscal/nfse/core/SistemaDaCidadeNFSe.h"

#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "tests/support/TestEnv.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

namespace sc = nfse::SistemasDasCidades;

// Alta Floresta D Oeste (RO) is in the built-in table without a system.
nfse::SistemaDaCidade altaFloresta()
{
    // Guardar accepts this city as it stands, so a refusal in a case below comes from the change
    // made there. ProRecepcionar is what satisfies the demand for a sending address; HomGerarNFSe
    // alone does not.
    nfse::SistemaDaCidade s;
    s.ibge = u"1100015"_s;
    s.nome = u"ALTA FLORESTA D OESTE"_s;
    s.uf = u"RO"_s;
    s.provedor = u"Elmar"_s;
    s.versao = u"2.02"_s;
    s.enderecos = {{u"ProRecepcionar"_s, u"https://nfse.exemplo.gov.br/ws"_s},
                   {u"HomGerarNFSe"_s, u"https://homolog.exemplo.gov.br/ws"_s},
                   {u"ProNameSpace"_s, u"http://www.abrasf.org.br/nfse.xsd"_s}};
    return s;
}

TEST(SistemaDaCidade, ListasDoRegistro)
{
    const QStringList sistemas = sc::Sistemas();
    // A lower bound, so systems can be added without touching this test, while the version count
    // for Elmar below is exact.
    EXPECT_GE(sistemas.size(), 140);
    for (const char *nome : {"Elmar", "Citta", "Coplan", "Fiorilli", "PadraoNacional"})
        EXPECT_TRUE(sistemas.contains(QString::fromLatin1(nome))) << nome;
    EXPECT_EQ(sc::Versoes(u"Elmar"_s).size(), 9) << "a row for every version";
    EXPECT_TRUE(sc::Versoes(u"Nenhum"_s).isEmpty());
    const QStringList chaves = sc::ChavesDeEndereco();
    EXPECT_EQ(chaves.first(), u"Recepcionar"_s);
    EXPECT_TRUE(chaves.contains(u"GerarNFSe"_s));
    EXPECT_TRUE(chaves.contains(u"SoapAction"_s));
    EXPECT_EQ(sc::EnderecosDoSistema(u"Equiplano"_s).value(u"ProRecepcionar"_s),
              u"https://www.esnfs.com.br:8444/enfsws/services/Enfs"_s);
    EXPECT_FALSE(sc::DaTabelaEmbutida(u"1100015"_s)) << "the table gives the city no system";
    const auto ananindeua = sc::DaTabelaEmbutida(u"1500800"_s);
    ASSERT_TRUE(ananindeua);
    EXPECT_EQ(ananindeua->provedor, u"Ginfes"_s);
}

TEST(SistemaDaCidade, EscolhaGuardadaNaCasaVaiParaATabela)
{
    ScopedHome home;
    EXPECT_FALSE(sc::Escolhido(u"1100015"_s));
    sc::Guardar(altaFloresta());
    const auto lido = sc::Escolhido(u"1100015"_s);
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, altaFloresta());
    // The table is loaded after the save and again after each later change, because t keeps what
    // it read at this point.
    const nfse::TabelaDeCidadesNFSe t = nfse::TabelaDeCidadesNFSe::Carregar();
    EXPECT_EQ(t.Valor(u"1100015"_s, u"Provedor"_s), u"Elmar"_s);
    EXPECT_EQ(t.Valor(u"1100015"_s, u"Versao"_s), u"2.02"_s);
    EXPECT_EQ(t.Valor(u"1100015"_s, u"ProRecepcionar"_s), u"https://nfse.exemplo.gov.br/ws"_s);
    EXPECT_EQ(t.Valor(u"1100023"_s, u"Provedor"_s), u"Fiorilli"_s) << "other cities as the table has them";

    // Chosen again: the city's section is replaced, nothing of the first stays.
    nfse::SistemaDaCidade outra = altaFloresta();
    outra.provedor = u"Citta"_s;
    // Taken from the system's own list, since Guardar refuses a version the system does not serve.
    outra.versao = sc::Versoes(u"Citta"_s).last();
    outra.enderecos = {{u"HomRecepcionar"_s, u"https://127.0.0.1:8443/nfse"_s}};
    sc::Guardar(outra);
    EXPECT_EQ(*sc::Escolhido(u"1100015"_s), outra);
    // HomGerarNFSe was in the first choice only. A save that merged keys would still return its
    // homologation address here; an empty value proves the replacement.
    EXPECT_TRUE(nfse::TabelaDeCidadesNFSe::Carregar().Valor(u"1100015"_s, u"HomGerarNFSe"_s).isEmpty());

    // A city of the table moved to another system: the table's addresses of
    // the old one do not show through.
    nfse::SistemaDaCidade ananindeua = altaFloresta();
    ananindeua.ibge = u"1500800"_s;
    ananindeua.nome = u"ANANINDEUA"_s;
    ananindeua.uf = u"PA"_s;
    ananindeua.enderecos = {{u"ProRecepcionar"_s, u"https://nfse.ananindeua.exemplo/ws"_s}};
    sc::Guardar(ananindeua);
    const nfse::TabelaDeCidadesNFSe depois = nfse::TabelaDeCidadesNFSe::Carregar();
    EXPECT_EQ(depois.Valor(u"1500800"_s, u"Provedor"_s), u"Elmar"_s);
    // Empty even though the city has a built-in entry: a saved choice hides that entry whole, not
    // key by key, so an address left out is not filled in from Ginfes.
    EXPECT_EQ(depois.Valor(u"1500800"_s, u"HomRecepcionar"_s), QString()) << "no homologation address was typed";
    EXPECT_EQ(depois.Valor(u"1500800"_s, u"ProRecepcionar"_s), u"https://nfse.ananindeua.exemplo/ws"_s);

    // Forgotten: the built-in table holds again, the other city's choice stays.
    sc::Esquecer(u"1500800"_s);
    EXPECT_EQ(nfse::TabelaDeCidadesNFSe::Carregar().Valor(u"1500800"_s, u"Provedor"_s), u"Ginfes"_s);
    EXPECT_TRUE(sc::Escolhido(u"1100015"_s));
}

TEST(SistemaDaCidade, EscolhasRecusadasNaoGravamNada)
{
    ScopedHome home;
    struct Caso
    {
        const char *nome;
        // Receives a fresh copy of the valid city and alters one part of it, so cases do not
        // affect each other.
        std::function<void(nfse::SistemaDaCidade &)> mudar;
        const char *mensagem;
    };
    // The fragments are matched inside the message, so each refusal has to come from the expected
    // check. In the section case, the text after the break would read as a new section giving city
    // 1100023 the system Elmar, where the table has Fiorilli.
    const Caso casos[] = {
        {"not an IBGE code", [](auto &s) { s.ibge = u"123"_s; }, "não é válido"},
        {"unknown system", [](auto &s) { s.provedor = u"Xpto"_s; }, "não é um dos sistemas"},
        {"no system", [](auto &s) { s.provedor.clear(); }, "não é um dos sistemas"},
        {"version not served", [](auto &s) { s.versao = u"9.99"_s; }, "não é atendido na versão"},
        {"not http", [](auto &s) { s.enderecos[u"ProRecepcionar"_s] = u"ftp://nfse.exemplo/ws"_s; },
         "não é um endereço http(s) válido"},
        {"no host", [](auto &s) { s.enderecos[u"ProRecepcionar"_s] = u"https://"_s; },
         "não é um endereço http(s) válido"},
        {"a line break that would add a section",
         [](auto &s) { s.enderecos[u"ProRecepcionar"_s] = u"https://a/ws\n[1100023]\nProvedor=Elmar"_s; },
         "quebra de linha"},
        {"a line break in a text", [](auto &s) { s.enderecos[u"ProSoapAction"_s] = u"a\rb"_s; }, "quebra de linha"},
        {"a key that is no address", [](auto &s) { s.enderecos[u"Provedor"_s] = u"Elmar"_s; },
         "não é um endereço de serviço"},
        {"no sending address", [](auto &s) { s.enderecos = {{u"HomGerarNFSe"_s, u"https://a/ws"_s}}; },
         "Informe o endereço de envio"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        nfse::SistemaDaCidade s = altaFloresta();
        c.mudar(s);
        try {
            sc::Guardar(s);
            // Reached only when Guardar returns normally, which means the refused choice was
            // accepted.
            ADD_FAILURE() << "kept";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
        // Checked after each case, so the trace names the one that wrote. It relies on nothing
        // having been saved in this home before, which is why the accepted save comes after the
        // loop.
        EXPECT_FALSE(QFileInfo::exists(nfse::TabelaDeCidadesNFSe::ArquivoDeAcrescimos()));
    }
    // A system whose addresses the table gives all its cities needs none typed.
    nfse::SistemaDaCidade equiplano = altaFloresta();
    // The first test shows that EnderecosDoSistema gives Equiplano a ProRecepcionar address. That
    // one counts as the sending address, so the empty list passes here while Elmar needs one
    // typed.
    equiplano.provedor = u"Equiplano"_s;
    equiplano.versao = sc::Versoes(u"Equiplano"_s).first();
    equiplano.enderecos.clear();
    EXPECT_NO_THROW(sc::Guardar(equiplano));
}

} // namespace
} // namespace vx::test
