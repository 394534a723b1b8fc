#pragma once

#include "fiscal/nfse/providers/ISSDSF/ProvedorISSDSF.h"

namespace vx::nfse {

// Siat: ISSDSF's layout and messages, sent asynchronously, the message
// escaped as text inside mensagemXml; four operations, at the addresses the
// configuration gives.
class TVIVoNFSeProviderSiat : public TVIVoNFSeProviderISSDSF
{
public:
    TVIVoNFSeProviderSiat(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    static QString DefinicaoPadrao();
    static void Registrar();

protected:
    QString MensagemNoEnvelope(const QString &mensagem) const override;
};

} // namespace vx::nfse
