/*
 * Sets up the ABRASF 2.0x provider for Actcon's cities, 2.01 as the base and 2.02 derived from it.
 * The constructors choose the schema folder by environment and call AjustarVersao, which puts
 * version, namespace and schema file on the messages. CriarTransporte passes the city's service
 * namespace and action prefix to the transport, and NovoEscritor sets the date formats and the
 * taker's element on the writer. The environment's values come from infoDoAmbiente.
 */
#include "fiscal/nfse/providers/Actcon/ProvedorActcon.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TransporteDoMembro.h"
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Any environment other than production gets the homologation settings. The result refers to the
// provider's own configuration, not to a copy.
const TWebserviceInfo &infoDoAmbiente(TVIVoNFSeXProvider &p, TConfiguracoesNFSe &c)
{
    return c.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao ? p.ConfigWebServices.Producao
                                                                             : p.ConfigWebServices.Homologacao;
}

} // namespace

TVIVoNFSeProviderActcon201::TVIVoNFSeProviderActcon201(const LinhaDoProvedor &linha,
                                                       TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                       const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(linha, configuracoes, ssl, definicao)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // The schemas of each environment live in their own folder.
    const bool producao = configuracoes.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    // An empty folder stays empty instead of turning into a bare "/Producao".
    if (!ConfigSchemas.Pasta.isEmpty())
        ConfigSchemas.Pasta = ConfigSchemas.Pasta + (producao ? u"/Producao"_s : u"/Homologacao"_s);
    AjustarVersao(u"2.01"_s, u"nfse_v201.xsd"_s);
}

// May run more than once: for a 2.02 provider it runs with 2.01 first and then again with 2.02,
// and the last call wins.
void TVIVoNFSeProviderActcon201::AjustarVersao(const QString &versaoDados, const QString &schema)
{
    ConfigWebServices.VersaoDados = versaoDados;
    ConfigWebServices.VersaoAtrib = u"1.00"_s;
    // Every message in the city's XML namespace of the environment.
    const QString ns = infoDoAmbiente(*this, Configuracoes()).XMLNameSpace.trimmed();
    // Without a namespace for the environment the messages keep the one they have; the schema is
    // replaced in either case.
    for (auto it = ConfigMsgDados.Mensagens.begin(); it != ConfigMsgDados.Mensagens.end(); ++it) {
        if (!ns.isEmpty())
            it->xmlns = ns;
        it->Schema = schema;
    }
    ConfigSchemas.Validar = true;
    ConfigMsgDados.DadosCabecalho = GetDadosCabecalho();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderActcon201::CriarTransporte()
{
    if (!Membro())
        return TVIVoNFSeProviderABRASFv2::CriarTransporte();
    // "{servico}" is the city's namespace of the environment, "{soapaction}"
    // its action prefix.
    const TWebserviceInfo &info = infoDoAmbiente(*this, Configuracoes());
    // The provider's row stays untouched: the namespace goes into a copy, held in a member so that
    // it lives as long as the provider.
    m_linhaDaCidade = *Membro();
    // Both fields get the same value because info was already chosen by environment.
    m_linhaDaCidade.NamespaceServicoProducao = m_linhaDaCidade.NamespaceServicoHomologacao = info.NameSpace.trimmed();
    return CriarTransporteDoMembro(m_linhaDaCidade, Configuracoes(), SSL(), ConfigGeral().UseCertificateHTTP,
                                   ConfigTransporte.MimeType, info.SoapAction.trimmed());
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderActcon201::NovoEscritor(TNFSe &nfse)
{
    auto w = TVIVoNFSeProviderABRASFv2::NovoEscritor(nfse);
    w->FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDat;
    w->FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDat;
    w->TagTomador = u"TomadorServico"_s;
    return w;
}

void TVIVoNFSeProviderActcon201::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderActcon201>(u"TVIVoNFSeProviderActcon201"_s);
}

TVIVoNFSeProviderActcon202::TVIVoNFSeProviderActcon202(const LinhaDoProvedor &linha,
                                                       TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                       const vx::IniFile &definicao)
    : TVIVoNFSeProviderActcon201(linha, configuracoes, ssl, definicao)
{
    AjustarVersao(u"2.02"_s, u"nfse_v202.xsd"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderActcon202::NovoEscritor(TNFSe &nfse)
{
    // Starts from the 2.01 writer, so what differs must be set again here; the competence date
    // stays without time.
    auto w = TVIVoNFSeProviderActcon201::NovoEscritor(nfse);
    const QString data = ConfigGeral().Params.ValorParametro(u"DataEmissao"_s);
    // The text is searched in any letter case; an empty parameter gives date and time.
    w->FormatoEmissao = data.contains(u"Date"_s, Qt::CaseInsensitive) ? vx::dfe::TVIVoTipoCampo::tcDat
                                                                      : vx::dfe::TVIVoTipoCampo::tcDatHor;
    w->DivAliq100 = !ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    w->TagTomador = u"Tomador"_s;
    return w;
}

void TVIVoNFSeProviderActcon202::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderActcon202>(u"TVIVoNFSeProviderActcon202"_s);
}

} // namespace vx::nfse
