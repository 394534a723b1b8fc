#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// GeisWeb: a nested "Rps" document, each one signed (enveloped XML-DSig with
// the company's A1 certificate), sent in a synchronous batch over SOAP 1.1
// RPC/encoded: every request and reply is one XML message carried as an
// escaped string inside the operation element. The city's alias on the
// system ("AliasCidade" of its Params) names its production path.
class TVIVoNFSeProviderGeisWeb : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderGeisWeb(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The "Rps" field table, writer and reader alike.
    static TabelaDeCampos TabelaDoRps(const QString &quebraDeLinha);
    // The special tax regime as the system codes it; a text outside the
    // table reads as none.
    static const TabelaDeCodigos &TabelaRegime();
    QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao r) const override;

    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;

    // "producao/<alias>" in production, "homologacao/modelo" otherwise.
    QString CaminhoDoAmbiente() const;
    QString AliasCidade() const;
    // The namespace URN of the operations and the SOAPAction base.
    QString NameSpace() const;
    QString SoapAction() const;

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
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    bool producao() const;
    // Refuses a production run without the city's alias ("X140"), and checks
    // the message against its schema when the installation has it.
    bool conferir(TNFSeWebserviceResponse &r, const QString &schema);
    QString cnpj() const;
    // The reply's notes ("Nfse" or "Rps" children of the root) attached and
    // saved; `semNenhuma` tells the code and message when there is none.
    void lerNotas(TNFSeWebserviceResponse &r, const vx::dfe::TVIVoXmlNode &raiz, const QString &elemento,
                  const QString &codigo, const QString &mensagem);
    void tratar(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);

    QString m_base, m_nsSchema;
};

} // namespace vx::nfse
