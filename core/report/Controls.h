#pragma once

#include "core/report/Barcode.h"
#include "core/report/Context.h"
#include "core/report/DisplayList.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>

namespace vx::report {

// What a control gets and gives while its band is laid out. Geometry in
// millimetres relative to the band's top-left corner.
struct ControlLayout
{
    QRectF rect;                // the control's box (already moved by its follow link)
    double bandHeight = 0;      // final band height, for controls that stretch with it
    QList<DisplayItem> items;   // output, band-relative
    double bottom = 0;          // output: lowest edge actually used
};

// A thing placed on a band. Positions are in the report's unit and relative
// to the band; controls are owned by their band and created through it.
class Control
{
public:
    explicit Control(QRectF rect) : m_rect(rect) {}
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const QString &name() const { return m_name; }
    Control &setName(const QString &name) { m_name = name; return *this; }
    QRectF rect() const { return m_rect; }
    Control &setRect(QRectF rect) { m_rect = rect; return *this; }

    bool isVisible() const { return m_visible; }
    Control &setVisible(bool visible) { m_visible = visible; return *this; }
    // Decided at every print; overrides setVisible while set.
    Control &setVisibleWhen(std::function<bool(const Context &)> fn) { m_visibleWhen = std::move(fn); return *this; }
    bool visibleIn(const Context &ctx) const { return m_visibleWhen ? m_visibleWhen(ctx) : m_visible; }

    // The bottom edge follows the band's final height (column rules of a grid row).
    Control &setStretchToBand(bool on) { m_stretch = on; return *this; }
    bool stretchesToBand() const { return m_stretch; }
    // The top is placed `gap` below the laid-out bottom of `above` (which must
    // come earlier on the same band), so it moves when a memo above grows.
    Control &setFollow(const Control *above, double gap = 0) { m_follow = above; m_followGap = gap; return *this; }
    const Control *follows() const { return m_follow; }
    double followGap() const { return m_followGap; }

    virtual void layout(const Context &ctx, ControlLayout &out) const = 0;

private:
    QString m_name;
    QRectF m_rect;
    bool m_visible = true;
    std::function<bool(const Context &)> m_visibleWhen;
    bool m_stretch = false;
    const Control *m_follow = nullptr;
    double m_followGap = 0;
};

// Text. A memo is a label with word wrap and automatic height: it grows with
// its text and makes a growing band taller. Without automatic height a
// wrapped text prints whole lines only, as many as fit.
class Label : public Control
{
public:
    explicit Label(QRectF rect);

    Label &setText(const QString &text) { m_text = text; m_textFn = nullptr; return *this; }
    Label &setText(TextFn fn) { m_textFn = std::move(fn); return *this; }
    QString text(const Context &ctx) const { return m_textFn ? m_textFn(ctx) : m_text; }
    const QString &staticText() const { return m_text; }

    Label &setFont(const QFont &font) { m_font = font; return *this; }
    const QFont &font() const { return m_font; }
    Label &setAlignment(Qt::Alignment a) { m_alignment = a; return *this; }
    Label &setWordWrap(bool on) { m_wordWrap = on; return *this; }
    // Width follows the text, the left edge kept (right edge for right-aligned text).
    Label &setAutoSize(bool on) { m_autoSize = on; return *this; }
    // Height follows the wrapped text (never below the design height).
    Label &setAutoHeight(bool on) { m_autoHeight = on; return *this; }
    Label &setColor(const QColor &c) { m_color = c; return *this; }
    Label &setBackground(const QColor &c) { m_background = c; return *this; }
    // 0, 90 (bottom to top) or 270 (top to bottom); the text runs along the box's height.
    Label &setRotation(int degrees) { m_rotation = degrees; return *this; }

    // Height in millimetres the text needs at this control's width (measure before placing).
    double measureHeightMm(const QString &text, double unitToMm) const;

    void layout(const Context &ctx, ControlLayout &out) const override;

private:
    QString m_text;
    TextFn m_textFn;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = false;
    bool m_autoSize = false;
    bool m_autoHeight = false;
    QColor m_color = Qt::black;
    QColor m_background;
    int m_rotation = 0;
};

// A straight line between two points of the band.
class Line : public Control
{
public:
    Line(QPointF from, QPointF to);
    Line &setWidthMm(double w) { m_width = w; return *this; }
    Line &setColor(const QColor &c) { m_color = c; return *this; }
    Line &setStyle(Qt::PenStyle s) { m_style = s; return *this; }
    void layout(const Context &ctx, ControlLayout &out) const override;

private:
    double m_width = 0.2;
    QColor m_color = Qt::black;
    Qt::PenStyle m_style = Qt::SolidLine;
};

// A frame, a filled area, or both.
class Box : public Control
{
public:
    explicit Box(QRectF rect);
    Box &setBorderMm(double w) { m_border = w; return *this; }
    Box &setBorderColor(const QColor &c) { m_borderColor = c; return *this; }
    Box &setFill(const QColor &c) { m_fill = c; return *this; }
    Box &setRadiusMm(double r) { m_radius = r; return *this; }
    void layout(const Context &ctx, ControlLayout &out) const override;

private:
    double m_border = 0.2;
    QColor m_borderColor = Qt::black;
    QColor m_fill;
    double m_radius = 0;
};

// A picture from a file or from its bytes.
class ImageControl : public Control
{
public:
    explicit ImageControl(QRectF rect);
    ImageControl &setImage(const QImage &image) { m_image = image; return *this; }
    // A file name of an existing file is read from it; any other text is taken
    // as the image's bytes. Returns false (and leaves no picture) when nothing
    // could be read.
    bool load(const QString &fileOrData);
    bool loadData(const QByteArray &bytes);
    ImageControl &setMode(ImageMode mode) { m_mode = mode; return *this; }
    const QImage &image() const { return m_image; }
    void layout(const Context &ctx, ControlLayout &out) const override;

private:
    QImage m_image;
    ImageMode m_mode = ImageMode::Fit;
};

// A linear barcode drawn as vector bars.
class BarcodeControl : public Control
{
public:
    BarcodeControl(QRectF rect, barcode::Symbology symbology);
    BarcodeControl &setData(const QString &data) { m_data = data; m_dataFn = nullptr; return *this; }
    BarcodeControl &setData(TextFn fn) { m_dataFn = std::move(fn); return *this; }
    // Narrow module in millimetres; 0 (default) fills the box's width.
    BarcodeControl &setModuleMm(double m) { m_module = m; return *this; }
    BarcodeControl &setWideRatio(double r) { m_ratio = r; return *this; }
    // Blank left and right of the bars, inside the box.
    BarcodeControl &setQuietZoneMm(double q) { m_quiet = q; return *this; }
    // Human-readable text under the bars.
    BarcodeControl &setShowText(bool on, const QFont &font = QFont()) { m_showText = on; m_textFont = font; return *this; }
    void layout(const Context &ctx, ControlLayout &out) const override;

private:
    barcode::Symbology m_symbology;
    QString m_data;
    TextFn m_dataFn;
    double m_module = 0;
    double m_ratio = 3.0;
    double m_quiet = 0;
    bool m_showText = false;
    QFont m_textFont;
};

// A QR code as vector squares, centred in its box (the largest square that fits).
class QrCodeControl : public Control
{
public:
    explicit QrCodeControl(QRectF rect);
    QrCodeControl &setData(const QString &data) { m_data = data; m_dataFn = nullptr; return *this; }
    QrCodeControl &setData(TextFn fn) { m_dataFn = std::move(fn); return *this; }
    QrCodeControl &setLevel(barcode::QrLevel level) { m_level = level; return *this; }
    // Quiet zone in modules around the symbol (the standard asks for 4).
    QrCodeControl &setQuietZone(int modules) { m_quiet = modules; return *this; }
    void layout(const Context &ctx, ControlLayout &out) const override;

private:
    QString m_data;
    TextFn m_dataFn;
    barcode::QrLevel m_level = barcode::QrLevel::M;
    int m_quiet = 4;
};

// A vector drawing in SVG (a chart from Chart.h, a logo) scaled into the box.
class PictureControl : public Control
{
public:
    PictureControl(QRectF rect, QByteArray svg);
    void layout(const Context &ctx, ControlLayout &out) const override;

private:
    QByteArray m_svg;
};

} // namespace vx::report
