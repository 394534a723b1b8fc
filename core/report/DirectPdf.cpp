/*
 * Writes a laid-out document straight into the bytes of a PDF. directPdfBytes() looks for items it
 * must decline, then a Writer turns each page into a content stream, noting the glyphs each font
 * uses and storing each image once. finish() comes last, since only then are the glyphs known: it
 * embeds the reduced fonts and writes the shared resources, page tree and cross-reference table.
 * Whatever cannot be drawn raises NotDrawnHere, and the caller gets nullopt instead of a partial
 * file.
 */
#include "core/report/DirectPdf.h"

#include "core/report/PdfInfo.h"
#include "core/report/ShapedLines.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QRawFont>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::report {

namespace {

// Pages are painted in pixels at the resolution Qt's PDF writer is given,
// so that lines are shaped and placed exactly as there.
constexpr double Dpi = 1200;
// 0.06 points: a width of 210 mm is 9921.3 pixels, or 595.3 points.
constexpr double PointsPerPixel = 72.0 / Dpi;

// ---------------------------------------------------------------- numbers

// The writers take a QByteArray (the file) or a std::string (a page's
// content, which gets most of them: QByteArray's append goes through its
// general insert).
template <class Out>
void putInt(Out &out, qint64 v)
{
    // Room for the longest value, 20 characters with its sign. to_chars writes no terminating
    // zero, so the length comes from r.ptr.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// `v` with at most `decimals` places, without trailing zeros: "12.5", "3", "-0.25".
template <class Out>
void putNumber(Out &out, double v, int decimals = 3)
{
    static constexpr qint64 scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // PDF has no notation for NaN, infinity or exponents, so such values become 0. The limit also
    // keeps the scaled value inside qint64: 1e12 * 1e6 is 1e18.
    if (!std::isfinite(v) || std::abs(v) > 1e12)
        v = 0;
    decimals = std::clamp(decimals, 0, 6);
    qint64 scale = scales[decimals];
    // Rounding comes before the sign is looked at, so -0.0001 with three places prints as 0 and
    // not as -0.
    qint64 n = std::llround(v * double(scale));
    if (n == 0) {
        out += '0';
        return;
    }
    if (n < 0) {
        out += '-';
        n = -n;
    }
    qint64 whole = n / scale, part = n % scale;
    putInt(out, whole);
    if (part == 0)
        return;
    // Each zero dropped from the fraction takes a zero off the scale: 12.5 gives part 500 of 1000,
    // which becomes 5 of 10.
    while (part % 10 == 0) {
        part /= 10;
        scale /= 10;
    }
    char digits[8];
    int count = 0;
    // Starting at the scale keeps the zeros right after the point: 0.05 leaves part 5 of scale
    // 100, and the two rounds give 0 and then 5.
    for (qint64 s = scale; s > 1; s /= 10)
        digits[count++] = char('0' + (part * 10 / s) % 10);
    out += '.';
    out.append(digits, count);
}

QByteArray number(double v, int decimals = 3)
{
    QByteArray b;
    putNumber(b, v, decimals);
    return b;
}

// Character codes in the content are two bytes, so a glyph number takes exactly four digits. Bits
// above the low 16 are dropped.
template <class Out>
void putHex4(Out &out, quint32 v)
{
    static const char digits[] = "0123456789ABCDEF";
    const char b[4] = {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
    out.append(b, 4);
}

// zlib data as the Flate filter reads it (qCompress prefixes its length).
QByteArray deflate(const QByteArray &data, int level)
{
    return qCompress(data, level).mid(4);
}

// ---------------------------------------------------------------- TrueType

quint16 be16(const QByteArray &b, qsizetype at)
{
    // A read outside the table gives 0, so missing or short tables can be parsed without a check
    // at each field.
    if (at < 0 || at + 2 > b.size())
        return 0;
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

qint16 sbe16(const QByteArray &b, qsizetype at) { return qint16(be16(b, at)); }

quint32 be32(const QByteArray &b, qsizetype at)
{
    return (quint32(be16(b, at)) << 16) | be16(b, at + 2);
}

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v >> 16));
    put16(b, quint16(v & 0xFFFF));
}

// The sum of the big-endian 32-bit words, modulo 2^32, with the last word filled up with zeros:
// the bytes 00 00 00 01 02 give 1 + 0x02000000.
quint32 tableChecksum(const QByteArray &t)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < t.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < t.size() ? quint8(t[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// The tables of one TrueType face that a PDF's embedded program needs, read
// once per thread through Qt's own font engine.
struct FontProgram
{
    // Set last by readProgram(), after its checks. A face where it is false is not embedded.
    bool valid = false;
    QByteArray head, hhea, maxp, loca, glyf, hmtx, cvt, fpgm, prep;
    bool longLoca = false;
    int unitsPerEm = 1000;
    int glyphCount = 0;
    int metricsCount = 0;
    QByteArray postScriptName;
    int bbox[4] = {0, 0, 0, 0};
    double italicAngle = 0;
    int ascent = 0, descent = 0, capHeight = 0;
    bool fixedPitch = false, serif = false;

    // The short form of the index stores half the offset: an entry of 50 means byte 100.
    quint32 glyphOffset(quint32 g) const
    {
        return longLoca ? be32(loca, qsizetype(g) * 4) : quint32(be16(loca, qsizetype(g) * 2)) * 2;
    }
    QByteArray glyph(quint32 g) const
    {
        if (int(g) >= glyphCount)
            return {};
        // A glyph ends where the next one begins, so equal offsets mean no outline, as for a
        // space. An offset beyond the outlines gives an empty glyph too.
        const quint32 from = glyphOffset(g), to = glyphOffset(g + 1);
        if (to <= from || to > quint32(glyf.size()))
            return {};
        return glyf.mid(from, to - from);
    }
    int advance(quint32 g) const
    {
        if (metricsCount <= 0)
            return 0;
        // Glyphs past the long metrics share the last advance; a face of fixed pitch may store
        // just one.
        const int i = std::min(int(g), metricsCount - 1);
        return be16(hmtx, qsizetype(i) * 4);
    }
    // Width in the thousandths of the em a PDF font's widths are given in.
    double width(quint32 g) const { return advance(g) * 1000.0 / unitsPerEm; }
    // Font units to thousandths of the em: 1434 units of 2048 give 700.
    int scaled(int units) const { return int(std::lround(units * 1000.0 / unitsPerEm)); }
};

// Searches the name table for id 6, the PostScript name. A Windows or Unicode record is taken at
// once, a Macintosh one is kept in reserve, and without either the name is made of family and
// style with the spaces removed.
QByteArray postScriptNameOf(const QRawFont &font)
{
    const QByteArray name = font.fontTable("name");
    const int count = be16(name, 2);
    const int strings = be16(name, 4);
    QByteArray mac;
    for (int i = 0; i < count; ++i) {
        // Records of 12 bytes follow a header of 6. A string's offset counts from the string area,
        // not from the start of the table.
        const qsizetype r = 6 + qsizetype(i) * 12;
        const int platform = be16(name, r), id = be16(name, r + 6), length = be16(name, r + 8),
                  offset = be16(name, r + 10);
        if (id != 6)
            continue;
        const QByteArray raw = name.mid(strings + offset, length);
        if (platform == 3 || platform == 0) {
            QByteArray ascii;
            // The text is UTF-16 with the high byte first. PostScript names are ASCII, so the
            // second byte of each pair is the character.
            for (qsizetype k = 1; k < raw.size(); k += 2)
                ascii += raw[k];
            if (!ascii.isEmpty())
                return ascii;
        } else if (platform == 1 && mac.isEmpty()) {
            mac = raw;
        }
    }
    if (!mac.isEmpty())
        return mac;
    QByteArray made = (font.familyName() + u'-' + font.styleName()).toLatin1();
    made.replace(' ', "");
    return made;
}

FontProgram readProgram(const QRawFont &font)
{
    FontProgram f;
    f.head = font.fontTable("head");
    f.hhea = font.fontTable("hhea");
    f.maxp = font.fontTable("maxp");
    f.loca = font.fontTable("loca");
    f.glyf = font.fontTable("glyf");
    f.hmtx = font.fontTable("hmtx");
    // The least sizes cover the fields read below, which reach byte 51 in head, 35 in hhea and 5
    // in maxp.
    if (f.head.size() < 54 || f.hhea.size() < 36 || f.maxp.size() < 6 || f.loca.isEmpty() || f.glyf.isEmpty()
        || f.hmtx.isEmpty())
        return f; // not TrueType outlines (CFF, a bitmap face): Qt's writer embeds those
    // Table tags have four characters, so the blank in "cvt " is part of the name. These three
    // tables serve hinting, and a face may lack them.
    f.cvt = font.fontTable("cvt ");
    f.fpgm = font.fontTable("fpgm");
    f.prep = font.fontTable("prep");
    // Widths are divided by this, so a damaged 0 must not get through; 16 is the smallest em
    // TrueType allows.
    f.unitsPerEm = std::max<int>(16, be16(f.head, 18));
    f.bbox[0] = sbe16(f.head, 36);
    f.bbox[1] = sbe16(f.head, 38);
    f.bbox[2] = sbe16(f.head, 40);
    f.bbox[3] = sbe16(f.head, 42);
    f.longLoca = sbe16(f.head, 50) == 1;
    f.glyphCount = be16(f.maxp, 4);
    f.metricsCount = be16(f.hhea, 34);
    f.ascent = sbe16(f.hhea, 4);
    f.descent = sbe16(f.hhea, 6);
    const QByteArray post = font.fontTable("post");
    if (post.size() >= 16) {
        // A 16.16 fixed-point number: -786432 / 65536 is -12 degrees.
        f.italicAngle = qint32(be32(post, 4)) / 65536.0;
        f.fixedPitch = be32(post, 12) != 0;
    }
    const QByteArray os2 = font.fontTable("OS/2");
    // The cap height exists only from version 2 of this table on; the ascent stands in for it in
    // older ones.
    f.capHeight = (be16(os2, 0) >= 2 && os2.size() >= 90) ? sbe16(os2, 88) : f.ascent;
    if (os2.size() >= 32)
        f.serif = (quint8(os2[30]) == 2 && quint8(os2[31]) >= 2 && quint8(os2[31]) <= 10);
    // The index needs one entry more than there are glyphs, for the end of the last one. With a
    // shorter index the face stays invalid.
    const qsizetype needed = f.longLoca ? (qsizetype(f.glyphCount) + 1) * 4 : (qsizetype(f.glyphCount) + 1) * 2;
    if (f.glyphCount <= 0 || f.metricsCount <= 0 || f.loca.size() < needed)
        return f;
    f.postScriptName = postScriptNameOf(font);
    f.valid = true;
    return f;
}

// The glyphs a composite glyph is made of.
void addComponents(const QByteArray &glyph, QList<quint32> &out)
{
    // A negative contour count marks a composite glyph. A simple or empty glyph adds nothing to
    // the list.
    if (glyph.size() < 10 || sbe16(glyph, 0) >= 0)
        return;
    qsizetype at = 10;
    for (;;) {
        // A component is flags, a glyph number, two offsets (words if 0x0001 is set, else bytes)
        // and then no scale, one, two or a 2 x 2 matrix. The step must match the flags or the next
        // component is misread: flags 0x0021 mean 4 + 4 = 8 bytes and another component to follow.
        const quint16 flags = be16(glyph, at);
        out << be16(glyph, at + 2);
        at += 4 + ((flags & 0x0001) ? 4 : 2);
        if (flags & 0x0008)
            at += 2;
        else if (flags & 0x0040)
            at += 4;
        else if (flags & 0x0080)
            at += 8;
        if (!(flags & 0x0020) || at >= glyph.size())
            break;
    }
}

// The face with only `used` glyphs' outlines: the others are left empty,
// so glyph numbers stay as Qt shaped them.
QByteArray subsetProgram(const FontProgram &f, QSet<quint32> used)
{
    // Glyph 0 stands for a missing character and has to be in every font.
    used.insert(0);
    QList<quint32> work(used.begin(), used.end());
    // Components can be composites themselves, so new ones go back on the list. The test against
    // `used` handles each glyph once and so ends the loop even if glyphs refer to each other.
    while (!work.isEmpty()) {
        const quint32 g = work.takeLast();
        QList<quint32> parts;
        addComponents(f.glyph(g), parts);
        for (quint32 p : parts)
            if (int(p) < f.glyphCount && !used.contains(p)) {
                used.insert(p);
                work << p;
            }
    }
    QList<quint32> offsets;
    offsets.reserve(f.glyphCount + 1);
    QByteArray glyf;
    for (int g = 0; g < f.glyphCount; ++g) {
        // A glyph left out gets the same offset as the next one, which marks it as empty. Numbers
        // stay unchanged, so page content written earlier still fits.
        offsets << quint32(glyf.size());
        if (used.contains(quint32(g))) {
            glyf += f.glyph(quint32(g));
            // Padding keeps the offsets multiples of 4, so halving them for the short index loses
            // nothing.
            while (glyf.size() % 4)
                glyf.append('\0');
        }
    }
    offsets << quint32(glyf.size());
    // Short offsets (halved) while the outlines fit them: half the index.
    const bool shortLoca = glyf.size() < 0x20000;
    // Below 0x20000 bytes the largest halved offset is 65534, which still fits 16 bits.
    QByteArray loca;
    loca.reserve(offsets.size() * (shortLoca ? 2 : 4));
    for (quint32 o : std::as_const(offsets)) {
        if (shortLoca)
            put16(loca, quint16(o / 2));
        else
            put32(loca, o);
    }
    // The metrics of glyphs left out say nothing either (the PDF gives
    // the widths): zeros, which the Flate filter all but removes.
    QByteArray hmtx(f.hmtx.size(), '\0');
    QSet<quint32> measured = used;
    measured.insert(quint32(f.metricsCount - 1)); // the advance of every glyph after the long metrics
    for (quint32 g : std::as_const(measured)) {
        // The long metrics take 4 bytes each, the side bearings after them 2. With three long
        // metrics, glyph 5 lies at 3 * 4 + 2 * 2 = 16.
        const qsizetype at = int(g) < f.metricsCount ? qsizetype(g) * 4 : qsizetype(f.metricsCount) * 4 + (qsizetype(g) - f.metricsCount) * 2;
        const qsizetype n = int(g) < f.metricsCount ? 4 : 2;
        if (at + n <= hmtx.size())
            hmtx.replace(at, n, f.hmtx.constData() + at, n);
    }
    QByteArray head = f.head;
    head[8] = head[9] = head[10] = head[11] = 0; // checkSumAdjustment, set below
    // The index format in head has to agree with the form in which loca was written above.
    head[50] = 0;
    head[51] = shortLoca ? 0 : 1;
    // The map sorts by tag, the order in which a font's table directory has to be.
    std::map<QByteArray, QByteArray> tables{{"glyf", glyf}, {"head", head}, {"hhea", f.hhea},
                                            {"hmtx", hmtx}, {"loca", loca}, {"maxp", f.maxp}};
    if (!f.cvt.isEmpty())
        tables["cvt "] = f.cvt;
    if (!f.fpgm.isEmpty())
        tables["fpgm"] = f.fpgm;
    if (!f.prep.isEmpty())
        tables["prep"] = f.prep;
    const int n = int(tables.size());
    // The directory header wants the largest power of two within the table count: nine tables give
    // 8 and log 3, so the fields hold 128, 3 and 144 - 128 = 16.
    int power = 1, log = 0;
    while (power * 2 <= n)
        power *= 2, ++log;
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, quint16(n));
    put16(out, quint16(power * 16));
    put16(out, quint16(log));
    put16(out, quint16(n * 16 - power * 16));
    // Table data starts after the header and the directory: for nine tables at 12 + 16 * 9 = 156.
    quint32 offset = 12 + 16 * n;
    QByteArray body;
    qsizetype headAt = -1;
    for (const auto &[tag, data] : tables) {
        out += tag;
        put32(out, tableChecksum(data));
        put32(out, offset + quint32(body.size()));
        // The directory holds the length without padding. The checksum is the same either way,
        // since it fills the last word with zeros itself.
        put32(out, quint32(data.size()));
        if (tag == "head")
            headAt = 12 + 16 * n + body.size();
        body += data;
        while (body.size() % 4)
            body.append('\0');
    }
    out += body;
    if (headAt >= 0) {
        // The adjustment brings the sum of the whole font to 0xB1B0AFBA. It is taken while its own
        // four bytes are still zero, so it has to be the last change to `out`.
        const quint32 adjust = 0xB1B0AFBAu - tableChecksum(out);
        QByteArray a;
        put32(a, adjust);
        out.replace(headAt + 8, 4, a);
    }
    return out;
}

// A face as the cache knows it: the same outlines at every size.
QString faceKey(const QRawFont &font)
{
    return font.familyName() + u'|' + font.styleName() + u'|' + QString::number(font.weight()) + u'|'
           + QString::number(int(font.style()));
}

const FontProgram &programOf(const QRawFont &font)
{
    // One cache for each thread, so no lock is needed. The programs sit behind pointers, so a
    // DocumentFont may keep an address while the hash grows, as long as the thread lives. Invalid
    // faces are cached too and not read again.
    thread_local QHash<QString, std::shared_ptr<const FontProgram>> programs;
    const QString key = faceKey(font);
    auto it = programs.constFind(key);
    if (it == programs.constEnd())
        it = programs.insert(key, std::make_shared<const FontProgram>(readProgram(font)));
    return **it;
}

// ---------------------------------------------------------------- document

// Raised inside the writer when the document holds what it does not draw.
struct NotDrawnHere
{
};

// One face in the document, whatever the sizes it is printed at. `used` and `text` have an entry
// for each glyph and fill up as pages are written. The number `type0` is reserved at first use,
// but its object is written only in finish().
struct DocumentFont
{
    const FontProgram *program = nullptr;
    QRawFont raw;
    int type0 = 0;
    QByteArray resource;
    std::vector<bool> used;         // by glyph number
    std::vector<char16_t> text;     // what each glyph reads as (0: nothing known)
    QSet<quint32> glyphs() const
    {
        QSet<quint32> out;
        for (size_t g = 0; g < used.size(); ++g)
            if (used[g])
                out.insert(quint32(g));
        return out;
    }
};

struct DocumentImage
{
    int object = 0;
    QByteArray resource;
};

// Call page() for each page in order, then finish() once. Objects get their numbers before they
// are written, so one may refer to another that comes later in the file. A page's operators gather
// in `c` and go into m_out as one compressed stream.
class Writer
{
public:
    Writer()
    {
        // A single pixel that is never painted: it gives the text measuring a device of the right
        // resolution, 47244 dots per metre.
        m_device = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(Dpi / 0.0254);
        m_device.setDotsPerMeterX(dpm);
        m_device.setDotsPerMeterY(dpm);
        m_out.reserve(1 << 16);
        // The four bytes above 127 in the comment tell transfer programs that the file is binary.
        m_out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        m_catalog = reserve();
        m_pages = reserve();
        m_resources = reserve();
        m_info = reserve();
    }

    void page(const DisplayPage &page);
    QByteArray finish(const DocumentInfo &info);

private:
    // Object numbers start at 1, so object n has its offset at index n - 1. The -1 stands until
    // begin() records where the object is.
    int reserve()
    {
        m_offsets.push_back(-1);
        return int(m_offsets.size());
    }
    // Objects cannot be nested: each has to be ended before the next begins, or its text would
    // land inside the other.
    void begin(int object)
    {
        m_offsets[size_t(object - 1)] = m_out.size();
        putInt(m_out, object);
        m_out += " 0 obj\n";
    }
    void end() { m_out += "\nendobj\n"; }
    // `data` goes in as it is, so the caller compresses it first and names the filter in
    // `dictionaryExtra`. The length is that of the compressed bytes.
    void stream(int object, const QByteArray &dictionaryExtra, const QByteArray &data)
    {
        begin(object);
        m_out += "<< /Length ";
        putInt(m_out, data.size());
        m_out += dictionaryExtra;
        m_out += " >>\nstream\n";
        m_out += data;
        m_out += "\nendstream";
        end();
    }

    // drawing state of the page being written
    // The colour strokes (" RG\n") or fills (" rg\n") are drawn in.
    void colour(QColor &current, const QColor &wanted, const char *op);
    void strokeColour(const QColor &c) { colour(m_stroke, c, " RG\n"); }
    void fillColour(const QColor &c) { colour(m_fill, c, " rg\n"); }
    void lineStyle(double width, int cap, Qt::PenStyle style);
    void endText();
    // Back to the state saved by the last "q": what was set since is gone.
    void restore()
    {
        endText();
        c += "Q\n";
        forgetState();
    }
    void forgetState()
    {
        // An invalid colour and -1 match no real colour, width or cap, so the next request for one
        // is written out instead of being taken as already set.
        m_stroke = m_fill = QColor();
        m_lineWidth = -1;
        m_cap = -1;
        m_dash = Qt::SolidLine;
    }
    void text(const DisplayItem &it, const QRectF &box, double s);
    void glyphs(const QGlyphRun &run, const QPointF &origin, const QString &line);
    void image(const QImage &image, const QRectF &box);
    void roundedRect(const QRectF &r, double radius);
    void rectangle(const QRectF &r);
    DocumentFont &fontOf(const QRawFont &raw);
    DocumentFont &fontOfFace(const QRawFont &raw);

    QByteArray m_out;
    std::vector<qint64> m_offsets;
    int m_catalog, m_pages, m_resources, m_info;
    QList<int> m_pageObjects;
    QImage m_device;
    // Held by pointer, because the two lookups below keep addresses that must stay good when the
    // vector grows.
    std::vector<std::unique_ptr<DocumentFont>> m_fonts;
    QHash<QString, DocumentFont *> m_fontsByFace;
    std::vector<std::pair<QRawFont, DocumentFont *>> m_rawFonts;
    QHash<qint64, DocumentImage> m_images;
    LineWidths m_widths{&m_device};

    std::string c; // the page's content
    bool m_inText = false;
    const DocumentFont *m_textFont = nullptr;
    QColor m_stroke, m_fill;
    double m_lineWidth = -1;
    int m_cap = -1;
    Qt::PenStyle m_dash = Qt::SolidLine;
};

template <class Out>
void putColour(Out &out, const QColor &c)
{
    putNumber(out, c.redF(), 4);
    out += ' ';
    putNumber(out, c.greenF(), 4);
    out += ' ';
    putNumber(out, c.blueF(), 4);
}

void Writer::colour(QColor &current, const QColor &wanted, const char *op)
{
    // No transparency is ever set in the page content, so a colour that is not fully opaque cannot
    // be shown. The exception gives up the whole document, not just this item.
    if (wanted.alpha() != 255)
        throw NotDrawnHere{};
    if (current == wanted)
        return;
    current = wanted;
    putColour(c, wanted);
    c += op;
}

void Writer::lineStyle(double width, int cap, Qt::PenStyle style)
{
    const bool widthChanged = width != m_lineWidth;
    if (widthChanged) {
        m_lineWidth = width;
        putNumber(c, width);
        c += " w\n";
    }
    if (cap != m_cap) {
        // The cap is written together with the mitred join, which stays the same throughout.
        m_cap = cap;
        putInt(c, cap);
        c += " J 0 j\n";
    }
    // A dash pattern is in pen widths: a new width scales it anew.
    if (style != m_dash || (style != Qt::SolidLine && widthChanged)) {
        m_dash = style;
        QList<double> pattern;
        switch (style) {
        case Qt::DashLine: pattern = {4, 2}; break;
        case Qt::DotLine: pattern = {1, 2}; break;
        case Qt::DashDotLine: pattern = {4, 2, 1, 2}; break;
        case Qt::DashDotDotLine: pattern = {4, 2, 1, 2, 1, 2}; break;
        default: break;
        }
        c += '[';
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (i)
                c += ' ';
            // PDF wants the dashes in the units of the page: the pattern 4 2 with a pen of 5 gives
            // [20 10]. A solid line has an empty pattern, which turns dashing off.
            putNumber(c, pattern[i] * width);
        }
        c += "] 0 d\n";
    }
}

// Paths, images and saved states may not stand inside a text object, so every step that draws
// something else calls this first. The font is forgotten too, and the next text names it again.
void Writer::endText()
{
    if (!m_inText)
        return;
    c += "ET\n";
    m_inText = false;
    m_textFont = nullptr;
}

DocumentFont &Writer::fontOf(const QRawFont &raw)
{
    // Runs of one face at one size share its engine: found without naming it.
    for (const auto &[known, font] : m_rawFonts)
        if (known == raw)
            return *font;
    DocumentFont &font = fontOfFace(raw);
    // Each size adds an entry of its own, but all sizes of a face lead to the same DocumentFont,
    // since the key in fontOfFace() has no size.
    m_rawFonts.emplace_back(raw, &font);
    return font;
}

DocumentFont &Writer::fontOfFace(const QRawFont &raw)
{
    const QString key = faceKey(raw);
    if (DocumentFont *known = m_fontsByFace.value(key))
        return *known;
    const FontProgram &program = programOf(raw);
    // A face without usable TrueType outlines cannot be embedded here, so the document is
    // declined.
    if (!program.valid)
        throw NotDrawnHere{};
    auto f = std::make_unique<DocumentFont>();
    f->program = &program;
    f->raw = raw;
    f->type0 = reserve();
    f->resource = "F" + QByteArray::number(qsizetype(m_fonts.size() + 1));
    f->used.assign(size_t(program.glyphCount), false);
    f->text.assign(size_t(program.glyphCount), 0);
    DocumentFont *kept = f.get();
    m_fonts.push_back(std::move(f));
    m_fontsByFace.insert(key, kept);
    return *kept;
}

void Writer::glyphs(const QGlyphRun &run, const QPointF &origin, const QString &line)
{
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    if (ids.isEmpty())
        return;
    DocumentFont &font = fontOf(run.rawFont());
    const size_t count = font.used.size();
    // What the glyphs read as, for copying and searching the text: one
    // glyph per character where the line shapes so, else each character's
    // own glyph.
    if (ids.size() == line.size()) {
        for (qsizetype i = 0; i < ids.size(); ++i)
            if (ids[i] < count && !font.text[ids[i]])
                font.text[ids[i]] = line[i].unicode();
    } else {
        // Ligatures and lines split into several runs come here, as the counts differ. The first
        // character known for a glyph is kept.
        for (const QChar ch : line) {
            const QList<quint32> own = font.raw.glyphIndexesForString(QString(ch));
            if (own.size() == 1 && own[0] && own[0] < count && !font.text[own[0]])
                font.text[own[0]] = ch.unicode();
        }
    }
    for (quint32 g : ids)
        if (g < count)
            font.used[g] = true;
    if (!m_inText) {
        c += "BT\n";
        m_inText = true;
    }
    if (m_textFont != &font) {
        c += '/';
        c += font.resource;
        // The font is set at size 1 and the text matrix brings the real size, so a change of size
        // alone needs no new font operator.
        c += " 1 Tf\n";
        m_textFont = &font;
    }
    const double size = run.rawFont().pixelSize();
    const FontProgram &p = *font.program;
    // Glyphs stand where Qt's painter puts them: in 64ths of a pixel.
    const auto fixed = [](double v) { return std::round(v * 64.0) / 64.0; };
    qsizetype i = 0;
    while (i < ids.size()) {
        // One text matrix per stretch of glyphs on one baseline, the
        // gaps Qt's shaping leaves beside the faces' widths in between.
        const QPointF start(fixed(at[i].x() + origin.x()), fixed(at[i].y() + origin.y()));
        // The page's matrix turns the y axis downwards; the negative height here turns the glyphs
        // upright again.
        putNumber(c, size);
        c += " 0 0 ";
        putNumber(c, -size);
        c += ' ';
        putNumber(c, start.x());
        c += ' ';
        putNumber(c, start.y());
        c += " Tm [<";
        double pen = start.x();
        const double y = at[i].y();
        for (; i < ids.size() && std::abs(at[i].y() - y) < 1e-6; ++i) {
            const double x = fixed(at[i].x() + origin.x());
            // TJ subtracts its numbers, in thousandths of the size. With the pen at 100, the glyph
            // at 102 and a size of 50 the gap is -40, which moves 2 pixels to the right.
            const double gap = (pen - x) * 1000.0 / size;
            // A smaller gap would print as 0 with three places.
            if (std::abs(gap) >= 0.0005) {
                c += '>';
                putNumber(c, gap, 3);
                c += '<';
            }
            putHex4(c, ids[i]);
            // The pen restarts from the glyph's own place each time, so rounding does not add up
            // along the line.
            pen = x + p.width(ids[i]) * size / 1000.0;
        }
        c += ">] TJ\n";
    }
}

void Writer::text(const DisplayItem &it, const QRectF &box, double s)
{
    fillColour(it.color);
    LineWidths::Font &font = m_widths.font(it.font);
    const double lh = it.lineHeight * s;
    const double total = lh * it.lines.size();
    const int h = int(it.alignment & Qt::AlignHorizontal_Mask);
    const double ascent = font.ascent;
    QRectF local = box;
    const bool turned = it.rotation == 90 || it.rotation == 270;
    if (turned) {
        // The text object must be closed before "q" saves the state.
        endText();
        QTransform t;
        t.translate(box.left(), box.top());
        // At 90 the origin moves to the bottom left corner and the text runs up; at 270 it moves
        // to the top right and runs down. The local box then has the sides swapped, and the lines
        // are placed in it as if nothing were turned.
        if (it.rotation == 90) {
            t.translate(0, box.height());
            t.rotate(-90);
        } else {
            t.translate(box.width(), 0);
            t.rotate(90);
        }
        local = QRectF(0, 0, box.height(), box.width());
        c += "q ";
        for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) {
            putNumber(c, v, 5);
            c += ' ';
        }
        c += "cm\n";
    }
    double y = firstLineTop(it.alignment, local, total);
    for (const QString &line : it.lines) {
        if (!line.isEmpty()) {
            // Left-aligned lines start at the edge whatever their width, so measuring is left out
            // for them.
            const bool measured = h & (Qt::AlignRight | Qt::AlignHCenter);
            const double x = lineStart(it.alignment, local, measured ? LineWidths::width(font, line) : 0);
            for (const QGlyphRun &run : shapedForPdfs().runs(font.resolved, Qt::LeftToRight, it.font, line))
                glyphs(run, QPointF(x, y + ascent), line);
        }
        // An empty line draws nothing but still takes its height.
        y += lh;
    }
    if (turned)
        restore();
}

void Writer::rectangle(const QRectF &r)
{
    putNumber(c, r.x());
    c += ' ';
    putNumber(c, r.y());
    c += ' ';
    putNumber(c, r.width());
    c += ' ';
    putNumber(c, r.height());
    c += " re\n";
}

void Writer::roundedRect(const QRectF &r, double radius)
{
    // Each radius stops at half its side, so opposite corners cannot overlap: a radius of 5 in a
    // box 10 wide and 4 high becomes 5 across and 2 down.
    const double rx = std::min(radius, r.width() / 2), ry = std::min(radius, r.height() / 2);
    // The distance of the control points, as a share of the radius, at which a Bézier curve comes
    // closest to a quarter circle.
    constexpr double k = 0.5522847498;
    const double l = r.left(), t = r.top(), ri = r.right(), b = r.bottom();
    auto pt = [this](double x, double y) {
        putNumber(c, x);
        c += ' ';
        putNumber(c, y);
        c += ' ';
    };
    pt(l + rx, t);
    c += "m\n";
    pt(ri - rx, t);
    c += "l\n";
    pt(ri - rx + k * rx, t), pt(ri, t + ry - k * ry), pt(ri, t + ry);
    c += "c\n";
    pt(ri, b - ry);
    c += "l\n";
    pt(ri, b - ry + k * ry), pt(ri - rx + k * rx, b), pt(ri - rx, b);
    c += "c\n";
    pt(l + rx, b);
    c += "l\n";
    pt(l + rx - k * rx, b), pt(l, b - ry + k * ry), pt(l, b - ry);
    c += "c\n";
    pt(l, t + ry);
    c += "l\n";
    pt(l, t + ry - k * ry), pt(l + rx - k * rx, t), pt(l + rx, t);
    c += "c h\n";
}

void Writer::image(const QImage &source, const QRectF &box)
{
    if (source.isNull() || box.isEmpty())
        return;
    // Copies of a QImage that share their pixels have the same key, so a logo repeated on every
    // page is stored once.
    auto known = m_images.constFind(source.cacheKey());
    if (known == m_images.constEnd()) {
        DocumentImage made;
        made.object = reserve();
        made.resource = "Im" + QByteArray::number(m_images.size() + 1);
        // An image with alpha is stored as RGB plus a separate grey mask. Only one without alpha
        // can go in as grey, at a third of the bytes.
        const bool alpha = source.hasAlphaChannel();
        const bool grey = !alpha && source.isGrayscale();
        const QImage pixels = source.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        QByteArray data;
        const int rowBytes = pixels.width() * (grey ? 1 : 3);
        data.reserve(qsizetype(rowBytes) * pixels.height());
        // QImage pads its rows to 4 bytes and PDF does not expect that: of a row of 5 RGB pixels,
        // 15 of the 16 bytes are copied.
        for (int y = 0; y < pixels.height(); ++y)
            data.append(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes);
        QByteArray extra = " /Type /XObject /Subtype /Image /Width " + QByteArray::number(pixels.width()) + " /Height "
                           + QByteArray::number(pixels.height()) + " /ColorSpace " + (grey ? "/DeviceGray" : "/DeviceRGB")
                           + " /BitsPerComponent 8 /Filter /FlateDecode";
        if (alpha) {
            const QImage a = source.convertToFormat(QImage::Format_ARGB32);
            QByteArray mask;
            mask.reserve(qsizetype(a.width()) * a.height());
            for (int y = 0; y < a.height(); ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                for (int x = 0; x < a.width(); ++x)
                    mask.append(char(qAlpha(row[x])));
            }
            // The mask is written as a whole object before the image begins, and the image's
            // dictionary needs its number.
            const int maskObject = reserve();
            stream(maskObject,
                   " /Type /XObject /Subtype /Image /Width " + QByteArray::number(a.width()) + " /Height "
                       + QByteArray::number(a.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode",
                   deflate(mask, 6));
            extra += " /SMask " + QByteArray::number(maskObject) + " 0 R";
        }
        stream(made.object, extra, deflate(data, 6));
        known = m_images.insert(source.cacheKey(), made);
    }
    endText();
    c += "q ";
    // An image fills the unit square with its top at 1. The negative height measured from the
    // box's bottom puts that top at the box's top, under the page's downward y axis.
    putNumber(c, box.width());
    c += " 0 0 ";
    putNumber(c, -box.height());
    c += ' ';
    putNumber(c, box.left());
    c += ' ';
    putNumber(c, box.bottom());
    c += " cm /";
    c += known->resource;
    c += " Do Q\n";
}

void Writer::page(const DisplayPage &page)
{
    const double s = Dpi / 25.4;
    auto px = [s](const QRectF &r) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); };
    // The paper in whole points, as Qt's writer gives it.
    const QSize points = QPageSize(page.sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch).sizePoints();
    c.clear();
    c.reserve(1 << 16);
    m_inText = false;
    m_textFont = nullptr;
    // Every page starts with a fresh graphics state, so nothing remembered from the page before
    // may count.
    forgetState();
    // Pixels from the top-left corner, as the items are painted.
    c += number(PointsPerPixel, 6) + " 0 0 " + number(-PointsPerPixel, 6) + " 0 " + QByteArray::number(points.height())
         + " cm\n0 g 0 G\n";
    // Matches the black just written, so black items need no colour operator.
    m_fill = m_stroke = QColor(Qt::black);
    for (const DisplayItem &it : page.items) {
        const bool clipped = !it.clip.isEmpty();
        if (clipped) {
            // The clip is an intersection that can only be undone by restoring a saved state,
            // hence the "q" here and restore() after the item.
            endText();
            c += "q ";
            rectangle(px(it.clip));
            c += "W n\n";
        }
        switch (it.kind) {
        case DisplayItem::Kind::Text:
            text(it, px(it.rect), s);
            break;
        case DisplayItem::Kind::Line: {
            endText();
            strokeColour(it.color);
            // Never thinner than one pixel, so a pen of width 0 still draws a line. A Rect with
            // width 0 has no border instead.
            lineStyle(std::max(it.penWidth * s, 1.0), 0, it.penStyle);
            const QPointF a = it.p1 * s, b = it.p2 * s;
            putNumber(c, a.x());
            c += ' ';
            putNumber(c, a.y());
            c += " m ";
            putNumber(c, b.x());
            c += ' ';
            putNumber(c, b.y());
            c += " l S\n";
            break;
        }
        case DisplayItem::Kind::Rect: {
            const bool fill = it.fill.isValid();
            const bool border = it.penWidth > 0;
            if (!fill && !border)
                break;
            endText();
            if (fill)
                fillColour(it.fill);
            if (border) {
                strokeColour(it.color);
                lineStyle(it.penWidth * s, 2, Qt::SolidLine);
            }
            if (it.radius > 0)
                roundedRect(px(it.rect), it.radius * s);
            else
                rectangle(px(it.rect));
            // A single operator paints both area and border, so the path is written only once.
            c += fill && border ? "B\n" : fill ? "f\n" : "S\n";
            break;
        }
        case DisplayItem::Kind::Image:
            image(it.image, px(it.rect));
            break;
        case DisplayItem::Kind::Bars: {
            if (it.bars.isEmpty())
                break;
            endText();
            fillColour(it.color);
            // All bars go into one path and are filled at once, which saves an operator for each
            // bar.
            for (const QRectF &b : it.bars)
                rectangle(px(b));
            c += "f\n";
            break;
        }
        case DisplayItem::Kind::Picture:
            // directPdfBytes() turns such documents away beforehand; this stops any other caller
            // from losing a picture silently.
            throw NotDrawnHere{};
        }
        if (clipped)
            restore();
    }
    endText();

    const int content = reserve();
    // The raw array only borrows the bytes of `c`, which must stay unchanged until they are
    // compressed. Level 1 favours speed, as this runs for every page.
    stream(content, " /Filter /FlateDecode", deflate(QByteArray::fromRawData(c.data(), qsizetype(c.size())), 1));
    const int object = reserve();
    begin(object);
    m_out += "<< /Type /Page /Parent ";
    putInt(m_out, m_pages);
    m_out += " 0 R /MediaBox [0 0 " + QByteArray::number(points.width()) + ' ' + QByteArray::number(points.height())
             + "] /Resources ";
    putInt(m_out, m_resources);
    m_out += " 0 R /Contents ";
    putInt(m_out, content);
    m_out += " 0 R >>";
    end();
    // The order of this list is the order of the pages in the file.
    m_pageObjects << object;
}

QByteArray subsetTag(const QSet<quint32> &glyphs, const QByteArray &name)
{
    // A set has no fixed order, so the glyphs are sorted first: the same glyphs and name then give
    // the same tag each time.
    QList<quint32> sorted(glyphs.begin(), glyphs.end());
    std::sort(sorted.begin(), sorted.end());
    quint64 h = 1469598103934665603ull;
    for (quint32 g : sorted)
        h = (h ^ g) * 1099511628211ull;
    for (char ch : name)
        h = (h ^ quint8(ch)) * 1099511628211ull;
    QByteArray tag;
    // PDF marks a reduced font with six capital letters and a plus sign before its name. The
    // letters are the hash's lowest digits in base 26.
    for (int i = 0; i < 6; ++i, h /= 26)
        tag += char('A' + h % 26);
    return tag;
}

QByteArray toUnicode(const DocumentFont &f)
{
    QList<quint32> glyphs;
    for (size_t g = 0; g < f.text.size(); ++g)
        if (f.text[g] && f.used[g])
            glyphs << quint32(g);
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A block of a CMap may hold 100 entries at most: 250 glyphs go out as 100, 100 and 50.
    for (qsizetype from = 0; from < glyphs.size(); from += 100) {
        const qsizetype n = std::min<qsizetype>(100, glyphs.size() - from);
        putInt(out, n);
        out += " beginbfchar\n";
        for (qsizetype i = from; i < from + n; ++i) {
            out += '<';
            putHex4(out, glyphs[i]);
            out += "> <";
            putHex4(out, f.text[glyphs[i]]);
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

QByteArray widthsArray(const DocumentFont &f)
{
    QList<quint32> glyphs;
    for (size_t g = 0; g < f.used.size(); ++g)
        if (f.used[g])
            glyphs << quint32(g);
    QByteArray w = "[";
    for (qsizetype i = 0; i < glyphs.size();) {
        putInt(w, glyphs[i]);
        w += " [";
        quint32 next = glyphs[i];
        bool first = true;
        // Neighbouring glyph numbers share one list of widths: glyphs 3, 4, 5 and 9 give 3 [a b c]
        // 9 [d], with a to d as their widths.
        for (; i < glyphs.size() && glyphs[i] == next; ++i, ++next) {
            if (!first)
                w += ' ';
            first = false;
            putNumber(w, f.program->width(glyphs[i]), 2);
        }
        w += "] ";
    }
    return w + "]";
}

QByteArray Writer::finish(const DocumentInfo &info)
{
    // Fonts, now that every page's glyphs are known.
    QByteArray fonts;
    for (const auto &f : m_fonts) {
        const FontProgram &p = *f->program;
        const QSet<quint32> glyphs = f->glyphs();
        const QByteArray name = subsetTag(glyphs, p.postScriptName) + '+' + p.postScriptName;
        const int cid = reserve(), descriptor = reserve(), file = reserve(), unicode = reserve();
        const QByteArray program = subsetProgram(p, glyphs);
        // /Length1 is the size of the font before compression, unlike /Length.
        stream(file, " /Length1 " + QByteArray::number(program.size()) + " /Filter /FlateDecode", deflate(program, 6));
        stream(unicode, " /Filter /FlateDecode", deflate(toUnicode(*f), 6));
        begin(descriptor);
        // The flags add up: an italic face with serifs has 4 + 2 + 64 = 70.
        int flags = 4; // symbolic: the glyphs are chosen by number
        if (p.fixedPitch)
            flags |= 1;
        if (p.serif)
            flags |= 2;
        if (p.italicAngle != 0)
            flags |= 64;
        m_out += "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + QByteArray::number(flags) + " /FontBBox ["
                 + QByteArray::number(p.scaled(p.bbox[0])) + ' ' + QByteArray::number(p.scaled(p.bbox[1])) + ' '
                 + QByteArray::number(p.scaled(p.bbox[2])) + ' ' + QByteArray::number(p.scaled(p.bbox[3]))
                 + "] /ItalicAngle " + number(p.italicAngle, 2) + " /Ascent " + QByteArray::number(p.scaled(p.ascent))
                 + " /Descent " + QByteArray::number(p.scaled(p.descent)) + " /CapHeight "
                 + QByteArray::number(p.scaled(p.capHeight)) + " /StemV 80 /FontFile2 " + QByteArray::number(file)
                 + " 0 R >>";
        end();
        begin(cid);
        // The identity map takes the codes on the pages as glyph numbers, which holds because
        // subsetProgram() does not renumber.
        m_out += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name
                 + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
                 + QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W " + widthsArray(*f) + " >>";
        end();
        begin(f->type0);
        m_out += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name
                 + " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cid) + " 0 R] /ToUnicode "
                 + QByteArray::number(unicode) + " 0 R >>";
        end();
        fonts += " /" + f->resource + ' ' + QByteArray::number(f->type0) + " 0 R";
    }
    // All pages point to this one dictionary, so it can wait until each font and image is known.
    // Masks are not listed, as their images refer to them.
    begin(m_resources);
    m_out += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<" + fonts + " >> /XObject <<";
    for (const DocumentImage &i : std::as_const(m_images))
        m_out += " /" + i.resource + ' ' + QByteArray::number(i.object) + " 0 R";
    m_out += " >> >>";
    end();
    begin(m_pages);
    m_out += "<< /Type /Pages /Count " + QByteArray::number(m_pageObjects.size()) + " /Kids [";
    for (int p : std::as_const(m_pageObjects))
        m_out += QByteArray::number(p) + " 0 R ";
    m_out += "] >>";
    end();
    begin(m_catalog);
    m_out += "<< /Type /Catalog /Pages " + QByteArray::number(m_pages) + " 0 R >>";
    end();
    begin(m_info);
    m_out += pdfInfoDictionary(info);
    end();

    // The position of the table goes at the end of the file, so it is taken before the table is
    // added.
    const qint64 xref = m_out.size();
    m_out += "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + "\n0000000000 65535 f \n";
    // Readers find an entry by its position, so each is exactly 20 bytes: ten digits, then ten
    // more characters with the line end.
    for (qint64 at : m_offsets)
        m_out += QByteArray::number(std::max<qint64>(at, 0)).rightJustified(10, '0') + (at >= 0 ? " 00000 n \n" : " 00000 f \n");
    m_out += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size() + 1)) + " /Root "
             + QByteArray::number(m_catalog) + " 0 R /Info " + QByteArray::number(m_info) + " 0 R >>\nstartxref\n"
             + QByteArray::number(xref) + "\n%%EOF\n";
    return m_out;
}

} // namespace

std::optional<QByteArray> directPdfBytes(const Document &doc, const std::function<void(int, int)> &pageDone)
{
    // A PDF needs at least one page.
    if (doc.pages.isEmpty())
        return std::nullopt;
    // What only Qt's painter draws is found before any work is done.
    for (const DisplayPage &page : doc.pages)
        for (const DisplayItem &it : page.items)
            if (it.kind == DisplayItem::Kind::Picture
                || (it.kind == DisplayItem::Kind::Text
                    && isDecorated(it.font)))
                return std::nullopt;
    try {
        Writer writer;
        for (int i = 0; i < doc.pageCount(); ++i) {
            // Progress counts from 1 and is reported after each page; the fonts are embedded after
            // the last report.
            writer.page(doc.pages[i]);
            if (pageDone)
                pageDone(i + 1, doc.pageCount());
        }
        return writer.finish(doc.info);
    } catch (const NotDrawnHere &) {
        // Pages finished so far are thrown away with the writer. `pageDone` may already have been
        // called for them, so a caller that starts again another way will count from 1 once more.
        return std::nullopt;
    }
}

} // namespace vx::report
