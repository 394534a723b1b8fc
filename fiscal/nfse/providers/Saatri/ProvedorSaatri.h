#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Saatri: ABRASF 2.01 and 2.03 over SOAP 1.1 with a WS-Security user-name
// token in the SOAP header, built at each call from the settings of that
// moment; the escaped header and message in "nfse:<operation>Request".
// The declaration is identified by the issuer ("Declaracao_" + its
// digits), the RPS by its number, series and type.
class TVIVoNFSeProviderSaatri201 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSaatri201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao(const QString &versao = QStringLiteral("2.01"));
    static void Registrar();
    // The "wsse:Security" block of a user and password, both as XML text.
    static QString DadosUsuario(const QString &usuario, const QString &senha);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    TVIVoNFSeProviderSaatri201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao,
                               const QString &versao);
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    // X119 / X120 when the user or the password of the token is missing.
    bool exigirLogin(TNFSeWebserviceResponse &r);
    vx::dfe::TDFeSSL &m_ssl;
};

// The 2.03 form: the same wire and ids, its own version.
class TVIVoNFSeProviderSaatri203 : public TVIVoNFSeProviderSaatri201
{
public:
    TVIVoNFSeProviderSaatri203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    static void Registrar();
};

// "ValorIss" and "Aliquota" always; the "Rps" of the declaration carries
// its own id.
class TNFSeW_Saatri201 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Saatri201(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;
    void DefinirIDDeclaracao() override;
};

class TNFSeW_Saatri203 : public TNFSeW_Saatri201
{
public:
    using TNFSeW_Saatri201::TNFSeW_Saatri201;
};

} // namespace vx::nfse
