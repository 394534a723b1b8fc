/*
 * Tells the registry how to open the register screens, each under a text name. Most entries are
 * factories that build a new window from the menu context and a parent widget. The overdue
 * reminders also have an opening of their own, which queries first and builds the window only when
 * there are rows, fetching it from the same registry. Groups of related screens are added by their
 * own setup functions, and the code tables are added in a loop over their descriptions.
 */
#include "registers/forms/RegistersScreens.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/LembretesEmAtraso.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/auxiliary/ListasDosCadastros.h"
#include "registers/forms/CadastrosDaFolha.h"
#include "registers/forms/RegistroDasTelas.h"
#include "registers/forms/TFExtrairContatos.h"
#include "registers/forms/TFRMEquipamento.h"
#include "registers/forms/TF_AltSenha.h"
#include "registers/forms/TF_CadAluno.h"
#include "registers/forms/TF_CadFor.h"
#include "registers/forms/TF_CadObras.h"
#include "registers/forms/TF_CadSocios.h"
#include "registers/forms/TF_CadUf.h"
#include "registers/forms/TF_CadVende.h"
#include "registers/forms/TF_CliVendas.h"
#include "registers/forms/TF_ConsRelFor.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/TF_EmissaoCarteirinhas.h"
#include "registers/forms/TF_LisPres.h"
#include "registers/forms/TF_ListasDeClientes.h"
#include "registers/forms/TF_MailMarketing.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "registers/forms/TF_RankingAtd.h"
#include "registers/forms/TF_CadMotCham.h"
#include "registers/forms/TF_TabelaDeCodigos.h"
#include "registers/forms/TF_TesteDAO.h"
#include "registers/forms/TF_lembrete.h"
#include "registers/forms/TFr_Incli.h"
#include "registers/forms/TelasDaFolha.h"
#include "registers/forms/TelasDaLocacao.h"
#include "registers/forms/TelasDaOS.h"
#include "registers/forms/TelasDeUnificacao.h"
#include "registers/forms/Tf_CCCli.h"
#include "registers/forms/Tf_CadIndic.h"
#include "registers/forms/Tf_CadcliNv.h"
#include "registers/forms/Tf_ConsAgendamento.h"
#include "registers/forms/Tf_ConsClientInat.h"
#include "registers/forms/Tf_ListaContatos.h"
#include "registers/forms/Tf_agenda.h"
#include "registers/forms/Tf_bck.h"
#include "registers/forms/Tf_cadbai.h"
#include "registers/forms/Tf_cadcli.h"
#include "registers/forms/Tf_consFone.h"
#include "registers/forms/Tf_equipamento.h"
#include "registers/forms/TfrmAgenda.h"

#include <memory>

namespace vx::registers {

namespace {

// "Visualizar Agendamentos em atraso": the due calls and contacts the user's
// rights reach, shown when there is a row (else the user is told there are
// none). A query that cannot be opened closes the window silently.
bool abrirLembretesEmAtraso(shell::IContextoDoMenu &contexto, QWidget *dono)
{
    shell::LeitorDaAgenda leitor;
    leitor.administrador = true;
    // The user's rights are read from which menu items are enabled. The wider one is tested first,
    // so a user with both sees everyone's reminders; with neither, the reader's default reach
    // stays.
    if (contexto.ItemHabilitado(QStringLiteral("Visualizartodasastarefasagendadas1")))
        leitor.alcance = shell::LeitorDaAgenda::Alcance::Todas;
    else if (contexto.ItemHabilitado(QStringLiteral("GerenciarAgendadeTodosdoMesmoSetor1")))
        leitor.alcance = shell::LeitorDaAgenda::Alcance::MesmoSetor;
    leitor.usuario = contexto.Sessao().usuario.trimmed();
    leitor.operador = contexto.Sessao().operador;
    leitor.setor = contexto.Sessao().setor;
    QList<shell::LembreteEmAtraso> linhas;
    try {
        Session &s = contexto.DM().Conexao();
        // The server's clock decides what is due, as on every terminal.
        QDateTime agora = registers::ListasDosCadastros(s).AgoraNoServidor();
        // When the server gives no valid time, the terminal's clock takes its place, so the list
        // can still be read.
        if (!agora.isValid())
            agora = contexto.Relogio().now();
        linhas = shell::LembretesEmAtraso::Listar(s, leitor, agora);
    } catch (const Error &) {
        // An error while connecting, reading the clock or listing ends here alike, and the caller
        // gets false as it does for an empty list.
        return false;
    }
    if (linhas.isEmpty()) {
        MensagemOK(QStringLiteral("Não há agendamentos em atraso."));
        return false;
    }
    // Built through the registry, so the "TF_lembrete" factory must be registered too. The
    // unique_ptr owns the window and destroys it on every return below, even though it may have a
    // parent; Qt then takes it off the parent's children.
    std::unique_ptr<QWidget> tela(contexto.Telas().criar(QStringLiteral("TF_lembrete"), contexto, dono));
    // Gives null both when no window was created and when the name is registered to another class.
    auto *lembretes = qobject_cast<TF_lembrete *>(tela.get());
    if (!lembretes)
        return false;
    // The rows go in before exec, which returns only when the window is closed.
    lembretes->Carregar(linhas);
    lembretes->exec();
    return true;
}

} // namespace

// Must run before a screen is asked for by name. The lambdas only say how to build a window; each
// call makes a new one, with `dono` passed on as its parent.
void setupRegistersScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(QStringLiteral("Tf_cadcli"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadcli(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_consFone"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_consFone(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_cadbai"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadbai(c, dono);
    });
    registry.registrar(QStringLiteral("TF_CadAluno"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_CadAluno(c, dono);
    });
    registry.registrar(QStringLiteral("TF_CadFor"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_CadFor(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_CadcliNv"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CadcliNv(c, dono);
    });
    // The short form for screens that need nothing beyond context and parent. Class and name are
    // given separately, so a mismatch between them would compile and open the wrong window.
    registrar<TF_CadVende>(registry, "TF_CadVende");
    registrar<TF_unifCli>(registry, "TF_unifCli");
    registrar<TF_UnifVend>(registry, "TF_UnifVend");
    registrar<TF_UnificaCid>(registry, "TF_UnificaCid");
    registrar<TFExtrairContatos>(registry, "TFExtrairContatos");
    registrar<Tf_bck>(registry, "Tf_bck");
    registrar<TFr_Incli>(registry, "TFr_Incli");
    // The import window of each layout (the menu's "Clientes" and "Itens").
    registry.registrar(QStringLiteral("TF_TesteDAO.T_CLI"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // One class serves two entries: the part of the name after the dot stands for the layout,
        // which is fixed here and not chosen by the caller.
        return new TF_TesteDAO(c, LeiauteDeImportacao::Clientes, dono);
    });
    registry.registrar(QStringLiteral("TF_TesteDAO.T_ITENS"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_TesteDAO(c, LeiauteDeImportacao::Itens, dono);
    });
    registrar<Tf_CadIndic>(registry, "Tf_CadIndic");
    registrar<TF_CadUf>(registry, "TF_CadUf");
    registrar<TF_Cadcid>(registry, "TF_Cadcid");
    registrar<TF_ConsRelFor>(registry, "TF_ConsRelFor");
    registrar<TF_AltSenha>(registry, "TF_AltSenha");
    registrar<TF_ContrAtiv>(registry, "TF_ContrAtiv");
    registrar<TF_ListaCadRedSoc>(registry, "TF_ListaCadRedSoc");
    registrar<TF_CadRedesSoc>(registry, "TF_CadRedesSoc");
    registrar<Tf_CCCli>(registry, "Tf_CCCli");
    registrar<TF_MailMarketing>(registry, "TF_MailMarketing");
    registrar<Tf_equipamento>(registry, "Tf_equipamento");
    registrar<TFRMEquipamento>(registry, "TFRMEquipamento");
    registrar<Tf_acessorioEquipamento>(registry, "Tf_acessorioEquipamento");
    registrar<Tf_agenda>(registry, "Tf_agenda");
    registrar<TfrmAgenda>(registry, "TfrmAgenda");
    registrar<TF_Contato>(registry, "TF_Contato");
    registrar<TF_ProcAtendCli>(registry, "TF_ProcAtendCli");
    registrar<TF_CadObras>(registry, "TF_CadObras");
    registrar<TF_LisPres>(registry, "TF_LisPres");
    registrar<Tf_ListaContatos>(registry, "Tf_ListaContatos");
    registrar<TF_RankingAtd>(registry, "TF_RankingAtd");
    registrar<TF_CliVendas>(registry, "TF_CliVendas");
    registrar<Tf_ConsAgendamento>(registry, "Tf_ConsAgendamento");
    registrar<Tf_ConsClientInat>(registry, "Tf_ConsClientInat");
    // These calls add to the same registry, so their names share one space with the ones written
    // here.
    setupServiceOrderScreens(registry);
    setupRentalScreens(registry);
    setupPayrollScreens(registry);
    setupPayrollRegisterScreens(registry);
    registrar<TF_CadSocios>(registry, "TF_CadSocios");
    registrar<TF_EmissaoCarteirinhas>(registry, "TF_EmissaoCarteirinhas");
    // This factory is needed besides the opening registered next: abrirLembretesEmAtraso creates
    // its window through it. The factory alone gives a window without rows.
    registrar<TF_lembrete>(registry, "TF_lembrete");
    registry.registrarAbertura(QStringLiteral("TF_lembrete"),
                               [](shell::IContextoDoMenu &c, QWidget *dono, const QVariantMap &) {
                                   // The opening's parameters are ignored; what is listed depends
                                   // on the session and the user's rights.
                                   return abrirLembretesEmAtraso(c, dono);
                               });
    // Each lambda keeps a reference to its table description and uses it whenever the screen is
    // opened. The list must therefore outlive the registry and its items must not move; a list
    // returned by value would leave the references dangling.
    for (const TabelaDeCodigos &t : TabelasDeCodigosDoCadastro())
        registry.registrar(t.classe, [&t](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
            // The choice of window is made on opening: a table that has a title for its lookup
            // gets TF_CadMotCham, the others the general TF_TabelaDeCodigos. A new table in the
            // list needs no new code here.
            if (!t.tituloDaConsulta.isEmpty())
                return new TF_CadMotCham(c, t, dono);
            return new TF_TabelaDeCodigos(c, t, dono);
        });
    // The two lists print at once: the preview window is what opens.
    registry.registrar(QStringLiteral("TF_RelVendedor"), [](shell::IContextoDoMenu &c, QWidget *) {
        // The parent handed in is not used, because the preview is built from the context alone;
        // the product groups below work the same way.
        return VisualizarListaDeVendedores(c);
    });
    registry.registrar(QStringLiteral("TF_RelGrPro"), [](shell::IContextoDoMenu &c, QWidget *) {
        return VisualizarListaDeGruposDeProdutos(c);
    });
}

} // namespace vx::registers
