#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// SICOOB titles issued on Banco do Brasil (001, correspondent 756): the own
// number is the agreement in ten digits and a seven-digit sequence, and the
// CNAB 240 file has SICOOB's own shape: one header, P and Q for every
// title, one trailer.
class BancoBrasilSicoob : public BankRules
{
public:
    using BankRules::BankRules;

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler240(Remessa &r) override;

private:
    // The agreement zero-filled to ten digits; a longer one, or one with
    // other characters, stops the title naming it.
    QString convenio(const Titulo &t) const;
};

} // namespace vx::boleto
