#pragma once

// What a SOAP city test runs the component with: a home of its own, the
// stand-in `Servico` of the city and the component on its own TLS, built in
// that order (the component reads the home; the city's rows name the
// stand-in's address).
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "tests/support/TestEnv.h"

namespace vx::test {

template <class Servico>
struct ComponenteComServico
{
    ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    vx::nfse::TVIVoNFSeX nfse{ssl};
};

} // namespace vx::test
