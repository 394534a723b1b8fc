/*
 * Drives the installer's window by keys and clicks and checks what the user sees and what a run
 * leaves behind: the database, the launchers, the settings and the connection file. A click on
 * btnInstalar only starts a run, which goes on while the test's code continues, so results are
 * read after terminou(). The boxes shown are collected in dialogs(), and tests clear it before a
 * step whose messages they compare. To check a second start, a test destroys `janela` and builds
 * another over the same temporary home.
 */
#include "tests/installer/forms/InstaladorNaTela.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/VendrixHome.h"
#include "tests/support/GuiFixture.h"
#include "core/util/Setting.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include "vx_source_dir.h"

using namespace vx;
using namespace vx::installer;
using namespace Qt::StringLiterals;

namespace {

using test::CepDeTeste;
using test::InstaladorNaTela;

// The start state is checked first, because the rest changes it. The cases then type into the
// fields key by key, since the masks and the upper case are applied while typing, and the last
// part follows the focus and the switch to PostgreSQL.
TEST_F(InstaladorNaTela, MasksUpperCaseAndEnterWhileTyping)
{
    EXPECT_EQ(QApplication::focusWidget(), janela->edtCNPJEMP) << "the document has the focus at start";
    EXPECT_EQ(janela->lblStatusInstalacao->text(), u"Aguardando início da instalação."_s);
    EXPECT_EQ(janela->lblTempoInstalacao->text(), u"Tempo decorrido: 00:00:00"_s);
    EXPECT_EQ(janela->cbESTEMP->currentText(), u"AC"_s);
    // No item is chosen at start, unlike the state list, which opens on its first entry.
    EXPECT_EQ(janela->cbREGFISC->currentIndex(), -1);
    EXPECT_TRUE(janela->rbSQLite->isChecked());
    EXPECT_FALSE(janela->edtServidor->isEnabled());

    struct Caso
    {
        QLineEdit *campo;
        const char *digitado;
        const char *mostrado;
    };
    // The first three cases share a field: nine digits show an unfinished CPF mask, eleven a
    // complete CPF and fourteen a CNPJ. The company name is raised to upper case, accents
    // included, while the e-mail and the database name stay as typed.
    for (const Caso &c : {Caso{janela->edtCNPJEMP, "529982247", "529.982.247"},
                          Caso{janela->edtCNPJEMP, "52998224725", "529.982.247-25"},
                          Caso{janela->edtCNPJEMP, "11222333000181", "11.222.333/0001-81"},
                          Caso{janela->edtCEPEMP, "69010060", "69.010-060"},
                          Caso{janela->edtFONEMP, "9233334444", "(92) 33334-444"},
                          Caso{janela->confimarFONEMP, "92987654321", "(92) 98765-4321"},
                          Caso{janela->edtDEEMP, "padaria são joão", "PADARIA SÃO JOÃO"},
                          Caso{janela->edtEMAILEMP, "Loja@Exemplo.com", "Loja@Exemplo.com"},
                          Caso{janela->edtBanco, "vendrix_loja", "vendrix_loja"}}) {
        SCOPED_TRACE(c.digitado);
        // The database name belongs to the server's fields, greyed while SQLite is chosen, and a
        // disabled widget takes no keys.
        c.campo->setEnabled(true);
        digitar(c.campo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.mostrado));
    }
    // Thirteen digits keep the text as typed; the fourteenth switches masks.
    digitar(janela->edtCNPJEMP, u"5299822472"_s);
    // Ten digits and three more: the first eleven show as 529.982.247-25 and the "12" trails
    // behind them. With the last 3, the digits 52998224725123 are grouped again as 52, 998, 224,
    // 7251 and 23.
    teclar(janela->edtCNPJEMP, u"512"_s);
    EXPECT_EQ(janela->edtCNPJEMP->text(), u"529.982.247-2512"_s);
    teclar(janela->edtCNPJEMP, u"3"_s);
    EXPECT_EQ(janela->edtCNPJEMP->text(), u"52.998.224/7251-23"_s);

    janela->edtIEEMP->setFocus();
    QTest::keyClick(janela->edtIEEMP, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela->edtFANTEMP) << "Enter moves to the next field";
    janela->cbREGFISC->setFocus();
    // Key_Enter is the keypad's key and Key_Return the main one; both have to move the focus, from
    // a combo as from a text field.
    QTest::keyClick(janela->cbREGFISC, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), janela->edtENDEMP);
    // With its list open, Enter chooses in the list and the focus stays.
    janela->cbESTEMP->setFocus();
    janela->cbESTEMP->showPopup();
    // The keys below go to the list's own view, so it has to be visible first. One step down from
    // "AC" is "AL".
    ASSERT_TRUE(waitUntil([this] { return janela->cbESTEMP->view()->isVisible(); }));
    QTest::keyClick(janela->cbESTEMP->view(), Qt::Key_Down);
    QTest::keyClick(janela->cbESTEMP->view(), Qt::Key_Return);
    processEvents();
    EXPECT_FALSE(janela->cbESTEMP->view()->isVisible());
    EXPECT_EQ(janela->cbESTEMP->currentText(), u"AL"_s);
    // Asked of the window, not of the application: with the popup just closed the window may not
    // be active, and QApplication::focusWidget() would then be null, while the window still
    // remembers its focused child.
    EXPECT_EQ(janela->focusWidget(), janela->cbESTEMP) << "the key was the list's";
    // The offscreen platform hands activation back to no window when a popup closes.
    QApplication::setActiveWindow(janela.get());
    janela->cbESTEMP->setFocus();
    QTest::keyClick(janela->cbESTEMP, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), janela->edtCONTEMP) << "with the list closed Enter moves on";


    janela->rbPostgreSQL->click();
    EXPECT_TRUE(janela->edtServidor->isEnabled());
    // The name typed in the cases above is still there after the switch of database.
    EXPECT_EQ(janela->edtBanco->text(), u"vendrix_loja"_s);
    janela->btnGerarSenha->click();
    // text() gives the real characters even though the field shows them masked, so the length and
    // the equality with the confirmation can be checked.
    EXPECT_EQ(janela->edtSenhaWebuser->text().size(), 20);
    EXPECT_EQ(janela->edtSenhaWebuser->text(), janela->confirmarSenhaWebuser->text());
    EXPECT_EQ(janela->edtSenhaWebuser->echoMode(), QLineEdit::Password);
}

// The caption of the row that holds `campo` (alone or beside its button).
QString legendaDe(QWidget *campo)
{
    // Climbs from the field through its ancestors and searches the group boxes below each one.
    // findChildren() leaves out the object it is called on, so the field's own group is found from
    // that group's parent. A field in no captioned row gives an empty text.
    for (QWidget *w = campo->parentWidget(); w; w = w->parentWidget()) {
        for (QGroupBox *g : w->findChildren<QGroupBox *>()) {
            // Groups laid out in another way have no rows with captions and are passed over.
            auto *f = qobject_cast<QFormLayout *>(g->layout());
            if (!f)
                continue;
            for (int i = 0; i < f->rowCount(); ++i) {
                QLayoutItem *item = f->itemAt(i, QFormLayout::FieldRole);
                QLayoutItem *rotulo = f->itemAt(i, QFormLayout::LabelRole);
                // A row that spans both columns lacks one of the two items.
                if (!item || !rotulo)
                    continue;
                // The field column holds either a widget or a layout. For edtCNPJEMP and
                // btnBuscarCNPJ, which share a row, the layout is searched, and both give "CNPJ".
                bool contem = item->widget() == campo;
                if (QLayout *l = item->layout())
                    contem = contem || l->indexOf(campo) >= 0;
                if (contem)
                    return qobject_cast<QLabel *>(rotulo->widget())->text();
            }
        }
    }
    return {};
}

// The window as its user meets it: caption, header, the groups in order,
// every field under its caption, the lists of the two combos, and Tab
// walking the fields in the order of the groups, then the footer's buttons.
TEST_F(InstaladorNaTela, CaptionsListsAndTabOrder)
{
    EXPECT_EQ(janela->windowTitle(), u"Instalador Vendrix 1.0"_s);
    QStringList rotulos;
    for (QLabel *l : janela->findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Programa de Instalação do Sistema Vendrix"_s));
    QStringList grupos;
    // findChildren() goes through the children in the order they were added, so the list also
    // checks the order of the groups.
    for (QGroupBox *g : janela->findChildren<QGroupBox *>())
        grupos << g->title();
    EXPECT_EQ(grupos, (QStringList{u"Dados Cadastrais"_s, u"Contatos"_s, u"Nota Fiscal"_s, u"Banco de Dados"_s}));

    const std::pair<QWidget *, const char *> legendas[] = {
        {janela->edtCNPJEMP, "CNPJ"}, {janela->btnBuscarCNPJ, "CNPJ"}, {janela->edtIEEMP, "IE"},
        {janela->edtFANTEMP, "Nome Fantasia"}, {janela->edtDEEMP, "Razão Social"}, {janela->edtAPELIDO, "Nome Comercial"},
        {janela->cbREGFISC, "Regime Fiscal"}, {janela->edtENDEMP, "Endereço"}, {janela->edtNUMEMP, "Nº"},
        {janela->edtCOMPLEMP, "Complemento"}, {janela->edtCEPEMP, "CEP"}, {janela->BitBtn1, "CEP"},
        {janela->edtBAIEMP, "Bairro"}, {janela->edtCIDEMP, "Cidade"}, {janela->cbESTEMP, "Estado"},
        {janela->edtCONTEMP, "Nome Completo"}, {janela->edtFONEMP, "DDD + Whatsapp"},
        {janela->confimarFONEMP, "Confirmar DDD + Whatsapp"}, {janela->edtEMAILEMP, "Email"},
        {janela->confirmarEMAILEMP, "Confirmar Email"}, {janela->edtSENHA, "Senha de Login"},
        {janela->confirmarSenha, "Confirmar Senha de Login"}, {janela->edtCERTIFICADO, "Certificado Digital S/N"},
        {janela->edtIDCSC, "ID CSC"}, {janela->edtNRTOKEN, "Token CSC"}, {janela->edtULTNFC, "Última NFC"},
        {janela->edtSERIENFC, "Série NFC"}, {janela->edtULTNFEMP, "Última NFe"}, {janela->edtSERIENFE, "Série NFe"}};
    // Texts outside ASCII, such as "Razão Social", are UTF-8 in the table and are converted before
    // comparing. The object's name in the message tells which entry failed.
    for (const auto &[campo, legenda] : legendas)
        EXPECT_EQ(legendaDe(campo), QString::fromUtf8(legenda)) << campo->objectName().toStdString();
    EXPECT_EQ(janela->btnInstalar->text(), u"Instalar"_s);
    EXPECT_EQ(janela->btnCancelar->text(), u"Cancelar"_s);

    auto itens = [](QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    EXPECT_EQ(itens(janela->cbREGFISC), (QStringList{QString(), u"MEI"_s, u"SN"_s, u"LR"_s, u"LP"_s}));
    // The codes are joined into one text, so a missing, doubled or misplaced state shows up in a
    // single comparison.
    EXPECT_EQ(itens(janela->cbESTEMP).join(u' '),
              u"AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO"_s);
    EXPECT_EQ(janela->edtSENHA->echoMode(), QLineEdit::Password);
    EXPECT_EQ(janela->confirmarSenha->echoMode(), QLineEdit::Password);

    // From rbSQLite the walk goes straight to the footer: the server's fields are greyed while
    // SQLite is chosen, and in an exclusive group of radio buttons Tab stops at the checked one. A
    // new field has to be added here at its place in the walk.
    const QList<QWidget *> ordem{
        janela->edtCNPJEMP, janela->btnBuscarCNPJ, janela->edtIEEMP, janela->edtFANTEMP, janela->edtDEEMP,
        janela->edtAPELIDO, janela->cbREGFISC, janela->edtENDEMP, janela->edtNUMEMP, janela->edtCOMPLEMP,
        janela->edtCEPEMP, janela->BitBtn1, janela->edtBAIEMP, janela->edtCIDEMP, janela->cbESTEMP,
        janela->edtCONTEMP, janela->edtFONEMP, janela->confimarFONEMP, janela->edtEMAILEMP, janela->confirmarEMAILEMP,
        janela->edtSENHA, janela->confirmarSenha, janela->edtCERTIFICADO, janela->edtIDCSC, janela->edtNRTOKEN,
        janela->edtULTNFC, janela->edtSERIENFC, janela->edtULTNFEMP, janela->edtSERIENFE, janela->edtRAIZESICP,
        janela->btnRaizesICP, janela->rbSQLite, janela->btnInstalar, janela->btnCancelar};
    janela->edtCNPJEMP->setFocus();
    QStringList visto{QApplication::focusWidget()->objectName()};
    // Starts at 1 because the first field is already in `visto`. Names are collected and compared
    // at the end, so a failure prints the whole walk and not just the first wrong stop.
    for (int i = 1; i < ordem.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visto << QApplication::focusWidget()->objectName();
    }
    QStringList esperado;
    for (QWidget *w : ordem)
        esperado << w->objectName();
    EXPECT_EQ(visto, esperado);
}

// Each part leaves one thing wrong in a form that is otherwise complete, so exactly one message is
// expected, with the focus on the field to correct. A refusal comes before the run starts: the
// status text is unchanged and no database file is made.
TEST_F(InstaladorNaTela, ValidationSaysWhatIsMissingAndStartsNothing)
{
    preencherContato();
    digitar(janela->confirmarEMAILEMP, u"outro@bompreco.com.br"_s);
    janela->btnInstalar->click();
    EXPECT_EQ(dialogs().texts(), QStringList{u"O e-mail e a confirmação do e-mail são diferentes."_s});
    EXPECT_EQ(QApplication::focusWidget(), janela->confirmarEMAILEMP);
    EXPECT_FALSE(janela->instalando());
    EXPECT_EQ(janela->lblStatusInstalacao->text(), u"Aguardando início da instalação."_s);
    EXPECT_FALSE(QFile::exists(VendrixHome::file(u"vendrix.db"_s)));

    dialogs().clear();
    digitar(janela->confirmarEMAILEMP, u"jose@bompreco.com.br"_s);
    janela->rbPostgreSQL->click();
    // The confirmation stays empty, so the two passwords differ.
    digitar(janela->edtSenhaWebuser, u"uma-senha"_s);
    janela->btnInstalar->click();
    EXPECT_EQ(dialogs().texts(), QStringList{u"A senha do usuário webuser e a confirmação são diferentes."_s});
    EXPECT_EQ(QApplication::focusWidget(), janela->confirmarSenhaWebuser);

    // The shop's own login, as typed, is the one the checks name.
    dialogs().clear();
    EXPECT_EQ(janela->edtUsuarioVendrix->text(), u"webuser"_s) << "the login every installation had";
    // The blank makes the login invalid. The passwords still differ, yet the box is about the
    // login, so the login is checked before them.
    digitar(janela->edtUsuarioVendrix, u"loja centro"_s);
    janela->btnInstalar->click();
    EXPECT_EQ(dialogs().texts(), QStringList{u"Informe um usuário do Vendrix válido: letras, números e \"_\", "
                                             "começando por uma letra."_s});
    EXPECT_EQ(QApplication::focusWidget(), janela->edtUsuarioVendrix);
    dialogs().clear();
    // With a valid login the check gets as far as the passwords again, and its message now names
    // loja_centro instead of webuser.
    digitar(janela->edtUsuarioVendrix, u"loja_centro"_s);
    janela->btnInstalar->click();
    EXPECT_EQ(dialogs().texts(), QStringList{u"A senha do usuário loja_centro e a confirmação são diferentes."_s});

    // "Cancelar" before any run ends the program, by mouse as by the space bar.
    QTest::mouseClick(janela->btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());
    // The window was closed but not destroyed, so it can be shown again to try the button by key.
    janela->show();
    processEvents();
    janela->btnCancelar->setFocus();
    QTest::keyClick(janela->btnCancelar, Qt::Key_Space);
    EXPECT_FALSE(janela->isVisible());
}

// A terminal set up before on a server: the window opens on the database
// its connection file names, so a run again goes to that same database.
TEST_F(InstaladorNaTela, AnEarlierConnectionFileChoosesTheDatabase)
{
    ConfiguracaoDeConexao antiga;
    antiga.Driver = u"PostgreSQL"_s;
    antiga.Servidor = u"servidor-da-loja"_s;
    antiga.Porta = u"6543"_s;
    antiga.Banco = u"loja_centro"_s;
    antiga.Usuario = u"vendrix_centro"_s;
    // Written before the new window is built, because the window takes its first values from the
    // file as it is constructed; the fields are checked without showing it.
    GravarConfiguracaoDeConexao(antiga);
    janela.reset();
    janela = novaJanela();
    EXPECT_TRUE(janela->rbPostgreSQL->isChecked());
    EXPECT_TRUE(janela->edtServidor->isEnabled());
    EXPECT_EQ(janela->edtServidor->text(), u"servidor-da-loja"_s);
    EXPECT_EQ(janela->edtPorta->text(), u"6543"_s);
    EXPECT_EQ(janela->edtBanco->text(), u"loja_centro"_s);
    // The administrator was not among the values written; the field opens with PostgreSQL's usual
    // one.
    EXPECT_EQ(janela->edtAdministrador->text(), u"postgres"_s);
    EXPECT_EQ(janela->edtUsuarioVendrix->text(), u"vendrix_centro"_s) << "the shop's own login";

    // A file from before each shop had its own login: the one it had.
    antiga.Usuario.clear();
    // The earlier file is taken away first, so the next window can read nothing but the one
    // written with an empty Usuario.
    QFile::remove(ArquivoZipDeConexao());
    GravarConfiguracaoDeConexao(antiga);
    janela.reset();
    janela = novaJanela();
    EXPECT_EQ(janela->edtBanco->text(), u"loja_centro"_s);
    EXPECT_EQ(janela->edtUsuarioVendrix->text(), u"webuser"_s);
}

// A fixed border, centred on the screen the window opens on.
TEST_F(InstaladorNaTela, TheWindowHasAFixedSizeAndOpensCentred)
{
    // Sized like a small laptop's screen, the same size the last check on field widths uses.
    QScreen *tela = test::testScreen(1366, 768);
    ASSERT_TRUE(tela);
    janela.reset();
    janela = novaJanela();
    // Opened where that screen lies (the offscreen platform places a window
    // by its position).
    janela->setScreen(tela);
    // Placed at the corner on purpose: if the window did not centre itself on opening, it would
    // still be there.
    janela->move(tela->availableGeometry().topLeft());
    janela->show();
    processEvents();
    // Equal minimum and maximum sizes are what keeps the border fixed.
    EXPECT_EQ(janela->minimumSize(), janela->maximumSize()) << "the user cannot resize it";
    EXPECT_EQ(janela->size(), janela->minimumSize());
    const QPoint meio = tela->availableGeometry().center();
    const QPoint centro = janela->frameGeometry().center();
    // The sum of the horizontal and vertical distances may reach 2 pixels, which allows for
    // rounding when a width or height is odd: one pixel off in each direction still passes.
    EXPECT_LE((centro - meio).manhattanLength(), 2) << centro.x() << "," << centro.y() << " vs " << meio.x() << ","
                                                     << meio.y();
    EXPECT_TRUE(test::InteiraNaTela(janela.get()));
}

TEST_F(InstaladorNaTela, CompanyAndPostalCodeLookups)
{
    // Nothing typed but separators: nothing is asked or said.
    digitar(janela->edtCNPJEMP, u" ./-"_s);
    dialogs().clear();
    janela->btnBuscarCNPJ->click();
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(cnpj.requestCount(), 0);

    digitar(janela->edtCNPJEMP, u"52998224725"_s);
    dialogs().clear();
    janela->btnBuscarCNPJ->click();
    EXPECT_EQ(dialogs().texts(), QStringList{u"Não é possível buscar informações de pessoas físicas!"_s});
    EXPECT_EQ(cnpj.requestCount(), 0) << "a CPF is never looked up";
    // After this message the handler still goes on to the next field, unlike the refusal of a
    // wrong check digit further down, which leaves the focus on the document.
    EXPECT_EQ(QApplication::focusWidget(), janela->edtIEEMP);

    dialogs().clear();
    // The answer is queued before the click that asks for it. It mixes upper and lower case to
    // show how each field stores it: names and address in upper case, the e-mail in lower case and
    // copied to its confirmation.
    cnpj.enqueue(test::StandInResponse::json(
        200, "{\"nome\":\"Loja Exemplo Ltda\",\"fantasia\":\"Exemplo\",\"logradouro\":\"Rua XV\",\"numero\":\"1000\","
             "\"bairro\":\"Centro\",\"municipio\":\"Curitiba\",\"uf\":\"PR\",\"cep\":\"80.010-000\","
             "\"email\":\"Contato@Exemplo.com.br\",\"complemento\":\"SALA 2\",\"telefone\":\"(41) 3333-4444\"}"));
    digitar(janela->edtCNPJEMP, u"11222333000181"_s);
    janela->btnBuscarCNPJ->click();
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(janela->edtDEEMP->text(), u"LOJA EXEMPLO LTDA"_s);
    EXPECT_EQ(janela->edtFANTEMP->text(), u"EXEMPLO"_s);
    EXPECT_EQ(janela->edtENDEMP->text(), u"RUA XV"_s);
    EXPECT_EQ(janela->edtNUMEMP->text(), u"1000"_s);
    EXPECT_EQ(janela->edtBAIEMP->text(), u"CENTRO"_s);
    EXPECT_EQ(janela->edtCIDEMP->text(), u"CURITIBA"_s);
    EXPECT_EQ(janela->cbESTEMP->currentText(), u"PR"_s);
    EXPECT_EQ(janela->edtCEPEMP->text(), u"80.010-000"_s);
    EXPECT_EQ(janela->edtEMAILEMP->text(), u"contato@exemplo.com.br"_s);
    EXPECT_EQ(janela->confirmarEMAILEMP->text(), u"contato@exemplo.com.br"_s);
    EXPECT_EQ(janela->edtFONEMP->text(), u"(41) 33334-444"_s);
    EXPECT_EQ(QApplication::focusWidget(), janela->edtIEEMP);

    dialogs().clear();
    // The last digit is 2 where the valid number ends in 1, so the count stays at 1.
    digitar(janela->edtCNPJEMP, u"11222333000182"_s);
    janela->btnBuscarCNPJ->click();
    ASSERT_EQ(dialogs().texts().size(), 1) << "a wrong check digit is refused before any request";
    EXPECT_EQ(cnpj.requestCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), janela->edtCNPJEMP) << "the handler ends at the refusal";

    // A registry that fails: its message, the fields as they were, and the
    // handler ends there, the focus where it was.
    dialogs().clear();
    cnpj.enqueue(test::StandInResponse{.status = 500});
    digitar(janela->edtCNPJEMP, u"11222333000181"_s);
    janela->btnBuscarCNPJ->click();
    // The count rises, so this time the request was sent and it was the answer that failed.
    EXPECT_EQ(cnpj.requestCount(), 2);
    EXPECT_EQ(dialogs().texts().size(), 1);
    EXPECT_EQ(janela->edtDEEMP->text(), u"LOJA EXEMPLO LTDA"_s);
    EXPECT_EQ(QApplication::focusWidget(), janela->edtCNPJEMP);

    // An empty CEP: nothing is asked, nothing said, the focus stays.
    dialogs().clear();
    // The company lookup filled this field with 80.010-000. Typing an empty text would leave that
    // in place, so it is cleared directly.
    janela->edtCEPEMP->clear();
    janela->edtCEPEMP->setFocus();
    janela->BitBtn1->click();
    EXPECT_TRUE(m_cep->pedidos.isEmpty());
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), janela->edtCEPEMP);

    digitar(janela->edtCEPEMP, u"69010060"_s);
    janela->BitBtn1->click();
    // The field shows 69.010-060, but the lookup is given the digits alone.
    EXPECT_EQ(m_cep->pedidos, QStringList{u"69010060"_s});
    EXPECT_EQ(janela->edtENDEMP->text(), u"RUA HENRIQUE MARTINS"_s);
    EXPECT_EQ(janela->edtBAIEMP->text(), u"CENTRO"_s);
    EXPECT_EQ(janela->cbESTEMP->currentText(), u"AM"_s);
    EXPECT_EQ(QApplication::focusWidget(), janela->edtNUMEMP);
    digitar(janela->edtCEPEMP, u"69999999"_s);
    janela->BitBtn1->click();
    // The lookup throws with a text of its own; the user sees the installer's message instead.
    EXPECT_EQ(dialogs().texts(), QStringList{u"Erro ao consultar CEP!"_s});
    EXPECT_EQ(janela->edtENDEMP->text(), u"RUA HENRIQUE MARTINS"_s) << "a failed lookup changes nothing";
    EXPECT_EQ(QApplication::focusWidget(), janela->edtNUMEMP) << "after a failure too";
}

// The first run has a document that cannot be valid, and the second corrects just that field in
// the same window. Success the second time shows that a failed run leaves the typed data and the
// window usable.
TEST_F(InstaladorNaTela, AFailedRunStopsAtItsStepAndASecondRunCompletes)
{
    preencherContato();
    digitar(janela->edtCNPJEMP, u"123"_s);
    // Made before the runs, because the launcher is copied to the desktop only where that folder
    // exists.
    QDir().mkpath(m_usuario.path() + u"/Desktop"_s);
    janela->btnInstalar->click();
    // The run's start, before its first step is shown.
    EXPECT_EQ(janela->lblStatusInstalacao->text(), u"Iniciando instalação..."_s);
    // Read right after the click, before events are processed, so the first step has not yet moved
    // the bar from 0.
    EXPECT_EQ(janela->pbInstalacao->value(), 0);
    EXPECT_EQ(janela->pbInstalacao->maximum(), 6);
    ASSERT_TRUE(terminou());
    const QString falha = u"Falha durante a instalação: Informe um CPF/CNPJ válido antes de instalar."_s;
    EXPECT_EQ(janela->lblStatusInstalacao->text(), falha);
    // The same text is expected in the status line and in a single box.
    EXPECT_EQ(dialogs().texts(), QStringList{falha});
    EXPECT_EQ(janela->pbInstalacao->value(), 1) << "the bar stays at the failed step";
    EXPECT_EQ(janela->btnInstalar->text(), u"Instalar"_s);
    EXPECT_TRUE(janela->btnInstalar->isEnabled());

    dialogs().clear();
    digitar(janela->edtCNPJEMP, u"11222333000181"_s);
    janela->btnInstalar->click();
    ASSERT_TRUE(terminou());
    // The menu folder lies under XDG_DATA_HOME, which the fixture points at "share" in the
    // temporary home.
    const QString menu = m_usuario.path() + u"/share/applications/vendrix.desktop"_s;
    const QString mesa = m_usuario.path() + u"/Desktop/vendrix.desktop"_s;
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"Parabéns! Instalação do sistema Vendrix concluída com sucesso!\n\nAtalho do Vendrix criado no "
                          "menu de aplicativos (%1) e na área de trabalho (%2)."_s.arg(menu, mesa)});
    EXPECT_EQ(janela->lblStatusInstalacao->text(), u"Instalação concluída com sucesso."_s);
    // The bar must be full at the end, and its range still the six steps it had in the failed run.
    EXPECT_EQ(janela->pbInstalacao->value(), janela->pbInstalacao->maximum());
    EXPECT_EQ(janela->pbInstalacao->maximum(), 6);
    EXPECT_EQ(janela->btnInstalar->text(), u"Fechar"_s);

    // A connection of the test's own to the file the installer wrote, opened once the run has
    // ended.
    Session db(TVendrixDbConnectionInfo{.Driver = tddSQLite, .DriverID = u"SQLite"_s,
                                        .Database = VendrixHome::file(u"vendrix.db"_s)});
    db.open();
    EXPECT_EQ(db.scalar(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = 1"_s).toString(), u"MERCADO BOM PREÇO LTDA"_s);
    EXPECT_EQ(db.scalar(u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 120);
    // The address is stored as typed in the first field, capitals included, though the
    // confirmation was in lower case.
    EXPECT_EQ(db.scalar(u"SELECT EMAILEMP FROM T_EMP WHERE CDEMP = 1"_s).toString(), u"Jose@BomPreco.com.br"_s);
    // The login comes from the contact's name: "josé da silva" gives JOSE, the first word in upper
    // case without its accent. The password is stored as a hash, so it is verified and not
    // compared.
    EXPECT_TRUE(PasswordHash::verify(u"Segredo-1"_s, db.scalar(u"SELECT SENHA FROM T_USERS WHERE CDUSU = 'JOSE'"_s).toString()));
    db.close();

    for (const QString &atalho : {menu, mesa}) {
        // Both launchers have to be exact copies of the one packaged with the program.
        EXPECT_EQ(test::readFile(atalho), test::readFile(QStringLiteral(VX_SOURCE_DIR "/packaging/vendrix.desktop")));
        EXPECT_TRUE(QFile::permissions(atalho) & QFileDevice::ExeOwner) << "a launcher the desktop will start";
    }

    // The same button that started the run now closes the window, as its new caption says.
    janela->btnInstalar->click();
    EXPECT_FALSE(janela->isVisible()) << "\"Fechar\" closes the window";
}

// The footer's buttons by mouse and keys: after a failed run "Cancelar"
// still ends the program; after success there is nothing to cancel, so only
// "Fechar" is left to click, and the space bar on it closes the window.
TEST_F(InstaladorNaTela, AfterSuccessOnlyFecharIsLeftAndItClosesTheWindow)
{
    // The invalid document makes the first run fail, so "Cancelar" can be checked both after a
    // failure and after a success in one window.
    preencherContato();
    digitar(janela->edtCNPJEMP, u"123"_s);
    QTest::mouseClick(janela->btnInstalar, Qt::LeftButton);
    ASSERT_TRUE(terminou());
    EXPECT_EQ(janela->btnInstalar->text(), u"Instalar"_s);
    EXPECT_TRUE(janela->btnCancelar->isEnabled()) << "a failed run can still be given up";

    dialogs().clear();
    digitar(janela->edtCNPJEMP, u"11222333000181"_s);
    digitar(janela->edtCEPEMP, u"01310100"_s);
    EXPECT_EQ(janela->edtCEPEMP->text(), u"01.310-100"_s);
    QTest::mouseClick(janela->btnInstalar, Qt::LeftButton);
    ASSERT_TRUE(terminou());
    ASSERT_EQ(janela->lblStatusInstalacao->text(), u"Instalação concluída com sucesso."_s);
    {
        // The block closes this connection before the window is used again.
        Session db(TVendrixDbConnectionInfo{.Driver = tddSQLite, .DriverID = u"SQLite"_s,
                                            .Database = VendrixHome::file(u"vendrix.db"_s)});
        db.open();
        EXPECT_EQ(db.scalar(u"SELECT CEPEMP FROM T_EMP WHERE CDEMP = 1"_s).toString(), u"01310100"_s)
            << "the CEP shown with its mask is kept in digits";
        // Nothing was typed for these two columns: the installer fills in 55, the model of the
        // NF-e, and 65, that of the NFC-e. Joining them lets one query check both.
        EXPECT_EQ(db.scalar(u"SELECT MODELO || '/' || MODELONFC FROM T_EMP WHERE CDEMP = 1"_s).toString(), u"55/65"_s);
    }
    EXPECT_EQ(janela->btnInstalar->text(), u"Fechar"_s);
    EXPECT_TRUE(janela->btnInstalar->isEnabled());
    EXPECT_FALSE(janela->btnCancelar->isEnabled()) << "nothing is left to cancel beside \"Fechar\"";
    // A click on a disabled button is ignored, so the window has to be still open.
    QTest::mouseClick(janela->btnCancelar, Qt::LeftButton);
    processEvents();
    EXPECT_TRUE(janela->isVisible());
    // Tab walks past the greyed button back to the first field.
    janela->btnInstalar->setFocus();
    QTest::keyClick(janela->btnInstalar, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), janela->btnCancelar);

    janela->btnInstalar->setFocus();
    // The space bar presses the focused button; had it started another run, the window would still
    // be visible.
    QTest::keyClick(janela->btnInstalar, Qt::Key_Space);
    processEvents();
    EXPECT_FALSE(janela->isVisible()) << "the space bar on \"Fechar\" closes the window";
}

// The fixture's home has no Desktop folder, and this test makes none. That must not count as a
// failure: the bar reaches its sixth and last step, and the message gives the reason for the one
// launcher.
TEST_F(InstaladorNaTela, WithoutADesktopFolderTheLauncherGoesToTheMenuAndTheRunSucceeds)
{
    preencherContato();
    janela->btnInstalar->click();
    ASSERT_TRUE(terminou());
    EXPECT_EQ(janela->lblStatusInstalacao->text(), u"Instalação concluída com sucesso."_s);
    EXPECT_EQ(janela->pbInstalacao->value(), 6);
    const QString menu = m_usuario.path() + u"/share/applications/vendrix.desktop"_s;
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"Parabéns! Instalação do sistema Vendrix concluída com sucesso!\n\nAtalho do Vendrix criado no "
                          "menu de aplicativos (%1); este usuário não tem pasta de área de trabalho, por isso nenhum "
                          "atalho foi posto nela."_s.arg(menu)});
    EXPECT_EQ(test::readFile(menu), test::readFile(QStringLiteral(VX_SOURCE_DIR "/packaging/vendrix.desktop")));
    EXPECT_FALSE(QFileInfo::exists(m_usuario.path() + u"/Desktop"_s)) << "no folder made up for it";
    EXPECT_EQ(janela->btnInstalar->text(), u"Fechar"_s);
}

// Without the program on the PATH a launcher would start nothing: none is
// written, and the closing message says why and what to do.
TEST_F(InstaladorNaTela, WithoutTheProgramNoLauncherIsWritten)
{
    // Removes the program that SetUp put in the temporary folder. The change to PATH below lasts
    // until TearDown restores the old value.
    QFile::remove(m_usuario.filePath(u"bin/vendrix"_s));
    // Only this user's own folder on the PATH: the package check installs the
    // program in the machine's folders while other tests run.
    qputenv("PATH", m_usuario.filePath(u"bin"_s).toUtf8());
    // With the desktop folder present, a launcher missing from it can be due only to the missing
    // program.
    QDir().mkpath(m_usuario.path() + u"/Desktop"_s);
    preencherContato();
    janela->btnInstalar->click();
    ASSERT_TRUE(terminou());
    EXPECT_EQ(janela->lblStatusInstalacao->text(), u"Instalação concluída com sucesso."_s);
    // The run itself still succeeds; the lack of the program changes the message and not the
    // result.
    EXPECT_EQ(dialogs().texts(),
              QStringList{u"Parabéns! Instalação do sistema Vendrix concluída com sucesso!\n\nO atalho do Vendrix não foi "
                          "criado: o programa principal (vendrix) não foi encontrado no PATH deste usuário. Instale o "
                          "pacote do Vendrix e execute o instalador de novo."_s});
    EXPECT_FALSE(QFileInfo::exists(m_usuario.path() + u"/share/applications/vendrix.desktop"_s));
    EXPECT_FALSE(QFileInfo::exists(m_usuario.path() + u"/Desktop/vendrix.desktop"_s));
}

// The first run creates the company and its users, and the second meets them in the same file.
// Asserts guard the first one, because without it the second would be an ordinary first
// installation.
TEST_F(InstaladorNaTela, ADatabaseThatHasUsersKeepsThemAndTheMessageSaysSo)
{
    preencherContato();
    janela->btnInstalar->click();
    ASSERT_TRUE(terminou());
    ASSERT_EQ(janela->lblStatusInstalacao->text(), u"Instalação concluída com sucesso."_s);
    ASSERT_TRUE(janela->isVisible());

    // The installer again over the same database, for another company and contact.
    reabrirComOContato();
    // The boxes outlive the window that showed them, so those of the first run are dropped here.
    dialogs().clear();
    digitar(janela->edtDEEMP, u"outra loja ltda"_s);
    digitar(janela->edtCONTEMP, u"maria souza"_s);
    janela->btnInstalar->click();
    ASSERT_TRUE(terminou());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts().first().startsWith(
        u"Instalação do sistema Vendrix concluída.\n\nO banco de dados já tinha usuários cadastrados: a empresa, o "
        "vendedor e o administrador informados não foram gravados. Entre no Vendrix com um usuário já cadastrado."_s))
        << dialogs().texts().first().toStdString();
    // The congratulation belongs to a full installation, and here the typed company and users were
    // not stored.
    EXPECT_FALSE(dialogs().texts().first().contains(u"Parabéns"_s));

    Session db(TVendrixDbConnectionInfo{.Driver = tddSQLite, .DriverID = u"SQLite"_s,
                                        .Database = VendrixHome::file(u"vendrix.db"_s)});
    db.open();
    // Company 1 keeps the name of the first run, and MARIA, the login "maria souza" would have
    // given, is not there.
    EXPECT_EQ(db.scalar(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = 1"_s).toString(), u"MERCADO BOM PREÇO LTDA"_s);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM T_USERS WHERE CDUSU = 'MARIA'"_s).toInt(), 0);
    db.close();
}

// The file of the ICP-Brasil authorities: chosen with "..." it becomes the
// terminal's setting; one that holds no certificate stops the run at its
// first step, naming the file and where it is set later; none at all
// installs and the closing message says that supplier XML waits for one.
TEST_F(InstaladorNaTela, TheAuthoritiesFileIsAskedCheckedAndKept)
{
    qunsetenv("VENDRIX_ICPBRASIL_CA");
    // Qt keeps the user's settings file of the first test for the process.
    const Setting &raizes = dfe::SettingRaizesICPBrasil();
    // Start without a setting: the value is shared by the whole process, so an earlier run could
    // have left one.
    raizes.remove();
    const QString boa = test::TestIcpBrasil::instance().caFile();
    const QString ruim = m_usuario.filePath(u"nada.pem"_s);
    {
        // Leaving the block closes the file, so its text is on disk before the installer reads it.
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um certificado\n");
    }
    preencherContato();
    EXPECT_TRUE(raizes.text().isEmpty());

    dialogs().clear();
    // Replaces the valid file that preencherContato typed.
    digitar(janela->edtRAIZESICP, ruim);
    janela->btnInstalar->click();
    ASSERT_TRUE(terminou());
    ASSERT_EQ(dialogs().texts().size(), 1);
    const QString falha = dialogs().texts().first();
    EXPECT_TRUE(falha.startsWith(u"Falha durante a instalação: Autoridades ICP-Brasil: "_s)) << falha.toStdString();
    EXPECT_TRUE(falha.contains(ruim)) << falha.toStdString();
    EXPECT_TRUE(falha.endsWith(dfe::CadeiaICPBrasil::OndeConfigurar)) << falha.toStdString();
    EXPECT_EQ(janela->pbInstalacao->value(), 1) << "refused at the first step";
    EXPECT_FALSE(QFileInfo::exists(VendrixHome::file(u"vendrix.db"_s))) << "nothing installed";
    // A refused file must not be kept, or the next window would offer it.
    EXPECT_TRUE(raizes.text().isEmpty());

    // Nothing typed: the run completes and says what is missing.
    dialogs().clear();
    janela->edtRAIZESICP->clear();
    janela->btnInstalar->click();
    ASSERT_TRUE(terminou());
    ASSERT_EQ(dialogs().texts().size(), 1);
    // Only the start is compared, because the part about the launchers follows. The missing file
    // does not make the run fail; it adds this paragraph to the message.
    EXPECT_TRUE(dialogs().texts().first().startsWith(
        u"Parabéns! Instalação do sistema Vendrix concluída com sucesso!\n\nNenhum arquivo das autoridades da "
        "ICP-Brasil foi informado: sem ele o Vendrix não importa XML de fornecedores, cuja assinatura não pode ser "
        "conferida. "_s + dfe::CadeiaICPBrasil::OndeConfigurar + u"\n\n"_s))
        << dialogs().texts().first().toStdString();
    EXPECT_TRUE(raizes.text().isEmpty());

    // The chooser's answer, on a terminal installed again.
    reabrirComOContato();
    // preencherContato has typed this same file already. Emptying the field proves that the path
    // checked below comes from the chooser.
    janela->edtRAIZESICP->clear();
    QString filtro;
    // Stands in for the file dialog and notes the filter it is given. It refers to the test's own
    // variables, so they have to outlive the window that holds it.
    janela->EscolherArquivo = [&](const QString &f) {
        filtro = f;
        return boa;
    };
    janela->btnRaizesICP->click();
    EXPECT_TRUE(filtro.contains(u"*.pem"_s)) << filtro.toStdString();
    EXPECT_EQ(janela->edtRAIZESICP->text(), boa);
    dialogs().clear();
    janela->btnInstalar->click();
    ASSERT_TRUE(terminou());
    ASSERT_EQ(dialogs().texts().size(), 1);
    // With the file set, the paragraph about the authorities is gone from the closing message.
    EXPECT_FALSE(dialogs().texts().first().contains(u"ICP-Brasil"_s)) << dialogs().texts().first().toStdString();
    EXPECT_EQ(raizes.text(), boa) << "the terminal's setting, read by the supplier imports";

    // The next window shows the file already trusted.
    janela.reset();
    // A new window reads the setting as it is built, so a later installation does not ask for the
    // file again.
    janela = novaJanela();
    EXPECT_EQ(janela->edtRAIZESICP->text(), boa);
}

TEST_F(InstaladorNaTela, AtTheOpeningSizeEveryFieldHoldsADocumentAndTheWindowFitsTheScreen)
{
    // Takes the size the layout asks for, which the checks below then measure.
    janela->adjustSize();
    processEvents();
    const QFontMetrics fm(janela->edtCNPJEMP->font());
    // The width of a full CNPJ with its mask, 18 characters, in the fields' own font. Each text
    // field is held to it, the short ones included, so the limit follows the font and not a fixed
    // number of pixels.
    const int documento = fm.horizontalAdvance(u"00.000.000/0000-00"_s);
    for (QLineEdit *e : janela->findChildren<QLineEdit *>())
        EXPECT_GE(e->width(), documento) << e->objectName().toStdString() << " is " << e->width() << " px wide";
    EXPECT_LE(janela->width(), 1366);
    // The frame is counted here, since the title bar takes height from the screen too.
    EXPECT_LE(janela->frameGeometry().height(), 768);
}

} // namespace

namespace {

// Closing while a step runs: the window stays until that step ends, then
// the run stops there and the window closes without a failure box.
TEST_F(InstaladorNaTela, ClosingDuringAStepWaitsForItsEnd)
{
    // The run has to be caught in the middle of a step, so the test makes the second step last,
    // closes the window during it and checks the state before and after its end.
    preencherContato();
    janela->rbPostgreSQL->click();
    // Nothing listens on port 1: the second step keeps trying meanwhile.
    digitar(janela->edtServidor, u"127.0.0.1"_s);
    digitar(janela->edtPorta, u"1"_s);
    janela->btnGerarSenha->click();
    // Far more than the 2 the fixture sets, so the step is still trying when the window is asked
    // to close.
    janela->tentativas = {50, 100};
    janela->btnInstalar->click();
    // The bar shows the number of the step in progress, so 2 means the connection attempts have
    // begun.
    ASSERT_TRUE(waitUntil([this] { return janela->pbInstalacao->value() == 2; }, 60000));
    // While a step runs: its number and caption, "Instalar" greyed under the
    // hourglass, "Cancelar" still there to end the program.
    EXPECT_EQ(janela->lblStatusInstalacao->text(), u"Etapa 2/6: Criando o usuário de acesso e o banco no PostgreSQL."_s);
    EXPECT_EQ(janela->pbInstalacao->maximum(), 6);
    EXPECT_FALSE(janela->btnInstalar->isEnabled());
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(janela->btnCancelar->isEnabled());
    // The request is noted and not carried out: the window stays, and the status line says that it
    // will end with the current step.
    janela->close();
    EXPECT_TRUE(janela->isVisible()) << "not while a step runs";
    EXPECT_TRUE(janela->instalando());
    EXPECT_EQ(janela->lblStatusInstalacao->text(), u"Encerrando ao fim da etapa atual..."_s);
    ASSERT_TRUE(terminou());
    EXPECT_FALSE(janela->isVisible()) << "closed once the step ended";
    // overrideCursor() is null once the hourglass has been taken off.
    EXPECT_FALSE(QApplication::overrideCursor()) << "the default cursor is back";
    // The step could not reach a server, yet no failure is shown, because the user had already
    // asked to leave.
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u'|').toStdString();
    // This file would exist only if the run had gone on past the second step.
    EXPECT_FALSE(QFile::exists(ArquivoZipDeConexao())) << "no later step ran";
}

} // namespace
