/*
 * Supplies what the NF-e services share: the reply header, the endpoint lookup, the SOAP header
 * rule and the component status during a call. A service names itself through Identificar, and its
 * layout then serves as the key for finding URL, service, action and version. PrepararServico and
 * FinalizarServico work as a pair around the call, the second undoing what the first changed. The
 * free functions at the end find a document by key, join its protocol to it and bring its file up
 * to date.
 */
#include "fiscal/nfe/ws/NFeWebService.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/ws/DonoDosServicosNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include <QFileInfo>

namespace vx::nfe {

using namespace Qt::StringLiterals;

// Both references point into the owner, which must outlive the service; a later change to its
// settings is seen here at once.
TNFeWebService::TNFeWebService(TDonoDosServicosNFe &owner)
    : TDFeWebService(owner), FPOwnerNFe(owner), FPConfiguracoesNFe(owner.Configuracoes())
{
}

// Derived classes call this first and Identificar afterwards, since the status goes back to idle
// here. Seeding the header from the settings gives tpAmb() and cUF() usable values before a reply
// arrives.
void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    FPStatus = TStatusVIVoNFe::stIdle;
    owner().SSL().UseCertificateHTTP = true;
    FPCabecalho = TCabecalhoDoRetorno();
    FPCabecalho.tpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    FPCabecalho.cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
}

void TNFeWebService::Identificar(TStatusVIVoNFe status, TLayOut layout, const QString &arqEnv,
                                 const QString &arqResp)
{
    FPStatus = status;
    FPLayout = layout;
    FPArqEnv = arqEnv;
    FPArqResp = arqResp;
}

void TNFeWebService::CopiarCabecalho(const TCabecalhoDoRetorno &r)
{
    FPCabecalho.versao = r.versao;
    FPCabecalho.tpAmb = r.tpAmb;
    FPCabecalho.verAplic = r.verAplic;
    FPCabecalho.cStat = r.cStat;
    FPCabecalho.xMotivo = r.xMotivo;
    FPCabecalho.cUF = r.cUF;
}

// cUF is not touched, so the state set by Clear or by an earlier header remains.
void TNFeWebService::CopiarCabecalho(const QString &versao, TVIVoTipoAmbiente tpAmb, const QString &verAplic,
                                     int cStat, const QString &xMotivo)
{
    FPCabecalho.versao = versao;
    FPCabecalho.tpAmb = tpAmb;
    FPCabecalho.verAplic = verAplic;
    FPCabecalho.cStat = cStat;
    FPCabecalho.xMotivo = xMotivo;
}

QString TNFeWebService::LinhasDoLog(std::initializer_list<std::pair<QStringView, QString>> linhas)
{
    QString out;
    for (const auto &[formato, valor] : linhas)
        out += formato.toString().arg(valor) + u"\r\n"_s;
    return out;
}

TpcnVersaoDF TNFeWebService::VersaoDoLote(TNotasFiscais &notas) const
{
    bool ok = false;
    return notas.Count() > 0 ? DblToVersaoDF(ok, notas[0].NFe().infNFe.Versao) : FPConfiguracoesNFe.Geral().VersaoDF;
}

void TNFeWebService::DefinirURLDoLote(TNotasFiscais &notas, TpcnVersaoDF versaoDF, TLayOut autorizacao,
                                      TLayOut recepcao)
{
    TpcnModeloDF modelo = FPConfiguracoesNFe.Geral().ModeloDF();
    int cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
    const TVIVoTipoAmbiente ambiente = FPConfiguracoesNFe.WebServices().Ambiente;
    if (notas.Count() > 0) {
        const TNFe &primeira = notas[0].NFe();
        bool ok = false;
        const TpcnModeloDF m = StrToModeloDF(ok, QString::number(primeira.Ide.modelo));
        // A model that is not recognised leaves the configured one in place.
        if (ok)
            modelo = m;
        cUF = primeira.Ide.cUF;
        // Raised before the lookup, so a test document is not directed to the production endpoint
        // or the reverse.
        if (primeira.Ide.tpAmb != ambiente)
            throw EVIVoNFeException(u"Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                    u"(Configuracoes.WebServices.Ambiente)"_s);
    }
    FPCabecalho.tpAmb = ambiente;
    // Must be set before DefinirURLPara, which uses FPLayout to name the service it looks up.
    FPLayout = TDonoDosServicosNFe::EhAutorizacao(versaoDF, modelo, cUF) ? autorizacao : recepcao;
    DefinirURLPara(modelo, LugarDoServico(cUF), ambiente, versaoDF);
}

void TNFeWebService::PrepararServico()
{
    TDFeWebService::PrepararServico();
    // Saved before the header may be cleared, so that FinalizarServico can put it back for the
    // next call.
    FOldHeaderElement = FPHeaderElement;
    if (FPConfiguracoesNFe.Geral().VersaoDF > TpcnVersaoDF::ve310)
        FPHeaderElement.clear();
    FPOwnerNFe.SetStatus(FPStatus);
}

void TNFeWebService::FinalizarServico()
{
    TDFeWebService::FinalizarServico();
    // Null means nothing was saved; a header that was empty but not null is still restored.
    if (!FOldHeaderElement.isNull())
        FPHeaderElement = FOldHeaderElement;
    FPOwnerNFe.SetStatus(TStatusVIVoNFe::stIdle);
}

void TNFeWebService::DefinirURL()
{
    // Emptied first so that a lookup that throws does not leave the URL and version of the
    // previous call behind.
    FPVersaoServico.clear();
    FPURL.clear();
    const vx::dfe::TTabelaDeServicos::Servico s = FPOwnerNFe.LerServicoDeParams(FPLayout);
    FPURL = s.URL;
    FPServico = s.Servico;
    FPSoapAction = s.SoapAction;
    FPVersaoServico = vx::dfe::VersaoComDuasCasas(s.Versao);
}

void TNFeWebService::DefinirURLPara(TpcnModeloDF modelo, const QString &uf, TVIVoTipoAmbiente ambiente,
                                    TpcnVersaoDF versaoDF)
{
    FPVersaoServico.clear();
    FPURL.clear();
    // The qualified name selects the base class lookup, which takes model, place, environment and
    // version explicitly instead of the layout alone. The version in the entry found, not
    // versaoDF, becomes the service version.
    const vx::dfe::TTabelaDeServicos::Servico s = FPOwnerNFe.TVIVoDFe::LerServicoDeParams(
        ModeloDFToPrefixo(modelo), uf, ambiente, LayOutToServico(FPLayout), VersaoDFToDbl(versaoDF));
    FPURL = s.URL;
    FPServico = s.Servico;
    FPSoapAction = s.SoapAction;
    FPVersaoServico = vx::dfe::VersaoComDuasCasas(s.Versao);
}

void TNFeWebService::ServicoPadrao(const QString &wsdl, const QString &operacao)
{
    // The service has to be filled before the action, which is built on it: for
    // "NFeStatusServico4" and "nfeStatusServicoNF" the action ends in
    // "NFeStatusServico4/nfeStatusServicoNF".
    if (FPServico.isEmpty())
        FPServico = GerarPrefixoWSDL() + wsdl;
    if (FPSoapAction.isEmpty())
        FPSoapAction = FPServico + u'/' + operacao;
}

QString TNFeWebService::LugarDoServico(int cUF) const
{
    // The two contingency authorities serve in place of the state's own, so cUF is ignored for
    // them.
    switch (FPConfiguracoesNFe.Geral().FormaEmissao) {
    case TVIVoTipoEmissao::teSVCAN: return u"SVC-AN"_s;
    case TVIVoTipoEmissao::teSVCRS: return u"SVC-RS"_s;
    default: return CUFtoUF(cUF);
    }
}

QString TNFeWebService::GerarVersaoDadosSoap()
{
    // Looked up when DefinirURL left no version, and kept for the rest of the call.
    if (FPVersaoServico.isEmpty())
        FPVersaoServico = FPOwnerNFe.LerVersaoDeParams(FPLayout);
    return u"<versaoDados>"_s + FPVersaoServico + u"</versaoDados>"_s;
}

TpcnModeloDF TNFeWebService::ObterModeloDaChave(const QString &chave) const
{
    const QString c = chave.trimmed();
    if (c.size() >= 22) {
        // The model is the 21st and 22nd digits of an access key, hence offset 20. The key must
        // come without separators or prefix, which would shift that position. A shorter key or
        // another model falls back to the settings.
        const QString m = c.mid(20, 2);
        if (m == u"55")
            return TpcnModeloDF::moNFe;
        if (m == u"65")
            return TpcnModeloDF::moNFCe;
    }
    return FPConfiguracoesNFe.Geral().ModeloDF();
}

// An empty key matches nothing, not even a document without a key. The pointer refers to the
// list's own entry, so it must not be deleted or kept after that entry is removed.
NotaFiscal *NotaDaChave(TNotasFiscais &notas, const QString &chave)
{
    const QString k = vx::TextFold::digitsOnly(chave);
    for (int i = 0; i < notas.Count(); ++i)
        if (!k.isEmpty() && notas[i].NumID() == k)
            return &notas[i];
    return nullptr;
}

QString DataHoraDoLog(const QDateTime &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy HH:mm:ss"_s) : QString();
}

namespace {
// An XML declaration may stand only at the very start of a document, so it has to go before the
// text is placed inside nfeProc. One that is not closed leaves the text as it is.
QString semDeclaracao(QString xml)
{
    xml = xml.trimmed();
    if (xml.startsWith(u"<?")) {
        const qsizetype fim = xml.indexOf(u"?>"_s);
        if (fim > 0)
            xml = xml.mid(fim + 2).trimmed();
    }
    return xml;
}
} // namespace

void GravarProtocoloNaNota(TDonoDosServicosNFe &componente, NotaFiscal &nota, const QString &xmlProtNFe, const QString &versao)
{
    TProcNFe proc;
    proc.XML_NFe = semDeclaracao(nota.XMLAssinado());
    proc.XML_prot = xmlProtNFe;
    proc.Versao = versao;
    // On failure the exception leaves before the document is changed, so its XMLOriginal and its
    // file stay as they were.
    if (!proc.GerarXML())
        throw EVIVoNFeException(u"Não foi possível juntar o protocolo ao documento %1: %2"_s.arg(
            nota.NumID(), proc.ListaDeAlertas().join(u"; "_s)));
    // Has to come before the file update, which writes XMLOriginal.
    nota.setXMLOriginal(proc.XmlProcessado());
    AtualizarArquivoDaNota(componente, nota);
}

void AtualizarArquivoDaNota(TDonoDosServicosNFe &componente, NotaFiscal &nota)
{
    TArquivosConfNFe &arquivos = componente.Configuracoes().Arquivos();
    if (!arquivos.Salvar || (arquivos.SalvarApenasNFeProcessadas && !nota.Processada()))
        return;
    QString escrito;
    if (!nota.NomeArq.isEmpty() && QFileInfo::exists(nota.NomeArq)) {
        componente.Gravar(nota.NomeArq, nota.XMLOriginal(), {}, true);
        escrito = QFileInfo(nota.NomeArq).absoluteFilePath();
    }
    const QString calculado = nota.CalcularNomeArquivoCompleto();
    // Absolute paths are compared so that one file spelled in two ways is not written twice. A
    // document loaded from one folder whose computed name lies in another ends up in both.
    if (escrito.isEmpty() || QFileInfo(calculado).absoluteFilePath() != escrito)
        nota.GravarXML();
}

} // namespace vx::nfe
