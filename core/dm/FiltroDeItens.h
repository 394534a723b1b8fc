#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vx {

// The user's restrictions on item searches (t_Filven, one line each), read
// against a small grammar so that a stored line can never change what a
// search statement does:
//
//   line       := connective column operator literal
//   connective := AND | OR
//   column     := one of Colunas(), optionally prefixed "t_itens."
//   operator   := = | <> | != | < | <= | > | >= | LIKE | NOT LIKE
//   literal    := 'text' (a quote doubled inside) | a number
//
// Every literal becomes a bound value; a line that does not follow the
// grammar is refused, naming the line.
class FiltroDeItens
{
public:
    struct Condicao
    {
        QString conectivo; // "AND" or "OR"
        QString coluna;    // lower case, without prefix
        QString operador;  // "=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE"
        QVariant valor;
    };

    // The columns of t_itens a line may name.
    static const QStringList &Colunas();
    // One line; throws vx::Error ("Filtro de itens inválido: ...") when it does not parse.
    static Condicao Ler(const QString &linha);
    // The lines as one group to append to a WHERE clause
    // (" AND (t_itens.mrcitem = ? OR t_itens.mrcitem = ?)"), each literal a
    // "?" placeholder, with `valores` receiving the values in order; the
    // group keeps an OR line from undoing the search's own conditions (the
    // first line's connective joins the group itself). `prefixo` qualifies
    // the columns. Blank lines are skipped; nothing at all gives "".
    static QString Montar(const QStringList &linhas, QVariantList &valores,
                          const QString &prefixo = QStringLiteral("t_itens."));
};

} // namespace vx
