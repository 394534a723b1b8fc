#include "tests/finance/ScreenFixture.h"
#include "tests/finance/TitleCheckFixture.h"

#include "finance/forms/Tf_confTitulos.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"

#include "core/procedures/SqlSupport.h"
#include "core/report/Renderer.h"
#include "finance/receivables/HoraDoServidor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Stands in for the order billing screen: takes the order as the real one
// does and, when shown, bills it with three live titles marked as the order
// billing marks its own ("V").
class FaturamentoDoPedido : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    Q_INVOKABLE void AbrirPedido(qint64 nrven) { pedido = nrven; }
    qint64 pedido = 0;
    std::function<void(qint64)> faturar;
    int exec() override
    {
        if (faturar)
            faturar(pedido);
        return QDialog::Accepted;
    }
};

class TitleCheckScreenTest : public FinanceScreenTest
{
protected:
    void SetUp() override
    {
        FinanceScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        VendasParaConferencia(db());
    }
    QStringList coluna(const QTableWidget *g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, c)->text();
        return out;
    }
};

TEST_P(TitleCheckScreenTest, ListedByTheDayMarkedByKeysAndOpenedInTheReceivables)
{
    finance::forms::Tf_confTitulos f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.Edit1->text(), u"1"_s) << "the logged company";
    EXPECT_EQ(f.lbemp->text(), u"LOJA CENTRO LTDA - CENTRO"_s);
    EXPECT_EQ(f.ini->text(), u"24/03/2024"_s) << "yesterday";
    digitar(f.ini, u"20032024"_s);
    digitar(f.fin, u"20032024"_s);
    f.Button2->click();
    EXPECT_EQ(coluna(f.DBGrid1, 0), (QStringList{u"6002"_s, u"6005"_s, u"6007"_s}));
    EXPECT_EQ(coluna(f.DBGrid1, 4), (QStringList{u"80,00"_s, u"0,00"_s, u"0,00"_s}));
    EXPECT_EQ(coluna(f.DBGrid1, 9), (QStringList{u"2"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(f.lbdocs->text(), u"3"_s);

    // A letter goes to that customer; space marks and moves on.
    QTest::keyClick(f.DBGrid1, Qt::Key_J);
    EXPECT_EQ(f.DBGrid1->currentRow(), 1);
    f.DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(f.DBGrid1->item(0, 10)->text(), u"*"_s);
    EXPECT_EQ(f.DBGrid1->currentRow(), 1);
    EXPECT_EQ(rows(u"SELECT JACONF FROM T_VENDAS WHERE NRVEN_V = 6002"_s), QStringList{u"S"_s});
    // The mark's moment is the server's, not this terminal's clock (25/03/2024 here).
    EXPECT_EQ(procedures::sql::dateTime(db().scalar(u"SELECT DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = 6002"_s)).date(),
              finance::DataDoServidor(db()));

    // The reviewed list shows it marked from the start.
    f.CheckBox2->click();
    EXPECT_EQ(coluna(f.DBGrid1, 0), QStringList{u"6002"_s});
    EXPECT_EQ(f.DBGrid1->item(0, 10)->text(), u"*"_s);

    QString titulo;
    bool quitados = false;
    modais.expect([&](QWidget *w) {
        auto *c = qobject_cast<finance::forms::Tf_ConsRelCtaRec *>(w);
        ASSERT_NE(c, nullptr);
        titulo = c->tit->text();
        quitados = c->quitados->isChecked();
        c->reject();
    });
    f.BitBtn6->click();
    EXPECT_EQ(titulo, u"6002"_s);
    EXPECT_TRUE(quitados);

    // Unmarked twice over a double-click: stored blank, gone from the reviewed list.
    f.Marcar(0);
    EXPECT_EQ(rows(u"SELECT JACONF FROM T_VENDAS WHERE NRVEN_V = 6002"_s), QStringList{QString()});
    f.Button2->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
}

// The print of the list read back from its PDF line by line: the header
// with the filters, the column heads, one line per sale in order and the
// summary with the total under the mask ",0.##" (120 + 75 + 45 = 240, no
// decimals printed) and the count; the export gets its eight columns.
TEST_P(TitleCheckScreenTest, ThePrintAndTheExportCarryTheListAsShown)
{
    finance::forms::Tf_confTitulos f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.ini, u"20032024"_s);
    digitar(f.fin, u"21032024"_s);
    f.Button2->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    f.BitBtn2->click();
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    ASSERT_EQ(dialogos.visualizado.pageCount(), 1);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"conferencia.pdf"_s);
    report::writePdf(dialogos.visualizado, arquivo);
    const QStringList linhas = LinhasDoPdf(arquivo);
    const QStringList esperadas{u"Relatorio de Conferência do Financeiro"_s,
                                u"Empresa: LOJA CENTRO LTDA - CENTRO Emissão: 20/03/2024 de 21/03/2024 Pedido:"_s,
                                u"Pedido Código Descrição Valor Emissão Forma Tipo Parc Titulos"_s,
                                u"6002 10 MARIA SOUZA 120,00 20/03/2024 3X BOLETO 3 2"_s,
                                u"6005 30 JOAO LIMA 75,00 20/03/2024 3X BOLETO 3 0"_s,
                                u"6007 10 MARIA SOUZA 45,00 20/03/2024 3X BOLETO 3 0"_s,
                                u"ValorTotal: R$ 240 Docs: 3"_s,
                                u"Sistema Vendrix"_s};
    EXPECT_EQ(linhas.join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());

    f.BitBtn3->click();
    ASSERT_EQ(dialogos.exportado.size(), 4);
    EXPECT_EQ(dialogos.exportado[0], (QStringList{u"Pedido"_s, u"Codcli"_s, u"Cliente"_s, u"Emissao"_s,
                                                  u"Condicao"_s, u"Tipo"_s, u"Parc"_s, u"Titulos"_s}));
    EXPECT_EQ(dialogos.exportado[1].join(u'|'), u"6002|10|MARIA SOUZA|20/03/2024|3X|BOLETO|3|2"_s);
    EXPECT_EQ(dialogos.exportado[3].join(u'|'), u"6007|10|MARIA SOUZA|20/03/2024|3X|BOLETO|3|0"_s);
}

// The company field: F2 looks the company up by its three columns, leaving
// it shows at most 30 letters of the name and the short name, a code that
// is not a number reads "Empresa inválida". "Faturar" hands the current
// sale to the order billing screen and reads the list again afterwards.
TEST_P(TitleCheckScreenTest, TheCompanyFieldAndFaturarOnTheCurrentSale)
{
    db().command(u"UPDATE T_EMP SET DEEMP = '  COMERCIO DE MATERIAIS DE CONSTRUCAO', APELIDO = 'NORTE' "
                 "WHERE CDEMP = 1"_s);
    qint64 entregue = 0;
    contexto.telas.registrar(u"TF_FatPedido"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new FaturamentoDoPedido(dono);
        d->faturar = [&](qint64 pedido) {
            entregue = pedido;
            for (int k = 1; k <= 3; ++k)
                db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, STATIT, NRVEN, "
                             "EMPVEN, GERADOPOR) VALUES (1, 81005, ?, 30, 1, 25, 'A', ?, 1, 'V')"_s,
                             {k, pedido});
        };
        return d;
    });
    finance::forms::Tf_confTitulos f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.lbemp->text(), u"COMERCIO DE MATERIAIS DE CONST - NORTE"_s);
    f.Edit1->clear();
    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, u"1A"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Tab);
    EXPECT_EQ(f.lbemp->text(), u"Empresa inválida"_s);
    dialogos.resposta = u"1"_s;
    dialogos.pedidos.clear();
    f.Edit1->setFocus();
    QTest::keyClick(f.Edit1, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_emp"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos, (QStringList{u"cdemp"_s, u"deemp"_s, u"apelido"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"Codigo"_s, u"Empresa"_s, u"Apelido"_s}));
    EXPECT_EQ(f.Edit1->text(), u"1"_s);
    EXPECT_EQ(f.lbemp->text(), u"COMERCIO DE MATERIAIS DE CONST - NORTE"_s);

    digitar(f.ini, u"20032024"_s);
    digitar(f.fin, u"20032024"_s);
    f.Button2->click();
    ASSERT_EQ(coluna(f.DBGrid1, 0), (QStringList{u"6002"_s, u"6005"_s, u"6007"_s}));
    f.DBGrid1->setCurrentCell(1, 0);
    f.BitBtn5->click();
    EXPECT_EQ(entregue, 6005);
    EXPECT_EQ(coluna(f.DBGrid1, 0), (QStringList{u"6002"_s, u"6007"_s})) << "read again once billed";
    EXPECT_EQ(f.lbdocs->text(), u"2"_s);

    // An impossible date is named and the list stays empty.
    digitar(f.ini, u"31022024"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.Button2->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"31/02/2024"_s)) << caixas.texts().first().toStdString();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_EQ(f.lbdocs->text(), u"0"_s);
}

VX_DB_TEST_SUITE(TitleCheckScreenTest);

} // namespace
} // namespace vx::test

#include "TitleCheckScreenTest.moc"
