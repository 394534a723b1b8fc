#pragma once

#include "core/db/Session.h"

namespace vx::test {

// Sales of 20/03/2024 of customer 10 (company 1) and their titles:
//   6001: "3X" (three instalments) on BOLETO, three live titles: matches;
//   6002: "3X" on BOLETO, two live titles of 40,00 and a cancelled one;
//   6003: "3X" on "CHEQUE PRE", no titles: cheques are never checked;
//   6004: a condition without instalments, no titles;
//   6005: "3X" on BOLETO, no titles;
//   6006: "3X" on BOLETO, cancelled;
//   6007: "3X" on BOLETO, no titles of its own, while three titles of
//         sale 9999 carry the title number 6007.
inline void VendasParaConferencia(Session &s)
{
    s.command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, '3X'), (21, 'SEM PARCELAS')"));
    s.command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO) VALUES (20, 30), (20, 60), (20, 90)"));
    s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, DUP_POR_PARCCND, ATIVOSN) VALUES "
                             "(5, 'BOLETO', 'P', 'S'), (6, 'Cheque Pre', 'P', 'S')"));
    s.command(QStringLiteral(
        "INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, CDCLI_V, EMPCLI, CDFPG_V, CDTPG_V, STATUS_V, TOTVEN_V) "
        "VALUES (6001, 1, '2024-03-20 10:00:00', 10, 1, 20, 5, 'F', 120), "
        "(6002, 1, '2024-03-20 11:00:00', 10, 1, 20, 5, 'F', 120), "
        "(6003, 1, '2024-03-20 12:00:00', 10, 1, 20, 6, 'F', 90), "
        "(6004, 1, '2024-03-20 13:00:00', 10, 1, 21, 5, 'F', 60), "
        "(6005, 1, '2024-03-20 14:00:00', 30, 1, 20, 5, 'F', 75), "
        "(6006, 1, '2024-03-20 15:00:00', 10, 1, 20, 5, 'C', 30), "
        "(6007, 1, '2024-03-20 16:00:00', 10, 1, 20, 5, 'F', 45)"));
    const auto titulos = [&s](int nrtit, int nrven, const QStringList &status) {
        for (int k = 0; k < status.size(); ++k)
            s.command(QStringLiteral("INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, STATIT, NRVEN, "
                                     "EMPVEN, GERADOPOR) VALUES (1, ?, ?, 10, 1, 40, ?, ?, 1, 'VE')"),
                      {nrtit, k + 1, status[k], nrven});
    };
    titulos(80001, 6001, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Q")});
    titulos(80002, 6002, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("A")});
    titulos(6007, 9999, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")});
}

} // namespace vx::test
