#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// Conam: mixed-case messages (Sdt_processarpsin, Reg20Item, Reg90 ...) in a
// SOAP 1.1 envelope, one operation per service, the user code and the
// taxpayer code inside every request. Asynchronous batch, situation and
// batch queries, the printing link and the cancellation.
class TVIVoNFSeProviderConam : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderConam(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS (Reg20Item) field table: the writer and the reader of the RPS
    // run from it. `quebra` is the line-break marker of the free texts,
    // written as the system's "\\".
    static TabelaDeCampos TabelaDoRps(const QString &quebra = QStringLiteral("|"));
    // The note record (Reg20Item of a batch query) the city returns.
    static TabelaDeCampos TabelaDaNota();
    // The batch-situation codes: "1" to "5" and their descriptions.
    static const TabelaDeCodigos &TabelaSituacaoDoLote();
    static QString DescricaoDaSituacao(TSituacaoLoteRps s);
    // The amounts of the send ("#.00" with a comma: 1234,50 and ,00) and of
    // the cancellation (the same with a point: .50).
    static QString ValorDoEnvio(const Decimal &v);
    static QString ValorDoCancelamento(const Decimal &v);
    // The reply element reached by `nomes` (the first at any depth, the
    // others below it), as XML, read by the safe parser; a level that holds
    // its document as escaped text is read once more. The HTML entities of
    // accented letters the system writes become their letters. Empty when
    // the reply has no such element.
    static QString ElementoDaResposta(const QString &retorno, const QStringList &nomes);

    QString PrepararRpsParaLote(const QString &xml) const override;
    QString SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
    TSituacaoLoteRps StrToSituacaoLoteRps(bool &ok, QStringView s) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    QString login() const;
    // "X119"/"X120" when the user code or the taxpayer code is missing.
    bool loginInformado(TNFSeWebserviceResponse &r);
    // The note and RPS a link query or a cancellation names ("X108",
    // "X112", "X102", "X103": the first missing).
    static bool notaIdentificada(const QString &numero, const QString &serie, int numeroRps, const QString &serieRps,
                                 TNFSeWebserviceResponse &r);
    // The reply element loaded and its messages read; false (with "X201" or
    // "X999") when there is nothing to read.
    bool carregar(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc);
};

} // namespace vx::nfse
