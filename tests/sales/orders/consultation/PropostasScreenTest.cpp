// "Propostas Emitidas" on the offscreen platform: opened through the
// registry, filtered by keys, its colours, the item view edited in place,
// the references, the list report, the spreadsheet, the deletion and the
// picker's hand-over.

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/ImpressaoDoDM.h"
#include "core/entities/TT_ORC.h"
#include "core/util/Error.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/report/DisplayList.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_ConsProposta.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/Tf_ListaContatos.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/sales/orders/consultation/ConsultaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vx::sales;

namespace vx::test {
namespace {

class RelogioDasPropostas final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); }
};

class PropostasScreenTest : public BancoAtualizadoTest
{
protected:
    void SetUp() override
    {
        BancoAtualizadoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GravarPropostasDeExemplo(db());
        db().command(u"DELETE FROM T_EMP"_s);
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA UM'), (2, 'LOJA DOIS')"_s);
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.direitos = gerente(true);
        setupSalesScreens(contexto.telas);
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }

    // A manager who opens the list and needs no salesperson's password,
    // with or without the right to see every quote.
    static shell::DireitosDoUsuario gerente(bool veTodas)
    {
        QStringList d{u"PropostasEmitidas1"_s, u"CadastrodeUsurios1"_s};
        if (veTodas)
            d << u"PropostasEmitidasVisualizartodas1"_s;
        return shell::DireitosDoUsuario(u"GERENTE"_s, false, d);
    }

    TF_ConsProposta &abrir()
    {
        QWidget *w = contexto.telas.criar(u"TF_ConsProposta"_s, contexto, nullptr);
        auto *f = qobject_cast<TF_ConsProposta *>(w);
        EXPECT_NE(f, nullptr);
        tela.reset(f);
        f->show();
        QApplication::setActiveWindow(f);
        return *f;
    }
    static void marco(TF_ConsProposta &f)
    {
        Redigitar(f.ini, u"01032026"_s);
        Redigitar(f.fin, u"31032026"_s);
    }
    static QList<qint64> listadas(const TF_ConsProposta &f)
    {
        QList<qint64> r;
        for (int l = 0; l < f.DBGrid1->rowCount(); ++l)
            r << f.DBGrid1->item(l, 0)->text().toLongLong();
        return r;
    }
    static int linhaDa(const TF_ConsProposta &f, qint64 cdorc)
    {
        return int(listadas(f).indexOf(cdorc));
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioDasPropostas relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
    std::unique_ptr<TF_ConsProposta> tela;
};

TEST_P(PropostasScreenTest, ListsColoursItemsReferencesReportAndDeletion)
{
    TF_ConsProposta &f = abrir();
    EXPECT_EQ(f.windowTitle(), u"Propostas Emitidas"_s);
    EXPECT_FALSE(f.btExportar->isVisibleTo(&f)) << "the main menu's list hands nothing over";
    EXPECT_EQ(f.cbemp->itemText(0), u"< Todas >"_s);
    EXPECT_EQ(f.cbemp->itemText(2), u"002 - LOJA DOIS"_s) << "companies as their code in three digits";
    EXPECT_EQ(listadas(f), QList<qint64>{3}) << "shown with today's quotes";

    marco(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2, 1}));
    EXPECT_EQ(f.lbTotal->text(), u"150,50"_s);
    // Green with lines to serve, blue all served, black without an order.
    EXPECT_EQ(f.DBGrid1->item(linhaDa(f, 3), 2)->foreground().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(f.DBGrid1->item(linhaDa(f, 4), 2)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f.DBGrid1->item(linhaDa(f, 1), 2)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(f.DBGrid1->item(linhaDa(f, 1), 1)->text(), u"02/03/26"_s);

    f.cbst->setCurrentText(u"N"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(listadas(f), (QList<qint64>{5, 2, 1}));
    f.cbst->setCurrentText(QString());

    // Without the right to see every quote a salesperson is required.
    contexto.direitos = gerente(false);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Você não tem acesso a ver todas as propostas, escolha um vendedor e informe a senha!"_s);
    EXPECT_EQ(listadas(f), (QList<qint64>{5, 2, 1})) << "the list keeps what it had";
    contexto.direitos = gerente(true);
    caixas.answer(u"OK"_s);
    Redigitar(f.fin, u"31132026"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Data final inválida!"_s);
    Redigitar(f.fin, u"31032026"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(listadas(f).size(), 5);

    // Quote 3: its vehicle reference (F3) and its lines (F5).
    f.DBGrid1->setCurrentCell(linhaDa(f, 3), 0);
    ASSERT_TRUE(f.btRef->isVisibleTo(&f));
    QStringList placas;
    modais.expect([&placas](QWidget *w) {
        auto *g = w->findChild<QTableWidget *>(u"DBGrid1"_s);
        placas << w->windowTitle();
        for (int l = 0; g && l < g->rowCount(); ++l)
            placas << g->item(l, 0)->text();
        auto *excluir = w->findChild<QPushButton *>(u"SpeedButton1"_s);
        placas << (excluir && !excluir->isEnabled() ? u"sem excluir"_s : u"com excluir"_s);
        w->close();
    });
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_F3);
    EXPECT_EQ(placas, (QStringList{u"Referências da Proposta / Ordem de Serviço No. 3"_s, u"ABC1D23"_s, u"sem excluir"_s}));

    QStringList vistos;
    modais.expect([&](QWidget *w) {
        auto *its = qobject_cast<TF_itsProp *>(w);
        ASSERT_NE(its, nullptr);
        vistos << its->windowTitle() << its->lbqtd->text();
        QTableWidget *g = its->DBGrid1;
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->item(0, 4)->text(), u"CIMENTO CP II"_s);
        EXPECT_EQ(g->item(0, 4)->foreground().color(), QColor(Qt::darkGreen)) << "two of four served";
        EXPECT_EQ(g->item(1, 4)->foreground().color(), QColor(Qt::blue)) << "all served";
        // The price typed in place is written; a word is refused and the old price comes back.
        g->item(0, 7)->setText(u"2,50"_s);
        EXPECT_EQ(its->DBGrid1->item(0, 7)->text(), u"2,50"_s);
        EXPECT_EQ(its->DBGrid1->item(0, 8)->text(), u"10,00"_s);
        caixas.answer(u"OK"_s);
        its->DBGrid1->item(0, 7)->setText(u"dois"_s);
        EXPECT_EQ(its->DBGrid1->item(0, 7)->text(), u"2,50"_s);
        // Delete asks, then takes the line away.
        its->DBGrid1->setCurrentCell(1, 0);
        caixas.answer(u"Sim"_s);
        its->DBGrid1->setFocus();
        QTest::keyClick(its->DBGrid1, Qt::Key_Delete);
        vistos << its->lbqtd->text();
        w->close();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_F5);
    EXPECT_EQ(vistos, (QStringList{u"Proposta nº 3"_s, u"2 Itens"_s, u"1 Itens"_s}));
    EXPECT_TRUE(caixas.texts().contains(u"Valor inválido: \"dois\"."_s)) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PRECO FROM T_ITORC WHERE SEQ = 1"_s)).toString(2), u"2,50"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITORC WHERE SEQ = 2"_s).toInt(), 0);

    // The list report and the spreadsheet of what is listed.
    QTest::mouseClick(f.btImprimir, Qt::LeftButton);
    QStringList impresso;
    for (const report::DisplayPage &p : dialogos.visualizado.pages)
        impresso << p.texts();
    const QString relatorio = impresso.join(u'|');
    for (const QString &esperado : {u"PROPOSTAS EMITIDAS"_s, u"PERIODO DE 01/03/2026 A 31/03/2026"_s, u"OBRAS RAPIDAS"_s,
                                    u"MARIA SOUZA"_s, u"150,50"_s})
        EXPECT_TRUE(relatorio.contains(esperado)) << esperado.toStdString() << "\n" << relatorio.toStdString();
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(dialogos.exportado.size(), 6);
    EXPECT_EQ(dialogos.exportado.first().first(), u"Prop Nº"_s);
    EXPECT_EQ(dialogos.exportado.at(1).first(), u"5"_s);

    // Deleting quote 1: asked, then gone from the list, the total and the table.
    f.DBGrid1->setCurrentCell(linhaDa(f, 1), 0);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(listadas(f).size(), 5);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Deseja excluir esta proposta?"_s);
    EXPECT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2}));
    EXPECT_EQ(f.lbTotal->text(), u"140,00"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ORC WHERE CDORC = 1"_s).toInt(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The item view's number cells typed into as the user types them: a "." is
// the decimal comma, as in every number box of the system; "1.234,5"
// groups thousands.
TEST_P(PropostasScreenTest, TheItemViewReadsNumbersAsTyped)
{
    TF_itsProp its(contexto, 3, 1);
    its.show();
    QApplication::setActiveWindow(&its);
    ASSERT_EQ(its.DBGrid1->rowCount(), 2);
    const struct
    {
        int coluna;
        const char *digitado, *coluna_sql, *gravado;
    } casos[] = {
        {1, "2.5", "QTDE", "2.5"},     {7, "3.75", "PRECO", "3.75"}, {6, "0.5", "PESOBR", "0.5"},
        {7, "1.234,5", "PRECO", "1234.5"}, {1, "7", "QTDE", "7"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        // What the cell's editor hands the grid when the typing is confirmed.
        its.DBGrid1->setCurrentCell(0, c.coluna);
        its.DBGrid1->item(0, c.coluna)->setText(QString::fromLatin1(c.digitado));
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT %1 FROM T_ITORC WHERE SEQ = 1"_s.arg(QLatin1String(c.coluna_sql)))),
                  *Currency::parseInvariant(QString::fromLatin1(c.gravado)));
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A line made of raw materials is bold and shows "F6 - Fórmula", whose key
// opens its formula; another line shows neither.
TEST_P(PropostasScreenTest, TheItemViewOpensTheFormulaOfAProducedLineOnF6)
{
    db().command(u"UPDATE T_ITORC SET ITPRODSN = 'S' WHERE SEQ = 1"_s);
    TF_itsProp its(contexto, 3, 1);
    its.show();
    QApplication::setActiveWindow(&its);
    ASSERT_EQ(its.DBGrid1->rowCount(), 2);
    EXPECT_TRUE(its.DBGrid1->item(0, 4)->font().bold());
    EXPECT_FALSE(its.DBGrid1->item(1, 4)->font().bold());
    its.DBGrid1->setCurrentCell(1, 0);
    EXPECT_FALSE(its.btFormula->isVisible());
    its.DBGrid1->setFocus();
    QTest::keyClick(its.DBGrid1, Qt::Key_F6);
    its.DBGrid1->setCurrentCell(0, 0);
    EXPECT_TRUE(its.btFormula->isVisible());
    EXPECT_EQ(its.btFormula->text(), u"F6 - Fórmula"_s);
    QStringList abertas;
    modais.expect([&abertas](QWidget *w) {
        abertas << QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    QTest::keyClick(its.DBGrid1, Qt::Key_F6);
    EXPECT_EQ(abertas, QStringList{u"vx::stock::TF_FormulaDoItem"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0) << "F6 on a plain line opens nothing";
}

// The long observation: ticked and shown, as plain read-only text, on a
// quote that has one, hidden on one that has none. With no company rows
// the company box holds the logged company only and lists every quote.
TEST_P(PropostasScreenTest, TheLongObservationFollowsTheRowAndTheCompanyBoxFallsBack)
{
    db().command(u"UPDATE T_ORC SET OBSLONGORC = '  ENTREGAR PELA RUA DE TRAS  ' WHERE CDORC = 4"_s);
    db().command(u"DELETE FROM T_EMP"_s);
    contexto.sessao.empresa = u"LOJA LOGADA"_s;
    TF_ConsProposta &f = abrir();
    ASSERT_EQ(f.cbemp->count(), 1);
    EXPECT_EQ(f.cbemp->currentText(), u"LOJA LOGADA"_s);
    marco(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2, 1})) << "both companies' quotes";
    f.DBGrid1->setCurrentCell(linhaDa(f, 4), 0);
    EXPECT_TRUE(f.CheckBox4->isChecked());
    EXPECT_TRUE(f.DBMemo1->isVisible());
    EXPECT_TRUE(f.DBMemo1->isReadOnly());
    EXPECT_EQ(f.DBMemo1->toPlainText(), u"ENTREGAR PELA RUA DE TRAS"_s);
    f.DBGrid1->setCurrentCell(linhaDa(f, 3), 0);
    EXPECT_FALSE(f.CheckBox4->isChecked());
    EXPECT_FALSE(f.DBMemo1->isVisible());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The list report read whole: its header with the period and the moment
// of issue, the seven column titles, one line per listed quote with every
// column (the counter name where the quote has one) and the sum of the
// totals, for the quotes the filter lists and no other.
TEST_P(PropostasScreenTest, TheListReportReadsEveryColumnOfEveryListedQuote)
{
    db().command(u"UPDATE T_ORC SET NOMECX = 'MARIA DA PADARIA' WHERE CDORC = 2"_s);
    db().command(u"UPDATE T_ORC SET TOTAL = 1234.56 WHERE CDORC = 4"_s);
    TF_ConsProposta &f = abrir();
    Redigitar(f.ini, u"05032026"_s);
    Redigitar(f.fin, u"31032026"_s);
    f.cbemp->setCurrentIndex(1);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(listadas(f), (QList<qint64>{4, 3, 2})) << "company 1 from the 5th";
    QTest::mouseClick(f.btImprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
    const QString pagina = dialogos.visualizado.pages.first().texts().join(u'|');
    EXPECT_EQ(pagina, u"PROPOSTAS EMITIDAS|PERIODO DE 05/03/2026 A 31/03/2026|EMISSAO: 10/03/2026 09:00:00|Página 1 de 1|"
                      "NUM|EMISSÃO|PARA|VENDEDOR|COND. PAGAMENTO|TIPO|TOTAL|"
                      "4|31/03/2026|OBRAS RAPIDAS|CARLA|A VISTA|DINHEIRO|1.234,56|"
                      "3|10/03/2026|JOSE DA SILVA|CARLA|A VISTA|DINHEIRO|30,00|"
                      "2|05/03/2026|MARIA DA PADARIA|CARLA|A VISTA|DINHEIRO|20,00|"
                      "Total -->|1.284,56"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The list in the theme's colours: the form in its background, the bottom
// panel with the buttons in its secondary colour, the grid titles in the
// program's style, the salesperson's password shown as "#"; the colours
// differ, so a swap shows.
TEST_P(PropostasScreenTest, TheListTakesTheThemesColoursAndTheGridStyle)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    contexto.estilo.SecondaryColor = QColor(200, 100, 50);
    TF_ConsProposta &f = abrir();
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(12, 34, 56));
    const auto *painel = f.findChild<QFrame *>(u"Panel2"_s);
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(200, 100, 50));
    EXPECT_TRUE(painel->isAncestorOf(f.btExcluir));
    EXPECT_TRUE(painel->isAncestorOf(f.lbTotal));
    EXPECT_EQ(f.DBGrid1->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
    EXPECT_EQ(f.Edit2->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.Edit2->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, f.Edit2), int(u'#'))
        << "the salesperson's password shown as \"#\"";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The first administrator, made at installation, holds every right with
// no rows of his own and no menu entry for the right to see all quotes:
// Consultas › Propostas Emitidas lists every quote for him, asks for no
// salesperson and tells him nothing.
// From the main menu too, Enter on a row hands the quote over and closes
// the list; "Fechar" closes it handing nothing.
TEST_P(PropostasScreenTest, EnterFromTheMainMenuAlsoClosesTheList)
{
    TF_ConsProposta &f = abrir();
    marco(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2, 1}));
    f.DBGrid1->setCurrentCell(linhaDa(f, 4), 0);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    f.show();
    QTest::mouseClick(f.btFechar, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter in each filter field moves on to the control Tab goes to, with
// the window open, nothing handed over and the list as it was: it neither
// presses a button of the window nor closes it.
TEST_P(PropostasScreenTest, EnterInAFilterFieldMovesToTheNextControl)
{
    TF_ConsProposta &f = abrir();
    marco(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2, 1}));
    const QList<QWidget *> campos{f.cbemp, f.ini, f.fin, f.cbven, f.Edit2, f.Edit3, f.Edit1, f.ordcomp, f.cbst};
    for (QWidget *campo : campos) {
        SCOPED_TRACE(campo->objectName().toStdString());
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Tab);
        QWidget *depoisDoTab = QApplication::focusWidget();
        ASSERT_NE(depoisDoTab, campo);
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
            campo->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), campo);
            QTest::keyClick(campo, tecla);
            EXPECT_EQ(QApplication::focusWidget(), depoisDoTab);
            EXPECT_TRUE(f.isVisible());
        }
    }
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The salesperson combo is filled each time it is entered: a blank item,
// then every salesperson with a name, by name, the code in three digits; one
// without a name is left out, and one recorded while the list is open is
// there the next time the combo is entered.
TEST_P(PropostasScreenTest, TheSalespersonComboListsNamedSalespeopleByNameEachTimeItIsEntered)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, '   '), (4, 'ANA'), (12, NULL), (7, 'BETO  ')"_s);
    TF_ConsProposta &f = abrir();
    const auto itens = [&f] {
        QStringList r;
        for (int i = 0; i < f.cbven->count(); ++i)
            r << f.cbven->itemText(i);
        return r;
    };
    f.Edit1->setFocus();
    f.cbven->setFocus();
    EXPECT_EQ(itens(), (QStringList{u" "_s, u"004 - ANA"_s, u"007 - BETO"_s, u"002 - BRUNO"_s, u"001 - CARLA"_s}));
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (5, 'DAVI')"_s);
    f.Edit1->setFocus();
    f.cbven->setFocus();
    EXPECT_EQ(itens(), (QStringList{u" "_s, u"004 - ANA"_s, u"007 - BETO"_s, u"002 - BRUNO"_s, u"001 - CARLA"_s,
                                    u"005 - DAVI"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PropostasScreenTest, TheFirstAdministratorSeesEveryQuote)
{
    contexto.habilitados.clear();
    contexto.visiveis.clear();
    contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
    TF_ConsProposta &f = abrir();
    EXPECT_EQ(listadas(f), QList<qint64>{3}) << "shown with today's quotes";
    marco(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2, 1}));
    EXPECT_EQ(f.lbTotal->text(), u"150,50"_s);
    // A salesperson chosen lists that salesperson's quotes, no password asked.
    f.cbven->setFocus();
    f.cbven->setCurrentIndex(f.cbven->findText(u"002 - BRUNO"_s));
    ASSERT_GT(f.cbven->currentIndex(), 0) << f.cbven->count();
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(listadas(f), QList<qint64>{5});
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PropostasScreenTest, ThePickerHandsOverTheQuoteOnEnterAndNothingOnEscape)
{
    const auto escolher = [this](bool todos, Qt::Key tecla) {
        TF_ConsProposta f(contexto);
        modais.expect([&](QWidget *w) {
            auto *p = qobject_cast<TF_ConsProposta *>(w);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->btExportar->isVisible());
            EXPECT_EQ(p->cbst->currentText(), u"N"_s);
            marco(*p);
            QTest::mouseClick(p->BitBtn4, Qt::LeftButton);
            EXPECT_EQ(listadas(*p), (QList<qint64>{5, 2, 1})) << "status N: quotes not ordered yet";
            p->CheckBox3->setChecked(todos);
            p->DBGrid1->setFocus();
            QTest::keyClick(p->DBGrid1, tecla);
            if (p->isVisible())
                p->reject();
        });
        return f.Escolher(u"N"_s);
    };
    const std::optional<PropostaEntregue> e = escolher(true, Qt::Key_Return);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->cdorc, 5);
    EXPECT_EQ(e->cdemp, 2) << "the quote's own company";
    EXPECT_TRUE(e->todosOsItens);
    EXPECT_FALSE(escolher(false, Qt::Key_Escape).has_value());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A quote for the consumer customer under the counter name the clerk typed
// is listed, printed and picked under that name and found by it; a quote
// whose counter name is its customer's, as the order screen records one
// without a typed name, under the customer's.
TEST_P(PropostasScreenTest, ThePickerListsAndFindsAQuoteByItsCounterName)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (1, 1, 'CONSUMIDOR')"_s);
    const QString orc = u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, NOMECX, DATA, CDVEN, FPG, TPG, TOTAL) "
                        "VALUES (?, 1, ?, 1, ?, ?, ?, 1, 1, 1, ?)"_s;
    const QDateTime dia(QDate(2026, 3, 10), QTime(0, 0));
    db().command(orc, {7, 1, u"CONSUMIDOR"_s, u"MARIA DA PADARIA"_s, dia, u"7"_s});
    db().command(orc, {8, 55, u"JOSE DA SILVA"_s, u"JOSE DA SILVA"_s, dia, u"8"_s});
    const auto para = [](const TF_ConsProposta &f) {
        QStringList r;
        for (int l = 0; l < f.DBGrid1->rowCount(); ++l)
            r << f.DBGrid1->item(l, 0)->text() + u' ' + f.DBGrid1->item(l, 2)->text();
        return r;
    };

    TF_ConsProposta f(contexto);
    QStringList vistos;
    QString relatorio;
    modais.expect([&](QWidget *w) {
        auto *p = qobject_cast<TF_ConsProposta *>(w);
        ASSERT_NE(p, nullptr);
        marco(*p);
        QTest::mouseClick(p->BitBtn4, Qt::LeftButton);
        vistos << para(*p).join(u'|');
        QTest::mouseClick(p->btImprimir, Qt::LeftButton);
        QStringList impresso;
        for (const report::DisplayPage &pg : dialogos.visualizado.pages)
            impresso << pg.texts();
        relatorio = impresso.join(u'|');
        // "Cliente", typed and left with Enter, then "Ok".
        p->Edit1->setFocus();
        QTest::keyClicks(p->Edit1, u"maria"_s);
        QTest::keyClick(p->Edit1, Qt::Key_Return);
        QTest::mouseClick(p->BitBtn4, Qt::LeftButton);
        vistos << para(*p).join(u'|');
        Redigitar(p->Edit1, u"CONSUMIDOR"_s);
        QTest::mouseClick(p->BitBtn4, Qt::LeftButton);
        vistos << para(*p).join(u'|');
        Redigitar(p->Edit1, u"MARIA DA"_s);
        QTest::mouseClick(p->BitBtn4, Qt::LeftButton);
        p->DBGrid1->setFocus();
        QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        if (p->isVisible())
            p->reject();
    });
    const std::optional<PropostaEntregue> e = f.Escolher(u"N"_s);
    EXPECT_EQ(vistos.join(u'\n').toStdString(),
              "8 JOSE DA SILVA|7 MARIA DA PADARIA|5 JOSE DA SILVA|2 MARIA SOUZA|1 JOSE DA SILVA\n"
              "7 MARIA DA PADARIA|2 MARIA SOUZA\n");
    EXPECT_TRUE(relatorio.contains(u"MARIA DA PADARIA"_s)) << relatorio.toStdString();
    EXPECT_FALSE(relatorio.contains(u"CONSUMIDOR"_s)) << relatorio.toStdString();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->cdorc, 7);
    EXPECT_EQ(e->cdemp, 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The contacts button: a quote with contacts lists them, by return date,
// with their count; one without opens a new phone attendance for the quote
// with its customer's phone, e-mail (not the consumer's) and city, which
// closes once saved.
TEST_P(PropostasScreenTest, ContactsAreListedOrANewOneStartsWithTheCustomersData)
{
    db().command(u"UPDATE T_CLI SET FONECLI = '32221111', EMAILCLI = ' jose@obra.com.br ', CIDCLI = ' CURITIBA ' "
                 "WHERE CDCLI = 55"_s);
    db().command(u"INSERT INTO T_CONTATO (NRORC, EMPORC, DECONT, DTRETORNO) VALUES (3, 1, 'RETORNAR', ?), "
                 "(3, 1, 'LIGAR', ?), (2, 2, 'DE OUTRA LOJA', ?)"_s,
                 {QDateTime(QDate(2026, 3, 20), QTime(0, 0)), QDateTime(QDate(2026, 3, 12), QTime(0, 0)),
                  QDateTime(QDate(2026, 3, 12), QTime(0, 0))});
    // The new contact is the "Contatos" register's; the list is the
    // telemarketing list's, withheld first.
    const QStringList direitos{u"PropostasEmitidas1"_s, u"CadastrodeUsurios1"_s,
                               u"PropostasEmitidasVisualizartodas1"_s, u"Contatos1"_s};
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, direitos);
    TF_ConsProposta &f = abrir();
    marco(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2, 1}));
    f.DBGrid1->setCurrentCell(linhaDa(f, 3), 0);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"Usuário sem permissão para abrir \"Ligações de Telemarketing\"."_s);
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no list without its right";
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, direitos + QStringList{u"LigaesRecebidas1"_s});

    // The contact list with the quote's own contacts, whatever their dates,
    // and their count; Enter on one reschedules it for the same quote.
    QStringList lista;
    registers::TF_Contato *remarcado = nullptr;
    int remarcar = 0;
    QString doOrcamento;
    modais.expect([&](QWidget *w) {
        auto *l = qobject_cast<registers::Tf_ListaContatos *>(w);
        ASSERT_NE(l, nullptr) << w->metaObject()->className();
        lista << l->windowTitle() << l->lbcont->text();
        for (int r = 0; r < l->DBGrid1->rowCount(); ++r)
            lista << l->DBGrid1->item(r, 0)->text();
        l->DBGrid1->setCurrentCell(1, 0);
        l->DBGrid1->setFocus();
        // Typed once this handler is done: the attendance it opens is the next modal window.
        QTimer::singleShot(0, l->DBGrid1, [g = l->DBGrid1] { QTest::keyClick(g, Qt::Key_Return); });
    });
    modais.expect([&](QWidget *c) {
        remarcado = qobject_cast<registers::TF_Contato *>(c);
        if (remarcado) {
            remarcar = remarcado->remarcar;
            doOrcamento = remarcado->nrorc + u"/"_s + remarcado->emporc;
        }
        c->close();
    });
    modais.expect([](QWidget *w) { w->close(); });
    f.DBGrid1->setCurrentCell(linhaDa(f, 3), 0);
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(lista, (QStringList{u"Lista de Contatos"_s, u"2"_s, u"LIGAR"_s, u"RETORNAR"_s}));
    EXPECT_NE(remarcado, nullptr) << "Enter reschedules the contact";
    EXPECT_EQ(remarcar, db().scalar(u"SELECT CDCONT FROM T_CONTATO WHERE DECONT = 'RETORNAR'"_s).toInt());
    EXPECT_EQ(doOrcamento, u"3/1"_s);

    struct Novo
    {
        QString nrorc, emporc, fone, email, cidade;
        int tag = 0;
    };
    const auto novo = [&](qint64 cdorc) {
        Novo n;
        modais.expect([&n](QWidget *w) {
            auto *c = qobject_cast<registers::TF_Contato *>(w);
            ASSERT_NE(c, nullptr) << w->metaObject()->className();
            n = {c->nrorc, c->emporc, c->DBEdit1->text(), c->DBEdit4->text(), c->cbcidade->currentText(), c->Tag};
            w->close();
        });
        f.DBGrid1->setCurrentCell(linhaDa(f, cdorc), 0);
        QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
        return n;
    };
    Novo n = novo(2);
    EXPECT_EQ(n.nrorc, u"2"_s);
    EXPECT_EQ(n.emporc, u"1"_s);
    EXPECT_EQ(n.fone, u"32221111"_s);
    EXPECT_EQ(n.email, u"jose@obra.com.br"_s);
    EXPECT_EQ(n.cidade, u"CURITIBA"_s);
    EXPECT_EQ(n.tag, 1) << "saving the contact closes it";
    contexto.config.setField(u"CODCONS", 55);
    n = novo(2);
    EXPECT_EQ(n.fone, u"32221111"_s);
    EXPECT_EQ(n.email, QString()) << "the consumer customer's e-mail is nobody's";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Espelho" (hint "Imprimir Proposta") hands the chosen quote, by its own
// number and company, to the data module's quote printout; a failing
// printout is told and the list stays open.
TEST_P(PropostasScreenTest, EspelhoPrintsTheChosenQuoteThroughTheDataModule)
{
    struct Orcamentos final : IImpressaoDoDM
    {
        void ImprimirTexto(const QStringList &, const QString &) override {}
        void ImprimirRecibo(bool, bool, bool, bool, const TT_RECIBO &, quint16, quint16, quint16, const QStringList &) override {}
        void ImprimirOrcamento(const TT_ORC &o) override
        {
            impressos << std::pair{qint64(o.CDORC()), o.CDEMP()};
            if (falhar)
                throw Error(u"Falha ao gravar o relatório."_s);
        }
        QList<std::pair<qint64, int>> impressos;
        bool falhar = false;
    };
    auto orcamentos = std::make_shared<Orcamentos>();
    contexto.dm.DefinirImpressao(orcamentos);
    TF_ConsProposta &f = abrir();
    EXPECT_EQ(f.btEspelho->text(), u"Espelho"_s);
    EXPECT_EQ(f.btEspelho->toolTip(), u"Imprimir Proposta"_s);
    marco(f);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(listadas(f), (QList<qint64>{5, 4, 3, 2, 1}));
    f.DBGrid1->setCurrentCell(linhaDa(f, 5), 0);
    QTest::mouseClick(f.btEspelho, Qt::LeftButton);
    f.DBGrid1->setCurrentCell(linhaDa(f, 2), 0);
    QTest::mouseClick(f.btEspelho, Qt::LeftButton);
    EXPECT_EQ(orcamentos->impressos, (QList<std::pair<qint64, int>>{{5, 2}, {2, 1}}));
    EXPECT_TRUE(caixas.texts().isEmpty());

    orcamentos->falhar = true;
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btEspelho, Qt::LeftButton);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().contains(u"Falha ao gravar o relatório."_s)) << caixas.texts().last().toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(PropostasScreenTest);

} // namespace
} // namespace vx::test
