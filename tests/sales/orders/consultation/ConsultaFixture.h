#pragma once

#include "core/util/Currency.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"
#include "tests/support/DbFixture.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::test {

// One order of the consultation fixture as written, for the tests to check
// the database's answers against.
struct PedidoDoFixture
{
    int nrven = 0, empresa = 0, cliente = 0, empresaDoCliente = 0;
    QString status;
    QDate emissao, dataStatus, efetivacao, cancelamento;
    int vendedor = 0, tipoPagto = 0, condicao = 0;
    Currency total, produtos, desconto, entrada, lr, precoDeLista;
    QString troca, referencia, entrega, motivo, autorizado, documento, situacao, obra, item;
    std::optional<int> avaliacao, motorista, indicador;
    int nrvenExt = 0;
    bool temNota = false;
};

// Forty orders of two companies over the year before 10 March 2026, nine
// days apart, with every flag the filters read taking several values;
// customers 10 "SAO PAULO - SP" and 11 "Embu-Guaçu - SP" of company 1, 12
// "MANAUS - AM" and 13 "EMBU-GUAÇU - SP" of company 2; salespeople 1, 2
// (marked not to count in the totals) and 3; payment type 2 without
// commission, type 1 with the flag never set; user "ANA" works in company 1.
class ConsultaDbTest : public DbTest
{
protected:
    void SetUp() override;

    static QDate hoje() { return QDate(2026, 3, 10); }
    const QList<PedidoDoFixture> &pedidos() const { return m_pedidos; }
    static sales::consulta::UsuarioDaConsulta administrador();

private:
    QList<PedidoDoFixture> m_pedidos;
};

// Quotes 1 to 6 of companies 1 and 2: 1 never became an order, 2 has
// NRVEN 0, 3 became order 900 with a line half served, 4 became order 901
// with every line served, 5 is company 2's (salesperson 2), 6 is due by
// delivery only in April; customer 55 of company 1, salespeople 1 "CARLA"
// (password "carla123") and 2 "BRUNO" ("bruno123"); quote 3 has the
// vehicle reference "ABC1D23". The structure must exist.
void GravarPropostasDeExemplo(Session &s);

} // namespace vx::test
