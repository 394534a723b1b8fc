// The fixed-width field kit as a file of its own uses it: dates written
// year first and texts that must fit whole.

#include "core/util/Error.h"
#include "core/util/RecordLayout.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// Each row holds six tab-separated columns: the positions counted from 1, the width, the kind or
// date picture, a column left blank here, the cutting rule, and last either the name of the value
// or "=" with fixed text. The widths 2, 8, 4, 5 and 4 add up to the 23 that the test passes to
// parse, so a change to one row moves the ranges after it and that total.
const QString Tabela = u"1-2\t2\tN\t\t\t=12\n"
                       "3-10\t8\tAAAAMMDD\t\t\tdata\n"
                       "11-14\t4\tA\t\tinteiro\tcodigo\n"
                       "15-19\t5\tA\t\t\tnome\n"
                       "20-23\t4\tN\t\t\tnumero\n"_s;

struct Caso
{
    const char *regra;
    QDate data;
    QString codigo;
    QString nome;
    qint64 numero;
    const char *linha; // null: refused
};

class RecordLayoutTest : public ::testing::TestWithParam<Caso>
{
};

TEST_P(RecordLayoutTest, EscreveOuRecusa)
{
    const Caso &c = GetParam();
    const RecordLayout r = RecordLayout::parse(u"teste"_s, Tabela, 23);
    const Valores v{{u"data"_s, c.data}, {u"codigo"_s, c.codigo}, {u"nome"_s, c.nome}, {u"numero"_s, c.numero}};
    if (!c.linha) {
        // A refusal has to come both from the map and from the same values as a list of pairs.
        EXPECT_THROW(r.escrever(v, u"linha 1"_s), Error) << c.regra;
        EXPECT_THROW(r.escrever(ValoresEmOrdem(v.keyValueBegin(), v.keyValueEnd()), u"linha 1"_s), Error) << c.regra;
        return;
    }
    EXPECT_EQ(r.escrever(v, u"linha 1"_s), QString::fromUtf8(c.linha)) << c.regra;
    // The same values as pairs, in the fields' order and in the reverse one.
    const ValoresEmOrdem emOrdem{{u"data"_s, c.data}, {u"codigo"_s, c.codigo}, {u"nome"_s, c.nome}, {u"numero"_s, c.numero}};
    // Reversed, the list starts with numero and ends with data; the line must still come out the
    // same, so values are matched by name and not by place.
    ValoresEmOrdem invertidos(emOrdem.crbegin(), emOrdem.crend());
    EXPECT_EQ(r.escrever(emOrdem, u"linha 1"_s), QString::fromUtf8(c.linha)) << c.regra;
    EXPECT_EQ(r.escrever(invertidos, u"linha 1"_s), QString::fromUtf8(c.linha)) << c.regra;
    // This drops data. A name that is absent is refused, unlike a data that is present but null,
    // which writes eight zeros.
    invertidos.removeLast();
    EXPECT_THROW(r.escrever(invertidos, u"linha 1"_s), Error) << c.regra << ": a value missing";
}

// The first line splits into 12, 20260301, 5102, "AB" with three blanks, and 0007. A plain text is
// cut to its width, ABCDEFG to ABCDE, while codigo, marked "inteiro", refuses 51020 in four
// places, and numero refuses 10000.
INSTANTIATE_TEST_SUITE_P(
    Campos, RecordLayoutTest,
    ::testing::Values(Caso{"year first, text padded", QDate(2026, 3, 1), u"5102"_s, u"AB"_s, 7, "12202603015102AB   0007"},
                      Caso{"no date writes zeros", QDate(), u"1"_s, u"ABCDEFG"_s, 0, "12000000001   ABCDE0000"},
                      Caso{"a whole field that fits exactly", QDate(2024, 2, 29), u"5.10"_s, u""_s, 9999,
                           "12202402295.10     9999"},
                      Caso{"a whole field never cut", QDate(2026, 3, 1), u"51020"_s, u"X"_s, 1, nullptr},
                      Caso{"a number never cut", QDate(2026, 3, 1), u"5102"_s, u"X"_s, 10000, nullptr}));

TEST(RecordLayoutTabela, RecusaRegraDeCorteDesconhecida)
{
    // Both tables fail while being parsed, before there is a value to write: one for the word in
    // the cutting column, the other for a date picture with only three letters of year.
    EXPECT_THROW(RecordLayout::parse(u"t"_s, u"1-2\t2\tA\t\tquase\tx\n"_s, 2), Error);
    EXPECT_THROW(RecordLayout::parse(u"t"_s, u"1-8\t8\tAAAMMDD\t\t\tx\n"_s, 8), Error);
}

} // namespace
