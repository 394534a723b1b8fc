#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/danfe/Conjunto.h"
#include "core/report/DataSetFR.h"
#include "fiscal/nfe/codes/NFeErrors.h"

#include "core/report/DisplayList.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace vx::report {
class Report;
}

namespace vx::nfe {

class TNFe;
class TVIVoDFeDANFeReport;
class TSaidaDANFe;
struct TInutilizacaoDANFe;

// Raised by the template prints (missing or unknown template, no NF-e
// component, no event list or disablement).
class EVIVoNFeDANFEFR : public vx::Error
{
public:
    using vx::Error::Error;
};

// How a prepared report goes to paper and how the preview opens. Only the
// default mode and scale change a print here; split and join are kept as
// settings of the shop.
enum class TfrxPrintMode : std::uint8_t { pmDefault, pmSplit, pmJoin, pmScale };
enum class TfrxZoomMode : std::uint8_t { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
enum class TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TConjunto<TBorderIcon, 4>;

class TVIVoNFeFRClass;

using vx::report::TCampoFR;
using vx::report::TDataSetFR;
using vx::report::TTipoCampoFR;

// The kinds of print a template serves.
enum class TTipoModeloFR : std::uint8_t { DANFE, Evento, Inutilizacao };

// A built-in layout: the template file name the shop's settings use, the
// print it serves, and the builder of its report over the datasets (it
// reads only the datasets and the report variable PossuiNFe).
struct TModeloFR
{
    QString Arquivo;
    TTipoModeloFR Tipo;
    std::function<std::unique_ptr<vx::report::Report>(const TVIVoNFeFRClass &)> Montar;
};

// Every built-in layout, in the order their names are listed to the user.
const QList<TModeloFR> &ModelosFR();

// The data module of the template prints: eighteen datasets filled from one
// NF-e or NFC-e, one event or the last disablement, the choice of the
// built-in layout by the template names, and the preparation, preview,
// print and PDF export of the prepared report. All print options are read
// from the owning print component.
class TVIVoNFeFRClass
{
public:
    // Raises "AOwner deve ser do tipo TVIVoDFeDANFeReport" without an owner.
    explicit TVIVoNFeFRClass(TVIVoDFeDANFeReport *AOwner);
    ~TVIVoNFeFRClass();
    TVIVoNFeFRClass(const TVIVoNFeFRClass &) = delete;
    TVIVoNFeFRClass &operator=(const TVIVoNFeFRClass &) = delete;

    QString FastFile;
    QString FastFileEvento;
    QString FastFileInutilizacao;
    TfrxPrintMode PrintMode = TfrxPrintMode::pmDefault;
    int PrintOnSheet = 0;
    bool ExibeCaptionButton = false;
    TfrxZoomMode ZoomModePadrao = TfrxZoomMode::zmDefault;
    TBorderIcons BorderIcon{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    bool IncorporarFontesPdf = true; // fonts are always embedded in the PDFs here
    bool IncorporarBackgroundPdf = true;
    bool OtimizaImpressaoPdf = true;
    bool ThreadSafe = false;

    TDataSetFR cdsIdentificacao{QStringLiteral("Identificacao")};
    TDataSetFR cdsEmitente{QStringLiteral("Emitente")};
    TDataSetFR cdsDestinatario{QStringLiteral("Destinatario")};
    TDataSetFR cdsDadosProdutos{QStringLiteral("DadosProdutos")};
    TDataSetFR cdsParametros{QStringLiteral("Parametros")};
    TDataSetFR cdsDuplicatas{QStringLiteral("Duplicatas")};
    TDataSetFR cdsCalculoImposto{QStringLiteral("CalculoImposto")};
    TDataSetFR cdsTransportador{QStringLiteral("Transportador")};
    TDataSetFR cdsVeiculo{QStringLiteral("Veiculo")};
    TDataSetFR cdsVolumes{QStringLiteral("Volumes")};
    TDataSetFR cdsEventos{QStringLiteral("Eventos")};
    TDataSetFR cdsISSQN{QStringLiteral("ISSQN")};
    TDataSetFR cdsFatura{QStringLiteral("Fatura")};
    TDataSetFR cdsLocalRetirada{QStringLiteral("LocalRetirada")};
    TDataSetFR cdsLocalEntrega{QStringLiteral("LocalEntrega")};
    TDataSetFR cdsInformacoesAdicionais{QStringLiteral("InformacoesAdicionais")};
    TDataSetFR cdsPagamento{QStringLiteral("Pagamento")};
    TDataSetFR cdsInutilizacao{QStringLiteral("Inutilizacao")};

    TVIVoDFeDANFeReport &Owner() const { return *FDANFEClassOwner; }
    const TNFe *NFe() const { return FNFe; }
    void SetNFe(const TNFe *nfe) { FNFe = nfe; }
    void SetInutilizacao(const TInutilizacaoDANFe *inutilizacao) { FInutilizacao = inutilizacao; }

    // The datasets in the order the layouts see them registered.
    QList<TDataSetFR *> DataSets();
    // The list the last preparation registered (empty before the first).
    const QList<TDataSetFR *> &DataSetsRegistrados() const { return m_registrados; }
    const TDataSetFR *DataSet(const QString &userName) const;
    void SetDataSetsToFrxReport();

    void CarregaDadosNFe();
    void CarregaDadosParametros();
    void CarregaDadosIdentificacao();
    void CarregaDadosEmitente();
    void CarregaDadosDestinatario();
    void CarregaDadosProdutos();
    void CarregaDadosCalculoImposto();
    void CarregaDadosTransportador();
    void CarregaDadosVeiculo();
    void CarregaDadosVolumes();
    void CarregaDadosDuplicatas();
    void CarregaDadosISSQN();
    void CarregaDadosLocalRetirada();
    void CarregaDadosLocalEntrega();
    void CarregaDadosFatura();
    void CarregaDadosPagamento();
    void CarregaDadosInformacoesAdicionais();
    void CarregaDadosEventos();
    void CarregaDadosInutilizacao();
    void AdicionaMensagem0(const QString &texto);

    // Upper-case ASCII city names: accented letters lose their accent, other
    // characters above 127 become a blank, other signs are dropped.
    static QString NormalizarNomeMunicipio(const QString &nome);

    // The report variable the event layouts read ("S" when the event's
    // document is loaded; null until an event print finds one).
    QVariant PossuiNFe;

    // Preparations: true when pages were prepared.
    bool PrepareReport(const TNFe *ANFe);
    bool PrepareReportEvento(const TNFe *ANFe);
    bool PrepareReportInutilizacao();
    // The prepared report, or null when its template name is blank or the
    // preparation prepared nothing.
    const vx::report::Document *GetPreparedReport();
    const vx::report::Document *GetPreparedReportEvento();
    const vx::report::Document *GetPreparedReportInutilizacao();
    // The pages the last preparation left (all documents of a run).
    const vx::report::Document &Preparado() const { return m_preparado; }
    // The layout the last preparation chose.
    const TModeloFR *ModeloCarregado() const { return m_modelo; }

    void ImprimirDANFE(const TNFe *ANFe);
    void ImprimirDANFEResumido(const TNFe *ANFe);
    void ImprimirDANFEPDF(const TNFe *ANFe, QIODevice *AStream = nullptr);
    void ImprimirEVENTO(const TNFe *ANFe);
    void ImprimirEVENTOPDF(const TNFe *ANFe, QIODevice *AStream = nullptr);
    void ImprimirINUTILIZACAO(const TNFe *ANFe);
    void ImprimirINUTILIZACAOPDF(const TNFe *ANFe, QIODevice *AStream = nullptr);
    // Shows or prints what is prepared, as the owner's MostraPreview says.
    void MostrarOuImprimir();
    // The state code of what is prepared (0 when none is known).
    int UFDoImpresso() const;
    // The file of the last PDF export (empty after a failed preparation or a stream).
    const QString &ArquivoExportado() const { return m_arquivoExportado; }

    // The QR-code text of the loaded NFC-e: its own, or the NF-e component's.
    QString TextoQRCode() const;

    // Where prepared reports go (the program's preview and spooler by default).
    void SetSaida(TSaidaDANFe *saida) { m_saida = saida; }

private:
    // Finds the built-in layout of the template name; raises the messages
    // of the print kind.
    const TModeloFR &CarregarModelo(const QString &nome, TTipoModeloFR tipo);
    // Builds the chosen layout over the loaded datasets, applies the
    // before-print rules and margins, and keeps (or adds) the pages.
    bool Preparar(bool limpar);
    void frxReportBeforePrint(vx::report::Report &r) const;
    void AjustarMargensPaginas(vx::report::Report &r) const;
    void ExportarPDF(QIODevice *AStream, const QString &nomePadrao, const QString &titulo);
    const class IComponenteNFe &Componente() const;
    bool DonoDANFE() const;
    bool DonoDANFCe() const;

    TVIVoDFeDANFeReport *FDANFEClassOwner;
    const TNFe *FNFe = nullptr;
    const TInutilizacaoDANFe *FInutilizacao = nullptr;
    QList<TDataSetFR *> m_registrados;
    const TModeloFR *m_modelo = nullptr;
    vx::report::Document m_preparado;
    QString m_arquivoExportado;
    TSaidaDANFe *m_saida = nullptr;
};

} // namespace vx::nfe
