#pragma once

#include "core/db/Session.h"

namespace vx::test {

// Register 12 of company 1, opened on 25/03/2024 with 100,00, 30,00 out
// and 5,00 of credits: cash 50,00 and cheque 120,00 counted; a cancelled
// sale, a sale of a salesperson who does not count in billing, a
// payment of no sale and a payment of 0,00 by PIX not counted; a
// withdrawal, a supply and the day's sales entry in its entries (all cash
// with carrier 900). Register 13 (BETO), still open too, took 99,00 of sale 7001.
inline void CaixaDoDia(Session &s)
{
    using namespace Qt::StringLiterals;
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (6, 'PIX', 'S')"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, NAOSOMAFAT) VALUES (3, 'BETO', 'N'), (4, 'INTERNO', 'S')"_s);
    s.command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE, SALSAI, SALCRECLI) VALUES "
              "(1, 12, 'ANA', '2024-03-25 08:00:00', 100, 30, 5), (1, 13, 'BETO', '2024-03-25 08:00:00', 0, 0, 0)"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, TOTVEN_V) VALUES "
              "(7001, 1, 3, 'E', 50), (7002, 1, 3, 'E', 120), (7003, 1, 3, 'C', 40), (7004, 1, 4, 'E', 25), "
              "(7005, 1, 3, 'E', 0)"_s);
    s.command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR) VALUES "
              "(1, 7001, 1, 1, 12, 50), (1, 7002, 1, 4, 12, 120), (1, 7003, 1, 1, 12, 40), "
              "(1, 7004, 1, 1, 12, 25), (1, 0, 1, 1, 12, 15), (1, 7005, 1, 6, 12, 0), (1, 7001, 1, 1, 13, 99)"_s);
    s.command(u"INSERT INTO T_CXDOC (CDEMP, CODCX, HISTO, VALOR, STATUS, CDTPG, CDBAN, DATAREG) VALUES "
              "(1, 12, 'SANGRIA PARA O COFRE DO ESCRITORIO', 30, 'D', 1, 900, NULL), "
              "(1, 12, 'SUPRIMENTO DE TROCO INICIAL DO DIA', 20, 'C', 1, 900, '2024-03-25 08:05:00'), "
              "(1, 12, 'VENDAS EM  DINHEIRO CAIXA', 50, 'C', 1, 900, NULL)"_s);
}

// The register's payments of every kind: a coupon, an invoice, a cancelled
// quote, a sale of another kind, a title received, a rental and an order tab.
inline void MapaDoCaixa(Session &s, int titulo)
{
    using namespace Qt::StringLiterals;
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, 'A VISTA'), (21, 'ENTRADA')"_s);
    s.command(u"UPDATE T_VENDAS SET CDCLI_V = 10, EMPCLI = 1, CDFPG_V = 20, EMISVEN_V = '2024-03-24 09:00:00', "
              "TPVEN_V = CASE NRVEN_V WHEN 7001 THEN 'CUP' WHEN 7002 THEN 'NF' WHEN 7003 THEN 'BOL' ELSE 'XX' END, "
              "NRNFVEN_V = CASE NRVEN_V WHEN 7001 THEN '000123' WHEN 7002 THEN '4455' ELSE NULL END"_s);
    s.command(u"UPDATE T_PGCAIXA SET CODREC = ?, TIPO = 'R' WHERE NRVEN = 0"_s, {titulo});
    s.command(u"UPDATE T_PGCAIXA SET TIPO = 'V', CDFPG = 21 WHERE NRVEN = 7002"_s);
    s.command(u"INSERT INTO T_LOCACAO (AUTOCOD, LOCADOR, CDEMP, ATENDENTE, DTINICIO, STATUSLOC) VALUES "
              "(500, 30, 1, 3, '2024-03-01 00:00:00', 'A')"_s);
    s.command(u"INSERT INTO T_COMANDA (AUTOCOD, CDEMP, NRCOMAN, CDCLI, EMPCLI, ST, DTABERT) VALUES "
              "(600, 1, '8', 30, 1, 'F', '2024-03-25 07:00:00')"_s);
    s.command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, TIPO) VALUES "
              "(1, 500, 1, 1, 12, 70, 'L'), (1, 600, 1, 4, 12, 33, 'C')"_s);
}

// Sale 8001 (coupon, closed, 100,00) paid 60,00 in cash at register 21
// (ANA) and 40,00 at register 22 (BETO), with an open title of its own;
// card type 7 (3 %, 30 days, operator customer 30).
inline void VendaPagaEmDoisCaixas(Session &s)
{
    using namespace Qt::StringLiterals;
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, QUITPG, DUP_POR_PARCCND, TAXA_ADM, INTDIASCART, FORTAXA, "
              "CODRED, CDCLICART, ATIVOSN) VALUES (7, 'VISA CREDITO', 'S', 'C', 3, 30, 341, 500, '30', 'S')"_s);
    s.command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE, SALFCX1, SALFCX2, SALSAI) VALUES "
              "(1, 21, 'ANA', '2024-03-25 08:00:00', 0, 60, 0, 0), "
              "(1, 22, 'BETO', '2024-03-25 09:00:00', 0, 40, 0, 0)"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, CDCLI_V, EMPCLI, CDVEN_V, STATUS_V, TPVEN_V, "
              "TOTVEN_V, CDTPG_V) VALUES (8001, 1, '2024-03-25 10:00:00', 10, 1, 3, 'E', 'CUP', 100, 1)"_s);
    s.command(u"INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, PARCELAS, TIPO, DATA) VALUES "
              "(1, 'ANA', 8001, 1, 1, 21, 60, 0, 'V', '2024-03-25 10:00:00'), "
              "(1, 'BETO', 8001, 1, 1, 22, 40, 0, 'V', '2024-03-25 10:05:00')"_s);
    s.command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, STATIT, NRVEN, EMPVEN, GERADOPOR) "
              "VALUES (1, 70001, 1, 10, 1, 100, 'A', 8001, 1, 'VE')"_s);
}

} // namespace vx::test
