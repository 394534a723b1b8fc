/*
 * Declares the form that turns a disablement into a report, and its portrait layout. The base
 * class fixes the sequence in Montar and leaves the drawing to PrepararRelatorio; the static
 * functions work with any layout through a TClasse factory, so a new layout needs only a subclass
 * and its creating function.
 */
#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/danfe/ComponenteNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include "core/report/Report.h"

#include <functional>
#include <memory>

namespace vx::nfe {

class TNFe;

// The printed disablement: the A4 sheet of a disabled range of NF-e
// numbers as the authority accepted it.
class TfrmNFeDAInutRL
{
public:
    TfrmNFeDAInutRL(const TVIVoNFeDANFeRL &danfe, const TInutilizacaoDANFe &inutilizacao, const TNFe *nfe);
    virtual ~TfrmNFeDAInutRL();
    TfrmNFeDAInutRL(const TfrmNFeDAInutRL &) = delete;
    TfrmNFeDAInutRL &operator=(const TfrmNFeDAInutRL &) = delete;

    // Makes a new report at each call and gives it to the caller; the form keeps no pointer to it.
    std::unique_ptr<vx::report::Report> Montar();

    using TClasse = std::function<std::unique_ptr<TfrmNFeDAInutRL>(const TVIVoNFeDANFeRL &,
                                                                   const TInutilizacaoDANFe &, const TNFe *)>;
    static void Imprimir(const TClasse &classe, const TVIVoNFeDANFeRL &aDANFe, const TInutilizacaoDANFe &AInutNFe,
                         const TNFe *ANFe);
    static void SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &aDANFe, const TInutilizacaoDANFe &AInutNFe,
                          const QString &AFile, const TNFe *ANFe);
    static void SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &aDANFe, const TInutilizacaoDANFe &AInutNFe,
                          QIODevice &AStream, const TNFe *ANFe);

protected:
    // Called once by each Montar; adds the bands to a report it does not own.
    virtual void PrepararRelatorio(vx::report::Report &r) = 0;

    // These three are borrowed, not copied, and must outlive the form; the document pointer may be
    // null.
    const TInutilizacaoDANFe &fpInutNFe;
    const TNFe *fpNFe;
    const TVIVoNFeDANFeRL &fpDANFe;
};

// The portrait layout of the printed disablement.
class TfrmNFeDAInutRLRetrato : public TfrmNFeDAInutRL
{
public:
    using TfrmNFeDAInutRL::TfrmNFeDAInutRL;
    static std::unique_ptr<TfrmNFeDAInutRL> Criar(const TVIVoNFeDANFeRL &danfe, const TInutilizacaoDANFe &inutilizacao,
                                                  const TNFe *nfe);

protected:
    void PrepararRelatorio(vx::report::Report &r) override;
};

} // namespace vx::nfe
