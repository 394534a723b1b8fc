// The members' fee tab driven by keys and clicks on the offscreen platform.
#include "tests/finance/ScreenFixture.h"

#include "finance/forms/TF_ImpConRecExcel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class MemberFeesScreenTest : public FinanceScreenTest
{
protected:
    void SetUp() override
    {
        FinanceScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, MATRICULA, ATIVOCLI) VALUES "
                     "(40, 1, 'ANA SOCIA', '52998224725', '100', 'S'), (41, 1, 'BRUNO SOCIO', '11144477735', '101', 'S')"_s);
    }
    // The fee typed with the keys and "Consultar" clicked.
    static void consultar(finance::forms::TF_ImpConRecExcel &f, const QString &mensalidade)
    {
        f.edtValorRec->setFocus();
        QTest::keyClicks(f.edtValorRec, mensalidade);
        QTest::keyClick(f.edtValorRec, Qt::Key_Tab);
        f.BitBtn6->click();
    }
    // A sheet of paid members written as a file and read on the second page.
    void lerPlanilha(finance::forms::TF_ImpConRecExcel &f, const QByteArray &conteudo)
    {
        const QString arquivo = m_dir.filePath(u"pagos.csv"_s);
        QFile csv(arquivo);
        EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write(conteudo);
        csv.close();
        f.PageControl1->setCurrentIndex(1);
        f.edtCaminhoDaPasta->setText(arquivo);
        f.BtnLerExcel->click();
    }
    QTemporaryDir m_dir;
};

TEST_P(MemberFeesScreenTest, MembersAreBilledAndTheSheetOfPaidOnesSettlesThem)
{
    contexto.empresa.setField(u"TIPOEMP", u"10 - SINDICATO"_s);
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ImpConRecExcel"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::TF_ImpConRecExcel *>(tela.get());
    ASSERT_NE(f, nullptr) << "registered under its form name";
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->lbTitulo->text(), u"Gerar Contas a Receber dos sindicalizados"_s);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);

    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn6->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o valor da mensalidade"_s});
    f->edtValorRec->setFocus();
    QTest::keyClicks(f->edtValorRec, u"4x5,5"_s);
    EXPECT_EQ(f->edtValorRec->text(), u"45,5"_s) << "letters are dropped";
    QTest::keyClick(f->edtValorRec, Qt::Key_Tab);
    EXPECT_EQ(f->edtValorRec->text(), u"45,50"_s);
    f->BitBtn6->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(0, 1)->text(), u"529.982.247-25"_s);
    EXPECT_EQ(f->lbtotalcli->text(), u"Registros: 2"_s);
    EXPECT_EQ(f->lbtotalrec->text(), u"Valor a Receber: R$ 91,00"_s);

    // Only the rows the filter shows are billed.
    digitar(f->edtFiltNome, u"ana"_s);
    f->BitBtn5->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->btnProcessar->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Cobrança gerada com sucesso!!!"_s));
    EXPECT_EQ(rows(u"SELECT CODCLI, VALTIT FROM T_REC"_s), QStringList{u"40|45.50"_s});

    f->edtFiltNome->clear();
    f->BitBtn5->click();
    f->DBGrid1->setCurrentCell(0, 0);
    f->SpeedButton1->click();
    EXPECT_EQ(f->lbtotalcli->text(), u"Registros: 1"_s);
    EXPECT_EQ(f->lbtotalrec->text(), u"Valor a Receber: R$ 45,50"_s);
    f->btnLimpar->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_EQ(f->lbtotalrec->text(), u"Valor a Receber: R$ 0,00"_s);

    // The sheet: Ana paid; a stranger is shown but settles nothing.
    f->PageControl1->setCurrentIndex(1);
    const QString arquivo = m_dir.filePath(u"pagos.csv"_s);
    {
        QFile csv(arquivo);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("REF;NOME;CPF;VALOR\n100;ANA SOCIA;529.982.247-25;45,50\n999;ZECA;000.000.001-91;10\n");
    }
    f->escolherArquivo = [&] { return arquivo; };
    f->BitBtn3->click();
    EXPECT_EQ(f->edtCaminhoDaPasta->text(), arquivo);
    f->BtnLerExcel->click();
    ASSERT_EQ(f->DBGrid2->rowCount(), 2);
    EXPECT_EQ(f->lbTotaPlan->text(), u"2"_s);
    EXPECT_EQ(f->DBGrid2->item(0, 6)->text(), u"SIM"_s);
    EXPECT_EQ(f->DBGrid2->item(1, 4)->text(), u"NÃO"_s);
    // Nobody registered under the stranger's CPF: "LANÇADO" is not asked of him
    // and his row is navy; the "NÃO" of "Lançado" finds no member without his title.
    EXPECT_EQ(f->DBGrid2->item(1, 6)->text(), QString());
    EXPECT_EQ(f->DBGrid2->item(1, 1)->foreground().color(), QColor(0, 0, 0x80)) << "not registered";
    EXPECT_EQ(f->DBGrid2->item(0, 1)->foreground().color(), QColor(Qt::black)) << "registered, with her title";
    f->cbFiltlanc->setCurrentIndex(2);
    f->BitBtn7->click();
    EXPECT_EQ(f->lbTotaPlan->text(), u"0"_s);
    f->cbFiltlanc->setCurrentIndex(0);
    f->cbFiltCad->setCurrentIndex(2);
    f->BitBtn7->click();
    EXPECT_EQ(f->lbTotaPlan->text(), u"1"_s);
    f->cbFiltCad->setCurrentIndex(0);
    f->BitBtn7->click();
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().first(), u"Cobrança baixada com sucesso!!!\n1 título(s) baixado(s)."_s);
    EXPECT_EQ(f->DBGrid2->rowCount(), 0) << "the list is emptied";
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC"_s), QStringList{u"Q|45.50"_s});
}

// The theme's background under the screen, its primary colour under the
// search fields and the sheet's path and filters, its secondary one under
// the totals and buttons of both pages; the grids take the common style.
TEST_P(MemberFeesScreenTest, BothPagesTakeTheThemesColours)
{
    const QColor fundo(201, 202, 203), primaria(11, 22, 33), secundaria(44, 55, 66);
    contexto.estilo.BackgroundColor = fundo;
    contexto.estilo.PrimaryColor = primaria;
    contexto.estilo.SecondaryColor = secundaria;
    finance::forms::TF_ImpConRecExcel f(contexto);
    EXPECT_EQ(f.palette().color(QPalette::Window), fundo);
    EXPECT_TRUE(f.autoFillBackground());
    struct Painel
    {
        QFrame *painel;
        QColor cor;
        QList<QWidget *> dentro;
    };
    for (const Painel &p :
         {Painel{f.pnCampos, primaria, {f.edtNomeRec, f.edtDocRec, f.edtRefREC, f.edtValorRec, f.BitBtn6}},
          Painel{f.pnRodape, secundaria, {f.lbtotalcli, f.lbtotalrec, f.btnLimpar, f.btnProcessar, f.btnSair}},
          Painel{f.pnPlanilha, primaria,
                 {f.edtCaminhoDaPasta, f.BitBtn3, f.BtnLerExcel, f.edtFiltNomeRecb, f.cbFiltCad, f.cbFiltRecB,
                  f.cbFiltlanc, f.BitBtn7}},
          Painel{f.pnRodapePlanilha, secundaria, {f.lbTotaPlan, f.BitBtn2, f.BitBtn1}}}) {
        SCOPED_TRACE(p.painel->objectName().toStdString());
        EXPECT_EQ(p.painel->palette().color(QPalette::Window), p.cor);
        EXPECT_TRUE(p.painel->autoFillBackground());
        for (QWidget *w : p.dentro)
            EXPECT_TRUE(p.painel->isAncestorOf(w)) << w->objectName().toStdString();
    }
    EXPECT_FALSE(f.pnCampos->isAncestorOf(f.DBGrid1));
    EXPECT_FALSE(f.pnRodapePlanilha->isAncestorOf(f.DBGrid2));
}

// A company of another type gets the spreadsheet heading; the member list
// filters by a reference that must be equal, a CPF typed with its points
// and the start of a name; the sheet list filters by "Ativo", "Lançado"
// and name, and its rows alternate white and grey.
TEST_P(MemberFeesScreenTest, TheHeadingTheMemberFiltersAndTheSheetFilters)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, MATRICULA, ATIVOCLI) VALUES "
                 "(42, 1, 'ANTONIO SOCIO', '98765432100', '10', 'S'), (43, 1, 'CARLA INATIVA', '39053344705', '102', 'N')"_s);
    contexto.empresa.setField(u"TIPOEMP", u"01 - COMERCIO"_s);
    finance::forms::TF_ImpConRecExcel f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.lbTitulo->text(), u"Gerar Contas a Receber do Excel"_s);
    f.edtValorRec->setFocus();
    QTest::keyClicks(f.edtValorRec, u"30"_s);
    QTest::keyClick(f.edtValorRec, Qt::Key_Return);
    EXPECT_FALSE(f.edtValorRec->hasFocus()) << "Enter moves on";
    EXPECT_EQ(f.edtValorRec->text(), u"30,00"_s);
    f.BitBtn6->click();
    auto nomes = [](const QTableWidget *g, int c) {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->item(r, c)->text();
        return l;
    };
    ASSERT_EQ(nomes(f.DBGrid1, 0), (QStringList{u"ANA SOCIA"_s, u"ANTONIO SOCIO"_s, u"BRUNO SOCIO"_s}))
        << "the active ones, by name";
    struct Filtro
    {
        const char *ref, *nome, *cpf;
        QStringList esperados;
    };
    for (const Filtro &c : {Filtro{"10", "", "", {u"ANTONIO SOCIO"_s}},
                            Filtro{"", "AN", "", {u"ANA SOCIA"_s, u"ANTONIO SOCIO"_s}},
                            Filtro{"", "", "111.444", {u"BRUNO SOCIO"_s}},
                            Filtro{"", "", "11144", {}},
                            Filtro{"100", "AN", "529.", {u"ANA SOCIA"_s}},
                            Filtro{"", "", "", {u"ANA SOCIA"_s, u"ANTONIO SOCIO"_s, u"BRUNO SOCIO"_s}}}) {
        SCOPED_TRACE(std::string(c.ref) + "/" + c.nome + "/" + c.cpf);
        f.edtFiltRef->setText(QString::fromLatin1(c.ref));
        f.edtFiltNome->setText(QString::fromLatin1(c.nome));
        f.edtFiltCPF->setText(QString::fromLatin1(c.cpf));
        f.BitBtn5->click();
        EXPECT_EQ(nomes(f.DBGrid1, 0), c.esperados);
    }
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.btnProcessar->click();
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 3);
    db().command(u"DELETE FROM T_REC WHERE CODCLI = 41"_s);

    const QString arquivo = m_dir.filePath(u"pagos.csv"_s);
    {
        QFile csv(arquivo);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("REF;NOME;CPF;VALOR\n100;ANA SOCIA;529.982.247-25;30\n101;BRUNO SOCIO;111.444.777-35;30\n"
                  "102;CARLA INATIVA;390.533.447-05;30\n10;ANTONIO SOCIO;987.654.321-00;30\n");
    }
    f.PageControl1->setCurrentIndex(1);
    f.edtCaminhoDaPasta->setText(arquivo);
    f.BtnLerExcel->click();
    ASSERT_EQ(f.DBGrid2->rowCount(), 4);
    EXPECT_EQ(nomes(f.DBGrid2, 5), (QStringList{u"SIM"_s, u"SIM"_s, u"NÃO"_s, u"SIM"_s}));
    EXPECT_EQ(nomes(f.DBGrid2, 6), (QStringList{u"SIM"_s, u"NÃO"_s, u"NÃO"_s, u"SIM"_s}));
    EXPECT_EQ(f.DBGrid2->item(0, 0)->background().color(), QColor(Qt::white));
    EXPECT_NE(f.DBGrid2->item(1, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(f.DBGrid2->item(2, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(f.DBGrid2->item(0, 0)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(f.DBGrid2->item(1, 0)->foreground().color(), QColor(Qt::red)) << "a member without his fee title";
    // A selected cell: navy with white text, whatever its row's colours.
    f.DBGrid2->setCurrentCell(1, 1);
    EXPECT_EQ(f.DBGrid2->palette().color(QPalette::Active, QPalette::Highlight), QColor(0, 0, 0x80));
    EXPECT_EQ(f.DBGrid2->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(f.DBGrid2->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0, 0, 0x80));
    {
        const QImage imagem = f.DBGrid2->viewport()->grab().toImage();
        const QRect celula = f.DBGrid2->visualItemRect(f.DBGrid2->item(1, 1));
        EXPECT_EQ(QColor(imagem.pixel(celula.left() + 1, celula.top() + 1)), QColor(0, 0, 0x80));
    }
    struct FiltroDaPlanilha
    {
        int ativo, lancado;
        const char *nome;
        QStringList esperados;
        const char *total;
    };
    for (const FiltroDaPlanilha &c :
         {FiltroDaPlanilha{2, 0, "", {u"CARLA INATIVA"_s}, "1"},
          FiltroDaPlanilha{0, 2, "", {u"BRUNO SOCIO"_s, u"CARLA INATIVA"_s}, "2"},
          FiltroDaPlanilha{1, 1, "AN", {u"ANA SOCIA"_s, u"ANTONIO SOCIO"_s}, "2"},
          FiltroDaPlanilha{1, 1, "ANT", {u"ANTONIO SOCIO"_s}, "1"},
          FiltroDaPlanilha{0, 0, "", {u"ANA SOCIA"_s, u"BRUNO SOCIO"_s, u"CARLA INATIVA"_s, u"ANTONIO SOCIO"_s}, "4"}}) {
        SCOPED_TRACE(c.nome);
        f.cbFiltRecB->setCurrentIndex(c.ativo);
        f.cbFiltlanc->setCurrentIndex(c.lancado);
        f.edtFiltNomeRecb->setText(QString::fromLatin1(c.nome));
        f.BitBtn7->click();
        EXPECT_EQ(nomes(f.DBGrid2, 1), c.esperados);
        EXPECT_EQ(f.lbTotaPlan->text(), QString::fromLatin1(c.total));
    }
}

// The fee typed with the keys: Backspace takes a digit back, a fee of
// zero is refused with its message and the focus back on it; the wait
// label and the bar are hidden once the search is over; an empty path reads
// nothing and an empty sheet list imports nothing, without a word.
TEST_P(MemberFeesScreenTest, TheFeeItsZeroAndTheEmptyPathAndSheet)
{
    finance::forms::TF_ImpConRecExcel f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.SpeedButton1->toolTip(), u"Excluir da lista"_s);
    EXPECT_TRUE(f.lbAguarde->isHidden());
    EXPECT_TRUE(f.progresso->isHidden());
    f.edtValorRec->setFocus();
    QTest::keyClicks(f.edtValorRec, u"12-34,5/"_s);
    EXPECT_EQ(f.edtValorRec->text(), u"1234,5"_s);
    QTest::keyClick(f.edtValorRec, Qt::Key_Backspace);
    QTest::keyClick(f.edtValorRec, Qt::Key_Backspace);
    QTest::keyClick(f.edtValorRec, Qt::Key_Backspace);
    QTest::keyClick(f.edtValorRec, Qt::Key_Backspace);
    EXPECT_EQ(f.edtValorRec->text(), u"12"_s);
    QTest::keyClick(f.edtValorRec, Qt::Key_Backspace);
    QTest::keyClick(f.edtValorRec, Qt::Key_Backspace);
    QTest::keyClicks(f.edtValorRec, u"0"_s);
    QTest::keyClick(f.edtValorRec, Qt::Key_Return);
    EXPECT_EQ(f.edtValorRec->text(), u"0,00"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn6->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o valor da mensalidade"_s});
    EXPECT_TRUE(f.edtValorRec->hasFocus());
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    f.edtValorRec->selectAll();
    QTest::keyClicks(f.edtValorRec, u"1234,5"_s);
    QTest::keyClick(f.edtValorRec, Qt::Key_Tab);
    EXPECT_EQ(f.edtValorRec->text(), u"1.234,50"_s);
    f.BitBtn6->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"1.234,50"_s);
    EXPECT_EQ(f.lbtotalrec->text(), u"Valor a Receber: R$ 2.469,00"_s);
    EXPECT_TRUE(f.lbAguarde->isHidden());
    EXPECT_TRUE(f.progresso->isHidden());

    // The sheet list read, then an empty path: the list stays as it was.
    lerPlanilha(f, "REF;NOME;CPF;VALOR\n100;ANA SOCIA;529.982.247-25;1234,5\n");
    ASSERT_EQ(f.DBGrid2->rowCount(), 1);
    EXPECT_EQ(f.DBGrid2->item(0, 3)->text(), u"1.234,50"_s);
    f.edtCaminhoDaPasta->clear();
    caixas.clear();
    f.BtnLerExcel->click();
    EXPECT_EQ(f.DBGrid2->rowCount(), 1);
    EXPECT_TRUE(caixas.texts().isEmpty());
    // Filtered to nobody, "Importar" has nothing to settle and says nothing.
    f.cbFiltCad->setCurrentIndex(2);
    f.BitBtn7->click();
    EXPECT_EQ(f.lbTotaPlan->text(), u"0"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
}

// The title billed from the screen carries the logged company's interest
// and fine, the user and the configuration's cash payment type; the sheet
// settled from it writes the logged company and that payment type on the
// settlement and on its cash-book entry: each value distinct from the others.
TEST_P(MemberFeesScreenTest, TheLoggedCompanyUserAndCashTypeReachTheTitleAndItsSettlement)
{
    contexto.empresa.SetCDEMP(3);
    contexto.empresa.SetJURDIA(reais("0.0333"));
    contexto.empresa.SetMULAPV(reais("2.5"));
    contexto.usuario.SetCDUSU(u"BETO"_s);
    contexto.config.SetCODDIN(7);
    finance::forms::TF_ImpConRecExcel f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    consultar(f, u"37,25"_s);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.btnProcessar->click();
    EXPECT_EQ(rows(u"SELECT CODCLI, CODEMP, VALTIT, MULVEN, USUSTA, CDTPG, STATIT FROM T_REC ORDER BY CODCLI"_s),
              (QStringList{u"40|1|37.25|2.50|BETO|7|A"_s, u"41|1|37.25|2.50|BETO|7|A"_s}));
    // The daily rate whole, with all four of its decimals.
    for (const QString &taxa : rows(u"SELECT JURDIA AS TAXA FROM T_REC"_s))
        EXPECT_EQ(Currency::fromVariant(QVariant(taxa)).toInvariantString(4), u"0.0333"_s) << taxa.toStdString();

    lerPlanilha(f, "REF;NOME;CPF;VALOR\n101;BRUNO SOCIO;111.444.777-35;37,25\n");
    ASSERT_EQ(f.DBGrid2->rowCount(), 1);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT R.CODCLI, B.VALOR, B.CODUSU, B.CDTPG, B.CDEMP, B.EMPREC FROM T_RECB B "
                   "JOIN T_REC R ON R.AUTOCOD = B.CODREC"_s),
              QStringList{u"41|37.25|BETO|7|3|1"_s});
    EXPECT_EQ(rows(u"SELECT CDEMP, CODUSU, CDTPG, VALOR, HISTO FROM T_FLUXOCX"_s),
              QStringList{u"3|BETO|7|37.25|BRUNO SOCIO"_s});
    EXPECT_EQ(rows(u"SELECT CODCLI, STATIT FROM T_REC ORDER BY CODCLI"_s), (QStringList{u"40|A"_s, u"41|Q"_s}));
}

VX_DB_TEST_SUITE(MemberFeesScreenTest);

// Names stored, or written in the sheet, in small letters and with accents
// are found by the name filters, whose boxes type capitals only.
TEST_P(MemberFeesScreenTest, TheNameFiltersFindNamesWrittenInAnyCase)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, MATRICULA, ATIVOCLI) VALUES "
                 "(44, 1, 'Dora Sócia', '39053344705', '103', 'S'), (45, 1, 'Doralice Lima', '98765432100', '104', 'S')"_s);
    finance::forms::TF_ImpConRecExcel f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    consultar(f, u"20"_s);
    ASSERT_EQ(f.DBGrid1->rowCount(), 4);
    digitar(f.edtFiltNome, u"dora s"_s);
    EXPECT_EQ(f.edtFiltNome->text(), u"DORA S"_s);
    f.BitBtn5->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"Dora Sócia"_s);
    f.edtFiltNome->clear();
    digitar(f.edtFiltNome, u"dora"_s);
    f.BitBtn5->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);

    f.PageControl1->setCurrentIndex(1);
    const QString arquivo = m_dir.filePath(u"pagos.csv"_s);
    {
        QFile csv(arquivo);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("REF;NOME;CPF;VALOR\n103;Dora Sócia;390.533.447-05;20\n104;doralice lima;987.654.321-00;20\n"
                  "100;ANA SOCIA;529.982.247-25;20\n");
    }
    f.escolherArquivo = [&] { return arquivo; };
    f.BitBtn3->click();
    f.BtnLerExcel->click();
    ASSERT_EQ(f.DBGrid2->rowCount(), 3);
    digitar(f.edtFiltNomeRecb, u"dora s"_s);
    f.BitBtn7->click();
    EXPECT_EQ(f.lbTotaPlan->text(), u"1"_s);
    ASSERT_EQ(f.DBGrid2->rowCount(), 1);
    EXPECT_EQ(f.DBGrid2->item(0, 1)->text(), u"Dora Sócia"_s);
    f.edtFiltNomeRecb->clear();
    digitar(f.edtFiltNomeRecb, u"DORALICE"_s);
    f.BitBtn7->click();
    EXPECT_EQ(f.lbTotaPlan->text(), u"1"_s);
}

// A search that finds nobody lists nobody: the totals read 0 and "Gerar
// Cobrança" bills none of the members the search before had listed.
TEST_P(MemberFeesScreenTest, ASearchThatFindsNobodyLeavesNobodyToBill)
{
    finance::forms::TF_ImpConRecExcel f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    consultar(f, u"20"_s);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.lbtotalrec->text(), u"Valor a Receber: R$ 40,00"_s);
    digitar(f.edtNomeRec, u"ninguem"_s);
    f.BitBtn6->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_EQ(f.lbtotalcli->text(), u"Registros: 0"_s);
    EXPECT_EQ(f.lbtotalrec->text(), u"Valor a Receber: R$ 0,00"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.btnProcessar->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 0);
}

} // namespace
} // namespace vx::test
