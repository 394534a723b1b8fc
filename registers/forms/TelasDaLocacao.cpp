/*
 * Fills the screen registry with the rental and collection screens, pairing a class name with a
 * factory that builds the widget when asked. Nothing is constructed during registration; a factory
 * receives the menu context and the parent widget only when it is called. Two groups of screens
 * come from data, so one widget class serves several registered names.
 */
#include "registers/forms/TelasDaLocacao.h"

#include "core/shell/RegistroDeTelas.h"
#include "registers/forms/TF_CadastroDePropriedade.h"
#include "registers/forms/TF_Coleta.h"
#include "registers/forms/TF_ConsultaLocacao.h"
#include "registers/forms/TF_ConsultaRelColeta.h"
#include "registers/forms/TF_Locacao.h"
#include "registers/forms/TF_TabelaDaLocacao.h"

namespace vx::registers {

void setupRentalScreens(shell::RegistroDeTelas &registry)
{
    // Three names share one widget class; `tipo` is captured by value because the loop variable is
    // gone by the time a factory runs.
    for (const auto tipo : {rentals::TipoDePropriedade::Equipamento, rentals::TipoDePropriedade::Automovel,
                            rentals::TipoDePropriedade::Imovel})
        registry.registrar(rentals::Cadastro(tipo).classe, [tipo](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
            return new TF_CadastroDePropriedade(c, tipo, dono);
        });
    for (const rentals::TabelaDaLocacao &t : rentals::TabelasDaLocacao())
        registry.registrar(t.classe, [&t](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
            // The factory holds a reference to the table's entry, not a copy, so the entries must
            // outlive the registry's use of it.
            return new TF_TabelaDaLocacao(c, t, dono);
        });
    registry.registrar(QStringLiteral("TF_Coleta"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_Coleta(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsultaRelColeta"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsultaRelColeta(c, dono);
    });
    registry.registrar(QStringLiteral("TF_Locacao"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_Locacao(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsultaLocacao"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsultaLocacao(c, dono);
    });
}

} // namespace vx::registers
