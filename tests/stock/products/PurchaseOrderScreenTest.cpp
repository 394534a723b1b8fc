/*
 * Drives the confirmation and consultation windows through their widgets and compares what they
 * show with what reaches the database. Message boxes, modal dialogs, lookups, releases, exports
 * and previews are answered or recorded by test doubles. A reply has to be prepared before the
 * click or key that needs it, because the dialog opens and closes inside that call. Most tests end
 * by checking that no modal window appeared that they had not announced.
 */
#include "core/db/ConnectionFile.h"
#include "core/report/DisplayList.h"
#include "stock/forms/TF_ConfPedCompra.h"
#include "stock/forms/Tf_ConsPedCmp.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/stock/products/PurchaseOrderFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Runs the windows over the inventory database with the two fixture orders already in it.
class PurchaseOrderScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    // The stock setting is switched on here; without it a confirmation would leave balances and
    // attended quantities alone.
    void conectado() override
    {
        CriarPedidosDeCompra(db());
        contexto.config.SetEstoquePorPedCMP(u"S"_s);
    }
    // Types into the cell's editor and confirms with Enter.
    static void digitarNaCelula(QTableWidget *grade, int linha, int coluna, const QString &texto)
    {
        // The cell's editor is reached as the widget holding the focus, so the window must be
        // shown and active before this is called.
        grade->setFocus();
        grade->setCurrentCell(linha, coluna);
        QTest::keyClick(grade, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        // Selects the current text so that typing replaces it; otherwise "1" could be added to the
        // proposed "4,00".
        if (auto *e = qobject_cast<QLineEdit *>(editor))
            e->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

// Follows order 70 from the list to its authorisation in two confirmations: one cake first, then
// the three left.
TEST_P(PurchaseOrderScreenTest, AConfirmationTypedOnTheGridPostsWhatWasAttended)
{
    stock::TF_ConfPedCompra f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.ini->text(), u"04/05/2026"_s);
    // The start date opens on the clock's day, and both orders are older (20 April and 2 May), so
    // it is emptied to list them.
    f.ini->clear();
    f.btConsultar->click();
    ASSERT_EQ(f.Pedidos().size(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"MOINHO SUL"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"64,00"_s);
    // The first order is current after the query, so its two items are already loaded.
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    EXPECT_EQ(f.lbPedido->text(), u"00000070"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"13,00"_s); // flour over every store
    // The attended column opens with the pending quantity, so confirming without typing accepts
    // the whole remainder.
    EXPECT_EQ(f.DBGrid2->item(1, 6)->text(), u"4,00"_s);
    // Only "Atendido" is editable; one cake arrived.
    EXPECT_FALSE(f.DBGrid2->item(1, 5)->flags() & Qt::ItemIsEditable);
    // A "." typed in the cell is the decimal comma.
    digitarNaCelula(f.DBGrid2, 1, 6, u"0.5"_s);
    EXPECT_EQ(f.DBGrid2->item(1, 6)->text(), u"0,5"_s);
    digitarNaCelula(f.DBGrid2, 1, 6, u"1"_s);
    EXPECT_EQ(f.DBGrid2->item(1, 6)->text(), u"1"_s);
    caixas.answer(u"Sim"_s);
    f.btConfirmar->click();
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Confirma a autorização do pedido de compras"_s));
    // 10 + 6 flour as proposed, and below it 5 + 1 cakes as typed.
    EXPECT_EQ(saldo(1, 10), c("16"));
    EXPECT_EQ(saldo(1, 20), c("6"));
    // The order stays with the three cakes still pending.
    ASSERT_EQ(f.Pedidos().size(), 2);
    // The flour is complete and gone; the cakes show 4 - 1 = 3.
    ASSERT_EQ(f.Itens().size(), 1);
    EXPECT_EQ(f.Itens().first().pendente, c("3"));
    // The rest, as proposed: the order leaves the list.
    caixas.answer(u"Sim"_s);
    // Nothing is typed this time: the proposed 3 completes the row and the order is authorised.
    f.btConfirmar->click();
    ASSERT_EQ(f.Pedidos().size(), 1);
    EXPECT_EQ(f.Pedidos().first().nrreq, 71);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP WHERE NRREQ = 70 AND AUTORIZADO = 'S' AND USUAUTORIZ = 'CAIXA1'"_s),
              1);
    // A quantity that is no number is refused before anything is asked.
    digitarNaCelula(f.DBGrid2, 0, 6, u"x"_s);
    caixas.answer(u"OK"_s);
    f.btConfirmar->click();
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Quantidade atendida inválida"_s));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Walks the consultation window through its main commands in one session: list, export, items,
// cancellation with and without the release, and printing.
TEST_P(PurchaseOrderScreenTest, TheConsultationListsExportsShowsItemsAndCancelsWithTheReason)
{
    db().command(u"UPDATE T_PEDCMP SET STAREQ = 'N' WHERE NRREQ = 70"_s);
    db().command(u"UPDATE T_PEDCMP SET STAREQ = 'E' WHERE NRREQ = 71"_s);
    stock::Tf_ConsPedCmp f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.btOK->click();
    ASSERT_EQ(f.Resultado().pedidos.size(), 2);
    EXPECT_EQ(f.lbTotal->text(), u"69,00"_s);
    // Column 14 is the last of the grid's fifteen; row 1 is order 71.
    EXPECT_EQ(f.grade->item(1, 14)->foreground().color(), QColor(Qt::blue)); // concluded
    f.btExcel->click();
    // One row of titles and one for each of the two orders.
    ASSERT_EQ(dialogos.exportado.size(), 3);
    EXPECT_EQ(dialogos.exportado.first().mid(0, 5),
              (QStringList{u"Emp"_s, u"Pedido"_s, u"Emissao"_s, u"Fornecedor"_s, u"Produtos"_s}));
    EXPECT_EQ(dialogos.exportado.first().at(7), u"ST"_s);
    // F5 on the list: the order's items.
    int linhasDosItens = -1;
    // The handler runs while the dialog is open and has to close it, or the key press further down
    // would not return. The count starts at -1, so a dialog that never opened cannot pass for an
    // empty one.
    modais.expect([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), u"Pedido de Compra Nº 70"_s);
        linhasDosItens = w->findChild<QTableWidget *>()->rowCount();
        static_cast<QDialog *>(w)->reject();
    });
    f.grade->setFocus();
    QTest::keyClick(f.grade, Qt::Key_F5);
    EXPECT_EQ(linhasDosItens, 2);
    // Cancelled with a reason of more than 40 characters.
    dialogos.liberacao.ok = true;
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        d->setTextValue(u"fornecedor sem estoque para entregar ate o fim do mes"_s);
        d->accept();
    });
    f.btCancelar->click();
    // The cancellation asked for a release first, under this mode and title.
    EXPECT_EQ(dialogos.liberacoes.last().modo, 1);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Cancelar Pedido Compra"_s);
    EXPECT_EQ(f.Resultado().pedidos.first().stareq, u"C"_s);
    // The label shows the reason in capitals, while the column keeps it as typed; both stop at 40
    // characters.
    EXPECT_EQ(f.lbMotivo->text(), u"FORNECEDOR SEM ESTOQUE PARA ENTREGAR ATE"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP WHERE NRREQ = 70 AND STAREQ = 'C' AND "
                     "OBS3 = 'fornecedor sem estoque para entregar ate'"_s),
              1);
    // Without the release nothing changes.
    dialogos.liberacao.ok = false;
    // Moves to order 71, which is concluded and must stay so once the release is denied.
    f.grade->setCurrentCell(1, 0);
    caixas.answer(u"OK"_s);
    f.btCancelar->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"Operação abortada pelo usuário!"_s));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP WHERE NRREQ = 71 AND STAREQ = 'E'"_s), 1);
    // Listing only the cancelled ones.
    f.cbSt->setCurrentText(u"Cancelado"_s);
    f.btOK->click();
    // Order 70 is the one match, since the refused cancellation left 71 out of this status.
    ASSERT_EQ(f.Resultado().pedidos.size(), 1);
    f.btImprimir->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The supplier's pending items: the caption after the system's information
// text, and the printout on Letter paper with the logged company's logo (the
// other company's logo differs in size, so a swap shows); a logo file that
// is gone leaves the picture out.
TEST_P(PurchaseOrderScreenTest, ThePendingItemsPrintOnLetterWithTheLoggedCompanysLogo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString daLoja = pasta.filePath(u"loja2.png"_s), daMatriz = pasta.filePath(u"matriz.png"_s);
    // The size identifies the picture later on: 64 x 16 for the logged company, 20 x 20 for the
    // other.
    QImage logo(64, 16, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(daLoja));
    QImage outro(20, 20, QImage::Format_RGB32);
    outro.fill(Qt::red);
    ASSERT_TRUE(outro.save(daMatriz));
    db().command(u"UPDATE T_EMP SET LOCALLOGO = ? WHERE CDEMP = 2"_s, {daLoja});
    db().command(u"UPDATE T_EMP SET LOCALLOGO = ? WHERE CDEMP = 1"_s, {daMatriz});
    // Order 70 belongs to company 1, so logging in as company 2 also shows that the logo does not
    // follow the order. It is set before the window is created.
    contexto.empresa.SetCDEMP(2);
    stock::Tf_ConsPedCmp f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.btOK->click();
    ASSERT_EQ(f.Resultado().pedidos.first().nrreq, 70);
    // Opens the pending items of the first order with F6, prints from inside that dialog, closes
    // it and returns its title. The title is read in the handler, while the dialog still exists.
    const auto imprimirPendentes = [&] {
        QString titulo;
        modais.expect([&](QWidget *w) {
            titulo = w->windowTitle();
            w->findChild<QPushButton *>(u"btImprimir"_s)->click();
            static_cast<QDialog *>(w)->reject();
        });
        f.grade->setFocus();
        f.grade->setCurrentCell(0, 0);
        QTest::keyClick(f.grade, Qt::Key_F6);
        return titulo;
    };
    EXPECT_EQ(imprimirPendentes(), u"Vendrix 1.0 ::: Itens Pendente"_s);
    ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
    const report::DisplayPage &pagina = dialogos.visualizado.pages.first();
    EXPECT_NEAR(pagina.sizeMm.width(), 215.9, 0.01) << "Letter, portrait";
    EXPECT_NEAR(pagina.sizeMm.height(), 279.4, 0.01);
    // Gathers the sizes of the pictures drawn for the logo's control; the comparison below then
    // requires exactly one, of the right size.
    QList<QSize> figuras;
    for (const report::DisplayItem &i : pagina.items)
        if (i.kind == report::DisplayItem::Kind::Image && i.control == u"logotipo"_s)
            figuras << i.image.size();
    EXPECT_EQ(figuras, QList<QSize>{QSize(64, 16)}) << "the logged company's logo";
    const QStringList textos = pagina.texts();
    EXPECT_TRUE(textos.contains(u"Lista de Itens Pendentes"_s)) << textos.join(u" | "_s).toStdString();
    EXPECT_TRUE(textos.contains(u"Nome: MOINHO SUL"_s)) << textos.join(u" | "_s).toStdString();
    // Nothing of order 70 has been attended: 6 flour + 4 cakes.
    EXPECT_TRUE(textos.contains(u"Total Pendente: 10"_s)) << textos.join(u" | "_s).toStdString();

    QFile::remove(daLoja);
    imprimirPendentes();
    // The preview must come from the second printout. Had it not been replaced, the first one's
    // logo would still be found and the loop below would fail.
    ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
    for (const report::DisplayItem &i : dialogos.visualizado.pages.first().items)
        EXPECT_NE(i.control, u"logotipo"_s) << "no picture without its file";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Before any "OK" the print and the export work on the empty result; after
// it each status has its colour: pending black, concluded blue, cancelled grey.
TEST_P(PurchaseOrderScreenTest, AnEmptyResultPrintsAndExportsAndEachStatusHasItsColour)
{
    stock::Tf_ConsPedCmp f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.btImprimir->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    const QStringList textos = dialogos.visualizado.pages.first().texts();
    EXPECT_TRUE(textos.contains(u"RELATÓRIO DE PEDIDOS DE COMPRA"_s)) << textos.join(u" | "_s).toStdString();
    EXPECT_TRUE(textos.contains(u"0 PEDIDOS"_s)) << textos.join(u" | "_s).toStdString();
    f.btExcel->click();
    ASSERT_EQ(dialogos.exportado.size(), 1) << "the titles only";
    // The titles are exported even without orders, one for each of the fifteen columns.
    EXPECT_EQ(dialogos.exportado.first().size(), 15);

    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, FPGTO, DTREQ, TOTNF, STAREQ) VALUES "
                 "(72, 1, 9, 1, 1, ?, 7, 'C')"_s,
                 {QDateTime(QDate(2026, 5, 3), QTime(8, 0))});
    // The new order needs an item, because the consultation leaves out orders that have none.
    db().command(u"INSERT INTO T_ITPEDCMP (REGISTRO, NRREQ, CDEMP, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) VALUES "
                 "(721, 72, 1, 10, 1, 2, 0, 3)"_s);
    db().command(u"UPDATE T_PEDCMP SET STAREQ = 'N' WHERE NRREQ = 70"_s);
    db().command(u"UPDATE T_PEDCMP SET STAREQ = 'E' WHERE NRREQ = 71"_s);
    f.cbord->setCurrentText(u"Pedido"_s); // a change of order consults at once
    ASSERT_EQ(f.Resultado().pedidos.size(), 3);
    // In order-number sequence: 70 pending, 71 concluded, 72 cancelled.
    const QList<QColor> cores{QColor(Qt::black), QColor(Qt::blue), QColor(Qt::gray)};
    // Columns 0, 3 and 14 sample the start, the middle and the end of each row, so a colour given
    // to the status cell alone would not pass.
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna : {0, 3, 14})
            EXPECT_EQ(f.grade->item(linha, coluna)->foreground().color(), cores.at(linha))
                << "order " << f.grade->item(linha, 1)->text().toStdString() << ", column " << coluna;
    // 64 + 5 + 7: a cancelled order still counts in the total when it is listed.
    EXPECT_EQ(f.lbTotal->text(), u"76,00"_s);
    f.grade->setCurrentCell(2, 0);
    EXPECT_TRUE(f.lbMotivo->text().isEmpty()) << "no reason was stored";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A cancellation stops, writing nothing, when the reason box is cancelled or
// the reason is only blanks; each with its message, the cursor in the list.
TEST_P(PurchaseOrderScreenTest, ACancellationWithoutAReasonWritesNothing)
{
    // Gives both orders a known status and reason, and the next line gives each product an
    // expected quantity, so that any write by the cancellation changes a count.
    db().command(u"UPDATE T_PEDCMP SET STAREQ = 'N', OBS3 = 'ANTES'"_s);
    db().command(u"UPDATE T_ITENS SET QTDEPRVCHE = 6"_s);
    stock::Tf_ConsPedCmp f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.btOK->click();
    ASSERT_EQ(f.Resultado().pedidos.size(), 2);
    // The release is granted, so the reason is what stops the cancellation.
    dialogos.liberacao.ok = true;
    const struct
    {
        const char *regra;
        bool aceita;
        const char *motivo;
        QString mensagem;
    } casos[] = {
        {"the box cancelled", false, "sem motivo", u"\nOperação abortada pelo usuário!"_s},
        {"a reason of blanks", true, "    ", u"\nPara seu maior controle, informe o motivo do cancelamento!"_s},
    };
    // The first case types a usable reason and then cancels the box, so the text must be ignored;
    // the second accepts the box with nothing but blanks.
    for (const auto &c : casos) {
        // Empties the recorded messages, so that the comparison below sees this case's message and
        // no earlier one.
        caixas.clear();
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"Motivo de Cancelamento"_s);
            EXPECT_EQ(d->labelText(), u"Informe aqui:"_s);
            d->setTextValue(QString::fromLatin1(c.motivo));
            if (c.aceita)
                d->accept();
            else
                d->reject();
        });
        // This answers the message that follows the reason box.
        caixas.answer(u"OK"_s);
        f.btCancelar->click();
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem}) << c.regra;
        EXPECT_EQ(f.focusWidget(), f.grade) << c.regra;
        // Both orders still match, in status and in reason.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP WHERE STAREQ = 'N' AND OBS3 = 'ANTES'"_s), 2) << c.regra;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE QTDEPRVCHE = 6"_s),
                  contar(u"SELECT COUNT(*) FROM T_ITENS"_s))
            << c.regra;
        EXPECT_EQ(f.Resultado().pedidos.first().stareq, u"N"_s) << c.regra;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// An order's items in the order they were recorded, with their titles and
// formats; Esc in the grid closes the dialog.
TEST_P(PurchaseOrderScreenTest, AnOrdersItemsAreListedAndEscClosesThem)
{
    // Fractions with one and three decimals show how the grid writes quantities.
    db().command(u"UPDATE T_ITPEDCMP SET QTSOL = 2.5, QTATE = 1.125 WHERE REGISTRO = 702"_s);
    stock::Tf_ConsPedCmp f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.btOK->click();
    ASSERT_EQ(f.Resultado().pedidos.first().nrreq, 70);
    QStringList titulos, linhas;
    bool fechou = false;
    modais.expect([&](QWidget *w) {
        auto *g = w->findChild<QTableWidget *>();
        ASSERT_NE(g, nullptr);
        // Titles and cells are copied here because the dialog is closed before the comparisons
        // run.
        for (int c = 0; c < g->columnCount(); ++c)
            titulos << g->horizontalHeaderItem(c)->text();
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < g->columnCount(); ++c)
                l << g->item(r, c)->text();
            linhas << l.join(u'|');
        }
        g->setFocus();
        // The key goes to the grid, which has the focus, and not to the dialog itself.
        QTest::keyClick(g, Qt::Key_Escape);
        fechou = !w->isVisible();
        // If Esc did not close the dialog it is closed here, so the test fails on its check
        // instead of waiting for ever.
        if (!fechou)
            static_cast<QDialog *>(w)->reject();
    });
    f.btItens->click();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Descrição"_s, u"Und"_s, u"Compra"_s, u"Solicitada"_s, u"Atendida"_s}));
    // Prices have two decimals; quantities show as many as they need (6, 2,5 and 1,125). The
    // flour's attended quantity is null in the table and appears as 0.
    EXPECT_EQ(linhas, (QStringList{u"10|FARINHA|KG|4,00|6|0"_s, u"20|BOLO|UN|10,00|2,5|1,125"_s}));
    EXPECT_TRUE(fechou) << "Esc in the grid";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F2 in any filter looks the supplier up and puts its code in "Fornecedor".
TEST_P(PurchaseOrderScreenTest, F2InAnyFilterLooksTheSupplierUp)
{
    stock::Tf_ConsPedCmp f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The code the lookup double hands back as the chosen supplier.
    dialogos.resposta = u"9"_s;
    // The other filters in turn; "Fornecedor" itself (Edit1) is the target and not in the list.
    for (QWidget *w : std::initializer_list<QWidget *>{f.ini, f.fin, f.cbemp, f.Edit2, f.Edit3, f.nota, f.ped, f.cbSt,
                                                       f.cbord}) {
        // Emptied each time, so the 9 found below was put there by this round's lookup.
        f.Edit1->clear();
        dialogos.pedidos.clear();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1) << w->objectName().toStdString();
        EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_for"_s);
        EXPECT_EQ(dialogos.pedidos.first().campoRetorno, u"cdfor"_s);
        EXPECT_EQ(f.Edit1->text(), u"9"_s) << w->objectName().toStdString();
        // The focus moves from the filter where F2 was pressed to the supplier's field.
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1) << w->objectName().toStdString();
    }
    // The button beside "Fornecedor" does the same.
    f.Edit1->clear();
    dialogos.pedidos.clear();
    // A different answer from the one above, so a code left over from the loop could not pass.
    dialogos.resposta = u"8"_s;
    EXPECT_EQ(f.btF2Fornecedor->text(), u"F2"_s);
    f.btF2Fornecedor->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_for"_s);
    EXPECT_EQ(dialogos.pedidos.first().titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s}));
    EXPECT_EQ(f.Edit1->text(), u"8"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The list printed as consulted: the period line, the titles, each order's
// columns in the printout's order and the count and sums of the summary.
TEST_P(PurchaseOrderScreenTest, TheOrderListPrintsItsPeriodColumnsAndSums)
{
    // The figures agree with the order's total: 70 of products less 6 of discount is 64. Carrier 8
    // is the supplier record whose name is printed.
    db().command(u"UPDATE T_PEDCMP SET EMPFAT = 1, TOTPRO = 70, VLDESC = 6, PESOBR = 12.5, NRNFC = '5501', CODTRS = 8 "
                 "WHERE NRREQ = 70"_s);
    db().command(u"UPDATE T_PEDCMP SET EMPFAT = 2, TOTPRO = 5, VLDESC = 0, PESOBR = 3.25 WHERE NRREQ = 71"_s);
    stock::Tf_ConsPedCmp f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The dates go in before the sort order is changed, because that change runs the query and
    // there is no click on OK. The period covers both orders.
    f.ini->setText(u"01/04/2026"_s);
    f.fin->setText(u"31/05/2026"_s);
    f.cbord->setCurrentText(u"Pedido"_s);
    ASSERT_EQ(f.Resultado().pedidos.size(), 2);
    f.btImprimir->click();
    ASSERT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
    const report::DisplayPage &pagina = dialogos.visualizado.pages.first();
    EXPECT_GT(pagina.sizeMm.width(), pagina.sizeMm.height()) << "landscape";
    // Joining the page's texts with a separator lets one search check that the values of a line
    // stand next to each other and in sequence.
    const QString texto = pagina.texts().join(u" | "_s);
    for (const QString &t :
         {u"RELATÓRIO DE PEDIDOS DE COMPRA"_s, u"PERÍODO DE 01/04/2026 A 31/05/2026"_s, u"EMP"_s, u"PEDIDO"_s,
          u"EMISSÃO"_s, u"FORNECEDOR"_s, u"PRV CHEG"_s, u"PRODUTOS"_s, u"DESCONTO"_s, u"PEDIDO/NF"_s,
          u"PRZ PAGAMENTO"_s, u"Nº NOTA"_s, u"PESO KG"_s, u"TRANSPORTADORA"_s})
        EXPECT_TRUE(pagina.texts().contains(t)) << t.toStdString() << " in " << texto.toStdString();
    // Order 70's line, in the printout's order of columns.
    const QStringList linha{u"1"_s,     u"70"_s,      u"02/05/2026"_s, u"MOINHO SUL"_s, u"10/05/2026"_s,
                            u"70,00"_s, u"6,00"_s,    u"64,00"_s,      u"30 DIAS"_s,    u"5501"_s,
                            u"DISTRIBUIDORA MOINHO"_s, u"12,50"_s};
    // Values come in this order: products 70,00, discount 6,00, total 64,00. A swapped or missing
    // column breaks the match.
    EXPECT_TRUE(texto.contains(linha.join(u" | "_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"2 PEDIDOS"_s)) << texto.toStdString();
    // The summary adds up the two orders: 64 + 5 here, and 12.5 + 3.25 = 15.75 kg below.
    EXPECT_TRUE(texto.contains(u"69,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"15,75"_s)) << texto.toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(PurchaseOrderScreenTest);

} // namespace
} // namespace vx::test
