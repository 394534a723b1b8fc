#include "app/AppScreens.h"

#include "app/TF_cadusu.h"
#include "app/TFrnConfirmaVendedor.h"
#include "app/Tf_sobre.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_VENDE.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/WidgetDialogService.h"

using namespace Qt::StringLiterals;

namespace vx::app {

namespace {

// "Agenda" (the menu's, and the equipment register's scheduling button with
// its arguments "equipamento" and "codcli"). Whoever may manage the agenda
// of the whole sector and see every task goes straight in; anyone else
// (administrators too) confirms who they are first, so the agenda opens for
// the person who typed the password.
bool abrirAgenda(shell::IContextoDoMenu &contexto, QWidget *dono, const QVariantMap &argumentos)
{
    const int equipamento = argumentos.value(u"equipamento"_s).toInt();
    const int codcli = argumentos.value(u"codcli"_s).toInt();
    const shell::DireitosDoUsuario &direitos = contexto.Direitos();
    if (!direitos.administrador() && direitos.possui(u"GerenciarAgendadeTodosdoMesmoSetor1")
        && direitos.possui(u"Visualizartodasastarefasagendadas1")) {
        QWidget *agenda = contexto.Telas().criar(u"TfrmAgenda"_s, contexto, dono);
        if (!agenda) {
            MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Agenda"_s));
            return false;
        }
        agenda->setProperty("equipamento", equipamento);
        agenda->setProperty("codcli", codcli);
        agenda->setAttribute(Qt::WA_DeleteOnClose);
        agenda->setWindowFlag(Qt::Window);
        agenda->setWindowModality(Qt::ApplicationModal);
        agenda->show();
        return true;
    }
    TFrnConfirmaVendedor dialogo(contexto.DM().Conexao(), contexto.Tentativas(), dono);
    dialogo.Tag = 0;
    dialogo.equipamento = equipamento;
    dialogo.codcli = codcli;
    dialogo.CriarAgenda = [&contexto](QWidget *de) { return contexto.Telas().criar(u"TfrmAgenda"_s, contexto, de); };
    dialogo.execute();
    return dialogo.passou;
}

} // namespace

void setupAppScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(u"Tf_sobre"_s, [](shell::IContextoDoMenu &, QWidget *dono) { return new Tf_sobre(dono); });
    registry.registrar(u"TF_cadusu"_s, [](shell::IContextoDoMenu &contexto, QWidget *dono) {
        return new TF_cadusu(contexto, dono);
    });
    // The agenda's screen is the registers'; how it is opened needs the
    // program's own "Confirme seu acesso".
    registry.registrarAbertura(u"TfrmAgenda"_s, abrirAgenda);
}

} // namespace vx::app
