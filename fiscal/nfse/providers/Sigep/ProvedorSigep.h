#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Sigep, ABRASF 2.00 with a credentials block: the user, password and
// private key (escaped as XML text) go in right after the request's opening
// tag, with the system's edits of the query and the cancellation, and the
// request is then signed again, so that what the city receives is what the
// signature covers; a request whose opening tag is not the expected one is
// refused instead of going out without them. Each operation is
// "ws:<operation>" holding the ABRASF request element with the escaped
// message; its own RPS type ("R1".."R3") and status ("CO", "CA") codes.
class TVIVoNFSeProviderSigep200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSigep200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    static const QString &NameSpaceDoServico();

    // The request of `mensagem` (a message section) with the credentials in
    // it and the system's edits; false, with `erro`, when its opening tag is
    // not found.
    static bool IncluirCredenciais(const QString &mensagem, QString &xml, const QString &usuario, const QString &senha,
                                   const QString &chave, QString &erro);

    QString TipoRPSToStr(TTipoRPS t) const override;
    TTipoRPS StrToTipoRPS(bool &ok, QStringView s) const override;
    QString StatusRPSToStr(TStatusRPS t) const override;
    TStatusRPS StrToStatusRPS(bool &ok, QStringView s) const override;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem) override;
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Sigep200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Sigep200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
