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

} // namespace vx::nfe::test
