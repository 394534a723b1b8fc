/*
 * Drives the component `TVIVoNFSeX` against a test city, from choosing the city to the answers of
 * its operations. Setting the city code finds a provider row, asks `DefinicaoDoProvedor` for its
 * definition and creates the provider, whose needs and services are copied into the settings. An
 * operation then refuses to run without a provider, or clears its response object in
 * `WebService()`, fills in the request and passes it on. The city counts the requests that reach
 * it, which lets the tests tell a refusal made beforehand from a real exchange. Callbacks and the
 * city table must be in place before the code is set.
 */
#include "core/util/SecretBox.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;
using vx::nfse::test::mensagemDe;
using vx::test::AbrasfStandIn;
using vx::test::MembroDeTesteNFSe;

namespace {

// The component on the test city, its provider definition adjusted by the
// case; the city code is set by the test, as the screen sets it last.
struct Componente
{
    // Members are built in this order and destroyed in reverse. `ssl` must stay above `nfse`,
    // which is constructed with it and would otherwise receive an object not yet built.
    vx::test::ScopedHome home;
    AbrasfStandIn cidade;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    // The states reported through `OnStatusChange`, oldest first.
    std::vector<TStatusVIVoNFSe> status;

    // `geralExtra` holds lines of the form key=value that are added to the Geral section of the
    // test provider's definition, or replace keys there.
    explicit Componente(const QString &geralExtra = {})
    {
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, cidade.url());
        // Called when a provider is selected, long after the constructor has returned. The text is
        // captured by value because the parameter may refer to a temporary that is gone by then.
        nfse.DefinicaoDoProvedor = [geralExtra](const LinhaDoProvedor &) {
            vx::IniFile d = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
            // Only the first equals sign separates: "RequerLogin=1" sets RequerLogin to "1", and a
            // further sign would stay in the value. Skipping empty parts drops the piece after the
            // last line break.
            for (const QString &linha : geralExtra.split(u'\n', Qt::SkipEmptyParts))
                d.setValue(u"Geral"_s, linha.section(u'=', 0, 0), linha.section(u'=', 1));
            return d;
        };
        // The callback keeps a pointer to this object, so a `Componente` must not be copied or
        // moved once built.
        nfse.OnStatusChange = [this](TStatusVIVoNFSe s) { status.push_back(s); };
    }
};

} // namespace

// Follows the provider through its life: none at first, created by the city code, removed by a
// pair without a row, and created again by `SetProvedor`.
TEST(ComponenteNFSeX, NoProviderUntilACityAndEveryOperationSaysSo)
{
    Componente c;
    EXPECT_EQ(c.nfse.Provider(), nullptr);
    EXPECT_EQ(mensagemDe([&] { c.nfse.ConsultarNFSeporRps(u"10"_s, u"A"_s, u"1"_s); }),
              u"Nenhum provedor selecionado"_s);
    EXPECT_EQ(mensagemDe([&] { c.nfse.CancelarNFSe({}); }), u"Nenhum provedor selecionado"_s);
    // The operations were refused before anything was sent.
    EXPECT_EQ(c.cidade.Pedidos(), 0);

    // Setting the code in the settings is enough; the component creates its provider without a
    // further call.
    c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    ASSERT_NE(c.nfse.Provider(), nullptr);
    EXPECT_EQ(c.nfse.Provider()->Linha().Classe, u"MembroDeTesteNFSe"_s);

    // A system and version without a row: the previous provider is gone too.
    c.nfse.SetProvedor(TnfseProvedor::proBetha, TVersaoNFSe::ve202);
    EXPECT_EQ(c.nfse.Provider(), nullptr);
    EXPECT_EQ(mensagemDe([&] { c.nfse.ConsultarNFSeporRps(u"10"_s, u"A"_s, u"1"_s); }),
              u"Nenhum provedor selecionado"_s);

    // Back to the city's system by SetProvedor.
    c.nfse.SetProvedor(vx::test::MembroDeTesteNFSe::ProvedorDeTeste, TVersaoNFSe::ve203);
    ASSERT_NE(c.nfse.Provider(), nullptr);
    // proNenhum only writes the settings.
    c.nfse.SetProvedor(TnfseProvedor::proNenhum, TVersaoNFSe::ve100);
    EXPECT_NE(c.nfse.Provider(), nullptr);
    // From here the settings name no provider while the component still holds one, so `Provedor`
    // alone doesn't tell whether an operation can run.
    EXPECT_EQ(c.nfse.Configuracoes().Geral().Provedor, TnfseProvedor::proNenhum);
}

// Each case adds lines to the provider definition, selects the city and looks at what arrived in
// the general settings.
TEST(ComponenteNFSeX, SelectionCopiesCredentialNeedsServicesAndParticularities)
{
    struct Caso
    {
        const char *nome;
        QString geral;
        // Receives the settings after the selection and makes the checks of its case.
        std::function<void(const TGeralConfNFSe &)> verificar;
    } casos[] = {
        {"nada declarado", {}, [](const TGeralConfNFSe &g) {
             EXPECT_FALSE(g.Autenticacao.RequerLogin);
             EXPECT_TRUE(g.Autenticacao.RequerCertificado) << "a system asks for the certificate unless it says not";
             EXPECT_FALSE(g.ServicosDisponibilizados.ConsultarRps);
             EXPECT_FALSE(g.Particularidades.PermiteMaisDeUmServico);
         }},
        {"sem certificado", u"RequerCertificado=0\n"_s,
         [](const TGeralConfNFSe &g) { EXPECT_FALSE(g.Autenticacao.RequerCertificado); }},
        {"login e frase secreta", u"RequerLogin=1\nRequerFraseSecreta=true\nRequerChaveAcesso=0\n"_s,
         [](const TGeralConfNFSe &g) {
             // Both "1" and "true" switch a need on, and "0" switches it off. One that isn't
             // named, such as RequerChaveAutorizacao, stays off.
             EXPECT_TRUE(g.Autenticacao.RequerLogin);
             EXPECT_TRUE(g.Autenticacao.RequerFraseSecreta);
             EXPECT_FALSE(g.Autenticacao.RequerChaveAcesso);
             EXPECT_FALSE(g.Autenticacao.RequerChaveAutorizacao);
         }},
        {"serviços por nome", u"Servicos=ConsultarRps, cancelarnfse,ObterDANFSE\n"_s, [](const TGeralConfNFSe &g) {
             // The list is split at commas, and names match regardless of case and surrounding
             // blanks: " cancelarnfse" switches on `CancelarNfse`. Services that aren't listed
             // stay off.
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
        // Set before the city is chosen, so the new provider has to take the value over when it is
        // created.
        c.nfse.Configuracoes().Arquivos().setTabServicosExt(true);
        c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
        ASSERT_NE(c.nfse.Provider(), nullptr);
        EXPECT_TRUE(c.nfse.Provider()->ConfigGeral().TabServicosExt);
        // A change once the city is chosen reaches its provider too.
        c.nfse.Configuracoes().Arquivos().setTabServicosExt(false);
        // The provider keeps this flag in its own configuration, so a change in the settings has
        // to be passed on to it, in both directions.
        EXPECT_FALSE(c.nfse.Provider()->ConfigGeral().TabServicosExt);
        c.nfse.Configuracoes().Arquivos().setTabServicosExt(true);
        EXPECT_TRUE(c.nfse.Provider()->ConfigGeral().TabServicosExt);
        k.verificar(c.nfse.Configuracoes().Geral());
    }
}

// One component's settings assigned to another: the second reads back the
// same INI form and every inherited setting, yet stays tied to its own
// component: its own provider for the city, and later changes reach its
// provider alone.
TEST(ComponenteNFSeX, AssignedSettingsReadBackEqualAndStayWithTheirComponent)
{
    // The extra line makes the provider ask for a login, which is checked on the second component
    // after the assignment.
    Componente a(u"RequerLogin=1\n"_s);
    TConfiguracoesNFSe &fonte = a.nfse.Configuracoes();
    fonte.Geral().CNPJPrefeitura = u"11222333000181"_s;
    fonte.Geral().ConsultaAposCancelar = false;
    fonte.Geral().FormatoDiscriminacao = TFormatoDiscriminacao::fdConsolidado;
    fonte.Geral().RetirarAcentos = false;
    fonte.Geral().Emitente.RazSocial = u"Oficina da Esquina"_s;
    fonte.Geral().Emitente.setWSSenha(u"s3nha"_s);
    fonte.Geral().Emitente.DadosEmitente.InscricaoEstadual = u"110042490114"_s;
    fonte.Geral().Emitente.DadosEmitente.Email = u"loja@example.com"_s;
    fonte.Arquivos().PathNFSe = u"/srv/notas"_s;
    fonte.Arquivos().NomeLongoNFSe = true;
    fonte.Arquivos().setSepararPorMes(true);
    fonte.Arquivos().setTabServicosExt(true);
    fonte.WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taProducao;
    fonte.WebServices().setUF(u"RS"_s);
    fonte.WebServices().setTentativas(7);
    fonte.Certificados().setArquivoPFX(u"/srv/certificados/loja.pfx"_s);
    // The code comes last, so the provider is created with the other settings already in place.
    fonte.Geral().setCodigoMunicipio(9990001);
    ASSERT_NE(a.nfse.Provider(), nullptr);

    // The second component knows the test city and system.
    vx::dfe::TDFeSSL ssl;
    // It has its own `ssl`, declared first so that it outlives the component using it.
    TVIVoNFSeX b{ssl};
    MembroDeTesteNFSe::PrepararNaCidadeDeTeste(b.Configuracoes(), ssl, a.cidade.url());
    // The copied callback carries the added login line with it, so both components build their
    // provider from the same definition.
    b.DefinicaoDoProvedor = a.nfse.DefinicaoDoProvedor;

    // No code is set on `b` by hand; the assignment has to bring the city over and select it
    // there.
    b.Configuracoes().Assign(fonte);

    vx::IniFile iniA, iniB;
    fonte.GravarIni(iniA);
    b.Configuracoes().GravarIni(iniB);
    // The whole text is compared, sealed password included, so the sealed form must come out the
    // same from both trees.
    EXPECT_EQ(iniB.toText().toStdString(), iniA.toText().toStdString());
    TConfiguracoesNFSe &lida = b.Configuracoes();
    EXPECT_EQ(lida.Geral().Emitente.WSSenha(), u"s3nha"_s);
    EXPECT_EQ(lida.Geral().Emitente.DadosEmitente.InscricaoEstadual, u"110042490114"_s);
    EXPECT_FALSE(lida.Geral().RetirarAcentos);
    EXPECT_EQ(lida.Geral().xMunicipio(), fonte.Geral().xMunicipio());
    EXPECT_TRUE(lida.Arquivos().SepararPorMes());
    // `taProducao` set on the source reads back as code 1.
    EXPECT_EQ(lida.WebServices().AmbienteCodigo(), 1);
    EXPECT_EQ(lida.WebServices().UF(), u"RS"_s);
    EXPECT_EQ(lida.WebServices().Tentativas(), 7);
    EXPECT_EQ(lida.Certificados().ArquivoPFX(), u"/srv/certificados/loja.pfx"_s);

    ASSERT_NE(b.Provider(), nullptr) << "the city selected this component's own provider";
    // A shared provider would let one component change the other, which the last three checks rule
    // out by switching a flag on one side.
    EXPECT_NE(b.Provider(), a.nfse.Provider());
    EXPECT_TRUE(lida.Geral().Autenticacao.RequerLogin);
    EXPECT_TRUE(b.Provider()->ConfigGeral().TabServicosExt);
    lida.Arquivos().setTabServicosExt(false);
    EXPECT_FALSE(b.Provider()->ConfigGeral().TabServicosExt);
    EXPECT_TRUE(a.nfse.Provider()->ConfigGeral().TabServicosExt) << "the source's provider is not this tree's";
}

// One unknown name in the service list makes the whole selection fail, even though ConsultarRps
// beside it is valid.
TEST(ComponenteNFSeX, AMisspeltServiceLeavesNoProvider)
{
    Componente c(u"Servicos=ConsultarRps,CancelarNotaa\n"_s);
    const QString m = mensagemDe([&] { c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001); });
    // The message has to quote the wrong entry, so that it can be found in the definition.
    EXPECT_TRUE(m.contains(u"CancelarNotaa"_s)) << m.toStdString();
    EXPECT_EQ(c.nfse.Provider(), nullptr);
}

// Runs a query and a cancellation through to the city and back, using response objects that live
// on between calls.
TEST(ComponenteNFSeX, OperationsClearTheirResponseAndRunThroughTheCity)
{
    Componente c;
    c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
    ASSERT_NE(c.nfse.Provider(), nullptr);

    TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
    // A reference to the component's own response object, filled with leftovers. If the operation
    // didn't clear it first, the error and the old taxpayer number would still be there.
    r.Erro(u"X999"_s, u"de uma execução anterior"_s);
    r.CNPJCPFTomador = u"antigo"_s;
    c.nfse.ConsultarNFSeporRps(u"10"_s, u"A"_s, u"1"_s);
    EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(r.Sucesso);
    EXPECT_TRUE(r.CNPJCPFTomador.isEmpty());
    EXPECT_EQ(r.NumeroRps, u"10"_s);
    // 321 isn't among the arguments, so it must have been read from the city's answer.
    EXPECT_EQ(r.NumeroNota, u"321"_s);
    EXPECT_EQ(c.cidade.Pedidos(), 1);
    ASSERT_FALSE(c.status.empty());
    // The component must return to idle at the end; a state left hanging would look like an
    // operation still running.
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
    // The counter runs on over both calls: one request for the query and one for the cancellation.
    EXPECT_EQ(c.cidade.Pedidos(), 2);
    // Complaints the city collected about the requests it received; they would not show in the
    // responses checked above.
    EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
}

// Each operation checks the provider before touching its response, then
// clears it and fills the request fields the call names.
TEST(ComponenteNFSeX, OperationsFillTheirRequestFields)
{
    struct Caso
    {
        const char *nome;
        // Called twice on the same component, first without a provider and then with one.
        std::function<void(TVIVoNFSeX &)> chamar;
        // Picks the response object the operation writes to. The lambdas spell out the reference
        // as return type, since otherwise they would return a copy and not the component's object.
        std::function<TNFSeWebserviceResponse &(TWebServices &)> resposta;
        std::function<void(TWebServices &)> verificar;
    } casos[] = {
        {"situação", [](TVIVoNFSeX &n) { n.ConsultarSituacao(u"P1"_s, u"L1"_s); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ConsultaSituacao; },
         [](TWebServices &w) {
             EXPECT_EQ(w.ConsultaSituacao.Protocolo, u"P1"_s);
             EXPECT_EQ(w.ConsultaSituacao.NumeroLote, u"L1"_s);
         }},
        {"lote", [](TVIVoNFSeX &n) { n.ConsultarLoteRps(u"P2"_s, u"L2"_s); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ConsultaLoteRps; },
         [](TWebServices &w) { EXPECT_EQ(w.ConsultaLoteRps.Protocolo, u"P2"_s); }},
        {"evento sem tipo", [](TVIVoNFSeX &n) { n.ConsultarEvento(u"K"_s); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ConsultarEvento; },
         [](TWebServices &w) {
             EXPECT_EQ(w.ConsultarEvento.ChaveNFSe, u"K"_s);
             // With the key alone, no event type is set and the sequence stays 0.
             EXPECT_EQ(w.ConsultarEvento.tpEvento, TtpEvento::teNenhum);
             EXPECT_EQ(w.ConsultarEvento.nSeqEvento, 0);
         }},
        {"evento com sequência 0", [](TVIVoNFSeX &n) { n.ConsultarEvento(u"K"_s, TtpEvento::teCancelamento, 0); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ConsultarEvento; },
         [](TWebServices &w) {
             EXPECT_EQ(w.ConsultarEvento.tpEvento, TtpEvento::teCancelamento);
             // Once a type is given, a sequence of 0 is raised to 1.
             EXPECT_EQ(w.ConsultarEvento.nSeqEvento, 1);
         }},
        {"DF-e por NSU", [](TVIVoNFSeX &n) { n.ConsultarDFe(42); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ConsultarDFe; },
         [](TWebServices &w) {
             EXPECT_EQ(w.ConsultarDFe.NSU, 42);
             // The two forms of `ConsultarDFe` exclude each other: by NSU the key stays empty, and
             // by key the NSU becomes -1.
             EXPECT_TRUE(w.ConsultarDFe.ChaveNFSe.isEmpty());
         }},
        {"DF-e por chave", [](TVIVoNFSeX &n) { n.ConsultarDFe(u"CH"_s); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ConsultarDFe; },
         [](TWebServices &w) {
             EXPECT_EQ(w.ConsultarDFe.NSU, -1);
             EXPECT_EQ(w.ConsultarDFe.ChaveNFSe, u"CH"_s);
         }},
        {"parâmetros", [](TVIVoNFSeX &n) { n.ConsultarParametros(TParamMunic::pmRetencoes, u"1.01"_s); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ConsultarParam; },
         [](TWebServices &w) {
             EXPECT_EQ(w.ConsultarParam.tpParamMunic, TParamMunic::pmRetencoes);
             EXPECT_EQ(w.ConsultarParam.CodigoServico, u"1.01"_s);
             // The city isn't an argument of the call; it is taken from the selected code in the
             // settings.
             EXPECT_EQ(w.ConsultarParam.CodigoMunicipio, 9990001);
         }},
        {"link", [](TVIVoNFSeX &n) {
             TInfConsultaLinkNFSe i;
             i.NumeroRps = 7;
             i.Pagina = 2;
             i.CnpjCpfToma = u"123"_s;
             n.ConsultarLinkNFSe(i);
         },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ConsultaLinkNFSe; },
         [](TWebServices &w) {
             EXPECT_EQ(w.ConsultaLinkNFSe.InfConsultaLinkNFSe.NumeroRps, 7);
             EXPECT_EQ(w.ConsultaLinkNFSe.InfConsultaLinkNFSe.Pagina, 2);
             EXPECT_EQ(w.ConsultaLinkNFSe.InfConsultaLinkNFSe.CnpjCpfToma, u"123"_s);
         }},
        {"evento", [](TVIVoNFSeX &n) {
             TInfEvento e;
             TpedRegEvento &p = e.pedRegEvento;
             // Set on purpose, to show that an identifier from the caller is not carried over.
             p.ID = u"PRE-DO-CHAMADOR"_s;
             p.tpAmb = 2;
             p.verAplic = u"Vendrix"_s;
             p.dhEvento = QDateTime(QDate(2026, 12, 30), QTime(10, 0), QTimeZone(-3 * 3600));
             p.chNFSe = u"CH3"_s;
             p.nPedRegEvento = 3;
             p.tpEvento = TtpEvento::teCancelamentoSubstituicao;
             p.cMotivo = 2;
             // The text must arrive without accents and with the line break turned into a
             // semicolon, as compared below.
             p.xMotivo = u"Serviço não prestado\r\nvalor errado"_s;
             p.chSubstituta = u"CH4"_s;
             n.EnviarEvento(e);
         },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.EnviarEvento; },
         [](TWebServices &w) {
             const TpedRegEvento &p = w.EnviarEvento.InfEvento.pedRegEvento;
             EXPECT_TRUE(p.ID.isEmpty()); // the preparation makes it
             EXPECT_EQ(p.tpAmb, 2);
             EXPECT_EQ(p.verAplic, u"Vendrix"_s);
             // The other event fields arrive unchanged, including the time with its offset of
             // three hours behind UTC.
             EXPECT_EQ(p.dhEvento, QDateTime(QDate(2026, 12, 30), QTime(10, 0), QTimeZone(-3 * 3600)));
             EXPECT_EQ(p.chNFSe, u"CH3"_s);
             EXPECT_EQ(p.nPedRegEvento, 3);
             EXPECT_EQ(p.tpEvento, TtpEvento::teCancelamentoSubstituicao);
             EXPECT_EQ(p.cMotivo, 2);
             EXPECT_EQ(p.xMotivo, u"Servico nao prestado;valor errado"_s);
             EXPECT_EQ(p.chSubstituta, u"CH4"_s);
         }},
        {"DANFSe", [](TVIVoNFSeX &n) { n.ObterDANFSE(u"CH2"_s); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.ObterDANFSE; },
         [](TWebServices &w) { EXPECT_EQ(w.ObterDANFSE.ChaveNFSe, u"CH2"_s); }},
        {"gerar lote", [](TVIVoNFSeX &n) { n.GerarLote(u"88"_s, 3, TmodoEnvio::meLoteSincrono); },
         [](TWebServices &w) -> TNFSeWebserviceResponse & { return w.Gerar; },
         [](TWebServices &w) {
             EXPECT_EQ(w.Gerar.NumeroLote, u"88"_s);
             EXPECT_EQ(w.Gerar.ModoEnvio, TmodoEnvio::meLoteSincrono);
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Componente c;
        // Taken before the city is chosen and used until the end, so choosing a city must not
        // replace the response objects.
        TNFSeWebserviceResponse &r = k.resposta(c.nfse.WebService());
        r.Erro(u"X999"_s, u"anterior"_s);
        EXPECT_EQ(mensagemDe([&] { k.chamar(c.nfse); }), u"Nenhum provedor selecionado"_s);
        // ASSERT, because `first()` on an empty list is not allowed.
        ASSERT_EQ(r.Erros.size(), 1); // untouched without a provider
        EXPECT_EQ(r.Erros.first().Codigo, u"X999"_s);

        c.nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
        k.chamar(c.nfse);
        k.verificar(c.nfse.WebService());
        // The test member's system offers none of these messages.
        ASSERT_EQ(r.Erros.size(), 1);
        // There is one error before and after, so the code tells them apart: X999 was cleared and
        // X001 is the new refusal. The request fields are filled in nonetheless, which is what
        // `verificar` looks at.
        EXPECT_EQ(r.Erros.first().Codigo, u"X001"_s);
        // The refusal comes before anything is sent to the city.
        EXPECT_EQ(c.cidade.Pedidos(), 0);
    }
}
