#pragma once

// Measuring and shaping the lines of a page for its device, kept across the
// pages of a document: internal to the report engine's painters.

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QString>
#include <QTextLayout>

#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace vx::report {

// Widths of the lines of one page on its device, measured once per font and text.
class LineWidths
{
public:
    explicit LineWidths(QPaintDevice *device) : m_device(device) {}
    double width(const QFont &font, const QString &line)
    {
        auto f = m_fonts.find(font);
        if (f == m_fonts.end())
            f = m_fonts.insert(font, Font{QFontMetricsF(font, m_device), {}});
        auto w = f->widths.constFind(line);
        if (w == f->widths.constEnd())
            w = f->widths.insert(line, f->metrics.horizontalAdvance(line));
        return *w;
    }
    double ascent(const QFont &font)
    {
        width(font, QString());
        return m_fonts.find(font)->metrics.ascent();
    }

private:
    struct Font
    {
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    QPaintDevice *m_device;
    QHash<QFont, Font> m_fonts;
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
        Font *f = nullptr;
        // Fonts are remembered by each copy's data: equal fonts of other
        // controls are compared by family once, then found as their own.
        // The one found goes first: a page draws runs of texts in one font.
        for (size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i].first.isCopyOf(font)) {
                f = m_keys[i].second;
                if (i > 0)
                    std::swap(m_keys[i], m_keys[0]);
                break;
            }
        if (!f) {
            for (Font &known : m_fonts)
                if (known.font == font) {
                    f = &known;
                    break;
                }
            // A bounded cache: the lines of a few long documents, then anew.
            if (!f && m_fonts.size() >= 64) {
                m_fonts.clear();
                m_keys.clear();
                m_lines = 0;
            }
            if (!f) {
                m_fonts.push_back(Font{font, {}});
                f = &m_fonts.back();
            }
            if (m_keys.size() >= 256)
                m_keys.pop_back();
            m_keys.insert(m_keys.begin(), {font, f});
        }
        auto it = f->lines.constFind(line);
        if (it != f->lines.constEnd())
            return *it;
        if (m_lines >= 20000) {
            for (Font &known : m_fonts)
                known.lines.clear();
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
    struct Font
    {
        QFont font;
        QHash<QString, QList<QGlyphRun>> lines;
    };
    std::deque<Font> m_fonts;
    std::vector<std::pair<QFont, Font *>> m_keys;
    qsizetype m_lines = 0;
};

// The lines shaped for the PDFs this thread writes: every PDF is written
// at the same resolution, so a line shaped for one serves the next (a
// shop's receipts and invoices repeat their captions and amounts), and a
// one-page document need not shape all of its lines anew.
ShapedLines &shapedForPdfs();


} // namespace vx::report
