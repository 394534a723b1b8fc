/*
 * Reads payable titles from T_PAG as a paged list, as totals and as summaries by supplier or by
 * day, and makes the few changes the list allows. One builder, condicoes, turns the filter into
 * SQL conditions with their bound values, and the page asking decides how some filters are read.
 * Open balances come from the charge functions for the base date given, which never limits the
 * rows found. The two writing functions lock the title first, check it, and commit only at their
 * end, so an error thrown on the way leaves before the commit.
 */
#include "finance/payables/ConsultaDePagar.h"

#include "core/util/Celulas.h"
#include "finance/receivables/ValorDevido.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QMap>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// Selects how condicoes reads the same filter: Geral searches texts by part and accounts by
// prefix, Fornecedor compares them whole, and Diario also forces open titles and takes the
// supplier's company from the title itself.
enum class Pagina { Geral, Fornecedor, Diario };

// The left join keeps a title whose supplier row is not found. Code and company are both needed to
// join, since the supplier is identified by the pair.
const QString DeTitulosEFornecedores =
    u" FROM T_PAG P LEFT JOIN T_FOR F ON F.CDFOR = P.CDFOR AND F.CDEMP = P.EMPFOR "_s;
const QString DeTitulos = u" FROM T_PAG P "_s;

// Conditions and their values in step: each "?" in partes needs its value in valores at the same
// position, because they are bound in order. A condition without a value goes straight into
// partes.
struct Condicoes
{
    QStringList partes;
    QVariantList valores;
    void add(const QString &parte, const QVariant &valor)
    {
        partes << parte;
        valores << valor;
    }
    // Ends in a space so that GROUP BY or ORDER BY can follow directly; with no conditions it is
    // empty and the space closing the FROM text serves instead.
    QString where() const { return partes.isEmpty() ? QString() : u"WHERE "_s + partes.join(u" AND "_s) + u" "_s; }
    // The supplier's row is read only for a condition on it: a sum that
    // needs none reads the titles' own index alone (each title has at most
    // one supplier, so the join never changes a count).
    QString origem() const
    {
        // The test looks only at the start of each condition, so one on the supplier must begin
        // with "F."; written as TRIM(F.DEFOR), it would name a table that was not joined.
        for (const QString &p : partes)
            if (p.startsWith(u"F."_s))
                return DeTitulosEFornecedores;
        return DeTitulos;
    }
};

Condicoes condicoes(const Dialect &d, const FiltroDePagar &f, Pagina pagina)
{
    Condicoes c;
    // A bar-code search returns here, so company, period, status boxes and all other filters are
    // ignored.
    if (f.codigoDeBarras) {
        c.partes << u"P.STATIT = 'A'"_s;
        if (f.codigoDeBarras->trimmed().isEmpty())
            c.partes << u"COALESCE(TRIM(P.BARCODE), '') = ''"_s;
        else
            c.add(u"TRIM(P.BARCODE) = ?"_s, f.codigoDeBarras->trimmed());
        return c;
    }
    if (f.cdemp)
        c.add(u"P.CDEMP = ?"_s, *f.cdemp);
    // Outside the daily page the company is tested on the supplier's row, which drops titles
    // without one and makes origem choose the join.
    if (f.cdfor) {
        c.add(pagina == Pagina::Diario ? u"P.EMPFOR = ?"_s : u"F.CDEMP = ?"_s, f.empcad);
        c.add(u"P.CDFOR = ?"_s, *f.cdfor);
    }
    // Without an account code text, the general page falls through to the exact test on codred,
    // like the summaries.
    if (pagina == Pagina::Geral && !f.codcta.trimmed().isEmpty())
        c.add(u"P.CODRED IN (SELECT C.CODRED FROM T_PLACON C WHERE C.CODCTA LIKE ? ESCAPE '\\')"_s,
              LikeComecandoCom(f.codcta));
    else if (f.codred > 0)
        c.add(u"P.CODRED = ?"_s, f.codred);
    const QString coluna = f.porRegistro ? u"P.REGISTRO"_s : u"P.VENTIT"_s;
    // Both ends are bound as midnights and the upper one is exclusive: 1 to 31 January becomes >=
    // 1 January 00:00 and < 1 February 00:00.
    if (f.ini)
        c.add(coluna + u" >= ?"_s, sql::bind(QVariant(f.ini->startOfDay())));
    if (f.fin)
        // The last day whole, whatever time its rows carry.
        c.add(coluna + u" < ?"_s, sql::bind(QVariant(f.fin->addDays(1).startOfDay())));
    // The boxes upper-case what is typed, while the titles keep their texts
    // as they were entered: each comparison ignores case (and accents' case)
    // on both engines.
    const bool geral = pagina == Pagina::Geral;
    // Serves invoice and title number only. The summaries trim both sides before comparing, while
    // the remark below is matched by part on every page.
    auto texto = [&](const QString &coluna, const QString &digitado) {
        geral ? c.add(d.ciLike(coluna, u"?"_s) + u" ESCAPE '\\'"_s, LikeContendo(digitado))
              : c.add(d.ciEquals(u"TRIM(%1)"_s.arg(coluna), u"?"_s), digitado.trimmed());
    };
    if (!f.nota.trimmed().isEmpty())
        texto(u"P.NUMNF"_s, f.nota);
    if (!f.titulo.trimmed().isEmpty())
        texto(u"P.CDTIT"_s, f.titulo);
    if (!f.obs.trimmed().isEmpty())
        c.add(d.ciLike(u"P.OBSTIT"_s, u"?"_s) + u" ESCAPE '\\'"_s, LikeContendo(f.obs));
    if (f.semChegada)
        c.partes << u"P.DTCHE IS NULL"_s;
    // Open titles are always included and the boxes only add to them: with quitados alone ticked
    // the condition is IN ('A', 'Q').
    if (pagina == Pagina::Diario || (!f.quitados && !f.cancelados)) {
        c.partes << u"P.STATIT = 'A'"_s;
    } else {
        QStringList st{u"'A'"_s};
        if (f.quitados)
            st << u"'Q'"_s;
        if (f.cancelados)
            st << u"'C'"_s;
        c.partes << u"P.STATIT IN (%1)"_s.arg(st.join(u", "_s));
    }
    return c;
}

// Rows without the value sorted on come first on both engines (SQLite
// puts NULLs first, PostgreSQL last), then the others in order. The due
// date keeps the plain order its index serves: every title carries one.
QString ordenadoPor(const QString &coluna, const QString &desempate = u"P.AUTOCOD"_s)
{
    return u"ORDER BY CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1, %2"_s.arg(coluna, desempate);
}

// Every order ends in AUTOCOD, because rows with equal sort values could otherwise come in a
// different order for each LIMIT/OFFSET page. The bar-code search always sorts by due date,
// whatever order was chosen.
QString ordem(const FiltroDePagar &f)
{
    if (f.codigoDeBarras)
        return u"ORDER BY P.VENTIT, P.AUTOCOD"_s;
    switch (f.ordem) {
    case FiltroDePagar::Ordem::Emissao: return ordenadoPor(u"P.REGISTRO"_s);
    case FiltroDePagar::Ordem::Vencimento: return u"ORDER BY P.VENTIT, P.AUTOCOD"_s;
    case FiltroDePagar::Ordem::Banco: return ordenadoPor(u"P.CDPOR"_s);
    case FiltroDePagar::Ordem::Fornecedor: return ordenadoPor(u"P.CDFOR"_s);
    case FiltroDePagar::Ordem::Registro: return u"ORDER BY P.AUTOCOD"_s;
    case FiltroDePagar::Ordem::Titulo: return ordenadoPor(u"P.CDTIT"_s);
    }
    return u"ORDER BY P.AUTOCOD"_s;
}

// Only status "A" is charged; any other status gets empty charges, which is what makes its balance
// zero.
EncargosAPagar encargosDe(const TituloAPagar &t, const QString &statit, const QDate &base)
{
    if (statit != u"A"_s)
        return {};
    return CalcularEncargosAPagar(t, base);
}

} // namespace

// Replaces l.encargos as a whole from the row's present amounts, due date and status. The stored
// totjuros takes no part.
void CalcularEncargosDaLinha(LinhaDePagar &l, const QDate &base)
{
    TituloAPagar t;
    t.valtit = l.valtit;
    t.pctit = l.pctit;
    t.jurdia = l.jurdia;
    t.mulven = l.mulven;
    t.vloficio = l.vloficio;
    t.outdesp = l.outdesp;
    t.vldesc = l.vldesc;
    t.ventit = l.ventit;
    l.encargos = encargosDe(t, l.statit, base);
}

QList<LinhaDePagar> ListarTitulosAPagar(Session &s, const FiltroDePagar &f, const QDate &base, int limite,
                                        int deslocamento)
{
    const Condicoes c = condicoes(s.dialect(), f, Pagina::Geral);
    // The entry invoice's status: "E" from the list, any from the bar-code search.
    const QString estadoDaNota = !f.codigoDeBarras ? u" AND D.STAREQ = 'E'"_s : QString();
    // The page limits are appended last because their placeholders close the statement, after
    // those of the conditions.
    QVariantList valores = c.valores;
    valores << limite << deslocamento;
    // The invoice status is a MIN subquery rather than a join: a title matching two invoices stays
    // one row, so the paging counts titles.
    QSqlQuery q = s.exec(
        u"SELECT P.AUTOCOD, P.CDEMP, P.CDFOR, P.EMPFOR, P.CODRED, P.DTREG, P.VENTIT, P.DTCHE, P.REGISTRO, P.CDTIT, "
        "P.SEQTIT, F.DEFOR, F.DDDFOR, F.FONEFOR, P.CDPOR, P.OBSTIT, P.NUMNF, P.USUSTA, P.STATIT, "
        "(SELECT MIN(D.STAREQ) FROM T_PDC D WHERE TRIM(D.NRNFC) = TRIM(P.NUMNF) AND D.CODFOR = P.CDFOR AND "
        "D.EMPFOR = P.EMPFOR%1), P.VALTIT, P.JURDIA, P.MULVEN, P.VLOFICIO, P.OUTDESP, P.PCTIT, P.VLDESC, P.TOTJUROS"_s
                .arg(estadoDaNota) +
            DeTitulosEFornecedores + c.where() + ordem(f) + u" LIMIT ? OFFSET ?"_s,
        valores);
    QList<LinhaDePagar> linhas;
    while (q.next()) {
        LinhaDePagar l;
        // Cells are read by position, so the reads below, including the order of the two pointer
        // lists, must follow the SELECT's columns exactly.
        int i = 0;
        l.autocod = q.value(i++).toInt();
        l.cdemp = q.value(i++).toInt();
        l.cdfor = q.value(i++).toInt();
        l.empfor = q.value(i++).toInt();
        l.codred = q.value(i++).toInt();
        l.dtreg = sql::dateTime(q.value(i++)).date();
        l.ventit = sql::dateTime(q.value(i++)).date();
        l.dtche = sql::dateTime(q.value(i++)).date();
        l.registro = sql::dateTime(q.value(i++));
        for (QString *t : {&l.cdtit, &l.seqtit, &l.defor, &l.dddfor, &l.fonefor, &l.cdpor, &l.obstit, &l.numnf, &l.usuSta,
                           &l.statit, &l.stareq})
            *t = TextoDaCelula(q.value(i++));
        for (Currency *m : {&l.valtit, &l.jurdia, &l.mulven, &l.vloficio, &l.outdesp, &l.pctit, &l.vldesc, &l.totjuros})
            *m = sql::money(q.value(i++));
        // Must come after the reads above, since it uses the status, due date and amounts.
        CalcularEncargosDaLinha(l, base);
        linhas << l;
    }
    return linhas;
}

// Subtracts each figure on its own, without working out any charge again.
TotaisDePagar TotaisDePagar::menos(const TotaisDePagar &o) const
{
    return {titulos - o.titulos, principal - o.principal, pago - o.pago, saldo - o.saldo};
}

TotaisDePagar TotalizarTitulosAPagar(Session &s, const FiltroDePagar &f, const QDate &base)
{
    const Condicoes c = condicoes(s.dialect(), f, Pagina::Geral);
    // Titles in a group share status, due date, daily interest and fine, so one calculation serves
    // them all. The COALESCEs matter: a single NULL would make a title's whole sum NULL, and SUM
    // would skip it.
    QSqlQuery q = s.exec(u"SELECT P.STATIT, P.VENTIT, P.JURDIA, P.MULVEN, COUNT(*), SUM(P.VALTIT), SUM(P.PCTIT), "
                         "SUM(COALESCE(P.OUTDESP, 0) + COALESCE(P.VLOFICIO, 0) - COALESCE(P.VLDESC, 0))"_s +
                             c.origem() + c.where() + u"GROUP BY P.STATIT, P.VENTIT, P.JURDIA, P.MULVEN"_s,
                         c.valores);
    TotaisDePagar t;
    while (q.next()) {
        const QString statit = TextoDaCelula(q.value(0));
        const qint64 n = q.value(4).toLongLong();
        const Currency valores = sql::money(q.value(5)), pagos = sql::money(q.value(6)),
                       extras = sql::money(q.value(7));
        t.titulos += n;
        t.principal += valores;
        t.pago += pagos;
        // Paid and cancelled titles let in by the filter count in the number, principal and paid
        // amounts, but not in the balance.
        if (statit != u"A"_s)
            continue;
        t.saldo += valores - pagos + extras;
        const qint64 dias = DiasDeAtraso(sql::dateTime(q.value(1)).date(), base);
        // Fine and interest are per title, hence the factor n. For 3 titles with 300.00 in all,
        // 50.00 paid, 6.00 of extras, a fine of 2.00 and interest of 5.00 each: 300 - 50 + 6 + (2
        // + 5) * 3 = 277.00.
        if (dias > 0)
            t.saldo += (sql::money(q.value(3)) + JurosAPagar(sql::money(q.value(2)), dias)) * n;
    }
    return t;
}

// Uses the balances already in the rows, so a row edited since it was read needs
// CalcularEncargosDaLinha first.
TotaisDePagar TotalizarLinhasDePagar(const QList<LinhaDePagar> &linhas)
{
    TotaisDePagar t;
    for (const LinhaDePagar &l : linhas) {
        ++t.titulos;
        t.principal += l.valtit;
        t.pago += l.pctit;
        t.saldo += l.saldo();
    }
    return t;
}

QList<ResumoDeFornecedor> ResumirPorFornecedor(Session &s, const FiltroDePagar &f)
{
    const Condicoes c = condicoes(s.dialect(), f, Pagina::Fornecedor);
    // Grouping includes name and phone, so one code registered differently in two companies gives
    // two rows, while identical registers merge. A merged row with titles under companies 1 and 2
    // reports company 0.
    QSqlQuery q = s.exec(u"SELECT P.CDFOR, F.DEFOR, F.DDDFOR, F.FONEFOR, SUM(P.VALTIT), COUNT(*), "
                         "CASE WHEN MIN(P.EMPFOR) = MAX(P.EMPFOR) THEN MIN(P.EMPFOR) ELSE 0 END"_s +
                             DeTitulosEFornecedores + c.where() +
                             u"GROUP BY P.CDFOR, F.DEFOR, F.DDDFOR, F.FONEFOR "_s + ordenadoPor(u"F.DEFOR"_s, u"P.CDFOR"_s),
                         c.valores);
    QList<ResumoDeFornecedor> lista;
    while (q.next())
        lista << ResumoDeFornecedor{q.value(0).toInt(), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
                                    sql::money(q.value(4)), q.value(5).toLongLong(), q.value(6).toInt()};
    return lista;
}

QList<ResumoDoDia> ResumirPorDia(Session &s, const FiltroDePagar &f)
{
    const Condicoes c = condicoes(s.dialect(), f, Pagina::Diario);
    QSqlQuery q = s.exec(u"SELECT P.VENTIT, SUM(P.VALTIT), COUNT(*)"_s + DeTitulosEFornecedores + c.where() +
                             u"GROUP BY P.VENTIT ORDER BY P.VENTIT"_s,
                         c.valores);
    // Due dates with a time of day fall into their day.
    QMap<QDate, ResumoDoDia> dias;
    while (q.next()) {
        const QDate d = sql::dateTime(q.value(0)).date();
        // The first row of a day creates a zeroed entry and later ones add to it: 100.00 in 2
        // titles at 00:00 and 40.00 in 1 title at 14:00 give 140.00 in 3. The map's keys keep the
        // days in order.
        ResumoDoDia &r = dias[d];
        r.ventit = d;
        r.principal += sql::money(q.value(1));
        r.qtde += q.value(2).toLongLong();
    }
    return dias.values();
}

void GravarColunasDoTituloAPagar(Session &s, const LinhaDePagar &l, ColunaGravadaDePagar coluna)
{
    Transaction tx(s);
    // COALESCE turns a missing account into 0, so a title without one, saved with codred 0, counts
    // as unchanged and skips the chart check.
    const QVariant guardada = s.scalar(u"SELECT COALESCE(CODRED, 0) FROM T_PAG WHERE AUTOCOD = ? AND CDEMP = ?"_s + sql::forUpdate(s),
                                       {l.autocod, l.cdemp});
    if (!guardada.isValid())
        throw Error(u"Título não encontrado!"_s);
    // Only an account of the chart replaces the title's; one typed with
    // letters, negative or unknown would leave the title under no account.
    switch (coluna) {
    case ColunaGravadaDePagar::Parcela:
        s.command(u"UPDATE T_PAG SET SEQTIT = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s,
                  {sql::fit(u"T_PAG"_s, u"SEQTIT"_s, l.seqtit), l.autocod, l.cdemp});
        break;
    case ColunaGravadaDePagar::Conta:
        if (guardada.toInt() == l.codred)
            break; // the account the title already carries: nothing changes
        if (!s.scalar(u"SELECT 1 FROM T_PLACON WHERE CODRED = ?"_s, {l.codred}).isValid())
            throw Error(u"Código da Conta Despesa Inválido!!!"_s);
        s.command(u"UPDATE T_PAG SET CODRED = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s, {l.codred, l.autocod, l.cdemp});
        break;
    case ColunaGravadaDePagar::Nota:
        s.command(u"UPDATE T_PAG SET NUMNF = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s,
                  {sql::fit(u"T_PAG"_s, u"NUMNF"_s, l.numnf), l.autocod, l.cdemp});
        break;
    }
    tx.commit();
}

void ExcluirTituloAPagar(Session &s, int autocod, int cdemp, bool podeCancelar)
{
    if (!podeCancelar)
        throw Error(u"Você não tem o direito \"Contas a Pagar - Cancelamento\" para excluir títulos."_s);
    Transaction tx(s);
    // Read with the lock clause, so the paid amount is checked and the title deleted within the
    // same transaction.
    const QVariant pago = s.scalar(u"SELECT PCTIT FROM T_PAG WHERE AUTOCOD = ? AND CDEMP = ?"_s + sql::forUpdate(s),
                                   {autocod, cdemp});
    if (!pago.isValid())
        throw Error(u"Título não encontrado!"_s);
    // Either sign of payment is enough: a paid amount above zero on the title, or a row in T_PAGB
    // even when that amount is zero.
    if (sql::money(pago) > Currency() ||
        s.scalar(u"SELECT 1 FROM T_PAGB WHERE CODPAG = ? AND EMPPAG = ?"_s, {autocod, cdemp}).isValid())
        throw Error(u"Título com pagamentos não pode ser excluído!"_s);
    s.command(u"DELETE FROM T_PAGB WHERE CODPAG = ? AND EMPPAG = ?"_s, {autocod, cdemp});
    s.command(u"DELETE FROM T_PAG WHERE AUTOCOD = ? AND CDEMP = ?"_s, {autocod, cdemp});
    tx.commit();
}

// When several invoices match, the lowest NRREQ is taken, whatever its status; with no match the
// result is empty.
std::optional<NotaDoTituloAPagar> NotaDoTitulo(Session &s, const LinhaDePagar &l)
{
    QSqlQuery q = s.exec(u"SELECT NRREQ, TOTNF, CDEMP FROM T_PDC WHERE TRIM(NRNFC) = ? AND CODFOR = ? AND EMPFOR = ? "
                         "ORDER BY NRREQ"_s,
                         {l.numnf.trimmed(), l.cdfor, l.empfor});
    if (!q.next())
        return std::nullopt;
    // The struct's order differs from the SELECT's: company is column 2 and total is column 1.
    return NotaDoTituloAPagar{q.value(0).toInt(), q.value(2).toInt(), sql::money(q.value(1))};
}

} // namespace vx::finance
