#pragma once

#include "tests/sales/CashFixture.h"

#include "core/db/Session.h"

namespace vx::test {

using namespace Qt::StringLiterals;

// Open titles at the register (the walk-in customer is 20; payment type 2
// is a card's): 501/1 of MARIA ten days late (100,00 at 0,1 a day and a
// fine of 2: 103,00 today), 501/2 due tomorrow with 5,00 off and 40,00
// paid (55,00), 600/1 of JOAO due today at 15:30; a walk-in customer's, a
// card's and a settled title that are never listed.
class TitulosEmAberto : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"UPDATE T_CONFIG SET CODCONS = 20"_s);
        s.command(u"UPDATE T_TPGTO SET DUP_POR_PARCCND = 'C' WHERE CDTPG = 2"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, DECLI) VALUES (10, 'MARIA SOUZA'), (20, 'CONSUMIDOR'), "
                  "(30, 'JOAO LIMA')"_s);
        const char *titulos[] = {
            // AUTOCOD, NRTIT, SEQTIT, CODCLI, VENTIT, VALTIT, JURDIA, MULVEN, VLDESC, PCTIT, STATIT, CDTPG, NOSSONUM, barcode
            "(1, 501, 1, 10, '2024-03-15 00:00:00', 100, 0.1, 2, 0, 0, 'A', 1, '0001', '23790001')",
            "(2, 501, 2, 10, '2024-03-26 00:00:00', 100, 0.1, 2, 5, 40, 'A', 1, '0002', '23790002')",
            "(3, 502, 1, 20, '2024-03-20 00:00:00', 50, 0, 0, 0, 0, 'A', 1, '0003', NULL)",
            "(4, 503, 1, 10, '2024-03-21 00:00:00', 70, 0, 0, 0, 0, 'A', 2, '0004', NULL)",
            "(5, 504, 1, 10, '2024-03-22 00:00:00', 80, 0, 0, 0, 0, 'Q', 1, '0005', NULL)",
            "(6, 600, 1, 30, '2024-03-25 15:30:00', 40, 0.1, 2, 0, 0, 'A', NULL, NULL, NULL)",
        };
        for (const char *t : titulos)
            s.command(u"INSERT INTO T_REC (AUTOCOD, NRTIT, SEQTIT, CODCLI, VENTIT, VALTIT, JURDIA, MULVEN, VLDESC, "
                      "PCTIT, STATIT, CDTPG, NOSSONUM, barcode) VALUES "_s
                      + QString::fromLatin1(t));
    }
};

// Products of company 1: 1 ARROZ TIPO 1 (barcode 7891000100103, 20,00, in
// the active promotion 7 at 17,50), 2 ARROZ INTEGRAL (25,00, in a promotion
// that is not active), 3 FEIJAO PRETO (8,45, promotion expired), 4 "50% OFF
// SABAO" and 5 "SABAO 50X".
class ProdutosEmPromocao : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, PRECO, BARCODEIT) VALUES "
                  "(1, 1, 'ARROZ TIPO 1', 'CAMIL', 20, '7891000100103'), "
                  "(2, 1, 'ARROZ INTEGRAL', 'TIO JOAO', 25, '7891000100110'), "
                  "(3, 1, 'FEIJAO PRETO', 'CAMIL', 8.45, NULL), "
                  "(4, 1, '50% OFF SABAO', 'YPE', 3, NULL), "
                  "(5, 1, 'SABAO 50X', 'YPE', 4, NULL)"_s);
        s.command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, ST, DTVAL) VALUES (6, 1, 'A', '2024-03-20 00:00:00'), "
                  "(7, 1, 'A', '2024-03-30 00:00:00'), (8, 1, 'A', '2024-03-24 00:00:00'), "
                  "(9, 1, 'F', '2024-03-30 00:00:00'), (10, 1, 'A', '2024-03-25 00:00:00')"_s);
        s.command(u"INSERT INTO T_ITPROMO (EMPITEM, CDPROMO, CDITEM, PRECOPROMO) VALUES (1, 6, 1, 10), "
                  "(1, 7, 1, 17.5), (1, 8, 3, 7), (1, 9, 2, 20), (1, 10, 4, 5)"_s);
    }
};

} // namespace vx::test
