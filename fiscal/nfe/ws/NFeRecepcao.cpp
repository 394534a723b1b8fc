#include "fiscal/nfe/ws/NFeRecepcao.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/NFeErrors.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/nfe/xml/ProcNFe.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <zlib.h>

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
    z_stream s{};
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EVIVoNFeException(u"Não foi possível compactar o lote."_s);
    QByteArray out;
    out.resize(qsizetype(deflateBound(&s, uLong(dados.size()))) + 32);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    s.avail_in = uInt(dados.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    const int rc = deflate(&s, Z_FINISH);
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    if (rc != Z_STREAM_END)
        throw EVIVoNFeException(u"Não foi possível compactar o lote."_s);
    return out;
}

TNFeRecepcao::TNFeRecepcao(TVIVoNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), m_notas(notas) {}

void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusVIVoNFe::stNFeRecepcao;
    FPLayout = TLayOut::LayNfeRecepcao;
    FPArqEnv = u"env-lot"_s;
    FPArqResp = u"rec"_s;
    m_versao.clear();
    m_verAplic.clear();
    m_xMotivo.clear();
    m_recibo.clear();
    m_protocolo.clear();
    m_tMed = m_cStat = 0;
    m_dhRecbto = QDateTime();
    m_tpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    m_cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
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
    bool ok = false;
    m_versaoDF = m_notas.Count() > 0 ? DblToVersaoDF(ok, m_notas[0].NFe().infNFe.Versao)
                                     : FPConfiguracoesNFe.Geral().VersaoDF;
    TNFeWebService::PrepararServico();
    FPHeaderElement = m_versaoDF < TpcnVersaoDF::ve400 ? FOldHeaderElement : QString();
}

void TNFeRecepcao::DefinirURL()
{
    TpcnModeloDF modelo = FPConfiguracoesNFe.Geral().ModeloDF();
    int cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
    if (m_notas.Count() > 0) {
        const TNFe &primeira = m_notas[0].NFe();
        bool ok = false;
        const TpcnModeloDF m = StrToModeloDF(ok, QString::number(primeira.Ide.modelo));
        if (ok)
            modelo = m;
        cUF = primeira.Ide.cUF;
        if (primeira.Ide.tpAmb != FPConfiguracoesNFe.WebServices().Ambiente)
            throw EVIVoNFeException(u"Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                    u"(Configuracoes.WebServices.Ambiente)"_s);
    }
    m_tpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    FPLayout = TVIVoNFe::EhAutorizacao(m_versaoDF, modelo, cUF) ? TLayOut::LayNfeAutorizacao : TLayOut::LayNfeRecepcao;
    DefinirURLPara(modelo, LugarDoServico(cUF), m_tpAmb, m_versaoDF);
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
        m_versao = m_retorno.versao;
        m_tpAmb = m_retorno.tpAmb;
        m_verAplic = m_retorno.verAplic;
        m_cStat = m_retorno.cStat;
        m_xMotivo = m_retorno.xMotivo;
        m_cUF = m_retorno.cUF;
        m_dhRecbto = m_retorno.infRec.dhRecbto;
        m_tMed = m_retorno.infRec.tMed;
        m_recibo = m_retorno.infRec.nRec;
        FPMsg = m_xMotivo;
        return m_cStat == 103;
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
    m_versao = r.versao;
    m_tpAmb = r.tpAmb;
    m_verAplic = r.verAplic;
    m_dhRecbto = r.dhRecbto;
    m_recibo = r.nRec;
    m_cUF = r.cUF;
    m_cStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
    m_xMotivo = r.protNFe.xMotivo.isEmpty() ? r.xMotivo : r.protNFe.xMotivo;
    FPMsg = m_xMotivo;
    if (r.cStat != 104 || !TVIVoNFe::CstatProcessado(r.protNFe.cStat))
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
        return u"Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
               u"Status Descrição: %5 \r\nUF: %6 \r\ndhRecbto: %7 \r\nchNFe: %8 \r\n"_s.arg(
                   r.versao, TpAmbToStr(r.tpAmb), r.verAplic, QString::number(r.protNFe.cStat), r.protNFe.xMotivo,
                   CUFtoUF(r.cUF), DataHoraDoLog(r.dhRecbto), r.chNfe);
    }
    const TretEnvDFe &r = m_retorno;
    return u"Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
           u"Status Descrição: %5 \r\nUF: %6 \r\nRecibo: %7 \r\nRecebimento: %8 \r\nTempo Médio: %9 \r\n"_s.arg(
               r.versao, TpAmbToStr(r.tpAmb), r.verAplic, QString::number(r.cStat), r.xMotivo, CUFtoUF(r.cUF),
               r.infRec.nRec, DataHoraDoLog(r.infRec.dhRecbto), QString::number(r.infRec.tMed));
}

} // namespace vx::nfe
