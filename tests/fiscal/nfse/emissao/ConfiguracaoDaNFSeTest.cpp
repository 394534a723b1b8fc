/*
 * Checks ConfigurarNFSe, which carries a company's register data and the chosen environment into a
 * TVIVoNFSeX component and returns a summary of mode, layout and provider. The tests build a
 * Componente, call the function and read the configuration back from the component. The provider
 * follows from the city code and the city table, the schema folder from the company or the
 * program, and the access key from the integrator's stored key or the company. A second call on
 * the same component must leave nothing of the earlier city behind.
 */
#include "fiscal/nfse/emissao/ConfiguracaoDaNFSe.h"

#include "core/util/SecretBox.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::nfse {
namespace {

// A company with all fields set that the tests need, each secret with a different text so that a
// value landing in the wrong field shows up. Tests overwrite what they vary.
EmpresaParaNFSe empresa()
{
    EmpresaParaNFSe e;
    e.cnpj = u"11.222.333/0001-81"_s;
    e.inscMun = u"12345"_s;
    e.razao = u"SERVICOS LTDA"_s;
    e.estado = u"PA"_s;
    e.pathDoProvedor = u"/schemas/ISSNet"_s;
    e.caminhoNfs = u"/nfse"_s;
    e.userWeb = u"loja"_s;
    e.senhaWeb = u"senha-da-prefeitura"_s;
    e.fraseSecWeb = u"frase secreta"_s;
    e.chaveAcessoWeb = u"chave-da-empresa"_s;
    e.chaveAutorizWeb = u"autorizacao"_s;
    e.senhaDoCertificado = u"senha-do-pfx"_s;
    e.caminhoDoCertificado = u"/certificados/loja.pfx"_s;
    return e;
}

struct Componente
{
    // Members are built in this order and destroyed in reverse: home comes before the other two
    // and outlives them, and ssl must exist before nfse, which is constructed from it.
    vx::test::ScopedHome home;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
};

struct CasoDeConfiguracao
{
    // Also becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    const char *nome;
    const char *modo, *layout, *versao, *ibge;
    int tipoDeEmissao;
    vx::dfe::TVIVoTipoAmbiente ambiente;
    TLayoutNFSe layoutNFSe;
    TnfseProvedor provedor;
    vx::dfe::TVIVoTipoEmissao forma;
    // GoogleTest uses this to print the parameter; without it a failure would show the struct as
    // raw bytes.
    friend void PrintTo(const CasoDeConfiguracao &c, std::ostream *os) { *os << c.nome; }
};

class ConfiguracaoDaNFSe : public ::testing::TestWithParam<CasoDeConfiguracao> {};

TEST_P(ConfiguracaoDaNFSe, DoCadastroDaEmpresa)
{
    const CasoDeConfiguracao &c = GetParam();
    Componente k;
    EmpresaParaNFSe e = empresa();
    e.layoutNfsv = QString::fromLatin1(c.layout);
    e.versaoNfsv = QString::fromLatin1(c.versao);
    AmbienteDaNFSe a;
    a.modo = QString::fromLatin1(c.modo);
    a.emitIbge = QString::fromLatin1(c.ibge);
    a.tipoDeEmissao = c.tipoDeEmissao;
    // The result is checked in two places, the component and the returned summary, because callers
    // may read either and the two must agree.
    const ImpressaoDaNFSe i = ConfigurarNFSe(k.nfse, e, a);
    TConfiguracoesNFSe &cfg = k.nfse.Configuracoes();
    EXPECT_EQ(cfg.WebServices().Ambiente, c.ambiente);
    EXPECT_EQ(i.producao, c.ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao);
    EXPECT_EQ(cfg.Geral().LayoutNFSe, c.layoutNFSe);
    EXPECT_EQ(i.padraoNacional, c.layoutNFSe != TLayoutNFSe::lnfsProvedor);
    EXPECT_EQ(cfg.Geral().Provedor, c.provedor);
    EXPECT_EQ(i.provedor, c.provedor);
    EXPECT_EQ(cfg.Geral().FormaEmissao, c.forma);
    // The register has the CNPJ with punctuation; the component must get the 14 digits alone.
    EXPECT_EQ(cfg.Geral().Emitente.CNPJ, u"11222333000181"_s);
    EXPECT_EQ(cfg.WebServices().AguardarConsultaRet, 2000u);
    EXPECT_EQ(cfg.WebServices().Tentativas(), 3);
    EXPECT_EQ(cfg.Arquivos().PathGer, u"/nfse"_s);
    // Checked for the provider layout alone, where the company's folder is used and comes back
    // with a slash at its end.
    if (c.layoutNFSe == TLayoutNFSe::lnfsProvedor)
        EXPECT_EQ(cfg.Arquivos().PathSchemas(), u"/schemas/ISSNet/"_s) << "the folder as stored";
}

using A = vx::dfe::TVIVoTipoAmbiente;
using E = vx::dfe::TVIVoTipoEmissao;
// The inputs stretch the accepted spellings: a small p is production and "1,00" counts as version
// 1.00. For the emission type, 4 gives teFSDA and 2 gives teSCAN, while 0 and the values outside
// the range, -1 and 9, give teNormal. A city code that is no number leaves no provider instead of
// failing, and so does the national layout.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConfiguracaoDaNFSe,
    ::testing::Values(
        CasoDeConfiguracao{"homologacao", "H", "P", "", "1501303", 0, A::taHomologacao, TLayoutNFSe::lnfsProvedor,
                           TnfseProvedor::proISSNet, E::teNormal},
        CasoDeConfiguracao{"producao_em_minuscula", "p", "P", "", "1501303", 4, A::taProducao,
                           TLayoutNFSe::lnfsProvedor, TnfseProvedor::proISSNet, E::teFSDA},
        CasoDeConfiguracao{"nacional_100_com_virgula", "P", "N", "1,00", "0", -1, A::taProducao,
                           TLayoutNFSe::lnfsPadraoNacionalv1, TnfseProvedor::proNenhum, E::teNormal},
        CasoDeConfiguracao{"nacional_101", "H", "N", "1.01", "", 2, A::taHomologacao,
                           TLayoutNFSe::lnfsPadraoNacionalv101, TnfseProvedor::proNenhum, E::teSCAN},
        // The two systems written for one city each are that city's.
        CasoDeConfiguracao{"cambe", "P", "P", "", "4103701", 0, A::taProducao, TLayoutNFSe::lnfsProvedor,
                           TnfseProvedor::proISSCambe, E::teNormal},
        CasoDeConfiguracao{"lencois_paulista", "P", "P", "", "3526803", 0, A::taProducao, TLayoutNFSe::lnfsProvedor,
                           TnfseProvedor::proISSLencois, E::teNormal},
        CasoDeConfiguracao{"cidade_que_nao_e_numero", "P", "P", "", "abc", 9, A::taProducao, TLayoutNFSe::lnfsProvedor,
                           TnfseProvedor::proNenhum, E::teNormal}),
    [](const auto &info) { return std::string(info.param.nome); });

// A new shop keeps no schema folder of its own: the service invoice then
// validates against the schemas the program ships, not the NF-e's folder.
TEST(ConfiguracaoDaNFSeSchemas, SemPastaDaEmpresaOsSchemasDoPrograma)
{
    Componente c;
    EmpresaParaNFSe e = empresa();
    e.pathDoProvedor.clear();
    ConfigurarNFSe(c.nfse, e, {});
    const QString pasta = c.nfse.Configuracoes().Arquivos().PathSchemas();
    EXPECT_EQ(pasta, PastaSchemasNFSeDoPrograma());
    // Comparing the path is not enough: a schema of each family must exist on disk, or validation
    // would have nothing to read.
    for (const char *schema : {"abrasf-1/1.00/nfse.xsd", "abrasf-2/2.04/nfse_v2-04.xsd", "nacional/1.01/DPS_v1.01.xsd"})
        EXPECT_TRUE(QFileInfo::exists(pasta + QString::fromLatin1(schema))) << schema;
}

TEST(ConfiguracaoDaNFSeChaves, ChaveDoIntegradorSoParaOSeuSistemaESempreSelada)
{
    Componente k;
    const QString chave = u"A123.B1234.C1234-5"_s;
    // Saved before configuring, because ConfigurarNFSe picks the key up from the store and not
    // from its arguments.
    ChavesDeIntegrador::ISSNet.save(chave);
    AmbienteDaNFSe a;
    a.emitIbge = u"1501303"_s;
    ConfigurarNFSe(k.nfse, empresa(), a);
    // A reference, so after the second call it shows the new values without being fetched again.
    TEmitenteConfNFSe &emitente = k.nfse.Configuracoes().Geral().Emitente;
    EXPECT_EQ(emitente.WSChaveAcesso(), chave) << "the ISSNet city takes the integrator's key";
    EXPECT_EQ(emitente.WSSenha(), u"senha-da-prefeitura"_s);
    // With no city there is no provider, so the integrator's key must not remain in the component
    // although it is still stored.
    a.emitIbge = QString();
    ConfigurarNFSe(k.nfse, empresa(), a);
    EXPECT_EQ(emitente.WSChaveAcesso(), u"chave-da-empresa"_s) << "no system: the company's key";
    EXPECT_EQ(k.nfse.Configuracoes().Geral().Provedor, TnfseProvedor::proNenhum);
    EXPECT_EQ(k.nfse.Provider(), nullptr) << "the earlier city's provider does not stay";
    // Every secret is sealed in memory, and the settings file holds none in the clear.
    for (auto s : {TEmitenteConfNFSe::Segredo::WSSenha, TEmitenteConfNFSe::Segredo::WSFraseSecr,
                   TEmitenteConfNFSe::Segredo::WSChaveAcesso, TEmitenteConfNFSe::Segredo::WSChaveAutoriz})
        EXPECT_TRUE(SecretBox::isEncrypted(emitente.Selado(s)));
    // Organisation and application must be the same names the key was saved under, or another file
    // would be examined. sync then writes out pending changes before the raw bytes are read.
    QSettings ajustes(u"Vendrix"_s, u"Vendrix"_s);
    ajustes.sync();
    const QString arquivo = ajustes.fileName();
    const QByteArray conteudo = vx::test::readFile(arquivo);
    // Guards the next check: an empty or unread file would also not contain the key.
    EXPECT_FALSE(conteudo.isEmpty()) << arquivo.toStdString();
    EXPECT_FALSE(conteudo.contains(chave.toUtf8()));
    EXPECT_TRUE(conteudo.contains("enc1:"));
    ChavesDeIntegrador::ISSNet.remove();
}

// The city table is read again at each configuration: a city moved to
// another system in the override file while the program runs sends through
// the new one at the next send; a table given to the component stays.
TEST(ConfiguracaoDaNFSeCidades, TabelaLidaDeNovoACadaConfiguracao)
{
    Componente k;
    AmbienteDaNFSe a;
    a.emitIbge = u"1501303"_s;
    ConfigurarNFSe(k.nfse, empresa(), a);
    EXPECT_EQ(k.nfse.Configuracoes().Geral().Provedor, TnfseProvedor::proISSNet);
    // The section name is the city code, and the entry replaces the provider ISSNet that the same
    // component used a moment ago.
    vx::test::writeFile(TabelaDeCidadesNFSe::ArquivoDeAcrescimos(), "[1501303]\nProvedor=Fiorilli\nVersao=2.01\n");
    ConfigurarNFSe(k.nfse, empresa(), a);
    EXPECT_EQ(k.nfse.Configuracoes().Geral().Provedor, TnfseProvedor::proFiorilli);

    Componente dada;
    // This table gives Betha for the same city code; configuring must keep it instead of loading
    // the default table over it.
    dada.nfse.Configuracoes().setCidades(
        TabelaDeCidadesNFSe::DoTexto(u"[1501303]\nNome=Barcarena\nUF=PA\nProvedor=Betha\n"_s));
    ConfigurarNFSe(dada.nfse, empresa(), a);
    EXPECT_EQ(dada.nfse.Configuracoes().Geral().Provedor, TnfseProvedor::proBetha);
}

} // namespace
} // namespace vx::nfse
