/*
 * Lays out tabular reports from a description of their headings, columns, totals and footer, and
 * turns query results into the rows such a report reads. Montar translates the description into
 * report bands, with the header first and the summary and page footer last, and then builds the
 * document. Values and sums are passed as functions that the report calls with its current
 * context, so they are worked out during the build and not when the description is filled in.
 * Fields are looked up by name, and the rows made here have lower-case names.
 */
#include "sales/reports/RelatorioEmColunas.h"

#include "core/report/DataSource.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"

#include <QFont>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::colunas {

using namespace vx::report;

namespace {

using F = FormatoDaColuna;

// Used for both the captions and the values of a column, so that a number and its heading end at
// the same edge.
Qt::Alignment alinhamento(F formato)
{
    return formato == F::Moeda || formato == F::Numero || formato == F::Decimais || formato == F::Contagem
               ? Qt::AlignRight
               : Qt::AlignLeft;
}

QFont fonte(int pt, bool negrito = false, bool italico = false)
{
    QFont f(u"Arial"_s, pt);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

} // namespace

// The rows are printed in the order given; sorting is left to the caller. All positions in the
// description are measured in millimetres from the left margin.
Document Montar(const Impresso &imp, const QList<QVariantMap> &linhas, const QDateTime &emissao)
{
    const bool deitado = imp.orientacao == PageSetup::Orientation::Landscape;
    // imp.papel is the upright sheet and is turned here: 210 by 297 becomes 297 by 210, which
    // leaves a width of 281 between the margins.
    const QSizeF papel = deitado ? imp.papel.transposed() : imp.papel;
    Report rep(PageSetup::custom(papel).setMargins(8, 8, 8, 8));
    // value() gives an empty title when the header has fewer than two lines.
    rep.info().title = imp.cabecalho.value(1);
    const double largura = papel.width() - 16;
    // The source holds its own copy of the list. A field that a row lacks comes out as a null
    // value.
    auto fonteDados = std::make_shared<CallbackDataSource>(int(linhas.size()), [linhas](int linha, const QString &campo) {
        return linhas.at(linha).value(campo);
    });
    rep.setDataSource(fonteDados);

    // Each header line takes 6 mm and the column captions and rule take 8 more: three lines give
    // 26, with the captions at 19 and the rule at 25.
    const double alturaDoCabecalho = 6.0 * imp.cabecalho.size() + 8;
    Band &cab = rep.addBand(imp.cabecalhoSoNaPrimeira ? BandKind::Title : BandKind::PageHeader, u"cabecalho"_s,
                            alturaDoCabecalho);
    for (int i = 0; i < imp.cabecalho.size(); ++i) {
        // A centred line keeps clear of the page and issue captions on
        // both sides, so that it sits in the middle of the page.
        const bool centrada = i >= 1 && imp.cabecalhoCentrado;
        const Qt::Alignment a = imp.alinhamentoDoCabecalho.value(i, Qt::AlignLeft);
        // A left-aligned line stops 60 mm before the right edge, where the page and issue captions
        // stand. A line with another alignment gets the full width, since its position depends on
        // both edges.
        const QRectF onde = centrada ? QRectF{60, 6.0 * i, largura - 120, 5}
                                     : QRectF{0, 6.0 * i, a == Qt::AlignLeft ? largura - 60 : largura, 5};
        auto &rotulo =
            cab.addLabel(onde, imp.cabecalho[i])
                .setFont(fonte(i == 1 ? 11 : 8, i == 1 || imp.cabecalhoEmNegrito.contains(i),
                               imp.cabecalhoEmItalico.contains(i)));
        if (centrada)
            rotulo.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        else if (a != Qt::AlignLeft)
            rotulo.setAlignment(a);
    }
    if (imp.paginaNoCabecalho) {
        const QString pagina = imp.rotuloDaPagina;
        // A page pattern, when given, replaces the label followed by the page number.
        const TextFn textoDaPagina = imp.padraoDaPagina.isEmpty()
            ? TextFn([pagina](const Context &c) { return pagina + QString::number(c.page()); })
            : pageText(imp.padraoDaPagina);
        cab.addLabel({largura - 60, 0, 60, 5}, textoDaPagina).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    }
    if (imp.emissaoNoCabecalho)
        cab.addLabel({largura - 60, 6, 60, 5}, imp.rotuloDaEmissao + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
            .setFont(fonte(8))
            .setAlignment(Qt::AlignRight);
    const double y = 6.0 * imp.cabecalho.size() + 1;
    for (const Coluna &c : imp.colunas)
        cab.addLabel({c.x, y, c.largura, 5}, c.titulo)
            .setFont(fonte(7, true))
            .setAlignment(alinhamento(c.formato));
    cab.addLine({0, alturaDoCabecalho - 1}, {largura, alturaDoCabecalho - 1});
    if (imp.cabecalhoEmMoldura)
        cab.addBox({0, 0, largura, alturaDoCabecalho - 0.5}).setBorderMm(0.2);

    if (!imp.grupo.isEmpty()) {
        const QString campo = imp.grupo;
        // The group key is the date as it would be printed, not the stored value, so rows whose
        // dates read the same share one group.
        Group &g = rep.addGroup(u"grupo"_s, [campo](const Context &c) {
            return QVariant(TextoDaColuna(c.value(campo), F::Data));
        });
        Band &rodapeDoGrupo = g.footer(6);
        rodapeDoGrupo.addLabel({0, 0.5, 60, 5}, imp.rotuloDoGrupo).setFont(fonte(7, true));
        for (const auto &[soma, x] : imp.somasDoGrupo)
            rodapeDoGrupo.addLabel({x, 0.5, 22, 5}, sumText(soma, Scope::Group)).setFont(fonte(7, true)).setAlignment(Qt::AlignRight);
    }

    Band &det = rep.addBand(BandKind::Detail, u"detalhe"_s, imp.segundaLinha.isEmpty() ? 4.5 : 8.5);
    if (imp.zebrado)
        det.addBox({0, 0, largura, det.height()})
            .setBorderMm(0)
            .setFill(QColor(0xC0, 0xC0, 0xC0))
            .setVisibleWhen([](const Context &c) { return c.row() % 2 == 1; });
    for (const Coluna &c : imp.colunas) {
        const QString campo = c.campo;
        const F formato = c.formato;
        det.addLabel({c.x, 0, c.largura, 4.5}, [campo, formato](const Context &ctx) {
               return TextoDaColuna(ctx.value(campo), formato);
           })
            .setFont(fonte(7))
            .setAlignment(alinhamento(formato));
    }
    // The second line starts under the fifth column, so at least five columns are needed for it to
    // be printed; the test also keeps index 4 in range.
    if (!imp.segundaLinha.isEmpty() && imp.colunas.size() > 4) {
        const Coluna &c = imp.colunas[4];
        double x = c.x;
        std::vector<report::Control *> segunda;
        if (!imp.rotuloDaSegundaLinha.isEmpty()) {
            // The caption takes up to 12 mm, or less near the right edge, and the text gets the
            // rest: from 119 on a width of 281, the caption ends at 131 and the text has 150.
            const double w = std::min(12.0, largura - x);
            segunda.push_back(&det.addLabel({x, 4, w, 4.5}, imp.rotuloDaSegundaLinha).setFont(fonte(6, true)));
            x += w;
        }
        segunda.push_back(&det.addLabel({x, 4, largura - x, 4.5}, field(imp.segundaLinha)).setFont(fonte(6)));
        // The condition does two things: it hides the controls of the second line and brings the
        // row back to 4.5 mm, as hiding alone would leave an empty strip under the row.
        if (const auto quando = imp.segundaLinhaQuando) {
            for (report::Control *controle : segunda)
                controle->setVisibleWhen(quando);
            det.setBeforePrint([quando](BandEvent &e) {
                if (!quando(e.context))
                    e.height = 4.5;
            });
        }
    }

    // Totals stand two to a line, so the count is halved and rounded up: three totals need two
    // lines, 6 * 2 + 4 = 16 mm.
    Band &sumario = rep.addBand(BandKind::Summary, u"sumario"_s, 6.0 * ((imp.totais.size() + 1) / 2) + 4);
    sumario.addLine({0, 0.5}, {largura, 0.5});
    for (int i = 0; i < imp.totais.size(); ++i) {
        const Total &t = imp.totais[i];
        // Whole-number division pairs the totals: 0 and 1 print at 2 mm, 2 and 3 at 8. Their x
        // keeps the two of a pair apart.
        const double linha = 2 + 6.0 * (i / 2);
        sumario.addLabel({t.x, linha, 45, 5}, t.rotulo).setFont(fonte(8, true));
        sumario.addLabel({t.x + 45, linha, 30, 5}, t.texto).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    }
    // A sum is printed under the first column that shows its field; a field without a column
    // prints nothing.
    for (const auto &[campo, texto] : imp.somasNasColunas)
        for (const Coluna &c : imp.colunas)
            if (c.campo == campo) {
                sumario.addLabel({c.x, 2, c.largura, 5}, texto).setFont(fonte(7, true)).setAlignment(Qt::AlignRight);
                break;
            }
    if (!imp.rodape.isEmpty()) {
        // The extra millimetre makes room for the lower rule at 6.5.
        Band &rodape = rep.addBand(BandKind::PageFooter, u"rodape"_s, imp.rodapeEntreRegras ? 7 : 6);
        rodape.addLabel({0, 1, largura, 5}, imp.rodape).setFont(fonte(7, false, imp.rodapeEmItalico));
        if (imp.rodapeEntreRegras) {
            rodape.addLine({0, 0.5}, {largura, 0.5});
            rodape.addLine({0, 6.5}, {largura, 6.5});
        }
    }
    return rep.build();
}

TextFn Fixo(const QString &t)
{
    // The text is captured by value, as the function may be called after the caller's string has
    // gone.
    return [t](const Context &) { return t; };
}

TextFn Soma(const QString &campo)
{
    return sumText(campo, Scope::Report);
}

TextFn SomaDecimal(const QString &campo)
{
    // Adds up the field as currency over the whole report and shows it with two decimals, where
    // Soma leaves the format to sumText.
    return [campo](const Context &c) { return NumeroExibido(c.sumCurrency(campo, Scope::Report), 2); };
}

// Reads from the query's current position to its end, so it must have been executed and not yet
// advanced, or the rows already passed are missing.
QList<QVariantMap> LinhasDaConsulta(QSqlQuery &consulta, const QStringList &datas, const QStringList &dinheiro)
{
    QList<QVariantMap> r;
    while (consulta.next()) {
        QVariantMap l;
        const QSqlRecord rec = consulta.record();
        for (int i = 0; i < rec.count(); ++i) {
            // Names are lowered before they are compared, so datas and dinheiro must be given in
            // lower case: a column returned as "TOTAL" is found as "total". If two columns share a
            // name, the later one replaces the earlier.
            const QString nome = rec.fieldName(i).toLower();
            const QVariant v = consulta.value(i);
            // Money is tested first, so a name in both lists is treated as money. It is stored as
            // text that does not depend on the regional settings. A null date stays a null value,
            // while a null in the remaining columns becomes empty text.
            if (dinheiro.contains(nome))
                l.insert(nome, procedures::sql::money(v).toInvariantString());
            else if (datas.contains(nome))
                l.insert(nome, v.isNull() ? QVariant() : QVariant(procedures::sql::dateTime(v)));
            else
                l.insert(nome, v.isNull() ? QString() : v.toString().trimmed());
        }
        r << l;
    }
    return r;
}

} // namespace vx::sales::relatorios::colunas
