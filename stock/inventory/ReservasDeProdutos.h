#pragma once

// Reservations made by hand: the logged store holds part of its stock of a
// product for another store (T_ITRESERV, status "A" active, "Q" settled,
// "C" cancelled). An active reservation is taken off the store's available
// balance.

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx::stock {

// The product typed on the registration, with what the logged store has.
struct ProdutoParaReservar
{
    qint64 cditem = 0, empitem = 0;
    QString deitem, undven;
    Currency saldo;      // the balance row's balance
    Currency disponivel; // the balance less the active reservations
};
// Empty when the product has no balance row at the store.
std::optional<ProdutoParaReservar> ProdutoParaReserva(Session &session, qint64 cditem, qint64 empresaCad,
                                                       qint64 empresaLogada);

// A quantity typed for a line: at most what is available.
Currency QuantidadeReservavel(Currency qtde, const ProdutoParaReservar &produto);

struct LinhaReservada
{
    qint64 cditem = 0, empitem = 0;
    QString deitem, undven;
    Currency qtde, sldloc;
};

struct NovaReserva
{
    qint64 empresaLogada = 0;
    QString solicitante; // the requesting store's code, as typed
    QString usuario;     // the logged user (who authorises)
    QString usuarioSolicitante;
    QString observacao;
    QList<LinhaReservada> linhas;
};

struct ReservaGravada
{
    qint64 lote = 0; // 0 when no line was written
    QList<LinhaReservada> gravadas;
};

// The checks of the requesting store: empty, the logged store itself, or
// unknown. An empty text when it is fine.
QString RecusaDoSolicitante(Session &session, const QString &solicitante, qint64 empresaLogada);

// Writes the batch in one transaction under one number from the counters
// table. Each quantity is capped again, under the products' lock, at the
// balance less the active reservations; a line left at nothing is dropped.
ReservaGravada GravarReservas(Session &session, const NovaReserva &reserva, const Clock &clock);

struct FiltroDeReservas
{
    QString solicitante, produto, usuario, status;
    std::optional<QDate> inicio, fim;
};

struct ReservaListada
{
    qint64 autocod = 0, cditem = 0, empitem = 0, empsolic = 0, empven = 0, cdemp = 0, nrven = 0;
    Currency qtde, sldloc;
    QString codusu, ususolic, st, deitem, undven, obs;
    QDateTime data;
};

QList<ReservaListada> ListarReservas(Session &session, const FiltroDeReservas &filtro);

// Cancels an active reservation of the store; false when it is no longer
// active (settled or cancelled already).
bool CancelarReserva(Session &session, qint64 autocod, qint64 cdemp);

} // namespace vx::stock
