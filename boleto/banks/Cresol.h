#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// Cresol SC/RS: titles of the cooperative collected under Bradesco's 237,
// with its own detail and message tables; no CNAB 240 (its row refuses it).
class CresolSCRS : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;

protected:
    void AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const override;
};

// Cresol under its own 133: Cresol SC/RS's boleto and CNAB 400, and a CNAB
// 240 of segments P, Q and R over Bradesco's under the default headers.
class Cresol : public CresolSCRS
{
public:
    using CresolSCRS::CresolSCRS;

    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    QString DefineCodigoMulta(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;

protected:
    void AcrescentarValoresDoDetalhe(Valores &v, const Titulo &t) const override;
};

} // namespace vx::boleto
