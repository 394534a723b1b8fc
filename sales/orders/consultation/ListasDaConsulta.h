#pragma once

#include "core/util/Currency.h"
#include "sales/cash/ListasDasVendas.h"
#include "sales/orders/consultation/ClausulaDaConsulta.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::consulta {

// The order's details the consultation shows under the list: where it goes,
// its grouping note, what its lines were worth at the list and the minimum
// prices (lines of raw material left out), and what else it carries.
struct DetalheDoPedido
{
    QString endereco, referencia;
    std::optional<QString> observacaoDoAgrupamento;
    Currency precoDeLista, precoMinimo;
    bool temVeiculos = false;
    bool temItensPendentes = false;
};

// What the order consultation lists from the orders of a period and reads
// of the chosen order, each query in one place.
class ListasDaConsulta
{
public:
    explicit ListasDaConsulta(Session &session) : m_session(session) {}

    // The sellers who sold in the period (of the company, when given), by name.
    QList<ItemDaLista> VendedoresDoPeriodo(std::optional<int> empresa, const QDate &de, const QDate &ate) const;
    // The referrers of orders of the period, by name; an invalid day leaves its side open.
    QList<ItemDaLista> IndicadoresDoPeriodo(const QDate &de, const QDate &ate) const;
    // The payment types with a name of the orders the clause selects, by name.
    QList<ItemDaLista> TiposDaConsulta(const Clausula &clausula) const;
    // The order's details; its address is the delivery one recorded with it
    // when the customer is the walk-in consumer (`consumidor`), else the customer's.
    DetalheDoPedido Detalhe(qint64 nrven, int empresa, int cdcli, int empcli, bool consumidor) const;

private:
    Session &m_session;
};

} // namespace vx::sales::consulta
