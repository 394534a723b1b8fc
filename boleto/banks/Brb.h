#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// BRB (070): the barcode carries the check key ("000", agency, account and
// digit, modality, six-digit own number, "070"); the displayed own number
// is its last twelve characters. The remittance is BRB's own: a header of
// 39 positions, one 400-position detail a title, the default trailer.
class Brb : public BankRules
{
public:
    using BankRules::BankRules;

    QString CorpoDaChaveASBACE(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
};

} // namespace vx::boleto
