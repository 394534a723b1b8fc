#include "core/dm/Referencias.h"

#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "core/util/Error.h"

namespace vx {

namespace {

struct Comparacao
{
    orm::ColumnRef coluna;
    QVariant valor;
};

// The value as the referring column holds it: a key kept as text in one
// table and as a number in another (a carrier's number) is still the same
// key; a text that is no number cannot be in a numeric column.
std::optional<QVariant> comoNaColuna(const orm::ColumnDef &c, const QVariant &valor)
{
    switch (c.type) {
    case orm::ValueType::String:
        return QVariant(valor.toString().trimmed());
    case orm::ValueType::Integer:
    case orm::ValueType::SmallInt: {
        bool ok = false;
        const qlonglong n = valor.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(n);
    }
    default:
        return valor;
    }
}

bool excluida(const QList<orm::ColumnRef> &exceto, const orm::ColumnRef &c)
{
    for (const orm::ColumnRef &e : exceto)
        if (e.table.compare(c.table, Qt::CaseInsensitive) == 0 && e.column.compare(c.column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QList<const orm::TableDef *> TabelasDoBanco(const Dialect &dialeto)
{
    QList<const orm::TableDef *> tabelas;
    for (const TabelaDoEsquema &t : EsquemaBase::Tabelas())
        tabelas << &t.definicao(dialeto);
    return tabelas;
}

QList<orm::ColumnRef> ReferenciasA(const Dialect &dialeto, QStringView tabela, QStringView coluna)
{
    return orm::referencesTo(TabelasDoBanco(dialeto), tabela, coluna);
}

std::optional<orm::ColumnRef> ReferenciaEmUso(Session &s, QStringView tabela, QStringView coluna, const QVariant &valor,
                                              const QList<orm::ColumnRef> &exceto)
{
    QList<Comparacao> comparacoes;
    for (const orm::ColumnRef &r : ReferenciasA(s.dialect(), tabela, coluna)) {
        if (excluida(exceto, r))
            continue;
        const TabelaDoEsquema *t = EsquemaBase::Tabela(r.table);
        const orm::TableDef &def = t->definicao(s.dialect());
        const int i = def.indexOf(r.column);
        if (std::optional<QVariant> v = comoNaColuna(def.columns[std::size_t(i)], valor))
            comparacoes << Comparacao{r, *v};
    }
    if (comparacoes.isEmpty())
        return std::nullopt;
    // Table and column names come from the definitions, never from input.
    QStringList partes;
    QVariantList valores;
    for (qsizetype i = 0; i < comparacoes.size(); ++i) {
        const orm::ColumnRef &c = comparacoes[i].coluna;
        partes << QStringLiteral("SELECT %1 AS n WHERE EXISTS (SELECT 1 FROM %2 WHERE %3 = ?)").arg(i).arg(c.table, c.column);
        valores << comparacoes[i].valor;
    }
    const QVariant n = s.scalar(QStringLiteral("SELECT MIN(n) FROM (%1) usos").arg(partes.join(u" UNION ALL ")), valores);
    if (n.isNull() || !n.isValid())
        return std::nullopt;
    return comparacoes[n.toInt()].coluna;
}

void ExigirRegistroSemUso(Session &s, QStringView tabela, QStringView coluna, const QVariant &valor,
                          const QList<orm::ColumnRef> &exceto)
{
    if (const std::optional<orm::ColumnRef> uso = ReferenciaEmUso(s, tabela, coluna, valor, exceto))
        throw Error(QString::fromUtf16(MensagemRegistroEmUso),
                    QStringLiteral("%1.%2 = %3 em %4.%5")
                        .arg(tabela.toString(), coluna.toString(), valor.toString(), uso->table, uso->column));
}

} // namespace vx
