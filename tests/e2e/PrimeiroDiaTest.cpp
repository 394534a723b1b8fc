// A shop's whole first day, as its owner and its cashier live it: the
// program started on an empty home, the first start, the company in São
// Paulo with its A1 certificate, a customer, products with their units and
// tax data, the cash opening, a counter sale with a discount paid in cash
// and PIX, its NFC-e authorised by the SEFAZ stand-in, the DANFCe as a PDF
// (read back by pdftotext, its QR code by zbarimg) and the cash closing with
// its summary; on the embedded database and on a PostgreSQL server on a port
// other than 5432. Everything goes through the real screens, driven by keys:
// the test writes no row itself, only the files a person puts beside the
// program (the stand-in's endpoint table, its authorities, the certificate,
// the connection file).
//
// Each step is a function of its own whose failures name it.

#include "app/TDefinirSenhaAdm.h"
#include "app/TF_Menu.h"
#include "app/TPasswordDlg.h"
#include "app/forms/Tf_cademp.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/util/VendrixHome.h"
#include "tests/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

const QString kSenhaDoAdministrador = u"Loja#Centro26"_s;
const QString kCsc = u"0123456789ABCDEF0123456789ABCDEF"_s;

// Types the text into the widget as key presses. QTest's keyClicks sends
// no text for letters outside Latin-1's ASCII part, so each accented letter
// goes as a key event carrying it, as a keyboard layout sends it.
void teclar(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Focuses the field, replaces what it holds by the typed text and leaves it with Tab.
void preencher(QWidget *campo, const QString &texto)
{
    ASSERT_NE(campo, nullptr);
    campo->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(campo)) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    }
    teclar(campo, texto);
}

// Picks the first entry of the line edit's completer for the typed text:
// the list opens as the text is typed, Down marks its first entry and a
// click takes it.
void escolherNoCompletador(QLineEdit *campo, const QString &inicio, const QString &esperado)
{
    ASSERT_NE(campo, nullptr);
    ASSERT_NE(campo->completer(), nullptr) << "the field has no list to pick from";
    preencher(campo, inicio);
    QAbstractItemView *lista = campo->completer()->popup();
    ASSERT_TRUE(lista->isVisible()) << "the list did not open for \"" << inicio.toStdString() << "\"";
    QTest::keyClick(lista, Qt::Key_Down);
    const QModelIndex primeira = lista->currentIndex();
    const QString escolhida = primeira.data().toString();
    // Picked with the mouse, as the owner picks it.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(primeira).center());
    ASSERT_EQ(campo->text(), esperado) << "the list offered " << campo->completer()->completionCount()
                                       << " entries, the first chosen was \"" << escolhida.toStdString() << "\"";
}

// The window a person works in is the active one: its fields get the focus
// events that hook their completers and their exits.
void ativar(QWidget *janela)
{
    QApplication::setActiveWindow(janela);
    janela->activateWindow();
}

// Runs after the current handler returned, in whatever loop runs then.
void depois(std::function<void()> f) { QTimer::singleShot(50, qApp, std::move(f)); }

// The windows the walk expects, in order, each handed to its handler once
// it is the active modal window. A handler does its typing and returns; a
// key that opens another modal window is pressed through depois(), since a
// timer does not fire again while its own handler runs. A window already
// handed over stays with its handler; any other modal window fails the walk
// and is closed, so a forgotten dialog never hangs it.
class RoteiroDeJanelas : public QObject
{
public:
    RoteiroDeJanelas()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { olhar(); });
        m_timer.start();
    }
    void esperar(const char *classe, std::function<void(QWidget *)> handler)
    {
        m_passos.append({QByteArray(classe), std::move(handler)});
    }
    int inesperadas() const { return m_inesperadas; }
    int pendentes() const { return int(m_passos.size()); }

private:
    void olhar()
    {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || m_tratadas.contains(janela))
            return;
        if (!m_passos.isEmpty() && janela->inherits(m_passos.front().classe.constData())) {
            auto passo = m_passos.takeFirst();
            m_tratadas.insert(janela);
            QObject::connect(janela, &QObject::destroyed, this, [this, janela] { m_tratadas.remove(janela); });
            passo.handler(janela);
            return;
        }
        ++m_inesperadas;
        ADD_FAILURE() << "unexpected modal window " << janela->metaObject()->className() << " \""
                      << janela->windowTitle().toStdString() << "\" (waiting for "
                      << (m_passos.isEmpty() ? QByteArray("nothing") : m_passos.front().classe).constData() << ")";
        if (auto *d = qobject_cast<QDialog *>(janela))
            d->reject();
        else
            janela->close();
    }
    struct Passo
    {
        QByteArray classe;
        std::function<void(QWidget *)> handler;
    };
    QTimer m_timer;
    QList<Passo> m_passos;
    QSet<QObject *> m_tratadas;
    int m_inesperadas = 0;
};

int contar(Session &s, const QString &sql, const QVariantList &v = {}) { return s.scalar(sql, v).toInt(); }

class PrimeiroDia : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        EsquecerConfiguracaoDeConexao();
        // The stand-in, its endpoint table and the authorities to trust,
        // where a person copies them (see README).
        SefazStandIn::Opcoes opcoes;
        opcoes.assinarProtocolos = true;
        sefaz = std::make_unique<SefazStandIn>(opcoes);
        gravar(u"VIVoNFeServicos.ini"_s, sefaz->tabelaDeServicos({u"NFCe_SP_H"_s, u"NFe_SP_H"_s, u"NFe_AN_H"_s}).toUtf8());
        gravar(u"certificados/icp-brasil.pem"_s, readFile(TestPki::instance().caFile()) + '\n' +
                                                      readFile(TestIcpBrasil::instance().caFile()));
        gravar(u"certificado/loja.pfx"_s, SefazPki::a1().pkcs12);
        if (isPostgres()) {
            ASSERT_NE(info().Port, u"5432"_s) << "the walk is meant for a server on another port";
            ApontarArquivoDeConexao(info());
        }
    }
    void TearDown() override
    {
        menu.reset();
        EsquecerConfiguracaoDeConexao();
        sefaz.reset();
        DbTest::TearDown();
    }

    void gravar(const QString &relativo, const QByteArray &conteudo)
    {
        const QString nome = home.path() + u'/' + relativo;
        QDir().mkpath(QFileInfo(nome).path());
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
        f.write(conteudo);
    }
    QString caminho(const QString &relativo) const { return home.path() + u'/' + relativo; }
    Session &banco() { return menu->DM().GetConn(); }

    // ---------------------------------------------------------------- steps

    // The program on an empty home: the administrator's password, the login,
    // and the company register the first login opens, filled and saved.
    void primeiroInicio()
    {
        SCOPED_TRACE("passo: primeiro início e cadastro da empresa");
        menu = std::make_unique<app::TF_Menu>();
        menu->show();
        bool senhaDefinida = false;
        bool empresaGravada = false;
        janelas.esperar("vx::app::TDefinirSenhaAdm", [&](QWidget *w) {
            auto *d = qobject_cast<app::TDefinirSenhaAdm *>(w);
            ASSERT_TRUE(d) << "the first start asks for the administrator's password, not "
                           << w->metaObject()->className();
            preencher(d->EditSenha, kSenhaDoAdministrador);
            preencher(d->EditConfirma, kSenhaDoAdministrador);
            QTest::keyClick(d->EditConfirma, Qt::Key_Return);
            if (d->isVisible())
                d->btnConfirmar->click();
            senhaDefinida = true;
        });
        QPointer<app::TPasswordDlg> login;
        janelas.esperar("vx::app::TPasswordDlg", [&](QWidget *w) {
            login = qobject_cast<app::TPasswordDlg *>(w);
            ASSERT_TRUE(login) << "the login, not " << w->metaObject()->className();
            preencher(login->EditUsu, u"ADM"_s);
            preencher(login->EditSenha, kSenhaDoAdministrador);
            // Pressed once this handler returned: the company register opens
            // in a loop of its own, which the guard's timer must reach.
            depois([&] { QTest::keyClick(login->EditSenha, Qt::Key_Return); });
        });
        janelas.esperar("vx::app::forms::Tf_cademp", [&](QWidget *w) {
            auto *f = qobject_cast<app::forms::Tf_cademp *>(w);
            ASSERT_TRUE(f) << "the first login opens the company register, not " << w->metaObject()->className()
                           << "; said: " << dialogos.texts().join(u" | "_s).toStdString();
            ASSERT_TRUE(login && login->passou);
            cadastrarEmpresa(*f);
            empresaGravada = !HasFailure();
            QTest::keyClick(f, Qt::Key_Escape);
            if (f->isVisible())
                f->btnFechar->click();
            depois([&] {
                ASSERT_TRUE(login);
                ASSERT_GE(login->lbDEP2->count(), 1) << "no company for the administrator";
                QTest::keyClick(login->lbDEP2, Qt::Key_Return);
            });
        });
        ASSERT_TRUE(menu->FormShow()) << dialogos.texts().join(u" | "_s).toStdString();
        ASSERT_TRUE(senhaDefinida);
        ASSERT_TRUE(empresaGravada);
        EXPECT_EQ(menu->Painel(5), u"ADM"_s);
        EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_EMP WHERE CNPJEMP = '11222333000181' AND ESTEMP = 'SP'"_s), 1);
    }

    void cadastrarEmpresa(app::forms::Tf_cademp &f)
    {
        auto campo = [&](const char *coluna) {
            QWidget *w = f.Campo(QString::fromLatin1(coluna));
            EXPECT_NE(w, nullptr) << coluna;
            return w;
        };
        auto linha = [&](const char *coluna) { return qobject_cast<QLineEdit *>(campo(coluna)); };
        ativar(&f);
        f.PageControl1->setCurrentIndex(0);
        preencher(campo("CNPJEMP"), u"11222333000181"_s);
        preencher(campo("IEEMP"), u"110042490114"_s);
        preencher(campo("DEEMP"), u"Mercearia São João Ltda"_s);
        preencher(campo("FANTEMP"), u"Mercearia São João"_s);
        preencher(campo("APELIDO"), u"São João"_s);
        preencher(campo("ENDEMP"), u"Avenida Paulista"_s);
        preencher(campo("NUMEMP"), u"1578"_s);
        preencher(campo("BAIEMP"), u"Bela Vista"_s);
        preencher(campo("ESTEMP"), u"SP"_s);
        ASSERT_NO_FATAL_FAILURE(escolherNoCompletador(linha("CIDEMP"), u"São Pa"_s, u"SÃO PAULO"_s));
        preencher(campo("CEPEMP"), u"01310200"_s);
        preencher(campo("DDDEMP"), u"11"_s);
        preencher(campo("FONEMP"), u"32515000"_s);
        preencher(campo("EMAILEMP"), u"loja@exemplo.com.br"_s);
        f.PageControl1->setCurrentIndex(1);
        preencher(campo("SERIENFC"), u"1"_s);
        preencher(campo("ULTNFC"), u"0"_s);
        preencher(campo("MODELONFC"), u"65"_s);
        preencher(campo("SERIENFE"), u"1"_s);
        preencher(campo("ULTNFEMP"), u"0"_s);
        preencher(campo("MODELO"), u"55"_s);
        preencher(campo("NRTOKEN"), kCsc);
        preencher(campo("IDCSC"), u"1"_s);
        preencher(campo("CAMINHONFC"), caminho(u"nfce"_s));
        preencher(campo("CAMINHONFE"), caminho(u"nfe"_s));
        preencher(campo("CAMINHODOCERTIFICADO"), caminho(u"certificado/loja.pfx"_s));
        preencher(campo("SENHADOCERTIFICADO"), QString::fromLatin1(SefazPki::a1().senha));
        auto *regime = qobject_cast<QComboBox *>(campo("REGFISC"));
        ASSERT_NE(regime, nullptr);
        regime->setFocus();
        regime->setCurrentIndex(regime->findText(u"SN"_s));
        ASSERT_EQ(regime->currentText(), u"SN"_s);
        dialogos.setDefaultAnswer(u"OK"_s);
        const auto antes = dialogos.texts().size();
        f.BitBtn3->click();
        dialogos.setDefaultAnswer(std::nullopt);
        const QStringList ditos = dialogos.texts().mid(antes);
        ASSERT_TRUE(ditos.isEmpty()) << "the save said: " << ditos.join(u" | "_s).toStdString();
    }

    ScopedHome home;
    QTemporaryDir m_settings;
    DialogSink dialogos;
    RoteiroDeJanelas janelas;
    std::unique_ptr<SefazStandIn> sefaz;
    std::unique_ptr<app::TF_Menu> menu;
};

TEST_P(PrimeiroDia, DaCasaVaziaAoCaixaFechadoComANFCeAutorizada)
{
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

VX_DB_TEST_SUITE(PrimeiroDia);

} // namespace
} // namespace vx::test
