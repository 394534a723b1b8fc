// The graphic label layouts laid out on the report engine: how many pages
// or previews each makes, what a strip's empty positions show and which
// barcode a label without one gets.

#include "devices/labels/LayoutsDeEtiquetas.h"

#include "core/report/Barcode.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

ItemEtiqueta etiqueta(qint64 codigo, const QString &descricao, int quant, const QString &barras = {})
{
    ItemEtiqueta i;
    i.cditem = codigo;
    i.deitem = descricao;
    i.preco = *Currency::parse(u"12,50"_s);
    i.undven = u"UN"_s;
    i.quant = quant;
    i.barcodeit = barras;
    return i;
}

struct CasoDeLayout
{
    const char *nome;
    LayoutGrafico layout;
    int documentos;
    int paginasDoUltimo;
};

class Layouts : public ::testing::TestWithParam<CasoDeLayout>
{
};

// Seven copies of one product and one of another.
TEST_P(Layouts, DocumentsAndPages)
{
    const CasoDeLayout &c = GetParam();
    const QList<ItemEtiqueta> itens{etiqueta(1, u"QUEIJO"_s, 7, u"7891234567895"_s), etiqueta(2, u"PAO"_s, 1)};
    const QList<report::Document> docs = DocumentosDeEtiquetas(c.layout, itens, {});
    ASSERT_EQ(docs.size(), c.documentos);
    EXPECT_EQ(docs.last().pageCount(), c.paginasDoUltimo);
    EXPECT_TRUE(DocumentosDeEtiquetas(c.layout, {}, {}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Etiquetas, Layouts,
    ::testing::Values(CasoDeLayout{"sheet_of_three_across", LayoutGrafico::Etq66x25, 1, 1},
                      CasoDeLayout{"sheet_of_four_across", LayoutGrafico::Etq44x12, 1, 1},
                      CasoDeLayout{"sheet_of_two_across", LayoutGrafico::Etq101x33, 1, 1},
                      CasoDeLayout{"strips_of_three_with_price", LayoutGrafico::Zebra33x22x3, 1, 3},
                      CasoDeLayout{"strips_of_three_without_price", LayoutGrafico::Zebra33x22x3II, 1, 3},
                      CasoDeLayout{"roll_label_per_row", LayoutGrafico::Zebra80x30, 1, 2},
                      CasoDeLayout{"barcode_preview_per_row", LayoutGrafico::BarrasGraf, 2, 1},
                      CasoDeLayout{"brother_preview_per_row", LayoutGrafico::Brother, 2, 1}),
    [](const auto &info) { return std::string(info.param.nome); });

// The sheets and strips lay a label per copy: a row of no copies takes no
// position, and a list of no copies makes no document.
TEST(LayoutsDeEtiquetas, ARowOfNoCopiesTakesNoPosition)
{
    const QList<ItemEtiqueta> itens{etiqueta(1, u"NADA"_s, 0), etiqueta(2, u"UMA"_s, 1)};
    for (LayoutGrafico l : {LayoutGrafico::Etq66x25, LayoutGrafico::Etq44x12, LayoutGrafico::Etq101x33,
                            LayoutGrafico::Etq101x34Br, LayoutGrafico::Zebra33x22x3, LayoutGrafico::Zebra33x22x3II}) {
        const QList<report::Document> docs = DocumentosDeEtiquetas(l, itens, {});
        ASSERT_EQ(docs.size(), 1) << int(l);
        ASSERT_EQ(docs[0].pageCount(), 1) << int(l);
        const QString textos = docs[0].pages[0].texts().join(u'|');
        EXPECT_TRUE(textos.contains(u"UMA"_s)) << int(l) << textos.toStdString();
        EXPECT_FALSE(textos.contains(u"NADA"_s)) << int(l) << textos.toStdString();
        EXPECT_TRUE(DocumentosDeEtiquetas(l, {etiqueta(1, u"NADA"_s, 0)}, {}).isEmpty()) << int(l);
    }
}

TEST(LayoutsDeEtiquetas, ALastStripLeavesItsEmptyPositionsBlank)
{
    const QList<ItemEtiqueta> itens{etiqueta(1, u"PRIMEIRO"_s, 3), etiqueta(2, u"QUARTO"_s, 1)};
    const QList<report::Document> docs = DocumentosDeEtiquetas(LayoutGrafico::Zebra33x22x3, itens, {});
    ASSERT_EQ(docs.size(), 1);
    ASSERT_EQ(docs[0].pageCount(), 2);
    EXPECT_EQ(docs[0].pages[0].texts().count(u"PRIMEIRO"_s), 3);
    const QStringList ultima = docs[0].pages[1].texts();
    EXPECT_EQ(ultima.count(u"QUARTO"_s), 1);
    EXPECT_FALSE(ultima.contains(u"PRIMEIRO"_s));
    EXPECT_EQ(ultima.count(u"R$ 12,50"_s), 1);
}

TEST(LayoutsDeEtiquetas, BrotherLineCarriesCodeDescriptionExtraAndUnit)
{
    TextosDasEtiquetas t;
    t.fantasia = u"LOJA CENTRO"_s;
    t.extra = u" OFERTA "_s;
    t.validade = u"31/12/2026"_s;
    const QList<report::Document> docs = DocumentosDeEtiquetas(LayoutGrafico::Brother, {etiqueta(12, u" QUEIJO "_s, 1)}, t);
    ASSERT_EQ(docs.size(), 1);
    const QStringList textos = docs[0].pages[0].texts();
    EXPECT_TRUE(textos.contains(u"LOJA CENTRO"_s));
    EXPECT_TRUE(textos.contains(u"000012 QUEIJO OFERTA UN"_s)) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(u"31/12/2026"_s));
}

// Every layout's texts of one label, read whole in the order they are
// laid: a code, description, price over a thousand, unit, manufacturer and
// barcode that all differ, and the screen's trade name, "Extra" and date.
TEST(LayoutsDeEtiquetas, EachLayoutPrintsItsTextsWhole)
{
    ItemEtiqueta i = etiqueta(12, u"QUEIJO MINAS"_s, 1, u"7891234567895"_s);
    i.preco = *Currency::parse(u"1234,5"_s);
    i.precoatac = *Currency::parse(u"9,9"_s);
    i.undven = u"KG"_s;
    i.mrcitem = u"TIROLEZ"_s;
    TextosDasEtiquetas t;
    t.fantasia = u"LOJA CENTRO"_s;
    t.extra = u"OFERTA"_s;
    t.validade = u"31/12/2026"_s;
    const struct
    {
        const char *nome;
        LayoutGrafico layout;
        QStringList textos;
    } casos[] = {
        {"Etq 66.7 x 25.4", LayoutGrafico::Etq66x25,
         {u"QUEIJO MINAS"_s, u"CÓD"_s, u"12"_s, u"R$"_s, u"1.234,50"_s, u"KG"_s}},
        {"Etq 44,45 x 12.7", LayoutGrafico::Etq44x12, {u"QUEIJO MINAS"_s, u"CÓD 12"_s, u"R$ 1.234,50"_s, u"KG"_s}},
        {"Etq 101.6 x 33.9", LayoutGrafico::Etq101x33,
         {u"QUEIJO MINAS"_s, u"R$"_s, u"1.234,50"_s, u"KG"_s, u"CÓD 12"_s, u"TIROLEZ"_s}},
        {"Etq 101 x 34 Br", LayoutGrafico::Etq101x34Br,
         {u"QUEIJO MINAS"_s, u"R$"_s, u"1.234,50"_s, u"KG"_s, u"CÓD 12"_s, u"TIROLEZ"_s}},
        {"Barras Graf.", LayoutGrafico::BarrasGraf,
         {u"Cód.:"_s, u"12"_s, u"QUEIJO MINAS"_s, u"KG"_s, u"R$"_s, u"1.234,50"_s, u"TIROLEZ"_s, u"7891234567895"_s}},
        {"Brother", LayoutGrafico::Brother,
         {u"LOJA CENTRO"_s, u"Item:"_s, u"000012 QUEIJO MINAS OFERTA KG"_s, u"Validade:"_s, u"31/12/2026"_s}},
        {"Brother II", LayoutGrafico::BrotherII,
         {u"LOJA CENTRO"_s, u"Item:"_s, u"000012 QUEIJO MINAS OFERTA KG"_s, u"Validade:"_s, u"31/12/2026"_s}},
        {"Zebra 80x30MM", LayoutGrafico::Zebra80x30,
         {u"Código"_s, u"Descrição"_s, u"12"_s, u"QUEIJO MINAS"_s, u"Código de barras"_s, u"Preço Unit."_s,
          u"7891234567895"_s, u"1.234,50"_s}},
        {"Zebra 33 X 22 X 3", LayoutGrafico::Zebra33x22x3, {u"QUEIJO MINAS"_s, u"R$ 1.234,50"_s, u"7891234567895"_s}},
        {"Zebra 33 X 22 X 3 - II", LayoutGrafico::Zebra33x22x3II, {u"QUEIJO MINAS"_s, u"7891234567895"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<report::Document> docs = DocumentosDeEtiquetas(c.layout, {i}, t);
        ASSERT_EQ(docs.size(), 1);
        ASSERT_EQ(docs[0].pageCount(), 1);
        // Where a long line wraps depends on the font's metrics: its lines
        // are read joined by a blank.
        QStringList textos = docs[0].pages[0].texts();
        for (QString &linha : textos)
            linha.replace(u'\n', u' ');
        EXPECT_EQ(textos, c.textos) << textos.join(u'|').toStdString();
    }
}

TEST(LayoutsDeEtiquetas, BarcodeOfALabelWithoutOne)
{
    // "333" + 000012 + "001" and the EAN-13 check digit of 000000012001,
    // paired with a leading zero for the interleaved code.
    const BarrasDaEtiqueta semBarras = BarrasGraficas(etiqueta(12, u"X"_s, 1));
    EXPECT_FALSE(semBarras.ean13);
    EXPECT_EQ(semBarras.digitos, u"0333000012001"_s + QString::number(barcode::gtinCheckDigit(u"000000012001"_s)));
    EXPECT_NO_THROW(barcode::encode(barcode::Symbology::Interleaved2of5, semBarras.digitos));
    const BarrasDaEtiqueta comBarras = BarrasGraficas(etiqueta(12, u"X"_s, 1, u"7891234567895"_s));
    EXPECT_TRUE(comBarras.ean13);
    EXPECT_EQ(comBarras.digitos, u"7891234567895"_s);
    // A malformed barcode is printed as if there were none.
    EXPECT_FALSE(BarrasGraficas(etiqueta(12, u"X"_s, 1, u"7891234567890"_s)).ean13);
}

} // namespace
} // namespace vx::test
