/*
 * Checks the receivables rules that need no database: the amount due on a title, due dates of a
 * batch, the split of a grouped total, the reference lines of a receipt and the entry of cheques.
 * Most tests are tables whose rows give input and expected result, with the row's name put in the
 * trace so that a failure points to its case. Amounts are written as decimal text and converted by
 * DinheiroInvariante. Expected values are worked out by hand and not by the code under test.
 */
#include "tests/support/DinheiroDeTeste.h"

#include "finance/receivables/BaixaEmLote.h"
#include "finance/receivables/Cheques.h"
#include "finance/receivables/TitulosAReceber.h"
#include "finance/receivables/ValorDevido.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// One row of the amount-due table: the title's fields, the days and base date passed to the
// calculation, and the expected fine, interest and total.
struct CasoDoDevido
{
    const char *nome;
    const char *valtit, *jurdia, *mulven, *custas, *pctit, *vldesc;
    const char *porPeriodo;
    int periodo;
    // Days and base date are separate inputs. The days drive the interest, and the base date
    // decides on the fine, which is due only when it falls after the due date.
    qint64 dias;
    QDate base;
    const char *statit;
    const char *multa, *juros, *total;
};

TEST(AmountDue, FineInterestPeriodsAndSettled)
{
    const QDate venc(2024, 1, 10);
    // The rates are percentages of the face value, without compounding. Ten days at 0,5 % give
    // 5,00 and the 2 % fine 2,00, so 100,00 becomes 107,00. By period only whole ones count: 59
    // days in periods of 30 make one. Costs are added, payments and discount taken off: 100 + 7,50
    // - 40 - 5 = 62,50. Rounding is per amount: 1,5 % of 33,33 is 0,49995, so 0,50, and seven days
    // at 0,033 % are 0,077, so 0,08.
    const CasoDoDevido casos[] = {
        {"0 days late: neither fine nor interest", "100", "1", "2", "0", "0", "0", "N", 0, 0, venc, "A", "0", "0", "100"},
        {"D 1 with the base not after the due date: a day of interest, no fine", "100", "1", "2", "0", "0", "0", "N",
         0, 1, venc, "A", "0", "1", "101"},
        {"10 days per day", "100", "0.5", "2", "0", "0", "0", "N", 0, 10, venc.addDays(10), "A", "2", "5", "107"},
        {"29 days per 30-day period: no whole period", "100", "1", "0", "0", "0", "0", "S", 30, 29, venc.addDays(29),
         "A", "0", "0", "100"},
        {"30 days per 30-day period: one period", "100", "1", "0", "0", "0", "0", "S", 30, 30, venc.addDays(30), "A",
         "0", "1", "101"},
        {"59 days per 30-day period: one whole period", "100", "1", "0", "0", "0", "0", "s", 30, 59, venc.addDays(59),
         "A", "0", "1", "101"},
        {"60 days per 30-day period: two periods", "100", "1", "0", "0", "0", "0", "S", 30, 60, venc.addDays(60), "A",
         "0", "2", "102"},
        {"periodo 0 counts as 1", "100", "1", "0", "0", "0", "0", "S", 0, 3, venc.addDays(3), "A", "0", "3", "103"},
        {"costs, payments and discount", "100", "0", "0", "7.5", "40", "5", "N", 0, 0, venc, "A", "0", "0", "62.5"},
        {"settled: nothing due", "100", "1", "2", "0", "0", "0", "N", 0, 10, venc.addDays(10), "Q", "0", "0", "0"},
        {"halves rounded away from zero to cents", "33.33", "0.033", "1.5", "0", "0", "0", "N", 0, 7, venc.addDays(7),
         "A", "0.5", "0.08", "33.91"},
        {"negative rates count as 0", "100", "-1", "-2", "0", "0", "0", "N", 0, 5, venc.addDays(5), "A", "0", "0", "100"},
        {"days capped at 10000", "1", "1", "0", "0", "0", "0", "N", 0, 50000, venc.addDays(50000), "A", "0", "100",
         "101"},
    };
    for (const CasoDoDevido &k : casos) {
        SCOPED_TRACE(k.nome);
        // Filled by position, and in another order than the table: the amount paid comes second
        // here but fifth there. Swapping two amounts would still compile.
        finance::TituloDevido t{DinheiroInvariante(k.valtit), DinheiroInvariante(k.pctit), DinheiroInvariante(k.jurdia), DinheiroInvariante(k.mulven), DinheiroInvariante(k.custas),
                                DinheiroInvariante(k.vldesc), venc, QString::fromLatin1(k.statit),
                                QString::fromLatin1(k.porPeriodo), k.periodo};
        const finance::ValorDevido v = finance::CalcularValorDevido(t, k.dias, k.base);
        EXPECT_EQ(v.multa, DinheiroInvariante(k.multa));
        EXPECT_EQ(v.juros, DinheiroInvariante(k.juros));
        EXPECT_EQ(v.total, DinheiroInvariante(k.total));
        // Only "Q" counts as settled among these rows, and then fine, interest and total are all
        // zero.
        EXPECT_EQ(v.quitado, QString::fromLatin1(k.statit) == u"Q"_s);
    }
}

// A chosen date before the due date gives way to today, while a later one is kept. The days are
// counted from the due date, never below zero and never above the maximum: from 1900 to 2024 there
// are over 45000 days, which come back as the cap.
TEST(AmountDue, BaseDateAndDaysLate)
{
    const QDate hoje(2024, 3, 25), venc(2024, 3, 20);
    EXPECT_EQ(finance::DataBaseDosJuros(venc, QDate(2024, 3, 19), hoje), hoje) << "before the due date: today";
    EXPECT_EQ(finance::DataBaseDosJuros(venc, QDate(2024, 3, 22), hoje), QDate(2024, 3, 22));
    EXPECT_EQ(finance::DiasDeAtraso(venc, QDate(2024, 3, 22)), 2);
    EXPECT_EQ(finance::DiasDeAtraso(venc, QDate(2024, 3, 1)), 0);
    EXPECT_EQ(finance::DiasDeAtraso(QDate(1900, 1, 1), hoje), finance::MaximoDeDiasDeAtraso);
}

TEST(AmountDue, ValueWithInterestForListings)
{
    const QDate venc(2024, 3, 10);
    // The empty fields are payments, costs and discount. The title is marked "N", yet the listing
    // still counts in periods of 30 days: charged by the day, the second case would owe 60,00 of
    // interest and not 2,00.
    finance::TituloDevido t{DinheiroInvariante("100"), {}, DinheiroInvariante("1"), DinheiroInvariante("2"), {}, {}, venc, u"A"_s, u"N"_s, 30};
    // Not yet due: at least one period, no fine.
    EXPECT_EQ(finance::ValorComJuros(t, QDate(2024, 3, 1)), DinheiroInvariante("101"));
    // 61 days from the day before the due date: two periods and the fine.
    EXPECT_EQ(finance::ValorComJuros(t, venc.addDays(60)), DinheiroInvariante("104"));
}

// One batch: the typed due date, the number of its first instalment, how many there are, and
// either an interval in days or the same day of each month.
struct CasoDoLote
{
    const char *nome;
    QDate vencimento;
    int primeira, quantidade, intervalo;
    bool mesmoDia;
    QList<QDate> esperado;
};

TEST(InstalmentBatch, DueDates)
{
    // By interval, instalment n falls n - 1 intervals after the typed date: number 3 at 10 days
    // from 10/01 is 30/01. Weekends are kept there, as on Sunday 10/03/2024. By same day, months
    // are counted from the batch's first date, whatever its number, and a weekend moves to Monday.
    // Each date starts from the typed day, so after 28/02 the next is 31/03 and not 28/03.
    const CasoDoLote casos[] = {
        {"interval 30 from 10/01", QDate(2024, 1, 10), 1, 3, 30, false,
         {QDate(2024, 1, 10), QDate(2024, 2, 9), QDate(2024, 3, 10)}},
        {"D from 31/01: 28 in February, 31 in March, last day of April, Saturday 31/05 to Monday",
         QDate(2025, 1, 31), 1, 5, 0, true,
         {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31), QDate(2025, 4, 30), QDate(2025, 6, 2)}},
        {"D across the year end; the first stays on its Sunday as typed", QDate(2025, 11, 30), 1, 3, 0, true,
         {QDate(2025, 11, 30), QDate(2025, 12, 30), QDate(2026, 1, 30)}},
        {"D from a first instalment above 1 moves the first as well", QDate(2025, 5, 31), 2, 2, 0, true,
         {QDate(2025, 6, 2), QDate(2025, 6, 30)}},
        {"D: a Sunday moves one day to the Monday", QDate(2025, 5, 1), 1, 2, 0, true,
         {QDate(2025, 5, 1), QDate(2025, 6, 2)}},
        {"interval counted from the instalment number", QDate(2024, 1, 10), 3, 2, 10, false,
         {QDate(2024, 1, 30), QDate(2024, 2, 9)}},
        {"quantity 0: no dates", QDate(2024, 1, 10), 1, 0, 30, false, {}},
    };
    for (const CasoDoLote &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(finance::VencimentosDoLote(k.vencimento, k.primeira, k.quantidade, k.intervalo, k.mesmoDia),
                  k.esperado);
    }
}

// Each share is rounded to cents and the last takes the rest, so the sum stays exact. 100,00 in
// three gives 33,33 twice and 33,34. The rest can be smaller too: half of 0,05 rounds up to 0,03
// and leaves 0,02.
TEST(Grouping, LastInstalmentTakesTheCentsLeft)
{
    EXPECT_EQ(finance::ParcelasDoAgrupamento(DinheiroInvariante("150"), 3), (QList<Currency>{DinheiroInvariante("50"), DinheiroInvariante("50"), DinheiroInvariante("50")}));
    EXPECT_EQ(finance::ParcelasDoAgrupamento(DinheiroInvariante("100"), 3),
              (QList<Currency>{DinheiroInvariante("33.33"), DinheiroInvariante("33.33"), DinheiroInvariante("33.34")}));
    EXPECT_EQ(finance::ParcelasDoAgrupamento(DinheiroInvariante("0.05"), 2), (QList<Currency>{DinheiroInvariante("0.03"), DinheiroInvariante("0.02")}));
    // No instalments is refused with an error before any division could take place.
    EXPECT_THROW(finance::ParcelasDoAgrupamento(DinheiroInvariante("10"), 0), Error);
}

TEST(ReceiptOfTheBatch, ReferenceLinesAndMonthSuffix)
{
    // The list comes with a comma and space after each title, the last included, as ConfirmarBaixa
    // returns it. The suffix follows directly, giving 56 characters, so one line is enough.
    const auto um = finance::MontarReferencias(u"123/1, "_s, QDate(2025, 3, 10));
    EXPECT_EQ(um.ref1, u"REF PAGAMENTO DO(S) TÍTULO (S) 123/1, DO MÊS DE MAR/2025"_s);
    EXPECT_TRUE(um.ref2.isEmpty());
    EXPECT_TRUE(um.ref3.isEmpty());
    // Three titles make a reference of 52 characters: no suffix at all.
    const auto tres = finance::MontarReferencias(u"101/1, 101/2, 102/1, "_s, QDate(2025, 3, 10));
    EXPECT_EQ(tres.ref1, u"REF PAGAMENTO DO(S) TÍTULO (S) 101/1, 101/2, 102/1, "_s);
    EXPECT_TRUE(tres.ref2.isEmpty());
    // A long list goes on in the second line, which takes the suffix when short.
    const auto longa = finance::MontarReferencias(u"1001/1, 1001/2, 1002/1, 1002/2, 1003/1, 1003/2, "_s,
                                                  QDate(2024, 12, 5));
    // The fixed text takes 31 characters and the line ends at 60, which leaves 29 for the list.
    // The cut goes by length alone and falls inside 1002/2, whose last digit opens the second
    // line.
    EXPECT_EQ(longa.ref1, u"REF PAGAMENTO DO(S) TÍTULO (S) 1001/1, 1001/2, 1002/1, 1002/"_s);
    EXPECT_EQ(longa.ref2, u"2, 1003/1, 1003/2, DO MÊS DE DEZ/2024"_s);
}

TEST(ChequeEntry, RemainderShortAndExact)
{
    // A cheque with every required field filled, so that a refusal further down can come only from
    // the field a case spoils.
    auto cheque = [](const char *valor) {
        finance::ChequeRecebido c;
        c.banco = u"001"_s;
        c.agencia = u"1234"_s;
        c.conta = u"55555"_s;
        c.nrcheque = u"000101"_s;
        c.nomecli = u"MARIA SOUZA"_s;
        c.vencto = QDate(2024, 4, 25);
        c.valor = DinheiroInvariante(valor);
        c.codred = 120;
        return c;
    };
    // In batch mode the cheques have to cover 100,00. A remainder below 0,50 is taken as zero: 60
    // + 39,51 leaves 0,49 and is covered, while 60 + 39,50 leaves 0,50 and is not.
    finance::EntradaDeCheques lote(finance::EntradaDeCheques::Modo::Lote, DinheiroInvariante("100"));
    lote.Adicionar(cheque("60"));
    EXPECT_EQ(lote.saldo(), DinheiroInvariante("40"));
    EXPECT_FALSE(lote.cobre()) << "60 of 100 is short";
    lote.Adicionar(cheque("39.51"));
    EXPECT_EQ(lote.saldo(), DinheiroInvariante("0")) << "0,49 left counts as covered";
    EXPECT_TRUE(lote.cobre());
    // The index counts from zero, so the 39,51 cheque goes and the balance returns to 40,00.
    lote.Remover(1);
    EXPECT_EQ(lote.saldo(), DinheiroInvariante("40"));
    lote.Adicionar(cheque("39.50"));
    EXPECT_EQ(lote.saldo(), DinheiroInvariante("0.50")) << "0,50 asks for another cheque";
    EXPECT_FALSE(lote.cobre());

    finance::EntradaDeCheques livre(finance::EntradaDeCheques::Modo::Livre, DinheiroInvariante("100"));
    livre.Adicionar(cheque("10"));
    EXPECT_EQ(livre.saldo(), DinheiroInvariante("0")) << "free entry has nothing to cover";

    // One refusal: the change that spoils a good cheque, the field the error must name, and its
    // full message.
    struct Caso
    {
        const char *nome;
        std::function<void(finance::ChequeRecebido &)> estragar;
        finance::ErroNoCheque::Campo campo;
        const char *mensagem;
    };
    using C = finance::ErroNoCheque::Campo;
    const Caso recusas[] = {
        {"blank bank", [](auto &c) { c.banco = u"  "_s; }, C::Banco, "Você precisa informar o banco informado no cheque"},
        {"no number", [](auto &c) { c.nrcheque.clear(); }, C::Numero, "Você precisa informar o número informado no cheque"},
        {"no due date", [](auto &c) { c.vencto = {}; }, C::Vencimento,
         "Você precisa informar o vencimento informado no cheque"},
        {"value 0,00", [](auto &c) { c.valor = {}; }, C::Valor, "Você precisa informar o valor informado no cheque"},
        {"no account", [](auto &c) { c.codred = 0; }, C::ContaCredito,
         "Informar a conta do Plano de Contas para Recebimentos por Cheques!"},
    };
    for (const Caso &k : recusas) {
        SCOPED_TRACE(k.nome);
        // A fresh cheque for each case, so that one spoiled field does not carry over to the next.
        finance::ChequeRecebido c = cheque("10");
        k.estragar(c);
        try {
            livre.Adicionar(c);
            ADD_FAILURE() << "accepted";
        } catch (const finance::ErroNoCheque &e) {
            EXPECT_EQ(e.campo(), k.campo);
            EXPECT_EQ(e.message(), QString::fromUtf8(k.mensagem));
        }
    }
    // The one left is the 10,00 cheque added before the refusals.
    EXPECT_EQ(livre.cheques().size(), 1) << "a refused cheque is not added";
}

} // namespace
} // namespace vx::test
