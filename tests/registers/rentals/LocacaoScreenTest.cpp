/*
 * Runs the rental contract screen from the choice of a property to the saved contract, its check
 * list and its document. The fixture seeds the people, a vehicle and a contract template, and each
 * test types into the code boxes as a user would. Loading a property fills in prices, deposit and
 * owner; the period and the price give the total, and confirming checks the input, writes
 * T_LOCACAO and then makes the document. Other tests cover lookups, the photo preview, the address
 * by postal code and the customer register.
 */
#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/net/NetSettings.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/PasswordHash.h"
#include "core/util/VendrixHome.h"
#include "core/util/ZipArchive.h"
#include "core/ui/TImageView.h"
#include "registers/forms/RegistersScreens.h"
#include "registers/forms/TF_Locacao.h"
#include "registers/forms/Tf_cadcli.h"

#include "tests/registers/rentals/TelaDeLocacaoTest.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/StandIn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Everyone a contract needs has a fixed code that the tests type: customer 7, guarantor 8,
// attendant 3, owner 4 and vehicle 1. Codes such as 99 are left free for the refusals.
class LocacaoScreenTest : public TelaDeLocacaoTest
{
protected:
    void SetUp() override
    {
        TelaDeLocacaoTest::SetUp();
        // A skip or failure in the base SetUp ends only that function, so it is tested again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, ESTEMP, CIDEMP) VALUES (1, 'LOCADORA', 'AM', 'MANAUS')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, CIDCLI, ESTCLI) VALUES "
                     "(7, 1, 'MARIA DA SILVA', 'RUA B', 'MANAUS', 'AM'), (8, 1, 'JOSE FIADOR', '', '', '')"_s);
        // The password is hashed as "abc" while the box turns what is typed into "ABC". The
        // contracts below are confirmed with it, so both spellings have to count as the same
        // password.
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, SENHA) VALUES (3, 'ANA', ?)"_s, {PasswordHash::hash(u"abc"_s)});
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (4, 1, 'DONO')"_s);
        // The three prices differ, so a test can tell which one the screen took: 20 a day, 500 a
        // month, 150 as deposit. The vehicle's type REBOQUE is also the model of the check-list
        // rows below and part of the template's name.
        db().command(u"INSERT INTO T_AUTOMOVEL (CODIGO, DESCRICAO, TIPO, PLACA, CDFOR, PRCDIA, PRCMES, PRCCAUCAO, "
                     "TIPODEPROPRIEDADE) VALUES (1, 'REBOQUE 500', 'REBOQUE', 'ABC1D23', 4, 20, 500, 150, 2)"_s);
        db().command(u"INSERT INTO T_CHLIST (TIPO, MODELO, DESCRICAO) VALUES ('Veículo', 'REBOQUE', 'PNEUS'), "
                     "('Veículo', 'REBOQUE', 'ESTEPE')"_s);
        Conectar();
        // The shop's own state and city decide which cities and districts the address boxes list.
        contexto.empresa.SetESTEMP(u"AM"_s);
        contexto.empresa.SetCIDEMP(u"MANAUS"_s);
        contexto.usuario.SetCDUSU(u"OPER"_s);
        // The shop's template, with the customer's name split over two runs.
        const QString docs = QDir(VendrixHome::path()).filePath(u"Docs"_s);
        // The folder has to exist before the template can be written into it.
        QDir().mkpath(docs);
        ZipArchive::write(docs + u"/CONTRATO DE LOCACAO REBOQUE.docx"_s,
                          {ZipArchive::Entry(u"[Content_Types].xml"_s, "<?xml version=\"1.0\"?><Types/>"),
                           ZipArchive::Entry(u"word/document.xml"_s,
                                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"http://"
                                             "schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r>"
                                             "<w:t>&lt;loc</w:t></w:r><w:r><w:t>ador&gt; &lt;placa&gt;</w:t></w:r></w:p>"
                                             "</w:body></w:document>")});
    }
};

TEST_P(LocacaoScreenTest, AVehicleRentedWithItsCheckListAndDocument)
{
    TF_Locacao f(contexto);
    // Opens the screen with the vehicle already loaded, as if its code had been typed, so prices,
    // deposit, owner and check list are filled in before any key is pressed.
    f.execute(rentals::TipoDePropriedade::Automovel, 1);
    // Qt gives the keyboard focus to widgets of the active window only, and the typing below
    // relies on it.
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.lbPropriedade->text(), u"REBOQUE 500"_s);
    EXPECT_EQ(f.edtValorUnitario->text(), u"20,00"_s) << "the daily price";
    EXPECT_EQ(f.edtCaucao->text(), u"150,00"_s);
    EXPECT_EQ(f.Locatario.value(u"Nome"_s)->text(), u"DONO"_s);
    EXPECT_EQ(f.lbLivres->text(), u"1"_s);
    ASSERT_EQ(f.lstCheckList->count(), 2);
    // One of the two items is ticked; the unticked one must not reach T_LOCACAOCHK.
    f.lstCheckList->item(0)->setCheckState(Qt::Checked);

    digitar(f.edtLocador, u"7"_s);
    EXPECT_EQ(f.lbLocador->text(), u"MARIA DA SILVA"_s);
    caixas.answer(u"OK"_s);
    // Nobody has code 99, so the box is emptied after the message and a valid guarantor can be
    // typed at once.
    digitar(f.edtFiador, u"99"_s);
    EXPECT_EQ(caixas.last().text, u"Fiador não encontrado ou não cadastrado!"_s);
    EXPECT_TRUE(f.edtFiador->text().isEmpty());
    digitar(f.edtFiador, u"8"_s);
    // The list starts at "01", so index 4 is five days: 04/05 becomes 09/05 and 5 x 20,00 gives
    // 100,00. The recalculation is called directly here, while the next test gets there with the
    // arrow keys.
    f.cbTempo->setCurrentIndex(4);
    f.FinalPeloPeriodo();
    EXPECT_EQ(f.dtFinal->date(), QDate(2026, 5, 9));
    EXPECT_EQ(f.lbTotal->text(), u"R$ 100,00"_s);
    digitar(f.edtAtendente, u"3"_s);
    EXPECT_EQ(f.lbAtendente->text(), u"ANA"_s);

    caixas.answer(u"OK"_s);
    // Everything else is filled in, so the password alone causes the refusal, and the empty table
    // shows that it is checked before anything is written.
    digitar(f.edtSenha, u"xyz"_s);
    f.btnConfirmar->click();
    EXPECT_EQ(caixas.last().text, u"Senha inválida!"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LOCACAO"_s).toInt(), 0);

    caixas.answer(u"OK"_s);
    digitar(f.edtSenha, u"abc"_s);
    EXPECT_EQ(f.edtSenha->text(), u"ABC"_s);
    f.btnConfirmar->click();
    EXPECT_EQ(caixas.last().text, u"Contrato gerado com sucesso!"_s);
    QSqlQuery q = db().exec(u"SELECT AUTOCOD, LOCADOR, FIADOR, LOCATARIO, TIPODEPROPRIEDADE, TEMPO, TOTAL, STATUSLOC, "
                            "ATENDENTE FROM T_LOCACAO"_s);
    ASSERT_TRUE(q.next());
    // The contract's number is kept because both the check-list rows and the document's file name
    // carry it.
    const qint64 n = q.value(0).toLongLong();
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toInt(), 8);
    EXPECT_EQ(q.value(3).toInt(), 4);
    // The kind is stored as its text in the list, not as the number the property's row holds.
    EXPECT_EQ(q.value(4).toString(), u"AUTOMÓVEL"_s);
    EXPECT_EQ(q.value(5).toInt(), 5);
    EXPECT_EQ(Currency::fromVariant(q.value(6)), Currency::fromInt(100));
    EXPECT_EQ(q.value(7).toString(), u"A"_s);
    EXPECT_EQ(q.value(8).toInt(), 3);
    q.finish();
    EXPECT_EQ(db().scalar(u"SELECT DESCRICAO FROM T_LOCACAOCHK WHERE LOCACAO = ?"_s, {n}).toString(), u"PNEUS"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LOCACAOCHK"_s).toInt(), 1) << "only the ticked item";
    // The document's name is made of the contract's number and the customer's name, so two
    // contracts of one customer do not share a file.
    EXPECT_TRUE(QFileInfo::exists(QDir(VendrixHome::path()).filePath(u"Docs/%1-MARIA DA SILVA.docx"_s.arg(n))));

    // The screen is clear: a new contract must name its customer again.
    EXPECT_TRUE(f.edtLocador->text().isEmpty());
    EXPECT_EQ(f.lbPropriedade->text(), u"..."_s);
    // The property, attendant and password are given again, but the customer is not. This gets
    // past the password check and stops at the completeness check, with the count still at 1.
    digitar(f.edtPropriedade, u"1"_s);
    EXPECT_EQ(f.lbPropriedade->text(), u"REBOQUE 500"_s);
    digitar(f.edtAtendente, u"3"_s);
    digitar(f.edtSenha, u"abc"_s);
    caixas.answer(u"OK"_s);
    f.btnConfirmar->click();
    EXPECT_EQ(caixas.last().text, u"Preencha a tela completamente!"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LOCACAO"_s).toInt(), 1);
}

// The contract keeps the total the screen showed: 5 days at 12,50 are
// R$ 62,50 on the screen and 62,50 in the row, not 62,00.
TEST_P(LocacaoScreenTest, TheContractStoresTheTotalItShows)
{
    TF_Locacao f(contexto);
    f.execute(rentals::TipoDePropriedade::Automovel, 1);
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    digitar(f.edtLocador, u"7"_s);
    digitar(f.edtFiador, u"8"_s);
    digitar(f.edtValorUnitario, u"12,50"_s);
    EXPECT_EQ(f.edtValorUnitario->text(), u"12,50"_s);
    f.cbTempo->setFocus();
    // Four steps down from "01" reach "05". The keys go through the screen's own handling of a
    // change, so the total follows without a direct call.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(f.cbTempo, Qt::Key_Down);
    ASSERT_EQ(f.cbTempo->currentText(), u"05"_s);
    EXPECT_EQ(f.lbTotal->text(), u"R$ 62,50"_s);
    digitar(f.edtAtendente, u"3"_s);
    digitar(f.edtSenha, u"abc"_s);
    caixas.answer(u"OK"_s);
    f.btnConfirmar->click();
    EXPECT_EQ(caixas.last().text, u"Contrato gerado com sucesso!"_s);
    QSqlQuery q = db().exec(u"SELECT TEMPO, PRECO, TOTAL FROM T_LOCACAO"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    // Price and total are compared as exact amounts, 12,50 and 5 x 12,50 = 62,50, so a total cut
    // to whole units on its way to the table would show.
    EXPECT_EQ(Currency::fromVariant(q.value(1)), Currency::parse(u"12,50"_s).value());
    EXPECT_EQ(Currency::fromVariant(q.value(2)), Currency::parse(u"62,50"_s).value());
}

// F2 in the kind and rental-type lists, the period, the end date, the two
// amounts and the password looks the property up as its code box does; a
// photo clicked opens in the preview; the equipment's postal code drops
// other characters without a word.
TEST_P(LocacaoScreenTest, F2FromEveryFieldThePhotoPreviewAndTheSilentPostalCode)
{
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(imagem.save(&buffer, "PNG"));
    // The photo must be in the row before the screen loads the vehicle. Only FOTO1 is filled,
    // which leaves the second picture box empty for the last click.
    db().command(u"UPDATE T_AUTOMOVEL SET FOTO1 = ? WHERE CODIGO = 1"_s, {png});
    DialogosDeTeste dialogos(contexto);
    TF_Locacao f(contexto);
    f.execute(rentals::TipoDePropriedade::Automovel, 1);
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    // Whatever field F2 is pressed in, the chosen code must land in the property's code box. That
    // box is in the list too, as the plain case.
    for (QWidget *w : std::initializer_list<QWidget *>{f.cbTipoPropriedade, f.cbTipoLocacao, f.cbTempo, f.dtFinal,
                                                       f.edtValorUnitario, f.edtCaucao, f.edtSenha, f.edtPropriedade}) {
        SCOPED_TRACE(w->objectName().toStdString());
        dialogos.pedidos.clear();
        dialogos.resposta = u"1"_s;
        // Emptied on each round, so the "1" found afterwards comes from this lookup and not from
        // the one before.
        f.edtPropriedade->clear();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F2);
        EXPECT_EQ(dialogos.pedidos.size(), 1);
        // The count above is not a fatal check, so the list may be empty here; the test guards the
        // access and goes on with the other fields.
        if (!dialogos.pedidos.isEmpty())
            EXPECT_EQ(dialogos.pedidos.first().tabela, u"T_AUTOMOVEL"_s);
        EXPECT_EQ(f.edtPropriedade->text(), u"1"_s);
        EXPECT_EQ(QApplication::focusWidget(), f.edtPropriedade) << "the code box takes the chosen code";
    }
    EXPECT_EQ(caixas.texts(), QStringList{}) << "F2 says nothing";

    f.pgcLocacao->setCurrentIndex(1);
    ASSERT_FALSE(f.Imagens[0]->pixmap().isNull());
    bool mostrada = false;
    // A modal window holds up the click until it closes, so the handler that inspects it has to be
    // in place first. It closes the window even when it is the wrong one, or the test would never
    // go on.
    modais.expect([&mostrada](QWidget *w) {
        auto *v = qobject_cast<TImageView *>(w);
        mostrada = v && v->windowTitle() == u"Imagem preview"_s && !v->Image1->pixmap().isNull();
        w->close();
    });
    QTest::mouseClick(f.Imagens[0], Qt::LeftButton);
    EXPECT_TRUE(mostrada) << "the photo opens in the preview";
    QTest::mouseClick(f.Imagens[1], Qt::LeftButton); // an empty box opens nothing
    EXPECT_EQ(modais.unexpectedCount(), 0);

    f.edtCep->setFocus();
    // Only the digits get through: 69a0-1x0060 leaves 69010060, and the box sets the hyphen itself
    // after the fifth.
    QTest::keyClicks(f.edtCep, u"69a0-1x0060"_s);
    EXPECT_EQ(f.edtCep->text(), u"69010-060"_s);
    // Deleting must keep the hyphen where it is while digits remain after it.
    QTest::keyClick(f.edtCep, Qt::Key_Backspace);
    EXPECT_EQ(f.edtCep->text(), u"69010-06"_s);
    EXPECT_EQ(caixas.texts(), QStringList{}) << "the postal code drops the rest without a word";
}

// The screen as it opens and its refusals: the kind list shows "IMÓVEL"
// with nothing chosen, a code box refuses a letter with its message, each
// code that finds nobody says so and empties its box, a property that is not
// there clears the whole screen, and "Confirmar" first asks for the
// attendant.
TEST_P(LocacaoScreenTest, TheOpeningStateAndTheRefusalsOfTheCodeBoxes)
{
    TF_Locacao f(contexto);
    abrir(f);
    EXPECT_EQ(f.windowTitle(), u"Locação de Propriedades"_s);
    // Index -1 means that nothing is chosen; "IMÓVEL" is only a placeholder, so code that needs
    // the kind must read the index and not what the user sees.
    EXPECT_EQ(f.cbTipoPropriedade->currentIndex(), -1);
    EXPECT_EQ(f.cbTipoPropriedade->placeholderText(), u"IMÓVEL"_s);
    EXPECT_EQ(f.cbTipoLocacao->currentText(), u"DIÁRIA"_s);
    EXPECT_EQ(f.cbTempo->currentText(), u"01"_s);
    EXPECT_EQ(f.cbTempo->count(), 180);
    EXPECT_EQ(f.edtValorUnitario->text(), u"0,00"_s);
    EXPECT_EQ(f.edtCaucao->text(), u"0,00"_s);
    EXPECT_EQ(f.dtInicio->date(), QDate(2026, 5, 4));
    // The first period, "01", applies from the start, so the end is one day after 04/05.
    EXPECT_EQ(f.dtFinal->date(), QDate(2026, 5, 5));
    EXPECT_EQ(f.lbLivres->text(), u"0"_s) << "no kind chosen";
    EXPECT_EQ(f.chkArCondicionado->text(), u"Ar-Condicionado"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.cbTipoPropriedade);

    caixas.answer(u"OK"_s);
    // The attendant is asked for before the missing customer or property is mentioned, and the
    // focus moves to the box to fill in.
    f.btnConfirmar->click();
    EXPECT_EQ(caixas.last().text, u"Informe o Código do Atendente!"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtAtendente);

    caixas.answer(u"OK"_s);
    f.edtLocador->setFocus();
    // The letter is dropped and reported while the 7 typed before it stays.
    QTest::keyClicks(f.edtLocador, u"7x"_s);
    EXPECT_EQ(f.edtLocador->text(), u"7"_s);
    EXPECT_EQ(caixas.last().text, u"\rInforme somente números!"_s);
    // Emptied again so that the next case types its 99 into a blank box.
    f.edtLocador->clear();

    const struct
    {
        QLineEdit *QWidget::*unused;
        QLineEdit *campo;
        const char *mensagem;
    } casos[] = {
        {nullptr, f.edtLocador, "Locador não encontrado ou não cadastrado!"},
        {nullptr, f.edtFiador, "Fiador não encontrado ou não cadastrado!"},
        {nullptr, f.edtAtendente, "Atendente não encontrado ou não cadastrado!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Each refusal raises one box, so one answer is queued on every round before the code is
        // typed.
        caixas.answer(u"OK"_s);
        digitar(c.campo, u"99"_s);
        EXPECT_EQ(caixas.last().text, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(c.campo->text().isEmpty());
        // The focus comes back to the refused box although finishing the entry would normally move
        // it on.
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
    }

    // The vehicle kind picked with the keys; a code that finds no vehicle
    // clears the screen, customer included.
    digitar(f.edtLocador, u"7"_s);
    EXPECT_EQ(f.lbLocador->text(), u"MARIA DA SILVA"_s);
    f.cbTipoPropriedade->setFocus();
    // From no choice at all, the first key reaches "IMÓVEL" and the second "AUTOMÓVEL".
    QTest::keyClick(f.cbTipoPropriedade, Qt::Key_Down);
    QTest::keyClick(f.cbTipoPropriedade, Qt::Key_Down);
    ASSERT_EQ(f.cbTipoPropriedade->currentText(), u"AUTOMÓVEL"_s);
    EXPECT_EQ(f.lbLivres->text(), u"1"_s);
    // Only the tab that matches the chosen kind is offered, so the vehicle's details show and the
    // real estate's do not.
    EXPECT_TRUE(f.pgcLocacao->isTabVisible(f.pgcLocacao->indexOf(f.tabAutomovel)));
    EXPECT_FALSE(f.pgcLocacao->isTabVisible(f.pgcLocacao->indexOf(f.tabImovel)));
    caixas.answer(u"OK"_s);
    digitar(f.edtPropriedade, u"9"_s);
    EXPECT_EQ(caixas.last().text, u"Automóvel não encontrado!"_s);
    EXPECT_TRUE(f.edtLocador->text().isEmpty()) << "the whole screen is cleared";
    EXPECT_EQ(f.lbLocador->text(), u"..."_s);
    EXPECT_EQ(f.cbTipoPropriedade->currentText(), u"AUTOMÓVEL"_s) << "the kind stays";
    EXPECT_EQ(QApplication::focusWidget(), f.edtPropriedade);
}

// A property of the shop itself (owner code below zero) shows the company as
// its owner; the area reads with at least three digits; the monthly price
// is taken for "MENSAL" and the period follows an end date typed; without a
// template the contract is still saved and the screen says so.
TEST_P(LocacaoScreenTest, AShopsOwnRealEstateMonthlyAndWithoutATemplate)
{
    // These company fields feed the owner's panel when no supplier stands behind the property.
    db().command(u"UPDATE T_EMP SET DDDEMP = '92', FONEMP = '3232-1000', ENDEMP = 'AV EDUARDO RIBEIRO', "
                 "BAIEMP = 'CENTRO', CEPEMP = '69010001', EMAILEMP = 'loja@locadora.com.br' WHERE CDEMP = 1"_s);
    // PROPRIETARIO -1 marks the shop as owner. The daily price of 40 and the monthly one of 1250
    // are far apart, so the box shows which of them was used.
    db().command(u"INSERT INTO T_IMOVEL (CODIGO, DESCRICAO, TIPO, MODELO, CEP, ENDERECO, ESTADO, CIDADE, BAIRRO, "
                 "PROPRIETARIO, AREA, SALAS, PRCDIA, PRCMES, PRCCAUCAO, TIPODEPROPRIEDADE) VALUES "
                 "(5, 'SALA 12', 'COMERCIAL', 'SALA', '69010060', 'RUA X', 'AM', 'MANAUS', 'CENTRO', -1, 85, 2, "
                 "40, 1250, 500, 3)"_s);
    QFile::remove(QDir(VendrixHome::path()).filePath(u"Docs/CONTRATO DE LOCACAO REBOQUE.docx"_s));
    TF_Locacao f(contexto);
    abrir(f);
    f.cbTipoLocacao->setFocus();
    // The rental type is changed before the property is loaded, so the price is picked for
    // "MENSAL" straight away.
    QTest::keyClick(f.cbTipoLocacao, Qt::Key_Down);
    ASSERT_EQ(f.cbTipoLocacao->currentText(), u"MENSAL"_s);
    f.execute(rentals::TipoDePropriedade::Imovel, 5);
    EXPECT_EQ(f.lbPropriedade->text(), u"SALA 12"_s);
    EXPECT_EQ(f.edtValorUnitario->text(), u"1.250,00"_s) << "the monthly price";
    EXPECT_EQ(f.edtCaucao->text(), u"500,00"_s);
    EXPECT_EQ(f.Locatario.value(u"Nome"_s)->text(), u"LOCADORA"_s) << "the shop owns it";
    // The area code and the number are joined with a blank; the company has one telephone, which
    // serves as the mobile number too.
    EXPECT_EQ(f.Locatario.value(u"Telefone:"_s)->text(), u"92 3232-1000"_s);
    EXPECT_EQ(f.Locatario.value(u"Celular:"_s)->text(), u"92 3232-1000"_s);
    EXPECT_EQ(f.Locatario.value(u"CEP:"_s)->text(), u"69010001"_s);
    EXPECT_EQ(f.Locatario.value(u"País:"_s)->text(), u"BRA"_s);
    // 85 is padded to three digits; the number of rooms next to it is not padded.
    EXPECT_EQ(f.DadosImovel.value(u"Área"_s)->text(), u"085"_s);
    EXPECT_EQ(f.DadosImovel.value(u"Proprietário"_s)->text(), u"LOCADORA"_s);
    EXPECT_EQ(f.DadosImovel.value(u"Cômodos / Salas"_s)->text(), u"2"_s);
    EXPECT_EQ(f.lbTotal->text(), u"R$ 1.250,00"_s) << "one month";

    // Ten days of a monthly contract are no period of the list; 46 are two.
    f.dtFinal->setFocus();
    // The date is set by code and confirmed with Return, which is when the screen works out the
    // period.
    f.dtFinal->setDateTime(f.dtInicio->dateTime().addDays(10));
    QTest::keyClick(f.dtFinal, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.edtValorUnitario) << "Enter leaves the date for the next box";
    // An end date that fits no period leaves the list without a choice and the total at zero, so
    // the previous 1.250,00 does not linger.
    EXPECT_EQ(f.cbTempo->currentIndex(), -1);
    EXPECT_EQ(f.lbTotal->text(), u"R$ 0,00"_s);
    f.dtFinal->setFocus();
    f.dtFinal->setDateTime(f.dtInicio->dateTime().addDays(46));
    QTest::keyClick(f.dtFinal, Qt::Key_Return);
    // 46 days select the second period: 2 x 1.250,00 = 2.500,00.
    EXPECT_EQ(f.cbTempo->currentText(), u"02"_s);
    EXPECT_EQ(f.lbTotal->text(), u"R$ 2.500,00"_s);

    digitar(f.edtLocador, u"7"_s);
    digitar(f.edtFiador, u"8"_s);
    digitar(f.edtAtendente, u"3"_s);
    digitar(f.edtSenha, u"abc"_s);
    caixas.answer(u"OK"_s);
    f.btnConfirmar->click();
    // Without a template the message differs from the one for success, but the row read below is
    // there, because the contract is written before the document is tried.
    EXPECT_EQ(caixas.last().text, u"Arquivo de contrato não encontrado!"_s);
    QSqlQuery q = db().exec(u"SELECT TIPODEPROPRIEDADE, TIPOLOCACAO, TEMPO, PRECO, TOTAL, LOCATARIO, ENDERECO, CIDADE "
                            "FROM T_LOCACAO"_s);
    ASSERT_TRUE(q.next()) << "the contract is saved without its document";
    EXPECT_EQ(q.value(0).toString(), u"IMÓVEL"_s);
    EXPECT_EQ(q.value(1).toString(), u"MENSAL"_s);
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_EQ(Currency::fromVariant(q.value(3)), Currency::fromInt(1250));
    EXPECT_EQ(Currency::fromVariant(q.value(4)), Currency::fromInt(2500));
    // The -1 of the property is not copied into the contract: 0 stands for "no supplier", the
    // value the consultation lists with a blank owner.
    EXPECT_EQ(q.value(5).toInt(), 0) << "the shop is no supplier: no owner code, not the company's";
    EXPECT_EQ(q.value(6).toString(), u"RUA X"_s) << "real estate: the property's address";
    EXPECT_EQ(q.value(7).toString(), u"MANAUS"_s);
    q.finish();
    EXPECT_TRUE(f.edtLocador->text().isEmpty()) << "the screen is cleared";
    EXPECT_EQ(f.cbTipoLocacao->currentText(), u"MENSAL"_s) << "the rental type carries over";
}

// "O mesmo do cliente" copies the customer's address into the equipment's,
// and before any customer copies empty texts.
TEST_P(LocacaoScreenTest, TheEquipmentAddressTakesTheCustomers)
{
    // These columns are not in the common rows, and the copied address needs them for the number
    // and the complement.
    db().command(u"UPDATE T_CLI SET NUMCLI = '45', COMPCLI = 'CASA 2', BAICLI = 'CENTRO' WHERE CDCLI = 7"_s);
    // The table may already hold the state, and likewise the city below, so each is added only
    // when the query finds no row. An invalid value means just that.
    if (!db().scalar(u"SELECT 1 FROM T_UF WHERE UF = 'AM'"_s).isValid())
        db().command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS')"_s);
    if (!db().scalar(u"SELECT 1 FROM T_CID WHERE DECID = 'MANAUS'"_s).isValid())
        db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('MANAUS', 'AM', 1302603)"_s);
    TF_Locacao f(contexto);
    abrir(f);
    f.chkMesmoDoCliente->setChecked(true);
    // The street and the number are joined with a comma and a blank, so two empty texts still
    // leave ", ".
    EXPECT_EQ(f.edtLogradouro->text(), u", "_s);
    // The box is unticked before the customer is typed because a tick that is already set changes
    // nothing, and the copy is made when the box becomes ticked.
    f.chkMesmoDoCliente->setChecked(false);
    EXPECT_EQ(f.edtLogradouro->text(), u", "_s) << "unticking changes nothing";
    digitar(f.edtLocador, u"7"_s);
    f.chkMesmoDoCliente->setChecked(true);
    EXPECT_EQ(f.edtLogradouro->text(), u"RUA B, 45"_s);
    EXPECT_EQ(f.edtComplemento->text(), u"CASA 2"_s);
    EXPECT_EQ(f.cbPais->currentText(), u"BRA"_s);
    EXPECT_EQ(f.cbEstado->currentText(), u"AM"_s);
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
}

// The customer's register opens beside the contract, without waiting, and
// only once; while it is open the guarantor's opens nothing; once it is
// closed the guarantor's opens and waits.
TEST_P(LocacaoScreenTest, TheCustomersRegisterOpensBesideTheContractOnceAtATime)
{
    // The buttons open the register through the screens known to the context, so these have to be
    // added first.
    setupRegistersScreens(contexto.telas);
    TF_Locacao f(contexto);
    abrir(f);
    auto *cliente = f.findChild<QPushButton *>(u"edtLocadorCadastro"_s);
    auto *fiador = f.findChild<QPushButton *>(u"edtFiadorCadastro"_s);
    ASSERT_TRUE(cliente && fiador);
    QTest::mouseClick(cliente, Qt::LeftButton);
    // The register is looked for among the contract's children, which also counts how many are
    // open.
    QList<Tf_cadcli *> abertos = f.findChildren<Tf_cadcli *>();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first()->isVisible());
    EXPECT_FALSE(abertos.first()->isModal()) << "the contract goes on being typed";
    // The window's own focus widget is asked, because the register may be the active window by now
    // and hold the application's focus.
    EXPECT_EQ(f.focusWidget(), f.edtLocador);
    // Neither click may open a second register: the first button already has its own open, and the
    // guarantor's is held back by it.
    QTest::mouseClick(cliente, Qt::LeftButton);
    QTest::mouseClick(fiador, Qt::LeftButton);
    EXPECT_EQ(f.findChildren<Tf_cadcli *>().size(), 1) << "one register at a time";
    EXPECT_EQ(modais.unexpectedCount(), 0);

    abertos.first()->close();
    // A widget deleted on closing is destroyed only when its deferred deletion is delivered, so
    // that event is sent by hand. Until then the search would still find the closed register.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.findChildren<Tf_cadcli *>().isEmpty()) << "closed, it is gone";
    bool modal = false;
    // The guarantor's register holds up the caller, unlike the customer's, so it is met by a
    // handler that notes its type and closes it.
    modais.expect([&modal](QWidget *w) {
        modal = qobject_cast<Tf_cadcli *>(w) != nullptr;
        w->close();
    });
    QTest::mouseClick(fiador, Qt::LeftButton);
    EXPECT_TRUE(modal) << "the guarantor's register waits";
    EXPECT_EQ(f.focusWidget(), f.edtFiador);
}

// A template that cannot be read: the contract stays saved, the screen says
// so instead of the success, and is cleared for the next one.
TEST_P(LocacaoScreenTest, ADocumentThatFailsLeavesTheContractSavedAndSaysSo)
{
    QFile modelo(QDir(VendrixHome::path()).filePath(u"Docs/CONTRATO DE LOCACAO REBOQUE.docx"_s));
    // The template is there, unlike in the test without one, but it is no archive, so reading it
    // fails after the contract has been written.
    ASSERT_TRUE(modelo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    modelo.write("not a document");
    modelo.close();
    TF_Locacao f(contexto);
    f.execute(rentals::TipoDePropriedade::Automovel, 1);
    QApplication::setActiveWindow(&f);
    digitar(f.edtLocador, u"7"_s);
    digitar(f.edtFiador, u"8"_s);
    digitar(f.edtAtendente, u"3"_s);
    digitar(f.edtSenha, u"abc"_s);
    caixas.answer(u"OK"_s);
    f.btnConfirmar->click();
    // MAX over an empty table is null and reads as 0, so the check below also catches a contract
    // that was never saved.
    const qint64 n = db().scalar(u"SELECT MAX(AUTOCOD) FROM T_LOCACAO"_s).toLongLong();
    ASSERT_GT(n, 0) << "the contract is saved";
    // Only the start of the message is compared, up to the fixed words; the contract's number in
    // it lets the user find the contract again.
    EXPECT_TRUE(caixas.last().text.startsWith(u"O contrato %1 foi gravado, mas o documento não pôde ser gerado"_s.arg(n)))
        << caixas.last().text.toStdString();
    EXPECT_FALSE(caixas.texts().contains(u"Contrato gerado com sucesso!"_s));
    EXPECT_TRUE(f.edtLocador->text().isEmpty()) << "the screen is cleared";
}

// Every lookup of the screen asks its table, columns, titles, condition and
// returned column, runs on this engine's schema, lists the code chosen, and
// puts it in its box with the focus.
TEST_P(LocacaoScreenTest, EveryLookupAsksItsTableColumnsAndCondition)
{
    Session &s = db();
    // Each lookup must be able to find its own answer, so these rows meet the conditions: account
    // 31 is a credit of type A, and bank 041 and payment type 91 are active.
    s.command(u"INSERT INTO T_PLACON (CODRED, CODCTA, DECTA, DEBCRE, TIPO) VALUES (31, '1.1.01', 'RECEITA LOCACAO', 'C', 'A')"_s);
    s.command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('041', 'BANRISUL', 'S')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (91, 'PIX', 'S')"_s);
    s.command(u"INSERT INTO T_IMOVEL (CODIGO, DESCRICAO, TIPODEPROPRIEDADE) VALUES (6, 'CASA 1', 3)"_s);
    s.command(u"INSERT INTO T_EQUIPAMENTO (CODIGO, DESCRICAO, NUMSERIE, TIPODEPROPRIEDADE) VALUES (8, 'BETONEIRA', 'S1', 1)"_s);
    DialogosDeTeste dialogos(contexto);
    TF_Locacao f(contexto);
    abrir(f);
    using F = shell::FiltroDaConsulta;
    // Each case names a box, the request F2 must produce from it and the code the dialog then
    // returns. The three property cases share one box and differ by the kind chosen in the list.
    const struct
    {
        const char *nome;
        int kind; // -1: the kind list as it is
        QLineEdit *campo;
        QString tabela;
        QStringList campos, titulos;
        QString retorno;
        QList<QPair<QString, QString>> filtros;
        QString resposta;
    } casos[] = {
        {"customer", -1, f.edtLocador, u"t_cli"_s,
         {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
          u"insc_rgcli"_s, u"cdcli"_s, u"cdemp"_s},
         {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
          u"Código"_s, u"Emp"_s},
         u"cdcli"_s, {}, u"7"_s},
        {"guarantor", -1, f.edtFiador, u"t_cli"_s,
         {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
          u"insc_rgcli"_s, u"cdcli"_s, u"cdemp"_s},
         {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
          u"Código"_s, u"Emp"_s},
         u"cdcli"_s, {}, u"8"_s},
        {"attendant", -1, f.edtAtendente, u"t_vende"_s, {u"deven"_s, u"cdven"_s}, {u"Nome"_s, u"Código"_s}, u"cdven"_s, {},
         u"3"_s},
        {"account", -1, f.edtConta, u"t_placon"_s, {u"decta"_s, u"codcta"_s, u"codred"_s},
         {u"Descrição"_s, u"Conta"_s, u"Código"_s}, u"codred"_s, {{u"debcre"_s, u"C"_s}, {u"tipo"_s, u"A"_s}}, u"31"_s},
        {"bearer", -1, f.edtPortador, u"t_bco"_s, {u"deban"_s, u"cdban"_s}, {u"Descrição"_s, u"Banco"_s}, u"cdban"_s,
         {{u"ativo"_s, u"S"_s}}, u"041"_s},
        {"payment type", -1, f.edtTipoPagamento, u"t_tpgto"_s, {u"detpg"_s, u"cdtpg"_s}, {u"Descrição"_s, u"Código"_s},
         u"cdtpg"_s, {{u"ativoSn"_s, u"S"_s}}, u"91"_s},
        {"real estate", 0, f.edtPropriedade, u"T_IMOVEL"_s,
         {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"CEP"_s, u"ENDERECO"_s, u"BAIRRO"_s, u"CIDADE"_s, u"ESTADO"_s},
         {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"CEP"_s, u"ENDERECO"_s, u"BAIRRO"_s, u"CIDADE"_s, u"ESTADO"_s},
         u"CODIGO"_s, {}, u"6"_s},
        {"vehicle", 1, f.edtPropriedade, u"T_AUTOMOVEL"_s, {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"PLACA"_s},
         {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"PLACA"_s}, u"CODIGO"_s, {}, u"1"_s},
        {"equipment", 2, f.edtPropriedade, u"T_EQUIPAMENTO"_s,
         {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"NUMSERIE"_s},
         {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"SERIE"_s}, u"CODIGO"_s, {}, u"8"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The kind picks the table behind the property's box, so it is set before F2 is pressed; 0
        // is real estate, 1 a vehicle and 2 equipment.
        if (c.kind >= 0)
            f.cbTipoPropriedade->setCurrentIndex(c.kind);
        c.campo->clear();
        c.campo->setFocus();
        // Emptied on every round, so the first request found is the one this key made.
        dialogos.pedidos.clear();
        dialogos.resposta = c.resposta;
        QTest::keyClick(c.campo, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta p = dialogos.pedidos.first();
        EXPECT_EQ(p.tabela, c.tabela);
        EXPECT_EQ(p.campos, c.campos);
        EXPECT_EQ(p.titulos, c.titulos);
        EXPECT_EQ(p.campoRetorno, c.retorno);
        // A fatal check, because the loop below indexes both lists by the same position.
        ASSERT_EQ(p.filtros.size(), c.filtros.size());
        for (int i = 0; i < c.filtros.size(); ++i) {
            EXPECT_EQ(p.filtros[i].coluna, c.filtros[i].first);
            EXPECT_EQ(p.filtros[i].operador, F::Operador::Igual);
            EXPECT_EQ(p.filtros[i].valor.toString(), c.filtros[i].second);
        }
        // The test dialog only records the request. Running it here against the tables shows that
        // its columns exist and its conditions hold, which comparing names could not.
        shell::PesquisaDaConsulta pesquisa(s, p, 1);
        pesquisa.Pesquisar(QString());
        bool achou = false;
        for (int i = 0; i < pesquisa.QuantidadeDeLinhas(); ++i)
            achou = achou || pesquisa.Resultado(i).valor.trimmed() == c.resposta;
        EXPECT_TRUE(achou) << "the lookup lists the code chosen";
        // The box keeps the code as the lookup returned it: the bank stays "041" and does not
        // become 41.
        EXPECT_EQ(c.campo->text(), c.resposta);
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
    }
}

// The equipment's address from its postal code, through the postal-code
// service on 127.0.0.1 behind verified TLS with the test CA.
TEST_P(LocacaoScreenTest, TheEquipmentAddressIsFilledFromItsPostalCode)
{
    StandInServer cep;
    // Answers for one postal code only. Any other path gets a reply with status 200 and an error
    // mark in its body, so the screen cannot tell an unknown code by the status.
    cep.setHandler([](const StandInRequest &r) {
        if (r.path == "/ws/69010060/json/")
            return StandInResponse::json(200, R"({"cep":"69010-060","logradouro":"Rua Henrique Martins",
                "complemento":"sala 2","bairro":"Centro","localidade":"Manaus","uf":"AM","ibge":"1302603"})");
        return StandInResponse::json(200, R"({"erro": true})");
    });
    const QByteArray variavel = NetSettings::declaration(NetSettings::ServicoDeCep).environment;
    // The test authority has to be accepted, or the connection to the local server would be
    // refused.
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    qputenv(variavel, cep.url(u"/ws/"_s).toUtf8());
    // Clears both variables however the test ends, a fatal assertion included, so that later tests
    // do not call a server that is gone.
    const auto restaurar = qScopeGuard([&] {
        qunsetenv(variavel);
        qunsetenv("VENDRIX_EXTRA_CA");
    });
    contexto.dm.DefinirConsultaCep(NovaConsultaCepDaPlataforma());

    TF_Locacao f(contexto);
    abrir(f);
    // The equipment's tab is shown by hand, since no kind has been chosen that would bring it up.
    f.pgcLocacao->setTabVisible(f.pgcLocacao->indexOf(f.tabEquipamento), true);
    f.pgcLocacao->setCurrentWidget(f.tabEquipamento);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.edtCep) << "the tab opens on the postal code";
    QTest::keyClicks(f.edtCep, u"69010060"_s);
    EXPECT_EQ(f.edtCep->text(), u"69010-060"_s);
    auto *busca = f.findChild<QPushButton *>(u"sbBuscarCep"_s);
    ASSERT_NE(busca, nullptr);
    busca->click();
    QCoreApplication::processEvents();
    // The service answers in mixed case and the screen shows capitals: "Rua Henrique Martins"
    // becomes "RUA HENRIQUE MARTINS".
    EXPECT_EQ(f.edtLogradouro->text(), u"RUA HENRIQUE MARTINS"_s);
    EXPECT_EQ(f.edtComplemento->text(), u"SALA 2"_s);
    EXPECT_EQ(f.cbPais->currentText(), u"BRA"_s);
    EXPECT_EQ(f.cbEstado->currentText(), u"AM"_s);
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
    EXPECT_EQ(f.cbBairro->currentText(), u"CENTRO"_s) << "a district missing from the list is added and chosen";
    EXPECT_EQ(QApplication::focusWidget(), f.edtLogradouro);
    // The row is looked up as the service spelled it, "Centro", although the box shows it in
    // capitals.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_bai WHERE debai = 'Centro'"_s).toInt(), 1)
        << "the district is registered";

    // An unknown code says why and leaves the address as it was, not the
    // previous code's.
    f.edtLogradouro->setText(u"RUA DIGITADA"_s);
    f.edtCep->clear();
    f.edtCep->setFocus();
    caixas.answer(u"OK"_s);
    QTest::keyClicks(f.edtCep, u"69999999"_s);
    busca->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(caixas.texts().isEmpty()) << "the failure is shown";
    EXPECT_EQ(f.edtLogradouro->text(), u"RUA DIGITADA"_s);
}

TEST_P(LocacaoScreenTest, TheShopsPlacesAreListedAndThePaymentAndBearerNamedByNumber)
{
    Session &s = db();
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (901, 'AM', 'AMAZONAS'), (902, 'PA', 'PARA')"_s);
    // MANAUS and PARINTINS are in the shop's state, BELEM is not. The districts below point to a
    // city by its code, so COMERCIO hangs on BELEM.
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (901, 'MANAUS', 'AM'), (902, 'PARINTINS', 'AM'), "
              "(903, 'BELEM', 'PA')"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (901, 901, 'ALEIXO'), (902, 901, 'ADRIANOPOLIS'), "
              "(903, 903, 'COMERCIO')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (90, ' BOLETO MENSAL ')"_s);
    s.command(u"INSERT INTO T_BCO (CDBAN, DEBAN) VALUES ('037', ' BANPARA ')"_s);
    TF_Locacao f(contexto);
    abrir(f);
    // States are listed without a limit, cities only for the shop's state and districts only for
    // its city: PARINTINS is offered as a city, but BELEM and its COMERCIO are not.
    const struct
    {
        const char *lugar;
        QComboBox *caixa;
        const char16_t *nome;
        bool listado;
    } lugares[] = {
        {"a state", f.cbEstado, u"PA", true},
        {"a city of the shop's state", f.cbCidade, u"PARINTINS", true},
        {"a city of another state", f.cbCidade, u"BELEM", false},
        {"a district of the shop's city", f.cbBairro, u"ADRIANOPOLIS", true},
        {"a district of another city", f.cbBairro, u"COMERCIO", false},
    };
    for (const auto &l : lugares)
        EXPECT_EQ(l.caixa->findText(QString::fromUtf16(l.nome)) >= 0, l.listado) << l.lugar;

    digitar(f.edtTipoPagamento, u"90"_s);
    EXPECT_EQ(f.lbTipoPagamento->text(), u"BOLETO MENSAL"_s);
    // The typed 37 has to match the stored text "037", so the comparison is by number; the name
    // comes without the blanks it is stored with.
    digitar(f.edtPortador, u"37"_s);
    EXPECT_EQ(f.lbPortador->text(), u"BANPARA"_s) << "the bank \"037\" is the bearer 37";
}

VX_DB_TEST_SUITE(LocacaoScreenTest);

} // namespace
} // namespace vx::test
