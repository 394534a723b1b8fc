/*
 * Checks the payroll from due dates to cash book. The plain tests call the static functions of
 * FolhaDePagamento with employees, charges and dates built in memory, and compare the payables
 * with amounts worked by hand. The database tests follow the order of real use: load the work
 * list, store days and hours, run the payroll into t_pagFunc, then let BaixaDaFolha settle those
 * rows into t_pagBFunc and t_fluxocx. Refusals are checked together with the tables, which must
 * stay as they were. The current date is always passed in, so the results do not depend on the day
 * the tests run.
 */
#include "core/db/Session.h"
#include "registers/service/FolhaDePagamento.h"
#include "core/db/ValoresSql.h"
#include "tests/registers/service/FolhaFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// The message of a call's refusal; empty when it was not refused.
QString Recusa(const std::function<void()> &chamada)
{
    // Just Error counts as a refusal; any other exception passes through and fails the test that
    // made the call.
    try {
        chamada();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

// A charge by rate for salaries from de to ate. With incidir true its amount is taken off the net;
// with false it is payable but leaves the net alone.
EncargoDaFolha Taxa(int codred, const char16_t *de, const char16_t *ate, double aliquota, bool incidir = true)
{
    EncargoDaFolha e;
    e.codred = codred;
    e.de = R(de);
    e.ate = R(ate);
    e.aliquota = aliquota;
    e.incidir = incidir;
    return e;
}

// A charge of a fixed amount rather than a rate, with a band wide enough for every salary used
// here.
EncargoDaFolha Cota(int codred, const char16_t *valor)
{
    EncargoDaFolha e;
    e.codred = codred;
    e.de = Currency();
    e.ate = R(u"99999");
    e.cota = R(valor);
    return e;
}

// A salary of 2200 with no overtime and no dependants, so each case adds just what it is about.
FuncionarioDaFolha Funcionario(int dias = 30)
{
    FuncionarioDaFolha f;
    f.cdcli = 10;
    f.decli = u"MARIA DA SILVA"_s;
    f.salario = Currency::fromInt(2200);
    f.dias = dias;
    f.admissao = QDate(2020, 3, 10);
    f.banco = 1;
    f.conta = u"1234-5"_s;
    return f;
}

const QDate Junho(2024, 6, 5); // a 30-day month
// In the first half of the year, which puts the 13th salary in November; a case further down uses
// 1 July to get December.
const QDate Hoje(2024, 5, 20);
// The bank and account the charges are paid from, unlike the employee's own bank 1 and account
// 1234-5, so a payable booked to the wrong side does not compare equal.
const BancoDaFolha Banco{9, u"77-1"_s};

// A payable on the employee's own account. The date is a parameter because the 13th salary and the
// vacation fall due later than the run.
ContaDaFolha DoFuncionario(int codred, int prioridade, const QDate &d, const char16_t *valor)
{
    return {codred, prioridade, d, R(valor), 1, u"1234-5"_s};
}

// A payable on the payroll's account, due on the run's own date.
ContaDaFolha DaFolha(int codred, int prioridade, const char16_t *valor)
{
    return {codred, prioridade, Junho, R(valor), 9, u"77-1"_s};
}

// The cases follow three steps: take the payment day in this month or the next, shorten it to the
// month's last day if need be, and move a Sunday to the Monday. A move that would leave the month
// is refused. Day 31 for June 2024 becomes the 30th, a Sunday, and the Monday is 1 July, so there
// is no due date.
TEST(FolhaDePagamento, DueDates)
{
    struct Caso
    {
        QDate hoje;
        int dia;
        bool proximo;
        QDate esperado; // none: refused
    };
    const QList<Caso> casos{
        {QDate(2026, 12, 10), 5, true, QDate(2027, 1, 5)},   // December into January of the next year
        {QDate(2025, 12, 10), 4, true, QDate(2026, 1, 5)},   // 4 January 2026 is a Sunday
        {QDate(2024, 5, 20), 5, false, QDate(2024, 5, 6)},   // 5 May 2024 is a Sunday
        {QDate(2025, 5, 20), 31, true, QDate(2025, 6, 30)},  // June has no 31st
        {QDate(2024, 5, 20), 31, true, QDate()},             // and 30 June 2024 is a Sunday: July's 1st is refused
        {QDate(2024, 6, 3), 30, false, QDate()},             // the same from a payment day of 30
        {QDate(2025, 3, 3), 30, false, QDate(2025, 3, 31)},  // 30 March 2025 is a Sunday, the 31st is March's
        {QDate(2024, 1, 15), 30, true, QDate(2024, 2, 29)},  // nor February a 30th
    };
    for (const Caso &c : casos) {
        // An invalid QDate in the table stands for a refusal, so such a case must throw instead of
        // returning a date.
        if (c.esperado.isValid())
            EXPECT_EQ(FolhaDePagamento::Vencimento(c.hoje, c.dia, c.proximo), c.esperado) << c.hoje.toString().toStdString();
        else
            EXPECT_THROW(FolhaDePagamento::Vencimento(c.hoje, c.dia, c.proximo), Error) << c.hoje.toString().toStdString();
    }
    // The vacation falls due on the admission's day and month in the year after the run: admitted
    // 10 March 2020 and run in June 2024, it is 10 March 2025. An admission on 29 February gives
    // the 28th when that year has no 29th.
    EXPECT_EQ(FolhaDePagamento::VencimentoDasFerias(QDate(2020, 3, 10), QDate(2024, 6, 5)), QDate(2025, 3, 10));
    EXPECT_EQ(FolhaDePagamento::VencimentoDasFerias(QDate(2020, 2, 29), QDate(2022, 6, 5)), QDate(2023, 2, 28));
}

TEST(FolhaDePagamento, PayablesWorkedByHand)
{
    const ConfiguracaoDaFolha c = Configuracao();
    struct Caso
    {
        const char *nome;
        FuncionarioDaFolha funcionario;
        QList<EncargoDaFolha> encargos;
        QList<ContaDaFolha> esperado;
    };
    // Fifteen of June's 30 days pay half of 2200, which is 1100.
    FuncionarioDaFolha quinze = Funcionario(15);
    FuncionarioDaFolha completo = Funcionario();
    // Ten hours at 50 % give 150, that is 15 an hour on an hourly 10. The half-month employee
    // below earns the same 150, so the hourly value comes from the monthly salary and not from the
    // days paid.
    completo.horas = {{1, HoraExtra50, 50, 10}};
    // Born in 2000 and not disabled, this dependant lowers the income tax. The tax of 146,17 is
    // 7.5 % of about 1948.9: the gross 2350 less 211,50 of social security and about 189.6 for the
    // dependant. Since 1948.9 lies in the 0 % band, the band must be chosen before the dependant
    // is taken off and the rate applied after.
    completo.dependentes = {{QDate(2000, 1, 1), false}};
    FuncionarioDaFolha familia = Funcionario();
    // On the June due date the children are 5 and 15, and the third is an adult marked disabled.
    // The first and the last qualify, which gives two quotas of 62,04.
    familia.dependentes = {{QDate(2019, 1, 1), false}, {QDate(2009, 1, 1), false}, {QDate(1990, 1, 1), true}};
    // Fifteen days and overtime: base, gross and monthly salary all differ.
    FuncionarioDaFolha meioMes = Funcionario(15);
    // Half the salary and the overtime make a gross of 1250, so 9 % is 112,50 and the net 1137,50.
    // The 13th and the vacation stay at 183,33 and 244,42, as for a whole month.
    meioMes.horas = {{1, HoraExtra50, 50, 10}};
    FuncionarioDaFolha alto = Funcionario();
    // Above the ceiling of 7000 the charge is 14 % of 7000, or 980, and the net 9020. The one
    // band's rate covers the whole amount; the 9 % of the lower band is not added to it.
    alto.salario = Currency::fromInt(10000);
    // Two overtime kinds, only the first worked: neither is a charge on the gross.
    FuncionarioDaFolha duasHoras = Funcionario();
    duasHoras.horas = {{1, HoraExtra50, 50, 10}, {2, HoraExtra50 + 1, 100, 0}};
    // The 13th salary's rate is a plain factor, 2200 x 0.083333 = 183,33, while the other rates
    // are percentages, 2200 x 11.11 % = 244,42. A band ending at 0 has no upper limit, which is
    // how 8 % reaches a salary of 2200.
    const QList<Caso> casos{
        {"whole month, nothing else: the net is the salary", Funcionario(), {},
         {DoFuncionario(Salario, 1, Junho, u"2200")}},
        {"fifteen of thirty days", quinze, {}, {DoFuncionario(Salario, 1, Junho, u"1100")}},
        {"overtime, social security deducted and income tax with a dependant",
         completo,
         {Taxa(Inss, u"0", u"3000", 9), Taxa(Irrf, u"2000", u"2800", 7.5), Taxa(Irrf, u"0", u"1999,99", 0)},
         {DoFuncionario(HoraExtra50, 2, Junho, u"150"), DaFolha(Inss, 3, u"211,50"), DaFolha(Irrf, 4, u"146,17"),
          DoFuncionario(Salario, 1, Junho, u"1992,33")}},
        {"13th salary and vacation provisions are not deducted",
         Funcionario(),
         {Taxa(DecTerc, u"0", u"99999", 0.083333), Taxa(Ferias, u"0", u"99999", 11.11)},
         {DoFuncionario(DecTerc, 2, QDate(2024, 11, 5), u"183,33"), DoFuncionario(Ferias, 2, QDate(2025, 3, 10), u"244,42"),
          DoFuncionario(Salario, 1, Junho, u"2200")}},
        {"two children under 14 or disabled: two quotas of the first quota charge",
         familia,
         {Cota(Familia, u"62,04"), Cota(Familia + 1, u"10")},
         {DoFuncionario(Familia, 2, Junho, u"62,04"), DoFuncionario(Familia, 2, Junho, u"62,04"),
          DoFuncionario(Salario, 1, Junho, u"2200")}},
        {"half a month with overtime: the charge on the gross, the provisions on the monthly salary",
         meioMes,
         {Taxa(Inss, u"0", u"3000", 9), Taxa(DecTerc, u"0", u"99999", 0.083333), Taxa(Ferias, u"0", u"99999", 11.11)},
         {DoFuncionario(HoraExtra50, 2, Junho, u"150"), DaFolha(Inss, 3, u"112,50"),
          DoFuncionario(DecTerc, 2, QDate(2024, 11, 5), u"183,33"), DoFuncionario(Ferias, 2, QDate(2025, 3, 10), u"244,42"),
          DoFuncionario(Salario, 1, Junho, u"1137,50")}},
        {"above the ceiling: social security on the ceiling, by the band ending at it",
         alto,
         {Taxa(Inss, u"0", u"3000", 9), Taxa(Inss, u"3000,01", u"7000", 14)},
         {DaFolha(Inss, 3, u"980"), DoFuncionario(Salario, 1, Junho, u"9020")}},
        {"two overtime kinds: the one read first is not charged on the gross either",
         duasHoras,
         {Taxa(HoraExtra50, u"0", u"0", 50), Taxa(HoraExtra50 + 1, u"0", u"0", 100), Taxa(Inss, u"0", u"3000", 9)},
         {DoFuncionario(HoraExtra50, 2, Junho, u"150"), DaFolha(Inss, 3, u"211,50"),
          DoFuncionario(Salario, 1, Junho, u"2138,50")}},
        {"a charge below the ceiling whose band ends at 0 applies to every salary, not deducted",
         Funcionario(),
         {Taxa(Inss + 5, u"0", u"0", 8, false)},
         {DaFolha(Inss + 5, 3, u"176"), DoFuncionario(Salario, 1, Junho, u"2200")}},
    };
    // The lists must agree in order too: overtime first, then the charges, and the net last
    // although its priority is 1.
    for (const Caso &k : casos)
        EXPECT_EQ(FolhaDePagamento::Calcular(k.funcionario, k.encargos, c, Junho, Hoje, Banco), k.esperado) << k.nome;

    // The last overtime kind read is not charged again as a charge.
    FuncionarioDaFolha h = Funcionario();
    // With no hours worked there is neither an overtime payable nor a charge of 50 % on the gross,
    // so the salary stands alone.
    h.horas = {{1, HoraExtra50, 50, 0}};
    EXPECT_EQ(FolhaDePagamento::Calcular(h, {Taxa(HoraExtra50, u"0", u"0", 50)}, c, Junho, Hoje, Banco),
              QList<ContaDaFolha>{DoFuncionario(Salario, 1, Junho, u"2200")});
    // In the second half of the year the 13th falls in the second month.
    EXPECT_EQ(FolhaDePagamento::Calcular(Funcionario(), {Taxa(DecTerc, u"0", u"99999", 0.083333)}, c, Junho,
                                         QDate(2024, 7, 1), Banco)
                  .first()
                  .vencimento,
              QDate(2024, 12, 5));
}

// Adds nothing to FolhaTest but a suite name of its own for the tests below and the instantiation
// at the end.
class FolhaDePagamentoTest : public FolhaTest
{
};

TEST_P(FolhaDePagamentoTest, TheWorkListHoldsTheEmployeesInServiceWithAnOpenPeriod)
{
    FolhaDePagamento f = folha();
    f.CarregarFuncionarios(1);
    f.CarregarFuncionarios(1); // the list is emptied first: nobody twice
    QStringList nomes;
    for (const FuncionarioDaFolha &x : f.Funcionarios(1))
        nomes << x.decli;
    EXPECT_EQ(nomes, (QStringList{u"ANA PAGA"_s, u"DORA SEM DIAS"_s}));
    EXPECT_EQ(FolhaDePagamento(db(), u"OUTRO"_s).Funcionarios(1).size(), 0) << "each user has a list of his own";
    // The arguments are the company and the employee; 20 is ANA PAGA throughout these tests.
    EXPECT_EQ(f.HorasExtras(1, 20).size(), 1);
    EXPECT_EQ(f.HorasExtras(1, 20).size(), 1) << "the overtime rows are made once";

    // Hours typed for this month, then an overtime kind registered and the
    // next month's list read: the hours are offered again and the new kind
    // is not among the rows already made.
    QList<HoraExtraDaFolha> horas = f.HorasExtras(1, 20);
    // Starts from the rows as read and changes just the hours, so the saved list still names the
    // overtime kinds that the rows were made for.
    horas[0].horas = 7.5;
    f.GravarDiasEHoras(1, 20, 30, horas);
    db().command(u"INSERT INTO t_encargoCalculo (autocod, codred, salarioDe, salarioAte, incidirSalario) VALUES "
                 "(5, 111, 0, 0, 'N')"_s);
    // The rate of the new kind is kept in a table of its own, tied to the charge by the same
    // autocod 5.
    db().command(u"INSERT INTO t_cotaAliquotaEncargo (autocod, valor) VALUES (5, 100)"_s);
    // Emptying the work list and loading it again stands for the start of the next month; the
    // overtime rows must outlive it.
    f.ExcluirTemporarios(1);
    f.CarregarFuncionarios(1);
    const QList<HoraExtraDaFolha> proximoMes = f.HorasExtras(1, 20);
    // Checked before first() is used, which needs a list that is not empty.
    ASSERT_EQ(proximoMes.size(), 1);
    EXPECT_EQ(proximoMes.first().codred, HoraExtra50);
    EXPECT_DOUBLE_EQ(proximoMes.first().horas, 7.5);
    EXPECT_EQ(f.HorasExtras(1, 23).size(), 2) << "an employee whose rows are made now gets both kinds";
}

TEST_P(FolhaDePagamentoTest, TheRunWritesEveryPayableOnceAndSkipsWhoHasNoDays)
{
    prepararAna();
    // The arguments are the employees' company, the paying company, the bank of the charges, the
    // settings, the current date and whether to pay next month. Called in May with true, the run
    // is for June.
    const ResultadoDaFolha r = folha().Gerar(1, 1, Banco, c, Hoje, true);
    EXPECT_EQ(r.semDias, QStringList{u"Colaborador DORA SEM DIAS Não Possui Horas Trabalhadas"_s});
    EXPECT_EQ(r.contas, 4) << "the charge of an account missing from the chart is left out";
    // Ordering by autocod gives the rows as they were inserted, so the comparison also fixes the
    // writing order, with the net last.
    QSqlQuery q = db().exec(u"SELECT codred, prioridadeOrdenacao, ValTit, StaTit, cdBanco, venTit FROM t_pagFunc "
                            "ORDER BY autocod"_s);
    QList<std::tuple<int, int, Currency, QString, int>> linhas;
    while (q.next()) {
        linhas << std::tuple{q.value(0).toInt(), q.value(1).toInt(), Currency::fromVariant(q.value(2)),
                             q.value(3).toString(), q.value(4).toInt()};
        EXPECT_EQ(sql::lerMomento(q.value(5)).date(), QDate(2024, 6, 5));
    }
    const QList<std::tuple<int, int, Currency, QString, int>> esperado{
        {HoraExtra50, 2, R(u"150"), u"A"_s, 1},
        {Inss, 3, R(u"211,50"), u"A"_s, 9},
        {Irrf, 4, R(u"146,17"), u"A"_s, 9},
        {Salario, 1, R(u"1992,33"), u"A"_s, 1}};
    EXPECT_EQ(linhas, esperado);

    EXPECT_EQ(Recusa([&] { folha().Gerar(1, 1, Banco, c, Hoje, true); }),
              u"A folha de 06/2024 desta empresa já foi gerada."_s)
        << "a second run of the month is refused";
    // Still the four rows of the first run: the refused one added none.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagFunc"_s), 4);
}

// Days chosen for May's 31, then the run moved to June by the next-month
// box: 31 of June's 30 days would pay more than the salary, so the run is
// refused whole; in May itself the 31 days are the whole salary.
TEST_P(FolhaDePagamentoTest, MoreDaysThanTheMonthOfTheRunHasRefuseTheRun)
{
    prepararAna();
    // The empty list changes no overtime: May's net below is still 1992,33, which holds the 150 of
    // the hours already stored.
    folha().GravarDiasEHoras(1, 20, 31, {});
    EXPECT_EQ(Recusa([&] { folha().Gerar(1, 1, Banco, c, Hoje, true); }),
              u"Colaborador ANA PAGA com 31 dias trabalhados, mais que os 30 dias de 06/2024."_s)
        << "31 days paid in June";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagFunc"_s), 0);
    // False keeps the run in May, where 31 days out of 31 are the full salary.
    folha().Gerar(1, 1, Banco, c, Hoje, false);
    // The date bound limits the reading to payables due from 1 May on; the refused June run has
    // left none to confuse it with.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT ValTit FROM t_pagFunc WHERE codred = ? AND venTit >= ?"_s,
                                                {Salario, sql::momento(QDateTime(QDate(2024, 5, 1), QTime(0, 0)))})),
              R(u"1992,33"))
        << "May's net, the same as June's 30 of 30 days";
}

// The income-tax band is read whether or not its account is in the chart;
// a charge is paid only when its account is there.
TEST_P(FolhaDePagamentoTest, TheIncomeTaxBandNeedsNoAccountInTheChart)
{
    // Taken out before the run: the tax row and its deduction from the net must be there all the
    // same.
    db().command(u"DELETE FROM t_placon WHERE codred = ?"_s, {Irrf});
    prepararAna();
    folha().Gerar(1, 1, Banco, c, Hoje, true);
    QSqlQuery q = db().exec(u"SELECT codred, ValTit FROM t_pagFunc ORDER BY autocod"_s);
    QStringList contas;
    while (q.next())
        contas << u"%1 %2"_s.arg(q.value(0).toInt()).arg(Currency::fromVariant(q.value(1)).toString(2));
    EXPECT_EQ(contas, (QStringList{u"110 150,00"_s, u"120 211,50"_s, u"130 146,17"_s, u"100 1.992,33"_s}))
        << "the tax withheld; the charge of account 999, not in the chart, left out";
}

TEST_P(FolhaDePagamentoTest, ARunThatFailsMidwayLeavesNothing)
{
    prepararAna();
    // The trigger rejects rows of priority 1, which is the net. As that is inserted last, the
    // overtime and the charges are already written when the run fails. PostgreSQL needs a function
    // for the trigger to call, while SQLite takes the body in the trigger itself.
    if (isPostgres()) {
        db().command(u"CREATE FUNCTION vx_recusa() RETURNS trigger AS $$ BEGIN IF NEW.prioridadeOrdenacao = 1 THEN "
                     "RAISE EXCEPTION 'recusada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"_s);
        db().command(u"CREATE TRIGGER vx_recusa BEFORE INSERT ON t_pagFunc FOR EACH ROW EXECUTE FUNCTION vx_recusa()"_s);
    } else {
        db().command(u"CREATE TRIGGER vx_recusa BEFORE INSERT ON t_pagFunc WHEN NEW.prioridadeOrdenacao = 1 "
                     "BEGIN SELECT RAISE(ABORT, 'recusada'); END"_s);
    }
    EXPECT_THROW(folha().Gerar(1, 1, Banco, c, Hoje, true), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagFunc"_s), 0) << "the overtime written before the net went back";
    const QList<std::pair<int, int>> faltando{{0, 1}, {1, 0}};
    for (const auto &[emp, pag] : faltando)
        EXPECT_THROW(folha().Gerar(emp, pag, Banco, c, Hoje, true), Error);
    EXPECT_THROW(folha().Gerar(1, 1, BancoDaFolha{}, c, Hoje, true), Error);
}

TEST_P(FolhaDePagamentoTest, TheWriteOffSettlesIntoTheCashBookOnce)
{
    prepararAna();
    folha().Gerar(1, 1, Banco, c, Hoje, true);
    // Takes the session alone; what to list comes with the filter and what to settle comes as the
    // list given to Baixar.
    BaixaDaFolha b(db());
    FiltroDaBaixa f;
    const QList<ContaDaBaixa> contas = b.Listar(f);
    ASSERT_EQ(contas.size(), 4);
    EXPECT_EQ(contas.first().prioridade, 1) << "by name, then priority";
    EXPECT_EQ(contas.first().matricula, u"M20"_s);
    const QList<ResumoDaBaixa> resumo = b.Resumo(f);
    // One line for each account, so four here, with the salary account first as in the list.
    ASSERT_EQ(resumo.size(), 4);
    EXPECT_EQ(resumo.first().decta, u"SALARIOS"_s);
    EXPECT_EQ(resumo.first().total, R(u"1992,33"));
    f.codred = Inss;
    EXPECT_EQ(b.Listar(f).size(), 1);
    // Back to the defaults, or the account chosen above would go on narrowing the search by date.
    f = {};
    f.fin = QDate(2024, 6, 4);
    EXPECT_TRUE(b.Listar(f).isEmpty()) << "due on the 5th";

    // Paid from no bank, or from a code that names none: refused, nothing
    // written.
    for (const auto &[banco, mensagem] : {std::pair{0, u"Selecionar Banco"_s}, std::pair{9, u"Banco 9 não cadastrado."_s}}) {
        EXPECT_EQ(Recusa([&] { b.Baixar(contas, banco, u"ANA"_s, QDate(2024, 5, 7), 1); }), mensagem);
        // Neither the write-off table nor the cash book may hold a row, and the next check wants
        // all four payables still open.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagBFunc"_s) + contar(u"SELECT COUNT(*) FROM t_fluxocx"_s), 0);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagFunc WHERE StaTit = 'A'"_s), 4);
    }
    // With the bank registered, the refusal that follows can no longer come from a missing bank.
    db().command(u"INSERT INTO t_bco (cdban, deban) VALUES (9, 'BANCO DA PRACA')"_s);

    // Another terminal settles one meanwhile: the whole write-off is refused.
    db().command(u"UPDATE t_pagFunc SET StaTit = 'Q' WHERE codred = ?"_s, {Irrf});
    // contas was read before the change and still holds the tax as open, so one stale row is
    // enough to turn the whole list down.
    EXPECT_THROW(b.Baixar(contas, 9, u"ANA"_s, QDate(2024, 5, 7), 1), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagBFunc"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_fluxocx"_s), 0);
    // Three and not four, because the tax was settled by the UPDATE above; the others must have
    // stayed open.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagFunc WHERE StaTit = 'A'"_s), 3);

    // A new listing leaves the settled tax out, and the remaining three go through.
    const QList<ContaDaBaixa> abertas = b.Listar({});
    b.Baixar(abertas, 9, u"ANA"_s, QDate(2024, 5, 7), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagFunc WHERE StaTit = 'A'"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pagBFunc WHERE codpor = 9"_s), 3);
    QSqlQuery q = db().exec(u"SELECT numdoc, status, valor, histo, codred FROM t_fluxocx WHERE codred = ?"_s, {Salario});
    ASSERT_TRUE(q.next());
    // The salary has priority 1 and so comes first in the list, which makes this the key of the
    // row the cash book entry was made from.
    const int salario = abertas.first().autocod;
    // The document number is the payable's key, an underscore, then the month and year of the
    // write-off with no leading zero: 7 May 2024 gives 52024.
    EXPECT_EQ(q.value(0).toString(), u"%1_52024"_s.arg(salario));
    EXPECT_EQ(q.value(1).toString(), u"D"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(2)), R(u"1992,33"));
    EXPECT_EQ(q.value(3).toString(), u"ANA PAGA"_s);
    EXPECT_TRUE(b.Listar({}).isEmpty()) << "a new search no longer finds them";
    // An empty list is accepted without an error; an exception here would fail the test.
    b.Baixar({}, 9, u"ANA"_s, QDate(2024, 12, 7), 1);
}

// Paid by another company: the write-off and the cash book tell the
// paying company from the employee's, and the due date from the day of the
// write-off.
TEST_P(FolhaDePagamentoTest, TheWriteOffBooksEachCompanyAndDateWhereItBelongs)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp) VALUES (2, 'HOLDING', 'HOLDING')"_s);
    prepararAna();
    db().command(u"INSERT INTO t_bco (cdban, deban) VALUES (9, 'BANCO DA PRACA')"_s);
    // Company 1 employs and company 2 pays. Different numbers are needed to see which of them each
    // table records.
    folha().Gerar(1, 2, Banco, c, Hoje, true);
    BaixaDaFolha b(db());
    const QList<ContaDaBaixa> contas = b.Listar({});
    ASSERT_EQ(contas.size(), 4);
    // "Empresa" filters by the employee's company, not the paying one, and
    // "Funcionário" by the employee; the summary follows the same filter.
    struct Filtro
    {
        // In a filter 0 means no restriction, so each case narrows by the employee's company, by
        // the employee or by both.
        const char *nome;
        int cdemp, cdcli;
        qsizetype contas, linhasDoResumo;
    };
    for (const Filtro &k : {Filtro{"the employee's company", 1, 0, 4, 4}, Filtro{"the paying company", 2, 0, 0, 0},
                            Filtro{"the employee", 0, 20, 4, 4}, Filtro{"another employee", 0, 21, 0, 0},
                            Filtro{"both", 1, 20, 4, 4}}) {
        FiltroDaBaixa f;
        f.cdemp = k.cdemp;
        f.cdcli = k.cdcli;
        EXPECT_EQ(b.Listar(f).size(), k.contas) << k.nome;
        EXPECT_EQ(b.Resumo(f).size(), k.linhasDoResumo) << k.nome;
    }
    // The last one settled in December: its month has two digits.
    b.Baixar(contas.mid(0, 3), 9, u"ANA"_s, QDate(2024, 5, 7), 3);
    // Settles the fourth payable on its own, so its document number ends in 122024 while the first
    // three end in 52024.
    b.Baixar(contas.mid(3), 9, u"ANA"_s, QDate(2024, 12, 7), 3);
    QStringList documentos;
    // Looking entries up by account works because the four payables have four different accounts,
    // with one cash book row each.
    for (const ContaDaBaixa &conta : contas)
        documentos << db().scalar(u"SELECT numdoc FROM t_fluxocx WHERE codred = ?"_s, {conta.codred}).toString();
    EXPECT_EQ(documentos, (QStringList{u"%1_52024"_s.arg(contas.at(0).autocod), u"%1_52024"_s.arg(contas.at(1).autocod),
                                       u"%1_52024"_s.arg(contas.at(2).autocod), u"%1_122024"_s.arg(contas.at(3).autocod)}));
    // codPag leads from the write-off back to its payable, where the account picks out the salary.
    // Having priority 1, the salary was among the three settled on 7 May.
    QSqlQuery q = db().exec(u"SELECT b.cdEmpPg, b.dtbai, b.dtregistro, b.codusu FROM t_pagBFunc b "
                            "JOIN t_pagFunc p ON p.autocod = b.codPag WHERE p.codred = ?"_s,
                            {Salario});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2) << "the write-off names the paying company";
    EXPECT_EQ(sql::lerMomento(q.value(1)).date(), QDate(2024, 6, 5)) << "settled on its due date";
    EXPECT_EQ(sql::lerMomento(q.value(2)).date(), QDate(2024, 5, 7));
    EXPECT_EQ(q.value(3).toString().trimmed(), u"ANA"_s);
    q = db().exec(u"SELECT cdemp, datalan, datareg, cdtpg, codpor, codusu, fechamov FROM t_fluxocx WHERE codred = ?"_s,
                  {Salario});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1) << "the cash book names the employee's company";
    // datalan holds the due date and datareg the day of the write-off, in step with dtbai and
    // dtregistro above.
    EXPECT_EQ(sql::lerMomento(q.value(1)).date(), QDate(2024, 6, 5));
    EXPECT_EQ(sql::lerMomento(q.value(2)).date(), QDate(2024, 5, 7));
    EXPECT_EQ(q.value(3).toInt(), 3) << "the cash payment type of the settings";
    EXPECT_EQ(q.value(4).toInt(), 9);
    EXPECT_EQ(q.value(5).toString().trimmed(), u"ANA"_s);
    EXPECT_EQ(q.value(6).toString(), u"N"_s);
}

// Without an instantiation the TEST_P tests above would not run; the plain TEST ones for dates and
// amounts need no database and do not depend on it.
VX_DB_TEST_SUITE(FolhaDePagamentoTest);

} // namespace
} // namespace vx::test
