/*
 * Fills picture labels from web addresses. Each public function builds an ImageRequest and passes
 * it to fetchInto, which starts the download and handles the result. The error prefix also decides
 * how failures show: an empty one keeps them silent.
 */
#include "core/ui/ImagemRemota.h"

#include "core/net/ImageDownloader.h"
#include "core/ui/WidgetDialogService.h"

#include <QLabel>
#include <QPixmap>

namespace vx {

namespace {

void fetchInto(const ImageRequest &request, QLabel *target, const QString &failurePrefix,
               std::function<void(bool)> done)
{
    // With a null label no download starts and `done` is not called, so a caller must not wait for
    // it.
    if (!target)
        return;
    // The callback holds the raw label pointer, so it relies on `target`, passed as the second
    // argument, to be dropped with the label.
    ImageDownloader::start(request, target, [target, failurePrefix, done = std::move(done)](const ImageResult &r) {
        if (r.ok)
            target->setPixmap(QPixmap::fromImage(r.image));
        else if (!failurePrefix.isEmpty())
            MostraErro(failurePrefix + r.error);
        // Called last, so on success `done` can already read the new pixmap from the label.
        if (done)
            done(r.ok);
    });
}

ImageRequest pedidoJpg(const QString &endereco)
{
    ImageRequest r;
    // Trimmed before escaping, or a blank at the end would be sent as "%20".
    r.url = ImageDownloader::escapeFileName(endereco.trimmed());
    r.format = ImageRequest::Format::Jpeg;
    r.followRedirects = true;
    r.userAgent = QStringLiteral("Mozilla/5.0");
    r.acceptImages = true;
    return r;
}

} // namespace

void BaixaImagemPng(const QString &endereco, QLabel *imagem, std::function<void(bool)> done)
{
    ImageRequest r;
    r.url = endereco.trimmed();
    r.format = ImageRequest::Format::Png;
    r.followRedirects = true;
    fetchInto(r, imagem, QStringLiteral("Erro ao carregar a imagem: "), std::move(done));
}

void BaixaImagemPngSilenciosa(const QString &endereco, QLabel *imagem, std::function<void(bool)> done)
{
    ImageRequest r;
    r.url = endereco.trimmed();
    r.format = ImageRequest::Format::Png;
    r.followRedirects = false;
    r.userAgent = QStringLiteral("Mozilla/5.0");
    fetchInto(r, imagem, QString(), std::move(done));
}

void BaixaImagemJpg(const QString &endereco, QLabel *imagem, std::function<void(bool)> done)
{
    fetchInto(pedidoJpg(endereco), imagem, QStringLiteral("Erro ao carregar imagem: "), std::move(done));
}

void BaixaImagemJpgSilenciosa(const QString &endereco, QLabel *imagem, std::function<void(bool)> done)
{
    fetchInto(pedidoJpg(endereco), imagem, QString(), std::move(done));
}

} // namespace vx
