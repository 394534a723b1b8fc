#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// CrediSIS (097): a six-digit own number printed and carried in the barcode
// as a 20-digit composite (bank, digit, agency, agreement, own number). CNAB
// 400 writes a detail of type 1 (agreements up to six digits) or 7 (seven)
// followed by a fine record; CNAB 240 writes P, Q and R for every title.
class Credisis : public BankRules
{
public:
    using BankRules::BankRules;

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCarteira(const Titulo &t) const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

    // The own number of the CNAB 400 detail, built from the agreement as
    // stored and the title's own number.
    QString NossoNumeroDaRemessa(const Titulo &t) const;

private:
    // "097", digit, agency (4), agreement (6) and own number (6).
    QString nossoNumeroComposto(const Titulo &t) const;
    // The CNAB 400 instruction codes and protest days; writing them sets
    // Instrucao1 to "07" on a title without protest.
    std::pair<QString, QString> instrucoes400(Titulo &t) const;
};

} // namespace vx::boleto
