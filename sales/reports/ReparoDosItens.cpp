/*
 * Puts the tax fields of an invoice's lines and products right in two steps kept apart. One
 * function holds the rules: it changes the values in memory, touches no database and reports in
 * flags what it did. The other reads the invoice, runs the rules on one line at a time and turns
 * the flags into UPDATE statements, committing once after the last line. Amounts are only flagged
 * by the rules and worked out in SQL, where price, quantity and discount are at hand.
 */
#include "sales/reports/ReparoDosItens.h"

#include "core/db/Session.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::notas {

// Both structures are changed in place, and each rule sees what the earlier ones left, so the
// order is part of the result. An item with CST 041 and CFOP 5405, for instance, becomes 040 and
// then 060.
ReparoFeito RepararItem(ItemParaReparo &item, ProdutoParaReparo &produto, const CasoDoReparo &caso)
{
    ReparoFeito r;
    // Compares before assigning, so a value that is already right raises no flag and its row is
    // not written.
    const auto mudaItem = [&](QString &campo, const QString &valor) {
        if (campo != valor) {
            campo = valor;
            r.item = true;
        }
    };
    const auto mudaProduto = [&](QString &campo, const QString &valor) {
        if (campo != valor) {
            campo = valor;
            r.produto = true;
        }
    };
    const auto zeraAliquota = [&] {
        if (!item.picms.isZero()) {
            item.picms = Currency();
            r.item = true;
        }
    };
    // The rules marked for the batch bend for an industry there; alone they always apply.
    const bool regraB = !caso.lote || !caso.industria;

    // An empty code counts as short, and so does "60". The product gets 060 as well, whatever code
    // it had.
    if (!item.cstCadastrado || item.codcst.size() < 3) {
        mudaProduto(produto.codcst, u"060"_s);
        mudaItem(item.codcst, u"060"_s);
        zeraAliquota();
        // The condition reads as (not a batch, or same state): sent alone, the line gets 5405 even
        // for a customer of another state, unlike the 010 and 020 rules below.
        mudaItem(item.cfop, !caso.lote || caso.mesmoEstado ? u"5405"_s : u"6403"_s);
    }
    // Product and item are tested separately because their codes can differ; either may be
    // corrected without the other.
    if (regraB && produto.codcst == u"010")
        mudaProduto(produto.codcst, u"060"_s);
    if (regraB && item.codcst == u"010") {
        mudaItem(item.codcst, u"060"_s);
        mudaItem(item.cfop, caso.mesmoEstado ? u"5405"_s : u"6403"_s);
    }
    if (regraB && item.codcst == u"020") {
        mudaItem(item.codcst, u"000"_s);
        mudaItem(item.cfop, caso.mesmoEstado ? u"5102"_s : u"6102"_s);
    }
    if (regraB && produto.codcst == u"020")
        mudaProduto(produto.codcst, u"000"_s);
    if (item.codcst == u"041")
        mudaItem(item.codcst, u"040"_s);
    if (item.codcst == u"070")
        mudaItem(item.codcst, u"060"_s);
    if (item.codcst == u"040" && item.cfop == u"5405")
        mudaItem(item.codcst, u"060"_s);
    // A barcode of 8 characters is cleared and one of 13 stays; an empty one is skipped.
    if (!produto.barcodeit.isEmpty() && produto.barcodeit.size() < 13)
        mudaProduto(produto.barcodeit, QString());
    if (caso.lote && !produto.cest.isEmpty() && produto.cest.size() < 7)
        mudaProduto(produto.cest, QString());
    if (produto.undven.trimmed().isEmpty())
        mudaProduto(produto.undven, u"UN"_s);
    if (item.und.trimmed().isEmpty())
        mudaItem(item.und, u"UN"_s);
    if (item.cfop.trimmed().isEmpty() && item.codcst.trimmed() == u"000") {
        mudaItem(item.cfop, u"5102"_s);
        item.picms = Currency::fromInt(20);
        r.item = true;
    }
    if (item.cfop.trimmed().isEmpty() && item.codcst.trimmed() == u"060") {
        mudaItem(item.cfop, u"5405"_s);
        zeraAliquota();
    }
    // Runs last because the rules above may have set the rate to 0 or 20. With a rate of 20, a
    // base of 100 and an ICMS value of 0, the amounts are marked to be worked out again; if both
    // are non-zero they stay.
    if (item.picms > Currency()) {
        // Amounts already worked out are kept.
        if (item.base.isZero() || item.vICMS.isZero()) {
            r.recalcular = true;
            r.item = true;
        }
    } else if (item.base > Currency() || item.vICMS > Currency()) {
        // A line just moved to 060 with its rate zeroed loses its old base and value here.
        item.base = item.vICMS = Currency();
        r.zerar = true;
        r.item = true;
    }
    return r;
}

void RepararItensDaNota(Session &s, int autocod, int cdemp, bool lote)
{
    Transaction tx(s);
    CasoDoReparo caso;
    caso.lote = lote;
    // A state typed in small letters (a customer written elsewhere than its
    // register) is the same state as the company's.
    QSqlQuery c = s.exec(u"SELECT COALESCE(UPPER(TRIM(c.estcli)), ''), COALESCE(UPPER(TRIM(e.estemp)), ''), "
                         "COALESCE(e.industria, '') "
                         "FROM t_nfs n LEFT JOIN t_cli c ON c.cdcli = n.cdcli LEFT JOIN t_emp e ON e.cdemp = n.cdemp "
                         "WHERE n.autocod = ? AND n.cdemp = ?"_s,
                         {autocod, cdemp});
    // Without a row the defaults hold: same state, not an industry. Two blank states also compare
    // as equal.
    if (c.next()) {
        caso.mesmoEstado = c.value(0).toString() == c.value(1).toString();
        caso.industria = c.value(2).toString().trimmed() == u"S";
    }
    c.finish();

    struct Linha
    {
        qint64 seq;
        int cditem;
        ItemParaReparo item;
    };
    // The lines are read in full and the query finished before the loop below updates the same
    // table.
    QList<Linha> linhas;
    // A null CST matches no row of t_cst, so its count is 0 and the first rule replaces it.
    QSqlQuery q = s.exec(u"SELECT i.seq, i.cditem, COALESCE(i.codcst, ''), COALESCE(i.cfop, ''), COALESCE(i.und, ''), "
                         "i.picms, i.base, i.vICMS, (SELECT COUNT(*) FROM t_cst t WHERE t.codcst = i.codcst) FROM t_itnfs i "
                         "WHERE i.codnf = ? AND i.cdemp = ? ORDER BY i.seq"_s,
                         {autocod, cdemp});
    while (q.next()) {
        Linha l{q.value(0).toLongLong(), q.value(1).toInt(), {}};
        l.item.codcst = q.value(2).toString();
        l.item.cfop = q.value(3).toString();
        l.item.und = q.value(4).toString();
        l.item.picms = Currency::fromVariant(q.value(5));
        l.item.base = Currency::fromVariant(q.value(6));
        l.item.vICMS = Currency::fromVariant(q.value(7));
        l.item.cstCadastrado = q.value(8).toInt() > 0;
        linhas << l;
    }
    q.finish();

    // SQL text over the columns of t_itnfs, not a number: price 2.50, quantity 4 and discount 1
    // give 9.0000, and at a rate of 20 the ICMS value is 1.8000.
    const QString liquido = u"ROUND(COALESCE(preco, 0) * COALESCE(qtde, 0) - COALESCE(vDesc, 0), 4)"_s;
    for (Linha &l : linhas) {
        ProdutoParaReparo p;
        QSqlQuery pq = s.exec(u"SELECT COALESCE(codcst, ''), COALESCE(barcodeit, ''), COALESCE(cest, ''), "
                              "COALESCE(undven, '') FROM t_itens WHERE cditem = ?"_s,
                              {l.cditem});
        // For an item without a product row the rules still run on empty fields, but the result is
        // not written to t_itens.
        const bool temProduto = pq.next();
        if (temProduto) {
            p.codcst = pq.value(0).toString();
            // Trimming alone raises no flag; the trimmed text is stored only when a rule changes
            // some product field.
            p.barcodeit = pq.value(1).toString().trimmed();
            p.cest = pq.value(2).toString().trimmed();
            p.undven = pq.value(3).toString();
        }
        pq.finish();
        const ReparoFeito r = RepararItem(l.item, p, caso);
        if (r.produto && temProduto)
            s.command(u"UPDATE t_itens SET codcst = ?, barcodeit = ?, cest = ?, undven = ? WHERE cditem = ?"_s,
                      {p.codcst, p.barcodeit, p.cest, p.undven, l.cditem});
        if (!r.item)
            continue;
        QString bases;
        if (r.recalcular)
            bases = u", base = %1, bcICMS = %1, bcalcItNFs = %1, vICMS = ROUND(%1 * picms / 100.0, 4)"_s.arg(liquido);
        else if (r.zerar)
            bases = u", base = 0, bcICMS = 0, bcalcItNFs = 0, vICMS = 0"_s;
        // The rate is written first, so the amounts above are worked out with it.
        s.command(u"UPDATE t_itnfs SET codcst = ?, cfop = ?, und = ?, picms = ? WHERE seq = ?"_s,
                  {l.item.codcst, l.item.cfop, l.item.und, l.item.picms.toVariant(), l.seq});
        // mid(2) drops the leading comma and blank, so the fragment can open the SET list.
        if (!bases.isEmpty())
            s.command(u"UPDATE t_itnfs SET %1 WHERE seq = ?"_s.arg(bases.mid(2)), {l.seq});
    }
    tx.commit();
}

} // namespace vx::sales::relatorios::notas
