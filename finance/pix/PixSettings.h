#pragma once

#include "core/util/Setting.h"

#include <QList>

namespace vx::pix {

// The installation's PIX addresses, each declared once: the provider's
// production and sandbox hosts and the payment gateway's base address.
class PixSettings
{
public:
    enum Key {
        GerenciaNetProducao,    // "https://<host>"; the PIX API is "<this>/v2", the token "<this>/oauth/token"
        GerenciaNetHomologacao, // the sandbox host, for every other environment
        GatewayDigital,         // base address of the digital bank's gateway ("<this>bt/token" ...)
    };
    static const Setting &declaration(Key key);
    static const QList<Setting> &declarations();
    static QString value(Key key);
};

} // namespace vx::pix
