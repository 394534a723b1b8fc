#pragma once

#include "core/dm/Lembretes.h"
#include "core/util/QtForward.h"

namespace vx {

// Notifications as messages of the system tray icon.
class TNotificadorDaBandeja final : public INotificadorDesktop
{
public:
    explicit TNotificadorDaBandeja(QSystemTrayIcon &icone) : m_icone(icone) {}
    void Notificar(const QString &titulo, const QString &texto) override;

private:
    QSystemTrayIcon &m_icone;
};

} // namespace vx
