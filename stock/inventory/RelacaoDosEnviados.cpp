/*
 * Lays out a dispatch as a printed list, one row per box in the order received. The boxes become
 * rows of ready-made text in a table source, which is handed to the report; the detail band then
 * picks the texts by field name. Header, title, captions and footer are bands around it, and the
 * finished report passes to the caller unrendered.
 */
#include "stock/inventory/RelacaoDosEnviados.h"

#include "core/report/Context.h"
#include "core/report/Controls.h"
#include "core/report/Fonte.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "stock/inventory/TextoDoEstoque.h"

using namespace Qt::StringLiterals;

namespace vx::stock {

using report::BandKind;

std::unique_ptr<report::Report> RelacaoDosEnviados(const QList<CaixaDoLote> &caixas, const QDateTime &envio,
                                                   const QString &usuario)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"RELAÇÃO DE ITENS ENVIADOS"_s;
    // Millimetres between the margins: A4 is 210 wide, less 10 on each side.
    constexpr double largura = 190;
    // The order counts twice: addRow below fills the values by position, and entry i is the field
    // drawn in entry i of colunas. A new field needs its place in all three, and the loop's 7
    // raised.
    const QStringList campos{u"CDITEM"_s,   u"DEITEM"_s,   u"FABRICACAO"_s, u"VALIDADE"_s,
                             u"CAIXA"_s,    u"UNIDADES"_s, u"LOTE"_s};
    auto dados = std::make_shared<report::TableDataSource>(campos);
    // An invalid date prints as blank.
    const auto dia = [](const QDateTime &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); };
    for (const CaixaDoLote &c : caixas)
        dados->addRow({QString::number(c.cditem), c.deitem, dia(c.fabricacao), dia(c.validade), QString::number(c.caixa),
                       texto::quantidade(c.unidades, 4), QString::number(c.lote)});
    r->setDataSource(dados);

    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 9);
    cab.addLabel({0, 0, 130, 7}, u"RELAÇÃO DE ITENS ENVIADOS"_s).setFont(report::Arial(12, true));
    cab.addLabel({130, 0, 60, 7}, report::pageText(u"Pág.: %1/%2"_s))
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight)
        .setName(u"pagina"_s);
    cab.addLine({0, 8}, {largura, 8});

    report::Band &titulo = r->addBand(BandKind::Title, u"titulo"_s, 7);
    titulo.addLabel({0, 1, 95, 5}, u"Data de envio: "_s + envio.toString(u"dd/MM/yyyy"_s)).setFont(report::Arial(9));
    titulo.addLabel({95, 1, 95, 5}, u"Hora: "_s + envio.toString(u"HH:mm:ss"_s))
        .setFont(report::Arial(9))
        .setAlignment(Qt::AlignRight);

    // Codes, box, units and lot to the right; the dates centred.
    const struct
    {
        const char *titulo;
        double x, w;
        Qt::Alignment a;
    } colunas[] = {{"Código", 0, 18, Qt::AlignRight},       {"Descrição", 20, 78, Qt::AlignLeft},
                   {"Fabricação", 99, 22, Qt::AlignHCenter}, {"Validade", 122, 22, Qt::AlignHCenter},
                   {"Caixa", 145, 13, Qt::AlignRight},       {"Unidades", 159, 18, Qt::AlignRight},
                   {"Lote", 178, 12, Qt::AlignRight}};
    report::Band &titulos = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // One pass places caption and value with the same x, width and alignment, so they line up. The
    // small gaps between columns (18 to 20, 98 to 99) keep a right-aligned number off the text
    // beside it.
    for (int i = 0; i < 7; ++i) {
        const auto &c = colunas[i];
        titulos.addLabel({c.x, 0.5, c.w, 4.5}, QString::fromUtf8(c.titulo)).setFont(report::Arial(8, true)).setAlignment(c.a);
        detalhe.addLabel({c.x, 0, c.w, 4.5}, report::field(campos.at(i))).setFont(report::Arial(8)).setAlignment(c.a);
    }
    titulos.addLine({0, 5.5}, {largura, 5.5});

    report::Band &rodape = r->addBand(BandKind::PageFooter, u"rodape"_s, 7);
    rodape.addLine({0, 0.5}, {largura, 0.5});
    rodape.addLabel({0, 1.5, 95, 5}, u"Usuário: "_s + usuario).setFont(report::Arial(8)).setName(u"rlUsuario"_s);
    rodape.addLabel({95, 1.5, 95, 5}, u"Sistema Vendrix"_s).setFont(report::Arial(8)).setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::stock
