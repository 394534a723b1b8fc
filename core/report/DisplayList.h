#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vx::report {

enum class BandKind {
    PageHeader,   // top of every page
    Title,        // once, on the first page, below the page headers
    ColumnHeader, // every page that continues the data run, above the details
    GroupHeader,
    Detail,       // once per record of the data source
    SubDetail,    // once per record of a detail's own source
    GroupFooter,
    Summary,      // once after the data; moves to a new page when it does not fit
    PageFooter,   // kept at the foot of every page
    Overlay,      // a layer at a fixed place on every page (watermarks, stamps)
};

// How pictures fill their box.
enum class ImageMode {
    Stretch, // fills the box, aspect ratio lost
    Fit,     // as large as fits keeping the aspect ratio, centred
    Centre,  // natural size (by the image's own resolution), centred, clipped
};

// One positioned primitive of a laid-out page. All geometry is millimetres
// from the top-left corner of the paper, so tests can check placement
// without looking at pixels and every device renders the same list.
struct DisplayItem
{
    enum class Kind { Text, Line, Rect, Image, Bars, Picture };

    Kind kind = Kind::Rect;
    QRectF rect;          // the box the item occupies (text box, image box, bars' box)
    QRectF clip;          // empty = no clipping
    QString control;      // name of the control that produced it (may be empty)
    QString band;         // name of the band it belongs to

    // Text: lines already broken at layout time, so every device wraps alike.
    QStringList lines;
    QFont font = blankFont();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double lineHeight = 0; // millimetres
    int rotation = 0;      // 0, 90 (reads bottom to top) or 270 (top to bottom)

    // Line (p1 to p2) and the border of a Rect.
    QPointF p1, p2;
    double penWidth = 0; // millimetres; 0 = no border on a Rect
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor color = Qt::black; // text, line and border colour
    QColor fill;              // Rect fill; invalid = none
    double radius = 0;        // rounded corners of a Rect

    QImage image;
    ImageMode imageMode = ImageMode::Fit;

    // Bars: filled black rectangles (barcodes, QR modules), absolute.
    QList<QRectF> bars;

    // Picture: a vector drawing (SVG, as charts are made) scaled into rect.
    QByteArray svg;

    QString text() const { return lines.join(u'\n'); }

    // The font an item starts with: a copy of one made once, as a page
    // makes thousands of items and QFont() asks the application for its
    // font under a lock every time.
    static const QFont &blankFont();

    // QFont's move copies its shared data, which cannot fail, but is not
    // said to: said here, lists of items join and grow by moving them
    // instead of copying every text, image and bar.
    DisplayItem() = default;
    DisplayItem(const DisplayItem &) = default;
    DisplayItem(DisplayItem &&) noexcept = default;
    DisplayItem &operator=(const DisplayItem &) = default;
    DisplayItem &operator=(DisplayItem &&) noexcept = default;
    ~DisplayItem() = default;
};

} // namespace vx::report

// Every member moves as its bytes: a page's list of items grows by moving them.
Q_DECLARE_TYPEINFO(vx::report::DisplayItem, Q_RELOCATABLE_TYPE);

namespace vx::report {

// Where a band landed; the band order of a page is what pagination tests read.
struct BandPlacement
{
    QString name;
    BandKind kind = BandKind::Detail;
    double top = 0;    // millimetres from the paper's top
    double height = 0; // millimetres
    int row = -1;      // data row printed (-1 outside the data run)
};

struct DisplayPage
{
    QSizeF sizeMm;
    int number = 1;        // within its document (each chained report counts from 1)
    int pageCount = 1;     // pages of its document
    int documentIndex = 0; // which report of a chain it belongs to
    QList<DisplayItem> items; // in painting order
    QList<BandPlacement> bands;

    // Texts of all text items, in painting order (tests).
    QStringList texts() const;
    QList<const DisplayItem *> itemsOfBand(const QString &band) const;
    const DisplayItem *findText(const QString &text) const;
};

// Document information written into PDFs.
struct DocumentInfo
{
    QString title;
    QString author;
    QString subject;
    QString keywords;
    QString creator = QStringLiteral("Vendrix");
};

// The laid-out pages of one report or of a chain of reports (one print job).
struct Document
{
    QList<DisplayPage> pages;
    DocumentInfo info;

    int pageCount() const { return int(pages.size()); }
    void append(const Document &other);
};

} // namespace vx::report
