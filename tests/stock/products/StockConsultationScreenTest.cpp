#include "core/db/ConnectionFile.h"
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
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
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

    // The lines of a printout's text that hold anything, their runs of
    // blanks made one.
    static QStringList linhasDoTexto(const QString &texto)
    {
        QStringList r;
        for (const QString &l : texto.split(u'\n'))
            if (!l.trimmed().isEmpty())
                r << l.simplified();
        return r;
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

// The entries by invoice are for the administrator and for whoever holds
// their own right, which opens that tab and no other.
TEST_P(StockConsultationScreenTest, TheEntriesByInvoiceRightOpensItsTabAlone)
{
    struct Caso
    {
        const char *regra;
        bool administrador;
        QStringList direitos;
        bool entradas, posicao;
    };
    for (const Caso &k : {Caso{"withheld", false, {}, false, false},
                          Caso{"granted alone", false, {Tela::DireitoEntradaPorNota}, true, false},
                          Caso{"another right", false, {Tela::DireitoPosicaoAtual}, false, true},
                          Caso{"administrator", true, {}, true, true}}) {
        SCOPED_TRACE(k.regra);
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, k.administrador, k.direitos);
        Tela f(contexto);
        f.show();
        EXPECT_EQ(f.PageControl1->isTabVisible(Tela::EntradasPorNota), k.entradas);
        EXPECT_EQ(f.PageControl1->isTabVisible(Tela::PosicaoAtual), k.posicao);
        EXPECT_TRUE(f.PageControl1->isTabVisible(Tela::PosicaoDiaria)) << "the daily position asks no right";
        EXPECT_EQ(f.PageControl1->tabText(Tela::EntradasPorNota), u"Entradas por Nota"_s);
        EXPECT_EQ(f.PageControl1->tabText(Tela::PosicaoDiaria), u"Posição Diária"_s);
    }
    EXPECT_EQ(Tela::DireitoEntradaPorNota, u"ConsultaEstoqueEntradaporNota1"_s)
        << "the menu item \"Consulta Estoque -  Entrada por Nota\"";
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

TEST_P(StockConsultationScreenTest, EntriesByInvoicePrintTheirFiltersColumnsAndSums)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 1, 'MOINHO NORTE'), (61, 1, 'ATACADO LESTE')"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'MASSAS'), (6, 'DOCES')"_s);
    db().command(u"UPDATE T_ITENS SET PESOBR = 2, MRCITEM = 'DONA BENTA', CDGRUIT = 5 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET PESOBR = 0.5, MRCITEM = 'DONA BENTA', CDGRUIT = 5 WHERE CDITEM = 20"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'CISER', CDGRUIT = 6 WHERE CDITEM = 30"_s);
    // Two effected notes of the supplier (flour 5 + 3, cake 4), one of another
    // supplier, one not yet effected and one of another company.
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, EMPENT, EMPFAT, STAREQ, DTSTA, NRNFC, EMPFOR, CODFOR) VALUES "
                 "(7, 1, 1, 1, 'E', '2026-05-02 08:00:00', '123', 1, 60), "
                 "(8, 1, 1, 1, 'E', '2026-05-03 18:00:00', '125', 1, 60), "
                 "(9, 1, 1, 1, 'E', '2026-05-02 08:00:00', '126', 1, 61), "
                 "(10, 1, 1, 1, 'A', '2026-05-02 08:00:00', '124', 1, 60), "
                 "(11, 1, 2, 2, 'E', '2026-05-02 08:00:00', '127', 1, 60)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDITEM, EMPITEM, QTSOL, VALCMP) VALUES "
                 "(7, 1, 10, 1, 5, 4), (8, 1, 10, 1, 3, 4.5), (8, 1, 20, 1, 4, 10), (9, 1, 10, 1, 70, 4), "
                 "(10, 1, 10, 1, 50, 4), (11, 1, 10, 1, 90, 4), (7, 1, 30, 1, 6, 1)"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.PageControl1->setCurrentIndex(Tela::EntradasPorNota);
    for (auto [campo, texto] : {std::pair{f.ini2, u"01/05/2026"_s}, std::pair{f.fin2, u"31/05/2026"_s},
                                std::pair{f.cdfor, u"60"_s}, std::pair{f.cbemp2, u"1"_s}}) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    EXPECT_EQ(f.Label37->text(), u"MOINHO NORTE"_s);
    EXPECT_EQ(f.lbemp3->text(), u"CENTRO"_s);
    f.grupo->setCurrentText(u"MASSAS"_s);
    f.fabEntNota->setCurrentText(u"DONA BENTA"_s);
    f.BitBtn3->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qent); }));
    f.qent->LerTudo();
    ASSERT_TRUE(esperar([&] { return f.qent->fim(); }));
    ASSERT_EQ(f.qent->rowCount(), 2);
    // By description: the cake (4 × 0,5 kg, 40,00) before the flour (8 × 2 kg, 33,50).
    EXPECT_EQ(celula(f.DBGrid2, 0, 1), u"BOLO"_s);
    EXPECT_EQ(celula(f.DBGrid2, 1, 5), u"8"_s);
    EXPECT_EQ(celula(f.DBGrid2, 1, 6), u"16"_s);
    EXPECT_EQ(celula(f.DBGrid2, 1, 7), u"33,50"_s);
    EXPECT_EQ(f.StaticText6->text(), u"18"_s);
    EXPECT_EQ(f.StaticText8->text(), u"73,5"_s);

    f.BitBtn10->click();
    ASSERT_TRUE(esperar([&] { return !caixas.opened().isEmpty(); }));
    const QString texto = textoDoPdf(caixas.opened().last());
    const QStringList linhas = linhasDoTexto(texto);
    const QStringList esperadas{u"RELATÓRIO DE ENTRADAS POR NOTA"_s,
                                u"Empresa: CENTRO"_s,
                                u"Grupo: MASSAS"_s,
                                u"PERÍODO: 01/05/2026 - 31/05/2026"_s,
                                u"Fornecedor: MOINHO NORTE"_s,
                                u"Fabricante: DONA BENTA"_s,
                                u"Emissão: 04/05/2026 10:00 Página: 1"_s,
                                u"CÓDIGO QTDE UND DESCRIÇÃO FABRICANTE PESO kG PESO TOTAL"_s,
                                u"20 4 UN BOLO DONA BENTA 0,5 2"_s,
                                u"10 8 KG FARINHA DONA BENTA 2 16"_s,
                                u"Qtde: 12,00 Itens: 2 Peso Total: 18,00"_s,
                                u"Sistema Vendrix..."_s};
    EXPECT_EQ(linhas, esperadas) << texto.toStdString();
}

TEST_P(StockConsultationScreenTest, DailyPositionPrintsItsPeriodCompanyColumnsAndTotals)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 1, 'MOINHO NORTE')"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'DONA BENTA', CDFOR = 60 WHERE CDITEM IN (10, 20)"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.PageControl1->setCurrentIndex(Tela::PosicaoDiaria);
    for (auto [campo, texto] : {std::pair{f.Edit7, u"1"_s}, std::pair{f.MaskEdit3, u"02/05/2026"_s},
                                std::pair{f.cdfor2, u"60"_s}}) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    EXPECT_EQ(f.Label32->text(), u"CENTRO"_s);
    EXPECT_EQ(f.LbforPos->text(), u"MOINHO NORTE"_s);
    f.BitBtn17->click();
    ASSERT_TRUE(esperar([&] { return lido(f.QPosDia); }));
    f.QPosDia->LerTudo();
    ASSERT_TRUE(esperar([&] { return f.QPosDia->fim(); }));
    ASSERT_EQ(f.QPosDia->rowCount(), 2);
    f.Button1->click();
    ASSERT_TRUE(esperar([&] { return !caixas.opened().isEmpty(); }));
    const QString texto = textoDoPdf(caixas.opened().last());
    const QStringList linhas = linhasDoTexto(texto);
    // Flour: 14 after the first entry, 5 in and 2 out; the cake never moved.
    const QStringList esperadas{u"Movimentação Resumida de Produtos"_s,
                                u"De: 02/05/2026 até 04/05/2026"_s,
                                u"Empresa: CENTRO"_s,
                                u"Fornecedor: MOINHO NORTE"_s,
                                u"Fabricante: <Todos>"_s,
                                u"Emissão: 04/05/2026 10:00 Página: 1"_s,
                                u"Codigo Descrição Fabricante Sld. Ant. Entrada Saida Saldo"_s,
                                u"000020 BOLO DONA BENTA 0,00 0,00 0,00 0,00"_s,
                                u"000010 FARINHA DONA BENTA 14,00 5,00 2,00 17,00"_s,
                                u"Itens: 2 Totais: 14,00 5,00 2,00 17,00"_s,
                                u"Sistema Vendrix..."_s};
    EXPECT_EQ(linhas, esperadas) << texto.toStdString();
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

TEST_P(StockConsultationScreenTest, TransfersTabFiltersByItsFieldsListsTheUsersAndOpensTheItems)
{
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMPSAIDA, CDEMPENTRADA, STATUSTRANSF, CODUSU_TRANSF, CODUSU_REC, "
                 "DATAHORATRANSF) VALUES (1, 1, 2, 'E', 'ANA', 'BIA', '2026-05-01 10:00:00'), "
                 "(2, 2, 1, 'A', 'CAIO', NULL, '2026-05-02 23:59:30'), (3, 1, 3, 'A', 'ANA', NULL, "
                 "'2026-05-03 00:00:00')"_s);
    db().command(u"INSERT INTO T_ITTRANSF (CDITEMTRANSF, CDTRANSF, CDITEM, EMPITEM, QTDITEM) VALUES "
                 "(1, 1, 10, 1, 3), (2, 1, 20, 1, 1.5), (3, 2, 10, 1, 2), (4, 3, 20, 1, 4)"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.PageControl1->setCurrentIndex(Tela::Transferencias);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit5);
    EXPECT_EQ(f.cbstatus->currentText(), u"---"_s);
    EXPECT_TRUE(f.iniTransf->text().remove(u'/').trimmed().isEmpty());
    EXPECT_TRUE(f.FinTransf->text().remove(u'/').trimmed().isEmpty());

    // The company codes take digits and show the nickname when left.
    caixas.answer(u"OK"_s);
    QTest::keyClicks(f.Edit5, u"x"_s);
    EXPECT_EQ(caixas.texts().last(), u"\nInforme somente números!"_s);
    EXPECT_TRUE(f.Edit5->text().isEmpty());
    DigitarESair(f.Edit6, u"2"_s);
    EXPECT_EQ(f.lbempent->text(), u"CENTRO SUL"_s);

    // The user lists are the distinct senders and receivers, refilled on opening.
    f.cbEnviado->setFocus();
    QStringList enviaram;
    for (int i = 0; i < f.cbEnviado->count(); ++i)
        enviaram << f.cbEnviado->itemText(i);
    EXPECT_EQ(enviaram, (QStringList{u"ANA"_s, u"CAIO"_s}));
    f.cbRecebido->setFocus();
    EXPECT_EQ(f.cbRecebido->count(), 1);
    EXPECT_EQ(f.cbRecebido->itemText(0), u"BIA"_s);
    // Opened again, the list reads the transfers sent meanwhile, the text typed kept.
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMPSAIDA, CDEMPENTRADA, STATUSTRANSF, CODUSU_TRANSF, CODUSU_REC, "
                 "DATAHORATRANSF) VALUES (9, 3, 1, 'E', 'BETO', 'ALICE', '2026-04-01 08:00:00')"_s);
    f.cbRecebido->setEditText(u"AL"_s);
    f.cbRecebido->showPopup();
    QStringList receberam;
    for (int i = 0; i < f.cbRecebido->count(); ++i)
        receberam << f.cbRecebido->itemText(i);
    f.cbRecebido->hidePopup();
    EXPECT_EQ(receberam, (QStringList{u"ALICE"_s, u"BIA"_s}));
    EXPECT_EQ(f.cbRecebido->currentText(), u"AL"_s);
    db().command(u"DELETE FROM T_TRANSF WHERE CODTRANSF = 9"_s);
    f.cbRecebido->setEditText(QString());

    // Into store 2, sent by ANA: the first transfer only.
    f.cbEnviado->setEditText(u"ANA"_s);
    f.BitBtn23->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview2); }));
    ASSERT_EQ(f.qview2->rowCount(), 1);
    EXPECT_EQ(celula(f.DBGrid6, 0, 0), u"1"_s);
    const QStringList titulos{u"Nº Transfe"_s, u"Saida"_s, u"Entrada"_s, u"Enviada"_s,
                              u"Recebida"_s,  u"Status"_s, u"Enviou"_s,  u"Recebeu"_s};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(f.qview2->headerData(c, Qt::Horizontal).toString(), titulos.at(c)) << c;

    // The period reaches the last second of its final day; the status its letter.
    f.Edit6->clear();
    f.cbEnviado->setEditText(QString());
    f.iniTransf->setText(u"02/05/2026"_s);
    f.FinTransf->setText(u"02/05/2026"_s);
    f.BitBtn23->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview2); }));
    ASSERT_EQ(f.qview2->rowCount(), 1);
    EXPECT_EQ(celula(f.DBGrid6, 0, 0), u"2"_s);
    f.iniTransf->clear();
    f.FinTransf->clear();
    f.cbstatus->setCurrentIndex(1);
    f.BitBtn23->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview2); }));
    ASSERT_EQ(f.qview2->rowCount(), 2);
    EXPECT_EQ(celula(f.DBGrid6, 0, 0), u"3"_s) << "newest first";
    f.DBGrid6->setCurrentIndex(f.qview2->index(0, 0));
    EXPECT_EQ(f.lbsaida->text(), u"001 CENTRO"_s);
    EXPECT_EQ(f.lbentrada->text(), u"003 INTERIOR"_s);

    // "&Itens" shows the current transfer's items.
    ModalGuard janelas;
    QStringList itens;
    QString titulo;
    QStringList colunas;
    janelas.expect([&](QWidget *w) {
        EXPECT_EQ(w->objectName(), u"Tfrmitenstransf"_s);
        titulo = w->windowTitle();
        if (auto *g = w->findChild<QTableWidget *>()) {
            for (int c = 0; c < g->columnCount(); ++c)
                colunas << g->horizontalHeaderItem(c)->text();
            for (int r = 0; r < g->rowCount(); ++r) {
                QStringList l;
                for (int c = 0; c < g->columnCount(); ++c)
                    l << g->item(r, c)->text();
                itens << l.join(u' ');
            }
        }
        if (auto *fechar = w->findChild<QPushButton *>(u"btFechar"_s))
            fechar->click();
    });
    f.Itens->click();
    EXPECT_EQ(titulo, u"Visualizar Itens - Movimentação de Estoque"_s);
    EXPECT_EQ(colunas, (QStringList{u"Item"_s, u"Transferência"_s, u"Código"_s, u"Qtde"_s, u"Descrição"_s}));
    EXPECT_EQ(itens, QStringList{u"4 3 20 4 BOLO"_s});

    // The items export keeps the status but not the users.
    f.cbEnviado->setEditText(u"CAIO"_s);
    f.BitBtn25->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado,
              (QList<QStringList>{{u"Transferencia"_s, u"Codigo"_s, u"Qtde"_s, u"Descricao"_s},
                                  {u"2"_s, u"10"_s, u"2"_s, u"FARINHA"_s},
                                  {u"3"_s, u"20"_s, u"4"_s, u"BOLO"_s}}));
}

TEST_P(StockConsultationScreenTest, EnterInTheTransferCompaniesMovesOnAndShowsTheirNames)
{
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.PageControl1->setCurrentIndex(Tela::Transferencias);
    ASSERT_EQ(QApplication::focusWidget(), f.Edit5);
    QTest::keyClicks(f.Edit5, u"1"_s);
    QTest::keyClick(f.Edit5, Qt::Key_Return);
    EXPECT_EQ(f.lbempsai->text(), u"CENTRO"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit6);
    QTest::keyClicks(f.Edit6, u"3"_s);
    QTest::keyClick(f.Edit6, Qt::Key_Return);
    EXPECT_EQ(f.lbempent->text(), u"INTERIOR"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.cbstatus);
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
