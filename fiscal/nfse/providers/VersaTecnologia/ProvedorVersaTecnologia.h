#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// VersaTecnologia, ABRASF 2.00, 2.01 and 2.02 over SOAP 1.1: the namespace
// ("ns1", "<address>/nfse.wsdl") and the action ("<address>/servicos#" +
// operation) are made of the city's "URLProducao"/"URLHomologacao"; the
// messages go in the city's production XML namespace and are sent with
// their root in the environment's service namespace.
class TVIVoNFSeProviderVersaTecnologia200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderVersaTecnologia200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                        const vx::IniFile &definicao);

    static QString DefinicaoPadrao(const QString &versao = QStringLiteral("2.00"));
    static void Registrar();

    // The city's address of the environment ("URLProducao" or
    // "URLHomologacao") and the version's path; raises naming the parameter
    // when the city gives none, so no namespace is made of nothing.
    QString EnderecoDoServico() const;
    // The service namespace of the environment (2.01: without its first
    // "/webservice"), in which the messages are written and sent.
    QString NameSpaceDeEnvio() const;
    // The message with its root's namespace turned from the city's
    // production XML namespace into the environment's service namespace
    // (2.01: without its first "/webservice"); any other message as it is.
    QString NameSpaceDoEnvio(const QString &mensagem) const;

    QString ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const override;
    TnfseResponsavelRetencao StrToResponsavelRetencao(bool &ok, QStringView s) const override;
    QString ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const override;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    // The city's address parameter of the environment ("X146" without it),
    // then the namespaces of that moment for the messages and the header.
    bool ChecarLogin(TNFSeWebserviceResponse &r) override;
    // 2.01 and 2.02: the version texts; their header and messages take the
    // city's namespaces at each call.
    void AjustarVersao(const QString &versao, const QString &atributo);

private:
    void ajustarNameSpaces();
    vx::dfe::TDFeSSL &m_ssl;
    // Set by 2.01 and 2.02, whose header carries the service namespace.
    QString m_versaoDoCabecalho;
};

class TVIVoNFSeProviderVersaTecnologia201 : public TVIVoNFSeProviderVersaTecnologia200
{
public:
    TVIVoNFSeProviderVersaTecnologia201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                        const vx::IniFile &definicao);
    static void Registrar();
    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    // The city code of the settings, never the request's, in the cancellation.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
};

class TVIVoNFSeProviderVersaTecnologia202 : public TVIVoNFSeProviderVersaTecnologia200
{
public:
    TVIVoNFSeProviderVersaTecnologia202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                        const vx::IniFile &definicao);
    static void Registrar();
    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
};

class TNFSeW_VersaTecnologia200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_VersaTecnologia200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

class TNFSeW_VersaTecnologia201 : public TNFSeW_VersaTecnologia200
{
public:
    TNFSeW_VersaTecnologia201(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    // A note without ISS value but with retained ISS is written with the
    // retained value as its ISS value; the note itself keeps its values.
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

class TNFSeW_VersaTecnologia202 : public TNFSeW_VersaTecnologia200
{
public:
    TNFSeW_VersaTecnologia202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
