#include "core/report/TextMetrics.h"

#include "core/report/FontCache.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <memory>
#include <utility>
#include <vector>

namespace vx::report {

namespace {

constexpr int ReferenceDpi = 1200;

// Each thread gets its own reference surface: QImage is safe to use from any
// thread, one at a time.
QImage &referenceDevice()
{
    thread_local QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(ReferenceDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

QString withoutTrailingBlanks(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

constexpr double pxToMm(double px) { return px * 25.4 / ReferenceDpi; }
constexpr double mmToPx(double mm) { return mm * ReferenceDpi / 25.4; }

// What is known of one font on the reference surface, made once per
// thread: a report asks for the same few fonts thousands of times, and
// making the metrics object means a font-database lookup each time.
struct FontRecord
{
    explicit FontRecord(const QFont &f) : metrics(f, &referenceDevice()), height(metrics.height()) {}
    QFontMetricsF metrics;
    double height;
    // The advance of each line measured. Reports repeat their texts
    // (amounts, units, the same row in the second pass of "page n of N"),
    // and shaping a text costs far more than finding it again.
    QHash<QString, double> advances;
};

FontRecord &record(const QFont &font)
{
    thread_local FontCache<FontRecord> cache(256);
    return cache.find(font, [](const QFont &f) { return FontRecord(f); });
}

} // namespace

QFont reportFont(const QString &family, double pointSize, bool bold)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QString resolvedFamily(const QFont &font)
{
    return QFontInfo(font).family();
}

double advance(const QFont &font, const QString &line)
{
    FontRecord &f = record(font);
    auto w = f.advances.constFind(line);
    if (w == f.advances.constEnd()) {
        if (f.advances.size() > 50000)
            f.advances.clear();
        w = f.advances.insert(line, f.metrics.horizontalAdvance(line));
    }
    return *w;
}

double textWidthMm(const QString &text, const QFont &font)
{
    double widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, advance(font, line));
    return pxToMm(widest);
}

double lineHeightMm(const QFont &font)
{
    return pxToMm(record(font).height);
}

QStringList breakLines(const QString &text, const QFont &font, double widthMm)
{
    QStringList out;
    const double width = mmToPx(widthMm);
    // Most texts of a report are one paragraph that fits its box.
    if (!text.contains(u'\n') && !text.contains(u'\r') && !text.isEmpty() && advance(font, text) <= width)
        return {withoutTrailingBlanks(text)};
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &paragraph : normalised.split(u'\n')) {
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        // A paragraph that fits is one line: no need to lay it out.
        if (advance(font, paragraph) <= width) {
            out << withoutTrailingBlanks(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, font, &referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1.0));
            out << withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return out;
}

double textHeightMm(const QString &text, const QFont &font, double widthMm)
{
    if (text.isEmpty())
        return 0;
    return breakLines(text, font, widthMm).size() * lineHeightMm(font);
}

} // namespace vx::report
