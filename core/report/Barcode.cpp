/*
 * Turns text into barcode geometry. A linear code becomes a Pattern, a list of widths in modules
 * that alternate bar and space starting with a bar; a QR code becomes a square matrix of dark
 * flags. EAN codes pass through the check digit, then a string of 0 and 1 modules, then run
 * lengths, while Code 128 passes through codewords and a width table. The encoders refuse
 * unsuitable text by throwing an Error before they draw on their tables.
 */
#include "core/report/Barcode.h"

#include "core/util/Error.h"
#include "core/util/OnDemandLibrary.h"

#include <qrencode.h>

#include <array>
#include <limits>
#include <memory>

namespace vx::barcode {

namespace {

// libqrencode's two functions, through the library opened when the first QR
// code is drawn.
#define VX_LIBQRENCODE_FUNCTIONS(X) X(QRcode_encodeString) X(QRcode_free)

struct LibQrencode
{
    explicit LibQrencode(const OnDemandLibrary &library) { VX_LIBQRENCODE_FUNCTIONS(VX_ON_DEMAND_RESOLVE) }
    VX_LIBQRENCODE_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

const LibQrencode &libqrencode()
{
    return onDemand<LibQrencode>({"libqrencode", "qrencode", 4, "qrencode.dll"});
}

// Bar and space widths of the 106 Code 128 symbols and the stop.
constexpr std::array<const char *, 107> Code128Widths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

namespace Code128 {
// Symbol values that also index Code128Widths. In set C the values 0 to 99 stand for digit pairs,
// so Shift and CodeC act as controls only in sets A and B.
constexpr int Shift = 98;
constexpr int CodeC = 99;
constexpr int CodeB = 100; // in set A and C
constexpr int CodeA = 101; // in set B and C
constexpr int StartA = 103;
constexpr int Stop = 106;
} // namespace Code128

// The numbers matter: they index the cost arrays, and StartA plus the set gives the start symbol
// (103, 104 or 105).
enum Set { A = 0, B = 1, C = 2 };

// Sets A and B together cover all of ASCII, so a character missing from one can be reached from it
// by a shift to the other.
bool inA(char16_t c) { return c < 96; }
bool inB(char16_t c) { return c >= 32 && c < 128; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Expects a character that belongs to `set`. In A the control characters come after the printable
// ones: a tab (9) gives 73, while 'A' (65) gives 33 in both sets.
int valueIn(Set set, char16_t c)
{
    if (set == A)
        return c >= 32 ? c - 32 : c + 64;
    return c - 32;
}

int switchCode(Set to)
{
    return to == A ? Code128::CodeA : to == B ? Code128::CodeB : Code128::CodeC;
}

// L patterns of EAN digits; R is their complement and G the reverse of R.
constexpr std::array<const char *, 10> EanL = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                               "0110001", "0101111", "0111011", "0110111", "0001011"};
// The first digit of an EAN-13 has no bars of its own. It is told by which of the six left digits
// use the L pattern (A) and which the G pattern (B).
constexpr std::array<const char *, 10> Ean13Parity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                      "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// Narrow (n) and wide (w) elements of each digit in Interleaved 2 of 5.
constexpr std::array<const char *, 10> I25 = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                              "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

QString eanR(int d)
{
    QString s = QString::fromLatin1(EanL[size_t(d)]);
    for (QChar &c : s)
        c = c == u'0' ? u'1' : u'0';
    return s;
}

// For 0, L is 0001101, R is 1110010 and G is 0100111.
QString eanG(int d)
{
    QString r = eanR(d);
    std::reverse(r.begin(), r.end());
    return r;
}

// Accepts only '0' to '9', so the digit values used later as table indexes stay within 0 to 9.
// Empty text passes; callers check the length themselves.
void requireDigits(const QString &text, const QString &what)
{
    for (QChar c : text)
        if (!isDigit(c.unicode()))
            throw Error(QStringLiteral("%1 aceita apenas dígitos: \"%2\"").arg(what, text));
}

// Takes the code with or without its check digit and returns it with one. For EAN-13, 123456789012
// becomes 1234567890128, and 1234567890128 is returned as it is; another last digit or length
// throws.
QString withCheckDigit(const QString &digits, int dataLength, const QString &what)
{
    requireDigits(digits, what);
    if (digits.size() == dataLength)
        return digits + QString::number(gtinCheckDigit(digits));
    if (digits.size() == dataLength + 1) {
        const int expected = gtinCheckDigit(QStringView(digits).left(dataLength));
        if (digits.back().digitValue() != expected)
            throw Error(QStringLiteral("Dígito verificador inválido no código %1 \"%2\" (esperado %3)")
                            .arg(what, digits).arg(expected));
        return digits;
    }
    throw Error(QStringLiteral("O código %1 deve ter %2 ou %3 dígitos: \"%4\"")
                    .arg(what).arg(dataLength).arg(dataLength + 1).arg(digits));
}

} // namespace

double Pattern::totalModules() const
{
    double sum = 0;
    for (double e : elements)
        sum += e;
    return sum;
}

// Returns the whole symbol: start, data with its switches and shifts, check symbol and stop. "12"
// gives 105, 12, 14, 106.
std::vector<int> code128Codewords(const QString &data)
{
    if (data.isEmpty())
        throw Error(QStringLiteral("Código de barras sem conteúdo"));
    for (QChar c : data)
        if (c.unicode() >= 128)
            throw Error(QStringLiteral("O código 128 aceita apenas caracteres ASCII: \"%1\"").arg(data));

    // Fewest codewords by dynamic programming from the end: cost[i][s] is the
    // least number of codewords for data[i..] when set s is current;
    // consume[i][s] the same when the next codeword must encode data in s.
    const qsizetype n = data.size();
    // A quarter of the maximum leaves room to add a few codewords without overflow.
    constexpr int Inf = std::numeric_limits<int>::max() / 4;
    std::vector<std::array<int, 3>> cost(size_t(n) + 1), consume(size_t(n) + 1);
    cost[size_t(n)] = {0, 0, 0};
    consume[size_t(n)] = {0, 0, 0};
    for (qsizetype i = n - 1; i >= 0; --i) {
        const char16_t c = data[i].unicode();
        auto &k = consume[size_t(i)];
        k = {Inf, Inf, Inf};
        // Set C takes two digits at a time, so a digit with no digit after it leaves this entry at
        // Inf.
        if (i + 1 < n && isDigit(c) && isDigit(data[i + 1].unicode()))
            k[C] = 1 + cost[size_t(i) + 2][C];
        for (Set s : {A, B}) {
            const bool own = s == A ? inA(c) : inB(c);
            const bool other = s == A ? inB(c) : inA(c);
            if (own)
                k[s] = 1 + cost[size_t(i) + 1][s];
            else if (other)
                k[s] = 2 + cost[size_t(i) + 1][s]; // SHIFT for one character
        }
        auto &t = cost[size_t(i)];
        // A switch costs one codeword and must be followed by data. Reading from `k` and not from
        // `t` keeps the result independent of the order in which the sets are visited.
        for (int s = 0; s < 3; ++s) {
            t[size_t(s)] = k[size_t(s)];
            for (int o = 0; o < 3; ++o)
                if (o != s)
                    t[size_t(s)] = std::min(t[size_t(s)], 1 + k[size_t(o)]);
        }
    }

    // Every start symbol costs the same one codeword, so only the data costs are compared. "1234"
    // costs 2 in C and 4 in B, so it starts in C.
    Set set = B;
    int best = Inf;
    for (Set s : {C, B, A}) // prefer C, then B, on ties
        if (consume[0][s] < best) {
            best = consume[0][s];
            set = s;
        }

    std::vector<int> cw{Code128::StartA + set};
    qsizetype i = 0;
    bool mustConsume = true; // right after a start or a switch the set is fixed
    while (i < n) {
        if (!mustConsume) {
            Set target = set;
            int b = consume[size_t(i)][set];
            // Staying wins a tie, because a switch must save more than the codeword it costs.
            for (Set o : {B, C, A}) // on ties prefer B, the set of printable text
                if (o != set && 1 + consume[size_t(i)][o] < b) {
                    b = 1 + consume[size_t(i)][o];
                    target = o;
                }
            if (target != set) {
                cw.push_back(switchCode(target));
                set = target;
            }
        }
        mustConsume = false;
        const char16_t c = data[i].unicode();
        if (set == C) {
            // A following digit is certain here: C is entered or kept only where its cost is
            // finite, which needs a pair at `i`. The pair "34" becomes the single codeword 34.
            cw.push_back((c - u'0') * 10 + (data[i + 1].unicode() - u'0'));
            i += 2;
        } else if (set == A ? inA(c) : inB(c)) {
            cw.push_back(valueIn(set, c));
            ++i;
        } else {
            // A shift covers one character only, so `set` stays as it is for the next one.
            cw.push_back(Code128::Shift);
            cw.push_back(valueIn(set == A ? B : A, c));
            ++i;
        }
    }
    // The start symbol counts once and each later codeword is weighted by its position. For "12"
    // this is 105 + 1 * 12 = 117, and 117 % 103 = 14.
    int check = cw[0];
    for (size_t p = 1; p < cw.size(); ++p)
        check += int(p) * cw[p];
    cw.push_back(check % 103);
    cw.push_back(Code128::Stop);
    return cw;
}

// Each symbol before the stop has six elements, an even number, so every symbol begins with a bar.
// The stop has seven and ends the pattern with a bar.
Pattern encodeCode128(const QString &data)
{
    Pattern p;
    p.text = data;
    for (int cw : code128Codewords(data))
        for (const char *w = Code128Widths[size_t(cw)]; *w; ++w)
            p.elements.push_back(*w - '0');
    return p;
}

// Digits go in pairs, the first drawn in the bars and the second in the spaces between them, which
// is why an odd count is refused. "12" gives ten data elements, w n n w n n n n w w, between four
// narrow start elements and the wide-narrow-narrow stop.
Pattern encodeInterleaved2of5(const QString &digits, double wideRatio)
{
    requireDigits(digits, QStringLiteral("Intercalado 2 de 5"));
    if (digits.isEmpty() || digits.size() % 2 != 0)
        throw Error(QStringLiteral("O código Intercalado 2 de 5 precisa de um número par de dígitos: \"%1\"")
                        .arg(digits));
    Pattern p;
    p.text = digits;
    p.elements = {1, 1, 1, 1};
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const char *bars = I25[size_t(digits[i].digitValue())];
        const char *spaces = I25[size_t(digits[i + 1].digitValue())];
        for (int k = 0; k < 5; ++k) {
            p.elements.push_back(bars[k] == 'w' ? wideRatio : 1);
            p.elements.push_back(spaces[k] == 'w' ? wideRatio : 1);
        }
    }
    p.elements.insert(p.elements.end(), {wideRatio, 1, 1});
    return p;
}

// Weights run 3, 1, 3, 1 from the right, so the same code serves 7 and 12 digits. For 123456789012
// the sum is 92 and the digit 8. The outer % 10 turns a 10 into 0 when the sum is a multiple of
// ten. Expects digits only, without the check digit.
int gtinCheckDigit(QStringView digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

// Needs all 13 digits, check digit included. The result has 3 + 42 + 5 + 42 + 3 = 95 modules.
QString ean13Modules(const QString &d)
{
    const char *parity = Ean13Parity[size_t(d[0].digitValue())];
    QString m = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i) {
        const int v = d[i].digitValue();
        m += parity[i - 1] == 'A' ? QString::fromLatin1(EanL[size_t(v)]) : eanG(v);
    }
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i)
        m += eanR(d[i].digitValue());
    m += QStringLiteral("101");
    return m;
}

// Needs all 8 digits. There is no parity digit, so the left half uses L patterns throughout: 3 +
// 28 + 5 + 28 + 3 = 67 modules.
QString ean8Modules(const QString &d)
{
    QString m = QStringLiteral("101");
    for (int i = 0; i < 4; ++i)
        m += QString::fromLatin1(EanL[size_t(d[i].digitValue())]);
    m += QStringLiteral("01010");
    for (int i = 4; i < 8; ++i)
        m += eanR(d[i].digitValue());
    m += QStringLiteral("101");
    return m;
}

// Counts runs of equal modules: 1100101 becomes 2, 2, 1, 1, 1. Counting starts with '1', so the
// first element is a bar, as Pattern readers expect.
Pattern patternFromModules(const QString &modules)
{
    Pattern p;
    QChar current = u'1';
    double run = 0;
    for (QChar c : modules) {
        if (c == current) {
            ++run;
        } else {
            p.elements.push_back(run);
            current = c;
            run = 1;
        }
    }
    p.elements.push_back(run);
    return p;
}

Pattern encodeEan13(const QString &digits)
{
    const QString full = withCheckDigit(digits, 12, QStringLiteral("EAN-13"));
    Pattern p = patternFromModules(ean13Modules(full));
    // The text shown is the full code, with the check digit even when the caller left it out.
    p.text = full;
    return p;
}

Pattern encodeEan8(const QString &digits)
{
    const QString full = withCheckDigit(digits, 7, QStringLiteral("EAN-8"));
    Pattern p = patternFromModules(ean8Modules(full));
    p.text = full;
    return p;
}

Pattern encode(Symbology symbology, const QString &data, double wideRatio)
{
    switch (symbology) {
    case Symbology::Code128: return encodeCode128(data);
    case Symbology::Interleaved2of5: return encodeInterleaved2of5(data, wideRatio);
    case Symbology::Ean13: return encodeEan13(data);
    case Symbology::Ean8: return encodeEan8(data);
    }
    return {};
}

QrMatrix encodeQr(const QString &text, QrLevel level)
{
    if (text.isEmpty())
        throw Error(QStringLiteral("QR Code sem conteúdo"));
    const QByteArray utf8 = text.toUtf8();
    // The text goes to the library as a C string, which would end at the first null character and
    // silently drop the rest.
    if (utf8.contains('\0'))
        throw Error(QStringLiteral("QR Code com caractere nulo"));
    // Indexed by the number of `level`, so the order must match that of QrLevel.
    static constexpr QRecLevel Levels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    const LibQrencode &qr = libqrencode();
    // Version 0 lets the library pick the smallest symbol that holds the text, and the final 1
    // keeps upper and lower case distinct. The result is released by the library's own QRcode_free
    // on every way out.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        qr.QRcode_encodeString(utf8.constData(), 0, Levels[int(level)], QR_MODE_8, 1), qr.QRcode_free);
    // The library returns null when it cannot encode, for example when the text is too long for
    // the largest symbol at this level.
    if (!code)
        throw Error(QStringLiteral("Não foi possível gerar o QR Code (%1 bytes)").arg(utf8.size()));
    QrMatrix m;
    m.size = code->width;
    m.dark.resize(size_t(m.size) * size_t(m.size));
    // Only the lowest bit of each byte tells dark from light; the other bits describe the module's
    // role in the symbol. Rows follow one another from the top.
    for (size_t i = 0; i < m.dark.size(); ++i)
        m.dark[i] = code->data[i] & 1;
    return m;
}

} // namespace vx::barcode
