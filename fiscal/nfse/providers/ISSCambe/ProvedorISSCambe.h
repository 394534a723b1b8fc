#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioUnitario.h"

namespace vx::nfse {

// ISSCambe: one declaracaoPrestacaoServico per unit send and the query of
// notes by number or date range, in SOAP 1.1 envelopes whose header carries
// the login (user, password, CNPJ). No certificate, nothing signed.
class TVIVoNFSeProviderISSCambe : public TProvedorUnitarioDeUmaTabela
{
public:
    TVIVoNFSeProviderISSCambe(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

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
    TabelaDeCampos TabelaDaCidade() const override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    // The RPS field table; `dividir100` when the city's Params ask for the
    // rate as a fraction.
    static TabelaDeCampos TabelaDoRps(bool dividir100);
    void lerResposta(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
