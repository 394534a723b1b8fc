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
    // The banks' tables are read when the first of these screens opens (or
    // when the main form ends its login), not while the program starts.
    registry.registrar(u"TF_cadBco"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        setupBoletoBanks();
        return new forms::TF_cadBco(c, dono);
    });
    registry.registrar(u"TF_EnvioBanco"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        setupBoletoBanks();
        return new forms::TF_EnvioBanco(c, dono);
    });
    registry.registrar(u"TF_Boletos"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        setupBoletoBanks();
        return new forms::TF_Boletos(c, dono);
    });
}

} // namespace vx::boleto
