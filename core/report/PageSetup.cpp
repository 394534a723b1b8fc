/*
 * Describes paper in millimetres: a4 and a5 go through custom(), a roll marks itself continuous,
 * and the printable area is worked out from size and margins when asked for.
 */
#include "core/report/PageSetup.h"

namespace vx::report {

double mmPerUnit(Unit unit)
{
    // An inch is 25.4 mm, so one such pixel is about 0.2646 mm and 794 of them make about 210 mm.
    return unit == Unit::Pixel96 ? 25.4 / 96.0 : 1.0;
}

static QSizeF oriented(QSizeF portrait, PageSetup::Orientation o)
{
    return o == PageSetup::Orientation::Portrait ? portrait : portrait.transposed();
}

PageSetup PageSetup::a4(Orientation o)
{
    return custom(oriented(QSizeF(210, 297), o));
}

PageSetup PageSetup::a5(Orientation o)
{
    return custom(oriented(QSizeF(148, 210), o));
}

PageSetup PageSetup::custom(QSizeF sizeMm)
{
    PageSetup p;
    p.m_size = sizeMm;
    return p;
}

PageSetup PageSetup::roll(double widthMm)
{
    PageSetup p;
    p.m_size = QSizeF(widthMm, 0);
    p.m_continuous = true;
    return p;
}

PageSetup &PageSetup::setMargins(double left, double top, double right, double bottom)
{
    m_margins = Margins{left, top, right, bottom};
    return *this;
}

QSizeF PageSetup::printableMm() const
{
    const double w = m_size.width() - m_margins.left - m_margins.right;
    // A4 with 10 mm margins gives 190 x 277; a roll stays at 0 instead of going negative by its
    // margins.
    const double h = m_continuous ? 0 : m_size.height() - m_margins.top - m_margins.bottom;
    return QSizeF(w, h);
}

} // namespace vx::report
