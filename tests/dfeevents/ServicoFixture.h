#pragma once

#include "SefazFixture.h"

namespace vx::nfe::test {

// The component of the DF-e service tests, whose endpoint table also sends
// the national environment, SVRS and the contingency authorities' events and
// distribution to the stand-in; dates written with São Paulo's offset.
class EventosFixture : public ComponenteFixture
{
protected:
    void SetUp() override;
};

// The same component and stand-in for fixtures that are something else
// (the database tests on both engines).
class AmbienteDeServicos : public EventosFixture
{
public:
    void TestBody() override {}
    void preparar() { SetUp(); }
    void encerrar() { TearDown(); }
    using EventosFixture::configurar;
    using EventosFixture::home;
    using EventosFixture::nfe;
    using EventosFixture::pasta;
    using EventosFixture::sefaz;
    using EventosFixture::semProblemas;
};

} // namespace vx::nfe::test
