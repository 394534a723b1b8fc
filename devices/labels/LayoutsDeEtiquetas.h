#pragma once

#include "core/report/DisplayList.h"
#include "devices/labels/EtiquetasDeProdutos.h"

#include <QList>
#include <QString>

namespace vx::devices {

// The graphic label layouts of the product-label screen, laid out on the
// report engine: sheets for ink-jet and laser printers, single labels and
// strips of label rolls.
enum class LayoutGrafico {
    Etq66x25,      // "Etq 66.7 x 25.4": A4, 3 across
    Etq44x12,      // "Etq 44,45 x 12.7": A4, 4 across
    Etq101x33,     // "Etq 101.6 x 33.9": A4, 2 across, logo at the left
    Etq101x34Br,   // "Etq 101 x 34 Br": the same over a background picture
    BarrasGraf,    // "Barras Graf.": one 100 x 40 label per row
    Brother,       // "Brother": one 63 x 40 label per row
    BrotherII,     // "Brother II": one 90 x 29 landscape label per row
    Zebra80x30,    // "Zebra 80x30MM": one 80 x 30 label per row, one document
    Zebra33x22x3,  // "Zebra 33 X 22 X 3": strips of three, price shown
    Zebra33x22x3II // "Zebra 33 X 22 X 3 - II": strips of three, no price
};

// What some layouts print besides the rows.
struct TextosDasEtiquetas
{
    QString fantasia;      // the company's trade name
    QString extra;         // the "Extra" box
    QString validade;      // the "Validade:" box as typed
    QString pastaDasImagens; // where "logoETQ2.bmp" and "logoETQbr.bmp" are looked for
};

// The documents the layout makes: one for the sheets, strips and the
// 80 x 30 roll (every copy of every row, a strip's empty positions left
// blank), one per row for the single-label previews. An empty list makes
// nothing.
QList<report::Document> DocumentosDeEtiquetas(LayoutGrafico layout, const QList<ItemEtiqueta> &itens,
                                              const TextosDasEtiquetas &textos);

// The barcode "Barras Graf." prints: the row's EAN-13 when it has a valid
// one, else an Interleaved 2 of 5 of "333" + code6 + "001" + the EAN-13
// check digit of "000" + code6 + "001", with a leading zero to pair the
// thirteen digits.
struct BarrasDaEtiqueta
{
    bool ean13 = false;
    QString digitos;
};
BarrasDaEtiqueta BarrasGraficas(const ItemEtiqueta &item);

} // namespace vx::devices
