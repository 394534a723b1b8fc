/*
 * Puts the current style's logo on a label, leaving the label as it was when a step yields no
 * picture.
 */
#include "core/shell/forms/LogoDaTela.h"

#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/TStyles.h"

#include <QLabel>
#include <QPixmap>

namespace vx::shell {

void carregaicone(QLabel *Image, IContextoDoMenu &contexto)
{
    if (!Image)
        return;
    const QString logo = ImagemDaTela(contexto, contexto.EstiloAtual().LogoImage);
    if (logo.isEmpty())
        return;
    const QPixmap figura(logo);
    // An unreadable image file gives a null pixmap, which would blank the label.
    if (!figura.isNull())
        Image->setPixmap(figura);
}

} // namespace vx::shell
