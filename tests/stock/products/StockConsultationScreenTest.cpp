#include "core/db/ConnectionFile.h"
#include "core/shell/ExportacaoDePlanilha.h"
#include "core/report/Renderer.h"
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
#include <QDateTimeEdit>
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
    // Logged in a store of the head office's city: prices from the register.
    void naMatriz(const QString &empresa = {})
    {
        contexto.sessao.ibgeemplog = Manaus;
        contexto.sessao.ibgematriz = Manaus;
        if (!empresa.isEmpty())
            contexto.sessao.empresa = empresa;
    }
    // The entries of a pick list, in order.
    static QStringList entradas(const QComboBox *lista)
    {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->itemText(i);
        return r;
    }
    // The product codes the price table lists, in order.
    static QStringList codigosListados(const stock::TF_ConsTabPreco &f)
    {
        QStringList r;
        for (int i = 0; i < f.grade->rowCount(); ++i)
            r << f.grade->item(i, 0)->text();
        return r;
    }
    // One product's "Preço Tabela" once the table is listed again.
    static QString precoListado(stock::TF_ConsTabPreco &f, const QString &codigo)
    {
        f.btOk->click();
        const int linha = int(codigosListados(f).indexOf(codigo));
        return linha < 0 ? QString() : f.grade->item(linha, 5)->text();
    }
    static QString textoDoPdf(const QString &arquivo)
    {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    RelogioParado relogioDaTela{QDateTime(QDate(2026, 5, 4), QTime(10, 0))};
    ContextoDeTeste contexto{relogioDaTela};
    DialogSink caixas;
    DialogosDeTeste dialogos{contexto};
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

    f.btImprimir->click();
    ASSERT_TRUE(esperar([&] { return !caixas.opened().isEmpty(); }));
    const QString texto = textoDoPdf(caixas.opened().last());
    EXPECT_TRUE(texto.contains(u"Inventário de Estoque"_s));
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Empresa:\\s+<Todas>"_s)));
    EXPECT_TRUE(texto.contains(u"Vlr-Venda"_s));
    EXPECT_FALSE(texto.contains(u"Vlr-Custo"_s));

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
    naMatriz();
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

TEST_P(StockConsultationScreenTest, PriceTablePrintsBothGraphicLayoutsWhole)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D')"_s);
    naMatriz(u"001 - CENTRO"_s);
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.cbtab->setCurrentIndex(1);
    f.btOk->click();
    ASSERT_EQ(f.grade->rowCount(), 3);
    const QString dia = contexto.Relogio().now().toString(u"dd/MM/yyyy HH:mm"_s);
    const QStringList cabecalho{u"001 - CENTRO"_s, u"VALIDADE: "_s + dia, u"Emissão: "_s + dia, u"Página : 1"_s};
    const QStringList titulos{u"CODIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"EMB"_s, u"FABRICANTE"_s, u"PREÇO"_s};
    const QStringList bolo{u"20"_s, u"BOLO"_s, u"UN"_s, u"0,00"_s, u"27,00"_s};
    const QStringList farinha{u"10"_s, u"FARINHA"_s, u"KG"_s, u"0,00"_s, u"9,00"_s};
    const QStringList parafuso{u"30"_s, u"PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZIN"_s, u"UN"_s, u"100,00"_s, u"CISER"_s,
                               u"1,08"_s};
    // Portrait: one column of products under the title of the listing.
    f.Retrato->setChecked(true);
    f.btImprimir->click();
    ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
    EXPECT_EQ(dialogos.visualizado.pages.first().texts(),
              QStringList{u"TABELA DE PREÇO  - 03 - PROMOCAO"_s} + cabecalho + titulos + bolo + farinha + parafuso +
                  QStringList{u"Sistema Vendrix"_s});
    // Landscape: two products side by side; with "Imprimir Saldo" the stock
    // over every company takes the package's place.
    f.Imagem->setChecked(true);
    f.cbimpsaldo->setChecked(true);
    f.btImprimir->click();
    ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
    QStringList saldos = titulos;
    saldos[3] = u"Saldo"_s;
    EXPECT_EQ(dialogos.visualizado.pages.first().texts(),
              (QStringList{u"TABELA DE PREÇO"_s} + cabecalho + saldos + saldos +
                  QStringList{u"20"_s, u"BOLO"_s, u"UN"_s, u"5,00"_s, u"27,00"_s} +
                  QStringList{u"10"_s, u"FARINHA"_s, u"KG"_s, u"13,00"_s, u"9,00"_s} +
                  QStringList{u"30"_s, u"PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZIN"_s, u"UN"_s, u"-4,00"_s, u"CISER"_s,
                              u"1,08"_s, u"Sistema Vendrix"_s}));
}

// The striped graphic print: every detail line ruled off and shaded every
// other line, the alternation running on from one print to the next; the
// system's name once, in small type, under the last line.
TEST_P(StockConsultationScreenTest, PriceTableStripesRunOnFromPrintToPrint)
{
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.btOk->click();
    ASSERT_EQ(f.grade->rowCount(), 3);
    f.Retrato->setChecked(true);
    const QColor cinza(227, 224, 219);
    struct Listras
    {
        QList<int> sombreadas, reguadas;
        QList<double> assinatura; // the font sizes of "Sistema Vendrix"
    };
    const auto imprimir = [&] {
        f.btImprimir->click();
        Listras l;
        for (const report::DisplayPage &p : dialogos.visualizado.pages)
            for (const report::BandPlacement &b : p.bands)
                for (const report::DisplayItem &i : p.items) {
                    if (b.kind == report::BandKind::Detail && i.band == b.name &&
                        i.kind == report::DisplayItem::Kind::Line && qAbs(i.p1.y() - (b.top + b.height)) < 0.01)
                        l.reguadas << b.row;
                    if (i.band != b.name || i.rect.top() < b.top - 0.01 || i.rect.top() > b.top + b.height - 0.01)
                        continue;
                    if (b.kind == report::BandKind::Detail && i.kind == report::DisplayItem::Kind::Rect &&
                        i.fill == cinza)
                        l.sombreadas << b.row;
                    if (i.kind == report::DisplayItem::Kind::Text && i.lines.join(u' ').startsWith(u"Sistema Vendrix"_s)) {
                        EXPECT_EQ(i.lines.join(u' '), u"Sistema Vendrix"_s);
                        EXPECT_EQ(b.kind, report::BandKind::Summary);
                        l.assinatura << i.font.pointSizeF();
                    }
                }
        return l;
    };
    ASSERT_TRUE(f.CheckBox1->isChecked()) << "striped by default";
    Listras l = imprimir();
    EXPECT_EQ(l.sombreadas, QList<int>{1});
    EXPECT_EQ(l.reguadas, (QList<int>{0, 1, 2}));
    ASSERT_EQ(l.assinatura.size(), 1);
    EXPECT_LT(l.assinatura.first(), 8) << "small type";
    // Three lines printed: the next print starts on the grey.
    l = imprimir();
    EXPECT_EQ(l.sombreadas, (QList<int>{0, 2}));
    // Unstriped: all white, no rules, and the alternation stays where it was.
    f.CheckBox1->setChecked(false);
    l = imprimir();
    EXPECT_TRUE(l.sombreadas.isEmpty());
    EXPECT_TRUE(l.reguadas.isEmpty());
    f.CheckBox1->setChecked(true);
    l = imprimir();
    EXPECT_EQ(l.sombreadas, QList<int>{1});
    EXPECT_EQ(l.assinatura.size(), 1);
}

TEST_P(StockConsultationScreenTest, PriceTableOfAWholesaleCompanyByGroupAndSubGroup)
{
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (4, 'ATACAREJO', 20, 'A')"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'MERCEARIA'), (6, 'FERRAGENS')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (51, 5, 'FARINACEOS'), (52, 5, 'DOCES'), "
                 "(61, 6, 'FIXADORES')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5, SUBGRU = 51 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5, SUBGRU = 52 WHERE CDITEM = 20"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 6, SUBGRU = 61, PRECOATAC = 0 WHERE CDITEM = 30"_s);
    naMatriz(u"001 - CENTRO"_s);
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.cbatacado->isVisible());
    EXPECT_EQ(f.cbtab->itemText(1), u"04 - ATACAREJO"_s);
    EXPECT_EQ(f.cbgru->itemText(1), u"005 - MERCEARIA"_s);
    EXPECT_EQ(entradas(f.cbsubgrupo), (QStringList{u"< Todos >"_s, u"051 - FARINACEOS"_s, u"052 - DOCES"_s}))
        << "the first group's sub-groups until the list drops down";
    EXPECT_EQ(f.cbsubgrupo->currentIndex(), 0);
    f.cbsubgrupo->showPopup();
    f.cbsubgrupo->hidePopup();
    EXPECT_EQ(f.cbsubgrupo->count(), 4) << "every sub-group while the group is < Todos >";
    EXPECT_EQ(f.cbsubgrupo->itemText(3), u"061 - FIXADORES"_s);
    f.cbtab->setCurrentIndex(1);
    EXPECT_EQ(f.Edit2->text(), u"20,00"_s);
    EXPECT_TRUE(f.RadioButton1->isChecked());
    const auto linhas = [&f] {
        QStringList r;
        for (int i = 0; i < f.grade->rowCount(); ++i)
            r << f.grade->item(i, 0)->text() + u' ' + f.grade->item(i, 4)->text() + u' ' + f.grade->item(i, 5)->text();
        return r;
    };
    // The wholesale box lists at once, on the wholesale price, without the
    // products that have none.
    f.cbatacado->click();
    EXPECT_EQ(f.grade->horizontalHeaderItem(4)->text(), u"Preço Atacado"_s);
    EXPECT_EQ(linhas(), (QStringList{u"20 25,00 30,00"_s, u"10 8,00 9,60"_s}));
    f.cbatacado->click();
    EXPECT_EQ(f.grade->horizontalHeaderItem(4)->text(), u"Preço Normal"_s);
    EXPECT_EQ(linhas(), (QStringList{u"20 30,00 36,00"_s, u"10 10,00 12,00"_s, u"30 1,20 1,44"_s}));
    // A group chosen: its sub-groups only.
    f.cbgru->setFocus();
    f.cbgru->setCurrentIndex(1);
    QTest::keyClick(f.cbgru, Qt::Key_Down);
    QTest::keyClick(f.cbgru, Qt::Key_Up);
    ASSERT_EQ(f.cbgru->currentIndex(), 1);
    EXPECT_EQ(f.cbsubgrupo->count(), 3);
    EXPECT_EQ(f.cbsubgrupo->itemText(2), u"052 - DOCES"_s);
    f.btOk->click();
    EXPECT_EQ(linhas(), (QStringList{u"20 30,00 36,00"_s, u"10 10,00 12,00"_s}));
    f.cbsubgrupo->setCurrentIndex(2);
    f.btOk->click();
    EXPECT_EQ(linhas(), QStringList{u"20 30,00 36,00"_s});
    // Sub-groups registered at another station meanwhile: the list read
    // again as it drops down, the chosen group's only, the choice kept.
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (53, 5, 'GRAOS'), (62, 6, 'FERRAMENTAS')"_s);
    f.cbsubgrupo->showPopup();
    f.cbsubgrupo->hidePopup();
    EXPECT_EQ(entradas(f.cbsubgrupo), (QStringList{u"< Todos >"_s, u"051 - FARINACEOS"_s, u"052 - DOCES"_s, u"053 - GRAOS"_s}));
    EXPECT_EQ(f.cbsubgrupo->currentText(), u"052 - DOCES"_s);
    f.btOk->click();
    EXPECT_EQ(linhas(), QStringList{u"20 30,00 36,00"_s});
    // The wholesale title on the landscape print; the group on the matrix head.
    f.cbatacado->click();
    f.btImprimir->click();
    ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
    EXPECT_EQ(dialogos.visualizado.pages.first().texts().first(), u"TABELA DE PREÇO - ATACADO"_s);
    f.CheckBox2->setChecked(true);
    f.btImprimir->click();
    ASSERT_GE(dialogos.linhas.size(), 2);
    EXPECT_EQ(dialogos.linhas.at(0), QString(QChar(15)) + u"TABELA DE PREÇOS: 04 - ATACAREJO"_s);
    EXPECT_EQ(dialogos.linhas.at(1), u"EMPRESA: 001 - CENTRO  -  GRUPO: 005 - MERCEARIA"_s);
}

// What is left of the list after "Excluir" is what goes out: the eight
// labelled fields to the spreadsheet, and the dot-matrix table line by line
// with its heads, rule and the validity chosen on the screen.
TEST_P(StockConsultationScreenTest, PriceTableExportsAndPrintsOnTheDotMatrixWhatTheListHolds)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D')"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'MERCEARIA')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5, QTEMBITEM = 25, PRECOMIN = 8.5 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5, QTEMBITEM = 12 WHERE CDITEM = 20"_s);
    naMatriz(u"001 - CENTRO"_s);
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    // Back to no table after a discount one: no rate, and a markup again.
    f.cbtab->setCurrentIndex(1);
    ASSERT_TRUE(f.RadioButton2->isChecked());
    f.cbtab->setCurrentIndex(0);
    EXPECT_EQ(f.Edit2->text(), u"0"_s);
    EXPECT_TRUE(f.RadioButton1->isChecked());
    f.cbtab->setCurrentIndex(1);
    f.DateTimePicker1->setDate(QDate(2027, 2, 28));
    f.btOk->click();
    ASSERT_EQ(f.grade->rowCount(), 3);
    ASSERT_EQ(f.grade->item(0, 1)->text(), u"BOLO"_s);
    f.grade->setCurrentCell(0, 1);
    f.btExcluir->click();
    f.btExcel->click();
    EXPECT_EQ(dialogos.exportado,
              (QList<QStringList>{
                  {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Marca"_s, u"Grupo"_s, u"Emb"_s, u"Preço Min"_s, u"Preço"_s},
                  {u"10"_s, u"FARINHA"_s, u"KG"_s, QString(), u"MERCEARIA"_s, u"25,00"_s, u"8,50"_s, u"9,00"_s},
                  {u"30"_s, u"PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZIN"_s, u"UN"_s, u"CISER"_s, QString(), u"100,00"_s,
                   u"0,00"_s, u"1,08"_s}}));
    f.CheckBox2->setChecked(true);
    f.btImprimir->click();
    EXPECT_EQ(dialogos.titulos.last(), u"Selecione a Impressora"_s);
    // The shared fill routine pads a field to its width and one blank more.
    const auto linha = [](const QString &a, const QString &b, const QString &c, const QString &d) {
        return a.leftJustified(9) + b.leftJustified(51) + c.leftJustified(9) + d.leftJustified(15);
    };
    const QString regua(133, u'-');
    EXPECT_EQ(dialogos.linhas,
              (QStringList{QString(QChar(15)) + u"TABELA DE PREÇOS: 03 - PROMOCAO"_s, u"EMPRESA: 001 - CENTRO"_s,
                           QString(), linha(u"CODIGO"_s, u"DESCRICAO"_s, u"UND"_s, u"PRECO"_s), regua,
                           linha(u"10"_s, u"FARINHA"_s, u"KG"_s, u"9,00"_s),
                           linha(u"30"_s, u"PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZIN"_s, u"UN"_s, u"1,08"_s),
                           regua + u"\r"_s, u"VALIDADE: 28/02/2027"_s, QString(QChar(12))}));
}

// The rate's sign and the print's layout are two choices of their own:
// choosing one never moves the other.
TEST_P(StockConsultationScreenTest, PriceTableKeepsTheRatesSignApartFromThePrintsLayout)
{
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(f.RadioButton1->isChecked()) << "\"Acréscimo\" by default";
    EXPECT_TRUE(f.Imagem->isChecked()) << "\"Imagem\" by default";
    f.Edit2->setText(u"10,00"_s);
    const auto farinha = [&f] { return precoListado(f, u"10"_s); };
    const auto paisagem = [&] {
        f.btImprimir->click();
        const report::DisplayPage &p = dialogos.visualizado.pages.first();
        return p.sizeMm.width() > p.sizeMm.height();
    };
    struct Passo
    {
        const char *regra;
        QRadioButton *clicado;
        const char *preco;
        bool paisagem;
    };
    const QList<Passo> passos{
        {"as the screen opens: a markup, in landscape", nullptr, "11,00", true},
        {"portrait keeps the markup", f.Retrato, "11,00", false},
        {"a discount keeps the portrait", f.RadioButton2, "9,00", false},
        {"landscape keeps the discount", f.Imagem, "9,00", true},
        {"a markup again keeps the landscape", f.RadioButton1, "11,00", true},
    };
    for (const Passo &p : passos) {
        if (p.clicado)
            QTest::mouseClick(p.clicado, Qt::LeftButton, {}, QPoint(4, p.clicado->height() / 2));
        EXPECT_EQ(farinha(), QString::fromLatin1(p.preco)) << p.regra;
        EXPECT_EQ(paisagem(), p.paisagem) << p.regra;
        EXPECT_NE(f.RadioButton1->isChecked(), f.RadioButton2->isChecked()) << p.regra;
        EXPECT_NE(f.Imagem->isChecked(), f.Retrato->isChecked()) << p.regra;
    }
}

// The portrait table is titled at the listing, by the table its prices were
// worked out with: another table chosen afterwards names nothing printed.
TEST_P(StockConsultationScreenTest, PriceTablesPortraitTitleNamesTheTableOfTheListedPrices)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D'), "
                 "(7, 'FEIRA', 30, 'A')"_s);
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.Retrato->setChecked(true);
    const auto impresso = [&] {
        f.btImprimir->click();
        const QStringList t = dialogos.visualizado.pages.first().texts();
        return QStringList{t.first(), t.at(t.indexOf(u"FARINHA"_s) + 3)};
    };
    f.cbtab->setCurrentIndex(1);
    f.btOk->click();
    f.cbtab->setCurrentIndex(2);
    EXPECT_EQ(impresso(), (QStringList{u"TABELA DE PREÇO  - 03 - PROMOCAO"_s, u"9,00"_s}));
    f.btOk->click();
    EXPECT_EQ(impresso(), (QStringList{u"TABELA DE PREÇO  - 07 - FEIRA"_s, u"13,00"_s}));
    f.cbtab->setCurrentIndex(0);
    f.btOk->click();
    EXPECT_EQ(impresso(), (QStringList{u"TABELA DE PREÇO "_s, u"10,00"_s}));
}

// A table's rate goes into the box whole, so the listed prices are the
// table's own, as the counter charges them.
TEST_P(StockConsultationScreenTest, PriceTableTakesTheTablesRateWithAllItsDecimals)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D'), "
                 "(8, 'CLUBE', 12.345, 'A')"_s);
    db().command(u"UPDATE T_ITENS SET PRECO = 1000 WHERE CDITEM = 10"_s);
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    const auto farinha = [&f] { return precoListado(f, u"10"_s); };
    f.cbtab->setCurrentIndex(2);
    EXPECT_EQ(f.Edit2->text(), u"12,345"_s);
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_EQ(farinha(), u"1.123,45"_s);
    f.cbtab->setCurrentIndex(1);
    EXPECT_EQ(f.Edit2->text(), u"10,00"_s);
    EXPECT_EQ(farinha(), u"900,00"_s);
}

// "Mostrar sem saldo" lists at once as it is clicked: unticked, the screws
// (short by 4 over every company) leave the list.
TEST_P(StockConsultationScreenTest, PriceTableListsAgainAsTheStocklessBoxIsClicked)
{
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    const auto codigos = [&f] { return codigosListados(f); };
    ASSERT_TRUE(f.sldsn->isChecked());
    EXPECT_TRUE(codigos().isEmpty());
    f.sldsn->click();
    EXPECT_EQ(codigos(), (QStringList{u"20"_s, u"10"_s}));
    EXPECT_EQ(f.lbTotal->text(), u"2"_s);
    f.sldsn->click();
    EXPECT_EQ(codigos(), (QStringList{u"20"_s, u"10"_s, u"30"_s}));
    EXPECT_EQ(f.lbTotal->text(), u"3"_s);
}

// As the screen opens the grid shows a description of 40 characters whole
// beside the other columns, and the screen fits a 1366x768 display.
TEST_P(StockConsultationScreenTest, PriceTableOpensShowingAWholeDescription)
{
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768);
    f.btOk->click();
    const QString parafuso = u"PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZIN"_s;
    ASSERT_EQ(f.grade->item(2, 1)->text(), parafuso);
    EXPECT_GE(f.grade->columnWidth(1), f.grade->fontMetrics().horizontalAdvance(parafuso));
}

// With no group registered the sub-group list opens with every sub-group.
TEST_P(StockConsultationScreenTest, PriceTableWithNoGroupOpensWithEverySubGroup)
{
    db().command(u"DELETE FROM T_GRITENS"_s);
    db().command(u"INSERT INTO T_SUBGR (CDSUB, CDGRU, DESUB) VALUES (72, 8, 'LATICINIOS'), (71, 9, 'BEBIDAS')"_s);
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    ASSERT_EQ(f.cbgru->count(), 1);
    EXPECT_EQ(entradas(f.cbsubgrupo), (QStringList{u"< Todos >"_s, u"071 - BEBIDAS"_s, u"072 - LATICINIOS"_s}));
    EXPECT_EQ(f.cbsubgrupo->currentIndex(), 0);
}

// The dot-matrix head names the table and the group the listed prices were
// worked out with: choosing others afterwards, without listing again,
// names nothing that is printed.
TEST_P(StockConsultationScreenTest, PriceTablesMatrixHeadNamesTheTableAndGroupOfTheListedPrices)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D'), "
                 "(7, 'FEIRA', 30, 'A')"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'MERCEARIA'), (6, 'FERRAGENS')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5 WHERE CDITEM IN (10, 20)"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 6 WHERE CDITEM = 30"_s);
    naMatriz(u"001 - CENTRO"_s);
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.CheckBox2->setChecked(true);
    const auto impresso = [&] {
        f.btImprimir->click();
        const int farinha = int(dialogos.linhas.indexOf(QRegularExpression(u"10 +FARINHA .*"_s)));
        return QStringList{dialogos.linhas.value(0), dialogos.linhas.value(1),
                           farinha < 0 ? QString() : dialogos.linhas.at(farinha).simplified()};
    };
    f.cbtab->setCurrentIndex(1);
    f.cbgru->setCurrentIndex(1);
    f.btOk->click();
    f.cbtab->setCurrentIndex(2);
    f.cbgru->setCurrentIndex(2);
    EXPECT_EQ(impresso(), (QStringList{QString(QChar(15)) + u"TABELA DE PREÇOS: 03 - PROMOCAO"_s,
                                       u"EMPRESA: 001 - CENTRO  -  GRUPO: 005 - MERCEARIA"_s, u"10 FARINHA KG 9,00"_s}));
    f.cbgru->setCurrentIndex(0);
    f.btOk->click();
    EXPECT_EQ(impresso(), (QStringList{QString(QChar(15)) + u"TABELA DE PREÇOS: 07 - FEIRA"_s,
                                       u"EMPRESA: 001 - CENTRO"_s, u"10 FARINHA KG 13,00"_s}));
    f.cbtab->setCurrentIndex(0);
    f.cbgru->setCurrentIndex(1);
    EXPECT_EQ(impresso(), (QStringList{QString(QChar(15)) + u"TABELA DE PREÇOS: 07 - FEIRA"_s,
                                       u"EMPRESA: 001 - CENTRO"_s, u"10 FARINHA KG 13,00"_s}));
    f.btOk->click();
    EXPECT_EQ(impresso(), (QStringList{QString(QChar(15)) + u"TABELA DE PREÇOS: "_s,
                                       u"EMPRESA: 001 - CENTRO  -  GRUPO: 005 - MERCEARIA"_s,
                                       u"10 FARINHA KG 10,00"_s}));
}

// A table's kind is read as the counter reads it: "A" in either case is a
// markup; anything else, or nothing, a discount.
TEST_P(StockConsultationScreenTest, PriceTableReadsATablesKindAsTheCounterDoes)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (5, 'CLUBE', 10, 'a'), "
                 "(6, 'FEIRA', 20, 'A'), (7, 'QUEIMA', 30, 'd'), (8, 'SALDAO', 40, NULL)"_s);
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    struct Caso
    {
        const char *entrada;
        bool acrescimo;
        const char *preco; // the flour's 10,00 under the table
    };
    for (const Caso &k : {Caso{"05 - CLUBE", true, "11,00"}, Caso{"06 - FEIRA", true, "12,00"},
                          Caso{"07 - QUEIMA", false, "7,00"}, Caso{"08 - SALDAO", false, "6,00"}}) {
        const QString entrada = QString::fromLatin1(k.entrada);
        f.cbtab->setCurrentIndex(f.cbtab->findText(entrada));
        ASSERT_EQ(f.cbtab->currentText(), entrada);
        EXPECT_EQ(f.RadioButton1->isChecked(), k.acrescimo) << k.entrada;
        EXPECT_NE(f.RadioButton1->isChecked(), f.RadioButton2->isChecked()) << k.entrada;
        EXPECT_EQ(precoListado(f, u"10"_s), QString::fromLatin1(k.preco)) << k.entrada;
    }
}

// An emptied rate box is no rate: it is refused like any text that is no
// number, and the list stays as it was, rather than listing the base prices
// under the table's name.
TEST_P(StockConsultationScreenTest, PriceTableRefusesAnEmptyRate)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D')"_s);
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.cbtab->setCurrentIndex(1);
    ASSERT_EQ(precoListado(f, u"10"_s), u"9,00"_s);
    for (const QString &vazio : {QString(), u"   "_s}) {
        f.Edit2->setText(vazio);
        caixas.answer(u"OK"_s);
        f.btOk->click();
        ASSERT_FALSE(caixas.texts().isEmpty());
        EXPECT_EQ(caixas.texts().last(), u"'%1' não é uma taxa válida."_s.arg(vazio));
        EXPECT_EQ(f.grade->item(1, 5)->text(), u"9,00"_s) << "the list as it was";
    }
    f.Edit2->setText(u"20"_s);
    EXPECT_EQ(precoListado(f, u"10"_s), u"8,00"_s);
}

// The grid's prices line up on the right, the texts on the left.
TEST_P(StockConsultationScreenTest, PriceTableGridsPricesStandOnTheRight)
{
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.btOk->click();
    ASSERT_EQ(f.grade->rowCount(), 3);
    for (int r = 0; r < f.grade->rowCount(); ++r)
        for (int c = 0; c < f.grade->columnCount(); ++c) {
            const auto a = Qt::Alignment(f.grade->item(r, c)->textAlignment());
            EXPECT_EQ(bool(a & Qt::AlignRight), c >= 4) << "row " << r << ", column " << c;
        }
}

// On the landscape table the first product's price and the second one's
// code, side by side, stand apart: they do not read as one run.
TEST_P(StockConsultationScreenTest, PriceTablesLandscapePairsStandApart)
{
    naMatriz(u"001 - CENTRO"_s);
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.btOk->click();
    ASSERT_EQ(f.grade->rowCount(), 3);
    f.btImprimir->click();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"tabela.pdf"_s);
    report::writePdf(dialogos.visualizado, arquivo);
    const QStringList linhas = textoDoPdf(arquivo).split(u'\n');
    const QStringList par = linhas.filter(QRegularExpression(u"^ *20 +BOLO "_s));
    ASSERT_EQ(par.size(), 1) << textoDoPdf(arquivo).toStdString();
    const QRegularExpressionMatch m = QRegularExpression(u"^ *20 +BOLO +UN +0,00 +30,00( +)10 +FARINHA +KG +0,00 +10,00 *$"_s)
                                          .match(par.first());
    ASSERT_TRUE(m.hasMatch()) << par.first().toStdString();
    EXPECT_GE(m.captured(1).size(), 3) << par.first().toStdString();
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
