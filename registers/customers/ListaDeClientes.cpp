/*
 * Feeds and edits the customer grid over t_cli. For reading, a filter becomes three pieces of SQL:
 * colunasDaLista gives the SELECT list, condicoes the WHERE and ordemDa the sort; Pagina joins
 * them for one page, while Chaves and Linhas split the work into an ordered key list and slices of
 * rows. Totais and Contar reuse the same conditions, so their figures describe the same customers.
 * Text and bound values grow side by side, and the values must follow the order of the "?" marks
 * in the finished statement. The writing methods look a column name up in a fixed list before it
 * enters any SQL.
 */
#include "registers/customers/ListaDeClientes.h"

#include "core/db/AjustesDaConsulta.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/migration/BuscaDeClientes.h"
#include "core/migration/BuscaPorTrigramas.h"
#include "core/migration/EsquemaBase.h"
#include "core/orm/Record.h"
#include "core/util/Error.h"

#include <QHash>
#include <QSqlRecord>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// A column of the list and its expression; "{r}" marks the responsible's
// fallback of a blank value.
struct ColunaDaLista
{
    // Used both as the alias in the SELECT and as the name callers ask for. ordemDa also turns it
    // into "c.<nome>", so a new entry that is not a real column of t_cli needs a branch of its own
    // there, as Dias and Pendente have.
    const char *nome;
    // Plain SQL over the aliases c (the customer), r (his responsible) and e (the company), or one
    // of the markers that colunasDaLista replaces. A statement that uses the list therefore has to
    // join both r and e.
    const char *expressao;
};

// The order here is the order of the values in each row returned, and Colunas() repeats it; code
// that needs a position looks it up by name, so entries can be moved together with their
// expression. In "{r:contato:decli}" the first name is the customer's column and the second the
// responsible's: a blank contact shows the responsible's name.
const ColunaDaLista ColunasDaLista[] = {
    {"ativocli", "c.ativocli"},
    {"cdcli", "c.cdcli"},
    {"cdemp", "c.cdemp"},
    {"decli", "c.decli"},
    {"dddcli", "COALESCE(c.dddcli, e.dddemp)"},
    {"fonecli", "{r:fonecli:fonecli}"},
    {"contato", "{r:contato:decli}"},
    {"fantcli", "CASE WHEN TRIM(COALESCE(c.fantcli, '')) = '' THEN c.decli ELSE c.fantcli END"},
    {"codvencli", "c.codvencli"},
    {"lmtcredcli", "c.lmtcredcli"},
    {"cnpj_cpfcli", "c.cnpj_cpfcli"},
    {"insc_rgcli", "c.insc_rgcli"},
    {"inscmun", "c.inscmun"},
    {"suframa", "c.suframa"},
    {"datacadcli", "c.datacadcli"},
    {"pais", "c.pais"},
    {"endcli", "{r:endcli:endcli}"},
    {"numcli", "c.numcli"},
    {"baicli", "{r:baicli:baicli}"},
    {"cepcli", "{r:cepcli:cepcli}"},
    {"cidcli", "{r:cidcli:cidcli}"},
    {"estcli", "{r:estcli:estcli}"},
    {"faxcli", "c.faxcli"},
    {"celcli", "c.celcli"},
    {"emailcli", "c.emailcli"},
    {"usucadcli", "c.usucadcli"},
    {"aval_cli", "c.aval_cli"},
    {"Pendente", "{pendente}"},
    {"portcli", "c.portcli"},
    {"grupocli", "c.grupocli"},
    {"segcli", "c.segcli"},
    {"obscli1", "c.obscli1"},
    {"Dias", "{dias}"},
};

// The text form sorts as the moments do. Callers pair 00:00:00 for the first day with 23:59:59 for
// the last, so both end days of a period count whole.
QString momento(const QDate &d, const QTime &t)
{
    return QDateTime(d, t).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// A code box: a text that is no number matches nothing.
QVariant inteiro(const QString &t)
{
    // toInt refuses the text as a whole when part of it is no digit: "12a" leaves ok false instead
    // of giving 12.
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    // A typed NULL rather than an error: "column = NULL" is not true for any row, so the filter
    // gives an empty list.
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
}

// Every row the query gives, whole, the query closed after.
QList<QVariantList> linhasDa(QSqlQuery &q)
{
    QList<QVariantList> linhas;
    // The width comes from the result itself, so this serves any SELECT without knowing its
    // columns.
    const int n = q.record().count();
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < n; ++i)
            l << q.value(i);
        linhas << l;
    }
    q.finish();
    return linhas;
}

} // namespace

// Only the first two characters of the company type are kept, because the branches below compare
// with "01", "04" and "08". The day counts use the `hoje` given here and not the database's clock,
// so a list and its totals read from one object agree even across midnight.
ListaDeClientes::ListaDeClientes(Session &session, QString tipoEmpresa, int codcons, QDate hoje)
    : m_session(session), m_tipo(tipoEmpresa.left(2)), m_codcons(codcons), m_hoje(hoje)
{
}

// Built once from ColunasDaLista on the first call; the reference stays valid afterwards, since
// the list is static. Its order is that of the rows given by Pagina, Linhas and Cliente.
const QStringList &ListaDeClientes::Colunas()
{
    static const QStringList nomes = [] {
        QStringList n;
        for (const ColunaDaLista &c : ColunasDaLista)
            n << QString::fromLatin1(c.nome);
        return n;
    }();
    return nomes;
}

// Classes a day count for the legend; the ranges must stay equal to the SUMs in Totais, or the
// totals stop matching the rows. 3 gives group 0, -10 gives 1, -75 gives 2, 12 gives 3 and 40
// gives 4. From -60 to -31 no group applies: -45 gives -1.
int ListaDeClientes::GrupoDaLegenda(int dias)
{
    if (dias >= 0 && dias <= 5)
        return 0;
    if (dias >= -30 && dias <= -1)
        return 1;
    if (dias < -60)
        return 2;
    if (dias >= 6 && dias <= 19)
        return 3;
    if (dias >= 20)
        return 4;
    return -1;
}

// Yields SQL, not a number. Each side is placed exactly once in the text, so a side that contains
// "?" marks needs its values bound only once. From 2024-01-31 to 2024-02-02 the result is 2,
// swapped it is -2, and a NULL on either side makes the whole count NULL.
QString ListaDeClientes::diferenca(const QString &de, const QString &ate) const
{
    // Whole days from `de` to `ate`, as the original server's datediff(day).
    if (m_session.dialect().isSQLite())
        return u"CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)"_s.arg(de, ate);
    // Subtracting two dates in PostgreSQL gives an integer; the casts drop the time of day first,
    // so 23:00 to 01:00 of the next day counts as 1.
    return u"(CAST(%2 AS date) - CAST(%1 AS date))"_s.arg(de, ate);
}

// Picks the expression of the Dias column by company type and date kind. Only the options of type
// "04" add "?" marks, and their values are appended to `valores` in the same order. With
// `comoOutroTipo` the company type is ignored, so the result comes from the last two returns and
// binds nothing; ordemDa depends on that, because it throws its value list away.
QString ListaDeClientes::dias(TipoDeData tipoData, bool comoOutroTipo, QVariantList &valores,
                              const FiltroDeClientes &filtro) const
{
    // The date of the day the list is read, as a literal of digits (no
    // user text reaches it).
    const QString hoje = m_session.dialect().isSQLite() ? u"'%1'"_s.arg(m_hoje.toString(Qt::ISODate))
                                                        : u"DATE '%1'"_s.arg(m_hoje.toString(Qt::ISODate));
    const int opcao = tipoData == TipoDeData::Opcao1 ? 1 : tipoData == TipoDeData::Opcao2 ? 2
                      : tipoData == TipoDeData::Opcao3                                   ? 3
                                                                                           : 0;
    const QString tipo = comoOutroTipo ? QString() : m_tipo;
    if (tipo == u"04"_s) {
        // The nearest equipment date inside the chosen period, counted from today: with today
        // 2024-03-10 and the date 2024-03-15 the column shows 5, and a date already past shows a
        // negative number. Without equipment in the period MIN is NULL, and so is the count.
        if (opcao > 0) {
            static const char *const colunas[] = {"prox_filtro", "prox_higiene", "prev_troca"};
            const QString col = QString::fromLatin1(colunas[opcao - 1]);
            QString sub = u"(SELECT MIN(q.%1) FROM t_equip q WHERE q.id_cliente = c.cdcli"_s.arg(col);
            // The period opens 30 days before its first day: 2024-05-31 reads from 2024-05-01
            // 00:00:00. condicoes applies the same shift when it chooses the customers; with the
            // two apart, a customer could be listed with no day count.
            if (filtro.ini.isValid()) {
                sub += u" AND q.%1 >= ?"_s.arg(col);
                valores << momento(filtro.ini.addDays(-30), QTime(0, 0));
            }
            if (filtro.fin.isValid()) {
                sub += u" AND q.%1 <= ?"_s.arg(col);
                valores << momento(filtro.fin, QTime(23, 59, 59));
            }
            return diferenca(hoje, sub + u')');
        }
        if (tipoData == TipoDeData::Alteracao)
            return diferenca(u"c.dataultalt"_s, hoje);
        return diferenca(u"c.datacadcli"_s, hoje);
    }
    if (tipo == u"01"_s) {
        // Here the count runs from today to the customer's latest document, so a last sale ten
        // days ago gives -10. A customer with no such document gets NULL.
        switch (tipoData) {
        case TipoDeData::Opcao1:
            return diferenca(hoje, u"(SELECT MAX(v.emisven_v) FROM t_vendas v WHERE v.cdcli_v = c.cdcli AND "
                                   "v.status_v <> 'C')"_s);
        case TipoDeData::Opcao2:
            return diferenca(hoje, u"(SELECT MAX(o.data) FROM t_orc o WHERE o.cdcli = c.cdcli)"_s);
        case TipoDeData::Opcao3:
            return diferenca(hoje, u"(SELECT MAX(n.emis) FROM t_nfs n WHERE n.cdcli = c.cdcli)"_s);
        case TipoDeData::Cadastro:
            return diferenca(hoje, u"c.datacadcli"_s);
        case TipoDeData::Alteracao:
            return diferenca(hoje, u"c.dataultalt"_s);
        case TipoDeData::Aniversario:
            return diferenca(u"c.datacadcli"_s, hoje);
        }
    }
    // The digit completes the column name: option 2 reads c.dtposvenda02. `opcao` is 1 to 3 at
    // this point, so no other text can end up in the name.
    if (opcao > 0)
        return diferenca(hoje, u"c.dtposvenda0%1"_s.arg(opcao));
    return diferenca(u"c.datacadcli"_s, hoje);
}

// Days from today to the earliest due date among the open titles (statit 'A'). With today
// 2024-03-10, a title due on 2024-03-01 gives -9; one due today and no open title at all both give
// 0. It binds no values, which lets ordemDa place it in the ORDER BY.
QString ListaDeClientes::pendente() const
{
    const QString hoje = m_session.dialect().isSQLite() ? u"'%1'"_s.arg(m_hoje.toString(Qt::ISODate))
                                                        : u"DATE '%1'"_s.arg(m_hoje.toString(Qt::ISODate));
    return u"COALESCE(%1, 0)"_s.arg(
        diferenca(hoje, u"(SELECT MIN(x.ventit) FROM t_rec x WHERE x.statit = 'A' AND x.codcli = c.cdcli)"_s));
}

QString ListaDeClientes::ordemDa(const FiltroDeClientes &filtro) const
{
    // The sort comes from the fixed list of columns; anything else sorts by
    // name. The code breaks ties, so the order is the same on every read.
    QString ordem = u"c.decli"_s;
    if (filtro.ordem.compare(u"Dias"_s, Qt::CaseInsensitive) == 0) {
        // The sort is the last part of the statement and its callers add no values for it, so the
        // day count is asked for in the form without "?" marks; this list stays empty.
        QVariantList semValores;
        ordem = dias(filtro.tipoData, true, semValores, filtro);
    } else if (filtro.ordem.compare(u"Pendente"_s, Qt::CaseInsensitive) == 0) {
        ordem = pendente();
    } else if (Colunas().contains(filtro.ordem, Qt::CaseInsensitive)) {
        // The name has just been found among Colunas(), which is what keeps free text out of the
        // ORDER BY. The sort uses the customer's own column, not the responsible's fallback that
        // the row may show.
        ordem = u"c."_s + filtro.ordem.toLower();
    }
    // Pages are cut by limit and offset, so a tie without a fixed order could repeat a customer on
    // one page and skip him on another.
    return ordem + u", c.cdcli"_s;
}

// Writes the SELECT list in the order of ColunasDaLista and appends to `valores` whatever the Dias
// expression binds. As the list stands before the WHERE, callers must fill these values first and
// add those of condicoes afterwards.
QString ListaDeClientes::colunasDaLista(TipoDeData tipoData, bool comoOutroTipo, QVariantList &valores,
                                        const FiltroDeClientes &filtro) const
{
    const QString hoje = m_session.dialect().isSQLite() ? u"'%1'"_s.arg(m_hoje.toString(Qt::ISODate))
                                                        : u"DATE '%1'"_s.arg(m_hoje.toString(Qt::ISODate));
    QStringList partes;
    for (const ColunaDaLista &c : ColunasDaLista) {
        QString e = QString::fromLatin1(c.expressao);
        if (e == u"{pendente}"_s) {
            e = pendente();
        } else if (e == u"{dias}"_s) {
            e = dias(tipoData, comoOutroTipo, valores, filtro);
        } else if (e.startsWith(u"{r:"_s)) {
            // Cuts "{r:" from the front and "}" from the end: "{r:contato:decli}" has 17
            // characters, mid(3, 13) leaves "contato:decli", and the split gives the customer's
            // column and the responsible's.
            const QStringList p = e.mid(3, e.size() - 4).split(u':');
            // A customer without a responsible has r all NULL from the LEFT JOIN, so his blank
            // field comes out as NULL.
            e = u"CASE WHEN TRIM(COALESCE(c.%1, '')) = '' THEN r.%2 ELSE c.%1 END"_s.arg(p.at(0), p.at(1));
        }
        partes << e + u" AS "_s + QString::fromLatin1(c.nome);
    }
    return partes.join(u", "_s);
}

// Turns the filter into the WHERE text and its values, kept in step: each condition that adds a
// "?" to `onde` adds its value to `v` before the next condition is written. It may change the
// filter it is given, which is why the public readers take theirs by value.
ListaDeClientes::Comando ListaDeClientes::condicoes(FiltroDeClientes &f) const
{
    // A period that could not be read stops the search here, before any query runs, instead of
    // listing customers as if no period had been asked for.
    if (!f.erroDoPeriodo.isEmpty())
        throw Error(f.erroDoPeriodo);
    const Dialect &d = m_session.dialect();
    QStringList onde;
    QVariantList v;
    // The consumer and the card customers of the payment types (a text
    // column holding a code) are never listed.
    QVariantList fora{m_codcons};
    QSqlQuery cartoes = m_session.exec(u"SELECT DISTINCT cdclicart FROM t_tpgto WHERE cdclicart IS NOT NULL"_s);
    while (cartoes.next()) {
        bool ok = false;
        // The column is text, so blanks are trimmed and a value that is no number is passed over
        // rather than excluding a wrong customer.
        const int codigo = cartoes.value(0).toString().trimmed().toInt(&ok);
        if (ok && !fora.contains(codigo))
            fora << codigo;
    }
    cartoes.finish();
    // One mark for each excluded code. The consumer's code is in the list from the start, so NOT
    // IN has at least one value: consumer 1 with card customers 50 and 51 gives "NOT IN (?, ?,
    // ?)".
    QStringList marcas;
    for (int i = 0; i < fora.size(); ++i)
        marcas << u"?"_s;
    onde << u"c.cdcli NOT IN (%1)"_s.arg(marcas.join(u", "_s));
    v << fora;
    // Asking for both active and inactive means no restriction. Left as they were, the two flags
    // would join "= 'S'" and "= 'N'" with AND, and nothing could match.
    if (f.ativos && f.inativos)
        f.ativos = f.inativos = false;
    if (f.aReceber)
        onde << u"EXISTS (SELECT 1 FROM t_rec ar WHERE ar.codcli = c.cdcli)"_s;
    if (f.ativos)
        onde << u"c.ativocli = 'S'"_s;
    // Name, trade name and address go through the trigram index first (on
    // SQLite its FTS5 table; on PostgreSQL the planner picks the GIN
    // indexes for the LIKE itself), then the pattern decides.
    auto pesquisa = [&](const QString &texto, const QStringList &colunas, const QString &padrao) {
        // One pattern tried on several columns: the OR is wrapped in parentheses because the
        // conditions are later joined with AND, and the pattern is bound once for each column.
        QStringList ou;
        for (const QString &col : colunas) {
            ou << d.ciLike(u"c."_s + col, u"?"_s) + u" ESCAPE '\\'"_s;
            v << padrao;
        }
        QString cond = u"("_s + ou.join(u" OR "_s) + u')';
        const QString nucleo = texto.trimmed();
        // The trigram index works on runs of three characters, so a shorter text cannot be found
        // through it and is left to the pattern alone.
        if (d.isSQLite() && nucleo.size() >= 3) {
            cond = u"c.cdcli IN (SELECT rowid FROM %1 WHERE %1 MATCH ?) AND "_s.arg(
                       QLatin1String(TabelaDaBuscaDeClientes))
                   + cond;
            // MATCH stands before the LIKEs in the text, so its value has to go before the
            // patterns already appended. For the name search two patterns were added, and the
            // phrase is inserted two places from the end.
            v.insert(v.size() - colunas.size(), FraseDaBuscaPorTrigramas(colunas.join(u' '), nucleo));
        }
        onde << cond;
    };
    // The name matches from its beginning, unless the typed text starts with a blank: "SILVA"
    // becomes "SILVA%", while " SILVA" becomes "% SILVA%" and finds the word after a space further
    // on. EscaparLike comes first, so only the signs added here act as wildcards.
    if (!f.nome.isEmpty())
        pesquisa(f.nome, {u"decli"_s, u"fantcli"_s},
                 (f.nome.startsWith(u' ') ? u"%"_s : QString()) + EscaparLike(f.nome) + u'%');
    if (!f.cidade.isEmpty()) {
        onde << d.ciLike(u"c.cidcli"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << EscaparLike(f.cidade) + u'%';
    }
    if (!f.bairro.isEmpty()) {
        onde << d.ciLike(u"c.baicli"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << EscaparLike(f.bairro) + u'%';
    }
    if (!f.endereco.isEmpty())
        pesquisa(f.endereco, {u"endcli"_s}, u'%' + EscaparLike(f.endereco) + u'%');
    // A negative zone means no zone was chosen; 0 is searched like any other code.
    if (f.zona >= 0) {
        onde << u"c.baicli IN (SELECT b.debai FROM t_bai b WHERE b.codzona = ?)"_s;
        v << f.zona;
    }
    // Each box with the column it filters. An empty box adds no condition, while one holding a
    // text that is no number adds a comparison with NULL and so empties the list.
    const std::pair<const QString *, const char *> codigos[] = {{&f.vendedor, "c.codvencli"},
                                                                {&f.codigo, "c.cdcli"},
                                                                {&f.portador, "c.portcli"},
                                                                {&f.grupo, "c.segcli"},
                                                                {&f.responsavel, "c.conv"}};
    for (const auto &[texto, coluna] : codigos)
        if (!texto->isEmpty()) {
            onde << QString::fromLatin1(coluna) + u" = ?"_s;
            v << inteiro(*texto);
        }
    if (f.inativos)
        onde << u"c.ativocli = 'N'"_s;
    // The length separates the two documents: a CPF has 11 digits and a CNPJ 14. A NULL document
    // has a NULL length and passes neither test.
    if (f.pj)
        onde << u"LENGTH(c.cnpj_cpfcli) > 11"_s;
    if (f.pf)
        onde << u"LENGTH(c.cnpj_cpfcli) < 12"_s;
    if (f.comLimite)
        onde << u"c.lmtcredcli > 0"_s;
    if (!f.cnpj.isEmpty()) {
        onde << u"c.cnpj_cpfcli LIKE ? ESCAPE '\\'"_s;
        v << EscaparLike(f.cnpj) + u'%';
    }
    if (f.semLimite)
        onde << u"c.lmtcredcli = 0"_s;
    if (f.cepInvalido)
        // A postal code the postal-code table does not know (the table
        // grows with every code the service or a save confirms).
        onde << u"NOT EXISTS (SELECT 1 FROM t_cep k WHERE k.cep = c.cepcli)"_s;
    if (f.aniversariantes) {
        // The birthday of this year as text, so 29 February compares without
        // making an impossible date.
        const QString diaDoAno = d.isSQLite() ? u"(? || strftime('-%m-%d', c.nasctocli))"_s
                                              : u"(? || to_char(c.nasctocli, '-MM-DD'))"_s;
        if (f.ini.isValid()) {
            onde << diaDoAno + u" >= ?"_s;
            // Two values for one condition: the year that goes in front of the month and day, then
            // the limit. In 2024 a customer born on 1980-05-20 compares as "2024-05-20" with the
            // ISO text of the first day.
            v << QString::number(m_hoje.year()) << f.ini.toString(Qt::ISODate);
        }
        if (f.fin.isValid()) {
            onde << diaDoAno + u" <= ?"_s;
            v << QString::number(m_hoje.year()) << f.fin.toString(Qt::ISODate);
        }
    }

    // The period condition of the date kind.
    auto entre = [&](const QString &coluna, QStringList &partes) {
        // `partes` is the outer list or the list of a subquery, but the values go to `v` at once.
        // Call it at the point where the condition takes its place in the text, with no other
        // condition in between. A missing end of the period leaves that side open.
        if (f.ini.isValid()) {
            partes << coluna + u" >= ?"_s;
            v << momento(f.ini, QTime(0, 0));
        }
        if (f.fin.isValid()) {
            partes << coluna + u" <= ?"_s;
            v << momento(f.fin, QTime(23, 59, 59));
        }
    };
    const int opcao = f.tipoData == TipoDeData::Opcao1 ? 1 : f.tipoData == TipoDeData::Opcao2 ? 2
                      : f.tipoData == TipoDeData::Opcao3                                     ? 3
                                                                                             : 0;
    if (opcao > 0 && m_tipo == u"04"_s) {
        // Without a period no condition is added, so customers without equipment are listed as
        // well.
        if (f.ini.isValid() || f.fin.isValid()) {
            static const char *const colunas[] = {"prox_filtro", "prox_higiene", "prev_troca"};
            const QString col = u"q."_s + QString::fromLatin1(colunas[opcao - 1]);
            QStringList p{u"q.id_cliente = c.cdcli"_s};
            // The same 30 days back as in dias(), so each customer chosen here has an equipment
            // date that the Dias column can show.
            if (f.ini.isValid()) {
                p << col + u" >= ?"_s;
                v << momento(f.ini.addDays(-30), QTime(0, 0));
            }
            if (f.fin.isValid()) {
                p << col + u" <= ?"_s;
                v << momento(f.fin, QTime(23, 59, 59));
            }
            onde << u"EXISTS (SELECT 1 FROM t_equip q WHERE "_s + p.join(u" AND "_s) + u')';
        }
    } else if (opcao > 0 && m_tipo == u"08"_s) {
        entre(u"c.dtposvenda0%1"_s.arg(opcao), onde);
    } else if (opcao > 0) {
        // Table, customer column and date column for options 1, 2 and 3, in that order. Option 2
        // with a full period ends as "c.cdcli IN (SELECT p.cdcli FROM t_orc p WHERE p.cdcli IS NOT
        // NULL AND p.data >= ? AND p.data <= ?)".
        static const char *const origem[][3] = {{"t_vendas", "cdcli_v", "emisven_v"},
                                                {"t_orc", "cdcli", "data"},
                                                {"t_nfs", "cdcli", "emis"}};
        const auto &o = origem[opcao - 1];
        // The customers of the period's documents as one set, read once by
        // the period's index, rather than a probe of the documents for each
        // of the file's customers (the list's totals walk them all).
        QStringList p{u"p.%1 IS NOT NULL"_s.arg(QLatin1String(o[1]))};
        // Sales with status 'C' do not count, as in the day count of dias(), so both look at the
        // same sales.
        if (opcao == 1)
            p << u"p.status_v <> 'C'"_s;
        // Passes `p` and not `onde`, since the dates belong to the document inside the subquery.
        // With no period given, having any such document is enough.
        entre(u"p."_s + QString::fromLatin1(o[2]), p);
        onde << u"c.cdcli IN (SELECT p.%1 FROM %2 p WHERE "_s.arg(QLatin1String(o[1]), QLatin1String(o[0])) +
                    p.join(u" AND "_s) + u')';
    } else if (f.tipoData == TipoDeData::Cadastro) {
        entre(u"c.datacadcli"_s, onde);
    } else if (f.tipoData == TipoDeData::Alteracao) {
        entre(u"c.dataultalt"_s, onde);
    } else if (f.tipoData == TipoDeData::Aniversario && f.ini.isValid()) {
        // The registers keep the birth date typed in NASCTOCLI; NASCIMENTO,
        // of the credit form, is read as well where a customer has it.
        QStringList datas;
        // Each pass writes two marks and binds two values, so the two columns take four values in
        // the order month, day, month, day.
        for (const QString &coluna : {u"c.nasctocli"_s, u"c.nascimento"_s}) {
            if (d.isSQLite())
                datas << u"(CAST(strftime('%m', %1) AS INTEGER) = ? AND CAST(strftime('%d', %1) AS INTEGER) <= ?)"_s
                             .arg(coluna);
            else
                datas << u"(EXTRACT(MONTH FROM %1) = ? AND EXTRACT(DAY FROM %1) <= ?)"_s.arg(coluna);
            v << f.ini.month() << m_hoje.day();
        }
        onde << u'(' + datas.join(u" OR "_s) + u')';
    }
    // The exclusion of the consumer is added on each call, so the text is not empty and callers
    // can write it straight after WHERE.
    return {onde.join(u" AND "_s), v};
}

// Reads `quantidade` rows starting at `inicio`, each with its values in the order of Colunas().
QList<QVariantList> ListaDeClientes::Pagina(FiltroDeClientes filtro, int inicio, int quantidade)
{
    QVariantList valores;
    // The columns come first because their marks come first in the statement; the WHERE values are
    // appended after them, and the sort and the limit add none to this list.
    const QString colunas = colunasDaLista(filtro.tipoData, false, valores, filtro);
    const Comando onde = condicoes(filtro);
    valores << onde.valores;
    const QString sql = u"SELECT "_s + colunas
                        + u" FROM t_cli c LEFT JOIN t_cli r ON r.cdcli = c.conv LEFT JOIN t_emp e ON e.cdemp = c.cdemp "
                          "WHERE "_s
                        + onde.sql + u" ORDER BY "_s + ordemDa(filtro) + m_session.dialect().limit(quantidade, inicio);
    QSqlQuery q = m_session.exec(sql, valores);
    return linhasDa(q);
}

// Reads only the code and company of the matching customers, in list order. Callers can hold this
// list and fetch the rows slice by slice through Linhas, or hand it to PreencherColuna so that a
// fill touches exactly these customers.
QList<ListaDeClientes::Chave> ListaDeClientes::Chaves(FiltroDeClientes filtro)
{
    const Comando onde = condicoes(filtro);
    QSqlQuery q = m_session.exec(u"SELECT c.cdcli, c.cdemp FROM t_cli c WHERE "_s + onde.sql + u" ORDER BY "_s
                                     + ordemDa(filtro),
                                 onde.valores);
    QList<Chave> chaves;
    while (q.next())
        chaves << Chave{q.value(0).toInt(), q.value(1).toInt()};
    q.finish();
    return chaves;
}

// Reads the rows of the given keys and returns them in the order of `chaves`, whatever order the
// database used. The filter serves only the Dias column here, not the choice of customers. A key
// whose customer is gone is left out, so the result can be shorter than the list asked for.
QList<QVariantList> ListaDeClientes::Linhas(const FiltroDeClientes &filtro, const QList<Chave> &chaves)
{
    // An empty list would produce "IN ()", which PostgreSQL rejects.
    if (chaves.isEmpty())
        return {};
    QVariantList valores;
    const QString colunas = colunasDaLista(filtro.tipoData, false, valores, filtro);
    QStringList marcas;
    QList<int> codigos;
    for (const Chave &k : chaves)
        if (!codigos.contains(k.first)) {
            // The query searches by code alone, so a code present under two companies is bound
            // once; the company is checked afterwards through the full key.
            codigos << k.first;
            marcas << u"?"_s;
            valores << k.first;
        }
    QSqlQuery q = m_session.exec(u"SELECT "_s + colunas
                                     + u" FROM t_cli c LEFT JOIN t_cli r ON r.cdcli = c.conv LEFT JOIN t_emp e ON "
                                       "e.cdemp = c.cdemp WHERE c.cdcli IN (%1)"_s.arg(marcas.join(u", "_s)),
                                 valores);
    const qsizetype ic = Colunas().indexOf(u"cdcli"_s), ie = Colunas().indexOf(u"cdemp"_s);
    // Each row found by its key, in the order asked: a long list is read in
    // many slices, each matched at once.
    QHash<Chave, QVariantList> lidas;
    // The first row read for a key stays, so a customer that the joins bring twice still gives one
    // row.
    for (QVariantList &l : linhasDa(q)) {
        const Chave k{l.value(ic).toInt(), l.value(ie).toInt()};
        if (!lidas.contains(k))
            lidas.insert(k, std::move(l));
    }
    QList<QVariantList> linhas;
    for (const Chave &k : chaves)
        if (const auto l = lidas.constFind(k); l != lidas.cend())
            linhas << *l;
    return linhas;
}

// Counts and sums in one pass over the filtered customers. The five legend counts are added only
// for company type "08"; for other types those fields keep their initial values. A customer counts
// as active with 'S' and as inactive with anything else, NULL included.
TotaisDaLista ListaDeClientes::Totais(FiltroDeClientes filtro)
{
    QVariantList valores;
    QString legenda;
    if (m_tipo == u"08"_s) {
        const QString d = dias(filtro.tipoData, false, valores, filtro);
        // The same ranges as GrupoDaLegenda, in the order of its groups 0 to 4. A NULL day count
        // fails each test and falls into the ELSE 0.
        legenda = u", SUM(CASE WHEN %1 BETWEEN 0 AND 5 THEN 1 ELSE 0 END), "
                  "SUM(CASE WHEN %1 BETWEEN -30 AND -1 THEN 1 ELSE 0 END), SUM(CASE WHEN %1 < -60 THEN 1 ELSE 0 END), "
                  "SUM(CASE WHEN %1 BETWEEN 6 AND 19 THEN 1 ELSE 0 END), SUM(CASE WHEN %1 >= 20 THEN 1 ELSE 0 END)"_s
                      .arg(d);
        // The days expression appears five times: its values as often.
        const QVariantList uma = valores;
        for (int i = 1; i < 5; ++i)
            valores << uma;
    }
    const Comando onde = condicoes(filtro);
    valores << onde.valores;
    // PostgreSQL plans a statement kept prepared once for any values after
    // a few runs of it. For the totals of a period that plan probes the
    // customers one by one, as if a period held a few sales: a year holds
    // tens of thousands, which a hash takes in a fraction of the time.
    AjustesDaConsulta ajustes;
    ajustes.planoPelosValores = true;
    // A named object, so that it lives until the function returns and is still there when the
    // statement below runs.
    const AjustesEmVigor plano(m_session, ajustes);
    QSqlQuery q = m_session.exec(u"SELECT SUM(CASE WHEN c.ativocli = 'S' THEN 1 ELSE 0 END), "
                                 "SUM(CASE WHEN c.ativocli = 'S' THEN 0 ELSE 1 END), SUM(c.lmtcredcli)"_s
                                     + legenda + u" FROM t_cli c WHERE "_s + onde.sql,
                                 valores);
    TotaisDaLista t;
    // Over no customers at all the query still gives one row, whose SUMs are NULL and read as 0 in
    // the counts.
    if (q.next()) {
        t.ativos = q.value(0).toLongLong();
        t.inativos = q.value(1).toLongLong();
        t.limite = Currency::fromVariant(q.value(2));
        // Columns 3 to 7 exist in the result only when the legend was added to the SELECT.
        if (!legenda.isEmpty()) {
            t.aVencer = q.value(3).toLongLong();
            t.vencidos = q.value(4).toLongLong();
            t.desistentes = q.value(5).toLongLong();
            t.emDias = q.value(6).toLongLong();
            t.renovados = q.value(7).toLongLong();
        }
    }
    q.finish();
    return t;
}

// Reads a customer again by his code alone, without the filter, so he comes back even if he no
// longer matches it. The day count is the one without company type, which binds nothing, and
// `cdcli` is the only value of the statement.
QList<QVariantList> ListaDeClientes::Cliente(int cdcli, TipoDeData tipoData)
{
    FiltroDeClientes semFiltro;
    semFiltro.tipoData = tipoData;
    semFiltro.ini = semFiltro.fin = QDate();
    QVariantList valores;
    const QString colunas = colunasDaLista(tipoData, true, valores, semFiltro);
    valores << cdcli;
    QSqlQuery q = m_session.exec(u"SELECT "_s + colunas
                                     + u" FROM t_cli c LEFT JOIN t_cli r ON r.cdcli = c.conv LEFT JOIN t_emp e ON "
                                       "e.cdemp = c.cdemp WHERE c.cdcli = ?"_s,
                                 valores);
    return linhasDa(q);
}

// Gathers what is shown beside the selected customer: how many telemarketing contacts carry his
// name and the call registered last. With no call on record the call's fields keep their initial
// values.
DetalheDoCliente ListaDeClientes::Detalhe(int cdcli, int cdemp)
{
    DetalheDoCliente d;
    // The telemarketing contacts live in a table of the customer-service
    // screens; a database without it has none.
    if (EsquemaBase::tabelaExiste(m_session, u"t_contato"_s)) {
        // The name is text to find, not a pattern: a "%" or "_" in it
        // matches only itself, and a customer without a name has no
        // contacts of his own.
        const QString nome = m_session.scalar(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString().trimmed();
        if (!nome.isEmpty())
            d.QtdContato = m_session
                               .scalar(u"SELECT COUNT(*) FROM t_contato WHERE "_s
                                           + m_session.dialect().ciLike(u"decont"_s, u"?"_s) + u" ESCAPE '\\'"_s,
                                       {u'%' + EscaparLike(nome) + u'%'})
                               .toInt();
    }
    // The highest autocod is the latest call registered, which need not be the one with the latest
    // date.
    QSqlQuery q = m_session.exec(u"SELECT data, operador, retorno FROM t_ligcli WHERE cdcli = ? AND empcli = ? "
                                 "ORDER BY autocod DESC"_s
                                     + m_session.dialect().limit(1),
                                 {cdcli, cdemp});
    if (q.next()) {
        // A NULL or unreadable date becomes an empty text, so the caller can show it as it is.
        auto data = [&](int i) {
            const QDateTime dt = orm::convertTo(orm::ValueType::DateTime, q.value(i)).toDateTime();
            return dt.isValid() ? dt.toString(u"dd/MM/yyyy"_s) : QString();
        };
        d.data = data(0);
        d.operador = q.value(1).toString().trimmed();
        d.retorno = data(2);
    }
    q.finish();
    return d;
}

// Uses the same conditions as Pagina, so the count fits the pages of an equal filter; the joins
// are left out because no condition needs them.
qint64 ListaDeClientes::Contar(FiltroDeClientes filtro)
{
    const Comando onde = condicoes(filtro);
    return m_session.scalar(u"SELECT COUNT(*) FROM t_cli c WHERE "_s + onde.sql, onde.valores).toLongLong();
}

// Marks the customer inactive only if he has no receivables, sales, budgets or equipment. These
// checks are part of the UPDATE itself, so the result is read from the number of rows changed and
// no separate query has to be kept in agreement with it.
void ListaDeClientes::Inativar(int cdcli, int cdemp, const QString &usuario, const QString &hostname)
{
    int marcadas = 0;
    try {
        // Inactive, not deleted: the customer stays listed among the inactive
        // ones and his register still opens him, to be made active again.
        marcadas = m_session.command(
            u"UPDATE t_cli SET isdeleted = ?, usucadcli = ?, hostname = ?, ativocli = 'N', updatedat = %1 "
            "WHERE cdcli = ? AND cdemp = ? "
            "AND NOT EXISTS (SELECT 1 FROM t_rec x WHERE x.codcli = t_cli.cdcli AND x.empcli = t_cli.cdemp) "
            "AND NOT EXISTS (SELECT 1 FROM t_vendas x WHERE x.cdcli_v = t_cli.cdcli AND x.empcli = t_cli.cdemp) "
            "AND NOT EXISTS (SELECT 1 FROM t_orc x WHERE x.cdcli = t_cli.cdcli AND x.empcli = t_cli.cdemp) "
            "AND NOT EXISTS (SELECT 1 FROM t_equip x WHERE x.id_cliente = t_cli.cdcli AND x.empcli = t_cli.cdemp)"_s.arg(
                m_session.dialect().now()),
            {false, usuario, hostname, cdcli, cdemp});
    } catch (const Error &e) {
        // A database failure reaches the user with the same kind of message, while its own text is
        // kept as the detail.
        throw Error(u"Você não pode excluir cliente que já possua Vendas ou Orçamentos Emitidos, e nem Equipamentos "
                    "Cadastrados"_s,
                    e.detail().isEmpty() ? e.message() : e.detail());
    }
    // No row changed means that one of the four checks held the customer back, or that the code
    // and company match nobody.
    if (marcadas == 0)
        throw Error(u"Você não pode excluir cliente que já possua Vendas ou Orçamentos Emitidos ou Equipamentos "
                    "Cadastrados"_s);
}

// Sets one code for a whole selection: seller, bearer or, for the remaining kind, segment. The
// column name comes from the enum and so can be placed in the text, while the code is bound.
void ListaDeClientes::TrocarEmLote(Lote lote, int codigo, const QList<std::pair<int, int>> &clientes)
{
    const QString coluna = lote == Lote::Vendedor ? u"codvencli"_s : lote == Lote::Portador ? u"portcli"_s : u"segcli"_s;
    const QString agora = m_session.dialect().now();
    QList<BatchStatement> comandos;
    for (const auto &[cdcli, cdemp] : clientes)
        comandos << BatchStatement{u"UPDATE t_cli SET dataultalt = %1, updatedat = %1, %2 = ? WHERE cdcli = ? AND "
                                   "cdemp = ?"_s.arg(agora, coluna),
                                   {codigo, cdcli, cdemp}};
    // One transaction for the whole selection: commit is reached only if runBatch does not throw,
    // so a failure midway does not confirm part of the customers.
    Transaction tx(m_session);
    m_session.runBatch(comandos);
    tx.commit();
}

namespace {

// The columns the grid may change, and whether each is kept in upper case.
struct ColunaEditavel
{
    const char *nome;
    // When set, ValorDaGrade stores the text in capitals.
    bool maiusculas;
};

// The editable part of the grid. The key columns cdcli and cdemp and the calculated Pendente and
// Dias are absent, so an attempt to write them is refused.
const ColunaEditavel ColunasEditaveis[] = {
    {"ativocli", true},   {"decli", true},      {"dddcli", false},   {"fonecli", false},   {"contato", true},
    {"fantcli", true},    {"codvencli", false}, {"lmtcredcli", false}, {"cnpj_cpfcli", false}, {"insc_rgcli", false},
    {"inscmun", false},   {"suframa", false},   {"datacadcli", false}, {"pais", true},       {"endcli", true},
    {"numcli", true},     {"baicli", true},     {"cepcli", false},   {"cidcli", true},     {"estcli", true},
    {"faxcli", false},    {"celcli", false},    {"emailcli", false}, {"usucadcli", true},  {"aval_cli", true},
    {"portcli", false},   {"grupocli", false},  {"segcli", false},   {"obscli1", true},
};

// Finds the column whatever its case and returns the entry of the static table, or null when it
// cannot be edited. Callers build their SQL with the entry's own name and not with the text they
// received.
const ColunaEditavel *editavel(const QString &coluna)
{
    for (const ColunaEditavel &c : ColunasEditaveis)
        if (coluna.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

bool ListaDeClientes::EditavelNaGrade(const QString &coluna)
{
    return editavel(coluna) != nullptr;
}

namespace {

// The columns that hold a code: they are kept as integers, and a blank one as an integer NULL.
bool ehCodigo(const QString &nome)
{
    return nome == u"codvencli"_s || nome == u"portcli"_s || nome == u"segcli"_s;
}

// A row the in-grid save may write: every field the register requires is
// filled (`mostrado` gives a column's value as the row shows it).
void exigirObrigatorios(const std::function<QString(const char *)> &mostrado)
{
    // Stops at the first blank field, with one message that names them all. The values come from
    // the caller's function, so a field that the grid fills from the responsible counts as filled.
    for (const char *obrigatoria :
         {"decli", "endcli", "baicli", "cidcli", "estcli", "cepcli", "cnpj_cpfcli", "dddcli", "fonecli"})
        if (mostrado(obrigatoria).isEmpty())
            throw Error(u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, CPF/CNPJ, DDD E TELEFONE são "
                        "obrigatórios"_s);
}

} // namespace

// Converts what was typed in a cell into the value to be stored, or raises with a message for the
// user. `novaLinha` affects only grupocli, which then goes to capitals.
QVariant ListaDeClientes::ValorDaGrade(const QString &coluna, const QVariant &valor, bool novaLinha)
{
    const ColunaEditavel *c = editavel(coluna);
    if (!c)
        throw Error(u"Este campo não é válido!"_s);
    const QString nome = QString::fromLatin1(c->nome);
    const QString texto = valor.toString().trimmed();
    const bool numero = ehCodigo(nome);
    // Tested before any parsing, so clearing a cell stores NULL instead of raising a format error.
    // The NULL carries the type of its column: integer for the codes and the limit, text for the
    // rest.
    if (texto.isEmpty())
        return numero || nome == u"lmtcredcli"_s ? QVariant(QMetaType::fromType<int>())
                                                 : QVariant(QMetaType::fromType<QString>());
    if (nome == u"lmtcredcli"_s) {
        const std::optional<Currency> v = Currency::parse(texto);
        if (!v)
            throw Error(u"Limite inválido: %1"_s.arg(texto));
        return v->toVariant();
    }
    if (nome == u"datacadcli"_s) {
        // The cell takes day first and the database gets ISO text: "05/03/2024" is stored as
        // "2024-03-05". An impossible date such as "31/02/2024" is refused.
        const QDate d = QDate::fromString(texto, u"dd/MM/yyyy"_s);
        if (!d.isValid())
            throw Error(u"Data inválida"_s);
        return d.toString(u"yyyy-MM-dd"_s);
    }
    if (numero) {
        bool ok = false;
        const int n = texto.toInt(&ok);
        if (!ok)
            throw Error(u"Informe somente números!"_s);
        return n;
    }
    // A new customer's segment is kept in capitals as well.
    return c->maiusculas || (novaLinha && nome == u"grupocli"_s) ? texto.toUpper() : texto;
}

// Saves one cell. The required fields are checked with the new value in place of the old one, then
// the value is converted, and only then is the customer written, by the code and company held in
// the row.
void ListaDeClientes::GravarNaGrade(const QVariantList &linha, const QString &coluna, const QVariant &valor)
{
    const ColunaEditavel *c = editavel(coluna);
    if (!c)
        throw Error(u"Este campo não é válido!"_s);
    const QStringList &colunas = Colunas();
    exigirObrigatorios([&](const char *nome) {
        // The row still holds the old value of the edited column, so the new one answers for it;
        // otherwise filling in a missing field would be refused, and clearing a required one
        // accepted.
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return valor.toString().trimmed();
        const qsizetype i = colunas.indexOf(QString::fromLatin1(nome));
        return i >= 0 && i < linha.size() ? linha.at(i).toString().trimmed() : QString();
    });
    const qsizetype ic = colunas.indexOf(u"cdcli"_s), ie = colunas.indexOf(u"cdemp"_s);
    const QString nome = QString::fromLatin1(c->nome);
    const QVariant gravado = ValorDaGrade(nome, valor);
    const QString agora = m_session.dialect().now();
    // A customer gone since the list was read (merged into another, say)
    // is not written again as a new one: the change is refused.
    if (m_session.command(u"UPDATE t_cli SET %1 = ?, dataultalt = %2, updatedat = %2 WHERE cdcli = ? AND cdemp = ?"_s.arg(
                              nome, agora),
                          {gravado, linha.value(ic), linha.value(ie)})
        == 0)
        throw Error(u"Cliente não encontrado."_s);
}

// Inserts the new row of the grid and returns the code the database gave it. `linha` follows the
// order of Colunas(); a column beyond its end reads as an empty value.
int ListaDeClientes::IncluirNaGrade(const QVariantList &linha, const QDateTime &agora)
{
    const QStringList &colunas = Colunas();
    const auto doRow = [&](const QString &nome) {
        const qsizetype i = colunas.indexOf(nome);
        return i >= 0 && i < linha.size() ? linha.at(i) : QVariant();
    };
    exigirObrigatorios([&](const char *nome) { return doRow(QString::fromLatin1(nome)).toString().trimmed(); });
    const QVariant empresa = doRow(u"cdemp"_s);
    // Every column the row edits, in the order of the statement; the bearer
    // goes too, so that one typed on the new row is not lost.
    static const char *const gravadas[] = {
        "ativocli", "decli",   "dddcli",  "fonecli",  "contato",   "fantcli",  "codvencli", "lmtcredcli",
        "cnpj_cpfcli", "insc_rgcli", "inscmun", "suframa", "datacadcli", "pais", "endcli", "numcli",
        "baicli",   "cepcli",  "cidcli",  "estcli",   "faxcli",    "celcli",   "emailcli",  "usucadcli",
        "aval_cli", "portcli", "grupocli", "segcli",  "obscli1"};
    QStringList nomes{u"cdemp"_s};
    QStringList marcas{u"?"_s};
    QVariantList valores{empresa};
    for (const char *g : gravadas) {
        const QString nome = QString::fromLatin1(g);
        // The limit, date and codes do not pass through ValorDaGrade again, since the cell has
        // already converted them: a date held as "2024-03-05" would fail its dd/MM/yyyy test.
        // left(10) drops a time that may follow the date.
        QVariant v = doRow(nome);
        // The codes, the limit and the date are held as the cell took them;
        // the texts are trimmed and put in capitals again here.
        if (nome == u"lmtcredcli"_s)
            v = v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(QMetaType::fromType<int>())
                                                               : Currency::fromVariant(v).toVariant();
        else if (nome == u"datacadcli"_s)
            v = v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                               : QVariant(v.toString().trimmed().left(10));
        else if (ehCodigo(nome))
            v = v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(QMetaType::fromType<int>())
                                                               : QVariant(v.toInt());
        else
            v = ValorDaGrade(nome, v, true);
        nomes << nome;
        marcas << u"?"_s;
        valores << v;
    }
    nomes << u"dataultalt"_s << u"updatedat"_s;
    // dataultalt takes the database's clock as an SQL expression and needs no value; the one mark
    // belongs to updatedat, so a single value is appended after the loop.
    marcas << m_session.dialect().now() << u"?"_s;
    valores << agora.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // The code comes from the table's identity.
    return m_session
        .scalar(u"INSERT INTO t_cli (%1) VALUES (%2) RETURNING cdcli"_s.arg(nomes.join(u", "_s), marcas.join(u", "_s)),
                valores)
        .toInt();
}

// The columns whose value may be copied to many customers at once. The name ends up in the
// UPDATE's text, so this list is also what limits it.
bool ListaDeClientes::PodePreencher(const QString &coluna)
{
    static const QStringList colunas{u"codvencli"_s, u"portcli"_s, u"segcli"_s, u"lmtcredcli"_s, u"datacadcli"_s};
    return colunas.contains(coluna, Qt::CaseInsensitive);
}

namespace {

// The row's value of a column F7 fills, as the column takes it; a blank
// one as NULL, as the in-grid save writes it.
QVariant valorPreenchido(const QString &coluna, const QVariant &valor)
{
    const QString nome = coluna.toLower();
    if (nome == u"datacadcli"_s) {
        // Tries the value as a date and time, then as ISO text, then as dd/MM/yyyy, because the
        // row may carry any of these. If none fits, the column is filled with NULL.
        QDate d = valor.toDateTime().date();
        if (!d.isValid())
            d = QDate::fromString(valor.toString().trimmed().left(10), Qt::ISODate);
        if (!d.isValid())
            d = QDate::fromString(valor.toString().trimmed().left(10), u"dd/MM/yyyy"_s);
        return d.isValid() ? QVariant(d.toString(u"yyyy-MM-dd"_s)) : QVariant(QMetaType::fromType<QString>());
    }
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return QVariant(QMetaType::fromType<int>());
    if (nome == u"lmtcredcli"_s)
        return Currency::fromVariant(valor).toVariant();
    return valor.toInt();
}

} // namespace

// Fills the column for the customers the filter finds. The column is tested first, so a refused
// one costs no reading of the list.
int ListaDeClientes::PreencherColuna(FiltroDeClientes filtro, const QString &coluna, const QVariant &valor)
{
    if (!PodePreencher(coluna))
        throw Error(u"Este campo não é válido!"_s);
    return PreencherColuna(Chaves(filtro), coluna, valor);
}

// Writes one value to a column of the given customers and returns how many rows changed; a
// customer gone in the meantime is not counted.
int ListaDeClientes::PreencherColuna(const QList<std::pair<int, int>> &clientes, const QString &coluna,
                                     const QVariant &valor)
{
    if (!PodePreencher(coluna))
        throw Error(u"Este campo não é válido!"_s);
    const QVariant dado = valorPreenchido(coluna, valor);
    const QString agora = m_session.dialect().now();
    // A few hundred customers a statement, all in one transaction.
    constexpr qsizetype PorComando = 200;
    QList<BatchStatement> comandos;
    // 450 customers give three statements, of 200, 200 and 50. The new value is bound first,
    // because SET precedes WHERE, and two values follow for each customer: 401 in a full
    // statement.
    for (qsizetype i = 0; i < clientes.size(); i += PorComando) {
        QStringList quais;
        QVariantList valores{dado};
        for (const auto &[cdcli, cdemp] : clientes.mid(i, PorComando)) {
            quais << u"(cdcli = ? AND cdemp = ?)"_s;
            valores << cdcli << cdemp;
        }
        comandos << BatchStatement{u"UPDATE t_cli SET %1 = ?, dataultalt = %2, updatedat = %2 WHERE "_s.arg(
                                       coluna.toLower(), agora)
                                       + quais.join(u" OR "_s),
                                   valores};
    }
    Transaction tx(m_session);
    const BatchResult r = m_session.runBatch(comandos);
    tx.commit();
    // Each statement reports its own rows; the sum is the number of customers changed.
    qint64 alteradas = 0;
    for (const qint64 n : r.rowsAffected)
        alteradas += n;
    return int(alteradas);
}

} // namespace vx::registers
