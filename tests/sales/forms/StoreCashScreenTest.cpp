// "Caixa Recebimento - Movimento Lojas" by its buttons, on both engines: the
// store registers' entries of a day listed and filtered, marked, imported
// into the cash book once, and the conference printed (read back by
// pdftotext).
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "sales/forms/Tf_LancCx.h"
#include "sales/forms/TelasDoCaixa.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QColor>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Fixture with one day of store registers, 25/03/2024, and just enough around it to catch a wrong
// filter: a second cashier, an entry of the day before, one already imported and one cancelled.
// The tests rely on these exact numbers for their lists and totals.
class StoreCashScreenTest : public CashTest
{
protected:
    void semear() override
    {
        // The base rows come first; everything below adds to them.
        CashTest::semear();
        ConectarComoCaixa(contexto, info());
        // Carrier 3 is set as the wallet and is also inserted as CARTEIRA below. This decides
        // which entries keep their own history on import.
        contexto.config.SetCODCARTEIRA(3);
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('341', 'ITAU', 'S'), ('3', 'CARTEIRA', 'S')"_s);
        // Openings 12 and 13 share the day but not the cashier, and 11 has the cashier of 12 but
        // the day before, so filters by day and by cashier give different results.
        db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE) VALUES (11, 1, 'CAIXA1', '2024-03-24 08:00:00'), "
                     "(12, 1, 'CAIXA1', '2024-03-25 08:00:00'), (13, 1, 'CAIXA2', '2024-03-25 09:00:00')"_s);
        // The credits of the 25th are 50 + 30 + 20 + 5 = 105 and its only debit is 10, hence the
        // balance of 95 that the printed conference must show. ST is N for an entry still to
        // import, S for an imported one and C for a cancelled one.
        db().command(u"INSERT INTO T_CXDOC (NRLAN, CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, CDBAN, ST) VALUES "
                     "(1, 1, 12, 'D1', 100, 'VENDA 1', 50, 'C', 1, 0, 'N'), "
                     "(2, 1, 12, 'D2', 110, 'VENDA 2', 30, 'C', 2, 341, 'N'), "
                     "(3, 1, 13, 'D3', 5, 'RETIRADA', 10, 'D', 1, 3, 'N'), "
                     "(4, 1, 12, 'D4', 100, 'JA IMPORTADO', 20, 'C', 1, 3, 'S'), "
                     "(5, 1, 12, 'D5', 100, 'CANCELADO', 5, 'C', 1, 3, 'C'), "
                     "(6, 1, 11, 'D6', 100, 'ONTEM', 7, 'C', 1, 3, 'N')"_s);
    }
    void TearDown() override
    {
        // Undoes the connection settings made while seeding, before the base takes down the rest,
        // so they do not carry over into the next test.
        EsquecerConfiguracaoDeConexao();
        CashTest::TearDown();
    }
    std::unique_ptr<sales::Tf_LancCx> abrir()
    {
        // Day, company and carrier are handed over as properties and must be set before show(),
        // since the list is expected to be filled once it returns. The caller owns the screen.
        auto t = std::make_unique<sales::Tf_LancCx>(contexto);
        t->setProperty("dia", QDate(2024, 3, 25));
        t->setProperty("cdemp", 1);
        t->setProperty("codpor", 3);
        t->show();
        return t;
    }
    // The row of the entry `nrlan` in the list, -1 when it is not listed.
    static int linhaDe(const sales::Tf_LancCx &t, qint64 nrlan)
    {
        // The index found here is also used as a row of the grid, so the tests count on Entradas()
        // and the grid being in the same order.
        for (int l = 0; l < t.Entradas().size(); ++l)
            if (t.Entradas().at(l).nrlan == nrlan)
                return l;
        return -1;
    }
    static QList<qint64> lancamentos(const sales::Tf_LancCx &t)
    {
        QList<qint64> n;
        for (const auto &e : t.Entradas())
            n << e.nrlan;
        // Sorted by number, so these checks say which entries are listed and nothing about their
        // order. Tests about order read Entradas() directly.
        std::sort(n.begin(), n.end());
        return n;
    }

    // Members are built from top to bottom and destroyed in reverse, so the temporary home exists
    // before the context is made and is removed after it.
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{m_relogio};
};

// A past day of the cash book stays that day when "Visualizar" lists again.
TEST_P(StoreCashScreenTest, VisualizarDeUmDiaPassadoFicaNoDia)
{
    // Built by hand because abrir() always takes the 25th. Entry 6, a credit, is the only one
    // seeded on the 24th.
    auto t = std::make_unique<sales::Tf_LancCx>(contexto);
    t->setProperty("dia", QDate(2024, 3, 24));
    t->setProperty("cdemp", 1);
    t->setProperty("codpor", 3);
    t->show();
    EXPECT_EQ(lancamentos(*t), QList<qint64>{6});
    // Button 0 shows credits, 1 debits and 2 both.
    t->RadioGroup1->button(0)->click();
    EXPECT_EQ(lancamentos(*t), QList<qint64>{6}) << "Créditos of that day only";
    t->RadioGroup1->button(2)->click();
    EXPECT_EQ(lancamentos(*t), QList<qint64>{6}) << "Ambos of that day only";
    t->RadioGroup1->button(1)->click();
    EXPECT_EQ(lancamentos(*t), QList<qint64>{}) << "no debit that day";
}

TEST_P(StoreCashScreenTest, ListaFiltraImportaUmaVezEImprime)
{
    auto t = abrir();
    EXPECT_EQ(lancamentos(*t), (QList<qint64>{1, 2, 3, 4, 5})) << "the day's entries, not yesterday's";
    EXPECT_EQ(t->grade->item(0, 6)->text().isEmpty(), false) << "ST";
    t->RadioGroup1->button(1)->click();
    EXPECT_EQ(lancamentos(*t), QList<qint64>{3}) << "Débitos";
    t->RadioGroup1->button(2)->click();
    EXPECT_EQ(lancamentos(*t).size(), 5);
    // A blank item and then the two cashiers who opened a register that day.
    ASSERT_EQ(t->cbusu->count(), 3);
    EXPECT_EQ(t->cbusu->itemText(2), u"CAIXA2"_s);
    t->cbusu->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to send it for the screen to list again.
    emit t->cbusu->activated(2);
    EXPECT_EQ(lancamentos(*t), QList<qint64>{3}) << "the cashier's openings";
    // Back to the blank cashier before printing, so that the conference covers all five entries.
    t->cbusu->setCurrentIndex(0);
    emit t->cbusu->activated(0);

    // The conference, printed with its totals.
    QTest::mouseClick(t->BitBtn3, Qt::LeftButton);
    // The dialog recorder keeps the path of each document the screen opens, which is how the
    // printed file is found.
    ASSERT_EQ(caixas.opened().size(), 1);
    QProcess p;
    // The final dash sends the text to standard output, and -layout keeps the columns of a line
    // together.
    p.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened()[0], u"-"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // 105,00 counts the imported and the cancelled entry too: the conference sums what is listed,
    // not what can still be imported.
    for (const QString &s : {u"RELATÓRIO DE CONFERÊNCIA DO CAIXA"_s, u"EMP: 1"_s, u"VENDA 2"_s, u"105,00"_s, u"10,00"_s,
                             u"95,00"_s})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();

    // Everything marked but the cancelled entry; the imported one stays out.
    QTest::mouseClick(t->BitBtn2, Qt::LeftButton);
    // The first answer is for the question, the second for the summary, which appears because
    // entry 4 was marked but left out.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(t->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().at(caixas.texts().size() - 2),
              u"Tem certeza que deseja importar a movimentação como crédito para o portador CARTEIRA?"_s);
    EXPECT_EQ(caixas.shown().at(caixas.shown().size() - 2).caption, u"Confirmação"_s);
    // Entries 1, 2 and 3 go in, and entry 4 is counted as left out. Entry 5 does not appear in the
    // count because it was never marked.
    EXPECT_EQ(caixas.last().text, u"3 lançamento(s) importado(s); 1 já importado(s) ou cancelado(s) ficaram de fora."_s);
    EXPECT_EQ(t->result(), QDialog::Accepted);
    QSqlQuery q = db().exec(u"SELECT NUMDOC, HISTO, STATUS, CODPOR, VALOR, CDEMP FROM T_FLUXOCX ORDER BY NUMDOC"_s);
    QStringList livro;
    // Text is trimmed and amounts go through Currency, so padded columns or a different numeric
    // type from the driver do not change the comparison.
    while (q.next())
        livro << u"%1|%2|%3|%4|%5|%6"_s.arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                            q.value(2).toString().trimmed(), q.value(3).toString(),
                                            Currency::fromVariant(q.value(4)).toString(2), q.value(5).toString());
    // Ends the active statement before the same connection is used for the next queries.
    q.finish();
    // D1 has carrier 0 and D3 carrier 3; both keep their history. D2 belongs to carrier 341, so
    // under the wallet it is booked as a transfer.
    EXPECT_EQ(livro, (QStringList{u"D1|VENDA 1|C|3|50,00|1"_s, u"D2|TRANS CX P/ CARTEIRA|C|3|30,00|1"_s,
                                  u"D3|RETIRADA|D|3|10,00|1"_s}));
    // The three just imported plus entry 4, which had the state S from the start.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE ST = 'S'"_s), 4);
    // Each on its register's day, with the entry's own account and payment type.
    q = db().exec(u"SELECT NUMDOC, CODRED, CDTPG, DATALAN FROM T_FLUXOCX ORDER BY NUMDOC"_s);
    QStringList contas;
    while (q.next())
        contas << u"%1|%2|%3|%4"_s.arg(q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString(),
                                       procedures::sql::dateTime(q.value(3)).date().toString(u"dd/MM/yyyy"_s));
    q.finish();
    EXPECT_EQ(contas, (QStringList{u"D1|100|1|25/03/2024"_s, u"D2|110|2|25/03/2024"_s, u"D3|5|1|25/03/2024"_s}));

    // Opened again: nothing of it goes in a second time, and what went in
    // is painted silver.
    t = abrir();
    // Entries 1 to 4 are imported by now and painted silver; the cancelled entry 5 is not, so the
    // count is 4 out of 5 rows.
    int prateadas = 0;
    for (int l = 0; l < t->grade->rowCount(); ++l)
        if (t->grade->item(l, 1)->foreground().color() == QColor(0xC0, 0xC0, 0xC0))
            ++prateadas;
    EXPECT_EQ(prateadas, 4);
    QTest::mouseClick(t->BitBtn2, Qt::LeftButton);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(t->BitBtn1, Qt::LeftButton);
    // Everything was marked and confirmed a second time, yet the book still holds the same three
    // rows: the state S keeps an entry out.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 3);
}

// The carrier chosen in the cash book is a number; the register keeps its
// code as typed ("0341"): the import finds it all the same, books the
// carrier's own entries under their history and the others as a transfer
// to it.
TEST_P(StoreCashScreenTest, ImportarAchaOPortadorGuardadoComZerosAEsquerda)
{
    // Only the carrier's code changes; entry 2 still refers to 341. The match between 341 and 0341
    // therefore has to be made by number and not by text.
    db().command(u"UPDATE T_BCO SET CDBAN = '0341', DEBAN = 'ITAU AGENCIA' WHERE CDBAN = '341'"_s);
    auto t = std::make_unique<sales::Tf_LancCx>(contexto);
    t->setProperty("dia", QDate(2024, 3, 25));
    t->setProperty("cdemp", 1);
    t->setProperty("codpor", 341);
    t->show();
    t->grade->setFocus();
    // Space toggles the box of the current cell, and column 7 holds the box. Only entries 1 and 2
    // are marked.
    for (const qint64 nrlan : {1, 2}) {
        t->grade->setCurrentCell(linhaDe(*t, nrlan), 7);
        QTest::keyClick(t->grade, Qt::Key_Space);
    }
    caixas.clear();
    // One answer is enough: no marked entry is left out, so no summary follows the question. The
    // exact comparison of the texts below checks this.
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(t->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Tem certeza que deseja importar a movimentação como crédito para o portador ITAU AGENCIA?"_s});
    EXPECT_EQ(t->result(), QDialog::Accepted);
    QSqlQuery q = db().exec(u"SELECT NUMDOC, HISTO, STATUS, CODPOR, VALOR FROM T_FLUXOCX ORDER BY NUMDOC"_s);
    QStringList livro;
    while (q.next())
        livro << u"%1|%2|%3|%4|%5"_s.arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                         q.value(2).toString().trimmed(), q.value(3).toString(),
                                         Currency::fromVariant(q.value(4)).toString(2));
    q.finish();
    // The reverse of the import into the wallet: entry 2 now belongs to the chosen carrier and
    // keeps its history, while entry 1, with carrier 0, becomes the transfer.
    EXPECT_EQ(livro, (QStringList{u"D1|TRANS CX P/ ITAU AGENCIA|C|341|50,00"_s, u"D2|VENDA 2|C|341|30,00"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE ST = 'S'"_s), 3) << "the two imported and the one before";
}

// "Visualizar" lists by status and state; "Caixa:" only the entries with a
// payment type, of the chosen cashier's openings (of any, for the blank
// item).
TEST_P(StoreCashScreenTest, VisualizarOrdenaPorStatusECaixaSoListaLancamentosComTipo)
{
    // Entry 9 leaves CDTPG out, so it has no payment type; otherwise it is an ordinary debit of
    // register 12.
    db().command(u"INSERT INTO T_CXDOC (NRLAN, CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDBAN, ST) VALUES "
                 "(9, 1, 12, 'D9', 5, 'SEM TIPO', 3, 'D', 3, 'N')"_s);
    auto t = abrir();
    // Unlike lancamentos(), this keeps the order of the screen.
    const auto emOrdem = [&t] {
        QList<qint64> n;
        for (const auto &e : t->Entradas())
            n << e.nrlan;
        return n;
    };
    EXPECT_EQ(lancamentos(*t), (QList<qint64>{1, 2, 3, 4, 5, 9}));
    t->RadioGroup1->button(0)->click();
    // States sort as letters: C for entry 5, then N for 1 and 2, then S for 4.
    EXPECT_EQ(emOrdem(), (QList<qint64>{5, 1, 2, 4})) << "Créditos, by state";
    t->RadioGroup1->button(2)->click();
    EXPECT_EQ(emOrdem(), (QList<qint64>{5, 1, 2, 4, 3, 9})) << "Ambos, credits first";
    t->cbusu->setCurrentIndex(0);
    emit t->cbusu->activated(0);
    // Entry 9 drops out although no cashier is chosen: picking any item of this box, even the
    // blank one, asks for a payment type.
    EXPECT_EQ(lancamentos(*t), (QList<qint64>{1, 2, 3, 4, 5})) << "the blank cashier: entries with a payment type";
    t->cbusu->setCurrentIndex(1);
    emit t->cbusu->activated(1);
    // Entry 3 is in CAIXA2's register. Entry 6 is CAIXA1's too, but of the day before, so the day
    // still applies.
    EXPECT_EQ(lancamentos(*t), (QList<qint64>{1, 2, 4, 5})) << "CAIXA1's opening";
}

// The conference as printed: every title and column of each entry, the
// totals, on Letter paper; an empty day prints its zero totals.
TEST_P(StoreCashScreenTest, AConferenciaImpressaTrazCadaColunaESeusTotais)
{
    // Runs a tool on the PDF and returns its lines. The first argument is the program and the path
    // goes after the options; pdftotext also needs a dash to write to standard output. Blank lines
    // are dropped and runs of spaces reduced to one, so column widths do not matter.
    const auto ler = [](const QString &pdf, const QStringList &args) {
        QProcess p;
        p.start(args.first(), args.mid(1) << pdf << (args.first() == u"pdftotext"_s ? QStringList{u"-"_s} : QStringList{}));
        EXPECT_TRUE(p.waitForFinished(60000));
        QStringList linhas;
        for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
            if (!l.simplified().isEmpty())
                linhas << l.simplified();
        return linhas;
    };
    auto t = abrir();
    t->grade->setCurrentCell(0, 1);
    QTest::mouseClick(t->BitBtn3, Qt::LeftButton);
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_EQ(QFileInfo(caixas.opened()[0]).fileName(), u"Relatorio.pdf"_s);
    const QStringList texto = ler(caixas.opened()[0], {u"pdftotext"_s, u"-layout"_s});
    const QString todo = texto.join(u'\n');
    // The list is searched for whole lines, not for parts of them, so a missing or an extra column
    // in any row makes the check fail.
    for (const QString &l : {u"RELATÓRIO DE CONFERÊNCIA DO CAIXA"_s, u"DATA: 25/03/2024 EMP: 1"_s,
                             u"NR CX DOCUMENTO CONTA HISTÓRICO T. PAGAMENTO VALOR ST"_s,
                             u"12 D1 CAIXA VENDA 1 DINHEIRO 50,00 C"_s, u"12 D2 CARTOES VENDA 2 CARTAO 30,00 C"_s,
                             u"13 D3 RETIRADA DE CAIXA RETIRADA DINHEIRO 10,00 D"_s,
                             u"12 D4 CAIXA JA IMPORTADO DINHEIRO 20,00 C"_s, u"12 D5 CAIXA CANCELADO DINHEIRO 5,00 C"_s,
                             u"CRÉDITOS --> 105,00"_s, u"DÉBITOS --> 10,00"_s, u"TOTAL DO CAIXA 95,00"_s})
        EXPECT_TRUE(texto.contains(l)) << l.toStdString() << "\n" << todo.toStdString();
    // Letter paper is 8.5 by 11 inches, which at 72 points to the inch gives 612 by 792.
    EXPECT_TRUE(ler(caixas.opened()[0], {u"pdfinfo"_s}).join(u'\n').contains(u"612 x 792 pts (letter)"_s));

    t = std::make_unique<sales::Tf_LancCx>(contexto);
    // No register was opened on the 20th, so the list is empty and printing must still produce a
    // document.
    t->setProperty("dia", QDate(2024, 3, 20));
    t->setProperty("cdemp", 1);
    t->show();
    ASSERT_TRUE(t->Entradas().isEmpty());
    QTest::mouseClick(t->BitBtn3, Qt::LeftButton);
    // The recorder goes on counting from the first print, so the empty day's document is the
    // second one, at index 1.
    ASSERT_EQ(caixas.opened().size(), 2);
    const QStringList vazio = ler(caixas.opened()[1], {u"pdftotext"_s, u"-layout"_s});
    for (const QString &l : {u"DATA: 20/03/2024 EMP: 1"_s, u"CRÉDITOS --> 0,00"_s, u"DÉBITOS --> 0,00"_s,
                             u"TOTAL DO CAIXA 0,00"_s})
        EXPECT_TRUE(vazio.contains(l)) << l.toStdString() << "\n" << vazio.join(u'\n').toStdString();
}

// A row is marked by a click on its box or by Space on it, and what the box
// shows is what "Importar" takes; a cancelled row's box does not change.
TEST_P(StoreCashScreenTest, OQueACaixaMostraMarcadoEOQueImporta)
{
    auto t = abrir();
    const auto linha = [&t](qint64 nrlan) { return linhaDe(*t, nrlan); };
    // Rows are looked up by entry number because the list is not in that order.
    const int venda = linha(1), cancelada = linha(5), outra = linha(2);
    // A fatal check: a row of -1 has no item in the grid, and the helpers below would use a null
    // pointer.
    ASSERT_GE(venda, 0);
    ASSERT_GE(cancelada, 0);
    ASSERT_GE(outra, 0);
    // The check box is the last column, after "ST".
    const auto caixa = [&t](int l) { return t->grade->item(l, 7)->checkState(); };
    // Clicked all across the box's cell.
    const auto clicar = [&t](int l) {
        const QRect r = t->grade->visualItemRect(t->grade->item(l, 7));
        for (int x = r.left() + 1; x < r.right(); x += 3) {
            QTest::mouseClick(t->grade->viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
            QTest::mouseClick(t->grade->viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
        }
        QTest::mouseClick(t->grade->viewport(), Qt::LeftButton, {}, r.center());
    };
    t->grade->setFocus();
    t->grade->setCurrentCell(venda, 7);
    QTest::keyClick(t->grade, Qt::Key_Space);
    EXPECT_EQ(caixa(venda), Qt::Checked) << "Space marks the row";
    t->grade->setCurrentCell(cancelada, 7);
    QTest::keyClick(t->grade, Qt::Key_Space);
    EXPECT_EQ(caixa(cancelada), Qt::Unchecked) << "Space on a cancelled row";
    clicar(cancelada);
    EXPECT_EQ(caixa(cancelada), Qt::Unchecked) << "a click on a cancelled row";
    clicar(outra);
    EXPECT_EQ(caixa(outra), Qt::Checked) << "an odd number of clicks marks it";
    // Another odd number of clicks takes the mark away again, which leaves the sale marked by
    // Space as the only row to import.
    clicar(outra);
    EXPECT_EQ(caixa(outra), Qt::Unchecked);

    caixas.answer(u"Sim"_s);
    QTest::mouseClick(t->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().value(0),
              u"Tem certeza que deseja importar a movimentação como crédito para o portador CARTEIRA?"_s);
    // The total is checked as well as the document, so an import of the unmarked row would show
    // up.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE NUMDOC = 'D1'"_s), 1) << "the row marked by Space, and only it";
}

// The grid: the titled columns in their order and the check box last; the
// list by payment type's name, an entry without one first on either
// engine.
TEST_P(StoreCashScreenTest, AGradeTrazAsColunasEmOrdemEACaixaPorUltimo)
{
    // Entry 9 has neither a payment type nor a state, to test where missing values are placed in
    // both orders.
    db().command(u"INSERT INTO T_CXDOC (NRLAN, CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDBAN, ST) VALUES "
                 "(9, 1, 12, 'D9', 5, 'SEM TIPO', 3, 'D', 3, NULL)"_s);
    auto t = abrir();
    QStringList titulos;
    for (int c = 0; c < t->grade->columnCount(); ++c)
        titulos << t->grade->horizontalHeaderItem(c)->text();
    // The spaces inside some titles belong to the comparison, and the box column has an empty
    // title.
    EXPECT_EQ(titulos, (QStringList{u"Nº CX"_s, u"Documento"_s, u" Conta"_s, u" Histórico"_s, u"Valor "_s,
                                    u"Pagamento"_s, u"ST"_s, u""_s}));
    QList<qint64> ordem;
    for (const auto &e : t->Entradas())
        ordem << e.nrlan;
    // Entry 9 has no type and 2 is CARTAO. The rest are DINHEIRO: the credits 5, 1 and 4 by their
    // states C, N and S, then the debit 3.
    EXPECT_EQ(ordem, (QList<qint64>{9, 2, 5, 1, 4, 3})) << "no type, CARTAO, then DINHEIRO by status and state";
    const int l = linhaDe(*t, 2);
    ASSERT_GE(l, 0);
    QStringList celulas;
    for (int c = 0; c < t->grade->columnCount(); ++c)
        celulas << t->grade->item(l, c)->text();
    // The account and the payment type appear by name, not by code: 110 is CARTOES and 2 is
    // CARTAO. The box cell has a check state but no text.
    EXPECT_EQ(celulas, (QStringList{u"12"_s, u"D2"_s, u"CARTOES"_s, u"VENDA 2"_s, u"30,00"_s, u"CARTAO"_s, u"C"_s,
                                    QString()}));
    EXPECT_EQ(t->grade->item(l, 7)->checkState(), Qt::Unchecked);
    t->RadioGroup1->button(2)->click();
    ordem.clear();
    for (const auto &e : t->Entradas())
        ordem << e.nrlan;
    // SQL leaves the place of NULL in a sort to the engine, so this fixes it: entry 9 comes before
    // entry 3, whose state is N.
    EXPECT_EQ(ordem, (QList<qint64>{5, 1, 2, 4, 9, 3})) << "Visualizar: a debit without a state before the others";
}

// In the counter's conference "Caixa:" chooses among the period's cashiers,
// past the counter's register; "Visualizar" narrows to the register again.
TEST_P(StoreCashScreenTest, NaConferenciaOCaixaEscolhidoOlhaAlemDoCaixaDoBalcao)
{
    sales::Tf_LancCx t(contexto);
    // A register number and its opening date, in place of day and company, open the screen as the
    // conference of that one register.
    t.setProperty("codabe", 12);
    t.setProperty("abertura", QDate(2024, 3, 25));
    t.show();
    ASSERT_EQ(lancamentos(t), (QList<qint64>{1, 2, 4, 5}));
    ASSERT_EQ(t.cbusu->count(), 3);
    ASSERT_EQ(t.cbusu->itemText(2), u"CAIXA2"_s);
    t.cbusu->setCurrentIndex(2);
    emit t.cbusu->activated(2);
    // The chosen cashier replaces the limit to register 12: entry 3 belongs to register 13.
    EXPECT_EQ(lancamentos(t), QList<qint64>{3}) << "CAIXA2's register of the day";
    t.cbusu->setCurrentIndex(0);
    emit t.cbusu->activated(0);
    EXPECT_EQ(lancamentos(t), (QList<qint64>{1, 2, 3, 4, 5})) << "the blank cashier: every register of the period";
    t.RadioGroup1->button(1)->click();
    // Entry 3 is the only debit of the day and sits in register 13, so an empty list proves that
    // the limit to register 12 is back.
    EXPECT_TRUE(lancamentos(t).isEmpty()) << "Débitos of the counter's register alone";
    t.RadioGroup1->button(2)->click();
    EXPECT_EQ(lancamentos(t), (QList<qint64>{1, 2, 4, 5}));
}

// The screen in the theme's background colour.
TEST_P(StoreCashScreenTest, ATelaTemOFundoDoTema)
{
    // Set before the screen is built, because the colour is expected right after construction,
    // without show().
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    sales::Tf_LancCx t(contexto);
    EXPECT_EQ(t.palette().color(QPalette::Window), contexto.estilo.BackgroundColor);
    // Qt paints the background of a child widget from its palette only when this is on, so the
    // colour alone would not be enough for an embedded screen.
    EXPECT_TRUE(t.autoFillBackground());
}

// Opened on a register, the screen only checks entries: the buttons that import and that mark
// everything are hidden. This is asked after show(), since before it no child counts as visible.
TEST_P(StoreCashScreenTest, AConferenciaDoCaixaNaoImporta)
{
    sales::Tf_LancCx t(contexto);
    t.setProperty("codabe", 12);
    t.setProperty("abertura", QDate(2024, 3, 25));
    t.show();
    EXPECT_EQ(lancamentos(t), (QList<qint64>{1, 2, 4, 5})) << "the register's own entries";
    EXPECT_FALSE(t.BitBtn1->isVisible());
    EXPECT_FALSE(t.BitBtn2->isVisible());
}

// "Cancelar" opens the payment-order cancellation once per marked entry,
// only with the cursor on an entry of a payment order, and reads the list
// again afterwards.
TEST_P(StoreCashScreenTest, CancelarAbreOCancelamentoDeCadaOrdemMarcada)
{
    // Two entries of type CL with order numbers 41 and 42. The second is already imported, which
    // does not keep it from being cancelled.
    db().command(u"INSERT INTO T_CXDOC (NRLAN, CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, CDBAN, ST, "
                 "TIPO, CODORDEM) VALUES (7, 1, 12, 'O41', 100, 'ordem do joao', 12.5, 'D', 1, 3, 'N', 'CL', 41), "
                 "(8, 1, 12, 'O42', 100, 'ordem da ana', 7, 'D', 1, 3, 'S', 'CL', 42)"_s);
    auto t = abrir();
    const auto linha = [&t](qint64 nrlan) { return linhaDe(*t, nrlan); };
    ASSERT_GE(linha(7), 0);
    ASSERT_GE(linha(8), 0);
    t->Marcar(linha(7), true);
    t->Marcar(linha(8), true);
    // The cursor on an entry that is no payment order's: nothing opens.
    t->grade->setCurrentCell(linha(1), 1);
    QTest::mouseClick(t->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    QStringList vistos;
    // Each handler serves one window, so two are queued. They write to vistos by reference, and it
    // stays alive until the click below has returned.
    for (int i = 0; i < 2; ++i)
        modais.expect([&vistos](QWidget *w) {
            auto *d = qobject_cast<sales::TF_CancelarOrdemPagamento *>(w);
            ASSERT_NE(d, nullptr);
            vistos << u"%1|%2|%3|%4|%5|%6|%7"_s.arg(d->tipo, d->st, QString::number(d->nrlan), QString::number(d->codcx),
                                                     d->lbnumero->text(), d->lbnome->text(), d->lbvalor->text());
            // Closes the window without cancelling anything, so both entries are still there to be
            // counted when the list is read again.
            d->reject();
        });
    t->grade->setCurrentCell(linha(7), 1);
    QTest::mouseClick(t->btnCancelar, Qt::LeftButton);
    // Type, state, entry, register, order number, name and value as the window received them.
    // Order 41 is padded to 0000041, the name is put in upper case and 12.5 becomes R$ 12,50.
    EXPECT_EQ(vistos, (QStringList{u"CL|N|7|12|0000041|ORDEM DO JOAO|R$ 12,50"_s,
                                   u"CL|S|8|12|0000042|ORDEM DA ANA|R$ 7,00"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // The five seeded entries of the day and the two added here.
    EXPECT_EQ(t->Entradas().size(), 7) << "the list read again";
}

// Only the entries of a payment order go to its cancellation: a sale and
// an entry of another kind of order marked beside it open nothing, so no
// collection is cancelled under a number that is not its own.
TEST_P(StoreCashScreenTest, CancelarSoLevaAoCancelamentoOsLancamentosDeOrdem)
{
    // Entry 8 also carries an order number, 42, but its type is PG. The number alone must not be
    // taken for a collection's.
    db().command(u"INSERT INTO T_CXDOC (NRLAN, CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, CDBAN, ST, "
                 "TIPO, CODORDEM) VALUES (7, 1, 12, 'O41', 100, 'ordem do joao', 12.5, 'D', 1, 3, 'N', 'CL', 41), "
                 "(8, 1, 12, 'P42', 100, 'pagamento', 9, 'D', 1, 3, 'N', 'PG', 42)"_s);
    auto t = abrir();
    const auto linha = [&t](qint64 nrlan) { return linhaDe(*t, nrlan); };
    for (const qint64 nrlan : {1, 7, 8})
        t->Marcar(linha(nrlan), true);
    QStringList vistos;
    // Only one window is expected; one for the sale or for entry 8 would be counted as unexpected.
    modais.expect([&vistos](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CancelarOrdemPagamento *>(w);
        ASSERT_NE(d, nullptr);
        vistos << u"%1|%2|%3"_s.arg(d->tipo, QString::number(d->nrlan), d->lbnumero->text());
        d->reject();
    });
    t->grade->setCurrentCell(linha(7), 1);
    QTest::mouseClick(t->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(vistos, QStringList{u"CL|7|0000041"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no cancellation for the sale or the other order";
}

// The cash book of another company lists that company's registers alone
// and imports under it, the amount whole though the grid shows two
// decimals; a cancelled entry is painted red from its register number to
// its value.
TEST_P(StoreCashScreenTest, OutraEmpresaImportaSoOSeuCaixaComOValorInteiro)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (2, 'LOJA NORTE LTDA', 'NORTE')"_s);
    db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE) VALUES (14, 2, 'CAIXA9', '2024-03-25 10:00:00')"_s);
    // Entry 21 belongs to company 1 but sits in a register of company 2, so neither company's list
    // may show it.
    db().command(u"INSERT INTO T_CXDOC (NRLAN, CDEMP, CODCX, NRDOC, CODRED, HISTO, VALOR, STATUS, CDTPG, CDBAN, ST) VALUES "
                 "(20, 2, 14, 'N1', 100, 'VENDA NORTE', 12.3456, 'C', 1, 0, 'N'), "
                 "(21, 1, 14, 'N2', 100, 'OUTRA EMPRESA', 8, 'C', 1, 0, 'N')"_s);
    {
        auto t = abrir();
        const int l = linhaDe(*t, 5);
        ASSERT_GE(l, 0);
        // Columns 0 to 4 run from the register number to the value; payment type and state, in 5
        // and 6, keep another colour.
        for (int c = 0; c <= 4; ++c)
            EXPECT_EQ(t->grade->item(l, c)->foreground().color(), QColor(Qt::red)) << c;
        for (int c = 5; c <= 6; ++c)
            EXPECT_NE(t->grade->item(l, c)->foreground().color(), QColor(Qt::red)) << c;
        EXPECT_EQ(linhaDe(*t, 20), -1);
        EXPECT_EQ(linhaDe(*t, 21), -1) << "an entry of another company than its register's";
    }
    auto t = std::make_unique<sales::Tf_LancCx>(contexto);
    t->setProperty("dia", QDate(2024, 3, 25));
    t->setProperty("cdemp", 2);
    t->setProperty("codpor", 3);
    t->show();
    ASSERT_EQ(lancamentos(*t), QList<qint64>{20});
    EXPECT_EQ(t->grade->item(0, 4)->text(), u"12,35"_s);
    // The blank item, CAIXA1, CAIXA2 and CAIXA9: the cashiers are those of the day in both
    // companies, although the entries are limited to one.
    ASSERT_EQ(t->cbusu->count(), 4) << "the cashiers of the day";
    t->Marcar(0, true);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(t->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(t->result(), QDialog::Accepted);
    QSqlQuery q = db().exec(u"SELECT CDEMP, NUMDOC, HISTO, CODPOR, VALOR FROM T_FLUXOCX"_s);
    QStringList livro;
    while (q.next())
        livro << u"%1|%2|%3|%4|%5"_s.arg(q.value(0).toString(), q.value(1).toString().trimmed(),
                                         q.value(2).toString().trimmed(), q.value(3).toString(),
                                         Currency::fromVariant(q.value(4)).toString(4));
    q.finish();
    // The grid rounds 12.3456 to 12,35, but the book must get all four decimals, so the import
    // cannot take its amount from the cell's text.
    EXPECT_EQ(livro, QStringList{u"2|N1|VENDA NORTE|3|12,3456"_s});
    // Entry 20 and entry 4, which was seeded as imported.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE ST = 'S'"_s), 2);
}

// Supplies the parameters for the cases above; without it none of them would run.
VX_DB_TEST_SUITE(StoreCashScreenTest);

} // namespace
} // namespace vx::test
