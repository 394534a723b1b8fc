/*
 * Sends SOAP 1.1 requests whose message is already the whole body, and holds the helpers used
 * around such a call. Enviar builds the request, keeps a masked copy of it and the raw reply in
 * members, and returns the trimmed reply. ValorDaCidadeNoAmbiente and NameSpaceDoServico choose
 * settings before the call. After it, LerRespostaXml turns the reply text into a node through
 * ConteudoDaResposta and records failures on the response object rather than letting exceptions
 * out.
 */
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::nfse {

TransporteSoapProprio::TransporteSoapProprio(vx::dfe::TDFeSSL &ssl, QStringList nameSpaces, QString prefixoDaAcao,
                                             QStringList segredos)
    : m_ssl(ssl), m_nameSpaces(std::move(nameSpaces)), m_prefixoDaAcao(std::move(prefixoDaAcao)),
      m_segredos(std::move(segredos))
{
}

QString TransporteSoapProprio::Enviar(const ChamadaNFSe &c)
{
    DadosDoFio d;
    d.Mensagem = c.Mensagem;
    d.Acao = m_prefixoDaAcao.isEmpty() ? c.SoapAction : m_prefixoDaAcao + c.Operacao;
    d.NameSpaces = m_nameSpaces;
    d.MimeType = u"text/xml"_s;
    // Both texts are emptied before the request is built, so a call that fails halfway does not
    // leave those of the previous call behind.
    m_envio.clear();
    m_retorno.clear();
    const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
    // Stored before the post, so the masked request is still there when the sending throws.
    m_envio = QString::fromUtf8(Mascarar(p.CopiaParaSalvar, m_segredos));
    m_retorno = EnviarComCabecalhos(m_ssl, p, c.URL);
    // The result code belongs to the post just made, and m_retorno is already filled, so the reply
    // survives an exception raised here.
    VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
    return m_retorno.trimmed();
}

QString ValorDaCidadeNoAmbiente(TConfiguracoesNFSe &cfg, const TVIVoNFSeXProvider &p, const QString &chave)
{
    const bool producao = cfg.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const QString valor = cfg.Cidades().Valor(p.ConfigGeral().CodIBGE, (producao ? u"Pro"_s : u"Hom"_s) + chave);
    if (!valor.isEmpty())
        return valor;
    const TWebserviceInfo &info = producao ? p.ConfigWebServices.Producao : p.ConfigWebServices.Homologacao;
    if (chave == u"SoapAction"_s)
        return info.SoapAction;
    if (chave == u"LinkURL"_s)
        return info.LinkURL;
    if (chave == u"NameSpace"_s)
        return info.NameSpace;
    // Other keys have no system-wide value: they come from the city's row or come back empty.
    return {};
}

QString NameSpaceDoServico(TConfiguracoesNFSe &cfg, const TVIVoNFSeXProvider &p)
{
    const QString ns = ValorDaCidadeNoAmbiente(cfg, p, u"NameSpace"_s).trimmed();
    if (ns.isEmpty())
        throw EVIVoNFSeException(cfg.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao
                                     ? u"Não informado o NameSpace de Produção, favor entrar em contato com a "
                                       u"Prefeitura ou Provedor."_s
                                     : u"Não informado o NameSpace de Homologação, favor entrar em contato com a "
                                       u"Prefeitura ou Provedor."_s);
    return ns;
}

// The node returned lives inside `doc`, so the caller has to keep `doc` alive for as long as it
// reads the node.
const vx::dfe::TVIVoXmlNode *ConteudoDaResposta(vx::dfe::TVIVoXmlDocument &doc, const QString &resposta)
{
    // The text is already characters: a declaration would name the bytes it
    // came in.
    doc.LoadFromXml(EscaparEComerciaisSoltos(RemoverDeclaracaoXml(resposta.trimmed())));
    const vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    if (!raiz)
        return nullptr;
    if (raiz->LocalName() != u"Envelope"_s)
        return raiz;
    const vx::dfe::TVIVoXmlNode *corpo = raiz->Childrens().FindAnyNs(u"Body"_s);
    if (!corpo)
        return nullptr;
    // Non-element nodes, such as the white space between tags, are skipped.
    for (const auto &c : corpo->Childrens())
        if (c->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement)
            return c.get();
    return nullptr;
}

CampoDoLeiaute CampoDeTexto(const QString &elemento, int min, int max, int ocorrencia, QString &(*campo)(TNFSe &), bool digitos)
{
    return ValorDe(
        elemento, vx::dfe::TVIVoTipoCampo::tcStr, min, max, ocorrencia,
        [campo, digitos](const TNFSe &n, int) {
            // The accessor takes a mutable note so that one function serves both writing and
            // reading; it must only hand back the reference and change nothing. With `digitos`,
            // "12.345-6" goes out as "123456".
            const QString v = campo(const_cast<TNFSe &>(n));
            return QVariant(digitos ? vx::TextFold::digitsOnly(v) : v);
        },
        [campo](TNFSe &n, int, const QVariant &v) { campo(n) = v.toString(); });
}

const vx::dfe::TVIVoXmlNode *LerRespostaXml(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r,
                                            const std::function<void(const vx::dfe::TVIVoXmlNode &)> &mensagens)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return nullptr;
    }
    try {
        const vx::dfe::TVIVoXmlNode *raiz = ConteudoDaResposta(doc, r.ArquivoRetorno);
        if (!raiz)
            throw EVIVoNFSeException(u"Webservice não retornou informações"_s);
        // Runs inside the try, so an exception from the callback also ends as "X999" and null.
        // Errors the callback merely records do not stop the root from being returned.
        mensagens(*raiz);
        return raiz;
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        return nullptr;
    }
}

} // namespace vx::nfse
