/*
 * Polls the authority for the outcome of a batch by its receipt and hands the protocols to the
 * documents in the list. Executar drives the loop: each query fills m_retorno through
 * TratarResposta, and the status it brings decides whether to wait and ask again. Once the batch
 * is processed, DistribuirProtocolos matches protocols to documents by key. The list is held by
 * reference, so results land directly in the caller's documents.
 */
#include "fiscal/nfe/ws/NFeRetRecepcao.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/nfe/model/ProcNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

TNFeRetRecepcao::TNFeRetRecepcao(TDonoDosServicosNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), m_notas(notas) {}

// m_recibo is left alone, so a receipt set beforehand is still there to be queried. The document
// loop must run before m_retorno is reset, because the old protocol list tells which documents to
// touch.
void TNFeRetRecepcao::Clear()
{
    TNFeWebService::Clear();
    Identificar(TStatusVIVoNFe::stNFeRetRecepcao, TLayOut::LayNfeRetRecepcao, u"ped-rec"_s, u"pro-rec"_s);
    m_xMsg.clear();
    m_cMsg = 0;
    // The protocol fields the previous reply gave the documents are
    // withdrawn, except from an authorised document: its protocol is what
    // makes it valid, and losing it would lose the authorisation.
    for (const TProcDFe &p : std::as_const(m_retorno.ProtDFe))
        if (NotaFiscal *n = NotaDaChave(m_notas, p.chDFe); n && !TDonoDosServicosNFe::CstatProcessado(n->cStat())) {
            TProcNFe &proc = n->NFe().procNFe;
            proc.verAplic.clear();
            proc.chNFe.clear();
            proc.dhRecbto = QDateTime();
            proc.nProt.clear();
            proc.digVal.clear();
            proc.cStat = 0;
            proc.xMotivo.clear();
            proc.cMsg = 0;
            proc.xMsg.clear();
        }
    m_retorno = TRetConsReciDFe();
}

void TNFeRetRecepcao::PrepararServico()
{
    m_versaoDF = VersaoDoLote(m_notas);
    TNFeWebService::PrepararServico();
    // The base call chose the header by the settings' version; here the batch's version decides.
    // With settings at 4.00 and a 3.10 batch, the header just cleared comes back from
    // FOldHeaderElement, which the base call saved.
    FPHeaderElement = m_versaoDF < TpcnVersaoDF::ve400 ? FOldHeaderElement : QString();
}

void TNFeRetRecepcao::DefinirURL()
{
    DefinirURLDoLote(m_notas, m_versaoDF, TLayOut::LayNfeRetAutorizacao, TLayOut::LayNfeRetRecepcao);
}

void TNFeRetRecepcao::DefinirServicoEAction()
{
    // FPLayout is the one DefinirURLDoLote chose, so the endpoint has to be settled first. The two
    // older branches overwrite the names from the endpoint table, while the 4.00 branch fills in
    // just those left empty.
    if (FPLayout != TLayOut::LayNfeRetAutorizacao) {
        FPServico = GerarPrefixoWSDL() + u"NfeRetRecepcao2"_s;
        FPSoapAction = FPServico;
    } else if (m_versaoDF < TpcnVersaoDF::ve400) {
        FPServico = GerarPrefixoWSDL() + u"NfeRetAutorizacao"_s;
        FPSoapAction = FPServico;
    } else {
        ServicoPadrao(u"NFeRetAutorizacao4"_s, u"nfeRetAutorizacaoLote"_s);
    }
}

void TNFeRetRecepcao::DefinirDadosMsg()
{
    // Written by the field-rule writer: a receipt that is not 15 characters
    // is still written, and only noted among the alerts.
    TGerador g;
    g.Opcoes.FormatoAlerta = FPConfiguracoesNFe.Geral().FormatoAlerta();
    g.Opcoes.RetirarAcentos = FPConfiguracoesNFe.Geral().RetirarAcentos;
    g.Opcoes.RetirarEspacos = FPConfiguracoesNFe.Geral().RetirarEspacos;
    g.Opcoes.IdentarXML = FPConfiguracoesNFe.Geral().IdentarXML;
    g.Opcoes.QuebraLinha = FPConfiguracoesNFe.WebServices().QuebradeLinha;
    g.wGrupo(u"consReciNFe xmlns=\"%1\" versao=\"%2\""_s.arg(QString::fromLatin1(NFeNamespace), FPVersaoServico));
    g.wCampo(TVIVoTipoCampo::tcStr, u"BP03"_s, u"tpAmb"_s, 1, 1, 1, TpAmbToStr(tpAmb()), u"Identificação do Ambiente"_s);
    g.wCampo(TVIVoTipoCampo::tcStr, u"BP04"_s, u"nRec"_s, 15, 15, 1, m_recibo, u"Numero do recibo"_s);
    g.wGrupo(u"/consReciNFe"_s);
    FPDadosMsg = g.ArquivoFormatoXML;
}

bool TNFeRetRecepcao::TratarResposta()
{
    ExtrairRetorno({u"nfeRetAutorizacaoResult"_s, u"nfeRetAutorizacaoLoteResult"_s, u"nfeResultMsg"_s,
                    u"nfeRetRecepcao2Result"_s});
    // Read by the safe parser as it came: an escaped text inside a value is
    // never decoded into elements.
    m_retorno = TRetConsReciDFe();
    m_retorno.XmlRetorno = FPRetWS;
    m_retorno.LerXml();
    CopiarCabecalho(m_retorno);
    m_cMsg = m_retorno.cMsg;
    m_xMsg = m_retorno.xMsg;
    FPMsg = xMotivo();
    // True here means ask again, not success: Executar repeats the query on it and judges the
    // final status itself.
    return cStat() == 105;
}

void TNFeRetRecepcao::FinalizarServico()
{
    // The component stays in this status for the whole polling.
    TDFeWebService::FinalizarServico();
    if (!FOldHeaderElement.isNull())
        FPHeaderElement = FOldHeaderElement;
}

bool TNFeRetRecepcao::Executar()
{
    vx::dfe::TWebServicesConf &ws = FPConfiguracoesNFe.WebServices();
    m_consultas = 0;
    FPOwnerNFe.SetStatus(TStatusVIVoNFe::stNFeRetRecepcao);
    // Puts the component back to idle on the way out of Executar, also when a query or a cancelled
    // wait throws.
    struct Ocioso
    {
        TDonoDosServicosNFe &c;
        ~Ocioso() { c.SetStatus(TStatusVIVoNFe::stIdle); }
    } ocioso{FPOwnerNFe};
    // Zero skips the wait altogether. A cancelled wait becomes an exception, because the batch is
    // already with the authority and its outcome is still unknown.
    auto aguardar = [&](quint32 ms) {
        if (ms > 0 && FPOwnerNFe.Espera().Aguardar(int(ms), FPOwnerNFe.SinalDeCancelamento()))
            throw vx::dfe::EVIVoDFeExceptionTransmissao(
                u"Consulta do recibo %1 cancelada: o lote foi recebido pela SEFAZ e o resultado ainda não "
                u"foi obtido. Consulte o recibo antes de enviar os documentos de novo."_s.arg(Recibo()),
                true);
    };
    aguardar(ws.AguardarConsultaRet);
    // Shorter intervals are raised to one second: 200 ms becomes 1000.
    const quint32 intervalo = std::max<quint32>(1000, ws.IntervaloTentativas());
    const int total = ws.Tentativas() + 1;
    for (int n = 0;; ++n) {
        ++m_consultas;
        FPOwnerNFe.Progresso(u"Consultando o recibo %1 (%2 de %3)"_s.arg(Recibo()).arg(n + 1).arg(total));
        // The limit is tested after the query, so at least one is made. With Tentativas at 2, n
        // runs 0, 1, 2: three queries with two interval waits between them.
        if (!TNFeWebService::Executar() || n >= ws.Tentativas())
            break;
        aguardar(intervalo);
    }
    // A batch still in processing after the last query gives false and keeps 105 in cStat().
    return cStat() == 104 ? DistribuirProtocolos() : false;
}

bool TNFeRetRecepcao::DistribuirProtocolos()
{
    const QList<TProcDFe> &protocolos = m_retorno.ProtDFe;
    if (!protocolos.isEmpty())
        FPMsg = FPCabecalho.xMotivo = protocolos.first().xMotivo;
    for (const TProcDFe &p : protocolos) {
        NotaFiscal *nota = NotaDaChave(m_notas, p.chDFe);
        if (!nota)
            continue;
        TNFe &nfe = nota->NFe();
        // Checked before any field changes, so a mismatch leaves this document as it was, though
        // protocols handled earlier in the loop stay applied. An empty digest in the reply is not
        // compared.
        if (FPConfiguracoesNFe.Geral().ValidarDigest && !p.digVal.isEmpty() && p.digVal != nfe.signature.DigestValue)
            throw EVIVoNFeException(u"DigestValue do documento "_s + nota->NumID() + u" não confere."_s);
        TProcNFe &proc = nfe.procNFe;
        proc.tpAmb = p.tpAmb;
        proc.verAplic = p.verAplic;
        proc.chNFe = p.chDFe;
        proc.dhRecbto = p.dhRecbto;
        proc.nProt = p.nProt;
        proc.digVal = p.digVal;
        proc.cStat = p.cStat;
        proc.xMotivo = p.xMotivo;
        proc.cMsg = p.cMsg;
        proc.xMsg = p.xMsg;
        proc.XML_prot = p.XML_prot;
        // The fields above are copied for a rejection too; the nfeProc and the file are made just
        // for the statuses CstatProcessado accepts.
        if (TDonoDosServicosNFe::CstatProcessado(p.cStat))
            GravarProtocoloNaNota(FPOwnerNFe, *nota, p.XML_prot, FPVersaoServico);
    }
    bool algumaConfirmada = false, algumaPendente = false;
    // The conditional picks the flag to set. With one confirmed and one refused document both end
    // true: the method returns true and FPMsg still lists the refused one.
    for (int i = 0; i < m_notas.Count(); ++i)
        (m_notas[i].Confirmada() ? algumaConfirmada : algumaPendente) = true;
    if (algumaPendente) {
        QString msg = u"Nota(s) não confirmadas:\r\n"_s;
        for (int i = 0; i < m_notas.Count(); ++i)
            if (!m_notas[i].Confirmada())
                msg += u"%1->%2-%3\r\n"_s.arg(m_notas[i].NFe().Ide.nNF).arg(m_notas[i].cStat()).arg(m_notas[i].Msg());
        FPMsg = msg;
    }
    if (!protocolos.isEmpty()) {
        m_chave = protocolos.first().chDFe;
        m_protocolo = protocolos.first().nProt;
        // Replaces the batch status with the first protocol's: after 104 with a first protocol of
        // 100, cStat() gives 100. Executar has already tested for 104 by then.
        FPCabecalho.cStat = protocolos.first().cStat;
    }
    return algumaConfirmada;
}

QString TNFeRetRecepcao::GerarPrefixoArquivo()
{
    const QString recibo = vx::TextFold::digitsOnly(m_recibo);
    return recibo.isEmpty() ? TNFeWebService::GerarPrefixoArquivo() : recibo;
}

QString TNFeRetRecepcao::GerarMsgLog()
{
    // Read from m_retorno, not from the header, whose status and reason DistribuirProtocolos
    // replaces with those of the first protocol.
    const TRetConsReciDFe &r = m_retorno;
    return LinhasDoLog({{u"Versão Layout: %1 ", r.versao},
                        {u"Ambiente: %1 ", TpAmbToStr(r.tpAmb)},
                        {u"Versão Aplicativo: %1 ", r.verAplic},
                        {u"Recibo: %1 ", r.nRec},
                        {u"Status Código: %1 ", QString::number(r.cStat)},
                        {u"Status Descrição: %1 ", r.xMotivo},
                        {u"UF: %1 ", CUFtoUF(r.cUF)},
                        {u"cMsg: %1 ", QString::number(r.cMsg)},
                        {u"xMsg: %1 ", r.xMsg}});
}

} // namespace vx::nfe
