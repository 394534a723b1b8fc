#include "registers/forms/RegistersScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "registers/forms/TF_CadAluno.h"
#include "registers/forms/TF_CadFor.h"
#include "registers/forms/Tf_CadcliNv.h"
#include "registers/forms/Tf_cadbai.h"
#include "registers/forms/Tf_consFone.h"
#include "registers/forms/Tf_cadcli.h"
#include "registers/forms/TF_AltSenha.h"
#include "registers/forms/TF_CadUf.h"
#include "registers/forms/TF_CadVende.h"
#include "registers/forms/TF_ConsRelFor.h"
#include "registers/forms/TF_ListasDeClientes.h"
#include "registers/forms/TF_TabelaDeCodigos.h"
#include "registers/forms/Tf_CadIndic.h"
#include "registers/forms/TelasDaOS.h"

namespace vx::registers {

namespace {

template<typename Tela>
void registrar(shell::RegistroDeTelas &registry, const char *classe)
{
    registry.registrar(QString::fromLatin1(classe), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tela(c, dono);
    });
}

} // namespace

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
    registrar<TF_CadVende>(registry, "TF_CadVende");
    registrar<Tf_CadIndic>(registry, "Tf_CadIndic");
    registrar<TF_CadUf>(registry, "TF_CadUf");
    registrar<TF_Cadcid>(registry, "TF_Cadcid");
    registrar<TF_ConsRelFor>(registry, "TF_ConsRelFor");
    registrar<TF_AltSenha>(registry, "TF_AltSenha");
    registrar<TF_ContrAtiv>(registry, "TF_ContrAtiv");
    registrar<TF_ListaCadRedSoc>(registry, "TF_ListaCadRedSoc");
    registrar<TF_CadRedesSoc>(registry, "TF_CadRedesSoc");
    setupServiceOrderScreens(registry);
    for (const TabelaDeCodigos &t : TabelasDeCodigosDoCadastro())
        registry.registrar(t.classe, [&t](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
            return new TF_TabelaDeCodigos(c, t, dono);
        });
    // The two lists print at once: the preview window is what opens.
    registry.registrar(QStringLiteral("TF_RelVendedor"), [](shell::IContextoDoMenu &c, QWidget *) {
        return VisualizarListaDeVendedores(c);
    });
    registry.registrar(QStringLiteral("TF_RelGrPro"), [](shell::IContextoDoMenu &c, QWidget *) {
        return VisualizarListaDeGruposDeProdutos(c);
    });
}

} // namespace vx::registers
