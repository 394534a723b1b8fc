#include "app/TF_Menu.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/shell/DireitosDoUsuario.h"
#include "sales/forms/Tfrmdesagrupar.h"
#include "tests/app/forms/TelaComBanco.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The main form itself over the test database, its rights loaded from
// t_usersn as the login loads them: the screens read the rights entries
// through the form's own menu, where an entry missing from the catalogue
// would refuse everyone.
class RightsEntriesGuiTest : public TelaComBancoTest
{
protected:
    void PrepararATela() override
    {
        EntrarNaMatriz(u"ADM"_s, {});
        const shell::DireitosDoUsuario adm(u"ADM"_s, true, {});
        shell::ContasDeUsuario contas(db(), adm, m_relogio);
        contas.NovoUsuario(u"CAIXA"_s, u"Caixa"_s, u"senha12"_s, true);
        contas.NovoUsuario(u"GERENTE"_s, u"Gerente"_s, u"senha34"_s, true);
        // The grant as the accounts screen ticks it.
        contas.DefinirDireito(u"GERENTE"_s, u"CancelarPedidosdeDataAnterior1"_s, true);
        contas.DefinirDireito(u"CAIXA"_s, u"PrvendaCancelarAgrupamento1"_s, true);

        // Order 930 groups order 920; both were written days ago.
        const QString antes = QDate::currentDate().addDays(-5).toString(u"yyyy-MM-dd 09:00:00"_s);
        for (const auto &[nrven, status] : {std::pair{920, "C"}, std::pair{930, "A"}})
            db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, cdcli_v, status_v, totpro_v, totven_v) "
                         "VALUES (?, 1, ?, 5, ?, 40, 40)"_s,
                         {nrven, antes, QString::fromLatin1(status)});
        db().command(u"UPDATE t_vendas SET newnrven = 930, empnewven = 1 WHERE nrven_v = 920"_s);

        menu = std::make_unique<app::TF_Menu>();
        menu->DM().AutorizarConexaoPorLogin();
        auto empresa = std::make_unique<TT_EMP>();
        empresa->SetCDEMP(1);
        empresa->SetTRABCOLETA(u"N"_s);
        menu->DefinirEmpresaAtual(std::move(empresa));
    }
    void TearDown() override
    {
        menu.reset();
        TelaComBancoTest::TearDown();
    }

    // The login's second press for `usuario`: his rows read from t_usersn.
    void entrar(const QString &usuario, bool administrador)
    {
        menu->DefinirDireitos(shell::DireitosDoUsuario::carregar(menu->DM().Conexao(), usuario, administrador));
        menu->AplicarDireitos(menu->Direitos());
    }

    std::unique_ptr<app::TF_Menu> menu;
};

// Cancelling the grouping of an order of an earlier day asks the rights entry
// "Cancelar Pedidos de Data Anterior": the first administrator passes with
// no rows, a user passes once the accounts screen granted it, and a user
// without it is told he may only cancel today's orders.
TEST_P(RightsEntriesGuiTest, AnEarlierDaysGroupingIsReadByTheAdministratorAndByWhoWasGrantedTheRight)
{
    const struct
    {
        const char *usuario;
        bool administrador;
        bool passa;
    } casos[] = {
        {"ADM", true, true},
        {"GERENTE", false, true},
        {"CAIXA", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        entrar(QString::fromLatin1(c.usuario), c.administrador);
        EXPECT_EQ(menu->ItemHabilitado(u"CancelarPedidosdeDataAnterior1"_s), c.passa);
        sales::Tfrmdesagrupar t(*menu);
        t.show();
        QApplication::setActiveWindow(&t);
        const int antes = int(dialogs.texts().size());
        if (!c.passa)
            dialogs.answer(u"OK"_s);
        t.ednpedido->setFocus();
        QTest::keyClicks(t.ednpedido, u"930"_s);
        QTest::keyClick(t.ednpedido, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (c.passa) {
            EXPECT_EQ(int(dialogs.texts().size()), antes) << dialogs.texts().join(u" | "_s).toStdString();
            EXPECT_EQ(t.gradeAgrupado->rowCount(), 1);
            EXPECT_EQ(t.gradeOriginais->rowCount(), 1);
            EXPECT_EQ(t.ednpedido->text(), u"930"_s);
        } else {
            ASSERT_EQ(int(dialogs.texts().size()), antes + 1);
            EXPECT_EQ(dialogs.last().text, u"Caro usuário, você só está autorizado a cancelar pedidos de hoje!!! "_s);
            EXPECT_EQ(t.gradeAgrupado->rowCount(), 0);
            EXPECT_TRUE(t.ednpedido->text().isEmpty());
        }
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Every entry of the hidden rights menu is the administrator's on the main
// form, enabled and visible to the screens that read it; a user holds only
// the entries t_usersn grants him.
TEST_P(RightsEntriesGuiTest, TheAdministratorHoldsEveryRightsEntryAndAUserOnlyHisOwn)
{
    const QList<const shell::ItemDoMenu *> entradas = shell::FilhosDoMenu(u"OpcoesNiveis1");
    for (const char16_t *nome : {u"CancelarPedidosdeDataAnterior1", u"ExpedioRimpressoderomaneios1", u"LotesReceber1"})
        ASSERT_TRUE(entradas.contains(shell::ItemDoMenuPorNome(nome))) << QString::fromUtf16(nome).toStdString();
    entrar(u"ADM"_s, true);
    for (const shell::ItemDoMenu *item : entradas) {
        EXPECT_TRUE(menu->ItemHabilitado(item->nome)) << item->nome.toStdString();
        EXPECT_TRUE(menu->ItemVisivel(item->nome)) << item->nome.toStdString();
    }
    entrar(u"GERENTE"_s, false);
    for (const shell::ItemDoMenu *item : entradas) {
        const bool dele = item->nome == u"CancelarPedidosdeDataAnterior1";
        EXPECT_EQ(menu->ItemHabilitado(item->nome), dele) << item->nome.toStdString();
        EXPECT_EQ(menu->ItemVisivel(item->nome), dele) << item->nome.toStdString();
    }
}

VX_DB_TEST_SUITE(RightsEntriesGuiTest);

} // namespace
} // namespace vx::test
