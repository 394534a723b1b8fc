#pragma once

#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"

namespace vx::nfse {

// The standard A4 portrait DANFSe: header with the city hall and the note's
// number, provider, taker, the discrimination (or the items one per line),
// service codes, federal taxes and ISS, other information with the QR code
// of the note's address, and the optional receipt stub.
class TfrlXDANFSeRLRetrato : public TfrlXDANFSeRL
{
public:
    using TfrlXDANFSeRL::TfrlXDANFSeRL;

    // The texts the layout derives, apart for the tests of its rules.
    QString EnderecoDoTomador() const;
    QString CodigosDeServico() const;
    QString OutrasInformacoes() const;

protected:
    void PrepararRelatorio(vx::report::Report &r) override;
};

} // namespace vx::nfse
