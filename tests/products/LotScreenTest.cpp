/*
 * Drives the lot control screen through its widgets, as a user would, and checks the outcome in
 * the screen, the dialogs and the tables. The rights in the context decide which tabs exist; boxes
 * are gathered in a grid, and a confirmation with a release writes them. Answers to message boxes
 * are queued before the action that opens them, since a modal box would otherwise hold up the
 * test. A dispatch also leaves a file, which a second screen reads back as a receipt.
 */
#include "core/db/ConnectionFile.h"
#include "stock/forms/Tf_lotes.h"
#include "tests/dm/DmFixture.h"
#include "tests/products/InventoryFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class LotScreenTest : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so without this
        // check the lines below would go on without a prepared database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        contexto.empresa.SetDEEMP(u"LOJA MATRIZ"_s);
        contexto.usuario.SetCDUSU(u"ANA"_s);
        contexto.sessao.matriz = 1;
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (500, 1, 'LOJA MATRIZ')"_s);
    }
    // Also runs when SetUp stopped early. The connection settings are dropped before the base
    // class clears up, so the next test does not inherit them.
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        InventoryDbTest::TearDown();
    }
    // Sends real key events, so that the field's own key handling takes part, and replaces the old
    // content through selectAll(). Tab leaves the field, which is when Qt reports the editing as
    // finished.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    static QStringList abas(const stock::Tf_lotes &f)
    {
        QStringList r;
        for (int i = 0; i < f.abas->count(); ++i)
            r << f.abas->tabText(i);
        return r;
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

TEST_P(LotScreenTest, TheTabsAndTheWriteOffFollowTheRights)
{
    struct Caso
    {
        QSet<QString> visiveis, habilitados;
        QStringList abas;
        bool baixar;
    };
    const Caso casos[] = {
        {{}, {}, {u"Consultar"_s}, false},
        {{u"LotesEnviar1"_s}, {u"EstoqueBaixarCXnoControleLotes"_s}, {u"Enviar"_s, u"Consultar"_s}, true},
        {{u"LotesReceber1"_s, u"LotesEnviar1"_s}, {}, {u"Receber"_s, u"Enviar"_s, u"Consultar"_s}, false},
    };
    // The rights are set before a new form is built for each case. The tabs follow the form's own
    // order, Receber, Enviar, Consultar, and the title names the first one shown.
    for (const Caso &k : casos) {
        contexto.visiveis = k.visiveis;
        contexto.habilitados = k.habilitados;
        stock::Tf_lotes f(contexto);
        f.show();
        EXPECT_EQ(abas(f), k.abas);
        EXPECT_EQ(f.btnBaixar->isEnabled(), k.baixar);
        EXPECT_EQ(f.LbTitulo->text(), u"Controle de Lotes - "_s + k.abas.first());
    }
}

// Follows a receipt from the first missing field to the stored lots: input checks, a repeated box,
// a deleted row, a refused release and then a granted one.
TEST_P(LotScreenTest, BoxesAreAddedAndDeletedByKeysAndReceivedAfterTheConfirmation)
{
    contexto.visiveis = {u"LotesReceber1"_s, u"LotesEnviar1"_s};
    stock::Tf_lotes f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto &r = f.receber;
    caixas.answer(u"OK"_s);
    f.AdicionarRecebida();
    EXPECT_EQ(caixas.texts().last(), u"Informe o Produto"_s);
    digitar(r.produto, u"10"_s);
    EXPECT_EQ(r.descricao->text(), u"FARINHA"_s);
    EXPECT_EQ(r.preco->text(), u"5,00"_s); // the product's cost
    // A letter is refused; a full stop becomes a comma.
    caixas.answer(u"OK"_s);
    r.unidades->setFocus();
    QTest::keyClick(r.unidades, Qt::Key_X);
    EXPECT_EQ(caixas.texts().last(), u"\nInforme somente números!"_s);
    QTest::keyClicks(r.unidades, u"2.5"_s);
    EXPECT_EQ(r.unidades->text(), u"2,5"_s);
    r.adicionar->click();
    // Without box and lot the same box may come twice.
    digitar(r.unidades, u"2,5"_s);
    r.adicionar->click();
    ASSERT_EQ(r.caixas.size(), 2);
    // Two boxes of 2,5 weigh 5,00 and cost 5,00 × 5,00 = 25,00.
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
    r.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), stock::MensagemDeCaixaRepetida);
    ASSERT_EQ(r.caixas.size(), 3);
    // Delete removes the current row, and the totals follow.
    r.grade->setFocus();
    r.grade->setCurrentCell(0, 0);
    QTest::keyClick(r.grade, Qt::Key_Delete);
    ASSERT_EQ(r.caixas.size(), 2);
    // 2,5 + 2,5 + 1 = 6 before the deletion, less the first row's 2,5.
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
    // The balance includes the 3.5 just received.
    EXPECT_EQ(saldo(1, 10), c("13.5"));
    EXPECT_TRUE(r.caixas.isEmpty());
    EXPECT_EQ(r.pesoTotal->text(), u"0,00"_s);
    // The consult shows both; the write-off needs its right.
    f.abas->setCurrentIndex(2);
    f.btnConsultar->click();
    ASSERT_EQ(f.Consulta().size(), 2);
    EXPECT_EQ(f.lbtotalpeso->text(), u"3,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Unlike a receipt, a dispatch takes no box without a lot and a box number: each gap is refused
// with its own message and the list stays empty. The box sent then goes out through a file and
// comes back through another form.
TEST_P(LotScreenTest, ADispatchNeedsItsLotAndABoxNumber)
{
    contexto.visiveis = {u"LotesEnviar1"_s};
    stock::Tf_lotes f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto &e = f.enviar;
    digitar(e.produto, u"10"_s);
    digitar(e.unidades, u"1"_s);
    caixas.answer(u"OK"_s);
    e.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), u"Informe o Lote Produto"_s);
    digitar(e.lote, u"9"_s);
    digitar(e.unidades, u"1"_s);
    caixas.answer(u"OK"_s);
    e.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), u"Falha ao adicionar este registro."_s);
    EXPECT_TRUE(e.caixas.isEmpty());
    digitar(e.caixa, u"1"_s);
    e.adicionar->click();
    ASSERT_EQ(e.caixas.size(), 1);
    // Sent, not mailed: the file is written in the home and the list previewed.
    dialogos.liberacao.ok = true;
    // Used up in this order: Não declines the mail, OK closes the final message.
    caixas.answer(u"Não"_s);
    caixas.answer(u"OK"_s);
    e.confirmar->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com êxito!"_s);
    EXPECT_TRUE(f.Arquivo().endsWith(u"Lote04052026103000.csv"_s)) << f.Arquivo().toStdString();
    EXPECT_TRUE(QFile::exists(f.Arquivo()));
    EXPECT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTEENV"_s), 1);
    // The receiving store reads the file back into its grid.
    contexto.visiveis = {u"LotesReceber1"_s};
    stock::Tf_lotes g(contexto);
    g.show();
    caixas.answer(u"OK"_s);
    g.LerArquivo(f.Arquivo());
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!!!"_s);
    ASSERT_EQ(g.receber.caixas.size(), 1);
    // The lot number typed in the dispatch has survived the way through the file.
    EXPECT_EQ(g.receber.caixas.first().lote, 9);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(LotScreenTest);

} // namespace
} // namespace vx::test
