#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

#include <QDateTime>

#include <functional>

namespace vx::dfe {
class TVIVoXmlNode;
class TVIVoXmlDocument;
}

namespace vx::nfse {

// Infisc, own layout 1.00 and 1.01: the batch "envioLote" of "NFS-e"
// documents, the batch query, the key and range queries and the
// cancellation, each inside its request element of a SOAP 1.1 call. 1.01
// signs every request. The situation of the last note a batch query read
// decides whether the next reply's messages are alerts ("100") or errors.
class TVIVoNFSeProviderInfisc : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderInfisc(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao(bool versao101);
    static void Registrar();
    virtual bool Versao101() const { return false; }

    // The 39-character reference key: the IBGE code of the provider's
    // state (its abbreviation in any case), the CNPJ digits in 14, the
    // model, the series in capitals in 3, the number in 9 and cNFSe in 9.
    // Empty for a state that is none of the 27.
    static QString ChaveDeReferencia(const QString &uf, const QString &cnpj, const QString &modelo,
                                     const QString &serie, const QString &numero, int cNFSe);
    // The IBGE code of a state abbreviation (any case); 0 when unknown.
    static int CodigoDaUF(const QString &uf);
    // The free text in the pieces of up to 250 characters the layout
    // carries, never cut next to a blank.
    static QStringList PedacosDoTexto(const QString &texto);

    // The moment the next batch is stamped with and the 2026 rule is
    // judged by; empty: now. Tests fix it.
    QDateTime Momento;
    QDateTime Agora() const { return Momento.isValid() ? Momento : QDateTime::currentDateTime(); }
    // The situation of the last note the batch query read.
    QString Situacao() const { return m_situacao; }

    QString SimNaoToStr(TnfseSimNao t) const override;
    TnfseSimNao StrToSimNao(bool &ok, QStringView s) const override;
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
    void PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    QString inicio(const QString &raiz);
    // The reply parsed and handed to `ler`: "X201" when it is empty, "X999"
    // for any failure while reading; what was read before stays.
    void lerResposta(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);
    void lerNotas(TNFSeWebserviceResponse &r);

    QString m_situacao;
};

class TVIVoNFSeProviderInfisc101 : public TVIVoNFSeProviderInfisc
{
public:
    TVIVoNFSeProviderInfisc101(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    static void Registrar();
    bool Versao101() const override { return true; }
};

} // namespace vx::nfse
