/*
 * Records an exchange as a single sale that holds both the goods going out and the goods coming
 * back. GravarTroca checks the request, totals the two sides, writes the header through stp_troca
 * and uses the number it returns for the rows and for the products' stock movements. Raw materials
 * of composite products are moved after the product they belong to. The header is completed last
 * with the result summed from the saved rows, and the commit follows, so an exception on the way
 * leaves before anything is committed.
 */
#include "sales/orders/exchange/GravacaoDaTroca.h"

#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/procedures/SaleProcedures.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx::sales::trocas {

using procedures::Parameters;

namespace {

const Currency Um = Currency::fromInt(1);

// A side's discount as a share of its total: 0 for a side without goods.
Currency parte(Currency desconto, Currency total)
{
    // A discount of 10 on a total of 200 gives 0,05. The test also keeps a side without goods from
    // dividing by zero.
    return total > Currency() ? desconto / total : Currency();
}

// Looks the product up under its register company `empitem`, not under the row's `cdemp`, and runs
// one query for each call.
Currency percomDoProduto(Session &s, const LinhaDaTroca &l)
{
    return ValorDaCelula(s.scalar(QStringLiteral("SELECT PERCOM FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"),
                             {l.cditem, l.empitem}));
}

// The item's commission percentage by the seller's commission type.
Currency taxaDaLinha(Session &s, const TrocaParaGravar &t, const LinhaDaTroca &l)
{
    const QString tipo = t.tipoComissao.trimmed();
    if (tipo == u"V")
        return t.pcomven;
    if (tipo == u"I")
        return percomDoProduto(s, l);
    if (tipo == u"G")
        return l.comgru;
    if (tipo == u"L")
        return l.comlinha;
    return Currency();
}

} // namespace

Lados LadosDaTroca(const QList<LinhaDaTroca> &linhas)
{
    Lados l;
    // Each row's total joins its side in cents, as the list shows it.
    for (const LinhaDaTroca &r : linhas)
        (r.devolvida() ? l.totent : l.totsai) += r.total().roundedHalfAwayFromZero(2);
    return l;
}

// Goods coming back give back their commission: 2 x 50 going out at 3 % earns 3,00, and 1 x 50
// returned at the same rate takes off 1,50, leaving 1,50. The sides' discounts play no part, and
// the total is negative when the returned rows outweigh the others.
Currency ComissaoDaTroca(Session &s, const TrocaParaGravar &t)
{
    Currency total;
    const QString tipo = t.tipoComissao.trimmed();
    for (const LinhaDaTroca &l : t.linhas) {
        const Currency taxa = tipo == u"V" ? t.pcomven : tipo == u"I" ? percomDoProduto(s, l) : l.comgru;
        // Rounded row by row before it is added, so the total is the sum of the rounded amounts.
        const Currency c = (l.preco * l.qtde * taxa / 100).roundedHalfAwayFromZero(4);
        total = l.devolvida() ? total - c : total + c;
    }
    return total;
}

TrocaGravada GravarTroca(Session &s, const TrocaParaGravar &t, const Clock &clock)
{
    // These checks run before the transaction is opened, so a refused exchange has touched nothing
    // in the database.
    if (t.cdcli <= 0)
        throw Error(QStringLiteral("Informar o cliente!"));
    if (t.cdven <= 0)
        throw Error(QStringLiteral("Defina o vendedor!"));
    if (t.linhas.isEmpty())
        throw Error(QStringLiteral("Nenhum item na troca."));
    // The clock is read once here, so the stock movements and the header's status date carry the
    // same instant.
    const QDateTime agora = clock.now();
    // The working date at midnight dates the rows and the movements; without a valid one, the day
    // of the clock is used.
    const QDateTime diaDeTrabalho((t.dataDeTrabalho.isValid() ? t.dataDeTrabalho : agora.date()), QTime(0, 0));
    const Lados lados = LadosDaTroca(t.linhas);
    // The returned goods, net of their own discount, count as a discount on the goods going out.
    // With 300 going out less 10, and 100 coming back less 5, this is 10 + 95 = 105.
    const Currency vdesc = t.descontoSaida + (lados.totent - t.descontoEntrada);
    // Following those numbers, 300 - 105 = 195 is left to pay. It falls below zero when the goods
    // returned are worth more than those taken.
    const Currency totven = lados.totsai - vdesc;
    // In the same example 105 of 300 is 35 %. With nothing going out the percentage is zero,
    // although the amount above still holds the returned goods.
    const Currency pdesc = lados.totsai > Currency() ? vdesc * 100 / lados.totsai : Currency();
    // The rows need each side's own discount, not the combined one above, since that one includes
    // the returned goods. Here the returned side's share is 5 / 100 = 0,05.
    const Currency parteSaida = parte(t.descontoSaida, lados.totsai);
    const Currency parteEntrada = parte(t.descontoEntrada, lados.totent);
    const Currency pdescS = parteSaida * 100, pdescE = parteEntrada * 100;

    Transaction tx(s);
    // Worked out before the header is written, because the procedure takes it as a parameter.
    const Currency comissao = ComissaoDaTroca(s, t);
    qint64 nrven = 0;
    try {
        // The products total sent is that of the goods going out alone; the returned goods reach
        // the header through the discount. The number that comes back ties the rows and the final
        // update to this header, so nothing below can run before it.
        nrven = procedures::stp_troca(
            s, Parameters{{"comven_v", comissao.toVariant()},
                          {"totpro_V", lados.totsai.toVariant()},
                          {"trocreq", "S"},
                          {"cdemp_v", t.empresa},
                          {"cdcli_v", t.cdcli},
                          {"cdfpg_v", t.cdfpg},
                          {"cdtpg_v", t.cdtpg},
                          {"restringe_v", "S"},
                          {"cdven_v", t.cdven},
                          {"nrpedcli_v", t.nrpedcli.left(10)},
                          {"tpent", t.tpent.left(1)},
                          {"cdmid", 1},
                          {"pdesc_v", pdesc.toVariant()},
                          {"vdesc_v", vdesc.toVariant()},
                          {"totven_v", totven.toVariant()},
                          {"tpven_v", "BOL"},
                          {"status_v", "A"},
                          {"codusu_v", t.usuario},
                          {"hostname", t.hostname.left(20)},
                          {"obsven_v", t.obs.left(80)},
                          {"ip", t.ip},
                          {"empcli", t.empcli},
                          {"empven", t.empresa}},
            clock);
    } catch (const Error &e) {
        // Thrown again under its own code, so a caller can tell a header that failed from a row or
        // stock movement that failed later, whose errors pass through unchanged.
        throw Error(ErroAoGravarACabecalho, e.message());
    }

    for (const LinhaDaTroca &l : t.linhas) {
        const bool devolvida = l.devolvida();
        const Currency v = l.qtde * l.preco;
        // Spreads the side's discount evenly over its rows: with a share of 0,05 the factor is
        // 0,95, and 2 x 50 becomes 95 net.
        const Currency fator = Um - (devolvida ? parteEntrada : parteSaida);
        const Currency n = v * fator;
        // The three charges are percentages of the row's net amount, not of its gross: at 10 %
        // operating cost, 95 net carries 9,50.
        const Currency custOp = n * t.custoper / 100, tribFed = n * t.tribfed / 100, pisCofins = n * t.piscofins / 100;
        // Continuing with a unit cost of 30 and no other charges, the result is 95 - 60 - 9,50 =
        // 25,50.
        Currency lr = n - l.custo * l.qtde - custOp - tribFed - pisCofins;
        // A returned row undoes a sale, so its result enters with the opposite sign: the same row
        // coming back counts -25,50 in the header's sum.
        if (devolvida)
            lr = -lr;
        const QString tipo = t.tipoComissao.trimmed();
        // The group commission is stored as zero for a returned row and for type I; type V stores
        // the seller's percentage in its place.
        const Currency comgru = devolvida ? Currency() : tipo == u"V" ? t.pcomven : tipo == u"I" ? Currency() : l.comgru;
        // Rows of both sides are saved under the same sale number with the quantity as it stands
        // in the list, and `perdes_iv` holds the discount percentage of the row's own side. Texts
        // are cut to the lengths given here before they are passed on. A returned row is not
        // marked for delivery, whatever the delivery type.
        GravaItensDaVenda(s, Parameters{{"empven", t.empresa},
                                        {"nrven_iv", nrven},
                                        {"cdemp_iv", l.cdemp},
                                        {"cditem_iv", l.cditem},
                                        {"deitem_iv", l.deitem.left(60)},
                                        {"unditem_iv", l.unditem.left(5)},
                                        {"marca_iv", l.marca},
                                        {"cdgru_iv", l.cdgru},
                                        {"comgru_iv", comgru.toVariant()},
                                        {"precmin_iv", l.precmin.toVariant()},
                                        {"precven_iv", l.precven.toVariant()},
                                        {"precpra_iv", l.preco.toVariant()},
                                        {"precopig", (l.preco - l.precven).toVariant()},
                                        {"qtdeSol_iv", l.qtde.toVariant()},
                                        {"QtdeAte_iv", 0},
                                        {"QtdeEnt_iv", 0},
                                        {"perdes_iv", (devolvida ? pdescE : pdescS).toVariant()},
                                        {"codcst_iv", l.codcst},
                                        {"emisven_iv", diaDeTrabalho},
                                        {"Status_iv", "A"},
                                        {"cdven_iv", t.cdven},
                                        {"compra_iv", l.compra.toVariant()},
                                        {"custo_iv", l.custo.toVariant()},
                                        {"empitem", l.empitem},
                                        {"entregar", !devolvida && t.tpent == u"E" ? "S" : "N"},
                                        {"entregue", "N"},
                                        {"entimed_sn", t.tpent == u"I" ? "S" : "N"},
                                        {"obs", l.obs},
                                        {"obs2", l.obs2},
                                        {"NumSerie", ""},
                                        {"comissao", taxaDaLinha(s, t, l).toVariant()},
                                        {"descicms_iv", 0},
                                        {"descpis_iv", 0},
                                        {"desccofins_iv", 0},
                                        {"descipi_iv", 0},
                                        {"CustOp", custOp.toVariant()},
                                        {"TribFed", tribFed.toVariant()},
                                        {"PisCOfins", pisCofins.toVariant()},
                                        {"icms", 0},
                                        {"CredIcms", 0},
                                        {"lr", lr.toVariant()},
                                        {"MP", "N"},
                                        {"st", l.tipo},
                                        {"TemForm", "N"},
                                        {"custo_l", l.custo.toVariant()},
                                        {"IcmsNtf", 0},
                                        {"nrlista", 0},
                                        {"emplista", 0},
                                        {"vDesc_iv", 0},
                                        {"tpCom", t.tipoComissao.left(1)}});
        // Moves the product itself, at the unit price net of its side's discount: 50 with a factor
        // of 0,95 goes in as 47,50. The quantity is passed unsigned by side, with `tipo` beside
        // it.
        AjustaSaldoEstoque(s,
                           {{"emp", l.cdemp},         {"empmov", l.cdemp},       {"cditem", l.cditem},
                            {"numdoc", nrven},        {"usu", t.usuario},        {"qtde", l.qtde.toVariant()},
                            {"data", diaDeTrabalho},  {"datadoc", agora},        {"empitem", l.empitem},
                            {"empven", t.empresa},    {"preco", (l.preco * fator).toVariant()},
                            {"tipo", l.tipo},         {"especie", "T"},          {"clifor", t.cdcli},
                            {"numOF", ""},            {"obs", t.obs.left(40)},   {"obsit", l.obsit},
                            {"empfor", t.empcli},     {"ip", t.ip}},
                           clock);

        // The raw materials went (or come back) with a composite product.
        QSqlQuery f = devolvida
                          ? s.exec(QStringLiteral("SELECT CDEMP, MATPRIMA, COALESCE(EMPITEMMP, 1), QTDEMP, PRECPRA FROM "
                                                  "T_FORMULA_PEDIDO WHERE NRVEN = ? AND CDITEM_IV = ? ORDER BY 1, 2"),
                                   {t.pedidoOrigem, l.cditem})
                          : s.exec(QStringLiteral("SELECT f.CDEMP, f.MATPRIMA, COALESCE(f.EMPITEMMP, 1), f.QTDEMP, "
                                                  "i.PRECO FROM T_FORMULAS f LEFT JOIN T_ITENS i ON i.CDITEM = "
                                                  "f.MATPRIMA AND i.CDEMP = COALESCE(f.EMPITEMMP, 1) WHERE f.CDITEM = ? "
                                                  "AND COALESCE(f.EMPITEM, ?) = ? ORDER BY f.AUTOCOD"),
                                   {l.cditem, l.empitem, l.empitem});
        // A returned composite takes its materials from the formula kept with the source order, so
        // what comes back is what that order used; one going out takes them from the product's
        // current formula. The movements are gathered first and applied after the query is done. A
        // product without a formula gives an empty list.
        QList<Parameters> materias;
        while (f.next())
            materias << Parameters{{"emp", f.value(0)},
                                   {"empmov", f.value(0)},
                                   {"cditem", f.value(1)},
                                   {"numdoc", t.pedidoOrigem},
                                   {"usu", t.usuario},
                                   {"qtde", (l.qtde * ValorDaCelula(f.value(3))).toVariant()},
                                   {"data", diaDeTrabalho},
                                   {"datadoc", agora},
                                   {"empitem", f.value(2)},
                                   {"empven", t.empresa},
                                   {"preco", (fator * ValorDaCelula(f.value(4))).toVariant()},
                                   {"tipo", l.tipo},
                                   {"especie", "T"},
                                   {"clifor", t.cdcli},
                                   {"numOF", ""},
                                   {"obs", t.obs.left(40)},
                                   {"obsit", l.obsit},
                                   {"empfor", t.empcli},
                                   {"ip", t.ip}};
        // Releases the result set before the loop below runs further statements on the same
        // session.
        f.finish();
        // A returned row without a source order has no formula lines.
        if (devolvida && t.pedidoOrigem <= 0)
            materias.clear();
        // The quantities were scaled when gathered: 3 units of a product that uses 0,5 of a
        // material move 1,5 of it.
        for (const Parameters &m : materias)
            AjustaSaldoEstoque(s, m, clock);
    }

    // The header's result is what its rows hold.
    const Currency lrTotal = ValorDaCelula(s.scalar(QStringLiteral("SELECT SUM(LR) FROM T_ITSVEN WHERE NRVEN_IV = ? AND "
                                                              "EMPVEN = ? AND COALESCE(MP, 'N') <> 'S'"),
                                               {nrven, t.empresa}));
    // Runs after the loop because the sum above reads the saved rows; it leaves out rows marked as
    // raw material. The values are bound by position, so a column added to the text must have its
    // value appended at the same point, ahead of the sale number and the company that close the
    // list.
    QString sql = QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = ?, LR = ?, NOMEIDCX = ?");
    QVariantList valores{agora, lrTotal.toVariant(), t.nomeNoCaixa.trimmed()};
    // The link to the source order is written only when there is one; otherwise the column is left
    // untouched.
    if (t.pedidoOrigem > 0) {
        sql += QStringLiteral(", PEDORGTR = ?");
        valores << t.pedidoOrigem;
    }
    s.command(sql + QStringLiteral(" WHERE NRVEN_V = ? AND CDEMP_V = ?"), valores << nrven << t.empresa);
    // Header, rows and stock movements become permanent together here, so any new write belonging
    // to the exchange has to come before this line.
    tx.commit();
    return {nrven, totven};
}

} // namespace vx::sales::trocas
