#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// ISSCambe: one declaracaoPrestacaoServico per unit send and the query of
// notes by number or date range, in SOAP 1.1 envelopes whose header carries
// the login (user, password, CNPJ). No certificate, nothing signed.
class TVIVoNFSeProviderISSCambe : public TProvedorProprioDoRpsComoEscrito
{
public:
    TVIVoNFSeProviderISSCambe(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS field table; `dividir100` when the city's Params ask for the
    // rate as a fraction.
    static TabelaDeCampos TabelaDoRps(bool dividir100);
    static const TabelaDeCodigos &TabelaTipoPessoa();
    static const TabelaDeCodigos &TabelaSituacaoTrib();
    // The rate as the system takes it: a fraction becomes a percentage, and
    // with "Dividir100" the percentage a fraction again.
    static Decimal AliquotaDoSistema(const Decimal &aliquota, bool dividir100);
    // The note of a query reply (NFSe of ListaDadosNFSeInfo/DadosNFSe/
    // EspelhoXML) read into `n`, the cities named and the service
    // described; raises when a field cannot be read.
    void LerNota(const vx::dfe::TVIVoXmlNode &nfse, TNFSe &n);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    // A text longer than its field does not go.
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    void lerResposta(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
