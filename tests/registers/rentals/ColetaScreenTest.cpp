/*
 * Takes a scrap collection from typed lines to saved rows and a printed payment order, including
 * price limits and the dialogs that interrupt it. The fixture seeds one item, a default supplier
 * and two users, then sets the logged-in operator and registers the order's print screens. Lines
 * build up in the form's list and reach the database when the collector dialog is confirmed.
 * Handlers for modal dialogs are queued before the action that opens them, since the dialog holds
 * up that action until it closes.
 */
#include "core/db/Session.h"
#include "core/util/PasswordHash.h"
#include "registers/forms/TF_Coleta.h"
#include "sales/forms/ImpressaoDaOrdemDaColeta.h"

#include "tests/registers/rentals/TelaDeLocacaoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Sets up an operator without administrator rights and a separate administrator, so a price
// release has to come from someone other than the logged-in user.
class ColetaScreenTest : public TelaDeLocacaoTest
{
protected:
    void SetUp() override
    {
        TelaDeLocacaoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both users share this one hash and therefore the same password; it is bound twice in the
        // insert below.
        const QString h = PasswordHash::hash(u"segredo"_s);
        db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'SUCATAS')"_s);
        // The normal price of 30 and the maximum of 35 make three bands: up to 30 is accepted,
        // above 30 and up to 35 needs a release, and above 35 is refused.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, VALCMP, VALCMPMAX) VALUES (10, 1, 'COBRE', 30, 35)"_s);
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (1, 1, 'FORNECEDOR PADRAO')"_s);
        db().command(u"INSERT INTO T_USERS (CDUSU, DEUSU, SENHA, ATIVO, ADM) VALUES ('OPER', 'OPERADOR', ?, 'S', 'N'), "
                     "('CHEFE', 'CHEFE', ?, 'S', 'S')"_s,
                     {h, h});
        Conectar();
        // The operator is set both in the data module's session and in contexto.usuario; the
        // form's operator label shows the name OPERADOR.
        TSessaoDoLogin sessao;
        sessao.CDUSU = u"OPER"_s;
        contexto.dm.DefinirSessao(sessao);
        contexto.usuario.SetCDUSU(u"OPER"_s);
        contexto.usuario.SetDEUSU(u"OPERADOR"_s);
        contexto.config.SetCDFORPADRAO(1);
        sales::setupOrdemDaColetaScreens(contexto.telas);
    }
    // The order matters: the code brings in the item and its normal price, then the weight is
    // given, and leaving the price is what adds the line.
    void linha(TF_Coleta &f, const QString &codigo, const QString &peso, const QString &preco)
    {
        digitar(f.EdtCodigo, codigo);
        digitar(f.edtPeso, peso);
        digitar(f.edtPreco, preco);
    }
};

// Follows one collection from start to finish. The three prices 2,35, 36 and 32 fall into the
// accepted, refused and released bands in turn.
TEST_P(ColetaScreenTest, LinesLimitsReleaseAndThePrintedPaymentOrder)
{
    TF_Coleta f(contexto);
    // Each database kind gets its own PDF name, so one run does not overwrite the other's. The old
    // file is removed so that an earlier order cannot be read as this one.
    f.destinoDaOrdem = artifactDir(u"registers"_s) + (isPostgres() ? u"/ordem-coleta-pg.pdf"_s : u"/ordem-coleta.pdf"_s);
    QFile::remove(f.destinoDaOrdem);
    abrir(f);
    EXPECT_EQ(f.lbfornecedor->text(), u"FORNECEDOR PADRAO"_s);
    EXPECT_EQ(f.lboperador->text(), u"OPERADOR"_s);

    digitar(f.EdtCodigo, u"10"_s);
    EXPECT_EQ(f.lbProduto->text(), u"COBRE"_s);
    EXPECT_EQ(f.edtPreco->text(), u"30,00"_s);
    f.edtPeso->setFocus();
    QTest::keyClicks(f.edtPeso, u"x"_s);
    EXPECT_TRUE(f.edtPeso->text() == u"0,00"_s) << "a letter is dropped silently";
    digitar(f.edtPeso, u"1,2345"_s);
    EXPECT_EQ(f.edtPeso->text(), u"1,2345"_s);
    // 1,2345 x 2,35 is 2,901075, shown as 2,90. The total adds these rounded line values.
    digitar(f.edtPreco, u"2,35"_s);
    ASSERT_EQ(f.ltvItens->topLevelItemCount(), 1);
    EXPECT_EQ(f.ltvItens->topLevelItem(0)->text(4), u"2,90"_s);
    EXPECT_EQ(f.lbTotal->text(), u"2,90"_s);

    // Above the maximum: refused without a release, the normal price back.
    caixas.answer(u"OK"_s);
    // 36 exceeds the maximum of 35. The refusal resets the price but leaves the code and weight in
    // place, which is why the next step types a price alone.
    linha(f, u"10"_s, u"1"_s, u"36"_s);
    EXPECT_EQ(caixas.last().text, u"O preço praticado é maior que o Preço máximo permitido!"_s);
    EXPECT_EQ(f.edtPreco->text(), u"30,00"_s);
    EXPECT_EQ(f.ltvItens->topLevelItemCount(), 1);

    // Above the normal price: an administrator releases it.
    modais.expect([](QWidget *w) {
        // The assertion returns from this lambda only; the test body goes on after the dialog.
        auto *d = qobject_cast<TF_AutorizaCompraMax *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lbPrecoNormal->text(), u"30,00"_s);
        d->edtusuario->setText(u"CHEFE"_s);
        d->edtsenha->setText(u"segredo"_s);
        d->btnConfirmar->click();
    });
    // 32 lies between 30 and 35, so the release dialog opens here. The weight of 1 makes a line of
    // 32,00 and a total of 2,90 + 32,00 = 34,90.
    digitar(f.edtPreco, u"32"_s);
    ASSERT_EQ(f.ltvItens->topLevelItemCount(), 2);
    EXPECT_EQ(f.ltvItens->topLevelItem(1)->text(3), u"32,00"_s);
    EXPECT_EQ(f.lbTotal->text(), u"34,90"_s);

    // A wrong password first, then the collector's name and the right one.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<TF_ConsultaFornecedorPorTelefone *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->DBEdit1->text(), u"FORNECEDOR PADRAO"_s);
        d->DBEdit1->setText(u"JOAO COLETOR"_s);
        d->edtsenha->setText(u"errada"_s);
        d->btnConfirmar->click();
        // A wrong password empties its field and leaves the dialog open, so the second attempt can
        // follow in the same handler.
        EXPECT_TRUE(d->edtsenha->text().isEmpty());
        d->edtsenha->setText(u"segredo"_s);
        d->btnConfirmar->click();
    });
    caixas.answer(u"OK"_s);
    // The focus check below needs an active window, as focusWidget() reports nothing otherwise.
    QApplication::setActiveWindow(&f);
    f.EdtCodigo->setFocus();
    // F4 merely moves the focus to the save button; the collection is saved by the click that
    // follows.
    QTest::keyClick(f.EdtCodigo, Qt::Key_F4);
    EXPECT_EQ(QApplication::focusWidget(), f.speedbutton3);
    f.speedbutton3->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas.texts().contains(u"Senha não confere!"_s));

    QSqlQuery q = db().exec(u"SELECT CDCOLETA, NOME, TOTAL, CDFOR, ST FROM T_COLETA"_s);
    ASSERT_TRUE(q.next()) << "the collection was saved";
    const qint64 numero = q.value(0).toLongLong();
    EXPECT_EQ(q.value(1).toString(), u"JOAO COLETOR"_s);
    // Compared as Currency and not as text, so the number of decimals the database returns makes
    // no difference.
    EXPECT_EQ(Currency::fromVariant(q.value(2)), *Currency::parse(u"34,90"));
    EXPECT_EQ(q.value(3).toInt(), 1) << "booked on the default supplier";
    EXPECT_EQ(q.value(4).toString(), u"A"_s);
    q.finish();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_COLETAITEM WHERE NRCOLETA = ?"_s, {numero}).toInt(), 2);
    // The stock grows by the unrounded weights: 1,2345 + 1 = 2,2345.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 10"_s)),
              *Currency::parse(u"2,2345"));
    EXPECT_EQ(f.ltvItens->topLevelItemCount(), 0) << "the screen is ready for the next collection";
    EXPECT_EQ(f.lbTotal->text(), u"0,00"_s);

    QProcess p;
    // The final "-" makes pdftotext write to standard output. The tool must be installed, since a
    // failed start also makes the wait below return false.
    p.start(u"pdftotext"_s, {u"-layout"_s, f.destinoDaOrdem, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(30000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The order prints its number padded with zeros to seven digits, so 1 appears as 0000001.
    EXPECT_TRUE(texto.contains(u"NR.: %1"_s.arg(numero, 7, 10, QLatin1Char('0')))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"JOAO COLETOR"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"34,90"_s)) << texto.toStdString();
    // The printed lines add up to what is paid: 2,90 + 32,00.
    EXPECT_TRUE(texto.contains(u"X 2,35 = 2,90"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"1,000 X 32,00 = 32,00"_s)) << texto.toStdString();
    // scalar reads a single value, so the ordering by AUTOCOD is needed to get the first line, the
    // one weighed at 1,2345.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PESO FROM T_COLETAITEM WHERE NRCOLETA = ? ORDER BY AUTOCOD"_s,
                                                {numero})),
              *Currency::parse(u"1,2345"))
        << "the line keeps the weighed amount";
}

// Covers the ways back: a line can be deleted before saving, and cancelling the collector dialog
// leaves the screen as it was so the user can go on.
TEST_P(ColetaScreenTest, CancellingTheCollectorDialogSavesNothingAndDeleteRemovesALine)
{
    TF_Coleta f(contexto);
    abrir(f);
    linha(f, u"10"_s, u"2"_s, u"30"_s);
    // -10 finds item 10, so the lines are worth 2 x 30 and 1 x 30, which gives 90,00.
    linha(f, u"-10"_s, u"1"_s, u"30"_s);
    ASSERT_EQ(f.ltvItens->topLevelItemCount(), 2) << "a negative code reads as its absolute value";
    EXPECT_EQ(f.lbTotal->text(), u"90,00"_s);
    f.ltvItens->setCurrentItem(f.ltvItens->topLevelItem(0));
    f.ltvItens->topLevelItem(0)->setSelected(true);
    // Deleting the first line takes its 60,00 off, and the total is worked out again as 30,00.
    QTest::keyClick(f.ltvItens, Qt::Key_Delete);
    EXPECT_EQ(f.ltvItens->topLevelItemCount(), 1);
    EXPECT_EQ(f.lbTotal->text(), u"30,00"_s);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<TF_ConsultaFornecedorPorTelefone *>(w);
        ASSERT_TRUE(d);
        d->btnCancelar->click();
    });
    f.speedbutton3->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_COLETA"_s).toInt(), 0);
    EXPECT_EQ(f.ltvItens->topLevelItemCount(), 1) << "the lines stay";
}

VX_DB_TEST_SUITE(ColetaScreenTest);

} // namespace
} // namespace vx::test
