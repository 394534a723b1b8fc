/*
 * Builds a text cell with its flags set outright, since a new QTableWidgetItem would otherwise
 * start out editable.
 */
#include "boleto/forms/CelulaDaGrade.h"

#include <QTableWidgetItem>

namespace vx::boleto::forms {

QTableWidgetItem *celula(const QString &texto, bool editavel)
{
    auto *i = new QTableWidgetItem(texto);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editavel)
        f |= Qt::ItemIsEditable;
    i->setFlags(f);
    return i;
}

} // namespace vx::boleto::forms
