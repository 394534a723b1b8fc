#include "app/TF_cadusu.h"
#include "app/Tf_CadUsuariosSub.h"

#include "core/shell/AcessoDoUsuarioNaPlataforma.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/util/Currency.h"
#include "tests/app/forms/TelaComBanco.h"
#include "tests/support/StandIn.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// No platform configured: the save's platform step skips.
class SemPlataforma final : public shell::IRegistroDeAcessosDoUsuario
{
public:
    QString Endereco() const override { return {}; }
    bool Pingar(const QString &) override { return false; }
    QString Checar(const TRegistroUsuario &) override { return {}; }
    void Inserir(const TRegistroUsuario &) override {}
    void Atualizar(const TRegistroUsuario &) override {}
};

// The platform's client over the stand-in on 127.0.0.1, whose host the ping
// of this test reaches without ICMP.
class PlataformaNoStandIn final : public shell::RegistroDeAcessosDoUsuario
{
public:
    using RegistroDeAcessosDoUsuario::RegistroDeAcessosDoUsuario;
    bool Pingar(const QString &host) override { return host == u"127.0.0.1"; }
};

class UserAccountsGuiTest : public TelaComBancoTest
{
protected:
    void PrepararATela() override
    {
        EntrarNaMatriz(u"ADM"_s, {});
        contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
        for (const char *tabela : {"T_BCO", "T_VENDE", "T_TECNICO", "T_SUBDEP"})
            db().command(u"DELETE FROM %1"_s.arg(QString::fromLatin1(tabela)));
        // In this order: the bearers are listed as they were registered.
        for (const auto &[cdban, deban, ativo] : {std::tuple{"341", " ITAU ", "S"}, std::tuple{"237", "BRADESCO", "N"},
                                                  std::tuple{"1", "BANCO DO BRASIL", "S"}})
            db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES (?, ?, ?)"_s,
                         {QString::fromLatin1(cdban), QString::fromLatin1(deban), QString::fromLatin1(ativo)});
        db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, ATIVOSN) VALUES (1, 1, 'ANA', 'S'), (2, 1, 'BETO', 'S'), "
                     "(3, 1, 'VELHO', 'N')"_s);
        db().command(u"INSERT INTO T_TECNICO (AUTOCOD, NOME) VALUES (5, 'CARLOS'), (6, 'ALICE')"_s);
        db().command(u"INSERT INTO T_SUBDEP (CDSBDEP, CDEMP, DESBDEP) VALUES (7, 1, 'EXPEDICAO'), (8, 1, 'CAIXA')"_s);
        shell::ContasDeUsuario(db(), contexto.direitos, m_relogio)
            .NovoUsuario(u"JOAO"_s, u"Joao"_s, u"senha12"_s, true);
    }
    void TearDown() override
    {
        tela.reset();
        TelaComBancoTest::TearDown();
    }

    app::TF_cadusu &abrir()
    {
        tela = std::make_unique<app::TF_cadusu>(contexto);
        tela->DefinirRegistro([] { return std::make_unique<SemPlataforma>(); });
        tela->show();
        return *tela;
    }
    // The user typed into the code field and left.
    void escolher(const QString &usuario) { DigitarESair(tela->usu->lineEdit(), usuario); }
    // A line of a list chosen from the keyboard: its first characters typed.
    static void escolherLinha(QComboBox *lista, const QString &linha)
    {
        lista->setFocus();
        if (linha.isEmpty())
            QTest::keyClick(lista, Qt::Key_Home);
        else
            QTest::keyClicks(lista, linha.left(3));
        ASSERT_EQ(lista->currentText(), linha);
    }
    void salvar()
    {
        dialogs.answer(u"Sim"_s);
        QTest::mouseClick(tela->bSalvar, Qt::LeftButton);
    }
    QVariant coluna(const char *nome)
    {
        return db().scalar(u"SELECT %1 FROM T_USERS WHERE CDUSU = 'JOAO'"_s.arg(QString::fromLatin1(nome)));
    }
    static QStringList linhas(const QComboBox *lista)
    {
        QStringList l;
        for (int i = 0; i < lista->count(); ++i)
            l << lista->itemText(i);
        return l;
    }

    std::unique_ptr<app::TF_cadusu> tela;
};

// Every field of the account, typed or chosen in the screen and saved, is
// the column its readers take: the counter's salesperson and bearer, the
// collection's limits, the platform's login and contact.
TEST_P(UserAccountsGuiTest, EachFieldTypedIsTheColumnSaved)
{
    abrir();
    escolher(u"JOAO"_s);
    ASSERT_EQ(tela->lbNumero->text().size(), 3) << "the user is loaded";
    EXPECT_EQ(linhas(tela->cbbancos), (QStringList{QString(), u"341-ITAU"_s, u"1-BANCO DO BRASIL"_s}))
        << "active bearers only, as the cash register reads them back";
    EXPECT_EQ(linhas(tela->CBVen), (QStringList{QString(), u"001 - ANA"_s, u"002 - BETO"_s})) << "active ones only";
    EXPECT_EQ(linhas(tela->cbTecnico), (QStringList{QString(), u"006  ALICE"_s, u"005  CARLOS"_s})) << "by name";
    EXPECT_EQ(linhas(tela->cbSetor), (QStringList{QString(), u"008  CAIXA"_s, u"007  EXPEDICAO"_s})) << "by name";

    const struct
    {
        const char *regra;
        std::function<void(app::TF_cadusu &)> digitar;
        const char *coluna;
        QString guardado;
        bool dinheiro = false;
    } casos[] = {
        {"the e-mail, trimmed", [](app::TF_cadusu &t) { DigitarESair(t.edEmail, u" joao@loja.com.br "_s); }, "EMAIL",
         u"joao@loja.com.br"_s},
        {"the WhatsApp's area code",
         [](app::TF_cadusu &t) {
             DigitarESair(t.edWhatsApp, u"92991234567"_s);
             EXPECT_EQ(t.edWhatsApp->text(), u"(92) 9 9123-4567"_s) << "masked as typed";
         },
         "DDDUSER", u"92"_s},
        {"the WhatsApp's number", [](app::TF_cadusu &) {}, "FONEUSER", u"991234567"_s},
        {"the collection discount, decimal comma", [](app::TF_cadusu &t) { DigitarESair(t.edDescMaxCol, u"12,5"_s); },
         "DESCMAXCOL", u"12.50"_s, true},
        {"the collection surcharge, thousands point",
         [](app::TF_cadusu &t) { DigitarESair(t.edAcrMaxCol, u"1.234,5"_s); }, "ACRMAXCOL", u"1234.50"_s, true},
        {"the salesperson", [](app::TF_cadusu &t) { escolherLinha(t.CBVen, u"002 - BETO"_s); }, "CDVEN", u"2"_s},
        {"the technician", [](app::TF_cadusu &t) { escolherLinha(t.cbTecnico, u"005  CARLOS"_s); }, "CODTEC", u"5"_s},
        {"the department, by its name", [](app::TF_cadusu &t) { escolherLinha(t.cbSetor, u"007  EXPEDICAO"_s); },
         "SETOR", u"EXPEDICAO"_s},
        {"the bearer, code and name", [](app::TF_cadusu &t) { escolherLinha(t.cbbancos, u"341-ITAU"_s); }, "PORTADOR",
         u"341-ITAU"_s},
        {"the salesperson taken away", [](app::TF_cadusu &t) { escolherLinha(t.CBVen, QString()); }, "CDVEN", u"0"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // A save leaves the screen without a user: chosen again, the
        // account shows what the saves before wrote.
        escolher(u"JOAO"_s);
        c.digitar(*tela);
        salvar();
        const QVariant v = coluna(c.coluna);
        EXPECT_EQ(c.dinheiro ? Currency::fromVariant(v).toInvariantString(2) : v.toString().trimmed(), c.guardado);
    }
    // One save wrote them all: every column still holds what its row gave.
    EXPECT_EQ(coluna("EMAIL").toString(), u"joao@loja.com.br"_s);
    EXPECT_EQ(coluna("CODTEC").toInt(), 5);
    EXPECT_EQ(coluna("PORTADOR").toString(), u"341-ITAU"_s);
    EXPECT_EQ(coluna("ATIVO").toString(), u"S"_s) << "the account's own fields stay";
    EXPECT_EQ(dialogs.texts(), QStringList(std::size(casos), u"Confirma Cadastro?"_s));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// What the accounts screen shows: every field, list and box as the user
// sees it, and where the keyboard is.
QStringList vistaDaTela(const app::TF_cadusu &t)
{
    QStringList v;
    v << u"usuário "_s + t.usu->currentText() << u"número "_s + t.lbNumero->text();
    for (const QLineEdit *e : {t.DEUSU, t.SENHA, t.DESCMAX, t.edEmail, t.edWhatsApp, t.edDescMaxCol, t.edAcrMaxCol})
        v << e->objectName() + u' ' + e->text();
    for (const QCheckBox *c : {t.ADM, t.ATIVO})
        v << c->objectName() + (c->isChecked() ? u" marcado"_s : u" desmarcado"_s);
    for (const QComboBox *c : {t.cbempcad, t.CBVen, t.cbTecnico, t.cbSetor, t.cbbancos})
        v << c->objectName() + u' ' + c->currentText();
    v << u"aba "_s + t.TabSet1->tabText(t.TabSet1->currentIndex());
    for (const QListWidget *l : {t.chk, t.emps}) {
        v << l->objectName() + (l->isEnabled() ? u" ativa"_s : u" inativa"_s);
        for (int i = 0; i < l->count(); ++i)
            v << l->objectName() + u": "_s + l->item(i)->text()
                     + (l->item(i)->checkState() == Qt::Checked ? u" marcado"_s : u""_s);
    }
    // The named control holding the keyboard (the code's combo for its edit).
    QWidget *foco = QApplication::focusWidget();
    while (foco && foco->objectName().isEmpty())
        foco = foco->parentWidget();
    v << u"foco "_s + (foco ? foco->objectName() : QString());
    return v;
}

// "Salvar" saves the account and leaves the screen as it opens: no user, no
// number, no rights, companies, e-mail or WhatsApp of the one just saved;
// the next account starts from there, and the saved one is chosen again.
TEST_P(UserAccountsGuiTest, TheSaveLeavesTheScreenAsItOpens)
{
    shell::ContasDeUsuario contas(db(), contexto.direitos, m_relogio);
    contas.DefinirDireito(u"JOAO"_s, u"Clientes1"_s, true);
    contas.DefinirEmpresa(u"JOAO"_s, 1, true);
    abrir();
    QApplication::setActiveWindow(tela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    const QStringList aoAbrir = vistaDaTela(*tela);
    ASSERT_TRUE(aoAbrir.contains(u"foco usu"_s)) << aoAbrir.join(u'\n').toStdString();
    escolher(u"JOAO"_s);
    DigitarESair(tela->edEmail, u"joao@loja.com.br"_s);
    DigitarESair(tela->edWhatsApp, u"92991234567"_s);
    escolherLinha(tela->cbempcad, tela->cbempcad->itemText(1));
    escolherLinha(tela->CBVen, u"001 - ANA"_s);
    ASSERT_NE(vistaDaTela(*tela), aoAbrir);
    salvar();
    EXPECT_EQ(coluna("EMAIL").toString(), u"joao@loja.com.br"_s);
    EXPECT_EQ(coluna("CDVEN").toInt(), 1);
    EXPECT_EQ(coluna("EMPCX").toInt(), 1);
    const QStringList depois = vistaDaTela(*tela);
    QStringList diferentes;
    for (qsizetype i = 0; i < std::max(depois.size(), aoAbrir.size()); ++i)
        if (depois.value(i) != aoAbrir.value(i))
            diferentes << u"depois: "_s + depois.value(i) + u"  ao abrir: "_s + aoAbrir.value(i);
    EXPECT_TRUE(diferentes.isEmpty()) << diferentes.join(u'\n').toStdString();

    // Chosen again, the account shows what was saved.
    escolher(u"JOAO"_s);
    EXPECT_EQ(tela->edEmail->text(), u"joao@loja.com.br"_s);
    EXPECT_EQ(tela->edWhatsApp->text(), u"(92) 9 9123-4567"_s);
    EXPECT_EQ(tela->CBVen->currentText(), u"001 - ANA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Loading a user fills every field from his row; a salesperson made inactive
// since shows as none, and the next save unlinks him.
TEST_P(UserAccountsGuiTest, LoadingAUserFillsItsFields)
{
    db().command(u"UPDATE T_USERS SET EMAIL = 'joao@loja.com.br', DDDUSER = '92', FONEUSER = '991234567', "
                 "DESCMAXCOL = 12.5, ACRMAXCOL = 3, PORTADOR = '1-BANCO DO BRASIL', CDVEN = 2, CODTEC = 6, "
                 "SETOR = ' CAIXA ' WHERE CDUSU = 'JOAO'"_s);
    abrir();
    escolher(u"JOAO"_s);
    EXPECT_EQ(tela->edEmail->text(), u"joao@loja.com.br"_s);
    EXPECT_EQ(tela->edWhatsApp->text(), u"(92) 9 9123-4567"_s);
    EXPECT_EQ(tela->edDescMaxCol->text(), u"12,50"_s);
    EXPECT_EQ(tela->edAcrMaxCol->text(), u"3,00"_s);
    EXPECT_EQ(tela->cbbancos->currentText(), u"1-BANCO DO BRASIL"_s);
    EXPECT_EQ(tela->CBVen->currentText(), u"002 - BETO"_s);
    EXPECT_EQ(tela->cbTecnico->currentText(), u"006  ALICE"_s);
    EXPECT_EQ(tela->cbSetor->currentText(), u"008  CAIXA"_s);

    // Another user shows his own (here: none) and back again.
    escolher(u"ADM"_s);
    EXPECT_EQ(tela->edEmail->text(), QString());
    EXPECT_EQ(tela->cbbancos->currentText(), QString());
    EXPECT_EQ(tela->CBVen->currentText(), QString());

    db().command(u"UPDATE T_USERS SET CDVEN = 3 WHERE CDUSU = 'JOAO'"_s);
    escolher(u"JOAO"_s);
    EXPECT_EQ(tela->CBVen->currentText(), QString()) << "an inactive salesperson is not offered";
    salvar();
    EXPECT_EQ(coluna("CDVEN").toInt(), 0);
    EXPECT_EQ(coluna("SETOR").toString(), u"CAIXA"_s);
    EXPECT_EQ(coluna("PORTADOR").toString(), u"1-BANCO DO BRASIL"_s) << "what was loaded is saved back";
    EXPECT_EQ(Currency::fromVariant(coluna("DESCMAXCOL")).toInvariantString(2), u"12.50"_s);
}

// The collection limits are there only for a company that works with
// material collection; their fields take numbers only and show two
// decimals once left.
TEST_P(UserAccountsGuiTest, TheCollectionPanelFollowsTheCompanyAndTakesNumbersOnly)
{
    for (const char *trabcoleta : {"S", "N", ""}) {
        SCOPED_TRACE(trabcoleta);
        contexto.empresa.SetTRABCOLETA(QString::fromLatin1(trabcoleta));
        abrir();
        EXPECT_EQ(tela->pnColeta->isVisible(), QByteArray(trabcoleta) == "S");
        EXPECT_TRUE(tela->edDescMaxCol->text().isEmpty());
        EXPECT_TRUE(tela->edAcrMaxCol->text().isEmpty());
    }
    contexto.empresa.SetTRABCOLETA(u"S"_s);
    abrir();
    escolher(u"JOAO"_s);
    {
        QByteArray imagem;
        QBuffer buffer(&imagem);
        buffer.open(QIODevice::WriteOnly);
        tela->grab().save(&buffer, "PNG");
        writeArtifact(u"app"_s, u"contas_de_usuario_coleta.png"_s, imagem);
    }
    dialogs.setDefaultAnswer(u"OK"_s);
    Redigitar(tela->edDescMaxCol, u"1a2,5"_s);
    EXPECT_EQ(tela->edDescMaxCol->text(), u"12,5"_s) << "the letter is dropped";
    EXPECT_EQ(dialogs.texts(), QStringList{u"\rInforme somente números!"_s});
    QTest::keyClick(tela->edDescMaxCol, Qt::Key_Return);
    EXPECT_EQ(tela->edDescMaxCol->text(), u"12,50"_s) << "Enter moves on, the field formatted";
    Redigitar(tela->edAcrMaxCol, QString());
    DigitarESair(tela->edAcrMaxCol, QString());
    EXPECT_EQ(tela->edAcrMaxCol->text(), u"0,00"_s) << "left empty: zero";
}

// The extra discount takes numbers only and is 0 when left empty; the
// password shows "#" for each character until the button beside it shows
// what was typed.
TEST_P(UserAccountsGuiTest, TheDiscountAndThePasswordFields)
{
    abrir();
    escolher(u"JOAO"_s);
    dialogs.setDefaultAnswer(u"OK"_s);
    Redigitar(tela->DESCMAX, u"5x"_s);
    EXPECT_EQ(tela->DESCMAX->text(), u"5"_s);
    EXPECT_EQ(dialogs.texts(), QStringList{u"\rInforme somente números!"_s});
    Redigitar(tela->DESCMAX, QString());
    DigitarESair(tela->DESCMAX, QString());
    EXPECT_EQ(tela->DESCMAX->text(), u"0"_s);

    EXPECT_TRUE(tela->SENHA->text().isEmpty()) << "the stored password is never shown";
    QTest::keyClicks(tela->SENHA, u"Abc123"_s);
    EXPECT_EQ(tela->SENHA->echoMode(), QLineEdit::Password);
    EXPECT_EQ(tela->SENHA->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, tela->SENHA), u'#');
    QTest::mouseClick(tela->btMostrarSenha, Qt::LeftButton);
    EXPECT_EQ(tela->SENHA->echoMode(), QLineEdit::Normal);
    QTest::mouseClick(tela->btMostrarSenha, Qt::LeftButton);
    EXPECT_EQ(tela->SENHA->echoMode(), QLineEdit::Password);
}

// "Detalhes" opens the sub-rights of the chosen right; a tick there is a
// right at once.
TEST_P(UserAccountsGuiTest, DetailsListsTheSubRightsOfTheChosenRight)
{
    static const QList<shell::ItemDoMenu> catalogo{
        {.pai = u"Faturamento1"_s, .nome = u"VendasAlterarPreco1"_s, .caption = u"Vendas|Alterar preço"_s, .tag = 2,
         .hint = u"Vendas1"_s},
    };
    abrir();
    tela->DefinirCatalogo(catalogo);
    dialogs.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(tela->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{u"Informe o usuário!"_s});
    escolher(u"JOAO"_s);
    QTest::mouseClick(tela->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().last(), u"Escolha na lista o direito cujos acessos deseja ver."_s);

    tela->TabSet1->setCurrentIndex(tela->Menus.indexOf(u"B"_s));
    const int linha = tela->subs.indexOf(u"Vendas1"_s);
    ASSERT_GE(linha, 0);
    tela->chk->setCurrentRow(linha);
    bool aberto = false;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<app::Tf_CadUsuariosSub *>(w);
        ASSERT_TRUE(d);
        aberto = true;
        EXPECT_EQ(d->menuprincipal, u"Vendas1"_s);
        EXPECT_EQ(d->ntela->text(), tela->TabSet1->tabText(tela->TabSet1->currentIndex()) + u" - "_s
                                        + tela->chk->item(linha)->text());
        ASSERT_EQ(d->chk->count(), 1);
        EXPECT_EQ(d->chk->item(0)->text(), u"Alterar preço"_s);
        EXPECT_EQ(d->chk->item(0)->checkState(), Qt::Unchecked);
        d->chk->item(0)->setCheckState(Qt::Checked);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'JOAO' AND CODROT = 'VendasAlterarPreco1'"_s), 1);
        QTest::mouseClick(d->btnSair, Qt::LeftButton);
    });
    QTest::mouseClick(tela->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// After the save the platform learns the user's e-mail as his login: a new
// one is inserted, a known one updated; whatever it answers, nothing is
// shown and the account stays saved.
// The rights the screens read from the hidden rights menu are lines of the
// utilities tab: a tick is the t_usersn row the login loads, and the right
// then holds whether a screen asks it by name or by caption.
TEST_P(UserAccountsGuiTest, TheRightsEntriesTheScreensReadAreListedAndGranted)
{
    abrir();
    escolher(u"JOAO"_s);
    tela->TabSet1->setCurrentIndex(tela->Menus.indexOf(u"H"_s));
    const struct
    {
        const char *nome;
        const char *caption;
    } casos[] = {
        {"CancelarPedidosdeDataAnterior1", "Cancelar Pedidos de Data Anterior"},
        {"ExpedioRimpressoderomaneios1", "Expedição - Ré-impressão de romaneios"},
        {"PropostasEmitidasVisualizartodas1", "Propostas Emitidas - Visualizar todas"},
        {"ComissodeCompradoresExcluir1", "Comissão de Compradores - Excluir"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        const QString caption = QString::fromUtf8(c.caption);
        const int linha = tela->subs.indexOf(nome);
        ASSERT_GE(linha, 0) << "listed in the utilities tab";
        EXPECT_EQ(tela->chk->item(linha)->text(), caption.toUpper());
        EXPECT_EQ(tela->chk->item(linha)->checkState(), Qt::Unchecked);
        EXPECT_FALSE(shell::DireitosDoUsuario::carregar(db(), u"JOAO"_s, false).possui(caption));
        tela->chk->item(linha)->setCheckState(Qt::Checked);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_USERSN WHERE CODUSU = 'JOAO' AND CODROT = ?"_s, {nome}).toInt(), 1);
        const shell::DireitosDoUsuario joao = shell::DireitosDoUsuario::carregar(db(), u"JOAO"_s, false);
        EXPECT_TRUE(joao.possui(nome));
        EXPECT_TRUE(joao.possui(caption));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u" | "_s).toStdString();
}

TEST_P(UserAccountsGuiTest, TheSaveRegistersTheLoginOnThePlatform)
{
    StandInServer server;
    TPlataformaConfig config;
    config.servidor = server.url();
    config.usuario = u"loja"_s;
    config.senha = u"senha-da-plataforma"_s;
    config.caFile = TestPki::instance().caFile();
    // A guard only: the stand-in answers in milliseconds.
    config.timeoutMs = 30000;
    abrir();
    tela->DefinirRegistro([config] {
        return std::make_unique<PlataformaNoStandIn>(config, u"BASE"_s, u"12345678000195"_s);
    });
    const struct
    {
        const char *regra;
        QByteArray consulta;
        int gravacao;
        QByteArray metodo;
    } casos[] = {
        {"validated: inserted", R"({"Result":"Login, validado com sucesso!"})", 200, "POST"},
        {"known: updated", R"({"Result":"Login ja cadastrado"})", 200, "PUT"},
        {"a refused write shows nothing", R"({"Result":"Login ja cadastrado"})", 500, "PUT"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        server.route("GET", "/login", StandInResponse::json(200, c.consulta));
        server.route("POST", "/login", StandInResponse::json(c.gravacao, "{}"));
        server.route("PUT", "/login", StandInResponse::json(c.gravacao, "{}"));
        const int antes = server.requestCount();
        dialogs.clear();
        // Each save leaves the screen without a user: the account is chosen
        // and its contact typed for every one.
        escolher(u"JOAO"_s);
        DigitarESair(tela->edEmail, u"joao@loja.com.br"_s);
        DigitarESair(tela->edWhatsApp, u"92991234567"_s);
        salvar();
        // The platform is asked on a worker; the limit only guards a hang.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->RegistrandoAcesso(); }, 60000))
            << "the platform's registration did not end; requests: " << server.requestCount() - antes;
        const QList<StandInRequest> pedidos = server.requests().mid(antes);
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_EQ(pedidos.at(0).method, "GET");
        EXPECT_EQ(pedidos.at(0).queryValue(u"email"_s), u"joao@loja.com.br"_s);
        EXPECT_EQ(pedidos.at(1).method, c.metodo);
        for (const char *membro : {R"("banco":"BASE")", R"("nome":"JOAO")", R"("login":"joao@loja.com.br")",
                                   R"("ddd":"92")", R"("whatsapp":"991234567")"})
            EXPECT_TRUE(pedidos.at(1).body.contains(membro)) << membro;
        EXPECT_EQ(dialogs.texts(), QStringList{u"Confirma Cadastro?"_s}) << "nothing said of the platform";
        EXPECT_EQ(coluna("EMAIL").toString(), u"joao@loja.com.br"_s);
    }

    // No "@": the platform is not asked.
    const int antes = server.requestCount();
    escolher(u"JOAO"_s);
    DigitarESair(tela->edEmail, u"joao"_s);
    salvar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela->RegistrandoAcesso(); }, 60000))
        << "the save still registers after 60 s";
    EXPECT_EQ(server.requestCount(), antes);
    EXPECT_EQ(coluna("EMAIL").toString(), u"joao"_s);
}

VX_DB_TEST_SUITE(UserAccountsGuiTest);

} // namespace
} // namespace vx::test
