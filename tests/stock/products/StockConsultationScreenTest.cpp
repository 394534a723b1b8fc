#include "core/db/ConnectionFile.h"
#include "core/report/DisplayList.h"
#include "core/report/Renderer.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ExportacaoDePlanilha.h"
#include "core/ui/TStyles.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/util/VendrixHome.h"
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
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QSqlQuery>
#include <QStandardPaths>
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
    // The screen shown on its transfers tab, their list consulted and read.
    static bool transferenciasConsultadas(Tela &f)
    {
        f.show();
        f.PageControl1->setCurrentIndex(Tela::Transferencias);
        f.BitBtn23->click();
        return esperar([&] { return lido(f.qview2); });
    }
    static QString celula(const QTableView *g, int linha, int coluna)
    {
        return g->model()->index(linha, coluna).data().toString();
    }
    // The last preview's pages as pdftotext reads them back: each line that
    // is not blank, its runs of blanks made one.
    QStringList linhasDoVisualizado(const QString &arquivo)
    {
        const QString pdf = writeArtifact(u"stock"_s, arquivo, report::pdfBytes(dialogos.visualizado));
        QStringList linhas;
        for (const QString &l : programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).split(u'\n'))
            if (!l.trimmed().isEmpty())
                linhas << l.simplified();
        return linhas;
    }
    // The flour's movements after its first three: one in company 2, one
    // more in company 1.
    void maisMovimentosDaFarinha()
    {
        db().command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, "
                     "DATA, DATALAN, CODUSU) VALUES (5, 2, 10, 1, 'E', 'C', 1, 0, 0, '2026-05-03 10:00:00', "
                     "'2026-05-03 10:00:00', 'ANA'), (6, 1, 10, 1, 'E', 'C', 1, 0, 0, '2026-05-03 11:00:00', "
                     "'2026-05-03 11:00:00', 'ANA')"_s);
    }
    // One balance column of every movement, "nrlan:value" in posting order.
    QString saldos(const char *nome)
    {
        QStringList r;
        QSqlQuery q = db().exec(u"SELECT NRLAN, %1 FROM T_MOVEST ORDER BY NRLAN"_s.arg(QLatin1String(nome)));
        while (q.next())
            r << u"%1:%2"_s.arg(q.value(0).toString(), Currency::fromVariant(q.value(1)).toInvariantString(0));
        return r.join(u' ');
    }
    // The flour's movements of company `empresa` (blank: of every company)
    // since 01/05/2026, read by "OK".
    static bool farinhaDesdeMaio(Tela &f, const QString &empresa)
    {
        f.edtcditem->setText(u"10"_s);
        f.emp->setText(empresa);
        f.ini->setText(u"01/05/2026"_s);
        f.BitBtn4->click();
        return esperar([&] { return lido(f.qview); });
    }
    // F9 on the first movement, and the list read again.
    static bool f9NaPrimeiraLinha(Tela &f)
    {
        f.DBGrid1->setCurrentIndex(f.qview->index(0, 0));
        QTest::keyClick(f.DBGrid1, Qt::Key_F9);
        return esperar([&] { return lido(f.qview); });
    }
    // A printout's text holds a line of this pattern.
    static bool casa(const QString &texto, const QString &padrao) { return texto.contains(QRegularExpression(padrao)); }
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

    // Prints the tab from its buttons and reads the report back: every print
    // of the screen is "Relatorio.pdf" of the home, the only report there.
    QString imprimir(Tela &f, Tela::Aba aba, QPushButton *ok, ModeloPaginado *modelo, QPushButton *imprimir)
    {
        f.PageControl1->setCurrentIndex(aba);
        ok->click();
        if (!esperar([&] { return lido(modelo); }))
            return u"(a consulta não terminou)"_s;
        const qsizetype antes = caixas.opened().size();
        imprimir->click();
        if (!esperar([&] { return caixas.opened().size() > antes; }))
            return u"(nada foi aberto)"_s;
        const QString arquivo = caixas.opened().last();
        EXPECT_EQ(arquivo, VendrixHome::file(u"Relatorio.pdf"_s)) << "aba " << int(aba);
        EXPECT_EQ(QDir(VendrixHome::path()).entryList({u"*.pdf"_s}), QStringList{u"Relatorio.pdf"_s})
            << "aba " << int(aba);
        return textoDoPdf(arquivo);
    }

    // One sale, on 02/05/2026, of 5 of the flour at 30 with a cost of 20.
    void venderFarinha()
    {
        Session &s = db();
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, DTEFETIV, STATUS_V, CDVEN_V) VALUES "
                  "(700, 1, '2026-05-02 10:00:00', '2026-05-02 10:00:00', 'E', 1)"_s);
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
                  "PERDES_IV, ST, CUSTO_IV) VALUES (700, 1, 1, 10, 1, 5, 30, 0, 'S', 20)"_s);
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

    // The second copy of a transfer of 3 flour at 10,00 and 1,5 cake at 4,00
    // printed at the screen's clock: heading, observation, every item line
    // in its fixed widths (each field one wider than its width), the grand
    // total, the signatures and the receipt stub.
    static QStringList segundaVia(int numero, const QString &de, const QString &para, const QString &observacao)
    {
        const QString so(QChar(14)), si(QChar(15)), dc2(QChar(18)), tab(QChar(9));
        const QString agora = u"04/05/2026 10:00:00"_s;
        const QString reimpressao = so + u"  *** *** RE-IMPRESSAO EM "_s + agora + u" *** *** "_s;
        const QString cabecalho = so + u" TRANSFERENCIA DE ESTOQUE N* "_s + QString::number(numero);
        const QString origem = so + u"  DE: "_s + de, destino = so + u"PARA: "_s + para;
        const QString assinaturas = u"  _____________________________                _________________________"_s;
        const QString nomes = u"        ASS: REMETENTE                              ASS: DESTINATARIO   "_s;
        const auto item = [](const QString &codigo, const QString &descricao, const QString &und, const QString &qtde,
                             const QString &preco, const QString &total) {
            return codigo + u"  "_s + descricao.leftJustified(61) + u" "_s + und.leftJustified(5) +
                   qtde.rightJustified(7) + preco.rightJustified(10) + total.rightJustified(10);
        };
        QStringList r{reimpressao, cabecalho, QString(), origem, destino, dc2, dc2 + u"EMISSAO: "_s + agora, QString()};
        if (!observacao.isEmpty())
            r << u"OBS: "_s + observacao;
        r << si + QString(104, u'-')
          << u"CODIGO  DESCRICAO"_s + QString(41, u' ') + tab + u"      UND     QTDE    VALOR   "_s + tab + u" TOTAL"_s
          << QString(108, u'-') << item(u"000010"_s, u"FARINHA"_s, u"KG"_s, u"3"_s, u"10,00"_s, u"30,00"_s)
          << item(u"000020"_s, u"BOLO"_s, u"UN"_s, u"1,5"_s, u"4,00"_s, u"6,00"_s) << QString(103, u'-')
          << QString(84, u' ') + u"TOTAL GERAL 36,00"_s;
        r << QString() << QString() << QString() << QString() << assinaturas << nomes;
        for (int k = 0; k < 5; ++k)
            r << QString();
        r << QString(93, u'-') << QString() << reimpressao << cabecalho << origem << destino
          << dc2 + u"EMISSAO: "_s + agora << QString() << QString() << assinaturas << nomes;
        for (int k = 0; k < 6; ++k)
            r << QString();
        return r;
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

// Every leaving of a code field checks it: an empty one shows its text for
// no filter, an unknown code asks each time and keeps the focus.
TEST_P(StockConsultationScreenTest, EveryLeavingOfACodeFieldChecksIt)
{
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.edtcditem->setFocus();
    QTest::keyClick(f.edtcditem, Qt::Key_Tab);
    EXPECT_EQ(f.lbprod->text(), u"<Todos>"_s);
    f.emp->setFocus();
    QTest::keyClick(f.emp, Qt::Key_Return);
    EXPECT_EQ(f.lbemp2->text(), u"<Todas>"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.ini);

    f.edtcditem->setFocus();
    QTest::keyClicks(f.edtcditem, u"99"_s);
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.edtcditem, Qt::Key_Tab);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().last(), u"Código do produto inválido! Pesquisar o correto?"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtcditem);
    // Leaving again, by Enter, asks again and keeps the focus.
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.edtcditem, Qt::Key_Return);
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(caixas.texts().last(), u"Código do produto inválido! Pesquisar o correto?"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtcditem);
    // A click elsewhere, too.
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.edobsit, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().size(), 3);
    EXPECT_EQ(QApplication::focusWidget(), f.edtcditem);
    f.edtcditem->clear();
    QTest::keyClicks(f.edtcditem, u"10"_s);
    QTest::keyClick(f.edtcditem, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts().size(), 3);
    EXPECT_EQ(f.lbprod->text(), u"FARINHA"_s);
    EXPECT_NE(QApplication::focusWidget(), f.edtcditem);
    // The same code left again asks nothing and keeps its name.
    f.edtcditem->setFocus();
    QTest::keyClick(f.edtcditem, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().size(), 3);
    EXPECT_EQ(f.lbprod->text(), u"FARINHA"_s);
}

// The balances of the movements grid are the company's or the group's as
// the consultation was made: typing a company afterwards changes neither
// the grid nor its print until the next "OK".
TEST_P(StockConsultationScreenTest, TheMovementsBalancesFollowTheCompanyOfTheirConsultation)
{
    db().command(u"UPDATE T_MOVEST SET SLDANTEMP = 1 WHERE NRLAN = 1"_s);
    QDir().mkpath(VendrixHome::path());
    Tela f(contexto);
    f.show();
    f.edtcditem->setText(u"10"_s);
    f.ini->setText(u"01/05/2026"_s);
    f.BitBtn4->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview); }));
    EXPECT_EQ(celula(f.DBGrid1, 0, 4), u"4"_s);
    EXPECT_EQ(celula(f.DBGrid1, 0, 7), u"14"_s);
    f.emp->setText(u"1"_s);
    EXPECT_EQ(celula(f.DBGrid1, 0, 4), u"4"_s);
    EXPECT_EQ(celula(f.DBGrid1, 0, 7), u"14"_s);
    f.BitBtn1->click();
    ASSERT_TRUE(esperar([&] { return !caixas.opened().isEmpty(); }));
    const QString texto = textoDoPdf(caixas.opened().last());
    EXPECT_TRUE(casa(texto, u"01/05/26\\s+1\\s+(0\\s+)?10\\s+COMPRA\\s+4\\s+14\\s+ANA"_s)) << texto.toStdString();
    // The next consultation reads the company's.
    f.BitBtn4->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview); }));
    EXPECT_EQ(celula(f.DBGrid1, 0, 4), u"1"_s);
    EXPECT_EQ(celula(f.DBGrid1, 0, 7), u"11"_s);
    EXPECT_EQ(f.SLDANT->text(), u"1"_s);
}

// F9 with a company rewrites that company's balances alone; a company that
// is no number (pasted) stops the consultation and the recomputation before
// anything is read or written.
TEST_P(StockConsultationScreenTest, F9WithACompanyRewritesOnlyItsBalances)
{
    maisMovimentosDaFarinha();
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(farinhaDesdeMaio(f, u"1"_s));
    ASSERT_TRUE(esperar([&] { return f.qview->rowCount() == 4; })); // the company's four movements
    f.DBGrid1->setFocus();
    ASSERT_TRUE(f9NaPrimeiraLinha(f));
    EXPECT_EQ(saldos("SLDANTEMP"), u"1:4 2:14 3:19 5:0 6:17"_s);
    EXPECT_EQ(saldos("SALDOANT"), u"1:4 2:0 3:0 5:0 6:0"_s);

    f.emp->setText(u"1a"_s);
    f.DBGrid1->setCurrentIndex(f.qview->index(0, 0));
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"'1a' não é um valor inteiro válido."_s);
    EXPECT_EQ(saldos("SALDOANT"), u"1:4 2:0 3:0 5:0 6:0"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"'1a' não é um valor inteiro válido."_s);
    EXPECT_EQ(f.qview->rowCount(), 0);
}

// F9 rewrites the balances of the list shown and shows that list again: a
// company or product typed after "OK" changes neither what is rewritten nor
// what is shown.
TEST_P(StockConsultationScreenTest, F9WorksOnTheListShownNotOnWhatWasTypedSince)
{
    maisMovimentosDaFarinha();
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(farinhaDesdeMaio(f, u"1"_s));
    ASSERT_TRUE(esperar([&] { return f.qview->rowCount() == 4; }));
    // Another company and another product typed, no "OK".
    f.emp->setText(u"2"_s);
    f.edtcditem->setText(u"20"_s);
    f.DBGrid1->setFocus();
    ASSERT_TRUE(f9NaPrimeiraLinha(f));
    EXPECT_EQ(saldos("SLDANTEMP"), u"1:4 2:14 3:19 5:0 6:17"_s);
    EXPECT_EQ(saldos("SALDOANT"), u"1:4 2:0 3:0 5:0 6:0"_s);
    // Shown again: company 1's movements of product 10, with its balances.
    ASSERT_TRUE(esperar([&] { return f.qview->rowCount() == 4; }));
    QStringList anteriores;
    for (int l = 0; l < 4; ++l)
        anteriores << celula(f.DBGrid1, l, 4);
    EXPECT_EQ(anteriores.join(u' '), u"4 14 19 17"_s);

    // All companies shown, company 1 typed since: the group's balances.
    db().command(u"UPDATE T_MOVEST SET SLDANTEMP = 0 WHERE NRLAN > 1"_s);
    ASSERT_TRUE(farinhaDesdeMaio(f, QString()));
    ASSERT_TRUE(esperar([&] { return f.qview->rowCount() == 5; }));
    f.emp->setText(u"1"_s);
    ASSERT_TRUE(f9NaPrimeiraLinha(f));
    EXPECT_EQ(saldos("SALDOANT"), u"1:4 2:14 3:19 5:17 6:18"_s);
    EXPECT_EQ(saldos("SLDANTEMP"), u"1:4 2:0 3:0 5:0 6:0"_s);
    ASSERT_TRUE(esperar([&] { return f.qview->rowCount() == 5; }));
    EXPECT_EQ(celula(f.DBGrid1, 4, 4), u"18"_s);
}

// F9 before any consultation has no movement to start from and changes
// nothing, silently; on a later row it starts from that row's balance,
// leaves that row and those before it as they were and rewrites the rows
// after it, of every company.
TEST_P(StockConsultationScreenTest, F9StartsFromTheChosenRowAndBeforeAnyConsultationChangesNothing)
{
    maisMovimentosDaFarinha();
    db().command(u"UPDATE T_MOVEST SET SALDOANT = 30 WHERE NRLAN = 2"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(saldos("SALDOANT"), u"1:4 2:30 3:0 5:0 6:0"_s);
    EXPECT_EQ(saldos("SLDANTEMP"), u"1:4 2:0 3:0 5:0 6:0"_s);

    ASSERT_TRUE(farinhaDesdeMaio(f, QString()));
    ASSERT_TRUE(esperar([&] { return f.qview->rowCount() == 5; }));
    ASSERT_EQ(f.qview->valor(1, u"NRLAN"_s).toLongLong(), 2);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.qview->index(1, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    ASSERT_TRUE(esperar([&] { return lido(f.qview); }));
    // 30 + 5 entered, 2 out, 1 in: 35, 33, 34.
    EXPECT_EQ(saldos("SALDOANT"), u"1:4 2:30 3:35 5:33 6:34"_s);
    EXPECT_EQ(saldos("SLDANTEMP"), u"1:4 2:0 3:0 5:0 6:0"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// The entries and exits are ordered by name or by document as chosen, and
// each entering of their tab chooses "Documento" again.
TEST_P(StockConsultationScreenTest, EntriesAndExitsByNameOrByDocumentWhichEachEnteringChoosesAgain)
{
    db().command(u"UPDATE T_MOVEST SET NUMDOC = 5"_s);
    db().command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
                 "DATALAN, CODUSU, NUMDOC) VALUES (4, 1, 30, 1, 'S', 'V', 1, 0, 0, '2026-05-02 12:00:00', "
                 "'2026-05-02 12:00:00', 'ANA', 1)"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto ordem = [&] {
        f.BitBtn13->click();
        if (!esperar([&] { return lido(f.qentsai); }))
            return QString();
        f.qentsai->LerTudo();
        if (!esperar([&] { return f.qentsai->fim(); }))
            return QString();
        QStringList r;
        for (int l = 0; l < f.qentsai->rowCount(); ++l)
            r << f.qentsai->valor(l, u"NRLAN"_s).toString();
        return r.join(u' ');
    };
    f.PageControl1->setCurrentIndex(Tela::EntradasESaidas);
    f.MaskEdit1->setText(u"01/05/2026"_s);
    EXPECT_TRUE(f.RadioButton2->isChecked());
    EXPECT_EQ(ordem(), u"4 1 2 3"_s); // the screw's document 1 before the flour's 5
    QTest::mouseClick(f.RadioButton1, Qt::LeftButton);
    ASSERT_TRUE(f.RadioButton1->isChecked());
    EXPECT_EQ(ordem(), u"1 2 3 4"_s); // FARINHA before PARAFUSO
    f.PageControl1->setCurrentIndex(Tela::Detalhada);
    f.PageControl1->setCurrentIndex(Tela::EntradasESaidas);
    EXPECT_TRUE(f.RadioButton2->isChecked());
    EXPECT_FALSE(f.RadioButton1->isChecked());
    EXPECT_EQ(ordem(), u"4 1 2 3"_s);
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
    ASSERT_TRUE(transferenciasConsultadas(f));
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
    // Read whole, and again with an observation.
    EXPECT_EQ(l, segundaVia(1, u"001 CENTRO"_s, u"002 CENTRO SUL"_s, QString())) << l.join(u'\n').toStdString();
    db().command(u"UPDATE T_TRANSF SET OBSERVACAO = 'LOTE 7' WHERE CODTRANSF = 1"_s);
    f.BitBtn23->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview2); }));
    f.DBGrid6->setCurrentIndex(f.qview2->index(1, 0));
    f.btnreimprimir->click();
    EXPECT_EQ(l, segundaVia(1, u"001 CENTRO"_s, u"002 CENTRO SUL"_s, u"LOTE 7"_s)) << l.join(u'\n').toStdString();
    f.cbstatus->setCurrentIndex(2);
    f.BitBtn23->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview2); }));
    EXPECT_EQ(f.qview2->rowCount(), 1);
}

// A line of a product registered by another company than the logged one:
// the second copy and the items export read its description, unit and price
// from that company's register; a quantity of thousands keeps its grouping
// and overflows its field rather than being cut.
TEST_P(StockConsultationScreenTest, TheSecondCopyAndTheItemsExportReadTheRegisterOfEachLine)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, ATIVOSN, CODCST) "
                 "VALUES (40, 2, 'FARINHA INTEGRAL', 'SC', 3, 4, 7, 6, 'S', '000')"_s);
    db().command(u"UPDATE T_ITENS SET PRECO = 10 WHERE CDITEM = 10 AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMPSAIDA, CDEMPENTRADA, STATUSTRANSF, CODUSU_TRANSF, "
                 "DATAHORATRANSF) VALUES (5, 2, 3, 'A', 'ANA', '2026-05-01 10:00:00')"_s);
    db().command(u"INSERT INTO T_ITTRANSF (CDITEMTRANSF, CDTRANSF, CDITEM, EMPITEM, QTDITEM) VALUES "
                 "(1, 5, 10, 1, 1234.5), (2, 5, 40, 2, 2.25)"_s);
    Tela f(contexto);
    ASSERT_TRUE(transferenciasConsultadas(f));
    ASSERT_EQ(f.qview2->rowCount(), 1);
    EXPECT_EQ(f.lbsaida->text(), u"002 CENTRO SUL"_s);
    EXPECT_EQ(f.lbentrada->text(), u"003 INTERIOR"_s);
    f.btnreimprimir->click();
    const QStringList &l = dialogos.linhas;
    const qsizetype inicio = l.indexOf(QString(108, u'-')), fim = l.indexOf(QString(103, u'-'));
    ASSERT_GE(inicio, 0);
    ASSERT_GT(fim, inicio);
    EXPECT_EQ(l.mid(inicio + 1, fim - inicio - 1),
              (QStringList{u"000010  "_s + u"FARINHA"_s.leftJustified(61) + u" KG   1.234,5     10,00 12.345,00"_s,
                           u"000040  "_s + u"FARINHA INTEGRAL"_s.leftJustified(61) +
                               u" SC      2,25      7,00     15,75"_s}))
        << l.join(u'\n').toStdString();
    EXPECT_EQ(l.value(fim + 1), QString(84, u' ') + u"TOTAL GERAL 12.360,75"_s);
    EXPECT_EQ(l.value(3), u"\x0E  DE: 002 CENTRO SUL"_s);
    EXPECT_EQ(l.value(4), u"\x0EPARA: 003 INTERIOR"_s);

    f.BitBtn25->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado,
              (QList<QStringList>{{u"Transferencia"_s, u"Codigo"_s, u"Qtde"_s, u"Descricao"_s},
                                  {u"5"_s, u"40"_s, u"2,25"_s, u"FARINHA INTEGRAL"_s},
                                  {u"5"_s, u"10"_s, u"1.234,5"_s, u"FARINHA"_s}}));
}

// Each filter of the transfers tab on a fixture where every column it reads
// differs: a user who sent one transfer received another, companies go both
// ways, the period's edges lie a second away.
TEST_P(StockConsultationScreenTest, EachTransferFilterSelectsByItsOwnColumn)
{
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMPSAIDA, CDEMPENTRADA, STATUSTRANSF, CODUSU_TRANSF, CODUSU_REC, "
                 "DATAHORATRANSF) VALUES (1, 1, 2, 'E', 'ANA', 'BIA', '2026-05-01 00:00:00'), "
                 "(2, 2, 1, 'A', 'CAIO', NULL, '2026-05-02 23:59:30'), "
                 "(3, 1, 3, 'C', 'BETO', NULL, '2026-05-03 00:00:00'), "
                 "(4, 3, 1, 'E', 'ANA', 'CAIO', '2026-04-30 23:59:59')"_s);
    db().command(u"INSERT INTO T_ITTRANSF (CDITEMTRANSF, CDTRANSF, CDITEM, EMPITEM, QTDITEM) VALUES "
                 "(1, 1, 10, 1, 3), (2, 1, 20, 1, 1.5), (3, 4, 10, 1, 2), (4, 3, 20, 1, 4)"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.PageControl1->setCurrentIndex(Tela::Transferencias);
    const auto consultar = [&] {
        f.BitBtn23->click();
        bool tudo = false;
        if (esperar([&] { return lido(f.qview2); }))
            f.qview2->LerTudo([&] { tudo = true; });
        if (!esperar([&] { return tudo; }))
            return QStringList{u"(a consulta não terminou)"_s};
        QStringList r;
        for (int l = 0; l < f.qview2->rowCount(); ++l)
            r << celula(f.DBGrid6, l, 0);
        return r;
    };
    struct Caso
    {
        const char *regra;
        QString ini, fin, saida, entrada;
        int status;
        QString enviado, recebido;
        QStringList esperado;
    };
    const QHash<QString, std::pair<QString, QString>> empresas{
        {u"1"_s, {u"001 CENTRO"_s, u"002 CENTRO SUL"_s}},
        {u"2"_s, {u"002 CENTRO SUL"_s, u"001 CENTRO"_s}},
        {u"3"_s, {u"001 CENTRO"_s, u"003 INTERIOR"_s}},
        {u"4"_s, {u"003 INTERIOR"_s, u"001 CENTRO"_s}},
    };
    const Caso casos[] = {
        {"no filter, newest first", {}, {}, {}, {}, 0, {}, {}, {u"4"_s, u"3"_s, u"2"_s, u"1"_s}},
        {"the exit company", {}, {}, u"1"_s, {}, 0, {}, {}, {u"3"_s, u"1"_s}},
        {"the entry company", {}, {}, {}, u"1"_s, 0, {}, {}, {u"4"_s, u"2"_s}},
        {"both companies", {}, {}, u"3"_s, u"1"_s, 0, {}, {}, {u"4"_s}},
        {"open", {}, {}, {}, {}, 1, {}, {}, {u"2"_s}},
        {"cancelled", {}, {}, {}, {}, 2, {}, {}, {u"3"_s}},
        {"done", {}, {}, {}, {}, 3, {}, {}, {u"4"_s, u"1"_s}},
        {"sent by", {}, {}, {}, {}, 0, u"CAIO"_s, {}, {u"2"_s}},
        {"received by", {}, {}, {}, {}, 0, {}, u"CAIO"_s, {u"4"_s}},
        {"a sender who never sent", {}, {}, {}, {}, 0, u"ZECA"_s, {}, {}},
        {"the period from 00:00:00 to 23:59:59", u"01/05/2026"_s, u"02/05/2026"_s, {}, {}, 0, {}, {},
         {u"2"_s, u"1"_s}},
        {"a start alone", u"03/05/2026"_s, {}, {}, {}, 0, {}, {}, {u"3"_s}},
        {"an end alone", {}, u"30/04/2026"_s, {}, {}, 0, {}, {}, {u"4"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        f.iniTransf->setText(k.ini);
        f.FinTransf->setText(k.fin);
        f.Edit5->setText(k.saida);
        f.Edit6->setText(k.entrada);
        f.cbstatus->setCurrentIndex(k.status);
        f.cbEnviado->setEditText(k.enviado);
        f.cbRecebido->setEditText(k.recebido);
        EXPECT_EQ(consultar(), k.esperado);
        // The list starts on its first transfer, whose companies show;
        // an empty one names none.
        const QString primeira = k.esperado.value(0);
        EXPECT_EQ(f.DBGrid6->currentIndex().row(), primeira.isEmpty() ? -1 : 0);
        EXPECT_EQ(f.lbsaida->text(), empresas.value(primeira).first);
        EXPECT_EQ(f.lbentrada->text(), empresas.value(primeira).second);
    }
    // So "&Itens", right after a consultation, shows the first transfer's.
    f.iniTransf->clear();
    f.FinTransf->clear();
    f.cbEnviado->setEditText(QString());
    f.cbRecebido->setEditText(QString());
    f.cbstatus->setCurrentIndex(2);
    ASSERT_EQ(consultar(), QStringList{u"3"_s});
    ModalGuard janelas;
    QStringList itens;
    janelas.expect([&](QWidget *w) {
        if (auto *g = w->findChild<QTableWidget *>())
            for (int r = 0; r < g->rowCount(); ++r)
                itens << g->item(r, 0)->text() + u" "_s + g->item(r, 4)->text();
        if (auto *fechar = w->findChild<QPushButton *>(u"btFechar"_s))
            fechar->click();
    });
    f.Itens->click();
    EXPECT_EQ(itens, QStringList{u"4 BOLO"_s});
    // A transfer chosen, then a consultation that lists none: its companies
    // are no longer shown.
    f.DBGrid6->setCurrentIndex(f.qview2->index(0, 0));
    ASSERT_EQ(f.lbsaida->text(), u"001 CENTRO"_s);
    f.cbEnviado->setEditText(u"ZECA"_s);
    ASSERT_TRUE(consultar().isEmpty());
    EXPECT_TRUE(f.lbsaida->text().isEmpty());
    EXPECT_TRUE(f.lbentrada->text().isEmpty());
    dialogos.linhas.clear();
    f.btnreimprimir->click();
    EXPECT_TRUE(dialogos.linhas.isEmpty()) << "no transfer, nothing printed";
    f.cbEnviado->setEditText(QString());
    // Open transfers keep the grid's own colours.
    f.iniTransf->clear();
    f.FinTransf->clear();
    f.Edit5->clear();
    f.Edit6->clear();
    f.cbEnviado->setEditText(QString());
    f.cbRecebido->setEditText(QString());
    f.cbstatus->setCurrentIndex(1);
    ASSERT_EQ(consultar(), QStringList{u"2"_s});
    EXPECT_FALSE(f.qview2->index(0, 0).data(Qt::ForegroundRole).isValid());

    // The items export: transfers in ascending order, the codes of each
    // descending; the senders and receivers are no condition.
    f.cbstatus->setCurrentIndex(3);
    f.cbEnviado->setEditText(u"CAIO"_s);
    f.cbRecebido->setEditText(u"ZECA"_s);
    f.BitBtn25->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado,
              (QList<QStringList>{{u"Transferencia"_s, u"Codigo"_s, u"Qtde"_s, u"Descricao"_s},
                                  {u"1"_s, u"20"_s, u"1,5"_s, u"BOLO"_s},
                                  {u"1"_s, u"10"_s, u"3"_s, u"FARINHA"_s},
                                  {u"4"_s, u"10"_s, u"2"_s, u"FARINHA"_s}}));

    // "Excel" offers every field of the list, the users' filters applied.
    dialogos.exportado.clear();
    f.cbEnviado->setEditText(u"ANA"_s);
    f.cbRecebido->setEditText(u"CAIO"_s);
    ASSERT_EQ(consultar(), QStringList{u"4"_s});
    f.BitBtn24->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    ASSERT_EQ(dialogos.exportado.size(), 2);
    EXPECT_EQ(dialogos.exportado.first(),
              (QStringList{u"Nº Transfe"_s, u"Saida"_s, u"Entrada"_s, u"Enviada"_s, u"Recebida"_s, u"Status"_s,
                           u"Enviou"_s, u"Recebeu"_s, u"Observação"_s, u"Empresa"_s}));
    EXPECT_EQ(dialogos.exportado.last().mid(0, 3), (QStringList{u"4"_s, u"3"_s, u"1"_s}));
    EXPECT_EQ(dialogos.exportado.last().mid(5, 3), (QStringList{u"E"_s, u"ANA"_s, u"CAIO"_s}));
    // The tab's buttons: its print is the second copy, "Fechar" closes.
    QStringList botoes;
    for (QPushButton *b : f.PageControl1->widget(Tela::Transferencias)->findChildren<QPushButton *>())
        if (!b->objectName().startsWith(u"btF2"_s))
            botoes << b->text();
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{u"&Itens"_s, u"2ª - Via"_s, u"Consultar"_s, u"Excel"_s, u"Fechar"_s,
                                   u"Itens - Excel"_s}));

    // Coming back to the tab clears the company names and the status.
    QApplication::setActiveWindow(&f); // back from the items' window
    f.Edit5->setText(u"1"_s);
    f.lbempsai->setText(u"CENTRO"_s);
    f.lbempent->setText(u"CENTRO SUL"_s);
    f.PageControl1->setCurrentIndex(Tela::Detalhada);
    f.PageControl1->setCurrentIndex(Tela::Transferencias);
    EXPECT_TRUE(f.lbempsai->text().isEmpty());
    EXPECT_TRUE(f.lbempent->text().isEmpty());
    EXPECT_EQ(f.cbstatus->currentText(), u"---"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit5);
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

    const QString pdf = visualizarPeloBotao(f.btImprimir);
    ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
    EXPECT_GT(dialogos.visualizado.pages.first().sizeMm.width(), dialogos.visualizado.pages.first().sizeMm.height())
        << "landscape";
    const QString texto = textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(u"Inventário de Estoque"_s));
    EXPECT_TRUE(casa(texto, (u"Empresa:\\s+<Todas>"_s)));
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

// The theme: the screen in its background colour, the panel of the filters
// and the one of the totals and buttons in its secondary colour.
TEST_P(StockConsultationScreenTest, ManagerialInventoryWearsTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0x65, 0x43, 0x21);
    stock::TF_ConsRelInv f(contexto);
    EXPECT_TRUE(f.autoFillBackground());
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    const struct
    {
        const char *painel;
        QWidget *dentro;
    } paineis[] = {{"Panel1", f.edtcod}, {"Panel1", f.CheckBox3}, {"Panel2", f.lbVenda}, {"Panel2", f.btSair}};
    for (const auto &p : paineis) {
        auto *painel = f.findChild<QWidget *>(QString::fromLatin1(p.painel));
        ASSERT_NE(painel, nullptr) << p.painel;
        EXPECT_TRUE(painel->autoFillBackground()) << p.painel;
        EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(0x65, 0x43, 0x21)) << p.painel;
        EXPECT_TRUE(painel->isAncestorOf(p.dentro)) << p.painel << " " << p.dentro->objectName().toStdString();
        // Its captions read on the dark colour.
        for (const QLabel *l : painel->findChildren<QLabel *>())
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white)) << l->text().toStdString();
    }
    EXPECT_EQ(f.CheckBox1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(f.findChild<QWidget *>(u"Panel1"_s)->isAncestorOf(f.grade)) << "the grid between the panels";
}

// Each listing starts on its first row, whose balances the labels above the
// grid show without a click: flour in store 2 (13 in all, 3 there), then
// cake in store 1 (5 and 5), never the row of the listing before; a
// listing of nothing names no balance.
TEST_P(StockConsultationScreenTest, ManagerialInventoryStartsEachListingOnItsFirstRow)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, precosDoInventario());
    stock::TF_ConsRelInv f(contexto);
    f.show();
    const struct
    {
        const char *empresa, *descricao;
        int linhas;
        QString total, local;
    } casos[] = {{"002 - ", "", 1, u"13"_s, u"3"_s},
                 {"001 - ", "", 2, u"5"_s, u"5"_s},
                 {"001 - ", "ZZZ", 0, QString(), QString()}};
    for (const auto &c : casos) {
        f.cbemp->setCurrentIndex(f.cbemp->findText(QString::fromLatin1(c.empresa), Qt::MatchStartsWith));
        ASSERT_GT(f.cbemp->currentIndex(), 0) << c.empresa;
        f.edtdesc->setText(QString::fromLatin1(c.descricao));
        f.btConsultar->click();
        ASSERT_TRUE(esperar([&] { return lido(f.qinv); })) << c.empresa;
        QApplication::processEvents();
        EXPECT_EQ(f.qinv->rowCount(), c.linhas) << c.empresa << c.descricao;
        EXPECT_EQ(f.grade->currentIndex().row(), c.linhas ? 0 : -1) << c.empresa << c.descricao;
        EXPECT_EQ(f.lbSaldoTotal->text(), c.total) << c.empresa << c.descricao;
        EXPECT_EQ(f.lbSaldoLocal->text(), c.local) << c.empresa << c.descricao;
    }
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

// A typed company that is no code is refused with its message, and neither
// the preview nor the export then shows every company's movements or the
// last listing; a code typed afterwards lists only that company's.
TEST_P(StockConsultationScreenTest, ManagerialInventoryRefusesAMovementCompanyThatIsNoCode)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    db().command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
                 "DATALAN, CODUSU, CUSTO) VALUES "
                 "(11, 1, 10, 1, 'E', 'I', 3, 0, 0, '2026-05-01 09:00:00', '2026-05-01 09:00:00', 'ANA', 5), "
                 "(14, 2, 20, 1, 'E', 'I', 4, 0, 0, '2026-05-03 09:00:00', '2026-05-03 09:00:00', 'ANA', 12)"_s);
    stock::TF_ConsRelInv f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(1);
    const auto teclar = [](QLineEdit *e, const QString &t) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
    };
    teclar(f.edtEmpMov, u"001"_s);
    const QString primeiro = textoDoPdf(visualizarPeloBotao(f.btVisualizar));
    EXPECT_TRUE(primeiro.contains(u"FARINHA"_s)) << primeiro.toStdString();
    EXPECT_FALSE(primeiro.contains(u"BOLO"_s)) << primeiro.toStdString();

    teclar(f.edtEmpMov, u"ABC"_s);
    const qsizetype vistos = dialogos.paginas.size();
    caixas.answer(u"OK"_s);
    f.btVisualizar->click();
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"Empresa \"ABC\" inválida: informe o código da empresa."_s);
    dialogos.exportado.clear();
    caixas.answer(u"OK"_s);
    f.btExcelMov->click();
    EXPECT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(caixas.texts().last(), u"Empresa \"ABC\" inválida: informe o código da empresa."_s);
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.exportado.isEmpty());

    teclar(f.edtEmpMov, u"002"_s);
    const QString segundo = textoDoPdf(visualizarPeloBotao(f.btVisualizar));
    EXPECT_EQ(dialogos.paginas.size(), vistos + 1) << "only the listing of 002 was previewed";
    EXPECT_TRUE(segundo.contains(u"BOLO"_s)) << segundo.toStdString();
    EXPECT_FALSE(segundo.contains(u"FARINHA"_s)) << segundo.toStdString();
}

// A consultation the database refused prints and exports nothing: not the
// listing of the previous one, under the newly chosen company.
TEST_P(StockConsultationScreenTest, ManagerialInventoryPrintsAndExportsNothingAfterAFailedConsultation)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {stock::TF_ConsRelInv::DireitoVenda});
    stock::TF_ConsRelInv f(contexto);
    f.show();
    f.cbemp->setCurrentIndex(1);
    const QString primeiro = textoDoPdf(visualizarPeloBotao(f.btImprimir));
    EXPECT_TRUE(primeiro.contains(u"FARINHA"_s)) << primeiro.toStdString();

    // The company's documents can no longer be read.
    db().command(u"ALTER TABLE T_EMP RENAME TO T_EMP_FORA"_s);
    f.cbemp->setCurrentIndex(2);
    const qsizetype vistos = dialogos.paginas.size();
    const qsizetype mensagens = caixas.texts().size();
    caixas.answer(u"OK"_s);
    f.btImprimir->click();
    EXPECT_EQ(caixas.texts().size(), mensagens + 1);
    dialogos.exportado.clear();
    caixas.answer(u"OK"_s);
    f.btExcel->click();
    EXPECT_EQ(caixas.texts().size(), mensagens + 2);
    QApplication::processEvents();
    db().command(u"ALTER TABLE T_EMP_FORA RENAME TO T_EMP"_s);
    EXPECT_EQ(dialogos.paginas.size(), vistos) << "the previous listing was printed again";
    EXPECT_TRUE(dialogos.exportado.isEmpty()) << "the previous listing was exported again";
}

// A product whose activity was left blank, like one without any, is listed
// among the deactivated ones and reads "N" in the grid, beside an active
// one's "S".
TEST_P(StockConsultationScreenTest, ManagerialInventoryShowsABlankActivityAsDeactivated)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = ' ' WHERE CDITEM = 20"_s);
    stock::TF_ConsRelInv f(contexto);
    f.show();
    f.saldos.at(2)->click(); // "Ambos"
    int ativo = -1;
    for (int i = 0; i < f.qinv->Colunas().size(); ++i)
        if (f.qinv->Colunas().at(i).campo == u"ATIVOPROD"_s)
            ativo = i;
    ASSERT_GE(ativo, 0);
    // The fixture's third product has no activity at all.
    const QString parafuso = u"PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM PORCA:N"_s;
    for (const bool somenteDesativados : {false, true}) {
        if (f.CheckBox1->isChecked() != true)
            f.CheckBox1->click();
        if (f.CheckBox3->isChecked() != somenteDesativados)
            f.CheckBox3->click();
        f.btConsultar->click();
        ASSERT_TRUE(esperar([&] { return lido(f.qinv); }));
        QStringList lidos;
        for (int l = 0; l < f.qinv->rowCount(); ++l)
            lidos << celula(f.grade, l, 1) + u":"_s + celula(f.grade, l, ativo);
        const QStringList esperados = somenteDesativados
                                          ? QStringList{u"BOLO:N"_s, parafuso}
                                          : QStringList{u"BOLO:N"_s, u"FARINHA:S"_s, parafuso};
        EXPECT_EQ(lidos, esperados)
            << lidos.join(u" "_s).toStdString();
    }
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
        // Leaving the code with the chosen one names its product.
        EXPECT_EQ(f.edtdesc->text(), botao ? u"BOLO"_s : u"FARINHA"_s) << botao;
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

TEST_P(StockConsultationScreenTest, ReplenishmentBoxesRunTheQueryAndTheGridGoesToTheSpreadsheetWhole)
{
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S', ATIVOSN = 'S'"_s);
    db().command(u"UPDATE T_ITENS SET ATIVOSN = 'N' WHERE CDITEM = 30"_s);
    stock::Tf_reposicao f(contexto);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Consulta de Reposição de Estoque"_s);
    EXPECT_EQ(f.DBGrid1->model(), nullptr); // empty until asked
    f.CheckBox1->click(); // without stock too
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    QStringList titulos;
    for (int c = 0; c < f.modelo->columnCount(); ++c)
        titulos << f.modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"MARCA"_s, u"SALDO"_s, u"CENTRO"_s,
                                    u"CENTRO SUL"_s, u"INTERIOR"_s}));
    EXPECT_EQ(f.lbitens->text(), u"3"_s);
    f.CheckBox2->click();
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    EXPECT_EQ(f.lbitens->text(), u"2"_s);
    // The unavailable box unticks the available one, and asks again.
    f.CheckBox3->click();
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    EXPECT_FALSE(f.CheckBox2->isChecked());
    EXPECT_EQ(f.lbitens->text(), u"1"_s);
    EXPECT_EQ(celula(f.DBGrid1, 0, 0), u"30"_s);
    int linhas = -1;
    dialogos.aoExportar = [&](const QTableView &g) { linhas = g.model()->rowCount(); };
    f.BitBtn4->click();
    ASSERT_TRUE(esperar([&] { return dialogos.exportacoes == 1; }));
    EXPECT_EQ(linhas, 1);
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

TEST_P(StockConsultationScreenTest, BarcodeReportPageReadBackWhole)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '7891000100103' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '7892000200206' WHERE CDITEM = 20"_s);
    stock::TFrmRelProd f(contexto);
    f.show();
    f.cbemp->setCurrentIndex(1); // "TODAS"
    f.RadioButton2->click();     // by description
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    f.SpeedButton3->click();
    ASSERT_TRUE(esperar([&] { return dialogos.paginas.size() == 1; }));
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    const QStringList linhas = linhasDoVisualizado(u"codigos_de_barra.pdf"_s);
    EXPECT_EQ(linhas, (QStringList{u".... Data: "_s + relogio.today().toString(u"dd/MM/yyyy"_s), u"Página: 1"_s,
                                   u"RELATÓRIO DE CÓDIGOS DE BARRAS Itens: 3"_s, u"Código Descrição Cod. Barra"_s,
                                   u"20 BOLO 7892000200206"_s, u"10 FARINHA 7891000100103"_s,
                                   u"30 PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM PORCA 7890000000301"_s}))
        << linhas.join(u'\n').toStdString();
}

TEST_P(StockConsultationScreenTest, BarcodeReportOfOneCompanyNamesItAndListsOnlyItsProducts)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (4, '   ', 'SEM NOME')"_s);
    db().command(u"UPDATE T_EMP SET ENDEMP = 'AV BRASIL 100', BAIEMP = 'CENTRO', CEPEMP = '69000000' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_ITENS SET EMPIT = 1"_s);
    db().command(u"UPDATE T_ITENS SET EMPIT = 2, BARCODEIT = '7892000200206' WHERE CDITEM = 20"_s);
    stock::TFrmRelProd f(contexto);
    f.show();
    QStringList entradas;
    for (int i = 0; i < f.cbemp->count(); ++i)
        entradas << f.cbemp->itemText(i);
    EXPECT_EQ(entradas, (QStringList{QString(), u"TODAS"_s, u"00001"_s, u"00002"_s, u"00003"_s}));
    EXPECT_EQ(f.cbemp->currentIndex(), 0);
    EXPECT_EQ(f.DBGrid1->model(), nullptr);
    f.cbemp->setCurrentIndex(3);
    emit f.cbemp->activated(3);
    ASSERT_TRUE(esperar([&] { return lido(f.modelo); }));
    EXPECT_EQ(f.lbemp->text(), u"LOJA DOIS"_s);
    EXPECT_EQ(f.quant->text(), u"1 ITENS ENCONTRADOS "_s);
    f.SpeedButton3->click();
    ASSERT_TRUE(esperar([&] { return dialogos.paginas.size() == 1; }));
    const QStringList linhas = linhasDoVisualizado(u"codigos_de_barra_loja.pdf"_s);
    EXPECT_EQ(linhas, (QStringList{u"LOJA DOIS Data: "_s + relogio.today().toString(u"dd/MM/yyyy"_s),
                                   u"AV BRASIL 100 - CENTRO - MANAUS - AM - 69000000 Página: 1"_s,
                                   u"RELATÓRIO DE CÓDIGOS DE BARRAS Itens: 1"_s, u"Código Descrição Cod. Barra"_s,
                                   u"20 BOLO 7892000200206"_s}))
        << linhas.join(u'\n').toStdString();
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

// The landscape table is titled by the prices it lists: a click on
// "Atacado" that could not list again, its rate refused, leaves the list
// and its title as they were, whichever way the box went.
TEST_P(StockConsultationScreenTest, PriceTablesLandscapeTitleNamesThePricesListed)
{
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 1"_s);
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    ASSERT_TRUE(f.cbatacado->isVisible());
    ASSERT_TRUE(f.Imagem->isChecked());
    // The title and the flour's line as printed: code, description, unit,
    // package, table price.
    const auto impresso = [&] {
        f.btImprimir->click();
        const QStringList t = dialogos.visualizado.pages.first().texts();
        const qsizetype farinha = t.indexOf(u"FARINHA"_s);
        return QStringList{t.first(), farinha < 0 ? QString() : t.at(farinha + 3)};
    };
    f.Edit2->setText(u"10"_s);
    f.btOk->click();
    EXPECT_EQ(impresso(), (QStringList{u"TABELA DE PREÇO"_s, u"11,00"_s}));
    f.Edit2->clear();
    caixas.answer(u"OK"_s);
    f.cbatacado->click();
    ASSERT_TRUE(f.cbatacado->isChecked());
    ASSERT_EQ(caixas.texts().last(), u"'' não é uma taxa válida."_s);
    EXPECT_EQ(impresso(), (QStringList{u"TABELA DE PREÇO"_s, u"11,00"_s})) << "the retail prices, as listed";
    f.Edit2->setText(u"10"_s);
    f.btOk->click();
    EXPECT_EQ(impresso(), (QStringList{u"TABELA DE PREÇO - ATACADO"_s, u"8,80"_s}));
    f.Edit2->setText(u"dez"_s);
    caixas.answer(u"OK"_s);
    f.cbatacado->click();
    ASSERT_FALSE(f.cbatacado->isChecked());
    ASSERT_EQ(caixas.texts().last(), u"'dez' não é uma taxa válida."_s);
    EXPECT_EQ(impresso(), (QStringList{u"TABELA DE PREÇO - ATACADO"_s, u"8,80"_s})) << "the wholesale prices, as listed";
}

// "Excluir" and the Delete key on an empty list, or with no line chosen,
// leave the list as it is; a line chosen goes from the grid, the count and
// what is printed alike.
TEST_P(StockConsultationScreenTest, PriceTableDropsOnlyAChosenLine)
{
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    const auto listados = [&f] {
        QStringList r;
        for (const stock::ProdutoDaTabela &p : f.Lista())
            r << QString::number(p.cditem);
        return QStringList{codigosListados(f).join(u' '), r.join(u' '), f.lbTotal->text()};
    };
    f.Edit3->setText(u"NENHUM"_s);
    f.btOk->click();
    ASSERT_EQ(listados(), (QStringList{QString(), QString(), u"0"_s}));
    f.btExcluir->click();
    QTest::keyClick(f.grade, Qt::Key_Delete);
    EXPECT_EQ(listados(), (QStringList{QString(), QString(), u"0"_s}));
    f.Edit3->clear();
    f.btOk->click();
    f.grade->setCurrentCell(-1, -1);
    f.btExcluir->click();
    QTest::keyClick(f.grade, Qt::Key_Delete);
    EXPECT_EQ(listados(), (QStringList{u"20 10 30"_s, u"20 10 30"_s, u"3"_s}));
    f.grade->setCurrentCell(1, 2);
    f.btExcluir->click();
    EXPECT_EQ(listados(), (QStringList{u"20 30"_s, u"20 30"_s, u"2"_s}));
    f.grade->setCurrentCell(1, 0);
    QTest::keyClick(f.grade, Qt::Key_Delete);
    EXPECT_EQ(listados(), (QStringList{u"20"_s, u"20"_s, u"1"_s}));
}

// The rate is read as it stands in the box: a "." typed becomes ",", as does
// the single point of a rate pasted without a comma, and points that group
// thousands stay thousands points. The flour costs 10,00.
TEST_P(StockConsultationScreenTest, PriceTableReadsARatesPointAsTypedOrPasted)
{
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.Edit2->clear();
    QTest::keyClicks(f.Edit2, u"2.5"_s);
    ASSERT_EQ(f.Edit2->text(), u"2,5"_s);
    EXPECT_EQ(precoListado(f, u"10"_s), u"10,25"_s) << "typed";
    f.Edit2->clear();
    QApplication::clipboard()->setText(u"2.5"_s);
    QTest::keyClick(f.Edit2, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(f.Edit2->text(), u"2,5"_s);
    EXPECT_EQ(precoListado(f, u"10"_s), u"10,25"_s) << "pasted";
    const QList<std::pair<QString, QString>> casos{
        {u"2.50"_s, u"10,25"_s},      {u"0.125"_s, u"10,01"_s},    {u" 12.8 "_s, u"11,28"_s},
        {u"1.250"_s, u"135,00"_s},    {u"1.250,5"_s, u"135,05"_s}, {u"2,5"_s, u"10,25"_s},
        {u"-2.5"_s, u"9,75"_s}};
    for (const auto &[taxa, preco] : casos) {
        f.Edit2->setText(taxa);
        EXPECT_EQ(precoListado(f, u"10"_s), preco) << taxa.toStdString();
    }
}

// A table deleted at another station after the list of tables was filled:
// choosing it says so, drops its entry and leaves no rate in the box, not
// the rate of the table chosen before.
TEST_P(StockConsultationScreenTest, PriceTableChosenAfterItWasDeletedLeavesNoRate)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'PROMOCAO', 10, 'D'), "
                 "(8, 'CLUBE', 12.345, 'A')"_s);
    naMatriz();
    stock::TF_ConsTabPreco f(contexto);
    f.show();
    f.Retrato->setChecked(true);
    f.cbtab->setCurrentIndex(1);
    ASSERT_EQ(f.Edit2->text(), u"10,00"_s);
    ASSERT_TRUE(f.RadioButton2->isChecked());
    db().command(u"DELETE FROM T_TABPRECO WHERE CODTAB = 8"_s);
    caixas.answer(u"OK"_s);
    f.cbtab->setCurrentIndex(2);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"A tabela de preço '08 - CLUBE' não existe mais."_s);
    EXPECT_EQ(f.Edit2->text(), u"0"_s);
    EXPECT_TRUE(f.RadioButton1->isChecked());
    EXPECT_EQ(f.cbtab->currentText(), u"< Nenhuma >"_s);
    ASSERT_EQ(f.cbtab->count(), 2);
    EXPECT_EQ(f.cbtab->itemText(1), u"03 - PROMOCAO"_s);
    EXPECT_EQ(precoListado(f, u"10"_s), u"10,00"_s);
    f.btImprimir->click();
    EXPECT_EQ(dialogos.visualizado.pages.first().texts().first(), u"TABELA DE PREÇO "_s);
    // The entries left still read their own tables.
    f.cbtab->setCurrentIndex(1);
    EXPECT_EQ(f.Edit2->text(), u"10,00"_s);
    EXPECT_TRUE(f.RadioButton2->isChecked());
    EXPECT_EQ(precoListado(f, u"10"_s), u"9,00"_s);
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

TEST_P(StockConsultationScreenTest, EveryPrintReplacesTheReportFileOfTheHome)
{
    Session &s = db();
    // An inventory entry valued at 2,50 beside the purchases and the sale.
    s.command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
              "DATALAN, CODUSU, VALOR) VALUES (4, 1, 10, 1, 'E', 'I', 3, 17, 17, '2026-05-03 15:00:00', "
              "'2026-05-03 15:00:00', 'ANA', 2.5)"_s);
    s.command(u"UPDATE T_ITENS SET PESOBR = 0.5 WHERE CDITEM = 10"_s);
    // Flour sold 10 and given back 2; the screws sold 10 and given all back,
    // so they leave the list but stay in the period's count.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, DTEFETIV, STATUS_V, CDVEN_V) VALUES "
              "(700, 1, '2026-05-02 10:00:00', '2026-05-02 10:00:00', 'E', 1), "
              "(701, 1, '2026-05-03 10:00:00', '2026-05-03 10:00:00', 'E', 1)"_s);
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
              "PERDES_IV, ST, CUSTO_IV) VALUES (700, 1, 1, 10, 1, 10, 30, 0, 'S', 20), "
              "(701, 1, 1, 10, 1, 2, 30, 0, 'E', 20), (700, 1, 1, 20, 1, 10, 5, 0, 'S', 2), "
              "(701, 1, 1, 20, 1, 10, 5, 0, 'E', 2)"_s);
    // What an earlier print left behind is replaced (and another screen's
    // report, of the same process, does not count).
    QDir().mkpath(VendrixHome::path());
    for (const QString &pdf : QDir(VendrixHome::path()).entryList({u"*.pdf"_s}))
        QFile::remove(VendrixHome::file(pdf));
    {
        QFile velho(VendrixHome::file(u"Relatorio.pdf"_s));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("relatorio velho");
    }
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);

    contexto.sessao.empresa = u"001 - LOJA MATRIZ"_s; // the company the login chose
    QString texto = imprimir(f, Tela::PosicaoAtual, f.BitBtn7, f.qpos, f.BitBtn8);
    EXPECT_TRUE(texto.contains(u"SALDO DE ESTOQUE"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"001 - LOJA MATRIZ"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"EMPRESA"_s)) << texto.toStdString();
    EXPECT_TRUE(casa(texto, (
        u"CODIGO\\s+DESCRICAO\\s+UND\\s+FABRICANTE\\s+PESO kg\\s+COMPRA\\s+VENDA\\s+SALDO\\s+PESO TOTAL"_s)))
        << texto.toStdString();
    // Flour: 0,5 kg, bought at 4, sold at 10, 13 in stock, 6,5 kg in all.
    EXPECT_TRUE(casa(texto, (u"10\\s+FARINHA\\s+KG\\s+0,5\\s+4,00\\s+10,00\\s+13\\s+6,5\\n"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(u"ITENS 3 Peso kg 6,5 COMPRA 100 CUSTO 122,6 VENDA 275,2"_s))
        << texto.toStdString();
    f.emp2->setText(u"2"_s);
    texto = imprimir(f, Tela::PosicaoAtual, f.BitBtn7, f.qpos, f.BitBtn8);
    EXPECT_TRUE(casa(texto, (u"SALDO DE ESTOQUE\\s+EMPRESA 2\\n"_s))) << texto.toStdString();
    EXPECT_TRUE(casa(texto, (u"10\\s+FARINHA\\s+KG\\s+0,5\\s+4,00\\s+10,00\\s+3\\s+1,5\\n"_s)))
        << texto.toStdString();
    f.emp2->clear();

    f.edtcditem->setText(u"10"_s);
    f.ini->setText(u"01/05/2026"_s);
    texto = imprimir(f, Tela::Detalhada, f.BitBtn4, f.qview, f.BitBtn1);
    EXPECT_TRUE(texto.contains(u"Período 01/05/2026 a 04/05/2026"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Página: 1"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Emissão: 04/05/2026 10:00"_s)) << texto.toStdString();
    EXPECT_TRUE(casa(texto, (u"Data\\s+EMP\\s+DOC\\s+ENTRADA\\s+SAÍDA\\s+TIPO\\s+"
                                                  "CLIENTE - FORNECEDOR\\s+SALDO ANT\\s+SALDO\\s+USUÁRIO"_s)))
        << texto.toStdString();
    // The sale of 2 after 4 + 10 + 5, and the inventory entry of 3 after 17.
    EXPECT_TRUE(casa(texto, (u"03/05/26\\s+1\\s+2\\s+VENDA\\s+0\\s+-2\\s+ANA\\n"_s)))
        << texto.toStdString();
    EXPECT_TRUE(casa(texto, (u"03/05/26\\s+1\\s+3\\s+INVE\\s+17\\s+20\\s+ANA\\n"_s)))
        << texto.toStdString();

    texto = imprimir(f, Tela::EntradasPorNota, f.BitBtn3, f.qent, f.BitBtn10);
    EXPECT_TRUE(texto.contains(u"RELATÓRIO DE ENTRADAS POR NOTA"_s)) << texto.toStdString();

    f.ini3->setText(u"01/05/2026"_s);
    texto = imprimir(f, Tela::SaidasPorVenda, f.BitBtn5, f.qsai, f.BitBtn6);
    ASSERT_EQ(f.qsai->rowCount(), 1);
    EXPECT_EQ(f.lblItens->text(), u"2"_s);
    EXPECT_TRUE(texto.contains(u"RELATÓRIO DE SAÍDA POR VENDA"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Vendedor: <Todos>"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Página# 1"_s)) << texto.toStdString();
    // The footer counts the products of the period, as the summary does.
    EXPECT_TRUE(texto.simplified().contains(u"Itens: 2 Quantidade: 8,00 Total: 240,00"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"MARCA"_s));
    for (const QString &filtro : {u"Cliente: <Todos>"_s, u"Fornecedor: <Todos>"_s, u"Fabricante: <Todos>"_s,
                                  u"Empresa: <Todos>"_s, u"Grupo: <Todos>"_s})
        EXPECT_TRUE(texto.contains(filtro)) << filtro.toStdString();
    // The optional columns print only when their boxes are ticked.
    for (const QString &titulo : {u"Saldo"_s, u"PRÇ MIN"_s, u"PRÇ MED"_s})
        EXPECT_FALSE(texto.contains(titulo)) << titulo.toStdString();
    EXPECT_TRUE(casa(texto, (u"FARINHA\\s+KG\\s+8,00\\s+4,00\\s+240,00\\n"_s)))
        << texto.toStdString();
    f.CheckBox4->setChecked(true);
    f.CheckBox6->setChecked(true);
    texto = imprimir(f, Tela::SaidasPorVenda, f.BitBtn5, f.qsai, f.BitBtn6);
    EXPECT_TRUE(texto.contains(u"Saldo"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"PRÇ MED"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"PRÇ MIN"_s)) << texto.toStdString();
    EXPECT_TRUE(casa(texto, (u"FARINHA\\s+KG\\s+8,00\\s+4,00\\s+240,00\\s+13,00\\s+30,00\\n"_s)))
        << texto.toStdString();
    f.CheckBox4->setChecked(false);
    f.CheckBox6->setChecked(false);
    // The stock of every company, and the margin: 240 over 8 × a cost of 160.
    EXPECT_EQ(celula(f.DBGrid3, 0, 5), u"13,00"_s);
    EXPECT_EQ(celula(f.DBGrid3, 0, 11), u"160,00"_s);
    EXPECT_EQ(celula(f.DBGrid3, 0, 12), u"0,19"_s);
    f.cbemp3->setText(u"1"_s);
    f.BitBtn5->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qsai); }));
    EXPECT_EQ(celula(f.DBGrid3, 0, 5), u"10,00"_s) << "the stock of the company chosen";
    f.cbemp3->clear();
    // The vehicle layout: a consultant, the brand and the average price.
    contexto.sessao.PedCadOS = true;
    texto = imprimir(f, Tela::SaidasPorVenda, f.BitBtn5, f.qsai, f.BitBtn6);
    EXPECT_TRUE(texto.contains(u"Consultor: <Todos>"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Vendedor:"_s)) << texto.toStdString();
    for (const QString &titulo : {u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"QTDE"_s, u"MARCA"_s, u"PREÇO"_s,
                                  u"VALOR TOTAL"_s})
        EXPECT_TRUE(texto.contains(titulo)) << titulo.toStdString();
    EXPECT_FALSE(texto.contains(u"PESO TOTAL"_s)) << texto.toStdString();
    EXPECT_TRUE(casa(texto, (u"FARINHA.*8,00.*30,00.*240,00"_s))) << texto.toStdString();
    contexto.sessao.PedCadOS = false;

    // Entries and exits of the inventory kind, summed per product: the
    // footer values the quantities, and each summed row is dated now.
    f.PageControl1->setCurrentIndex(Tela::EntradasESaidas);
    f.MaskEdit1->setText(u"01/05/2026"_s);
    f.CombTipo->setFocus();
    QApplication::processEvents();
    const int inventario = f.CombTipo->findText(u"I-Inventário"_s);
    ASSERT_GE(inventario, 0);
    f.CombTipo->setCurrentIndex(inventario);
    f.chkAgrupPorProd->setChecked(true);
    texto = imprimir(f, Tela::EntradasESaidas, f.BitBtn13, f.qentsai, f.BitBtn15);
    ASSERT_EQ(f.qentsai->rowCount(), 1);
    EXPECT_EQ(celula(f.DBGrid5, 0, 1), u"04/05/26"_s);
    EXPECT_EQ(celula(f.DBGrid5, 0, 2), u"10:00"_s);
    EXPECT_TRUE(texto.contains(u"HISTÓRICO DE ENTRADAS E SAÍDAS"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Página# 1"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(u"Entrada: 7,50 Saída: 0,00 Resultado: 7,50"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Valor Estoque Anterior:"_s)) << texto.toStdString();
    // Any other kind, one row per movement: the footer sums the quantities.
    f.chkAgrupPorProd->setChecked(false);
    f.CombTipo->setCurrentIndex(0);
    texto = imprimir(f, Tela::EntradasESaidas, f.BitBtn13, f.qentsai, f.BitBtn15);
    EXPECT_EQ(f.qentsai->rowCount(), 4);
    EXPECT_TRUE(texto.contains(u"Período de 01/05/2026 à 04/05/2026"_s)) << texto.toStdString();
    EXPECT_TRUE(casa(texto, (u"EMP\\s+CÓDIGO\\s+UN\\s+DESCRIÇÃO\\s+FABRICANTE\\s+Entrada\\s+"
                                                  "Usuário\\s+TP\\s+Doc\\s+Anterior\\s+Saída\\s+Resultado"_s)))
        << texto.toStdString();
    // The sale of 2 from 0 leaves -2.
    EXPECT_TRUE(casa(texto, (u"1\\s+00010\\s+KG\\s+FARINHA\\s+ANA\\s+V\\s+0\\s+0,00\\s+2,00\\s+-2,00\\n"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(u"Entrada: 18,00 Saída: 2,00 Resultado: 16,00"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Valor Estoque Anterior"_s)) << texto.toStdString();

    f.MaskEdit3->setText(u"01/05/2026"_s);
    texto = imprimir(f, Tela::PosicaoDiaria, f.BitBtn17, f.QPosDia, f.Button1);
    EXPECT_FALSE(texto.startsWith(u"("_s)) << texto.toStdString();
}

TEST_P(StockConsultationScreenTest, TheScreenHasTheThemesBackgroundAndTheProgramsGrids)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    Tela f(contexto);
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(12, 34, 56));
    for (const QTableView *g : {f.DBGrid1, f.DBGrid3, f.DBGrid4, f.DBGrid5})
        EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
            << g->objectName().toStdString();
}

TEST_P(StockConsultationScreenTest, EveryCodeFieldOpensItsOwnLookupByF2)
{
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const QStringList fornecedorDaVenda{u"Nome"_s,     u"Endereço"_s, u"Bairro"_s, u"Cidade"_s,
                                        u"UF"_s,       u"CNPJ/CPF"_s, u"Código"_s};
    const struct
    {
        Tela::Aba aba;
        QLineEdit *campo;
        QString tabela;
        QStringList titulos;
    } casos[] = {
        {Tela::Detalhada, f.edtcditem, u"t_itens"_s, {u"Descrição"_s, u"Marca"_s, u"Código"_s}},
        {Tela::Detalhada, f.emp, u"t_emp"_s, {u"Empresa"_s, u"Código"_s}},
        {Tela::PosicaoAtual, f.emp2, u"t_emp"_s, {u"Empresa"_s, u"Código"_s}},
        {Tela::PosicaoAtual, f.forn, u"t_for"_s, {u"Fornecedor"_s, u"Código"_s}},
        {Tela::SaidasPorVenda, f.cbemp3, u"t_emp"_s, {u"Empresa"_s, u"Código"_s}},
        {Tela::SaidasPorVenda, f.cli, u"t_cli"_s,
         {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
          u"Fone"_s, u"Fax"_s, u"Código"_s}},
        {Tela::SaidasPorVenda, f.tpg, u"t_tpgto"_s, {u"Descrição"_s, u"Código"_s}},
        {Tela::SaidasPorVenda, f.Edit1, u"t_for"_s, fornecedorDaVenda},
        {Tela::SaidasPorVenda, f.Edit2, u"t_vende"_s, {u"Vendedor"_s, u"Código"_s}},
        {Tela::SaidasPorVenda, f.Edit8, u"t_gritens"_s, {u"Grupo"_s, u"Código"_s}},
        {Tela::EntradasESaidas, f.Edit4, u"t_emp"_s, {u"Empresa"_s, u"Código"_s}},
        {Tela::EntradasESaidas, f.edtCliES, u"t_cli"_s,
         {u"Nome"_s, u"Fantasia"_s, u"CNPJ/CPF"_s, u"IE/RG"_s, u"Fone"_s, u"Bairro"_s, u"Código"_s}},
        {Tela::EntradasESaidas, f.EdtVenES, u"t_vende"_s, {u"Nome"_s, u"Código"_s}},
        {Tela::EntradasESaidas, f.Edit13, u"t_for"_s, fornecedorDaVenda},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        f.PageControl1->setCurrentIndex(c.aba);
        c.campo->setFocus();
        const qsizetype antes = dialogos.pedidos.size();
        QTest::keyClick(c.campo, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), antes + 1);
        EXPECT_EQ(dialogos.pedidos.last().tabela, c.tabela);
        EXPECT_EQ(dialogos.pedidos.last().titulos.join(u'|').toStdString(), c.titulos.join(u'|').toStdString());
    }
}

// Every code field has its button "F2" beside it: the button opens the
// field's own lookup, whose choice fills the field and takes the focus;
// the transfer's companies have no F2 key, only their buttons.
TEST_P(StockConsultationScreenTest, EveryCodeFieldHasItsLookupButtonBesideIt)
{
    // Code 2 of every register the lookups give (of register company 1),
    // product 20.
    Session &s = db();
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (2, 1, 'MOINHO')"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (2, 1, 'MARIA')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (2, 'CHEQUE')"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (2, 'JOAO')"_s);
    s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (2, 'MASSAS', 'S')"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const struct
    {
        Tela::Aba aba;
        QLineEdit *campo;
        QString tabela;
        QString titulo; // of its first column
        bool teclaF2;
    } casos[] = {
        {Tela::Detalhada, f.edtcditem, u"t_itens"_s, u"Descrição"_s, true},
        {Tela::Detalhada, f.emp, u"t_emp"_s, u"Empresa"_s, true},
        {Tela::PosicaoAtual, f.emp2, u"t_emp"_s, u"Empresa"_s, true},
        {Tela::PosicaoAtual, f.forn, u"t_for"_s, u"Fornecedor"_s, true},
        {Tela::EntradasPorNota, f.cbemp2, u"t_emp"_s, u"Empresa"_s, true},
        {Tela::EntradasPorNota, f.cdfor, u"t_for"_s, u"Descrição"_s, true},
        {Tela::EntradasPorNota, f.Edit10, u"t_itens"_s, u"Descrição"_s, true},
        {Tela::SaidasPorVenda, f.cbemp3, u"t_emp"_s, u"Empresa"_s, true},
        {Tela::SaidasPorVenda, f.cli, u"t_cli"_s, u"Nome"_s, true},
        {Tela::SaidasPorVenda, f.tpg, u"t_tpgto"_s, u"Descrição"_s, true},
        {Tela::SaidasPorVenda, f.Edit1, u"t_for"_s, u"Nome"_s, true},
        {Tela::SaidasPorVenda, f.Edit2, u"t_vende"_s, u"Vendedor"_s, true},
        {Tela::SaidasPorVenda, f.Edit8, u"t_gritens"_s, u"Grupo"_s, true},
        {Tela::EntradasESaidas, f.Edit4, u"t_emp"_s, u"Empresa"_s, true},
        {Tela::EntradasESaidas, f.edtCliES, u"t_cli"_s, u"Nome"_s, true},
        {Tela::EntradasESaidas, f.EdtVenES, u"t_vende"_s, u"Nome"_s, true},
        {Tela::EntradasESaidas, f.Edit13, u"t_for"_s, u"Nome"_s, true},
        {Tela::Transferencias, f.Edit5, u"t_emp"_s, u"Empresa"_s, false},
        {Tela::Transferencias, f.Edit6, u"t_emp"_s, u"Empresa"_s, false},
        {Tela::PosicaoDiaria, f.Edit7, u"t_emp"_s, u"Empresa"_s, true},
        {Tela::PosicaoDiaria, f.cdfor2, u"t_for"_s, u"Descrição"_s, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        const QString codigo = c.tabela == u"t_itens"_s ? u"20"_s : u"2"_s;
        dialogos.resposta = codigo;
        f.PageControl1->setCurrentIndex(c.aba);
        auto *botao = f.findChild<QPushButton *>(u"btF2"_s + c.campo->objectName());
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), u"F2"_s);
        EXPECT_TRUE(botao->isVisible());
        EXPECT_EQ(botao->parentWidget(), c.campo->parentWidget());
        // Beside its field: on the same line, just after it.
        EXPECT_EQ(botao->geometry().center().y(), c.campo->geometry().center().y());
        EXPECT_GE(botao->geometry().left(), c.campo->geometry().right());
        EXPECT_LT(botao->geometry().left() - c.campo->geometry().right(), 12);
        c.campo->clear();
        f.PageControl1->setFocus();
        const qsizetype antes = dialogos.pedidos.size();
        botao->click();
        ASSERT_EQ(dialogos.pedidos.size(), antes + 1);
        EXPECT_EQ(dialogos.pedidos.last().tabela, c.tabela);
        EXPECT_EQ(dialogos.pedidos.last().titulos.value(0), c.titulo);
        EXPECT_EQ(c.campo->text(), codigo);
        EXPECT_TRUE(c.campo->hasFocus());
        // The F2 key opens the same lookup, except where the field has none.
        QTest::keyClick(c.campo, Qt::Key_F2);
        EXPECT_EQ(dialogos.pedidos.size(), antes + (c.teclaF2 ? 2 : 1));
        c.campo->clear();
    }
    // The lookups of a register's codes offer the codes of the register
    // company chosen on their tab; the groups only the active ones.
    dialogos.resposta.clear(); // nothing chosen
    const auto filtros = [&] {
        QStringList r;
        for (const shell::FiltroDaConsulta &filtro : dialogos.pedidos.last().filtros)
            r << filtro.coluna + u"="_s + filtro.valor.toString();
        return r.join(u' ');
    };
    for (QComboBox *c : {f.cbempcad, f.cbempcad1, f.cbempcad2, f.cbempcad3})
        c->setCurrentIndex(c->findText(u"2"_s));
    const std::pair<QPushButton *, QString> porEmpresa[] = {
        {f.findChild<QPushButton *>(u"btF2edtcditem"_s), u"cdemp=2"_s},
        {f.findChild<QPushButton *>(u"btF2forn"_s), u"cdemp=2"_s},
        {f.findChild<QPushButton *>(u"btF2cdfor"_s), u"cdemp=2"_s},
        {f.findChild<QPushButton *>(u"btF2cli"_s), u"cdemp=2"_s},
        {f.findChild<QPushButton *>(u"btF2Edit1"_s), u"cdemp=2"_s},
        {f.findChild<QPushButton *>(u"btF2Edit8"_s), u"ativo=S"_s},
        {f.findChild<QPushButton *>(u"btF2Edit13"_s), QString()},
        {f.findChild<QPushButton *>(u"btF2cdfor2"_s), QString()},
    };
    for (const auto &[botao, esperado] : porEmpresa) {
        SCOPED_TRACE(botao->objectName().toStdString());
        botao->click();
        EXPECT_EQ(filtros(), esperado);
    }
    // The transfer's companies show the short name the lookup's choice has.
    f.PageControl1->setCurrentIndex(Tela::Transferencias);
    dialogos.resposta = u"2"_s;
    f.findChild<QPushButton *>(u"btF2Edit6"_s)->click();
    EXPECT_EQ(f.lbempent->text(), u"CENTRO SUL"_s);
    // Tab stops at the button after its field; Enter goes past it.
    f.Edit5->setFocus();
    QTest::keyClick(f.Edit5, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"btF2Edit5"_s);
    f.Edit5->setFocus();
    QTest::keyClicks(f.Edit5, u"2"_s);
    QTest::keyClick(f.Edit5, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit6);
    EXPECT_EQ(f.lbempsai->text(), u"CENTRO SUL"_s) << "Enter shows the company's name as it moves on";
}

// Leaving the supplier of the sales output with an unknown code asks, and
// leaves the focus where the user took it (the other code fields take it
// back); the name beside it is then empty. The product code beside the
// salesperson looks no salesperson up.
TEST_P(StockConsultationScreenTest, TheSalesOutputsSupplierAndProductCodeOnLeaving)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'JOAO'), (10, 'PEDRO')"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.PageControl1->setCurrentIndex(Tela::SaidasPorVenda);
    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, u"77"_s);
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts().last(), u"Código Inválido, Pesquisar o correto?"_s);
    EXPECT_NE(QApplication::focusWidget(), f.Edit1);
    EXPECT_EQ(f.StFor->text(), QString());
    // The salesperson's code does take the focus back.
    f.Edit2->setFocus();
    QTest::keyClicks(f.Edit2, u"77"_s);
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.Edit2, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts().last(), u"Código do vendedor inválido! Pesquisar o correto? "_s);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit2);

    f.Edit2->setText(u"3"_s);
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    EXPECT_EQ(f.lbven->text(), u"JOAO"_s);
    const qsizetype perguntas = caixas.texts().size();
    const qsizetype pesquisas = dialogos.pedidos.size();
    // Product 10 is also a salesperson's code, 20 none's.
    for (const QString &produto : {u"10"_s, u"20"_s}) {
        f.Edit11->clear();
        f.Edit11->setFocus();
        QTest::keyClicks(f.Edit11, produto + u"a"_s);
        EXPECT_EQ(f.Edit11->text(), produto);
        QTest::keyClick(f.Edit11, Qt::Key_F2);
        QTest::keyClick(f.Edit11, Qt::Key_Tab);
        EXPECT_EQ(f.lbven->text(), u"JOAO"_s) << produto.toStdString();
    }
    EXPECT_EQ(caixas.texts().size(), perguntas);
    EXPECT_EQ(dialogos.pedidos.size(), pesquisas);
    f.Edit11->setFocus();
    QTest::keyClick(f.Edit11, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.Edit11);
}

// Enter moves on through the filters of one product's movements, past the
// lookup buttons; from the date basis Enter, Tab and a click go to the
// start.
TEST_P(StockConsultationScreenTest, TheDetailedFiltersMoveOnToTheStartDateFromTheDateBasis)
{
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const std::pair<QWidget *, QWidget *> enter[] = {
        {f.edtcditem, f.emp}, {f.emp, f.ini}, {f.ini, f.fin}, {f.fin, f.edobsit}, {f.opc, f.ini}};
    for (const auto &[de, para] : enter) {
        SCOPED_TRACE(de->objectName().toStdString());
        de->setFocus();
        QTest::keyClick(de, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), para) << QApplication::focusWidget()->objectName().toStdString();
    }
    f.opc->setFocus();
    QTest::keyClick(f.opc, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.ini) << QApplication::focusWidget()->objectName().toStdString();
    // Back-tab goes where it goes.
    f.opc->setFocus();
    QTest::keyClick(f.opc, Qt::Key_Backtab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), f.ini);
    // A click on another filter leaves the date basis for the start date;
    // from any other filter the click goes where it goes.
    f.opc->setFocus();
    QTest::mouseClick(f.edobsit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.ini) << QApplication::focusWidget()->objectName().toStdString();
    f.fin->setFocus();
    QTest::mouseClick(f.edobsit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.edobsit);
}

// The user and kind lists of the entries and exits are rebuilt from the
// period each time the user enters them, and the choice made in their
// drop-down list stays: coming back from the list is no entering.
TEST_P(StockConsultationScreenTest, TheUserAndKindChosenInTheirListsStayAndEachEntryReadsThePeriod)
{
    db().command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
                 "DATALAN, CODUSU) VALUES (4, 1, 10, 1, 'E', 'I', 7, 13, 13, '2026-05-02 11:00:00', "
                 "'2026-05-02 11:00:00', 'BETO'), (5, 1, 10, 1, 'E', 'D', 3, 20, 20, '2026-04-20 11:00:00', "
                 "'2026-04-20 11:00:00', 'CARLA')"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.PageControl1->setCurrentIndex(Tela::EntradasESaidas);
    f.MaskEdit1->setText(u"01/05/2026"_s);
    f.MaskEdit2->setText(u"04/05/2026"_s);
    auto itens = [](const QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    // Chooses the entry `texto` in the combo's drop-down list by its keys.
    auto escolherNaLista = [](QComboBox *c, const QString &texto) {
        c->showPopup();
        QApplication::processEvents();
        QWidget *lista = QApplication::activePopupWidget();
        if (!lista)
            return false;
        QWidget *alvo = lista->focusWidget() ? lista->focusWidget() : lista;
        for (int i = 0; i < c->count() && c->view()->currentIndex().data().toString() != texto; ++i)
            QTest::keyClick(alvo, Qt::Key_Down);
        QTest::keyClick(alvo, Qt::Key_Return);
        QApplication::processEvents();
        return !QApplication::activePopupWidget();
    };
    f.combusu->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(itens(f.combusu), (QStringList{QString(), u"ANA"_s, u"BETO"_s}));
    ASSERT_TRUE(escolherNaLista(f.combusu, u"BETO"_s));
    EXPECT_EQ(f.combusu->currentText(), u"BETO"_s);
    f.CombTipo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(itens(f.CombTipo), (QStringList{QString(), u"C-Consumo"_s, u"I-Inventário"_s, u"V-Venda"_s}));
    ASSERT_TRUE(escolherNaLista(f.CombTipo, u"I-Inventário"_s));
    EXPECT_EQ(f.CombTipo->currentText(), u"I-Inventário"_s);
    EXPECT_EQ(f.combusu->currentText(), u"BETO"_s);
    f.BitBtn13->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qentsai); }));
    ASSERT_EQ(f.qentsai->rowCount(), 1);
    EXPECT_EQ(f.qentsai->valor(0, u"NRLAN"_s).toLongLong(), 4);

    // Entering the list again in another period: its users alone, and the
    // choice made before is gone.
    f.MaskEdit1->setText(u"15/04/2026"_s);
    f.MaskEdit2->setText(u"30/04/2026"_s);
    f.combusu->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(itens(f.combusu), (QStringList{QString(), u"CARLA"_s}));
    EXPECT_EQ(f.combusu->currentIndex(), 0);
    f.CombTipo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(itens(f.CombTipo), (QStringList{QString(), u"D-Compra"_s}));
    EXPECT_EQ(f.CombTipo->currentIndex(), 0);
}

// The sales output shows its products in the grid above and their figures
// in the grid below, both at the same row: a letter typed below moves both.
TEST_P(StockConsultationScreenTest, TheSalesOutputsProductsAboveAndTheirFiguresBelow)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, DTEFETIV, STATUS_V, CDVEN_V) VALUES "
              "(700, 1, '2026-05-02 10:00:00', '2026-05-02 10:00:00', 'E', 1)"_s);
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
              "PERDES_IV, ST, CUSTO_IV) VALUES (700, 1, 1, 10, 1, 5, 30, 0, 'S', 20), "
              "(700, 1, 1, 30, 1, 20, 2, 0, 'S', 1)"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.PageControl1->setCurrentIndex(Tela::SaidasPorVenda);
    f.ini3->setText(u"01/05/2026"_s);
    f.BitBtn5->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qsai); }));
    ASSERT_EQ(f.qsai->rowCount(), 2);
    auto visiveis = [](const QTableView *g) {
        QStringList r;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                r << g->model()->headerData(c, Qt::Horizontal).toString();
        return r;
    };
    EXPECT_EQ(visiveis(f.DBGrid3), (QStringList{u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s}));
    ASSERT_NE(f.DBGrid8, nullptr);
    EXPECT_EQ(visiveis(f.DBGrid8), (QStringList{u"Peso Total"_s, u"Saldo"_s, u"Qtde"_s, u"Pedidos"_s,
                                                u"Preço Min."_s, u"Preço Méd"_s, u"Total"_s, u"Custo"_s,
                                                u"Margem(Lucro)"_s}));
    EXPECT_EQ(celula(f.DBGrid8, 0, 6), u"20,00"_s);
    EXPECT_EQ(celula(f.DBGrid8, 1, 10), u"150,00"_s);
    f.DBGrid8->setFocus();
    QTest::keyClick(f.DBGrid8, Qt::Key_F);
    EXPECT_EQ(f.DBGrid8->currentIndex().row(), 1);
    EXPECT_EQ(f.DBGrid3->currentIndex().row(), 1);
    QTest::keyClick(f.DBGrid3, Qt::Key_P);
    EXPECT_EQ(f.DBGrid3->currentIndex().row(), 0);
    EXPECT_EQ(f.DBGrid8->currentIndex().row(), 0);
}

// The sales output's orders read in thousands, in the grid as in their
// total; the packaging of the entries and exits shows only the decimals
// it has.
TEST_P(StockConsultationScreenTest, TheOrdersReadInThousandsAndThePackagingWithItsOwnDecimals)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, DTEFETIV, STATUS_V, CDVEN_V) WITH RECURSIVE "
              "n(i) AS (SELECT 2000 UNION ALL SELECT i + 1 FROM n WHERE i < 3199) "
              "SELECT i, 1, '2026-05-02 10:00:00', '2026-05-02 10:00:00', 'E', 1 FROM n"_s);
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
              "PERDES_IV, ST, CUSTO_IV) WITH RECURSIVE n(i) AS (SELECT 2000 UNION ALL SELECT i + 1 FROM n "
              "WHERE i < 3199) SELECT i, 1, 1, 10, 1, 1, 3, 0, 'S', 1 FROM n"_s);
    s.command(u"UPDATE T_ITENS SET QTEMBITEM = 1.5 WHERE CDITEM = 10"_s);
    s.command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
              "DATALAN, CODUSU) VALUES (4, 1, 30, 1, 'E', 'C', 1, 0, 0, '2026-05-02 11:00:00', "
              "'2026-05-02 11:00:00', 'ANA')"_s);
    Tela f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(Tela::SaidasPorVenda);
    f.ini3->setText(u"01/05/2026"_s);
    f.BitBtn5->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qsai); }));
    ASSERT_GE(f.qsai->rowCount(), 1);
    EXPECT_EQ(f.qsai->valor(0, u"CDITEM_IV"_s).toLongLong(), 10);
    EXPECT_EQ(celula(f.DBGrid3, 0, 7), u"1.200"_s);
    EXPECT_EQ(f.StaticText12->text(), u"1.200"_s);

    f.PageControl1->setCurrentIndex(Tela::EntradasESaidas);
    f.MaskEdit1->setText(u"01/05/2026"_s);
    f.BitBtn13->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qentsai); }));
    f.qentsai->LerTudo();
    ASSERT_TRUE(esperar([&] { return f.qentsai->fim(); }));
    QStringList embalagens;
    for (int l = 0; l < f.qentsai->rowCount(); ++l)
        embalagens << f.qentsai->valor(l, u"CDITEM"_s).toString() + u' ' + celula(f.DBGrid5, l, 12);
    EXPECT_EQ(embalagens, (QStringList{u"10 1,5"_s, u"10 1,5"_s, u"30 100"_s, u"10 1,5"_s}));
}

// The counts of the current position read as the totals do, in thousands:
// on the tab and in the print's summary. A letter typed in the grid finds
// its product in the whole list.
TEST_P(StockConsultationScreenTest, TheCurrentPositionCountsInThousandsAndALetterSearchesTheWholeList)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO) WITH RECURSIVE n(i) AS "
                 "(SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1996) "
                 "SELECT i, 1, 'ITEM ' || i, 'UN', 1 FROM n"_s);
    QDir().mkpath(VendrixHome::path());
    QFile::remove(VendrixHome::file(u"Relatorio.pdf"_s));
    Tela::TamanhoDaPagina = 50;
    Tela f(contexto);
    f.show();
    // A letter finds its first description also past the pages read so far.
    f.PageControl1->setCurrentIndex(Tela::PosicaoAtual);
    f.BitBtn7->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qpos); }));
    ASSERT_FALSE(f.qpos->fim());
    f.DBGrid4->setFocus();
    QTest::keyClick(f.DBGrid4, Qt::Key_P);
    // (The limit only guards a hang: the rest of the list comes in pages.)
    QTest::qWaitFor([&] { return f.DBGrid4->currentIndex().row() == 999; }, 10000);
    EXPECT_EQ(f.DBGrid4->currentIndex().row(), 999);
    EXPECT_TRUE(f.qpos->valor(f.DBGrid4->currentIndex().row(), u"DEITEM"_s).toString().startsWith(u"PARAFUSO"_s));
    QTest::keyClick(f.DBGrid4, Qt::Key_I);
    EXPECT_EQ(f.DBGrid4->currentIndex().row(), 2);

    const QString texto = imprimir(f, Tela::PosicaoAtual, f.BitBtn7, f.qpos, f.BitBtn8);
    EXPECT_EQ(f.lbItens->text(), u"1.000"_s);
    EXPECT_TRUE(texto.contains(u"ITENS 1.000"_s)) << texto.right(600).toStdString();
}

// "Excel" hands each tab's list to the export form with the fields marked
// for it: the sales output all but the margin, the entries and exits their
// eleven.
TEST_P(StockConsultationScreenTest, TheExportsOfferTheFieldsMarkedForTheirTab)
{
    Tela f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(Tela::SaidasPorVenda);
    f.BitBtn5->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qsai); }));
    f.BitBtn12->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado.first(),
              (QStringList{u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Peso Total"_s, u"Saldo"_s,
                           u"Qtde"_s, u"Pedidos"_s, u"Preço Min."_s, u"Preço Méd"_s, u"Total"_s, u"Custo"_s,
                           u"Peso"_s, u"Fornecedor"_s, u"Compra"_s}));
    dialogos.exportado.clear();

    f.PageControl1->setCurrentIndex(Tela::EntradasESaidas);
    f.MaskEdit1->setText(u"01/05/2026"_s);
    f.BitBtn13->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qentsai); }));
    f.BitBtn14->click();
    ASSERT_TRUE(esperar([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado.first(),
              (QStringList{u"Emp"_s, u"Documento"_s, u"Código"_s, u"Descrição"_s, u"Qtde"_s, u"ST"_s, u"Und"_s,
                           u"Qtd Emb"_s, u"Fabricante"_s, u"Usuário"_s, u"Espécie"_s}));
    ASSERT_EQ(dialogos.exportado.size(), 4);
    EXPECT_EQ(dialogos.exportado.at(3).join(u'|'), u"1|0|00010|FARINHA|2,00|S|KG|||ANA|V"_s);
}

// Each consultation stands on its first row, as its grid shows it: the
// movements' observations are the first movement's, a new product's
// replace the old ones, an empty result leaves none; F9 at once works on
// that first movement; the other lists start on their first row too.
TEST_P(StockConsultationScreenTest, EachConsultationStandsOnItsFirstRow)
{
    Session &s = db();
    s.command(u"UPDATE T_MOVEST SET OBS = 'NOTA DA FARINHA', OBSIT = 'SN-F1' WHERE NRLAN = 1"_s);
    s.command(u"UPDATE T_MOVEST SET OBS = 'SEGUNDA', OBSIT = 'SN-F2' WHERE NRLAN = 2"_s);
    s.command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
              "DATALAN, CODUSU, OBS, OBSIT) VALUES (4, 1, 20, 1, 'E', 'C', 7, 0, 0, '2026-05-02 11:00:00', "
              "'2026-05-02 11:00:00', 'ANA', 'NOTA DO OUTRO', 'SN-O1')"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.ini->setText(u"01/05/2026"_s);
    auto consultar = [&](const QString &produto) {
        f.edtcditem->setText(produto);
        f.BitBtn4->click();
        return esperar([&] { return lido(f.qview); });
    };
    ASSERT_TRUE(consultar(u"10"_s));
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(f.lbobs->text(), u"NOTA DA FARINHA"_s);
    EXPECT_EQ(f.lbobsit->text(), u"SN-F1"_s);
    ASSERT_TRUE(consultar(u"20"_s));
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(f.lbobs->text(), u"NOTA DO OUTRO"_s);
    EXPECT_EQ(f.lbobsit->text(), u"SN-O1"_s);
    ASSERT_TRUE(consultar(u"30"_s));
    EXPECT_EQ(f.qview->rowCount(), 0);
    EXPECT_EQ(f.lbobs->text(), QString());
    EXPECT_EQ(f.lbobsit->text(), QString());
    // F9 straight after the consultation: from the first movement on.
    ASSERT_TRUE(consultar(u"10"_s));
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_F9);
    ASSERT_TRUE(esperar([&] { return lido(f.qview); }));
    EXPECT_EQ(Currency::fromVariant(s.scalar(u"SELECT SALDOANT FROM T_MOVEST WHERE NRLAN = 2"_s)), Currency::fromInt(14));

    f.PageControl1->setCurrentIndex(Tela::EntradasESaidas);
    f.MaskEdit1->setText(u"01/05/2026"_s);
    f.BitBtn13->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qentsai); }));
    ASSERT_GT(f.qentsai->rowCount(), 0);
    EXPECT_EQ(f.DBGrid5->currentIndex().row(), 0);

    venderFarinha();
    f.PageControl1->setCurrentIndex(Tela::SaidasPorVenda);
    f.ini3->setText(u"01/05/2026"_s);
    f.BitBtn5->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qsai); }));
    ASSERT_EQ(f.qsai->rowCount(), 1);
    EXPECT_EQ(f.DBGrid3->currentIndex().row(), 0);
    EXPECT_EQ(f.DBGrid8->currentIndex().row(), 0);
}

// A print tells the product, the period and the filters of the list it
// prints, as they were when the list was read: what is typed afterwards,
// without a new "OK", changes neither its header nor its footer.
TEST_P(StockConsultationScreenTest, EachPrintTellsTheFiltersOfItsOwnList)
{
    Session &s = db();
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (5, 1, 'MARIA')"_s);
    s.command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
              "DATALAN, CODUSU, VALOR) VALUES (4, 1, 10, 1, 'E', 'I', 3, 17, 17, '2026-05-03 15:00:00', "
              "'2026-05-03 15:00:00', 'ANA', 2.5)"_s);
    venderFarinha();
    QDir().mkpath(VendrixHome::path());
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto soImprimir = [&](QPushButton *botao) {
        const qsizetype antes = caixas.opened().size();
        botao->click();
        if (!esperar([&] { return caixas.opened().size() > antes; }))
            return u"(nada foi aberto)"_s;
        return textoDoPdf(caixas.opened().last());
    };
    auto digitar = [](QLineEdit *campo, const QString &texto) {
        campo->setFocus();
        campo->clear();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    };

    digitar(f.edtcditem, u"10"_s);
    f.ini->setText(u"01/05/2026"_s);
    f.BitBtn4->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qview); }));
    digitar(f.edtcditem, u"20"_s);
    ASSERT_EQ(f.lbprod->text(), u"BOLO"_s);
    f.ini->setText(u"02/05/2026"_s);
    QString texto = soImprimir(f.BitBtn1);
    EXPECT_TRUE(texto.contains(u"00010 - FARINHA"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"BOLO"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Período 01/05/2026 a 04/05/2026"_s)) << texto.toStdString();

    // Entries and exits of every kind: the inventory kind chosen afterwards
    // does not value the footer of their quantities.
    f.PageControl1->setCurrentIndex(Tela::EntradasESaidas);
    f.MaskEdit1->setText(u"01/05/2026"_s);
    f.BitBtn13->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qentsai); }));
    f.MaskEdit1->setText(u"03/05/2026"_s);
    f.CombTipo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const int inventario = f.CombTipo->findText(u"I-Inventário"_s);
    ASSERT_GE(inventario, 0);
    f.CombTipo->setCurrentIndex(inventario);
    texto = soImprimir(f.BitBtn15);
    EXPECT_TRUE(texto.contains(u"Período de 01/05/2026 à 04/05/2026"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(u"Entrada: 18,00 Saída: 2,00 Resultado: 16,00"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Valor Estoque Anterior"_s)) << texto.toStdString();

    // The sales output of every customer: a customer typed afterwards is
    // not named in its header.
    f.PageControl1->setCurrentIndex(Tela::SaidasPorVenda);
    f.ini3->setText(u"01/05/2026"_s);
    f.BitBtn5->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qsai); }));
    digitar(f.cli, u"5"_s);
    ASSERT_EQ(f.StCli->text(), u"MARIA"_s);
    f.fin3->setText(u"03/05/2026"_s);
    texto = soImprimir(f.BitBtn6);
    EXPECT_TRUE(texto.contains(u"Cliente: <Todos>"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"MARIA"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Período de 01/05/2026 à 04/05/2026"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"FARINHA"_s)) << texto.toStdString();
}

// A click on another tab from the date basis leaves the focus on that
// tab: the start date, out of sight, takes no keys meant for it.
TEST_P(StockConsultationScreenTest, ATabChosenFromTheDateBasisKeepsTheFocus)
{
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.opc->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTabBar *abas = f.PageControl1->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(Tela::EntradasESaidas).center());
    QApplication::processEvents();
    ASSERT_EQ(f.PageControl1->currentIndex(), Tela::EntradasESaidas);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_NE(QApplication::focusWidget(), f.ini);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible()) << QApplication::focusWidget()->objectName().toStdString();
    const QString antes = f.ini->text();
    QTest::keyClicks(QApplication::focusWidget(), u"0102"_s);
    EXPECT_EQ(f.ini->text(), antes);
}

// Looking at another tab and coming back is no entering of the user and
// kind lists: the entries chosen stay, and the consultation keeps them.
TEST_P(StockConsultationScreenTest, TheUserAndKindChosenStayWhenTheTabIsLeftAndTakenAgain)
{
    db().command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, DATA, "
                 "DATALAN, CODUSU) VALUES (4, 1, 10, 1, 'E', 'I', 7, 13, 13, '2026-05-02 11:00:00', "
                 "'2026-05-02 11:00:00', 'BETO'), (5, 1, 10, 1, 'E', 'C', 2, 20, 20, '2026-05-02 12:00:00', "
                 "'2026-05-02 12:00:00', 'BETO'), (6, 1, 10, 1, 'E', 'I', 1, 22, 22, '2026-05-03 12:00:00', "
                 "'2026-05-03 12:00:00', 'ANA')"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTabBar *abas = f.PageControl1->tabBar();
    auto clicarNaAba = [&](Tela::Aba aba) {
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(aba).center());
        QApplication::processEvents();
        return f.PageControl1->currentIndex() == aba;
    };
    ASSERT_TRUE(clicarNaAba(Tela::EntradasESaidas));
    f.MaskEdit1->setText(u"01/05/2026"_s);
    f.MaskEdit2->setText(u"04/05/2026"_s);
    f.CombTipo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(f.CombTipo->itemText(2), u"I-Inventário"_s);
    QTest::keyClick(f.CombTipo, Qt::Key_Down);
    QTest::keyClick(f.CombTipo, Qt::Key_Down);
    f.combusu->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(f.combusu->itemText(2), u"BETO"_s);
    QTest::keyClick(f.combusu, Qt::Key_Down);
    QTest::keyClick(f.combusu, Qt::Key_Down);
    ASSERT_EQ(f.combusu->currentText(), u"BETO"_s);
    ASSERT_EQ(f.CombTipo->currentText(), u"I-Inventário"_s);

    ASSERT_TRUE(clicarNaAba(Tela::Detalhada));
    ASSERT_TRUE(clicarNaAba(Tela::EntradasESaidas));
    EXPECT_EQ(f.combusu->currentText(), u"BETO"_s);
    EXPECT_EQ(f.CombTipo->currentText(), u"I-Inventário"_s);
    f.BitBtn13->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qentsai); }));
    ASSERT_EQ(f.qentsai->rowCount(), 1);
    EXPECT_EQ(f.qentsai->valor(0, u"NRLAN"_s).toLongLong(), 4);

    // Entering the list itself still reads it afresh.
    f.doc->setFocus(Qt::TabFocusReason);
    f.combusu->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.combusu->currentIndex(), 0);
}

// A sales output that cannot be read (a date left blank) leaves an empty
// list and no summary of the list it replaced beside it.
TEST_P(StockConsultationScreenTest, ASalesOutputNotReadLeavesNoSummaryOfTheOldOne)
{
    Session &s = db();
    venderFarinha();
    s.command(u"UPDATE T_ITENS SET PESOBR = 0.5 WHERE CDITEM = 10"_s);
    Tela f(contexto);
    f.show();
    f.PageControl1->setCurrentIndex(Tela::SaidasPorVenda);
    f.ini3->setText(u"01/05/2026"_s);
    f.BitBtn5->click();
    ASSERT_TRUE(esperar([&] { return lido(f.qsai); }));
    ASSERT_EQ(f.lblItens->text(), u"1"_s);
    ASSERT_EQ(f.lbltot->text(), u"150,00"_s);
    ASSERT_EQ(f.StaticText10->text(), u"2,5"_s);
    f.fin3->clear();
    caixas.answer(u"OK"_s);
    f.BitBtn5->click();
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(f.qsai->rowCount(), 0);
    EXPECT_EQ(f.lblItens->text(), u"0"_s);
    EXPECT_EQ(f.lbltot->text(), u"0,00"_s);
    EXPECT_EQ(f.lbdev->text(), u"0,00"_s);
    EXPECT_EQ(f.StaticText10->text(), u"0"_s);
    EXPECT_EQ(f.StaticText12->text(), u"0"_s);
}

// Each right of the screen, granted alone as the accounts screen stores
// it (the code of its entry in the program's menu, found by the caption
// the user sees), opens its own tab or button and nothing else; an
// administrator holds them all.
TEST_P(StockConsultationScreenTest, EachRightAsStoredOpensItsOwnTabOrButton)
{
    auto codigo = [](const QString &legenda) {
        const shell::ItemDoMenu *item = shell::DireitoPelaLegenda(legenda);
        return item ? item->nome : QString();
    };
    const QString posicao = codigo(u"Consulta Estoque - Posição Atual"_s);
    const QString nota = codigo(u"Consulta Estoque -  Entrada por Nota"_s);
    const QString saida = codigo(u"Consulta - Mov. Estoque - Saída Por Venda"_s);
    ASSERT_FALSE(posicao.isEmpty());
    ASSERT_FALSE(nota.isEmpty());
    ASSERT_FALSE(saida.isEmpty());
    const struct
    {
        const char *nome;
        bool administrador;
        QStringList direitos;
        bool posicaoAtual, entradaPorNota, saidaPorVenda;
    } casos[] = {
        {"none", false, {}, false, false, false},
        {"current position", false, {posicao}, true, false, false},
        {"entries by invoice", false, {nota}, false, true, false},
        {"sales output", false, {saida}, false, false, true},
        {"administrator", true, {}, true, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, c.administrador, c.direitos);
        Tela f(contexto);
        f.show();
        for (int aba : {int(Tela::EntradasESaidas), int(Tela::Detalhada)}) {
            f.PageControl1->setCurrentIndex(aba);
            EXPECT_EQ(f.PageControl1->isTabVisible(Tela::PosicaoAtual), c.posicaoAtual);
            EXPECT_EQ(f.PageControl1->isTabVisible(Tela::EntradasPorNota), c.entradaPorNota);
        }
        EXPECT_EQ(f.BitBtn5->isEnabled(), c.saidaPorVenda);
    }
}

// Leaving each code field of the movements, the sales output and the
// entries and exits: an empty one shows its text for no filter, an unknown
// code asks its own question (and, but for the supplier of the sales
// output, keeps the focus), a known code shows its name from its own
// register; the fields without a check ask nothing.
TEST_P(StockConsultationScreenTest, EachCodeFieldOfTheTabsChecksItsOwnRegister)
{
    Session &s = db();
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (5, 1, 'MARIA'), (6, 2, 'JOANA')"_s);
    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 1, 'MOINHO NORTE'), (61, 2, 'ATACADO LESTE')"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (7, 1, 'PAULO')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (3, 'CARTAO', 'S')"_s);
    s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (8, 'MERCEARIA')"_s);
    Tela f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct
    {
        Tela::Aba aba;
        QLineEdit *campo;
        QLabel *rotulo; // none: the field shows no name
        QString vazio, pergunta, conhecido, nome;
        bool focoDeVolta;
        QString desconhecido = u"999"_s; // a code of another register, where the field has one
    } casos[] = {
        {Tela::Detalhada, f.emp, f.lbemp2, u"<Todas>"_s, u"Código da empresa inválido! Pesquisar o correto? "_s,
         u"2"_s, u"CENTRO SUL"_s, true},
        {Tela::SaidasPorVenda, f.cbemp3, f.lbemp4, u"<Todas>"_s,
         u"Código da empresa inválido! Pesquisar o correto? "_s, u"3"_s, u"INTERIOR"_s, true},
        {Tela::SaidasPorVenda, f.cli, f.StCli, u"<Todos>"_s, u"Código do cliente inválido! Pesquisar o correto?"_s,
         u"5"_s, u"MARIA"_s, true, u"6"_s},
        {Tela::SaidasPorVenda, f.tpg, nullptr, QString(), u"Código do Pagamento Inválido! Pesquisar o correto?"_s,
         u"3"_s, QString(), true},
        {Tela::SaidasPorVenda, f.Edit1, f.StFor, u"<Todos>"_s, u"Código Inválido, Pesquisar o correto?"_s, u"60"_s,
         u"MOINHO NORTE"_s, false, u"61"_s},
        {Tela::SaidasPorVenda, f.Edit2, f.lbven, u"<Todos>"_s,
         u"Código do vendedor inválido! Pesquisar o correto? "_s, u"7"_s, u"PAULO"_s, true},
        {Tela::SaidasPorVenda, f.Edit8, f.StaticText1, u"<Todos>"_s,
         u"Código do grupo inválido! Pesquisar o correto? "_s, u"8"_s, u"MERCEARIA"_s, true},
        {Tela::EntradasESaidas, f.Edit4, f.Label23, u"<Todas>"_s,
         u"Código da empresa inválido! Pesquisar o correto? "_s, u"1"_s, u"CENTRO"_s, true},
        {Tela::EntradasESaidas, f.edtCliES, nullptr, QString(), QString(), u"5"_s, QString(), true},
        {Tela::EntradasESaidas, f.EdtVenES, nullptr, QString(), QString(), u"7"_s, QString(), true},
        {Tela::EntradasESaidas, f.Edit13, nullptr, QString(), QString(), u"60"_s, QString(), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        f.PageControl1->setCurrentIndex(c.aba);
        QApplication::processEvents();
        c.campo->setFocus(Qt::TabFocusReason);
        c.campo->clear();
        if (c.rotulo)
            c.rotulo->setText(u"x"_s);
        QTest::keyClick(c.campo, Qt::Key_Tab);
        if (c.rotulo) {
            EXPECT_EQ(c.rotulo->text(), c.vazio.isEmpty() ? u"x"_s : c.vazio);
        }

        const qsizetype antes = caixas.texts().size();
        c.campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c.campo, c.desconhecido);
        caixas.answer(u"Não"_s);
        QTest::keyClick(c.campo, Qt::Key_Tab);
        if (c.pergunta.isEmpty()) {
            EXPECT_EQ(caixas.texts().size(), antes);
        } else {
            ASSERT_EQ(caixas.texts().size(), antes + 1);
            EXPECT_EQ(caixas.texts().last(), c.pergunta);
            EXPECT_EQ(QApplication::focusWidget() == c.campo, c.focoDeVolta);
            if (c.rotulo) {
                EXPECT_EQ(c.rotulo->text(), QString());
            }
        }

        c.campo->setFocus(Qt::TabFocusReason);
        c.campo->clear();
        QTest::keyClicks(c.campo, c.conhecido);
        const qsizetype antesDoConhecido = caixas.texts().size();
        QTest::keyClick(c.campo, Qt::Key_Tab);
        EXPECT_EQ(caixas.texts().size(), antesDoConhecido);
        EXPECT_NE(QApplication::focusWidget(), c.campo);
        if (c.rotulo) {
            EXPECT_EQ(c.rotulo->text(), c.nome);
        }
        c.campo->clear();
    }
}

VX_DB_TEST_SUITE(StockConsultationScreenTest);

} // namespace
} // namespace vx::test
