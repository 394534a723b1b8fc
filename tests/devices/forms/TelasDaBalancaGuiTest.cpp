// The scale screens on the offscreen platform: the items file from a
// search of 1500 products, and the settings session against a
// pseudo-terminal playing the scale.

#include "tests/devices/DispositivoSerialFalso.h"
#include "tests/devices/forms/TelasFixture.h"

#include "devices/forms/TF_ConfigurarBalancaPrix.h"
#include "devices/forms/TF_GerarArqivo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using namespace vx::devices::forms;

// Fixture for the items-file screen, with a small catalogue in the test database. The base fixture
// supplies db(), contexto and the scripted message boxes in caixas. An answer has to be queued in
// caixas before the action that raises its box, because the box comes up while that action is
// still being handled.
class TelaDoArquivoDaBalancaTest : public TelasTest
{
protected:
    void SetUp() override
    {
        TelasTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it is
        // checked again here. Without the check the inserts would run although the base had given
        // up on its setup.
        if (IsSkipped() || HasFatalFailure())
            return;
        Transaction tx(db());
        db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (5, 'FRIOS', 'S'), (7, 'BEBIDAS', 'S'), "
                     "(9, 'ANTIGO', 'N')"_s);
        // The expected values of the tests rest on these three rows: two products in KG from group
        // 5 and one in UN from group 7, two names containing QUEIJO at different positions, and a
        // price of 10000, one cent over the 9999,99 the file accepts.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CDGRUIT, UNDVEN) VALUES "
                     "(1, 1, 'QUEIJO MINAS', 12.5, 5, 'KG'), (2, 1, 'PAO DE QUEIJO', 18.99, 5, 'KG'), "
                     "(3, 1, 'CAVIAR', 10000, 7, 'UN')"_s);
        tx.commit();
    }
    // Adds n products in group 8, unit UN, numbered from 1000 so that they cannot collide with
    // products 1 to 3. Rows go in batches of up to 250 per INSERT: 1500 products take six
    // statements, and 600 would take batches of 250, 250 and 100.
    void inserirMuitos(int n)
    {
        Transaction tx(db());
        for (int i = 0; i < n; i += 250) {
            QString sql = u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CDGRUIT, UNDVEN) VALUES "_s;
            // The first argument is the separator: empty for the first row of a batch and a comma
            // for the others. The name carries k padded to four digits, so k = 7 gives code 1007
            // and 'ITEM 0007'.
            for (int k = i; k < std::min(n, i + 250); ++k)
                sql += u"%1(%2, 1, 'ITEM %3', 1.5, 8, 'UN')"_s.arg(k > i ? u", "_s : QString()).arg(1000 + k).arg(k, 4, 10, QChar(u'0'));
            db().command(sql);
        }
        tx.commit();
    }
    // Returns the raw bytes, so line ends are compared as written. A file that cannot be opened
    // gives an empty array, which fails the comparison with expected content just as an empty file
    // would.
    static QByteArray readFile()
    {
        QFile f(CaminhoItensMGV());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Runs one search from click to finish. The two buttons are checked right after the click,
    // before the wait gives the query a chance to complete. Boxes raised by the search appear
    // during that wait, so their answers must be queued before calling this. The ASSERT leaves
    // only this helper, not the test that called it.
    void pesquisar(TF_GerarArqivo &f)
    {
        QTest::mouseClick(f.btAdicionar, Qt::LeftButton);
        EXPECT_FALSE(f.btAdicionar->isEnabled());
        EXPECT_FALSE(f.btSair->isEnabled());
        ASSERT_TRUE(esperar([&] { return !f.Consultando(); }));
    }
};

TEST_P(TelaDoArquivoDaBalancaTest, FifteenHundredItemsBlinkTheWarningUntilAThousandRemain)
{
    inserirMuitos(1500);
    TF_GerarArqivo f(contexto);
    f.show();
    EXPECT_EQ(f.cbGrupo->count(), 3); // blank, BEBIDAS, FRIOS; the inactive group is left out
    EXPECT_EQ(f.cbGrupo->itemText(2), u"005-FRIOS"_s);
    f.cbUnd->setCurrentText(u"UN"_s);
    // On an editable combo box setCurrentText changes only the text, so the index is set as well
    // to make the list entry itself the current one.
    f.cbUnd->setCurrentIndex(f.cbUnd->findText(u"UN"_s));
    // CAVIAR is also sold in UN, but its name lacks ITEM, so the search yields exactly the 1500
    // inserted rows.
    QTest::keyClicks(f.edDescricao, u"ITEM"_s);
    pesquisar(f);
    EXPECT_EQ(f.lbcont->text(), u"1500"_s);
    // All the rows are listed: the limit of 1000 brings a warning and does not cut the result.
    EXPECT_EQ(f.grade->rowCount(), 1500);
    EXPECT_TRUE(f.lbStatus->text().startsWith(u"Consulta concluída em "_s)) << f.lbStatus->text().toStdString();
    EXPECT_EQ(f.lbAviso->text(), u"ATENÇÃO: A impressora suporta apenas 1000 itens"_s);
    // It blinks on a timer of its own: each change is waited for.
    EXPECT_TRUE(esperar([&] { return f.lbAviso->isVisible(); })) << "the warning never showed";
    EXPECT_TRUE(esperar([&] { return !f.lbAviso->isVisible(); })) << "the warning never blinked off";
    EXPECT_TRUE(esperar([&] { return f.lbAviso->isVisible(); })) << "the warning never blinked on again";
    // Deletion works on the current row, so one is chosen before the clicks. The loop never
    // selects again, so it relies on the grid keeping a current row after each deletion.
    f.grade->setCurrentCell(0, 0);
    for (int i = 0; i < 500; ++i)
        QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    // 1500 less 500 is exactly the limit, and the warning must go away here: it is meant for more
    // than 1000 items, not for 1000.
    EXPECT_EQ(f.lbcont->text(), u"1000"_s);
    EXPECT_TRUE(esperar([&] { return !f.lbAviso->isVisible(); })) << "the warning stayed with a thousand items";
    // Longer than a blink: it stays off.
    processar(1500);
    EXPECT_FALSE(f.lbAviso->isVisible());
}

TEST_P(TelaDoArquivoDaBalancaTest, FileWithTypedValidityAndRefusalBeforeWriting)
{
    TF_GerarArqivo f(contexto);
    f.show();
    // Index 2 is FRIOS, after the blank and BEBIDAS. That is group 5, which holds products 1 and
    // 2.
    f.cbGrupo->setCurrentIndex(2);
    pesquisar(f);
    ASSERT_EQ(f.grade->rowCount(), 2);
    // Product 2 comes before product 1, so the rows are not in code order. The expected file below
    // follows the same row order.
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"PAO DE QUEIJO"_s);
    // Column 5 is Validade. The typed 30 must reach the file as the three digits 030, while the
    // untouched row keeps 000.
    f.grade->item(1, 5)->setText(u"30"_s);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.btGerar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().value(0), u"Arquivo "_s + CaminhoItensMGV() + u" gerado com sucesso. Deseja abrir o arquivo?"_s);
    // Before the name, each record ends its digits with the product code, the price in cents on
    // six digits and the validity on three: 12,50 with 30 gives 001250 and 030. The name is padded
    // with spaces to 42 characters, followed by the unit, zeros and CRLF.
    const QByteArray esperado = "050000002001899000" + QByteArray("PAO DE QUEIJO").leftJustified(42) + "KG000000\r\n"
                                + "050000001001250030" + QByteArray("QUEIJO MINAS").leftJustified(42) + "KG000000\r\n";
    EXPECT_EQ(readFile(), esperado);

    // The caviar's price does not fit the scale: said, and the old file stays.
    f.cbGrupo->setCurrentIndex(-1);
    QTest::keyClicks(f.edCodigo, u"3"_s);
    pesquisar(f);
    ASSERT_EQ(f.grade->rowCount(), 1);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btGerar, Qt::LeftButton);
    // 10000 is 1000000 cents, seven digits for a field of six. The message names the product by
    // code and description so the user can find it.
    EXPECT_EQ(caixas.texts().value(1),
              u"Erro ao gerar arquivo: Produto 3 (CAVIAR): o preço deve ser de 0,00 a 9999,99."_s);
    // Still the bytes of the first generation, so the price was checked before the existing file
    // was touched.
    EXPECT_EQ(readFile(), esperado);
}

TEST_P(TelaDoArquivoDaBalancaTest, WordAnywhereNothingFoundAndBadCode)
{
    TF_GerarArqivo f(contexto);
    f.show();
    // The leading space is not part of the match. Taken literally it would find only PAO DE
    // QUEIJO, as QUEIJO MINAS has no space before the word; the count of 2 shows that both are
    // found.
    QTest::keyClicks(f.edDescricao, u" QUEIJO"_s);
    pesquisar(f);
    EXPECT_EQ(f.lbcont->text(), u"2"_s);
    f.edDescricao->clear();
    QTest::keyClicks(f.edDescricao, u"NADA"_s);
    caixas.answer(u"OK"_s);
    pesquisar(f);
    EXPECT_EQ(caixas.texts().value(0), u"Item não encontrado!!!"_s);
    // An empty result also clears the two rows of the previous search, and with no rows there is
    // nothing to generate.
    EXPECT_EQ(f.lbcont->text(), u"0"_s);
    EXPECT_FALSE(f.btGerar->isEnabled());
    f.edDescricao->clear();
    // The description is emptied first, so the outcome depends on the code alone. Text that is not
    // a plain code is refused with a message quoting it whole, and the search button becomes
    // available again.
    QTest::keyClicks(f.edCodigo, u"1 OR 1=1"_s);
    caixas.answer(u"OK"_s);
    pesquisar(f);
    EXPECT_EQ(caixas.texts().value(1), u"Código inválido: 1 OR 1=1"_s);
    EXPECT_TRUE(f.btAdicionar->isEnabled());
}

// "Sim" opens the file with its program; a desktop that cannot open it is
// told the file was made all the same. The unit box lists the units of
// the products after a blank, both filter boxes start with nothing chosen,
// and the grid's columns are the list's.
TEST_P(TelaDoArquivoDaBalancaTest, OpeningTheFileAndTheFilterBoxes)
{
    TF_GerarArqivo f(contexto);
    f.show();
    EXPECT_EQ(f.cbGrupo->currentIndex(), -1);
    EXPECT_EQ(f.cbUnd->currentIndex(), -1);
    QStringList unidades;
    for (int i = 0; i < f.cbUnd->count(); ++i)
        unidades << f.cbUnd->itemText(i);
    // KG appears once although two products use it.
    EXPECT_EQ(unidades, (QStringList{QString(), u"KG"_s, u"UN"_s}));
    QStringList colunas;
    for (int c = 0; c < f.grade->columnCount(); ++c)
        colunas << f.grade->horizontalHeaderItem(c)->text();
    // The order matters to the other checks too, since they address cells by column number: 1 for
    // the description, 2 for the price, 3 for the group and 5 for the validity.
    EXPECT_EQ(colunas, (QStringList{u"Codigo"_s, u"Descrição"_s, u"Preço"_s, u"Grupo"_s, u"UND"_s, u"Validade"_s}));
    EXPECT_FALSE(f.btGerar->isEnabled()) << "nothing to write yet";

    QTest::keyClicks(f.edCodigo, u"1"_s);
    pesquisar(f);
    ASSERT_EQ(f.grade->rowCount(), 1);
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"12,50"_s);
    EXPECT_EQ(f.grade->item(0, 3)->text(), u"5"_s);
    EXPECT_EQ(f.grade->item(0, 5)->text(), u"000"_s);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btGerar, Qt::LeftButton);
    EXPECT_EQ(caixas.opened(), QStringList{CaminhoItensMGV()});
    EXPECT_EQ(caixas.texts().size(), 1);

    caixas.setOpensFiles(false);
    caixas.answer(u"Sim"_s);
    // Two boxes come from one click here: the question whether to open the file, then the notice
    // that it could not be opened. With the question of the first generation at index 0, the
    // notice is at index 2.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btGerar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().value(2), u"Arquivo gerado, mas ocorreu um erro ao tentar abri-lo automaticamente."_s);
    EXPECT_EQ(readFile(), "050000001001250000" + QByteArray("QUEIJO MINAS").leftJustified(42) + "KG000000\r\n");
}

VX_DB_TEST_SUITE(TelaDoArquivoDaBalancaTest);

// The settings screen takes no database context, so its tests use the plain GUI fixture and
// TEST_F.
class TelaDaBalancaTest : public GuiTest
{
};

TEST_F(TelaDaBalancaTest, SessionWithTheScaleOnAPseudoTerminal)
{
    // The fake scale answers only input containing byte 0x05, with 0x02 and the weight in grams;
    // price and tare get no reply. The literal is split because a hex escape takes in every hex
    // digit after it, so "\x0201250" would be read as a single oversized escape.
    DispositivoSerialFalso balanca([](const QByteArray &novo) { return novo.contains('\x05') ? QByteArray("\x02" "01250") : QByteArray(); });
    TF_ConfigurarBalancaPrix f;
    f.show();
    EXPECT_FALSE(f.btnLerPeso->isEnabled());
    EXPECT_EQ(f.lblStatusValue->text(), u"Desconectado"_s);
    f.cbPort->lineEdit()->clear();
    QTest::keyClicks(f.cbPort->lineEdit(), balanca.porta());
    f.cbBaud->lineEdit()->clear();
    // A speed that is not a number does not block the connection: the log below shows that 9600
    // was used.
    QTest::keyClicks(f.cbBaud->lineEdit(), u"rapido"_s);
    QTest::mouseClick(f.btnConectar, Qt::LeftButton);
    EXPECT_EQ(f.lblStatusValue->text(), u"Conectado"_s) << f.mmoLog->toPlainText().toStdString();
    EXPECT_TRUE(f.mmoLog->toPlainText().contains(u" - Conectado com sucesso a "_s + balanca.porta() + u" @ 9600 bps"_s));
    EXPECT_FALSE(f.btnConectar->isEnabled());

    QTest::mouseClick(f.btnLerPeso, Qt::LeftButton);
    // The reply 01250 is in grams and is shown in kilos with three decimals.
    EXPECT_EQ(f.lblWeightValue->text(), u"1,250"_s);
    EXPECT_EQ(f.lblStatusValue->text(), u"OK"_s);

    QTest::keyClicks(f.edtPreco, u"16,58"_s);
    QTest::mouseClick(f.btnEnviarPreco, Qt::LeftButton);
    f.edtPreco->clear();
    // Above the 9999,99 limit, so a box must refuse it and no bytes may follow from it. The tare
    // of 3,5 further down is refused likewise, for not being a whole number of grams.
    QTest::keyClicks(f.edtPreco, u"12345,67"_s);
    dialogs().answer(u"OK"_s);
    QTest::mouseClick(f.btnEnviarPreco, Qt::LeftButton);
    QTest::keyClicks(f.edtTara, u"3,5"_s);
    dialogs().answer(u"OK"_s);
    QTest::mouseClick(f.btnEnviarTara, Qt::LeftButton);
    f.edtTara->clear();
    QTest::keyClicks(f.edtTara, u"360"_s);
    QTest::mouseClick(f.btnEnviarTara, Qt::LeftButton);
    EXPECT_EQ(dialogs().texts(), (QStringList{u"O preço por quilo deve ser de 0,00 a 9999,99."_s,
                                              u"Valor de tara inválido (deve ser inteiro em gramas)."_s}));
    // Everything the scale should have received, in order: the weight request 0x05, the price
    // 16,58 as 001658 between 0x02 and 0x03, and the tare 360 as 000360 between 0x01 and 0x03. The
    // two refused values leave no trace between them.
    const QByteArray esperado = QByteArray("\x05") + "\x02" "001658\x03\x01" "000360\x03";
    // The port writes from the event loop and the scale reads on its own
    // thread; the limit only guards a hang.
    EXPECT_TRUE(waitUntil([&] { return balanca.recebido() == esperado; }, 60000))
        << "the scale read " << balanca.recebido().toHex().toStdString();

    QTest::mouseClick(f.btnDesconectar, Qt::LeftButton);
    EXPECT_EQ(f.lblStatusValue->text(), u"Desconectado"_s);
    // After a session the weight shows dashes, unlike the 0,000 of a screen just opened, so an old
    // reading does not stay on display.
    EXPECT_EQ(f.lblWeightValue->text(), u"----"_s);
    EXPECT_TRUE(f.btnConectar->isEnabled());
    EXPECT_FALSE(f.btnEnviarPreco->isEnabled());
}

// The price box takes a "." typed as its decimal comma, as every number
// box of the program: "16.58" is 16,58 a kilo, never 1.658,00.
TEST_F(TelaDaBalancaTest, APointTypedInThePriceIsItsComma)
{
    DispositivoSerialFalso balanca;
    TF_ConfigurarBalancaPrix f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.cbPort->lineEdit()->clear();
    QTest::keyClicks(f.cbPort->lineEdit(), balanca.porta());
    QTest::mouseClick(f.btnConectar, Qt::LeftButton);
    ASSERT_EQ(f.lblStatusValue->text(), u"Conectado"_s) << f.mmoLog->toPlainText().toStdString();
    // One typed price and the six digits, in cents, that the scale should receive for it.
    struct Caso
    {
        const char *digitado;
        QByteArray digitos;
    };
    QByteArray esperado;
    // The middle case has a third decimal, which is cut and not rounded: 0,535 goes out as 000053,
    // where rounding would give 000054. The last one is the highest price accepted.
    for (const Caso &c : {Caso{"16.58", "001658"}, Caso{"0.535", "000053"}, Caso{"9999.99", "999999"}}) {
        f.edtPreco->clear();
        QTest::keyClicks(f.edtPreco, QString::fromLatin1(c.digitado));
        EXPECT_EQ(f.edtPreco->text(), QString::fromLatin1(c.digitado).replace(u'.', u','));
        QTest::mouseClick(f.btnEnviarPreco, Qt::LeftButton);
        // The received bytes pile up over the whole session, so the expected frames are
        // accumulated and compared once at the end.
        esperado += "\x02" + c.digitos + "\x03";
    }
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([&] { return balanca.recebido() == esperado; }, 60000))
        << "the scale read " << balanca.recebido().toHex().toStdString();
    QTest::mouseClick(f.btnDesconectar, Qt::LeftButton);
}

// The screen as it opens, refused values by their boxes, and a port that
// does not open: the settings stay at hand and the commands closed.
TEST_F(TelaDaBalancaTest, OpeningRefusedValuesAndAPortThatDoesNotOpen)
{
    TF_ConfigurarBalancaPrix f;
    f.show();
    EXPECT_EQ(f.cbPort->currentText(), u"COM1"_s);
    QStringList portas;
    for (int i = 0; i < 4; ++i)
        portas << f.cbPort->itemText(i);
    EXPECT_EQ(portas, (QStringList{u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s}));
    QStringList velocidades;
    for (int i = 0; i < f.cbBaud->count(); ++i)
        velocidades << f.cbBaud->itemText(i);
    EXPECT_EQ(velocidades, (QStringList{u"9600"_s, u"4800"_s, u"2400"_s, u"115200"_s}));
    EXPECT_EQ(f.cbBaud->currentText(), u"9600"_s);
    EXPECT_EQ(f.lblWeightValue->text(), u"0,000"_s);
    EXPECT_EQ(f.lblStatusValue->text(), u"Desconectado"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{f.btnLerPeso, f.btnEnviarPreco, f.btnEnviarTara, f.btnDesconectar})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // Refused values are told by the box of each; nothing goes to the scale.
    {
        // The fake scale lives only in this block, and the screen is disconnected before the block
        // ends and takes the pseudo-terminal with it.
        DispositivoSerialFalso balanca;
        f.cbPort->lineEdit()->clear();
        QTest::keyClicks(f.cbPort->lineEdit(), balanca.porta());
        QTest::mouseClick(f.btnConectar, Qt::LeftButton);
        ASSERT_EQ(f.lblStatusValue->text(), u"Conectado"_s) << f.mmoLog->toPlainText().toStdString();
        // The box takes one comma: a comma alone is the price that is no number.
        for (const char *preco : {"", "abc", ","}) {
            f.edtPreco->clear();
            QTest::keyClicks(f.edtPreco, QString::fromLatin1(preco));
            dialogs().answer(u"OK"_s);
            QTest::mouseClick(f.btnEnviarPreco, Qt::LeftButton);
        }
        QTest::keyClicks(f.edtTara, u"trezentos"_s);
        dialogs().answer(u"OK"_s);
        QTest::mouseClick(f.btnEnviarTara, Qt::LeftButton);
        // Three prices and one tare make four boxes. This has to be an ASSERT, since the at()
        // calls below need indexes 0 to 3 to exist.
        ASSERT_EQ(dialogs().shown().size(), 4) << dialogs().texts().join(u'|').toStdString();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dialogs().shown().at(i).text, u"Valor de preço inválido."_s) << i;
            EXPECT_EQ(dialogs().shown().at(i).caption, u"Erro"_s);
        }
        EXPECT_EQ(dialogs().shown().at(3).text, u"Valor de tara inválido (deve ser inteiro em gramas)."_s);
        EXPECT_EQ(dialogs().shown().at(3).caption, u"Erro"_s);
        // The log has no sending entry either, so the values were refused before a send was
        // attempted.
        EXPECT_FALSE(f.mmoLog->toPlainText().contains(u"Enviando"_s)) << f.mmoLog->toPlainText().toStdString();
        QTest::mouseClick(f.btnDesconectar, Qt::LeftButton);
        EXPECT_TRUE(balanca.recebido().isEmpty()) << balanca.recebido().toHex().toStdString();
    }
    // Emptied so that the failed connection below can be checked as exactly two log lines.
    f.mmoLog->clear();

    f.cbPort->lineEdit()->clear();
    QTest::keyClicks(f.cbPort->lineEdit(), u"/dev/nao-existe-balanca"_s);
    QTest::mouseClick(f.btnConectar, Qt::LeftButton);
    const QStringList log = f.mmoLog->toPlainText().split(u'\n');
    ASSERT_EQ(log.size(), 2) << f.mmoLog->toPlainText().toStdString();
    // The time, as in 12:34:56.789, takes 12 characters and the " - " three more, hence the
    // mid(15) that strips it from each line.
    const QRegularExpression hora(u"^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d - "_s);
    EXPECT_TRUE(hora.match(log[0]).hasMatch()) << log[0].toStdString();
    EXPECT_EQ(log[0].mid(15), u"Tentando conectar a /dev/nao-existe-balanca..."_s);
    EXPECT_TRUE(log[1].mid(15).startsWith(u"ERRO ao conectar/configurar: "_s)) << log[1].toStdString();
    // 29 is the length of "ERRO ao conectar/configurar: ", so what remains is the bare reason,
    // which the status label must repeat after its own "Erro: ".
    EXPECT_EQ(f.lblStatusValue->text(), u"Erro: "_s + log[1].mid(15 + 29)) << f.lblStatusValue->text().toStdString();
    EXPECT_TRUE(f.btnConectar->isEnabled());
    EXPECT_TRUE(f.cbPort->isEnabled());
    EXPECT_TRUE(f.cbBaud->isEnabled());
    EXPECT_TRUE(f.isEnabled());
    EXPECT_FALSE(f.btnLerPeso->isEnabled());
    EXPECT_FALSE(f.btnDesconectar->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is restored";
}

// The port search lists this machine's serial and USB ports, then the
// parallel port and a network printer on port 9100.
TEST_F(TelaDaBalancaTest, PortSearchListsTheLocalPortsThenParallelAndNetwork)
{
    TF_ConfigurarBalancaPrix f;
    f.show();
    EXPECT_EQ(f.btnProcurar->toolTip(), u"Procurar Impressoras USB"_s);
    QTest::mouseClick(f.btnProcurar, Qt::LeftButton);
    const int n = f.cbPort->count();
    // The number of local ports depends on the machine, so only the last two entries are checked,
    // counted from the end. At least two are needed for n - 2 to be a valid index.
    ASSERT_GE(n, 2);
    EXPECT_EQ(f.cbPort->itemText(n - 2), u"LPT1"_s);
    EXPECT_TRUE(f.cbPort->itemText(n - 1).startsWith(u"TCP:"_s)) << f.cbPort->itemText(n - 1).toStdString();
    EXPECT_TRUE(f.cbPort->itemText(n - 1).endsWith(u":9100"_s)) << f.cbPort->itemText(n - 1).toStdString();
    EXPECT_EQ(f.cbPort->findText(u"COM1"_s), -1) << "the fixed list is replaced by what was found";
}

} // namespace
} // namespace vx::test
