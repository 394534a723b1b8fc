#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"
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
    VX_NFSE_DOCUMENTO_PROPRIO
    // A text longer than its field does not go.
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    VX_NFSE_MENSAGEM_EMITIR
    VX_NFSE_CONSULTAR_FAIXA
    VX_NFSE_MENSAGENS_DE_ERRO

private:
    void lerResposta(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
