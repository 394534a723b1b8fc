#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// eISS: REST with a JSON layout of its own. The token request, then the
// batch as Base64 of the Notas JSON with "Authorization: Bearer"; the texts
// go without accents, as the system demands.
class TVIVoNFSeProvidereISS : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProvidereISS(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    static const QString CaminhoDoToken;
    static const QString CaminhoDoLote;

    // The note (NotaFiscal) JSON field table: the writer and the reader of
    // the note run from it.
    TabelaJson TabelaDaNota() const;
    // The token request: AccessKey, Documento, CodigoCidade.
    QString PedidoDoToken();
    // The token of a reply: a text that is no JSON object is the token
    // itself; an object names the system's refusal in "message".
    static QString TokenDaResposta(const QString &resposta, QString *erro);

    QString PrepararRpsParaLote(const QString &xml) const override;
    // The token in use; the component's token request sets it.
    QString Token() const { return m_token; }

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    VX_NFSE_DOCUMENTO_PROPRIO

    VX_NFSE_EMITIR
    VX_NFSE_GERAR_TOKEN

private:
    QString m_caminho, m_token;
};

} // namespace vx::nfse
