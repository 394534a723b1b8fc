/*
 * Checks the cash book of a day against the database: what it reads as opening balance, credits,
 * debits and wallet split, and which saves, bulk changes and removals it accepts. The fixture
 * writes rows straight into T_FLUXOCX to set the scene and hands out a cash book for given carrier
 * rights. Refusals are followed by a look at the stored rows, since throwing is not enough:
 * nothing may have been written. Closing a day changes what later calls may do, so the order of
 * steps within that test matters.
 */
#include "finance/payables/LivroCaixaDoDia.h"
#include "finance/payables/OperacoesDoCaixa.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "tests/finance/FinanceFixture.h"
#include "tests/support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::finance;
using namespace Qt::StringLiterals;

namespace {

class CashBookTest : public test::FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it has to be
        // tested here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Carrier codes are text in T_BCO while CODPOR of the entries is passed as a number: '55'
        // here is the 55 given to entry().
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('55', 'BANCO X', 'S')"_s);
        db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, LANCACX) VALUES (7, 'CARTAO', 100, 'S')"_s);
    }

    // Inserts past the cash book's own checks, so a test can also store a blank status, a time of
    // day or another carrier's movement. Returns the NRLAN given to the row, by which tests later
    // change, remove or recognise it.
    qint64 entry(const QDateTime &when, int codpor, const char *status, const char *valor, int cdtpg = 1,
                 int cdemp = 1, const char *usuario = "CAIXA1")
    {
        return procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                       {{u"CDEMP"_s, cdemp},
                                        {u"CODUSU"_s, QString::fromLatin1(usuario)},
                                        {u"DATALAN"_s, procedures::sql::bind(when)},
                                        {u"NUMDOC"_s, u"D1"_s},
                                        {u"CODRED"_s, 100},
                                        {u"CDTPG"_s, cdtpg},
                                        {u"HISTO"_s, u"MOVIMENTO"_s},
                                        {u"VALOR"_s, reais(valor).toVariant()},
                                        {u"STATUS"_s, QString::fromLatin1(status)},
                                        {u"CODPOR"_s, codpor},
                                        {u"TRANSFSN"_s, u"N"_s}},
                                       u"NRLAN"_s)
            .toLongLong();
    }

    // Midnight unless an hour is given: at(0, 10) is today at 10:00, for an entry whose time must
    // not push it out of its day.
    QDateTime at(int daysFromToday, int hour = 0) const
    {
        return QDateTime(hoje().addDays(daysFromToday), QTime(hour, 0));
    }

    LivroCaixaDoDia livro(bool administrador, const QStringList &direitos = {})
    {
        return LivroCaixaDoDia(db(), PortadoresPermitidos(administrador, direitos), u"CAIXA1"_s);
    }

    // An empty codpor asks for all carriers that the user's rights open.
    static FiltroDoCaixa dia(const QDate &d, std::optional<int> codpor = std::nullopt)
    {
        FiltroDoCaixa f;
        f.dia = d;
        f.codpor = codpor;
        return f;
    }

    // A complete entry dated today, from which a test can spoil one field at a time.
    LancamentoNoCaixa novo(int codpor, const char *status, const char *valor) const
    {
        LancamentoNoCaixa l;
        l.cdemp = 1;
        l.datalan = hoje();
        l.numdoc = u"N1"_s;
        l.codred = 100;
        l.cdtpg = 1;
        l.histo = u"SUPRIMENTO"_s;
        l.valor = reais(valor);
        l.status = QString::fromLatin1(status);
        l.codpor = codpor;
        return l;
    }
};

TEST_P(CashBookTest, BalancesCountTheCreditsLessTheDebitsAndNothingElse)
{
    // Opening of 341: 100 - 30 = 70, with the blank 50 left out. On the day 20 and 5 count and the
    // blank 7 does not, so the day gives 15 and the end is 85. With all carriers the 1000 of 237
    // joins the credits: 1020 - 5 = 1015, and the end is 1085.
    entry(at(-2), 341, "C", "100");
    entry(at(-1), 341, "D", "30");
    entry(at(-1), 341, "", "50");
    entry(at(0), 341, "C", "20");
    entry(at(0), 341, "D", "5");
    entry(at(0), 341, " ", "7");
    entry(at(0), 237, "C", "1000");
    for (const std::optional<int> portador : {std::optional<int>(341), std::optional<int>()}) {
        const VisaoDoCaixa v = livro(true).Ler(dia(hoje(), portador));
        const bool todos = !portador;
        EXPECT_EQ(v.anterior, reais("70"));
        EXPECT_EQ(v.creditos, reais(todos ? "1020" : "20")) << "a blank status is neither credit nor debit";
        EXPECT_EQ(v.debitos, reais("5"));
        EXPECT_EQ(v.doDia(), reais(todos ? "1015" : "15"));
        EXPECT_EQ(v.atual(), reais(todos ? "1085" : "85"));
        // Blank entries are listed although they enter no total: 20, 5 and 7 make three lines, and
        // the 1000 is the fourth.
        EXPECT_EQ(v.linhas.size(), todos ? 4 : 3);
        if (todos) {
            ASSERT_TRUE(v.carteira) << "all carriers split the wallets' figures";
            EXPECT_TRUE(v.carteira->dinheiroAtual().isZero()) << "no entry is on the wallet";
            EXPECT_TRUE(v.carteira->chequeAtual().isZero());
        } else {
            EXPECT_FALSE(v.carteira) << "ITAU is no cash wallet";
        }
    }
    const VisaoDoCaixa vazio = livro(true).Ler(dia(hoje().addDays(-3), 341));
    EXPECT_TRUE(vazio.linhas.isEmpty());
    EXPECT_EQ(vazio.atual(), vazio.anterior);
}

TEST_P(CashBookTest, AnEntryAtTenBelongsToItsWholeDayAndIsClosedWithIt)
{
    const qint64 dez = entry(at(0, 10), 341, "C", "40");
    LivroCaixaDoDia caixa = livro(false, {u"PortadorITAU"_s});
    VisaoDoCaixa hojeVisto = caixa.Ler(dia(hoje(), 341));
    ASSERT_EQ(hojeVisto.linhas.size(), 1);
    EXPECT_EQ(hojeVisto.linhas.first().nrlan, dez);
    // Seen from tomorrow the same 40 is opening balance: the limit between the days lies at
    // midnight, not at the time of the entry.
    EXPECT_EQ(caixa.Ler(dia(hoje().addDays(1), 341)).anterior, reais("40"));
    EXPECT_FALSE(hojeVisto.fechado);

    // The return value is the number of entries marked. The refusals that follow rest on this
    // call, so it has to stay ahead of them.
    EXPECT_EQ(caixa.FecharMovimento(dia(hoje(), 341)), 1) << "the entry stored with a time of day is marked too";
    hojeVisto = caixa.Ler(dia(hoje(), 341));
    EXPECT_TRUE(hojeVisto.fechado);

    // A closed day refuses a new entry, a change and a removal by anyone but
    // an administrator, also through the cash-book writer itself.
    EXPECT_THROW(caixa.Gravar(0, novo(341, "D", "5"), false, hoje()), Error);
    EXPECT_THROW(caixa.Gravar(dez, novo(341, "C", "45"), false, hoje()), Error);
    EXPECT_THROW(caixa.Excluir(dez), Error);
    {
        Transaction tx(db());
        EXPECT_THROW(GravarNoLivroCaixa(db(), novo(341, "D", "5")), Error);
    }
    // Counted before the accepted save on 237, which adds a row: after four refusals the first
    // entry is still alone.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 1);
    EXPECT_NO_THROW(caixa.Gravar(0, novo(237, "D", "5"), false, hoje())) << "another carrier's day is open";

    LivroCaixaDoDia gerente = livro(true);
    // A change gives back the number it was called with; 0 as the number asks for a new entry.
    EXPECT_EQ(gerente.Gravar(dez, novo(341, "C", "45"), true, hoje()), dez);
    EXPECT_EQ(money(u"SELECT VALOR FROM T_FLUXOCX WHERE NRLAN = ?"_s, {dez}), reais("45"));
}

TEST_P(CashBookTest, AWalletSplitsCashAndChequesAndCardsCountInNeither)
{
    // Type 1 is cash, 4 is cheque and 7 the card added in SetUp. Opening cash is 100 + 25 - 10 =
    // 115 and opening cheques are 40. On the day the card's 8 goes to neither side, so cash 125
    // and cheques 35 make 160, which is 8 short of the book's 168.
    entry(at(-1), 900, "C", "100", 1);
    entry(at(-1), 900, "C", "40", 4);
    entry(at(-1), 900, "C", "25", 7);
    entry(at(-1), 900, "D", "10", 1);
    entry(at(0), 900, "C", "10", 1);
    entry(at(0), 900, "D", "5", 4);
    entry(at(0), 900, "C", "8", 7);
    const VisaoDoCaixa v = livro(true).Ler(dia(hoje(), 900));
    ASSERT_TRUE(v.carteira);
    const DivisaoDaCarteira &d = *v.carteira;
    EXPECT_EQ(d.dinheiroAnterior, reais("115")) << "the card entry before the day counts as cash";
    EXPECT_EQ(d.chequeAnterior, reais("40"));
    EXPECT_EQ(d.dinheiroCredito, reais("10"));
    EXPECT_EQ(d.chequeCredito, reais("0"));
    EXPECT_EQ(d.dinheiroDebito, reais("0"));
    EXPECT_EQ(d.chequeDebito, reais("5"));
    EXPECT_EQ(d.dinheiroAtual(), reais("125"));
    EXPECT_EQ(d.chequeAtual(), reais("35"));
    EXPECT_EQ(v.atual(), reais("168"));
}

// With all carriers the cash and cheques are those of the wallets in view:
// three cash receipts of the day on the wallet show as its cash, a bank's
// cash receipt does not, and a user without the wallet's right sees none.
TEST_P(CashBookTest, WithAllCarriersTheSplitIsThatOfTheWalletsInView)
{
    entry(at(-1), 900, "C", "100", 1);
    entry(at(-1), 900, "C", "40", 4);
    for (const char *valor : {"30", "20", "10"})
        entry(at(0), 900, "C", valor, 1);
    entry(at(0), 900, "D", "5", 4);
    entry(at(0), 341, "C", "50", 1);
    entry(at(-1), 341, "C", "70", 1);
    // The wallet's cash of the day is 30 + 20 + 10 = 60. The bank's 50, and its 70 of the day
    // before, stay out even for a user who may see ITAU. Without the wallet's right the split is
    // still present, with zero in its figures.
    const struct
    {
        const char *nome;
        bool administrador;
        QStringList direitos;
        const char *dinheiroAntes, *dinheiroHoje, *chequeAntes, *chequeSaida;
    } casos[] = {{"administrador", true, {}, "100", "60", "40", "5"},
                 {"com a carteira", false, {u"PortadorCARTEIRA"_s, u"PortadorITAU"_s}, "100", "60", "40", "5"},
                 {"sem a carteira", false, {u"PortadorITAU"_s}, "0", "0", "0", "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const VisaoDoCaixa v = livro(c.administrador, c.direitos).Ler(dia(hoje()));
        ASSERT_TRUE(v.carteira);
        const DivisaoDaCarteira &d = *v.carteira;
        EXPECT_EQ(d.dinheiroAnterior, reais(c.dinheiroAntes));
        EXPECT_EQ(d.dinheiroCredito, reais(c.dinheiroHoje)) << "the wallet's three cash receipts, not the bank's";
        EXPECT_EQ(d.chequeAnterior, reais(c.chequeAntes));
        EXPECT_EQ(d.chequeDebito, reais(c.chequeSaida));
        EXPECT_EQ(d.dinheiroAtual(), reais(c.dinheiroAntes) + reais(c.dinheiroHoje));
    }
    const VisaoDoCaixa banco = livro(true).Ler(dia(hoje(), 341));
    EXPECT_FALSE(banco.carteira) << "a single bank carrier splits nothing";
}

TEST_P(CashBookTest, ACarrierRightNamesOneCarrierExactly)
{
    entry(at(0), 55, "C", "10");
    entry(at(0), 341, "C", "20");
    entry(at(-1), 55, "C", "5");
    struct Case
    {
        const char *name;
        QStringList rights;
        bool admin;
        const char *credits, *before;
        int carriers;
    };
    // BANCO X has 10 on the day and 5 before it, ITAU has 20 on the day: one right gives 10 and 5,
    // both give 30 and 5. The second case also ends in a space, which must not spoil the match.
    // The administrator's four carriers include the one added in SetUp.
    const Case cases[] = {
        {"a part of the name opens nothing", {u"PortadorBANC"_s}, false, "0", "0", 0},
        {"the whole name, case folded", {u"PORTADORbanco x "_s}, false, "10", "5", 1},
        {"two rights", {u"PortadorBANCO X"_s, u"PortadorITAU"_s}, false, "30", "5", 2},
        {"an administrator", {}, true, "30", "5", 4},
    };
    for (const Case &c : cases) {
        const PortadoresPermitidos p(c.admin, c.rights);
        const VisaoDoCaixa v = LivroCaixaDoDia(db(), p, u"CAIXA1"_s).Ler(dia(hoje()));
        EXPECT_EQ(v.creditos, reais(c.credits)) << c.name;
        EXPECT_EQ(v.anterior, reais(c.before)) << c.name;
        EXPECT_EQ(p.ativos(db()).size(), c.carriers) << c.name;
    }
    // A right cannot reach a carrier by choosing it either.
    const VisaoDoCaixa escolhido =
        LivroCaixaDoDia(db(), PortadoresPermitidos(false, {u"PortadorITAU"_s}), u"CAIXA1"_s).Ler(dia(hoje(), 55));
    // Asking for 55 with only ITAU's right gives an empty view, neither an error nor a fall back
    // to ITAU's 20.
    EXPECT_TRUE(escolhido.linhas.isEmpty());
}

TEST_P(CashBookTest, EntriesAreCheckedInTheFormsOrder)
{
    struct Case
    {
        const char *name;
        std::function<void(LancamentoNoCaixa &)> change;
        const char *message;
    };
    const Case cases[] = {
        {"tomorrow", [this](LancamentoNoCaixa &l) { l.datalan = hoje().addDays(1); },
         "A data de lançamento não pode ser maior que a data de hoje!"},
        {"unknown company", [](LancamentoNoCaixa &l) { l.cdemp = 9; }, "Empresa incorreta!"},
        {"no account", [](LancamentoNoCaixa &l) { l.codred = 0; }, "Informar o Código da Conta"},
        {"unknown account", [](LancamentoNoCaixa &l) { l.codred = 999; },
         "A conta 999 não está cadastrada no Plano de Contas!"},
        {"no carrier", [](LancamentoNoCaixa &l) { l.codpor = 0; }, "Informar o Portador"},
        {"no type", [](LancamentoNoCaixa &l) { l.cdtpg = 0; }, "Informar o Tipo de Pagamento"},
        {"status", [](LancamentoNoCaixa &l) { l.status = u"x"_s; }, "Situação D/C: x é inválida!"},
        {"zero", [](LancamentoNoCaixa &l) { l.valor = Currency(); }, "Informar o Valor"},
        {"negative", [](LancamentoNoCaixa &l) { l.valor = reais("-1"); }, "Informar o Valor"},
    };
    LivroCaixaDoDia caixa = livro(false, {u"PortadorITAU"_s});
    for (const Case &c : cases) {
        LancamentoNoCaixa l = novo(341, "D", "5");
        c.change(l);
        try {
            // Saved with the credit right (true), so that a missing right cannot be what refuses
            // the entry. The next line is reached only when nothing was thrown.
            caixa.Gravar(0, l, true, hoje());
            ADD_FAILURE() << c.name;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_THROW(caixa.Gravar(0, novo(341, "C", "5"), false, hoje()), Error) << "no credit right: debits only";
    // A lower-case status is accepted and stored in upper case, whereas the refused x is quoted in
    // its message as it was typed.
    const qint64 n = caixa.Gravar(0, novo(341, "c", "5"), true, hoje());
    EXPECT_EQ(rows(u"SELECT STATUS, CODUSU, TRANSFSN FROM T_FLUXOCX WHERE NRLAN = ?"_s, {n}),
              QStringList{u"C|CAIXA1|N"_s});
    // Another writer stored one today at 10:00: it passes the date check.
    const qint64 dez = entry(at(0, 10), 341, "D", "3");
    EXPECT_EQ(caixa.Gravar(dez, novo(341, "D", "4"), true, hoje()), dez);
}

TEST_P(CashBookTest, BulkChangesAndRemovalsKeepTheirWord)
{
    const qint64 a = entry(at(0), 341, "C", "10");
    const qint64 b = entry(at(0), 341, "C", "11");
    LivroCaixaDoDia caixa = livro(true);
    try {
        // Asks for account 120. The rows read further down still have 100, so the refused change
        // wrote nothing.
        caixa.AlterarEmLote({a}, ColunaEmLote::Conta, 120);
        ADD_FAILURE() << "one row changed";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Selecione mais de 01 registro..."_s);
    }
    caixa.AlterarEmLote({a, b}, ColunaEmLote::TipoDePagamento, 4);
    caixa.AlterarEmLote({a, b}, ColunaEmLote::Portador, 237);
    EXPECT_EQ(rows(u"SELECT CDTPG, CODPOR, CODRED FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"4|237|100"_s, u"4|237|100"_s}));

    test::ScopedHome home;
    caixa.Excluir(a);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 1);
    // The log is looked up by the machine's date, not by hoje().
    QFile log(ArquivoDoLogDiario(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(u"Livro Caixa - Estorno"_s));
    EXPECT_TRUE(texto.contains(u"excluiu o lançamento %1"_s.arg(a))) << texto.toStdString();
}

// TEST_P bodies run only once their suite is instantiated, so the suite has to be named here.
VX_DB_TEST_SUITE(CashBookTest);

} // namespace
