/*
 * Declares the form that prints one NF-e event and the static operations that preview, print or
 * save it. The operations receive a factory instead of a layout class: they create the form, call
 * its Montar, which creates the report and lets the derived layout fill it, and then output the
 * result.
 */
#pragma once

#include "core/util/QtForward.h"
#include "fiscal/dfe/events/EventoDFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include "core/report/Report.h"

#include <functional>
#include <memory>

namespace vx::nfe {

class TNFe;

// The printed event: the A4 sheet of one NF-e event, with the NF-e it refers
// to when that is at hand. One instance builds the report of one event.
class TfrlDANFeEventoRL
{
public:
    // The arguments are kept by reference or pointer and must outlive the form; nfe may be null.
    TfrlDANFeEventoRL(const TVIVoNFeDANFeRL &danfe, const vx::dfe::TInfEventoCollectionItem &evento,
                      const TNFe *nfe);
    virtual ~TfrlDANFeEventoRL();
    TfrlDANFeEventoRL(const TfrlDANFeEventoRL &) = delete;
    TfrlDANFeEventoRL &operator=(const TfrlDANFeEventoRL &) = delete;

    // Returns a new report owned by the caller. The document is produced later, by the report's
    // build().
    std::unique_ptr<vx::report::Report> Montar();

    using TClasse = std::function<std::unique_ptr<TfrlDANFeEventoRL>(
        const TVIVoNFeDANFeRL &, const vx::dfe::TInfEventoCollectionItem &, const TNFe *)>;
    static void Imprimir(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe,
                         const vx::dfe::TInfEventoCollectionItem &FEventoNFe, const TNFe *ANFe);
    static void SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe,
                          const vx::dfe::TInfEventoCollectionItem &FEventoNFe, const QString &AFile, const TNFe *ANFe);
    static void SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe,
                          const vx::dfe::TInfEventoCollectionItem &FEventoNFe, QIODevice &AStream, const TNFe *ANFe);

protected:
    // Receives an empty report whose page and document information are already set, and adds the
    // bands.
    virtual void PrepararRelatorio(vx::report::Report &r) = 0;

    // Null when the event is printed without its note.
    const TNFe *fpNFe;
    const TVIVoNFeDANFeRL &fpDANFe;
    const vx::dfe::TInfEventoCollectionItem &fpEventoNFe;
};

// The portrait layout of the printed event.
class TfrlDANFeEventoRLRetrato : public TfrlDANFeEventoRL
{
public:
    using TfrlDANFeEventoRL::TfrlDANFeEventoRL;
    static std::unique_ptr<TfrlDANFeEventoRL> Criar(const TVIVoNFeDANFeRL &danfe,
                                                    const vx::dfe::TInfEventoCollectionItem &evento, const TNFe *nfe);

protected:
    void PrepararRelatorio(vx::report::Report &r) override;
};

} // namespace vx::nfe
