#pragma once

#include "core/util/Currency.h"

#include <QString>

namespace vx::shell {

// The titles of an invoice for the boleto screen ("TF_Boletos" of the
// registry): what it is opened with after a recording or a re-billing.
struct BoletosDaNota
{
    Currency total;          // the invoice's total
    QString lbtotal;         // "Valor Total da Venda R$: " and the total
    QString tipo = QStringLiteral("N");
    QString codtit;          // the order, or the invoice's number without one
    QString empven, codemp, empcli, cdcli;
    QString portador;        // the bank chosen on the invoice screen
    int codnf = 0;           // T_NFS.AUTOCOD
};

// The boleto screen implements it; the invoice screen finds it on the screen
// the registry made and shows it modally.
class IBoletosDaNota
{
public:
    virtual ~IBoletosDaNota() = default;
    virtual void EmitirBoletos(const BoletosDaNota &boletos) = 0;
};

} // namespace vx::shell
