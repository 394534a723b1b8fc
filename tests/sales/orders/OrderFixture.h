#pragma once

#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>

namespace vx::test {

// A shop of three companies: 1 the head office, 2 a branch in another
// city, 3 a branch in the head office's city. Products:
// 12 ARROZ (company 1; barcode 7891000000012, factory reference 55512345,
// list 10,00, minimum 8,00, wholesale 9,00; balances 5 in company 1 and 7
// in company 2, 2 reserved for company 1, promotions of yesterday 7,00,
// today 9,00 and tomorrow 9,50; a city price of 11,00 for company 2's
// city), 13 inactive, 14 FEIJAO without city price, 21 and 22 sharing a
// barcode in companies 2 and 1, 31 and 32 sharing another in companies 3
// and 2, 123 a scale item of 100,00 a kilo, 4567 only findable by the six
// digits of a second-layout label. The consumer customer is 1; customer 50
// is a regular.
class OrderDbTest : public BancoAtualizadoTest
{
protected:
    static constexpr int Matriz = 1302603;
    static constexpr int Filial = 3550308;

    void semear() override;

    QDateTime agora() const { return QDateTime(QDate(2024, 3, 25), QTime(10, 0)); }
    static QString quando(const QDateTime &d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    // The lookup of the logged company 1 at the head office.
    sales::pedidos::ContextoDaConsulta contexto() const;
    // An order of customer 50 issued `dias` days before now with item 12 at `preco`.
    void pedidoDoCliente(int nrven, int dias, const char *preco, const char *status = "E");
};

} // namespace vx::test
