#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banrisul (041): the barcode carries the check key ("2" or "1", "1",
// agency, beneficiary code, own number, "40"); the same two digits mark the
// displayed own number. CNAB 240 writes P and Q, R with a fine, Y-04 with a
// PIX key and, from layout version 103 on, Y-52 with an invoice; CNAB 400
// one detail a title. Segments are numbered as written and the trailers
// count and sum what the run wrote, so a failed run leaves nothing behind.
class Banrisul : public BankRules
{
public:
    using BankRules::BankRules;

    QString CorpoDaChaveASBACE(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    // The two digits of the own number's key, printed after its point.
    QString DigitoImpressoDoNossoNumero(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler400(Remessa &r) override;
    void GerarRegistroTrailler240(Remessa &r) override;

private:
    bool versaoNova() const { return perfil().LayoutVersaoArquivo > 102; }
    QString codigoParaChave() const;
};

} // namespace vx::boleto
