/*
 * Sends ABRASF 2.01 messages with Adm's credentials placed inside them. The base class validates
 * the plain message; ValidarSchema then checks user and keys, builds the escaped block and lets
 * InserirCredenciais put it where the operation wants it. CriarTransporte gives the transport a
 * copy of the provider's row carrying the city's namespace. Batches are sent asynchronously.
 */
#include "fiscal/nfse/providers/Adm/ProvedorAdm.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TransporteDoMembro.h"
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/providers/comum/InserirAntes.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderAdm201::TVIVoNFSeProviderAdm201(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                                 vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(linha, configuracoes, ssl, definicao)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
}

void TVIVoNFSeProviderAdm201::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderAdm201>(u"TVIVoNFSeProviderAdm201"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderAdm201::NovoEscritor(TNFSe &nfse)
{
    auto w = TVIVoNFSeProviderABRASFv2::NovoEscritor(nfse);
    w->TagTomador = u"TomadorServico"_s;
    return w;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderAdm201::CriarTransporte()
{
    if (!Membro())
        return TVIVoNFSeProviderABRASFv2::CriarTransporte();
    // "{servico}" is the city's namespace of the environment.
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const TWebserviceInfo &info = producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao;
    // A copy, so that the provider's row keeps its own namespaces; as a member it lives as long as
    // the provider.
    m_linhaDaCidade = *Membro();
    // An empty namespace leaves the row's own values in place.
    if (!info.NameSpace.trimmed().isEmpty())
        m_linhaDaCidade.NamespaceServicoProducao = m_linhaDaCidade.NamespaceServicoHomologacao = info.NameSpace.trimmed();
    return CriarTransporteDoMembro(m_linhaDaCidade, Configuracoes(), SSL(), ConfigGeral().UseCertificateHTTP,
                                   ConfigTransporte.MimeType);
}

QString TVIVoNFSeProviderAdm201::InserirCredenciais(const QString &mensagem, const QString &operacao,
                                                    const QString &bloco)
{
    // The inner call puts the block before QuantidadeRps, the outer one then puts Resposta before
    // ListaRps.
    if (operacao == u"Recepcionar"_s || operacao == u"RecepcionarSincrono"_s)
        return InserirAntes(InserirAntes(mensagem, u"<QuantidadeRps>"_s, bloco), u"<ListaRps>"_s, u"<Resposta>1</Resposta>"_s);
    // In the queries the block becomes the last content of Prestador.
    if (operacao == u"ConsultarLote"_s || operacao == u"ConsultarNFSeRps"_s || operacao == u"ConsultarNFSePorFaixa"_s ||
        operacao == u"ConsultarNFSeServicoPrestado"_s || operacao == u"ConsultarNFSeServicoTomado"_s)
        return InserirAntes(mensagem, u"</Prestador>"_s, bloco);
    // In a cancellation it stands right before the city code.
    if (operacao == u"CancelarNFSe"_s)
        return InserirAntes(mensagem, u"<CodigoMunicipio>"_s, bloco);
    // Reached by GerarNFSe and SubstituirNFSe, for example.
    return mensagem;
}

void TVIVoNFSeProviderAdm201::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The schema sees the message as the layout writes it, without the block.
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
    if (!r.Erros.isEmpty())
        return;
    // These checks run for each operation, also for those that get no block, and come before any
    // change to r.ArquivoEnvio, so a refused message never holds the credentials.
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    if (e.WSUser.trimmed().isEmpty()) {
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
        return;
    }
    if (e.WSChaveAcesso().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
        return;
    }
    if (e.WSChaveAutoriz().trimmed().isEmpty()) {
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
        return;
    }
    // Escaped: a "<" or "&" in a key cannot break the message.
    const QString bloco = u"<Key>"_s + e.WSChaveAcesso().toHtmlEscaped() + u"</Key><Auth>"_s +
                          e.WSChaveAutoriz().toHtmlEscaped() + u"</Auth><RequestId>"_s + e.WSUser.toHtmlEscaped() +
                          u"</RequestId>"_s;
    // Here mensagem is the operation's name, which picks the place of the block.
    r.ArquivoEnvio = InserirCredenciais(r.ArquivoEnvio, mensagem, bloco);
}

} // namespace vx::nfse
