/*
 * Builds two sales rankings from the billing view and rewrites one company's commission entries.
 * Both rankings take the same path: a WHERE text grows in step with its list of bound values, the
 * database groups and sorts, and a second pass in memory turns amounts into percentages once the
 * total is known. The commission procedure reads no rows back; it deletes and re-inserts in SQL
 * alone, so it insists on an open transaction that holds the steps together.
 */
#include "core/procedures/BillingProcedures.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

using namespace Qt::StringLiterals;

namespace vx::procedures {

namespace {

constexpr ParamDecl FatGrupo[] = {pInt("loja"), pDate("ini"), pDate("fin"), pInt("ven")};
constexpr ParamDecl ConsVendasVendedor[] = {pInt("emp"), pDate("ini"), pDate("fin"), pInt("tipo")};
constexpr ParamDecl Comven[] = {pInt("cdemp")};

// A zero whole gives 0 instead of a division by zero. Multiplying comes first, so rounding, if
// any, falls on the percentage itself and not on a small fraction later multiplied by 100: 25 of
// 200 is 2500 / 200 = 12.5.
Currency percentual(Currency parte, Currency todo)
{
    return todo == Currency() ? Currency() : parte * Currency::fromInt(100) / todo;
}

// The period's bounds on the sale date, each only when given.
void periodo(const Arguments &a, QString &where, QVariantList &v)
{
    // Text and value are added together because the placeholders are positional: the order of v
    // must stay that of the question marks in the text. Both bounds are inclusive.
    if (!a.isNull("ini")) {
        where += u" AND f.emisven_v >= ?"_s;
        v << sql::bind(a.toDateTime("ini"));
    }
    if (!a.isNull("fin")) {
        where += u" AND f.emisven_v <= ?"_s;
        v << sql::bind(a.toDateTime("fin"));
    }
}

} // namespace

QList<FatGrupoLinha> stp_FatGrupo(Session &s, const Parameters &in)
{
    const Arguments a("stp_FatGrupo", FatGrupo, in);
    QString where = u"1 = 1"_s;
    QVariantList v;
    periodo(a, where, v);
    if (a.toInt("loja") > 0) {
        where += u" AND f.cdemp_v = ?"_s;
        v << a.toInt("loja");
    }
    if (a.toInt("ven") > 0) {
        where += u" AND f.cdven_v = ?"_s;
        v << a.toInt("ven");
    }
    // ORDER BY 4 is the fourth selected column, the net total, and the group code settles ties.
    // The left join keeps lines whose group is null or has no row in t_gritens; they show the
    // substitute name.
    QSqlQuery q = s.exec(u"SELECT f.cdgru_iv, COALESCE(MAX(g.degru), 'NÃO INFORMADO'), SUM(f.vendida - f.devolvida), "
                         "SUM(f.Totalven - f.TotalDev), SUM((f.vendida - f.devolvida) * COALESCE(f.pesobr, 0)), "
                         "SUM(f.custo) FROM v_fatgeral f LEFT JOIN t_gritens g ON g.cdgru = f.cdgru_iv WHERE %1 "
                         "GROUP BY f.cdgru_iv ORDER BY 4 DESC, 1"_s.arg(where),
                         v);
    QList<FatGrupoLinha> linhas;
    // The result row has no field for cost, so costs wait in a parallel list; custos[i] belongs to
    // linhas[i] as long as both are appended once per row.
    QList<Currency> custos;
    Currency total;
    while (q.next()) {
        FatGrupoLinha l;
        l.CDGRU_IV = q.value(0);
        l.DEGRU = q.value(1).toString();
        l.QTDE = Currency::fromVariant(q.value(2));
        l.TOTAL = Currency::fromVariant(q.value(3));
        l.PesoKg = Currency::fromVariant(q.value(4));
        custos << Currency::fromVariant(q.value(5));
        total += l.TOTAL;
        linhas << l;
    }
    q.finish();
    // The shares need the finished total, hence a second pass. A total of 150 on a cost of 120
    // gives 125 - 100 = 25 as margin; a cost of zero or below leaves the margin as it was created.
    for (int i = 0; i < linhas.size(); ++i) {
        linhas[i].PERC = percentual(linhas[i].TOTAL, total);
        if (custos[i] > Currency())
            linhas[i].MARGEM = percentual(linhas[i].TOTAL, custos[i]) - Currency::fromInt(100);
    }
    return linhas;
}

QList<VendasDoVendedorLinha> stpConsVendasVendedor(Session &s, const Parameters &in)
{
    const Arguments a("stpConsVendasVendedor", ConsVendasVendedor, in);
    // Sales without a salesperson are left out of the rows and so also out of the total the
    // percentages are taken from.
    QString where = u"f.cdven_v IS NOT NULL"_s;
    QVariantList v;
    periodo(a, where, v);
    if (a.toInt("emp") > 0) {
        where += u" AND f.cdemp_v = ?"_s;
        v << a.toInt("emp");
    }
    // A null or blank type counts among the others: COALESCE makes it '', which differs from 'I',
    // while a bare comparison with null would drop the row from @tipo 2.
    if (a.toInt("tipo") == 1)
        where += u" AND TRIM(COALESCE(f.tipoven, '')) = 'I'"_s;
    else if (a.toInt("tipo") == 2)
        where += u" AND TRIM(COALESCE(f.tipoven, '')) <> 'I'"_s;
    QSqlQuery q = s.exec(u"SELECT f.cdven_v, MAX(f.deven), SUM(f.Totalven - f.TotalDev) FROM v_fatgeral f WHERE %1 "
                         "GROUP BY f.cdven_v ORDER BY 3 DESC, 1"_s.arg(where),
                         v);
    QList<VendasDoVendedorLinha> linhas;
    Currency total;
    while (q.next()) {
        VendasDoVendedorLinha l;
        l.cdven = q.value(0).toLongLong();
        l.deven = q.value(1).toString();
        l.Efetivas = Currency::fromVariant(q.value(2));
        total += l.Efetivas;
        linhas << l;
    }
    q.finish();
    for (VendasDoVendedorLinha &l : linhas)
        l.Perc = percentual(l.Efetivas, total);
    return linhas;
}

int stp_comven(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stp_comven");
    const Arguments a("stp_comven", Comven, in);
    const qint64 cdemp = a.toInt("cdemp");
    // Another terminal's run of the same company waits for this one.
    if (s.dialect().isPostgreSQL())
        s.command(u"LOCK TABLE T_COMVEN IN SHARE ROW EXCLUSIVE MODE"_s);
    // Only sales entries with status C or D go; an entry with a null status becomes '' here and
    // stays. Without this step a second run would double the rows.
    s.command(u"DELETE FROM T_COMVEN WHERE CDEMP = ? AND COALESCE(ST, '') IN ('C', 'D') AND TIPO = 'VE'"_s, {cdemp});
    // Cuts the time off, so sales made effective at 09:10 and 17:45 on one day share a group. The
    // same expression serves as the entry's date and as the grouping key.
    const QString dia = s.dialect().isSQLite() ? u"date(v.DTEFETIV) || ' 00:00:00'"_s
                                               : u"CAST(CAST(v.DTEFETIV AS DATE) AS TIMESTAMP)"_s;
    const QString aberto = u"EXISTS (SELECT 1 FROM T_REC r WHERE r.STATIT = 'A' AND r.NRVEN = v.NRVEN_V AND r.EMPVEN = "
                           "v.CDEMP_V)"_s;
    const QString vendas = u"FROM T_VENDAS v LEFT JOIN T_VENDE ve ON ve.CDVEN = v.CDVEN_V WHERE v.CDEMP_V = ? AND "
                           "v.STATUS_V = 'E' AND COALESCE(v.COMVEN_V, 0) <> 0 AND v.CDVEN_V IS NOT NULL AND "
                           "v.DTEFETIV IS NOT NULL GROUP BY v.CDVEN_V, %1"_s.arg(dia);
    // The company is bound twice, first for the inserted column and then for the filter inside the
    // shared FROM text. The sum is rounded, not each sale.
    int escritas = s.command(u"INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) "
                             "SELECT ?, v.CDVEN_V, %1, 'VENDAS DO DIA', ROUND(SUM(v.COMVEN_V), 2), 'C', 'VE' %2"_s
                                 .arg(dia, vendas),
                             {cdemp, cdemp});
    // With commissions of 100 and 50 on one day, an open title only on the first and PERCREC 30,
    // the entry is 30.00. HAVING drops days that would block nothing, and a missing PERCREC counts
    // as 0.
    escritas += s.command(
        u"INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) "
        "SELECT ?, v.CDVEN_V, %1, 'SALDO BLOQUEADO', "
        "ROUND(SUM(CASE WHEN %3 THEN v.COMVEN_V * COALESCE(ve.PERCREC, 0) / 100.0 ELSE 0 END), 2), 'D', 'VE' %2 "
        "HAVING ROUND(SUM(CASE WHEN %3 THEN v.COMVEN_V * COALESCE(ve.PERCREC, 0) / 100.0 ELSE 0 END), 2) > 0"_s
            .arg(dia, vendas, aberto),
        {cdemp, cdemp});
    return escritas;
}

} // namespace vx::procedures
