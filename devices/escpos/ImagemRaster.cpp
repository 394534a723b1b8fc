/*
 * Turns pictures into the packed one-bit rows that receipt printers take, and cuts such rows into
 * vertical strips for printers that print column by column. The three converters (monochrome BMP,
 * QImage and rows of "0" and "1") size a zeroed buffer with BytesPorLinha and then set the dark
 * dots one at a time through marcar, so the layout is decided in one place. RasterParaColunas
 * works on their result and needs the same width and height they returned.
 */
#include "devices/escpos/ImagemRaster.h"

#include <QImage>
#include <QtEndian>

namespace vx::devices::ImagemRaster {

int BytesPorLinha(int largura) { return (largura + 7) / 8; }

namespace {

quint32 u32(const QByteArray &b, int p) { return qFromLittleEndian<quint32>(b.constData() + p); }
quint16 u16(const QByteArray &b, int p) { return qFromLittleEndian<quint16>(b.constData() + p); }

// Sets one dot without checking bounds, so x and y must lie inside the picture. For width 16, x =
// 10, y = 1 it ORs 0x80 >> 2 = 0x20 into byte 1 * 2 + 1 = 3.
void marcar(QByteArray &raster, int largura, int x, int y)
{
    raster[y * BytesPorLinha(largura) + x / 8] = char(raster[y * BytesPorLinha(largura) + x / 8] | (0x80 >> (x % 8)));
}

} // namespace

bool EhBMPMonocromatico(const QByteArray &bmp)
{
    // The size test comes first because the bit count is read from bytes 28 and 29.
    return bmp.size() >= 30 && bmp.startsWith("BM") && u16(bmp, 28) == 1;
}

// The three outputs are written after the last check, so a false return leaves them as they were.
bool BMPMonocromaticoParaRaster(const QByteArray &bmp, QByteArray &raster, int &largura, int &altura)
{
    if (!EhBMPMonocromatico(bmp) || bmp.size() < 54)
        return false;
    const quint32 inicioDados = u32(bmp, 10);
    const quint32 tamanhoCabecalho = u32(bmp, 14);
    const qint32 w = qint32(u32(bmp, 18));
    const qint32 hBruto = qint32(u32(bmp, 22));
    const bool deCimaParaBaixo = hBruto < 0;
    const qint32 h = deCimaParaBaixo ? -hBruto : hBruto;
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || u32(bmp, 30) != 0) // compressed BMPs are not monochrome rasters
        return false;
    // BMP rows are padded to four bytes: a width of 33 gives (33 + 31) / 32 = 2 words, or 8 bytes.
    const qint64 passo = ((qint64(w) + 31) / 32) * 4;
    if (qint64(inicioDados) + passo * h > bmp.size())
        return false;
    // Which palette entry prints: the dark one.
    bool imprime[2] = {true, false};
    const qint64 paleta = 14 + qint64(tamanhoCabecalho);
    // The palette is read when both four-byte entries fit before the pixels; otherwise entry 0
    // prints.
    if (paleta + 8 <= inicioDados) {
        for (int i = 0; i < 2; ++i) {
            const auto *c = reinterpret_cast<const uchar *>(bmp.constData() + paleta + 4 * i);
            // Palette entries are stored blue, green, red, hence the reversed weights.
            imprime[i] = 0.11 * c[0] + 0.59 * c[1] + 0.30 * c[2] <= 127.0;
        }
    }
    largura = w;
    altura = h;
    raster = QByteArray(qsizetype(BytesPorLinha(w)) * h, '\0');
    for (int y = 0; y < h; ++y) {
        // A positive height means the bottom row is stored first: with h = 10, output row 0 comes
        // from stored row 9.
        const int origem = deCimaParaBaixo ? y : h - 1 - y;
        const auto *linha = reinterpret_cast<const uchar *>(bmp.constData() + inicioDados + passo * origem);
        for (int x = 0; x < w; ++x)
            if (imprime[(linha[x / 8] >> (7 - x % 8)) & 1])
                marcar(raster, w, x, y);
    }
    return true;
}

void ImagemParaRaster(const QImage &imagem, QByteArray &raster, int &largura, int &altura)
{
    const QImage img = imagem.convertToFormat(QImage::Format_ARGB32);
    largura = img.width();
    altura = img.height();
    raster = QByteArray(qsizetype(BytesPorLinha(largura)) * altura, '\0');
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) >= 128 && 0.30 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p) <= 127.0)
                marcar(raster, largura, x, y);
        }
}

void AsciiArtParaRaster(const QStringList &linhas, QByteArray &raster, int &largura, int &altura)
{
    largura = 0;
    for (const QString &l : linhas)
        largura = qMax(largura, int(l.trimmed().size()));
    altura = int(linhas.size());
    raster = QByteArray(qsizetype(BytesPorLinha(largura)) * altura, '\0');
    for (int y = 0; y < altura; ++y) {
        // Trimmed as in the width loop, so leading spaces do not shift the dots.
        const QString l = linhas[y].trimmed();
        for (int x = 0; x < l.size(); ++x)
            if (l[x] == u'1')
                marcar(raster, largura, x, y);
    }
}

QList<QByteArray> RasterParaColunas(const QByteArray &raster, int largura, int altura, int alturaBanda)
{
    QList<QByteArray> bandas;
    const int colunas = BytesPorLinha(largura) * 8;
    const int bytesPorColuna = (alturaBanda + 7) / 8;
    const int bpl = BytesPorLinha(largura);
    // alturaBanda must be positive, as it is the step. A height of 30 in bands of 24 gives two
    // bands, the second with six filled rows.
    for (int topo = 0; topo < altura; topo += alturaBanda) {
        QByteArray banda(qsizetype(colunas) * bytesPorColuna, '\0');
        for (int x = 0; x < colunas; ++x)
            for (int dy = 0; dy < alturaBanda && topo + dy < altura; ++dy) {
                const qsizetype origem = qsizetype(topo + dy) * bpl + x / 8;
                if (origem < raster.size() && (raster.at(origem) & (0x80 >> (x % 8)))) {
                    // With 24-dot bands, x = 2 and dy = 9 give byte 2 * 3 + 1 = 7 and mask 0x40.
                    const qsizetype i = qsizetype(x) * bytesPorColuna + dy / 8;
                    banda[i] = char(banda[i] | (0x80 >> (dy % 8)));
                }
            }
        bandas.append(banda);
    }
    return bandas;
}

bool EhBase64(const QByteArray &texto)
{
    if (texto.isEmpty() || texto.size() % 4 != 0)
        return false;
    qsizetype fim = texto.size();
    int iguais = 0;
    // At most two "=" are dropped, so "====" fails on the characters left.
    while (fim > 0 && texto[fim - 1] == '=' && iguais < 2) {
        --fim;
        ++iguais;
    }
    for (qsizetype i = 0; i < fim; ++i) {
        const char c = texto[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'))
            return false;
    }
    return true;
}

} // namespace vx::devices::ImagemRaster
