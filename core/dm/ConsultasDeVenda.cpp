/*
 * Runs the read-only queries behind the sales screens and turns their rows into sums, JSON, text
 * rows or open cursors. Local helpers check typed dates and build the timestamp text that the
 * period filters bind. The methods share one session, the walk-in consumer's code and the current
 * company; no result is cached, so each call reads the tables again. SQL that differs between
 * SQLite and the other dialect is picked from the session before the statement is assembled.
 * Parameters are bound by position, so each argument list must follow the order of the question
 * marks in the finished text.
 */
#include "core/dm/ConsultasDeVenda.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <QSqlRecord>

namespace vx {

namespace {

// Outer blanks are trimmed before parsing, but the error quotes the text as it was typed. The
// calendar is checked too: "31/02/2024" raises although it fits the pattern.
QDate data(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw Error(QStringLiteral("'%1' não é uma data válida.").arg(texto));
    return d;
}

// With the slashes gone, an untouched "  /  /    " trims to nothing and counts as empty, as does
// "". A half-typed "1 /  /    " leaves "1", so it counts as filled and then fails in data().
bool mascaraVazia(const QString &texto)
{
    QString t = texto;
    t.remove(u'/');
    return t.trimmed().isEmpty();
}

// Gives the bound as year-first text: 05/03/2024 with "00:00:00" becomes "2024-03-05 00:00:00".
// That order makes comparison as text agree with comparison in time. The blank between day and
// hour comes from the end of the date pattern.
QString limite(const QDate &d, const char *hora)
{
    return d.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(hora);
}

} // namespace

// Adds each open sale's total and takes off its payments one by one, in Currency rather than in
// SQL. A sale of 100.00 with payments of 30.00 and 20.00 adds 50.00. A sale paid beyond its total
// adds a negative amount, which lowers what the other sales leave owing.
Currency TConsultasDeVenda::SaldoDevedorDoCliente(const TT_CLI &cliente)
{
    if (cliente.CDCLI() == m_codcons)
        return {};
    Currency saldo;
    QSqlQuery chave = m_conexao.exec(
        QStringLiteral("SELECT v.nrven_v, v.cdemp_v, v.totven_v FROM t_vendas v"
                       " WHERE v.cdcli_v = ? AND v.empcli = ? AND v.status_v = 'A'"),
        {cliente.CDCLI(), cliente.CDEMP()});
    while (chave.next()) {
        saldo += Currency::fromVariant(chave.value(2));
        // A payment is tied to its sale by number and company together, so both columns are
        // carried over from the outer row.
        QSqlQuery pg = m_conexao.exec(QStringLiteral("SELECT valor FROM t_pgcaixa WHERE nrven = ? AND empven = ?"),
                                      {chave.value(0), chave.value(1)});
        while (pg.next())
            saldo -= Currency::fromVariant(pg.value(0));
        pg.finish();
    }
    chave.finish();
    return saldo;
}

// Works on the customer's account entries alone and does not look at sales, so it is independent
// of SaldoDevedorDoCliente. A negative result means the debits exceed the credits.
Currency TConsultasDeVenda::BuscarSaldoDoCliente(const TT_CLI &cliente)
{
    if (cliente.CDCLI() == m_codcons)
        return {};
    Currency saldo;
    QSqlQuery q = m_conexao.exec(QStringLiteral("SELECT valor, status FROM t_debcrecli WHERE cdcli = ? AND empcli = ?"
                                                " AND status IN ('C', 'D')"),
                                 {cliente.CDCLI(), cliente.CDEMP()});
    while (q.next()) {
        const Currency v = Currency::fromVariant(q.value(0));
        // The query lets through just C and D, so whatever is not C here is a debit.
        saldo += q.value(1).toString() == u"C" ? v : -v;
    }
    q.finish();
    return saldo;
}

// The null pointer means "no payment filter". It differs from an empty text, which the other
// overload would still turn into a filter on code 0.
QJsonArray TConsultasDeVenda::GetVendasEmAberto(const QString &Empresa)
{
    return vendasEmAberto(nullptr, Empresa);
}

QJsonArray TConsultasDeVenda::GetVendasEmAberto(const QString &cdtpg, const QString &Empresa)
{
    return vendasEmAberto(&cdtpg, Empresa);
}

// Builds one statement for both public overloads. The customer's account balance is computed
// inside the select by two subqueries per sale, each falling back to 0 when there are no entries,
// since a NULL on either side would make the whole difference NULL.
QJsonArray TConsultasDeVenda::vendasEmAberto(const QString *cdtpg, const QString &Empresa)
{
    const bool sqlite = m_conexao.dialect().isSQLite();
    // The window is counted from the database's clock at this moment, not from midnight: at 15:00
    // a sale made ten days ago at 14:00 is already out.
    const QString dezDias = sqlite ? QStringLiteral("datetime('now', 'localtime', '-10 days')")
                                   : QStringLiteral("(LOCALTIMESTAMP - INTERVAL '10 days')");
    const QString saldo = QStringLiteral(
        "COALESCE((SELECT SUM(d.valor) FROM t_debcrecli d WHERE d.cdcli = v.cdcli_v AND d.empcli = v.empcli AND d.status = 'C'), 0)"
        " - COALESCE((SELECT SUM(d.valor) FROM t_debcrecli d WHERE d.cdcli = v.cdcli_v AND d.empcli = v.empcli AND d.status = 'D'), 0)");
    QString sql = QStringLiteral(
                      "SELECT v.nrven_v, c.decli, v.totven_v, t.detpg, e.deven, v.restringe_v, v.emisven_v, v.totpro_v,"
                      " v.vdesc_v, v.cdemp_v, v.trocreq, v.cdven_v, v.cdcli_v, v.empcli, f.impexpsn, c.tipocli, c.insc_rgcli,"
                      " CASE WHEN TRIM(COALESCE(v.nomeidcx, '')) <> '' THEN TRIM(v.nomeidcx) ELSE c.decli END AS NomeIdCx,"
                      " c.suframa, COALESCE(v.pedautsn, 'S') AS PedAutSN, %1 AS saldo, v.vlr_acresc, f.defpg AS \"Condição\","
                      " v.nrpedcli_v"
                      " FROM t_vendas v"
                      " LEFT JOIN t_vende e ON e.cdven = v.cdven_v AND e.cdemp = v.cdemp_v"
                      " LEFT JOIN t_tpgto t ON t.cdtpg = v.cdtpg_v"
                      " LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli"
                      " LEFT JOIN t_fpgto f ON f.cdfpg = v.cdfpg_v"
                      " WHERE v.status_v = 'A' AND v.emisven_v >= %2 AND v.cdemp_v = ?")
                      .arg(saldo, dezDias);
    // The company goes in first because its question mark comes before that of the optional
    // payment filter. Text that is not a number becomes 0.
    QVariantList args{Empresa.trimmed().toInt()};
    if (cdtpg) {
        // A sale whose cdfpg_v is NULL is left out as well, because comparing NULL with <> does
        // not yield true.
        sql += QStringLiteral(" AND v.cdfpg_v <> ?");
        args << cdtpg->trimmed().toInt();
    }
    sql += QStringLiteral(" ORDER BY v.nrven_v DESC");
    QJsonArray out;
    try {
        // The member names of the list, in the select's order (engines
        // differ in the case they report column names in).
        static const char16_t *const nomes[] = {u"nrven_v", u"decli", u"totven_v", u"detpg", u"deven", u"restringe_v",
                                                u"emisven_v", u"totpro_v", u"vdesc_v", u"cdemp_v", u"TrocReq", u"cdven_v",
                                                u"cdcli_v", u"empcli", u"impExpsn", u"tipocli", u"insc_rgcli", u"NomeIdCx",
                                                u"suframa", u"PedAutSN", u"saldo", u"vlr_Acresc", u"Condição", u"nrpedcli_v"};
        QSqlQuery q = m_conexao.exec(sql, args);
        while (q.next()) {
            QJsonObject o;
            // Values are taken by position, so a column added to or moved in the select needs the
            // same change in this list of names.
            for (int i = 0; i < int(std::size(nomes)); ++i) {
                const QVariant v = q.value(i);
                // Whole numbers as numbers; amounts stay exact decimal text.
                bool inteiro = false;
                // "150" parses and goes out as a number, while "150.00" does not and keeps its own
                // form. A NULL column becomes JSON null, so the member is present in each object.
                const qlonglong n = v.toString().toLongLong(&inteiro);
                o.insert(QString::fromUtf16(nomes[i]), v.isNull() ? QJsonValue() : inteiro ? QJsonValue(n) : QJsonValue::fromVariant(v));
            }
            out.append(o);
        }
        q.finish();
    } catch (const Error &e) {
        // The prefix tells the caller which service failed; the detail of the first error is kept.
        throw Error(QStringLiteral("GetVendasEmAberto: ") + e.message(), e.detail());
    }
    return out;
}

// Runs the same statement twice: one pass adds up the totals, the other is handed over unread for
// the report to walk. With credits of 500.00 and debits of 120.00 the cash total is 380.00; it
// turns negative when debits are larger.
TConsultaDeCaixa TConsultasDeVenda::ConsultarCaixa(const QString &ini, const QString &fim)
{
    const QDate de = data(ini), ate = data(fim);
    TConsultaDeCaixa c;
    const QString sql = QStringLiteral(
        "SELECT 'N' AS _ok, COALESCE(x.st, 'N') AS st, x.nrlan, x.codcx, x.datareg AS databe, x.nrdoc, x.codred, p.decta,"
        " x.histo, x.valor, x.status, x.cdtpg, t.detpg, x.cdban, x.tipo, x.codordem, x.empordem"
        " FROM t_cxdoc x LEFT JOIN t_placon p ON p.codred = x.codred LEFT JOIN t_tpgto t ON t.cdtpg = x.cdtpg"
        " WHERE x.cdemp = ? AND x.datareg >= ? AND x.datareg <= ? ORDER BY x.nrlan");
    const QVariantList args{m_cdemp, limite(de, "00:00:00"), limite(ate, "23:59:00")};
    QSqlQuery soma = m_conexao.exec(sql, args);
    while (soma.next()) {
        const Currency v = Currency::fromVariant(soma.value(QStringLiteral("valor")));
        const QString st = soma.value(QStringLiteral("status")).toString();
        // An entry with another status still appears among the rows but counts in neither total.
        if (st == u"D")
            c.debitos += v;
        else if (st == u"C")
            c.creditos += v;
    }
    soma.finish();
    // The first cursor was consumed by the sum, so a new one is opened for the caller.
    c.linhas = m_conexao.exec(sql, args);
    c.qrTotalCred = DinheiroExibido(c.creditos);
    c.qrTotalDeb = DinheiroExibido(c.debitos);
    c.qrTotalCaixa = DinheiroExibido(c.creditos - c.debitos);
    c.Dataini = ini;
    c.DataFin = fim;
    return c;
}

// Assembles the select in pieces because asking for one product changes its columns, filter,
// grouping and order. The cursor is returned open, for the caller to read.
QSqlQuery TConsultasDeVenda::ConsultarEstoque(const QString &ini, const QString &fim, const QString &item)
{
    const bool temIni = !mascaraVazia(ini), temFim = !mascaraVazia(fim);
    const QDate de = temIni ? data(ini) : QDate(), ate = temFim ? data(fim) : QDate();
    const bool porItem = item.trimmed() != u"0";
    const bool sqlite = m_conexao.dialect().isSQLite();
    const QString dia = sqlite ? QStringLiteral("CAST(strftime('%d', m.data) AS INTEGER)")
                               : QStringLiteral("CAST(EXTRACT(DAY FROM m.data) AS INTEGER)");
    const QString qtde = QStringLiteral("SUM(COALESCE(m.qtde, 0))");
    // A group whose quantities sum to zero has no average price: 0 then.
    const QString media = QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE SUM(m.valor * m.qtde) / %1 END").arg(qtde);
    QString sql = QStringLiteral("SELECT m.cdemp, m.cditem, i.deitem, i.undven, i.mrcitem, m.especie, %1 AS Qtde, i.qtembitem,"
                                 " 'ADM' AS codusu, %2 AS dataatual, %1 AS Entrada, %3 AS compra, (%3) * %1 AS TotalCompra,"
                                 " 0 AS Saida, i.preco AS venda, i.preco * %1 AS TotalVenda, ")
                      .arg(qtde, m_conexao.dialect().now(), media);
    if (porItem)
        sql += dia + QStringLiteral(" AS dia, ");
    sql += QStringLiteral("i.preco * %1 - (%2) * %1 AS TotalFaturamento").arg(qtde, media);
    if (porItem)
        sql += QStringLiteral(", m.data");
    sql += QStringLiteral(" FROM t_movest m JOIN t_itens i ON i.cditem = m.cditem AND i.cdemp = m.empitem"
                          " WHERE m.st = 'E' AND m.cdemp = ?");
    // From here on each filter adds its text and its argument together, which keeps the two in
    // step when a bound is absent.
    QVariantList args{m_cdemp};
    if (temIni) {
        sql += QStringLiteral(" AND m.data >= ?");
        args << limite(de, "00:00:00");
    }
    if (temFim) {
        sql += QStringLiteral(" AND m.data <= ?");
        args << limite(ate, "23:59:59");
    }
    if (porItem) {
        sql += QStringLiteral(" AND m.cditem = ?");
        args << item.trimmed().toInt();
    }
    sql += QStringLiteral(" GROUP BY m.cdemp, m.cditem, i.deitem, i.undven, i.mrcitem, m.especie, i.qtembitem, i.preco");
    // For one product the movement's date joins the grouping, so each distinct date and time gives
    // its own row; the selected day and date depend on it. For all products the rows merge over
    // the whole period.
    sql += porItem ? QStringLiteral(", m.data ORDER BY m.data") : QStringLiteral(" ORDER BY m.cditem");
    return m_conexao.exec(sql, args);
}

namespace {

// A number as a grid cell shows it: decimal comma, no grouping, no
// trailing zeros ("10", "10,5").
QString numeroExibido(const QVariant &v)
{
    QString t = Currency::fromVariant(v).toString(4, false);
    // Zeros are cut just after a comma has been found; otherwise "100" would shrink to "1".
    // "10,5000" becomes "10,5", and "10,0000" loses its zeros and then the comma.
    if (t.contains(u',')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
    }
    return t;
}

} // namespace

// Reads the items in order of registration, joined to product, group, seller and tax data. The
// product must exist for an item to be listed; the other joins are optional and leave blanks or
// zeros. Callers address the texts by position, so the select order is part of the contract.
void TConsultasDeVenda::carregarItemDaVenda(int nrven, int empven, const QString &impressora,
                                            QList<QStringList> &ListaDeItens)
{
    const bool sqlite = m_conexao.dialect().isSQLite();
    const QString hora = sqlite ? QStringLiteral("strftime('%H:%M:%S', 'now', 'localtime')")
                                : QStringLiteral("to_char(LOCALTIMESTAMP, 'HH24:MI:SS')");
    // Ten characters keep the time to a tenth of a second: "14:05:09:123" is cut to "14:05:09:1".
    // SQLite writes a point before the fraction, replaced here so that both dialects give the same
    // shape.
    const QString horait = sqlite ? QStringLiteral("substr(replace(strftime('%H:%M:%f', 'now', 'localtime'), '.', ':'), 1, 10)")
                                  : QStringLiteral("substr(to_char(clock_timestamp(), 'HH24:MI:SS:MS'), 1, 10)");
    const QString sql = QStringLiteral(
        "SELECT i.cditem_iv, i.deitem_iv, i.precpra_iv, NULL, e.codecf, COALESCE(c.icms_l, 0), i.unditem_iv,"
        " i.qtdesol_iv, i.cdemp_iv, p.locfotitem, c.cfopint, c.cfopext, p.clasfis, p.barcodeit,"
        " COALESCE(cf.rest_icms, 0), i.codcst_iv, COALESCE(c.icms_f, 0), p.itprodsn, %1, %2, p.cest, i.registro,"
        " COALESCE(p.percom, 0), COALESCE(g.perccomgru, 0), COALESCE(g.comlinha, 0), ve.tpcomven,"
        " COALESCE(ve.pcomven, 0), p.qtembitem, p.vendmultemb, COALESCE(p.pesobr, 0), p.mrcitem, g.cdgru,"
        " p.matprima, p.pedcomplsn, i.numserie, p.cdfpgit, i.nrven_iv, i.empven, p.cdemp"
        " FROM t_itsven i JOIN t_itens p ON p.cditem = i.cditem_iv AND p.cdemp = i.empitem"
        " LEFT JOIN t_gritens g ON g.cdgru = p.cdgruit"
        " LEFT JOIN t_vende ve ON ve.cdven = i.cdven_iv AND ve.cdemp = i.empven"
        " LEFT JOIN t_cst c ON c.codcst = p.codcst"
        " LEFT JOIN t_clasfis cf ON cf.codcla = p.clasfis"
        " LEFT JOIN t_ecfcst e ON e.codcst = p.codcst AND e.nomepc = ?"
        " WHERE i.nrven_iv = ? AND i.empven = ? AND (i.st = 'S' OR i.st IS NULL) AND (i.mp = 'N' OR i.mp IS NULL)"
        " ORDER BY i.registro").arg(hora, horait);
    // Columns shown as numbers.
    static const QSet<int> numericas{2, 5, 7, 14, 16, 22, 23, 24, 26, 27, 29};
    // Rows are gathered aside and handed over at the end, so an exception while reading leaves the
    // caller's list as it was.
    QList<QStringList> linhas;
    // The station comes first because its question mark sits in a join, ahead of the WHERE clause.
    QSqlQuery q = m_conexao.exec(sql, {impressora, nrven, empven});
    while (q.next()) {
        QStringList linha;
        for (int col = 0; col < 39; ++col) {
            const QVariant v = q.value(col);
            // Column 3 is a placeholder that keeps the later positions in place.
            if (col == 3)
                linha << QString();
            else if (numericas.contains(col) && !v.isNull())
                linha << numeroExibido(v);
            else
                linha << v.toString().trimmed();
        }
        linhas << linha;
    }
    q.finish();
    if (!linhas.isEmpty())
        ListaDeItens = linhas;
}

} // namespace vx
