/*
 * Fills a band with controls and finds them again by name. Each method here builds one kind of
 * control and passes it to the add() template, which stores it in the band and returns a
 * reference, so the caller can go on setting properties.
 */
#include "core/report/Band.h"

namespace vx::report {

Band::Band(BandKind kind, QString name, double height)
    : m_kind(kind), m_name(std::move(name)), m_height(height)
{
}

// Destroys the controls too, so references returned by the add methods must not outlive the band.
Band::~Band() = default;

Label &Band::addLabel(QRectF rect, const QString &text)
{
    auto &l = add(std::make_unique<Label>(rect));
    l.setText(text);
    return l;
}

Label &Band::addLabel(QRectF rect, TextFn text)
{
    auto &l = add(std::make_unique<Label>(rect));
    l.setText(std::move(text));
    return l;
}

Label &Band::addMemo(QRectF rect, const QString &text)
{
    return addLabel(rect, text).setWordWrap(true).setAutoHeight(true);
}

Label &Band::addMemo(QRectF rect, TextFn text)
{
    return addLabel(rect, std::move(text)).setWordWrap(true).setAutoHeight(true);
}

Line &Band::addLine(QPointF from, QPointF to, double widthMm)
{
    return add(std::make_unique<Line>(from, to)).setWidthMm(widthMm);
}

Box &Band::addBox(QRectF rect)
{
    return add(std::make_unique<Box>(rect));
}

ImageControl &Band::addImage(QRectF rect, ImageMode mode)
{
    return add(std::make_unique<ImageControl>(rect)).setMode(mode);
}

BarcodeControl &Band::addBarcode(QRectF rect, barcode::Symbology symbology, const QString &data)
{
    return add(std::make_unique<BarcodeControl>(rect, symbology)).setData(data);
}

QrCodeControl &Band::addQrCode(QRectF rect, const QString &data)
{
    return add(std::make_unique<QrCodeControl>(rect)).setData(data);
}

PictureControl &Band::addPicture(QRectF rect, const QByteArray &svg)
{
    return add(std::make_unique<PictureControl>(rect, svg));
}

// Searches in the order of adding: with duplicate names the first one added is returned, and null
// when there is none.
Control *Band::control(const QString &name) const
{
    for (const auto &c : m_controls)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

} // namespace vx::report
