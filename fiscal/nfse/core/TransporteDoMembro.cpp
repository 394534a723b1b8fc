#include "fiscal/nfse/core/TransporteDoMembro.h"

#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

#include <QUrl>

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

} // namespace

TransporteDoMembro::TransporteDoMembro(const MembroABRASF &membro, bool producao, vx::dfe::TDFeSSL &ssl,
                                       DadosDoFio modelo, QString chave, QString autorizacao)
    : m_membro(membro), m_producao(producao), m_ssl(ssl), m_modelo(std::move(modelo)), m_chave(std::move(chave)),
      m_autorizacao(std::move(autorizacao))
{
}

QString TransporteDoMembro::expandir(const QString &texto) const
{
    return QString(texto)
        .replace(u"{raiz}"_s, m_producao ? m_membro.RaizNamespaceProducao : m_membro.RaizNamespaceHomologacao)
        .replace(u"{servico}"_s, m_producao ? m_membro.NamespaceServicoProducao : m_membro.NamespaceServicoHomologacao);
}

const OperacaoDoMembro &TransporteDoMembro::operacao(const QString &secao) const
{
    const OperacaoDoMembro *op = m_membro.Operacao(secao);
    if (!op)
        throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(secao));
    return *op;
}

QString TransporteDoMembro::Corpo(const QString &secao, const QString &mensagem, const QString &cabecalho) const
{
    const OperacaoDoMembro &op = operacao(secao);
    const QString abertura = expandir(op.Elemento);
    const QString nome = abertura.section(u' ', 0, 0);
    QString token = m_membro.Token;
    token.replace(u"{chave}"_s, m_chave.toHtmlEscaped()).replace(u"{autorizacao}"_s, m_autorizacao.toHtmlEscaped());
    QString dentro = op.Modelo;
    dentro.replace(u"{token}"_s, token);
    // The header first: the carried message may itself hold the text "{cabecalho}".
    if (dentro.contains(u"{cabecalho}"_s))
        dentro.replace(u"{cabecalho}"_s, EmbalarMensagem(op.Portador, cabecalho));
    dentro.replace(u"{mensagem}"_s, EmbalarMensagem(op.Portador, mensagem, cabecalho));
    return u'<' + abertura + u'>' + dentro + u"</"_s + nome + u'>';
}

QString TransporteDoMembro::CortarNoCaminho(const QString &limpo, const QStringList &caminho)
{
    if (caminho.isEmpty())
        return limpo;
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(u"<vx-retorno>"_s + RemoverDeclaracaoXml(limpo) + u"</vx-retorno>"_s,
                        vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &) {
        return limpo;
    }
    const TVIVoXmlNode *achado = nullptr;
    const TVIVoXmlNode *de = doc.Root();
    for (const QString &nome : caminho)
        if (const TVIVoXmlNode *n = vx::dfe::FindInTreeAnyNs(de, nome)) {
            achado = n;
            de = n;
        }
    if (!achado)
        return limpo;
    return TemElementos(achado) ? achado->OuterXml() : achado->Content().trimmed();
}

QString TransporteDoMembro::Enviar(const ChamadaNFSe &c)
{
    const OperacaoDoMembro &op = operacao(c.Operacao);
    DadosDoFio d = m_modelo;
    d.Mensagem = Corpo(c.Operacao, c.Mensagem, c.Cabecalho);
    d.Acao = expandir(op.Acao);
    d.NameSpaces.clear();
    // "{urlraiz}": the scheme and host (and port) of the operation's URL;
    // "{ambiente}": "producao" or "homologacao".
    const QUrl url(c.URL);
    const QString urlRaiz = url.scheme() + u"://"_s + url.host() + (url.port() > 0 ? u':' + QString::number(url.port()) : QString());
    for (const QString &ns : op.NameSpaces)
        d.NameSpaces << expandir(ns)
                            .replace(u"{urlraiz}"_s, urlRaiz)
                            .replace(u"{ambiente}"_s, m_producao ? u"producao"_s : u"homologacao"_s);
    if (d.MimeType.isEmpty())
        d.MimeType = m_membro.MimeType.isEmpty()
                         ? (m_membro.Transporte == TFormaDoFio::Soap12 ? u"application/soap+xml"_s : u"text/xml"_s)
                         : m_membro.MimeType;
    if (d.NomeArquivo.isEmpty())
        d.NomeArquivo = c.Prefixo + u"-env.xml"_s;
    m_envio.clear();
    m_retorno.clear();
    const PedidoNoFio p = PrepararEnvio(m_membro.Transporte, d);
    QStringList segredos;
    for (const QString &s : {m_chave, m_autorizacao})
        if (!s.isEmpty())
            segredos << s << s.toHtmlEscaped();
    m_envio = QString::fromUtf8(Mascarar(p.CopiaParaSalvar, segredos));
    m_ssl.CabecalhosExtras = p.Cabecalhos;
    try {
        m_retorno = m_ssl.EnviarCorpo(p.Corpo, c.URL, p.ContentType, {}, false);
    } catch (...) {
        m_ssl.CabecalhosExtras.clear();
        throw;
    }
    m_ssl.CabecalhosExtras.clear();
    if (!m_membro.StatusHttpDepoisDaLimpeza)
        VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
    if (m_retorno.trimmed().isEmpty())
        throw vx::dfe::EVIVoDFeException(u"O webservice da prefeitura respondeu sem conteúdo."_s);
    const QString limpo = AplicarLimpeza(m_membro.Limpeza, m_retorno, m_membro.Transporte);
    if (m_membro.StatusHttpDepoisDaLimpeza && !limpo.startsWith(u"<a><ListaMensagemRetorno>"_s))
        VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
    return CortarNoCaminho(limpo, op.CaminhoDoRetorno);
}

} // namespace vx::nfse
