#pragma once

#include "core/db/Session.h"

#include <QChar>
#include <QString>

namespace vx::bench {

// The company, customer, payment terms (30, 60 and 90 days) and payment
// type that every sale of a benchmark shop names; `taxaAdm` is the type's
// administration fee as it is written in SQL.
inline void CadastrosDaVenda(Session &s, const char *taxaAdm)
{
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, JURDIA, MULAPV, REPRESN) VALUES (1, 0.33, 2, 'N')"));
    s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DIAVENCTO) VALUES (5, 1, 10)"));
    s.command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO) VALUES (7, 30), (7, 60), (7, 90)"));
    s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, TAXA_ADM, CODRED) VALUES (1, %1, 100)")
                  .arg(QLatin1StringView(taxaAdm)));
}

// Products 1 to `itens` of company 1 at 9,90, each with a balance no
// benchmark sells out.
inline void ProdutosComSaldo(Session &s, int itens)
{
    for (int i = 1; i <= itens; ++i)
        s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP) "
                                 "VALUES (?, 1, 'PRODUTO', 'UN', 9.90, 5, 4.5)"),
                  {i});
    s.command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 1000000"));
}

// Four letters made from the number, so that a search term of three or four
// of them finds a few rows, not half the table.
inline QString MarcaDoNumero(int i)
{
    QString m;
    for (int k = 0; k < 4; ++k) {
        m += QChar(u'A' + i % 26);
        i /= 26;
    }
    return m;
}

} // namespace vx::bench
