#pragma once

#include "fiscal/nfse/core/TransporteNFSe.h"

#include <QString>

namespace vx::dfe {
class TDFeSSL;
}

namespace vx::nfse {

// The wire the AssessorPublico family shares: every message escaped into
// one execute element with the operation's number and the login, the
// password sent as the system's digest of it.
class TransporteDaExecucao : public ITransporteNFSe
{
public:
    TransporteDaExecucao(vx::dfe::TDFeSSL &ssl, QString usuario, QString senha);

protected:
    // `elemento` holding the operation's number, the user, the digest and
    // the message escaped.
    QString Execucao(const QString &elemento, const QString &operacao, const QString &mensagem) const;

    vx::dfe::TDFeSSL &m_ssl;
    QString m_usuario, m_senha;
    // The digest opens the account as the password does: never saved.
    QString m_digest;
};

} // namespace vx::nfse
