/*
 * Drives the price change report screen against a test database: the screen tests build
 * stock::Tf_AltPrecos, work its boxes and buttons, and compare the listed rows, the printed page,
 * the export or the label JSON. The fixture seeds four price changes dated from the test clock,
 * and the expected rows are reckoned from them. Message boxes, lookups, previews and exports are
 * caught by caixas, dialogos and modais, so an answer has to be set before the action that asks
 * for it. One plain test checks the label JSON without a screen.
 */
#include "core/db/ConnectionFile.h"
#include "stock/forms/Tf_AltPrecos.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Shares the seeded changes and the row formatter among the screen tests. A change to the seed
// moves the expected lists, counts and printed values of nearly every test below.
class PriceChangeReportScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    // Four changes: item 10 in Manaus an hour ago (9 to 10, ANA) and now (10 to 1234,50, BETO),
    // item 20 in Manaus three days ago (25 to 30, ANA) and item 20 in Manacapuru now (25 to 31,
    // ANA). The third proves the date filter and the fourth the city filter, as 20/31,00 must not
    // turn up in a Manaus list.
    void conectado() override
    {
        db().command(u"UPDATE T_ITENS SET DEITEM = 'FARINHA ÁGUA', BARCODEIT = '789100' WHERE CDITEM = 10"_s);
        // The dates hang on the test clock, which the screen's default period must share. The
        // clock has to stand later than 01:00, or the change of an hour ago would fall on the day
        // before and leave today's list.
        const QDateTime hoje = relogio.now();
        db().command(u"INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, CDEMP, CDIBGE, OLDPRC, NEWPRC, OLDVALCMP, NEWVALCMP, "
                     "DATALT, USUALT) VALUES "
                     "(10, 1, 1, ?, 9, 10, 3, 4, ?, 'ANA'), (10, 1, 1, ?, 10, 1234.5, 4, 4, ?, 'BETO'), "
                     "(20, 1, 1, ?, 25, 30, 9, 10, ?, 'ANA'), (20, 1, 3, ?, 25, 31, 9, 10, ?, 'ANA')"_s,
                     {Manaus, hoje.addSecs(-3600), Manaus, hoje, Manaus, hoje.addDays(-3), Manacapuru, hoje});
    }
    // Turns each listed row into "code/new price" in the list's own order, so one comparison
    // checks content, order and count. The price has two decimals and no thousands separator:
    // 1234.5 gives "10/1234,50".
    static QStringList codigos(const stock::Tf_AltPrecos &f)
    {
        QStringList r;
        for (const auto &a : f.Linhas())
            r << QString::number(a.codigo) + u'/' + a.precoNov.toString(2, false);
        return r;
    }
};

// Walks one form through the default period, the open period, the user filter, sorting and the
// labels. The steps build on each other: the dates stay cleared from the second query on.
TEST_P(PriceChangeReportScreenTest, TheChangesOfTheCityAreListedOrderedAndLabelled)
{
    stock::Tf_AltPrecos f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.cbcid->count(), 2) << "two stores in Manaus give one entry";
    f.cbcid->setCurrentText(u"MANAUS-AM"_s);
    EXPECT_EQ(f.ini->text(), u"04/05/2026"_s);
    // The dates are left as the form set them, so only today's two changes of item 10 can match;
    // item 20 changed in Manaus three days earlier.
    f.btConsultar->click();
    EXPECT_EQ(codigos(f), (QStringList{u"10/1234,50"_s, u"10/10,00"_s})) << "today, newest first";
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(6)) << "purchase prices need the right";
    // Both dates cleared: the whole history of the city.
    f.ini->clear();
    f.fin->clear();
    f.btConsultar->click();
    EXPECT_EQ(codigos(f), (QStringList{u"10/1234,50"_s, u"10/10,00"_s, u"20/30,00"_s}));
    EXPECT_EQ(f.lbQuant->text(), u"3"_s);
    // The user's whole code; a click on "Codigo" orders by code.
    f.usuario->setCurrentText(u"ANA"_s);
    // Adds the user to the open period. BETO's 10/1234,50 drops out, and ANA's change in
    // Manacapuru stays out because the city still applies.
    f.btConsultar->click();
    EXPECT_EQ(codigos(f), (QStringList{u"10/10,00"_s, u"20/30,00"_s}));
    f.usuario->setCurrentText(QString());
    f.OrdenarPor(0);
    // Only the code of the first row is compared, so the order among several rows of item 10 is
    // left open here.
    EXPECT_EQ(codigos(f).first().left(3), u"10/"_s);
    EXPECT_EQ(codigos(f).last(), u"20/30,00"_s);

    // Labels: the first row of each code in the list's order, read by Python's json.
    f.OrdenarPor(12); // "Data", oldest first
    // With the oldest change first, item 20 leads with its change of three days ago, and item 10
    // is represented by the 10,00 of an hour ago. That sort decides both the order of the labels
    // and the price each one carries.
    QString json;
    int tag = 0;
    // Registers a bare dialog under the name the label button opens, so the test can read what the
    // report hands over without the real label screen.
    contexto.telas.registrar(u"TF_EtiqItens"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        QObject::connect(d, &QDialog::finished, d, [] {});
        return d;
    });
    // Set up before the click, since the handler has to read the properties while the dialog is
    // open and then close it. The cast to QDialog holds because the factory above builds one.
    modais.expect([&](QWidget *w) {
        json = w->property("JsonBuffer").toString();
        tag = w->property("Tag").toInt();
        static_cast<QDialog *>(w)->reject();
    });
    f.btEtiquetas->click();
    EXPECT_EQ(tag, 1);
    // The Á of ÁGUA must travel as a JSON escape, not as a raw character; the Python step then
    // shows that the escape decodes back to the same letter.
    EXPECT_TRUE(json.contains(u"\\u00c1"_s)) << json.toStdString();
    QProcess py;
    py.start(u"python3"_s, {u"-c"_s, u"import json,sys; a=json.loads(sys.stdin.read()); "
                                     "print('|'.join(o['Codigo']+'='+o['PrecoNov']+'='+o['Descricao']+'='+o['BarcodeIT'] "
                                     "for o in a))"_s});
    ASSERT_TRUE(py.waitForStarted());
    py.write(json.toUtf8());
    // The script reads its input to the end, so without closing the channel it would go on waiting
    // and the 30 second limit below would run out.
    py.closeWriteChannel();
    ASSERT_TRUE(py.waitForFinished(30000))
        << py.program().toStdString() << " did not end: " << py.readAllStandardError().toStdString();
    // Item 20 was given no barcode, so its entry ends in an empty field. Item 10 appears once,
    // with 10,00 and not 1234,50. Trimming removes the line end that print adds.
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(),
              u"20=30,00=BOLO=|10=10,00=FARINHA ÁGUA=789100"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The labels take the new price as the register holds it: a run of
// percentages leaves up to four decimals, which a rounded text would change.
TEST(PriceChangeLabels, TheNewPriceGoesWholeWithADecimalComma)
{
    // Builds one change from a price text with a decimal comma. The barcode comes from the code,
    // 7890 + 7 = 7897, so a label that mixed up two rows would show. The parsed price is
    // dereferenced unchecked, so the text must be a valid number.
    const auto linha = [](int codigo, const char *preco, const QString &descricao) {
        stock::AlteracaoDePreco a;
        a.codigo = codigo;
        a.descricao = descricao;
        a.precoNov = *Currency::parse(QString::fromLatin1(preco));
        a.undven = u"UN"_s;
        a.barcodeit = QString::number(7890 + codigo);
        return a;
    };
    // Code 7 comes twice with different prices: the first row, 14,124, makes the label and the
    // later 99 is dropped, although another code stands between them.
    const QByteArray json = stock::EtiquetasDasAlteracoes(
        {linha(7, "14,124", u"PÃO & CIA"_s), linha(8, "1234,5", u"BOLO"_s), linha(7, "99", u"PÃO & CIA"_s),
         linha(9, "30", u"SAL"_s), linha(11, "0,0001", u"CAFÉ"_s)});
    EXPECT_EQ(QString::fromLatin1(json),
              uR"([{"Codigo":"7","Descricao":"P\u00c3O & CIA","PrecoNov":"14,124","UndVen":"UN","BarcodeIT":"7897"},)"
              uR"({"Codigo":"8","Descricao":"BOLO","PrecoNov":"1234,50","UndVen":"UN","BarcodeIT":"7898"},)"
              uR"({"Codigo":"9","Descricao":"SAL","PrecoNov":"30,00","UndVen":"UN","BarcodeIT":"7899"},)"
              uR"({"Codigo":"11","Descricao":"CAF\u00c9","PrecoNov":"0,0001","UndVen":"UN","BarcodeIT":"7901"}])"_s);
}

TEST_P(PriceChangeReportScreenTest, CostsNeedTheRightAndTheReportIsLandscape)
{
    // Granted before the form is built, in contrast to the first test, where the same column 6 is
    // hidden.
    contexto.habilitados << u"EstoquecadastrodeProdutosAlterar1"_s;
    stock::Tf_AltPrecos f(contexto);
    f.show();
    f.cbcid->setCurrentText(u"MANAUS-AM"_s);
    f.btConsultar->click();
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(6));
    f.btImprimir->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const report::DisplayPage &p = dialogos.visualizado.pages.first();
    EXPECT_GT(p.sizeMm.width(), p.sizeMm.height());
    const QStringList t = p.texts();
    // Item 10's purchase price 4 prints as 4,00 because the right is held. The report groups
    // thousands, 1.234,50, unlike the list texts from codigos.
    for (const QString &e : {u"Relatório de Alterações de Preços"_s, u"Período de: 04/05/2026 Até 04/05/2026"_s,
                             u"Cmp.Ant"_s, u"4,00"_s, u"1.234,50"_s, u"Sistema Vendrix"_s, u"Página# 1"_s})
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.join(u'|').toStdString();
    f.btExcel->click();
    ASSERT_FALSE(dialogos.exportado.isEmpty());
    // The first exported entry is the row of column heads, so looking there tells which columns
    // went out.
    EXPECT_TRUE(dialogos.exportado.first().contains(u"CompAnt"_s));
    // Without the right the export leaves the purchase and cost columns out.
    contexto.habilitados.remove(u"EstoquecadastrodeProdutosAlterar1"_s);
    // The same form exports again after the right is withdrawn, so the right has to be looked up
    // at each export and not kept from construction. The comparison also requires the new export
    // to take the place of the earlier one.
    f.btExcel->click();
    EXPECT_EQ(dialogos.exportado.first(), (QStringList{u"Codigo"_s, u"Descricao"_s, u"Prç.Ant"_s, u"Prç.Novo"_s,
                                                       u"Min.Ant"_s, u"Min.Nov"_s, u"Data"_s, u"Usuario"_s}));
    // A code that is no number is told, and the list stays empty.
    f.edtcod->setText(u"abc"_s);
    // Queued before the click, because the query raises the message box while the click is still
    // being handled.
    caixas.answer(u"OK"_s);
    f.btConsultar->click();
    EXPECT_TRUE(f.Linhas().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Prints the same query twice, first without and then with the right, and finally compares every
// text of the page in order.
TEST_P(PriceChangeReportScreenTest, TheReportIsHeadedByTheMainFormsCompanyAndPrintsNoCostWithoutTheRight)
{
    // The main form's company text, apart from the company row's names.
    contexto.sessao.empresa = u"001 - CENTRO"_s;
    // Gives BETO's row cost and minimum prices that occur nowhere else in the seed, so finding
    // 6,50 or 8,50 on the page points to one column of one row.
    db().command(u"UPDATE T_ALTPRCIT SET OLDCUSTO = 6.5, NEWCUSTO = 7.25, OLDPRCMIN = 8.5, NEWPRCMIN = 9.5 WHERE "
                 "USUALT = 'BETO'"_s);
    stock::Tf_AltPrecos f(contexto);
    f.show();
    f.cbcid->setCurrentText(u"MANAUS-AM"_s);
    f.btConsultar->click();
    ASSERT_EQ(f.Linhas().size(), 2);
    // Prints again and returns the texts of the first page of the latest preview, so each call
    // shows the rights held at that moment.
    const auto impresso = [&] {
        f.btImprimir->click();
        return dialogos.visualizado.pages.first().texts();
    };
    const QStringList cabecalho{u"Relatório de Alterações de Preços"_s, u"001 - CENTRO"_s,
                                u"Período de: 04/05/2026 Até 04/05/2026"_s};
    // Only the right may bring these out: 3,00 and 4,00 are purchase prices of the seed, 6,50 and
    // 7,25 the costs set above. No other column of the two rows holds the same texts, so their
    // absence is a sound check.
    const QStringList custos{u"3,00"_s, u"4,00"_s, u"6,50"_s, u"7,25"_s};
    const QStringList precos{u"1.234,50"_s, u"8,50"_s, u"9,50"_s, u"BETO"_s, u"FARINHA ÁGUA"_s};
    QStringList t = impresso();
    for (const QString &e : cabecalho + precos)
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.join(u'|').toStdString();
    for (const QString &e : custos)
        EXPECT_FALSE(t.contains(e)) << e.toStdString() << " printed without the right\n" << t.join(u'|').toStdString();
    // With the right the purchase and cost values print beside the same head.
    contexto.habilitados << u"EstoquecadastrodeProdutosAlterar1"_s;
    // Neither the form nor the query is renewed, so the values must already be held with the rows
    // and only their printing depends on the right.
    t = impresso();
    for (const QString &e : cabecalho + precos + custos)
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.join(u'|').toStdString();
    // Read whole: the page header, the heads of the title band, one line per
    // row in the list's order with every value, the page footer.
    EXPECT_EQ(dialogos.visualizado.pages.size(), 1);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    // Read after printing yet compared with the printed times, down to the second in the footer,
    // so the test clock must not move on between the seeding, the print and this line.
    const QDateTime agora = relogio.now();
    // Twelve heads are followed by twelve values for each row, BETO's newer change first. ANA's
    // row prints 0,00 for minimum and cost because the seed gives it none.
    EXPECT_EQ(t, (QStringList{u"Relatório de Alterações de Preços"_s, u"Página# 1"_s, u"001 - CENTRO"_s,
                              u"Período de: 04/05/2026 Até 04/05/2026"_s, u"Código"_s, u"Descrição"_s, u"Vlr.Ant"_s,
                              u"Vlr.Novo"_s, u"Min.Ant"_s, u"Min.Novo"_s, u"Cmp.Ant"_s, u"Cmp.Novo"_s, u"Custo Ant."_s,
                              u"Custo Novo"_s, u"Data"_s, u"Usuário"_s,
                              u"10"_s, u"FARINHA ÁGUA"_s, u"10,00"_s, u"1.234,50"_s, u"8,50"_s, u"9,50"_s, u"4,00"_s,
                              u"4,00"_s, u"6,50"_s, u"7,25"_s, agora.toString(u"dd/MM/yyyy HH:mm"_s), u"BETO"_s,
                              u"10"_s, u"FARINHA ÁGUA"_s, u"9,00"_s, u"10,00"_s, u"0,00"_s, u"0,00"_s, u"3,00"_s,
                              u"4,00"_s, u"0,00"_s, u"0,00"_s, agora.addSecs(-3600).toString(u"dd/MM/yyyy HH:mm"_s),
                              u"ANA"_s, u"Sistema Vendrix"_s,
                              u"Impresso em: "_s + agora.toString(u"dd/MM/yyyy HH:mm:ss"_s)}))
        << t.join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The user list: a blank entry, then every user who changed a price, read
// again each time it drops down (a change recorded meanwhile by another
// station shows), whatever has the focus; the text chosen stays.
TEST_P(PriceChangeReportScreenTest, TheUserListIsReadAgainEachTimeItDropsDown)
{
    stock::Tf_AltPrecos f(contexto);
    f.show();
    const auto itens = [&f] {
        QStringList r;
        for (int i = 0; i < f.usuario->count(); ++i)
            r << f.usuario->itemText(i);
        return r;
    };
    // The list is already filled when the form opens. ANA made several changes but appears once.
    EXPECT_EQ(itens(), (QStringList{QString(), u"ANA"_s, u"BETO"_s}));
    f.usuario->setFocus();
    f.usuario->setCurrentText(u"BETO"_s);
    // Adds a new name and a user made of blanks only. CARLA must join the list, while the blank
    // user must not add an entry beside the empty one at the top.
    db().command(u"INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, CDEMP, CDIBGE, OLDPRC, NEWPRC, DATALT, USUALT) VALUES "
                 "(20, 1, 1, ?, 30, 32, ?, 'CARLA'), (20, 1, 1, ?, 32, 33, ?, '  ')"_s,
                 {Manaus, relogio.now(), Manaus, relogio.now()});
    // Opening the popup is what triggers the new read; it is closed at once so that no open window
    // is left over for the checks.
    f.usuario->showPopup();
    f.usuario->hidePopup();
    EXPECT_EQ(itens(), (QStringList{QString(), u"ANA"_s, u"BETO"_s, u"CARLA"_s}));
    // Refilling a combo box can lose its text, so the user chosen beforehand is checked after the
    // refill.
    EXPECT_EQ(f.usuario->currentText(), u"BETO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PriceChangeReportScreenTest, ProductSupplierAndManufacturerNarrowTheListAndF2LooksThemUp)
{
    // Gives the two items different suppliers and manufacturers, so that each filter alone can
    // separate item 10 from item 20.
    db().command(u"UPDATE T_ITENS SET CDFOR = 5, MRCITEM = 'NESTLE' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET CDFOR = 6, MRCITEM = 'FLEISCHMANN' WHERE CDITEM = 20"_s);
    stock::Tf_AltPrecos f(contexto);
    f.show();
    // The focus checks further down need an active window, as QApplication::focusWidget() reports
    // the focus of the application's active window.
    QApplication::setActiveWindow(&f);
    f.cbcid->setCurrentText(u"MANAUS-AM"_s);
    // Without dates the three-day-old change of item 20 can match too; under the default period
    // every case expecting 20/30,00 would come back empty.
    f.ini->clear();
    f.fin->clear();
    // One set of filter texts with the rows it must leave. An empty text means that filter does
    // not apply, and regra names the case in a failure message.
    struct Caso
    {
        const char *regra;
        QString produto, fornecedor, fabricante;
        QStringList linhas;
    };
    const QList<Caso> casos{
        {"no filter: the city's whole history", {}, {}, {}, {u"10/1234,50"_s, u"10/10,00"_s, u"20/30,00"_s}},
        {"the product's code", u"20"_s, {}, {}, {u"20/30,00"_s}},
        {"the product's supplier", {}, u"5"_s, {}, {u"10/1234,50"_s, u"10/10,00"_s}},
        {"the other supplier", {}, u"6"_s, {}, {u"20/30,00"_s}},
        {"the manufacturer begins with the text", {}, {}, u"FLEI"_s, {u"20/30,00"_s}},
        {"a text inside the manufacturer is no match", {}, {}, u"ESTLE"_s, {}},
        {"every filter at once", u"10"_s, u"5"_s, u"NES"_s, {u"10/1234,50"_s, u"10/10,00"_s}},
        {"filters that exclude each other", u"10"_s, u"6"_s, {}, {}},
    };
    // All three boxes are written in every round, empty ones included, so no filter carries over
    // from the case before.
    for (const Caso &k : casos) {
        f.edtcod->setText(k.produto);
        f.edtForn->setText(k.fornecedor);
        f.EdtFab->setText(k.fabricante);
        f.btConsultar->click();
        EXPECT_EQ(codigos(f), k.linhas) << k.regra;
        EXPECT_EQ(f.lbQuant->text(), QString::number(k.linhas.size())) << k.regra;
    }
    f.edtcod->clear();
    f.edtForn->clear();
    f.EdtFab->clear();

    // F2 in the product box: the products' lookup, its description beside
    // the box, and the supplier box next.
    dialogos.resposta = u"20"_s;
    f.edtcod->setFocus();
    // The lookup answers with the code set in resposta, 20. The form must put it in the box, fetch
    // the description BOLO and move the focus on, which lets the next key press go to the supplier
    // box.
    QTest::keyClick(f.edtcod, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_itens"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"deitem"_s, u"cditem"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
    EXPECT_EQ(f.edtcod->text(), u"20"_s);
    EXPECT_EQ(f.lbdesc->text(), u"BOLO"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtForn);
    // F2 in the supplier box: the suppliers' lookup.
    dialogos.resposta = u"6"_s;
    QTest::keyClick(f.edtForn, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_for"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"defor"_s, u"cdfor"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
    EXPECT_EQ(f.edtForn->text(), u"6"_s);
    // Both looked-up codes are still in their boxes, so product 20 and supplier 6 apply together
    // and leave the one Manaus change of item 20.
    f.btConsultar->click();
    EXPECT_EQ(codigos(f), QStringList{u"20/30,00"_s});
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A code of no product, typed and left: the lookup is offered; "Não" keeps
// the code, which then lists nothing; "Sim" opens the products' lookup.
TEST_P(PriceChangeReportScreenTest, ACodeOfNoProductOffersTheLookup)
{
    stock::Tf_AltPrecos f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.cbcid->setCurrentText(u"MANAUS-AM"_s);
    f.edtcod->setFocus();
    QTest::keyClicks(f.edtcod, u"99"_s);
    caixas.answer(u"Não"_s);
    // Return leaves the box, and that sets off the check of the code. The answer has to be queued
    // by then.
    QTest::keyClick(f.edtcod, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, Pesquisar o correto?"_s});
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(f.edtcod->text(), u"99"_s);
    EXPECT_TRUE(f.lbdesc->text().isEmpty());
    f.btConsultar->click();
    EXPECT_TRUE(f.Linhas().isEmpty());
    EXPECT_EQ(f.lbQuant->text(), u"0"_s);
    // "Sim": the lookup, whose choice takes the box and shows its description.
    dialogos.resposta = u"10"_s;
    f.edtcod->setFocus();
    // Selecting the old text makes the typing replace it; otherwise 98 could be added to the 99
    // already there.
    f.edtcod->selectAll();
    QTest::keyClicks(f.edtcod, u"98"_s);
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.edtcod, Qt::Key_Return);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_itens"_s);
    EXPECT_EQ(f.edtcod->text(), u"10"_s);
    EXPECT_EQ(f.lbdesc->text(), u"FARINHA ÁGUA"_s);
    f.btConsultar->click();
    // The dates were never cleared here, so these are today's two changes of item 10, found
    // through the code that the lookup put in the box.
    EXPECT_EQ(codigos(f), (QStringList{u"10/1234,50"_s, u"10/10,00"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Bodies written with TEST_P run only for an instantiated suite; the plain PriceChangeLabels test
// does not depend on this line.
VX_DB_TEST_SUITE(PriceChangeReportScreenTest);

} // namespace
} // namespace vx::test
