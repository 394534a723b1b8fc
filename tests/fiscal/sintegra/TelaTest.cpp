// The "Gerar Sintegra" screen on the offscreen platform, on both engines:
// the company by F2, the month and year, the run off the screen's thread
// with its coloured log, the file it leaves, "Abrir", "Validador" and
// "Salvar Log".

#include "fiscal/sintegra/forms/Tf_sintegra.h"
#include "tests/fiscal/sintegra/SintegraDeTeste.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QThread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The folder of golden cases; the run on the screen is compared with a file from it.
const QString Raiz = QStringLiteral(VX_SINTEGRA_TEST_DATA);

class SintegraTelaTest : public TelaNoBancoTest
{
protected:
    // The base rows go in first, since the case's file empties and refills the tables it names.
    // The request is received because a PEDIDO line fails the load when there is nowhere to put
    // it; it is then dropped, as each test chooses company and month on the screen.
    void semear() override
    {
        CarregarLinhas(db(), Raiz + u"/base.txt"_s);
        sintegra::PedidoDoSintegra p;
        CarregarLinhas(db(), Raiz + u"/aliquotas-17-e-0/linhas.txt"_s, &p);
    }
    // The list counts from zero, so March (3) is index 2. Choosing an index from code is not a
    // user's click, so the handler is called by hand, after year and month are both set, because
    // it derives the period from the two.
    void escolherMes(sintegra::Tf_sintegra &t, int mes, int ano)
    {
        t.cbano->setValue(ano);
        t.cbmes->setCurrentIndex(mes - 1);
        t.cbmesClick();
    }
};

// The lookup's answer is set before F2 is pressed, because the key press opens the dialog and
// returns with its result already in the fields. The request is checked too: table, returned field
// and column titles.
TEST_P(SintegraTelaTest, F2EscolheAEmpresaEEnterSegue)
{
    dialogos.resposta = u"1"_s;
    sintegra::Tf_sintegra t(contexto);
    abrir(t);
    t.Edit1->setFocus();
    QTest::keyClick(t.Edit1, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_emp"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdemp"_s);
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Empresa"_s, u"CNPJ"_s, u"Inscrição Estadual"_s, u"Código"_s}));
    EXPECT_EQ(t.Edit1->text(), u"1"_s);
    EXPECT_EQ(t.deemp->text(), u"Comércio São João Ltda"_s);
    EXPECT_EQ(t.lbcgc->text(), u"11.222.333/0001-81"_s);
    // The focus is put back so that the Enter check starts from this field wherever the lookup
    // left it.
    t.Edit1->setFocus();
    QTest::keyClick(t.Edit1, Qt::Key_Return);
    EXPECT_FALSE(t.Edit1->hasFocus()) << "Enter moves to the next control";
}

// One window serves all the cases in turn, so each choice also has to replace the period and file
// name left by the one before.
TEST_P(SintegraTelaTest, MesEAnoDaoOPeriodoEOArquivo)
{
    struct Caso
    {
        int mes, ano;
        const char *ini, *fin, *arquivo;
    };
    const Caso casos[] = {
        {2, 2026, "01/02/2026", "28/02/2026", "SINTEGRA02.txt"},
        {2, 2028, "01/02/2028", "29/02/2028", "SINTEGRA02.txt"}, // leap year
        {12, 2025, "01/12/2025", "31/12/2025", "SINTEGRA12.txt"}, // December, chosen in the next year
        {4, 2026, "01/04/2026", "30/04/2026", "SINTEGRA04.txt"},
    };
    sintegra::Tf_sintegra t(contexto);
    abrir(t);
    EXPECT_EQ(t.cbano->value(), 2026) << "the clock's year";
    EXPECT_EQ(t.cbmes->itemText(2), u"03  MARÇO"_s);
    EXPECT_EQ(t.cbmes->count(), 12);
    for (const Caso &c : casos) {
        escolherMes(t, c.mes, c.ano);
        EXPECT_EQ(t.ini->text(), QString::fromLatin1(c.ini));
        EXPECT_EQ(t.fin->text(), QString::fromLatin1(c.fin));
        // Edit2 shows the path with the platform's separators; they are turned back to "/" before
        // comparing.
        EXPECT_EQ(QDir::fromNativeSeparators(t.Edit2->text()), QDir(home.path()).filePath(QString::fromLatin1(c.arquivo)));
    }
    EXPECT_TRUE(t.ini->isReadOnly());
    EXPECT_TRUE(t.Edit2->isReadOnly());
}

// The first click has neither company nor month and the second lacks the month alone. One box per
// click shows that the company is checked first and that a refusal ends the handler; the empty log
// shows that no run began.
TEST_P(SintegraTelaTest, RecusaSemEmpresaOuSemMes)
{
    caixas.setDefaultAnswer(u"OK"_s);
    sintegra::Tf_sintegra t(contexto);
    abrir(t);
    t.BitBtn5->click();
    t.Edit1->setText(u"1"_s);
    t.BitBtn5->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Informe o código da empresa do arquivo do Sintegra."_s,
                                           u"Escolha o mês do arquivo do Sintegra."_s}));
    EXPECT_TRUE(t.Log().isEmpty());
}

TEST_P(SintegraTelaTest, GeraOArquivoComOLogColoridoESalvaOLog)
{
    // The run's progress window shows while the worker writes the file.
    modais.allow("QProgressDialog");
    sintegra::Tf_sintegra t(contexto);
    abrir(t);
    EXPECT_FALSE(t.BitBtn7->isEnabled());
    digitar(t.Edit1, u"1"_s);
    escolherMes(t, 3, 2026);
    // The confirmation is answered inside the click, so its answer must be queued beforehand.
    caixas.answer(u"Sim"_s);
    t.BitBtn5->click();
    // value(0) gives an empty text when no box was shown, so the test fails here instead of
    // reading past the end.
    ASSERT_EQ(caixas.texts().value(0), u"Deseja iniciar a criação do arquivo do sintegra para o mês escolhido"_s);
    ASSERT_FALSE(caixas.shown().isEmpty());
    EXPECT_EQ(caixas.shown().first().caption, u"Confirmação"_s);
    EXPECT_EQ(caixas.shown().first().kind, DialogRequest::Kind::Pergunta);
    EXPECT_EQ(caixas.shown().first().buttons, (QStringList{u"Sim"_s, u"Não"_s}));
    const QString arquivo = QDir(home.path()).filePath(u"SINTEGRA03.txt"_s);
    ASSERT_TRUE(QFile::exists(arquivo)) << t.RichEdit1->toPlainText().toStdString();
    const QByteArray bytes = readFile(arquivo);
    // The database holds the same rows as this golden case, so the screen has to write the same
    // bytes as the engine run directly.
    EXPECT_EQ(bytes, readFile(Raiz + u"/aliquotas-17-e-0/SINTEGRA.txt"_s));
    writeArtifact(u"sintegra"_s, u"tela-%1.txt"_s.arg(isPostgres() ? u"postgresql"_s : u"sqlite"_s), bytes);

    ASSERT_FALSE(t.Log().isEmpty());
    EXPECT_EQ(t.Log().first().cor, sintegra::CorDoLog::Andamento);
    EXPECT_TRUE(t.Log().first().texto.startsWith(u"Geração de arquivo magnético do sintegra iniciado em 04/05/2026"_s));
    EXPECT_TRUE(t.RichEdit1->toPlainText().contains(u"3 Registro(s) tipo 54 gerado(s) com sucesso."_s));
    EXPECT_EQ(t.Log().last().texto, u"Geração de arquivo magnético do Sintegra concluída em 04/05/2026 14:00:00"_s);
    EXPECT_TRUE(t.BitBtn7->isEnabled());
    EXPECT_FALSE(t.Panel1->isVisible());

    const QString log = QDir(home.path()).filePath(u"log-sintegra.rtf"_s);
    caixas.chooseFile(log);
    t.BitBtn7->click();
    const QByteArray rtf = readFile(log);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.contains("\\cf2 1 Registro tipo 10 gerado com sucesso.\\par")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\cf3 Gera\\u231?\\u227?o de arquivo magn\\u233?tico")) << rtf.toStdString();
}

// The first click meets no file: the offer to locate it is answered "Não", and the error box that
// follows takes the default "OK". Once the file exists, the same button opens it.
TEST_P(SintegraTelaTest, AbrirSemArquivoPerguntaELocaliza)
{
    sintegra::Tf_sintegra t(contexto);
    abrir(t);
    escolherMes(t, 3, 2026);
    const QString arquivo = QDir(home.path()).filePath(u"SINTEGRA03.txt"_s);
    caixas.answer(u"Não"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    t.BitBtn6->click();
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Não foi possível encontrar o arquivo - \n"_s + arquivo + u"\n\nDeseja Localizar o Arquivo?"_s,
                           u"Erro: Arquivo não encontrado em - "_s + arquivo}));
    EXPECT_TRUE(caixas.opened().isEmpty());

    caixas.clear();
    writeFile(arquivo, "10\r\n");
    t.BitBtn6->click();
    EXPECT_EQ(caixas.opened(), QStringList{arquivo});
}

TEST_P(SintegraTelaTest, ValidadorSoComProgramaConfiguradoRecebeOArquivo)
{
    {
        // The variable is settled before each window is built. The window without a validator
        // lives in its own block, so it is gone before the second one is made.
        qunsetenv("VENDRIX_SINTEGRA_VALIDADOR");
        sintegra::Tf_sintegra t(contexto);
        abrir(t);
        EXPECT_FALSE(t.BitBtn3->isVisible()) << "no validator set";
    }
    // A validator that copies the file it is given, so the test sees what it
    // got; the copy is moved into place whole, so its presence means it is done.
    const QString copia = QDir(home.path()).filePath(u"recebido.txt"_s);
    const QString programa = QDir(home.path()).filePath(u"validador.sh"_s);
    writeFile(programa,
              ("#!/bin/sh\ncp \"$1\" '" + copia + ".tmp' && mv '" + copia + ".tmp' '" + copia + "'\n").toUtf8());
    // The script is started as a program, so its owner needs the execute permission.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("VENDRIX_SINTEGRA_VALIDADOR", programa.toUtf8());
    sintegra::Tf_sintegra t(contexto);
    abrir(t);
    EXPECT_TRUE(t.BitBtn3->isVisible());
    escolherMes(t, 3, 2026);
    // A path with blanks and a quote reaches the program as one argument.
    const QString arquivo = QDir(home.path()).filePath(u"mês de março's.txt"_s);
    writeFile(arquivo, "conteúdo\r\n");
    // Set after the month, since choosing a month writes its own path here. Read-only stops
    // typing, not setText.
    t.Edit2->setText(arquivo);
    t.BitBtn3->click();
    // The validator runs detached; the limit only guards a hang.
    QDeadlineTimer prazo(60000);
    while (!QFile::exists(copia) && !prazo.hasExpired())
        QThread::msleep(20);
    // Cleared before the ASSERT, which would leave the test and hand the variable on to the next
    // ones.
    qunsetenv("VENDRIX_SINTEGRA_VALIDADOR");
    ASSERT_TRUE(QFile::exists(copia)) << "the validator got no file within 60 s";
    EXPECT_EQ(readFile(copia), QByteArray("conteúdo\r\n"));
}

VX_DB_TEST_SUITE(SintegraTelaTest);

} // namespace
} // namespace vx::test
