/*
 * Adds a JSON batch to the national-standard provider for issuing notes, and a query by RPS
 * number. Issuing runs PrepararEmitir, ValidarSchema, CriarTransporte and TratarRetornoEmitir in
 * turn, tied together by m_lote: while it is set, the message is a batch of packed documents and
 * goes through the batch transport; otherwise the base's handling applies. Both replies are parsed
 * by lerObjeto, and each returned document passes through lerDocumento to lerNFSe, which loads the
 * note and saves it.
 */
#include "fiscal/nfse/providers/Pronim/ProvedorPronimAPIPropria.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// Pronim's batch limit, whatever the send mode.
constexpr int kMaximoDeDps = 50;

// The batch goes as the JSON text prepared (its documents already packed);
// a refusal with its messages (HTTP 4xx and a JSON object) is a reply.
class TransporteDoLotePronim : public ITransporteNFSe
{
public:
    TransporteDoLotePronim(vx::dfe::TDFeSSL &ssl, QString caminho) : m_ssl(ssl), m_caminho(std::move(caminho)) {}

    QString Enviar(const ChamadaNFSe &c) override
    {
        m_envio = c.Mensagem;
        // Cleared first, so a send that throws does not leave the previous call's reply behind.
        m_retorno.clear();
        m_ssl.CabecalhosExtras = {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
        // The SSL object outlives this call, so the extra header is removed on leaving, even by an
        // exception; otherwise it would go along with later requests.
        struct Limpar
        {
            vx::dfe::TDFeSSL &s;
            ~Limpar() { s.CabecalhosExtras.clear(); }
        } limpar{m_ssl};
        m_retorno = m_ssl.EnviarCorpo(c.Mensagem.toUtf8(), c.URL + m_caminho, QByteArrayLiteral("application/json"),
                                      {}, false);
        const int status = m_ssl.HTTPResultCode();
        // A 200 is returned as it is, and so is a 422 carrying a JSON object, whose messages the
        // provider reads. A 422 with an HTML page, or a 500 even with JSON, goes to the status
        // check.
        const bool objeto = QJsonDocument::fromJson(m_retorno.toUtf8()).isObject();
        if ((status < 200 || status >= 300) && !(status >= 400 && status < 500 && objeto))
            VerificarStatusHttp(status, c.URL, m_retorno);
        return m_retorno;
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_caminho;
};

QString textoJson(const QJsonObject &o, const QString &nome)
{
    const QJsonValue v = o.value(nome);
    // The number 12 gives "12", but a fraction such as 12.5 gives "0", toInteger's default. A
    // missing member, a null or a boolean gives empty text.
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

QJsonArray lista(const QJsonObject &o, const QString &nome)
{
    const QJsonValue v = o.value(nome);
    // A single object counts as a list of one; anything else that is not an array gives an empty
    // list, so callers can loop without checking.
    return v.isArray() ? v.toArray() : v.isObject() ? QJsonArray{v} : QJsonArray{};
}

const TVIVoXmlNode *filho(const TVIVoXmlNode *n, const QString &nome)
{
    // Null passes through, which lets lookups be nested when a level in between is missing.
    return n ? n->Childrens().FindAnyNs(nome) : nullptr;
}

} // namespace

TVIVoNFSeProviderPronimAPIPropria::TVIVoNFSeProviderPronimAPIPropria(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                     const vx::IniFile &d)
    : TVIVoNFSeProviderPadraoNacional(c, ssl, d)
{
}

void TVIVoNFSeProviderPronimAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderPronimAPIPropria>(u"TVIVoNFSeProviderPronimAPIPropria"_s);
}

// Two documents give one object whose loteXmlGZipB64 array holds two packed strings, in the order
// received.
QString TVIVoNFSeProviderPronimAPIPropria::MontarLote(const QStringList &documentos)
{
    QJsonArray itens;
    for (const QString &d : documentos)
        itens.append(TransporteNacionalNFSe::Empacotar(d));
    return QString::fromUtf8(QJsonDocument(QJsonObject{{u"loteXmlGZipB64"_s, itens}}).toJson(QJsonDocument::Compact));
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderPronimAPIPropria::CriarTransporte()
{
    if (!m_lote)
        return TVIVoNFSeProviderPadraoNacional::CriarTransporte();
    Ssl().UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteDoLotePronim>(Ssl(), Caminho());
}

void TVIVoNFSeProviderPronimAPIPropria::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Lowered before the base runs, so a preparation that fails does not leave the batch mode of
    // an earlier call on.
    m_lote = false;
    // Set ahead of the base preparation, so that the limit is already in the response when it
    // runs.
    r.MaxRps = kMaximoDeDps;
    TVIVoNFSeProviderPadraoNacional::PrepararEmitir(r);
    if (!r.Erros.isEmpty())
        return;
    // Comes after the base preparation, so that this path and method are the ones that remain.
    DefinirPedido(u"/EnviarSincrono"_s, QByteArrayLiteral("POST"));
    // Raised only when preparation ended without errors; from here on ValidarSchema and
    // CriarTransporte take their batch branches.
    m_lote = true;
}

void TVIVoNFSeProviderPronimAPIPropria::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    if (!m_lote) {
        TVIVoNFSeProviderPadraoNacional::ValidarSchema(r, mensagem);
        return;
    }
    // Each signed DPS is its own item: run together they would make one
    // document the system cannot read.
    QStringList documentos;
    // The batch is built from each note's own XmlRps, not from the message passed in, and line
    // breaks are dropped before packing.
    TNotasFiscais &notas = NotasOuFalha();
    for (int i = 0; i < notas.Count(); ++i)
        documentos << QString(notas.Items(i).XmlRps).remove(u'\r').remove(u'\n');
    r.ArquivoEnvio = MontarLote(documentos);
}

// On false an error has been recorded and the object is untouched, so callers just return.
bool TVIVoNFSeProviderPronimAPIPropria::lerObjeto(TNFSeWebserviceResponse &r, QJsonObject &o)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    const QJsonDocument d = QJsonDocument::fromJson(TratarXmlRetornado(r.ArquivoRetorno).toUtf8());
    if (!d.isObject()) {
        r.Erro(u"X999"_s, u"Erro de Conexão: a resposta do Pronim não é um objeto JSON."_s);
        return false;
    }
    o = d.object();
    return true;
}

void TVIVoNFSeProviderPronimAPIPropria::lerNFSe(const QString &xml, TNFSeWebserviceResponse &r)
{
    if (xml.trimmed().isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // Parsing, loading and saving may throw; the failure becomes an error of the response, and the
    // remaining documents of the reply are still read.
    try {
        vx::dfe::TVIVoXmlDocument doc;
        const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
        const TVIVoXmlNode *inf = filho(&raiz, u"infNFSe"_s);
        r.NumeroNota = TextoDoFilho(inf, u"nNFSe"_s);
        if (const QString proc = TextoDoFilho(inf, u"dhProc"_s); !proc.isEmpty())
            r.Data = vx::dfe::StringToDateTimeFiscal(proc);
        // The DPS number inside the returned note is what finds the loaded note it belongs to.
        const QString numeroRps = TextoDoFilho(filho(filho(inf, u"DPS"_s), u"infDPS"_s), u"nDPS"_s);
        // Replaces the JSON reply with the note's XML. When a reply brings several notes, the last
        // one read remains here and in NumeroNota.
        r.ArquivoRetorno = xml;
        TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByRps(numeroRps), raiz.OuterXml());
        SalvarXmlNfse(nota);
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

void TVIVoNFSeProviderPronimAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    // Lowered before any early return, so calls after this one go back to the base transport.
    m_lote = false;
    QJsonObject o;
    if (!lerObjeto(r, o))
        return;
    if (const QString data = textoJson(o, u"dataHoraProcessamento"_s); !data.isEmpty())
        r.Data = QDateTime::fromString(data, Qt::ISODateWithMs);
    // One object per document sent, each with its own messages.
    for (const QJsonValue &v : lista(o, u"lote"_s)) {
        ProcessarMensagemErrosJson(v.toObject(), r, u"Erros"_s);
        lerDocumento(v.toObject(), u"chaveAcesso"_s, r);
    }
    // One refused document makes the whole call unsuccessful, though notes already read stay
    // loaded and saved.
    r.Sucesso = r.Erros.isEmpty();
}

// The member holding the access key differs by reply, chaveAcesso when issuing and chave when
// querying, so the caller names it.
void TVIVoNFSeProviderPronimAPIPropria::lerDocumento(const QJsonObject &item, const QString &membroChave,
                                                     TNFSeWebserviceResponse &r)
{
    TNFSeResumoCollectionItem resumo;
    resumo.idNota = textoJson(item, u"id"_s);
    resumo.Link = textoJson(item, membroChave);
    if (const QString b64 = textoJson(item, u"xmlGZipB64"_s); !b64.isEmpty()) {
        try {
            resumo.XmlRetorno = TransporteNacionalNFSe::Desempacotar(b64);
        } catch (const std::exception &e) {
            r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        }
    }
    // Added before the note is read, so the document is listed even when it carried no XML or
    // could not be unpacked.
    r.Resumos.append(resumo);
    if (!resumo.XmlRetorno.isEmpty())
        lerNFSe(resumo.XmlRetorno, r);
}

void TVIVoNFSeProviderPronimAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // A query must not go through the batch transport, whatever an earlier call left set.
    m_lote = false;
    const QString numero = r.NumeroRps.trimmed(), serie = r.SerieRps.trimmed();
    if (numero.isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    if (serie.isEmpty()) {
        r.Erro(u"X103"_s, u"Série do Rps não informada."_s);
        return;
    }
    // The parts go into the path: nothing in them may name another resource.
    static const QRegularExpression forma(u"^[0-9A-Za-z]{1,15}$"_s);
    // A number such as 12/3 is refused, since its slash would add a segment to the path.
    if (!forma.match(numero).hasMatch() || !forma.match(serie).hasMatch()) {
        r.Erro(u"X102"_s, u"Número ou série do RPS inválido: %1/%2 (só letras e dígitos)."_s.arg(numero, serie));
        return;
    }
    const QString cnpj = vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.CNPJ);
    // Series comes before number: series A and number 7 end the path in /A/7.
    const QString caminho = u"/ConsultarDPS/"_s + cnpj + u'/' + serie + u'/' + numero;
    DefinirPedido(caminho, QByteArrayLiteral("GET"));
    // A GET has no message of its own, so the path is recorded as what was sent.
    r.ArquivoEnvio = caminho;
}

void TVIVoNFSeProviderPronimAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    QJsonObject o;
    if (!lerObjeto(r, o))
        return;
    // Messages at the top of the reply are read first, then its notes; an error from either makes
    // the query unsuccessful.
    ProcessarMensagemErrosJson(o, r, u"Erros"_s);
    for (const QJsonValue &v : lista(o, u"notas"_s))
        lerDocumento(v.toObject(), u"chave"_s, r);
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
