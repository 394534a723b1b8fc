// "Análise Financeira" and its day detail driven on the offscreen platform.
#include "tests/finance/ScreenFixture.h"

#include "core/procedures/SqlSupport.h"
#include "tests/support/TestEnv.h"
#include "core/report/Renderer.h"
#include "core/shell/RegistroDeTelas.h"
#include "finance/forms/TF_FichaFinanc.h"
#include "finance/forms/Tf_analisefinanc.h"
#include "finance/forms/Tf_inffinanc.h"
#include "finance/forms/Tfrmanalisefinanceiro.h"
#include "finance/receivables/PlanoDeContas.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QRegularExpression>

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
    ASSERT_EQ(dialogos.paginas.size(), 1);
    // The month arrows move the period and compute again.
    QTest::mouseClick(f->btnAntBal, Qt::LeftButton);
    EXPECT_EQ(f->iniBal->text(), u"01/02/2024"_s);
    EXPECT_EQ(f->finBal->text(), u"25/02/2024"_s);
    EXPECT_EQ(f->lbCustoOperacional->text(), u"0,00"_s);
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
    auto linhas = [](const QTableWidget *g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList c;
            for (int i = 0; i < g->columnCount(); ++i)
                c << g->item(r, i)->text();
            out << c.join(u'|');
        }
        return out;
    };
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    EXPECT_EQ(linhas(f->gridDiario), (QStringList{u"05/03/2024|140,00|25,00|0,00|115,00|115,00"_s,
                                                  u"20/03/2024|0,00|10,00|0,00|-10,00|105,00"_s}));
    EXPECT_EQ(f->gridDiario->horizontalHeaderItem(1)->text(), u"Recebidas"_s);
    // Rows cream and light grey in turn, in black; the selected one navy with white letters.
    for (int r = 0; r < f->gridDiario->rowCount(); ++r)
        for (int c = 0; c < f->gridDiario->columnCount(); ++c)
            EXPECT_EQ(f->gridDiario->model()->index(r, c).data(Qt::BackgroundRole).value<QBrush>().color(),
                      r % 2 == 0 ? QColor(255, 251, 240) : QColor(239, 239, 239))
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
    EXPECT_TRUE(perto(fundo(0), QColor(255, 251, 240))) << fundo(0).name().toStdString();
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
    EXPECT_EQ(dialogos.paginas, QList<int>{1});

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

VX_DB_TEST_SUITE(AnaliseScreenTest);

} // namespace
} // namespace vx::test
