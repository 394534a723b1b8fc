#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// Caixa Econômica Federal (104): two wallets by name, "RG" and "SR", whose
// modality and issuer prefix the own number; the beneficiary code carries
// its own digit into the free field; CNAB 240 writes P, Q, R and (with
// messages) S, CNAB 400 a detail and (with messages) a message record.
class Caixa : public BankRules
{
public:
    Caixa(const Boleto &boleto, PerfilDoBanco perfil);

    QString GetLocalPagamento() const override;
    QString CalcularDigitoVerificador(const Titulo &t) const override;
    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
    QString DefineAceiteImpressao(const Titulo &t) const override;
    void EhObrigatorioAgenciaDV() const override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao240(Titulo &t, Remessa &r) override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

    // "11", "14", "21" or "24": modality (1 registered, 2 not) and issuer
    // (1 the bank, 4 the beneficiary); any other wallet is refused.
    QString MontarModalidadeCarteira(const Titulo &t) const;
    // Modality code and the 15 own-number digits.
    QString MontarNossoNumeroCompleto(const Titulo &t) const;
    // The beneficiary code in 7 digits for the 7-digit layout versions, else 6.
    QString MontarCodigoBeneficiario() const;
    QString CalcularDVCedente() const;
    bool beneficiarioDeSeteDigitos() const;

private:
    QString digitoCaixa(const QString &base) const;
    QString codigoMovimento400(TipoOcorrencia tipo) const;
};

} // namespace vx::boleto
