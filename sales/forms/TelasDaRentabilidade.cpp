/*
 * Fills the screen registry with factories keyed by screen name. Nothing is built during setup:
 * each lambda creates its form when called, from the menu context and the owner widget it is
 * given, and hands back a plain QWidget pointer. The lambdas capture nothing, so the registry may
 * keep them after setup returns. A form reachable under two names is registered in a loop, once
 * per name.
 */
#include "sales/forms/TelasDaRentabilidade.h"

#include "core/shell/RegistroDeTelas.h"
#include "sales/forms/TF_ConsNF.h"
#include "sales/forms/TF_RelRentabilidade.h"
#include "sales/forms/Tf_ApuLucro.h"
#include "sales/forms/Tf_ConsFatGrupo.h"
#include "sales/forms/Tf_FaturamentoPorVendedor.h"
#include "sales/forms/Tf_ItensMaisVend.h"
#include "sales/forms/TF_VendasMensais.h"
#include "sales/forms/Tf_itnfs.h"

namespace vx::sales {

void setupRentabilidadeScreens(shell::RegistroDeTelas &registry)
{
    // The billing screen asks for the report form by its class or its form name.
    for (const char *nome : {"TF_RelRentabilidade", "F_RelRentabilidade"})
        registry.registrar(QString::fromLatin1(nome), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
            // The owner goes to the constructor as the Qt parent, so the form is destroyed with
            // its owner if nobody deletes it sooner.
            return new TF_RelRentabilidade(c, dono);
        });
    // Both names lead to the same class, so a change to this factory serves either spelling.
    for (const char *nome : {"TF_ConfigRelatorio", "F_ConfigRelatorio"})
        registry.registrar(QString::fromLatin1(nome), [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
            // This form takes only its owner; the context parameter stays unnamed because the
            // factory signature still requires it.
            return new TF_ConfigRelatorio(dono);
        });
    registry.registrar(QStringLiteral("Tf_ApuLucro"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ApuLucro(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_ConsFatGrupo"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ConsFatGrupo(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_FaturamentoPorVendedor"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_FaturamentoPorVendedor(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_ItensMaisVend"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ItensMaisVend(c, dono);
    });
    registry.registrar(QStringLiteral("TF_VendasMensais"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_VendasMensais(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsNF"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsNF(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_itnfs"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_itnfs(c, dono);
    });
}

} // namespace vx::sales
