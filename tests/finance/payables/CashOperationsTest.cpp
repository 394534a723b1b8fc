/*
 * Runs the larger operations on the cash book and compares stored rows and totals: transfers
 * between carriers, the import of settlements, cheque deposits, the summaries and the printed cash
 * flow. The import and deposit tests store rows directly, read the list the operation works on,
 * pass chosen items back and read the tables again. Where an operation writes several rows, a
 * failure halfway or an outdated list must leave the number of entries as it was. Summaries are
 * checked against figures added up by hand, and the wallet table is read back from a PDF without a
 * database.
 */
#include "finance/payables/LivroCaixaDoDia.h"
#include "finance/payables/OperacoesDoCaixa.h"
#include "finance/payables/RelatorioDeFluxoDeCaixa.h"
#include "finance/receivables/AnaliseFinanceira.h"

#include "core/report/Renderer.h"
#include "core/report/Report.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "tests/finance/FinanceFixture.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::finance;
using namespace Qt::StringLiterals;

namespace {

class CashOperationsTest : public test::FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The deposit entries further down are expected on account 130, taken from CONTCHECOMP.
        // 900 is the code of the carrier CARTEIRA.
        db().command(u"UPDATE T_CONFIG SET CONTCHECOMP = 130, CODCARTEIRA = 900"_s);
        db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (130, 'COMPENSACAO', 'C', 'A')"_s);
        // The name has a hyphen inside: a transfer that cut it there would write CAIXA instead of
        // the whole name into HISTO.
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('5', 'CAIXA-LOJA 2', 'S')"_s);
    }

    // CAIXA1 is the name expected in CODUSU of the entries written, whoever made the settlement
    // behind them.
    AutorDoCaixa autor(bool administrador = false) const { return {1, u"CAIXA1"_s, administrador}; }
};

TEST_P(CashOperationsTest, ATransferWritesBothSidesMarkedAsATransfer)
{
    const PortadoresPermitidos direitos(false, {u"PortadorCARTEIRA"_s, u"PortadorCAIXA-LOJA 2"_s});
    Transferencia t;
    // The flag changes the wording of the debit: CX stands before P/BANCO when it is true. When it
    // is false that place is empty, which leaves the two spaces in the text expected further down.
    t.daCarteira = true;
    t.empresaDebito = 1;
    t.empresaCredito = 2;
    t.debito = Portador{u"900"_s, u"CARTEIRA"_s};
    t.credito = Portador{u"5"_s, u"CAIXA-LOJA 2"_s};
    t.valor = reais("100");
    t.codred = 100;
    t.numdoc = u"tr1"_s;
    const QList<qint64> n = Transferir(db(), t, direitos, autor(), hoje());
    ASSERT_EQ(n.size(), 2);
    // The debit is stored first, then the credit, each with its own company and carrier; the
    // document typed as tr1 becomes TR1. HISTO is compared letter by letter, so its spelling and
    // spacing are part of what is checked.
    EXPECT_EQ(rows(u"SELECT CDEMP, CODPOR, STATUS, VALOR, TRANSFSN, CDTPG, NUMDOC, HISTO, DATALAN FROM T_FLUXOCX "
                   "ORDER BY NRLAN"_s),
              (QStringList{u"1|900|D|100.00|S|1|TR1|TRANS CX P/BANCO> CAIXA-LOJA 2|2024-03-25 00:00:00"_s,
                           u"2|5|C|100.00|S|1|TR1|TRANS DO PROTADOR CARTEIRA EMPRESA 1|2024-03-25 00:00:00"_s}))
        << "the carrier's whole name, with its \"-\"";

    t.daCarteira = false;
    t.debito = Portador{u"5"_s, u"CAIXA-LOJA 2"_s};
    t.credito = Portador{u"900"_s, u"CARTEIRA"_s};
    Transferir(db(), t, direitos, autor(), hoje());
    EXPECT_EQ(rows(u"SELECT HISTO FROM T_FLUXOCX WHERE STATUS = 'D' AND CODPOR = 5"_s),
              QStringList{u"TRANS  P/BANCO> CARTEIRA"_s});

    struct Refused
    {
        const char *name;
        std::function<void(Transferencia &)> change;
        // A null message accepts any Error: for such a case only the refusal is checked, not its
        // wording.
        const char *message;
    };
    const Refused refused[] = {
        {"no debit company", [](Transferencia &x) { x.empresaDebito = 0; }, "Informar a Empresa que Recebera o  Debito"},
        {"no credit company", [](Transferencia &x) { x.empresaCredito = 0; }, "Informar a Empresa que Recebera o Credito"},
        {"zero", [](Transferencia &x) { x.valor = Currency(); }, "Informar o Valor"},
        {"no account", [](Transferencia &x) { x.codred = 0; }, "Informar o Conta"},
        {"no document", [](Transferencia &x) { x.numdoc = u" "_s; }, "Informar o Documento"},
        {"no carrier in the list", [](Transferencia &x) { x.credito.reset(); }, nullptr},
        {"a carrier without a right", [](Transferencia &x) { x.credito = Portador{u"341"_s, u"ITAU"_s}; }, nullptr},
    };
    // Two transfers of two rows each are stored by now, and t describes the second: debit on 5,
    // credit on 900.
    const qint64 antes = count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s);
    for (const Refused &r : refused) {
        // A fresh copy for each case, so that one spoiled field does not carry over into the next.
        Transferencia x = t;
        r.change(x);
        try {
            Transferir(db(), x, direitos, autor(), hoje());
            ADD_FAILURE() << r.name;
        } catch (const Error &e) {
            if (r.message) {
                EXPECT_EQ(e.message(), QString::fromUtf8(r.message)) << r.name;
            }
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), antes);

    // The credit failing leaves no debit behind.
    test::injectFailure(db(), u"T_FLUXOCX"_s, u"INSERT"_s, u"NEW.STATUS = 'C'"_s);
    // Only the insert with status C is made to fail, and the debit is written before it. An
    // unchanged count therefore means that the debit was undone together with the failed credit.
    EXPECT_THROW(Transferir(db(), t, direitos, autor(), hoje()), Error);
    test::removeInjectedFailure(db(), u"T_FLUXOCX"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), antes);
}

TEST_P(CashOperationsTest, TwoOfFiveSettlementsImportedAndOnlyThoseMarked)
{
    // t1 gets one settlement of 100 and t2 gets two, 30 and 50, so the list holds two lines of the
    // same title that differ only in the settlement.
    const int t1 = titulo(10, 1, "100", QDate(2024, 3, 20));
    const int t2 = titulo(11, 1, "80", QDate(2024, 3, 20));
    // Registered at 09:30 while the list is asked for by date: the whole day has to match, not
    // midnight alone.
    const QDateTime registro(hoje(), QTime(9, 30));
    for (const auto &[codrec, valor] : {std::pair{t1, "100"}, {t2, "30"}, {t2, "50"}})
        procedures::sql::insert(db(), u"T_RECB"_s,
                                {{u"CODREC"_s, codrec}, {u"VALOR"_s, reais(valor).toVariant()}, {u"CODRED"_s, 500},
                                 {u"CDTPG"_s, 1}, {u"PORTBAIXA"_s, 341}, {u"CODUSU"_s, u"MARIA"_s},
                                 {u"DTBAI"_s, procedures::sql::bind(registro)},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(registro)}, {u"EMPREC"_s, 1}});
    db().command(u"INSERT INTO T_FOR (CDFOR, DEFOR, CDEMP) VALUES (3, 'DISTRIBUIDORA SUL', 1)"_s);
    // The spaces around NF77 have to go: the document shown is the trimmed title, a slash and
    // SEQTIT, hence NF77/1/2.
    const int pag = procedures::sql::insert(db(), u"T_PAG"_s,
                                            {{u"CDEMP"_s, 1}, {u"CDTIT"_s, u" NF77 "_s}, {u"SEQTIT"_s, u"1/2"_s},
                                             {u"CDFOR"_s, 3}, {u"VALTIT"_s, 200}, {u"STATIT"_s, u"A"_s}},
                                            u"AUTOCOD"_s)
                        .toInt();
    for (const char *valor : {"120", "80"})
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, pag}, {u"VALOR"_s, reais(valor).toVariant()}, {u"CODRED"_s, 400},
                                 {u"CDTPG"_s, 1}, {u"CODPOR"_s, u"237"_s}, {u"CODUSU"_s, u"JOSE"_s},
                                 {u"DTBAI"_s, procedures::sql::bind(registro)},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(registro)}, {u"CDEMP"_s, 1}});
    // Three receivable and two payable settlements: positions 0 to 2 are 100, 30 and 50, positions
    // 3 and 4 are 120 and 80.
    const QList<BaixaParaImportar> lista = BaixasDoDia(db(), hoje(), 1);
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(lista[0].tipo, u'C');
    EXPECT_EQ(lista[2].tipo, u'C');
    EXPECT_EQ(lista[3].tipo, u'D') << "receivables first";
    EXPECT_EQ(lista[0].doc, u"10/1"_s);
    EXPECT_EQ(lista[3].doc, u"NF77/1/2"_s);
    EXPECT_EQ(lista[3].nome, u"DISTRIBUIDORA SUL"_s);
    // The carrier of a payable settlement was stored as the text 237 and comes out as a number.
    EXPECT_EQ(lista[3].codpor, 237);
    EXPECT_TRUE(BaixasDoDia(db(), hoje().addDays(-1), 1).isEmpty());
    EXPECT_TRUE(BaixasDoDia(db(), hoje(), 2).isEmpty());

    // Positions 1 and 4 are the 30 of t2 and the supplier's 80.
    ImportarBaixas(db(), {lista[1], lista[4]}, hoje(), autor());
    // TPIMP is R for a receivable and P for a payable, with STATUS C and D to match. CODUSU is the
    // user who imports, not MARIA or JOSE who registered the settlements, while account, type and
    // carrier are those of the settlement.
    EXPECT_EQ(rows(u"SELECT CDEMP, NUMDOC, CODRED, CDTPG, HISTO, VALOR, CODPOR, STATUS, TPIMP, CODUSU FROM T_FLUXOCX "
                   "ORDER BY NRLAN"_s),
              (QStringList{u"1|11/1|500|1|MARIA SOUZA|30.00|341|C|R|CAIXA1"_s,
                           u"1|NF77/1/2|400|1|DISTRIBUIDORA SUL|80.00|237|D|P|CAIXA1"_s}));
    const QList<BaixaParaImportar> depois = BaixasDoDia(db(), hoje(), 1);
    QList<bool> importadas;
    for (const BaixaParaImportar &b : depois)
        importadas << b.importada;
    // Imported settlements stay in the list and are flagged. The 30 is flagged and the 50 of the
    // same title is not: the mark belongs to the settlement, not to the title.
    EXPECT_EQ(importadas, (QList<bool>{false, true, false, false, true}));
}

TEST_P(CashOperationsTest, DepositingTwoChequesWritesFourEntriesAndMarksThem)
{
    // vencto is in days from today, negative for the past. A null status is stored as SQL NULL,
    // which is not the same as an empty text. The AUTOCOD returned is what the deposit later
    // reports.
    auto cheque = [&](const char *numero, const char *valor, const char *status, int vencto) {
        return procedures::sql::insert(db(), u"T_CHEQUES"_s,
                                       {{u"CDEMP"_s, 1}, {u"NRCHEQUE"_s, QString::fromLatin1(numero)},
                                        {u"BANCO"_s, u"001"_s}, {u"VALOR"_s, reais(valor).toVariant()},
                                        {u"VENCTO"_s, procedures::sql::bind(hoje().addDays(vencto).startOfDay())},
                                        {u"NOMECLI"_s, u"JOAO DA SILVA PEREIRA DOS SANTOS NETO JUNIOR"_s},
                                        {u"CDCLI"_s, 10}, {u"PORT"_s, 900},
                                        {u"STATUS"_s, status ? QVariant(QString::fromLatin1(status)) : QVariant()}},
                                       u"AUTOCOD"_s)
            .toLongLong();
    };
    const qint64 a = cheque("100", "100", "A", 0);
    const qint64 b = cheque("101", "50.50", "D", -1);
    cheque("102", "70", "Q", 0);
    cheque("103", "70", nullptr, 0);
    cheque("104", "70", "A", 5);
    FiltroDoDeposito f;
    f.ini = hoje().addDays(-1);
    f.fin = hoje();
    QList<ChequeParaDepositar> lista = ChequesParaDepositar(db(), f);
    ASSERT_EQ(lista.size(), 2) << "deposited, blank and later ones are not listed";
    EXPECT_EQ(lista[0].autocod, b) << "by due date";
    EXPECT_EQ(lista[0].portador, u"CARTEIRA"_s);
    // The stored name has 44 characters; the list cuts it to 35.
    EXPECT_EQ(lista[0].cliente.size(), 35);
    // Without dates the cheque due in five days joins the other two; those with Q and NULL are
    // still left out.
    EXPECT_EQ(ChequesParaDepositar(db(), {}).size(), 3) << "blank dates: every cheque held";

    Deposito d;
    // The deposit keeps the order of the list: b, due yesterday, comes before a both in the codes
    // returned and in the entries.
    d.cheques = lista;
    d.banco = Portador{u"341"_s, u"ITAU"_s};
    d.data = hoje();
    d.obs = u"DEPOSITO DO DIA"_s;
    // Read before the deposit, so that DTSTATUS can be checked to lie between this moment and the
    // one read after it, both from the server.
    const QDateTime antes = agoraNoServidor();
    EXPECT_EQ(DepositarCheques(db(), d, autor()), (QList<qint64>{b, a}));
    esperarCarimboDoServidor(u"T_CHEQUES"_s, u"DTSTATUS"_s, {int(a), int(b)}, antes, agoraNoServidor());
    // One cheque makes a pair of entries: a debit of type 4 on 900, the carrier that held it, and
    // a credit of type 1 on the bank 341. Both sides use account 130.
    EXPECT_EQ(rows(u"SELECT CODPOR, STATUS, VALOR, CODRED, CDTPG FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"900|D|50.50|130|4"_s, u"341|C|50.50|130|1"_s, u"900|D|100.00|130|4"_s,
                           u"341|C|100.00|130|1"_s}));
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE STATUS = 'C'"_s), reais("150.50"));
    // Ordered by AUTOCOD, so a with 100.00 comes first here, unlike in the entries. PORT moves to
    // the bank and PGCONTA takes the value of the cheque.
    EXPECT_EQ(rows(u"SELECT STATUS, PORT, PGCONTA, OBS FROM T_CHEQUES WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s,
                   {a, b}),
              (QStringList{u"Q|341|100.00|DEPOSITO DO DIA"_s, u"Q|341|50.50|DEPOSITO DO DIA"_s}));

    // A cheque deposited elsewhere since the list was read stops the deposit.
    const QList<ChequeParaDepositar> outra = ChequesParaDepositar(db(), {});
    ASSERT_EQ(outra.size(), 1);
    // Changes the row after the list was read. The deposit has to look at the stored status again,
    // since the copy in the list still says the cheque is held.
    db().command(u"UPDATE T_CHEQUES SET STATUS = 'Q'"_s);
    d.cheques = outra;
    EXPECT_THROW(DepositarCheques(db(), d, autor()), Error);
    // Still the two pairs of the first deposit: the refused one left no debit behind.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 4);
}

// Each filter of the deposit list, only when filled: the due dates, the
// company, our customer, part of the name on the cheque (any case) and the
// cheque number trimmed; a returned cheque is listed like a held one.
TEST_P(CashOperationsTest, EachFilterOfTheDepositListNarrowsItAlone)
{
    auto cheque = [&](int cdemp, const char *numero, int cdcli, const char *nome, const char *status, int vencto) {
        procedures::sql::insert(db(), u"T_CHEQUES"_s,
                                {{u"CDEMP"_s, cdemp}, {u"NRCHEQUE"_s, QString::fromLatin1(numero)},
                                 {u"BANCO"_s, u"001"_s}, {u"VALOR"_s, reais("10").toVariant()},
                                 {u"VENCTO"_s, procedures::sql::bind(hoje().addDays(vencto).startOfDay())},
                                 {u"NOMECLI"_s, QString::fromLatin1(nome)}, {u"CDCLI"_s, cdcli}, {u"PORT"_s, 900},
                                 {u"STATUS"_s, QString::fromLatin1(status)}},
                                u"AUTOCOD"_s);
    };
    cheque(1, "201", 10, "ANA PAULA COSTA", "A", -3);
    cheque(2, "202", 10, "BRUNO COSTA LIMA", "D", 0);
    cheque(1, "203", 30, "CARLA MENDES", "A", 2);
    // Status S keeps 204 out of all the results, although company 2, customer 30 and today's due
    // date would each let it in.
    cheque(2, "204", 30, "DANIEL PAULA", "S", 0);
    // Joins the numbers in the order of the list, so the expected texts check the order by due
    // date too: 201 (three days back), 202 (today), 203 (in two days).
    auto numeros = [&](const FiltroDoDeposito &f) {
        QStringList l;
        for (const ChequeParaDepositar &c : ChequesParaDepositar(db(), f))
            l << c.nrcheque;
        return l.join(u',').toStdString();
    };
    struct Caso
    {
        const char *nome;
        FiltroDoDeposito filtro;
        const char *esperado;
    };
    // Six filters, each with a single field filled in below; the fields left at their defaults
    // must not narrow the list.
    FiltroDoDeposito desde, ate, empresa, cliente, nome, numero;
    desde.ini = hoje();
    ate.fin = hoje();
    empresa.cdemp = 2;
    cliente.cdcli = 30;
    nome.nome = u"costa"_s;
    numero.numero = u"  203 "_s;
    const Caso casos[] = {{"nothing filled", {}, "201,202,203"},
                          {"due from today", desde, "202,203"},
                          {"due up to today", ate, "201,202"},
                          {"company", empresa, "202"},
                          {"our customer", cliente, "203"},
                          {"part of the name", nome, "201,202"},
                          {"cheque number", numero, "203"}};
    for (const Caso &c : casos)
        EXPECT_EQ(numeros(c.filtro), c.esperado) << c.nome;
}

TEST_P(CashOperationsTest, ThePartOfTheNameOnTheChequeMatchesOnlyItself)
{
    auto cheque = [&](const char *numero, const char *nome) {
        procedures::sql::insert(db(), u"T_CHEQUES"_s,
                                {{u"CDEMP"_s, 1}, {u"NRCHEQUE"_s, QString::fromLatin1(numero)},
                                 {u"BANCO"_s, u"001"_s}, {u"VALOR"_s, reais("10").toVariant()},
                                 {u"VENCTO"_s, procedures::sql::bind(hoje().startOfDay())},
                                 {u"NOMECLI"_s, QString::fromLatin1(nome)}, {u"CDCLI"_s, 10}, {u"PORT"_s, 900},
                                 {u"STATUS"_s, u"A"_s}},
                                u"AUTOCOD"_s);
    };
    // The first four names form pairs that differ just where a wildcard would match: 10% against
    // 105, and JOSE_ against JOSEX.
    cheque("301", "MERCADO 10% DESCONTO");
    cheque("302", "MERCADO 105 DESCONTO");
    cheque("303", "JOSE_SILVA ME");
    cheque("304", "JOSEXSILVA ME");
    cheque("305", "PADARIA \\ BOM PAO");
    auto numeros = [&](const char *nome) {
        FiltroDoDeposito f;
        f.nome = QString::fromLatin1(nome);
        QStringList l;
        for (const ChequeParaDepositar &c : ChequesParaDepositar(db(), f))
            l << c.nrcheque;
        return l.join(u',').toStdString();
    };
    // Read as a LIKE wildcard, the % would let 302 through as well; it has to stand for itself.
    EXPECT_EQ(numeros("10%"), "301");
    EXPECT_EQ(numeros("0% d"), "301") << "case-blind on both engines";
    EXPECT_EQ(numeros("jose_"), "303");
    // As a wildcard a lone _ would fit any name that is not empty, and all five cheques would be
    // listed.
    EXPECT_EQ(numeros("_"), "303");
    // The doubled backslash is a single one in the text. It has to be found as a plain character,
    // even where the SQL pattern uses it to escape others.
    EXPECT_EQ(numeros("A \\ B"), "305");
    EXPECT_EQ(numeros("mercado"), "301,302");
}

TEST_P(CashOperationsTest, ADepositWithoutObsKeepsTheChequesOwnNote)
{
    // A null obs is stored as SQL NULL, so that a cheque without a note can be told from one whose
    // note is blank.
    auto cheque = [&](const char *numero, const char *obs) {
        return procedures::sql::insert(db(), u"T_CHEQUES"_s,
                                       {{u"CDEMP"_s, 1}, {u"NRCHEQUE"_s, QString::fromLatin1(numero)},
                                        {u"BANCO"_s, u"001"_s}, {u"VALOR"_s, reais("10").toVariant()},
                                        {u"VENCTO"_s, procedures::sql::bind(hoje().startOfDay())},
                                        {u"NOMECLI"_s, u"ANA"_s}, {u"CDCLI"_s, 10}, {u"PORT"_s, 900},
                                        {u"STATUS"_s, u"A"_s},
                                        {u"OBS"_s, obs ? QVariant(QString::fromLatin1(obs)) : QVariant()}},
                                       u"AUTOCOD"_s)
            .toLongLong();
    };
    const qint64 comNota = cheque("401", "LIGAR ANTES");
    const qint64 semNota = cheque("402", nullptr);
    const qint64 outro = cheque("403", "PRE-DATADO");
    Deposito d;
    // The empty filter lists all three held cheques. The third is left out of the deposit and must
    // come through it with status and note unchanged.
    for (const ChequeParaDepositar &c : ChequesParaDepositar(db(), {}))
        if (c.autocod != outro)
            d.cheques << c;
    d.banco = Portador{u"341"_s, u"ITAU"_s};
    d.data = hoje();
    // Spaces alone count as no note, so LIGAR ANTES survives the deposit.
    d.obs = u"   "_s;
    EXPECT_EQ(DepositarCheques(db(), d, autor()), (QList<qint64>{comNota, semNota}));
    // COALESCE shows NULL as a dash: the second row tells that the missing note stayed NULL and
    // did not take the typed spaces.
    EXPECT_EQ(rows(u"SELECT STATUS, COALESCE(OBS, '-') FROM T_CHEQUES ORDER BY AUTOCOD"_s),
              (QStringList{u"Q|LIGAR ANTES"_s, u"Q|-"_s, u"A|PRE-DATADO"_s}));
    // Read again, the empty filter gives the third cheque alone, because the other two now have
    // status Q.
    d.cheques = ChequesParaDepositar(db(), {});
    // A note that was typed replaces the cheque's own: PRE-DATADO is gone afterwards.
    d.obs = u"DEPOSITO DO DIA"_s;
    EXPECT_EQ(DepositarCheques(db(), d, autor()), QList<qint64>{outro});
    EXPECT_EQ(rows(u"SELECT OBS FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {outro}), QStringList{u"DEPOSITO DO DIA"_s})
        << "an Obs typed is written";
}

TEST_P(CashOperationsTest, SummariesAndTheCashFlowFollowTheOneBalanceRule)
{
    // dias counts from today, negative for the past. A null transf stores NULL in TRANSFSN; in SQL
    // a test such as TRANSFSN <> 'S' is not true for NULL, so a balance filtered that way would
    // lose the row.
    auto entry = [&](int dias, int codpor, const char *status, const char *valor, int cdtpg, const char *transf,
                     const char *histo = "MOVIMENTO") {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"CAIXA1"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(hoje().addDays(dias).startOfDay())},
                                 {u"CODRED"_s, 100}, {u"CDTPG"_s, cdtpg}, {u"HISTO"_s, QString::fromLatin1(histo)},
                                 {u"VALOR"_s, reais(valor).toVariant()}, {u"STATUS"_s, QString::fromLatin1(status)},
                                 {u"CODPOR"_s, codpor},
                                 {u"TRANSFSN"_s, transf ? QVariant(QString::fromLatin1(transf)) : QVariant()}});
    };
    entry(-5, 341, "C", "200", 1, "N");
    entry(-5, 341, "D", "50", 1, "S");  // a transfer out before the period
    entry(-5, 341, "D", "20", 4, nullptr);
    entry(-2, 341, "C", "10", 1, "N", "VENDA BALCAO");
    entry(-1, 341, "D", "3", 4, "N", "TARIFA VENDA");
    entry(0, 341, "C", "7", 1, "N");
    entry(0, 237, "C", "99", 1, "N");

    FiltroDoFluxoDoCaixa f;
    // The period covers three days, so the entries of five days back form the opening: 200 - 50 -
    // 20 = 130.
    f.ini = hoje().addDays(-2);
    f.fin = hoje();
    f.codpor = 341;
    const FluxoDoLivroCaixa fluxo = MontarFluxoDeCaixa(db(), f, PortadoresPermitidos(true, {}));
    EXPECT_EQ(fluxo.anterior, reais("130")) << "the transfer and the debit without a mark both count";
    ASSERT_EQ(fluxo.dias.size(), 3);
    EXPECT_EQ(fluxo.dias[0].saldo(), reais("10"));
    EXPECT_EQ(fluxo.dias[1].saldo(), reais("-3"));
    EXPECT_EQ(fluxo.dias[2].saldo(), reais("7"));
    // 130 + 10 - 3 + 7 = 144. The 99 belongs to carrier 237, which the filter leaves out.
    EXPECT_EQ(fluxo.final(), reais("144"));
    // The printed report: a group per day with its result, then the balances.
    CabecalhoDoFluxo cab;
    cab.inicio = u"23/03/2024"_s;
    cab.fim = u"25/03/2024"_s;
    const report::Document doc = MontarRelatorioDeFluxo(fluxo, cab, std::nullopt)->build();
    ASSERT_EQ(doc.pageCount(), 1);
    // The texts are compared as printed, with a decimal comma, although the amounts were given
    // with a point.
    const QStringList textos = doc.pages.first().texts();
    EXPECT_EQ(textos.count(u"Saldo do dia"_s), 3);
    for (const QString &esperado : {u"10,00"_s, u"-3,00"_s, u"7,00"_s, u"130,00"_s, u"144,00"_s,
                                    u"Saldo anterior à 23/03/2024"_s, u"Saldo até 25/03/2024"_s})
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString();

    // VENDA BALCAO starts with the word and gives its one day; TARIFA VENDA holds it only further
    // on and is not found.
    f.historico = u"VENDA"_s;
    EXPECT_EQ(MontarFluxoDeCaixa(db(), f, PortadoresPermitidos(true, {})).dias.size(), 1) << "begins with";
    // The leading space switches to a search anywhere in the text and is not itself sought: VENDA
    // BALCAO, which has no space before the word, is still found, and TARIFA VENDA adds the second
    // day.
    f.historico = u" VENDA"_s;
    EXPECT_EQ(MontarFluxoDeCaixa(db(), f, PortadoresPermitidos(true, {})).dias.size(), 2) << "anywhere";
    // With no carrier chosen the rights decide: BRADESCO's 99 counts, and ITAU's 7 of the same day
    // does not.
    FiltroDoFluxoDoCaixa semPortador;
    semPortador.ini = hoje();
    semPortador.fin = hoje();
    EXPECT_EQ(MontarFluxoDeCaixa(db(), semPortador, PortadoresPermitidos(false, {u"PortadorBRADESCO"_s})).creditos,
              reais("99"))
        << "only the carriers of the user's rights";

    // Up to yesterday. Type 1 gives 200 - 50 + 10 = 160 and type 4 gives -20 - 3 = -23, which
    // together are the 137 of the carrier. The transfer of 50 counts like any other debit.
    const ResumoDoCaixa geral = ResumoGeral(db(), hoje().addDays(-1), 341);
    ASSERT_EQ(geral.porTipo.size(), 2);
    EXPECT_EQ(geral.porTipo[0].total, reais("160"));
    EXPECT_EQ(geral.porTipo[1].total, reais("-23"));
    ASSERT_EQ(geral.porPortador.size(), 1) << "BRADESCO's entry falls after the day";
    EXPECT_EQ(geral.porPortador[0].total, reais("137"));
    EXPECT_EQ(geral.porPortador[0].nome, u"ITAU"_s);

    // The summary of a single day keeps credits and debits on separate lines: 200 as C and 50 + 20
    // = 70 as D. By type the debits split again into 50 and 20, hence three lines; by account all
    // three entries are on 100, hence two.
    const ResumoDoCaixa doDia = ResumoDoDia(db(), 341, hoje().addDays(-5));
    ASSERT_EQ(doDia.porPortador.size(), 2);
    EXPECT_EQ(doDia.porPortador[0].status, u"C"_s);
    EXPECT_EQ(doDia.porPortador[1].total, reais("70"));
    ASSERT_EQ(doDia.porTipo.size(), 3);
    EXPECT_EQ(doDia.porConta.size(), 2);
}

// Every summary of the cash book over one set of entries, each member by
// its own rule: the day view (opening of the marked statuses; on a single
// carrier anything but "C" is a debit, on all carriers anything but "D" a
// credit), the cash-flow report ("C" and "D" only), the day summary (a line
// per status), the general summary ("C" less "D" up to the end of the day)
// and the account ledger (transfers listed, never totalled). Entries: three
// days back 200 C, a transfer out 50 D "S", a transfer in 40 C "S", 20 D
// without a mark, 5 with a blank status; on the day 30 C at 10:00, 12 D, 4
// blank, a transfer out 8 D "S", 99 C on another carrier; the next day 1000 C.
TEST_P(CashOperationsTest, EveryCashBookSummaryByItsOwnRule)
{
    const QDate dia = hoje();
    // An empty hora is an invalid QTime, which QDateTime replaces with midnight when the date is
    // valid.
    auto entrada = [&](int dias, QTime hora, int codpor, const char *status, const char *valor, const char *transf) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"CAIXA1"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QDateTime(dia.addDays(dias), hora))},
                                 {u"NUMDOC"_s, u"D"_s + QString::fromLatin1(valor)}, {u"CODRED"_s, 100},
                                 {u"CDTPG"_s, 1}, {u"HISTO"_s, u"MOVIMENTO"_s}, {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"STATUS"_s, QString::fromLatin1(status)}, {u"CODPOR"_s, codpor},
                                 {u"TRANSFSN"_s, transf ? QVariant(QString::fromLatin1(transf)) : QVariant()}});
    };
    entrada(-3, {}, 341, "C", "200", "N");
    entrada(-3, {}, 341, "D", "50", "S");
    entrada(-3, {}, 341, "C", "40", "S");
    entrada(-3, {}, 341, "D", "20", nullptr);
    entrada(-3, {}, 341, " ", "5", "N");
    entrada(0, QTime(10, 0), 341, "C", "30", "N");
    entrada(0, {}, 341, "D", "12", "N");
    entrada(0, {}, 341, " ", "4", "N");
    entrada(0, {}, 341, "D", "8", "S");
    entrada(0, {}, 237, "C", "99", "N");
    entrada(1, {}, 341, "C", "1000", "N");
    db().command(u"UPDATE T_PLACON SET CODCTA = '1.01' WHERE CODRED = 100"_s);

    const PortadoresPermitidos todos(true, {});
    LivroCaixaDoDia livro(db(), todos, u"CAIXA1"_s);
    // Writes a summary line as code, status and total. A blank status is trimmed to nothing and
    // leaves two spaces in a row, so the spacing of the expected texts matters.
    auto linhas = [](const QList<LinhaDoResumo> &l) {
        QStringList r;
        for (const LinhaDoResumo &x : l)
            r << u"%1 %2 %3"_s.arg(x.codigo).arg(x.status.trimmed()).arg(x.total.toString(2));
        return r.join(u" | "_s);
    };
    struct Linha
    {
        const char *membro;
        std::function<QString()> calcular;
        const char *esperado;
    };
    const QList<Linha> casos{
        {"day view, one carrier: opening, credits, debits, end",
         [&] {
             // The filter is filled by position, the day first and the carrier last; the next case
             // leaves the last one empty to ask for all carriers. A change in the order of its
             // fields would alter what is asked here.
             const VisaoDoCaixa v = livro.Ler({dia, 1, {}, 341}, {});
             return QStringList{v.anterior.toString(2), v.creditos.toString(2), v.debitos.toString(2),
                                v.atual().toString(2)}
                 .join(u' ');
         },
         // 200 + 40 - 50 - 20; 30; 12 + 8. A blank status is no movement:
         // it counts on neither side (the same entry would otherwise be a
         // debit with one carrier and a credit with all).
         "170,00 30,00 20,00 180,00"},
        {"day view, every carrier",
         [&] {
             const VisaoDoCaixa v = livro.Ler({dia, 1, {}, {}}, {});
             return QStringList{v.anterior.toString(2), v.creditos.toString(2), v.debitos.toString(2)}.join(u' ');
         },
         // 30 + 99 as credits, 12 + 8 as debits.
         "170,00 129,00 20,00"},
        {"cash-flow report of the day, one carrier: opening, credits, debits, end",
         [&] {
             // Begins and ends on the same day, so the report has to agree with the day view of
             // the same carrier: 170 + 30 - 20 = 180.
             FiltroDoFluxoDoCaixa f;
             f.ini = dia;
             f.fin = dia;
             f.codpor = 341;
             const FluxoDoLivroCaixa x = MontarFluxoDeCaixa(db(), f, todos);
             return QStringList{x.anterior.toString(2), x.creditos.toString(2), x.debitos.toString(2),
                                x.final().toString(2)}
                 .join(u' ');
         },
         // Opening by the one balance rule (the transfer out and the unmarked
         // debit lower it, as the transfer in raises it); the blank status
         // counts on neither side.
         "170,00 30,00 20,00 180,00"},
        {"day summary of the carrier, by carrier",
         [&] { return linhas(ResumoDoDia(db(), 341, dia).porPortador); },
         "341  4,00 | 341 C 30,00 | 341 D 20,00"},
        {"day summary of the carrier, by account",
         [&] { return linhas(ResumoDoDia(db(), 341, dia).porConta); },
         "100  4,00 | 100 C 30,00 | 100 D 20,00"},
        {"general summary up to the day, by type of the carrier",
         [&] { return linhas(ResumoGeral(db(), dia, 341).porTipo); },
         // 200 + 40 + 30 - 50 - 20 - 12 - 8; the next day's credit left out.
         "1  180,00"},
        {"general summary up to the day, by carrier (every carrier)",
         [&] { return linhas(ResumoGeral(db(), dia, 341).porPortador); },
         "237  99,00 | 341  180,00"},
        {"account ledger from three days back to the day: count, credits, debits",
         [&] {
             // No carrier is set, so the 99 on 237 is among the credits. Five entries of three
             // days back and five of the day make the ten lines; the next day's 1000 lies past
             // fin. The balance is 329 - 32 = 297.
             FiltroDoExtrato f;
             f.conta = 100;
             f.ini = dia.addDays(-3);
             f.fin = dia;
             f.comTransferencias = true;
             const Extrato e = ConsultarExtrato(db(), f);
             return QStringList{QString::number(e.linhas.size()), e.creditos.toString(2), e.debitos.toString(2),
                                e.saldo().toString(2)}
                 .join(u' ');
         },
         // Every entry of the period listed, the 10:00 one included; credits
         // 200 + 30 + 99 and debits 20 + 12, transfers and blanks out.
         "10 329,00 32,00 297,00"},
    };
    for (const Linha &c : casos) {
        SCOPED_TRACE(c.membro);
        EXPECT_EQ(c.calcular().toStdString(), std::string(c.esperado));
    }
}

// The cash wallet's position closes the printed cash flow as a small table:
// the headings on one line, then the cash line and the cheque line, each
// value in its heading's column. Every figure differs so that a swapped row
// or column shows.
TEST(RelatorioDeFluxoDeCaixa, TheWalletPositionPrintsItsHeadingsAboveItsTwoRows)
{
    // It has no days, so nothing is added to the opening and the closing balance printed at the
    // end is 130,00 as well.
    FluxoDoLivroCaixa fluxo;
    fluxo.anterior = *Currency::parseInvariant(u"130"_s);
    // The current values are not set but worked out: 111.11 + 33.30 - 5.50 = 138.91 for cash and
    // 222.22 + 44.40 - 6.60 = 260.02 for cheques.
    DivisaoDaCarteira d;
    d.dinheiroAnterior = *Currency::parseInvariant(u"111.11"_s);
    d.chequeAnterior = *Currency::parseInvariant(u"222.22"_s);
    d.dinheiroCredito = *Currency::parseInvariant(u"33.30"_s);
    d.chequeCredito = *Currency::parseInvariant(u"44.40"_s);
    d.dinheiroDebito = *Currency::parseInvariant(u"5.50"_s);
    d.chequeDebito = *Currency::parseInvariant(u"6.60"_s);
    CabecalhoDoFluxo cab;
    cab.empresa = u"LOJA CENTRO"_s;
    cab.portador = u"CARTEIRA"_s;
    cab.inicio = u"25/03/2024"_s;
    cab.fim = u"25/03/2024"_s;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    report::writePdf(MontarRelatorioDeFluxo(fluxo, cab, d)->build(), pdf);
    // The PDF is built in memory and then stored, because LinhasDoPdf is given a path to read
    // from.
    const QString arquivo = test::writeArtifact(u"finance"_s, u"fluxo-de-caixa-da-carteira.pdf"_s, pdf.data());
    const QStringList linhas = test::LinhasDoPdf(arquivo);
    const QString texto = linhas.join(u'\n');
    auto indice = [&](const QString &inicio) {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas[i].startsWith(inicio))
                return i;
        // The cast keeps both returns of one type, as the deduced return type of a lambda
        // requires; -1 stands for no such line.
        return qsizetype(-1);
    };
    // Sought as one line, so headings that were printed on separate lines would not be found.
    const qsizetype titulos = indice(u"Saldo anterior Crédito Débito Saldo atual"_s);
    const qsizetype dinheiro = indice(u"Dinheiro "_s);
    const qsizetype cheque = indice(u"Cheque "_s);
    ASSERT_GE(titulos, 0) << texto.toStdString();
    EXPECT_EQ(dinheiro, titulos + 1) << texto.toStdString();
    EXPECT_EQ(cheque, titulos + 2) << texto.toStdString();
    // A failed EXPECT lets the test go on, so these checks have to stop it before the positions
    // are used as indexes: -1 would be out of range.
    ASSERT_GE(dinheiro, 0);
    ASSERT_GE(cheque, 0);
    EXPECT_TRUE(linhas[dinheiro].startsWith(u"Dinheiro 111,11 33,30 5,50 138,91"_s)) << texto.toStdString();
    EXPECT_TRUE(linhas[cheque].startsWith(u"Cheque 222,22 44,40 6,60 260,02"_s)) << texto.toStdString();
    // Nothing of the position is left below its rows.
    for (qsizetype i = cheque + 1; i < linhas.size(); ++i)
        EXPECT_FALSE(linhas[i].contains(u"Saldo atual"_s)) << linhas[i].toStdString();
    // The period's balances keep their own lines beside the table.
    EXPECT_TRUE(texto.contains(u"Saldo anterior à 25/03/2024 130,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Saldo até 25/03/2024 130,00"_s)) << texto.toStdString();
}

// Covers the TEST_P tests of the suite; the wallet print is a plain TEST and does not depend on
// it.
VX_DB_TEST_SUITE(CashOperationsTest);

} // namespace
