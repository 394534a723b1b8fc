/*
 * Opens billing, commission and chart screens by class name from the screen registry and drives
 * them with mouse and keys on SQLite and PostgreSQL. SetUp points the connection at the fixture's
 * database and fills in the company and user, and abrir builds a screen from that context. Message
 * boxes, modal windows, printed pages and exports are caught by members of the fixture, so an
 * answer or handler must be set before the click that needs it. Results that arrive later are
 * awaited with the QTRY macros. The clock stands at 04/05/2026, which fixes the default years and
 * periods.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/RegistroDeTelas.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TelasDosGraficosDeVendas.h"
#include "sales/forms/TelasDosRelatoriosDeVendas.h"
#include "tests/dm/DmFixture.h"
#include "tests/orders/billing/FaturamentoFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QValueAxis>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QLegend>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// A clock that stands still: now() gives the constructor's time on each call, so defaults taken
// from the date don't change with the day of the run.
class Relogio final : public Clock
{
public:
    explicit Relogio(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

// The screens belong to the test body through unique_ptr, so they are destroyed before TearDown
// drops the connection settings and while the context they were built from still exists.
class TelasDeFaturamentoTest : public FaturamentoTest
{
protected:
    void SetUp() override
    {
        FaturamentoTest::SetUp();
        // Returning from the base SetUp after a skip or a fatal failure doesn't stop this one, so
        // the state is checked before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The connection settings have to point at this test's database before Conectar opens it;
        // TearDown undoes this.
        ApontarArquivoDeConexao(info());
        contexto.dm.AutorizarConexaoPorLogin();
        contexto.dm.Conectar();
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetDEEMP(u"LOJA CENTRO LTDA"_s);
        contexto.empresa.SetCNPJEMP(u"11222333000181"_s);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, true, {});
        // The ranking, supplier and commission queries run on a worker behind a
        // progress window that closes itself.
        modais.allow("QProgressDialog");
        // abrir finds screens by class name in this registry, so it has to be filled before the
        // first call.
        setupSalesScreens(contexto.telas);
    }
    void TearDown() override
    {
        // Done before the base class takes its part down, so the next test doesn't inherit a
        // connection to this database.
        EsquecerConfiguracaoDeConexao();
        FaturamentoTest::TearDown();
    }
    // Creates the screen without a parent, so the returned pointer is its sole owner. An unknown
    // or different class records a failure and gives null, which is why callers assert the result
    // before using it.
    template <typename T>
    std::unique_ptr<T> abrir(const QString &classe)
    {
        QWidget *w = contexto.telas.criar(classe, contexto, nullptr);
        auto *t = qobject_cast<T *>(w);
        EXPECT_NE(t, nullptr) << classe.toStdString();
        return std::unique_ptr<T>(t);
    }
    // Shows the screen as the active window, so that focus moves by keys.
    static void mostrar(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Replaces the field's content and leaves it with Tab, because the screens correct and look up
    // values when focus moves on. The pending events are processed so that what follows sees the
    // result.
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The ranking screen shown and consulted from 05/03 to 20/04/2026.
    std::unique_ptr<TF_Ranking> rankingDeMarcoAAbril()
    {
        // ASSERT macros need a function that returns void, so a screen that could not be created
        // is passed on as null for the caller to assert.
        auto ranking = abrir<TF_Ranking>(u"TF_Ranking"_s);
        if (!ranking)
            return ranking;
        mostrar(ranking.get());
        digitar(ranking->edDe, u"05032026"_s);
        digitar(ranking->edAte, u"20042026"_s);
        // The click returns only after the consultation and its progress window have finished, so
        // callers can read the grid at once.
        QTest::mouseClick(ranking->btOk, Qt::LeftButton);
        return ranking;
    }
    static QStringList rotulos(QChartView *v)
    {
        // Collects the labels in series order, then set order. The cast is unchecked and holds
        // only for charts made of bar series.
        QStringList r;
        for (QAbstractSeries *s : v->chart()->series())
            for (QBarSet *b : static_cast<QAbstractBarSeries *>(s)->barSets())
                r << b->label();
        return r;
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    // Members are built in the order of declaration: the clock has to come before the context, and
    // the context before the dialogs that take it.
    Relogio relogio{QDateTime(QDate(2026, 5, 4), QTime(10, 0))};
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

TEST_P(TelasDeFaturamentoTest, TheMonthChartOpensByTheRegistryAndWalksTheYears)
{
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    // The base year is that of the fixed clock, 2026, and the comparison year is the one before
    // it.
    EXPECT_EQ(tela->edtAnoAnterior->text(), u"2025"_s);
    EXPECT_EQ(tela->edtAnoBase->text(), u"2026"_s);
    // The context holds the CNPJ as bare digits, 11222333000181; the title shows it with its mask.
    EXPECT_TRUE(tela->Chart->chart()->title().contains(u"LOJA CENTRO LTDA - CNPJ: 11.222.333/0001-81"_s))
        << tela->Chart->chart()->title().toStdString();
    EXPECT_EQ(rotulos(tela->Chart), (QStringList{u"2025"_s, u"2026"_s}));
    ASSERT_EQ(tela->Meses.size(), 12);
    // Months count from zero, so index 2 is March: there are sales in the base year 2026 and none
    // in 2025.
    EXPECT_GT(tela->Series2->at(2), 0);
    EXPECT_EQ(tela->Series1->at(2), 0);

    // Each click moves both years back by one, so two clicks lead from 2025 and 2026 to 2023 and
    // 2024.
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(tela->edtAnoAnterior->text(), u"2023"_s);
    EXPECT_EQ(tela->edtAnoBase->text(), u"2024"_s);
    EXPECT_EQ(rotulos(tela->Chart), (QStringList{u"2023"_s, u"2024"_s}));
    EXPECT_EQ(tela->Series2->sum(), 0);

    // A base year past the last sale snaps back to it on leaving the field.
    digitar(tela->edtAnoBase, u"2031"_s);
    EXPECT_EQ(tela->edtAnoBase->text(), u"2026"_s);
    EXPECT_EQ(tela->AnoBase, 2026);
    digitar(tela->edtAnoAnterior, u"1999"_s);
    // The comparison year is corrected on leaving the field as well: 1999 turns into 2026, and
    // both fields then show the same year.
    EXPECT_EQ(tela->edtAnoAnterior->text(), u"2026"_s);

    // Looks the company up by its code and not by its position in the list; the change alone
    // redraws the title.
    tela->cbEmp->setCurrentIndex(tela->cbEmp->findData(2));
    EXPECT_TRUE(tela->Chart->chart()->title().contains(u"LOJA NORTE LTDA - CNPJ: 11.444.777/0001-61"_s))
        << tela->Chart->chart()->title().toStdString();

    QTest::mouseClick(tela->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas.size(), 1);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"ranking.png"_s);
    // Stands in for the file dialog: it receives the proposed name and returns the path to write
    // to.
    tela->escolherArquivo = [&](const QString &proposta) {
        EXPECT_TRUE(proposta.endsWith(u"Ranking.png"_s));
        return arquivo;
    };
    QTest::mouseClick(tela->btnSalvar, Qt::LeftButton);
    // A missing or unreadable image would give an empty format here.
    EXPECT_EQ(QImageReader(arquivo).format(), "png");
}

// This screen doesn't query anything in the test: its figures are handed over through Preencher
// before it is shown.
TEST_P(TelasDeFaturamentoTest, TheDayChartIsFilledByItsOpenerAndZooms)
{
    auto tela = abrir<TF_GraficoVendasDiaaDia>(u"TF_GraficoVendasDiaaDia"_s);
    ASSERT_TRUE(tela);
    auto dados = std::make_shared<TDadosDosGraficos>();
    // Day d is worth d in May and 2 * d in April, so the two series can't be confused. Day 10 sits
    // at index 9, with 10 in the current month and 20 in the previous one.
    for (int d = 1; d <= 31; ++d)
        dados->diaADia << TDadosDosGraficos::Dia{d, 5, 2026, Currency::fromInt(d), 4, 2026, Currency::fromInt(2 * d)};
    // Called by name through the meta-object, so the slot's name and the argument type's name must
    // match exactly; otherwise invokeMethod returns false.
    ASSERT_TRUE(QMetaObject::invokeMethod(tela.get(), "Preencher", Q_ARG(vx::TDadosDosGraficosPtr, dados)));
    mostrar(tela.get());
    EXPECT_EQ(tela->BarSeries1->count(), 31);
    EXPECT_EQ(tela->BarSeries2->at(9), 10);
    EXPECT_EQ(tela->BarSeries1->at(9), 20);
    EXPECT_EQ(rotulos(tela->Chart1), (QStringList{u"Mês Anterior"_s, u"Mês Atual"_s}));
    auto *eixo = static_cast<QValueAxis *>(tela->Chart1->chart()->axes(Qt::Vertical).first());
    const double antes = eixo->max() - eixo->min();
    tela->Zoom->setValue(200);
    // Zooming in shortens the range of the value axis, whatever its limits were before.
    EXPECT_LT(eixo->max() - eixo->min(), antes);
    QTest::mouseClick(tela->Legenda, Qt::LeftButton);
    EXPECT_FALSE(tela->Chart1->chart()->legend()->isVisible());
    // Cancelling the save dialog leaves no file.
    QTemporaryDir dir;
    tela->escolherArquivo = [](const QString &) { return QString(); };
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_P(TelasDeFaturamentoTest, BuyerCommissionsByKeys)
{
    // One credit of 20 lies before the period. Within it, 100 + 50 - 30 gives 120, and with the
    // earlier 20 the current balance is 140. The three entries of May are the rows the grid must
    // show.
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, datalan, valorcom, st, histo) VALUES "
                 "(1, 10, 1, '2026-04-20 10:00:00', 20, 'C', 'ANTES'), (1, 10, 1, '2026-05-01 10:00:00', 100, 'C', 'A'), "
                 "(1, 10, 1, '2026-05-02 10:00:00', 50, 'C', 'B'), (1, 10, 1, '2026-05-03 10:00:00', 30, 'D', 'C')"_s);
    auto tela = abrir<Tf_comcomp>(u"Tf_comcomp"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    // The period starts on the first day of the clock's month.
    EXPECT_EQ(tela->edDe->text(), u"01/05/2026"_s);
    // A payment needs a customer, so the button is enabled only after a consultation with one.
    EXPECT_FALSE(tela->btIncluir->isEnabled());
    // The answer is queued first because the box opens, and has to be closed, while the click is
    // still running.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"É necessário informar o Cliente ou a pessoa que indicou!"_s);
    digitar(tela->edCliente, u"10"_s);
    EXPECT_EQ(tela->lbNome->text(), u"ALFA"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    ASSERT_EQ(tela->grade->rowCount(), 3);
    EXPECT_EQ(tela->lbAnterior->text(), u"20,00"_s);
    EXPECT_EQ(tela->lbPeriodo->text(), u"120,00"_s);
    EXPECT_EQ(tela->lbAtual->text(), u"140,00"_s);
    EXPECT_EQ(tela->grade->item(2, 1)->foreground().color(), QColor(Qt::blue));
    EXPECT_TRUE(tela->btIncluir->isEnabled());

    // A payment through the dialog: written, then its receipt printed.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<Tf_pgcomcomp *>(w);
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->edHistorico, u"pago"_s);
        QTest::keyClicks(d->edValor, u"15,00"_s);
        QTest::keyClicks(d->edStatus, u"xd"_s);
        // The x is refused and the d accepted, so the field filters its letters as they are typed.
        EXPECT_EQ(d->edStatus->text(), u"d"_s);
        QTest::mouseClick(d->btConfirma, Qt::LeftButton);
    });
    QTest::mouseClick(tela->btIncluir, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // The payment is a debit: 140,00 less 15,00 leaves 125,00, shown without a new consultation.
    EXPECT_EQ(tela->lbAtual->text(), u"125,00"_s);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    EXPECT_TRUE(dialogos.impressoes.first().first().contains(u"RECIBO DE COMISSAO R$: 15,00"_s));
    QTest::mouseClick(tela->btExtrato, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas.size(), 1);
}

TEST_P(TelasDeFaturamentoTest, UnblockedOrdersOpenOnTheDiscountsAndListTheReleasesOnOk)
{
    // Order 1009 gets a discount authorised on the clock's day, for the discounts page. Order 1007
    // gets an entry in t_desb, for the page of releases.
    db().command(u"UPDATE t_vendas SET usuautdesc = 'GERENTE', emisven_v = '2026-05-04 09:00:00' WHERE nrven_v = 1009"_s);
    db().command(u"UPDATE t_vendas SET pdesc_v = 9 WHERE nrven_v = 1007"_s);
    db().command(u"INSERT INTO t_desb (cdemp, data, cdcli, nrven, empven, empcli, limite, usuario) VALUES "
                 "(2, '2026-05-04 08:00:00', 17, 1007, 2, 1, '500,00', 'GER')"_s);
    auto tela = abrir<Tf_ConsDesb>(u"Tf_ConsDesb"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->PageControl1->currentIndex(), 1);
    // The rows arrive after the screen is shown, so the macro keeps the event loop running until
    // the count is right or time runs out.
    QTRY_COMPARE(tela->consultas[1]->rowCount(), 1);
    EXPECT_EQ(tela->consultas[1]->valor(0, u"nrven_v"_s).toLongLong(), 1009);
    // The other page has not been consulted yet; selecting it below is what loads it.
    EXPECT_EQ(tela->consultas[0]->rowCount(), 0);
    tela->PageControl1->setCurrentIndex(0);
    QTRY_COMPARE(tela->consultas[0]->rowCount(), 1);
    // Order 1007 holds 9 in pdesc_v since the update above, yet 7,5 is expected here, so the
    // column doesn't simply repeat that field.
    EXPECT_EQ(tela->consultas[0]->texto(0, 5), u"7,5"_s);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<TFrmItensPedBloq *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Ítens da Venda: 001007"_s);
        EXPECT_EQ(d->grade->rowCount(), 2);
        EXPECT_EQ(d->lbQtde->text(), u"2"_s);
        // Without this the modal dialog would stay open and the click on btItens would not return.
        d->close();
    });
    QTest::mouseClick(tela->btItens, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    QTest::mouseClick(tela->btImp, Qt::LeftButton);
    QTRY_COMPARE(dialogos.paginas.size(), 1);
}

TEST_P(TelasDeFaturamentoTest, CustomerReportPrintsAndExportsOffTheScreen)
{
    auto tela = abrir<TF_ConsRelCli>(u"TF_ConsRelCli"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    // With both dates cleared, the city is the only filter the test sets.
    tela->edDe->clear();
    tela->edAte->clear();
    tela->cbCidade->setCurrentText(u"LONDRINA"_s);
    QTest::mouseClick(tela->btVisualizar, Qt::LeftButton);
    QTRY_COMPARE(dialogos.paginas.size(), 1);
    QTest::mouseClick(tela->btExcel, Qt::LeftButton);
    // Four rows are the heading and three customers, the same three that the rename below has to
    // reach.
    QTRY_COMPARE(dialogos.exportado.size(), 4);
    EXPECT_EQ(dialogos.exportado.first().at(3), u"Descrição"_s);
    EXPECT_EQ(dialogos.exportado.at(1).at(3), u"DELTA"_s);
    // The city rename asks for the new name and renames only that city.
    tela->pergunta = [](const QString &titulo, const QString &rotulo) -> std::optional<QString> {
        EXPECT_EQ(titulo, u"Nova Cidade"_s);
        EXPECT_EQ(rotulo, u"Cidade Atual: LONDRINA"_s);
        return u"LONDRINA PR"_s;
    };
    QTest::mouseClick(tela->btCidade, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cidcli = 'LONDRINA PR'"_s).toInt(), 3);
    // The first entry stands for no chosen city, so the rename is refused with a message.
    tela->cbCidade->setCurrentIndex(0);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btCidade, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Escolha a cidade a corrigir."_s);
}

TEST_P(TelasDeFaturamentoTest, TheRankingQueriesOnAWorkerThatCancelsAndKeepsTheGrid)
{
    // A reader is held back only by PostgreSQL's table lock: SQLite's
    // readers go on beside a writer.
    if (!isPostgres())
        GTEST_SKIP() << "needs a lock that holds a reader back";
    // A first consultation without any lock gives the rows and the total that must survive the
    // cancelled one.
    auto ranking = rankingDeMarcoAAbril();
    ASSERT_TRUE(ranking);
    const int linhas = ranking->grade->rowCount();
    ASSERT_GT(linhas, 0);
    const QString total = ranking->lbTotal->text();

    // The next consultation waits on the lock, so its window is there to be
    // cancelled; the screen stays usable meanwhile.
    auto trava = std::make_unique<Transaction>(db());
    // ACCESS EXCLUSIVE is the one mode that also blocks a plain SELECT.
    db().command(u"LOCK TABLE t_vendas IN ACCESS EXCLUSIVE MODE"_s);
    bool viuAJanela = false;
    QTimer cancelar;
    // The click on btOk doesn't return while the window is open, so the cancelling has to come
    // from a timer that fires in the inner event loop. It looks again every 20 ms because the
    // window appears at an unknown moment.
    cancelar.setInterval(20);
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        // The window is recognised by its object name and visibility, so another progress window
        // is neither counted nor cancelled.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == u"ConsultaCancelavel"_s
                                                             && d->isVisible()) {
                viuAJanela = true;
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->text() == u"Cancelar"_s && b->isVisible())
                        b->click();
            }
    });
    cancelar.start();
    digitar(ranking->edAte, u"30042026"_s);
    QTest::mouseClick(ranking->btOk, Qt::LeftButton);
    cancelar.stop();
    trava.reset(); // not committed: the lock goes with it
    // Proves that the consultation really waited and was cancelled; otherwise the unchanged grid
    // below would show nothing.
    EXPECT_TRUE(viuAJanela);
    EXPECT_EQ(ranking->grade->rowCount(), linhas);
    EXPECT_EQ(ranking->lbTotal->text(), total);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TelasDeFaturamentoTest, RankingAndDistrictScreensByKeys)
{
    auto ranking = rankingDeMarcoAAbril();
    ASSERT_TRUE(ranking);
    ASSERT_GT(ranking->grade->rowCount(), 0);
    // The label ends with a blank after the amount, so the expected text needs one as well.
    EXPECT_EQ(ranking->lbTotal->text(), ranking->Resultado().total.toString(2) + u" "_s);
    // The choice filters the grid at once, without another click on btOk.
    QTest::mouseClick(ranking->rbExterno, Qt::LeftButton);
    EXPECT_EQ(ranking->grade->rowCount(), 1);
    EXPECT_EQ(ranking->grade->item(0, 0)->text(), u"BRUNO"_s);
    EXPECT_EQ(ranking->grade->item(0, 2)->text(), u"100,00"_s);

    auto bairros = abrir<TF_RelFatBai>(u"TF_RelFatBai"_s);
    ASSERT_TRUE(bairros);
    mostrar(bairros.get());
    digitar(bairros->ini, u"05032026"_s);
    digitar(bairros->fin, u"20042026"_s);
    bairros->cbcid->setCurrentText(u"CURITIBA"_s);
    QTest::mouseClick(bairros->btOk, Qt::LeftButton);
    QTRY_COMPARE(bairros->qview->rowCount(), 2);
    // The totals may arrive after the rows, so they are awaited separately.
    QTRY_VERIFY(bairros->lbPedidos->text() != u"0"_s);
    // The correction applies to the grid's current row, so one has to be selected first. Its name
    // is kept before the rename, for the last count of the test.
    bairros->grade->setCurrentIndex(bairros->qview->index(0, 0));
    const QString bairro = bairros->qview->valor(0, u"local"_s).toString();
    // An answer made of blanks counts as empty and is refused with a message.
    bairros->pergunta = [](const QString &, const QString &) -> std::optional<QString> { return u"  "_s; };
    caixas.answer(u"OK"_s);
    QTest::mouseClick(bairros->btCorrigir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Informe o novo nome do bairro."_s);
    bairros->pergunta = [](const QString &, const QString &) -> std::optional<QString> { return u"NOVO"_s; };
    QTest::mouseClick(bairros->btCorrigir, Qt::LeftButton);
    // Only the chosen city's customers of that district are renamed.
    EXPECT_GT(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = 'NOVO' AND cidcli = 'CURITIBA'"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = 'NOVO' AND cidcli <> 'CURITIBA'"_s).toInt(), 0);
    // The old name must be gone from the chosen city, so all its customers there were renamed and
    // not just some.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = ? AND cidcli = 'CURITIBA'"_s, {bairro}).toInt(), 0);
}

TEST_P(TelasDeFaturamentoTest, SalespersonBillingCorrectsTheCommissionOverTheRow)
{
    auto tela = abrir<TF_RelCliVend>(u"TF_RelCliVend"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    tela->cbvendedor->setCurrentIndex(tela->cbvendedor->findData(2));
    tela->abas->setCurrentIndex(1);
    QTest::mouseClick(tela->btOk2, Qt::LeftButton);
    // The grid reads its rows in pages. The first one has to be complete, with no read in
    // progress, before LerTudo asks for the rest.
    QTRY_VERIFY(tela->qview2->primeiraPaginaLida() && !tela->qview2->carregando());
    tela->qview2->LerTudo();
    // Order 1011 may sit on any page, so the search below waits until the last row is in.
    QTRY_VERIFY(tela->qview2->fim());
    // Stays at -1 when the order isn't listed, which the assertion after the loop catches.
    int linha = -1;
    for (int i = 0; i < tela->qview2->rowCount(); ++i)
        if (tela->qview2->valor(i, u"nrven_v"_s).toLongLong() == 1011)
            linha = i;
    ASSERT_GE(linha, 0);
    tela->pergunta = [](const QString &titulo, const QString &) -> std::optional<QString> {
        EXPECT_EQ(titulo, u"Com%"_s);
        return u"3"_s;
    };
    const QModelIndex celula = tela->qview2->index(linha, 6);
    // The mouse events need a point inside the visible area, so the cell is scrolled into view and
    // the events processed before its rectangle is taken.
    tela->grade2->scrollTo(celula);
    QCoreApplication::processEvents();
    const QPoint ponto = tela->grade2->visualRect(celula).center();
    // An empty rectangle would send the clicks to a place outside the cell.
    ASSERT_FALSE(tela->grade2->visualRect(celula).isEmpty());
    // The rectangle is in viewport coordinates, so the events go to the viewport and not to the
    // table itself.
    QTest::mouseClick(tela->grade2->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(tela->grade2->viewport(), Qt::LeftButton, {}, ponto);
    // The new commission is 3 % of the order's total, rounded half away from zero to two places: a
    // total of 150.50 would give 4.515 and thus 4.52. The stored value is rounded the same way
    // before the comparison.
    const Currency esperado = (m("3") * pedido(1011, 2)->totven / 100).roundedHalfAwayFromZero(2);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT comven_v FROM t_vendas WHERE nrven_v = 1011 AND cdemp_v = 2"_s))
                  .roundedHalfAwayFromZero(2),
              esperado);
}

// Runs each test once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, TelasDeFaturamentoTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
