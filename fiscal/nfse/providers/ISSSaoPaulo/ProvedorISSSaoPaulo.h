#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// ISSSaoPaulo: each RPS carries the RSA-SHA1 signature of its fixed-width
// text, every request message is signed whole with XML-DSig and travels
// escaped in MensagemXML of an RPC SOAP 1.1 element; layout 2 adds the
// tax-reform fields.
class TVIVoNFSeProviderISSSaoPaulo : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderISSSaoPaulo(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS field table of layout 1 or 2.
    static TabelaDeCampos TabelaDoRps(bool versao2);
    // The text the RPS signature signs, and the cancellation's.
    QString TextoDaAssinaturaRps(const TNFSe &nota) const;
    static QString TextoDaAssinaturaCancelamento(const QString &inscricao, const QString &numeroNFSe);
    QString VersaoDFe() const { return m_versao2 ? QStringLiteral("2") : QStringLiteral("1"); }

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    VX_NFSE_DOCUMENTO_PROPRIO
    VX_NFSE_PREPARAR_EMITIR
    VX_NFSE_CONSULTAR_SITUACAO
    VX_NFSE_CONSULTAR_LOTE
    VX_NFSE_CONSULTAR_RPS
    VX_NFSE_CONSULTAR_NUMERO
    // The notes issued (by the provider's document) or received (by the
    // taker's) in a period: both dates are required.
    VX_NFSE_CONSULTAR_PRESTADO
    VX_NFSE_CONSULTAR_TOMADO
    VX_NFSE_CANCELAR
    VX_NFSE_MENSAGENS_DE_ERRO

private:
    bool m_versao2 = false;
    QString m_operacao; // the web-service element of the prepared message
    QString cabecalho(const QString &conteudo) const;
    QString raiz(const QString &nome) const;
    // The message signed whole (enveloped, Reference URI ""); "X801" on failure.
    bool assinar(TNFSeWebserviceResponse &r);
    QString assinarTexto(const QString &texto);
    // The common reading; `ler` gets the reply's root.
    void lerResposta(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);
    void lerNotas(TNFSeWebserviceResponse &r);
    void consultaDoPeriodo(TNFSeConsultaNFSeResponse &r, const QString &documento);
};

} // namespace vx::nfse
