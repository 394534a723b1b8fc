/*
 * Builds and runs the SQL behind the list of receivable titles, its totals and the saving of an
 * edited row. ListarTitulosDaConsulta and TotalizarConsulta both join CondicaoDeStatus with the
 * other filters from CondicoesDaConsulta, so the list and its totals cover the same titles. Each
 * row read passes through CalcularFigurasDaLinha, which adds fine, interest and balance for a base
 * date given by the caller. TotalizarLinhas adds up rows already in memory and needs those figures
 * filled in first. The carrier helpers return SQL fragments to embed under an alias of the
 * caller's choice.
 */
#include "finance/receivables/ConsultaDeReceber.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

QVariant inicioDoDia(const QDate &d)
{
    return sql::bind(d.startOfDay());
}

// The columns of the list, in the order LerLinha reads them.
QString colunasDaLista(bool porFantasia)
{
    // lerLinha reads these columns by position, so a column added, removed or moved here needs the
    // same change there. A NULL rate on the title falls back to the company's and then to 0, while
    // a stored 0 stays 0. The subselect counts the same customer's titles that fall due later than
    // this one, whatever their status.
    return u"A.AUTOCOD, A.CODEMP, A.NRTIT, A.SEQTIT, A.DTREG, A.VALTIT, A.VENTIT, A.NRVEN, A.EMPVEN, A.NUMNF, "
           "A.SERIENF, A.MODNF, %1, B.FONECLI, B.CELCLI, A.PCTIT, A.CODRED, P.DECTA, A.CUSTAS, A.VLDESC, A.CODPOR, "
           "C.DEBAN, A.CDTPG, D.DETPG, A.NOSSONUM, W.DEVEN, N.TIPONF, A.GERADOPOR, "
           "COALESCE(A.JURDIA, E.JURDIA, 0), COALESCE(A.MULVEN, E.MULAPV, 0), A.OBSTIT, B.EMAILCLI, "
           "(SELECT COUNT(*) FROM T_REC X WHERE X.CODCLI = A.CODCLI AND X.EMPCLI = A.EMPCLI AND X.VENTIT > A.VENTIT), "
           "A.CODCLI, A.EMPCLI, A.STATIT, A.USUSTA, A.DTSTA, B.CNPJ_CPFCLI, B.DECLI, B.MENSALSN, A.PRG, V.TPENT, "
           "A.CODNF, N.CDEMP, N.MODELO, A.JUROSPORPERIODO, A.PERIODO"_s
        .arg(porFantasia ? u"B.FANTCLI"_s : u"B.DECLI"_s);
}

// The joins of the list: the owning company is required (its rates stand
// in for the title's), the rest may be missing.
QString juncoesDaLista()
{
    // T_CLI and T_VENDAS are matched by number and company together, since the title stores both
    // parts. The invoice must also carry the title's sale number, otherwise its columns come back
    // NULL. No fragment here holds a ? placeholder, so the bound values belong to the WHERE
    // conditions.
    return u" FROM T_REC A JOIN T_EMP E ON E.CDEMP = A.CODEMP "
           "LEFT JOIN T_CLI B ON B.CDCLI = A.CODCLI AND B.CDEMP = A.EMPCLI "
           "%1"
           "LEFT JOIN T_TPGTO D ON D.CDTPG = A.CDTPG "
           "LEFT JOIN T_VENDE W ON W.CDVEN = A.VENCLI "
           "LEFT JOIN T_VENDAS V ON V.NRVEN_V = A.NRVEN AND V.CDEMP_V = A.EMPVEN "
           "LEFT JOIN T_NFS N ON N.AUTOCOD = A.CODNF AND N.NRVEN = A.NRVEN "
           "LEFT JOIN T_PLACON P ON P.CODRED = A.CODRED"_s.arg(JuncaoDoPortador(u"C"_s, u"A.CODPOR"_s) + u' ');
}

// Value and then AUTOCOD follow the chosen key, so that rows with the same date or name keep a
// steady order from one page to the next; without them a paged query could repeat or skip a row.
QString ordemDaLista(const FiltroDaConsulta &f)
{
    switch (f.ordem) {
    case FiltroDaConsulta::Ordem::Emissao:
        return u" ORDER BY A.DTREG, A.VALTIT, A.AUTOCOD"_s;
    case FiltroDaConsulta::Ordem::Cliente:
        return f.porFantasia ? u" ORDER BY B.FANTCLI, A.VALTIT, A.AUTOCOD"_s : u" ORDER BY B.DECLI, A.VALTIT, A.AUTOCOD"_s;
    case FiltroDaConsulta::Ordem::Portador:
        return u" ORDER BY C.DEBAN, A.VALTIT, A.AUTOCOD"_s;
    case FiltroDaConsulta::Ordem::Vencto:
        break;
    }
    return u" ORDER BY A.VENTIT, A.VALTIT, A.AUTOCOD"_s;
}

LinhaDaConsulta lerLinha(const QSqlQuery &q)
{
    LinhaDaConsulta l;
    int i = 0;
    l.autocod = q.value(i++).toInt();
    l.codemp = q.value(i++).toInt();
    l.nrtit = q.value(i++).toInt();
    l.seqtit = q.value(i++).toInt();
    l.dtreg = sql::dateTime(q.value(i++));
    l.valtit = sql::money(q.value(i++));
    l.ventit = sql::dateTime(q.value(i++)).date();
    l.nrven = q.value(i++).toInt();
    l.empven = q.value(i++).toInt();
    l.numnf = TextoDaCelula(q.value(i++));
    l.serienf = TextoDaCelula(q.value(i++));
    l.modnf = TextoDaCelula(q.value(i++));
    l.cliente = TextoDaCelula(q.value(i++));
    l.fonecli = TextoDaCelula(q.value(i++));
    l.celcli = TextoDaCelula(q.value(i++));
    l.pctit = sql::money(q.value(i++));
    l.codred = q.value(i++).toInt();
    l.decta = TextoDaCelula(q.value(i++));
    l.custas = sql::money(q.value(i++));
    l.vldesc = sql::money(q.value(i++));
    l.codpor = q.value(i++).toInt();
    l.deban = TextoDaCelula(q.value(i++));
    l.cdtpg = q.value(i++).toInt();
    l.detpg = TextoDaCelula(q.value(i++));
    l.nossonum = TextoDaCelula(q.value(i++));
    l.deven = TextoDaCelula(q.value(i++));
    l.tiponf = TextoDaCelula(q.value(i++));
    l.geradopor = TextoDaCelula(q.value(i++));
    l.jurdia = sql::money(q.value(i++));
    l.mulven = sql::money(q.value(i++));
    l.obstit = TextoDaCelula(q.value(i++));
    l.emailcli = TextoDaCelula(q.value(i++));
    // An empty note shows the customer's e-mail instead. GravarColunasDaLinha does not write
    // OBSTIT, so this substitute is not stored on the title by it.
    if (l.obstit.isEmpty())
        l.obstit = l.emailcli;
    l.titavencer = q.value(i++).toInt();
    l.codcli = q.value(i++).toInt();
    l.empcli = q.value(i++).toInt();
    l.statit = TextoDaCelula(q.value(i++));
    l.ususta = TextoDaCelula(q.value(i++));
    l.dtsta = sql::dateTime(q.value(i++));
    l.cnpjcpf = TextoDaCelula(q.value(i++));
    l.decli = TextoDaCelula(q.value(i++));
    l.mensalSN = TextoDaCelula(q.value(i++));
    l.prg = TextoDaCelula(q.value(i++));
    l.tpent = TextoDaCelula(q.value(i++));
    l.codnf = q.value(i++).toInt();
    l.empnf = q.value(i++).toInt();
    l.modelo = TextoDaCelula(q.value(i++));
    l.jurosPorPeriodo = TextoDaCelula(q.value(i++));
    l.periodo = q.value(i++).toInt();
    return l;
}

TituloDevido devidoDe(const LinhaDaConsulta &l)
{
    return {l.valtit, l.pctit, l.jurdia, l.mulven, l.custas, l.vldesc, l.ventit, l.statit, l.jurosPorPeriodo, l.periodo};
}

bool cobraEncargos(const QString &statit)
{
    return statit != u"Q"_s && statit != u"C"_s;
}

} // namespace

// Compares codes as text without leading zeros, so a registered "001" matches a title's 1. A blank
// register code is shut out first, because carrier 0 also strips down to an empty text and would
// match it. Both arguments are pasted into the SQL, so they must be program text, not typed input.
QString PortadorDoCodigo(const QString &banco, const QString &codigo)
{
    // A code of zeros only ("000") stands for carrier 0; an empty code for none.
    return u"TRIM(%1.CDBAN) <> '' AND LTRIM(TRIM(%1.CDBAN), '0') = LTRIM(CAST(%2 AS VARCHAR(20)), '0')"_s.arg(banco,
                                                                                                             codigo);
}

namespace {

// "<banco>.COD = " the first carrier registered under the code: one carrier
// per title even when the register holds the code twice ("1" and "001"), so
// no row is doubled and every list names the same one.
QString PrimeiroPortadorDoCodigo(const QString &banco, const QString &codigo)
{
    // The inner register needs an alias of its own, such as C_U for C, so that the subquery's
    // conditions do not refer to the outer row.
    const QString outro = banco + u"_U"_s;
    return u"%1.COD = (SELECT MIN(%2.COD) FROM T_BCO %2 WHERE %3)"_s.arg(banco, outro,
                                                                       PortadorDoCodigo(outro, codigo));
}

} // namespace

QString JuncaoDoPortador(const QString &banco, const QString &codigo)
{
    return u" LEFT JOIN T_BCO %1 ON "_s.arg(banco) + PrimeiroPortadorDoCodigo(banco, codigo);
}

QString NomeDoPortador(const QString &banco, const QString &codigo)
{
    return u"(SELECT %1.DEBAN FROM T_BCO %1 WHERE %2)"_s.arg(banco, PrimeiroPortadorDoCodigo(banco, codigo));
}

// Open titles are listed in every case; the flags add settled ('Q') and cancelled ('C') ones.
// CondicoesDaConsulta sets no status, so its caller appends this text too.
QString CondicaoDeStatus(const FiltroDaConsulta &f)
{
    if (f.quitados && f.cancelados)
        return u" AND A.STATIT IN ('A', 'C', 'Q')"_s;
    if (f.quitados)
        return u" AND A.STATIT IN ('A', 'Q')"_s;
    if (f.cancelados)
        return u" AND A.STATIT IN ('A', 'C')"_s;
    return u" AND A.STATIT = 'A'"_s;
}

void CondicoesSql::periodo(const QString &coluna, const std::optional<QDate> &de, const std::optional<QDate> &ate)
{
    if (de)
        add(u" AND %1 >= ?"_s.arg(coluna), {procedures::sql::bind(de->startOfDay())});
    if (ate)
        add(u" AND %1 <= ?"_s.arg(coluna), {procedures::sql::bind(QDateTime(*ate, QTime(23, 59, 59)))});
}

// Ends before 00:00 of the day after `ate`: for 10 March the bound is < 11 March 00:00, so a time
// such as 23:59:59.500 on the 10th still counts.
void CondicoesSql::diasInteiros(const QString &coluna, const std::optional<QDate> &de, const std::optional<QDate> &ate)
{
    if (de)
        add(u" AND %1 >= ?"_s.arg(coluna), {procedures::sql::bind(de->startOfDay())});
    if (ate)
        add(u" AND %1 < ?"_s.arg(coluna), {procedures::sql::bind(ate->addDays(1).startOfDay())});
}

int NumeroDaCaixa(const QString &texto, const QString &caixa)
{
    bool ok = false;
    // Parsed as 64 bits so that a number too large for int is seen and refused: 3000000000 parses,
    // exceeds 2147483647 and raises the error. Blank text fails to parse, so an optional box must
    // be tested before the call.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > std::numeric_limits<int>::max())
        throw Error(u"Informe somente números em \"%1\"."_s.arg(caixa));
    return int(n);
}

// Each condition is added together with its values, which keeps placeholders and bound list in the
// same order. With Lista the statement must join B for the registration number and V for the
// delivery filter; Resumo touches A alone.
CondicoesSql CondicoesDaConsulta(const Dialect &d, const FiltroDaConsulta &f, AlcanceDoFiltro alcance)
{
    CondicoesSql c;
    const bool lista = alcance == AlcanceDoFiltro::Lista;
    if (lista) {
        if (f.naoEnviados)
            c.add(u" AND A.DTENVIO IS NULL"_s);
        if (f.somenteEntregues)
            c.add(u" AND V.TPENT = 'O'"_s);
        if (f.vendedor > 0)
            c.add(u" AND A.VENCLI = ?"_s, {f.vendedor});
    }
    if (f.cdemp > 0)
        c.add(u" AND A.CODEMP = ?"_s, {f.cdemp});
    if (!f.cliente.isEmpty()) {
        if (lista && f.porMatricula)
            c.add(u" AND B.MATRICULA = ?"_s, {f.cliente.trimmed()});
        else
            c.add(u" AND A.CODCLI = ?"_s, {NumeroDaCaixa(f.cliente, u"Cliente"_s)});
    }
    if (f.codpor > 0)
        c.add(u" AND A.CODPOR = ?"_s, {f.codpor});
    if (lista) {
        // The chosen account and every account below it.
        if (!f.codcta.trimmed().isEmpty())
            c.add(u" AND A.CODRED IN (SELECT CODRED FROM T_PLACON WHERE CODCTA LIKE ? ESCAPE '\\')"_s,
                  {LikeComecandoCom(f.codcta)});
        if (f.cdtpg > 0)
            c.add(u" AND A.CDTPG = ?"_s, {f.cdtpg});
    } else if (f.codred > 0) {
        c.add(u" AND A.CODRED = ?"_s, {f.codred});
    }
    const QString coluna = f.porEmissao ? u"A.DTREG"_s : u"A.VENTIT"_s;
    if (f.ini)
        c.add(u" AND %1 >= ?"_s.arg(coluna), {inicioDoDia(*f.ini)});
    // Up to the end of the last day, whatever time of day a row carries.
    if (f.fin)
        c.add(u" AND %1 < ?"_s.arg(coluna), {inicioDoDia(f.fin->addDays(1))});
    if (lista) {
        if (!f.nossoNumero.trimmed().isEmpty())
            c.add(u" AND A.NOSSONUM LIKE ? ESCAPE '\\'"_s, {LikeContendo(f.nossoNumero)});
        if (!f.titulo.trimmed().isEmpty()) {
            // A title number or an order number.
            const int n = NumeroDaCaixa(f.titulo, u"Título"_s);
            // With a company chosen, the sale's company must match as well as its number. Without
            // one, typing 150 finds title 150 and the titles of order 150 in any company.
            if (f.cdemp > 0)
                c.add(u" AND (A.NRTIT = ? OR (A.NRVEN = ? AND A.EMPVEN = ?))"_s, {n, n, f.cdemp});
            else
                c.add(u" AND (A.NRTIT = ? OR A.NRVEN = ?)"_s, {n, n});
        }
        if (!f.obs.trimmed().isEmpty()) {
            // The bar code search ignores blanks, dots and hyphens in what was typed, so
            // "123.45-6" is sought as a code starting with 123456. The note is searched with the
            // text as typed.
            QString codigo = f.obs;
            codigo.remove(QRegularExpression(u"[ .\\-]"_s));
            c.add(u" AND (A.OBSTIT LIKE ? ESCAPE '\\' OR A.BARCODE LIKE ? ESCAPE '\\')"_s,
                  {LikeContendo(f.obs), LikeComecandoCom(codigo)});
        }
        if (!f.nota.trimmed().isEmpty())
            c.add(u" AND A.NUMNF = ?"_s, {f.nota.trimmed()});
        if (!f.pedido.trimmed().isEmpty())
            c.add(u" AND A.NRVEN = ?"_s, {NumeroDaCaixa(f.pedido, u"Pedido"_s)});
    }
    if (f.vlini)
        c.add(u" AND A.VALTIT >= ?"_s, {sql::bind(QVariant::fromValue(*f.vlini))});
    if (f.vlfin)
        c.add(u" AND A.VALTIT <= ?"_s, {sql::bind(QVariant::fromValue(*f.vlfin))});
    // With both boxes ticked, or neither, nothing is filtered. COALESCE lets a NULL invoice number
    // count as no invoice, which a plain comparison with '' would miss.
    if (f.pedidos && !f.notas)
        c.add(u" AND COALESCE(A.NUMNF, '') = ''"_s);
    else if (f.notas && !f.pedidos)
        c.add(u" AND COALESCE(A.NUMNF, '') <> ''"_s);
    return c;
}

void CalcularFigurasDaLinha(LinhaDaConsulta &l, const QDate &base)
{
    // Due on 10 May, a base of 15 May gives 5 and a base of 8 May gives -2. A missing date on
    // either side gives 0.
    l.dias = l.ventit.isValid() && base.isValid() ? l.ventit.daysTo(base) : 0;
    // Cleared first so that a row computed again after it was settled or cancelled does not keep
    // its old charges.
    l.valorMulta = {};
    l.valorJuros = {};
    if (cobraEncargos(l.statit)) {
        const ValorDevido v = CalcularValorDevido(devidoDe(l), base);
        l.valorMulta = v.multa;
        l.valorJuros = v.juros;
    }
    // Value 100, fine 2, interest 1, costs 5, received 30 and discount 3 leave 100 + 3 + 5 - 30 -
    // 3 = 75. A settled or cancelled row gets the same sum without the charges.
    l.saldo = l.valtit + l.jurMul() + l.custas - l.pctit - l.vldesc;
}

QList<LinhaDaConsulta> ListarTitulosDaConsulta(Session &session, const FiltroDaConsulta &f, const QDate &base,
                                               int limite, int deslocamento)
{
    const CondicoesSql c = CondicoesDaConsulta(session.dialect(), f, AlcanceDoFiltro::Lista);
    const QString texto = u"SELECT "_s + colunasDaLista(f.porFantasia) + juncoesDaLista()
                          + u" WHERE 1 = 1"_s + CondicaoDeStatus(f) + c.texto + ordemDaLista(f) + u" "_s
                          + session.dialect().limit(limite, deslocamento);
    QSqlQuery q = session.exec(texto, c.valores);
    QList<LinhaDaConsulta> out;
    while (q.next()) {
        LinhaDaConsulta l = lerLinha(q);
        CalcularFigurasDaLinha(l, base);
        out << l;
    }
    return out;
}

TotaisDaConsulta TotalizarConsulta(Session &session, const FiltroDaConsulta &f, const QDate &base)
{
    const Dialect &d = session.dialect();
    const CondicoesSql c = CondicoesDaConsulta(d, f, AlcanceDoFiltro::Lista);
    // Cutting the due date to its day keeps a time of day from splitting a group. SQLite needs
    // date() because its CAST AS DATE does not yield a date.
    const QString dia = d.isSQLite() ? u"date(A.VENTIT)"_s : u"CAST(A.VENTIT AS DATE)"_s;
    // NULL and negative amounts fall to ELSE 0, so the totals built from this pattern add positive
    // amounts only.
    const QString positivo = u"SUM(CASE WHEN %1 > 0 THEN %1 ELSE 0 END)"_s;
    // The customer and sale joins serve the registration-number and
    // delivery filters; each title matches at most one of each.
    const QString texto =
        u"SELECT A.STATIT, %1, A.VALTIT, COALESCE(A.JURDIA, E.JURDIA, 0), COALESCE(A.MULVEN, E.MULAPV, 0), "
        "COALESCE(A.JUROSPORPERIODO, ''), COALESCE(A.PERIODO, 0), COUNT(*), SUM(COALESCE(A.PCTIT, 0)), "
        "SUM(COALESCE(A.CUSTAS, 0)), SUM(COALESCE(A.VLDESC, 0)), %2, %3, %4 "
        "FROM T_REC A JOIN T_EMP E ON E.CDEMP = A.CODEMP "
        "LEFT JOIN T_CLI B ON B.CDCLI = A.CODCLI AND B.CDEMP = A.EMPCLI "
        "LEFT JOIN T_VENDAS V ON V.NRVEN_V = A.NRVEN AND V.CDEMP_V = A.EMPVEN WHERE 1 = 1"_s
            .arg(dia, positivo.arg(u"A.PCTIT"_s), positivo.arg(u"A.CUSTAS"_s), positivo.arg(u"A.VLDESC"_s))
        + CondicaoDeStatus(f) + c.texto + u" GROUP BY 1, 2, 3, 4, 5, 6, 7"_s;
    QSqlQuery q = session.exec(texto, c.valores);
    TotaisDaConsulta t;
    while (q.next()) {
        const QString statit = q.value(0).toString().trimmed();
        const qint64 n = q.value(7).toLongLong();
        // One title stands for its whole group. Received amount, costs and discount stay empty
        // because they are not grouping keys; their sums come from the statement, and only fine
        // and interest are taken from the result.
        TituloDevido titulo{sql::money(q.value(2)), {}, sql::money(q.value(3)), sql::money(q.value(4)), {}, {},
                            sql::dateTime(q.value(1)).date(), statit, q.value(5).toString().trimmed(),
                            q.value(6).toInt()};
        const Currency valor = titulo.valtit * n;
        const Currency pctit = sql::money(q.value(8)), custas = sql::money(q.value(9)), vldesc = sql::money(q.value(10));
        Currency multa, juros;
        if (cobraEncargos(statit)) {
            // The rule is applied to one title and multiplied afterwards, so any rounding matches
            // that of the rows: three equal titles with a fine of 2.01 give 6.03.
            const ValorDevido v = CalcularValorDevido(titulo, base);
            multa = v.multa * n;
            juros = v.juros * n;
        }
        t.titulos += n;
        t.valorListado += valor;
        if (statit == u"A"_s) {
            t.normal += valor;
            t.calculado += valor + multa + juros + custas - pctit - vldesc;
            t.porConta += sql::money(q.value(11));
        } else if (statit == u"C"_s) {
            t.cancelados += n;
        } else if (statit == u"Q"_s) {
            t.quitado += valor;
        }
        t.custas += sql::money(q.value(12));
        t.descontos += sql::money(q.value(13));
        t.multas += multa;
        t.juros += juros;
    }
    return t;
}

// Starts from a copy, so a total added to the struct must be subtracted here as well, or it would
// keep its old amount.
TotaisDaConsulta TotaisDaConsulta::menos(const TotaisDaConsulta &o) const
{
    TotaisDaConsulta t = *this;
    t.titulos -= o.titulos;
    t.cancelados -= o.cancelados;
    t.normal -= o.normal;
    t.calculado -= o.calculado;
    t.quitado -= o.quitado;
    t.porConta -= o.porConta;
    t.valorListado -= o.valorListado;
    t.custas -= o.custas;
    t.descontos -= o.descontos;
    t.juros -= o.juros;
    t.multas -= o.multas;
    return t;
}

void GravarColunasDaLinha(Session &session, const LinhaDaConsulta &l)
{
    const auto txt = [](const char *coluna, const QString &v) {
        return v.trimmed().isEmpty() ? QVariant() : sql::fit(u"T_REC"_s, QString::fromLatin1(coluna), v.trimmed());
    };
    const int n = session.command(
        u"UPDATE T_REC SET DTSTA = ?, CODRED = ?, NOSSONUM = ?, NRVEN = ?, EMPVEN = ?, NUMNF = ?, SERIENF = ?, "
        "MODNF = ?, CDTPG = ?, CODPOR = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
        {AgoraNoServidorLigado(session), l.codred, txt("NOSSONUM", l.nossonum), l.nrven, l.empven, txt("NUMNF", l.numnf),
         txt("SERIENF", l.serienf), txt("MODNF", l.modnf), l.cdtpg, l.codpor, l.autocod, l.codemp});
    // The key covers AUTOCOD and CODEMP, so a count of 0 means the title is gone; the error names
    // it as number/sequence, for example 120/2.
    if (n != 1)
        throw Error(u"O título %1 não existe mais; nada foi gravado."_s.arg(l.titulo()));
}

// Uses the figures stored in the rows, so CalcularFigurasDaLinha must have run on each of them
// with the same base date. Cancelled titles still count in titulos and valorListado.
TotaisDaConsulta TotalizarLinhas(const QList<LinhaDaConsulta> &linhas)
{
    TotaisDaConsulta t;
    const auto positivo = [](Currency v) { return v.isNegative() ? Currency() : v; };
    for (const LinhaDaConsulta &l : linhas) {
        ++t.titulos;
        t.valorListado += l.valtit;
        if (l.statit == u"A"_s) {
            t.normal += l.valtit;
            t.calculado += l.saldo;
            t.porConta += positivo(l.pctit);
        } else if (l.statit == u"C"_s) {
            ++t.cancelados;
        } else if (l.statit == u"Q"_s) {
            t.quitado += l.valtit;
        }
        t.custas += positivo(l.custas);
        t.descontos += positivo(l.vldesc);
        t.juros += positivo(l.valorJuros);
        t.multas += positivo(l.valorMulta);
    }
    return t;
}

Periodo DeslocarPeriodo(const QDate &ini, const QDate &fin, int meses)
{
    const auto mover = [meses](const QDate &data, bool fim) {
        if (!data.isValid())
            return data;
        // Moving the first of the month settles year and month before the day is chosen, without
        // QDate clipping the day: one month back from 15 January lands in December of the year
        // before.
        const QDate primeiro = QDate(data.year(), data.month(), 1).addMonths(meses);
        int dia = data.day();
        // As the start of a period, 31 January moved forward gives 28 February, and 31 May gives
        // 30 June through the final std::min.
        if (primeiro.month() == 2 && dia > 28)
            dia = 28;
        // Only the end of a period grows with the month: 30 April becomes 31 May as an end but 30
        // May as a start.
        if (fim && dia == data.daysInMonth())
            dia = primeiro.daysInMonth();
        return QDate(primeiro.year(), primeiro.month(), std::min(dia, primeiro.daysInMonth()));
    };
    return {mover(ini, false), mover(fin, true)};
}

} // namespace vx::finance
