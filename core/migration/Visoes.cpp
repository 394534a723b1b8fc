#include "core/migration/Visoes.h"

#include "core/db/ArredondamentoDoSQLite.h"
#include "core/migration/ColunasCalculadas.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace vx {

namespace {

// Amounts of the reports are cut or rounded to 2 decimals exactly as the
// original's server did: ROUND half away from zero, truncation towards zero.
// SQLite holds such values as binary floating point, so a product like
// 26.999999999999996 is first cleared of its representation noise (6
// decimals) before it is cut. On SQLite the rounding and the cut are the
// connection's own functions, which give ROUND's very doubles without
// ROUND's printing of each value (several per sale line in a report over
// the history).
QString r2(const Dialect &d, const QString &x)
{
    return d.isSQLite() ? QStringLiteral("%1(%2, 2)").arg(QLatin1String(FuncaoDeArredondamento), x)
                        : QStringLiteral("ROUND(CAST(%1 AS NUMERIC), 2)").arg(x);
}

QString t2(const Dialect &d, const QString &x)
{
    // SQLite: what (CAST(ROUND((x) * 100, 6) AS INTEGER) / 100.0) gives.
    return d.isSQLite() ? QStringLiteral("%1(%2)").arg(QLatin1String(FuncaoDoCorte), x)
                        : QStringLiteral("TRUNC(CAST(%1 AS NUMERIC), 2)").arg(x);
}

QString dec2(const QString &x)
{
    return QStringLiteral("CAST(%1 AS NUMERIC(18,2))").arg(x);
}

// An integer code written with three digits ("40" -> "040").
QString tresDigitos(const Dialect &d, const QString &x)
{
    return d.isSQLite() ? QStringLiteral("substr('000' || CAST(CAST(%1 AS INTEGER) AS TEXT), -3)").arg(x)
                        : QStringLiteral("LPAD(CAST(CAST(%1 AS INTEGER) AS TEXT), 3, '0')").arg(x);
}

QString diaDe(const Dialect &d, const QString &x)
{
    return d.isSQLite() ? QStringLiteral("date(%1)").arg(x) : QStringLiteral("CAST(%1 AS DATE)").arg(x);
}

QString v_taxaCartao(const Dialect &)
{
    // The card fee of each payment of a counter sale: the fee recorded with
    // the payment, else the payment type's own.
    return QStringLiteral(
        "SELECT p.NRVEN AS nrven, p.EMPVEN AS empven, p.CDTPG AS cdtpg, "
        "COALESCE(p.TAXA_PG, t.TAXA_ADM, 0) AS Perctaxa "
        "FROM T_PGCAIXA p JOIN T_TPGTO t ON t.CDTPG = p.CDTPG "
        "WHERE COALESCE(p.TIPO, 'V') = 'V' AND COALESCE(p.TAXA_PG, t.TAXA_ADM, 0) > 0");
}

// The columns of the billing view, each as its one expression over the
// base tables (aliases of the joins below), and those joins. Every
// statement over the sale lines takes its columns from here, whether it
// reads the view or the base tables.
struct ColunaDasLinhas
{
    QString nome, expressao;
};

QList<ColunaDasLinhas> MontarColunasDasLinhas(const Dialect &d)
{
    const QString gross = QStringLiteral("(i.qtdesol_iv * i.precpra_iv * (1 - i.perdes_iv / 100.0))");
    const QString sold = QStringLiteral("i.st = 'S'");
    const QString ret = QStringLiteral("i.st = 'E'");
    const QString service = QStringLiteral("it.SERVICOSN = 'S'");
    auto signedOf = [&](const QString &x) {
        return QStringLiteral("((CASE WHEN %1 THEN %3 ELSE 0 END) - (CASE WHEN %2 THEN %3 ELSE 0 END))").arg(sold, ret, x);
    };
    const QString net = signedOf(t2(d, gross));
    auto notService = [&](const QString &x) { return QStringLiteral("CASE WHEN %1 THEN 0 ELSE %2 END").arg(service, x); };
    const QString custoQ = t2(d, QStringLiteral("i.qtdesol_iv * i.custo_iv"));
    // The line's percentages the table works out when they are read.
    auto daLinha = [&](const char *coluna) { return ColunasCalculadas::leitura(d, "T_ITSVEN", coluna, QStringLiteral("i")); };

    QStringList c;
    c << QStringLiteral("it.cditem") << QStringLiteral("it.deitem")
      << QStringLiteral("COALESCE(i.unditem_iv, it.undven) AS und") << QStringLiteral("it.cdfor")
      << QStringLiteral("COALESCE(f.defor, 'NÃO INFORMADO') AS defor") << QStringLiteral("it.cdgruit")
      << QStringLiteral("it.subgru") << QStringLiteral("COALESCE(g.degru, 'NÃO INFORMADO') AS degru")
      << QStringLiteral("v.nrven_v") << QStringLiteral("v.emisven_v") << QStringLiteral("v.dtefetiv")
      << QStringLiteral("v.cdemp_v") << QStringLiteral("it.cdemp") << QStringLiteral("v.cdcli_v")
      << QStringLiteral("v.empcli") << QStringLiteral("c.decli") << QStringLiteral("i.cdven_iv AS cdven_v")
      << QStringLiteral("ve.deven") << QStringLiteral("v.cdfpg_v") << QStringLiteral("fp.defpg")
      << QStringLiteral("c.cidcli") << QStringLiteral("c.estcli") << QStringLiteral("it.mrcitem")
      << dec2(QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(sold, r2(d, gross))) + QStringLiteral(" AS Totalven")
      << dec2(QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(ret, r2(d, gross))) + QStringLiteral(" AS TotalDev")
      << notService(signedOf(custoQ)) + QStringLiteral(" AS custo")
      << QStringLiteral("CASE WHEN %1 THEN 0 WHEN %2 > 0 THEN %3 / %2 ELSE 0 END AS PercCusto").arg(service, net, custoQ)
      << QStringLiteral("CASE WHEN %1 THEN i.qtdesol_iv ELSE 0 END AS Vendida").arg(sold)
      << QStringLiteral("CASE WHEN %1 THEN i.qtdesol_iv ELSE 0 END AS Devolvida").arg(ret)
      << QStringLiteral("CASE WHEN %1 THEN 'D' ELSE 'V' END AS ST").arg(ret)
      << notService(signedOf(t2(d, QStringLiteral("i.qtdesol_iv * i.compra_iv")))) + QStringLiteral(" AS compra")
      << QStringLiteral("((CASE WHEN %1 THEN %3 ELSE 0 END) - (CASE WHEN %2 THEN %4 ELSE 0 END)) AS Totalmin")
             .arg(sold, ret, r2(d, QStringLiteral("i.qtdesol_iv * i.precmin_iv")),
                  t2(d, QStringLiteral("i.qtdesol_iv * i.precmin_iv")))
      << QStringLiteral("it.preco") << QStringLiteral("it.precoatac") << QStringLiteral("it.valcmp")
      << QStringLiteral("it.pesobr")
      << QStringLiteral("sa.saldo AS sldatual")
      << QStringLiteral("it.qtembitem") << QStringLiteral("it.cod_do_fab") << QStringLiteral("it.QtdePrvChe")
      << notService(signedOf(QStringLiteral("i.icms"))) + QStringLiteral(" AS icms")
      << signedOf(QStringLiteral("i.custop")) + QStringLiteral(" AS CustOp")
      << notService(signedOf(QStringLiteral("i.TribFed"))) + QStringLiteral(" AS TribFed")
      << notService(signedOf(QStringLiteral("i.CredIcms"))) + QStringLiteral(" AS CredIcms")
      << notService(signedOf(QStringLiteral("i.PisCofins"))) + QStringLiteral(" AS PisCofins")
      << QStringLiteral("%1 * ((CASE WHEN %2 THEN 0 WHEN %3 THEN i.icmsNtf ELSE 0 END) / 100.0) AS icmsNtf")
             .arg(net, service, sold)
      << QStringLiteral("v.cdtpg_v") << QStringLiteral("tp.detpg") << QStringLiteral("it.itprodSN")
      << QStringLiteral("it.precomin AS Precomin") << QStringLiteral("v.dtstat_v") << QStringLiteral("i.cdemp_iv")
      << QStringLiteral("v.cdmid") << QStringLiteral("v.codconf_v") << QStringLiteral("v.PedAutSN")
      << QStringLiteral("i.cdven_iv") << QStringLiteral("ve.deven AS DevenIt")
      // A line whose signed quantity is zero has no price per unit.
      << QStringLiteral("%1 / NULLIF(%2, 0) AS PrecoPraticado").arg(net, signedOf(QStringLiteral("i.qtdesol_iv")))
      << QStringLiteral("CASE ve.tpcomven WHEN 'V' THEN %1 * ve.pcomven / 100.0 WHEN 'G' THEN %1 * g.perccomgru / 100.0 "
                        "WHEN 'L' THEN %1 * g.comlinha / 100.0 WHEN 'I' THEN CASE WHEN %2 > it.precomin THEN "
                        "%1 * it.percom / 100.0 ELSE %1 * it.PComPrcMin / 100.0 END ELSE NULL END AS Comissao")
             .arg(net, t2(d, QStringLiteral("i.precpra_iv * (1 - i.perdes_iv / 100.0)")))
      << notService(daLinha("PercTribFed")) + QStringLiteral(" AS PercTribFed")
      << notService(daLinha("PercIcms")) + QStringLiteral(" AS PercIcms")
      << QStringLiteral("i.comissao AS PerCom_iv") << daLinha("PercCOper") + QStringLiteral(" AS PercCOper")
      << notService(daLinha("PercPISCOF")) + QStringLiteral(" AS PercPISCOF")
      << notService(daLinha("PerCrdIcms")) + QStringLiteral(" AS PerCrdIcms")
      << QStringLiteral("tx.Perctaxa AS taxa_adm") << QStringLiteral("%1 * tx.Perctaxa / 100.0 AS TotalTaxa").arg(net)
      << QStringLiteral("ve.tipoven") << QStringLiteral("v.status_v") << QStringLiteral("i.cdgru_iv")
      << QStringLiteral("itn.cfop") << QStringLiteral("n.st AS STNF") << QStringLiteral("n.emis");

    QList<ColunaDasLinhas> colunas;
    for (const QString &coluna : c) {
        // "expression AS name", or a bare column named as itself.
        const qsizetype as = coluna.lastIndexOf(QStringLiteral(" AS "));
        if (as >= 0)
            colunas.append({coluna.mid(as + 4), coluna.left(as)});
        else
            colunas.append({coluna.mid(coluna.lastIndexOf(u'.') + 1), coluna});
    }
    return colunas;
}

// The columns depend on the engine alone, and a consultation builds
// statements over the lines many times (each page, each range of sales):
// they are worked out once per engine.
const QList<ColunaDasLinhas> &ColunasDasLinhas(const Dialect &d)
{
    if (d.isSQLite()) {
        static const QList<ColunaDasLinhas> doSQLite = MontarColunasDasLinhas(d);
        return doSQLite;
    }
    static const QList<ColunaDasLinhas> doPostgreSQL = MontarColunasDasLinhas(d);
    return doPostgreSQL;
}

// Each column's expression by its name in lower case.
QHash<QString, QString> MontarExpressoesDasLinhas(const Dialect &d)
{
    QHash<QString, QString> expressoes;
    for (const ColunaDasLinhas &c : ColunasDasLinhas(d))
        expressoes.insert(c.nome.toLower(), c.expressao);
    return expressoes;
}

const QHash<QString, QString> &ExpressoesDasLinhas(const Dialect &d)
{
    if (d.isSQLite()) {
        static const QHash<QString, QString> doSQLite = MontarExpressoesDasLinhas(d);
        return doSQLite;
    }
    static const QHash<QString, QString> doPostgreSQL = MontarExpressoesDasLinhas(d);
    return doPostgreSQL;
}

struct JuncaoDasLinhas
{
    QString alias, sql;
    QStringList precisa;  // the joins it reads
};

const QList<JuncaoDasLinhas> &JuncoesDasLinhas()
{
    // In the order they are written. Each LEFT JOIN but the invoice item's
    // is to a key or a grouped subquery and finds one row at most, so
    // leaving out one that nothing reads changes no row; the invoice item
    // (one per sale line on an invoice as the invoices are written) is
    // joined only by what reads its CFOP.
    static const QList<JuncaoDasLinhas> j{
        {QStringLiteral("c"), QStringLiteral(" LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli"), {}},
        {QStringLiteral("f"), QStringLiteral(" LEFT JOIN t_for f ON f.cdfor = it.cdfor AND f.cdemp = it.empfor"), {}},
        {QStringLiteral("fp"), QStringLiteral(" LEFT JOIN t_fpgto fp ON fp.cdfpg = v.cdfpg_v"), {}},
        {QStringLiteral("tp"), QStringLiteral(" LEFT JOIN t_tpgto tp ON tp.cdtpg = v.cdtpg_v"), {}},
        {QStringLiteral("ve"), QStringLiteral(" LEFT JOIN t_vende ve ON ve.cdven = i.cdven_iv"), {}},
        {QStringLiteral("g"), QStringLiteral(" LEFT JOIN t_gritens g ON g.cdgru = it.cdgruit"), {}},
        // What belongs to a whole sale or product (its latest invoice, its
        // card fee, the product's balance) is computed once for all of
        // them and joined: a subquery per line made a long history slow.
        {QStringLiteral("un"),
         QStringLiteral(" LEFT JOIN (SELECT n2.nrven, MAX(n2.autocod) AS autocod FROM t_nfs n2 "
                        "WHERE COALESCE(n2.st, 'A') <> 'C' GROUP BY n2.nrven) un ON un.nrven = v.nrven_v"),
         {}},
        {QStringLiteral("n"), QStringLiteral(" LEFT JOIN t_nfs n ON n.autocod = un.autocod"), {QStringLiteral("un")}},
        {QStringLiteral("itn"), QStringLiteral(" LEFT JOIN t_itnfs itn ON itn.regitsven = i.registro AND itn.codnf = n.autocod"),
         {QStringLiteral("n"), QStringLiteral("un")}},
        {QStringLiteral("tx"),
         QStringLiteral(" LEFT JOIN (SELECT tc.nrven, tc.empven, MIN(tc.Perctaxa) AS Perctaxa FROM v_taxaCartao tc "
                        "GROUP BY tc.nrven, tc.empven) tx ON tx.nrven = i.nrven_iv AND tx.empven = i.empven"),
         {}},
        {QStringLiteral("sa"),
         QStringLiteral(" LEFT JOIN (SELECT s.cditem, s.empitem, SUM(s.saldo) AS saldo FROM t_saldoit s "
                        "GROUP BY s.cditem, s.empitem) sa ON sa.cditem = it.cditem AND sa.empitem = it.cdemp"),
         {}},
        // What several of a line's amounts share, on PostgreSQL (DecimosDaLinha):
        // its sign (1 sold, -1 returned, 0 neither), its gross amount in
        // cents before rounding, and whether the product is a
        // service. PostgreSQL works out an expression again wherever it is
        // written; under an outer join it keeps a lateral row's values as
        // values, worked out once per line (still by the parallel workers).
        {QStringLiteral("lx"),
         QStringLiteral(" LEFT JOIN LATERAL (VALUES (CASE i.st WHEN 'S' THEN 1 WHEN 'E' THEN -1 ELSE 0 END, "
                        "i.qtdesol_iv * i.precpra_iv * (100 - i.perdes_iv), it.SERVICOSN = 'S')) "
                        "lx (sinal, bruto, servico) ON TRUE"),
         {}},
    };
    return j;
}

// The aliases an expression reads ("x." before a column).
QSet<QString> AliasesLidos(const QString &expressao)
{
    static const QRegularExpression re(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\.[A-Za-z_]"));
    QSet<QString> a;
    for (auto m = re.globalMatch(expressao); m.hasNext();)
        a.insert(m.next().captured(1).toLower());
    return a;
}

QString v_fatgeral(const Dialect &d)
{
    return SelecaoDasLinhas(d, {}, {}, {});
}

// Each payment of a counter sale with the sale's figures in the payment's
// share: one row per payment and salesperson of the sale, the payment's
// amount split by each salesperson's part of the sale's net value and the
// costs and taxes by the payment's part of what was paid; the fee is the
// payment's own (its recorded rate, else the payment type's).
QString v_FatxCustosTipoPgto(const Dialect &)
{
    const QString parteDoVendedor = QStringLiteral("(s.total / v.total)");
    const QString parteDoPagamento = QStringLiteral("(p.VALOR / t.pago)");
    QStringList c;
    c << QStringLiteral("p.CDTPG AS cdtpg") << QStringLiteral("p.NRVEN AS nrven") << QStringLiteral("p.EMPVEN AS empven")
      << QStringLiteral("s.cdven_iv") << QStringLiteral("p.VALOR * %1 AS valor").arg(parteDoVendedor)
      << QStringLiteral("p.VALOR * %1 * COALESCE(p.TAXA_PG, tp.TAXA_ADM, 0) / 100.0 AS totalTaxa").arg(parteDoVendedor);
    for (const char *nome : {"custo", "CustOper", "icms", "Piscof", "crdicms", "TribFed", "icmsNtf", "comissao"})
        c << QStringLiteral("s.%1 * %2 AS %1").arg(QLatin1String(nome), parteDoPagamento);
    return QStringLiteral(
               "SELECT %1 FROM T_PGCAIXA p "
               "JOIN T_TPGTO tp ON tp.CDTPG = p.CDTPG "
               "JOIN (SELECT NRVEN, EMPVEN, SUM(VALOR) AS pago FROM T_PGCAIXA WHERE COALESCE(TIPO, 'V') = 'V' "
               "GROUP BY NRVEN, EMPVEN) t ON t.NRVEN = p.NRVEN AND t.EMPVEN = p.EMPVEN "
               "JOIN (SELECT nrven_v, cdemp_v, SUM(Totalven - TotalDev) AS total FROM v_fatgeral GROUP BY nrven_v, cdemp_v) v "
               "ON v.nrven_v = p.NRVEN AND v.cdemp_v = p.EMPVEN "
               "JOIN (SELECT nrven_v, cdemp_v, cdven_iv, SUM(Totalven - TotalDev) AS total, SUM(custo) AS custo, "
               "SUM(CustOp) AS CustOper, SUM(icms) AS icms, SUM(PisCofins) AS Piscof, SUM(CredIcms) AS crdicms, "
               "SUM(TribFed) AS TribFed, SUM(icmsNtf) AS icmsNtf, SUM(Comissao) AS comissao FROM v_fatgeral "
               "GROUP BY nrven_v, cdemp_v, cdven_iv) s ON s.nrven_v = p.NRVEN AND s.cdemp_v = p.EMPVEN "
               "WHERE COALESCE(p.TIPO, 'V') = 'V' AND t.pago <> 0 AND v.total <> 0")
        .arg(c.join(QStringLiteral(", ")));
}

// The sales lines by day for the charts of a salesperson's sales.
QString v_grafico(const Dialect &d)
{
    const auto parte = [&](const char *sqlite, const char *pg) {
        return d.isSQLite() ? QStringLiteral("CAST(strftime('%1', f.emisven_v) AS INTEGER)").arg(QLatin1String(sqlite))
                            : QStringLiteral("CAST(EXTRACT(%1 FROM f.emisven_v) AS INTEGER)").arg(QLatin1String(pg));
    };
    return QStringLiteral("SELECT f.cdfor, f.cditem, f.cdemp, f.cdven_v, f.deitem AS deitem_iv, f.cdcli_v, f.cdgruit, "
                          "f.cdemp_v, f.emisven_v, %1 AS ano, %2 AS mes, %3 AS dia, f.Totalven - f.TotalDev AS Total, "
                          "f.compra, f.custo AS Custo FROM v_fatgeral f")
        .arg(parte("%Y", "YEAR"), parte("%m", "MONTH"), parte("%d", "DAY"));
}

QString v_PercentualdoAtendimentodoVendedorNaVenda(const Dialect &)
{
    return QStringLiteral(
        "SELECT a.nrven_v, a.cdemp_v, a.cdven_iv, s.Totalven, SUM(a.totalven - a.totaldev) AS Total, "
        "SUM(a.totalven - a.totaldev) / (CASE WHEN s.Totalven > 0 THEN s.Totalven ELSE 1 END) * 100 AS PercVend "
        "FROM v_fatgeral a JOIN (SELECT nrven_v, cdemp_v, SUM(totalven - totaldev) AS Totalven FROM v_fatgeral "
        "GROUP BY nrven_v, cdemp_v) s ON s.nrven_v = a.nrven_v AND s.cdemp_v = a.cdemp_v "
        "GROUP BY a.nrven_v, a.cdemp_v, a.cdven_iv, s.Totalven");
}

QString viewpedidosnaofaturados(const Dialect &)
{
    // What the order's own titles cover: its number and company, cancelled ones left out.
    const QString receber = QStringLiteral("COALESCE((SELECT SUM(r.valtit) FROM t_rec r WHERE r.nrven = v.nrven_v AND "
                                           "r.empven = v.cdemp_v AND COALESCE(r.statit, 'A') <> 'C'), 0)");
    return QStringLiteral(
               "SELECT DISTINCT v.cdemp_v, v.nrven_v, v.cdcli_v, c.decli, ve.deven, v.totven_v, fp.defpg, v.nrnfven_v, "
               "v.emisven_v, v.status_v, %1 AS Receber "
               "FROM t_vendas v "
               "LEFT JOIN t_fpgto fp ON fp.cdfpg = v.cdfpg_v "
               "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
               "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v "
               "LEFT JOIN t_pgcaixa p ON p.nrven = v.nrven_v "
               "LEFT JOIN t_tpgto tp ON tp.cdtpg = p.cdtpg "
               "WHERE v.totven_v > 0.01 AND v.status_v <> 'C' AND %1 + 0.10 < v.totven_v "
               "AND EXISTS (SELECT 1 FROM t_fpgto2 f2 WHERE f2.cdfpgto = v.cdfpg_v)")
        .arg(receber);
}

QString ViewSaldoEstPorEmp(const Dialect &)
{
    const QString reservas = QStringLiteral(
        "COALESCE((SELECT SUM(r.qtde) FROM t_itreserv r WHERE r.cditem = a.cditem AND r.empitem = a.cdemp AND "
        "r.st = 'A'%1), 0)");
    return QStringLiteral(
               "SELECT a.oldcod, a.qtembitem, a.preco, a.custo, a.valcmp, a.cdemp, a.cditem, a.barcodeit, a.deitem, "
               "a.undven, a.mrcitem, a.pesolq, b.cdemp AS empsaldo, "
               "COALESCE((%3), 0) - %1 AS SaldoGeral, "
               "COALESCE((SELECT SUM(s.saldo) FROM t_saldoit s WHERE s.cditem = a.cditem AND s.cdemp = b.cdemp AND "
               "s.empitem = a.cdemp), 0) - %2 AS SaldoLocal, "
               "a.cdemp AS empitem, a.cod_do_fab AS referencia, a.cdgruit, a.codcst, a.clasfis, a.empit, a.ativosn, "
               "a.precomin, a.precoatac, a.QtdePrvChe, a.prvCheg, a.foto1, a.Negativo, a.percom, a.cest, a.itprodSN, "
               "a.MatPrima, a.pedcomplSN "
               "FROM t_itens a JOIN t_saldoit b ON b.cditem = a.cditem")
        .arg(reservas.arg(QString()), reservas.arg(QStringLiteral(" AND r.empsolic = b.cdemp")),
             SaldoDoProduto(QStringLiteral("a.cditem"), QStringLiteral("a.cdemp")));
}

// The stock of each product group at purchase value, cost and sale price,
// with its weight: one row per product of the group (a group without
// products has one row of no values), the balance summed over every
// company; the report sums the rows per group.
QString view_VlrEstqPorGrup(const Dialect &)
{
    return QStringLiteral(
        "SELECT g.cdgru, g.degru, i.cditem, i.cdemp AS empitem, s.saldo, s.saldo * i.valcmp AS EstCompra, "
        "s.saldo * i.custo AS Estcusto, s.saldo * i.preco AS EstVenda, s.saldo * i.pesobr AS PesoTotal "
        "FROM t_gritens g LEFT JOIN t_itens i ON i.cdgruit = g.cdgru "
        "LEFT JOIN (SELECT cditem, empitem, SUM(saldo) AS saldo FROM t_saldoit GROUP BY cditem, empitem) s "
        "ON s.cditem = i.cditem AND s.empitem = i.cdemp");
}

QString v_Propriedades(const Dialect &d)
{
    const QString ativo = QStringLiteral("l.PROPRIEDADE = %1.CODIGO AND COALESCE(l.STATUSLOC, '') <> 'C' AND %2 > %3")
                              .arg(QStringLiteral("%1"), diaDe(d, QStringLiteral("l.DTFINAL")), d.today());
    auto selecao = [&](const QString &alias, const QString &tabela, const QString &tipo, const QString &marca,
                       const QString &numserie, const QString &anofab, const QString &manut) {
        const QString a = ativo.arg(alias);
        const QString doTipo = a + QStringLiteral(" AND l.TIPODEPROPRIEDADE = '%1'").arg(tipo);
        const QString primeiro =
            QStringLiteral("(SELECT MIN(l.autocod) FROM T_LOCACAO l WHERE %1)").arg(doTipo);
        return QStringLiteral(
                   "SELECT %1.CODIGO, %1.DESCRICAO, %1.TIPO, %2 AS MARCA, %1.MODELO, %3 AS NUMSERIE, %1.OBS, "
                   "%4 AS ANOFAB, %5 AS DATAPROXMANUTENCAO, %1.PRCMES, %1.PRCDIA, "
                   "(SELECT COUNT(*) FROM T_LOCACAO l WHERE %6) AS CONTRATOS, '%7' AS TIPODEPROPRIEDADE, "
                   "(SELECT l2.DTINICIO FROM T_LOCACAO l2 WHERE l2.autocod = %8) AS DTINICIO, "
                   "(SELECT l2.DTFINAL FROM T_LOCACAO l2 WHERE l2.autocod = %8) AS DTFINAL, "
                   "CASE WHEN EXISTS (SELECT 1 FROM T_LOCACAO l WHERE %9) THEN 'A' ELSE 'L' END AS ST "
                   "FROM %10 %1")
            .arg(alias, marca, numserie, anofab, manut, a, tipo, primeiro, doTipo)
            .arg(tabela);
    };
    return selecao(QStringLiteral("p"), QStringLiteral("T_EQUIPAMENTO"), QStringLiteral("EQUIPAMENTO"),
                   QStringLiteral("p.MARCA"), QStringLiteral("p.NUMSERIE"), QStringLiteral("p.ANOFAB"),
                   QStringLiteral("p.DATAPROXMANUTENCAO"))
           + QStringLiteral(" UNION ALL ")
           + selecao(QStringLiteral("p"), QStringLiteral("T_AUTOMOVEL"), QStringLiteral("AUTOMÓVEL"),
                     QStringLiteral("p.MARCA"), QStringLiteral("p.PLACA"), QStringLiteral("p.ANOFAB"),
                     QStringLiteral("p.DATAPROXREVISAO"))
           + QStringLiteral(" UNION ALL ")
           + selecao(QStringLiteral("p"), QStringLiteral("T_IMOVEL"), QStringLiteral("IMÓVEL"),
                     QStringLiteral("CAST(p.QUARTOS AS TEXT)"), QStringLiteral("p.BAIRRO"), QStringLiteral("p.SALAS"),
                     QStringLiteral("p.DATACOMPRA"));
}

QString V_NOTAS_FISCAIS_ES(const Dialect &d)
{
    return QStringLiteral(
               "SELECT CAST(p.nrNFC AS VARCHAR(20)) AS NOTA, p.SERIE, p.modelo AS MODELO, l.CDEMP, l.CDITEM, it.DEITEM, it.UNDVEN AS UND, "
               "it.CLASFIS AS NCM, %1 AS CST, l.CFOP, l.ALIQ_ICMS AS ICMS, l.pRedBC AS REDBC, l.QTSOL AS QTDE, "
               "l.CUSTO, p.prvFat AS DATA, COALESCE(p.STAREQ, 'A') AS ST, 'E' AS ES, f.CDFOR AS CODIGO, "
               "f.DEFOR AS DESCRICAO, f.cnpj_cpffor AS CNPJ, f.insc_rgfor AS IE, f.estfor AS UF "
               "FROM T_ITPDC l JOIN T_PDC p ON p.NrReq = l.NRREQ LEFT JOIN T_FOR f ON f.CDFOR = p.CODFOR "
               "LEFT JOIN T_ITENS it ON it.CDITEM = l.CDITEM "
               "WHERE COALESCE(p.STATUS, 'A') = 'E' "
               "UNION ALL "
               "SELECT CAST(n.numnf AS VARCHAR(20)), n.SERIE, n.modelo, l.CDEMP, l.CDITEM, it.DEITEM, it.UNDVEN, l.CODCLA, %2, l.CFOP, "
               "l.picms, l.rest_icmsItNFs, l.QTDE, l.CUSTO, n.EMIS, COALESCE(NULLIF(n.st, ''), 'A'), 'S', c.CDCLI, "
               "c.DECLI, c.cnpj_cpfCLI, c.insc_rgcli, c.estCLI "
               "FROM T_ITNFS l JOIN T_NFS n ON n.autocod = l.codnf LEFT JOIN T_CLI c ON c.CDCLI = n.CDCLI "
               "LEFT JOIN T_ITENS it ON it.CDITEM = l.CDITEM "
               "WHERE COALESCE(NULLIF(n.st, ''), 'A') <> 'C'")
        .arg(tresDigitos(d, QStringLiteral("l.CSTCMP")), tresDigitos(d, QStringLiteral("l.codcst")));
}

QString V_ParamsTributariosAno(const Dialect &)
{
    return QStringLiteral(
        "SELECT a.Ano, a.PercIBS AS PercIBS_Adesao, a.PercICMS_ISS, COALESCE(t.PercIBS, 0) AS PercIBS_Teste, "
        "COALESCE(t.PercCBS, 0) AS PercCBS_Teste, CAST(COALESCE(t.PercIBS, 0) + COALESCE(t.PercCBS, 0) AS NUMERIC(5,2)) "
        "AS PercTotal_Teste FROM T_AdesaoProgressiva a LEFT JOIN T_FaseTeste t ON t.Ano = a.Ano");
}

QString v_temp2(const Dialect &)
{
    return QStringLiteral(
        "SELECT i.nrven_iv AS Venda, i.cditem_iv AS Item, i.cdemp_iv AS Empresa, i.qtdesol_iv AS Qtd_Item_Vendido, "
        "i.qtd_na_venda AS Vezes_na_Venda, COALESCE(m.qtd_no_estoque, 0) AS Qtd_Registros_Estoque, "
        "CASE WHEN COALESCE(m.qtd_no_estoque, 0) > i.qtd_na_venda THEN 'DUPLICIDADE REAL' ELSE 'OK' END AS Status "
        "FROM (SELECT nrven_iv, cditem_iv, cdemp_iv, qtdesol_iv, COUNT(*) AS qtd_na_venda FROM t_itsven "
        "WHERE nrven_iv NOT IN (SELECT o.nrven FROM t_ObsAgup o WHERE o.nrven IS NOT NULL) "
        "GROUP BY nrven_iv, cditem_iv, cdemp_iv, qtdesol_iv) i "
        "LEFT JOIN (SELECT numdoc, cditem, cdemp, qtde, COUNT(*) AS qtd_no_estoque FROM t_movest "
        "WHERE especie = 'V' AND st = 'S' AND numdoc NOT IN (SELECT o.nrven FROM t_ObsAgup o WHERE o.nrven IS NOT "
        "NULL) GROUP BY numdoc, cditem, cdemp, qtde) m "
        "ON m.numdoc = i.nrven_iv AND m.cditem = i.cditem_iv AND m.cdemp = i.cdemp_iv AND m.qtde = i.qtdesol_iv");
}

QString viewConsOFs(const Dialect &)
{
    // Every OF, with or without a registered customer.
    return QStringLiteral("SELECT o.NUMOF AS numof, o.CDCLI AS cdcli, c.DECLI AS decli, o.DEOF AS deof, "
                          "o.CONTRATO AS contrato, o.ENGRESP AS engresp, o.DATAINI AS dataini, o.DATAFIN AS datafin "
                          "FROM T_OFS o LEFT JOIN T_CLI c ON c.CDCLI = o.CDCLI");
}

QString vPesquisaRomaneio(const Dialect &d)
{
    // One row per load for the gate's lookup: the vehicle as its plate and
    // description, and the names of the checker and the driver.
    return QStringLiteral("SELECT r.data AS data, r.cdrom AS cdrom, r.cdemp AS cdemp, %1 AS carro, "
                          "c.desep AS Conferente, m.desep AS motorista "
                          "FROM t_romfre r LEFT JOIN t_frota f ON f.placa = r.placa "
                          "LEFT JOIN t_sepcon c ON c.cdsep = r.confer LEFT JOIN t_sepcon m ON m.cdsep = r.motoris")
        .arg(d.concat({QStringLiteral("COALESCE(r.placa, '')"), QStringLiteral("' '"),
                       QStringLiteral("COALESCE(f.decar, '')")}));
}

QString v_ObrasDosClientes(const Dialect &)
{
    // One row per work for the works lookup: its customer's name is that of
    // the customer's own company, the district, city and state its own.
    return QStringLiteral("SELECT o.cdobra AS cdobra, o.deobra AS deobra, c.decli AS decli, o.baiobra AS bairro, "
                          "o.cidobra AS Cidade, o.estobra AS UF, o.cdcli AS cdcli, o.empcli AS empcli, "
                          "o.cdemp AS cdemp FROM t_obras o "
                          "LEFT JOIN t_cli c ON c.cdcli = o.cdcli AND c.cdemp = o.empcli");
}

} // namespace

const QList<DefinicaoDeVisao> &VisoesDoEsquema()
{
    static const QList<DefinicaoDeVisao> visoes = {
        {QStringLiteral("v_taxaCartao"), &v_taxaCartao},
        {QStringLiteral("v_fatgeral"), &v_fatgeral},
        {QStringLiteral("v_FatxCustosTipoPgto"), &v_FatxCustosTipoPgto},
        {QStringLiteral("v_grafico"), &v_grafico},
        {QStringLiteral("v_PercentualdoAtendimentodoVendedorNaVenda"), &v_PercentualdoAtendimentodoVendedorNaVenda},
        {QStringLiteral("viewpedidosnaofaturados"), &viewpedidosnaofaturados},
        {QStringLiteral("ViewSaldoEstPorEmp"), &ViewSaldoEstPorEmp},
        {QStringLiteral("view_VlrEstqPorGrup"), &view_VlrEstqPorGrup},
        {QStringLiteral("v_Propriedades"), &v_Propriedades},
        {QStringLiteral("V_NOTAS_FISCAIS_ES"), &V_NOTAS_FISCAIS_ES},
        {QStringLiteral("V_ParamsTributariosAno"), &V_ParamsTributariosAno},
        {QStringLiteral("v_temp2"), &v_temp2},
        {QStringLiteral("viewConsOFs"), &viewConsOFs},
        {QStringLiteral("vPesquisaRomaneio"), &vPesquisaRomaneio},
        {QStringLiteral("v_ObrasDosClientes"), &v_ObrasDosClientes},
    };
    return visoes;
}

QString CriarVisao(const DefinicaoDeVisao &visao, const Dialect &dialect)
{
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(visao.nome, visao.texto(dialect));
}

QString RemoverVisao(const DefinicaoDeVisao &visao, const Dialect &dialect)
{
    // Views that read this one go with it on PostgreSQL; they are created
    // again right after, in order.
    return dialect.isSQLite() ? QStringLiteral("DROP VIEW IF EXISTS %1").arg(visao.nome)
                              : QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(visao.nome);
}

QString SelecaoDasLinhas(const Dialect &d, const QStringList &colunas, const QString &condicao,
                         const QStringList &porLinha)
{
    QStringList escolhidas;
    QString lidas = condicao + u' ' + porLinha.join(u' ');
    for (const ColunaDasLinhas &c : ColunasDasLinhas(d)) {
        if (!colunas.isEmpty() && !colunas.contains(c.nome, Qt::CaseInsensitive))
            continue;
        escolhidas << (c.expressao.endsWith(u'.' + c.nome) ? c.expressao : c.expressao + QStringLiteral(" AS ") + c.nome);
        lidas += u' ' + c.expressao;
    }
    escolhidas << porLinha;
    if (escolhidas.isEmpty())
        escolhidas << QStringLiteral("1 AS um");
    QSet<QString> aliases = AliasesLidos(lidas);
    const QList<JuncaoDasLinhas> &juncoes = JuncoesDasLinhas();
    // A join's own needs come before it: walking back gathers them all.
    for (auto j = juncoes.crbegin(); j != juncoes.crend(); ++j)
        if (aliases.contains(j->alias))
            for (const QString &p : j->precisa)
                aliases.insert(p);
    QString de = QStringLiteral(
        " FROM t_itsven i"
        " JOIN t_vendas v ON v.nrven_v = i.nrven_iv AND v.cdemp_v = i.empven"
        " JOIN t_itens it ON it.cditem = i.cditem_iv AND it.cdemp = i.empitem");
    for (const JuncaoDasLinhas &j : juncoes)
        if (aliases.contains(j.alias))
            de += j.sql;
    // Only sales of a registered company count. As a join to the companies
    // PostgreSQL, which seldom has statistics of so small a table, took it
    // for a filter that leaves few sales and planned a long history row by
    // row; the list of companies it reads once.
    QString onde = (d.isSQLite() ? QStringLiteral(" WHERE v.cdemp_v IN (SELECT e.cdemp FROM t_emp e)")
                                 : QStringLiteral(" WHERE v.cdemp_v = ANY (ARRAY(SELECT e.cdemp FROM t_emp e))"))
        + QStringLiteral(
              " AND (v.status_v = 'E' OR v.restringe_v = 'S') AND v.status_v <> 'C'"
              " AND NOT EXISTS (SELECT 1 FROM t_vende h WHERE h.cdven = v.cdven_v AND h.naosomafat = 'S')"
              " AND COALESCE(i.mp, '') <> 'S'");
    if (!condicao.isEmpty())
        onde += QStringLiteral(" AND (%1)").arg(condicao);
    return QStringLiteral("SELECT ") + escolhidas.join(QStringLiteral(", ")) + de + onde;
}

namespace {

// Each amount as the view gives it and in whole ten-thousandths over the
// base tables, side by side, so that the two cannot part.
struct FormasDoValor
{
    const char *visao; // over the view's columns, "%1" the alias
    QString decimos;   // PostgreSQL's fast form over the lx join
};

FormasDoValor Formas(ValorDaLinha valor)
{
    // Over the lx join above. With the gross amount g = q * p * (1 - d / 100.0)
    // and b = q * p * (100 - d): the view's divisions by 100.0 are exact for
    // amounts of numeric(18,4) (PostgreSQL divides to 16 significant digits
    // at least), so b = 100 g exactly, ROUND(g, 2) * 10000 = ROUND(b) * 100
    // and TRUNC(g, 2) * 10000 = TRUNC(b) * 100; a percentage of the net, net
    // * pct / 100.0 * 10000, is TRUNC(b) * pct with the line's sign. The cast
    // to BIGINT rounds half away from zero, as ROUND does, and the same for
    // either sign, so the sign can come after it.
    const auto decimos = [](const QString &x) { return QStringLiteral("CAST(%1 * 10000 AS BIGINT)").arg(x); };
    const auto comSinal = [](const QString &x) { return QStringLiteral("lx.sinal * ") + x; };
    const auto semServico = [](const QString &x) { return QStringLiteral("CASE WHEN lx.servico THEN 0 ELSE %1 END").arg(x); };
    const auto doLiquido = [](const QString &pct) { return QStringLiteral("CAST(TRUNC(lx.bruto) * %1 AS BIGINT)").arg(pct); };
    const auto doCusto = [&](const char *coluna) {
        return semServico(comSinal(decimos(QStringLiteral("TRUNC(i.qtdesol_iv * i.%1, 2)").arg(QLatin1String(coluna)))));
    };
    const auto doImposto = [&](const char *coluna) {
        return semServico(comSinal(decimos(QStringLiteral("i.") + QLatin1String(coluna))));
    };
    const QString vendido = QStringLiteral("100 * CAST(lx.bruto AS BIGINT)");
    switch (valor) {
    case ValorDaLinha::Liquido:
        return {"%1.Totalven - %1.TotalDev", comSinal(vendido)};
    case ValorDaLinha::Devolvido:
        return {"%1.TotalDev", QStringLiteral("CASE WHEN lx.sinal = -1 THEN %1 ELSE 0 END").arg(vendido)};
    case ValorDaLinha::Custo:
        return {"%1.custo", doCusto("custo_iv")};
    case ValorDaLinha::Compra:
        return {"%1.compra", doCusto("compra_iv")};
    case ValorDaLinha::CustoOp:
        return {"%1.CustOp", comSinal(decimos(QStringLiteral("i.custop")))};
    case ValorDaLinha::Icms:
        return {"%1.icms", doImposto("icms")};
    case ValorDaLinha::PisCofins:
        return {"%1.PisCofins", doImposto("PisCofins")};
    case ValorDaLinha::CredIcms:
        return {"%1.CredIcms", doImposto("CredIcms")};
    case ValorDaLinha::TribFed:
        return {"%1.TribFed", doImposto("TribFed")};
    case ValorDaLinha::Taxa:
        return {"%1.TotalTaxa", comSinal(doLiquido(QStringLiteral("tx.Perctaxa")))};
    case ValorDaLinha::IcmsNtf:
        return {"%1.icmsNtf", QStringLiteral("CASE WHEN lx.servico THEN 0 WHEN lx.sinal = 1 THEN %1 ELSE 0 END")
                                  .arg(doLiquido(QStringLiteral("i.icmsNtf")))};
    case ValorDaLinha::Comissao:
        // The unit price after the discount, TRUNC(p * (1 - d / 100.0), 2),
        // against the minimum price: in cents both.
        return {"%1.Comissao",
                comSinal(QStringLiteral("(CASE ve.tpcomven WHEN 'V' THEN %1 WHEN 'G' THEN %2 WHEN 'L' THEN %3 "
                                        "WHEN 'I' THEN CASE WHEN TRUNC(i.precpra_iv * (100 - i.perdes_iv)) > "
                                        "it.precomin * 100 THEN %4 ELSE %5 END ELSE NULL END)")
                             .arg(doLiquido(QStringLiteral("ve.pcomven")), doLiquido(QStringLiteral("g.perccomgru")),
                                  doLiquido(QStringLiteral("g.comlinha")), doLiquido(QStringLiteral("it.percom")),
                                  doLiquido(QStringLiteral("it.PComPrcMin"))))};
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace

QString ExpressaoDoValor(ValorDaLinha valor, const QString &alias)
{
    return QString::fromLatin1(Formas(valor).visao).arg(alias);
}

QString DecimosDaLinha(const Dialect &d, ValorDaLinha valor)
{
    return d.isSQLite() ? QString() : Formas(valor).decimos;
}

QString SaldoDoProduto(const QString &codigo, const QString &empresa)
{
    return QStringLiteral("SELECT SUM(s.saldo) FROM t_saldoit s WHERE s.cditem = %1 AND s.empitem = %2").arg(codigo, empresa);
}

namespace {

QRegularExpression ColunaDoAlias(const QString &alias)
{
    return QRegularExpression(
        QStringLiteral("\\b%1\\.([A-Za-z_][A-Za-z0-9_]*)").arg(QRegularExpression::escape(alias)));
}

} // namespace

QString JuncoesDoProduto(const QString &leitura, const QString &codigo, const QString &empresa, bool poucos)
{
    // The catalogue's joins that hang on the product alone.
    static const QStringList doProduto{QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("sa")};
    const QSet<QString> aliases = AliasesLidos(leitura);
    QString de = QStringLiteral(" JOIN t_itens it ON it.cditem = %1 AND it.cdemp = %2").arg(codigo, empresa);
    for (const JuncaoDasLinhas &j : JuncoesDasLinhas()) {
        if (!doProduto.contains(j.alias) || !aliases.contains(j.alias))
            continue;
        // The same balance, summed for each of a few products by its index
        // rather than grouped for every product.
        if (poucos && j.alias == u"sa")
            de += QStringLiteral(" LEFT JOIN LATERAL (%1) sa (saldo) ON TRUE")
                      .arg(SaldoDoProduto(QStringLiteral("it.cditem"), QStringLiteral("it.cdemp")));
        else
            de += j.sql;
    }
    return de;
}

QStringList ColunasLidas(const QString &sql, const QString &alias)
{
    QStringList nomes;
    for (auto m = ColunaDoAlias(alias).globalMatch(sql); m.hasNext();) {
        const QString nome = m.next().captured(1);
        if (!nomes.contains(nome, Qt::CaseInsensitive))
            nomes << nome;
    }
    return nomes;
}

QString CondicaoNasTabelas(const Dialect &d, const QString &condicao, const QString &alias)
{
    const QHash<QString, QString> &expressoes = ExpressoesDasLinhas(d);
    QString saida;
    qsizetype ultimo = 0;
    for (auto m = ColunaDoAlias(alias).globalMatch(condicao); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        const auto e = expressoes.constFind(c.captured(1).toLower());
        if (e == expressoes.cend())
            continue;
        saida += condicao.mid(ultimo, c.capturedStart() - ultimo) + u'(' + *e + u')';
        ultimo = c.capturedEnd();
    }
    return saida + condicao.mid(ultimo);
}

} // namespace vx
