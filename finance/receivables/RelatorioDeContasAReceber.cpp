/*
 * Builds the receivables report from prepared lines and a description of captions, totals and
 * layout. The column list is the centre: headings, detail fields, group sums and column totals all
 * take their position from it, so a column absent from the chosen layout also loses its sum and
 * total. Group sums are worked out by the report while printing and the two balances are added up
 * here, but the remaining totals arrive as finished text from the caller and are printed
 * unchecked.
 */
#include "finance/receivables/RelatorioDeContasAReceber.h"

#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "finance/receivables/PecasDeRelatorio.h"

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

using namespace report;
using namespace pecas;

// 297 mm less the two side margins of 8; it must follow any change to the margins set on the page.
constexpr double LarguraDaPagina = 281; // A4 landscape within its margins, in mm

QString dataLonga(const QDate &d)
{
    return data(d, "dd/MM/yyyy");
}

// The columns in the report's order; the four after "Dias" change with
// the detail.
QList<Coluna> colunasDoRelatorio(const RelatorioDeReceber &r)
{
    // Each entry gives the heading, the table field, the left edge and the width in mm. The field
    // name must be one of those declared for the data source, and it is also the key by which sums
    // and totals find their column.
    QList<Coluna> c{
        {r.rotuloDaEmpresa, u"codemp"_s, 0, 8},
        {u"Cliente"_s, u"cliente"_s, 8, 50},
        {u"Título"_s, u"titulo"_s, 59, 16},
        {u"Emissão"_s, u"dtreg"_s, 76, 15},
        {u"Nota Fisc"_s, u"numnf"_s, 92, 14},
        {u"PGTO"_s, u"detpg"_s, 107, 18},
        {u"Portador"_s, u"deban"_s, 126, 22},
        {u"Valor"_s, u"valtit"_s, 148, 17, true},
        {u"Vencto"_s, u"ventit"_s, 167, 15},
        {u"Dias"_s, u"dias"_s, 182, 8},
    };
    // Both variants fill the same span, 190 to 249 mm (233 + 16 or 219 + 30), so "Total" and "ST"
    // keep their place whichever is chosen.
    if (r.detalhado)
        c << Coluna{u"Jur+Mult"_s, u"jurmul"_s, 190, 15, true} << Coluna{u"Custas"_s, u"custas"_s, 205, 14, true}
          << Coluna{u"Desc"_s, u"vldesc"_s, 219, 14, true} << Coluna{u"Recebido"_s, u"pctit"_s, 233, 16, true};
    else
        c << Coluna{u"Vendedor"_s, u"deven"_s, 190, 15} << Coluna{u"Fone"_s, u"fonecli"_s, 205, 14}
          << Coluna{u"Observação"_s, u"obstit"_s, 219, 30};
    c << Coluna{u"Total"_s, u"saldo"_s, 249, 20, true} << Coluna{u"ST"_s, u"statit"_s, 271, 8};
    return c;
}

// Where a money column lies, for its sums and totals.
const Coluna *coluna(const QList<Coluna> &colunas, const QString &campo)
{
    // The pointer refers to an element of the caller's list, so that list must outlive it and stay
    // unchanged. A field the layout lacks, such as "jurmul" without the detail, gives null, which
    // the callers take as nothing to print.
    for (const Coluna &c : colunas)
        if (c.campo == campo)
            return &c;
    return nullptr;
}

} // namespace

SaldosDoRelatorio SomarSaldos(const QList<LinhaDoRelatorioDeReceber> &linhas)
{
    // Three lines with balances of 100 at 0 days, 50 at 3 days and 30 with status "C" give 100 to
    // fall due and 50 overdue; the cancelled 30 enters neither. An empty list leaves both at zero.
    SaldosDoRelatorio s;
    for (const LinhaDoRelatorioDeReceber &l : linhas)
        if (l.statit != u"C"_s)
            (l.dias <= 0 ? s.vencer : s.vencidas) += l.saldo;
    return s;
}

std::unique_ptr<report::Report> MontarRelatorioDeReceber(const QList<LinhaDoRelatorioDeReceber> &linhas,
                                                         const RelatorioDeReceber &r)
{
    auto rep = std::make_unique<Report>(PageSetup::a4(PageSetup::Orientation::Landscape).setMargins(8, 8, 8, 8));
    rep->info().title = r.titulo;
    // The rows below are filled by position in this order, including the fields that only one of
    // the two layouts prints.
    auto dados = std::make_shared<TableDataSource>(QStringList{
        u"codemp"_s, u"cliente"_s, u"titulo"_s, u"dtreg"_s, u"numnf"_s, u"detpg"_s, u"deban"_s, u"valtit"_s,
        u"ventit"_s, u"dias"_s, u"jurmul"_s, u"custas"_s, u"vldesc"_s, u"pctit"_s, u"saldo"_s, u"statit"_s,
        u"deven"_s, u"fonecli"_s, u"obstit"_s, u"grupo"_s});
    // Lines go in as the caller ordered them, with no sorting here, so lines of one group must
    // already stand together. A line without a key of its own is grouped by the text of its due
    // date.
    for (const LinhaDoRelatorioDeReceber &l : linhas)
        dados->addRow({l.codemp, l.cliente, l.titulo, dataLonga(l.dtreg), l.numnf, l.detpg, l.deban, dinheiro(l.valtit),
                       dataLonga(l.ventit), l.dias, dinheiro(l.jurmul), dinheiro(l.custas), dinheiro(l.vldesc),
                       dinheiro(l.pctit), dinheiro(l.saldo), l.statit, l.deven, l.fonecli, l.obstit,
                       l.grupo.isEmpty() ? dataLonga(l.ventit) : l.grupo});
    rep->setDataSource(dados);
    const QList<Coluna> colunas = colunasDoRelatorio(r);

    Band &cab = rep->addBand(BandKind::PageHeader, u"cabecalho"_s, 24);
    cab.addLabel({0, 0, 120, 5}, r.produto).setFont(fonte(8));
    const QDateTime emissao = r.emissao;
    cab.addLabel({LarguraDaPagina - 70, 0, 70, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 5, LarguraDaPagina, 7}, r.titulo).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({LarguraDaPagina - 40, 6, 40, 5}, [](const Context &c) { return u"Página# "_s + QString::number(c.page()); })
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 12, 14, 5}, u"Período"_s).setFont(fonte(8, true));
    cab.addLabel({14, 12, 100, 5}, r.periodo).setFont(fonte(8)).setName(u"QRLabel199"_s);
    // Without a value the label is left out altogether; an empty text would still print the bare
    // "Empresa: ".
    if (r.empresa)
        cab.addLabel({120, 12, 120, 5}, u"Empresa: "_s + *r.empresa).setFont(fonte(8)).setName(u"QRLabEmp"_s);
    titulos(cab, colunas, 18);
    cab.addLine({0, 23.5}, {LarguraDaPagina, 23.5});

    Group &g = rep->addGroup(u"QRGroup2"_s, u"grupo"_s);
    Band &rodapeDoGrupo = g.footer(5.5);
    const Coluna *primeira = nullptr;
    // Names without a column in this layout are passed over. The leftmost summed column is
    // remembered whatever the order of the names, because the caption has to stand to its left.
    for (const QString &campo : r.somasDoGrupo)
        if (const Coluna *c = coluna(colunas, campo)) {
            if (!primeira || c->x < primeira->x)
                primeira = c;
            // The label starts 6 mm early to give large sums room, yet keeps the column's right
            // edge: for "saldo" it runs from 243 to 269, where the column ends (249 + 20).
            rodapeDoGrupo.addLabel({c->x - 6, 0.5, c->w + 6, 4.5}, sumText(campo, Scope::Group))
                .setFont(fonte(7, true))
                .setAlignment(Qt::AlignRight);
        }
    // With "saldo" alone the caption runs from 201 to 241, 2 mm short of the sum. When no column
    // was found there is no caption either.
    if (primeira)
        rodapeDoGrupo.addLabel({primeira->x - 48, 0.5, 40, 4.5}, r.rotuloDoGrupo)
            .setFont(fonte(7, true))
            .setAlignment(Qt::AlignRight);

    campos(rep->addBand(BandKind::Detail, u"detalhe"_s, 4.2), colunas, 4.2);

    const SaldosDoRelatorio saldos = SomarSaldos(linhas);
    // The height grows with the notes so that the last one fits: two notes give 8 + 5.5 * 5 = 35.5
    // mm, and the second ends at 29 + 4.5 = 33.5.
    Band &sum = rep->addBand(BandKind::Summary, u"totais"_s, 8 + 5.5 * (3 + r.notas.size()));
    sum.addLine({0, 0.5}, {LarguraDaPagina, 0.5});
    // Prints a total only if its column is in the layout and its text is not empty, so the four
    // detail totals disappear with their columns even when the caller filled them.
    const auto total = [&](const QString &campo, const QString &texto, const QString &nome) {
        if (const Coluna *c = coluna(colunas, campo); c && !texto.isEmpty())
            sum.addLabel({c->x - 6, 1.5, c->w + 6, 4.5}, texto).setFont(fonte(7, true)).setAlignment(Qt::AlignRight).setName(nome);
    };
    total(u"valtit"_s, r.totalValor, u"QRTotalValtit"_s);
    total(u"jurmul"_s, r.totalJurosMultas, u"QRTotalJurosMultas"_s);
    total(u"custas"_s, r.totalCustas, u"QRTotalCustas"_s);
    total(u"vldesc"_s, r.totalDesc, u"QRTotalDesc"_s);
    total(u"pctit"_s, r.totalRecebido, u"QRTotalPCTIT"_s);
    const auto par = [&](double x, double y, const QString &rotulo, const QString &valor, const QString &nome) {
        sum.addLabel({x, y, 40, 4.5}, rotulo).setFont(fonte(8, true));
        sum.addLabel({x + 40, y, 30, 4.5}, valor).setFont(fonte(8)).setAlignment(Qt::AlignRight).setName(nome);
    };
    par(0, 7, u"Vencer"_s, saldos.vencer.toString(2), u"QRvencer"_s);
    par(0, 12.5, u"Vencidas"_s, saldos.vencidas.toString(2), u"QRVencidas"_s);
    par(148, 7, u"Total com Juros -->"_s, r.totalComJuros, u"QRtotCJ"_s);
    par(148, 12.5, u"Total sem Juros -->"_s, r.totalSemJuros, u"QRtotsj"_s);
    // The count takes in cancelled lines as well, unlike the two balances above.
    sum.addLabel({0, 18, 90, 4.5}, r.rotuloDaContagem + QString::number(linhas.size()))
        .setFont(fonte(8, true))
        .setName(u"QRLabel221"_s);
    for (qsizetype i = 0; i < r.notas.size(); ++i)
        sum.addLabel({0, 23.5 + 5.5 * double(i), 120, 4.5}, r.notas[i]).setFont(fonte(8));
    return rep;
}

} // namespace vx::finance
