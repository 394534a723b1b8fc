#include "tests/platform/PlatformFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/util/IniFile.h"
#include "core/ui/TStyles.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"
#include "platform/forms/TF_IntegracaoLotes.h"
#include "platform/rest/LinhasParaJson.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace vx::platform;

namespace vx::test {
namespace {

class BatchScreenTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        contexto.usuario.SetEMAIL(plataforma().opcoes().usuarioEmail);
        IniFile ini;
        ini.setValue(u"BackendSync"_s, u"ClientId"_s, plataforma().opcoes().backendClientId);
        ini.setValue(u"BackendSync"_s, u"ClientSecret"_s, plataforma().opcoes().backendSecret);
        ini.setValue(u"BackendSync"_s, u"BaseURL"_s, plataforma().url());
        ini.save(arquivoIni());
        inserirItem(1);
        db().command(u"INSERT INTO T_SALDOIT (CDSALDOIT, CDEMP, CDITEM, EMPITEM, SALDO, DTALTSLD) VALUES "
                     "(1, 1, 1, 1, 7, ?)"_s,
                     {ParametroDeData(QDateTime::currentDateTime(), dialect())});
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        PlatformTest::TearDown();
    }
    static QString arquivoIni() { return VendrixHome::file(VendrixHome::programName() + u".ini"_s); }
    // The password box: the user types the password and presses Enter.
    void digitarSenha()
    {
        guarda.expect([this](QWidget *w) {
            auto *dialogo = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(dialogo, nullptr);
            auto *campo = dialogo->findChild<QLineEdit *>();
            ASSERT_NE(campo, nullptr);
            EXPECT_EQ(campo->echoMode(), QLineEdit::Password);
            QTest::keyClicks(campo, plataforma().opcoes().usuarioSenha);
            QTest::keyClick(campo, Qt::Key_Return);
            ++senhasPedidas;
        });
    }

    DialogSink dialogos;
    ModalGuard guarda;
    ContextoDeTeste contexto{SystemClock::instance()};
    int senhasPedidas = 0;
};

TEST_P(BatchScreenTest, ARefusedTokenIsRenewedOnceAndTheBatchSentAgain)
{
    TF_IntegracaoLotes tela(contexto);
    tela.show();
    QApplication::processEvents();
    ASSERT_EQ(tela.estoque.linhas.size(), 1);
    EXPECT_TRUE(tela.estoque.btExcluir->isEnabled());

    plataforma().setRespostaLote(StandInResponse::json(401, R"({"error":"expirado"})"), 1);
    digitarSenha();
    digitarSenha();
    dialogos.answer(u"Sim"_s);
    dialogos.answer(u"OK"_s);
    QTest::mouseClick(tela.estoque.btnEnviar, Qt::LeftButton);
    ASSERT_EQ(dialogos.texts().size(), 2) << dialogos.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(dialogos.texts().at(0), u"Enviar todos os produtos exibidos nesta aba?"_s);
    EXPECT_EQ(dialogos.texts().at(1).toStdString(), u"Produtos com estoque enviado com sucesso. Status HTTP: 200\n\nTotal: 1\n"
                                      "Inseridos: 1\nAtualizados: 0\nIgnorados: 0\nErros: 0"_s.toStdString());
    EXPECT_EQ(plataforma().tokensEmitidos(), 2);
    EXPECT_EQ(senhasPedidas, 2);
    EXPECT_EQ(plataforma().requisicoes("/t_itens/sync-batch").size(), 2);
    const StandInRequest lote = plataforma().requisicoes("/t_itens/sync-batch").last();
    EXPECT_EQ(lote.header("x-warehouse"), QByteArray());
    EXPECT_TRUE(lote.body.contains("\"saldos\""));
    // The signing secret was sealed in the settings file at its first read.
    EXPECT_TRUE(SecretBox::isEncrypted(IniFile::load(arquivoIni()).value(u"BackendSync"_s, u"ClientSecret"_s)));
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

TEST_P(BatchScreenTest, ASecondRefusalIsReported)
{
    TF_IntegracaoLotes tela(contexto);
    tela.show();
    QApplication::processEvents();
    plataforma().setRespostaLote(StandInResponse::json(401, R"({"error":"negado"})"), 2);
    digitarSenha();
    digitarSenha();
    dialogos.answer(u"Sim"_s);
    dialogos.answer(u"OK"_s);
    QTest::mouseClick(tela.estoque.btnEnviar, Qt::LeftButton);
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_TRUE(dialogos.texts().at(1).startsWith(u"Falha no envio [401]"_s)) << dialogos.texts().at(1).toStdString();
    EXPECT_EQ(plataforma().requisicoes("/t_itens/sync-batch").size(), 2);
}

TEST_P(BatchScreenTest, ATokenAnswerWithoutATokenIsReported)
{
    TF_IntegracaoLotes tela(contexto);
    tela.show();
    QApplication::processEvents();
    plataforma().injetar("/auth/vendrix/token", StandInResponse::json(200, R"({"data":{"user":"ana"}})"));
    digitarSenha();
    dialogos.answer(u"Sim"_s);
    dialogos.answer(u"OK"_s);
    QTest::mouseClick(tela.estoque.btnEnviar, Qt::LeftButton);
    ASSERT_EQ(dialogos.texts().size(), 2) << dialogos.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(dialogos.texts().at(1), u"Resposta de autenticacao sem token: {\"data\":{\"user\":\"ana\"}}"_s);
    EXPECT_EQ(plataforma().requisicoes("/t_itens/sync-batch").size(), 0);
}

// Each grid lists its columns under their titles and widths, and the
// selected row is painted navy with white text over the stripes.
TEST_P(BatchScreenTest, TheGridsShowTheirColumnsAndTheSelectedRowInNavy)
{
    TF_IntegracaoLotes tela(contexto);
    tela.show();
    QApplication::processEvents();
    const struct
    {
        TF_IntegracaoLotes::Aba *aba;
        QStringList titulos;
        QList<int> larguras;
    } grades[] = {
        {&tela.estoque, {u"Código"_s, u"Descrição"_s, u"UN"_s, u"preco"_s, u"Saldo"_s}, {80, 500, 60, 90, 90}},
        {&tela.precos, {u"Código"_s, u"Descrição"_s, u"UN"_s, u"preco"_s, u"Saldo"_s}, {80, 500, 60, 90, 90}},
        {&tela.clientes, {u"Código"_s, u"Nome"_s, u"Fantasia"_s, u"Documento"_s, u"Ultima alteracao"_s},
         {70, 340, 220, 140, 130}},
    };
    for (const auto &g : grades) {
        QStringList titulos;
        QList<int> larguras;
        for (int i = 0; i < g.aba->modelo->columnCount(); ++i) {
            titulos << g.aba->modelo->headerData(i, Qt::Horizontal).toString();
            larguras << g.aba->dbg->columnWidth(i);
        }
        EXPECT_EQ(titulos, g.titulos) << g.aba->caption.toStdString();
        EXPECT_EQ(larguras, g.larguras) << g.aba->caption.toStdString();
    }
    ASSERT_EQ(tela.estoque.linhas.size(), 1);
    QTableView *grade = tela.estoque.dbg;
    const QRect celula = grade->visualRect(grade->model()->index(0, 1));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QApplication::processEvents();
    const QImage imagem = grade->viewport()->grab().toImage();
    // The program's grid titles, in the theme's secondary colour.
    EXPECT_EQ(grade->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
    // The style shades its highlight by a step or two.
    const QColor cor(imagem.pixel(celula.right() - 2, celula.center().y()));
    EXPECT_TRUE(cor.red() <= 4 && cor.green() <= 4 && std::abs(cor.blue() - 128) <= 4) << cor.name().toStdString();
}

TEST_P(BatchScreenTest, AnEmptyTabCannotBeSent)
{
    TF_IntegracaoLotes tela(contexto);
    tela.show();
    QApplication::processEvents();
    QTest::mouseClick(tela.estoque.btExcluir, Qt::LeftButton);
    EXPECT_FALSE(tela.estoque.btExcluir->isEnabled());
    dialogos.answer(u"OK"_s);
    QTest::mouseClick(tela.estoque.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(dialogos.texts(), QStringList{u"Nao ha registros para envio na aba \"Estoque atualizado\"."_s});
    EXPECT_EQ(plataforma().servidor().requestCount(), 0);
}

TEST_P(BatchScreenTest, F2LooksUpAProductAndTheQueryFiltersByIt)
{
    inserirItem(2);
    DialogosDeTeste consultas(contexto);
    consultas.resposta = u"2"_s;
    TF_IntegracaoLotes tela(contexto);
    tela.show();
    QApplication::processEvents();
    tela.edCodigo->setFocus();
    QTest::keyClick(tela.edCodigo, Qt::Key_F2);
    ASSERT_EQ(consultas.pedidos.size(), 1);
    EXPECT_EQ(consultas.pedidos.first().tabela, u"t_itens"_s);
    EXPECT_EQ(tela.edCodigo->text(), u"2"_s);
    // Product 2 has no balance changed today: the stock list is empty for it.
    QTest::mouseClick(tela.btnConsultar, Qt::LeftButton);
    EXPECT_TRUE(tela.estoque.linhas.isEmpty());
    EXPECT_FALSE(tela.estoque.btExcluir->isEnabled());
}

VX_DB_TEST_SUITE(BatchScreenTest);

} // namespace
} // namespace vx::test
