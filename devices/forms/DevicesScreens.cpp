/*
 * Fills the menu's registry with factories for the device screens, keyed by class name; each
 * factory builds a new screen on demand from the menu context and the parent widget.
 */
#include "devices/forms/DevicesScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "devices/forms/TF_ConfigurarBalancaPrix.h"
#include "devices/forms/TF_EtiqItens.h"
#include "devices/forms/TF_GerarArqivo.h"
#include "devices/forms/Tf_TestaECF.h"
#include "devices/forms/Tf_confpdv.h"

using namespace Qt::StringLiterals;

namespace vx::devices {

void setupDevicesScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(u"Tf_confpdv"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_confpdv(c, dono);
    });
    registry.registrar(u"TF_EtiqItens"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_EtiqItens(c, dono);
    });
    registry.registrar(u"TF_GerarArqivo"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_GerarArqivo(c, dono);
    });
    // The scale screen's constructor needs neither the company nor the database, so its factory
    // leaves the context unnamed and passes the parent alone.
    registry.registrar(u"TF_ConfigurarBalancaPrix"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new forms::TF_ConfigurarBalancaPrix(dono);
    });
    registry.registrar(u"Tf_TestaECF"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_TestaECF(c, dono);
    });
}

} // namespace vx::devices
