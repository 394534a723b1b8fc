/*
 * Turns one recorded exchange into a printable A4 form. LerTrocaGrafica does the database reading
 * and fills a DadosDaTrocaGrafica, working out line totals and the sum of each side on the way.
 * RelatorioDaTrocaGrafica works from that data alone, laying out the page header, the item rows
 * grouped by side and the closing totals, and GravarTrocaGrafica builds that report and stores it.
 * The data must be read first, and the same data can serve both copies, which differ only in the
 * second-copy mark.
 */
#include "sales/orders/printouts/TrocaGrafica.h"

#include "sales/orders/printouts/ArquivoDoRelatorio.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include "core/db/Session.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Numbers.h"

namespace vx::sales::impressos {

using namespace Qt::StringLiterals;
using report::Band;
using report::BandKind;

namespace {

// Reads the rows of one status and adds their totals to `soma`, which is not reset here: the
// caller has to pass a sum that starts at zero.
QList<LinhaDaTroca> linhas(Session &s, qint64 nrven, int cdemp, const QString &st, Currency &soma)
{
    QList<LinhaDaTroca> r;
    // The LEFT JOIN keeps an item row whose product is no longer in T_ITENS; it then comes without
    // DEPRODUTO. The product is matched by the item's own company (EMPITEM), which may differ from
    // the selling one (EMPVEN).
    for (const Registro &i : lerRegistros(
             s,
             u"SELECT I.*, P.DEITEM AS DEPRODUTO FROM T_ITSVEN I LEFT JOIN T_ITENS P ON P.CDITEM = I.CDITEM_IV AND "
             "P.CDEMP = I.EMPITEM WHERE I.NRVEN_IV = ? AND I.EMPVEN = ? AND I.ST = ? ORDER BY I.REGISTRO"_s,
             {nrven, cdemp, st})) {
        LinhaDaTroca l;
        l.item = i;
        l.precoLiquido = i.m("PRECPRA_IV") * (Currency::fromInt(100) - i.m("PERDES_IV")) / 100;
        // The cut comes after the multiplication: 3,33 without discount times 1,5 is 4,995 and
        // gives 4,99. The sum adds these cut totals, so the printed lines add up exactly to the
        // printed total.
        l.total = TruncaCentavos(l.precoLiquido * i.m("QTDESOL_IV"));
        soma += l.total;
        r << l;
    }
    return r;
}

} // namespace

DadosDaTrocaGrafica LerTrocaGrafica(Session &s, qint64 nrven, int cdemp)
{
    DadosDaTrocaGrafica d;
    d.troca = LerPedidoGravado(s, nrven, cdemp);
    // Each side gets its own sum, so the two calls do not depend on each other's order.
    d.devolvidos = linhas(s, nrven, cdemp, u"E"_s, d.totalDevolvido);
    d.levados = linhas(s, nrven, cdemp, u"S"_s, d.totalLevado);
    return d;
}

std::unique_ptr<report::Report> RelatorioDaTrocaGrafica(const DadosDaTrocaGrafica &d, ViaDaTroca via)
{
    const PedidoGravado &p = d.troca;
    const Registro &v = p.venda, &e = p.empresa, &c = p.cliente;
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"Troca Nº %1"_s.arg(zeros(p.numero(), 6));
    // One run of rows: what came back, then what was taken, each under its caption.
    auto t = std::make_shared<report::TableDataSource>(QStringList{u"LADO"_s, u"CDITEM"_s, u"DEITEM"_s, u"UND"_s,
                                                                   u"QTDE"_s, u"PRECO"_s, u"TOTAL"_s});
    // Appends one side's rows, each carrying the side's caption in LADO. The rows of a side have
    // to stay together because the group below breaks on that column; an empty side adds no row.
    const auto juntar = [&](const QList<LinhaDaTroca> &ls, const QString &lado) {
        for (const LinhaDaTroca &l : ls) {
            // The description recorded with the exchange wins over the product's present one,
            // which only fills in for an empty text.
            const QString descricao = l.item.t("DEITEM_IV").isEmpty() ? l.item.t("DEPRODUTO") : l.item.t("DEITEM_IV");
            t->addRow({lado, zeros(l.item.i("CDITEM_IV"), 6), descricao, l.item.t("UNDITEM_IV"),
                       quantidade(l.item.m("QTDESOL_IV")), dinheiro(l.precoLiquido), dinheiro(l.total)});
        }
    };
    juntar(d.devolvidos, u"DEVOLVIDOS (ENTRADA)"_s);
    juntar(d.levados, u"LEVADOS (SAÍDA)"_s);
    r->setDataSource(t);

    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 44);
    cab.addLabel({0, 0, 120, 6}, e.t("FANTEMP")).setFont(FonteDoRelatorio(12, true));
    cab.addLabel({0, 6, 120, 4}, e.t("ENDEMP") + u", "_s + e.t("NUMEMP") + u" - "_s + e.t("BAIEMP") + u" - "_s
                                     + e.t("CIDEMP") + u'/' + e.t("ESTEMP"))
        .setFont(FonteDoRelatorio(7));
    cab.addLabel({120, 0, 70, 6}, u"TROCA Nº "_s + zeros(p.numero(), 6))
        .setFont(FonteDoRelatorio(11, true))
        .setAlignment(Qt::AlignRight);
    if (via == ViaDaTroca::Segunda)
        cab.addLabel({120, 6, 70, 4}, u"SEGUNDA VIA"_s).setFont(FonteDoRelatorio(8, true)).setAlignment(Qt::AlignRight);
    // The frame is as wide as the printable area: 210 of the A4 page less the two margins of 10.
    cab.addBox({0, 11, 190, 26});
    // A caption takes 20 and its value starts right after it. The left column therefore ends at 1
    // + 20 + 110 = 131, just before the right one starts at 132.
    const auto par = [&](double x, double y, const QString &rotulo, const QString &valor, double largura) {
        cab.addLabel({x, y, 20, 4}, rotulo).setFont(FonteDoRelatorio(7, true));
        cab.addLabel({x + 20, y, largura, 4}, valor).setFont(FonteDoRelatorio(7));
    };
    par(1, 12, u"Cliente:"_s, zeros(v.i("CDCLI_V"), 6) + u" - "_s + c.t("DECLI"), 110);
    par(1, 16.5, u"Endereço:"_s, c.t("ENDCLI") + u", "_s + c.t("NUMCLI") + u" - "_s + c.t("BAICLI"), 110);
    par(1, 21, u"Cidade:"_s, c.t("CIDCLI") + u'/' + c.t("ESTCLI") + u"  Fone: "_s + c.t("FONECLI"), 110);
    const Registro &en = p.endereco;
    // Without a delivery address the row stays blank; the salesperson below keeps a fixed position
    // either way.
    if (en.existe())
        par(1, 25.5, u"Entrega:"_s,
            en.t("ENDE") + u' ' + en.t("COMPLEM") + u" - "_s + en.t("BAIR") + u" - "_s + en.t("CIDA") + u'/'
                + en.t("UF"),
            165);
    par(1, 30, u"Vendedor:"_s, p.vendedor.t("DEVEN"), 70);
    par(132, 12, u"Emissão:"_s, dataCurta(v.d("EMISVEN_V").date()), 36);
    // One table places both the captions of the page header and the detail fields, so a column
    // moved here moves in both. Columns are 1 apart: the code ends at 14 and the description
    // starts at 15. `campo` must be one of the data source's column names.
    const struct
    {
        const char *titulo, *campo;
        double x, w;
        Qt::Alignment a;
    } colunas[] = {{"Código", "CDITEM", 0, 14, Qt::AlignLeft},  {"Descrição", "DEITEM", 15, 95, Qt::AlignLeft},
                   {"Und", "UND", 111, 10, Qt::AlignLeft},       {"Qtde", "QTDE", 122, 18, Qt::AlignRight},
                   {"Preço", "PRECO", 141, 24, Qt::AlignRight},  {"Total", "TOTAL", 166, 24, Qt::AlignRight}};
    for (const auto &k : colunas)
        cab.addLabel({k.x, 39, k.w, 4}, QString::fromUtf8(k.titulo)).setFont(FonteDoRelatorio(7, true)).setAlignment(k.a);
    cab.addLine({0, 43.5}, {190, 43.5});

    report::Group &g = r->addGroup(u"lado"_s, u"LADO"_s);
    g.header(6).addLabel({0, 1, 100, 4.5}, report::field(u"LADO"_s)).setFont(FonteDoRelatorio(8, true));
    Band &det = r->addBand(BandKind::Detail, u"itens"_s, 4.2);
    for (const auto &k : colunas)
        det.addLabel({k.x, 0.3, k.w, 3.8}, report::field(QString::fromLatin1(k.campo)))
            .setFont(FonteDoRelatorio(7))
            .setAlignment(k.a);

    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 30);
    sum.addLine({0, 0.5}, {190, 0.5});
    // The figures use the place of the Total column (166, width 24), so they stand right under the
    // line totals.
    const auto total = [&](double y, const QString &rotulo, Currency valor, bool negrito = false) {
        sum.addLabel({100, y, 64, 4}, rotulo).setFont(FonteDoRelatorio(8, negrito)).setAlignment(Qt::AlignRight);
        sum.addLabel({166, y, 24, 4}, dinheiro(valor)).setFont(FonteDoRelatorio(8, negrito)).setAlignment(Qt::AlignRight);
    };
    total(2, u"Total devolvido:"_s, d.totalDevolvido);
    total(6.5, u"Total levado:"_s, d.totalLevado);
    total(11, u"Diferença:"_s, d.diferenca(), true);
    sum.addLine({110, 24}, {190, 24});
    sum.addLabel({110, 25, 80, 4}, u"Assinatura do Cliente"_s).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignHCenter);
    sum.addLabel({0, 25, 60, 4}, d.nomeDoSistema).setFont(FonteDoRelatorio(5.5));
    return r;
}

// Both copies go to the same path, so a second call replaces the first copy's file: use that one
// before writing the next.
QString GravarTrocaGrafica(const DadosDaTrocaGrafica &d, ViaDaTroca via)
{
    return GravarRelatorioNaHome(RelatorioDaTrocaGrafica(d, via)->build());
}

} // namespace vx::sales::impressos
