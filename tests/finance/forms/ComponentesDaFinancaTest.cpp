/*
 * Exercises the form helpers shared by the finance screens: opening a screen modally, the cash
 * book question, grid and page handling, paged lists, month shifts, the classification grid,
 * report keys and button rows. Tests with several cases run a table in a loop, with SCOPED_TRACE
 * naming the case that failed. Message boxes go through the fixture's dialogs(): a test clears it
 * between cases, queues an answer just before the call that should ask, then compares the full
 * list of texts, so an extra box fails as surely as a missing one. Focus checks need a window that
 * is exposed and activated first.
 */
#include "finance/forms/ClassificacaoContabil.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/RelogiosDeTeste.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace finance::forms;

// A screen that notes the properties it was opened with and closes itself
// as soon as it shows.
class TelaQueSeFecha final : public QDialog
{
public:
    // Keeps references to the caller's map and flag, so both must outlive the dialog. They remain
    // readable after the screen has been freed, which is when the test looks at them.
    explicit TelaQueSeFecha(QWidget *dono, QVariantMap &vistas, bool &exibida)
        : QDialog(dono), m_vistas(vistas), m_exibida(exibida)
    {
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        m_exibida = true;
        // The class declares neither name, so these are dynamic properties, read at the moment of
        // showing. One set after the show would be noted as an invalid, empty value.
        for (const char *nome : {"valor", "ref1"})
            m_vistas.insert(QString::fromLatin1(nome), property(nome));
        // Queued, so the dialog is rejected from the event loop after the show has finished, not
        // in the middle of its own show event.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }

private:
    QVariantMap &m_vistas;
    bool &m_exibida;
};

class ComponentesDaFinancaTest : public GuiTest
{
protected:
    // Must stay declared before contexto, which is built from it: members are initialised in
    // declaration order.
    RelogioFixo relogio{QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
    ContextoDeTeste contexto{relogio};
};

TEST_F(ComponentesDaFinancaTest, AModalScreenOpensWithItsPropertiesAndIsFreedOrIsSaidToBeMissing)
{
    struct Caso
    {
        const char *regra;
        bool registrada;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"a registered screen runs and is freed, nothing said", true, {}},
        {"a missing screen is named in the standard message", false,
         {u"A tela \"Recibo Avulso\" ainda não está disponível nesta versão do Vendrix."_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        dialogs().clear();
        // A context of its own for each case: a registration left from the first case would make
        // the screen available in the second.
        ContextoDeTeste ctx{relogio};
        QVariantMap vistas;
        bool exibida = false;
        // Turns null by itself when the dialog is destroyed, so the test can ask about the screen
        // without touching freed memory.
        QPointer<QWidget> criada;
        if (c.registrada)
            ctx.telas.registrar(u"Tf_Recibo"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
                criada = new TelaQueSeFecha(dono, vistas, exibida);
                return criada;
            });
        if (!c.registrada)
            dialogs().answer(u"OK"_s);
        QWidget dono;
        // The checks follow directly, so the call has to return only after the screen has shown
        // and closed itself.
        AbrirModal(ctx, u"Tf_Recibo"_s, u"Recibo Avulso"_s, &dono,
                   {{u"valor"_s, u"12,50"_s}, {u"ref1"_s, u"REF PAGAMENTO TITULO NR. 7"_s}});
        EXPECT_EQ(dialogs().texts(), c.mensagens);
        EXPECT_EQ(exibida, c.registrada);
        if (c.registrada) {
            EXPECT_EQ(vistas.value(u"valor"_s).toString(), u"12,50"_s);
            EXPECT_EQ(vistas.value(u"ref1"_s).toString(), u"REF PAGAMENTO TITULO NR. 7"_s);
            // The owner widget is still alive here, so the null pointer cannot come from the
            // parent destroying its children.
            EXPECT_TRUE(criada.isNull()) << "the screen is freed once it closes";
        }
    }
}

// The setting decides alone when it reads as on; otherwise the answer to the question is the
// result. Trailing blanks do not matter, so "S " posts without asking, while "N" and an unset
// value both ask.
TEST_F(ComponentesDaFinancaTest, ASettlementGoesToTheCashBookBySettingOrByTheUsersYes)
{
    struct Caso
    {
        const char *regra;
        QString integracao;
        QString resposta; // empty: no question expected
        bool lanca;
    };
    const Caso casos[] = {
        {"direct integration on: posted without asking", u"S"_s, {}, true},
        {"direct integration padded: still on", u"S "_s, {}, true},
        {"integration off: the user says yes", u"N"_s, u"Sim"_s, true},
        {"integration off: the user says no", u"N"_s, u"Não"_s, false},
        {"integration unset: asked as well", QString(), u"Não"_s, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        dialogs().clear();
        // The context is shared by the cases, so every case writes the setting, the unset one
        // included.
        contexto.config.SetINTDIRLIVCX(c.integracao);
        if (!c.resposta.isEmpty())
            dialogs().answer(c.resposta);
        EXPECT_EQ(LancarNoLivroCaixa(contexto), c.lanca);
        EXPECT_EQ(dialogs().texts(),
                  c.resposta.isEmpty() ? QStringList() : QStringList{u"Incluir no livro caixa?"_s});
    }
}

TEST_F(ComponentesDaFinancaTest, ARowLeavesTheGridWithoutItsHandlersSeeingItAndTheyHearAgainAfter)
{
    QTableWidget grade(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            grade.setItem(r, c, new QTableWidgetItem(u"%1.%2"_s.arg(r).arg(c)));
    // The current cell sits in the row about to go, so the removal has to move it: the situation
    // in which currentCellChanged would normally fire.
    grade.setCurrentCell(1, 0);
    int alteradas = 0, correntes = 0;
    // Connected after the grid is filled and positioned, so both counters start from zero at the
    // removal.
    QObject::connect(&grade, &QTableWidget::cellChanged, [&] { ++alteradas; });
    QObject::connect(&grade, &QTableWidget::currentCellChanged, [&] { ++correntes; });
    TirarLinhaDaGrade(&grade, 1);
    EXPECT_EQ(grade.rowCount(), 2);
    // Each text is "row.column" as first filled: old row 2 is now row 1, hence "2.0".
    EXPECT_EQ(grade.item(1, 0)->text(), u"2.0"_s) << "the rows after it move up";
    EXPECT_EQ(alteradas, 0);
    EXPECT_EQ(correntes, 0);
    // One edit and one move made after the removal: they reach the handlers only if the signals
    // were restored, not left blocked.
    grade.item(0, 1)->setText(u"x"_s);
    grade.setCurrentCell(0, 1);
    EXPECT_EQ(alteradas, 1) << "the grid's signals are back";
    EXPECT_GE(correntes, 1);
}

TEST_F(ComponentesDaFinancaTest, APageWithoutItsPeriodSaysSoAndGoesBackToTheListUnseenByThePageHandler)
{
    QWidget janela;
    auto *ini = new QLineEdit(&janela);
    auto *paginas = new QTabWidget(&janela);
    paginas->addTab(new QLabel(u"lista"_s), u"Geral"_s);
    paginas->addTab(new QLabel(u"contas"_s), u"Classificação Contábil"_s);
    paginas->setCurrentIndex(1);
    int trocas = 0;
    // Connected after page 1 was chosen, so only changes from here on are counted.
    QObject::connect(paginas, &QTabWidget::currentChanged, [&] { ++trocas; });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.activateWindow();
    dialogs().answer(u"OK"_s);
    PedirPeriodo(paginas, ini);
    EXPECT_EQ(dialogs().texts(), QStringList{u"É necessário informar a data inicial e data final para a pesquisa!"_s});
    EXPECT_EQ(paginas->currentIndex(), 0);
    // The index did go from 1 to 0, yet the handler was not called. If it were, going back to the
    // list would run the page handler in the middle of the refusal.
    EXPECT_EQ(trocas, 0);
    EXPECT_TRUE(waitUntil([ini] { return ini->hasFocus(); })) << "the period's first box takes the focus";
    paginas->setCurrentIndex(1);
    EXPECT_EQ(trocas, 1) << "a page the user picks runs the handler again";
}

// Both title queries read their list a page at a time through one pager:
// a query of 7 rows read 3 at a time, with one row taken out of the list.
TEST_F(ComponentesDaFinancaTest, APagedListReadsAfterTheRowsTheQueryGaveAndStopsAtAFailedPage)
{
    struct Caso
    {
        const char *regra;
        int tiradas;       // rows the user took out after the first page
        int falhaNaLeitura; // the read (1-based) that fails; 0 none
        QList<int> esperadas;
        // The offsets asked of the reader, one for each read after the three rows already listed.
        QList<int> lidasPedidas;
        QStringList mensagens;
    };
    // The offset is the rows still listed plus those taken out. With one removed, 2 + 1 = 3 is
    // asked first, then 5 + 1 = 6; counting only the list would ask for 2 and read row 2 twice.
    // Reading ends when the offset reaches the total of 7.
    const Caso casos[] = {
        {"every page read, the next one after the rows the query gave", 0, 0, {0, 1, 2, 3, 4, 5, 6}, {3, 6}, {}},
        {"a row taken out still counts as given", 1, 0, {1, 2, 3, 4, 5, 6}, {3, 6}, {}},
        {"a failed page is told and ends the reading", 0, 1, {0, 1, 2}, {3}, {u"sem conexão"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        dialogs().clear();
        QList<int> linhas{0, 1, 2};
        qint64 tiradas = 0;
        QList<int> pedidas, mostradas;
        int leituras = 0;
        // The list, the total and the removed count are followed by the page reader and the
        // callback run after a page joins the list. The lambdas hold references to the locals
        // above, which must therefore outlive the pager.
        PaginasDaLista<int> paginas(
            linhas, [] { return qint64(7); }, [&] { return tiradas; },
            [&](int lidas) {
                pedidas << lidas;
                // Incremented before comparing, so reads count from 1 and a case with 0 never
                // fails.
                if (++leituras == c.falhaNaLeitura)
                    throw Error(u"sem conexão"_s);
                QList<int> pagina;
                // The last page is short: from offset 6 the bound is min(9, 7) = 7, giving row 6
                // alone.
                for (int i = lidas; i < std::min(lidas + 3, 7); ++i)
                    pagina << i;
                return pagina;
            },
            [&](int desde) { mostradas << desde; });
        for (int i = 0; i < c.tiradas; ++i) {
            linhas.removeFirst();
            // Raised together with each removal; the pager sees both changes through the
            // references and its offset stays at 3.
            ++tiradas;
        }
        if (c.falhaNaLeitura)
            dialogs().answer(u"OK"_s);
        EXPECT_TRUE(paginas.haMais());
        paginas.carregarTodas();
        EXPECT_EQ(linhas, c.esperadas);
        EXPECT_EQ(pedidas, c.lidasPedidas);
        // After the failed read 3 of 7 rows are listed, so there is still more to read; the
        // failure stops this run without marking the list as complete.
        EXPECT_EQ(paginas.haMais(), c.falhaNaLeitura != 0);
        EXPECT_EQ(dialogs().texts(), c.mensagens);
        // The callback runs for successful pages only: 2 reads give 2 calls, the single failed
        // read gives 1 - 1 = 0.
        EXPECT_EQ(mostradas.size(), c.lidasPedidas.size() - (c.falhaNaLeitura ? 1 : 0));
    }
}

TEST_F(ComponentesDaFinancaTest, ThePeriodMovesByWholeMonthsOrSaysWhichDateIsMissing)
{
    struct Caso
    {
        const char *regra;
        QString ini, fin;
        int meses;
        bool moveu;
        QString iniDepois, finDepois;
    };
    // The end date follows the end of the month, not its day number: 29/02/2024 moved by 1 becomes
    // 31/03/2024, not 29/03/2024.
    const Caso casos[] = {
        {"a whole month forward ends on the last day", u"01/02/2024"_s, u"29/02/2024"_s, 1, true, u"01/03/2024"_s,
         u"31/03/2024"_s},
        {"a month back into February ends on its 28th", u"01/03/2024"_s, u"31/03/2024"_s, -1, true,
         u"01/02/2024"_s, u"28/02/2024"_s},
        {"a blank end date is told and nothing moves", u"01/03/2024"_s, QString(), 1, false, u"01/03/2024"_s,
         u"//"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        dialogs().clear();
        QWidget janela;
        QLineEdit *ini = CaixaDeData(&janela, "ini");
        QLineEdit *fin = CaixaDeData(&janela, "fin");
        ini->setText(c.ini);
        fin->setText(c.fin);
        if (!c.moveu)
            dialogs().answer(u"OK"_s);
        EXPECT_EQ(DeslocarMesDoPeriodo(ini, fin, c.meses), c.moveu);
        EXPECT_EQ(ini->text(), c.iniDepois);
        // A blank date box reads as "//", its separators alone, so it does not compare equal to an
        // empty string.
        EXPECT_EQ(fin->text(), c.finDepois);
        EXPECT_EQ(dialogs().texts(),
                  c.moveu ? QStringList() : QStringList{u"Informe as duas datas do período."_s});
    }
}

TEST_F(ComponentesDaFinancaTest, TheAccountClassificationListsEveryLineAndTotalsTheAnalyticOnes)
{
    finance::Balancete b;
    // The description goes through UTF-8 because it may carry accents, as in "ENERGIA ELÉTRICA";
    // the other texts are plain ASCII. The parsed amount is dereferenced at once, so valor must be
    // a readable number with a decimal comma.
    auto linha = [](int codred, const char *codcta, const char *decta, const char *tipo, const char *valor) {
        finance::LinhaDoBalancete l;
        l.codred = codred;
        l.codcta = QString::fromLatin1(codcta);
        l.decta = QString::fromUtf8(decta);
        l.tipo = QString::fromLatin1(tipo);
        l.valor = *Currency::parse(QString::fromLatin1(valor));
        return l;
    };
    // Only the "A" lines add up: 1000 + 300,50 = 1300,50. The "B" and "S" lines repeat that sum,
    // and adding all four would give 3901,50.
    b.linhas = {linha(2, "2", "DESPESAS", "B", "1300,50"), linha(300, "2.1.01", "ALUGUEL", "A", "1000"),
                linha(301, "2.1.02", "ENERGIA ELÉTRICA", "A", "300,50"), linha(3, "2.1", "FIXAS", "S", "1300,50")};
    QTableWidget grade(0, 5);
    // More rows than the four to be shown, so any row not cleared would be noticed.
    grade.setRowCount(7); // what a former query left
    QList<finance::ContaDoResumo> contas{finance::ContaDoResumo{9, u"9"_s, u"VELHA"_s, u"A"_s, *Currency::parse(u"1")}};
    const Currency total = MostrarClassificacaoContabil(&grade, b, contas);
    EXPECT_EQ(total.toString(2), u"1.300,50"_s) << "the summing lines repeat the analytic ones";
    // Asserted, not just expected: the loop below reads four rows and four accounts by index.
    ASSERT_EQ(grade.rowCount(), 4);
    ASSERT_EQ(contas.size(), 4) << "the former list is replaced";
    // Columns in display order: reduced code, account, description, amount, type. Amounts are
    // shown with grouped thousands and two decimals, so "1000" becomes "1.000,00".
    const QStringList esperadas[] = {{u"2"_s, u"2"_s, u"DESPESAS"_s, u"1.300,50"_s, u"B"_s},
                                     {u"300"_s, u"2.1.01"_s, u"ALUGUEL"_s, u"1.000,00"_s, u"A"_s},
                                     {u"301"_s, u"2.1.02"_s, u"ENERGIA ELÉTRICA"_s, u"300,50"_s, u"A"_s},
                                     {u"3"_s, u"2.1"_s, u"FIXAS"_s, u"1.300,50"_s, u"S"_s}};
    for (int r = 0; r < 4; ++r) {
        QStringList vistas;
        for (int c = 0; c < 5; ++c)
            vistas << grade.item(r, c)->text();
        EXPECT_EQ(vistas, esperadas[r]) << "row " << r;
        EXPECT_EQ(contas[r].codred, esperadas[r][0].toInt());
        EXPECT_EQ(contas[r].tipo, esperadas[r][4]);
        EXPECT_FALSE(grade.item(r, 0)->flags() & Qt::ItemIsEditable) << "a shown total is not typed over";
    }
}

TEST_F(ComponentesDaFinancaTest, InAReportGridEnterGoesToPrintAndEscClosesTheWindow)
{
    QDialog janela;
    auto *grade = new QTableWidget(2, 2, &janela);
    auto *imprimir = new QPushButton(u"Imprimir"_s, &janela);
    auto *v = new QVBoxLayout(&janela);
    v->addWidget(grade);
    v->addWidget(imprimir);
    GradeDoRelatorio(grade, &janela, imprimir);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.activateWindow();
    grade->setFocus();
    grade->setCurrentCell(1, 1);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([imprimir] { return imprimir->hasFocus(); })) << "Enter: the print button";
    EXPECT_EQ(grade->currentRow(), 1) << "the grid does not move on Enter";
    EXPECT_TRUE(janela.isVisible());
    // Enter left the focus on the print button; Esc has to be pressed in the grid to test the
    // grid's own handling.
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible()) << "Esc: the window closes";
    EXPECT_EQ(janela.result(), QDialog::Rejected);
}

TEST_F(ComponentesDaFinancaTest, AGeneratedBatchIsAnnouncedAndTheSameDayBoxStartsUntickedAgain)
{
    QCheckBox mesAMes(u"D"_s);
    // Ticked beforehand, so the final check can only pass if the call unticks it.
    mesAMes.setChecked(true);
    dialogs().answer(u"OK"_s);
    LoteGerado(&mesAMes);
    EXPECT_EQ(dialogs().texts(), QStringList{u"Títulos Gerados com Sucesso!"_s});
    EXPECT_FALSE(mesAMes.isChecked());
}

TEST_F(ComponentesDaFinancaTest, AButtonRowKeepsItsLeftPartTheSpaceAndItsRightPartInOrder)
{
    QWidget dono;
    auto *marca = new QLabel(&dono), *legenda = new QLabel(&dono);
    auto *baixar = new QPushButton(&dono), *fechar = new QPushButton(&dono);
    // The returned layout has no parent and belongs to the caller, hence the unique_ptr. It does
    // not own the widgets; those are children of dono, which is declared earlier and destroyed
    // later.
    std::unique_ptr<QHBoxLayout> b(BarraDeBotoes({marca, legenda}, {baixar, fechar}));
    // Two at the left, one stretch, two at the right. The stretch is an item of its own, so it
    // takes index 2.
    ASSERT_EQ(b->count(), 5);
    EXPECT_EQ(b->itemAt(0)->widget(), marca);
    EXPECT_EQ(b->itemAt(1)->widget(), legenda);
    EXPECT_NE(b->itemAt(2)->spacerItem(), nullptr);
    EXPECT_EQ(b->itemAt(3)->widget(), baixar);
    EXPECT_EQ(b->itemAt(4)->widget(), fechar);
    // An empty left part still yields the stretch, at index 0: 0 + 1 + 1 = 2 items.
    std::unique_ptr<QHBoxLayout> so(BarraDeBotoes({}, {fechar}));
    ASSERT_EQ(so->count(), 2);
    EXPECT_NE(so->itemAt(0)->spacerItem(), nullptr) << "with nothing at the left the buttons sit at the right";
}

} // namespace
} // namespace vx::test
