#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Banco Inter (077): own-number digit by modulus 10 over agency, wallet and
// number, the free field of wallet "112", and a CNAB 400 remittance named
// after its number. CNAB 240 is not offered by the bank.
class Inter : public BankRules
{
public:
    using BankRules::BankRules;

    QString GetLocalPagamento() const override;
    QString MontarCodigoBarras(const Titulo &t) const override;
    // Wallet "112" prints the own number's last digit as its digit.
    QString DigitoImpressoDoNossoNumero(const Titulo &t) const override;
    VX_BANCO_TAMANHO_DO_NOSSO_NUMERO
    VX_BANCO_NOSSO_NUMERO
    QString CalcularNomeArquivoRemessa() const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    VX_BANCO_REMESSA_400
    void GerarRegistroTrailler400(Remessa &r) override;
};

} // namespace vx::boleto
