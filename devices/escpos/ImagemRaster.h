#pragma once

#include "core/util/QtForward.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace vx::devices {

// Raster strings: rows from top to bottom, each row `largura` dots packed
// eight to a byte, most significant bit leftmost, padded to whole bytes; a
// set bit prints a dot.
namespace ImagemRaster {

int BytesPorLinha(int largura);

// A BMP stream of one bit per pixel ("BM", bit count 1).
bool EhBMPMonocromatico(const QByteArray &bmp);
// A monochrome BMP to raster; false when the stream is not one.
bool BMPMonocromaticoParaRaster(const QByteArray &bmp, QByteArray &raster, int &largura, int &altura);
// Any picture: a dot where 0.30 R + 0.59 G + 0.11 B is 127 or less
// (transparent pixels print nothing).
void ImagemParaRaster(const QImage &imagem, QByteArray &raster, int &largura, int &altura);
// Rows of "0" and "1" ("1" prints); the width is the longest row.
void AsciiArtParaRaster(const QStringList &linhas, QByteArray &raster, int &largura, int &altura);

// The raster cut into bands of `alturaBanda` dots in column form: for each
// band, one column per dot of the width rounded up to a multiple of 8, each
// column alturaBanda / 8 bytes with the top dot in the most significant bit.
QList<QByteArray> RasterParaColunas(const QByteArray &raster, int largura, int altura, int alturaBanda);

// Base64 as the "<bmp>" tag recognises it: a non-zero multiple of 4 long,
// at most two "=" at the end, otherwise only A-Z, a-z, 0-9, "+" and "/".
bool EhBase64(const QByteArray &texto);

} // namespace ImagemRaster
} // namespace vx::devices
