/*
 * Plays the national API for the tests: it checks each request step by step, remembers the notes
 * it issues and answers from case files. The server's handler enters through responder, which
 * passes a GET to consultar and takes a POST through decoding, schema and signature checks. The
 * first check that fails ends the request through recusar. Issued notes are kept by key, with a
 * second table from DPS id to key, and the queries read both. m_mutex guards the counters, lists
 * and tables shared with the test's accessors; it is not recursive, so recusar must be called
 * without holding it.
 */
#include "tests/support/nfse/NacionalStandIn.h"

#include "tests/support/nfse/AbrasfStandIn.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

const QString kNs = u"http://www.sped.fazenda.gov.br/nfse"_s;

QString schemaNacional(const QString &arquivo)
{
    return QStringLiteral(VX_NFSE_SCHEMAS "/nacional/1.01/") + arquivo;
}

// The text of the first element of that name in the document.
QString elemento(const QString &xml, const QString &nome)
{
    // name() is the local name, so a namespace prefix does not matter. Malformed XML also ends the
    // loop, and the result is then empty, as for a missing element.
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == nome)
            return x.readElementText();
    }
    return {};
}

// The DPS is put inside the reply's document, and XML allows a declaration only at the very start
// of a document.
QString semDeclaracao(QString xml)
{
    if (xml.startsWith(u"<?xml"_s))
        xml = xml.mid(xml.indexOf(u"?>"_s) + 2);
    return xml;
}

// Gives an empty text both when the element is missing and when it lacks the attribute.
QString atributo(const QString &xml, const QString &nomeDoElemento, const QString &nome)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == nomeDoElemento)
            return x.attributes().value(nome).toString();
    }
    return {};
}

} // namespace


NacionalStandIn::NacionalStandIn()
    : m_server(std::make_unique<StandInServer>(StandInServer::Options{.requireClientCert = true})),
      m_casos(u"nacional"_s, u"json"_s)
{
    // Set in the constructor's body, when every member the handler uses already exists. An
    // exception, such as the one for a missing PDF, becomes a 400 and an entry in Falhas() instead
    // of leaving the handler.
    m_server->setHandler([this](const StandInRequest &r) {
        try {
            return responder(r);
        } catch (const std::exception &e) {
            return recusar(u"caso de resposta: "_s + QString::fromUtf8(e.what()));
        }
    });
}

NacionalStandIn::~NacionalStandIn() = default;

QString NacionalStandIn::url() const { return m_server->url("/SefinNacional/nfse"); }

void NacionalStandIn::setCaso(Caso caso)
{
    // A request already being answered keeps the case it copied at its start; the new one applies
    // to later requests.
    QMutexLocker l(&m_mutex);
    m_caso = caso;
}
// Refused requests count too, as the number goes up before the first check.
int NacionalStandIn::Pedidos() const
{
    QMutexLocker l(&m_mutex);
    return m_pedidos;
}
QStringList NacionalStandIn::Falhas() const
{
    QMutexLocker l(&m_mutex);
    return m_falhas;
}
// Holds each document that could be inflated, including those the schema or signature check then
// refused.
QStringList NacionalStandIn::Documentos() const
{
    QMutexLocker l(&m_mutex);
    return m_documentos;
}
QStringList NacionalStandIn::Caminhos() const
{
    QMutexLocker l(&m_mutex);
    return m_caminhos;
}

StandInResponse NacionalStandIn::recusar(const QString &motivo)
{
    {
        // The lock covers only the list; the reply is built after its release.
        QMutexLocker l(&m_mutex);
        m_falhas.append(motivo);
    }
    QJsonObject erro{{u"Codigo"_s, u"E9999"_s}, {u"Descricao"_s, motivo}};
    QJsonObject corpo{{u"erros"_s, QJsonArray{erro}}};
    return StandInResponse::json(400, QJsonDocument(corpo).toJson(QJsonDocument::Compact));
}

StandInResponse NacionalStandIn::responder(const StandInRequest &r)
{
    Caso caso;
    {
        QMutexLocker l(&m_mutex);
        ++m_pedidos;
        m_caminhos.append(QString::fromLatin1(r.path));
        // The case is copied once under the lock, so a setCaso during the request cannot mix two
        // cases in one answer.
        caso = m_caso;
    }
    if (r.clientCertificate.isEmpty())
        return recusar(u"sem certificado do cliente"_s);
    if (r.method == "GET")
        return consultar(r, caso);
    if (r.method != "POST")
        return recusar(u"método: "_s + QString::fromLatin1(r.method));
    // Accepts anything but a slash as the key; the comparison with chNFSe further down settles
    // whether it is right.
    static const QRegularExpression evento(u"^/SefinNacional/nfse/([^/]+)/eventos$"_s);
    const QString caminho = QString::fromLatin1(r.path);
    const QRegularExpressionMatch m = evento.match(caminho);
    const bool ehEvento = m.hasMatch();
    if (!ehEvento && caminho != u"/SefinNacional/nfse")
        return recusar(u"caminho: "_s + caminho);
    // The comparison is exact: "application/json; charset=utf-8" is refused.
    if (r.header("Content-Type") != "application/json")
        return recusar(u"Content-Type: "_s + QString::fromLatin1(r.header("Content-Type")));

    QJsonParseError erroJson;
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &erroJson);
    if (erroJson.error != QJsonParseError::NoError || !doc.isObject())
        return recusar(u"JSON inválido: "_s + erroJson.errorString());
    const QString campo = ehEvento ? u"pedidoRegistroEventoXmlGZipB64"_s : u"dpsXmlGZipB64"_s;
    const QJsonObject o = doc.object();
    // Demands exactly one member of the right name, so an extra member is refused as well as a
    // missing one.
    if (o.keys() != QStringList{campo})
        return recusar(u"membros do JSON: "_s + o.keys().join(u", "_s));
    // Without the abort option Qt would skip invalid characters and the error would pass
    // unnoticed.
    const auto gzip =
        QByteArray::fromBase64Encoding(o.value(campo).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!gzip)
        return recusar(u"Base64 inválido"_s);
    QString erro;
    const QByteArray xml = ExecutarComEntrada(u"gzip"_s, {u"-dc"_s}, *gzip, &erro);
    if (!erro.isEmpty())
        return recusar(u"gzip: "_s + erro);
    {
        QMutexLocker l(&m_mutex);
        // Stored before the checks that follow, so a test can look at a document that gets
        // refused.
        m_documentos.append(QString::fromUtf8(xml));
    }
    const QString texto = QString::fromUtf8(xml);
    if (texto.contains(u"<!DOCTYPE"_s))
        return recusar(u"DTD no documento"_s);
    const QString schema = schemaNacional(ehEvento ? u"pedRegEvento_v1.01.xsd"_s : u"DPS_v1.01.xsd"_s);
    if (QString e = ValidarComXmllint(xml, schema); !e.isEmpty())
        return recusar(u"documento fora do schema: "_s + e);
    const QString assinado = ehEvento ? u"infPedReg"_s : u"infDPS"_s;
    // A plain text search, which gives an unsigned document its own message before xmlsec1 runs.
    if (!texto.contains(u"Signature"_s))
        return recusar(u"documento sem assinatura"_s);
    if (QString e = VerificarComXmlsec1(xml, {kNs + u':' + assinado}); !e.isEmpty())
        return recusar(u"assinatura: "_s + e);

    QHash<QString, QByteArray> valores;
    QString operacao;
    if (ehEvento) {
        const QString chave = elemento(texto, u"chNFSe"_s);
        if (chave != m.captured(1))
            return recusar(u"chave do caminho (%1) diferente da do pedido (%2)"_s.arg(m.captured(1), chave));
        operacao = u"eventos"_s;
        valores.insert(u"chave"_s, chave.toLatin1());
        valores.insert(u"idPedido"_s, atributo(texto, u"infPedReg"_s, u"Id"_s).toLatin1());
        // mid(3) takes off the "PRE" of the request's id: PRE + key + 101101 becomes EVT + key +
        // 101101001. consultar builds the same id for its replies.
        valores.insert(u"idEvento"_s, (u"EVT"_s + atributo(texto, u"infPedReg"_s, u"Id"_s).mid(3) + u"001"_s).toLatin1());
    } else {
        operacao = u"nfse"_s;
        const QString id = atributo(texto, u"infDPS"_s, u"Id"_s);
        // The key the API gives the note: the DPS digits, seven more and
        // the check digit; the note is kept for the queries by key.
        const QString chave = ChaveDoDps(id);
        valores.insert(u"idDps"_s, id.toLatin1());
        valores.insert(u"chave"_s, chave.toLatin1());
        valores.insert(u"dps"_s, semDeclaracao(texto).toUtf8());
        // The lock lasts to the end of this block, so both tables and the last key change
        // together. The note is kept whatever the case in force, and the same DPS id sent again
        // gets the same key and replaces the entry.
        QMutexLocker l(&m_mutex);
        m_emitidas.insert(chave, semDeclaracao(texto));
        m_dpsPorId.insert(id, chave);
        m_ultimaChave = chave;
    }
    return m_casos.Ler(caso, operacao, valores).http;
}

QString NacionalStandIn::ChaveDoDps(const QString &idDps)
{
    // 42 digits and 7 more make 49; the check digit completes the 50 the queries demand.
    QString chave = idDps.mid(3) + u"0000001"_s;
    // Modulo 11 from the right, weights 2 to 9 again and again.
    int soma = 0, peso = 2;
    for (qsizetype i = chave.size() - 1; i >= 0; --i) {
        soma += chave.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so they give 0. For an
    // id of 42 zeros the sum is 1 × 2 = 2 and the digit is 9; if its last digit is 1, weight 9
    // adds to make 11, the remainder is 0 and so is the digit.
    return chave + QString::number(resto < 2 ? 0 : 11 - resto);
}

// Works only while url() ends in "/nfse".
QString NacionalStandIn::urlBase() const { return url().chopped(QStringLiteral("/nfse").size()); }

// The DPS must not be empty, as an empty one counts as not found. No DPS id is recorded, so the
// note is reached by key but not through /dps/<id>, and it becomes the note that /DFe answers
// with.
void NacionalStandIn::AdicionarNota(const QString &chave, const QString &dps)
{
    QMutexLocker l(&m_mutex);
    m_emitidas.insert(chave, dps);
    m_ultimaChave = chave;
}

StandInResponse NacionalStandIn::consultar(const StandInRequest &r, Caso caso)
{
    // Group 3 is the events suffix and group 5 the sequence: /nfse/<key>/eventos/101101/001 gives
    // "/001" in group 5.
    static const QRegularExpression rota(
        u"^/SefinNacional/(dps|nfse|danfse|DFe|NFSe)/([^/]+)(/eventos(/[0-9]{6}(/[0-9]{3})?)?|/Eventos)?$"_s);
    const QString caminho = QString::fromLatin1(r.path);
    // The municipal parameters: the city in 7 digits, the service as
    // "01.01.01.000", the date as MM-DD-YYYY.
    static const QRegularExpression parametro(
        u"^/SefinNacional/parametrizacao/[0-9]{7}(/[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}\\.[0-9]{3})?(/[0-9A-Za-z]+)?"
        u"(/[0-9]{2}-[0-9]{2}-[0-9]{4})?/(aliquota|historicoaliquotas|convenio|regimes_especiais|retencoes|beneficio)$"_s);
    // Handled before the note routes, whose pattern these longer paths do not fit. The last part
    // names the case file, so ".../convenio" reads "parametros-convenio"; no note is looked up.
    if (caminho.startsWith(u"/SefinNacional/parametrizacao/"_s)) {
        const QRegularExpressionMatch p = parametro.match(caminho);
        if (!p.hasMatch())
            return recusar(u"parâmetros: "_s + caminho);
        return m_casos.Ler(caso, u"parametros-"_s + p.captured(4), {}).http;
    }
    const QRegularExpressionMatch m = rota.match(caminho);
    if (!m.hasMatch() || !r.body.isEmpty())
        return recusar(u"consulta: "_s + caminho);
    const QString tipo = m.captured(1), valor = m.captured(2);
    const bool eventos = !m.captured(3).isEmpty();
    static const QRegularExpression idDps(u"^DPS[0-9]{42}$"_s), chave(u"^[0-9]{50}$"_s), nsu(u"^[0-9]{1,15}$"_s);
    // Each kind of path has its own form: "DPS" and 42 digits, 1 to 15 digits for an NSU, 50
    // digits for a key.
    const QRegularExpression &forma = tipo == u"dps"_s ? idDps : tipo == u"DFe"_s ? nsu : chave;
    if (!forma.match(valor).hasMatch())
        return recusar(u"identificador inválido no caminho: "_s + valor);

    QString chaveDaNota = valor, dps;
    {
        QMutexLocker l(&m_mutex);
        // An unknown id gives an empty key, which then finds no DPS. For /DFe the number asked for
        // is not looked up: the latest note answers.
        if (tipo == u"dps"_s)
            chaveDaNota = m_dpsPorId.value(valor);
        else if (tipo == u"DFe"_s)
            chaveDaNota = m_ultimaChave;
        dps = m_emitidas.value(chaveDaNota);
    }
    const bool conhecida = !dps.isEmpty();
    // Chooses the case file. /NFSe/<key>/Eventos shares "dfe" with /DFe, and that operation is
    // exempt from the 404 below, so it answers even before a note exists.
    QString operacao;
    if (tipo == u"dps"_s)
        operacao = u"dps"_s;
    else if (tipo == u"danfse"_s)
        operacao = u"danfse"_s;
    else if (tipo == u"DFe"_s)
        operacao = u"dfe"_s;
    else if (eventos)
        operacao = tipo == u"NFSe"_s ? u"dfe"_s : u"eventos-nfse"_s;
    else
        operacao = u"nfse-chave"_s;
    // What the API does not hold, it does not find.
    if (caso == Caso::Sucesso && operacao != u"dfe"_s && !conhecida)
        return StandInResponse::json(
            404, QByteArrayLiteral("{\"type\":\"about:blank\",\"title\":\"Not Found\",\"status\":404,\"detail\":\"") +
                     caminho.toLatin1() + QByteArrayLiteral("\"}"));
    // In the success case the PDF goes out as bytes; in the other cases the reply is read from the
    // case files like the rest.
    if (caso == Caso::Sucesso && operacao == u"danfse"_s) {
        QFile pdf(m_casos.Pasta(NomeDoCaso(caso)) + u"/danfse.pdf"_s);
        if (!pdf.open(QIODevice::ReadOnly))
            throw std::runtime_error("o caso sucesso não tem danfse.pdf");
        return StandInResponse::bytes(QByteArrayLiteral("application/pdf"), pdf.readAll());
    }
    QHash<QString, QByteArray> valores;
    valores.insert(u"chave"_s, chaveDaNota.toLatin1());
    valores.insert(u"idDps"_s, (tipo == u"dps"_s ? valor : QString()).toLatin1());
    valores.insert(u"dps"_s, dps.toUtf8());
    valores.insert(u"idEvento"_s, (u"EVT"_s + chaveDaNota + u"101101001"_s).toLatin1());
    // Outside /DFe the replies carry NSU 1.
    valores.insert(u"nsu"_s, (tipo == u"DFe"_s ? valor : u"1"_s).toLatin1());
    StandInResponse resposta = m_casos.Ler(caso, operacao, valores).http;
    // One event by its sequence: its document is Base64-encoded twice.
    if (!m.captured(5).isEmpty() && caso == Caso::Sucesso) {
        // Encodes arquivoXml once more on top of the encoding the case file gives. toObject() and
        // toArray() return copies, so each event is written back to the list, and the list to the
        // object, before the body is rebuilt.
        QJsonObject o = QJsonDocument::fromJson(resposta.body).object();
        QJsonArray lista = o.value(u"eventos"_s).toArray();
        for (QJsonValueRef v : lista) {
            QJsonObject ev = v.toObject();
            ev.insert(u"arquivoXml"_s, QString::fromLatin1(ev.value(u"arquivoXml"_s).toString().toLatin1().toBase64()));
            v = ev;
        }
        o.insert(u"eventos"_s, lista);
        resposta.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    return resposta;
}

} // namespace vx::test
