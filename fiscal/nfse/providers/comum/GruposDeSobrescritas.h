#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"

// More groups of the overrides a city system declares (beside those of
// fiscal/nfse/core/ProvedorNFSe.h), one for each operation it writes and
// reads its own way, so that its class lists the operations it serves and
// what is really its own stands apart.

// The send whose message and reply are the system's own, after the base's
// checks of the batch.
#define VX_NFSE_MENSAGEM_EMITIR                                                                                        \
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;                      \
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
// The send prepared whole by the system, its reply read by it.
#define VX_NFSE_PREPARAR_EMITIR                                                                                        \
    void PrepararEmitir(TNFSeEmiteResponse &r) override;                                                               \
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
#define VX_NFSE_CONSULTAR_SITUACAO                                                                                     \
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;                                          \
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
#define VX_NFSE_CONSULTAR_LOTE                                                                                         \
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;                                            \
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
#define VX_NFSE_CONSULTAR_NUMERO                                                                                       \
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;                                         \
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
#define VX_NFSE_CONSULTAR_FAIXA                                                                                        \
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;                                          \
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
#define VX_NFSE_CONSULTAR_LINK                                                                                         \
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;                                          \
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
#define VX_NFSE_CONSULTAR_PRESTADO                                                                                     \
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;                                   \
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
#define VX_NFSE_CONSULTAR_TOMADO                                                                                       \
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;                                     \
    void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
#define VX_NFSE_GERAR_TOKEN                                                                                            \
    void PrepararGerarToken(TNFSeGerarTokenResponse &r) override;                                                      \
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) override;
// The system's own messages of a reply read into the response.
#define VX_NFSE_MENSAGENS_DE_ERRO                                                                                      \
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,   \
                                const QString &mensagem) override;
