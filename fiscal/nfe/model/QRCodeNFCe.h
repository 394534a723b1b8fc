#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/DFe.h"

#include <QString>

namespace vx::nfe {

class TNFe;

// What the QR code of an NFC-e needs from the shop's settings: the state's
// addresses for the environment (from the service table) and the taxpayer's
// security code. The CSC is a secret shared with the tax authority: it only
// goes into the hash and is never written, shown or logged.
struct TConfiguracaoQRCodeNFCe
{
    QString URLQRCode;       // state's QR-code address, without "?p="
    QString URLConsultaNFCe; // consumer's consultation address (urlChave)
    QString IdCSC;           // the CSC's number at the tax authority
    QString CSC;
    int VersaoQRCode = 2;
};

// The QR-code text of an NFC-e of QR-code version 2: the address, then
// "?p=" and the parameters with their SHA-1 hash over the CSC. Issued online
// the parameters are key|2|tpAmb|idCSC; in offline contingency (tpEmis 9)
// they also carry the day of issue, vNF and the digest of the signature,
// so the document must be signed first. Raises EVIVoNFeException with what
// is missing in the settings.
QString GerarURLQRCodeNFCe(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &config);

} // namespace vx::nfe
