#pragma once

#include <QDateTime>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// The load's number and company (an order's nrrom_v and emprom).
struct CargaDoPedido
{
    qint64 nrrom = 0;
    qint64 emprom = 0;
};

// The driver's text of the order consultation: the four-digit code, "-"
// and the name of the t_sepcon row; empty when the code is not registered.
QString TextoDoMotorista(Session &session, qint64 cdsep);

// The loading list of a recorded load printed again: every product its
// orders carry (raw material left out) with its quantity, for the driver
// `motorista` leaving at `saida`, in the quick load's layout.
QStringList ResumoDosItensDaCarga(Session &session, const CargaDoPedido &carga, qint64 motorista,
                                  const QDateTime &saida);

} // namespace vx::sales::relatorios
