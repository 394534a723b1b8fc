/*
 * Turns each kind of control into display items for one band. A layout() reads its box from
 * out.rect, adds items to out.items through added() and sets out.bottom, the lowest edge it used.
 * Labels, barcodes and QR codes can take their text from the Context at each call; the other
 * controls draw from their own members. Items are drawn in the order they are added, so a
 * background has to go in before what lies on it.
 */
#include "core/report/Controls.h"

#include "core/report/TextMetrics.h"

#include <QFileInfo>

namespace vx::report {

namespace {

// A new item at the end of `items`, made in place (moving one copies its font).
DisplayItem &added(QList<DisplayItem> &items, DisplayItem::Kind kind, const QRectF &rect, const QString &control)
{
    // The reference holds only until the next item goes into the same list, as growth may move the
    // elements. Callers finish one item before they add another.
    DisplayItem &it = items.emplaceBack();
    it.kind = kind;
    it.rect = rect;
    it.control = control;
    return it;
}

// The largest size with the proportions of `natural` that fits the box, centred: 200 x 100 in a 50
// x 50 box becomes 50 x 25, starting 12.5 below the top. An empty size has no proportions, so the
// box itself comes back.
QRectF fitted(QSizeF natural, const QRectF &box)
{
    if (natural.isEmpty())
        return box;
    QSizeF s = natural.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2, s.width(), s.height());
}

} // namespace

Control::~Control() = default;

Label::Label(QRectF rect)
    : Control(rect), m_font(reportFont(QStringLiteral("Arial"), 10))
{
}

double Label::measureHeightMm(const QString &text, double unitToMm) const
{
    // The stored rect is in the report's unit, while layout() gets millimetres, hence the factor.
    // Turned text runs along the box's height.
    const double width = (m_rotation == 0 ? rect().width() : rect().height()) * unitToMm;
    return m_wordWrap ? textHeightMm(text, m_font, width)
                      : (text.isEmpty() ? 0 : text.split(u'\n').size() * lineHeightMm(m_font));
}

void Label::layout(const Context &ctx, ControlLayout &out) const
{
    QRectF r = out.rect;
    const bool rotated = m_rotation == 90 || m_rotation == 270;
    QString t = text(ctx);
    // Most texts of a report are one line: no ends of line to mend or split at.
    const bool oneLine = !t.contains(u'\n') && !t.contains(u'\r');
    if (!oneLine)
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const double lh = lineHeightMm(m_font);
    QStringList lines = m_wordWrap ? breakLines(t, m_font, rotated ? r.height() : r.width())
                        : oneLine  ? QStringList{t}
                                   : t.split(u'\n');

    // With a box from 10 to 50 and a text 20 wide, left alignment gives 10 to 30, right 30 to 50
    // and centred 20 to 40. Wrapped or turned text keeps the design width, which its lines depend
    // on.
    if (m_autoSize && !m_wordWrap && !rotated) {
        const double w = textWidthMm(t, m_font);
        if (m_alignment & Qt::AlignRight)
            r.setLeft(r.right() - w);
        else if (m_alignment & Qt::AlignHCenter)
            r = QRectF(r.center().x() - w / 2, r.top(), w, r.height());
        else
            r.setWidth(w);
    }
    if (!rotated) {
        // Five wrapped lines of 4 mm need 20. In a box 10 high, automatic height makes the box 20
        // high; without it int(10 / 4) = 2 lines stay. The 1e-6 saves a line that fits exactly
        // from being lost to rounding.
        const double needed = lines.size() * lh;
        if (m_autoHeight)
            r.setHeight(std::max(r.height(), t.isEmpty() ? 0.0 : needed));
        else if (m_wordWrap && needed > r.height() + 1e-6)
            lines = lines.mid(0, std::max(0, int((r.height() + 1e-6) / lh)));
    }

    if (m_background.isValid()) {
        DisplayItem &bg = added(out.items, DisplayItem::Kind::Rect, r, name());
        bg.fill = m_background;
    }
    // The cut above leaves no lines when the box is lower than one line; then at most the
    // background is drawn.
    if (!t.isEmpty() && !lines.isEmpty()) {
        DisplayItem &it = added(out.items, DisplayItem::Kind::Text, r, name());
        it.lines = lines;
        it.font = m_font;
        it.alignment = m_alignment;
        it.lineHeight = lh;
        it.color = m_color;
        it.rotation = m_rotation;
    }
    out.bottom = r.bottom();
}

// The two points become the rect's topLeft and bottomRight, so a rising line has a negative
// height. Normalizing the rect would lose the direction, as layout() reads the ends back from
// these corners.
Line::Line(QPointF from, QPointF to)
    : Control(QRectF(from, to))
{
}

void Line::layout(const Context &, ControlLayout &out) const
{
    QPointF p1 = out.rect.topLeft();
    QPointF p2 = out.rect.bottomRight();
    // The lower end goes to the band's bottom and the upper one stays. The ends may come in either
    // order, so their heights are compared first.
    if (stretchesToBand())
        (p1.y() > p2.y() ? p1 : p2).setY(out.bandHeight);
    DisplayItem &it = added(out.items, DisplayItem::Kind::Line, QRectF(p1, p2).normalized(), name());
    it.p1 = p1;
    it.p2 = p2;
    it.penWidth = m_width;
    it.color = m_color;
    it.penStyle = m_style;
    out.bottom = std::max(p1.y(), p2.y());
}

Box::Box(QRectF rect)
    : Control(rect)
{
}

void Box::layout(const Context &, ControlLayout &out) const
{
    QRectF r = out.rect;
    if (stretchesToBand())
        r.setBottom(out.bandHeight);
    DisplayItem &it = added(out.items, DisplayItem::Kind::Rect, r, name());
    it.penWidth = m_border;
    it.color = m_borderColor;
    // An unset fill stays an invalid colour, which the PDF writer takes as a frame without an
    // area.
    it.fill = m_fill;
    it.radius = m_radius;
    out.bottom = r.bottom();
}

ImageControl::ImageControl(QRectF rect)
    : Control(rect)
{
}

bool ImageControl::load(const QString &fileOrData)
{
    // Dropped first, so that a failed load cannot leave the former picture in place.
    m_image = QImage();
    if (fileOrData.isEmpty())
        return false;
    // Text that names no file is turned into bytes through Latin-1, one byte for a character.
    // Binary data survives this only if the string carried it in that way.
    if (QFileInfo(fileOrData).isFile())
        m_image.load(fileOrData);
    else
        m_image.loadFromData(fileOrData.toLatin1());
    return !m_image.isNull();
}

bool ImageControl::loadData(const QByteArray &bytes)
{
    m_image = QImage();
    m_image.loadFromData(bytes);
    return !m_image.isNull();
}

void ImageControl::layout(const Context &, ControlLayout &out) const
{
    // Set before the early return: a control without a picture still takes up its box.
    out.bottom = out.rect.bottom();
    if (m_image.isNull())
        return;
    QRectF target = out.rect;
    // Fit uses the pixel size for its proportions only, Centre works out a real size in
    // millimetres, and any other mode keeps the whole box as the target.
    if (m_mode == ImageMode::Fit) {
        target = fitted(m_image.size(), out.rect);
    } else if (m_mode == ImageMode::Centre) {
        // An image without a resolution counts as 96 dpi: 300 pixels are then 300 * 1000 / 3779.5
        // = 79.4 mm.
        const double dpmX = m_image.dotsPerMeterX() > 0 ? m_image.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = m_image.dotsPerMeterY() > 0 ? m_image.dotsPerMeterY() : 96 / 0.0254;
        const QSizeF mm(m_image.width() * 1000.0 / dpmX, m_image.height() * 1000.0 / dpmY);
        target = QRectF(out.rect.center().x() - mm.width() / 2, out.rect.center().y() - mm.height() / 2,
                        mm.width(), mm.height());
    }
    DisplayItem &it = added(out.items, DisplayItem::Kind::Image, target, name());
    it.image = m_image;
    it.imageMode = m_mode;
    // A centred image can be larger than its box; the clip cuts it off at the edges.
    it.clip = out.rect;
}

BarcodeControl::BarcodeControl(QRectF rect, barcode::Symbology symbology)
    : Control(rect), m_symbology(symbology), m_textFont(reportFont(QStringLiteral("Arial"), 8))
{
}

void BarcodeControl::layout(const Context &ctx, ControlLayout &out) const
{
    const QRectF r = out.rect;
    out.bottom = r.bottom();
    const QString data = m_dataFn ? m_dataFn(ctx) : m_data;
    if (data.isEmpty())
        return;
    const barcode::Pattern pattern = barcode::encode(m_symbology, data, m_ratio);
    const double total = pattern.totalModules();
    // Without a set module the bars share what the quiet zones leave: a box of 50 mm with 2 mm on
    // each side and 92 modules gives 46 / 92 = 0.5 mm.
    const double module = m_module > 0 ? m_module : (r.width() - 2 * m_quiet) / total;
    const double barsWidth = total * module;
    const double textHeight = m_showText ? lineHeightMm(m_textFont) : 0;
    const double barHeight = std::max(0.0, r.height() - textHeight);
    double x = r.left() + (r.width() - barsWidth) / 2;

    DisplayItem &bars = added(out.items, DisplayItem::Kind::Bars, QRectF(x, r.top(), barsWidth, barHeight), name());
    // Elements are widths in modules, bar and gap in turn, beginning with a bar. With a module of
    // 0.5 mm, 2 1 3 draws 1 mm, skips 0.5 mm and draws 1.5 mm.
    for (size_t i = 0; i < pattern.elements.size(); ++i) {
        const double w = pattern.elements[i] * module;
        if (i % 2 == 0)
            bars.bars << QRectF(x, r.top(), w, barHeight);
        x += w;
    }
    if (m_showText) {
        DisplayItem &text = added(out.items, DisplayItem::Kind::Text, QRectF(r.left(), r.top() + barHeight, r.width(), textHeight), name());
        text.lines = QStringList{pattern.text};
        text.font = m_textFont;
        text.alignment = Qt::AlignHCenter | Qt::AlignTop;
        text.lineHeight = textHeight;
    }
}

QrCodeControl::QrCodeControl(QRectF rect)
    : Control(rect)
{
}

void QrCodeControl::layout(const Context &ctx, ControlLayout &out) const
{
    const QRectF r = out.rect;
    out.bottom = r.bottom();
    const QString data = m_dataFn ? m_dataFn(ctx) : m_data;
    if (data.trimmed().isEmpty())
        return;
    const barcode::QrMatrix m = barcode::encodeQr(data, m_level);
    const double side = std::min(r.width(), r.height());
    // The quiet zone counts on both sides: 21 modules with a zone of 4 make 29, so a box of 29 mm
    // gives 1 mm for each.
    const double module = side / (m.size + 2 * m_quiet);
    const QPointF origin(r.center().x() - side / 2, r.center().y() - side / 2);

    // The white ground also covers the quiet zone, so the symbol keeps its contrast on a coloured
    // band. It has to be added before the dark squares.
    DisplayItem &ground = added(out.items, DisplayItem::Kind::Rect, QRectF(origin, QSizeF(side, side)), name());
    ground.penWidth = 0;
    ground.fill = Qt::white;
    // Copied, because adding the next item may leave `ground` dangling.
    const QRectF square = ground.rect;

    DisplayItem &squares = added(out.items, DisplayItem::Kind::Bars, square, name());
    for (int y = 0; y < m.size; ++y) {
        int x = 0;
        while (x < m.size) {
            if (!m.at(x, y)) {
                ++x;
                continue;
            }
            // Neighbouring dark modules of a row become one rectangle, which keeps the list short
            // and leaves no seams: seven in a row give one bar seven modules wide.
            int end = x;
            while (end < m.size && m.at(end, y))
                ++end;
            squares.bars << QRectF(origin.x() + (m_quiet + x) * module, origin.y() + (m_quiet + y) * module,
                                   (end - x) * module, module);
            x = end;
        }
    }
}

PictureControl::PictureControl(QRectF rect, QByteArray svg)
    : Control(rect), m_svg(std::move(svg))
{
}

void PictureControl::layout(const Context &, ControlLayout &out) const
{
    out.bottom = out.rect.bottom();
    if (m_svg.isEmpty())
        return;
    // An item of this kind makes directPdfBytes() decline the whole document.
    DisplayItem &it = added(out.items, DisplayItem::Kind::Picture, out.rect, name());
    it.svg = m_svg;
}

} // namespace vx::report
