/*
 * Supplies SQL fragments for the billing reports and converts the rows they read for printing or
 * for a spreadsheet. The fragments are plain text to splice into a larger query: column names and
 * expressions go in as given, while the dates of a period are handed over with the list of bound
 * values. On the way out, LerTudo fetches a whole consultation and ParaImpressao reshapes such a
 * page into keyed rows.
 */
#include "sales/reports/ConsultasDeFaturamento.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/reports/PeriodoDaConsulta.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::faturamento {

QString PedidoEfetivo(const QString &a)
{
    // The second test drops a restricted order that was cancelled, and its COALESCE keeps a
    // restricted order whose status is null. Put parentheses around the result before negating it
    // or joining it with OR.
    return u"(%1.status_v = 'E' OR %1.restringe_v = 'S') AND COALESCE(%1.status_v, '') <> 'C'"_s.arg(a);
}

QString DiaDe(const Dialect &d, const QString &coluna)
{
    // arg replaces only % followed by a digit, so '%d' reaches SQLite intact. The cast turns its
    // text '07' into 7, as the other engine returns it.
    return d.isSQLite() ? u"CAST(strftime('%d', %1) AS INTEGER)"_s.arg(coluna)
                        : u"CAST(EXTRACT(DAY FROM %1) AS INTEGER)"_s.arg(coluna);
}

QString MesDe(const Dialect &d, const QString &coluna)
{
    return d.isSQLite() ? u"CAST(strftime('%m', %1) AS INTEGER)"_s.arg(coluna)
                        : u"CAST(EXTRACT(MONTH FROM %1) AS INTEGER)"_s.arg(coluna);
}

QString Fracao(const QString &parte, const QString &total)
{
    // The factor 1.0 prevents integer division: 1 of 4 gives 0.25, not 0. The total is written
    // into the SQL twice.
    return u"(CASE WHEN COALESCE(%2, 0) = 0 THEN 0 ELSE COALESCE(%1, 0) * 1.0 / %2 END)"_s.arg(parte, total);
}

void Periodo(QString &where, QVariantList &valores, const QString &coluna, const QDate &de, const QDate &ate)
{
    LimitarPeriodo(where, valores, coluna, de, ate);
}

void ExigirCidadesDaCorrecao(const QString &atual, const QString &nova)
{
    if (atual.trimmed().isEmpty())
        throw Error(u"Escolha a cidade a corrigir."_s);
    if (nova.trimmed().isEmpty())
        throw Error(u"Informe o novo nome da cidade."_s);
}

qint64 CodigoDaEntrada(const QString &entrada)
{
    const QString t = entrada.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    // "007 ANA" gives 7. Without leading digits, or with a number too large for 64 bits, the
    // conversion yields 0.
    return t.left(n).toLongLong();
}

QList<QVariantMap> ParaImpressao(int linhas, const LeitorDeValor &valor, const QStringList &campos,
                                 const QStringList &dinheiro, const QStringList &datas)
{
    QList<QVariantMap> r;
    r.reserve(linhas);
    for (int l = 0; l < linhas; ++l) {
        QVariantMap m;
        for (const QString &campo : campos) {
            // Reading uses the field's own spelling, the row its lower-case form; a field listed
            // as both money and date is treated as money.
            const QString chave = campo.toLower();
            const QVariant v = valor(l, campo);
            if (dinheiro.contains(chave, Qt::CaseInsensitive))
                m.insert(chave, Currency::fromVariant(v).toInvariantString());
            else if (datas.contains(chave, Qt::CaseInsensitive))
                m.insert(chave, v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(procedures::sql::dateTime(v)));
            else
                m.insert(chave, v.isNull() ? QString() : v.toString().trimmed());
        }
        r << m;
    }
    return r;
}

QList<QVariantMap> ParaImpressao(const PaginaDaConsulta &p, const QStringList &dinheiro, const QStringList &datas)
{
    return ParaImpressao(int(p.linhas.size()), [&p](int l, const QString &c) { return p.valor(l, c); }, p.colunas,
                         dinheiro, datas);
}

QVariant ValorParaPlanilha(const QVariant &v, vx::FormatoDaColuna formato)
{
    using F = vx::FormatoDaColuna;
    // Leaves the cell empty instead of letting a missing amount turn into 0.
    if (v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty())
        return {};
    switch (formato) {
    case F::Dinheiro:
    case F::Quantidade:
    case F::Quantidade4:
        return Currency::fromVariant(v).toDouble();
    case F::Inteiro:
    case F::Codigo5:
    case F::Codigo6:
        return v.toLongLong();
    case F::Data:
    case F::DataLonga:
    case F::DataHora:
    case F::Hora:
        return procedures::sql::dateTime(v);
    default:
        return v.toString().trimmed();
    }
}

PaginaDaConsulta LerTudo(Session &s, const ConsultaPaginada &c)
{
    // The largest int as page size makes the first page the whole result, all held in memory.
    return LerPagina(s, c, {}, std::numeric_limits<int>::max());
}

} // namespace vx::sales::relatorios::faturamento
