// The chart of accounts, the trial balance, the cash flow and its day
// detail, the account statement, and the receipt run's file names and mail.
#include "tests/finance/FinanceFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "finance/payables/RelatoriosDeCadastros.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "finance/receivables/FichaFinanceira.h"
#include "finance/receivables/RelatoriosDaAnalise.h"
#include "finance/receivables/PlanoDeContas.h"
#include "finance/receivables/RecibosDaConsulta.h"

#include <QRegularExpression>
#include <QTemporaryDir>


using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Adds to the finance fixture a writer of cash-book entries and a small chart of accounts. Tests
// that need the chart call plano() first, as the account numbers are 0 until then.
class AnaliseTest : public FinanceTest
{
protected:
    // Writes one cash-book row directly, past the program's own entry rules. A null histo is
    // stored as NULL, not as empty text, and a codred of 0 is stored as 0; a test that needs NULL
    // there updates the row afterwards. The amount goes from text to Currency, so "45.50" keeps
    // its exact cents.
    void lancar(int codred, const char *status, const char *valor, const QDateTime &quando, const char *histo = "LANC",
                const char *transf = "N", int cdtpg = 1, int cdemp = 1)
    {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (?, 'ANA', ?, '10', ?, ?, ?, ?, ?, 900, ?)"_s,
                     {cdemp, procedures::sql::bind(quando), codred, cdtpg,
                      histo ? QVariant(QString::fromLatin1(histo)) : QVariant(), reais(valor).toVariant(),
                      QString::fromLatin1(status), QString::fromLatin1(transf)});
    }
    // The year is fixed at 2024. The hour matters for a period's last day: an entry at 18:00 is
    // lost if the end date is read as midnight.
    static QDateTime em(int d, int m, int h = 10) { return QDateTime(QDate(2024, m, d), QTime(h, 0)); }

    // A three-level chart: revenue with its sales; expenses, operational
    // ones below, with rent (operational cost) and the board's salaries
    // (restricted).
    void plano()
    {
        // Parents come first, because each call returns the number that the accounts below it
        // need. The arguments are name, side (C or D), type (S sums, A takes entries), parent,
        // operational cost and restricted.
        receitas = conta("RECEITAS", "C", "S");
        vendas = conta("VENDAS LOJA", "C", "A", receitas);
        despesas = conta("DESPESAS", "D", "S");
        operacionais = conta("OPERACIONAIS", "D", "S", despesas);
        aluguel = conta("ALUGUEL", "D", "A", operacionais, true);
        salarios = conta("SALARIOS DIRETORIA", "D", "A", operacionais, false, true);
    }
    int receitas = 0, vendas = 0, despesas = 0, operacionais = 0, aluguel = 0, salarios = 0;
};

TEST_P(AnaliseTest, ChartKeepsItsTreeLocksParentsAndRefusesDeletingWhatIsUsed)
{
    plano();
    // Each code is the parent's code plus two digits, as in 02, 0201, 020101, and the class letter
    // follows the depth: A, B, C. The filter leaves out accounts kept without a code.
    EXPECT_EQ(rows(u"SELECT DECTA, CODCTA, CLASSE, TIPO FROM T_PLACON WHERE CODCTA IS NOT NULL ORDER BY CODCTA"_s),
              QStringList({u"RECEITAS|01|A|S"_s, u"VENDAS LOJA|0101|B|A"_s, u"DESPESAS|02|A|S"_s,
                           u"OPERACIONAIS|0201|B|S"_s, u"ALUGUEL|020101|C|A"_s, u"SALARIOS DIRETORIA|020102|C|A"_s}));
    // An analytic summing account is refused.
    EXPECT_THROW(conta("NOVA", "C", "A", vendas), Error);
    // A synthetic account with synthetic accounts below keeps side, type and parent.
    auto d = *finance::CarregarConta(db(), despesas);
    // DESPESAS is locked because OPERACIONAIS, itself synthetic, hangs below it. OPERACIONAIS has
    // only analytic accounts below, so it stays free.
    EXPECT_TRUE(finance::ContaTravada(db(), d));
    EXPECT_FALSE(finance::ContaTravada(db(), *finance::CarregarConta(db(), operacionais)));
    d.debcre = u"C"_s;
    EXPECT_THROW(finance::GravarConta(db(), d), Error);
    // The side is put back first, so that the next save changes nothing but the description, which
    // a locked account allows. The save returns the same number and stores the text in capitals.
    d.debcre = u"D"_s;
    d.decta = u"despesas gerais"_s;
    EXPECT_EQ(finance::GravarConta(db(), d), despesas);
    EXPECT_EQ(finance::CarregarConta(db(), despesas)->decta, u"DESPESAS GERAIS"_s);

    // Deleting: refused while children, entries, titles or payment types use it.
    lancar(aluguel, "D", "300", em(5, 3));
    const int livre = conta("SEM USO", "D", "A", operacionais);
    // One account for each reason to refuse: DESPESAS has accounts below it, ALUGUEL has the entry
    // made above, 100 belongs to payment type 1 and 500 to the titles.
    for (int usada : {despesas, aluguel, 100 /* payment type 1 */, 500 /* titles */}) {
        // The title is created only when its turn comes, as it is what puts account 500 in use.
        if (usada == 500)
            titulo(1, 1, "10", hoje());
        SCOPED_TRACE(usada);
        EXPECT_THROW(finance::ExcluirConta(db(), usada), Error);
        // A refusal must leave the row in place, not throw after deleting it.
        EXPECT_TRUE(finance::CarregarConta(db(), usada).has_value());
    }
    finance::ExcluirConta(db(), livre);
    EXPECT_FALSE(finance::CarregarConta(db(), livre).has_value());
}

TEST_P(AnaliseTest, TrialBalanceAgainstHandFiguresEachRequestItsOwn)
{
    plano();
    lancar(vendas, "C", "1000", em(5, 3));
    lancar(aluguel, "D", "300", em(6, 3));
    lancar(salarios, "D", "200", em(31, 3, 18));
    lancar(vendas, "C", "500", em(7, 3), "TRANSFERENCIA", "S");
    lancar(vendas, "C", "50", em(2, 4));
    // Two sessions ask at the same time for different periods.
    Session outra(info());
    // A second connection to the same database. Both balances are requested before either is
    // checked, so figures shared between sessions would show up as April amounts in March or the
    // reverse.
    outra.open();
    const finance::Balancete marco = finance::STP_RELCONTA(db(), 0, u"A"_s, 0, {2024, 3, 1}, {2024, 3, 31});
    const finance::Balancete abril = finance::STP_RELCONTA(outra, 1, u"A"_s, 0, {2024, 4, 1}, {2024, 4, 30});
    const auto valores = [](const finance::Balancete &b) {
        QStringList out;
        for (const auto &l : b.linhas)
            if (!l.codcta.isEmpty())
                out << l.descricaoIndentada() + u"="_s + l.valor.toString(2);
        return out;
    };
    // The transfer of 500 stays out, so sales remain 1.000. Expenses are 300 + 200 shown negative,
    // and the 200 booked on the 31st at 18:00 counts.
    EXPECT_EQ(valores(marco), QStringList({u"RECEITAS=1.000,00"_s, u"  VENDAS LOJA=1.000,00"_s, u"DESPESAS=-500,00"_s,
                                           u"  OPERACIONAIS=-500,00"_s, u"    ALUGUEL=-300,00"_s,
                                           u"    SALARIOS DIRETORIA=-200,00"_s}));
    EXPECT_EQ(valores(abril), QStringList({u"RECEITAS=50,00"_s, u"  VENDAS LOJA=50,00"_s, u"DESPESAS=0,00"_s,
                                           u"  OPERACIONAIS=0,00"_s, u"    ALUGUEL=0,00"_s,
                                           u"    SALARIOS DIRETORIA=0,00"_s}));
    // 300 of cost over 1.000 of revenue is 30%.
    EXPECT_EQ(finance::TextoDoCustoOperacional(marco), u"300,00   (30,00%)"_s);
    EXPECT_EQ(finance::TextoDaContaRestrita(marco), u"200,00"_s);
    // totalDespesa is negative (-500), so taking it away from zero gives the positive amount to
    // subtract: 1.000 - 500 = 500.
    EXPECT_EQ(marco.totalReceita - (Currency() - marco.totalDespesa), reais("500"));
    // A subtree, and a revenue of 0 beside a cost.
    const auto operacional = finance::STP_RELCONTA(db(), 0, u"A"_s, operacionais, {2024, 3, 6}, {2024, 3, 6});
    // Starting from OPERACIONAIS, the rows keep the indentation they have in the whole chart. Only
    // the 6th is asked for, so the salaries of the 31st show as zero.
    EXPECT_EQ(valores(operacional), QStringList({u"  OPERACIONAIS=-300,00"_s, u"    ALUGUEL=-300,00"_s,
                                                 u"    SALARIOS DIRETORIA=0,00"_s}));
    EXPECT_EQ(finance::TextoDoCustoOperacional(operacional), u"300,00"_s) << "the cost alone, without a share";
    // February has no entries: the cost is printed as 0,00, with neither a blank nor a division by
    // the zero revenue.
    const auto semCusto = finance::STP_RELCONTA(db(), 0, u"A"_s, 0, {2024, 2, 1}, {2024, 2, 29});
    EXPECT_EQ(finance::TextoDoCustoOperacional(semCusto), u"0,00"_s);
}

TEST_P(AnaliseTest, StatementLeavesTransfersOutAndKeepsTheWholeLastDay)
{
    plano();
    // The last flag marks the account itself as one for transfers. Its entry below carries
    // TRANSFSN 'N', so it can be left out only because of the account, while the 70 before it is
    // left out because of the entry's own mark.
    const int transferencias = conta("TRANSFERENCIAS", "C", "A", receitas, false, false, true);
    lancar(vendas, "C", "100", em(1, 3), "VENDA BALCAO");
    lancar(vendas, "D", "30", em(31, 3, 18), "ESTORNO VENDA");
    lancar(vendas, "C", "70", em(10, 3), "ENTRE CAIXAS", "S");
    lancar(transferencias, "C", "80", em(10, 3), "SUPRIMENTO");
    lancar(aluguel, "D", "300", em(6, 3), "ALUGUEL MARCO");
    lancar(0, "C", "15", em(12, 3), "SEM CONTA");
    finance::FiltroDoExtrato f;
    // A synthetic account holds no entries of its own here; choosing it lists those of the
    // accounts below it.
    f.conta = receitas;
    f.ini = QDate(2024, 3, 1);
    f.fin = QDate(2024, 3, 31);
    const auto historicos = [](const finance::Extrato &e) {
        QStringList h;
        for (const auto &l : e.linhas)
            h << l.histo;
        return h;
    };
    finance::Extrato e = finance::ConsultarExtrato(db(), f);
    // Ordered by date, with the entry of the 31st at 18:00 included. A debit on a revenue account
    // counts as a debit: 100 - 30 = 70.
    EXPECT_EQ(historicos(e), QStringList({u"VENDA BALCAO"_s, u"ESTORNO VENDA"_s}));
    EXPECT_EQ(e.creditos, reais("100"));
    EXPECT_EQ(e.debitos, reais("30"));
    EXPECT_EQ(e.saldo(), reais("70"));
    f.conta = vendas;
    EXPECT_EQ(historicos(finance::ConsultarExtrato(db(), f)), QStringList({u"VENDA BALCAO"_s, u"ESTORNO VENDA"_s}));
    // No account chosen means all of them, unlike an unknown number, which finds nothing.
    f.conta.reset();
    // All accounts: the transfer account's entry and the transfer between
    // carriers stay out, an entry without an account is listed, and the
    // totals follow what is listed.
    e = finance::ConsultarExtrato(db(), f);
    EXPECT_EQ(historicos(e), QStringList({u"VENDA BALCAO"_s, u"ALUGUEL MARCO"_s, u"SEM CONTA"_s, u"ESTORNO VENDA"_s}));
    // Credits are 100 + 15 and debits 300 + 30; the transfers of 70 and 80 are in neither.
    EXPECT_EQ(e.creditos, reais("115"));
    EXPECT_EQ(e.debitos, reais("330"));
    // The leading blank is a switch, not part of the text: with it the word is found anywhere, so
    // "VENDA BALCAO" matches although nothing precedes VENDA there. Without it the history must
    // begin with the word.
    f.historico = u" VENDA"_s;
    EXPECT_EQ(historicos(finance::ConsultarExtrato(db(), f)), QStringList({u"VENDA BALCAO"_s, u"ESTORNO VENDA"_s}));
    f.historico = u"VENDA"_s;
    EXPECT_EQ(historicos(finance::ConsultarExtrato(db(), f)), QStringList({u"VENDA BALCAO"_s}));
    f.historico.clear();
    f.conta = 9999;
    EXPECT_TRUE(finance::ConsultarExtrato(db(), f).linhas.isEmpty());
}

// Declared here because the next test uses it before its definition.
QString textoDoPdf(const report::Report &r, const QString &arquivo);

TEST_P(AnaliseTest, CashFlowConsolidatedAndForecast)
{
    Session &s = db();
    // Settlements on 20/03, open titles due today (25/03) and on 28/03.
    const int pago = titulo(1, 1, "100", QDate(2024, 3, 20));
    // A settled title needs both the status with the paid amount here and the settlement row
    // below, whose date places the money on its day.
    s.command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = 100 WHERE AUTOCOD = ?"_s, {pago});
    s.command(u"INSERT INTO T_RECB (CODREC, DTBAI, VALOR, CDEMP, EMPREC) VALUES (?, ?, 100, 1, 1)"_s,
              {pago, procedures::sql::bind(em(20, 3))});
    // 100 less the 30 already paid leaves 70 to receive, the figure expected on 25/03.
    const int hojeT = titulo(2, 1, "100", QDate(2024, 3, 25));
    s.command(u"UPDATE T_REC SET PCTIT = 30 WHERE AUTOCOD = ?"_s, {hojeT});
    titulo(3, 1, "50", QDate(2024, 3, 28));
    titulo(4, 1, "999", QDate(2024, 3, 28), "0", "0", 10, 2); // another company
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'FORNECEDOR SA')"_s);
    s.command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, PCTIT, VENTIT, STATIT) VALUES "
              "(1, '88', '1', 7, 1, 40, 40, ?, 'Q'), (1, '89', '1', 7, 1, 20, 0, ?, 'A')"_s,
              {procedures::sql::bind(em(20, 3)), procedures::sql::bind(em(28, 3))});
    // Selects the payable by its number to pick up the key the database gave it; the settlement
    // has to point to that key.
    s.command(u"INSERT INTO T_PAGB (CDEMP, CODPAG, EMPPAG, DTBAI, VALOR) SELECT 1, AUTOCOD, 1, ?, 40 FROM T_PAG "
              "WHERE CDTIT = '88'"_s,
              {procedures::sql::bind(em(20, 3))});
    // Cash money on 24/03: a credit, a credit without history (not counted),
    // a debit without history (counted); a transfer, an entry of another
    // payment type and one with tpimp set count in no figure.
    lancar(100, "C", "300", em(24, 3));
    lancar(100, "C", "999", em(24, 3), nullptr);
    lancar(100, "D", "30", em(24, 3), nullptr);
    lancar(100, "C", "500", em(24, 3), "TRANSF", "S");
    lancar(100, "C", "400", em(24, 3), "CHEQUE", "N", 4);
    lancar(100, "C", "450", em(24, 3), "OUTRA", "N");
    // Finds the entry by its amount, so 450 must stay unique in this test.
    s.command(u"UPDATE T_FLUXOCX SET TPIMP = 'X' WHERE VALOR = 450"_s);

    // Company 1, the month of March, consolidated, and the day taken as today. The last setting,
    // for due dates, is left at its default here and switched on in the next cash-flow test.
    finance::FiltroDoFluxo f{1, {2024, 3, 1}, {2024, 3, 31}, true, hoje()};
    const auto linhas = [](const finance::FluxoDeCaixa &fc) {
        QStringList out;
        for (const auto &l : fc.linhas)
            out << u"%1 R%2 P%3 V%4 S%5 A%6"_s.arg(l.data.toString(u"dd/MM"_s), l.aReceber.toString(2),
                                                  l.aPagar.toString(2), l.aVista.toString(2), l.saldo.toString(2),
                                                  l.acumulado.toString(2));
        return out;
    };
    // Consolidated, so only money that has moved: 100 - 40 = 60 on the 20th, then 300 - 30 = 270
    // on the 24th, bringing the running balance to 330. The open titles of the 25th and 28th do
    // not appear.
    EXPECT_EQ(linhas(finance::FluxoDiario(s, f)),
              QStringList({u"20/03 R100,00 P40,00 V0,00 S60,00 A60,00"_s, u"24/03 R0,00 P0,00 V270,00 S270,00 A330,00"_s}));
    f.consolidado = false;
    const finance::FluxoDeCaixa previsto = finance::FluxoDiario(s, f);
    // The forecast adds the open balances: 70 on the 25th takes 330 to 400, and the 28th closes
    // with 50 - 20 + 9 = 39, making 439. Company 2's title of 999 is not in it.
    EXPECT_EQ(linhas(previsto), QStringList({u"20/03 R100,00 P40,00 V0,00 S60,00 A60,00"_s,
                                             u"24/03 R0,00 P0,00 V270,00 S270,00 A330,00"_s,
                                             u"25/03 R70,00 P0,00 V0,00 S70,00 A400,00"_s,
                                             u"28/03 R50,00 P20,00 V9,00 S39,00 A439,00"_s}));
    // Credits join what is to be received with the cash column: 220 + 279 = 499. Less the debits
    // of 60, that is the final 439.
    EXPECT_EQ(previsto.creditos(), reais("499"));
    EXPECT_EQ(previsto.debitos(), reais("60"));
    const finance::FluxoDeCaixa mensal = finance::FluxoMensal(s, f);
    // A month is one row dated on its first day, and it must end on the same balance as the daily
    // rows.
    EXPECT_EQ(linhas(mensal), QStringList({u"01/03 R220,00 P60,00 V279,00 S439,00 A439,00"_s}));

    // The two printouts of the analysis: their titles, columns and totals.
    QTemporaryDir pasta;
    finance::CabecalhoDaAnalise cab{u"Empresa : 001"_s, u"Período de : 01/03/2024 a 31/03/2024"_s,
                                    u"Emitido em : 25/03/2024"_s, false, false};
    const QString diario = textoDoPdf(*finance::MontarRelatorioDoFluxo(previsto, cab), pasta.filePath(u"d.pdf"_s));
    for (const QString &esperado : {u"Análise Financeiro - Diário"_s, u"Vencimento"_s, u"A Pagar"_s, u"A Receber"_s,
                                    u"Saldo do Dia"_s, u"Saldo Acumulado"_s, u"Avulso"_s, u"Empresa : 001"_s,
                                    u"Emitido em : 25/03/2024"_s, u"28/03/2024"_s, u"Totais"_s, u"439,00"_s,
                                    u"Sistema Vendrix"_s})
        EXPECT_TRUE(diario.contains(esperado)) << esperado.toStdString() << "\n" << diario.toStdString();
    // The flag changes the titles and columns only; the monthly figures have to be passed along
    // with it.
    cab.mensal = true;
    const QString porMes = textoDoPdf(*finance::MontarRelatorioDoFluxo(mensal, cab), pasta.filePath(u"m.pdf"_s));
    for (const QString &esperado : {u"Análise Financeiro - Mensal"_s, u"Mes"_s, u"Ano"_s, u"Saldo do Mês"_s,
                                    u"Acumulado do Mês"_s, u"Totais"_s, u"279,00"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(porMes.contains(esperado)) << esperado.toStdString() << "\n" << porMes.toStdString();

    // The day detail lists every company and moves a due date with its stamp.
    const auto vencer = finance::DetalheDoDia(s, finance::ModoDoDetalhe::RVencer, {2024, 3, 28});
    // Fatal, because the first row is used below.
    ASSERT_EQ(vencer.size(), 2);
    // 50 + 999: unlike the cash flow, the detail takes in company 2's title.
    EXPECT_EQ(finance::TotalDoDetalhe(finance::ModoDoDetalhe::RVencer, vencer), reais("1049"));
    // The server's time is read before and after the change, so the stamp can be checked to lie
    // between the two without relying on the local clock.
    const QDateTime antes = agoraNoServidor();
    finance::AlterarDataDoDetalhe(s, finance::ModoDoDetalhe::RVencer, vencer[0], {2024, 4, 2});
    EXPECT_EQ(rows(u"SELECT VENTIT FROM T_REC WHERE AUTOCOD = ?"_s, {vencer[0].chave}),
              QStringList({u"2024-04-02 00:00:00"_s}));
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, {vencer[0].chave}, antes, agoraNoServidor());
    const auto avulso = finance::DetalheDoDia(s, finance::ModoDoDetalhe::Avulso, {2024, 3, 24});
    EXPECT_EQ(avulso.size(), 4); // transfers and tpimp entries are not listed
    // 300 + 999 - 30 + 400 = 1.669. The detail counts the credit without history and the entry of
    // payment type 4, both of which the cash flow leaves out.
    EXPECT_EQ(finance::TotalDoDetalhe(finance::ModoDoDetalhe::Avulso, avulso), reais("1669"));
}

QString textoDoPdf(const report::Report &r, const QString &arquivo)
{
    // build() is not const, hence the cast; the reports passed in are temporaries that nobody uses
    // afterwards.
    report::writePdf(const_cast<report::Report &>(r).build(), arquivo);
    static const QRegularExpression espacos(u"\\s+"_s);
    // The final dash sends the text to standard output. Runs of blanks become one, so expected
    // texts do not depend on column widths: "300,00   (30,00%)" is looked up with a single blank.
    return programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}).replace(espacos, u" "_s);
}

// Over the titles' due dates as well: in the forecast an overdue open title's
// day (before today, 25/03) is a row of zeros, a later one counts its balance;
// the months add nothing for the rows of zeros.
TEST_P(AnaliseTest, CashFlowOverTheDueDatesToo)
{
    Session &s = db();
    titulo(1, 1, "80", QDate(2024, 3, 18));  // overdue, open
    titulo(2, 1, "55", QDate(2024, 3, 27));  // to fall due
    const int cancelado = titulo(3, 1, "70", QDate(2024, 3, 29));
    // A cancelled title gives neither an amount nor a row, so 29/03 must be missing from the
    // result.
    s.command(u"UPDATE T_REC SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {cancelado});
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'FORNECEDOR SA')"_s);
    // Marked as paid but given no settlement row, so its 40 moved on no day: only its due date,
    // 11/03, can bring it into the list, as a row of zeros.
    s.command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, PCTIT, VENTIT, STATIT) VALUES "
              "(1, '88', '1', 7, 1, 40, 40, ?, 'Q')"_s,
              {procedures::sql::bind(em(11, 3))});
    // The last value switches on the days of the due dates; consolidated is off, so this is the
    // forecast.
    finance::FiltroDoFluxo f{1, {2024, 3, 1}, {2024, 3, 31}, false, hoje(), true};
    const auto linhas = [](const finance::FluxoDeCaixa &fc) {
        QStringList out;
        for (const auto &l : fc.linhas)
            out << u"%1 R%2 P%3 S%4 A%5"_s.arg(l.data.toString(u"dd/MM"_s), l.aReceber.toString(2),
                                              l.aPagar.toString(2), l.saldo.toString(2), l.acumulado.toString(2));
        return out;
    };
    // The title of 80 was due on the 18th and is still open, yet its row is zero: overdue money is
    // not expected on a day already past. Only the 55 of the 27th moves the balance.
    EXPECT_EQ(linhas(finance::FluxoDiario(s, f)),
              QStringList({u"11/03 R0,00 P0,00 S0,00 A0,00"_s, u"18/03 R0,00 P0,00 S0,00 A0,00"_s,
                           u"27/03 R55,00 P0,00 S55,00 A55,00"_s}));
    EXPECT_EQ(linhas(finance::FluxoMensal(s, f)), QStringList({u"01/03 R55,00 P0,00 S55,00 A55,00"_s}));
    // Without the due dates the two rows of zeros vanish, while the balance stays at 55.
    f.diasDosVencimentos = false;
    EXPECT_EQ(linhas(finance::FluxoDiario(s, f)), QStringList({u"27/03 R55,00 P0,00 S55,00 A55,00"_s}))
        << "the other screens keep the days money moved on";
}

TEST_P(AnaliseTest, CustomerRecordValuesEachKindAtTheBaseDate)
{
    Session &s = db();
    titulo(1, 1, "100", QDate(2024, 3, 20));
    titulo(2, 1, "50", QDate(2024, 3, 30));
    const int q = titulo(3, 1, "40", QDate(2024, 3, 10));
    // Paid on 12/03 against a due date of 10/03, so its days count to the payment, 2, and not to
    // the base date.
    s.command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = 40 WHERE AUTOCOD = ?"_s, {q});
    s.command(u"INSERT INTO T_RECB (CODREC, DTBAI, VALOR, CDEMP, EMPREC, OBS) VALUES (?, ?, 40, 1, 1, 'PIX')"_s,
              {q, procedures::sql::bind(em(12, 3))});
    // Due one day before the base date, the smallest delay that is charged: a 2% fine of 1,20 and
    // one day at 0,33%, 0,20, make 1,40.
    s.command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, EMISSAO, VALOR, VENCTO, STATUS, PGCONTA, NRCHEQUE) "
              "VALUES (1, 10, 1, 'MARIA SOUZA', ?, 60, ?, 'A', 0, '901')"_s,
              {procedures::sql::bind(em(1, 3)), procedures::sql::bind(QDate(2024, 3, 24).startOfDay())});
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, PRZENT_V, TOTVEN_V) "
              "VALUES (555, 1, 10, 1, 'A', ?, ?, 30)"_s,
              {procedures::sql::bind(em(1, 3)), procedures::sql::bind(QDate(2024, 3, 1).startOfDay())});
    titulo(9, 1, "999", QDate(2024, 3, 20), "0", "0", 30); // another customer

    finance::FiltroDaFicha f;
    f.cliente = u"10"_s;
    f.somenteEmAberto = false;
    f.pedidos = true;
    // This customer is hidden from the record. It is 1 here so that customer 10 is listed, and
    // becomes 10 further down to see the list go empty.
    f.clientePadrao = 1;
    // Days late and interest are counted up to this date, 25/03.
    f.base = hoje();
    const finance::FichaFinanceira ficha = finance::ConsultarFicha(s, f, 1);
    QStringList linhas;
    for (const auto &l : ficha.linhas)
        linhas << u"%1 %2 %3 d%4 j%5 t%6"_s.arg(l.st, l.documento, l.status)
                      .arg(l.dias ? QString::number(*l.dias) : u"-"_s)
                      .arg(l.juros.toString(2), l.total.toString(2));
    // Rows come by kind and then by due date. Title 1/1 is 5 days late: 2,00 of fine plus 5 x 0,33
    // = 1,65 gives 3,65. The order is 24 days past its date but bears no interest, and the settled
    // title has nothing left to pay.
    EXPECT_EQ(linhas, QStringList({u"CH 901 A d1 j1,40 t61,40"_s, u"PD 555 A d24 j0,00 t30,00"_s,
                                   u"TI 3/1 Q d2 j0,00 t0,00"_s, u"TI 1/1 A d5 j3,65 t103,65"_s,
                                   u"TI 2/1 A d0 j0,00 t50,00"_s}));
    const finance::TotaisDaFicha &t = ficha.totais;
    EXPECT_EQ(t.titulosVencidos, reais("103.65"));
    EXPECT_EQ(t.titulosAVencer, reais("50"));
    EXPECT_EQ(t.titulosQuitados, reais("40"));
    EXPECT_EQ(t.chequesVencidos, reais("61.40"));
    EXPECT_EQ(t.pedidosEmAberto, reais("30"));
    // 103,65 + 50 + 61,40 + 30 = 245,05; the settled 40 stays out.
    EXPECT_EQ(t.totalEmAberto(), reais("245.05"));

    QTemporaryDir dir;
    const QString texto = textoDoPdf(*finance::MontarFichaFinanceira(ficha, f, u"01/03/2024 31/03/2024"_s,
                                                                     m_relogio.now()),
                                     dir.filePath(u"ficha.pdf"_s));
    EXPECT_TRUE(texto.contains(u"TOTAL (A) 245,05"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"JUR/DIA: 0,33% - MULTA APOS VENCTO: 2,00%"_s)) << texto.toStdString();

    // Only open documents; the default customer hidden; no customer refused.
    f.somenteEmAberto = true;
    // Of the five rows only the settled title drops out.
    EXPECT_EQ(finance::ConsultarFicha(s, f, 1).linhas.size(), 4);
    f.clientePadrao = 10;
    EXPECT_TRUE(finance::ConsultarFicha(s, f, 1).linhas.isEmpty());
    // An empty customer is an error, so the query cannot end up listing everybody.
    f.cliente.clear();
    EXPECT_THROW(finance::ConsultarFicha(s, f, 1), Error);
}

// Each document at its own company's rates (company 2 charges nothing), an
// effected order and a settled cheque in their totals, and every filter of
// the dialog: card payment types, city, salesperson and the date kinds.
TEST_P(AnaliseTest, CustomerRecordRatesOfEachCompanyTotalsAndFilters)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (1, 'CARLOS'), (2, 'BEATRIZ')"_s);
    // The 'C' in DUP_POR_PARCCND is what makes this payment type count as a card; the filter case
    // without cards depends on it.
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, DUP_POR_PARCCND) VALUES (7, 'CARTAO CREDITO', 100, 'C')"_s);
    const int t1 = titulo(1, 1, "100", QDate(2024, 3, 20));
    // The last argument puts this title in company 2, so it stays at 100 although it is 4 days
    // late.
    const int t2 = titulo(2, 1, "100", QDate(2024, 3, 21), "0", "0", 10, 2);
    s.command(u"UPDATE T_REC SET VENCLI = 1 WHERE AUTOCOD = ?"_s, {t1});
    s.command(u"UPDATE T_REC SET VENCLI = 2, CDTPG = 7 WHERE AUTOCOD = ?"_s, {t2});
    // Settled in full, with PGCONTA equal to VALOR, three days after it fell due: from 15/03 to
    // 18/03.
    s.command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, EMISSAO, VALOR, VENCTO, STATUS, PGCONTA, NRCHEQUE, "
              "DTBAIXA) VALUES (1, 10, 1, 'MARIA SOUZA', ?, 60, ?, 'Q', 60, '950', ?)"_s,
              {procedures::sql::bind(em(1, 3)), procedures::sql::bind(QDate(2024, 3, 15).startOfDay()),
               procedures::sql::bind(QDate(2024, 3, 18).startOfDay())});
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, PRZENT_V, TOTVEN_V, "
              "DTEFETIV) VALUES (600, 1, 10, 1, 'E', ?, ?, 80, ?)"_s,
              {procedures::sql::bind(em(1, 3)), procedures::sql::bind(QDate(2024, 3, 5).startOfDay()),
               procedures::sql::bind(QDate(2024, 3, 10).startOfDay())});
    titulo(9, 1, "999", QDate(2024, 3, 20), "0", "0", 30); // another customer, in another city

    // Builds a new filter for each case, so what one case changes cannot reach the next. The
    // customer's code has blanks around it on purpose: it must still be found.
    const auto filtro = [this] {
        finance::FiltroDaFicha f;
        f.cliente = u" 10 "_s;
        f.somenteEmAberto = false;
        f.pedidos = true;
        f.clientePadrao = 1;
        f.base = hoje();
        return f;
    };
    const auto linhas = [&s](const finance::FiltroDaFicha &f) {
        QStringList out;
        for (const auto &l : finance::ConsultarFicha(s, f, 1).linhas)
            out << u"%1 %2 %3 d%4 j%5 t%6 %7"_s.arg(l.st, l.documento, l.status)
                       .arg(l.dias ? QString::number(*l.dias) : u"-"_s)
                       .arg(l.juros.toString(2), l.total.toString(2), l.deven);
        return out;
    };
    // The cheque and the order end in a blank because their salesperson's name is empty. The
    // effected order has no day count, shown as a dash.
    const QString ch = u"CH 950 Q d3 j0,00 t0,00 "_s, pd = u"PD 600 E d- j0,00 t80,00 "_s,
                  ti1 = u"TI 1/1 A d5 j3,65 t103,65 CARLOS"_s, ti2 = u"TI 2/1 A d4 j0,00 t100,00 BEATRIZ"_s;
    // One filter case: the rule it checks, the change it makes to the base filter, and the rows it
    // must leave.
    struct Caso
    {
        const char *regra;
        std::function<void(finance::FiltroDaFicha &)> ajustar;
        QStringList esperado;
    };
    // Cases that leave the kind of date alone filter by due date, and titles and cheques are
    // ticked by default, which is why the base filter only ticks the orders.
    const Caso casos[] = {
        {"everything, each title at its company's rates", [](auto &) {}, {ch, pd, ti1, ti2}},
        {"card payment types left out", [](auto &f) { f.cartoes = false; }, {ch, pd, ti1}},
        {"the customer's city", [](auto &f) { f.cidade = u"SAO PAULO"_s; }, {ch, pd, ti1, ti2}},
        {"another city than the customer's", [](auto &f) { f.cidade = u"SAO PAULO"_s; f.cidadeDiferente = true; }, {}},
        {"one salesperson", [](auto &f) { f.vendedor = u"CARLOS"_s; }, {ti1}},
        {"by payment date: documents never paid fall outside",
         [](auto &f) { f.tipoDeData = finance::FiltroDaFicha::TipoDeData::Pagto; f.ini = QDate(2024, 3, 1);
                       // The cheque was settled on 18/03 and the order effected on 10/03, both
                       // inside the period; neither title has a payment date.
                       f.fin = QDate(2024, 3, 31); },
         {ch, pd}},
        {"by issue date, the end day whole",
         [](auto &f) { f.tipoDeData = finance::FiltroDaFicha::TipoDeData::Emissao; f.ini = QDate(2024, 2, 1);
                       // The cheque and the order were issued on this very day at 10:00, so an end
                       // date read as midnight would lose both.
                       f.fin = QDate(2024, 3, 1); },
         {ch, pd}},
        {"by due date", [](auto &f) { f.ini = QDate(2024, 3, 16); f.fin = QDate(2024, 3, 20); }, {ti1}},
        {"only open ones", [](auto &f) { f.somenteEmAberto = true; }, {ti1, ti2}},
        {"no kind ticked", [](auto &f) { f.pedidos = f.titulos = f.cheques = false; }, {}},
    };
    for (const Caso &c : casos) {
        finance::FiltroDaFicha f = filtro();
        c.ajustar(f);
        // The rule's text is printed on failure, since all the cases share this line.
        EXPECT_EQ(linhas(f), c.esperado) << c.regra;
    }

    const finance::FiltroDaFicha f = filtro();
    const finance::FichaFinanceira ficha = finance::ConsultarFicha(s, f, 1);
    const finance::TotaisDaFicha &t = ficha.totais;
    // An effected order is counted apart from the open ones, so its 80 is not in the open total
    // below.
    EXPECT_EQ(t.pedidosEfetivados, reais("80"));
    EXPECT_EQ(t.pedidosEmAberto, reais("0"));
    EXPECT_EQ(t.chequesQuitados, reais("60"));
    EXPECT_EQ(t.chequesAVencer + t.chequesVencidos, reais("0"));
    // 103,65 at company 1's rates plus 100 at company 2's, which charges nothing.
    EXPECT_EQ(t.titulosVencidos, reais("203.65"));
    EXPECT_EQ(t.totalEmAberto(), reais("203.65"));
    QTemporaryDir dir;
    const QString texto = textoDoPdf(*finance::MontarFichaFinanceira(ficha, f, u"01/03/2024 31/03/2024"_s,
                                                                     m_relogio.now()),
                                     dir.filePath(u"ficha.pdf"_s));
    // The customer's line adds up all four documents: 60 + 80 + 100 + 100 = 340 in value, 3,65 of
    // interest, 60 paid, and 80 + 203,65 = 283,65 in the total column. TOTAL (A) is lower, 203,65,
    // because it leaves out the effected order.
    for (const QString &esperado :
         {u"RELATÓRIO DE CONTAS A RECEBER SIMPLIFICADO"_s, u"Página# 1"_s, u"Período 01/03/2024 31/03/2024"_s,
          u"DATA BASE PARA CALCULOS: 25/03/2024"_s,
          u"TIT/PED NOTA/CH EMISSÃO VALOR VENCTO DIAS JUR + M VL PAGO TOTAL ST PAGTO VENDEDOR PAGTO OBS"_s,
          u"10 - MARIA SOUZA"_s, u"340,00 3,65 60,00 283,65"_s, u"Pedidos Efetivados 80,00"_s,
          u"Quitados 60,00"_s, u"Vencidos (A) 203,65"_s, u"TOTAL (A) 203,65"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST_P(AnaliseTest, AnalysisPrintoutsCarryTheirTotals)
{
    plano();
    lancar(vendas, "C", "1000", em(5, 3));
    lancar(aluguel, "D", "300", em(6, 3));
    QTemporaryDir dir;
    // Account 0 asks for the whole chart.
    const finance::Balancete b = finance::STP_RELCONTA(db(), 0, u"A"_s, 0, {2024, 3, 1}, {2024, 3, 31});
    const QString balancete = textoDoPdf(
        *finance::MontarRelatorioDoBalancete(b, {u"01/03/2024 à 31/03/2024"_s, finance::TextoDoCustoOperacional(b),
                                                 finance::TextoDaContaRestrita(b), {}}),
        dir.filePath(u"b.pdf"_s));
    EXPECT_TRUE(balancete.contains(u"Saldo 700,00"_s)) << balancete.toStdString();
    EXPECT_TRUE(balancete.contains(u"Custo Operacional: 300,00 (30,00%)"_s)) << balancete.toStdString();
    // No account is set, so the statement covers all of them and must close on the same 700,00 as
    // the balance.
    finance::FiltroDoExtrato f;
    f.ini = QDate(2024, 3, 1);
    f.fin = QDate(2024, 3, 31);
    const QString razonete = textoDoPdf(
        *finance::MontarRazonete(finance::ConsultarExtrato(db(), f), u"Período de 01/03/2024 à 31/03/2024"_s, u"TODAS"_s, hoje()),
        dir.filePath(u"r.pdf"_s));
    EXPECT_TRUE(razonete.contains(u"Créditos 1.000,00 Débitos 300,00 Saldo 700,00"_s)) << razonete.toStdString();
}

// The printed balance weighs every top-level account, analytic ones too, by
// its side: revenues less expenses, whatever the accounts below them hold.
TEST_P(AnaliseTest, ThePrintedBalanceWeighsEveryTopLevelAccount)
{
    plano();
    // Created without a parent, so these two analytic accounts stand at the top level beside
    // RECEITAS and DESPESAS.
    const int juros = conta("JUROS RECEBIDOS", "C", "A");
    const int multas = conta("MULTAS PAGAS", "D", "A");
    lancar(vendas, "C", "1000", em(5, 3));
    lancar(aluguel, "D", "300", em(6, 3));
    lancar(salarios, "D", "120", em(7, 3));
    lancar(juros, "C", "45.50", em(8, 3));
    lancar(multas, "D", "8.25", em(9, 3));
    // Salaries and rent reach the balance through DESPESAS (420), interest and fines by their own
    // rows. Adding just the synthetic accounts would give 580,00 and not 617,25.
    const finance::Balancete b = finance::STP_RELCONTA(db(), 0, u"A"_s, 0, {2024, 3, 1}, {2024, 3, 31});
    QTemporaryDir dir;
    const QString texto = textoDoPdf(
        *finance::MontarRelatorioDoBalancete(b, {u"01/03/2024 à 31/03/2024"_s, finance::TextoDoCustoOperacional(b),
                                                 finance::TextoDaContaRestrita(b), {}, m_relogio.now()}),
        dir.filePath(u"b.pdf"_s));
    // 1.000,00 + 45,50 - 420,00 - 8,25.
    EXPECT_TRUE(texto.contains(u"Saldo 617,25"_s)) << texto.toStdString();
    // The share of the cost is of the top summary revenue alone.
    EXPECT_TRUE(texto.contains(u"Custo Operacional: 300,00 (30,00%)"_s)) << texto.toStdString();
}

// Cash-book money of the period on an account the chart keeps without a
// code, on a code the chart lacks, on no account, or booked on a synthetic
// account itself still counts: each is a row of its own, the analytic rows
// add up to the cash book's net, the operational cost holds the codeless
// cost account and the printed balance weighs all of it.
TEST_P(AnaliseTest, CashBookAmountsOutsideTheAnalyticChartStillCountInTheBalance)
{
    plano();
    const int fretes = conta("FRETES", "D", "A", 0, true);
    // Done by SQL after creation, because conta() gives every account a code.
    db().command(u"UPDATE T_PLACON SET CODCTA = NULL WHERE CODRED = ?"_s, {fretes});
    lancar(vendas, "C", "1000", em(5, 3));
    lancar(aluguel, "D", "300", em(6, 3));
    lancar(fretes, "D", "40.10", em(7, 3));
    // No account has this number, yet its money must show up in a row that names it.
    lancar(987654, "C", "25.25", em(8, 3));
    lancar(0, "D", "3.05", em(9, 3));
    // Turns the entry just made with 0 into one with no account at all.
    db().command(u"UPDATE T_FLUXOCX SET CODRED = NULL WHERE CODRED = 0"_s);
    // A summing account normally takes no entries; these two rows put money on such accounts
    // directly.
    lancar(operacionais, "D", "7.70", em(10, 3));
    lancar(receitas, "C", "11.11", em(11, 3));
    const finance::Balancete b = finance::STP_RELCONTA(db(), 0, u"A"_s, 0, {2024, 3, 1}, {2024, 3, 31});
    QStringList linhas;
    Currency analiticas;
    for (const auto &l : b.linhas) {
        linhas << l.descricaoIndentada() + u"|"_s + l.tipo + u"|"_s + l.debcred + u"="_s + l.valor.toString(2);
        // Only analytic rows are added: the synthetic ones repeat the sums of what lies below them
        // and would count the money twice.
        if (l.tipo == u"A"_s)
            analiticas += l.valor;
    }
    // A synthetic account with money of its own gets a second row, analytic and one level deeper:
    // RECEITAS totals 1.011,11, of which 11,11 is its own and 1.000 is sales. The three amounts
    // outside the coded chart follow at the end without indentation, and DESPESAS does not include
    // the 40,10 of FRETES.
    EXPECT_EQ(linhas, QStringList({u"RECEITAS|S|C=1.011,11"_s, u"  RECEITAS|A|C=11,11"_s,
                                   u"  VENDAS LOJA|A|C=1.000,00"_s, u"DESPESAS|S|D=-307,70"_s,
                                   u"  OPERACIONAIS|S|D=-307,70"_s, u"    OPERACIONAIS|A|D=-7,70"_s,
                                   u"    ALUGUEL|A|D=-300,00"_s, u"    SALARIOS DIRETORIA|A|D=0,00"_s,
                                   u"SEM CONTA|A|D=-3,05"_s, u"FRETES|A|D=-40,10"_s,
                                   u"CONTA 987654 NÃO CADASTRADA|A|C=25,25"_s}));
    // 1.000 + 11,11 + 25,25 - 300 - 40,10 - 3,05 - 7,70.
    EXPECT_EQ(analiticas.toString(2), u"685,51"_s);
    // The 25,25 on the unknown account is not part of this revenue, although it counts in the
    // printed balance.
    EXPECT_EQ(b.totalReceita.toString(2), u"1.011,11"_s);
    // 340,10 of a revenue of 1.011,11.
    EXPECT_EQ(finance::TextoDoCustoOperacional(b), u"340,10   (33,64%)"_s);
    QTemporaryDir dir;
    const QString texto = textoDoPdf(
        *finance::MontarRelatorioDoBalancete(b, {u"01/03/2024 à 31/03/2024"_s, finance::TextoDoCustoOperacional(b),
                                                 finance::TextoDaContaRestrita(b), {}, m_relogio.now()}),
        dir.filePath(u"b.pdf"_s));
    EXPECT_TRUE(texto.contains(u"Saldo 685,51"_s)) << texto.toStdString();
    // The codeless account chosen alone, as the cash book's own lists of it.
    QStringList sozinha;
    // An account without a code can have none below it, so choosing it must list that one row and
    // not every other codeless amount.
    for (const auto &l : finance::STP_RELCONTA(db(), 0, u"A"_s, fretes, {2024, 3, 1}, {2024, 3, 31}).linhas)
        sozinha << l.decta + u"="_s + l.valor.toString(2);
    EXPECT_EQ(sozinha, QStringList{u"FRETES=-40,10"_s});
}

// Accounts the shop left without a type (NULL or blank) are analytic in the
// balance: their operational cost and restricted amounts are in the totals,
// as in the sums of the accounts above them.
TEST_P(AnaliseTest, UntypedAccountsCountInTheOperationalCostAndTheRestrictedTotal)
{
    plano();
    lancar(vendas, "C", "2000", em(5, 3));
    lancar(aluguel, "D", "250", em(6, 3));
    lancar(salarios, "D", "120.40", em(7, 3));
    // One account gets NULL and the other a blank, since both occur as a missing type and a plain
    // comparison with 'A' would miss both.
    db().command(u"UPDATE T_PLACON SET TIPO = NULL WHERE CODRED = ?"_s, {aluguel});
    db().command(u"UPDATE T_PLACON SET TIPO = ' ' WHERE CODRED = ?"_s, {salarios});
    const finance::Balancete b = finance::STP_RELCONTA(db(), 0, u"A"_s, 0, {2024, 3, 1}, {2024, 3, 31});
    QStringList linhas;
    for (const auto &l : b.linhas)
        linhas << l.descricaoIndentada() + u"|"_s + l.tipo + u"="_s + l.valor.toString(2);
    // Both come out as type A, and their 250 + 120,40 make the 370,40 of the accounts above.
    EXPECT_EQ(linhas, QStringList({u"RECEITAS|S=2.000,00"_s, u"  VENDAS LOJA|A=2.000,00"_s, u"DESPESAS|S=-370,40"_s,
                                   u"  OPERACIONAIS|S=-370,40"_s, u"    ALUGUEL|A=-250,00"_s,
                                   u"    SALARIOS DIRETORIA|A=-120,40"_s}));
    // 250 of 2.000 is 12,5%. If the untyped account were skipped, the cost would read zero while
    // the sums above still held it.
    EXPECT_EQ(finance::TextoDoCustoOperacional(b), u"250,00   (12,50%)"_s);
    EXPECT_EQ(finance::TextoDaContaRestrita(b), u"120,40"_s);
}

// A plain TEST, as these functions work on their arguments alone and need no database.
TEST(ReciboDaConsulta, FileNameReferenceAndSafeNames)
{
    // The name is cut to its first ten characters, "JOSE DA SI", followed by the month in
    // Portuguese and the year.
    EXPECT_EQ(finance::NomeDoArquivoDoRecibo(u"JOSE DA SILVA SANTOS"_s, {2025, 3, 10}), u"JOSE DA SI(MAR-2025).PDF"_s);
    // Slash, backslash and colon become underscores, so a customer's name cannot turn into a path;
    // dots inside a name are kept.
    EXPECT_EQ(finance::NomeDoArquivoDoRecibo(u"A/B..\\C:D"_s, {2025, 2, 1}), u"A_B.._C_D(FEV-2025).PDF"_s);
    // A name made only of dots would point to a directory, so a fixed word takes its place.
    EXPECT_EQ(finance::NomeDoArquivoDoRecibo(u".."_s, {2025, 12, 1}), u"RECIBO(DEZ-2025).PDF"_s);
    EXPECT_EQ(finance::ReferenciaDoRecibo(123, 1, {2025, 3, 10}), u"REF PAGAMENTO TITULO NR. 123/1  DO MÊS DE MAR/2025"_s);
}

// "Relatório de Plano de Contas": every account with its six columns,
// ordered by its number read without the dots, under the page's titles.
TEST_P(AnaliseTest, TheChartListSortsTheNumbersWithoutTheirDots)
{
    // Written directly, as these accounts need dotted numbers of uneven length, which the chart
    // made by plano() does not have. ESTOQUES has no CONTABIL, so the list also meets a NULL.
    db().command(u"INSERT INTO T_PLACON (CODRED, CODCTA, DECTA, DEBCRE, TIPO, CONTABIL) VALUES "
                 "(901, '1.1.02', 'BANCOS CONTA MOVIMENTO', 'C', 'A', '1.1.1.02'), "
                 "(902, '11.01', 'ALUGUEL DA LOJA', 'D', 'A', '3.1.01'), (903, '1.2', 'ESTOQUES', 'C', 'S', NULL)"_s);
    const report::Document d =
        finance::MontarRelacaoDoPlanoDeContas(db(), QDateTime(QDate(2024, 3, 25), QTime(10, 0)))->build();
    // Fatal, because taking the first page of an empty document is not allowed.
    ASSERT_FALSE(d.pages.isEmpty());
    const QStringList t = d.pages.first().texts();
    for (const QString &titulo : {u"Relatório de Plano de Contas"_s, u"Código"_s, u"Conta"_s, u"Descrição"_s,
                                  u"Tipo"_s, u"DebCred"_s, u"Contábil"_s, u"Sistema Vendrix"_s,
                                  u"Impresso em: 25/03/2024 10:00"_s})
        EXPECT_TRUE(t.contains(titulo)) << titulo.toStdString() << "\n" << t.join(u" | "_s).toStdString();
    // The description is the third of six columns, so a row starts two texts before it. A
    // description that is missing gives -1 and returns an empty list, which fails the comparison
    // instead of reading from a wrong place.
    const auto aPartir = [&t](const QString &decta) {
        const qsizetype i = t.indexOf(decta);
        return i < 2 ? QStringList() : t.mid(i - 2, 6);
    };
    EXPECT_EQ(aPartir(u"ALUGUEL DA LOJA"_s),
              (QStringList{u"902"_s, u"11.01"_s, u"ALUGUEL DA LOJA"_s, u"A"_s, u"D"_s, u"3.1.01"_s}));
    // "1101" < "1102" < "12": the dots do not count.
    EXPECT_LT(t.indexOf(u"ALUGUEL DA LOJA"_s), t.indexOf(u"BANCOS CONTA MOVIMENTO"_s));
    // Compared with their dots the order would be 1.1.02, 1.2, 11.01, with the rent last; without
    // them it comes first.
    EXPECT_LT(t.indexOf(u"BANCOS CONTA MOVIMENTO"_s), t.indexOf(u"ESTOQUES"_s));
}

VX_DB_TEST_SUITE(AnaliseTest);

} // namespace
} // namespace vx::test
