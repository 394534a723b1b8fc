/*
 * Gives tests of the optical order screen a seeded database, a stopped clock and helpers that
 * drive the screen by widget name and keystroke. SetUp fills the tables and the session context,
 * but the screen exists only after abrir(), so a test calls that before any other helper. The
 * helpers build on one another: campo() finds a widget, digitar() and tecla() type into it, and
 * the customer, search and prescription helpers chain these. They all act on the one screen held
 * in tela, which TearDown destroys.
 */
#pragma once

#include "sales/forms/TF_VendasOtica.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/PasswordHash.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

namespace vx::test {

using namespace Qt::StringLiterals;

// Returns the same moment on each call, so no time passes between two readings and expected dates
// can be written as constants.
class RelogioDaOtica final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 5, 10), QTime(9, 30)); }
};

// The optical order screen over a small shop, typed into by keys.
class TelaDaOticaTest : public BancoAtualizadoTest
{
protected:
    void SetUp() override
    {
        BancoAtualizadoTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked again here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Session &s = db();
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DEEMP, ESTEMP) VALUES (1, 'OTICA', 'OTICA CENTRAL', 'SP')"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, ICMS_F) VALUES ('000', 'TRIB', 'S', 18, 12)"_s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, PRECO, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                  "CODCST, UNDVEN, PERCOM) VALUES (101, 1, 'LENTE MULTIFOCAL', 'ZEISS', 100, 0, 40, 'N', 'S', '000', 'UN', 0), "
                  "(102, 1, 'LENTE SOLAR', 'HOYA', 80, 0, 30, 'N', 'S', '000', 'UN', 0)"_s);
        // An UPDATE reaches only rows already there, and nothing here inserts into T_SALDOIT; it
        // has to come after the items, and gives company 1's rows a balance of 4.
        s.command(u"UPDATE T_SALDOIT SET SALDO = 4 WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI, LMTCREDCLI, ATIVOCLI) VALUES "
                  "(1, 1, 'CONSUMIDOR', 'SP', 1000, 'S'), (50, 1, 'MARIA DA SILVA', 'SP', 1000, 'S'), "
                  "(60, 1, 'JOAO SEM LIMITE', 'SP', 0, 'S')"_s);
        s.command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR, ESFE_LOD) VALUES (7, 50, 1, 'DR. OLHO', 1.25)"_s);
        s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (1, 'A VISTA', 'S', 'N')"_s);
        s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (1, 'DINHEIRO', 'S', 'S')"_s);
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN, SENHA) VALUES "
                  "(9, 'ANA', 'S', 'V', 5, ?)"_s,
                  {PasswordHash::hash(u"segredo9"_s)});
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetESTEMP(u"SP"_s);
        contexto.usuario.SetCDUSU(u"VENDEDOR"_s);
        // Code 1 is the CONSUMIDOR row inserted into T_CLI above; keep the two in step.
        contexto.config.SetCODCONS(1);
        contexto.config.SetPRZMINENT(3);
        contexto.config.SetLMTDESC(Currency::fromInt(10));
        // A seller of new orders who consults them and may change prices.
        contexto.direitos = shell::DireitosDoUsuario(
            u"VENDEDOR"_s, false, {u"Vendas1"_s, u"FaturamentoPorvenda1"_s, u"PedidodeVendasAlterarPreos1"_s});
    }
    void TearDown() override
    {
        // The screen was built over contexto, so it goes before the connection settings and the
        // database are torn down.
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    // A second call builds the new screen before the old one is destroyed, and references returned
    // earlier then dangle.
    sales::TF_VendasOtica &abrir()
    {
        // Set before the screen is built, so that a message box raised while it opens already has
        // its answer.
        caixas.setDefaultAnswer(u"OK"_s);
        tela = std::make_unique<sales::TF_VendasOtica>(contexto);
        tela->show();
        QApplication::processEvents();
        return *tela;
    }
    template<typename T = QLineEdit>
    T *campo(const char *nome)
    {
        // ASSERT_* cannot be used in a function that returns a value, so a wrong name or type
        // records a failure and still returns null.
        T *w = tela->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    void digitar(const char *nome, const QString &texto)
    {
        QLineEdit *e = campo(nome);
        e->setFocus();
        // Selecting first makes the typed text replace the old content; an empty `texto` sends no
        // key and so leaves the field as it was.
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    void tecla(const char *nome, Qt::Key k)
    {
        QWidget *w = tela->findChild<QWidget *>(QString::fromLatin1(nome));
        // A failure here leaves only this helper; the calling test runs on unless it checks
        // HasFatalFailure().
        ASSERT_NE(w, nullptr) << nome;
        w->setFocus();
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
    // Maria's order, sold by Ana: her code typed and confirmed, Ana chosen.
    void clienteMariaVendidoPorAna()
    {
        digitar("DBEdit180", u"50"_s);
        tecla("DBEdit180", Qt::Key_Return);
        // The text must match an entry exactly: a combo box that is not editable ignores unknown
        // text without an error.
        campo<QComboBox>("cbvende")->setCurrentText(u"ANA"_s);
    }
    // Maria's order, sold by Ana, searching the lenses by description.
    void pesquisarLentes()
    {
        clienteMariaVendidoPorAna();
        digitar("DBEdit187", u"lente"_s);
        tecla("DBEdit187", Qt::Key_Return);
    }
    // The two lenses found by the search, in the screen's grid.
    QTableView *lentesNaGrade()
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        pesquisarLentes();
        EXPECT_TRUE(tela->modoPesq());
        auto *grade = campo<QTableView>("dbgven");
        // Both seeded descriptions, LENTE MULTIFOCAL and LENTE SOLAR, begin with the word
        // searched, hence two rows.
        EXPECT_EQ(grade->model()->rowCount(), 2);
        return grade;
    }
    // Another window taken active over the screen while `enquanto` runs; the
    // screen is active again afterwards.
    void outraJanelaPorCima(const std::function<void()> &enquanto)
    {
        {
            // The inner block destroys this window before the screen is activated again.
            QWidget outra;
            outra.show();
            outra.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
            QApplication::processEvents();
            enquanto();
        }
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // The control that holds the screen's focus (also while another window is active).
    QString focado() const { return tela->focusWidget() ? tela->focusWidget()->objectName() : QString(); }
    // The prescription `numero` typed and confirmed by Enter; the sphere of
    // the right eye's distance vision the group then shows.
    QString abrirReceita(const QString &numero)
    {
        digitar("DBEdit3", numero);
        tecla("DBEdit3", Qt::Key_Return);
        return campo<QLabel>("lente00")->text();
    }

    // Members are built in this order and destroyed in reverse: contexto takes relogio, dialogos
    // takes contexto, and tela comes last so that it never outlives them.
    RelogioDaOtica relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
    DialogSink caixas;
    ModalGuard guarda;
    std::unique_ptr<sales::TF_VendasOtica> tela;
};

} // namespace vx::test
