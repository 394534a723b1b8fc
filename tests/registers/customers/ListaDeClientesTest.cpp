/*
 * Checks the customer list against a small set of customers: which rows each filter lists, what
 * the computed columns show, and how paging, totals, batch changes and inactivation behave. The
 * list gets a fixed date as today, so day counts and birthdays come out the same whenever the
 * tests run. Most checks go through a helper that reads one large page ordered by code and returns
 * only the codes, so an expected result is a plain sorted list. The tests that write do so on top
 * of the seeded rows and read the table or the list again afterwards. The legend grouping is
 * tested at the end without a database.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/customers/ListaDeClientes.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <QMap>

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::FiltroDeClientes;
using registers::TipoDeData;

// Passed to each list as today. The counts in the tests are measured from it, for example 460 days
// back to 10 January 2025, so moving it means recomputing them.
const QDate Hoje(2026, 4, 15);

// 1 is the consumer and 5 the card customer of a payment type: never
// listed. 2 to 7 differ in one thing or two each (see the rows).
class ListaDeClientesTest : public BancoAtualizadoTest
{
protected:
    // Seeds seven customers and, for some of them, one kind of movement: sales for 2, 4 and 6, a
    // quote for 3, an invoice for 4 and titles for 7. The filters by document can then be told
    // apart by the codes they list.
    void semear() override
    {
        Session &s = db();
        Transaction tx(s);
        // The area code is here because no seeded customer has one, and the list is expected to
        // show the company's instead.
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DDDEMP) VALUES (1, 'LOJA', '92')"_s);
        const QString cli = u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FANTCLI, ATIVOCLI, CNPJ_CPFCLI, CIDCLI, BAICLI, "
                            "ENDCLI, CEPCLI, LMTCREDCLI, DATACADCLI, NASCIMENTO, NASCTOCLI, FONECLI, CONV) "
                            "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        // One customer as plain text and numbers. The birth date is bound twice in the insert, to
        // NASCIMENTO and NASCTOCLI, so both start equal and a test that needs them apart changes
        // one of them.
        struct Linha
        {
            int codigo;
            const char *nome, *fantasia, *ativo, *documento, *cidade, *bairro, *endereco, *cep;
            int limite;
            const char *cadastro, *nascimento, *fone;
            int conv;
        };
        // Customer 4 is the only inactive one and the only one whose trade name starts with SILVA;
        // 3 alone has a document of 14 digits; 7 has no phone and names customer 2 in CONV.
        // Changing one of these fields shifts several expected lists at once.
        for (const Linha &l : {
                 Linha{1, "CONSUMIDOR", "CONSUMIDOR", "S", "", "MANAUS", "CENTRO", "RUA A", "69005000", 0,
                       "2020-01-01", "1980-01-01", "1", 0},
                 Linha{2, "JOSE DA SILVA", "ZE", "S", "52998224725", "MANAUS", "CENTRO", "RUA DAS FLORES 10",
                       "69005000", 100, "2025-01-10", "1990-04-03", "32321111", 0},
                 Linha{3, "MARIA SILVANA", "", "S", "11222333000181", "MANAUS", "ALEIXO", "AVENIDA SILVA 5",
                       "69060000", 0, "2026-04-01", "1985-04-20", "32322222", 0},
                 Linha{4, "ANTONIO PEREIRA", "SILVA & CIA", "N", "12345678901", "PARINTINS", "CENTRO", "RUA B",
                       "69150000", 50, "2024-06-01", "1970-12-01", "35331111", 0},
                 Linha{5, "CARTAO DA LOJA", "CARTAO", "S", "", "MANAUS", "CENTRO", "RUA C", "69005000", 0,
                       "2020-01-01", "1980-01-01", "1", 0},
                 Linha{6, "BEATRIZ AGUA", "BIA", "S", "98765432100", "MANAUS", "JAPIIM", "RUA D", "6900", 0,
                       "2023-05-05", "2000-02-29", "32323333", 0},
                 Linha{7, "CARLOS", "CARLOS", "S", "11144477735", "MANAUS", "JAPIIM", "", "69077000", 0,
                       "2025-12-01", "1999-09-09", "", 2},
             })
            s.command(cli, {l.codigo, QString::fromLatin1(l.nome), QString::fromLatin1(l.fantasia),
                            QString::fromLatin1(l.ativo), QString::fromLatin1(l.documento),
                            QString::fromLatin1(l.cidade), QString::fromLatin1(l.bairro),
                            QString::fromLatin1(l.endereco), QString::fromLatin1(l.cep), l.limite,
                            QString::fromLatin1(l.cadastro) + u" 00:00:00"_s,
                            QString::fromLatin1(l.nascimento) + u" 00:00:00"_s,
                            QString::fromLatin1(l.nascimento) + u" 00:00:00"_s, QString::fromLatin1(l.fone), l.conv});
        // Two of the customers' postal codes are known; 69150000 and 6900
        // are not.
        s.command(u"INSERT INTO T_CEP (CEP, ENDERECO, BAIRRO, CIDADE, ESTADO, UF) VALUES "
                  "('69005000', 'RUA A', 'CENTRO', 'MANAUS', 'AM', 'AM'), "
                  "('69060000', 'AVENIDA SILVA', 'ALEIXO', 'MANAUS', 'AM', 'AM'), "
                  "('69077000', 'RUA E', 'JAPIIM', 'MANAUS', 'AM', 'AM')"_s);
        // CDCLICART is what makes 5 a card customer and keeps it out of the lists; its own row
        // does not mark it.
        s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CDCLICART) VALUES (1, 'DINHEIRO', NULL), (2, 'CARTAO', 5)"_s);
        // Customer 4's sale is cancelled and customer 6's is old. Any sale therefore lists 2 and
        // 6, a period of the last year lists 2 alone, and 4 appears in neither.
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V) VALUES "
                  "(1, 1, 2, 1, 'A', '2026-01-05 10:00:00'), (2, 1, 4, 1, 'C', '2026-03-01 10:00:00'), "
                  "(3, 1, 6, 1, 'A', '2024-01-01 10:00:00')"_s);
        s.command(u"INSERT INTO T_ORC (CDCLI, EMPCLI, DATA) VALUES (3, 1, '2026-02-01 00:00:00')"_s);
        s.command(u"INSERT INTO T_NFS (CDCLI, EMPCLI, EMIS) VALUES (4, 1, '2026-03-10 00:00:00')"_s);
        // The open title falls due ten days after the fixed today. The one with status 'Q' must
        // not count as pending, although it is the earlier of the two.
        s.command(u"INSERT INTO T_REC (CODCLI, EMPCLI, VALTIT, STATIT, VENTIT) VALUES (7, 1, 10, 'A', "
                  "'2026-04-25 00:00:00'), (7, 1, 10, 'Q', '2026-01-01 00:00:00')"_s);
        tx.commit();
    }

    // Makes a new list at each call, so no test depends on state kept from an earlier page. The
    // type is the company's line of business, which changes what the date kinds and the days
    // column mean; "01" is commerce.
    registers::ListaDeClientes lista(const char *tipo = "01")
    {
        return registers::ListaDeClientes(db(), QString::fromLatin1(tipo), 1, Hoje);
    }
    // Copies the filter and forces the order by code, so the result can be compared as a list and
    // the caller's own order is left alone. The page of 1000 is far larger than any data set here,
    // and position 1 of a row holds the customer's code.
    QList<int> codigos(const FiltroDeClientes &f, const char *tipo = "01")
    {
        FiltroDeClientes porCodigo = f;
        porCodigo.ordem = u"cdcli"_s;
        QList<int> c;
        for (const QVariantList &l : lista(tipo).Pagina(porCodigo, 0, 1000))
            c << l.at(1).toInt();
        return c;
    }
};

// A case changes a default filter through its function and names the codes it must list, in
// ascending order. The company type is commerce unless the case says otherwise.
struct CasoDeFiltro
{
    const char *regra;
    std::function<void(FiltroDeClientes &)> ajustar;
    QList<int> esperados;
    const char *tipo = "01";
};

// Each filter is applied alone or with one other over the same customers. The first case leaves
// the status boxes at their defaults and lists only active customers, so the other cases switch
// both on to let customer 4 appear.
TEST_P(ListaDeClientesTest, FiltersListTheSameRows)
{
    // The common start of most cases: both statuses, and the registration date with no dates
    // filled in, which sets no period.
    auto todos = [](FiltroDeClientes &f) {
        f.ativos = f.inativos = true;
        f.tipoData = TipoDeData::Cadastro;
    };
    // Applies the common start first and the case's own change second, so a case can still replace
    // the date kind. The inner function captures by copy because it runs after this call has
    // returned, when the parameter no longer exists.
    auto com = [&](std::function<void(FiltroDeClientes &)> mais) {
        return [=](FiltroDeClientes &f) {
            todos(f);
            mais(f);
        };
    };
    // The leading blank changes how a name is searched. "SILVA" must start the name or the trade
    // name, which fits only 4; " SILVA" must follow a blank, which fits the names of 2 and 3 but
    // not 4, whose trade name begins with it.
    const std::vector<CasoDeFiltro> casos = {
        {"active ones, no period", [](FiltroDeClientes &f) { f.tipoData = TipoDeData::Cadastro; }, {2, 3, 6, 7}},
        {"both status boxes: everyone", todos, {2, 3, 4, 6, 7}},
        {"inactive ones", [](FiltroDeClientes &f) { f.ativos = false; f.inativos = true; f.tipoData = TipoDeData::Cadastro; }, {4}},
        {"name from the start, trade name included", com([](FiltroDeClientes &f) { f.nome = u"SILVA"_s; }), {4}},
        {"lower case finds upper case", com([](FiltroDeClientes &f) { f.nome = u"silva"_s; }), {4}},
        {"leading blank: anywhere after a blank", com([](FiltroDeClientes &f) { f.nome = u" SILVA"_s; }), {2, 3}},
        {"two letters from the start", com([](FiltroDeClientes &f) { f.nome = u"JO"_s; }), {2}},
        {"a quote in the name is only text", com([](FiltroDeClientes &f) { f.nome = u" SIL\"VA"_s; }), {}},
        {"name and another filter", com([](FiltroDeClientes &f) { f.nome = u" SILVA"_s; f.pj = true; }), {3}},
        {"address anywhere", com([](FiltroDeClientes &f) { f.endereco = u"silva"_s; }), {3}},
        {"address with digits", com([](FiltroDeClientes &f) { f.endereco = u"FLORES 1"_s; }), {2}},
        {"city from the start", com([](FiltroDeClientes &f) { f.cidade = u"MAN"_s; }), {2, 3, 6, 7}},
        {"district", com([](FiltroDeClientes &f) { f.bairro = u"CENTRO"_s; }), {2, 4}},
        {"companies", com([](FiltroDeClientes &f) { f.pj = true; }), {3}},
        {"people", com([](FiltroDeClientes &f) { f.pf = true; }), {2, 4, 6, 7}},
        {"with a credit limit", com([](FiltroDeClientes &f) { f.comLimite = true; }), {2, 4}},
        {"without a credit limit", com([](FiltroDeClientes &f) { f.semLimite = true; }), {3, 6, 7}},
        {"postal code the postal-code table does not know", com([](FiltroDeClientes &f) { f.cepInvalido = true; }),
         {4, 6}},
        {"with receivables", com([](FiltroDeClientes &f) { f.aReceber = true; }), {7}},
        {"of a responsible", com([](FiltroDeClientes &f) { f.responsavel = u"2"_s; }), {7}},
        {"by code", com([](FiltroDeClientes &f) { f.codigo = u"3"_s; }), {3}},
        {"a code that is no number", com([](FiltroDeClientes &f) { f.codigo = u"3 OR 1=1"_s; }), {}},
        {"CPF/CNPJ from the start", com([](FiltroDeClientes &f) { f.cnpj = u"112"_s; }), {3}},
        {"sales in the period, cancelled ones aside",
         com([](FiltroDeClientes &f) {
             // Customer 2's sale of January 2026 falls inside. Customer 6's of January 2024 is too
             // early, and customer 4's of March 2026 is in range but cancelled.
             f.tipoData = TipoDeData::Opcao1;
             f.ini = QDate(2025, 4, 14);
             f.fin = Hoje;
         }),
         {2}},
        {"sales, both boxes empty: any sale", com([](FiltroDeClientes &f) { f.tipoData = TipoDeData::Opcao1; }), {2, 6}},
        {"quotes in the period",
         com([](FiltroDeClientes &f) {
             f.tipoData = TipoDeData::Opcao2;
             f.ini = QDate(2026, 1, 1);
             f.fin = Hoje;
         }),
         {3}},
        {"invoices, both boxes empty", com([](FiltroDeClientes &f) { f.tipoData = TipoDeData::Opcao3; }), {4}},
        {"registered in the period",
         com([](FiltroDeClientes &f) {
             f.ini = QDate(2026, 1, 1);
             f.fin = Hoje;
         }),
         {3}},
        {"birthday: the start's month up to today's day",
         com([](FiltroDeClientes &f) {
             // Only the month of the start counts, with today's day as the limit: 1 to 15 April.
             // Customer 2, born on the 3rd, is listed although the start is the 10th, and customer
             // 3, born on the 20th, is not. The end date lies before the start and must have no
             // effect.
             f.tipoData = TipoDeData::Aniversario;
             f.ini = QDate(2026, 4, 10);
             f.fin = QDate(2026, 1, 1);
         }),
         {2}},
        {"birthdays between the dates, 29 February included",
         com([](FiltroDeClientes &f) {
             // Registered in the period too: every row is.
             f.aniversariantes = true;
             // Only month and day are compared, from 1 January to 10 April. Customer 2 (3 April)
             // and customer 6 (29 February) fit; customer 3 (20 April) does not. Compared as a
             // span of six years, the same dates would let everyone in.
             f.ini = QDate(2020, 1, 1);
             f.fin = QDate(2026, 4, 10);
         }),
         {2, 6}},
        {"gym: after-sale date in the period",
         com([](FiltroDeClientes &f) {
             // For this company type the first option reads the after-sale date, which no seeded
             // customer has, so the sales in the same period must not bring anybody in.
             f.tipoData = TipoDeData::Opcao1;
             f.ini = QDate(2025, 1, 1);
             f.fin = Hoje;
         }),
         {},
         "08"},
        {"technical assistance: no box, no equipment condition",
         com([](FiltroDeClientes &f) { f.tipoData = TipoDeData::Opcao1; }), {2, 3, 4, 6, 7}, "04"},
    };
    // Starts each case from a new filter, so nothing set by one case reaches the next.
    for (const CasoDeFiltro &c : casos) {
        SCOPED_TRACE(c.regra);
        FiltroDeClientes f;
        c.ajustar(f);
        EXPECT_EQ(codigos(f, c.tipo), c.esperados);
    }
}

// The birthday date kind reads the birth date of the credit form
// (NASCIMENTO) besides the customer's own, the "Aniversariantes" tick the
// customer's own (NASCTOCLI) alone: with the two dates apart, the tick
// reads its own.
TEST_P(ListaDeClientesTest, TheBirthdayKindAndTickReadTheirOwnBirthDates)
{
    // Customer 3 now has 5 April on the credit form and 20 April as the own date. The kind stops
    // at the 15th, so only the credit form's date can list this customer.
    db().command(u"UPDATE T_CLI SET NASCIMENTO = '1985-04-05 00:00:00' WHERE CDCLI = 3"_s);
    // Customer 2 keeps 3 April on the credit form but moves to July in the own date, so the kind
    // still finds this customer and the tick does not.
    db().command(u"UPDATE T_CLI SET NASCTOCLI = '1990-07-03 00:00:00' WHERE CDCLI = 2"_s);
    FiltroDeClientes f;
    f.ativos = f.inativos = true;
    f.tipoData = TipoDeData::Aniversario;
    f.ini = QDate(2026, 4, 1);
    f.fin = QDate(2026, 4, 30);
    EXPECT_EQ(codigos(f), (QList<int>{2, 3})) << "born in April up to today's day, on the credit form";
    // The tick adds to the date kind and does not replace it. Its window is the whole of April, so
    // customer 3's 20th fits, while customer 2 falls out with July.
    f.aniversariantes = true;
    EXPECT_EQ(codigos(f), (QList<int>{3})) << "and with their own birthday in April";
}

// The registers write the birth date typed into NASCTOCLI alone: the
// birthday date kind finds those customers by it, in the start's month up
// to today's day (the 15th), whatever the end box holds.
TEST_P(ListaDeClientesTest, TheBirthdayKindFindsTheBirthDateTheRegistersWrite)
{
    Session &s = db();
    // Clears the credit form's date everywhere, so whatever is found from here on is found through
    // NASCTOCLI.
    s.command(u"UPDATE T_CLI SET NASCIMENTO = NULL"_s);
    s.command(u"UPDATE T_CLI SET NASCTOCLI = '1991-04-14 00:00:00' WHERE CDCLI = 3"_s);
    s.command(u"UPDATE T_CLI SET NASCTOCLI = '1992-04-16 00:00:00' WHERE CDCLI = 6"_s);
    s.command(u"UPDATE T_CLI SET NASCTOCLI = '1993-05-02 00:00:00' WHERE CDCLI = 7"_s);
    FiltroDeClientes f;
    f.ativos = f.inativos = true;
    f.tipoData = TipoDeData::Aniversario;
    f.ini = QDate(2026, 4, 2);
    // An end date before the start would make an ordinary period empty; customers still have to be
    // listed.
    f.fin = QDate(2026, 1, 1);
    EXPECT_EQ(codigos(f), (QList<int>{2, 3})) << "April the 3rd and the 14th; not the 16th, not May, not December";
    // The start's day, the 20th, is ignored again: the range is 1 to 15 May, and customer 7's 2nd
    // falls in it.
    f.ini = QDate(2026, 5, 20);
    EXPECT_EQ(codigos(f), (QList<int>{7})) << "May the 2nd";
    f.ini = {};
    EXPECT_EQ(codigos(f), (QList<int>{2, 3, 4, 6, 7})) << "no start date, no birthday condition";
}

// Reads whole rows for the four active customers 2, 3, 6 and 7, in that order, so position 0 is
// customer 2 and position 3 is customer 7. The totals are then asked for with the same filter.
TEST_P(ListaDeClientesTest, ColumnsFallBackAndCount)
{
    FiltroDeClientes f;
    f.tipoData = TipoDeData::Cadastro;
    f.ordem = u"cdcli"_s;
    const QList<QVariantList> linhas = lista().Pagina(f, 0, 100);
    ASSERT_EQ(linhas.size(), 4);
    // Positions are looked up by column name, so adding or moving a column does not break the
    // checks below.
    const int fone = int(registers::ListaDeClientes::Colunas().indexOf(u"fonecli"_s));
    const int fantasia = int(registers::ListaDeClientes::Colunas().indexOf(u"fantcli"_s));
    const int pendente = int(registers::ListaDeClientes::Colunas().indexOf(u"Pendente"_s));
    const int dias = int(registers::ListaDeClientes::Colunas().indexOf(u"Dias"_s));
    const int ddd = int(registers::ListaDeClientes::Colunas().indexOf(u"dddcli"_s));
    EXPECT_EQ(linhas.at(3).at(fone).toString(), u"32321111"_s) << "a blank phone shows the responsible's";
    EXPECT_EQ(linhas.at(1).at(fantasia).toString(), u"MARIA SILVANA"_s) << "a blank trade name shows the name";
    EXPECT_EQ(linhas.at(3).at(pendente).toInt(), 10) << "days to the open title";
    EXPECT_EQ(linhas.at(0).at(pendente).toInt(), 0);
    // From 15 April 2026 back to 10 January 2025: 365 days to the same day of 2026 and 95 more.
    // The sign is negative because commerce counts towards the past date.
    EXPECT_EQ(linhas.at(0).at(dias).toInt(), -460) << "commerce: from today back to the registration";
    EXPECT_EQ(linhas.at(0).at(ddd).toString(), u"92"_s) << "no area code: the company's";

    const registers::TotaisDaLista t = lista().Totais(f);
    EXPECT_EQ(t.ativos, 4);
    EXPECT_EQ(t.inativos, 0);
    // Customer 2's limit of 100 is the only one among the listed rows. Customer 4's 50 must stay
    // out, as the filter leaves the inactive aside.
    EXPECT_EQ(t.limite, Currency::fromInt(100));
    if (isPostgres())
        EXPECT_EQ(db().scalar(u"SHOW plan_cache_mode"_s).toString(), u"auto"_s)
            << "the totals are planned for their values without changing how later statements are";

    // Customer 7 has the only open title and comes last; the other three have nothing pending and
    // follow by code.
    FiltroDeClientes porPendente = f;
    porPendente.ordem = u"Pendente"_s;
    QList<int> ordem;
    for (const QVariantList &l : lista().Pagina(porPendente, 0, 100))
        ordem << l.at(1).toInt();
    EXPECT_EQ(ordem, (QList<int>{2, 3, 6, 7}));

    // Loading one customer by code does not apply the exclusion of the consumer that the filtered
    // list makes.
    const auto so = lista().Cliente(1, TipoDeData::Cadastro);
    ASSERT_EQ(so.size(), 1) << "the consumer is shown when chosen alone";
}

// The days column of each company type and date kind, read on the rows the
// kind lists: commerce counts from today to the latest document (so past
// ones are negative), technical assistance to the earliest equipment date
// inside the window (30 days before the start on), the other types to the
// after-sale dates; the registration and change dates count the other way
// for technical assistance and the other types. Sorting by the days column
// follows the after-sale expression whatever the type.
TEST_P(ListaDeClientesTest, TheDaysColumnOfEachCompanyTypeAndDateKind)
{
    Session &s = db();
    // The updates give each after-sale column and the change date its own value. Customer 3 uses
    // the second after-sale column and customers 2 and 6 the first, so a type that reads the wrong
    // column gets a different count.
    s.command(u"UPDATE T_CLI SET DATAULTALT = '2026-04-05 00:00:00' WHERE CDCLI = 3"_s);
    s.command(u"UPDATE T_CLI SET DTPOSVENDA01 = '2026-01-01 00:00:00' WHERE CDCLI = 2"_s);
    s.command(u"UPDATE T_CLI SET DTPOSVENDA02 = '2026-04-20 00:00:00' WHERE CDCLI = 3"_s);
    s.command(u"UPDATE T_CLI SET DTPOSVENDA01 = '2026-06-01 00:00:00' WHERE CDCLI = 6"_s);
    // With the period starting on 20 March, the window opens 30 days earlier, on 18 February, and
    // ends today. Customer 2's 1 March is inside, 10 February is too early and 1 May too late,
    // which leaves 45 days back. Customer 3 has only the early date and is not listed.
    s.command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, PROX_FILTRO) VALUES (2, 1, '2026-03-01 00:00:00'), "
              "(2, 1, '2026-02-10 00:00:00'), (2, 1, '2026-05-01 00:00:00'), (3, 1, '2026-02-10 00:00:00')"_s);
    // Names the customers worth checking in each case, not all those listed. The same registration
    // of 1 April gives -14 for commerce and 14 for the other types, so the sign is part of what is
    // tested.
    const struct
    {
        const char *regra;
        const char *tipo;
        TipoDeData data;
        bool periodo; // 20/03/2026 to today
        QList<std::pair<int, int>> dias; // customer, days
    } casos[] = {
        {"commerce: latest sale not cancelled", "01", TipoDeData::Opcao1, false, {{2, -100}, {6, -835}}},
        {"commerce: latest quote", "01", TipoDeData::Opcao2, false, {{3, -73}}},
        {"commerce: latest invoice", "01", TipoDeData::Opcao3, false, {{4, -36}}},
        {"commerce: registration", "01", TipoDeData::Cadastro, false, {{3, -14}}},
        {"commerce: change", "01", TipoDeData::Alteracao, false, {{3, -10}}},
        {"commerce: birthday, days since registration", "01", TipoDeData::Aniversario, false, {{3, 14}}},
        {"assistance: earliest filter change in the window", "04", TipoDeData::Opcao1, true, {{2, -45}}},
        {"assistance: registration", "04", TipoDeData::Cadastro, false, {{3, 14}}},
        {"assistance: change", "04", TipoDeData::Alteracao, false, {{3, 10}}},
        {"gym: renewal", "08", TipoDeData::Opcao1, false, {{2, -104}, {6, 47}}},
        {"another type: the quotes listed, their evaluation date counted", "10", TipoDeData::Opcao2, false,
         {{3, 5}}},
        {"another type: registration", "10", TipoDeData::Cadastro, false, {{3, 14}}},
    };
    const int dias = int(registers::ListaDeClientes::Colunas().indexOf(u"Dias"_s));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        FiltroDeClientes f;
        f.ativos = f.inativos = true;
        f.tipoData = c.data;
        // An invalid date stands for an empty box, so a case without a period sets no date
        // condition at all.
        f.ini = c.periodo ? QDate(2026, 3, 20) : QDate();
        f.fin = c.periodo ? Hoje : QDate();
        f.ordem = u"cdcli"_s;
        // Collected by customer code, so the counts can be looked up without depending on the
        // order of the rows.
        QMap<int, int> lidos;
        for (const QVariantList &l : lista(c.tipo).Pagina(f, 0, 100))
            lidos[l.at(1).toInt()] = l.at(dias).toInt();
        for (const auto &[cliente, esperado] : c.dias) {
            // Needed before the comparison: value() gives 0 for a missing key, which would read as
            // a real count of days.
            ASSERT_TRUE(lidos.contains(cliente)) << cliente;
            EXPECT_EQ(lidos.value(cliente), esperado) << cliente;
        }
        if (c.periodo)
            EXPECT_EQ(lidos.keys(), QList<int>{2}) << "only equipment inside the window lists its customer";
    }

    // Commerce's sales, sorted by the days column: by the renewal date (2
    // before 6), not by the days shown (6 at -835 before 2 at -100).
    FiltroDeClientes f;
    f.ativos = f.inativos = true;
    f.tipoData = TipoDeData::Opcao1;
    f.ini = f.fin = QDate();
    f.ordem = u"Dias"_s;
    QList<int> ordem;
    for (const QVariantList &l : lista("01").Pagina(f, 0, 100))
        ordem << l.at(1).toInt();
    EXPECT_EQ(ordem, (QList<int>{2, 6}));
}

// "Ligações:" counts the contacts whose text holds the customer's name, in
// any case; a "%" in the name is only a "%", and a customer without a name
// has none.
TEST_P(ListaDeClientesTest, ContactsCountedByTheNameAsText)
{
    // Used as a search pattern, this name would also match '50 REAIS DE DESCONTO', because the
    // percent sign would stand for any text. The count has to be 1, not 2.
    db().command(u"UPDATE T_CLI SET DECLI = '50% DESCONTO' WHERE CDCLI = 6"_s);
    // A single blank occurs in several of the contact texts, so a name that is blank must be left
    // out before comparing, or those contacts would be counted for it.
    db().command(u"UPDATE T_CLI SET DECLI = ' ' WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_CONTATO (DECONT) VALUES ('LIGAR: 50% DESCONTO'), ('50 REAIS DE DESCONTO'), "
                 "('jose da silva, retorno'), ('MARIA')"_s);
    // Customer 2's contact is written in lower case and still counts; customer 4 is mentioned
    // nowhere and gets 0.
    for (const auto &[cliente, contatos] : {std::pair{6, 1}, std::pair{7, 0}, std::pair{2, 1}, std::pair{4, 0}}) {
        SCOPED_TRACE(cliente);
        EXPECT_EQ(lista().Detalhe(cliente, 1).QtdContato, contatos);
    }
}

TEST_P(ListaDeClientesTest, PagingVisitsEachRowOnce)
{
    Transaction tx(db());
    // Adds codes 100 to 139, 14 of them with one and the same name. An order by name alone would
    // leave these ties open, and a row could then appear on two pages or on none.
    for (int i = 0; i < 40; ++i)
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI, LMTCREDCLI) VALUES (?, 1, ?, 'S', 1)"_s,
                     {100 + i, i % 3 == 0 ? u"MESMO NOME"_s : u"CLIENTE %1"_s.arg(i)});
    tx.commit();
    FiltroDeClientes f;
    f.tipoData = TipoDeData::Cadastro;
    QList<int> vistos;
    // Walks the list as a scrolling grid would, until a page comes back short. The 44 rows make
    // six full pages of 7 and a last one of 2.
    for (int inicio = 0;; inicio += 7) {
        const auto pagina = lista().Pagina(f, inicio, 7);
        for (const QVariantList &l : pagina)
            vistos << l.at(1).toInt();
        if (pagina.size() < 7)
            break;
    }
    const registers::TotaisDaLista t = lista().Totais(f);
    // The page walk and the totals are separate readings of one filter, so their row counts have
    // to agree.
    EXPECT_EQ(vistos.size(), t.ativos + t.inativos);
    EXPECT_EQ(QSet<int>(vistos.begin(), vistos.end()).size(), vistos.size()) << "no row twice";
    EXPECT_EQ(vistos.size(), 44);
    // Customer 2's 100 plus 1 for each of the 40 new customers.
    EXPECT_EQ(t.limite, Currency::fromInt(140));
}

// Changes names by plain SQL, not through the list, and searches again after each change. What the
// search reads must therefore follow an update, an insert and a delete made anywhere in the
// program.
TEST_P(ListaDeClientesTest, ContainsIndexFollowsTheRows)
{
    FiltroDeClientes f;
    f.ativos = f.inativos = true;
    f.tipoData = TipoDeData::Cadastro;
    f.nome = u" NOVA"_s;
    EXPECT_EQ(codigos(f), QList<int>{});
    db().command(u"UPDATE T_CLI SET DECLI = 'BEATRIZ NOVA' WHERE CDCLI = 6"_s);
    EXPECT_EQ(codigos(f), QList<int>{6});
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (8, 1, 'LOJA NOVA', 'S')"_s);
    EXPECT_EQ(codigos(f), (QList<int>{6, 8}));
    db().command(u"DELETE FROM T_CLI WHERE CDCLI = 6"_s);
    EXPECT_EQ(codigos(f), QList<int>{8});
    // On the other database the words are kept in a table of their own. Equal counts show that the
    // delete left no stale row and the insert added exactly one.
    if (!isPostgres())
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli_busca"_s).toInt(),
                  db().scalar(u"SELECT COUNT(*) FROM t_cli"_s).toInt());
}

// Inactivation is refused when the customer has a sale, quote, title or equipment in the company
// given, and movements of another company do not count. Refused and accepted cases are checked
// both by the message and by the stored row.
TEST_P(ListaDeClientesTest, InactivationGuardedByTheCompanysMovements)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (2, 'FILIAL')"_s);
    db().command(u"INSERT INTO T_ORC (CDCLI, EMPCLI, DATA) VALUES (6, 1, '2026-02-01 00:00:00')"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V) VALUES (9, 2, 7, 2, 'A')"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (9, 1, 'SEM MOVIMENTO', 'S')"_s);
    // One movement each, so that every guard is the only one to refuse.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (10, 1, 'SO ORCAMENTO', 'S'), "
                 "(11, 1, 'SO TITULO', 'S'), (12, 1, 'SO EQUIPAMENTO', 'S'), (13, 1, 'EQUIPAMENTO NA FILIAL', 'S'), "
                 "(14, 1, 'ORCAMENTO NA FILIAL', 'S')"_s);
    db().command(u"INSERT INTO T_ORC (CDCLI, EMPCLI, DATA) VALUES (10, 1, '2026-02-01 00:00:00'), "
                 "(14, 2, '2026-02-01 00:00:00')"_s);
    // This title has status 'Q', which the pending column does not count, yet it must block the
    // inactivation: the guard looks at whether a title exists, not at whether it is open.
    db().command(u"INSERT INTO T_REC (CODCLI, EMPCLI, VALTIT, STATIT, VENTIT) VALUES (11, 1, 10, 'Q', "
                 "'2026-01-01 00:00:00')"_s);
    db().command(u"INSERT INTO T_EQUIP (DESCEQUIP, ID_CLIENTE, EMPCLI) VALUES ('SPLIT', 12, 1), ('JANELA', 13, 2)"_s);
    struct Caso
    {
        const char *regra;
        int cdcli;
        bool recusado;
    };
    for (const Caso &c : {Caso{"a quote and a sale in the same company", 6, true}, Caso{"a sale in the same company", 2, true},
                          Caso{"a title and a sale of another company only", 7, false},
                          Caso{"nothing at all", 9, false}, Caso{"only a quote in the same company", 10, true},
                          Caso{"only a title in the same company", 11, true},
                          Caso{"only an equipment in the same company", 12, true},
                          Caso{"an equipment of another company only", 13, false},
                          Caso{"a quote of another company only", 14, false}}) {
        SCOPED_TRACE(c.regra);
        // The seed puts customer 7's titles in company 1, which would refuse the inactivation.
        // They are moved to company 2 just before this case, so that both the titles and the sale
        // belong elsewhere.
        if (c.cdcli == 7)
            db().command(u"UPDATE T_REC SET EMPCLI = 2 WHERE CODCLI = 7"_s);
        // Stays empty when nothing is thrown, so one comparison covers both outcomes: an
        // unexpected refusal and a missing one.
        QString erro;
        try {
            lista().Inativar(c.cdcli, 1, u"CAIXA1"_s, u"PDV01"_s);
        } catch (const Error &e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, c.recusado ? u"Você não pode excluir cliente que já possua Vendas ou Orçamentos Emitidos ou "
                                     "Equipamentos Cadastrados"_s
                                   : QString());
        // The accepted customer is marked inactive but not deleted, and a refused one keeps its
        // status. The flag is bound as a boolean and not written into the text, which leaves its
        // form to each database.
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = ? AND ativocli = 'N' AND isdeleted = ?"_s,
                              {c.cdcli, false})
                      .toInt(),
                  c.recusado ? 0 : 1);
    }
    FiltroDeClientes f;
    f.ativos = false;
    f.inativos = true;
    f.tipoData = TipoDeData::Cadastro;
    // Customer 4 was inactive from the seed; 7, 9, 13 and 14 are the four cases accepted above.
    EXPECT_EQ(codigos(f), (QList<int>{4, 7, 9, 13, 14})) << "still listed among the inactive";
}

TEST_P(ListaDeClientesTest, AnInactivationTheDatabaseRefusesSaysWhyAndChangesNothing)
{
    // Without movements this customer would be accepted, so the only thing that can stop the
    // inactivation is the failing statement.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (19, 1, 'SEM MOVIMENTO', 'S')"_s);
    // The guard cannot read the quotes: the statement itself fails.
    db().command(u"ALTER TABLE t_orc RENAME TO t_orc_fora"_s);
    QString erro;
    try {
        lista().Inativar(19, 1, u"CAIXA1"_s, u"PDV01"_s);
    } catch (const Error &e) {
        erro = e.message();
    }
    // The wording differs from the ordinary refusal (", e nem" in place of "ou"), which lets this
    // test tell a failed statement from a guard that did its work.
    EXPECT_EQ(erro, u"Você não pode excluir cliente que já possua Vendas ou Orçamentos Emitidos, e nem "
                    "Equipamentos Cadastrados"_s);
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = 19"_s).toString(), u"S"_s);
}

TEST_P(ListaDeClientesTest, BatchAndFillDownInOneGo)
{
    // Each pair is a customer and its company, as the code alone does not identify the row. Seller
    // 9 goes to both in one call, and the change date must be set with it.
    lista().TrocarEmLote(registers::ListaDeClientes::Lote::Vendedor, 9, {{2, 1}, {3, 1}});
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE codvencli = 9"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE codvencli = 9 AND dataultalt IS NOT NULL"_s).toInt(), 2);

    FiltroDeClientes f;
    f.tipoData = TipoDeData::Cadastro;
    // The seed has six customers in this city. The consumer and the card customer are never
    // listed, which leaves 2, 3, 6 and 7.
    f.cidade = u"MANAUS"_s;
    EXPECT_EQ(lista().Contar(f), 4);
    // Returns the number of rows written, which has to match the count taken with the same filter
    // just before. The query after it counts over the whole table, so a row written outside the
    // filter would show.
    EXPECT_EQ(lista().PreencherColuna(f, u"portcli"_s, 341), 4);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE portcli = 341"_s).toInt(), 4)
        << "the filtered rows, not the consumer nor the inactive";
    // Only certain columns can be filled down. Writing one name or one code over all the filtered
    // customers would destroy their data, so both columns are refused with an error.
    EXPECT_THROW(lista().PreencherColuna(f, u"decli"_s, u"X"_s), Error);
    EXPECT_THROW(lista().PreencherColuna(f, u"cdcli"_s, 1), Error);
}

// A plain TEST, because the grouping is a static function of the day count and needs no list and
// no database.
TEST(ListaDeClientes, LegendGroups)
{
    using L = registers::ListaDeClientes;
    // Takes values on both sides of the limits: 0 to 5 is group 0, -1 to -30 group 1, below -60
    // group 2, 6 to 19 group 3 and from 20 on group 4. The days from -31 to -60 belong to no group
    // and give -1, so a caller must not use the result as an index unchecked.
    for (const auto &[dias, grupo] : {std::pair{0, 0}, {5, 0}, {-1, 1}, {-30, 1}, {-31, -1}, {-45, -1}, {-60, -1},
                                      {-61, 2}, {6, 3}, {19, 3}, {20, 4}, {400, 4}})
        EXPECT_EQ(L::GrupoDaLegenda(dias), grupo) << dias;
}

VX_DB_TEST_SUITE(ListaDeClientesTest);

} // namespace
} // namespace vx::test
