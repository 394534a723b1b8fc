#pragma once

#include "boleto/banks/Bradesco.h"

namespace vx::boleto {

// Athena collects on Bradesco's model under 237; its detail hides the
// beneficiary's account (its table) and is the title's only record.
class Athena : public Bradesco
{
public:
    using Bradesco::Bradesco;

    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
};

} // namespace vx::boleto
