/*
 * Drives the release dialog from the keyboard against a database with known users, and checks its
 * verdict, the discount limit it reports, the authoriser it names and whether it closes. A request
 * object carries the mode, the routine and the texts into the dialog; the answer comes back
 * through its fields and resposta(). The fixture prepares users, limits and rights rows and then
 * logs CAIXA1 in. Message boxes and nested modal windows go through caixas and modais, so their
 * answers must be set before the key that brings them up.
 */
#include "app/forms/TDialogosDoMenu.h"
#include "app/forms/TF_LiberaDesconto.h"
#include "core/db/ConnectionFile.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using app::forms::TF_LiberaDesconto;

// The release dialog answered by the manager: user, password, confirm.
void liberarComoGerente(QWidget *w)
{
    // The handler gets whatever modal window came up, and the cast is unchecked: it may be
    // expected only where the next modal window is the release dialog.
    auto *f = static_cast<TF_LiberaDesconto *>(w);
    QTest::keyClicks(f->Edit1, u"gerente"_s);
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    QTest::keyClicks(f->Edit2, u"Gerente#1"_s);
    QTest::keyClick(f->Edit2, Qt::Key_Return);
    QTest::keyClick(f->BitBtn1, Qt::Key_Return);
}

// The shop of the register tests plus: GERENTE may give 15 % and holds the
// rights of the counter's releases, VENDEDOR holds the right of mode 2 with
// no discount of his own, BRANCO a rights row with an empty routine code;
// CAIXA1 (5 %, no rights) is the logged user.
class ReleaseDialogTest : public CashTest
{
protected:
    // The users must exist before the updates and the rights rows name them. VENDEDOR and BRANCO
    // get no update here, so their limit stays as inserirUsuario leaves it.
    void Preencher(Session &s) override
    {
        inserirUsuario(u"VENDEDOR"_s, u"Vendedor#1"_s, u"N"_s, 1);
        inserirUsuario(u"BRANCO"_s, u"Branco#1"_s, u"N"_s, 1);
        s.command(u"UPDATE T_USERS SET DESCMAX = 15 WHERE CDUSU = 'GERENTE'"_s);
        s.command(u"UPDATE T_USERS SET DESCMAX = 5 WHERE CDUSU = 'CAIXA1'"_s);
        // Each row feeds a case of the table below. The one 'gerente' in lower case must still
        // count for GERENTE in mode 7, and VENDEDOR's single row has to carry him through both
        // mode 2 and mode 4.
        s.command(u"INSERT INTO T_USERSN (CODUSU, CODROT) VALUES ('GERENTE', 'Venderabaixodopreomnimo1'), "
                  "('GERENTE', 'autorizacaodescontopdv'), ('GERENTE', 'cancelarcupomfiscal1'), "
                  "('gerente', 'autorizatroca1'), ('GERENTE', 'ReimprimiriEntregaImediata1'), "
                  "('VENDEDOR', 'cancelarcupomfiscal1'), ('BRANCO', '')"_s);
    }
    void SetUp() override
    {
        CashTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves just that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        // The logged user's SENHA is taken as the table stores it, not as it is typed; the mode 1
        // cases depend on the logged user.
        contexto.usuario.SetSENHA(db().scalar(u"SELECT SENHA FROM T_USERS WHERE CDUSU = 'CAIXA1'"_s).toString());
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped or failed SetUp too, so this may run without
        // ConectarComoCaixa having been reached.
        EsquecerConfiguracaoDeConexao();
        CashTest::TearDown();
    }

    // Types the code, Enter, the password, Enter, and Enter on "Confirma",
    // as the person does.
    static void digitar(TF_LiberaDesconto &d, const QString &usuario, const QString &senha)
    {
        // Focus is put back on the code box because a refused dialog is used again, with the focus
        // left elsewhere. An empty usuario types nothing and keeps the code already in the box.
        d.Edit1->setFocus();
        QTest::keyClicks(d.Edit1, usuario);
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), d.Edit2);
        QTest::keyClicks(d.Edit2, senha);
        QTest::keyClick(d.Edit2, Qt::Key_Return);
        // Expected for wrong passwords as well: Enter in the password box moves on to the button,
        // and the verdict is checked only after the button's own Enter.
        EXPECT_EQ(d.focusWidget(), d.BitBtn1);
        QTest::keyClick(d.BitBtn1, Qt::Key_Return);
    }

    // Shows the window and waits until it is the active one. The ASSERT leaves just this helper:
    // after a failed wait the caller goes on, with the failure recorded.
    static void ativar(QWidget *w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Members are destroyed in reverse order, so the context goes first and the home last. The
    // context takes the base class's clock, which is already built by then.
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{m_relogio};
};

// One row of the table. ok and fecha are independent: a refusal closes the dialog in mode 0 (ok
// false, fecha true) but keeps it open in mode 6 (both false).
struct CasoDeLiberacao
{
    const char *nome;
    int modo;
    // An empty rotina means that the caller names no routine; one mode 13 row fills it.
    QString rotina, usuario, senha;
    bool ok;
    double descmax;
    bool fecha;
};

// Each row gets a new dialog, so no verdict or limit carries over. The context is shared by all
// rows, its Tentativas() included, so the refusals in the table must stay few enough per user not
// to bring up the brake's message, which the check for no boxes at the end would report.
TEST_P(ReleaseDialogTest, ModesOverUsers)
{
    // The expected limits follow the fixture: GERENTE reports 15 from his DESCMAX, the
    // administrator 100 without any row. Modes 4, 12 and 13 accept with 0, since they release
    // something other than a discount. In mode 2 VENDEDOR's right is found but his limit gives
    // nothing, so ok is false and the dialog closes, while CAIXA1 without the right stays in it.
    const CasoDeLiberacao casos[] = {
        {"mode 0, administrator without rows", 0, {}, u"admin"_s, u"Admin#2026"_s, true, 100, true},
        {"mode 0, right holder gets his own limit", 0, {}, u"gerente"_s, u"Gerente#1"_s, true, 15, true},
        {"mode 0, no right: refused and closed", 0, {}, u"CAIXA1"_s, u"Caixa#2026"_s, false, 0, true},
        {"mode 6, right holder", 6, {}, u"GERENTE"_s, u"Gerente#1"_s, true, 15, true},
        {"mode 6, no right: stays", 6, {}, u"CAIXA1"_s, u"Caixa#2026"_s, false, 0, false},
        {"mode 6, the password keeps its case", 6, {}, u"GERENTE"_s, u"GERENTE#1"_s, false, 0, false},
        {"mode 2, a right without a discount closes", 2, {}, u"VENDEDOR"_s, u"Vendedor#1"_s, false, 0, true},
        {"mode 2, no right: stays", 2, {}, u"CAIXA1"_s, u"Caixa#2026"_s, false, 0, false},
        {"mode 2, right with a discount", 2, {}, u"GERENTE"_s, u"Gerente#1"_s, true, 15, true},
        {"mode 4, right holder reports no discount", 4, {}, u"VENDEDOR"_s, u"Vendedor#1"_s, true, 0, true},
        {"mode 7, a lower-case rights row", 7, {}, u"GERENTE"_s, u"Gerente#1"_s, true, 0, true},
        {"mode 7, administrator", 7, {}, u"ADMIN"_s, u"Admin#2026"_s, true, 100, true},
        {"mode 12, administrator reports nothing", 12, {}, u"ADMIN"_s, u"Admin#2026"_s, true, 0, true},
        {"mode 12, wrong password closes", 12, {}, u"GERENTE"_s, u"nada"_s, false, 0, true},
        {"mode 1, the logged user in any case", 1, {}, u" caixa1 "_s, u"Caixa#2026"_s, true, 0, true},
        {"mode 1, another administrator is refused", 1, {}, u"ADMIN"_s, u"Admin#2026"_s, false, 0, false},
        {"mode 13 with the caller's routine", 13, u"ReimprimiriEntregaImediata1"_s, u"GERENTE"_s, u"Gerente#1"_s,
         true, 0, true},
        {"mode 13 without routine: an empty rights row", 13, {}, u"BRANCO"_s, u"Branco#1"_s, false, 0, true},
        {"mode 13 without routine: administrator", 13, {}, u"ADMIN"_s, u"Admin#2026"_s, true, 0, true},
        {"injected code stays data", 6, {}, u"GERENTE' OR '1'='1"_s, u"Gerente#1"_s, false, 0, false},
        {"injected password stays data", 6, {}, u"GERENTE"_s, u"' OR '1'='1"_s, false, 0, false},
        {"wildcard code", 12, {}, u"GER%"_s, u"Gerente#1"_s, false, 0, true},
    };
    for (const CasoDeLiberacao &k : casos) {
        SCOPED_TRACE(k.nome);
        shell::PedidoDeLiberacao p;
        p.modo = k.modo;
        p.rotina = k.rotina;
        TF_LiberaDesconto d(contexto, p);
        ativar(&d);
        digitar(d, k.usuario, k.senha);
        EXPECT_EQ(d.ok, k.ok);
        EXPECT_EQ(d.descmax, k.descmax);
        EXPECT_EQ(!d.isVisible(), k.fecha);
        // A refusal must leave neither the typed password nor an authoriser behind, also where the
        // dialog has closed.
        if (!k.ok) {
            EXPECT_TRUE(d.Edit2->text().isEmpty());
            EXPECT_TRUE(d.resposta().autorizador.isEmpty());
        } else {
            // The authoriser is trimmed and the box is not: " caixa1 " leaves " CAIXA1 " in Edit1
            // and gives "CAIXA1" here.
            EXPECT_EQ(d.resposta().autorizador, k.usuario.trimmed().toUpper());
        }
        // The code is typed in upper case.
        EXPECT_EQ(d.Edit1->text(), k.usuario.toUpper());
    }
    EXPECT_EQ(caixas.shown().size(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Uses up the free failures of the context's own policy, then shows that the next attempt is held
// back whatever the password.
TEST_P(ReleaseDialogTest, RepeatedFailuresAreBrakedAndShown)
{
    shell::PedidoDeLiberacao p;
    p.modo = shell::ModoDescontoNoPDV;
    TF_LiberaDesconto d(contexto, p);
    ativar(&d);
    // Read from the policy, so the test follows a change of the limit.
    const int livres = contexto.Tentativas().politica().falhasLivres;
    // The code is typed in the first round alone; later rounds pass an empty one and rely on the
    // refused dialog keeping GERENTE in its box.
    for (int i = 0; i < livres; ++i)
        digitar(d, i == 0 ? u"GERENTE"_s : QString(), u"errada"_s);
    EXPECT_TRUE(caixas.shown().isEmpty());
    // Now even the right password waits: the brake's message, the dialog stays.
    caixas.answer(u"OK"_s);
    digitar(d, {}, u"Gerente#1"_s);
    // Exactly one box: the free failures showed none, so it belongs to the last attempt.
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.Edit2->text().isEmpty());
}

// With T_USERSN gone the user can still be found in T_USERS, but his rights cannot be read. The
// error has to end as a refusal with a message, never as a release.
TEST_P(ReleaseDialogTest, DatabaseErrorIsShownAndTheDialogStays)
{
    db().command(u"DROP TABLE T_USERSN"_s);
    shell::PedidoDeLiberacao p;
    p.modo = 7;
    TF_LiberaDesconto d(contexto, p);
    ativar(&d);
    // Given beforehand because the box comes up inside digitar, before it returns.
    caixas.answer(u"OK"_s);
    digitar(d, u"GERENTE"_s, u"Gerente#1"_s);
    EXPECT_EQ(caixas.shown().size(), 1);
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.isVisible());
}

// The sales-order screen's side as the release reaches it.
struct TelaDoPedido final : shell::ITelaDoPedidoDeVendas
{
    void RegistrarAutorizadorDoDesconto(const QString &u) override { UsuAutDesc = u; }
    void RegistrarRequisitante(const QString &u) override { GerRequisitou = u; }
    void RecusarItem() override { ++recusados; }
    int ItemAtual() const override { return 77; }
    int EmpresaDoItemAtual() const override { return 2; }
    // Both start empty, so an empty expectation in the table means that no name was recorded.
    QString UsuAutDesc, GerRequisitou;
    // A counter instead of a flag, so that refusing the same item twice would show.
    int recusados = 0;
};

// The hooks need both the caller's name and the pointer to the order screen; the last part drops
// the name and expects silence.
TEST_P(ReleaseDialogTest, SalesOrderHooks)
{
    struct Caso
    {
        const char *nome;
        int modo;
        QString usuario, senha;
        bool cancelar;
        QString usuAutDesc, gerRequisitou;
        int recusados;
    } casos[] = {
        {"mode 0 records the right holder", 0, u"GERENTE"_s, u"Gerente#1"_s, false, u"GERENTE"_s, {}, 0},
        {"mode 0 records the administrator", 0, u"ADMIN"_s, u"Admin#2026"_s, false, u"ADMIN"_s, {}, 0},
        {"mode 3 records only an administrator", 3, u"ADMIN"_s, u"Admin#2026"_s, false, {}, u"ADMIN"_s, 0},
        {"mode 3 refused records nothing", 3, u"GERENTE"_s, u"Gerente#1"_s, false, {}, {}, 0},
        {"cancel in mode 5 refuses the item", 5, {}, {}, true, {}, {}, 1},
        {"cancel in mode 4 leaves the order", 4, {}, {}, true, {}, {}, 0},
        {"cancel in mode 12 refuses the item", 12, {}, {}, true, {}, {}, 1},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Declared before the dialog, so it is destroyed after it: the request holds its bare
        // address.
        TelaDoPedido tela;
        shell::PedidoDeLiberacao p;
        p.modo = k.modo;
        p.ChamadoPelo = shell::ChamadoPeloPedidoDeVendas;
        p.telaDoPedido = &tela;
        TF_LiberaDesconto d(contexto, p);
        ativar(&d);
        if (k.cancelar) {
            // Cancelling needs no user: the code and the password stay empty.
            d.BitBtn2->setFocus();
            QTest::keyClick(d.BitBtn2, Qt::Key_Return);
        } else {
            digitar(d, k.usuario, k.senha);
        }
        // True for every row, also for GERENTE refused in mode 3, who records nothing.
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(tela.UsuAutDesc, k.usuAutDesc);
        EXPECT_EQ(tela.GerRequisitou, k.gerRequisitou);
        EXPECT_EQ(tela.recusados, k.recusados);
    }
    // Without the caller's name the hooks stay silent.
    TelaDoPedido tela;
    shell::PedidoDeLiberacao p;
    p.modo = 5;
    p.telaDoPedido = &tela;
    TF_LiberaDesconto d(contexto, p);
    ativar(&d);
    d.BitBtn2->click();
    EXPECT_EQ(tela.recusados, 0);
}

TEST_P(ReleaseDialogTest, VerSaldosOpensTheStockOfTheItem)
{
    QList<QVariant> pedidos;
    // A bare QDialog is created under the screen's class name. It declares neither cditem nor
    // empitem, so the values set on it become dynamic properties, which property() reads back.
    contexto.telas.registrar(u"TF_PropItens"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new QDialog(dono);
    });
    // Runs while the stock window is modal. Without the reject the click below would not return.
    modais.expect([&](QWidget *w) {
        pedidos << w->property("cditem") << w->property("empitem");
        static_cast<QDialog *>(w)->reject();
    });
    TelaDoPedido tela;
    shell::PedidoDeLiberacao p;
    p.modo = 3;
    p.verSaldos = true;
    p.cditem = 10;
    p.empitem = 1;
    TF_LiberaDesconto d(contexto, p);
    ativar(&d);
    ASSERT_TRUE(d.VerSaldo->isVisible());
    d.VerSaldo->click();
    // Item first, then company, in the order the handler appended them.
    EXPECT_EQ(pedidos, (QList<QVariant>{10, 1}));

    // Without the stock screen: said so.
    contexto.telas.remover(u"TF_PropItens"_s);
    caixas.answer(u"OK"_s);
    d.VerSaldo->click();
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"Consulta de Estoque"_s));
}

// First the texts and widths a caller sets, then the same dialog through the entry shared by the
// main form.
TEST_P(ReleaseDialogTest, TheCallersTextsAndTheSharedDialogsEntry)
{
    shell::PedidoDeLiberacao p;
    p.modo = 0;
    p.titulo = u"Liberar Desconto no PDV"_s;
    p.grupoInformado = u"Desconto Solicitado"_s;
    p.textoInformado = u"R$ 5.00"_s;
    p.textoConcedido = u"2,00"_s;
    p.larguraDosCampos = 180;
    {
        TF_LiberaDesconto d(contexto, p);
        EXPECT_EQ(d.Lbcaption->text(), p.titulo);
        EXPECT_EQ(d.GroupBox1->title(), p.grupoInformado);
        EXPECT_EQ(d.Label3->text(), p.textoInformado);
        // isHidden instead of isVisible: this dialog is never shown, so isVisible would be false
        // for every child, hidden or not.
        EXPECT_FALSE(d.GroupBox2->isHidden());
        EXPECT_EQ(d.Edit1->width(), 180);
        EXPECT_EQ(d.Edit2->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(d.VerSaldo->isHidden());
    }
    // The request keeps its texts, so the two groups hide in spite of having something to show.
    p.modo = 12;
    p.esconderInformado = true;
    TF_LiberaDesconto d(contexto, p);
    EXPECT_TRUE(d.GroupBox2->isHidden());
    EXPECT_TRUE(d.GroupBox1->isHidden());

    // Through the main form's dialogs, modal; Esc closes with ok false.
    app::forms::TDialogosDoMenu dialogos(contexto, nullptr);
    modais.expect(liberarComoGerente);
    shell::PedidoDeLiberacao q;
    q.modo = shell::ModoDescontoNoPDV;
    const shell::RespostaDaLiberacao r = dialogos.LiberaDesconto(q);
    EXPECT_TRUE(r.ok);
    // GERENTE's own DESCMAX, carried through the returned answer after the dialog itself is gone.
    EXPECT_EQ(r.descmax, 15);
    EXPECT_EQ(r.autorizador, u"GERENTE"_s);
    modais.expect([](QWidget *w) { QTest::keyClick(static_cast<TF_LiberaDesconto *>(w)->Edit1, Qt::Key_Escape); });
    EXPECT_FALSE(dialogos.LiberaDesconto(q).ok);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Opens the dialog by name, without a request: the mode comes from the property Tag and takes
// effect on writing, as the hidden GroupBox2 shows before exec.
TEST_P(ReleaseDialogTest, OpenedByItsClassNameWithItsFieldsAsProperties)
{
    app::forms::setupAppFormsScreens(contexto.telas);
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_LiberaDesconto"_s, contexto, nullptr));
    auto *d = qobject_cast<TF_LiberaDesconto *>(tela.get());
    ASSERT_NE(d, nullptr);
    d->setProperty("Tag", 12);
    d->setProperty("Lbcaption", u"Cancelamento de Item do Atendimento"_s);
    EXPECT_EQ(d->Lbcaption->text(), u"Cancelamento de Item do Atendimento"_s);
    EXPECT_TRUE(d->GroupBox2->isHidden());
    modais.expect(liberarComoGerente);
    d->exec();
    EXPECT_TRUE(d->property("ok").toBool());
    // Mode 12 reports no discount, though GERENTE's limit is 15.
    EXPECT_EQ(d->property("descmax").toDouble(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// TEST_P alone only defines the tests; they run once the suite is instantiated with its
// parameters.
VX_DB_TEST_SUITE(ReleaseDialogTest);

} // namespace
} // namespace vx::test
