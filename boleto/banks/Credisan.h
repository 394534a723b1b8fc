#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Credisan (089): a modulo-11 own-number digit that may be "X", a free field
// with the instalment, and CNAB 400 remittances named after the account and
// the day. The cooperative takes no CNAB 240 file (its row refuses it).
class Credisan : public BankRules
{
public:
    Credisan(const Boleto &boleto, PerfilDoBanco perfil);

    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCarteira(const Titulo &t) const override;
    QString CalcularNomeArquivoRemessa() const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
};

} // namespace vx::boleto
