#pragma once

#include <QSizeF>

namespace vx::report {

// Units a layout is written in. Millimetres for new layouts; 96-dpi pixels
// for layouts measured on screen forms (an A4 page is 794 x 1123 of them).
// Positions and sizes given to bands and controls are in the report's unit;
// font sizes are always points. Everything is scaled to the output device.
enum class Unit { Millimetre, Pixel96 };

// Millimetres per unit.
double mmPerUnit(Unit unit);

struct Margins
{
    double left = 0;   // millimetres
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Paper of one report. A continuous page (receipt rolls) has a fixed width
// and a height that follows the content: the whole report is one page.
class PageSetup
{
public:
    enum class Orientation { Portrait, Landscape };

    static PageSetup a4(Orientation o = Orientation::Portrait);
    static PageSetup a5(Orientation o = Orientation::Portrait);
    // Any fixed paper: labels, carnê slips, custom forms.
    static PageSetup custom(QSizeF sizeMm);
    // An 80 mm or 58 mm roll (any width): continuous, height follows the content.
    static PageSetup roll(double widthMm);

    QSizeF sizeMm() const { return m_size; }
    bool isContinuous() const { return m_continuous; }
    Margins margins() const { return m_margins; }
    PageSetup &setMargins(Margins m) { m_margins = m; return *this; }
    PageSetup &setMargins(double left, double top, double right, double bottom);
    // A continuous page is never shorter than this (labels of a fixed
    // least height that grow with their content).
    PageSetup &setMinimumHeightMm(double mm) { m_minimumHeight = mm; return *this; }
    double minimumHeightMm() const { return m_minimumHeight; }
    // Width and height inside the margins (height 0 on a continuous page).
    QSizeF printableMm() const;

private:
    QSizeF m_size;
    Margins m_margins;
    bool m_continuous = false;
    double m_minimumHeight = 0;
};

} // namespace vx::report
