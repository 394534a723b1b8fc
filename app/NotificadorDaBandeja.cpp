/*
 * Hands each notice to the tray icon as a ten-second information message.
 */
#include "app/NotificadorDaBandeja.h"

#include <QSystemTrayIcon>

namespace vx {

void TNotificadorDaBandeja::Notificar(const QString &titulo, const QString &texto)
{
    m_icone.showMessage(titulo, texto, QSystemTrayIcon::Information, 10000);
}

} // namespace vx
