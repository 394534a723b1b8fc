/*
 * Fills a database with seven orders that differ in store, date, status, formula, customer,
 * salesperson and payment, so that a board filter can tell them apart. The caller passes the time
 * that counts as now and the issue dates derive from it, so filters have to use the same clock.
 * Fixed numbers tie the rows together, such as a line's REGISTRO, which the separations repeat in
 * SEQITSVEN. Changing a number or quantity here changes what the tests expect.
 */
#pragma once

#include "core/db/Session.h"

#include <QDateTime>

namespace vx::test {

// Orders of store 1 on 4 May (one of 2 May): 100 in production, 101 in
// separation (a recorded formula), 102 on delivery, 103 delivered, 104
// cancelled, 105 without anything made by formula, 106 of store 2.
inline void CriarOrdensDeProducao(Session &s, const QDateTime &agora)
{
    using namespace Qt::StringLiterals;
    // The documents have 14, 11 and 3 digits, so a formatter meets two lengths it has a mask for
    // and one it has not.
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CIDCLI, ESTCLI, CNPJ_CPFCLI) VALUES "
              "(501, 1, 'ANA', 'BOA VISTA-DO SUL', 'RR', '12345678000190'), "
              "(502, 1, 'BRUNO', 'MANAUS', 'AM', '12345678901'), (503, 1, 'CARLA', 'MANAUS', 'AM', '123')"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (1, 'ZECA'), (2, 'ALICE')"_s);
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA'), (2, '11 VEZES')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO'), (2, 'CARTAO')"_s);
    const QDateTime hoje = agora, antes = agora.addDays(-2);
    // The dates are bound by position, one per row, so the last, two days old, belongs to 106.
    s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, STPROD, CDCLI_V, EMPCLI, "
              "CDVEN_V, CDFPG_V, CDTPG_V, NRPEDCLI_V, TOTVEN_V, TOTPRO_V) VALUES "
              "(1, 100, 1, ?, 'A', 'P', 501, 1, 1, 1, 1, NULL, 100, 100), "
              "(2, 101, 1, ?, 'A', 'S', 502, 1, 2, 2, 1, '12-34/5', 1100, 1100), "
              "(3, 102, 1, ?, 'E', 'N', 503, 1, 1, 1, 1, '12345', 10, 10), "
              "(4, 103, 1, ?, 'E', 'E', 503, 1, 1, 1, 1, NULL, 10, 10), "
              "(5, 104, 1, ?, 'C', 'P', 503, 1, 1, 1, 1, NULL, 10, 10), "
              "(6, 105, 1, ?, 'A', 'P', 503, 1, 1, 1, 1, NULL, 10, 10), "
              "(7, 106, 2, ?, 'A', 'P', 503, 1, 1, 1, 2, NULL, 10, 10)"_s,
              {hoje, hoje, hoje, hoje, hoje, hoje, antes});
    // An order counts as made by formula through TEMFORM = 'S' on a line or through a row in
    // T_FORMULA_PEDIDO; 101 has just the second, 105 neither.
    s.command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
              "TEMFORM, ST, MP, UNDITEM_IV, PRECVEN_IV) VALUES "
              "(11, 100, 1, 20, 1, 'BOLO DE FUBA', 2, 'S', 'S', 'N', 'UN', 50), "
              "(21, 101, 1, 20, 1, 'BOLO DE MILHO', 3, 'N', NULL, 'N', 'UN', 100), "
              "(22, 101, 1, 10, 1, 'FARINHA', 11, 'N', 'S', 'S', 'KG', 0), "
              "(31, 102, 1, 20, 1, 'BOLO', 1, 'S', 'S', 'N', 'UN', 10), "
              "(41, 103, 1, 20, 1, 'BOLO', 1, 'S', 'S', 'N', 'UN', 10), "
              "(51, 104, 1, 20, 1, 'BOLO', 1, 'S', 'S', 'N', 'UN', 10), "
              "(61, 105, 1, 20, 1, 'BOLO', 1, 'N', 'S', 'N', 'UN', 10), "
              "(71, 106, 2, 20, 1, 'BOLO', 1, 'S', 'S', 'N', 'UN', 10)"_s);
    s.command(u"INSERT INTO T_FORMULA_PEDIDO (NRVEN, EMPVEN, DEITEM_IV, EMPITEM_IV, MATPRIMA, EMPITEMMP, QTDEMP) "
              "VALUES (101, 1, 'BOLO DE MILHO', 1, 10, 1, 0.5)"_s);
    // 100's and 102's cakes are separated; one of 101's three.
    s.command(u"INSERT INTO T_ITSEP (NRVEN, EMPVEN, CDITEM, EMPITEM, SEQITSVEN, QTDESEP, STSEP) VALUES "
              "(100, 1, 20, 1, 11, 2, 'A'), (101, 1, 20, 1, 21, 1, NULL), (101, 1, 20, 1, 21, 2, 'C'), "
              "(102, 1, 20, 1, 31, 1, 'A')"_s);
    // 102 paid partly by card at the register.
    s.command(u"INSERT INTO T_PGCAIXA (NRVEN, EMPVEN, CDTPG) VALUES (102, 1, 2)"_s);
}

} // namespace vx::test
