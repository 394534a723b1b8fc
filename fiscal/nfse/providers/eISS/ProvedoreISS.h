#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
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
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse &r) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) override;

private:
    QString m_caminho, m_token;
};

} // namespace vx::nfse
