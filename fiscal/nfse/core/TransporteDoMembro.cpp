#include "fiscal/nfse/core/TransporteDoMembro.h"

#include "fiscal/nfse/core/NosXml.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

#include <QUrl>

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

std::unique_ptr<ITransporteNFSe> CriarTransporteDoMembro(const MembroABRASF &membro, TConfiguracoesNFSe &configuracoes,
                                                         vx::dfe::TDFeSSL &ssl, bool certificadoNoHttp,
                                                         const QString &mimeType, const QString &soapActionDaCidade)
{
    // The certificate goes on the connection only where the city asks for it;
    // the server's certificate is verified either way.
    ssl.UseCertificateHTTP = certificadoNoHttp;
    auto t = TransporteDoMembro::DaConfiguracao(membro, configuracoes, ssl, mimeType);
    t->setSoapActionDaCidade(soapActionDaCidade);
    return t;
}

TransporteDoMembro::TransporteDoMembro(const MembroABRASF &membro, bool producao, vx::dfe::TDFeSSL &ssl,
                                       DadosDoFio modelo, QString chave, QString autorizacao)
    : m_membro(membro), m_producao(producao), m_ssl(ssl), m_modelo(std::move(modelo)), m_chave(std::move(chave)),
      m_autorizacao(std::move(autorizacao))
{
}

std::unique_ptr<TransporteDoMembro> TransporteDoMembro::DaConfiguracao(const MembroABRASF &membro,
                                                                       TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                       const QString &mimeType)
{
    const TEmitenteConfNFSe &e = c.Geral().Emitente;
    DadosDoFio modelo;
    modelo.MimeType = mimeType;
    modelo.Usuario = e.WSUser;
    modelo.Senha = e.WSSenha();
    modelo.xProvedor = c.Geral().xProvedor();
    const bool producao = c.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    auto fio = std::make_unique<TransporteDoMembro>(membro, producao, ssl, std::move(modelo), e.WSChaveAcesso(),
                                                    e.WSChaveAutoriz());
    // Some systems name the city and the provider in every call, beside the keys.
    fio->DefinirValorDoToken(u"municipio"_s, QString::number(c.Geral().CodigoMunicipio()));
    fio->DefinirValorDoToken(u"cnpj"_s, vx::TextFold::digitsOnly(e.CNPJ));
    return fio;
}

QString TransporteDoMembro::expandir(const QString &texto) const
{
    return QString(texto)
        .replace(u"{raiz}"_s, m_producao ? m_membro.RaizNamespaceProducao : m_membro.RaizNamespaceHomologacao)
        .replace(u"{servico}"_s, m_producao ? m_membro.NamespaceServicoProducao : m_membro.NamespaceServicoHomologacao)
        .replace(u"{soapaction}"_s, m_soapActionDaCidade);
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
    token.replace(u"{chave}"_s, m_chave.toHtmlEscaped())
        .replace(u"{chave-minusculas}"_s, m_chave.toLower().toHtmlEscaped())
        .replace(u"{autorizacao}"_s, m_autorizacao.toHtmlEscaped())
        .replace(u"{usuario}"_s, m_modelo.Usuario.toHtmlEscaped())
        .replace(u"{senha}"_s, m_modelo.Senha.toHtmlEscaped());
    for (auto it = m_valores.cbegin(); it != m_valores.cend(); ++it)
        token.replace(u'{' + it.key() + u'}', it.value().toHtmlEscaped());
    QString dentro = op.Modelo;
    dentro.replace(u"{token}"_s, token);
    // "{cabecalho}": the header in the operation's carrier, where the row
    // puts it in an element of its own.
    if (dentro.contains(u"{cabecalho}"_s))
        dentro.replace(u"{cabecalho}"_s, EmbalarMensagem(op.Portador, cabecalho));
    QString enviada = mensagem;
    if (!m_membro.MensagemSemNameSpace.isEmpty())
        enviada.remove(u" xmlns=\""_s + m_membro.MensagemSemNameSpace + u'"');
    // The header first: the carried message may itself hold the text "{cabecalho}".
    if (dentro.contains(u"{cabecalho}"_s))
        dentro.replace(u"{cabecalho}"_s, EmbalarMensagem(op.Portador, cabecalho));
    dentro.replace(u"{mensagem}"_s, EmbalarMensagem(op.Portador, enviada, cabecalho));
    // No operation element: the message is the body itself.
    if (abertura.isEmpty())
        return dentro;
    return u'<' + abertura + u'>' + dentro + u"</"_s + nome + u'>';
}

QString TransporteDoMembro::CortarNoCaminho(const QString &limpo, const QStringList &caminho, bool exato)
{
    if (caminho.isEmpty())
        return limpo;
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(u"<vx-retorno>"_s + RemoverDeclaracaoXml(limpo) + u"</vx-retorno>"_s,
                        vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &) {
        if (exato)
            throw EVIVoNFSeException(u"Resposta sem o elemento %1 (%2)."_s.arg(caminho.first(), caminho.join(u'/')));
        return limpo;
    }
    const TVIVoXmlNode *achado = nullptr;
    const TVIVoXmlNode *de = doc.Root();
    for (const QString &nome : caminho) {
        // Below the element found, never the element itself: a path may
        // name the same element twice, the answer inside the response.
        const TVIVoXmlNode *n = nullptr;
        for (int i = 0; de && !n && i < de->Childrens().Count(); ++i)
            n = vx::dfe::FindInTreeAnyNs(de->Childrens().Items(i), nome);
        if (n) {
            achado = n;
            de = n;
        } else if (exato)
            throw EVIVoNFSeException(u"Resposta sem o elemento %1 (%2)."_s.arg(nome, caminho.join(u'/')));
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
    if (m_membro.CabecalhoSoap)
        d.Cabecalho = c.Cabecalho;
    d.NameSpaces.clear();
    // "{urlraiz}": the scheme and host (and port) of the operation's URL;
    // "{ambiente}": "producao" or "homologacao".
    const QUrl url(c.URL);
    const QString urlRaiz = url.scheme() + u"://"_s + url.host() + (url.port() > 0 ? u':' + QString::number(url.port()) : QString());
    for (const QString &ns : op.NameSpaces) {
        QString declaracao = expandir(ns)
                                 .replace(u"{urlraiz}"_s, urlRaiz)
                                 .replace(u"{ambiente}"_s, m_producao ? u"producao"_s : u"homologacao"_s);
        // A value of the city (its service namespace) as an attribute value.
        for (auto it = m_valores.cbegin(); it != m_valores.cend(); ++it)
            declaracao.replace(u'{' + it.key() + u'}', it.value().toHtmlEscaped());
        d.NameSpaces << declaracao;
    }
    if (d.MimeType.isEmpty())
        d.MimeType = m_membro.MimeType.isEmpty()
                         ? (m_membro.Transporte == TFormaDoFio::Soap12 ? u"application/soap+xml"_s : u"text/xml"_s)
                         : m_membro.MimeType;
    if (d.NomeArquivo.isEmpty())
        d.NomeArquivo = c.NomeArquivo.isEmpty() ? c.Prefixo + u"-env.xml"_s : c.NomeArquivo;
    m_envio.clear();
    m_retorno.clear();
    const PedidoNoFio p = PrepararEnvio(m_membro.Transporte, d);
    QStringList segredos;
    QStringList credenciais{m_chave, m_autorizacao};
    // The login the token carries is a credential too.
    if (m_membro.Token.contains(u"{usuario}"_s))
        credenciais << m_modelo.Usuario;
    if (m_membro.Token.contains(u"{senha}"_s))
        credenciais << m_modelo.Senha;
    for (const QString &s : credenciais)
        if (!s.isEmpty())
            segredos << s << s.toHtmlEscaped() << s.toLower() << s.toLower().toHtmlEscaped();
    m_envio = QString::fromUtf8(Mascarar(p.CopiaParaSalvar, segredos));
    QList<QPair<QByteArray, QByteArray>> doMembro;
    for (const auto &[nome, valor] : m_membro.CabecalhosHttp)
        doMembro.append(
            {nome.toLatin1(),
             QString(valor).replace(u"{chave}"_s, m_chave).replace(u"{autorizacao}"_s, m_autorizacao).toUtf8()});
    m_retorno = EnviarComCabecalhos(m_ssl, p, c.URL, doMembro);
    if (!m_membro.StatusHttpDepoisDaLimpeza)
        VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
    if (m_retorno.trimmed().isEmpty())
        throw vx::dfe::EVIVoDFeException(u"O webservice da prefeitura respondeu sem conteúdo."_s);
    const QString limpo = AplicarLimpeza(m_membro.Limpeza, m_retorno, m_membro.Transporte, m_membro.QuebraDeLinha());
    if (m_membro.StatusHttpDepoisDaLimpeza && !limpo.startsWith(u"<a><ListaMensagemRetorno>"_s))
        VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
    return CortarNoCaminho(limpo, op.CaminhoDoRetorno, m_membro.CaminhoExato);
}

} // namespace vx::nfse
