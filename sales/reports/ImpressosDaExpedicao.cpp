/*
 * Builds the text lines of three printouts for a delivery load: the boarding list, the address
 * labels and the quick load's list. The first two read the load from the database by its number
 * and company together; the third works from goods its caller passes in and touches no database.
 * The boarding list runs one query twice, once per section, and starts a new block when the stock
 * location changes, so it depends on that query's order. The functions return plain lines with the
 * printer codes and tags embedded, and leave the printing to the caller.
 */
#include "sales/reports/ImpressosDaExpedicao.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Texts.h"
#include "sales/orders/expedition/QuantidadesDoPedido.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;

namespace {

// Printer control characters placed inside the lines. They count towards a string's length
// although they are no text, so widths are worked out before they are joined on.
const QChar Condensado(15), Expandido(14);

const QString CabecalhoDaListagem =
    u"CODIGO         QTDE  UND  DESCRICAO                                          FABRICANTE             ENDERECO NO ESTOQUE"_s;

// One printed row: a product at one stock location, with its quantity already summed over the
// orders of the section.
struct LinhaDaListagem
{
    QString apelido, cditem, deitem, marca, unidade, endereco;
    Currency qtde;
};

// Fixed columns of 8, 10, 1, 4, 50, 22 and 20 characters, 115 together. The long texts are cut
// before padding so that they cannot push the columns after them; the brand is cut to 20 inside
// 22, which leaves two blanks before the location.
QString linhaDoItem(const LinhaDaListagem &l)
{
    return PreencheTexto(l.cditem, u" "_s, u"R"_s, 8) + PreencheTexto(QuantidadeSemZeros(l.qtde), u" "_s, u"L"_s, 10)
           + u" "_s + PreencheTexto(l.unidade, u" "_s, u"R"_s, 4) + PreencheTexto(l.deitem.left(50), u" "_s, u"R"_s, 50)
           + PreencheTexto(l.marca.left(20), u" "_s, u"R"_s, 22) + PreencheTexto(l.endereco.left(20), u" "_s, u"R"_s, 20);
}

// The goods of the load's orders grouped by location and product; `secao`
// 1 takes the orders that never came back (what was separated on this
// load), 2 those that did (what they ordered and this load did not
// separate).
QList<LinhaDaListagem> itensDaListagem(Session &s, int cdrom, int cdemp, int secao)
{
    // What this load separated of the order item, cancelled separations left out; a null stsep
    // counts as not cancelled. COALESCE gives 0 where nothing was separated, so the subtraction of
    // section 2 still has a number to work with.
    const QString naCarga = u"SELECT COALESCE(SUM(sp.qtdesep), 0) FROM t_itsep sp WHERE sp.nrven = i.nrven_iv AND "
                            "sp.empven = i.empven AND sp.seqitsven = i.registro AND sp.cditem = i.cditem_iv AND "
                            "sp.nrrom = ? AND sp.emprom = ? AND COALESCE(sp.stsep, 'A') <> 'C'"_s;
    const QString retorno = u"EXISTS (SELECT 1 FROM t_romret r WHERE r.nrven_v = v.nrven_v AND r.empven = v.cdemp_v)"_s;
    // In section 2 an item ordered as 10 with 4 separated here contributes 6. One separated here
    // in full contributes 0, and a group that sums to 0 is dropped by HAVING.
    const QString quantidade = secao == 1 ? u"(%1)"_s.arg(naCarga) : u"i.qtdesol_iv - (%1)"_s.arg(naCarga);
    // The quantity expression stands in SELECT and again in HAVING, with the WHERE between them,
    // so the same load and company are bound three times. Grouping by empitem too keeps equal
    // codes of different item companies on separate rows. The order starts with the location's
    // company because the list's headings rely on it.
    QSqlQuery q = s.exec(
        u"SELECT e.apelido, i.cditem_iv, i.deitem_iv, i.marca_iv, i.unditem_iv, sa.endest, SUM(%1) FROM t_vendas v "
        "JOIN t_itsven i ON i.nrven_iv = v.nrven_v AND i.empven = v.cdemp_v "
        "LEFT JOIN t_emp e ON e.cdemp = i.cdemp_iv "
        "LEFT JOIN t_saldoit sa ON sa.cditem = i.cditem_iv AND sa.empitem = i.empitem AND sa.cdemp = i.cdemp_iv "
        "WHERE v.nrrom_v = ? AND v.emprom = ? AND COALESCE(i.st, 'S') = 'S' AND COALESCE(i.entimed_sn, 'N') <> 'S' "
        "AND %2 %3 "
        "GROUP BY i.cdemp_iv, e.apelido, i.cditem_iv, i.deitem_iv, i.marca_iv, i.unditem_iv, sa.endest, i.empitem "
        "HAVING SUM(%1) > 0 ORDER BY i.cdemp_iv, i.deitem_iv, i.cditem_iv"_s
            .arg(quantidade, secao == 1 ? u"NOT"_s : QString(), retorno),
        {cdrom, cdemp, cdrom, cdemp, cdrom, cdemp});
    QList<LinhaDaListagem> r;
    while (q.next())
        r << LinhaDaListagem{TextoDaCelula(q.value(0)), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
                             TextoDaCelula(q.value(4)), TextoDaCelula(q.value(5)), sql::money(q.value(6))};
    return r;
}

} // namespace

QString QuantidadeSemZeros(Currency q)
{
    // Starts from four decimals and cuts from the right: "12,5000" gives "12,5". The comma stops
    // the loop, so the zeros of the whole part stay: "1.000,0000" becomes "1.000," and then
    // "1.000".
    QString t = q.toString(4, true);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

// An empty load still gives lines: three blank ones and the closing control character.
QStringList LinhasDaListagemDeEmbarque(Session &s, int cdrom, int cdemp)
{
    const QString tracos = Condensado + QString(130, u'-');
    QStringList l;
    QString local;
    // Forces the heading before the first row, whose location name may be empty and so equal to
    // the initial `local`.
    bool primeiro = true;
    for (const LinhaDaListagem &it : itensDaListagem(s, cdrom, cdemp, 1)) {
        if (primeiro || it.apelido != local) {
            l << QString() << QString(Condensado) + Expandido + u"EMBARQUE EM: "_s + it.apelido + u"   --> ROMANEIO: "_s
                                  + QString::number(cdrom)
              << CabecalhoDaListagem << tracos;
            local = it.apelido;
            primeiro = false;
        }
        l << linhaDoItem(it);
    }
    l << QString() << QString() << QString();
    // `local` still holds the last location of section 1. Without this reset, a second section
    // starting at that same location would print its rows with no heading.
    primeiro = true;
    for (const LinhaDaListagem &it : itensDaListagem(s, cdrom, cdemp, 2)) {
        // This heading names no location, but it is repeated at a change of location like the one
        // above.
        if (primeiro || it.apelido != local) {
            l << Condensado + QString(35, u'-') + u"  LISTA DE EMBARQUE DE ITENS RETORNADOS EM OUTROS ROMANEIOS  "_s
                     + QString(34, u'-')
              << QString(QChar(1)) << CabecalhoDaListagem << tracos;
            local = it.apelido;
            primeiro = false;
        }
        l << linhaDoItem(it);
    }
    l << QString(QChar(20));
    return l;
}

// The driver, checker and exit date belong to the load, so they are read once and repeated in each
// block; if the load's row is missing they stay empty. The LEFT JOIN to the customer keeps the
// block of an order whose customer is not found.
QStringList LinhasDasEtiquetas(Session &s, int cdrom, int cdemp)
{
    QString motorista, conferente;
    QDateTime saida;
    {
        QSqlQuery r = s.exec(u"SELECT m.desep, c.desep, r.dtsaida FROM t_romfre r LEFT JOIN t_sepcon m ON m.cdsep = r.motoris "
                             "LEFT JOIN t_sepcon c ON c.cdsep = r.confer WHERE r.cdrom = ? AND r.cdemp = ?"_s,
                             {cdrom, cdemp});
        if (r.next()) {
            motorista = TextoDaCelula(r.value(0));
            conferente = TextoDaCelula(r.value(1));
            saida = sql::dateTime(r.value(2));
        }
    }
    QSqlQuery q = s.exec(u"SELECT v.nrven_v, c.decli, c.endent, c.baient, c.cepent, c.cident, c.estent, c.prefcli, c.coment "
                         "FROM t_vendas v LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                         "WHERE v.nrrom_v = ? AND v.emprom = ? ORDER BY v.nrven_v, v.cdemp_v"_s,
                         {cdrom, cdemp});
    QStringList l;
    while (q.next()) {
        // A block has a fixed 12 lines: a missing value leaves its line in place, so the blocks
        // keep the same height. The order number is padded to 4 digits, 57 as "0057", and a longer
        // one stays whole.
        l << u"Nome: "_s + TextoDaCelula(q.value(1)) << u"Endereço: "_s + TextoDaCelula(q.value(2))
          << TextoDaCelula(q.value(3)) + u" - "_s + TextoDaCelula(q.value(4))
          << u"Cidade: "_s + TextoDaCelula(q.value(5)) + u"     UF: "_s + TextoDaCelula(q.value(6)) << TextoDaCelula(q.value(7))
          << u"Compl.: "_s + TextoDaCelula(q.value(8)) << QString() << u"Motorista: "_s + motorista
          << u"Conferente: "_s + conferente
          << u"Saida: "_s + saida.toString(u"dd/MM/yyyy"_s) + u"   Pedido: "_s
                 + u"%1"_s.arg(q.value(0).toLongLong(), 4, 10, QLatin1Char('0'))
          << QString() << QString();
    }
    return l;
}

QStringList LinhasDaCargaRapida(int cdrom, const QString &motorista, const QTime &saida,
                                const QList<expedicao::MercadoriaDaCarga> &mercadorias, int largura)
{
    const QString titulo = u"ROMANEIO Nro."_s + u"%1"_s.arg(cdrom, 7, 10, QLatin1Char('0'));
    // Centres the title: 13 characters plus 7 digits make 20, so 23 - 10 gives 13 blanks on each
    // side and a line of 46. A longer load number narrows the sides, and qMax keeps them from
    // going negative.
    const QString lados(qMax(0, 23 - int(titulo.size()) / 2), u' ');
    // The tags are joined on outside the padded text, so the widths leave them out.
    QStringList l{u"</zera>"_s, u"<n>"_s + lados + titulo + lados + u"</N>"_s, QString(),
                  u"<n>"_s + PreencheTexto(u"Motorista: "_s + motorista, u" "_s, u"R"_s, 18)
                      + PreencheTexto(u"SAÍDA: "_s + saida.toString(u"hh:mm:ss"_s), u" "_s, u"L"_s, 22) + u"</N>"_s,
                  QString(47, u'='),
                  u"<n>"_s + PreencheTexto(u"CODIGO DESCRICAO"_s + QString(16, u' '), u" "_s, u"R"_s, 35)
                      + PreencheTexto(u"QTDE"_s, u" "_s, u"L"_s, 9) + u"</N>"_s,
                  QString(47, u'=')};
    Currency total;
    for (const expedicao::MercadoriaDaCarga &m : mercadorias) {
        // The six-digit code, a blank and the default 27 characters take 34 of the 35 columns.
        // With a `largura` above 28, a long description no longer fits them.
        l << u"<n>"_s
                 + PreencheTexto(u"%1"_s.arg(m.cditem, 6, 10, QLatin1Char('0')) + u" "_s + m.deitem.left(largura), u" "_s,
                                 u"R"_s, 35)
                 + PreencheTexto(m.qtde.toString(2), u" "_s, u"L"_s, 9) + u"</N>"_s
          << QString(47, u'-');
        // Adds quantities, not lines: products of 3 and 2.5 give a total of 5.5.
        total += m.qtde;
    }
    l << u"TOTAL DE ITENS: "_s + total.toString(2) << u" "_s << u" "_s
      << u"<n>"_s + PreencheTexto(u":.Vendrix"_s, u" "_s, u"L"_s, 46) + u"</N>"_s << u" "_s << u" "_s << u" "_s
      << u" "_s;
    return l;
}

} // namespace vx::sales::relatorios
