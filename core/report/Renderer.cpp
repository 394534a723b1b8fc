#include "core/report/Renderer.h"

#include "core/report/PdfInfo.h"
#include "core/report/DirectPdf.h"
#include "core/report/IModuloSvg.h"
#include "core/report/ShapedLines.h"
#include "core/util/CarregadorDeModulos.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <deque>
#include <limits>
#include <optional>
#include <vector>

namespace vx::report {

namespace {

constexpr int PdfResolution = 1200;

// The PDF engine writes out every pen change: items that draw with the pen
// the last one left are not told again.
void usePen(QPainter &p, const QPen &pen)
{
    if (p.pen() != pen)
        p.setPen(pen);
}

// Texts, lines and borders of one colour waiting to be drawn together:
// the texts as one glyph run per font, the lines and borders as one path
// per pen. The PDF writer opens and closes a text object (state, colour,
// font) for every text drawn and a path for every line, and a page of
// items has a thousand of each. Only items of the same colour are drawn
// out of their order: where such items overlap, the same colour over the
// same colour gives the same picture in either order. Anything else drawn
// flushes them first.
class PendingText
{
public:
    bool sameColour(const QColor &c) const { return empty() || c == m_colour; }
    bool empty() const { return m_batches.empty() && m_strokes.empty(); }

    void add(const QColor &colour, const QGlyphRun &run, const QPointF &origin)
    {
        m_colour = colour;
        const QRawFont font = run.rawFont();
        Batch *b = nullptr;
        for (Batch &known : m_batches)
            if (known.font == font) {
                b = &known;
                break;
            }
        if (!b) {
            m_batches.push_back(Batch{font, {}, {}});
            b = &m_batches.back();
        }
        b->glyphs << run.glyphIndexes();
        for (const QPointF &at : run.positions())
            b->positions << at + origin;
    }

    void addLine(const QPen &pen, const QLineF &line)
    {
        strokes(pen).lines << line;
    }

    void addBorder(const QPen &pen, const QRectF &rect)
    {
        strokes(pen).rects << rect;
    }

    void flush(QPainter &p)
    {
        if (empty())
            return;
        if (!m_strokes.empty()) {
            p.setBrush(Qt::NoBrush);
            for (const Strokes &s : m_strokes) {
                usePen(p, s.pen);
                if (!s.lines.isEmpty())
                    p.drawLines(s.lines);
                if (!s.rects.isEmpty())
                    p.drawRects(s.rects);
            }
            m_strokes.clear();
        }
        if (!m_batches.empty()) {
            usePen(p, QPen(m_colour));
            for (const Batch &b : m_batches) {
                QGlyphRun run;
                run.setRawFont(b.font);
                run.setGlyphIndexes(b.glyphs);
                run.setPositions(b.positions);
                p.drawGlyphRun(QPointF(0, 0), run);
            }
            m_batches.clear();
        }
    }

private:
    struct Batch
    {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    struct Strokes
    {
        QPen pen;
        QList<QLineF> lines;
        QList<QRectF> rects;
    };
    Strokes &strokes(const QPen &pen)
    {
        m_colour = pen.color();
        for (Strokes &known : m_strokes)
            if (known.pen == pen)
                return known;
        m_strokes.push_back(Strokes{pen, {}, {}});
        return m_strokes.back();
    }
    QColor m_colour;
    std::vector<Batch> m_batches;
    std::vector<Strokes> m_strokes;
};

// What a page's painting keeps across its items (and, for a PDF, across
// its pages): the widths of lines and, on a PDF, the shaped lines and the
// texts waiting to be drawn.
struct PagePainting
{
    PagePainting(QPaintDevice *device, bool pdf, ShapedLines *kept = nullptr)
        : widths(device), byGlyphs(pdf), shaped(kept ? *kept : own)
    {
    }
    LineWidths widths;
    bool byGlyphs;
    ShapedLines own;
    ShapedLines &shaped;
    PendingText pending;
};

void paintText(QPainter &p, PagePainting &painting, const DisplayItem &it, const QRectF &box, double s)
{
    LineWidths &widths = painting.widths;
    if (p.font() != it.font)
        p.setFont(it.font);
    const bool byGlyphs = painting.byGlyphs && it.rotation == 0 && it.clip.isEmpty() && !isDecorated(it.font);
    if (!byGlyphs) {
        painting.pending.flush(p);
        // Text takes only the pen's colour.
        if (p.pen().style() == Qt::NoPen || p.pen().color() != it.color)
            p.setPen(QPen(it.color));
    } else if (!painting.pending.sameColour(it.color)) {
        painting.pending.flush(p);
    }
    const double lh = it.lineHeight * s;
    const double total = lh * it.lines.size();
    const int h = int(it.alignment & Qt::AlignHorizontal_Mask);
    if (it.rotation == 0) {
        // Lines are placed by hand at their baseline: laying out a text box per
        // line would cost more than the whole page's other items.
        const double ascent = widths.ascent(it.font);
        double y = firstLineTop(it.alignment, box, total);
        for (const QString &line : it.lines) {
            const bool measured = h & (Qt::AlignRight | Qt::AlignHCenter);
            const double x = lineStart(it.alignment, box, measured ? widths.width(it.font, line) : 0);
            if (byGlyphs) {
                if (!line.isEmpty())
                    for (const QGlyphRun &run : painting.shaped.runs(p.font(), p.layoutDirection(), it.font, line))
                        painting.pending.add(it.color, run, QPointF(x, y + ascent));
            } else {
                p.drawText(QPointF(x, y + ascent), line);
            }
            y += lh;
        }
        return;
    }
    p.save();
    QRectF local(0, 0, box.width(), box.height());
    p.translate(box.topLeft());
    if (it.rotation == 90) {
        p.translate(0, box.height());
        p.rotate(-90);
        local = QRectF(0, 0, box.height(), box.width());
    } else if (it.rotation == 270) {
        p.translate(box.width(), 0);
        p.rotate(90);
        local = QRectF(0, 0, box.height(), box.width());
    }
    double y = firstLineTop(it.alignment, local, total);
    for (const QString &line : it.lines) {
        p.drawText(QRectF(local.left(), y, local.width(), lh), h | Qt::AlignTop | Qt::TextDontClip, line);
        y += lh;
    }
    p.restore();
}

// Whether drawing `it` now, before the items waiting, gives the same
// page: a text, line, border or bars of the waiting items' colour, with no
// fill of another.
bool drawsWithPending(const DisplayItem &it, const PendingText &pending)
{
    if (pending.empty())
        return true;
    if (!it.clip.isEmpty())
        return false;
    switch (it.kind) {
    case DisplayItem::Kind::Line:
    case DisplayItem::Kind::Bars:
        return pending.sameColour(it.color);
    case DisplayItem::Kind::Rect:
        return (it.penWidth <= 0 || pending.sameColour(it.color)) && (!it.fill.isValid() || pending.sameColour(it.fill));
    case DisplayItem::Kind::Text:
        return pending.sameColour(it.color);
    case DisplayItem::Kind::Image:
    case DisplayItem::Kind::Picture:
        return false;
    }
    return false;
}

QString absolutePdfPath(const QString &fileName)
{
    const QString name = fileName.trimmed();
    if (name.isEmpty())
        throw Error(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    QFileInfo info(name);
    if (info.isRelative())
        info = QFileInfo(QDir(VendrixHome::path()).filePath(name));
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Erro ao gerar PDF. Diretório: %1 não pode ser criado").arg(folder));
    return info.absoluteFilePath();
}

} // namespace

void checkProgress(const Progress &progress, int done, int total)
{
    if (progress && !progress(done, total))
        throw Error(QStringLiteral("Geração cancelada pelo usuário"));
}

QPageSize pageSizeOf(const DisplayPage &page)
{
    return QPageSize(page.sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

namespace {

// Loaded once, by the first page with a picture, on whichever thread paints it.
const ModuloCarregado<IModuloSvg> &moduloSvg()
{
    static const ModuloCarregado<IModuloSvg> modulo(QStringLiteral("vendrix_svg"), VX_MODULO_SVG_IID,
                                                    QStringLiteral("desenhos SVG"));
    return modulo;
}

// A picture that cannot be drawn for want of the module says so where it
// stands; a text that is not a drawing leaves its place blank.
void paintPicture(QPainter &p, const QByteArray &svg, const QRectF &rect)
{
    if (IModuloSvg *m = moduloSvg().modulo()) {
        m->desenhar(svg, p, rect);
        return;
    }
    p.save();
    p.setPen(Qt::black);
    p.drawRect(rect);
    p.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, moduloSvg().falha());
    p.restore();
}

void paintPageWith(QPainter &p, const DisplayPage &page, double dpi, PagePainting &painting)
{
    const double s = dpi / 25.4;
    auto px = [s](const QRectF &r) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); };
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const DisplayItem &it : page.items) {
        // Only a clipped item needs its own painter state: every other one
        // sets the pen and brush it draws with.
        const bool clipped = !it.clip.isEmpty();
        if (!drawsWithPending(it, painting.pending))
            painting.pending.flush(p);
        if (clipped) {
            p.save();
            p.setClipRect(px(it.clip), Qt::IntersectClip);
        }
        switch (it.kind) {
        case DisplayItem::Kind::Text:
            paintText(p, painting, it, px(it.rect), s);
            break;
        case DisplayItem::Kind::Line: {
            const QPen pen(it.color, std::max(it.penWidth * s, 1.0), it.penStyle, Qt::FlatCap);
            if (painting.byGlyphs && !clipped) {
                painting.pending.addLine(pen, QLineF(it.p1 * s, it.p2 * s));
                break;
            }
            usePen(p, pen);
            p.drawLine(it.p1 * s, it.p2 * s);
            break;
        }
        case DisplayItem::Kind::Rect: {
            if (painting.byGlyphs && !clipped && !it.fill.isValid() && it.penWidth > 0 && it.radius <= 0) {
                painting.pending.addBorder(QPen(it.color, it.penWidth * s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin),
                                           px(it.rect));
                break;
            }
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            if (it.penWidth > 0)
                usePen(p, QPen(it.color, it.penWidth * s, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            else
                usePen(p, QPen(Qt::NoPen));
            const QRectF r = px(it.rect);
            if (it.radius > 0)
                p.drawRoundedRect(r, it.radius * s, it.radius * s);
            else
                p.drawRect(r);
            break;
        }
        case DisplayItem::Kind::Image:
            p.drawImage(px(it.rect), it.image);
            break;
        case DisplayItem::Kind::Bars: {
            // One path, so that touching modules join without seams.
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (const QRectF &b : it.bars)
                path.addRect(px(b));
            p.fillPath(path, it.color);
            break;
        }
        case DisplayItem::Kind::Picture:
            paintPicture(p, it.svg, px(it.rect));
            break;
        }
        if (clipped)
            p.restore();
    }
    painting.pending.flush(p);
    p.restore();
}

bool isPdf(const QPainter &p)
{
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
}

} // namespace

void paintPage(QPainter &p, const DisplayPage &page, double dpi)
{
    PagePainting painting(p.device(), isPdf(p));
    paintPageWith(p, page, dpi, painting);
}

QImage renderPage(const DisplayPage &page, double dpi)
{
    const QSize size(qCeil(page.sizeMm.width() * dpi / 25.4), qCeil(page.sizeMm.height() * dpi / 25.4));
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page, dpi);
    return img;
}

QByteArray pdfBytes(const Document &doc, const Progress &progress)
{
    if (std::optional<QByteArray> own =
            directPdfBytes(doc, [&progress](int done, int total) { checkProgress(progress, done, total); }))
        return *own;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setTitle(doc.info.title);
        writer.setCreator(doc.info.creator);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        // The pages share their shaped lines: the same writer, the same fonts.
        std::optional<PagePainting> painting;
        for (int i = 0; i < doc.pageCount(); ++i) {
            const DisplayPage &page = doc.pages[i];
            writer.setPageSize(pageSizeOf(page));
            if (i == 0) {
                if (!painter.begin(&writer))
                    throw Error(QStringLiteral("Erro ao gerar PDF: não foi possível iniciar o documento"));
            } else {
                writer.newPage();
            }
            if (!painting)
                painting.emplace(&writer, isPdf(painter), &shapedForPdfs());
            paintPageWith(painter, page, PdfResolution, *painting);
            checkProgress(progress, i + 1, doc.pageCount());
        }
        if (doc.pages.isEmpty())
            painter.begin(&writer);
        painter.end();
    }
    return withPdfInfo(bytes, doc.info);
}

void writePdf(const Document &doc, QIODevice &out, const Progress &progress)
{
    const QByteArray bytes = pdfBytes(doc, progress);
    if (out.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Erro ao gerar PDF: não foi possível gravar o documento"), out.errorString());
}

void writePdf(const Document &doc, const QString &fileName, const Progress &progress)
{
    const QString path = absolutePdfPath(fileName);
    const QByteArray bytes = pdfBytes(doc, progress);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Erro ao gerar PDF. Não foi possível gravar o arquivo: %1").arg(path),
                    file.errorString());
}

QFuture<void> writePdfAsync(Document doc, QString fileName, Progress progress)
{
    return QtConcurrent::run([doc = std::move(doc), fileName = std::move(fileName), progress = std::move(progress)] {
        writePdf(doc, fileName, progress);
    });
}

QStringList writePng(const Document &doc, const QString &baseName, double dpi)
{
    QStringList files;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString name = doc.pageCount() == 1 ? baseName + QStringLiteral(".png")
                                                  : QStringLiteral("%1-%2.png").arg(baseName).arg(i + 1, 3, 10, QLatin1Char('0'));
        QDir().mkpath(QFileInfo(name).absolutePath());
        if (!renderPage(doc.pages[i], dpi).save(name, "PNG"))
            throw Error(QStringLiteral("Não foi possível gravar a imagem: %1").arg(name));
        files << name;
    }
    return files;
}

QString printerForJob(const QString &requested, const QStringList &installed, const QString &systemDefault)
{
    if (!requested.trimmed().isEmpty() && installed.contains(requested.trimmed()))
        return requested.trimmed();
    if (!systemDefault.isEmpty() && installed.contains(systemDefault))
        return systemDefault;
    return installed.isEmpty() ? QString() : installed.first();
}

} // namespace vx::report
