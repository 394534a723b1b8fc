/*
 * Plays a city's NFS-e service for tests: it takes a SOAP POST, checks it, and issues, cancels or
 * looks up notes kept in memory. The constructor gives responder() to the server; it opens the
 * envelope with lerEnvelope, runs the checks common to the operations and then branches by
 * operation, and resposta() wraps each result. A failed check leaves through the recusar lambda,
 * which records the reason and answers with an error message. m_mutex guards the lists and the
 * note counter; it is held in short blocks and must be free when recusar or consulta is called,
 * because both lock it.
 */
#include "tests/support/nfse/SaoPauloStandIn.h"

#include "tests/support/nfse/AbrasfStandIn.h"

#include <QCryptographicHash>
#include <QMutexLocker>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

const QString kNs = u"http://www.prefeitura.sp.gov.br/nfe"_s;

// The operation element of the body and the text of its MensagemXML.
bool lerEnvelope(const QByteArray &corpo, QString &operacao, QString &nsDaOperacao, QString &mensagem)
{
    // On false the operation may already be filled in, which lets the refusal answer under that
    // operation's name.
    QXmlStreamReader x(corpo);
    bool noCorpo = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const QString nome = x.name().toString();
        if (nome == u"Body") {
            noCorpo = true;
        } else if (noCorpo && operacao.isEmpty()) {
            // The first element after Body opens is the operation. The isEmpty() test keeps the
            // elements inside it from replacing it, and elements before Body are passed over.
            operacao = nome;
            nsDaOperacao = x.namespaceUri().toString();
        } else if (nome == u"MensagemXML") {
            // Decodes the escaped text, so mensagem holds the request as an XML document of its
            // own. Markup placed here unescaped is a reader error and makes the result false.
            mensagem = x.readElementText();
            return !x.hasError();
        }
    }
    return false;
}

// Each RPS of a request: its series, number and signature text.
struct RpsRecebido
{
    QString serie, numero, assinatura;
};
QList<RpsRecebido> lerRps(const QString &pedido, QString &prestador)
{
    QList<RpsRecebido> lista;
    QXmlStreamReader x(pedido);
    RpsRecebido atual;
    bool noRps = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QStringView n = x.name();
            if (n == u"RPS") {
                noRps = true;
                // Starts each RPS from empty fields, so a missing element stays empty and can be
                // refused, and does not take the value of the RPS before it.
                atual = {};
            } else if (noRps && n == u"SerieRPS") {
                atual.serie = x.readElementText();
            } else if (noRps && n == u"NumeroRPS") {
                atual.numero = x.readElementText();
            } else if (noRps && n == u"Assinatura") {
                atual.assinatura = x.readElementText();
            } else if (n == u"InscricaoPrestador" && prestador.isEmpty()) {
                // Taken from the first occurrence inside or outside an RPS; the notes of one
                // request share this provider.
                prestador = x.readElementText();
            }
        } else if (x.isEndElement() && x.name() == u"RPS") {
            noRps = false;
            // Added at the closing tag, so an RPS cut off by a parser error is not listed.
            lista << atual;
        }
    }
    return lista;
}

QString escapar(const QString &s) { return s.toHtmlEscaped(); }

// The text of the first element `nome` of a request; empty when absent.
QString elemento(const QString &pedido, QStringView nome)
{
    // Looks by local name at any depth and ignores the namespace, so the order of elements decides
    // when a name occurs twice.
    QXmlStreamReader x(pedido);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome)
            return x.readElementText();
    return {};
}

} // namespace

SaoPauloStandIn::SaoPauloStandIn(quint16 porta)
    : m_server(std::make_unique<StandInServer>(StandInServer::Options{.requireClientCert = true, .port = porta}))
{
    // The handler keeps a pointer to this object, so the object must stay in place while the
    // server runs.
    m_server->setHandler([this](const StandInRequest &r) { return responder(r); });
}

SaoPauloStandIn::~SaoPauloStandIn() = default;

QString SaoPauloStandIn::url() const { return m_server->url("/ws/lotenfe.asmx"); }
quint16 SaoPauloStandIn::porta() const { return m_server->port(); }

QStringList SaoPauloStandIn::Falhas() const
{
    // The copy is made under the lock, so the caller gets a snapshot that later requests do not
    // change. The other list getters work the same way.
    QMutexLocker l(&m_mutex);
    return m_falhas;
}
QStringList SaoPauloStandIn::Operacoes() const
{
    QMutexLocker l(&m_mutex);
    return m_operacoes;
}
QStringList SaoPauloStandIn::Notas() const
{
    QMutexLocker l(&m_mutex);
    return m_notas;
}

QStringList SaoPauloStandIn::Canceladas() const
{
    QMutexLocker l(&m_mutex);
    return m_canceladas;
}

// Takes the first eight hex digits of the SHA-1 of the decimal number, in capitals, so the letters
// go from A to F only. The result is repeatable: the note list, the stored note and the reply
// agree without sharing a value, and a test can compute the code it expects.
QString SaoPauloStandIn::CodigoDeVerificacao(int numero)
{
    // Eight letters and digits that depend on the number only, as the
    // city's codes look.
    return QString::fromLatin1(
               QCryptographicHash::hash(QByteArray::number(numero), QCryptographicHash::Sha1).toHex().left(8))
        .toUpper();
}

QString SaoPauloStandIn::SecaoDaCidade() const
{
    // One arg() call fills both places marked %1, so the two keys point at the same address, with
    // the port the server is using.
    return u"[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=ISSSaoPaulo\r\nVersao=1.00\r\nProRecepcionar=%1\r\n"
           "HomRecepcionar=%1\r\n"_s.arg(url());
}

StandInResponse SaoPauloStandIn::resposta(const QString &operacao, const QString &retorno) const
{
    QString nome = operacao;
    // EnvioRPSRequest is answered by EnvioRPSResponse.
    nome.replace(u"Request"_s, u"Response"_s);
    StandInResponse r;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    // The return message travels as escaped text, so the client has to decode RetornoXML and parse
    // it again. The three values go into one arg() call, which fills the places in a single pass;
    // a percent sign with a digit inside the message is then not taken for a place to fill.
    r.body = (u"<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><%1 xmlns=\"%2\"><RetornoXML>%3"
              "</RetornoXML></%1></soap:Body></soap:Envelope>"_s.arg(nome, kNs, escapar(retorno)))
                 .toUtf8();
    return r;
}

// The note a query names, by its number (ChaveNFe) or by its RPS
// (ChaveRPS), as the system gives it back; empty, with what is missing,
// when it issued no such note.
QString SaoPauloStandIn::consulta(const QString &pedido, QString &falta)
{
    const QString numero = elemento(pedido, u"NumeroNFe");
    const QString rps = elemento(pedido, u"NumeroRPS");
    const QString serie = elemento(pedido, u"SerieRPS");
    // Held until the reply text is built, because the loop reads the stored notes directly and a
    // cancellation could change one meanwhile.
    QMutexLocker l(&m_mutex);
    for (const NotaEmitida &n : m_emitidas) {
        // A note number, when given, decides alone and the RPS is ignored. Without it, RPS number
        // and series must both match, and an empty RPS number matches nothing. Notes are tried in
        // order of issue, so an RPS sent twice finds its first note.
        const bool achada = numero.isEmpty() ? !rps.isEmpty() && n.numeroRps == rps && n.serieRps == serie
                                             : QString::number(n.numero) == numero;
        if (!achada)
            continue;
        // A cancelled note is still found; only its status differs, C in place of N.
        return u"<NFe xmlns=\"\"><ChaveNFe><InscricaoPrestador>%1</InscricaoPrestador><NumeroNFe>%2</NumeroNFe>"
               "<CodigoVerificacao>%3</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>%1"
               "</InscricaoPrestador><SerieRPS>%4</SerieRPS><NumeroRPS>%5</NumeroRPS></ChaveRPS><StatusNFe>%6"
               "</StatusNFe></NFe>"_s.arg(escapar(n.prestador))
            .arg(n.numero)
            .arg(n.codigo, escapar(n.serieRps), escapar(n.numeroRps), n.cancelada ? u"C"_s : u"N"_s);
    }
    // Filled only on failure, and names the key that was used for the search.
    falta = numero.isEmpty() ? u"RPS %1/%2 não convertido em NFS-e"_s.arg(rps, serie)
                             : u"NFS-e %1 não emitida"_s.arg(numero);
    return {};
}

StandInResponse SaoPauloStandIn::responder(const StandInRequest &r)
{
    QString operacao, pedido;
    // Called with the mutex free, so a callback may use the getters without a deadlock.
    auto registrar = [this](const QString &linha) {
        if (AoRegistrar)
            AoRegistrar(linha);
    };
    auto recusar = [&](const QString &motivo) {
        {
            // The inner block frees the mutex before the callback runs.
            QMutexLocker l(&m_mutex);
            m_falhas << motivo;
        }
        registrar(u"PROBLEMA: "_s + motivo);
        // Drops the seven letters of Request: CancelamentoNFeRequest gives RetornoCancelamentoNFe.
        // Before the operation is known, the names of the unit send are used, so even an
        // unreadable request gets a complete reply.
        const QString raiz = operacao.isEmpty() ? u"RetornoEnvioRPS"_s : u"Retorno"_s + operacao.chopped(7).mid(0);
        return resposta(operacao.isEmpty() ? u"EnvioRPSRequest"_s : operacao,
                        u"<%1 xmlns=\"%2\"><Cabecalho Versao=\"1\" xmlns=\"\"><Sucesso>false</Sucesso></Cabecalho>"
                        "<Erro xmlns=\"\"><Codigo>1</Codigo><Descricao>%3</Descricao></Erro></%1>"_s.arg(
                            raiz, kNs, escapar(motivo)));
    };
    if (r.method != "POST")
        return recusar(u"método "_s + QString::fromLatin1(r.method));
    if (r.clientCertificate.isEmpty())
        return recusar(u"sem certificado do cliente"_s);
    QString nsDaOperacao;
    // The second test catches a MensagemXML that stands before the Body, where lerEnvelope
    // succeeds without an operation.
    if (!lerEnvelope(r.body, operacao, nsDaOperacao, pedido) || operacao.isEmpty())
        return recusar(u"envelope sem operação ou sem MensagemXML"_s);
    // The system's own namespace, on the operation and on the message.
    if (nsDaOperacao != kNs)
        return recusar(u"operação no namespace \"%1\""_s.arg(nsDaOperacao));
    {
        QXmlStreamReader m(pedido);
        // Moves to the message's root. If the text is not XML the loop ends on the error, the
        // namespace is empty and the request is refused below.
        while (!m.atEnd() && !m.isStartElement())
            m.readNext();
        if (m.namespaceUri() != kNs)
            return recusar(u"mensagem no namespace \"%1\""_s.arg(m.namespaceUri().toString()));
    }
    registrar(u"%1 (%2 bytes)"_s.arg(operacao).arg(pedido.size()));
    // An operation outside this list gets an empty action, which skips the header check and leaves
    // the refusal to the list of operations below.
    const QByteArray acao = operacao == u"EnvioRPSRequest"              ? "envioRPS"
                            : operacao == u"EnvioLoteRPSRequest"        ? "envioLoteRPS"
                            : operacao == u"CancelamentoNFeRequest"     ? "cancelamentoNFe"
                            : operacao == u"ConsultaNFeRequest"         ? "consultaNFe"
                                                                        : "";
    // Quotes are removed first, so the header passes with or without them. For EnvioRPSRequest the
    // value must be the namespace followed by /ws/envioRPS.
    if (!acao.isEmpty() && QString::fromLatin1(r.header("SOAPAction")).remove(u'"') != kNs + u"/ws/"_s + QString::fromLatin1(acao))
        return recusar(u"ação SOAP \"%1\" não é a de %2"_s.arg(QString::fromLatin1(r.header("SOAPAction")), operacao));
    static const QStringList atendidas{u"EnvioRPSRequest"_s, u"EnvioLoteRPSRequest"_s, u"CancelamentoNFeRequest"_s,
                                       u"ConsultaNFeRequest"_s};
    // Past this point the operation is one of the four, so what is left after the cancellation and
    // query branches is a send.
    if (!atendidas.contains(operacao))
        return recusar(u"operação não atendida: "_s + operacao);
    // Gives an unsigned request its own reason, before xmlsec1 is run on it.
    if (!pedido.contains(u"Signature"_s))
        return recusar(u"pedido sem assinatura"_s);
    // An empty text means that the check passed; otherwise it is the reason to report.
    if (const QString erro = VerificarComXmlsec1(pedido.toUtf8(), {}); !erro.isEmpty())
        return recusar(u"assinatura do pedido: "_s + erro);
    if (operacao == u"CancelamentoNFeRequest") {
        // A note this system issued, not cancelled before, with the
        // cancellation's own signature text.
        const QString numero = elemento(pedido, u"NumeroNFe");
        // Tested before the note is looked up, so a refused request leaves the note as it was.
        if (elemento(pedido, u"AssinaturaCancelamento").isEmpty())
            return recusar(u"cancelamento sem o texto assinado"_s);
        bool emitida = false;
        {
            // The search and the change happen under one lock, so of two cancellations of the same
            // note only one can succeed.
            QMutexLocker l(&m_mutex);
            for (NotaEmitida &n : m_emitidas)
                if (QString::number(n.numero) == numero && !n.cancelada) {
                    n.cancelada = emitida = true;
                    m_canceladas << numero;
                    m_operacoes << operacao;
                }
        }
        // Tested outside the block above because recusar takes the mutex itself.
        if (!emitida)
            return recusar(u"NFS-e %1 não emitida ou já cancelada"_s.arg(numero));
        registrar(u"NFS-e %1 cancelada"_s.arg(numero));
        return resposta(operacao, u"<RetornoCancelamentoNFe xmlns=\"%1\"><Cabecalho Versao=\"1\" xmlns=\"\">"
                                  "<Sucesso>true</Sucesso></Cabecalho></RetornoCancelamentoNFe>"_s.arg(kNs));
    }
    if (operacao == u"ConsultaNFeRequest") {
        QString falta;
        const QString nfe = consulta(pedido, falta);
        if (nfe.isEmpty())
            return recusar(falta);
        {
            // Recorded only after the note was found, so a refused query does not appear in
            // Operacoes().
            QMutexLocker l(&m_mutex);
            m_operacoes << operacao;
        }
        return resposta(operacao, u"<RetornoConsulta xmlns=\"%1\"><Cabecalho Versao=\"1\" xmlns=\"\"><Sucesso>true"
                                  "</Sucesso></Cabecalho>%2</RetornoConsulta>"_s.arg(kNs, nfe));
    }
    QString prestador;
    const QList<RpsRecebido> rps = lerRps(pedido, prestador);
    if (rps.isEmpty())
        return recusar(u"pedido sem RPS"_s);
    QString chaves;
    for (const RpsRecebido &x : rps) {
        if (x.numero.isEmpty() || x.assinatura.isEmpty())
            return recusar(u"RPS sem número ou sem o texto assinado"_s);
        int numero = 0;
        {
            QMutexLocker l(&m_mutex);
            // Taking the number and adding to both lists under one lock keeps the numbers distinct
            // and the lists in the same order. The first note is 1001.
            numero = m_proxima++;
            m_notas << u"%1 %2"_s.arg(numero).arg(CodigoDeVerificacao(numero));
            m_emitidas.append({numero, CodigoDeVerificacao(numero), prestador, x.serie, x.numero});
        }
        // The empty xmlns takes these elements out of the root's default namespace, as is done for
        // Cabecalho.
        chaves += u"<ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>%1</InscricaoPrestador><NumeroNFe>%2"
                  "</NumeroNFe><CodigoVerificacao>%3</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>%1"
                  "</InscricaoPrestador><SerieRPS>%4</SerieRPS><NumeroRPS>%5</NumeroRPS></ChaveRPS></ChaveNFeRPS>"_s
                      .arg(escapar(prestador))
                      .arg(numero)
                      .arg(CodigoDeVerificacao(numero), escapar(x.serie), escapar(x.numero));
        registrar(u"RPS %1/%2 vira a NFS-e %3"_s.arg(x.numero, x.serie).arg(numero));
    }
    {
        // One entry for each accepted request, however many RPS it carried.
        QMutexLocker l(&m_mutex);
        m_operacoes << operacao;
    }
    // A batch differs from a unit send only in the name of the root and in the InformacoesLote
    // block, which is empty text for a unit send.
    const bool lote = operacao == u"EnvioLoteRPSRequest";
    const QString raiz = lote ? u"RetornoEnvioLoteRPS"_s : u"RetornoEnvioRPS"_s;
    const QString info = lote ? u"<InformacoesLote><NumeroLote>1</NumeroLote></InformacoesLote>"_s : QString();
    return resposta(operacao, u"<%1 xmlns=\"%2\"><Cabecalho Versao=\"1\" xmlns=\"\"><Sucesso>true</Sucesso>%3"
                              "</Cabecalho>%4</%1>"_s.arg(raiz, kNs, info, chaves));
}

} // namespace vx::test
