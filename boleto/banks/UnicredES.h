#pragma once

#include "boleto/banks/UnicredRS.h"

namespace vx::boleto {

// Unicred do Brasil (136): the Unicred RS free field and segments, with the
// digit over the own number alone (weights 2-9), its own CNAB 240 headers,
// its own CNAB 400 detail, the pledged-title flag and negativation codes.
class UnicredES : public UnicredRS
{
public:
    using UnicredRS::UnicredRS;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString DefineCodigoNegativacao(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;

    // "S" for a pledged title on the 136/085 layout, "N" for other titles
    // (and always for species 31 and CC), a blank on other layouts.
    QString DefineCaucionada(const Titulo &t) const;

private:
    // Lot version 944 is written 44 and names the bank "UNICRED".
    bool versao944() const { return perfil().LayoutVersaoLote == 944; }
};

} // namespace vx::boleto
