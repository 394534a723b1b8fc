#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include "core/report/Report.h"

#include <QColor>
#include <QList>

#include <memory>

namespace vx::nfe {

class TNFe;

// The common base of the DANFE layouts: one instance builds the report of
// one document, and the class operations print a list of documents in one
// job or write one document's PDF.
class TfrlDANFeRL
{
public:
    TfrlDANFeRL(const TVIVoNFeDANFeRL &danfe, const TNFe &nfe);
    virtual ~TfrlDANFeRL();
    TfrlDANFeRL(const TfrlDANFeRL &) = delete;
    TfrlDANFeRL &operator=(const TfrlDANFeRL &) = delete;

    // The report of the document, for a printer or preview or, with `pdf`,
    // for a PDF (some values are narrowed there).
    std::unique_ptr<vx::report::Report> Montar(bool pdf);

    using TClasse = TVIVoNFeDANFeRL::TClasseLayout;
    // One job of chained reports, each numbering its pages, to the preview or the printer.
    static void Imprimir(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe, const QList<const TNFe *> &ANotas);
    static void SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe, const TNFe &ANFe, const QString &AFile);
    static void SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe, const TNFe &ANFe, QIODevice &AStream);

    // Title and keywords of a DANFE PDF; author and creator "Vendrix".
    static vx::report::DocumentInfo InformacaoPDF(const TVIVoNFeDANFeRL &danfe, const TNFe &nfe);

protected:
    // The paper of the layout (A4 with the component's margins).
    virtual vx::report::PageSetup Pagina() const;
    // Adds the bands of the layout to the report (the preparation pass).
    virtual void PrepararRelatorio(vx::report::Report &r) = 0;

    const TNFe &fpNFe;
    const TVIVoNFeDANFeRL &fpDANFe;
    QColor fpCorDestaqueProdutos{229, 229, 229};
    int fpAuxDiferencaPDF = 0; // 10 in a PDF: left-aligned values are narrowed by it
    int fpQuantItens = 0;
};

// The overrides of a layout printed on paper of its own: the page and the
// bands.
#define VX_DANFE_LAYOUT_EM_PAPEL_PROPRIO                                                                               \
    vx::report::PageSetup Pagina() const override;                                                                     \
    void PrepararRelatorio(vx::report::Report &r) override;

// A layout of class `Layout` for one document: the entry of each layout in
// the component's layout table.
template <class Layout>
std::unique_ptr<TfrlDANFeRL> CriarLayout(const TVIVoNFeDANFeRL &danfe, const TNFe &nfe)
{
    return std::make_unique<Layout>(danfe, nfe);
}

// Title and keywords of the PDF of a print of the document: "<tipo> - Nota
// fiscal nº <número>", the number masked when asked, the total in the
// keywords when asked; without a document only author and creator ("Vendrix").
vx::report::DocumentInfo InformacaoPDFDaNota(const QString &tipo, const TNFe *nfe, bool formatarNumero,
                                            bool comTotal);

// The page of the A4 prints with the component's margins.
vx::report::PageSetup PaginaA4(const TVIVoDFeReport &danfe);
// Sends a finished job to the component's output: preview or printer.
void EnviarParaSaida(const TVIVoNFeDANFeRL &danfe, const vx::report::Document &doc, const QString &nomeTrabalho,
                     const QString &nomePDF);

} // namespace vx::nfe
