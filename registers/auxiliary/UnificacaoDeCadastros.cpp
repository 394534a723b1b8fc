/*
 * Lists the salespeople and cities that can be merged, counts the rows that name a customer, and
 * merges two customers, salespeople or cities. Each merge fills an orm::Unification with the key
 * column, both codes and the change stamps, and UnificarRegistros carries it out. What the
 * reference marks cannot express is written here first, inside a transaction that also covers that
 * call: stock exits for customers, city names in addresses for cities. The counts of
 * MovimentoDoCliente are what ResumirMovimento adds up.
 */
#include "registers/auxiliary/UnificacaoDeCadastros.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/orm/Unificacao.h"
#include "core/procedures/SqlSupport.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// MovimentoDoCliente leaves this column out of its count and UnificarClientes lists it as removed
// with the origin, so both treat addresses as part of the customer.
const orm::ColumnRef EnderecosDoCliente{u"T_ENDCLI"_s, u"CDCLI"_s};
// CLIFOR names a customer on exits and a supplier on entries: no mark can
// say so, so exits are moved by their own statement.
const orm::ColumnRef SaidasDoCliente{u"T_MOVEST"_s, u"CLIFOR"_s};

QList<orm::RegistroUnificavel> lista(Session &s, const QString &sql)
{
    QList<orm::RegistroUnificavel> l;
    QSqlQuery q = s.exec(sql);
    while (q.next())
        l << orm::RegistroUnificavel{q.value(0).toInt(), q.value(1).toString()};
    return l;
}

QVariant ligado(const QDateTime &agora)
{
    return procedures::sql::bind(QVariant(agora));
}

orm::Unification unificacao(const char *tabela, const char *coluna, int origem, int destino)
{
    orm::Unification u;
    u.table = QString::fromLatin1(tabela);
    u.column = QString::fromLatin1(coluna);
    u.origin = origem;
    u.destination = destino;
    return u;
}

// A list of one borrows the comparison of orm::listsColumn, so columns are matched here by the
// same rule as there.
bool mesmaColuna(const orm::ColumnRef &a, const orm::ColumnRef &b)
{
    return orm::listsColumn({a}, b);
}

} // namespace

QList<orm::RegistroUnificavel> VendedoresUnificaveis(Session &s)
{
    QList<orm::RegistroUnificavel> l = lista(s, u"SELECT CDVEN, DEVEN FROM T_VENDE ORDER BY DEVEN, CDVEN"_s);
    for (orm::RegistroUnificavel &c : l)
        c.texto = c.texto.trimmed();
    return l;
}

QList<orm::RegistroUnificavel> CidadesUnificaveis(Session &s)
{
    // Cities of one name come in order of key, which keeps the list in the same order at each
    // reading; the state in the text tells them apart.
    QList<orm::RegistroUnificavel> l;
    QSqlQuery q = s.exec(u"SELECT AUTOCOD, DECID, UF FROM T_CID ORDER BY DECID, AUTOCOD"_s);
    while (q.next())
        l << orm::RegistroUnificavel{q.value(0).toInt(),
                                q.value(1).toString().trimmed() + u" - "_s + q.value(2).toString().trimmed()};
    return l;
}

QList<UsoDoCadastro> MovimentoDoCliente(Session &s, int cliente)
{
    QList<UsoDoCadastro> usos;
    const QList<const orm::TableDef *> tabelas = TabelasDoBanco(s.dialect());
    for (const orm::TableDef *t : tabelas) {
        if (t->isView() || t->isRecord() || t->isSecondary())
            continue;
        // A definition keeps columns in two lists, and both are walked: a marked column found only
        // in schemaColumns would otherwise go uncounted.
        for (const std::span<const orm::ColumnDef> colunas : {t->columns, t->schemaColumns})
        for (const orm::ColumnDef &def : colunas) {
            const orm::ColumnRef c{t->tableName(), def.bareColumnName()};
            if (!def.refersTo(u"T_CLI", u"CDCLI") || mesmaColuna(c, EnderecosDoCliente))
                continue;
            // A customer code kept as text is compared as text.
            const std::optional<QVariant> valor = orm::valueForColumn(def, cliente);
            if (!valor)
                continue;
            // Names come from the table definitions, never from input.
            const qint64 n =
                s.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(c.table, def.columnName()), {*valor}).toLongLong();
            if (n > 0)
                usos << UsoDoCadastro{c, n};
        }
    }
    // Without the test of ST, the entries of supplier 7 would count as movement of customer 7.
    const qint64 saidas =
        s.scalar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CLIFOR = ? AND ST = 'S'"_s, {cliente}).toLongLong();
    if (saidas > 0)
        usos << UsoDoCadastro{SaidasDoCliente, saidas};
    return usos;
}

ResumoDoMovimento ResumirMovimento(const QList<UsoDoCadastro> &usos)
{
    // Each use goes into exactly one sum, so the five together equal all the rows counted. The
    // match is by column, not by table: 3 rows in T_VENDAS.CDCLI_V and 2 exits in T_MOVEST.CLIFOR
    // give vendas 3 and outros 2.
    ResumoDoMovimento r;
    for (const UsoDoCadastro &u : usos) {
        if (mesmaColuna(u.coluna, {u"T_VENDAS"_s, u"CDCLI_V"_s}))
            r.vendas += u.registros;
        else if (mesmaColuna(u.coluna, {u"T_CHEQUES"_s, u"CDCLI"_s}))
            r.cheques += u.registros;
        else if (mesmaColuna(u.coluna, {u"T_OFS"_s, u"CDCLI"_s}))
            r.ofs += u.registros;
        else if (mesmaColuna(u.coluna, {u"T_REC"_s, u"CODCLI"_s}))
            r.titulos += u.registros;
        else
            r.outros += u.registros;
    }
    return r;
}

void UnificarClientes(Session &s, int origem, int destino, bool excluirOrigem, const QDateTime &agora)
{
    orm::Unification u = unificacao("T_CLI", "CDCLI", origem, destino);
    u.removedWithOrigin = {EnderecosDoCliente};
    u.keepOrigin = !excluirOrigem;
    const QVariant now = ligado(agora);
    u.stamps = {{u"T_VENDAS"_s, u"DTSTAT_V"_s, now},
                {u"T_CHEQUES"_s, u"DTSTATUS"_s, now},
                {u"T_REC"_s, u"DTSTA"_s, now},
                {u"T_DEBCRECLI"_s, u"DATAALTERACAO"_s, now},
                {u"T_ORC"_s, u"DTALTORC"_s, now}};
    // Opened before the exits are moved, so that they and the merge are kept or dropped together:
    // a failure in UnificarRegistros leaves before the commit. The condition below skips only the
    // update of the exits; an equal or missing pair still reaches UnificarRegistros, which refuses
    // it.
    Transaction tx(s);
    if (origem != destino && origem > 0 && destino > 0
        && s.scalar(u"SELECT 1 FROM T_CLI WHERE CDCLI = ?"_s, {destino}).isValid())
        s.command(u"UPDATE T_MOVEST SET CLIFOR = ? WHERE CLIFOR = ? AND ST = 'S'"_s, {destino, origem});
    UnificarRegistros(s, u);
    tx.commit();
}

void UnificarVendedores(Session &s, int origem, int destino, const QDateTime &agora)
{
    orm::Unification u = unificacao("T_VENDE", "CDVEN", origem, destino);
    u.stamps = {{u"T_VENDAS"_s, u"DTSTAT_V"_s, ligado(agora)}};
    UnificarRegistros(s, u);
}

void UnificarCidades(Session &s, int origem, int destino, const QDateTime &agora)
{
    orm::Unification u = unificacao("T_CID", "AUTOCOD", origem, destino);
    const QVariant now = ligado(agora);
    u.stamps = {{u"T_CLI"_s, u"DATAULTALT"_s, now}, {u"T_CLI"_s, u"UPDATEDAT"_s, now}};
    Transaction tx(s);
    // Both names must be read before the merge, which removes the origin's row. They are kept as
    // stored, untrimmed, because the addresses are compared with the exact text; a code without a
    // row gives an invalid value and no address is touched.
    const QVariant de = s.scalar(u"SELECT DECID FROM T_CID WHERE AUTOCOD = ?"_s, {origem});
    const QVariant para = s.scalar(u"SELECT DECID FROM T_CID WHERE AUTOCOD = ?"_s, {destino});
    // Brought to the form the statement below gives the address's state, trimmed and in upper
    // case: with origin state "MG", an address in " mg " or with a blank state is renamed, one in
    // "BA" is not.
    const QString ufDe = s.scalar(u"SELECT UF FROM T_CID WHERE AUTOCOD = ?"_s, {origem}).toString().trimmed().toUpper();
    // A city's name is not unique across states (there are Santa Luzias in
    // several): only the addresses in the origin's state, or with no state
    // at all, are that city. The others keep their names.
    if (origem != destino && de.isValid() && para.isValid() && de.toString() != para.toString())
        for (const auto &[cidade, estado] : {std::pair{"CIDCLI", "ESTCLI"}, {"CIDCOB", "ESTCOB"}, {"CIDENT", "ESTENT"}})
            s.command(u"UPDATE T_CLI SET %1 = ?, DATAULTALT = ?, UPDATEDAT = ? "
                      "WHERE %1 = ? AND (UPPER(TRIM(%2)) = ? OR %2 IS NULL OR TRIM(%2) = '')"_s.arg(
                          QLatin1StringView(cidade), QLatin1StringView(estado)),
                      {para.toString(), now, now, de.toString(), ufDe});
    // This moves the columns that hold the city's key; the names rewritten above are plain text in
    // T_CLI, which no key leads to.
    UnificarRegistros(s, u);
    tx.commit();
}

} // namespace vx::registers
