#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco Original (212): the modulo-10 digit of its row, the operation in
// the free field, a company code in the CNAB 400 header and detail, and
// the five-line message record.
class Original : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

private:
    QString MontarCodigoEmpresa() const;
};

// Banco Votorantim (655): a modulo-11 digit with remainders 0 and 1
// swapped (row), the agreement and the last nine digits of the own number
// in the free field, a CNAB 400 detail kept in the case typed.
class Votorantim : public BankRules
{
public:
    Votorantim(const Boleto &boleto, PerfilDoBanco perfil);

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    Valores ValoresDoCampoLivre(const Titulo &t) const override;
};

} // namespace vx::boleto
