#pragma once

#include "boleto/banks/UnicredRS.h"

namespace vx::boleto {

// Unicred in Santa Catarina, issued under Bradesco (237): the Unicred RS
// digit and CNAB 240 detail, Bradesco's free field, two-digit document
// kinds and a CNAB 400 detail of its own.
class UnicredSC : public UnicredRS
{
public:
    using UnicredRS::UnicredRS;

    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
};

} // namespace vx::boleto
