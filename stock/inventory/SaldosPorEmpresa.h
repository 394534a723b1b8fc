#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// One company's stock of a product, as the stock-by-company dialog lists it.
struct SaldoDaEmpresa
{
    qint64 cdemp = 0;
    QString apelido;
    bool temSaldo = false; // the company holds a balance row of the product
    Currency qtde, reservado, peso, estmin;
    QString endest;
    Currency disponivel() const { return qtde - reservado; }
};

// Every registered company with its balance of the product, the open
// reservations that company asked for and what is left available, by
// company code.
QList<SaldoDaEmpresa> SaldosPorEmpresa(Session &session, qint64 cditem, qint64 empitem);

// The picking address (cut to 20) and minimum stock of the product at a
// company; a company without a balance row gets one (balance 0), so the
// edit is kept.
void GravarEnderecoEMinimo(Session &session, qint64 cdemp, qint64 cditem, qint64 empitem, const QString &endest,
                           Currency estmin);

} // namespace vx::stock
