/*
 * Fills the given registry with factories for six NF-e screens. Each entry pairs a class name,
 * used as a string key, with a lambda that builds the widget from the menu context and an owner,
 * so no screen is constructed until its lambda runs.
 */
#include "fiscal/nfe/forms/PosEmissaoScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "fiscal/nfe/forms/TFCancelamento.h"
#include "fiscal/nfe/forms/TFCartaCorrecao.h"
#include "fiscal/nfe/forms/TfrmInutilizar.h"
#include "fiscal/nfe/forms/TfrmReimprimirDanfe.h"
#include "fiscal/nfe/forms/TF_ManifestoDestinatario.h"
#include "fiscal/nfe/forms/Tf_livroSaida.h"

namespace vx::nfe {

void setupPosEmissaoScreens(shell::RegistroDeTelas &telas)
{
    telas.registrar(QStringLiteral("TF_ManifestoDestinatario"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ManifestoDestinatario(c, dono);
    });
    // The owner becomes the Qt parent, which deletes the screen; with a null owner the caller has
    // to. The context is held by reference and must outlive it.
    telas.registrar(QStringLiteral("TFCancelamento"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TFCancelamento(c, dono);
    });
    telas.registrar(QStringLiteral("TfrmInutilizar"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TfrmInutilizar(c, dono);
    });
    telas.registrar(QStringLiteral("TFCartaCorrecao"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TFCartaCorrecao(c, dono);
    });
    telas.registrar(QStringLiteral("TfrmReimprimirDanfe"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TfrmReimprimirDanfe(c, dono);
    });
    telas.registrar(QStringLiteral("Tf_livroSaida"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_livroSaida(c, dono);
    });
}

} // namespace vx::nfe
