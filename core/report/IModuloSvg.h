#pragma once

#include <QByteArray>
#include <QRectF>
#include <QtPlugin>

class QPainter;

// What the SVG module (a plugin over Qt Svg, loaded the first time a report
// paints a picture) answers. Safe on any thread: each call reads its own
// drawing.
namespace vx::report {

class IModuloSvg
{
public:
    virtual ~IModuloSvg() = default;

    // The drawing painted into `onde`; false (nothing painted) when the text
    // is not a drawing.
    virtual bool desenhar(const QByteArray &svg, QPainter &pintor, const QRectF &onde) = 0;
};

} // namespace vx::report

#define VX_MODULO_SVG_IID "br.com.vendrix.ModuloSvg/1"
Q_DECLARE_INTERFACE(vx::report::IModuloSvg, VX_MODULO_SVG_IID)
