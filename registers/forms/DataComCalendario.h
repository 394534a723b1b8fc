#pragma once

#include <QDateEdit>

namespace vx::registers {

// A date box whose calendar a screen can drop down itself, as a click on
// its arrow does (Qt offers no call for it): the calendar takes the focus,
// Esc keeps the date and Enter takes the one chosen.
class DataComCalendario final : public QDateEdit
{
    Q_OBJECT
public:
    explicit DataComCalendario(QWidget *dono = nullptr);

    void AbrirCalendario();
};

} // namespace vx::registers
