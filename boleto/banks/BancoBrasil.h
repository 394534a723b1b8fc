#pragma once

#include "boleto/banks/GruposDeSobrescritas.h"

namespace vx::boleto {

// Banco do Brasil: the own number's size and shape follow the agreement's
// length and the wallet.
// Its CNAB 240 trailers are the default ones over its own file-trailer table.
class BancoBrasil : public BankRules
{
public:
    using BankRules::BankRules;

    VX_BANCO_TAMANHO_DO_NOSSO_NUMERO
    // Agreement prefix plus sequence, as the bank numbers its titles.
    virtual QString ComporNossoNumero(const Titulo &t) const;
    VX_BANCO_NOSSO_NUMERO
    QString MontarCampoCarteira(const Titulo &t) const override;

    VX_BANCO_REMESSAS

protected:
    // Banco do Brasil's composition, whatever an heir adds around it.
    QString composicaoBB(const Titulo &t) const;
    bool viaApi() const;
    int tamanhoDoTitulo(const Titulo &t) const;

private:
    QString codigoMovimento240(TipoOcorrencia tipo) const;
    QString codigoMovimento400(TipoOcorrencia tipo) const;
};

} // namespace vx::boleto
