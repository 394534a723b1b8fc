#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco Safra (422): own-number digit by modulus 11 over the number alone
// (remainder 0 gives 1, remainder 1 gives 0), its free field, and its own
// records: CNAB 240 with the totals kept per kind of collection, CNAB 400
// whose details keep the case of names and addresses.
class Safra : public BankRules
{
public:
    Safra(const Boleto &boleto, PerfilDoBanco perfil);

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler240(Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler400(Remessa &r) override;

private:
    // The collection code of the beneficiary's characteristic; refused when
    // the bank has none for it.
    QString codigoDaCaracteristica() const;
    QString agencia5() const;
    QString conta8() const;
    QString digitoConta() const;
    int m_numeroRemessa = 0;
};

} // namespace vx::boleto
