/*
 * Computes the figures behind the dashboard charts with one group of queries per chart. Executar
 * runs the chart methods in a fixed order over one shared TDadosDosGraficos, and some later steps
 * run only when an earlier one left its ranking empty, so the order is part of the logic. A step
 * that throws a standard exception does not stop the others. The methods build their SQL for both
 * SQLite and PostgreSQL through parte and the dialect, and take "today" from m_p.hoje, so a
 * refresh that crosses midnight stays consistent.
 */
#include "core/dm/GeradorDeGraficos.h"

#include "core/db/Session.h"
#include "core/util/TextFile.h"
#include "core/util/VendrixHome.h"

#include <QDateTime>

#include <map>

namespace vx {

namespace {

// Midnight of the day as a query bound. Year, month and day in that order with fixed widths sort
// the same as text and as time.
QString texto(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

// A sale that is not cancelled: the status may also be blank.
const char *const VendaValida = "COALESCE(v.status_v, '') <> 'C'";

} // namespace

// A half-open range: with ate as the first day of the next period, a sale late on the last day is
// counted, and neighbouring periods never share a row.
struct TGeradorDeGraficos::Intervalo
{
    QDate de;   // included
    QDate ate;  // excluded
};

TGeradorDeGraficos::TGeradorDeGraficos(Session &conexao, Parametros parametros) : m_conexao(conexao), m_p(parametros)
{
    // Without a given day the current one is taken once, here, and kept for the life of the
    // object.
    if (!m_p.hoje.isValid())
        m_p.hoje = QDate::currentDate();
}

QString TGeradorDeGraficos::ArquivoDeLog()
{
    return VendrixHome::file(QStringLiteral("GeraGraficos.log"));
}

void TGeradorDeGraficos::Logar(const QString &t)
{
    try {
        TextFile::append(ArquivoDeLog(),
                         TextFile::encodeLog(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                             + QStringLiteral(" - ") + t + TextFile::logLineEnd()));
    } catch (...) {
        // A refresh never fails for its log.
    }
}

// Gives an SQL expression, not a value: the month number for "mes", the day of the month for any
// other qual. The cast makes both engines yield a plain integer, so SQLite's "03" becomes 3.
// coluna goes into the text unbound and must be a column name.
QString TGeradorDeGraficos::parte(const char *qual, const QString &coluna) const
{
    const QString q = QString::fromLatin1(qual);
    if (m_conexao.dialect().isSQLite()) {
        const QString f = q == u"mes" ? QStringLiteral("%m") : QStringLiteral("%d");
        return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(f, coluna);
    }
    return QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)").arg(q == u"mes" ? QStringLiteral("MONTH") : QStringLiteral("DAY"), coluna);
}

// Sums by month or day number from one of three sources: the cash book when caixa is set, else the
// invoices when faturamentoPorNF is set, else the sales. Periods without rows are absent from the
// result, so callers prepare their zero rows first. Days are grouped by number alone, so an
// interval longer than a month would merge equal days of different months.
QList<QPair<int, Currency>> TGeradorDeGraficos::totaisPor(const char *qual, const Intervalo &i, bool caixa, int cdemp,
                                                          bool todas)
{
    QString valor, data, from, where;
    if (caixa) {
        valor = QStringLiteral("f.valor");
        data = QStringLiteral("f.datalan");
        from = QStringLiteral("t_fluxocx f");
        where = QStringLiteral("f.status = 'C' AND f.transfsn = 'N'");
        if (!todas)
            where += QStringLiteral(" AND f.cdemp = ?");
    } else if (m_p.faturamentoPorNF) {
        valor = QStringLiteral("n.vlnf");
        data = QStringLiteral("n.emis");
        from = QStringLiteral("t_nfs n");
        where = QStringLiteral("COALESCE(n.st, '') <> 'C'");
        if (!todas)
            where += QStringLiteral(" AND n.cdemp = ?");
    } else {
        valor = QStringLiteral("v.totven_v");
        data = QStringLiteral("v.emisven_v");
        from = QStringLiteral("t_vendas v");
        where = QString::fromLatin1(VendaValida);
        if (!todas)
            where += QStringLiteral(" AND v.cdemp_v = ?");
    }
    const QString p = parte(qual, data);
    const QString sql = QStringLiteral("SELECT %1, SUM(%2) FROM %3 WHERE %4 AND %5 >= ? AND %5 < ? GROUP BY %1")
                            .arg(p, valor, from, where, data);
    QVariantList args;
    // The company comes before the dates because its placeholder sits at the end of %4, ahead of
    // the two date conditions; with todas there is neither placeholder nor value.
    if (!todas)
        args << cdemp;
    args << texto(i.de) << texto(i.ate);
    QList<QPair<int, Currency>> out;
    QSqlQuery q = m_conexao.exec(sql, args);
    while (q.next())
        out.append({q.value(0).toInt(), Currency::fromVariant(q.value(1)).roundedHalfAwayFromZero(2)});
    // Releases the result set at once, so no open cursor stays on the connection for the next
    // query.
    q.finish();
    return out;
}

// Reads bars by position, so colunas must match the SELECT: 3 is code, name, total; 4 adds the
// company after the code; 5 also adds a complement after the name. With 4 the total is read from
// column 3, with 3 from column 2. The order of the bars is that of the query.
QList<TDadosDosGraficos::Barra> TGeradorDeGraficos::ranking(const QString &sql, const QVariantList &valores, int colunas)
{
    QList<TDadosDosGraficos::Barra> out;
    QSqlQuery q = m_conexao.exec(sql, valores);
    while (q.next()) {
        TDadosDosGraficos::Barra b;
        // Columns: code, [company], name, [complement], total.
        // A missing code reads alike on both engines (PostgreSQL's driver
        // gives a null number as "0").
        b.codigo = q.value(0).isNull() ? QString() : q.value(0).toString().trimmed();
        int c = 1;
        if (colunas >= 4)
            b.empresa = q.value(c++).toInt();
        b.nome = q.value(c++).toString().trimmed();
        if (colunas >= 5)
            b.complemento = q.value(c++).toString().trimmed();
        b.total = Currency::fromVariant(q.value(c)).roundedHalfAwayFromZero(2);
        out << b;
    }
    q.finish();
    return out;
}

// This year against last year, month by month. All twelve rows are made first, so a month without
// movement shows zero and month m is found at index m - 1.
void TGeradorDeGraficos::mesAMes(TDadosDosGraficos &d)
{
    const int ano = m_p.hoje.year();
    d.mesAMes.clear();
    // The last value joins year and month into one number: year 2024 and month 3 give 202403.
    for (int m = 1; m <= 12; ++m)
        d.mesAMes << TDadosDosGraficos::Mes{m, ano, {}, ano - 1, {}, ano * 100 + m};
    const auto preencher = [&](int anoAlvo, bool anterior) {
        const Intervalo i{QDate(anoAlvo, 1, 1), QDate(anoAlvo + 1, 1, 1)};
        auto totais = totaisPor("mes", i, false, m_p.cdemp, false);
        bool algum = false;
        for (const auto &t : totais)
            algum = algum || t.second > Currency();
        // When no month of the year has a positive total, the whole year is taken from the cash
        // book. The choice is made per year, never per month, so this year may come from sales
        // while last year comes from cash.
        if (!algum)
            totais = totaisPor("mes", i, true, m_p.cdemp, false);
        for (const auto &t : totais) {
            // A null date reads as 0 here and would index before the first row.
            if (t.first < 1 || t.first > 12)
                continue;
            auto &row = d.mesAMes[t.first - 1];
            (anterior ? row.totFatAnt : row.total) = t.second;
        }
    };
    preencher(ano - 1, true);
    preencher(ano, false);
}

// This month against the previous one, with the same cash book fallback, decided for each month as
// a whole. There are 31 rows whatever the month's length; days that do not exist stay at zero.
void TGeradorDeGraficos::diaADia(TDadosDosGraficos &d)
{
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    // Going through the date carries the year along: from January it gives December of the year
    // before.
    const QDate anterior = inicio.addMonths(-1);
    d.diaADia.clear();
    for (int dia = 1; dia <= 31; ++dia)
        d.diaADia << TDadosDosGraficos::Dia{dia, inicio.month(), inicio.year(), {}, anterior.month(), anterior.year(), {}};
    const auto preencher = [&](const Intervalo &i, bool mesAnterior) {
        auto totais = totaisPor("dia", i, false, m_p.cdemp, false);
        bool algum = false;
        for (const auto &t : totais)
            algum = algum || t.second > Currency();
        if (!algum)
            totais = totaisPor("dia", i, true, m_p.cdemp, false);
        for (const auto &t : totais)
            if (t.first >= 1 && t.first <= 31)
                (mesAnterior ? d.diaADia[t.first - 1].totFatAnt : d.diaADia[t.first - 1].total) = t.second;
    };
    preencher({anterior, inicio}, true);
    preencher({inicio, inicio.addMonths(1)}, false);
}

namespace {
// Today's sales of the company: items of sales dated today, not cancelled,
// with the item's st "S"; an item is worth price x quantity - discount.
const char *const ItensDeHoje =
    " FROM t_itsven i JOIN t_vendas v ON v.nrven_v = i.nrven_iv"
    " WHERE v.cdemp_v = ? AND v.emisven_v >= ? AND v.emisven_v < ? AND COALESCE(v.status_v, '') <> 'C' AND i.st = 'S'";
// The COALESCE matters: a null discount would make the whole expression null and drop the item
// from the sum. Price 10, quantity 3 and discount 2 count as 28.
const char *const ValorDoItem = "SUM(i.precpra_iv * i.qtdesol_iv - COALESCE(i.vdesc_iv, 0))";
} // namespace

// Today's 15 best-selling items. Only when there are none does it count the month's t_ligcli rows
// per day instead; otherwise ligDia stays as Executar set it, possibly carried over from the
// previous refresh.
void TGeradorDeGraficos::produtos(TDadosDosGraficos &d)
{
    const QVariantList hoje{m_p.cdemp, texto(m_p.hoje), texto(m_p.hoje.addDays(1))};
    // The item is grouped by code and company, since the same code may exist in two companies. Its
    // description is not part of the group, hence the MAX, which picks one when sales carry
    // different texts.
    d.itemDia = ranking(QStringLiteral("SELECT i.cditem_iv, i.empitem, MAX(i.deitem_iv), %1 AS total %2"
                                       " GROUP BY i.cditem_iv, i.empitem ORDER BY total DESC, i.cditem_iv %3")
                            .arg(QLatin1String(ValorDoItem), QLatin1String(ItensDeHoje), m_conexao.dialect().limit(15)),
                        hoje, 4);
    if (!d.itemDia.isEmpty())
        return;
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    d.ligDia.clear();
    for (int dia = 1; dia <= 31; ++dia)
        d.ligDia << TDadosDosGraficos::Ligacoes{dia, 0, 0};
    // Two passes over the same table: by "data" for lig and by "retorno" for ret. One row can
    // therefore count on one day in the first and on another day in the second.
    for (const bool retorno : {false, true}) {
        const QString col = retorno ? QStringLiteral("retorno") : QStringLiteral("data");
        QSqlQuery q = m_conexao.exec(QStringLiteral("SELECT %1, COUNT(*) FROM t_ligcli WHERE cdemp = ? AND %2 >= ? AND %2 < ? GROUP BY %1")
                                         .arg(parte("dia", col), col),
                                     {m_p.cdemp, texto(inicio), texto(inicio.addMonths(1))});
        while (q.next()) {
            const int dia = q.value(0).toInt();
            if (dia >= 1 && dia <= 31)
                (retorno ? d.ligDia[dia - 1].ret : d.ligDia[dia - 1].lig) = q.value(1).toInt();
        }
        q.finish();
    }
}

// Today's 15 best customers by item value. The left join keeps sales whose customer is not
// registered, with a blank name, and matches on code and company together so that equal codes of
// two companies stay apart.
void TGeradorDeGraficos::clientes(TDadosDosGraficos &d)
{
    d.fatCli = ranking(QStringLiteral("SELECT v.cdcli_v, v.empcli, MAX(c.decli), %1 AS total"
                                      " FROM t_itsven i JOIN t_vendas v ON v.nrven_v = i.nrven_iv"
                                      " LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli"
                                      " WHERE v.cdemp_v = ? AND v.emisven_v >= ? AND v.emisven_v < ?"
                                      " AND COALESCE(v.status_v, '') <> 'C' AND i.st = 'S'"
                                      " GROUP BY v.cdcli_v, v.empcli ORDER BY total DESC, v.cdcli_v %2")
                           .arg(QLatin1String(ValorDoItem), m_conexao.dialect().limit(15)),
                       {m_p.cdemp, texto(m_p.hoje), texto(m_p.hoje.addDays(1))}, 4);
}

void TGeradorDeGraficos::marcas(TDadosDosGraficos &d)
{
    // The brand has no separate code, so it is selected twice to fill both the code and the name
    // that ranking expects.
    d.fatMrc = ranking(QStringLiteral("SELECT i.marca_iv, i.marca_iv, %1 AS total %2 GROUP BY i.marca_iv"
                                      " ORDER BY total DESC, i.marca_iv %3")
                           .arg(QLatin1String(ValorDoItem), QLatin1String(ItensDeHoje), m_conexao.dialect().limit(15)),
                       {m_p.cdemp, texto(m_p.hoje), texto(m_p.hoje.addDays(1))}, 3);
}

// Adds up the sale totals, not the items. The join to t_vende must match at most one row per sale,
// because a second match would count the sale's total twice.
void TGeradorDeGraficos::vendedores(TDadosDosGraficos &d)
{
    d.fatVen = ranking(QStringLiteral("SELECT v.cdven_v, MAX(e.deven), SUM(v.totven_v) AS total FROM t_vendas v"
                                      // The code is the salesperson's key: one registered in another
                                      // company sells here too.
                                      " LEFT JOIN t_vende e ON e.cdven = v.cdven_v"
                                      " WHERE v.cdemp_v = ? AND v.emisven_v >= ? AND v.emisven_v < ? AND %1"
                                      " GROUP BY v.cdven_v ORDER BY total DESC, v.cdven_v %2")
                           .arg(QLatin1String(VendaValida), m_conexao.dialect().limit(15)),
                       {m_p.cdemp, texto(m_p.hoje), texto(m_p.hoje.addDays(1))}, 3);
}

// What falls due on each day of the month, cancelled titles left out, less pctit. The COALESCE
// keeps a day on which no title has a pctit from becoming null: titles of 100 and 50 with pctit 30
// and null give 150 - 30 = 120.
void TGeradorDeGraficos::pagar(TDadosDosGraficos &d)
{
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    d.pagDia.clear();
    for (int dia = 1; dia <= 31; ++dia)
        d.pagDia << TDadosDosGraficos::Valor{dia, {}};
    QSqlQuery q = m_conexao.exec(QStringLiteral("SELECT %1, SUM(COALESCE(valtit, 0)) - SUM(COALESCE(pctit, 0)) FROM t_pag"
                                                " WHERE cdemp = ? AND ventit >= ? AND ventit < ? AND COALESCE(statit, '') <> 'C'"
                                                " GROUP BY %1")
                                     .arg(parte("dia", QStringLiteral("ventit"))),
                                 {m_p.cdemp, texto(inicio), texto(inicio.addMonths(1))});
    while (q.next())
        if (const int dia = q.value(0).toInt(); dia >= 1 && dia <= 31)
            d.pagDia[dia - 1].total = Currency::fromVariant(q.value(1)).roundedHalfAwayFromZero(2);
    q.finish();
}

// The same shape for t_rec, whose company column is codemp and not cdemp as in t_pag.
void TGeradorDeGraficos::receber(TDadosDosGraficos &d)
{
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    d.recDia.clear();
    for (int dia = 1; dia <= 31; ++dia)
        d.recDia << TDadosDosGraficos::Valor{dia, {}};
    QSqlQuery q = m_conexao.exec(QStringLiteral("SELECT %1, SUM(COALESCE(valtit, 0)) FROM t_rec"
                                                " WHERE codemp = ? AND ventit >= ? AND ventit < ? AND COALESCE(statit, '') <> 'C'"
                                                " GROUP BY %1")
                                     .arg(parte("dia", QStringLiteral("ventit"))),
                                 {m_p.cdemp, texto(inicio), texto(inicio.addMonths(1))});
    while (q.next())
        if (const int dia = q.value(0).toInt(); dia >= 1 && dia <= 31)
            d.recDia[dia - 1].total = Currency::fromVariant(q.value(1)).roundedHalfAwayFromZero(2);
    q.finish();
}

// Fills 31 rows from eight queries: open titles by due day, this month's cash entries, and last
// month's cash entries as a forecast for the same day numbers. Each query becomes a map from day
// to sum, and the rows are put together at the end.
void TGeradorDeGraficos::fluxo(TDadosDosGraficos &d)
{
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    const QDate anterior = inicio.addMonths(-1);
    const int hoje = m_p.hoje.day();
    d.fluxo.clear();
    for (int dia = 1; dia <= 31; ++dia) {
        TDadosDosGraficos::Fluxo f;
        f.dia = dia;
        d.fluxo << f;
    }
    // Sums per day of one source; the cash book counts cash payment types only.
    const auto porDia = [&](const QString &sql, const QVariantList &args) {
        std::map<int, Currency> out;
        QSqlQuery q = m_conexao.exec(sql, args);
        while (q.next())
            out[q.value(0).toInt()] = Currency::fromVariant(q.value(1)).roundedHalfAwayFromZero(2);
        q.finish();
        return out;
    };
    const QString diaVen = parte("dia", QStringLiteral("ventit"));
    const QString diaLan = parte("dia", QStringLiteral("datalan"));
    // %1 is the day expression, %2 the status ("C" or "D" here) and %3 an extra condition that
    // must bring its own AND or be empty.
    const QString caixa = QStringLiteral("SELECT %1, SUM(valor) FROM t_fluxocx WHERE status = '%2' AND transfsn = 'N'"
                                         " AND cdtpg IN (SELECT coddin FROM t_config) AND datalan >= ? AND datalan < ? %3"
                                         " GROUP BY %1");
    // The two blanks inside the text are part of the match; with one blank these rows would move
    // from the cash sales to the other credits.
    const QString vendaEmDinheiro = QStringLiteral("AND histo LIKE 'VENDAS EM  DINHEIRO CAIXA%'");
    // Needs the explicit null test: NULL NOT LIKE is not true in SQL, so a row without histo would
    // otherwise fall into neither group.
    const QString outros = QStringLiteral("AND (histo IS NULL OR histo NOT LIKE 'VENDAS EM  DINHEIRO CAIXA%')");
    const QVariantList mes{texto(inicio), texto(inicio.addMonths(1))};
    const QVariantList mesAnterior{texto(anterior), texto(inicio)};

    const auto aPag = porDia(QStringLiteral("SELECT %1, SUM(COALESCE(valtit, 0)) - SUM(COALESCE(pctit, 0)) FROM t_pag"
                                            " WHERE statit = 'A' AND ventit >= ? AND ventit < ? GROUP BY %1").arg(diaVen), mes);
    const auto aRec = porDia(QStringLiteral("SELECT %1, SUM(COALESCE(valtit, 0)) - SUM(COALESCE(pctit, 0)) FROM t_rec"
                                            " WHERE statit = 'A' AND ventit >= ? AND ventit < ? GROUP BY %1").arg(diaVen), mes);
    const auto credMes = porDia(caixa.arg(diaLan, QStringLiteral("C"), outros), mes);
    const auto outCred = porDia(caixa.arg(diaLan, QStringLiteral("C"), outros + QStringLiteral(" AND tpimp IS NULL")), mesAnterior);
    const auto avMes = porDia(caixa.arg(diaLan, QStringLiteral("C"), vendaEmDinheiro), mes);
    const auto aVista = porDia(caixa.arg(diaLan, QStringLiteral("C"), vendaEmDinheiro), mesAnterior);
    const auto debitos = porDia(caixa.arg(diaLan, QStringLiteral("D"), QStringLiteral("AND tpimp IS NULL")), mesAnterior);
    const auto debMes = porDia(caixa.arg(diaLan, QStringLiteral("D"), QString()), mes);
    // Looks a day up without adding it to the map; a day with no row is zero.
    const auto em = [](const std::map<int, Currency> &m, int dia) {
        const auto it = m.find(dia);
        return it == m.end() ? Currency() : it->second;
    };
    for (auto &f : d.fluxo) {
        // Days before today show only this month's cash entries; from today on the expected values
        // join them. On the 10th, rows 1 to 9 keep APag, ARec, OutCred, AVista and Debitos at zero
        // and rows 10 to 31 receive them.
        const bool previsao = f.dia >= hoje;
        f.CredMes = em(credMes, f.dia);
        f.AvMes = em(avMes, f.dia);
        f.DebMes = em(debMes, f.dia);
        if (previsao) {
            f.APag = em(aPag, f.dia);
            f.ARec = em(aRec, f.dia);
            f.OutCred = em(outCred, f.dia);
            f.AVista = em(aVista, f.dia);
            f.Debitos = em(debitos, f.dia);
        }
    }
}

// Totals per payment type for the registers opened today: the day tested is that of the opening in
// t_cxabe, not one of the payment. A type missing from t_tpgto still appears, with a blank name.
void TGeradorDeGraficos::recebimentosDeCaixa(TDadosDosGraficos &d)
{
    d.caixa = ranking(QStringLiteral("SELECT p.cdtpg, MAX(t.detpg), SUM(p.valor) AS total FROM t_pgcaixa p"
                                     " JOIN t_cxabe a ON a.codabe = p.nrcx AND a.codemp = p.cdemp"
                                     " LEFT JOIN t_tpgto t ON t.cdtpg = p.cdtpg"
                                     " WHERE p.cdemp = ? AND a.databe >= ? AND a.databe < ?"
                                     " GROUP BY p.cdtpg ORDER BY total DESC, p.cdtpg"),
                      {m_p.cdemp, texto(m_p.hoje), texto(m_p.hoje.addDays(1))}, 3);
}

namespace {
// Takes three values in this order: company, first day, and the day after the last. The left join
// keeps titles whose customer is not found, so the columns of c can be null in the queries built
// on it.
const char *const AReceberDoMes = " FROM t_rec r LEFT JOIN t_cli c ON c.cdcli = r.codcli AND c.cdemp = r.empcli"
                                  " WHERE r.codemp = ? AND r.ventit >= ? AND r.ventit < ? AND COALESCE(r.statit, '') <> 'C'";
}

// Fills fatCli, the same list as clientes, from the month's titles instead of today's sales;
// Executar runs it only while that list is empty.
void TGeradorDeGraficos::clientesPorContasAReceber(TDadosDosGraficos &d)
{
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    d.fatCli = ranking(QStringLiteral("SELECT r.codcli, r.empcli, MAX(c.decli), SUM(r.valtit) AS total %1"
                                      " GROUP BY r.codcli, r.empcli ORDER BY total DESC, r.codcli")
                           .arg(QLatin1String(AReceberDoMes)),
                       {m_p.cdemp, texto(inicio), texto(inicio.addMonths(1))}, 4);
}

// Counts titles per district and city, so total is a number of titles and not money. Customers
// that are not found or have no district are gathered under 'Nao_identificado'. Having no code, a
// district uses its name as one.
void TGeradorDeGraficos::bairros(TDadosDosGraficos &d)
{
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    QSqlQuery q = m_conexao.exec(QStringLiteral("SELECT COALESCE(c.baicli, 'Nao_identificado'), c.cidcli, COUNT(*) AS total %1"
                                                " GROUP BY COALESCE(c.baicli, 'Nao_identificado'), c.cidcli"
                                                " ORDER BY total DESC, 1 %2")
                                     .arg(QLatin1String(AReceberDoMes), m_conexao.dialect().limit(19)),
                                 {m_p.cdemp, texto(inicio), texto(inicio.addMonths(1))});
    d.fatBai.clear();
    while (q.next()) {
        TDadosDosGraficos::Barra b;
        b.nome = q.value(0).toString().trimmed();
        b.codigo = b.nome;
        b.complemento = q.value(1).toString().trimmed();
        b.total = Currency::fromInt(q.value(2).toLongLong());
        d.fatBai << b;
    }
    q.finish();
}

void TGeradorDeGraficos::segmentos(TDadosDosGraficos &d)
{
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    // Null, empty and all-blank groups share the one label 'Outros'. The expression is repeated
    // word for word in GROUP BY, since the result is grouped by the label and not by the raw
    // column.
    const QString segmento = QStringLiteral("CASE WHEN TRIM(COALESCE(c.grupocli, '')) = '' THEN 'Outros' ELSE c.grupocli END");
    d.fatSeg = ranking(QStringLiteral("SELECT %1, %1, SUM(r.valtit) AS total %2 GROUP BY %1 ORDER BY total DESC")
                           .arg(segmento, QLatin1String(AReceberDoMes)),
                       {m_p.cdemp, texto(inicio), texto(inicio.addMonths(1))}, 3);
}

// The month's cash book debits per account code. The description is cut to 30 characters, and a
// code missing from t_placon still counts, with a blank name.
void TGeradorDeGraficos::despesas(TDadosDosGraficos &d)
{
    const QDate inicio(m_p.hoje.year(), m_p.hoje.month(), 1);
    d.desp = ranking(QStringLiteral("SELECT f.codred, MAX(SUBSTR(p.decta, 1, 30)), SUM(f.valor) AS total FROM t_fluxocx f"
                                    " LEFT JOIN t_placon p ON p.codred = f.codred"
                                    " WHERE f.cdemp = ? AND f.status = 'D' AND f.datalan >= ? AND f.datalan < ?"
                                    " GROUP BY f.codred ORDER BY total DESC, f.codred"),
                     {m_p.cdemp, texto(inicio), texto(inicio.addMonths(1))}, 3);
}

// Runs the steps and returns the new data, or nullptr as soon as parar answers true; what was
// computed by then is discarded. parar is asked between steps, so a running query is finished
// first.
std::shared_ptr<TDadosDosGraficos> TGeradorDeGraficos::Executar(const TDadosDosGraficos *anterior,
                                                                 const std::function<bool()> &parar)
{
    auto d = std::make_shared<TDadosDosGraficos>();
    d->cdemp = m_p.cdemp;
    d->hoje = m_p.hoje;
    // Data of another company is never carried over. These four lists come from steps that may not
    // run this time, and keeping them leaves the earlier figures in place.
    if (anterior && anterior->cdemp == m_p.cdemp) {
        d->fatBai = anterior->fatBai;
        d->fatSeg = anterior->fatSeg;
        d->desp = anterior->desp;
        d->ligDia = anterior->ligDia;
    }
    // silencioso drops the log line of a failed step, not the step itself; an empty condicao means
    // the step always runs.
    struct Passo
    {
        const char *tag;
        void (TGeradorDeGraficos::*fn)(TDadosDosGraficos &);
        bool silencioso;
        std::function<bool(const TDadosDosGraficos &)> condicao;
    };
    // Conditions are tested when their step comes up, so each must stand after the step that fills
    // what it looks at: clientes before clientesPorContasAReceber, vendedores before segmentos,
    // recebimentosDeCaixa before despesas. An earlier step that failed leaves its list empty as
    // well and so lets the later one run. Districts run only when none were carried over.
    const Passo passos[] = {
        {"[Mes_a_Mes] ", &TGeradorDeGraficos::mesAMes, false, {}},
        {"[Dia_a_Dia] ", &TGeradorDeGraficos::diaADia, false, {}},
        {"[Rank_Produtos] ", &TGeradorDeGraficos::produtos, false, {}},
        {"[Rank_Clientes] ", &TGeradorDeGraficos::clientes, true, {}},
        {"[Rank_Fabricantes] ", &TGeradorDeGraficos::marcas, true, {}},
        {"[Rank_Vendedores] ", &TGeradorDeGraficos::vendedores, true, {}},
        {"[Graf_Pagar] ", &TGeradorDeGraficos::pagar, false, {}},
        {"[Graf_Receber] ", &TGeradorDeGraficos::receber, false, {}},
        {"[Fluxo_Caixa] ", &TGeradorDeGraficos::fluxo, false, {}},
        {"[Rank_Receb_Caixa] ", &TGeradorDeGraficos::recebimentosDeCaixa, true, {}},
        {"[Clientes_x_Ctr] ", &TGeradorDeGraficos::clientesPorContasAReceber, false,
         [](const TDadosDosGraficos &x) { return x.fatCli.isEmpty(); }},
        {"[Rank_Bairros] ", &TGeradorDeGraficos::bairros, false,
         [](const TDadosDosGraficos &x) { return x.fatBai.isEmpty(); }},
        {"[Rank_Segmento] ", &TGeradorDeGraficos::segmentos, false,
         [](const TDadosDosGraficos &x) { return x.fatVen.isEmpty(); }},
        {"[Rank_Despesas] ", &TGeradorDeGraficos::despesas, false,
         [](const TDadosDosGraficos &x) { return x.caixa.isEmpty(); }},
    };
    for (const Passo &p : passos) {
        if (parar && parar())
            return nullptr;
        if (p.condicao && !p.condicao(*d))
            continue;
        // A failed step leaves in d whatever it had written: pagar, for one, has already made its
        // 31 zero rows when its query throws.
        try {
            (this->*p.fn)(*d);
        } catch (const std::exception &e) {
            if (!p.silencioso)
                Logar(QString::fromLatin1(p.tag) + QString::fromUtf8(e.what()));
        }
    }
    return d;
}

// The month table of mesAMes for two years the caller chooses, which need not be consecutive. A
// cdemp of 0 stands for all companies together, and the cash book fallback is again decided for
// each year as a whole.
QList<TDadosDosGraficos::Mes> TGeradorDeGraficos::InsereValoresGrafico(int cdemp, int anoBase, int anoAnterior)
{
    QList<TDadosDosGraficos::Mes> meses;
    const int atual = m_p.hoje.year();
    for (int m = 1; m <= 12; ++m)
        meses << TDadosDosGraficos::Mes{m, anoBase, {}, anoAnterior, {}, atual * 100 + m};
    const bool todas = cdemp == 0;
    for (const bool anterior : {true, false}) {
        const int ano = anterior ? anoAnterior : anoBase;
        const Intervalo i{QDate(ano, 1, 1), QDate(ano + 1, 1, 1)};
        auto totais = totaisPor("mes", i, false, cdemp, todas);
        bool algum = false;
        for (const auto &t : totais)
            algum = algum || t.second > Currency();
        if (!algum)
            totais = totaisPor("mes", i, true, cdemp, todas);
        for (const auto &t : totais)
            if (t.first >= 1 && t.first <= 12)
                (anterior ? meses[t.first - 1].totFatAnt : meses[t.first - 1].total) = t.second;
    }
    return meses;
}

// The year of the earliest sale of any company, cancelled ones included, or 0 when there is none.
// A value that does not convert to a date and time is read as text by its first four characters,
// so one starting "2019-" gives 2019.
int TGeradorDeGraficos::GetAnoPrimeiraVenda()
{
    const QVariant v = m_conexao.scalar(QStringLiteral("SELECT MIN(emisven_v) FROM t_vendas"));
    return v.isNull() ? 0 : v.toDateTime().isValid() ? v.toDateTime().date().year() : v.toString().left(4).toInt();
}

// The latest sale's year, with the same 0 and the same reading of text dates.
int TGeradorDeGraficos::GetAnoUltimaVenda()
{
    const QVariant v = m_conexao.scalar(QStringLiteral("SELECT MAX(emisven_v) FROM t_vendas"));
    return v.isNull() ? 0 : v.toDateTime().isValid() ? v.toDateTime().date().year() : v.toString().left(4).toInt();
}

} // namespace vx
