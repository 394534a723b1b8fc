#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Prodata: ABRASF 2.01 over SOAP 1.1, the escaped header and message in
// "ser:<operation>Request" of the system's service namespace; the batch
// goes asynchronous, RPS, batch, unit RPS, substitution and cancellation
// signed.
class TVIVoNFSeProviderProdata201 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderProdata201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_nsServico;
};

// The federal retentions and "Aliquota" always written, "ValorIss" never;
// the item code dotted without a leading zero, whatever the city says.
class TNFSeW_Prodata201 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Prodata201(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
