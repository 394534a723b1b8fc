#pragma once

#include "fiscal/dfe/component/DFeWebService.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/ws/RetornosNFe.h"

#include <QDateTime>

#include <initializer_list>
#include <utility>

namespace vx::nfe {

class TConfiguracoesNFe;
class TNotasFiscais;
class NotaFiscal;
class TDonoDosServicosNFe;

// The NF-e/NFC-e side of a web-service call: the component's status while
// it runs, the layout (the service's key in the endpoint table), no SOAP
// header in layout 4.00, and the default endpoint lookup.
class TNFeWebService : public vx::dfe::TDFeWebService
{
public:
    explicit TNFeWebService(TDonoDosServicosNFe &owner);

    TStatusVIVoNFe Status() const { return FPStatus; }
    TLayOut Layout() const { return FPLayout; }
    void Clear() override;

    // The head of the last reply (the settings' environment and state until one came).
    QString versao() const { return FPCabecalho.versao; }
    TVIVoTipoAmbiente tpAmb() const { return FPCabecalho.tpAmb; }
    TVIVoTipoAmbiente TpAmb() const { return FPCabecalho.tpAmb; }
    QString verAplic() const { return FPCabecalho.verAplic; }
    int cStat() const { return FPCabecalho.cStat; }
    QString xMotivo() const { return FPCabecalho.xMotivo; }
    int cUF() const { return FPCabecalho.cUF; }

protected:
    void PrepararServico() override;
    void DefinirURL() override;
    void FinalizarServico() override;
    QString GerarVersaoDadosSoap() override;
    TpcnModeloDF ObterModeloDaChave(const QString &chave) const;

    // Endpoint of the layout for a model, place and environment (the
    // version of `versaoDF` as the starting point).
    void DefinirURLPara(TpcnModeloDF modelo, const QString &uf, TVIVoTipoAmbiente ambiente, TpcnVersaoDF versaoDF);
    // Layout 4.00 defaults when the table gave none: the WSDL name after
    // the prefix, and "/" + the operation after the namespace.
    void ServicoPadrao(const QString &wsdl, const QString &operacao);
    // "SVC-AN"/"SVC-RS" in contingency, else the state of cUF.
    QString LugarDoServico(int cUF) const;
    // The layout version of a batch: its first document's, else the settings'.
    TpcnVersaoDF VersaoDoLote(TNotasFiscais &notas) const;
    // The endpoint of a batch service from the first document (model, state,
    // and an environment that must be the configured one): the authorisation
    // layout where it applies, else the older reception one.
    void DefinirURLDoLote(TNotasFiscais &notas, TpcnVersaoDF versaoDF, TLayOut autorizacao, TLayOut recepcao);
    void CopiarCabecalho(const TCabecalhoDoRetorno &r);
    // The head of a reply without state code (events, distribution).
    void CopiarCabecalho(const QString &versao, TVIVoTipoAmbiente tpAmb, const QString &verAplic, int cStat,
                         const QString &xMotivo);
    // What a service is: the component status while it runs, its layout, and
    // the names of its saved request and reply files.
    void Identificar(TStatusVIVoNFe status, TLayOut layout, const QString &arqEnv, const QString &arqResp);
    // Log summary lines: each format's "%1" takes its value, CR LF after each.
    static QString LinhasDoLog(std::initializer_list<std::pair<QStringView, QString>> linhas);

    TDonoDosServicosNFe &FPOwnerNFe;
    TConfiguracoesNFe &FPConfiguracoesNFe;
    TStatusVIVoNFe FPStatus = TStatusVIVoNFe::stIdle;
    TLayOut FPLayout = TLayOut::LayNfeStatusServico;
    QString FOldHeaderElement;
    TCabecalhoDoRetorno FPCabecalho;
};

// The document of the list whose key (NumID) is the digits of `chave`; null when none.
NotaFiscal *NotaDaChave(TNotasFiscais &notas, const QString &chave);
// The date as the log summaries write it ("DD/MM/YYYY hh:nn:ss"); empty when not set.
QString DataHoraDoLog(const QDateTime &d);
// Puts the protocol into the document, makes its XMLOriginal the nfeProc
// (the signed document and the protocol element) and updates its file as the
// settings say. The caller has checked key and digest.
void GravarProtocoloNaNota(TDonoDosServicosNFe &componente, NotaFiscal &nota, const QString &xmlProtNFe,
                           const QString &versao);
// Writes the document over its own file (when it has one) and under the
// computed name, when Arquivos.Salvar and the processed-only rule allow.
void AtualizarArquivoDaNota(TDonoDosServicosNFe &componente, NotaFiscal &nota);

} // namespace vx::nfe
