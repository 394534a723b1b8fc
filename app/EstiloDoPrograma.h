#pragma once

#include <QProxyStyle>

namespace vx::app {

// The program's style: the platform's own, with the arrows of a menu or tool
// bar's extension button read as the PNG pictures they are. Qt's styles add
// those pictures by name, and a picture added by name has Qt ask every
// image-format plugin whether it reads it (loading each one, and Qt Svg with
// the SVG one) while the first menu bar is built; told the format, Qt Gui
// reads them itself. The pictures, their sizes and their mirrored forms are
// the ones the style would give.
class EstiloDoPrograma final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace vx::app
