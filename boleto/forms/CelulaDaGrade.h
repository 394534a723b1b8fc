#pragma once

#include <QString>

class QTableWidgetItem;

namespace vx::boleto::forms {

// A cell of the screens' grids: enabled and selectable, and editable only
// where the screen lets the user type in it.
QTableWidgetItem *celula(const QString &texto, bool editavel = false);

} // namespace vx::boleto::forms
