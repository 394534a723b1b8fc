/*
 * Lists the stock position page by page and turns its rows into lines for a purchase order or a
 * transfer. PosicaoDeEstoque builds one SELECT from fragments that carry their text and bound
 * values together, so the order of the calls is also the order of the placeholders. The balance
 * and minimum fragments serve both as columns and in the below-minimum filter. ChaveDe gives the
 * key from which the next page continues, and the suggested quantity worked out for a row becomes
 * the ordered quantity in LinhaDoPedidoDaPosicao.
 */
#include "stock/purchasing/PosicaoDeEstoque.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "stock/inventory/ComandoSql.h"
#include "stock/inventory/DatasNoBanco.h"
#include "stock/inventory/Transferencias.h"
#include "stock/purchasing/PedidoDeCompra.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

IDestinoDaPosicao::~IDestinoDaPosicao() = default;

namespace {

// Stands in for a missing or invalid date, so the rows carry a valid date in any case.
const QDateTime SemData(QDate(1900, 1, 1), QTime(0, 0));

QDateTime dataOuNenhuma(const QVariant &v)
{
    const QDateTime d = v.isNull() ? QDateTime() : v.toDateTime();
    return d.isValid() ? d : SemData;
}

// The product's balance: every store's rows, or the logged store's.
void saldo(ComandoSql &c, const FiltroDaPosicao &f)
{
    // Relies on the outer query naming T_ITENS as `A`. Without stock rows the SUM is null, not 0.
    c(u"(SELECT SUM(S.SALDO) FROM T_SALDOIT S WHERE S.CDITEM = A.CDITEM AND S.EMPITEM = A.CDEMP"_s);
    if (f.porLoja())
        c(u" AND S.CDEMP = ?"_s, {f.empresa});
    c(u")"_s);
}

// The minimum: the logged store's own, or the register's.
void minimo(ComandoSql &c, const FiltroDaPosicao &f)
{
    if (f.porLoja())
        c(u"(SELECT MAX(S.ESTMIN) FROM T_SALDOIT S WHERE S.CDITEM = A.CDITEM AND S.EMPITEM = A.CDEMP AND "
          "S.CDEMP = ?)"_s,
          {f.empresa});
    else
        c(u"A.EMINITEM"_s);
}

// Left open at the end so that callers can add conditions; they also close the parenthesis of the
// subquery.
const QString LinhasDeVenda = u" FROM T_ITSVEN L JOIN T_VENDAS V ON V.NRVEN_V = L.NRVEN_IV AND V.CDEMP_V = L.EMPVEN "
                              "WHERE L.CDITEM_IV = A.CDITEM AND (L.ST IS NULL OR L.ST = 'S' OR L.ST = '')"_s;

} // namespace

LinhaDaPosicao::Cor LinhaDaPosicao::cor() const
{
    // Tested before the minimum: a balance of 0 is red even when the minimum is 0. With a minimum
    // of 5, a balance of 3 is green and 5 is normal.
    if (saldo() <= Currency())
        return Cor::Vermelho;
    if (saldo() < eminitem)
        return Cor::Verde;
    return Cor::Normal;
}

QList<LinhaDaPosicao> PosicaoDeEstoque(Session &s, const FiltroDaPosicao &f, const PaginaDaPosicao &p, bool marcado)
{
    // The number of months divides the quantity sold further down, so 0 must not get through.
    if (f.meses < 1)
        throw Error(MesesInvalidos);
    // A month counts as 30 days: 3 months reach back 90 days, from midnight.
    const QDateTime desde(f.hoje.addDays(-30 * f.meses), QTime(0, 0));
    ComandoSql c;
    c(u"SELECT A.CDITEM, A.CDEMP, A.DEITEM, A.UNDVEN, A.MRCITEM, A.PESOBR, A.VALCMP, A.QTEMBITEM, A.DATAULTENT, "
      "A.SALDOULTENT, "_s);
    saldo(c, f);
    c(u", "_s);
    minimo(c, f);
    // Cancelled sales are excluded from the quantity sold, but not from the latest sale date.
    c(u", COALESCE((SELECT SUM(L.QTDESOL_IV)"_s + LinhasDeVenda + u" AND COALESCE(V.STATUS_V, '') <> 'C' AND "_s +
          colunaDeData(s, u"V.EMISVEN_V"_s) + u" >= ?), 0), (SELECT MAX(V.EMISVEN_V)"_s + LinhasDeVenda +
          u") FROM T_ITENS A WHERE A.ATIVOSN = 'S'"_s,
      {valorDeData(s, desde)});
    // In store mode the product needs a stock row in that store, and for a transfer one with a
    // balance above 0.
    if (f.porLoja())
        c(u" AND EXISTS (SELECT 1 FROM T_SALDOIT S WHERE S.CDITEM = A.CDITEM AND S.EMPITEM = A.CDEMP AND S.CDEMP = ?"_s +
              (f.transferencia ? u" AND S.SALDO > 0)"_s : u")"_s),
          {f.empresa});
    if (f.minimo) {
        // A product without stock rows has no balance and drops out.
        c(u" AND "_s);
        minimo(c, f);
        c(u" - "_s);
        saldo(c, f);
        c(u" > 0"_s);
    }
    if (!f.fabricante.isEmpty() && f.fabricante != Todos)
        c(u" AND A.MRCITEM = ?"_s, {f.fabricante});
    if (f.grupo)
        c(u" AND A.CDGRUIT = ?"_s, {*f.grupo});
    if (f.fornecedor)
        c(u" AND A.CDFOR = ?"_s, {*f.fornecedor});
    // The description must begin with the typed text; a leading space puts a wildcard in front, so
    // the match may lie further in.
    if (!f.descricao.trimmed().isEmpty())
        c(u" AND A.DEITEM LIKE ? ESCAPE '\\'"_s, {f.descricao.startsWith(u' ') ? u'%' + EscaparLike(f.descricao) + u'%'
                                                                     : EscaparLike(f.descricao) + u'%'});
    // Continues after the last row seen, comparing the same three columns as the ORDER BY.
    // Changing one without the other would skip or repeat rows.
    if (p.depoisDe) {
        const auto &[deitem, cditem, cdemp] = *p.depoisDe;
        c(u" AND (A.DEITEM > ? OR (A.DEITEM = ? AND (A.CDITEM > ? OR (A.CDITEM = ? AND A.CDEMP > ?))))"_s,
          {deitem, deitem, cditem, cditem, cdemp});
    }
    c(u" ORDER BY A.DEITEM, A.CDITEM, A.CDEMP "_s + s.dialect().limit(p.quantidade));
    QSqlQuery q = s.exec(c.sql, c.valores);
    QList<LinhaDaPosicao> r;
    while (q.next()) {
        LinhaDaPosicao l;
        l.marcado = marcado;
        l.cditem = q.value(0).toLongLong();
        l.empitem = q.value(1).toLongLong();
        l.deitem = q.value(2).toString();
        l.undven = q.value(3).toString();
        l.mrcitem = q.value(4).toString();
        l.pesobr = ValorDaCelula(q.value(5));
        l.valcmp = ValorDaCelula(q.value(6));
        l.qtembitem = ValorDaCelula(q.value(7));
        l.dataUltEnt = dataOuNenhuma(q.value(8));
        l.saldoUltEnt = ValorDaCelula(q.value(9));
        // A null balance leaves the member unset, which keeps "no stock rows" apart from a balance
        // of 0.
        if (!q.value(10).isNull())
            l.sldatual = ValorDaCelula(q.value(10));
        l.eminitem = ValorDaCelula(q.value(11));
        l.giro = ValorDaCelula(q.value(12)) / qint64(f.meses);
        // Below-minimum lists fill up to the minimum: 10 less a balance of 4 suggests 6. Otherwise
        // one month of sales is the target: 30 less 45 is -15, which becomes 0.
        const Currency falta = f.minimo ? l.eminitem - l.saldo() : l.giro - l.saldo();
        l.qtdsug = SugestaoDigitada(falta);
        l.ultVen = dataOuNenhuma(q.value(13));
        r << l;
    }
    return r;
}

ChaveDaPosicao ChaveDe(const LinhaDaPosicao &l)
{
    return {l.deitem, l.cditem, l.empitem};
}

Currency SugestaoDigitada(Currency digitada)
{
    return digitada.isNegative() ? Currency() : digitada;
}

LinhaDoPedido LinhaDoPedidoDaPosicao(const LinhaDaPosicao &p)
{
    // The description and packing quantity stay empty, so PostarLinha completes the line from the
    // register and writes no packing quantity.
    LinhaDoPedido l;
    l.cditem = int(p.cditem);
    l.empitem = int(p.empitem);
    // Cut, not rounded, to two decimals: 3.456 becomes 3.45.
    l.qtdeSol = p.qtdsug.truncated(2);
    l.valcmp = p.valcmp;
    l.precpra = p.valcmp;
    l.marca = p.mrcitem;
    l.saldoUltEnt = p.saldoUltEnt;
    l.dataUltEnt = p.dataUltEnt;
    l.ultVen = p.ultVen;
    return l;
}

LinhaDaTransferencia LinhaDaTransferenciaDaPosicao(const LinhaDaPosicao &p)
{
    LinhaDaTransferencia l;
    l.cditem = p.cditem;
    l.empitem = p.empitem;
    // A transfer proposes the whole balance, not the suggested quantity.
    l.qtde = p.saldo();
    l.undven = p.undven;
    l.deitem = p.deitem;
    return l;
}

QStringList FabricantesDaPosicao(Session &s)
{
    QStringList r{Todos};
    QSqlQuery q = s.exec(u"SELECT DISTINCT TRIM(MRCITEM) FROM T_ITENS WHERE TRIM(MRCITEM) <> '' ORDER BY 1"_s);
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList GruposDaPosicao(Session &s)
{
    QStringList r{Todos};
    // The code is padded to four digits: group 7 named TINTAS reads "0007-TINTAS".
    QSqlQuery q = s.exec(u"SELECT CDGRU, TRIM(DEGRU) FROM T_GRITENS WHERE TRIM(DEGRU) <> '' ORDER BY 2"_s);
    while (q.next())
        r << u"%1-%2"_s.arg(q.value(0).toInt(), 4, 10, QChar(u'0')).arg(q.value(1).toString());
    return r;
}

} // namespace vx::stock
