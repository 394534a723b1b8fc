/*
 * Registers two screen factories under their names; each builds its widget when called, with the
 * given menu context and parent, the consultation coming from the nfe namespace.
 */
#include "fiscal/nfse/forms/NfseScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "fiscal/nfse/forms/TF_ConsNFSv.h"
#include "fiscal/nfse/forms/Tf_nfserv.h"

namespace vx::nfse {

void setupNfseScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("Tf_nfserv"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_nfserv(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsNFSv"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new nfe::TF_ConsNFSv(c, dono);
    });
}

} // namespace vx::nfse
