#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

namespace vx {

class Session;
class Transaction;

// Reads the rows of one statement a few at a time, so a long month of
// invoices never sits whole in memory: on SQLite a forward-only query steps
// the rows as they are asked for; on PostgreSQL, whose client would take the
// whole result at once, a cursor inside a transaction (the caller's, or one
// of its own that a read never commits) hands them over `lote` at a time.
// The values are bound, never written into the text.
class LeituraEmFluxo
{
public:
    LeituraEmFluxo(Session &sessao, const QString &sql, const QVariantList &valores, int lote = 2000);
    ~LeituraEmFluxo();
    LeituraEmFluxo(const LeituraEmFluxo &) = delete;
    LeituraEmFluxo &operator=(const LeituraEmFluxo &) = delete;

    // The next row; false once there is none. Throws DbError.
    bool proxima();
    // By the column's name or alias, letter case aside; a name the
    // statement does not give is an invalid value.
    QVariant valor(const QString &coluna) const;
    QVariant valor(int coluna) const { return m_consulta.value(coluna); }

private:
    void buscarLote();

    Session &m_sessao;
    QSqlQuery m_consulta;
    std::unique_ptr<Transaction> m_transacao;
    QString m_cursor; // empty on SQLite
    int m_lote;
    int m_noLote = 0;
    bool m_fim = false;
    // Column positions by the names asked for, found once: asking Qt by
    // name builds the result's record on every call. A name asked again is
    // mostly the same literal, found by its buffer before its letters.
    struct Coluna
    {
        QString nome;
        int indice;
    };
    mutable QList<Coluna> m_colunas;
};

} // namespace vx
