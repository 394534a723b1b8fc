/*
 * Paints Interleaved 2 of 5 and EAN-13 symbols at fixed pixel positions on the caller's painter,
 * and works out the EAN-13 check digit. The 2 of 5 routine builds a string of narrow and wide
 * elements and then walks it; the EAN-13 routine writes the digits and hands a module string to
 * the line-drawing routine. Each drawing routine saves and restores the painter's state.
 */
#include "core/report/BarcodeDrawing.h"

#include "core/report/Barcode.h"
#include "core/util/Error.h"

#include <QFont>
#include <QPainter>

namespace vx {

namespace {

// A pair takes 18 pixels, so 99 pairs with start and stop take 4 + 99 * 18 + 5 = 1791, within the
// 2000 pixel white background.
constexpr int MaxI25Pairs = 99;

// Narrow/wide elements of a digit: "0" narrow, "1" wide.
constexpr const char *I25Digits[10] = {"00110", "10001", "01001", "11000", "00101",
                                        "10100", "01100", "00011", "10010", "01010"};

QString digitsOnly(const QString &text, qsizetype count)
{
    QString out = text.left(count);
    // isDigit() also accepts the digits of other scripts, hence the second test; callers can then
    // index tables with digitValue().
    for (QChar c : out)
        if (!c.isDigit() || c.unicode() > '9')
            throw Error(QStringLiteral("Caractere inválido no código de barras: \"%1\"").arg(text));
    return out;
}

} // namespace

bool EhPar(int numero)
{
    return numero % 2 == 0;
}

void DesenhaCodigoBarrasI25(const QString &digitos, QPainter &canvas)
{
    // Every character is checked, also the ignored last one.
    digitsOnly(digitos, digitos.size());
    const qsizetype pairs = std::min<qsizetype>(digitos.size() / 2, MaxI25Pairs);

    QString elements = QStringLiteral("0000");
    for (qsizetype p = 0; p < pairs; ++p) {
        const char *bars = I25Digits[digitos[2 * p].digitValue()];
        const char *spaces = I25Digits[digitos[2 * p + 1].digitValue()];
        // The first digit of a pair sets the bars and the second the spaces: "12" interleaves
        // 10001 and 01001 into 1001000011.
        for (int k = 0; k < 5; ++k) {
            elements += QLatin1Char(bars[k]);
            elements += QLatin1Char(spaces[k]);
        }
    }
    elements += QStringLiteral("100");

    canvas.save();
    canvas.setPen(QPen(Qt::white, 1));
    canvas.setBrush(Qt::white);
    canvas.fillRect(QRect(1, 0, 2000, 80), Qt::white);
    int x = 0;
    bool bar = true;
    for (QChar e : elements) {
        const int width = e == u'1' ? 3 : 1;
        if (bar)
            canvas.fillRect(QRect(x, 0, width, 80), Qt::black);
        x += width;
        bar = !bar;
    }
    canvas.restore();
}

QString DigitoEan13(const QString &codigo)
{
    if (codigo.size() < 12)
        throw Error(QStringLiteral("O código EAN-13 precisa de ao menos 12 dígitos: \"%1\"").arg(codigo));
    const QString first12 = digitsOnly(codigo, 12);
    int s = 0;
    for (int i = 0; i < 12; ++i)
        s += first12[i].digitValue() * (EhPar(i) ? 1 : 3);
    // For 123456789012 the sum is 26 + 3 * 22 = 92, which gives 8. The outer modulo turns 10 into
    // 0 when the sum is a multiple of ten.
    return QString::number((10 - s % 10) % 10);
}

void DesenhaCodigoBarrasEan13(const QString &codigo, QPainter &canvas)
{
    if (codigo.size() != 13)
        throw Error(QStringLiteral("O código EAN-13 precisa de 13 dígitos: \"%1\"").arg(codigo));
    const QString digits = digitsOnly(codigo, 13);

    canvas.save();
    QFont font = canvas.font();
    font.setPointSize(10);
    canvas.setFont(font);
    canvas.setBrush(Qt::white);
    canvas.setPen(Qt::black);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    // Module i is drawn at x 9 + i, so the two groups start under modules 4 and 51, just after the
    // left and centre guards. The rectangles are empty and only anchor the text, which needs
    // TextDontClip to show.
    canvas.drawText(QRect(2, 51, 0, 0), flags, digits.left(1));
    canvas.drawText(QRect(13, 51, 0, 0), flags, digits.mid(1, 6));
    canvas.drawText(QRect(60, 51, 0, 0), flags, digits.mid(7, 6));
    canvas.restore();

    DesenhaBarrasEan(barcode::ean13Modules(digits), canvas);
}

void DesenhaBarrasEan(const QString &modulos, QPainter &canvas)
{
    canvas.save();
    canvas.setBrush(Qt::white);
    int x = 10;
    for (qsizetype i = 1; i <= modulos.size(); ++i) {
        const bool guard = (i >= 1 && i <= 3) || (i >= 46 && i <= 50) || (i >= 93 && i <= 95);
        canvas.setPen(QPen(modulos[i - 1] == u'1' ? Qt::black : Qt::white, 1));
        canvas.drawLine(x, 0, x, guard ? 55 : 50);
        ++x;
    }
    canvas.restore();
}

} // namespace vx
