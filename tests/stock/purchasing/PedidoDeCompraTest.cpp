/*
 * Exercises purchase orders from end to end: posting lines, saving, loading, altering, deleting,
 * listing and printing them. A test usually builds an order in memory through the fixture's
 * pedido(), saves it with GravarPedidoDeCompra and checks the result with plain SQL or by reading
 * the printed text. The database cases share the fixture's connection and its order environment,
 * and they put their own register rows in place before posting lines, because posting copies
 * product data into the line. Two cases need no database and check only the arithmetic of the
 * totals and the printing mask. Printouts are checked by writing a real PDF and reading it back
 * with pdftotext, so that program has to be installed where the tests run.
 */
#include "core/util/Error.h"
#include "tests/support/GoldenFolder.h"
#include "stock/purchasing/CustoDaNota.h"
#include "stock/purchasing/ImpressaoDoPedidoDeCompra.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "stock/purchasing/PedidoDeCompra.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::LinhaDoPedido;
using stock::PedidoDeCompra;
using stock::ResultadoDaLinha;

// Adds to the receipt fixture what an order test needs: an environment for saving, a builder for
// orders, a way to receive part of one, and readers for printed pages. The receipt side is needed
// because the rules for altering an order depend on how much of it has already arrived.
class PedidoDeCompraTest : public RecebimentoTest
{
protected:
    // The base runs first because the lines below use what it sets up. The environment stores the
    // address of the clock, not a copy, so the clock has to outlive each save made with this
    // environment.
    void SetUp() override
    {
        RecebimentoTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only leaves that function; control still
        // comes back here. Without this check the set-up would carry on over a base that is only
        // half prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The new-order test reads this name back from USUSTA, so the two must change together.
        ambienteDoPedido.usuario = QStringLiteral("COMPRAS");
        ambienteDoPedido.empresaLogada = 1;
        ambienteDoPedido.empresaCadastro = 1;
        ambienteDoPedido.relogio = &relogio;
    }

    // A NULL column and an empty one both come back as an empty string here. Tests that must tell
    // NULL apart call db().scalar() and isNull() directly instead.
    QString texto(const QString &sql, const QVariantList &valores = {}) { return db().scalar(sql, valores).toString(); }

    // Supplier 7, condition 1, company 1 billed, the lines posted as typed.
    PedidoDeCompra pedido(const QList<std::tuple<int, const char *, const char *>> &linhas)
    {
        // Posting in typed mode puts the register's price on the line, so the price asked for is
        // written afterwards and the totals are worked out again. For {10, "10", "5"} the pen is
        // posted at 6.9, giving 69, and then corrected to 5, giving 50. Without the last
        // recalculation the header would keep the first figure.
        PedidoDeCompra p;
        p.cabecalho.codFor = 7;
        p.cabecalho.empfor = 1;
        p.cabecalho.fPgto = 1;
        p.cabecalho.empfat = 1;
        p.cabecalho.dtReq = QDateTime(QDate(2024, 3, 25), QTime(0, 0));
        p.cabecalho.prvEnt = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
        for (const auto &[cditem, qtde, preco] : linhas) {
            LinhaDoPedido l;
            l.cditem = cditem;
            l.qtdeSol = m(qtde);
            // This is an EXPECT because the function returns a value, and GoogleTest's ASSERT
            // macros compile only in functions returning void. The product code is streamed so
            // that a failure tells which line was refused.
            EXPECT_EQ(stock::PostarLinha(db(), p, l, 1, false), ResultadoDaLinha::Gravada) << cditem;
            // A posting without a row index adds the line at the end, so last() is the line just
            // posted.
            p.linhas.last().valcmp = m(preco);
        }
        stock::RecalcularTotais(p);
        return p;
    }

    // A receipt of `qtde` of the order's pending line of product 10.
    void receber(int nrreq, const char *qtde)
    {
        // Loads the order as an entry note, cuts it down to product 10, fills in the fields of the
        // note and concludes it. An ASSERT that fails here only leaves this helper and the calling
        // test goes on, so the caller checks the received quantity in the database afterwards.
        stock::PedidoCarregado c = stock::CarregarPedido(db(), nrreq, 1, ambiente);
        ASSERT_FALSE(c.nota.linhas.isEmpty()) << c.aviso.toStdString();
        stock::NotaDeEntrada &n = c.nota;
        // Goes from the end to the start because removeAt() shifts the later rows down; going
        // forwards would skip the row after each removal.
        for (qsizetype i = n.linhas.size() - 1; i >= 0; --i)
            if (n.linhas.at(i).cditem != 10)
                n.linhas.removeAt(i);
        ASSERT_EQ(n.linhas.size(), 1);
        // Both quantity fields get the received amount, so the note no longer carries the pending
        // quantity it was loaded with.
        n.linhas[0].QtSol = n.linhas[0].qtSol2 = m(qtde);
        n.cabecalho.nrNFC = QStringLiteral("777");
        n.cabecalho.modelo = QStringLiteral("55");
        n.cabecalho.serie = QStringLiteral("1");
        n.cabecalho.CFOP = QStringLiteral("1102");
        n.cabecalho.prvFat = QDate(2024, 3, 20);
        n.cabecalho.Dtche = QDate(2024, 3, 22);
        // The products' total follows from the quantity just set, for example 4 pens at 5 give 20.
        // It has to be in the header before CalcularTotais, and the prices are posted before the
        // note is concluded.
        n.cabecalho.totpro = n.linhas[0].QtSol * n.linhas[0].valcmp;
        stock::CalcularTotais(n.cabecalho);
        stock::LancarPrecos(n.cabecalho, n.linhas[0], {}, false, n.linhas[0].preco);
        stock::ConcluirNota(db(), n, {}, ambiente);
    }

    // A printout's pages as pdftotext reads them, laid out.
    static QString textoDoPdf(report::Report &r)
    {
        // The folder and the PDF in it are removed when this object goes out of scope, so the text
        // is read before the function returns. The process is declared later and is therefore
        // destroyed first.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
        report::writePdf(r.build(), arquivo);
        QProcess p;
        // The final "-" makes pdftotext write to standard output instead of a file, and -layout
        // keeps columns that stand side by side on one text line. The expected lines in the tests
        // rely on that.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        // waitForFinished() also returns false when the program could not be started, so a missing
        // pdftotext fails here after at most 30 seconds instead of hanging the run.
        EXPECT_TRUE(p.waitForFinished(30000))
            << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Its lines, blanks folded, empty lines left out.
    static QStringList linhasDoPdf(report::Report &r)
    {
        // simplified() trims a line and folds each run of blanks to one, so the expected texts do
        // not depend on column widths. The form feed that ends a page counts as blank too, so a
        // line holding nothing else is dropped.
        QStringList linhas;
        for (const QString &l : textoDoPdf(r).split(u'\n'))
            if (!l.simplified().isEmpty())
                linhas << l.simplified();
        return linhas;
    }

    stock::AmbienteDoPedido ambienteDoPedido;
};

// Ten units at 5 make 50, and 10 percent IPI adds 5, so the line and the products' total are 55.
// The weight is 10 × 0.5 = 5, and ten units packed in fours make 2.5 packages.
TEST(PedidoDeCompraTotais, IpiEntraNoTotalDosProdutosEODescontoSaiDoPedido)
{
    PedidoDeCompra p;
    LinhaDoPedido l;
    l.qtdeSol = Currency::fromInt(10);
    l.valcmp = Currency::fromInt(5);
    l.descipi = Currency::fromInt(10);
    l.pesoUnit = *Currency::parse(u"0,5");
    l.embitem = Currency::fromInt(4);
    // The list keeps its own copy of the line, so the later change to l.embitem does not reach the
    // order.
    p.linhas << l;
    stock::RecalcularTotais(p);
    EXPECT_EQ(l.totalPro(), Currency::fromInt(55));
    EXPECT_EQ(l.vlIpi(), Currency::fromInt(5));
    EXPECT_EQ(l.embalagens(), *Currency::parse(u"2,5"));
    EXPECT_EQ(p.cabecalho.totpro, Currency::fromInt(55));
    EXPECT_EQ(p.cabecalho.vlIPI, Currency::fromInt(5));
    EXPECT_EQ(p.cabecalho.pesobr, Currency::fromInt(5));
    // The discount is set after the totals were worked out, and totalDoPedido() still takes it
    // into account: 55 − 5 = 50. It is computed on each call, so no new RecalcularTotais is
    // needed.
    p.cabecalho.vlDesc = Currency::fromInt(5);
    EXPECT_EQ(p.cabecalho.totalDoPedido(), Currency::fromInt(50));
    l.embitem = Currency();
    EXPECT_EQ(l.embalagens(), Currency::fromInt(10)) << "a packing quantity of 0 counts as 1";
}

TEST_P(PedidoDeCompraTest, LinhasPostadasComoDigitadas)
{
    PedidoDeCompra p;
    LinhaDoPedido caneta;
    caneta.cditem = 10;
    caneta.qtdeSol = m("3");
    // Without a row index the line is added; the false at the end selects typed mode, where
    // description and price come from the register. The caller's line has no price, yet the row
    // gets 6.9 and the header 3 × 6.9 = 20.7.
    ASSERT_EQ(stock::PostarLinha(db(), p, caneta, 1, false), ResultadoDaLinha::Gravada);
    ASSERT_EQ(p.linhas.size(), 1);
    EXPECT_EQ(p.linhas[0].deitem, QStringLiteral("CANETA"));
    EXPECT_EQ(p.linhas[0].valcmp, m("6.9")) << "the register's purchase price";
    EXPECT_EQ(p.linhas[0].embitem, m("1")) << "no packing quantity reads 1";
    EXPECT_EQ(p.cabecalho.totpro, m("20.7"));

    // A product already on the order is refused by result code, not by an exception, and the list
    // is left as it was. The unknown code 999 below behaves in the same way with its own result.
    EXPECT_EQ(stock::PostarLinha(db(), p, caneta, 1, false), ResultadoDaLinha::Repetida);
    EXPECT_EQ(p.linhas.size(), 1) << "the second pen is not kept";

    LinhaDoPedido desconhecido;
    desconhecido.cditem = 999;
    EXPECT_EQ(stock::PostarLinha(db(), p, desconhecido, 1, false), ResultadoDaLinha::CodigoInvalido);
    EXPECT_EQ(p.linhas.size(), 1);

    // Quantity and price edited on the same product: the typed price stays.
    LinhaDoPedido editada = p.linhas[0];
    editada.qtdeSol = m("5");
    editada.valcmp = m("6");
    // The last argument names the row being replaced. It also keeps the line from being taken as a
    // repetition of itself, since product 10 is already in row 0. The header follows the edit: 5 ×
    // 6 = 30.
    ASSERT_EQ(stock::PostarLinha(db(), p, editada, 1, false, 0), ResultadoDaLinha::Gravada);
    EXPECT_EQ(p.linhas[0].valcmp, m("6"));
    EXPECT_EQ(p.cabecalho.totpro, m("30"));

    // The product changed: its data and price come from the register.
    LinhaDoPedido trocada = p.linhas[0];
    trocada.cditem = 20;
    // The copied line still carries the price of 6 typed for the pen. Because the product code
    // differs from the one in row 0, that price is replaced by the paper's 4, while the quantity
    // of 5 is kept.
    ASSERT_EQ(stock::PostarLinha(db(), p, trocada, 1, false, 0), ResultadoDaLinha::Gravada);
    EXPECT_EQ(p.linhas[0].deitem, QStringLiteral("PAPEL"));
    EXPECT_EQ(p.linhas[0].valcmp, m("4"));
    EXPECT_EQ(p.linhas[0].qtdeSol, m("5"));

    // Fill mode keeps the caller's price.
    LinhaDoPedido preenchida;
    preenchida.cditem = 10;
    preenchida.qtdeSol = m("2");
    preenchida.valcmp = m("1.5");
    // Row 0 holds paper by now, so the pen is no longer a duplicate and can be added again. The
    // description is still looked up in this mode; only the price of 1.5 is left alone where typed
    // mode would have put 6.9.
    ASSERT_EQ(stock::PostarLinha(db(), p, preenchida, 1, true), ResultadoDaLinha::Gravada);
    EXPECT_EQ(p.linhas.last().valcmp, m("1.5"));
    EXPECT_EQ(p.linhas.last().deitem, QStringLiteral("CANETA"));
}

// A line typed with a product's code takes from the register its stock over
// every company, the date of its latest sale (item kind "S" or none, any
// sale status) and the average monthly sales of the last 180 days (sales
// not cancelled, item kind "S" or none, divided by 6); a product never sold
// has no sale date and a "giro" of 0.
TEST_P(PedidoDeCompraTest, LinhaDigitadaComEstoqueUltimaVendaEGiroDoProduto)
{
    // The database's clock dates the 180 days.
    const QDateTime agora = db().scalar(u"SELECT "_s + db().dialect().now()).toDateTime();
    // Inserts one sale of the pen with a single item and returns its date and time. The company is
    // nrven % 2 + 1, so sales 2 and 3, the two that count, fall in companies 1 and 2, and the
    // average is right only if both are read. A null st is stored as NULL, not as an empty text.
    const auto venda = [&](int nrven, int diasAtras, const char *status, const char *st, const char *qtde) {
        const QDateTime quando(agora.date().addDays(-diasAtras), QTime(9, 30));
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V) VALUES (?, ?, ?, ?)"_s,
                     {nrven, nrven % 2 + 1, quando, QString::fromLatin1(status)});
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                     "(?, ?, 10, 1, ?, ?)"_s,
                     {nrven, nrven % 2 + 1, QString::fromLatin1(qtde), st ? QVariant(QString::fromLatin1(st)) : QVariant()});
        return quando;
    };
    venda(1, 200, "E", "S", "12");            // older than 180 days: only the date could count
    venda(2, 40, "E", "S", "4");              // counted
    venda(3, 20, "A", nullptr, "2");          // an open order, kind empty: counted
    const QDateTime ultima = venda(4, 10, "C", "S", "100"); // cancelled: its date counts, not its quantity
    venda(5, 5, "E", "E", "50");              // kind "E": neither
    // Balances already in the table would be added to the ones inserted here, so they go first.
    // The pen then has 7 + 5 = 12 over the two companies and the paper has 3.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM IN (10, 20)"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 10, 1, 7), (2, 10, 1, 5), "
                 "(1, 20, 1, 3)"_s);

    PedidoDeCompra p;
    for (const int cditem : {10, 20}) {
        LinhaDoPedido l;
        l.cditem = cditem;
        l.qtdeSol = m("1");
        ASSERT_EQ(stock::PostarLinha(db(), p, l, 1, false), ResultadoDaLinha::Gravada);
    }
    // These are references into the order's list and hold only while no line is added to it or
    // removed from it.
    const LinhaDoPedido &caneta = p.linhas.at(0), &papel = p.linhas.at(1);
    EXPECT_EQ(caneta.estoque, m("12")) << "both companies' stock of the pen";
    // Sale 5 is more recent but has item kind "E", so the date has to be that of sale 4, cancelled
    // ten days ago.
    EXPECT_EQ(caneta.ultVen.date(), ultima.date());
    // A quantity let in by mistake would show: with the 12 of sale 1 the figure would be 18 / 6 =
    // 3.
    EXPECT_EQ(caneta.giro, m("1")) << "(4 + 2) / 6";
    EXPECT_EQ(papel.estoque, m("3"));
    EXPECT_FALSE(papel.ultVen.isValid()) << "never sold";
    EXPECT_EQ(papel.giro, Currency());
}

TEST_P(PedidoDeCompraTest, NovoPedidoGravadoComNumeroDoBancoEOsProdutosEsperandoOPedido)
{
    // The monthly average is over the last 180 days by the server's clock.
    const QDate hoje = QDate::currentDate();
    const auto dia = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd 10:00:00")); };
    // One sale counts in full, one is cancelled and one is too old for the average. The three
    // quantities, 12, 60 and 600, are far enough apart that a wrong filter gives a clearly
    // different average.
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V) VALUES (1, 1, ?, 'E'), "
                                "(2, 1, ?, 'C'), (3, 1, ?, 'E')"),
                 {dia(hoje.addDays(-30)), dia(hoje.addDays(-20)), dia(hoje.addDays(-200))});
    db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                                "(1, 1, 10, 1, 12, 'S'), (2, 1, 10, 1, 60, 'S'), (3, 1, 10, 1, 600, 'S')"));
    // The sales have to be in the database by now, since the average and the last sale date are
    // read when the line is posted.
    PedidoDeCompra p = pedido({{10, "10", "5"}});
    EXPECT_EQ(p.linhas[0].giro, m("2")) << "12 sold in 180 days, the cancelled and the old sale left out, over 6";
    EXPECT_EQ(p.linhas[0].ultVen.date(), hoje.addDays(-20));
    // IPI is typed as a percentage: 10 percent of 10 × 5 is 5, which brings the products' total to
    // 55. The discount of 5 set below then makes the order's total 50, and these are the TOTPRO,
    // VLIPI and TOTNF read back later.
    p.linhas[0].descipi = m("10");
    p.linhas[0].embitem = m("12");
    stock::RecalcularTotais(p);
    p.cabecalho.vlDesc = m("5");
    p.cabecalho.obscmp = QStringLiteral("ENTREGAR PELA MANHÃ");
    p.importado = stock::OrigemDoPedido{QStringLiteral("12345678000195"), 2001, 1, 3};

    // The number given by the database is also written into the caller's order. That is what makes
    // a later save of the same object update the row instead of adding another order.
    const int nrreq = stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
    ASSERT_GT(nrreq, 0);
    EXPECT_EQ(p.cabecalho.nrreq, nrreq);
    EXPECT_EQ(texto(QStringLiteral("SELECT STAREQ FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}), QStringLiteral("N"));
    EXPECT_EQ(texto(QStringLiteral("SELECT USUSTA FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}), QStringLiteral("COMPRAS"));
    EXPECT_EQ(contar(QStringLiteral("SELECT CDEMP FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}), 1);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT TOTPRO FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}), m("55"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT TOTNF FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}), m("50"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VLIPI FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}), m("5"));
    EXPECT_EQ(texto(QStringLiteral("SELECT OBSCMP FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}),
              QStringLiteral("ENTREGAR PELA MANHÃ"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPEDCMP WHERE NRREQ = ? AND CDEMP = 1 AND EMPREC = 1 AND "
                                    "CDITEM = 10 AND EMPITEM = 1"),
                     {nrreq}),
              1);
    // The order line stores the amount of IPI, 5, whereas the product's PERCIPI below receives the
    // percentage, 10.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT IPI FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq}), m("5")) << "the value";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTSOL FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq}), m("10"));
    // The received quantity stays NULL, not 0, until a receipt is concluded against the line.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq}).isNull());
    // Saving also writes to the product register: the quantity on order, the IPI percentage, the
    // packing quantity and, from prvEnt, the expected arrival date.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTDEPRVCHE FROM T_ITENS WHERE CDITEM = 10")), m("10"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PERCIPI FROM T_ITENS WHERE CDITEM = 10")), m("10"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTEMBITEM FROM T_ITENS WHERE CDITEM = 10")), m("12"))
        << "the packing quantity typed on the line";
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT PRVCHEG FROM T_ITENS WHERE CDITEM = 10")).toString().startsWith(u"2024-04-05"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM t_pedimport WHERE cdemp = 1 AND cnpj = '12345678000195' AND "
                                    "nrven = 2001 AND empven = 1 AND cdven = 3")),
              1);

    // Recorded again on the same screen: no second origin row.
    stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM t_pedimport")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PEDCMP")), 1) << "the order is updated in place";
}

// The information line of a supplier: its three latest effected orders,
// newest first, each with its payment condition or " NÃO INFORMADO "; the
// orders not yet effected and another supplier's do not count.
TEST_P(PedidoDeCompraTest, UltimosPedidosEfetivadosDoFornecedor)
{
    // The conditions are told apart by name in the expected text, so both codes need a row here.
    db().command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '30 DIAS'), (2, 'A VISTA')"));
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR, CNPJ_CPFFOR) VALUES "
                                "(8, 1, 'GRAFICA NORTE', 'AM', '77888999000100')"));
    // Nothing has been ordered yet, so the fixed sentence for a first order is returned rather
    // than an empty text.
    EXPECT_EQ(stock::UltimosPedidosDoFornecedor(db(), 7, 1), QStringLiteral("Primeiro pedido de compra com este fornecedor"));
    // Supplier, status, date and condition of each order.
    const QList<std::tuple<int, const char *, QDate, int>> pedidos{
        {7, "E", QDate(2024, 1, 10), 1}, {7, "E", QDate(2024, 2, 11), 0}, {7, "N", QDate(2024, 3, 20), 1},
        {7, "E", QDate(2024, 3, 5), 2},  {7, "E", QDate(2023, 12, 1), 2}, {8, "E", QDate(2024, 3, 15), 1},
    };
    for (const auto &[codfor, status, data, condicao] : pedidos) {
        PedidoDeCompra p = pedido({{10, "1", "5"}});
        p.cabecalho.codFor = codfor;
        // An order without a payment condition cannot be saved, so condition 0 is saved as 1 and
        // replaced by NULL in the update below.
        p.cabecalho.fPgto = condicao > 0 ? condicao : 1;
        const int nrreq = stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
        // A fresh order gets status "N", so the status, date and condition under test are put in
        // place by SQL. The null is given the type Int so that the parameter is bound as an
        // integer NULL.
        db().command(QStringLiteral("UPDATE T_PEDCMP SET STAREQ = ?, DTREQ = ?, FPGTO = ? WHERE NRREQ = ?"),
                     {QString::fromLatin1(status), QDateTime(data, QTime(9, 0)),
                      condicao > 0 ? QVariant(condicao) : QVariant(QMetaType(QMetaType::Int)), nrreq});
    }
    // Supplier 7 has four effected orders, and the one of 01/12/2023 falls out as the fourth. The
    // order of 20/03/2024 is the newest of all but has status "N", so the text starts with
    // 05/03/2024. The expected text includes the doubled blanks and the trailing dash.
    EXPECT_EQ(stock::UltimosPedidosDoFornecedor(db(), 7, 1),
              QStringLiteral("Ultimos Pedido: 05/03/2024  A VISTA - 11/02/2024 NÃO INFORMADO  - "
                             "10/01/2024  30 DIAS - "));
    EXPECT_EQ(stock::UltimosPedidosDoFornecedor(db(), 8, 1), QStringLiteral("Ultimos Pedido: 15/03/2024  30 DIAS - "));
    EXPECT_EQ(stock::UltimosPedidosDoFornecedor(db(), 7, 2), QStringLiteral("Primeiro pedido de compra com este fornecedor"))
        << "the supplier's register row of another company";
}

TEST_P(PedidoDeCompraTest, VerificacoesAntesDeGravarNaoEscrevemNada)
{
    // Each case breaks one rule only, so the message shows which check answered.
    struct Caso
    {
        int fornecedor, condicao;
        QString mensagem;
    };
    const Caso casos[] = {
        {0, 1, stock::MensagensDoPedido::SemFornecedor},
        {7, 0, stock::MensagensDoPedido::SemCondicao},
    };
    for (const Caso &c : casos) {
        PedidoDeCompra p = pedido({{10, "1", "5"}});
        p.cabecalho.codFor = c.fornecedor;
        p.cabecalho.fPgto = c.condicao;
        // VerificarPedido gives the message as an optional, and an order with nothing wrong would
        // turn into an empty string here and fail the comparison. The save below has to refuse the
        // same order with the same message, so callers that skip the check are covered too.
        ASSERT_EQ(stock::VerificarPedido(p).value_or(QString()), c.mensagem);
        try {
            stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
            // Reached only when the save did not throw.
            ADD_FAILURE() << c.mensagem.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PEDCMP")), 0);
}

TEST_P(PedidoDeCompraTest, PedidoAlteradoGuardaOPedidoEORecebidoDeCadaLinha)
{
    PedidoDeCompra p = pedido({{10, "10", "5"}});
    const int nrreq = stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
    // Leaves the line with 10 ordered and 4 received, the state that the later refusals depend on.
    receber(nrreq, "4");
    ASSERT_EQ(dinheiro(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq}), m("4"));
    // The helper reads back an integer, here the row's own key rather than a count. Keeping it
    // lets the later checks prove that the same row was updated, not deleted and inserted again
    // with its received quantity lost.
    const int registro = contar(QStringLiteral("SELECT REGISTRO FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq});

    // "Alterar": the price of the pens changes and paper is added.
    PedidoDeCompra alterado = stock::CarregarPedidoDeCompra(db(), nrreq, 1);
    ASSERT_EQ(alterado.linhas.size(), 1);
    EXPECT_EQ(alterado.linhas[0].qtdeSol, m("10"));
    EXPECT_EQ(alterado.linhas[0].qtdeAte, m("4"));
    // Only the price changes, so the ordered 10 and the received 4 have to come through the save
    // untouched.
    alterado.linhas[0].valcmp = m("5.5");
    LinhaDoPedido papel;
    papel.cditem = 20;
    papel.qtdeSol = m("3");
    ASSERT_EQ(stock::PostarLinha(db(), alterado, papel, 1, false), ResultadoDaLinha::Gravada);
    stock::GravarPedidoDeCompra(db(), alterado, ambienteDoPedido);

    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq}), 2);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTSOL FROM T_ITPEDCMP WHERE REGISTRO = ?"), {registro}), m("10"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE REGISTRO = ?"), {registro}), m("4"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITPEDCMP WHERE REGISTRO = ?"), {registro}), m("5.5"));
    EXPECT_EQ(texto(QStringLiteral("SELECT STAREQ FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}), QStringLiteral("N"))
        << "the status stays";

    // What was received cannot leave the order, nor fall below what came.
    const auto recusado = [&](PedidoDeCompra q, const char *porque) {
        EXPECT_THROW(stock::GravarPedidoDeCompra(db(), q, ambienteDoPedido), Error) << porque;
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq}), 2) << porque;
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTSOL FROM T_ITPEDCMP WHERE REGISTRO = ?"), {registro}), m("10"))
            << porque;
    };
    PedidoDeCompra semCanetas = stock::CarregarPedidoDeCompra(db(), nrreq, 1);
    // The pens come first in the loaded order and the paper added later comes last; the index
    // changes below and removeLast() further on rely on this.
    semCanetas.linhas.removeFirst();
    recusado(semCanetas, "the received line removed");
    PedidoDeCompra menos = stock::CarregarPedidoDeCompra(db(), nrreq, 1);
    menos.linhas[0].qtdeSol = m("3");
    menos.linhas[1].qtdeSol = m("9");
    // With the pens first, the refusal would come before anything was written and the test could
    // not show a rollback. Swapped, the paper's change from 3 to 9 is undone when 3 pens are
    // refused against 4 received.
    menos.linhas.swapItemsAt(0, 1); // the paper's change is written before the pens are refused
    recusado(menos, "3 ordered of 4 received");
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTSOL FROM T_ITPEDCMP WHERE CDITEM = 20 AND NRREQ = ?"), {nrreq}), m("3"))
        << "the other line's change went with the refusal";

    // A line nothing of which came may leave; an order nothing of which came
    // may be deleted whole.
    PedidoDeCompra semPapel = stock::CarregarPedidoDeCompra(db(), nrreq, 1);
    // The paper has nothing received, so leaving it out of the list deletes its row on saving.
    semPapel.linhas.removeLast();
    stock::GravarPedidoDeCompra(db(), semPapel, ambienteDoPedido);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq}), 1);

    PedidoDeCompra outro = pedido({{20, "2", "4"}});
    const int segundo = stock::GravarPedidoDeCompra(db(), outro, ambienteDoPedido);
    stock::ExcluirPedidoDeCompra(db(), segundo, 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PEDCMP WHERE NRREQ = ?"), {segundo}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPEDCMP WHERE NRREQ = ?"), {segundo}), 0);

    // "Excluir" takes an order part of which arrived too; the entry note of
    // what arrived, and the stock it brought, stay as they were.
    const qint64 linhasDaNota = contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC"));
    const Currency estoque = saldo(1, 10);
    // Without this check, a note table that was empty from the start would make the comparison
    // after the deletion pass without proving anything.
    ASSERT_GT(linhasDaNota, 0);
    stock::ExcluirPedidoDeCompra(db(), nrreq, 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PEDCMP WHERE NRREQ = ?"), {nrreq}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPEDCMP WHERE NRREQ = ?"), {nrreq}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC")), linhasDaNota);
    EXPECT_EQ(saldo(1, 10), estoque);
    EXPECT_THROW(stock::ExcluirPedidoDeCompra(db(), nrreq, 1), Error) << "an order no longer there";
}

TEST_P(PedidoDeCompraTest, FalhaAoGravarNaoDeixaNada)
{
    PedidoDeCompra p = pedido({{10, "10", "5"}, {20, "2", "4"}});
    p.importado = stock::OrigemDoPedido{QStringLiteral("12345678000195"), 2001, 1, 3};
    // The condition matches only the paper, the second line, so the failure comes while the lines
    // are being written and not at the first one.
    injetarFalha(QStringLiteral("T_ITPEDCMP"), QStringLiteral("INSERT"), QStringLiteral("NEW.CDITEM = 20"));
    EXPECT_THROW(stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido), Error);
    // The fault has to be gone before the last save of this test, which expects the same order to
    // go through.
    removerFalha(QStringLiteral("T_ITPEDCMP"));
    // A number left in the order after the rollback would make the next save look for an order
    // that does not exist. The import origin is kept for the same reason: the retry still has to
    // record it.
    EXPECT_EQ(p.cabecalho.nrreq, 0) << "the order stays new";
    EXPECT_TRUE(p.importado.has_value());
    for (const char *tabela : {"T_PEDCMP", "T_ITPEDCMP", "t_pedimport"})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
    // NULL here shows that the first line, which was not the failing one, left no expected
    // quantity on the product either.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT QTDEPRVCHE FROM T_ITENS WHERE CDITEM = 10")).isNull());
    EXPECT_GT(stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido), 0) << "the same order goes through afterwards";
}

TEST_P(PedidoDeCompraTest, TextoDe40ColunasComoOArquivoDeReferencia)
{
    db().command(QStringLiteral("UPDATE T_EMP SET FANTEMP = 'PAPELARIA CENTRAL', ENDEMP = 'RUA DAS FLORES', NUMEMP = "
                                "'120', FONEMP = '9232334455' WHERE CDEMP = 1"));
    db().command(QStringLiteral("UPDATE T_FOR SET FONEFOR = '1133334444' WHERE CDFOR = 7"));
    db().command(QStringLiteral("UPDATE T_ITENS SET MEDCMP = 'CX' WHERE CDITEM = 10"));
    // The product has to exist before pedido() posts it. Its description has 44 characters, more
    // than the 40 columns of a line, so the layout has to deal with a text that does not fit.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MEDCMP, VALCMP) VALUES (30, 1, "
                                "'BORRACHA BRANCA MACIA PARA LAPIS E LAPISEIRA', 'UN', 'UN', 0.35)"));
    PedidoDeCompra p = pedido({{20, "2.5", "4"}, {10, "12", "1234.5"}, {30, "100", "0.35"}});
    p.cabecalho.vlFre = m("10");
    p.cabecalho.obscmp = QStringLiteral("ENTREGA NA LOJA");
    const int nrreq = stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
    // This local variable hides the fixture's texto() for the rest of the test.
    const QStringList texto = stock::TextoDoPedido40Colunas(db(), nrreq, 1);

    // The order's number is the database's: the reference has 000001.
    ASSERT_EQ(nrreq, 1);
    // The lines are joined with line feeds, with one more at the end, and compared as UTF-8 bytes,
    // so a change in blanks or tags makes the comparison fail as well.
    compareWithGolden(QStringLiteral(VX_SOURCE_DIR "/tests/stock/purchasing/data/pedido40colunas.txt"),
                      (texto.join(u'\n') + u'\n').toUtf8());
    for (const QString &linha : texto) {
        QString semTags = linha;
        // Formatting tags such as <c> take no room on paper, so they are removed before the width
        // is measured.
        semTags.remove(QRegularExpression(QStringLiteral("</?[a-z_]+>")));
        // Centred condensed lines may take the one blank more that centring gives.
        EXPECT_LE(semTags.size(), linha.startsWith(u"<c>") ? 41 : 40) << linha.toStdString();
    }
}

// Each asterisk takes the next character of the value and the other characters of the mask are
// copied. Blanks around the value are dropped first. Filling stops when the value runs out, which
// is why "69050" gets no dangling dash from "*****-***".
TEST(MascaraDaImpressao, PreenchidaDaEsquerdaParaADireita)
{
    EXPECT_EQ(stock::AplicarMascara(QStringLiteral(" 11222333000181 "), QStringLiteral("**.***.***/****-**")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(stock::AplicarMascara(QStringLiteral("69050"), QStringLiteral("*****-***")), QStringLiteral("69050")) << "ends with the value";
    EXPECT_EQ(stock::AplicarMascara(QStringLiteral("32334455"), QStringLiteral("****-****")), QStringLiteral("3233-4455"));
}

TEST_P(PedidoDeCompraTest, PedidoECotacaoImpressos)
{
    // Hides the fixture's texto(), which runs SQL, so that in this test the name means the text of
    // a printed report.
    const auto texto = [](report::Report &r) { return textoDoPdf(r); };
    db().command(QStringLiteral("UPDATE T_ITENS SET COD_DO_FAB = 'CN-77' WHERE CDITEM = 10"));
    // A state registration of twelve digits, longer than the nine and a
    // check digit of some states; the other company's apart from it.
    db().command(QStringLiteral("UPDATE T_EMP SET FANTEMP = 'PAPELARIA CENTRAL', DEEMP = 'CENTRAL COMERCIO LTDA', "
                                "IEEMP = '110042490114' WHERE CDEMP = 1"));
    // The products' total is 10 × 5 + 2 × 4 = 58, printed below as "58,00".
    PedidoDeCompra p = pedido({{10, "10", "5"}, {20, "2", "4"}});
    p.cabecalho.obscmp = QStringLiteral("ENTREGA NA LOJA");
    const int nrreq = stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);

    // The default options print FOB and leave out the maker's code; the second printing turns both
    // around on the same saved order.
    stock::OpcoesDoPedidoImpresso o;
    const QString simples = texto(*stock::RelatorioDoPedidoDeCompra(db(), nrreq, 1, 1, o));
    EXPECT_TRUE(simples.contains(QStringLiteral("PAPELARIA CENTRAL"))) << simples.toStdString();
    EXPECT_TRUE(simples.contains(QStringLiteral("CNPJ: 11.222.333/0001-81")));
    // The header's company line and the signature's both give the
    // registration whole, as the register has it.
    EXPECT_TRUE(simples.contains(QStringLiteral("CNPJ: 11.222.333/0001-81 I.E: 110042490114"))) << simples.toStdString();
    // Counting, rather than only finding, shows that the number is whole in both places. Cut by
    // the nine-and-one mask it would read 110042490-1, which the next check rules out.
    EXPECT_EQ(simples.count(QStringLiteral("I.E: 110042490114")), 2) << simples.toStdString();
    EXPECT_FALSE(simples.contains(QStringLiteral("110042490-1")));
    EXPECT_FALSE(simples.contains(QStringLiteral("0400"))) << "the other company's registration";
    EXPECT_TRUE(simples.contains(QStringLiteral("Tipo Frete: FOB")));
    EXPECT_TRUE(simples.contains(QStringLiteral("ENTREGA NA LOJA")));
    EXPECT_TRUE(simples.contains(QStringLiteral("58,00"))) << "the products' total";
    EXPECT_FALSE(simples.contains(QStringLiteral("CN-77"))) << "the maker's code only when asked";
    o.codigoDoFabricante = true;
    o.cif = true;
    const QString comCodigo = texto(*stock::RelatorioDoPedidoDeCompra(db(), nrreq, 1, 1, o));
    EXPECT_TRUE(comCodigo.contains(QStringLiteral("Código: CN-77")));
    EXPECT_TRUE(comCodigo.contains(QStringLiteral("Tipo Frete: CIF")));

    // The quotation is made from the order in memory, and the supplier and the condition are
    // passed as texts, so they are printed as given here.
    const QString cotacao = texto(*stock::RelatorioDaCotacao(db(), p, 1, QStringLiteral("PAPELARIA SUL"),
                                                             QStringLiteral("30 DIAS")));
    EXPECT_TRUE(cotacao.contains(QStringLiteral("COTAÇÃO DE PREÇOS"))) << cotacao.toStdString();
    EXPECT_TRUE(cotacao.contains(QStringLiteral("CENTRAL COMERCIO LTDA")));
    EXPECT_TRUE(cotacao.contains(QStringLiteral("PAPELARIA SUL")) && cotacao.contains(QStringLiteral("CANETA")));
    EXPECT_FALSE(cotacao.contains(QStringLiteral("5,00"))) << "no price is printed";
}

// The list of orders: "Cta a Pagar" sums the payables of the order's own
// supplier row that name the order; a supplier code keeps the orders of
// that supplier in the register's company chosen; the dates take the first
// day from 00:00:00 and the last to 23:59:59; newest order first.
TEST_P(PedidoDeCompraTest, ListaComContasAPagarEFiltrosDeFornecedorEDatas)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (8, 2, 'PAPELARIA NORTE'), (9, 1, 'GRAFICA LESTE')"_s);
    // Saves a one-line order with the supplier that belongs to the company: 8 in company 2,
    // otherwise 7 in company 1. The number returned identifies the order in the checks below.
    const auto gravar = [&](int empfor, QDate dia, QTime hora) {
        PedidoDeCompra p = pedido({{10, "1", "5"}});
        p.cabecalho.codFor = empfor == 2 ? 8 : 7;
        p.cabecalho.empfor = empfor;
        p.cabecalho.dtReq = QDateTime(dia, hora);
        return stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
    };
    const QDate dia(2024, 3, 24);
    // The moments sit on the edges of 24 March: its first second, its last minute, the first
    // second of the next day and the last second of the day before. A date limit that is off by a
    // little lets in or drops one of them.
    const int inicio = gravar(1, dia, QTime(0, 0));
    const int fim = gravar(1, dia, QTime(23, 59, 30));
    const int outraEmpresa = gravar(2, dia, QTime(12, 0));
    const int depois = gravar(1, dia.addDays(1), QTime(0, 0));
    const int antes = gravar(1, dia.addDays(-1), QTime(23, 59, 59));
    // Adds a payable that names an order by number. Supplier code, supplier company and order
    // number vary freely, so a row can agree on the number and still belong to someone else.
    const auto titulo = [&](int cdfor, int empfor, int pedcom, const char *valor) {
        db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, PEDCOM, VALTIT, STATIT) VALUES "
                     "(1, 'D1', '1/1', ?, ?, ?, ?, 'A')"_s,
                     {cdfor, empfor, pedcom, QString::fromLatin1(valor)});
    };
    // Only these two match the order's supplier 7 of company 1, which gives 30 + 20 = 50. The
    // three rows after them name the same order but differ in company or supplier.
    titulo(7, 1, inicio, "30");
    titulo(7, 1, inicio, "20");
    titulo(7, 2, inicio, "1000"); // the same code in the other company
    titulo(9, 1, inicio, "500");  // another supplier
    titulo(8, 2, inicio, "300");  // the other order's supplier
    titulo(7, 1, fim, "7");

    // Returns the numbers in the order listed, for checking the sequence, together with the rows
    // keyed by number, for checking their fields.
    const auto listar = [&](stock::FiltroDosPedidos f) {
        QList<int> numeros;
        QMap<int, stock::PedidoListado> porNumero;
        for (const stock::PedidoListado &p : stock::ListarPedidosDeCompra(db(), f)) {
            numeros << p.nrreq;
            porNumero.insert(p.nrreq, p);
        }
        return std::pair{numeros, porNumero};
    };
    const auto [todos, listados] = listar({});
    // "Newest" goes by the order in which they were saved, not by date: the order dated the day
    // before was saved last and comes first.
    EXPECT_EQ(todos, (QList<int>{antes, depois, outraEmpresa, fim, inicio})) << "newest first";
    EXPECT_EQ(listados.value(inicio).titPagar, m("50"));
    EXPECT_EQ(listados.value(fim).titPagar, m("7"));
    // The payable of 300 has this order's supplier but names another order, so it is not added
    // here.
    EXPECT_EQ(listados.value(outraEmpresa).titPagar, Currency());
    EXPECT_EQ(listados.value(outraEmpresa).defor, u"PAPELARIA NORTE"_s) << "the order's own supplier row";
    EXPECT_EQ(listados.value(inicio).defor, u"PAPELARIA SUL"_s);

    stock::FiltroDosPedidos f;
    f.fornecedor = 7;
    f.empresaCadastro = 1;
    // One day given as both limits has to cover the whole day: the order at 23:59:30 is in, while
    // the one at midnight of the next day is out.
    f.de = f.ate = dia;
    EXPECT_EQ(listar(f).first, (QList<int>{fim, inicio}));
    f.empresaCadastro = 2;
    EXPECT_TRUE(listar(f).first.isEmpty()) << "supplier 7's row is company 1's";
    f.fornecedor = 8;
    EXPECT_EQ(listar(f).first, (QList<int>{outraEmpresa}));
    // The register company is still 2 at this point, yet orders with company 1 suppliers come
    // back, so it counts only together with a supplier code.
    f.fornecedor = 0;
    EXPECT_EQ(listar(f).first, (QList<int>{outraEmpresa, fim, inicio})) << "no supplier: every company's";
    // Without a first day the list is open towards the past, so the order of the day before joins;
    // the last day still keeps out the one of 25 March.
    f.de.reset();
    EXPECT_EQ(listar(f).first, (QList<int>{antes, outraEmpresa, fim, inicio}));
}

// The full-page order read back whole: every band's captions with the
// values of a fixture where supplier and carrier, the two dates, the
// totals, the discount, the freight and each line's packing differ.
TEST_P(PedidoDeCompraTest, PedidoImpressoLidoInteiro)
{
    // The e-mail is stored with blanks around it and printed without them. The registration has
    // ten digits, so the header shows it through the mask as 041234567-0 while the signature shows
    // it plain.
    db().command(QStringLiteral("UPDATE T_EMP SET FANTEMP = 'PAPELARIA CENTRAL', DEEMP = 'Central Comercio Ltda', "
                                "ENDEMP = 'Rua das Flores', NUMEMP = '120', BAIEMP = 'Centro', CEPEMP = '69005010', "
                                "DDDEMP = '92', FONEMP = '32334455', EMAILEMP = ' compras@central.com.br ', "
                                "IEEMP = '0412345670' WHERE CDEMP = 1"));
    db().command(QStringLiteral("UPDATE T_FOR SET ENDFOR = 'AV PAULISTA 900', BAIFOR = 'BELA VISTA', CIDFOR = "
                                "'SAO PAULO', DDDFOR = '11', FONEFOR = '33334444', FAXFOR = '33335555', CONTFOR = "
                                "'MARCIA' WHERE CDFOR = 7"));
    // The carrier is a row of the supplier table as well and is reached through codTrs. Its data
    // differ from those of supplier 7, so a swapped column on the page would be noticed.
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ENDFOR, BAIFOR, CIDFOR, ESTFOR, DDDFOR, "
                                "FONEFOR, FAXFOR) VALUES (3, 1, 'TRANSPORTES RIO NEGRO', 'RUA DO PORTO 5', 'EDUCANDOS', "
                                "'MANAUS', 'AM', '92', '36360000', '36361111')"));
    db().command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '30/60 DIAS')"));
    // This has to come before pedido(), because packing, weight and IPI are copied to the line
    // when it is posted.
    db().command(QStringLiteral("UPDATE T_ITENS SET QTEMBITEM = 4, PESOBR = 0.5, PERCIPI = 10 WHERE CDITEM = 10"));
    // The pens make 12 × 5 = 60 plus 6 of IPI, the paper 3 × 4 = 12, so the subtotal is 78. The
    // discount of 2 leaves 76; the freight of 15 is printed but not added. Packages are 12 / 4 + 3
    // / 1 = 6, and the weight is 12 × 0.5 = 6.
    PedidoDeCompra p = pedido({{10, "12", "5"}, {20, "3", "4"}});
    p.cabecalho.codTrs = 3;
    p.cabecalho.vlFre = m("15");
    p.cabecalho.vlDesc = m("2");
    p.cabecalho.obscmp = QStringLiteral("ENTREGA NA LOJA");
    p.cabecalho.obs2 = QStringLiteral("HORARIO COMERCIAL");
    p.cabecalho.obs3 = QStringLiteral("NOTA COM PEDIDO");
    const int nrreq = stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
    const QStringList linhas = linhasDoPdf(*stock::RelatorioDoPedidoDeCompra(db(), nrreq, 1, 1, {}));
    // Each line of the page, blanks folded, in the order printed.
    const QStringList esperadas{
        u"PAPELARIA CENTRAL Pedido de Compra Nº"_s,
        u"Central Comercio Ltda"_s,
        u"CNPJ: 11.222.333/0001-81 I.E: 041234567-0 0000001"_s,
        u"Após o faturamento deste, favor enviar antecipado cópia das notas fiscais"_s,
        u"RUA DAS FLORES, 120 - Centro e faturas com valores e vencimentos a serem pagos, informar também o"_s,
        u"número de nosso pedido no corpo das notas e faturas."_s,
        u"CEP:69005-010 - MANAUS/AM FONE:(92) 3233-4455"_s,
        u"Email:compras@central.com.br"_s,
        u"Data do Pedido 25/03/2024"_s,
        u"DADOS DO FORNECEDOR DADOS DA TRANSPORTADORA"_s,
        u"Nome: PAPELARIA SUL Nome: TRANSPORTES RIO NEGRO"_s,
        u"CNPJ: 44555666000100 I.E: 123 Endereço: RUA DO PORTO 5"_s,
        u"Endereço: AV PAULISTA 900 Bairro: EDUCANDOS"_s,
        u"Bairro: BELA VISTA Cidade: MANAUS - AM"_s,
        u"Cidade: SAO PAULO - SP Fone: 36360000"_s,
        u"Fone: 11 33334444 Fax: 36361111"_s,
        u"Fax: 33335555 Tipo Frete: FOB"_s,
        u"Contato: MARCIA Valor Frete: 15,00"_s,
        u"Código Qtde Und Emb Descrição Qtde / Emb Peso Kg Peso Total Preço IPI Total"_s,
        // Code, quantity, unit, packing, description, packages, unit and
        // total weight, price, IPI value, total with IPI.
        u"10 12 UN 4 CANETA 3,00 0,5 6 5,00 6,00 66,00"_s,
        u"20 3 UN 1 PAPEL 3,00 0 0 4,00 0,00 12,00"_s,
        u"OBSERVAÇÕES GERAIS Subtotal 78,00"_s,
        u"● ENTREGA NA LOJA Desconto 2,00"_s,
        u"● HORARIO COMERCIAL Total 76,00"_s,
        u"● NOTA COM PEDIDO Valor IPI: 6,00"_s,
        u"Embalagens 6"_s,
        u"Prazo de Pagamento: 30/60 DIAS"_s,
        u"Peso Total Kg: 6 Previsão de Chegada: 05/04/2024"_s,
        u"MATRIZ Departamento de Compras"_s,
        u"CNPJ: 11.222.333/0001-81 compras@central.com.br"_s,
        u"I.E: 0412345670"_s,
        u"Sistema Vendrix"_s,
    };
    // Whole lists are compared, so an extra, missing or moved line fails as much as a wrong value.
    // The failure message carries the page as it was read.
    EXPECT_EQ(linhas, esperadas) << linhas.join(u'\n').toStdString();
}

// The price quotation read back whole: the logged company's lines, the
// condition and the supplier shown on the screen, each line's code,
// description, quantity, unit and total weight with empty boxes for the
// supplier's price and total, the weight summed, and no price anywhere.
TEST_P(PedidoDeCompraTest, CotacaoLidaInteira)
{
    db().command(QStringLiteral("UPDATE T_EMP SET FANTEMP = 'PAPELARIA CENTRAL', DEEMP = 'Central Comercio Ltda', "
                                "ENDEMP = 'Rua das Flores', NUMEMP = '120', BAIEMP = 'Centro', CEPEMP = '69005010', "
                                "DDDEMP = '92', FONEMP = '32334455' WHERE CDEMP = 1"));
    // The other company gets a name of its own, so a heading taken from the wrong company would
    // not match.
    db().command(QStringLiteral("UPDATE T_EMP SET DEEMP = 'Filial Parintins Ltda' WHERE CDEMP = 2"));
    // The weights are read when the lines are posted: 12 × 0.5 = 6 and 3 × 0.25 = 0.75, together
    // 6.75.
    db().command(QStringLiteral("UPDATE T_ITENS SET PESOBR = 0.5 WHERE CDITEM = 10"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PESOBR = 0.25 WHERE CDITEM = 20"));
    // The order is never saved in this test; the quotation needs only the object in memory.
    PedidoDeCompra p = pedido({{10, "12", "5"}, {20, "3", "4"}});
    const QStringList linhas = linhasDoPdf(*stock::RelatorioDaCotacao(db(), p, 1, QStringLiteral("PAPELARIA SUL"),
                                                                      QStringLiteral("30/60 DIAS")));
    // Postal code and telephone are printed here as stored, unlike on the order, where they go
    // through masks. The lines for subtotal, discount and total carry no figure, since the
    // supplier is to fill them in.
    const QStringList esperadas{
        u"Central Comercio Ltda COTAÇÃO DE PREÇOS"_s,
        u"Rua das Flores - Centro - MANAUS/AM"_s,
        u"CEP: 69005010 - Fone: (92) 32334455"_s,
        u"Prazo de Pagamento: 30/60 DIAS"_s,
        u"Fornecedor: PAPELARIA SUL Dias de Validade"_s,
        u"Código Descrição Qtde Und. Peso Kg Preço Total"_s,
        u"10 CANETA 12 UN 6"_s,
        u"20 PAPEL 3 UN 0,75"_s,
        u"Peso Total: 6,75 Subtotal"_s,
        u"Desconto"_s,
        u"Total"_s,
        u"Favor remeter os preços juntamente com o desconto devido e assinatura do vendedor"_s,
        u"(do fornecedor) responsável pela cotação."_s,
        u"Vendedor"_s,
        u"Sistema Vendrix"_s,
    };
    EXPECT_EQ(linhas, esperadas) << linhas.join(u'\n').toStdString();
}

// The state registration of the header's company line goes through its
// mask "*********-*" when it fits there and whole when it is longer; the
// signature gives it as the register has it.
TEST_P(PedidoDeCompraTest, InscricaoEstadualDoCabecalhoPelaMascaraQuandoCabe)
{
    PedidoDeCompra p = pedido({{10, "1", "5"}});
    // One saved order serves the three cases, because the company's row is read again for each
    // printing.
    const int nrreq = stock::GravarPedidoDeCompra(db(), p, ambienteDoPedido);
    // The description of the rule is used as the trace of a failure, next to the stored
    // registration and the text the header has to show for it.
    struct Caso
    {
        const char *regra, *ie, *cabecalho;
    };
    const Caso casos[] = {
        {"ten digits take the mask's dash", "0412345670", "I.E: 041234567-0"},
        {"nine digits end with the value", "041234567", "I.E: 041234567"},
        {"twelve digits would be cut by the mask: whole", "110042490114", "I.E: 110042490114"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(QStringLiteral("UPDATE T_EMP SET IEEMP = ? WHERE CDEMP = 1"), {QString::fromLatin1(c.ie)});
        const QStringList linhas = linhasDoPdf(*stock::RelatorioDoPedidoDeCompra(db(), nrreq, 1, 1, {}));
        // The mask has room for ten characters, so twelve digits would lose their last two; nine
        // simply end before the dash. The trailing 0000001 is the order's number padded to seven
        // digits, which ties this check to the order being number 1.
        const QString cabecalho = u"CNPJ: 11.222.333/0001-81 "_s + QString::fromLatin1(c.cabecalho) + u" 0000001"_s;
        EXPECT_TRUE(linhas.contains(cabecalho)) << linhas.join(u'\n').toStdString();
        // contains() on the list compares whole lines, so the signature has to be exactly the
        // stored registration, without the dash the header gets in the ten-digit case.
        EXPECT_TRUE(linhas.contains(u"I.E: "_s + QString::fromLatin1(c.ie))) << "the signature";
    }
}

// GoogleTest runs the TEST_P cases only for a suite that has been instantiated, so they depend on
// this line; the two plain TEST cases run without it.
VX_DB_TEST_SUITE(PedidoDeCompraTest);

} // namespace
} // namespace vx::test
