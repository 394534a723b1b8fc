/*
 * Writes sale headers, items and formula lines, along two paths. stpCabVenda and StpGravaItem each
 * fill a SalePlan with one row and let the plan apply its rules and write it. The older header
 * writers, the exchange and the optical item convert their inputs against a parameter table
 * declared here and insert the row directly, because the parameter names double as column names. A
 * header comes first, since it returns the sale number its items must carry.
 */
#include "core/procedures/SaleProcedures.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleRows.h"
#include "core/procedures/SqlSupport.h"

namespace vx::procedures {

namespace {

// Inputs shared by the two older header writers, whose declarations differ only in the length of
// obsven_v. A parameter added here reaches the row only if cabVendaAntiga() also names it among
// its columns.
#define VX_CAB_VENDA_ANTIGA(obsLength)                                                                                 \
    pInt("cdemp_v"), pInt("cdcli_v"), pInt("cdfpg_v"), pText("restringe_v", 1), pInt("cdven_v"),                      \
        pText("nrpedcli_v", 10), pDate("przent_v"), pText("tpent", 1), pInt("cdmid"), pDec("totpro_V", 9, 2),          \
        pText("obsven_v", obsLength), pDec("pdesc_v", 18, 10), pDec("vdesc_v", 9, 2), pDec("totven_v", 9, 2),          \
        pText("status_v", 1), pDate("dtStat_v"), pText("codusu_v", 10), pDec("pesovol_v", 9, 2),                      \
        pDec("comcli_v", 9, 2), pDec("comven_v", 9, 2), pInt("cdtpg_v"), pInt("nrreceita"),                            \
        pDec("vlr_entrada", 9, 2), pText("UsuAutDesc", 10), pInt("codtab"), pText("hostname", 20), pText("ip", 15),    \
        pText("Novo_Altera", 1), pText("tpven_v", 3), pInt("nrven_v"), pInt("empcli")

constexpr ParamDecl CabVendaAntiga[] = {VX_CAB_VENDA_ANTIGA(200)};
constexpr ParamDecl CabVendaOtica[] = {VX_CAB_VENDA_ANTIGA(60)};
#undef VX_CAB_VENDA_ANTIGA

// Each name is also a column of T_ITSVEN: gravaItem() inserts all of them except MAXITSVEN, which
// stands for the result, so a new entry here becomes a new column in the INSERT.
constexpr ParamDecl GravaItemOtica[] = {
    pInt("nrven_iv"), pInt("cdemp_iv"), pInt("cditem_iv"), pText("deitem_iv", 60), pText("marca_iv", 20),
    pText("locEst_iv", 20), pDec("embitem_iv", 9, 2), pInt("cdgru_iv"), pDec("comgru_iv", 9, 2),
    pDec("precmin_iv", 9, 2), pDec("precven_iv", 9, 2), pDec("precpra_iv", 9, 2), pDec("qtdeSol_iv", 18, 3),
    pDec("QtdeAte_iv", 18, 3), pDec("QtdeEnt_iv", 18, 3), pText("unditem_iv", 3), pDec("perdes_iv", 18, 10),
    pText("codcst_iv", 3), pDate("emisven_iv"), pText("Status_iv", 1), pInt("cdven_iv"), pDec("pesobr_iv", 9, 4),
    pText("entregar", 1), pText("entregue", 1), pText("entimed_sn", 1), pText("obs", 200), pDec("compra_iv", 18, 4),
    pDec("custo_iv", 9, 2), pInt("empitem"), pInt("empven"), pDec("precopig", 9, 2), pDec("CustOp", 9, 2),
    pDec("TribFed", 9, 2), pDec("PisCOfins", 9, 2), pDec("icms", 9, 2), pDec("lr", 9, 2), pDec("custo_l", 9, 2),
    pDec("IcmsNtf", 9, 2), pDec("CredIcms", 9, 2), pInt("MAXITSVEN"),
};

// empven is an input but not a column of the row: stp_troca() uses it to choose the company
// written as cdemp_v.
constexpr ParamDecl Troca[] = {
    pDec("comven_v", 20, 2), pDec("totpro_V", 20, 2), pText("trocreq", 1), pInt("cdemp_v"), pInt("cdcli_v"),
    pInt("cdfpg_v"), pInt("cdtpg_v"), pText("restringe_v", 1), pInt("cdven_v"), pText("nrpedcli_v", 20),
    pText("tpent", 1), pInt("cdmid"), pDec("pdesc_v", 18, 10), pDec("vdesc_v", 20, 2), pDec("totven_v", 20, 2),
    pText("tpven_v", 3), pText("status_v", 1), pText("codusu_v", 20), pText("hostname", 20), pText("obsven_v", 200),
    pText("ip", 20), pInt("nrven_v"), pInt("empcli"), pInt("empven"),
};

// Headers written by cabVendaAntiga() and exchanges both draw from this counter, so they share one
// sequence. The query has no company filter: numbers run across all companies.
int nextSaleNumber(Session &s)
{
    return int(Counters::next(s, QStringLiteral("T_VENDAS.NRVEN_V"), QStringLiteral("SELECT MAX(NRVEN_V) FROM T_VENDAS")));
}

// Common body of the two older header writers; only the name and the signature differ. Returns the
// new number for "N" and otherwise the nrven_v that came in.
int cabVendaAntiga(Session &s, const char *name, std::span<const ParamDecl> signature, const Parameters &in,
                   const Clock &clock)
{
    RequireTransaction(s, name);
    const Arguments a(name, signature, in);
    const int cdemp = int(a.toInt("cdemp_v"));

    // The customer's route salesperson: 0 when the column is empty, NULL
    // when there is no such customer.
    QVariant venRota;
    {
        QSqlQuery q = s.exec(QStringLiteral("SELECT COALESCE(CODVENCLI, 0) FROM T_CLI WHERE CDCLI = ?"),
                             {sql::bind(a["cdcli_v"])});
        if (q.next())
            venRota = q.value(0).toLongLong();
        // Two rows would leave the route salesperson ambiguous, so the sale is refused before
        // anything is written.
        if (q.next())
            throw Error(QStringLiteral("Há mais de um cliente com o código %1.").arg(a.toInt("cdcli_v")));
        q.finish();
    }
    // Trimming serves the test only: "   " becomes "BOL", while a value with text keeps its
    // spaces.
    QString tpven = a.toText("tpven_v");
    if (tpven.trimmed().isEmpty())
        tpven = QStringLiteral("BOL");
    const QString action = a.toText("Novo_Altera");

    // Inputs copied unchanged into the columns of the same name, for a new header and a rewritten
    // one alike. restringe_v and tpven_v are absent because their values are set below.
    static const char *const written[] = {
        "cdemp_v", "cdcli_v", "cdfpg_v", "cdven_v", "nrpedcli_v", "przent_v", "tpent", "cdmid", "totpro_V",
        "obsven_v", "pdesc_v", "vdesc_v", "totven_v", "status_v", "dtStat_v", "codusu_v", "pesovol_v", "comcli_v",
        "comven_v", "cdtpg_v", "nrreceita", "vlr_entrada", "UsuAutDesc", "codtab", "hostname", "ip"};
    sql::Columns cols;
    for (const char *p : written)
        cols << qMakePair(QString::fromLatin1(p), a[p]);
    // restringe_v is stored as "N" whatever the caller passed.
    cols << qMakePair(QStringLiteral("restringe_v"), QVariant(QStringLiteral("N")))
         << qMakePair(QStringLiteral("tpven_v"), QVariant(tpven))
         << qMakePair(QStringLiteral("venRota_v"), venRota);

    int nrven = int(a.toInt("nrven_v"));
    // The issue date and empcli are set only on a new header, so a rewrite keeps the ones already
    // stored. Any value other than "N" or "A" writes no header, but the deletes below still run.
    if (action == u"N") {
        nrven = nextSaleNumber(s);
        cols << qMakePair(QStringLiteral("nrven_v"), QVariant(nrven))
             << qMakePair(QStringLiteral("emisven_v"), QVariant(clock.now()))
             << qMakePair(QStringLiteral("empcli"), a["empcli"]);
        sql::insert(s, QStringLiteral("T_VENDAS"), cols, QStringLiteral("AUTOCOD_V"));
    } else if (action == u"A") {
        update(s, QStringLiteral("T_VENDAS"), cols, QStringLiteral("NRVEN_V = ? AND CDEMP_V = ?"), {nrven, cdemp});
    }
    // Both deletes use the number settled above: the new one for "N", the caller's for "A".
    // Matching the company too leaves alone lines stored under the same number for another one.
    s.command(QStringLiteral("DELETE FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ?"), {nrven, cdemp});
    s.command(QStringLiteral("DELETE FROM T_ITSRQV WHERE NRVEN_V = ? AND EMPVEN = ?"), {nrven, cdemp});
    return nrven;
}

int gravaItem(Session &s, const char *name, std::span<const ParamDecl> signature, const Parameters &in)
{
    RequireTransaction(s, name);
    const Arguments a(name, signature, in);
    // The key of the row this call wrote, whatever other sales are being
    // written at the same moment.
    return insertArguments(s, QStringLiteral("T_ITSVEN"), a, {"MAXITSVEN"}, QStringLiteral("REGISTRO")).toInt();
}

} // namespace

// A plan holding only a header, so the number is taken and the row written by the same rules as a
// complete sale.
int stpCabVenda(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "stpCabVenda");
    SalePlan plan(clock);
    plan.header(in);
    return int(plan.write(s).nrven);
}

int stp_CabVenda(Session &s, const Parameters &in, const Clock &clock)
{
    return cabVendaAntiga(s, "stp_CabVenda", CabVendaAntiga, in, clock);
}

int stp_CabVendaOtica(Session &s, const Parameters &in, const Clock &clock)
{
    return cabVendaAntiga(s, "stp_CabVendaOtica", CabVendaOtica, in, clock);
}

int stp_troca(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "stp_troca");
    const Arguments a("stp_troca", Troca, in);
    const QVariant company = a.isNull("empven") ? a["cdemp_v"] : a["empven"];
    // These three are left out because cdemp_v and nrven_v are added below with the values chosen
    // here, and would otherwise appear twice in the INSERT. An nrven_v passed in is therefore
    // ignored.
    sql::Columns cols = argumentColumns(a, {"cdemp_v", "nrven_v", "empven"});
    // The clock is read once so that both dates fall on the same day: at 14:35, emisven_v gets
    // 14:35 and dtStat_v gets 00:00 of that day.
    const QDateTime now = clock.now();
    const int nrven = nextSaleNumber(s);
    cols << qMakePair(QStringLiteral("cdemp_v"), company) << qMakePair(QStringLiteral("nrven_v"), QVariant(nrven))
         << qMakePair(QStringLiteral("emisven_v"), QVariant(now))
         << qMakePair(QStringLiteral("dtStat_v"), QVariant(QDateTime(now.date(), QTime(0, 0))));
    sql::insert(s, QStringLiteral("T_VENDAS"), cols, QStringLiteral("AUTOCOD_V"));
    return nrven;
}

// The plan has no header, so the item keeps the sale number given in its own inputs.
int StpGravaItem(Session &s, const Parameters &in)
{
    RequireTransaction(s, "StpGravaItem");
    SalePlan plan;
    plan.item(in);
    return int(plan.write(s).items.value(0));
}

// Goes straight to the insert, without a SalePlan, so the plan's item rules do not apply here.
int StpGravaItemOtica(Session &s, const Parameters &in)
{
    return gravaItem(s, "StpGravaItemOtica", GravaItemOtica, in);
}

void stpCabFormPed(Session &s, const Parameters &in)
{
    RequireTransaction(s, "stpCabFormPed");
    // orderFormula() only queues its statements in the batch; they reach the database when it
    // runs.
    sql::Batch batch;
    salerows::orderFormula(batch, in, QVariant(), QVariant());
    batch.run(s);
}

} // namespace vx::procedures
