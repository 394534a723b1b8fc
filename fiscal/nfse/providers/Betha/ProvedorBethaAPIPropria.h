#pragma once

#include "fiscal/nfse/providers/comum/DpsPorSoap.h"

namespace vx::nfse {

// Betha's own interface on the national DPS: one signed DPS (prefix "dps",
// id attribute "id") per request, re-declared with versao "1.0" inside
// "dps:RecepcionarDpsEnvio", whose prefix the envelope binds to Betha's DPS
// service. A send of more than one note stops with X003 in every send mode:
// the request carries one DPS and the others would never reach the city.
class TVIVoNFSeProviderBethaAPIPropria : public TVIVoNFSeProviderDpsPorSoap
{
public:
    TVIVoNFSeProviderBethaAPIPropria(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                     const vx::IniFile &definicao);
    static void Registrar();

    static const QString &NameSpaceDoServico();
    static const QString &AcaoDeRecepcao();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    QString CorpoDoPedido(const QString &dps, QString &erro) const override;

protected:
    int MaximoDeDps(const TNFSeEmiteResponse &) const override { return 1; }
    QString Acao() const override { return AcaoDeRecepcao(); }
    QStringList NameSpacesDoEnvelope() const override;
};

} // namespace vx::nfse
