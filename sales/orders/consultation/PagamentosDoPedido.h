#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::consulta {

// A payment type of a sale with its value and instalments.
struct PagamentoDetalhado
{
    QString tipo;
    Currency valor;
    int parcelas = 0;
};

// A partial payment received for an order.
struct PagamentoParcial
{
    qint64 pedido = 0;
    Currency valor;
    QString tipo;
    QDate data;
    QString usuario; // the user of the cash register that took it
};

// The payments of one order of one company (rows of t_pgcaixa): by
// payment type for the payment detail, in type order for the partial
// payments. An order number repeats across companies, so both take the
// company.
class PagamentosDoPedido
{
public:
    explicit PagamentosDoPedido(Session &session);

    QList<PagamentoDetalhado> Detalhe(qint64 nrven, qint64 empresa);
    QList<PagamentoParcial> Parciais(qint64 nrven, qint64 empresa);
    // Paid in more than one payment, or in a type other than the order's.
    bool Misto(qint64 nrven, qint64 empresa, qint64 tipoDoPedido);

private:
    Session &m_session;
};

} // namespace vx::sales::consulta
