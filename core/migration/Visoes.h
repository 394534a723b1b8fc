#pragma once

#include "core/db/Dialect.h"

#include <QList>
#include <QString>

namespace vx {

// A view of the schema: one definition, written for both engines.
struct DefinicaoDeVisao
{
    QString nome;
    QString (*texto)(const Dialect &);  // the SELECT the view stands for
};

// Every view in creation order (a view comes after the views it reads).
const QList<DefinicaoDeVisao> &VisoesDoEsquema();

// "CREATE VIEW name AS select" for the engine; dropping comes first.
QString CriarVisao(const DefinicaoDeVisao &visao, const Dialect &dialect);
QString RemoverVisao(const DefinicaoDeVisao &visao, const Dialect &dialect);

// The sale lines of the billing reports (the view v_fatgeral) read from
// the base tables: "SELECT <columns> FROM ... WHERE <the view's own
// conditions> AND (<condicao>)" with only the named columns of the view
// (every one when none is named) and only the joins those columns and the
// condition read, and the further columns `porLinha` ("expression AS
// name" over the base tables) worked out once per line. The rows equal the
// view's, column for column.
QString SelecaoDasLinhas(const Dialect &d, const QStringList &colunas, const QString &condicao,
                         const QStringList &porLinha);
// The amounts of a sale line that the rankings and the billing add up.
enum class ValorDaLinha {
    Liquido, // sold less returned
    Devolvido,
    Custo,
    Compra,
    Comissao,
    CustoOp,
    Taxa,
    Icms,
    PisCofins,
    CredIcms,
    TribFed,
    IcmsNtf,
};
// The amount over the view's columns, as "alias.name".
QString ExpressaoDoValor(ValorDaLinha valor, const QString &alias);
// On PostgreSQL, the line's amount in whole ten-thousandths over the base
// tables of SelecaoDasLinhas, as a per-line column for a sum: exactly what
// CAST(CAST(ExpressaoDoValor(valor) AS NUMERIC) * 10000 AS BIGINT) gives on
// the view's row, or NULL where that adds nothing to a sum (a zero), with
// fewer NUMERIC operations. Empty on SQLite.
QString DecimosDaLinha(const Dialect &d, ValorDaLinha valor);
// The sum of one product's balance over every company, as a scalar
// subquery's SELECT (without its parentheses), the product's code and
// company given as SQL expressions.
QString SaldoDoProduto(const QString &codigo, const QString &empresa);
// For rows already grouped by product (its code and company as SQL
// expressions): the joins to the product and to what belongs to it alone
// (its balance, supplier, group) that `leitura` reads, written over the
// base tables ("it.deitem", "sa.saldo", as CondicaoNasTabelas gives them).
// With `poucos`, on PostgreSQL, for the few rows of a page: what is grouped
// by product is read for each row alone (a LATERAL join).
QString JuncoesDoProduto(const QString &leitura, const QString &codigo, const QString &empresa, bool poucos = false);
// The columns of `alias` ("f.name") that a statement's text reads, once each.
QStringList ColunasLidas(const QString &sql, const QString &alias);
// A condition written over the view's columns as "alias.name", with each
// of them replaced by its expression over the base tables.
QString CondicaoNasTabelas(const Dialect &d, const QString &condicao, const QString &alias);

} // namespace vx
