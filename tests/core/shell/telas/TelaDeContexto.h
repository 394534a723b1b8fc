#pragma once

#include "core/util/QtForward.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::test {

// Stands in for a screen of another area: it shows what the main-form
// context gives it and closes itself (in a tab, the tab goes with it).
class TelaDeContexto final : public QWidget
{
    Q_OBJECT
public:
    TelaDeContexto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLabel *lbEmpresa;
    QLabel *lbUsuario;
    QLabel *lbPainelDoUsuario;
    QLabel *lbTipoEmp;
    QPushButton *btnFechar;
};

// Registers TelaDeContexto under the screen classes of two menu items: the
// tab "Consulta de Vendas" ("Tf_ConsFaturamento") and the window "UF"
// ("TF_CadUf").
void setupShellTestScreens(shell::RegistroDeTelas &registry);

} // namespace vx::test
