#pragma once

#include "boleto/banks/Bradesco.h"

namespace vx::boleto {

// A cooperative or small bank that issues on Bradesco's model (digit,
// free field, CNAB 400 detail) with record tables of its own over
// Bradesco's: the detail, then the message record, and no guarantor record.
class MembroDoModeloBradesco : public Bradesco
{
public:
    using Bradesco::Bradesco;

    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

protected:
    // The detail copies the account digit as entered into one position: an
    // empty one would shift the record, a longer one would be cut.
    void exigirDigitoDaConta(const Titulo &t) const;
    // The species codes of the cooperatives' detail; other texts as typed.
    static QString especieDasCooperativas(const QString &especie);
    // The shorter table of the banks collecting through Bradesco.
    static QString especieDosCorrespondentes(const QString &especie);
    // Protest after the due date: "06" and its days; movement "31": "9999";
    // otherwise the two instructions.
    QString instrucaoDoModelo(const Titulo &t) const;
};

} // namespace vx::boleto
