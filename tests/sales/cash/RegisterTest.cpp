/*
 * Checks the cash register from opening to closing, and the supervisor's release, on rows in a
 * test database and with the fixture's clock. The opening check talks to a scripted screen that
 * answers its questions and can open a real register. The closing tests fill one day of payments,
 * close it in two ways, FecharCaixaDoOperador and EncerrarCaixa, and compare entries, cash book,
 * balances and summary with sums done by hand. Injected failures then show that a closing is
 * written whole or not at all. The last tests check which user and password release which mode.
 */
#include "tests/sales/CashFixture.h"

#include "core/db/Session.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/util/Error.h"
#include "sales/cash/FechamentoDeCaixa.h"
#include "sales/cash/RegistroDeCaixa.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The screen of the open-register check, scripted.
struct PassosRoteirizados : sales::IPassosDaVerificacao
{
    // Used up from the front, one per question; when none is left the answer is false, that is
    // "Não".
    QList<bool> respostas;   // "Sim" / "Não" in order
    // What EncerrarCaixa reports back. The stub only notes the register's code and leaves its row
    // open in the database.
    bool fechaAoEncerrar = true;
    bool abreAoAbrir = true;
    // Not owned. It must be set before AbrirCaixa runs with abreAoAbrir true, because the opening
    // goes through it.
    sales::RegistroDeCaixa *registro = nullptr;
    sales::OperadorDoCaixa operador;

    QStringList perguntas, avisos;
    QList<int> encerrados;
    int aberturas = 0;

    bool PerguntarSeEncerra(const QString &p) override
    {
        perguntas << p;
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    bool EncerrarCaixa(const sales::CaixaRegistrado &c) override
    {
        encerrados << c.codabe;
        return fechaAoEncerrar;
    }
    void Avisar(const QString &m) override { avisos << m; }
    // Opens a real row, so the check can come back with the code of an existing register. The
    // counter goes up first, so a refused opening is counted too.
    bool AbrirCaixa() override
    {
        ++aberturas;
        if (abreAoAbrir)
            registro->AbrirCaixa(operador, {}, u"PDV01"_s);
        return abreAoAbrir;
    }
};

class OpenCheckTest : public CashTest
{
protected:
    // Writes the row directly instead of through RegistroDeCaixa, so that its date can lie before
    // the clock's day. The company is fixed at 1 and the opening balance at 0.
    void abrirEm(const QDate &dia, const char *usuario = "CAIXA1", bool fechado = false)
    {
        // A null QVariant of type QString binds as SQL NULL, and a NULL DATFEC is what makes a
        // register open.
        db().command(u"INSERT INTO T_CXABE (CODEMP, CODUSU, DATABE, SALABE, DATFEC) VALUES (1, ?, ?, 0, ?)"_s,
                     {QString::fromLatin1(usuario), dia.toString(u"yyyy-MM-dd"_s),
                      fechado ? QVariant(u"2024-03-24 18:00:00"_s) : QVariant(QMetaType::fromType<QString>())});
    }
};

// The fixture's clock stands at 25/03/2024, so a register of that day raises no question while
// those of the 22nd to the 24th do, as long as they are open.
TEST_P(OpenCheckTest, ChecksAsTheCounterButtonDoes)
{
    // The fields from abertos to fecha set the scene, the others are what must come out. Saying no
    // to both old registers goes on with an open one and opens none (aberturas 0); saying yes
    // gives prosseguir false, so the user has to press again for a new register.
    struct Caso
    {
        const char *nome;
        QList<QDate> abertos;
        bool comFechado;
        // The register company of the operator, whose own company is 1 in each case; 2 is the
        // mismatch that is refused with a warning, before anything is opened.
        int empcx;
        QList<bool> respostas;
        bool fecha;
        QStringList perguntas;
        QStringList avisos;
        int aberturas;
        bool prossegue;
    } casos[] = {
        {"two old registers are asked in database order", {QDate(2024, 3, 23), QDate(2024, 3, 22)}, false, 1,
         {false, false}, true,
         {u"Seu caixa está aberto desde o dia 23/03/2024, deseja encerrar este caixa?"_s,
          u"Seu caixa está aberto desde o dia 22/03/2024, deseja encerrar este caixa?"_s},
         {}, 0, true},
        {"closing an old register ends this press", {QDate(2024, 3, 24)}, false, 1, {true}, true,
         {u"Seu caixa está aberto desde o dia 24/03/2024, deseja encerrar este caixa?"_s}, {}, 0, false},
        {"a closed register asks nothing and the opening follows", {}, true, 1, {}, true, {}, {}, 1, true},
        {"a register of today goes straight on", {QDate(2024, 3, 25)}, false, 1, {}, true, {}, {}, 0, true},
        {"another register company is refused", {}, false, 2, {}, true, {}, {u"Usuário não autorizado a utilizar este módulo"_s},
         0, false},
        {"no register opens one", {}, false, 1, {}, true, {}, {}, 1, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases share one database: an open row left by the case before would be found again
        // and change the questions.
        db().command(u"DELETE FROM T_CXABE"_s);
        // Inserted as listed, the 23rd before the 22nd, which is the order the questions must
        // follow; sorting by date would turn them round.
        for (const QDate &d : k.abertos)
            abrirEm(d);
        if (k.comFechado)
            abrirEm(QDate(2024, 3, 24), "CAIXA1", true);
        sales::RegistroDeCaixa registro(db(), m_relogio);
        PassosRoteirizados passos;
        passos.respostas = k.respostas;
        passos.fechaAoEncerrar = k.fecha;
        passos.registro = &registro;
        // The blanks around the user must not matter, as the rows hold CAIXA1 without them.
        passos.operador = {1, u" CAIXA1 "_s, k.empcx};
        const sales::ResultadoDaVerificacao r = sales::VerificarCaixaAberto(registro, passos.operador, passos);
        EXPECT_EQ(passos.perguntas, k.perguntas);
        EXPECT_EQ(passos.avisos, k.avisos);
        EXPECT_EQ(passos.aberturas, k.aberturas);
        EXPECT_EQ(r.prosseguir, k.prossegue);
        // A register code is expected only when the user may go on; a refusal or a closing leaves
        // nothing to check here.
        if (r.prosseguir) {
            EXPECT_GT(r.codabe, 0);
        }
    }
}

// The openings run one after the other on two sessions. The second finds the open register of the
// same company and user, returns its code with novo false and leaves the balance at 150,00 instead
// of writing its own 80,00.
TEST_P(OpenCheckTest, TwoTerminalsOpeningAtOnceGetOneRegister)
{
    std::unique_ptr<Session> outro = openSession();
    sales::RegistroDeCaixa a(db(), m_relogio), b(*outro, m_relogio);
    const sales::OperadorDoCaixa operador{1, u"CAIXA1"_s, 1};
    const auto primeiro = a.AbrirCaixa(operador, reais("150.00"), u"PDV01-COM-UM-NOME-MUITO-LONGO"_s);
    const auto segundo = b.AbrirCaixa(operador, reais("80.00"), u"PDV02"_s);
    EXPECT_TRUE(primeiro.novo);
    EXPECT_FALSE(segundo.novo);
    EXPECT_EQ(primeiro.codabe, segundo.codabe);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE"_s), 1);
    EXPECT_EQ(money(u"SELECT SALABE FROM T_CXABE"_s), reais("150.00"));
    // The station name is cut to its first 20 characters.
    EXPECT_EQ(db().scalar(u"SELECT IP FROM T_CXABE"_s).toString(), u"PDV01-COM-UM-NOME-MU"_s);
    EXPECT_EQ(db().scalar(u"SELECT CODUSU FROM T_CXABE"_s).toString(), u"CAIXA1"_s);
    // Another user of the same company has a register of his own.
    b.AbrirCaixa({1, u"GERENTE"_s, 1}, {}, u"PDV02"_s);
    // One open register is the rule per user, so those of CAIXA1 and GERENTE stand side by side.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE DATFEC IS NULL"_s), 2);
}

// These functions work on text alone, so a plain TEST without the database fixture is enough. In
// typed amounts the dot groups thousands and the comma starts the decimals.
TEST(OpeningFieldTest, TypedBalanceAndLeaveFieldRule)
{
    EXPECT_EQ(sales::LerSaldoDigitado(u"1.234,56"_s), *Currency::parseInvariant(u"1234.56"));
    EXPECT_EQ(sales::LerSaldoDigitado(u""_s), Currency());
    // On leaving the field, blank or negative text becomes 0,00, while a valid amount stays as
    // typed: 12,5 is not rewritten as 12,50.
    EXPECT_EQ(sales::TextoDoSaldoAoSair(u"  "_s), u"0,00"_s);
    EXPECT_EQ(sales::TextoDoSaldoAoSair(u"-5,00"_s), u"0,00"_s);
    EXPECT_EQ(sales::TextoDoSaldoAoSair(u"12,5"_s), u"12,5"_s);
    EXPECT_THROW(sales::LerSaldoDigitado(u"12,,5x"_s), Error);
    // The code is what stands before the hyphen. Empty text falls back on the second argument, but
    // text without a code gives an empty result and not the 9.
    EXPECT_EQ(sales::CodigoDoPortador(u"3-CAIXA LOJA"_s, 9), u"3"_s);
    EXPECT_EQ(sales::CodigoDoPortador(u""_s, 9), u"9"_s);
    EXPECT_EQ(sales::CodigoDoPortador(u"CAIXA"_s, 9), u""_s);
}

// GoogleTest runs TEST_P cases only for a suite that has been instantiated, so each fixture with
// such cases needs its own line of this kind.
VX_DB_TEST_SUITE(OpenCheckTest);

// A day of register 1: cash, card, boleto and cancelled sales, a seller
// whose sales do not count in billing, a payment type without account, a
// supply and a withdrawal.
class ClosingTest : public CashTest
{
protected:
    // The payments add up to 170: 80 on sale 100, 40 on 101, 20 on 102, 15 on the cancelled 103,
    // 10 on 104 of seller 4 and 5 on 105 with type 3. The totals expected below are sums of these
    // parts.
    void Preencher(Session &s) override
    {
        s.command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALABE, SALSAI) VALUES (1, 1, 'CAIXA1', "
                  "'2024-03-25', 100, 12)"_s);
        // Only S takes a seller's sales out of the operator closing. The NULL of seller 5 has to
        // count like N, or the 40 of sale 101 would be lost.
        s.command(u"INSERT INTO T_VENDE (CDVEN, NAOSOMAFAT) VALUES (3, 'N'), (4, 'S'), (5, NULL)"_s);
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDVEN_V, STATUS_V, TPVEN_V, CODCX) VALUES "
                  "(100, 1, 3, 'E', 'CUP', 1), (101, 1, 5, 'E', 'CUP', 1), (102, 1, 3, 'E', 'BOL', 1), "
                  "(103, 1, 3, 'C', 'CUP', 1), (104, 1, 4, 'E', 'CUP', 1), (105, 1, 3, 'E', 'CUP', 1)"_s);
        s.command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, TIPO) VALUES "
                  "(1, 100, 1, 1, 1, 50, 'V'), (1, 100, 1, 1, 1, 30, 'V'), (1, 101, 1, 2, 1, 40, 'V'), "
                  "(1, 102, 1, 1, 1, 20, 'V'), (1, 103, 1, 1, 1, 15, 'V'), (1, 104, 1, 1, 1, 10, 'V'), "
                  "(1, 105, 1, 3, 1, 5, 'V')"_s);
        // ST tells whether an entry is already in the cash book: S1 and R1 are still to be posted,
        // R0 has been.
        s.command(u"INSERT INTO T_CXDOC (CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, CDBAN, ST) VALUES "
                  "(1, 1, 'S1', 6, 'SUPRIMENTO DE TROCO', 25, 'C', 1, 3, 'N'), "
                  "(1, 1, 'R1', 5, 'RETIRADA PARA BANCO', 12, 'D', 1, 3, 'N'), "
                  "(1, 1, 'R0', 5, 'RETIRADA JA LANCADA', 7, 'D', 1, 3, 'S')"_s);
    }
    // direto decides whether the closing also posts to T_FLUXOCX. The "3" comes back as CDBAN in
    // the entries and as CODPOR in the cash book.
    sales::DadosDoFechamento dados(bool direto = true)
    {
        return {1, u"CAIXA1"_s, 1, direto, u"3"_s};
    }
    // The state that a failed closing must leave as it was.
    struct Foto
    {
        qint64 entradas, livro;
        // Sum of all payments. Zeroing the cancelled sale takes it from 170 to 155, so it gives
        // away that step even when no row is added.
        Currency pagamentos;
        // Needs both the closing time and the first closing balance to be NULL, so a half-written
        // closing does not pass as open.
        bool aberto;
    };
    Foto foto()
    {
        return {count(u"SELECT COUNT(*) FROM T_CXDOC"_s), count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s),
                money(u"SELECT SUM(VALOR) FROM T_PGCAIXA"_s),
                count(u"SELECT COUNT(*) FROM T_CXABE WHERE CODABE = 1 AND DATFEC IS NULL AND SALFCX1 IS NULL"_s) == 1};
    }
};

TEST_P(ClosingTest, OperatorClosingAgainstFiguresByHand)
{
    sales::FechamentoDeCaixa f(db(), m_relogio);
    const QList<sales::TotalDoTipo> totais = f.FecharCaixaDoOperador(dados(), 1);
    // The payments use three types, but type 3 has no account: it gets no entry and its 5,00 is
    // missing from the summary too.
    ASSERT_EQ(totais.size(), 2) << "the entries written";
    // The opening balance of 100,00 is in the drawer with the takings.
    const QStringList resumo = sales::FechamentoDeCaixa::Resumo(1, f.SaldoInicial(1, 1), totais).split(u'\n');
    EXPECT_EQ(resumo.at(2), u"Saldo inicial: R$ 100,00"_s);
    // 100 + 40 = 140 received, and 240 with the opening balance. The supply of 25 and the
    // withdrawal of 12 do not enter this figure.
    EXPECT_EQ(resumo.mid(resumo.size() - 2), (QStringList{u"Total recebido: R$ 140,00"_s, u"Total do caixa: R$ 240,00"_s}));

    // Cash: 50 + 30 + 20 (boleto sale) + 0 (the cancelled sale, zeroed first);
    // the seller who does not count is left out; VALE has no account.
    QSqlQuery q = db().exec(u"SELECT CDTPG, NRDOC, HISTO, VALOR, STATUS, ST, CDBAN, CODRED FROM T_CXDOC "
                            "WHERE HISTO LIKE 'VENDAS EM%' ORDER BY CDTPG"_s);
    struct Entrada { int cdtpg; const char *nrdoc, *histo, *valor, *st; int codred; };
    // The number joins the day as ddMMyy and the type: 250324 and 1 give 2503241. The cash entry
    // has ST = S because this closing posts it at once, while the card entry stays at N.
    const Entrada esperadas[] = {{1, "2503241", "VENDAS EM DINHEIRO CAIXA CAIXA1", "100", "S", 100},
                                 {2, "2503242", "VENDAS EM CARTAO CAIXA CAIXA1", "40", "N", 110}};
    for (const Entrada &e : esperadas) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), e.cdtpg);
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(e.nrdoc));
        EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(e.histo));
        EXPECT_EQ(Currency::fromVariant(q.value(3)), reais(e.valor));
        EXPECT_EQ(q.value(4).toString(), u"C"_s);
        EXPECT_EQ(q.value(5).toString(), QString::fromLatin1(e.st));
        EXPECT_EQ(q.value(6).toInt(), 3);
        EXPECT_EQ(q.value(7).toInt(), e.codred);
    }
    EXPECT_FALSE(q.next());
    // Releases the result set before the same session runs its next statements.
    q.finish();

    // The cash total, then the supply and the withdrawal not yet posted (by nature), with
    // the register's opening date; the entry posted before is not copied again.
    QSqlQuery l = db().exec(u"SELECT NUMDOC, VALOR, STATUS, CODPOR, DATALAN FROM T_FLUXOCX ORDER BY NRLAN"_s);
    struct Livro { const char *doc, *valor, *status; };
    // Of the two sales entries only cash reaches the cash book; the 40 on card must not turn up
    // here.
    const Livro livro[] = {{"2503241", "100", "C"}, {"S1", "25", "C"}, {"R1", "12", "D"}};
    for (const Livro &e : livro) {
        ASSERT_TRUE(l.next());
        EXPECT_EQ(l.value(0).toString(), QString::fromLatin1(e.doc));
        EXPECT_EQ(Currency::fromVariant(l.value(1)), reais(e.valor));
        EXPECT_EQ(l.value(2).toString(), QString::fromLatin1(e.status));
        EXPECT_EQ(l.value(3).toInt(), 3);
        // Only the day is compared, as the rest of the text depends on how the database returns a
        // date with time.
        EXPECT_TRUE(l.value(4).toString().startsWith(u"2024-03-25"_s));
    }
    EXPECT_FALSE(l.next());
    l.finish();
    // The cash total, S1 and R1 are marked now and R0 was marked before, which makes 4.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE ST = 'S'"_s), 4);

    // Balances over the payments after the zeroing: 80 + 40 + 10 + 5 and 20.
    EXPECT_EQ(money(u"SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 1"_s), reais("135"));
    // The BOL sale goes to SALFCX2 alone. The two balances take in seller 4 and type 3, which the
    // entries leave out, so together they give 155 and not the 140 of the summary.
    EXPECT_EQ(money(u"SELECT SALFCX2 FROM T_CXABE WHERE CODABE = 1"_s), reais("20"));
    EXPECT_EQ(money(u"SELECT VALOR FROM T_PGCAIXA WHERE NRVEN = 103"_s), Currency());
    // DTALTCX stays NULL in this closing, whereas EncerrarCaixa fills it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE CODABE = 1 AND DATFEC IS NOT NULL AND DTALTCX IS NULL"_s), 1);
}

// Both sales entries are still written, but the cash one now keeps N as well, since nothing was
// posted.
TEST_P(ClosingTest, WithoutDirectPostingNothingGoesToTheCashBook)
{
    sales::FechamentoDeCaixa f(db(), m_relogio);
    f.FecharCaixaDoOperador(dados(false), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE HISTO LIKE 'VENDAS EM%' AND ST = 'N'"_s), 2);
}

TEST_P(ClosingTest, PlainClosingTotalsTheRegisterSales)
{
    sales::FechamentoDeCaixa f(db(), m_relogio);
    const QList<sales::TotalDoTipo> totais = f.EncerrarCaixa(dados(), 1);
    // What the cashier reads afterwards: a line per type and the total.
    const QStringList resumo = sales::FechamentoDeCaixa::Resumo(1, f.SaldoInicial(1, 1), totais).split(u'\n');
    // Heading, blank line, opening balance, three types, blank line and two totals make 9.
    // Asserting it first keeps the fixed positions read below within the list.
    ASSERT_EQ(resumo.size(), 9) << resumo.join(u'|').toStdString();
    EXPECT_EQ(resumo.first(), u"Caixa 1 encerrado."_s);
    EXPECT_EQ(resumo.at(2), u"Saldo inicial: R$ 100,00"_s);
    // Cash is 50 + 30 + 20 + 10 = 110: the sale of seller 4 counts here, unlike in the operator
    // closing.
    const char *valores[] = {"R$ 110,00", "R$ 40,00", "R$ 5,00"};
    for (int i = 0; i < 3; ++i) {
        // The name is taken from the totals, so the test does not fix the wording of the types;
        // the next check makes sure that it is not blank.
        EXPECT_EQ(resumo.at(3 + i), u"%1: %2"_s.arg(totais.at(i).detpg.trimmed(), QString::fromLatin1(valores[i])));
        EXPECT_FALSE(totais.at(i).detpg.trimmed().isEmpty());
    }
    EXPECT_EQ(resumo.at(7), u"Total recebido: R$ 155,00"_s);
    EXPECT_EQ(resumo.at(8), u"Total do caixa: R$ 255,00"_s);
    QSqlQuery q = db().exec(u"SELECT CDTPG, VALOR, ST, CDBAN FROM T_CXDOC WHERE HISTO LIKE 'VENDAS EM%' ORDER BY CDTPG"_s);
    // Every type (VALE too), the seller filter not applied, cancelled sales out.
    const std::pair<int, const char *> esperadas[] = {{1, "110"}, {2, "40"}, {3, "5"}};
    for (const auto &[tipo, valor] : esperadas) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), tipo);
        EXPECT_EQ(Currency::fromVariant(q.value(1)), reais(valor));
        // Without posting in this closing, ST and CDBAN stay NULL instead of getting N or the 3
        // passed in.
        EXPECT_TRUE(q.value(2).isNull());
        EXPECT_TRUE(q.value(3).isNull());
    }
    EXPECT_FALSE(q.next());
    q.finish();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_EQ(money(u"SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 1"_s), reais("135"));
    EXPECT_EQ(money(u"SELECT SALFCX2 FROM T_CXABE WHERE CODABE = 1"_s), reais("20"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE CODABE = 1 AND DATFEC IS NOT NULL AND DTALTCX IS NOT NULL"_s), 1);
}

// In SQL a SUM over no rows is NULL, yet the balances must be stored as 0: the last query compares
// with = 0, which a NULL never satisfies.
TEST_P(ClosingTest, ARegisterWithoutPaymentsEndsWithZeroBalances)
{
    db().command(u"DELETE FROM T_PGCAIXA"_s);
    sales::FechamentoDeCaixa f(db(), m_relogio);
    // C++ does not fix which argument is evaluated first, so the opening balance may be read
    // before or after the closing. Both give 100,00, because closing leaves that balance alone.
    EXPECT_EQ(sales::FechamentoDeCaixa::Resumo(1, f.SaldoInicial(1, 1), f.EncerrarCaixa(dados(), 1)),
              u"Caixa 1 encerrado.\n\nSaldo inicial: R$ 100,00\nNenhum recebimento neste caixa.\n\n"
              "Total recebido: R$ 0,00\nTotal do caixa: R$ 100,00"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE HISTO LIKE 'VENDAS EM%'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE SALFCX1 = 0 AND SALFCX2 = 0"_s), 1);
}

TEST_P(ClosingTest, AFailureAtAnyStatementLeavesTheRegisterOpenAndUnchanged)
{
    const Foto antes = foto();
    ASSERT_TRUE(antes.aberto);
    // Table and kind of statement made to fail, so that the closing breaks at a different step
    // each round. The update of T_CXDOC is the marking of entries as posted.
    const std::pair<const char *, const char *> falhas[] = {
        {"T_CXABE", "UPDATE"}, {"T_PGCAIXA", "UPDATE"}, {"T_CXDOC", "INSERT"}, {"T_FLUXOCX", "INSERT"}, {"T_CXDOC", "UPDATE"}};
    for (const auto &[tabela, evento] : falhas) {
        SCOPED_TRACE(std::string(tabela) + " " + evento);
        injetarFalha(QString::fromLatin1(tabela), QString::fromLatin1(evento));
        sales::FechamentoDeCaixa f(db(), m_relogio);
        EXPECT_THROW(f.FecharCaixaDoOperador(dados(), 1), DbError);
        const QLatin1String t(tabela), e(evento);
        // The plain closing writes no cash book and marks no entry posted.
        if (t == QLatin1String("T_CXABE") || t == QLatin1String("T_PGCAIXA")
            || (t == QLatin1String("T_CXDOC") && e == QLatin1String("INSERT"))) {
            // Runs on the state the first failure left, so the comparison below covers both
            // closings. With the other two pairs it would meet no failure, close the register and
            // spoil the rounds that follow.
            EXPECT_THROW(f.EncerrarCaixa(dados(), 1), DbError);
        }
        // Lifted before the next round, so that each one has a single cause of failure.
        removerFalha(QString::fromLatin1(tabela));
        const Foto depois = foto();
        EXPECT_EQ(depois.entradas, antes.entradas);
        EXPECT_EQ(depois.livro, antes.livro);
        EXPECT_EQ(depois.pagamentos, antes.pagamentos);
        EXPECT_TRUE(depois.aberto);
        // S1 and R1 must still be waiting; a mark kept without its posting would lower this count,
        // and a later closing would then pass the entry over.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE ST = 'N'"_s), 2);
    }
}

// The user matches in upper or lower case, the password only as written, and % is an ordinary
// character rather than a pattern.
TEST_P(ClosingTest, PasswordsAreCheckedAgainstTheSaltedHash)
{
    sales::FechamentoDeCaixa f(db(), m_relogio);
    EXPECT_TRUE(f.ConferirUsuario(u"caixa1"_s, u"Caixa#2026"_s));
    EXPECT_FALSE(f.ConferirUsuario(u"CAIXA1"_s, u"caixa#2026"_s));
    EXPECT_FALSE(f.ConferirUsuario(u"%"_s, u"Caixa#2026"_s));
    const QString hash = db().scalar(u"SELECT SENHA FROM T_USERS WHERE CDUSU = 'CAIXA1'"_s).toString();
    // The stored text itself must not work as a password, neither here nor for the open register
    // below.
    EXPECT_FALSE(f.ConferirUsuario(u"CAIXA1"_s, hash));
    const auto caixa = f.LerCaixaAberto(1, u"CAIXA1"_s);
    ASSERT_TRUE(caixa.has_value());
    EXPECT_EQ(caixa->codabe, 1);
    EXPECT_EQ(caixa->databe, QDate(2024, 3, 25));
    EXPECT_TRUE(f.ConferirSenhaDoCaixa(*caixa, u"Caixa#2026"_s));
    EXPECT_FALSE(f.ConferirSenhaDoCaixa(*caixa, hash));
    EXPECT_TRUE(f.ExisteCaixaAberto(1, u"CAIXA1"_s));
    EXPECT_FALSE(f.ExisteCaixaAberto(1, u"GERENTE"_s));
}

// The main menu's "Encerrar Caixa" opens the closing only on the register
// this reading finds: the open one of the status-bar user in the company.
TEST_P(ClosingTest, TheOpenRegisterIsTheUsersOwnInTheCompanyUntilItCloses)
{
    // Register 2 belongs to CAIXA1 but is closed and in company 2; register 3 is open in company 1
    // but belongs to GERENTE. Company, user and closing time each have to be looked at to get the
    // codes expected below.
    db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALABE, SALSAI, DATFEC) VALUES "
                 "(2, 2, 'CAIXA1', '2024-03-20', 0, 0, '2024-03-20'), (3, 1, 'GERENTE', '2024-03-25', 0, 0, NULL)"_s);
    struct Caso
    {
        const char *regra;
        int cdemp;
        QString usuario;
        int codabe; // 0: none found
    };
    sales::FechamentoDeCaixa f(db(), m_relogio);
    for (const Caso &k : {Caso{"the user's open register", 1, u"CAIXA1"_s, 1},
                          Caso{"blanks around the status-bar user", 1, u" CAIXA1 "_s, 1},
                          Caso{"another user's register is not his", 1, u"CAIXA2"_s, 0},
                          Caso{"another user has his own", 1, u"GERENTE"_s, 3},
                          Caso{"a closed register is none", 2, u"CAIXA1"_s, 0},
                          Caso{"no user", 1, QString(), 0}}) {
        const auto caixa = f.LerCaixaAberto(k.cdemp, k.usuario);
        // No register is folded into 0, a code that no row here has, so both outcomes fit one
        // comparison.
        EXPECT_EQ(caixa ? caixa->codabe : 0, k.codabe) << k.regra;
    }
    db().command(u"UPDATE T_CXABE SET DATFEC = '2024-03-25 18:00:00' WHERE CODABE = 1"_s);
    EXPECT_FALSE(f.LerCaixaAberto(1, u"CAIXA1"_s).has_value()) << "closed, it is no longer open";
}

VX_DB_TEST_SUITE(ClosingTest);

// Adds nothing to CashTest; the separate name gives these cases a suite of their own.
class SupervisorTest : public CashTest
{
};

TEST_P(SupervisorTest, RegisterEntryReleaseInMode12)
{
    shell::TDMLiberaDesconto dm(db());
    struct Caso
    {
        const char *nome;
        QString usuario, senha;
        bool ok;
    } casos[] = {
        {"holder of the right", u"gerente"_s, u"Gerente#1"_s, true},
        {"administrator without rows", u"ADMIN"_s, u"Admin#2026"_s, true},
        {"a cashier without the right", u"CAIXA1"_s, u"Caixa#2026"_s, false},
        {"wrong password", u"GERENTE"_s, u"gerente#1"_s, false},
        {"wildcard user", u"GER%"_s, u"Gerente#1"_s, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const auto d = dm.Conferir(shell::ModoLancamentoDeCaixa, k.usuario, k.senha);
        EXPECT_EQ(d.ok, k.ok);
        // fechar is true for refusals too, so it says nothing about the outcome; only ok does.
        EXPECT_TRUE(d.fechar);
        EXPECT_EQ(d.descmax, 0);
    }
    // Mode 1 is one's own password again: the administrator has no shortcut.
    const QString hash = db().scalar(u"SELECT SENHA FROM T_USERS WHERE CDUSU = 'CAIXA1'"_s).toString();
    // The last two arguments name the user whose password is wanted and his stored hash. ADMIN's
    // correct password is refused below because he is not that user.
    EXPECT_TRUE(dm.Conferir(1, u"caixa1"_s, u"Caixa#2026"_s, {}, u"CAIXA1"_s, hash).ok);
    EXPECT_FALSE(dm.Conferir(1, u"ADMIN"_s, u"Admin#2026"_s, {}, u"CAIXA1"_s, hash).ok);
    // Mode 0 gives the administrator a descmax of 100, while the register-entry mode above leaves
    // it at 0 even when it grants the release.
    EXPECT_EQ(dm.Conferir(0, u"ADMIN"_s, u"Admin#2026"_s).descmax, 100);
}

VX_DB_TEST_SUITE(SupervisorTest);

} // namespace
} // namespace vx::test
