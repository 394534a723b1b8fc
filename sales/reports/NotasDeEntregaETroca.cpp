/*
 * Builds two printable A4 documents from the database: the receipt of an immediate delivery and
 * the note of a product exchange. Each reads its header row, gathers the customer's address
 * through FontesDaVenda and MontarEndereco, and lays out a title band, an item list and a summary.
 * The item rows go into a table source whose field names the detail labels refer to, so
 * CamposDosItens, the order of values in each addRow and the labels have to agree. Missing records
 * give blank texts, and the document is still built.
 */
#include "sales/reports/NotasDeEntregaETroca.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Texts.h"
#include "sales/reports/ReciboDoRelatorio.h"

#include <QFileInfo>
#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

using namespace vx::report;
namespace sql = procedures::sql;

namespace {

// The parameters default to regular type, so a call naming only a size gives plain text.
QFont fonte(int pt, bool negrito = false, bool italico = false)
{
    QFont f(u"Arial"_s, pt);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

// Blank counts as absent, so a field holding only spaces lets the next source through; order in
// the list is precedence.
QString primeiro(std::initializer_list<QString> fontes)
{
    for (const QString &f : fontes)
        if (!f.trimmed().isEmpty())
            return f.trimmed();
    return {};
}

// One row of a statement as trimmed texts (empty ones when none).
QStringList linha(Session &s, const QString &sqlTexto, const QVariantList &v, int colunas)
{
    // Only the first row is read, so where several can match, the statement's ORDER BY decides
    // which one counts.
    QSqlQuery q = s.exec(sqlTexto, v);
    QStringList l;
    if (q.next())
        for (int i = 0; i < colunas; ++i)
            l << q.value(i).toString().trimmed();
    q.finish();
    // Padding to the asked width lets callers index each column without checking whether a row was
    // found. It also means that a missing row and a row of blanks look the same to them.
    while (l.size() < colunas)
        l << QString();
    return l;
}

QString vendedorDe(Session &s, const QString &cdven)
{
    // A sale without a seller's code prints a blank name and costs no query.
    if (cdven.isEmpty())
        return {};
    return s.scalar(u"SELECT deven FROM t_vende WHERE cdven = ?"_s, {cdven.toInt()}).toString().trimmed();
}

// The customer block both notes print, from row `y` of the band.
void blocoDoCliente(Band &b, double y, const QString &cliente, const EnderecoDoImpresso &e, const QString &vendedor,
                    const QString &pedido)
{
    // The block is 25 high, five rows of 5, and callers place what follows by that height. Its
    // full width of 190 is the 210 of an A4 page less the two side margins of 10.
    const QFont f = fonte(9);
    b.addLabel({0, y, 190, 5}, u"CLIENTE: "_s + cliente).setFont(fonte(9, true));
    b.addLabel({0, y + 5, 120, 5}, u"END.: "_s + e.endereco).setFont(f);
    b.addLabel({120, y + 5, 70, 5}, u"BAIRRO: "_s + e.bairro).setFont(f);
    b.addLabel({0, y + 10, 80, 5}, u"CIDADE: "_s + e.cidade).setFont(f);
    b.addLabel({80, y + 10, 40, 5}, u"CEP: "_s + e.cep).setFont(f);
    b.addLabel({120, y + 10, 70, 5}, u"TEL: "_s + e.telefone).setFont(f);
    b.addLabel({0, y + 15, 120, 5}, u"REF.: "_s + e.referencia).setFont(f);
    b.addLabel({0, y + 20, 120, 5}, u"VENDEDOR: "_s + vendedor).setFont(f);
    b.addLabel({120, y + 20, 70, 5}, u"PEDIDO: "_s + pedido).setFont(f);
}

// The item columns of both notes; `dados` holds item, cod, desc, qtde, marca, preco, total.
void colunasDosItens(Band &cab, double y)
{
    // Positions and widths here are repeated in detalheDosItens, so a column moved in one has to
    // move in the other for heading and values to stay aligned. QTDE ends at 130 and MARCA starts
    // at 132: the gap keeps a right-aligned number from touching the text after it.
    const QFont t = fonte(8, true);
    cab.addLabel({0, y, 12, 5}, u"ITEM"_s).setFont(t);
    cab.addLabel({12, y, 20, 5}, u"CÓDIGO"_s).setFont(t);
    cab.addLabel({32, y, 80, 5}, u"DESCRIÇÃO"_s).setFont(t);
    cab.addLabel({112, y, 18, 5}, u"QTDE"_s).setFont(t).setAlignment(Qt::AlignRight);
    cab.addLabel({132, y, 20, 5}, u"MARCA"_s).setFont(t);
    cab.addLabel({152, y, 18, 5}, u"PREÇO"_s).setFont(t).setAlignment(Qt::AlignRight);
    cab.addLabel({170, y, 20, 5}, u"TOTAL"_s).setFont(t).setAlignment(Qt::AlignRight);
}

void detalheDosItens(Band &d)
{
    // Each label prints the field of the current row; a name that is not in CamposDosItens would
    // have no value to show.
    const QFont f = fonte(8);
    d.addLabel({0, 0, 12, 5}, field(u"item"_s)).setFont(f);
    d.addLabel({12, 0, 20, 5}, field(u"cod"_s)).setFont(f);
    d.addLabel({32, 0, 80, 5}, field(u"desc"_s)).setFont(f);
    d.addLabel({112, 0, 18, 5}, field(u"qtde"_s)).setFont(f).setAlignment(Qt::AlignRight);
    d.addLabel({132, 0, 20, 5}, field(u"marca"_s)).setFont(f);
    d.addLabel({152, 0, 18, 5}, field(u"preco"_s)).setFont(f).setAlignment(Qt::AlignRight);
    d.addLabel({170, 0, 20, 5}, field(u"total"_s)).setFont(f).setAlignment(Qt::AlignRight);
}

// The order matters as much as the names, because rows are added by position.
const QStringList CamposDosItens{u"item"_s, u"cod"_s, u"desc"_s, u"qtde"_s, u"marca"_s, u"preco"_s, u"total"_s};

// The items' mask "0.00": two decimals, no thousands.
QString mascara2(const Currency &c)
{
    return c.toString(2, false);
}

// The discounted unit price of an exchange line, rounded to 4 decimals.
QString precoComDesconto()
{
    // The 100.0 keeps the division fractional even for a whole percentage: 5 gives 0.05, so a
    // price of 10 becomes 9.5. A null price counts as zero and a null discount as none.
    return u"ROUND(COALESCE(precpra_iv, 0) * (1 - COALESCE(perdes_iv, 0) / 100.0), 4)"_s;
}

// A sale line's kind: "E" returned, "S" taken, which a line without a kind
// is too.
const QString TipoDaLinha = u"COALESCE(st, 'S')"_s;

// The line's total: its discounted price times its quantity, rounded to 4
// decimals once, so that the unit price's own rounding is not multiplied
// by the quantity.
QString totalComDesconto()
{
    // A price of 3.3333 less 10% is 2.99997, which alone rounds to 3.0000. For 1000 units this
    // expression gives 2999.97, where multiplying the rounded price would give 3000.
    return u"ROUND(COALESCE(precpra_iv, 0) * (1 - COALESCE(perdes_iv, 0) / 100.0) * COALESCE(qtdesol_iv, 0), 4)"_s;
}

} // namespace

EnderecoDoImpresso MontarEndereco(const FontesDoEndereco &f)
{
    // Each field falls back on its own, so a printed address may take its street from one source
    // and its district from another. The sale's delivery address comes first, then the customer's
    // delivery address, then the customer's main one.
    EnderecoDoImpresso e;
    // Only the last source keeps the house number in a field of its own, so the two are joined
    // here.
    e.endereco = primeiro({f.ende, f.endent, f.endcli.trimmed() + u", "_s + f.numcli.trimmed()});
    e.bairro = primeiro({f.bair, f.baient, f.baicli});
    // The city decides and brings its own state along, so that a city from one source is never
    // printed with the state of another.
    if (!f.cida.trimmed().isEmpty())
        e.cidade = f.cida.trimmed() + u'-' + f.uf.trimmed();
    else if (!f.cident.trimmed().isEmpty())
        e.cidade = f.cident.trimmed() + u'-' + f.estent.trimmed();
    else
        e.cidade = f.cidcli.trimmed() + u'-' + f.estcli.trimmed();
    // Digits only before the masks: a code stored with its hyphen keeps one.
    e.cep = AplicarMascara(SoNumeros(primeiro({f.cep, f.cepent, f.cepcli})), u"*****-***"_s);
    e.referencia = primeiro({f.complem, f.coment, f.compcli});
    // The telephone has a single source, the customer's record; area code and number are joined
    // before the mask is applied.
    e.telefone = AplicarMascara(SoNumeros(f.dddcli + f.fonecli), u"(**) ****-****"_s);
    return e;
}

FontesDoEndereco FontesDaVenda(Session &s, int nrven, int cdcli)
{
    FontesDoEndereco f;
    // A sale may have several delivery addresses; the one with the highest regendent is taken.
    const QStringList e = linha(s, u"SELECT ende, complem, bair, cep, cida, uf FROM t_endent WHERE nrven = ? "
                                   "ORDER BY regendent DESC"_s,
                                {nrven}, 6);
    // These indexes follow the column order of the SELECT above, and linha() guarantees six
    // entries even without a row.
    f.ende = e[0], f.complem = e[1], f.bair = e[2], f.cep = e[3], f.cida = e[4], f.uf = e[5];
    const QStringList c = linha(s, u"SELECT endent, baient, cident, estent, cepent, coment, endcli, numcli, baicli, "
                                   "cidcli, estcli, cepcli, compcli, dddcli, fonecli FROM t_cli WHERE cdcli = ?"_s,
                                {cdcli}, 15);
    int i = 0;
    // The pointers stand in the same order as the fifteen columns selected. A column added to one
    // has to be added to the other at the same place, and to the count passed to linha(), or each
    // later field would receive its neighbour's text.
    for (QString *t : {&f.endent, &f.baient, &f.cident, &f.estent, &f.cepent, &f.coment, &f.endcli, &f.numcli,
                       &f.baicli, &f.cidcli, &f.estcli, &f.cepcli, &f.compcli, &f.dddcli, &f.fonecli})
        *t = c[i++];
    return f;
}

QString LocalEData(const QString &cidade, const QDate &data)
{
    static const QStringList meses{u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s,    u"ABRIL"_s,   u"MAIO"_s,     u"JUNHO"_s,
                                   u"JULHO"_s,   u"AGOSTO"_s,    u"SETEMBRO"_s, u"OUTUBRO"_s, u"NOVEMBRO"_s, u"DEZEMBRO"_s};
    const QString c = cidade.trimmed();
    // Only the first letter stays a capital: "CAMPINAS" reads "Campinas". A blank city gives an
    // empty name.
    const QString nome = c.isEmpty() ? QString() : c.left(1).toUpper() + c.mid(1).toLower();
    if (!data.isValid())
        return nome;
    // Day 5 of month 3 reads "Campinas, 5 de março de" and the year. Months count from 1 and the
    // list from 0, hence the - 1; the invalid date returned above would have no valid place in it.
    return u"%1, %2 de %3 de %4"_s.arg(nome).arg(data.day()).arg(meses.at(data.month() - 1).toLower()).arg(data.year());
}

report::Document ComprovanteDaEntregaImediata(Session &s, int entrega, int via, const QString &cidadeDaEmpresa,
                                              const QString &logo)
{
    // The left join keeps a delivery whose checker is not registered; only the name is then blank.
    QSqlQuery q = s.exec(u"SELECT e.nrven, e.emissao, e.hora, sc.desep FROM t_entimed e LEFT JOIN t_sepcon sc ON "
                         "sc.cdsep = e.conferente WHERE e.autocod = ?"_s,
                         {entrega});
    // These stay as they are when the delivery is not found: sale 0, no date, no time. The rest
    // then prints blanks for them.
    int nrven = 0;
    QDate emissao;
    QString hora, conferente;
    if (q.next()) {
        nrven = q.value(0).toInt();
        emissao = sql::dateTime(q.value(1)).date();
        // Five characters keep hours and minutes: "14:35:20" prints as "14:35".
        hora = q.value(2).toString().left(5);
        conferente = q.value(3).toString().trimmed();
    }
    q.finish();
    // If the number occurs on more than one row, the one with the highest autocod_v is used.
    const QStringList venda = linha(s, u"SELECT cdcli_v, cdven_v FROM t_vendas WHERE nrven_v = ? ORDER BY autocod_v DESC"_s,
                                    {nrven}, 2);
    const int cdcli = venda[0].toInt();
    const QString decli =
        venda[0].isEmpty() ? QString() : s.scalar(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString().trimmed();
    const EnderecoDoImpresso e = MontarEndereco(FontesDaVenda(s, nrven, cdcli));

    Report rep(PageSetup::a4().setMargins(10, 10, 10, 10));
    rep.info().title = u"Comprovante de Entrega"_s;
    // The logo band: the shop's picture over its whole width, or empty.
    const double topo = 24;
    // The title band holds the 24 of the logo, then 48 for heading, customer block and column
    // titles. The customer block runs from 34 to 59 and the column titles from 66 to 71, within
    // the band's 72.
    Band &cab = rep.addBand(BandKind::Title, u"cabecalho"_s, topo + 48);
    ImageControl &imagem = cab.addImage({0, 0, 190, topo - 2}, ImageMode::Stretch);
    const QString arquivoDoLogo = logo.trimmed();
    // The tests run from cheapest to dearest and stop at the first that fails. The control is then
    // emptied and hidden but the band keeps its height, so the note looks alike with and without a
    // picture.
    if (arquivoDoLogo.isEmpty() || !QFileInfo::exists(arquivoDoLogo) || !imagem.load(arquivoDoLogo)
        || imagem.image().isNull()) {
        imagem.setImage(QImage());
        imagem.setVisible(false);
    }
    cab.addLabel({0, topo, 130, 7}, u"COMPROVANTE DE ENTREGA"_s).setFont(fonte(12, true));
    cab.addLabel({130, topo, 60, 7}, u"Nr.: %1"_s.arg(entrega, 7, 10, QChar(u'0'))).setFont(fonte(11, true)).setAlignment(Qt::AlignRight);
    // A customer code of 0 means none was found, and the line is left blank instead of printing
    // "000000 - ".
    blocoDoCliente(cab, topo + 10, cdcli ? u"%1 - %2"_s.arg(cdcli, 6, 10, QChar(u'0')).arg(decli) : QString(), e,
                   vendedorDe(s, venda[1]), nrven ? QString::number(nrven) : QString());
    colunasDosItens(cab, topo + 42);

    auto dados = std::make_shared<TableDataSource>(CamposDosItens);
    // Price and total are printed as stored in the delivery's items, with nothing recalculated;
    // autocod gives the order of the lines.
    QSqlQuery it = s.exec(u"SELECT cditem, deitem, qtde, marca, preco, total FROM t_entimedit WHERE codent = ? ORDER BY autocod"_s,
                          {entrega});
    // Lines are numbered from 1 as they are read, not by a stored number.
    int n = 0;
    while (it.next())
        dados->addRow({++n, it.value(0).toInt(), it.value(1).toString().trimmed(), mascara2(sql::money(it.value(2))),
                       it.value(3).toString().trimmed(), mascara2(sql::money(it.value(4))),
                       mascara2(sql::money(it.value(5)))});
    it.finish();
    rep.setDataSource(dados);
    detalheDosItens(rep.addBand(BandKind::Detail, u"item"_s, 5));

    Band &f = rep.addBand(BandKind::Summary, u"rodape"_s, 44);
    f.addLabel({0, 4, 190, 5}, u"CONFERENTE: "_s + conferente).setFont(fonte(9));
    f.addLine({100, 20}, {190, 20});
    f.addLabel({100, 21, 90, 5}, u"Confirmação do Recebimento"_s).setFont(fonte(8)).setAlignment(Qt::AlignHCenter);
    f.addLabel({0, 16, 95, 5}, u"Local e data"_s).setFont(fonte(8));
    f.addLabel({0, 21, 95, 5}, LocalEData(cidadeDaEmpresa, emissao)).setFont(fonte(9));
    f.addLabel({0, 26, 95, 5}, u"Às "_s + hora + u" hrs"_s).setFont(fonte(9));
    // Only the value 2 prints the warning here, whereas the exchange note marks each copy other
    // than the first.
    if (via == 2)
        f.addLabel({0, 32, 190, 5},
                   u"********     2ª via, Entrega somente com a autorização da Gerência!!!    ********"_s)
            .setFont(fonte(9, true))
            .setAlignment(Qt::AlignHCenter);
    f.addLabel({0, 38, 190, 5}, u"Sistema Vendrix"_s).setFont(fonte(7, false, true));
    return rep.build();
}

TotaisDaTroca SomarTroca(Session &s, int troca)
{
    TotaisDaTroca t;
    // The kind is used twice, in the column list and in the filter, and one argument fills both
    // places. Lines of another kind are left out, which is why the loop can treat whatever is not
    // "E" as taken.
    QSqlQuery q = s.exec(u"SELECT %1, %2 FROM t_itsven WHERE nrven_iv = ? AND %1 IN ('E', 'S')"_s.arg(TipoDaLinha,
                                                                                                    totalComDesconto()),
                         {troca});
    // Each line is already rounded to 4 decimals by the statement, so the sums add the same line
    // totals that the note's rows are made from.
    while (q.next())
        (q.value(0).toString() == u"E" ? t.entrada : t.saida) += sql::money(q.value(1));
    q.finish();
    return t;
}

report::Document NotaDaTroca(Session &s, int troca, int via, const QDateTime &emissao)
{
    // The sixth column, the sale's total, comes back as text like the others and is turned into
    // money only where it is printed.
    const QStringList venda = linha(s, u"SELECT cdemp_v, cdcli_v, cdven_v, nrpedcli_v, codusu_v, totven_v FROM t_vendas "
                                       "WHERE nrven_v = ? ORDER BY autocod_v DESC"_s,
                                    {troca}, 6);
    const int cdcli = venda[1].toInt();
    const QString empresa =
        venda[0].isEmpty() ? QString()
                           : s.scalar(u"SELECT fantemp FROM t_emp WHERE cdemp = ?"_s, {venda[0].toInt()}).toString().trimmed();
    const QString decli =
        venda[1].isEmpty() ? QString() : s.scalar(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString().trimmed();
    // An exchange is stored as a sale, so its own number finds the delivery address.
    const EnderecoDoImpresso e = MontarEndereco(FontesDaVenda(s, troca, cdcli));
    const TotaisDaTroca totais = SomarTroca(s, troca);

    Report rep(PageSetup::a4().setMargins(10, 10, 10, 10));
    rep.info().title = u"Troca de Produtos"_s;
    Band &cab = rep.addBand(BandKind::Title, u"cabecalho"_s, 44);
    cab.addLabel({0, 0, 130, 6}, empresa).setFont(fonte(11, true));
    cab.addLabel({130, 0, 60, 6}, u"Emitido em : "_s + emissao.toString(u"dd/MM/yyyy"_s)).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 7, 130, 7}, u"TROCA DE PRODUTOS"_s).setFont(fonte(12, true));
    cab.addLabel({130, 7, 60, 7}, u"NRº.: "_s + QString::number(troca)).setFont(fonte(11, true)).setAlignment(Qt::AlignRight);
    blocoDoCliente(cab, 16, cdcli ? u"%1-%2"_s.arg(cdcli, 6, 10, QChar(u'0')).arg(decli) : QString(), e,
                   vendedorDe(s, venda[2]), venda[3]);

    // Returned items, then the ones taken, each list under its heading.
    auto dados = std::make_shared<TableDataSource>(QStringList(CamposDosItens) << u"lista"_s);
    // The order of this pair is the print order. Reading one kind after the other keeps the rows
    // of each list together, which the grouping by `lista` relies on, and an exchange with nothing
    // returned adds no row for that list.
    for (const auto &[st, lista] : {std::pair{u"E"_s, u"ENTRADA"_s}, std::pair{u"S"_s, u"SAÍDA"_s}}) {
        QSqlQuery q = s.exec(u"SELECT cditem_iv, deitem_iv, COALESCE(qtdesol_iv, 0), marca_iv, %1, %2 FROM t_itsven "
                             "WHERE nrven_iv = ? AND %3 = ? ORDER BY registro"_s.arg(precoComDesconto(), totalComDesconto(),
                                                                                      TipoDaLinha),
                             {troca, st});
        // Declared inside the loop, so the numbering starts at 1 again for each list.
        int n = 0;
        while (q.next()) {
            // The eighth value is the list's name, matching the field added after the seven shared
            // ones.
            dados->addRow({++n, q.value(0).toInt(), q.value(1).toString().trimmed(), mascara2(sql::money(q.value(2))),
                           q.value(3).toString().trimmed(), mascara2(sql::money(q.value(4))),
                           mascara2(sql::money(q.value(5))), lista});
        }
        q.finish();
    }
    rep.setDataSource(dados);
    // The header repeats the column titles for each list: the list's name takes 0 to 5, the titles
    // 5 to 10, within its height of 11.
    Band &grupo = rep.addGroup(u"lista"_s, u"lista"_s).header(11);
    grupo.addLabel({0, 0, 60, 5}, field(u"lista"_s)).setFont(fonte(9, true));
    colunasDosItens(grupo, 5);
    detalheDosItens(rep.addBand(BandKind::Detail, u"item"_s, 5));

    Band &f = rep.addBand(BandKind::Summary, u"resumo"_s, 44);
    f.addLabel({0, 4, 90, 5}, u"USUÁRIO: "_s + venda[4]).setFont(fonte(9));
    f.addLabel({100, 4, 90, 5}, u"TOTAL ENTRADA R$: "_s + totais.entrada.toString(2)).setFont(fonte(9)).setAlignment(Qt::AlignRight);
    f.addLabel({100, 9, 90, 5}, u"TOTAL SAÍDA R$: "_s + totais.saida.toString(2)).setFont(fonte(9)).setAlignment(Qt::AlignRight);
    // This is the total stored with the sale, not a difference worked out from the two sums above
    // it.
    f.addLabel({100, 14, 90, 5}, u"TOTAL TROCA R$: "_s + sql::money(venda[5]).toString(2))
        .setFont(fonte(9, true))
        .setAlignment(Qt::AlignRight);
    f.addLine({0, 28}, {90, 28});
    f.addLabel({0, 29, 90, 5}, u"Confirmação do Recebimento"_s).setFont(fonte(8)).setAlignment(Qt::AlignHCenter);
    // Anything but 1 is marked as a second copy, so an unexpected number never passes for the
    // first.
    if (via != 1)
        f.addLabel({0, 34, 190, 5}, u"*****  OBS.:  SEGUNDA VIA     *****"_s).setFont(fonte(9, true)).setAlignment(Qt::AlignHCenter);
    f.addLabel({0, 39, 190, 5}, u"Sistema Vendrix"_s).setFont(fonte(7, false, true));
    return rep.build();
}

} // namespace vx::sales::relatorios
