/*
 * Drives the product classification register as a user would, with simulated keys and clicks, and
 * reads T_CLASFIS back to see what a save stored. The fixture opens the screen once the database
 * is connected and frees it before the base teardown. The tests put replies to message boxes in
 * caixas and to lookups in dialogos before the action that opens them, then examine what was
 * asked. Between them they follow a record from blank to typed or looked up, and back to blank
 * after a save or "Novo".
 */
#include "core/db/ConnectionFile.h"
#include "core/shell/RegistroDeTelas.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_CadClasFisc.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class FiscalClassificationScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    // The background is set before the screen is created, because the first test looks for that
    // colour in the finished window's palette.
    void conectado() override
    {
        contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
        shell::RegistroDeTelas telas;
        stock::setupStockScreens(telas);
        QWidget *w = telas.criar(u"TF_CadClasFisc"_s, contexto, nullptr);
        // The cast gives null both for a name that creates nothing and for a screen of another
        // class, so the assertion below covers the two cases.
        tela.reset(dynamic_cast<stock::TF_CadClasFisc *>(w));
        ASSERT_TRUE(tela) << "the menu's screen name opens the register";
        tela->show();
        // The tests compare QApplication::focusWidget() with the fields, and that is only set
        // while a window of the application is active.
        QApplication::setActiveWindow(tela.get());
    }
    void TearDown() override
    {
        // The screen goes while the connection and the context it was built on are still there;
        // the base teardown comes after.
        tela.reset();
        TelaComoCaixa::TearDown();
    }
    // Reads each reduction through Currency, so a stored 12.5 is compared as "12,50". Two decimals
    // hide finer differences, and the test about decimals therefore runs its own query. An empty
    // description compares equal to QString().
    QList<QVariantList> linhas()
    {
        QList<QVariantList> r;
        // Codes may repeat, so the generated key gives the order: the expected lists are in order
        // of insertion.
        QSqlQuery q = db().exec(u"SELECT CODCLA, DECLAS, REST_ICMS FROM T_CLASFIS ORDER BY AUTOCOD"_s);
        while (q.next())
            r << QVariantList{q.value(0).toString(), q.value(1).toString(), Currency::fromVariant(q.value(2)).toString()};
        return r;
    }

    std::unique_ptr<stock::TF_CadClasFisc> tela;
};

// Saves with nothing typed, then a full record, then only that record's code. The second row
// proves that the code is not treated as a unique key and that the first description and reduction
// were not carried over.
TEST_P(FiscalClassificationScreenTest, TypedRecordsAreInsertedEvenWithTheSameCode)
{
    EXPECT_EQ(tela->windowTitle(), u"::: Classificação de Produtos"_s);
    EXPECT_TRUE(tela->autoFillBackground());
    EXPECT_EQ(tela->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56)) << "the theme's background";
    EXPECT_EQ(QApplication::focusWidget(), tela->edtCODCLA);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_TRUE(linhas().isEmpty()) << "the blank screen saves nothing";

    digitar(tela->edtCODCLA, u"22021000"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela->edtDECLAS) << "Enter moves on";
    digitar(tela->edtDECLAS, u"AGUAS MINERAIS"_s);
    digitar(tela->edtREST_ICMS, u"12,5"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(tela->estado(), stock::TF_CadClasFisc::Estado::Vazio);
    EXPECT_TRUE(tela->edtCODCLA->text().isEmpty()) << "blank again after the save";
    EXPECT_EQ(QApplication::focusWidget(), tela->edtCODCLA);

    digitar(tela->edtCODCLA, u"22021000"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QList<QVariantList>{{u"22021000"_s, u"AGUAS MINERAIS"_s, u"12,50"_s},
                                             {u"22021000"_s, QString(), u"0,00"_s}}))
        << "the same code again, a blank reduction is none";
    EXPECT_TRUE(caixas.texts().isEmpty()) << "no message";
}

// The register starts a blank record when it is opened, not when the window
// comes back from being minimized: a record being typed keeps what was
// typed, and saving it inserts that record.
TEST_P(FiscalClassificationScreenTest, ARecordBeingTypedIsKeptWhenTheWindowComesBackFromMinimized)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
    digitar(tela->edtCODCLA, u"04011010"_s);
    digitar(tela->edtDECLAS, u"LEITE UHT"_s);
    digitar(tela->edtREST_ICMS, u"7,25"_s);
    const auto naTela = [this] {
        return tela->edtCODCLA->text() + u'|' + tela->edtDECLAS->text() + u'|' + tela->edtREST_ICMS->text();
    };
    ASSERT_EQ(naTela(), u"04011010|LEITE UHT|7,25"_s);
    ConferirAoRestaurar(*tela, naTela);
    // In the state Vazio a save stores nothing, so a restore that began a new record would also
    // lose the row expected below.
    EXPECT_NE(tela->estado(), stock::TF_CadClasFisc::Estado::Vazio);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(linhas(), (QList<QVariantList>{{u"04011010"_s, u"LEITE UHT"_s, u"7,25"_s}}));
}

// A refused save must leave the state at Novo with the text untouched, so that correcting one
// field and saving again inserts the record once.
TEST_P(FiscalClassificationScreenTest, AReductionThatIsNotANumberIsRefusedAndKeptOnScreen)
{
    digitar(tela->edtCODCLA, u"22021000"_s);
    digitar(tela->edtDECLAS, u"AGUAS MINERAIS"_s);
    digitar(tela->edtREST_ICMS, u"abc"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().last(), u"\"abc\" não é um número válido para o % de redução da alíquota."_s);
    EXPECT_TRUE(linhas().isEmpty()) << "never stored as 0";
    EXPECT_EQ(tela->edtCODCLA->text(), u"22021000"_s) << "the record stays as typed";
    EXPECT_EQ(tela->edtREST_ICMS->text(), u"abc"_s);
    EXPECT_EQ(tela->estado(), stock::TF_CadClasFisc::Estado::Novo);
    tela->edtREST_ICMS->clear();
    // Read as a thousands mark the point would give 75,00; the row must hold 7,50.
    digitar(tela->edtREST_ICMS, u"7.5"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QList<QVariantList>{{u"22021000"_s, u"AGUAS MINERAIS"_s, u"7,50"_s}}))
        << "the point typed is the comma";
}

// The lookup is cancelled through F2 and then answered through the button. From Editando the save
// must update, so one row remains.
TEST_P(FiscalClassificationScreenTest, ALookedUpRecordIsUpdatedAndACancelledLookupKeepsTheScreen)
{
    // The test never types CODGEN, so the 7 survives only if the save updates the row in place and
    // leaves that column out; a delete and insert would lose it.
    db().command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS, CODGEN) VALUES ('04012010', 'LEITE', 0, 7)"_s);
    const QString chave = db().scalar(u"SELECT AUTOCOD FROM T_CLASFIS"_s).toString();

    digitar(tela->edtCODCLA, u"99"_s);
    dialogos.resposta.clear();
    tela->edtCODCLA->setFocus();
    QTest::keyClick(tela->edtCODCLA, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_clasfis"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos, (QStringList{u"codcla"_s, u"declas"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"NCM"_s, u"Descrição"_s}));
    // The lookup returns the key and not the NCM, because two records may share a code.
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"autocod"_s);
    EXPECT_EQ(tela->edtCODCLA->text(), u"99"_s) << "a cancelled lookup keeps the record on screen";

    dialogos.resposta = chave;
    QTest::mouseClick(tela->btnF2, Qt::LeftButton);
    EXPECT_EQ(tela->edtCODCLA->text(), u"04012010"_s);
    EXPECT_EQ(tela->edtDECLAS->text(), u"LEITE"_s);
    EXPECT_EQ(tela->estado(), stock::TF_CadClasFisc::Estado::Editando);
    EXPECT_EQ(QApplication::focusWidget(), tela->edtCODCLA);
    digitar(tela->edtDECLAS, u"LEITE UHT"_s);
    digitar(tela->edtREST_ICMS, u"33,33"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QList<QVariantList>{{u"04012010"_s, u"LEITE UHT"_s, u"33,33"_s}}));
    EXPECT_EQ(db().scalar(u"SELECT CODGEN FROM T_CLASFIS"_s).toInt(), 7) << "other columns are left alone";
}

// A record looked up and saved again for its description keeps every
// decimal of its reduction.
TEST_P(FiscalClassificationScreenTest, ALookedUpReductionKeepsItsDecimalsWhenSavedAgain)
{
    // 33.3333 needs four decimals and 41.5 only one: the first must show as 33,3333 and the second
    // is padded to 41,50.
    db().command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES ('19059090', 'PAES', 33.3333), "
                 "('22011000', 'AGUA', 41.5)"_s);
    QStringList chaves;
    for (QSqlQuery q = db().exec(u"SELECT AUTOCOD FROM T_CLASFIS ORDER BY AUTOCOD"_s); q.next();)
        chaves << q.value(0).toString();
    ASSERT_EQ(chaves.size(), 2);
    dialogos.resposta = chaves.at(0);
    QTest::mouseClick(tela->btnF2, Qt::LeftButton);
    EXPECT_EQ(tela->edtREST_ICMS->text(), u"33,3333"_s);
    // Only the description is typed; the reduction goes through the save as loaded, and a screen
    // that had cut it to 33,33 would store 33.3300 here.
    digitar(tela->edtDECLAS, u"PAES DE FORMA"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    dialogos.resposta = chaves.at(1);
    QTest::mouseClick(tela->btnF2, Qt::LeftButton);
    EXPECT_EQ(tela->edtREST_ICMS->text(), u"41,50"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    QStringList r;
    for (QSqlQuery q = db().exec(u"SELECT DECLAS, REST_ICMS FROM T_CLASFIS ORDER BY AUTOCOD"_s); q.next();)
        r << q.value(0).toString().trimmed() + u' ' + Currency::fromVariant(q.value(1)).toInvariantString(4);
    EXPECT_EQ(r, (QStringList{u"PAES DE FORMA 33.3333"_s, u"AGUA 41.5000"_s}));
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// The register is freed with whatever opened it, possibly while it is shown
// with a code typed in its focused NCM field: the field's leaving during the
// destruction asks nothing and writes nothing.
TEST_P(FiscalClassificationScreenTest, FreedWhileShownWithATypedCodeAsksAndWritesNothing)
{
    // A second screen on a plain pointer lets the test choose the moment of destruction; tela
    // stays open beside it and is not used.
    auto *f = new stock::TF_CadClasFisc(contexto);
    f->show();
    QApplication::setActiveWindow(f);
    f->edtCODCLA->setFocus();
    ASSERT_TRUE(f->edtCODCLA->hasFocus());
    // The keys go in without digitar(), whose Enter would move the focus away; the field must
    // still hold it when the screen is deleted.
    QTest::keyClicks(f->edtCODCLA, u"22021000"_s);
    ASSERT_EQ(f->estado(), stock::TF_CadClasFisc::Estado::Novo);
    // Without this flag the empty checks below would also pass if the field never signalled.
    bool deixou = false;
    QObject::connect(f->edtCODCLA, &QLineEdit::editingFinished, f->edtCODCLA, [&deixou] { deixou = true; });
    caixas.answer(u"OK"_s);
    delete f;
    EXPECT_TRUE(deixou) << "the field did signal its leaving";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogos.pedidos.isEmpty()) << "no lookup";
    EXPECT_TRUE(linhas().isEmpty());
}

// A code of no record typed over a looked-up one is that record's code
// changed: the save updates the record and inserts no copy of it; "Novo"
// then starts a blank record that holds nothing of the loaded one.
TEST_P(FiscalClassificationScreenTest, ACodeTypedOverALookedUpRecordChangesItAndInsertsNoCopy)
{
    // The second row is a control: it must come through both saves unchanged.
    db().command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS, CODGEN) VALUES ('04012010', 'LEITE', 12.5, 7), "
                 "('19059090', 'PAES', 41.5, 8)"_s);
    const QString chave = db().scalar(u"SELECT AUTOCOD FROM T_CLASFIS WHERE CODCLA = '04012010'"_s).toString();
    dialogos.resposta = chave;
    QTest::keyClick(tela->edtCODCLA, Qt::Key_F2);
    ASSERT_EQ(tela->estado(), stock::TF_CadClasFisc::Estado::Editando);
    tela->edtCODCLA->selectAll();
    QTest::keyClicks(tela->edtCODCLA, u"04012090"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QList<QVariantList>{{u"04012090"_s, u"LEITE"_s, u"12,50"_s}, {u"19059090"_s, u"PAES"_s, u"41,50"_s}}));
    EXPECT_EQ(db().scalar(u"SELECT CODGEN FROM T_CLASFIS WHERE CODCLA = '04012090'"_s).toInt(), 7);

    dialogos.resposta = chave;
    QTest::mouseClick(tela->btnF2, Qt::LeftButton);
    ASSERT_EQ(tela->edtDECLAS->text(), u"LEITE"_s);
    QTest::mouseClick(tela->btNovo, Qt::LeftButton);
    EXPECT_EQ(tela->estado(), stock::TF_CadClasFisc::Estado::Vazio);
    EXPECT_TRUE(tela->edtCODCLA->text().isEmpty());
    EXPECT_TRUE(tela->edtDECLAS->text().isEmpty());
    EXPECT_TRUE(tela->edtREST_ICMS->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), tela->edtCODCLA);
    // Just the code is typed, so a leftover LEITE or 12,50 would show in the third row.
    QTest::keyClicks(tela->edtCODCLA, u"22021000"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QList<QVariantList>{{u"04012090"_s, u"LEITE"_s, u"12,50"_s},
                                             {u"19059090"_s, u"PAES"_s, u"41,50"_s},
                                             {u"22021000"_s, QString(), u"0,00"_s}}))
        << "the new record holds only what was typed";
    EXPECT_TRUE(caixas.texts().isEmpty());
}

VX_DB_TEST_SUITE(FiscalClassificationScreenTest);

} // namespace
} // namespace vx::test
