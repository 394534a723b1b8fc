/*
 * Seeds the rows an exchange test needs and builds the record that describes the exchange.
 * Preencher writes customers, sales and a register; troca() then repeats the same company,
 * customer, total and register, so the record agrees with the rows unless a test passes other
 * arguments.
 */
#pragma once

#include "tests/sales/CashFixture.h"

#include "core/db/Session.h"
#include "sales/counter/CreditoDaTroca.h"

using namespace Qt::StringLiterals;

namespace vx::test {

// Customer 123 (company 1) and the consumer 1; the exchange sale 500 of
// 150,00 still open; the exchanged orders 400 (open), 401 (cancelled) and
// 402 (effective); register 7 of CAIXA1 with 10,00 of customer credit.
class ExchangeTest : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI) VALUES "
                  "(123, 1, 'Maria da Silva Pereira de Albuquerque Neta', 'Rua das Flores, 1000 - fundos do terreno', "
                  "'Jardim Botanico', 'Curitiba', 'PR'), (1, 1, 'CONSUMIDOR', '', '', '', '')"_s);
        // No AUTOCOD_V equals an NRVEN_V here, so a query that confuses the two keys finds no row.
        s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, TOTVEN_V) VALUES "
                  "(1, 500, 1, 123, 1, 'A', 150), (2, 400, 1, 123, 1, 'A', 150), (3, 401, 1, 123, 1, 'C', 150), "
                  "(4, 402, 1, 123, 1, 'E', 150), (5, 501, 1, 1, 1, 'A', 80)"_s);
        s.command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALCRECLI) VALUES "
                  "(7, 1, 'CAIXA1', '2024-03-25', 10)"_s);
    }

    // totven stays 150,00 whatever sale is named: a test on sale 501, whose row holds 80, has to
    // set it.
    sales::EfetivacaoDaTroca::Dados troca(const QString &original, int nrven = 500, int cdcli = 123) const
    {
        sales::EfetivacaoDaTroca::Dados d;
        d.nrven = nrven;
        d.cdempVenda = 1;
        d.totven = reais("150");
        d.cdcli = cdcli;
        d.empcli = 1;
        d.pedidoOriginal = original;
        d.codabe = 7;
        d.empresaEmUso = 1;
        d.usuario = u"CAIXA1"_s;
        d.codcons = 1;
        return d;
    }
};

} // namespace vx::test
