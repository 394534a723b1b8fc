#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SiapNet: ABRASF 2.00 over SOAP 1.1, the escaped header and message in
// "nfse:<operation>Request" of the ABRASF service namespace; RPS, batch and
// unit RPS signed. Its notes come with city codes that may lack their check
// digit, which its reader completes.
class TVIVoNFSeProviderSiapNet200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSiapNet200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SiapNet200 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
};

// The layout's reading, then every city code completed with its check
// digit and the city's name and UF beside it; a taker abroad gets UF "EX";
// the retained ISS, federal retentions, net and total values worked out.
// A code that cannot be a city's is kept as read, with an alert, never
// replaced by a placeholder.
class TNFSeR_SiapNet200 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    bool LerXml() override;

    // The code with its check digit; empty when it cannot be a city's.
    static QString CompletarCodigo(const QString &codigo);
    const QStringList &Alertas() const { return m_alertas; }

private:
    QString completar(const QString &codigo, const QString &onde);
    QStringList m_alertas;
};

} // namespace vx::nfse
