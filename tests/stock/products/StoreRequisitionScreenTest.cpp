/*
 * Drives the screens for requisitions and reservations between stores by keys and clicks, then
 * checks the widgets, the message boxes, the printed pages and the rows left in the database. The
 * screens share the fixture's contexto, whose store, rights and style are set before a screen is
 * built. Replies go in before the action that needs them: caixas answers message boxes, modais
 * handles input dialogs, and dialogos decides releases and keeps the last printout. Dates come
 * from the test clock relogio, so rows written with it fall in the period the lists open with.
 * Store 1 is the logged store throughout.
 */
#include "core/db/ConnectionFile.h"
#include "core/report/Renderer.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TStyles.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_ReservaProd.h"
#include "stock/forms/Tf_CadReq.h"
#include "stock/forms/Tf_reqitem.h"
#include "stock/inventory/RequisicoesDeLojas.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/EsperaNaTela.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class StoreRequisitionScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetAPELIDO(u"CENTRO"_s);
        // Registers the screens by name in contexto.telas, which the menu test at the end relies
        // on.
        stock::setupStockScreens(contexto.telas);
    }
    // Sends real key events, so the field's own key handling runs, and confirms with Return. The
    // keys are added to any text already in the field, so a caller clears or selects it first when
    // it must be replaced.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // "cditem qtdesol st empven>cdemp" of every requisition line.
    QStringList requisicoes()
    {
        // AUTOCOD order gives the rows in the order they were written. The cancellation reason
        // comes last in the string, and the trim removes the blank left when there is none.
        QSqlQuery q = db().exec(u"SELECT CDITEM, QTDESOL, ST, EMPVEN, CDEMP, MOTCANC FROM T_REQVEN ORDER BY AUTOCOD"_s);
        QStringList r;
        while (q.next())
            r << u"%1 %2 %3 %4>%5 %6"_s.arg(q.value(0).toString(),
                                            Currency::fromVariant(q.value(1)).toInvariantString(2),
                                            q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                                            q.value(5).toString())
                     .trimmed();
        return r;
    }
    // The requisitions screen shown, listing what the logged store asked of store 2.
    static void listarOQuePedimosALoja2(stock::Tf_reqitem &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        f.cbemp3->setText(u"2"_s);
        f.BitBtn5->click();
    }
    // Writes a requisition of one line directly, without a screen, and returns its number. Note
    // the order: GravarRequisicao takes the supplying store first and the asking store second, so
    // requisitar(1, 2, ...) is stored as "1>2", store 1 asking store 2.
    qint64 requisitar(qint64 de, qint64 para, qint64 cditem, const char *qtde)
    {
        stock::LinhaRequisitada l;
        l.cditem = cditem;
        l.empitem = 1;
        l.deitem = u"X"_s;
        l.qtdesol = c(qtde);
        return stock::GravarRequisicao(db(), {para, de, u"ANA"_s, {}, {l}}, relogio).numero;
    }
};

TEST_P(StoreRequisitionScreenTest, ARequisitionTypedByKeysIsSavedWhole)
{
    // The QPointer turns null once the screen has been destroyed, which is how the end of the test
    // sees that saving closed it.
    QPointer<stock::Tf_CadReq> f = new stock::Tf_CadReq(contexto);
    f->show();
    QApplication::setActiveWindow(f);
    // The logged store is never offered as the supplier.
    ASSERT_EQ(f->emp2->count(), 2);
    EXPECT_EQ(f->emp2->itemText(0), u"002 - CENTRO SUL"_s);
    EXPECT_EQ(f->LbEmp->text(), u"001 - CENTRO"_s);
    // The date is that of the test clock, not of the machine.
    EXPECT_EQ(f->LbDt->text(), u"04/05/2026"_s);
    // Flour: 3 at store 2; 5 asked is cut to 3.
    digitar(f->DBEdit1, u"10"_s);
    EXPECT_EQ(f->DBEdit2->text(), u"FARINHA"_s);
    EXPECT_EQ(f->DBTSaldo->text(), u"3"_s);
    // A code that is found moves the focus on to the quantity, and an accepted line brings it back
    // to the code for the next item.
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit4);
    caixas.answer(u"OK"_s);
    // Selected first, so that a typed key replaces what the field holds. The letter is refused
    // with a message.
    f->DBEdit4->selectAll();
    QTest::keyClick(f->DBEdit4, Qt::Key_A);
    EXPECT_EQ(caixas.texts().last(), u"\rInforme somente números ou a vírgula!"_s);
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit4, u"5"_s);
    EXPECT_EQ(caixas.texts().last(),
              u"1-Este item não pode ser requisitado abaixo do saldo de estoque!\nQuantidade Disponível: 3"_s);
    ASSERT_EQ(f->Lista().size(), 1);
    // The line enters the list with the quantity available, 3, although 5 was typed and a message
    // shown.
    EXPECT_EQ(f->Lista().first().qtdesol, c("3"));
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit1);
    // Again by code: refused as a repeat.
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit1, u"10"_s);
    EXPECT_EQ(caixas.texts().last(), u"Este item já encontra-se na lista."_s);
    // Cake has nothing at store 2: not found with "only with balance"; found
    // in red without it, taken, and dropped by the quantity test.
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit2, u"BOL"_s);
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Produto não encontrado!"_s));
    // With the box cleared the search also returns products that the supplying store has none of,
    // and red marks them in the grid.
    f->CheckBox2->setChecked(false);
    digitar(f->DBEdit2, u"BOL"_s);
    ASSERT_TRUE(f->EmPesquisa());
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red));
    // A digit pressed in the results grid takes a row, ends the search and puts its code in the
    // code field.
    QTest::keyClick(f->DBGrid1, Qt::Key_1);
    EXPECT_FALSE(f->EmPesquisa());
    EXPECT_EQ(f->DBEdit1->text(), u"20"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBEdit4, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().last().contains(u"Quantidade Disponível: 0"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(f->Lista().size(), 1);
    // Store 2 sells 1 flour before the save: the line is cut to what is left.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 2 WHERE CDITEM = 10 AND CDEMP = 2"_s);
    // The balance was lowered only now because the list must already hold 3: lowered earlier,
    // typing would have capped the line at 2 and the check made at saving would not be reached.
    f->Edit1->setText(u"PARA SEXTA"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBEdit1, Qt::Key_F4);
    EXPECT_EQ(QApplication::focusWidget(), f->Button1);
    // Saving reads the balance again, finds 2 against the 3 in the list, warns, and still writes
    // the line with 2.
    f->Button1->click();
    EXPECT_TRUE(caixas.texts().last().startsWith(u"3-Não Existe Saldo Disponível Para Este Item!"_s));
    EXPECT_EQ(requisicoes(), QStringList{u"10 2.00 A 1>2"_s});
    // The logged user is stored both as user and as manager, and the number is below zero.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN WHERE OBS = 'PARA SEXTA' AND CODUSU = 'CAIXA1' AND "
                     "GERENTE = 'CAIXA1' AND NRVEN < 0"_s),
              1);
    VX_ESPERAR(f.isNull()); // the screen closed after the save
}

// The manufacturer found by code is shown only to a user holding the right;
// one taken from the search results is shown to everyone.
TEST_P(StoreRequisitionScreenTest, TheManufacturerByCodeNeedsItsRight)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'MOINHO SUL' WHERE CDITEM = 10"_s);
    for (const bool concedido : {false, true}) {
        SCOPED_TRACE(concedido);
        // The rights are replaced before the screen is built. In the case without the right the
        // user still holds another one, so the blank manufacturer comes from the missing right and
        // not from an empty list.
        contexto.direitos = shell::DireitosDoUsuario(
            u"CAIXA1"_s, false, concedido ? QStringList{u"PedidodeVendasVerfabricante1"_s} : QStringList{u"Clientes1"_s});
        stock::Tf_CadReq f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        digitar(f.DBEdit1, u"10"_s);
        ASSERT_EQ(f.DBEdit2->text(), u"FARINHA"_s);
        EXPECT_EQ(f.DBEdit6->text(), concedido ? u"MOINHO SUL"_s : QString());
        QTest::keyClick(f.DBEdit1, Qt::Key_Escape);
    }
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"Clientes1"_s});
    stock::Tf_CadReq f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // The same user without the right now searches by description, and the row taken from the grid
    // brings the manufacturer along.
    digitar(f.DBEdit2, u"FAR"_s);
    ASSERT_TRUE(f.EmPesquisa());
    QTest::keyClick(f.DBGrid1, Qt::Key_1);
    EXPECT_EQ(f.DBEdit1->text(), u"10"_s);
    EXPECT_EQ(f.DBEdit6->text(), u"MOINHO SUL"_s);
}

TEST_P(StoreRequisitionScreenTest, EscInTheCodeFieldClosesWithoutSaving)
{
    QPointer<stock::Tf_CadReq> f = new stock::Tf_CadReq(contexto);
    f->show();
    QApplication::setActiveWindow(f);
    digitar(f->DBEdit1, u"10"_s);
    digitar(f->DBEdit4, u"1"_s);
    ASSERT_EQ(f->Lista().size(), 1);
    // The line is still only in the screen's own list at this point. Nothing reaches the table
    // before the save button, so closing leaves no row behind.
    QTest::keyClick(f->DBEdit1, Qt::Key_Escape);
    VX_ESPERAR(f.isNull());
    EXPECT_TRUE(requisicoes().isEmpty());
}

TEST_P(StoreRequisitionScreenTest, TheRequisitionsScreenRefusesOtherStoresAndCancelsWithItsReason)
{
    const qint64 deLa = requisitar(2, 1, 10, "1");   // store 2 asks the logged store
    const qint64 nossa = requisitar(1, 2, 10, "2");  // the logged store asks store 2
    requisitar(1, 2, 10, "1");
    QPointer<stock::Tf_reqitem> f = new stock::Tf_reqitem(contexto);
    f->show();
    QApplication::setActiveWindow(f);
    // The supplying store starts as the logged one and the period starts today, so the first
    // listing shows what others asked of store 1, here a single requisition.
    EXPECT_EQ(f->cbemp3->text(), u"1"_s);
    EXPECT_EQ(f->ini->text(), u"04/05/2026"_s);
    f->BitBtn5->click();
    ASSERT_EQ(f->Linhas().size(), 1);
    EXPECT_EQ(f->Linhas().first().nrven, deLa);
    EXPECT_EQ(f->lbSolicitante->text(), u"Solicitante: ANA - CENTRO SUL"_s);
    // Another store's requisition: refused before any release is asked.
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"não poderá ser baixada"_s));
    EXPECT_TRUE(dialogos.liberacoes.isEmpty());
    // Printing for the own store needs a user.
    caixas.answer(u"OK"_s);
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Você terá que escolher um usuário!"_s);

    // The own requisitions, asked of store 2.
    f->cbemp3->setText(u"2"_s);
    f->BitBtn5->click();
    ASSERT_EQ(f->Linhas().size(), 2);
    caixas.answer(u"OK"_s);
    // No user has been chosen yet, but the message is about the company: that check comes before
    // the one for the user.
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Você poderá imprimir as requisições feitas apenas para a sua empresa!"_s);
    // A refused release changes nothing.
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    // Cancelling asks for a release of mode 8 and hands over the requisition's number. The
    // write-off further down uses mode 9.
    EXPECT_EQ(dialogos.liberacoes.last().modo, 8);
    EXPECT_EQ(dialogos.liberacoes.last().textoInformado, QString::number(nossa));
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Cancelamento não realizado"_s));
    // Released: the reason, then "Sim" and "Não" (this line only).
    dialogos.liberacao.ok = true;
    // Registered before the click because the reason dialog is modal and holds the click until it
    // is closed. An ASSERT inside the lambda leaves only the lambda, not the test.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        d->setTextValue(u"COMPRADO EM OUTRO LUGAR"_s);
        d->accept();
    });
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    // Row 0 is the requisition of quantity 2, the one stored in nossa. The other one must keep its
    // status.
    f->DBGrid1->setCurrentCell(0, 0);
    f->BitBtn2->click();
    EXPECT_EQ(requisicoes(), (QStringList{u"10 1.00 A 2>1"_s, u"10 2.00 C 1>2 COMPRADO EM OUTRO LUGAR"_s,
                                          u"10 1.00 A 1>2"_s}));
    // The listing ran again: the cancelled line is gone from the default.
    EXPECT_EQ(f->Linhas().size(), 1);
    // Write-off of the whole requisition after the release.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn1->click();
    EXPECT_EQ(dialogos.liberacoes.last().modo, 9);
    // The write-off turns the status from A to B. It falls on the requisition of quantity 1, the
    // one line still listed after the cancellation.
    EXPECT_EQ(requisicoes().last(), u"10 1.00 B 1>2"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // This screen was not closed by its own actions, so the test destroys it.
    delete f;
}

// The company field takes digits, so a leading zero still names the logged
// store: "01" prints what was asked of store 1, "02" is refused as store 2.
TEST_P(StoreRequisitionScreenTest, ThePrintoutReadsTheCompanyFieldAsANumber)
{
    requisitar(2, 1, 10, "1");
    struct Caso
    {
        QString empresa;
        bool imprime;
    };
    for (const Caso &caso : {Caso{u"1"_s, true}, Caso{u"01"_s, true}, Caso{u"2"_s, false}, Caso{u"02"_s, false}}) {
        SCOPED_TRACE(caso.empresa.toStdString());
        dialogos.visualizado = {};
        // The texts pile up over the cases, so each case compares with the count at its start. The
        // last printout is cleared above for the same reason: an old one would hide a print that
        // did not happen.
        const qsizetype mensagens = caixas.texts().size();
        stock::Tf_reqitem f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        f.cbemp3->setText(caso.empresa);
        f.cbusu->setFocus();
        f.cbusu->setCurrentText(u"ANA"_s);
        // A reply is prepared only for the refused cases, where a box opens. The printing ones
        // must add no message at all.
        if (!caso.imprime)
            caixas.answer(u"OK"_s);
        f.BitBtn4->click();
        if (caso.imprime) {
            EXPECT_EQ(caixas.texts().size(), mensagens);
            // BitBtn5 was not pressed: printing runs the listing itself.
            ASSERT_EQ(f.Linhas().size(), 1);
            EXPECT_EQ(dialogos.visualizado.pages.size(), 1);
        } else {
            ASSERT_EQ(caixas.texts().size(), mensagens + 1);
            EXPECT_EQ(caixas.texts().last(), u"Você poderá imprimir as requisições feitas apenas para a sua empresa!"_s);
            EXPECT_TRUE(dialogos.visualizado.pages.isEmpty());
        }
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Cancelling the reason box and giving a blank reason are both refused with
// their whole message, the focus back on the grid and the line untouched.
TEST_P(StoreRequisitionScreenTest, TheCancellationReasonRefusalsAreShownWhole)
{
    requisitar(1, 2, 10, "2");
    // Without a granted release the cancellation would stop before the reason is asked, and
    // neither message below could appear.
    dialogos.liberacao.ok = true;
    struct Caso
    {
        bool aceita;
        QString motivo, mensagem;
    };
    // The first case types a reason and then rejects the dialog, so the text must be ignored. The
    // second accepts three spaces, which count as no reason.
    for (const Caso &caso : {Caso{false, u"DESISTI"_s, u"\rOperação abortada pelo usuário!"_s},
                             Caso{true, u"   "_s, u"\rPara seu maior controle, informe o motivo do cancelamento!"_s}}) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        stock::Tf_reqitem f(contexto);
        listarOQuePedimosALoja2(f);
        ASSERT_EQ(f.Linhas().size(), 1);
        // The focus starts on the button, so finding it on the grid afterwards shows that the
        // screen moved it.
        f.BitBtn2->setFocus();
        modais.expect([caso](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"Motivo de Cancelamento"_s);
            EXPECT_EQ(d->labelText(), u"Informe aqui:"_s);
            d->setTextValue(caso.motivo);
            if (caso.aceita)
                d->accept();
            else
                d->reject();
        });
        caixas.answer(u"OK"_s);
        f.BitBtn2->click();
        EXPECT_EQ(caixas.texts().last(), caso.mensagem);
        EXPECT_EQ(f.focusWidget(), f.DBGrid1);
        EXPECT_EQ(requisicoes(), QStringList{u"10 2.00 A 1>2"_s});
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A printout of two pages: each page's header shows the observation of the
// first line printed on it, and its page number after "Página# ".
TEST_P(StoreRequisitionScreenTest, EachPrintedPageShowsItsOwnFirstLinesObservation)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // Each pass writes a requisition of its own with one line and its own observation, so a
    // printed number leads to exactly one "OBS n". Store 2 asks store 1, which matches the company
    // the screen opens with, and 70 lines are enough to spill onto a second page.
    for (int i = 1; i <= 70; ++i) {
        stock::LinhaRequisitada l;
        l.cditem = 10;
        l.empitem = 1;
        l.deitem = u"FARINHA"_s;
        l.qtdesol = c("1");
        stock::GravarRequisicao(db(), {1, 2, u"ANA"_s, u"OBS %1"_s.arg(i), {l}}, relogio);
    }
    stock::Tf_reqitem f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.cbusu->setFocus();
    f.cbusu->setCurrentText(u"ANA"_s);
    // A combo box that is not editable takes a text by setCurrentText only if it is among its
    // entries, so the choice is confirmed before printing.
    ASSERT_EQ(f.cbusu->currentText(), u"ANA"_s);
    f.BitBtn4->click();
    ASSERT_EQ(f.Linhas().size(), 70);
    ASSERT_EQ(dialogos.visualizado.pages.size(), 2);
    const QString pdf =
        writeArtifact(u"stock"_s, u"requisicoes_entre_lojas.pdf"_s, report::pdfBytes(dialogos.visualizado));
    // Returns the text lines of page n, read back from the PDF with pdftotext. Blank lines are
    // dropped and runs of spaces collapsed, since the layout option pads the columns, so a row can
    // be compared as words with one space between them.
    const auto pagina = [&](int n) {
        QStringList linhas;
        const QString n_ = QString::number(n);
        for (const QString &l : programOutput(pdftotext, {u"-layout"_s, u"-f"_s, n_, u"-l"_s, n_, pdf, u"-"_s})
                                    .split(u'\n'))
            if (!l.trimmed().isEmpty())
                linhas << l.simplified();
        return linhas;
    };
    const QString hoje = relogio.today().toString(u"dd/MM/yyyy"_s);
    const QString emissao = relogio.now().toString(u"dd/MM/yyyy HH:mm"_s);
    // Finds the observation through the number printed in a row. An unknown number gives an empty
    // string, which would not match the header.
    const auto obsDe = [&](const QString &nrven) {
        for (const stock::LinhaDeRequisicao &l : f.Linhas())
            if (QString::number(l.nrven) == nrven)
                return l.obs;
        return QString();
    };
    QStringList primeiras;
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        const QStringList linhas = pagina(n);
        ASSERT_GE(linhas.size(), 8) << linhas.join(u'\n').toStdString();
        // The first detail line follows the column titles.
        ASSERT_TRUE(linhas.at(6).startsWith(u"REQ. CÓDIGO DESCRIÇÃO QTDE FABRICANTE ENDEREÇO DE ESTOQUE"_s))
            << linhas.join(u'\n').toStdString();
        const int titulos = 6;
        const QString primeira = linhas.at(titulos + 1).section(u' ', 0, 0);
        primeiras << obsDe(primeira);
        EXPECT_EQ(linhas.mid(0, titulos),
                  (QStringList{u"RELATÓRIO DE SAÍDA REQUISIÇÃO DE MERCADORIAS"_s, u"Usuário: ANA"_s,
                               u"Empresa: "_s + f.lbemp->text(), u"Período: "_s + hoje + u" à "_s + hoje,
                               u"Obs: "_s + obsDe(primeira),
                               u"Emissão: "_s + emissao + u" Página# "_s + QString::number(n)}))
            << linhas.join(u'\n').toStdString();
    }
    // The total stands on the last page and counts the whole listing, not the lines of that page.
    EXPECT_TRUE(pagina(2).contains(u"Itens: 70"_s));
    EXPECT_EQ(primeiras.first(), f.Linhas().first().obs);
    // Guards the loop above: if both pages began with the same observation, a header fixed to the
    // first line of the listing would pass too.
    EXPECT_NE(primeiras.first(), primeiras.last());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Cancelled lines grey, written-off ones blue; selected, "C" and "B" turn
// white and "T" red. Read from the painted grid.
TEST_P(StoreRequisitionScreenTest, TheRowColoursFollowTheStatusAndTheSelection)
{
    const qint64 cancelada = requisitar(1, 2, 10, "1");
    const qint64 baixada = requisitar(1, 2, 10, "2");
    const qint64 tracada = requisitar(1, 2, 10, "3");
    // The statuses are set by SQL, as the screen's own actions would relist after a change. Each
    // requisition has a single line, so its number selects one row.
    db().command(u"UPDATE T_REQVEN SET ST = 'C' WHERE NRVEN = ?"_s, {cancelada});
    db().command(u"UPDATE T_REQVEN SET ST = 'B' WHERE NRVEN = ?"_s, {baixada});
    db().command(u"UPDATE T_REQVEN SET ST = 'T' WHERE NRVEN = ?"_s, {tracada});
    stock::Tf_reqitem f(contexto);
    // The wide window keeps columns 1 to 3 inside the viewport, the part that is grabbed and
    // examined.
    f.resize(1366, 700);
    f.show();
    QApplication::setActiveWindow(&f);
    f.cbemp3->setText(u"2"_s);
    f.CheckBox1->setChecked(true);
    // BitBtn5 is not pressed here: the boxes reload the list themselves, so the store has to be
    // typed before them.
    f.CheckBox2->click();
    ASSERT_EQ(f.Linhas().size(), 3);
    // Whether the row's text has plainly red or plainly blue pixels.
    const auto cores = [&](int linha) {
        const QImage img = f.DBGrid1->viewport()->grab().toImage();
        // The rectangle runs from column 1 to column 3 of the row, in the viewport's coordinates,
        // the same ones the grabbed image uses.
        const QRect r = f.DBGrid1->visualRect(f.DBGrid1->model()->index(linha, 1))
                            .united(f.DBGrid1->visualRect(f.DBGrid1->model()->index(linha, 3)));
        int vermelho = 0, azul = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // One strong channel with the other two low is needed, so white (255, 255, 255)
                // and Qt::gray (160, 160, 164) count as neither colour. A single matching pixel is
                // enough, because the edges of letters are blended with the background.
                vermelho += c.red() > 180 && c.green() < 90 && c.blue() < 90;
                azul += c.blue() > 180 && c.red() < 90 && c.green() < 90;
            }
        return std::array<bool, 2>{vermelho > 0, azul > 0};
    };
    struct Caso
    {
        QString st;
        std::array<bool, 2> solta, escolhida; // red, blue
    };
    // An unselected "T" row is blue like a "B" row, so the two differ only when selected.
    const QList<Caso> casos{{u"C"_s, {false, false}, {false, false}},
                            {u"B"_s, {false, true}, {false, false}},
                            {u"T"_s, {false, true}, {true, false}}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.st.toStdString());
        int linha = -1, outra = -1;
        // The conditional picks the variable to assign: the row with the wanted status goes to
        // linha, and the last of the others to outra.
        for (int i = 0; i < f.Linhas().size(); ++i)
            (f.Linhas().at(i).st == caso.st ? linha : outra) = i;
        ASSERT_GE(linha, 0);
        // Another row is made current first, so the row under test is painted unselected. Making
        // it current then gives its selected colours.
        f.DBGrid1->setCurrentCell(outra, 0);
        EXPECT_EQ(cores(linha), caso.solta);
        f.DBGrid1->setCurrentCell(linha, 0);
        EXPECT_EQ(cores(linha), caso.escolhida);
        // The pixel test cannot tell grey from white or black, so the grey is read from the item
        // itself.
        if (caso.st == u"C")
            EXPECT_EQ(f.DBGrid1->item(linha, 1)->foreground().color(), QColor(Qt::gray));
    }
}

// A date showing only its mask counts as empty; one partly typed cannot be
// read: its message, and the grid left empty, not showing the last listing.
TEST_P(StoreRequisitionScreenTest, AnUnreadableDateEmptiesTheListing)
{
    const qint64 hoje = requisitar(1, 2, 10, "1");
    const qint64 ontem = requisitar(1, 2, 10, "2");
    // Moving one requisition back a day puts it outside the period the screen opens with, so the
    // first listing has one row.
    db().command(u"UPDATE T_REQVEN SET DATA = ? WHERE NRVEN = ?"_s, {relogio.now().addDays(-1), ontem});
    stock::Tf_reqitem f(contexto);
    listarOQuePedimosALoja2(f);
    ASSERT_EQ(f.Linhas().size(), 1);
    EXPECT_EQ(f.Linhas().first().nrven, hoje);
    // With the mask alone there is no starting date, and yesterday's requisition appears as well.
    f.ini->setText(u"//"_s);
    f.BitBtn5->click();
    EXPECT_EQ(f.Linhas().size(), 2);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    // The year has two digits. It is refused rather than completed to some century.
    f.ini->setText(u"03/05/20"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn5->click();
    EXPECT_EQ(caixas.texts().last(), u"'03/05/20' não é uma data válida (Período)."_s);
    EXPECT_TRUE(f.Linhas().isEmpty());
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    // The label with the requester belongs to the selected line, so it is emptied together with
    // the grid.
    EXPECT_EQ(f.lbSolicitante->text(), QString());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Both list screens wear the theme: its background, the grid's titles and,
// on the reservations list, its secondary colour on the bottom panel.
TEST_P(StoreRequisitionScreenTest, TheListScreensTakeTheTheme)
{
    // The colours are set before the screens are built. The tests on them below run without either
    // screen being shown.
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0x65, 0x43, 0x21);
    stock::Tf_reqitem requisicoes(contexto);
    stock::TF_ReservaProd reservas(contexto);
    for (QWidget *tela : {static_cast<QWidget *>(&requisicoes), static_cast<QWidget *>(&reservas)}) {
        SCOPED_TRACE(tela->objectName().toStdString());
        EXPECT_EQ(tela->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
        // A child widget fills its area with the palette's window colour only when this is on, so
        // the colour alone would not be enough for a screen placed inside another window.
        EXPECT_TRUE(tela->autoFillBackground());
        auto *grade = tela->findChild<QTableWidget *>(u"DBGrid1"_s);
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
    }
    auto *painel = reservas.findChild<QWidget *>(u"Panel1"_s);
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(0x65, 0x43, 0x21));
    // Ties the coloured Panel1 to the panel that holds the list button.
    EXPECT_TRUE(painel->isAncestorOf(reservas.BitBtn5));
}

// The reservations printout read back whole: its header with "Página# ",
// one line per reservation and the count.
TEST_P(StoreRequisitionScreenTest, TheReservationsPrintoutReadBackWhole)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // The reservation is dated with the test clock, so it falls in the period the screen opens
    // with. Store 2 asks for 4.5 units, and ANA and CAIXA1 are the two users printed on its line.
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, EMPVEN, QTDE, ST, DATA, DEITEM, "
                 "USUSOLIC, CODUSU) VALUES (10, 1, 1, 2, 1, 4.5, 'A', ?, 'FARINHA', 'ANA', 'CAIXA1')"_s,
                 {relogio.now()});
    stock::TF_ReservaProd f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.cbemp4, u"2"_s);
    f.BitBtn5->click();
    ASSERT_EQ(f.Reservas().size(), 1);
    f.BitBtn4->click();
    ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
    const QString pdf = writeArtifact(u"stock"_s, u"reservas.pdf"_s, report::pdfBytes(dialogos.visualizado));
    QStringList linhas;
    for (const QString &l : programOutput(pdftotext, {u"-layout"_s, pdf, u"-"_s}).split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    const QString hoje = relogio.today().toString(u"dd/MM/yyyy"_s);
    // Five header lines, the column titles, one detail and the count are compared below. The ninth
    // line is only counted.
    ASSERT_EQ(linhas.size(), 9) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.mid(0, 5),
              (QStringList{u"RELATÓRIO DE SAÍDA DE MERCADORIAS RESERVADAS"_s, u"Período: "_s + hoje + u" à "_s + hoje,
                           u"Solicitante: "_s + f.lbemp4->text(), u"Empresa: "_s + f.lbemp3->text(),
                           u"Emissão: "_s + relogio.now().toString(u"dd/MM/yyyy HH:mm"_s) + u" Página# 1"_s}))
        << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.at(5).startsWith(u"SOLICITANTE CÓDIGO DESCRIÇÃO QTDE USUÁRIO AUTORIZADO"_s))
        << linhas.at(5).toStdString();
    // The quantity prints as "4,5", with a comma and no padding zero, while the grid of the next
    // test shows two decimals.
    EXPECT_EQ(linhas.at(6), u"2 10 FARINHA 4,5 ANA CAIXA1 "_s + hoje);
    EXPECT_EQ(linhas.at(7), u"Itens: 1"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(StoreRequisitionScreenTest, AReservationBatchIsCappedSentAndCancelledFromTheList)
{
    // Written before the screen is built, whose user list must leave out BETO, the inactive user.
    db().command(u"INSERT INTO T_USERS (CDUSU, ATIVO) VALUES ('ANA', 'S'), ('BETO', 'N')"_s);
    QPointer<stock::TF_ReservaProd> lista = new stock::TF_ReservaProd(contexto);
    lista->show();
    QApplication::setActiveWindow(lista);
    EXPECT_EQ(lista->cbemp3->text(), u"1"_s);
    EXPECT_EQ(lista->lbemp3->text(), u"LOJA MATRIZ"_s);
    EXPECT_FALSE(lista->cbusu->findText(u"BETO"_s) >= 0);
    lista->BitBtn6->click();
    // The batch screen opens as a child of the list, so it is found there by its object name.
    auto *r = static_cast<stock::TF_ReservProd *>(lista->findChild<QWidget *>(u"TF_ReservProd"_s));
    ASSERT_NE(r, nullptr);
    QPointer<stock::TF_ReservProd> f = r;
    QApplication::setActiveWindow(f);
    EXPECT_EQ(f->cbusu->currentText(), u"ANA"_s);
    // The logged store cannot ask itself.
    caixas.answer(u"OK"_s);
    digitar(f->cbemp3, u"1"_s);
    EXPECT_EQ(caixas.texts().last(), u"Empresa solicitante não pode ser a mesma logada!!!"_s);
    // Cleared because digitar adds to the text: the 1 left in the field would turn the 2 into
    // "12".
    f->cbemp3->clear();
    digitar(f->cbemp3, u"2"_s);
    EXPECT_EQ(f->lbemp3->text(), u"LOJA DOIS"_s);
    // Flour: 10 at store 1, 4 of them held already for store 3.
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, EMPVEN, QTDE, ST, DATA) VALUES "
                 "(10, 1, 1, 3, 1, 4, 'A', ?)"_s,
                 {relogio.now()});
    digitar(f->ed_produto, u"10"_s);
    EXPECT_EQ(f->lb_produto->text(), u"FARINHA"_s);
    EXPECT_EQ(f->lbsaldo->text(), u"10,00"_s);
    digitar(f->DBEdit1, u"8"_s);
    // The label shows the whole balance of 10, but the limit takes off the 4 held for store 3, so
    // 8 becomes 10 - 4 = 6. The field is simply rewritten, with no message.
    EXPECT_EQ(f->DBEdit1->text(), u"6"_s);
    f->Button3->click();
    ASSERT_EQ(f->Lista().size(), 1);
    EXPECT_EQ(f->Lista().first().qtde, c("6"));
    EXPECT_TRUE(f->ed_produto->text().isEmpty());
    f->Ed_Obs->setText(u"PARA A FEIRA"_s);
    // Saving writes the batch and closes this screen, while the list behind it stays open.
    f->Button1->click();
    VX_ESPERAR(f.isNull());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV WHERE EMPSOLIC = 2 AND CDEMP = 1 AND EMPVEN = 1 AND QTDE = 6 "
                     "AND USUSOLIC = 'ANA' AND CODUSU = 'CAIXA1' AND OBS = 'PARA A FEIRA' AND ST = 'A'"_s),
              1);
    // Listed by requesting store; cancelling shows the new status at once.
    digitar(lista->cbemp4, u"2"_s);
    lista->BitBtn5->click();
    // The reservation held for store 3 is left out by the requesting store, so the single row is
    // the one just saved.
    ASSERT_EQ(lista->Reservas().size(), 1);
    EXPECT_EQ(lista->DBGrid1->item(0, 3)->text(), u"6,00"_s);
    lista->BitBtn2->click();
    ASSERT_EQ(lista->Reservas().size(), 1);
    EXPECT_EQ(lista->Reservas().first().st, u"C"_s);
    EXPECT_EQ(lista->DBGrid1->item(0, 9)->foreground().color(), QColor(Qt::gray));
    lista->cbst->setCurrentText(u"A"_s);
    // With the status filter on "A" the row just cancelled is no longer listed.
    lista->BitBtn5->click();
    EXPECT_TRUE(lista->Reservas().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
    delete lista;
}

TEST_P(StoreRequisitionScreenTest, TheMenuOpensTheRequisitionScreens)
{
    // Menus open screens by these names, so a renamed class needs its registration kept in step.
    for (const char *tela : {"Tf_reqitem", "Tf_CadReq", "TF_ReservaProd"})
        EXPECT_TRUE(contexto.telas.existe(QString::fromLatin1(tela))) << tela;
    QPointer<QWidget> w = contexto.telas.criar(u"Tf_reqitem"_s, contexto, nullptr);
    ASSERT_TRUE(w);
    // The registry hands back a plain QWidget, and the cast shows that the name leads to the right
    // class.
    auto *f = dynamic_cast<stock::Tf_reqitem *>(w.data());
    ASSERT_NE(f, nullptr);
    f->show();
    f->BitBtn6->click();
    // The requisition screen is looked for as a child of the list, so deleting the list below
    // destroys it too.
    VX_ESPERAR(f->findChild<QWidget *>(u"Tf_CadReq"_s) != nullptr);
    delete w;
}

VX_DB_TEST_SUITE(StoreRequisitionScreenTest);

} // namespace
} // namespace vx::test
