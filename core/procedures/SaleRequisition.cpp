#include "core/procedures/SaleRequisition.h"

#include "core/db/Session.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/StockLedger.h"

#include <optional>

namespace vx::procedures {

namespace {

constexpr ParamDecl InsItsRqv[] = {
    pInt("cdemp"),       pInt("nrven_V"), pInt("cditem"), pDec("qtde", 18, 4),    pText("status_v", 1),
    pText("restringe_v", 1), pInt("empitem"), pInt("empven"), pText("deitem_iv", 60),
};

struct Line
{
    int registro = 0;
    int cdemp = 0;
    int nrven = 0;
    int cditem = 0;
    QVariant empitem;
    int empven = 0;
    Currency qtde;
    QString status;
    QString restringe;

    bool takesStock() const
    {
        return (status == u"A" && restringe == u"S") || (status == u"E" && restringe == u"N");
    }
    int owner() const { return empitem.isValid() && !empitem.isNull() ? empitem.toInt() : 1; }
};

// What the movements of one writing take from the sale: fixed for the first
// line that moves stock and kept for the next ones of the same call.
struct SaleContext
{
    bool loaded = false;
    QDateTime when;
    QVariant user, emission, customer, customerCompany;
};

void loadSale(Session &s, SaleContext &ctx, const Line &l, const Clock &clock)
{
    if (ctx.loaded)
        return;
    ctx.loaded = true;
    ctx.when = clock.now();
    QSqlQuery q = s.exec(QStringLiteral("SELECT CODUSU_V, EMISVEN_V, CDCLI_V, EMPCLI FROM T_VENDAS "
                                        "WHERE NRVEN_V = ? AND CDEMP_V = ?"),
                         {l.nrven, l.empven});
    if (q.next()) {
        ctx.user = q.value(0);
        ctx.emission = QVariant(sql::dateTime(q.value(1)));
        ctx.customer = q.value(2);
        ctx.customerCompany = q.value(3);
    }
    q.finish();
}

void move(Session &s, SaleContext &ctx, const Line &l, Currency qtde, const QString &st, const Clock &clock)
{
    if (qtde.isZero())
        return;
    loadSale(s, ctx, l, clock);
    StockMovement m;
    m.cdemp = l.cdemp;
    m.cditem = l.cditem;
    m.empitem = l.owner();
    m.qtde = qtde;
    m.st = st;
    m.especie = QStringLiteral("V");
    m.numdoc = l.nrven;
    m.data = ctx.when;
    m.datadoc = ctx.emission.toDateTime();
    m.codusu = ctx.user;
    m.clifor = ctx.customer;
    m.empfor = ctx.customerCompany;
    m.empven = l.empven;
    m.empmov = l.empven;
    // Note and value: the greatest of the sale's item rows of this product.
    QSqlQuery q = s.exec(QStringLiteral("SELECT MAX(OBS), MAX(CUSTO_IV) FROM T_ITSVEN WHERE NRVEN_IV = ? AND "
                                        "CDITEM_IV = ? AND CDEMP_IV = ? AND EMPITEM = ? AND EMPVEN = ?"),
                         {l.nrven, l.cditem, l.cdemp, sql::bind(l.empitem), l.empven});
    if (q.next()) {
        m.obs = q.value(0);
        m.valor = sql::moneyOrNull(q.value(1));
    }
    q.finish();
    StockLedger::post(s, m);
}

// The stock effect of a line going from `before` (none for a new line) to `after`.
void applyChange(Session &s, SaleContext &ctx, const std::optional<Line> &before, const Line &after,
                 const Clock &clock)
{
    const bool was = before && before->takesStock();
    if (!was && after.takesStock()) {
        move(s, ctx, after, after.qtde, QStringLiteral("S"), clock);
    } else if (was && after.status == u"C") {
        move(s, ctx, *before, before->qtde, QStringLiteral("E"), clock);
    } else if (was && after.takesStock() && before->qtde != after.qtde) {
        const Currency diff = after.qtde - before->qtde;
        move(s, ctx, after, diff.isNegative() ? -diff : diff, diff.isNegative() ? QStringLiteral("E") : QStringLiteral("S"),
             clock);
    }
}

QList<Line> readLines(Session &s, const QString &condition, const QVariantList &values)
{
    QList<Line> lines;
    QSqlQuery q = s.exec(QStringLiteral("SELECT REGISTRO, CDEMP, NRVEN_V, CDITEM, EMPITEM, EMPVEN, QTDE, STATUS_V, "
                                        "RESTRINGE_V FROM T_ITSRQV WHERE ") +
                             condition + QStringLiteral(" ORDER BY REGISTRO") + sql::forUpdate(s),
                         values);
    while (q.next()) {
        Line l;
        l.registro = q.value(0).toInt();
        l.cdemp = q.value(1).toInt();
        l.nrven = q.value(2).toInt();
        l.cditem = q.value(3).toInt();
        l.empitem = q.value(4).isNull() ? QVariant() : QVariant(q.value(4).toInt());
        l.empven = q.value(5).toInt();
        l.qtde = sql::money(q.value(6));
        l.status = q.value(7).toString();
        l.restringe = q.value(8).toString();
        lines << l;
    }
    q.finish();
    return lines;
}

} // namespace

int Stp_insitsrqv(Session &s, const Parameters &in, const Clock &clock)
{
    RequireTransaction(s, "Stp_insitsrqv");
    const Arguments a("Stp_insitsrqv", InsItsRqv, in);
    Transaction unit(s);
    Line l;
    l.cdemp = int(a.toInt("cdemp"));
    l.nrven = int(a.toInt("nrven_V"));
    l.cditem = int(a.toInt("cditem"));
    l.empitem = a.isNull("empitem") ? QVariant() : QVariant(int(a.toInt("empitem")));
    l.empven = int(a.toInt("empven"));
    l.qtde = a.toCurrency("qtde");
    l.status = a.toText("status_v");
    l.restringe = a.toText("restringe_v");
    l.registro = sql::insert(s, QStringLiteral("T_ITSRQV"),
                             {{QStringLiteral("CDEMP"), l.cdemp},
                              {QStringLiteral("NRVEN_V"), l.nrven},
                              {QStringLiteral("CDITEM"), l.cditem},
                              {QStringLiteral("EMPITEM"), l.empitem},
                              {QStringLiteral("EMPVEN"), l.empven},
                              {QStringLiteral("QTDE"), QVariant::fromValue(l.qtde)},
                              {QStringLiteral("STATUS_V"), l.status},
                              {QStringLiteral("RESTRINGE_V"), l.restringe}},
                             QStringLiteral("REGISTRO"))
                     .toInt();
    SaleContext ctx;
    applyChange(s, ctx, std::nullopt, l, clock);
    unit.commit();
    return l.registro;
}

int AtualizarStatusDaRequisicao(Session &s, int nrven, int empven, const QString &status_v,
                                const QString &restringe_v, const Clock &clock)
{
    RequireTransaction(s, "A alteração da requisição da venda");
    Transaction unit(s);
    const QList<Line> lines = readLines(s, QStringLiteral("NRVEN_V = ? AND EMPVEN = ?"), {nrven, empven});
    s.command(QStringLiteral("UPDATE T_ITSRQV SET STATUS_V = ?, RESTRINGE_V = ? WHERE NRVEN_V = ? AND EMPVEN = ?"),
              {status_v.left(1), restringe_v.left(1), nrven, empven});
    SaleContext ctx;
    for (const Line &before : lines) {
        Line after = before;
        after.status = status_v.left(1);
        after.restringe = restringe_v.left(1);
        applyChange(s, ctx, before, after, clock);
    }
    unit.commit();
    return int(lines.size());
}

void AtualizarQuantidadeDaRequisicao(Session &s, int registro, Currency qtde, const Clock &clock)
{
    RequireTransaction(s, "A alteração da requisição da venda");
    Transaction unit(s);
    const QList<Line> lines = readLines(s, QStringLiteral("REGISTRO = ?"), {registro});
    if (lines.isEmpty())
        throw Error(QStringLiteral("A linha %1 da requisição da venda não foi encontrada.").arg(registro));
    s.command(QStringLiteral("UPDATE T_ITSRQV SET QTDE = ? WHERE REGISTRO = ?"),
              {sql::bind(QVariant::fromValue(qtde)), registro});
    Line after = lines.first();
    after.qtde = qtde;
    SaleContext ctx;
    applyChange(s, ctx, lines.first(), after, clock);
    unit.commit();
}

} // namespace vx::procedures
