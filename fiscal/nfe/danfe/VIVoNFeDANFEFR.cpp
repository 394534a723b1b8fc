/*
 * Runs template-based DANFE jobs that cover several notes or events by stepping two index fields
 * of the component and calling the data module once per step. The data module reads those fields
 * to pick the note or event and to decide whether its pages replace or extend the prepared
 * document. A call that names a note goes through in one step.
 */
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"

#include "fiscal/nfe/danfe/ComponenteNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

const IComponenteNFe &componenteDe(const TVIVoDFeDANFeReport &danfe)
{
    if (!danfe.VIVoNFe())
        throw EVIVoNFeDANFEFR(u"Propriedade VIVoNFe não assinalada."_s);
    return *danfe.VIVoNFe();
}

} // namespace

TVIVoNFeDANFEFR::TVIVoNFeDANFEFR() = default;

TVIVoNFeDANFEFR::~TVIVoNFeDANFEFR() = default;

void TVIVoNFeDANFEFR::ImprimirDANFEPDF(const TNFe *ANFe)
{
    if (ANFe) {
        m_dm->ImprimirDANFEPDF(ANFe);
        m_arquivoPDF = m_dm->ArquivoExportado();
        return;
    }
    // One file per document; ArquivoPDF names the last one written.
    const int notas = componenteDe(*this).NotasCount();
    for (int i = 1; i <= notas; ++i) {
        // 1-based: PrepareReport takes a positive value as that single note.
        FIndexImpressaoIndividual = i;
        m_dm->ImprimirDANFEPDF(nullptr);
        m_arquivoPDF = m_dm->ArquivoExportado();
    }
}

void TVIVoNFeDANFEFR::ImprimirEVENTO(const TNFe *ANFe)
{
    FIndexImpressaoIndividual = -2;
    if (ANFe) {
        FIndexImpressaoEventosIndividual = 1;
        m_dm->ImprimirEVENTO(ANFe);
        return;
    }
    // Every event is prepared after the ones before it and the whole batch
    // goes out once: each event prints exactly once, in one job.
    const int eventos = componenteDe(*this).EventoNFe().Count();
    bool preparado = false;
    for (int i = 1; i <= eventos; ++i) {
        // PrepareReportEvento overwrites this index with the position of the event's note, so -2
        // is set again on each pass; otherwise event 2 would replace the pages of event 1.
        FIndexImpressaoIndividual = -2;
        FIndexImpressaoEventosIndividual = i;
        // The call stands left of the || so that it still runs once an earlier event has given
        // pages.
        preparado = m_dm->PrepareReportEvento(nullptr) || preparado;
    }
    FIndexImpressaoIndividual = -2;
    if (preparado)
        m_dm->MostrarOuImprimir();
}

void TVIVoNFeDANFEFR::ImprimirEVENTOPDF(const TNFe *ANFe)
{
    FIndexImpressaoIndividual = -1;
    if (ANFe) {
        FIndexImpressaoEventosIndividual = 1;
        m_dm->ImprimirEVENTOPDF(ANFe);
        m_arquivoPDF = m_dm->ArquivoExportado();
    } else {
        const int eventos = componenteDe(*this).EventoNFe().Count();
        for (int i = 1; i <= eventos; ++i) {
            FIndexImpressaoIndividual = -1;
            FIndexImpressaoEventosIndividual = i;
            m_dm->ImprimirEVENTOPDF(nullptr);
            m_arquivoPDF = m_dm->ArquivoExportado();
        }
    }
    FIndexImpressaoEventosIndividual = 0;
}

TVIVoNFeDANFCEFR::TVIVoNFeDANFCEFR() = default;

TVIVoNFeDANFCEFR::~TVIVoNFeDANFCEFR() = default;

} // namespace vx::nfe
