#pragma once

#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"

namespace vx::nfse {

// The DANFSe of the ISSNet cities: framed boxes with small captions over the
// values; the QR code of the note's address sits in the provider box, the
// RPS in a box of its own, the construction work shares a box with the
// homologation or cancellation mark, and every amount is in reais.
class TfrlXDANFSeRLISSnet : public TfrlXDANFSeRL
{
public:
    using TfrlXDANFSeRL::TfrlXDANFSeRL;

    // The city hall's lines: the text split at ";" (a quoted part may hold
    // one), at most three.
    static QStringList LinhasDaPrefeitura(const QString &prefeitura);

protected:
    void PrepararRelatorio(vx::report::Report &r) override;
};

} // namespace vx::nfse
