/*
 * Prepares the text of an overdue reminder and writes what the user decides about it. Adiar and
 * Entregar both find the table through alvo and address the row by code and company. They share
 * the columns qt (postponements so far) and nvhora (when the item comes back), and take the
 * current time from the caller.
 */
#include "registers/auxiliary/AcoesDoLembrete.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/LembretesEmAtraso.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers::AcoesDoLembrete {

namespace {

struct Alvo
{
    QString tabela, chave;
};

// Table and column names cannot be bound as parameters, so they come from this fixed mapping and
// never from the caller's text. An unknown kind throws before any SQL runs; the comparison is
// case-sensitive.
Alvo alvo(const QString &tp)
{
    if (tp == u"A")
        return {u"t_ligcli"_s, u"autocod"_s};
    if (tp == u"L")
        return {u"t_contato"_s, u"cdcont"_s};
    throw Error(u"Tipo de lembrete desconhecido: \"%1\"."_s.arg(tp));
}

} // namespace

QStringList LinhasDoMemo(const shell::LembreteEmAtraso &item)
{
    QStringList linhas;
    // " a; ;b " gives the two lines "a" and "b".
    for (const QString &assunto : {item.assunto, item.assunto2, item.assunto3})
        for (const QString &parte : assunto.trimmed().split(u';'))
            if (!parte.trimmed().isEmpty())
                linhas << parte.trimmed();
    return linhas;
}

void Adiar(Session &session, const QString &tp, int cod, int emp, const QDateTime &agora)
{
    const Alvo a = alvo(tp);
    // Both columns are computed from the values before the update, as one
    // statement sees them. PostgreSQL types the moments of a CASE as text
    // unless told; SQLite keeps them as the text it stores.
    const QString momento = session.dialect().isPostgreSQL() ? u"CAST(? AS TIMESTAMP)"_s : u"?"_s;
    // The bound moments must stay in the order 15, 10, 5 minutes, matching the three uses of %3.
    // At 09:00 a row with qt = 1 gets nvhora 09:10 and qt = 2; a null qt counts as 0.
    session.command(u"UPDATE %1 SET "
                    "nvhora = CASE WHEN COALESCE(qt, 0) >= 3 THEN NULL WHEN COALESCE(qt, 0) = 0 THEN %3 "
                    "WHEN qt = 1 THEN %3 ELSE %3 END, "
                    "qt = CASE WHEN COALESCE(qt, 0) >= 3 THEN 0 ELSE COALESCE(qt, 0) + 1 END "
                    "WHERE %2 = ? AND cdemp = ?"_s.arg(a.tabela, a.chave, momento),
                    {procedures::sql::bind(agora.addSecs(15 * 60)), procedures::sql::bind(agora.addSecs(10 * 60)),
                     procedures::sql::bind(agora.addSecs(5 * 60)), cod, emp});
}

QStringList Operadores(Session &session)
{
    QStringList nomes;
    QSqlQuery q = session.exec(u"SELECT nome FROM t_tecnico WHERE COALESCE(TRIM(nome), '') <> '' ORDER BY nome"_s);
    while (q.next())
        nomes << q.value(0).toString().trimmed();
    // Releases the first result before q is reused for the salespeople.
    q.finish();
    if (!nomes.isEmpty())
        return nomes;
    q = session.exec(u"SELECT deven FROM t_vende WHERE COALESCE(TRIM(deven), '') <> '' "
                     "AND COALESCE(naosomafat, '') <> 'S' AND ativosn = 'S' ORDER BY cdven"_s);
    while (q.next())
        nomes << q.value(0).toString().trimmed();
    return nomes;
}

void Entregar(Session &session, const QString &tp, int cod, int emp, const QString &operador, const QDateTime &agora)
{
    const Alvo a = alvo(tp);
    // With qt back at 0, the next Adiar starts again at 15 minutes.
    session.command(u"UPDATE %1 SET qt = 0, nvhora = ?, operador = ? WHERE %2 = ? AND cdemp = ?"_s.arg(a.tabela, a.chave),
                    {procedures::sql::bind(agora.addSecs(60 * 60)), operador.trimmed(), cod, emp});
}

} // namespace vx::registers::AcoesDoLembrete
