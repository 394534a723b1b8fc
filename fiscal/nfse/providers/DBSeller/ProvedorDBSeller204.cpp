/*
 * Makes the ABRASF 2.04 layout depend on one setting, the service namespace of the city for the
 * current environment. The constructor finds the provider's row and copies its settings and
 * operation names; the Preparar overrides ask for the namespace before the layout builds a
 * message, and the transport gets it as a token when it is created. The query of provided services
 * is assembled here, while the other messages are left to the layout. A reply without the expected
 * list is searched for the DBSeller error.
 */
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller204.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/TransporteDoMembro.h"
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderDBSeller204::TVIVoNFSeProviderDBSeller204(const LinhaDoProvedor &linha,
                                                           TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(linha, configuracoes, ssl, definicao)
{
    // The row is chosen by provider and version together. When none matches, m_membro stays null,
    // the object remains as the layout made it and CriarTransporte falls back to the layout's
    // transport.
    m_membro = TabelaDeMembrosABRASF::Padrao().Procurar(configuracoes.Geral().xProvedor(),
                                                        VersaoNFSeToStr(configuracoes.Geral().Versao));
    if (!m_membro)
        return;
    m_membro->AplicarEm(*this);
    // Each key of the row serves both as the message's key and as its operation name. This comes
    // after AplicarEm, so the name set here is the one that stays.
    for (auto it = m_membro->Operacoes.cbegin(); it != m_membro->Operacoes.cend(); ++it)
        ConfigMsgDados.Mensagens[it.key()].Operacao = it.key();
}

void TVIVoNFSeProviderDBSeller204::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderDBSeller204>(u"TVIVoNFSeProviderDBSeller204"_s);
}

// With a null response this only asks for the namespace; with a response, an empty result also
// records X128, once for each call. A value of blanks counts as empty. In production the message
// names "ProNameSpace", otherwise "HomNameSpace".
QString TVIVoNFSeProviderDBSeller204::nameSpaceDoServico(TNFSeWebserviceResponse *r) const
{
    // Configuracoes() is not callable on a const object, hence the cast; the settings are only
    // read here.
    auto &cfg = const_cast<TVIVoNFSeProviderDBSeller204 *>(this)->Configuracoes();
    const bool producao = cfg.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const QString ns = (producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao).NameSpace.trimmed();
    if (ns.isEmpty() && r)
        r->Erro(u"X128"_s,
                u"Namespace do serviço DBSeller não informado para a cidade %1 em %2: preencha %3NameSpace na "
                u"tabela de cidades."_s.arg(QString::number(cfg.Geral().CodigoMunicipio()),
                                            producao ? u"produção"_s : u"homologação"_s,
                                            producao ? u"Pro"_s : u"Hom"_s));
    return ns;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderDBSeller204::CriarTransporte()
{
    if (!m_membro || m_membro->Operacoes.isEmpty())
        return TVIVoNFSeProviderABRASFv2::CriarTransporte();
    const QString ns = nameSpaceDoServico(nullptr);
    // The Preparar methods put this lack in their response; there is no response to write to here,
    // so it leaves as an exception.
    if (ns.isEmpty())
        throw EVIVoNFSeException(u"Namespace do serviço DBSeller não informado na tabela de cidades."_s);
    SSL().UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    auto fio = TransporteDoMembro::DaConfiguracao(*m_membro, Configuracoes(), SSL(), ConfigTransporte.MimeType);
    // The token has to be set before the transport is handed over, since this method is what gives
    // it the city's namespace.
    fio->DefinirValorDoToken(u"nsservico"_s, ns);
    return fio;
}

// An empty namespace ends the step with X128 in the response and the layout not called. The other
// Preparar methods below open with the same test, so a new operation needs it too.
void TVIVoNFSeProviderDBSeller204::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (!nameSpaceDoServico(&r).isEmpty())
        TVIVoNFSeProviderABRASFv2::PrepararEmitir(r);
}

void TVIVoNFSeProviderDBSeller204::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (!nameSpaceDoServico(&r).isEmpty())
        TVIVoNFSeProviderABRASFv2::PrepararConsultaLoteRps(r);
}

void TVIVoNFSeProviderDBSeller204::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (!nameSpaceDoServico(&r).isEmpty())
        TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
}

void TVIVoNFSeProviderDBSeller204::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    if (!nameSpaceDoServico(&r).isEmpty())
        TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSe(r);
}

void TVIVoNFSeProviderDBSeller204::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (!nameSpaceDoServico(&r).isEmpty())
        TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
}

void TVIVoNFSeProviderDBSeller204::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    if (!nameSpaceDoServico(&r).isEmpty())
        TVIVoNFSeProviderABRASFv2::PrepararSubstituiNFSe(r);
}

void TVIVoNFSeProviderDBSeller204::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    if (nameSpaceDoServico(&r).isEmpty())
        return;
    QString conteudo;
    // False means no content to send: the method ends before Metodo and ArquivoEnvio are set. The
    // issuer is passed as a function, to be built from this response when asked for.
    if (!ConteudoDaConsultaDePrestados(r, [&] { return IdentificacaoDoEmitente(r); }, conteudo))
        return;
    // The query's own namespace comes first, and that of "XmlRps" replaces it when the entry is
    // missing or empty. If both are empty, the request goes without an xmlns attribute.
    const TDocElement *elemento = ConfigMsgDados.Mensagem(u"ConsultarNFSeServicoPrestado"_s);
    if (!elemento || elemento->xmlns.isEmpty())
        elemento = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    const QString ns = elemento ? elemento->xmlns : QString();
    r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
    // The namespace is declared on the outer element only; "ConsultarNfseEnvio" and its content
    // have no prefix and inherit it.
    r.ArquivoEnvio = u"<ConsultarNfseServicoPrestadoEnvio"_s + (ns.isEmpty() ? QString() : u" xmlns=\""_s + ns + u'"') +
                     u"><ConsultarNfseEnvio>"_s + conteudo + u"</ConsultarNfseEnvio></ConsultarNfseServicoPrestadoEnvio>"_s;
}

void TVIVoNFSeProviderDBSeller204::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaResposta(r);
}

void TVIVoNFSeProviderDBSeller204::ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                          const QString &lista, const QString &)
{
    // The layout has read its lists already.
    if (!raiz || vx::dfe::FindInTreeAnyNs(raiz, lista))
        return;
    LerErroDoWebServiceDBSeller(raiz, r);
}

} // namespace vx::nfse
