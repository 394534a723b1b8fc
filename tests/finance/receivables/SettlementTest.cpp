/*
 * Settles and groups titles in a real database and reads the tables back. A list of open titles
 * with their amounts due is read and marked, cash rows are proposed from it, and ConfirmarBaixa
 * writes receipts, title status and cash flow as one unit. The list is a snapshot: if a title
 * changed after it was read, the whole settlement is refused. Grouping follows the same
 * all-or-nothing rule. The last tests read bank return files and compare the numbers found with
 * stored results.
 */
#include "tests/finance/FinanceFixture.h"
#include "tests/support/GoldenFolder.h"

#include "core/db/Session.h"
#include "core/entities/TT_RECIBO.h"
#include "core/util/Error.h"
#include "finance/receivables/BaixaEmLote.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Short cuts for the steps a user takes: list the titles, tick them all, fill in the settlement.
// The fixture's day is 25 March 2024, on which the lateness in the tests depends.
class BatchSettlementTest : public FinanceTest
{
protected:
    QList<finance::TituloDaBaixa> listar(finance::FiltroDaBaixa f = {})
    {
        return finance::ListarTitulosDaBaixa(db(), f, hoje());
    }
    // Takes the list by value and returns the marked copy, so the caller's list is unchanged.
    QList<finance::TituloDaBaixa> marcados(QList<finance::TituloDaBaixa> lista)
    {
        for (auto &t : lista)
            t.marcado = true;
        return lista;
    }
    // The note is longer than 40 characters on purpose, as the stored one is cut there. No account
    // is chosen here; a test that wants one sets codred itself.
    finance::DadosDaBaixa dados(int cdtpg = 1)
    {
        finance::DadosDaBaixa d;
        d.dataBaixa = hoje();
        d.cdtpg = cdtpg;
        d.codpor = 237;
        d.obs = u"BAIXA DE MARCO COM UMA OBSERVACAO BEM MAIS LONGA QUE QUARENTA"_s;
        d.cdemp = 1;
        d.usuario = u"ANA"_s;
        return d;
    }
    // In order, the accounts for the fine, the interest and the boleto fee, as the cash rows below
    // show.
    static finance::ContasDaBaixa contas() { return {201, 202, 203}; }
};

TEST_P(BatchSettlementTest, FineAndInterestAreBookedApartAndTheTitleIsSettledInFull)
{
    // 100,00 five days late at 0,3 a day with a 2 % fine: 2,00 + 1,50.
    const int autocod = titulo(700, 1, "100", QDate(2024, 3, 20), "0.3", "2", 10, 1, 237);
    const auto lista = marcados(listar());
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].dias, 5);
    EXPECT_EQ(lista[0].devido.multa, reais("2"));
    EXPECT_EQ(lista[0].devido.juros, reais("1.5"));
    EXPECT_EQ(lista[0].devido.total, reais("103.5"));
    const finance::TotaisDaBaixa tot = finance::TotaisDosMarcados(lista);
    EXPECT_EQ(tot.receber, reais("103.5"));

    const auto lancamentos = finance::LancamentosDaBaixa(lista, dados(), contas());
    // Both ends of the time window come from the database server, so a difference to the clock of
    // the test machine does not matter.
    const QDateTime antes = agoraNoServidor();
    // The three null pointers stand for no cheques, no cheque configuration and no receipt.
    const finance::BaixaGravada b = finance::ConfirmarBaixa(db(), lista, dados(), lancamentos, nullptr, nullptr, nullptr);
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, {autocod}, antes, agoraNoServidor());
    EXPECT_EQ(b.valor, reais("103.5"));
    EXPECT_EQ(b.titulos, u"700/1, "_s);
    // The receipt holds the full 103,50, and its balance is the face value less that: 100,00 -
    // 103,50 = -3,50.
    EXPECT_EQ(rows(u"SELECT VALOR, SALDO, CODRED, CODUSU, PORTBAIXA, OBS, EMPREC, CDEMP FROM T_RECB WHERE CODREC = ?"_s,
                   {autocod}),
              QStringList{u"103.50|-3.50|500|ANA|237|BAIXA DE MARCO COM UMA OBSERVACAO BEM MA|1|1"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"Q|103.50"_s});
    // Three credits on separate accounts, which add up to the 103,50 received: 100,00 for the
    // title, 2,00 fine and 1,50 interest.
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR, STATUS, NUMDOC, HISTO, CODPOR, TPIMP FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"500|100.00|C|R-700/1|MARIA SOUZA|237|R"_s, u"201|2.00|C|R-700/1|MARIA SOUZA|237|R"_s,
                           u"202|1.50|C|R-700/1|MARIA SOUZA|237|R"_s}));
}

TEST_P(BatchSettlementTest, RowsTheUserDeclinesAreLeftOutAndTheBoletoFeeIsADebit)
{
    titulo(701, 1, "80", QDate(2024, 3, 20), "0", "2", 10, 1, 341);
    const auto lista = marcados(listar());
    auto lancamentos = finance::LancamentosDaBaixa(lista, dados(), contas());
    // Title, fine and fee. With a zero rate there is no interest row, so the fee is at index 2.
    ASSERT_EQ(lancamentos.size(), 3);
    EXPECT_EQ(lancamentos[2].tipo, finance::TipoDoLancamento::TaxaDoBoleto);
    // Leaves out only the cash row of the title itself. The receipt is still written, as the last
    // check shows, and the fine of 1,60 is 2 % of 80,00.
    lancamentos[0].incluir = false;  // "Incluir no fluxo de caixa": não
    finance::DadosDaBaixa d = dados();
    // Replaces the account the receipt would otherwise take.
    d.codred = 100;
    finance::ConfirmarBaixa(db(), lista, d, lancamentos, nullptr, nullptr, nullptr);
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR, STATUS FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"201|1.60|C"_s, u"203|2.50|D"_s}));
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_RECB"_s), QStringList{u"100"_s}) << "the chosen account";
}

TEST_P(BatchSettlementTest, AFailureAnywhereLeavesNothing)
{
    titulo(702, 1, "100", QDate(2024, 3, 20), "0.3", "2", 10, 1, 237);
    titulo(702, 2, "100", QDate(2024, 4, 20), "0.3", "2", 10, 1, 237);
    const auto lista = marcados(listar());
    TT_RECIBO recibo;
    // Filled by hand because the receipt has to exist before ConfirmarBaixa runs: 103,50 for the
    // late title plus 100,00 for the one not yet due.
    finance::BaixaGravada resumo;
    resumo.valor = reais("203.5");
    resumo.titulos = u"702/1, 702/2, "_s;
    finance::PreencherReciboDaBaixa(recibo, lista.last(), resumo, u"ANA"_s, 1, hoje());
    // The failure hits the cash flow, so the checks below show whether receipts, the printed
    // receipt and the titles are undone with it.
    injetarFalha(u"T_FLUXOCX"_s, u"INSERT"_s);
    EXPECT_THROW(finance::ConfirmarBaixa(db(), lista, dados(), finance::LancamentosDaBaixa(lista, dados(), contas()),
                                         nullptr, nullptr, &recibo),
                 Error);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECIBO"_s), 0);
    // Status and amount paid are both checked, since either one left behind would be half a
    // settlement.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE STATIT = 'A' AND COALESCE(PCTIT, 0) = 0"_s), 2);
}

TEST_P(BatchSettlementTest, ATitleSettledElsewhereStopsAllAndTwoConnectionsBookItOnce)
{
    titulo(703, 1, "100", QDate(2024, 3, 20), "0", "0", 10, 1, 237);
    titulo(703, 2, "50", QDate(2024, 3, 21), "0", "0", 10, 1, 237);
    const auto lista = marcados(listar());
    // Another terminal received part of the second title after the list was read.
    db().command(u"UPDATE T_REC SET PCTIT = 10 WHERE NRTIT = 703 AND SEQTIT = 2"_s);
    try {
        // The list still says nothing was paid on 703/2, while the table now says 10. The
        // difference must stop the call, and the message must name the title.
        finance::ConfirmarBaixa(db(), lista, dados(), {}, nullptr, nullptr, nullptr);
        ADD_FAILURE() << "settled over a changed title";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"703/2"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE STATIT = 'Q'"_s), 0) << "the first title stays open too";

    db().command(u"UPDATE T_REC SET PCTIT = 0"_s);
    // Read once and given to both threads, so each starts from the same view of the titles and
    // only the first to write can find it still true.
    const auto deNovo = marcados(listar());
    std::atomic<int> certos{0}, recusados{0};
    auto baixar = [&] {
        // Each thread works on a session of its own and does not share the fixture's connection.
        auto s = openSession();
        try {
            finance::ConfirmarBaixa(*s, deNovo, dados(), {}, nullptr, nullptr, nullptr);
            ++certos;
        } catch (const Error &) {
            // Caught inside the thread, because an exception that leaves a std::thread function
            // ends the program.
            ++recusados;
        }
    };
    std::thread a(baixar), b(baixar);
    a.join();
    b.join();
    EXPECT_EQ(certos.load(), 1);
    EXPECT_EQ(recusados.load(), 1);
    // One receipt for each of the two titles. Booked twice, there would be four, and the amount
    // paid would exceed 150,00.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 2);
    EXPECT_EQ(money(u"SELECT SUM(PCTIT) FROM T_REC"_s), reais("150"));
}

TEST_P(BatchSettlementTest, PaidByChequeTheChequesTakeThePlaceOfTheSettlementsRows)
{
    titulo(704, 1, "100", QDate(2024, 3, 25), "0", "0", 10, 1, 237);
    const auto lista = marcados(listar());
    // The spaces around the number are input to be trimmed: both tables are expected to hold
    // 000321.
    finance::ChequeRecebido c = chequeDaCliente(" 000321 ", "100", QDate(2024, 4, 25));
    c.vlcompra = reais("100");
    QList<finance::ChequeRecebido> cheques{c};
    const finance::ConfiguracaoDosCheques config = finance::LerConfiguracaoDosCheques(db());
    // The proposed cash row for the title is passed in as well, but with cheques present it must
    // not be written, or the 100,00 would count twice in the cash flow.
    finance::ConfirmarBaixa(db(), lista, dados(4), finance::LancamentosDaBaixa(lista, dados(4), contas()), &cheques,
                            &config, nullptr);
    EXPECT_EQ(rows(u"SELECT STATUS, PORT, CODMOV, NRCHEQUE, VALOR, CODUSU FROM T_CHEQUES"_s),
              QStringList{u"A|900|1|000321|100.00|ANA"_s});
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR, STATUS, CODPOR, CDTPG, NUMDOC, HISTO FROM T_FLUXOCX"_s),
              QStringList{u"120|100.00|C|900|4|000321|CHEQUE MARIA SOUZA"_s})
        << "only the cheque's credit";
    // The title still gets its receipt; only the cash flow row is replaced.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 1);
}

TEST_P(BatchSettlementTest, GroupingSpreadsTheAmountsDueOverNewTitles)
{
    const int a = titulo(800, 1, "100", QDate(2024, 3, 25));
    const int b = titulo(801, 1, "50", QDate(2024, 3, 25));
    const auto lista = marcados(listar());
    const QDateTime antes = agoraNoServidor();
    // Three instalments, 30 days apart, out of 100,00 + 50,00. The first falls 30 days after
    // today, on 24 April. The new number follows the highest in use, 801.
    const int novo = finance::AgruparTitulos(db(), lista, 3, 30, 1, u"ANA"_s, m_relogio.now());
    EXPECT_EQ(novo, 802);
    // The old titles are written too, so the stamp is checked on all five rows: two closed and
    // three new.
    QList<int> escritos{a, b};
    for (const QString &k : rows(u"SELECT AUTOCOD FROM T_REC WHERE NRTIT = ?"_s, {novo}))
        escritos << k.toInt();
    ASSERT_EQ(escritos.size(), 5);
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, escritos, antes, agoraNoServidor());
    EXPECT_EQ(rows(u"SELECT SEQTIT, VALTIT, VENTIT, STATIT, GERADOPOR, OBSTIT, CODCLI FROM T_REC WHERE NRTIT = ? "
                   "ORDER BY SEQTIT"_s,
                   {novo}),
              (QStringList{u"1|50.00|2024-04-24 00:00:00|A|IN|Agrup. Tit. 800/1 801/1|10"_s,
                           u"2|50.00|2024-05-24 00:00:00|A|IN|Agrup. Tit. 800/1 801/1|10"_s,
                           u"3|50.00|2024-06-23 00:00:00|A|IN|Agrup. Tit. 800/1 801/1|10"_s}));
    // The old titles are not deleted: they get status C and a note with the number that took their
    // place.
    EXPECT_EQ(rows(u"SELECT STATIT, OBSTIT FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"C|Titulo agrupado no Titulo Nro. 802"_s, u"C|Titulo agrupado no Titulo Nro. 802"_s}));

    // A failure while writing the new titles leaves the old ones open.
    titulo(900, 1, "10", QDate(2024, 3, 25));
    titulo(901, 1, "20", QDate(2024, 3, 25));
    // The filter takes one title number, so the two lists are read apart and joined.
    finance::FiltroDaBaixa f;
    f.nrtit = 900;
    auto outros = marcados(listar(f));
    f.nrtit = 901;
    outros += marcados(listar(f));
    // Fails the insert of the new titles, after which the old ones must still be open.
    injetarFalha(u"T_REC"_s, u"INSERT"_s);
    EXPECT_THROW(finance::AgruparTitulos(db(), outros, 2, 30, 1, u"ANA"_s, m_relogio.now()), Error);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRTIT IN (900, 901) AND STATIT = 'A'"_s), 2);
    EXPECT_THROW(finance::AgruparTitulos(db(), outros, 0, 30, 1, u"ANA"_s, m_relogio.now()), Error);
}

TEST_P(BatchSettlementTest, FiltersAndTheReturnFileMode)
{
    // Due tomorrow, with interest and a fine, for the return-file case at the end. The second
    // title differs in customer, company and due date, so that each filter can tell them apart.
    const int a = titulo(600, 1, "100", QDate(2024, 3, 26), "1", "2");
    titulo(601, 1, "40", QDate(2024, 3, 1), "0", "0", 30, 2);
    db().command(u"UPDATE T_REC SET NOSSONUM = '00001234', OBSTIT = 'RENEGOCIADO' WHERE AUTOCOD = ?"_s, {a});
    finance::FiltroDaBaixa f;
    f.cdemp = 1;
    EXPECT_EQ(listar(f).size(), 1);
    // Reset between cases, or the criteria would add up and hide a filter that does nothing.
    f = {};
    f.cliente = u"M-77"_s;
    f.porMatricula = true;
    EXPECT_EQ(listar(f).size(), 1);
    f = {};
    f.obs = u"NEGOC"_s;
    // value(0) gives a default title for an empty list, so a filter that finds nothing fails the
    // comparison and does not crash.
    EXPECT_EQ(listar(f).value(0).nrtit, 600);
    f = {};
    f.ini = QDate(2024, 3, 26);
    f.fin = QDate(2024, 3, 26);
    EXPECT_EQ(listar(f).size(), 1) << "the end date counts to its last second";
    f = {};
    // Without porMatricula the customer has to be a number, and other text is an error, not an
    // empty result.
    f.cliente = u"1x"_s;
    EXPECT_THROW(listar(f), Error);
    f = {};
    // With this set, the listed name is the trade name and not the customer's own.
    f.porFantasia = true;
    f.cdemp = 1;
    EXPECT_EQ(listar(f).value(0).decli, u"MARIA MODAS"_s);

    // From the return file: pre-marked, and a title not yet due owes a day.
    f = {};
    // The second number belongs to no title and is passed over without an error.
    f.nossosNumeros = {u"00001234"_s, u"00009999"_s};
    const auto lidos = listar(f);
    ASSERT_EQ(lidos.size(), 1);
    EXPECT_TRUE(lidos[0].marcado);
    // The title is due tomorrow, but this mode counts at least one day: 1 % of 100,00 is 1,00.
    EXPECT_EQ(lidos[0].dias, 1);
    EXPECT_EQ(lidos[0].devido.juros, reais("1"));
    EXPECT_EQ(lidos[0].devido.multa, reais("0")) << "the base date is not after the due date";
}

// One test per folder of tests/finance/data/retorno: the return file, the
// bank that carries the titles, and the nossos números read (or the refusal).
class ReturnFileGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(ReturnFileGolden, ReadsTheExpectedNumbers)
{
    const QString pasta = QStringLiteral(VX_FINANCE_TEST_DATA "/retorno/") + GetParam();
    // Trimmed because a text file usually ends in a line break, which would not match a carrier
    // code.
    const QString portador = QString::fromUtf8(readGoldenFile(pasta + u"/portador.txt"_s)).trimmed();
    QString obtido;
    try {
        obtido = finance::NossosNumerosDoRetorno(pasta + u"/retorno.txt"_s, portador).join(u'\n');
    } catch (const Error &e) {
        // A refusal is compared like a result, so a folder can expect an error message in place of
        // numbers.
        obtido = e.message();
    }
    // join puts no break after the last number; one is added so that the text ends as the stored
    // file does.
    compareWithGolden(pasta + u"/esperado.txt"_s, (obtido + u'\n').toUtf8());
}

VX_GOLDEN_CASES(ReturnFileGolden, QStringLiteral(VX_FINANCE_TEST_DATA "/retorno"), u"*"_s, u"retorno.txt"_s);

// A path that does not exist gives an error with its own message, so it cannot pass for a return
// file without titles.
TEST(ReturnFiles, AMissingFileIsRefused)
{
    try {
        finance::NossosNumerosDoRetorno(QStringLiteral(VX_FINANCE_TEST_DATA "/retorno/nao-existe.txt"), u"341"_s);
        ADD_FAILURE() << "a missing file was read";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Arquivo não encontrado!"_s);
    }
}

VX_DB_TEST_SUITE(BatchSettlementTest);

} // namespace
} // namespace vx::test
