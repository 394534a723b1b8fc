/*
 * Builds three printouts of received payments, by payment type, by settlement date, and as a
 * general list with optional daily totals. Each starts from the same empty portrait page, copies
 * the caller's rows into a TableDataSource and lays out bands that refer to its fields by name, so
 * a row's values must follow the order of the declared field names. Group totals are left to the
 * report through sumText, while grand totals are summed in the loop that fills the rows. Nothing
 * is sorted here: rows of one day must already be together for the daily groups to hold.
 */
#include "finance/receivables/RelatoriosDeRecebidas.h"

#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "finance/receivables/PecasDeRelatorio.h"

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

using namespace report;
using namespace pecas;

// The margins of 10 leave 210 - 20 = 190 of width, which the column tables below are drawn for;
// other margins would mean new positions in all of them.
std::unique_ptr<Report> novo(const QString &titulo)
{
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = titulo;
    return r;
}

// "Emissão: ", "Página# " and "Período" under the title of a page header.
void emissaoEPeriodo(Band &cab, const CabecalhoDeRecebidas &c, double y, const QString &extra = {})
{
    // Takes two lines from `y` down: with y = 14 they start at 14 and 18.5 and end at 22.5, which
    // leaves room for the column titles at 24.
    cab.addLabel({0, y, 60, 4}, u"Emissão: "_s + c.emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s)).setFont(fonte(8));
    cab.addLabel({Largura - 40, y, 40, 4}, paginaNumero()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, y + 4.5, 100, 4}, u"Período "_s + c.ini + u" - "_s + c.fin).setFont(fonte(8));
    // A text of nothing but spaces counts as none, so no label is added for it.
    if (!extra.trimmed().isEmpty())
        cab.addLabel({100, y + 4.5, 90, 4}, extra).setFont(fonte(8)).setAlignment(Qt::AlignRight);
}

// Takes finished text only. Totals that the report itself works out per group go straight to
// addLabel with sumText and repeat the same font and alignment there.
Label &negrito(Band &b, QRectF rect, const QString &texto, Qt::Alignment a = Qt::AlignRight)
{
    return b.addLabel(rect, texto).setFont(fonte(8, true)).setAlignment(a);
}

// A grouped line counts no days.
QString dias(const BaixaRecebida &b)
{
    return QString::number(b.dias());
}

// Leaves the cell blank instead of printing "0" for a title or sequence number that is zero.
QString numeroOuVazio(int n)
{
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

// Prints one row per payment type as already totalled by the caller, then a summary with the sum
// of those totals and the number of types. An empty list still gives the header and the summary.
std::unique_ptr<report::Report> MontarRelatorioDeRecebidasPorTipo(const QList<RecebidoPorTipo> &tipos,
                                                                  const CabecalhoDeRecebidas &c)
{
    auto r = novo(u"CONTAS RECEBIDAS POR TIPOS DE PAGAMENTOS"_s);
    const QList<Coluna> colunas{{u"Código"_s, u"codigo"_s, 0, 20},
                                {u"Tipo de Pagamento"_s, u"tipo"_s, 22, 120},
                                {u"Valor"_s, u"valor"_s, 150, 40, true}};
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 29);
    cab.addLabel({0, 0, Largura, 5}, c.fantasia).setFont(fonte(9, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 5.5, Largura, 7}, u"CONTAS RECEBIDAS POR TIPOS DE PAGAMENTOS"_s)
        .setFont(fonte(11, true))
        .setAlignment(Qt::AlignHCenter);
    emissaoEPeriodo(cab, c, 14);
    titulos(cab, colunas, 24);
    auto dados = std::make_shared<TableDataSource>(QStringList{u"codigo"_s, u"tipo"_s, u"valor"_s});
    Currency soma;
    for (const RecebidoPorTipo &t : tipos) {
        // Pads the code with zeros to at least three digits: 7 becomes "007", while 1234 stays
        // whole because the width is a minimum.
        dados->addRow({u"%1"_s.arg(t.cdtpg, 3, 10, QChar(u'0')), t.detpg, dinheiro(t.total)});
        soma += t.total;
    }
    r->setDataSource(dados);
    campos(r->addBand(BandKind::Detail, u"detalhe"_s, 4.5), colunas, 4.5);
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 14);
    sum.addLine({0, 0.5}, {Largura, 0.5});
    negrito(sum, {100, 1.5, 45, 4}, u"Total Geral"_s);
    negrito(sum, {150, 1.5, 40, 4}, soma.toString(2));
    // Counts the rows printed, that is the payment types, not the receipts behind them.
    negrito(sum, {100, 6, 45, 4}, inteiro(tipos.size()));
    sum.addLabel({0, 10, Largura, 4}, c.sistema).setFont(fonte(7)).setAlignment(Qt::AlignHCenter);
    return r;
}

// Groups the receipts by settlement day and closes each day with the sums of title value and
// received value. There is no summary band, so this printout carries no grand total.
std::unique_ptr<report::Report> MontarRelatorioDeRecebidasPorBaixa(const QList<BaixaRecebida> &baixas,
                                                                   const CabecalhoDeRecebidas &c)
{
    auto r = novo(u"CONTAS RECEBIDAS POR DATA DE BAIXA"_s);
    const QList<Coluna> colunas{{u"Título"_s, u"titulo"_s, 0, 22},         {u"Cliente"_s, u"cliente"_s, 23, 62},
                                {u"Vencto"_s, u"vencto"_s, 86, 18},         {u"Vl. Titulo"_s, u"valtit"_s, 105, 24, true},
                                {u"Vl. Recebido"_s, u"valor"_s, 130, 24, true}, {u"Pagamento"_s, u"pagamento"_s, 157, 33}};
    // The heading goes in a title band and not in a page header, and the column titles are left to
    // the group header so that they come again with each date.
    Band &titulo = r->addBand(BandKind::Title, u"titulo"_s, 22);
    titulo.addLabel({0, 0, Largura, 7}, u"CONTAS RECEBIDAS POR DATA DE BAIXA"_s)
        .setFont(fonte(11, true))
        .setAlignment(Qt::AlignHCenter);
    titulo.addLabel({0, 8, 100, 4}, u"Periodo: "_s + c.ini + u" a "_s + c.fin).setFont(fonte(8));
    // A company name that is empty or only spaces stands for all companies and prints "Todas".
    titulo.addLabel({0, 12.5, 100, 4},
                    c.empresa.trimmed().isEmpty() ? u"Empresa : Todas "_s : u"Empresa : "_s + c.empresa)
        .setFont(fonte(8));
    titulo.addLabel({Largura - 60, 8, 60, 4}, u"Emitido em : "_s + c.emissao.toString(u"dd/MM/yyyy"_s))
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"titulo"_s, u"cliente"_s, u"vencto"_s, u"valtit"_s, u"valor"_s, u"pagamento"_s, u"dia"_s});
    for (const BaixaRecebida &b : baixas)
        dados->addRow({numeroOuVazio(b.nrtit), b.decli, data(b.ventit, "dd/MM/yyyy"), dinheiro(b.valtit),
                       dinheiro(b.valor), b.detpg, data(b.dtbai.date(), "dd/MM/yyyy")});
    r->setDataSource(dados);
    Group &g = r->addGroup(u"baixa"_s, u"dia"_s);
    Band &gh = g.header(11);
    gh.addLabel({0, 1, 30, 4}, u"DATA DA BAIXA:"_s).setFont(fonte(8, true));
    gh.addLabel({31, 1, 30, 4}, field(u"dia"_s)).setFont(fonte(8, true));
    titulos(gh, colunas, 6);
    Band &gf = g.footer(7);
    gf.addLine({100, 0.5}, {Largura, 0.5});
    negrito(gf, {60, 1.5, 40, 4}, u"TOTAIS"_s);
    // Position and width repeat those of the "Vl. Titulo" column, 105 and 24, as the next label
    // repeats those of "Vl. Recebido"; if a column moves, its sum has to be moved by hand.
    gf.addLabel({105, 1.5, 24, 4}, sumText(u"valtit"_s)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    gf.addLabel({130, 1.5, 24, 4}, sumText(u"valor"_s)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    campos(r->addBand(BandKind::Detail, u"detalhe"_s, 4.5), colunas, 4.5);
    return r;
}

// `totalDoDia` switches four things together: the set of columns, the name at the top, the daily
// group, and the interest totals at the end. Both forms are filled from the same rows.
std::unique_ptr<report::Report> MontarRelatorioDeRecebidas(const QList<BaixaRecebida> &baixas,
                                                           const CabecalhoDeRecebidas &c, bool totalDoDia)
{
    auto r = novo(u"C O N T A S   R E C E B I D A S"_s);
    QList<Coluna> colunas;
    // Both sets use fields of the one source declared below. The payment type is a column only in
    // the daily form; without it the other columns are wider and in another order.
    if (totalDoDia)
        colunas = {{u"Baixa"_s, u"baixa"_s, 0, 14},     {u"Cliente"_s, u"cliente"_s, 15, 35},
                   {u"Título"_s, u"titulo"_s, 51, 12},  {u"Valor"_s, u"valor"_s, 64, 18, true},
                   {u"Pagto"_s, u"pagto"_s, 84, 17},    {u"Obs"_s, u"obs"_s, 102, 19},
                   {u"Seq"_s, u"seq"_s, 122, 6},        {u"Vencto"_s, u"vencto"_s, 129, 14},
                   {u"Dias"_s, u"dias"_s, 144, 7},      {u"N. Fiscal"_s, u"nf"_s, 152, 16},
                   {u"Vendedor"_s, u"vendedor"_s, 169, 21}};
    else
        colunas = {{u"Baixa"_s, u"baixa"_s, 0, 15},     {u"Título"_s, u"titulo"_s, 16, 14},
                   {u"Vendedor"_s, u"vendedor"_s, 31, 24}, {u"Cliente"_s, u"cliente"_s, 56, 38},
                   {u"Valor"_s, u"valor"_s, 95, 20, true}, {u"Obs"_s, u"obs"_s, 117, 22},
                   {u"Seq"_s, u"seq"_s, 140, 7},        {u"Vencto"_s, u"vencto"_s, 148, 15},
                   {u"Dias"_s, u"dias"_s, 164, 8},      {u"N. Fiscal"_s, u"nf"_s, 173, 17}};
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 29);
    // The daily form is headed by the company, the plain one by the system's name.
    cab.addLabel({0, 0, Largura, 5}, totalDoDia ? c.empresa : c.sistema)
        .setFont(fonte(9, true))
        .setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 5.5, Largura, 7}, u"C O N T A S   R E C E B I D A S"_s)
        .setFont(fonte(11, true))
        .setAlignment(Qt::AlignHCenter);
    emissaoEPeriodo(cab, c, 14, c.vendedor);
    titulos(cab, colunas, 24);
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"baixa"_s, u"cliente"_s, u"titulo"_s, u"valor"_s, u"pagto"_s, u"obs"_s, u"seq"_s, u"vencto"_s,
                    u"dias"_s, u"nf"_s, u"vendedor"_s, u"dia"_s});
    Currency soma, recebidos, aReceber;
    for (const BaixaRecebida &b : baixas) {
        // The day goes in twice: first as the text for the "Baixa" column, and last as a key such
        // as "2024-03-05" that only the group reads. The key thus stays the same if the format of
        // the printed date is changed.
        dados->addRow({data(b.dtbai.date()), b.decli, numeroOuVazio(b.nrtit), dinheiro(b.valor), b.detpg, b.obs,
                       numeroOuVazio(b.seqtit), data(b.ventit), dias(b), b.numnf, b.deven,
                       data(b.dtbai.date(), "yyyy-MM-dd")});
        soma += b.valor;
        // Both interest sums are gathered in either form, though only the daily one prints them.
        recebidos += b.jurosRecebidos();
        aReceber += b.jurosAReceber();
    }
    r->setDataSource(dados);
    if (totalDoDia) {
        // The group gets a footer and no header, so days are separated only by their total. The
        // footer's sum sits at 64 with width 18, the place of the value column in the daily
        // layout.
        Group &g = r->addGroup(u"dia"_s, u"dia"_s);
        Band &gf = g.footer(6);
        negrito(gf, {20, 0.5, 43, 4}, u"Total do dia"_s);
        gf.addLabel({64, 0.5, 18, 4}, sumText(u"valor"_s)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    }
    campos(r->addBand(BandKind::Detail, u"detalhe"_s, 4.5), colunas, 4.5);
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, totalDoDia ? 20 : 11);
    sum.addLine({0, 0.5}, {Largura, 0.5});
    negrito(sum, {30, 1.5, 40, 4}, u"Total Geral"_s);
    // The position follows the value column, which starts at 64 in one form and 95 in the other.
    // In the daily form 62 + 20 ends at 82, the column's right edge, with 2 more to the left for a
    // longer total. The literals need their decimals: an int chosen at run time would be a
    // narrowing conversion inside the braces and would not compile.
    negrito(sum, {totalDoDia ? 62.0 : 93.0, 1.5, 20, 4}, soma.toString(2));
    // The number of receipts listed, printed under the caption and not under the amount.
    negrito(sum, {30, 6, 40, 4}, inteiro(baixas.size()));
    if (totalDoDia) {
        negrito(sum, {100, 1.5, 45, 4}, u"Juros a Receber:"_s);
        negrito(sum, {146, 1.5, 44, 4}, aReceber.toString(2));
        negrito(sum, {100, 6, 45, 4}, u"Juros Recebidos:"_s);
        negrito(sum, {146, 6, 44, 4}, recebidos.toString(2));
    }
    return r;
}

} // namespace vx::finance
