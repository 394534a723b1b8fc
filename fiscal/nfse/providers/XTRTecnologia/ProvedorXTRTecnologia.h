#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorRestJson.h"

namespace vx::nfse {

// XTRTecnologia: the flat snake-case JSON issue request posted to the
// city's one address, queries as GET with a query string, the cancellation
// as a JSON document, the authorisation key as the Authorization header;
// the city's notes come back as nested DadosNfse objects.
class TVIVoNFSeProviderXTRTecnologia : public TProvedorRestJson
{
public:
    TVIVoNFSeProviderXTRTecnologia(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The issue request's field table; `usuario` and `token` as the
    // request carries them.
    static TabelaJson TabelaDoPedido(const QString &usuario, const QString &token);
    static const TabelaDeCodigos &TabelaModalidade();
    // The date and time of the request: "dd/MM/yyyy hh:mm:ss", the date
    // alone at exactly midnight.
    static QString DataDoPedido(const QDateTime &data);
    // The city's note (DadosNfse) or RPS (DadosNota) into the model; false
    // without either.
    bool LerDocumentoJson(const QJsonObject &o, TNFSe &nfse, TtpXML &tipo);
    // The city's error form: an object without DadosNfse that carries
    // "message" or "dados".
    static bool LerErro(const QJsonObject &o, TNFSeWebserviceResponse &r);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    // The reply as an object, its error form read; empty with the error.
    QJsonObject lerResposta(TNFSeWebserviceResponse &r);
    void lerNota(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
