/*
 * Turns printer-style text lines into a paged document. The lines are first split into blocks at
 * form feeds, then one font size is chosen for the whole document from its longest line, and each
 * block is cut into pages of as many lines as fit. Page numbers are written last.
 */
#include "core/report/TextoEmPaginas.h"

#include "core/report/TextMetrics.h"

#include <algorithm>

namespace vx::report {

namespace {

constexpr double LarguraDoPapel = 210, AlturaDoPapel = 297, Margem = 12;
constexpr double MaiorCorpo = 10, MenorCorpo = 6;

} // namespace

Document DocumentoDoTexto(const QStringList &linhas, const QString &titulo)
{
    // A form feed inside a line ends its page there.
    QList<QStringList> blocos{{}};
    for (const QString &linha : linhas) {
        const QStringList partes = linha.split(QChar(u'\f'));
        for (qsizetype i = 0; i < partes.size(); ++i) {
            if (i > 0)
                blocos.append(QStringList());
            QString p = partes[i];
            p.remove(u'\r');
            // The part before the first form feed is kept even when empty, since it is a real
            // blank line; later parts count only when they hold text. So "a\f\r" adds "a" and then
            // opens an empty block.
            if (i == 0 || !p.isEmpty())
                blocos.last() << p;
        }
    }
    // A form feed at the very end would otherwise print a blank page. The first block stays, so
    // empty input still gives one page.
    while (blocos.size() > 1 && blocos.last().isEmpty())
        blocos.removeLast();
    qsizetype colunas = 1;
    for (const QStringList &b : blocos)
        for (const QString &l : b)
            colunas = std::max(colunas, l.size());

    const double largura = LarguraDoPapel - 2 * Margem;
    QFont fonte = reportFont(QStringLiteral("Courier New"), MaiorCorpo);
    const QString amostra(colunas, u'M');
    // Fixed pitch lets a row of M's stand for the longest line. The size drops by half a point
    // from 10 and stops at 6, even if the line is still wider than 186 mm.
    while (fonte.pointSizeF() > MenorCorpo && textWidthMm(amostra, fonte) > largura)
        fonte.setPointSizeF(std::max(MenorCorpo, fonte.pointSizeF() - 0.5));
    const double altura = lineHeightMm(fonte);
    const int porPagina = std::max(1, int((AlturaDoPapel - 2 * Margem) / altura));

    Document d;
    d.info.title = titulo;
    for (const QStringList &bloco : blocos) {
        // Testing for zero gives an empty block its one blank page. With 68 lines to a page, 150
        // lines become pages of 68, 68 and 14.
        for (qsizetype inicio = 0; inicio < bloco.size() || inicio == 0; inicio += porPagina) {
            DisplayPage p;
            p.sizeMm = QSizeF(LarguraDoPapel, AlturaDoPapel);
            const QStringList desta = bloco.mid(inicio, porPagina);
            if (!desta.isEmpty()) {
                DisplayItem t;
                t.kind = DisplayItem::Kind::Text;
                t.band = QStringLiteral("Texto");
                t.lines = desta;
                t.font = fonte;
                t.lineHeight = altura;
                t.rect = QRectF(Margem, Margem, largura, altura * double(desta.size()));
                p.items << t;
            }
            d.pages << p;
            if (bloco.isEmpty())
                break;
        }
    }
    for (qsizetype i = 0; i < d.pages.size(); ++i) {
        d.pages[i].number = int(i) + 1;
        d.pages[i].pageCount = int(d.pages.size());
    }
    return d;
}

} // namespace vx::report
