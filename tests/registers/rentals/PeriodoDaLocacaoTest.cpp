/*
 * Exercises the rental and collection rules for dates, money and text directly, with no screen or
 * database. Most tests keep a table of cases and loop over it, streaming the case's name or inputs
 * into the failure message so that a broken row identifies itself. The contract tests derive their
 * end dates from one shared start, and the amounts are built from text with a decimal comma, so
 * that they are exact.
 */
#include "registers/rentals/Coleta.h"
#include "registers/rentals/DocumentoDoContrato.h"
#include "registers/rentals/PeriodoDaLocacao.h"
#include "registers/rentals/QuitacaoDaLocacao.h"
#include "tests/support/DinheiroDeTeste.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers::rentals;

// Midnight, so that an end with another time of day can only come from a fraction of a day in the
// period.
const QDateTime Inicio(QDate(2025, 1, 1), QTime(0, 0));

struct CasoDoFinal
{
    const char *nome;
    bool diaria;
    int n;
    QDateTime fim;
};

TEST(PeriodoDaLocacao, TheEndDateFollowsThePeriod)
{
    // A month is 30.5 days here: one month from 01/01 00:00 ends on 31/01 at 12:00, and two make
    // 61 whole days, ending on 03/03 at 00:00.
    const CasoDoFinal casos[] = {
        {"daily 7 adds seven days", true, 7, QDateTime(QDate(2025, 1, 8), QTime(0, 0))},
        {"monthly 1 ends at noon of day 31", false, 1, QDateTime(QDate(2025, 1, 31), QTime(12, 0))},
        {"monthly 2 adds 61 days", false, 2, QDateTime(QDate(2025, 3, 3), QTime(0, 0))},
    };
    for (const auto &k : casos)
        EXPECT_EQ(FinalDoContrato(Inicio, k.n, k.diaria), k.fim) << k.nome;
}

struct CasoDoPeriodo
{
    const char *nome;
    bool diaria;
    qint64 segundos;
    // Empty when the interval matches no period that can be chosen.
    std::optional<int> n;
};

TEST(PeriodoDaLocacao, AnEndDateGivesThePeriodWithHalvesToEven)
{
    // The interval is divided by the unit and a half goes to the even neighbour: 36 h is 1.5 days
    // and 60 h is 2.5, both giving 2. In months of 30.5 days, 10 days are 0.33, which rounds to 0
    // and so to no period, while 46 days are 1.51 and give 2. The list ends at 180, so 181 has no
    // item.
    const CasoDoPeriodo casos[] = {
        {"one and a half days round up to the even 2", true, 36 * 3600, 2},
        {"two and a half days round down to the even 2", true, 60 * 3600, 2},
        {"ten days of a monthly contract are no period", false, 10 * SegundosPorDia, std::nullopt},
        {"46 days of a monthly contract are 2 months", false, 46 * SegundosPorDia, 2},
        {"181 days have no item", true, 181 * SegundosPorDia, std::nullopt},
        {"180 days are the last item", true, 180 * SegundosPorDia, 180},
    };
    for (const auto &k : casos) {
        const PeriodoDoFinal p = PeriodoPeloFinal(Inicio, Inicio.addSecs(k.segundos), k.diaria);
        EXPECT_FALSE(p.mesmoInstante) << k.nome;
        EXPECT_EQ(p.n, k.n) << k.nome;
    }
    // Equal start and end are reported by their own flag, which the loop above expects to be false
    // even where no period is found.
    EXPECT_TRUE(PeriodoPeloFinal(Inicio, Inicio, true).mesmoInstante);
    // Items have at least two digits, and a number past the list gives an empty text.
    EXPECT_EQ(ItemDoPeriodo(7), u"07"_s);
    EXPECT_EQ(ItemDoPeriodo(120), u"120"_s);
    EXPECT_TRUE(ItemDoPeriodo(181).isEmpty());
    EXPECT_EQ(ItensDoPeriodo().first(), u"01"_s);
    EXPECT_EQ(ItensDoPeriodo().last(), u"180"_s);
}

// The contract stores, and the settlement charges, the total the customer
// was shown: to the cent, never rounded to whole reais.
TEST(PeriodoDaLocacao, TheStoredTotalIsTheShownOneToTheCent)
{
    // Three calculations must agree on every row: the contract's, the consultation's and the
    // settlement's. The last two rows fix the rounding: 3 x 33,3333 is 99,9999 and becomes 100,00,
    // and the half cent of 0,005 goes up to 0,01, where half to even would give 0,00.
    const struct
    {
        int n;
        const char *preco, *total;
    } casos[] = {
        {3, "33,33", "99,99"},
        {5, "12,50", "62,50"},
        {2, "12,25", "24,50"},
        {2, "12,75", "25,50"},
        {3, "33,3333", "100,00"},
        {1, "0,005", "0,01"},
    };
    for (const auto &k : casos) {
        EXPECT_EQ(TotalDoContrato(k.n, Dinheiro(k.preco)), Dinheiro(k.total)) << k.n << " x " << k.preco;
        EXPECT_EQ(TotalDaLinha(Dinheiro(k.preco), k.n), Dinheiro(k.total)) << "the consultation's Total, " << k.preco;
        EXPECT_EQ(ValorDevido(k.n, Dinheiro(k.preco), Currency(), Inicio, Inicio.addDays(k.n)), Dinheiro(k.total))
            << "what the settlement asks, " << k.preco;
    }
    // The dot is read as a thousands separator and the comma as the decimal one. Text that is no
    // number gives zero.
    EXPECT_EQ(LerValor(u"1.250,5"_s), Dinheiro("1250,50"));
    EXPECT_EQ(LerValor(u"abc"_s), Currency());
}

TEST(PeriodoDaLocacao, TheConsultationCountsPeriodsByRentalType)
{
    // The type's text picks the divisor: 61 / 30.5 is 2, 45 / 30.5 is 1.48 and gives 1, 731 /
    // 365.25 is just over 2. The match is case sensitive, and an unknown type gives no quantity
    // instead of 0.
    const struct
    {
        const char *nome;
        QString tipo;
        int dias;
        std::optional<int> qtd;
    } casos[] = {
        {"61 days of a monthly contract are 2", u"MENSAL"_s, 61, 2},
        {"45 days of a monthly contract are 1", u"MENSAL"_s, 45, 1},
        {"daily counts whole days", u"DIÁRIA"_s, 5, 5},
        {"a year of 365.25 days", u"ANUAL"_s, 731, 2},
        {"lower case is not recognised", u"diária"_s, 5, std::nullopt},
    };
    for (const auto &k : casos)
        EXPECT_EQ(QtdDoContrato(k.tipo, Inicio, Inicio.addDays(k.dias)), k.qtd) << k.nome;
}

TEST(PeriodoDaLocacao, DatesAreWrittenInFull)
{
    // A one-digit day keeps its leading zero and the month's name is in lower case.
    EXPECT_EQ(DataPorExtenso(QDate(2025, 3, 5)), u"05 de março de 2025"_s);
    EXPECT_EQ(DataPorExtenso(QDate(2024, 12, 31)), u"31 de dezembro de 2024"_s);
}

TEST(PeriodoDaLocacao, ACustomerNameStaysAFileName)
{
    // Slashes, backslashes and line breaks are dropped, not replaced, so the name cannot point to
    // another folder. Dots and spaces stay.
    EXPECT_EQ(NomeDoArquivoDoContrato(57, u"MARIA DA SILVA"_s), u"57-MARIA DA SILVA"_s);
    EXPECT_EQ(NomeDoArquivoDoContrato(12, u"J/S COMERCIO"_s), u"12-JS COMERCIO"_s);
    EXPECT_EQ(NomeDoArquivoDoContrato(3, u"..\\..\\A\nB"_s), u"3-....AB"_s);
}

TEST(Coleta, TheLineKeepsFourDecimalsAndTheTotalTwo)
{
    // Ties at the fifth decimal go to the even digit: 0,0001 x 0,5 is 0,00005 and becomes 0,0000,
    // while 0,0003 x 0,5 is 0,00015 and becomes 0,0002.
    const struct
    {
        const char *nome, *peso, *preco, *linha;
    } casos[] = {
        {"1,2345 x 2,35 is 2,901075, kept as 2,9011", "1,2345", "2,35", "2,9011"},
        {"a tie to even goes down", "0,0001", "0,5", "0,0000"},
        {"a tie to odd goes up", "0,0003", "0,5", "0,0002"},
        {"four-decimal price", "10", "0,1234", "1,2340"},
    };
    for (const auto &k : casos)
        EXPECT_EQ(ValorDaLinha(Dinheiro(k.peso), Dinheiro(k.preco)), Dinheiro(k.linha)) << k.nome;
    TotalDaColeta t;
    t.adicionar(ValorDaLinha(Dinheiro("1,2345"), Dinheiro("2,35")));
    EXPECT_EQ(t.valor(), Dinheiro("2,90"));
    t.adicionar(Dinheiro("1,005"));
    EXPECT_EQ(t.valor(), Dinheiro("3,91"));
    // Taken from the shown 3,91, the line leaves 2,905, which rounds to 2,91: one cent more than
    // before it was added.
    t.remover(Dinheiro("1,005"), false);
    EXPECT_EQ(t.valor(), Dinheiro("2,91")) << "the removal rounds the shown total again";
    // The subtraction alone would leave 0,0089, shown as 0,01; with true the total ends at exactly
    // zero.
    t.remover(Dinheiro("2,9011"), true);
    EXPECT_EQ(t.valor(), Currency());
}

TEST(Coleta, PriceLimitsAndRoundingLimits)
{
    // The arguments are the price, the normal price and the maximum. Both bounds are inclusive:
    // 2,00 is still free and 3,00 can still be released.
    EXPECT_EQ(ConferirPreco(Dinheiro("2,00"), Dinheiro("2,00"), Dinheiro("3,00")), PrecoDaColeta::Livre);
    EXPECT_EQ(ConferirPreco(Dinheiro("2,01"), Dinheiro("2,00"), Dinheiro("3,00")), PrecoDaColeta::PrecisaLiberacao);
    EXPECT_EQ(ConferirPreco(Dinheiro("3,00"), Dinheiro("2,00"), Dinheiro("3,00")), PrecoDaColeta::PrecisaLiberacao);
    EXPECT_EQ(ConferirPreco(Dinheiro("3,01"), Dinheiro("2,00"), Dinheiro("3,00")), PrecoDaColeta::AcimaDoMaximo);
    EXPECT_EQ(ConferirPreco(Dinheiro("2,01"), Dinheiro("2,00"), Currency()), PrecoDaColeta::AcimaDoMaximo)
        << "without a maximum the normal price is the maximum";

    // An empty result accepts the rounded value; otherwise it holds the message. A difference of
    // 5,00 passes and 5,01 is refused, in both directions.
    EXPECT_FALSE(ConferirArredondamento(Dinheiro("100"), Dinheiro("95"), Dinheiro("5"), Dinheiro("5")))
        << "a discount equal to the limit";
    EXPECT_EQ(ConferirArredondamento(Dinheiro("100"), Dinheiro("94,99"), Dinheiro("5"), Dinheiro("5")),
              u"Desconto não permitido"_s);
    EXPECT_FALSE(ConferirArredondamento(Dinheiro("100"), Dinheiro("105"), Dinheiro("5"), Dinheiro("5")));
    EXPECT_EQ(ConferirArredondamento(Dinheiro("100"), Dinheiro("105,01"), Dinheiro("5"), Dinheiro("5")),
              u"Acréscimo não permitido"_s);
    EXPECT_TRUE(ConferirArredondamento(Currency(), Dinheiro("1"), Dinheiro("5"), Dinheiro("5")))
        << "a total of 0 cannot be rounded";
    EXPECT_FALSE(PodeArredondar(Dinheiro("5"), Currency()));
    EXPECT_TRUE(PodeArredondar(Dinheiro("5"), Dinheiro("1")));
}

TEST(Coleta, TheReportPeriodMovesByAMonth)
{
    // A day the target month lacks becomes that month's last, with February always taken as 28
    // days. The fim flag matters for a last day: 28/02 goes to 31/03 as an end but to 28/03 as a
    // start.
    const struct
    {
        const char *nome;
        QDate de;
        int meses;
        bool fim;
        QDate para;
    } casos[] = {
        {"31/01 to February", QDate(2025, 1, 31), 1, false, QDate(2025, 2, 28)},
        {"31/01 as the end, in a leap year, still 28", QDate(2024, 1, 31), 1, true, QDate(2024, 2, 28)},
        {"the last day of February ends March", QDate(2025, 2, 28), 1, true, QDate(2025, 3, 31)},
        {"a start on 28/02 stays on the 28th", QDate(2025, 2, 28), 1, false, QDate(2025, 3, 28)},
        {"back from 31/03", QDate(2025, 3, 31), -1, false, QDate(2025, 2, 28)},
        {"back from 31/05 to a month of 30 days", QDate(2025, 5, 31), -1, false, QDate(2025, 4, 30)},
        {"December to January of the next year", QDate(2025, 12, 15), 1, false, QDate(2026, 1, 15)},
        {"January back to December", QDate(2026, 1, 31), -1, true, QDate(2025, 12, 31)},
    };
    for (const auto &k : casos)
        EXPECT_EQ(MoverMes(k.de, k.meses, k.fim), k.para) << k.nome;
}

} // namespace
} // namespace vx::test
