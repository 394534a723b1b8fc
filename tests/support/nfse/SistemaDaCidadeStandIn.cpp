/*
 * Plays a city's NFS-e web service whose envelope, signing and reply shape are set by a table of
 * operations and a set of options. responder() stores the request, checks the transport, envelope,
 * namespace, action, schema and signature in that order, then takes the reply from
 * RespostaDoLeiaute1 and reshapes it step by step. A failed check returns at once through falha(),
 * which records the reason and builds a SOAP fault. The RPS of the last batch stay in m_rps, so
 * later queries answer for them. m_mutex guards what is recorded and must be free when falha() is
 * called, since it locks it too.
 */
#include "tests/support/nfse/SistemaDaCidadeStandIn.h"

#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/RespostasABRASFv1.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

const QString kSoap11 = u"http://schemas.xmlsoap.org/soap/envelope/"_s;
const QString kSoap12 = u"http://www.w3.org/2003/05/soap-envelope"_s;
const QString kNs1 = u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s;

// The action of a SOAP 1.2 request: the content type's "action" parameter.
QString acaoDoTipo(const QByteArray &tipo)
{
    // Only a quoted value is recognised. Without one the action is empty, which passes later only
    // if the operation's entry expects an empty action.
    const auto m = QRegularExpression(u"action=\"([^\"]*)\""_s).match(QString::fromUtf8(tipo));
    return m.hasMatch() ? m.captured(1) : QString();
}

QByteArray escapar(const QByteArray &t) { return QString::fromUtf8(t).toHtmlEscaped().toUtf8(); }

// The namespace of a message's root.
QByteArray RaizDe(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    r.readNextStartElement();
    return r.namespaceUri().toUtf8();
}

} // namespace

// The elements of a message that carry the Id attribute, as xmlsec1 names
// them ("namespace:name"), so that each reference finds what it signs.
QStringList SistemaDaCidadeStandIn::comId(const QString &mensagem) const
{
    // Starts from the configured names and adds those found in the message, each once. An InfRps
    // with the attribute in namespace N is listed as N:InfRps.
    QStringList l = m_opcoes.ElementosComId;
    QXmlStreamReader x(mensagem);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.attributes().hasAttribute(m_opcoes.AtributoId)) {
            const QString e = x.namespaceUri().toString() + u':' + x.name().toString();
            if (!l.contains(e))
                l << e;
        }
    }
    return l;
}

namespace {

} // namespace

SistemaDaCidadeStandIn::SistemaDaCidadeStandIn(QList<OperacaoDaCidade> operacoes, Opcoes opcoes)
    : m_server(std::make_unique<StandInServer>(StandInServer::Options{.requireClientCert = opcoes.CertificadoDoCliente})),
      m_operacoes(std::move(operacoes)), m_opcoes(std::move(opcoes))
{
    // The handler keeps a pointer to this object, so the object must stay in place while the
    // server runs.
    m_server->setHandler([this](const StandInRequest &r) { return responder(r); });
}

SistemaDaCidadeStandIn::~SistemaDaCidadeStandIn() = default;

QString SistemaDaCidadeStandIn::url() const { return m_server->url(u"/nfse"_s); }
// From this call on, a request that passes the checks gets exactly this status, type and body.
// Refused requests still get the fault from falha(), and the operation and its RPS are still
// recorded, because the stored reply is looked at after them.
void SistemaDaCidadeStandIn::setRespostaCrua(int status, const QByteArray &tipo, const QByteArray &corpo)
{
    QMutexLocker l(&m_mutex);
    StandInResponse s;
    s.status = status;
    s.headers.append(qMakePair(QByteArray("Content-Type"), tipo));
    s.body = corpo;
    m_crua = s;
}

// Counts refused requests as well, as Corpos() also keeps their bodies.
int SistemaDaCidadeStandIn::Pedidos() const
{
    QMutexLocker l(&m_mutex);
    return m_pedidos;
}
QStringList SistemaDaCidadeStandIn::Falhas() const
{
    QMutexLocker l(&m_mutex);
    return m_falhas;
}
// Returns the operations that passed the checks; m_operacoes is the table given to the
// constructor.
QStringList SistemaDaCidadeStandIn::Operacoes() const
{
    QMutexLocker l(&m_mutex);
    return m_passaram;
}
// Holds messages that the schema or signature check refused later, so a test can inspect what was
// sent.
QStringList SistemaDaCidadeStandIn::Mensagens() const
{
    QMutexLocker l(&m_mutex);
    return m_mensagens;
}
QStringList SistemaDaCidadeStandIn::Cabecalhos() const
{
    QMutexLocker l(&m_mutex);
    return m_cabecalhos;
}
QStringList SistemaDaCidadeStandIn::Acoes() const
{
    QMutexLocker l(&m_mutex);
    return m_acoes;
}
QStringList SistemaDaCidadeStandIn::Chaves() const
{
    QMutexLocker l(&m_mutex);
    return m_chaves;
}
QList<QByteArray> SistemaDaCidadeStandIn::Corpos() const
{
    QMutexLocker l(&m_mutex);
    return m_corpos;
}

StandInResponse SistemaDaCidadeStandIn::falha(const QString &motivo)
{
    {
        QMutexLocker l(&m_mutex);
        m_falhas.append(motivo);
    }
    StandInResponse s;
    s.status = 500;
    // The fault follows the configured SOAP version in both namespace and content type, whatever
    // version the request used.
    const QString ns = m_opcoes.Soap12 ? kSoap12 : kSoap11;
    s.headers.append(qMakePair(QByteArray("Content-Type"),
                               m_opcoes.Soap12 ? QByteArray("application/soap+xml; charset=utf-8")
                                               : QByteArray("text/xml; charset=utf-8")));
    // The reason can quote text from the request or from a tool, so it is escaped to keep the
    // fault well formed.
    s.body = "<soap:Envelope xmlns:soap=\"" + ns.toUtf8() + "\"><soap:Body><soap:Fault><faultcode>soap:Client</faultcode>"
             "<faultstring>" + escapar(motivo.toUtf8()) + "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
    return s;
}

StandInResponse SistemaDaCidadeStandIn::responder(const StandInRequest &r)
{
    {
        // Done before the first check, so a test can see a request that is refused.
        QMutexLocker l(&m_mutex);
        ++m_pedidos;
        m_corpos.append(r.body);
    }
    if (r.method != "POST" || r.path != "/nfse")
        return falha(u"método ou caminho: "_s + QString::fromLatin1(r.method + ' ' + r.path));
    if (m_opcoes.CertificadoDoCliente && r.clientCertificate.isEmpty())
        return falha(u"sem certificado do cliente"_s);
    const QByteArray tipo = r.header("Content-Type");
    QString acao;
    if (m_opcoes.Soap12) {
        // Compares only the start, because the charset and action parameters follow the type.
        if (!tipo.startsWith("application/soap+xml"))
            return falha(u"Content-Type: "_s + QString::fromLatin1(tipo));
        if (!r.header("SOAPAction").isNull())
            return falha(u"SOAPAction num pedido SOAP 1.2"_s);
        acao = acaoDoTipo(tipo);
    } else {
        if (!tipo.startsWith("text/xml"))
            return falha(u"Content-Type: "_s + QString::fromLatin1(tipo));
        acao = QString::fromUtf8(r.header("SOAPAction"));
        // Removes one pair of quotes, so a quoted empty action becomes empty. The size test keeps
        // a single quote sign from counting as both the opening and the closing one.
        if (acao.size() >= 2 && acao.startsWith(u'"') && acao.endsWith(u'"'))
            acao = acao.mid(1, acao.size() - 2);
    }
    {
        // Recorded before it is compared with the table, so Acoes() also shows a wrong action.
        QMutexLocker l(&m_mutex);
        m_acoes.append(acao);
    }

    QXmlStreamReader x(r.body);
    // The envelope is depth 1, Header and Body are 2, the operation is 3 and its content starts at
    // 4.
    int profundidade = 0;
    bool noBody = false;
    QString elemento, nsElemento, qualificado, mensagem, cabecalho, atual;
    bool mensagemEmCData = false;
    while (!x.atEnd()) {
        x.readNext();
        // Refused as soon as it is read, before entities it declares can appear in the content.
        if (x.isDTD())
            return falha(u"DTD no envelope"_s);
        if (x.isStartElement()) {
            ++profundidade;
            if (profundidade == 1 && x.namespaceUri() != (m_opcoes.Soap12 ? kSoap12 : kSoap11))
                return falha(u"envelope: {"_s + x.namespaceUri().toString() + u'}' + x.name().toString());
            // Set again at each element of depth 2, so the children of a Header are not taken for
            // the operation.
            if (profundidade == 2)
                noBody = x.name() == u"Body";
            if (profundidade == 3 && noBody && elemento.isEmpty()) {
                elemento = x.name().toString();
                nsElemento = x.namespaceUri().toString();
                // Kept with its prefix, because an inline message is later found by searching the
                // raw text for this tag.
                qualificado = x.qualifiedName().toString();
            }
            atual = x.name().toString();
        } else if (x.isEndElement()) {
            --profundidade;
            // Text after a closing tag belongs to no carrier, so spaces between elements are left
            // out.
            atual.clear();
        } else if (x.isCharacters() && profundidade >= 4) {
            const OperacaoDaCidade *op = nullptr;
            for (const OperacaoDaCidade &o : m_operacoes)
                if (o.Elemento == elemento)
                    op = &o;
            if (op && !op->Portador.isEmpty() && atual == op->Portador) {
                // Appended, because the reader can deliver one element's text in several pieces,
                // for instance around a CDATA section.
                mensagem += x.text();
                mensagemEmCData = mensagemEmCData || x.isCDATA();
            } else if (op && !op->PortadorDoCabecalho.isEmpty() && atual == op->PortadorDoCabecalho)
                cabecalho += x.text();
        }
    }
    // The loop also ends on an error, so this must come before the collected values are used.
    if (x.hasError())
        return falha(u"envelope mal formado: "_s + x.errorString());
    const OperacaoDaCidade *op = nullptr;
    for (const OperacaoDaCidade &o : m_operacoes)
        if (o.Elemento == elemento)
            op = &o;
    if (!op)
        return falha(u"operação desconhecida: "_s + elemento);
    // The place holder stands for the server's own address: the first three pieces between slashes
    // are the scheme, an empty piece and the host with its port, which leaves the path out.
    if (nsElemento != QString(op->NameSpace).replace(u"{raizdaurl}"_s, m_server->url().section(u'/', 0, 2)))
        return falha(u"namespace da operação %1: %2"_s.arg(elemento, nsElemento));
    if (acao != op->Acao)
        return falha(u"ação da operação %1: \"%2\""_s.arg(elemento, acao));
    if (op->Portador.isEmpty()) {
        // The message inline: the markup between the operation's tags.
        const QString corpo = QString::fromUtf8(r.body);
        // Cut from the raw body and not rebuilt from the reader, so prefixes, spaces and the
        // signed text stay as they were sent.
        const qsizetype abre = corpo.indexOf(u'<' + qualificado);
        const qsizetype inicio = abre < 0 ? -1 : corpo.indexOf(u'>', abre) + 1;
        const qsizetype fim = corpo.lastIndexOf(u"</"_s + qualificado + u'>');
        // No opening tag gives -1 and an opening tag without its end gives -1 + 1 = 0, so both
        // fail the first test. A missing closing tag makes fim -1, which fails the second.
        if (inicio <= 0 || fim < inicio)
            return falha(u"mensagem não encontrada em "_s + elemento);
        mensagem = corpo.mid(inicio, fim - inicio);
        if (!op->RaizDoConteudo.isEmpty()) {
            static const QRegularExpression chave(u"<Chave>([^<]*)</Chave>"_s);
            const auto m = chave.match(mensagem);
            if (m.hasMatch()) {
                QMutexLocker l(&m_mutex);
                // The wrapper element makes the captured text a small document, so the reader
                // decodes its entities.
                QXmlStreamReader texto(u"<c>"_s + m.captured(1) + u"</c>"_s);
                texto.readNextStartElement();
                // The prefix tells where the key stood: at offset 0 it came before the rest of the
                // content, at any other offset after something.
                m_chaves.append((m.capturedStart() == 0 ? u"antes:"_s : u"depois:"_s) + texto.readElementText());
            }
            // The key is taken out before the content gets its root, so the schema and signature
            // checks below see the message without it.
            mensagem.remove(chave);
            mensagem = u'<' + op->RaizDoConteudo + u" xmlns=\""_s + kNs1 + u"\">"_s + mensagem + u"</"_s +
                       op->RaizDoConteudo + u'>';
        }
    }
    // Also reached when the carrier held markup: the reader then collected no text for it, or only
    // spaces.
    if (mensagem.trimmed().isEmpty() && !op->Portador.isEmpty()) {
        // The message inline in its carrier element.
        const QString corpo = QString::fromUtf8(r.body);
        // Matches only a carrier tag without prefix or attributes; otherwise the message stays
        // empty and is refused below.
        const QString abre = u'<' + op->Portador + u'>';
        const qsizetype inicio = corpo.indexOf(abre);
        const qsizetype fim = corpo.lastIndexOf(u"</"_s + op->Portador + u'>');
        if (inicio >= 0 && fim > inicio)
            mensagem = corpo.mid(inicio + abre.size(), fim - inicio - abre.size());
    }
    if (mensagem.trimmed().isEmpty())
        return falha(u"mensagem vazia em "_s + elemento);
    {
        QMutexLocker l(&m_mutex);
        m_mensagens.append(mensagem);
        m_cabecalhos.append(cabecalho);
    }
    // An empty Schema turns validation off. An empty SoComSchema validates each operation, and a
    // filled one only those it names.
    if (!m_opcoes.Schema.isEmpty() && (m_opcoes.SoComSchema.isEmpty() || m_opcoes.SoComSchema.contains(op->Operacao)))
        if (const QString erro = ValidarComXmllint(mensagem.toUtf8(), QStringLiteral(VX_NFSE_SCHEMAS "/") + m_opcoes.Schema);
            !erro.isEmpty())
            return falha(u"schema de %1: %2"_s.arg(elemento, erro));
    // The space or closing bracket after the name keeps SignatureValue from matching, while a
    // prefixed Signature still does.
    const bool assinada = mensagem.contains(QRegularExpression(u"<(\\w+:)?Signature[ >]"_s));
    if (m_opcoes.Assinadas.contains(op->Operacao) && !assinada)
        return falha(u"mensagem sem assinatura em "_s + elemento);
    // A signature that is present is verified even where the operation does not require one.
    if (assinada)
        if (const QString erro = VerificarComXmlsec1(mensagem.toUtf8(), comId(mensagem), m_opcoes.AtributoId);
            !erro.isEmpty())
            return falha(u"assinatura de %1: %2"_s.arg(elemento, erro));

    QList<QPair<QString, QString>> rps;
    {
        QMutexLocker l(&m_mutex);
        if (op->Operacao == u"RecepcionarLoteRps") {
            // Each batch replaces the RPS of the one before, so the numbers of the notes start
            // again at 1001.
            m_rps.clear();
            // Number and series must follow each other with no spaces between the tags; an RPS
            // written otherwise is not remembered.
            static const QRegularExpression re(
                u"<(?:\\w+:)?IdentificacaoRps><(?:\\w+:)?Numero>([^<]*)</(?:\\w+:)?Numero><(?:\\w+:)?Serie>([^<]*)<"_s);
            for (auto it = re.globalMatch(mensagem); it.hasNext();) {
                const auto m = it.next();
                m_rps.append({m.captured(1), m.captured(2)});
            }
        }
        // Copied under the lock, so the reply can be built after it is released.
        rps = m_rps;
        m_passaram.append(elemento);
    }
    {
        QMutexLocker l(&m_mutex);
        if (m_crua)
            return *m_crua;
    }
    std::optional<QByteArray> resposta = RespostaDoLeiaute1(op->Operacao, mensagem, rps, u"4"_s);
    if (!resposta)
        return falha(u"sem resposta para "_s + op->Operacao);
    if (!op->RaizDaResposta.isEmpty()) {
        // The layout's root renamed: its opening tag and its closing one.
        QXmlStreamReader r(*resposta);
        r.readNextStartElement();
        const QByteArray de = r.name().toUtf8(), para = op->RaizDaResposta.toUtf8();
        const qsizetype abre = resposta->indexOf('<' + de);
        const qsizetype fecha = resposta->lastIndexOf("</" + de + '>');
        if (abre >= 0 && fecha > abre) {
            // The closing tag goes first because it lies later in the text. If the new name were
            // three letters longer, changing the opening tag first would move the closing one by
            // three and make fecha wrong. The added 2 and 1 skip the signs before each name.
            resposta->replace(fecha + 2, de.size(), para);
            resposta->replace(abre + 1, de.size(), para);
        }
    }
    // Depends on the exact text written by RespostaDoLeiaute1: if the date there changes, this
    // replaces nothing and gives no error.
    if (m_opcoes.RecebimentoSemHora)
        resposta->replace("<DataRecebimento>2026-12-30T10:00:00</DataRecebimento>",
                          "<DataRecebimento>30/12/2026</DataRecebimento>");
    if (m_opcoes.CancelamentoSemConfirmacao && op->Operacao == u"CancelarNfse") {
        QString t = QString::fromUtf8(*resposta);
        // Only the Confirmacao tags go; the order and the time inside them stay, followed by the
        // new block.
        t.remove(QRegularExpression(u"<Confirmacao[^>]*>"_s)).remove(u"</Confirmacao>"_s);
        t.replace(u"</Cancelamento>"_s, u"<InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>"
                                        u"2026-12-30T10:00:00</DataHora></InfConfirmacaoCancelamento></Cancelamento>"_s);
        *resposta = t.toUtf8();
    }
    // Replaces the whole reply, including what the option above did, and keeps only the namespace
    // of its root.
    if (m_opcoes.CancelamentoComSucesso && op->Operacao == u"CancelarNfse")
        *resposta = "<CancelarNfseResposta xmlns=\"" + RaizDe(*resposta) +
                    "\"><Sucesso>true</Sucesso><DataHora>2026-12-30T10:00:00</DataHora></CancelarNfseResposta>";
    QByteArray nsDoResultado;
    // Needs an element below the response root to hold the content. The reply's own root is cut
    // off, and its namespace moves to the innermost element so that the content stays in it.
    if (m_opcoes.RespostaComoResultado && op->Resposta.size() > 1) {
        QXmlStreamReader r(*resposta);
        r.readNextStartElement();
        nsDoResultado = " xmlns=\"" + r.namespaceUri().toUtf8() + '"';
        const qsizetype abre = resposta->indexOf('>', resposta->indexOf('<' + r.qualifiedName().toUtf8()));
        const qsizetype fecha = resposta->lastIndexOf("</");
        *resposta = resposta->mid(abre + 1, fecha - abre - 1);
    }
    // Either markup inside the envelope or escaped text that the client has to parse a second
    // time.
    QByteArray dentro = m_opcoes.RespostaDireta ? *resposta : escapar(*resposta);
    // Wraps from the innermost name outwards and stops before index 0, which is written below with
    // its prefix. For the names A, B, C the result is C inside B inside r:A, and only C takes the
    // moved namespace.
    for (qsizetype i = op->Resposta.size() - 1; i >= 1; --i)
        dentro = '<' + op->Resposta[i].toUtf8() + (i == op->Resposta.size() - 1 ? nsDoResultado : QByteArray()) + '>' +
                 dentro + "</" + op->Resposta[i].toUtf8() + '>';
    const QByteArray raiz = op->Resposta.isEmpty() ? QByteArray() : op->Resposta.first().toUtf8();
    // With no response names the reply goes straight into the Body as markup, whatever
    // RespostaDireta says.
    QByteArray corpo = raiz.isEmpty() ? *resposta
                                      : "<r:" + raiz + " xmlns:r=\"" + op->NameSpace.toUtf8() + "\">" + dentro + "</r:" +
                                            raiz + '>';
    StandInResponse s;
    s.headers.append(qMakePair(QByteArray("Content-Type"),
                               m_opcoes.Soap12 ? QByteArray("application/soap+xml; charset=utf-8")
                                               : QByteArray("text/xml; charset=utf-8")));
    s.body = "<soap:Envelope xmlns:soap=\"" + (m_opcoes.Soap12 ? kSoap12 : kSoap11).toUtf8() + "\"><soap:Body>" + corpo +
             "</soap:Body></soap:Envelope>";
    return s;
}

} // namespace vx::test
