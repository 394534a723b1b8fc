#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Caixa Econômica Federal under SICOB (104): the own number carries a
// wallet prefix ("9", "82", "8" or none) and a digit with weights running
// down from 9; the beneficiary code has its own check digits, all read from
// the beneficiary. CNAB 240 with P, Q and R for every title, and CNAB 400.
class CaixaSicob : public BankRules
{
public:
    using BankRules::BankRules;

    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) const override;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

    // The own number with its wallet prefix.
    QString NossoNumeroFormatado(const Titulo &t) const;
    // The beneficiary code's check digit, with the agency or without it.
    QString CalcularDVCedente(bool usaAgencia) const;

private:
    bool convenio870() const;
    QString digitoAgenciaCodigo(int largura) const;
    Valores valoresDoCedente() const;
};

} // namespace vx::boleto
