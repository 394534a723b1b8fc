#pragma once

#include "fiscal/nfse/core/ProvedorProprio.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

namespace vx::nfse {

// Giap: one "notaFiscal" document per note, the same layout for the RPS sent
// and the note kept; a batch, a query by verification code and the
// cancellation go by plain POST of XML, with the municipal registration and
// the authorisation key in two headers. Intertec speaks it unchanged.
class TVIVoNFSeProviderGiap : public TVIVoNFSeProviderProprio
{
public:
    TVIVoNFSeProviderGiap(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The "notaFiscal" field table, writer and reader alike; `aliquota` is
    // the rate's format (two places, four with the city's "Aliquota4Casas").
    static TabelaDeCampos TabelaDaNota(vx::dfe::TVIVoTipoCampo aliquota, const QString &quebraDeLinha);

    QString SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
    TnfseSituacaoTributaria StrToSituacaoTributaria(bool &ok, QStringView s) const override;
    QString SituacaoTributariaDescricao(TnfseSituacaoTributaria t) const override;

    QString PrepararRpsParaLote(const QString &xml) const override { return xml; }

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    VX_NFSE_DOCUMENTO_PROPRIO

    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    VX_NFSE_CONSULTAR_RPS
    VX_NFSE_CANCELAR
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    void tratar(TNFSeWebserviceResponse &r, const std::function<void(const vx::dfe::TVIVoXmlNode &)> &ler);

    vx::dfe::TDFeSSL &m_ssl;
};

class TVIVoNFSeProviderIntertec : public TVIVoNFSeProviderGiap
{
public:
    using TVIVoNFSeProviderGiap::TVIVoNFSeProviderGiap;
    static void Registrar();
};

} // namespace vx::nfse
