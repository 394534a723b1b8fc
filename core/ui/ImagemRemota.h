#pragma once

#include "core/util/QtForward.h"

#include <QString>

#include <functional>

namespace vx {

// Pictures from web addresses into a picture label. Each call returns at
// once: the download and decoding run on a worker (ImageDownloader), and the
// label gets the picture when it arrives. `done` (optional) gets true only
// when the label received a picture; nothing happens when the label is
// destroyed first. On failure the label keeps its previous picture.

// PNG, redirects followed; a failure shows "Erro ao carregar a imagem: "
// and the reason in the plain message box.
void BaixaImagemPng(const QString &endereco, QLabel *imagem, std::function<void(bool)> done = {});
// PNG with User-Agent "Mozilla/5.0", redirects not followed; failures show
// nothing, but `done` still says whether a picture arrived.
void BaixaImagemPngSilenciosa(const QString &endereco, QLabel *imagem, std::function<void(bool)> done = {});
// JPEG with blanks in the file name sent as "%20", User-Agent "Mozilla/5.0"
// and Accept "image/*,*/*;q=0.8", redirects followed; a failure shows
// "Erro ao carregar imagem: " and the reason.
void BaixaImagemJpg(const QString &endereco, QLabel *imagem, std::function<void(bool)> done = {});
// The same JPEG request, its failures showing nothing: `done` says whether a
// picture arrived.
void BaixaImagemJpgSilenciosa(const QString &endereco, QLabel *imagem, std::function<void(bool)> done = {});

} // namespace vx
