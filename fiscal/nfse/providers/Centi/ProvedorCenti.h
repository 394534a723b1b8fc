#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Centi: ABRASF 2.02 messages in the system's own namespace, each carried
// as the "xml" string of a JSON object with the web-service user and
// password, POSTed as "application/json". Unit send, query by RPS and a
// cancellation of its own shape.
class TVIVoNFSeProviderCenti202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderCenti202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;

    // The system writes "1" for a withheld and "2" for a normal ISS and
    // reads "0", "1" and "2".
    QString SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
    TnfseSituacaoTributaria StrToSituacaoTributaria(bool &ok, QStringView s) const override;

protected:
    // "CancelarNfseEnvio" without ids: the note, the issuer, the city of
    // the settings, the verification code, the trimmed reason as
    // "DescricaoCancelamento" when there is one, and the note's key;
    // signed over the whole request, as it carries no id.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // The base reading, and a returned note whose status is not "3"
    // (cancelled) is no confirmation (X204).
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    // Every reply of the system carries the note it is about in
    // "ListaNfse": one without the list (X202), or with a list holding no
    // note (X203), and no message of its own, confirms nothing.
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
};

class TNFSeW_Centi202 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Centi202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// Centi's notes: the declaration as the layout reads it, then what the
// system puts on the note itself ("ValoresNfse" over the declaration's
// base, rate, ISS and net value; status, Simples flag, other information,
// its observation over the declaration's complement, the withheld ISS) and
// the values the system leaves to the reader: the withheld ISS, the federal
// retentions, the net value and the note's total.
class TNFSeR_Centi202 : public TNFSeR_ABRASFv2
{
public:
    TNFSeR_Centi202(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool LerXml() override;

private:
    void LerInfNfse(const vx::dfe::TVIVoXmlNode &inf);
    void CalcularValores(bool comServico);
};

} // namespace vx::nfse
