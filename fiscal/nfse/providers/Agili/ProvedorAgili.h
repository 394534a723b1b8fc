#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// Agili: a layout of its own ("1.00"), plain XML posted over HTTPS, the
// company's access key in every message as ChaveDigital. Its definition
// (messages, namespace, services, limits) is data; the class writes the
// messages and reads the replies.
class TVIVoNFSeProviderAgili : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderAgili(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    // The provider's definition when the caller gives none.
    static QString DefinicaoPadrao();
    // The class in the provider factory.
    static void Registrar();

    // The RPS document's field table: the writer and the reader run from it.
    // `chave` is the access key the RPS carries.
    // The 1.01 form names the activity by the city's code and the CNAE.
    static TabelaDeCampos TabelaDoRps(const QString &chave, const QString &atividade, bool comCnae, bool comItemLei116,
                                      bool versao101 = false);
    // The code tables of the layout.
    static const TabelaDeCodigos &TabelaSimNao();
    static const TabelaDeCodigos &TabelaRegime();
    static const TabelaDeCodigos &TabelaResponsavel();
    static const TabelaDeCodigos &TabelaExigibilidade();
    static const TabelaDeCodigos &TabelaTipoRps();

    QString PrepararRpsParaLote(const QString &xml) const override;

protected:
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
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    // The parts every message shares, values escaped.
    QString unidadeGestora();
    QString identificacaoPrestador();
    QString raiz(const QString &nome, const QString &mensagem) const;
    // Refuses a message without the access key ("X124"): the city would
    // only answer that the key is missing.
    bool exigirChave(TNFSeWebserviceResponse &r);
    // The layout's schema checks every message when it is installed in the
    // schema folder; without it the field table's rules stand in and the
    // response says so once.
    void conferirSchema(TNFSeWebserviceResponse &r);
    // The common reading of a reply: empty, not XML, the message list; then
    // `ler` over the root. Any failure becomes "X999".
    void tratar(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);
    // Every Nfse below `pai` attached to its note; one without its RPS is
    // skipped with an alert and the others are read on. The RPS numbers read.
    QStringList anexar(const vx::dfe::TVIVoXmlNode &pai, TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
