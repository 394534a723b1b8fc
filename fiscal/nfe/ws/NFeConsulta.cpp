/*
 * Asks the tax authority for the state of one document by its access key and brings the matching
 * document in memory up to date with the answer. The key set beforehand decides the address, the
 * request text and the file names. The reply is parsed once; the protocol, date and message
 * reported come from a cancellation if there is one, otherwise from the authorisation. When the
 * reply is accepted and the list holds the document, its procNFe data and XML are refreshed, and
 * the XML, with any events, is saved as the settings allow.
 */
#include "fiscal/nfe/ws/NFeConsulta.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/model/ProcNFe.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <QRegularExpression>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The children of a parsed element's root, written again by the parser.
QString conteudoDaRaiz(const QString &xml, const QString &raiz)
{
    TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    // Text that yields no root, or another root element than the one asked for, gives an empty
    // string, so callers can join the result without a test.
    if (!doc.Root() || doc.Root()->LocalName() != raiz)
        return {};
    QString out;
    for (const TVIVoXmlNode *c : doc.Root()->Elements())
        out += vx::dfe::XmlDoElemento(c->handle());
    return out;
}

} // namespace

TNFeConsulta::TNFeConsulta(TDonoDosServicosNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), m_notas(notas) {}

void TNFeConsulta::setNFeChave(const QString &v)
{
    // This also lets an empty value through while no key is set; the missing key is then reported
    // by DefinirDadosMsg.
    if (v == m_chave)
        return;
    const QString digitos = vx::TextFold::digitsOnly(v);
    if (!ValidarChave(digitos))
        throw EVIVoNFeException(u"Chave \"%1\" inválida."_s.arg(v));
    m_chave = digitos;
}

void TNFeConsulta::Clear()
{
    // Only the results of the last query are reset below. m_chave and ExtrairEventos stay, so a
    // key set before Clear is still the one consulted.
    TNFeWebService::Clear();
    Identificar(TStatusVIVoNFe::stNFeConsulta, TLayOut::LayNfeConsulta, u"ped-sit"_s, u"sit"_s);
    m_protocolo.clear();
    m_retNFeDFe.clear();
    m_dhRecbto = QDateTime();
    m_protNFe = TProcDFe();
    m_retCancNFe = TRetCancNFe();
    m_eventos.clear();
}

void TNFeConsulta::DefinirURL()
{
    const TpcnModeloDF modelo = ObterModeloDaChave(m_chave);
    bool ok = false;
    // An access key begins with the two-digit state code, so a key starting with 35 gives cUF 35.
    // A start that is no number gives 0.
    const int cUF = m_chave.left(2).toInt(&ok);
    FPCabecalho.cUF = ok ? cUF : 0;
    // The first document of the list sets the environment, even if the key belongs to another one;
    // the configured environment counts only for an empty list.
    FPCabecalho.tpAmb = m_notas.Count() > 0 ? m_notas[0].NFe().Ide.tpAmb : FPConfiguracoesNFe.WebServices().Ambiente;
    // A key of another state is consulted at that state's authority.
    DefinirURLPara(modelo, LugarDoServico(FPCabecalho.cUF), FPCabecalho.tpAmb, FPConfiguracoesNFe.Geral().VersaoDF);
}

void TNFeConsulta::DefinirServicoEAction()
{
    // Layouts from 4.00 on use one service name. Below that, NfeConsulta without the suffix is
    // chosen only when four conditions meet: configured state code 29, model moNFe, layout 3.10
    // and normal emission. The rest go to NfeConsulta2.
    const auto &g = FPConfiguracoesNFe.Geral();
    if (g.VersaoDF >= TpcnVersaoDF::ve400) {
        ServicoPadrao(u"NFeConsultaProtocolo4"_s, u"nfeConsultaNF"_s);
    } else if (FPConfiguracoesNFe.WebServices().UFCodigo() == 29 && g.ModeloDF() == TpcnModeloDF::moNFe &&
               g.VersaoDF == TpcnVersaoDF::ve310 && g.FormaEmissao == TVIVoTipoEmissao::teNormal) {
        FPServico = GerarPrefixoWSDL() + u"NfeConsulta"_s;
        FPSoapAction = FPServico;
    } else {
        FPServico = GerarPrefixoWSDL() + u"NfeConsulta2"_s;
        FPSoapAction = FPServico;
    }
}

QString TNFeConsulta::GerarUFSoap() { return u"<cUF>"_s + QString::number(cUF()) + u"</cUF>"_s; }

QString TNFeConsulta::GerarXML(const QString &versao, TVIVoTipoAmbiente tpAmb, const QString &chave)
{
    return u"<consSitNFe xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb><xServ>CONSULTAR</xServ><chNFe>%4</chNFe>"
           u"</consSitNFe>"_s.arg(QString::fromLatin1(NFeNamespace), versao, TpAmbToStr(tpAmb), chave);
}

void TNFeConsulta::DefinirDadosMsg()
{
    if (m_chave.isEmpty())
        throw EVIVoNFeException(u"Informe a chave de acesso a consultar."_s);
    FPDadosMsg = GerarXML(FPVersaoServico, tpAmb(), m_chave);
}

QString TNFeConsulta::GerarPrefixoArquivo() { return m_chave; }

bool TNFeConsulta::TratarResposta()
{
    ExtrairRetorno({u"NfeConsultaNF2Result"_s, u"NfeConsultaNFResult"_s, u"nfeResultMsg"_s});
    TRetConsSitNFe r;
    r.XmlRetorno = FPRetWS;
    r.LerXml();
    CopiarCabecalho(r);
    FPMsg = xMotivo();
    bool cancelada = false;
    // A cancellation inside the reply takes precedence over the authorisation: it supplies
    // protocol and date, and the flag keeps the block for the authorisation from replacing them.
    if (r.retCancNFe.cStat > 0) {
        m_retCancNFe = r.retCancNFe;
        cancelada = true;
        m_protocolo = r.retCancNFe.nProt;
        m_dhRecbto = r.retCancNFe.dhRecbto;
        FPMsg = r.xMotivo;
    }
    m_protNFe = r.protNFe;
    m_eventos = r.procEventoNFe;
    // Cancellation events are read after retCancNFe and overwrite its values. With several of them
    // the last in the reply wins.
    for (const TRetEventoNFe &e : std::as_const(m_eventos))
        for (const vx::dfe::TRetInfEventoCollectionItem &i : e.retEvento)
            if (const vx::dfe::TRetInfEvento &item = i.RetInfEvento;
                item.tpEvento == TVIVoTipoEvento::teCancelamento || item.tpEvento == TVIVoTipoEvento::teCancSubst) {
                cancelada = true;
                m_protocolo = item.nProt;
                m_dhRecbto = item.dhRegEvento;
                FPMsg = item.xMotivo;
            }
    if (!cancelada && !r.protNFe.nProt.isEmpty()) {
        m_protocolo = r.protNFe.nProt;
        m_dhRecbto = r.protNFe.dhRecbto;
        FPMsg = r.protNFe.xMotivo;
    }
    // The results above are already filled when this refuses the reply, so a caller can still read
    // the message and protocol after false. Nothing in the document list has been touched yet.
    const bool resultado = TDonoDosServicosNFe::CstatProcessado(cStat()) || TDonoDosServicosNFe::CstatCancelada(cStat());
    if (!resultado)
        return false;

    TArquivosConfNFe &arquivos = FPConfiguracoesNFe.Arquivos();
    if (m_notas.Count() == 0) {
        // Without loaded documents there is nothing to update, but the events can still be saved.
        // This path does not depend on arquivos.Salvar, unlike the one at the end.
        if (ExtrairEventos && arquivos.SalvarEvento && !m_eventos.isEmpty())
            GravarEventosExtraidos(m_eventos);
        return resultado;
    }
    NotaFiscal *nota = NotaDaChave(m_notas, m_chave);
    if (!nota)
        return resultado;
    TNFe &nfe = nota->NFe();
    const bool atualizarCancelado = FPConfiguracoesNFe.Geral().AtualizarXMLCancelado;
    // Decides whether the document takes the protocol. Example with cStat 101, a protocol in the
    // reply and AtualizarXMLCancelado off: it starts true, the next test makes it false, and a
    // protNFe.cStat of 100 makes it true again. The original authorisation is thus still attached
    // to a cancelled document.
    bool atualizar = !r.XMLprotNFe.isEmpty();
    if (TDonoDosServicosNFe::CstatCancelada(cStat()) && !atualizarCancelado)
        atualizar = false;
    if (!atualizar)
        atualizar = TDonoDosServicosNFe::CstatProcessado(r.protNFe.cStat);
    // Base64 is case-sensitive: the digest must be exactly the document's.
    if (FPConfiguracoesNFe.Geral().ValidarDigest && !r.protNFe.digVal.isEmpty() &&
        !nfe.signature.DigestValue.isEmpty() && r.protNFe.digVal != nfe.signature.DigestValue)
        throw EVIVoNFeException(u"DigestValue do documento "_s + nota->NumID() + u" não confere."_s);
    TProcNFe &proc = nfe.procNFe;
    // The status is recorded even when the protocol is not taken, so a cancellation is visible on
    // the document in either case. It follows the digest check, which throws before procNFe is
    // changed.
    proc.cStat = cStat();
    if (atualizar) {
        // Here the document takes the state of the cancellation: m_protocolo and m_dhRecbto hold
        // the values chosen above, and its XML is generated again from the model. The other branch
        // leaves the original text as it is and joins the protocol to it.
        if (TDonoDosServicosNFe::CstatCancelada(cStat()) && atualizarCancelado) {
            proc.tpAmb = r.tpAmb;
            proc.verAplic = r.verAplic;
            proc.chNFe = r.chNfe;
            proc.dhRecbto = m_dhRecbto;
            proc.nProt = m_protocolo;
            proc.digVal = r.protNFe.digVal;
            proc.xMotivo = r.xMotivo;
            proc.Versao = versao();
            nota->GerarXML();
        } else {
            // These values come from the protocol and not from the reply's header, so in the 101
            // example cStat becomes 100 here, until the test further down puts 101 back.
            proc.tpAmb = r.protNFe.tpAmb;
            proc.verAplic = r.protNFe.verAplic;
            proc.chNFe = r.protNFe.chDFe;
            proc.dhRecbto = r.protNFe.dhRecbto;
            proc.nProt = r.protNFe.nProt;
            proc.digVal = r.protNFe.digVal;
            proc.cStat = r.protNFe.cStat;
            proc.xMotivo = r.protNFe.xMotivo;
            proc.cMsg = r.protNFe.cMsg;
            proc.xMsg = r.protNFe.xMsg;
            proc.Versao = versao();
            proc.XML_prot = r.XMLprotNFe;
            // A cancelled document keeps its authorisation protocol in the
            // nfeProc but never reads as authorised again.
            if (TDonoDosServicosNFe::CstatCancelada(cStat()))
                proc.cStat = cStat();
            // The nfeProc is built from the document's stored text and not from the model, as
            // generating the XML anew could alter signed content. An empty version in the reply
            // falls back to that of the service.
            TProcNFe composto;
            composto.XML_NFe = nota->XMLOriginal();
            composto.XML_prot = r.XMLprotNFe;
            composto.Versao = versao().isEmpty() ? FPVersaoServico : versao();
            if (!composto.GerarXML())
                throw EVIVoNFeException(u"Não foi possível juntar o protocolo ao documento %1: %2"_s.arg(
                    nota->NumID(), composto.ListaDeAlertas().join(u"; "_s)));
            nota->setXMLOriginal(composto.XmlProcessado());
        }
    }
    m_retNFeDFe.clear();
    QString eventos;
    for (const TRetEventoNFe &e : std::as_const(m_eventos))
        eventos += e.XML;
    // The combined NFeDFe text exists only if an event brought XML. It takes the children of
    // nfeProc, so a document whose stored text has another root contributes nothing to procNFe.
    if (!eventos.isEmpty()) {
        const QString nfeProc = conteudoDaRaiz(nota->XMLOriginal(), u"nfeProc"_s);
        m_retNFeDFe = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"%1\">"_s.arg(versao()) +
                      nfeProc + u"</procNFe>"_s + eventos + u"</NFeDFe>"_s;
    }
    if (arquivos.Salvar && atualizar) {
        // The folder date is the issue date or today, by setting. Example: a note issued in
        // January and consulted in March goes by January when EmissaoPathNFe is on.
        const QDateTime data = arquivos.EmissaoPathNFe ? nfe.Ide.dEmi : QDateTime::currentDateTime();
        const QString pasta = arquivos.GetPathNFe(data, nfe.Emit.CNPJCPF, nfe.Emit.IE, nfe.Ide.modelo);
        if (!m_retNFeDFe.isEmpty())
            FPOwnerNFe.Gravar(pasta + m_chave + u"-NFeDFe.xml"_s, m_retNFeDFe, {}, true);
        AtualizarArquivoDaNota(FPOwnerNFe, *nota);
        if (ExtrairEventos)
            GravarEventosExtraidos(m_eventos);
    }
    return resultado;
}

void TNFeConsulta::GravarEventosExtraidos(const QList<TRetEventoNFe> &eventos)
{
    TArquivosConfNFe &arquivos = FPConfiguracoesNFe.Arquivos();
    if (!arquivos.SalvarEvento || eventos.isEmpty())
        return;
    // The version of the first event is written on the wrapper of all of them.
    const QString versaoEventos = eventos.first().versao;
    static const QRegularExpression idValido(u"^ID(\\d{52})$"_s);
    for (const TRetEventoNFe &e : eventos) {
        const QString texto = u"<procEventoNFe versao=\"%1\" xmlns=\"%2\">"_s.arg(versaoEventos,
                                                                                  QString::fromLatin1(NFeNamespace)) +
                              conteudoDaRaiz(e.XML, u"procEventoNFe"_s) + u"</procEventoNFe>"_s;
        // Only the digits of a well-formed Id name the file.
        const QRegularExpressionMatch m = idValido.match(e.InfEvento.id);
        // An Id that is not "ID" followed by exactly 52 digits never reaches the file name; the
        // current time is used instead.
        const QString id = m.hasMatch() ? m.captured(1) : QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
        // The time of day is dropped, so the folder depends on the event's date alone.
        const QString pasta = arquivos.GetPathEvento(e.InfEvento.tpEvento, e.InfEvento.CNPJ, {},
                                                     QDateTime(e.InfEvento.dhEvento.date(), QTime(0, 0)));
        FPOwnerNFe.Gravar(pasta + (pasta.endsWith(u'/') ? QString() : u"/"_s) + id + u"-procEventoNFe.xml"_s, texto,
                          {}, true);
    }
}

QString TNFeConsulta::GerarMsgLog()
{
    return LinhasDoLog({{u"Versão Layout: %1 ", versao()},
                        {u"Identificador: %1 ", m_chave},
                        {u"Ambiente: %1 ", TpAmbToStr(tpAmb())},
                        {u"Versão Aplicativo: %1 ", verAplic()},
                        {u"Status Código: %1 ", QString::number(cStat())},
                        {u"Status Descrição: %1 ", xMotivo()},
                        {u"UF: %1 ", CUFtoUF(cUF())},
                        {u"Chave Acesso: %1 ", m_chave},
                        {u"Recebimento: %1 ", DataHoraDoLog(m_dhRecbto)},
                        {u"Protocolo: %1 ", m_protocolo},
                        {u"Digest Value: %1 ", m_protNFe.digVal}});
}

} // namespace vx::nfe
