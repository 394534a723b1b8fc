#include "core/util/SecretBox.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::AbrasfStandIn;
using vx::test::MembroDeTesteNFSe;

namespace {

// The single row ties Tinus at 2.03 to the test class. A selection by any other system or version
// finds nothing, which the first test uses to lose its provider.
const RegistroDeProvedores &registroDoComponente()
{
    static const RegistroDeProvedores r =
        RegistroDeProvedores::DoTexto(u"Tinus;2.03;*;MembroDeTesteNFSe;abrasf2;\n"_s);
    return r;
}

// The component on the test city, its provider definition adjusted by the
// case; the city code is set by the test, as the screen sets it last.
struct Componente
{
    vx::test::ScopedHome home;
    AbrasfStandIn cidade;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    std::vector<TStatusVIVoNFSe> status;

    // geralExtra holds extra lines for [Geral], as in "RequerLogin=1\nRequerChaveAcesso=0\n";
    // empty leaves the default definition as it is.
    explicit Componente(const QString &geralExtra = {})
    {
        // The name must equal the class column of the registry row, since that text is what leads
        // from the row to this function.
        FabricaDeProvedores::Registrar(u"MembroDeTesteNFSe"_s, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s,
                                                                   const vx::IniFile &d) {
            return std::make_unique<MembroDeTesteNFSe>(c, s, d);
        });
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        // The registry and the city table go in before any city code, because setting the code
        // looks them up at once.
        cfg.setRegistro(registroDoComponente());
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(MembroDeTesteNFSe::CidadeDeTeste(cidade.url())));
        cfg.Arquivos().setPathSchemas(QStringLiteral(VX_NFSE_SCHEMAS));
        const auto &a1 = vx::test::SefazPki::a1();
        ssl.setDadosPFX(a1.pkcs12);
        // The setter takes the password already encrypted, so the plain text of the test
        // certificate goes through SecretBox first.
        ssl.setSenhaCifrada(vx::SecretBox::encrypt(QString::fromLatin1(a1.senha)));
        ssl.setArquivoCA(vx::test::TestPki::instance().caFile());
        ssl.setTimeOut(2000);
        cfg.Geral().Emitente.CNPJ = a1.cnpj;
        cfg.Geral().Emitente.InscMun = u"12345"_s;
        // geralExtra is captured by value: the function runs later, when the city code is set, and
        // the constructor's argument may be gone by then.
        nfse.DefinicaoDoProvedor = [geralExtra](const LinhaDoProvedor &) {
            vx::IniFile d = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
            // Each line is split at its first "=": section 0 to 0 is the key, and section 1
            // onwards is the whole value, even with another "=" in it. SkipEmptyParts drops the
            // empty piece after the last line break.
            for (const QString &linha : geralExtra.split(u'\n', Qt::SkipEmptyParts))
                d.setValue(u"Geral"_s, linha.section(u'=', 0, 0), linha.section(u'=', 1));
            return d;
        };
        // Keeps each status in order, so a test can look at the last one reported.
        nfse.OnStatusChange = [this](TStatusVIVoNFSe s) { status.push_back(s); };
    }
};

// Returns the exception's text, or an empty string when nothing was thrown, so comparing with the
// expected message also fails if the call went through.
QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

// Walks one component through all the ways of gaining and losing a provider; each step starts from
// the state the previous one left.
TEST(ComponenteNFSeX, NoProviderUntilACityAndEveryOperationSaysSo)
{
    Componente c;
    EXPECT_EQ(c.nfse.Provider(), nullptr);
    EXPECT_EQ(mensagemDe([&] { c.nfse.ConsultarNFSeporRps(u"10"_s, u"A"_s, u"1"_s); }),
              u"Nenhum provedor selecionado"_s);
    EXPECT_EQ(mensagemDe([&] { c.nfse.CancelarNFSe({}); }), u"Nenhum provedor selecionado"_s);
    // The refusals happen before any request is made.
    EXPECT_EQ(c.cidade.Pedidos(), 0);

    c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    ASSERT_NE(c.nfse.Provider(), nullptr);
    EXPECT_EQ(c.nfse.Provider()->Linha().Classe, u"MembroDeTesteNFSe"_s);

    // A system and version without a row: the previous provider is gone too.
    c.nfse.SetProvedor(TnfseProvedor::proBetha, TVersaoNFSe::ve202);
    EXPECT_EQ(c.nfse.Provider(), nullptr);
    EXPECT_EQ(mensagemDe([&] { c.nfse.ConsultarNFSeporRps(u"10"_s, u"A"_s, u"1"_s); }),
              u"Nenhum provedor selecionado"_s);

    // Back to the city's system by SetProvedor.
    c.nfse.SetProvedor(TnfseProvedor::proTinus, TVersaoNFSe::ve203);
    ASSERT_NE(c.nfse.Provider(), nullptr);
    // proNenhum only writes the settings.
    c.nfse.SetProvedor(TnfseProvedor::proNenhum, TVersaoNFSe::ve100);
    // The settings now say proNenhum while the earlier provider is still there, so the two can
    // differ after this call.
    EXPECT_NE(c.nfse.Provider(), nullptr);
    EXPECT_EQ(c.nfse.Configuracoes().Geral().Provedor, TnfseProvedor::proNenhum);
}

// Choosing the city copies what the definition declares into the general settings, where verificar
// looks for it.
TEST(ComponenteNFSeX, SelectionCopiesCredentialNeedsServicesAndParticularities)
{
    struct Caso
    {
        const char *nome;
        QString geral;
        std::function<void(const TGeralConfNFSe &)> verificar;
    } casos[] = {
        {"nada declarado", {}, [](const TGeralConfNFSe &g) {
             EXPECT_FALSE(g.Autenticacao.RequerLogin);
             EXPECT_FALSE(g.Autenticacao.RequerCertificado);
             EXPECT_FALSE(g.ServicosDisponibilizados.ConsultarRps);
             EXPECT_FALSE(g.Particularidades.PermiteMaisDeUmServico);
         }},
        {"login e frase secreta", u"RequerLogin=1\nRequerFraseSecreta=true\nRequerChaveAcesso=0\n"_s,
         [](const TGeralConfNFSe &g) {
             // "1" and "true" both count as yes; "0" and a key that isn't there both count as no.
             EXPECT_TRUE(g.Autenticacao.RequerLogin);
             EXPECT_TRUE(g.Autenticacao.RequerFraseSecreta);
             EXPECT_FALSE(g.Autenticacao.RequerChaveAcesso);
             EXPECT_FALSE(g.Autenticacao.RequerChaveAutorizacao);
         }},
        {"serviços por nome", u"Servicos=ConsultarRps, cancelarnfse,ObterDANFSE\n"_s, [](const TGeralConfNFSe &g) {
             // Service names are matched without regard to case or to the space after a comma, as
             // "cancelarnfse" shows; a service not listed stays off.
             EXPECT_TRUE(g.ServicosDisponibilizados.ConsultarRps);
             EXPECT_TRUE(g.ServicosDisponibilizados.CancelarNfse);
             EXPECT_FALSE(g.ServicosDisponibilizados.EnviarLoteSincrono);
             EXPECT_FALSE(g.ServicosDisponibilizados.SubstituirNfse);
         }},
        {"particularidades", u"PermiteMaisDeUmServico=1\nAtendeReformaTributaria=1\n"_s, [](const TGeralConfNFSe &g) {
             EXPECT_TRUE(g.Particularidades.PermiteMaisDeUmServico);
             EXPECT_FALSE(g.Particularidades.PermiteTagOutrasInformacoes);
             EXPECT_TRUE(g.Particularidades.AtendeReformaTributaria);
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Componente c(k.geral);
        // Set before the city code, because the provider takes it over when it is built; the check
        // below reads it from the provider's own settings.
        c.nfse.Configuracoes().Arquivos().TabServicosExt = true;
        c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
        ASSERT_NE(c.nfse.Provider(), nullptr);
        EXPECT_TRUE(c.nfse.Provider()->ConfigGeral().TabServicosExt);
        k.verificar(c.nfse.Configuracoes().Geral());
    }
}

TEST(ComponenteNFSeX, AMisspeltServiceLeavesNoProvider)
{
    Componente c(u"Servicos=ConsultarRps,CancelarNotaa\n"_s);
    // The exception comes out of the setter of the city code itself, since that is where the
    // definition is read. The message has to quote the misspelt name, and no half-configured
    // provider may remain.
    const QString m = mensagemDe([&] { c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001); });
    EXPECT_TRUE(m.contains(u"CancelarNotaa"_s)) << m.toStdString();
    EXPECT_EQ(c.nfse.Provider(), nullptr);
}

TEST(ComponenteNFSeX, OperationsClearTheirResponseAndRunThroughTheCity)
{
    Componente c;
    c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    ASSERT_NE(c.nfse.Provider(), nullptr);

    // The response object belongs to the service and is used again by each call, so this reference
    // shows both the leftovers planted here and the result after them.
    TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
    r.Erro(u"X999"_s, u"de uma execução anterior"_s);
    r.CNPJCPFTomador = u"antigo"_s;
    c.nfse.ConsultarNFSeporRps(u"10"_s, u"A"_s, u"1"_s);
    EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(r.Sucesso);
    EXPECT_TRUE(r.CNPJCPFTomador.isEmpty());
    EXPECT_EQ(r.NumeroRps, u"10"_s);
    // 321 comes from the city's reply, while the RPS number above repeats what was asked.
    EXPECT_EQ(r.NumeroNota, u"321"_s);
    EXPECT_EQ(c.cidade.Pedidos(), 1);
    ASSERT_FALSE(c.status.empty());
    // The status has to end at idle, both in the last event and in the property.
    EXPECT_EQ(c.status.back(), TStatusVIVoNFSe::stNFSeIdle);
    EXPECT_EQ(c.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);

    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"123"_s;
    pedido.CodCancelamento = u"1"_s;
    c.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &cr = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(cr.Erros.isEmpty()) << cr.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(cr.Sucesso);
    EXPECT_EQ(cr.InfCancelamento.NumeroNFSe, u"123"_s);
    // The count runs over the whole test: one request for the query and one for the cancellation.
    EXPECT_EQ(c.cidade.Pedidos(), 2);
    EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
}
