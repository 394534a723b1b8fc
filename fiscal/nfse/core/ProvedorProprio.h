#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfse {

// The base of the systems with a message layout of their own: the batch of
// RPS (checks, generation, line breaks, signing, namespaces and prefixes),
// the substitution, and the note query split into five sub-queries by kind.
// Every other step either says the system does not offer it or does
// nothing, so a member overrides exactly the steps its city has. The
// message sections are those of the definition: "XmlRps" for the RPS,
// "Recepcionar", "RecepcionarSincrono" and "GerarNFSe" for the sends,
// "SubstituirNFSe" and "ConsultarNFSePorChave".
class TVIVoNFSeProviderProprio : public TVIVoNFSeXProvider
{
public:
    TVIVoNFSeProviderProprio(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                             const vx::IniFile &definicao);

    // Line breaks of a text: CR LF and CR become LF, and LF becomes
    // `quebra` (all go with an empty one); a blank text stays as it is.
    virtual QString AjustarQuebraDeLinha(const QString &texto, const QString &quebra) const;

protected:
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    void DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;

    // The checks of a send before its RPS are written: the batch number
    // (X111), the count (X002, X003) and the system's minimum (X005).
    virtual void ConferirEnvio(TNFSeEmiteResponse &r, int quantidade);

    // Build the request message from the prepared texts.
    virtual void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params);
    virtual void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r, const TNFSeParamsResponse &params);

    // The sub-queries of the note query.
    virtual void PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r);
    virtual void GerarMsgDadosConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r, const TNFSeParamsResponse &params);
    virtual void AssinarConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r);
    virtual void TratarRetornoConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r);
    virtual void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r);
    virtual void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r);
    virtual void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r);
    virtual void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r);
    virtual void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r);
    virtual void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r);
    virtual void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r);
    virtual void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r);

    // The note that replaced a returned NFS-e ("NfseSubstituicao"/
    // "SubstituicaoNfse"/"NfseSubstituidora" of its `comp`) into the
    // response: its number, and "Nota Substituida" as the situation.
    static void LerNfseSubstituidora(const vx::dfe::TVIVoXmlNode *comp, TNFSeWebserviceResponse &r);

    // The error and alert elements of a reply into the response; nothing
    // here, each layout reads its own.
    virtual void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                        const QString &lista, const QString &mensagem);

    // The steps the layout does not offer until a member writes them.
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse &r) override;
    void PrepararConsultarEvento(TNFSeConsultarEventoResponse &r) override;
    void PrepararConsultarDFe(TNFSeConsultarDFeResponse &r) override;
    void PrepararConsultarParam(TNFSeConsultarParamResponse &r) override;
    void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse &r) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse &r) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse &r) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) override;
    void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse &r) override;
    void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse &r) override;
    void TratarRetornoConsultarParam(TNFSeConsultarParamResponse &r) override;
    void TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse &r) override;
    void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse &r) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse &r) override;

    // Ends the run idle and raises "Serviço <operação> não implementado para
    // este provedor.".
    [[noreturn]] void NaoImplementado(const QString &operacao);

    struct Espacos
    {
        QString nameSpace, prefixo, prefixoRps;
    };
    // The namespace text and prefixes of a request element, with the RPS
    // namespace when it differs from `comparado`.
    Espacos espacos(const TDocElement &elemento, const QString &comparado) const;

private:
    // The note's RPS written, in UTF-8, on one line and, when `assinar`,
    // signed ("X801" on failure: false), and its file saved.
    bool prepararRps(TNotaFiscal &nota, bool assinar, const Espacos &e, TNFSeWebserviceResponse &r);
    TDocElement elemento(const QString &nome) const;
};

} // namespace vx::nfse
