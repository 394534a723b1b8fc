/*
 * Loads price tables from the database and applies their rate to a product's price. Both queries
 * must select the same four columns in the same order, because one helper reads the row by
 * position.
 */
#include "sales/counter/TabelaDePreco.h"

#include "core/db/Session.h"
#include "core/dm/PrecoDeTabela.h"

#include <QSqlQuery>

namespace vx::sales {

Currency TabelaDePreco::aplicar(Currency preco) const
{
    if (!definida() || taxa.isZero())
        return preco;
    return PrecoDeTabela(preco, taxa, TaxaDeAcrescimo(tipo));
}

QString TabelaDePreco::entrada() const
{
    // The description is inserted last, so a "%1" typed in it stays as text.
    return QStringLiteral("%1-%2").arg(codtab, 3, 10, QChar(u'0')).arg(detab.trimmed());
}

namespace {

TabelaDePreco tabelaDaLinha(const QSqlQuery &q)
{
    return {q.value(0).toInt(), q.value(1).toString(), Currency::fromVariant(q.value(2)), q.value(3).toString()};
}

} // namespace

QList<TabelaDePreco> TabelasDePreco(Session &session)
{
    // The entry with code 0 is there even if the database has no tables, so the list is never
    // empty.
    QList<TabelaDePreco> lista{{0, QStringLiteral("Tabela Indefinida"), {}, {}}};
    QSqlQuery q = session.exec(QStringLiteral("SELECT CODTAB, DETAB, TXTAB, TPTAXA FROM T_TABPRECO"));
    while (q.next())
        lista.append(tabelaDaLinha(q));
    return lista;
}

std::optional<TabelaDePreco> TabelaDePrecoPorCodigo(Session &session, int codtab)
{
    QSqlQuery q =
        session.exec(QStringLiteral("SELECT CODTAB, DETAB, TXTAB, TPTAXA FROM T_TABPRECO WHERE CODTAB = ?"), {codtab});
    if (!q.next())
        return std::nullopt;
    return tabelaDaLinha(q);
}

} // namespace vx::sales
