/*
 * Lists the items of one invoice and writes back a user's correction of an item's tax data. The
 * two functions work as a pair: the listing fills in the keys (seq, codnf, cdemp, cditem, empitem)
 * by which the correction finds the item and its product again. The correction compares the edited
 * values with the stored ones, checks those that changed, and then updates product and item inside
 * a single transaction. A refusal is thrown as an Error before the commit.
 */
#include "sales/reports/ItensDaNota.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

// CEST, unit, brand and barcode come from the product, the rest from the item. The product is LEFT
// JOINed, so an item whose product is gone is still listed, without those fields. Values are read
// by position: a column added in the middle of the SELECT shifts the indexes below it.
QList<ItemDaNota> ListarItensDaNota(Session &s, int codnf, int empnf, const QString &modelo)
{
    QSqlQuery q = s.exec(
        u"SELECT i.seq, i.cditem, i.empitem, i.cdemp, i.codnf, p.cest, i.codcla, i.codcst, COALESCE(i.cfop, '5102'), "
        "p.undven, i.deitem, p.mrcitem, p.barcodeit, i.obs, i.qtde, i.preco, i.vDesc, i.picms FROM t_itnfs i "
        "JOIN t_nfs n ON n.autocod = i.codnf AND n.cdemp = i.cdemp "
        "LEFT JOIN t_itens p ON p.cditem = i.cditem AND p.cdemp = i.empitem "
        "WHERE i.codnf = ? AND i.cdemp = ? AND COALESCE(n.modelo, '') = ? ORDER BY i.seq"_s,
        {codnf, empnf, modelo});
    QList<ItemDaNota> out;
    while (q.next()) {
        ItemDaNota i;
        i.seq = q.value(0).toLongLong();
        i.cditem = q.value(1).toInt();
        i.empitem = q.value(2).toInt();
        i.cdemp = q.value(3).toInt();
        i.codnf = q.value(4).toInt();
        i.cest = q.value(5).toString();
        i.ncm = q.value(6).toString();
        i.codcst = q.value(7).toString();
        i.cfop = q.value(8).toString();
        i.und = q.value(9).toString();
        i.deitem = q.value(10).toString();
        i.mrcitem = q.value(11).toString();
        i.barcodeit = q.value(12).toString();
        i.obs = q.value(13).toString();
        i.qtde = Currency::fromVariant(q.value(14));
        i.preco = Currency::fromVariant(q.value(15));
        i.vDesc = Currency::fromVariant(q.value(16));
        i.picms = Currency::fromVariant(q.value(17));
        out << i;
    }
    q.finish();
    return out;
}

namespace {

// Accepts the digits 0 to 9 alone, with both lengths inclusive. An empty text fails, so a caller
// that allows one must test for it first.
bool digitos(const QString &t, int minimo, int maximo)
{
    static const QRegularExpression soDigitos(u"^[0-9]+$"_s);
    return t.size() >= minimo && t.size() <= maximo && soDigitos.match(t).hasMatch();
}

} // namespace

void CorrigirItemDaNota(Session &s, const ItemDaNota &item, bool ncmAlterado)
{
    // Trimmed once here, so that blanks around a value neither count as a change nor reach the
    // database.
    const QString ncm = item.ncm.trimmed(), cest = item.cest.trimmed(), cfop = item.cfop.trimmed(),
                  cst = item.codcst.trimmed(), und = item.und.trimmed().toUpper();

    // Opened before the stored values are read, so the comparison and the writes share one
    // transaction. An Error thrown below leaves without reaching tx.commit().
    Transaction tx(s);
    // Only what the user typed is checked: a value stored before the checks
    // existed (an NCM of seven digits) must not keep the other columns of
    // its row from being corrected.
    QSqlQuery q = s.exec(u"SELECT i.codcla, p.cest, COALESCE(i.cfop, '5102'), i.codcst, i.picms FROM t_itnfs i "
                         "LEFT JOIN t_itens p ON p.cditem = i.cditem AND p.cdemp = i.empitem "
                         "WHERE i.seq = ? AND i.codnf = ? AND i.cdemp = ?"_s,
                         {item.seq, item.codnf, item.cdemp});
    if (!q.next())
        throw Error(u"O item %1 não está mais nesta nota: consulte-a de novo."_s.arg(item.cditem));
    // Reads the current row of `q`, so the comparisons must come before q.finish(). A null CFOP
    // reads "5102" here as in the listing: left alone it counts as unchanged, and is then stored
    // as "5102".
    const auto mudou = [&q](int coluna, const QString &novo) { return q.value(coluna).toString().trimmed() != novo; };
    const bool ncmMudou = mudou(0, ncm), cestMudou = mudou(1, cest), cfopMudou = mudou(2, cfop), cstMudou = mudou(3, cst);
    const bool aliquotaMudou = Currency::fromVariant(q.value(4)) != item.picms;
    q.finish();
    if (ncmMudou && !digitos(ncm, 8, 8))
        throw Error(u"NCM inválido no item %1: informe os 8 dígitos do NCM."_s.arg(item.cditem));
    // Clearing the CEST is allowed; the other three codes need digits once they are changed.
    if (cestMudou && !cest.isEmpty() && !digitos(cest, 7, 7))
        throw Error(u"CEST inválido no item %1: informe os 7 dígitos do CEST ou deixe em branco."_s.arg(item.cditem));
    if (cfopMudou && !digitos(cfop, 4, 4))
        throw Error(u"CFOP inválido no item %1: informe os 4 dígitos do CFOP."_s.arg(item.cditem));
    if (cstMudou && !digitos(cst, 2, 3))
        throw Error(u"CST inválido no item %1: informe o código de 2 ou 3 dígitos."_s.arg(item.cditem));
    // Both ends are accepted: 0 and 100 pass.
    if (aliquotaMudou && (item.picms < Currency() || item.picms > Currency::fromInt(100)))
        throw Error(u"Alíquota de ICMS inválida no item %1: informe de 0 a 100."_s.arg(item.cditem));

    // clasfis takes the product's NCM. With no product row for this code and company the command
    // changes nothing, and the item is still corrected below.
    s.command(u"UPDATE t_itens SET updatedAt = %1, clasfis = ?, barcodeit = ?, codcst = ?, cest = ?, undven = ? "
              "WHERE cditem = ? AND cdemp = ?"_s.arg(s.dialect().now()),
              {ncm, item.barcodeit.trimmed(), cst, cest, und, item.cditem, item.empitem});
    // SQL text worked out by the database from the stored row: price 10, quantity 3 and discount 5
    // give 25, and a rate of 18 then gives an ICMS of 4.50. Without the outer parentheses the rate
    // would multiply the discount alone.
    const QString liquido = u"(COALESCE(preco, 0) * COALESCE(qtde, 0) - COALESCE(vDesc, 0))"_s;
    const bool comAliquota = item.picms > Currency();
    const QString bases = comAliquota
                              ? u"base = %1, bcICMS = %1, bcalcItNFs = %1, vICMS = %1 * ? / 100.0"_s.arg(liquido)
                              : u"base = 0, bcICMS = 0, bcalcItNFs = 0, vICMS = 0"_s;
    QVariantList v{cst, cfop, ncm, und, item.picms.toVariant()};
    // With a rate, the UPDATE has one more placeholder, in vICMS, between picms and the keys. The
    // rate must be bound a second time at this very position.
    if (comAliquota)
        v << item.picms.toVariant();
    v << item.seq << item.codnf << item.cdemp;
    // The item's key must match one row. Otherwise the throw skips the commit, and the product's
    // update above is not committed either.
    if (s.command(u"UPDATE t_itnfs SET codcst = ?, cfop = ?, codcla = ?, und = ?, picms = ?, %1 "
                  "WHERE seq = ? AND codnf = ? AND cdemp = ?"_s.arg(bases),
                  v)
        != 1)
        throw Error(u"O item %1 não está mais nesta nota: consulte-a de novo."_s.arg(item.cditem));
    // The caller's flag decides this step, while ncmMudou above decides the digit check. A null st
    // or env counts as neither cancelled nor sent.
    if (ncmAlterado) {
        s.command(u"UPDATE t_itnfs SET codcla = ? WHERE cditem = ? AND codnf IN (SELECT n.autocod FROM t_nfs n WHERE "
                  "COALESCE(n.st, '') <> 'C' AND COALESCE(n.env, '') <> 'S')"_s,
                  {ncm, item.cditem});
        // The condition has no company, so the product changes under its code in every one, in
        // both clasfis and codncm.
        s.command(u"UPDATE t_itens SET clasfis = ?, codncm = ? WHERE cditem = ?"_s, {ncm, ncm, item.cditem});
    }
    tx.commit();
}

} // namespace vx::sales::relatorios
