#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::trocas {

struct TipoDePagamento
{
    qint64 cdtpg = 0;
    QString detpg;
};

// The payment types the exchange's finalisation offers for payment
// condition `cdfpg`, in description order: a condition with instalments
// takes the types that split by instalment and settle on payment
// (DUP_POR_PARCCND "P", QUITPG "S"), one without the others; a card
// condition (a description beginning with a digit and holding "X",
// restricted and not offered in sales) the card types (CODIMPFISCAL
// "CARTAO"), another the others; active types only, never `tipoDoSaldo`
// (the customer-balance type). None when the chosen type `tipoAtual`
// already fits a condition with instalments: the list stays as it is.
std::optional<QList<TipoDePagamento>> TiposDaCondicao(Session &s, qint64 cdfpg, qint64 tipoAtual, qint64 tipoDoSaldo);

} // namespace vx::sales::trocas
