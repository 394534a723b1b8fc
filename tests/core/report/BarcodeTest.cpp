/*
 * Checks the barcode encoders as numbers, element widths and module strings, and the label-drawing
 * routines by single pixels. The Code 128 cases share one parameterized body that works out the
 * check symbol again for itself and then compares the remaining symbols with a list written by
 * hand. The other cases compare fixed digits and sizes, or expect vx::Error for input that a
 * symbology cannot hold. No case depends on another one having run.
 */
#include "core/report/Barcode.h"
#include "core/report/BarcodeDrawing.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace vx::barcode;

namespace {

// The expected list holds the start symbol, the data and the set switches. The check symbol and
// the stop are left out because the test body verifies them by rule.
struct Code128Case
{
    const char *rule;
    QString data;
    std::vector<int> codewordsWithoutCheckAndStop;
};

class Code128Sets : public ::testing::TestWithParam<Code128Case>
{
};

} // namespace

TEST_P(Code128Sets, ChoosesTheFewestSymbols)
{
    const Code128Case &c = GetParam();
    std::vector<int> cw = code128Codewords(c.data);
    // Start, check and stop alone make three symbols; the indexing from both ends below relies on
    // at least that many.
    ASSERT_GE(cw.size(), 3u);
    EXPECT_EQ(cw.back(), 106);
    int check = cw[0];
    // The start symbol counts once and each later symbol by its position; the bound i + 2 keeps
    // the check and the stop out of the sum. For "Ab": 104 + 1 x 33 + 2 x 66 = 269, and 269 % 103
    // = 63.
    for (size_t i = 1; i + 2 < cw.size(); ++i)
        check += int(i) * cw[i];
    EXPECT_EQ(cw[cw.size() - 2], check % 103);
    // This leaves start and data, so the module count below adds one symbol back for the check:
    // "Ab" has 3 + 1 symbols of 11 modules and a stop of 13, which is 57.
    cw.resize(cw.size() - 2);
    EXPECT_EQ(cw, c.codewordsWithoutCheckAndStop) << c.rule;
    // Every symbol is 11 modules, the stop 13.
    EXPECT_DOUBLE_EQ(encodeCode128(c.data).totalModules(), 11.0 * double(cw.size() + 1) + 13);
}

// The lists show when a switch pays. "A12B" stays in B with 5 symbols because going to C and back
// would take 6, while eight digits inside text need 11 symbols instead of 13. A lone tab uses
// shift 98, which holds for one symbol, so "cd" follows in B without a switch back.
INSTANTIATE_TEST_SUITE_P(
    Barcode, Code128Sets,
    ::testing::Values(
        Code128Case{"even digits all in set C", QStringLiteral("123456"), {105, 12, 34, 56}},
        Code128Case{"odd digits: C then B for the last", QStringLiteral("12345"), {105, 12, 34, 100, 21}},
        Code128Case{"text in B", QStringLiteral("Ab"), {104, 33, 66}},
        Code128Case{"digits inside text switch to C and back", QStringLiteral("AB12345678cd"),
                    {104, 33, 34, 99, 12, 34, 56, 78, 100, 67, 68}},
        Code128Case{"short digit run stays in B", QStringLiteral("A12B"), {104, 33, 17, 18, 34}},
        Code128Case{"one control character is shifted", QStringLiteral("ab\tcd"), {104, 65, 66, 98, 73, 67, 68}},
        Code128Case{"control characters start in A", QStringLiteral("\tA\n"), {103, 73, 33, 74}}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(Barcode, AccessKeyOf44DigitsIsTwentyTwoSymbolsOfSetC)
{
    const QString key = QStringLiteral("35240112345678000190550010000012341000012345");
    const std::vector<int> cw = code128Codewords(key);
    ASSERT_EQ(cw.size(), 1u + 22 + 2);
    EXPECT_EQ(cw[0], 105);
}

TEST(Barcode, RejectsWhatTheSymbologiesCannotHold)
{
    EXPECT_THROW(code128Codewords(QStringLiteral("Ação")), vx::Error);
    EXPECT_THROW(code128Codewords(QString()), vx::Error);
    EXPECT_THROW(encodeInterleaved2of5(QStringLiteral("123")), vx::Error);
    EXPECT_THROW(encodeInterleaved2of5(QStringLiteral("12a4")), vx::Error);
    EXPECT_THROW(encodeEan13(QStringLiteral("4006381333932")), vx::Error); // wrong check digit
    // Eleven digits are neither the 12 that get a check digit appended nor the full 13.
    EXPECT_THROW(encodeEan13(QStringLiteral("40063813339")), vx::Error);
    EXPECT_THROW(encodeQr(QString()), vx::Error);
}

TEST(Barcode, GtinCheckDigitsOfPublishedExamples)
{
    // Weights 3 and 1 alternate from the right, so one rule serves both 7 and 12 digits.
    // 400638133393 sums to 89, and 1 more reaches the next ten.
    EXPECT_EQ(gtinCheckDigit(u"400638133393"), 1);  // 4006381333931
    EXPECT_EQ(gtinCheckDigit(u"9638507"), 4);       // 96385074
    EXPECT_EQ(gtinCheckDigit(u"789100031550"), 7);  // 7891000315507
    EXPECT_EQ(encodeEan13(QStringLiteral("400638133393")).text, QStringLiteral("4006381333931"));
    EXPECT_EQ(encodeEan8(QStringLiteral("96385074")).text, QStringLiteral("96385074"));
}

TEST(Barcode, Interleaved2of5HasStartPairsAndStop)
{
    const Pattern p = encodeInterleaved2of5(QStringLiteral("1234"), 3);
    // A pair puts one digit in five bars and the next in the five spaces between them, hence 10
    // elements a pair. Two wide elements per digit leave 6 narrow ones, so a pair is 18 modules at
    // ratio 3.
    ASSERT_EQ(p.elements.size(), 4u + 2 * 10 + 3);
    EXPECT_EQ(std::vector<double>(p.elements.begin(), p.elements.begin() + 4), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(std::vector<double>(p.elements.end() - 3, p.elements.end()), (std::vector<double>{3, 1, 1}));
    // Each digit has two wide elements: 4 + 2 pairs x (10 narrow + 4 wide x 3) + stop 5.
    EXPECT_DOUBLE_EQ(p.totalModules(), 4 + 2 * (6 + 4 * 3) + 5);
}

TEST(BarcodeDrawing, DigitoEan13)
{
    EXPECT_EQ(vx::DigitoEan13(QStringLiteral("992908000000")), QStringLiteral("1")); // weighted sum 89
    // A weighted sum of 0 must give 0, not 10 - 0 = 10.
    EXPECT_EQ(vx::DigitoEan13(QStringLiteral("000000000000")), QStringLiteral("0"));
    EXPECT_EQ(vx::DigitoEan13(QStringLiteral("1000000000009")), QStringLiteral("9")); // sum 1 -> 9, 13th ignored
    EXPECT_EQ(vx::DigitoEan13(QStringLiteral("400638133393")), QStringLiteral("1"));
    EXPECT_THROW(vx::DigitoEan13(QStringLiteral("12345")), vx::Error);
    EXPECT_TRUE(vx::EhPar(0));
    EXPECT_TRUE(vx::EhPar(-4));
    EXPECT_FALSE(vx::EhPar(7));
}

TEST(BarcodeDrawing, Ean13WithFirstDigitZeroUsesSetAForTheLeftHalf)
{
    // The first digit has no bars of its own; it selects the sets of the left half. The 95 modules
    // are 3 + 6 x 7 + 5 + 6 x 7 + 3, so the left half starts at 3 and the middle guard at 45.
    const QString modules = ean13Modules(QStringLiteral("0012345678905"));
    ASSERT_EQ(modules.size(), 95);
    const char *l[] = {"0001101", "0011001", "0010011", "0111101", "0100011", "0110001"};
    QString left;
    for (const char *digit : {l[0], l[1], l[2], l[3], l[4], l[5]})
        left += QLatin1String(digit);
    EXPECT_EQ(modules.mid(3, 42), left); // digits 2..7 = 0,1,2,3,4,5 in set A (L)
    EXPECT_EQ(modules.left(3), QStringLiteral("101"));
    EXPECT_EQ(modules.mid(45, 5), QStringLiteral("01010"));
    EXPECT_EQ(modules.right(3), QStringLiteral("101"));
}

TEST(BarcodeDrawing, I25IgnoresALastSingleDigitAndRejectsOtherCharacters)
{
    auto draw = [](const QString &digits) {
        QImage img(2100, 80, QImage::Format_RGB32);
        // The gray fill shows what the routine paints itself: white at (1999, 79) can then only
        // come from the call.
        img.fill(Qt::gray);
        QPainter p(&img);
        vx::DesenhaCodigoBarrasI25(digits, p);
        return img;
    };
    const QImage four = draw(QStringLiteral("1234"));
    EXPECT_EQ(four, draw(QStringLiteral("12345")));
    // Start (4 narrow), 2 pairs (18 modules each), stop (3+1+1): the symbol is 45 pixels wide.
    int lastBlack = -1;
    for (int x = 0; x < four.width(); ++x)
        if (four.pixelColor(x, 40) == Qt::black)
            lastBlack = x;
    // The stop ends in a bar one pixel wide, so the last black column of a 45-pixel symbol drawn
    // from x = 0 is 44.
    EXPECT_EQ(lastBlack, 44);
    EXPECT_EQ(four.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(four.pixelColor(1999, 79), QColor(Qt::white));
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter p(&img);
    EXPECT_THROW(vx::DesenhaCodigoBarrasI25(QStringLiteral("12a4"), p), vx::Error);
}

TEST(Barcode, QrMatrixGrowsWithTheCorrectionLevel)
{
    const QString payload = QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D");
    const QrMatrix low = encodeQr(payload, QrLevel::L);
    const QrMatrix high = encodeQr(payload, QrLevel::H);
    EXPECT_GT(high.size, low.size);
    EXPECT_EQ((low.size - 17) % 4, 0); // a QR version: 21, 25, 29 ...
    EXPECT_TRUE(low.at(0, 0));         // finder pattern corner
}
