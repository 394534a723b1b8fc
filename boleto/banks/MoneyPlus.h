#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// Money Plus (274): Bradesco's digit, free field and movement codes; a CNAB 400 detail
// whose table follows the file version (2, or any other), with the
// default message record and, by version, a protest message (3) or a
// guarantor record (2); CNAB 240 segments P, Q and R under the default headers.
class MoneyPlus : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString DefineEspecieDoc(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    // The detail table of the file version: "detalhe1v2" for version 2.
    QString RegistroDoDetalhe400() const override;
    bool TemSegmentoR(const Titulo &) const override { return true; }
};

} // namespace vx::boleto
