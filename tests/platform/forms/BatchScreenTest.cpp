#include "tests/platform/PlatformFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/ui/TStyles.h"
#include "core/util/IniFile.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"
#include "platform/forms/TF_IntegracaoLotes.h"
#include "platform/rest/LinhasParaJson.h"
#include "platform/rest/LotesDeIntegracao.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// Two helpers answer dialogs: guarda takes the password boxes through queued handlers, and
// dialogos gives button texts to the message boxes and records what they said. A test that sends a
// batch usually has to prepare both.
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
        // The secret goes into the file unsealed on purpose: the first test checks that it is
        // sealed after the screen has used it.
        ini.setValue(u"BackendSync"_s, u"ClientSecret"_s, plataforma().opcoes().backendSecret);
        ini.setValue(u"BackendSync"_s, u"BaseURL"_s, plataforma().url());
        ini.save(arquivoIni());
        inserirItem(1);
        // The change time is now because the stock list takes balances changed today; with an
        // older one the tab would open empty and the tests that expect one row would fail.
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
        // Queues a handler for one password box, so a test calls this once for each box it
        // expects. The ASSERT macros leave just the lambda when they fail; senhasPedidas then
        // stays behind and shows that the box was not completed.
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

// The first batch is refused with 401, the screen asks for the password again to get a new token,
// and the second batch is accepted. That makes two tokens, two password boxes and two batch
// requests, but a single confirmation question.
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
    // Answers are used in the order given: the first goes to the confirmation question, the second
    // to the result message.
    dialogos.answer(u"Sim"_s);
    dialogos.answer(u"OK"_s);
    QTest::mouseClick(tela.estoque.btnEnviar, Qt::LeftButton);
    // This one is an ASSERT because the lines below index the list, which would be out of range
    // with fewer dialogs.
    ASSERT_EQ(dialogos.texts().size(), 2) << dialogos.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(dialogos.texts().at(0), u"Enviar todos os produtos exibidos nesta aba?"_s);
    EXPECT_EQ(dialogos.texts().at(1).toStdString(), u"Produtos com estoque enviado com sucesso. Status HTTP: 200\n\nTotal: 1\n"
                                      "Inseridos: 1\nAtualizados: 0\nIgnorados: 0\nErros: 0"_s.toStdString());
    EXPECT_EQ(plataforma().tokensEmitidos(), 2);
    EXPECT_EQ(senhasPedidas, 2);
    EXPECT_EQ(plataforma().requisicoes("/t_itens/sync-batch").size(), 2);
    const StandInRequest lote = plataforma().requisicoes("/t_itens/sync-batch").last();
    // QByteArray treats null and empty as equal, so the check does not depend on which of the two
    // header() returns.
    EXPECT_EQ(lote.header("x-warehouse"), QByteArray());
    // The balances member marks the stock form of the product batch; MontarJsonProdutos leaves it
    // out when its second argument is false.
    EXPECT_TRUE(lote.body.contains("\"saldos\""));
    // The signing secret was sealed in the settings file at its first read.
    EXPECT_TRUE(SecretBox::isEncrypted(IniFile::load(arquivoIni()).value(u"BackendSync"_s, u"ClientSecret"_s)));
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// Both tries get 401. The renewal happens once per send, so the second refusal goes to the user
// and the request count stays at 2 instead of the screen looping on new tokens.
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
    // Just the start of the message is compared, enough to show that the HTTP status reaches the
    // user.
    EXPECT_TRUE(dialogos.texts().at(1).startsWith(u"Falha no envio [401]"_s)) << dialogos.texts().at(1).toStdString();
    EXPECT_EQ(plataforma().requisicoes("/t_itens/sync-batch").size(), 2);
}

// A token answer can have status 200 and valid JSON and still hold no token. The screen must then
// quote the answer's body in its message and send no batch, hence one password box and zero batch
// requests.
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
    // Pairs each tab with the titles and widths expected of it, in column order. Titles are
    // compared exactly, including the lower-case "preco".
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
    // Column 1 is the wide description column. visualRect gives viewport coordinates, so the click
    // goes to the viewport and not to the grid widget around it.
    const QRect celula = grade->visualRect(grade->model()->index(0, 1));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QApplication::processEvents();
    // The viewport is grabbed, not the whole grid, so that the cell's coordinates also fit the
    // image. The events processed just before let the selection be painted.
    const QImage imagem = grade->viewport()->grab().toImage();
    // The program's grid titles, in the theme's secondary colour.
    EXPECT_EQ(grade->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
    // The header and the three footers in the theme's secondary colour.
    const QColor secundaria = contexto.EstiloAtual().SecondaryColor;
    ASSERT_TRUE(secundaria.isValid());
    for (const QWidget *faixa : {tela.pnlCabecalho, tela.estoque.pnlRodape, tela.precos.pnlRodape, tela.clientes.pnlRodape}) {
        // The palette check alone would not be enough: a plain child widget does not paint its
        // Window colour unless autoFillBackground is on.
        EXPECT_TRUE(faixa->autoFillBackground()) << faixa->objectName().toStdString();
        EXPECT_EQ(faixa->palette().color(QPalette::Window), secundaria) << faixa->objectName().toStdString();
    }
    // The style shades its highlight by a step or two.
    const QColor cor(imagem.pixel(celula.right() - 2, celula.center().y()));
    // Navy is (0, 0, 128) and each channel may differ by 4: (2, 2, 130) passes, while (0, 0, 139)
    // fails.
    EXPECT_TRUE(cor.red() <= 4 && cor.green() <= 4 && std::abs(cor.blue() - 128) <= 4) << cor.name().toStdString();
}

// The tab is emptied through its delete button and then sent. The screen must answer with a notice
// and make no request at all, not even one for a token.
TEST_P(BatchScreenTest, AnEmptyTabCannotBeSent)
{
    TF_IntegracaoLotes tela(contexto);
    tela.show();
    QApplication::processEvents();
    // The button removes the row without a question, unlike Ctrl+Delete on the grid: the list of
    // dialogs below holds nothing but the notice about the empty tab.
    QTest::mouseClick(tela.estoque.btExcluir, Qt::LeftButton);
    EXPECT_FALSE(tela.estoque.btExcluir->isEnabled());
    dialogos.answer(u"OK"_s);
    QTest::mouseClick(tela.estoque.btnEnviar, Qt::LeftButton);
    EXPECT_EQ(dialogos.texts(), QStringList{u"Nao ha registros para envio na aba \"Estoque atualizado\"."_s});
    EXPECT_EQ(plataforma().servidor().requestCount(), 0);
}

// Ctrl+Delete on a grid asks before it removes the current row; "Não"
// keeps it.
TEST_P(BatchScreenTest, CtrlDeleteOnAGridAsksBeforeItRemovesTheRow)
{
    TF_IntegracaoLotes tela(contexto);
    tela.show();
    QApplication::processEvents();
    ASSERT_EQ(tela.estoque.linhas.size(), 1);
    tela.estoque.dbg->setFocus();
    // The answer is queued just before the key press because the question opens, and must be
    // answered, inside keyClick.
    dialogos.answer(u"Não"_s);
    QTest::keyClick(tela.estoque.dbg, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogos.texts(), QStringList{u"Excluir o registro?"_s});
    EXPECT_EQ(tela.estoque.linhas.size(), 1);
    dialogos.answer(u"Sim"_s);
    QTest::keyClick(tela.estoque.dbg, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(tela.estoque.linhas.isEmpty());
    // The row list and the grid's model are separate objects, so both are checked: clearing one
    // without the other would leave the grid and the data out of step.
    EXPECT_EQ(tela.estoque.modelo->rowCount(), 0);
    EXPECT_FALSE(tela.estoque.btExcluir->isEnabled());
    // An empty list asks nothing.
    QTest::keyClick(tela.estoque.dbg, Qt::Key_Delete, Qt::ControlModifier);
    // The count is still 2, one question for each of the first two key presses, so the third
    // opened no dialog.
    EXPECT_EQ(dialogos.texts().size(), 2);
}

// The lookup is answered by a test object that returns code 2 and records which table was asked
// for. The query button then has to apply the code in the field to the stock list, which held
// product 1 when the screen opened.
TEST_P(BatchScreenTest, F2LooksUpAProductAndTheQueryFiltersByIt)
{
    inserirItem(2);
    // Has to exist before F2 is pressed, since it supplies the answer to the lookup.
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

// The batches keep their members in the backend's order; a customer gets
// an address only when one of its address fields is filled, and a product
// row without a change time goes with the current time.
TEST(LotesDeIntegracaoPayload, MembersInOrderAndAnAddressOnlyWhenGiven)
{
    // A fixed clock makes updatedat predictable: 13:45 comes out as 13:45:00, with no zone suffix.
    const QDateTime agora(QDate(2024, 5, 1), QTime(13, 45));
    // The row lacks several fields, such as the minimum price and the barcode, yet the expected
    // member list includes them: a field without a value still keeps its place in the JSON. The
    // spaces around the description check that it is trimmed.
    const LotesDeIntegracao::Linhas produtos{
        {{u"cditem"_s, 7}, {u"cdemp"_s, 1}, {u"deitem"_s, u" Caneta "_s}, {u"undven"_s, u"UN"_s}, {u"preco"_s, 2.5},
         {u"saldo"_s, 3.0}}};
    // With true the batch gets the balances list next to the items; the same rows with false,
    // further down, give the items alone.
    const QByteArray p = LotesDeIntegracao::MontarJsonProdutos(produtos, true, agora);
    EXPECT_EQ(membrosEmOrdem(p), (QStringList{u"items"_s, u"saldos"_s}));
    EXPECT_EQ(membrosEmOrdem(p, u"['items'][0]"_s),
              (QStringList{u"cditem"_s, u"cdemp"_s, u"deitem"_s, u"undven"_s, u"preco"_s, u"precomin"_s, u"precoatac"_s,
                           u"valcmp"_s, u"mrcitem"_s, u"barcodeit"_s, u"ativosn"_s, u"updatedat"_s}));
    EXPECT_EQ(membrosEmOrdem(p, u"['saldos'][0]"_s),
              (QStringList{u"cditem"_s, u"cdemp"_s, u"saldo"_s, u"updatedat"_s}));
    const QJsonObject item = QJsonDocument::fromJson(p).object().value(u"items"_s).toArray().at(0).toObject();
    EXPECT_EQ(item.value(u"deitem"_s).toString(), u"Caneta"_s);
    EXPECT_EQ(item.value(u"updatedat"_s).toString(), u"2024-05-01T13:45:00"_s);
    EXPECT_EQ(membrosEmOrdem(LotesDeIntegracao::MontarJsonProdutos(produtos, false, agora)), QStringList{u"items"_s});

    // The three customers mark the limit for an address: the first has no address data, the second
    // just a house number, the third just a state. The number alone does not produce an address,
    // while the state does.
    const LotesDeIntegracao::Linhas clientes{
        {{u"cdcli"_s, 10}, {u"decli"_s, u"Sem endereco"_s}},
        {{u"cdcli"_s, 11}, {u"decli"_s, u"So numero"_s}, {u"numcli"_s, u"12"_s}},
        {{u"cdcli"_s, 12}, {u"decli"_s, u"So UF"_s}, {u"estcli"_s, u"SP"_s}},
    };
    const QByteArray c = LotesDeIntegracao::MontarJsonClientes(clientes, u"VENDRIX"_s);
    EXPECT_EQ(membrosEmOrdem(c), (QStringList{u"defaultExternalSource"_s, u"items"_s}));
    // Shared by all three customers; the address list, where there is one, comes after these
    // members.
    const QStringList semEndereco{u"decli"_s,    u"fantcli"_s,  u"dddcli"_s,     u"fonecli"_s,
                                  u"celcli"_s,   u"emailcli"_s, u"cnpjCpfcli"_s, u"tipocli"_s,
                                  u"ativocli"_s, u"externalId"_s, u"externalCdcli"_s};
    EXPECT_EQ(membrosEmOrdem(c, u"['items'][0]"_s), semEndereco);
    EXPECT_EQ(membrosEmOrdem(c, u"['items'][1]"_s), semEndereco);
    EXPECT_EQ(membrosEmOrdem(c, u"['items'][2]"_s), semEndereco + QStringList{u"enderecos"_s});
    EXPECT_EQ(membrosEmOrdem(c, u"['items'][2]['enderecos'][0]"_s),
              (QStringList{u"cep"_s, u"logradouro"_s, u"numero"_s, u"bairro"_s, u"cidade"_s, u"uf"_s, u"complemento"_s,
                           u"tipoEndereco"_s}));
    const QJsonObject terceiro = QJsonDocument::fromJson(c).object().value(u"items"_s).toArray().at(2).toObject();
    // The customer code goes out twice, as the text "12" and as the number 12. Comparing
    // QJsonValue objects checks the type too, which toString() or toInt() would not do as
    // strictly.
    EXPECT_EQ(terceiro.value(u"externalId"_s), QJsonValue(u"12"_s));
    EXPECT_EQ(terceiro.value(u"externalCdcli"_s), QJsonValue(12));
    const QJsonObject endereco = terceiro.value(u"enderecos"_s).toArray().at(0).toObject();
    EXPECT_EQ(endereco.value(u"uf"_s).toString(), u"SP"_s);
    // QJsonValue(QString()) is an empty string, not null or undefined, so a postal code that was
    // not filled must still be present as "".
    EXPECT_EQ(endereco.value(u"cep"_s), QJsonValue(QString()));
    // The address type is expected even though the customer's row gives none.
    EXPECT_EQ(endereco.value(u"tipoEndereco"_s).toString(), u"COM"_s);
}

// Tests written with TEST_P run only once their suite is instantiated; the payload test above is a
// plain TEST and does not depend on this.
VX_DB_TEST_SUITE(BatchScreenTest);

} // namespace
} // namespace vx::test
