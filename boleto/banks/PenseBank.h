#pragma once

#include "boleto/banks/BancoBrasil.h"

namespace vx::boleto {

// Banco do Brasil's rules under another name: its own printed fields, the
// bank's records and barcode.
class PenseBank : public BancoBrasil
{
public:
    using BancoBrasil::BancoBrasil;

    QString ComporNossoNumero(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString MontarCampoCarteira(const Titulo &t) const override;
};

} // namespace vx::boleto
