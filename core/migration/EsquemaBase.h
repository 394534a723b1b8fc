#pragma once

#include "core/db/Dialect.h"
#include "core/orm/TableDef.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace vx {

class ContextoDoPasso;
class Session;

// One table of the baseline: the entity's columns (or the schema's own
// definition) with what its definition holds for the schema only (the
// columns and defaults the versions added), per engine.
class TabelaDoEsquema
{
public:
    explicit TabelaDoEsquema(const orm::TableDef *definicao);
    TabelaDoEsquema(const TabelaDoEsquema &) = delete;
    TabelaDoEsquema &operator=(const TabelaDoEsquema &) = delete;

    QString nome() const { return m_nome; }
    // The definition with the defaults written for the engine.
    const orm::TableDef &definicao(const Dialect &dialect) const;
    // CHECK and FOREIGN KEY clauses of the table, for its CREATE TABLE.
    QStringList restricoes(const Dialect &dialect) const;
    QString criar(const Dialect &dialect) const;

private:
    struct PorMotor
    {
        std::vector<orm::ColumnDef> colunas;
        orm::TableDef definicao;
    };
    void montar(PorMotor &alvo, const std::vector<orm::ColumnDef> &colunas, const Dialect &dialect);

    QString m_nome;
    const orm::TableDef *m_origem;
    std::deque<QByteArray> m_textos;
    PorMotor m_sqlite;
    PorMotor m_postgresql;
};

struct IndiceDoEsquema
{
    QString nome;
    QString tabela;
    QStringList colunas;
    bool unico = false;
    QString onde;  // a partial index: the condition on the rows it covers
};

// The schema as it stands after the last version: every table with its
// columns, defaults, keys and checks, the indexes, the views and the
// change-stamping triggers.
namespace EsquemaBase {

// On PostgreSQL, the FROM and WHERE of a read of the current schema's table
// columns in the catalog ("a" the column, "c" its table), for a query to
// narrow further with " AND …". Read from pg_catalog by the schema's own
// tables: information_schema.columns goes over every schema's columns, and
// a server holding many schemas (many copies of the database, each test's
// own) with much churn in its catalog takes minutes over it.
QString ColunasDoEsquemaNoCatalogo();


const std::deque<TabelaDoEsquema> &Tabelas();
const TabelaDoEsquema *Tabela(const QString &nome);
const QList<IndiceDoEsquema> &Indices();
// Indexes of earlier versions that one of Indices() replaces; dropped once
// their replacement exists.
const QStringList &IndicesSubstituidos();

bool tabelaExiste(Session &session, const QString &tabela);
// Lower-case column names of a table as the database reports them.
QStringList colunasDoBanco(Session &session, const QString &tabela);
// No table at all (a new file, or an empty PostgreSQL schema).
bool bancoVazio(Session &session);

// The rows that repeat the key of unique index `indice` (among those it
// covers), as the Portuguese warning the schema check gives instead of
// creating it; empty when none do.
QString linhasRepetidasDoIndice(Session &session, const IndiceDoEsquema &indice);

// Creates the whole baseline on an empty database in one transaction,
// with its seed rows and the configuration row stamped with `versao`.
void criar(Session &session, const QString &versao);

// Brings a database that reads older than the baseline forward: creates
// the missing tables, adds the missing columns and indexes, and writes the
// views and stamping triggers again. Sends every statement through the
// step's context; touches no row.
void garantir(ContextoDoPasso &ctx);

// The indexes and the objects the sale services rely on (ObjetosDasVendas),
// written so that running them again changes nothing. Part of the baseline
// and of garantir, and run again after every migration, so that a database
// whose version needs no block still gets what was added since.
void garantirIndicesEObjetos(ContextoDoPasso &ctx);
// PostgreSQL only: changes a column's type, which PostgreSQL refuses while a
// view or a trigger reads the column. Its triggers are made again as they
// were; its views are dropped, and the next garantirIndicesEObjetos makes
// the schema's views again.
void trocarTipoDaColuna(Session &session, const QString &tabela, const QString &coluna, const QString &tipo);

// Refreshes the planner's statistics of the given tables (every table of
// the schema when none is given): after the baseline, and after a bulk load
// that changed a table's size by much, so the planner keeps choosing the
// indexes.
void atualizarEstatisticas(Session &session, const QStringList &tabelas = {});

} // namespace EsquemaBase
} // namespace vx
