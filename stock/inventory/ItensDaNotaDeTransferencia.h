#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// A row of "Itens para Transferência": an item, its quantity and its
// purchase value, for an invoice that moves goods between the stores.
struct ItemParaNotaDeTransferencia
{
    qint64 cditem = 0;
    QString deitem, undven, mrcitem, codcst;
    Currency qtde, valcmp;
};

// Without a transfer: what company `vendedora` sold out of the logged
// company's stock in the period (its orders not cancelled), summed per
// item; with one, the items of that transfer (period and company unused).
struct FiltroDaNotaDeTransferencia
{
    qint64 empresaLogada = 0;
    qint64 vendedora = 0;
    QDate inicio, fim;
    std::optional<qint64> transferencia;
};
QList<ItemParaNotaDeTransferencia> ItensParaNotaDeTransferencia(Session &session,
                                                                const FiltroDaNotaDeTransferencia &filtro);

} // namespace vx::stock
