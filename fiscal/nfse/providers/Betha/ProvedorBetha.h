#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Betha's contributor web-service namespace: every message of its ABRASF
// layouts, and the "tns" of its 2.02 bodies.
inline const QString kNameSpaceBetha = QStringLiteral("http://www.betha.com.br/e-nota-contribuinte-ws");

// Betha on ABRASF 1.00 (its row: the messages straight in the SOAP body, no
// action). The city parameter "SubVersao" picks one of two message forms:
// 1 the plain one (Betha's namespace as default, the query by RPS rooted at
// "ConsultarNfseRpsEnvio"); any other value the prefixed one, each message
// rooted at "ns3:" + its element with its children in no namespace, and the
// cancellation request signed bare and rooted only after signing.
class TVIVoNFSeProviderBetha : public TVIVoNFSeProviderABRASFv1
{
public:
    TVIVoNFSeProviderBetha(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                           const vx::IniFile &definicao);
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

    // "A_VISTA", "NA_APRESENTACAO", "A_PRAZO", "CARTAO_DEBITO",
    // "CARTAO_CREDITO"; any other condition has no text. Reading ignores
    // letter case; an unknown text is "A_VISTA" and no match.
    QString CondicaoPagToStr(TnfseCondicaoPagamento t) const override;
    TnfseCondicaoPagamento StrToCondicaoPag(bool &ok, QStringView s) const override;

    // "SubVersao" is 1: the plain form. Read at every use, as the city's
    // parameters may change while the provider lives.
    bool FormaSimples() const;

    // The message rooted for the form in use: `conteudo` is what the layout
    // put inside `raiz`; `raizSimples` the plain form's root.
    QString Enraizar(const QString &conteudo, const QString &raiz, const QString &raizSimples) const;

protected:
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // After signing: the prefixed form's cancellation gets its root.
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    // The system answers some cancellations as "CancelarNfseReposta".
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    // The layout's message `raiz` rebuilt in the form in use; a message the
    // layout did not root as expected is left as it is and reported.
    void reenraizar(TNFSeWebserviceResponse &r, const QString &raiz, const QString &raizSimples);
};

// The Betha 1.00 RPS: the layout's, with the rate always written for a
// Simples Nacional provider and the payment condition ("CondicaoPagamento")
// between the intermediary and the construction work.
class TNFSeW_Betha : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    bool GerarXml() override;

private:
    std::unique_ptr<vx::dfe::TVIVoXmlNode> condicaoPagamento();
};

// Reads the payment condition of a Betha RPS back (not that of a note).
class TNFSeR_Betha : public TNFSeR_ABRASFv1
{
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;
};

// Betha on ABRASF 2.02 (its row: the header and message escaped inside the
// "tns:" operation of Betha's namespace). What is its own: the batch id is
// "lote" + its number and the declaration's "rps" + the RPS number's digits.
class TVIVoNFSeProviderBetha202 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();
    QString GetIdLote(const QString &lote) const override;

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
};

// The Betha 2.02 RPS: the withholding party only when the ISS is withheld,
// the taker's country only for a taker abroad, the service's never.
class TNFSeW_Betha202 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;

protected:
    void DefinirIDDeclaracao() override;
};

} // namespace vx::nfse
