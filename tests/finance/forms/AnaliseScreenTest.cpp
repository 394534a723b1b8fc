// "Análise Financeira" and its day detail driven on the offscreen platform.
#include "tests/finance/ScreenFixture.h"

#include "core/procedures/SqlSupport.h"
#include "tests/support/TestEnv.h"
#include "core/report/Renderer.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TStyles.h"
#include "finance/forms/TF_FichaFinanc.h"
#include "finance/forms/Tf_analisefinanc.h"
#include "finance/forms/Tf_inffinanc.h"
#include "finance/forms/Tfrmanalisefinanceiro.h"
#include "finance/receivables/HoraDoServidor.h"
#include "finance/receivables/PlanoDeContas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using finance::forms::Tf_analisefinanc;

class AnaliseScreenTest : public FinanceScreenTest
{
protected:
    void lancar(int codred, const char *status, const char *valor, const QDate &d, const char *histo)
    {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, '7', ?, 1, ?, ?, ?, 900, 'N')"_s,
                     {procedures::sql::bind(QDateTime(d, QTime(15, 30))), codred, QString::fromLatin1(histo),
                      reais(valor).toVariant(), QString::fromLatin1(status)});
    }
    // A cash-money entry of that day, with the transfer flag and print
    // kind given (a null QVariant: the column left empty).
    void dinheiro(const QDate &d, const char *status, const char *valor, const QVariant &transfsn,
                  const QVariant &tpimp)
    {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN, TPIMP) VALUES (1, 'ANA', ?, '7', 300, 1, 'VENDA', ?, ?, 900, ?, ?)"_s,
                     {procedures::sql::bind(QDateTime(d, QTime(10, 0))), reais(valor).toVariant(),
                      QString::fromLatin1(status), transfsn, tpimp});
    }
    // Revenue with its sales, expenses with the rent (an operational cost),
    // 2.000,00 sold on 05/03/2024 and 500,00 of rent paid the next day.
    struct Plano
    {
        int receitas, vendas, despesas, aluguel;
    };
    Plano planoComVendaEAluguel(const char *venda, const char *aluguel)
    {
        Plano p;
        p.receitas = conta("RECEITAS", "C", "S");
        p.vendas = conta("VENDAS", "C", "A", p.receitas);
        p.despesas = conta("DESPESAS", "D", "S");
        p.aluguel = conta("ALUGUEL", "D", "A", p.despesas, true);
        lancar(p.vendas, "C", "2000", {2024, 3, 5}, venda);
        lancar(p.aluguel, "D", "500", {2024, 3, 6}, aluguel);
        return p;
    }
    // The grid's rows, each as its cells' texts joined by "|".
    // The cash-flow screen opened by its form name, shown, its range typed.
    void abrirFluxo(std::unique_ptr<QWidget> &w, finance::forms::Tfrmanalisefinanceiro *&f, const QString &ini,
                    const QString &fin)
    {
        w.reset(contexto.Telas().criar(u"Tfrmanalisefinanceiro"_s, contexto, nullptr));
        f = qobject_cast<finance::forms::Tfrmanalisefinanceiro *>(w.get());
        ASSERT_NE(f, nullptr);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        digitar(f->ini, ini);
        digitar(f->fin, fin);
    }
    // The daily rows of the cash-flow screen consulted over the range, one
    // line each.
    std::string fluxoDiario(const QDate &de, const QDate &ate)
    {
        std::unique_ptr<QWidget> w;
        finance::forms::Tfrmanalisefinanceiro *f = nullptr;
        abrirFluxo(w, f, de.toString(u"ddMMyyyy"_s), ate.toString(u"ddMMyyyy"_s));
        if (!f)
            return {};
        f->BitBtn1->click();
        return linhasDa(f->gridDiario).join(u"\n"_s).toStdString();
    }
    static QStringList linhasDa(const QTableWidget *g)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList c;
            for (int i = 0; i < g->columnCount(); ++i)
                c << g->item(r, i)->text();
            out << c.join(u'|');
        }
        return out;
    }
    // The cash-flow screen over the days `de` to `ate` from the server's
    // today, "Consolidado" clicked off: the forecast.
    void abrirPrevisao(std::unique_ptr<QWidget> &w, finance::forms::Tfrmanalisefinanceiro *&f, int de, int ate)
    {
        const QDate hoje = finance::DataDoServidor(db());
        abrirFluxo(w, f, hoje.addDays(de).toString(u"ddMMyyyy"_s), hoje.addDays(ate).toString(u"ddMMyyyy"_s));
        if (!f)
            return;
        QTest::mouseClick(f->CheckBox1, Qt::LeftButton);
        ASSERT_FALSE(f->CheckBox1->isChecked());
    }
    // "Imprimir" of the cash-flow screen, its printout read back whole.
    QString impressoDoFluxo(finance::forms::Tfrmanalisefinanceiro *f)
    {
        f->BitBtn3->click();
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(u"fluxo.pdf"_s);
        EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, arquivo)) << "handed to the desktop's viewer as Relatorio.pdf";
        return TextoDoPdf(arquivo);
    }
    // A company chosen in the cash-flow screen's list, as a user picks it
    // (0: the blank entry, every company).
    static void escolherEmpresa(finance::forms::Tfrmanalisefinanceiro *f, int cdemp)
    {
        f->cbemp->setCurrentIndex(cdemp ? f->cbemp->findData(cdemp) : 0);
        f->cbemp->activated(f->cbemp->currentIndex());
    }
    std::unique_ptr<Tf_analisefinanc> abrir()
    {
        std::unique_ptr<QWidget> w(contexto.Telas().criar(u"Tf_analisefinanc"_s, contexto, nullptr));
        auto *f = qobject_cast<Tf_analisefinanc *>(w.get());
        EXPECT_TRUE(f);
        w.release();
        std::unique_ptr<Tf_analisefinanc> tela(f);
        tela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        return tela;
    }
};

TEST_P(AnaliseScreenTest, TrialBalanceShowsCostAndRestrictedTotalsByTheRight)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int vendas = conta("VENDAS", "C", "A", receitas);
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas, true);
    const int diretoria = conta("DIRETORIA", "D", "A", despesas, false, true);
    lancar(vendas, "C", "2000", {2024, 3, 5}, "VENDAS");
    lancar(aluguel, "D", "500", {2024, 3, 6}, "ALUGUEL");
    lancar(diretoria, "D", "300", {2024, 3, 7}, "PRO LABORE");
    auto f = abrir();
    EXPECT_EQ(f->iniBal->text(), u"25/03/2024"_s);
    digitar(f->iniBal, u"01/03/2024"_s);
    QTest::mouseClick(f->btnOkBal, Qt::LeftButton);
    ASSERT_EQ(f->gridBal->rowCount(), 5); // the accounts with their place in the chart
    EXPECT_EQ(f->lbCustoOperacional->text(), u"500,00   (25,00%)"_s);
    EXPECT_EQ(f->lbContaRestrita->text(), u"R$ 0,00"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"VizualizaContasRestritasNoFluxo1"_s});
    QTest::mouseClick(f->btnOkBal, Qt::LeftButton);
    EXPECT_EQ(f->lbContaRestrita->text(), u"300,00"_s);
    QTest::mouseClick(f->btnImprimirBal, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    // The month arrows move the period and compute again.
    QTest::mouseClick(f->btnAntBal, Qt::LeftButton);
    EXPECT_EQ(f->iniBal->text(), u"01/02/2024"_s);
    EXPECT_EQ(f->finBal->text(), u"25/02/2024"_s);
    EXPECT_EQ(f->lbCustoOperacional->text(), u"0,00"_s);
}

// The caption follows the system's name; each page, when chosen, takes the
// focus where its work goes on, which depends on whether it has run.
TEST_P(AnaliseScreenTest, TheCaptionNamesTheSystemAndEachPageFocusesByWhetherItRan)
{
    const int receitas = conta("RECEITAS", "C", "S");
    lancar(conta("VENDAS", "C", "A", receitas), "C", "120", {2024, 3, 10}, "VENDA BALCAO");
    auto f = abrir();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(f->windowTitle(), u"Vendrix Análise Financeira"_s);
    const auto ir = [&](int pagina) {
        f->PageControl1->setCurrentIndex(pagina);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(ir(1), f->gridExt);
    EXPECT_EQ(ir(2), f->iniFlx);
    EXPECT_EQ(ir(0), f->iniBal);
    QTest::mouseClick(f->btnOkBal, Qt::LeftButton);
    EXPECT_EQ(ir(1), f->gridExt);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    EXPECT_EQ(ir(0), f->gridBal);
    EXPECT_EQ(ir(1), f->edtConta);
    EXPECT_EQ(ir(2), f->iniFlx);
    QTest::mouseClick(f->btnConsultarFlx, Qt::LeftButton);
    EXPECT_EQ(ir(0), f->gridBal);
    EXPECT_EQ(ir(2), f->gridDiario);
    f->pgFluxo->setCurrentIndex(1); // the monthly page runs at once
    EXPECT_EQ(ir(1), f->edtConta);
    EXPECT_EQ(ir(2), f->gridMensal);
}

// Each page's printout as the screen fills it, read back whole.
TEST_P(AnaliseScreenTest, EachPagePrintsWhatItsScreenShows)
{
    const auto [receitas, vendas, despesas, aluguel] = planoComVendaEAluguel("VENDA BALCAO", "ALUGUEL MARCO");
    auto f = abrir();
    const auto impresso = [&](const char *nome) {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, arquivo)) << "handed to the desktop's viewer as Relatorio.pdf";
        return TextoDoPdf(arquivo);
    };
    digitar(f->iniBal, u"01/03/2024"_s);
    QTest::mouseClick(f->btnOkBal, Qt::LeftButton);
    QTest::mouseClick(f->btnImprimirBal, Qt::LeftButton);
    EXPECT_EQ(impresso("b.pdf"),
              u" Balancete - Receitas e Despesas Período 01/03/2024 à 25/03/2024 Página: 1 Código Conta Descrição "
              "Totalizadores... %1 01 RECEITAS 2.000,00 %2 0101 VENDAS 2.000,00 %3 02 DESPESAS -500,00 %4 0201 ALUGUEL "
              "-500,00 Saldo 1.500,00 Custo Operacional: 500,00 (25,00%) Conta Restrita: R$ 0,00 "_s.arg(receitas)
                  .arg(vendas)
                  .arg(despesas)
                  .arg(aluguel));
    f->PageControl1->setCurrentIndex(1);
    digitar(f->iniExt, u"01/03/2024"_s);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    QTest::mouseClick(f->btnImprimirExt, Qt::LeftButton);
    // The period label once, as the screen writes it, and the screen's caption.
    EXPECT_EQ(impresso("r.pdf"),
              u" RAZONETE Emissão: 25/03/2024 Página: 1 Período de 01/03/2024 à 25/03/2024 Vendrix Análise Financeira "
              "Data DOC HISTORICO PORTADOR PAGAMENTO VALOR STATUS 05/03/2024 7 VENDA BALCAO CARTEIRA DINHEIRO 2.000,00 C "
              "06/03/2024 7 ALUGUEL MARCO CARTEIRA DINHEIRO 500,00 D Créditos 2.000,00 Débitos 500,00 Saldo 1.500,00 "_s);
    f->PageControl1->setCurrentIndex(2);
    digitar(f->iniFlx, u"01/03/2024"_s);
    digitar(f->finFlx, u"31/03/2024"_s);
    QTest::mouseClick(f->btnConsultarFlx, Qt::LeftButton);
    QTest::mouseClick(f->btnImprimirFlx, Qt::LeftButton);
    EXPECT_EQ(impresso("d.pdf"),
              u" Análise Financeiro - Diário Empresa : Todas Período de : 01/03/2024 a 31/03/2024 Emitido em : 25/03/2024 "
              "Página: 1 Vencimento Recebidas Pagas Avulso Saldo do Dia Saldo Acumulado 05/03/2024 0,00 0,00 2.000,00 "
              "2.000,00 2.000,00 06/03/2024 0,00 0,00 -500,00 -500,00 1.500,00 Totais 0,00 0,00 1.500,00 1.500,00 "
              "Sistema Vendrix "_s);
}

// The statement's company, document and carrier filters chosen on the
// screen, each row read whole, and Escape in the list closing the screen.
TEST_P(AnaliseScreenTest, StatementFiltersByCompanyDocumentAndCarrierAndEscapeCloses)
{
    const int vendas = conta("VENDAS", "C", "A", conta("RECEITAS", "C", "S"));
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (1, 'ANA', '2024-03-10 09:00:00', '7', ?, 1, 'VENDA BALCAO', 120, 'C', "
                 "900, 'N'), (2, 'BETO', '2024-03-12 09:00:00', 'NF-55', ?, 4, 'VENDA NORTE', 80, 'C', 341, 'N'), "
                 "(1, 'CAIO', '2024-03-11 09:00:00', 'REC-550', ?, 1, 'RECEBIDO', 30, 'D', 341, 'N')"_s,
                 {vendas, vendas, vendas});
    auto f = abrir();
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->cbEmpresaExt->currentText(), QString());
    EXPECT_EQ(f->cbPortador->currentText(), QString());
    const auto linhas = [&] { return linhasDa(f->gridExt); };
    QStringList titulos;
    for (int i = 0; i < f->gridExt->columnCount(); ++i)
        titulos << f->gridExt->horizontalHeaderItem(i)->text();
    EXPECT_EQ(titulos, (QStringList{u"Data"_s, u"Documento"_s, u"Histórico"_s, u"Valor"_s, u"Portador"_s,
                                    u"Pagamento"_s, u"Usuário"_s}));

    f->cbEmpresaExt->setCurrentIndex(f->cbEmpresaExt->findText(u"2"_s));
    EXPECT_EQ(f->lbEmpresaExt->text(), u"NORTE"_s);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    EXPECT_EQ(linhas(), QStringList{u"12/03/2024|NF-55|VENDA NORTE|80,00|ITAU|CHEQUE|BETO"_s});

    f->cbEmpresaExt->setCurrentIndex(0);
    EXPECT_TRUE(f->lbEmpresaExt->text().isEmpty());
    digitar(f->edtDocumento, u" 55 "_s);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QStringList{u"11/03/2024|REC-550|RECEBIDO|30,00|ITAU|DINHEIRO|CAIO"_s,
                                     u"12/03/2024|NF-55|VENDA NORTE|80,00|ITAU|CHEQUE|BETO"_s}));
    EXPECT_EQ(f->lbLancamentos->text(), u"2"_s);
    EXPECT_EQ(f->lbSaldo->text(), u"50,00"_s);

    f->edtDocumento->clear();
    f->cbPortador->setCurrentIndex(f->cbPortador->findText(u"900-CARTEIRA"_s));
    ASSERT_GT(f->cbPortador->currentIndex(), 0);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    EXPECT_EQ(linhas(), QStringList{u"10/03/2024|7|VENDA BALCAO|120,00|CARTEIRA|DINHEIRO|ANA"_s});

    // A carrier of five digits is found by its whole code, not by the
    // digits of its item's first four characters (another carrier's code).
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('1234', 'CAIXA LOJA', 'S'), "
                 "('12345', 'COOPERATIVA', 'S')"_s);
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (1, 'ANA', '2024-03-13 09:00:00', '8', ?, 1, 'SUPRIMENTO', 15, 'C', "
                 "1234, 'N'), (1, 'BETO', '2024-03-14 09:00:00', '9', ?, 1, 'COTA CAPITAL', 25, 'D', 12345, 'N')"_s,
                 {vendas, vendas});
    f->close();
    f = abrir();
    f->PageControl1->setCurrentIndex(1);
    f->cbPortador->setCurrentIndex(f->cbPortador->findText(u"12345-COOPERATIVA"_s));
    ASSERT_GT(f->cbPortador->currentIndex(), 0);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    EXPECT_EQ(linhas(), QStringList{u"14/03/2024|9|COTA CAPITAL|25,00|COOPERATIVA|DINHEIRO|BETO"_s});

    // The history is typed in upper case; a leading blank finds it inside
    // the text, none only at its start.
    f->cbPortador->setCurrentIndex(0);
    digitar(f->edtHistorico, u" balcao"_s);
    EXPECT_EQ(f->edtHistorico->text(), u" BALCAO"_s);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    EXPECT_EQ(linhas(), QStringList{u"10/03/2024|7|VENDA BALCAO|120,00|CARTEIRA|DINHEIRO|ANA"_s});
    digitar(f->edtHistorico, u"venda"_s);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QStringList{u"10/03/2024|7|VENDA BALCAO|120,00|CARTEIRA|DINHEIRO|ANA"_s,
                                     u"12/03/2024|NF-55|VENDA NORTE|80,00|ITAU|CHEQUE|BETO"_s}));
    digitar(f->edtHistorico, u"balcao"_s);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    EXPECT_TRUE(linhas().isEmpty());
    f->edtHistorico->clear();

    // Enter walks the filters, past the lookup button; the document box
    // keeps Enter to itself.
    const QStringList antes = linhas();
    f->cbEmpresaExt->setFocus();
    QTest::keyClick(f->cbEmpresaExt, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edtConta);
    QTest::keyClick(f->edtConta, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->iniExt);
    QTest::keyClick(f->iniExt, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->finExt);
    QTest::keyClick(f->finExt, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDocumento);
    QTest::keyClick(f->edtDocumento, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDocumento);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(linhas(), antes);
    f->edtHistorico->setFocus();
    QTest::keyClick(f->edtHistorico, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->cbPortador);
    QTest::keyClick(f->cbPortador, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->btnConsultarExt);

    f->gridExt->setFocus();
    QTest::keyClick(f->gridExt, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// The columns share each grid's width by their fields' sizes, again at
// every resize: number and date columns keep their title's width and an
// "A", text columns split the rest by size; a grid of numbers alone shares
// its width equally.
TEST_P(AnaliseScreenTest, TheGridsShareTheirWidthByTheFieldsSizesAtEveryResize)
{
    auto f = abrir();
    f->resize(1366, 768);
    const auto conferir = [&](QTableWidget *g, const QList<int> &tamanhos) {
        SCOPED_TRACE(g->objectName().toStdString());
        QCoreApplication::processEvents();
        const QFontMetrics fm = g->fontMetrics();
        const int n = g->columnCount();
        const auto titulo = [&](int c) { return fm.horizontalAdvance(g->horizontalHeaderItem(c)->text() + u"A"_s); };
        int s = 0;
        for (int t : tamanhos)
            s += t;
        if (s == 0) {
            for (int c = 0; c < n; ++c)
                EXPECT_EQ(g->columnWidth(c), (g->width() - fm.horizontalAdvance(u"AAAAA"_s)) / n) << c;
            return;
        }
        int soma = 0, textos = 0;
        for (int c = 0; c < n; ++c) {
            soma += g->columnWidth(c);
            if (tamanhos[c] == 0) {
                EXPECT_EQ(g->columnWidth(c), titulo(c)) << c;
            } else {
                ++textos;
            }
        }
        // The columns fill the client area but for the grid lines and the
        // pixels the integer shares leave.
        const int livre = g->viewport()->width() - (g->showGrid() ? n : 0) - soma;
        EXPECT_GE(livre, 0);
        EXPECT_LT(livre, textos);
        // The text columns' shares follow their sizes.
        int maior = -1;
        for (int c = 0; c < n; ++c)
            if (tamanhos[c] > 0 && (maior < 0 || tamanhos[c] > tamanhos[maior]))
                maior = c;
        const double porUnidade = double(g->columnWidth(maior) - titulo(maior)) / tamanhos[maior];
        for (int c = 0; c < n; ++c) {
            if (tamanhos[c] > 0) {
                EXPECT_NEAR(g->columnWidth(c) - titulo(c), porUnidade * tamanhos[c], 1.0) << c;
            }
        }
    };
    conferir(f->gridBal, {0, 13, 30, 0, 1});
    const int descricao = f->gridBal->columnWidth(2);
    f->PageControl1->setCurrentIndex(1);
    conferir(f->gridExt, {0, 10, 40, 0, 30, 30, 10});
    f->PageControl1->setCurrentIndex(2);
    conferir(f->gridDiario, {0, 0, 0, 0, 0, 0});
    f->pgFluxo->setCurrentIndex(1);
    conferir(f->gridMensal, {0, 3, 0, 0, 0, 0, 0});
    f->PageControl1->setCurrentIndex(0);
    f->resize(1024, 700);
    conferir(f->gridBal, {0, 13, 30, 0, 1});
    EXPECT_LT(f->gridBal->columnWidth(2), descricao);
}

// The trial balance asks for both dates, follows the company and the
// account chosen in its boxes, and exports what it lists.
TEST_P(AnaliseScreenTest, TrialBalanceAsksForTheDatesFollowsCompanyAndAccountAndExports)
{
    const auto [receitas, vendas, despesas, aluguel] = planoComVendaEAluguel("VENDAS", "ALUGUEL");
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (2, 'ANA', '2024-03-07 10:00:00', '8', ?, 1, 'VENDAS NORTE', 700, 'C', "
                 "900, 'N')"_s,
                 {vendas});
    auto f = abrir();
    const auto linhas = [&] { return linhasDa(f->gridBal); };
    f->iniBal->clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btnOkBal, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar a data inicial e data final para a pesquisa!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f->iniBal);
    EXPECT_EQ(f->gridBal->rowCount(), 0);

    digitar(f->iniBal, u"01/03/2024"_s);
    EXPECT_EQ(f->cbContaBal->itemText(0), QString());
    EXPECT_EQ(f->cbEmpresaBal->itemText(0), QString());
    f->cbEmpresaBal->setCurrentIndex(f->cbEmpresaBal->findText(u"2"_s));
    EXPECT_EQ(f->lbEmpresaBal->text(), u"NORTE"_s);
    QTest::mouseClick(f->btnOkBal, Qt::LeftButton);
    const QString r = QString::number(receitas), v = QString::number(vendas), d = QString::number(despesas),
                  a = QString::number(aluguel);
    EXPECT_EQ(linhas(), (QStringList{r + u"|01|RECEITAS|700,00|S"_s, v + u"|0101|VENDAS|700,00|A"_s,
                                     d + u"|02|DESPESAS|0,00|S"_s, a + u"|0201|ALUGUEL|0,00|A"_s}));
    EXPECT_TRUE(f->gridBal->item(0, 2)->font().bold());
    EXPECT_FALSE(f->gridBal->item(1, 2)->font().bold());

    f->cbEmpresaBal->setCurrentIndex(0);
    EXPECT_TRUE(f->lbEmpresaBal->text().isEmpty());
    f->cbContaBal->setCurrentIndex(f->cbContaBal->findText(u"DESPESAS"_s));
    QTest::mouseClick(f->btnOkBal, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QStringList{d + u"|02|DESPESAS|-500,00|S"_s, a + u"|0201|ALUGUEL|-500,00|A"_s}));

    QTest::mouseClick(f->btnExcelBal, Qt::LeftButton);
    EXPECT_EQ(dialogos.exportado, (QList<QStringList>{{u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Total"_s, u"Tipo"_s},
                                                      {d, u"02"_s, u"DESPESAS"_s, u"-500,00"_s, u"S"_s},
                                                      {a, u"0201"_s, u"ALUGUEL"_s, u"-500,00"_s, u"A"_s}}));
}

TEST_P(AnaliseScreenTest, StatementTotalsAndItsSpreadsheet)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int vendas = conta("VENDAS", "C", "A", receitas);
    lancar(vendas, "C", "120", {2024, 3, 10}, "VENDA BALCAO");
    lancar(vendas, "D", "20", {2024, 3, 25}, "ESTORNO");
    auto f = abrir();
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->iniExt->text(), u"24/02/2024"_s);
    digitar(f->edtConta, QString::number(receitas));
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    EXPECT_EQ(f->lbConta->text(), u"RECEITAS"_s);
    QTest::mouseClick(f->btnConsultarExt, Qt::LeftButton);
    ASSERT_EQ(f->gridExt->rowCount(), 2);
    EXPECT_EQ(f->lbLancamentos->text(), u"2"_s);
    EXPECT_EQ(f->lbCreditos->text(), u"120,00"_s);
    EXPECT_EQ(f->lbDebitos->text(), u"20,00"_s);
    EXPECT_EQ(f->lbSaldo->text(), u"100,00"_s);
    // F2 in "Conta" opens the account lookup; Enter in the list goes to "Imprimir".
    dialogos.resposta = QString::number(vendas);
    f->edtConta->setFocus();
    QTest::keyClick(f->edtConta, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_placon"_s);
    EXPECT_EQ(f->lbConta->text(), u"VENDAS"_s);
    f->gridExt->setFocus();
    QTest::keyClick(f->gridExt, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->btnImprimirExt);

    const QString arquivo = home.path() + u"/extrato.xlsx"_s;
    caixas.chooseFile(arquivo);
    QTest::mouseClick(f->btnExcelExt, Qt::LeftButton);
    // Read back by Python's own zip and XML readers.
    QProcess p;
    p.start(u"python3"_s, {u"-c"_s, u"import sys, zipfile\n"
                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                   "print(''.join(z.read(n).decode() for n in z.namelist() if n.startswith('xl/')))"_s,
                           arquivo});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(xml.contains(u"VENDA BALCAO"_s));
    EXPECT_TRUE(xml.contains(u"Histórico"_s));
    EXPECT_TRUE(xml.contains(u"120"_s));
}

TEST_P(AnaliseScreenTest, CashFlowRetitlesByModeAndTheDayDetailMovesADate)
{
    const int t = titulo(1, 1, "80", QDate(2024, 3, 28));
    (void)t;
    auto f = abrir();
    f->PageControl1->setCurrentIndex(2);
    digitar(f->iniFlx, u"01/03/2024"_s);
    digitar(f->finFlx, u"31/03/2024"_s);
    QTest::mouseClick(f->btnConsultarFlx, Qt::LeftButton);
    EXPECT_EQ(f->gridDiario->rowCount(), 0);
    EXPECT_EQ(f->gridDiario->horizontalHeaderItem(1)->text(), u"Recebidas"_s);
    EXPECT_EQ(f->lbSaldoFlx->text(), u"0,00"_s);
    // The forecast counts the open title on its due date; the figures follow
    // the server's date, so this date is moved far ahead first.
    db().command(u"UPDATE T_REC SET VENTIT = ?"_s, {procedures::sql::bind(QDate(2099, 3, 28).startOfDay())});
    digitar(f->iniFlx, u"01/03/2099"_s);
    digitar(f->finFlx, u"31/03/2099"_s);
    QTest::mouseClick(f->ckConsolidado, Qt::LeftButton);
    ASSERT_EQ(f->gridDiario->rowCount(), 1);
    EXPECT_EQ(f->gridDiario->horizontalHeaderItem(1)->text(), u"AReceber"_s);
    EXPECT_EQ(f->gridDiario->item(0, 1)->text(), u"80,00"_s);
    EXPECT_EQ(f->lbCreditosFlx->text(), u"80,00"_s);

    // Double click on "A Receber": the titles due that day; without the right
    // nothing is editable and the total stays hidden.
    int mostrados = 0;
    f->mostrarDetalhe = [&](finance::forms::Tf_inffinanc &d) {
        ++mostrados;
        EXPECT_EQ(d.windowTitle(), u"Contas a Receber a Vencer"_s);
        ASSERT_EQ(d.DBGrid1->rowCount(), 1);
        EXPECT_FALSE(d.podeAlterar());
        EXPECT_EQ(d.lbValor->text(), u"0,00"_s);
    };
    f->DetalharDia(0, 1);
    EXPECT_EQ(mostrados, 1);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"Alterar Lançamento de Conta a Receber"_s});
    f->mostrarDetalhe = [&](finance::forms::Tf_inffinanc &d) {
        ++mostrados;
        ASSERT_TRUE(d.podeAlterar());
        EXPECT_EQ(d.lbValor->text(), u"80,00"_s);
        d.DBGrid1->item(0, 4)->setText(u"02/04/2099"_s);
        EXPECT_TRUE(d.alterou());
    };
    f->DetalharDia(0, 1);
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(rows(u"SELECT VENTIT FROM T_REC"_s), QStringList({u"2099-04-02 00:00:00"_s}));
    // The flow was computed again: the title left March.
    EXPECT_EQ(f->gridDiario->rowCount(), 0);
}

// Each mode of the day detail: its rows, caption and total label, the right
// that lets the user move a date withheld (the other modes' rights held
// instead) and then granted as the accounts screen stores it, and a date
// moved on the row's own company.
TEST_P(AnaliseScreenTest, TheDayDetailOfEveryModeShowsItsTotalAndMovesADateOnlyWithItsRight)
{
    using finance::ModoDoDetalhe;
    Session &s = db();
    const QDate dia(2024, 3, 14), outroDia(2024, 3, 20);
    const auto em = [&](int hora) { return procedures::sql::bind(QDateTime(dia, QTime(hora, 0))); };
    // Due that day: a receivable of company 2; settled that day: another
    // receivable of company 1.
    titulo(5, 2, "123.45", dia, "0", "0", 10, 2);
    const int quitado = titulo(6, 1, "80", QDate(2024, 3, 1), "0", "0", 30);
    s.command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = 80 WHERE AUTOCOD = ?"_s, {quitado});
    s.command(u"INSERT INTO T_RECB (CODREC, DTBAI, VALOR, CDEMP, EMPREC) VALUES (?, ?, 80, 1, 1)"_s, {quitado, em(11)});
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'FORNECEDOR SA')"_s);
    s.command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, PCTIT, VENTIT, STATIT) VALUES "
              "(1, '91', '1', 7, 1, 40, 0, ?, 'A'), (1, '92', '2', 7, 1, 25, 25, ?, 'Q')"_s,
              {em(0), procedures::sql::bind(QDate(2024, 3, 2).startOfDay())});
    s.command(u"INSERT INTO T_PAGB (CDEMP, CODPAG, EMPPAG, DTBAI, VALOR) SELECT 1, AUTOCOD, 1, ?, 25 FROM T_PAG "
              "WHERE CDTIT = '92'"_s,
              {em(16)});
    lancar(100, "C", "300", dia, "VENDA BALCAO");
    lancar(100, "D", "45", dia, "SANGRIA");

    struct Caso
    {
        ModoDoDetalhe modo;
        QString titulo, rotulo, direito, descricao, total;
    };
    const QList<Caso> casos{
        {ModoDoDetalhe::RVencer, u"Contas a Receber a Vencer"_s, u"Total a Receber: R$ "_s,
         u"AlterarLanamentodeContaaReceber"_s, u"MARIA SOUZA"_s, u"123,45"_s},
        {ModoDoDetalhe::RQuitados, u"Contas a Receber Quitados"_s, u"Total Recebido: R$ "_s,
         u"RelatrioContasRecebidas1"_s, u"JOAO LIMA"_s, u"80,00"_s},
        {ModoDoDetalhe::PVencer, u"Contas a Pagar a Vencer"_s, u"Total a Pagar: R$ "_s, u"InclusodeContasaPagar1"_s,
         u"FORNECEDOR SA"_s, u"40,00"_s},
        {ModoDoDetalhe::PQuitadas, u"Contas a Pagar Quitados"_s, u"Total Pago: R$ "_s, u"ContasPagasExtornar1"_s,
         u"FORNECEDOR SA"_s, u"25,00"_s},
        {ModoDoDetalhe::Avulso, u"Lançamentos do Livro Caixa"_s, u"Saldo do Avulso: R$ "_s,
         u"FluxodeCaixaAlterar1"_s, u"VENDA BALCAO"_s, u"255,00"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        QStringList outros;
        for (const Caso &o : casos)
            if (o.direito != c.direito)
                outros << o.direito;
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, outros);
        {
            finance::forms::Tf_inffinanc d(contexto, nullptr);
            d.Preparar(dia, c.modo);
            EXPECT_EQ(d.windowTitle(), c.titulo);
            ASSERT_GE(d.DBGrid1->rowCount(), 1);
            EXPECT_EQ(d.DBGrid1->item(0, 0)->text(), c.descricao);
            EXPECT_FALSE(d.podeAlterar());
            EXPECT_FALSE(d.DBGrid1->item(0, 4)->flags() & Qt::ItemIsEditable);
            EXPECT_EQ(d.lbTotal->text(), u"Total a Receber: R$ "_s);
            EXPECT_EQ(d.lbValor->text(), u"0,00"_s);
        }
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {c.direito});
        finance::forms::Tf_inffinanc d(contexto, nullptr);
        d.Preparar(dia, c.modo);
        ASSERT_TRUE(d.podeAlterar());
        EXPECT_TRUE(d.DBGrid1->item(0, 4)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(d.lbTotal->text(), c.rotulo);
        EXPECT_EQ(d.lbValor->text(), c.total);
        const int linhas = d.DBGrid1->rowCount();
        const QList<finance::LinhaDoDetalhe> antes = finance::DetalheDoDia(s, c.modo, dia);
        ASSERT_EQ(antes.size(), linhas);
        d.DBGrid1->item(0, 4)->setText(outroDia.toString(u"dd/MM/yyyy"_s));
        EXPECT_TRUE(d.alterou());
        EXPECT_EQ(caixas.texts(), QStringList()) << caixas.texts().join(u" | "_s).toStdString();
        const QList<finance::LinhaDoDetalhe> depois = finance::DetalheDoDia(s, c.modo, outroDia);
        ASSERT_EQ(depois.size(), 1);
        EXPECT_EQ(depois[0].chave, antes[0].chave);
        EXPECT_EQ(depois[0].empresa, antes[0].empresa);
        EXPECT_EQ(finance::DetalheDoDia(s, c.modo, dia).size(), linhas - 1);
    }
}

// The cash-flow page of the analysis: its balance box coloured by sign, a
// company chosen running at once, the monthly page, the month arrows and
// the export of the page shown.
TEST_P(AnaliseScreenTest, TheAnalysisCashFlowPageColoursItsBalanceAndFollowsCompanyMonthAndArrows)
{
    db().command(u"INSERT INTO T_RECB (CODREC, EMPREC, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2024-03-05 10:00:00', 100), (2, 2, 2, '2024-03-05 16:00:00', 40), "
                 "(3, 1, 1, '2024-04-02 09:00:00', 30)"_s);
    db().command(u"INSERT INTO T_PAGB (CODPAG, EMPPAG, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2024-03-05 11:00:00', 25), (2, 2, 2, '2024-03-20 23:30:00', 70)"_s);
    auto f = abrir();
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f->iniFlx->text(), u"25/03/2024"_s);
    EXPECT_TRUE(f->ckConsolidado->isChecked());
    const auto linhas = linhasDa;
    const auto corDoSaldo = [&] { return f->lbSaldoFlx->palette().color(QPalette::Window); };
    QTest::mouseClick(f->btnConsultarFlx, Qt::LeftButton);
    EXPECT_EQ(f->lbSaldoFlx->text(), u"0,00"_s);
    EXPECT_EQ(corDoSaldo(), QColor(0xA6, 0xCA, 0xF0)) << "zero: sky blue";
    digitar(f->iniFlx, u"01/03/2024"_s);
    digitar(f->finFlx, u"31/03/2024"_s);
    QTest::mouseClick(f->btnConsultarFlx, Qt::LeftButton);
    EXPECT_EQ(linhas(f->gridDiario), (QStringList{u"05/03/2024|140,00|25,00|0,00|115,00|115,00"_s,
                                                  u"20/03/2024|0,00|70,00|0,00|-70,00|45,00"_s}));
    EXPECT_EQ(f->lbCreditosFlx->text(), u"140,00"_s);
    EXPECT_EQ(f->lbDebitosFlx->text(), u"95,00"_s);
    EXPECT_EQ(f->lbSaldoFlx->text(), u"45,00"_s);
    EXPECT_EQ(corDoSaldo(), QColor(0xA6, 0xCA, 0xF0));

    // Company 2 alone: its balance is negative, the box light red.
    const int norte = f->cbEmpresaFlx->findData(2);
    ASSERT_GE(norte, 0);
    EXPECT_EQ(f->cbEmpresaFlx->itemText(norte), u"002 - NORTE"_s);
    f->cbEmpresaFlx->setCurrentIndex(norte);
    emit f->cbEmpresaFlx->activated(norte);
    EXPECT_EQ(linhas(f->gridDiario), (QStringList{u"05/03/2024|40,00|0,00|0,00|40,00|40,00"_s,
                                                  u"20/03/2024|0,00|70,00|0,00|-70,00|-30,00"_s}));
    EXPECT_EQ(f->lbSaldoFlx->text(), u"-30,00"_s);
    EXPECT_EQ(corDoSaldo(), QColor(0xFF, 0x80, 0x80)) << "negative: light red";

    // All companies by month, March and April; the monthly page leaves the
    // daily totals alone.
    f->cbEmpresaFlx->setCurrentIndex(0);
    digitar(f->finFlx, u"30/04/2024"_s);
    f->pgFluxo->setCurrentIndex(1);
    EXPECT_EQ(linhas(f->gridMensal), (QStringList{u"2024|Mar|140,00|95,00|0,00|45,00|45,00"_s,
                                                  u"2024|Abr|30,00|0,00|0,00|30,00|75,00"_s}));
    EXPECT_EQ(f->lbSaldoFlx->text(), u"-30,00"_s);
    QTest::mouseClick(f->btnExcelFlx, Qt::LeftButton);
    ASSERT_FALSE(dialogos.exportado.isEmpty());
    EXPECT_EQ(dialogos.exportado[0], (QStringList{u"Ano"_s, u"Mes"_s, u"Recebidas"_s, u"Pagas"_s, u"Avulso"_s,
                                                  u"Saldo"_s, u"Acumulado"_s}));

    // The arrow back moves both dates a month and runs again.
    f->pgFluxo->setCurrentIndex(0);
    QTest::mouseClick(f->btnAntFlx, Qt::LeftButton);
    EXPECT_EQ(f->iniFlx->text(), u"01/02/2024"_s);
    EXPECT_EQ(f->finFlx->text(), u"31/03/2024"_s);
    EXPECT_EQ(linhas(f->gridDiario).size(), 2);
    QTest::mouseClick(f->btnProxFlx, Qt::LeftButton);
    QTest::mouseClick(f->btnProxFlx, Qt::LeftButton);
    EXPECT_EQ(f->iniFlx->text(), u"01/04/2024"_s);
    EXPECT_EQ(f->finFlx->text(), u"31/05/2024"_s);
    EXPECT_EQ(linhas(f->gridDiario), (QStringList{u"02/04/2024|30,00|0,00|0,00|30,00|30,00"_s}));
}

TEST_P(AnaliseScreenTest, TheCashFlowScreenRunsItsBalanceByDayAndMonthPerCompany)
{
    db().command(u"INSERT INTO T_RECB (CODREC, EMPREC, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2024-03-05 10:00:00', 100), (2, 2, 2, '2024-03-05 16:00:00', 40), "
                 "(3, 1, 1, '2024-04-02 09:00:00', 30)"_s);
    db().command(u"INSERT INTO T_PAGB (CODPAG, EMPPAG, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2024-03-05 11:00:00', 25), (2, 1, 1, '2024-03-20 23:30:00', 10)"_s);
    std::unique_ptr<QWidget> w(contexto.Telas().criar(u"Tfrmanalisefinanceiro"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::Tfrmanalisefinanceiro *>(w.get());
    ASSERT_NE(f, nullptr) << "opened by the menu's form name";
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_TRUE(f->CheckBox1->isChecked()) << "consolidated at start";
    const auto linhas = linhasDa;
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    EXPECT_EQ(linhas(f->gridDiario), (QStringList{u"05/03/2024|140,00|25,00|0,00|115,00|115,00"_s,
                                                  u"20/03/2024|0,00|10,00|0,00|-10,00|105,00"_s}));
    EXPECT_EQ(f->gridDiario->horizontalHeaderItem(1)->text(), u"Recebidas"_s);
    // Rows light grey and cream in turn (the counter starts at 1 and the
    // first row raises it to 2), in black; the selected one navy with white letters.
    for (int r = 0; r < f->gridDiario->rowCount(); ++r)
        for (int c = 0; c < f->gridDiario->columnCount(); ++c)
            EXPECT_EQ(f->gridDiario->model()->index(r, c).data(Qt::BackgroundRole).value<QBrush>().color(),
                      r % 2 == 0 ? QColor(239, 239, 239) : QColor(255, 251, 240))
                << r << "," << c;
    f->gridDiario->setCurrentCell(1, 0);
    QCoreApplication::processEvents();
    const QImage pintada = f->gridDiario->viewport()->grab().toImage();
    const auto fundo = [&](int r) {
        const QRect q = f->gridDiario->visualItemRect(f->gridDiario->item(r, 0));
        return pintada.pixelColor(q.right() - 2, q.center().y());
    };
    // The style may blend the selection by a shade.
    const auto perto = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
    };
    EXPECT_TRUE(perto(fundo(1), QColor(0, 0, 128))) << "the selected row: " << fundo(1).name().toStdString();
    EXPECT_TRUE(perto(fundo(0), QColor(239, 239, 239))) << fundo(0).name().toStdString();
    EXPECT_EQ(f->gridDiario->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));

    f->EncherEmpresas();
    f->cbemp->setCurrentIndex(f->cbemp->findData(1));
    f->cbemp->activated(f->cbemp->currentIndex());
    EXPECT_EQ(f->cbemp->currentText(), u"001 - CENTRO"_s);
    EXPECT_EQ(linhas(f->gridDiario), (QStringList{u"05/03/2024|100,00|25,00|0,00|75,00|75,00"_s,
                                                  u"20/03/2024|0,00|10,00|0,00|-10,00|65,00"_s}))
        << "the company alone, its running balance too";

    f->cbemp->setCurrentIndex(0);
    digitar(f->fin, u"30042024"_s);
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(linhas(f->gridMensal), (QStringList{u"2024|Mar|140,00|35,00|0,00|105,00|105,00"_s,
                                                  u"2024|Abr|30,00|0,00|0,00|30,00|135,00"_s}));
    f->BitBtn4->click();
    ASSERT_EQ(dialogos.exportado.size(), 3);
    EXPECT_EQ(dialogos.exportado[0].mid(0, 4), (QStringList{u"Ano"_s, u"Mes"_s, u"Recebidas"_s, u"Pagas"_s}));
    f->BitBtn3->click();
    EXPECT_EQ(dialogos.paginasNaHome, QList<int>{1});

    // The forecast retitles the money columns.
    QTest::mouseClick(f->CheckBox1, Qt::LeftButton);
    EXPECT_FALSE(f->CheckBox1->isChecked());
    EXPECT_EQ(f->gridMensal->horizontalHeaderItem(2)->text(), u"AReceber"_s);
    EXPECT_EQ(f->gridMensal->horizontalHeaderItem(3)->text(), u"APagar"_s);

    // A blank date: a message, an empty grid; a company chosen then runs nothing.
    f->fin->clear();
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe as datas inicial e final da análise."_s});
    EXPECT_EQ(f->gridMensal->rowCount(), 0);
    f->cbemp->activated(0);
    EXPECT_EQ(caixas.texts().size(), 1);
}

// The dates the analysis runs over are those titles fall due on as well as
// those money moved on: consolidated, a day with only open titles is a row
// of zeros; a cancelled title's day is none; the company chosen keeps its own.
TEST_P(AnaliseScreenTest, TheCashFlowScreenShowsADayOfOpenTitlesOnlyAsZeros)
{
    titulo(1, 1, "100", QDate(2024, 3, 12));                             // open, company 1
    const int cancelado = titulo(2, 1, "70", QDate(2024, 3, 13));
    db().command(u"UPDATE T_REC SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {cancelado});
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (7, 1, 'FORNECEDOR SA')"_s);
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, PCTIT, VENTIT, STATIT) VALUES "
                 "(2, '88', '1', 7, 1, 40, 0, '2024-03-14 00:00:00', 'A')"_s); // open, company 2
    db().command(u"INSERT INTO T_RECB (CODREC, EMPREC, CDEMP, DTBAI, VALOR) VALUES "
                 "(9, 1, 1, '2024-03-05 10:00:00', 30)"_s);
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirFluxo(w, f, u"01032024"_s, u"20032024"_s));
    f->BitBtn1->click();
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{u"05/03/2024|30,00|0,00|0,00|30,00|30,00"_s,
                                                    u"12/03/2024|0,00|0,00|0,00|0,00|30,00"_s,
                                                    u"14/03/2024|0,00|0,00|0,00|0,00|30,00"_s}));
    // The row counter is never reset: three rows raise it from 1 to 4, so
    // the same three read again start cream where they started grey.
    const auto cores = [&] {
        QStringList c;
        for (int r = 0; r < f->gridDiario->rowCount(); ++r) {
            const QColor cor = f->gridDiario->item(r, 0)->background().color();
            c << (cor == QColor(255, 251, 240) ? u"creme"_s : cor == QColor(239, 239, 239) ? u"cinza"_s : cor.name());
        }
        return c;
    };
    EXPECT_EQ(cores(), (QStringList{u"cinza"_s, u"creme"_s, u"cinza"_s}));
    f->BitBtn1->click();
    EXPECT_EQ(cores(), (QStringList{u"creme"_s, u"cinza"_s, u"creme"_s}));
    // The print's rows white and silver in turn, first white; its switch
    // is not reset either, so three rows printed again start silver.
    const auto coresImpressas = [&] {
        QStringList c;
        for (const report::DisplayPage &p : dialogos.gravadoNaHome.pages)
            for (const report::BandPlacement &b : p.bands)
                if (b.kind == report::BandKind::Detail)
                    for (const report::DisplayItem &i : p.items)
                        if (i.band == b.name && i.kind == report::DisplayItem::Kind::Rect && i.fill.isValid()
                            && qAbs(i.rect.top() - b.top) < 0.01)
                            c << (i.fill == QColor(Qt::white)            ? u"branca"_s
                                  : i.fill == QColor(0xC0, 0xC0, 0xC0) ? u"prata"_s
                                                                        : i.fill.name());
        return c;
    };
    f->BitBtn3->click();
    EXPECT_EQ(coresImpressas(), (QStringList{u"branca"_s, u"prata"_s, u"branca"_s}));
    f->BitBtn3->click();
    EXPECT_EQ(coresImpressas(), (QStringList{u"prata"_s, u"branca"_s, u"prata"_s}));
    f->EncherEmpresas();
    f->cbemp->setCurrentIndex(f->cbemp->findData(1));
    f->cbemp->activated(f->cbemp->currentIndex());
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{u"05/03/2024|30,00|0,00|0,00|30,00|30,00"_s,
                                                    u"12/03/2024|0,00|0,00|0,00|0,00|30,00"_s}));
}

// "Avulso" is the cash money of the day: every credit of the cash type, one
// without a history too, less its debits; transfers, other types and
// settlements' entries stay out. In the forecast a day after today takes
// the cash of the last thirty days over 30, of the company chosen alone.
TEST_P(AnaliseScreenTest, TheCashFlowScreensAvulsoIsEveryCashCreditLessItsDebits)
{
    const QDate hoje = finance::DataDoServidor(db());
    const auto caixa = [&](int cdemp, const char *status, const char *valor, const QDate &d, const char *histo,
                           int cdtpg = 1, const char *transf = "N") {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (?, 'ANA', ?, '7', 300, ?, ?, ?, ?, 900, ?)"_s,
                     {cdemp, procedures::sql::bind(QDateTime(d, QTime(15, 30))), cdtpg,
                      histo ? QVariant(QString::fromLatin1(histo)) : QVariant(), reais(valor).toVariant(),
                      QString::fromLatin1(status), QString::fromLatin1(transf)});
    };
    caixa(1, "C", "300", hoje.addDays(-5), "VENDA BALCAO");
    caixa(1, "C", "90", hoje.addDays(-3), nullptr); // no history: counted all the same
    caixa(1, "D", "30", hoje.addDays(-3), nullptr);
    caixa(2, "C", "60", hoje.addDays(-3), "VENDA FILIAL");
    caixa(1, "C", "500", hoje.addDays(-3), "TRANSF", 1, "S");
    caixa(1, "C", "400", hoje.addDays(-3), "CHEQUE", 4);
    titulo(1, 1, "50", hoje.addDays(3)); // open, company 1
    const auto dia = [](const QDate &d) { return d.toString(u"dd/MM/yyyy"_s); };
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirFluxo(w, f, hoje.addDays(-10).toString(u"ddMMyyyy"_s),
                                       hoje.addDays(10).toString(u"ddMMyyyy"_s)));
    f->BitBtn1->click();
    EXPECT_EQ(linhasDa(f->gridDiario),
              (QStringList{dia(hoje.addDays(-5)) + u"|0,00|0,00|300,00|300,00|300,00"_s,
                           dia(hoje.addDays(-3)) + u"|0,00|0,00|120,00|120,00|420,00"_s,
                           dia(hoje.addDays(3)) + u"|0,00|0,00|0,00|0,00|420,00"_s}));
    QTest::mouseClick(f->CheckBox1, Qt::LeftButton);
    ASSERT_FALSE(f->CheckBox1->isChecked());
    EXPECT_EQ(linhasDa(f->gridDiario),
              (QStringList{dia(hoje.addDays(-5)) + u"|0,00|0,00|300,00|300,00|300,00"_s,
                           dia(hoje.addDays(-3)) + u"|0,00|0,00|120,00|120,00|420,00"_s,
                           dia(hoje.addDays(3)) + u"|50,00|0,00|14,00|64,00|484,00"_s}))
        << "420,00 of the last thirty days over 30";
    f->EncherEmpresas();
    f->cbemp->setCurrentIndex(f->cbemp->findData(1));
    f->cbemp->activated(f->cbemp->currentIndex());
    EXPECT_EQ(linhasDa(f->gridDiario),
              (QStringList{dia(hoje.addDays(-5)) + u"|0,00|0,00|300,00|300,00|300,00"_s,
                           dia(hoje.addDays(-3)) + u"|0,00|0,00|60,00|60,00|360,00"_s,
                           dia(hoje.addDays(3)) + u"|50,00|0,00|12,00|62,00|422,00"_s}));
}

// The forecast's daily average is a figure in cents: 100,00 over 30 is
// 3,33 on each future day, and the running balance and the print's totals
// add up those 3,33, not an average carried to more decimals than shown.
TEST_P(AnaliseScreenTest, TheCashFlowForecastAveragesTheCashInCents)
{
    const QDate hoje = finance::DataDoServidor(db());
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, '7', 300, 1, 'VENDA', 100, 'C', 900, 'N')"_s,
                 {procedures::sql::bind(QDateTime(hoje.addDays(-2), QTime(15, 30)))});
    for (int i = 1; i <= 3; ++i)
        titulo(10 + i, 1, "10", hoje.addDays(i));
    const auto dia = [&](int n) { return hoje.addDays(n).toString(u"dd/MM/yyyy"_s); };
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirPrevisao(w, f, -5, 5));
    EXPECT_EQ(linhasDa(f->gridDiario).join(u"\n"_s).toStdString(),
              QStringList({dia(-2) + u"|0,00|0,00|100,00|100,00|100,00"_s, dia(1) + u"|10,00|0,00|3,33|13,33|113,33"_s,
                           dia(2) + u"|10,00|0,00|3,33|13,33|126,66"_s, dia(3) + u"|10,00|0,00|3,33|13,33|139,99"_s})
                  .join(u"\n"_s)
                  .toStdString());
    f->BitBtn3->click();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"d.pdf"_s);
    EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, arquivo)) << "handed to the desktop's viewer as Relatorio.pdf";
    const QString texto = TextoDoPdf(arquivo);
    EXPECT_TRUE(texto.contains(u"Totais 30,00 0,00 109,99 139,99 Sistema Vendrix"_s)) << texto.toStdString();
}

// A cash entry whose print kind is stored empty rather than missing (as
// older data and other programs leave it) is cash all the same; one with a
// print kind stays out.
TEST_P(AnaliseScreenTest, TheCashFlowScreensAvulsoCountsAnEmptyPrintKindAsNone)
{
    const QDate hoje = finance::DataDoServidor(db()), dia = hoje.addDays(-2);
    dinheiro(dia, "C", "210", u"N"_s, QVariant());
    dinheiro(dia, "C", "75", u"N"_s, u""_s);
    dinheiro(dia, "D", "15", u"N"_s, u"  "_s);
    dinheiro(dia, "C", "900", u"N"_s, u"X"_s);
    EXPECT_EQ(fluxoDiario(hoje.addDays(-5), hoje),
              (dia.toString(u"dd/MM/yyyy"_s) + u"|0,00|0,00|270,00|270,00|270,00"_s).toStdString())
        << "210,00 and 75,00 less 15,00; the 900,00 printed entry stays out";
}

// A cash entry whose transfer flag was never set (missing or blank) is no
// transfer: it counts in "Avulso" as one flagged "N" does; the two halves
// of a transfer, "S" in either case, stay out.
TEST_P(AnaliseScreenTest, TheCashFlowScreensAvulsoCountsAnEntryWithoutTransferFlag)
{
    const QDate hoje = finance::DataDoServidor(db()), dia = hoje.addDays(-1);
    dinheiro(dia, "C", "120", u"N"_s, QVariant());
    dinheiro(dia, "C", "45", QVariant(), QVariant());
    dinheiro(dia, "C", "8", u""_s, QVariant());
    dinheiro(dia, "D", "30", QVariant(), QVariant());
    dinheiro(dia, "D", "500", u"S"_s, QVariant());
    dinheiro(dia, "C", "700", u"s"_s, QVariant());
    EXPECT_EQ(fluxoDiario(hoje.addDays(-3), hoje),
              (dia.toString(u"dd/MM/yyyy"_s) + u"|0,00|0,00|143,00|143,00|143,00"_s).toStdString())
        << "120,00, 45,00 and 8,00 less 30,00; the transfer's 500,00 and 700,00 stay out";
}

// The analysis page's "Avulso" of a day and the cash-book entries its
// detail lists read one rule: entries with a blank or missing print kind
// and with a transfer flag unset, blank or "N" are in both; a printed entry
// and the halves of a transfer are in neither.
TEST_P(AnaliseScreenTest, TheAnalysisDayDetailListsTheCashItsDayFigureAddsUp)
{
    const QDate dia(2024, 3, 14);
    dinheiro(dia, "C", "210", u"N"_s, QVariant());
    dinheiro(dia, "C", "75", u"N"_s, u""_s);
    dinheiro(dia, "D", "15", u"N"_s, u"  "_s);
    dinheiro(dia, "C", "45", QVariant(), QVariant());
    dinheiro(dia, "C", "8", u" "_s, QVariant());
    dinheiro(dia, "D", "30", u"n"_s, QVariant());
    dinheiro(dia, "C", "900", u"N"_s, u"X"_s);
    dinheiro(dia, "D", "500", u"S"_s, QVariant());
    dinheiro(dia, "C", "700", u"s"_s, u""_s);
    auto f = abrir();
    f->PageControl1->setCurrentIndex(2);
    digitar(f->iniFlx, u"01/03/2024"_s);
    digitar(f->finFlx, u"31/03/2024"_s);
    QTest::mouseClick(f->btnConsultarFlx, Qt::LeftButton);
    ASSERT_EQ(linhasDa(f->gridDiario), QStringList{u"14/03/2024|0,00|0,00|293,00|293,00|293,00"_s})
        << "210,00, 75,00, 45,00 and 8,00 less 15,00 and 30,00";
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"Financeiro - Livro Caixa - Alterar, Excluir"_s});
    QStringList valores;
    QString total;
    f->mostrarDetalhe = [&](finance::forms::Tf_inffinanc &d) {
        for (int r = 0; r < d.DBGrid1->rowCount(); ++r)
            valores << d.DBGrid1->item(r, 3)->text();
        total = d.lbValor->text();
    };
    f->DetalharDia(0, 3);
    EXPECT_EQ(total, f->gridDiario->item(0, 3)->text()) << valores.join(u" "_s).toStdString();
    EXPECT_EQ(total, u"293,00"_s);
    EXPECT_EQ(valores.size(), 6) << valores.join(u" "_s).toStdString();
}

// The cash-flow screen's own controls: its labels and tabs, Enter walking
// the two dates, the company list built again on every drop-down (a blank
// entry, then "000 - apelido"), and "Sair" closing it.
TEST_P(AnaliseScreenTest, TheCashFlowScreenWalksItsDatesAndRebuildsItsCompaniesOnEveryDropDown)
{
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirFluxo(w, f, u"01032024"_s, u"31032024"_s));
    QStringList rotulos;
    for (const QLabel *l : f->findChildren<QLabel *>())
        rotulos << l->text();
    for (const QString &r : {u"Empresa:"_s, u"De:"_s, u"até"_s})
        EXPECT_TRUE(rotulos.contains(r)) << r.toStdString();
    EXPECT_EQ(f->PageControl1->tabText(0), u"Diario"_s);
    EXPECT_EQ(f->PageControl1->tabText(1), u"Mensal"_s);
    EXPECT_EQ(f->BitBtn1->text(), u"Consultar"_s);
    EXPECT_EQ(f->BitBtn3->text(), u"Imprimir"_s);
    EXPECT_EQ(f->BitBtn4->text(), u"Excel"_s);
    EXPECT_EQ(f->BitBtn2->text(), u"Sair"_s);

    f->ini->setFocus();
    QTest::keyClick(f->ini, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->fin);
    QTest::keyClick(f->fin, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f->fin);
    EXPECT_EQ(f->ini->text(), u"01/03/2024"_s);
    EXPECT_EQ(f->fin->text(), u"31/03/2024"_s);

    const auto itens = [f] {
        QStringList out;
        for (int i = 0; i < f->cbemp->count(); ++i)
            out << f->cbemp->itemText(i);
        return out;
    };
    QTest::mouseClick(f->cbemp, Qt::LeftButton);
    f->cbemp->hidePopup();
    EXPECT_EQ(itens(), (QStringList{QString(), u"001 - CENTRO"_s, u"002 - NORTE"_s}));
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (7, 'LOJA SUL LTDA', 'SUL')"_s);
    QTest::mouseClick(f->cbemp, Qt::LeftButton);
    f->cbemp->hidePopup();
    EXPECT_EQ(itens(), (QStringList{QString(), u"001 - CENTRO"_s, u"002 - NORTE"_s, u"007 - SUL"_s}));

    f->BitBtn2->click();
    EXPECT_FALSE(f->isVisible());
}

// "Imprimir" of the cash-flow screen with a company chosen, by month, read
// back whole under the preview's caption.
TEST_P(AnaliseScreenTest, TheCashFlowScreenPrintsTheCompanyAndTheMonthsItShows)
{
    db().command(u"INSERT INTO T_RECB (CODREC, EMPREC, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2023-11-05 10:00:00', 100), (2, 2, 2, '2023-12-05 16:00:00', 40), "
                 "(3, 1, 1, '2024-01-02 09:00:00', 30)"_s);
    db().command(u"INSERT INTO T_PAGB (CODPAG, EMPPAG, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2023-12-20 11:00:00', 125)"_s);
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirFluxo(w, f, u"01112023"_s, u"29022024"_s));
    f->EncherEmpresas();
    f->cbemp->setCurrentIndex(f->cbemp->findData(1));
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(linhasDa(f->gridMensal), (QStringList{u"2023|Nov|100,00|0,00|0,00|100,00|100,00"_s,
                                                    u"2023|Dez|0,00|125,00|0,00|-125,00|-25,00"_s,
                                                    u"2024|Jan|30,00|0,00|0,00|30,00|5,00"_s}))
        << "the balance runs across the turn of the year";
    f->BitBtn3->click();
    EXPECT_EQ(caixas.opened().value(caixas.opened().size() - 1), VendrixHome::file(u"Relatorio.pdf"_s)) << "previewed in the desktop's viewer";
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "never in the report preview window";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"m.pdf"_s);
    EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, arquivo)) << "handed to the desktop's viewer as Relatorio.pdf";
    EXPECT_EQ(TextoDoPdf(arquivo),
              u" Análise Financeiro - Mensal Período de : 01/11/2023 a 29/02/2024 Empresa : 001 - CENTRO Emitido em : "
              "25/03/2024 Página: 1 Mes Ano Recebidas Pagas Avulso Saldo do Mês Acumulado do Mês Nov 2023 100,00 0,00 "
              "0,00 100,00 100,00 Dez 2023 0,00 125,00 0,00 -125,00 -25,00 Jan 2024 30,00 0,00 0,00 30,00 5,00 Totais "
              "130,00 125,00 0,00 5,00 Sistema Vendrix "_s);
}

// The print of the cash-flow screen names the company and period its rows
// were read for, not a company chosen or dates typed since without
// consulting again.
TEST_P(AnaliseScreenTest, TheCashFlowScreenPrintsThePeriodAndCompanyOfTheRowsShown)
{
    db().command(u"INSERT INTO T_RECB (CODREC, EMPREC, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2024-03-05 10:00:00', 100), (2, 2, 2, '2024-04-10 16:00:00', 40)"_s);
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirFluxo(w, f, u"01032024"_s, u"31032024"_s));
    f->BitBtn1->click();
    ASSERT_EQ(linhasDa(f->gridDiario), QStringList{u"05/03/2024|100,00|0,00|0,00|100,00|100,00"_s});
    // A blank end date: choosing the company does not consult again.
    f->fin->clear();
    f->EncherEmpresas();
    f->cbemp->setCurrentIndex(f->cbemp->findData(2));
    emit f->cbemp->activated(f->cbemp->currentIndex());
    digitar(f->ini, u"01042024"_s);
    digitar(f->fin, u"30042024"_s);
    ASSERT_EQ(linhasDa(f->gridDiario), QStringList{u"05/03/2024|100,00|0,00|0,00|100,00|100,00"_s});
    f->BitBtn3->click();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"d.pdf"_s);
    EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, arquivo)) << "handed to the desktop's viewer as Relatorio.pdf";
    EXPECT_EQ(TextoDoPdf(arquivo).toStdString(),
              u" Análise Financeiro - Diário Empresa : Todas Período de : 01/03/2024 a 31/03/2024 Emitido em : "
              "25/03/2024 Página: 1 Vencimento Recebidas Pagas Avulso Saldo do Dia Saldo Acumulado 05/03/2024 100,00 "
              "0,00 0,00 100,00 100,00 Totais 100,00 0,00 0,00 100,00 Sistema Vendrix "_s.toStdString());
    // Consulted again, the print follows.
    f->BitBtn1->click();
    ASSERT_EQ(linhasDa(f->gridDiario), QStringList{u"10/04/2024|40,00|0,00|0,00|40,00|40,00"_s});
    f->BitBtn3->click();
    EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, arquivo)) << "handed to the desktop's viewer as Relatorio.pdf";
    const QString texto = TextoDoPdf(arquivo);
    EXPECT_TRUE(texto.contains(u"Empresa : 002 - NORTE Período de : 01/04/2024 a 30/04/2024"_s)) << texto.toStdString();
}

TEST_P(AnaliseScreenTest, CustomerRecordNeedsTheCustomerAndPreviewsTheRecord)
{
    titulo(1, 1, "100", QDate(2024, 3, 20));
    std::unique_ptr<QWidget> w(contexto.Telas().criar(u"TF_FichaFinanc"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::TF_FichaFinanc *>(w.get());
    ASSERT_TRUE(f);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btnVisualizar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Cliente não informado!"_s);
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    // F2 in the customer box, and on a check box, opens the customer lookup.
    dialogos.resposta = u"30"_s;
    f->Cliente->setFocus();
    QTest::keyClick(f->Cliente, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    EXPECT_EQ(f->Cliente->text(), u"30"_s);
    f->Cliente->clear();
    f->ckTitulos->setFocus();
    QTest::keyClick(f->ckTitulos, Qt::Key_F2);
    EXPECT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(f->Cliente->text(), u"30"_s);
    EXPECT_TRUE(f->ckTitulos->isChecked()) << "F2 does not toggle the box";
    f->hide();
    f->setProperty("cliente", 10);
    f->show();
    EXPECT_EQ(f->Cliente->text(), u"10"_s);
    digitar(f->ini, u"01/03/2024"_s);
    QTest::mouseClick(f->btnVisualizar, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 1);
    EXPECT_GE(dialogos.paginas[0], 1);
}

// The city and salesperson lists fill as they drop down, an empty item
// first; what is chosen there, the date kind and the base date reach the
// record shown under "Relatório...".
TEST_P(AnaliseScreenTest, CustomerRecordListsFillOnDropDownAndTheChoicesReachThePrintout)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (1, 'CARLOS'), (2, 'BEATRIZ')"_s);
    const int t1 = titulo(1, 1, "100", QDate(2024, 3, 20));
    const int t2 = titulo(2, 1, "70", QDate(2024, 3, 22));
    db().command(u"UPDATE T_REC SET VENCLI = 1 WHERE AUTOCOD = ?"_s, {t1});
    db().command(u"UPDATE T_REC SET VENCLI = 2 WHERE AUTOCOD = ?"_s, {t2});
    std::unique_ptr<QWidget> w(contexto.Telas().criar(u"TF_FichaFinanc"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::TF_FichaFinanc *>(w.get());
    ASSERT_TRUE(f);
    f->setProperty("cliente", 10);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const auto itens = [](QComboBox *c) {
        c->showPopup();
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        c->hidePopup();
        return l;
    };
    EXPECT_EQ(itens(f->cbCidade), (QStringList{QString(), u"RIO DE JANEIRO"_s, u"SAO PAULO"_s}));
    EXPECT_EQ(itens(f->cbVendedor), (QStringList{QString(), u"BEATRIZ"_s, u"CARLOS"_s}));
    EXPECT_EQ(f->cbTipoData->currentText(), u"VENCTO"_s);
    EXPECT_EQ(f->cbComparacao->currentText(), u"="_s);
    f->cbCidade->setCurrentText(u"SAO PAULO"_s);
    f->cbVendedor->setCurrentText(u"CARLOS"_s);
    digitar(f->ini, u"01/03/2024"_s);
    digitar(f->fin, u"31/03/2024"_s);
    f->DataBase->setDate(QDate(2024, 3, 30));
    QTest::mouseClick(f->btnVisualizar, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"ficha.pdf"_s);
    report::writePdf(dialogos.visualizado, arquivo);
    static const QRegularExpression espacos(u"\\s+"_s);
    const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}).replace(espacos, u" "_s);
    // Ten days late at 0,33 a day with a 2 % fine: 3,30 + 2,00.
    for (const QString &esperado : {u"Período 01/03/2024 31/03/2024"_s, u"DATA BASE PARA CALCULOS: 30/03/2024"_s,
                                    u"TI 1/1"_s, u"5,30"_s, u"105,30"_s, u"CARLOS"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"TI 2/1"_s)) << "another salesperson's title";

    f->cbComparacao->setCurrentIndex(1);
    QTest::mouseClick(f->btnVisualizar, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 2);
    report::writePdf(dialogos.visualizado, arquivo);
    const QString outra = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    EXPECT_FALSE(outra.contains(u"TI 1/1"_s)) << "the customer's city left out with \"<>\"";
}

// The cash-flow screen wears the theme: its background and both grids' titles.
TEST_P(AnaliseScreenTest, TheCashFlowScreenWearsTheTheme)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirFluxo(w, f, u"01032024"_s, u"31032024"_s));
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(12, 34, 56));
    EXPECT_TRUE(f->autoFillBackground());
    for (const QTableWidget *g : {f->gridDiario, f->gridMensal})
        EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
            << g->objectName().toStdString();
}

// Settlements stored with more places than shown: each day counts the
// figure its row shows, so the running balance, the month and the print's
// totals add up the rows.
TEST_P(AnaliseScreenTest, TheCashFlowScreenAddsUpTheDayFiguresItShows)
{
    db().command(u"INSERT INTO T_RECB (CODREC, EMPREC, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2024-03-05 10:00:00', 33.3333), (2, 1, 1, '2024-03-06 11:00:00', 33.3333), "
                 "(3, 1, 1, '2024-03-07 12:00:00', 33.3333)"_s);
    db().command(u"INSERT INTO T_PAGB (CODPAG, EMPPAG, CDEMP, DTBAI, VALOR) VALUES "
                 "(4, 1, 1, '2024-03-06 09:00:00', 10.0050)"_s);
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirFluxo(w, f, u"01032024"_s, u"31032024"_s));
    f->BitBtn1->click();
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{u"05/03/2024|33,33|0,00|0,00|33,33|33,33"_s,
                                                    u"06/03/2024|33,33|10,01|0,00|23,32|56,65"_s,
                                                    u"07/03/2024|33,33|0,00|0,00|33,33|89,98"_s}));
    f->BitBtn3->click();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"d.pdf"_s);
    EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, arquivo)) << "handed to the desktop's viewer as Relatorio.pdf";
    const QString texto = TextoDoPdf(arquivo);
    EXPECT_TRUE(texto.contains(u"Totais 99,99 10,01 0,00 89,98 Sistema Vendrix"_s)) << texto.toStdString();
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(linhasDa(f->gridMensal), QStringList{u"2024|Mar|99,99|10,01|0,00|89,98|89,98"_s});
}

// Two companies, each with a settlement and a cash sale stored with more
// places than shown: the day of every company is what the two companies
// show when each is chosen alone, added, not the day's whole rounded once.
TEST_P(AnaliseScreenTest, TheCashFlowOfEveryCompanyAddsUpWhatEachCompanyShows)
{
    db().command(u"INSERT INTO T_RECB (CODREC, EMPREC, CDEMP, DTBAI, VALOR) VALUES "
                 "(1, 1, 1, '2024-03-05 10:00:00', 10.0050), (2, 2, 2, '2024-03-05 11:00:00', 10.0050)"_s);
    db().command(u"INSERT INTO T_PAGB (CODPAG, EMPPAG, CDEMP, DTBAI, VALOR) VALUES "
                 "(3, 1, 1, '2024-03-06 09:00:00', 2.0050), (4, 2, 2, '2024-03-06 09:30:00', 2.0050)"_s);
    for (int cdemp : {1, 2})
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (?, 'ANA', '2024-03-07 15:30:00', '7', 300, 1, 'VENDA', 1.0050, 'C', "
                     "900, 'N')"_s,
                     {cdemp});
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirFluxo(w, f, u"01032024"_s, u"31032024"_s));
    f->EncherEmpresas();
    const QStringList cadaUma{u"05/03/2024|10,01|0,00|0,00|10,01|10,01"_s, u"06/03/2024|0,00|2,01|0,00|-2,01|8,00"_s,
                              u"07/03/2024|0,00|0,00|1,01|1,01|9,01"_s};
    for (int cdemp : {1, 2}) {
        f->cbemp->setCurrentIndex(f->cbemp->findData(cdemp));
        f->cbemp->activated(f->cbemp->currentIndex());
        EXPECT_EQ(linhasDa(f->gridDiario), cadaUma) << "company " << cdemp;
    }
    f->cbemp->setCurrentIndex(0);
    f->cbemp->activated(0);
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{u"05/03/2024|20,02|0,00|0,00|20,02|20,02"_s,
                                                    u"06/03/2024|0,00|4,02|0,00|-4,02|16,00"_s,
                                                    u"07/03/2024|0,00|0,00|2,02|2,02|18,02"_s}));
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(linhasDa(f->gridMensal), QStringList{u"2024|Mar|20,02|4,02|2,02|18,02|18,02"_s});
}

// In the forecast each company's average day of cash is a figure in cents:
// two companies with 1,00 each in the last thirty days show 0,03 each on a
// later day, and the day of every company is those two added, 0,06, not
// the 2,00 of both over 30 rounded once.
TEST_P(AnaliseScreenTest, TheCashFlowForecastOfEveryCompanyAddsUpEachCompanysAverage)
{
    const QDate hoje = finance::DataDoServidor(db());
    for (int cdemp : {1, 2})
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (?, 'ANA', ?, '7', 300, 1, 'VENDA', 1, 'C', 900, 'N')"_s,
                     {cdemp, procedures::sql::bind(QDateTime(hoje.addDays(-2), QTime(15, 30)))});
    titulo(31, 1, "10", hoje.addDays(2));
    titulo(32, 1, "20", hoje.addDays(2), "0", "0", 10, 2);
    const auto dia = [&](int n) { return hoje.addDays(n).toString(u"dd/MM/yyyy"_s); };
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirPrevisao(w, f, -5, 5));
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{dia(-2) + u"|0,00|0,00|2,00|2,00|2,00"_s,
                                                    dia(2) + u"|30,00|0,00|0,06|30,06|32,06"_s}));
    f->EncherEmpresas();
    const QStringList cadaUma[] = {
        {dia(-2) + u"|0,00|0,00|1,00|1,00|1,00"_s, dia(2) + u"|10,00|0,00|0,03|10,03|11,03"_s},
        {dia(-2) + u"|0,00|0,00|1,00|1,00|1,00"_s, dia(2) + u"|20,00|0,00|0,03|20,03|21,03"_s}};
    for (int cdemp : {1, 2}) {
        escolherEmpresa(f, cdemp);
        EXPECT_EQ(linhasDa(f->gridDiario), cadaUma[cdemp - 1]) << "company " << cdemp;
    }
    escolherEmpresa(f, 0);
    const QString texto = impressoDoFluxo(f);
    EXPECT_TRUE(texto.contains(u"Totais 30,00 0,00 2,06 32,06 Sistema Vendrix"_s)) << texto.toStdString();
}

// In the forecast the open titles of two companies stored with more places
// than shown: each company's day is what it shows chosen alone, and the day
// of every company is the two added (10,01 each, 20,02 together).
TEST_P(AnaliseScreenTest, TheCashFlowForecastOfEveryCompanyAddsUpEachCompanysOpenTitles)
{
    const QDate hoje = finance::DataDoServidor(db());
    titulo(41, 1, "10.005", hoje.addDays(3));
    titulo(42, 1, "10.005", hoje.addDays(3), "0", "0", 10, 2);
    const QString dia = hoje.addDays(3).toString(u"dd/MM/yyyy"_s);
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirPrevisao(w, f, 0, 5));
    EXPECT_EQ(linhasDa(f->gridDiario), QStringList{dia + u"|20,02|0,00|0,00|20,02|20,02"_s});
    f->EncherEmpresas();
    for (int cdemp : {1, 2}) {
        escolherEmpresa(f, cdemp);
        EXPECT_EQ(linhasDa(f->gridDiario), QStringList{dia + u"|10,01|0,00|0,00|10,01|10,01"_s}) << "company " << cdemp;
    }
}

// The forecast takes of each title due from today on what is still open
// (a part paid leaves the rest), never a settled title nor one already
// past due, and adds what was received that day; consolidated, only what
// was received.
TEST_P(AnaliseScreenTest, TheCashFlowForecastTakesWhatIsStillOpenFromTodayOn)
{
    const QDate hoje = finance::DataDoServidor(db());
    titulo(51, 1, "70", hoje.addDays(-1));
    const int parte = titulo(52, 1, "100", hoje.addDays(1));
    db().command(u"UPDATE T_REC SET PCTIT = 40 WHERE AUTOCOD = ?"_s, {parte});
    const int quitado = titulo(53, 1, "500", hoje.addDays(1), "0", "0", 10, 2);
    db().command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = 500 WHERE AUTOCOD = ?"_s, {quitado});
    db().command(u"INSERT INTO T_RECB (CODREC, EMPREC, CDEMP, DTBAI, VALOR) VALUES (?, 1, 1, ?, 25)"_s,
                 {parte, procedures::sql::bind(QDateTime(hoje, QTime(9, 15)))});
    const auto dia = [&](int n) { return hoje.addDays(n).toString(u"dd/MM/yyyy"_s); };
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirPrevisao(w, f, -3, 4));
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{dia(-1) + u"|0,00|0,00|0,00|0,00|0,00"_s,
                                                    dia(0) + u"|25,00|0,00|0,00|25,00|25,00"_s,
                                                    dia(1) + u"|60,00|0,00|0,00|60,00|85,00"_s}));
    // The forecast prints its money headings in words, and the rows shown.
    EXPECT_EQ(impressoDoFluxo(f).toStdString(),
              (u" Análise Financeiro - Diário Empresa : Todas Período de : "_s + dia(-3) + u" a "_s + dia(4) +
               u" Emitido em : "_s + contexto.Relogio().today().toString(u"dd/MM/yyyy"_s) +
               u" Página: 1 Vencimento A Receber A Pagar Avulso Saldo do Dia Saldo Acumulado "_s + dia(-1) +
               u" 0,00 0,00 0,00 0,00 0,00 "_s + dia(0) + u" 25,00 0,00 0,00 25,00 25,00 "_s + dia(1) +
               u" 60,00 0,00 0,00 60,00 85,00 Totais 85,00 0,00 0,00 85,00 Sistema Vendrix "_s)
                  .toStdString());
    QTest::mouseClick(f->CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(f->CheckBox1->isChecked());
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{dia(-1) + u"|0,00|0,00|0,00|0,00|0,00"_s,
                                                    dia(0) + u"|25,00|0,00|0,00|25,00|25,00"_s,
                                                    dia(1) + u"|0,00|0,00|0,00|0,00|25,00"_s}));
}

// The forecast's payables of two companies: what is open of each (a title
// whose paid part was never written owes its whole value), the payments of
// the day, and a later day's cash the average of the company's last days;
// each company chosen alone keeps its own, the running balance too.
TEST_P(AnaliseScreenTest, TheCashFlowForecastOwesWhatIsOpenOfEachCompanysPayables)
{
    const QDate hoje = finance::DataDoServidor(db());
    const auto em = [&](int n) { return procedures::sql::bind(QDateTime(hoje.addDays(n), QTime(0, 0))); };
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, PCTIT, VENTIT, STATIT) VALUES "
                 "(1, 61, 1, 50, 1, 80, NULL, ?, 'A'), (2, 62, 1, 50, 1, 50, 20, ?, 'A')"_s,
                 {em(2), em(2)});
    db().command(u"INSERT INTO T_PAGB (CODPAG, EMPPAG, CDEMP, DTBAI, VALOR) VALUES (9, 2, 2, ?, 15)"_s,
                 {procedures::sql::bind(QDateTime(hoje, QTime(11, 0)))});
    dinheiro(hoje.addDays(-1), "C", "60", u"N"_s, QVariant());
    const auto dia = [&](int n) { return hoje.addDays(n).toString(u"dd/MM/yyyy"_s); };
    std::unique_ptr<QWidget> w;
    finance::forms::Tfrmanalisefinanceiro *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirPrevisao(w, f, -1, 3));
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{dia(-1) + u"|0,00|0,00|60,00|60,00|60,00"_s,
                                                    dia(0) + u"|0,00|15,00|0,00|-15,00|45,00"_s,
                                                    dia(2) + u"|0,00|110,00|2,00|-108,00|-63,00"_s}));
    EXPECT_EQ(f->gridDiario->horizontalHeaderItem(2)->text(), u"APagar"_s);
    f->EncherEmpresas();
    escolherEmpresa(f, 1);
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{dia(-1) + u"|0,00|0,00|60,00|60,00|60,00"_s,
                                                    dia(2) + u"|0,00|80,00|2,00|-78,00|-18,00"_s}));
    escolherEmpresa(f, 2);
    EXPECT_EQ(linhasDa(f->gridDiario), (QStringList{dia(0) + u"|0,00|15,00|0,00|-15,00|-15,00"_s,
                                                    dia(2) + u"|0,00|30,00|0,00|-30,00|-45,00"_s}));
}

VX_DB_TEST_SUITE(AnaliseScreenTest);

} // namespace
} // namespace vx::test
