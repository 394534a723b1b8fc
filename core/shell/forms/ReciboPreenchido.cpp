/*
 * Creates the registry's receipt form and fills it through IPreenchimentoDoRecibo before anyone
 * sees it; the modal variant builds on the first function and turns its null into a message.
 */
#include "core/shell/forms/ReciboPreenchido.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/DialogService.h"

#include <QDialog>
#include <QWidget>

namespace vx::shell {

std::unique_ptr<QWidget> NovoReciboPreenchido(IContextoDoMenu &contexto, QWidget *dono,
                                              const DadosDoNovoRecibo &dados)
{
    // Held by the unique_ptr although `dono` is its parent: deleted first, the form leaves the
    // parent's children, so it must go before `dono` does.
    std::unique_ptr<QWidget> tela(contexto.Telas().criar(QStringLiteral("Tf_Recibo"), contexto, dono));
    auto *preenchimento = dynamic_cast<IPreenchimentoDoRecibo *>(tela.get());
    if (!preenchimento)
        return {};
    preenchimento->NovoRecibo(dados);
    return tela;
}

void MostrarReciboPreenchido(IContextoDoMenu &contexto, QWidget *dono, const DadosDoNovoRecibo &dados)
{
    const std::unique_ptr<QWidget> tela = NovoReciboPreenchido(contexto, dono, dados);
    if (!tela) {
        MensagemOK(RegistroDeTelas::MensagemNaoDisponivel(CaptionDoRecibo()));
        return;
    }
    if (auto *dlg = qobject_cast<QDialog *>(tela.get()))
        dlg->exec();
}

} // namespace vx::shell
