#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco do Nordeste (004): the wallet is shown and carried in the barcode
// as an operation type; the own number has one digit with weights 2 to 8.
// The bank takes CNAB 400 files.
class Nordeste : public BankRules
{
public:
    using BankRules::BankRules;

    static QString CarteiraToTipoOperacao(const QString &carteira);

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString MontarCampoCarteira(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
};

} // namespace vx::boleto
