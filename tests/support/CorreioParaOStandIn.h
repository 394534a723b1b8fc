#pragma once

#include "core/dm/EnviadorDeEmail.h"
#include "core/dm/TDM.h"
#include "tests/support/SmtpStandIn.h"

namespace vx::test {

// The data module's mail goes through the real client to `smtp`: the
// module's routine uses port 465, the stand-in listens elsewhere.
inline void MandarCorreioPara(TDM &dm, const SmtpStandIn &smtp)
{
    dm.DefinirCorreio([&smtp](const TEmail &conta, const QString &ca, const MensagemDeEmail &m) {
        TEmail c = conta;
        c.porta = smtp.porta();
        TEnviadorDeEmail(c, ca).Enviar(m);
    });
}

} // namespace vx::test
