// The receivables query: figures of the list, its totals, the filters, the
// summary tabs, the batch actions and the reports of the list.
#include "tests/finance/FinanceFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/Error.h"
#include "finance/receivables/AcoesNosTitulos.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "finance/receivables/BaixaDeReceber.h"
#include "finance/receivables/BaixaEmLote.h"
#include "finance/receivables/Cheques.h"
#include "finance/receivables/ConsultaDeReceber.h"
#include "finance/receivables/RelatoriosDeReceber.h"
#include "finance/receivables/ResumosDeReceber.h"

#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using finance::FiltroDaConsulta;

// Shared helpers for the query's tests. Each test creates its own titles, so the expected numbers
// are found in the test itself, apart from the customers, carriers and clock that come from
// FinanceTest. AcoesTest builds on this class for the batch actions.
class ConsultaTest : public FinanceTest
{
protected:
    // Changes columns of one title that titulo() takes no argument for. The key is appended after
    // the given values because its placeholder is the last one in the statement; the placeholders
    // in colunas must match valores in number and order. Literals may be written straight into
    // colunas, with an empty list.
    void set(int autocod, const QString &colunas, const QVariantList &valores)
    {
        QVariantList v = valores;
        v << autocod;
        db().command(u"UPDATE T_REC SET %1 WHERE AUTOCOD = ?"_s.arg(colunas), v);
    }
    // Carriers registered as typed, "001" (boleto fee 3,75), then "01" for
    // the same carrier again under a name that sorts first, and "010", with
    // titles on carrier 1, on 341 (ITAU of the fixture) and on 100.
    void carteiraComZerosAEsquerda()
    {
        // Inserted in a statement of its own so that '001' is registered before '01'. The first
        // one registered is the one to be found; the fee of each row differs (3,75, 8 and 9),
        // which shows the wrong choice even where no name is listed.
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, TXEMISBOL) VALUES ('001', 'BANCO DO BRASIL', 'S', 3.75)"_s);
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, TXEMISBOL) VALUES ('01', 'AGENCIA REPETIDA', 'S', 8), "
                     "('010', 'DEZ', 'S', 9)"_s);
        titulo(1, 1, "100", QDate(2024, 3, 10), "0", "0", 10, 1, 1);
        titulo(2, 1, "40", QDate(2024, 3, 11), "0", "0", 10, 1, 341);
        // Carrier 100 has no register row. '010' is 10 as a number and would match 100 only if
        // zeros were dropped at both ends, so this title must stay without a carrier name.
        titulo(3, 1, "7", QDate(2024, 3, 12), "0", "0", 10, 1, 100);
    }
    QList<finance::LinhaDaConsulta> listar(const FiltroDaConsulta &f)
    {
        return finance::ListarTitulosDaConsulta(db(), f, hoje(), 1000);
    }
    // Settled and cancelled titles are added to the open ones, which a default filter already
    // lists.
    static FiltroDaConsulta todos()
    {
        FiltroDaConsulta f;
        f.quitados = f.cancelados = true;
        return f;
    }
};

// Each row: the title's terms and what the list shows for it on 25/03/2024.
struct CasoDaFigura
{
    const char *regra;
    // Days between the due date and today; negative when the title is still to fall due, so -1 is
    // tomorrow. The same number is expected in the row's own day count.
    int diasDeAtraso;
    const char *statit;
    const char *jurosPorPeriodo;
    // Length of an interest period in days, used when jurosPorPeriodo is "S"; 0 goes with "N",
    // where interest runs by the day.
    int periodo;
    const char *multa, *juros, *saldo;
};

TEST_P(ConsultaTest, FiguresOfEachRowFollowTheAmountDueRuleAndTheTotalsAddThemUp)
{
    // Each title is 100 at 0,1 a day with a fine of 2. By period, only whole ones count: 29 days
    // hold none, 30 and 59 hold one, so both of those owe 0,10 and not 3,00 or 5,90. The fine does
    // not wait for a period, hence 102,00 at 29 days.
    const CasoDaFigura casos[] = {
        {"due yesterday: 2 % fine and 0,1 % a day", 1, "A", "N", 0, "2.00", "0.10", "102.10"},
        {"due today: nothing yet", 0, "A", "N", 0, "0.00", "0.00", "100.00"},
        {"due tomorrow: nothing yet", -1, "A", "N", 0, "0.00", "0.00", "100.00"},
        {"29 days with 30-day periods: no whole period", 29, "A", "S", 30, "2.00", "0.00", "102.00"},
        {"30 days: one period", 30, "A", "S", 30, "2.00", "0.10", "102.10"},
        {"59 days: still one period", 59, "A", "S", 30, "2.00", "0.10", "102.10"},
        {"settled: no charges", 40, "Q", "N", 0, "0.00", "0.00", "100.00"},
        {"cancelled: no charges", 40, "C", "N", 0, "0.00", "0.00", "100.00"},
    };
    int nrtit = 1;
    for (const CasoDaFigura &c : casos) {
        // Subtracting the delay from today gives the due date, so a negative delay moves it into
        // the future. Title numbers run from 1 in the order of the table.
        const int k = titulo(nrtit++, 1, "100", hoje().addDays(-c.diasDeAtraso), "0.1", "2");
        set(k, u"STATIT = ?, JUROSPORPERIODO = ?, PERIODO = ?"_s,
            {QString::fromLatin1(c.statit), QString::fromLatin1(c.jurosPorPeriodo), c.periodo});
    }
    const auto linhas = listar(todos());
    // A missing or repeated row stops the test here, before rows are paired with cases.
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (const auto &l : linhas) {
        // Paired by title number and not by position, since the list has an order of its own.
        const CasoDaFigura &c = casos[l.nrtit - 1];
        SCOPED_TRACE(c.regra);
        // The day count is shown for settled and cancelled titles as well, 40 here, although they
        // carry no fine or interest.
        EXPECT_EQ(l.dias, c.diasDeAtraso);
        EXPECT_EQ(l.valorMulta, reais(c.multa));
        EXPECT_EQ(l.valorJuros, reais(c.juros));
        EXPECT_EQ(l.saldo, reais(c.saldo));
    }
    // The aggregate statement gives what the rows add up to.
    const finance::TotaisDaConsulta agregado = finance::TotalizarConsulta(db(), todos(), hoje());
    // The same totals are reached in two ways, by one aggregate statement in the database and by
    // adding the loaded rows. They must agree to the cent, or the foot of the list would
    // contradict its lines.
    const finance::TotaisDaConsulta somado = finance::TotalizarLinhas(linhas);
    EXPECT_EQ(agregado.titulos, 8);
    EXPECT_EQ(agregado.cancelados, 1);
    // The six open titles make 600 without charges. With charges they make 102.10 + 100 + 100 +
    // 102 + 102.10 + 102.10 = 608.30, of which four fines are 8 and three interests 0.30. The
    // settled title is counted apart, and only the listed value holds all eight, 800.
    EXPECT_EQ(agregado.normal, reais("600"));
    EXPECT_EQ(agregado.calculado, reais("608.30"));
    EXPECT_EQ(agregado.quitado, reais("100"));
    EXPECT_EQ(agregado.multas, reais("8"));
    EXPECT_EQ(agregado.juros, reais("0.30"));
    EXPECT_EQ(agregado.valorListado, reais("800"));
    EXPECT_EQ(agregado.calculado, somado.calculado);
    EXPECT_EQ(agregado.multas, somado.multas);
    EXPECT_EQ(agregado.juros, somado.juros);
    EXPECT_EQ(agregado.cancelados, somado.cancelados);
}

TEST_P(ConsultaTest, StatusBoxesTitleOrOrderNumberAndAccountSubtreeChooseTheRows)
{
    const int aberto = titulo(1, 1, "10", hoje());
    const int quitado = titulo(2, 1, "20", hoje());
    const int cancelado = titulo(3, 1, "30", hoje());
    set(quitado, u"STATIT = 'Q'"_s, {});
    set(cancelado, u"STATIT = 'C'"_s, {});
    // Sorted by number, as these checks are about which titles are listed and not about their
    // order.
    const auto titulos = [this](const FiltroDaConsulta &f) {
        QList<int> n;
        for (const auto &l : listar(f))
            n << l.nrtit;
        std::sort(n.begin(), n.end());
        return n;
    };
    // A default filter lists open titles only. Each box then adds its own status without touching
    // the other, as the last step shows: with settled switched off again, the cancelled title
    // stays.
    FiltroDaConsulta f;
    EXPECT_EQ(titulos(f), QList<int>({1}));
    f.quitados = true;
    EXPECT_EQ(titulos(f), QList<int>({1, 2}));
    f.cancelados = true;
    EXPECT_EQ(titulos(f), QList<int>({1, 2, 3}));
    f.quitados = false;
    EXPECT_EQ(titulos(f), QList<int>({1, 3}));

    // "Título" takes an order number too.
    set(aberto, u"NRVEN = 777, EMPVEN = 1"_s, {});
    FiltroDaConsulta porPedido;
    // No title has the number 777, so title 1 can only be found through its order.
    porPedido.titulo = u"777"_s;
    EXPECT_EQ(titulos(porPedido), QList<int>({1}));
    porPedido.titulo = u"12a"_s;
    // Text with a letter in it is refused with an Error and is not read as 12.
    EXPECT_THROW(listar(porPedido), Error);

    // An account lists its own titles and those of the accounts below it.
    db().command(u"INSERT INTO T_PLACON (CODRED, CODCTA, DECTA, DEBCRE, TIPO) VALUES (700, '05', 'RECEITAS', 'C', 'S'), "
                 "(701, '0501', 'SERVICOS', 'C', 'A'), (702, '06', 'OUTRAS', 'C', 'A')"_s);
    const int t4 = titulo(4, 1, "40", hoje());
    const int t5 = titulo(5, 1, "50", hoje());
    const int t6 = titulo(6, 1, "60", hoje());
    set(t4, u"CODRED = 700"_s, {});
    set(t5, u"CODRED = 701"_s, {});
    set(t6, u"CODRED = 702"_s, {});
    FiltroDaConsulta conta;
    conta.codcta = u"05"_s;
    EXPECT_EQ(titulos(conta), QList<int>({4, 5}));
    // Works downwards only: choosing the lower account does not bring the title of the account
    // above it.
    conta.codcta = u"0501"_s;
    EXPECT_EQ(titulos(conta), QList<int>({5}));
}

// Each filter of the panel on the title list, over titles that differ in
// exactly what one filter reads.
TEST_P(ConsultaTest, EachFilterOfThePanelChoosesItsTitles)
{
    // Keys by position, so k[0] belongs to title number 1. The values rise by ten with the number,
    // which makes the two value filters readable from the expected lists.
    QList<int> k;
    const char *valores[] = {"10", "20", "30", "40", "50", "60"};
    for (int n = 1; n <= 6; ++n)
        k << titulo(n, 1, valores[n - 1], hoje());
    set(k[0], u"DTENVIO = ?, OBSTIT = 'PAGAR NA LOJA', CDTPG = 1"_s, {procedures::sql::bind(m_relogio.now())});
    set(k[1], u"NRVEN = 50, EMPVEN = 1, CDTPG = 1"_s, {});
    set(k[2], u"NRVEN = 51, EMPVEN = 1, BARCODE = '23790123456', CDTPG = 1"_s, {});
    set(k[3], u"VENCLI = 7, NUMNF = '555', CDTPG = 1"_s, {});
    set(k[4], u"CDTPG = 9"_s, {});
    set(k[5], u"NOSSONUM = '00012345', CDTPG = 1"_s, {});
    // Title 2 belongs to sale 50, delivered, and title 3 to sale 51, which is not. Both sales have
    // salesperson 5 while title 4 carries 7 itself, so the salesperson case finds title 4 through
    // its own column.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, TPENT) VALUES (50, 1, 5, 'E', 'O'), "
                 "(51, 1, 5, 'E', 'N')"_s);
    struct Caso
    {
        const char *regra;
        std::function<void(FiltroDaConsulta &)> filtrar;
        QList<int> titulos;
    };
    // Both value limits include the value itself, as title 3 of 30 appears under each. The
    // observation box serves two searches: text inside the observation, or the beginning of the
    // bar code once blanks, dots and dashes are dropped, "2379.01-23 4" becoming 237901234. With
    // orders switched off only the title with an invoice number stays; with invoices switched off,
    // the other five.
    const Caso casos[] = {
        {"not sent to the bank", [](FiltroDaConsulta &f) { f.naoEnviados = true; }, {2, 3, 4, 5, 6}},
        {"only delivered", [](FiltroDaConsulta &f) { f.somenteEntregues = true; }, {2}},
        {"salesperson", [](FiltroDaConsulta &f) { f.vendedor = 7; }, {4}},
        {"payment type", [](FiltroDaConsulta &f) { f.cdtpg = 9; }, {5}},
        {"own number contains", [](FiltroDaConsulta &f) { f.nossoNumero = u"1234"_s; }, {6}},
        {"observation contains", [](FiltroDaConsulta &f) { f.obs = u"NA LO"_s; }, {1}},
        {"bar code begins, blanks, dots and dashes aside", [](FiltroDaConsulta &f) { f.obs = u"2379.01-23 4"_s; }, {3}},
        {"invoice", [](FiltroDaConsulta &f) { f.nota = u"555"_s; }, {4}},
        {"order", [](FiltroDaConsulta &f) { f.pedido = u"51"_s; }, {3}},
        {"value from", [](FiltroDaConsulta &f) { f.vlini = reais("30"); }, {3, 4, 5, 6}},
        {"value up to", [](FiltroDaConsulta &f) { f.vlfin = reais("30"); }, {1, 2, 3}},
        {"only invoices", [](FiltroDaConsulta &f) { f.pedidos = false; }, {4}},
        {"only orders", [](FiltroDaConsulta &f) { f.notas = false; }, {1, 2, 3, 5, 6}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // A new filter for each case, with both kinds switched on first so that a case may switch
        // one off.
        FiltroDaConsulta f;
        f.notas = f.pedidos = true;
        c.filtrar(f);
        QList<int> n;
        for (const auto &l : listar(f))
            n << l.nrtit;
        std::sort(n.begin(), n.end());
        EXPECT_EQ(n, c.titulos);
    }
}

TEST(PeriodoDaConsulta, MovesAMonthKeepingDaysAndMonthEnds)
{
    // A start keeps its day where the new month has it, and an end on the last day of a month
    // moves to the last day of the new one. From 30 April back one month the start is 30 March but
    // the end 31 March. Moved into February, both stop at the 28th, in 2024 as in 2025. December
    // moves on into January of the next year.
    struct
    {
        QDate ini, fin;
        int meses;
        QDate novoIni, novoFin;
    } casos[] = {
        {{2025, 1, 31}, {2025, 1, 31}, 1, {2025, 2, 28}, {2025, 2, 28}},
        {{2024, 1, 31}, {2024, 1, 31}, 1, {2024, 2, 28}, {2024, 2, 28}},
        {{2025, 2, 1}, {2025, 2, 28}, 1, {2025, 3, 1}, {2025, 3, 31}},
        {{2025, 4, 30}, {2025, 4, 30}, -1, {2025, 3, 30}, {2025, 3, 31}},
        {{2025, 5, 31}, {2025, 5, 31}, -1, {2025, 4, 30}, {2025, 4, 30}},
        {{2025, 12, 15}, {2025, 12, 31}, 1, {2026, 1, 15}, {2026, 1, 31}},
        {{2024, 3, 31}, {2024, 3, 31}, -1, {2024, 2, 28}, {2024, 2, 28}},
    };
    for (const auto &c : casos) {
        const finance::Periodo p = finance::DeslocarPeriodo(c.ini, c.fin, c.meses);
        EXPECT_EQ(p.ini, c.novoIni) << c.ini.toString().toStdString();
        EXPECT_EQ(p.fin, c.novoFin) << c.fin.toString().toStdString();
    }
}

TEST_P(ConsultaTest, SummaryTabsCountTheOpenPrincipalAndHonourTheInvoiceChoice)
{
    // What is open is the value less the paid part: 100 less 30 leaves 70. With the 50 of title 2
    // the tabs show 120 in two titles, and the cancelled 80 is in neither figure.
    const int a = titulo(1, 1, "100", QDate(2024, 3, 10));
    set(a, u"PCTIT = 30, VENCLI = 5"_s, {});
    const int b = titulo(2, 1, "50", QDate(2024, 4, 2), "0", "0", 30);
    set(b, u"NUMNF = '123'"_s, {});
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (5, 1, 'CARLA')"_s);
    const int c = titulo(3, 1, "80", QDate(2024, 3, 10));
    set(c, u"STATIT = 'C'"_s, {});
    using finance::TipoDeResumo;
    // The tabs group the same titles by different keys, so whichever key is used the total must be
    // the same. A join that lost or repeated a title in one of them would show here.
    for (TipoDeResumo tipo : {TipoDeResumo::Vendedor, TipoDeResumo::Mensal, TipoDeResumo::Diario,
                              TipoDeResumo::Clientes, TipoDeResumo::Portador}) {
        SCOPED_TRACE(int(tipo));
        FiltroDaConsulta f;
        const finance::TabelaDeResumo todos = finance::ResumirTitulos(db(), tipo, f);
        EXPECT_EQ(todos.normal, reais("120"));
        EXPECT_EQ(todos.titulos, 2);
        f.notas = false; // "Pedidos" alone: titles without an invoice
        const finance::TabelaDeResumo pedidos = finance::ResumirTitulos(db(), tipo, f);
        // Only title 1 has no invoice number, so one line remains under each grouping, and the
        // index below needs it.
        ASSERT_EQ(pedidos.linhas.size(), 1);
        EXPECT_EQ(pedidos.linhas[0].total, reais("70"));
    }
    const auto mensal = finance::ResumirTitulos(db(), TipoDeResumo::Mensal, {});
    // Months come in calendar order and by their Portuguese names; in alphabetical order Abril
    // would be first.
    ASSERT_EQ(mensal.linhas.size(), 2);
    EXPECT_EQ(mensal.linhas[0].nome, u"Março"_s);
    EXPECT_EQ(mensal.linhas[1].nome, u"Abril"_s);
    const auto vendedor = finance::ResumirTitulos(db(), TipoDeResumo::Vendedor, {});
    EXPECT_EQ(vendedor.linhas[0].nome, u"CARLA"_s);
    EXPECT_EQ(vendedor.linhas[0].data, QDate(2024, 3, 10));
}

TEST_P(ConsultaTest, TitlesAndChequesListBothAndAddChequesApart)
{
    titulo(1, 1, "100", QDate(2024, 3, 10));
    // A cancelled title, to show that being listed and being added up are separate questions.
    const int c = titulo(2, 1, "40", QDate(2024, 3, 11));
    set(c, u"STATIT = 'C'"_s, {});
    // Of the two cheques one is cancelled ('C') and one returned ('D'), neither being open, so
    // nothing here may add to the open amount. The placeholders alternate issue and due date, one
    // pair for each cheque.
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, EMISSAO, VALOR, VENCTO, PORT, STATUS, PGCONTA, "
                 "NRCHEQUE) VALUES (1, 10, 1, 'ANA CHEQUE', ?, 60, ?, 900, 'C', 0, '55'), "
                 "(1, 10, 1, 'BETO DEVOLVIDO', ?, 25, ?, 900, 'D', 0, '56')"_s,
                 {QDateTime(QDate(2024, 3, 1), {}), QDateTime(QDate(2024, 3, 12), {}), QDateTime(QDate(2024, 3, 1), {}),
                  QDateTime(QDate(2024, 3, 12), {})});
    FiltroDaConsulta f;
    f.ordem = FiltroDaConsulta::Ordem::Cliente;
    auto r = finance::ConsultarTitulosECheques(db(), f, false);
    // The cancelled title is listed but adds to nothing; the cancelled cheque adds to "Cheques".
    ASSERT_EQ(r.linhas.size(), 3);
    // First by name, and the name is the one written on the cheque, not that of customer 10 to
    // whom it is linked.
    EXPECT_EQ(r.linhas[0].decli, u"ANA CHEQUE"_s);
    EXPECT_EQ(r.aReceber, reais("100"));
    EXPECT_EQ(r.abertos, 1);
    EXPECT_EQ(r.cheques(), reais("60"));
    // The last argument brings in the statuses left out by default. It adds the returned cheque: a
    // fourth line, and 60 + 25 = 85 for all cheques.
    r = finance::ConsultarTitulosECheques(db(), f, true);
    EXPECT_EQ(r.linhas.size(), 4);
    EXPECT_EQ(r.devolvidos, reais("25"));
    EXPECT_EQ(r.cheques(), reais("85"));
}

// Every status of both kinds at once: each total of the tab follows its own
// rule, a cheque counting by its status as a title does.
TEST_P(ConsultaTest, TitlesAndChequesTotalsCountEachStatusOfTitlesAndCheques)
{
    // Amounts differ from one another so that each sum points to the rows it was made of. Titles:
    // 100 and 40 open, 70 settled with 20 paid, 9 cancelled.
    titulo(1, 1, "100", QDate(2024, 3, 10));
    titulo(2, 1, "40", QDate(2024, 3, 11));
    const int q = titulo(3, 1, "70", QDate(2024, 3, 12));
    set(q, u"STATIT = 'Q', PCTIT = 20"_s, {});
    const int c = titulo(4, 1, "9", QDate(2024, 3, 13));
    set(c, u"STATIT = 'C'"_s, {});
    const QVariant emissao = QDateTime(QDate(2024, 3, 1), {});
    const QVariant vencto = QDateTime(QDate(2024, 3, 14), {});
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, EMISSAO, VALOR, VENCTO, PORT, STATUS, PGCONTA, "
                 "NRCHEQUE) VALUES (1, 10, 1, 'ABERTO', ?, 60, ?, 900, 'A', 0, '51'), "
                 "(1, 10, 1, 'QUITADO', ?, 35, ?, 900, 'Q', 0, '52'), "
                 "(1, 10, 1, 'CANCELADO', ?, 15, ?, 900, 'C', 0, '53'), "
                 "(1, 10, 1, 'DEVOLVIDO', ?, 25, ?, 900, 'D', 0, '54')"_s,
                 {emissao, vencto, emissao, vencto, emissao, vencto, emissao, vencto});
    struct Caso
    {
        const char *regra;
        bool mostrarQuitados;
        qsizetype linhas;
        qint64 abertos, quitados;
        const char *aReceber, *recebido, *chequesAbertos, *devolvidos;
    };
    // First case: two open titles, the cancelled one, and the open and cancelled cheques make five
    // lines; to receive is 100 + 40 + 60, and cheques 60 + 15. With every status the settled
    // cheque raises the cheques to 110 and the returned one stays apart at 25; received is 50,
    // what is left of 70 after the 20, plus 35. The amount to receive must not move between the
    // cases.
    const Caso casos[] = {
        {"open and cancelled only", false, 5, 3, 0, "200", "0", "75", "0"},
        {"every status", true, 8, 3, 2, "200", "85", "110", "25"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        const auto r = finance::ConsultarTitulosECheques(db(), {}, k.mostrarQuitados);
        EXPECT_EQ(r.linhas.size(), k.linhas);
        EXPECT_EQ(r.abertos, k.abertos);
        EXPECT_EQ(r.aReceber, reais(k.aReceber));
        EXPECT_EQ(r.quitados, k.quitados);
        EXPECT_EQ(r.recebido, reais(k.recebido));
        EXPECT_EQ(r.chequesAbertos, reais(k.chequesAbertos));
        EXPECT_EQ(r.devolvidos, reais(k.devolvidos));
    }
}

// The simplified report's carrier boxes take the rows the tab lists: with
// the salesperson, the own number or the title number chosen, only title 1.
TEST_P(ConsultaTest, SimplifiedReportCarrierTotalsFollowEveryFilterOfTheTab)
{
    // Titles 1 and 2 are both on ITAU and title 3 on BRADESCO. A box that ignored the filter would
    // therefore give itself away as 140,00 or as a second carrier.
    const int um = titulo(1, 1, "100", QDate(2024, 3, 10));
    set(um, u"NOSSONUM = '0000111', EMPVEN = 1"_s, {});
    const int dois = titulo(2, 1, "40", QDate(2024, 3, 11));
    set(dois, u"NOSSONUM = '0000222', EMPVEN = 1"_s, {});
    titulo(3, 1, "7", QDate(2024, 3, 12), "0", "0", 10, 1, 237);
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (5, 1, 'CARLA'), (6, 1, 'DIEGO')"_s);
    // Sale 1 belongs to salesperson 5 and sales 2 and 3 to 6, so choosing 5 must leave title 1
    // alone.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V) VALUES (1, 1, 5, 'E'), (2, 1, 6, 'E'), "
                 "(3, 1, 6, 'E')"_s);
    struct Caso
    {
        const char *regra;
        std::function<void(FiltroDaConsulta &)> filtrar;
    };
    const Caso casos[] = {
        {"salesperson", [](FiltroDaConsulta &f) { f.vendedor = 5; }},
        {"own number", [](FiltroDaConsulta &f) { f.nossoNumero = u"0000111"_s; }},
        {"title number", [](FiltroDaConsulta &f) { f.titulo = u"1"_s; }},
    };
    QTemporaryDir dir;
    const finance::CabecalhoDeReceber cab{u"< TODAS >"_s, u"01/03/2024 - 31/03/2024"_s, m_relogio.now(),
                                          u"Sistema Vendrix"_s};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        FiltroDaConsulta f;
        k.filtrar(f);
        // The lines and the carrier boxes come from two separate queries over the same filter and
        // are printed on one report; if either left out a condition, the report would not add up.
        const auto tc = finance::ConsultarTitulosECheques(db(), f, false);
        ASSERT_EQ(tc.linhas.size(), 1);
        const auto portadores = finance::TotaisPorPortador(db(), f, hoje());
        QStringList lidos;
        for (const auto &p : portadores)
            lidos << p.banco + u" "_s + p.total.toString(2);
        EXPECT_EQ(lidos, QStringList{u"ITAU 100,00"_s});
        const QString arquivo = dir.filePath(u"simplificado.pdf"_s);
        // Each case writes over the same file, so its text is read before the next one starts.
        report::writePdf(finance::MontarRelatorioSimplificado(tc, portadores, cab)->build(), arquivo);
        const QString texto = TextoDoPdf(arquivo);
        for (const QString &e : {u"RELATÓRIO DE CONTAS A RECEBER SIMPLIFICADO"_s, u"ITAU 100,00"_s,
                                 u"Títulos 100,00"_s, u"Total Geral (A+B) 100,00"_s})
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        // Looks for what the other two titles would bring: the joint ITAU total of 100 and 40, the
        // carrier of title 3, and its value.
        for (const QString &e : {u"140,00"_s, u"BRADESCO"_s, u"7,00"_s})
            EXPECT_FALSE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    }
}

// The carrier register keeps the code as typed ("001"); a title or cheque
// keeps the number (1). Every statement of the query names the carrier of
// either; a code that differs in more than leading zeros ("010" against 100)
// is another carrier.
TEST_P(ConsultaTest, CarrierTypedWithLeadingZerosNamesItsTitlesAndChequesEverywhere)
{
    carteiraComZerosAEsquerda();
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, EMISSAO, VALOR, VENCTO, PORT, STATUS, PGCONTA, "
                 "NRCHEQUE) VALUES (1, 10, 1, 'ANA CHEQUE', ?, 60, ?, 1, 'A', 0, '55')"_s,
                 {QDateTime(QDate(2024, 3, 1), {}), QDateTime(QDate(2024, 3, 12), {})});

    QStringList lista;
    // Title 3 keeps its line with an empty name. A carrier without a register row must not drop
    // the title, and the repeated '01' must not list title 1 twice.
    for (const auto &l : listar(todos()))
        lista << u"%1 %2"_s.arg(l.nrtit).arg(l.deban);
    EXPECT_EQ(lista, (QStringList{u"1 BANCO DO BRASIL"_s, u"2 ITAU"_s, u"3 "_s}));

    QStringList resumo;
    for (const auto &l : finance::ResumirTitulos(db(), finance::TipoDeResumo::Portador, {}).linhas)
        resumo << u"%1 %2 %3"_s.arg(l.codigo, l.nome, l.total.toString(2));
    resumo.sort(); // where the unnamed row falls differs between engines
    // The summary shows the code as the register has it, '001'. The unnamed row has neither code
    // nor name, which leaves the two blanks before 7,00.
    EXPECT_EQ(resumo, (QStringList{u"  7,00"_s, u"001 BANCO DO BRASIL 100,00"_s, u"341 ITAU 40,00"_s}));

    FiltroDaConsulta f;
    f.ordem = FiltroDaConsulta::Ordem::Emissao;
    QStringList tc;
    // Cheques join this list with "Ch " before their number and find the carrier by the same rule,
    // though they keep its number in another column.
    for (const auto &l : finance::ConsultarTitulosECheques(db(), f, false).linhas)
        tc << l.documento + u" "_s + l.banco;
    tc.sort();
    EXPECT_EQ(tc, (QStringList{u"1 BANCO DO BRASIL"_s, u"2 ITAU"_s, u"3 "_s, u"Ch 55 BANCO DO BRASIL"_s}));

    QStringList portadores;
    for (const auto &p : finance::TotaisPorPortador(db(), {}, hoje()))
        portadores << p.banco + u" "_s + p.total.toString(2);
    // The carrier boxes add titles only: the cheque of 60 on carrier 1 does not raise the 100,00.
    // What has no registered carrier is gathered under a label instead of being lost from the
    // total.
    EXPECT_EQ(portadores, (QStringList{u"BANCO DO BRASIL 100,00"_s, u"ITAU 40,00"_s, u"SEM PORTADOR 7,00"_s}));
}

// The other receivables lists name the carrier by the same rule: the cheque
// control list, the batch settlement list (the carrier's boleto fee), the
// single settlement and the cash statement.
TEST_P(ConsultaTest, CarrierTypedWithLeadingZerosIsFoundByTheOtherReceivablesLists)
{
    carteiraComZerosAEsquerda();
    // One cheque for each situation: a code typed with zeros, a plain match, and a carrier that is
    // not registered. The cash entries below repeat the three.
    for (const auto &[nrcheque, port] : {std::pair{"55", 1}, std::pair{"56", 341}, std::pair{"57", 100}})
        db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, EMISSAO, VALOR, VENCTO, PORT, STATUS, "
                     "PGCONTA, NRCHEQUE) VALUES (1, 10, 1, 'ANA CHEQUE', ?, 60, ?, ?, 'A', 0, ?)"_s,
                     {QDateTime(QDate(2024, 3, 1), {}), QDateTime(QDate(2024, 3, 12), {}), port,
                      QString::fromLatin1(nrcheque)});
    for (const auto &[numdoc, port] : {std::pair{"D1", 1}, std::pair{"D2", 341}, std::pair{"D3", 100}})
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, ?, 0, 1, 'LANC', 5, 'C', ?, 'N')"_s,
                     {procedures::sql::bind(QDateTime(QDate(2024, 3, 5), QTime(10, 0))), QString::fromLatin1(numdoc),
                      port});

    QStringList cheques;
    finance::FiltroDosCheques fc;
    // The period takes in both the issue and the due date of the cheques, so the dates leave none
    // of them out.
    fc.ini = QDate(2024, 3, 1);
    fc.fin = QDate(2024, 3, 31);
    for (const auto &c : finance::ConsultarCheques(db(), fc, std::nullopt, hoje()).linhas)
        cheques << c.cheque.nrcheque + u" "_s + c.cheque.portador;
    cheques.sort();
    EXPECT_EQ(cheques, (QStringList{u"55 BANCO DO BRASIL"_s, u"56 ITAU"_s, u"57 "_s}));

    QStringList lote;
    for (const auto &t : finance::ListarTitulosDaBaixa(db(), {}, hoje()))
        lote << u"%1 %2"_s.arg(t.nrtit).arg(t.txEmisBol.toString(2));
    lote.sort();
    // The fee tells which register row was taken: 3,75 is that of '001', while 8 or 9 would mean
    // the repeated row or '010'. Without a carrier the fee is zero.
    EXPECT_EQ(lote, (QStringList{u"1 3,75"_s, u"2 2,50"_s, u"3 0,00"_s}));

    QStringList baixa;
    // The single settlement loads one title at a time by company, number and instalment. The title
    // without a registered carrier must still be found, with an empty name and no fee.
    for (int nrtit : {1, 2, 3}) {
        const auto t = finance::TituloPorNumero(db(), 1, nrtit, 1);
        ASSERT_TRUE(t.has_value());
        baixa << u"%1 %2 %3"_s.arg(nrtit).arg(t->deban, t->txEmisbol.toString(2));
    }
    EXPECT_EQ(baixa, (QStringList{u"1 BANCO DO BRASIL 3,75"_s, u"2 ITAU 2,50"_s, u"3  0,00"_s}));

    QStringList extrato;
    for (const auto &l : finance::ConsultarExtrato(db(), {}).linhas)
        extrato << l.numdoc + u" "_s + l.deban;
    // Sorted before comparing, as for the other lists of this test: only the carrier named on each
    // entry matters here.
    extrato.sort();
    EXPECT_EQ(extrato, (QStringList{u"D1 BANCO DO BRASIL"_s, u"D2 ITAU"_s, u"D3 "_s}));
}

// "Pedido" and "Título" take whole numbers on "Títulos e Cheques" and its
// carrier totals as on the title list: other text stops with the box named
// instead of listing nothing.
TEST_P(ConsultaTest, TitlesAndChequesStopOnOrderOrTitleTextThatIsNotANumber)
{
    // Order 0 is what QString's number conversion gives for text it cannot read. If a failed
    // conversion went unnoticed, "abc" would find this title instead of stopping.
    const int um = titulo(1, 1, "100", QDate(2024, 3, 10));
    set(um, u"NRVEN = 0, EMPVEN = 1"_s, {});
    const int dois = titulo(2, 1, "40", QDate(2024, 3, 11));
    set(dois, u"NRVEN = 12, EMPVEN = 1"_s, {});
    struct Caso
    {
        const char *regra;
        std::function<void(FiltroDaConsulta &, const QString &)> filtrar;
        const char *caixa;
        const char *valido;
        int achado;
    };
    // The valid order has a blank on each side, which the box accepts; the valid title does not.
    // achado is the number of the title to be found.
    const Caso casos[] = {
        {"order", [](FiltroDaConsulta &f, const QString &t) { f.pedido = t; }, "Pedido", " 12 ", 2},
        {"title", [](FiltroDaConsulta &f, const QString &t) { f.titulo = t; }, "Título", "1", 1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        FiltroDaConsulta f;
        k.filtrar(f, QString::fromUtf8(k.valido));
        const auto achados = finance::ConsultarTitulosECheques(db(), f, false);
        ASSERT_EQ(achados.linhas.size(), 1);
        EXPECT_EQ(achados.linhas[0].documento, QString::number(k.achado));
        for (const QString &texto : {u"12a"_s, u"abc"_s, u"-1"_s}) {
            SCOPED_TRACE(texto.toStdString());
            // Writes the bad text over the valid one in the same filter, so the text is the only
            // difference from the search that has just succeeded.
            k.filtrar(f, texto);
            const QString esperado = u"Informe somente números em \"%1\"."_s.arg(QString::fromUtf8(k.caixa));
            // Caught by hand because the wording counts as well as the type: the message must name
            // the box to correct. ADD_FAILURE covers the case where the call returns normally.
            try {
                finance::ConsultarTitulosECheques(db(), f, false);
                ADD_FAILURE() << "listed without a message";
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), esperado);
            }
            // The carrier totals are a query of their own and could read the text differently from
            // the list, so the same message is asked of them. fromUtf8 is needed for the accent in
            // the box's name.
            if (QString::fromUtf8(k.caixa) == u"Título"_s) {
                try {
                    finance::TotaisPorPortador(db(), f, hoje());
                    ADD_FAILURE() << "carrier totals without a message";
                } catch (const Error &e) {
                    EXPECT_EQ(e.message(), esperado);
                }
            }
        }
    }
}

// Adds the batch actions to the helpers of the query's tests. An action takes titles as the screen
// would hand them over, with the figures read at the time of selection, and acts under the rights
// of one user.
class AcoesTest : public ConsultaTest
{
protected:
    // Reads number, instalment and due date as they stand now, in the order of the keys given. A
    // key that is not found is passed over, so the result may be shorter than the input. Select
    // again after an action that changes the due date, since the copy held by the caller does not
    // follow.
    QList<finance::TituloSelecionado> selecionar(const QList<int> &autocods)
    {
        QList<finance::TituloSelecionado> out;
        for (int k : autocods) {
            QSqlQuery q = db().exec(u"SELECT NRTIT, SEQTIT, VENTIT FROM T_REC WHERE AUTOCOD = ?"_s, {k});
            if (q.next())
                out << finance::TituloSelecionado{{k, 1}, q.value(0).toInt(), q.value(1).toInt(),
                                                  procedures::sql::dateTime(q.value(2)).date()};
        }
        return out;
    }
    // Builds the actions anew for user ANA in company 1. The time handed over is the terminal's,
    // which differs from the server's; the test of the stamps relies on that difference.
    finance::AcoesNosTitulos acoes(const shell::DireitosDoUsuario &d)
    {
        return finance::AcoesNosTitulos(db(), d, u"ANA"_s, 1, m_relogio.now());
    }
    // The rights under which the actions tested here go through. They are matched by name, so the
    // spelling has to stay exactly as it is.
    shell::DireitosDoUsuario todosOsDireitos{u"ANA"_s, false,
                                             {u"alterartitulosareceber1"_s, u"ContasaReceberCancelar1"_s,
                                              u"ContasaReceberReajustarTtulos1"_s}};
};

TEST_P(AcoesTest, EachBatchIsOneTransactionAndNeedsTheRight)
{
    const int a = titulo(1, 1, "100", hoje()), b = titulo(2, 1, "100", hoje()), c = titulo(3, 1, "100", hoje());
    // Title 3 comes last in the selection, so the first two have already been updated when the
    // injected failure strikes. Without one transaction around the batch they would keep the new
    // value.
    const auto sel = selecionar({a, b, c});
    // A failure at the third title leaves the first two as they were.
    injectFailure(db(), u"T_REC"_s, u"UPDATE"_s, u"NEW.AUTOCOD = %1"_s.arg(c));
    EXPECT_THROW(acoes(todosOsDireitos).NovoValor(sel, reais("150.50")), Error);
    EXPECT_THROW(acoes(todosOsDireitos).CancelarOuAtivar(sel, finance::AcaoNoTitulo::Cancelar, u"motivo"_s), Error);
    EXPECT_THROW(acoes(todosOsDireitos).Prorrogar(sel, QDate(2024, 5, 1)), Error);
    EXPECT_EQ(rows(u"SELECT VALTIT, STATIT, PRG FROM T_REC ORDER BY AUTOCOD"_s),
              QStringList({u"100.00|A|"_s, u"100.00|A|"_s, u"100.00|A|"_s}));
    // Extending also writes a record for each title to a second table, and the rollback has to
    // take those along.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECPRORROG"_s), 0);
    // Taken away before the rights are tested: with the failure still in place, its Error could
    // pass for the refusal.
    removeInjectedFailure(db(), u"T_REC"_s);

    // Without the right nothing is written.
    const shell::DireitosDoUsuario nenhum{u"ANA"_s, false, {}};
    EXPECT_THROW(acoes(nenhum).NovoValor(sel, reais("150")), Error);
    EXPECT_THROW(acoes(nenhum).CancelarOuAtivar(sel, finance::AcaoNoTitulo::Cancelar, u"x"_s), Error);
    EXPECT_THROW(acoes(nenhum).Reajustar(sel, reais("10")), Error);
    EXPECT_THROW(acoes(nenhum).Prorrogar(sel, QDate(2024, 5, 1)), Error);
    // One query covers all four refused actions, as any of them would have changed the value, the
    // status or both tables' dates on the way.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE VALTIT = 100 AND STATIT = 'A'"_s), 3);

    // The value as a user types it, with a decimal comma. The selection made at the start still
    // serves, because nothing was written in between.
    acoes(todosOsDireitos).NovoValor(sel, *Currency::parse(u"150,5"));
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = ?"_s, {a}), reais("150.50"));
}

TEST_P(AcoesTest, EveryBatchActionStampsTheServersClock)
{
    QList<int> t;
    for (int n = 1; n <= 7; ++n)
        t << titulo(n, 1, "100", hoje());
    // Read after the titles are created and before the first action, so a stamp from the insertion
    // would fall before the allowed span.
    const QDateTime antes = agoraNoServidor();
    auto a = acoes(todosOsDireitos);
    // Every action gets a title of its own. A stamp written by one could otherwise hide that
    // another had left the column alone.
    EXPECT_EQ(a.Prorrogar(selecionar({t[0]}), QDate(2024, 5, 1)).alterados, 1);
    EXPECT_EQ(a.AlterarValor(selecionar({t[1]}), reais("90"), u"acordo"_s).alterados, 1);
    EXPECT_EQ(a.CancelarOuAtivar(selecionar({t[2]}), finance::AcaoNoTitulo::Cancelar, u"motivo"_s).alterados, 1);
    EXPECT_EQ(a.Reajustar(selecionar({t[3]}), reais("10")).alterados, 1);
    EXPECT_EQ(a.NovoValor(selecionar({t[4]}), reais("120")).alterados, 1);
    EXPECT_EQ(a.TrocarPortador(selecionar({t[5], t[6]}), 237).alterados, 2);
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, t, antes, agoraNoServidor());
    // DATAALT is the exception: a date without a time, taken from the terminal's clock on
    // 25/03/2024.
    EXPECT_EQ(rows(u"SELECT DATAALT FROM T_RECPRORROG"_s), QStringList{u"2024-03-25 00:00:00"_s})
        << "the extension's record keeps the terminal's day";
}

TEST_P(AcoesTest, CancelOnlyOpenActivateOnlyCancelledAndExtendOnce)
{
    const int a = titulo(1, 1, "100", hoje()), b = titulo(2, 1, "100", hoje()), c = titulo(3, 1, "100", hoje());
    set(b, u"STATIT = 'Q'"_s, {});
    set(c, u"STATIT = 'C'"_s, {});
    // Ten characters longer than what is kept: the reason is cut to 60 and does not make the
    // statement fail.
    const QString motivo = QString(70, u'M');
    // A mixed selection is no error. The titles whose status does not fit are reported in
    // ignorados and the rest is carried out, so here one is changed and two are named.
    auto r = acoes(todosOsDireitos).CancelarOuAtivar(selecionar({a, b, c}), finance::AcaoNoTitulo::Cancelar, motivo);
    EXPECT_EQ(r.alterados, 1);
    EXPECT_EQ(r.ignorados.size(), 2);
    // Only the title that was changed carries the user's name; the one already cancelled keeps its
    // empty USUSTA.
    EXPECT_EQ(rows(u"SELECT STATIT, USUSTA FROM T_REC ORDER BY AUTOCOD"_s),
              QStringList({u"C|ANA"_s, u"Q|"_s, u"C|"_s}));
    EXPECT_EQ(db().scalar(u"SELECT OBSTIT FROM T_REC WHERE AUTOCOD = ?"_s, {a}).toString(), QString(60, u'M'));
    r = acoes(todosOsDireitos).CancelarOuAtivar(selecionar({a, b, c}), finance::AcaoNoTitulo::Ativar, u"volta"_s);
    // Two this time: the title just cancelled and the one cancelled from the start. The settled
    // title is not reopened.
    EXPECT_EQ(r.alterados, 2);
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC ORDER BY AUTOCOD"_s), QStringList({u"A"_s, u"Q"_s, u"A"_s}));

    // Extending: a title already extended is named and left alone.
    r = acoes(todosOsDireitos).Prorrogar(selecionar({a}), QDate(2024, 4, 20));
    EXPECT_EQ(r.alterados, 1);
    // Title 1 was marked PRG = 'S' by the first extension, so it keeps 20 April while title 3
    // moves to the 25th in the same batch.
    r = acoes(todosOsDireitos).Prorrogar(selecionar({a, c}), QDate(2024, 4, 25));
    EXPECT_EQ(r.alterados, 1);
    EXPECT_EQ(r.ignorados, QStringList({u"Título: 1  Parc: 1 já prorrogado "_s}));
    EXPECT_EQ(rows(u"SELECT VENTIT, PRG FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, c}),
              QStringList({u"2024-04-20 00:00:00|S"_s, u"2024-04-25 00:00:00|S"_s}));
    // One record for each extension that took place, with the date before and after it; the
    // refused second attempt on title 1 leaves none.
    EXPECT_EQ(rows(u"SELECT CODREC, DTANTERIOR, DTPRORROG, USUARIO FROM T_RECPRORROG ORDER BY AUTOCOD"_s),
              QStringList({u"%1|2024-03-25 00:00:00|2024-04-20 00:00:00|ANA"_s.arg(a),
                           u"%1|2024-03-25 00:00:00|2024-04-25 00:00:00|ANA"_s.arg(c)}));
}

TEST(ReajusteDosTitulos, RoundsHalfAwayFromZeroToCents)
{
    // Both arguments are text with a decimal point, the value first and then the percentage. A
    // negative percentage lowers the value: 100 at -10 gives 90.00.
    const auto r = [](const char *v, const char *p) {
        return finance::ValorReajustado(*Currency::parseInvariant(QString::fromLatin1(v)),
                                        *Currency::parseInvariant(QString::fromLatin1(p)))
            .toInvariantString(2);
    };
    EXPECT_EQ(r("200", "10"), u"220.00"_s);
    EXPECT_EQ(r("33.33", "5"), u"35.00"_s);   // 34.9965
    EXPECT_EQ(r("10.10", "0.05"), u"10.11"_s); // 10.10505
    EXPECT_EQ(r("100", "-10"), u"90.00"_s);
}

// Runs the external program pdftotext, which has to be installed where the tests run; "-" sends
// the text to standard output. With -layout the columns of a row stay on one line but are padded
// with blanks, so callers reduce runs of blanks to one before comparing.
QString pdfParaTexto(const QString &arquivo)
{
    return programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
}

TEST_P(ConsultaTest, ReportsOfTheListPrintTheirTotals)
{
    titulo(1, 1, "20", QDate(2024, 3, 10));
    titulo(2, 1, "30", QDate(2024, 3, 10));
    const int c = titulo(3, 1, "70", QDate(2024, 3, 11));
    set(c, u"STATIT = 'C'"_s, {});
    auto f = todos();
    // The cancelled title is included, and the reports must treat it differently: it is part of
    // the daily totals but not of the total without interest.
    const auto linhas = listar(f);
    QTemporaryDir dir;
    const QString porDia = dir.filePath(u"dia.pdf"_s);
    report::writePdf(finance::MontarRelatorioPorVencimento(linhas, u"01/03/2024 a 31/03/2024"_s)->build(), porDia);
    const QString texto = pdfParaTexto(porDia);
    EXPECT_TRUE(texto.contains(u"CONTAS A RECEBER POR DIA"_s)) << texto.toStdString();
    static const QRegularExpression espacos(u"\\s+"_s);
    const QString corrido = QString(texto).replace(espacos, u" "_s);
    // The 10th has 20 + 30 = 50, and the 11th adds the cancelled 70, so the running total reaches
    // 120. A running total restarted for each day would print 70,00 twice.
    EXPECT_TRUE(corrido.contains(u"TOTAL 50,00 ACUMULADO 50,00"_s)) << corrido.toStdString();
    EXPECT_TRUE(corrido.contains(u"TOTAL 70,00 ACUMULADO 120,00"_s)) << corrido.toStdString();

    const QString detalhado = dir.filePath(u"detalhado.pdf"_s);
    finance::CabecalhoDeReceber cab{u"< TODAS >"_s, u"01/03/2024 - 31/03/2024"_s, m_relogio.now(), u"Sistema Vendrix"_s};
    // The report prints the totals it is handed and the lines separately, so both have to come
    // from the same filter.
    report::writePdf(finance::MontarRelatorioDetalhado(linhas, finance::TotalizarConsulta(db(), f, hoje()),
                                                       FiltroDaConsulta::Ordem::Vencto, false, cab)
                         ->build(),
                     detalhado);
    const QString d = QString(pdfParaTexto(detalhado)).replace(espacos, u" "_s);
    EXPECT_TRUE(d.contains(u"120,00"_s)) << d.toStdString();
    EXPECT_TRUE(d.contains(u"Total de Títulos: 3"_s)) << d.toStdString();
    // "Normal" is the total without interest.
    EXPECT_TRUE(d.contains(u"Total sem Juros --> 50,00"_s)) << d.toStdString();
}

// The detailed report is the receivables report's layout: its title, the
// sixteen columns in their order, one "saldo a receber -->" per group of the
// list's order, the balances to fall due and overdue of the titles not
// cancelled, the column totals, the totals with and without interest and
// the number of titles; without the detail the contact columns instead.
TEST_P(ConsultaTest, DetailedReportIsTheReceivablesLayout)
{
    titulo(1, 1, "20", QDate(2024, 3, 10));
    titulo(2, 1, "30", QDate(2024, 3, 10));
    // The only title still to fall due, five days ahead on 30 March. It alone makes up "Vencer
    // 40,00".
    titulo(4, 1, "40", hoje().addDays(5));
    const int c = titulo(3, 1, "70", QDate(2024, 3, 11));
    set(c, u"STATIT = 'C'"_s, {});
    auto f = todos();
    const auto linhas = listar(f);
    ASSERT_EQ(linhas.size(), 4);
    const finance::TotaisDaConsulta totais = finance::TotalizarConsulta(db(), f, hoje());
    // The value total holds every listed title, the cancelled one too.
    EXPECT_EQ(totais.valorListado, Currency::fromInt(160));
    // Added up from the rows and not written as a number, so that any fine or interest on the
    // overdue titles is included. The cancelled title is left out although its date has passed.
    Currency vencidas;
    for (const auto &l : linhas)
        if (l.statit != u"C"_s && l.dias > 0)
            vencidas += l.saldo;
    finance::CabecalhoDeReceber cab{u"LOJA"_s, u"01/03/2024 - 31/03/2024"_s, m_relogio.now(), u"Sistema Vendrix"_s};
    static const QRegularExpression espacos(u"\\s+"_s);
    QTemporaryDir dir;
    // Builds, checks and reads back one variant of the report. The order decides how the lines are
    // grouped, and detalhado chooses between the columns of amounts and those of contact.
    const auto texto = [&](FiltroDaConsulta::Ordem ordem, bool detalhado) {
        const auto r = finance::MontarRelatorioDetalhado(linhas, totais, ordem, detalhado, cab);
        const report::Document doc = r->build();
        EXPECT_FALSE(doc.pages.isEmpty());
        // The check above does not stop the test, and first() on an empty list is not allowed,
        // hence the second look.
        if (!doc.pages.isEmpty())
            EXPECT_GT(doc.pages.first().sizeMm.width(), doc.pages.first().sizeMm.height()) << "A4 landscape";
        const QString arquivo = dir.filePath(u"relatorio.pdf"_s);
        report::writePdf(doc, arquivo);
        return QString(pdfParaTexto(arquivo)).replace(espacos, u" "_s);
    };
    const QString d = texto(FiltroDaConsulta::Ordem::Vencto, true);
    // The heading is compared as one string, which fixes the sequence of the columns as well as
    // their presence.
    for (const QString &e : {u"Sistema Vendrix"_s, u"RELATÓRIO DE CONTAS A RECEBER"_s, u"Emissão: "_s, u"Página# 1"_s,
                             u"Período 01/03/2024 - 31/03/2024"_s, u"Empresa: LOJA"_s,
                             u"EMP Cliente Título Emissão Nota Fisc PGTO Portador Valor Vencto Dias Jur+Mult Custas "
                             u"Desc Recebido Total ST"_s,
                             u"Vencer 40,00"_s, u"Vencidas "_s + vencidas.toString(2),
                             u"Total com Juros --> "_s + totais.calculado.toString(2),
                             u"Total sem Juros --> "_s + totais.normal.toString(2), u"Total de Títulos: 4"_s,
                             totais.valorListado.toString(2)})
        EXPECT_TRUE(d.contains(e)) << e.toStdString() << "\n" << d.toStdString();
    // Grouped by due date: 10/03, 11/03 and the one to fall due.
    EXPECT_EQ(d.count(u"saldo a receber -->"_s), 3) << d.toStdString();
    for (const QString &velho : {u"A Vencer:"_s, u"Calculado:"_s, u"Normal:"_s})
        EXPECT_FALSE(d.contains(velho)) << velho.toStdString();

    // By issue date all four share one day: one group.
    EXPECT_EQ(texto(FiltroDaConsulta::Ordem::Emissao, true).count(u"saldo a receber -->"_s), 1);

    // Without the detail the columns of charges, costs and amounts received give way to
    // salesperson, telephone and observation, so the former must be gone and not merely joined by
    // the latter.
    const QString contato = texto(FiltroDaConsulta::Ordem::Vencto, false);
    EXPECT_TRUE(contato.contains(u"Dias Vendedor Fone Observação Total ST"_s)) << contato.toStdString();
    for (const QString &e : {u"Jur+Mult"_s, u"Custas"_s, u"Recebido"_s})
        EXPECT_FALSE(contato.contains(e)) << e.toStdString();
}

// Each fixture class is instantiated by itself. AcoesTest inherits the helpers of ConsultaTest but
// not its tests, so neither line stands in for the other.
VX_DB_TEST_SUITE(ConsultaTest);
VX_DB_TEST_SUITE(AcoesTest);

} // namespace
} // namespace vx::test
