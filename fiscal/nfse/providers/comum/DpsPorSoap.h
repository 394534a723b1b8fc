#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfse {

// The own interfaces of the city systems (Betha, ISSNet) that take the
// national DPS over SOAP. They do one thing: issue, the signed DPS of the
// send in one request; every other operation is not offered. What tells the
// members apart is the table of their differences:
//  - the most DPS one request takes (`MaximoDeDps`, also in the unit send);
//  - the DPS's id attribute and prefix (writer);
//  - the SOAP body built from the signed DPS (`CorpoDoPedido`), its action
//    and the envelope's namespaces.
// The reply ("dhRecebimento", "protocolo", "status", "listaMensagens") is
// read the same way: a message whose code holds "L000" is an alert.
class TVIVoNFSeProviderDpsPorSoap : public TVIVoNFSeProviderPadraoNacional
{
public:
    TVIVoNFSeProviderDpsPorSoap(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao,
                                const QString &identificador);

    // The national definition of the configured layout version (1.00 or
    // 1.01), issuing only, the DPS's id attribute named `identificador`.
    static vx::IniFile Definicao(TConfiguracoesNFSe &configuracoes, const QString &identificador);
    // The national DPS layout of the city: 1.00 when it runs 1.00, else 1.01.
    static TVersaoNFSe VersaoDaDps(TVersaoNFSe versaoDaCidade);

    // The DPS writer on the national layout version, not the city's ABRASF one.
    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

    // The SOAP body for the joined signed DPS of a send; empty with the
    // reason in `erro` when the request holds nothing the system takes.
    virtual QString CorpoDoPedido(const QString &dps, QString &erro) const = 0;

    // "listaMensagens" (L) with its "mensagem" items (M), or L itself when it
    // has none: a message with a code or text and with a text or correction
    // goes to the alerts when its code holds "L000", else to the errors;
    // then "ListaMensagemAlertaRetorno", each item with a text an alert.
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

protected:
    virtual int MaximoDeDps(const TNFSeEmiteResponse &r) const = 0;
    virtual QString Acao() const = 0;
    virtual QStringList NameSpacesDoEnvelope() const = 0;

    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;

private:
    // Set by the send's preparation: only the send has a wire here.
    bool m_emitindo = false;
};

} // namespace vx::nfse
