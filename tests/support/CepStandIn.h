#pragma once

#include "core/net/NetSettings.h"
#include "tests/support/StandIn.h"

#include <QtGlobal>

namespace vx::test {

// The postal-code service on 127.0.0.1, behind verified TLS with the test
// CA, where the platform's setting points for the object's life: "69010060"
// is Rua Henrique Martins, Centro, Manaus/AM (IBGE 1302603); any other code
// is unknown to it.
class CepStandIn
{
public:
    CepStandIn()
    {
        servidor.setHandler([](const StandInRequest &r) {
            if (r.path == "/ws/69010060/json/")
                return StandInResponse::json(200, R"({"cep":"69010-060","logradouro":"Rua Henrique Martins",
                    "complemento":"","bairro":"Centro","localidade":"Manaus","uf":"AM","ibge":"1302603"})");
            return StandInResponse::json(200, R"({"erro": true})");
        });
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
        qputenv(NetSettings::declaration(NetSettings::ServicoDeCep).environment,
                servidor.url(QStringLiteral("/ws/")).toUtf8());
    }
    ~CepStandIn()
    {
        qunsetenv(NetSettings::declaration(NetSettings::ServicoDeCep).environment);
        qunsetenv("VENDRIX_EXTRA_CA");
    }
    CepStandIn(const CepStandIn &) = delete;
    CepStandIn &operator=(const CepStandIn &) = delete;

    StandInServer servidor;
};

} // namespace vx::test
