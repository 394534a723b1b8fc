/*
 * Builds printable report documents from product rows for each graphic label layout.
 * DocumentosDeEtiquetas expands the rows into one pointer per copy, picks the layout and hands a
 * drawing callback to a page builder: folha for sheets, faixas for strips of three, unica for
 * single labels. Callbacks never see a row directly. They get a function that finds the label at a
 * position from the report context, so a text or barcode is fetched when the report asks for it,
 * and an empty position yields an empty text. A barcode that does not encode also becomes an empty
 * text, so it costs the label its bars and not the print.
 */
#include "devices/labels/LayoutsDeEtiquetas.h"

#include "core/report/Barcode.h"
#include "core/report/BarcodeDrawing.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Error.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

using report::BandKind;
using report::Context;

QFont fonte(double pt, bool negrito = true)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pt);
    f.setBold(negrito);
    return f;
}

// Pads to six digits but never cuts: 123 gives "000123", while 1234567 stays seven digits long,
// which changes the length of the bars built in BarrasGraficas.
QString codigo6(qint64 c)
{
    return QString::number(c).rightJustified(6, u'0');
}

// An EAN-13 the encoder takes, or empty: a row with a malformed barcode
// prints its label without bars instead of stopping the whole print.
QString eanValido(const QString &barras)
{
    const QString b = barras.trimmed();
    if (b.isEmpty())
        return {};
    try {
        // Called only to see whether it throws; the encoded bars are dropped. The trimmed text is
        // what goes on to the report, so spaces around a stored code do no harm.
        barcode::encode(barcode::Symbology::Ean13, b);
        return b;
    } catch (const std::exception &) {
        return {};
    }
}

// Quantities 2, 0 and 3 give five pointers, the first two to the same row; zero or a negative
// quantity gives none. The pointers lead into the caller's list, which has to stay alive and
// unchanged until the documents are built.
QList<const ItemEtiqueta *> copias(const QList<ItemEtiqueta> &itens)
{
    QList<const ItemEtiqueta *> r;
    for (const ItemEtiqueta &i : itens)
        for (int c = 0; c < i.quant; ++c)
            r << &i;
    return r;
}

// A report whose records are rows of `porLinha` labels side by side; the
// callback lays one label at horizontal offset x, its texts asked of the
// label at that position (null for an empty position).
using Rotulo = std::function<const ItemEtiqueta *(const Context &)>;
using Desenho = std::function<void(report::Band &, double x, const Rotulo &)>;

// Fills the sheet row by row, left to right. The band is laid out once, with porLinha labels side
// by side, and repeats for each record.
report::Document folha(report::PageSetup pagina, int porLinha, double largura, double altura,
                       const QList<const ItemEtiqueta *> &etiquetas, const Desenho &desenho)
{
    report::Report r(pagina);
    // Rounds up so that a partly filled last row still prints: 7 labels at 3 across give (7 + 2) /
    // 3 = 3 rows.
    const int linhas = int((etiquetas.size() + porLinha - 1) / porLinha);
    // The source only says how many records there are. Its values are empty because the texts come
    // from the callbacks, which look the label up by row number.
    r.setDataSource(std::make_shared<report::CallbackDataSource>(linhas, [](int, const QString &) { return QVariant(); }));
    report::Band &b = r.addBand(BandKind::Detail, u"etiquetas"_s, altura);
    for (int c = 0; c < porLinha; ++c) {
        // Captured by value because the function is kept by the labels it serves. Only the list of
        // pointers is copied; the items still belong to the caller.
        Rotulo rotulo = [etiquetas, porLinha, c](const Context &ctx) -> const ItemEtiqueta * {
            // Row 2, column 1, 3 across is index 2 * 3 + 1 = 7. With 7 labels the last index is 6,
            // so that position returns null and stays blank.
            const qsizetype n = qsizetype(ctx.row()) * porLinha + c;
            return ctx.row() >= 0 && n < etiquetas.size() ? etiquetas[n] : nullptr;
        };
        desenho(b, c * largura, rotulo);
    }
    return r.build();
}

using Campo = std::function<QString(const ItemEtiqueta &)>;

// The common way to put a label's text on a band. The null test lives here, so a Campo can take
// its item for granted.
report::Label &texto(report::Band &b, QRectF ret, const Rotulo &rotulo, Campo campo, double pt, bool negrito = true)
{
    report::Label &l = b.addLabel(ret, [rotulo, campo](const Context &ctx) {
        const ItemEtiqueta *i = rotulo(ctx);
        return i ? campo(*i) : QString();
    });
    l.setFont(fonte(pt, negrito));
    return l;
}

// Goes through texto although the text does not vary, so that captions such as "R$" disappear
// together with the label at an empty position.
report::Label &fixo(report::Band &b, QRectF ret, const Rotulo &rotulo, const QString &t, double pt, bool negrito = true)
{
    return texto(b, ret, rotulo, [t](const ItemEtiqueta &) { return t; }, pt, negrito);
}

void barrasEan(report::Band &b, QRectF ret, const Rotulo &rotulo, double ptDigitos)
{
    // The validity check runs again for each label as it is laid out; an empty answer stands for
    // both an empty position and a code that does not encode.
    b.addBarcode(ret, barcode::Symbology::Ean13)
        .setData([rotulo](const Context &ctx) {
            const ItemEtiqueta *i = rotulo(ctx);
            return i ? eanValido(i->barcodeit) : QString();
        })
        .setShowText(true, fonte(ptDigitos, false));
}

const Campo descricao = [](const ItemEtiqueta &i) { return i.deitem; };
const Campo preco = [](const ItemEtiqueta &i) { return PrecoEtiqueta(i.preco); };
const Campo unidade = [](const ItemEtiqueta &i) { return i.undven; };
const Campo codigo = [](const ItemEtiqueta &i) { return QString::number(i.cditem); };

// A missing picture gives an empty path, which folha101 takes as a sign to leave the picture out
// and print the texts alone.
QString imagem(const TextosDasEtiquetas &t, const QString &nome)
{
    const QString caminho = QDir(t.pastaDasImagens).filePath(nome);
    return QFileInfo::exists(caminho) ? caminho : QString();
}

report::Document folha101(const QList<const ItemEtiqueta *> &e, const TextosDasEtiquetas &t, bool fundo)
{
    const QString logo = imagem(t, fundo ? u"logoETQbr.bmp"_s : u"logoETQ2.bmp"_s);
    return folha(report::PageSetup::a4().setMargins(21, 5, 10, 10), 2, 97.4, 36.5, e,
                 [&](report::Band &b, double x, const Rotulo &r) {
                     if (!logo.isEmpty()) {
                         QRectF onde = fundo ? QRectF(x, 0, 97.4, 36.5) : QRectF(x, 2, 26.7, 26.7);
                         b.addImage(onde, fundo ? report::ImageMode::Stretch : report::ImageMode::Fit).load(logo);
                     }
                     // The texts start at x + 28 to clear the logo, which ends at x + 26.7. Over a
                     // background picture there is nothing to clear, so they start at x + 4.
                     const double l = fundo ? x + 4 : x + 28;
                     texto(b, {l, 2, 66, 9}, r, descricao, 10).setWordWrap(true);
                     fixo(b, {l, 12, 12, 9}, r, u"R$"_s, fundo ? 18 : 20);
                     texto(b, {l + 12, 12, 45, 9}, r, preco, fundo ? 18 : 20);
                     const double pt = fundo ? 10 : 12;
                     texto(b, {l + 50, 14, 18, 6}, r, unidade, pt);
                     texto(b, {l, 23, 40, 6}, r, [](const ItemEtiqueta &i) { return u"CÓD "_s + QString::number(i.cditem); }, 12);
                     texto(b, {l + 38, 23, 30, 6}, r, [](const ItemEtiqueta &i) { return i.mrcitem; }, pt);
                 });
}

// Three labels per strip, one strip per page. The margins of 2 leave 106 by 22 of the 110 by 26
// page, which holds the band of 21.4 and three columns of 35.3 (105.9).
report::Document faixas(const QList<const ItemEtiqueta *> &e, bool comPreco)
{
    report::PageSetup tira = report::PageSetup::custom({110, 26}).setMargins(2, 2, 2, 2);
    report::Report r(tira);
    const int tiras = int((e.size() + 2) / 3);
    r.setDataSource(std::make_shared<report::CallbackDataSource>(tiras, [](int, const QString &) { return QVariant(); }));
    report::Band &b = r.addBand(BandKind::Detail, u"tira"_s, 21.4);
    // Makes each record a page of its own, so that one record is one strip of the roll.
    b.setNewPageAfter(true);
    for (int c = 0; c < 3; ++c) {
        Rotulo rotulo = [e, c](const Context &ctx) -> const ItemEtiqueta * {
            const qsizetype n = qsizetype(ctx.row()) * 3 + c;
            return ctx.row() >= 0 && n < e.size() ? e[n] : nullptr;
        };
        // Columns start at 0, 35.3 and 70.6. Texts are 33.3 wide, which leaves a gap of 2 before
        // the next label.
        const double x = c * 35.3;
        texto(b, {x, 0, 33.3, 6}, rotulo, descricao, comPreco ? 7 : 6, false).setWordWrap(true);
        // Both variants end at the bottom of the band: 11.5 + 9.9 and 6.5 + 14.9 are both 21.4.
        // Without a price the bars take over its line and grow taller.
        if (comPreco) {
            texto(b, {x, 6, 33.3, 5}, rotulo, [](const ItemEtiqueta &i) { return u"R$ "_s + PrecoEtiqueta(i.preco); }, 10)
                .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            barrasEan(b, {x + 1, 11.5, 31, 9.9}, rotulo, 6);
        } else {
            barrasEan(b, {x + 1, 6.5, 31, 14.9}, rotulo, 6);
        }
    }
    return r.build();
}

// A single label per row: a custom page of the label's size.
report::Document unica(QSizeF tamanho, double margem, const ItemEtiqueta &item,
                       const std::function<void(report::Band &, const Rotulo &)> &desenho)
{
    report::Report r(report::PageSetup::custom(tamanho).setMargins(margem, margem, margem, margem));
    // The band fills the height between the margins: a 63 x 40 label with a margin of 2 gets a
    // band of 36.
    report::Band &b = r.addBand(BandKind::Detail, u"etiqueta"_s, tamanho.height() - 2 * margem);
    // The function returns a pointer into its own captured copy, valid for as long as that
    // function lives. It ignores the context, since no data source is set here, and never returns
    // null.
    const ItemEtiqueta copia = item;
    desenho(b, [copia](const Context &) { return &copia; });
    return r.build();
}

} // namespace

// Item 123 without a valid EAN gives "333" + "000123" + "001", then the check digit of
// "000000123001", which is 7. That makes thirteen digits, so a zero goes in front:
// "03330001230017". Interleaved 2 of 5 encodes digits in pairs and needs an even count.
BarrasDaEtiqueta BarrasGraficas(const ItemEtiqueta &item)
{
    const QString ean = eanValido(item.barcodeit);
    if (!ean.isEmpty())
        return {true, ean};
    const QString c6 = codigo6(item.cditem);
    const QString digitos = u"333"_s + c6 + u"001"_s + DigitoEan13(u"000"_s + c6 + u"001"_s);
    return {false, digitos.size() % 2 ? u'0' + digitos : digitos};
}

QList<report::Document> DocumentosDeEtiquetas(LayoutGrafico layout, const QList<ItemEtiqueta> &itens,
                                              const TextosDasEtiquetas &t)
{
    QList<report::Document> docs;
    if (itens.isEmpty())
        return docs;
    // A label per copy: a row of no copies takes no place on a sheet or
    // strip, and nothing is printed when no row has a copy.
    const QList<const ItemEtiqueta *> e = copias(itens);
    // These four layouts walk itens itself, one label per row whatever its quant, so an empty list
    // of copies does not stop them.
    const bool porCopia = layout != LayoutGrafico::Zebra80x30 && layout != LayoutGrafico::BarrasGraf
                          && layout != LayoutGrafico::Brother && layout != LayoutGrafico::BrotherII;
    if (porCopia && e.isEmpty())
        return docs;
    // Item 123 "Arroz " with extra "Lote 5" and unit "UN" gives "000123 Arroz Lote 5 UN". The
    // texts are captured by value, so the function does not depend on the caller's object.
    auto linhaBrother = [t](const ItemEtiqueta &i) {
        return codigo6(i.cditem) + u' ' + i.deitem.trimmed() + u' ' + t.extra.trimmed() + u' ' + i.undven;
    };
    switch (layout) {
    case LayoutGrafico::Etq66x25:
        docs << folha(report::PageSetup::a4().setMargins(13, 1, 8, 10), 3, 66.9, 25.4, e,
                      [](report::Band &b, double x, const Rotulo &r) {
                          texto(b, {x + 5.3, 3.5, 57.8, 11.9}, r, descricao, 8).setWordWrap(true);
                          fixo(b, {x + 5.3, 16.9, 10, 5}, r, u"CÓD"_s, 10);
                          texto(b, {x + 15.3, 16.9, 20, 5}, r, codigo, 10, false);
                          fixo(b, {x + 33, 16.4, 7, 6}, r, u"R$"_s, 12);
                          texto(b, {x + 40, 16.4, 16, 6}, r, preco, 12);
                          texto(b, {x + 56, 16.4, 9, 6}, r, unidade, 12);
                      });
        break;
    case LayoutGrafico::Etq44x12:
        docs << folha(report::PageSetup::a4().setMargins(12.5, 0, 18, 26), 4, 47.9, 12.7, e,
                      [](report::Band &b, double x, const Rotulo &r) {
                          texto(b, {x + 2, 0.5, 41.8, 5.8}, r, descricao, 7).setWordWrap(true);
                          texto(b, {x + 2, 6.8, 20, 4}, r, [](const ItemEtiqueta &i) { return u"CÓD "_s + QString::number(i.cditem); }, 7);
                          texto(b, {x + 21, 6.8, 16, 4}, r, [](const ItemEtiqueta &i) { return u"R$ "_s + PrecoEtiqueta(i.preco); }, 7);
                          texto(b, {x + 37, 6.8, 7, 4}, r, unidade, 7);
                      });
        break;
    case LayoutGrafico::Etq101x33:
    case LayoutGrafico::Etq101x34Br:
        docs << folha101(e, t, layout == LayoutGrafico::Etq101x34Br);
        break;
    case LayoutGrafico::Zebra33x22x3:
    case LayoutGrafico::Zebra33x22x3II:
        docs << faixas(e, layout == LayoutGrafico::Zebra33x22x3);
        break;
    case LayoutGrafico::Zebra80x30: {
        report::Report r(report::PageSetup::custom({80, 30}).setMargins(1, 2, 1, 2));
        // The function returns addresses inside the list it captured, so the pointers hold while
        // it lives. The list is const there, so indexing it does not make Qt detach the shared
        // data.
        const QList<ItemEtiqueta> lista = itens;
        r.setDataSource(std::make_shared<report::CallbackDataSource>(int(lista.size()), [](int, const QString &) { return QVariant(); }));
        report::Band &b = r.addBand(BandKind::Detail, u"etiqueta"_s, 26);
        // One page per label, as the roll needs; without it several bands could share a page.
        b.setNewPageAfter(true);
        Rotulo rotulo = [lista](const Context &ctx) -> const ItemEtiqueta * {
            return ctx.row() >= 0 && ctx.row() < lista.size() ? &lista[ctx.row()] : nullptr;
        };
        fixo(b, {0, 0, 16, 3.5}, rotulo, u"Código"_s, 7, false);
        fixo(b, {17, 0, 60, 3.5}, rotulo, u"Descrição"_s, 7, false);
        texto(b, {0, 3.5, 16, 4}, rotulo, codigo, 8, false);
        texto(b, {17, 3.5, 61, 8}, rotulo, descricao, 8).setWordWrap(true);
        fixo(b, {0, 12, 40, 3.5}, rotulo, u"Código de barras"_s, 7, false);
        fixo(b, {42, 12, 36, 3.5}, rotulo, u"Preço Unit."_s, 7, false);
        barrasEan(b, {0, 15.5, 40, 10.5}, rotulo, 7);
        texto(b, {42, 16, 36, 9}, rotulo, preco, 18).setAlignment(Qt::AlignCenter);
        docs << r.build();
        break;
    }
    case LayoutGrafico::BarrasGraf:
        for (const ItemEtiqueta &i : itens)
            docs << unica({100, 40}, 0, i, [](report::Band &b, const Rotulo &r) {
                fixo(b, {3, 2, 12, 5}, r, u"Cód.:"_s, 11);
                texto(b, {15, 2, 30, 5}, r, codigo, 11);
                texto(b, {3, 8, 94, 10}, r, descricao, 10).setWordWrap(true);
                texto(b, {3, 19, 15, 6}, r, unidade, 12);
                fixo(b, {3, 26, 10, 7}, r, u"R$"_s, 16);
                texto(b, {13, 26, 38, 7}, r, preco, 16);
                texto(b, {3, 33, 50, 5}, r, [](const ItemEtiqueta &i) { return i.mrcitem; }, 11);
                // Two barcodes share one rectangle because the symbology is fixed when the barcode
                // is added, while the kind of code depends on the item. Both ask BarrasGraficas,
                // and exactly one gets digits while the other gets an empty text.
                b.addBarcode({55, 19, 41.3, 19.3}, barcode::Symbology::Interleaved2of5)
                    .setData([r](const Context &ctx) {
                        // The pointer is used without a null test because the function made by
                        // unica always has an item.
                        const BarrasDaEtiqueta barras = BarrasGraficas(*r(ctx));
                        return barras.ean13 ? QString() : barras.digitos;
                    })
                    .setShowText(true, fonte(8, false));
                b.addBarcode({55, 19, 41.3, 19.3}, barcode::Symbology::Ean13)
                    .setData([r](const Context &ctx) {
                        const BarrasDaEtiqueta barras = BarrasGraficas(*r(ctx));
                        return barras.ean13 ? barras.digitos : QString();
                    })
                    .setShowText(true, fonte(8, false));
            });
        break;
    case LayoutGrafico::Brother:
    case LayoutGrafico::BrotherII: {
        // The second format is lower, so its item text gets 12 of height and the validity line
        // moves up to 19, ending at 24 of the 25 available. On the 63 x 40 label that line sits at
        // 28 and ends at 33 of 36.
        const bool segunda = layout == LayoutGrafico::BrotherII;
        const QSizeF tamanho = segunda ? QSizeF(90, 29) : QSizeF(63, 40);
        for (const ItemEtiqueta &i : itens)
            docs << unica(tamanho, 2, i, [&](report::Band &b, const Rotulo &r) {
                // Takes off the margin of 2 on both sides: 63 becomes 59 and 90 becomes 86.
                // Capturing by reference holds here because unica runs the callback and builds the
                // report before it returns.
                const double w = tamanho.width() - 4;
                fixo(b, {0, 0, w, 5}, r, t.fantasia, 10);
                fixo(b, {0, 6, 12, 5}, r, u"Item:"_s, 9);
                texto(b, {12, 6, w - 12, segunda ? 12 : 20}, r, linhaBrother, 9, false).setWordWrap(true);
                fixo(b, {0, segunda ? 19 : 28, 20, 5}, r, u"Validade:"_s, 9);
                fixo(b, {20, segunda ? 19 : 28, 30, 5}, r, t.validade, 9, false);
            });
        break;
    }
    }
    return docs;
}

} // namespace vx::devices
