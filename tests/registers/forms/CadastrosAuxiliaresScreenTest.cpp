// The merge, import, contacts and backup windows driven as a person does:
// type, press, answer the boxes, and read the database afterwards.

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/Servicos.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "registers/forms/TFExtrairContatos.h"
#include "registers/forms/TF_TesteDAO.h"
#include "registers/forms/Tf_bck.h"
#include "registers/forms/Tf_cep.h"
#include "registers/forms/TFr_Incli.h"
#include "registers/forms/TelasDeUnificacao.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/JanelaDeProcessamento.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

class CadastrosAuxiliaresScreenTest : public TelaNoBancoTest
{
protected:
    void semear() override
    {
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, MATRIZ) VALUES (1, 'MATRIZ', 'S'), (2, 'FILIAL', 'N')"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (5, 'JOSE'), (6, 'JOSE')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, TIPOCLI) VALUES "
                     "(10, 1, 'MARIA SOUZA', '12345678901', 'F'), (20, 1, 'MARIA S. SOUZA', '12345678901', 'F')"_s);
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDCLI_V, CDVEN_V) VALUES (1, 10, 6), (2, 10, 6), (3, 20, 5)"_s);
        db().command(u"INSERT INTO T_REC (CODCLI) VALUES (10)"_s);
        AlinharIdentidade(db(), u"T_VENDE"_s, u"CDVEN"_s);
        AlinharIdentidade(db(), u"T_CLI"_s, u"CDCLI"_s);
    }
    void conectado() override
    {
        contexto.dm.DefinirStatusProcessamento(&processamento);
        contexto.empresa.SetCDEMP(2);
    }
    void TearDown() override
    {
        contexto.dm.DefinirStatusProcessamento(nullptr);
        TelaNoBancoTest::TearDown();
    }
    static void escolher(QComboBox *c, int codigo)
    {
        c->setCurrentIndex(c->findData(codigo));
        ASSERT_GE(c->currentIndex(), 0) << codigo;
    }
    QString gravar(const char *nome, const QByteArray &bytes)
    {
        const QString caminho = m_dir.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }

    JanelaDeProcessamento processamento;
    QTemporaryDir m_dir;
};

TEST_P(CadastrosAuxiliaresScreenTest, NamesakeSalespeopleMergeAndAFailureHidesTheProcessingWindow)
{
    TF_UnifVend f(contexto);
    abrir(f);
    ASSERT_EQ(f.orig->count(), 2);
    EXPECT_EQ(f.orig->itemText(0), u"JOSE"_s);
    escolher(f.orig, 6);
    escolher(f.dest, 6);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"O vendedor de destino não pode ser o mesmo de origem!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDE"_s), 2);
    escolher(f.dest, 5);

    injectFailure(db(), u"T_VENDAS"_s, u"UPDATE"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(caixas.last().text.contains(u"falha injetada"_s)) << caixas.last().text.toStdString();
    EXPECT_FALSE(processamento.aberta) << "hidden again after the failure";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDE"_s), 2);
    removeInjectedFailure(db(), u"T_VENDAS"_s);

    escolher(f.orig, 6);
    escolher(f.dest, 5);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Processo Concluído!"_s);
    EXPECT_EQ(processamento.mensagens.value(0), u"\nProcessando, aguarde..."_s);
    EXPECT_FALSE(processamento.aberta);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS WHERE CDVEN_V = 5"_s), 3);
    EXPECT_EQ(f.orig->count(), 1) << "the lists are read again";
}

// A salesperson cannot be merged into himself, nor with nothing chosen on
// either side; the refusal names the salesperson and changes nothing.
TEST_P(CadastrosAuxiliaresScreenTest, ASalespersonMergedIntoHimselfIsRefusedByName)
{
    TF_UnifVend f(contexto);
    abrir(f);
    const QString recusa = u"O vendedor de destino não pode ser o mesmo de origem!"_s;
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, recusa) << "both sides blank";
    escolher(f.orig, 6);
    escolher(f.dest, 6);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, recusa) << "the same salesperson on both sides";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDE"_s), 2);
}

TEST_P(CadastrosAuxiliaresScreenTest, CustomerWizardCountsThenMergesAfterThePassword)
{
    TF_unifCli f(contexto);
    abrir(f);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Favor informar o cliente"_s);
    digitar(f.ini.codigo, u"10"_s);
    EXPECT_EQ(f.ini.campos[0]->text(), u"MARIA SOUZA"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    ASSERT_EQ(f.paginas->currentIndex(), 1);
    digitar(f.meio.codigo, u"10"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"O destino não pode ser o mesmo de origem!"_s);
    digitar(f.meio.codigo, u"20"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(f.paginas->currentIndex(), 2);
    EXPECT_EQ(f.resumo->item(0, 1)->text(), u"2"_s) << "two sales";
    EXPECT_EQ(f.resumo->item(3, 1)->text(), u"1"_s) << "one title";
    EXPECT_EQ(f.resumo->item(0, 2)->text(), u"Não"_s);
    EXPECT_EQ(f.resumo->item(4, 0)->text(), u"Outros Lançamentos"_s);
    EXPECT_TRUE(f.chkExcluir->isChecked());

    // A cancelled password closes the window with nothing changed.
    dialogos.liberacao.ok = false;
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    EXPECT_EQ(dialogos.liberacoes.first().modo, 1);
    EXPECT_EQ(dialogos.liberacoes.first().titulo, u"Confirmar Senha"_s);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS WHERE CDCLI_V = 10"_s), 2);

    abrir(f);
    digitar(f.ini.codigo, u"10"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    digitar(f.meio.codigo, u"20"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Concluído!"_s);
    EXPECT_EQ(f.resumo->item(0, 2)->text(), u"OK"_s);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS WHERE CDCLI_V = 20"_s), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CLI WHERE CDCLI = 10"_s), 0);
}

TEST_P(CadastrosAuxiliaresScreenTest, ImportWindowRunsOnAWorkerAndListsTheRefusedLines)
{
    const QString arquivo = gravar("itens.csv", "Cod;Barra;Nome;Fab;Obs;Marca;Peso;Un;Preco;For;NCM;CEST;Fat\n"
                                                "1;111;CAFE;;;;;UN;10,5;;;;\n"
                                                "2;222;ACUCAR;;;;;UN;dez;;;;\n"
                                                "3;333;SAL\n");
    TF_TesteDAO f(contexto, LeiauteDeImportacao::Itens);
    abrir(f);
    EXPECT_EQ(f.Tabela(), u"T_ITENS"_s);
    EXPECT_EQ(f.Label2->text(), u"Itens importados: "_s);
    EXPECT_EQ(f.Button1->text(), u"Importar"_s);
    f.edArquivo->setText(arquivo);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    EXPECT_FALSE(f.Button1->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Importando() && f.Button1->isEnabled(); }, 30000));
    EXPECT_EQ(f.Button1->text(), u"Importar"_s);
    EXPECT_TRUE(caixas.last().text.contains(u"1 importados, 0 atualizados, 2 recusados"_s))
        << caixas.last().text.toStdString();
    EXPECT_EQ(f.memoRecusadas->toPlainText(),
              u"Linha 3, coluna 9: o preço \"dez\" não é um número\nLinha 4, coluna 4: a linha tem 3 colunas; o "
              "leiaute pede 13"_s);
    EXPECT_EQ(f.lbContador->text(), u"1"_s);
    EXPECT_TRUE(QFile::exists(m_dir.filePath(u"itens.rejeitadas.txt"_s)));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT"_s), 2) << "one balance per company";
}

TEST_P(CadastrosAuxiliaresScreenTest, ContactsWindowAddsTheListedFiles)
{
    const QString a = gravar("contatos.txt", "\"Lima, Ana\",ana@x.com\n");
    TFExtrairContatos f(contexto);
    abrir(f);
    digitar(f.EdtCaminhoArquivo, a);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(f.memoListaArquivos->toPlainText(), a);
    EXPECT_TRUE(f.EdtCaminhoArquivo->text().isEmpty());
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Extraindo() && f.Button1->isEnabled(); }, 30000));
    EXPECT_EQ(caixas.last().text, u"Processamento Concluído!"_s);
    EXPECT_EQ(db().scalar(u"SELECT DECONT || '|' || EMAILCONT || '|' || CDEMP FROM T_CONTATO"_s).toString(),
              u"Lima, Ana|ana@x.com|2"_s);
}

TEST_P(CadastrosAuxiliaresScreenTest, BackupWindowWritesACheckedCopy)
{
    Tf_bck f(contexto);
    bool encerrado = false;
    f.DefinirEncerramento([&] { encerrado = true; });
    abrir(f);
    caixas.answer(u"OK"_s);
    digitar(f.Edit1, u"   "_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Informe o local a ser feito o backup"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Informe o arquivo a ser restaurado!"_s);

    const QString copia = m_dir.filePath(u"loja.bak"_s);
    f.Edit1->setText(copia);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Trabalhando() && !f.isVisible(); }, 60000));
    EXPECT_EQ(caixas.last().text, u"\nBackup concluído com sucesso!"_s);
    EXPECT_EQ(processamento.mensagens.value(0), u"<< Processando Backup >>"_s);
    EXPECT_FALSE(processamento.aberta);
    EXPECT_TRUE(QFile::exists(copia));

    db().command(u"DELETE FROM T_VENDAS"_s);
    Tf_bck r(contexto);
    r.DefinirEncerramento([&] { encerrado = true; });
    abrir(r);
    r.paginas->setCurrentIndex(1);
    r.Edit3->setText(copia);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(r.BitBtn3, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !r.Trabalhando(); }, 60000));
    if (isPostgres()) {
        // This test's own connection is another session of the database.
        EXPECT_TRUE(caixas.last().text.contains(u"outra(s) conexão(ões)"_s)) << caixas.last().text.toStdString();
        EXPECT_FALSE(encerrado);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
        return;
    }
    EXPECT_EQ(caixas.last().text, u"\nRestore concluído com sucesso!"_s);
    EXPECT_TRUE(encerrado) << "the program ends after a restore";
    db().close();
    db().open();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 3);
}

TEST_P(CadastrosAuxiliaresScreenTest, PostalCodeSearchHandsTheRowBack)
{
    db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES "
                 "('69000001', 'RUA DAS FLORES', 'CENTRO', 'MANAUS', 'AM'), "
                 "('69000003', 'RUA FLORESTA AZUL', 'ALEIXO', 'MANAUS', 'AM')"_s);
    Tf_cep f(contexto);
    f.btCopiar->setVisible(true);
    f.Edit1->setText(u"flor"_s);
    abrir(f);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    digitar(f.Edit2, u"aleixo"_s);
    ASSERT_EQ(f.grade->rowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.grade);
    EXPECT_EQ(f.grade->item(0, 0)->background().color(), QColor(0xFF, 0xFB, 0xF0)) << "the first row is cream";
    f.Edit2->clear();
    digitar(f.Edit2, QString());
    ASSERT_EQ(f.grade->rowCount(), 2);
    EXPECT_EQ(f.grade->item(1, 0)->background().color(), QColor(0xEF, 0xEF, 0xEF));
    f.grade->setCurrentCell(1, 0);
    QCoreApplication::processEvents();
    {
        // The selected cell is pale green (the style shades it by a step at
        // most); the others keep their stripes.
        const QImage tela = f.grade->viewport()->grab().toImage();
        const auto perto = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
        };
        const QRect selecionada = f.grade->visualItemRect(f.grade->item(1, 0));
        const QRect outra = f.grade->visualItemRect(f.grade->item(0, 0));
        const QColor verde = tela.pixelColor(selecionada.right() - 3, selecionada.center().y());
        EXPECT_TRUE(perto(verde, QColor(0xC0, 0xDC, 0xC0))) << verde.name().toStdString();
        EXPECT_TRUE(perto(tela.pixelColor(outra.right() - 3, outra.center().y()), QColor(0xFF, 0xFB, 0xF0)));
    }
    QTest::mouseClick(f.btFechar, Qt::LeftButton);
    EXPECT_EQ(f.cep, u"69000003"_s) << "Fechar hands the row back as Copiar does";
    EXPECT_EQ(f.ende, u"RUA FLORESTA AZUL"_s);
    EXPECT_EQ(f.bairro, u"ALEIXO"_s);
    EXPECT_EQ(f.cidade, u"MANAUS"_s);
    abrir(f);
    EXPECT_TRUE(f.cep.isEmpty()) << "emptied when shown again";
}

// The search buttons beside the code boxes run the same lookups as F2; the
// agreement's lists the agreement companies with their address and ids.
TEST_P(CadastrosAuxiliaresScreenTest, OpticalCustomerSearchButtonsRunTheirLookups)
{
    TFr_Incli f(contexto);
    abrir(f);
    const struct
    {
        const char *botao;
        QString tabela;
    } casos[] = {{"btBuscaCliente", u"t_cli"_s}, {"btBuscaGrupo", u"t_gruc"_s}, {"btBuscaCidade", u"t_cid"_s},
                 {"btBuscaBairro", u"t_bai"_s}, {"btBuscaConvenio", u"t_cli"_s}};
    for (const auto &k : casos) {
        auto *b = f.findChild<QPushButton *>(QString::fromLatin1(k.botao));
        ASSERT_TRUE(b) << k.botao;
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << k.botao;
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_FALSE(dialogos.consultas.isEmpty()) << k.botao;
        EXPECT_EQ(dialogos.consultas.last(), k.tabela) << k.botao;
    }
    EXPECT_EQ(dialogos.pedidos.last().campos,
              (QStringList{u"decli"_s, u"fantcli"_s, u"endcli"_s, u"numcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s,
                           u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Nr."_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                           u"CNPJ/CPF"_s, u"IE/RG"_s, u"Código"_s}));
}

TEST_P(CadastrosAuxiliaresScreenTest, OpticalCustomerSavedThenItsPrescriptionPrinted)
{
    contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s;
    TFr_Incli f(contexto);
    abrir(f);
    EXPECT_TRUE(f.paginas->isTabEnabled(2));
    EXPECT_EQ(f.campos.value(u"TIPOCLI"_s)->text(), u"F"_s) << "a new customer is a person";
    digitar(f.campos.value(u"DECLI"_s), u"ANA LIMA"_s);
    digitar(f.campos.value(u"CNPJ_CPFCLI"_s), u"11144477735"_s);
    digitar(f.campos.value(u"CEPCLI"_s), u"6900000"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btGravar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"CEP informado é inválido!"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.campos.value(u"CEPCLI"_s));
    EXPECT_EQ(f.btCancelar->text(), u"Fechar"_s);
    EXPECT_EQ(f.campos.value(u"DECLI"_s)->text(), u"ANA LIMA"_s) << "what was typed stays";

    digitar(f.campos.value(u"CEPCLI"_s), u"69000000"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btGravar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Dados Salvos com Sucesso!!"_s);
    const int cdcli = db().scalar(u"SELECT CDCLI FROM T_CLI WHERE DECLI = 'ANA LIMA'"_s).toInt();
    ASSERT_GT(cdcli, 20);
    EXPECT_EQ(f.Edit1->text(), QString::number(cdcli));

    f.paginas->setCurrentIndex(2);
    QTest::mouseClick(f.btNovo, Qt::LeftButton);
    EXPECT_EQ(f.receita.value(u"NUMLOJA"_s)->text(), u"2"_s);
    digitar(f.receita.value(u"ESFE_LOD"_s), u"-1,25"_s);
    digitar(f.receita.value(u"ADIC"_s), u"2,00"_s);
    EXPECT_EQ(f.receita.value(u"ESFE_POD"_s)->text(), u"0,75"_s);
    digitar(f.receita.value(u"DOUTOR"_s), u"DR. JOSE"_s);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    ASSERT_EQ(f.gradeReceitas->rowCount(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_RECEITAS WHERE CODCLI = ?"_s, {cdcli}).toInt(), 1);

    QTest::mouseClick(f.btFicha, Qt::LeftButton);
    QTest::mouseClick(f.btReceita, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 2) << "the card and the prescription previewed";
    EXPECT_GE(dialogos.paginas[0], 1);
    EXPECT_GE(dialogos.paginas[1], 1);
}

// The optical customer register starts a blank customer when it is opened,
// not when the window comes back from being minimized: a customer being
// typed keeps what was typed, and saving it writes that customer.
TEST_P(CadastrosAuxiliaresScreenTest, OpticalCustomerKeepsWhatIsTypedWhenItComesBackFromMinimized)
{
    TFr_Incli f(contexto);
    abrir(f);
    digitar(f.campos.value(u"DECLI"_s), u"BRUNO COSTA"_s);
    digitar(f.campos.value(u"CNPJ_CPFCLI"_s), u"52998224725"_s);
    digitar(f.campos.value(u"ENDCLI"_s), u"RUA DAS PALMEIRAS"_s);
    digitar(f.campos.value(u"CEPCLI"_s), u"69000000"_s);
    const auto naTela = [&f] {
        QStringList v;
        for (const char *c : {"DECLI", "CNPJ_CPFCLI", "ENDCLI", "CEPCLI", "TIPOCLI"})
            v << f.campos.value(QString::fromLatin1(c))->text();
        return v.join(u'|');
    };
    ASSERT_TRUE(naTela().startsWith(u"BRUNO COSTA|"_s)) << naTela().toStdString();
    ConferirAoRestaurar(f, naTela);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btGravar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Dados Salvos com Sucesso!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CLI"_s), 3) << "one new customer";
    QSqlQuery q = db().exec(u"SELECT DECLI, CNPJ_CPFCLI, ENDCLI, CEPCLI, TIPOCLI, ATIVOCLI FROM T_CLI "
                            "WHERE CDCLI NOT IN (10, 20)"_s);
    ASSERT_TRUE(q.next());
    QStringList linha;
    for (int i = 0; i < 6; ++i)
        linha << q.value(i).toString().trimmed();
    EXPECT_EQ(linha.join(u'|'), u"BRUNO COSTA|52998224725|RUA DAS PALMEIRAS|69000000|F|S"_s);
}

VX_DB_TEST_SUITE(CadastrosAuxiliaresScreenTest);

} // namespace
} // namespace vx::test
