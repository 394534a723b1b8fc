#pragma once

#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"

namespace vx::nfse {

class TItemServicoCollectionItem;

// The DANFSe of the SimplISS cities: compact header with the series "E",
// provider and taker blocks, the description with the homologation or
// cancellation mark, an optional item table with a "Tributável" column, one
// summary of values, classification and other information, observations with
// the QR code, and the receipt stub.
class TfrlXDANFSeRLSimplISS : public TfrlXDANFSeRL
{
public:
    using TfrlXDANFSeRL::TfrlXDANFSeRL;

    // An item's total as printed: quantity times unit value when the item
    // carries none (the document keeps what it holds).
    static vx::dfe::Decimal TotalDoItem(const TItemServicoCollectionItem &item);
    QString Recolhimento() const;

protected:
    void PrepararRelatorio(vx::report::Report &r) override;
};

} // namespace vx::nfse
