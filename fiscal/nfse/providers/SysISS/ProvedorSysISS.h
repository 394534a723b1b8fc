#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SysISS, ABRASF 2.02 under generated-service names: each operation is
// "ws:ws." + its name in capitals holding one input element with the
// escaped message (no header), the prefix "ws" bound to "ws"; the answer
// comes escaped inside the output element. Only the batch is signed.
class TVIVoNFSeProviderSysISS202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSysISS202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The answer read out of the output element: the accented letters some
    // replies write as HTML entities made letters, and an "&" that starts no
    // reference escaped, so an "&amp;" stays one ampersand.
    static QString LerResposta(const QString &corpo, const QString &saida, const QString &resposta);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SysISS202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SysISS202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
