#pragma once

#include "fiscal/nfe/danfe/VIVoNFeDANFEClass.h"
#include "fiscal/nfe/danfe/VIVoNFeFRClass.h"

#include <memory>

namespace vx::nfe {

// The template options both template components keep in their data
// module, which lives and dies with the component.
class TComponenteFR
{
public:
    explicit TComponenteFR(TVIVoDFeDANFeReport *dono) : m_dm(std::make_unique<TVIVoNFeFRClass>(dono)) {}

    QString FastFile() const { return m_dm->FastFile; }
    void SetFastFile(const QString &v) { m_dm->FastFile = v; }
    QString FastFileEvento() const { return m_dm->FastFileEvento; }
    void SetFastFileEvento(const QString &v) { m_dm->FastFileEvento = v; }
    QString FastFileInutilizacao() const { return m_dm->FastFileInutilizacao; }
    void SetFastFileInutilizacao(const QString &v) { m_dm->FastFileInutilizacao = v; }
    TfrxPrintMode PrintMode() const { return m_dm->PrintMode; }
    void SetPrintMode(TfrxPrintMode v) { m_dm->PrintMode = v; }
    int PrintOnSheet() const { return m_dm->PrintOnSheet; }
    void SetPrintOnSheet(int v) { m_dm->PrintOnSheet = v; }
    TBorderIcons BorderIcon() const { return m_dm->BorderIcon; }
    void SetBorderIcon(TBorderIcons v) { m_dm->BorderIcon = v; }
    bool ExibeCaptionButton() const { return m_dm->ExibeCaptionButton; }
    void SetExibeCaptionButton(bool v) { m_dm->ExibeCaptionButton = v; }
    TfrxZoomMode ZoomModePadrao() const { return m_dm->ZoomModePadrao; }
    void SetZoomModePadrao(TfrxZoomMode v) { m_dm->ZoomModePadrao = v; }
    bool IncorporarBackgroundPdf() const { return m_dm->IncorporarBackgroundPdf; }
    void SetIncorporarBackgroundPdf(bool v) { m_dm->IncorporarBackgroundPdf = v; }
    bool IncorporarFontesPdf() const { return m_dm->IncorporarFontesPdf; }
    void SetIncorporarFontesPdf(bool v) { m_dm->IncorporarFontesPdf = v; }
    bool OtimizaImpressaoPdf() const { return m_dm->OtimizaImpressaoPdf; }
    void SetOtimizaImpressaoPdf(bool v) { m_dm->OtimizaImpressaoPdf = v; }
    bool ThreadSafe() const { return m_dm->ThreadSafe; }
    void SetThreadSafe(bool v) { m_dm->ThreadSafe = v; }

    const vx::report::Document *PreparedReport() { return m_dm->GetPreparedReport(); }
    const vx::report::Document *PreparedReportEvento() { return m_dm->GetPreparedReportEvento(); }
    const vx::report::Document *PreparedReportInutilizacao() { return m_dm->GetPreparedReportInutilizacao(); }
    TVIVoNFeFRClass &DataModule() const { return *m_dm; }
    // Where prepared reports go (the program's preview and spooler by default).
    void SetSaida(TSaidaDANFe *saida) { m_dm->SetSaida(saida); }

protected:
    std::unique_ptr<TVIVoNFeFRClass> m_dm;
};

// What the template-based DANFE and DANFCe print alike: every job goes to the
// data module, and a PDF job keeps the name of the file it wrote.
template <class Base>
class TDANFeDeModeloFR : public Base, public TComponenteFR
{
public:
    TDANFeDeModeloFR() : TComponenteFR(this) {}

    bool IndiceImpressaoIndividualBaseUm() const override { return true; }

    void ImprimirDANFE(const TNFe *ANFe = nullptr) override { m_dm->ImprimirDANFE(ANFe); }
    void ImprimirDANFEResumido(const TNFe *ANFe = nullptr) override { m_dm->ImprimirDANFEResumido(ANFe); }
    void ImprimirDANFEPDF(const TNFe *ANFe = nullptr) override
    {
        m_dm->ImprimirDANFEPDF(ANFe);
        this->m_arquivoPDF = m_dm->ArquivoExportado();
    }
    void ImprimirDANFEPDF(QIODevice *AStream, const TNFe *ANFe = nullptr) override
    {
        m_dm->ImprimirDANFEPDF(ANFe, AStream);
    }
    void ImprimirEVENTO(const TNFe *ANFe = nullptr) override { m_dm->ImprimirEVENTO(ANFe); }
    void ImprimirEVENTOPDF(const TNFe *ANFe = nullptr) override
    {
        m_dm->ImprimirEVENTOPDF(ANFe);
        this->m_arquivoPDF = m_dm->ArquivoExportado();
    }
    void ImprimirEVENTOPDF(QIODevice *AStream, const TNFe *ANFe = nullptr) override
    {
        m_dm->ImprimirEVENTOPDF(ANFe, AStream);
    }
    void ImprimirINUTILIZACAO(const TNFe *ANFe = nullptr) override { m_dm->ImprimirINUTILIZACAO(ANFe); }
    void ImprimirINUTILIZACAOPDF(const TNFe *ANFe = nullptr) override
    {
        m_dm->ImprimirINUTILIZACAOPDF(ANFe);
        this->m_arquivoPDF = m_dm->ArquivoExportado();
    }
    void ImprimirINUTILIZACAOPDF(QIODevice *AStream, const TNFe *ANFe = nullptr) override
    {
        m_dm->ImprimirINUTILIZACAOPDF(ANFe, AStream);
    }
};

// The template-based DANFE of an NF-e: prints the documents of the linked
// NF-e component, their events and the last disablement through the
// built-in layout its template names select, to the preview, the printer
// or PDF files (one per document or event) and streams.
class TVIVoNFeDANFEFR : public TDANFeDeModeloFR<TVIVoNFeDANFEClass>
{
public:
    TVIVoNFeDANFEFR();
    ~TVIVoNFeDANFEFR() override;
    QString ClassName() const override { return QStringLiteral("TVIVoNFeDANFEFR"); }

    // Not read by the layouts; kept with the shop's settings.
    int EspessuraBorda = 1;
    // Appended to Parametros Mensagem0 (the watermark text of the layouts).
    QString MarcaDaguaMSG;

    using TDANFeDeModeloFR::ImprimirDANFEPDF;
    using TDANFeDeModeloFR::ImprimirEVENTOPDF;
    void ImprimirDANFEPDF(const TNFe *ANFe = nullptr) override;
    // Without a document every event of the batch prints once, in one job.
    void ImprimirEVENTO(const TNFe *ANFe = nullptr) override;
    void ImprimirEVENTOPDF(const TNFe *ANFe = nullptr) override;
};

// The template-based DANFCe of an NFC-e (the counter's receipt on an 80 mm
// roll, with its QR code), its events and the last disablement.
class TVIVoNFeDANFCEFR : public TDANFeDeModeloFR<TVIVoNFeDANFCEClass>
{
public:
    TVIVoNFeDANFCEFR();
    ~TVIVoNFeDANFCEFR() override;
    QString ClassName() const override { return QStringLiteral("TVIVoNFeDANFCEFR"); }
};

} // namespace vx::nfe
