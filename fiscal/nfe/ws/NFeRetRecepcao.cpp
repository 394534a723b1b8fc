#include "fiscal/nfe/ws/NFeRetRecepcao.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/NFeErrors.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/nfe/xml/ProcNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

TNFeRetRecepcao::TNFeRetRecepcao(TVIVoNFe &owner, TNotasFiscais &notas) : TNFeWebService(owner), m_notas(notas) {}

void TNFeRetRecepcao::Clear()
{
    TNFeWebService::Clear();
    FPStatus = TStatusVIVoNFe::stNFeRetRecepcao;
    FPLayout = TLayOut::LayNfeRetRecepcao;
    FPArqEnv = u"ped-rec"_s;
    FPArqResp = u"pro-rec"_s;
    m_verAplic.clear();
    m_xMotivo.clear();
    m_versao.clear();
    m_xMsg.clear();
    m_cStat = m_cMsg = 0;
    m_tpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    m_cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
    // The protocol fields the previous reply gave the documents are
    // withdrawn, except from an authorised document: its protocol is what
    // makes it valid, and losing it would lose the authorisation.
    for (const TProcDFe &p : std::as_const(m_retorno.ProtDFe))
        if (NotaFiscal *n = NotaDaChave(m_notas, p.chDFe); n && !TVIVoNFe::CstatProcessado(n->cStat())) {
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
    bool ok = false;
    m_versaoDF = m_notas.Count() > 0 ? DblToVersaoDF(ok, m_notas[0].NFe().infNFe.Versao)
                                     : FPConfiguracoesNFe.Geral().VersaoDF;
    TNFeWebService::PrepararServico();
    FPHeaderElement = m_versaoDF < TpcnVersaoDF::ve400 ? FOldHeaderElement : QString();
}

void TNFeRetRecepcao::DefinirURL()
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
    FPLayout = TVIVoNFe::EhAutorizacao(m_versaoDF, modelo, cUF) ? TLayOut::LayNfeRetAutorizacao
                                                                : TLayOut::LayNfeRetRecepcao;
    DefinirURLPara(modelo, LugarDoServico(cUF), m_tpAmb, m_versaoDF);
}

void TNFeRetRecepcao::DefinirServicoEAction()
{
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
    g.wCampo(TVIVoTipoCampo::tcStr, u"BP03"_s, u"tpAmb"_s, 1, 1, 1, TpAmbToStr(m_tpAmb), u"Identificação do Ambiente"_s);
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
    m_versao = m_retorno.versao;
    m_tpAmb = m_retorno.tpAmb;
    m_verAplic = m_retorno.verAplic;
    m_cStat = m_retorno.cStat;
    m_cUF = m_retorno.cUF;
    m_xMotivo = m_retorno.xMotivo;
    m_cMsg = m_retorno.cMsg;
    m_xMsg = m_retorno.xMsg;
    FPMsg = m_xMotivo;
    return m_cStat == 105;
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
    struct Ocioso
    {
        TVIVoNFe &c;
        ~Ocioso() { c.SetStatus(TStatusVIVoNFe::stIdle); }
    } ocioso{FPOwnerNFe};
    auto aguardar = [&](quint32 ms) {
        if (ms > 0 && FPOwnerNFe.Espera().Aguardar(int(ms), FPOwnerNFe.SinalDeCancelamento()))
            throw vx::dfe::EVIVoDFeExceptionTransmissao(
                u"Consulta do recibo %1 cancelada: o lote foi recebido pela SEFAZ e o resultado ainda não "
                u"foi obtido. Consulte o recibo antes de enviar os documentos de novo."_s.arg(Recibo()),
                true);
    };
    aguardar(ws.AguardarConsultaRet);
    const quint32 intervalo = std::max<quint32>(1000, ws.IntervaloTentativas());
    const int total = ws.Tentativas() + 1;
    for (int n = 0;; ++n) {
        ++m_consultas;
        FPOwnerNFe.Progresso(u"Consultando o recibo %1 (%2 de %3)"_s.arg(Recibo()).arg(n + 1).arg(total));
        if (!TNFeWebService::Executar() || n >= ws.Tentativas())
            break;
        aguardar(intervalo);
    }
    return m_cStat == 104 ? DistribuirProtocolos() : false;
}

bool TNFeRetRecepcao::DistribuirProtocolos()
{
    const QList<TProcDFe> &protocolos = m_retorno.ProtDFe;
    if (!protocolos.isEmpty())
        FPMsg = m_xMotivo = protocolos.first().xMotivo;
    for (const TProcDFe &p : protocolos) {
        NotaFiscal *nota = NotaDaChave(m_notas, p.chDFe);
        if (!nota)
            continue;
        TNFe &nfe = nota->NFe();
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
        if (TVIVoNFe::CstatProcessado(p.cStat))
            GravarProtocoloNaNota(FPOwnerNFe, *nota, p.XML_prot, FPVersaoServico);
    }
    bool algumaConfirmada = false, algumaPendente = false;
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
        m_cStat = protocolos.first().cStat;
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
    return u"Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nRecibo: %4 \r\nStatus Código: %5 \r\n"
           u"Status Descrição: %6 \r\nUF: %7 \r\ncMsg: %8 \r\nxMsg: %9 \r\n"_s.arg(
               m_retorno.versao, TpAmbToStr(m_retorno.tpAmb), m_retorno.verAplic, m_retorno.nRec,
               QString::number(m_retorno.cStat), m_retorno.xMotivo, CUFtoUF(m_retorno.cUF),
               QString::number(m_retorno.cMsg), m_retorno.xMsg);
}

} // namespace vx::nfe
