#pragma once

#include "boleto/engine/BankRules.h"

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
    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) const override;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString CalcularNomeArquivoRemessa() const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler400(Remessa &r) override;
};

} // namespace vx::boleto
