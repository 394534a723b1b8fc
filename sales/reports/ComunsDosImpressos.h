#pragma once

#include "core/util/Currency.h"

#include <QFont>

// What the sales printouts share. Internal to sales/reports and its screens.
namespace vx::sales::relatorios {

// Arial (Liberation Sans here) at `pt` points.
inline QFont FonteDoRelatorio(double pt, bool negrito = false, bool italico = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

// part ÷ whole × 100, 0 when there is no whole.
inline Currency Percentual(Currency parte, Currency todo)
{
    return todo == Currency() ? Currency() : parte * Currency::fromInt(100) / todo;
}

} // namespace vx::sales::relatorios
