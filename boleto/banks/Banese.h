#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banese (047): the barcode carries the check key (agency, account and its
// digit, the displayed own number, "047") weighed from the left. CNAB 400
// writes one detail a title; CNAB 240 writes P, Q and R for every title,
// each record numbered, and takes registrations only.
class Banese : public BankRules
{
public:
    using BankRules::BankRules;

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString CorpoDaChaveASBACE(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

private:
    // The own number's eight significant digits; more do not fit the key.
    QString oitoDigitos(const Titulo &t) const;
    QString movimento400(TipoOcorrencia tipo) const;
};

} // namespace vx::boleto
