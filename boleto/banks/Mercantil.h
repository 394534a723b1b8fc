#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco Mercantil (389): a 15-character own-number block (agency, modality,
// wallet, own number, digit) and the beneficiary code make the free field,
// which ends in 0 for a title with a discount and 2 otherwise. The bank
// takes CNAB 400 files.
class Mercantil : public BankRules
{
public:
    using BankRules::BankRules;

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

private:
    QString modalidade() const;
    QString blocoDoNossoNumero(const Titulo &t) const;
};

} // namespace vx::boleto
