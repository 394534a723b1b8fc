#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// Prescon: the note goes as a JSON array inside RPC-style SOAP calls
// (setInvoice with strJsonInvoice and strToken); the city hands out the
// next note number (getNextInvoice) and the token (getToken), and an issued
// note comes back as an XML page fetched by its verification code.
class TVIVoNFSeProviderPrescon : public TProvedorProprioDoRpsComoEscrito
{
public:
    TVIVoNFSeProviderPrescon(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The JSON note's field table, every key in the system's order; the
    // city of the provider decides "devidoNoLocal".
    static TabelaJson TabelaDaNota(const QString &municipioDoPrestador);
    // The returned note page's groups, each a field table for the writer
    // and the reader: the header (NfeCabecario or NfeCabecalho), the
    // provider, the taker, the place of service (from DadosPrestador), the
    // service details and the totals.
    struct GrupoDaNota
    {
        QString elemento;
        TabelaDeCampos campos;
    };
    static std::vector<GrupoDaNota> TabelaDaNotaDevolvida();
    // The item code as the system takes it: 01.07 gives 107, 14.01 gives 1401.
    static QString AtividadeDoItem(const QString &codigo);
    // The message of a reply code ("S003", "NF125", "ATV-12"); empty for a
    // code the system does not document.
    static QString DescricaoDoErro(const QString &codigo);
    // The value after `marcador` in `texto`, trimmed, up to the first blank
    // or the end of the text.
    static QString ValorApos(const QString &texto, const QString &marcador);

    QString AjustarQuebraDeLinha(const QString &texto, const QString &quebra) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse &r) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    // The verification code the note page is fetched by.
    QString m_codigo;
    QString token();
    // The `retorno` text of the call's reply element, the errors of the
    // reply read; false (with the code) when the element is missing.
    bool lerRetorno(TNFSeWebserviceResponse &r, const QString &elemento, const QString &codigoAusente,
                    const QString &textoAusente, QString &retorno);
    QString link(const QString &numero, const QString &codigo);
};

} // namespace vx::nfse
