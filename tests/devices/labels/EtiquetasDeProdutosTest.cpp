// The product-label rules: the handed-over list, typed input, price tables,
// the fixed Argox streams, dot-matrix lines and the component layouts.

#include "tests/devices/EtiquetaFixture.h"
#include "tests/support/DinheiroDeTeste.h"

#include "core/util/Error.h"
#include "devices/labels/EtiquetasDeProdutos.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

// Builds one row for the tests. The price goes in as Brazilian text with a decimal comma, and a
// caller that names neither gets one copy and a 13-digit barcode whose digits recur in the
// expected streams below. Fields not set here, such as mrcitem, keep their defaults.
ItemEtiqueta item(qint64 codigo, const QString &descricao, const char *preco, int quant = 1,
                  const QString &barras = u"7891234567895"_s)
{
    ItemEtiqueta i;
    i.cditem = codigo;
    i.deitem = descricao;
    i.preco = Dinheiro(preco);
    i.quant = quant;
    i.undven = u"UN"_s;
    i.barcodeit = barras;
    return i;
}

TEST(EtiquetasDeProdutos, JsonListSkipsCodesAlreadyThere)
{
    // Code 10 is in the list beforehand and code 11 comes twice in the JSON, so both kinds of
    // duplicate are tried: one against the old rows, one against a row added by the same call.
    QList<ItemEtiqueta> lista{item(10, u"Arroz"_s, "5,00")};
    AdicionarDoJson(lista, R"([{"Codigo":10,"Descricao":"Arroz","PrecoNov":"6,00"},
        {"Codigo":11,"Descricao":"Feijão","PrecoNov":"1.234,50","UndVen":"KG","BarcodeIT":"789"},
        {"Codigo":11,"Descricao":"Feijão de novo","PrecoNov":"1,00"}])");
    // Three objects add one row: 10 is already there and the second 11 repeats the first. This is
    // an ASSERT because lista[1] is read below.
    ASSERT_EQ(lista.size(), 2);
    // The row already there keeps its 5,00; the 6,00 of the duplicate is not merged into it.
    EXPECT_EQ(lista[0].preco, Dinheiro("5,00"));
    EXPECT_EQ(lista[1].deitem, u"Feijão"_s);
    // The point is read as a thousands separator, so "1.234,50" equals "1234,50".
    EXPECT_EQ(lista[1].preco, Dinheiro("1234,50"));
    // The JSON gives no number of copies, so an added row starts with one.
    EXPECT_EQ(lista[1].quant, 1);
    EXPECT_EQ(lista[1].barcodeit, u"789"_s);
    // Text that is not JSON raises Error, so the caller can tell it from a list that had nothing
    // new.
    EXPECT_THROW(AdicionarDoJson(lista, "{nao e json"), Error);
}

TEST(EtiquetasDeProdutos, TypedTextIsCodeBarcodeOrWord)
{
    // Digits alone are told apart by length: six make a code, thirteen a barcode.
    EXPECT_EQ(ClassificarDigitado(u"123456"_s), TipoDigitado::Codigo);
    EXPECT_EQ(ClassificarDigitado(u"7891234567895"_s), TipoDigitado::Barras);
    EXPECT_EQ(ClassificarDigitado(u"queijo"_s), TipoDigitado::Pesquisa);
    // One letter after the digits is enough to make the text a search.
    EXPECT_EQ(ClassificarDigitado(u"12a"_s), TipoDigitado::Pesquisa);
    EXPECT_EQ(PrefixoLike(u"50%_off\\"_s), u"50\\%\\_off\\\\%"_s);
}

TEST(EtiquetasDeProdutos, PriceTableOfTenPercent)
{
    // The last argument picks the direction: true adds the percentage, 10,00 + 1,00 = 11,00, and
    // false takes it off, giving 9,00.
    EXPECT_EQ(PrecoDaTabela(Dinheiro("10,00"), Dinheiro("10"), true), Dinheiro("11,00"));
    EXPECT_EQ(PrecoDaTabela(Dinheiro("10,00"), Dinheiro("10"), false), Dinheiro("9,00"));
    // The result is not rounded to cents: 0,05 plus ten percent stays 0,055.
    EXPECT_EQ(PrecoDaTabela(Dinheiro("0,05"), Dinheiro("10"), true), Dinheiro("0,055"));
    EXPECT_EQ(PrecoDaTabela(Dinheiro("7,77"), Dinheiro("0"), false), Dinheiro("7,77"));
}

TEST(EtiquetasDeProdutos, ArgoxStreamPerCopy)
{
    // The price is given with one decimal and the code with two digits, to show that the layout
    // writes 12,50 and 000042.
    const auto s = StreamsArgox(LayoutArgox::Barras10x4, {item(42, u"Café"_s, "12,5", 3)}, {});
    ASSERT_EQ(s.size(), 3);
    // The é goes out as the single Latin-1 byte E9. The literal is split after \x02 because a hex
    // escape takes in the hex digits that follow it: \x02E and \x02f320 would each be read as one
    // escape.
    EXPECT_EQ(s[0], QByteArray("\x02L\r\n\x02m\r\nD11\r\nc0400\r\nH12\r\n131100000900300COD: 000042  -  R$ 12,50\r\n"
                               "121100000500220Caf\xe9\r\n1F73120014503207891234567895\r\nQ0001\r\n\x02" "E\r\n\x02"
                               "f320\r\n"));
}

TEST(EtiquetasDeProdutos, FourBrEtq3x1LabelsMakeTwoStripsAndNoEmptyOne)
{
    OpcoesArgox op;
    // The date is printed on this layout, so it is fixed here and the expected bytes do not depend
    // on the day of the run.
    op.hoje = QDate(2026, 12, 19);
    op.apelidoEmpresa = u"LOJA"_s;
    const auto s = StreamsArgox(LayoutArgox::BrEtq3x1, {item(1, u"A"_s, "1,00", 4)}, op);
    // This layout puts the whole job in one stream, where the others give one stream per copy, so
    // the strips have to be counted inside it.
    ASSERT_EQ(s.size(), 1);
    // A strip holds three labels, so the fourth opens a second one: two openings here and two
    // closings below.
    EXPECT_EQ(s[0].count("\x02L\r\n"), 2);
    EXPECT_EQ(s[0].count("Q001\r\n"), 2);
    // A record is a prefix, a four-digit column and the data: 3F520000432, then 0355, then the 13
    // barcode digits. The next check has column 1055, the third label of the strip.
    EXPECT_TRUE(s[0].contains("3F52000043203557891234567895"));
    EXPECT_TRUE(s[0].contains("3F52000043210557891234567895"));
    EXPECT_TRUE(s[0].contains("3F52000043203507891234567895")); // the second strip's first column
    // The record reads 31120000160, column 0355, then 19/12/2026. The first digit of the day sits
    // at the end of the first literal.
    EXPECT_TRUE(s[0].contains("3112000016003551" "9/12/2026"));
    // Three labels: one strip, closed once.
    EXPECT_EQ(StreamsArgox(LayoutArgox::BrEtq3x1, {item(1, u"A"_s, "1,00", 3)}, op)[0].count("Q001\r\n"), 1);
}

TEST(EtiquetasDeProdutos, WithoutBarcodeEachBrEtq3x1LabelHasItsColumn)
{
    OpcoesArgox op;
    // Company name and date stay unset, since the checks below look at barcodes and a description.
    op.semCodigoDeBarras = true;
    const auto s = StreamsArgox(LayoutArgox::BrEtq3x1, {item(1, u"A"_s, "1,00", 3)}, op);
    ASSERT_EQ(s.size(), 1);
    // The three checks take a different column each: 0355 and 0705 in barcode records, 1055 in a
    // description record. A label written over its neighbour's column would fail one of them.
    EXPECT_TRUE(s[0].contains("1F52080005003557891234567895"));
    EXPECT_TRUE(s[0].contains("1F52080005007057891234567895"));
    EXPECT_TRUE(s[0].contains("111100000101055A"));
}

TEST(EtiquetasDeProdutos, ThreeDotMatrixLabelsPrintThree)
{
    // Three copies are an odd number, so the two-across form is left with a label that has no
    // partner.
    const QList<ItemEtiqueta> itens{item(1, u"Um"_s, "1,00", 3)};
    const QStringList duas = LinhasMatricial(itens, true, {});
    // A pair, then the last label alone: six lines each.
    ASSERT_EQ(duas.size(), 12);
    // A pair shares its lines, so the code line at index 0 names two codes, while index 6, the
    // first line of the second block, names one.
    EXPECT_EQ(duas[0].count(u"Codigo: "_s), 2);
    EXPECT_EQ(duas[6].count(u"Codigo: "_s), 1);
    const QStringList uma = LinhasMatricial(itens, false, u"extra"_s);
    // One across takes nine lines a copy, 3 x 9 = 27, against six lines for a block of two across.
    EXPECT_EQ(uma.size(), 27);
    // The code and its padding make 23 characters together: one digit and 22 blanks here.
    EXPECT_EQ(uma[0], QString(QChar(15)) + QChar(14) + u"Codigo: 1"_s + QString(22, u' '));
    // The free text of the last argument goes on the sixth line of the label, after the control
    // character.
    EXPECT_EQ(uma[5], u" "_s + QChar(18) + u"extra"_s);
}

// A row whose copies were set to 0 prints no label in the layouts that print
// one label per copy: the Argox streams and the dot-matrix lines carry the
// other row's copies alone, and a list of no copies prints nothing.
TEST(EtiquetasDeProdutos, ARowOfNoCopiesPrintsNoLabel)
{
    // The row of no copies comes first, so a label wrongly printed for it would also shift the
    // place of the ones after it.
    const QList<ItemEtiqueta> itens{item(1, u"NADA"_s, "1,00", 0, u"7890000000017"_s), item(2, u"DUAS"_s, "2,00", 2)};
    const QList<ItemEtiqueta> nenhuma{item(1, u"NADA"_s, "1,00", 0)};
    OpcoesArgox op;
    op.apelidoEmpresa = u"LOJA"_s;
    // Two copies make two streams in the layouts that send one per copy, and one stream in
    // BrEtq3x1, where both labels fit on a strip.
    const struct
    {
        LayoutArgox layout;
        qsizetype streams;
    } casos[] = {{LayoutArgox::Barras10x4, 2}, {LayoutArgox::Barras6x4, 2},  {LayoutArgox::Barras8_5x4, 2},
                 {LayoutArgox::BrEtq8x3, 2},   {LayoutArgox::Br33x22x3, 2}, {LayoutArgox::BrEtq3x1, 1}};
    for (const auto &c : casos) {
        const QList<QByteArray> s = StreamsArgox(c.layout, itens, op);
        // The layout's number is added to the message because one loop runs through them all and
        // the line number alone would not tell which failed.
        ASSERT_EQ(s.size(), c.streams) << int(c.layout);
        for (const QByteArray &b : s) {
            EXPECT_FALSE(b.contains("NADA")) << int(c.layout) << b.toStdString();
            EXPECT_TRUE(b.contains("DUAS")) << int(c.layout) << b.toStdString();
        }
        // With both labels in one stream the number of streams says nothing about copies, so the
        // descriptions are counted instead.
        if (c.layout == LayoutArgox::BrEtq3x1)
            EXPECT_EQ(s[0].count("DUAS"), 2) << s[0].toStdString();
        // No copies means an empty list, not one stream holding a label without fields.
        EXPECT_TRUE(StreamsArgox(c.layout, nenhuma, op).isEmpty()) << int(c.layout);
    }
    const QStringList uma = LinhasMatricial(itens, false, {});
    // Two copies of nine lines each; the row of no copies adds none.
    EXPECT_EQ(uma.size(), 18);
    EXPECT_EQ(uma.join(u'|').count(u"DUAS"_s), 2);
    EXPECT_FALSE(uma.join(u'|').contains(u"NADA"_s));
    const QStringList duas = LinhasMatricial(itens, true, {});
    // Both copies fit in one block. Had the row of no copies taken a column, three labels would
    // have needed two blocks, 12 lines.
    ASSERT_EQ(duas.size(), 6);
    // The description line is the third of a block and carries both columns.
    EXPECT_EQ(duas[2].count(u"DUAS"_s), 2);
    EXPECT_TRUE(LinhasMatricial(nenhuma, false, {}).isEmpty());
    EXPECT_TRUE(LinhasMatricial(nenhuma, true, {}).isEmpty());
}

// Both columns of the two-across dot-matrix label read whole: the right
// column's texts are padded to one blank more than one character, so a
// longer text keeps every character.
// The lines one under the other, control characters shown as <n> and
// each line closed with "|" so trailing blanks show in a failure.
std::string visivel(const QStringList &linhas)
{
    QString r;
    for (const QString &l : linhas) {
        for (QChar ch : l)
            r += ch.unicode() < 32 ? u"<%1>"_s.arg(ch.unicode()) : QString(ch);
        r += u"|\n"_s;
    }
    // As std::string the text is printed readably by the test framework, line by line, when two of
    // them differ.
    return r.toStdString();
}

TEST(EtiquetasDeProdutos, TwoAcrossDotMatrixKeepsTheRightColumnWhole)
{
    const QChar c15(15), c14(14), c18(18);
    // Codes of five, three and one digit and descriptions of different lengths make a wrong
    // padding show, and the unit CX marks which texts belong to the right column.
    ItemEtiqueta a = item(12345, u"Queijo minas frescal"_s, "1234,5");
    ItemEtiqueta b = item(678, u"Leite integral"_s, "4,99");
    b.undven = u"CX"_s;
    ItemEtiqueta c = item(9, u"Y"_s, "0,5");
    // The text "nada" is passed on purpose: the two-across form does not print it, and the
    // expected lines hold no trace of it.
    const QStringList l = LinhasMatricial({a, b, c}, true, u"nada"_s);
    // The left column is filled to a fixed width before the right one starts: five code digits and
    // 18 blanks make 23, a description of 20 characters and 41 blanks make 61. The price line is
    // filled to 45, and its leading control character counts as one of these.
    const QStringList esperado{
        QString(c15) + c14 + u"Codigo: 12345"_s + QString(18, u' ') + u"Codigo: 678"_s,
        u" "_s,
        QString(c15) + u"Queijo minas frescal"_s + QString(41, u' ') + u"Leite integral"_s,
        (QString(c14) + u"          R$ : 1.234,50 UN"_s).leftJustified(45, u' ') + u"R$ : 4,99 CX"_s,
        u" "_s,
        u" "_s + c18,
        // The last label alone, in the left column.
        QString(c15) + c14 + u"Codigo: 9"_s + QString(22, u' '),
        u" "_s,
        QString(c15) + u"Y"_s + QString(60, u' '),
        (QString(c14) + u"          R$ : 0,50 UN"_s).leftJustified(45, u' '),
        u" "_s,
        u" "_s + c18,
    };
    EXPECT_EQ(visivel(l), visivel(esperado));
    // One label across: the paddings of 22, 60 and 44 give one blank more.
    const QStringList uma = LinhasMatricial({b}, false, u"OFERTA"_s);
    // The widths are those of the left column above: 3 + 20 = 23, 14 + 47 = 61, and 45. The free
    // text closes the sixth line and three more lines complete the nine.
    EXPECT_EQ(visivel(uma), visivel(QStringList{QString(c15) + c14 + u"Codigo: 678"_s + QString(20, u' '), u" "_s,
                                QString(c15) + u"Leite integral"_s + QString(47, u' '),
                                (QString(c14) + u"          R$ : 4,99 CX"_s).leftJustified(45, u' '), u" "_s,
                                u" "_s + c18 + u"OFERTA"_s, u" "_s, u" "_s, u" "_s}));
}

// Every fixed Argox stream read whole, per layout and per "Argox - Sem
// Código de Barras": the code, description, price and barcode differ from
// one another and the barcode carries a leading blank, so a layout that
// trims where it must not (or does not where it must), a cut of the wrong
// length or a swapped record shows.
TEST(EtiquetasDeProdutos, EveryArgoxLayoutWritesItsRecordsWhole)
{
    // At 65 characters the description is longer than the largest cut, 60, so the 60, 35 and 20
    // used below each leave something out.
    const QString descricao = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz!@#"_s; // 65
    const ItemEtiqueta i = item(1234567, descricao, "1234,5", 2, u" 7891234567895"_s);
    const QByteArray d = descricao.toLatin1();
    // The leading blank takes up one of the 13 places, so the last digit, 5, falls off.
    const QByteArray barras = " 789123456789";  // the first 13 characters as they are
    const QByteArray aparada = "7891234567895"; // of the trimmed barcode
    const QByteArray inicio = "\x02L\r\n\x02m\r\nD11\r\nc0400\r\nH12\r\n";
    const QByteArray inicio33 = "\x02L\r\n\x02m\r\nD11\r\nc0100\r\nH11\r\n";
    const QByteArray fim = "Q0001\r\n\x02" "E\r\n\x02" "f320\r\n";
    // Ends one record. The opening and closing blocks carry their own line ends and are joined as
    // they are.
    auto l = [](const QByteArray &r) { return r + "\r\n"; };
    // The records of the 33 x 22 layout, column by column. The code is cut to six digits here,
    // 1234567 to 123456, while the single-label layouts print it whole.
    auto colunas = [&](bool semBarras) {
        QByteArray r;
        for (const char *col : {"0020", "0370", "0715"}) {
            r += l("111200000340" + QByteArray(col) + " Valor: R$ 1.234,50");
            // The option changes positions, order and text: the barcode record moves and comes
            // before the description, and the description loses its COD part.
            if (semBarras) {
                r += l("1F5208000500" + QByteArray(col) + barras);
                r += l("111100000100" + QByteArray(col) + d.left(20));
            } else {
                r += l("111100000120" + QByteArray(col) + "COD:123456 " + d.left(20));
                r += l("1F5208000750" + QByteArray(col) + barras);
            }
        }
        return r;
    };
    struct Caso
    {
        const char *nome;
        LayoutArgox layout;
        bool semBarras;
        QByteArray esperado;
    };
    // The layouts differ in what they do to the barcode: 10 x 4, 8 x 3 and 33 x 22 take its first
    // 13 characters with the blank, while 6 x 4 and 8,5 x 4 trim it first. Each expected value
    // uses barras or aparada accordingly.
    const QList<Caso> casos{
        {"Barras 10 X 4", LayoutArgox::Barras10x4, false,
         inicio + l("131100000900300COD: 1234567  -  R$ 1.234,50") + l("121100000500220" + d.left(60))
             + l("1F7312001450320" + barras) + fim},
        {"Barras 6 X 4", LayoutArgox::Barras6x4, false,
         inicio + l("1F7312001800120" + aparada) + l("131100000900080 Valor: R$ 1.234,50")
             + l("121100000600080COD: 1234567 " + d.left(35)) + fim},
        {"Barras 8,5 X 4", LayoutArgox::Barras8_5x4, false,
         inicio + l("141100000850080VALOR: R$ 1.234,50") + l("121100000350080COD:1234567 " + d.left(35))
             + l("1F7312001600080" + aparada) + fim},
        {"BR Etq 8 X 3", LayoutArgox::BrEtq8x3, false,
         inicio + l("1F7312001300210" + barras) + l("131100000730190COD: 1234567  -  R$ 1.234,50")
             + l("121100000330160" + d.left(60)) + fim},
        {"BR 33 X 22 X 3", LayoutArgox::Br33x22x3, false, inicio33 + colunas(false) + fim},
        {"BR 33 X 22 X 3 sem barras", LayoutArgox::Br33x22x3, true, inicio33 + colunas(true) + fim},
        // The box changes only "BR 33 X 22 X 3" and "BR Etq 3 X 1".
        {"Barras 10 X 4 sem barras", LayoutArgox::Barras10x4, true,
         inicio + l("131100000900300COD: 1234567  -  R$ 1.234,50") + l("121100000500220" + d.left(60))
             + l("1F7312001450320" + barras) + fim},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        OpcoesArgox op;
        op.semCodigoDeBarras = c.semBarras;
        const QList<QByteArray> s = StreamsArgox(c.layout, {i}, op);
        // Two copies: two streams, each the whole label.
        ASSERT_EQ(s.size(), 2);
        EXPECT_EQ(s[0], c.esperado);
        EXPECT_EQ(s[1], c.esperado);
    }
}

// "BR Etq 3 X 1" read whole: the first strip at 355/705/1055, a later one
// at 350; each label's records in order, the strip closed with "Q001".
TEST(EtiquetasDeProdutos, BrEtq3x1StripsReadWhole)
{
    OpcoesArgox op;
    // A one-digit day shows that the date is padded: 09/12/2026.
    op.hoje = QDate(2026, 12, 9);
    op.apelidoEmpresa = u"LOJA CENTRO"_s;
    const QString descricao = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    // Three copies fill the first strip exactly, so the second row has to open a strip of its own.
    const QList<QByteArray> s
        = StreamsArgox(LayoutArgox::BrEtq3x1, {item(1234567, descricao, "7,5", 3, u" 7891234567895"_s),
                                               item(42, u"Sal"_s, "1,99", 1, u"7890000000017"_s)},
                       op);
    auto l = [](const QByteArray &r) { return r + "\r\n"; };
    const QByteArray abre = "\x02L\r\n\x02m\r\nD11\r\nc0100\r\nH11\r\n";
    const QByteArray fecha = "Q001\r\n\x02" "E\r\n\x02" "f320\r\n";
    // The seven records of one label. The first two, short code and price, start 50 to the left of
    // the others, and the code comes twice: cut to six digits first, whole later.
    auto etiqueta = [&](int c, const QByteArray &cod6, const QByteArray &codigo, const QByteArray &preco,
                        const QByteArray &barras, const QByteArray &desc) {
        // Columns are written with four digits: 355 gives 0355, and 50 less gives 0305.
        const QByteArray col = QByteArray::number(c).rightJustified(4, '0');
        const QByteArray antes = QByteArray::number(c - 50).rightJustified(4, '0');
        return l("31130000550" + antes + "COD:" + cod6) + l("33120000650" + antes + " R$ " + preco)
            + l("3F520000432" + col + barras) + l("31130000220" + col + "COD:" + codigo)
            + l("31120000160" + col + "09/12/2026") + l("31120000130" + col + desc) + l("31120000100" + col + "LOJA CENTRO");
    };
    const QByteArray a = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0"; // 27
    // Strips follow one another in the same stream, each closed before the next opens, and the
    // second is closed although it holds one label. Code 42 is padded to 000042 in both places,
    // and a barcode without a leading blank keeps its 13 digits.
    const QByteArray esperado = abre + etiqueta(355, "123456", "1234567", "7,50", " 789123456789", a)
                                + etiqueta(705, "123456", "1234567", "7,50", " 789123456789", a)
                                + etiqueta(1055, "123456", "1234567", "7,50", " 789123456789", a) + fecha + abre
                                + etiqueta(350, "000042", "000042", "1,99", "7890000000017", "Sal") + fecha;
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0], esperado);
}

TEST(EtiquetasDeProdutos, C3TechLabelsPrintOnceAPerRowWithItsCopies)
{
    EtiquetaGravada g(TVIVoETQModelo::etqPpla);
    ImprimirC3Tech108x30(g.e, {item(1, u"Queijo"_s, "9,90", 3), item(2, u"Leite"_s, "4,00")}, 0);
    // Here a row makes one job whatever its copies are; the number goes inside the job, as Q0003
    // and Q0001 below.
    ASSERT_EQ(g.enviado.size(), 2);
    EXPECT_TRUE(g.enviado[0].contains("\rQ0003\r"));
    EXPECT_TRUE(g.enviado[0].contains("1F22140013000507891234567895\r"));
    EXPECT_TRUE(g.enviado[1].contains("\rQ0001\r"));
    // The layout function closes the component when it has printed.
    EXPECT_FALSE(g.e.Ativo());

    EtiquetaGravada z(TVIVoETQModelo::etqZPLII);
    ImprimirC3Tech33x22x3(z.e, {item(1, u"Queijo"_s, "9,90")}, 0);
    ASSERT_EQ(z.enviado.size(), 1);
    // The three labels across are drawn as one label for the printer: three barcodes and a single
    // end of label.
    EXPECT_EQ(z.enviado[0].count("^BEN,80,N,N^FD7891234567895^FS"), 3);
    EXPECT_EQ(z.enviado[0].count("^XZ"), 1);
}

// The two C3TECH layouts, for each language branch, against the label the
// component makes from the layout table's own values (field, font,
// multipliers, position, height, digits) sent call by call: the jobs must
// be the same bytes. The description is long enough for every cut to show.
TEST(EtiquetasDeProdutos, C3TechLayoutsSendTheTablesValues)
{
    using O = TVIVoETQOrientacao;
    using B = TVIVoTipoCodBarra;
    using X = TVIVoETQBarraExibeCodigo;
    using M = TVIVoETQModelo;
    // The 66 characters exceed the cuts of 50 and 18. Characters 19 to 26 are "AL TIROL", so the
    // EPL2 strip's last line reads "AL TIROL R$ 1.234,50".
    ItemEtiqueta i = item(42, u"QUEIJO MINAS FRESCAL TIROLEZ PECA INTEIRA DE UM QUILO E MEIO APROX"_s, "1234,5", 2);
    i.mrcitem = u"TIROLEZ"_s;
    const QString d = i.deitem;
    const QString preco = u"1.234,50"_s;
    struct Caso
    {
        M modelo;
        bool tira;
        std::function<void(TVIVoETQ &)> esperado;
    };
    // For the 108 x 30 label the branches differ in more than syntax: ZPL and ESC/Label draw boxes
    // and the brand, ESC/Label sets colours as well, and PPLA has neither boxes nor brand and cuts
    // the description at 50.
    const QList<Caso> casos{
        {M::etqZPLII, false,
         [&](TVIVoETQ &e) {
             e.ImprimirCaixa(3, 3, 90, 5, 5, 0, 4);
             e.ImprimirTexto(O::orNormal, u"T"_s, 10, 10, 3, 3, d, 0, true);
             e.ImprimirTexto(O::orNormal, u"S"_s, 10, 10, 8, 3, u"TIROLEZ"_s);
             e.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 13, 5, u"7891234567895"_s, 10, X::becSIM);
             e.ImprimirCaixa(13, 32, 56, 17, 1, 1, 0);
             e.ImprimirTexto(O::orNormal, u"G"_s, 40, 80, 18, 35, u"R$"_s);
             e.ImprimirTexto(O::orNormal, u"G"_s, 55, 100, 15, 50, preco);
         }},
        {M::etqEscLabel, false,
         [&](TVIVoETQ &e) {
             // The colour calls stand before the fields they are meant for, so their order is part
             // of what is compared.
             e.DefinirCor(0xFF0000, 255, 0x00FFFF, 200);
             e.ImprimirCaixa(2, 1, 85, 7, 7, 0, 4);
             e.DefinirCorPadrao();
             e.ImprimirTexto(O::orNormal, u"T"_s, 9, 9, 3, 3, d, 0, true);
             e.ImprimirTexto(O::orNormal, u"S"_s, 9, 7, 9, 3, u"TIROLEZ"_s);
             e.DefinirCor(0x0000FF, 255, 0xFFFFFF, 0);
             e.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 15, 5, u"7891234567895"_s, 10, X::becSIM);
             e.DefinirCor(0x000000, 255, 0x008000, 150);
             e.ImprimirCaixa(13, 32, 56, 17, 1, 1, 0);
             e.DefinirCorPadrao();
             e.ImprimirTexto(O::orNormal, u"G"_s, 40, 80, 18, 35, u"R$"_s);
             e.ImprimirTexto(O::orNormal, u"G"_s, 55, 100, 15, 50, preco);
         }},
        {M::etqPpla, false,
         [&](TVIVoETQ &e) {
             e.DefinirCorPadrao();
             e.ImprimirTexto(O::orNormal, 1, 1, 1, 3, 3, d.left(50));
             e.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 13, 5, u"7891234567895"_s, 14, X::becSIM);
             e.ImprimirTexto(O::orNormal, 3, 3, 2, 16, 35, u"R$"_s);
             e.ImprimirTexto(O::orNormal, 3, 4, 4, 12, 50, preco);
         }},
        {M::etqZPLII, true,
         [&](TVIVoETQ &e) {
             for (int c : {0, 35, 71}) {
                 e.ImprimirTexto(O::orNormal, u"0"_s, 20, 30, 2, c, preco);
                 e.ImprimirTexto(O::orNormal, u"0"_s, 20, 20, 6, c, d);
                 e.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 8, c, u"7891234567895"_s, 10, X::becPadrao);
             }
             e.FinalizarEtiqueta(1, 0);
         }},
        {M::etqEpl2, true,
         [&](TVIVoETQ &e) {
             // EPL2 sends the barcode first and splits the description over two lines, 18
             // characters and then 8 with the price, where ZPL sends it whole.
             for (int c : {0, 35, 71}) {
                 e.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 8, c, u"7891234567895"_s, 10, X::becPadrao);
                 e.ImprimirTexto(O::orNormal, 2, 1, 1, 4, c, d.left(18));
                 // Characters 19 to 26 of the description are not blank.
                 e.ImprimirTexto(O::orNormal, 2, 1, 1, 1, c, d.mid(18, 8) + u" R$ "_s + preco);
             }
             e.FinalizarEtiqueta(1, 0);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.modelo));
        SCOPED_TRACE(c.tira ? "33 X 22 X 3" : "108 X 30");
        // Two recorders of the same model: the layout function drives one and the table's calls
        // the other, from the same starting state.
        EtiquetaGravada g(c.modelo), ref(c.modelo);
        if (c.tira)
            ImprimirC3Tech33x22x3(g.e, {i}, 3);
        else
            ImprimirC3Tech108x30(g.e, {i}, 3);
        c.esperado(ref.e);
        // The 2 is the row's number of copies and the 3 is the last argument handed to the layout
        // function above.
        ref.e.Imprimir(2, 3);
        ref.e.Desativar();
        ASSERT_EQ(g.enviado.size(), 1);
        EXPECT_EQ(g.tudo(), ref.tudo());
        EXPECT_FALSE(g.e.Ativo());
    }
    // A description whose characters 19 to 26 are blank prints "R$ " and the price alone.
    EtiquetaGravada g(M::etqEpl2), ref(M::etqEpl2);
    // With 12 characters there is nothing from the 19th on, so the second text line also loses the
    // blank before "R$".
    ItemEtiqueta curta = item(7, u"SAL REFINADO"_s, "2", 1);
    ImprimirC3Tech33x22x3(g.e, {curta}, 0);
    for (int c : {0, 35, 71}) {
        ref.e.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 8, c, u"7891234567895"_s, 10, X::becPadrao);
        ref.e.ImprimirTexto(O::orNormal, 2, 1, 1, 4, c, u"SAL REFINADO"_s);
        ref.e.ImprimirTexto(O::orNormal, 2, 1, 1, 1, c, u"R$ 2,00"_s);
    }
    ref.e.FinalizarEtiqueta(1, 0);
    ref.e.Imprimir(1, 0);
    EXPECT_EQ(g.tudo(), ref.tudo());
}

TEST(EtiquetasDeProdutos, EtqSettingsRoundTripAndApply)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"vendrix.ini"_s);
    ConfiguracaoEtiquetas padrao;
    padrao.Porta = u"LPT1"_s;
    // The ini file does not exist yet, so the defaults passed in come back.
    EXPECT_EQ(LerConfiguracaoEtiquetas(ini, padrao).Porta, u"LPT1"_s);
    ConfiguracaoEtiquetas c;
    // Port, model, origin and memory differ from what padrao holds or the test expects by default,
    // and the temperature is text that is no number, to be dealt with when the settings are
    // applied.
    c.Porta = u"TCP:127.0.0.1:9100"_s;
    c.Modelo = TVIVoETQModelo::etqTSPL;
    c.Temperatura = u"abc"_s;
    c.Velocidade = u"3"_s;
    c.MargemEsquerda = u"2"_s;
    c.Origem = TVIVoETQOrigem::ogTop;
    c.Memoria = false;
    GravarConfiguracaoEtiquetas(ini, c);
    // Read with the same defaults as before: an LPT1 here would mean that the file had been
    // ignored.
    const ConfiguracaoEtiquetas lida = LerConfiguracaoEtiquetas(ini, padrao);
    EXPECT_EQ(lida.Porta, c.Porta);
    EXPECT_EQ(lida.Modelo, TVIVoETQModelo::etqTSPL);
    EXPECT_EQ(lida.Origem, TVIVoETQOrigem::ogTop);
    EXPECT_FALSE(lida.Memoria);

    // The recorder starts as PPLA, so TSPL further down can come from the settings alone.
    EtiquetaGravada g(TVIVoETQModelo::etqPpla);
    // With the port emptied, opening the component does not try the network address saved above.
    ConfiguracaoEtiquetas semPorta = lida;
    semPorta.Porta.clear();
    ConfigurarImpressoraEtiquetas(g.e, semPorta);
    EXPECT_EQ(g.e.ModeloStr(), u"TSPL"_s);
    // "abc" cannot be read as a number and gives 10; the "3" of the speed is taken as it is.
    EXPECT_EQ(g.e.ETQ().Temperatura, 10);
    EXPECT_EQ(g.e.ETQ().Velocidade, 3);
    EXPECT_EQ(g.e.MargemEsquerda, 2);
    EXPECT_EQ(g.e.ETQ().Unidade, TVIVoETQUnidade::etqMilimetros);
    // Applying the settings leaves the component open.
    EXPECT_TRUE(g.e.Ativo());
}

} // namespace
} // namespace vx::test
