#include "boleto/forms/BoletoScreens.h"

#include "boleto/banks/Bancos.h"
#include "boleto/forms/TF_Boletos.h"
#include "boleto/forms/TF_EnvioBanco.h"
#include "boleto/forms/TF_cadBco.h"
#include "core/shell/RegistroDeTelas.h"

using namespace Qt::StringLiterals;

namespace vx::boleto {

void setupBoletoScreens(shell::RegistroDeTelas &registry)
{
    setupBoletoBanks();
    registry.registrar(u"TF_cadBco"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_cadBco(c, dono);
    });
    registry.registrar(u"TF_EnvioBanco"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_EnvioBanco(c, dono);
    });
    registry.registrar(u"TF_Boletos"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_Boletos(c, dono);
    });
}

} // namespace vx::boleto
