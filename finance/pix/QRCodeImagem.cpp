/*
 * Draws a text's QR code into a square image, using whole-pixel modules so that their edges stay
 * sharp.
 */
#include "finance/pix/QRCodeImagem.h"

#include "core/report/Barcode.h"

#include <QPainter>

namespace vx::pix {

QImage ImagemDoQRCode(const QString &texto, int lado, int margem)
{
    const barcode::QrMatrix m = barcode::encodeQr(texto, barcode::QrLevel::M);
    const int modulos = m.size + 2 * margem;
    // With 33 modules, margin 1 and `lado` 200, this is 200 / 35 = 5 pixels. If `lado` is too
    // small, modules stay at one pixel and the image grows.
    const int tamanho = std::max(1, lado / modulos);
    const int total = tamanho * modulos;
    QImage img(std::max(lado, total), std::max(lado, total), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const int x0 = (img.width() - total) / 2 + margem * tamanho;
    const int y0 = (img.height() - total) / 2 + margem * tamanho;
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            if (m.at(x, y))
                p.fillRect(x0 + x * tamanho, y0 + y * tamanho, tamanho, tamanho, Qt::black);
    return img;
}

} // namespace vx::pix
