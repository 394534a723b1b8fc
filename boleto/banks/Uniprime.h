#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// Uniprime (099): Bradesco's model with the cooperatives' species codes and
// its own detail table.
class Uniprime : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString DefineEspecieDoc(const Titulo &t) const override;
    QString DefineInstrucaoProtestoBaixa(const Titulo &t) const override;
};

} // namespace vx::boleto
