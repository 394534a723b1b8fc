#pragma once

#include <QString>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vx {
class Session;
}

namespace vx::registers {

// A button of a register's button row, named for tests and never the
// dialog's default (Enter moves between fields in these forms).
QPushButton *BotaoDaBarra(QWidget *dono, QBoxLayout *barra, const char *nome, const QString &texto);

// "Empresa Cad:": every company's code in ascending order, the first chosen.
void PreencherEmpresas(QComboBox *caixa, Session &session);

// What is typed into the edit comes out in upper case, the cursor kept.
void EmMaiusculas(QLineEdit *edit);

} // namespace vx::registers
