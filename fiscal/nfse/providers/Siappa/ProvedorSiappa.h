#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"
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
    VX_NFSE_DOCUMENTO_PROPRIO
    VX_NFSE_MENSAGEM_EMITIR
    VX_NFSE_CONSULTAR_NUMERO
    VX_NFSE_CANCELAR
    VX_NFSE_GERAR_TOKEN

private:
    bool homologacao();
    // The login of every request: the elements of `prefixo`, values escaped.
    QString credenciais(const QString &prefixo);
    bool conferirLogin(TNFSeWebserviceResponse &r);
    const vx::dfe::TVIVoXmlNode *lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r,
                                             const QString &elemento, const QString &prefixo);
};

} // namespace vx::nfse
