#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// Barueri: the RPS travel as a fixed-width remittance file, Base64 inside a
// small XML message over SOAP 1.2 with the company's certificate on the
// connection. The city processes the file later: the status query names the
// return file, the return file holds the notes (or the codes of each line's
// errors), and an accepted note's XML comes from the city's note address.
// A cancellation is another remittance with the RPS marked cancelled.
class TVIVoNFSeProviderISSBarueri : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderISSBarueri(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The namespace of every message and of the SOAPAction.
    static QString NameSpace();

    // The records keep their CR LF line ends through the batch.
    QString PrepararRpsParaLote(const QString &texto) const override { return texto; }
    QString AjustarQuebraDeLinha(const QString &texto, const QString &) const override { return texto; }

    QString SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
    TSituacaoLoteRps StrToSituacaoLoteRps(bool &ok, QStringView s) const override;
    QString SituacaoLoteRpsToDescr(TSituacaoLoteRps t) const;
    QString TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const override;
    TTipoTributacaoRPS StrToTipoTributacaoRPS(bool &ok, QStringView s) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    // The two first children every message but the period query carries.
    QString identificacao();
    // The shared reading of a reply; `ler` runs on the root when it parsed.
    void tratar(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);
    // The note XML of a returned note from the city's note address; empty
    // when the city gave none.
    QString baixarNota(const QString &link);
};

} // namespace vx::nfse
