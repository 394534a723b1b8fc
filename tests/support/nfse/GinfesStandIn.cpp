/*
 * Answers each request in one pass through responder(): the transport is checked first, then the
 * SOAP envelope, the operation, the header, the message root and the signature, and last a reply
 * is built for the operation. The first check that fails ends the request in falha(), which
 * records the reason and sends a SOAP fault. The RPS list of the last batch is all that a reply
 * takes from an earlier request: the batch query turns it into notes. That list and the records
 * read by the getters are shared under one mutex.
 */
#include "tests/support/nfse/GinfesStandIn.h"

#include "tests/support/nfse/AbrasfStandIn.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

const QString kRaiz = u"http://www.ginfes.com.br"_s;
// Compared with the decoded arg0 as a whole, so another attribute order, another prefix or added
// white space is refused even where the XML means the same.
const QByteArray kCabecalho = "<ns2:cabecalho versao=\"3\" xmlns:ns2=\"http://www.ginfes.com.br/cabecalho_v03.xsd\">"
                              "<versaoDados>3</versaoDados></ns2:cabecalho>";

// The five texts are the element under the SOAP Body, the root and xsd of the request, and the
// root and xsd of the reply. An xsd name joined to kRaiz by a slash is also the namespace of that
// message.
struct Operacao
{
    const char *elemento, *raiz, *xsd, *resposta, *xsdResposta;
};
const Operacao kOperacoes[] = {
    {"RecepcionarLoteRpsV3", "EnviarLoteRpsEnvio", "servico_enviar_lote_rps_envio_v03.xsd", "EnviarLoteRpsResposta",
     "servico_enviar_lote_rps_resposta_v03.xsd"},
    {"ConsultarSituacaoLoteRpsV3", "ConsultarSituacaoLoteRpsEnvio", "servico_consultar_situacao_lote_rps_envio_v03.xsd",
     "ConsultarSituacaoLoteRpsResposta", "servico_consultar_situacao_lote_rps_resposta_v03.xsd"},
    {"ConsultarLoteRpsV3", "ConsultarLoteRpsEnvio", "servico_consultar_lote_rps_envio_v03.xsd",
     "ConsultarLoteRpsResposta", "servico_consultar_lote_rps_resposta_v03.xsd"},
    // The system names this reply as its note query's.
    {"ConsultarNfsePorRpsV3", "ConsultarNfseRpsEnvio", "servico_consultar_nfse_rps_envio_v03.xsd",
     "ConsultarNfseResposta", "servico_consultar_nfse_rps_resposta_v03.xsd"},
    {"ConsultarNfseV3", "ConsultarNfseEnvio", "servico_consultar_nfse_envio_v03.xsd", "ConsultarNfseResposta",
     "servico_consultar_nfse_resposta_v03.xsd"},
    {"CancelarNfseV3", "CancelarNfseEnvio", "servico_cancelar_nfse_envio_v03.xsd", "CancelarNfseResposta",
     "servico_cancelar_nfse_resposta_v03.xsd"},
};

// The number also gives the verification code: note 2001 gets the code G2001. The ns3 and ns4
// prefixes are not declared here, so the fragment only works inside the root that responder()
// writes.
QByteArray nota(const QString &numero, const QString &rps, const QString &serie)
{
    const QByteArray n = numero.toHtmlEscaped().toUtf8();
    return "<ns3:CompNfse><ns4:Nfse><ns4:InfNfse><ns4:Numero>" + n + "</ns4:Numero><ns4:CodigoVerificacao>G" + n +
           "</ns4:CodigoVerificacao><ns4:DataEmissao>2026-12-30T09:00:00</ns4:DataEmissao><ns4:IdentificacaoRps>"
           "<ns4:Numero>" + rps.toHtmlEscaped().toUtf8() + "</ns4:Numero><ns4:Serie>" + serie.toHtmlEscaped().toUtf8() +
           "</ns4:Serie><ns4:Tipo>1</ns4:Tipo></ns4:IdentificacaoRps></ns4:InfNfse></ns4:Nfse></ns3:CompNfse>";
}

} // namespace

GinfesStandIn::GinfesStandIn(QString nameSpaceServico)
    : m_server(std::make_unique<StandInServer>(StandInServer::Options{.requireClientCert = true})),
      m_nsServico(std::move(nameSpaceServico))
{
    m_server->setHandler([this](const StandInRequest &r) { return responder(r); });
}

GinfesStandIn::~GinfesStandIn() = default;

QString GinfesStandIn::url() const { return m_server->url(u"/ServiceGinfesImpl"_s); }
QStringList GinfesStandIn::Falhas() const
{
    // The list is copied under the lock, so a test can read it while the handler adds to it.
    QMutexLocker l(&m_mutex);
    return m_falhas;
}
QStringList GinfesStandIn::Operacoes() const
{
    QMutexLocker l(&m_mutex);
    return m_operacoes;
}
QStringList GinfesStandIn::Mensagens() const
{
    QMutexLocker l(&m_mutex);
    return m_mensagens;
}
int GinfesStandIn::Pedidos() const
{
    QMutexLocker l(&m_mutex);
    return m_pedidos;
}

// Takes the mutex itself, and QMutex is not recursive: a caller still holding it would deadlock
// here. That is why responder() locks in short blocks that end before the next check.
StandInResponse GinfesStandIn::falha(const QString &motivo)
{
    {
        QMutexLocker l(&m_mutex);
        m_falhas.append(motivo);
    }
    StandInResponse s;
    s.status = 500;
    s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    s.body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
             "<faultcode>soap:Client</faultcode><faultstring>" +
             motivo.toHtmlEscaped().toUtf8() + "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
    return s;
}

StandInResponse GinfesStandIn::responder(const StandInRequest &r)
{
    {
        // Counted before the checks, so Pedidos() includes the refused requests.
        QMutexLocker l(&m_mutex);
        ++m_pedidos;
    }
    if (r.method != "POST" || r.path != "/ServiceGinfesImpl")
        return falha(u"método ou caminho: "_s + QString::fromLatin1(r.method + ' ' + r.path));
    if (r.clientCertificate.isEmpty())
        return falha(u"sem certificado do cliente"_s);
    if (!r.header("Content-Type").startsWith("text/xml"))
        return falha(u"Content-Type: "_s + QString::fromLatin1(r.header("Content-Type")));
    // A missing SOAPAction passes, and so does one holding just a pair of quotes.
    if (!r.header("SOAPAction").isEmpty() && r.header("SOAPAction") != "\"\"")
        return falha(u"SOAPAction não vazia: "_s + QString::fromLatin1(r.header("SOAPAction")));
    QXmlStreamReader x(r.body);
    QString operacao, nsOperacao, atual, arg0, arg1;
    int profundidade = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isDTD())
            return falha(u"DTD no envelope"_s);
        if (x.isStartElement()) {
            ++profundidade;
            // Envelope is depth 1, Body 2 and the operation 3, which leaves arg0 and arg1 at depth
            // 4, where their text is gathered.
            if (profundidade == 3) {
                operacao = x.name().toString();
                nsOperacao = x.namespaceUri().toString();
            }
            atual = x.name().toString();
        } else if (x.isEndElement())
            --profundidade;
        else if (x.isCharacters() && profundidade == 4) {
            // The reader may hand over one text in several pieces, so they are appended. It also
            // undoes the escaping, which leaves plain XML in both arguments.
            if (atual == u"arg0")
                arg0 += x.text();
            else if (atual == u"arg1")
                arg1 += x.text();
        }
    }
    // atEnd() is also true after a parse error, so only this test tells a broken envelope from a
    // finished one.
    if (x.hasError())
        return falha(u"envelope mal formado: "_s + x.errorString());
    if (nsOperacao != m_nsServico)
        return falha(u"namespace da operação: "_s + nsOperacao);
    const Operacao *op = nullptr;
    for (const Operacao &o : kOperacoes)
        if (operacao == QLatin1StringView(o.elemento))
            op = &o;
    if (!op)
        return falha(u"operação desconhecida: "_s + operacao);
    if (arg0.toUtf8() != kCabecalho)
        return falha(u"cabeçalho: "_s + arg0);
    {
        // Kept before the message itself is checked, so Mensagens() also holds those refused below
        // for their root or signature.
        QMutexLocker l(&m_mutex);
        m_mensagens.append(arg1);
    }
    QXmlStreamReader m(arg1);
    while (!m.atEnd() && !m.isStartElement())
        m.readNext();
    if (m.name() != QLatin1StringView(op->raiz) || m.namespaceUri() != kRaiz + u'/' + QLatin1StringView(op->xsd))
        return falha(u"mensagem: {"_s + m.namespaceUri().toString() + u'}' + m.name().toString());
    const bool assinado = arg1.contains(u"Signature"_s);
    if (!assinado)
        return falha(u"mensagem sem assinatura"_s);
    QStringList ids;
    // Each entry is a namespace, a colon and an element name. Only the batch names such elements;
    // the other operations are verified with an empty list.
    if (operacao == u"RecepcionarLoteRpsV3")
        ids = {kRaiz + u"/servico_enviar_lote_rps_envio_v03.xsd:LoteRps"_s, kRaiz + u"/tipos_v03.xsd:InfRps"_s};
    if (QString erro = VerificarComXmlsec1(arg1.toUtf8(), ids); !erro.isEmpty())
        return falha(u"assinatura: "_s + erro);

    QByteArray resposta;
    // The first Numero of the message, with or without a prefix. The bracket right after the name
    // in the pattern keeps NumeroLote from matching.
    const QString numero = QRegularExpression(u"<(?:\\w+:)?Numero>([^<]*)<"_s).match(arg1).captured(1);
    if (operacao == u"RecepcionarLoteRpsV3") {
        QMutexLocker l(&m_mutex);
        // Each accepted batch replaces the one before, so ConsultarLoteRpsV3 answers for the
        // latest batch only.
        m_rps.clear();
        // The tags must follow each other with no white space between them; an indented message
        // would match nothing and leave the list empty.
        static const QRegularExpression rps(
            u"<(?:\\w+:)?IdentificacaoRps><(?:\\w+:)?Numero>([^<]*)</(?:\\w+:)?Numero><(?:\\w+:)?Serie>([^<]*)<"_s);
        for (auto it = rps.globalMatch(arg1); it.hasNext();) {
            const auto mm = it.next();
            m_rps.append({mm.captured(1), mm.captured(2)});
        }
        const QByteArray lote =
            QRegularExpression(u"<(?:\\w+:)?NumeroLote>([^<]*)<"_s).match(arg1).captured(1).toUtf8();
        resposta = "<ns3:NumeroLote>" + lote + "</ns3:NumeroLote><ns3:DataRecebimento>2026-12-30T10:00:00"
                   "</ns3:DataRecebimento><ns3:Protocolo>G" + lote + "</ns3:Protocolo>";
    } else if (operacao == u"ConsultarSituacaoLoteRpsV3")
        resposta = "<ns3:NumeroLote>5</ns3:NumeroLote><ns3:Situacao>4</ns3:Situacao>";
    else if (operacao == u"ConsultarLoteRpsV3") {
        QMutexLocker l(&m_mutex);
        resposta = "<ns3:ListaNfse>";
        // Notes are numbered from 2001 in the order of the batch: its second RPS becomes note
        // 2002.
        for (int i = 0; i < m_rps.size(); ++i)
            resposta += nota(QString::number(2001 + i), m_rps[i].first, m_rps[i].second);
        resposta += "</ns3:ListaNfse>";
    } else if (operacao == u"ConsultarNfsePorRpsV3")
        resposta = nota(u"2101"_s, numero, u"A"_s);
    else if (operacao == u"ConsultarNfseV3")
        resposta = "<ns3:ListaNfse>" + nota(numero, u"1"_s, u"A"_s) + "</ns3:ListaNfse>";
    else if (operacao == u"CancelarNfseV3")
        resposta = "<ns3:Cancelamento><ns4:Confirmacao><ns4:Pedido><ns4:InfPedidoCancelamento><ns4:IdentificacaoNfse>"
                   "<ns4:Numero>" + numero.toUtf8() + "</ns4:Numero></ns4:IdentificacaoNfse></ns4:InfPedidoCancelamento>"
                   "</ns4:Pedido><ns4:DataHoraCancelamento>2026-12-30T10:00:00</ns4:DataHoraCancelamento>"
                   "</ns4:Confirmacao></ns3:Cancelamento>";
    {
        QMutexLocker l(&m_mutex);
        // Reached only when every check has passed, so a refused request shows in Falhas() and not
        // in Operacoes().
        m_operacoes.append(operacao);
    }
    // This root declares the two prefixes that the fragments above rely on, ns3 for the reply's
    // own namespace and ns4 for the shared types.
    const QByteArray mensagem = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns3:" + QByteArray(op->resposta) +
                                " xmlns:ns3=\"" + kRaiz.toUtf8() + "/" + op->xsdResposta + "\" xmlns:ns4=\"" +
                                kRaiz.toUtf8() + "/tipos_v03.xsd\">" + resposta + "</ns3:" + op->resposta + ">";
    StandInResponse s;
    s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    s.body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:" +
             operacao.toUtf8() + "Response xmlns:ns1=\"" + m_nsServico.toUtf8() + "\"><return>" +
             QString::fromUtf8(mensagem).toHtmlEscaped().toUtf8() + "</return></ns1:" + operacao.toUtf8() +
             "Response></soap:Body></soap:Envelope>";
    return s;
}

} // namespace vx::test
