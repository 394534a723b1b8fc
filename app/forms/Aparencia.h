#pragma once

#include "core/util/QtForward.h"

#include <QColor>
#include <QString>

namespace vx::app::forms {

// The theme's colours on the shared dialogs: the form's background and its
// panels (the title and button bands).
void PintarFundo(QWidget *w, const QColor &cor);
// A new panel of the form, named and painted.
QWidget *NovoPainel(QWidget *pai, const QString &nome, const QColor &cor);
// How a button answers Enter: the dialog's default, pressed when it has the
// focus, or never (Enter belongs to the field it is in).
enum class Enter { Padrao, ComFoco, Nunca };
QPushButton *NovoBotao(QWidget *pai, const QString &nome, const QString &texto, Enter enter);

} // namespace vx::app::forms
