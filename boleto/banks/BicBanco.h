#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// BicBanco titles collected through Bradesco: the barcode is Bradesco's
// (237) with modality and code in the own-number slot, while the
// remittance names BicBanco (320), writes two records a title and carries
// an own-number digit of its own.
class BicBanco : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

    // The digit the remittance carries: modality and own number, weights 2
    // to 9; remainder 0 gives "1" and remainder 1 gives "0".
    QString CalcularDigitoVerificadorArquivo(const Titulo &t) const;

protected:
    void AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const override;

private:
    // Wallet, characters 2 and 3 of the modality, the beneficiary code and
    // the own number: the 13 digits of the barcode's wallet and own-number slots.
    QString nossoNumeroEstendido(const Titulo &t) const;
};

} // namespace vx::boleto
