#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// WebFisco: a flat RPS ("EnvNfe", about 150 short fields, numbered slots
// always written) sent alone over SOAP 1.1; queries by RPS or NFS-e number
// and the cancellation are small messages carrying the login. In production
// the login also travels inside the RPS. Facundo, FGMaiss, PriMax and Sam
// (the last two in folders of their own) speak the same layout and protocol;
// they differ only in the base address of their SOAPActions.
class TVIVoNFSeProviderWebFisco : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderWebFisco(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    // The definition of a member: `base` is the built-in base address of its
    // SOAPActions, which the definition's [Geral] SoapActionURL carries (and a
    // deployment may change there).
    static QString DefinicaoPadrao(const QString &base = QStringLiteral("https://www.webfisco.com.br/issqn/wservice/"));
    static void Registrar();
    // Registers `T`, WebFisco or a system that speaks its layout (in a folder
    // of its own), under `classe` with `base` as its built-in SOAPAction base.
    template <typename T> static void RegistrarMembro(const QString &classe, const QString &base)
    {
        FabricaDeProvedores::Registrar(classe, [base](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
            return std::make_unique<T>(c, s, DefinicaoOuPadrao(d, DefinicaoPadrao(base)));
        });
    }

    // What the RPS carries besides the note: the environment and the login
    // (only in production) and the city hall's CNPJ.
    struct Acesso
    {
        bool producao = true;
        QString usuario, senha, cnpjPrefeitura;
    };
    // The "EnvNfe" field table, writer and reader alike; the access rows are
    // written only, the reader leaves them.
    static TabelaDeCampos TabelaDoRps(const Acesso &acesso);
    // The text the saved copies carry instead of the login.
    static QString Mascara() { return QStringLiteral("********"); }

    // The base address to which the SOAPAction paths are appended.
    virtual QString SoapActionURL() const;
    // The path: production or homologation.
    QString SoapAction() const;

    QString PrepararRpsParaLote(const QString &xml) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

    bool Producao() const;
    // The definition's base address of the SOAPActions.
    QString BaseDaDefinicao() const { return m_base; }

private:
    // The login checks of the queries and the cancellation, in their order.
    bool checarAcesso(TNFSeWebserviceResponse &r);
    // A query or cancellation message: each child typed as xsd:string.
    QString mensagem(const QString &raiz, const QList<QPair<QString, QString>> &filhos) const;
    // The reply of a query: its fields into the response, the note attached.
    void lerConsulta(TNFSeWebserviceResponse &r);

    QString m_base;
};

// The members that speak WebFisco at addresses of their own.
class TVIVoNFSeProviderFacundo : public TVIVoNFSeProviderWebFisco
{
public:
    using TVIVoNFSeProviderWebFisco::TVIVoNFSeProviderWebFisco;
    static void Registrar();
};

class TVIVoNFSeProviderFGMaiss : public TVIVoNFSeProviderWebFisco
{
public:
    using TVIVoNFSeProviderWebFisco::TVIVoNFSeProviderWebFisco;
    static void Registrar();
};

} // namespace vx::nfse
