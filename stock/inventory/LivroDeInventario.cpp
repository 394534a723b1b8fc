/*
 * Builds the printable inventory book as a report object and returns it to the caller, who owns
 * it. The rows are turned into finished text first and summed on the way; the bands are then laid
 * out around them. One column table drives the data source, the column titles and the detail
 * fields, so the three stay aligned. The grand total is known before any sheet is laid out and
 * goes into the summary as fixed text.
 */
#include "stock/inventory/LivroDeInventario.h"

#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"

using namespace Qt::StringLiterals;

namespace vx::stock::inventario {

namespace {

// The book's columns: title, field of the detail line, place, alignment.
struct ColunaDoLivro
{
    const char *titulo;
    const char *campo;
    double x, largura;
    Qt::Alignment alinhamento;
};

// Places and widths share the unit of the margins: A4 is 210 wide, less 10 on each side leaves the
// 190 of Largura, and the last column ends there (165 + 25). Neighbours keep a gap of 1, as 0 + 33
// and then 34. The order here is also the order in which each row's values must be given.
constexpr ColunaDoLivro Colunas[] = {
    {"CLASSIFICAÇÃO FISCAL", "CODIGO", 0, 33, Qt::AlignLeft},
    {"DISCRIMINAÇÃO", "DISCRIMINACAO", 34, 66, Qt::AlignLeft},
    {"UNIDADE", "UNIDADE", 101, 14, Qt::AlignHCenter},
    {"QUANTIDADE", "QUANTIDADE", 116, 24, Qt::AlignRight},
    {"UNITÁRIO", "UNITARIO", 141, 23, Qt::AlignRight},
    {"TOTAL", "TOTAL", 165, 25, Qt::AlignRight},
};
constexpr double Largura = 190;

} // namespace

QString CnpjDoLivro(const QString &cnpj)
{
    const QString c = cnpj.trimmed();
    // Only the length is tested, not that the characters are digits: "12345678000195" becomes
    // "12.345.678/0001-95", while a text of any other length comes back trimmed.
    if (c.size() != 14)
        return c;
    return c.mid(0, 2) + u'.' + c.mid(2, 3) + u'.' + c.mid(5, 3) + u'/' + c.mid(8, 4) + u'-' + c.mid(12, 2);
}

std::unique_ptr<report::Report> LivroDeInventario(const QList<LinhaDoInventario> &linhas, const DadosDoLivro &dados)
{
    using report::BandKind;
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QString titulo = u"LIVRO DE REGISTRO DE INVENTÁRIO - RI - MODELO P7"_s;
    r->info().title = titulo;

    QStringList campos;
    for (const ColunaDoLivro &c : Colunas)
        campos << QString::fromLatin1(c.campo);
    auto fonte = std::make_shared<report::TableDataSource>(campos);
    Currency soma;
    for (const LinhaDoInventario &l : linhas) {
        // The sum takes the Currency value of each line, not the two-decimal text printed for it.
        const Currency total = l.total();
        soma += total;
        // Values are matched to the columns by position, so this list must follow Colunas; a
        // column added there needs its value here.
        fonte->addRow({QString::number(l.cditem), l.deitem.trimmed(), l.undven.trimmed(), l.saldo.toString(3, true),
                       l.valcmp.toString(2, true), total.toString(2, true)});
    }
    r->setDataSource(fonte);

    // Sheets go on from the number the book is at: the first carries it.
    const int antesDaPrimeira = dados.primeiraFolha - 1;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 30);
    cab.addLabel({0, 0, Largura, 7}, titulo).setFont(report::Arial(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 7, Largura, 6}, u"REGISTRO DE INVENTÁRIO"_s).setFont(report::Arial(10, true))
        .setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 14, 16, 5}, u"FIRMA:"_s).setFont(report::Arial(8, true));
    cab.addLabel({16, 14, 134, 5}, dados.firma.deemp.trimmed()).setFont(report::Arial(8));
    cab.addLabel({150, 14, 16, 5}, u"FOLHA:"_s).setFont(report::Arial(8, true));
    // The sheet number is worked out while the page is rendered, since only then is the page
    // known. With primeiraFolha = 5 the lambda holds 4, and page 1 prints 5. It captures the
    // number by value because the report outlives this call and its parameters.
    cab.addLabel({166, 14, 24, 5},
                 [antesDaPrimeira](const report::Context &ctx) { return QString::number(antesDaPrimeira + ctx.page()); })
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight)
        .setName(u"folha"_s);
    cab.addLabel({0, 19, 16, 5}, u"CNPJ:"_s).setFont(report::Arial(8, true));
    cab.addLabel({16, 19, 50, 5}, CnpjDoLivro(dados.firma.cnpj)).setFont(report::Arial(8));
    cab.addLabel({70, 19, 24, 5}, u"INSC.EST.:"_s).setFont(report::Arial(8, true));
    cab.addLabel({94, 19, 40, 5}, dados.firma.ie.trimmed()).setFont(report::Arial(8));
    cab.addLabel({0, 24, 44, 5}, u"ESTOQUE EXISTENTE EM:"_s).setFont(report::Arial(8, true));
    cab.addLabel({44, 24, 40, 5}, dados.estoqueEm).setFont(report::Arial(8));

    report::Band &colunas = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 11);
    colunas.addLine({0, 0}, {Largura, 0});
    // Spans the last two columns, unit value and total: from 141 over 49 to 190.
    colunas.addLabel({141, 1, 49, 4.5}, u"VALORES"_s).setFont(report::Arial(7, true)).setAlignment(Qt::AlignHCenter);
    report::Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // Title and value of a column are placed from the same entry, so they share left edge, width
    // and alignment.
    for (const ColunaDoLivro &c : Colunas) {
        colunas.addLabel({c.x, 5.5, c.largura, 4.5}, QString::fromUtf8(c.titulo))
            .setFont(report::Arial(7, true))
            .setAlignment(c.alinhamento);
        det.addLabel({c.x, 0, c.largura, 4.5}, report::field(QString::fromLatin1(c.campo)))
            .setFont(report::Arial(7))
            .setAlignment(c.alinhamento);
    }
    colunas.addLine({0, 10.5}, {Largura, 10.5});

    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 8);
    resumo.addLine({0, 0.5}, {Largura, 0.5});
    resumo.addLabel({90, 2, 75, 5}, u"VALOR TOTAL DO INVENTÁRIO:  R$ "_s).setFont(report::Arial(8, true))
        .setAlignment(Qt::AlignRight);
    resumo.addLabel({165, 2, 25, 5}, soma.toString(2, true)).setFont(report::Arial(8, true))
        .setAlignment(Qt::AlignRight)
        .setName(u"total"_s);
    return r;
}

} // namespace vx::stock::inventario
