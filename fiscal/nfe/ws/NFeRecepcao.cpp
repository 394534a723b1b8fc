#include "fiscal/nfe/ws/NFeRecepcao.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/nfe/model/ProcNFe.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include "core/util/Error.h"
#include "core/util/Zlib.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

void procurarNFe(const TVIVoXmlNode *n, std::vector<const TVIVoXmlNode *> &out)
{
    for (const TVIVoXmlNode *c : n->Elements()) {
        if (c->LocalName() == u"NFe")
            out.push_back(c);
        else
            procurarNFe(c, out);
    }
}

} // namespace

QString ElementoNFeAssinado(const QString &xmlAssinado)
{
    TVIVoXmlDocument doc;
    doc.LoadFromXml(xmlAssinado);
    const TVIVoXmlNode *raiz = doc.Root();
    if (raiz->LocalName() == u"NFe") {
        QString texto = xmlAssinado.trimmed();
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
        if (texto.startsWith(u"<?"))
            texto = texto.mid(texto.indexOf(u"?>"_s) + 2).trimmed();
        if (texto.startsWith(u"<NFe"))
            return texto;
        return vx::dfe::XmlDoElemento(raiz->handle());
    }
    std::vector<const TVIVoXmlNode *> notas;
    procurarNFe(raiz, notas);
    if (notas.size() != 1)
        throw EVIVoNFeException(u"O documento assinado deve ter exatamente um elemento NFe."_s);
    return vx::dfe::XmlDoElemento(notas.front()->handle());
}

QByteArray CompactarGzip(const QByteArray &dados)
{
    try {
        return vx::Zlib::gzip(dados, 9);
    } catch (const vx::Error &) {
        throw EVIVoNFeException(u"Não foi possível compactar o lote."_s);
    }
}

TNFeRecepcao::TNFeRecepcao(TDonoDosServicosNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), m_notas(notas) {}

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    Identificar(TStatusVIVoNFe::stNFeRecepcao, TLayOut::LayNfeRecepcao, u"env-lot"_s, u"rec"_s);
    m_recibo.clear();
    m_protocolo.clear();
    m_tMed = 0;
    m_dhRecbto = QDateTime();
    m_retorno = TretEnvDFe();
    m_retornoSincrono = TRetConsSitNFe();
}

void TNFeRecepcao::PrepararServico()
{
    if (FPConfiguracoesNFe.Geral().ModeloDF() == TpcnModeloDF::moNFCe) {
        Sincrono = true;
        if (m_notas.Count() > 1)
            GerarException(u"ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: "_s +
                           QString::number(m_notas.Count()));
    } else if (m_notas.Count() > 50) {
        GerarException(u"ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: "_s +
                       QString::number(m_notas.Count()));
    }
    m_versaoDF = VersaoDoLote(m_notas);
    TNFeWebService::PrepararServico();
    FPHeaderElement = m_versaoDF < TpcnVersaoDF::ve400 ? FOldHeaderElement : QString();
}

void TNFeRecepcao::DefinirURL()
{
    DefinirURLDoLote(m_notas, m_versaoDF, TLayOut::LayNfeAutorizacao, TLayOut::LayNfeRecepcao);
}

void TNFeRecepcao::DefinirServicoEAction()
{
    if (FPLayout != TLayOut::LayNfeAutorizacao) {
        FPServico = GerarPrefixoWSDL() + u"NfeRecepcao2"_s;
        FPSoapAction = FPServico;
    } else if (m_versaoDF < TpcnVersaoDF::ve400) {
        FPServico = GerarPrefixoWSDL() + u"NfeAutorizacao"_s;
        FPSoapAction = FPServico;
    } else {
        ServicoPadrao(u"NFeAutorizacao4"_s, u"nfeAutorizacaoLote"_s);
    }
    if (Zipado) {
        FPSoapAction += m_versaoDF < TpcnVersaoDF::ve400 ? u"LoteZip"_s : u"ZIP"_s;
        FPBodyElement = u"nfeDadosMsgZip"_s;
    } else {
        FPBodyElement = u"nfeDadosMsg"_s;
    }
}

void TNFeRecepcao::DefinirDadosMsg()
{
    const bool comIndSinc = FPLayout == TLayOut::LayNfeAutorizacao ||
                            FPConfiguracoesNFe.Geral().ModeloDF() == TpcnModeloDF::moNFCe ||
                            m_versaoDF >= TpcnVersaoDF::ve310;
    QString notas;
    for (int i = 0; i < m_notas.Count(); ++i)
        notas += ElementoNFeAssinado(m_notas[i].XMLAssinado());
    QString lote = u"<enviNFe xmlns=\"%1\" versao=\"%2\"><idLote>%3</idLote>"_s.arg(
        QString::fromLatin1(NFeNamespace), FPVersaoServico, EscaparTextoXml(m_lote));
    if (comIndSinc)
        lote += u"<indSinc>"_s + (Sincrono ? u'1' : u'0') + u"</indSinc>"_s;
    lote += notas + u"</enviNFe>"_s;
    FPDadosMsg = Zipado ? QString::fromLatin1(
                              CompactarGzip(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + lote).toUtf8()).toBase64())
                        : lote;
    // The authorities count the message in bytes.
    const qsizetype bytes = FPDadosMsg.toUtf8().size();
    if (bytes > TamanhoMaximo)
        GerarException(u"Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: %1 Kbytes"_s.arg(bytes / 1024));
    m_recibo.clear();
}

bool TNFeRecepcao::caminhoSincrono() const
{
    return Sincrono && (FPConfiguracoesNFe.Geral().ModeloDF() == TpcnModeloDF::moNFCe ||
                        m_versaoDF >= TpcnVersaoDF::ve310);
}

bool TNFeRecepcao::TratarResposta()
{
    ExtrairRetorno({u"nfeAutorizacaoLoteResult"_s, u"nfeAutorizacaoResult"_s, u"nfeAutorizacaoLoteZipResult"_s,
                    u"nfeResultMsg"_s, u"nfeResultMsgZip"_s, u"nfeRecepcaoLote2Result"_s});
    if (!caminhoSincrono()) {
        m_retorno.XmlRetorno = FPRetWS;
        m_retorno.LerXml();
        CopiarCabecalho(m_retorno);
        m_dhRecbto = m_retorno.infRec.dhRecbto;
        m_tMed = m_retorno.infRec.tMed;
        m_recibo = m_retorno.infRec.nRec;
        FPMsg = xMotivo();
        return cStat() == 103;
    }
    return tratarSincrono();
}

bool TNFeRecepcao::tratarSincrono()
{
    // The reply is read as it came, whatever its root (retEnviNFe, or a
    // receipt or consultation reply): no text of it is renamed.
    TRetConsSitNFe &r = m_retornoSincrono;
    r.XmlRetorno = FPRetWS;
    r.LerXml();
    CopiarCabecalho(r);
    m_dhRecbto = r.dhRecbto;
    m_recibo = r.nRec;
    FPCabecalho.cStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
    FPCabecalho.xMotivo = r.protNFe.xMotivo.isEmpty() ? r.xMotivo : r.protNFe.xMotivo;
    FPMsg = xMotivo();
    if (r.cStat != 104 || !TDonoDosServicosNFe::CstatProcessado(r.protNFe.cStat))
        return false;
    m_protocolo = r.protNFe.nProt;
    NotaFiscal *nota = NotaDaChave(m_notas, r.protNFe.chDFe);
    if (!nota)
        throw EVIVoNFeException(u"A SEFAZ devolveu o protocolo %1 para a chave %2, que não está no lote enviado: "
                                u"nenhum documento foi dado como autorizado."_s.arg(r.protNFe.nProt, r.protNFe.chDFe));
    TNFe &nfe = nota->NFe();
    // Base64 is case-sensitive: the digest must be exactly the document's.
    if (FPConfiguracoesNFe.Geral().ValidarDigest && !r.protNFe.digVal.isEmpty() &&
        r.protNFe.digVal != nfe.signature.DigestValue)
        throw EVIVoNFeException(u"DigestValue do documento "_s + nota->NumID() + u" não confere."_s);
    TProcNFe &p = nfe.procNFe;
    p.cStat = r.protNFe.cStat;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    p.chNFe = r.protNFe.chDFe;
    p.dhRecbto = r.protNFe.dhRecbto;
    p.nProt = r.protNFe.nProt;
    p.digVal = r.protNFe.digVal;
    p.xMotivo = r.protNFe.xMotivo;
    p.cMsg = r.protNFe.cMsg;
    p.xMsg = r.protNFe.xMsg;
    p.XML_prot = r.XMLprotNFe;
    GravarProtocoloNaNota(FPOwnerNFe, *nota, r.XMLprotNFe, FPVersaoServico);
    return true;
}

QString TNFeRecepcao::GerarPrefixoArquivo()
{
    // Only digits go into a file name: the receipt comes from outside.
    const QString lote = vx::TextFold::digitsOnly(m_lote);
    const QString recibo = vx::TextFold::digitsOnly(m_recibo);
    QString prefixo = lote;
    if (Sincrono) {
        if (!recibo.isEmpty()) {
            prefixo = recibo;
            FPArqResp = u"pro-rec"_s;
        } else {
            FPArqResp = u"pro-lot"_s;
        }
    }
    return prefixo.isEmpty() ? TNFeWebService::GerarPrefixoArquivo() : prefixo;
}

QString TNFeRecepcao::GerarMsgLog()
{
    if (Sincrono) {
        const TRetConsSitNFe &r = m_retornoSincrono;
        return LinhasDoLog({{u"Versão Layout: %1 ", r.versao},
                            {u"Ambiente: %1 ", TpAmbToStr(r.tpAmb)},
                            {u"Versão Aplicativo: %1 ", r.verAplic},
                            {u"Status Código: %1 ", QString::number(r.protNFe.cStat)},
                            {u"Status Descrição: %1 ", r.protNFe.xMotivo},
                            {u"UF: %1 ", CUFtoUF(r.cUF)},
                            {u"dhRecbto: %1 ", DataHoraDoLog(r.dhRecbto)},
                            {u"chNFe: %1 ", r.chNfe}});
    }
    const TretEnvDFe &r = m_retorno;
    return LinhasDoLog({{u"Versão Layout: %1 ", r.versao},
                        {u"Ambiente: %1 ", TpAmbToStr(r.tpAmb)},
                        {u"Versão Aplicativo: %1 ", r.verAplic},
                        {u"Status Código: %1 ", QString::number(r.cStat)},
                        {u"Status Descrição: %1 ", r.xMotivo},
                        {u"UF: %1 ", CUFtoUF(r.cUF)},
                        {u"Recibo: %1 ", r.infRec.nRec},
                        {u"Recebimento: %1 ", DataHoraDoLog(r.infRec.dhRecbto)},
                        {u"Tempo Médio: %1 ", QString::number(r.infRec.tMed)}});
}

} // namespace vx::nfe
