/*
 * Rebuilds the rows of an earlier order as items for a new one. One query joins each old row to
 * the product's current register, stock, reservations and promotions; the loop then drops rows
 * without stock, lifts prices to their floor, cuts quantities to what is available and adds up the
 * weight. Variable composite items get their raw materials from a second query. Nothing is written
 * to the database: the caller receives the items, the total weight and a warning for each row
 * dropped or cut.
 */
#include "sales/orders/recording/CopiaDeItens.h"

#include "core/util/Celulas.h"
#include "sales/orders/entry/CachesDaTela.h"
#include "sales/orders/recording/RegrasDoPedido.h"

#include "core/db/Session.h"
#include "core/util/Numbers.h"

#include <QDateTime>
#include <QSqlQuery>

namespace vx::sales::pedidos {

namespace {

// The texts go into one arg call, so a percent sign and digit inside a description are not taken
// for a placeholder.
QString aviso(int cditem, const QString &deitem, Currency pedida, Currency disponivel)
{
    return QStringLiteral("2-Não Existe Saldo Disponível Para Este Item!\rCod.: %1 Desc.: %2\r\rQtde Solicitada: %3\r\r"
                          "Qtde Disponível: %4")
        .arg(cditem)
        .arg(deitem.trimmed(), QuantidadeExibida(pedida), QuantidadeExibida(disponivel));
}

} // namespace

ItensCopiados importar_itens(Session &s, const CopiaDoPedido &c)
{
    ItensCopiados out;
    // The rate of the product's CST as the screen reads it: an empty or
    // unknown code is the "000" one, a code registered twice its latest row.
    CachesDaTela csts;
    // Columns are read by position below, so a new one belongs at the end; the bare NULL holds
    // position 33. The inner join on T_SALDOIT also drops rows whose product or balance record is
    // gone. Where several promotions are still running, the highest price is taken.
    QSqlQuery q = s.exec(
        QStringLiteral(
            "SELECT V.REGISTRO, V.CDEMP_IV, V.CDITEM_IV, V.EMPITEM, V.DEITEM_IV, V.UNDITEM_IV, V.MARCA_IV, "
            "V.QTDESOL_IV, V.PRECPRA_IV, V.PRECVEN_IV, V.OBS, V.OBS2, V.NUMSERIE, V.EMPVEN, "
            "G.COMLINHA, G.PERCCOMGRU, P.PERCOM, P.PRECOMIN, P.PRECO, P.PESOBR, P.CODCST, P.VALCMP, P.CUSTO, "
            "P.PEDCOMPLSN, P.NEGATIVO, P.PRECOATAC, P.SERVICOSN, P.PCOMPRCMIN, P.QTEMBITEM, P.VENDMULTEMB, "
            "P.ITPRODSN, P.FIXAFORM, P.CDGRUIT, NULL, E.CEPEMP, E.NUMEMP, S.SALDO, "
            "(SELECT COALESCE(SUM(A.SALDO), 0) FROM T_SALDOIT A WHERE A.CDITEM = P.CDITEM AND A.EMPITEM = P.CDEMP), "
            "(SELECT COALESCE(SUM(R.QTDE), 0) FROM T_ITRESERV R WHERE R.CDITEM = S.CDITEM AND R.EMPITEM = S.EMPITEM "
            "AND R.ST = 'A' AND R.EMPSOLIC = S.CDEMP), "
            "(SELECT MAX(M.PRECOPROMO) FROM T_ITPROMO M WHERE M.CDITEM = P.CDITEM AND M.DATA_PROMO >= ? "
            "AND M.EMPROMO = ?) "
            "FROM T_ITSVEN V JOIN T_EMP E ON E.CDEMP = V.CDEMP_IV "
            "LEFT JOIN T_ITENS P ON P.CDITEM = V.CDITEM_IV AND P.CDEMP = V.EMPITEM "
            "LEFT JOIN T_GRITENS G ON G.CDGRU = P.CDGRUIT "
            "JOIN T_SALDOIT S ON S.CDITEM = P.CDITEM AND S.CDEMP = V.CDEMP_IV AND S.EMPITEM = V.EMPITEM "
            "WHERE V.NRVEN_IV = ? AND (V.ST = 'S' OR V.ST IS NULL) AND (V.MP IS NULL OR V.MP = '' OR V.MP = 'N') "
            "AND V.EMPVEN = ? ORDER BY V.REGISTRO"),
        {QDateTime::currentDateTime(), c.empresaLogada, c.nrven, c.empven > 0 ? c.empven : c.empresaLogada});
    while (q.next()) {
        ItemCopiado i;
        const qint64 registro = q.value(0).toLongLong();
        i.cditem_iv = q.value(2).toInt();
        i.empitem = q.value(3).toInt();
        i.deitem_iv = q.value(4).toString();
        const Currency pedida = ValorDaCelula(q.value(7));
        const Currency reservas = ValorDaCelula(q.value(38));
        // Stock is net of open reservations: 10 in stock with 4 reserved leaves 6.
        const Currency saldo = ValorDaCelula(q.value(36)) - reservas;
        // A service holds no stock: it is copied whatever its balance.
        const bool servico = q.value(26).toString().trimmed() == u"S";
        i.negativo = c.representante || servico || q.value(24).toString().trimmed() == u"S";
        i.servico = servico;
        // Quote mode lifts the stock limits for this copy but is not recorded in the item, unlike
        // negativo.
        const bool livre = i.negativo || c.modoOrcamento;
        if (saldo <= Currency() && !livre) {
            out.avisos << aviso(i.cditem_iv, i.deitem_iv, pedida, saldo);
            continue;
        }
        // Numbered after the skip above, so the copied items run from 1 without gaps.
        i.item = int(out.itens.size()) + 1;
        i.cdemp_iv = c.estoquePorLoja ? q.value(1).toInt() : c.empresaLogada;
        i.unditem_iv = q.value(5).toString();
        i.marca_iv = q.value(6).toString();
        i.obs = q.value(10).toString().trimmed();
        i.obs2 = q.value(11).toString().trimmed();
        i.NumSerie = q.value(12).toString().trimmed();
        i.comgru2_iv = ValorDaCelula(q.value(14));
        i.comgru_iv = ValorDaCelula(q.value(15));
        i.percentualDeComissao = ValorDaCelula(q.value(16));
        i.precmin_iv = ValorDaCelula(q.value(17));
        i.oldpreco = ValorDaCelula(q.value(18));
        i.precven_iv = Arredonda(i.oldpreco, 2);
        i.pesoBruto = ValorDaCelula(q.value(19));
        i.codcst_iv = q.value(20).toString();
        i.compra_iv = ValorDaCelula(q.value(21));
        i.custo_iv = ValorDaCelula(q.value(22));
        i.pedcomplSN = q.value(23).toString();
        const Currency atacado = ValorDaCelula(q.value(25));
        // A missing wholesale price becomes the minimum price, and a higher one is capped to it:
        // with a minimum of 10, 0 gives 10, 12 gives 10 and 8 stays 8.
        i.precoatac = atacado > Currency() ? atacado : i.precmin_iv;
        if (i.precoatac > i.precmin_iv)
            i.precoatac = i.precmin_iv;
        // Services take the ISS rate passed in by the caller; goods take the rate of their CST,
        // through a cache that lives for this one call.
        i.ICMS_L = servico ? c.aliquotaIss : csts.ObterCSTEmCache(s, i.codcst_iv).ICMS_L();
        i.PComPrcMin = ValorDaCelula(q.value(27));
        i.qtdemb = ValorDaCelula(q.value(28));
        i.VendMultEmb = q.value(29).toString().trimmed();
        i.abaixoDaEmbalagem = c.abaixoDaEmbalagem;
        i.cdgru_iv = q.value(32).toInt();
        i.cepemp = q.value(34).toString();
        i.numemp = q.value(35).toString();
        i.saldolocal = saldo;
        i.saldogeral = ValorDaCelula(q.value(37)) - reservas;
        i.precopromo = ValorDaCelula(q.value(39));
        // Measures how far the earlier order departed from its sale price, so it uses the stored
        // prices and not the one corrected below.
        i.precopig = ValorDaCelula(q.value(8)) - ValorDaCelula(q.value(9));
        i.precpra_iv = ValorDaCelula(q.value(8));

        // The earlier price is kept unless it is now under the minimum and the user may not sell
        // below that.
        if (i.precpra_iv < i.precmin_iv && !c.podeVenderAbaixoDoMinimo) {
            if (c.vendeAtacado && c.clienteAtacadista) {
                // Wholesale customers get the wholesale floor from a quantity of qtdemb upwards.
                // With an old price of 7 and a wholesale price of 8 the row goes to 8, or to 7.50
                // if a promotion stands at that price.
                if (pedida >= i.qtdemb && i.precpra_iv < i.precoatac)
                    i.precpra_iv = i.precopromo > Currency() && i.precopromo <= i.precoatac ? i.precopromo : i.precoatac;
            } else {
                // The retail floor is the promotion when it is under the minimum, otherwise the
                // minimum. With a minimum of 10 and a promotion at 9, an old price of 7 becomes 9
                // while 9.50 stays. Administrators keep the old price.
                const Currency v = i.precopromo > Currency() && i.precopromo < i.precmin_iv ? i.precopromo : i.precmin_iv;
                if (i.precpra_iv <= v && !c.clienteAtacadista && !c.administrador)
                    i.precpra_iv = v;
            }
        }
        i.qtdeSol_iv = pedida;
        // Asking for 10 with 6 available copies 6 and warns with both figures.
        if (saldo < pedida && !livre) {
            i.qtdeSol_iv = saldo;
            out.avisos << aviso(i.cditem_iv, i.deitem_iv, pedida, saldo);
        }
        // Has to follow the cut, so that the weight is that of the quantity copied.
        out.pesoTotal += i.qtdeSol_iv * i.pesoBruto;

        i.composto = q.value(30).toString().trimmed() == u"S";
        i.formulaFixa = q.value(31).toString().trimmed() == u"S";
        // A composite with a fixed formula is copied without its materials.
        if (i.composto && !i.formulaFixa) {
            // Each raw material at its register's price today, not the one
            // stored with the earlier order's formula; one gone from the
            // register since is left out, as the recording leaves it out.
            QSqlQuery f = s.exec(QStringLiteral("SELECT F.CDEMP, F.MATPRIMA, P.DEITEM, F.QTDEMP, P.PRECO FROM "
                                                "T_FORMULA_PEDIDO F JOIN T_ITENS P ON P.CDITEM = F.MATPRIMA AND "
                                                "P.CDEMP = F.EMPITEMMP WHERE F.NRVEN = ? AND F.EMPVEN = ? AND "
                                                "F.ID_ITSVEN = ? ORDER BY F.AUTOCOD"),
                                 {c.nrven, q.value(13), registro});
            // Each material carries the new item number, not the old row's REGISTRO, which serves
            // only to find the formula. A row with no stored formula leaves the list empty.
            while (f.next())
                i.formulas << FormulaCopiada{f.value(0).toInt(), f.value(1).toInt(), f.value(2).toString().trimmed(),
                                             ValorDaCelula(f.value(3)), ValorDaCelula(f.value(4)), i.item};
        }
        out.itens << i;
    }
    return out;
}

} // namespace vx::sales::pedidos
