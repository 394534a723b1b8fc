/*
 * Fetches documents addressed to a taxpayer from the national distribution service and files them.
 * The public fields describe the request and are copied into the message when it is built. The
 * reply is decoded into m_retorno, and its documents then pass one by one through naming, folder
 * choice, listing and, if the settings allow, saving. Clear discards the previous reply and its
 * file list but leaves the request fields as they are.
 */
#include "fiscal/nfe/ws/NFeDistribuicaoDFe.h"

#include "fiscal/dfe/distribution/DistDFeInt.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"
#include "fiscal/nfe/model/ProcNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;
using vx::dfe::TdocZipCollectionItem;
using S = TSchemaDFe;

// Clear creates m_retorno, which the accessors and the log dereference without a test, so it has
// to run before the object is used.
TDistribuicaoDFe::TDistribuicaoDFe(TDonoDosServicosNFe &owner) : TNFeWebService(owner) { Clear(); }

void TDistribuicaoDFe::Clear()
{
    TNFeWebService::Clear();
    Identificar(TStatusVIVoNFe::stDistDFeInt, TLayOut::LayDistDFeInt, u"con-dist-dfe"_s, u"dist-dfe"_s);
    FPBodyElement = u"nfeDistDFeInteresse"_s;
    FPHeaderElement.clear();
    // A new object replaces the old one, so references obtained earlier from retDistDFeInt() are
    // no longer valid after Clear.
    m_retorno = std::make_unique<vx::dfe::TRetDistDFeInt>(&FPOwnerNFe, u"NFe"_s);
    m_listaArqs.clear();
    m_nomeArq.clear();
}

void TDistribuicaoDFe::DefinirURL()
{
    FPLayout = TLayOut::LayDistDFeInt;
    // The place is fixed as "AN", whatever state cUFAutor names; the key matters here only for the
    // model.
    DefinirURLPara(ObterModeloDaChave(chNFe), u"AN"_s, FPConfiguracoesNFe.WebServices().Ambiente,
                   FPConfiguracoesNFe.Geral().VersaoDF);
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    FPServico = GerarPrefixoWSDL() + u"NFeDistribuicaoDFe"_s;
    FPSoapAction = FPServico + u"/nfeDistDFeInteresse"_s;
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    vx::dfe::TDistDFeInt pedido(FPVersaoServico, u"xmlns=\""_s + QString::fromLatin1(NFeNamespace) + u'"',
                                u"nfeDadosMsg"_s, u"consChNFe"_s, u"chNFe"_s, true);
    pedido.tpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    pedido.cUFAutor = cUFAutor;
    pedido.CNPJCPF = CNPJCPF;
    pedido.ultNSU = ultNSU.trimmed();
    pedido.NSU = NSU.trimmed();
    pedido.Chave = chNFe.trimmed();
    FPDadosMsg = pedido.GerarXML();
}

QString TDistribuicaoDFe::GerarPathDistribuicao(const TdocZipCollectionItem &item)
{
    TArquivosConfNFe &a = FPConfiguracoesNFe.Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    // With EmissaoPathNFe the date is that of the document itself: the issue date of a note, else
    // the date of a summarised event, else that of a full event. Otherwise it is the moment of the
    // download.
    if (a.EmissaoPathNFe) {
        data = item.resDFe.dhEmi;
        if (!data.isValid())
            data = item.resEvento.dhEvento;
        if (!data.isValid())
            data = item.procEvento.dhEvento;
    }
    // Events take type and CNPJ from their own part, but the name and IE for the folder come from
    // resDFe. Other schemas get an empty path.
    switch (item.schema) {
    case S::schresEvento:
        return a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                       item.resDFe.IE, data);
    case S::schprocEventoNFe:
        return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                       item.resDFe.IE, data);
    case S::schresNFe:
    case S::schprocNFe:
        return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
    default: return {};
    }
}

bool TDistribuicaoDFe::TratarResposta()
{
    ExtrairRetorno({u"nfeDistDFeInteresseResult"_s, u"nfeResultMsg"_s});
    vx::dfe::TRetDistDFeInt &r = *m_retorno;
    r.XmlRetorno = FPRetWS;
    r.LerXml();
    CopiarCabecalho(r.versao, r.tpAmb, r.verAplic, r.cStat, r.xMotivo);
    TArquivosConfNFe &arquivos = FPConfiguracoesNFe.Arquivos();
    for (TdocZipCollectionItem &item : r.docZip) {
        // Reset for each document, so NomeArq() speaks of the last one in the reply, and is empty
        // if that one had no content or no name.
        m_nomeArq.clear();
        if (item.XML.isEmpty())
            continue;
        const bool doNFe = item.schema == S::schresNFe || item.schema == S::schprocNFe ||
                           item.schema == S::schresEvento || item.schema == S::schprocEventoNFe;
        // Only names made of validated digits; a document without one is
        // reported (Problema) and never saved.
        m_nomeArq = doNFe ? r.GerarNomeArquivo(item) : QString();
        QString pasta = GerarPathDistribuicao(item);
        if (!pasta.isEmpty() && !pasta.endsWith(u'/'))
            pasta += u'/';
        item.NomeArq = pasta + m_nomeArq;
        if (m_nomeArq.isEmpty())
            continue;
        // The path is listed before the settings are looked at, so a listed file need not exist on
        // disk. Events need both Salvar and SalvarEvento; notes need only Salvar.
        m_listaArqs << item.NomeArq;
        const bool evento = item.schema == S::schresEvento || item.schema == S::schprocEventoNFe;
        if (arquivos.Salvar && (!evento || arquivos.SalvarEvento))
            FPOwnerNFe.Gravar(item.NomeArq, item.XML, {}, true);
    }
    FPMsg = r.xMotivo;
    // The code decides only the result; documents in the reply have been handled by now whatever
    // it is.
    return r.cStat == 137 || r.cStat == 138;
}

QString TDistribuicaoDFe::GerarMsgLog()
{
    const vx::dfe::TRetDistDFeInt &r = *m_retorno;
    return LinhasDoLog({{u"Versão Layout: %1 ", r.versao},
                        {u"Ambiente: %1 ", TpAmbToStr(r.tpAmb)},
                        {u"Versão Aplicativo: %1 ", r.verAplic},
                        {u"Status Código: %1 ", QString::number(r.cStat)},
                        {u"Status Descrição: %1 ", r.xMotivo},
                        {u"Resposta: %1 ", DataHoraDoLog(r.dhResp)},
                        {u"Último NSU: %1 ", r.ultNSU},
                        {u"Máximo NSU: %1 ", r.maxNSU}});
}

QString TDistribuicaoDFe::GerarMsgErro(const std::exception &)
{
    // The exception's own text is left out of this fixed message.
    return u"WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente."_s;
}

} // namespace vx::nfe
