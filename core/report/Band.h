#pragma once

#include "core/report/Controls.h"
#include "core/report/DisplayList.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vx::report {

class Band;
class DataSource;

// How a band's height follows its controls.
enum class HeightMode {
    Fixed,      // the design height
    Grow,       // at least the design height, taller when a control reaches lower
    Shrink,     // at most the design height, shorter when the controls end higher
    GrowShrink, // exactly down to the lowest control
};

// Pages a band prints on (page headers, footers and overlays).
enum class PageFilter { All, FirstOnly, AfterFirst };

// Handed to a band's before-print callback: it may change the band's
// controls, skip the band, ask for a new page first, or set the height.
struct BandEvent
{
    const Context &context;
    Band &band;
    bool print = true;
    bool newPageBefore = false;
    std::optional<double> height; // in the report's unit
};

// A horizontal strip of the page holding controls. Created by its Report
// (or Group), which owns it.
class Band
{
public:
    Band(BandKind kind, QString name, double height);
    ~Band();
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    double height() const { return m_height; }
    Band &setHeight(double h) { m_height = h; return *this; }
    HeightMode heightMode() const { return m_heightMode; }
    Band &setHeightMode(HeightMode m) { m_heightMode = m; return *this; }
    bool isVisible() const { return m_visible; }
    Band &setVisible(bool v) { m_visible = v; return *this; }
    PageFilter pageFilter() const { return m_pages; }
    Band &setPageFilter(PageFilter f) { m_pages = f; return *this; }
    Band &setFirstPageOnly() { return setPageFilter(PageFilter::FirstOnly); }
    // Forced page breaks around the band (never a blank page: a break asked for
    // at the top of a page that holds no body bands yet is dropped).
    Band &setNewPageBefore(bool on) { m_newPageBefore = on; return *this; }
    Band &setNewPageAfter(bool on) { m_newPageAfter = on; return *this; }
    bool newPageBefore() const { return m_newPageBefore; }
    bool newPageAfter() const { return m_newPageAfter; }
    // Overlays only: top on the page (in the report's unit, from the top
    // margin) and whether they lie behind the page's content (default) or over it.
    Band &setOverlayTop(double top) { m_overlayTop = top; return *this; }
    double overlayTop() const { return m_overlayTop; }
    Band &setBehindContent(bool behind) { m_behind = behind; return *this; }
    bool behindContent() const { return m_behind; }

    using BeforePrint = std::function<void(BandEvent &)>;
    Band &setBeforePrint(BeforePrint fn) { m_beforePrint = std::move(fn); return *this; }
    const BeforePrint &beforePrint() const { return m_beforePrint; }

    // Sub-detail bands: their own records, asked for each record of the
    // master (for example the items of the current document).
    using SourceFn = std::function<std::shared_ptr<DataSource>(const Context &)>;
    Band &setSource(SourceFn fn) { m_source = std::move(fn); return *this; }
    const SourceFn &source() const { return m_source; }

    Label &addLabel(QRectF rect, const QString &text = {});
    Label &addLabel(QRectF rect, TextFn text);
    // A word-wrapped label that grows with its text.
    Label &addMemo(QRectF rect, const QString &text = {});
    Label &addMemo(QRectF rect, TextFn text);
    Line &addLine(QPointF from, QPointF to, double widthMm = 0.2);
    Box &addBox(QRectF rect);
    ImageControl &addImage(QRectF rect, ImageMode mode = ImageMode::Fit);
    BarcodeControl &addBarcode(QRectF rect, barcode::Symbology symbology, const QString &data = {});
    QrCodeControl &addQrCode(QRectF rect, const QString &data = {});
    PictureControl &addPicture(QRectF rect, const QByteArray &svg);
    // Any control of the caller's own (takes ownership).
    template<class T> T &add(std::unique_ptr<T> control)
    {
        T &ref = *control;
        m_controls.push_back(std::move(control));
        return ref;
    }

    Control *control(const QString &name) const;
    template<class T> T *control(const QString &name) const { return dynamic_cast<T *>(control(name)); }
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }

private:
    BandKind m_kind;
    QString m_name;
    double m_height;
    HeightMode m_heightMode = HeightMode::Fixed;
    bool m_visible = true;
    PageFilter m_pages = PageFilter::All;
    bool m_newPageBefore = false;
    bool m_newPageAfter = false;
    double m_overlayTop = 0;
    bool m_behind = true;
    BeforePrint m_beforePrint;
    SourceFn m_source;
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace vx::report
