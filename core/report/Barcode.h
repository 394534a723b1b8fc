#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// Encoders of the linear symbologies the program prints. They produce the
// element widths of a symbol; the report layer and the label screens draw
// them at whatever size the device needs. Invalid input raises vx::Error
// with a message the user can act on.
namespace vx::barcode {

enum class Symbology {
    Code128,         // sets A, B and C with the fewest symbols (access keys are all C)
    Interleaved2of5, // even number of digits, no check character (boletos: 44 digits)
    Ean13,           // 12 digits (check appended) or 13 (check verified)
    Ean8,            // 7 digits (check appended) or 8 (check verified)
};

// Widths of the elements, alternately bar and space and starting with a bar,
// in units of the narrow module. Quiet zones are not included.
struct Pattern
{
    std::vector<double> elements;
    QString text; // the human-readable text (EAN with its check digit)
    double totalModules() const;
};

// Code 128 codewords including start, check and stop (tests read the
// choice of sets from them).
std::vector<int> code128Codewords(const QString &data);
Pattern encodeCode128(const QString &data);
// wideRatio: width of a wide element over a narrow one (2 to 3).
Pattern encodeInterleaved2of5(const QString &digits, double wideRatio = 3.0);
Pattern encodeEan13(const QString &digits);
Pattern encodeEan8(const QString &digits);
Pattern encode(Symbology symbology, const QString &data, double wideRatio = 3.0);

// Modulo-10 check digit of a GTIN (EAN-8, EAN-13, GTIN-14) over the digits given
// without their check digit: weights 3 and 1 from the right.
int gtinCheckDigit(QStringView digits);
// The 95 modules ("0"/"1") of an EAN-13 of exactly 13 digits, guards included.
QString ean13Modules(const QString &digits13);
// The 67 modules of an EAN-8 of exactly 8 digits.
QString ean8Modules(const QString &digits8);
// Element widths of a module string ("1" bar, "0" space), starting with a bar.
Pattern patternFromModules(const QString &modules);

// QR code matrix, drawn by the report layer as vector squares.
enum class QrLevel { L, M, Q, H };

struct QrMatrix
{
    int size = 0;               // modules per side, without quiet zone
    std::vector<unsigned char> dark; // size * size, row by row
    bool at(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)] != 0; }
};

// Text is encoded as UTF-8 in the most compact modes; empty text raises.
QrMatrix encodeQr(const QString &text, QrLevel level = QrLevel::M);

} // namespace vx::barcode
