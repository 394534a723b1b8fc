#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TransporteSoapDaCidade::TransporteSoapDaCidade(vx::dfe::TDFeSSL &ssl, Montar montar, Extrair extrair,
                                               QStringList segredos)
    : m_ssl(ssl), m_montar(std::move(montar)), m_extrair(std::move(extrair)), m_segredos(std::move(segredos))
{
}

QString TransporteSoapDaCidade::ComoTexto(const QString &texto) { return EmbalarMensagem(TPortador::Escapado, texto); }

QString TransporteSoapDaCidade::ConteudoPeloCaminho(const QString &corpo, const QStringList &caminho)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The reply comes from outside: the safe parser, with its limits.
    doc.LoadFromXml(u"<corpo>"_s + corpo + u"</corpo>"_s);
    const vx::dfe::TVIVoXmlNode *n = doc.Root();
    n = n && n->Childrens().Count() > 0 ? n->Childrens().Items(0) : nullptr;
    for (const QString &passo : caminho) {
        n = n ? n->Childrens().FindAnyNs(passo) : nullptr;
        if (!n)
            throw EVIVoNFSeException(u"Resposta sem o elemento %1 (%2)."_s.arg(passo, caminho.join(u'/')));
    }
    if (!n)
        throw EVIVoNFSeException(u"Resposta sem conteúdo no corpo SOAP."_s);
    return RemoverDeclaracaoXml(n->Content().trimmed()).trimmed();
}

DadosDoFio TransporteSoapDaCidade::OperacaoAbrasf(const ChamadaNFSe &c, const QString &elemento,
                                                  const QString &prefixoFilhos, const QString &acao,
                                                  const QStringList &nameSpaces)
{
    const QString cab = prefixoFilhos + u"nfseCabecMsg"_s, dados = prefixoFilhos + u"nfseDadosMsg"_s;
    DadosDoFio d;
    d.Mensagem = u"<"_s + elemento + u'>'
                 + (prefixoFilhos.isEmpty()
                        ? EmbalarMensagem(TPortador::CabecalhoEDadosEscapados, c.Mensagem, c.Cabecalho)
                        : u"<"_s + cab + u'>' + ComoTexto(c.Cabecalho) + u"</"_s + cab + u"><"_s + dados + u'>'
                              + ComoTexto(c.Mensagem) + u"</"_s + dados + u'>')
                 + u"</"_s + elemento + u'>';
    d.Acao = acao;
    d.NameSpaces = nameSpaces;
    return d;
}

DadosDoFio TransporteSoapDaCidade::OperacaoNoPrefixo(const QString &prefixo, const QString &elemento,
                                                     const QString &conteudo, const QString &ns, const QString &acao)
{
    DadosDoFio d;
    const QString e = prefixo + u':' + elemento;
    d.Mensagem = u"<"_s + e + u'>' + conteudo + u"</"_s + e + u'>';
    d.Acao = acao;
    d.NameSpaces = {u"xmlns:"_s + prefixo + u"=\""_s + ComoAtributo(ns) + u'"'};
    return d;
}

EnderecosDoAmbiente EnderecosDoAmbiente::Exigir(const TConfigWebServices &ws, bool producao)
{
    const TWebserviceInfo &info = producao ? ws.Producao : ws.Homologacao;
    EnderecosDoAmbiente e{info.NameSpace.trimmed(), info.SoapAction.trimmed()};
    if (e.NameSpace.isEmpty())
        throw EVIVoNFSeException(u"Não informado o namespace do serviço da cidade (%1) na tabela de cidades da NFS-e."_s.arg(
            producao ? u"ProNameSpace"_s : u"HomNameSpace"_s));
    if (e.AcaoBase.isEmpty())
        throw EVIVoNFSeException(u"Não informada a base das ações SOAP da cidade (%1) na tabela de cidades da NFS-e."_s.arg(
            producao ? u"ProSoapAction"_s : u"HomSoapAction"_s));
    return e;
}

QString TransporteSoapDaCidade::Enviar(const ChamadaNFSe &c)
{
    DadosDoFio d = m_montar(c);
    if (d.MimeType.isEmpty())
        d.MimeType = u"text/xml"_s;
    m_envio.clear();
    m_retorno.clear();
    const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
    QStringList segredos;
    for (const QString &s : m_segredos)
        if (!s.isEmpty())
            segredos << s << ComoTexto(s);
    m_envio = QString::fromUtf8(Mascarar(p.CopiaParaSalvar, segredos));
    m_retorno = EnviarComCabecalhos(m_ssl, p, c.URL);
    VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
    if (m_retorno.trimmed().isEmpty())
        throw EVIVoNFSeException(u"O webservice da prefeitura respondeu sem conteúdo."_s);
    return m_extrair(ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno), c);
}

std::unique_ptr<TransporteSoapDaCidade> TransporteSoapDaCidade::RequestAbrasf(vx::dfe::TDFeSSL &ssl,
                                                                      const QStringList &limpeza, const QString &acao)
{
    return AbrasfNoPrefixo(ssl, u"nfse"_s, u"Request"_s, acao,
                           [limpeza](const QString &saida) { return AplicarLimpeza(limpeza, saida); });
}

std::unique_ptr<TransporteSoapDaCidade> TransporteSoapDaCidade::AbrasfNoPrefixo(vx::dfe::TDFeSSL &ssl,
                                                                        const QString &prefixo, const QString &sufixo,
                                                                        const QString &acao,
                                                                        std::function<QString(const QString &)> tratar)
{
    using T = TransporteSoapDaCidade;
    const QString ns = u"http://nfse.abrasf.org.br"_s;
    return std::make_unique<T>(
        ssl,
        [ns, prefixo, sufixo, acao](const ChamadaNFSe &c) {
            return T::OperacaoAbrasf(c, prefixo + u':' + c.Operacao + sufixo, {}, ns + acao + c.Operacao,
                                     {u"xmlns:"_s + prefixo + u"=\""_s + ns + u'"'});
        },
        [tratar = std::move(tratar)](const QString &corpo, const ChamadaNFSe &) {
            return tratar(T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
        });
}

} // namespace vx::nfse
