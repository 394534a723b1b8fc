#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Santander (033, also chosen for 260 and 364): own-number digit by modulus
// 11 over the number (its last seven digits in CNAB 400), the free field
// over the beneficiary code and modality, and its records. A CNAB 240 title
// registered with movement "01" gets P, Q, R (fine), Y-03 (PIX key) and S;
// any other movement only P.
class Santander : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString DefineTipoInscricaoSacado(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCarteira(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    QString DefineCaracteristicaTitulo(const Titulo &t) const override;
    QString DefineCodigoProtesto(const Titulo &t) const override;
    // CNAB 240: the protest and write-off block; CNAB 400: the protest days.
    // Both may set the title's instructions (the writer's copy).
    QString InstrucaoProtestoBaixa(Titulo &t) const;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler400(Remessa &r) override;

    // The wallet a numeric code stands for ("4" is "102", "5" is "101", "6" is "201").
    static QString carteiraDoCodigo(const QString &carteira);
    // The key-type code of the PIX records; empty without a key type.
    QString codigoTipoChavePix() const;
};

} // namespace vx::boleto
