#pragma once

#include "core/db/Dialect.h"
#include "core/orm/TableDef.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vx {

class ContextoDoPasso;

// Columns a table works out from its other columns when they are read: the
// generated columns the entity does not map (its definition keeps their
// expressions). Storing them cost every insert their expressions and only
// reports read them. SQLite keeps them as VIRTUAL columns. PostgreSQL has
// no such columns: its table has none of them, the views work them out from
// the expression, and a function of the row by each column's name keeps a
// qualified read (`SELECT i.perccusto FROM t_itsven i`) working.
namespace ColunasCalculadas {

bool calculadaNaLeitura(const orm::ColumnDef &coluna);

// The table's columns computed on read (none for most tables).
std::vector<const orm::ColumnDef *> daTabela(const orm::TableDef &tabela);

// The column's expression with every column of the table it reads written
// as `alias.column`.
QString expressao(const orm::TableDef &tabela, const orm::ColumnDef &coluna, const QString &alias);

// What a statement reads for column `nome` of table `tabela` (by the
// definitions' names) through `alias`: the column itself on SQLite, its
// expression in the column's type on PostgreSQL.
QString leitura(const Dialect &dialect, const char *tabela, const char *nome, const QString &alias);

// A database made while these columns were stored: on SQLite each stored
// one becomes VIRTUAL, on PostgreSQL it is dropped; the views are dropped
// and written again around the change. Then the functions are written
// where missing. Changes no row.
void garantir(ContextoDoPasso &ctx);

} // namespace ColunasCalculadas
} // namespace vx
