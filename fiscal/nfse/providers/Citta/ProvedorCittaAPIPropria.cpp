#include "fiscal/nfse/providers/Citta/ProvedorCittaAPIPropria.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The wire of Citta's API: a send posts its JSON object as it is to the
// city's address; a query is a GET on the address and its path; an event
// request goes packed as the national API takes it.
class TransporteCittaAPI : public ITransporteNFSe
{
public:
    TransporteCittaAPI(vx::dfe::TDFeSSL &ssl, QString caminho, QByteArray metodo)
        : m_ssl(ssl), m_nacional(ssl), m_caminho(std::move(caminho)), m_metodo(std::move(metodo))
    {
        m_nacional.Caminho = m_caminho;
        m_nacional.Metodo = m_metodo;
    }

    QString Enviar(const ChamadaNFSe &c) override
    {
        if (m_metodo == "GET" || !c.CampoJson.isEmpty()) {
            m_retorno = m_nacional.Enviar(c);
            m_envio = m_nacional.Envio();
            return m_retorno;
        }
        m_envio = c.Mensagem;
        m_retorno.clear();
        PedidoNoFio pedido;
        pedido.Corpo = c.Mensagem.toUtf8();
        pedido.ContentType = QByteArrayLiteral("application/json");
        pedido.Cabecalhos = {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
        PostarPedido(m_ssl, pedido, c.URL, m_retorno);
        return m_retorno;
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    TransporteNacionalNFSe m_nacional;
    QString m_caminho;
    QByteArray m_metodo;
};

QString textoJson(const QJsonObject &o, const QString &nome)
{
    const QJsonValue v = o.value(nome);
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

const TVIVoXmlNode *filho(const TVIVoXmlNode *n, const QString &nome)
{
    return n ? n->Childrens().FindAnyNs(nome) : nullptr;
}

QString versaoDoLeiaute(TVersaoNFSe v) { return v == TVersaoNFSe::ve100 ? u"1.00"_s : u"1.01"_s; }

// A reply object, or X201 for an empty reply and X999 for one that is no
// JSON object; its messages ("Erros") read.
bool lerObjeto(TNFSeWebserviceResponse &r, QJsonObject &o)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    const QJsonDocument d = QJsonDocument::fromJson(r.ArquivoRetorno.toUtf8());
    if (!d.isObject()) {
        r.Erro(u"X999"_s, u"Erro de Conexão: a resposta da Citta não é um objeto JSON."_s);
        return false;
    }
    o = d.object();
    TVIVoNFSeProviderPadraoNacional::ProcessarMensagemErrosJson(o, r, u"Erros"_s);
    return true;
}

} // namespace

TVIVoNFSeProviderCittaAPIPropria::TVIVoNFSeProviderCittaAPIPropria(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                   const vx::IniFile &d)
    : TVIVoNFSeProviderPadraoNacional(
          c, ssl, DefinicaoOuPadrao(d, DefinicaoPadrao(versaoDoLeiaute(c.Geral().Versao))))
{
    // The system takes a line break of a description as "|".
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().ConsultaLote = false;
    // Up to 50 documents in one send, each its own string of the batch.
    ConfigGeral().NumMaxRpsGerar = 50;
}

QString TVIVoNFSeProviderCittaAPIPropria::DefinicaoPadrao(const QString &versao)
{
    // The national definition, its document the complete NFS-e, which goes
    // as the system's batch rather than in the national JSON member.
    QString d = TVIVoNFSeProviderPadraoNacional::DefinicaoPadrao(versao);
    d.replace(u"InfElemento=infDPS\nDocElemento=DPS\n"_s, u"InfElemento=infNFSe\nDocElemento=NFSe\n"_s);
    d.replace(u"Schema=DPS_v"_s + versao + u".xsd\nCampoJson=dpsXmlGZipB64\n"_s, u"Schema=\n"_s);
    return d;
}

void TVIVoNFSeProviderCittaAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderCittaAPIPropria>(u"TVIVoNFSeProviderCittaAPIPropria"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderCittaAPIPropria::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_CittaAPIPropria>(*this, nfse);
    ConfigurarEscritor(*w);
    // The city table lists the system's ABRASF version; the documents of
    // this form are national ones, which know only their own layouts.
    if (w->VersaoNFSe != TVersaoNFSe::ve100)
        w->VersaoNFSe = TVersaoNFSe::ve101;
    return w;
}

QByteArray TVIVoNFSeProviderCittaAPIPropria::CorpoDoLote(const QStringList &documentos)
{
    QJsonArray lote;
    for (const QString &d : documentos)
        lote.append(TransporteNacionalNFSe::Empacotar(d));
    return QJsonDocument(QJsonObject{{u"LoteXmlGZipB64"_s, lote}}).toJson(QJsonDocument::Compact);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderCittaAPIPropria::CriarTransporte()
{
    Ssl().UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteCittaAPI>(Ssl(), Caminho(), Metodo());
}

void TVIVoNFSeProviderCittaAPIPropria::ValidarSchema(TNFSeWebserviceResponse &, const QString &) {}

void TVIVoNFSeProviderCittaAPIPropria::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // The national checks, signing and saving of every document; then the
    // documents go as the batch of the system, each packed on its own (one
    // string glued from several could be unpacked into none).
    TVIVoNFSeProviderPadraoNacional::PrepararEmitir(r);
    if (!r.Erros.isEmpty())
        return;
    TNotasFiscais &notas = NotasOuFalha();
    QStringList documentos;
    for (int i = 0; i < notas.Count(); ++i)
        documentos << notas.Items(i).XmlRps;
    r.ArquivoEnvio = QString::fromUtf8(CorpoDoLote(documentos));
    DefinirPedido(QString(), QByteArrayLiteral("POST"));
}

void TVIVoNFSeProviderCittaAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    QJsonObject o;
    if (!lerObjeto(r, o))
        return;
    if (const QString data = textoJson(o, u"DataHoraProcessamento"_s); !data.isEmpty())
        r.Data = QDateTime::fromString(data, Qt::ISODateWithMs);
    const QString resposta = r.ArquivoRetorno;
    for (const QJsonValue &v : o.value(u"Lote"_s).toArray()) {
        const QJsonObject item = v.toObject();
        ProcessarMensagemErrosJson(item, r, u"Erros"_s);
        TNFSeResumoCollectionItem resumo;
        resumo.idNota = textoJson(item, u"id"_s);
        resumo.Link = textoJson(item, u"ChaveAcesso"_s);
        const QString b64 = textoJson(item, u"xmlGZipB64"_s);
        if (!b64.isEmpty()) {
            // A broken document is told and the others are still read.
            try {
                const QString xml = TransporteNacionalNFSe::Desempacotar(b64);
                resumo.XmlRetorno = xml;
                if (xml.trimmed().isEmpty()) {
                    r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                } else {
                    vx::dfe::TVIVoXmlDocument doc;
                    const TVIVoXmlNode *inf = filho(&RaizDoDocumento(doc, xml), u"infNFSe"_s);
                    if (const QString proc = TextoDoFilho(inf, u"dhProc"_s); !proc.isEmpty())
                        r.Data = vx::dfe::StringToDateTimeFiscal(proc);
                    resumo.NumeroNota = anexarNFSe(xml);
                    resumo.NumeroRps = TextoDoFilho(filho(filho(inf, u"DPS"_s), u"infDPS"_s), u"nDPS"_s);
                    r.NumeroNota = resumo.NumeroNota;
                    r.ArquivoRetorno = xml;
                }
            } catch (const std::exception &e) {
                r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
            }
        }
        r.Resumos.append(resumo);
    }
    // A reply without any document or message issued nothing: never a success.
    if (r.Resumos.isEmpty() && r.Erros.isEmpty())
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
    if (r.Resumos.isEmpty())
        r.ArquivoRetorno = resposta;
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderCittaAPIPropria::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    const QString chave = r.NumeroRps.trimmed();
    if (chave.isEmpty()) {
        r.Erro(u"X126"_s, u"Chave da DPS não informada."_s);
        return;
    }
    // Only an access key or a DPS id goes into the path.
    const QString motivo = chave.startsWith(u"DPS"_s) ? nacional::MotivoDoIdDPSInvalido(chave)
                                                      : nacional::MotivoDaChaveInvalida(chave);
    if (!motivo.isEmpty()) {
        r.Erro(u"X126"_s, motivo);
        return;
    }
    DefinirPedido(u"/"_s + chave, QByteArrayLiteral("GET"));
    r.ArquivoEnvio = Caminho();
}

void TVIVoNFSeProviderCittaAPIPropria::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    QJsonObject o;
    if (!lerObjeto(r, o))
        return;
    r.Link = textoJson(o, u"url"_s);
    r.Situacao = textoJson(o, u"status"_s);
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
