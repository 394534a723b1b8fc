#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// ISSSaoPaulo: each RPS carries the RSA-SHA1 signature of its fixed-width
// text, every request message is signed whole with XML-DSig and travels
// escaped in MensagemXML of an RPC SOAP 1.1 element; layout 2 adds the
// tax-reform fields.
class TVIVoNFSeProviderISSSaoPaulo : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderISSSaoPaulo(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS field table of layout 1 or 2.
    static TabelaDeCampos TabelaDoRps(bool versao2);
    // The text the RPS signature signs, and the cancellation's.
    QString TextoDaAssinaturaRps(const TNFSe &nota) const;
    static QString TextoDaAssinaturaCancelamento(const QString &inscricao, const QString &numeroNFSe);
    QString VersaoDFe() const { return m_versao2 ? QStringLiteral("2") : QStringLiteral("1"); }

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
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    // The notes issued (by the provider's document) or received (by the
    // taker's) in a period: both dates are required.
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    bool m_versao2 = false;
    QString m_operacao; // the web-service element of the prepared message
    QString cabecalho(const QString &conteudo) const;
    QString raiz(const QString &nome) const;
    // The message signed whole (enveloped, Reference URI ""); "X801" on failure.
    bool assinar(TNFSeWebserviceResponse &r);
    QString assinarTexto(const QString &texto);
    // The common reading; `ler` gets the reply's root.
    void lerResposta(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);
    void lerNotas(TNFSeWebserviceResponse &r);
    void consultaDoPeriodo(TNFSeConsultaNFSeResponse &r, const QString &documento);
};

} // namespace vx::nfse
