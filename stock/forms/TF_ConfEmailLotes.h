#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx {
class SettingsForm;
}
namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Configuração do E-mail de Lotes": the account that sends the lot files
// (server, port, user, sender, password and an extra CA of the server). The
// password is never shown; left empty it keeps the stored one. "&Salvar"
// writes every field or, when one may not be saved, nothing.
class TF_ConfEmailLotes : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConfEmailLotes(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    bool Salvar();

    SettingsForm *campos = nullptr;
    QPushButton *btnSalvar = nullptr, *btnFechar = nullptr;
};

} // namespace vx::stock
