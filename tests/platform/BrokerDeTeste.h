#pragma once

#include "platform/mqtt/TMqttClienteSimples.h"
#include "tests/support/PlatformStandIn.h"

namespace vx::test {

// A client of the test's own broker: TLS to "localhost" with the test CA,
// the broker's user and password.
inline platform::TMqttClienteSimples::Opcoes OpcoesDoBroker(const MqttBrokerStandIn &broker, const QString &clientId,
                                                            bool sessaoLimpa = true)
{
    platform::TMqttClienteSimples::Opcoes o;
    o.host = QStringLiteral("localhost");
    o.porta = broker.porta();
    o.usuario = QStringLiteral("loja");
    o.senha = QStringLiteral("senha-do-broker");
    o.clientId = clientId;
    o.tls = true;
    o.sessaoLimpa = sessaoLimpa;
    o.caAdicional = TestPki::instance().caFile();
    o.esperaConexaoMs = 60000; // a guard only: the broker answers in milliseconds
    return o;
}

} // namespace vx::test
