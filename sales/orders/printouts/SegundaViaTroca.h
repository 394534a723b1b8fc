#pragma once

#include "sales/orders/printouts/AmbienteDeImpressao.h"

#include "core/util/Currency.h"

#include <QDate>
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

// What the voucher of an exchange just recorded takes from its recording:
// the side discounts, the delivery kind as chosen ("Entregar", "Imediata",
// "Vem Buscar") and the source order as typed.
struct ComprovanteDaTroca
{
    qint64 nrven = 0;
    int empresa = 0;
    QString tipoDeEntrega, origem;
    Currency descontoEntrada, descontoSaida;
    QDate hoje;
};
// ImprimeTrocaTexto: the voucher of the recorded exchange for an 80-column
// printer, read from the exchange's rows: returned goods under "ENTRADA:",
// taken under "SAIDA:" (with the manager's warning when there is no source
// order), the totals of both sides and the difference to pay.
QStringList LinhasDaTrocaGravada(Session &s, const ComprovanteDaTroca &c);

// TF_Menu.SegundaViaTroca: the voucher through the print dialog. vx::Error
// when the numbers are not numbers or a query fails.
void SegundaViaTroca(Session &s, const AmbienteDeImpressao &a, const QString &ped, const QString &empven,
                     const Destinos &destinos);

} // namespace vx::sales::impressos
