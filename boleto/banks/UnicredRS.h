#pragma once

#include "boleto/engine/BankRules.h"
#include "boleto/engine/LayoutsDosBancos.h"

namespace vx::boleto {

// Unicred (091, Rio Grande do Sul): own-number digit modulo 11 with weights
// 2-7 over two wallet characters and the own number; the free field carries
// agency, account with its digit, own number and digit. CNAB 400 (type 1 and
// the message record) and CNAB 240 (P, Q and R when the title has a fine).
// Unicred ES and SC start from these rules.
class UnicredRS : public BankRules
{
public:
    using BankRules::BankRules;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString DefineCodigoMoraJuros(const Titulo &t) const override;
    QString DefineCodigoDesconto(const Titulo &t) const override;
    QString DefineCodigoMulta(const Titulo &t) const override;
    QString DefineContaHeader240() const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;

protected:
    // The two wallet characters of the digit base: the wallet brought to
    // three characters, then its second and third.
    static QString carteiraDeDois(const Titulo &t);
    // Fine amount in cents for a fine code: with "1" a fixed fine is the
    // amount itself and a percentage is turned into one; "2" writes the rate.
    QString valorDaMulta(const Titulo &t, const QString &codigo) const;
    // The payer's fields of the CNAB 400 detail.
    void acrescentarPagador400(Valores &v, const Titulo &t) const;
    // The values of segments P, Q and R, and the segments written with them
    // (R only with a fine).
    Valores valores240(const Titulo &t) const;
    void adicionarSegmentos240(const Titulo &t, Valores &v, Remessa &r) const;
};

} // namespace vx::boleto
