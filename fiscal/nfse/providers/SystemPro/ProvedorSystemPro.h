#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SystemPro, ABRASF 2.01: "ns2:<Operation>" holding nfseCabecMsg and
// nfseDadosMsg (in CDATA for the sends and the substitution, escaped for
// the range query and the cancellation), an empty action, the answer inside
// "return"; the declaration's Rps group only for the cities whose Params
// name "GerarGrupoRps".
class TVIVoNFSeProviderSystemPro201 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSystemPro201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The service namespace bound to "ns2".
    static const QString &NameSpaceDoServico();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SystemPro201 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SystemPro201(TVIVoNFSeXProvider &provedor, TNFSe &nfse, bool grupoRps);

protected:
    void Configuracao() override;

private:
    bool m_grupoRps;
};

} // namespace vx::nfse
