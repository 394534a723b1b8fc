/*
 * Checks the issued invoices' listing, totals, margins, printed report and mail texts, and the
 * actions that change an invoice: recording its authorisation, cancelling, reactivating,
 * classifying and sending. The plain tests work on values alone, while the parameterised ones run
 * against the seeded invoices, where autocod 1 to 7 are the keys used throughout. A database test
 * usually reads a snapshot, runs one action, and compares the snapshot or the rows written;
 * refused and failed actions must leave the snapshot as it was. The sending tests replace the
 * outside services with callbacks that note which invoices reached them, so the order and the
 * number of calls can be checked too.
 */
#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/reports/EmailDaNotaEmitida.h"
#include "sales/reports/EnvioDasPendentes.h"
#include "sales/reports/NotasEmitidas.h"
#include "tests/sales/reports/NotasEmitidasFixture.h"
#include "tests/sales/reports/RelatoriosFixture.h"
#include "tests/support/LinhasDoPlano.h"

#include <gtest/gtest.h>


#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios::notas;

// The default page of 100 holds the seven seeded invoices at once; a test passes a smaller one to
// make the reader cross page boundaries.
QList<NotaEmitida> consultar(Session &s, const FiltroDasNotas &f, int pagina = 100)
{
    return LerTodasAsNotas(s, f, pagina);
}

// Writes company/number in the order read, so both the selection and the sorting are compared. The
// company is needed because invoices 1 and 6 share the number 100. No invoices give an empty
// string, which equals the QString() used as expectation below.
QString lista(const QList<NotaEmitida> &notas)
{
    QStringList l;
    for (const NotaEmitida &n : notas)
        l << u"%1/%2"_s.arg(n.cdemp).arg(n.numnf);
    return l.join(u' ');
}

// The XML mailed: the stored file when it is there, else the one sent under
// the company's NFC-e folder (model 65) or NF-e folder (any other model).
TEST(EmailDaNotaEmitida, TheXmlIsTheStoredFileWhenItExistsElseTheSentOneUnderTheModelsFolder)
{
    // The directory goes away with this object, so it must outlive the checks on the file inside
    // it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString gravado = dir.filePath(u"guardada.xml"_s);
    QFile f(gravado);
    // Opening for writing creates the file, and left empty it is enough: the stored path is chosen
    // because the file exists, not for its content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString nfc = dir.filePath(u"nfc"_s), nfe = dir.filePath(u"nfe"_s);
    // Digits 21 and 22 of this key read 65 in all the rows, yet the rows of model 55 and 01 expect
    // the NF-e folder: the folder follows the model argument and not the key.
    const QString chave = u"41260512345678000190650010000001011123456785"_s;
    const struct
    {
        const char *caso;
        QString xml, modelo, esperado;
    } casos[] = {
        {"the stored file, its blanks trimmed", u"  "_s + gravado + u" "_s, u"65"_s, gravado},
        {"no stored path, NFC-e", QString(), u"65"_s, nfc + u"/enviados/"_s + chave + u"-nfe.xml"_s},
        {"no stored path, NF-e", QString(), u"55"_s, nfe + u"/enviados/"_s + chave + u"-nfe.xml"_s},
        {"a stored path whose file is gone, NFC-e", dir.filePath(u"sumiu.xml"_s), u"65"_s,
         nfc + u"/enviados/"_s + chave + u"-nfe.xml"_s},
        {"another model goes under the NF-e folder", QString(), u"01"_s, nfe + u"/enviados/"_s + chave + u"-nfe.xml"_s},
    };
    // The key goes in with a blank on each side and must come out trimmed inside the file name.
    // Both paths are normalised first, so a doubled separator does not count as a difference.
    for (const auto &c : casos)
        EXPECT_EQ(QDir::cleanPath(ArquivoXmlDaNota(c.xml, c.modelo, u" "_s + chave + u" "_s, nfc, nfe)),
                  QDir::cleanPath(c.esperado))
            << c.caso;
}

// The message, line by line: the customer named, or nobody for the default
// consumer customer.
TEST(EmailDaNotaEmitida, TheMessageNamesTheCustomerButNotTheDefaultConsumer)
{
    // The ending is the same for both customers. The separating lines hold one blank and are not
    // empty, and the comparison is exact, so dropping that blank would fail here.
    const QStringList fim{u"Seguem, em anexo, os arquivos"_s,
                          u"de sua NFC-e Nrº.:345"_s,
                          u" "_s,
                          u"Agradecemos por sua preferência, obrigado!"_s,
                          u" "_s,
                          u" "_s,
                          u"NFC-e emitida por Vendrix Gestão de Lojas."_s,
                          u"Faça como nós da Loja Azul, "_s,
                          u"Acesse agora: https://vendrix.example"_s,
                          u"E Solicite o Vendrix para a sua Empresa!"_s,
                          u" "_s,
                          u" "_s};
    // The flag is false, so the trimmed name and a blank line come between the greeting and the
    // ending: four lines instead of two. The store's name is given with blanks around it and must
    // appear trimmed in the middle of a sentence.
    EXPECT_EQ(CorpoDoEmail(u" MARIA SOUZA  "_s, u"345"_s, false, u" Loja Azul "_s, u"Vendrix"_s,
                           u"https://vendrix.example"_s),
              QStringList({u"Olá,"_s, u" "_s, u"MARIA SOUZA"_s, u" "_s}) + fim);
    // With the flag true the ending follows the greeting directly, although a name was passed.
    EXPECT_EQ(CorpoDoEmail(u"CONSUMIDOR"_s, u"345"_s, true, u"Loja Azul"_s, u"Vendrix"_s, u"https://vendrix.example"_s),
              QStringList({u"Olá,"_s, u" "_s}) + fim);
    EXPECT_EQ(AssuntoDoEmail(u" Loja Azul "_s, u"345"_s), u"Loja Azul - Nota Fiscal Eletronica No. 345"_s);
    EXPECT_EQ(RemetenteDoEmail(u"Loja Azul"_s, u"345"_s), u"Loja Azul - NFC-e: 345"_s);
}

// The listing's page read whole: each amount with two decimals, the weight
// summed with at most two, and the number of invoices.
TEST(RelatorioDasNotasEmitidas, EachAmountWithTwoDecimalsAndTheWeightSumWithUpToTwo)
{
    // Fills in what this report test needs and leaves the other fields at their defaults. Amounts
    // are written with a decimal point, and the parsed result is dereferenced unchecked, so the
    // literals must be valid numbers.
    const auto nota = [](int numnf, const char *decli, const char *vlnf, const char *peso) {
        NotaEmitida n;
        n.numnf = numnf;
        n.decli = QString::fromLatin1(decli);
        n.emis = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
        n.vlnf = *Currency::parseInvariant(QString::fromLatin1(vlnf));
        n.peso = *Currency::parseInvariant(QString::fromLatin1(peso));
        n.st = u"A"_s;
        return n;
    };
    // Worked sums: 1234,50 + 10,00 = 1.244,50 for the amounts and 2,25 + 10,25 = 12,50 for the
    // weights, the latter printed as 12,5.
    const QList<NotaEmitida> notas{nota(100, "JOAO", "1234.5", "2.25"), nota(101, "MARIA", "10", "10.25")};
    const QString texto = TextoDoPdf(u"notas-emitidas-peso.pdf"_s,
                                     RelatorioDasNotasEmitidas(notas, u"CENTRO"_s, u"Período : 01/05/2026 a 31/05/2026"_s,
                                                               QDateTime(QDate(2026, 6, 1), QTime(8, 0))));
    for (const QString &t : {u"Relatório de Notas Fiscais Emitidas"_s, u"CENTRO"_s, u"Período : 01/05/2026 a 31/05/2026"_s,
                             u"1.234,50"_s, u"2,25"_s, u"10,25"_s, u"1.244,50"_s, u"Impresso em: 01/06/2026"_s,
                             u"Página : 1"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(texto.contains(t)) << qPrintable(t) << "\n" << qPrintable(texto);
    // The group at the end demands a blank or the end of the text after 12,5; without it 12,50
    // would match as well and the dropped zero would go unchecked. The blank followed by a plus
    // sign accepts any run of spaces between label and value.
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Peso Kg +12,5(\\s|$)"_s))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Nº de Notas +2"_s))) << qPrintable(texto);
}

TEST_P(NotasEmitidasTest, EachFilterNarrowsTheListAsItsConditionSays)
{
    // Ordered by the moment of issue, not by number: 1/104 was issued at 08:00 and 1/103 at 10:00
    // of the same day, so 104 comes first.
    const QString todas = u"1/100 2/100 1/101 1/102 1/104 1/103 1/105"_s;
    // Several rows rest on nulls. Invoice 2 has a null status and still counts as active, and
    // invoice 6 has a null sent flag and still counts as pending. For the receivables, invoice 1
    // has 55 + 55 = 110, equal to its total, and stays out; invoice 2's titles do not reach 45,50
    // exactly, so it is listed; invoices without a title are not.
    const struct
    {
        const char *filtro;
        // A callable instead of a ready filter keeps each row down to the fields it changes.
        std::function<void(FiltroDasNotas &)> define;
        QString esperadas;
    } casos[] = {
        {"none", [](FiltroDasNotas &) {}, todas},
        {"NFE is model 55", [](FiltroDasNotas &f) { f.tipo = u"NFE"_s; }, u"1/100 1/102 1/104 1/103"_s},
        {"NFC is model 65", [](FiltroDasNotas &f) { f.tipo = u"NFC"_s; }, u"2/100 1/101 1/105"_s},
        {"NFI filters nothing", [](FiltroDasNotas &f) { f.tipo = u"NFI"_s; }, todas},
        {"a blank status filters nothing", [](FiltroDasNotas &f) { f.status = u" "_s; }, todas},
        {"A takes a null status in", [](FiltroDasNotas &f) { f.status = u"A"_s; }, u"1/100 2/100 1/101 1/103 1/105"_s},
        {"C", [](FiltroDasNotas &f) { f.status = u"C"_s; }, u"1/102 1/104"_s},
        {"only the end date: up to 23:59:59", [](FiltroDasNotas &f) { f.fin = QDate(2026, 5, 5); },
         u"1/100 2/100 1/101 1/102"_s},
        {"one day", [](FiltroDasNotas &f) { f.ini = f.fin = QDate(2026, 5, 5); }, u"2/100 1/101 1/102"_s},
        {"the period on the send date", [](FiltroDasNotas &f) {
             // Invoice 1 was sent on 04/05 and invoice 7 on 07/05, after the end date. The other
             // five have no send date, and a null date does not fall in the period.
             f.fin = QDate(2026, 5, 5);
             f.peloEnvio = true;
         }, u"1/100"_s},
        {"company", [](FiltroDasNotas &f) { f.cdemp = 2; }, u"2/100"_s},
        {"number", [](FiltroDasNotas &f) { f.numnf = 100; }, u"1/100 2/100"_s},
        {"sale", [](FiltroDasNotas &f) { f.pedido = 200; }, u"1/100"_s},
        {"customer of a register company", [](FiltroDasNotas &f) {
             // A customer is known by its number together with the company whose register holds
             // it, which is not the company that issued the invoice: 2/100 was issued by company 2
             // and still matches register company 1.
             f.cdcli = 8;
             f.empcli = 1;
         }, u"2/100 1/101 1/104"_s},
        {"the customer of another register company", [](FiltroDasNotas &f) {
             // The seeded invoices have 1 as the customer's register company, so the same number
             // under company 2 finds nothing.
             f.cdcli = 8;
             f.empcli = 2;
         }, QString()},
        {"salesperson of the sale", [](FiltroDasNotas &f) { f.vendedor = 6; }, u"2/100"_s},
        {"user", [](FiltroDasNotas &f) { f.usuario = u"ANA"_s; }, u"1/100"_s},
        {"carrier", [](FiltroDasNotas &f) { f.transportador = 77; }, u"1/103"_s},
        {"payment condition", [](FiltroDasNotas &f) { f.cdfpg = 3; }, u"1/101"_s},
        {"bearer of a receivable", [](FiltroDasNotas &f) { f.portador = 341; }, u"1/100"_s},
        {"an item's CFOP begins with", [](FiltroDasNotas &f) { f.cfopDoItem = u"54"_s; }, u"1/105"_s},
        {"a wildcard typed as CFOP is only a character", [](FiltroDasNotas &f) { f.cfopDoItem = u"%"_s; }, QString()},
        {"product", [](FiltroDasNotas &f) { f.cditem = 20; }, u"1/101"_s},
        {"entry CFOPs", [](FiltroDasNotas &f) { f.entradaOuSaida = u"Entrada"_s; }, u"1/104 1/103"_s},
        {"exit CFOPs", [](FiltroDasNotas &f) { f.entradaOuSaida = u"Saída"_s; }, u"1/100 2/100 1/101 1/102 1/105"_s},
        {"delivered sales", [](FiltroDasNotas &f) { f.somenteEntregues = true; }, u"1/100"_s},
        {"receivables differ from the total", [](FiltroDasNotas &f) { f.comDiferencaNoReceber = true; }, u"1/101"_s},
        {"out of the company's state", [](FiltroDasNotas &f) {
             // The filter compares against a state supplied by the caller. MARIA is the customer
             // in SC, so her three invoices come, the cancelled 1/104 among them.
             f.foraDoEstado = true;
             f.estadoDaEmpresa = u"PR"_s;
         }, u"2/100 1/101 1/104"_s},
        {"neither cancelled nor sent", [](FiltroDasNotas &f) { f.pendentes = true; }, u"2/100 1/101 1/103"_s},
        {"one invoice by its key", [](FiltroDasNotas &f) { f.autocod = 3; }, u"1/102"_s},
        {"a typed quote is a value", [](FiltroDasNotas &f) { f.usuario = u"' OR '1'='1"_s; }, QString()},
    };
    for (const auto &c : casos) {
        // A fresh filter for each row, so that no condition is carried over from the row before.
        FiltroDasNotas f;
        c.define(f);
        EXPECT_EQ(lista(consultar(db(), f)), c.esperadas) << c.filtro;
    }
}

TEST_P(NotasEmitidasTest, TheTotalsOfTheWholeSetAreWorkedOutByHandAndPagesReadTheSameList)
{
    // Hand sums: every total 260,75; entries (1202, 2102) 8,25 + 12 = 20,25;
    // cancelled 30 + 12 = 42; exits 260,75 - 20,25 - 42 = 198,50; products
    // less discount of the active ones 110 + 45,50 + 8,25 + 45 + 10 =
    // 218,75, at cost 115 + 45,50 + 8,25 + 50 + 10 = 228,75; PF (JOAO, 11
    // characters) 110 + 8,25 = 118,25; PJ (MARIA, 18 with punctuation)
    // 45,50 + 45 = 90,50; PEDRO's 13 characters count in neither.
    const TotaisDasNotas t = TotalizarNotas(db(), {}, false);
    // The last argument chooses how the products are added: with false the discount is taken off,
    // with true it is not. Invoices 1 and 6 have a discount of 5 each, hence 228,75 against
    // 218,75. Cancelled invoices 3 and 5 are in neither sum.
    EXPECT_EQ(t.qtde, 7);
    EXPECT_EQ(t.entrada.toString(2), u"20,25"_s);
    EXPECT_EQ(t.canceladas.toString(2), u"42,00"_s);
    EXPECT_EQ(t.saida.toString(2), u"198,50"_s);
    EXPECT_EQ(t.produtos.toString(2), u"218,75"_s);
    EXPECT_EQ(t.basePF.toString(2), u"118,25"_s);
    EXPECT_EQ(t.basePJ.toString(2), u"90,50"_s);
    // Both amounts are 3,65 % of the bases just checked: 118,25 × 0,0365 = 4,316125 and 90,50 ×
    // 0,0365 = 3,30325, each rounded to two decimals.
    EXPECT_EQ(t.pisCofinsPF().toString(2), u"4,32"_s); // 4,316125
    EXPECT_EQ(t.pisCofinsPJ().toString(2), u"3,30"_s); // 3,30325
    EXPECT_EQ(TotalizarNotas(db(), {}, true).produtos.toString(2), u"228,75"_s);

    // Model 55 leaves invoices 1, 3, 4 and 5. The two cancelled ones and the two entries are among
    // them, so those sums equal the ones of the whole set while the count falls from 7 to 4.
    FiltroDasNotas soNFe;
    soNFe.tipo = u"NFE"_s;
    const TotaisDasNotas nfe = TotalizarNotas(db(), soNFe, false);
    EXPECT_EQ(nfe.qtde, 4);
    EXPECT_EQ(nfe.canceladas.toString(2), u"42,00"_s);
    EXPECT_EQ(nfe.entrada.toString(2), u"20,25"_s);

    // No invoice has the number 999. A sum over no rows is null in SQL, and here it must arrive as
    // zero, as must the tax derived from it.
    FiltroDasNotas nada;
    nada.numnf = 999;
    const TotaisDasNotas vazio = TotalizarNotas(db(), nada, false);
    EXPECT_EQ(vazio.qtde, 0);
    EXPECT_EQ(vazio.saida.toString(2), u"0,00"_s);
    EXPECT_EQ(vazio.pisCofinsPJ().toString(2), u"0,00"_s);

    // Seven invoices in pages of three are read as 3, 3 and 1, so the last page is a partial one.
    EXPECT_EQ(lista(consultar(db(), {}, 3)), lista(consultar(db(), {}))) << "pages of three read the same list";
    // Gives invoice 3 a null date and series, and invoice 4 the date and number of invoice 1 with
    // a higher series. In pages of two the list splits as 3 and 4, then 1 and 6, then 2 and 5,
    // then 7. The first page ends between two invoices of equal date and number, so going on from
    // the date alone would skip or repeat one of them. The two 1/100 are invoice 4 and then
    // invoice 1.
    db().command(u"UPDATE t_nfs SET emis = NULL, serie = NULL WHERE autocod = 3"_s);
    db().command(u"UPDATE t_nfs SET serie = '2', numnf = 100, emis = '2026-05-04 10:00:00' WHERE autocod = 4"_s);
    EXPECT_EQ(lista(consultar(db(), {}, 2)), u"1/102 1/100 1/100 2/100 1/101 1/104 1/105"_s)
        << "no date first; series descending; the pages break inside equal keys";
    // Neither update touched an amount, a status or a CFOP, so the exits have to stay at 198,50.
    EXPECT_EQ(TotalizarNotas(db(), {}, false).saida.toString(2), u"198,50"_s) << "the totals do not depend on paging";
}

// The whole register's first page walks the schema's index of the list in
// its order and stops at the page's end: no sort of every invoice. On
// PostgreSQL a handful of rows would be sorted anyway, so sorting and full
// scans are priced out for the plan, which still sorts if the index does
// not match the list's keys.
TEST_P(NotasEmitidasTest, TheWholeRegistersFirstPageIsReadInTheListIndexsOrder)
{
    // An empty position asks for the first page, here of 200 invoices. With no filter there must
    // be no bound values, which shows that the plan below is the one of the unfiltered list.
    const auto [sql, valores] = ConsultaDasNotas({}, false).Pagina({}, 200);
    ASSERT_TRUE(valores.isEmpty());
    if (isPostgres()) {
        db().command(u"SET enable_sort = off"_s);
        db().command(u"SET enable_seqscan = off"_s);
    }
    const QStringList plano = LinhasDoPlano(db(), sql, valores);
    // The settings belong to the session, so they are put back as soon as the plan is taken and
    // before any check, or later statements on this connection would be planned with them.
    if (isPostgres()) {
        db().command(u"RESET enable_sort"_s);
        db().command(u"RESET enable_seqscan"_s);
    }
    const QString texto = plano.join(u'\n');
    // Letter case is ignored because PostgreSQL folds unquoted names to lower case. The temporary
    // B-tree looked for next is how SQLite's plan reports a sort that no index could spare.
    EXPECT_TRUE(texto.contains(u"IX_T_NFS_ORDEM_DA_LISTA"_s, Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"TEMP B-TREE FOR ORDER BY"_s)) << texto.toStdString();
    for (const QString &linha : plano)
        EXPECT_FALSE(linha.trimmed().startsWith(u"Sort"_s) || linha.contains(u"-> Sort"_s)) << texto.toStdString();
}

// The whole register's totals read only the customer index that holds the
// amounts they add (SQLite: no visit to the table's rows). PostgreSQL adds
// the whole table in parallel and picks its own plan.
TEST_P(NotasEmitidasTest, TheWholeRegistersTotalsReadTheAmountsFromTheCustomerIndex)
{
    // The skip returns from the test at once, so what follows runs on SQLite alone.
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL chooses between the table and the index by its statistics";
    const ConsultaPaginada c = ConsultaDasNotas({}, false);
    // The word COVERING is in SQLite's plan when the index alone answers the query. A column added
    // to the totals and not to the index would lose it, and this check would fail.
    const QString texto = LinhasDoPlano(db(), c.totais, c.valoresDosTotais).join(u'\n');
    EXPECT_TRUE(texto.contains(u"COVERING INDEX IX_T_NFS_TOTAIS_POR_CLIENTE"_s, Qt::CaseInsensitive)) << texto.toStdString();
}

TEST_P(NotasEmitidasTest, TheSaleStatusAndTheCustomerComeWithEachInvoice)
{
    // The status is changed on the sale and not on the invoice, so finding C in the invoice read
    // afterwards shows that it comes from sale 202.
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 202 AND cdemp_v = 1"_s);
    const std::optional<NotaEmitida> n = LerNota(db(), 2, 1);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->statusVenda, u"C"_s);
    EXPECT_EQ(n->decli, u"MARIA"_s);
    EXPECT_EQ(n->vlnf.toString(2), u"45,50"_s);
    // Invoice 2 belongs to company 1. Asking for it with company 2 must find nothing, even though
    // the number 2 exists.
    EXPECT_FALSE(LerNota(db(), 2, 2)) << "the key is the company's";
}

TEST_P(NotasEmitidasTest, EachInvoicesMarginIsWhatItsLinesSoldOverWhatTheirProductsCost)
{
    // Products 10 and 30 get a cost, and product 20 is left without one to exercise the fallback.
    db().command(u"UPDATE t_itens SET custo = 40 WHERE cditem = 10"_s);
    db().command(u"UPDATE t_itens SET custo = 6 WHERE cditem = 30"_s);
    // The margin is sold ÷ cost × 100 - 100. Invoice 1: 110 ÷ 80 gives 137,50, so 37,50. Invoice
    // 2: 45,50 ÷ (18 + 1) gives 239,4737, so 139,47. Invoice 7: 10 ÷ 40 gives 25, so -75. An empty
    // expectation stands for a margin that is absent, which is not the same as a margin of zero.
    const struct
    {
        int autocod, cdemp;
        QString margem, porque;
    } casos[] = {
        {1, 1, u"37,50"_s, u"2 × 55 sold over 2 × 40 of cost"_s},
        {2, 1, u"139,47"_s, u"45,50 over 3 × 6 and 1 for the product without cost: 239,4737 − 100"_s},
        {7, 1, u"-75,00"_s, u"10 sold over 40 of cost: a loss"_s},
        {3, 1, QString(), u"an invoice without lines has no margin"_s},
        {6, 2, QString(), u"company 2's invoice 100 does not take company 1's lines of the same number"_s},
    };
    const QList<NotaEmitida> todas = consultar(db(), {}, 3);
    for (const auto &c : casos) {
        const std::optional<NotaEmitida> n = LerNota(db(), c.autocod, c.cdemp);
        ASSERT_TRUE(n) << c.autocod;
        // Rounds for the comparison alone; the value read keeps its further decimals, as 139,4737
        // shows.
        EXPECT_EQ(n->margem ? n->margem->roundedHalfAwayFromZero(2).toString(2) : QString(), c.margem)
            << c.porque.toStdString();
        // Searches by key and company together, the same pair that LerNota takes.
        const auto paginada = std::find_if(todas.begin(), todas.end(), [&c](const NotaEmitida &t) {
            return t.autocod == c.autocod && t.cdemp == c.cdemp;
        });
        ASSERT_NE(paginada, todas.end());
        // Compares the unrounded margins, so the single read and the paged read must agree to the
        // last decimal. For invoices 3 and 6 it checks that both have none.
        EXPECT_EQ(paginada->margem, n->margem) << "the pages read the same margin, invoice " << c.autocod;
    }
}

TEST_P(NotasEmitidasTest, AccessKeysAreFortyFourDigitsWithTheirCheckDigit)
{
    // The check digit is modulo 11 with weights 2 to 9 repeated from the right over the first 43
    // digits. For ChaveValida the weighted sum is 591, which leaves 8 when divided by 11, and 11 -
    // 8 = 3, its last digit. The rows break one rule at a time: another last digit, one digit too
    // few, one too many, a letter, and nothing at all.
    const struct
    {
        QString chave;
        bool valida;
    } casos[] = {
        {ChaveValida, true},
        {u"41260512345678000190550010000001001123456784"_s, false}, // wrong digit
        {ChaveValida.left(43), false},
        {ChaveValida + u'3', false},
        {u"4126051234567800019055001000000100112345678X"_s, false},
        {QString(), false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ChaveDeAcessoValida(c.chave), c.valida) << qPrintable(c.chave);
}

TEST_P(NotasEmitidasTest, TheAuthorisationDataIsWrittenOnlyOverWhatWasReadAndMarksTheInvoiceSent)
{
    // Invoice 4 starts with no authorisation data and marked as not sent, so each part of the line
    // checked next comes from this write.
    NotaEmitida lida = *LerNota(db(), 4, 1);
    GravarDadosAutorizacao(db(), lida, {u"R1"_s, u"P9"_s, ChaveValida, u"12345678901"_s});
    EXPECT_EQ(linha(4), u"R1|P9|%1|12345678901|S"_s.arg(ChaveValida));

    // The invoice is read again because the first write changed the row; the earlier copy no
    // longer matches it and would be refused. An empty protocol then clears P9 and turns the sent
    // mark back to N.
    lida = *LerNota(db(), 4, 1);
    GravarDadosAutorizacao(db(), lida, {u"R1"_s, QString(), ChaveValida, u"12345678901"_s});
    EXPECT_EQ(linha(4), u"R1||%1|12345678901|N"_s.arg(ChaveValida)) << "without a protocol it is not sent";

    const QString antes = linha(4);
    // The key lacks its last digit. The copy is freshly read, so the refusal comes from the key
    // and not from a change in between.
    EXPECT_THROW(GravarDadosAutorizacao(db(), *LerNota(db(), 4, 1), {u"R1"_s, u"P9"_s, ChaveValida.left(43), {}}), Error);
    EXPECT_EQ(linha(4), antes) << "a bad key writes nothing";

    // Order matters here: the copy is taken first and the row changed behind it, as a second
    // terminal would do. The key passed is valid, so what stops the write is that the receipt in
    // the row is no longer the one read.
    const NotaEmitida velha = *LerNota(db(), 4, 1);
    db().command(u"UPDATE t_nfs SET nrrecibo = 'OUTRO' WHERE autocod = 4"_s);
    EXPECT_THROW(GravarDadosAutorizacao(db(), velha, {u"R2"_s, u"P9"_s, ChaveValida, {}}), Error);
    EXPECT_EQ(linha(4), u"OUTRO||%1|12345678901|N"_s.arg(ChaveValida)) << "another terminal's change stays";
}

TEST_P(NotasEmitidasTest, CancellationGivesBackTheSaleAndCancelsTitlesOnlyOfACancelledSale)
{
    // A fixed clock, so that the cancellation does not depend on the day the test runs.
    const RelogioDoTeste relogio(QDateTime(QDate(2026, 5, 8), QTime(9, 30)));
    // The two parts end up in different places: CAIXA1 is written on the invoice as who cancelled
    // it, and 7 on the title.
    const Operador op{u"CAIXA1"_s, u"7"_s};
    const struct
    {
        const char *caso;
        bool vendaCancelada;
        QString titulos;
    } casos[] = {
        {"active sale: titles stay open", false, u"A|A"_s},
        {"cancelled sale: its open title is cancelled", true, u"C|A"_s},
    };
    // Both rows cancel the same invoice 2, so the end of the loop has to undo what the
    // cancellation wrote. The sale's status needs no undoing, since each round sets it first.
    for (const auto &c : casos) {
        db().command(u"UPDATE t_vendas SET status_v = ? WHERE nrven_v = 202 AND cdemp_v = 1"_s,
                     {c.vendaCancelada ? u"C"_s : u"E"_s});
        // Longer than what is kept: of the 70 characters the first 60 are stored, and the excess
        // is cut instead of refused.
        const QString motivo = QString(70, u'x');
        CancelarNota(db(), 2, 1, motivo, op, relogio);
        EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 2"_s).toString(), u"C"_s) << c.caso;
        EXPECT_EQ(db().scalar(u"SELECT motivocanc FROM t_nfs WHERE autocod = 2"_s).toString(), motivo.left(60)) << c.caso;
        EXPECT_EQ(db().scalar(u"SELECT usucanc FROM t_nfs WHERE autocod = 2"_s).toString(), u"CAIXA1"_s) << c.caso;
        EXPECT_TRUE(db().scalar(u"SELECT dtcanc FROM t_nfs WHERE autocod = 2"_s).toDateTime().isValid()) << c.caso;
        EXPECT_EQ(faturado(), u"4,0000|0,0000"_s) << c.caso << ": 5 - 1, and 1 - 3 stops at 0";
        // Title 2 bears the number 101 too, but it belongs to sale 204 and to another invoice key,
        // so it stays open in both rows. A match by number alone would cancel it.
        EXPECT_EQ(titulos(), c.titulos) << c.caso;
        if (c.vendaCancelada) {
            // The note names the invoice by its number, 101, and not by its key, 2.
            EXPECT_EQ(db().scalar(u"SELECT obstit FROM t_rec WHERE autocod = 1"_s).toString(),
                      u"Titulo cancelado pelo cancelamento da nota 101"_s);
            EXPECT_EQ(db().scalar(u"SELECT ususta FROM t_rec WHERE autocod = 1"_s).toString(), u"7"_s);
        }
        // Back to the invoice as issued for the next case.
        db().command(u"UPDATE t_nfs SET st = NULL, motivocanc = NULL, dtcanc = NULL, usucanc = NULL WHERE autocod = 2"_s);
        db().command(u"UPDATE t_itsven SET qtdeate_iv = CASE registro WHEN 5 THEN 5 ELSE 1 END WHERE registro IN (4, 5)"_s);
        db().command(u"UPDATE t_rec SET statit = 'A', obstit = NULL WHERE autocod IN (1, 2)"_s);
    }
}

TEST_P(NotasEmitidasTest, CancellationRefusesWhatItMustNotTouchAndAFailureAtAnyStepWritesNothing)
{
    const RelogioDoTeste relogio(QDateTime(QDate(2026, 5, 8), QTime(9, 30)));
    const Operador op{u"CAIXA1"_s, u"7"_s};
    // With the sale cancelled, a cancellation of invoice 2 would reach its title, its sale lines
    // and the invoice itself, so a failure at any of the three has something to undo.
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 202 AND cdemp_v = 1"_s);
    const QString antes = linha(2) + faturado() + titulos();
    const struct
    {
        const char *caso;
        int autocod;
        QString motivo;
    } recusas[] = {
        {"a reason of blanks", 2, u"   "_s},
        {"already cancelled", 3, u"de novo"_s},
        {"authorised by the tax authority", 1, u"erro"_s},
        {"not found", 99, u"erro"_s},
    };
    for (const auto &r : recusas) {
        // Read before the attempt so that a refused reason can be seen not to have been stored.
        // For key 99 there is no row, and both reads give the same empty text.
        const QString st = db().scalar(u"SELECT COALESCE(motivocanc, '') FROM t_nfs WHERE autocod = ?"_s, {r.autocod}).toString();
        EXPECT_THROW(CancelarNota(db(), r.autocod, 1, r.motivo, op, relogio), Error) << r.caso;
        EXPECT_EQ(db().scalar(u"SELECT COALESCE(motivocanc, '') FROM t_nfs WHERE autocod = ?"_s, {r.autocod}).toString(), st)
            << r.caso;
    }
    // One table at a time is made to fail on update. Whichever step breaks, the steps before it
    // must be undone as well, which is why the whole snapshot is compared and not just the failing
    // table.
    for (const QString &tabela : {u"t_rec"_s, u"t_itsven"_s, u"t_nfs"_s}) {
        injectFailure(db(), tabela, u"UPDATE"_s);
        // Any exception will do, because the failure comes from the database and not from a rule
        // of the cancellation.
        EXPECT_ANY_THROW(CancelarNota(db(), 2, 1, u"erro de digitação"_s, op, relogio)) << qPrintable(tabela);
        // Removed before the next round, or the following table would never be the one that fails.
        removeInjectedFailure(db(), tabela);
        EXPECT_EQ(linha(2) + faturado() + titulos(), antes) << qPrintable(tabela);
    }
}

TEST_P(NotasEmitidasTest, ReactivationReopensTitlesGivesTheQuantitiesBackAndRefusesWhatSefazCancelled)
{
    const RelogioDoTeste relogio(QDateTime(QDate(2026, 5, 8), QTime(9, 30)));
    const Operador op{u"CAIXA1"_s, u"7"_s};
    // A cancelled sale is needed for the cancellation to take title 1, which gives the
    // reactivation something to reopen.
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 202 AND cdemp_v = 1"_s);
    const QString faturadoAntes = faturado();
    CancelarNota(db(), 2, 1, u"errada"_s, op, relogio);
    ASSERT_EQ(titulos(), u"C|A"_s);

    // The failure hits the invoice's own update. Title 1 must still read C afterwards, so a
    // reopening done before that step has to be rolled back with it.
    injectFailure(db(), u"t_nfs"_s, u"UPDATE"_s);
    EXPECT_ANY_THROW(ReativarNota(db(), 2, 1, op, relogio));
    removeInjectedFailure(db(), u"t_nfs"_s);
    EXPECT_EQ(titulos(), u"C|A"_s) << "the failed reactivation reopened nothing";

    ReativarNota(db(), 2, 1, op, relogio);
    // The status was null when the invoice was issued and becomes A now; reactivating does not
    // bring the null back. The reason of the cancellation stays on record.
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 2"_s).toString(), u"A"_s);
    EXPECT_EQ(db().scalar(u"SELECT motivocanc FROM t_nfs WHERE autocod = 2"_s).toString(), u"errada"_s);
    EXPECT_EQ(titulos(), u"A|A"_s);
    EXPECT_EQ(faturado(), faturadoAntes) << "what the cancellation took, never beyond what was sold";

    // The call just before made the invoice active, so a second one has nothing to reactivate.
    EXPECT_THROW(ReativarNota(db(), 2, 1, op, relogio), Error) << "not cancelled";
    // Invoice 5 is already cancelled, so adding a protocol is what turns it into one that the
    // authority knows as cancelled.
    db().command(u"UPDATE t_nfs SET nrprotocol = '141260000001' WHERE autocod = 5"_s);
    EXPECT_THROW(ReativarNota(db(), 5, 1, op, relogio), Error) << "cancelled at SEFAZ";
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 5"_s).toString(), u"C"_s);
}

TEST_P(NotasEmitidasTest, ThePaymentConditionsOfThePeriodOrEveryOneWithADescription)
{
    // Writes code and description in the order returned, so the sorting is compared along with the
    // content.
    const auto texto = [](const QList<QPair<int, QString>> &l) {
        QStringList t;
        for (const auto &p : l)
            t << u"%1 %2"_s.arg(p.first).arg(p.second);
        return t.join(u'|');
    };
    // On 05/05 invoice 2 alone has a payment condition, 3. Company 2's invoice of that day has
    // none, so the next check, limited to company 2, comes back empty.
    EXPECT_EQ(texto(CondicoesDePagamento(db(), QDate(2026, 5, 5), QDate(2026, 5, 5), std::nullopt)), u"3 A PRAZO"_s);
    EXPECT_EQ(texto(CondicoesDePagamento(db(), QDate(2026, 5, 4), QDate(2026, 5, 5), 2)), QString());
    // Without a start date both described conditions come, 3 before 1, so they are sorted by
    // description and not by code. Condition 4 has only blanks as its description and is left out.
    EXPECT_EQ(texto(CondicoesDePagamento(db(), QDate(), QDate(2026, 5, 5), std::nullopt)), u"3 A PRAZO|1 A VISTA"_s);
}

VX_DB_TEST_SUITE(NotasEmitidasTest);

} // namespace
} // namespace vx::test

namespace vx::test {
namespace {

using namespace vx::sales::relatorios::notas;

// Steps that note the invoices classified and sent, `recusada` refused by
// the authority and `semClassificacao` failing as its answer is applied.
AcoesDoEnvio acoesQueAnotam(QList<int> &classificadas, QList<int> &enviadas, int recusada = 0, int semClassificacao = 0)
{
    // The callbacks keep references to the caller's two lists, which must outlive them. The
    // invoice numbers to refuse are copied, since the parameters are gone once this function
    // returns; their default of 0 matches no seeded invoice.
    AcoesDoEnvio acoes;
    acoes.classificar = [&classificadas](int autocod) {
        classificadas << autocod;
        return u"{\"itens\": []}"_s;
    };
    // The answer itself is ignored. The exception stands for a classification that fails while it
    // is being applied, after the service has replied.
    acoes.aplicar = [semClassificacao](int autocod, const QString &) {
        if (autocod == semClassificacao)
            throw Error(u"classificação sem o item 1"_s);
    };
    // Notes the invoice before deciding, so the list shows what was attempted and not just what
    // was accepted. A refusal is a false result with its reason filled in, not an exception.
    acoes.enviar = [&enviadas, recusada](int autocod, QString &motivo) {
        enviadas << autocod;
        if (autocod == recusada) {
            motivo = u"Rejeição 539: duplicidade"_s;
            return false;
        }
        return true;
    };
    return acoes;
}

TEST_P(NotasEmitidasTest, PendingInvoicesAreRepairedClassifiedInABatchAndSentOneAfterTheOther)
{
    QList<int> classificadas, enviadas;
    // Invoice 6 will be refused by the authority and invoice 2 will fail in its classification,
    // which leaves invoice 4 as the one sent.
    const AcoesDoEnvio acoes = acoesQueAnotam(classificadas, enviadas, 6, 2);
    const QString itensAntes = db().scalar(u"SELECT COALESCE(codcst, '') || '|' || COALESCE(und, '') FROM t_itnfs "
                                           "WHERE seq = 2"_s).toString();
    // All seven invoices are passed, not just the pending ones, since the summary must also say
    // why the others were left out.
    const QList<ResultadoDaPendente> r = EnviarPendentes(db(), consultar(db(), {}), acoes);
    EXPECT_EQ(classificadas, (QList<int>{6, 2, 4})) << "a batch: each pending one classified, in the list's order";
    EXPECT_EQ(enviadas, (QList<int>{6, 4})) << "the one whose classification failed is not sent";
    // Guards the next check: had the item started with the repaired values, finding them
    // afterwards would prove nothing.
    ASSERT_NE(itensAntes, u"060|UN"_s);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(codcst, '') || '|' || COALESCE(und, '') FROM t_itnfs WHERE seq = 2"_s).toString(),
              u"060|UN"_s)
        << "its repair stays written";
    // The summary goes by invoice number without the company, so 100 appears twice: once for
    // invoice 1, already sent, and once for invoice 6, refused. Those never attempted come before
    // those that failed on the way.
    EXPECT_EQ(ResumoDoEnvio(r), u"Enviadas: 103\nNão enviadas:\n100: já enviada\n102: cancelada\n104: cancelada\n"
                                u"105: já enviada\n100: Rejeição 539: duplicidade\n101: classificação sem o item 1"_s);

    // Alone, an invoice is repaired and sent without a classification.
    classificadas.clear();
    enviadas.clear();
    FiltroDasNotas so;
    so.autocod = 2;
    // The same callbacks are used, and applying a classification to invoice 2 would still throw.
    // That it is sent shows that the step is skipped for a single invoice.
    const QList<ResultadoDaPendente> uma = EnviarPendentes(db(), consultar(db(), so), acoes);
    EXPECT_TRUE(classificadas.isEmpty());
    EXPECT_EQ(enviadas, QList<int>{2});
    ASSERT_EQ(uma.size(), 1);
    EXPECT_TRUE(uma[0].enviada);
    EXPECT_EQ(db().scalar(u"SELECT codcst || '|' || cfop || '|' || und FROM t_itnfs WHERE seq = 2"_s).toString(),
              u"060|5405|UN"_s)
        << "no CST: 060 with 5405 alone";
}

// Two listed, one of them already sent: what goes is still one of a batch,
// classified and repaired by the batch's rules (the customer of SC, the
// company of PR: 6403), while the sent one is left alone.
TEST_P(NotasEmitidasTest, APendingInvoiceListedWithASentOneGoesAsPartOfABatch)
{
    QList<int> classificadas, enviadas;
    const AcoesDoEnvio acoes = acoesQueAnotam(classificadas, enviadas);
    FiltroDasNotas pendente, enviada;
    pendente.autocod = 2;
    enviada.autocod = 1;
    // The sent invoice is put first. What makes a batch is the length of the list, two, and not
    // the number of invoices still pending, one.
    const QList<NotaEmitida> lista = consultar(db(), enviada) + consultar(db(), pendente);
    ASSERT_EQ(lista.size(), 2);
    const QList<ResultadoDaPendente> r = EnviarPendentes(db(), lista, acoes);
    EXPECT_EQ(classificadas, QList<int>{2});
    EXPECT_EQ(enviadas, QList<int>{2});
    EXPECT_EQ(ResumoDoEnvio(r), u"Enviadas: 101\nNão enviadas:\n100: já enviada"_s);
    EXPECT_EQ(db().scalar(u"SELECT codcst || '|' || cfop || '|' || und FROM t_itnfs WHERE seq = 2"_s).toString(),
              u"060|6403|UN"_s)
        << "no CST, out of the state, in a batch";
    // Invoice 1's item also lacks a CST, so a repair applied to the whole list would have filled
    // it in.
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(codcst, '') || '|' || cfop FROM t_itnfs WHERE seq = 1"_s).toString(),
              u"|5102"_s)
        << "the sent invoice's item untouched";
}

// Invoice 2's items (30 FEIJAO at seq 2, then 20 SABAO at seq 3) as their
// classification left them, and their products.
QString classificacaoDaNota2(Session &s)
{
    QStringList l;
    // The outer join keeps an item whose product is missing and gives empty product columns. Items
    // come in seq order, the order in which the answers are paired with them.
    QSqlQuery q = s.exec(u"SELECT i.cditem, COALESCE(i.cclass_trib, ''), COALESCE(i.cst_ibs_cbs, ''), "
                         "COALESCE(i.aliq_ibs, 0), COALESCE(i.aliq_cbs, 0), COALESCE(i.vIBS, 0), COALESCE(i.vCBS, 0), "
                         "COALESCE(i.ano_emissao, 0), COALESCE(p.cclasstrib, ''), COALESCE(p.cst_ibs_cbs_padrao, ''), "
                         "COALESCE(p.categoria_ncm, ''), COALESCE(p.fiscal_validado, ''), COALESCE(p.fiscal_origem, '') "
                         "FROM t_itnfs i LEFT JOIN t_itens p ON p.cditem = i.cditem WHERE i.codnf = 2 ORDER BY i.seq"_s);
    while (q.next()) {
        QStringList c;
        // The bound must equal the number of columns selected. Columns 3 to 6 are rates and
        // values, printed with four decimals so that 0.1 and 0.10 read alike. Column 10, the
        // category, is not trimmed because its leading blank is part of what is checked; the
        // others are, so padding does not count.
        for (int k = 0; k < 13; ++k)
            c << ((k >= 3 && k <= 6) ? QString::number(q.value(k).toDouble(), 'f', 4) : k == 10 ? q.value(k).toString() : q.value(k).toString().trimmed());
        l << c.join(u'|');
    }
    return l.join(u'\n');
}

// Builds the result for one item. What goes in extra is placed right before the closing brace, so
// it must bring its own leading comma. It is also filled in last, so a percent sign followed by a
// digit inside it is not taken for a placeholder.
QString resultado(const char *classe, const char *cst, double ibs, double cbs, const char *extra = "")
{
    return QString::fromUtf8("{\"cclass_trib\": \"%1\", \"cst_ibs_cbs\": \"%2\", \"ibs\": {\"aliquota\": %3}, "
                             "\"cbs\": {\"aliquota\": %4}%5}")
        .arg(QString::fromUtf8(classe), QString::fromUtf8(cst))
        .arg(ibs)
        .arg(cbs)
        .arg(QString::fromUtf8(extra));
}

// The answer is paired with the invoice's items by position, the way the
// service lists them, whether or not it echoes the item it answers for;
// what lacks a member or holds one of another type stops the invoice.
TEST_P(NotasEmitidasTest, TheClassificationIsPairedByPositionAndAnIncompleteResultIsAnError)
{
    // The unclassified state, used below as the expectation wherever nothing may be written.
    const QString antes = classificacaoDaNota2(db());
    const QString xml = u", \"xml\": {\"imposto\": {\"ibscbs\": {\"gIBSCBS\": {\"vIBS\": 0.24, \"gCBS\": {\"vCBS\": 2.16}}}}}"_s;
    // Three grounds, of which the second decides: the first has another rule, and the third
    // repeats the rule after it was found. The category is what follows the equals sign, its
    // leading blank included, hence the blank in the expected line.
    const QString fundamentos =
        u", \"fundamentos_gerais\": [{\"regra\": \"OUTRA\", \"motivo\": \"X=Y\"}, "
        "{\"regra\": \"CATEGORIA NCM\", \"motivo\": \"NCM= ALIMENTO BASICO\"}, {\"regra\": \"CATEGORIA NCM\", \"motivo\": \"Z\"}]"_s;
    const QString primeiro = resultado("200034", "200", 0.1, 0.9, (xml + fundamentos).toUtf8().constData());
    // A ground that is not the category's leaves the product's category empty, while the rest of
    // the classification is still written.
    const QString semCategoria = u", \"fundamentos_gerais\": [{\"regra\": \"OUTRA\", \"motivo\": \"A=B\"}]"_s;
    const QString segundo = resultado("000001", "000", 0.05, 0.85, semCategoria.toUtf8().constData());
    const QString ambos = u"{\"itens\": [{\"resultado\": %1}, {\"resultado\": %2}]}"_s.arg(primeiro, segundo);
    const QString agora = u"2026-05-05"_s;
    // The expected line in the reader's column order: the item's class, CST, rates, values and
    // year, then the product's class, CST, category, validation mark and origin.
    const QString item30 = u"30|200034|200|0.1000|0.9000|0.2400|2.1600|2026|200034|200| ALIMENTO BASICO|S|API CCLASFIS"_s;
    const QString item20 = u"20|000001|000|0.0500|0.8500|0.0000|0.0000|2026|000001|000||S|API CCLASFIS"_s;
    const struct
    {
        const char *caso;
        // An empty error means that the call must return normally. Two outcomes are kept apart: an
        // answer unusable as a whole, such as an error text, cut JSON or no list, is passed over
        // in silence, while a result that is present but incomplete or of a wrong type throws with
        // the item's position and the member's name.
        QString resposta, esperado, erro;
    } casos[] = {
        {"no echo of the item: paired by position", ambos, item30 + u'\n' + item20, {}},
        {"the echo agreeing", u"{\"itens\": [{\"item\": 1, \"cditem\": 30, \"resultado\": %1}, {\"item\": 2, \"cditem\": 20, "
                              "\"resultado\": %2}]}"_s.arg(primeiro, segundo),
         item30 + u'\n' + item20, {}},
        {"fewer answers than items: only the first", u"{\"itens\": [{\"resultado\": %1}]}"_s.arg(primeiro),
         item30 + u'\n' + antes.section(u'\n', 1, 1), {}},
        {"more answers than items: the extra ignored",
         u"{\"itens\": [{\"resultado\": %1}, {\"resultado\": %2}, {\"resultado\": %2}]}"_s.arg(primeiro, segundo),
         item30 + u'\n' + item20, {}},
        {"an answer without \"resultado\" leaves its item alone",
         u"{\"itens\": [{\"cditem\": 30}, {\"resultado\": %1}]}"_s.arg(segundo),
         antes.section(u'\n', 0, 0) + u'\n' + item20, {}},
        {"an error text changes nothing", u"ERRO_API: {\"itens\": []}"_s, antes, {}},
        {"no \"itens\" changes nothing", u"{\"outros\": []}"_s, antes, {}},
        {"an empty answer changes nothing", QString(), antes, {}},
        {"an answer cut short changes nothing", ambos.left(ambos.size() - 3), antes, {}},
        {"\"itens\" that is no list changes nothing", u"{\"itens\": {\"resultado\": %1}}"_s.arg(primeiro), antes, {}},
        {"\"cbs\" missing", u"{\"itens\": [{\"resultado\": %1}, {\"resultado\": {\"cclass_trib\": \"000001\", "
                            "\"cst_ibs_cbs\": \"000\", \"ibs\": {\"aliquota\": 0.1}}}]}"_s.arg(primeiro),
         antes, u"A classificação do item 2 não traz \"cbs\"."_s},
        {"a rate of another type", u"{\"itens\": [{\"resultado\": %1}]}"_s.arg(resultado("000001", "000", 0.1, 0.9).replace(
                                       u"\"aliquota\": 0.1"_s, u"\"aliquota\": true"_s)),
         antes, u"A classificação do item 1 traz \"aliquota\" que não é um número."_s},
        {"\"xml\" without its value of CBS",
         u"{\"itens\": [{\"resultado\": %1}]}"_s.arg(resultado("000001", "000", 0.1, 0.9,
                                                                ", \"xml\": {\"imposto\": {\"ibscbs\": {\"gIBSCBS\": {\"vIBS\": 1}}}}")),
         antes, u"A classificação do item 1 não traz \"gCBS\"."_s},
        {"\"xml\" null: classified without the values",
         u"{\"itens\": [{\"resultado\": %1}, {\"resultado\": %2}]}"_s.arg(
             resultado("200034", "200", 0.1, 0.9, (u", \"xml\": null"_s + fundamentos).toUtf8().constData()), segundo),
         QString(item30).replace(u"|0.2400|2.1600|"_s, u"|0.0000|0.0000|"_s) + u'\n' + item20, {}},
        {"the class as a number", u"{\"itens\": [{\"resultado\": %1}]}"_s.arg(
                                      resultado("1", "000", 0.1, 0.9).replace(u"\"1\""_s, u"1"_s)),
         antes, u"A classificação do item 1 traz \"cclass_trib\" que não é um texto."_s},
        {"no grounds for a product on file",
         u"{\"itens\": [{\"resultado\": %1}, {\"resultado\": %2}]}"_s.arg(primeiro, resultado("000001", "000", 0.05, 0.85)),
         antes, u"A classificação do item 2 não traz \"fundamentos_gerais\"."_s},
        {"the grounds not a list",
         u"{\"itens\": [{\"resultado\": %1}]}"_s.arg(
             resultado("200034", "200", 0.1, 0.9, ", \"fundamentos_gerais\": {\"regra\": \"CATEGORIA NCM\"}")),
         antes, u"A classificação do item 1 traz \"fundamentos_gerais\" que não é uma lista."_s},
        {"a ground without its rule",
         u"{\"itens\": [{\"resultado\": %1}]}"_s.arg(resultado("200034", "200", 0.1, 0.9,
                                                                ", \"fundamentos_gerais\": [{\"motivo\": \"NCM=X\"}]")),
         antes, u"A classificação do item 1 não traz \"regra\"."_s},
        {"the category's ground without its reason",
         u"{\"itens\": [{\"resultado\": %1}]}"_s.arg(resultado("200034", "200", 0.1, 0.9,
                                                                ", \"fundamentos_gerais\": [{\"regra\": \"CATEGORIA NCM\"}]")),
         antes, u"A classificação do item 1 não traz \"motivo\"."_s},
        {"a ground that is no object",
         u"{\"itens\": [{\"resultado\": %1}]}"_s.arg(resultado("200034", "200", 0.1, 0.9,
                                                                ", \"fundamentos_gerais\": [\"CATEGORIA NCM\"]")),
         antes, u"A classificação do item 1 traz em \"fundamentos_gerais\" um valor que não é um objeto."_s},
        {"an answer out of order", u"{\"itens\": [{\"cditem\": 20, \"resultado\": %1}, {\"cditem\": 30, \"resultado\": %2}]}"_s.arg(
                                       primeiro, segundo),
         antes, u"A classificação do item 1 responde pelo produto 20, e não pelo 30."_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Never committed, so the rows written in one case are gone before the next, which again
        // expects to start from the unclassified state.
        Transaction tx(db());
        QString erro;
        try {
            AplicarClassificacaoIBSCBS(db(), 2, 1, c.resposta, 2026, QDateTime::fromString(agora, Qt::ISODate));
        } catch (const Error &e) {
            // The message is kept and not just the fact of an error, since it must point to the
            // right item and member.
            erro = e.message();
        }
        EXPECT_EQ(erro.toStdString(), c.erro.toStdString());
        // Read while the transaction is still open. Where item 2 is at fault, item 1 must already
        // be untouched here, so the call itself may not leave a half-applied answer for the
        // caller's rollback to clear.
        EXPECT_EQ(classificacaoDaNota2(db()).toStdString(), c.esperado.toStdString());
    }

    // An item whose product is not on file is classified without reading
    // the grounds, which only the product keeps.
    Transaction tx(db());
    // The same answer without grounds is an error in the table above, where product 20 is on file.
    // With the product gone the item is classified, and the five product columns read empty.
    db().command(u"DELETE FROM t_itens WHERE cditem = 20"_s);
    AplicarClassificacaoIBSCBS(db(), 2, 1,
                               u"{\"itens\": [{\"resultado\": %1}, {\"resultado\": %2}]}"_s.arg(
                                   primeiro, resultado("000001", "000", 0.05, 0.85)),
                               2026, QDateTime::fromString(agora, Qt::ISODate));
    EXPECT_EQ(classificacaoDaNota2(db()).toStdString(),
              (item30 + u'\n' + u"20|000001|000|0.0500|0.8500|0.0000|0.0000|2026|||||"_s).toStdString());
}

// In the batch, an answer that does not classify an item whole stops its
// invoice: logged, not sent, its repair kept; the next invoice goes on.
// Off line nothing is asked and the invoice goes as it is.
TEST_P(NotasEmitidasTest, AnIncompleteClassificationStopsItsInvoiceAndNoConnectionAsksNothing)
{
    QList<int> pedidas, enviadas;
    AcoesDoEnvio acoes;
    // An empty list of items is a valid answer that classifies nothing, so invoices 6 and 4 go on
    // to be sent. Invoice 2's first item is complete, with an empty list of grounds, so the
    // missing CBS of the second is what stops it.
    acoes.classificar = [&](int autocod) {
        pedidas << autocod;
        // Invoice 2 is answered without its second item's CBS.
        return autocod == 2 ? u"{\"itens\": [{\"resultado\": %1}, {\"resultado\": {\"cclass_trib\": \"000001\", "
                               "\"cst_ibs_cbs\": \"000\", \"ibs\": {\"aliquota\": 0.1}}}]}"_s.arg(
                                   resultado("200034", "200", 0.1, 0.9, ", \"fundamentos_gerais\": []"))
                            : u"{\"itens\": []}"_s;
    };
    acoes.aplicar = [&](int autocod, const QString &resposta) {
        // The callback receives just the invoice's key, and the company has to be supplied with
        // it: invoice 6 is company 2's, and the other pending ones are company 1's.
        AplicarClassificacaoIBSCBS(db(), autocod, autocod == 6 ? 2 : 1, resposta, 2026, QDateTime(QDate(2026, 5, 5), QTime(9, 0)));
    };
    acoes.enviar = [&](int autocod, QString &motivo) {
        enviadas << autocod;
        // Refuses invoice 4 only when three classifications were asked for. In the offline round
        // below the list stays empty, so the same callback accepts it.
        if (autocod == 4 && pedidas.size() == 3) {
            motivo = u"Rejeição 778: NCM inexistente"_s;
            return false;
        }
        return true;
    };
    const QString itensAntes = classificacaoDaNota2(db());
    const QString reparoAntes = db().scalar(u"SELECT COALESCE(codcst, '') || '|' || COALESCE(und, '') FROM t_itnfs "
                                            "WHERE seq = 2"_s).toString();
    // The log is one file a day and may hold entries from other tests, so it is removed before the
    // run; the counts below would otherwise include them.
    const QString log = ArquivoDoLogDiario(QDate::currentDate());
    QFile::remove(log);
    const QList<ResultadoDaPendente> r = EnviarPendentes(db(), consultar(db(), {}), acoes);
    EXPECT_EQ(pedidas, (QList<int>{6, 2, 4}));
    EXPECT_EQ(enviadas, (QList<int>{6, 4})) << "invoice 2 is not sent half classified";
    EXPECT_EQ(classificacaoDaNota2(db()).toStdString(), itensAntes.toStdString()) << "nothing of its answer written";
    ASSERT_NE(reparoAntes, u"060|UN"_s);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(codcst, '') || '|' || COALESCE(und, '') FROM t_itnfs WHERE seq = 2"_s).toString(),
              u"060|UN"_s)
        << "its repair stays written";
    EXPECT_EQ(ResumoDoEnvio(r), u"Enviadas: 100\nNão enviadas:\n100: já enviada\n102: cancelada\n104: cancelada\n"
                                u"105: já enviada\n101: A classificação do item 2 não traz \"cbs\".\n103: Rejeição 778: NCM inexistente"_s);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << log.toStdString();
    const QString texto = QString::fromUtf8(f.readAll());
    // Two entries, one for the exception of invoice 2 and one for the refusal of invoice 4: both
    // ways of failing are logged, and the invoices merely left out are not.
    EXPECT_EQ(texto.count(u"btnEnviarClick"_s), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(u"Erro ao enviar nota"_s), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"A classificação do item 2 não traz \"cbs\"."_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Rejeição 778: NCM inexistente"_s)) << "the authority's refusal logged too: "
                                                                     << texto.toStdString();

    // Off line: no request, the error text applied (nothing written), and
    // every pending one sent.
    pedidas.clear();
    enviadas.clear();
    QList<QString> aplicadas;
    // Set for this round only; in the first one it was left as it came, and the service was asked.
    acoes.temInternet = [] { return false; };
    acoes.aplicar = [&](int autocod, const QString &resposta) {
        aplicadas << resposta;
        AplicarClassificacaoIBSCBS(db(), autocod, autocod == 6 ? 2 : 1, resposta, 2026, QDateTime(QDate(2026, 5, 5), QTime(9, 0)));
    };
    // The sending callback marks nothing in the database, so invoice 6, accepted in the first
    // round, is still pending and goes again.
    EnviarPendentes(db(), consultar(db(), {}), acoes);
    EXPECT_TRUE(pedidas.isEmpty());
    EXPECT_EQ(enviadas, (QList<int>{6, 2, 4}));
    // Each of the three invoices gets the error text in place of an answer. It is not JSON, so
    // applying it changes nothing and throws nothing, which is why invoice 2 is sent this time.
    EXPECT_EQ(aplicadas, QList<QString>(3, u"ERRO_VALIDACAO: Sem conexão com a internet."_s));
    EXPECT_EQ(classificacaoDaNota2(db()).toStdString(), itensAntes.toStdString());
}

} // namespace
} // namespace vx::test
