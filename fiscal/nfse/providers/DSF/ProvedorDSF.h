#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// DSF 2.00: the message itself, unescaped, inside "nfse:<operation>" of the
// ABRASF service namespace, no action and no header; the first default
// declaration of the layout's namespace leaves the message once it has been
// validated. RPS and batch signed; line breaks as "&#xD;&#xA;".
class TVIVoNFSeProviderDSF200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderDSF200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    // The message as it goes inside the operation: the first
    // ' xmlns="<layout namespace>"' removed, later ones kept.
    static QString SemNameSpacePadrao(const QString &mensagem);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // Validated in the layout's namespace, then sent without its first
    // declaration: the signatures are made again over that form, so that
    // they hold in the message as it goes.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    // The validated message without its first declaration, its signatures
    // made again over that form.
    void ComoVaiNoFio(TNFSeWebserviceResponse &r, const QString &mensagem);

private:
    vx::dfe::TDFeSSL &m_ssl;
};

// DSF 2.03: as 2.00, in version 2.03, line breaks as the four characters
// "\s\n", the cancellation, the unit send's RPS and every query signed too.
class TVIVoNFSeProviderDSF203 : public TVIVoNFSeProviderDSF200
{
public:
    TVIVoNFSeProviderDSF203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    // 2.03 signs its queries over the whole request, which the published
    // schema has no room for: each query is checked as the layout defines it.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
};

class TNFSeW_DSF200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_DSF200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
