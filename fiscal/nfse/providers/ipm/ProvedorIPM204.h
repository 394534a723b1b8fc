#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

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

private:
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
