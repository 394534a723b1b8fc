#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// eGoverneISS: a data contract of its own (prefixes eis, eis1, eis2) in
// SOAP 1.1, the access key inside every message; batch and unit send, batch
// query (by the code the send's alert names), query by RPS, cancellation.
class TVIVoNFSeProvidereGoverneISS : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProvidereGoverneISS(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The service contract and the base of the data contracts.
    static const QString NameSpaceServico;
    static const QString NameSpaceDados;

    // The RPS (NotaFiscal) field table: the writer (eis1 children, eis2 in
    // the taker group) and the reader run from it.
    static TabelaDeCampos TabelaDoRps(const QString &chave);
    // The taker's phone as the layout splits it: DDD (3 digits of 11, 2 of
    // 10, none otherwise) and the last 8 digits.
    static std::pair<QString, QString> DividirTelefone(const QString &telefone);
    // A taker abroad: a country other than Brazil (letter case and blanks
    // around the name do not count).
    static bool Estrangeiro(const QString &pais);
    // The batch code an alert names: the digits of its last 20 characters.
    static QString CodigoDoLote(const QString &alerta);

    QString PrepararRpsParaLote(const QString &xml) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &resultado,
                                const QString &) override;

private:
    QString m_codigoLote; // the batch code of the last send's alert
    QString chave();
    bool chaveInformada(TNFSeWebserviceResponse &r);
    // The reply parsed and its messages read; the result elements.
    bool carregar(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc, const QString &resultado);
    // The notes of a result list into the response and its summaries.
    void lerNotas(TNFSeWebserviceResponse &r, const vx::dfe::TVIVoXmlNode *lista, const QString &item,
                  const QString &autenticador, const QString &link);
};

} // namespace vx::nfse
