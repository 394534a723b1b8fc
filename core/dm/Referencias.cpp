/*
 * Finds the columns that point at a register's key and uses them to refuse a removal or to merge
 * two rows. Each search starts from TabelasDoBanco, so a column counts only when its table
 * definition carries the reference mark.
 */
#include "core/dm/Referencias.h"

#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "core/orm/Unificacao.h"
#include "core/util/Error.h"

namespace vx {

QList<const orm::TableDef *> TabelasDoBanco(const Dialect &dialeto)
{
    QList<const orm::TableDef *> tabelas;
    // The list holds addresses of the schema's own definitions; whoever receives it must not
    // delete them.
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
    // The exceptions leave the list before the query runs, so a row held only by them does not
    // block the removal.
    QList<orm::ColumnRef> colunas;
    for (const orm::ColumnRef &r : ReferenciasA(s.dialect(), tabela, coluna))
        if (!orm::listsColumn(exceto, r))
            colunas << r;
    return orm::firstColumnHolding(s, TabelasDoBanco(s.dialect()), colunas, valor);
}

UnificacaoFeita UnificarRegistros(Session &s, const orm::Unification &unificacao)
{
    return orm::unify(s, TabelasDoBanco(s.dialect()), unificacao);
}

void ExigirRegistroSemUso(Session &s, QStringView tabela, QStringView coluna, const QVariant &valor,
                          const QList<orm::ColumnRef> &exceto)
{
    // The detail names the key and its holder: value 7 of a.b found in c.d reads "a.b = 7 em c.d".
    if (const std::optional<orm::ColumnRef> uso = ReferenciaEmUso(s, tabela, coluna, valor, exceto))
        throw Error(QString::fromUtf16(MensagemRegistroEmUso),
                    QStringLiteral("%1.%2 = %3 em %4.%5")
                        .arg(tabela.toString(), coluna.toString(), valor.toString(), uso->table, uso->column));
}

} // namespace vx
