/*
 * Drives the settle, price, order lookup and grouping windows with simulated keys and clicks, then
 * checks what they show, what they hand back and what they write to the database. The fixtures
 * build on TelaDoCaixa, with seeded data chosen by its template argument, and share its contexto,
 * from which the windows are constructed. Message boxes and modal dialogs hold up the code that
 * opens them, so a test queues the answer in caixas or a handler in modais before the key or click
 * that raises one. Customer lookups and printed reports are recorded in dialogos.
 */
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CounterLookupsFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/RegistroDeTelas.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_BaixarTit.h"
#include "sales/forms/TF_ConsultaDeprecos.h"
#include "sales/forms/Tf_consPedPDV.h"
#include "sales/forms/TF_AgruparVendas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QSqlQuery>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

namespace vx::test {
namespace {

class SettleScreenTest : public TelaDoCaixa<TitulosEmAberto>
{
protected:
    // Joins the title, instalment, customer code, customer name, due date and amount of the rows,
    // in grid order, so that one comparison covers content and sorting. Columns 0 and 3 are left
    // out. Column 7, the amount, is the one the cashier types over.
    QStringList linhas(const sales::TF_BaixarTit &f)
    {
        QStringList out;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r) {
            QStringList c;
            for (int col : {1, 2, 4, 5, 6, 7})
                c << f.DBGrid1->item(r, col)->text();
            out << c.join(u'|');
        }
        return out;
    }
    // The window opens on today's period, which would hide titles due on other days. Blank dates
    // lift that limit, so a search depends on the other boxes alone.
    static void limparDatas(sales::TF_BaixarTit &f)
    {
        f.ini->clear();
        f.fin->clear();
    }
};

TEST_P(SettleScreenTest, OpensOnTodaysTitlesAndTakesTheTypedAmount)
{
    sales::TF_BaixarTit f(contexto);
    // No show() follows, because preparar itself brings the window up, with the period already set
    // to the day of the context's clock, 25/03/2024 here.
    f.preparar({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.ini->text(), u"25/03/2024"_s);
    EXPECT_EQ(f.fin->text(), u"25/03/2024"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtCliente);
    f.btnConsultar->click();
    EXPECT_EQ(linhas(f), QStringList{u"600|1|30|JOAO LIMA|25/03/2024|40,00"_s});

    limparDatas(f);
    f.edtCliente->setFocus();
    // Enter in the customer box looks the code up, shows the name beside it and moves the focus
    // on, so the name and the new focus are both checked after a single key.
    QTest::keyClicks(f.edtCliente, u"10"_s);
    QTest::keyClick(f.edtCliente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.edtNossonumero);
    EXPECT_EQ(f.stDecli->text(), u"MARIA SOUZA"_s);
    f.btnConsultar->click();
    // The last column is the amount to receive, which can differ from the stored value: the second
    // instalment shows 55,00 while its VALTIT is 100, as the checks at the end confirm.
    EXPECT_EQ(linhas(f), (QStringList{u"501|1|10|MARIA SOUZA|15/03/2024|103,00"_s,
                                      u"501|2|10|MARIA SOUZA|26/03/2024|55,00"_s}));
    EXPECT_EQ(QApplication::focusWidget(), f.DBGrid1);
    EXPECT_EQ(f.DBGrid1->currentRow(), 0);

    // The cashier takes 50,00 for the second instalment.
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    // The first key opens the cell's editor with that key; the rest go to it.
    QTest::keyClick(f.DBGrid1, Qt::Key_5, Qt::NoModifier);
    // The editor took the focus when it opened, so the remaining keys are sent to it. If the grid
    // had refused the edit, the focus would still be on the grid and the assertion stops the test
    // here. The "5" already typed and "0,00" make 50,00.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, f.DBGrid1);
    QTest::keyClicks(editor, u"0,00"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.DBGrid1->item(1, 7)->text(), u"50,00"_s);
    // This is the second Enter. The first closed the cell's editor; this one goes to the grid,
    // chooses the highlighted title and closes the window.
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    ASSERT_TRUE(f.resultado().escolhido());
    EXPECT_EQ(f.resultado().T_REC.AUTOCOD(), 2);
    // The typed amount travels in valor, apart from the title. Neither the record handed back nor
    // the row in T_REC changes, so the settling itself is left to whoever opened the window.
    EXPECT_EQ(f.resultado().valor, reais("50"));
    EXPECT_EQ(f.resultado().T_REC.VALTIT(), reais("100")) << "the title keeps its value";
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = 2"_s), reais("100"));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

// The settle screen sets today's period when it is opened, not when the
// window comes back from being minimized: a period typed is kept, and the
// search lists that period's titles.
TEST_P(SettleScreenTest, ATypedPeriodIsKeptWhenTheWindowComesBackFromMinimized)
{
    sales::TF_BaixarTit f(contexto);
    f.preparar({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // One title is due on this day, the first instalment of 501. Were the period put back to
    // 25/03/2024, the search at the end would list title 600 instead, so the list confirms what
    // the two boxes show.
    f.ini->setText(u"15/03/2024"_s);
    f.fin->setText(u"15/03/2024"_s);
    // Both dates are read into one text, which lets the restore check compare the whole period
    // through a single function.
    const auto naTela = [&f] { return f.ini->text() + u'|' + f.fin->text(); };
    ASSERT_EQ(naTela(), u"15/03/2024|15/03/2024"_s);
    ConferirAoRestaurar(f, naTela);
    f.btnConsultar->click();
    EXPECT_EQ(linhas(f), QStringList{u"501|1|10|MARIA SOUZA|15/03/2024|103,00"_s});
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

TEST_P(SettleScreenTest, KeysThatAreRefusedAndEsc)
{
    struct Caso
    {
        const char *nome;
        // A pointer to a member that is itself a QLineEdit pointer. It names a box without needing
        // a window, so the table can be built once and applied to the new window opened in each
        // turn.
        QLineEdit *sales::TF_BaixarTit::*caixa;
        QString digitado, fica;
        int mensagens;
    };
    // A refused key is dropped and the keys after it still go in: "1a2" leaves "12" with one
    // message. The title box has no such filter on its keys, so its case expects no message.
    const Caso casos[] = {
        {"letters in the customer box", &sales::TF_BaixarTit::edtCliente, u"1a2"_s, u"12"_s, 1},
        {"a dot in the nosso número", &sales::TF_BaixarTit::edtNossonumero, u"00.1"_s, u"001"_s, 1},
        {"a space in the barcode", &sales::TF_BaixarTit::edtCodigodeBarras, u"2379 0"_s, u"23790"_s, 1},
        {"the title box takes what the search checks", &sales::TF_BaixarTit::edtTitulo, u"501"_s, u"501"_s, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        sales::TF_BaixarTit f(contexto);
        f.preparar({});
        // The texts gathered by earlier cases are dropped, so the comparison below covers this
        // case alone.
        caixas.clear();
        for (int i = 0; i < k.mensagens; ++i)
            caixas.answer(u"OK"_s);
        QLineEdit *e = f.*k.caixa;
        e->setFocus();
        QTest::keyClicks(e, k.digitado);
        EXPECT_EQ(e->text(), k.fica);
        // This builds a list with the message repeated as many times as expected. For zero it is
        // an empty list, so the same line also proves that nothing was said.
        EXPECT_EQ(caixas.texts(), QStringList(k.mensagens, u"\nInforme somente números!"_s));
    }

    sales::TF_BaixarTit f(contexto);
    f.preparar({});
    limparDatas(f);
    f.btnConsultar->click();
    // With no dates and no other filter the three titles appear: both instalments of 501 and title
    // 600. Esc must then give up a row that could have been chosen, which an empty grid would not
    // show.
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.resultado().escolhido());
    // A title that was loaded has a positive AUTOCOD, so zero or less means that the result holds
    // no record.
    EXPECT_LE(f.resultado().T_REC.AUTOCOD(), 0);
}

TEST_P(SettleScreenTest, DatesAreCheckedBeforeTheSearch)
{
    sales::TF_BaixarTit f(contexto);
    f.preparar({});
    f.btnConsultar->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    // The date has the right shape but is not in the calendar, so it passes as typing and is
    // caught when the search starts. The message names the field, and the row listed earlier
    // stays, which shows that no query replaced it.
    f.ini->setText(u"31/02/2024"_s);
    caixas.answer(u"OK"_s);
    f.btnConsultar->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"não é uma data válida em Vencimento"_s));
    EXPECT_EQ(f.DBGrid1->rowCount(), 1) << "the last search stays as it was";

    // Nothing found: Confirmar closes without a title.
    f.ini->clear();
    // The dates are blanked so that title number 999 is what finds nothing, and the earlier
    // message about the wrong date cannot come up again.
    f.fin->clear();
    f.edtTitulo->setText(u"999"_s);
    f.btnConsultar->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    f.btnConfirmar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.resultado().escolhido());
}

TEST_P(SettleScreenTest, F2LooksUpTheCustomer)
{
    // This is the code the lookup will hand back, so it has to be set before F2. The window then
    // fills the box and fetches the name by itself, with no Enter typed.
    dialogos.resposta = u"30"_s;
    sales::TF_BaixarTit f(contexto);
    f.preparar({});
    QTest::keyClick(f.edtCliente, Qt::Key_F2);
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s});
    EXPECT_EQ(f.edtCliente->text(), u"30"_s);
    EXPECT_EQ(f.stDecli->text(), u"JOAO LIMA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
}

VX_DB_TEST_SUITE(SettleScreenTest);

class PriceScreenTest : public TelaDoCaixa<ProdutosEmPromocao>
{
protected:
    // Types a search as the cashier would. The box is not cleared here: the screen empties it
    // after a search, and without that the next text would be added to the last one. The focus is
    // set first because a search may leave it on the list.
    static void buscar(sales::TF_ConsultaDeprecos &f, const QString &texto)
    {
        f.Edit1->setFocus();
        QTest::keyClicks(f.Edit1, texto);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
};

TEST_P(PriceScreenTest, BarcodeListAndNotFound)
{
    sales::TF_ConsultaDeprecos f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.Label2->text(), u"0,00"_s);
    EXPECT_EQ(f.Label2->font().family(), sales::FamiliaDaConsultaDePrecos());

    // The price shown is the promotion's, 17,50, while the product's own price is 20,00, as the
    // list shows further down. The sizes checked after it are those of a found product with a
    // short name.
    buscar(f, u"7891000100103"_s);
    EXPECT_EQ(f.Label1->text(), u"ARROZ TIPO 1"_s);
    EXPECT_EQ(f.Label2->text(), u"R$ 17,50"_s) << "the active promotion's price";
    EXPECT_EQ(f.Label2->font().pointSize(), 150);
    EXPECT_EQ(f.Label1->font().pointSize(), 40);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);

    buscar(f, u"3"_s);
    EXPECT_EQ(f.Label2->text(), u"R$ 8,45"_s) << "an expired promotion leaves the price";

    // More than one product matches, so the list page takes the place of the price page. The names
    // are in alphabetical order, which puts ARROZ TIPO 1 in the second row, and the second column
    // holds the plain price.
    buscar(f, u"arroz"_s);
    ASSERT_EQ(f.Notebook1->currentWidget(), f.ListView1);
    ASSERT_EQ(f.ListView1->model()->rowCount(), 2);
    EXPECT_EQ(f.ListView1->model()->index(0, 0).data().toString(), u"ARROZ INTEGRAL"_s);
    EXPECT_EQ(f.ListView1->model()->index(1, 1).data().toString(), u"20,00"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.ListView1);
    // The focus is already on the list's first row, so one Down reaches ARROZ TIPO 1. Enter goes
    // back to the price page and, unlike the barcode search for the same product, shows 20,00.
    QTest::keyClick(f.ListView1, Qt::Key_Down);
    QTest::keyClick(f.ListView1, Qt::Key_Return);
    EXPECT_NE(f.Notebook1->currentWidget(), f.ListView1);
    EXPECT_EQ(f.Label1->text(), u"ARROZ TIPO 1"_s);
    EXPECT_EQ(f.Label2->text(), u"R$ 20,00"_s) << "no promotion from the list";

    // The message takes the place of the price, in a smaller type, and the name of the product
    // found before must go, or it would read as the one not found.
    buscar(f, u"XYZ"_s);
    EXPECT_TRUE(f.Label1->text().isEmpty());
    EXPECT_EQ(f.Label2->text(), u"Produto não encontrado!"_s);
    EXPECT_EQ(f.Label2->font().pointSize(), 60);

    buscar(f, QString());
    EXPECT_EQ(f.Label2->text(), u"0,00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());

    QTest::keyClick(f.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// The screen's logo is the theme's price-screen picture; one not there yet
// is asked of the maker's picture address and shows from the next opening.
TEST_P(PriceScreenTest, TheLogoShowsAndAMissingOneIsFetchedForTheNextOpening)
{
    // The odd size of 6 by 4 serves as a mark: finding it in the window later proves that the
    // picture shown is the one served here.
    QImage figura(6, 4, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && figura.save(&buffer, "PNG"));
    StandInServer imagens;
    imagens.route("GET", "/imagens/VendrixPreco.png", StandInResponse::bytes("image/png", png));
    // The variable belongs to the whole process, so it has to be set before the window asks for
    // the logo and is cleared again below, or later tests would ask a server that no longer runs.
    qputenv("VENDRIX_IMAGES_URL", imagens.url(u"/imagens/"_s).toUtf8());
    // The factory hands out this same object, so the download that the window starts is the one
    // whose end the test listens for. The test authority's file is given to it before any request
    // is made.
    auto download = std::make_shared<shell::TDownload>(contexto.Relogio());
    download->caAdicional = TestPki::instance().caFile();
    contexto.telas.registrarServico<shell::TDownload>([download](shell::IContextoDoMenu &) { return download; });
    const QString logo = contexto.EstiloAtual().logoPreco;
    // The test means something only while the logo is absent, since a file already there would not
    // be fetched.
    ASSERT_FALSE(QFileInfo::exists(logo));
    {
        // The spy is attached before the window exists, so a quick download is not missed. The
        // count is looked at before waiting, because wait() sees only the signals that come after
        // it is called. The inner block closes this window before the second opening is checked.
        QSignalSpy fim(download.get(), &shell::TDownload::DownloadTerminado);
        sales::TF_ConsultaDeprecos f(contexto);
        EXPECT_TRUE(f.Image1->pixmap().isNull()) << "not there yet: the screen opens without it";
        ASSERT_TRUE(fim.count() > 0 || fim.wait(EsperaMaximaMs))
            << "the logo's download did not end; the picture server was asked " << imagens.requestCount() << " times";
    }
    qunsetenv("VENDRIX_IMAGES_URL");
    EXPECT_EQ(imagens.requestCount(), 1);
    ASSERT_TRUE(QFileInfo::exists(logo));
    sales::TF_ConsultaDeprecos f(contexto);
    EXPECT_EQ(f.Image1->pixmap().size(), QSize(6, 4));
    EXPECT_EQ(imagens.requestCount(), 1) << "a logo that is there is not fetched again";
}

TEST_P(PriceScreenTest, LongNamesAndTheListFillingAsItScrolls)
{
    {
        // The 131 products go in under a single commit, which avoids one commit for each insert.
        Transaction tx(db());
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO) VALUES (900, 1, ?, 1234.5)"_s,
                     {u"CHOCOLATE AO LEITE COM AMENDOAS TABLETE 200G"_s});
        // The numbers are padded to three digits, so order by name is also order by number and the
        // last row must be PRODUTO 129. Unpadded, "PRODUTO 99" would sort after "PRODUTO 129".
        for (int i = 0; i < 130; ++i)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO) VALUES (?, 1, ?, 1)"_s,
                         {1000 + i, u"PRODUTO %1"_s.arg(i, 3, 10, QLatin1Char('0'))});
        tx.commit();
    }
    sales::TF_ConsultaDeprecos f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // A single match goes straight to the price page, with no list. The long name is set at 30
    // points, against 40 for the short name in the test above.
    buscar(f, u"CHOCOLATE"_s);
    EXPECT_EQ(f.Label1->font().pointSize(), 30);
    EXPECT_EQ(f.Label2->text(), u"R$ 1.234,50"_s);

    buscar(f, u"PRODUTO"_s);
    ASSERT_EQ(f.Notebook1->currentWidget(), f.ListView1);
    // A turn of the event loop lets the list do the work it has put off, before its first batch is
    // counted.
    QTest::qWait(0);
    const int primeiros = f.ListView1->model()->rowCount();
    EXPECT_GE(primeiros, 50);
    EXPECT_LT(primeiros, 131) << "not every match at once";
    int antes = 0;
    // Scrolling to the end makes the list read its next batch. The loop ends when a scroll adds no
    // rows; the check after it then finds all 130 products, which are read in parts but none lost
    // or repeated.
    while (f.ListView1->model()->rowCount() != antes) {
        antes = f.ListView1->model()->rowCount();
        f.ListView1->scrollToBottom();
        QTest::qWait(0);
    }
    EXPECT_EQ(f.ListView1->model()->rowCount(), 130);
    EXPECT_EQ(f.ListView1->model()->index(129, 0).data().toString(), u"PRODUTO 129"_s);
}

TEST_P(PriceScreenTest, BothScreensAreRegisteredUnderTheCountersNames)
{
    shell::RegistroDeTelas registro;
    sales::setupSalesScreens(registro);
    for (const QString &classe : {u"TF_BaixarTit"_s, u"TF_ConsultaDeprecos"_s}) {
        ASSERT_TRUE(registro.existe(classe)) << classe.toStdString();
        // The screen is created without a parent, so nothing else would delete it; the unique_ptr
        // owns it until the end of the turn.
        std::unique_ptr<QWidget> tela(registro.criar(classe, contexto, nullptr));
        ASSERT_TRUE(tela);
        EXPECT_TRUE(qobject_cast<QDialog *>(tela.get()));
    }
}

VX_DB_TEST_SUITE(PriceScreenTest);


class OrderLookupScreenTest : public TelaDoCaixa<PedidosDoBalcao>
{
protected:
    // The base seeds the data first. The settings are then put in the context before any test
    // constructs the window, so its first reading already finds them.
    void SetUp() override
    {
        TelaDoCaixa<PedidosDoBalcao>::SetUp();
        contexto.config.SetCODCAUTELA(9);
        contexto.empresa.SetESTEMP(u"SP"_s);
    }
    static QStringList pedidos(const sales::Tf_consPedPDV &f)
    {
        QStringList out;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
            out << f.DBGrid1->item(r, 0)->text();
        return out;
    }
    // The next input box answered with `texto`.
    void responder(const QString &texto)
    {
        // The handler runs later, when the dialog opens, so the text is captured by copy; a
        // reference would be dead by then. It must be queued before the key is sent, because the
        // dialog holds up that key until it is accepted.
        modais.expect([texto](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            d->setTextValue(texto);
            d->accept();
        });
    }
};

TEST_P(OrderLookupScreenTest, TheKeysListFindAndChoose)
{
    sales::Tf_consPedPDV f(contexto);
    // The company is set before show(), since the list is already read when the window appears.
    f.EmpresaDaConsulta = u"1"_s;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Newest first. Two orders are missing: 103, a cautela that appears once the box is ticked,
    // and 102, which is eleven days old and can still be found by its number.
    EXPECT_EQ(pedidos(f), (QStringList{u"105"_s, u"104"_s, u"101"_s}));
    f.CheckBox1->click();
    EXPECT_EQ(pedidos(f), (QStringList{u"105"_s, u"104"_s, u"103"_s, u"101"_s})) << "Mostrar Cautelas";
    f.CheckBox1->click();
    QTest::keyClick(f.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(pedidos(f).size(), 4) << "F1 reads without the cautela filter";

    // The exchange's goods, then the order's lines, follow the highlighted row.
    f.DBGrid1->setCurrentCell(1, 0);
    // After F1 the list is 105, 104, 103, 101, so row 1 is order 104. Moving the highlight is
    // enough to load the lower grid; no key is needed.
    EXPECT_EQ(f.troca, 1);
    ASSERT_EQ(f.DBGrid2->rowCount(), 1);
    EXPECT_EQ(f.DBGrid2->item(0, 0)->text(), u"3"_s);

    responder(u"10a"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"Informe somente números"_s));
    // Unlike "10a", this is a proper number, so the search does run. It finds nothing, and the
    // list is left empty instead of keeping its former rows.
    responder(u"999"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(caixas.texts().last(), u" Pedido não Localizado/Já Efetivado! "_s);
    EXPECT_TRUE(pedidos(f).isEmpty());
    responder(u"102"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(pedidos(f), QStringList{u"102"_s}) << "eleven days old, found by its number";

    // The key panel and the F3 prompt read in plain Portuguese.
    QStringList teclas;
    for (const QLabel *l : f.findChild<QWidget *>(u"Panel1"_s)->findChildren<QLabel *>())
        teclas << l->text();
    EXPECT_EQ(teclas, (QStringList{u"F1 - ATUALIZAR CONSULTA DE PEDIDOS"_s, u"F2 - ENCONTRAR PEDIDO"_s,
                                   u"F3 - PEDIDOS DE OUTRA EMPRESA"_s, u"F4 - Comandas em Aberto"_s,
                                   u"ALT+F4 - SAIR CONSULTA"_s}));
    // This handler is written out, instead of using responder, because it also checks the question
    // asked before it answers.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->labelText(), u" Informe a empresa de onde você deseja importar o pedido "_s);
        d->setTextValue(u"1"_s);
        d->accept();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_F3);
    // F3 reads the list again, replacing the lone 102 found above. The row of 101 is looked up by
    // number, so the test does not depend on which other orders are listed.
    const int linha101 = int(pedidos(f).indexOf(u"101"_s));
    ASSERT_GE(linha101, 0);
    f.DBGrid1->setCurrentCell(linha101, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.escolhido().AUTOCOD_V(), 1);
    EXPECT_EQ(f.escolhido().VLR_ACRESC(), reais("5")) << "the surcharge comes with the order";
    // Confirms that no dialog opened beyond those a handler was waiting for.
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(OrderLookupScreenTest, EscChoosesNothing)
{
    sales::Tf_consPedPDV f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_LE(f.escolhido().AUTOCOD_V(), 0);
}

TEST_P(OrderLookupScreenTest, TheNcmIsCorrectedOnlyWithTheProductRegistersRight)
{
    // The two cases do the same steps and differ in the right Itens1 alone. The case without it
    // runs first, while the product still has its seeded code, since the second case changes the
    // row for good.
    struct Caso
    {
        const char *nome;
        QStringList direitos;
        const char *ncm;
    } casos[] = {
        {"without the right the grid is read-only", {}, "10063021"},
        {"with it, leaving the row writes the product", {u"Itens1"_s}, "10063099"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The rights are replaced before the window is built, and each turn builds its own window,
        // so the grid is set up under the rights of its case.
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, k.direitos);
        sales::Tf_consPedPDV f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // The list is 105, 104, 101, so row 2 is order 101, whose three lines fill the lower grid.
        f.DBGrid1->setCurrentCell(2, 0);
        ASSERT_EQ(f.DBGrid2->rowCount(), 3);
        f.DBGrid2->setFocus();
        f.DBGrid2->setCurrentCell(0, 2);
        // The cell's editor opens only on a cell that may be edited.
        f.DBGrid2->editItem(f.DBGrid2->item(0, 2));
        // An item view makes its editors children of its viewport. Finding none there means that
        // the cell refused the edit, which is what the case without the right expects.
        auto *editor = f.DBGrid2->viewport()->findChild<QLineEdit *>();
        EXPECT_EQ(editor != nullptr, !k.direitos.isEmpty());
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, u"10063099"_s);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // Enter only ends the editing; moving to another row is what sends the code to the
        // product. Both cases make the move, so the first one also shows that leaving a read-only
        // row writes nothing.
        f.DBGrid2->setCurrentCell(1, 2);
        QSqlQuery q = db().exec(u"SELECT CLASFIS FROM T_ITENS WHERE CDITEM = 1"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(k.ncm));
        // The correction belongs to the product. The lines of the orders must come out with
        // CODCST_IV still null, so an edit in this grid does not spill over into the sales.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CODCST_IV IS NOT NULL"_s), 0);
    }
}

VX_DB_TEST_SUITE(OrderLookupScreenTest);


class GroupingScreenTest : public TelaDoCaixa<CautelasDoCliente>
{
protected:
    // The value 3 in VENDAGRUP is ANA's seller code. With it set, confirming a customer leaves
    // "003 - ANA" in the seller box, as abrir checks; a later test sets it to 0 and has the
    // customer refused.
    void SetUp() override
    {
        TelaDoCaixa<CautelasDoCliente>::SetUp();
        contexto.config.SetVENDAGRUP(3);
        contexto.empresa.SetAPELIDO(u"LOJA CENTRO"_s);
    }
    // The window shown (its warning answered) with MARIA typed and ANA's
    // password, searched.
    std::unique_ptr<sales::TF_AgruparVendas> abrir(const QString &senha)
    {
        // The search button is left to the caller, which first queues an answer for the box that
        // the search will raise. The checks here are EXPECT and not ASSERT, because a fatal
        // assertion can only be used in a function that returns void.
        auto f = std::make_unique<sales::TF_AgruparVendas>(contexto);
        caixas.answer(u"OK"_s);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        QTest::keyClicks(f->edcli, u"10"_s);
        QTest::keyClick(f->edcli, Qt::Key_Return);
        EXPECT_EQ(f->st_cli->text(), u"MARIA SOUZA"_s);
        EXPECT_EQ(f->cbvend->currentText(), u"003 - ANA"_s);
        QTest::keyClicks(f->senha, senha);
        return f;
    }
    // Takes the order number out of the text of the rows, in the order shown, so tests can compare
    // plain numbers.
    static QList<int> linhas(const sales::TF_AgruparVendas &f)
    {
        QList<int> out;
        for (int r = 0; r < f.ck->count(); ++r)
            out << sales::PedidoDaLinha(f.ck->item(r)->text());
        return out;
    }
    // Ticks by order number and not by row, as the rows depend on what was found. Setting the
    // state sets off the window's own checks, which may take the tick back; a number that is not
    // listed changes nothing.
    static void marcar(sales::TF_AgruparVendas &f, int pedido)
    {
        for (int r = 0; r < f.ck->count(); ++r)
            if (sales::PedidoDaLinha(f.ck->item(r)->text()) == pedido)
                f.ck->item(r)->setCheckState(Qt::Checked);
    }
};

// The orders found are fixed-width lines under the sections that name
// their columns, at the widths the lines are cut to.
TEST_P(GroupingScreenTest, TheOrdersListHasItsSections)
{
    auto f = abrir(u"errada"_s);
    ASSERT_NE(f->HeaderControl1, nullptr);
    QStringList secoes;
    QList<int> larguras;
    // The titles and widths are checked together, because the lines below are plain text: a
    // section moved or resized would stand over the wrong part of them.
    for (int i = 0; i < f->HeaderControl1->count(); ++i) {
        secoes << f->HeaderControl1->model()->headerData(i, Qt::Horizontal).toString();
        larguras << f->HeaderControl1->sectionSize(i);
    }
    EXPECT_EQ(secoes, (QStringList{u"Pedido"_s, u"Data"_s, u"Vendedor"_s, u"Pagamento"_s, u"Valor"_s, u"Empven"_s}));
    EXPECT_EQ(larguras, (QList<int>{70, 70, 160, 170, 92, 70}));
    EXPECT_EQ(f->HeaderControl1->parentWidget(), f->ck->parentWidget()) << "over the list, on the page \"Vendas\"";
    EXPECT_EQ(f->PageControl1->tabText(0), u"Vendas"_s);
}

TEST_P(GroupingScreenTest, AWrongPasswordListsNothingAndTheRightOneGroups)
{
    auto f = abrir(u"errada"_s);
    // A wrong password and a customer with no open orders give the same message, and the list
    // stays empty.
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Sua senha está incorreta ou não existem pedidos em aberto!"_s);
    EXPECT_TRUE(linhas(*f).isEmpty());

    f->senha->clear();
    QTest::keyClicks(f->senha, u"Ana#2026"_s);
    // A successful search also raises a box here, since the customer has open orders with other
    // sellers, so an answer is queued for it as well.
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"ATENÇÃO! Existem pedidos em aberto para este cliente de outro(s) vendedor(es)!"_s);
    EXPECT_EQ(linhas(*f), (QList<int>{105, 102, 101}));
    marcar(*f, 101);
    marcar(*f, 102);
    EXPECT_EQ(f->sttot->text(), u"150,00"_s);
    // The numbers follow the list, not the order of ticking: 101 was ticked first but comes after
    // 102. The closing 0 follows the last comma, so every order number can be written with a comma
    // after it.
    EXPECT_EQ(f->peds, u"( 102, 101,  0)"_s);

    // Runs while the click on BitBtn3 below is waiting for the dialog. The payment condition and
    // the title type must come already chosen; the note is typed, and the dialog's own button lets
    // the grouping go ahead.
    modais.expect([](QWidget *w) {
        auto *c = qobject_cast<sales::TF_FinalizaPend *>(w);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->windowTitle(), u"Confirmar nova venda"_s);
        EXPECT_EQ(c->cond->currentText(), u"003 - 30/60/90"_s);
        EXPECT_EQ(c->cbtipo->currentText(), u"004 - BOLETO"_s);
        QTest::keyClicks(c->mobservacao, u"RETIRA NA LOJA"_s);
        c->BitBtn1->click();
    });
    f->BitBtn3->click();
    ASSERT_EQ(dialogos.titulos.size(), 1);
    EXPECT_TRUE(dialogos.titulos.first().startsWith(u":: Venda Agrupada Nº "_s));
    EXPECT_TRUE(dialogos.linhas.join(u'\n').contains(u"AGRUPAMENTO DAS VENDAS :( 102, 101,  0)"_s));
    // Grouping replaces the orders: the two ticked ones end as 'C' and one new sale is open as
    // 'A', known by its note, which begins with AGRUPAMENTO.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V IN (101, 102) AND STATUS_V = 'C'"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE STATUS_V = 'A' AND OBSVEN_V LIKE 'AGRUPAMENTO%'"_s), 1);
    EXPECT_EQ(f->ck->count(), 0) << "the list is emptied after the grouping";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(GroupingScreenTest, ThirtyTicksAtMostForANonAdministrator)
{
    // The numbers 200 to 230 make 31 orders, one more than the limit. They are open and belong to
    // MARIA and seller 3, so the search made with ANA's password lists them.
    for (int n = 200; n < 231; ++n)
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDVEN_V, EMISVEN_V, TOTPRO_V, TOTVEN_V, CDEMP_V, CDCLI_V, EMPCLI, "
                     "STATUS_V, CDFPG_V) VALUES (?, 3, '2024-03-25 08:00:00', 1, 1, 1, 10, 1, 'A', 1)"_s,
                     {n});
    struct Caso
    {
        const char *nome;
        bool administrador;
        int marcados;
    } casos[] = {{"a cashier: the 31st tick is taken back", false, 30}, {"an administrator", true, 31}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, k.administrador, {});
        auto f = abrir(u"Ana#2026"_s);
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        // The limit raises its box for the cashier alone. An answer queued for the administrator
        // would be left over with no box to use it.
        if (!k.administrador)
            caixas.answer(u"OK"_s);
        for (int n = 200; n < 231; ++n)
            marcar(*f, n);
        EXPECT_EQ(f->marcados().size(), k.marcados);
        if (!k.administrador) {
            EXPECT_EQ(caixas.texts().last(), u"Você só poderá agrupar até 30 cautelas"_s);
        }
    }
}

TEST_P(GroupingScreenTest, NothingTickedNothingGrouped)
{
    auto f = abrir(u"Ana#2026"_s);
    EXPECT_EQ(f->lbObra->text(), u"Obra"_s) << "no destination without the recyclable-input rule";
    ASSERT_EQ(f->HeaderControl1->count(), 6);
    EXPECT_EQ(f->HeaderControl1->model()->headerData(2, Qt::Horizontal).toString(), u"Vendedor"_s);
    EXPECT_EQ(f->HeaderControl1->sectionSize(3), 170);
    EXPECT_FALSE(f->ckcliobra->isVisible());
    EXPECT_FALSE(f->CheckBox1->isVisible());
    // One answer is for the search and the next for the refusal. With nothing ticked the
    // confirmation dialog must not open, which the count of unexpected dialogs verifies at the
    // end.
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(), u"Não existe item selecionado para agrupar!"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Leaving the customer box by Tab checks it as Enter does: a blank box is
// refused and keeps the focus, a registered customer shows its name.
TEST_P(GroupingScreenTest, LeavingTheCustomerBoxByTabChecksIt)
{
    // The window is opened by hand, because abrir would already have filled in the customer.
    auto f = std::make_unique<sales::TF_AgruparVendas>(contexto);
    caixas.answer(u"OK"_s);
    f->show();
    // Moving the focus by Tab works only in the active window, so the test activates it and waits
    // before it sends the key.
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->edcli->setFocus();
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edcli, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts().last(), u"É obrigatório escolher o cliente neste tela!"_s);
    EXPECT_EQ(f->focusWidget(), f->edcli);
    QTest::keyClicks(f->edcli, u"10"_s);
    QTest::keyClick(f->edcli, Qt::Key_Tab);
    EXPECT_EQ(f->st_cli->text(), u"MARIA SOUZA"_s);
    EXPECT_NE(f->focusWidget(), f->edcli);
}

// The window's title bar with its system menu and minimise button, the
// seller's password shown as "+" signs, and the order box named "Nr.Req."
// while it takes the customer's requisition number.
TEST_P(GroupingScreenTest, TheWindowThePasswordSignsAndTheRequisitionCaption)
{
    auto f = abrir(u"Ana#2026"_s);
    EXPECT_EQ(f->windowTitle(), u"Agrupar Pendências"_s);
    const Qt::WindowFlags flags = f->windowFlags();
    for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what stop the window from being resized.
    EXPECT_EQ(f->minimumSize(), f->maximumSize()) << "a single border: the window is not resized";
    EXPECT_EQ(f->senha->echoMode(), QLineEdit::Password);
    // The widget is passed to the style, so the answer is the sign used for this box and not the
    // general one.
    EXPECT_EQ(f->senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, f->senha), int(u'+'));
    auto *lbPedido = f->findChild<QLabel *>(u"lbPedido"_s);
    ASSERT_NE(lbPedido, nullptr);
    EXPECT_EQ(lbPedido->text(), u"Pedido"_s);
    // The click is aimed at the left edge, where the check mark is; the middle of a wide box could
    // fall beyond its text and toggle nothing.
    QTest::mouseClick(f->CKOS, Qt::LeftButton, {}, QPoint(4, f->CKOS->height() / 2));
    ASSERT_TRUE(f->CKOS->isChecked());
    EXPECT_EQ(lbPedido->text(), u"Nr.Req."_s);
    f->CKOS->click();
    EXPECT_EQ(lbPedido->text(), u"Pedido"_s);
}

// Entering the seller box reads the sellers again with none chosen, so the
// seller of the new sale is picked each time; its own list closing keeps the pick.
TEST_P(GroupingScreenTest, EnteringTheSellerBoxReadsTheSellersAgainWithNoneChosen)
{
    auto f = abrir(u"Ana#2026"_s);
    QApplication::setActiveWindow(f.get());
    // CARLA is added after the window has read its sellers. The count going from 2 to 3 on
    // entering the box therefore proves a new reading, not merely a cleared choice.
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (5, 'CARLA')"_s);
    ASSERT_EQ(f->cbvend->count(), 2);
    f->cbvend->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f->cbvend->count(), 3) << "read again";
    EXPECT_EQ(f->cbvend->currentIndex(), -1) << "none chosen";
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(), u"Você precisa definir o vendedor da Nova Venda!"_s);
    f->cbvend->setCurrentIndex(2);
    f->senha->setFocus(Qt::TabFocusReason);
    // Focus that returns because the drop-down list closed has the popup reason. If it counted as
    // entering, the seller just picked would be cleared at once and none could ever be chosen with
    // the mouse.
    f->cbvend->setFocus(Qt::PopupFocusReason);
    EXPECT_EQ(f->cbvend->currentText(), u"005 - CARLA"_s) << "the list closing is no entering";
    f->senha->setFocus(Qt::TabFocusReason);
    f->cbvend->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(f->cbvend->currentIndex(), -1);

    // Opened from the counter, its one salesperson stays chosen.
    auto balcao = std::make_unique<sales::TF_AgruparVendas>(contexto);
    // The seller is given before show(). The box then holds that one entry, and entering it by Tab
    // neither reads the others nor clears the choice, in contrast with the window above.
    balcao->TextoVend = u"003 - ANA"_s;
    caixas.answer(u"OK"_s);
    balcao->show();
    QApplication::setActiveWindow(balcao.get());
    balcao->senha->setFocus(Qt::OtherFocusReason);
    balcao->cbvend->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(balcao->cbvend->count(), 1);
    EXPECT_EQ(balcao->cbvend->currentText(), u"003 - ANA"_s);
}

// On the items page the description, quantity and value of a line are typed
// over; the line goes back to its sale line when the row or the page is
// left, the order, code and unit stay as they are, and a refused value is
// told and shown back as stored.
TEST_P(GroupingScreenTest, AnEditedItemRowIsWrittenBackWhenItIsLeft)
{
    auto f = abrir(u"Ana#2026"_s);
    QApplication::setActiveWindow(f.get());
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    marcar(*f, 101);
    marcar(*f, 102);
    f->PageControl1->setCurrentIndex(1);
    QTableWidget *g = f->DBGrid1;
    ASSERT_EQ(g->rowCount(), 2);
    ASSERT_EQ(g->item(0, 0)->text(), u"101"_s);
    // A key on the cell opens its editor with that key; Enter ends the editing.
    const auto digitarNaCelula = [&](int r, int c, const QString &texto) {
        // The lambda returns false when no editor opens, which is how the test tells a cell that
        // may not be typed over.
        g->setFocus();
        g->setCurrentCell(r, c);
        QTest::keyClick(g, texto.at(0).toLatin1());
        QLineEdit *editor = nullptr;
        // A closed editor can linger as a hidden child until Qt deletes it, so the visible one is
        // the one in use.
        for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        if (!editor)
            return false;
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the editor's text back on its next turn of the loop.
        QCoreApplication::processEvents();
        return true;
    };
    // Reads the quantity straight from the sale line, to tell what is stored from what the grid
    // shows.
    const auto gravada = [&](int nrven) {
        return money(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {nrven});
    };

    ASSERT_TRUE(digitarNaCelula(0, 4, u"3"_s));
    // The cell keeps the bare "3" as typed while the row is current. Once the row is left and
    // written, it is shown again as "3,00".
    EXPECT_EQ(g->item(0, 4)->text(), u"3"_s);
    EXPECT_EQ(gravada(101), reais("4")) << "nothing is written while the row is in hand";
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(gravada(101), reais("3")) << "leaving the row writes it";
    EXPECT_EQ(g->item(0, 4)->text(), u"3,00"_s);
    EXPECT_EQ(f->qitens.at(0).qtde, reais("3"));

    EXPECT_FALSE(digitarNaCelula(1, 1, u"9"_s)) << "the product code is not typed over";
    EXPECT_FALSE(digitarNaCelula(1, 0, u"9"_s)) << "nor the order";
    EXPECT_EQ(g->item(1, 1)->text(), u"2"_s);

    // Zero is accepted by the editor and refused when the row is left, so the answer has to be
    // waiting before Key_Up. The cell then returns to 5,00 and the stored line is untouched.
    caixas.answer(u"OK"_s);
    ASSERT_TRUE(digitarNaCelula(1, 4, u"0"_s));
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(caixas.texts().last(), u"A quantidade do item deve ser maior que zero."_s);
    EXPECT_EQ(g->item(1, 4)->text(), u"5,00"_s) << "shown back as stored";
    EXPECT_EQ(gravada(102), reais("5"));
    caixas.answer(u"OK"_s);
    ASSERT_TRUE(digitarNaCelula(1, 4, u"x"_s));
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(caixas.texts().last(),
              u"A quantidade \"x\" não é um número válido: use a vírgula para os decimais, por exemplo 2,50."_s);
    EXPECT_EQ(g->item(1, 4)->text(), u"5,00"_s);

    ASSERT_TRUE(digitarNaCelula(1, 5, u"9,5"_s));
    // Changing page leaves the row without moving to another one. If that did not count as
    // leaving, a value typed last would be lost.
    f->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(money(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = 102"_s), reais("9.5")) << "leaving the page writes it";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// What the window says and offers on its own: its warning on opening, the
// companies and the payment conditions it lists, the customer lookup by F2
// from each box that takes it, an unknown customer, a missing seller for
// grouped sales, a wrong seller password, an order searched twice and the
// items page asked for before a customer.
TEST_P(GroupingScreenTest, ItsMessagesListsAndLookups)
{
    // Neither of these conditions may be offered: 7 has RESTRV 'N' and 8 has a blank name. The
    // list expected below holds an empty entry and the two seeded conditions, ordered by
    // description, so 003 comes before 001.
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, RESTRV) VALUES (7, 'SEM RESTRICAO', 'N'), (8, '  ', 'S')"_s);
    auto f = std::make_unique<sales::TF_AgruparVendas>(contexto);
    caixas.answer(u"OK"_s);
    f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(caixas.texts().last(), u"ATENÇÃO: Você nao poderá agrupar pedidos com Notas Fiscais já emitidas ou que "
                                     "sejam AGRUPAMENTOS DE OUTROS PEDIDOS!!!"_s);
    EXPECT_EQ(f->focusWidget(), f->edcli);
    ASSERT_GE(f->cbempcad->count(), 1);
    EXPECT_EQ(f->cbempcad->itemText(0), u"1"_s);
    EXPECT_EQ(f->cbempcad->currentIndex(), 0);
    QStringList condicoes;
    for (int i = 0; i < f->cond->count(); ++i)
        condicoes << f->cond->itemText(i);
    EXPECT_EQ(condicoes, (QStringList{QString(), u"003 - 30/60/90"_s, u"001 - A VISTA"_s}));
    EXPECT_EQ(f->cond->currentIndex(), 0);
    EXPECT_EQ(f->ini->inputMask(), u"99/99/9999;_"_s);
    bool rotulo = false;
    for (const QLabel *l : f->findChildren<QLabel *>())
        rotulo = rotulo || l->text() == u"Somente pedidos baixados no estoque!!!"_s;
    EXPECT_TRUE(rotulo);

    caixas.answer(u"OK"_s);
    // Asking for the items page without a customer raises the warning. The first page is chosen
    // again afterwards, so that the boxes used next are at hand.
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(caixas.texts().last(), u"Você deve escolher um cliente primeiro!"_s);
    f->PageControl1->setCurrentIndex(0);

    dialogos.resposta = u"10"_s;
    for (QWidget *w : {static_cast<QWidget *>(f->edcli), static_cast<QWidget *>(f->ini),
                       static_cast<QWidget *>(f->fin), static_cast<QWidget *>(f->cond)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // The code is blanked in each turn, so the "10" found at the end comes from this lookup
        // and not from the one before. Whichever box F2 was pressed in, the result goes to the
        // customer box and the focus with it.
        f->edcli->clear();
        const qsizetype antes = dialogos.pedidos.size();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), antes + 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.last();
        EXPECT_EQ(p.tabela, u"t_cli"_s);
        EXPECT_EQ(p.titulos, (QStringList{u"Nome/razão"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s, u"Endereço"_s,
                                          u"Bairro"_s, u"Cidade"_s, u"Empresa"_s}));
        EXPECT_EQ(p.campoRetorno, u"cdcli"_s);
        EXPECT_EQ(f->edcli->text(), u"10"_s);
        EXPECT_EQ(f->focusWidget(), f->edcli);
    }

    f->edcli->clear();
    QTest::keyClicks(f->edcli, u"77"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edcli, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Cliente Inválido!"_s);
    EXPECT_EQ(f->focusWidget(), f->edcli);

    // The setting is changed while the window is open, which shows that it is read when the
    // customer is checked and not just on opening. It is put back to 3 for the steps that follow.
    contexto.config.SetVENDAGRUP(0);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edcli, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(),
              u"Não foi encontrado o Vendedor Para vendas agrupadas, informe nas Configurações Gerais!"_s);
    EXPECT_TRUE(f->edcli->text().isEmpty()) << "the box is cleared";
    contexto.config.SetVENDAGRUP(3);

    QTest::keyClicks(f->edcli, u"10"_s);
    QTest::keyClick(f->edcli, Qt::Key_Return);
    EXPECT_EQ(f->st_cli->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(f->focusWidget(), f->ini) << "Enter moves on";
    QTest::keyClick(f->ini, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->fin);
    QTest::keyClick(f->fin, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->cond);
    QTest::keyClick(f->cond, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->cbvend);
    // Entering the seller box clears its choice, so ANA has to be picked again before the password
    // can be checked against her.
    f->cbvend->setCurrentIndex(f->cbvend->findText(u"003 - ANA"_s));
    QTest::keyClick(f->cbvend, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->senha);
    f->senha->setFocus();
    QTest::keyClicks(f->senha, u"errada"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->senha, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Senha Inválida!!!"_s);
    EXPECT_EQ(f->focusWidget(), f->senha);
    f->senha->clear();
    QTest::keyClicks(f->senha, u"Ana#2026"_s);
    QTest::keyClick(f->senha, Qt::Key_Return);
    EXPECT_NE(f->focusWidget(), f->senha) << "the right password moves on";

    QTest::keyClicks(f->Pedido, u"101"_s);
    // From here on any box is answered with OK, so the searches below need no queued answers.
    caixas.setDefaultAnswer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(linhas(*f), (QList<int>{101}));
    // The number is set again for the second search. Being listed already, it is refused, the box
    // is emptied and the list keeps its single row.
    f->Pedido->setText(u"101"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Este Pedido já se encontra na lista!"_s);
    EXPECT_TRUE(f->Pedido->text().isEmpty());
    EXPECT_EQ(linhas(*f), (QList<int>{101}));
    f->Pedido->setText(u"102"_s);
    f->BitBtn1->click();
    // Orders found by number follow the order of the searches, 101 and then 102. The search
    // without a number starts the list over, newest first.
    EXPECT_EQ(linhas(*f), (QList<int>{101, 102})) << "a number searched is added to the list";
    f->Pedido->clear();
    f->BitBtn1->click();
    EXPECT_EQ(linhas(*f), (QList<int>{105, 102, 101})) << "a blank number replaces the list";
}

VX_DB_TEST_SUITE(GroupingScreenTest);

// A company that resells recyclable input groups the orders MARIA took for
// a work site into a sale of the site's own customer: the window offers the
// destination, the sale goes at list price less the lines' discounts, its
// titles are the site's customer's, and MARIA's orders and titles are the
// ones cancelled.
class DestinationGroupingScreenTest : public GroupingScreenTest
{
protected:
    void SetUp() override
    {
        GroupingScreenTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this check the lines below would go on to a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // This setting brings out the destination controls, so it is in place before a test opens
        // the window.
        contexto.empresa.SetREVINSREC(u"S"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, PORTCLI) VALUES (30, 1, 'CONSTRUTORA HORIZONTE', 0), "
                     "(31, 1, 'CONSTRUTORA NORTE', 0)"_s);
        db().command(u"INSERT INTO T_OBRAS (CDOBRA, CDEMP, DEOBRA, CDCLI, EMPCLI) VALUES "
                     "(7, 1, 'EDIFICIO AURORA', 30, 1), (8, 1, 'GALPAO NORTE', 31, 1)"_s);
        // Orders 101 and 105 go to site 7, whose customer is 30, and 102 to site 8, whose customer
        // is 31. The first two can be grouped together, and 102 is the one that does not fit.
        db().command(u"UPDATE T_VENDAS SET CDOBRA = '7' WHERE NRVEN_V IN (101, 105)"_s);
        db().command(u"UPDATE T_VENDAS SET CDOBRA = '8' WHERE NRVEN_V = 102"_s);
        // 105's beans: 3 × 12,00 listed, sold at 11,00, 10 % off the line.
        db().command(u"UPDATE T_ITSVEN SET PERDES_IV = 10 WHERE NRVEN_IV = 105"_s);
    }
    void confirmar()
    {
        modais.expect([](QWidget *w) {
            auto *c = qobject_cast<sales::TF_FinalizaPend *>(w);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->cond->currentText(), u"003 - 30/60/90"_s);
            EXPECT_EQ(c->cbtipo->currentText(), u"004 - BOLETO"_s);
            c->BitBtn1->click();
        });
    }
    int novaVenda() { return count(u"SELECT MAX(NRVEN_V) FROM T_VENDAS"_s); }
    // The grouping of 101 and 105 as written: MARIA's orders and title
    // cancelled, the sale and its titles the work site's customer's.
    void conferirOAgrupamento()
    {
        // The new sale is taken to be the highest number, and the check against 105 makes sure
        // that one was really written.
        const int nrven = novaVenda();
        ASSERT_GT(nrven, 105);
        const QVariantList nr{nrven};
        QSqlQuery v = db().exec(u"SELECT CDCLI_V, EMPCLI, TOTPRO_V, VDESC_V, TOTVEN_V, STATUS_V FROM T_VENDAS "
                                "WHERE NRVEN_V = ?"_s,
                                nr);
        ASSERT_TRUE(v.next());
        EXPECT_EQ(v.value(0).toInt(), 30) << "the work site's customer buys";
        EXPECT_EQ(v.value(1).toInt(), 1);
        // At list price, 101 gives 4 × 25,00 = 100,00 and 105 gives 3 × 12,00 = 36,00, in all
        // 136,00. The 10 % off 105's line is 3,60, which leaves 132,40.
        EXPECT_EQ(Currency::fromVariant(v.value(2)), reais("136")) << "the products at list price";
        EXPECT_EQ(Currency::fromVariant(v.value(3)), reais("3.6"));
        EXPECT_EQ(Currency::fromVariant(v.value(4)), reais("132.4"));
        EXPECT_EQ(v.value(5).toString(), u"A"_s);
        EXPECT_EQ(money(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 2"_s, nr), reais("12"))
            << "the beans at their list price, not the order's 11,00";
        EXPECT_EQ(money(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 1"_s, nr), reais("25"));
        for (int pedido : {101, 105}) {
            SCOPED_TRACE(pedido);
            QSqlQuery q = db().exec(u"SELECT STATUS_V, MOTIVOCANC, NEWNRVEN FROM T_VENDAS WHERE NRVEN_V = ?"_s, {pedido});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), u"C"_s) << "MARIA's order is cancelled";
            EXPECT_EQ(q.value(1).toString(), u"VENDA AGRUPADA NO PEDIDO NR. %1"_s.arg(nrven));
            EXPECT_EQ(q.value(2).toInt(), nrven);
        }
        // Order 102 was not part of the grouping and must stay open.
        EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = 102"_s).toString(), u"A"_s);
        EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE NRTIT = 900"_s).toString(), u"C"_s)
            << "MARIA's title of 101 is cancelled";
        EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE NRTIT = 902"_s).toString(), u"Q"_s);
        QSqlQuery t = db().exec(u"SELECT CODCLI, EMPCLI, VALTIT FROM T_REC WHERE NRVEN = ? ORDER BY SEQTIT"_s, nr);
        Currency soma;
        int titulos = 0;
        while (t.next()) {
            EXPECT_EQ(t.value(0).toInt(), 30) << "the titles are the destination's";
            EXPECT_EQ(t.value(1).toInt(), 1);
            soma += Currency::fromVariant(t.value(2));
            ++titulos;
        }
        EXPECT_EQ(titulos, 3);
        // The sum is checked and not the single titles: 132,40 does not divide evenly by three, so
        // a cent lost or gained in the rounding would show here.
        EXPECT_EQ(soma, reais("132.4")) << "the titles take the net value";
    }
};

TEST_P(DestinationGroupingScreenTest, TheWorkSitesCustomerBuysTheOrdersOfItsSite)
{
    auto f = abrir(u"Ana#2026"_s);
    EXPECT_EQ(f->lbObra->text(), u"Dest."_s);
    EXPECT_TRUE(f->CheckBox1->isVisible());
    EXPECT_TRUE(f->ckcliobra->isVisible());
    EXPECT_EQ(f->ckcliobra->toolTip(), u"Gerar Contas a Receber para o Destino "_s);
    EXPECT_EQ(f->CheckBox1->toolTip(), u"Pelo Código do Cliente da Obra"_s);
    EXPECT_EQ(f->edcli->width(), 57);
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(linhas(*f), (QList<int>{105, 102, 101}));
    marcar(*f, 101);
    marcar(*f, 105);
    // These are the totals stored in the orders. Taking the destination values the goods again at
    // list price, so the figure changes to 132,40 below.
    EXPECT_EQ(f->sttot->text(), u"130,00"_s) << "the orders' totals until the destination is taken";

    QTest::mouseClick(f->ckcliobra, Qt::LeftButton);
    ASSERT_TRUE(f->ckcliobra->isChecked());
    EXPECT_EQ(f->edcli->text(), u"30"_s);
    EXPECT_EQ(f->st_cli->text(), u"CONSTRUTORA HORIZONTE"_s);
    // The box shows the destination, 30, while cli keeps the customer the orders belong to. The
    // two must not be mixed: the new sale goes to 30, and the orders to cancel are those of 10.
    EXPECT_EQ(f->cli, 10);
    EXPECT_EQ(f->empcli, 1);
    EXPECT_EQ(f->stitens->text(), u"136,00"_s);
    EXPECT_EQ(f->stdesc->text(), u"3,60"_s);
    EXPECT_EQ(f->sttot->text(), u"132,40"_s);
    EXPECT_EQ(f->peds, u"( 105, 101,  0)"_s) << "the ticks stay across the toggle";

    // An order of another work site cannot join.
    caixas.answer(u"OK"_s);
    marcar(*f, 102);
    EXPECT_EQ(caixas.texts().last(),
              u"Existem mais de um Destino para os  Pedidos Selecionados, Por Favor Selecione Pedidos do mesmo Destino!"_s);
    // The tick on 102 is taken back, while the two orders already ticked and the destination
    // remain.
    EXPECT_EQ(f->marcados(), (QList<int>{105, 101}));

    // Unticked, the box gets MARIA back; ticked again, the destination.
    QTest::mouseClick(f->ckcliobra, Qt::LeftButton);
    EXPECT_EQ(f->edcli->text(), u"10"_s);
    EXPECT_EQ(f->st_cli->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(f->sttot->text(), u"130,00"_s);
    QTest::mouseClick(f->ckcliobra, Qt::LeftButton);
    EXPECT_EQ(f->edcli->text(), u"30"_s);

    // The handler is queued before the click, and the destination has just been ticked again, so
    // the sale is written for customer 30.
    confirmar();
    f->BitBtn3->click();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    ASSERT_EQ(dialogos.titulos.size(), 1);
    EXPECT_TRUE(dialogos.linhas.join(u'\n').contains(u"CLIENTE : 30 - CONSTRUTORA HORIZONTE"_s));
    conferirOAgrupamento();
    EXPECT_FALSE(f->ckcliobra->isChecked()) << "the next grouping starts without a destination";
}

// Found by the work site's customer: the orders are MARIA's all the same,
// and MARIA's are the ones the grouping cancels.
TEST_P(DestinationGroupingScreenTest, FoundByTheWorkSitesCustomer)
{
    auto f = std::make_unique<sales::TF_AgruparVendas>(contexto);
    caixas.answer(u"OK"_s);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    // This is ticked before the code is typed, so that 30 is taken as the customer of a work site.
    // Customer 30 has no orders of its own here.
    QTest::mouseClick(f->CheckBox1, Qt::LeftButton);
    QTest::keyClicks(f->edcli, u"30"_s);
    QTest::keyClick(f->edcli, Qt::Key_Return);
    EXPECT_EQ(f->st_cli->text(), u"CONSTRUTORA HORIZONTE"_s);
    QTest::keyClicks(f->senha, u"Ana#2026"_s);
    f->BitBtn1->click();
    // Order 102 is left out because its site belongs to customer 31.
    EXPECT_EQ(linhas(*f), (QList<int>{105, 101})) << "the orders of the customer's work sites";
    marcar(*f, 101);
    marcar(*f, 105);
    QTest::mouseClick(f->ckcliobra, Qt::LeftButton);
    ASSERT_TRUE(f->ckcliobra->isChecked());
    // The code typed was 30, yet cli must hold 10, read from the orders; otherwise the grouping
    // would look for orders of 30 to cancel.
    EXPECT_EQ(f->cli, 10) << "the orders' own customer";
    EXPECT_EQ(f->sttot->text(), u"132,40"_s);
    confirmar();
    f->BitBtn3->click();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    conferirOAgrupamento();
}

// The destination is refused, and the box keeps its customer, when the
// ticked orders have none to go to.
TEST_P(DestinationGroupingScreenTest, NoDestinationToTake)
{
    struct Caso
    {
        const char *nome, *obra, *mensagem;
        bool marcar;
    } casos[] = {
        {"nothing ticked", "8", "Selecione os pedidos do Destino antes de gerar as contas a receber para ele!", false},
        {"an order without a work site", nullptr, "Os Pedidos Selecionados não têm Destino!", true},
        {"a work site not registered", "9", "O Destino 9 dos Pedidos Selecionados não tem cliente cadastrado!", true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A case without a site writes a typed null, which is not the same as an empty text. Site
        // 9 is a number with no row in T_OBRAS. The first case keeps the valid site 8, so the
        // missing tick is the sole reason for its refusal.
        db().command(u"UPDATE T_VENDAS SET CDOBRA = ? WHERE NRVEN_V = 102"_s,
                     {k.obra ? QVariant(QString::fromLatin1(k.obra)) : QVariant(QMetaType(QMetaType::QString))});
        auto f = abrir(u"Ana#2026"_s);
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        if (k.marcar)
            marcar(*f, 102);
        // The answer for the search was used above; this one is for the refusal. The check box
        // must then come back unticked, with MARIA still in the customer box and cli still 0.
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f->ckcliobra, Qt::LeftButton);
        EXPECT_EQ(caixas.texts().last(), QString::fromUtf8(k.mensagem));
        EXPECT_FALSE(f->ckcliobra->isChecked());
        EXPECT_EQ(f->edcli->text(), u"10"_s);
        EXPECT_EQ(f->cli, 0);
    }
}

VX_DB_TEST_SUITE(DestinationGroupingScreenTest);



} // namespace
} // namespace vx::test
