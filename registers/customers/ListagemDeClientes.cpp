/*
 * Turns the raw rows of the customer list into a printable document, one line of text per
 * customer. Cells are picked by column name and copied into a small table of six text fields. The
 * header titles and the detail labels are then placed from the same position arrays, and the
 * report is built before the function returns.
 */
#include "registers/customers/ListagemDeClientes.h"

#include "core/report/DataSource.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::registers {

report::Document ListagemDeClientes(const QList<QVariantList> &linhas, const QDateTime &emissao)
{
    const QStringList &colunas = ListaDeClientes::Colunas();
    // Finds the cell by column name, so the order of the columns may change freely; an unknown
    // column or a row that is too short gives an empty text.
    auto valor = [&](const QVariantList &linha, const char *coluna) {
        const qsizetype i = colunas.indexOf(QString::fromLatin1(coluna));
        return i >= 0 && i < linha.size() ? linha.at(i).toString().trimmed() : QString();
    };
    const QStringList campos{u"cdcli"_s, u"decli"_s, u"dddcli"_s, u"fonecli"_s, u"faxcli"_s, u"endereco"_s};
    auto fonte = std::make_shared<report::TableDataSource>(campos);
    // The cells must follow the order of `campos`, the names the detail labels read them by.
    for (const QVariantList &l : linhas)
        fonte->addRow({valor(l, "cdcli"), valor(l, "decli"), valor(l, "dddcli"), valor(l, "fonecli"), valor(l, "faxcli"),
                       QStringList{valor(l, "endcli"), valor(l, "baicli"), valor(l, "cidcli"), valor(l, "estcli")}
                           .join(u' ')});

    report::Report r(report::PageSetup::a4(report::PageSetup::Orientation::Landscape));
    r.page().setMargins(8, 8, 8, 8);
    r.info().title = u"RELAÇÃO DE CLIENTES"_s;
    r.setDataSource(fonte);
    QFont negrito;
    negrito.setBold(true);
    QFont pequeno;
    pequeno.setPointSize(7);
    report::Band &topo = r.addBand(report::BandKind::PageHeader, u"cabecalho"_s, 20);
    topo.addLabel({0, 0, 180, 6}, u"RELAÇÃO DE CLIENTES"_s).setFont(negrito);
    topo.addLabel({200, 0, 80, 5}, [](const report::Context &c) { return u"PÁGINA: "_s + QString::number(c.page()); })
        .setAlignment(Qt::AlignRight);
    topo.addLabel({200, 5, 80, 5}, u"EMISSÃO: "_s + emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s)).setAlignment(Qt::AlignRight);
    topo.addLabel({0, 6, 180, 4}, u"---------------"_s);
    // In millimetres: each x is the one before plus its width (18 + 90 = 108), and the last column
    // ends at 168 + 113 = 281, the 297 of the page less two margins of 8.
    const double x[] = {0, 18, 108, 118, 143, 168};
    const double w[] = {18, 90, 10, 25, 25, 113};
    const QString titulos[] = {u"CÓDIGO"_s, u"NOME"_s, u"DDD"_s, u"FONE"_s, u"FAX"_s, u"Endereço"_s};
    for (int k = 0; k < 6; ++k)
        topo.addLabel({x[k], 13, w[k], 5}, titulos[k]).setFont(negrito);
    report::Band &linha = r.addBand(report::BandKind::Detail, u"clientes"_s, 5);
    for (int k = 0; k < 6; ++k)
        linha.addLabel({x[k], 0, w[k], 5}, report::field(campos[k])).setFont(pequeno);
    report::Band &rodape = r.addBand(report::BandKind::PageFooter, u"rodape"_s, 6);
    rodape.addLabel({0, 1, 80, 5}, u"Sistema Vendrix"_s);
    return r.build();
}

} // namespace vx::registers
