#include "core/db/ConnectionFile.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/ui/SettingsForm.h"
#include "stock/forms/TF_ConfEmailLotes.h"
#include "stock/forms/Tf_lotes.h"
#include "stock/inventory/LotesDeCaixas.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/stock/products/LotFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class LotScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    // Customer 500 carries the same name as the company, LOJA MATRIZ. The mail test renames both
    // together for store 2 and then expects the stock entries to be posted under customer 500, so
    // the two names have to stay in step.
    void conectado() override
    {
        // The user code set here is what the tests look for in the USUARIO column of the rows
        // written by the screen, which tells them apart from seeded rows of BETO and CIDA.
        contexto.empresa.SetDEEMP(u"LOJA MATRIZ"_s);
        contexto.usuario.SetCDUSU(u"ANA"_s);
        contexto.sessao.matriz = 1;
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (500, 1, 'LOJA MATRIZ')"_s);
    }
    // The screen shown and active, as the menu opens it, with the tabs of the
    // rights given (set on the context first, since the screen reads them as
    // it is built).
    struct TelaAberta : stock::Tf_lotes
    {
        // Activating the window matters for more than looks: Qt gives keyboard focus to a widget
        // only in the active window, and many tests check hasFocus or depend on a field being
        // left.
        explicit TelaAberta(ContextoDeTeste &c) : Tf_lotes(c)
        {
            show();
            QApplication::setActiveWindow(this);
        }
        // The rights are set inside the argument of the delegated constructor. That argument is
        // evaluated before the base screen is constructed, whereas an assignment in the
        // constructor body would come too late for the tabs to follow it.
        TelaAberta(ContextoDeTeste &c, const QSet<QString> &visiveis) : TelaAberta(comAbas(c, visiveis)) {}

    private:
        static ContextoDeTeste &comAbas(ContextoDeTeste &c, const QSet<QString> &visiveis)
        {
            // Replaces the whole set, so a right granted to an earlier screen does not carry over,
            // and hands back the same context object for the screen to use.
            c.visiveis = visiveis;
            return c;
        }
    };
    // Selecting the old text first makes the typed text replace it. The closing Tab leaves the
    // field, and that is when codes are looked up and amounts reformatted; setting the text
    // directly would skip those steps. An empty text types nothing and so leaves the old content
    // in place.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    // One unit of the product in each (lot, box), typed and added by its button.
    static void adicionarCaixas(stock::AbaDeCaixas &a, const QString &produto,
                                std::initializer_list<std::pair<QString, QString>> lotesECaixas)
    {
        // The product is typed once and serves the whole list, while units, box and lot are typed
        // again for each row. Pairs must differ within one call, because a repeated product, box
        // and lot is refused with a message.
        digitar(a.produto, produto);
        for (const auto &[lote, caixa] : lotesECaixas) {
            digitar(a.unidades, u"1"_s);
            digitar(a.caixa, caixa);
            digitar(a.lote, lote);
            a.adicionar->click();
        }
    }

    // Types a box on its tab: the price and the weight only when given.
    static void preencher(stock::AbaDeCaixas &a, const QString &produto, const QString &unidades,
                          const QString &caixa, const QString &lote, const QString &peso = QString(),
                          const QString &preco = QString())
    {
        // The product comes first because leaving its field fills the price with the product's
        // cost. A price typed before it would be overwritten; typed after it, as here, it replaces
        // the cost.
        digitar(a.produto, produto);
        digitar(a.unidades, unidades);
        digitar(a.caixa, caixa);
        digitar(a.lote, lote);
        // With no price given the row goes in at the product's cost, 5,00 for product 10, and
        // several expected totals rest on that.
        if (!preco.isEmpty())
            digitar(a.preco, preco);
        if (!peso.isEmpty())
            digitar(a.peso, peso);
    }

    // Types a box on its tab and adds it.
    static void lancar(stock::AbaDeCaixas &a, const QString &produto, const QString &unidades, const QString &caixa,
                       const QString &lote, const QString &peso = QString(), const QString &preco = QString())
    {
        preencher(a, produto, unidades, caixa, lote, peso, preco);
        a.adicionar->click();
    }
    // Types the destination address into the input dialog the next modal run
    // opens, keeping its caption and label when asked for.
    static void responderEmailDeDestino(QString *legenda = nullptr, QString *rotulo = nullptr)
    {
        // A modal dialog blocks the click that opens it, so the reply has to be scheduled
        // beforehand. The timer fires once, when an event loop next runs, which is the dialog's
        // own. If another kind of modal is on top at that moment the helper does nothing and the
        // chance is spent. The two pointers are written at that later time, so their strings must
        // still be alive.
        QTimer::singleShot(0, [legenda, rotulo] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (legenda)
                *legenda = d->windowTitle();
            if (rotulo)
                *rotulo = d->labelText();
            auto *campo = d->findChild<QLineEdit *>();
            if (!campo)
                return;
            // Return accepts the dialog through its default button, so the blocked click carries
            // on with the address just typed.
            QTest::keyClicks(campo, u"deposito@vendrix.example"_s);
            QTest::keyClick(campo, Qt::Key_Return);
        });
    }
    // Gives the tab captions from left to right, so a comparison covers their order as well as
    // which ones are present.
    static QStringList abas(const stock::Tf_lotes &f)
    {
        QStringList r;
        for (int i = 0; i < f.abas->count(); ++i)
            r << f.abas->tabText(i);
        return r;
    }
};

// Tabs depend on the visible rights and the write-off button on the enabled ones, two separate
// sets. The third case grants both tabs but not the write-off, so the button must stay disabled
// there.
TEST_P(LotScreenTest, TheTabsAndTheWriteOffFollowTheRights)
{
    struct Caso
    {
        QSet<QString> visiveis, habilitados;
        QStringList abas;
        bool baixar;
    };
    // The rights are held in a set, so the order in which they are written does not matter: the
    // third case still expects Receber before Enviar. Consultar needs no right and comes last.
    const Caso casos[] = {
        {{}, {}, {u"Consultar"_s}, false},
        {{u"LotesEnviar1"_s}, {u"EstoqueBaixarCXnoControleLotes"_s}, {u"Enviar"_s, u"Consultar"_s}, true},
        {{u"LotesReceber1"_s, u"LotesEnviar1"_s}, {}, {u"Receber"_s, u"Enviar"_s, u"Consultar"_s}, false},
    };
    for (const Caso &k : casos) {
        contexto.visiveis = k.visiveis;
        contexto.habilitados = k.habilitados;
        stock::Tf_lotes f(contexto);
        f.show();
        EXPECT_EQ(abas(f), k.abas);
        EXPECT_EQ(f.btnBaixar->isEnabled(), k.baixar);
        // The title names the leftmost tab, the one the screen opens on: Consultar with no rights,
        // Enviar in the second case, Receber in the third.
        EXPECT_EQ(f.LbTitulo->text(), u"Controle de Lotes - "_s + k.abas.first());
    }
}

// Lot 7, box 4 already has two receipts, and each one raises its own message with its date and
// user, in date order. The repeated box is told but not written again, while lot 8, box 1 goes in
// as usual.
TEST_P(LotScreenTest, EachEarlierReceiptOfABoxIsToldAndTheOtherBoxesAreRecorded)
{
    db().command(u"INSERT INTO T_LOTE (DATA, CDITEM, QTDE, LOTE, CAIXA, PRECO, USUARIO) VALUES (?, 10, 1, 7, 4, 5, "
                 "'BETO'), (?, 10, 1, 7, 4, 5, 'CIDA')"_s,
                 {QDate(2026, 5, 1).startOfDay(), QDate(2026, 5, 2).startOfDay()});
    TelaAberta f(contexto, {u"LotesReceber1"_s});
    auto &r = f.receber;
    adicionarCaixas(r, u"10"_s, {{u"7"_s, u"4"_s}, {u"8"_s, u"1"_s}});
    ASSERT_EQ(r.caixas.size(), 2);
    dialogos.liberacao.ok = true;
    // Remembers how many messages came before, so the comparison covers just those raised by
    // confirming.
    const qsizetype antes = caixas.texts().size();
    // Three answers are needed: two for the earlier receipts and one for the closing message.
    for (int n = 0; n < 3; ++n)
        caixas.answer(u"OK"_s);
    r.confirmar->click();
    EXPECT_EQ(caixas.texts().mid(antes),
              (QStringList{u"Lote recebido anteriormente, no dia '01/05/2026' Por 'BETO'"_s,
                           u"Lote recebido anteriormente, no dia '02/05/2026' Por 'CIDA'"_s,
                           u"Processo concluído com êxito!"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE LOTE = 8 AND CAIXA = 1 AND USUARIO = 'ANA'"_s), 1);
    // Two seeded rows plus the new box of lot 8 make three; a fourth would mean that lot 7, box 4
    // had been recorded again.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE"_s), 3);
}

// The dispatch checks its own table, T_LOTEENV, for boxes sent before, and words the notice as the
// receipt does. Box 4 of lot 9 was sent already and box 5 is new.
TEST_P(LotScreenTest, ABoxSentBeforeIsToldBeforeTheMailQuestionAndTheRunClosesAfterThePrintout)
{
    db().command(u"INSERT INTO T_LOTEENV (DATA, CDITEM, QTDE, LOTE, CAIXA, PRECO, USUARIO) VALUES (?, 10, 1, 9, 4, 5, "
                 "'CIDA')"_s,
                 {QDate(2026, 5, 2).startOfDay()});
    TelaAberta f(contexto, {u"LotesEnviar1"_s});
    auto &e = f.enviar;
    adicionarCaixas(e, u"10"_s, {{u"9"_s, u"4"_s}, {u"9"_s, u"5"_s}});
    ASSERT_EQ(e.caixas.size(), 2);
    dialogos.liberacao.ok = true;
    const qsizetype antes = caixas.texts().size();
    // The answers follow the order of the questions: OK to the notice about box 4, Não to sending
    // by mail, OK to the closing message. Swapping two of them would answer the wrong box.
    caixas.answer(u"OK"_s);
    caixas.answer(u"Não"_s);
    caixas.answer(u"OK"_s);
    e.confirmar->click();
    EXPECT_EQ(caixas.texts().mid(antes),
              (QStringList{u"Lote recebido anteriormente, no dia '02/05/2026' Por 'CIDA'"_s,
                           u"Enviar o lote gerado por email?"_s, u"Processo concluído com êxito!"_s}));
    EXPECT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTEENV WHERE CAIXA = 5 AND USUARIO = 'ANA'"_s), 1);
    // One seeded row and one for box 5, so the box told as sent before was not written a second
    // time.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTEENV"_s), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Walks one receipt from an empty tab to the consult: refusals while typing, a duplicate, a
// deletion, a refused release, then the confirmed posting. The steps build on each other, so
// changing a box in the middle shifts the totals and the balance checked further down.
TEST_P(LotScreenTest, BoxesAreAddedAndDeletedByKeysAndReceivedAfterTheConfirmation)
{
    // The session opened on a day before the computer's.
    contexto.sessao.dataDeTrabalho = relogio.today().addDays(-2);
    TelaAberta f(contexto, {u"LotesReceber1"_s, u"LotesEnviar1"_s});
    auto &r = f.receber;
    caixas.answer(u"OK"_s);
    // Called directly with nothing typed; the missing product is the first thing reported.
    f.AdicionarRecebida();
    EXPECT_EQ(caixas.texts().last(), u"Informe o Produto"_s);
    digitar(r.produto, u"10"_s);
    EXPECT_EQ(r.descricao->text(), u"FARINHA"_s);
    EXPECT_EQ(r.preco->text(), u"5,00"_s); // the product's cost
    // A letter is refused; a full stop becomes a comma.
    caixas.answer(u"OK"_s);
    r.unidades->setFocus();
    QTest::keyClick(r.unidades, Qt::Key_X);
    EXPECT_EQ(caixas.texts().last(), u"\rInforme somente números!"_s);
    // The refused X left nothing behind, otherwise the text would not come out as exactly 2,5.
    QTest::keyClicks(r.unidades, u"2.5"_s);
    EXPECT_EQ(r.unidades->text(), u"2,5"_s);
    r.adicionar->click();
    // Without box and lot the same box may come twice.
    digitar(r.unidades, u"2,5"_s);
    r.adicionar->click();
    ASSERT_EQ(r.caixas.size(), 2);
    // No weight was typed, yet the total reads 5,00: it adds up the units, 2.5 + 2.5. The price
    // total is 5 units at 5,00, that is 25,00.
    EXPECT_EQ(r.pesoTotal->text(), u"5,00"_s);
    EXPECT_EQ(r.precoTotal->text(), u"25,00"_s);
    digitar(r.unidades, u"1"_s);
    digitar(r.caixa, u"4"_s);
    digitar(r.lote, u"7"_s);
    r.adicionar->click();
    digitar(r.unidades, u"1"_s);
    digitar(r.caixa, u"4"_s);
    digitar(r.lote, u"7"_s);
    caixas.answer(u"OK"_s);
    // Same product, box 4 and lot 7 as the row just added, so it is refused and the list stays at
    // three rows. The earlier pair passed because neither row had a box or a lot.
    r.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), u"Já existe um registro com esse item,  número de caixa e lote lançado na tabela!"_s);
    ASSERT_EQ(r.caixas.size(), 3);
    // Delete removes the current row, and the totals follow.
    r.grade->setFocus();
    // Row 0 is one of the rows with 2.5 units. Removing it takes the total from 6,00 to 3,50.
    r.grade->setCurrentCell(0, 0);
    QTest::keyClick(r.grade, Qt::Key_Delete);
    ASSERT_EQ(r.caixas.size(), 2);
    EXPECT_EQ(r.pesoTotal->text(), u"3,50"_s);
    // The release refused: nothing is written.
    caixas.answer(u"OK"_s);
    r.confirmar->click();
    EXPECT_EQ(dialogos.liberacoes.last().modo, 12);
    EXPECT_EQ(caixas.texts().last(), u"\nSeu usuário ou senha estão incorretos!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE"_s), 0);
    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    r.confirmar->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com êxito!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE USUARIO = 'ANA'"_s), 2);
    // The stock of 10 grows by the 3.5 units received. The first refused confirmation must have
    // added nothing, or the balance would be higher.
    EXPECT_EQ(saldo(1, 10), c("13.5"));
    // Posted on the session's working day.
    EXPECT_EQ(db().scalar(u"SELECT MIN(DATA) FROM T_MOVEST WHERE CDITEM = 10 AND ST = 'E'"_s).toDateTime(),
              relogio.today().addDays(-2).startOfDay());
    // The earliest and the latest entry are both checked, so no entry of the product may fall on
    // another day, such as the computer's own date.
    EXPECT_EQ(db().scalar(u"SELECT MAX(DATA) FROM T_MOVEST WHERE CDITEM = 10 AND ST = 'E'"_s).toDateTime(),
              relogio.today().addDays(-2).startOfDay());
    // A completed receipt clears the tab, so a second click cannot post the same boxes again from
    // the grid.
    EXPECT_TRUE(r.caixas.isEmpty());
    EXPECT_EQ(r.pesoTotal->text(), u"0,00"_s);
    // The consult shows both; the write-off needs its right.
    f.abas->setCurrentIndex(2);
    f.btnConsultar->click();
    ASSERT_EQ(f.Consulta().size(), 2);
    EXPECT_EQ(f.lbtotalpeso->text(), u"3,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A received box shows its units, weight and price with two decimals at
// least (",0.00###"); a box to dispatch shows them as plain numbers.
TEST_P(LotScreenTest, EachBoxesGridShowsItsNumbersInItsOwnFormat)
{
    // The same two boxes go into both tabs, so a difference between the expected rows comes from
    // the grid's format alone.
    TelaAberta f(contexto, {u"LotesReceber1"_s, u"LotesEnviar1"_s});
    // Reads a grid row as text. A cell without an item reads as an empty string, so the empty last
    // column matches whether or not the grid created an item for it.
    const auto linha = [](const QTableWidget *g, int r) {
        QStringList l;
        for (int k = 0; k < g->columnCount(); ++k)
            l << (g->item(r, k) ? g->item(r, k)->text() : QString());
        return l;
    };
    for (stock::AbaDeCaixas *a : {&f.receber, &f.enviar}) {
        f.abas->setCurrentIndex(a == &f.receber ? 0 : 1);
        // The dates are left untouched and taken from the field itself. Manufacture and expiry are
        // both expected to show this one day.
        const QString dia = a->fabricacao->date().toString(u"dd/MM/yyyy"_s);
        // The box number is chosen from the weight, 5 for the second row and 4 for the first. With
        // one number for both rows the second would be refused as a duplicate.
        for (const auto &[unidades, peso] : {std::pair{u"2,5"_s, u"1,125"_s}, std::pair{u"3"_s, u"2"_s}})
            lancar(*a, u"10"_s, unidades, peso == u"2"_s ? u"5"_s : u"4"_s, u"7"_s, peso);
        ASSERT_EQ(a->grade->rowCount(), 2);
        if (a == &f.receber) {
            // The receipt pads 3 units to 3,00 but keeps the third decimal of 1,125. The row's
            // amount is units times price, 2.5 × 5 = 12,50; the weight plays no part in it.
            EXPECT_EQ(linha(a->grade, 0), (QStringList{u"10"_s, u"FARINHA"_s, u"7"_s, dia, dia, u"2,50"_s, u"4"_s,
                                                      u"1,125"_s, u"5,00"_s, u"12,50"_s, QString()}));
            EXPECT_EQ(linha(a->grade, 1), (QStringList{u"10"_s, u"FARINHA"_s, u"7"_s, dia, dia, u"3,00"_s, u"5"_s,
                                                      u"2,00"_s, u"5,00"_s, u"15,00"_s, QString()}));
        } else {
            // Here units, weight and price drop the padding, 5 instead of 5,00, but the row's
            // amount keeps two decimals as in the other grid.
            EXPECT_EQ(linha(a->grade, 0), (QStringList{u"10"_s, u"FARINHA"_s, u"7"_s, dia, dia, u"2,5"_s, u"4"_s,
                                                      u"1,125"_s, u"5"_s, u"12,50"_s, QString()}));
            EXPECT_EQ(linha(a->grade, 1), (QStringList{u"10"_s, u"FARINHA"_s, u"7"_s, dia, dia, u"3"_s, u"5"_s,
                                                      u"2"_s, u"5"_s, u"15,00"_s, QString()}));
        }
        // Despite the field's name, the total is that of the units: 2.5 + 3 = 5,50. The weights
        // typed, 1.125 and 2, would give 3.125. The price total is 12,50 + 15,00.
        EXPECT_EQ(a->pesoTotal->text(), u"5,50"_s);
        EXPECT_EQ(a->precoTotal->text(), u"27,50"_s);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Reading a file is asked first, under "Confirmação"; "Não" reads nothing.
TEST_P(LotScreenTest, ReadingAFileIsConfirmedFirst)
{
    // The button is pressed with one answer queued, so a second question or a file dialog opening
    // after Não would show up as an extra box or an unexpected modal.
    TelaAberta f(contexto, {u"LotesReceber1"_s});
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.btnLerArquivo, Qt::LeftButton);
    ASSERT_EQ(caixas.shown().size(), 1);
    const DialogRequest &r = caixas.last();
    EXPECT_EQ(r.kind, DialogRequest::Kind::Pergunta);
    EXPECT_EQ(r.caption, u"Confirmação"_s);
    EXPECT_EQ(r.text, u"Tem certeza que Deseja continuar a importação ?"_s);
    EXPECT_EQ(r.buttons, (QStringList{u"Sim"_s, u"Não"_s}));
    EXPECT_TRUE(f.Arquivo().isEmpty());
    EXPECT_TRUE(f.receber.caixas.isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Cancelling a tab empties its product, its box fields and its grid, asks
// nothing, and leaves the other tab's grid as it was.
TEST_P(LotScreenTest, CancellingATabEmptiesItsGridAndFieldsOnly)
{
    TelaAberta f(contexto, {u"LotesReceber1"_s, u"LotesEnviar1"_s});
    // Each tab first gets one box in its grid, so the first cancellation below has a filled
    // neighbour that it must leave alone.
    for (stock::AbaDeCaixas *a : {&f.receber, &f.enviar}) {
        f.abas->setCurrentIndex(a == &f.receber ? 0 : 1);
        lancar(*a, u"10"_s, u"3"_s, u"8"_s, u"9"_s);
        ASSERT_EQ(a->caixas.size(), 1);
    }
    for (stock::AbaDeCaixas *a : {&f.receber, &f.enviar}) {
        stock::AbaDeCaixas *outra = a == &f.receber ? &f.enviar : &f.receber;
        f.abas->setCurrentIndex(a == &f.receber ? 0 : 1);
        // A second box is typed but not added, which gives the cancellation both a filled grid and
        // half-filled fields to empty.
        preencher(*a, u"20"_s, u"4"_s, u"5"_s, u"6"_s, u"1,5"_s);
        // On the first pass the other tab still holds one box; on the second it has just been
        // cancelled and holds none. Comparing with the count taken beforehand suits both passes.
        const qsizetype outrasAntes = outra->caixas.size();
        QTest::mouseClick(a->cancelar, Qt::LeftButton);
        EXPECT_TRUE(a->caixas.isEmpty());
        EXPECT_EQ(a->grade->rowCount(), 0);
        EXPECT_EQ(a->pesoTotal->text(), u"0,00"_s);
        EXPECT_EQ(a->precoTotal->text(), u"0,00"_s);
        EXPECT_EQ(a->produto->text(), QString());
        EXPECT_EQ(a->descricao->text(), u"..."_s);
        // The box fields are expected empty on both tabs, since the other one has no half-typed
        // box at this point. Its product field is left out of the check. The amounts come back as
        // 0,00 rather than blank.
        for (stock::AbaDeCaixas *b : {a, outra}) {
            EXPECT_EQ(b->unidades->text(), QString());
            EXPECT_EQ(b->caixa->text(), QString());
            EXPECT_EQ(b->lote->text(), QString());
            EXPECT_EQ(b->preco->text(), u"0,00"_s);
            EXPECT_EQ(b->peso->text(), u"0,00"_s);
        }
        EXPECT_TRUE(a->produto->hasFocus());
        EXPECT_EQ(outra->caixas.size(), outrasAntes);
        EXPECT_EQ(outra->grade->rowCount(), int(outrasAntes));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // No answers were queued, and no message may have been raised by adding or cancelling.
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// The consult's product and customer codes are checked as they are left: an
// unknown one is told and keeps the focus, a known one passes in silence.
TEST_P(LotScreenTest, TheConsultRefusesAProductOrCustomerItDoesNotKnow)
{
    // No rights are given, so the consult is the sole tab and its fields can take the focus
    // without switching tabs.
    TelaAberta f(contexto);
    ASSERT_EQ(abas(f), QStringList{u"Consultar"_s});
    caixas.answer(u"OK"_s);
    // Leaving the field with Tab triggers the check. The focus must come back, so the operator
    // cannot move on with a code that filters nothing.
    digitar(f.edtProdCons, u"999"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Item não encontrado!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edtProdCons);
    digitar(f.edtProdCons, u"10"_s);
    // The count is still one, which is how a known code is seen to pass without a message. The
    // customer check further down works the same way with two.
    EXPECT_EQ(caixas.texts().size(), 1);
    caixas.answer(u"OK"_s);
    digitar(f.edtCliente, u"777"_s);
    EXPECT_EQ(caixas.texts().last(), u"Cliente não encontrado!"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtCliente);
    digitar(f.edtCliente, u"500"_s);
    EXPECT_EQ(caixas.texts().size(), 2);
    // Each queued answer was used, so both refusals came from a box that was really shown.
    EXPECT_EQ(caixas.pendingAnswers(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The consult's product field names the product it filters by; the receipt
// row still takes the product, units, box, lot, price and weight typed on its
// own tab.
TEST_P(LotScreenTest, AReceiptRowKeepsWhatWasTypedAfterTheConsultNamedAnotherProduct)
{
    // Guards against the tabs sharing one current product: product 20 is named in the consult
    // between typing the row and adding it, and the row must still be flour.
    TelaAberta f(contexto, {u"LotesReceber1"_s});
    auto &r = f.receber;
    preencher(r, u"10"_s, u"3"_s, u"4"_s, u"7"_s, u"2,5"_s, u"6,25"_s);
    // With the receipt as the one granted tab, the consult sits at index 1. In the tests that
    // grant both tabs it is at index 2.
    f.abas->setCurrentIndex(1);
    digitar(f.edtProdCons, u"20"_s);
    f.abas->setCurrentIndex(0);
    r.adicionar->click();
    ASSERT_EQ(r.caixas.size(), 1);
    const stock::CaixaDoLote &x = r.caixas.first();
    EXPECT_EQ(x.cditem, 10);
    EXPECT_EQ(x.deitem, u"FARINHA"_s);
    EXPECT_EQ(x.unidades, c("3"));
    EXPECT_EQ(x.caixa, 4);
    EXPECT_EQ(x.lote, 7);
    EXPECT_EQ(x.preco, c("6.25"));
    EXPECT_EQ(x.peso, c("2.5"));
    // 3 units at 6,25 make 18,75; the weight of 2,5 does not enter the amount.
    EXPECT_EQ(r.precoTotal->text(), u"18,75"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A price or weight left keeps the decimals typed, up to four, and shows two
// at least; the row takes the amount shown.
TEST_P(LotScreenTest, APriceOrWeightLeftKeepsItsDecimals)
{
    TelaAberta f(contexto, {u"LotesReceber1"_s, u"LotesEnviar1"_s});
    auto &r = f.receber;
    digitar(r.produto, u"10"_s);
    digitar(r.unidades, u"2"_s);
    // Pairs of typed and shown text. Four decimals stay, one is padded to two, 1250 gains the
    // thousands separator, and a lone comma counts as zero instead of being refused.
    const std::pair<QString, QString> casos[] = {
        {u"1,2345"_s, u"1,2345"_s}, {u"2,5"_s, u"2,50"_s}, {u"1250"_s, u"1.250,00"_s}, {u","_s, u"0,00"_s}};
    for (const auto &[digitado, mostrado] : casos) {
        digitar(r.preco, digitado);
        EXPECT_EQ(r.preco->text(), mostrado) << digitado.toStdString();
        // The weight is tried on the dispatch tab and the price on the receipt tab, so the same
        // formatting is covered on both.
        digitar(f.enviar.peso, digitado);
        EXPECT_EQ(f.enviar.peso->text(), mostrado) << digitado.toStdString();
    }
    digitar(r.preco, u"1,2345"_s);
    digitar(r.peso, u"0,125"_s);
    EXPECT_EQ(r.peso->text(), u"0,125"_s);
    r.adicionar->click();
    ASSERT_EQ(r.caixas.size(), 1);
    EXPECT_EQ(r.caixas.first().preco, c("1.2345"));
    EXPECT_EQ(r.caixas.first().peso, c("0.125"));
    // 2 × 1,2345 is 2,469, shown rounded as 2,47. The row itself keeps the four decimals, as the
    // price check above shows.
    EXPECT_EQ(r.precoTotal->text(), u"2,47"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F2 in a product field or in a boxes grid looks the product up for that
// tab; F2 in the consult's customer looks the customer up.
TEST_P(LotScreenTest, F2LooksTheProductUpFromItsFieldOrGridAndTheCustomerFromItsField)
{
    TelaAberta f(contexto, {u"LotesReceber1"_s, u"LotesEnviar1"_s});
    const QStringList produto{u"Descrição"_s, u"Marca"_s, u"UND"_s, u"Código de Barras"_s, u"Código"_s};
    struct Caso
    {
        // The tab to open, the widget that receives F2, and the field that must end up with the
        // code. The last two differ when the key is pressed in a grid.
        int aba;
        QWidget *onde;
        QLineEdit *campo;
        QString resposta;
    };
    // The answer changes whenever the same field comes up again, 10 then 20 on the receipt and 30
    // then 10 on the dispatch, so a code left over from the case before cannot pass for a new one.
    const Caso casos[] = {{0, f.receber.produto, f.receber.produto, u"10"_s},
                          {0, f.receber.grade, f.receber.produto, u"20"_s},
                          {1, f.enviar.produto, f.enviar.produto, u"30"_s},
                          {1, f.enviar.grade, f.enviar.produto, u"10"_s},
                          {2, f.edtProdCons, f.edtProdCons, u"20"_s}};
    for (const Caso &k : casos) {
        f.abas->setCurrentIndex(k.aba);
        dialogos.resposta = k.resposta;
        const qsizetype antes = dialogos.pedidos.size();
        k.onde->setFocus();
        QTest::keyClick(k.onde, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), antes + 1) << k.onde->objectName().toStdString();
        const shell::PedidoDeConsulta &p = dialogos.pedidos.last();
        EXPECT_EQ(p.tabela, u"t_itens"_s);
        EXPECT_EQ(p.titulos, produto);
        EXPECT_EQ(p.campoRetorno, u"cditem"_s);
        EXPECT_EQ(k.campo->text(), k.resposta) << k.onde->objectName().toStdString();
        // Even when F2 was pressed in the grid, the focus moves to the product field, so the next
        // Tab leaves that field and has the chosen code read.
        EXPECT_TRUE(k.campo->hasFocus()) << k.onde->objectName().toStdString();
    }
    // The loop ended on the consult tab, which holds the customer field, so it can take the focus
    // here without another switch.
    dialogos.resposta = u"500"_s;
    f.edtCliente->setFocus();
    QTest::keyClick(f.edtCliente, Qt::Key_F2);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos,
              (QStringList{u"Cliente"_s, u"Endereço"_s, u"Numcli"_s, u"Bairro"_s, u"Telefone"_s, u"Código"_s}));
    EXPECT_EQ(f.edtCliente->text(), u"500"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The "F2" beside each code field opens the same lookup as the key, and
// stays out of the way of Tab and Enter.
TEST_P(LotScreenTest, TheF2BesideEachCodeFieldLooksItUp)
{
    TelaAberta f(contexto, {u"LotesReceber1"_s, u"LotesEnviar1"_s});
    struct Caso
    {
        int aba;
        const char *botao;
        QLineEdit *campo;
        QString tabela, resposta;
    };
    // The buttons are found by object name, so renaming one in the screen breaks this table and
    // not the build.
    const Caso casos[] = {{0, "btnPesqProdRec", f.receber.produto, u"t_itens"_s, u"20"_s},
                          {1, "btnPesqProdEnv", f.enviar.produto, u"t_itens"_s, u"30"_s},
                          {2, "btnPesqProdCons", f.edtProdCons, u"t_itens"_s, u"10"_s},
                          {2, "btnPesqCliente", f.edtCliente, u"t_cli"_s, u"500"_s}};
    for (const Caso &k : casos) {
        f.abas->setCurrentIndex(k.aba);
        auto *b = f.findChild<QPushButton *>(QString::fromLatin1(k.botao));
        ASSERT_NE(b, nullptr) << k.botao;
        EXPECT_EQ(b->text(), u"F2"_s);
        // Without focus the button is skipped by Tab, and clicking it does not take the focus from
        // a field by itself.
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << k.botao;
        dialogos.resposta = k.resposta;
        const qsizetype antes = dialogos.pedidos.size();
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_EQ(dialogos.pedidos.size(), antes + 1) << k.botao;
        EXPECT_EQ(dialogos.pedidos.last().tabela, k.tabela) << k.botao;
        EXPECT_EQ(k.campo->text(), k.resposta) << k.botao;
        EXPECT_TRUE(k.campo->hasFocus()) << k.botao;
    }
    // The product chosen is read as the field is left, and Tab goes on to
    // the units.
    f.abas->setCurrentIndex(0);
    dialogos.resposta = u"10"_s;
    QTest::mouseClick(f.findChild<QPushButton *>(u"btnPesqProdRec"_s), Qt::LeftButton);
    QTest::keyClick(f.receber.produto, Qt::Key_Tab);
    EXPECT_EQ(f.receber.descricao->text(), u"FARINHA"_s);
    EXPECT_EQ(f.receber.preco->text(), u"5,00"_s);
    EXPECT_TRUE(f.receber.unidades->hasFocus());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// After a row is deleted the grid keeps a current row, so Delete and the
// button go on deleting: the row of the product one code below when there is
// one, else the row that followed (the first when fewer than two remain).
TEST_P(LotScreenTest, DeletingARowLeavesTheCursorOnARowOfTheGrid)
{
    // Product 21 is added so that the list has two neighbouring codes, 20 and 21, which the rule
    // about the code one below needs.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CUSTO, PRECO, ATIVOSN) "
                 "VALUES (21, 1, 'FERMENTO', 'UN', 2, 3, 'S')"_s);
    TelaAberta f(contexto, {u"LotesReceber1"_s, u"LotesEnviar1"_s});
    for (stock::AbaDeCaixas *a : {&f.receber, &f.enviar}) {
        f.abas->setCurrentIndex(a == &f.receber ? 0 : 1);
        // The counter gives the boxes numbers 1 to 5. Product 10 appears twice in the same lot,
        // and without different box numbers its second row would be refused as a duplicate.
        int caixa = 0;
        for (const QString &produto : {u"10"_s, u"30"_s, u"20"_s, u"21"_s, u"10"_s})
            lancar(*a, produto, u"1"_s, QString::number(++caixa), u"7"_s);
        ASSERT_EQ(a->caixas.size(), 5);
        const auto codigos = [a] {
            QList<qint64> r;
            for (const stock::CaixaDoLote &x : std::as_const(a->caixas))
                r << x.cditem;
            return r;
        };
        // Gives the code on the current row, or -1 when the grid has no valid current row, so a
        // lost cursor fails the comparison instead of reading past the list.
        const auto atual = [a] {
            const int r = a->grade->currentRow();
            return r >= 0 && r < a->caixas.size() ? a->caixas.at(r).cditem : qint64(-1);
        };
        a->grade->setFocus();
        // The rows are 10, 30, 20, 21, 10 and the cursor is on 21. Simply staying in place would
        // land on row 3, the last 10; the expected row 2 shows that the search for code 20
        // decides.
        a->grade->setCurrentCell(3, 0);
        QTest::keyClick(a->grade, Qt::Key_Delete); // 21 goes, 20 is one below
        EXPECT_EQ(codigos(), (QList<qint64>{10, 30, 20, 10}));
        EXPECT_EQ(a->grade->currentRow(), 2);
        a->grade->setCurrentCell(1, 0);
        QTest::keyClick(a->grade, Qt::Key_Delete); // 30 goes, no 29: the row that followed
        EXPECT_EQ(codigos(), (QList<qint64>{10, 20, 10}));
        EXPECT_EQ(atual(), 20);
        // Row 2 is the last one and there is no product 9 to go to, nor a row after it, so the
        // cursor steps back to 20.
        a->grade->setCurrentCell(2, 0);
        a->excluir->click(); // the last row goes: the one before it
        EXPECT_EQ(codigos(), (QList<qint64>{10, 20}));
        EXPECT_EQ(atual(), 20);
        // The cursor is not set again here: Delete must act on the row chosen after the previous
        // deletion, which is 20.
        a->grade->setFocus();
        QTest::keyClick(a->grade, Qt::Key_Delete);
        EXPECT_EQ(codigos(), (QList<qint64>{10}));
        EXPECT_EQ(a->grade->currentRow(), 0);
        a->excluir->click();
        EXPECT_TRUE(a->caixas.isEmpty());
        EXPECT_EQ(a->pesoTotal->text(), u"0,00"_s);
        a->excluir->click(); // nothing to delete: nothing happens
        EXPECT_TRUE(a->caixas.isEmpty());
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The consult's selected cell is drawn navy with white letters.
TEST_P(LotScreenTest, TheConsultDrawsItsSelectedCellNavy)
{
    // The screen is built by hand rather than through the helper so that it can be sized before it
    // is shown, which leaves room for the grid cells sampled below.
    contexto.visiveis = {u"LotesReceber1"_s};
    stock::Tf_lotes f(contexto);
    f.resize(1000, 600);
    f.show();
    QApplication::setActiveWindow(&f);
    auto &r = f.receber;
    // Two boxes are needed: one row to select and an unselected one above it to compare with.
    for (const QString &caixa : {u"1"_s, u"2"_s})
        lancar(r, u"10"_s, u"1"_s, caixa, u"7"_s);
    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    r.confirmar->click();
    f.abas->setCurrentIndex(1);
    f.btnConsultar->click();
    ASSERT_EQ(f.Consulta().size(), 2);
    f.DBGrid2->setFocus();
    f.DBGrid2->setCurrentCell(1, 0);
    const QPalette p = f.DBGrid2->palette();
    // The inactive group is checked too, so the selected cell keeps its navy and white when the
    // focus moves elsewhere.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(p.color(g, QPalette::Highlight), QColor(0, 0, 128));
        EXPECT_EQ(p.color(g, QPalette::HighlightedText), QColor(Qt::white));
    }
    const QRect celula = f.DBGrid2->visualItemRect(f.DBGrid2->item(1, 0));
    // The viewport is grabbed, not the whole grid, because visualItemRect gives coordinates within
    // the viewport; with the headers included the sampled point would fall on another cell.
    const QImage imagem = f.DBGrid2->viewport()->grab().toImage();
    // The style may shade the highlight a little.
    const auto marinho = [](const QColor &c) {
        return c.red() < 16 && c.green() < 16 && c.blue() >= 120 && c.blue() <= 144;
    };
    // The point lies two pixels inside the cell's corner, clear of its edge. Row 1 must be navy
    // there, and the same point one row higher must not be, which rules out a grid painted navy
    // throughout.
    EXPECT_TRUE(marinho(imagem.pixelColor(celula.left() + 2, celula.top() + 2)))
        << imagem.pixelColor(celula.left() + 2, celula.top() + 2).name().toStdString();
    EXPECT_FALSE(marinho(imagem.pixelColor(celula.left() + 2, celula.top() + 2 - celula.height())));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The screen takes the theme's background, and its title the theme's
// second colour.
TEST_P(LotScreenTest, TheScreenAndItsTitleTakeTheThemeColours)
{
    // The theme colours are set on the context before the screen is built. They are arbitrary and
    // differ from each other, so a default colour or a swapped pair would be noticed.
    contexto.estilo.BackgroundColor = QColor(250, 240, 200);
    contexto.estilo.SecondaryColor = QColor(20, 90, 160);
    stock::Tf_lotes f(contexto);
    f.resize(1000, 600);
    f.show();
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(250, 240, 200));
    // A child widget paints its palette background when this flag is on. The title is therefore
    // checked for the flag and then for a pixel actually drawn.
    EXPECT_TRUE(f.autoFillBackground());
    EXPECT_EQ(f.LbTitulo->palette().color(QPalette::Window), QColor(20, 90, 160));
    EXPECT_TRUE(f.LbTitulo->autoFillBackground());
    const QImage titulo = f.LbTitulo->grab().toImage();
    EXPECT_EQ(titulo.pixelColor(1, 1), QColor(20, 90, 160));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Follows one dispatch from its refusals to the written file and the printed list, and then reads
// that file on a second screen as a receipt.
TEST_P(LotScreenTest, ADispatchNeedsItsLotAndABoxNumber)
{
    TelaAberta f(contexto, {u"LotesEnviar1"_s});
    auto &e = f.enviar;
    digitar(e.produto, u"10"_s);
    digitar(e.unidades, u"1"_s);
    caixas.answer(u"OK"_s);
    // Neither lot nor box is given; the missing lot is reported first. Once the lot is there, the
    // missing box number gives the more general message below.
    e.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), u"Informe o Lote Produto"_s);
    digitar(e.lote, u"9"_s);
    digitar(e.unidades, u"1"_s);
    caixas.answer(u"OK"_s);
    e.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), u"Falha ao adicionar este registro."_s);
    EXPECT_TRUE(e.caixas.isEmpty());
    // Product, units and lot are not typed again after the refusal, so adding succeeds only if the
    // screen kept them.
    digitar(e.caixa, u"1"_s);
    e.adicionar->click();
    ASSERT_EQ(e.caixas.size(), 1);
    // Sent, not mailed: the file is written in the home and the list previewed.
    dialogos.liberacao.ok = true;
    caixas.answer(u"Não"_s);
    caixas.answer(u"OK"_s);
    e.confirmar->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com êxito!"_s);
    // The name is built from the day and time of sending, 04/05/2026 at 10:30:00, the same moment
    // the printout shows. It comes from the test's clock, so the expected name stays fixed.
    EXPECT_TRUE(f.Arquivo().endsWith(u"Lote04052026103000.csv"_s)) << f.Arquivo().toStdString();
    EXPECT_TRUE(QFile::exists(f.Arquivo()));
    EXPECT_EQ(dialogos.paginas.size(), 1);
    ASSERT_EQ(dialogos.visualizado.pageCount(), 1);
    const QStringList impresso = dialogos.visualizado.pages.first().texts();
    // Checks that the texts are on the page, not where they stand. On a failure the whole page's
    // text is reported along with the missing one.
    for (const QString &t : {u"RELAÇÃO DE ITENS ENVIADOS"_s, u"Pág.: 1/1"_s, u"Data de envio: 04/05/2026"_s,
                             u"Hora: 10:30:00"_s, u"Código"_s, u"Fabricação"_s, u"Validade"_s, u"Caixa"_s,
                             u"Unidades"_s, u"Lote"_s, u"Usuário: ANA"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.join(u'|').toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTEENV"_s), 1);
    // The receiving store reads the file back into its grid.
    contexto.visiveis = {u"LotesReceber1"_s};
    // A new screen is needed for the receiving side, because the rights have just changed and the
    // first one was built with the dispatch tab.
    stock::Tf_lotes g(contexto);
    g.show();
    caixas.answer(u"OK"_s);
    // Calling the reader directly goes past the confirmation asked by the button, so the one
    // answer queued is for the closing message.
    g.LerArquivo(f.Arquivo());
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!!!"_s);
    ASSERT_EQ(g.receber.caixas.size(), 1);
    EXPECT_EQ(g.receber.caixas.first().lote, 9);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Covers the full path between two stores: typed boxes, file, mail with the file attached, reading
// the file as store 2, and the receipt into that store's stock.
TEST_P(LotScreenTest, TwoLotsGoByMailFromOneStoreAndTheOtherReceivesThemFromTheFile)
{
    SmtpStandIn smtp(SmtpStandIn::Modo::TlsImplicito);
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    // Held in an optional so that the account can be undone in the middle of the test. It is built
    // in place because the class cannot be copied.
    std::optional<ContaDeLotesNoSmtp> conta(std::in_place, smtp);
    contexto.usuario.SetDEUSU(u"ANA SOUZA"_s);
    TelaAberta f(contexto, {u"LotesEnviar1"_s});
    auto &e = f.enviar;
    // Flour of lot 7, box 1; cake of lot 8, box 3, at its own price.
    lancar(e, u"10"_s, u"2,5"_s, u"1"_s, u"7"_s);
    lancar(e, u"20"_s, u"6"_s, u"3"_s, u"8"_s, QString(), u"12,3"_s);
    ASSERT_EQ(e.caixas.size(), 2);
    dialogos.liberacao.ok = true;
    // Sim makes the screen ask for the address, which the scheduled helper types. The two OKs that
    // follow are for the mail's success and the closing message.
    caixas.answer(u"Sim"_s);
    QString legenda, rotulo;
    responderEmailDeDestino(&legenda, &rotulo);
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    e.confirmar->click();
    // Environment and saved password are dropped as soon as the mail has gone, so the store 2 part
    // below runs without a mail account.
    conta.reset();
    EXPECT_EQ(legenda, u"Enviar Email"_s);
    EXPECT_EQ(rotulo, u"Email de destino"_s);
    EXPECT_TRUE(caixas.texts().contains(u"Email enviado com sucesso!"_s)) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com êxito!"_s);
    EXPECT_EQ(dialogos.paginas.size(), 1);
    QFile arquivo(f.Arquivo());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << f.Arquivo().toStdString();
    const QByteArray gravado = arquivo.readAll();
    arquivo.close();
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonObject p = m[0][u"parsed"_s].toObject();
    EXPECT_EQ(p[u"subject"_s].toString(), u"ANA SOUZA - Arquivo de Lote gerado."_s);
    const QJsonArray anexos = p[u"attachments"_s].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0][u"filename"_s].toString(), u"Lote04052026103000.csv"_s);
    // The attachment must match the file on disk byte for byte, so reading the local file further
    // down is the same as reading the one that was mailed.
    EXPECT_EQ(QByteArray::fromBase64(anexos[0][u"data"_s].toString().toLatin1()), gravado);

    // Store 2 reads the mailed file and receives both boxes into its stock.
    db().command(u"UPDATE T_CLI SET CDEMP = 2, DECLI = 'LOJA NORTE' WHERE CDCLI = 500"_s);
    contexto.empresa.SetCDEMP(2);
    // The company name has spaces around it and the customer's does not. The receipt must still
    // find customer 500, as the movement count at the end requires.
    contexto.empresa.SetDEEMP(u" LOJA NORTE "_s);
    contexto.usuario.SetCDUSU(u"BETO"_s);
    contexto.visiveis = {u"LotesReceber1"_s};
    stock::Tf_lotes g(contexto);
    g.show();
    caixas.answer(u"OK"_s);
    g.LerArquivo(f.Arquivo());
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!!!"_s);
    ASSERT_EQ(g.receber.caixas.size(), 2);
    // Units of both boxes, 2.5 + 6 = 8,50. The amount is 2.5 × 5,00 + 6 × 12,30 = 86,30, so the
    // price typed at the sending store came through the file.
    EXPECT_EQ(g.receber.pesoTotal->text(), u"8,50"_s);
    EXPECT_EQ(g.receber.precoTotal->text(), u"86,30"_s);
    caixas.answer(u"OK"_s);
    // The release is still accepted from the dispatch above, so just the closing message needs an
    // answer.
    g.receber.confirmar->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com êxito!"_s);
    QSqlQuery q = db().exec(u"SELECT CDITEM, LOTE, CAIXA, QTDE, PRECO, USUARIO FROM T_LOTE ORDER BY AUTOCOD"_s);
    QStringList recebidas;
    while (q.next())
        recebidas << u"%1 %2 %3 %4 %5 %6"_s.arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                Currency::fromVariant(q.value(3)).toInvariantString(2),
                                                Currency::fromVariant(q.value(4)).toInvariantString(2),
                                                q.value(5).toString().trimmed());
    EXPECT_EQ(recebidas, (QStringList{u"10 7 1 2.50 5.00 BETO"_s, u"20 8 3 6.00 12.30 BETO"_s}));
    // Store 2 gains the 2.5 and 6 units. Store 1 sent 6 of product 20 and ends at -1: a dispatch
    // may take the balance below zero.
    EXPECT_EQ(saldo(2, 10), c("5.5"));
    EXPECT_EQ(saldo(2, 20), c("6"));
    EXPECT_EQ(saldo(1, 20), c("-1"));
    // One entry per box, in store 2, with the customer found by the store's name and that
    // customer's company.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'E' AND CDEMP = 2 AND CLIFOR = 500 AND EMPFOR = 2"_s), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A refused login must not undo the dispatch: the box, the file and the stock movement stay. What
// changes is that the list is not printed and the grid is not cleared.
TEST_P(LotScreenTest, AFailedMailKeepsTheDispatchGridAndSkipsThePrintout)
{
    SmtpStandIn smtp(SmtpStandIn::Modo::TlsImplicito);
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    std::optional<ContaDeLotesNoSmtp> conta(std::in_place, smtp);
    using C = stock::ConfiguracaoDoEmailDeLotes;
    // Comes after the account is set up, since its constructor saves the right password and would
    // overwrite this one. The account's destructor removes the setting in either case.
    C::declaration(C::Senha).save(u"senha-errada"_s); // the server refuses the login
    TelaAberta f(contexto, {u"LotesEnviar1"_s});
    auto &e = f.enviar;
    lancar(e, u"10"_s, u"3"_s, u"4"_s, u"9"_s);
    ASSERT_EQ(e.caixas.size(), 1);
    dialogos.liberacao.ok = true;
    caixas.answer(u"Sim"_s);
    responderEmailDeDestino();
    // Two answers again, but the first now goes to the error message. The run still closes with
    // the usual one.
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    e.confirmar->click();
    conta.reset();
    const QStringList t = caixas.texts();
    // The question, the error and the closing message make at least three. The test stops here if
    // they are not there, because the lines below count back from the end of the list.
    ASSERT_GE(t.size(), 3) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.at(t.size() - 2).startsWith(u"Erro ao enviar e-mail.\n"_s)) << t.join(u'|').toStdString();
    // The opening words with their line break take 23 characters, so a longer text means that a
    // reason was added after them.
    EXPECT_GT(t.at(t.size() - 2).size(), 24) << t.join(u'|').toStdString(); // the server's reason follows
    EXPECT_EQ(t.last(), u"Processo concluído com êxito!"_s);
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    // The box and the file are written; no printout; the grid stays.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTEENV WHERE CAIXA = 4 AND LOTE = 9"_s), 1);
    EXPECT_TRUE(QFile::exists(f.Arquivo()));
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    EXPECT_EQ(e.caixas.size(), 1);
    EXPECT_EQ(e.grade->rowCount(), 1);
    // 10 in stock less the 3 units sent, although the mail failed.
    EXPECT_EQ(saldo(1, 10), c("7"));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Covers the consult: its totals, the customer shown for the current row, the write-off with its
// release, and the two lists of who took a lot.
TEST_P(LotScreenTest, AFreeBoxIsWrittenOffByItsUserAndTheListsShowWhoTookTheLot)
{
    contexto.empresa.SetCDEMP(1);
    const stock::ContextoDoLote ctx{1, 1, u"ANA"_s, 7, 500, 1, u"10.0.0.9"_s};
    const auto caixa = [](qint64 lote, qint64 numero, const char *unidades) {
        return CaixaDeFarinha(lote, numero, unidades);
    };
    // Written through the inventory function and not typed on the screen. The rows come back in
    // this order, so in the consult rows 0 and 1 are lot 7 and row 2 is lot 8.
    ASSERT_TRUE(stock::GravarRecebimento(db(), {caixa(7, 1, "2"), caixa(7, 2, "3"), caixa(8, 1, "4")}, ctx, relogio)
                    .concluida());
    // Order 900 of Joana took both boxes of lot 7; order 901 took box 1 of
    // lot 8 and was cancelled, which set the box free again.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (501, 1, 'JOANA')"_s);
    GravarPedidoDeVenda(db(), 900, 501, "40", relogio.now());
    GravarPedidoDeVenda(db(), 901, 500, "18", relogio.now());
    // Delivered state and order number are set directly on the boxes, leaving the stock untouched.
    // That is why the balances below still count the 9 units received in full.
    db().command(u"UPDATE T_LOTE SET ENTREGUE = 'S', PEDIDO = 900 WHERE LOTE = 7"_s);
    db().command(u"UPDATE T_LOTE SET ENTREGUE = 'N', PEDIDO = 0 WHERE LOTE = 8"_s);

    contexto.habilitados = {u"EstoqueBaixarCXnoControleLotes"_s};
    TelaAberta f(contexto);
    f.btnConsultar->click();
    ASSERT_EQ(f.Consulta().size(), 3);
    // Units 2 + 3 + 4 = 9,00, and at 4,50 each 40,50. Taken boxes are counted along with the free
    // one.
    EXPECT_EQ(f.lbtotalpeso->text(), u"9,00"_s);
    EXPECT_EQ(f.lbprecoTotal->text(), u"40,50"_s);
    EXPECT_EQ(f.lbcli->text(), u"JOANA"_s); // the first row's order
    // A box already taken is not written off, and nothing is asked.
    f.btnBaixar->click();
    EXPECT_TRUE(dialogos.liberacoes.isEmpty());
    // The free box: refused by the user's password, then written off.
    f.DBGrid2->setCurrentCell(2, 0);
    EXPECT_EQ(f.lbcli->text(), u""_s);
    f.btnBaixar->click();
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    EXPECT_EQ(dialogos.liberacoes.last().modo, 1);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Baixar Caixa"_s);
    EXPECT_EQ(dialogos.liberacoes.last().grupoInformado, u"Caixa número"_s);
    EXPECT_EQ(dialogos.liberacoes.last().textoInformado, u"1"_s);
    // 10 in stock plus the 9 received: the refused release took nothing out.
    EXPECT_EQ(saldo(1, 10), c("19"));
    EXPECT_EQ(f.Consulta().at(2).entregue, u"N"_s);
    dialogos.liberacao.ok = true;
    f.btnBaixar->click();
    // The 4 units of the box leave the stock, 19 - 4 = 15.
    EXPECT_EQ(saldo(1, 10), c("15"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND NUMDOC = '1' AND CLIFOR = 1 AND OBS = "
                     "'Baixa da Caixa nr.: 1 do Lote: 8'"_s),
              1);
    ASSERT_EQ(f.Consulta().size(), 3);
    EXPECT_EQ(f.Consulta().at(2).entregue, u"S"_s);
    // The list is refreshed to show the S, yet the cursor stays on the row just written off.
    EXPECT_EQ(f.DBGrid2->currentRow(), 2);
    EXPECT_EQ(f.DBGrid2->item(2, 12)->text(), u"S"_s);
    // The box now counts as taken, so this click asks for no release, still two in total, and the
    // balance does not drop a second time.
    f.btnBaixar->click();
    EXPECT_EQ(dialogos.liberacoes.size(), 2);
    EXPECT_EQ(saldo(1, 10), c("15"));

    // Who took lot 7: one order, and its customer with both boxes.
    const auto lista = [&](QPushButton *botao) {
        QString titulo;
        QStringList linhas;
        // Scheduled before the click, which returns once the list has been closed by Escape. Until
        // then the strings captured by reference are still alive.
        QTimer::singleShot(0, [&] {
            auto *d = dynamic_cast<stock::ListaDoLote *>(QApplication::activeModalWidget());
            if (!d)
                return;
            titulo = d->lbTitulo->text();
            for (int r = 0; r < d->grade->rowCount(); ++r) {
                QStringList l;
                for (int k = 0; k < d->grade->columnCount(); ++k)
                    l << (d->grade->item(r, k) ? d->grade->item(r, k)->text() : QString());
                linhas << l.join(u'|');
            }
            QTest::keyClick(d, Qt::Key_Escape);
        });
        botao->click();
        // The title is the first line and each grid row follows with its cells joined by bars. An
        // empty list therefore ends right after the title's line break.
        return titulo + u'\n' + linhas.join(u'\n');
    };
    f.DBGrid2->setCurrentCell(0, 0);
    // Order 901 is absent because it concerned lot 8. The amount 40,00 is the order's own total,
    // not the value of the boxes.
    EXPECT_EQ(lista(f.btnPedidos),
              u"Lista de Pedidos do FARINHA- Lote: 7\n900|04/05/2026|501|JOANA|40,00|CARLOS|A VISTA|DINHEIRO"_s);
    // Both boxes of lot 7 went to the same customer, so they make one line with a count of 2.
    EXPECT_EQ(lista(f.btnClientes), u"Lista de Clientes do FARINHA- Lote: 7\n501|JOANA|2"_s);
    // Lot 8's box went back free: nobody holds it.
    f.DBGrid2->setCurrentCell(2, 0);
    // Order 901 still exists in the sales table, but the box no longer carries its number. The
    // lists go by the box, so they come out empty, even though the box has since been written off.
    EXPECT_EQ(lista(f.btnPedidos), u"Lista de Pedidos do FARINHA- Lote: 8\n"_s);
    EXPECT_EQ(lista(f.btnClientes), u"Lista de Clientes do FARINHA- Lote: 8\n"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(LotScreenTest);

TEST_P(LotScreenTest, TheMailAccountIsTypedOnItsScreenWithoutShowingThePassword)
{
    QTemporaryDir configuracoes;
    // Sends the user's settings to a temporary folder, so that a developer's own mail account is
    // not overwritten. QSettings objects that already exist are not redirected, so this comes
    // before the screen is built.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracoes.path());
    contexto.visiveis = {u"LotesEnviar1"_s};
    stock::Tf_lotes f(contexto);
    f.show();
    ASSERT_NE(f.btnConfEmail, nullptr);
    const auto digitarNaTela = [](stock::TF_ConfEmailLotes &d, const char *caminho, const QString &texto) {
        // Fields are found by the path of the setting they edit. A failed assertion leaves just
        // this helper, so the remaining fields would still be tried.
        QWidget *w = d.campos->field(QString::fromLatin1(caminho));
        ASSERT_NE(w, nullptr) << caminho;
        w->setFocus();
        // Select-all and Delete by keyboard clear the old value without knowing the kind of field,
        // since the lookup returns a plain widget.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, texto);
    };
    // Registered before the button is clicked, because the click blocks until the modal screen
    // closes.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<stock::TF_ConfEmailLotes *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Configuração do E-mail de Lotes"_s);
        digitarNaTela(*d, "Estoque/Lotes/SmtpServidor", u"smtp.loja.test"_s);
        digitarNaTela(*d, "Estoque/Lotes/SmtpPorta", u"587"_s);
        digitarNaTela(*d, "Estoque/Lotes/SmtpUsuario", u"lotes"_s);
        digitarNaTela(*d, "Estoque/Lotes/SmtpSenha", u"segredo 9"_s);
        caixas.answer(u"OK"_s);
        d->btnSalvar->click();
    });
    f.btnConfEmail->click();
    EXPECT_EQ(caixas.texts().last(), u"Configuração do e-mail gravada."_s);
    // The account is read back through the inventory function rather than from the fields, which
    // shows that what was typed had reached the settings.
    const TEmail conta = stock::ContaDoEmailDeLotes();
    EXPECT_EQ(conta.servidor, u"smtp.loja.test"_s);
    EXPECT_EQ(conta.porta, u"587"_s);
    EXPECT_EQ(conta.usuario, u"lotes"_s);
    EXPECT_EQ(conta.Senha, u"segredo 9"_s);
    // The account gives the password back in clear, but the raw stored value must not contain its
    // text.
    EXPECT_FALSE(QSettings(u"Vendrix"_s, u"Vendrix"_s).value(u"Estoque/Lotes/SmtpSenha"_s).toString().contains(u"segredo"));
    // Opened again, the password is not shown and closing keeps everything.
    stock::TF_ConfEmailLotes again(contexto);
    // The saved password is not loaded into the field, which stays empty and masks what is typed.
    // The server, by contrast, is shown as saved.
    auto *senha = qobject_cast<QLineEdit *>(again.campos->field(u"Estoque/Lotes/SmtpSenha"_s));
    ASSERT_NE(senha, nullptr);
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(qobject_cast<QLineEdit *>(again.campos->field(u"Estoque/Lotes/SmtpServidor"_s))->text(),
              u"smtp.loja.test"_s);
    // Opening the screen with an empty password field must not be taken as clearing the password.
    EXPECT_EQ(stock::ContaDoEmailDeLotes().Senha, u"segredo 9"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

} // namespace
} // namespace vx::test
