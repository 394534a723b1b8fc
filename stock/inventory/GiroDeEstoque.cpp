/*
 * Builds two product lists, the turnover of a period and the items without a sale in it, each as
 * one SQL statement grown piece by piece. Every piece is added together with its values, so the
 * order of the calls is the order of the "?" marks. The helpers write fragments about the product
 * row "A" of T_ITENS, which the outer statement must supply. Both lists end with the common
 * filters and then the paging, which closes the statement with its ORDER BY and limit.
 */
#include "stock/inventory/GiroDeEstoque.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "stock/inventory/ComandoSql.h"
#include "stock/inventory/DatasNoBanco.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

using Comando = ComandoSql;

QDateTime inicioDe(const FiltroDoGiro &f)
{
    return QDateTime(f.inicio, QTime(0, 0));
}

QDateTime fimDe(const FiltroDoGiro &f)
{
    // Goes with the "<=" of the period conditions: an end of 31 May becomes 31 May 23:59:59, so a
    // sale at 15:00 that day counts.
    return QDateTime(f.fim, QTime(23, 59, 59));
}

// A complete expression, usable both as a column and in a condition; each use binds the company
// again. Without a company it adds up every store's balance.
void saldo(Comando &c, const FiltroDoGiro &f)
{
    c(u"COALESCE((SELECT SUM(S.SALDO) FROM T_SALDOIT S WHERE S.CDITEM = A.CDITEM AND S.EMPITEM = A.CDEMP"_s);
    if (f.empresa)
        c(u" AND S.CDEMP = ?"_s, {*f.empresa});
    c(u"), 0)"_s);
}

// Leaves its parenthesis open: the caller adds further conditions on IP and P, then must close it.
// `selecao` is a sum for a column or "1" for an EXISTS.
void comprasNoPeriodo(Comando &c, const Session &s, const FiltroDoGiro &f, const QString &selecao)
{
    c(u"(SELECT "_s + selecao +
          u" FROM T_ITPDC IP JOIN T_PDC P ON P.NRREQ = IP.NRREQ AND P.CDEMP = IP.EMPREC WHERE IP.CDITEM = A.CDITEM "
          "AND IP.EMPITEM = A.CDEMP AND P.STAREQ = 'E' AND "_s +
          colunaDeData(s, u"P.DTSTA"_s) + u" >= ? AND "_s + colunaDeData(s, u"P.DTSTA"_s) + u" <= ?"_s,
      {valorDeData(s, inicioDe(f)), valorDeData(s, fimDe(f))});
    if (f.empresa)
        c(u" AND P.EMPENT = ?"_s, {*f.empresa});
}

// Also left open for the caller. Unlike the purchases, it does not apply the filter's company; a
// caller that wants one store's sales adds that itself.
void vendasNoPeriodo(Comando &c, const Session &s, const FiltroDoGiro &f, const QString &selecao)
{
    c(u"(SELECT "_s + selecao +
          u" FROM T_ITSVEN L JOIN T_VENDAS V ON V.NRVEN_V = L.NRVEN_IV AND V.CDEMP_V = L.EMPVEN WHERE "
          "L.CDITEM_IV = A.CDITEM AND L.EMPITEM = A.CDEMP AND (L.ST IS NULL OR L.ST = 'S') AND "_s +
          colunaDeData(s, u"V.EMISVEN_V"_s) + u" >= ? AND "_s + colunaDeData(s, u"V.EMISVEN_V"_s) + u" <= ?"_s,
      {valorDeData(s, inicioDe(f)), valorDeData(s, fimDe(f))});
}

void filtrosComuns(Comando &c, const Session &s, const FiltroDoGiro &f)
{
    if (!f.descricao.trimmed().isEmpty())
        c(u" AND "_s + s.dialect().ciLike(u"A.DEITEM"_s, u"?"_s) + u" ESCAPE '\\'"_s, {LikeContendo(f.descricao)});
    if (f.produto)
        c(u" AND A.CDITEM = ?"_s, {*f.produto});
    if (f.grupo)
        c(u" AND A.CDGRUIT = ?"_s, {*f.grupo});
    if (!f.fabricante.trimmed().isEmpty())
        c(u" AND A.MRCITEM = ?"_s, {f.fabricante});
    if (f.fornecedor)
        c(u" AND A.CDFOR = ?"_s, {*f.fornecedor});
    if (!f.mostrarSemSaldo) {
        c(u" AND "_s);
        saldo(c, f);
        c(u" > 0"_s);
    }
}

void paginar(Comando &c, const Session &s, const PaginaDoGiro &p)
{
    // Resumes by key in the same order as the ORDER BY: after ("CABO", 12) comes ("CABO", 15),
    // then the next description. The code breaks ties, so products sharing a description are
    // neither repeated nor skipped.
    if (p.depoisDe)
        c(u" AND (A.DEITEM > ? OR (A.DEITEM = ? AND A.CDITEM > ?))"_s,
          {p.depoisDe->first, p.depoisDe->first, p.depoisDe->second});
    c(u" ORDER BY A.DEITEM, A.CDITEM "_s + s.dialect().limit(p.quantidade));
}

} // namespace

QList<LinhaDoGiro> GiroDosProdutos(Session &s, const FiltroDoGiro &f, const PaginaDoGiro &p, PaginaDoGiro *seguinte)
{
    Comando c;
    // The rows are read by position below, so a column added or moved here shifts the indexes 0 to
    // 11.
    c(u"SELECT A.CDITEM, A.DEITEM, A.UNDVEN, A.MRCITEM, A.DATAULTENT, A.SALDOULTENT, A.VALCMP, A.CUSTO, A.PRECO, "
      "COALESCE("_s);
    comprasNoPeriodo(c, s, f, u"SUM(IP.QTSOL)"_s);
    // A missing CFOP is read as empty text; NULL NOT LIKE would yield NULL and drop the order from
    // the sum.
    c(u" AND COALESCE(P.CFOP, '') NOT LIKE '%152%'), 0), COALESCE("_s);
    vendasNoPeriodo(c, s, f, u"SUM(L.QTDESOL_IV)"_s);
    c(u" AND (V.STATUS_V = 'E' OR V.RESTRINGE_V = 'S') AND COALESCE(V.STATUS_V, '') <> 'C'"_s);
    if (f.empresa)
        c(u" AND L.CDEMP_IV = ?"_s, {*f.empresa});
    // Only orders of a registered salesperson count as sold.
    c(u" AND EXISTS (SELECT 1 FROM T_VENDE VE WHERE VE.CDVEN = V.CDVEN_V"_s);
    // Both branches must close the EXISTS opened above.
    if (!f.vendedorEspecial)
        c(u" AND COALESCE(VE.NAOSOMAFAT, 'N') <> 'S') AND NOT EXISTS (SELECT 1 FROM T_NFS N WHERE N.NRVEN = "
          "V.NRVEN_V AND N.EMPVEN = V.CDEMP_V AND N.CFOP LIKE '%152%')"_s);
    else
        c(u")"_s);
    c(u"), 0), "_s);
    saldo(c, f);
    c(u" FROM T_ITENS A WHERE A.CUSTO > 0 AND A.PRECO > 0"_s);
    // Narrows the list before the limit applies. These EXISTS are looser than the two sums,
    // checking neither CFOP nor salesperson, so a product can pass here with both sums zero; the
    // loop below drops it.
    if (!f.semMovimentacao) {
        c(u" AND (EXISTS "_s);
        vendasNoPeriodo(c, s, f, u"1"_s);
        c(u" AND COALESCE(V.STATUS_V, '') <> 'C') OR EXISTS "_s);
        comprasNoPeriodo(c, s, f, u"1"_s);
        c(u"))"_s);
    }
    if (!f.mostrarDesativados)
        c(u" AND A.ATIVOPROD = 'S'"_s);
    if (!f.mostrarIndisponiveis)
        c(u" AND A.ATIVOSN = 'S'"_s);
    filtrosComuns(c, s, f);
    paginar(c, s, p);
    QSqlQuery q = s.exec(c.sql, c.valores);
    QList<LinhaDoGiro> r;
    int lidas = 0;
    if (seguinte)
        *seguinte = p;
    while (q.next()) {
        ++lidas;
        LinhaDoGiro l;
        l.cditem = q.value(0).toLongLong();
        l.deitem = q.value(1).toString();
        l.undven = q.value(2).toString();
        l.mrcitem = q.value(3).toString();
        l.ultimaEntrada = q.value(4).toDateTime().toString(u"dd/MM/yyyy"_s);
        l.saldoUltEnt = ValorDaCelula(q.value(5));
        l.compra = ValorDaCelula(q.value(6)).roundedHalfAwayFromZero(2);
        l.custo = ValorDaCelula(q.value(7)).roundedHalfAwayFromZero(2);
        l.preco = ValorDaCelula(q.value(8));
        // Divides by the cost as stored, which the query keeps above zero; a cost of 0.004 rounded
        // to two places would be zero. Price 15 over cost 10 gives 50.
        l.markup = (l.preco / ValorDaCelula(q.value(7)) - Currency::fromInt(1)) * 100;
        l.entradas = ValorDaCelula(q.value(9));
        l.saidas = ValorDaCelula(q.value(10));
        l.saldo = ValorDaCelula(q.value(11)).roundedHalfAwayFromZero(2);
        if (seguinte)
            seguinte->depoisDe = qMakePair(l.deitem, l.cditem);
        // Without "Itens sem movimentação" a product that neither entered
        // nor left in the period is not shown.
        if (!f.semMovimentacao && l.entradas.isZero() && l.saidas.isZero())
            continue;
        r << l;
    }
    // Counts rows read, not rows kept: 500 read and 3 shown still means another page. A last page
    // of exactly 500 is followed by an empty one, which sets the end.
    if (seguinte)
        seguinte->fim = lidas < p.quantidade;
    return r;
}

QList<ItemInativo> ItensInativos(Session &s, const FiltroDoGiro &f, const PaginaDoGiro &p)
{
    // 180 days before the server's moment, not the terminal's.
    const QDateTime agora = s.scalar(u"SELECT "_s + s.dialect().now()).toDateTime();
    Comando c;
    c(u"SELECT A.CDITEM, A.DEITEM, A.UNDVEN, A.MRCITEM, A.VALCMP, A.CUSTO, A.PRECO, "_s);
    saldo(c, f);
    // The last sale is looked up over all dates, while NOT EXISTS looks just at the period. A
    // product without a last entry date fails the "<" and is left out.
    c(u", A.DATAULTENT, (SELECT MAX(V.EMISVEN_V) FROM T_ITSVEN L JOIN T_VENDAS V ON V.NRVEN_V = L.NRVEN_IV AND "
      "V.CDEMP_V = L.EMPVEN WHERE L.CDITEM_IV = A.CDITEM AND L.EMPITEM = A.CDEMP AND (L.ST IS NULL OR L.ST = 'S')) "
      "FROM T_ITENS A WHERE A.CUSTO > 0 AND "_s +
          colunaDeData(s, u"A.DATAULTENT"_s) + u" < ? AND NOT EXISTS "_s,
      {valorDeData(s, agora.addDays(-180))});
    vendasNoPeriodo(c, s, f, u"1"_s);
    c(u")"_s);
    filtrosComuns(c, s, f);
    paginar(c, s, p);
    QSqlQuery q = s.exec(c.sql, c.valores);
    QList<ItemInativo> r;
    while (q.next()) {
        ItemInativo i;
        i.cditem = q.value(0).toLongLong();
        i.deitem = q.value(1).toString();
        i.undven = q.value(2).toString();
        i.mrcitem = q.value(3).toString();
        i.valcmp = ValorDaCelula(q.value(4));
        i.custo = ValorDaCelula(q.value(5));
        i.preco = ValorDaCelula(q.value(6));
        i.markup = (i.preco / i.custo * 100).roundedHalfAwayFromZero(2);
        i.sldAtual = ValorDaCelula(q.value(7)).roundedHalfAwayFromZero(2);
        i.dataUltEnt = q.value(8).toDateTime();
        i.ultimaVenda = q.value(9).toDateTime();
        r << i;
    }
    return r;
}

} // namespace vx::stock
