/*
 * Checks the settlement of a receivable title, from the charges computed for a date to the rows
 * stored. The first tests call plain functions for charges, dates, cash-book entries and receipt
 * lines, and need no database. The write tests then join those steps: a title is read with
 * TituloPorChave, its charges are computed, a PedidoDeBaixa is filled in and GravarBaixa stores
 * it. Results are read back from T_REC, T_RECB and T_FLUXOCX. A request holds the title as it was
 * when read, so it has to be built again after each settlement.
 */
#include "finance/receivables/BaixaDeReceber.h"
#include "tests/support/GoldenFolder.h"
#include "finance/receivables/ReciboDaBaixa.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "tests/finance/FinanceFixture.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace vx;
using namespace vx::finance;
using namespace Qt::StringLiterals;

namespace {

// The text must be a valid number with a decimal point, such as "2.50", because the parsed result
// is dereferenced directly.
Currency r(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

// ---- What the screen computes for a date ----

struct Charges
{
    // Becomes part of the gtest name, so it must be unique in the suite and use only letters,
    // digits and underscores.
    const char *name;
    int daysLate;          // settlement date less the due date
    const char *jurdia;
    const char *mulven;
    // "N" charges jurdia per day late; "S" charges it per complete period of periodo days.
    const char *porPeriodo;
    int periodo;
    qint64 dias;
    const char *juros, *multa, *total;
};

class SettlementCharges : public ::testing::TestWithParam<Charges>
{
};

TEST_P(SettlementCharges, DaysInterestFineAndTotalOfTheDate)
{
    const Charges &c = GetParam();
    TituloParaBaixa t;
    // With a face value of 100, a percentage reads directly as an amount: a fine of 2 % is 2.00.
    t.valtit = r("100");
    t.ventit = QDate(2024, 3, 1);
    t.jurdia = r(c.jurdia);
    t.mulven = r(c.mulven);
    t.jurosPorPeriodo = QString::fromLatin1(c.porPeriodo);
    t.periodo = c.periodo;
    t.custas = r("0");
    const CalculoDaBaixa b = CalcularBaixa(t, t.ventit.addDays(c.daysLate));
    EXPECT_EQ(b.dias, c.dias);
    EXPECT_EQ(b.juros, r(c.juros));
    EXPECT_EQ(b.multa, r(c.multa));
    EXPECT_EQ(b.total, r(c.total));
}

// At 0.333 % for 3 days the interest is 0.999, rounded once to 1.00; rounding each day would give
// 0.99. With a period of 30, 29 days hold no complete period and 45 hold one, while the fine is
// due in full in both. A period of 0 counts as one day, so 45 days at 1 % make 45. Before the due
// date dias is negative, but neither interest nor fine is.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettlementCharges,
    ::testing::Values(Charges{"early_days_shown_negative_nothing_charged", -3, "1", "2", "N", 0, -3, "0", "0", "100"},
                      Charges{"due_day", 0, "1", "2", "N", 0, 0, "0", "0", "100"},
                      Charges{"daily_interest_rounded_once", 3, "0.333", "2", "N", 0, 3, "1", "2", "103"},
                      Charges{"29_days_with_period_30", 29, "1", "2", "S", 30, 29, "0", "2", "102"},
                      Charges{"45_days_with_period_30", 45, "1", "2", "S", 30, 45, "1", "2", "103"},
                      Charges{"no_period_counts_one_day", 45, "1", "0", "S", 0, 45, "45", "0", "145"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettlementDate, RetroactiveLimitAndStartingDate)
{
    const QDate hoje(2024, 3, 25);
    bool limitada = false;
    // Ten days back from 25 March is 15 March, so an earlier date is raised to it and the flag
    // tells the caller.
    EXPECT_EQ(LimitarDataDaBaixa(QDate(2024, 3, 1), hoje, 10, false, &limitada), QDate(2024, 3, 15));
    EXPECT_TRUE(limitada);
    // The flag is still true from the call before, so this also checks that the function writes
    // false and does not merely leave it untouched.
    EXPECT_EQ(LimitarDataDaBaixa(QDate(2024, 3, 1), hoje, 10, true, &limitada), QDate(2024, 3, 1));
    EXPECT_FALSE(limitada) << "an administrator keeps the date";
    EXPECT_EQ(LimitarDataDaBaixa(QDate(2024, 3, 1), hoje, 0, false), QDate(2024, 3, 1)) << "0 = no limit";
    // The limit itself is allowed: a date exactly ten days back is kept.
    EXPECT_EQ(LimitarDataDaBaixa(QDate(2024, 3, 15), hoje, 10, false), QDate(2024, 3, 15));
    // The second date is used when it is later than the first, as 20 March is against 10 March.
    // Against 21 March it would come too early, and today is taken instead.
    EXPECT_EQ(DataInicialDaBaixa(QDate(2024, 3, 10), QDate(2024, 3, 20), hoje), QDate(2024, 3, 20));
    EXPECT_EQ(DataInicialDaBaixa(QDate(2024, 3, 21), QDate(2024, 3, 20), hoje), hoje);
    EXPECT_EQ(DataInicialDaBaixa(QDate(2024, 3, 10), QDate(), hoje), hoje) << "from the menu: today";
}

// ---- The postings ----

struct Entry
{
    int codred;
    const char *status;
    // Has no sign of its own; status tells a credit (C) from a debit (D).
    const char *valor;
};

struct Postings
{
    const char *name;
    // What was already received on the title. With "60" on a face value of 100, only 40 of
    // principal is left.
    const char *pctit;
    const char *recebido;
    const char *juros, *multa, *custas, *desconto;
    ContasDaBaixaDoTitulo contas;
    // This flag, lancar set to false, or chequesLancados set to true each keep the principal and
    // the charges out of the cash book. The boleto fee is posted regardless.
    bool peddoc = false;
    bool lancar = true;
    bool chequesLancados = false;
    const char *taxa = "0";
    // In posting order, since the entries are compared by position: principal, interest, fine,
    // costs, discount, fee, leaving out those that do not apply.
    std::vector<Entry> expected;
};

class SettlementPostings : public ::testing::TestWithParam<Postings>
{
};

TEST_P(SettlementPostings, EntriesAddUpToTheAmountReceived)
{
    const Postings &c = GetParam();
    PedidoDeBaixa p;
    p.titulo.nrtit = 7;
    p.titulo.seqtit = 2;
    p.titulo.codred = 500;
    p.titulo.codpor = 341;
    p.titulo.valtit = r("100");
    p.titulo.pctit = r(c.pctit);
    p.titulo.txEmisbol = r(c.taxa);
    p.titulo.decli = u"MARIA SOUZA"_s;
    p.dataDaBaixa = QDate(2024, 3, 25);
    p.recebido = r(c.recebido);
    p.juros = r(c.juros);
    p.multa = r(c.multa);
    p.custas = r(c.custas);
    p.desconto = r(c.desconto);
    p.cdtpg = 1;
    p.historico = u"MARIA SOUZA"_s;
    p.lancarNoCaixa = c.lancar;
    const QList<LancamentoNoCaixa> got =
        LancamentosDaBaixa(p, c.contas, c.peddoc, c.chequesLancados, {1, u"CAIXA1"_s, false});
    // Fatal, because the loop indexes expected by the position in got.
    ASSERT_EQ(got.size(), qsizetype(c.expected.size()));
    Currency saldo;
    for (qsizetype i = 0; i < got.size(); ++i) {
        const Entry &e = c.expected[std::size_t(i)];
        EXPECT_EQ(got[i].codred, e.codred) << i;
        EXPECT_EQ(got[i].status, QString::fromLatin1(e.status)) << i;
        EXPECT_EQ(got[i].valor, r(e.valor)) << i;
        EXPECT_EQ(got[i].tpimp, u"R"_s);
        EXPECT_EQ(got[i].codpor, 341);
        EXPECT_EQ(got[i].datalan, QDate(2024, 3, 25));
        // The fee is recognised by its account together with the debit, as a discount is a debit
        // too but on the interest account. It has its own document form, R-7/2 against R7/2, and
        // stays out of the sum because it is not money from the customer.
        const bool taxa = got[i].codred == c.contas.taxaDoBoleto && got[i].status == u"D"_s && r(c.taxa) > Currency();
        EXPECT_EQ(got[i].numdoc, taxa ? u"R-7/2"_s : u"R7/2"_s);
        if (!taxa)
            saldo += got[i].status == u"C"_s ? got[i].valor : -got[i].valor;
    }
    // With one of the three switches in effect only the fee is left, so there is no sum to compare
    // with the amount received.
    if (c.lancar && !c.peddoc && !c.chequesLancados)
        EXPECT_EQ(saldo, r(c.recebido)) << "the entries add up to the money received";
}

// The accounts in order: interest 202, fine 201, costs 204 and boleto fee 203. An account of 0
// means not configured.
constexpr ContasDaBaixaDoTitulo Configuradas{202, 201, 204, 203};

// Money covers the open principal first and only the excess is split. 40 of 100 is all principal
// even with 10 of charges due, while 110 gives 100, 5, 2 and 3. A discount is a debit against the
// interest: 100 + 5 - 1 = 104. Interest without an account stays in the principal, so 107 becomes
// 105 and 2. After 60 received, a payment of 45 is 40 of principal and 5 of interest.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettlementPostings,
    ::testing::Values(
        Postings{"part_payment_is_principal", "0", "40", "5", "2", "3", "0", Configuradas, false, true, false, "0",
                 {{500, "C", "40"}}},
        Postings{"interest_5_fine_2_costs_3", "0", "110", "5", "2", "3", "0", Configuradas, false, true, false, "0",
                 {{500, "C", "100"}, {202, "C", "5"}, {201, "C", "2"}, {204, "C", "3"}}},
        Postings{"discount_1_against_interest_5", "0", "104", "5", "0", "0", "1", Configuradas, false, true, false,
                 "0", {{500, "C", "100"}, {202, "C", "5"}, {202, "D", "1"}}},
        // Paid exactly the face value: it is principal, however it was made up.
        Postings{"discount_5_with_interest_5_no_debit", "0", "100", "5", "0", "0", "5", Configuradas, false, true,
                 false, "0", {{500, "C", "100"}}},
        Postings{"unconfigured_interest_stays_in_the_principal", "0", "107", "5", "2", "0", "0",
                 ContasDaBaixaDoTitulo{0, 201, 204, 203}, false, true, false, "0", {{500, "C", "105"}, {201, "C", "2"}}},
        Postings{"balance_paid_after_a_part", "60", "45", "5", "0", "0", "0", Configuradas, false, true, false, "0",
                 {{500, "C", "40"}, {202, "C", "5"}}},
        Postings{"boleto_fee_always", "0", "100", "0", "0", "0", "0", Configuradas, false, true, false, "2.50",
                 {{500, "C", "100"}, {203, "D", "2.50"}}},
        Postings{"peddoc_posts_only_the_fee", "0", "100", "0", "0", "0", "0", Configuradas, true, true, false, "2.50",
                 {{203, "D", "2.50"}}},
        Postings{"declined_posts_only_the_fee", "0", "100", "0", "0", "0", "0", Configuradas, false, false, false,
                 "2.50", {{203, "D", "2.50"}}},
        Postings{"cheques_booked_post_only_the_fee", "0", "100", "0", "0", "0", "0", Configuradas, false, true, true,
                 "2.50", {{203, "D", "2.50"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The receipt ----

TEST(SettlementReceipt, TheThirtyTwoLinesOfTheLastOpenTitle)
{
    // Amounts the receipt formats itself are Currency; the others arrive as finished text with a
    // decimal comma. The empty outros makes this the receipt for a customer's last open title.
    DadosDoReciboDaBaixa d;
    d.numero = 42;
    d.recebido = r("1234.56");
    d.cliente = u"MARIA SOUZA"_s;
    d.titulo = u"7"_s;
    d.parcela = u"2"_s;
    d.vencimento = u"01/03/2024"_s;
    d.numnf = u"555"_s;
    d.dias = u"24"_s;
    d.jurosAoDia = u"0,33"_s;
    d.multa = u"2,00"_s;
    d.custas = u"0,00"_s;
    d.descontos = u"0,00"_s;
    d.valtit = r("1200");
    d.pctitAnterior = r("0");
    d.total = r("1234.56");
    d.outros = {};
    d.emissao = QDateTime(QDate(2024, 3, 25), QTime(10, 0, 5));
    d.apelido = u"CENTRO"_s;
    const QStringList lines = LinhasDoReciboDaBaixa(d);
    ASSERT_EQ(lines.size(), 32);
    // The comparison is on Latin-1 bytes with a line feed after each line, the last included, so
    // the golden file has to be kept in that encoding.
    vx::test::compareWithGolden(QStringLiteral(VX_FINANCE_TEST_DATA "/recibo_da_baixa/ultimo_titulo.txt"),
                      (lines.join(u'\n') + u'\n').toLatin1());
}

// ---- Writing a settlement ----

class SettlementWriteTest : public test::FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Costs need both this setting and the account row below; with no account set, a charge is
        // booked with the principal.
        db().command(u"UPDATE T_CONFIG SET CTCUSTASREC = 204"_s);
        db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (204, 'CUSTAS RECEBIDAS', 'C', 'A')"_s);
        // Title 7/2 has a face value of 100, was due on 1 March and has its own rates, so on 25
        // March it is 24 days late.
        m_autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    }

    // Builds the request the screen would send, from the title as the given session sees it now.
    // The computed total takes earlier settlements into account, so a second payment needs a new
    // call after the first is stored.
    PedidoDeBaixa pedido(const char *recebido, Session &s)
    {
        PedidoDeBaixa p;
        p.titulo = *TituloPorChave(s, m_autocod, 1);
        p.dataDaBaixa = hoje();
        p.calculo = CalcularBaixa(p.titulo, p.dataDaBaixa);
        p.juros = p.calculo.juros;
        p.multa = p.calculo.multa;
        p.custas = p.titulo.custas;
        p.desconto = p.titulo.vldesc;
        p.recebido = reais(recebido);
        p.cdtpg = 1;
        // Ends up in PORTBAIXA of the settlement row.
        p.portador = 341;
        p.historico = p.titulo.decli;
        return p;
    }

    AutorDaBaixa autor() const { return {1, u"CAIXA1"_s, false}; }
    QDateTime agora() const { return m_relogio.now(); }

    int m_autocod = 0;
};

TEST_P(SettlementWriteTest, TheSettlementStampsTheTitleWithTheServersClock)
{
    // The two server readings enclose the write, so the stamps are checked against an interval and
    // not against agora(), the test's own clock.
    const QDateTime antes = agoraNoServidor();
    const BaixaFeita feita = GravarBaixa(db(), pedido("50", db()), autor(), agora());
    const QDateTime depois = agoraNoServidor();
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, {m_autocod}, antes, depois);
    // The settlement row too: the day's import finds it by that moment.
    esperarCarimboDoServidor(u"T_RECB"_s, u"DTREGISTRO"_s, {static_cast<int>(feita.recibo)}, antes, depois);
}

TEST_P(SettlementWriteTest, ThePartThenTheRestSettleTheTitle)
{
    PedidoDeBaixa p = pedido("50", db());
    // 24 days late at 0,33 % a day: 7,92 of interest; fine 2 %: 2,00.
    EXPECT_EQ(p.calculo.juros, reais("7.92"));
    EXPECT_EQ(p.calculo.multa, reais("2"));
    EXPECT_EQ(p.calculo.total, reais("109.92"));
    const BaixaFeita primeira = GravarBaixa(db(), p, autor(), agora());
    EXPECT_EQ(primeira.statit, u"A"_s);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {m_autocod}), QStringList{u"A|50.00"_s});
    // SALDO is what is left of the face value, 100 - 50 = 50, without the interest and fine still
    // due.
    EXPECT_EQ(rows(u"SELECT CODREC, VALOR, SALDO, PORTBAIXA, CDTPG, CODUSU FROM T_RECB WHERE AUTOCOD = ?"_s,
                   {primeira.recibo}),
              QStringList{u"%1|50.00|50.00|341|1|CAIXA1"_s.arg(m_autocod)});

    // The total is 50 + 7.92 + 2 = 59.92. Interest is still computed on the full 100; on the
    // remaining 50 it would be only 3.96.
    PedidoDeBaixa resto = pedido("59.92", db());
    EXPECT_EQ(resto.calculo.total, reais("59.92")) << "the next total counts what was received";
    const BaixaFeita segunda = GravarBaixa(db(), resto, autor(), agora());
    EXPECT_EQ(segunda.statit, u"Q"_s);
    EXPECT_GT(segunda.recibo, primeira.recibo);
    // PCTIT counts all the money received, charges included, so it ends above the face value of
    // 100.
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {m_autocod}), QStringList{u"Q|109.92"_s});
    // 50,00 as principal; then 50,00 of principal, 7,92 and 2,00 on their accounts; the 2,50 fee of ITAU twice.
    EXPECT_EQ(rows(u"SELECT CODRED, STATUS, VALOR, TPIMP, NUMDOC FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"500|C|50.00|R|R7/2"_s, u"203|D|2.50|R|R-7/2"_s, u"500|C|50.00|R|R7/2"_s,
                           u"202|C|7.92|R|R7/2"_s, u"201|C|2.00|R|R7/2"_s, u"203|D|2.50|R|R-7/2"_s}));
    // Credits alone equal the two payments, 50 + 59.92; the fee debits are left out.
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE STATUS = 'C'"_s), reais("109.92"));

    const ResumoDosTitulosEmAberto outros = ResumirTitulosEmAberto(db(), 10, 1, agora());
    EXPECT_EQ(outros.quantidade, 0) << "the last open title was settled";
}

TEST_P(SettlementWriteTest, RatesFallBackToTheCompanyAndTheRefusalsWriteNothing)
{
    // JURDIA and MULVEN are not given, so reading this title has to look to company 2 for its
    // rates, and the interest comes out as zero.
    const int semTaxas = procedures::sql::insert(db(), u"T_REC"_s,
                                                 {{u"CODEMP"_s, 2}, {u"NRTIT"_s, 8}, {u"SEQTIT"_s, 1},
                                                  {u"CODCLI"_s, 10}, {u"EMPCLI"_s, 1}, {u"CODPOR"_s, 237},
                                                  {u"CODRED"_s, 500},
                                                  {u"VALTIT"_s, 100}, {u"VENTIT"_s, QDate(2024, 3, 1).startOfDay()},
                                                  {u"STATIT"_s, u"A"_s}},
                                                 u"AUTOCOD"_s)
                              .toInt();
    const std::optional<TituloParaBaixa> t = TituloPorChave(db(), semTaxas, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->jurdia, Currency()) << "company 2 has no interest";
    EXPECT_EQ(TituloPorChave(db(), m_autocod, 1)->jurdia, reais("0.33"));
    // With its own rates cleared, the title must read the same 0.33 and 2 as before, now taken
    // from company 1.
    db().command(u"UPDATE T_REC SET JURDIA = NULL, MULVEN = NULL WHERE AUTOCOD = ?"_s, {m_autocod});
    const TituloParaBaixa daEmpresa = *TituloPorChave(db(), m_autocod, 1);
    EXPECT_EQ(daEmpresa.jurdia, reais("0.33"));
    EXPECT_EQ(daEmpresa.mulven, reais("2"));

    struct Refused
    {
        const char *name;
        std::function<void(PedidoDeBaixa &)> change;
        const char *message;
    };
    // Turns on the rule that a title is settled only from its own company, which the last case
    // needs: its title belongs to company 2 and the author is logged into company 1.
    db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'S'"_s);
    const Refused refused[] = {
        {"zero", [](PedidoDeBaixa &p) { p.recebido = Currency(); }, "Valor 0,00 inválido!"},
        {"tomorrow", [this](PedidoDeBaixa &p) { p.dataDaBaixa = hoje().addDays(1); },
         "A data de baixa não pode ser maior que a data de hoje!"},
        {"no account", [](PedidoDeBaixa &p) { p.titulo.codred = 0; }, "Informar a conta!"},
        {"other company", [&](PedidoDeBaixa &p) { p.titulo = *TituloPorChave(db(), semTaxas, 2); },
         "Este Título só poderá ser baixado se logado na empresa 002"},
    };
    // Each case starts from a new, valid request for 10 and alters one thing, so the refusal can
    // only come from that change. The message is compared in full.
    for (const Refused &c : refused) {
        PedidoDeBaixa p = pedido("10", db());
        c.change(p);
        try {
            GravarBaixa(db(), p, autor(), agora());
            ADD_FAILURE() << c.name;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
    // Counted once after all the cases: a row left by one of them would show here.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
}

TEST_P(SettlementWriteTest, AFailureAtAnyStatementLeavesNothing)
{
    // Fails the write to one table at a time. The title is open again after each round, which is
    // why one title serves all four.
    for (const char *table : {"T_REC", "T_RECB", "T_FLUXOCX", "T_CHEQUES"}) {
        const bool update = QLatin1String(table) == QLatin1String("T_REC");
        injetarFalha(QString::fromLatin1(table), update ? u"UPDATE"_s : u"INSERT"_s);
        PedidoDeBaixa p = pedido("109.92", db());
        // A cheque is added only in this round, so that there is an insert into T_CHEQUES to fail.
        // It covers the whole 109.92, and the payment type changes with it.
        if (QLatin1String(table) == QLatin1String("T_CHEQUES")) {
            ChequeRecebido c;
            c.banco = u"001"_s;
            c.agencia = u"1234"_s;
            c.conta = u"55555"_s;
            c.nrcheque = u"000123"_s;
            c.nomecli = u"MARIA SOUZA"_s;
            c.emissao = hoje();
            c.vencto = hoje();
            c.valor = reais("109.92");
            c.codred = 120;
            p.cheques << c;
            p.cdtpg = 4;
        }
        EXPECT_THROW(GravarBaixa(db(), p, autor(), agora()), Error) << table;
        // Removed before the next round; otherwise this table's failure could stop the settlement
        // before it reached the table then under test.
        test::removeInjectedFailure(db(), QString::fromLatin1(table));
        EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {m_autocod}), QStringList{u"A|0.00"_s})
            << table;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0) << table;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0) << table;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHEQUES"_s), 0) << table;
    }
}

TEST_P(SettlementWriteTest, TwoTerminalsSettlingOneTitleBookItOnce)
{
    // Both terminals read the title open, then both settle it.
    const PedidoDeBaixa lido = pedido("109.92", db());
    // The request was read once, before either terminal wrote, so the one that comes second holds
    // an outdated title. GravarBaixa has to judge by the row's current state and refuse it.
    ExigirUmSoTerminal(EmDoisTerminais([&](Session &s) { GravarBaixa(s, lido, autor(), agora()); }));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 1);
    // Three credits make one settlement: 100 of principal, 7.92 of interest and 2 of fine. Booked
    // twice there would be six, and PCTIT would not stay at 109.92.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE STATUS = 'C'"_s), 3);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {m_autocod}), QStringList{u"Q|109.92"_s});
}

VX_DB_TEST_SUITE(SettlementWriteTest);

} // namespace
