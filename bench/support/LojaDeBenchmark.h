#pragma once

#include "core/db/Session.h"
#include "core/procedures/SaleInputs.h"

#include <QChar>
#include <QString>

namespace vx::bench {

// The company, customer, salesperson 3, payment terms (30, 60 and 90 days)
// and payment type that every sale of a benchmark shop names; `taxaAdm` is the type's
// administration fee as it is written in SQL.
inline void CadastrosDaVenda(Session &s, const char *taxaAdm)
{
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, JURDIA, MULAPV, REPRESN) VALUES (1, 0.33, 2, 'N')"));
    s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DIAVENCTO) VALUES (5, 1, 10)"));
    s.command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'VENDEDOR')"));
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

// The benchmarks' sale line of `produto` (two at 9,90, cost 5) in the
// procedures' own types, as the counter gives its items and write-offs:
// the item and its stock line, of a new sale (its number is the sale's).
inline procedures::SaleItemInputs ItemDaVenda(qint64 produto)
{
    static const Currency preco = *Currency::parseInvariant(u"9.90");
    procedures::SaleItemInputs i;
    i.cdemp_iv = 1;
    i.cditem_iv = produto;
    i.deitem_iv = QStringLiteral("PRODUTO");
    i.qtdeSol_iv = Currency::fromInt(2);
    i.precven_iv = preco;
    i.precpra_iv = preco;
    i.Status_iv = QStringLiteral("E");
    i.empitem = 1;
    i.empven = 1;
    i.custo_iv = Currency::fromInt(5);
    i.MP = QStringLiteral("N");
    return i;
}

inline procedures::RequisitionInputs BaixaDaVenda(qint64 produto)
{
    procedures::RequisitionInputs b;
    b.cdemp = 1;
    b.cditem = produto;
    b.qtde = Currency::fromInt(2);
    b.status_v = QStringLiteral("E");
    b.restringe_v = QStringLiteral("N");
    b.empitem = 1;
    b.empven = 1;
    return b;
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
