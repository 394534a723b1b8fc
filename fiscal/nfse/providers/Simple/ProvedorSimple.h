#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// Simple: the Nota document (ten observation lines of 100 characters, the
// items in tItens) sent in a batch over SOAP 1.1, with the login in the
// body of every call; queries by RPS, number and period, and cancellation.
// "Atualizado OK" and "Nota Cancelada" are the system's successes.
class TVIVoNFSeProviderSimple : public TProvedorProprioDoRpsComoEscrito
{
public:
    TVIVoNFSeProviderSimple(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    static constexpr int kMaxObservacao = 1000;
    // The items a note of the layout holds.
    static constexpr int MaximoDeItens = 99;
    // The Nota field table: the writer and the reader run from it.
    static TabelaDeCampos TabelaDaNota();
    static const TabelaDeCodigos &TabelaTributacao();
    // The system's words of a reply (sRetorno, sRetornoCanc) into Erros.
    static void LerMensagens(const vx::dfe::TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    // The operation element around the message and the login.
    QString operacao(const QString &nome, const QString &mensagem, bool loginAntes);
    QString cnpj();
    const vx::dfe::TVIVoXmlNode *lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r);
    void lerNotas(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
