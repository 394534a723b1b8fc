#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorRestJson.h"

namespace vx::nfse {

// Bauhaus: JSON over REST. A note is issued by a POST of its document; it is
// queried with a GET naming the RPS or the NFS-e number; cancellation is a
// small JSON document. The company's authorisation key goes in the
// "Authorization" header of every request.
class TVIVoNFSeProviderBauhaus : public TProvedorRestJson
{
public:
    TVIVoNFSeProviderBauhaus(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The "DadosNota" document's field table, writer and reader alike.
    static TabelaJson TabelaDaNota();
    // A note document as this system and Aspec return it: a city's note
    // under "DadosNfse" (number, code, link, dates, situation and its
    // cancellation, issuer, taker, values, RPS, items, observations) or an
    // RPS under "DadosNota", read by the table above; false, the note
    // unchanged, when neither is there.
    static bool LerNotaJson(const QJsonObject &raiz, TNFSe &nfse, TtpXML &tipo);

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
    // The replacement: the note replaced is cancelled in favour of the one
    // named, with the reason, in one request.
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;

private:
    // The reply as JSON after the common steps ("X201", the error object,
    // "X999"); `ler` runs only when no error was recorded.
    void tratar(TNFSeWebserviceResponse &r, const std::function<void(const QJsonObject &)> &ler);
    // A query reply: the note's fields into the response, the reply attached
    // to its note, the compressed XML unpacked and saved.
    void lerConsulta(TNFSeWebserviceResponse &r, const QJsonObject &raiz);
    // The cancellation's checks and JSON request, with the replacing note's
    // number for a replacement.
    void pedirCancelamento(TNFSeCancelaNFSeResponse &r, bool substituicao);
};

} // namespace vx::nfse
