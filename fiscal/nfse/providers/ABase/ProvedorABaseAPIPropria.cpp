/*
 * Connects the national-standard provider to ABase's own HTTP API, which takes XML by POST and
 * answers queries by GET. Each Preparar method checks its input and the access key, then sets path
 * and method with DefinirPedido. CriarTransporte copies both into the transport, so it has to run
 * after that step. The reply comes back through lerResposta, which sorts messages into errors and
 * alerts, and the Tratar methods then pick out their own fields.
 */
#include "fiscal/nfse/providers/ABase/ProvedorABaseAPIPropria.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/Error.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The wire of ABase's API: the body as it is ("application/xml"), or a GET
// on the path alone, with the access key as "Bearer" token.
class TransporteABase : public ITransporteNFSe
{
public:
    // Path, method and key are held as own copies, but the connection is only referenced, so it
    // must outlive the transport.
    TransporteABase(vx::dfe::TDFeSSL &ssl, QString caminho, QByteArray metodo, QString chave)
        : m_ssl(ssl), m_caminho(std::move(caminho)), m_metodo(std::move(metodo)), m_chave(std::move(chave))
    {
    }

    QString Enviar(const ChamadaNFSe &c) override
    {
        // A GET carries its request in the path, so the path is what gets recorded as sent. The
        // reply is cleared first, so a failed call cannot leave the previous one behind.
        m_envio = m_metodo == "GET" ? m_caminho : c.Mensagem;
        m_retorno.clear();
        m_ssl.MetodoHttp = m_metodo;
        // The connection is shared, and its method was just changed. The destructor sets it to
        // POST on every way out, exceptions included, so a GET does not leak into the next call.
        struct Restaurar
        {
            vx::dfe::TDFeSSL &s;
            ~Restaurar() { s.MetodoHttp = QByteArrayLiteral("POST"); }
        } restaurar{m_ssl};
        m_retorno = m_ssl.EnviarCorpo(c.Mensagem.toUtf8(), c.URL + m_caminho, QByteArrayLiteral("application/xml"),
                                      u"Bearer "_s + m_chave, false);
        const int status = m_ssl.HTTPResultCode();
        // A refusal with its messages is a reply; any other failure is told.
        const bool comMensagens = status >= 400 && status < 500 && m_retorno.contains(u"<Erro"_s);
        // A 422 with "<Erro" in its body is returned for lerResposta to read. A 422 without it
        // goes to VerificarStatusHttp, and so does a 500 even if its body has such messages.
        if ((status < 200 || status >= 300) && !comMensagens)
            VerificarStatusHttp(status, c.URL, m_retorno);
        return m_retorno;
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_caminho;
    QByteArray m_metodo;
    QString m_chave;
};

QString texto(const TVIVoXmlNode *n, const QString &nome) { return TextoDoFilho(n, nome); }

} // namespace

TVIVoNFSeProviderABaseAPIPropria::TVIVoNFSeProviderABaseAPIPropria(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                   const vx::IniFile &d)
    : TVIVoNFSeProviderPadraoNacional(c, ssl, DefinicaoOuPadrao(d, DefinicaoPadrao()))
{
    // Set after the base constructor, so these values hold over whatever the definition brought
    // in.
    ConfigGeral().ConsultaLote = true;
    ConfigGeral().ServicosDisponibilizados.ConsultarLote = true;
    // The system knows the shop by its access key.
    ConfigGeral().UseCertificateHTTP = false;
}

QString TVIVoNFSeProviderABaseAPIPropria::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderABaseAPIPropria"));
}

void TVIVoNFSeProviderABaseAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderABaseAPIPropria>(u"TVIVoNFSeProviderABaseAPIPropria"_s);
}

// A reply that is nothing but one "Erro" element is rebuilt in the list form that lerResposta
// reads: "<Erro>Token inválido</Erro>" becomes an entry with an empty code and that text as
// description. The text may span several lines, and it is escaped so that it cannot break the new
// structure.
QString TVIVoNFSeProviderABaseAPIPropria::TratarXmlRetornado(const QString &xml)
{
    QString t = RemoverDeclaracaoXml(xml.trimmed()).trimmed();
    static const QRegularExpression erro(u"^<Erro>(.*)</Erro>$"_s, QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch m = erro.match(t); m.hasMatch())
        t = u"<a><Erros><Erro><Codigo></Codigo><Descricao>"_s + EscaparValor(m.captured(1)) +
            u"</Descricao></Erro></Erros></a>"_s;
    return t;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderABaseAPIPropria::CriarTransporte()
{
    // Path and method are read at this moment; a DefinirPedido called later would not reach this
    // transport.
    Ssl().UseCertificateHTTP = false;
    return std::make_unique<TransporteABase>(Ssl(), Caminho(), Metodo(),
                                             Configuracoes().Geral().Emitente.WSChaveAcesso());
}

void TVIVoNFSeProviderABaseAPIPropria::ValidarSchema(TNFSeWebserviceResponse &r, const QString &)
{
    // The DPS goes as it was signed, on one line; the system validates it.
    r.ArquivoEnvio.remove(u'\r');
    r.ArquivoEnvio.remove(u'\n');
}

// Adds the error itself when the key is blank, so callers only have to return. They do so before
// setting the request.
bool TVIVoNFSeProviderABaseAPIPropria::temChave(TNFSeWebserviceResponse &r)
{
    if (!Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty())
        return true;
    r.Erro(u"X124"_s, u"Chave de acesso do ABase não informada: preencha a chave de acesso do emitente."_s);
    return false;
}

void TVIVoNFSeProviderABaseAPIPropria::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (!temChave(r))
        return;
    TVIVoNFSeProviderPadraoNacional::PrepararEmitir(r);
    // The path is set only if the inherited preparation left no errors in the response.
    if (r.Erros.isEmpty())
        DefinirPedido(u"/recepcionardps"_s, QByteArrayLiteral("POST"));
}

// The returned node lives inside doc, which is why each caller declares the document itself and
// keeps it while reading. Null means an empty reply; a reply with errors still returns its root,
// so callers that need a clean result test Erros.
const TVIVoXmlNode *TVIVoNFSeProviderABaseAPIPropria::lerResposta(vx::dfe::TVIVoXmlDocument &doc,
                                                                  TNFSeWebserviceResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return nullptr;
    }
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, TratarXmlRetornado(r.ArquivoRetorno));
    if (const TVIVoXmlNode *erros = raiz.LocalName() == u"Erros"_s ? &raiz : raiz.Childrens().FindAnyNs(u"Erros"_s)) {
        std::vector<const TVIVoXmlNode *> itens;
        for (const TVIVoXmlNode *e : erros->Childrens().FindAllAnyNs(u"Erro"_s))
            itens.push_back(e);
        // An "Erros" element without "Erro" children is read as a single message itself.
        if (itens.empty())
            itens.push_back(erros);
        for (const TVIVoXmlNode *e : itens) {
            const QString codigo = texto(e, u"Codigo"_s), descricao = texto(e, u"Descricao"_s),
                          correcao = texto(e, u"Correcao"_s);
            // A message is kept if it has a description, or a code together with a correction. A
            // code alone is dropped, while the rebuilt text with its empty code passes.
            if ((codigo.isEmpty() && descricao.isEmpty()) || (descricao.isEmpty() && correcao.isEmpty()))
                continue;
            (codigo.contains(u"L000"_s) ? r.Alertas : r.Erros).append({codigo, descricao, correcao});
        }
    }
    // Codes containing "L000" went to the alerts, so they do not turn success off.
    r.Sucesso = r.Erros.isEmpty();
    if (const QString data = texto(&raiz, u"DataHoraRecebimento"_s); !data.isEmpty())
        r.Data = vx::dfe::StringToDateTimeFiscal(data);
    return &raiz;
}

void TVIVoNFSeProviderABaseAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r))
        r.Protocolo = texto(raiz, u"Protocolo"_s);
}

void TVIVoNFSeProviderABaseAPIPropria::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    const QString protocolo = r.Protocolo.trimmed();
    if (protocolo.isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    // The protocol goes into the path: letters and digits only.
    static const QRegularExpression forma(u"^[0-9A-Za-z]{1,60}$"_s);
    // "AB12" passes; "AB/12" is refused, since the slash would change the path being asked for.
    if (!forma.match(protocolo).hasMatch()) {
        r.Erro(u"X101"_s, u"Número do Protocolo inválido: %1 (só letras e dígitos)."_s.arg(protocolo));
        return;
    }
    if (!temChave(r))
        return;
    DefinirPedido(u"/consultarlotedps/"_s + protocolo, QByteArrayLiteral("GET"));
    // There is no body to send, so the path stands as the request's content.
    r.ArquivoEnvio = Caminho();
}

void TVIVoNFSeProviderABaseAPIPropria::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (const TVIVoXmlNode *raiz = lerResposta(doc, r))
        r.Situacao = texto(raiz, u"Situacao"_s);
}

void TVIVoNFSeProviderABaseAPIPropria::PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r)
{
    // The component's query by key carries the DPS id of this system.
    const QString id = r.InfConsultaNFSe.ChaveNFSe.trimmed().isEmpty() ? r.NumeroRps.trimmed()
                                                                       : r.InfConsultaNFSe.ChaveNFSe.trimmed();
    // The key given for the query wins; the RPS number is used only when that key is blank.
    if (id.isEmpty()) {
        r.Erro(u"X126"_s, u"Chave da DPS não informada."_s);
        return;
    }
    // An empty reason means the id is well formed; otherwise the reason itself becomes the error
    // text and no request is set.
    if (const QString motivo = nacional::MotivoDoIdDPSInvalido(id); !motivo.isEmpty()) {
        r.Erro(u"X126"_s, motivo);
        return;
    }
    if (!temChave(r))
        return;
    r.Metodo = TMetodo::tmConsultarNFSePorChave;
    DefinirPedido(u"/consultarnfsedps/"_s + id, QByteArrayLiteral("GET"));
    r.ArquivoEnvio = Caminho();
}

void TVIVoNFSeProviderABaseAPIPropria::TratarRetornoConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = lerResposta(doc, r);
    if (!raiz)
        return;
    // Status and access key are filled before looking for the note, so the caller gets them even
    // when the reply holds errors or no note.
    r.Situacao = texto(raiz, u"StatusProcessamento"_s);
    r.idNota = texto(raiz, u"ChaveAcesso"_s);
    const TVIVoXmlNode *nfse = ProcurarElemento(raiz, u"NFSe"_s);
    if (!nfse || !r.Erros.isEmpty())
        return;
    const TVIVoXmlNode *inf = nfse->Childrens().FindAnyNs(u"infNFSe"_s);
    r.NumeroNota = texto(inf, u"nNFSe"_s);
    // The DPS number inside the returned note links it to the loaded one. Only the "NFSe" element
    // is stored, without the envelope of the reply.
    const TVIVoXmlNode *infDps = ProcurarElemento(inf, u"infDPS"_s);
    const QString xml = nfse->OuterXml();
    TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByRps(texto(infDps, u"nDPS"_s)), xml);
    SalvarXmlNfse(nota);
}

} // namespace vx::nfse
