// The report engine's own PDF writer, read back by poppler and qpdf and
// compared, rendered, with what Qt's PDF writer makes of the same page.
#include "core/report/Fonte.h"
#include "core/report/Renderer.h"
#include "core/util/Error.h"
#include "tests/core/report/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace vx::report;
using namespace Qt::StringLiterals;
using vx::test::runTool;

namespace {

// Builds a text item with a line height of 5 whatever the font size. Colour and clip keep their
// defaults; a caller that wants others sets them on the returned item.
DisplayItem textItem(const QRectF &rect, const QStringList &lines, const QFont &font, Qt::Alignment a, int rotation = 0)
{
    DisplayItem it;
    it.kind = DisplayItem::Kind::Text;
    it.rect = rect;
    it.lines = lines;
    it.font = font;
    it.alignment = a;
    it.lineHeight = 5;
    it.rotation = rotation;
    return it;
}

// One page of everything the writer draws: texts in three faces, aligned
// three ways and turned both ways, clipped, coloured; lines plain and
// dashed; boxes filled, bordered and rounded; a translucent picture; bars.
DisplayPage samplePage()
{
    // Done before any font is made: the test expects the embedded faces to be the Liberation
    // fonts, although the items ask for Arial, Times New Roman and Courier New.
    InstalarFontesSubstitutas();
    DisplayPage page;
    page.sizeMm = QSizeF(100, 80);
    page.items << textItem(QRectF(5, 5, 90, 12), {u"Ação à vista: R$ 1.234,50"_s, u"NOTA FISCAL ELETRÔNICA"_s},
                           Arial(9, false), Qt::AlignLeft | Qt::AlignTop);
    page.items << textItem(QRectF(5, 18, 90, 6), {u"Direita"_s}, Arial(8, true), Qt::AlignRight | Qt::AlignTop);
    QFont serif(u"Times New Roman"_s);
    serif.setPointSizeF(8);
    serif.setItalic(true);
    page.items << textItem(QRectF(5, 24, 90, 6), {u"Centro em itálico"_s}, serif, Qt::AlignHCenter | Qt::AlignVCenter);
    QFont mono(u"Courier New"_s);
    mono.setPointSizeF(7);
    page.items << textItem(QRectF(2, 30, 6, 40), {u"SUBINDO"_s}, mono, Qt::AlignLeft | Qt::AlignTop, 90);
    page.items << textItem(QRectF(92, 30, 6, 40), {u"DESCENDO"_s}, mono, Qt::AlignLeft | Qt::AlignTop, 270);
    DisplayItem red = textItem(QRectF(10, 31, 30, 6), {u"CANCELADA SEM VALOR"_s}, Arial(8, true), Qt::AlignLeft);
    red.color = QColor(200, 0, 0);
    // The clip is half as wide as the item's box and cuts the text at 25 mm; the pixel count at
    // the end of the first test depends on these numbers.
    red.clip = QRectF(10, 31, 15, 6); // only the start shows
    page.items << red;

    DisplayItem line;
    line.kind = DisplayItem::Kind::Line;
    line.p1 = QPointF(10, 40);
    line.p2 = QPointF(90, 40);
    line.penWidth = 0.3;
    page.items << line;
    // The list took a copy, so the same item can be changed and added again. What is not set anew
    // carries over, here the pen width of 0.3.
    line.p1 = QPointF(10, 43);
    line.p2 = QPointF(90, 43);
    line.penStyle = Qt::DashLine;
    line.color = Qt::blue;
    page.items << line;

    DisplayItem box;
    box.kind = DisplayItem::Kind::Rect;
    box.rect = QRectF(10, 46, 25, 10);
    box.fill = QColor(220, 220, 220);
    box.penWidth = 0.4;
    page.items << box;
    box.rect = QRectF(40, 46, 25, 10);
    // An invalid colour means no fill, so this box shows only its border, with the pen width of
    // 0.4 from the first one.
    box.fill = QColor();
    box.radius = 2;
    page.items << box;

    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the picture is copied into an item. The left
        // half is opaque and the right half about half transparent, so the writer has to deal with
        // an alpha channel.
        QPainter p(&picture);
        p.fillRect(0, 0, 20, 20, QColor(0, 90, 170));
        p.fillRect(20, 0, 20, 20, QColor(0, 170, 90, 128));
    }
    DisplayItem image;
    image.kind = DisplayItem::Kind::Image;
    image.rect = QRectF(70, 46, 20, 10);
    image.image = picture;
    page.items << image;

    DisplayItem bars;
    bars.kind = DisplayItem::Kind::Bars;
    bars.rect = QRectF(10, 60, 80, 10);
    // Leaving out each i with remainder 1 gives uneven gaps, and the widths alternate between 1
    // and 2 mm. The last bar, i = 39, runs from 88 to 90 mm and ends exactly at the edge of the
    // box.
    for (int i = 0; i < 40; ++i)
        if (i % 3 != 1)
            bars.bars << QRectF(10 + i * 2, 60, 1 + (i % 2), 10);
    page.items << bars;
    return page;
}

QString saved(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    // The file is closed, and so fully written, when f goes out of scope on return; the tools that
    // open the path run after that.
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QImage rendered(const QTemporaryDir &dir, const QString &pdf, const QString &name)
{
    bool ok = false;
    // With -singlefile pdftoppm writes one page and adds just ".png" to the given name, which is
    // the name loaded below. The fixed RGB32 format lets two renderings be compared pixel by
    // pixel.
    runTool(u"pdftoppm"_s, {u"-r"_s, u"150"_s, u"-png"_s, u"-singlefile"_s, pdf, dir.filePath(name)}, &ok);
    EXPECT_TRUE(ok);
    return QImage(dir.filePath(name + u".png"_s)).convertToFormat(QImage::Format_RGB32);
}

TEST(DirectPdf, WhatItWritesReadsBackAndLooksAsQtsWriterMakesIt)
{
    QTemporaryDir dir;
    Document doc;
    doc.info.title = u"Página de prova"_s;
    doc.info.author = u"Vendrix Loja"_s;
    // Two equal pages let the font count below show that a face used on both is embedded once.
    doc.pages << samplePage() << samplePage();
    doc.pages[1].number = 2;
    const QString own = saved(dir, u"own.pdf"_s, pdfBytes(doc));

    bool ok = false;
    const QString check = runTool(u"qpdf"_s, {u"--check"_s, own}, &ok);
    EXPECT_TRUE(ok) << check.toStdString();
    EXPECT_TRUE(check.contains(u"No syntax or stream encoding errors"_s)) << check.toStdString();

    const QString info = runTool(u"pdfinfo"_s, {own}, &ok);
    EXPECT_TRUE(info.contains(u"Title:           Página de prova"_s)) << info.toStdString();
    EXPECT_TRUE(info.contains(u"Author:          Vendrix Loja"_s));
    EXPECT_TRUE(info.contains(u"Pages:           2"_s));
    // 100 x 80 mm are 283.46 x 226.77 points, which pdfinfo prints rounded.
    EXPECT_TRUE(info.contains(u"Page size:       283 x 227 pts"_s)) << info.toStdString();

    // Every face embedded as a subset, once for both pages, readable as text.
    const QString fonts = runTool(u"pdffonts"_s, {own}, &ok);
    // pdffonts starts with a line of column titles and a line of dashes; the fonts follow from the
    // third line on.
    const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(rows.size(), 4) << fonts.toStdString();
    // The three yes columns say that the font is embedded, is a subset and has a map back to
    // Unicode, without which the text could not be extracted.
    for (const QString &row : rows)
        EXPECT_TRUE(row.contains(u"CID TrueType"_s) && row.contains(u" yes yes yes "_s)) << row.toStdString();
    // The plus sign ends the subset tag in front of the name. The blank after the name keeps
    // "+LiberationSans " from matching the bold face.
    for (const char *face : {"+LiberationSans ", "+LiberationSans-Bold ", "+LiberationSerif-Italic ", "+LiberationMono "})
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(face))) << face << fonts.toStdString();

    const QString text = runTool(u"pdftotext"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, own, u"-"_s}, &ok);
    for (const QString &expected : {u"Ação à vista: R$ 1.234,50"_s, u"NOTA FISCAL ELETRÔNICA"_s, u"Direita"_s,
                                    u"Centro em itálico"_s, u"SUBINDO"_s, u"DESCENDO"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();

    // The same page through Qt's writer (a drawing item sends a document
    // there), rendered by poppler: the same pixels but for antialiasing.
    Document throughQt = doc;
    // One page is enough, because the renderings compared are of the first page. The copy leaves
    // doc as it was.
    throughQt.pages.removeLast();
    DisplayItem drawing;
    drawing.kind = DisplayItem::Kind::Picture;
    drawing.rect = QRectF(0, 0, 1, 1);
    throughQt.pages[0].items << drawing; // not a valid drawing: paints nothing
    const QByteArray qtBytes = pdfBytes(throughQt);
    // Guards the comparison: if this document had not gone through Qt's writer, the writer under
    // test would be compared with itself.
    EXPECT_EQ(qtBytes.count("startxref"), 2) << "Qt's writer's file, with the information appended";
    saved(dir, u"qt.pdf"_s, qtBytes);
    const QImage a = rendered(dir, own, u"own"_s);
    const QImage b = rendered(dir, dir.filePath(u"qt.pdf"_s), u"qt"_s);
    // The loop reads both images at the same coordinates, so their sizes must agree before it
    // starts.
    ASSERT_EQ(a.size(), b.size());
    int differing = 0, inked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Inked pixels are the dark ones of Qt's rendering. A pixel differs when its three
            // channels together are more than 150 of 765 apart, which lets softer edges pass; with
            // 2000 inked pixels fewer than 20 may differ.
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            inked += qGray(q) < 128;
            differing += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 150;
        }
    EXPECT_GT(inked, 2000);
    EXPECT_LT(differing, inked / 100) << differing << " of " << inked << " inked pixels differ";
    // The clip keeps the end of the red text off the page (10 to 25 mm of
    // its 10 to 40 mm): no red at 27 to 40 mm.
    int redShown = 0, redCut = 0;
    // Pixels per millimetre at the 150 dpi of the rendering, about 5.9. Columns between 25 and 27
    // mm count on neither side, so an antialiased edge at the clip does no harm.
    const double px = 150 / 25.4;
    for (int y = int(31 * px); y < int(37 * px); ++y)
        for (int x = int(10 * px); x < int(40 * px); ++x) {
            const QRgb p = a.pixel(x, y);
            if (qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100) {
                if (x <= int(25 * px))
                    ++redShown;
                else if (x >= int(27 * px))
                    ++redCut;
            }
        }
    EXPECT_GT(redShown, 20);
    EXPECT_EQ(redCut, 0);
}

TEST(DirectPdf, AnAnswerOfNoFromTheProgressStopsTheDocument)
{
    Document doc;
    doc.pages << samplePage() << samplePage() << samplePage();
    int called = 0;
    try {
        // The progress is asked after pages 1 and 2: 1 < 2 goes on, 2 < 2 stops. The count of 2 at
        // the end shows that the third page was not begun.
        pdfBytes(doc, [&called](int done, int) {
            ++called;
            return done < 2;
        });
        // Reached only if pdfBytes returns in spite of the refusal; FAIL leaves the test there.
        FAIL() << "cancelled document written";
    } catch (const vx::Error &e) {
        EXPECT_EQ(e.message(), u"Geração cancelada pelo usuário"_s);
    }
    EXPECT_EQ(called, 2);
}

} // namespace
