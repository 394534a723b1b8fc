#pragma once

// Pieces the billing and customer reports share: the conditions that make
// an order count, date parts on both engines, the shares guarded against a
// total of 0, and the rows of a consultation made ready for a printout.

#include "core/dm/ModeloPaginado.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace vx {
class Dialect;
class Session;
}

namespace vx::sales::relatorios::faturamento {

// An order `a` that counts as sold: effective or restricted, never cancelled.
QString PedidoEfetivo(const QString &alias = QStringLiteral("a"));
// The day and the month of a date column, as integers.
QString DiaDe(const Dialect &d, const QString &coluna);
QString MesDe(const Dialect &d, const QString &coluna);
// `parte` / `total` as a fraction, 0 when the total is 0 or missing.
QString Fracao(const QString &parte, const QString &total);

// The bounds of a period, each only when its date is valid: from the first
// day at 00:00:00 and up to the last at 23:59:59.
void Periodo(QString &where, QVariantList &valores, const QString &coluna, const QDate &de, const QDate &ate);

// A city renamed on the customers needs both names: raises vx::Error
// asking for the missing one.
void ExigirCidadesDaCorrecao(const QString &atual, const QString &nova);

// The leading digits of a list entry ("007 ANA", "003 - LOJA"); 0 when it
// has none. The code is read up to the first blank, whatever its length.
qint64 CodigoDaEntrada(const QString &entrada);

// Rows of a result keyed by lower-case field, as the column printouts take
// them: amounts as invariant decimal text, dates as date-times, texts
// trimmed. `valor` reads field `campo` of row `linha`.
using LeitorDeValor = std::function<QVariant(int linha, const QString &campo)>;
QList<QVariantMap> ParaImpressao(int linhas, const LeitorDeValor &valor, const QStringList &campos,
                                 const QStringList &dinheiro = {}, const QStringList &datas = {});
QList<QVariantMap> ParaImpressao(const PaginaDaConsulta &p, const QStringList &dinheiro = {},
                                 const QStringList &datas = {});

// A grid value as a spreadsheet takes it (the grids' edit role): amounts
// and quantities as numbers, codes as integers, dates as date-times, texts
// trimmed; empty stays empty.
QVariant ValorParaPlanilha(const QVariant &valor, vx::FormatoDaColuna formato);

// Every row of a paged consultation, read at once on `s` (for the rules'
// own sums and for tests).
PaginaDaConsulta LerTudo(Session &s, const ConsultaPaginada &c);

} // namespace vx::sales::relatorios::faturamento
