/*
 * Checks the conversions of municipality codes between IBGE and four-digit TOM numbers, and of
 * country codes between Bacen, ISO letters and ISO numbers. For both kinds one test walks the
 * whole table and demands that the conversions undo each other, while others fix chosen rows and
 * unknown inputs.
 */
#include "fiscal/nfse/codes/TabelaDePaises.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include "core/util/LocalidadesIbge.h"

#include <gtest/gtest.h>

#include <set>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {
// The IBGE check digit: the first six digits weighted 1, 2, 1, 2, 1, 2, the
// digits of the products summed.
int digitoIbge(int seis)
{
    // Needs a number of six digits, since six positions of its text are read. For 355030 the terms
    // are 3, 1, 5, 0, 3 and 0, as 5 times 2 counts 1 + 0; the sum 12 gives 8, the last digit of
    // 3550308.
    const QString s = QString::number(seis);
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        const int p = s.at(i).digitValue() * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten, as for 422000: 4 + 4
    // + 2 is 10 and the digit is 0.
    return (10 - soma % 10) % 10;
}
} // namespace

TEST(CodigosDeMunicipio, EveryPairInvertsAndEveryCodePassesItsCheckDigit)
{
    // These nine codes end in a digit other than the computed one and are spared that check alone;
    // their pairs are still tested.
    const std::set<int> publicadosComDigitoErrado{2201919, 2201988, 2202251, 2611533, 3117836,
                                                  3152131, 4305871, 5203939, 5203962};
    const auto &municipios = vx::LocalidadesIbge::Municipios();
    ASSERT_EQ(municipios.size(), 5571u);
    std::set<QString> toms;
    for (const auto &m : municipios) {
        ASSERT_EQ(m.tom.size(), 4) << m.codigo;
        EXPECT_TRUE(toms.insert(m.tom).second) << "TOM repetido " << m.tom.toStdString();
        EXPECT_EQ(CodIBGEToCodMun4(m.codigo), m.tom) << m.codigo;
        EXPECT_EQ(CodMun4ToCodIBGE(m.tom), QString::number(m.codigo)) << m.tom.toStdString();
        if (!publicadosComDigitoErrado.count(m.codigo)) {
            EXPECT_EQ(digitoIbge(m.codigo / 10), m.codigo % 10) << m.codigo;
        }
    }
}

TEST(CodigosDeMunicipio, ForwardCases)
{
    // A listed IBGE code gives its TOM with leading zeros. The cases of one to four digits come
    // back unchanged and unpadded, so 33 stays 33, while 10000 gives an empty text.
    const std::pair<int, const char16_t *> casos[] = {
        {3550308, u"7107"}, {1100015, u"0033"}, {5101837, u"1182"}, // the published table pairs it with 1182
        {5300108, u"9701"}, {4220000, u"1192"}, {1100205, u"0003"}, {0, u""},
        {-5, u""},          {1100014, u""},     {1100016, u""},     {1800000, u""},
        {10000, u""},       {33, u"33"},        {9999, u"9999"},    {7107, u"7107"},
    };
    for (const auto &[ibge, tom] : casos)
        EXPECT_EQ(CodIBGEToCodMun4(ibge), QString::fromUtf16(tom)) << ibge;
}

TEST(CodigosDeMunicipio, ReverseCases)
{
    // Leading blanks, a plus sign and missing or extra leading zeros are accepted, so 3 finds
    // 0003; a trailing blank is not. A text that finds no row gives -1, even one too long for a
    // 32-bit number.
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"7107", u"3550308"}, {u"07107", u"3550308"}, {u"  7107", u"3550308"}, {u"+7107", u"3550308"},
        {u"0003", u"1100205"}, {u"3", u"1100205"},     {u"9997", u"5003157"},   {u"1182", u"5101837"},
        {u"0000", u"-1"},      {u"9996", u"-1"},       {u"9998", u"-1"},        {u"9999", u"-1"},
        {u"-1", u"-1"},        {u"", u"-1"},           {u"abc", u"-1"},         {u"7107 ", u"-1"},
        {u"71,07", u"-1"},     {u"12345678901", u"-1"},
    };
    for (const auto &[tom, ibge] : casos)
        EXPECT_EQ(CodMun4ToCodIBGE(tom), QString::fromUtf16(ibge)) << QString::fromUtf16(tom).toStdString();
}

TEST(CodigosDePais, EveryRowRoundTrips)
{
    const auto &paises = TabelaDePaises();
    ASSERT_EQ(paises.size(), 248u);
    // Starting from the Bacen code, a letter or numeric code shared by two rows would fail for one
    // of them.
    for (const Pais &p : paises) {
        EXPECT_EQ(SiglaISO2ToCodPaisBacen(CodPaisBacenToSiglaISO2(p.bacen)), p.bacen) << p.iso2.toStdString();
        EXPECT_EQ(CodISOToCodPaisBacen(CodPaisBacenToCodISO(p.bacen)), p.bacen) << p.iso2.toStdString();
    }
}

TEST(CodigosDePais, PublishedRowsAndUnknownCodes)
{
    struct Linha
    {
        int bacen;
        const char16_t *iso2;
        int numerico;
    } linhas[] = {
        {1058, u"BR", 76},  {639, u"AR", 32},   {230, u"DE", 276},  {6076, u"PT", 620}, {2496, u"US", 840},
        {6289, u"GB", 826}, {200, u"CW", 531},  {990, u"BQ", 535},  {6980, u"SX", 534}, {6998, u"MF", 663},
        {7595, u"SD", 729}, {7600, u"SS", 728}, {5780, u"PS", 275}, {1619, u"TW", 158}, {420, u"AQ", 10},
        {1023, u"BV", 74},  {5665, u"UM", 581}, {8885, u"CD", 180}, {7370, u"RS", 688}, {4985, u"ME", 499},
        {4499, u"MK", 807}, {7919, u"CZ", 203}, {930, u"MM", 104},  {7951, u"TL", 626}, {7544, u"SZ", 748},
        {1872, u"KP", 408}, {1902, u"KR", 410}, {3514, u"HK", 344}, {4472, u"MO", 446}, {6858, u"EH", 732},
        {8630, u"VG", 92},  {8664, u"VI", 850}, {8702, u"FJ", 242}, {8753, u"WF", 876},
    };
    for (const Linha &l : linhas) {
        EXPECT_EQ(CodPaisBacenToSiglaISO2(l.bacen), QString::fromUtf16(l.iso2)) << l.bacen;
        EXPECT_EQ(SiglaISO2ToCodPaisBacen(l.iso2), l.bacen) << l.bacen;
        EXPECT_EQ(CodPaisBacenToCodISO(l.bacen), l.numerico) << l.bacen;
        EXPECT_EQ(CodISOToCodPaisBacen(l.numerico), l.bacen) << l.bacen;
    }
    // ZZ and 0 are the answers for an unknown country, not codes of one: given back below, both
    // read as 0.
    for (int desconhecido : {0, -1, 9999}) {
        EXPECT_EQ(CodPaisBacenToSiglaISO2(desconhecido), u"ZZ"_s);
        EXPECT_EQ(CodPaisBacenToCodISO(desconhecido), 0);
    }
    EXPECT_EQ(SiglaISO2ToCodPaisBacen(u"br"), 0);
    EXPECT_EQ(SiglaISO2ToCodPaisBacen(u""), 0);
    EXPECT_EQ(SiglaISO2ToCodPaisBacen(u"ZZ"), 0);
    EXPECT_EQ(CodISOToCodPaisBacen(0), 0);
    // Every ISO 3166-1 entry but the Åland Islands, whose codes convert to nothing.
    EXPECT_EQ(CodISOToCodPaisBacen(248), 0);
    EXPECT_EQ(SiglaISO2ToCodPaisBacen(u"AX"), 0);
    EXPECT_EQ(CodPaisBacenToSiglaISO2(153), u"ZZ"_s);
    EXPECT_EQ(CodPaisBacenToCodISO(153), 0);
}
