#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// Banco Alfa (025): Bradesco's model with remainder 1 giving "0", wallets
// 11, 21, 31 and 41 counted as "00" in the digit, a free field of its own
// and its own codes.
class Alfa : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    NossoNumeroRemessa DefineNossoNumeroDigitoRemessa(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;

protected:
    void AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const override;
};

} // namespace vx::boleto
