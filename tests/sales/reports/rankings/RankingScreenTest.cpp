#include "tests/sales/reports/rankings/RankingFixture.h"

#include "sales/forms/ConsultaCancelavel.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/Tf_Rentabilidade.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_PedComp.h"

#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/ExportacaoDePlanilha.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/ui/Tf_detalheCons.h"
#include "core/util/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStandardItemModel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <functional>
#include <future>
#include <memory>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using namespace vx;

namespace {

class Relogio final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 31), QTime(18, 0)); }
};

// Every cell of a grid's model as the grid shows it, row by row.
QList<QStringList> LinhasDaGrade(const QAbstractItemModel *m)
{
    QList<QStringList> linhas;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList l;
        for (int col = 0; col < m->columnCount(); ++col)
            l << m->index(r, col).data().toString();
        linhas << l;
    }
    return linhas;
}

// A grid's rows as a multiset: one text a row, in the texts' order.
std::string LinhasEmQualquerOrdem(const QList<QStringList> &linhas)
{
    QStringList t;
    for (const QStringList &linha : linhas)
        t << linha.join(u'|');
    t.sort();
    return t.join(u'\n').toStdString();
}

// One column of a grid as it shows it, row by row.
QStringList ColunaDaGrade(const QAbstractItemModel *m, int coluna)
{
    QStringList celulas;
    for (int r = 0; r < m->rowCount(); ++r)
        celulas << m->index(r, coluna).data().toString();
    return celulas;
}

// One column of a grid as it shows it, every page read to its end.
QStringList ColunaLidaAteOFim(QAbstractItemModel *m, int coluna)
{
    while (m->canFetchMore({}))
        m->fetchMore({});
    return ColunaDaGrade(m, coluna);
}

// A number as a grid shows it ("1.234,56"), as a number.
double NumeroMostrado(const QString &mostrado)
{
    return QString(mostrado).remove(u'.').replace(u',', u'.').toDouble();
}

// The titles of a grid's columns, in order.
QStringList TitulosDaGrade(const QAbstractItemModel *m)
{
    QStringList titulos;
    for (int col = 0; col < m->columnCount(); ++col)
        titulos << m->headerData(col, Qt::Horizontal).toString();
    return titulos;
}

// The last column whose title (or, by Qt::UserRole, whose field) is
// `titulo`; -1 when none is.
int ColunaDoTitulo(const QAbstractItemModel *m, const QString &titulo, int papel = Qt::DisplayRole)
{
    int coluna = -1;
    for (int col = 0; col < m->columnCount(); ++col)
        if (m->headerData(col, Qt::Horizontal, papel).toString() == titulo)
            coluna = col;
    return coluna;
}

// The rows of a workbook's first sheet as an independent reader sees them:
// each cell [type, value, format]; none when it cannot be read.
QJsonArray LinhasDaPlanilha(const QString &arquivo)
{
    QProcess py;
    py.start(u"/usr/bin/python3"_s, {QStringLiteral(VX_XLSX_CHECKER), arquivo});
    if (!py.waitForFinished(30000) || py.exitCode() != 0) {
        ADD_FAILURE() << py.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object().value(u"rows"_s).toArray();
}

// A grid's table as the main window's export takes it: every column in the
// order the grid shows them, each cell as its model gives it for editing.
TabelaExportada ComoAJanelaExporta(const QTableView &g)
{
    QList<int> colunas;
    for (int visual = 0; visual < g.model()->columnCount(); ++visual)
        colunas << g.horizontalHeader()->logicalIndex(visual);
    return shell::ExportacaoDePlanilha::DoParaExcel(*g.model(), colunas);
}

// The purchase order window open, if any.
stock::TF_PedComp *PedidoAberto()
{
    stock::TF_PedComp *pedido = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = dynamic_cast<stock::TF_PedComp *>(w))
            pedido = t;
    return pedido;
}

class RankingScreenTest : public test::RankingTest
{
protected:
    void SetUp() override
    {
        RankingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        test::ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        sales::setupSalesScreens(contexto.telas);
        stock::setupStockScreens(contexto.telas);
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        RankingTest::TearDown();
    }

    sales::Tf_Rentabilidade &abrir()
    {
        auto *f = qobject_cast<sales::Tf_Rentabilidade *>(contexto.telas.criar(u"Tf_Rentabilidade"_s, contexto, nullptr));
        EXPECT_NE(f, nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        tela.reset(f);
        f->show();
        QApplication::setActiveWindow(f);
        f->medtini->setText(u"01/01/2026"_s);
        f->medtfin->setText(u"31/01/2026"_s);
        return *f;
    }

    // The product page consulted over 450 products sold above the
    // fixture's, 10450 the best sold: more rows than its first page reads.
    sales::Tf_Rentabilidade::Pagina &ProdutosAlemDaPrimeiraPagina(sales::Tf_Rentabilidade *&f)
    {
        VenderProdutos(450, u"1000 + i"_s);
        f = &abrir();
        auto &p = f->pagina(sales::Tf_Rentabilidade::PorProduto);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        EXPECT_TRUE(p.modelo->canFetchMore({})) << "the fixture must reach past the first page";
        return p;
    }

    // Products 10001 to 10000 + `quantos`, each sold once in sale 101 at
    // `preco` (an expression of its number i).
    void VenderProdutos(int quantos, const QString &preco)
    {
        const QString serie = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "_s.arg(quantos);
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, SERVICOSN, CDGRUIT) "_s + serie
                     + u"SELECT 10000 + i, 1, 'PRODUTO', 'UN', 'N', 1 FROM n"_s);
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                     "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, CDVEN_IV, SERVICOSN_IV) "_s
                     + serie + u"SELECT 100 + i, 101, 1, 1, 10000 + i, 1, 1, %1, 0, 'S', 0.5, 6, 'N' FROM n"_s.arg(preco));
    }

    // Sale `venda` of company 1 to JOAO by salesperson `vendedor`, paid in
    // type `tipo`: one SUCO at 5,00 (cost 2,00), as line 9.
    void VenderUmSucoAoJoao(int venda, int vendedor, int tipo, const QString &emissao)
    {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDTPG_V, STATUS_V, RESTRINGE_V, "
                     "TOTVEN_V, EMISVEN_V) VALUES (?, 1, 7, 1, ?, ?, 'E', 'N', 5, '%1')"_s.arg(emissao),
                     {venda, vendedor, tipo});
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                     "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
                     "(9, ?, 1, 1, 30, 1, 1, 5, 0, 'S', 2, 1, 0, 0, ?, 'N')"_s,
                     {venda, vendedor});
    }
    // FEIJAO has 5 in stock: its one sold needs no purchase. ARROZ, 2 sold,
    // has 0,5 on its way and 0,25 in stock, and its purchase details.
    void ProdutosParaACompra()
    {
        db().command(u"UPDATE T_SALDOIT SET SALDO = 5 WHERE CDITEM = 20"_s);
        db().command(u"UPDATE T_ITENS SET QTDEPRVCHE = 0.5, VALCMP = 3, COD_DO_FAB = 'AR-1', PESOBR = 1.2, "
                     u"QTEMBITEM = 6 WHERE CDITEM = 10"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 0.25 WHERE CDITEM = 10 AND CDEMP = 1"_s);
    }
    // Page `aba`'s spreadsheet saved in `pasta` (not opened), read back.
    QJsonArray PlanilhaDaPagina(int aba, const QTemporaryDir &pasta)
    {
        const QString arquivo = pasta.filePath(u"pagina%1.xlsx"_s.arg(aba));
        caixas.chooseFile(arquivo);
        caixas.answer(u"Não"_s);
        QTest::mouseClick(tela->pagina(aba).excel, Qt::LeftButton);
        EXPECT_TRUE(QFile::exists(arquivo));
        return LinhasDaPlanilha(arquivo);
    }
    QLabel *rotulo(const char *nome) { return tela->findChild<QLabel *>(QString::fromLatin1(nome)); }
    QString celula(QTableView *g, int linha, int coluna) { return g->model()->index(linha, coluna).data().toString(); }
    // Clicks the title `titulo` of a drill-down, shown wide enough to reach it.
    void clicarNoTitulo(Tf_detalheCons &det, const QString &titulo)
    {
        const int coluna = ColunaDoTitulo(det.DBGrid1->model(), titulo);
        ASSERT_GE(coluna, 0) << titulo.toStdString();
        det.resize(1200, 500);
        det.show();
        QHeaderView *h = det.DBGrid1->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
    }
    // Consults page `aba` and makes the row of the member named `nome` the current one.
    void selecionarMembro(int aba, const QString &nome)
    {
        auto &p = tela->pagina(aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        int linha = -1;
        for (int r = 0; r < p.grade->model()->rowCount(); ++r)
            if (celula(p.grade, r, 2) == nome)
                linha = r;
        ASSERT_GE(linha, 0) << nome.toStdString();
        p.grade->setCurrentIndex(p.grade->model()->index(linha, 0));
    }
    // A page consulted under the invoice settings of the configuration and
    // of the company: the total its label shows and the totals of its grid.
    struct CasoDaNota
    {
        const char *nome;
        sales::Tf_Rentabilidade::Aba aba;
        const char *config, *empresa, *rotuloDoTotal, *total;
        QStringList totaisDaGrade;
    };
    template<std::size_t N>
    void ConferirPelaNota(const CasoDaNota (&casos)[N])
    {
        for (const CasoDaNota &c : casos) {
            SCOPED_TRACE(c.nome);
            contexto.config.SetFaturamentoPorNF(QString::fromLatin1(c.config));
            contexto.empresa.SetFaturamentoPorNF(QString::fromLatin1(c.empresa));
            auto &p = tela->pagina(c.aba);
            QTest::mouseClick(p.consultar, Qt::LeftButton);
            EXPECT_EQ(rotulo(c.rotuloDoTotal)->text(), QString::fromLatin1(c.total));
            const int total = ColunaDoTitulo(p.grade->model(), u"TOTAL"_s, Qt::UserRole);
            ASSERT_GE(total, 0);
            EXPECT_EQ(ColunaDaGrade(p.grade->model(), total), c.totaisDaGrade);
        }
    }
    void selecionar(QTableView *g, QList<int> linhas)
    {
        g->clearSelection();
        for (int l : linhas)
            g->selectionModel()->select(g->model()->index(l, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    Relogio relogio;
    test::ContextoDeTeste contexto{relogio};
    test::DialogosDeTeste dialogos{contexto};
    test::DialogSink caixas;
    std::unique_ptr<sales::Tf_Rentabilidade> tela;
};

// Opened as a window of its own the screen stays on top, centred on the
// screen, on its first page with the start date in focus; taken into a tab
// page it is a plain widget.
TEST_P(RankingScreenTest, AsAWindowItStaysOnTopCentredAndInATabItIsAPlainWidget)
{
    sales::Tf_Rentabilidade &f = abrir();
    EXPECT_TRUE(f.isWindow());
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect area = f.screen()->availableGeometry();
    EXPECT_LE((f.frameGeometry().center() - area.center()).manhattanLength(), 2)
        << "at " << f.frameGeometry().x() << "," << f.frameGeometry().y();
    EXPECT_EQ(f.PageControl1->currentIndex(), sales::Tf_Rentabilidade::PorFornecedor);
    EXPECT_EQ(QApplication::focusWidget(), f.medtini);
    EXPECT_EQ(f.medtini->inputMask(), u"99/99/9999;_"_s);

    QWidget aba;
    std::unique_ptr<QWidget> naAba(contexto.telas.criar(u"Tf_Rentabilidade"_s, contexto, &aba));
    ASSERT_NE(naAba, nullptr);
    naAba->setAttribute(Qt::WA_DeleteOnClose, false);
    naAba->setWindowFlags(Qt::Widget);
    aba.show();
    naAba->show();
    EXPECT_FALSE(naAba->isWindow());
    EXPECT_FALSE(naAba->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Opened, both period fields hold today's date and the company list keeps
// every company chosen, the companies following it in code order.
TEST_P(RankingScreenTest, OpeningTakesTodayForThePeriodAndEveryCompany)
{
    auto *f = qobject_cast<sales::Tf_Rentabilidade *>(contexto.telas.criar(u"Tf_Rentabilidade"_s, contexto, nullptr));
    ASSERT_NE(f, nullptr);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    tela.reset(f);
    f->show();
    EXPECT_EQ(f->medtini->text(), u"31/01/2026"_s);
    EXPECT_EQ(f->medtfin->text(), u"31/01/2026"_s);
    EXPECT_EQ(f->cbemp->currentIndex(), 0);
    EXPECT_EQ(f->cbemp->currentText(), u"<todas>"_s);
    QStringList empresas;
    for (int i = 1; i < f->cbemp->count(); ++i)
        empresas << f->cbemp->itemText(i);
    ASSERT_EQ(empresas.size(), 2);
    EXPECT_EQ(empresas.at(0), u"001-LOJA"_s);
    EXPECT_TRUE(empresas.at(1).startsWith(u"002-"_s)) << empresas.at(1).toStdString();
    EXPECT_EQ(f->PageControl1->tabText(f->PageControl1->currentIndex()), u"Por Fornecedor"_s);
}

TEST_P(RankingScreenTest, SupplierPageTotalsRanksAndCompanies)
{
    sales::Tf_Rentabilidade &f = abrir();
    EXPECT_EQ(f.windowTitle(), u"Faturamento e Ranking de Vendas"_s);
    ASSERT_EQ(f.cbemp->count(), 3);
    EXPECT_EQ(f.cbemp->itemText(0), u"<todas>"_s);
    EXPECT_EQ(f.cbemp->itemText(1), u"001-LOJA"_s);
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    EXPECT_FALSE(p.imprimir->isEnabled()) << "the supplier page has no report";
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    EXPECT_EQ(rotulo("lbltot")->text(), u"58,50"_s);
    EXPECT_EQ(rotulo("Label27")->text(), u"24,35"_s);
    EXPECT_EQ(rotulo("Label19")->text(), u"34,15 = 140,25%"_s);
    EXPECT_EQ(rotulo("lbdev")->text(), u"10,00"_s);
    EXPECT_EQ(rotulo("lblItens")->text(), u"4"_s);
    ASSERT_EQ(p.grade->model()->rowCount(), 3);
    EXPECT_EQ(celula(p.grade, 0, 0), u"1"_s);
    EXPECT_EQ(celula(p.grade, 0, 2), u"BETA"_s);
    EXPECT_EQ(celula(p.grade, 0, 8), u"52,14"_s);
    // The supplier's code shows six digits, the items without supplier's too.
    EXPECT_EQ((QStringList{celula(p.grade, 0, 1), celula(p.grade, 1, 1), celula(p.grade, 2, 1)}),
              (QStringList{u"000002"_s, u"000001"_s, u"000000"_s}));
    EXPECT_EQ(p.grade->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xEF));
    EXPECT_EQ(p.grade->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

    f.cbemp->setCurrentIndex(2);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    EXPECT_EQ(rotulo("lbltot")->text(), u"10,00"_s);
    ASSERT_EQ(p.grade->model()->rowCount(), 1);
    EXPECT_EQ(celula(p.grade, 0, 2), u"ALFA"_s);
}

TEST_P(RankingScreenTest, ARowWithoutMarginIsRedAndAGroupWithoutCostHasNoMarkup)
{
    db().command(u"UPDATE T_ITSVEN SET PRECPRA_IV = 1 WHERE REGISTRO = 4"_s); // SUCO sold below its cost
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        const bool suco = celula(p.grade, r, 1) == u"30"_s;
        EXPECT_EQ(p.grade->model()->index(r, 2).data(Qt::ForegroundRole).value<QColor>(),
                  suco ? QColor(Qt::red) : QColor(Qt::black))
            << r;
    }
    EXPECT_EQ(rotulo("lbLRprod")->text(), u"25,70"_s);
    auto &g = f.pagina(sales::Tf_Rentabilidade::PorGrupo);
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 0 WHERE REGISTRO = 4"_s);
    QTest::mouseClick(g.consultar, Qt::LeftButton);
    ASSERT_EQ(g.grade->model()->rowCount(), 2);
    EXPECT_EQ(celula(g.grade, 1, 2), u"BEBIDAS"_s);
    EXPECT_EQ(celula(g.grade, 1, 6), QString()) << "Markup% only over a positive cost";
}

// With nothing of cost at all (CAIO's sale, its juice's cost cleared), the
// result line is the whole total over half of it: a markup of 100.
TEST_P(RankingScreenTest, APageWithoutAnyCostShowsTheWholeTotalAndAMarkupOf100)
{
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 0 WHERE REGISTRO = 4"_s);
    sales::Tf_Rentabilidade &f = abrir();
    for (const auto &[aba, campo, custo, resultado] :
         {std::tuple{sales::Tf_Rentabilidade::PorGrupo, "edtven4", "Label33", "Label35"},
          std::tuple{sales::Tf_Rentabilidade::PorFornecedor, "edtven1", "Label27", "Label19"}}) {
        SCOPED_TRACE(campo);
        f.campo(QString::fromLatin1(campo))->setText(u"6"_s);
        QTest::mouseClick(f.pagina(aba).consultar, Qt::LeftButton);
        EXPECT_EQ(rotulo(custo)->text(), u"0,00"_s);
        EXPECT_EQ(rotulo(resultado)->text(), u"23,00 = 100%"_s);
    }
}

// Suppliers whose items carry no cost (CAIO's juice, its cost cleared, and
// his coffee of no supplier): each row's markup falls back to half its
// total, 100, beside its own share.
TEST_P(RankingScreenTest, ASupplierRowWithoutCostShowsAMarkupOf100)
{
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 0 WHERE REGISTRO = 4"_s);
    sales::Tf_Rentabilidade &f = abrir();
    f.campo(u"edtven1"_s)->setText(u"6"_s);
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->rowCount(), 2);
    QList<QStringList> linhas;
    for (int r = 0; r < 2; ++r)
        linhas << QStringList{celula(p.grade, r, 1), celula(p.grade, r, 6), celula(p.grade, r, 7), celula(p.grade, r, 8),
                              celula(p.grade, r, 9)};
    EXPECT_EQ(linhas, (QList<QStringList>{{u"000002"_s, u"0,00"_s, u"15,00"_s, u"65,22"_s, u"100,00"_s},
                                          {u"000000"_s, u"0,00"_s, u"8,00"_s, u"34,78"_s, u"100,00"_s}}));
}

// CAIO's sale to MARIA of CAMPINAS at a loss (his juice sold below its
// cost, his coffee costing 60,00): each grid with a margin draws the rows
// that do not make money red and the others black; the group and payment
// type grids draw every row black, at a loss or not.
TEST_P(RankingScreenTest, EachGridWithAMarginDrawsTheRowsAtALossRed)
{
    db().command(u"UPDATE T_ITSVEN SET PRECPRA_IV = 1 WHERE REGISTRO = 4"_s);
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 60 WHERE REGISTRO = 5"_s);
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    const struct
    {
        T::Aba aba;
        QStringList linhas; // name, markup as shown, font
    } casos[] = {
        {T::PorFornecedor, {u"ALFA 150,00 black"_s, u"BETA 54,17 black"_s, u"NÃO INFORMADO -86,67 red"_s}},
        {T::PorCliente, {u"JOAO 153,57 black"_s, u"MARIA -83,33 red"_s}},
        {T::PorProduto, {u"ARROZ 150,00 black"_s, u"FEIJAO 158,33 black"_s, u"CAFE -86,67 red"_s,
                         u"SUCO D'UVA 100% -50,00 red"_s}},
        {T::PorGrupo, {u"GRAOS 153,57 black"_s, u"BEBIDAS -83,33 black"_s}},
        {T::PorVendedor, {u"ANA 153,57 black"_s, u"CAIO -83,33 red"_s}},
        {T::PorCidades, {u"SAO PAULO 153,57 black"_s, u"CAMPINAS -83,33 red"_s}},
        {T::PorForma, {u" -41,88 red"_s}},
        {T::PorTipo, {u"CARTAO -52,80 black"_s, u"DINHEIRO 153,02 black"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aba);
        auto &p = f.pagina(c.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        QAbstractItemModel *m = p.grade->model();
        const int nome = ColunaDoTitulo(m, u"NOME"_s, Qt::UserRole);
        const int markup = std::max(ColunaDoTitulo(m, u"MARKUP"_s, Qt::UserRole), ColunaDoTitulo(m, u"MARKUPC"_s, Qt::UserRole));
        ASSERT_GE(nome, 0);
        ASSERT_GE(markup, 0);
        QStringList linhas;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QColor fonte = m->index(r, nome).data(Qt::ForegroundRole).value<QColor>();
            linhas << m->index(r, nome).data().toString() + u' ' + m->index(r, markup).data().toString() + u' '
                    + (fonte == QColor(Qt::red) ? u"red"_s : fonte == QColor(Qt::black) ? u"black"_s : fonte.name());
        }
        EXPECT_EQ(linhas, c.linhas);
    }
}

// A margin too small to show (2.000.000,01 over a cost of 2.000.000,00,
// 0,0000005 %) still makes money: its row is black, shown "0,00"; a margin
// of exactly zero (7,00 over 7,00) is red.
TEST_P(RankingScreenTest, AMarginTooSmallToShowIsBlackAndAMarginOfZeroRed)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, SERVICOSN, PRECO, CDGRUIT, CDFOR, "
                 "EMPFOR) VALUES (60, 1, 'OURO', 'MINA', 'UN', 'N', 2000000.01, 1, 1, 1), "
                 "(70, 1, 'PRATA', 'MINA', 'UN', 'N', 7, 1, 1, 1)"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                 "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
                 "(9, 102, 2, 2, 60, 1, 1, 2000000.01, 0, 'S', 2000000, 1, 0, 0, 5, 'N'), "
                 "(10, 102, 2, 2, 70, 1, 1, 7, 0, 'S', 7, 1, 0, 0, 5, 'N')"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    QAbstractItemModel *m = p.grade->model();
    const int markup = ColunaDoTitulo(m, u"MARKUP"_s, Qt::UserRole);
    ASSERT_GE(markup, 0);
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r)
        if (const QString nome = celula(p.grade, r, 2); nome == u"OURO"_s || nome == u"PRATA"_s)
            linhas << nome + u' ' + celula(p.grade, r, markup) + u' '
                    + (m->index(r, 2).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red) ? u"red"_s : u"black"_s);
    EXPECT_EQ(linhas, (QStringList{u"OURO 0,00 black"_s, u"PRATA 0,00 red"_s}));
}

// An item of no group is ranked under the view's name for a missing group,
// its items drilled down there as any group's.
TEST_P(RankingScreenTest, AnItemWithoutGroupIsRankedUnderTheMissingGroupsName)
{
    db().command(u"UPDATE T_ITENS SET CDGRUIT = NULL WHERE CDITEM = 40"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &g = f.pagina(sales::Tf_Rentabilidade::PorGrupo);
    QTest::mouseClick(g.consultar, Qt::LeftButton);
    QStringList linhas;
    for (int r = 0; r < g.grade->model()->rowCount(); ++r)
        linhas << QStringList{celula(g.grade, r, 0), celula(g.grade, r, 2), celula(g.grade, r, 4)}.join(u'|');
    EXPECT_EQ(linhas, (QStringList{u"1|GRAOS|35,50"_s, u"2|BEBIDAS|15,00"_s, u"3|NÃO INFORMADO|8,00"_s}));
}

// With two or more rows selected the grid draws with the style's own
// colours (no stripes, no font of its own, the style's selection); one
// row selected again brings back the stripes and the navy selection.
TEST_P(RankingScreenTest, WithSeveralRowsSelectedTheGridDrawsInTheStylesColours)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    QAbstractItemModel *m = p.grade->model();
    ASSERT_GE(m->rowCount(), 3);
    const auto selecionar = [&](std::initializer_list<int> linhas) {
        p.grade->clearSelection();
        for (int l : linhas)
            p.grade->selectionModel()->select(m->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    const auto cores = [&] {
        return QStringList{m->index(0, 2).data(Qt::BackgroundRole).value<QColor>().name(),
                           m->index(0, 2).data(Qt::ForegroundRole).value<QColor>().name(),
                           p.grade->palette().color(QPalette::Active, QPalette::Highlight) == QColor(0x00, 0x00, 0x80)
                               ? u"navy"_s
                               : u"style"_s};
    };
    const QString nenhuma = QColor().name();
    struct Caso
    {
        const char *nome;
        std::initializer_list<int> linhas;
        QStringList cores;
    };
    const Caso casos[] = {
        {"one row", {1}, {u"#f7f7f7"_s, u"#000000"_s, u"navy"_s}},
        {"two rows", {0, 2}, {nenhuma, nenhuma, u"style"_s}},
        {"three rows", {0, 1, 2}, {nenhuma, nenhuma, u"style"_s}},
        {"one row again", {2}, {u"#f7f7f7"_s, u"#000000"_s, u"navy"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        selecionar(c.linhas);
        EXPECT_EQ(cores(), c.cores);
    }
}

// With one row selected only the current cell is drawn white on navy; the
// rest of its row keeps its stripe (the unstriped group grid its plain
// white), so the column F2 searches shows.
TEST_P(RankingScreenTest, OnlyTheCurrentCellIsDrawnOnNavy)
{
    // CAFE and the supplier without a name sold at a loss.
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 60 WHERE REGISTRO = 5"_s);
    sales::Tf_Rentabilidade &f = abrir();
    f.resize(1800, 800);
    using T = sales::Tf_Rentabilidade;
    const struct
    {
        T::Aba aba;
        QString cinza;
        bool vermelho; // the grid draws its rows at a loss red
    } casos[] = {{T::PorProduto, u"#f7f7f7"_s, true},
                 {T::PorFornecedor, u"#efefef"_s, true},
                 {T::PorGrupo, u"#ffffff"_s, false},
                 {T::PorTipo, u"#efefef"_s, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aba);
        f.PageControl1->setCurrentIndex(c.aba);
        auto &p = f.pagina(c.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        ASSERT_GE(p.grade->model()->rowCount(), 2);
        p.grade->setFocus();
        // The colour most of a cell is painted in.
        const auto fundos = [&](std::initializer_list<std::pair<int, int>> celulas) {
            QApplication::processEvents();
            const QImage tela = p.grade->viewport()->grab().toImage();
            QStringList nomes;
            for (const auto &[linha, coluna] : celulas) {
                const QRect r = p.grade->visualRect(p.grade->model()->index(linha, coluna));
                QHash<QRgb, int> conta;
                for (int y = r.top(); y < r.bottom(); ++y)
                    for (int x = r.left(); x < r.right(); ++x)
                        ++conta[tela.pixel(x, y)];
                QRgb mais = 0;
                for (auto i = conta.cbegin(); i != conta.cend(); ++i)
                    if (i.value() > conta.value(mais))
                        mais = i.key();
                nomes << QColor(mais).name();
            }
            return nomes.join(u' ').toStdString();
        };
        const auto esperado = [&](QStringList nomes) {
            return nomes.replaceInStrings(u"cinza"_s, c.cinza).join(u' ').toStdString();
        };
        ASSERT_EQ(p.grade->currentIndex(), p.grade->model()->index(0, 0));
        EXPECT_EQ(fundos({{0, 0}, {0, 1}, {0, 2}, {1, 1}}), esperado({u"#000080"_s, u"cinza"_s, u"cinza"_s, u"#ffffff"_s}));
        QTest::keyClick(p.grade, Qt::Key_Right);
        EXPECT_EQ(fundos({{0, 0}, {0, 1}, {0, 2}, {1, 1}}), esperado({u"cinza"_s, u"#000080"_s, u"cinza"_s, u"#ffffff"_s}));
        QTest::keyClick(p.grade, Qt::Key_Down);
        EXPECT_EQ(p.grade->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(fundos({{0, 1}, {1, 0}, {1, 1}, {1, 2}}), esperado({u"cinza"_s, u"#ffffff"_s, u"#000080"_s, u"#ffffff"_s}));
        // A Ctrl+click unselects the row; its cell is still the current one.
        QTest::mouseClick(p.grade->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          p.grade->visualRect(p.grade->model()->index(1, 1)).center());
        EXPECT_EQ(p.grade->selectionModel()->selectedRows().size(), 0);
        EXPECT_EQ(p.grade->currentIndex(), p.grade->model()->index(1, 1));
        EXPECT_EQ(fundos({{0, 1}, {1, 0}, {1, 1}, {1, 2}}), esperado({u"cinza"_s, u"#ffffff"_s, u"#000080"_s, u"#ffffff"_s}));
        if (!c.vermelho)
            continue;
        // A row at a loss standing current: its name stays red, the current
        // cell white on navy.
        const QAbstractItemModel *m = p.grade->model();
        int perda = -1;
        for (int r = 0; r < m->rowCount() && perda < 0; ++r)
            if (m->index(r, 0).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red))
                perda = r;
        ASSERT_GE(perda, 0);
        const int nome = ColunaDoTitulo(m, u"NOME"_s, Qt::UserRole);
        p.grade->setCurrentIndex(m->index(perda, 0));
        const auto vermelhos = [&](int coluna) {
            QApplication::processEvents();
            const QImage tela = p.grade->viewport()->grab().toImage();
            const QRect r = p.grade->visualRect(m->index(perda, coluna));
            int n = 0;
            for (int y = r.top(); y < r.bottom(); ++y)
                for (int x = r.left(); x < r.right(); ++x)
                    if (const QColor cor = tela.pixelColor(x, y); cor.red() > 200 && cor.green() < 80 && cor.blue() < 80)
                        ++n;
            return n;
        };
        EXPECT_GT(vermelhos(nome), 0);
        EXPECT_EQ(vermelhos(0), 0);
    }
}

// A list read again (sorted by a title or consulted anew) has at most one
// row selected: the grid draws its stripes, fonts and navy selection again
// even when several rows were selected before.
TEST_P(RankingScreenTest, AListReadAgainAfterSeveralRowsWereSelectedIsStripedAgain)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    QAbstractItemModel *m = p.grade->model();
    const int descricao = ColunaDoTitulo(m, u"Descrição"_s);
    ASSERT_GE(descricao, 0);
    const struct
    {
        const char *nome;
        std::function<void()> ler;
    } casos[] = {
        {"sorted by a title", [&] { p.grade->horizontalHeader()->sectionClicked(descricao); }},
        {"consulted anew", [&] { QTest::mouseClick(p.consultar, Qt::LeftButton); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        selecionar(p.grade, {0, 2});
        ASSERT_FALSE(m->index(0, 2).data(Qt::BackgroundRole).isValid());
        c.ler();
        ASSERT_GE(m->rowCount(), 2);
        EXPECT_LE(p.grade->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(m->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xF7));
        EXPECT_EQ(m->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_EQ(p.grade->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x00, 0x00, 0x80));
    }
}

// Each consultation starts the stripe counter again and the first row gets
// 2: the first row is grey, the second white, and so on down the grid, in
// each grid's own grey; the group grid has no stripes.
TEST_P(RankingScreenTest, EachGridHasItsOwnStripesAndTheGroupGridNone)
{
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    struct Caso
    {
        T::Aba aba;
        QVariant cinza;
        int linhas; // at least, so that both colours show where there are two
    };
    const QColor efefef(0xEF, 0xEF, 0xEF);
    const Caso casos[] = {{T::PorProduto, QColor(0xF7, 0xF7, 0xF7), 4}, {T::PorGrupo, QVariant(), 2},
                          {T::PorFornecedor, efefef, 3},                {T::PorCliente, efefef, 2},
                          {T::PorVendedor, efefef, 2},                  {T::PorCidades, efefef, 2},
                          {T::PorForma, efefef, 1},                     {T::PorTipo, efefef, 2}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.aba);
        auto &p = f.pagina(c.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        const QAbstractItemModel *m = p.grade->model();
        ASSERT_GE(m->rowCount(), c.linhas);
        QVariantList fundos, esperados;
        for (int r = 0; r < m->rowCount(); ++r) {
            fundos << m->index(r, 1).data(Qt::BackgroundRole);
            esperados << (!c.cinza.isValid() ? QVariant() : r % 2 == 0 ? c.cinza : QVariant(QColor(Qt::white)));
        }
        EXPECT_EQ(fundos, esperados);
    }
}

// The drill-down dialog draws its rows as its grid does: the stripes
// belong to the page grids, whose rows are counted for them.
TEST_P(RankingScreenTest, TheDrillDownsDrawTheirRowsWithoutStripes)
{
    VenderUmSucoAoJoao(106, 6, 1, u"2026-01-21 10:00:00"_s);
    sales::Tf_Rentabilidade &f = abrir();
    int comDuasLinhas = 0;
    QStringList fundos; // the cells with a background of their own
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        const QAbstractItemModel *m = det.DBGrid1->model();
        if (m->rowCount() >= 2)
            ++comDuasLinhas;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (const QVariant v = m->index(r, c).data(Qt::BackgroundRole); v.isValid())
                    fundos << u"%1: %2,%3 %4"_s.arg(det.lblcampo->text()).arg(r).arg(c).arg(v.value<QColor>().name());
    };
    for (int aba = sales::Tf_Rentabilidade::PorFornecedor; aba <= sales::Tf_Rentabilidade::PorTipo; ++aba) {
        SCOPED_TRACE(aba);
        auto &p = f.pagina(aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        for (QPushButton *detalhe : std::as_const(p.detalhes)) {
            p.grade->setCurrentIndex(p.grade->model()->index(0, 0));
            QTest::mouseClick(detalhe, Qt::LeftButton);
        }
    }
    EXPECT_GE(comDuasLinhas, 4);
    EXPECT_EQ(fundos, QStringList()) << fundos.size();
}

// The product grid read whole: titles and every cell, the quantity sold
// and the stock with two decimals (FEIJAO sold by two and a half kilos,
// 1,5 kilos in stock).
TEST_P(RankingScreenTest, TheProductGridShowsEachColumnInItsFormat)
{
    db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = 2.5 WHERE REGISTRO = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 1.5 WHERE CDITEM = 20 AND EMPITEM = 1 AND CDEMP = 1"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    QAbstractItemModel *m = p.grade->model();
    QStringList linhas{TitulosDaGrade(m).join(u'|')};
    for (const QStringList &l : LinhasDaGrade(m))
        linhas << l.join(u'|');
    EXPECT_EQ(linhas, (QStringList{
                          u"Pos|Código|Descrição|Fabricante|Compra|Custo|venda|Saldo|Qtd Vend|Total Venda|Qtd Peds|"
                          u"Qtd Vends|Qtd Cli|UND|% Partic|% Markup|Preço Méd"_s,
                          u"1|20|FEIJAO|TIO|12,50|15,00|16,00|1,50|2,50|38,75|1|1|1|KG|47,40|158,33|15,50"_s,
                          u"2|10|ARROZ|TIO|6,00|8,00|10,00|0,00|2,00|20,00|2|1|1|KG|24,46|150,00|10,00"_s,
                          u"3|30|SUCO D'UVA 100%|VALE|3,00|6,00|5,00|0,00|3,00|15,00|1|1|1|UN|18,35|150,00|5,00"_s,
                          u"4|40|CAFE|PILAO|0,00|0,00|8,00|0,00|1,00|8,00|1|1|1|UN|9,79|100,00|8,00"_s}));
}

TEST_P(RankingScreenTest, TheClickedTitleReadsBoldEvenOnAWorkedOutColumn)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorCidades);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    QHeaderView *h = p.grade->horizontalHeader();
    QAbstractItemModel *m = p.grade->model();
    const auto clicar = [&](int coluna) {
        const QPoint ponto(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, ponto);
    };
    const auto negritos = [&] {
        QList<int> l;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold())
                l << c;
        return l;
    };
    p.grade->resize(1600, 400);
    EXPECT_EQ(negritos(), QList<int>{});
    clicar(1); // Cidade
    EXPECT_EQ(negritos(), QList<int>{1});
    clicar(4); // % Partic: worked out, the order stays but the title is marked
    EXPECT_EQ(negritos(), QList<int>{4});
}

// The clicked title is drawn bold and the others regular, as the header
// paints them, with the first row selected as every consultation leaves
// it: each page's name title clicked, then the next title, and back.
TEST_P(RankingScreenTest, EachGridDrawsOnlyTheClickedTitleBold)
{
    sales::Tf_Rentabilidade &f = abrir();
    f.resize(1800, 800);
    using T = sales::Tf_Rentabilidade;
    for (const T::Aba aba : {T::PorFornecedor, T::PorCliente, T::PorProduto, T::PorGrupo, T::PorVendedor, T::PorCidades,
                             T::PorForma, T::PorTipo}) {
        SCOPED_TRACE(aba);
        f.PageControl1->setCurrentIndex(aba);
        auto &p = f.pagina(aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        QHeaderView *h = p.grade->horizontalHeader();
        const int nome = ColunaDoTitulo(p.grade->model(), u"NOME"_s, Qt::UserRole);
        ASSERT_GE(nome, 0);
        const int outra = nome + 1;
        ASSERT_LT(outra, p.grade->model()->columnCount());
        const auto clicar = [&](int coluna) {
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
            QApplication::processEvents();
        };
        const auto titulo = [&](int coluna) {
            return h->grab().toImage().copy(h->sectionViewportPosition(coluna), 0, h->sectionSize(coluna), h->height());
        };
        clicar(nome);
        ASSERT_EQ(p.grade->selectionModel()->selectedRows().size(), 1);
        const QImage nomeNegrito = titulo(nome), outraRegular = titulo(outra);
        clicar(outra);
        ASSERT_EQ(p.grade->selectionModel()->selectedRows().size(), 1);
        const QImage nomeRegular = titulo(nome), outraNegrito = titulo(outra);
        EXPECT_NE(nomeNegrito, nomeRegular);
        EXPECT_NE(outraNegrito, outraRegular);
        clicar(nome);
        EXPECT_EQ(titulo(nome), nomeNegrito);
        EXPECT_EQ(titulo(outra), outraRegular);
    }
}

// The payment types are read in order of their name: a first click on that
// title sorts ascending (the order stays), the next one descending.
TEST_P(RankingScreenTest, AFirstClickOnTheTitleTheListWasReadByIsAscending)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorTipo);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->headerData(1, Qt::Horizontal).toString(), u"Tipo de Pagamento"_s);
    p.grade->resize(1600, 400);
    QHeaderView *h = p.grade->horizontalHeader();
    const QPoint titulo(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
    QList<QStringList> ordens{ColunaDaGrade(p.grade->model(), 1)};
    for (int vez = 0; vez < 3; ++vez) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, titulo);
        ordens << ColunaDaGrade(p.grade->model(), 1);
    }
    const QStringList ascendente{u"CARTAO"_s, u"DINHEIRO"_s}, descendente{u"DINHEIRO"_s, u"CARTAO"_s};
    EXPECT_EQ(ordens, (QList<QStringList>{ascendente, ascendente, descendente, ascendente}));
}

// "Pos" is the row's place: its title orders the grid by it, ascending
// first, then descending; the place stays with its row.
TEST_P(RankingScreenTest, ThePlacesTitleOrdersTheGridByThePlace)
{
    sales::Tf_Rentabilidade &f = abrir();
    const struct
    {
        sales::Tf_Rentabilidade::Aba aba;
        int nome;
    } paginas[] = {{sales::Tf_Rentabilidade::PorProduto, 2}, {sales::Tf_Rentabilidade::PorFornecedor, 2},
                   {sales::Tf_Rentabilidade::PorVendedor, 2}, {sales::Tf_Rentabilidade::PorCidades, 1}};
    for (const auto &pg : paginas) {
        SCOPED_TRACE(pg.aba);
        auto &p = f.pagina(pg.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        ASSERT_EQ(p.grade->model()->headerData(0, Qt::Horizontal).toString(), u"Pos"_s);
        const auto ordem = [&] {
            QStringList l;
            for (const QStringList &linha : LinhasDaGrade(p.grade->model()))
                l << linha.at(0) + u' ' + linha.at(pg.nome);
            return l;
        };
        const QStringList consultada = ordem();
        ASSERT_GE(consultada.size(), 2);
        QStringList invertida = consultada;
        std::reverse(invertida.begin(), invertida.end());
        p.grade->resize(1600, 400);
        QHeaderView *h = p.grade->horizontalHeader();
        const QPoint titulo(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, titulo);
        EXPECT_EQ(ordem(), consultada);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, titulo);
        EXPECT_EQ(ordem(), invertida);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, titulo);
        EXPECT_EQ(ordem(), consultada);
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// Past the first page read: 450 products above the fixture's (10450 the
// best sold, 10351 the hundredth, 10350 the first shown 0, CAFE the last),
// ordered by their place as shown, read to the end each once: ascending,
// the rows shown 0 come first, in their ranking's order; descending, last.
TEST_P(RankingScreenTest, ThePlacesTitleReadsEveryPageOfTheProductsOnce)
{
    sales::Tf_Rentabilidade *f = nullptr;
    auto &p = ProdutosAlemDaPrimeiraPagina(f);
    QAbstractItemModel *m = p.grade->model();
    p.grade->resize(1600, 400);
    QHeaderView *h = p.grade->horizontalHeader();
    const QPoint titulo(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, h->height() / 2);
    struct Caso
    {
        const char *nome;
        bool descendente;
        QList<int> linhas;
        QStringList vistas; // "place code" of those rows
    };
    const Caso casos[] = {
        {"ascending", false, {0, 353, 354, 453}, {u"0 10350"_s, u"0 40"_s, u"1 10450"_s, u"100 10351"_s}},
        {"descending", true, {0, 99, 100, 453}, {u"100 10351"_s, u"1 10450"_s, u"0 10350"_s, u"0 40"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, titulo);
        while (m->canFetchMore({}))
            m->fetchMore({});
        const QStringList lugares = ColunaDaGrade(m, 0);
        const QStringList codigos = ColunaDaGrade(m, 1);
        ASSERT_EQ(codigos.size(), 454);
        EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 454) << "each product once";
        QStringList vistas;
        for (int r : c.linhas)
            vistas << lugares.at(r) + u' ' + codigos.at(r);
        EXPECT_EQ(vistas.join(u'|').toStdString(), c.vistas.join(u'|').toStdString());
        QList<int> numeros;
        for (const QString &l : lugares)
            numeros << l.toInt();
        if (c.descendente)
            std::reverse(numeros.begin(), numeros.end());
        EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end())) << "the places in the order they are shown";
    }
}

// The place's title reorders the rows the consultation read; a number's
// title clicked after it still orders them by value (a quantity of 10
// after 9, an exact decimal on PostgreSQL), as on the first click.
TEST_P(RankingScreenTest, ANumbersTitleClickedAfterThePlacesOrdersByValue)
{
    VenderProdutos(450, u"1"_s);
    db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = CDITEM_IV - 10000 WHERE CDITEM_IV > 10000"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QAbstractItemModel *m = p.grade->model();
    const int qtde = ColunaDoTitulo(m, u"Qtd Vend"_s);
    ASSERT_GE(qtde, 0);
    const auto quantidades = [&] {
        QList<double> l;
        for (const QString &t : ColunaLidaAteOFim(m, qtde))
            l << NumeroMostrado(t);
        return l;
    };
    struct Caso
    {
        const char *nome;
        QList<int> antes; // titles clicked first
        bool descendente;
    };
    const Caso casos[] = {
        {"the place, then the quantity", {0}, false},
        {"the place twice, then the quantity", {0, 0}, false},
        {"the place, then the quantity twice", {0, qtde}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        for (int t : c.antes)
            p.grade->horizontalHeader()->sectionClicked(t);
        p.grade->horizontalHeader()->sectionClicked(qtde);
        QList<double> lidas = quantidades();
        ASSERT_EQ(lidas.size(), 454);
        EXPECT_TRUE(lidas.contains(9.0) && lidas.contains(10.0) && lidas.contains(450.0));
        if (c.descendente)
            std::reverse(lidas.begin(), lidas.end());
        EXPECT_TRUE(std::is_sorted(lidas.begin(), lidas.end())) << lidas.first() << " … " << lidas.last();
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

TEST_P(RankingScreenTest, TotalItensSumsTheQuantityOfTheHundredBestProductsOnly)
{
    // 150 products sold once each, every one above the fixture's sales.
    VenderProdutos(150, u"1000 + i"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_GT(p.grade->model()->rowCount(), 100);
    QLabel *total = rotulo("lbTotaItensProd");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), u"100,00"_s) << "the 101st product and later are not counted";
}

// 150 suppliers, groups and customers of their own, each above every sale
// of the fixture and each above the next: the supplier and customer pages
// number their first 100 rows (1 to 100, the rest 0), the group page every
// row.
TEST_P(RankingScreenTest, TheSupplierAndCustomerPagesNumberTheirFirstHundredRowsAndTheGroupPageAll)
{
    const QString serie = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "_s;
    for (const QString &sql :
         {u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) "_s + serie + u"SELECT 1000 + i, 1, 'FORNECEDOR' FROM n"_s,
          u"INSERT INTO T_GRITENS (CDGRU, DEGRU) "_s + serie + u"SELECT 1000 + i, 'GRUPO' FROM n"_s,
          u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, SERVICOSN, CDGRUIT, CDFOR, EMPFOR) "_s + serie
              + u"SELECT 10000 + i, 1, 'PRODUTO', 'UN', 'N', 1000 + i, 1000 + i, 1 FROM n"_s,
          u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) "_s + serie + u"SELECT 1000 + i, 1, 'CLIENTE' FROM n"_s,
          u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDTPG_V, STATUS_V, RESTRINGE_V, "
          "TOTVEN_V, EMISVEN_V) "_s
              + serie + u"SELECT 1000 + i, 1, 1000 + i, 1, 6, 1, 'E', 'N', 1000 + i, '2026-01-20 10:00:00' FROM n"_s,
          u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
          "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, CDVEN_IV, SERVICOSN_IV) "_s
              + serie + u"SELECT 1000 + i, 1000 + i, 1, 1, 10000 + i, 1, 1, 1000 + i, 0, 'S', 0.5, 6, 'N' FROM n"_s})
        db().command(sql);
    sales::Tf_Rentabilidade &f = abrir();
    struct Caso
    {
        int pagina;
        int numerados; // 0: every row
        int total;     // the column of the row's total
    };
    for (const Caso c : {Caso{sales::Tf_Rentabilidade::PorFornecedor, 100, 7},
                         Caso{sales::Tf_Rentabilidade::PorCliente, 100, 4}, Caso{sales::Tf_Rentabilidade::PorGrupo, 0, 4},
                         Caso{sales::Tf_Rentabilidade::PorProduto, 100, 9}}) {
        SCOPED_TRACE(c.pagina);
        f.PageControl1->setCurrentIndex(c.pagina);
        auto &p = f.pagina(c.pagina);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        QAbstractItemModel *m = p.grade->model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        ASSERT_GE(m->rowCount(), 152);
        ASSERT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Pos"_s);
        QStringList erradas;
        for (int r = 0; r < m->rowCount(); ++r) {
            const int esperado = c.numerados == 0 || r < c.numerados ? r + 1 : 0;
            if (celula(p.grade, r, 0) != QString::number(esperado))
                erradas << u"%1: %2"_s.arg(r + 1).arg(celula(p.grade, r, 0));
        }
        EXPECT_TRUE(erradas.isEmpty()) << erradas.mid(0, 5).join(u", "_s).toStdString();
        EXPECT_EQ(celula(p.grade, 0, c.total), u"1.150,00"_s) << "the 150th, sold for 1.150,00, comes first";
        EXPECT_EQ(celula(p.grade, 99, c.total), u"1.051,00"_s);
        EXPECT_EQ(celula(p.grade, 100, c.total), u"1.050,00"_s);
    }
}

// The supplier page numbers its first hundred rows, the 101st and later
// "0"; the group page numbers every row.
TEST_P(RankingScreenTest, TheSupplierPageNumbersAHundredRowsAndTheGroupPageEveryOne)
{
    // 101 products sold once each, each of a supplier and a group of its own.
    VenderProdutos(101, u"1000 + i"_s);
    db().command(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 101) "
                 "INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) SELECT 10000 + i, 1, 'FORNECEDOR' FROM n"_s);
    db().command(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 101) "
                 "INSERT INTO T_GRITENS (CDGRU, DEGRU) SELECT 10000 + i, 'GRUPO' FROM n"_s);
    db().command(u"UPDATE T_ITENS SET CDFOR = CDITEM, EMPFOR = 1, CDGRUIT = CDITEM WHERE CDITEM > 10000"_s);
    sales::Tf_Rentabilidade &f = abrir();
    for (const auto &[aba, linhas, centesima, seguinte] :
         {std::tuple{sales::Tf_Rentabilidade::PorFornecedor, 104, u"100"_s, u"0"_s},
          std::tuple{sales::Tf_Rentabilidade::PorGrupo, 103, u"100"_s, u"101"_s}}) {
        SCOPED_TRACE(aba);
        auto &p = f.pagina(aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        while (p.grade->model()->canFetchMore({}))
            p.grade->model()->fetchMore({});
        ASSERT_EQ(p.grade->model()->rowCount(), linhas);
        EXPECT_EQ(celula(p.grade, 0, 0), u"1"_s);
        EXPECT_EQ(celula(p.grade, 99, 0), centesima);
        EXPECT_EQ(celula(p.grade, 100, 0), seguinte);
        EXPECT_EQ(celula(p.grade, linhas - 1, 0), seguinte == u"0" ? u"0"_s : QString::number(linhas));
    }
}

TEST_P(RankingScreenTest, KeysLookupsAndDigitOnlyFields)
{
    sales::Tf_Rentabilidade &f = abrir();
    // Enter walks the period and then to the active page's consult button.
    f.PageControl1->setCurrentIndex(sales::Tf_Rentabilidade::PorCidades);
    f.medtini->setFocus();
    QTest::keyClick(f.medtini, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.medtfin);
    QTest::keyClick(f.medtfin, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.pagina(sales::Tf_Rentabilidade::PorCidades).consultar);

    f.PageControl1->setCurrentIndex(sales::Tf_Rentabilidade::PorCliente);
    QLineEdit *item = f.campo(u"edtItem"_s);
    QLineEdit *tipo = f.campo(u"edtTpgto"_s);
    item->setFocus();
    QTest::keyClick(item, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tipo);
    tipo->setText(u"3"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(tipo, Qt::Key_A);
    EXPECT_EQ(tipo->text(), u"3"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});

    // F2 in the salesperson field: the lookup's code, the name beside it.
    f.PageControl1->setCurrentIndex(sales::Tf_Rentabilidade::PorFornecedor);
    QLineEdit *ven = f.campo(u"edtven1"_s);
    ven->setFocus();
    dialogos.resposta = u"6"_s;
    QTest::keyClick(ven, Qt::Key_F2);
    EXPECT_EQ(ven->text(), u"6"_s);
    EXPECT_EQ(dialogos.consultas.last(), u"t_vende"_s);
    EXPECT_EQ(rotulo("lbvendeFor")->text(), u"CAIO"_s);
    // A lookup that returns nothing empties the field.
    dialogos.resposta.clear();
    QTest::mouseClick(f.findChild<QPushButton *>(u"btn8"_s), Qt::LeftButton);
    EXPECT_EQ(ven->text(), QString());

    // Each lookup button of the supplier, customer and group pages opens
    // its own table and puts the code in its field.
    struct Busca
    {
        sales::Tf_Rentabilidade::Aba aba;
        const char *botao, *campo, *tabela;
    };
    const Busca buscas[] = {
        {sales::Tf_Rentabilidade::PorCliente, "btn9", "edtven2", "t_vende"},
        {sales::Tf_Rentabilidade::PorCliente, "SpeedButton29", "edtItem", "t_itens"},
        {sales::Tf_Rentabilidade::PorCliente, "SpeedButton30", "edtTpgto", "t_tpgto"},
        {sales::Tf_Rentabilidade::PorCliente, "SpeedButton35", "edtCdcliCLI", "t_cli"},
        {sales::Tf_Rentabilidade::PorGrupo, "btn12", "edtven4", "t_vende"},
    };
    for (const Busca &b : buscas) {
        SCOPED_TRACE(b.botao);
        f.PageControl1->setCurrentIndex(b.aba);
        auto *botao = f.findChild<QPushButton *>(QString::fromLatin1(b.botao));
        ASSERT_NE(botao, nullptr);
        dialogos.resposta = u"5"_s;
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(dialogos.consultas.last(), QString::fromLatin1(b.tabela));
        EXPECT_EQ(f.campo(QString::fromLatin1(b.campo))->text(), u"5"_s);
    }
    EXPECT_EQ(rotulo("lbvendeGRU")->text(), u"ANA"_s);
}

// A salesperson code typed and left on the supplier and group pages names
// its salesperson beside the field; a code of nobody leaves the name that
// was there.
TEST_P(RankingScreenTest, ATypedSalespersonCodeNamesItsSalespersonAndAnUnknownOneKeepsTheName)
{
    sales::Tf_Rentabilidade &f = abrir();
    const struct
    {
        int aba;
        const char *campo, *rotulo;
        QString codigo, nome;
    } casos[] = {{sales::Tf_Rentabilidade::PorFornecedor, "edtven1", "lbvendeFor", u"5"_s, u"ANA"_s},
                 {sales::Tf_Rentabilidade::PorGrupo, "edtven4", "lbvendeGRU", u"6"_s, u"CAIO"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        f.PageControl1->setCurrentIndex(c.aba);
        QLineEdit *e = f.campo(QString::fromLatin1(c.campo));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(rotulo(c.rotulo)->text(), QString());
        e->setFocus();
        QTest::keyClicks(e, c.codigo);
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), e);
        EXPECT_EQ(rotulo(c.rotulo)->text(), c.nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, u"99"_s);
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(rotulo(c.rotulo)->text(), c.nome) << "no salesperson 99: the label keeps its text";
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// Every lookup of the filter fields, by its "F2" button and, where the
// field takes it, by the F2 key: the table with its description titled
// "Descrição" and its code titled "Código", the code that comes back
// written into the field (none empties it) and the focus on the field.
TEST_P(RankingScreenTest, EveryFilterLookupShowsDescriptionAndCodeAndFillsItsField)
{
    using T = sales::Tf_Rentabilidade;
    sales::Tf_Rentabilidade &f = abrir();
    const struct
    {
        int aba;
        const char *campo, *tabela, *descricao, *codigo;
        bool teclaF2;
        // The button's own name where the page gives it one; otherwise the
        // field's name followed by "F2".
        const char *botao = nullptr;
    } casos[] = {
        {T::PorFornecedor, "edtven1", "t_vende", "deven", "cdven", true, "btn8"},
        {T::PorCliente, "edtven2", "t_vende", "deven", "cdven", true, "btn9"},
        {T::PorCliente, "edtItem", "t_itens", "deitem", "cditem", true, "SpeedButton29"},
        {T::PorCliente, "edtTpgto", "t_tpgto", "detpg", "cdtpg", true, "SpeedButton30"},
        {T::PorCliente, "edtCdcliCLI", "t_cli", "decli", "cdcli", true, "SpeedButton35"},
        {T::PorGrupo, "edtven4", "t_vende", "deven", "cdven", true, "btn12"},
        {T::PorProduto, "edt10", "t_vende", "deven", "cdven", false, "SpeedButton3"},
        {T::PorProduto, "edt4", "t_gritens", "degru", "cdgru", false, "SpeedButton2"},
        {T::PorProduto, "Edit9", "t_subgr", "desub", "cdsub", false, "SpeedButton25"},
        {T::PorProduto, "edtTpgtoItem", "t_tpgto", "detpg", "cdtpg", true, "SpeedButton31"},
        {T::PorVendedor, "edtTpgtoVend", "t_tpgto", "detpg", "cdtpg", true, "SpeedButton32"},
        {T::PorVendedor, "edtCliVend", "t_cli", "decli", "cdcli", false, "SpeedButton33"},
        {T::PorVendedor, "edtVenVend", "t_vende", "deven", "cdven", false, "SpeedButton34"},
        {T::PorTipo, "Edit10", "t_vende", "deven", "cdven", false, "SpeedButton26"},
    };
    const QStringList titulos{u"Descrição"_s, u"Código"_s};
    for (const auto &c : casos) {
        const QString nome = QString::fromLatin1(c.campo);
        SCOPED_TRACE(nome.toStdString());
        f.PageControl1->setCurrentIndex(c.aba);
        QLineEdit *e = f.campo(nome);
        ASSERT_NE(e, nullptr);
        auto *botao = f.findChild<QPushButton *>(c.botao ? QString::fromLatin1(c.botao) : nome + u"F2"_s);
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), u"F2"_s);
        const auto conferir = [&](const QString &codigo) {
            ASSERT_FALSE(dialogos.pedidos.isEmpty());
            const shell::PedidoDeConsulta &p = dialogos.pedidos.last();
            EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela));
            EXPECT_EQ(p.campos, (QStringList{QString::fromLatin1(c.descricao), QString::fromLatin1(c.codigo)}));
            EXPECT_EQ(p.titulos, titulos);
            EXPECT_EQ(p.campoRetorno, QString::fromLatin1(c.codigo));
            EXPECT_EQ(e->text(), codigo);
            EXPECT_EQ(QApplication::focusWidget(), e);
        };
        e->setText(u"9"_s);
        f.medtini->setFocus();
        dialogos.resposta = u"42"_s;
        dialogos.pedidos.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        conferir(u"42"_s);
        dialogos.resposta.clear();
        dialogos.pedidos.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        conferir(QString());
        if (c.teclaF2) {
            dialogos.resposta = u"17"_s;
            dialogos.pedidos.clear();
            e->setFocus();
            QTest::keyClick(e, Qt::Key_F2);
            conferir(u"17"_s);
        }
        e->clear();
    }
    // The customer page's city has no lookup.
    f.PageControl1->setCurrentIndex(T::PorCliente);
    dialogos.pedidos.clear();
    f.campo(u"Edit8"_s)->setFocus();
    QTest::keyClick(f.campo(u"Edit8"_s), Qt::Key_F2);
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(f.findChild<QPushButton *>(u"Edit8F2"_s), nullptr);
}

TEST_P(RankingScreenTest, BadDatesAndCodesAreRefusedAndTheGridStays)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorCliente);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->rowCount(), 2);
    f.campo(u"edtven2"_s)->setText(u"5x"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"\rInforme somente números!"_s);
    EXPECT_EQ(p.grade->model()->rowCount(), 2);
    f.campo(u"edtven2"_s)->clear();
    f.medtfin->setText(u"32/01/2026"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Data Inválida"_s);
    EXPECT_EQ(p.grade->model()->rowCount(), 2);
    EXPECT_EQ(rotulo("lbl35")->text(), u"58,50"_s);
}

// Leaving a period field that holds no date says so and returns to it;
// a date that is one lets the focus go.
TEST_P(RankingScreenTest, LeavingADateFieldThatIsNoDateReturnsToIt)
{
    sales::Tf_Rentabilidade &f = abrir();
    QLineEdit *cliente = f.campo(u"edtCdcliCLI"_s);
    f.PageControl1->setCurrentIndex(sales::Tf_Rentabilidade::PorCliente);
    for (QLineEdit *data : {f.medtini, f.medtfin}) {
        caixas.clear();
        data->setFocus();
        data->setText(u"30/02/2026"_s);
        caixas.answer(u"OK"_s);
        cliente->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(caixas.texts(), QStringList{u"Data Inválida"_s}) << data->objectName().toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), data) << data->objectName().toStdString();
        data->setText(u"28/02/2026"_s);
        caixas.clear();
        cliente->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_TRUE(caixas.texts().isEmpty()) << data->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), cliente);
    }
}

TEST_P(RankingScreenTest, PeriodButtonsMoveAMonthAndConsult)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorVendedor);
    QTest::mouseClick(p.avancar, Qt::LeftButton);
    EXPECT_EQ(f.medtini->text(), u"01/02/2026"_s);
    EXPECT_EQ(f.medtfin->text(), u"28/02/2026"_s);
    EXPECT_EQ(rotulo("Label23")->text(), u"50,00"_s) << "sale 103 of 01/02";
    QTest::mouseClick(p.voltar, Qt::LeftButton);
    EXPECT_EQ(f.medtfin->text(), u"31/01/2026"_s);
    EXPECT_EQ(rotulo("Label23")->text(), u"58,50"_s);
    ASSERT_EQ(p.grade->model()->rowCount(), 2);
    EXPECT_EQ(celula(p.grade, 0, 2), u"ANA"_s);
}

// Each page's own pair of one-month buttons moves the shared period and
// consults that page only: its total is the new month's, the other pages'
// totals stay as they were.
TEST_P(RankingScreenTest, EveryPagesMonthButtonsMoveThePeriodAndConsultThatPage)
{
    using T = sales::Tf_Rentabilidade;
    const struct
    {
        int aba;
        const char *voltar, *avancar, *total;
    } casos[] = {
        {T::PorFornecedor, "SpeedButton10", "SpeedButton11", "lbltot"},
        {T::PorCliente, "SpeedButton12", "SpeedButton13", "lbl35"},
        {T::PorProduto, "SpeedButton15", "SpeedButton16", "lbTotalVendProd"},
        {T::PorGrupo, "SpeedButton17", "SpeedButton18", "lbl27"},
        {T::PorVendedor, "SpeedButton19", "SpeedButton20", "Label23"},
        {T::PorCidades, "SpeedButton21", "SpeedButton22", "Label45"},
        {T::PorForma, "SpeedButton23", "SpeedButton24", "Label57"},
        {T::PorTipo, "SpeedButton27", "SpeedButton28", "Label80"},
    };
    // The payment-type page sums what the till took: sale 103's cash too.
    db().command(u"INSERT INTO T_PGCAIXA (REGISTRO, CDEMP, NRVEN, EMPVEN, CDTPG, VALOR, TIPO) "
                 "VALUES (5, 1, 103, 1, 1, 50, 'V')"_s);
    sales::Tf_Rentabilidade &f = abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.avancar);
        f.medtini->setText(u"01/01/2026"_s);
        f.medtfin->setText(u"31/01/2026"_s);
        f.PageControl1->setCurrentIndex(c.aba);
        QStringList outras;
        for (const auto &o : casos)
            if (o.aba != c.aba)
                outras << rotulo(o.total)->text();
        auto *avancar = f.findChild<QPushButton *>(QString::fromLatin1(c.avancar));
        auto *voltar = f.findChild<QPushButton *>(QString::fromLatin1(c.voltar));
        ASSERT_NE(avancar, nullptr);
        ASSERT_NE(voltar, nullptr);
        EXPECT_EQ(avancar->parentWidget(), f.pagina(c.aba).aba);
        EXPECT_EQ(voltar->parentWidget(), f.pagina(c.aba).aba);
        QTest::mouseClick(avancar, Qt::LeftButton);
        EXPECT_EQ(f.medtini->text(), u"01/02/2026"_s);
        EXPECT_EQ(f.medtfin->text(), u"28/02/2026"_s);
        EXPECT_EQ(rotulo(c.total)->text(), u"50,00"_s) << "sale 103 of 01/02";
        QTest::mouseClick(voltar, Qt::LeftButton);
        EXPECT_EQ(f.medtini->text(), u"01/01/2026"_s);
        EXPECT_EQ(f.medtfin->text(), u"31/01/2026"_s);
        EXPECT_EQ(rotulo(c.total)->text(), u"58,50"_s);
        QTest::mouseClick(voltar, Qt::LeftButton);
        EXPECT_EQ(f.medtini->text(), u"01/12/2025"_s);
        EXPECT_EQ(f.medtfin->text(), u"31/12/2025"_s);
        EXPECT_EQ(rotulo(c.total)->text(), u"0,00"_s) << "no sale in December";
        QStringList depois;
        for (const auto &o : casos)
            if (o.aba != c.aba)
                depois << rotulo(o.total)->text();
        EXPECT_EQ(depois, outras) << "the other pages keep their totals";
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

TEST_P(RankingScreenTest, ChartsTakeTwoToTwentyOneRows)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    selecionar(p.grade, {0});
    caixas.answer(u"OK"_s);
    QTest::mouseClick(p.grafico, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Selecione mais de 01 registro para montar o gráfico!"_s);
    EXPECT_TRUE(dialogos.graficos.isEmpty());
    selecionar(p.grade, {2, 0});
    QTest::mouseClick(p.grafico, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    const shell::GraficoDemonstrativo &g = dialogos.graficos.first();
    EXPECT_EQ(g.titulos, (QStringList{u"Ranking de vendas por fornecedores"_s, u"Período de 01/01/2026 a 31/01/2026"_s}));
    ASSERT_EQ(g.pontos.size(), 2);
    EXPECT_EQ(g.pontos.at(0).rotulo, u"BETA"_s);
    EXPECT_EQ(g.pontos.at(0).valor, 30.5);
    EXPECT_EQ(g.pontos.at(1).rotulo, u"NÃO INFORMADO"_s);
    EXPECT_EQ(g.pontos.at(0).cor, sales::Tf_Rentabilidade::Cor(1));
    EXPECT_EQ(sales::Tf_Rentabilidade::Cor(21), QColor(0xA6, 0xCA, 0xF0)) << "sky blue";

    // 22 rows are refused.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) "
                 "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1021) "
                 "SELECT i, 1, 'CLIENTE' FROM n"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, STATUS_V, RESTRINGE_V, EMISVEN_V) "
                 "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1021) "
                 "SELECT i, 1, i, 1, 5, 'E', 'N', '2026-01-20 10:00:00' FROM n"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                 "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, CDVEN_IV, SERVICOSN_IV) "
                 "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1021) "
                 "SELECT i, i, 1, 1, 10, 1, 1, 2, 0, 'S', 1, 5, 'N' FROM n"_s);
    auto &c = f.pagina(sales::Tf_Rentabilidade::PorCliente);
    QTest::mouseClick(c.consultar, Qt::LeftButton);
    ASSERT_EQ(c.grade->model()->rowCount(), 24);
    c.grade->selectAll();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(c.grafico, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Selecione até 20 registro para montar o gráfico!"_s);
    selecionar(c.grade, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    QTest::mouseClick(c.grafico, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 2);
    EXPECT_EQ(dialogos.graficos.last().pontos.size(), 21);
    EXPECT_EQ(dialogos.graficos.last().pontos.last().cor, QColor(0xA6, 0xCA, 0xF0));
}

TEST_P(RankingScreenTest, GridSearchFindsTheFirstRowBeginningWithTheText)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    f.pedirTexto = [](const QString &rotulo) {
        EXPECT_EQ(rotulo, u"Fornecedor"_s);
        return u"alf"_s;
    };
    p.grade->setCurrentIndex(p.grade->model()->index(0, 2));
    QTest::keyClick(p.grade, Qt::Key_F2);
    EXPECT_EQ(p.grade->currentIndex().row(), 1);
    // F2 on a number column does nothing.
    f.pedirTexto = [](const QString &) -> QString {
        ADD_FAILURE() << "no search on a number";
        return {};
    };
    p.grade->setCurrentIndex(p.grade->model()->index(0, 7));
    QTest::keyClick(p.grade, Qt::Key_F2);
    EXPECT_EQ(p.grade->currentIndex().row(), 0);
}

// The search moves the current row only: rows selected for a chart or a
// purchase stay selected; a single selected row follows the row found.
TEST_P(RankingScreenTest, GridSearchKeepsSeveralSelectedRows)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    const int descricao = ColunaDoTitulo(p.grade->model(), u"Descrição"_s);
    ASSERT_EQ(p.grade->model()->rowCount(), 4); // ARROZ, FEIJAO, SUCO, CAFE
    const struct
    {
        const char *valor;
        QList<int> antes;
        int achada;
        QList<int> depois;
    } casos[] = {{"caf", {0, 1, 2}, 3, {0, 1, 2}}, {"suc", {0}, 2, {2}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        p.grade->setCurrentIndex(p.grade->model()->index(c.antes.first(), descricao));
        selecionar(p.grade, c.antes);
        f.pedirTexto = [&c](const QString &) { return QString::fromLatin1(c.valor); };
        QTest::keyClick(p.grade, Qt::Key_F2);
        EXPECT_EQ(p.grade->currentIndex().row(), c.achada);
        QList<int> selecionadas;
        for (const QModelIndex &i : p.grade->selectionModel()->selectedRows())
            selecionadas << i.row();
        std::sort(selecionadas.begin(), selecionadas.end());
        EXPECT_EQ(selecionadas, c.depois);
    }
}

// F2 asks in the box ".:: Pesquisa" with the column's title: a text typed
// and confirmed by Enter moves to the first row beginning with it; Esc, even
// over a typed text, leaves the row where it was.
TEST_P(RankingScreenTest, GridSearchAsksInItsBoxAndEscLeavesTheRow)
{
    test::ModalGuard modais;
    modais.allow("QProgressDialog");
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(celula(p.grade, 0, 2), u"ARROZ"_s);
    // From the row where it starts: an empty value confirmed is one every
    // row begins with, the first.
    const struct
    {
        const char *digitado;
        Qt::Key tecla;
        int linha;
        const char *achado;
    } casos[] = {{"feij", Qt::Key_Return, 0, "FEIJAO"},
                 {"", Qt::Key_Escape, 0, "ARROZ"},
                 {"su", Qt::Key_Escape, 0, "ARROZ"},
                 {"", Qt::Key_Return, 2, "ARROZ"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        QString titulo, rotulo;
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            titulo = d->windowTitle();
            rotulo = d->labelText();
            QLineEdit *e = d->findChild<QLineEdit *>();
            ASSERT_TRUE(e);
            QTest::keyClicks(e, QString::fromLatin1(c.digitado));
            QTest::keyClick(e, c.tecla);
        });
        p.grade->setCurrentIndex(p.grade->model()->index(c.linha, 2));
        QTest::keyClick(p.grade, Qt::Key_F2);
        EXPECT_EQ(titulo, u".:: Pesquisa"_s);
        EXPECT_EQ(rotulo, u"Descrição"_s);
        EXPECT_EQ(p.grade->currentIndex().data().toString(), QString::fromLatin1(c.achado));
        EXPECT_EQ(p.grade->currentIndex().column(), 2);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The search belongs to the page grids: F2 on the grid of a drill-down (a
// supplier's items, whose keys the screen also reads for F10) asks nothing
// and leaves the row.
TEST_P(RankingScreenTest, F2OnADrillDownsGridSearchesNothing)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0)); // BETA: SUCO and FEIJAO
    int perguntas = 0;
    f.pedirTexto = [&](const QString &) {
        ++perguntas;
        return u"fei"_s;
    };
    int linha = -1;
    f.mostrarDetalhe = [&](QDialog &d) {
        QTableView *g = static_cast<Tf_detalheCons &>(d).DBGrid1;
        ASSERT_EQ(g->model()->index(0, 1).data().toString(), u"SUCO D'UVA 100%"_s);
        g->setCurrentIndex(g->model()->index(0, 1));
        QTest::keyClick(g, Qt::Key_F2);
        linha = g->currentIndex().row();
    };
    QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton); // "Itens"
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(linha, 0);
}

// Past the rows read so far: 450 products sold above the fixture's put
// ARROZ among the last rows, beyond the first page; F2 finds it there, and
// a text no row begins with leaves the row where it was.
TEST_P(RankingScreenTest, GridSearchReadsOnPastTheRowsShownAndStaysWithoutAMatch)
{
    sales::Tf_Rentabilidade *f = nullptr;
    auto &p = ProdutosAlemDaPrimeiraPagina(f);
    QAbstractItemModel *m = p.grade->model();
    const int descricao = ColunaDoTitulo(m, u"Descrição"_s);
    ASSERT_GE(descricao, 0);
    const struct
    {
        const char *valor, *achado;
    } casos[] = {{"arr", "ARROZ"}, {"xyz", "PRODUTO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        f->pedirTexto = [&c](const QString &rotulo) {
            EXPECT_EQ(rotulo, u"Descrição"_s);
            return QString::fromLatin1(c.valor);
        };
        p.grade->setCurrentIndex(m->index(0, descricao));
        QTest::keyClick(p.grade, Qt::Key_F2);
        EXPECT_EQ(p.grade->currentIndex().data().toString(), QString::fromLatin1(c.achado));
        EXPECT_EQ(p.grade->currentIndex().row() > 0, std::string(c.valor) == "arr");
    }
}

// The product list ordered by "Fabricante", which the 450 products past the
// first four lack, is read whole either way on both databases: the
// brandless ones first ascending and last descending, by code. The grid as
// it scrolls, the F2 search and the spreadsheet each reach every product.
TEST_P(RankingScreenTest, AListOrderedByATitleSomeRowsLackIsReadWhole)
{
    sales::Tf_Rentabilidade *f = nullptr;
    auto &p = ProdutosAlemDaPrimeiraPagina(f);
    QAbstractItemModel *m = p.grade->model();
    const int codigo = ColunaDoTitulo(m, u"Código"_s), descricao = ColunaDoTitulo(m, u"Descrição"_s),
              fabricante = ColunaDoTitulo(m, u"Fabricante"_s);
    ASSERT_GE(std::min({codigo, descricao, fabricante}), 0);
    QTemporaryDir pasta;
    const struct
    {
        const char *nome;
        QString primeiro, ultimo;
        int cafe; // CAFE's row, of PILAO
    } casos[] = {{"ascending", u"10001"_s, u"30"_s, 450}, {"descending", u"30"_s, u"10450"_s, 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        p.grade->horizontalHeader()->sectionClicked(fabricante);
        ASSERT_GT(m->rowCount(), 0);
        EXPECT_EQ(celula(p.grade, 0, codigo), c.primeiro);
        f->pedirTexto = [](const QString &) { return u"caf"_s; };
        p.grade->setCurrentIndex(m->index(0, descricao));
        QTest::keyClick(p.grade, Qt::Key_F2);
        EXPECT_EQ(p.grade->currentIndex().row(), c.cafe);
        EXPECT_EQ(p.grade->currentIndex().data().toString(), u"CAFE"_s);
        EXPECT_TRUE(p.modelo->LerTudo());
        ASSERT_EQ(m->rowCount(), 454);
        EXPECT_EQ(celula(p.grade, 453, codigo), c.ultimo);
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.nome) + u".xlsx"_s);
        caixas.chooseFile(arquivo);
        caixas.answer(u"Não"_s);
        QTest::mouseClick(p.excel, Qt::LeftButton);
        const QJsonArray linhas = LinhasDaPlanilha(arquivo);
        ASSERT_EQ(linhas.size(), 455);
        EXPECT_EQ(linhas.at(454).toArray().at(codigo).toArray().at(1).toInt(), c.ultimo.toInt());
    }
    const QString gerada = u"Planilha gerada com sucesso!\nDeseja abrir a planilha agora?"_s;
    EXPECT_EQ(caixas.texts(), (QStringList{gerada, gerada}));
}

// A list keeps the rows its consultation read: with its reading connection
// lost since, the search and the drill-down's spreadsheet still reach its
// last row, and nothing is asked of the database. A page that cannot be
// read (a list given a reader that fails) leaves the rows read as they are
// and says why, once.
TEST_P(RankingScreenTest, AListReadsOnFromItsConsultationsRowsAndAPageThatFailsKeepsTheRowsRead)
{
    {
        SCOPED_TRACE("the product grid's search");
        sales::Tf_Rentabilidade *f = nullptr;
        auto &p = ProdutosAlemDaPrimeiraPagina(f);
        QAbstractItemModel *m = p.grade->model();
        const int descricao = ColunaDoTitulo(m, u"Descrição"_s);
        ASSERT_GE(descricao, 0);
        contexto.DM().ConexaoDeConsulta().unconfigure();
        f->pedirTexto = [](const QString &) { return u"xyz"_s; };
        p.grade->setCurrentIndex(m->index(1, descricao));
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        QTest::keyClick(p.grade, Qt::Key_F2);
        EXPECT_EQ(p.grade->currentIndex().row(), 1);
        EXPECT_EQ(m->rowCount(), 454);
        EXPECT_EQ(caixas.texts(), QStringList{});
    }
    {
        SCOPED_TRACE("CAIO's items exported");
        ASSERT_NO_FATAL_FAILURE(selecionarMembro(sales::Tf_Rentabilidade::PorVendedor, u"CAIO"_s));
        int lidas = -1;
        tela->mostrarDetalhe = [&](QDialog &d) {
            auto &det = static_cast<Tf_detalheCons &>(d);
            contexto.DM().ConexaoDeConsulta().unconfigure();
            caixas.clear();
            QTest::mouseClick(det.btnExcel, Qt::LeftButton);
            lidas = det.DBGrid1->model()->rowCount();
        };
        dialogos.exportacoes = 0;
        QTest::mouseClick(tela->pagina(sales::Tf_Rentabilidade::PorVendedor).detalhes.at(0), Qt::LeftButton);
        // The 450 products, SUCO and CAFE.
        EXPECT_EQ(lidas, 452);
        EXPECT_EQ(dialogos.exportacoes, 1);
        EXPECT_EQ(caixas.texts(), QStringList{});
    }
    {
        SCOPED_TRACE("a page that fails");
        const QString perdida = u"A conexão com o banco de dados não foi configurada."_s;
        sales::relatorios::ModeloDoRanking modelo({{u"CODIGO"_s, u"Código"_s, sales::relatorios::FormatoDoRanking::Codigo}});
        PaginaDaConsulta primeira;
        primeira.colunas = {u"CODIGO"_s};
        for (int i = 0; i < sales::relatorios::ModeloDoRanking::TamanhoDaPagina; ++i)
            primeira.linhas << QVariantList{i};
        ConsultaPaginada consulta;
        consulta.ordem = {{u"CODIGO"_s}};
        modelo.Definir(consulta, primeira, {}, [&](const ConsultaPaginada &, const QVariantList &, int) -> PaginaDaConsulta {
            throw Error(perdida);
        });
        QStringList ditas;
        QObject::connect(&modelo, &sales::relatorios::ModeloDoRanking::Falhou, [&](const QString &t) { ditas << t; });
        EXPECT_FALSE(modelo.LerTudo());
        EXPECT_EQ(modelo.rowCount(), sales::relatorios::ModeloDoRanking::TamanhoDaPagina);
        EXPECT_EQ(ditas, QStringList{perdida});
    }
}

TEST_P(RankingScreenTest, F10MovesTheSelectedItemsAllOrNone)
{
    contexto.habilitados.insert(u"EstoquecadastrodeProdutosAlterar1"_s);
    // The move asks the user's right, not the menu item's state.
    contexto.direitos =
        shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"FaturamentoGeral1"_s, u"EstoquecadastrodeProdutosAlterar1"_s});
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0)); // BETA: FEIJAO and SUCO
    test::injectFailure(db(), u"T_ITENS"_s, u"UPDATE"_s, u"NEW.cditem = 30"_s);
    int linhasDepois = -1;
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        EXPECT_EQ(det.lblcampo->text(), u"BETA"_s);
        EXPECT_EQ(det.lbltotal->text(), u"Total R$ 30,50"_s);
        ASSERT_EQ(det.DBGrid1->model()->rowCount(), 2);
        EXPECT_NE(d.findChild<QLabel *>(u"lbf10"_s), nullptr);
        det.DBGrid1->selectAll();
        dialogos.resposta = u"1"_s;
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::keyClick(det.DBGrid1, Qt::Key_F10);
        EXPECT_EQ(caixas.texts().size(), 2) << "the question, then the failure";
        EXPECT_EQ(det.DBGrid1->model()->rowCount(), 2) << "nothing moved, nothing reread";
        test::removeInjectedFailure(db(), u"T_ITENS"_s);
        det.DBGrid1->selectAll();
        caixas.answer(u"Sim"_s);
        QTest::keyClick(det.DBGrid1, Qt::Key_F10);
        linhasDepois = det.DBGrid1->model()->rowCount();
    };
    QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton); // "Itens"
    EXPECT_EQ(linhasDepois, 0) << "both items left supplier 2; the list was read again";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_itens WHERE cdfor = 1"_s).toInt(), 3);
}

// In a plain list (the supplier's salespeople) a title click leaves the
// order as it came: ANA's 15,50 before CAIO's 15,00, whatever the title.
TEST_P(RankingScreenTest, APlainDrillDownKeepsItsOrderOnATitleClick)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0)); // BETA
    QList<QStringList> ordens;
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        QAbstractItemModel *m = det.DBGrid1->model();
        for (const QString &titulo : {u"Vendedor"_s, u"Vendedor"_s, u"Total"_s}) {
            clicarNoTitulo(det, titulo);
            QStringList nomes;
            for (int r = 0; r < m->rowCount(); ++r)
                nomes << m->index(r, 1).data().toString();
            ordens << nomes;
        }
    };
    QTest::mouseClick(p.detalhes.at(0), Qt::LeftButton); // "Vendedores"
    const QStringList comoVeio{u"ANA"_s, u"CAIO"_s};
    EXPECT_EQ(ordens, (QList<QStringList>{comoVeio, comoVeio, comoVeio}));
}

// "Excel" of the drill-down exports its own grid; when that export fails,
// the grid goes to the other office suite's export, which asks for a file.
TEST_P(RankingScreenTest, TheDrillDownsExcelExportsItsGridAndFallsBackWhenItFails)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0)); // BETA: FEIJAO and SUCO
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "the export fails" : "the export succeeds");
        caixas.clear();
        dialogos.exportacoes = 0;
        QString exportada;
        dialogos.aoExportar = [&](const QTableView &g) {
            exportada = g.objectName() + u' ' + QString::number(g.model()->rowCount()) + u' '
                + g.model()->headerData(1, Qt::Horizontal).toString();
            if (falha)
                throw Error(u"sem planilha"_s);
        };
        if (falha)
            caixas.chooseFile(QString()); // the file left unchosen
        f.mostrarDetalhe = [&](QDialog &d) {
            QTest::mouseClick(static_cast<Tf_detalheCons &>(d).btnExcel, Qt::LeftButton);
        };
        QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton); // "Itens"
        EXPECT_EQ(dialogos.exportacoes, 1);
        EXPECT_EQ(exportada, u"dbgrd1 2 Descrição"_s);
        EXPECT_EQ(caixas.saveDialogs(), falha ? QStringList{u"Exportar para planilha"_s} : QStringList{});
    }
}

// "Excel" of a drill-down hands its grid to the main window's export, which
// reads each cell of the grid's model in the grid's column order: every
// cell arrives, numbers as numbers rounded as the grid shows them (the
// group's items show their shares with two decimals, the product's
// customers their quantity of 2,125 kilos as 2,13), a sale's date as a
// date on either engine.
TEST_P(RankingScreenTest, EachDrillDownsSpreadsheetHoldsTheValuesItsGridShows)
{
    db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = 2.125 WHERE REGISTRO = 1"_s); // ARROZ: 21,25
    sales::Tf_Rentabilidade &f = abrir();
    struct Caso
    {
        const char *nome;
        sales::Tf_Rentabilidade::Aba aba;
        int linha, detalhe;
        QList<QVariantList> linhas;
    };
    const QString suco = u"SUCO D'UVA 100%"_s;
    const QList<Caso> casos{
        {"the supplier's salespeople", sales::Tf_Rentabilidade::PorFornecedor, 0, 0,
         {{5, u"ANA"_s, 15.5, 1, 50.8197}, {6, u"CAIO"_s, 15.0, 1, 49.1803}}},
        {"the supplier's sales", sales::Tf_Rentabilidade::PorFornecedor, 0, 2,
         {{100, QDate(2026, 1, 5), u"ANA"_s, 25.5, 15.5, 60.7843, 50.8197},
          {101, QDate(2026, 1, 31), u"CAIO"_s, 23.0, 15.0, 65.2174, 49.1803}}},
        {"the supplier's items", sales::Tf_Rentabilidade::PorFornecedor, 0, 1,
         {{30, suco, 3.0, 15.0, 1, 1, 49.18, 1}, {20, u"FEIJAO"_s, 1.0, 15.5, 1, 1, 50.82, 1}}},
        {"the group's items", sales::Tf_Rentabilidade::PorGrupo, 1, 1,
         {{30, suco, u"UN"_s, 3.0, 6.0, 15.0, 150.0, 65.22, 1}, {40, u"CAFE"_s, u"UN"_s, 1.0, 0.0, 8.0, {}, 34.78, 1}}},
        {"the product's customers", sales::Tf_Rentabilidade::PorProduto, 0, 1,
         {{7, u"JOAO"_s, 21.25, 2, 100.0, 2.13, 10.0}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto &p = f.pagina(c.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        ASSERT_GT(p.grade->model()->rowCount(), c.linha);
        p.grade->setCurrentIndex(p.grade->model()->index(c.linha, 0));
        QStringList mostradas;
        TabelaExportada planilha;
        dialogos.aoExportar = [&](const QTableView &g) {
            planilha = ComoAJanelaExporta(g);
            for (const QStringList &l : LinhasDaGrade(g.model()))
                mostradas << l.join(u'|');
        };
        f.mostrarDetalhe = [&](QDialog &d) {
            QTest::mouseClick(static_cast<Tf_detalheCons &>(d).btnExcel, Qt::LeftButton);
        };
        QTest::mouseClick(p.detalhes.at(c.detalhe), Qt::LeftButton);
        ASSERT_EQ(planilha.linhas.size(), c.linhas.size()) << mostradas.join(u'\n').toStdString();
        for (int r = 0; r < c.linhas.size(); ++r) {
            const QList<QVariant> &lida = planilha.linhas.at(r);
            ASSERT_EQ(lida.size(), c.linhas.at(r).size()) << r;
            for (int col = 0; col < lida.size(); ++col) {
                const QVariant &esperado = c.linhas.at(r).at(col);
                const QVariant &celulaLida = lida.at(col);
                const std::string onde = mostradas.value(r).toStdString() + " col " + std::to_string(col);
                if (!esperado.isValid()) {
                    EXPECT_TRUE(celulaLida.isNull()) << onde;
                } else if (esperado.typeId() == QMetaType::QString) {
                    EXPECT_EQ(celulaLida.toString(), esperado.toString()) << onde;
                } else if (esperado.typeId() == QMetaType::QDate) {
                    EXPECT_EQ(celulaLida.typeId(), QMetaType::QDate) << onde << " " << celulaLida.typeName();
                    EXPECT_EQ(celulaLida.toDate(), esperado.toDate()) << onde;
                } else {
                    ASSERT_TRUE(celulaLida.isValid() && celulaLida.typeId() != QMetaType::QString) << onde;
                    EXPECT_NEAR(celulaLida.toDouble(), esperado.toDouble(), 1e-9) << onde;
                }
            }
        }
    }
}

// A drill-down longer than the rows its grid has read goes to the
// spreadsheet whole: CAIO's 452 items, the best sold first, CAFE last.
TEST_P(RankingScreenTest, ADrillDownsSpreadsheetHoldsItsWholeList)
{
    VenderProdutos(450, u"1000 + i"_s);
    sales::Tf_Rentabilidade &f = abrir();
    ASSERT_NO_FATAL_FAILURE(selecionarMembro(sales::Tf_Rentabilidade::PorVendedor, u"CAIO"_s));
    int lidas = 0;
    TabelaExportada planilha;
    dialogos.aoExportar = [&](const QTableView &g) { planilha = ComoAJanelaExporta(g); };
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        lidas = det.DBGrid1->model()->rowCount();
        QTest::mouseClick(det.btnExcel, Qt::LeftButton);
    };
    QTest::mouseClick(f.pagina(sales::Tf_Rentabilidade::PorVendedor).detalhes.at(0), Qt::LeftButton); // "Itens"
    EXPECT_LT(lidas, 452) << "the fixture must reach past the rows first read";
    ASSERT_EQ(planilha.linhas.size(), 452);
    EXPECT_EQ(planilha.linhas.first().first().toInt(), 10450);
    EXPECT_EQ(planilha.linhas.last().first().toInt(), 40);
}

// Three selected products, one of them the other company's, move to the
// chosen supplier each on its own company.
TEST_P(RankingScreenTest, F10MovesEachSelectedProductOnItsOwnCompany)
{
    contexto.direitos =
        shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"FaturamentoGeral1"_s, u"EstoquecadastrodeProdutosAlterar1"_s});
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, UNDVEN, SERVICOSN, PRECO, CDGRUIT, CDFOR, "
                 "EMPFOR) VALUES (50, 2, 'MEL', 'SERRA', 'UN', 'N', 9, 2, 2, 1)"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                 "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
                 "(9, 102, 2, 2, 50, 2, 1, 9, 0, 'S', 3, 2, 0, 0, 5, 'N')"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(celula(p.grade, 0, 2), u"BETA"_s);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0));
    QStringList selecionados;
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        QAbstractItemModel *m = det.DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            selecionados << m->index(r, 0).data().toString() + u'/' + m->index(r, 7).data().toString();
        det.DBGrid1->selectAll();
        dialogos.resposta = u"1"_s;
        caixas.answer(u"Sim"_s);
        QTest::keyClick(det.DBGrid1, Qt::Key_F10);
    };
    QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton); // "Itens"
    selecionados.sort();
    EXPECT_EQ(selecionados, (QStringList{u"20/1"_s, u"30/1"_s, u"50/2"_s}));
    QStringList itens;
    QSqlQuery q = db().exec(u"SELECT cditem, cdemp, cdfor, empfor FROM t_itens WHERE cditem IN (20, 30, 50) "
                            "ORDER BY cditem, cdemp"_s);
    while (q.next())
        itens << u"%1/%2: %3 %4"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()).arg(
            q.value(3).toInt());
    EXPECT_EQ(itens, (QStringList{u"20/1: 1 1"_s, u"30/1: 1 1"_s, u"50/2: 1 1"_s}));
}

// F10 moves nothing when the supplier lookup is cancelled, when the
// question is answered "Não", when no item is selected, and in a list
// that is not of items; the lookup lists the suppliers by name and code.
TEST_P(RankingScreenTest, F10ChangesNothingCancelledRefusedWithoutSelectionOrOutsideTheItems)
{
    contexto.habilitados.insert(u"EstoquecadastrodeProdutosAlterar1"_s);
    contexto.direitos =
        shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"FaturamentoGeral1"_s, u"EstoquecadastrodeProdutosAlterar1"_s});
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0)); // BETA: FEIJAO and SUCO
    const auto doBeta = [&] { return db().scalar(u"SELECT COUNT(*) FROM t_itens WHERE cdfor = 2"_s).toInt(); };
    const int antes = doBeta();
    ASSERT_EQ(antes, 2);
    struct Caso
    {
        const char *nome;
        int detalhe;
        bool selecionar;
        QString codigo, resposta;
        QStringList mensagens;
    };
    const QString pergunta = u"Deseja alterar todos itens selecionados para o novo Fornecedor?"_s;
    const QList<Caso> casos{
        {"the lookup cancelled", 1, true, QString(), QString(), {}},
        {"the question answered no", 1, true, u"1"_s, u"Não"_s, {pergunta}},
        {"no item selected", 1, false, u"1"_s, u"Sim"_s, {}},
        {"the supplier's salespeople", 0, true, u"1"_s, u"Sim"_s, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        dialogos.pedidos.clear();
        int linhas = -1;
        f.mostrarDetalhe = [&](QDialog &d) {
            auto &det = static_cast<Tf_detalheCons &>(d);
            if (c.selecionar)
                det.DBGrid1->selectAll();
            else
                det.DBGrid1->clearSelection();
            dialogos.resposta = c.codigo;
            if (!c.resposta.isEmpty())
                caixas.answer(c.resposta);
            QTest::keyClick(det.DBGrid1, Qt::Key_F10);
            linhas = det.DBGrid1->model()->rowCount();
        };
        QTest::mouseClick(p.detalhes.at(c.detalhe), Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(linhas, 2);
        EXPECT_EQ(doBeta(), antes);
        if (c.detalhe == 1 && c.selecionar) {
            ASSERT_EQ(dialogos.pedidos.size(), 1);
            const shell::PedidoDeConsulta &q = dialogos.pedidos.first();
            EXPECT_EQ(q.tabela, u"t_for"_s);
            EXPECT_EQ(q.campos, (QStringList{u"defor"_s, u"cdfor"_s}));
            EXPECT_EQ(q.titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
            EXPECT_EQ(q.campoRetorno, u"cdfor"_s);
        }
    }
}

// In the items of a supplier, a title sorts the list on its column:
// descending first, then ascending, then descending again.
// Each title descending first, then reversed, also the quantity sold the
// list is read in order of (its first click keeps that order): SUCO sold
// 3, FEIJAO 1 for the greater total (15,50 to 15,00).
TEST_P(RankingScreenTest, TheItemsOfASupplierSortByTheClickedTitleDescendingFirst)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0)); // BETA: FEIJAO and SUCO
    const QString suco = u"SUCO D'UVA 100%"_s;
    const QStringList sucoPrimeiro{suco, u"FEIJAO"_s}, feijaoPrimeiro{u"FEIJAO"_s, suco};
    const struct
    {
        const char *campo;
        QStringList descendente, ascendente;
    } casos[] = {{"NOME", sucoPrimeiro, feijaoPrimeiro},
                 {"QTDE", sucoPrimeiro, feijaoPrimeiro},
                 {"TOTAL", feijaoPrimeiro, sucoPrimeiro}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        QList<QStringList> ordens;
        f.mostrarDetalhe = [&](QDialog &d) {
            auto &det = static_cast<Tf_detalheCons &>(d);
            auto *m = qobject_cast<sales::relatorios::ModeloDoRanking *>(det.DBGrid1->model());
            ASSERT_NE(m, nullptr);
            ASSERT_EQ(m->rowCount(), 2);
            int coluna = -1;
            for (int k = 0; k < m->Colunas().size(); ++k)
                if (m->Colunas().at(k).campo == QString::fromLatin1(c.campo))
                    coluna = k;
            ASSERT_GE(coluna, 0);
            det.resize(1200, 500);
            det.show();
            QHeaderView *h = det.DBGrid1->horizontalHeader();
            const auto nomes = [&] {
                QStringList l;
                for (int r = 0; r < m->rowCount(); ++r)
                    l << m->texto(r, u"NOME"_s).trimmed();
                return l;
            };
            ordens << nomes();
            for (int vez = 0; vez < 3; ++vez) {
                const QPoint ponto(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, ponto);
                ordens << nomes();
            }
        };
        QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton); // "Itens"
        EXPECT_EQ(ordens, (QList<QStringList>{sucoPrimeiro, c.descendente, c.ascendente, c.descendente}));
    }
}

// A drill-down keeps the rows it read when it opened: a SUCO of 1.000,00
// sold in sale 101 since then shows in none of its title's orders, only
// when it is opened again.
TEST_P(RankingScreenTest, ADrillDownSortsTheRowsItReadWhenItOpened)
{
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    const struct
    {
        const char *nome;
        T::Aba aba;
        const char *membro;
        int detalhe;
    } casos[] = {{"BETA's items", T::PorFornecedor, "BETA", 1}, {"the items of BEBIDAS", T::PorGrupo, "BEBIDAS", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(selecionarMembro(c.aba, QString::fromLatin1(c.membro)));
        QList<QStringList> lidas, depois;
        f.mostrarDetalhe = [&](QDialog &d) {
            auto &det = static_cast<Tf_detalheCons &>(d);
            auto *m = qobject_cast<sales::relatorios::ModeloDoRanking *>(det.DBGrid1->model());
            ASSERT_NE(m, nullptr);
            lidas = LinhasDaGrade(m);
            db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                         "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
                         "(9, 101, 1, 1, 30, 1, 1, 1000, 0, 'S', 0, 0, 0, 0, 6, 'N')"_s);
            int nome = -1;
            for (int k = 0; k < m->Colunas().size(); ++k)
                if (m->Colunas().at(k).campo == u"NOME"_s)
                    nome = k;
            ASSERT_GE(nome, 0);
            ASSERT_NO_FATAL_FAILURE(clicarNoTitulo(det, m->headerData(nome, Qt::Horizontal).toString()));
            depois = LinhasDaGrade(m);
        };
        QTest::mouseClick(tela->pagina(c.aba).detalhes.at(c.detalhe), Qt::LeftButton);
        ASSERT_GE(lidas.size(), 2);
        EXPECT_EQ(LinhasEmQualquerOrdem(depois), LinhasEmQualquerOrdem(lidas));
        // Opened again it reads the new line.
        QList<QStringList> reaberta;
        f.mostrarDetalhe = [&](QDialog &d) { reaberta = LinhasDaGrade(static_cast<Tf_detalheCons &>(d).DBGrid1->model()); };
        QTest::mouseClick(tela->pagina(c.aba).detalhes.at(c.detalhe), Qt::LeftButton);
        EXPECT_NE(LinhasEmQualquerOrdem(reaberta), LinhasEmQualquerOrdem(lidas));
        db().command(u"DELETE FROM T_ITSVEN WHERE REGISTRO = 9"_s);
    }
}

// The supplier's items sold in two units are a row per unit, each with its
// own quantity, total, orders and share; its title sorts them as they are.
TEST_P(RankingScreenTest, TheItemsOfASupplierSoldInTwoUnitsAreARowPerUnit)
{
    db().command(u"UPDATE T_ITSVEN SET UNDITEM_IV = 'SC' WHERE REGISTRO = 1"_s); // ARROZ by the bag in sale 100
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(celula(p.grade, 1, 2), u"ALFA"_s);
    p.grade->setCurrentIndex(p.grade->model()->index(1, 0));
    QList<QList<QStringList>> vistas;
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        QAbstractItemModel *m = det.DBGrid1->model();
        vistas << LinhasDaGrade(m);
        // The list comes by the quantity sold, descending, as a first click
        // on its title sorts it; the second one reverses it.
        clicarNoTitulo(det, u"Qtde Vendido"_s);
        vistas << LinhasDaGrade(m);
        clicarNoTitulo(det, u"Qtde Vendido"_s);
        vistas << LinhasDaGrade(m);
    };
    QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton); // "Itens"
    // The dialog shows the quantity, the total and the share with up to two decimals.
    const QStringList saco{u"10"_s, u"ARROZ"_s, u"2"_s, u"20"_s, u"1"_s, u"1"_s, u"100"_s, u"1"_s},
        quilo{u"10"_s, u"ARROZ"_s, u"0"_s, u"0"_s, u"2"_s, u"1"_s, u"0"_s, u"1"_s};
    EXPECT_EQ(vistas, (QList<QList<QStringList>>{{saco, quilo}, {saco, quilo}, {quilo, saco}}));
}

// The items of a customer and of a group sold in two units (ARROZ by the
// bag in sale 100, by the kilo given back there and sold in sale 102) are a
// row per unit, read whole: a bag and a kilo never add up to one quantity.
// The group's "Custo Total" title sorts them by their cost (FEIJAO the
// dearest, though it sold less).
TEST_P(RankingScreenTest, TheItemsOfACustomerAndOfAGroupSoldInTwoUnitsAreARowPerUnit)
{
    db().command(u"UPDATE T_ITSVEN SET UNDITEM_IV = 'SC' WHERE REGISTRO = 1"_s);
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 9 WHERE REGISTRO = 2"_s);
    sales::Tf_Rentabilidade &f = abrir();
    struct Caso
    {
        const char *nome;
        sales::Tf_Rentabilidade::Aba aba;
        QString membro;
        int detalhe;
        QList<QStringList> linhas;
    };
    const QList<Caso> casos{
        {"the customer's items", sales::Tf_Rentabilidade::PorCliente, u"JOAO"_s, 0,
         {{u"10"_s, u"ARROZ"_s, u"SC"_s, u"2,00"_s, u"20,00"_s, u"10,00"_s, u"1"_s, u"56,34"_s},
          {u"20"_s, u"FEIJAO"_s, u"KG"_s, u"1,00"_s, u"15,50"_s, u"15,50"_s, u"1"_s, u"43,66"_s},
          {u"10"_s, u"ARROZ"_s, u"KG"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"2"_s, u"0,00"_s}}},
        {"the group's items", sales::Tf_Rentabilidade::PorGrupo, u"GRAOS"_s, 1,
         {{u"10"_s, u"ARROZ"_s, u"SC"_s, u"2"_s, u"8"_s, u"20,00"_s, u"150,00"_s, u"56,34"_s, u"1"_s},
          {u"20"_s, u"FEIJAO"_s, u"KG"_s, u"1"_s, u"9"_s, u"15,50"_s, u"72,22"_s, u"43,66"_s, u"1"_s},
          {u"10"_s, u"ARROZ"_s, u"KG"_s, u"0"_s, u"0"_s, u"0,00"_s, QString(), u"0"_s, u"1"_s}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto &p = f.pagina(c.aba);
        ASSERT_NO_FATAL_FAILURE(selecionarMembro(c.aba, c.membro));
        QList<QStringList> linhas;
        QStringList pelosCustos;
        f.mostrarDetalhe = [&](QDialog &d) {
            auto &det = static_cast<Tf_detalheCons &>(d);
            QAbstractItemModel *m = det.DBGrid1->model();
            linhas += LinhasDaGrade(m);
            if (c.aba != sales::Tf_Rentabilidade::PorGrupo)
                return;
            clicarNoTitulo(det, u"Custo Total"_s);
            for (int r = 0; r < m->rowCount(); ++r)
                pelosCustos << m->index(r, 1).data().toString() + u' ' + m->index(r, 2).data().toString() + u' '
                        + m->index(r, 4).data().toString();
        };
        QTest::mouseClick(p.detalhes.at(c.detalhe), Qt::LeftButton);
        EXPECT_EQ(linhas, c.linhas);
        if (c.aba == sales::Tf_Rentabilidade::PorGrupo)
            EXPECT_EQ(pelosCustos.join(u'|'), u"FEIJAO KG 9|ARROZ SC 8|ARROZ KG 0"_s);
    }
}

// A customer's and a group's items beyond one page of the list (250
// products sold once each in sale 101 of MARIA, all of GRAOS) are read to
// the end in the list's order, each row once, and again after a title
// sorts the group's items.
TEST_P(RankingScreenTest, TheItemsOfACustomerAndOfAGroupReadPastTheFirstPageEachRowOnce)
{
    VenderProdutos(250, u"1000 + i"_s);
    sales::Tf_Rentabilidade &f = abrir();
    struct Caso
    {
        const char *nome;
        sales::Tf_Rentabilidade::Aba aba;
        QString membro, titulo;
        int detalhe, coluna;
        // The sorted column at the first rows, across the end of the first
        // page (rows 199 and 200) and at the last two rows.
        QStringList inicio, viradaDaPagina, fim;
    };
    const QList<Caso> casos{
        {"the customer's items by total", sales::Tf_Rentabilidade::PorCliente, u"MARIA"_s, QString(), 0, 4,
         {u"1.250,00"_s, u"1.249,00"_s}, {u"1.051,00"_s, u"1.050,00"_s}, {u"15,00"_s, u"8,00"_s}},
        {"the group's items by total", sales::Tf_Rentabilidade::PorGrupo, u"GRAOS"_s, QString(), 1, 5,
         {u"1.250,00"_s, u"1.249,00"_s}, {u"1.051,00"_s, u"1.050,00"_s}, {u"20,00"_s, u"15,50"_s}},
        {"the group's items by cost", sales::Tf_Rentabilidade::PorGrupo, u"GRAOS"_s, u"Custo Total"_s, 1, 4,
         {u"8"_s, u"6"_s}, {u"0,5"_s, u"0,5"_s}, {u"0,5"_s, u"0,5"_s}},
        {"the group's items by name", sales::Tf_Rentabilidade::PorGrupo, u"GRAOS"_s, u"Descrição"_s, 1, 1,
         {u"PRODUTO"_s, u"PRODUTO"_s}, {u"PRODUTO"_s, u"PRODUTO"_s}, {u"FEIJAO"_s, u"ARROZ"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto &p = f.pagina(c.aba);
        ASSERT_NO_FATAL_FAILURE(selecionarMembro(c.aba, c.membro));
        QStringList codigos, ordenados;
        QString cabecalho;
        int linhas = -1;
        f.mostrarDetalhe = [&](QDialog &d) {
            auto &det = static_cast<Tf_detalheCons &>(d);
            cabecalho = det.lblcampo->text() + u'|' + det.lbltotal->text();
            if (!c.titulo.isEmpty())
                clicarNoTitulo(det, c.titulo);
            QAbstractItemModel *m = det.DBGrid1->model();
            while (m->canFetchMore({}))
                m->fetchMore({});
            linhas = m->rowCount();
            for (int r = 0; r < m->rowCount(); ++r) {
                codigos << m->index(r, 0).data().toString() + u' ' + m->index(r, 2).data().toString();
                ordenados << m->index(r, c.coluna).data().toString();
            }
        };
        QTest::mouseClick(p.detalhes.at(c.detalhe), Qt::LeftButton);
        // MARIA's 23,00 of SUCO and CAFE, GRAOS's 35,50 of ARROZ and FEIJAO,
        // and the products' 281.375,00, as the page's row shows them.
        EXPECT_EQ(cabecalho, c.aba == sales::Tf_Rentabilidade::PorCliente ? u"MARIA|Total R$ 281.398,00"_s
                                                                           : u"ITENS DO GRUPO GRAOS|Total R$ 281.410,50"_s);
        ASSERT_EQ(linhas, 252) << "the 250 products, and SUCO and CAFE or ARROZ and FEIJAO";
        QStringList unicos = codigos;
        unicos.removeDuplicates();
        EXPECT_EQ(unicos.size(), codigos.size()) << "a row read twice";
        EXPECT_EQ(ordenados.mid(0, 2), c.inicio);
        EXPECT_EQ(ordenados.mid(199, 2), c.viradaDaPagina);
        EXPECT_EQ(ordenados.mid(250), c.fim);
    }
}

// Each drill-down of the supplier, customer and group pages shows its own
// columns in their order, read whole: titles, every cell of every row.
TEST_P(RankingScreenTest, TheDrillDownsOfTheSupplierCustomerAndGroupPagesShowTheirOwnColumns)
{
    // ARROZ sold once and given back in company 1: a net quantity of zero.
    db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = 1 WHERE REGISTRO = 1"_s);
    sales::Tf_Rentabilidade &f = abrir();
    struct Caso
    {
        const char *nome;
        sales::Tf_Rentabilidade::Aba aba;
        int empresa, linha, detalhe;
        QStringList titulos;
        QList<QStringList> linhas;
    };
    const QList<Caso> casos{
        {"the supplier's salespeople", sales::Tf_Rentabilidade::PorFornecedor, 0, 0, 0,
         {u"Código"_s, u"Vendedor"_s, u"Total"_s, u"Qtde de Peds"_s, u"% Partic"_s},
         {{u"5"_s, u"ANA"_s, u"15,50"_s, u"1"_s, u"50,8197"_s}, {u"6"_s, u"CAIO"_s, u"15,00"_s, u"1"_s, u"49,1803"_s}}},
        // The dialog titles the items of a supplier and of a group by their
        // place and shows their numbers with up to two decimals, the group's
        // total and markup with two.
        {"the supplier's items, by the quantity sold", sales::Tf_Rentabilidade::PorFornecedor, 0, 0, 1,
         {u"Código"_s, u"Descrição"_s, u"Qtde Vendido"_s, u"Total"_s, u"Em Pedidos"_s, u"Em Clientes"_s,
          u"% Partic"_s, u"EMP"_s},
         {{u"30"_s, u"SUCO D'UVA 100%"_s, u"3"_s, u"15"_s, u"1"_s, u"1"_s, u"49,18"_s, u"1"_s},
          {u"20"_s, u"FEIJAO"_s, u"1"_s, u"15,5"_s, u"1"_s, u"1"_s, u"50,82"_s, u"1"_s}}},
        {"the supplier's sales", sales::Tf_Rentabilidade::PorFornecedor, 0, 0, 2,
         {u"Pedido"_s, u"Emissão"_s, u"Vendedor"_s, u"Valor"_s, u"Total / Forn"_s, u"% Part Forn"_s, u"% Partic"_s},
         {{u"100"_s, u"05/01/2026"_s, u"ANA"_s, u"25,50"_s, u"15,50"_s, u"60,7843"_s, u"50,8197"_s},
          {u"101"_s, u"31/01/2026"_s, u"CAIO"_s, u"23,00"_s, u"15,00"_s, u"65,2174"_s, u"49,1803"_s}}},
        {"the supplier's customers", sales::Tf_Rentabilidade::PorFornecedor, 0, 0, 3,
         {u"Código"_s, u"Nome"_s, u"Total"_s, u"Qtde Pedidos"_s, u"% Partic"_s},
         {{u"7"_s, u"JOAO"_s, u"15,50"_s, u"1"_s, u"50,8197"_s}, {u"8"_s, u"MARIA"_s, u"15,00"_s, u"1"_s, u"49,1803"_s}}},
        {"the customer's items, an average price of 0 on no net quantity", sales::Tf_Rentabilidade::PorCliente, 1,
         1, 0,
         {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Qtde"_s, u"Total"_s, u"Preço Médio"_s, u"Em Pedidos"_s,
          u"% Partic"_s},
         {{u"20"_s, u"FEIJAO"_s, u"KG"_s, u"1,00"_s, u"15,50"_s, u"15,50"_s, u"1"_s, u"100,00"_s},
          {u"10"_s, u"ARROZ"_s, u"KG"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"1"_s, u"0,00"_s}}},
        {"the customer's salespeople", sales::Tf_Rentabilidade::PorCliente, 0, 1, 1,
         {u"Código"_s, u"Nome do Vendedor"_s, u"Qtde Itens"_s, u"Total"_s, u"Qtde Peds"_s, u"% Partic"_s},
         {{u"6"_s, u"CAIO"_s, u"2"_s, u"23,00"_s, u"1"_s, u"100,00"_s}}},
        {"the group's items", sales::Tf_Rentabilidade::PorGrupo, 0, 1, 1,
         {u"Código"_s, u"Descrição"_s, u"UND"_s, u"Qtde Prods"_s, u"Custo Total"_s, u"Total venda"_s, u"Markup%"_s,
          u"% Partic"_s, u"EMP"_s},
         {{u"30"_s, u"SUCO D'UVA 100%"_s, u"UN"_s, u"3"_s, u"6"_s, u"15,00"_s, u"150,00"_s, u"65,22"_s, u"1"_s},
          {u"40"_s, u"CAFE"_s, u"UN"_s, u"1"_s, u"0"_s, u"8,00"_s, QString(), u"34,78"_s, u"1"_s}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f.cbemp->setCurrentIndex(c.empresa);
        auto &p = f.pagina(c.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        ASSERT_GT(p.grade->model()->rowCount(), c.linha);
        p.grade->setCurrentIndex(p.grade->model()->index(c.linha, 0));
        QStringList titulos;
        QList<QStringList> linhas;
        f.mostrarDetalhe = [&](QDialog &d) {
            QAbstractItemModel *m = static_cast<Tf_detalheCons &>(d).DBGrid1->model();
            titulos += TitulosDaGrade(m);
            linhas += LinhasDaGrade(m);
        };
        QTest::mouseClick(p.detalhes.at(c.detalhe), Qt::LeftButton);
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(linhas, c.linhas);
    }
}

// "Imprimir" of the customer page asks the report's options, then previews
// the customer report over the page's choices, read whole: the names of the
// typed codes, the company as chosen, the period, the options' columns and
// the rows (the city restricts the grid, not the report).
TEST_P(RankingScreenTest, TheCustomerReportTakesTheOptionsOfTheDialogAndTheChoicesOfThePage)
{
    test::ModalGuard modais;
    modais.allow("QProgressDialog");
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorCliente);
    EXPECT_TRUE(p.imprimir->isEnabled());
    f.cbemp->setCurrentIndex(1);
    f.campo(u"edtven2"_s)->setText(u"5"_s);
    f.campo(u"Edit8"_s)->setText(u"CAMPINAS"_s);
    f.campo(u"edtItem"_s)->setText(u"20"_s);
    f.campo(u"edtTpgto"_s)->setText(u"2"_s);
    f.naoConstar(sales::Tf_Rentabilidade::PorCliente)->setChecked(true);
    f.campo(u"edtCdcliCLI"_s)->setText(u"7"_s);
    bool trocasVisiveis = true;
    modais.expect([&](QWidget *d) {
        trocasVisiveis = d->findChild<QCheckBox *>(u"chkTotalTroca"_s)->isVisible();
        d->findChild<QRadioButton *>(u"rbMarkup"_s)->click();
        d->findChild<QRadioButton *>(u"rbDecresc"_s)->click();
        d->findChild<QCheckBox *>(u"chkCusto"_s)->click();
        QTest::keyClick(d->findChild<QPushButton *>(u"BitBtn1"_s), Qt::Key_Space);
    });
    QTest::mouseClick(p.imprimir, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_FALSE(trocasVisiveis) << "the company does not count exchanges";
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    const QStringList impresso = dialogos.visualizado.pages[0].texts();
    for (const QString &t : {u"FATURAMENTO POR CLIENTE"_s, u"Empresa: 001-LOJA"_s,
                             u"Período: 01/01/2026 até 31/01/2026"_s, u"Vendedor: ANA"_s, u"Cliente: JOAO"_s,
                             u"Produto: FEIJAO"_s, u"Pagto: CARTAO"_s, u"MG%"_s, u"000007"_s, u"15,50"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.join(u'|').toStdString();
    EXPECT_FALSE(impresso.contains(u"Custo"_s)) << "the cost column was unticked";
    EXPECT_FALSE(impresso.contains(u"Trocas R$"_s));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();

    // A company that counts exchanges offers them; "Cancelar" leaves the
    // options unset and the report is still shown; a salesperson code that
    // names no one does not restrict it, and "<todas>" covers every company.
    contexto.empresa.SetContabilizaTroca(u"S"_s);
    f.cbemp->setCurrentIndex(0);
    f.campo(u"edtven2"_s)->setText(u"99"_s);
    for (const char *vazio : {"Edit8", "edtItem", "edtTpgto", "edtCdcliCLI"})
        f.campo(QString::fromLatin1(vazio))->clear();
    f.naoConstar(sales::Tf_Rentabilidade::PorCliente)->setChecked(false);
    modais.expect([&](QWidget *d) {
        trocasVisiveis = d->findChild<QCheckBox *>(u"chkTotalTroca"_s)->isVisible();
        QTest::keyClick(d->findChild<QPushButton *>(u"BitBtn2"_s), Qt::Key_Space);
    });
    QTest::mouseClick(p.imprimir, Qt::LeftButton);
    EXPECT_TRUE(trocasVisiveis);
    ASSERT_EQ(dialogos.paginas, (QList<int>{1, 1}));
    const QStringList todas = dialogos.visualizado.pages[0].texts();
    for (const QString &t : {u"Empresa: <todas>"_s, u"Vendedor: ..."_s, u"Cliente: ..."_s, u"000007"_s, u"000008"_s,
                             u"Clientes: 2"_s})
        EXPECT_TRUE(todas.contains(t)) << t.toStdString() << "\n" << todas.join(u'|').toStdString();

    // A code that is not a number stops the print before anything opens.
    f.campo(u"edtItem"_s)->setText(u"2O"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(p.imprimir, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1}));
    EXPECT_EQ(caixas.texts().value(0).trimmed(), u"Informe somente números!"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Imprimir" of the salesperson page previews the salesperson report over
// the page's choices: the header names the typed supplier and group, the
// rows are those the page counts, and the footer carries the page's total.
TEST_P(RankingScreenTest, TheSalespersonReportTakesTheChoicesAndTheTotalOfThePage)
{
    test::ModalGuard modais;
    modais.allow("QProgressDialog");
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorVendedor);
    EXPECT_TRUE(p.imprimir->isEnabled());
    f.cbemp->setCurrentIndex(1);
    f.campo(u"edt1"_s)->setText(u"1"_s);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    const QString totalDaPagina = rotulo("Label23")->text();
    QTest::mouseClick(p.imprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas, QList<int>{1}) << "the report itself is previewed";
    const QStringList alfa = dialogos.visualizado.pages[0].texts();
    for (const QString &t : {u"Relatório Geral de Ranking de Vendas Por Vendedor"_s, u"Fornecedor: ALFA"_s,
                             u"Grupo: < todos >"_s, u"Produto: < todos >"_s, u"Tipo: < todos >"_s,
                             u"Período de: 01/01/2026 até 31/01/2026"_s, u"VENDEDOR: 0005 - ANA"_s,
                             u"CLIENTE: 000007 - JOAO"_s, u"ARROZ"_s,
                             u"Total de vendas:   R$: "_s + totalDaPagina.trimmed()})
        EXPECT_TRUE(alfa.contains(t)) << t.toStdString() << "\n" << alfa.join(u'|').toStdString();
    for (const QString &t : {u"FEIJAO"_s, u"VENDEDOR: 0006 - CAIO"_s, u"CLIENTE: 000008 - MARIA"_s})
        EXPECT_FALSE(alfa.contains(t)) << t.toStdString() << " is not of supplier ALFA in company 1";

    // The typed group restricts the report as it restricts the page.
    f.campo(u"edt1"_s)->clear();
    f.campo(u"edt2"_s)->setText(u"2"_s);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    QTest::mouseClick(p.imprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas, (QList<int>{1, 1}));
    const QStringList bebidas = dialogos.visualizado.pages[0].texts();
    for (const QString &t : {u"Fornecedor: < todos >"_s, u"Grupo: BEBIDAS"_s, u"VENDEDOR: 0006 - CAIO"_s, u"CAFE"_s})
        EXPECT_TRUE(bebidas.contains(t)) << t.toStdString() << "\n" << bebidas.join(u'|').toStdString();
    for (const QString &t : {u"ARROZ"_s, u"VENDEDOR: 0005 - ANA"_s})
        EXPECT_FALSE(bebidas.contains(t)) << t.toStdString() << " is not of group BEBIDAS";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A period of one day takes that day whole, from 00:00:00 to 23:59:59:
// sale 101 at 23:59:30 of 31/01, sale 103 at 00:00:00 of 01/02.
TEST_P(RankingScreenTest, APeriodOfOneDayTakesTheDayWhole)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorVendedor);
    const struct
    {
        QString dia, total, vendedor;
    } casos[] = {{u"31/01/2026"_s, u"23,00"_s, u"CAIO"_s}, {u"01/02/2026"_s, u"50,00"_s, u"ANA"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dia.toStdString());
        f.medtini->setText(c.dia);
        f.medtfin->setText(c.dia);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        EXPECT_EQ(rotulo("Label23")->text(), c.total);
        ASSERT_EQ(p.grade->model()->rowCount(), 1);
        EXPECT_EQ(celula(p.grade, 0, 2), c.vendedor);
    }
}

// Printed before any consultation of the page, the salesperson report
// shows a total of sales of 0,00; after one, the page's total.
TEST_P(RankingScreenTest, TheSalespersonReportBeforeAnyConsultationTotalsZero)
{
    test::ModalGuard modais;
    modais.allow("QProgressDialog");
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorVendedor);
    QStringList totais;
    for (const bool consultar : {false, true}) {
        if (consultar)
            QTest::mouseClick(p.consultar, Qt::LeftButton);
        QTest::mouseClick(p.imprimir, Qt::LeftButton);
        ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
        for (const QString &t : dialogos.visualizado.pages[0].texts())
            if (t.startsWith(u"Total de vendas:"_s))
                totais << t;
    }
    EXPECT_EQ(totais, (QStringList{u"Total de vendas:   R$: 0,00"_s, u"Total de vendas:   R$: 58,50"_s}));
}

// Each choice of the salesperson page reaches its report by itself: the
// company, the product, the payment type (required or left out), the
// customer and the salesperson each keep only their own rows, and the
// header names the product and the payment type chosen.
TEST_P(RankingScreenTest, EachChoiceOfTheSalespersonPageRestrictsItsReportAlone)
{
    test::ModalGuard modais;
    modais.allow("QProgressDialog");
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorVendedor);
    const char *campos[] = {"edt1", "edt2", "Edit2", "edtTpgtoVend", "edtCliVend", "edtVenVend"};
    const struct
    {
        const char *escolha;
        int empresa; // 0: <todas>
        const char *campo;
        const char *codigo;
        bool naoConstar;
        QStringList presentes, ausentes;
    } casos[] = {
        {"company FILIAL", 2, nullptr, nullptr, false,
         {u"VENDEDOR: 0005 - ANA"_s, u"CLIENTE: 000007 - JOAO"_s, u"000010"_s, u"Tipo: < todos >"_s},
         {u"VENDEDOR: 0006 - CAIO"_s, u"FEIJAO"_s, u"30,00"_s}},
        {"product FEIJAO", 0, "Edit2", "20", false,
         {u"Produto: FEIJAO"_s, u"VENDEDOR: 0005 - ANA"_s, u"FEIJAO"_s, u"Tipo: < todos >"_s},
         {u"VENDEDOR: 0006 - CAIO"_s, u"ARROZ"_s}},
        {"payment type CARTAO", 0, "edtTpgtoVend", "2", false,
         {u"Tipo: CARTAO"_s, u"VENDEDOR: 0006 - CAIO"_s, u"CAFE"_s, u"Produto: < todos >"_s},
         {u"VENDEDOR: 0005 - ANA"_s, u"ARROZ"_s}},
        {"every payment type but CARTAO", 0, "edtTpgtoVend", "2", true,
         {u"Tipo: CARTAO"_s, u"VENDEDOR: 0005 - ANA"_s, u"ARROZ"_s, u"FEIJAO"_s},
         {u"VENDEDOR: 0006 - CAIO"_s, u"CAFE"_s}},
        {"customer MARIA", 0, "edtCliVend", "8", false,
         {u"CLIENTE: 000008 - MARIA"_s, u"VENDEDOR: 0006 - CAIO"_s, u"CAFE"_s},
         {u"CLIENTE: 000007 - JOAO"_s, u"ARROZ"_s}},
        {"salesperson ANA", 0, "edtVenVend", "5", false,
         {u"VENDEDOR: 0005 - ANA"_s, u"CLIENTE: 000007 - JOAO"_s, u"30,00"_s},
         {u"VENDEDOR: 0006 - CAIO"_s, u"CAFE"_s}},
    };
    for (const auto &c : casos) {
        for (const char *nome : campos)
            f.campo(QString::fromLatin1(nome))->clear();
        f.cbemp->setCurrentIndex(c.empresa ? f.cbemp->findData(c.empresa) : 0);
        if (c.campo)
            f.campo(QString::fromLatin1(c.campo))->setText(QString::fromLatin1(c.codigo));
        f.naoConstar(sales::Tf_Rentabilidade::PorVendedor)->setChecked(c.naoConstar);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        const QString totalDaPagina = rotulo("Label23")->text().trimmed();
        const int antes = dialogos.paginas.size();
        QTest::mouseClick(p.imprimir, Qt::LeftButton);
        ASSERT_EQ(dialogos.paginas.size(), antes + 1) << c.escolha;
        const QStringList impresso = dialogos.visualizado.pages[0].texts();
        for (const QString &t : c.presentes)
            EXPECT_TRUE(impresso.contains(t)) << c.escolha << ": " << t.toStdString() << "\n"
                                              << impresso.join(u'|').toStdString();
        for (const QString &t : c.ausentes)
            EXPECT_FALSE(impresso.contains(t)) << c.escolha << ": " << t.toStdString() << "\n"
                                               << impresso.join(u'|').toStdString();
        EXPECT_TRUE(impresso.contains(u"Total de vendas:   R$: "_s + totalDaPagina)) << c.escolha;
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Billing by invoice: the supplier and group pages read the setting of the
// configuration for their totals and grid; the customer page's totals read
// the company's (its CFOPs with 5401), its grid the configuration's. The
// drill-downs count every line of the member either way.
TEST_P(RankingScreenTest, EachPageCountsInvoicedLinesBySettingItsTotalsAndGridRead)
{
    sales::Tf_Rentabilidade &f = abrir();
    const CasoDaNota casos[] = {
        {"supplier, configuration by invoice", sales::Tf_Rentabilidade::PorFornecedor, "S", "N", "lbltot", "20,00",
         {u"20,00"_s}},
        {"supplier, company by invoice", sales::Tf_Rentabilidade::PorFornecedor, "N", "S", "lbltot", "58,50",
         {u"30,50"_s, u"20,00"_s, u"8,00"_s}},
        {"customer, company by invoice", sales::Tf_Rentabilidade::PorCliente, "N", "S", "lbl35", "30,00",
         {u"35,50"_s, u"23,00"_s}},
        {"customer, configuration by invoice", sales::Tf_Rentabilidade::PorCliente, "S", "N", "lbl35", "58,50",
         {u"20,00"_s}},
        {"group, configuration by invoice", sales::Tf_Rentabilidade::PorGrupo, "S", "N", "lbl27", "20,00",
         {u"20,00"_s}},
        {"group, company by invoice", sales::Tf_Rentabilidade::PorGrupo, "N", "S", "lbl27", "58,50",
         {u"35,50"_s, u"23,00"_s}},
    };
    ConferirPelaNota(casos);
    // The first supplier's sales count every line though only invoiced ones
    // were ranked.
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0));
    contexto.config.SetFaturamentoPorNF(u"S"_s);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(celula(p.grade, 0, 2), u"ALFA"_s);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0));
    QStringList pedidos;
    f.mostrarDetalhe = [&](QDialog &d) {
        QAbstractItemModel *m = static_cast<Tf_detalheCons &>(d).DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            pedidos << m->index(r, 0).data().toString() + u' ' + m->index(r, 4).data().toString();
    };
    QTest::mouseClick(p.detalhes.at(2), Qt::LeftButton); // "Pedidos"
    EXPECT_EQ(pedidos, (QStringList{u"100 10,00"_s, u"102 10,00"_s}));
}

// The supplier's four lists keep the page's salesperson; the customer's
// salespeople that come back empty say "Vazia" and open all the same, its
// empty items open without a word.
TEST_P(RankingScreenTest, DrillDownsKeepThePagesSalespersonAndAnEmptyListOfSalespeopleSaysVazia)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorFornecedor);
    f.campo(u"edtven1"_s)->setText(u"6"_s);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_GE(p.grade->model()->rowCount(), 1);
    ASSERT_EQ(celula(p.grade, 0, 2), u"BETA"_s);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0));
    QStringList primeiras;
    int linhas = -1;
    f.mostrarDetalhe = [&](QDialog &d) {
        QAbstractItemModel *m = static_cast<Tf_detalheCons &>(d).DBGrid1->model();
        linhas = m->rowCount();
        primeiras << (m->rowCount() ? m->index(0, 0).data().toString() : QString());
    };
    for (int detalhe = 0; detalhe < 4; ++detalhe) {
        QTest::mouseClick(p.detalhes.at(detalhe), Qt::LeftButton);
        EXPECT_EQ(linhas, 1) << detalhe;
    }
    EXPECT_EQ(primeiras, (QStringList{u"6"_s, u"30"_s, u"101"_s, u"8"_s})) << "CAIO, SUCO, his sale, MARIA";
    EXPECT_TRUE(caixas.texts().isEmpty());

    auto &c = f.pagina(sales::Tf_Rentabilidade::PorCliente);
    QTest::mouseClick(c.consultar, Qt::LeftButton);
    c.grade->setCurrentIndex(c.grade->model()->index(0, 0)); // JOAO
    f.medtini->setText(u"01/02/2026"_s);
    f.medtfin->setText(u"28/02/2026"_s);
    linhas = -1;
    QTest::mouseClick(c.detalhes.at(0), Qt::LeftButton); // "Itens"
    EXPECT_EQ(linhas, 0);
    EXPECT_TRUE(caixas.texts().isEmpty());
    linhas = -1;
    caixas.answer(u"OK"_s);
    QTest::mouseClick(c.detalhes.at(1), Qt::LeftButton); // "Vendedores"
    EXPECT_EQ(caixas.texts(), QStringList{u"Vazia"_s});
    EXPECT_EQ(linhas, 0) << "the empty list opens after the message";
}

// The group's two lists keep the page's salesperson: ANA sold SUCO alone
// of BEBIDAS, CAIO SUCO and CAFE (of no supplier).
TEST_P(RankingScreenTest, TheGroupsListsKeepThePagesSalesperson)
{
    VenderUmSucoAoJoao(106, 5, 1, u"2026-01-21 10:00:00"_s);
    sales::Tf_Rentabilidade &f = abrir();
    struct Caso
    {
        const char *vendedor;
        QString total;
        QStringList fornecedores, itens;
    };
    const Caso casos[] = {
        {"5", u"Total R$ 5,00"_s, {u"BETA"_s}, {u"30"_s}},
        {"6", u"Total R$ 23,00"_s, {u"BETA"_s, u"NÃO INFORMADO"_s}, {u"30"_s, u"40"_s}},
        {"", u"Total R$ 28,00"_s, {u"BETA"_s, u"NÃO INFORMADO"_s}, {u"30"_s, u"40"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.vendedor);
        f.campo(u"edtven4"_s)->setText(QString::fromLatin1(c.vendedor));
        ASSERT_NO_FATAL_FAILURE(selecionarMembro(sales::Tf_Rentabilidade::PorGrupo, u"BEBIDAS"_s));
        auto &p = f.pagina(sales::Tf_Rentabilidade::PorGrupo);
        QStringList totais;
        QList<QStringList> listas;
        f.mostrarDetalhe = [&](QDialog &d) {
            auto &det = static_cast<Tf_detalheCons &>(d);
            totais << det.lbltotal->text();
            // The suppliers by their names, then the items by their codes.
            const int coluna = listas.isEmpty() ? 1 : 0;
            QStringList l;
            for (int r = 0; r < det.DBGrid1->model()->rowCount(); ++r)
                l << det.DBGrid1->model()->index(r, coluna).data().toString();
            listas << l;
        };
        QTest::mouseClick(p.detalhes.at(0), Qt::LeftButton); // "Fornecedores"
        QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton); // "Itens"
        EXPECT_EQ(totais, (QStringList{c.total, c.total}));
        EXPECT_EQ(listas, (QList<QStringList>{c.fornecedores, c.itens}));
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// The customer's items keep the page's payment type (required or left
// out), salesperson and item; the selected row stands for the customer
// field, whatever it holds by the time the list is asked.
TEST_P(RankingScreenTest, TheCustomersItemsKeepThePagesConditionsAndTheSelectedRowIsTheCustomer)
{
    // JOAO also bought SUCO from CAIO, paid in type 2.
    VenderUmSucoAoJoao(105, 6, 2, u"2026-01-20 10:00:00"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorCliente);
    struct Caso
    {
        const char *nome;
        QList<std::pair<const char *, const char *>> campos;
        bool naoConstar;
        const char *clienteDepois; // typed in the customer field after the consultation
        QStringList itens;
    };
    const QList<Caso> casos{
        {"every line of the customer", {}, false, nullptr, {u"10"_s, u"20"_s, u"30"_s}},
        {"paid in type 2", {{"edtTpgto", "2"}}, false, nullptr, {u"30"_s}},
        {"type 2 left out", {{"edtTpgto", "2"}}, true, nullptr, {u"10"_s, u"20"_s}},
        {"sold by CAIO", {{"edtven2", "6"}}, false, nullptr, {u"30"_s}},
        {"the item FEIJAO", {{"edtItem", "20"}}, false, nullptr, {u"20"_s}},
        {"the customer field changed after the consultation", {{"edtCdcliCLI", "7"}}, false, "8",
         {u"10"_s, u"20"_s, u"30"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *campo : {"edtven2", "Edit8", "edtItem", "edtTpgto", "edtCdcliCLI"})
            f.campo(QString::fromLatin1(campo))->clear();
        for (const auto &[campo, valor] : c.campos)
            f.campo(QString::fromLatin1(campo))->setText(QString::fromLatin1(valor));
        f.naoConstar(sales::Tf_Rentabilidade::PorCliente)->setChecked(c.naoConstar);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        int joao = -1;
        for (int r = 0; r < p.grade->model()->rowCount(); ++r)
            if (celula(p.grade, r, 2) == u"JOAO"_s)
                joao = r;
        ASSERT_GE(joao, 0);
        p.grade->setCurrentIndex(p.grade->model()->index(joao, 0));
        if (c.clienteDepois)
            f.campo(u"edtCdcliCLI"_s)->setText(QString::fromLatin1(c.clienteDepois));
        QStringList itens;
        f.mostrarDetalhe = [&](QDialog &d) {
            QAbstractItemModel *m = static_cast<Tf_detalheCons &>(d).DBGrid1->model();
            for (int r = 0; r < m->rowCount(); ++r)
                itens << m->index(r, 0).data().toString();
        };
        QTest::mouseClick(p.detalhes.at(0), Qt::LeftButton); // "Itens"
        EXPECT_EQ(itens, c.itens);
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

TEST_P(RankingScreenTest, F10NeedsTheProductRegistersChangeRight)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorGrupo);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    p.grade->setCurrentIndex(p.grade->model()->index(0, 0));
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        det.DBGrid1->selectAll();
        caixas.answer(u"OK"_s);
        QTest::keyClick(det.DBGrid1, Qt::Key_F10);
    };
    QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Usuário sem permissão para alterar o cadastro de produtos."_s});
    EXPECT_TRUE(dialogos.consultas.isEmpty());
}

// The group's two lists head with their own titles and the group's total;
// only the items offer F10, which moves the chosen items to another group
// and reads the list again.
TEST_P(RankingScreenTest, TheGroupsListsHeadWithTheirTitlesAndF10MovesItsItemsToAnotherGroup)
{
    contexto.direitos =
        shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"FaturamentoGeral1"_s, u"EstoquecadastrodeProdutosAlterar1"_s});
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorGrupo);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->rowCount(), 2);
    ASSERT_EQ(celula(p.grade, 1, 2), u"BEBIDAS"_s);
    p.grade->setCurrentIndex(p.grade->model()->index(1, 0));
    QStringList cabecalhos, fornecedores;
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        cabecalhos << det.lblcampo->text() + u'|' + det.lbltotal->text() + u'|'
                          + (d.findChild<QLabel *>(u"lbf10"_s) ? d.findChild<QLabel *>(u"lbf10"_s)->text() : QString());
        for (int r = 0; r < det.DBGrid1->model()->rowCount(); ++r)
            fornecedores << det.DBGrid1->model()->index(r, 1).data().toString();
    };
    QTest::mouseClick(p.detalhes.at(0), Qt::LeftButton); // "Fornecedores"
    EXPECT_EQ(fornecedores, (QStringList{u"BETA"_s, u"NÃO INFORMADO"_s}));
    int linhasDepois = -1;
    QStringList tituloDepois, linhaDepois;
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        cabecalhos << det.lblcampo->text() + u'|' + det.lbltotal->text() + u'|'
                          + (d.findChild<QLabel *>(u"lbf10"_s) ? d.findChild<QLabel *>(u"lbf10"_s)->text() : QString());
        ASSERT_EQ(det.DBGrid1->model()->rowCount(), 2);
        ASSERT_EQ(det.DBGrid1->model()->index(1, 1).data().toString(), u"CAFE"_s);
        det.DBGrid1->clearSelection();
        det.DBGrid1->selectionModel()->select(det.DBGrid1->model()->index(1, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialogos.resposta = u"1"_s;
        caixas.answer(u"Sim"_s);
        QTest::keyClick(det.DBGrid1, Qt::Key_F10);
        linhasDepois = det.DBGrid1->model()->rowCount();
        QAbstractItemModel *m = det.DBGrid1->model();
        for (int col = 0; col < m->columnCount(); ++col) {
            tituloDepois << m->headerData(col, Qt::Horizontal).toString();
            linhaDepois << m->index(0, col).data().toString();
        }
    };
    QTest::mouseClick(p.detalhes.at(1), Qt::LeftButton); // "Itens"
    // The list read again keeps the dialog's titles and decimals.
    EXPECT_EQ(tituloDepois.join(u'|'), u"Código|Descrição|UND|Qtde Prods|Custo Total|Total venda|Markup%|% Partic|EMP"_s);
    EXPECT_EQ(linhaDepois.join(u'|'), u"30|SUCO D'UVA 100%|UN|3|6|15,00|150,00|65,22|1"_s);
    EXPECT_EQ(cabecalhos, (QStringList{u"FORNECEDORES DO GRUPO BEBIDAS|Total R$ 23,00|"_s,
                                       u"ITENS DO GRUPO BEBIDAS|Total R$ 23,00|F10 - Mudar Grupo"_s}));
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja alterar todos itens selecionados para o novo Grupo?"_s});
    // The lookup lists the groups by name and code and gives back the code.
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_gritens"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"degru"_s, u"cdgru"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"cdgru"_s);
    EXPECT_EQ(linhasDepois, 1) << "CAFE left the group; the list was read again";
    EXPECT_EQ(db().scalar(u"SELECT cdgruit FROM t_itens WHERE cditem = 40"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT cdgruit FROM t_itens WHERE cditem = 30"_s).toInt(), 2) << "only the chosen item";
}

TEST_P(RankingScreenTest, ExportHoldsEveryRowOfTheWholeResult)
{
    VenderProdutos(5000, u"1"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    EXPECT_LT(p.grade->model()->rowCount(), 5004) << "the grid reads a page at a time";
    QTemporaryDir pasta;
    // The screen streams the result to the file itself (".xlsx" added).
    const QString arquivo = pasta.filePath(u"ranking.xlsx"_s);
    caixas.chooseFile(pasta.filePath(u"ranking"_s));
    caixas.answer(u"Não"_s);
    QTest::mouseClick(p.excel, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(caixas.texts().last(), u"Planilha gerada com sucesso!\nDeseja abrir a planilha agora?"_s);
    // Read back by Python's own zip and XML readers: rows, titles, numbers.
    const QString script = uR"(
import sys, zipfile, xml.etree.ElementTree as E
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in E.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
rows = E.fromstring(z.read('xl/worksheets/sheet1.xml')).findall('.//m:sheetData/m:row', ns)
def text(c):
    v = c.find('m:v', ns)
    if c.get('t') == 's':
        return shared[int(v.text)]
    if c.get('t') == 'inlineStr':
        return ''.join(t.text or '' for t in c.iter('{%s}t' % ns['m']))
    return v.text if v is not None else ''
titles = [text(c) for c in rows[0]]
print(len(rows) - 1)
print('|'.join(titles[:4]))
total = titles.index('Total Venda')
numbers = all(r[total].get('t') in (None, 'n') for r in rows[1:])
print('numbers' if numbers else 'texts')
print(text(rows[1][total]))
)"_s;
    QProcess py;
    py.start(u"python3"_s, {u"-c"_s, script, arquivo});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList saida = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(saida.size(), 4) << py.readAllStandardError().toStdString();
    EXPECT_EQ(saida.at(0), u"5004"_s);
    EXPECT_EQ(saida.at(1), u"Pos|Código|Descrição|Fabricante"_s);
    EXPECT_EQ(saida.at(2), u"numbers"_s);
    EXPECT_EQ(saida.at(3).toDouble(), 20.0);
}

TEST_P(RankingScreenTest, TheProductGridSortedByATitleReadsOnAndANewConsultationSeesANewSale)
{
    // More products than a page, each sold once for its own amount.
    VenderProdutos(450, u"i"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QAbstractItemModel *m = p.grade->model();
    const int codigo = ColunaDoTitulo(m, u"Código"_s);
    ASSERT_GE(codigo, 0);
    // Every code of the grid, scrolled to its end.
    const auto codigos = [&] {
        QList<int> l;
        for (const QString &t : ColunaLidaAteOFim(m, codigo))
            l << t.toInt();
        return l;
    };
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    const QList<int> porTotal = codigos();
    ASSERT_EQ(porTotal.size(), 454);
    EXPECT_EQ(porTotal.first(), 10450) << "the greatest total first";
    QList<int> crescentes = porTotal;
    std::sort(crescentes.begin(), crescentes.end());
    // By the code's title, ascending and then descending: the same rows.
    p.grade->horizontalHeader()->sectionClicked(codigo);
    EXPECT_EQ(codigos(), crescentes);
    p.grade->horizontalHeader()->sectionClicked(codigo);
    QList<int> decrescentes = crescentes;
    std::reverse(decrescentes.begin(), decrescentes.end());
    EXPECT_EQ(codigos(), decrescentes);
    // A sale added since: the next consultation shows it.
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                 "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, CDVEN_IV, SERVICOSN_IV) "
                 "VALUES (1000, 101, 1, 1, 10001, 1, 1, 1000, 0, 'S', 0.5, 6, 'N')"_s);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    const QList<int> depois = codigos();
    ASSERT_EQ(depois.size(), 454);
    EXPECT_EQ(depois.first(), 10001);
}

// Every page keeps the rows its consultation read: a sale line of
// 1.000,00 (and a payment of it) written by another terminal meanwhile
// shows in none of its orders, searches or spreadsheets, only in the next
// consultation.
TEST_P(RankingScreenTest, EachPageSortsSearchesAndExportsTheRowsItsConsultationRead)
{
    // Two payment forms, so that the names have an order there too.
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA'), (2, '30 DIAS')"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 1 WHERE NRVEN_V IN (100, 102)"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 2 WHERE NRVEN_V = 101"_s);
    sales::Tf_Rentabilidade &f = abrir();
    QTemporaryDir pasta;
    for (int aba = sales::Tf_Rentabilidade::PorFornecedor; aba <= sales::Tf_Rentabilidade::PorTipo; ++aba) {
        SCOPED_TRACE(aba);
        auto &p = f.pagina(aba);
        QAbstractItemModel *m = p.grade->model();
        const auto todas = [&] {
            while (m->canFetchMore({}))
                m->fetchMore({});
            return LinhasDaGrade(m);
        };
        const int nome = ColunaDoTitulo(m, u"NOME"_s, Qt::UserRole);
        const int total = ColunaDoTitulo(m, u"TOTAL"_s, Qt::UserRole);
        ASSERT_GE(nome, 0);
        ASSERT_GE(total, 0);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        const QList<QStringList> lidas = todas();
        ASSERT_GE(lidas.size(), 2);
        // CAFE in MARIA's sale 101 of CAMPINAS by CAIO, paid by card.
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                     "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
                     "(9, 101, 1, 1, 40, 1, 1, 1000, 0, 'S', 0, 0, 0, 0, 6, 'N')"_s);
        db().command(u"INSERT INTO T_PGCAIXA (REGISTRO, CDEMP, NRVEN, EMPVEN, CDTPG, VALOR, TIPO) "
                     "VALUES (5, 1, 101, 1, 2, 1000, 'V')"_s);
        // By the name, ascending and then descending: the same rows, their
        // places and shares as read, in the name's order.
        for (const bool descendente : {false, true}) {
            SCOPED_TRACE(descendente ? "descending" : "ascending");
            p.grade->horizontalHeader()->sectionClicked(nome);
            const QList<QStringList> vistas = todas();
            EXPECT_EQ(LinhasEmQualquerOrdem(vistas), LinhasEmQualquerOrdem(lidas));
            for (int r = 1; r < vistas.size(); ++r) {
                const int c = QString::compare(vistas[r - 1][nome], vistas[r][nome]);
                EXPECT_TRUE(descendente ? c >= 0 : c <= 0) << vistas[r - 1][nome].toStdString() << " / "
                                                           << vistas[r][nome].toStdString();
            }
        }
        // F2 on the name finds each member among the rows read.
        p.grade->setFocus();
        for (const QStringList &linha : lidas) {
            const QString procurado = linha[nome].trimmed();
            if (procurado.isEmpty())
                continue;
            f.pedirTexto = [&](const QString &) { return procurado; };
            p.grade->setCurrentIndex(m->index(0, nome));
            QTest::keyClick(p.grade, Qt::Key_F2);
            const int achada = p.grade->currentIndex().row();
            ASSERT_GE(achada, 0);
            const QStringList vista = LinhasDaGrade(m).value(achada);
            EXPECT_TRUE(vista[nome].startsWith(procurado, Qt::CaseInsensitive)) << procurado.toStdString();
            EXPECT_TRUE(lidas.contains(vista)) << vista.join(u'|').toStdString();
        }
        // The spreadsheet holds the rows read, the totals as read.
        const QJsonArray planilha = PlanilhaDaPagina(aba, pasta);
        ASSERT_EQ(planilha.size(), lidas.size() + 1);
        QList<double> naPlanilha, lidos;
        for (int r = 1; r < planilha.size(); ++r)
            naPlanilha << planilha.at(r).toArray().at(total).toArray().at(1).toDouble();
        for (const QStringList &linha : lidas)
            lidos << NumeroMostrado(linha[total]);
        std::sort(naPlanilha.begin(), naPlanilha.end());
        std::sort(lidos.begin(), lidos.end());
        EXPECT_EQ(naPlanilha, lidos);
        // The next consultation reads the new line.
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        const QList<QStringList> novas = todas();
        EXPECT_NE(LinhasEmQualquerOrdem(novas), LinhasEmQualquerOrdem(lidas));
        EXPECT_TRUE(std::any_of(novas.cbegin(), novas.cend(),
                                [&](const QStringList &l) { return NumeroMostrado(l[total]) >= 1000; }));
        db().command(u"DELETE FROM T_ITSVEN WHERE REGISTRO = 9"_s);
        db().command(u"DELETE FROM T_PGCAIXA WHERE REGISTRO = 5"_s);
    }
}

// A grid sorted by a title stands on its first row in the column it was
// on, as after a consultation: F2 then searches the new order and the
// drill-downs have their row.
TEST_P(RankingScreenTest, AGridSortedByATitleStaysInItsColumnAndF2SearchesTheNewOrder)
{
    sales::Tf_Rentabilidade &f = abrir();
    for (int aba = sales::Tf_Rentabilidade::PorFornecedor; aba <= sales::Tf_Rentabilidade::PorTipo; ++aba) {
        SCOPED_TRACE(aba);
        auto &p = f.pagina(aba);
        QAbstractItemModel *m = p.grade->model();
        const int nome = ColunaDoTitulo(m, u"NOME"_s, Qt::UserRole);
        const int total = ColunaDoTitulo(m, u"TOTAL"_s, Qt::UserRole);
        ASSERT_GE(nome, 0);
        ASSERT_GE(total, 0);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        ASSERT_GE(m->rowCount(), 1);
        p.grade->setCurrentIndex(m->index(m->rowCount() - 1, nome));
        p.grade->horizontalHeader()->sectionClicked(total);
        EXPECT_EQ(p.grade->currentIndex(), m->index(0, nome));
        // The last row's name, searched in the new order.
        const QStringList nomes = ColunaDaGrade(m, nome);
        const QString procurado = nomes.last().left(3);
        int esperada = 0;
        while (!nomes.at(esperada).startsWith(procurado, Qt::CaseInsensitive))
            ++esperada;
        f.pedirTexto = [&](const QString &) { return procurado; };
        p.grade->setFocus();
        QTest::keyClick(p.grade, Qt::Key_F2);
        EXPECT_EQ(p.grade->currentIndex(), m->index(esperada, nome)) << procurado.toStdString();
        // A worked-out title leaves the order and the row.
        p.grade->horizontalHeader()->sectionClicked(ColunaDoTitulo(m, u"PARTIC"_s, Qt::UserRole));
        EXPECT_EQ(p.grade->currentIndex(), m->index(esperada, nome));
    }
}

// A new consultation reads in the page's first order: no title stays bold
// from a click before it, and the next click on it sorts ascending again.
TEST_P(RankingScreenTest, ANewConsultationLeavesNoTitleBold)
{
    sales::Tf_Rentabilidade &f = abrir();
    for (int aba = sales::Tf_Rentabilidade::PorFornecedor; aba <= sales::Tf_Rentabilidade::PorTipo; ++aba) {
        SCOPED_TRACE(aba);
        auto &p = f.pagina(aba);
        QAbstractItemModel *m = p.grade->model();
        const int nome = ColunaDoTitulo(m, u"NOME"_s, Qt::UserRole);
        ASSERT_GE(nome, 0);
        const auto negrito = [&](int c) { return m->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(); };
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        const QStringList lidos = ColunaDaGrade(m, nome);
        p.grade->horizontalHeader()->sectionClicked(nome);
        EXPECT_TRUE(negrito(nome));
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        EXPECT_EQ(ColunaDaGrade(m, nome), lidos);
        for (int c = 0; c < m->columnCount(); ++c)
            EXPECT_FALSE(negrito(c)) << c;
        p.grade->horizontalHeader()->sectionClicked(nome);
        EXPECT_TRUE(negrito(nome));
        QStringList ascendente = lidos;
        std::stable_sort(ascendente.begin(), ascendente.end());
        EXPECT_EQ(ColunaDaGrade(m, nome), ascendente);
    }
}

// A title reorders the rows the consultation read where they are: with the
// database out of reach every grid still sorts, and nothing is said.
TEST_P(RankingScreenTest, ATitleSortsTheRowsReadWithTheDatabaseOutOfReach)
{
    sales::Tf_Rentabilidade &f = abrir();
    for (int aba = sales::Tf_Rentabilidade::PorFornecedor; aba <= sales::Tf_Rentabilidade::PorTipo; ++aba)
        QTest::mouseClick(f.pagina(aba).consultar, Qt::LeftButton);
    // The database goes out of reach (a file where no folder can be, a port
    // nothing listens on): a connection opened now fails.
    const TVendrixDbConnectionInfo noAr = contexto.DM().ParametrosDaConexao();
    TVendrixDbConnectionInfo foraDoAr = noAr;
    if (foraDoAr.Driver == tddSQLite)
        foraDoAr.Database = u"/dev/null/vendrix.db"_s;
    else
        foraDoAr.Server = u"127.0.0.1"_s, foraDoAr.Port = u"1"_s;
    contexto.DM().ConexaoDeConsulta().close();
    contexto.DM().Conexao().configure(foraDoAr);
    const struct Religar
    {
        test::ContextoDeTeste &c;
        const TVendrixDbConnectionInfo &info;
        ~Religar() { c.DM().Conexao().configure(info); }
    } religar{contexto, noAr};
    caixas.clear();
    caixas.setDefaultAnswer(u"OK"_s);
    bool algumaMudou = false;
    for (int aba = sales::Tf_Rentabilidade::PorFornecedor; aba <= sales::Tf_Rentabilidade::PorTipo; ++aba) {
        SCOPED_TRACE(aba);
        auto &p = f.pagina(aba);
        QAbstractItemModel *m = p.grade->model();
        const int nome = ColunaDoTitulo(m, u"NOME"_s, Qt::UserRole);
        ASSERT_GE(nome, 0);
        const QStringList lidos = ColunaDaGrade(m, nome);
        ASSERT_GE(lidos.size(), 1);
        QStringList ascendente = lidos, descendente;
        std::stable_sort(ascendente.begin(), ascendente.end());
        std::reverse_copy(ascendente.cbegin(), ascendente.cend(), std::back_inserter(descendente));
        algumaMudou = algumaMudou || ascendente != lidos;
        p.grade->horizontalHeader()->sectionClicked(nome);
        EXPECT_EQ(ColunaDaGrade(m, nome), ascendente);
        p.grade->horizontalHeader()->sectionClicked(nome);
        EXPECT_EQ(ColunaDaGrade(m, nome), descendente);
    }
    EXPECT_TRUE(algumaMudou) << "no grid read its names in order already";
    EXPECT_EQ(caixas.texts(), QStringList{});
}

// The drill-down's grid sorted by a title stands on its first row in the
// column it was on, as the page grids do.
TEST_P(RankingScreenTest, ADrillDownSortedByATitleStaysInItsColumn)
{
    sales::Tf_Rentabilidade &f = abrir();
    ASSERT_NO_FATAL_FAILURE(selecionarMembro(sales::Tf_Rentabilidade::PorFornecedor, u"BETA"_s));
    std::pair<int, int> antes{-1, -1}, depois{-1, -1}, esperado{0, -1};
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        QAbstractItemModel *m = det.DBGrid1->model();
        const int nome = ColunaDoTitulo(m, u"NOME"_s, Qt::UserRole);
        ASSERT_GE(nome, 0);
        ASSERT_GE(m->rowCount(), 2);
        det.DBGrid1->setCurrentIndex(m->index(m->rowCount() - 1, nome));
        antes = {det.DBGrid1->currentIndex().row(), det.DBGrid1->currentIndex().column()};
        esperado.second = nome;
        ASSERT_NO_FATAL_FAILURE(clicarNoTitulo(det, m->headerData(nome, Qt::Horizontal).toString()));
        depois = {det.DBGrid1->currentIndex().row(), det.DBGrid1->currentIndex().column()};
    };
    QTest::mouseClick(tela->pagina(sales::Tf_Rentabilidade::PorFornecedor).detalhes.at(1), Qt::LeftButton);
    ASSERT_GT(antes.first, 0);
    EXPECT_EQ(depois, esperado);
}

TEST_P(RankingScreenTest, TheCityListDropsDownWithThePeriodsBuyersAndFiltersTheProducts)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    f.PageControl1->setCurrentIndex(sales::Tf_Rentabilidade::PorProduto);
    auto *lista = p.aba->findChild<QComboBox *>(u"cbcidade"_s);
    ASSERT_NE(lista, nullptr);
    f.medtini->setText(u"01/02/2026"_s);
    f.medtfin->setText(u"28/02/2026"_s);
    lista->showPopup();
    lista->hidePopup();
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->itemText(i);
    EXPECT_EQ(itens, (QStringList{u" "_s, u"CAMPINAS-SP"_s}));
    // Read again on each drop-down, with the dates as they are then.
    f.medtini->setText(u"01/01/2026"_s);
    f.medtfin->setText(u"31/01/2026"_s);
    lista->showPopup();
    lista->hidePopup();
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(2), u"SAO PAULO-SP"_s);
    lista->setCurrentIndex(2);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->rowCount(), 2) << "the products João bought in São Paulo";
    EXPECT_EQ(celula(p.grade, 0, 2), u"ARROZ"_s);
    // Enter in the brand goes to the city list.
    QApplication::setActiveWindow(&f);
    f.campo(u"Edit7"_s)->setFocus();
    QTest::keyClick(f.campo(u"Edit7"_s), Qt::Key_Return);
    EXPECT_TRUE(f.focusWidget() == lista || f.focusWidget() == lista->lineEdit())
        << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : std::string());
    // And from the list to "OK".
    QTest::keyClick(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), p.consultar);
}

// A city whose name holds a hyphen (EMBU-GUACU, João's here) is offered as
// "EMBU-GUACU-SP", and that item finds its buyers' products: the state is
// what follows the last hyphen.
TEST_P(RankingScreenTest, ACityWithAHyphenInItsNameFindsItsBuyersByItsListItem)
{
    db().command(u"UPDATE T_CLI SET CIDCLI = 'EMBU-GUACU' WHERE CDCLI = 7"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    f.PageControl1->setCurrentIndex(sales::Tf_Rentabilidade::PorProduto);
    auto *lista = p.aba->findChild<QComboBox *>(u"cbcidade"_s);
    ASSERT_NE(lista, nullptr);
    lista->showPopup();
    lista->hidePopup();
    const int embu = lista->findText(u"EMBU-GUACU-SP"_s);
    ASSERT_GE(embu, 0);
    lista->setCurrentIndex(embu);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    QStringList produtos;
    for (int r = 0; r < p.grade->model()->rowCount(); ++r)
        produtos << celula(p.grade, r, 2);
    EXPECT_EQ(produtos, (QStringList{u"ARROZ"_s, u"FEIJAO"_s})) << "the products João bought";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

TEST_P(RankingScreenTest, TheTickedBoxChartsTheChosenSalespeopleOverThePeriod)
{
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorVendedor);
    ASSERT_NE(p.porPeriodo, nullptr);
    EXPECT_EQ(p.porPeriodo->objectName(), u"CheckBox1"_s);
    EXPECT_TRUE(p.porPeriodo->text().isEmpty());
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->rowCount(), 2);
    selecionar(p.grade, {0, 1});
    QTest::mouseClick(p.grafico, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    EXPECT_EQ(dialogos.graficos.last().pontos.size(), 2) << "unticked: one point per salesperson";
    p.porPeriodo->setChecked(true);
    QTest::mouseClick(p.grafico, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 2);
    const shell::GraficoDemonstrativo &g = dialogos.graficos.last();
    EXPECT_EQ(g.titulos, (QStringList{u"Ranking de vendas por vendedores"_s, u"Período de 01/01/2026 a 31/01/2026"_s}));
    QStringList pontos;
    for (const shell::PontoDoGrafico &ponto : g.pontos)
        pontos << ponto.rotulo + u"="_s + QString::number(ponto.valor);
    EXPECT_EQ(pontos, (QStringList{u"05/01=25.5"_s, u"10/01=10"_s, u"31/01=23"_s}));
    EXPECT_EQ(g.pontos.at(2).cor, sales::Tf_Rentabilidade::Cor(3));
    // Still two to twenty-one rows.
    selecionar(p.grade, {0});
    caixas.answer(u"OK"_s);
    QTest::mouseClick(p.grafico, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Selecione mais de 01 registro para montar o gráfico!"_s);
    EXPECT_EQ(dialogos.graficos.size(), 2);
}

TEST_P(RankingScreenTest, ACancelledConsultationStopsItsStatement)
{
    sales::Tf_Rentabilidade &f = abrir();
    const QString longa = isPostgres()
        ? u"SELECT pg_sleep(120)"_s
        : u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 4000000000) "
          "SELECT COUNT(*) FROM c"_s;
    QTimer cancelar;
    cancelar.setInterval(30);
    QObject::connect(&cancelar, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == u"ConsultaCancelavel"_s)
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->text() == u"Cancelar"_s && b->isVisible())
                        b->click();
    });
    cancelar.start();
    bool chegou = false;
    const bool terminou = sales::ExecutarConsultaCancelavel(&f, info(), u"Consultando…"_s, [&](Session &s) {
        s.exec(longa);
        chegou = true;
    });
    cancelar.stop();
    EXPECT_FALSE(terminou);
    EXPECT_FALSE(chegou);
    // A job that fails by itself is raised to the caller.
    EXPECT_THROW(sales::ExecutarConsultaCancelavel(&f, info(), u"Consultando…"_s,
                                                   [](Session &s) { s.exec(u"SELECT * FROM nao_existe"_s); }),
                 DbError);
}

TEST_P(RankingScreenTest, AWaitingWindowStaysUpUntilItsWorkEnds)
{
    // While the window is up the screen behind it must take no click: Esc
    // and a close request leave it standing until the work has ended.
    sales::Tf_Rentabilidade &f = abrir();
    const auto janela = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == u"ConsultaCancelavel"_s)
                return d;
        return static_cast<QProgressDialog *>(nullptr);
    };
    // Where the window has "Cancelar", Esc asks what it asks: the job is
    // told to stop and counts as cancelled once it has ended.
    struct Caso
    {
        const char *nome;
        std::function<bool(const std::function<void()> &)> executar;
        bool terminou;
    };
    const std::vector<Caso> casos = {
        {"Ordenando",
         [&](const std::function<void()> &t) {
             sales::ExecutarComEspera(&f, u"Ordenando…"_s, t);
             return true;
         },
         true},
        {"Consultando",
         [&](const std::function<void()> &t) {
             return sales::ExecutarConsultaCancelavel(&f, info(), u"Consultando…"_s, [&](Session &) { t(); });
         },
         false},
    };
    for (const auto &[nome, executar, terminou] : casos) {
        SCOPED_TRACE(nome);
        std::promise<void> soltar;
        std::shared_future<void> solta = soltar.get_future().share();
        std::vector<bool> visivel;
        QTimer::singleShot(0, [&] {
            if (QProgressDialog *d = janela()) {
                visivel.push_back(d->isVisible());
                QTest::keyClick(d, Qt::Key_Escape);
                visivel.push_back(d->isVisible());
                d->close();
                visivel.push_back(d->isVisible());
            }
            soltar.set_value();
        });
        EXPECT_EQ(executar([solta] { solta.wait(); }), terminou);
        EXPECT_EQ(visivel, (std::vector<bool>{true, true, true}));
        EXPECT_EQ(janela() ? janela()->isVisible() : false, false);
    }
}

TEST_P(RankingScreenTest, PurchaseSuggestionAddsWhatStockAndArrivalsDoNotCover)
{
    ProdutosParaACompra();
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->rowCount(), 4);
    selecionar(p.grade, {0});
    QTest::mouseClick(p.pedidoDeCompra, Qt::LeftButton);
    EXPECT_EQ(PedidoAberto(), nullptr) << "one row is not a suggestion";
    selecionar(p.grade, {0, 1}); // ARROZ and FEIJAO
    QTest::mouseClick(p.pedidoDeCompra, Qt::LeftButton);
    stock::TF_PedComp *pedido = PedidoAberto();
    ASSERT_NE(pedido, nullptr);
    std::unique_ptr<QWidget> dono(pedido);
    ASSERT_EQ(pedido->Pedido().linhas.size(), 1);
    const stock::LinhaDoPedido &l = pedido->Pedido().linhas.first();
    EXPECT_EQ(l.cditem, 10);
    EXPECT_EQ(l.qtdeSol.toString(2), u"1,25"_s) << "2 sold less 0,5 on its way and 0,25 in stock";
    EXPECT_EQ(l.valcmp.toString(2), u"3,00"_s);
    EXPECT_EQ(l.codDoFab, u"AR-1"_s);
    EXPECT_EQ(l.deitem, u"ARROZ"_s);
    EXPECT_EQ(l.unditem, u"KG"_s);
    EXPECT_EQ(l.embitem.toString(2), u"6,00"_s);
    EXPECT_EQ(l.pesoUnit.toString(2), u"1,20"_s);
    EXPECT_EQ(l.estoque.toString(2), u"0,25"_s);
    EXPECT_EQ(l.marca, u"31/01/2026"_s);
    EXPECT_EQ(pedido->contitem->text(), u"Itens: 1"_s);
    EXPECT_FALSE(f.isVisible()) << "the ranking closes";
}

// Rows selected from the bottom up go into the order in the grid's order;
// the order window is shown, not modal, and shows the totals of its items
// (ARROZ 1,25 x 3,00, SUCO 3 x 2,00; weights 1,25 x 1,20 and 3 x 0,50).
TEST_P(RankingScreenTest, PurchaseSuggestionTakesTheRowsInTheGridsOrderIntoAShownOrder)
{
    ProdutosParaACompra();
    db().command(u"UPDATE T_ITENS SET QTDEPRVCHE = 0, VALCMP = 2, PESOBR = 0.5 WHERE CDITEM = 30"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 30"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    const QStringList nomes = ColunaDaGrade(p.grade->model(), 2);
    const int arroz = int(nomes.indexOf(u"ARROZ"_s)), suco = int(nomes.indexOf(u"SUCO D'UVA 100%"_s));
    ASSERT_TRUE(arroz >= 0 && suco > arroz) << nomes.join(u'|').toStdString();
    selecionar(p.grade, {suco, arroz});
    QTest::mouseClick(p.pedidoDeCompra, Qt::LeftButton);
    stock::TF_PedComp *pedido = PedidoAberto();
    ASSERT_NE(pedido, nullptr);
    std::unique_ptr<QWidget> dono(pedido);
    EXPECT_TRUE(pedido->isVisible());
    EXPECT_FALSE(pedido->isModal());
    QStringList itens;
    for (const stock::LinhaDoPedido &l : pedido->Pedido().linhas)
        itens << QString::number(l.cditem) + u' ' + l.qtdeSol.toString(2);
    EXPECT_EQ(itens, (QStringList{u"10 1,25"_s, u"30 3,00"_s}));
    EXPECT_EQ(pedido->totpro->text(), u"9,75"_s);
    EXPECT_EQ(pedido->Pedido().cabecalho.pesobr.toString(2), u"3,00"_s);
    EXPECT_EQ(pedido->contitem->text(), u"Itens: 2"_s);
    EXPECT_FALSE(f.isVisible());
}

// The suggestion opens the purchase order through the registry, which asks
// the user's right to it: without the right nothing opens and the ranking
// stays; with it the order opens with the items.
TEST_P(RankingScreenTest, PurchaseSuggestionOpensTheOrderOnlyWithItsRight)
{
    ProdutosParaACompra();
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    selecionar(p.grade, {0, 1});
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {});
    QString recusa;
    try {
        f.SugerirCompra();
    } catch (const shell::AcessoNegado &e) {
        recusa = e.message();
    }
    EXPECT_EQ(recusa, u"Usuário sem permissão para abrir \"Pedido de Compras\"."_s);
    EXPECT_EQ(PedidoAberto(), nullptr);
    EXPECT_TRUE(f.isVisible());
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {u"PedidodeCompras1"_s});
    f.SugerirCompra();
    stock::TF_PedComp *pedido = PedidoAberto();
    ASSERT_NE(pedido, nullptr);
    std::unique_ptr<QWidget> dono(pedido);
    EXPECT_EQ(pedido->Pedido().linhas.size(), 1);
    EXPECT_FALSE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, RankingScreenTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), test::engineName);

} // namespace

// The lists behind a product, a salesperson and a city, each with its own
// columns, read whole. CAIO also sold a SUCO to JOAO (SAO PAULO): SUCO has
// two customers, CAIO two customers and the city two salespeople. The
// salesperson's lists take in every customer of his even with one typed on
// the page, and the city's ignore the company chosen in the header.
TEST_P(RankingScreenTest, TheDrillDownsOfTheProductSalespersonAndCityPagesShowTheirOwnColumns)
{
    VenderUmSucoAoJoao(106, 6, 1, u"2026-01-21 10:00:00"_s);
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    struct Caso
    {
        const char *nome;
        T::Aba aba;
        int empresa;
        const char *campo, *valor; // a filter typed on the page
        int colunaDoNome;
        QString membro;
        int detalhe;
        QString titulo, total;
        QStringList titulos;
        QList<QStringList> linhas;
    };
    const QList<Caso> casos{
        {"the product's salespeople", T::PorProduto, 0, nullptr, nullptr, 2, u"SUCO D'UVA 100%"_s, 0,
         u"SUCO D'UVA 100%"_s, u"Total R$ 20,00"_s,
         {u"Código"_s, u"Nome"_s, u"Total"_s, u"Peds"_s, u"Qtde"_s, u"Prç Médio"_s, u"% Partic"_s},
         {{u"6"_s, u"CAIO"_s, u"20,00"_s, u"2"_s, u"4"_s, u"5,00"_s, u"100,00"_s}}},
        {"the product's customers", T::PorProduto, 0, nullptr, nullptr, 2, u"SUCO D'UVA 100%"_s, 1,
         u"SUCO D'UVA 100%"_s, u"Total R$ 20,00"_s,
         {u"Código"_s, u"Nome do Cliente"_s, u"TotalPro"_s, u"Peds"_s, u"% Partic"_s, u"QtdeItens"_s,
          u"PrecoMedio"_s},
         {{u"8"_s, u"MARIA"_s, u"15,00"_s, u"1"_s, u"75,00"_s, u"3"_s, u"5,00"_s},
          {u"7"_s, u"JOAO"_s, u"5,00"_s, u"1"_s, u"25,00"_s, u"1"_s, u"5,00"_s}}},
        {"the salesperson's items, of every customer", T::PorVendedor, 0, "edtCliVend", "8", 2, u"CAIO"_s, 0,
         u"ITENS DO VENDEDOR CAIO"_s, u"Total R$ 23,00"_s,
         {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Qtde"_s, u"PrcMed"_s, u"Total"_s, u"% Partic"_s},
         {{u"30"_s, u"SUCO D'UVA 100%"_s, u"UN"_s, u"4"_s, u"5,00"_s, u"20,00"_s, u"86,9565"_s},
          {u"40"_s, u"CAFE"_s, u"UN"_s, u"1"_s, u"8,00"_s, u"8,00"_s, u"34,7826"_s}}},
        {"the salesperson's customers, all of them", T::PorVendedor, 0, "edtCliVend", "8", 2, u"CAIO"_s, 1,
         u"CLIENTES DO VENDEDOR CAIO"_s, u"Total R$ 23,00"_s,
         {u"Código"_s, u"Descrição"_s, u"Total"_s, u"% Partic"_s, u"QtdItens"_s},
         {{u"8"_s, u"MARIA"_s, u"23,00"_s, u"100,00"_s, u"2"_s}, {u"7"_s, u"JOAO"_s, u"5,00"_s, u"21,7391"_s, u"1"_s}}},
        {"the city's salespeople, of every company", T::PorCidades, 2, nullptr, nullptr, 1, u"SAO PAULO"_s, 0,
         u"VENDEDORES DE SAO PAULO"_s, u"Total R$ 10,00"_s,
         {u"Código"_s, u"Nome"_s, u"Total"_s, u"Peds"_s, u"% Partic"_s},
         {{u"5"_s, u"ANA"_s, u"35,50"_s, u"2"_s, u"355,00"_s}, {u"6"_s, u"CAIO"_s, u"5,00"_s, u"1"_s, u"50,00"_s}}},
        {"the city's customers, of every company", T::PorCidades, 2, nullptr, nullptr, 1, u"SAO PAULO"_s, 1,
         u"CLIENTES DE SAO PAULO"_s, u"Total R$ 10,00"_s,
         {u"Código"_s, u"Nome"_s, u"Total"_s, u"% Partic"_s},
         {{u"7"_s, u"JOAO"_s, u"40,50"_s, u"405,00"_s}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        f.cbemp->setCurrentIndex(c.empresa);
        if (c.campo)
            f.campo(QString::fromLatin1(c.campo))->setText(QString::fromLatin1(c.valor));
        auto &p = f.pagina(c.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        int linha = -1;
        for (int r = 0; r < p.grade->model()->rowCount(); ++r)
            if (celula(p.grade, r, c.colunaDoNome) == c.membro)
                linha = r;
        ASSERT_GE(linha, 0);
        p.grade->setCurrentIndex(p.grade->model()->index(linha, 0));
        QString titulo, total;
        QStringList titulos;
        QList<QStringList> linhas;
        f.mostrarDetalhe = [&](QDialog &d) {
            auto &det = static_cast<Tf_detalheCons &>(d);
            titulo = det.lblcampo->text();
            total = det.lbltotal->text();
            QAbstractItemModel *m = det.DBGrid1->model();
            titulos += TitulosDaGrade(m);
            linhas += LinhasDaGrade(m);
        };
        QTest::mouseClick(p.detalhes.at(c.detalhe), Qt::LeftButton);
        EXPECT_EQ(titulo, c.titulo);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(linhas, c.linhas);
        if (c.campo)
            f.campo(QString::fromLatin1(c.campo))->clear();
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// By invoice the product's salespeople count the invoiced lines alone (sale
// 100's two ARROZ; sale 102's is of a CFOP outside the ten and the return
// has no invoice), its customers every line.
TEST_P(RankingScreenTest, TheProductsSalespeopleFollowTheInvoiceRuleAndItsCustomersDoNot)
{
    sales::Tf_Rentabilidade &f = abrir();
    QList<QStringList> linhas;
    f.mostrarDetalhe = [&](QDialog &d) {
        QAbstractItemModel *m = static_cast<Tf_detalheCons &>(d).DBGrid1->model();
        linhas += LinhasDaGrade(m);
    };
    const struct
    {
        const char *nome, *notaPorConfiguracao;
        int detalhe;
        QList<QStringList> linhas;
    } casos[] = {
        {"the salespeople, every line", "N", 0, {{u"5"_s, u"ANA"_s, u"20,00"_s, u"2"_s, u"2"_s, u"10,00"_s, u"100,00"_s}}},
        {"the salespeople, by invoice", "S", 0, {{u"5"_s, u"ANA"_s, u"20,00"_s, u"1"_s, u"2"_s, u"10,00"_s, u"100,00"_s}}},
        {"the customers, by invoice all the same", "S", 1,
         {{u"7"_s, u"JOAO"_s, u"20,00"_s, u"2"_s, u"100,00"_s, u"2"_s, u"10,00"_s}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.config.SetFaturamentoPorNF(QString::fromLatin1(c.notaPorConfiguracao));
        ASSERT_NO_FATAL_FAILURE(selecionarMembro(sales::Tf_Rentabilidade::PorProduto, u"ARROZ"_s));
        linhas.clear();
        QTest::mouseClick(f.pagina(sales::Tf_Rentabilidade::PorProduto).detalhes.at(c.detalhe), Qt::LeftButton);
        EXPECT_EQ(linhas, c.linhas);
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// The product's two lists outlive a time-out of the server: each opens
// with a time-out of its connection, runs into it (the salespeople's and
// the customers' registers make every row wait while there is one), has
// the indexes of its tables rebuilt and is read once more without one.
TEST_P(RankingScreenTest, TheProductsDrillDownsAreReadAgainAfterATimeOut)
{
    if (!db().dialect().isPostgreSQL())
        GTEST_SKIP() << "SQLite has no statement time-out";
    sales::Tf_Rentabilidade &f = abrir();
    ASSERT_NO_FATAL_FAILURE(selecionarMembro(sales::Tf_Rentabilidade::PorProduto, u"ARROZ"_s));
    db().command(u"CREATE FUNCTION vx_espera() RETURNS boolean LANGUAGE plpgsql AS $$ BEGIN "
                 "PERFORM pg_sleep(CASE current_setting('statement_timeout') WHEN '0' THEN 0 ELSE 60 END); "
                 "RETURN true; END $$"_s);
    for (const char *tabela : {"t_vende", "t_cli"}) {
        const QString t = QString::fromLatin1(tabela);
        db().command(u"ALTER TABLE %1 ENABLE ROW LEVEL SECURITY"_s.arg(t));
        db().command(u"ALTER TABLE %1 FORCE ROW LEVEL SECURITY"_s.arg(t));
        db().command(u"CREATE POLICY vx_espera ON %1 USING (vx_espera())"_s.arg(t));
    }
    // Every connection opened from here to the end of the test has a time-out.
    struct ComTempoLimite
    {
        const QByteArray antes = qgetenv("PGOPTIONS");
        ComTempoLimite() { qputenv("PGOPTIONS", (antes + " -c statement_timeout=2000").trimmed()); }
        ~ComTempoLimite() { antes.isEmpty() ? qunsetenv("PGOPTIONS") : qputenv("PGOPTIONS", antes); }
    } tempoLimite;
    QStringList linhas;
    f.mostrarDetalhe = [&](QDialog &d) {
        QAbstractItemModel *m = static_cast<Tf_detalheCons &>(d).DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            linhas << m->index(r, 1).data().toString() + u' ' + m->index(r, 2).data().toString();
    };
    const struct
    {
        int detalhe;
        const char *linha;
    } casos[] = {{0, "ANA 20,00"}, {1, "JOAO 20,00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        linhas.clear();
        QTest::mouseClick(f.pagina(sales::Tf_Rentabilidade::PorProduto).detalhes.at(c.detalhe), Qt::LeftButton);
        EXPECT_EQ(linhas, QStringList{QString::fromLatin1(c.linha)});
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// The lookups of the product, salesperson, city and payment-form pages by
// their own buttons and the F2 key: the customer's trade name and the
// product's brand between description and code where the page shows them.
TEST_P(RankingScreenTest, TheLookupsOfTheProductSalespersonCityAndPaymentFormPages)
{
    using T = sales::Tf_Rentabilidade;
    sales::Tf_Rentabilidade &f = abrir();
    const struct
    {
        int aba;
        const char *botao, *campo, *tabela;
        QStringList campos, titulos;
        const char *retorno;
    } casos[] = {
        {T::PorProduto, "SpeedButton1", "edt3", "t_for", {u"defor"_s, u"cdfor"_s}, {u"Descrição"_s, u"Código"_s},
         "cdfor"},
        {T::PorProduto, "SpeedButton4", "Edit1", "t_cli", {u"decli"_s, u"fantcli"_s, u"cdcli"_s},
         {u"Descrição"_s, u"Fantasia"_s, u"Código"_s}, "cdcli"},
        {T::PorProduto, "SpeedButton9", "Edit6", "t_itens", {u"deitem"_s, u"mrcitem"_s, u"cditem"_s},
         {u"Descrição"_s, u"Marca"_s, u"Código"_s}, "cditem"},
        {T::PorVendedor, "btn21", "edt1", "t_for", {u"defor"_s, u"cdfor"_s}, {u"Descrição"_s, u"Código"_s}, "cdfor"},
        {T::PorVendedor, "btn24", "edt2", "t_gritens", {u"degru"_s, u"cdgru"_s}, {u"Descrição"_s, u"Código"_s},
         "cdgru"},
        {T::PorVendedor, "SpeedButton5", "Edit2", "t_itens", {u"deitem"_s, u"mrcitem"_s, u"cditem"_s},
         {u"Descrição"_s, u"Marca"_s, u"Código"_s}, "cditem"},
        {T::PorCidades, "SpeedButton6", "Edit3", "t_for", {u"defor"_s, u"cdfor"_s}, {u"Descrição"_s, u"Código"_s},
         "cdfor"},
        {T::PorCidades, "SpeedButton7", "Edit4", "t_vende", {u"deven"_s, u"cdven"_s}, {u"Descrição"_s, u"Código"_s},
         "cdven"},
        {T::PorForma, "SpeedButton8", "Edit5", "t_vende", {u"deven"_s, u"cdven"_s}, {u"Descrição"_s, u"Código"_s},
         "cdven"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        f.PageControl1->setCurrentIndex(c.aba);
        QLineEdit *e = f.campo(QString::fromLatin1(c.campo));
        ASSERT_NE(e, nullptr);
        auto *botao = f.findChild<QPushButton *>(QString::fromLatin1(c.botao));
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), u"F2"_s);
        const auto conferir = [&](const QString &codigo) {
            ASSERT_EQ(dialogos.pedidos.size(), 1);
            const shell::PedidoDeConsulta &p = dialogos.pedidos.last();
            EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela));
            EXPECT_EQ(p.campos, c.campos);
            EXPECT_EQ(p.titulos, c.titulos);
            EXPECT_EQ(p.campoRetorno, QString::fromLatin1(c.retorno));
            EXPECT_EQ(e->text(), codigo);
            EXPECT_EQ(QApplication::focusWidget(), e);
        };
        e->setText(u"9"_s);
        f.medtini->setFocus();
        dialogos.pedidos.clear();
        dialogos.resposta = u"42"_s;
        QTest::mouseClick(botao, Qt::LeftButton);
        conferir(u"42"_s);
        dialogos.pedidos.clear();
        dialogos.resposta = u"17"_s;
        e->setFocus();
        QTest::keyClick(e, Qt::Key_F2);
        conferir(u"17"_s);
        dialogos.pedidos.clear();
        dialogos.resposta.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        conferir(QString()); // cancelled: the field is emptied
        e->clear();
    }
    // The product page's description, brand and city take no lookup.
    f.PageControl1->setCurrentIndex(T::PorProduto);
    for (const char *nome : {"EdtDescIt", "Edit7"}) {
        dialogos.pedidos.clear();
        QLineEdit *e = f.campo(QString::fromLatin1(nome));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_F2);
        EXPECT_TRUE(dialogos.pedidos.isEmpty()) << nome;
    }
}

// The salesperson's name beside the fields of the product, city and both
// payment pages: on leaving the field, and on a right click in the product
// page's one and a click in the payment-form page's one; a code of no
// salesperson keeps the name shown.
TEST_P(RankingScreenTest, TheSalespersonFieldsNameTheirSalespersonOnLeavingAndOnTheirClicks)
{
    using T = sales::Tf_Rentabilidade;
    sales::Tf_Rentabilidade &f = abrir();
    enum Como { Saindo, BotaoDireito, Clicando };
    const struct
    {
        int aba;
        const char *campo, *rotulo;
        Como como;
    } casos[] = {
        {T::PorProduto, "edt10", "lbvendePro", Saindo},
        {T::PorProduto, "edt10", "lbvendePro", BotaoDireito},
        {T::PorCidades, "Edit4", "lbvendeCid", Saindo},
        {T::PorForma, "Edit5", "lbvendeFPG", Saindo},
        {T::PorForma, "Edit5", "lbvendeFPG", Clicando},
        {T::PorTipo, "Edit10", "lbvendeTPG", Saindo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(int(c.como)));
        f.PageControl1->setCurrentIndex(c.aba);
        QLineEdit *e = f.campo(QString::fromLatin1(c.campo));
        ASSERT_NE(e, nullptr);
        QLabel *l = rotulo(c.rotulo);
        ASSERT_NE(l, nullptr);
        l->clear();
        const auto nomear = [&](const QString &codigo) {
            e->setText(codigo);
            switch (c.como) {
            case Saindo:
                e->setFocus();
                QTest::keyClick(e, Qt::Key_Tab);
                break;
            case BotaoDireito: {
                QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(e, &menu);
                break;
            }
            case Clicando:
                QTest::mouseClick(e, Qt::LeftButton);
                break;
            }
        };
        nomear(u"6"_s);
        EXPECT_EQ(l->text(), u"CAIO"_s);
        nomear(u"5"_s);
        EXPECT_EQ(l->text(), u"ANA"_s);
        nomear(u"99"_s);
        EXPECT_EQ(l->text(), u"ANA"_s) << "no salesperson 99: the label keeps its text";
        f.medtini->setFocus();
        e->clear();
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// The ranking grids and the drill-down dialog come styled as every grid of
// the program; the ranking grids' selected cell reads white on navy, and
// the dialog opens with its design texts and names.
TEST_P(RankingScreenTest, TheGridsAreStyledAndTheDrillDownOpensWithItsDesignTexts)
{
    sales::Tf_Rentabilidade &f = abrir();
    for (int aba = sales::Tf_Rentabilidade::PorFornecedor; aba <= sales::Tf_Rentabilidade::PorTipo; ++aba) {
        SCOPED_TRACE(aba);
        QTableView *g = f.pagina(aba).grade;
        EXPECT_TRUE(g->property("vxTitleColor").isValid());
        EXPECT_FALSE(g->horizontalHeader()->styleSheet().isEmpty());
        for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(g->palette().color(grupo, QPalette::Highlight), QColor(0x00, 0x00, 0x80));
            EXPECT_EQ(g->palette().color(grupo, QPalette::HighlightedText), QColor(Qt::white));
        }
    }
    QStandardItemModel vazio;
    Tf_detalheCons d(&vazio, {});
    EXPECT_EQ(d.windowTitle(), u".:: Detalhamento"_s);
    EXPECT_EQ(d.lblcampo->text(), u"Nome do Detalhe"_s);
    EXPECT_EQ(d.lbltotal->text(), u"Total 0,00"_s);
    EXPECT_EQ(d.DBGrid1->objectName(), u"dbgrd1"_s);
    EXPECT_TRUE(d.DBGrid1->property("vxTitleColor").isValid());
    EXPECT_EQ(d.btnSair->objectName(), u"btn1"_s);
    EXPECT_EQ(d.btnSair->text(), u"Sair"_s);
    EXPECT_EQ(d.btnExcel->objectName(), u"btn2"_s);
    EXPECT_EQ(d.btnExcel->text(), u"Excel"_s);
}

// Every tax of its own non-zero amount: FEIJAO's line carries 0,70 of
// federal taxes, 0,40 of PIS/COFINS and 0,20 of ICMS credit, sale 100's
// ARROZ an invoice ICMS of 5 % (1,00 of its 20,00). Taxes: ICMS 0,50 +
// 0,70 + 0,40 + 1,00 − 0,20 = 2,40; full cost 20,00 + commission 3,55 +
// operating cost 0,30 + 2,40 = 26,25; result 58,50 − 26,25 = 32,25, a
// markup of (58,50 ÷ 26,25 − 1) × 100 = 122,857…; the product page's real
// profit 58,50 − 20,00 − 0,30 − 0,70 − 0,50 + 0,20 = 37,20, 63,589… %.
TEST_P(RankingScreenTest, EveryPagesTotalsTakeEachTaxInItsOwnPlace)
{
    db().command(u"UPDATE T_ITSVEN SET TRIBFED = 0.7, PISCOFINS = 0.4, CREDICMS = 0.2 WHERE REGISTRO = 2"_s);
    db().command(u"UPDATE T_ITSVEN SET ICMSNTF = 5 WHERE REGISTRO = 1"_s);
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    const struct
    {
        T::Aba aba;
        QList<std::pair<const char *, QString>> rotulos;
    } casos[] = {
        {T::PorProduto,
         {{"Label2", u"4"_s},
          {"Label4", u"14,00"_s},
          {"lbCustoLqprod", u"20,00"_s},
          {"lbCustoOpProd", u"0,30"_s},
          {"lbImpostofedProd", u"0,70"_s},
          {"lbICMSProd", u"0,50"_s},
          {"lbCredICMSProd", u"0,20"_s},
          {"lbTotalVendProd", u"58,50"_s},
          {"lbLRprod", u"37,20"_s},
          {"lbLRProdPerc", u"63,59%"_s},
          {"lbTotaItensProd", u"7,00"_s}}},
        {T::PorVendedor,
         {{"Label17", u"3"_s}, {"Label21", u"26,25"_s}, {"Label23", u"58,50"_s}, {"Label25", u"32,25 = 122,86%"_s}}},
        {T::PorCidades,
         {{"Label39", u"2"_s},
          {"Label41", u"3"_s},
          {"Label43", u"26,25"_s},
          {"Label45", u"58,50"_s},
          {"Label47", u"32,25 = 122,86%"_s}}},
        {T::PorForma, {{"Label55", u"26,25"_s}, {"Label57", u"58,50"_s}, {"Label59", u"32,25 = 122,86%"_s}}},
        {T::PorTipo,
         {{"Label80", u"58,50"_s},
          {"Label78", u"20,00"_s},
          {"lbcomissao", u"3,55"_s},
          {"lbCustoOp", u"0,30"_s},
          {"lbTaxas", u"0,00"_s},
          {"lbImpostos", u"2,40"_s},
          {"Label82", u"32,25 = 122,86%"_s}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aba);
        QTest::mouseClick(f.pagina(c.aba).consultar, Qt::LeftButton);
        for (const auto &[nome, texto] : c.rotulos)
            EXPECT_EQ(rotulo(nome)->text(), texto) << nome;
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// Only sale 100's ARROZ (CFOP 5102 on a live invoice, 20,00) is billed on
// an invoice: sale 101's invoice is cancelled, FEIJAO's CFOP and sale 102's
// are outside the ten, the return and CAFE have none. The salesperson page
// takes the company's setting, the others the configuration's; the
// payment types keep the payments of the orders with an invoiced line.
TEST_P(RankingScreenTest, TheProductSalespersonCityAndPaymentPagesCountInvoicedLinesByTheirSetting)
{
    abrir();
    using T = sales::Tf_Rentabilidade;
    const CasoDaNota casos[] = {
        {"product, configuration", T::PorProduto, "S", "N", "lbTotalVendProd", "20,00", {u"20,00"_s}},
        {"product, company", T::PorProduto, "N", "S", "lbTotalVendProd", "58,50",
         {u"20,00"_s, u"15,50"_s, u"15,00"_s, u"8,00"_s}},
        {"salesperson, company", T::PorVendedor, "N", "S", "Label23", "20,00", {u"20,00"_s}},
        {"salesperson, configuration", T::PorVendedor, "S", "N", "Label23", "58,50", {u"35,50"_s, u"23,00"_s}},
        {"city, configuration", T::PorCidades, "S", "N", "Label45", "20,00", {u"20,00"_s}},
        {"city, company", T::PorCidades, "N", "S", "Label45", "58,50", {u"35,50"_s, u"23,00"_s}},
        {"payment form, configuration", T::PorForma, "S", "N", "Label57", "20,00", {u"20,00"_s}},
        {"payment form, company", T::PorForma, "N", "S", "Label57", "58,50", {u"58,50"_s}},
        {"payment type, configuration", T::PorTipo, "S", "N", "Label80", "25,50", {u"10,00"_s, u"15,50"_s}},
        {"payment type, company", T::PorTipo, "N", "S", "Label80", "58,50", {u"33,00"_s, u"25,50"_s}},
    };
    ConferirPelaNota(casos);
}

// Each payment page's shares stay against its own total whichever page was
// consulted last: the forms' 35,50 and 23,00 of 58,50 read 60,68 and 39,32
// also after CAIO's payment types (23,00 in all) were read, and CAIO's card
// and cash read against his 23,00 also after the forms were read again.
TEST_P(RankingScreenTest, EachPaymentPagesSharesStayAgainstItsOwnTotal)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA'), (2, '30 DIAS')"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 1 WHERE NRVEN_V IN (100, 102)"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 2 WHERE NRVEN_V = 101"_s);
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    auto &forma = f.pagina(T::PorForma);
    auto &tipo = f.pagina(T::PorTipo);
    const auto partes = [](const T::Pagina &p) {
        const QAbstractItemModel *m = p.grade->model();
        const int nome = std::max(ColunaDoTitulo(m, u"Tipo de Pagamento"_s), ColunaDoTitulo(m, u"Forma de Pagamento"_s));
        const int parte = ColunaDoTitulo(m, u"% Partic"_s);
        QStringList nomes, l;
        for (int r = 0; r < m->rowCount(); ++r) {
            nomes << m->index(r, nome).data().toString();
            l << m->index(r, parte).data().toString();
        }
        return (nomes + l).join(u'|');
    };
    QTest::mouseClick(forma.consultar, Qt::LeftButton);
    const QString formas = u"A VISTA|30 DIAS|60,68|39,32"_s;
    EXPECT_EQ(partes(forma), formas);
    f.campo(u"Edit10"_s)->setText(u"6"_s);
    QTest::mouseClick(tipo.consultar, Qt::LeftButton);
    ASSERT_EQ(rotulo("Label80")->text(), u"23,00"_s);
    const QString tipos = partes(tipo);
    EXPECT_EQ(tipos, u"CARTAO|100,00"_s);
    EXPECT_EQ(partes(forma), formas) << "the forms' shares after the payment types";
    QTest::mouseClick(forma.consultar, Qt::LeftButton);
    EXPECT_EQ(partes(tipo), tipos) << "the payment types' shares after the forms";
    EXPECT_EQ(partes(forma), formas);
}

// "Gráfico" of the product, salesperson, city and both payment pages over
// two selected rows each: the page's title, the period, each point's label
// cut to its length (SUCO renamed longer than the product's twenty
// letters), its total and the colours of positions 1 and 2. SUCO's sale
// is paid 15,00 in cash and 8,00 by card under two payment forms.
TEST_P(RankingScreenTest, EachPagesChartNamesItsRowsCutToTheirLength)
{
    db().command(u"UPDATE T_ITENS SET DEITEM = 'SUCO DE UVA INTEGRAL 100%' WHERE CDITEM = 30"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA NO BALCAO DA LOJA'), (2, '30 DIAS')"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 1 WHERE NRVEN_V IN (100, 102)"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 2 WHERE NRVEN_V = 101"_s);
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    const struct
    {
        T::Aba aba;
        QString titulo;
        QList<std::pair<QString, double>> pontos;
    } casos[] = {
        {T::PorProduto, u"Ranking de vendas por produtos"_s, {{u"10-ARROZ"_s, 20.0}, {u"20-FEIJAO"_s, 15.5}}},
        {T::PorVendedor, u"Ranking de vendas por vendedores"_s, {{u"ANA"_s, 35.5}, {u"CAIO"_s, 23.0}}},
        {T::PorCidades, u"Ranking de vendas por cidades"_s, {{u"SAO PAULO"_s, 35.5}, {u"CAMPINAS"_s, 23.0}}},
        {T::PorForma, u"Ranking de vendas por condições de pagamento"_s,
         {{u"A VISTA NO BALCAO DA"_s, 35.5}, {u"30 DIAS"_s, 23.0}}},
        {T::PorTipo, u"Ranking de vendas por condições de pagamento"_s, {{u"CARTAO"_s, 33.0}, {u"DINHEIRO"_s, 25.5}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aba);
        auto &p = f.pagina(c.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        ASSERT_GE(p.grade->model()->rowCount(), 2);
        selecionar(p.grade, {1, 0});
        dialogos.graficos.clear();
        QTest::mouseClick(p.grafico, Qt::LeftButton);
        ASSERT_EQ(dialogos.graficos.size(), 1);
        const shell::GraficoDemonstrativo &g = dialogos.graficos.first();
        EXPECT_EQ(g.titulos, (QStringList{c.titulo, u"Período de 01/01/2026 a 31/01/2026"_s}));
        ASSERT_EQ(g.pontos.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(g.pontos.at(i).rotulo, c.pontos.at(i).first);
            EXPECT_EQ(g.pontos.at(i).valor, c.pontos.at(i).second);
            EXPECT_EQ(g.pontos.at(i).cor, T::Cor(i + 1));
        }
    }
    // The product label is cut at twenty letters, code and hyphen included.
    auto &p = f.pagina(T::PorProduto);
    int suco = -1;
    for (int r = 0; r < p.grade->model()->rowCount(); ++r)
        if (celula(p.grade, r, 1) == u"30"_s)
            suco = r;
    ASSERT_GE(suco, 0);
    selecionar(p.grade, {0, suco});
    dialogos.graficos.clear();
    QTest::mouseClick(p.grafico, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    EXPECT_EQ(dialogos.graficos.first().pontos.last().rotulo, u"30-SUCO DE UVA INTEG"_s);
    EXPECT_EQ(T::Cor(1), QColor(0xFF, 0xFF, 0xE1)) << "position 1: the tool-tip background";
    EXPECT_EQ(T::Cor(3), QColor(0x80, 0x00, 0x00)) << "maroon";
    EXPECT_EQ(T::Cor(23), QColor(0xA0, 0xA0, 0xA4)) << "medium gray";
    EXPECT_EQ(T::Cor(24), QColor(Qt::black));
}

// "Excel" of the salesperson and city pages: the workbook, read back by
// openpyxl, holds the grid's titles and every row, amounts as numbers.
TEST_P(RankingScreenTest, TheSalespersonAndCityExportsHoldTheGridWhole)
{
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    const struct
    {
        T::Aba aba;
        QStringList titulos;
        QList<QVariantList> linhas;
    } casos[] = {
        {T::PorVendedor,
         {u"Pos"_s, u"Código"_s, u"Nome"_s, u"Total"_s, u"Custo"_s, u"% Partic"_s, u"% Markup"_s, u"Peds"_s,
          u"Qtd Cli"_s, u"Qtd It"_s, u"Carteira"_s},
         {{1, 5, u"ANA"_s, 35.5, 14.0, 35.5 / 58.5 * 100, (35.5 / 14.0 - 1) * 100, 2, 1, 2, 1},
          {2, 6, u"CAIO"_s, 23.0, 6.0, 23.0 / 58.5 * 100, (23.0 / 6.0 - 1) * 100, 1, 1, 2, 0}}},
        {T::PorCidades,
         {u"Pos"_s, u"Cidade"_s, u"Total"_s, u"Custo"_s, u"% Partic"_s, u"% Markup"_s, u"Peds"_s, u"Nº Vnds"_s,
          u"Qtde Itens"_s, u"Clientes"_s},
         {{1, u"SAO PAULO"_s, 35.5, 14.0, 35.5 / 58.5 * 100, (35.5 / 14.0 - 1) * 100, 2, 1, 2, u"1 de 1"_s},
          {2, u"CAMPINAS"_s, 23.0, 6.0, 23.0 / 58.5 * 100, (23.0 / 6.0 - 1) * 100, 1, 1, 2, u"1 de 2"_s}}},
    };
    QTemporaryDir pasta;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aba);
        auto &p = f.pagina(c.aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        const QString arquivo = pasta.filePath(u"pagina%1.xlsx"_s.arg(c.aba));
        caixas.chooseFile(arquivo);
        caixas.answer(u"Não"_s);
        QTest::mouseClick(p.excel, Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(arquivo));
        const QJsonArray linhas = LinhasDaPlanilha(arquivo);
        ASSERT_EQ(linhas.size(), c.linhas.size() + 1);
        QStringList titulos;
        for (const QJsonValue &v : linhas.at(0).toArray())
            titulos << v.toArray().at(1).toString();
        EXPECT_EQ(titulos, c.titulos);
        for (int r = 0; r < c.linhas.size(); ++r) {
            const QJsonArray linha = linhas.at(r + 1).toArray();
            ASSERT_EQ(linha.size(), c.linhas.at(r).size()) << r;
            for (int col = 0; col < linha.size(); ++col) {
                const QJsonArray celulaLida = linha.at(col).toArray();
                const QVariant esperado = c.linhas.at(r).at(col);
                if (esperado.typeId() == QMetaType::QString) {
                    EXPECT_EQ(celulaLida.at(0).toString(), u"text"_s) << r << " " << col;
                    EXPECT_EQ(celulaLida.at(1).toString(), esperado.toString()) << r << " " << col;
                } else {
                    EXPECT_EQ(celulaLida.at(0).toString(), u"number"_s) << r << " " << col;
                    EXPECT_NEAR(celulaLida.at(1).toDouble(), esperado.toDouble(), 0.005) << r << " " << col;
                }
            }
        }
    }
}

// "Excel" of every page writes its grid as the grid shows it: each number
// cell the number shown (ARROZ's 2,125 kilos sold shown and written 2,13,
// the shares and markups at their two decimals), each text its text, an
// empty cell empty.
TEST_P(RankingScreenTest, EachPagesSpreadsheetHoldsItsGridAsShown)
{
    db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = 2.125 WHERE REGISTRO = 1"_s);
    sales::Tf_Rentabilidade &f = abrir();
    QTemporaryDir pasta;
    for (int aba = sales::Tf_Rentabilidade::PorFornecedor; aba <= sales::Tf_Rentabilidade::PorTipo; ++aba) {
        SCOPED_TRACE(aba);
        auto &p = f.pagina(aba);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        const QList<QStringList> mostradas = LinhasDaGrade(p.grade->model());
        ASSERT_FALSE(mostradas.isEmpty());
        const QJsonArray linhas = PlanilhaDaPagina(aba, pasta);
        ASSERT_EQ(linhas.size(), mostradas.size() + 1);
        for (int r = 0; r < mostradas.size(); ++r) {
            const QJsonArray linha = linhas.at(r + 1).toArray();
            ASSERT_EQ(linha.size(), mostradas.at(r).size()) << r;
            for (int col = 0; col < linha.size(); ++col) {
                const QString mostrada = mostradas.at(r).at(col);
                const QJsonArray lida = linha.at(col).toArray();
                const std::string onde = mostradas.at(r).join(u'|').toStdString() + " col " + std::to_string(col);
                const QString tipo = lida.at(0).toString();
                if (tipo == u"number"_s) {
                    // "1.234,56" is 1234.56; a code shown with its zeros is its number.
                    const QString numero = QString(mostrada).remove(u'.').replace(u',', u'.');
                    bool ok = false;
                    const double esperado = numero.toDouble(&ok);
                    ASSERT_TRUE(ok) << onde;
                    EXPECT_NEAR(lida.at(1).toDouble(), esperado, 1e-9) << onde;
                } else if (tipo == u"empty"_s) {
                    EXPECT_EQ(mostrada, QString()) << onde;
                } else {
                    EXPECT_EQ(lida.at(1).toString(), mostrada) << onde;
                }
            }
        }
    }
}

// ANA's ARROZ of company 1 sold once and given back: her items list it
// with a quantity of 0 and no average price.
TEST_P(RankingScreenTest, TheSalespersonsItemSoldAndWhollyReturnedHasNoAveragePrice)
{
    db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = 1 WHERE REGISTRO = 1"_s);
    sales::Tf_Rentabilidade &f = abrir();
    f.cbemp->setCurrentIndex(1);
    ASSERT_NO_FATAL_FAILURE(selecionarMembro(sales::Tf_Rentabilidade::PorVendedor, u"ANA"_s));
    QList<QStringList> linhas;
    QString total;
    f.mostrarDetalhe = [&](QDialog &d) {
        auto &det = static_cast<Tf_detalheCons &>(d);
        total = det.lbltotal->text();
        QAbstractItemModel *m = det.DBGrid1->model();
        linhas += LinhasDaGrade(m);
    };
    QTest::mouseClick(f.pagina(sales::Tf_Rentabilidade::PorVendedor).detalhes.at(0), Qt::LeftButton);
    EXPECT_EQ(total, u"Total R$ 15,50"_s);
    EXPECT_EQ(linhas, (QList<QStringList>{{u"20"_s, u"FEIJAO"_s, u"KG"_s, u"1"_s, u"15,50"_s, u"15,50"_s, u"100,00"_s},
                                          {u"10"_s, u"ARROZ"_s, u"KG"_s, u"0"_s, QString(), u"0,00"_s, u"0,00"_s}}));
}

// Each filter field of the product page typed alone, read in its totals:
// the subgroup (FEIJAO and CAFE in subgroup 3), the payment type required
// and left out, a description with and without its leading blank, the
// brand and the city of the list.
TEST_P(RankingScreenTest, EachFilterFieldOfTheProductPageRestrictsItsTotals)
{
    db().command(u"UPDATE T_ITENS SET SUBGRU = 3 WHERE CDITEM IN (20, 40)"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    QCheckBox *naoConstar = f.naoConstar(sales::Tf_Rentabilidade::PorProduto);
    ASSERT_NE(naoConstar, nullptr);
    EXPECT_EQ(naoConstar->objectName(), u"chkNaoConstarItem"_s);
    EXPECT_EQ(naoConstar->toolTip(), u"Não Constar"_s);
    const struct
    {
        const char *campo, *valor;
        bool naoConstar;
        const char *total, *lucro;
    } casos[] = {
        {"edt3", "2", false, "30,50", "18,20"}, // FEIJAO and SUCO: 30,50 − cost 12,00 − operating cost 0,30
        {"edt4", "2", false, "23,00", "17,00"},
        {"Edit9", "3", false, "23,50", "17,20"},
        {"edt10", "6", false, "23,00", "17,00"},
        {"edtTpgtoItem", "1", false, "35,50", "20,70"},
        {"edtTpgtoItem", "1", true, "23,00", "17,00"},
        {"Edit1", "8", false, "23,00", "17,00"},
        {"Edit6", "10", false, "20,00", "11,50"}, // 20,00 − cost 8,00 − ICMS 0,50
        {"EdtDescIt", " ROZ", false, "20,00", "11,50"},
        {"EdtDescIt", "ROZ", false, "0,00", "0,00"},
        {"Edit7", "VA", false, "15,00", "9,00"},
        {"cbcidade", "CAMPINAS-SP", false, "23,00", "17,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
        QLineEdit *e = f.campo(QString::fromLatin1(c.campo));
        ASSERT_NE(e, nullptr);
        e->setText(QString::fromLatin1(c.valor));
        naoConstar->setChecked(c.naoConstar);
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        EXPECT_EQ(rotulo("lbTotalVendProd")->text(), QString::fromLatin1(c.total));
        EXPECT_EQ(rotulo("lbLRprod")->text(), QString::fromLatin1(c.lucro));
        e->clear();
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// A period sold at a loss (every cost ten times the fixture's: 200,00)
// shows its real profit and its percentage below zero: 58,50 − 200,00 −
// 0,30 − 0,50 = −142,30, −243,247… %; a description matching no sale
// shows zero for both.
TEST_P(RankingScreenTest, TheProductPagesRealProfitAndItsPercentageGoBelowZeroOnALoss)
{
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = CUSTO_IV * 10"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorProduto);
    const struct
    {
        const char *descricao, *total, *custo, *lucro, *percentual;
    } casos[] = {
        {"", "58,50", "200,00", "-142,30", "-243,25%"},
        {"ROZ", "0,00", "0,00", "0,00", "0,00%"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descricao);
        f.campo(u"EdtDescIt"_s)->setText(QString::fromLatin1(c.descricao));
        QTest::mouseClick(p.consultar, Qt::LeftButton);
        EXPECT_EQ(rotulo("lbTotalVendProd")->text(), QString::fromLatin1(c.total));
        EXPECT_EQ(rotulo("lbCustoLqprod")->text(), QString::fromLatin1(c.custo));
        EXPECT_EQ(rotulo("lbLRprod")->text(), QString::fromLatin1(c.lucro));
        EXPECT_EQ(rotulo("lbLRProdPerc")->text(), QString::fromLatin1(c.percentual));
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// The buttons of the product, salesperson, city and payment pages by
// their names and captions; only the salesperson page prints; the payment
// type page carries its notice.
TEST_P(RankingScreenTest, TheButtonsOfTheProductSalespersonCityAndPaymentPages)
{
    sales::Tf_Rentabilidade &f = abrir();
    using T = sales::Tf_Rentabilidade;
    const struct
    {
        T::Aba aba;
        const char *aba_, *legenda;
        QList<std::pair<const char *, QString>> botoes;
        const char *imprimir;
        bool imprime;
    } casos[] = {
        {T::PorProduto, "ts3", "Por Produto",
         {{"Button1", u"OK"_s}, {"BitBtn1", u"Vendedores"_s}, {"BitBtn2", u"Clientes"_s},
          {"BitBtn23", u"Pedido de Compra"_s}, {"BitBtn7", u"Gráfico"_s}, {"BitBtn3", u"Excel"_s}},
         "BitBtn4", false},
        {T::PorVendedor, "ts5", "Por Vendedor",
         {{"btn23", u"Consultar"_s}, {"BitBtn13", u"Itens"_s}, {"BitBtn12", u"Clientes"_s}, {"BitBtn10", u"Gráfico"_s},
          {"BitBtn11", u"Excel"_s}},
         "BitBtn9", true},
        {T::PorCidades, "ts4", "Por Cidades",
         {{"Button2", u"Consultar"_s}, {"BitBtn15", u"Vendedores"_s}, {"BitBtn14", u"Clientes"_s},
          {"BitBtn18", u"Gráfico"_s}, {"BitBtn16", u"Excel"_s}},
         "BitBtn17", false},
        {T::PorForma, "TabSheet1", "Por  Forma de Pagamento",
         {{"Button3", u"Consultar"_s}, {"BitBtn29", u"Gráfico"_s}, {"BitBtn25", u"Excel"_s}}, "BitBtn27", false},
        {T::PorTipo, "TabSheet2", "Por Tipo de Pagamento",
         {{"Button4", u"Consultar"_s}, {"BitBtn32", u"Gráfico"_s}, {"BitBtn30", u"Excel"_s}}, "BitBtn31", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aba_);
        QWidget *aba = f.pagina(c.aba).aba;
        EXPECT_EQ(aba->objectName(), QString::fromLatin1(c.aba_));
        EXPECT_EQ(f.PageControl1->tabText(c.aba), QString::fromUtf8(c.legenda));
        for (const auto &[nome, legenda] : c.botoes) {
            auto *b = aba->findChild<QPushButton *>(QString::fromLatin1(nome));
            ASSERT_NE(b, nullptr) << nome;
            EXPECT_EQ(b->text(), legenda) << nome;
        }
        auto *imprimir = aba->findChild<QPushButton *>(QString::fromLatin1(c.imprimir));
        ASSERT_NE(imprimir, nullptr);
        EXPECT_EQ(imprimir->text(), u"Imprimir"_s);
        EXPECT_EQ(imprimir->isEnabled(), c.imprime);
        EXPECT_EQ(f.pagina(c.aba).sair->text(), u"Sair"_s);
    }
    EXPECT_EQ(f.pagina(T::PorProduto).pedidoDeCompra->toolTip(), u"Transferir para o PEDIDO DE COMPRA"_s);
    QStringList avisos;
    for (const QLabel *l : f.pagina(T::PorTipo).aba->findChildren<QLabel *>())
        avisos << l->text();
    EXPECT_TRUE(avisos.contains(u"ATENÇÃO: APENAS OS PEDIDOS EFETIVADOS NO CAIXA"_s)) << avisos.join(u'|').toStdString();
}

// PEDRO, of no city, only gave an ARROZ back in January: his row of the
// city page has an empty city, a negative total, no margin and a red
// font, and its chart point lies below zero.
TEST_P(RankingScreenTest, ACityRowWithoutCityAndANegativeTotalIsChartedBelowZero)
{
    db().command(u"UPDATE T_CLI SET CIDCLI = NULL WHERE CDCLI = 9"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDTPG_V, STATUS_V, RESTRINGE_V, "
                 "TOTVEN_V, EMISVEN_V) VALUES (105, 1, 9, 1, 5, 1, 'E', 'N', 0, '2026-01-20 10:00:00')"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                 "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
                 "(9, 105, 1, 1, 10, 1, 1, 10, 0, 'E', 4, 3, 0, 0, 5, 'N')"_s);
    sales::Tf_Rentabilidade &f = abrir();
    auto &p = f.pagina(sales::Tf_Rentabilidade::PorCidades);
    QTest::mouseClick(p.consultar, Qt::LeftButton);
    ASSERT_EQ(p.grade->model()->rowCount(), 3);
    QList<QStringList> linhas;
    for (int r = 0; r < 3; ++r)
        linhas << QStringList{celula(p.grade, r, 1), celula(p.grade, r, 2), celula(p.grade, r, 5),
                              celula(p.grade, r, 9)};
    EXPECT_EQ(linhas, (QList<QStringList>{{u"SAO PAULO"_s, u"35,50"_s, u"153,57"_s, u"1 de 1"_s},
                                          {u"CAMPINAS"_s, u"23,00"_s, u"283,33"_s, u"1 de 1"_s},
                                          {QString(), u"-10,00"_s, QString(), u"1 de 0"_s}}));
    EXPECT_EQ(p.grade->model()->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(p.grade->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // The count of distinct cities counts no missing one, as the database's own count does.
    EXPECT_EQ(rotulo("Label39")->text(), u"2"_s);
    EXPECT_EQ(rotulo("Label45")->text(), u"48,50"_s);
    selecionar(p.grade, {0, 1, 2});
    QTest::mouseClick(p.grafico, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    QList<double> valores;
    for (const shell::PontoDoGrafico &ponto : dialogos.graficos.first().pontos)
        valores << ponto.valor;
    EXPECT_EQ(valores, (QList<double>{35.5, 23.0, -10.0}));
    EXPECT_EQ(dialogos.graficos.first().pontos.last().rotulo, QString());
}
