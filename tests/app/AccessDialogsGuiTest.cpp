/*
 * Drives two modal dialogs with synthetic keys and clicks and checks what they hand to their
 * callers. The first fixture opens an SQLite database inside a scoped home and seeds two
 * salespeople and one user; its tests build the confirmation dialog over that session and a shared
 * attempts counter. The second needs no database and checks which strings the send dialog writes
 * back. Code that must act inside a modal loop is queued with modals().expect before the call that
 * opens it, because that call blocks until the dialog closes. Message boxes are recorded by
 * dialogs(), so assertions read the texts afterwards.
 */
#include "core/shell/RegistroDeTelas.h"
#include "app/TF_AutenticaEnvio.h"
#include "app/TFrnConfirmaVendedor.h"
#include "app/TListaDeBusca.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/entities/TT_USERS.h"
#include "core/entities/TT_VENDE.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/PasswordHash.h"
#include "core/util/VendrixHome.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace vx;
using namespace vx::app;

namespace {

// Time stands still until a test assigns agora, so a waiting period can be crossed without
// sleeping.
class RelogioParado : public Clock
{
public:
    QDateTime now() const override { return agora; }
    QDateTime agora = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
};

// Seeds salesperson 7 (type I), salesperson 8 (type E) and the user CAIXA1, whose code comes from
// the database. Every test starts from these rows, and some depend on there being exactly two
// salespeople.
class ConfirmaVendedorTest : public test::GuiTest
{
protected:
    void SetUp() override
    {
        // Repeated in TearDown: each test has its own home directory, so connection settings must
        // not carry over from one test to the next.
        EsquecerConfiguracaoDeConexao();
        // Must come before the inserts: they need t_vende and t_users, and no other statement here
        // creates them.
        GarantirBancoEmbutido();
        TVendrixDbConnectionInfo info;
        info.Driver = tddSQLite;
        info.Database = VendrixHome::file(QStringLiteral("vendrix.db"));
        ConfiguraFDConnection(info, &m_db);
        m_db.open();
        // The name is padded on both sides on purpose; the dialog is expected to show and hand
        // over "ANA PAULA" without the spaces.
        vendedor(7, QStringLiteral("  ANA PAULA "), QStringLiteral("ana#2026"), QStringLiteral("I"));
        vendedor(8, QStringLiteral("BETO"), QStringLiteral("beto#2026"), QStringLiteral("E"));
        TT_USERS u;
        u.SetCDUSU(QStringLiteral("CAIXA1"));
        u.SetDEUSU(QStringLiteral("CAIXA DA FRENTE"));
        u.SetSENHA(QStringLiteral("caixa#2026"));
        u.SetATIVO(QStringLiteral("S"));
        orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(m_db)).Insert(u);
        // No code was set on the entity, so it is read back by login. Tests use this member
        // instead of a literal number.
        m_codigoDoCaixa = m_db.scalar(QStringLiteral("SELECT codigo FROM t_users WHERE cdusu = 'CAIXA1'")).toInt();
        // Boxes are answered with OK by default, so a message raised in the middle of a test does
        // not wait for a person.
        dialogs().setDefaultAnswer(QStringLiteral("OK"));
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
    }
    // Writes with raw SQL, so the password has to be hashed here; the dialog accepts only hashes
    // from this column. The company is always 1.
    void vendedor(int codigo, const QString &nome, const QString &senha, const QString &tipo)
    {
        m_db.command(QStringLiteral("INSERT INTO t_vende (cdven, cdemp, deven, senha, tipoven) VALUES (?, 1, ?, ?, ?)"),
                     {codigo, nome, PasswordHash::hash(senha), tipo});
    }
    // Types the code and presses Enter, as a person would.
    static void codigo(TFrnConfirmaVendedor &d, const QString &texto)
    {
        // Key clicks insert into the existing text, so a code left from an earlier step would
        // otherwise be joined to the new one.
        d.Edit1->clear();
        d.Edit1->setFocus();
        QTest::keyClicks(d.Edit1, texto);
        QTest::keyClick(d.Edit1, Qt::Key_Return);
    }
    static void confirmar(TFrnConfirmaVendedor &d, const QString &senha)
    {
        // Replaces whatever an earlier attempt left in the field, so wrong and right passwords can
        // be tried in turn on one dialog.
        d.Edit2->setText(senha);
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
    }

    // Declaration order matters: members are destroyed in reverse, so the session goes before the
    // home that holds its database file, and the attempts counter before the clock it was built
    // from.
    test::ScopedHome m_home;
    Session m_db;
    RelogioParado m_relogio;
    ControleDeTentativas m_tentativas{m_relogio};
    int m_codigoDoCaixa = 0;
};

TEST_F(ConfirmaVendedorTest, SalespersonModeHandsTheConfirmedNameOver)
{
    TFrnConfirmaVendedor d(m_db, m_tentativas);
    // Tag 1 is the salesperson-only mode: the "not a salesperson" choice is hidden, and confirming
    // calls AoConfirmarVendedor instead of opening the agenda.
    d.Tag = 1;
    QString confirmado;
    d.AoConfirmarVendedor = [&](const QString &nome) { confirmado = nome; };
    std::unique_ptr<TT_VENDE> vendedor;
    modals().expect([&](QWidget *w) {
        ASSERT_EQ(w, &d);
        EXPECT_TRUE(d.rbNaoVendedor->isHidden()) << "a salesperson cannot say otherwise here";
        EXPECT_TRUE(d.testAttribute(Qt::WA_WState_Visible));
        // Blank code first.
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
        EXPECT_EQ(dialogs().texts().last(), QStringLiteral("Informe o seu Código de Vendedor!"));
        codigo(d, QStringLiteral("7"));
        EXPECT_EQ(d.lbnome->text(), u"ANA PAULA");
        EXPECT_EQ(d.tipoven, 1);
        confirmar(d, QStringLiteral("ana#2027"));
        EXPECT_EQ(dialogs().texts().last(), QStringLiteral("Senha não confere!"));
        // A wrong password leaves the dialog open and unconfirmed, which lets the same handler try
        // again below.
        EXPECT_FALSE(d.passou);
        EXPECT_TRUE(d.isVisible());
        // The password is taken trimmed.
        confirmar(d, QStringLiteral(" ana#2026 "));
    });
    vendedor = d.execute();
    EXPECT_TRUE(d.passou);
    EXPECT_EQ(confirmado, u"ANA PAULA");
    ASSERT_TRUE(vendedor);
    EXPECT_EQ(vendedor->CDVEN(), 7);
    EXPECT_EQ(dialogs().shown().last().kind, DialogRequest::Kind::Informacao) << "the platform's plain box";
}

TEST_F(ConfirmaVendedorTest, CodeFieldTakesOnlyDigits)
{
    TFrnConfirmaVendedor d(m_db, m_tentativas);
    d.show();
    d.Edit1->setFocus();
    QTest::keyClicks(d.Edit1, QStringLiteral("8a"));
    EXPECT_EQ(d.Edit1->text(), u"8");
    // Compares the whole list, so the accepted digit must raise no message and the rejected letter
    // exactly one.
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("\rInforme somente números!")});
    // Pasted text is held to the same rule.
    d.Edit1->clear();
    // insert() sends no key events, so a filter on key presses alone would miss it. The text is
    // refused whole: "x9" leaves the field empty, not "9".
    d.Edit1->insert(QStringLiteral("x9"));
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    // The salesperson's type: anything but "I" is 2.
    codigo(d, QStringLiteral("8"));
    EXPECT_EQ(d.lbnome->text(), u"BETO");
    EXPECT_EQ(d.tipoven, 2);
    // Esc leaves without confirming.
    QTest::keyClick(d.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.passou);
}

TEST_F(ConfirmaVendedorTest, AUserCodeOpensTheAgendaForThatUser)
{
    QVariantMap recebido;
    TFrnConfirmaVendedor d(m_db, m_tentativas);
    // Stands in for the agenda screen. The dialog passes its data as properties on the returned
    // widget, so a plain QDialog is enough to receive them.
    d.CriarAgenda = [](QWidget *dono) {
        auto *a = new QDialog(dono);
        a->setObjectName(QStringLiteral("AgendaDeTeste"));
        return a;
    };
    d.equipamento = 44;
    d.codcli = 12;
    modals().expect([&](QWidget *) {
        QTest::mouseClick(d.btnConfirmar, Qt::LeftButton);
        // Without Tag 1 the blank-code message asks for an access code, since either a salesperson
        // or a user may answer.
        EXPECT_EQ(dialogs().texts().last(), QStringLiteral("Informe o seu Código de Acesso!"));
        d.rbNaoVendedor->click();
        // A number that is no user's code: no name, and confirming does nothing.
        codigo(d, QStringLiteral("999"));
        EXPECT_TRUE(d.lbnome->text().isEmpty());
        // Counts the boxes beforehand, so the check below proves that confirming without a name
        // adds no message at all.
        const int caixas = int(dialogs().shown().size());
        confirmar(d, QStringLiteral("caixa#2026"));
        EXPECT_EQ(dialogs().shown().size(), caixas);
        EXPECT_TRUE(d.isVisible());
        codigo(d, QString::number(m_codigoDoCaixa));
        EXPECT_EQ(d.lbnome->text(), u"CAIXA1");
        // Queued from inside the first handler, before the confirmation that opens the agenda. The
        // properties are copied while the agenda is still alive, and accept() ends its loop.
        modals().expect([&](QWidget *agenda) {
            for (const char *p : {"Panel3", "cdven", "equipamento", "codcli"})
                recebido[QString::fromLatin1(p)] = agenda->property(p);
            static_cast<QDialog *>(agenda)->accept();
        });
        // The agenda's own modal loop must start after this handler returns.
        QTimer::singleShot(0, &d, [&] { confirmar(d, QStringLiteral("caixa#2026")); });
    });
    d.execute();
    EXPECT_TRUE(d.passou);
    // The header carries the login, not the description "CAIXA DA FRENTE", and cdven carries the
    // user's code.
    EXPECT_EQ(recebido.value(QStringLiteral("Panel3")).toString(), u"CAIXA1");
    EXPECT_EQ(recebido.value(QStringLiteral("cdven")).toString(), QString::number(m_codigoDoCaixa));
    EXPECT_EQ(recebido.value(QStringLiteral("equipamento")).toInt(), 44);
    EXPECT_EQ(recebido.value(QStringLiteral("codcli")).toInt(), 12);
}

TEST_F(ConfirmaVendedorTest, AUserPickedWithF2IsThatUserAlsoWhenASalespersonHasTheSameNumber)
{
    // The user's code is generated; if it were 7 or 8, the insert below would clash with a seeded
    // salesperson.
    ASSERT_NE(m_codigoDoCaixa, 7);
    ASSERT_NE(m_codigoDoCaixa, 8);
    vendedor(m_codigoDoCaixa, QStringLiteral("OUTRA PESSOA"), QStringLiteral("outra#2026"), QStringLiteral("E"));
    QString cabecalho;
    TFrnConfirmaVendedor d(m_db, m_tentativas);
    d.CriarAgenda = [](QWidget *dono) { return new QDialog(dono); };
    d.show();
    // First typed as a salesperson's number: that salesperson.
    codigo(d, QString::number(m_codigoDoCaixa));
    EXPECT_EQ(d.lbnome->text(), u"OUTRA PESSOA");
    // Then "Não sou Vendedor" and the user picked from the list: the same
    // number, another person.
    d.rbNaoVendedor->click();
    modals().expect([&](QWidget *w) {
        auto *lista = qobject_cast<TListaDeBusca *>(w);
        ASSERT_TRUE(lista);
        QTest::keyClicks(lista->EditFiltro, QStringLiteral("caixa1"));
        QTest::keyClick(lista->EditFiltro, Qt::Key_Return);
    });
    QTest::keyClick(d.Edit1, Qt::Key_F2);
    EXPECT_EQ(d.Edit1->text(), QString::number(m_codigoDoCaixa));
    EXPECT_EQ(d.lbnome->text(), u"CAIXA1");
    modals().expect([&](QWidget *agenda) {
        cabecalho = agenda->property("Panel3").toString();
        static_cast<QDialog *>(agenda)->accept();
    });
    // The two people sharing the number have different passwords, so this one passes only if the
    // dialog kept the picked user rather than looking the number up again among salespeople.
    confirmar(d, QStringLiteral("caixa#2026"));
    EXPECT_TRUE(d.passou);
    EXPECT_EQ(cabecalho, u"CAIXA1");
    EXPECT_FALSE(dialogs().texts().contains(QStringLiteral("Senha não confere!")));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_F(ConfirmaVendedorTest, WithoutTheAgendaScreenTheDialogSaysSo)
{
    // CriarAgenda is left unset. The confirmation still counts and the dialog still closes; only
    // the message replaces the agenda.
    TFrnConfirmaVendedor d(m_db, m_tentativas);
    d.show();
    codigo(d, QStringLiteral("8"));
    confirmar(d, QStringLiteral("beto#2026"));
    EXPECT_TRUE(d.passou);
    EXPECT_EQ(dialogs().texts().last(), shell::RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Agenda")));
    EXPECT_FALSE(d.isVisible());
}

TEST_F(ConfirmaVendedorTest, OnlySaltedHashesMatchAndGuessingIsBraked)
{
    TFrnConfirmaVendedor d(m_db, m_tentativas);
    d.Tag = 1;
    d.show();
    // A value written straight into the column (not a hash) is never a password.
    m_db.command(QStringLiteral("UPDATE t_vende SET senha = '1234' WHERE cdven = 8"));
    codigo(d, QStringLiteral("8"));
    confirmar(d, QStringLiteral("1234"));
    EXPECT_EQ(dialogs().texts().last(), QStringLiteral("Senha não confere!"));
    EXPECT_FALSE(d.passou);

    codigo(d, QStringLiteral("7"));
    // Uses up the free failures. The next attempt is refused even with the right password, so the
    // brake is checked before the password result counts.
    for (int i = 0; i < ControleDeTentativas::DoLogin.falhasLivres; ++i)
        confirmar(d, QStringLiteral("chute%1").arg(i));
    confirmar(d, QStringLiteral("ana#2026"));
    EXPECT_TRUE(dialogs().texts().last().startsWith(QStringLiteral("Muitas tentativas de acesso sem sucesso.")));
    EXPECT_FALSE(d.passou);
    // Two seconds on the stopped clock are enough for the same password to be accepted, and the
    // refused attempt has not pushed the wait beyond that.
    m_relogio.agora = m_relogio.agora.addSecs(2);
    confirmar(d, QStringLiteral("ana#2026"));
    EXPECT_TRUE(d.passou);
}

TEST_F(ConfirmaVendedorTest, F2ListsSalespeopleOrUsersAndFillsTheCode)
{
    TFrnConfirmaVendedor d(m_db, m_tentativas);
    d.show();
    modals().expect([&](QWidget *w) {
        auto *lista = qobject_cast<TListaDeBusca *>(w);
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->Grade->horizontalHeaderItem(0)->text(), u"Nome");
        EXPECT_EQ(lista->Grade->rowCount(), 2);
        // The columns follow what they show: the names whole, the short
        // code not stretched over the rest.
        const QAbstractItemView *grade = lista->Grade;
        EXPECT_GE(lista->Grade->columnWidth(0), grade->sizeHintForColumn(0));
        EXPECT_GE(lista->Grade->columnWidth(1), grade->sizeHintForColumn(1));
        EXPECT_LT(lista->Grade->columnWidth(1), lista->Grade->columnWidth(0));
        EXPECT_EQ(lista->Grade->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        EXPECT_EQ(lista->Grade->horizontalHeader()->sectionResizeMode(1), QHeaderView::ResizeToContents);
        // Lower-case "bet" leaves only BETO, so Enter takes that row and its code 8 lands in the
        // field.
        QTest::keyClicks(lista->EditFiltro, QStringLiteral("bet"));
        EXPECT_EQ(lista->Grade->rowCount(), 1);
        QTest::keyClick(lista->EditFiltro, Qt::Key_Return);
    });
    d.Edit1->setFocus();
    QTest::keyClick(d.Edit1, Qt::Key_F2);
    EXPECT_EQ(d.Edit1->text(), u"8");

    d.rbNaoVendedor->click();
    modals().expect([&](QWidget *w) {
        auto *lista = qobject_cast<TListaDeBusca *>(w);
        ASSERT_TRUE(lista);
        EXPECT_EQ(lista->Grade->horizontalHeaderItem(0)->text(), u"Login");
        QTest::keyClicks(lista->EditFiltro, QStringLiteral("caixa1"));
        ASSERT_EQ(lista->Grade->rowCount(), 1);
        QTest::keyClick(lista->EditFiltro, Qt::Key_Return);
    });
    // The button opens the same list as F2, now over users because of the radio button.
    QTest::mouseClick(d.btnBusca, Qt::LeftButton);
    EXPECT_EQ(d.Edit1->text(), QString::number(m_codigoDoCaixa));
    // Esc in the list keeps the code as it was.
    modals().expect([&](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QTest::mouseClick(d.btnBusca, Qt::LeftButton);
    EXPECT_EQ(d.Edit1->text(), QString::number(m_codigoDoCaixa));
}

class AutenticaEnvioTest : public test::GuiTest
{
};

TEST_F(AutenticaEnvioTest, SendHandsBothValuesOverAsTyped)
{
    // Tags 3 and 4 deliver the values and 5 does not. The spaces in the first case must survive,
    // unlike in the confirmation dialog, which trims the password.
    const struct
    {
        const char *nome;
        int tag;
        QString usuario, senha;
        bool entrega;
    } casos[] = {
        {"mail marketing", 3, QStringLiteral(" loja@exemplo.com.br "), QStringLiteral("s3nh@ "), true},
        {"receivables report", 4, QStringLiteral("cobranca"), QStringLiteral("x"), true},
        {"empty fields", 3, QString(), QString(), true},
        {"another screen", 5, QStringLiteral("u"), QStringLiteral("p"), false},
    };
    for (const auto &c : casos) {
        // Non-empty starting values tell an empty delivery from none: the "empty fields" case must
        // end with "", while tag 5 must still hold "antes". Both strings are declared before the
        // dialog that writes to them, so they outlive it.
        QString login = QStringLiteral("antes"), senha = QStringLiteral("antiga");
        TF_AutenticaEnvio d;
        d.Tag = c.tag;
        d.DefinirDestino(login, senha);
        modals().expect([&](QWidget *) {
            EXPECT_EQ(d.EdtSenha->echoMode(), QLineEdit::Password);
            // Focus moves only inside the active window; under a loaded run
            // the dialog may not have been activated yet.
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d)) << c.nome;
            d.EdtUsuario->setFocus();
            QTest::keyClicks(d.EdtUsuario, c.usuario);
            QTest::keyClick(d.EdtUsuario, Qt::Key_Return);
            // Enter in the user field moves on to the password instead of sending.
            EXPECT_EQ(d.focusWidget(), d.EdtSenha) << c.nome;
            QTest::keyClicks(d.EdtSenha, c.senha);
            QTest::mouseClick(d.btnEnviar, Qt::LeftButton);
        });
        d.exec();
        EXPECT_EQ(login, c.entrega ? c.usuario : QStringLiteral("antes")) << c.nome;
        EXPECT_EQ(senha, c.entrega ? c.senha : QStringLiteral("antiga")) << c.nome;
    }
}

TEST_F(AutenticaEnvioTest, ClosingOrCancellingHandsNothingOver)
{
    for (const bool cancelar : {false, true}) {
        QString login = QStringLiteral("antes"), senha = QStringLiteral("antiga");
        TF_AutenticaEnvio d;
        // Uses a tag that does deliver on send, so unchanged strings can only come from the way
        // the dialog was left.
        d.Tag = 3;
        d.DefinirDestino(login, senha);
        modals().expect([&](QWidget *) {
            // Both fields are filled with new values first; otherwise a wrongful delivery could go
            // unnoticed.
            d.EdtUsuario->setText(QStringLiteral("outro"));
            d.EdtSenha->setText(QStringLiteral("outra"));
            if (cancelar)
                QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
            else
                d.close();
        });
        d.exec();
        EXPECT_EQ(login, u"antes");
        EXPECT_EQ(senha, u"antiga");
    }
}

} // namespace
