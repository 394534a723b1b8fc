#pragma once

#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx::sales::consulta {

// An order of the consultation: number and company.
struct PedidoDaConsulta
{
    qint64 nrven = 0;
    qint64 cdemp = 0;
};

// What the post-sale call takes of the program beside the order.
struct QuemAgenda
{
    QString usuario;               // the logged user's code
    QString computador, ip;        // the computer's name and local IPv4 address
};

// The writes the consultation does on the selected order, each by order
// number and company.
class AcoesDoPedido
{
public:
    AcoesDoPedido(Session &session, const Clock &clock);

    // The sale waiting for authorisation is authorised now.
    void Autorizar(const PedidoDaConsulta &p) const;

    // The person who referred the sale becomes `cdindic`, in one
    // transaction: the order's referrer commission entries removed and,
    // when the referrer earns a commission, one credit entry of the order's
    // total × its percentage (to 4 decimals) recorded by `empresaLogada`.
    // Returns false (nothing written) for an unknown referrer.
    bool TrocarIndicador(const PedidoDaConsulta &p, qint64 cdindic, qint64 empresaLogada, const QString &usuario) const;

    // A follow-up call of the order's customer due today in the contact
    // log, with the order's note as its subject. Throws vx::Error when the
    // order is not found.
    void AgendarPosVenda(const PedidoDaConsulta &p, const QuemAgenda &quem) const;

    // The orders the user dropped from a quick load lose their driver, in
    // one transaction: only while they are still that driver's, on no load,
    // not cancelled and issued on `dia` or later.
    void RetirarMotorista(const QList<PedidoDaConsulta> &pedidos, qint64 motorista, const QDate &dia) const;

    // The digits of a customer reference as a number: "12/34-A" is 1234;
    // 0 without digits or when they do not fit an integer column.
    static qint64 NumeroDoEquipamento(const QString &referencia);

private:
    Session &m_session;
    const Clock &m_clock;
};

} // namespace vx::sales::consulta
