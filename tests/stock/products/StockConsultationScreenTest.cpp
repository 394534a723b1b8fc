#include "core/db/ConnectionFile.h"
#include "core/report/DisplayList.h"
#include "core/report/Renderer.h"
#include "core/shell/ExportacaoDePlanilha.h"
#include "core/util/PlanilhaXlsx.h"
#include "stock/forms/TF_ConsRelInv.h"
#include "stock/forms/TF_ConsTabPreco.h"
#include "stock/forms/Tf_ConsMovEst.h"
#include "stock/forms/Tf_reposicao.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using Tela = stock::Tf_ConsMovEst;

class StockConsultationScreenTest : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
        Tela::TamanhoDaPagina = 2;
        Session &s = db();
        s.command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
                  "DATALAN, CODUSU) VALUES (1, 1, 10, 1, 'E', 'C', 10, 4, 4, '2026-05-01 09:00:00', "
                  "'2026-05-01 09:00:00', 'ANA'), (2, 1, 10, 1, 'E', 'C', 5, 0, 0, '2026-05-02 09:00:00', "
                  "'2026-05-02 09:00:00', 'ANA'), (3, 1, 10, 1, 'S', 'V', 2, 0, 0, '2026-05-03 09:00:00', "
                  "'2026-05-03 09:00:00', 'ANA')"_s);
    }
    void TearDown() override
    {
        Tela::TamanhoDaPagina = 200;
        EsquecerConfiguracaoDeConexao();
        InventoryDbTest::TearDown();
    }
    // The screen reads on a worker; the limit only guards a hang.
    static bool esperar(const std::function<bool()> &pronto)
    {
        return QTest::qWaitFor(pronto, 60000);
    }
    static bool lido(const ModeloPaginado *m) { return m->primeiraPaginaLida() && !m->carregando() && !m->totais().isEmpty(); }
    static QString celula(const QTableView *g, int linha, int coluna)
    {
        return g->model()->index(linha, coluna).data().toString();
    }
    static QString textoDoPdf(const QString &arquivo)
    {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The rights to see each of the managerial inventory's four prices.
    static QStringList precosDoInventario()
    {
        return {stock::TF_ConsRelInv::DireitoCompra, stock::TF_ConsRelInv::DireitoCusto,
                stock::TF_ConsRelInv::DireitoMinimo, stock::TF_ConsRelInv::DireitoVenda};
    }
    // Clicks `botao` and returns the report it previewed, written as the
    // preview would print it; the preview window's caption is the program's.
    QString visualizarPeloBotao(QPushButton *botao)
    {
        const qsizetype vistos = dialogos.paginas.size();
        botao->click();
        if (!esperar([&] { return dialogos.paginas.size() > vistos; })) {
            ADD_FAILURE() << "nothing previewed";
            return {};
        }
        EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
        const QString arquivo = impressos.filePath(u"visualizado%1.pdf"_s.arg(dialogos.paginas.size()));
        report::writePdf(dialogos.visualizado, arquivo);
        return arquivo;
    }

    RelogioParado relogioDaTela{QDateTime(QDate(2026, 5, 4), QTime(10, 0))};
    ContextoDeTeste contexto{relogioDaTela};
    DialogSink caixas;
    DialogosDeTeste dialogos{contexto};
    QTemporaryDir impressos;
};

TEST_P(StockConsultationScreenTest, RightsGateTheTabsAndTheSalesOutput)
{
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {});
    {
        Tela f(contexto);
        f.show();
        EXPECT_EQ(f.PageControl1->currentIndex(), int(Tela::Detalhada));
        EXPECT_FALSE(f.PageControl1->isTabVisible(Tela::PosicaoAtual));
        EXPECT_FALSE(f.PageControl1->isTabVisible(Tela::EntradasPorNota));
        EXPECT_FALSE(f.BitBtn5->isEnabled());
        // Changing tabs does not bring them back.
        f.PageControl1->setCurrentIndex(Tela::Transferencias);
        EXPECT_FALSE(f.PageControl1->isTabVisible(Tela::PosicaoAtual));
    }
    contexto.direitos =
        shell::DireitosDoUsuario(u"CAIXA1"_s, false, {Tela::DireitoPosicaoAtual, Tela::DireitoSaidaPorVenda});
    Tela f(contexto);
    f.show();
    EXPECT_TRUE(f.PageControl1->isTabVisible(Tela::PosicaoAtual));
    EXPECT_FALSE(f.PageControl1->isTabVisible(Tela::EntradasPorNota));
    EXPECT_TRUE(f.BitBtn5->isEnabled());
}

TEST_P(StockConsultationScreenTest, MovementsOfAProductAndTheRecomputationByF9)
{
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    caixas.answer(u"OK"_s);
    f.BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Informar o código do produto!"_s);

    // An unknown code asks whether to look the right one up.
    f.edtcditem->setFocus();
    QTest::keyClicks(f.edtcditem, u"99"_s);
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.edtcditem, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts().last(), u"Código do produto inválido! Pesquisar o correto?"_s);
    f.edtcditem->clear();
    f.edtcditem->setFocus();
    QTest::keyClicks(f.edtcditem, u"10"_s);
    QTest::keyClick(f.edtcditem, Qt::Key_Return);
    EXPECT_EQ(f.lbprod->text(), u"FARINHA"_s);
    f.ini->setText(u"01/05/2026"_s);
    f.fin->setText(u"31/05/2026"_s);
    f.BitBtn4->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview); }));
    // Pages of two: the third movement comes as the grid asks for more.
    ASSERT_TRUE(esperar([&] { return f.qview->rowCount() == 3; }));
    EXPECT_EQ(f.SLDANT->text(), u"4"_s);
    EXPECT_EQ(f.ent->text(), u"15"_s);
    EXPECT_EQ(f.sai->text(), u"2"_s);
    EXPECT_EQ(f.sal->text(), u"17"_s);
    EXPECT_EQ(celula(f.DBGrid1, 0, 8), u"COMPRA"_s);

    // F9 on the first movement rewrites the stale balances after it.
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.qview->index(0, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    ASSERT_TRUE(esperar([&] { return lido(f.qview); }));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SALDOANT FROM T_MOVEST WHERE NRLAN = 2"_s)), Currency::fromInt(14));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SALDOANT FROM T_MOVEST WHERE NRLAN = 3"_s)), Currency::fromInt(19));
    EXPECT_EQ(celula(f.DBGrid1, 1, 4), u"14"_s); // the grid shows it at once

    // The print reads every page first.
    f.BitBtn1->click();
    ASSERT_TRUE(esperar([&] { return !caixas.opened().isEmpty(); }));
    EXPECT_EQ(f.qview->rowCount(), 3);
    const QString texto = textoDoPdf(caixas.opened().last());
    EXPECT_TRUE(texto.contains(u"MOVIMENTAÇÃO DE ESTOQUE"_s));
    EXPECT_TRUE(texto.contains(u"00010 - FARINHA"_s));
    EXPECT_TRUE(texto.contains(u"Período 01/05/2026 a 31/05/2026"_s));
}

TEST_P(StockConsultationScreenTest, CurrentPositionPrintsEveryRowOnTheMatrixAndExports)
{
    Tela f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(Tela::PosicaoAtual);
    f.BitBtn7->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qpos); }));
    EXPECT_EQ(f.lbItens->text(), u"3"_s);
    EXPECT_EQ(f.lbVenda->text(), u"275,2"_s);
    // A letter jumps to the first description that starts with it.
    f.DBGrid4->setFocus();
    f.qpos->LerTudo();
    ASSERT_TRUE(esperar([&] { return f.qpos->fim(); }));
    QTest::keyClick(f.DBGrid4, Qt::Key_P);
    EXPECT_EQ(f.DBGrid4->currentIndex().row(), 2);
    QTest::keyClick(f.DBGrid4, Qt::Key_B);
    EXPECT_EQ(f.DBGrid4->currentIndex().row(), 0);

    f.CheckBox1->setChecked(true);
    f.BitBtn8->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.impressoes.isEmpty(); }));
    const QStringList &linhas = dialogos.linhas;
    EXPECT_EQ(linhas.first(), u"\x0E" "POSICAO DE ESTOQUE" "\x12"_s);
    EXPECT_EQ(linhas.filter(u"CISER"_s).size(), 1);
    EXPECT_TRUE(linhas.at(linhas.size() - 2).startsWith(u"PESO(KG) "_s));
    EXPECT_TRUE(linhas.at(linhas.size() - 2).contains(u"VENDA R$ 275,2"_s));
    // A second print still has every row.
    f.BitBtn8->click();
    ASSERT_TRUE(esperar([&] { return dialogos.impressoes.size() == 2; }));
    EXPECT_EQ(dialogos.impressoes.last(), linhas);

    f.BitBtn9->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado.size(), 4);
    EXPECT_EQ(dialogos.exportado.first().first(), u"Código"_s);

    // The spreadsheet reads the values themselves: every cell shown has one,
    // and the amounts stay numbers.
    QList<int> todas;
    for (int c = 0; c < f.qpos->columnCount(); ++c)
        todas << c;
    const TabelaExportada planilha = shell::ExportacaoDePlanilha::DoParaExcel(*f.qpos, todas);
    ASSERT_EQ(planilha.linhas.size(), 3);
    int numeros = 0;
    for (int r = 0; r < 3; ++r)
        for (int c : std::as_const(todas)) {
            if (f.qpos->index(r, c).data().toString().isEmpty())
                continue;
            const QVariant celula = planilha.linhas[r][c];
            EXPECT_TRUE(celula.isValid() && !celula.toString().isEmpty()) << "linha " << r << ", coluna " << c;
            bool numero = false;
            celula.toString().toDouble(&numero);
            numeros += numero && celula.typeId() != QMetaType::QString;
        }
    EXPECT_GT(numeros, 0);
}

TEST_P(StockConsultationScreenTest, DailyPositionNeedsBothDatesAndResetsThem)
{
    Tela f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(Tela::PosicaoDiaria);
    EXPECT_EQ(f.MaskEdit3->text(), u"03/05/2026"_s);
    EXPECT_EQ(f.MaskEdit4->text(), u"04/05/2026"_s);
    f.MaskEdit3->clear();
    caixas.answer(u"OK"_s);
    f.BitBtn17->click();
    EXPECT_EQ(caixas.texts().last(), u"Data Inicial e Final da Pesquisa precisam ser informadas! "_s);
    f.MaskEdit3->setText(u"02/05/2026"_s);
    f.BitBtn17->click();
    ASSERT_TRUE(esperar([&] { return lido(f.QPosDia); }));
    f.QPosDia->LerTudo();
    ASSERT_TRUE(esperar([&] { return f.QPosDia->fim(); }));
    // Flour: 14 after the first entry, then 5 in and 2 out.
    EXPECT_EQ(celula(f.DBGrid7, 1, 0), u"000010"_s);
    EXPECT_EQ(celula(f.DBGrid7, 1, 3), u"14,00"_s);
    EXPECT_EQ(celula(f.DBGrid7, 1, 6), u"17,00"_s);
    f.PageControl1->setCurrentIndex(Tela::Detalhada);
    f.PageControl1->setCurrentIndex(Tela::PosicaoDiaria);
    EXPECT_EQ(f.MaskEdit3->text(), u"03/05/2026"_s);
    // F2 in a date opens the company lookup, whose choice fills the company.
    dialogos.resposta = u"2"_s;
    f.MaskEdit3->setFocus();
    QTest::keyClick(f.MaskEdit3, Qt::Key_F2);
    EXPECT_EQ(dialogos.consultas.last(), u"t_emp"_s);
    EXPECT_EQ(f.Edit7->text(), u"2"_s);
    EXPECT_EQ(f.Label32->text(), u"CENTRO SUL"_s);

    // The supplier filters of this tab and of the entries by invoice say
    // "Fornecedor" (the old caption's misspelling is not kept).
    for (QWidget *caixa : {static_cast<QWidget *>(f.cdfor), static_cast<QWidget *>(f.cdfor2)}) {
        QStringList rotulos;
        for (const QLabel *l : caixa->parentWidget()->findChildren<QLabel *>())
            rotulos << l->text();
        EXPECT_TRUE(rotulos.contains(u"Fornecedor"_s)) << caixa->objectName().toStdString();
        EXPECT_FALSE(rotulos.contains(u"Fornedor"_s));
    }
    QStringList rotulos;
    for (const QLabel *l : f.findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Ordenar Por:"_s)) << "the entries and exits' order, spelled right";
}

TEST_P(StockConsultationScreenTest, TransfersInTheirColoursAndTheSecondCopy)
{
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMPSAIDA, CDEMPENTRADA, STATUSTRANSF, CODUSU_TRANSF, "
                 "DATAHORATRANSF) VALUES (1, 1, 2, 'E', 'ANA', '2026-05-01 10:00:00'), "
                 "(2, 1, 2, 'C', 'ANA', '2026-05-02 10:00:00')"_s);
    db().command(u"UPDATE T_ITENS SET PRECO = 10 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET PRECO = 4 WHERE CDITEM = 20"_s);
    db().command(u"INSERT INTO T_ITTRANSF (CDITEMTRANSF, CDTRANSF, CDITEM, EMPITEM, QTDITEM) VALUES "
                 "(1, 1, 10, 1, 3), (2, 1, 20, 1, 1.5)"_s);
    Tela f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(Tela::Transferencias);
    f.BitBtn23->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview2); }));
    ASSERT_EQ(f.qview2->rowCount(), 2);
    EXPECT_EQ(f.qview2->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 128, 128));
    EXPECT_EQ(f.qview2->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    f.DBGrid6->setCurrentIndex(f.qview2->index(1, 0));
    EXPECT_EQ(f.lbsaida->text(), u"001 CENTRO"_s);
    f.btnreimprimir->click();
    const QStringList &l = dialogos.linhas;
    EXPECT_EQ(l.at(1), u"\x0E TRANSFERENCIA DE ESTOQUE N* 1"_s);
    EXPECT_EQ(l.filter(u"OBS: "_s).size(), 0);
    EXPECT_TRUE(l.filter(u"TOTAL GERAL 36,00"_s).size() == 1);
    EXPECT_EQ(l.filter(u"000010  FARINHA"_s).first().right(20), u"     10,00     30,00"_s);
    f.cbstatus->setCurrentIndex(2);
    f.BitBtn23->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview2); }));
    EXPECT_EQ(f.qview2->rowCount(), 1);
}

TEST_P(StockConsultationScreenTest, ManagerialInventoryHidesTheCostFromWhoMayNotSeeIt)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    stock::TF_ConsRelInv::TamanhoDaPagina = 2;
    contexto.direitos = shell::DireitosDoUsuario(
        u"CAIXA1"_s, false, {stock::TF_ConsRelInv::DireitoCompra, stock::TF_ConsRelInv::DireitoVenda});
    stock::TF_ConsRelInv f(contexto);
    f.show();
    EXPECT_FALSE(f.custo->isEnabled());
    EXPECT_TRUE(f.venda->isEnabled());
    f.custo->setChecked(true); // even ticked by other means it shows nothing
    f.venda->setChecked(true);
    f.btConsultar->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qinv); }));
    EXPECT_EQ(f.lbItens->text(), u"2"_s);
    EXPECT_EQ(f.lbVenda->text(), u"280,00"_s);
    EXPECT_EQ(f.lbCusto->text(), QString());
    // The grid in the listing's column order.
    QStringList ordem;
    for (const auto &coluna : f.qinv->Colunas())
        ordem << coluna.campo;
    EXPECT_EQ(ordem, (QStringList{u"CODIGO"_s, u"DESCRICAO"_s, u"UND"_s, u"MARCA"_s, u"CDFOR"_s, u"DEFOR"_s,
                                  u"EMINITEM"_s, u"DATAULTENT"_s, u"CUSTO"_s, u"PRECO"_s, u"SALDOEMP"_s,
                                  u"TOTALCMP"_s, u"TOTALCUS"_s, u"TOTALMIN"_s, u"TOTALVEN"_s, u"COD_DO_FAB"_s,
                                  u"ATIVOPROD"_s, u"SLDATUAL"_s, u"VALCMP"_s, u"PRECOMIN"_s}));
    const int custo = int(ordem.indexOf(u"CUSTO"_s));
    ASSERT_EQ(f.qinv->Colunas().at(custo).campo, u"CUSTO"_s);
    EXPECT_TRUE(f.grade->isColumnHidden(custo));
    EXPECT_TRUE(f.qinv->valor(0, u"CUSTO"_s).isNull());

    const QString pdf = visualizarPeloBotao(f.btImprimir);
    ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
    EXPECT_GT(dialogos.visualizado.pages.first().sizeMm.width(), dialogos.visualizado.pages.first().sizeMm.height())
        << "landscape";
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(u"Inventário de Estoque"_s));
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Empresa:\\s+<Todas>"_s)));
    EXPECT_TRUE(texto.contains(u"Vlr-Venda"_s));
    EXPECT_FALSE(texto.contains(u"Vlr-Custo"_s));
    // Its rows alternate white and silver: drawn without smoothing, only the
    // second row's band is silver on the page.
    {
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString imagem = pasta.filePath(u"pagina"_s);
        programOutput(u"pdftoppm"_s, {u"-r"_s, u"40"_s, u"-png"_s, u"-singlefile"_s, u"-aa"_s, u"no"_s,
                                      u"-aaVector"_s, u"no"_s, pdf, imagem});
        const QImage pagina(imagem + u".png"_s);
        ASSERT_FALSE(pagina.isNull());
        int prateados = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x)
                prateados += pagina.pixel(x, y) == qRgb(192, 192, 192);
        EXPECT_GT(prateados, 100) << "the second row's silver band";
    }

    f.btExcel->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_FALSE(dialogos.exportado.first().contains(u"Custo"_s));
    // The export's columns, in their order, less the cost the user may not see.
    EXPECT_EQ(dialogos.exportado.first(), (QStringList{u"Código"_s, u"Descrição"_s, u"Und"_s, u"Marca"_s, u"Preço"_s,
                                                       u"Saldo"_s, u"Total Venda"_s, u"Saldo Total"_s}));
    EXPECT_EQ(dialogos.exportado.size(), 3);

    // "Sem Saldo" shows no value to sum.
    f.saldos.at(1)->setChecked(true);
    f.btConsultar->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qinv); }));
    EXPECT_EQ(f.lbVenda->text(), u"0,00"_s);
    stock::TF_ConsRelInv::TamanhoDaPagina = 200;
}

// The boxes of " Mostrar: " choose the prices valued on screen and printed;
// the grid and the export show every price the user has the right to see,
// ticked or not.
TEST_P(StockConsultationScreenTest, ManagerialInventoryShowsInTheGridAndExportEveryPriceTheUserMaySee)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, precosDoInventario());
    stock::TF_ConsRelInv f(contexto);
    f.show();
    EXPECT_TRUE(f.custo->isEnabled());
    f.venda->setChecked(true);
    f.btConsultar->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qinv); }));
    EXPECT_EQ(f.lbVenda->text(), u"280,00"_s);
    EXPECT_EQ(f.lbCusto->text(), QString()) << "an unticked price's total is left as it was";
    for (const char *campo : {"CUSTO", "PRECO", "VALCMP", "PRECOMIN", "TOTALCUS", "TOTALVEN"}) {
        int coluna = -1;
        for (int i = 0; i < f.qinv->Colunas().size(); ++i)
            if (f.qinv->Colunas().at(i).campo == QLatin1String(campo))
                coluna = i;
        ASSERT_GE(coluna, 0) << campo;
        EXPECT_FALSE(f.grade->isColumnHidden(coluna)) << campo;
    }
    EXPECT_FALSE(f.qinv->valor(0, u"CUSTO"_s).isNull());

    const QString texto = textoDoPdf(visualizarPeloBotao(f.btImprimir));
    EXPECT_TRUE(texto.contains(u"Vlr-Venda"_s));
    EXPECT_FALSE(texto.contains(u"Vlr-Custo"_s)) << "printed only when ticked";
    EXPECT_TRUE(caixas.opened().isEmpty()) << "previewed in the program, no file opened outside it";
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Totais\\s+Itens:\\s+2\\s+Saldo:\\s+18,00\\s+Venda:\\s+280,00"_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Sistema Vendrix"_s));

    f.btExcel->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado.first(), (QStringList{u"Código"_s, u"Descrição"_s, u"Und"_s, u"Marca"_s, u"Custo"_s,
                                                       u"Preço"_s, u"Saldo"_s, u"Total Venda"_s, u"Saldo Total"_s}));
}

// The printed row's sale total goes to whoever may see the sale price,
// whether or not "Preço de Venda" is ticked; without that right it is not
// printed at all. Flour 13 x 10,00 and cake 5 x 30,00 for sale, 13 x 5,00
// and 5 x 12,00 at cost.
TEST_P(StockConsultationScreenTest, ManagerialInventoryPrintsTheSaleTotalByTheRightNotTheBox)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    const struct
    {
        const char *regra;
        bool verVenda;
    } casos[] = {{"the sale price may be seen, its box unticked", true},
                 {"the sale price may not be seen", false}};
    for (const auto &c : casos) {
        QStringList direitos = precosDoInventario();
        if (!c.verVenda)
            direitos.removeAll(stock::TF_ConsRelInv::DireitoVenda);
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, direitos);
        stock::TF_ConsRelInv f(contexto);
        f.show();
        f.custo->setChecked(true);
        ASSERT_FALSE(f.venda->isChecked()) << c.regra;
        const QString texto = textoDoPdf(visualizarPeloBotao(f.btImprimir));
        EXPECT_TRUE(texto.contains(u"Vlr-Custo"_s)) << c.regra;
        EXPECT_FALSE(texto.contains(u"Vlr-Venda"_s)) << c.regra;
        EXPECT_TRUE(texto.contains(QRegularExpression(u"Totais\\s+Itens:\\s+2\\s+Saldo:\\s+18,00\\s+Custo:\\s+125,00"_s)))
            << c.regra << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"Venda:"_s)) << c.regra << ": the sum follows the box";
        EXPECT_EQ(texto.contains(u"Total Venda"_s), c.verVenda) << c.regra << "\n" << texto.toStdString();
        EXPECT_EQ(texto.contains(QRegularExpression(u"FARINHA[^\\n]*5,00\\s+130,00"_s)), c.verVenda)
            << c.regra << "\n" << texto.toStdString();
        EXPECT_EQ(texto.contains(QRegularExpression(u"BOLO[^\\n]*12,00\\s+150,00"_s)), c.verVenda)
            << c.regra << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"130,00"_s) && !c.verVenda) << c.regra;
    }
}

// The filter lists as the user meets them: the companies by trade name (or
// name), the group and supplier lists refilled on entering with their
// "00000" entries, the sub-groups of the chosen group and the families of
// the chosen sub-group filled on opening (blank descriptions left out), an
// unknown code questioned; and the printout of one company: its line, its
// CNPJ formatted, its state registration in digits and its store balance.
TEST_P(StockConsultationScreenTest, ManagerialInventoryFillsItsListsAndPrintsTheChosenCompany)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    db().command(u"UPDATE T_EMP SET FANTEMP = 'PADARIA CENTRAL', CNPJEMP = '12.345.678/0001-95', "
                 "IEEMP = '04.123.456-7' WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_EMP SET FANTEMP = '  ' WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (1, 'MASSAS', 'S'), (2, 'DOCES', 'S')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (7, 1, 'FINOS'), (8, 1, ' '), (9, 2, 'TORTAS')"_s);
    db().command(u"INSERT INTO T_FAMILIAIT (CDGRUIT, CDSBGRUIT, DEFAMIT) VALUES (1, 7, 'TALHARIM'), (1, 9, 'LIMAO')"_s);
    const int familia = contar(u"SELECT CDFAMIT FROM T_FAMILIAIT WHERE DEFAMIT = 'TALHARIM'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {stock::TF_ConsRelInv::DireitoVenda});
    stock::TF_ConsRelInv f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto itens = [](const QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(f.cbemp).mid(0, 3), (QStringList{QString(), u"001 - PADARIA CENTRAL"_s, u"002 - LOJA DOIS"_s}));
    EXPECT_EQ(itens(f.cbgru), (QStringList{QString(), u"00002 - DOCES"_s, u"00001 - MASSAS"_s}));
    f.cbgru->setFocus();
    EXPECT_EQ(itens(f.cbgru), (QStringList{QString(), u"00000 - ITENS SEM GRUPOS RELACIONADOS"_s, u"00002 - DOCES"_s,
                                           u"00001 - MASSAS"_s}));
    f.cbfor->setFocus();
    ASSERT_GE(f.cbfor->count(), 2);
    EXPECT_EQ(f.cbfor->itemText(1), u"00000 - ITENS SEM FORNECEDORES RELACIONADOS"_s);
    // No sub-group chosen: the family list stays empty.
    f.CbFamilia->setFocus();
    EXPECT_EQ(f.CbFamilia->count(), 0);
    f.cbgru->setCurrentText(u"00001 - MASSAS"_s);
    f.CbSubGru->setFocus();
    EXPECT_EQ(itens(f.CbSubGru), (QStringList{QString(), u"00007 - FINOS"_s}));
    f.CbSubGru->setCurrentIndex(1);
    f.CbFamilia->setFocus();
    EXPECT_EQ(itens(f.CbFamilia), (QStringList{QString(), u"%1 - TALHARIM"_s.arg(familia, 5, 10, QChar(u'0'))}));
    f.CbFamilia->setCurrentIndex(1);
    // Another sub-group empties the families; another group empties both.
    f.CbSubGru->setCurrentIndex(0);
    EXPECT_EQ(f.CbFamilia->count(), 0);
    f.CbSubGru->setFocus();
    f.CbSubGru->setCurrentIndex(1);
    f.cbgru->setCurrentText(u"00002 - DOCES"_s);
    EXPECT_EQ(f.CbSubGru->count(), 0);
    EXPECT_EQ(f.CbFamilia->count(), 0);
    f.cbgru->setCurrentIndex(0);

    // The code only fills the description; an unknown one is questioned.
    f.edtdesc->setText(u"FA"_s);
    f.edtcod->setFocus();
    QTest::keyClicks(f.edtcod, u"999"_s);
    caixas.answer(u"Não"_s);
    f.edtdesc->setFocus();
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"  Código Inválido !! "_s);
    EXPECT_EQ(f.edtdesc->text(), u"FA"_s);
    f.edtcod->setFocus();
    f.edtcod->setText(u"10"_s);
    f.edtdesc->setFocus();
    EXPECT_EQ(f.edtdesc->text(), u"FARINHA"_s);

    // Flour of store 1: 10 there of the 13 in all stores.
    f.cbemp->setCurrentIndex(1);
    f.venda->setChecked(true);
    const QString texto = textoDoPdf(visualizarPeloBotao(f.btImprimir));
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Empresa:\\s+001 - PADARIA CENTRAL"_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"CNPJ:\\s*12\\.345\\.678/0001-95"_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"I\\.E:\\s*041234567\\b"_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"FARINHA\\s+10,00\\s+KG"_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Totais\\s+Itens:\\s+1\\s+Saldo:\\s+10,00\\s+Venda:\\s+100,00"_s)))
        << texto.toStdString();
}

// One store's listing with every price ticked: the four sums on screen
// (flour, 3 in store 2, at 4,00, 5,00, 9,00 and 10,00), the balance sum,
// and above the grid the current row's balance over every store and in the
// chosen one.
TEST_P(StockConsultationScreenTest, ManagerialInventoryShowsTheSumsAndTheCurrentRowsBalances)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, precosDoInventario());
    stock::TF_ConsRelInv f(contexto);
    f.show();
    for (QCheckBox *c : {f.compra, f.custo, f.minimo, f.venda})
        c->setChecked(true);
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"002 - "_s, Qt::MatchStartsWith));
    ASSERT_GT(f.cbemp->currentIndex(), 0);
    f.btConsultar->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qinv); }));
    EXPECT_EQ(f.lbItens->text(), u"1"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"3,00"_s);
    EXPECT_EQ(f.lbCompra->text(), u"12,00"_s);
    EXPECT_EQ(f.lbCusto->text(), u"15,00"_s);
    EXPECT_EQ(f.lbMinimo->text(), u"27,00"_s);
    EXPECT_EQ(f.lbVenda->text(), u"30,00"_s);
    f.grade->setCurrentIndex(f.qinv->index(0, 0));
    EXPECT_EQ(f.lbSaldoTotal->text(), u"13"_s);
    EXPECT_EQ(f.lbSaldoLocal->text(), u"3"_s);
}

// The tab "Movimentado": the inventory adjustments of the typed company and
// period, printed per product with the page label and the valued totals
// (entries 3 x 5 + 2 x 12, exits 1 x 5); the other company's entry and the
// June one stay out. The export offers its seven columns.
TEST_P(StockConsultationScreenTest, ManagerialInventoryPrintsTheAdjustmentsOfTheTypedCompanyAndPeriod)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    db().command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
                 "DATALAN, CODUSU, CUSTO) VALUES "
                 "(11, 1, 10, 1, 'E', 'I', 3, 0, 0, '2026-05-01 09:00:00', '2026-05-01 09:00:00', 'ANA', 5), "
                 "(12, 1, 10, 1, 'S', 'I', 1, 3, 3, '2026-05-02 09:00:00', '2026-05-02 09:00:00', 'ANA', 5), "
                 "(13, 1, 20, 1, 'E', 'I', 2, 0, 0, '2026-05-03 09:00:00', '2026-05-03 09:00:00', 'ANA', 12), "
                 "(14, 2, 20, 1, 'E', 'I', 4, 0, 0, '2026-05-03 09:00:00', '2026-05-03 09:00:00', 'ANA', 12), "
                 "(15, 1, 10, 1, 'E', 'I', 7, 0, 0, '2026-06-01 09:00:00', '2026-06-01 09:00:00', 'ANA', 5)"_s);
    stock::TF_ConsRelInv f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(1);
    const auto teclar = [](QLineEdit *e, const QString &t) {
        e->setFocus();
        e->home(false);
        QTest::keyClicks(e, t);
    };
    teclar(f.edtEmpMov, u"001 CENTRO"_s);
    teclar(f.iniMov, u"01052026"_s);
    teclar(f.fimMov, u"31052026"_s);
    const QString texto = textoDoPdf(visualizarPeloBotao(f.btVisualizar));
    ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
    EXPECT_LT(dialogos.visualizado.pages.first().sizeMm.width(), dialogos.visualizado.pages.first().sizeMm.height())
        << "portrait";
    for (const QString &esperado :
         {u"001 CENTRO"_s, u"MOVIMENTAÇÃO POR INVENTARIO"_s, u"Emissão: 04/05/2026 10:00"_s, u"Página# 1"_s,
          u"Período 01/05/2026 - 31/05/2026"_s, u"FARINHA"_s, u"BOLO"_s, u"01/05/26"_s, u"Total Entradas R$ 39,00"_s,
          u"Total Saídas R$ 5,00"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"01/06/26"_s)) << texto.toStdString();

    f.btExcelMov->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado.first(), (QStringList{u"Emp"_s, u"Código"_s, u"Descrição"_s, u"Entradas"_s,
                                                       u"Saidas"_s, u"Data"_s, u"Custo"_s}));
    EXPECT_EQ(dialogos.exportado.size(), 4) << "the titles and the three movements";
}

// The product code's F2, in the field or by its button: the product lookup,
// the chosen code in the field and the cursor in the description.
TEST_P(StockConsultationScreenTest, ManagerialInventoryLooksTheProductUpByF2AndItsButton)
{
    stock::TF_ConsRelInv f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    for (const bool botao : {false, true}) {
        f.edtcod->clear();
        dialogos.pedidos.clear();
        dialogos.resposta = botao ? u"20"_s : u"10"_s;
        f.edtcod->setFocus();
        if (botao) {
            EXPECT_EQ(f.btF2Codigo->text(), u"F2"_s);
            f.btF2Codigo->click();
        } else {
            QTest::keyClick(f.edtcod, Qt::Key_F2);
        }
        ASSERT_EQ(dialogos.pedidos.size(), 1) << botao;
        EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_itens"_s);
        EXPECT_EQ(dialogos.pedidos.first().titulos, (QStringList{u"Descrição"_s, u"Marca"_s, u"Código"_s}));
        EXPECT_EQ(dialogos.pedidos.first().campoRetorno, u"cditem"_s);
        EXPECT_EQ(f.edtcod->text(), dialogos.resposta) << botao;
        EXPECT_EQ(QApplication::focusWidget(), f.edtdesc) << botao;
    }
}

// The listing lives in a tab of the main form and is freed with it, shown
// and with a code typed in its focused code field: the field's leaving
// during the destruction neither reads the product nor asks anything.
TEST_P(StockConsultationScreenTest, ManagerialInventoryFreedWhileShownWithATypedCodeAsksNothing)
{
    auto *f = new stock::TF_ConsRelInv(contexto);
    f->show();
    QApplication::setActiveWindow(f);
    f->edtcod->setFocus();
    ASSERT_TRUE(f->edtcod->hasFocus());
    QTest::keyClicks(f->edtcod, u"999"_s);
    bool deixou = false;
    QObject::connect(f->edtcod, &QLineEdit::editingFinished, f->edtcod, [&deixou] { deixou = true; });
    caixas.answer(u"Sim"_s);
    delete f;
    EXPECT_TRUE(deixou) << "the field did signal its leaving";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

TEST_P(StockConsultationScreenTest, ReplenishmentGivesANewStoreItsColumnAtTheNextOk)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S', ATIVOSN = 'S'"_s);
    stock::Tf_reposicao f(contexto);
    f.show();
    f.BitBtn1->click();
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    EXPECT_EQ(f.lbitens->text(), u"2"_s);
    ASSERT_EQ(f.modelo->columnCount(), 8);
    EXPECT_EQ(f.modelo->headerData(6, Qt::Horizontal).toString(), u"CENTRO SUL"_s);
    EXPECT_EQ(celula(f.DBGrid1, 1, 6), u"3"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (4, 'LOJA QUATRO', 'Norte')"_s);
    f.CheckBox1->click(); // shows those without stock, and runs again
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    EXPECT_EQ(f.modelo->headerData(8, Qt::Horizontal).toString(), u"NORTE"_s);
    EXPECT_EQ(f.lbitens->text(), u"3"_s);
}

TEST_P(StockConsultationScreenTest, BarcodeReportOfEveryCompanyPrintsItsCountEachTime)
{
    stock::TFrmRelProd f(contexto);
    f.show();
    f.cbemp->setCurrentIndex(1); // "TODAS"
    f.Consultar();
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    EXPECT_EQ(f.lbemp->text(), u"...."_s);
    EXPECT_EQ(f.quant->text(), u"3 ITENS ENCONTRADOS "_s);
    f.SpeedButton3->click();
    f.SpeedButton3->click();
    ASSERT_TRUE(esperar([&] { return dialogos.paginas.size() == 2; }));
    EXPECT_EQ(f.quant->text(), u"3 ITENS ENCONTRADOS "_s);
    f.cbemp->setCurrentIndex(2);
    f.Consultar();
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    EXPECT_EQ(f.lbemp->text(), u"LOJA MATRIZ"_s);
}

TEST_P(StockConsultationScreenTest, PriceTableTakesTheTablesRateAndDropsRowsFromThePrint)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D')"_s);
    contexto.sessao.ibgeemplog = Manaus;
    contexto.sessao.ibgematriz = Manaus;
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    EXPECT_FALSE(f.cbatacado->isVisible());
    f.cbtab->setCurrentIndex(1);
    EXPECT_EQ(f.Edit2->text(), u"10,00"_s);
    EXPECT_TRUE(f.RadioButton2->isChecked());
    f.btOk->click();
    ASSERT_EQ(f.grade->rowCount(), 3);
    EXPECT_EQ(f.grade->item(1, 5)->text(), u"9,00"_s);
    EXPECT_EQ(f.lbTotal->text(), u"3"_s);
    f.grade->setCurrentCell(0, 0);
    QTest::keyClick(f.grade, Qt::Key_Delete);
    EXPECT_EQ(f.grade->rowCount(), 2);
    EXPECT_EQ(f.lbTotal->text(), u"2"_s);
    f.CheckBox2->setChecked(true);
    f.btImprimir->click();
    EXPECT_EQ(dialogos.titulos.last(), u"Selecione a Impressora"_s);
    EXPECT_EQ(dialogos.linhas.filter(u"FARINHA"_s).size(), 1);
    EXPECT_TRUE(dialogos.linhas.filter(u"BOLO"_s).isEmpty());
    f.CheckBox2->setChecked(false);
    f.btImprimir->click();
    EXPECT_EQ(dialogos.paginas.size(), 1);
    f.btExcel->click();
    ASSERT_EQ(dialogos.exportado.size(), 3);
    EXPECT_EQ(dialogos.exportado.first().size(), 8);
    f.Edit2->setText(u"dez"_s);
    caixas.answer(u"OK"_s);
    f.btOk->click();
    EXPECT_EQ(caixas.texts().last(), u"'dez' não é uma taxa válida."_s);
    EXPECT_EQ(f.grade->rowCount(), 2);
}

TEST_P(StockConsultationScreenTest, APrintWaitingForItsListIsDroppedByANewConsultation)
{
    Tela f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(Tela::PosicaoAtual);
    f.BitBtn7->click();
    f.BitBtn8->click(); // waits for the whole list
    f.BitBtn7->click(); // a new consultation before it is in
    ASSERT_TRUE(esperar([&] { return lido(f.qpos); }));
    f.qpos->LerTudo();
    ASSERT_TRUE(esperar([&] { return f.qpos->fim(); }));
    QTest::qWait(200);
    EXPECT_TRUE(caixas.opened().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

VX_DB_TEST_SUITE(StockConsultationScreenTest);

} // namespace
} // namespace vx::test
