#include "tests/support/nfse/NacionalStandIn.h"

#include "tests/support/nfse/AbrasfStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <exception>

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
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == nome)
            return x.readElementText();
    }
    return {};
}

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
    QMutexLocker l(&m_mutex);
    m_caso = caso;
}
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
        caso = m_caso;
    }
    if (r.clientCertificate.isEmpty())
        return recusar(u"sem certificado do cliente"_s);
    if (r.method != "POST")
        return recusar(u"método: "_s + QString::fromLatin1(r.method));
    static const QRegularExpression evento(u"^/SefinNacional/nfse/([^/]+)/eventos$"_s);
    const QString caminho = QString::fromLatin1(r.path);
    const QRegularExpressionMatch m = evento.match(caminho);
    const bool ehEvento = m.hasMatch();
    if (!ehEvento && caminho != u"/SefinNacional/nfse")
        return recusar(u"caminho: "_s + caminho);
    if (r.header("Content-Type") != "application/json")
        return recusar(u"Content-Type: "_s + QString::fromLatin1(r.header("Content-Type")));

    QJsonParseError erroJson;
    const QJsonDocument doc = QJsonDocument::fromJson(r.body, &erroJson);
    if (erroJson.error != QJsonParseError::NoError || !doc.isObject())
        return recusar(u"JSON inválido: "_s + erroJson.errorString());
    const QString campo = ehEvento ? u"pedidoRegistroEventoXmlGZipB64"_s : u"dpsXmlGZipB64"_s;
    const QJsonObject o = doc.object();
    if (o.keys() != QStringList{campo})
        return recusar(u"membros do JSON: "_s + o.keys().join(u", "_s));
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
        m_documentos.append(QString::fromUtf8(xml));
    }
    const QString texto = QString::fromUtf8(xml);
    if (texto.contains(u"<!DOCTYPE"_s))
        return recusar(u"DTD no documento"_s);
    const QString schema = schemaNacional(ehEvento ? u"pedRegEvento_v1.01.xsd"_s : u"DPS_v1.01.xsd"_s);
    if (QString e = ValidarComXmllint(xml, schema); !e.isEmpty())
        return recusar(u"documento fora do schema: "_s + e);
    const QString assinado = ehEvento ? u"infPedReg"_s : u"infDPS"_s;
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
        valores.insert(u"idEvento"_s, (u"EVT"_s + atributo(texto, u"infPedReg"_s, u"Id"_s).mid(3) + u"001"_s).toLatin1());
    } else {
        operacao = u"nfse"_s;
        const QString id = atributo(texto, u"infDPS"_s, u"Id"_s);
        // The key the API gives the note: the DPS digits and eight more.
        valores.insert(u"idDps"_s, id.toLatin1());
        valores.insert(u"chave"_s, (id.mid(3) + u"00000001"_s).left(50).toLatin1());
    }
    return m_casos.Ler(caso, operacao, valores).http;
}

} // namespace vx::test
