#pragma once

#include "boleto/engine/BankRules.h"

namespace vx::boleto {

// The banks that print boletos but take no remittance file from this
// system: their row offers no layout, and a run stops, before any file
// exists, with the message the bank's class gives for the refused layout.
class BancoSemRemessa : public BankRules
{
public:
    BancoSemRemessa(const Boleto &boleto, PerfilDoBanco perfil, QString classe, QString remessa240, QString remessa400);

    QString MensagemDeLayoutRecusado(LayoutRemessa layout) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroHeader240(int numeroRemessa, Remessa &r) override;

protected:
    // The wallet as stored, two digits, for the free field.
    QString carteiraDoCampoLivre(const Titulo &t) const;

private:
    QString m_classe, m_remessa240, m_remessa400;
};

// Cora (403): the free field is "00000", the printed own number (the first
// eight digits of the beneficiary's CNPJ or CPF and the own number) and the wallet.
class Cora : public BancoSemRemessa
{
public:
    Cora(const Boleto &boleto, PerfilDoBanco perfil);

    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
};

// Asaas (461): the free field is "111", zeros, the own number and the wallet.
class Asaas : public BancoSemRemessa
{
public:
    Asaas(const Boleto &boleto, PerfilDoBanco perfil);

    QString DefineCampoLivreCodigoBarras(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString MontarCampoCodigoCedente(const Titulo &t) const override;
};

} // namespace vx::boleto
