#pragma once

#include "sales/orders/printouts/AmbienteDeImpressao.h"

#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::impressos {

// The exchange voucher of exchange `ped` of company `empven` for an 80-column
// printer: the goods that came back ("ENTRADA:", status "E") and those taken
// ("SAIDA:", status "S") with their totals. TOTAL ITENS is quantity × price,
// DESCONTO the lines' discounts and TOTAL their difference; DIFERENCA is the
// taken goods' total less the returned goods'. An exchange that does not
// exist gives a voucher without customer and lines.
QStringList LinhasDaTroca(Session &s, const AmbienteDeImpressao &a, qint64 ped, int empven);

// TF_Menu.SegundaViaTroca: the voucher through the print dialog. vx::Error
// when the numbers are not numbers or a query fails.
void SegundaViaTroca(Session &s, const AmbienteDeImpressao &a, const QString &ped, const QString &empven,
                     const Destinos &destinos);

} // namespace vx::sales::impressos
