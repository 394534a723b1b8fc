/*
 * Drives the two batch settlement screens, receivables and payables, with key presses, filled
 * boxes and button clicks, and checks what they show, ask and store. Most tests set up titles or
 * context rights first, then build the screen, show it and wait for its window before touching it.
 * Message boxes are answered through caixas, whose recorded texts are compared with the expected
 * wording, while grid cells and database values confirm the outcome. Two helpers write small bank
 * return files into a temporary directory for the listing by file.
 */
#include "finance/forms/BaixaEmLoteDeTitulos.h"
#include "finance/forms/ConfirmacaoDoLote.h"
#include "tests/finance/ScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDaBaixaEmLoteTest : public FinanceScreenTest
{
};

// "Conta" takes digits only and says why it refuses anything else; Enter
// moves it on like the other filter boxes.
TEST_P(TeclasDaBaixaEmLoteTest, TheAccountTakesDigitsOnlyAndEnterMovesOn)
{
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    caixas.setDefaultAnswer(u"OK"_s);
    // Each row types into the box and states what must be left there. The refused character is
    // dropped and typing carries on, so "1.2" ends as "12", not "1". The leading \r belongs to the
    // expected message.
    const std::vector<LinhaDeTeclas> linhas{
        {.regra = "a letter in the account refused", .controle = u"edtConta"_s, .digitado = u"12a"_s,
         .teclas = {}, .texto = u"12"_s, .mensagens = {u"\rInforme somente números!"_s}},
        {.regra = "a point in the account refused", .controle = u"edtConta"_s, .digitado = u"1.2"_s,
         .teclas = {}, .texto = u"12"_s, .mensagens = {u"\rInforme somente números!"_s}},
        {.regra = "account moves on", .controle = u"edtConta"_s, .digitado = u"12"_s, .foco = u"edtObs"_s},
    };
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Every filter box moves on with Enter, the lists and marks among them, in
// the order Tab follows; the lookup buttons beside "Cliente" and "Conta"
// are clicked, never stopped at.
TEST_P(TeclasDaBaixaEmLoteTest, EveryFilterBoxMovesOn)
{
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    caixas.setDefaultAnswer(u"OK"_s);
    // The two period marks are one stop, as Tab makes them: from the
    // first, Enter goes on to "Cliente".
    for (const LinhaDeTeclas &l :
         EnterEmOrdem({u"ini"_s, u"fin"_s, u"rbEmissao"_s, u"Edit1"_s, u"CheckBox2"_s, u"cbpor"_s, u"cbemp"_s,
                       u"cbtpg"_s, u"Edit2"_s, u"edtTitulo"_s, u"edtConta"_s, u"edtObs"_s, u"Edit3"_s, u"BitBtn4"_s}))
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    for (const LinhaDeTeclas &l : EnterEmOrdem({u"dtjuros"_s, u"BitBtn1"_s}))
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The payables batch: Enter moves on from the due dates, the supplier and
// the company, passing the supplier's "F2"; F2 in each of them looks the
// supplier up and types the code chosen into "Fornecedor".
TEST_P(TeclasDaBaixaEmLoteTest, ThePayablesBatchBoxesMoveOnAndLookTheSupplierUp)
{
    cadastrosDePagar();
    // Passed to abrir together with the screen's name; dono has to outlive every use of the raw
    // pointer and the reference taken from it below.
    std::unique_ptr<QWidget> dono;
    auto *tela = abrir<finance::forms::TF_BaixaLotePag>(u"TF_BaixaLotePag"_s, dono);
    ASSERT_NE(tela, nullptr);
    finance::forms::TF_BaixaLotePag &f = *tela;
    caixas.setDefaultAnswer(u"OK"_s);
    for (const LinhaDeTeclas &l : EnterEmOrdem({u"ini"_s, u"fin"_s, u"Edit1"_s, u"cbemp"_s, u"cbempcad"_s}))
        EXPECT_TRUE(ConferirTeclas(&f, caixas, l));
    // The answer the lookup gives on every F2 below. The supplier records set up at the start of
    // the test must exist by then, since stfor is expected to show the name that goes with code
    // 51.
    dialogos.resposta = u"51"_s;
    for (QWidget *caixa : std::initializer_list<QWidget *>{f.ini, f.fin, f.Edit1, f.cbemp}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        // Code and recorded lookups are emptied on each pass; otherwise the 51 left by the
        // previous box would satisfy the checks even if F2 did nothing here.
        f.Edit1->clear();
        dialogos.consultas.clear();
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_F2);
        EXPECT_EQ(dialogos.consultas, QStringList{u"t_for"_s});
        EXPECT_EQ(f.Edit1->text(), u"51"_s);
        EXPECT_EQ(f.stfor->text(), u"BETA PAPEIS"_s);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A detail line of a 400-column return file: the own number where the
// bank puts it and, at column 296, the settlement date (blank when none).
QByteArray LinhaDoRetorno(char tipo, int coluna, const QByteArray &numero, const QByteArray &liquidacao = {})
{
    // The line starts as 400 blanks and each replace swaps as many bytes as it inserts, so the
    // length stays 400 before the line break. Columns count from 1 and the array from 0: column 63
    // is index 62, and column 296 is index 295. With no settlement date given, that field stays
    // blank.
    QByteArray l(400, ' ');
    l[0] = tipo;
    l.replace(coluna - 1, numero.size(), numero);
    if (!liquidacao.isEmpty())
        l.replace(295, liquidacao.size(), liquidacao);
    return l + "\r\n";
}

// Writes the lines in the order given and returns the full path. The local QFile closes when the
// function returns, so the content is on disk before a screen reads it. The open is checked with
// EXPECT because ASSERT cannot be used in a function that returns a value.
QString GravarRetorno(const QTemporaryDir &dir, const char *nome, const QList<QByteArray> &linhas)
{
    const QString caminho = dir.filePath(QString::fromLatin1(nome));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QByteArray &l : linhas)
        f.write(l);
    return caminho;
}

// "Arquivo:" with a bank's return file lists the open titles whose own
// numbers the file settles, pre-marked; the settled titles of the same file,
// the lines without a settlement (341) and the other bank's titles stay out.
TEST_P(TeclasDaBaixaEmLoteTest, TheReturnFileListsAndMarksItsOpenTitles)
{
    // The local name hides the fixture's method of the same name, even within its own initializer,
    // hence this->.
    const QDate hoje = this->hoje();
    // Gives a title its own number and status, addressing the row by the code that titulo returns.
    // The placeholders are filled in order: number, status, code. Status stays "A" unless "Q" is
    // passed.
    const auto nosso = [this](int autocod, const char *numero, const char *statit = "A") {
        db().command(u"UPDATE T_REC SET NOSSONUM = ?, STATIT = ? WHERE AUTOCOD = ?"_s,
                     {QString::fromLatin1(numero), QString::fromLatin1(statit), autocod});
    };
    // Of the 341 titles only 801 should be listed: 802 has status Q, and the file's line for 803
    // carries no settlement date. Of the 237 titles only 804 should be: 805 has status Q and the
    // number of 806 is in no file.
    nosso(titulo(801, 1, "100", hoje.addDays(10), "0.5", "2", 10, 1, 341), "00001234");
    nosso(titulo(802, 1, "60", hoje.addDays(-5), "0.5", "2", 10, 1, 341), "00009999", "Q");
    nosso(titulo(803, 1, "45", hoje.addDays(-4), "0.5", "2", 30, 1, 341), "00005678");
    nosso(titulo(804, 1, "80", hoje.addDays(-3), "0", "0", 30, 1, 237), "12345678901");
    nosso(titulo(805, 1, "30", hoje.addDays(-2), "0", "0", 10, 1, 237), "2345", "Q");
    nosso(titulo(806, 1, "25", hoje.addDays(-1), "0", "0", 10, 1, 237), "55555555555");
    QTemporaryDir dir;
    const QString itau = GravarRetorno(dir, "itau.txt",
                                       {LinhaDoRetorno('0', 1, "02RETORNO"), LinhaDoRetorno('1', 63, "00001234", "060324"),
                                        LinhaDoRetorno('1', 63, "00009999", "070324"),
                                        LinhaDoRetorno('1', 63, "00005678"), LinhaDoRetorno('9', 1, "9")});
    // These lines hold the number at column 71 and no date at column 296, yet 804 is expected in
    // the grid: the blank date that keeps 803 out under 341 does not keep a title out under 237.
    const QString bradesco = GravarRetorno(dir, "bradesco.txt",
                                           {LinhaDoRetorno('0', 1, "02RETORNO"), LinhaDoRetorno('1', 71, "12345678901"),
                                            LinhaDoRetorno('1', 71, "2345"), LinhaDoRetorno('9', 1, "9")});
    // A single detail line, with no header, no trailer and no settlement date; choosing it must
    // end in the invalid file message.
    const QString semLiquidacao = GravarRetorno(dir, "vazio.txt", {LinhaDoRetorno('1', 63, "00001234")});

    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    caixas.setDefaultAnswer(u"OK"_s);
    // No carrier has been chosen yet, so the click must only warn and leave the grid empty.
    f.Edit3->setText(itau);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().value(caixas.texts().size() - 1),
              u"JÁ QUE VOCÊ ESCOLHEU UM ARQUIVO PARA LER, AGORA VOCÊ PRECISA ESCOLHER UM BANCO!!!"_s);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);

    // Finds the list position of a carrier by its code, or -1 when it is absent. The hyphen is
    // part of the match, so a longer code with the same beginning is not taken.
    const auto portador = [&f](const QString &codigo) {
        for (int i = 0; i < f.cbpor->count(); ++i)
            if (f.cbpor->itemText(i).startsWith(codigo + u"-"_s))
                return i;
        return -1;
    };
    ASSERT_GE(portador(u"0341"_s), 0) << "carriers are shown with four digits";
    f.cbpor->setCurrentIndex(portador(u"0341"_s));
    // Title 801 was created with 10, not 30, so its appearing shows that the file decides the
    // listing, not these boxes. The click must also leave them blank.
    f.Edit1->setText(u"30"_s);
    f.Edit2->setText(u"777"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"801"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 7)->text(), u"1"_s) << "a title not yet due owes one day";
    EXPECT_EQ(f.DBGrid1->item(0, 18)->text(), u"*"_s);
    // The slashes are removed before the test for emptiness because a blank date box can still
    // show them.
    for (QLineEdit *e : {f.Edit1, f.Edit2, f.ini, f.fin})
        EXPECT_TRUE(e->text().trimmed().remove(u'/').isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(f.TotPrinc->text(), u"100,00"_s);
    EXPECT_TRUE(f.BitBtn2->isEnabled());

    f.cbpor->setCurrentIndex(portador(u"0237"_s));
    f.Edit3->setText(bradesco);
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"804"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 18)->text(), u"*"_s);

    f.cbpor->setCurrentIndex(portador(u"0341"_s));
    f.Edit3->setText(semLiquidacao);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().value(caixas.texts().size() - 1), u"Arquivo Inválido!!!"_s);
    f.Edit3->setText(dir.filePath(u"nao-existe.txt"_s));
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().value(caixas.texts().size() - 1), u"Arquivo não encontrado!"_s);
}

// "Agrupar" follows the refinancing entry of the menu; the interest date,
// and the confirmation's settlement date, are typed only with the entry of
// settling on an earlier date, and then go back at most DIASBAIXARCONTAS
// days.
TEST_P(TeclasDaBaixaEmLoteTest, GroupingAndEarlierDatesFollowTheirMenuEntries)
{
    titulo(820, 1, "100", hoje().addDays(-20), "0.5", "2");
    caixas.setDefaultAnswer(u"OK"_s);
    // The order matters: the last pass leaves both rights granted in contexto, and the part after
    // the loop needs them to type an earlier interest date. The rights are set before the screen
    // is built on each pass.
    for (const bool concedido : {false, true}) {
        SCOPED_TRACE(concedido ? "granted" : "withheld");
        if (concedido) {
            contexto.visiveis.insert(u"RefinanciamentodeContasaReceber1"_s);
            contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
        } else {
            contexto.visiveis.remove(u"RefinanciamentodeContasaReceber1"_s);
            contexto.habilitados.remove(u"FinanceiroBaixarcomdataretroativa1"_s);
        }
        finance::forms::TF_BaixaLoteRec f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(f.btnagrupar->isEnabled(), concedido);
        EXPECT_EQ(f.dtjuros->isReadOnly(), !concedido);
        EXPECT_EQ(f.dtjuros->text(), hoje().toString(u"dd/MM/yyyy"_s));
        // Declared after its parent screen, so it is destroyed first.
        finance::forms::Tf_FinalBxLote d(contexto, {}, {}, &f);
        EXPECT_EQ(d.baixa->isReadOnly(), !concedido);
        EXPECT_EQ(d.baixa->text(), hoje().toString(u"dd/MM/yyyy"_s));
    }

    contexto.config.SetDIASBAIXARCONTAS(3);
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.ini->clear();
    f.fin->clear();
    // One day beyond the limit of 3. The date is accepted as text and refused when the listing is
    // asked for, which leaves the grid empty.
    f.dtjuros->setText(hoje().addDays(-4).toString(u"dd/MM/yyyy"_s));
    f.BitBtn1->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(caixas.texts().value(caixas.texts().size() - 1).contains(u"3 dia(s)"_s))
        << caixas.texts().join(u" | "_s).toStdString();
    // Exactly at the limit, so it is accepted. The title fell due 20 days ago and interest runs to
    // 3 days ago, hence the 17 days expected in column 7.
    f.dtjuros->setText(hoje().addDays(-3).toString(u"dd/MM/yyyy"_s));
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), hoje().addDays(-3).toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(f.DBGrid1->item(0, 7)->text(), u"17"_s);
}

// "%" writes the typed daily rate, four decimals kept, on the marked titles
// only; a text that is not a number writes nothing, an empty answer is 0,00.
TEST_P(TeclasDaBaixaEmLoteTest, ThePercentButtonRatesTheMarkedTitlesOnly)
{
    titulo(830, 1, "100", hoje().addDays(-10), "0.5", "2");
    titulo(831, 1, "200", hoje().addDays(-5), "0.25", "2");
    titulo(832, 1, "300", hoje().addDays(-3), "0.75", "2");
    // Blanked on every title so that any DTSTA found later was written by the button.
    db().command(u"UPDATE T_REC SET DTSTA = NULL"_s);
    finance::forms::TF_BaixaLoteRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.ini->clear();
    f.fin->clear();
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    QStringList perguntas;
    std::optional<QString> resposta;
    // Stands in for the question and records its wording. It captures by reference, so setting
    // resposta before a click chooses the reply: no value means cancelled, an empty string means
    // confirmed with nothing typed.
    f.perguntar = [&](const QString &titulo, const QString &rotulo, const QString &) {
        perguntas << titulo + u" / "_s + rotulo;
        return resposta;
    };
    // Reads the rates from the table rather than the grid, with four decimals, so 0,0333 cut to
    // 0,03 would show up.
    const auto taxas = [this] {
        return QStringList{money(u"SELECT JURDIA FROM T_REC WHERE NRTIT = 830"_s).toString(4),
                           money(u"SELECT JURDIA FROM T_REC WHERE NRTIT = 831"_s).toString(4),
                           money(u"SELECT JURDIA FROM T_REC WHERE NRTIT = 832"_s).toString(4)};
    };
    const QStringList antes = taxas();

    caixas.answer(u"OK"_s);
    f.Button1->click();
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Você deve selecionar os Títulos para a Alteração do Percentual de Juros!!!"_s});
    EXPECT_TRUE(perguntas.isEmpty());

    f.Marcar(0);
    f.Marcar(1);
    // Drops the earlier warning so that the count of one below covers this click alone.
    caixas.clear();
    resposta = u"dois"_s;
    caixas.answer(u"OK"_s);
    f.Button1->click();
    EXPECT_EQ(perguntas, QStringList{u"Novo Percentual? / Informe aquí o Novo Percentual de Juros: "_s});
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"\"dois\" não é um valor válido"_s))
        << caixas.texts().first().toStdString();
    EXPECT_EQ(taxas(), antes) << "nothing written";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE DTSTA IS NOT NULL"_s), 0);

    resposta = std::nullopt;
    f.Button1->click();
    EXPECT_EQ(taxas(), antes) << "a cancelled question writes nothing";

    // Rows 0 and 1 are not marked again: their marks must have survived both the invalid text and
    // the cancelled question. Titles 830 and 831 go from 0,5 and 0,25 to 0,0333, while 832 keeps
    // its 0,75.
    resposta = u"0,0333"_s;
    f.Button1->click();
    EXPECT_EQ(taxas(), (QStringList{reais("0.0333").toString(4), reais("0.0333").toString(4), antes[2]}));
    EXPECT_EQ(rows(u"SELECT NRTIT FROM T_REC WHERE DTSTA IS NOT NULL ORDER BY NRTIT"_s),
              (QStringList{u"830"_s, u"831"_s}));
    ASSERT_EQ(f.DBGrid1->rowCount(), 3) << "listed again";
    for (int r = 0; r < 3; ++r)
        EXPECT_NE(f.DBGrid1->item(r, 18)->text(), u"*"_s) << "rows start unmarked, row " << r;
    EXPECT_FALSE(f.BitBtn2->isEnabled());

    // The new listing dropped the marks, so only row 2, title 832, is changed now and the other
    // two must keep 0,0333.
    f.Marcar(2);
    resposta = QString();
    f.Button1->click();
    EXPECT_EQ(taxas(), (QStringList{reais("0.0333").toString(4), reais("0.0333").toString(4), reais("0").toString(4)}))
        << "an empty answer is 0,00";
}

// Tests written with TEST_P run only once their suite is instantiated with parameters.
VX_DB_TEST_SUITE(TeclasDaBaixaEmLoteTest);

} // namespace
} // namespace vx::test
