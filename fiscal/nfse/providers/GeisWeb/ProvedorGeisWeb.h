#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// GeisWeb: a nested "Rps" document, each one signed (enveloped XML-DSig with
// the company's A1 certificate), sent in a synchronous batch over SOAP 1.1
// RPC/encoded: every request and reply is one XML message carried as an
// escaped string inside the operation element. The city's alias on the
// system ("AliasCidade" of its Params) names its production path.
class TVIVoNFSeProviderGeisWeb : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderGeisWeb(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The "Rps" field table, writer and reader alike.
    static TabelaDeCampos TabelaDoRps(const QString &quebraDeLinha);
    // The special tax regime as the system codes it; a text outside the
    // table reads as none.
    static const TabelaDeCodigos &TabelaRegime();
    QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao r) const override;

    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;

    // "producao/<alias>" in production, "homologacao/modelo" otherwise.
    QString CaminhoDoAmbiente() const;
    QString AliasCidade() const;
    // The namespace URN of the operations and the SOAPAction base.
    QString NameSpace() const;
    QString SoapAction() const;

    QString PrepararRpsParaLote(const QString &xml) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    VX_NFSE_DOCUMENTO_PROPRIO

    VX_NFSE_EMITIR
    VX_NFSE_CONSULTAR_LOTE
    VX_NFSE_CONSULTAR_NUMERO
    VX_NFSE_CONSULTAR_LINK
    VX_NFSE_CANCELAR
    VX_NFSE_MENSAGENS_DE_ERRO

private:
    bool producao() const;
    // Refuses a production run without the city's alias ("X140"), and checks
    // the message against its schema when the installation has it.
    bool conferir(TNFSeWebserviceResponse &r, const QString &schema);
    QString cnpj() const;
    // The reply's notes ("Nfse" or "Rps" children of the root) attached and
    // saved; `semNenhuma` tells the code and message when there is none.
    void lerNotas(TNFSeWebserviceResponse &r, const vx::dfe::TVIVoXmlNode &raiz, const QString &elemento,
                  const QString &codigo, const QString &mensagem);
    void tratar(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);

    QString m_base, m_nsSchema;
};

} // namespace vx::nfse
