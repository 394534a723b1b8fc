#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// Governa: a flat "tcRps"/"tcInfRps" RPS with comma decimals (layouts 1.00
// and 1.01 differ only in the competence and issue-date fields), sent in an
// asynchronous batch whose reply lists the notes, an RPS query and the
// cancellation, each message escaped into the "pArquivoXML" parameter of a
// .NET SOAP 1.1 service. The emitter names itself by its municipal
// registration and access key; the city gives the file and print versions.
class TVIVoNFSeProviderGoverna : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderGoverna(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The "tcInfRps" field table, writer and reader alike, for a layout
    // version and the city's print version.
    static TabelaDeCampos TabelaDoRps(TVersaoNFSe versao, const QString &versaoImpressao);
    // The three elements every request begins with.
    QString Cabecalho() const;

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
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    void tratar(TNFSeWebserviceResponse &r, const QString &mensagem,
                const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);

    QString m_versaoArquivo;
};

} // namespace vx::nfse
