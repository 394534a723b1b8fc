/*
 * Plays a city's NFS-e web service for tests. The server's handler calls responder(), which takes
 * the message out of its envelope, checks transport, action, schema and signatures, and answers in
 * the same kind of envelope, either from the RPS it has received or from a prepared case. A
 * refused request is answered with a failure and also noted for Falhas(), so a test sees it even
 * when the client copes with the error. Settings and records are shared between the test and the
 * handler under m_mutex, which is held briefly and not while xmllint or xmlsec1 runs.
 */
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/RespostasABRASFv1.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryFile>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

// Namespace of the messages outside the 1.00 layout, and of the operation element in a SOAP body.
const QString kNs = u"http://www.abrasf.org.br/nfse.xsd"_s;
// The situation query exists only in ABRASF 1.00, in its own namespace.
const QString kNs1 = u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s;

// Returns an empty string on success and otherwise the reason, the convention the validators below
// pass on. The channels are merged because the tools write their diagnostics to stderr.
QString executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    // waitForFinished() is also false for a program that never started, so a tool that is not
    // installed ends in this branch too.
    if (!p.waitForFinished(30000)) {
        p.kill();
        // Waits for the killed process to end, so the QProcess is not destroyed while it still
        // runs.
        p.waitForFinished();
        return programa + u": não terminou em 30 s"_s;
    }
    const QString saida = QString::fromLocal8Bit(p.readAll());
    // A tool that fails without output still needs some text here, since an empty result would
    // read as success.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString() : saida.isEmpty() ? u"falhou"_s : saida;
}

// VX_NFSE_SCHEMAS must be a string literal: the preprocessor joins it to the path at compile time.
QString schemaAbrasf204() { return QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd"); }
QString schemaAbrasf100() { return QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-1/1.00/nfse.xsd"); }

// A note as the city returns it: number, code, date and the RPS it came from.
QByteArray compNfse(const QString &numero, const QString &rps, const QString &serie)
{
    // Id and code derive from the number: "1001" gives Id "N1001" and code "CV1001". The remaining
    // values are fixed, so equal arguments give equal notes.
    return "<CompNfse><Nfse versao=\"2.04\"><InfNfse Id=\"N" + numero.toUtf8() + "\"><Numero>" + numero.toUtf8() +
           "</Numero><CodigoVerificacao>CV" + numero.toUtf8() +
           "</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao><DeclaracaoPrestacaoServico>"
           "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>" +
           rps.toHtmlEscaped().toUtf8() + "</Numero><Serie>" + serie.toHtmlEscaped().toUtf8() +
           "</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
           "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
}

// The envelope's namespace tells SOAP 1.1 from 1.2: the request's is compared with these, and the
// reply is written with the matching one.
const QByteArray kSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
const QByteArray kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// The data message's root names its operation when no envelope does.
QString operacaoDaMensagem(const QString &raiz)
{
    // A table, as the names do not follow from each other by one rule: "GerarNfseEnvio" only loses
    // its suffix, while "EnviarLoteRpsEnvio" becomes "RecepcionarLoteRps". An unknown root gives
    // an empty name, which responder() refuses.
    if (raiz == u"ConsultarNfseRpsEnvio")
        return u"ConsultarNfsePorRps"_s;
    if (raiz == u"CancelarNfseEnvio")
        return u"CancelarNfse"_s;
    if (raiz == u"EnviarLoteRpsSincronoEnvio")
        return u"RecepcionarLoteRpsSincrono"_s;
    if (raiz == u"EnviarLoteRpsEnvio")
        return u"RecepcionarLoteRps"_s;
    if (raiz == u"GerarNfseEnvio")
        return u"GerarNfse"_s;
    if (raiz == u"ConsultarLoteRpsEnvio")
        return u"ConsultarLoteRps"_s;
    if (raiz == u"ConsultarNfseFaixaEnvio")
        return u"ConsultarNfsePorFaixa"_s;
    if (raiz == u"ConsultarSituacaoLoteRpsEnvio")
        return u"ConsultarSituacaoLoteRps"_s;
    if (raiz == u"ConsultarNfseEnvio")
        return u"ConsultarNfse"_s;
    return {};
}

QByteArray respostaDaOperacao(const QByteArray &operacao, const QByteArray &mensagem)
{
    // The message travels as escaped text, not as child elements: "<" goes out as "&lt;". The
    // client parses the envelope, takes the text of outputXML and parses that again.
    return "<ns2:" + operacao + "Response xmlns:ns2=\"http://nfse.abrasf.org.br\"><outputXML>" +
           QString::fromUtf8(mensagem).toHtmlEscaped().toUtf8() + "</outputXML></ns2:" + operacao + "Response>";
}

} // namespace

namespace {
// The tool over the bytes in a temporary file, named last on its command line.
QString executarSobre(const QByteArray &xml, const QString &programa, QStringList args)
{
    QTemporaryFile f;
    if (!f.open())
        return u"arquivo temporário"_s;
    f.write(xml);
    // The tool opens the file by name in another process, so the bytes must have left Qt's buffer
    // first. The file is removed when `f` goes out of scope, after executar() has waited for the
    // tool.
    f.flush();
    args << f.fileName();
    return executar(programa, args);
}
} // namespace

// Empty when the document is valid, otherwise xmllint's messages. --nonet keeps it off the
// network, so whatever a schema imports must be found locally.
QString ValidarComXmllint(const QByteArray &xml, const QString &schema)
{
    return executarSobre(xml, u"xmllint"_s, {u"--noout"_s, u"--nonet"_s, u"--schema"_s, schema});
}

// A signature refers to its element by "#value", and without a DTD xmlsec1 does not know which
// attribute is an identifier. Each entry, written as namespace:element, is therefore declared with
// the attribute's name, which is case-sensitive: "id" in layout 1.00, "Id" otherwise. The signer's
// certificate must chain to the test authorities. Empty means verified.
QString VerificarComXmlsec1(const QByteArray &xml, const QStringList &elementosComId, const QString &atributoId)
{
    QStringList args{u"--verify"_s, u"--trusted-pem"_s, TestPki::instance().caFile()};
    for (const QString &e : elementosComId)
        args << u"--id-attr:"_s + atributoId << e;
    return executarSobre(xml, u"xmlsec1"_s, args);
}

// The handler captures `this`, so the object has to stay at its address as long as the server it
// owns can call back.
AbrasfStandIn::AbrasfStandIn(Envelope envelope)
    : m_server(std::make_unique<StandInServer>(StandInServer::Options{.requireClientCert = true})),
      m_casos(u"abrasf"_s, u"xml"_s), m_envelope(envelope)
{
    m_server->setHandler([this](const StandInRequest &r) {
        try {
            return responder(r);
        } catch (const std::exception &e) {
            // The lockers inside responder() were released while the exception unwound, so the
            // mutex can be taken again here.
            QMutexLocker l(&m_mutex);
            m_falhas.append(u"caso de resposta: "_s + QString::fromUtf8(e.what()));
            // responderFalha() takes no lock, which allows calling it while this one is held.
            return responderFalha(m_falhas.last());
        }
    });
}

AbrasfStandIn::~AbrasfStandIn() = default;

QString AbrasfStandIn::url() const { return m_server->url("/nfse"); }
void AbrasfStandIn::setCredenciais(const QString &usuario, const QString &senha)
{
    // Both values change under one lock, so a request does not meet the new user with the old
    // password.
    QMutexLocker l(&m_mutex);
    m_usuario = usuario;
    m_senha = senha;
}

// The message of the families that post no action, decoded from their
// Windows-1252 (the test messages carry Latin-1 letters only, where the two
// agree); empty with the reason when the request is not what the city takes.
QString AbrasfStandIn::lerSemAcao(const StandInRequest &r, QString &motivo) const
{
    const QByteArray tipo = r.header("Content-Type");
    // Calls of these families carry no action, so the mere presence of the header is refused.
    if (!r.header("SOAPAction").isEmpty()) {
        motivo = u"SOAPAction numa chamada sem ação"_s;
        return {};
    }
    QString usuario, senha;
    {
        // Copied out so that the comparison and the parsing below run without the lock.
        QMutexLocker l(&m_mutex);
        usuario = m_usuario;
        senha = m_senha;
    }
    // Relies on `motivo` being empty on entry, and returns true only if it stays so. The reason
    // quotes the user, not the password.
    auto conferir = [&](const QString &u, const QString &s) {
        if (u != usuario || s != senha)
            motivo = u"credenciais recusadas: "_s + u;
        return motivo.isEmpty();
    };
    // A body unchanged by decoding and re-encoding is valid UTF-8, and 0xC3 is the lead byte of
    // the letters from U+00C0 to U+00FF. "ã" is C3 A3 in UTF-8 but the single byte E3 in
    // Windows-1252; E3 before an ASCII letter is invalid UTF-8, changes in the round trip and
    // passes. Pure ASCII has no 0xC3 and passes as well.
    if (QString::fromUtf8(r.body).toUtf8() == r.body && r.body.contains("\xC3")) {
        motivo = u"mensagem em UTF-8, esperada em Windows-1252"_s;
        return {};
    }
    const QString texto = QString::fromLatin1(r.body);
    switch (m_envelope) {
    case Envelope::Rest:
        // The whole value is compared, so a charset parameter after the type is refused.
        if (tipo != "text/xml" && tipo != "application/xml") {
            motivo = u"Content-Type: "_s + QString::fromLatin1(tipo);
            return {};
        }
        return texto;
    case Envelope::Json: {
        if (tipo != "application/json") {
            motivo = u"Content-Type: "_s + QString::fromLatin1(tipo);
            return {};
        }
        QJsonParseError erro;
        // fromJson() takes UTF-8 only, while the body came in Windows-1252, hence the re-encoding.
        const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
        if (erro.error != QJsonParseError::NoError || !doc.isObject()) {
            motivo = u"JSON inválido: "_s + erro.errorString();
            return {};
        }
        const QJsonObject o = doc.object();
        // An absent field reads as an empty string, so a body without credentials passes when none
        // were set.
        if (!conferir(o.value(u"usuario"_s).toString(), o.value(u"senha"_s).toString()))
            return {};
        // Without an "xml" field this is empty and sets no reason; responder() then refuses the
        // empty text as malformed.
        return o.value(u"xml"_s).toString();
    }
    default: {
        // The remaining envelopes post a form. For `multipart/form-data; boundary="abc"` the
        // boundary becomes abc: 9 characters of "boundary=" go first, then the optional quotes.
        const QList<QByteArray> partesDoTipo = tipo.split(';');
        QByteArray fronteira;
        for (const QByteArray &p : partesDoTipo.mid(1))
            if (p.trimmed().startsWith("boundary="))
                fronteira = p.trimmed().mid(9);
        if (fronteira.startsWith('"') && fronteira.endsWith('"') && fronteira.size() > 1)
            fronteira = fronteira.mid(1, fronteira.size() - 2);
        if (partesDoTipo.first().trimmed() != "multipart/form-data" || fronteira.isEmpty()) {
            motivo = u"Content-Type: "_s + QString::fromLatin1(tipo);
            return {};
        }
        // In the body a delimiter is the boundary after two hyphens, and the last one has two more
        // behind it.
        const QString inicio = u"--"_s + QString::fromLatin1(fronteira);
        if (!texto.endsWith(inicio + u"--\r\n"_s)) {
            motivo = u"formulário sem o fim da fronteira"_s;
            return {};
        }
        QMap<QString, QString> campos;
        QString arquivo;
        // The 4 are the "--" and line break that close the form. With boundary abc the rest is
        // split at "--abc" plus line break, which leaves an empty piece before the first
        // delimiter; the loop skips it.
        const QStringList partes = texto.left(texto.size() - inicio.size() - 4).split(inicio + u"\r\n"_s);
        for (const QString &parte : partes) {
            if (parte.isEmpty())
                continue;
            const qsizetype fim = parte.indexOf(u"\r\n\r\n"_s);
            if (fim < 0 || !parte.endsWith(u"\r\n"_s)) {
                motivo = u"parte do formulário mal formada"_s;
                return {};
            }
            const QString cabecalhos = parte.left(fim);
            // Drops 4 characters of the blank line after the headers and the 2 of the line break
            // that belongs to the next delimiter. For a one-character header and the value "abc"
            // the part has 10 characters and fim is 1: from position 5, 10 - 1 - 6 = 3 are taken.
            const QString valor = parte.mid(fim + 4, parte.size() - fim - 6);
            const QRegularExpressionMatch nome =
                QRegularExpression(u"Content-Disposition: form-data; name=\"([^\"]*)\"(; filename=)?"_s).match(cabecalhos);
            if (!nome.hasMatch()) {
                motivo = u"parte sem Content-Disposition"_s;
                return {};
            }
            // The second group matches only when a filename follows the name, which marks the part
            // as the file. Its field name is not checked, and with several files the last one
            // counts.
            if (nome.capturedLength(2) > 0)
                arquivo = valor;
            else
                campos.insert(nome.captured(1), valor);
        }
        // Credentials are compared when a user was set or when the form brings a login. A form
        // without login thus passes only if no user is expected.
        if ((!usuario.isEmpty() || campos.contains(u"login"_s)) &&
            !conferir(campos.value(u"login"_s), campos.value(u"senha"_s)))
            return {};
        if (arquivo.isEmpty())
            motivo = u"formulário sem o arquivo da mensagem"_s;
        return arquivo;
    }
    }
}

// Takes effect from the next request: one already in progress works with the copy it made at its
// start.
void AbrasfStandIn::setCaso(Caso caso)
{
    QMutexLocker l(&m_mutex);
    m_caso = caso;
}
// Counts requests on arrival, refused ones included.
int AbrasfStandIn::Pedidos() const
{
    QMutexLocker l(&m_mutex);
    return m_pedidos;
}
QStringList AbrasfStandIn::Falhas() const
{
    QMutexLocker l(&m_mutex);
    return m_falhas;
}
// Holds a message as soon as it is out of its envelope, before the schema and signature checks. A
// message refused by those checks is found here but not in Operacoes().
QStringList AbrasfStandIn::Mensagens() const
{
    QMutexLocker l(&m_mutex);
    return m_mensagens;
}
QStringList AbrasfStandIn::Operacoes() const
{
    QMutexLocker l(&m_mutex);
    return m_operacoes;
}
// A non-empty number is given to each note in the lists of notes; an empty one restores the
// numbering from 1001.
void AbrasfStandIn::setNumeroDaNota(const QString &numero)
{
    QMutexLocker l(&m_mutex);
    m_numeroDaNota = numero;
}

// While set, GerarNfse and the synchronous batch are answered with a protocol instead of notes,
// provided the case is Sucesso or Alertas and the 1.00 layout has not answered first.
void AbrasfStandIn::setEmProcessamento(bool emProcessamento)
{
    QMutexLocker l(&m_mutex);
    m_emProcessamento = emProcessamento;
}

// The values are given out one per situation query, and the last one repeats: with "1", "2", "4"
// the queries get 1, 2, 4, 4. Setting a list starts from its beginning, and an empty list makes
// the answer "4".
void AbrasfStandIn::setSituacoes(const QStringList &situacoes)
{
    QMutexLocker l(&m_mutex);
    m_situacoes = situacoes;
    m_situacoesDadas = 0;
}

StandInResponse AbrasfStandIn::responderMensagem(int status, const QByteArray &operacao, const QByteArray &mensagem) const
{
    StandInResponse r;
    r.status = status;
    // Outside SOAP the message is the whole body, and the operation's name is not used.
    if (m_envelope != Envelope::Soap11 && m_envelope != Envelope::Soap12) {
        r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
        r.body = mensagem;
        return r;
    }
    const bool v12 = m_envelope == Envelope::Soap12;
    r.headers.append(qMakePair(QByteArray("Content-Type"),
                               QByteArray(v12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8")));
    // With an empty operation the content goes straight into the Body, as a Fault requires;
    // otherwise it is wrapped in the operation's response element.
    r.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"" + (v12 ? kSoap12 : kSoap11) +
             "\"><soap:Body>" + (operacao.isEmpty() ? mensagem : respostaDaOperacao(operacao, mensagem)) +
             "</soap:Body></soap:Envelope>";
    return r;
}

// comCodigo = false leaves the fault code out, for a city that sends the reason alone. Takes no
// lock, since callers may hold m_mutex.
StandInResponse AbrasfStandIn::responderFalha(const QString &motivo, bool comCodigo) const
{
    const QByteArray texto = motivo.toHtmlEscaped().toUtf8();
    if (m_envelope != Envelope::Soap11 && m_envelope != Envelope::Soap12) {
        // Without an envelope a city refuses with a status and a line of text.
        StandInResponse r;
        r.status = 500;
        r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain; charset=utf-8")));
        // Plain text, so the reason goes out unescaped, unlike in the Fault below.
        r.body = motivo.toUtf8();
        return r;
    }
    // The "soap" prefix is bound by the envelope that responderMensagem() puts around this.
    QByteArray corpo = "<soap:Fault>";
    // The two versions differ in structure: 1.2 nests Code/Value and Reason/Text in the envelope's
    // namespace, 1.1 has unqualified faultcode and faultstring. The sender's fault is "Sender" in
    // 1.2 and "Client" in 1.1.
    if (m_envelope == Envelope::Soap12) {
        if (comCodigo)
            corpo += "<soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code>";
        corpo += "<soap:Reason><soap:Text xml:lang=\"pt-BR\">" + texto + "</soap:Text></soap:Reason>";
    } else {
        if (comCodigo)
            corpo += "<faultcode>soap:Client</faultcode>";
        corpo += "<faultstring>" + texto + "</faultstring>";
    }
    // The empty operation keeps the Fault a direct child of the Body, where a SOAP client looks
    // for it.
    return responderMensagem(500, {}, corpo + "</soap:Fault>");
}

StandInResponse AbrasfStandIn::responder(const StandInRequest &r)
{
    Caso caso;
    {
        // The case is read once here, so a setCaso() during the checks below does not change this
        // request's answer.
        QMutexLocker l(&m_mutex);
        ++m_pedidos;
        caso = m_caso;
    }
    // Notes the reason and builds the answer in one step. It takes m_mutex, so it must not be
    // called where that lock is already held.
    auto recusar = [&](const QString &motivo) {
        QMutexLocker l(&m_mutex);
        m_falhas.append(motivo);
        return responderFalha(motivo);
    };
    if (r.method != "POST" || r.path != "/nfse")
        return recusar(u"método ou caminho: "_s + QString::fromLatin1(r.method + ' ' + r.path));
    const QByteArray tipo = r.header("Content-Type");
    if (r.clientCertificate.isEmpty())
        return recusar(u"sem certificado do cliente"_s);

    QString operacao, cabecalho, dados;
    QByteArray acaoRecebida;
    // Without SOAP the operation comes from the root of the message, and there is no header to
    // check.
    if (m_envelope != Envelope::Soap11 && m_envelope != Envelope::Soap12) {
        const bool simples = m_envelope == Envelope::Simples;
        if (simples) {
            if (tipo != "text/xml")
                return recusar(u"Content-Type: "_s + QString::fromLatin1(tipo));
            dados = QString::fromUtf8(r.body);
        } else {
            QString motivo;
            dados = lerSemAcao(r, motivo);
            if (!motivo.isEmpty())
                return recusar(motivo);
        }
        QXmlStreamReader x(dados);
        // Advances to the root element and no further; the rest of the message is parsed later by
        // xmllint. A DTD can only stand before the root, so this loop meets it.
        while (!x.atEnd() && !x.isStartElement()) {
            x.readNext();
            if (x.isDTD())
                return recusar(u"DTD na mensagem"_s);
        }
        if (x.hasError() || !x.isStartElement())
            return recusar(u"mensagem mal formada: "_s + x.errorString());
        operacao = operacaoDaMensagem(x.name().toString());
        // The situation query is accepted in the 1.00 namespace only; any other root may be in
        // either of the two.
        if (x.namespaceUri() != (operacao == u"ConsultarSituacaoLoteRps" ? kNs1 : kNs) && x.namespaceUri() != kNs1)
            return recusar(u"namespace da mensagem: "_s + x.namespaceUri().toString());
        if (operacao.isEmpty())
            return recusar(u"mensagem desconhecida: "_s + x.name().toString());
        // The plain post still names its operation in SOAPAction.
        if (simples && r.header("SOAPAction") != "http://nfse.abrasf.org.br/" + operacao.toLatin1())
            return recusar(u"SOAPAction: "_s + QString::fromLatin1(r.header("SOAPAction")));
    } else {
        const bool v12 = m_envelope == Envelope::Soap12;
        if (v12) {
            // SOAP 1.2 carries the action as a parameter of the content type.
            const QList<QByteArray> partes = tipo.split(';');
            if (partes.first().trimmed() != "application/soap+xml")
                return recusar(u"Content-Type: "_s + QString::fromLatin1(tipo));
            // From `application/soap+xml; action="x"` this takes "x" with its quotes: 7 characters
            // of "action=" are dropped. The quotes are required, and removed after the check.
            for (const QByteArray &p : partes.mid(1))
                if (p.trimmed().startsWith("action="))
                    acaoRecebida = p.trimmed().mid(7);
            if (acaoRecebida.size() < 2 || !acaoRecebida.startsWith('"') || !acaoRecebida.endsWith('"'))
                return recusar(u"ação ausente do Content-Type: "_s + QString::fromLatin1(tipo));
            acaoRecebida = acaoRecebida.mid(1, acaoRecebida.size() - 2);
            if (!r.header("SOAPAction").isEmpty())
                return recusar(u"SOAPAction em SOAP 1.2"_s);
        } else {
            if (tipo != "text/xml")
                return recusar(u"Content-Type: "_s + QString::fromLatin1(tipo));
            acaoRecebida = r.header("SOAPAction");
        }
        // The envelope: Envelope/Body/<operation>/nfseCabecMsg + nfseDadosMsg.
        QXmlStreamReader x(r.body);
        QString nsOperacao, nsEnvelope;
        // Counts open elements: Envelope 1, Body 2, operation 3, nfseCabecMsg and nfseDadosMsg 4.
        // Text at another depth, such as the white space between elements, is ignored.
        int profundidade = 0;
        QString atual;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isDTD())
                return recusar(u"DTD no envelope"_s);
            if (x.isStartElement()) {
                ++profundidade;
                if (profundidade == 1)
                    nsEnvelope = x.namespaceUri().toString();
                if (profundidade == 3) {
                    operacao = x.name().toString();
                    nsOperacao = x.namespaceUri().toString();
                }
                atual = x.name().toString();
            } else if (x.isEndElement()) {
                --profundidade;
            } else if (x.isCharacters() && profundidade == 4) {
                // The reader may deliver one text in several pieces, hence the appending. It also
                // resolves the escapes, so `cabecalho` and `dados` end up as XML documents of
                // their own.
                if (atual == u"nfseCabecMsg")
                    cabecalho += x.text();
                else if (atual == u"nfseDadosMsg")
                    dados += x.text();
            }
        }
        if (x.hasError())
            return recusar(u"envelope mal formado: "_s + x.errorString());
        if (nsEnvelope != QString::fromLatin1(v12 ? kSoap12 : kSoap11))
            return recusar(u"namespace do envelope: "_s + nsEnvelope);
        // Built from the element found in the Body, so the announced action and the operation
        // actually sent have to agree.
        const QByteArray acaoEsperada = "http://nfse.abrasf.org.br/" + operacao.toLatin1();
        if (acaoRecebida != acaoEsperada)
            return recusar(u"ação: "_s + QString::fromLatin1(acaoRecebida));
        if (nsOperacao != kNs)
            return recusar(u"namespace da operação: "_s + nsOperacao);
    }
    {
        // Recorded before the remaining checks, so a test can inspect a message that these refuse.
        QMutexLocker l(&m_mutex);
        m_mensagens.append(dados);
    }
    // A message in the ABRASF 1.00 namespace is a city of that layout: its
    // schema, its signed elements ("InfRps", the lower-case "id" of that
    // schema) and its replies.
    const bool v1 = operacao != u"ConsultarSituacaoLoteRps" && RaizNoNamespace(dados, kNs1);
    const QString nsDados = v1 ? kNs1 : kNs;
    const QString atributoId = v1 ? u"id"_s : u"Id"_s;
    if (m_envelope == Envelope::Soap11 || m_envelope == Envelope::Soap12) {
        // The 1.00 schema declares no header: its header must still be the
        // layout's, with the data version.
        if (RaizNoNamespace(cabecalho, kNs1)) {
            if (!cabecalho.contains(u"<versaoDados>1.00</versaoDados>"_s))
                return recusar(u"cabeçalho sem a versão dos dados 1.00: "_s + cabecalho);
        } else if (QString erro = ValidarComXmllint(cabecalho.toUtf8(), schemaAbrasf204()); !erro.isEmpty())
            return recusar(u"cabeçalho fora do schema: "_s + erro);
    }
    // Runs before the signature checks, which thereby work on a message whose structure is already
    // known to match the layout.
    if (QString erro = ValidarComXmllint(dados.toUtf8(), operacao == u"ConsultarSituacaoLoteRps" || v1 ? schemaAbrasf100()
                                                                                                       : schemaAbrasf204());
        !erro.isEmpty())
        return recusar(u"mensagem fora do schema: "_s + erro);
    if (operacao == u"CancelarNfse") {
        // The plain text search gives a missing signature its own reason; whether a present one
        // holds is decided by xmlsec1 next.
        if (!dados.contains(u"Signature"_s))
            return recusar(u"cancelamento sem assinatura"_s);
        // The identifier sits on the element that the cancellation's signature refers to, so it is
        // the one to declare.
        if (QString erro = VerificarComXmlsec1(dados.toUtf8(), {nsDados + u":InfPedidoCancelamento"_s}, atributoId);
            !erro.isEmpty())
            return recusar(u"assinatura: "_s + erro);
    }
    if (operacao == u"RecepcionarLoteRpsSincrono" || operacao == u"RecepcionarLoteRps") {
        if (!dados.contains(u"Signature"_s))
            return recusar(u"lote sem assinatura"_s);
        // A batch of signed RPS carries their signatures first: both ids resolve.
        const QString rpsAssinado = v1 ? u"InfRps"_s : u"InfDeclaracaoPrestacaoServico"_s;
        // The element signed within each RPS differs by layout, and its name has to match for the
        // reference to resolve.
        if (QString erro = VerificarComXmlsec1(dados.toUtf8(), {nsDados + u":LoteRps"_s, nsDados + u":"_s + rpsAssinado},
                                               atributoId);
            !erro.isEmpty())
            return recusar(u"assinatura do lote: "_s + erro);
    }
    if (operacao == u"GerarNfse") {
        if (!dados.contains(u"Signature"_s))
            return recusar(u"RPS sem assinatura"_s);
        if (QString erro = VerificarComXmlsec1(dados.toUtf8(), {kNs + u":InfDeclaracaoPrestacaoServico"_s}, atributoId);
            !erro.isEmpty())
            return recusar(u"assinatura do RPS: "_s + erro);
    }
    {
        // Reached only by requests that passed the checks above.
        QMutexLocker l(&m_mutex);
        m_operacoes.append(operacao);
        // The RPS of a send become the city's notes.
        if (operacao == u"RecepcionarLoteRpsSincrono" || operacao == u"RecepcionarLoteRps" || operacao == u"GerarNfse") {
            // Each accepted send replaces the RPS of the one before. This happens whatever the
            // case says, so an RPS whose reply is a failure or a dropped connection can still be
            // found by a later query.
            m_rpsRecebidos.clear();
            // Expects Numero right after IdentificacaoRps and Serie right after Numero, without
            // prefixes or white space between them. A batch of two RPS yields two pairs in
            // document order.
            static const QRegularExpression rps(
                u"<IdentificacaoRps><Numero>([^<]*)</Numero><Serie>([^<]*)</Serie>"_s);
            for (auto it = rps.globalMatch(dados); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                m_rpsRecebidos.append({m.captured(1), m.captured(2)});
            }
        }
    }

    QList<QPair<QString, QString>> recebidos;
    QString situacao = u"4"_s;
    QString numeroDaNota;
    bool emProcessamento = false;
    {
        // Copies what the replies need, so that they are built without the lock.
        QMutexLocker l(&m_mutex);
        recebidos = m_rpsRecebidos;
        numeroDaNota = m_numeroDaNota;
        emProcessamento = m_emProcessamento;
        if (operacao == u"ConsultarSituacaoLoteRps" && !m_situacoes.isEmpty())
            situacao = m_situacoes.value(std::min<int>(m_situacoesDadas++, int(m_situacoes.size()) - 1));
    }
    // Numbers the notes by position: two RPS become 1001 and 1002, unless setNumeroDaNota() has
    // given one number for them.
    auto listaNfse = [&]() {
        QByteArray l = "<ListaNfse>";
        for (int i = 0; i < recebidos.size(); ++i)
            l += compNfse(numeroDaNota.isEmpty() ? QString::number(1001 + i) : numeroDaNota, recebidos[i].first,
                          recebidos[i].second);
        return l + "</ListaNfse>";
    };
    const QByteArray ns = kNs.toUtf8();
    // Comes before the replies below, which are written in the other namespace. No value means
    // this operation has no reply of its own in the 1.00 layout, and the code goes on.
    if (v1 && (caso == Caso::Sucesso || caso == Caso::Alertas))
        if (std::optional<QByteArray> m = RespostaDoLeiaute1(operacao, dados, recebidos, situacao))
            return responderMensagem(200, operacao.toLatin1(), *m);
    // The batch operations answer from the RPS the city took, case by case.
    if (caso == Caso::Sucesso || caso == Caso::Alertas) {
        if (emProcessamento && (operacao == u"GerarNfse" || operacao == u"RecepcionarLoteRpsSincrono")) {
            const QByteArray raiz = operacao == u"GerarNfse" ? "GerarNfseResposta" : "EnviarLoteRpsSincronoResposta";
            // The protocol takes the number of the first RPS received: RPS 15 gives "PROT-15". The
            // batch replies below use the batch number instead.
            const QByteArray rps = recebidos.isEmpty() ? QByteArray() : recebidos.first().first.toUtf8();
            return responderMensagem(200, operacao.toLatin1(),
                                     "<" + raiz + " xmlns=\"" + ns + "\"><Protocolo>PROT-" + rps + "</Protocolo></" +
                                         raiz + ">");
        }
        if (operacao == u"RecepcionarLoteRps" || operacao == u"RecepcionarLoteRpsSincrono") {
            // Empty when the message has no NumeroLote; the reply is sent all the same, with
            // "PROT-" as its protocol.
            const QString lote = QRegularExpression(u"<NumeroLote>([^<]*)</NumeroLote>"_s).match(dados).captured(1);
            // Both replies carry batch number, date and protocol; only the synchronous one also
            // brings the notes.
            const bool sincrono = operacao == u"RecepcionarLoteRpsSincrono";
            const QByteArray raiz = sincrono ? "EnviarLoteRpsSincronoResposta" : "EnviarLoteRpsResposta";
            return responderMensagem(200, operacao.toLatin1(),
                                     "<" + raiz + " xmlns=\"" + ns + "\"><NumeroLote>" + lote.toUtf8() +
                                         "</NumeroLote><DataRecebimento>2026-12-30T10:00:00</DataRecebimento>"
                                         "<Protocolo>PROT-" + lote.toUtf8() + "</Protocolo>" +
                                         (sincrono ? listaNfse() : QByteArray()) + "</" + raiz + ">");
        }
        if (operacao == u"GerarNfse")
            return responderMensagem(200, operacao.toLatin1(),
                                     "<GerarNfseResposta xmlns=\"" + ns + "\">" + listaNfse() + "</GerarNfseResposta>");
        if (operacao == u"ConsultarSituacaoLoteRps")
            return responderMensagem(200, operacao.toLatin1(),
                                     "<ConsultarSituacaoLoteRpsResposta xmlns=\"" + kNs1.toUtf8() +
                                         "\"><NumeroLote>1</NumeroLote><Situacao>" + situacao.toUtf8() +
                                         "</Situacao></ConsultarSituacaoLoteRpsResposta>");
        // The protocol in the query is not compared: the answer is the notes of the last accepted
        // send.
        if (operacao == u"ConsultarLoteRps")
            return responderMensagem(200, operacao.toLatin1(),
                                     "<ConsultarLoteRpsResposta xmlns=\"" + ns + "\"><Situacao>4</Situacao>" +
                                         listaNfse() + "</ConsultarLoteRpsResposta>");
        // The expression runs for any operation that reaches this point, but counts for
        // ConsultarNfsePorRps alone. An RPS not among those of the last send falls through to the
        // prepared cases.
        if (const auto rps = QRegularExpression(
                u"<IdentificacaoRps><Numero>([^<]*)</Numero><Serie>([^<]*)</Serie>"_s).match(dados);
            operacao == u"ConsultarNfsePorRps" && rps.hasMatch()
            && recebidos.contains(QPair<QString, QString>{rps.captured(1), rps.captured(2)})) {
            // An RPS this city received (even when its reply was lost) is
            // found as the note it became.
            const int i = int(recebidos.indexOf(QPair<QString, QString>{rps.captured(1), rps.captured(2)}));
            return responderMensagem(200, operacao.toLatin1(),
                                     "<ConsultarNfseRpsResposta xmlns=\"" + ns + "\">" +
                                         compNfse(QString::number(1001 + i), rps.captured(1), rps.captured(2)) +
                                         "</ConsultarNfseRpsResposta>");
        }
        // Answers with one note bearing the first number of the range and a fixed RPS, without
        // asking whether that note was ever issued.
        if (operacao == u"ConsultarNfsePorFaixa") {
            const QString numero =
                QRegularExpression(u"<NumeroNfseInicial>([^<]*)</NumeroNfseInicial>"_s).match(dados).captured(1);
            return responderMensagem(200, operacao.toLatin1(),
                                     "<ConsultarNfseFaixaResposta xmlns=\"" + ns + "\"><ListaNfse>" +
                                         compNfse(numero, u"1"_s, u"A"_s) +
                                         "</ListaNfse></ConsultarNfseFaixaResposta>");
        }
    }
    // Reached by the other cases, and under Sucesso or Alertas by what was not answered above,
    // such as a cancellation in the 2.04 layout.
    QHash<QString, QByteArray> valores;
    valores.insert(u"NumeroLote"_s,
                   QRegularExpression(u"<NumeroLote>([^<]*)</NumeroLote>"_s).match(dados).captured(1).toUtf8());
    const CasosDeResposta::Resposta resposta = m_casos.Ler(caso, operacao, valores);
    // Tested first, so a dropped connection takes precedence over any body the case also has.
    if (resposta.http.dropConnection)
        return resposta.http;
    // A failure the test asked for, so it is not added to m_falhas, which holds only what was
    // wrong with a request or a case.
    if (resposta.corpo == u"falha")
        return responderFalha(resposta.motivo, resposta.comCodigo);
    if (resposta.corpo == u"mensagem") {
        // The envelope is built as a new response, so the delay of the case has to be carried
        // over.
        StandInResponse s = responderMensagem(resposta.http.status, operacao.toLatin1(), resposta.http.body);
        s.delayMs = resposta.http.delayMs;
        return s;
    }
    // "bruto" and "nenhum" go out as the folder says.
    return resposta.http;
}

// Counts from 1 in document order, for documents with several signatures. The parentheses matter:
// without them the index would apply within each parent element, and [1] would match the first
// signature of every parent. Empty means verified, as in VerificarComXmlsec1().
QString VerificarAssinaturaNumero(const QByteArray &xml, int n)
{
    return executarSobre(xml, u"xmlsec1"_s,
                         {u"--verify"_s, u"--trusted-pem"_s, TestPki::instance().caFile(), u"--node-xpath"_s,
                          u"(//*[local-name()='Signature' and namespace-uri()='http://www.w3.org/2000/09/xmldsig#'])[%1]"_s.arg(n)});
}

} // namespace vx::test
