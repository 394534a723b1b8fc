#include "registers/forms/DataComCalendario.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace vx::registers {

DataComCalendario::DataComCalendario(QWidget *dono) : QDateEdit(dono)
{
    setCalendarPopup(true);
}

void DataComCalendario::AbrirCalendario()
{
    if (!isEnabled() || isReadOnly())
        return;
    // The box drops its calendar down from a press on its arrow: the press
    // is given to it where its style draws the arrow.
    QStyleOptionComboBox opcao;
    opcao.initFrom(this);
    opcao.editable = true;
    opcao.frame = true;
    opcao.subControls = QStyle::SC_All;
    const QPointF seta =
        style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent aperto(QEvent::MouseButtonPress, seta, mapToGlobal(seta), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    mousePressEvent(&aperto);
}

} // namespace vx::registers
