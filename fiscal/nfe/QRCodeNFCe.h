#pragma once

#include "fiscal/nfe/codes/DFe.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace vx::nfe {

class TNFe;

// What the QR code of an NFC-e needs besides the document: the state's
// addresses for its environment (from the endpoint table), the taxpayer's
// security code and the QR-code version. The CSC is a secret shared with the
// tax authority: it only goes into the hash and is never written, shown or
// logged.
struct TConfiguracaoQRCodeNFCe
{
    QString URLQRCode;       // the state's QR-code address
    QString URLConsultaNFCe; // the consumer's consultation address (urlChave)
    QString IdCSC;           // the CSC's number at the tax authority
    QString CSC;
    // 1, 2 or 3 (0 counts as 1).
    int VersaoQRCode = 2;
    // UTC offset of the emission date for version 1; empty: the state's offset
    // under the process-wide time-zone setting.
    QString OffsetDhEmi;
    // SHA-1 with RSA by the certificate's key, in Base64 (version 3 offline).
    std::function<QString(const QByteArray &)> AssinarSha1Base64;
};

// The QR-code text of an NFC-e in the layouts the authorities defined:
// version 1 (query parameters with the hex emission date and digest),
// version 2 (key|2|environment|..., hash over the CSC) and version 3 (no CSC;
// offline documents signed with the certificate). Versions 1 and 2 refuse a
// missing CSC or CSC number: there is no substitute code. Offline documents
// must be signed first (their QR code carries the digest). Raises
// EVIVoNFeException naming what is missing.
class TQRCodeNFCe
{
public:
    static QString Gerar(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &c);
    static QString GerarV1(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &c);
    static QString GerarV2(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &c);
    static QString GerarV3(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &c);
};

} // namespace vx::nfe
