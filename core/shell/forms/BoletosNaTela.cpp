/*
 * Looks the boleto screen up in the menu context's registry, hands it the invoice's titles through
 * IBoletosDaNota and then runs it; an unregistered screen or one without that interface ends in a
 * message instead.
 */
#include "core/shell/forms/BoletosNaTela.h"

#include "core/shell/BoletosDaNota.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/WidgetDialogService.h"

#include <QWidget>

namespace vx::shell {

void AbrirBoletosDaNota(IContextoDoMenu &contexto, QWidget *dono, const BoletosDaNota &boletos)
{
    if (!contexto.Telas().existe(TelaDeBoletos())) {
        MensagemOK(MensagemSemEmissaoDeBoletos());
        return;
    }
    QWidget *w = contexto.Telas().criar(TelaDeBoletos(), contexto, dono);
    auto *tela = dynamic_cast<IBoletosDaNota *>(w);
    if (!tela) {
        // A null `w` also fails the cast and deleting null does nothing, so this branch needs no
        // separate test.
        delete w;
        MensagemOK(RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Emissão de Documentos")));
        return;
    }
    tela->EmitirBoletos(boletos);
    ExecutarTelaEDescartar(w);
}

} // namespace vx::shell
