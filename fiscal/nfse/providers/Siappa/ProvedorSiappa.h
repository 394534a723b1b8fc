#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// Siappa: SOAP 1.1 operations of the issqnwebev3v2 namespace, each request
// carrying the registration sequence, the CNPJ, the password and the key,
// and "T" (homologation) or "D" (production). Synchronous send, query and
// cancellation of a note, and the token.
class TVIVoNFSeProviderSiappa : public TProvedorProprioDoRpsComoEscrito
{
public:
    TVIVoNFSeProviderSiappa(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS field table (Sdt_ws_001_in_gera_nfse_token); `homologacao`
    // gives the execution option.
    static TabelaDeCampos TabelaDoRps(bool homologacao);
    // "S" when the tax is due where the provider is, else "N".
    static QString LocalDaRetencao(const TNFSe &nota);
    // The entries named `elemento` (or `raiz` itself when it is one) into
    // Erros: a status "N", or none and no token, is an error.
    static void LerMensagens(const vx::dfe::TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r, const QString &elemento,
                             const QString &prefixo);

    QString AjustarQuebraDeLinha(const QString &texto, const QString &quebra) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse &r) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) override;

private:
    bool homologacao();
    // The login of every request: the elements of `prefixo`, values escaped.
    QString credenciais(const QString &prefixo);
    bool conferirLogin(TNFSeWebserviceResponse &r);
    const vx::dfe::TVIVoXmlNode *lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r,
                                             const QString &elemento, const QString &prefixo);
};

} // namespace vx::nfse
