#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// Sisprime (084), for both of its collection types: Bradesco's model with
// its own detail, an instruction that carries the protest or negativation
// days, and a message record of the first four lines.
class Sisprime : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString DefineEspecieDoc(const Titulo &t) const override;
    QString DefineInstrucaoProtestoBaixa(const Titulo &t) const override;
    QString MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r) override;
};

} // namespace vx::boleto
