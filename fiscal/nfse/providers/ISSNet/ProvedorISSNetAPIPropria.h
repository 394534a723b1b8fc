#pragma once

#include "fiscal/nfse/providers/comum/DpsPorSoap.h"

namespace vx::nfse {

// ISSNet's own interface on the national DPS: up to 50 signed DPS inside
// "EnviarLoteDpsEnvio", with no action.
class TVIVoNFSeProviderISSNetAPIPropria : public TVIVoNFSeProviderDpsPorSoap
{
public:
    TVIVoNFSeProviderISSNetAPIPropria(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                      const vx::IniFile &definicao);
    static void Registrar();

    // Every DPS of the request without its XML declaration: a declaration
    // inside the body would make the whole request no XML.
    QString CorpoDoPedido(const QString &dps, QString &erro) const override;

protected:
    int MaximoDeDps(const TNFSeEmiteResponse &) const override { return 50; }
    QString Acao() const override { return {}; }
    QStringList NameSpacesDoEnvelope() const override { return {}; }
};

} // namespace vx::nfse
