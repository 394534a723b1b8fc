// A shop's whole first day, as its owner and its cashier live it: the
// program started on an empty home, the first start, the company in São
// Paulo with its A1 certificate, a customer, products with their units and
// tax data, the cash opening, a counter sale with a discount paid in cash
// and PIX, its NFC-e authorised by the SEFAZ stand-in, the DANFCe as a PDF
// (read back by pdftotext, its QR code by zbarimg) and the cash closing with
// its summary; then an NF-e for the company customer from the invoice
// screen, authorised, its XML checked against the schema and its DANFE read
// back; the office's order billed and invoiced into an NF-e, its title
// settled at the starter chart's account and the month's SINTEGRA; on the
// embedded database and on a PostgreSQL server on a port other than 5432. Everything goes through the real screens, driven by keys:
// the test writes no row itself, only the files a person puts beside the
// program (the stand-in's endpoint table, its authorities, the certificate,
// the connection file).
//
// Each step is a function of its own whose failures name it.

#include "app/TDefinirSenhaAdm.h"
#include "app/TF_Menu.h"
#include "app/TPasswordDlg.h"
#include "app/forms/TConsulta.h"
#include "app/forms/Tf_cademp.h"
#include "registers/forms/Tf_especialidade.h"
#include "registers/forms/Tf_cadcli.h"
#include "registers/forms/CadastrosDaOS.h"
#include "registers/forms/DistribuicaoDaOS.h"
#include "registers/forms/MarcasDaOS.h"
#include "registers/forms/TF_TabelaDeCodigos.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
#include "registers/forms/Tf_equipamento.h"
#include "registers/forms/Tf_ordemServico.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/TF_NovoCaixa.h"
#include "stock/forms/Tf_CadPro.h"
#include "sales/forms/TF_CancItemOuCupom.h"
#include "sales/forms/TF_DescontoPDV.h"
#include "sales/forms/TF_FatPedido.h"
#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/TForm_Vendas.h"
#include "sales/forms/TF_PDV.h"
#include "sales/forms/TelasDoCaixa.h"
#include "sales/forms/TelasDosRelatoriosDeVendas.h"
#include "sales/forms/Tf_ConfLocais.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/util/VendrixHome.h"
#include "fiscal/nfe/forms/TFCancelamento.h"
#include "fiscal/nfe/forms/TFCartaCorrecao.h"
#include "fiscal/nfe/forms/TF_Nfs.h"
#include "fiscal/sintegra/forms/Tf_sintegra.h"
#include "fiscal/nfse/forms/TF_ConsNFSv.h"
#include "fiscal/nfse/forms/Tf_nfserv.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CpfNaNota.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/SaidaSemImpressora.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/nfse/SaoPauloStandIn.h"
#include "fiscal/nfse/core/SistemaDaCidadeNFSe.h"
#include "fiscal/nfse/core/DefinicoesDosProvedores.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "fiscal/nfe/forms/SaidaDANFePadrao.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QScopeGuard>
#include <QThread>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QButtonGroup>
#include <QInputDialog>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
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

// Runs the event loop until the condition holds or the limit passed. The
// limit only guards a hang: the screens' workers and the stand-ins answer
// in well under a second on a fast machine.
bool esperarQue(const std::function<bool()> &feito, int limiteMs = 60000)
{
    QDeadlineTimer prazo(limiteMs);
    while (!feito()) {
        if (prazo.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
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
    // A window of the class that may come or not (a progress window of a
    // short run) is left to its own.
    void permitir(const char *classe) { m_permitidas.insert(QByteArray(classe)); }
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
        for (const QByteArray &classe : std::as_const(m_permitidas))
            if (janela->inherits(classe.constData()))
                return;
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
    QSet<QByteArray> m_permitidas;
    int m_inesperadas = 0;
};

QString executar(const QString &programa, const QStringList &argumentos, int &codigo)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(50000))
        p.kill();
    p.waitForFinished();
    codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

int contar(Session &s, const QString &sql, const QVariantList &v = {}) { return s.scalar(sql, v).toInt(); }

// The access key as the DANFE prints it: eleven groups of four digits.
QString chaveEmGrupos(const QString &chave)
{
    QStringList grupos;
    for (int i = 0; i < chave.size(); i += 4)
        grupos << chave.mid(i, 4);
    return grupos.join(u' ');
}

// The stored document against the published schema of the authorised NF-e
// (the NFC-e shares it), read by xmllint.
void validoPeloSchema(const QString &xml)
{
    int codigo = -1;
    const QString saida = executar(
        u"xmllint"_s, {u"--noout"_s, u"--schema"_s, QStringLiteral(VX_NFE_SCHEMAS) + u"/procNFe_v4.00.xsd"_s, xml}, codigo);
    EXPECT_EQ(codigo, 0) << saida.toStdString();
}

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
        // The DANFE's preview and printers, as the program installs them at start.
        nfe::TSaidaDANFePadrao::Instalar();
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
    Session &banco() { return menu->DM().Conexao(); }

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
        EXPECT_EQ(banco().dialect().engine(), engine()) << "the program works on the engine of the walk";
        EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_EMP WHERE CNPJEMP = '11222333000181' AND ESTEMP = 'SP'"_s), 1);
        // The status bar names the company as the register saved it, not as
        // the first start had it.
        const QString apelido =
            banco().scalar(u"SELECT APELIDO FROM T_EMP WHERE CNPJEMP = '11222333000181'"_s).toString();
        EXPECT_EQ(apelido.trimmed().toUpper(), u"SÃO JOÃO"_s);
        EXPECT_EQ(menu->Painel(1), u"001 - "_s + apelido);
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
        // What the owner types, tab by tab, in the order of the screen.
        const struct
        {
            int aba;
            const char *coluna;
            QString texto;
        } digitados[] = {
            {0, "CNPJEMP", u"11222333000181"_s},     {0, "IEEMP", u"110042490114"_s},
            {0, "DEEMP", u"Mercearia São João Ltda"_s}, {0, "FANTEMP", u"Mercearia São João"_s},
            {0, "APELIDO", u"São João"_s},           {0, "ENDEMP", u"Avenida Paulista"_s},
            {0, "NUMEMP", u"1578"_s},                {0, "BAIEMP", u"Bela Vista"_s},
            {0, "ESTEMP", u"SP"_s},                  {0, "CEPEMP", u"01310200"_s},
            {0, "DDDEMP", u"11"_s},                  {0, "FONEMP", u"32515000"_s},
            {0, "EMAILEMP", u"loja@exemplo.com.br"_s}, {1, "SERIENFC", u"1"_s},
            {1, "ULTNFC", u"0"_s},                   {1, "MODELONFC", u"65"_s},
            {1, "SERIENFE", u"1"_s},                 {1, "ULTNFEMP", u"0"_s},
            {1, "MODELO", u"55"_s},                  {1, "NRTOKEN", kCsc},
            {1, "IDCSC", u"1"_s},
        };
        for (const auto &d : digitados) {
            f.PageControl1->setCurrentIndex(d.aba);
            preencher(campo(d.coluna), d.texto);
        }
        // The city only from the list of the state's cities.
        f.PageControl1->setCurrentIndex(0);
        ASSERT_NO_FATAL_FAILURE(escolherNoCompletador(linha("CIDEMP"), u"São Pa"_s, u"SÃO PAULO"_s));
        f.PageControl1->setCurrentIndex(1);
        preencher(campo("CAMINHONFC"), caminho(u"nfce"_s));
        preencher(campo("CAMINHONFE"), caminho(u"nfe"_s));
        preencher(campo("CAMINHODOCERTIFICADO"), caminho(u"certificado/loja.pfx"_s));
        preencher(campo("SENHADOCERTIFICADO"), QString::fromLatin1(SefazPki::a1().senha));
        auto *regime = qobject_cast<QComboBox *>(campo("REGFISC"));
        ASSERT_NE(regime, nullptr);
        regime->setFocus();
        regime->setCurrentIndex(regime->findText(u"SN"_s));
        ASSERT_EQ(regime->currentText(), u"SN"_s);
        f.cbCrt->setFocus();
        f.cbCrt->setCurrentIndex(f.cbCrt->findText(u"1 - Simples Nacional"_s));
        ASSERT_GE(f.cbCrt->currentIndex(), 0);
        dialogos.setDefaultAnswer(u"OK"_s);
        const auto antes = dialogos.texts().size();
        f.BitBtn3->click();
        dialogos.setDefaultAnswer(std::nullopt);
        const QStringList ditos = dialogos.texts().mid(antes);
        ASSERT_EQ(ditos, QStringList{u"Registro salvo com sucesso!"_s}) << "the save said: " << ditos.join(u" | "_s).toStdString();
    }


    // A window of the class among those shown, opened from the menu.
    template <typename T> T *janelaAberta()
    {
        // By the C++ type: not every screen declares itself to Qt's meta-object system.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *t = dynamic_cast<T *>(w); t && t->isVisible())
                return t;
        for (QWidget *w : menu->findChildren<QWidget *>())
            if (auto *t = dynamic_cast<T *>(w))
                return t;
        return nullptr;
    }
    template <typename T> T *abrirDoMenu(const char *item)
    {
        menu->ExecutarItem(QString::fromLatin1(item));
        T *t = nullptr;
        esperarQue([&] { return (t = janelaAberta<T>()) != nullptr; });
        EXPECT_NE(t, nullptr) << "the menu entry " << item << " did not open its screen; said: "
                              << dialogos.texts().join(u" | "_s).toStdString();
        if (t)
            ativar(t);
        return t;
    }

    // The item lookup the next "+" opens: the term searched and the first
    // row chosen by keys; `escolheu` tells whether a row could be chosen.
    void escolherNaConsulta(const QString &termo, bool &escolheu)
    {
        janelas.esperar("vx::app::forms::TConsulta", [this, termo, &escolheu](QWidget *w) {
            auto *c = qobject_cast<app::forms::TConsulta *>(w);
            ativar(c);
            preencher(c->Edit1, termo);
            QTest::keyClick(c->Edit1, Qt::Key_Return);
            QTest::keyClick(c->DBGrid1, Qt::Key_Return);
            escolheu = c->BitBtn2->hasFocus() && c->BitBtn2->isEnabled();
            QTest::keyClick(c->BitBtn2, Qt::Key_Space);
            if (c->isVisible())
                c->reject();
        });
    }

    // A company customer with its CNPJ, in the company's city.
    void cadastrarCliente()
    {
        SCOPED_TRACE("passo: cadastro do cliente");
        auto *f = abrirDoMenu<registers::Tf_cadcli>("Clientes1");
        ASSERT_TRUE(f);
        EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"SÃO PAULO"_s) << "a new customer starts in the company's city";
        f->cbTipoCli->setFocus();
        QTest::keyClick(f->cbTipoCli, Qt::Key_Down);
        QTest::keyClick(f->cbTipoCli, Qt::Key_Return);
        ASSERT_EQ(f->cbTipoCli->currentText(), u"J"_s);
        preencher(f->DBEdit2, u"Comércio Silva Ltda"_s);
        QTest::keyClick(f->DBEdit2, Qt::Key_Return);
        preencher(f->edtCPF_CNPJ, u"11444777000161"_s);
        QTest::keyClick(f->edtCPF_CNPJ, Qt::Key_Return);
        preencher(f->edtRG_CCA, u"ISENTO"_s);
        QTest::keyClick(f->edtRG_CCA, Qt::Key_Return);
        preencher(f->editDe(u"UFEMISRG_IE"_s), u"SP"_s);
        preencher(f->editDe(u"ENDCLI"_s), u"Rua das Flores"_s);
        preencher(f->editDe(u"NUMCLI"_s), u"12"_s);
        preencher(f->editDe(u"BAICLI"_s), u"Centro"_s);
        preencher(f->editDe(u"CEPCLI"_s), u"01001000"_s);
        preencher(f->DBEdit10, u"32345678"_s);
        QTest::keyClick(f->DBEdit10, Qt::Key_Return);
        dialogos.answerAlways(u"Deseja importar os dados do endereço padrão para o de entrega?"_s, u"Sim"_s);
        dialogos.answerAlways(u"Deseja importar os dados do endereço padrão para o de cobrança?"_s, u"Não"_s);
        const auto antes = dialogos.texts().size();
        f->BitBtn2->click();
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta)
            << "not saved; said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        cliente = f->DBEdit1->text().toInt();
        ASSERT_GT(cliente, 0);
        EXPECT_TRUE(f->lbSituacao->text().startsWith(u"Cliente %1 gravado"_s.arg(cliente))) << f->lbSituacao->text().toStdString();
        f->close();
        EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_CLI WHERE CNPJ_CPFCLI = '11444777000161'"_s), 1);
    }

    struct Produto
    {
        const char *descricao;
        const char *unidade;
        const char *ncm;
        const char *custo;
        const char *preco;
        // Sold before any stock came in ("Aceita negativo").
        bool semEstoque = false;
    };

    // The three products the day sells.
    void cadastrarOsProdutosDoDia()
    {
        const Produto produtos[] = {
            {"Arroz Tipo 1 5kg", "UN", "10063021", "15,00", "21,90"},
            {"Feijão Carioca 1kg", "UN", "07133319", "5,00", "8,45"},
            {"Café Torrado 500g", "UN", "09012100", "9,00", "14,90"},
        };
        for (const Produto &p : produtos)
            ASSERT_NO_FATAL_FAILURE(cadastrarProduto(p));
    }

    // Each product in the product register: unit, NCM, tax situation and
    // prices; `servico` also marks it a service of the given service code.
    void cadastrarProduto(const Produto &p, const char *servico = nullptr)
    {
        SCOPED_TRACE(std::string("passo: cadastro do produto ") + p.descricao);
        // The register runs in a loop of its own until it is closed: the
        // whole product is typed while it is the active window.
        bool aberto = false;
        int codigo = 0;
        janelas.esperar("vx::stock::Tf_CadPro", [&](QWidget *w) {
            auto *f = qobject_cast<stock::Tf_CadPro *>(w);
            aberto = true;
            ativar(f);
            preencherProduto(*f, p, servico);
            codigo = f->cditem;
            f->close();
        });
        menu->ExecutarItem(u"Itens1"_s);
        ASSERT_TRUE(aberto) << "the product register did not open; said: " << dialogos.texts().join(u" | "_s).toStdString();
        ASSERT_GT(codigo, 0);
        produtos << codigo;
    }

    void preencherProduto(stock::Tf_CadPro &tela, const Produto &p, const char *servico = nullptr)
    {
        stock::Tf_CadPro *f = &tela;
        preencher(f->DBEdit44, QString::fromUtf8(p.descricao));
        QTest::keyClick(f->DBEdit44, Qt::Key_Return);
        if (servico) {
            // The service code on the first tab, the "Serviço" box of "Se for um Serviço".
            preencher(f->findChild<QLineEdit *>(u"DBEdit27"_s), QString::fromLatin1(servico));
            auto *marca = f->findChild<QCheckBox *>(u"DBCheckBox7"_s);
            ASSERT_NE(marca, nullptr) << "the product register has no service box";
            if (!marca->isChecked())
                marca->click();
            ASSERT_TRUE(marca->isChecked());
        }
        const int unidade = f->DBLookupComboBox1->findData(QString::fromLatin1(p.unidade));
        ASSERT_GE(unidade, 0) << "the unit list has no " << p.unidade << " (" << f->DBLookupComboBox1->count() << " units)";
        f->DBLookupComboBox1->setFocus();
        f->DBLookupComboBox1->setCurrentIndex(unidade);
        const int cst = f->cbSituacaoTrib->findData(u"102"_s);
        ASSERT_GE(cst, 0) << "the tax situations have no CSOSN 102 (" << f->cbSituacaoTrib->count() << " entries)";
        f->cbSituacaoTrib->setFocus();
        f->cbSituacaoTrib->setCurrentIndex(cst);
        preencher(f->DBEdit15, QString::fromLatin1(p.ncm));
        QTest::keyClick(f->DBEdit15, Qt::Key_Return);
        preencher(f->dbedit62, QString::fromLatin1(p.custo));
        QTest::keyClick(f->dbedit62, Qt::Key_Return);
        preencher(f->DBEdit1, QString::fromLatin1(p.custo));
        QTest::keyClick(f->DBEdit1, Qt::Key_Return);
        preencher(f->DBEdit60, QString::fromLatin1(p.preco));
        QTest::keyClick(f->DBEdit60, Qt::Key_Return);
        preencher(f->DBEdit61, QString::fromLatin1(p.preco));
        QTest::keyClick(f->DBEdit61, Qt::Key_Return);
        preencher(f->DBEdit12, QString::fromLatin1(p.preco));
        QTest::keyClick(f->DBEdit12, Qt::Key_Return);
        if (p.semEstoque) {
            auto *negativo = f->findChild<QCheckBox *>(u"DBCheckBox9"_s);
            ASSERT_NE(negativo, nullptr) << "the product register has no \"Aceita negativo\"";
            if (!negativo->isChecked())
                negativo->click();
            ASSERT_TRUE(negativo->isChecked());
        }
        EXPECT_FALSE(f->lbAvisoNFCe->isVisible()) << f->lbAvisoNFCe->text().toStdString();
        dialogos.answerAlways(u"Deseja salvar alterações?"_s, u"Sim"_s);
        const auto antes = dialogos.texts().size();
        f->BitBtn2->click();
        ASSERT_GT(f->cditem, 0) << "not saved; said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        EXPECT_TRUE(f->lbSituacao->text().startsWith(u"Produto %1 gravado"_s.arg(f->cditem))) << f->lbSituacao->text().toStdString();
    }


    // The terminal's own settings (Utilitários › Configurações Locais): the
    // DANFCe in graphic mode, the orders in text, no fiscal printer.
    void configurarTerminal()
    {
        SCOPED_TRACE("passo: configurações locais do terminal");
        bool salvou = false;
        janelas.esperar("vx::sales::Tf_ConfLocais", [&](QWidget *w) {
            auto *f = qobject_cast<sales::Tf_ConfLocais *>(w);
            ativar(f);
            f->rgDanfePor->button(0)->click();
            f->pv->button(3)->click();
            f->ecf->button(0)->click();
            f->findChild<QPushButton *>(u"BitBtn1"_s)->click();
            salvou = true;
            if (f->isVisible())
                f->reject();
        });
        menu->ExecutarItem(u"ConficuraesLocais1"_s);
        ASSERT_TRUE(salvou) << "the terminal settings did not open; said: " << dialogos.texts().join(u" | "_s).toStdString();
        ASSERT_TRUE(QFile::exists(VendrixHome::file(u"cfl.sys"_s))) << "the terminal settings wrote no cfl.sys";
    }


    // What the day left behind: the sale with its payments, the NFC-e
    // authorised and stored, its DANFCe as a PDF whose text and QR code
    // other tools read, and the register closed with its summary told.
    void conferirODia()
    {
        SCOPED_TRACE("passo: conferência da venda, da NFC-e, do DANFCe e do fechamento");
        Session &s = banco();
        ASSERT_EQ(contar(s, u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
        EXPECT_DOUBLE_EQ(s.scalar(u"SELECT TOTVEN_V FROM T_VENDAS"_s).toDouble(), 50.0);
        EXPECT_DOUBLE_EQ(s.scalar(u"SELECT VDESC_V FROM T_VENDAS"_s).toDouble(), 3.70);
        EXPECT_EQ(contar(s, u"SELECT COUNT(*) FROM T_PGCAIXA"_s), 2) << "PIX and cash";
        EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 1);
        const QString chave = s.scalar(u"SELECT IDNOTA FROM T_NFS WHERE ENV = 'S'"_s).toString();
        ASSERT_EQ(chave.size(), 44) << "no authorised NFC-e recorded";
        EXPECT_EQ(chave.mid(20, 2), u"65"_s);
        EXPECT_EQ(chave.mid(6, 14), u"11222333000181"_s);
        const QString protocolo = s.scalar(u"SELECT NRPROTOCOL FROM T_NFS WHERE IDNOTA = ?"_s, {chave}).toString();
        EXPECT_EQ(protocolo.size(), 15);
        const QString xml = caminho(u"nfce/enviados/"_s) + chave + u"-nfe.xml"_s;
        ASSERT_TRUE(QFile::exists(xml)) << xml.toStdString();
        const QString documento = QString::fromUtf8(readFile(xml));
        EXPECT_TRUE(documento.contains(u"<CSOSN>102</CSOSN>"_s)) << "the Simples Nacional situation as typed";
        EXPECT_TRUE(documento.contains(u"<tPag>17</tPag>"_s)) << "PIX goes out as PIX";
        EXPECT_TRUE(documento.contains(u"<tPag>01</tPag><vPag>40.00</vPag>"_s))
            << "the cash handed over, not the 30,00 it left after the change";
        EXPECT_TRUE(documento.contains(u"<vTroco>10.00</vTroco>"_s)) << "the change the cashier gave";
        EXPECT_TRUE(documento.contains(u"<vDesc>3.70</vDesc>"_s));
        validoPeloSchema(xml);

        int codigo = -1;
        const QDir enviados(caminho(u"nfce/enviados"_s));
        const QStringList pdfs = enviados.entryList({u"*.pdf"_s}, QDir::Files);
        ASSERT_EQ(pdfs.size(), 1) << enviados.entryList().join(u", "_s).toStdString();
        const QString pdf = enviados.filePath(pdfs.first());
        const QString texto = executar(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, codigo);
        EXPECT_TRUE(texto.simplified().contains(chaveEmGrupos(chave))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(protocolo)) << texto.toStdString();
        // The document's names go without accents, as the issuing settings write them.
        EXPECT_TRUE(texto.contains(u"MERCEARIA SAO JOAO LTDA"_s) || texto.contains(u"MERCEARIA SÃO JOÃO LTDA"_s))
            << texto.toStdString();
        QTemporaryDir imagens;
        executar(u"pdftoppm"_s, {u"-r"_s, u"203"_s, u"-png"_s, pdf, imagens.path() + u"/pagina"_s}, codigo);
        QStringList pngs;
        for (const QString &f : QDir(imagens.path()).entryList({u"*.png"_s}))
            pngs << imagens.path() + u'/' + f;
        ASSERT_FALSE(pngs.isEmpty());
        const QString qr = executar(u"zbarimg"_s, QStringList{u"--raw"_s, u"-q"_s} + pngs, codigo);
        EXPECT_TRUE(qr.contains(chave)) << qr.toStdString();

        EXPECT_EQ(contar(s, u"SELECT COUNT(*) FROM T_CXABE WHERE DATFEC IS NOT NULL"_s), 1) << "the register is closed";
        bool resumo = false;
        for (const QString &t : dialogos.texts())
            resumo = resumo || (t.startsWith(u"Caixa "_s) && t.contains(u"encerrado"_s));
        EXPECT_TRUE(resumo) << "the closing's summary: " << dialogos.texts().join(u" | "_s).toStdString();
        // The closing tells the opening balance, what the counter took by
        // payment type and what the drawer holds, and keeps the takings as
        // the register's documents for the cash book.
        bool porTipo = false;
        for (const QString &t : dialogos.texts())
            porTipo = porTipo
                      || (t.contains(u"Saldo inicial: R$ 100,00"_s) && t.contains(u"DINHEIRO: R$ 30,00"_s)
                          && t.contains(u"PIX: R$ 20,00"_s) && t.contains(u"Total recebido: R$ 50,00"_s)
                          && t.contains(u"Total do caixa: R$ 150,00"_s));
        EXPECT_TRUE(porTipo) << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(contar(s, u"SELECT COUNT(*) FROM T_CXDOC WHERE ST = 'N'"_s), 2);
    }

    // The day's sale in the manager's billing by customer, as the screen
    // shows it after " Ok" with its own period (the last 30 days).
    void conferirOFaturamentoPorCliente(const QString &esperado = u"50,00"_s)
    {
        SCOPED_TRACE("passo: Faturamento por Cliente");
        QString clientes, total, linhas;
        janelas.esperar("vx::sales::Tf_RankingCli", [&](QWidget *w) {
            auto *t = qobject_cast<sales::Tf_RankingCli *>(w);
            ativar(t);
            t->btOk->click();
            EXPECT_TRUE(esperarQue([&] { return t->lbTotal->text() != QString() && t->qview->rowCount() > 0; }))
                << "the ranking did not fill: " << t->qview->rowCount() << " rows";
            clientes = t->lbClientes->text();
            total = t->lbTotal->text();
            linhas = QString::number(t->qview->rowCount());
            t->reject();
        });
        menu->ExecutarItem(u"MelhoresClientes1"_s);
        EXPECT_EQ(linhas, u"1"_s) << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(clientes, u"1"_s);
        EXPECT_EQ(total, esperado);
    }

    // ---------------------------------------------------------------- the counter

    static void digitarNoCaixa(sales::TF_PDV &f, const QString &texto)
    {
        teclar(f.edtPesquisar, texto);
        QTest::keyClick(f.edtPesquisar, Qt::Key_Return);
    }
    // Picks the payment type whose entry starts with `codigo` by keys.
    static void escolherPagamento(sales::TF_PDV &f, const QString &codigo)
    {
        QTest::keyClick(f.cmbModalidade, Qt::Key_Home);
        for (int i = 0; i < f.cmbModalidade->count() && !f.cmbModalidade->currentText().startsWith(codigo); ++i)
            QTest::keyClick(f.cmbModalidade, Qt::Key_Down);
        EXPECT_TRUE(f.cmbModalidade->currentText().startsWith(codigo))
            << "no payment type " << codigo.toStdString() << " at the counter";
        QTest::keyClick(f.cmbModalidade, Qt::Key_Return);
    }
    static void pagar(sales::TF_PDV &f, const QString &valor)
    {
        f.EdtPagar->selectAll();
        teclar(f.EdtPagar, valor);
        QTest::keyClick(f.EdtPagar, Qt::Key_Return);
    }

    // The counter from the menu: the register opened with its starting
    // balance, three lines, a discount in reais, the CPF left out, 20,00 in
    // PIX and the rest in cash with change, the NFC-e asked for; then the
    // operator closing by Ctrl+F with the cashier's password. The counter
    // runs in a loop of its own: each key that opens a window is pressed
    // from a step of its own (depois), where the windows can be reached.
    void venderNoCaixa()
    {
        SCOPED_TRACE("passo: abertura do caixa, venda com desconto em dinheiro e PIX, NFC-e e fechamento");
        bool abriuCaixa = false;
        bool vendeu = false;
        bool emitiu = false;
        bool fechou = false;
        janelas.esperar("vx::sales::TFormAberturaCaixa", [&](QWidget *w) {
            auto *d = qobject_cast<sales::TFormAberturaCaixa *>(w);
            ativar(d);
            preencher(d->EdtSaldo, u"100,00"_s);
            QTest::keyClick(d->EdtSaldo, Qt::Key_Return);
            if (d->isVisible())
                d->BitBtn1->click();
            abriuCaixa = d->abriu;
        });
        janelas.esperar("vx::sales::TF_PDV", [&](QWidget *w) {
            QPointer<sales::TF_PDV> f = qobject_cast<sales::TF_PDV *>(w);
            ativar(f);
            auto desistir = [f] {
                if (f)
                    f->reject();
            };
            if (!f->pronto()) {
                ADD_FAILURE() << "the counter is not ready; said: " << dialogos.texts().join(u" | "_s).toStdString();
                return desistir();
            }
            EXPECT_TRUE(f->modoFiscal()) << "the counter of a shop with NFC-e is in fiscal mode";
            digitarNoCaixa(*f, QString::number(produtos.at(0)));
            digitarNoCaixa(*f, u"*2"_s);
            digitarNoCaixa(*f, QString::number(produtos.at(1)));
            digitarNoCaixa(*f, QString::number(produtos.at(2)));
            EXPECT_EQ(f->lbsubtotal->text(), u"53,70"_s);
            depois([this, f, desistir, &vendeu, &emitiu, &fechou] {
                if (!f)
                    return;
                janelas.esperar("vx::sales::TF_DescontoPDV", [this](QWidget *w) {
                    QPointer<sales::TF_DescontoPDV> d = qobject_cast<sales::TF_DescontoPDV *>(w);
                    ativar(d);
                    d->rbValor->click();
                    preencher(d->EdtDesconto, u"3,70"_s);
                    // The administrator at the counter holds every right, the
                    // one to sell below the minimum among them: no supervisor
                    // is asked to release the discount.
                    depois([d] {
                        if (d)
                            d->BitBtn1->click();
                    });
                });
                QTest::keyClick(f->edtPesquisar, Qt::Key_D, Qt::ControlModifier);
                EXPECT_EQ(f->lbdesconto->text(), u"3,70"_s);
                if (f->lbTotalPagar->text() != u"50,00"_s) {
                    ADD_FAILURE() << "the total after the discount is " << f->lbTotalPagar->text().toStdString();
                    return desistir();
                }
                // No CPF: the consumer stays anonymous.
                janelas.esperar("vx::sales::TF_CpfNFC", [](QWidget *w) { ResponderCpfNaNota(w, QString()); });
                QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
                if (f->vistas->currentWidget() != f->pnlPagamentos) {
                    ADD_FAILURE() << "F1 did not open the payments; said: " << dialogos.texts().join(u" | "_s).toStdString();
                    return desistir();
                }
                escolherPagamento(*f, u"012"_s);
                pagar(*f, u"20,00"_s);
                janelas.esperar("vx::sales::TF_CancItemOuCupom", [this, &emitiu](QWidget *w) {
                    auto *d = qobject_cast<sales::TF_CancItemOuCupom *>(w);
                    ativar(d);
                    EXPECT_TRUE(d->btnNFCe->isEnabled());
                    emitiu = true;
                    if (!guiaEmPdf.isEmpty())
                        esperarAGuia();
                    depois([d = QPointer<sales::TF_CancItemOuCupom>(d)] {
                        if (d)
                            d->btnNFCe->click();
                    });
                });
                dialogos.answerAlways(u"Deseja imprimir a guia do NFC-e?"_s,
                                      guiaEmPdf.isEmpty() ? u"Não"_s : u"Sim"_s);
                // 40,00 handed over for the 30,00 left: 10,00 of change.
                escolherPagamento(*f, u"001"_s);
                pagar(*f, u"40,00"_s);
                vendeu = true;
                depois([this, f, &fechou] {
                    if (!f)
                        return;
                    dialogos.answerAlways(u"Confirmar Fechamento?"_s, u"Sim"_s);
                    dialogos.setDefaultAnswer(u"OK"_s);
                    janelas.esperar("vx::sales::Tf_FechaCaixa", [](QWidget *w) {
                        auto *d = qobject_cast<sales::Tf_FechaCaixa *>(w);
                        ativar(d);
                        preencher(d->senha, kSenhaDoAdministrador);
                        QTest::keyClick(d->senha, Qt::Key_Return);
                    });
                    QTest::keyClick(f->edtPesquisar, Qt::Key_F, Qt::ControlModifier);
                    dialogos.setDefaultAnswer(std::nullopt);
                    fechou = !f || !f->isVisible();
                    if (f && f->isVisible()) {
                        ADD_FAILURE() << "the closing left the counter open; said: "
                                      << dialogos.texts().join(u" | "_s).toStdString();
                        f->reject();
                    }
                });
            });
        });
        menu->ExecutarItem(u"CupomFiscalEletrnicoPDV1"_s);
        ASSERT_TRUE(abriuCaixa) << "the register was not opened; said: " << dialogos.texts().join(u" | "_s).toStdString();
        ASSERT_TRUE(vendeu);
        ASSERT_TRUE(emitiu) << "the fiscal document choice did not come";
        ASSERT_TRUE(fechou);
    }


    // ---------------------------------------------------------------- the invoice

    // The invoice screen from the main menu, for the company customer: the
    // customer by its code, a sale of goods within the state, two of the
    // first product picked from the item lookup, paid at sight; recorded by
    // "Concluir", reopened by its number and sent to the authority.
    void emitirNFeParaOCliente()
    {
        SCOPED_TRACE("passo: NF-e para o cliente com CNPJ pela tela de notas");
        auto *f = abrirDoMenu<nfe::TF_Nfs>("EmissodeNotaFiscalEletrnicaNFe1");
        ASSERT_TRUE(f);
        preencher(f->DBEdit4, QString::number(cliente));
        QTest::keyClick(f->DBEdit4, Qt::Key_Tab);
        EXPECT_EQ(f->stcgc->text().remove(QRegularExpression(u"\\D"_s)), u"11444777000161"_s)
            << "the customer's CNPJ on the screen; said: " << dialogos.texts().join(u" | "_s).toStdString();
        preencher(f->DBEdit1, u"5102"_s);
        QTest::keyClick(f->DBEdit1, Qt::Key_Tab);
        ASSERT_FALSE(f->lb_cfop->text().trimmed().isEmpty()) << "the operation was not taken; said: "
                                                             << dialogos.texts().join(u" | "_s).toStdString();

        // "+" on the items opens the item lookup; the product found by its name.
        bool escolheu = false;
        escolherNaConsulta(u"Arroz"_s, escolheu);
        f->DBGrid1->setFocus();
        QTest::keyClick(f->DBGrid1, Qt::Key_Plus);
        ASSERT_TRUE(escolheu) << "the lookup found nothing to choose";
        ASSERT_EQ(f->regras().itens.size(), 1u) << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(f->regras().itens[0].cditem, produtos.at(0));
        // The quantity typed over the cell the lookup left current, back in the screen.
        ativar(f);
        ASSERT_EQ(QApplication::focusWidget(), f->DBGrid1);
        ASSERT_EQ(f->DBGrid1->currentIndex().column(), int(nfe::ItensDaNotaModel::qtde));
        QTest::keyClick(f->DBGrid1, Qt::Key_2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != f->DBGrid1 && f->DBGrid1->isAncestorOf(editor)) << "no cell editor opened";
        QTest::keyClick(editor, Qt::Key_Return);
        // The cell's editor hands its text over once the key was handled.
        esperarQue([&] { return !f->DBGrid1->isAncestorOf(QApplication::focusWidget()) ||
                                QApplication::focusWidget() == f->DBGrid1; });
        EXPECT_EQ(f->DBEdit21->text(), u"43,80"_s) << "two of 21,90";
        concluirEEnviarANota(f);
    }

    // The note on the screen paid at sight, recorded by "Concluir",
    // reopened by its number and sent to the authority; its DANFE shown.
    void concluirEEnviarANota(nfe::TF_Nfs *f)
    {
        // Paid at sight, picked by keys.
        f->cbParcelamento->setFocus();
        QTest::keyClick(f->cbParcelamento, Qt::Key_Home);
        for (int i = 0; i < f->cbParcelamento->count() && f->cbParcelamento->currentText().trimmed() != u"A VISTA"_s; ++i)
            QTest::keyClick(f->cbParcelamento, Qt::Key_Down);
        ASSERT_EQ(f->cbParcelamento->currentText().trimmed(), u"A VISTA"_s);

        dialogos.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
        dialogos.answer(u"OK"_s);
        auto antes = dialogos.texts().size();
        // A note of an order keeps the order in "Pedido" and says nothing;
        // one without tells its number and shows it as "nf" and the number.
        const QString doPedido = f->Edit1->text().trimmed();
        // The due dates of the titles the note made, confirmed as offered.
        bool viuOsVencimentos = false;
        janelas.esperar("vx::finance::forms::TF_VenctosNF", [&](QWidget *w) {
            viuOsVencimentos = true;
            auto *grade = w->findChild<QTableWidget *>(u"DBGrid1"_s);
            ASSERT_TRUE(grade);
            EXPECT_GT(grade->rowCount(), 0) << "the note's titles";
            auto *valor = w->findChild<QLabel *>(u"lbnota"_s);
            ASSERT_TRUE(valor);
            EXPECT_NE(valor->text(), u"0,00"_s);
            EXPECT_FALSE(valor->text().isEmpty());
            auto *confirmar = w->findChild<QPushButton *>(u"BitBtn2"_s);
            ASSERT_TRUE(confirmar);
            confirmar->click();
        });
        QTest::mouseClick(f->btnConcluir, Qt::LeftButton);
        EXPECT_TRUE(viuOsVencimentos) << "the due dates were not offered";
        QString numero;
        if (doPedido.isEmpty()) {
            ASSERT_TRUE(f->Edit1->text().startsWith(u"nf"_s))
                << "not recorded; said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
            numero = f->Edit1->text().mid(2);
            EXPECT_EQ(dialogos.texts().mid(antes), QStringList{u"Nota Fiscal Emitida : "_s + numero});
        } else {
            numero = banco().scalar(u"SELECT MAX(NUMNF) FROM T_NFS WHERE NRVEN = ? AND MODELO = '55'"_s, {doPedido})
                         .toString();
            ASSERT_FALSE(numero.isEmpty() || numero == u"0"_s)
                << "not recorded; said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
            EXPECT_EQ(f->Edit1->text(), doPedido);
            EXPECT_TRUE(dialogos.texts().mid(antes).isEmpty()) << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        }
        EXPECT_EQ(numero, u"1"_s) << "the company's first NF-e";

        // Reopened by its number and sent.
        preencher(f->Edit1, u"nf"_s + numero);
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_TRUE(f->btnenv->isEnabled()) << dialogos.texts().join(u" | "_s).toStdString();
        // The DANFE's preview, read and closed; no mail for a customer
        // without an address.
        bool viuODanfe = false;
        janelas.esperar("vx::report::ReportPreview", [&](QWidget *w) {
            viuODanfe = true;
            QTest::keyClick(w, Qt::Key_Escape);
            if (w->isVisible())
                w->close();
        });
        janelas.esperar("QInputDialog", [](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            EXPECT_EQ(d->windowTitle(), u"Enviar Email"_s);
            EXPECT_TRUE(d->textValue().isEmpty()) << "the customer has no address";
            d->reject();
        });
        dialogos.answerAlways(u"Confirma o envio da Nota Fiscal?"_s, u"Sim"_s);
        antes = dialogos.texts().size();
        QTest::mouseClick(f->btnenv, Qt::LeftButton);
        const bool terminou = esperarQue([&] { return !f->enviando(); });
        ASSERT_TRUE(terminou) << "the send did not end";
        EXPECT_TRUE(viuODanfe) << "the DANFE was not shown";
        notaFiscal = numero.toInt();
        EXPECT_TRUE(dialogos.texts().mid(antes).isEmpty())
            << "the send said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        f->close();
    }

    // The NF-e authorised and stored under its key, valid against the
    // published schema, and its DANFE as a PDF with the key in groups of
    // four and the protocol.
    void conferirANFe(const QString &quantidade = u"2.0000"_s)
    {
        SCOPED_TRACE("passo: conferência da NF-e e do DANFE");
        Session &s = banco();
        const QString chave = s.scalar(u"SELECT IDNOTA FROM T_NFS WHERE NUMNF = ? AND ENV = 'S' AND MODELO = '55'"_s,
                                       {notaFiscal})
                                  .toString();
        ASSERT_EQ(chave.size(), 44) << "no authorised NF-e " << notaFiscal << "; said: "
                                    << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(chave.mid(20, 2), u"55"_s);
        EXPECT_EQ(chave.mid(6, 14), u"11222333000181"_s);
        const QString protocolo = s.scalar(u"SELECT NRPROTOCOL FROM T_NFS WHERE IDNOTA = ?"_s, {chave}).toString().trimmed();
        EXPECT_EQ(protocolo.size(), 15);
        const QString xml = caminho(u"nfe/enviados/"_s) + chave + u"-nfe.xml"_s;
        ASSERT_TRUE(QFile::exists(xml)) << xml.toStdString();
        const QString documento = QString::fromUtf8(readFile(xml));
        EXPECT_TRUE(documento.contains(u"<dest><CNPJ>11444777000161</CNPJ>"_s)) << "the customer by its CNPJ";
        EXPECT_TRUE(documento.contains(u"<CSOSN>102</CSOSN>"_s)) << documento.mid(documento.indexOf(u"<imposto>"_s), 400).toStdString();
        EXPECT_TRUE(documento.contains(u"<qCom>"_s + quantidade + u"</qCom>"_s));
        validoPeloSchema(xml);

        int codigo = -1;
        const QDir enviados(caminho(u"nfe/enviados"_s));
        const QStringList pdfs = enviados.entryList({u"*.pdf"_s}, QDir::Files);
        ASSERT_EQ(pdfs.size(), 1) << enviados.entryList().join(u", "_s).toStdString();
        const QString texto = executar(u"pdftotext"_s, {u"-layout"_s, enviados.filePath(pdfs.first()), u"-"_s}, codigo);
        ASSERT_EQ(codigo, 0) << texto.toStdString();
        EXPECT_TRUE(texto.simplified().contains(chaveEmGrupos(chave))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(protocolo)) << texto.toStdString();
    }

    // The DANFCe asked for at the counter of a machine without a printer:
    // its preview, on the user-interface thread, maximised and kept as PDF
    // through its own action.
    void esperarAGuia()
    {
        janelas.esperar("vx::report::ReportPreview", [this](QWidget *w) {
            guiaNaTela = w->thread() == qApp->thread() && QThread::currentThread() == qApp->thread();
            w->showMaximized();
            dialogos.chooseFile(guiaEmPdf);
            for (QAction *a : w->findChildren<QAction *>())
                if (a->text() == u"Salvar como PDF"_s)
                    a->trigger();
            w->close();
        });
    }

    // The office after the NF-e: its correction letter from the menu, the
    // number left by Tab bringing the key, signed with the company's
    // certificate, registered by the stand-in and shown.
    void corrigirANFe()
    {
        SCOPED_TRACE("passo: carta de correção da NF-e");
        const QString chave =
            banco().scalar(u"SELECT IDNOTA FROM T_NFS WHERE NUMNF = ? AND MODELO = '55'"_s, {notaFiscal}).toString();
        bool registrada = false;
        QString chaveVista;
        janelas.esperar("vx::nfe::TFCartaCorrecao", [&](QWidget *w) {
            auto *t = qobject_cast<nfe::TFCartaCorrecao *>(w);
            ativar(t);
            t->rbNFe->click();
            preencher(t->EdtNumNota, QString::number(notaFiscal));
            QTest::keyClick(t->EdtNumNota, Qt::Key_Tab);
            chaveVista = t->EdtNumChave->text();
            t->memoJustificativa->setPlainText(u"Endereco de entrega corrigido para Rua das Flores 100"_s);
            preencher(t->EdtSequencial, u"1"_s);
            dialogos.setDefaultAnswer(u"OK"_s);
            const auto antes = dialogos.texts().size();
            QObject::connect(t, &nfe::TFCartaCorrecao::envioConcluido, t, [this, t, antes, &registrada] {
                registrada = dialogos.texts().mid(antes).contains(u"Carta de Correção enviada com Sucesso!!!"_s);
                EXPECT_TRUE(registrada) << "the letter said: "
                                        << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
                t->close();
            });
            // The send ends by showing the letter, a window of its own.
            depois([t] { t->BitBtn1->click(); });
        });
        // Once registered, the letter is shown to be handed on; the clerk closes it.
        bool mostrada = false;
        janelas.esperar("vx::report::ReportPreview", [&mostrada](QWidget *w) {
            mostrada = true;
            w->close();
        });
        menu->ExecutarItem(u"CartadeCorreo1"_s);
        dialogos.setDefaultAnswer(std::nullopt);
        EXPECT_EQ(chaveVista, chave) << "the key came on leaving the number";
        ASSERT_TRUE(registrada);
        EXPECT_TRUE(mostrada) << "the registered letter was not shown";
        EXPECT_TRUE(sefaz->eventosRegistrados().contains(chave + u"|110110|1"_s))
            << sefaz->eventosRegistrados().join(u", "_s).toStdString();
    }

    // Then the cancellation of the same NF-e, by its key, with a reason.
    void cancelarANFe()
    {
        SCOPED_TRACE("passo: cancelamento da NF-e");
        const QString chave =
            banco().scalar(u"SELECT IDNOTA FROM T_NFS WHERE NUMNF = ? AND MODELO = '55'"_s, {notaFiscal}).toString();
        QString numeroVisto, status, eventoImpresso;
        bool abriu = false;
        janelas.esperar("vx::nfe::TFCancelamento", [&](QWidget *w) {
            auto *t = qobject_cast<nfe::TFCancelamento *>(w);
            abriu = true;
            ativar(t);
            preencher(t->EdtNumChave, chave);
            QTest::keyClick(t->EdtNumChave, Qt::Key_Tab);
            emit t->EdtNumChave->editingFinished();
            numeroVisto = t->EdtNumNota->text();
            t->memoJustificativa->setFocus();
            QTest::keyClicks(t->memoJustificativa, u"venda desfeita pelo cliente"_s);
            bool fim = false;
            QObject::connect(t, &nfe::TFCancelamento::cancelamentoConcluido, t, [&fim] { fim = true; });
            dialogos.setDefaultAnswer(u"OK"_s);
            // The registered event is printed and offered: the clerk looks at it.
            const QString oferta = u"Cancelamento realizado com sucesso! Deseja visualizar o evento do cancelamento?"_s;
            dialogos.answerAlways(oferta, u"Sim"_s);
            QTest::mouseClick(t->Button2, Qt::LeftButton);
            EXPECT_TRUE(esperarQue([&] { return fim; })) << "the cancellation did not end; the screen shows \""
                                                         << t->lblStatus->text().toStdString() << '"';
            dialogos.setDefaultAnswer(std::nullopt);
            dialogos.stopAnswering(oferta);
            status = t->lblStatus->text();
            eventoImpresso = t->ArquivoPdf;
            t->close();
        });
        menu->ExecutarItem(u"CancelamentodeNFe1"_s);
        ASSERT_TRUE(abriu) << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(numeroVisto, QString::number(notaFiscal)) << "the note found by its key";
        EXPECT_EQ(status, u"Cancelamento realizado com sucesso!"_s) << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(eventoImpresso.endsWith(u".pdf"_s)) << eventoImpresso.toStdString();
        EXPECT_TRUE(dialogos.opened().contains(eventoImpresso)) << "the printout shown";
        EXPECT_EQ(banco().scalar(u"SELECT ST FROM T_NFS WHERE IDNOTA = ?"_s, {chave}).toString().trimmed(), u"C"_s);
        EXPECT_TRUE(sefaz->eventosRegistrados().contains(chave + u"|110111|1"_s))
            << sefaz->eventosRegistrados().join(u", "_s).toStdString();
    }

    // ---------------------------------------------------------------- the service order

    // A lookup of the service-order module: the term searched and the first
    // row taken by "Fechar"; `novo` (when given) runs first, from the
    // lookup's own "Novo", for what a new shop has not registered yet.
    void escolherNoModulo(const QString &termo, const std::function<void(QWidget *)> &novo = {})
    {
        janelas.esperar("vx::registers::Tf_consultaModuloOrdemServico", [this, termo, novo](QWidget *w) {
            QPointer<registers::Tf_consultaModuloOrdemServico> c = qobject_cast<registers::Tf_consultaModuloOrdemServico *>(w);
            ativar(c);
            auto escolher = [this, c, termo] {
                if (!c)
                    return;
                ativar(c);
                preencher(c->edPesquisa, termo);
                QTest::keyClick(c->edPesquisa, Qt::Key_Return);
                EXPECT_GE(c->gResult->rowCount(), 1) << "the lookup found no \"" << termo.toStdString() << "\"";
                EXPECT_TRUE(c->btFechar->isEnabled());
                c->btFechar->click();
                if (c && c->isVisible())
                    c->reject();
            };
            if (!novo)
                return escolher();
            janelas.esperar("QDialog", novo);
            depois([c, escolher] {
                if (!c)
                    return;
                EXPECT_TRUE(c->btNovo->isEnabled());
                c->btNovo->click();
                escolher();
            });
        });
    }

    // "Ordem de Serviços" of a new shop: the brand, the model, the
    // equipment and the service registered from the order's own "Novo"
    // buttons, the service added, its labour typed, a part added by "+",
    // saved and its printout kept as PDF. The order's number.
    int abrirAOrdemDeServico(const QString &pdf)
    {
        SCOPED_TRACE("passo: abertura da ordem de serviço");
        int numero = 0;
        bool feito = false;
        dialogos.setDefaultAnswer(u"OK"_s);
        const auto antes = dialogos.texts().size();
        janelas.esperar("vx::registers::Tf_ordemServico", [&](QWidget *w) {
            QPointer<registers::Tf_ordemServico> t = qobject_cast<registers::Tf_ordemServico *>(w);
            ativar(t);
            depois([&, t] {
                const auto fim = qScopeGuard([&] {
                    feito = true;
                    if (t)
                        t->reject();
                });
                // The customer's code typed and confirmed, as a clerk who knows it does.
                t->dbCdCliente->setFocus();
                teclar(t->dbCdCliente, QString::number(cliente));
                QTest::keyClick(t->dbCdCliente, Qt::Key_Return);
                ASSERT_EQ(t->lbCliente->text(), u"COMÉRCIO SILVA LTDA"_s)
                    << dialogos.texts().mid(antes).join(u" | "_s).toStdString();

                janelas.esperar("vx::registers::Tf_marca", [](QWidget *w) {
                    auto *d = qobject_cast<registers::Tf_marca *>(w);
                    ativar(d);
                    preencher(d->edtDescricao, u"Samsung"_s);
                    QTest::keyClick(d->edtDescricao, Qt::Key_Tab);
                    d->btnSalvar->click();
                    d->btnFechar->click();
                });
                QTest::mouseClick(t->btNovaMarca, Qt::LeftButton);
                ASSERT_EQ(t->lbMarca->text(), u"SAMSUNG"_s) << "the brand just registered comes chosen";

                janelas.esperar("vx::registers::Tf_modelo", [](QWidget *w) {
                    auto *d = qobject_cast<registers::Tf_modelo *>(w);
                    ativar(d);
                    d->cbMarcas->setFocus();
                    d->cbMarcas->setCurrentIndex(d->cbMarcas->findText(u"SAMSUNG"_s));
                    preencher(d->edtDescricao, u"WindFree 9000"_s);
                    QTest::keyClick(d->edtDescricao, Qt::Key_Tab);
                    d->btnSalvar->click();
                    d->btnFechar->click();
                });
                QTest::mouseClick(t->btNovoModelo, Qt::LeftButton);
                ASSERT_EQ(t->lbModelo->text(), u"WINDFREE 9000"_s);
                EXPECT_EQ(t->dblEquip->count(), 0) << "no equipment of that model yet";

                janelas.esperar("vx::registers::Tf_equipamento", [this](QWidget *w) {
                    QPointer<registers::Tf_equipamento> d = qobject_cast<registers::Tf_equipamento *>(w);
                    ativar(d);
                    preencher(d->dbDescricao, u"Split da sala"_s);
                    d->cbMarca->setFocus();
                    d->cbMarca->setCurrentIndex(d->cbMarca->findText(u"SAMSUNG"_s));
                    d->cbModelo->setFocus();
                    d->cbModelo->setCurrentIndex(d->cbModelo->findText(u"WINDFREE 9000"_s));
                    EXPECT_EQ(d->cbModelo->currentText(), u"WINDFREE 9000"_s) << "the models of the brand chosen";
                    // The accessory register is empty too: its "Novo" beside the list.
                    janelas.esperar("vx::registers::Tf_acessorioEquipamento", [](QWidget *w) {
                        auto *a = qobject_cast<registers::Tf_acessorioEquipamento *>(w);
                        ativar(a);
                        preencher(a->dbDescricao, u"Controle remoto"_s);
                        a->btSalvar->click();
                    });
                    depois([d] {
                        if (!d)
                            return;
                        d->btNovoAcessorio->click();
                        EXPECT_EQ(d->sgAcessEquip->rowCount(), 1) << "the accessory just registered is listed";
                        d->btSalvar->click();
                        d->btFechar->click();
                    });
                });
                QTest::mouseClick(t->btNovoEquip, Qt::LeftButton);
                ASSERT_EQ(t->dblEquip->currentText(), u"SPLIT DA SALA"_s) << "the equipment just registered comes chosen";

                janelas.esperar("vx::registers::Tf_servico", [this](QWidget *w) {
                    QPointer<registers::Tf_servico> d = qobject_cast<registers::Tf_servico *>(w);
                    ativar(d);
                    preencher(d->dbDescricao, u"Instalação de ar"_s);
                    // The product register keeps descriptions without accents.
                    escolherNoModulo(u"MAO DE OBRA"_s);
                    depois([d] {
                        if (!d)
                            return;
                        d->btMais->click();
                        EXPECT_EQ(d->sgItens->rowCount(), 1) << "the service's labour product";
                        d->btSalvar->click();
                        d->btFechar->click();
                    });
                });
                QTest::mouseClick(t->btNovoServico, Qt::LeftButton);
                ASSERT_EQ(t->dblServico->currentText(), u"INSTALAÇÃO DE AR"_s);
                QTest::mouseClick(t->btCarregarServico, Qt::LeftButton);
                ASSERT_EQ(t->dbgItens->rowCount(), 1) << dialogos.texts().mid(antes).join(u" | "_s).toStdString();

                // The installation, a service billed by its service code, is
                // the order's labour at its price: nothing retyped.
                EXPECT_EQ(t->dbgItens->item(0, 3)->text(), u"0,00"_s) << "\"Valor Item\"";
                EXPECT_EQ(t->dbgItens->item(0, 4)->text(), u"150,00"_s) << "\"Valor Mao-Obra\"";
                EXPECT_EQ(t->lbValorMO->text(), u"150,00"_s);

                // The part, a product no service lists, by "+".
                janelas.esperar("vx::registers::Tf_PesquisaItemOS", [](QWidget *w) {
                    auto *d = qobject_cast<registers::Tf_PesquisaItemOS *>(w);
                    ativar(d);
                    preencher(d->edPesquisa, u"Filtro"_s);
                    QTest::keyClick(d->edPesquisa, Qt::Key_Return);
                    EXPECT_EQ(d->gResult->rowCount(), 1);
                    EXPECT_TRUE(d->btAdicionar->isEnabled());
                    d->btAdicionar->click();
                    if (d->isVisible())
                        d->reject();
                });
                QTest::mouseClick(t->btMais, Qt::LeftButton);
                ASSERT_EQ(t->dbgItens->rowCount(), 2) << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
                EXPECT_EQ(t->lbValorItens->text(), u"35,00"_s) << "the filter, a part";
                EXPECT_EQ(t->lbValorMO->text(), u"150,00"_s);
                EXPECT_EQ(t->lbTotal->text(), u"185,00"_s);

                // Saved and printed: the preview, kept as PDF.
                bool previu = false;
                janelas.esperar("vx::app::forms::TFrmPreview", [this, pdf, &previu](QWidget *w) {
                    previu = true;
                    auto *salvar = w->findChild<QAbstractButton *>(u"sbPdf"_s);
                    EXPECT_TRUE(salvar) << "the preview has no \"Salvar como PDF\"";
                    if (salvar) {
                        EXPECT_EQ(salvar->text(), u"Salvar como PDF"_s);
                        dialogos.chooseFile(pdf);
                        salvar->click();
                    }
                    w->close();
                });
                const qint64 anterior = banco().scalar(u"SELECT COALESCE(MAX(autocod), 0) FROM t_os"_s).toLongLong();
                QTest::mouseClick(t->BitBtn2, Qt::LeftButton);
                numero = banco().scalar(u"SELECT COALESCE(MAX(autocod), 0) FROM t_os"_s).toInt();
                ASSERT_GT(numero, anterior) << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
                EXPECT_TRUE(esperarQue([&] { return previu; })) << "the order's printout was not shown";
                EXPECT_TRUE(t->dbCodOs->text().isEmpty()) << "empty for the next order";
            });
        });
        menu->ExecutarItem(u"OrdemdeServios1"_s);
        dialogos.setDefaultAnswer(std::nullopt);
        EXPECT_TRUE(feito) << "the service order screen did not open; said: " << dialogos.texts().join(u" | "_s).toStdString();
        for (const QString &dito : dialogos.texts().mid(antes))
            EXPECT_FALSE(dito.contains(u"Obrigat"_s) || dito.contains(u"Camplo"_s) || dito.contains(u"Selecion"_s))
                << "the order demanded: " << dito.toStdString();
        return numero;
    }

    // "Distribuição dos Serviços": the order's labour item handed to a
    // technician the shop registers from the technician lookup's "Novo",
    // with a speciality registered from its own lookup. The technician's code.
    int distribuirAOrdemDeServico(int numero, const QString &senha)
    {
        SCOPED_TRACE("passo: distribuição do serviço ao técnico");
        bool salvou = false;
        dialogos.setDefaultAnswer(u"OK"_s);
        const auto antes = dialogos.texts().size();
        const auto cadastrarTecnico = [this, senha](QWidget *w) {
            QPointer<registers::Tf_tecnico> d = dynamic_cast<registers::Tf_tecnico *>(w);
            ASSERT_TRUE(d) << "the technician register, not " << w->metaObject()->className();
            ativar(d);
            preencher(d->edNome, u"José Técnico"_s);
            preencher(d->edEndereco, u"Rua dos Técnicos 5"_s);
            preencher(d->edCelular, u"99887766"_s);
            preencher(d->edConvencional, u"32345678"_s);
            preencher(d->edComissao, u"5"_s);
            preencher(d->edSenha, senha);
            escolherNoModulo(u"REFRIG"_s, [](QWidget *w) {
                auto *e = qobject_cast<registers::Tf_especialidade *>(w);
                ASSERT_TRUE(e) << "the speciality register, not " << w->metaObject()->className();
                ativar(e);
                // Opened from the lookup's "Novo": the register's own
                // "&Novo" starts the row, its description typed and saved
                // with Enter on "&Salvar".
                EXPECT_TRUE(e->btnNovo->isEnabled());
                QTest::mouseClick(e->btnNovo, Qt::LeftButton);
                ASSERT_EQ(e->DBGrid1->rowCount(), 1) << "the new row";
                e->DBEdit1->setFocus();
                teclar(e->DBEdit1, u"Refrigeração"_s);
                QTest::keyClick(e->DBEdit1, Qt::Key_Return);
                ASSERT_TRUE(e->btnSalvar->hasFocus()) << "Enter leads from the description to the save";
                QTest::keyClick(e->btnSalvar, Qt::Key_Return);
                EXPECT_EQ(e->DBGrid1->rowCount(), 1) << "the speciality saved and listed";
                QTest::mouseClick(e->btnFechar, Qt::LeftButton);
            });
            depois([d] {
                if (!d)
                    return;
                d->btMais->click();
                EXPECT_EQ(d->sgEspecialidade->rowCount(), 1) << "the speciality just registered";
                d->btSalvar->click();
                d->btFechar->click();
            });
        };
        janelas.esperar("vx::registers::Tf_distribuicaoServico", [&, numero](QWidget *w) {
            QPointer<registers::Tf_distribuicaoServico> t = qobject_cast<registers::Tf_distribuicaoServico *>(w);
            ativar(t);
            depois([&, t, numero] {
                const auto fim = qScopeGuard([t] {
                    if (t)
                        t->reject();
                });
                preencher(t->edNumOs, QString::number(numero));
                QTest::keyClick(t->edNumOs, Qt::Key_Return);
                ASSERT_EQ(t->sgItens->rowCount(), 1) << "the labour item only; said: "
                                                      << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
                bool escolheu = false;
                janelas.esperar("vx::registers::Tf_selecionarTecnico", [&](QWidget *w) {
                    escolheu = true;
                    QPointer<registers::Tf_selecionarTecnico> s = qobject_cast<registers::Tf_selecionarTecnico *>(w);
                    ativar(s);
                    // An empty search lists every technician: the one just registered.
                    escolherNoModulo(QString(), cadastrarTecnico);
                    depois([s] {
                        if (!s)
                            return;
                        s->btMais->click();
                        EXPECT_EQ(s->sgTecnico->rowCount(), 1) << "the technician just registered";
                        s->btSalvar->click();
                        if (s && s->isVisible())
                            s->reject();
                    });
                });
                // The item's technicians, by a double click on it.
                ativar(t);
                const QRect celula = t->sgItens->visualItemRect(t->sgItens->item(0, 0));
                // The row chosen first, as the hand does before its second click.
                QTest::mouseClick(t->sgItens->viewport(), Qt::LeftButton, {}, celula.center());
                QTest::mouseDClick(t->sgItens->viewport(), Qt::LeftButton, {}, celula.center());
                ASSERT_TRUE(escolheu) << "the technician choice did not open";
                const auto antesDeSalvar = dialogos.texts().size();
                t->btSalvar->click();
                EXPECT_TRUE(dialogos.texts().mid(antesDeSalvar).isEmpty())
                    << dialogos.texts().mid(antesDeSalvar).join(u" | "_s).toStdString();
                salvou = true;
            });
        });
        menu->ExecutarItem(u"DistribuiodosServios1"_s);
        dialogos.setDefaultAnswer(std::nullopt);
        EXPECT_TRUE(salvou) << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        return banco().scalar(u"SELECT COALESCE(MAX(autocod), 0) FROM t_tecnico"_s).toInt();
    }

    // "Fechar Item(ns) O.S.": the technician by his code and password, his
    // item marked by Space and closed; the order finished.
    void fecharAOrdemDeServico(int numero, int tecnico, const QString &senha)
    {
        SCOPED_TRACE("passo: fechamento da ordem de serviço");
        bool fechou = false;
        const auto antes = dialogos.texts().size();
        janelas.esperar("vx::registers::Tf_finalizarOrdemServico", [&, numero, tecnico, senha](QWidget *w) {
            QPointer<registers::Tf_finalizarOrdemServico> t = qobject_cast<registers::Tf_finalizarOrdemServico *>(w);
            ativar(t);
            depois([&, t, numero, tecnico, senha] {
                const auto fim = qScopeGuard([t] {
                    if (t && t->isVisible())
                        t->reject();
                });
                preencher(t->edNumOs, QString::number(numero));
                // The technician by "F2": the lookup's empty search lists him.
                EXPECT_TRUE(t->edTecnico->text().isEmpty());
                bool escolheu = false;
                escolherNaConsulta(QString(), escolheu);
                janelas.esperar("QInputDialog", [senha](QWidget *w) {
                    auto *d = qobject_cast<QInputDialog *>(w);
                    EXPECT_EQ(d->windowTitle(), u"Senha do Técnico"_s);
                    d->setTextValue(senha);
                    d->accept();
                });
                QTest::mouseClick(t->btF2, Qt::LeftButton);
                EXPECT_TRUE(escolheu) << "the technician lookup found no one for an empty search";
                ASSERT_EQ(t->sgItens->rowCount(), 1) << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
                EXPECT_EQ(t->lbTecnico->text(), u"JOSÉ TÉCNICO"_s);
                t->sgItens->setFocus();
                t->sgItens->setCurrentCell(0, 1);
                QTest::keyClick(t->sgItens, Qt::Key_Space);
                EXPECT_EQ(t->sgItens->item(0, 0)->text(), u"*"_s) << "marked for closing";
                dialogos.answer(u"OK"_s);
                dialogos.answer(u"Não"_s);
                t->btFecharItens->click();
                fechou = dialogos.texts().mid(antes).contains(u"Item(ns) Fechados com Sucesso..."_s);
            });
        });
        menu->ExecutarItem(u"FecharItemnsOS1"_s);
        EXPECT_TRUE(fechou) << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
    }

    // ---------------------------------------------------------------- the office's orders

    // "Pré-venda Nova" for the company customer: three of the first
    // product at its price, concluded with the salesperson the first start
    // made (the administrator's password) and not printed.
    void registrarPedido()
    {
        SCOPED_TRACE("passo: pré-venda para o cliente");
        auto *t = abrirDoMenu<sales::TForm_Vendas>("Vendas1");
        ASSERT_TRUE(t);
        // The customer has no e-mail for its notes: the question is left.
        janelas.esperar("QInputDialog", [](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            EXPECT_EQ(d->windowTitle(), u"Email Para o Envio da NF-e"_s);
            d->reject();
        });
        preencher(t->DBEdit180, QString::number(cliente));
        QTest::keyClick(t->DBEdit180, Qt::Key_Return);
        EXPECT_EQ(t->nomecli->text().trimmed(), u"Comércio Silva Ltda"_s.toUpper())
            << "said: " << dialogos.texts().join(u" | "_s).toStdString();
        preencher(t->DBEdit1, QString::number(produtos.at(0)));
        QTest::keyClick(t->DBEdit1, Qt::Key_Return);
        preencher(t->DBEdit190, u"3"_s);
        QTest::keyClick(t->DBEdit190, Qt::Key_Return);
        // The price offered, taken as it is.
        t->DBEdit191->setFocus();
        QTest::keyClick(t->DBEdit191, Qt::Key_Return);
        ASSERT_EQ(t->Pedido().quantidade(), 1) << "said: " << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(t->DBText2->text(), u"65,70"_s) << "three of 21,90";
        bool confirmou = false;
        janelas.esperar("vx::sales::TF_SepaMnt", [&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ativar(d);
            EXPECT_FALSE(d->DBEdit1->text().trimmed().isEmpty()) << "the user's salesperson comes on the dialog";
            preencher(d->senha, kSenhaDoAdministrador);
            confirmou = true;
            d->BitBtn1->click();
        });
        const qint64 anterior = banco().scalar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s).toLongLong();
        dialogos.answer(u"Não"_s); // "Deseja imprimir o pedido?"
        const auto antes = dialogos.texts().size();
        t->bt_Concluir->click();
        esperarQue([&] { return confirmou && t->Pedido().vazio(); });
        ASSERT_TRUE(confirmou) << "the confirmation did not come; said: "
                               << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        pedido = banco().scalar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s).toLongLong();
        ASSERT_GT(pedido, anterior) << "not recorded; said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        EXPECT_EQ(dialogos.texts().mid(antes), QStringList{u"Nº %1\r\rDeseja imprimir o pedido?"_s.arg(pedido)});
        EXPECT_EQ(banco().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {pedido}).toString().trimmed(),
                  u"A"_s);
        t->close();
    }

    // The order typed into the invoice screen's "Pedido" before it is
    // billed: the administrator is not held to orders closed at the cash
    // register (that right is a row of its own he does not have), so it
    // comes in with its item, said nothing of; the screen is closed
    // without recording it.
    void pedidoAindaNaoFaturadoNaNota()
    {
        SCOPED_TRACE("passo: pedido em aberto na tela da NF-e");
        auto *f = abrirDoMenu<nfe::TF_Nfs>("EmissodeNotaFiscalEletrnicaNFe1");
        ASSERT_TRUE(f);
        dialogos.setDefaultAnswer(u"OK"_s);
        const auto antes = dialogos.texts().size();
        preencher(f->Edit1, QString::number(pedido));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        QApplication::processEvents();
        dialogos.setDefaultAnswer(std::nullopt);
        EXPECT_TRUE(dialogos.texts().mid(antes).isEmpty()) << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        EXPECT_EQ(f->regras().itens.size(), 1u);
        f->close();
        EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_NFS WHERE NRVEN = ?"_s, {pedido}), 0);
    }

    // "Pré-venda  Faturamento": the order by its number, the whole value
    // on the order's own condition, confirmed.
    void faturarPedido()
    {
        SCOPED_TRACE("passo: faturamento do pedido no escritório");
        bool confirmou = false;
        QString total, parcelas, vencimento;
        janelas.esperar("vx::sales::TF_FatPedido", [&](QWidget *w) {
            auto *t = qobject_cast<sales::TF_FatPedido *>(w);
            ativar(t);
            preencher(t->edit1, QString::number(pedido));
            QTest::keyClick(t->edit1, Qt::Key_Tab);
            total = t->edTotal->text();
            EXPECT_EQ(t->edFaturar->text(), t->edTotal->text()) << "the whole order is left to bill";
            // The seeded cash condition bills the whole value at once, with
            // nothing typed.
            parcelas = QString::number(t->gradeParcelas->rowCount());
            if (t->gradeParcelas->rowCount() > 0)
                vencimento = t->gradeParcelas->item(0, 4)->text();
            const auto antes = dialogos.texts().size();
            dialogos.answer(u"OK"_s);
            t->btConfirmar->click();
            const QStringList ditos = dialogos.texts().mid(antes);
            EXPECT_TRUE(ditos.size() == 1 && ditos.first().startsWith(u"Registro salvo com sucesso!"_s))
                << "the billing said: " << ditos.join(u" | "_s).toStdString();
            confirmou = t->edit1->text().isEmpty();
            t->btSair->click();
        });
        menu->ExecutarItem(u"FaturamentodoPedido1"_s);
        ASSERT_TRUE(confirmou) << "not billed; said: " << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(total, u"65,70"_s);
        EXPECT_EQ(parcelas, u"1"_s) << "at sight, one instalment";
        EXPECT_EQ(vencimento, QDate::currentDate().toString(u"dd/MM/yy"_s)) << "due today";
        EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND CODCLI = ?"_s, {pedido, cliente}), 1);
        EXPECT_EQ(banco().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {pedido}).toString().trimmed(),
                  u"E"_s)
            << "billed in full, the order is effective";
    }

    // The billed order typed into the invoice screen's "Pedido": its
    // customer, item and total come from it; then it goes as any note.
    void emitirNFeDoPedido()
    {
        SCOPED_TRACE("passo: NF-e do pedido faturado");
        auto *f = abrirDoMenu<nfe::TF_Nfs>("EmissodeNotaFiscalEletrnicaNFe1");
        ASSERT_TRUE(f);
        const auto antes = dialogos.texts().size();
        preencher(f->Edit1, QString::number(pedido));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_EQ(f->regras().itens.size(), 1u) << "said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
        EXPECT_EQ(f->regras().itens[0].cditem, produtos.at(0));
        EXPECT_EQ(f->regras().cab.cdcli, cliente);
        EXPECT_EQ(f->lbtotalped->text(), u"65,70"_s) << "the order's products";
        if (f->lb_cfop->text().trimmed().isEmpty()) {
            preencher(f->DBEdit1, u"5102"_s);
            QTest::keyClick(f->DBEdit1, Qt::Key_Tab);
        }
        ASSERT_FALSE(f->lb_cfop->text().trimmed().isEmpty()) << dialogos.texts().join(u" | "_s).toStdString();
        concluirEEnviarANota(f);
    }

    // "Baixa de Contas a Receber": the order's title by number and
    // instalment, paid in full at the account "RECEBIMENTO DE CLIENTES" of
    // the starter chart, taken into the cash book.
    void baixarOTituloDoPedido()
    {
        SCOPED_TRACE("passo: baixa do título a receber");
        const int titulo = banco().scalar(u"SELECT NRTIT FROM T_REC WHERE NRVEN = ?"_s, {pedido}).toInt();
        ASSERT_GT(titulo, 0);
        bool baixou = false;
        QString conta;
        janelas.esperar("vx::finance::forms::TF_BaixaRec", [&](QWidget *w) {
            auto *t = qobject_cast<finance::forms::TF_BaixaRec *>(w);
            ativar(t);
            preencher(t->tit, QString::number(titulo));
            preencher(t->seq, u"1"_s);
            QTest::keyClick(t->seq, Qt::Key_Tab);
            EXPECT_EQ(t->valor->text().trimmed(), u"65,70"_s) << "said: " << dialogos.texts().join(u" | "_s).toStdString();
            // The account read from the screen's own list, typed in by its code.
            const int i = t->DBLookupComboBox3->findText(u"RECEBIMENTO DE CLIENTES"_s);
            ASSERT_GE(i, 0) << "the settlement offers no account of the starter chart";
            conta = t->DBLookupComboBox3->itemData(i).toString();
            preencher(t->DBEdit4, conta);
            QTest::keyClick(t->DBEdit4, Qt::Key_Tab);
            EXPECT_EQ(t->st_conta->text(), u"RECEBIMENTO DE CLIENTES"_s);
            preencher(t->valorBaixa, u"65,70"_s);
            QTest::keyClick(t->valorBaixa, Qt::Key_Tab);
            dialogos.answerAlways(u"Confirma Recebimento?"_s, u"Sim"_s);
            dialogos.answerAlways(u"Incluir no livro caixa?"_s, u"Sim"_s);
            const auto antes = dialogos.texts().size();
            t->btconf->click();
            EXPECT_TRUE(dialogos.texts().mid(antes).isEmpty())
                << "the settlement said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
            baixou = t->tit->text().isEmpty();
            t->BitBtn2->click();
            if (t->isVisible())
                t->reject();
        });
        menu->ExecutarItem(u"BaixaContasaReceber1"_s);
        ASSERT_TRUE(baixou) << "not settled; said: " << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(banco().scalar(u"SELECT STATIT FROM T_REC WHERE NRTIT = ?"_s, {titulo}).toString().trimmed(), u"Q"_s);
        EXPECT_DOUBLE_EQ(banco().scalar(u"SELECT PCTIT FROM T_REC WHERE NRTIT = ?"_s, {titulo}).toDouble(), 65.70);
        EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_RECB WHERE VALOR = 65.7 AND CODRED = ?"_s, {conta.toInt()}), 1);
        EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_FLUXOCX WHERE VALOR = 65.7 AND CODRED = ? AND NUMDOC = ?"_s,
                         {conta.toInt(), u"R%1/1"_s.arg(titulo)}),
                  1)
            << "the cash book's row";
    }

    // "Livro Caixa" on the shop's wallet: the money of the day's receipt
    // is cash, and the wallet's "Dinheiro / Cheque" split shows it.
    void conferirODinheiroNoLivroCaixa(const QString &valor)
    {
        SCOPED_TRACE("passo: livro caixa da carteira");
        QString credito, saldo;
        janelas.esperar("vx::finance::forms::TF_NovoCaixa", [&](QWidget *w) {
            auto *t = qobject_cast<finance::forms::TF_NovoCaixa *>(w);
            ativar(t);
            int carteira = -1;
            for (int i = 0; i < t->cbban->count(); ++i)
                if (t->cbban->itemText(i).contains(u"CARTEIRA"_s))
                    carteira = i;
            ASSERT_GE(carteira, 0) << "the seeded wallet is offered";
            t->cbban->setCurrentIndex(carteira);
            t->Atualizar();
            credito = t->stDinCredito->text();
            saldo = t->stDinhSaldoAtual->text();
            t->reject();
        });
        menu->ExecutarItem(u"FluxodeCaixa1"_s);
        EXPECT_EQ(credito, valor) << "said: " << dialogos.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(saldo, valor);
    }

    // "Sintegra" from the utilities: the company by its code, this month,
    // the file written beside the program and read by the independent
    // checker of the standard's records.
    void gerarOSintegraDoMes()
    {
        SCOPED_TRACE("passo: Sintegra do mês");
        const QDate hoje = QDate::currentDate();
        QString arquivo, log;
        janelas.permitir("QProgressDialog");
        // The screen does not declare itself to Qt's meta-object system: taken by its C++ type.
        janelas.esperar("QDialog", [&](QWidget *w) {
            auto *t = dynamic_cast<sintegra::Tf_sintegra *>(w);
            ASSERT_TRUE(t) << "the SINTEGRA screen, not " << w->metaObject()->className();
            ativar(t);
            preencher(t->Edit1, u"1"_s);
            QTest::keyClick(t->Edit1, Qt::Key_Tab);
            EXPECT_FALSE(t->deemp->text().trimmed().isEmpty()) << "the company by its code";
            EXPECT_EQ(t->cbano->value(), hoje.year());
            t->cbmes->setFocus();
            QTest::keyClick(t->cbmes, Qt::Key_Home);
            for (int i = 1; i < hoje.month(); ++i)
                QTest::keyClick(t->cbmes, Qt::Key_Down);
            EXPECT_EQ(t->cbmes->currentIndex(), hoje.month() - 1);
            arquivo = QDir::fromNativeSeparators(t->Edit2->text().trimmed());
            dialogos.answerAlways(u"Deseja iniciar a criação do arquivo do sintegra para o mês escolhido"_s, u"Sim"_s);
            const auto antes = dialogos.texts().size();
            t->BitBtn5->click();
            EXPECT_TRUE(dialogos.texts().mid(antes).isEmpty())
                << "the run said: " << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
            log = t->RichEdit1->toPlainText();
            t->BitBtn2->click();
        });
        menu->ExecutarItem(u"Sintegra1"_s);
        EXPECT_EQ(QFileInfo(arquivo).fileName(), u"SINTEGRA%1.txt"_s.arg(hoje.month(), 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::exists(arquivo)) << "no file at " << arquivo.toStdString() << "; log: " << log.toStdString();
        EXPECT_TRUE(log.contains(u"1 Registro(s) tipo 54 gerado(s) com sucesso."_s)) << log.toStdString();
        int codigo = -1;
        const QString saida = executar(u"python3"_s, {QStringLiteral(VX_SINTEGRA_CHECKER), arquivo}, codigo);
        EXPECT_EQ(codigo, 0) << saida.toStdString();
        const QStringList linhas = QString::fromLatin1(readFile(arquivo)).split(u"\r\n"_s, Qt::SkipEmptyParts);
        QStringList tipos;
        for (const QString &l : linhas)
            if (!tipos.contains(l.left(2)))
                tipos << l.left(2);
        EXPECT_EQ(tipos, (QStringList{u"10"_s, u"11"_s, u"50"_s, u"54"_s, u"75"_s, u"90"_s})) << saida.toStdString();
        // The NF-e of the day, by the customer's CNPJ, its number and its total.
        bool nota = false;
        for (const QString &l : linhas)
            nota = nota || (l.startsWith(u"5011444777000161"_s) && l.mid(45, 6) == u"000001"_s);
        EXPECT_TRUE(nota) << QString::fromLatin1(readFile(arquivo)).toStdString();
    }

    ScopedHome home;
    QTemporaryDir m_settings;
    DialogSink dialogos;
    RoteiroDeJanelas janelas;
    std::unique_ptr<SefazStandIn> sefaz;
    std::unique_ptr<app::TF_Menu> menu;
    int cliente = 0;
    QList<int> produtos;
    int notaFiscal = 0;
    qint64 pedido = 0;
    // Where the counter's DANFCe is kept from its preview (empty: the
    // cashier says no to the print).
    QString guiaEmPdf;
    bool guiaNaTela = false;
};


TEST_P(PrimeiroDia, DaCasaVaziaAoCaixaFechadoComANFCeAutorizada)
{
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    ASSERT_NO_FATAL_FAILURE(cadastrarCliente());
    ASSERT_NO_FATAL_FAILURE(cadastrarOsProdutosDoDia());
    ASSERT_EQ(this->produtos.size(), 3);
    ASSERT_NO_FATAL_FAILURE(configurarTerminal());
    ASSERT_NO_FATAL_FAILURE(venderNoCaixa());
    ASSERT_NO_FATAL_FAILURE(conferirODia());
    ASSERT_NO_FATAL_FAILURE(conferirOFaturamentoPorCliente());
    ASSERT_NO_FATAL_FAILURE(emitirNFeParaOCliente());
    ASSERT_NO_FATAL_FAILURE(conferirANFe());
    EXPECT_EQ(sefaz->quantidade(u"NFeAutorizacao4"_s), 2) << "the NFC-e and the NF-e";
    for (int codigo : this->produtos)
        EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND CODCST = '102' AND "
                                  "LENGTH(CLASFIS) = 8 AND PRECO > 0"_s,
                         {codigo}),
                  1)
            << "product " << codigo << " as saved";
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// The first day of a shop that sells a service: the service invoice screen
// from the menu, the customer typed, the service added by "+" and its
// lookup, concluded with the company's first number.
TEST_P(PrimeiroDia, UmServicoFaturadoPelaNotaDeServico)
{
    // The city systems and their definitions, as the program installs them at start.
    nfse::RegistrarProvedoresProprios();
    nfse::DefinicoesDosProvedores::Instalar();
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    ASSERT_NO_FATAL_FAILURE(cadastrarCliente());
    // The service through the product register, as the owner registers it.
    ASSERT_NO_FATAL_FAILURE(cadastrarProduto({"Instalação de Rede", "UN", "00000000", "60,00", "150,00"}, "14.01"));
    ASSERT_EQ(produtos.size(), 1);
    const int servico = produtos.front();
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = ? AND SERVICOSN = 'S' AND CNAE = '14.01' "
                              "AND PRECO = 150"_s,
                     {servico}),
              1)
        << "the service as saved";
    auto *f = abrirDoMenu<nfse::Tf_nfserv>("FaturamentoLivre1");
    ASSERT_TRUE(f);
    preencher(f->DBEdit4, QString::number(cliente));
    QTest::keyClick(f->DBEdit4, Qt::Key_Tab);
    EXPECT_FALSE(f->stcli->text().trimmed().isEmpty())
        << "the customer on the screen; said: " << dialogos.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f->cabecalho().natOp, 5102) << "a customer of the company's state";

    bool escolheu = false;
    escolherNaConsulta(u"INSTALA"_s, escolheu);
    QTest::mouseClick(f->findChild<QPushButton *>(u"SpeedButton6"_s), Qt::LeftButton);
    ASSERT_TRUE(escolheu) << "the lookup found no service to choose";
    ASSERT_EQ(f->itens().size(), 1u) << dialogos.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f->itens()[0].cditem, servico);
    EXPECT_EQ(f->DBEdit21->text(), u"150,00"_s);

    dialogos.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    dialogos.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
    dialogos.answer(u"OK"_s);
    const auto antes = dialogos.texts().size();
    QTest::mouseClick(f->btnConcluir, Qt::LeftButton);
    EXPECT_TRUE(dialogos.texts().mid(antes).contains(u"Nota Fiscal de Serviços Emitida : 1"_s))
        << dialogos.texts().mid(antes).join(u" | "_s).toStdString();
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_NFSV WHERE NUMNF = 1 AND NATOP = 5102 AND ENV = 'N'"_s), 1);
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_ITNFSV WHERE NUMNF = 1 AND CDITEM = ?"_s, {servico}), 1);

    // ------------------------------------------------ the note to the city
    // The city hall's system stands in on 127.0.0.1; the owner points São
    // Paulo at it on the company register, with the company's municipal
    // registration and the folder of its notes.
    SaoPauloStandIn prefeitura;
    bool configurou = false;
    janelas.esperar("vx::app::forms::Tf_cademp", [&](QWidget *w) {
        auto *c = qobject_cast<app::forms::Tf_cademp *>(w);
        ASSERT_TRUE(c);
        ativar(c);
        c->PageControl1->setCurrentIndex(0);
        preencher(c->Campo(u"INSCMUN"_s), u"12345678"_s);
        c->PageControl1->setCurrentIndex(1);
        preencher(c->Campo(u"CAMINHONFS"_s), caminho(u"nfse"_s));
        preencher(c->Campo(u"PREFEITURA"_s), u"Prefeitura do Município de São Paulo"_s);
        EXPECT_TRUE(c->lbSistemaNFSe->text().contains(u"ISSSaoPaulo"_s)) << c->lbSistemaNFSe->text().toStdString();
        c->cbSistemaNFSe->setFocus();
        c->cbSistemaNFSe->setCurrentIndex(c->cbSistemaNFSe->findText(u"ISSSaoPaulo"_s));
        ASSERT_EQ(c->cbSistemaNFSe->currentText(), u"ISSSaoPaulo"_s);
        c->cbVersaoNFSe->setCurrentIndex(c->cbVersaoNFSe->findText(u"1.00"_s));
        ASSERT_EQ(c->cbVersaoNFSe->currentText(), u"1.00"_s);
        const int linha = int(nfse::SistemasDasCidades::ChavesDeEndereco().indexOf(u"Recepcionar"_s));
        for (int coluna = 0; coluna < 2; ++coluna) {
            c->gridEnderecosNFSe->setCurrentCell(linha, coluna);
            c->gridEnderecosNFSe->setItem(linha, coluna, new QTableWidgetItem(prefeitura.url()));
        }
        dialogos.setDefaultAnswer(u"OK"_s);
        const auto antesDeSalvar = dialogos.texts().size();
        c->BitBtn3->click();
        dialogos.setDefaultAnswer(std::nullopt);
        EXPECT_EQ(dialogos.texts().mid(antesDeSalvar), QStringList{u"Registro salvo com sucesso!"_s})
            << "the save said: " << dialogos.texts().mid(antesDeSalvar).join(u" | "_s).toStdString();
        configurou = true;
        c->btnFechar->click();
    });
    menu->ExecutarItem(u"EmpresaFiliais1"_s);
    ASSERT_TRUE(configurou) << "the company register did not open; said: " << dialogos.texts().join(u" | "_s).toStdString();
    const auto escolhido = nfse::SistemasDasCidades::Escolhido(u"3550308"_s);
    ASSERT_TRUE(escolhido) << "São Paulo's system kept on this machine";
    EXPECT_EQ(escolhido->enderecos.value(u"ProRecepcionar"_s), prefeitura.url());

    // The concluded note found again by "NF" and its number, and sent.
    f = abrirDoMenu<nfse::Tf_nfserv>("FaturamentoLivre1");
    ASSERT_TRUE(f);
    f->FormShow();
    preencher(f->Edit1, u"nf1"_s);
    QTest::keyClick(f->Edit1, Qt::Key_Tab);
    ASSERT_EQ(f->itens().size(), 1u) << dialogos.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(f->btnenv->isEnabled());
    // The issued note's DANFSe comes up in the preview, which the owner closes.
    bool visualizou = false;
    janelas.esperar("vx::report::ReportPreview", [&](QWidget *w) {
        visualizou = true;
        QTest::keyClick(w, Qt::Key_Escape);
        if (w->isVisible())
            w->close();
    });
    dialogos.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(f->btnenv, Qt::LeftButton);
    EXPECT_TRUE(esperarQue([&] { return visualizou; })) << "the DANFSe was not shown";
    dialogos.setDefaultAnswer(std::nullopt);
    const QString registro = f->memoLog->toPlainText();
    ASSERT_EQ(prefeitura.Notas().size(), 1) << registro.toStdString() << prefeitura.Falhas().join(u'\n').toStdString();
    const QString numero = prefeitura.Notas().first().section(u' ', 0, 0);
    const QString codigo = prefeitura.Notas().first().section(u' ', 1, 1);
    EXPECT_EQ(numero, u"1001"_s);
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_NFSV WHERE NUMNF = 1 AND ENV = 'S' AND IDNOTA = ?"_s, {numero}), 1)
        << registro.toStdString();
    EXPECT_EQ(f->edIDNota->text().trimmed(), numero);
    EXPECT_TRUE(registro.contains(u"NFS-e Numero....: "_s + numero)) << registro.toStdString();
    // The DANFSe as a PDF, its number and verification code read back.
    const QString pdf = f->UltimoPdf();
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << registro.toStdString();
    int saida = -1;
    const QString lido = executar(u"pdftotext"_s, {pdf, u"-"_s}, saida).replace(QRegularExpression(u"\\s+"_s), u" "_s);
    EXPECT_EQ(saida, 0);
    // Read in the page's column order, the city hall's name may come
    // between the label and the number; no other figure does.
    EXPECT_TRUE(QRegularExpression(u"Número da Nota \\D{0,80}\\b0*"_s + numero + u"\\b"_s).match(lido).hasMatch())
        << "the city's number in " << lido.toStdString();
    EXPECT_TRUE(lido.contains(u"Código de Verificação: "_s + codigo) || lido.contains(codigo))
        << "verification code " << codigo.toStdString() << " in " << lido.toStdString();
    EXPECT_TRUE(prefeitura.Falhas().isEmpty()) << prefeitura.Falhas().join(u'\n').toStdString();

    // ------------------------------------------------ the note cancelled
    // The office finds the note on Consultas › "Consulta Notas Fiscais de
    // Serviços" and cancels it at the city, with its reason.
    auto *consulta = abrirDoMenu<nfe::TF_ConsNFSv>("ConsultaNotasFiscaisdeServios1");
    ASSERT_TRUE(consulta);
    QTest::mouseClick(consulta->btnConsultar, Qt::LeftButton);
    ASSERT_EQ(consulta->grade->model()->rowCount(), 1) << dialogos.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(consulta->grade->model()->index(0, 2).data().toString(), u"1"_s) << "the invoice's own number";
    const QModelIndex linha = consulta->grade->model()->index(0, 5);
    QTest::mouseClick(consulta->grade->viewport(), Qt::LeftButton, {}, consulta->grade->visualRect(linha).center());
    preencher(consulta->edtMotivo, u"Serviço não prestado ao cliente"_s);
    janelas.permitir("QProgressDialog");
    dialogos.answer(u"Sim"_s);
    dialogos.answer(u"OK"_s);
    const auto antesDoCancelamento = dialogos.texts().size();
    QTest::mouseClick(consulta->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(dialogos.texts().mid(antesDoCancelamento),
              (QStringList{u"Confirma o cancelamento na prefeitura da nota fiscal de serviços Nº 1?"_s,
                           u"Nota fiscal de serviços 1 cancelada."_s}));
    EXPECT_EQ(prefeitura.Canceladas(), QStringList{numero}) << prefeitura.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_NFSV WHERE NUMNF = 1 AND ST = 'C' AND MOTIVOCANC = ?"_s,
                     {u"Serviço não prestado ao cliente"_s}),
              1);
    EXPECT_EQ(consulta->grade->model()->index(0, 10).data().toString(), u"C"_s);
    EXPECT_TRUE(prefeitura.Falhas().isEmpty()) << prefeitura.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
}

// The counter of a shop without a printer: "Sim" to the DANFCe opens its
// preview once the note is authorised, and the cashier keeps it as PDF.
TEST_P(PrimeiroDia, ADANFCeSemImpressoraVistaESalvaEmPdf)
{
    SaidaSemImpressora semImpressora;
    nfe::TSaidaDANFe *anterior = nfe::TSaidaDANFe::DefinirPadrao(&semImpressora);
    const auto restaurar = qScopeGuard([anterior] { nfe::TSaidaDANFe::DefinirPadrao(anterior); });
    guiaEmPdf = caminho(u"guia-do-caixa.pdf"_s);
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    ASSERT_NO_FATAL_FAILURE(cadastrarCliente());
    ASSERT_NO_FATAL_FAILURE(cadastrarOsProdutosDoDia());
    ASSERT_NO_FATAL_FAILURE(configurarTerminal());
    ASSERT_NO_FATAL_FAILURE(venderNoCaixa());
    EXPECT_TRUE(guiaNaTela) << "the preview ran off the user-interface thread, or never came";
    ASSERT_TRUE(QFile::exists(guiaEmPdf)) << dialogos.texts().join(u" | "_s).toStdString();
    const QString chave = banco().scalar(u"SELECT IDNOTA FROM T_NFS WHERE ENV = 'S'"_s).toString();
    int codigo = -1;
    const QString texto = executar(u"pdftotext"_s, {u"-layout"_s, guiaEmPdf, u"-"_s}, codigo);
    EXPECT_TRUE(texto.simplified().contains(chaveEmGrupos(chave))) << texto.toStdString();
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
}

// The office of the first day: the NF-e for the company customer
// authorised, then its correction letter and its cancellation from the
// menu, both signed with the certificate of the company register.
TEST_P(PrimeiroDia, ANFeDoEscritorioCorrigidaECancelada)
{
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    ASSERT_NO_FATAL_FAILURE(cadastrarCliente());
    ASSERT_NO_FATAL_FAILURE(cadastrarProduto({"Arroz Tipo 1 5kg", "UN", "10063021", "15,00", "21,90"}));
    ASSERT_NO_FATAL_FAILURE(emitirNFeParaOCliente());
    ASSERT_NO_FATAL_FAILURE(conferirANFe());
    ASSERT_NO_FATAL_FAILURE(corrigirANFe());
    ASSERT_NO_FATAL_FAILURE(cancelarANFe());
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// The office's order: typed at "Pré-venda Nova", refused by the invoice
// screen while open, billed in "Pré-venda  Faturamento", invoiced into an
// NF-e the stand-in authorises and counted in "Faturamento por Cliente";
// the goods left the stock once.
TEST_P(PrimeiroDia, UmPedidoFaturadoNoEscritorioViraNFe)
{
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    ASSERT_NO_FATAL_FAILURE(cadastrarCliente());
    ASSERT_NO_FATAL_FAILURE(cadastrarProduto({"Arroz Tipo 1 5kg", "UN", "10063021", "15,00", "21,90", true}));
    ASSERT_NO_FATAL_FAILURE(registrarPedido());
    ASSERT_NO_FATAL_FAILURE(pedidoAindaNaoFaturadoNaNota());
    ASSERT_NO_FATAL_FAILURE(faturarPedido());
    ASSERT_NO_FATAL_FAILURE(emitirNFeDoPedido());
    ASSERT_NO_FATAL_FAILURE(conferirANFe(u"3.0000"_s));
    ASSERT_NO_FATAL_FAILURE(conferirOFaturamentoPorCliente(u"65,70"_s));
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_NFS WHERE NRVEN = ? AND MODELO = '55' AND ENV = 'S'"_s, {pedido}), 1)
        << "the note is the order's";
    // The order's receivable is still there, now the note's titles.
    EXPECT_DOUBLE_EQ(banco().scalar(u"SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = ? AND STATIT = 'A'"_s, {pedido}).toDouble(),
                     banco().scalar(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {pedido}).toDouble());
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'A' AND CODNF > 0"_s, {pedido}),
              contar(banco(), u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'A'"_s, {pedido}))
        << "every open title is the note's";
    const int produto = produtos.at(0);
    // The billing took the three out of stock as a sale; the note of the
    // effective order moved nothing again.
    EXPECT_DOUBLE_EQ(banco().scalar(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = ?"_s, {produto}).toDouble(), -3.0);
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = ?"_s, {produto}), 1);
    EXPECT_EQ(contar(banco(), u"SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = ? AND ESPECIE = 'V' AND ST = 'S' AND "
                              "QTDE = 3 AND NUMDOC = ?"_s,
                     {produto, pedido}),
              1);
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
    EXPECT_TRUE(sefaz->problemas().isEmpty()) << sefaz->problemas().join(u'\n').toStdString();
}

// The office's receivable: the billed order's title settled in "Baixa de
// Contas a Receber" at an account of the chart the first start seeds, and
// its row in the cash book.
TEST_P(PrimeiroDia, UmTituloBaixadoComOPlanoDeContasInicial)
{
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    ASSERT_NO_FATAL_FAILURE(cadastrarCliente());
    ASSERT_NO_FATAL_FAILURE(cadastrarProduto({"Arroz Tipo 1 5kg", "UN", "10063021", "15,00", "21,90", true}));
    ASSERT_NO_FATAL_FAILURE(registrarPedido());
    ASSERT_NO_FATAL_FAILURE(faturarPedido());
    ASSERT_NO_FATAL_FAILURE(baixarOTituloDoPedido());
    ASSERT_NO_FATAL_FAILURE(conferirODinheiroNoLivroCaixa(u"65,70"_s));
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
}

// The service desk of a new shop: a service order typed from an empty
// database, every register it needs reached from the order and its
// lookups, its printout kept as PDF, its labour handed to a technician
// registered on the way, and closed by him.
TEST_P(PrimeiroDia, UmaOrdemDeServicoAbertaEFechadaNumBancoNovo)
{
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    ASSERT_NO_FATAL_FAILURE(cadastrarCliente());
    ASSERT_NO_FATAL_FAILURE(cadastrarProduto({"Mão de Obra de Instalação", "UN", "00000000", "60,00", "150,00"}, "14.01"));
    ASSERT_NO_FATAL_FAILURE(cadastrarProduto({"Filtro de Ar Split", "UN", "84219999", "20,00", "35,00"}));
    const QString pdf = caminho(u"ordem-de-servico.pdf"_s);
    const int numero = abrirAOrdemDeServico(pdf);
    ASSERT_GT(numero, 0);
    Session &s = banco();
    EXPECT_EQ(contar(s, u"SELECT COUNT(*) FROM t_os WHERE autocod = ? AND cdcli = ? AND situacao = 'A'"_s, {numero, cliente}), 1);
    EXPECT_EQ(contar(s, u"SELECT COUNT(*) FROM t_osItens WHERE cdOs = ?"_s, {numero}), 2) << "the labour and the part";
    EXPECT_EQ(contar(s, u"SELECT COUNT(*) FROM t_osItens WHERE cdOs = ? AND cdItem = ? AND valorMaoObra = 150 AND "
                        "valorItem = 0"_s,
                     {numero, produtos.at(0)}),
              1);
    ASSERT_TRUE(QFile::exists(pdf)) << "the order's printout as PDF";
    writeArtifact(u"e2e"_s, u"ordem-de-servico-%1.pdf"_s.arg(isPostgres() ? u"postgresql"_s : u"sqlite"_s), readFile(pdf));
    int codigo = -1;
    const QString texto = executar(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, codigo).simplified();
    EXPECT_EQ(codigo, 0);
    EXPECT_TRUE(texto.toUpper().contains(u"COMÉRCIO SILVA LTDA"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.toUpper().contains(u"FILTRO DE AR SPLIT"_s)) << texto.toStdString();
    // The order's number, its date, the labour and the total as the screen showed them.
    for (const QString &visto : {u"Número Ordem de Serviço %1"_s.arg(numero), u"Data de Cadastro"_s, u"Valor M-O 150,00"_s,
                                 u"Valor Item(ns) 35,00"_s, u"Valor Total 185,00"_s, u"Assinatura Cliente"_s})
        EXPECT_TRUE(texto.contains(visto)) << visto.toStdString() << " in: " << texto.toStdString();

    const QString senha = u"4321"_s;
    const int tecnico = distribuirAOrdemDeServico(numero, senha);
    ASSERT_GT(tecnico, 0) << "no technician registered";
    EXPECT_EQ(contar(s, u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cdOs = ? AND cdTecnico = ?"_s, {numero, tecnico}), 1);
    ASSERT_NO_FATAL_FAILURE(fecharAOrdemDeServico(numero, tecnico, senha));
    EXPECT_EQ(s.scalar(u"SELECT situacao FROM t_os WHERE autocod = ?"_s, {numero}).toString().trimmed(), u"F"_s)
        << "its labour closed, the order is finished";
    EXPECT_EQ(contar(s, u"SELECT COUNT(*) FROM t_osItens i JOIN T_CONFIG c ON c.CDSTATUSFINALIZADO = i.cdstatus "
                        "WHERE i.cdOs = ? AND i.cdItem = ?"_s,
                     {numero, produtos.at(0)}),
              1);
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
}

// The month's SINTEGRA after the day's NF-e, from its screen, the file
// passed by the checker of the standard's records.
TEST_P(PrimeiroDia, OSintegraDoMesComANFeDoDia)
{
    ASSERT_NO_FATAL_FAILURE(primeiroInicio());
    ASSERT_NO_FATAL_FAILURE(cadastrarCliente());
    ASSERT_NO_FATAL_FAILURE(cadastrarProduto({"Arroz Tipo 1 5kg", "UN", "10063021", "15,00", "21,90"}));
    ASSERT_NO_FATAL_FAILURE(emitirNFeParaOCliente());
    ASSERT_NO_FATAL_FAILURE(gerarOSintegraDoMes());
    EXPECT_EQ(janelas.inesperadas(), 0);
    EXPECT_EQ(janelas.pendentes(), 0) << "windows that never came";
}

VX_DB_TEST_SUITE(PrimeiroDia);

} // namespace
} // namespace vx::test
