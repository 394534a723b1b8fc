/*
 * Draws SVG data on a caller's painter through Qt's SVG renderer, packaged as a Qt plugin.
 */
#include "core/report/IModuloSvg.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vx::report {

class ModuloSvg final : public QObject, public IModuloSvg
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VX_MODULO_SVG_IID)
    Q_INTERFACES(vx::report::IModuloSvg)

public:
    bool desenhar(const QByteArray &svg, QPainter &pintor, const QRectF &onde) override
    {
        QSvgRenderer desenho(svg);
        // Data that does not parse returns false before the painter is touched.
        if (!desenho.isValid())
            return false;
        // The caller gets its painter state back unchanged.
        pintor.save();
        desenho.render(&pintor, onde);
        pintor.restore();
        return true;
    }
};

} // namespace vx::report

#include "ModuloSvg.moc"
