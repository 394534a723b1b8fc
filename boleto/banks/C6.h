#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco C6 (336): own-number digit by modulus 11 with weights 2 to 7 ("P"
// for remainder 1), its free field, and a CNAB 400 remittance whose detail
// runs to position 710, with an optional message record. CNAB 240 is not
// offered by the bank.
class C6 : public BankRules
{
public:
    using BankRules::BankRules;

    QString ObterDigitoFinalModulo(const CalcDigito &modulo) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r) override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

    static QString CodigoTipoPagamento(TipoPagamento tipo);
};

} // namespace vx::boleto
