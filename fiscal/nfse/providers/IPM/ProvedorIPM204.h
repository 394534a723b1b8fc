#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// IPM on ABRASF 2.04: the layout's messages inside IPM's own SOAP 1.1
// operations ("net:<element>" holding the message's content, the action
// the service namespace + "#" + the element), proved by a Basic
// authorization header; the sends carry "EnvioTeste" in homologation.
class TVIVoNFSeProviderIPM204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderIPM204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The content of the message's element `elemento` (any case, any
    // prefix), without the element's own tags; empty when there is none.
    static QString ConteudoDoElemento(const QString &mensagem, const QString &elemento);
    // The SOAP body of one operation: "<net:elemento>" with the content,
    // "<EnvioTeste>1</EnvioTeste>" first for a send in homologation.
    static QString Corpo(const QString &mensagem, const QString &elemento, bool envioDeTeste);

    // The reply as the layout's reading takes it: a JSON "retorno", a
    // "<retorno><msg>" or a line of text become one "MensagemRetorno" of a
    // "ListaMensagemRetorno" (text: code "999"), so a refusal is never read
    // as a success; an HTML tail after "<codigo_html>" is cut.
    static QString AjustarRetorno(const QString &corpo);

    // IPM wraps the NFS-e of a "CompNfse" in one more element, "item": the
    // wrapper goes, so the layout's reading finds "Nfse" where it looks.
    // "&amp;#13;" of the texts becomes CR LF.
    static QString SemItem(const QString &xml);

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    // The layout's reading, and the number and verification code of the
    // last NFS-e it returned in the response itself.
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // The batch query: the situation ("Situacao", else "SituacaoLoteRps"),
    // the list of NFS-e ("X202" without it, "X203" empty or an entry without
    // "Nfse") and each NFS-e attached to its note; situation "4" once read.
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    // "ConsultarNfseFaixaEnvio": the provider, the range (the final number
    // always, the initial one when none is given) and the page.
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    // The range and services-provided queries read alike: the list cleared,
    // each NFS-e attached to its note by number (a new note otherwise). An
    // entry without "Numero" is recorded as "X999" instead of ending the
    // reading in silence.
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    // "ConsultarNfseServicoPrestadoEnvio": the provider, the number or the
    // period, the taker and intermediary when given, and the page.
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;

private:
    // The reply parsed and its messages read; "ListaNfse" with its "CompNfse"
    // entries, or null with X201/X202/X203 (X999 for a reply that does not parse).
    const vx::dfe::TVIVoXmlNode *listaDeNotas(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r,
                                              std::vector<const vx::dfe::TVIVoXmlNode *> &notas);
    void lerNotasPorNumero(TNFSeConsultaNFSeResponse &r);
    // Without user or password the Basic header would go empty: "X119" or
    // "X120" and nothing is built.
    bool credenciais(TNFSeWebserviceResponse &r);
    vx::dfe::TDFeSSL &m_ssl;
};

// The three service elements in their second places, rates with two
// decimals, the taker as "TomadorServico".
class TNFSeW_IPM204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_IPM204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    // The layout's RPS, then the issued tax-reform values as the last child
    // of "Servico" (when the reduction or the base is above 0) and the DPS
    // tax-reform group after the declaration (as in the own layout).
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
