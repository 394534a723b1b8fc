/*
 * Runs the customer account rules against a database: movements built in memory go through Salvar
 * into t_debcrecli and come back as movement lists, totals, balances per account, credits of a
 * period, reports and a text document. The fixture brings the schema up to date and adds customers
 * 7 and 8 before each test, which then writes its own movements. A fixed day is passed in as
 * today, so results do not depend on the clock. Status C adds to the balance, D takes from it and
 * B is kept apart as blocked.
 */
#include "core/db/Session.h"
#include "core/db/ValoresSql.h"
#include "tests/support/GoldenFolder.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/Error.h"
#include "core/report/Report.h"
#include "registers/customers/ContasDeClientes.h"
#include "tests/support/DbFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::ContasDeClientes;
using registers::MovimentoDaConta;

const QDate Hoje(2026, 3, 10);

Currency reais(qint64 r)
{
    return Currency::fromInt(r);
}

// A new movement in the account of customer 7, company 1, dated Hoje at 10:00. No entry number is
// set here: Salvar puts it into the object it receives, so a test that keeps the object can save
// it again as a change.
MovimentoDaConta movimento(const QString &status, qint64 valor, const QString &geracom = u"S"_s)
{
    MovimentoDaConta m;
    m.cdemp = 1;
    m.cdcli = 7;
    m.empcli = 1;
    m.datapg = QDateTime(Hoje, QTime(10, 0));
    // In lower case, so that the balance test can see it come back from Movimentos as DEVOLUCAO.
    m.histo = u"devolucao"_s;
    m.valor = reais(valor);
    m.status = status;
    m.codusu = u"ANA"_s;
    m.geracom = geracom;
    return m;
}

class ContasDeClientesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure inside DbTest::SetUp only leaves that function, not this one, so
        // it must be asked for before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        // Two customers of the same company in different cities, which gives the city filter of
        // the general list something to tell apart.
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli, dddcli, fonecli) VALUES "
                     "(7, 1, 'MARIA DA SILVA', 'RUA A 10', 'CENTRO', 'MANAUS', 'AM', '92', '999990000'), "
                     "(8, 1, 'JOSE', 'RUA B', 'FLORES', 'PARINTINS', 'AM', '92', '988880000')"_s);
    }
    // The flag is true and the list of rights empty: with this user the tests save, change and
    // delete without naming a right.
    shell::DireitosDoUsuario todos{u"ANA"_s, true, {}};
    // The flag is false, so this user has only the rights in d; the table of rights cases depends
    // on it.
    shell::DireitosDoUsuario so(const QStringList &d) { return {u"BIA"_s, false, d}; }
};

TEST_P(ContasDeClientesTest, BalanceBlockedAndCommissionSplit)
{
    ContasDeClientes contas(db(), todos);
    // The second argument of Salvar is the status the movement had before; a new movement has
    // none.
    for (auto m : {movimento(u"C"_s, 100), movimento(u"D"_s, 30), movimento(u"B"_s, 50)})
        contas.Salvar(m, {}, Hoje);
    const auto movs = contas.Movimentos(7, 1);
    ASSERT_EQ(movs.size(), 3);
    // Worked through: 100 credit - 30 debit = 70 balance, with the blocked 50 left out of saldo.
    // The 20,00 in comComissao equals 100 - 30 - 50, so there the blocked amount does count.
    // Nothing falls to semComissao, as the three movements all have geracom S.
    const auto t = registers::TotalizarConta(movs);
    EXPECT_EQ(t.saldo.toString(), u"70,00"_s);
    EXPECT_EQ(t.bloqueado.toString(), u"50,00"_s);
    EXPECT_EQ(t.credito.toString(), u"100,00"_s);
    EXPECT_EQ(t.debito.toString(), u"30,00"_s);
    EXPECT_EQ(t.comComissao.toString(), u"20,00"_s);
    EXPECT_EQ(t.semComissao.toString(), u"0,00"_s);
    EXPECT_EQ(movs[0].histo, u"DEVOLUCAO"_s) << "typed in upper case";
}

TEST_P(ContasDeClientesTest, GeneralListCountsEqualAmountsAndSkipsEmptyAccounts)
{
    ContasDeClientes contas(db(), todos);
    // Two credits alike in customer, time, text and amount must both count: 40 + 40 = 80. A query
    // that merged equal rows would give 40.
    for (auto m : {movimento(u"C"_s, 40), movimento(u"C"_s, 40), movimento(u"B"_s, 5)})
        contas.Salvar(m, {}, Hoje);
    auto zero = movimento(u"C"_s, 1);
    zero.cdcli = 8;
    contas.Salvar(zero, {}, Hoje);
    // The amount is zeroed in the table after a normal save, so the test does not rest on what
    // Salvar does with a zero amount. Account 8 then has a movement, but neither a balance nor a
    // blocked amount.
    db().command(u"UPDATE t_debcrecli SET valor = 0 WHERE cdcli = 8"_s);
    const auto geral = contas.ConsultaGeral({});
    ASSERT_EQ(geral.size(), 1);
    EXPECT_EQ(geral[0].saldo, reais(80));
    EXPECT_EQ(geral[0].bloqueado, reais(5));
    EXPECT_TRUE(contas.ConsultaGeral(u"PARINTINS"_s).isEmpty());
    // The cities come from the movements and not from the balances: PARINTINS is still offered
    // although its only account is left out of the list.
    EXPECT_EQ(contas.CidadesComMovimento(), (QStringList{u"MANAUS"_s, u"PARINTINS"_s}));
}

// Each row names its account's company, and the city of the list finds its
// customers whatever blanks surround the name as stored.
TEST_P(ContasDeClientesTest, GeneralListNamesEachAccountsCompanyAndFindsTheCityAsListed)
{
    // The blanks after MANAUS are the point of this row: customer 7 has the same city stored
    // without them.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, cidcli, estcli, dddcli, fonecli) VALUES "
                 "(10, 2, 'MARIA DE SOUZA', 'MANAUS  ', 'AM', '92', '999990000')"_s);
    ContasDeClientes contas(db(), todos);
    // Moves a movement to another account. Customer and account company go together, because the
    // account is named by the pair; cdemp stays 1.
    auto de = [](MovimentoDaConta m, int cdcli, int empcli) {
        m.cdcli = cdcli;
        m.empcli = empcli;
        return m;
    };
    // Account 10/2 ends at 15 - 6 = 9. Account 8/1 has only a blocked 3, so its balance is 0,00,
    // yet it is listed because the blocked amount is not zero.
    for (auto m : {movimento(u"C"_s, 40), de(movimento(u"C"_s, 15), 10, 2), de(movimento(u"D"_s, 6), 10, 2),
                   de(movimento(u"B"_s, 3), 8, 1)})
        contas.Salvar(m, {}, Hoje);

    // Turns each row into one string, such as "10/2 MARIA DE SOUZA 9,00 0,00", so that a single
    // comparison covers code, company, name, both amounts and the order of the rows.
    const auto lista = [&](const QString &cidade) {
        QStringList l;
        for (const auto &s : contas.ConsultaGeral(cidade))
            l << u"%1/%2 %3 %4 %5"_s.arg(s.cdcli).arg(s.empcli).arg(s.nome, s.saldo.toString(2), s.bloqueado.toString(2));
        return l;
    };
    EXPECT_EQ(lista({}), (QStringList{u"8/1 JOSE 0,00 3,00"_s, u"7/1 MARIA DA SILVA 40,00 0,00"_s,
                                      u"10/2 MARIA DE SOUZA 9,00 0,00"_s}));
    // MANAUS appears once although it is stored in two spellings.
    EXPECT_EQ(contas.CidadesComMovimento(), (QStringList{u"MANAUS"_s, u"PARINTINS"_s}));
    EXPECT_EQ(lista(u"MANAUS"_s), (QStringList{u"7/1 MARIA DA SILVA 40,00 0,00"_s, u"10/2 MARIA DE SOUZA 9,00 0,00"_s}))
        << "the city as the list shows it finds the name stored with blanks";
}

// Each right guards one change; without it nothing is written.
TEST_P(ContasDeClientesTest, RightsAreCheckedInTheRules)
{
    ContasDeClientes admin(db(), todos);
    // Saved first by the user with full rights, so that the change cases start from stored rows.
    // Both objects now hold their entry numbers, and paraCredito copies the number along with the
    // rest.
    auto debito = movimento(u"D"_s, 10);
    auto bloqueado = movimento(u"B"_s, 20);
    admin.Salvar(debito, {}, Hoje);
    admin.Salvar(bloqueado, {}, Hoje);

    struct Caso
    {
        const char *nome;
        QStringList direitos;
        MovimentoDaConta mov;
        QString anterior;
        QString mensagem; // empty: saved
    };
    auto paraCredito = [](MovimentoDaConta m) {
        m.status = u"C"_s;
        return m;
    };
    // Dated two days before the day passed as today. Its case grants the right to add, so the date
    // check is the one that refuses it.
    auto outroDia = movimento(u"C"_s, 3);
    outroDia.datapg = QDateTime(Hoje.addDays(-2), QTime(8, 0));
    // The cases run in this order on the same rows. The refused release must leave the blocked
    // credit as it was, because the next case releases that same row with the right granted.
    const QList<Caso> casos{
        {"a new movement needs the right to add", {}, movimento(u"C"_s, 5), {}, u"Usuário sem permissão"_s},
        {"with it, it is saved", {QStringView(registers::DireitosDaConta::Incluir).toString()}, movimento(u"C"_s, 5), {}, {}},
        {"a debit made credit needs the right to change", {}, paraCredito(debito), u"D"_s,
         u"Você não tem permissão para alterar este status para crédito!!!"_s},
        {"a blocked credit released needs the release right", {QStringView(registers::DireitosDaConta::Alterar).toString()},
         paraCredito(bloqueado), u"B"_s, u"Você não tem permissão para desbloquear este crédito!!!"_s},
        {"with the release right it is released", {QStringView(registers::DireitosDaConta::Desbloquear).toString()},
         paraCredito(bloqueado), u"B"_s, {}},
        {"another day needs the date right", {QStringView(registers::DireitosDaConta::Incluir).toString()}, outroDia, {},
         u"Usuário sem permissão para alterar a data"_s},
    };
    for (Caso c : casos) {
        const auto d = so(c.direitos);
        ContasDeClientes contas(db(), d);
        // Credits are counted before and after: an allowed case gives exactly one more, whether a
        // row is added or a stored D or B becomes C, and a refused case leaves the count alone.
        const int antes = db().scalar(u"SELECT COUNT(*) FROM t_debcrecli WHERE status = 'C'"_s).toInt();
        try {
            contas.Salvar(c.mov, c.anterior, Hoje);
            // Reached only when Salvar did not throw, so a case that expects a message fails here.
            EXPECT_TRUE(c.mensagem.isEmpty()) << c.nome;
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_debcrecli WHERE status = 'C'"_s).toInt(), antes + 1) << c.nome;
        } catch (const Error &e) {
            // Only the start of the message is compared, so text after it does not matter; an
            // error in a case that expects none fails too.
            EXPECT_TRUE(!c.mensagem.isEmpty() && e.message().startsWith(c.mensagem)) << c.nome << ": " << e.message().toStdString();
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_debcrecli WHERE status = 'C'"_s).toInt(), antes) << c.nome;
        }
    }
}

TEST_P(ContasDeClientesTest, AChangeKeepsItsCompanyAndTheNumberComesBack)
{
    ContasDeClientes contas(db(), todos);
    auto a = movimento(u"C"_s, 10);
    auto b = movimento(u"C"_s, 11);
    const int na = contas.Salvar(a, {}, Hoje);
    // Only cdemp changes; empcli stays 1, so the movement remains in the same customer account.
    b.cdemp = 2;
    const int nb = contas.Salvar(b, {}, Hoje);
    EXPECT_NE(na, nb);
    EXPECT_EQ(db().scalar(u"SELECT valor FROM t_debcrecli WHERE nrlan = ?"_s, {nb}).toString().toDouble(), 11.0);
    b.valor = reais(12);
    b.status = u"D"_s;
    // b has held its number since the first save, so this changes row nb instead of adding a row.
    // The previous status is C, as stored by that save.
    contas.Salvar(b, u"C"_s, Hoje);
    EXPECT_EQ(db().scalar(u"SELECT cdemp FROM t_debcrecli WHERE nrlan = ?"_s, {nb}).toInt(), 2);
    EXPECT_FALSE(db().scalar(u"SELECT dataalteracao FROM t_debcrecli WHERE nrlan = ?"_s, {nb}).isNull());
    EXPECT_TRUE(ContasDeClientes::ImprimeDocumento(true, u"D"_s)) << "a new debit prints";
    EXPECT_FALSE(ContasDeClientes::ImprimeDocumento(false, u"D"_s)) << "a change to a debit does not";
    contas.Excluir(na, 1);
    // The one left is b. It is found under company 1 although its cdemp is 2, so Movimentos goes
    // by the account's company.
    EXPECT_EQ(contas.Movimentos(7, 1).size(), 1);
}

TEST_P(ContasDeClientesTest, CreditsOfAPeriodByUserAndKind)
{
    ContasDeClientes contas(db(), todos);
    auto a = movimento(u"C"_s, 10);
    auto b = movimento(u"D"_s, 4);
    b.codusu = u"BIA"_s;
    auto c = movimento(u"C"_s, 9);
    // Late in the evening on purpose of the end-day check below: a period ending at the start of
    // that day would miss it.
    c.datapg = QDateTime(Hoje.addDays(-5), QTime(23, 0));
    // Pointers let Salvar work on a, b and c themselves; each is saved with its own date as today.
    for (auto *m : {&a, &b, &c})
        contas.Salvar(*m, {}, m->datapg.date());
    // A field left out of the filter does not restrict the list: {} gives all three, Hoje to Hoje
    // gives a and b, BIA gives b, and status C gives a and c.
    auto n = [&](registers::FiltroDosCreditos f) { return contas.CreditosGerados(f).size(); };
    EXPECT_EQ(n({}), 3);
    EXPECT_EQ(n({.inicio = Hoje, .fim = Hoje}), 2);
    EXPECT_EQ(n({.fim = Hoje.addDays(-5)}), 1) << "the end day counts to 23:59:59";
    EXPECT_EQ(n({.usuario = u"BIA"_s}), 1);
    EXPECT_EQ(n({.status = u"C"_s}), 2);
}

// The exchange and the sale date their credits by the day alone: the first
// day of the period counts them as it counts one entered here at 10:00.
TEST_P(ContasDeClientesTest, CreditsDatedByTheDayAloneCountFromTheFirstDay)
{
    ContasDeClientes contas(db(), todos);
    auto aqui = movimento(u"C"_s, 10);
    contas.Salvar(aqui, {}, Hoje);
    // Written by SQL with a date bound through sql::data, since the movements made by movimento
    // carry a time of day.
    for (const auto &[dia, histo] : {std::pair{Hoje, u"CREDITO DA TROCA"_s}, std::pair{Hoje.addDays(-1), u"ONTEM"_s}})
        db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) "
                     "VALUES (1, 7, 1, ?, ?, 25, 'C', 'ANA', 'N')"_s,
                     {sql::data(dia), histo});
    QStringList hoje;
    for (const registers::CreditoGerado &c : contas.CreditosGerados({.inicio = Hoje, .fim = Hoje}))
        hoje << c.histo + u' ' + c.datapg.date().toString(u"dd/MM/yyyy"_s);
    // The order is compared as well: the credit dated by the day alone comes before the one
    // entered at 10:00.
    EXPECT_EQ(hoje, (QStringList{u"CREDITO DA TROCA 10/03/2026"_s, u"DEVOLUCAO 10/03/2026"_s}));
    // With one end of the period open, from Hoje on there are two credits, and up to the day
    // before only ONTEM.
    EXPECT_EQ(contas.CreditosGerados({.inicio = Hoje}).size(), 2);
    EXPECT_EQ(contas.CreditosGerados({.fim = Hoje.addDays(-1)}).size(), 1);
}

// The two lists print what the screens list, with their own headings and sums.
TEST_P(ContasDeClientesTest, TheBalanceAndCreditListsPrintTheirRowsAndSums)
{
    ContasDeClientes contas(db(), todos);
    for (auto m : {movimento(u"C"_s, 100), movimento(u"D"_s, 30), movimento(u"B"_s, 50)})
        contas.Salvar(m, {}, Hoje);
    const QDateTime quando(Hoje, QTime(9, 0));
    const auto saldos = registers::RelatorioDeSaldos(contas.ConsultaGeral({}), quando)->build();
    ASSERT_EQ(saldos.pages.size(), 1);
    const QStringList s = saldos.pages[0].texts();
    for (const QString &esperado : {u"RELATÓRIO - SALDOS DE CLIENTES"_s, u"EMISSÃO 10/03/2026 09:00:00"_s, u"PÁGINA 1"_s,
                                    u"CÓDIGO"_s, u"CRED BLOQ"_s, u"70,00"_s, u"50,00"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(s.contains(esperado)) << esperado.toStdString() << "\n" << s.join(u'|').toStdString();

    // The same filter picks the rows and supplies the period printed in the heading, so the two
    // must be passed together.
    const registers::FiltroDosCreditos f{.inicio = Hoje, .fim = Hoje};
    const auto creditos =
        registers::RelatorioDosCreditos(contas.CreditosGerados(f), f, u"001 - LOJA"_s, quando)->build();
    ASSERT_EQ(creditos.pages.size(), 1);
    const QStringList c = creditos.pages[0].texts();
    for (const QString &esperado : {u"Relatório de Saldos de Clientes"_s, u"Período de: 10/03/2026 Até 10/03/2026"_s,
                                    u"001 - LOJA"_s, u"Impresso em: 10/03/2026 09:00:00"_s, u"Razão Social"_s,
                                    u"100,00"_s, u"30,00"_s, u"Sistema Vendrix"_s, u"Página# 1"_s})
        EXPECT_TRUE(c.contains(esperado)) << esperado.toStdString() << "\n" << c.join(u'|').toStdString();
    QStringList rodape;
    // A band can hold items that are not text, and only the text ones are compared. The page
    // number is on the page but not among the texts of this band.
    for (const auto *item : creditos.pages[0].itemsOfBand(u"rodape"_s))
        if (item->kind == report::DisplayItem::Kind::Text)
            rodape << item->text();
    EXPECT_EQ(rodape, (QStringList{u"Sistema Vendrix"_s, u"Impresso em: 10/03/2026 09:00:00"_s}))
        << "the footer carries the program and the time of printing";
}

TEST_P(ContasDeClientesTest, CreditDocumentMatchesTheGoldenFile)
{
    ContasDeClientes contas(db(), todos);
    auto m = movimento(u"C"_s, 1234);
    // Adds a fraction, so the document is checked with an amount that is not whole.
    m.valor += Currency::fromRaw(5600);
    const int nr = contas.Salvar(m, {}, Hoje);
    const QStringList linhas = contas.DocumentoDeCredito(nr, u"LOJA MODELO LTDA"_s, u"ANA"_s, Hoje);
    // join puts line ends only between the lines; the last one is added here, so the expected file
    // must end with CRLF too.
    QString texto = linhas.join(u"\r\n"_s) + u"\r\n"_s;
    // The entry number comes from the database, while the expected file has 1 in this place.
    texto.replace(u"DOCUMENTO DE CREDITO : %1"_s.arg(nr), u"DOCUMENTO DE CREDITO : 1"_s);
    compareWithGolden(QStringLiteral(VX_REGISTERS_DATA "/documento-de-credito/esperado.txt"), texto.toLatin1());
    EXPECT_EQ(linhas.size(), 29);
}

TEST_P(ContasDeClientesTest, TheStatementsRunningBalanceCountsABlockedCreditAsACredit)
{
    ContasDeClientes contas(db(), todos);
    for (auto m : {movimento(u"C"_s, 100), movimento(u"D"_s, 30), movimento(u"B"_s, 50)})
        contas.Salvar(m, {}, Hoje);
    const auto doc = registers::ExtratoDaConta(u"MARIA DA SILVA"_s, contas.Movimentos(7, 1), QDateTime(Hoje, QTime(9, 0)))->build();
    ASSERT_EQ(doc.pages.size(), 1);
    const QStringList t = doc.pages[0].texts();
    EXPECT_TRUE(t.contains(u"CONTA CORRENTE DE CLIENTES"_s));
    EXPECT_TRUE(t.contains(u"CLIENTE MARIA DA SILVA"_s));
    // The running balance goes 100, 100 - 30 = 70, 70 + 50 = 120. A missing 120,00 has index -1
    // and fails the comparison as well.
    EXPECT_GT(t.indexOf(u"120,00"_s), t.indexOf(u"70,00"_s)) << "100, 70, then 120 with the blocked credit";
    const qsizetype liberado = t.indexOf(u"SALDO LIBERADO"_s);
    // Without this stop, a missing label would give -1 and the next check would read the first
    // text of the page.
    ASSERT_GE(liberado, 0);
    EXPECT_EQ(t.value(liberado + 1), u"70,00"_s);
    EXPECT_EQ(t.value(t.indexOf(u"CREDITOS BLOQUEADOS"_s) + 1), u"50,00"_s);
}

VX_DB_TEST_SUITE(ContasDeClientesTest);

} // namespace
} // namespace vx::test
