/*
 * Adds document information to a finished PDF by appending to it. withPdfInfo reads the last
 * trailer for the object count, the root reference and the previous cross-reference offset, then
 * writes one new object, a cross-reference section for it and a trailer that chains back to the
 * old one. pdfInfoDictionary supplies the object's content, leaving out empty fields.
 */
#include "core/report/PdfInfo.h"

#include <QDateTime>
#include <QRegularExpression>

namespace vx::report {

namespace {

// A PDF text string: UTF-16BE with its byte-order mark, as hex.
QByteArray pdfText(const QString &text)
{
    // Each UTF-16 unit becomes four hex digits, "Aé" giving <FEFF004100E9>, so parentheses and
    // backslashes in a title need no escaping.
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

} // namespace

QByteArray pdfInfoDictionary(const DocumentInfo &info)
{
    QByteArray out = "<<";
    auto add = [&out](const char *key, const QString &value) {
        if (!value.isEmpty())
            out += QByteArray(" /") + key + ' ' + pdfText(value);
    };
    add("Title", info.title);
    add("Author", info.author);
    add("Subject", info.subject);
    add("Keywords", info.keywords);
    add("Creator", info.creator);
    add("Producer", info.creator);
    const QString now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    return out + " /CreationDate (D:" + now.toLatin1() + "Z) >>";
}

QByteArray withPdfInfo(const QByteArray &pdf, const DocumentInfo &info)
{
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    // A PDF with a cross-reference stream has no trailer keyword, so it comes back as it went in.
    if (trailerAt < 0 || startAt < trailerAt)
        return pdf;
    const QByteArray trailer = pdf.mid(trailerAt, startAt - trailerAt);
    static const QRegularExpression sizeRe(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression rootRe(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression startRe(QStringLiteral("startxref\\s+(\\d+)"));
    const QString trailerText = QString::fromLatin1(trailer);
    const auto size = sizeRe.match(trailerText);
    const auto root = rootRe.match(trailerText);
    const auto start = startRe.match(QString::fromLatin1(pdf.mid(startAt, 40)));
    if (!size.hasMatch() || !root.hasMatch() || !start.hasMatch())
        return pdf;

    // /Size is one above the highest object number, hence the first free one: with /Size 12 the
    // dictionary becomes object 12 and the new trailer says 13.
    const int object = size.captured(1).toInt();
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    const qsizetype objectAt = out.size();
    out += QByteArray::number(object) + " 0 obj\n" + pdfInfoDictionary(info) + "\nendobj\n";
    const qsizetype xrefAt = out.size();
    // A cross-reference entry must be exactly 20 bytes, which is why the offset is padded to ten
    // digits and a space precedes the newline.
    out += "xref\n" + QByteArray::number(object) + " 1\n"
           + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(object + 1) + " /Root " + root.captured(1).toLatin1()
           + " /Info " + QByteArray::number(object) + " 0 R /Prev " + start.captured(1).toLatin1() + " >>\n";
    out += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace vx::report
