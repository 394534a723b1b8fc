#pragma once

// Measuring and shaping the lines of a page for its device, kept across the
// pages of a document: internal to the report engine's painters.

#include "core/report/FontCache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace vx::report {

// A font whose decoration (underline, overline, strike-out) runs along the
// whole of what one call draws: its texts are drawn by Qt's painter, text
// by text.
inline bool isDecorated(const QFont &font)
{
    return font.underline() || font.overline() || font.strikeOut();
}

// Where the first line of a text `total` high starts in `box`, by the
// text's vertical alignment.
inline double firstLineTop(Qt::Alignment alignment, const QRectF &box, double total)
{
    if (alignment & Qt::AlignVCenter)
        return box.top() + (box.height() - total) / 2;
    if (alignment & Qt::AlignBottom)
        return box.top() + box.height() - total;
    return box.top();
}

// Where a line `width` wide starts in `box`, by the text's horizontal alignment.
inline double lineStart(Qt::Alignment alignment, const QRectF &box, double width)
{
    if (alignment & Qt::AlignRight)
        return box.right() - width;
    if (alignment & Qt::AlignHCenter)
        return box.left() + (box.width() - width) / 2;
    return box.left();
}

// Widths of the lines of one page on its device, measured once per font and text.
class LineWidths
{
public:
    // A font as the device has it: resolved for it, its metrics, and the
    // widths of the lines measured in it.
    struct Font
    {
        QFont resolved;
        QFontMetricsF metrics;
        double ascent;
        QHash<QString, double> widths;
    };

    explicit LineWidths(QPaintDevice *device) : m_device(device) {}
    Font &font(const QFont &font)
    {
        return m_fonts.find(font, [this](const QFont &f) {
            QFontMetricsF metrics(f, m_device);
            const double ascent = metrics.ascent();
            return Font{QFont(f, m_device), metrics, ascent, {}};
        });
    }
    static double width(Font &f, const QString &line)
    {
        auto w = f.widths.constFind(line);
        if (w == f.widths.constEnd())
            w = f.widths.insert(line, f.metrics.horizontalAdvance(line));
        return *w;
    }
    double width(const QFont &f, const QString &line) { return width(font(f), line); }
    double ascent(const QFont &f) { return font(f).ascent; }

private:
    QPaintDevice *m_device;
    FontCache<Font> m_fonts{256};
};

// The glyphs of each line of text, shaped once per font and text for one
// device: a document repeats its captions, units and amounts on every page,
// and shaping is most of what drawing a text costs.
class ShapedLines
{
public:
    // The runs of `line` in the painter's current font, their positions
    // from the baseline's start.
    const QList<QGlyphRun> &runs(const QFont &resolved, Qt::LayoutDirection direction, const QFont &font,
                                 const QString &line)
    {
        // A bounded cache: the lines of a few long documents, then anew.
        Lines *f = &m_fonts.find(font, [](const QFont &) { return Lines{}; });
        auto it = f->lines.constFind(line);
        if (it != f->lines.constEnd())
            return *it;
        if (m_lines >= 20000) {
            m_fonts.forEach([](Lines &known) { known.lines.clear(); });
            m_lines = 0;
        }
        ++m_lines;
        // Shaped as QPainter::drawText shapes it: the painter's font (as
        // resolved for its device) in the painter's direction, one line.
        QTextLayout layout(line, resolved);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine l = layout.createLine();
        l.setLineWidth(std::numeric_limits<int>::max() / 4);
        l.setPosition(QPointF(0, 0));
        layout.endLayout();
        QList<QGlyphRun> runs = layout.glyphRuns();
        const double ascent = l.ascent();
        for (QGlyphRun &run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &at : positions)
                at.ry() -= ascent;
            run.setPositions(positions);
        }
        return *f->lines.insert(line, runs);
    }

private:
    struct Lines
    {
        QHash<QString, QList<QGlyphRun>> lines;
    };
    FontCache<Lines> m_fonts{64};
    qsizetype m_lines = 0;
};

// The lines shaped for the PDFs this thread writes: every PDF is written
// at the same resolution, so a line shaped for one serves the next (a
// shop's receipts and invoices repeat their captions and amounts), and a
// one-page document need not shape all of its lines anew.
ShapedLines &shapedForPdfs();


} // namespace vx::report
