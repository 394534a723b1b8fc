#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Sintese, ABRASF 2.04: every operation is the ABRASF request element
// ("nfse:EnviarLoteRpsEnvio", ...) holding the escaped header and message
// in "nfseCabecMsg" and "nfseDadosMsg"; its action is the city's action
// setting of the environment (one "/" before the operation) or, without
// one, the system's default base.
class TVIVoNFSeProviderSintese204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSintese204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The namespace bound to "nfse" and the action base used when the city
    // gives none.
    static const QString &NameSpaceDoServico();
    // The action base of a setting: a "/" added when it lacks one; empty
    // gives the default base.
    static QString BaseDaAcao(const QString &configurada);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Sintese204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Sintese204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
