/*
 * Lays out the price adjustment report on landscape A4 and writes it out through the report
 * library. One column table drives the field names of the data source, the headings and the detail
 * cells, which keeps all three aligned. RelatorioDeReajuste returns a layout with its data
 * attached, and ExportarReajuste builds the pages from it and passes on the text that the writer
 * returns.
 */
#include "stock/products/RelatorioDeReajuste.h"

#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/RelatorioNaHome.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QFont>

namespace vx::stock {

using namespace Qt::StringLiterals;
using report::BandKind;

std::unique_ptr<report::Report> RelatorioDeReajuste(const DadosDoReajuste &d)
{
    auto r = std::make_unique<report::Report>(
        report::PageSetup::a4(report::PageSetup::Orientation::Landscape).setMargins(10, 10, 10, 10));
    r->info().title = u"Relatório de Ajuste de Preços"_s;
    // Positions are absolute: widening a column means moving those after it, and the last must
    // still end at 261 + 16 = 277, the printable width.
    const struct
    {
        double x, w;
        const char *titulo, *campo;
    } cols[] = {
        {0, 14, "Código", "cditem"},    {15, 54, "Descrição", "deitem"}, {69, 14, "C Anter", "ncusto"},
        {83, 14, "C Atual", "valcmp"},  {97, 10, "Icms", "icmsent_p"},   {107, 11, "Cofins", "piscof_p"},
        {118, 14, "Vlr Liq", "cusliq_t"}, {132, 9, "SUF", "suframa"},      {141, 9, "ST", "subtrib_p"},
        {150, 13, "Notifica", "notifica_p"}, {163, 10, "Frete", "frete_p"}, {173, 9, "IPI", "percipi"},
        {182, 14, "Acresc", "acres_t"}, {196, 12, "C Fixo", "custofix_p"}, {208, 14, "%", "_J"},
        {222, 14, "C Total", "custo_t"}, {236, 11, "MG", "margem"},       {247, 14, "Venda", "preco"},
        {261, 16, "Anter", "ValorAnt"},
    };
    QStringList campos;
    for (const auto &k : cols)
        campos << QString::fromLatin1(k.campo);
    auto dados = std::make_shared<report::TableDataSource>(campos);
    for (const LinhaDaFormacao &l : d.linhas) {
        // The calculation feeds just the "%" column, through CustoCompra; the other cells come
        // straight from the row.
        const TFormaPrecoResultado c = l.Calculo(d.modo);
        // Values are matched to `cols` by position, so a column added or moved there needs the
        // same change here. The code is padded to six digits: 42 prints as 000042, and longer
        // codes are not cut.
        dados->addRow({u"%1"_s.arg(l.cditem, 6, 10, QLatin1Char('0')), l.deitem, DinheiroExibido(l.ncusto), DinheiroExibido(l.valcmp),
                       DinheiroExibido(l.icmsent_p), DinheiroExibido(l.piscof_p), DinheiroExibido(l.cusliq_t), DinheiroExibido(l.suframa), DinheiroExibido(l.subtrib_p), DinheiroExibido(l.notifica_p),
                       DinheiroExibido(l.frete_p), DinheiroExibido(l.percipi), DinheiroExibido(l.acres_t), DinheiroExibido(l.custofix_p), DinheiroExibido(c.CustoCompra), DinheiroExibido(l.custo_t),
                       DinheiroExibido(l.margem), DinheiroExibido(l.preco), DinheiroExibido(l.valorAnt)});
    }
    r->setDataSource(dados);

    // The 297 mm of landscape A4 less the two side margins of 10.
    const double largura = 277;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 22);
    cab.addLabel({0, 0, largura, 6}, d.empresa).setFont(report::Arial(11, true)).setName(u"QRLabelEmpresa"_s);
    cab.addLabel({0, 7, largura, 6}, u"Relatório de Ajuste de Preços"_s)
        .setFont(report::Arial(12, true))
        .setAlignment(Qt::AlignHCenter);
    cab.addLabel({200, 0, 77, 5}, u"Emissão: "_s + d.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 14, 25, 5}, u"Fornecedor:"_s).setFont(report::Arial(9, true));
    cab.addLabel({25, 14, 200, 5}, d.fornecedor.isEmpty() ? u"Fornecedor:"_s : d.fornecedor)
        .setFont(report::Arial(9))
        .setName(u"QRLabelFornecedor"_s);

    report::Band &titulos = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    for (const auto &k : cols) {
        // The code and the name read from the left, the values line up on the right.
        const bool texto = qstrcmp(k.campo, "deitem") == 0 || qstrcmp(k.campo, "cditem") == 0;
        const Qt::Alignment a = texto ? Qt::AlignLeft : Qt::AlignRight;
        // Headings contain accents and are read as UTF-8; the field names are plain ASCII, so
        // Latin-1 is enough for them.
        titulos.addLabel({k.x, 0.5, k.w, 4.5}, QString::fromUtf8(k.titulo)).setFont(report::Arial(7, true)).setAlignment(a);
        detalhe.addLabel({k.x, 0, k.w, 4.5}, report::field(QString::fromLatin1(k.campo))).setFont(report::Arial(7)).setAlignment(a);
    }
    // Headings end at 0.5 + 4.5 = 5, so the rule at 5.5 clears them and still fits the band's
    // height of 6.
    titulos.addLine({0, 5.5}, {largura, 5.5});
    report::Band &rodape = r->addBand(BandKind::PageFooter, u"rodape"_s, 6);
    // A function instead of fixed text, because the page number differs on each page and is not
    // known during layout.
    rodape.addLabel({0, 1, largura, 5}, [](const report::Context &c) { return u"Page "_s + QString::number(c.page()); })
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    return r;
}

QString ExportarReajuste(const DadosDoReajuste &d)
{
    // The temporary report lives until the end of this statement, so it is still there while the
    // pages are written.
    return report::GravarRelatorioNaHome(RelatorioDeReajuste(d)->build());
}

} // namespace vx::stock
