#pragma once

#include "boleto/banks/Bradesco.h"

namespace vx::boleto {

// Banco Bocom BBM: titles assigned to the bank and collected by Bradesco.
// Its records are Bradesco's with its own detail table; the header names
// the party the credit was assigned by, and its row the assignment note.
class BocomBBM : public Bradesco
{
public:
    using Bradesco::Bradesco;

    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
};

} // namespace vx::boleto
