/*
 * Turns one stored purchase order into the tagged lines of a 40-column receipt, querying the
 * order, the company, the supplier and the items in the order they print. The order row comes
 * first and is copied into locals, because it holds the supplier's key and the totals printed at
 * the end. The helpers pad with blanks, so the columns line up only while the widths used in one
 * line add up to 40. Totals are printed as stored; only the value of each item is multiplied here.
 */
#include "stock/purchasing/ImpressaoDoPedido.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Currency.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace sql = procedures::sql;

namespace {

// Centring and the cut of the item description follow this width, while the columns of 10 + 4 + 12
// + 14 and 20 + 20 are literals that must be kept adding up to it by hand.
constexpr int Largura = 40;

QString centro(const QString &t)
{
    return CentralizaTexto(t, Largura);
}

// Blanks before the text up to the width: the columns add up to the 40 of
// the paper (a longer text is kept whole).
QString direita(const QString &t, int largura)
{
    return t.rightJustified(largura, u' ');
}

// ",0.##": up to two decimals, none when whole.
QString quantidade(Currency c)
{
    QString t = c.toString(2);
    // Zeros are dropped only behind a decimal comma, so "100" keeps its own. "2,50" becomes "2,5";
    // "3,00" loses both zeros and then the comma.
    if (t.contains(u',')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
    }
    return t;
}

QString telefone(const QString &t)
{
    const QString f = FormataTelefone(t.trimmed());
    // A number the formatter gives back empty is printed as it was typed.
    return f.isEmpty() ? t.trimmed() : f;
}

const QString Regua = u"<c><n></linha_simples></n></c>"_s;

} // namespace

QStringList TextoDoPedido40Colunas(Session &s, int nrreq, int cdemp)
{
    QSqlQuery p = s.exec(u"SELECT DTREQ, CODFOR, EMPFOR, TOTPRO, VLDESC, VLFRE, TPFRE, TOTNF, OBSCMP, OBS2, USUSTA FROM "
                         "T_PEDCMP WHERE NRREQ = ? AND CDEMP = ?"_s,
                         {nrreq, cdemp});
    if (!p.next())
        throw Error(u"O pedido de compra %1 não foi encontrado."_s.arg(nrreq));
    // Values are read by position: TPFRE sits at 6, between the freight and the total, so totnf
    // takes 7. A change to the SELECT shifts these indexes.
    const QDateTime dtreq = sql::dateTime(p.value(0));
    const int codfor = p.value(1).toInt(), empfor = p.value(2).toInt();
    const Currency totpro = sql::money(p.value(3)), vldesc = sql::money(p.value(4)), vlfre = sql::money(p.value(5)),
                   totnf = sql::money(p.value(7));
    const QString tpfre = p.value(6).toString().trimmed(), obs = p.value(8).toString(), obs2 = p.value(9).toString(),
                  usuario = p.value(10).toString().trimmed();
    p.finish();

    QStringList l;
    l << u"</zera>"_s;
    {
        QSqlQuery e = s.exec(u"SELECT FANTEMP, CNPJEMP, ENDEMP, NUMEMP, CIDEMP, ESTEMP, FONEMP FROM T_EMP WHERE CDEMP = ?"_s,
                             {cdemp});
        e.next();
        l << u"<c><n>"_s + centro(e.value(0).toString()) + u"</n></c>"_s;
        l << u"<c>"_s + centro(FormataCpfCnpj(e.value(1).toString().trimmed())) + u"</c>"_s;
        l << u"<c>"_s + centro(e.value(2).toString().trimmed() + u", "_s + e.value(3).toString().trimmed()) + u"</c>"_s;
        l << u"<c>"_s + centro(e.value(4).toString().trimmed() + u" - "_s + e.value(5).toString().trimmed()) + u"</c>"_s;
        l << u"<c>"_s + centro(u"FONE: "_s + telefone(e.value(6).toString())) + u"</c>"_s;
    }
    l << Regua;
    l << u"<c><n>"_s + centro(u"PEDIDO DE COMPRA N. "_s + QString::number(nrreq).rightJustified(6, u'0')) + u"</n></c>"_s;
    l << u"<c>Data do Pedido: "_s + dtreq.toString(u"dd/MM/yyyy"_s) + u"</c>"_s;
    l << Regua << u"<n>FORNECEDOR:</n>"_s;
    {
        // The supplier's key includes its own company, taken from the order; it may differ from
        // cdemp.
        QSqlQuery f = s.exec(u"SELECT DEFOR, CNPJ_CPFFOR, FONEFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s,
                             {codfor, empfor});
        f.next();
        l << f.value(0).toString().trimmed().left(40);
        l << u"CNPJ: "_s + FormataCpfCnpj(f.value(1).toString().trimmed());
        l << u"FONE: "_s + telefone(f.value(2).toString());
    }
    l << Regua << u"<n>COD   DESCRICAO          QTD  UN   TOTAL</n>"_s << Regua;
    // The LEFT JOIN keeps an item whose product is not in the register; its description and unit
    // then print blank.
    QSqlQuery i = s.exec(u"SELECT l.CDITEM, i.DEITEM, l.QTSOL, i.MEDCMP, l.VALCMP FROM T_ITPEDCMP l LEFT JOIN T_ITENS i "
                         "ON i.CDITEM = l.CDITEM AND i.CDEMP = l.EMPITEM WHERE l.NRREQ = ? AND l.EMPREC = ? ORDER BY "
                         "l.REGISTRO"_s,
                         {nrreq, cdemp});
    while (i.next()) {
        const Currency qtde = sql::money(i.value(2)), valor = sql::money(i.value(4));
        // Code and description within the 40 columns: a longer line would
        // wrap on the paper.
        l << QString::number(i.value(0).toLongLong()).rightJustified(7, u'0') + u' ' +
                 i.value(1).toString().trimmed().left(Largura - 8);
        // 10 + 4 + 12 + 14 fill the 40 columns. A quantity of 2,5 at 10,00 prints "2,5", the unit,
        // "x10,00" and "25,00".
        l << direita(quantidade(qtde), 10) + direita(i.value(3).toString().trimmed(), 4) +
                 direita(u"x"_s + valor.toString(2), 12) + direita((qtde * valor).toString(2), 14);
    }
    l << Regua;
    l << direita(u"SUBTOTAL:"_s, 20) + direita(totpro.toString(2), 20);
    if (vldesc > Currency())
        l << direita(u"DESCONTO:"_s, 20) + direita(vldesc.toString(2), 20);
    if (vlfre > Currency())
        l << direita(u"FRETE ("_s + tpfre + u"):"_s, 20) + direita(vlfre.toString(2), 20);
    l << u"<n>"_s + direita(u"TOTAL GERAL:"_s, 20) + direita(u"R$ "_s + totnf.toString(2), 20) + u"</n>"_s;
    if (!obs.trimmed().isEmpty()) {
        l << QString() << u"<n>OBSERVACOES:</n>"_s << obs.trimmed();
        // The second observation prints only under a filled first one.
        if (!obs2.trimmed().isEmpty())
            l << obs2.trimmed();
    }
    l << QString() << u"<c>"_s + centro(u"Emitido por: "_s + usuario) + u"</c>"_s
      << u"<c>"_s + centro(u"Vendrix"_s) + u"</c>"_s;
    // The four empty lines keep the last text away from the cut.
    l << QString() << QString() << QString() << QString() << u"</corte_total>"_s;
    return l;
}

} // namespace vx::stock
