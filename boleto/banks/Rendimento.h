#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// Banco Rendimento (633): Bradesco's digit and free field; a detail that
// names the beneficiary by its tax id and code, with a fine of four
// decimals, the protest days and a seven-digit sequence.
class Rendimento : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString DefineEspecieDoc(const Titulo &t) const override;
    QString DefineTipoInscricaoSacado(const Titulo &t) const override;

protected:
    void AcrescentarValoresDoDetalhe(Valores &v, const Titulo &t) const override;
};

} // namespace vx::boleto
