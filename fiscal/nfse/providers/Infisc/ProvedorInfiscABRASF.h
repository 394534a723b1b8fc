#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Infisc on ABRASF 2.01 and 2.03: the layout's messages, every one signed,
// inside the operation element of a SOAP 1.1 call, header and message as
// XML in "nfseCabecMsg" and "nfseDadosMsg". 2.01 writes its messages
// without namespace and a fixed header; 2.03 in the ABRASF namespace, with
// the cancellation's series and the range's final number always.
class TVIVoNFSeProviderInfisc201 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderInfisc201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao(bool versao203);
    static void Registrar();
    virtual bool Versao203() const { return false; }

    // The reply as the system sends it, repaired: entities decoded, the
    // declaration gone, an answer element opened again where it should
    // close closed.
    static QString AjustarRetorno(const QString &corpo);

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // Its queries are signed whole, which the published schema has no room
    // for: each is checked without its signature.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    // 2.01 writes its queries and its cancellation without namespace too.
    QString NameSpaceDaMensagem(const TDocElement *elemento) const override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TVIVoNFSeProviderInfisc203 : public TVIVoNFSeProviderInfisc201
{
public:
    TVIVoNFSeProviderInfisc203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    static void Registrar();
    bool Versao203() const override { return true; }
};

class TNFSeW_Infisc201 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Infisc201(TVIVoNFSeXProvider &provedor, TNFSe &nfse, bool versao203);
    // 2.01: "rps" + the RPS number + its series, no separator.
    void DefinirIDRps() override;
    void DefinirIDDeclaracao() override;

protected:
    void Configuracao() override;

private:
    bool m_203;
};

} // namespace vx::nfse
