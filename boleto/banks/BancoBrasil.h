#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Banco do Brasil: the own number's size and shape follow the agreement's
// length and the wallet.
// Its CNAB 240 trailers are the default ones over its own file-trailer table.
class BancoBrasil : public BankRules
{
public:
    using BankRules::BankRules;

    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) const override;
    // Agreement prefix plus sequence, as the bank numbers its titles.
    virtual QString ComporNossoNumero(const Titulo &t) const;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString MontarCampoCarteira(const Titulo &t) const override;

    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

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
