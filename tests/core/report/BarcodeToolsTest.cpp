/*
 * Draws barcodes and QR codes as images, saves them as PNG and has the external program zbarimg
 * read them back, so that encoding and drawing are proved together by a separate reader. The
 * report cases go through rendered(), savePng() and zbar() in that order; the label routines paint
 * straight onto an image instead of a report page. Each result is compared with a list of exactly
 * one line, so an unread symbol fails just as an extra one does.
 */
#include "core/report/BarcodeDrawing.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace vx::report;
using vx::barcode::Symbology;

namespace {

QString savePng(const QImage &img, const QString &name)
{
    // The PNG is encoded in memory because writeArtifact takes bytes. The string it returns is
    // what the tests hand to zbarimg as the file to read.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return vx::test::writeArtifact(QStringLiteral("report"), QStringLiteral("barcodes/") + name + QStringLiteral(".png"), png);
}

// zbarimg's answer: one "SYMBOLOGY:data" line per symbol found.
QStringList zbar(const QString &file)
{
    bool ok = false;
    const QString out = vx::test::runTool(QStringLiteral("zbarimg"),
                                          {QStringLiteral("-q"), QStringLiteral("--set"), QStringLiteral("i25.min-length=2"), file}, &ok);
    // The output ends its lines with a newline; without SkipEmptyParts the list would carry an
    // empty last entry and never equal the one expected line.
    QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    return lines;
}

// A page of one band holding the symbol, rendered at 300 dpi.
QImage rendered(const std::function<void(Band &)> &place, double widthMm = 120, double heightMm = 40)
{
    // The callback fills the band before build() lays it out. The report dies on return and only
    // the image leaves, so a callback must not keep the Band reference.
    Report r(PageSetup::custom(QSizeF(widthMm, heightMm)));
    place(r.addBand(BandKind::Detail, QStringLiteral("b"), heightMm));
    return renderPage(r.build().pages[0], 300);
}

// Boleto barcode by the FEBRABAN layout: bank, currency 9, general check
// digit (modulo 11, weights 2 to 9 from the right; 0, 10 and 11 become 1),
// due-date factor, amount in cents (10 digits), free field (25 digits).
QString boletoBarcode(const QString &bank, int factor, qint64 cents, const QString &freeField)
{
    // The parts are 3 + 1 + 4 + 10 + 25 = 43 digits. arg() pads with zeros but does not cut, so a
    // factor above 9999 or an amount of more than 10 digits would lengthen the code.
    const QString without = bank + u'9' + QStringLiteral("%1").arg(factor, 4, 10, QLatin1Char('0'))
                            + QStringLiteral("%1").arg(cents, 10, 10, QLatin1Char('0')) + freeField;
    int sum = 0, weight = 2;
    for (qsizetype i = without.size() - 1; i >= 0; --i) {
        sum += without[i].digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // For the boleto tested below the weighted sum is 693, which 11 divides exactly: 11 - 0 = 11
    // does not fit in one digit and becomes 1.
    int dv = 11 - sum % 11;
    if (dv == 0 || dv == 10 || dv == 11)
        dv = 1;
    // The check digit goes in as the fifth digit, between the currency and the due-date factor,
    // and makes the 43 digits 44.
    return without.left(4) + QString::number(dv) + without.mid(4);
}

struct LinearCase
{
    const char *name;
    Symbology symbology;
    QString data;
    QString expected; // as zbarimg prints it
    double moduleMm;
};

class LinearBarcodes : public ::testing::TestWithParam<LinearCase>
{
};

} // namespace

TEST_P(LinearBarcodes, DecodeWithAnIndependentReader)
{
    const LinearCase &c = GetParam();
    // The quiet zone can be 0 because the box stands 5 mm inside a white page, which gives the
    // reader its margin.
    const QImage img = rendered([&](Band &b) {
        b.addBarcode(QRectF(5, 5, 110, 25), c.symbology, c.data).setModuleMm(c.moduleMm).setQuietZoneMm(0);
    }, 120, 35);
    const QString file = savePng(img, QString::fromLatin1(c.name));
    EXPECT_EQ(zbar(file), QStringList{c.expected}) << file.toStdString();
}

// At 300 dpi a module of 0.254 mm is exactly 3 pixels and one of 0.34 mm about 4. The case name is
// used both as the test's suffix and as the PNG's file name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Report, LinearBarcodes,
    ::testing::Values(
        LinearCase{"code128_even_digits", Symbology::Code128, QStringLiteral("12345678"), QStringLiteral("CODE-128:12345678"), 0.34},
        LinearCase{"code128_odd_digits", Symbology::Code128, QStringLiteral("1234567"), QStringLiteral("CODE-128:1234567"), 0.34},
        LinearCase{"code128_access_key", Symbology::Code128, QStringLiteral("35240112345678000190550010000012341000012345"),
                   QStringLiteral("CODE-128:35240112345678000190550010000012341000012345"), 0.254},
        LinearCase{"code128_mixed_text", Symbology::Code128, QStringLiteral("Vendrix PDV-01 abc"), QStringLiteral("CODE-128:Vendrix PDV-01 abc"), 0.254},
        LinearCase{"code128_text_and_digits", Symbology::Code128, QStringLiteral("NF12345678/xyz"), QStringLiteral("CODE-128:NF12345678/xyz"), 0.254},
        LinearCase{"i25_short", Symbology::Interleaved2of5, QStringLiteral("123456"), QStringLiteral("I2/5:123456"), 0.34},
        LinearCase{"i25_ten_digits", Symbology::Interleaved2of5, QStringLiteral("0123456789"), QStringLiteral("I2/5:0123456789"), 0.34},
        LinearCase{"ean13_check_appended", Symbology::Ean13, QStringLiteral("789100031550"), QStringLiteral("EAN-13:7891000315507"), 0.34},
        LinearCase{"ean13_published", Symbology::Ean13, QStringLiteral("4006381333931"), QStringLiteral("EAN-13:4006381333931"), 0.34},
        LinearCase{"ean8", Symbology::Ean8, QStringLiteral("9638507"), QStringLiteral("EAN-8:96385074"), 0.34}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReportBarcodes, BoletoInterleaved2of5Of44Digits)
{
    // Bank 237, due-date factor 1000 (3 July 2000), R$ 123,45, free field of the bank.
    const QString code = boletoBarcode(QStringLiteral("237"), 1000, 12345, QStringLiteral("1234567890123456789012345"));
    ASSERT_EQ(code.size(), 44);
    // The boleto's own measures: 103 mm long including 1 mm margins, ratio 3.
    const QImage img = rendered([&](Band &b) {
        // 44 digits at ratio 3 are 4 + 22 x 18 + 5 = 405 modules; in the 101 mm between the
        // margins that leaves about 0.25 mm for each, just under 3 pixels at 300 dpi.
        b.addBarcode(QRectF(5, 5, 103, 13), Symbology::Interleaved2of5, code).setQuietZoneMm(1).setWideRatio(3);
    }, 115, 25);
    EXPECT_EQ(zbar(savePng(img, QStringLiteral("boleto_i25"))), QStringList{QStringLiteral("I2/5:") + code});
    // The same digits worked out apart from this program.
    EXPECT_EQ(code, QStringLiteral("23791100000000123451234567890123456789012345"));
}

TEST(ReportBarcodes, QrCodesDecodeToTheirPayload)
{
    const QStringList payloads{
        QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35240112345678000190650010000012341000012345|2|2|1|3A2F"),
        QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D"),
        QStringLiteral("VENDRIX")};
    int i = 0;
    for (const QString &payload : payloads) {
        // Each payload is drawn at both levels, since the level changes the matrix; the running
        // index i keeps the six files, qr_0 to qr_5, from overwriting each other.
        for (auto level : {vx::barcode::QrLevel::L, vx::barcode::QrLevel::H}) {
            const QImage img = rendered([&](Band &b) { b.addQrCode(QRectF(5, 5, 40, 40), payload).setLevel(level).setQuietZone(4); }, 50, 50);
            const QString file = savePng(img, QStringLiteral("qr_%1").arg(i++));
            EXPECT_EQ(zbar(file), QStringList{QStringLiteral("QR-Code:") + payload}) << file.toStdString();
        }
    }
}

TEST(ReportBarcodes, LabelScreenRoutinesDrawReadableSymbols)
{
    // The routines draw 1-pixel modules at the canvas origin; the label is
    // printed enlarged, which the scale stands for here, with a quiet zone.
    auto canvas = [](const std::function<void(QPainter &)> &draw) {
        QImage img(1400, 400, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // The shift comes before the scale and is therefore 60 and 40 real pixels; the other way
        // round it would be multiplied by 4.
        p.translate(60, 40);
        p.scale(4, 4);
        draw(p);
        return img;
    };
    // Eleven digits cannot be paired, so the last 1 is dropped and the reader returns ten.
    const QImage i25 = canvas([](QPainter &p) { vx::DesenhaCodigoBarrasI25(QStringLiteral("12345678901"), p); });
    EXPECT_EQ(zbar(savePng(i25, QStringLiteral("DesenhaCodigoBarrasI25"))), QStringList{QStringLiteral("I2/5:1234567890")});
    // The drawing routine is given the full 13 digits, with the check digit worked out by
    // DigitoEan13, so this also proves that the two agree.
    const QString ean = QStringLiteral("789100031550") + vx::DigitoEan13(QStringLiteral("789100031550"));
    const QImage e13 = canvas([&](QPainter &p) { vx::DesenhaCodigoBarrasEan13(ean, p); });
    EXPECT_EQ(zbar(savePng(e13, QStringLiteral("DesenhaCodigoBarrasEan13"))), QStringList{QStringLiteral("EAN-13:") + ean});
}
