/*
 * Replaces two of the style's standard pictures, the horizontal and vertical extension arrows, and
 * leaves the others to QProxyStyle. standardIcon picks a list of resource names by orientation and
 * text direction, iconeEmPng loads it into one icon, and an empty result falls back to the base
 * style.
 */
#include "app/EstiloDoPrograma.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace vx::app {

namespace {

// The extension arrows Qt's common style carries in its resources, smallest
// first, as that style names them.
constexpr const char *SetaHorizontal[] = {"toolbar-ext-h-8", "toolbar-ext-h-16", "toolbar-ext-h-32"};
constexpr const char *SetaHorizontalDaDireita[] = {"toolbar-ext-h-rtl-8", "toolbar-ext-h-rtl-16",
                                                   "toolbar-ext-h-rtl-32"};
constexpr const char *SetaVertical[] = {"toolbar-ext-v-5", "toolbar-ext-v-10", "toolbar-ext-v-20"};

// Takes the array by reference, so N follows the list's length. A size that fails to load is
// skipped; with none loaded the icon stays null, which standardIcon needs for its fallback.
template<std::size_t N>
QIcon iconeEmPng(const char *const (&nomes)[N])
{
    QIcon icone;
    for (const char *nome : nomes) {
        QImageReader leitor(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1.png").arg(QLatin1String(nome)),
                            QByteArrayLiteral("png"));
        // The format given above is then the only one tried.
        leitor.setAutoDetectImageFormat(false);
        const QImage imagem = leitor.read();
        if (!imagem.isNull())
            icone.addPixmap(QPixmap::fromImage(imagem));
    }
    return icone;
}

} // namespace

QIcon EstiloDoPrograma::standardIcon(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    QIcon icone;
    if (pixmap == SP_ToolBarHorizontalExtensionButton) {
        // Without an option, the application's layout direction decides.
        const bool daDireita = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        icone = daDireita ? iconeEmPng(SetaHorizontalDaDireita) : iconeEmPng(SetaHorizontal);
    } else if (pixmap == SP_ToolBarVerticalExtensionButton) {
        icone = iconeEmPng(SetaVertical);
    }
    // A Qt whose resources moved gets its style's own pictures.
    return icone.isNull() ? QProxyStyle::standardIcon(pixmap, option, widget) : icone;
}

} // namespace vx::app
