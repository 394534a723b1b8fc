#include "core/db/ConnectionFile.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_ConsGiroItens.h"
#include "stock/forms/TF_ConsMovEstDoc.h"
#include "stock/forms/TF_ImpReq.h"
#include "stock/forms/TF_NfsTransf.h"
#include "stock/forms/TF_PropItens.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/DireitosDoUsuario.h"
#include "fiscal/nfe/emissao/CadastrosDaNota.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "stock/forms/TF_ReqVendas.h"
#include "stock/forms/Tf_baixaprod.h"
#include "stock/forms/Tf_Invent.h"
#include "stock/forms/Tf_MovEst.h"
#include "stock/forms/Tf_TransfLojas.h"
#include "stock/forms/Tfrmconfirmartransf.h"
#include "stock/forms/Tfrmconfusu.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "stock/inventory/TextoDoEstoque.h"
#include "core/report/Renderer.h"
#include "core/ui/TStyles.h"
#include "core/util/PasswordHash.h"
#include "core/util/VendrixHome.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/ConsultaPorTecla.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/DigitacaoNaGrade.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The page's text lines, blanks folded, empty lines left out.
QStringList linhasDoPdf(const QString &pdftotext, const QString &arquivo)
{
    QStringList linhas;
    for (const QString &l : programOutput(pdftotext, {u"-layout"_s, arquivo, u"-"_s}).split(u'\n'))
        if (!l.simplified().isEmpty())
            linhas << l.simplified();
    return linhas;
}

// The items of a combo box, in order.
QStringList textosDaCaixa(const QComboBox *caixa)
{
    QStringList r;
    for (int i = 0; i < caixa->count(); ++i)
        r << caixa->itemText(i);
    return r;
}

class StockScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetAPELIDO(u"CENTRO"_s);
        db().command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('CAIXA1', 1), ('CAIXA1', 2)"_s);
    }
    // Order 500 of store 1 in production with the lines given (columns and
    // VALUES of T_ITSVEN), loaded into the write-off screen by its number.
    void carregarOrdemDeProducao(stock::Tf_baixaprod &f, const QString &linhas)
    {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STPROD, STATUS_V) VALUES (500, 1, 'S', 'A')"_s);
        db().command(u"INSERT INTO T_ITSVEN "_s + linhas);
        f.show();
        QApplication::setActiveWindow(&f);
        digitar(f.nrdoc, u"500"_s);
    }
    // The products active; two of flour sold by a registered salesperson on
    // the test's day (order 600 of store 1).
    void venderFarinhaNoDia()
    {
        db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (1, 'ANA')"_s);
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, CDVEN_V) VALUES "
                     "(600, 1, '2026-05-04 09:00:00', 'E', 1)"_s);
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                     "(600, 1, 1, 10, 1, 2, 'S')"_s);
    }
    // The observation typed and the write-off confirmed, the print left out.
    void concluirSemImprimir(stock::Tf_baixaprod &f, const QString &observacao)
    {
        f.mobs->setFocus();
        QTest::keyClicks(f.mobs, observacao);
        f.CheckBox1->setChecked(false);
        caixas.answer(u"Sim"_s);
        f.btConcluir->click();
    }
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // A transfer of flour from store 1 to `destino`, concluded by JOAO
    // without the screen; its number.
    qint64 enviarFarinha(qint64 destino, const char *qtde)
    {
        stock::NovaTransferencia t;
        t.origem = 1;
        t.destino = destino;
        stock::LinhaDaTransferencia l;
        l.cditem = 10;
        l.qtde = c(qtde);
        t.linhas << l;
        return stock::ConcluirTransferencia(db(), t, {1, u"JOAO"_s, u"JOAO"_s, u"PC"_s, u"1"_s}, relogio);
    }
    // A new transfer to store 2 of flour, `qtde` typed in its line.
    void novaTransferenciaDeFarinha(stock::Tf_TransfLojas &t, const QString &qtde)
    {
        t.btNova->click();
        t.emp2->setCurrentIndex(t.emp2->findText(u"002 - CENTRO SUL"_s));
        dialogos.resposta = u"10"_s;
        t.btMais->click();
        ASSERT_EQ(t.Lista().size(), 1);
        DigitarNaCelula(t.t_ven, 0, 1, qtde);
    }
};

TEST_P(StockScreenTest, MovementEntryTypedByKeysPostsTheDocument)
{
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // Without the right to move other companies' stock only the logged one.
    EXPECT_EQ(f.cbemp->count(), 1);
    EXPECT_EQ(f.cbemp->currentText(), u"001 - CENTRO"_s);
    // The destinations are the user's companies all the same.
    EXPECT_EQ(textosDaCaixa(f.ComboBox2), (QStringList{u"001 - CENTRO"_s, u"002 - CENTRO SUL"_s}));
    EXPECT_EQ(f.tipo->currentText(), u"SAIDA"_s);
    EXPECT_FALSE(f.CheckBox1->isEnabled());
    f.tipo->setCurrentIndex(0);

    digitar(f.edtItem, u"10"_s);
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.grade->item(0, 4)->text(), u"FARINHA"_s);
    EXPECT_EQ(f.grade->item(0, 6)->text(), u"10"_s);
    // Found by code, the line takes the product's cost.
    EXPECT_EQ(f.Lista().first().movimento.preco, c("5"));
    DigitarNaCelula(f.grade, 0, 1, u"2,5"_s);
    EXPECT_EQ(f.Lista().first().movimento.qtde, c("2.5"));
    // A "." typed in a value cell is the decimal comma, not a thousands mark.
    DigitarNaCelula(f.grade, 0, 1, u"2.5"_s);
    EXPECT_EQ(f.Lista().first().movimento.qtde, c("2.5"));
    DigitarNaCelula(f.grade, 0, 7, u"5.0"_s);
    EXPECT_EQ(f.Lista().first().movimento.preco, c("5"));

    caixas.answer(u"OK"_s);
    digitar(f.edtItem, u"10"_s);
    EXPECT_EQ(caixas.texts().last(), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(f.Lista().size(), 1);
    // The screws have no balance row at the logged company.
    caixas.answer(u"OK"_s);
    digitar(f.edtItem, u"7890000000301"_s);
    EXPECT_EQ(caixas.texts().last(), u"Produto não encontrado!"_s);
    EXPECT_EQ(f.Lista().size(), 1);

    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    EXPECT_EQ(saldo(1, 10), c("12.5"));
    EXPECT_EQ(movimentos(10), QStringList{u"E C 2.50 10.00 1 -"_s});
    EXPECT_TRUE(f.Lista().isEmpty());
    ASSERT_FALSE(dialogos.impressoes.isEmpty());
    EXPECT_EQ(dialogos.titulos.last(), u"Selecione a Impressora"_s);
    EXPECT_TRUE(dialogos.linhas.at(1).contains(u"ENTRADA DE ESTOQUE Nr -"_s)) << dialogos.linhas.at(1).toStdString();
    EXPECT_EQ(dialogos.linhas.at(3).trimmed(), u"POR COMPRA"_s);
}

// The product of "+" (and of F2 in the grid) is a code put into a line,
// which the posting rule values by the direction: the purchase value on an
// entry, the sale price on an exit; a code typed in the search box takes
// the product's cost.
TEST_P(StockScreenTest, MovementLineValueFollowsTheWayTheProductCame)
{
    const struct
    {
        const char *caso;
        int direcao; // 0 ENTRADA, 1 SAIDA
        const char *como, *valor;
    } casos[] = {{"plus on an entry takes the purchase value", 0, "+", "4"},
                 {"plus on an exit takes the sale price", 1, "+", "10"},
                 {"F2 on an entry takes the purchase value", 0, "F2", "4"},
                 {"F2 on an exit takes the sale price", 1, "F2", "10"},
                 {"a typed code on an entry takes the cost", 0, "10", "5"},
                 {"a typed code on an exit takes the cost", 1, "10", "5"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        stock::Tf_MovEst f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        f.tipo->setCurrentIndex(k.direcao);
        dialogos.resposta = u"10"_s;
        const QString como = QString::fromLatin1(k.como);
        if (como == u"+") {
            f.btMais->click();
        } else if (como == u"F2") {
            f.grade->setFocus();
            QTest::keyClick(f.grade, Qt::Key_F2);
        } else {
            digitar(f.edtItem, como);
        }
        ASSERT_EQ(f.Lista().size(), 1);
        EXPECT_EQ(f.Lista().first().movimento.cditem, 10);
        EXPECT_EQ(f.grade->item(0, 4)->text(), u"FARINHA"_s);
        EXPECT_EQ(f.Lista().first().movimento.preco, c(k.valor));
        EXPECT_EQ(f.grade->item(0, 7)->text(), c(k.valor).toString(2));
    }
}

// The search box by description (the lookup with the balance, searching the
// typed text at once; an empty Enter repeats it), the reference under the
// grid, the grid's removal keys and the "-" button on an empty list, and the
// departments by their description.
TEST_P(StockScreenTest, MovementSearchByDescriptionReferenceAndRemovalKeys)
{
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = 'FAR-01' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = 'BL-20' WHERE CDITEM = 20"_s);
    db().command(u"INSERT INTO T_SUBDEP (CDSBDEP, DESBDEP) VALUES (1, 'VITRINE'), (2, 'DEPOSITO')"_s);
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(textosDaCaixa(f.dep), (QStringList{u"002 - DEPOSITO"_s, u"001 - VITRINE"_s}));
    EXPECT_EQ(f.dep->currentIndex(), 0);

    dialogos.resposta = u"10"_s;
    digitar(f.edtItem, u"farinha"_s);
    ASSERT_EQ(f.Lista().size(), 1);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    const shell::PedidoDeConsulta p = dialogos.pedidos.last();
    EXPECT_EQ(p.tabela, u"ViewSaldoEstPorEmp"_s);
    EXPECT_TRUE(p.campos.contains(u"SaldoLocal"_s));
    EXPECT_EQ(p.titulos.at(p.campos.indexOf(u"SaldoLocal"_s)), u"Saldo"_s);
    EXPECT_EQ(p.termo, u"farinha"_s);
    EXPECT_TRUE(p.executar);
    EXPECT_TRUE(f.edtItem->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.edtItem);
    // An empty Enter searches the last description again.
    dialogos.resposta = u"20"_s;
    digitar(f.edtItem, QString());
    ASSERT_EQ(f.Lista().size(), 2);
    EXPECT_EQ(dialogos.pedidos.last().termo, u"farinha"_s);
    EXPECT_EQ(f.Lista().at(1).movimento.cditem, 20);

    f.grade->setCurrentCell(0, 0);
    EXPECT_EQ(f.lblRef->text(), u"Ref.: FAR-01"_s);
    f.grade->setCurrentCell(1, 0);
    EXPECT_EQ(f.lblRef->text(), u"Ref.: BL-20"_s);

    f.grade->setFocus();
    f.grade->setCurrentCell(0, 0);
    QTest::keyClick(f.grade, Qt::Key_Delete);
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.Lista().first().movimento.cditem, 20);
    QTest::keyClicks(f.grade, u"-"_s);
    EXPECT_TRUE(f.Lista().isEmpty());
    caixas.answer(u"OK"_s);
    f.btMenos->click();
    EXPECT_EQ(caixas.texts().last(), u"Nenhum registro encontrado!"_s);
}

// Ticking "Transferência" in a database of one company is refused with its
// message and the box cleared; with more, the direction becomes an exit
// without rebuilding the entry's reasons, the destination shows on "ENTRADA"
// and takes the focus; clearing the box hides it.
TEST_P(StockScreenTest, TheTransferBoxNeedsAnotherCompanyAndShowsTheDestination)
{
    contexto.habilitados.insert(u"Transferenciaentrelojas1"_s);
    {
        stock::Tf_MovEst f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.CheckBox1->isEnabled());
        f.tipo->setCurrentIndex(0);
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
        EXPECT_TRUE(f.CheckBox1->isChecked());
        EXPECT_EQ(f.tipo->currentText(), u"SAIDA"_s);
        EXPECT_EQ(f.motivos->button(0)->text(), u"Compra"_s);
        EXPECT_TRUE(f.painelDestino->isVisible());
        EXPECT_EQ(f.tipoDestino->currentText(), u"ENTRADA"_s);
        EXPECT_TRUE(f.ComboBox2->hasFocus());
        f.ComboBox2->setCurrentIndex(1);
        QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
        EXPECT_FALSE(f.CheckBox1->isChecked());
        EXPECT_FALSE(f.painelDestino->isVisible());
    }
    // Each other company out, with all that hangs on it.
    for (const char *tabela : {"T_SALDOIT", "T_CUSTOCID", "T_USERE"})
        db().command(u"DELETE FROM "_s + QString::fromLatin1(tabela) + u" WHERE "_s +
                     (QString::fromLatin1(tabela) == u"T_USERE" ? u"CODEMP"_s : u"CDEMP"_s) + u" <> 1"_s);
    db().command(u"DELETE FROM T_EMP WHERE CDEMP <> 1"_s);
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Não se pode fazer transferência com a mesma Empresa!"_s});
    EXPECT_FALSE(f.CheckBox1->isChecked());
    EXPECT_FALSE(f.painelDestino->isVisible());
}

// Reason "Produção": leaving the document's number brings the order's open
// lines with what is still to enter (asked less the production entries
// already posted for it) at the sale price; a cancelled line and one not
// for stock stay out.
TEST_P(StockScreenTest, AProductionEntryBringsWhatTheOrderStillHasToEnter)
{
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, ST, STATUS_IV) "
                 "VALUES (500, 1, 1, 10, 1, 4, 'S', 'A'), (500, 1, 1, 20, 1, 2, 'S', 'C'), "
                 "(500, 1, 1, 30, 1, 7, 'N', 'A'), (501, 1, 1, 20, 1, 9, 'S', 'A')"_s);
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.tipo->setCurrentIndex(0);
    f.motivos->button(3)->click();
    ASSERT_EQ(f.motivos->checkedButton()->text(), u"Produção"_s);
    for (const char *falta : {"4", "3"}) {
        SCOPED_TRACE(falta);
        digitar(f.edtNumDoc, u"500"_s);
        ASSERT_EQ(f.Lista().size(), 1);
        EXPECT_EQ(f.Lista().first().movimento.cditem, 10);
        EXPECT_EQ(f.Lista().first().movimento.qtde, c(falta));
        EXPECT_EQ(f.Lista().first().movimento.preco, c("10"));
        EXPECT_EQ(f.grade->item(0, 4)->text(), u"FARINHA"_s);
        // One enters now: the next time the order has one less to enter.
        DigitarNaCelula(f.grade, 0, 1, u"1"_s);
        f.edtNumDoc->setText(u"500"_s);
        caixas.answer(u"Sim"_s);
        f.btConcluir->click();
        ASSERT_TRUE(f.Lista().isEmpty());
    }
    EXPECT_EQ(movimentos(10), (QStringList{u"E P 1.00 10.00 1 500"_s, u"E P 1.00 11.00 1 500"_s}));
}

// With the right to move other companies' stock the company box lists the
// user's companies; ticking "Transferência" on an entry keeps the entry's
// reasons, and "Transferencia" among them posts the exit and the
// destination's entry, both of kind "F".
TEST_P(StockScreenTest, ATransferTickedOnAnEntryPostsUnderTheChosenReason)
{
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"AutorizTransfLojaseDep"_s});
    contexto.habilitados.insert(u"Transferenciaentrelojas1"_s);
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.cbemp->count(), 2);
    EXPECT_EQ(f.cbemp->itemText(0), u"001 - CENTRO"_s);
    EXPECT_EQ(f.cbemp->itemText(1), u"002 - CENTRO SUL"_s);
    ASSERT_TRUE(f.CheckBox1->isEnabled());
    f.tipo->setCurrentIndex(0);
    QAbstractButton *transferencia = nullptr;
    for (QAbstractButton *b : f.motivos->buttons())
        if (b->text() == u"Transferencia")
            transferencia = b;
    ASSERT_NE(transferencia, nullptr);
    transferencia->click();
    QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(f.CheckBox1->isChecked());
    EXPECT_EQ(f.tipo->currentText(), u"SAIDA"_s);
    EXPECT_TRUE(transferencia->isChecked());
    f.ComboBox2->setCurrentIndex(f.ComboBox2->findText(u"002 - CENTRO SUL"_s));
    f.edtNumDoc->setText(u"640"_s);
    digitar(f.edtItem, u"10"_s);
    DigitarNaCelula(f.grade, 0, 1, u"2"_s);
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    EXPECT_TRUE(f.Lista().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(movimentos(10), (QStringList{u"S F 2.00 10.00 1 640"_s, u"E F 2.00 3.00 2 640"_s}));
    EXPECT_EQ(saldo(1, 10), c("8"));
    EXPECT_EQ(saldo(2, 10), c("5"));
    ASSERT_FALSE(dialogos.linhas.isEmpty());
    EXPECT_TRUE(dialogos.linhas.contains(u"TRANSF PARA EMP: 002 - CENTRO SUL"_s)) << dialogos.linhas.join(u"\n"_s).toStdString();
}

// A transfer's destination equal to the company moving the stock is
// refused when it is chosen and again when the box is left with it, the
// focus going back to the destination; another company passes quietly.
TEST_P(StockScreenTest, ATransferToTheCompanyItselfIsRefusedWhenChosenAndWhenLeft)
{
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"AutorizTransfLojaseDep"_s});
    contexto.habilitados.insert(u"Transferenciaentrelojas1"_s);
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // With the right, the companies linked to the user, as the destinations are.
    EXPECT_EQ(textosDaCaixa(f.cbemp), (QStringList{u"001 - CENTRO"_s, u"002 - CENTRO SUL"_s}));
    EXPECT_EQ(textosDaCaixa(f.ComboBox2), textosDaCaixa(f.cbemp));
    QTest::mouseClick(f.CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(f.CheckBox1->isChecked());
    ASSERT_TRUE(f.ComboBox2->hasFocus());
    const QString mensagem = u"A entrada não pode ser feita para mesma Empresa!"_s;
    const int mesma = f.ComboBox2->findText(f.cbemp->currentText());
    ASSERT_EQ(mesma, 0);
    ASSERT_GT(f.ComboBox2->count(), 1);

    f.ComboBox2->setCurrentIndex(1);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.ComboBox2, Qt::Key_Up);
    ASSERT_EQ(f.ComboBox2->currentIndex(), mesma);
    EXPECT_EQ(caixas.texts(), QStringList{mensagem});
    EXPECT_TRUE(f.ComboBox2->hasFocus());

    caixas.answer(u"OK"_s);
    QTest::keyClick(f.ComboBox2, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), (QStringList{mensagem, mensagem}));
    EXPECT_TRUE(f.ComboBox2->hasFocus());

    f.ComboBox2->setCurrentIndex(1);
    QTest::keyClick(f.ComboBox2, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().size(), 2);
    EXPECT_FALSE(f.ComboBox2->hasFocus());
}

// The reasons follow the direction, four of each, the first one chosen;
// choosing the same direction again in its list goes back to the first.
TEST_P(StockScreenTest, TheDirectionChosenStartsFromItsFirstReason)
{
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto motivos = [&f] {
        QStringList r;
        for (QAbstractButton *b : f.motivos->buttons())
            r << b->text() + (b->isChecked() ? u"*"_s : QString());
        return r;
    };
    ASSERT_EQ(f.tipo->currentText(), u"SAIDA"_s);
    EXPECT_EQ(motivos(), (QStringList{u"Consumo*"_s, u"Ordem de Produção"_s, u"Inventário"_s, u"Avaria"_s}));
    f.motivos->button(3)->click();
    f.tipo->setFocus();
    f.tipo->showPopup();
    ASSERT_TRUE(f.tipo->view()->isVisible());
    QTest::keyClick(f.tipo->view(), Qt::Key_Return);
    EXPECT_EQ(f.tipo->currentText(), u"SAIDA"_s);
    EXPECT_EQ(motivos(), (QStringList{u"Consumo*"_s, u"Ordem de Produção"_s, u"Inventário"_s, u"Avaria"_s}));
    QTest::keyClick(f.tipo, Qt::Key_Up);
    EXPECT_EQ(f.tipo->currentText(), u"ENTRADA"_s);
    EXPECT_EQ(motivos(), (QStringList{u"Compra*"_s, u"Inventário"_s, u"Transferencia"_s, u"Produção"_s}));
}

TEST_P(StockScreenTest, MovementEntryKeepsTheListWhenThePostingFails)
{
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.edtItem, u"10"_s);
    DigitarNaCelula(f.grade, 0, 1, u"3"_s);
    // Kept unchecked: the graphic report goes to a PDF file.
    f.CheckBox2->setChecked(false);
    injectFailure(db(), u"T_MOVEST"_s, u"INSERT"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btConcluir->click();
    EXPECT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(saldo(1, 10), c("10"));
    EXPECT_EQ(movimentosNoTotal(), 0);
    removeInjectedFailure(db(), u"T_MOVEST"_s);
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    EXPECT_EQ(saldo(1, 10), c("7"));
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_EQ(caixas.opened().first(), VendrixHome::file(u"Relatorio.pdf"_s));
    QFile pdf(caixas.opened().first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// A document posted without a number shows none on its page: the number
// made of the last posting is the text printouts' own.
TEST_P(StockScreenTest, TheMovementReportShowsTheDocumentNumberAsTyped)
{
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.CheckBox2->setChecked(false);
    for (const char *numero : {"", "4471"}) {
        SCOPED_TRACE(numero);
        f.edtNumDoc->setText(QString::fromLatin1(numero));
        digitar(f.edtItem, u"10"_s);
        DigitarNaCelula(f.grade, 0, 1, u"3"_s);
        caixas.answer(u"Sim"_s);
        f.btConcluir->click();
        ASSERT_FALSE(caixas.opened().isEmpty());
        const QStringList linhas = linhasDoPdf(u"pdftotext"_s, caixas.opened().last());
        QString documento;
        for (const QString &l : linhas)
            if (l.contains(u"DOCUMENTO:"_s))
                documento = l.simplified();
        const QString esperado = QString::fromLatin1(numero).isEmpty() ? u"DOCUMENTO:"_s
                                                                        : u"DOCUMENTO: "_s + QString::fromLatin1(numero);
        EXPECT_TRUE(documento.startsWith(esperado + u' ') || documento == esperado) << documento.toStdString();
        EXPECT_FALSE(documento.contains(u"-00"_s)) << documento.toStdString();
    }
}

// The preview is "Relatorio.pdf" in the home, the next printout in its
// place; a machine with no PDF viewer is told where the file went.
TEST_P(StockScreenTest, TheMovementReportReplacesRelatorioPdfAndSaysWhereItIsWithoutAViewer)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'MOINHO NORTE', QTEMBITEM = 25 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'DOCES FINOS', QTEMBITEM = 6 WHERE CDITEM = 20"_s);
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.CheckBox2->setChecked(false);
    const struct
    {
        const char *codigo, *qtde, *linha;
    } vezes[] = {{"10", "3", "000010 3 KG 25 FARINHA MOINHO NORTE"}, {"20", "2", "000020 2 UN 6 BOLO DOCES FINOS"}};
    QStringList textos;
    for (const auto &vez : vezes) {
        digitar(f.edtItem, QString::fromLatin1(vez.codigo));
        DigitarNaCelula(f.grade, 0, 1, QString::fromLatin1(vez.qtde));
        caixas.answer(u"Sim"_s);
        if (&vez == &vezes[1]) {
            caixas.setOpensFiles(false);
            caixas.answer(u"OK"_s);
        }
        f.btConcluir->click();
        ASSERT_FALSE(caixas.opened().isEmpty());
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened().last(), u"-"_s});
        ASSERT_TRUE(p.waitForFinished(30000));
        textos << QString::fromUtf8(p.readAllStandardOutput()).simplified();
        EXPECT_TRUE(textos.last().contains(QString::fromLatin1(vez.linha))) << textos.last().toStdString();
    }
    ASSERT_EQ(caixas.opened().size(), 2);
    EXPECT_EQ(caixas.opened().at(0), VendrixHome::file(u"Relatorio.pdf"_s));
    EXPECT_EQ(caixas.opened().at(1), caixas.opened().at(0));
    // The second document's file took the place of the first.
    EXPECT_FALSE(textos.at(1).contains(u"FARINHA"_s)) << textos.at(1).toStdString();
    EXPECT_EQ(QDir(VendrixHome::path()).entryList({u"*.pdf"_s}), QStringList{u"Relatorio.pdf"_s});
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"Nenhum programa abriu o arquivo. Ele foi gravado em:\n"_s
                                         + QDir::toNativeSeparators(caixas.opened().at(1)));
}


TEST_P(StockScreenTest, APostedDocumentIsImportedBackIntoTheList)
{
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edtNumDoc->setText(u"88"_s);
    digitar(f.edtItem, u"10"_s);
    DigitarNaCelula(f.grade, 0, 1, u"3"_s);
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    ASSERT_TRUE(f.Lista().isEmpty());
    modais.expect([](QWidget *w) {
        auto *c = dynamic_cast<stock::TF_ConsMovEstDoc *>(w);
        ASSERT_NE(c, nullptr);
        c->PageControl1->setCurrentIndex(1);
        c->Ok();
        ASSERT_EQ(c->Documentos().size(), 1);
        EXPECT_EQ(c->gradeSaidas->item(0, 2)->text(), u"88"_s);
        c->Importar();
    });
    f.btConsultar->click();
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.Lista().first().movimento.cditem, 10);
    EXPECT_EQ(f.Lista().first().movimento.qtde, c("3"));
    EXPECT_EQ(f.Lista().first().movimento.preco, c("5"));
}

// Each tab keeps the documents of its own query: after both were asked,
// the entry chosen on "Entradas" is the one whose items come.
TEST_P(StockScreenTest, TheConsultedDocumentIsTheOneOfTheTabItIsChosenOn)
{
    {
        stock::Tf_MovEst f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        const struct
        {
            int direcao;
            const char *numero, *codigo, *qtde;
        } documentos[] = {{0, "71", "10", "3"}, {1, "72", "20", "2"}, {1, "73", "10", "1"}};
        for (const auto &d : documentos) {
            f.tipo->setCurrentIndex(d.direcao);
            f.edtNumDoc->setText(QString::fromLatin1(d.numero));
            digitar(f.edtItem, QString::fromLatin1(d.codigo));
            DigitarNaCelula(f.grade, 0, 1, QString::fromLatin1(d.qtde));
            caixas.answer(u"Sim"_s);
            f.btConcluir->click();
            ASSERT_TRUE(f.Lista().isEmpty());
        }
    }
    QList<stock::ItemDoDocumento> importados;
    stock::TF_ConsMovEstDoc consulta(contexto);
    consulta.importar = [&](const QList<stock::ItemDoDocumento> &itens) { importados = itens; };
    consulta.show();
    consulta.PageControl1->setCurrentIndex(0);
    consulta.Ok();
    ASSERT_EQ(consulta.gradeEntradas->rowCount(), 1);
    consulta.PageControl1->setCurrentIndex(1);
    consulta.Ok();
    ASSERT_EQ(consulta.gradeSaidas->rowCount(), 2);
    EXPECT_EQ(consulta.gradeSaidas->item(0, 2)->text(), u"73"_s);
    consulta.PageControl1->setCurrentIndex(0);
    ASSERT_EQ(consulta.Documentos().size(), 1);
    consulta.gradeEntradas->setCurrentCell(0, 0);
    EXPECT_EQ(consulta.gradeEntradas->item(0, 2)->text(), u"71"_s);
    modais.expect([](QWidget *w) {
        auto *itens = dynamic_cast<stock::TF_ItensMovEst *>(w);
        ASSERT_NE(itens, nullptr);
        ASSERT_EQ(itens->grade->rowCount(), 1);
        EXPECT_EQ(itens->grade->item(0, 0)->text(), u"10"_s);
        EXPECT_EQ(itens->grade->item(0, 3)->text(), u"3"_s);
        itens->accept();
    });
    consulta.btItens->click();
    consulta.Importar();
    ASSERT_EQ(importados.size(), 1);
    EXPECT_EQ(importados.first().cditem, 10);
    EXPECT_EQ(importados.first().qtde, c("3"));
}

TEST_P(StockScreenTest, CountTypedByKeysEndsAtTheCountAndSavesItsList)
{
    contexto.sessao.administrador = true;
    stock::Tf_Invent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(f.BitBtn2->isEnabled());
    EXPECT_EQ(f.CheckBox2->text(), u"Ocultar Indisponíveis Para Venda"_s);
    EXPECT_EQ(f.cbemp->currentText(), u"1"_s);
    f.deitem->setText(u"FARI"_s);
    f.SpeedButton1->click();
    f.SpeedButton1->click();
    // Searched twice, the product stands once.
    ASSERT_EQ(f.Lista().tamanho(), 1);
    // A "." typed in the count is the decimal comma: 11.5 is not 115.
    DigitarNaCelula(f.DBGrid1, 0, 6, u"11.5"_s);
    EXPECT_EQ(f.Lista().linhas().first().contagem, c("11.5"));
    DigitarNaCelula(f.DBGrid1, 0, 6, u"12"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 7)->text(), u"2"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 8)->text(), QString());

    f.SalvarLista(u"contagem.txt"_s);
    EXPECT_TRUE(QFile::exists(home.path() + u"/CONTAGEM.TXT"_s));

    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Contagem de inventário concluída com êxito!"_s);
    EXPECT_EQ(saldo(1, 10), c("12"));
    EXPECT_EQ(f.Lista().tamanho(), 0);
    ASSERT_EQ(caixas.opened().size(), 1);

    // The saved list comes back with today's balance as its count.
    caixas.answer(u"OK"_s);
    f.ImportarLista(home.path() + u"/CONTAGEM.TXT"_s);
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!!!"_s);
    ASSERT_EQ(f.Lista().tamanho(), 1);
    EXPECT_EQ(f.Lista().linhas().first().contagem, c("12"));
}

// The counting sheet and the count report, read back from their PDFs: the
// report names the counted company (its trade name, else its name) and the
// count's number, and lists every row of the list or, unticked, the
// products posted with the quantity counted.
TEST_P(StockScreenTest, CountPrintoutsReadBackFromTheirPdfs)
{
    db().command(u"UPDATE T_EMP SET FANTEMP = '' WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_EMP SET FANTEMP = 'SUL FANTASIA' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'MOINHO' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'DOCE LAR' WHERE CDITEM = 20"_s);
    contexto.sessao.administrador = true;
    stock::Tf_Invent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto texto = [](const QString &pdf) {
        return programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).split(u'\n');
    };
    auto temLinha = [](const QStringList &linhas, const QStringList &palavras) {
        for (const QString &l : linhas) {
            const QStringList naLinha = l.simplified().split(u' ');
            bool todas = true;
            qsizetype desde = 0;
            for (const QString &p : palavras) {
                const qsizetype i = naLinha.indexOf(p, desde);
                if (i < 0) {
                    todas = false;
                    break;
                }
                desde = i + 1;
            }
            if (todas)
                return true;
        }
        return false;
    };
    struct Caso
    {
        const char *regra;
        QString empresa;
        bool todos;
        QString nomeEsperado;
        QList<QStringList> linhas;
        QString itens;
    } casos[] = {
        {"every row, store 1 by its name", u"1"_s, true, u"LOJA MATRIZ"_s,
         {{u"20"_s, u"BOLO"_s, u"UN"_s, u"DOCE"_s, u"LAR"_s, u"5,00"_s},
          {u"10"_s, u"FARINHA"_s, u"KG"_s, u"MOINHO"_s, u"12,00"_s}},
         u"2"_s},
        {"the posted products only, store 2 by its trade name", u"2"_s, false, u"SUL FANTASIA"_s,
         {{u"10"_s, u"FARINHA"_s, u"KG"_s, u"MOINHO"_s, u"12,00"_s}},
         u"1"_s},
    };
    int numero = 0;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        f.cbemp->setCurrentIndex(f.cbemp->findText(k.empresa));
        f.deitem->setText(u"BOLO"_s);
        f.SpeedButton1->click();
        f.deitem->setText(u"FARI"_s);
        f.SpeedButton1->click();
        ASSERT_EQ(f.Lista().tamanho(), 2);
        const int farinha = f.Lista().indiceDe(10);
        DigitarNaCelula(f.DBGrid1, farinha, 6, u"12"_s);
        DigitarNaCelula(f.DBGrid1, 1 - farinha, 6, f.DBGrid1->item(1 - farinha, 5)->text());

        f.BitBtn1->click();
        ASSERT_FALSE(caixas.opened().isEmpty());
        // Both printouts replace the one "Relatorio.pdf" of the home.
        EXPECT_EQ(caixas.opened().last(), VendrixHome::file(u"Relatorio.pdf"_s));
        const QStringList folha = texto(caixas.opened().last());
        const QString juntas = folha.join(u'\n');
        EXPECT_TRUE(temLinha(folha, {u"Contagem"_s, u"de"_s, u"Estoque"_s})) << juntas.toStdString();
        EXPECT_TRUE(temLinha(folha, {u"Impresso"_s, u"em:"_s, u"04/05/2026"_s})) << juntas.toStdString();
        EXPECT_TRUE(temLinha(folha, {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Contagem"_s}))
            << juntas.toStdString();
        EXPECT_TRUE(temLinha(folha, {u"10"_s, u"FARINHA"_s, u"KG"_s, u"MOINHO"_s})) << juntas.toStdString();
        EXPECT_TRUE(temLinha(folha, {u"Ítens:"_s, u"2"_s})) << juntas.toStdString();
        EXPECT_TRUE(temLinha(folha, {u"Sistema"_s, u"Vendrix"_s})) << juntas.toStdString();

        f.CheckBox3->setChecked(k.todos);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        const qsizetype abertos = caixas.opened().size();
        f.BitBtn2->click();
        ASSERT_EQ(caixas.opened().size(), abertos + 1);
        ++numero;
        EXPECT_EQ(caixas.opened().last(), VendrixHome::file(u"Relatorio.pdf"_s));
        const QStringList relatorio = texto(caixas.opened().last());
        const QString todo = relatorio.join(u'\n');
        EXPECT_TRUE(temLinha(relatorio, {u"Relatório"_s, u"de"_s, u"Contagem"_s, u"de"_s, u"Estoque"_s}))
            << todo.toStdString();
        EXPECT_TRUE(temLinha(relatorio, {u"Impresso"_s, u"em:"_s, u"04/05/2026"_s})) << todo.toStdString();
        EXPECT_TRUE(temLinha(relatorio, QStringList{u"Empresa:"_s} + k.nomeEsperado.split(u' ')))
            << todo.toStdString();
        EXPECT_TRUE(temLinha(relatorio, {u"Contagem"_s, u"N.:"_s, QString::number(numero)})) << todo.toStdString();
        EXPECT_TRUE(temLinha(relatorio, {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Contagem"_s}))
            << todo.toStdString();
        for (const QStringList &l : k.linhas)
            EXPECT_TRUE(temLinha(relatorio, l)) << l.join(u' ').toStdString() << "\n" << todo.toStdString();
        EXPECT_EQ(temLinha(relatorio, {u"20"_s, u"BOLO"_s}), k.todos) << todo.toStdString();
        EXPECT_TRUE(temLinha(relatorio, {u"Ítens:"_s, k.itens})) << todo.toStdString();
        EXPECT_TRUE(temLinha(relatorio, {u"Data:"_s, u"______/______/________"_s})) << todo.toStdString();
        EXPECT_TRUE(temLinha(relatorio, {u"Responsável"_s})) << todo.toStdString();
        EXPECT_TRUE(temLinha(relatorio, {u"Sistema"_s, u"Vendrix"_s})) << todo.toStdString();
    }
}

// "Concluir" is for the holders of a right whose name begins with
// "LiberarConcluir" (stored in whatever case) and for administrators.
// The count's filters on the screen: a search that finds nothing asks for
// another and changes nothing; the supplier's name or "Código Inválido!";
// leaving the group lists its sub-groups; the sub-group and the supplier
// narrow the search; a change of store reads its balances into the counts
// typed; Delete, "Apagar" and "Limpar" empty the list; "Não" to the
// conclusion posts nothing.
TEST_P(StockScreenTest, CountFiltersAndStoreChangeOnTheScreen)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, DEFOR) VALUES (7, 'MOINHO DO NORTE'), (8, '   ')"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (4, 'MERCEARIA'), (5, 'PADARIA')"_s);
    db().command(u"INSERT INTO T_SUBGR (CDGRU, CDSUB, DESUB) VALUES (4, 12, 'GRAOS'), (4, 11, 'FARINHAS'), "
                 "(5, 13, 'BOLOS')"_s);
    db().command(u"UPDATE T_ITENS SET CDFOR = 7, CDGRUIT = 4, SUBGRU = 11 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET CDFOR = 8, CDGRUIT = 4, SUBGRU = 12 WHERE CDITEM IN (20, 30)"_s);
    contexto.sessao.administrador = true;
    stock::Tf_Invent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);

    caixas.answer(u"Não"_s);
    f.deitem->setText(u"NADA ASSIM"_s);
    f.SpeedButton1->click();
    EXPECT_EQ(caixas.texts().last(), u"Produto não disponível para venda, pesquisar outro?"_s);
    EXPECT_EQ(f.Lista().tamanho(), 0);
    f.deitem->clear();

    auto sairDoFornecedor = [&f](const QString &codigo) {
        f.Edit1->setFocus();
        f.Edit1->clear();
        QTest::keyClicks(f.Edit1, codigo);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    };
    caixas.answer(u"OK"_s);
    sairDoFornecedor(u"8"_s);
    EXPECT_EQ(caixas.texts().last(), u"Código Inválido!"_s) << "a supplier without a name";
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    sairDoFornecedor(u"7"_s);
    EXPECT_EQ(f.stFor->text(), u"MOINHO DO NORTE"_s);

    QStringList grupos;
    for (int i = 0; i < f.cbgrupo->count(); ++i)
        grupos << f.cbgrupo->itemText(i);
    EXPECT_EQ(grupos, (QStringList{QString(), u"004-MERCEARIA"_s, u"005-PADARIA"_s}));
    f.cbgrupo->setFocus();
    QTest::keyClick(f.cbgrupo, Qt::Key_Down);
    QStringList subgrupos;
    for (int i = 0; i < f.cbsubgrupo->count(); ++i)
        subgrupos << f.cbsubgrupo->itemText(i);
    EXPECT_EQ(subgrupos, (QStringList{QString(), u"011-FARINHAS"_s, u"012-GRAOS"_s}));

    // The supplier 7 and the sub-group of flours: the flour alone.
    f.cbsubgrupo->setCurrentIndex(1);
    f.SpeedButton1->click();
    ASSERT_EQ(f.Lista().tamanho(), 1);
    EXPECT_EQ(f.Lista().linhas().first().cditem, 10);
    EXPECT_EQ(f.lbItenscont->text(), u"1"_s);
    EXPECT_EQ(f.lbdeitem->text(), u"FARINHA"_s);
    // The sub-group of grains with no supplier: the cake and the screws.
    f.Edit1->clear();
    f.cbsubgrupo->setCurrentIndex(2);
    f.SpeedButton1->click();
    ASSERT_EQ(f.Lista().tamanho(), 3);
    EXPECT_EQ(f.lbItenscont->text(), u"3"_s);

    const int farinha = f.Lista().indiceDe(10);
    EXPECT_EQ(f.Lista().linhas().at(farinha).saldo, c("10"));
    DigitarNaCelula(f.DBGrid1, farinha, 6, u"12"_s);
    f.cbemp->setFocus();
    QTest::keyClick(f.cbemp, Qt::Key_Down);
    ASSERT_EQ(f.cbemp->currentText(), u"2"_s);
    EXPECT_EQ(f.Lista().linhas().at(farinha).saldo, c("3"));
    EXPECT_EQ(f.Lista().linhas().at(farinha).contagem, c("3")) << "the count typed gives way to the new balance";
    EXPECT_EQ(f.DBGrid1->item(farinha, 6)->text(), u"3"_s);
    EXPECT_EQ(f.DBGrid1->currentRow(), 0);

    caixas.answer(u"Não"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Confirma Conclusão do Inventário?"_s);
    EXPECT_EQ(movimentosNoTotal(), 0);

    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f.Lista().tamanho(), 2);
    f.DBGrid1->setCurrentCell(0, 0);
    f.BitBtn5->click();
    EXPECT_EQ(f.Lista().tamanho(), 1);
    EXPECT_EQ(f.BitBtn5->toolTip(), u"Use DEL para eliminar uma linha"_s);
    f.BitBtn4->click();
    EXPECT_EQ(f.Lista().tamanho(), 0);
    EXPECT_EQ(f.lbItenscont->text(), u"0"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(StockScreenTest, CountConclusionNeedsItsRightOrAnAdministrator)
{
    struct Caso
    {
        const char *regra;
        bool administrador;
        QStringList direitos;
        bool liberado;
    } casos[] = {
        {"no right", false, {}, false},
        {"another right only", false, {u"Inventrio1"_s, u"LiberarAlt"_s}, false},
        {"the menu's right", false, {u"LiberarConcluir"_s}, true},
        {"a right beginning with it", false, {u"LiberarConcluirInventario"_s}, true},
        {"an administrator", true, {}, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        contexto.sessao.administrador = k.administrador;
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, k.administrador, k.direitos);
        stock::Tf_Invent f(contexto);
        f.show();
        EXPECT_EQ(f.BitBtn2->isEnabled(), k.liberado);
    }
    // The right is granted in the users' screen under its own caption.
    const shell::ItemDoMenu *direito = shell::ItemDoMenuPorNome(u"LiberarConcluir");
    ASSERT_TRUE(direito);
    EXPECT_EQ(direito->caption, u"Liberar a conclusão do Inventário"_s);
    EXPECT_EQ(direito->tag, 2);
}

// The supplier and the product code each open their lookup by F2 in the box
// and by the "F2" button beside it; the choice lands in the box, which takes
// the focus, and a cancelled lookup leaves the box as it was.
TEST_P(StockScreenTest, CountLookupsOpenByF2AndByTheirButtons)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, DEFOR) VALUES (7, 'MOINHO SUL')"_s);
    stock::Tf_Invent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Caso
    {
        const char *regra;
        QLineEdit *caixa;
        QPushButton *botao; // null: F2 typed in the box
        QString tabela, resposta, esperado;
    } casos[] = {
        {"F2 in the supplier", f.Edit1, nullptr, u"t_for"_s, u"7"_s, u"7"_s},
        {"the supplier's button", f.Edit1, f.SpeedButton4, u"t_for"_s, u"7"_s, u"7"_s},
        {"the supplier's button cancelled", f.Edit1, f.SpeedButton4, u"t_for"_s, QString(), u"5"_s},
        {"F2 in the product code", f.Edit2, nullptr, u"t_itens"_s, u"20"_s, u"20"_s},
        {"the product code's button", f.Edit2, f.SpeedButton2, u"t_itens"_s, u"30"_s, u"30"_s},
        {"the product code's button cancelled", f.Edit2, f.SpeedButton2, u"t_itens"_s, QString(), u"5"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        const QSignalBlocker semSaida(k.caixa); // leaving the box is another rule
        k.caixa->setText(u"5"_s);
        if (k.botao)
            EXPECT_EQ(k.botao->text(), u"F2"_s);
        const auto pedido = ConsultarPorF2(dialogos, k.caixa, k.botao, k.resposta);
        ASSERT_TRUE(pedido.has_value());
        const shell::PedidoDeConsulta &p = *pedido;
        EXPECT_EQ(p.tabela, k.tabela);
        if (k.tabela == u"t_for")
            EXPECT_EQ(p.titulos, (QStringList{u"Nome"_s, u"Fantasia"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s}));
        else
            EXPECT_EQ(p.titulos, (QStringList{u"Nome"_s, u"Código"_s}));
        EXPECT_EQ(k.caixa->text(), k.esperado);
        EXPECT_EQ(QApplication::focusWidget(), k.caixa);
    }
    f.Edit1->clear();
    f.Edit2->clear();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter on a store row, its quantity typed, closes the dialog as "OK";
// on a row asked nothing it does not.
TEST_P(StockScreenTest, RequisitionDialogClosesByEnterOnARowWithAQuantity)
{
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    stock::TF_ReqVendas d(contexto, 10, 1, 1);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_EQ(d.Lojas().size(), 2);
    DigitarNaCelula(d.grade, 1, 2, u"2"_s);
    ASSERT_EQ(d.Lojas().at(1).sol, c("2"));
    ASSERT_TRUE(d.isVisible()) << "the Enter that ends the typing only posts it";
    d.grade->setFocus();
    d.grade->setCurrentCell(0, 2);
    QTest::keyClick(d.grade, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible()) << "the own store is asked nothing";
    d.grade->setCurrentCell(1, 2);
    QTest::keyClick(d.grade, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.Lojas().at(1).sol, c("2"));
}

// Opened from the formula grid (Tag 1), the dialog asks no authorisation
// yet still adds up what the stores were asked.
TEST_P(StockScreenTest, RequisitionFromTheFormulaGridAddsUpWhatIsAsked)
{
    db().command(u"UPDATE T_EMP SET CD = 'S', BLOQVENREM = 'S' WHERE CDEMP = 2"_s);
    contexto.empresa.setField(u"ESTLOCSN", u"S"_s);
    for (int tag : {1, 0}) {
        SCOPED_TRACE(tag);
        stock::TF_ReqVendas d(contexto, 10, 1, 1);
        d.setTag(tag);
        dialogos.liberacoes.clear();
        dialogos.liberacao.ok = true;
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_EQ(d.Lojas().size(), 2);
        DigitarNaCelula(d.grade, 0, 2, u"4"_s);
        DigitarNaCelula(d.grade, 1, 2, u"2,5"_s);
        EXPECT_EQ(d.Lojas().at(1).sol, c("2.5"));
        if (tag == 1) {
            EXPECT_TRUE(dialogos.liberacoes.isEmpty()) << "no authorisation from the formula grid";
            EXPECT_EQ(d.qtdePend(), c("6.5"));
        } else {
            EXPECT_EQ(dialogos.liberacoes.size(), 1) << "store 2 blocks remote sales";
        }
    }
}

// The minimum stock typed with a "." keeps its decimals.
TEST_P(StockScreenTest, MinimumStockTypedWithAPointIsADecimal)
{
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    stock::TF_PropItens f(contexto);
    EXPECT_TRUE(f.autoFillBackground());
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56)) << "the theme's background";
    f.setProperty("cditem", 10);
    f.setProperty("empitem", 1);
    f.setProperty("Tag", 1);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_GE(f.DBGrid1->rowCount(), 1);
    ASSERT_EQ(f.DBGrid1->item(0, 0)->text(), u"1"_s);
    DigitarNaCelula(f.DBGrid1, 0, 6, u"2.5"_s);
    EXPECT_EQ(caixas.shown().size(), 0);
    EXPECT_EQ(Currency::fromVariant(
                  db().scalar(u"SELECT ESTMIN FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = 10 AND EMPITEM = 1"_s)),
              c("2.5"));
}

// Every company in a row: its balance, what is reserved for it, what is left,
// the weight, the address and the minimum; a company without a balance row
// of the product shows no stock and nothing reserved.
TEST_P(StockScreenTest, StockByCompanyListsEveryCompanyAndWalksDownWithTheAddress)
{
    db().command(u"UPDATE T_ITENS SET PESOBR = 0.5 WHERE CDITEM = 10"_s);
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 10 AND CDEMP = 3"_s);
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, EMPSOLIC, QTDE, ST) VALUES (10, 1, 2, 1, 'A'), "
                 "(10, 1, 1, 4, 'A'), (10, 1, 1, 9, 'C'), (20, 1, 1, 2, 'A'), (10, 1, 3, 2, 'A')"_s);
    // Held in one store's stock for the other: each counts in the row of the
    // company that asked for it.
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, QTDE, ST) VALUES (10, 1, 1, 2, 0.5, 'A'), "
                 "(10, 1, 2, 1, 0.25, 'A')"_s);
    // A weighed reservation shows every decimal it has.
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, QTDE, ST) VALUES (10, 1, 2, 2, 0.125, 'A')"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
    auto grade = [](const stock::TF_PropItens &f) {
        QStringList r;
        for (int l = 0; l < f.DBGrid1->rowCount(); ++l) {
            QStringList celulas;
            for (int c = 0; c < f.DBGrid1->columnCount(); ++c)
                celulas << f.DBGrid1->item(l, c)->text();
            r << celulas.join(u'|');
        }
        return r;
    };
    {
        stock::TF_PropItens f(contexto);
        f.setProperty("cditem", 10);
        f.setProperty("empitem", 1);
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.windowTitle(), u"Consulta de Estoque"_s);
        QStringList titulos;
        for (int c = 0; c < f.DBGrid1->columnCount(); ++c)
            titulos << f.DBGrid1->horizontalHeaderItem(c)->text();
        EXPECT_EQ(titulos, (QStringList{u"Empresa"_s, u"Estoque"_s, u"Reservado"_s, u"Disponivel"_s, u"Peso Total"_s,
                                        u"Endereço para Separação"_s, u"Est.Minimo"_s}));
        EXPECT_EQ(grade(f), (QStringList{u"1|10|4,25|5,75|5||0,00"_s, u"2|3|1,625|1,38|1,5||0,00"_s, u"3||0|0,00|||0,00"_s}));
        EXPECT_FALSE(f.SpeedButton1->isVisible()) << "hidden unless the caller shows it";
        f.DBGrid1->setCurrentCell(1, 0);
        EXPECT_EQ(f.lbEmpresa->text().trimmed(), u"CENTRO SUL"_s);
        EXPECT_FALSE(f.DBGrid1->item(0, 6)->flags() & Qt::ItemIsEditable) << "Tag 0: read-only";
        f.DBGrid1->setFocus();
        QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible()) << "Esc in the grid closes it";
    }
    stock::TF_PropItens f(contexto);
    f.setProperty("cditem", 10);
    f.setProperty("empitem", 1);
    f.setProperty("Tag", 1);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(f.DBGrid1->item(0, 6)->flags() & Qt::ItemIsEditable);
    f.DBGrid1->setCurrentCell(0, 0);
    f.SpeedButton1Click(u"CORREDOR 7 PRATELEIRA 12 NIVEL B"_s);
    EXPECT_EQ(f.DBGrid1->currentRow(), 1) << "on to the next company";
    f.SpeedButton1Click(u"B2"_s);
    EXPECT_EQ(f.DBGrid1->currentRow(), 2);
    QStringList enderecos;
    for (QSqlQuery q = db().exec(u"SELECT CDEMP, ENDEST FROM T_SALDOIT WHERE CDITEM = 10 ORDER BY CDEMP"_s); q.next();)
        enderecos << q.value(0).toString() + u' ' + q.value(1).toString().trimmed();
    EXPECT_EQ(enderecos, (QStringList{u"1 CORREDOR 7 PRATELEIR"_s, u"2 B2"_s})) << "cut to 20 characters";
    EXPECT_EQ(grade(f).first(), u"1|10|4,25|5,75|5|CORREDOR 7 PRATELEIR|0,00"_s);

    // The button asks for the place in its input box, empty at first; a
    // cancelled box changes nothing and stays on the row.
    f.SpeedButton1->show();
    f.DBGrid1->setCurrentCell(1, 0);
    modais.expect([](QWidget *w) {
        auto *entrada = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(entrada, nullptr);
        EXPECT_EQ(entrada->windowTitle(), u"Endereçamento"_s);
        EXPECT_EQ(entrada->labelText(), u"Local"_s);
        EXPECT_EQ(entrada->textValue(), QString());
        entrada->setTextValue(u"DEPOSITO FUNDOS"_s);
        entrada->accept();
    });
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(f.DBGrid1->currentRow(), 2);
    modais.expect([](QWidget *w) {
        auto *entrada = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(entrada, nullptr);
        entrada->setTextValue(u"NAO GRAVAR"_s);
        entrada->reject();
    });
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(f.DBGrid1->currentRow(), 2) << "cancelled: not moved on";
    enderecos.clear();
    for (QSqlQuery q = db().exec(u"SELECT CDEMP, ENDEST FROM T_SALDOIT WHERE CDITEM = 10 ORDER BY CDEMP"_s); q.next();)
        enderecos << q.value(0).toString() + u' ' + q.value(1).toString().trimmed();
    EXPECT_EQ(enderecos, (QStringList{u"1 CORREDOR 7 PRATELEIR"_s, u"2 DEPOSITO FUNDOS"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // The grid's titles take the shared grid styling of the global theme.
    EXPECT_EQ(f.DBGrid1->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
    EXPECT_TRUE(f.DBGrid1->horizontalHeader()->styleSheet().contains(TStyles::Styles().SecondaryColor.name()));
}

TEST_P(StockScreenTest, CountShowsAndConfirmsBalancesMovedSinceTheList)
{
    contexto.sessao.administrador = true;
    stock::Tf_Invent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.deitem->setText(u"BOLO"_s);
    f.SpeedButton1->click();
    DigitarNaCelula(f.DBGrid1, 0, 6, u"4"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    caixas.answer(u"Sim"_s); // confirm the conclusion
    caixas.answer(u"Não"_s); // not over the moved balance
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"20 - BOLO: lido 5, agora 3"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(movimentosNoTotal(), 0);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(saldo(1, 20), c("4"));
    EXPECT_EQ(movimentos(20).size(), 1);
}

TEST_P(StockScreenTest, CountWhoseProductTheDatabaseRefusesNamesItAndKeepsTheList)
{
    contexto.sessao.administrador = true;
    stock::Tf_Invent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.deitem->setText(u"FARI"_s);
    f.SpeedButton1->click();
    f.deitem->setText(u"BOLO"_s);
    f.SpeedButton1->click();
    ASSERT_EQ(f.Lista().tamanho(), 2);
    DigitarNaCelula(f.DBGrid1, 0, 6, u"12"_s);
    DigitarNaCelula(f.DBGrid1, 1, 6, u"9"_s);
    injectFailure(db(), u"T_SALDOIT"_s, u"UPDATE"_s, u"NEW.CDITEM = 20"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    removeInjectedFailure(db(), u"T_SALDOIT"_s);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Problemas na Baixa do Item 20"_s))
        << caixas.texts().last().toStdString();
    EXPECT_EQ(movimentosNoTotal(), 0);
    EXPECT_EQ(saldo(1, 10), c("10"));
    EXPECT_EQ(saldo(1, 20), c("5"));
    EXPECT_EQ(f.Lista().tamanho(), 2);
    EXPECT_TRUE(caixas.opened().isEmpty());
}

TEST_P(StockScreenTest, TransferSentByOneStoreIsAcceptedByTheOther)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    QString confirmado = u"JOAO"_s;
    {
        stock::Tf_TransfLojas f(contexto);
        // The receiver's name is asked under its title, spelled right.
        QString titulo;
        modais.expect([&titulo](QWidget *w) {
            titulo = w->windowTitle();
            static_cast<QDialog *>(w)->reject();
        });
        EXPECT_TRUE(f.perguntarRecebedor().isEmpty());
        EXPECT_EQ(titulo, u" Informe o nome da pessoa responsável pela carga "_s);
        f.confirmarUsuario = [&] { return confirmado; };
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.emp1->text(), u"001 - CENTRO"_s);
        EXPECT_EQ(f.emp2->currentText(), u"---"_s);
        f.btNova->click();
        f.emp2->setCurrentIndex(f.emp2->findText(u"002 - CENTRO SUL"_s));
        dialogos.resposta = u"10"_s;
        f.btMais->click();
        ASSERT_EQ(f.Lista().size(), 1);
        caixas.answer(u"OK"_s);
        DigitarNaCelula(f.t_ven, 0, 1, u"12"_s);
        // More than the 10 there: cut to what is available, with the message.
        EXPECT_EQ(caixas.texts().last(), u"Não existe saldo para transferência"_s);
        EXPECT_EQ(f.Lista().first().transferencia.qtde, c("10"));
        // A "." typed in the quantity is the decimal comma: 8.5, not 85
        // (which would be cut to the 10 there with the message).
        const int mensagens = caixas.texts().size();
        DigitarNaCelula(f.t_ven, 0, 1, u"8.5"_s);
        EXPECT_EQ(f.Lista().first().transferencia.qtde, c("8.5"));
        EXPECT_EQ(f.t_ven->item(0, 1)->text(), u"8,5"_s);
        EXPECT_EQ(caixas.texts().size(), mensagens);
        DigitarNaCelula(f.t_ven, 0, 1, u"4"_s);
        caixas.answer(u"Sim"_s);
        f.btConcluir->click();
        EXPECT_TRUE(caixas.texts().contains(u"Deseja confirmar transferência para a loja  - CENTRO SUL?"_s));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF WHERE STATUSTRANSF = 'A' AND CODUSU_TRANSF = 'JOAO'"_s), 1);
        ASSERT_FALSE(dialogos.impressoes.isEmpty());
        EXPECT_TRUE(dialogos.linhas.first().contains(u"TRANSFERENCIA DE ESTOQUE N*"_s));
        EXPECT_TRUE(f.Lista().isEmpty());
        EXPECT_EQ(saldo(1, 10), c("10"));
    }
    // At store 2 the open transfer is shown on opening.
    contexto.empresa.SetCDEMP(2);
    contexto.empresa.SetAPELIDO(u"CENTRO SUL"_s);
    stock::Tf_TransfLojas g(contexto);
    confirmado = u"MARIA"_s;
    g.confirmarUsuario = [&] { return confirmado; };
    caixas.answer(u"OK"_s);
    g.show();
    QApplication::setActiveWindow(&g);
    EXPECT_EQ(caixas.texts().last(), u"Existem Produtos em Transferência para confirmar a entrada neste estoque"_s);
    EXPECT_EQ(g.PageControl1->currentIndex(), 1);
    ASSERT_EQ(g.Abertas().size(), 1);
    EXPECT_EQ(g.gradeItens->rowCount(), 1);
    EXPECT_EQ(g.lblItens->text(), u"001"_s);
    EXPECT_FALSE(g.btRejeitar->isEnabled());
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    g.btAceitar->click();
    EXPECT_EQ(caixas.texts().last(), u"Transferência confirmada com sucesso!"_s);
    EXPECT_EQ(saldo(1, 10), c("6"));
    EXPECT_EQ(saldo(2, 10), c("7"));
    EXPECT_TRUE(g.Abertas().isEmpty());
}

// The reject button follows its menu item; the rejection through the
// screen posts no stock, cancels the reservation and closes the transfer.
TEST_P(StockScreenTest, ARejectionRightGrantedRejectsTheOpenTransferByTheScreen)
{
    const qint64 n = enviarFarinha(2, "3");
    contexto.empresa.SetCDEMP(2);
    contexto.empresa.SetAPELIDO(u"CENTRO SUL"_s);
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "granted" : "withheld");
        contexto.visiveis.clear();
        if (direito)
            contexto.visiveis.insert(u"RejeitarTransferencia1"_s);
        stock::Tf_TransfLojas g(contexto);
        g.confirmarUsuario = [] { return u"MARIA"_s; };
        caixas.answer(u"OK"_s);
        g.show();
        QApplication::setActiveWindow(&g);
        ASSERT_EQ(g.Abertas().size(), 1);
        EXPECT_TRUE(g.btAceitar->isEnabled());
        EXPECT_EQ(g.btRejeitar->isEnabled(), direito);
        // Again on a change of tab.
        g.PageControl1->setCurrentIndex(0);
        g.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(g.btRejeitar->isEnabled(), direito);
        if (!direito)
            continue;
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        g.btRejeitar->click();
        EXPECT_TRUE(caixas.texts().contains(u"Deseja REJEITAR o recebimento destes itens?"_s));
        EXPECT_EQ(caixas.texts().last(), u"Transferência rejeitada com sucesso!"_s);
        EXPECT_TRUE(g.Abertas().isEmpty());
    }
    EXPECT_EQ(movimentosNoTotal(), 0);
    EXPECT_EQ(saldo(1, 10), c("10"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF WHERE CODTRANSF = ? AND STATUSTRANSF = 'C' AND CODUSU_REC = 'MARIA'"_s, {n}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV WHERE ST = 'C'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV WHERE ST = 'A'"_s), 0);
}

// A confirmation left unanswered writes nothing and keeps the list; in a
// text print mode the document goes to the printer only with "Imprimir
// Matricial" ticked.
TEST_P(StockScreenTest, ATransferIsWrittenOnlyWhenConfirmedAndPrintedOnlyWhenAsked)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    stock::Tf_TransfLojas f(contexto);
    QString confirmado;
    f.confirmarUsuario = [&] { return confirmado; };
    f.modoDeImpressao = [] { return u"MODO TEXTO 80 cols"_s; };
    f.show();
    QApplication::setActiveWindow(&f);
    const struct
    {
        const char *caso, *usuario;
        bool matricial;
        int transferencias, impressoes;
    } casos[] = {{"the confirmation left unanswered", "", true, 0, 0},
                 {"confirmed with the dot-matrix box cleared", "JOAO", false, 1, 0},
                 {"confirmed with the dot-matrix box ticked", "JOAO", true, 2, 1}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        if (f.Lista().isEmpty())
            ASSERT_NO_FATAL_FAILURE(novaTransferenciaDeFarinha(f, u"1"_s));
        confirmado = QString::fromLatin1(k.usuario);
        f.CheckBox1->setChecked(k.matricial);
        caixas.answer(u"Sim"_s);
        f.btConcluir->click();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF"_s), k.transferencias);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV"_s), k.transferencias);
        EXPECT_EQ(dialogos.impressoes.size(), k.impressoes);
        EXPECT_EQ(f.Lista().isEmpty(), k.transferencias > 0);
    }
}

// The shared dialogs of the test with a printer that prints nothing.
struct ImpressoraQueFalha final : shell::IDialogosDoMenu
{
    explicit ImpressoraQueFalha(DialogosDeTeste &d) : base(d) {}
    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override { return base.Consultar(p); }
    bool Imprimir(const QStringList &, const QString &) override
    {
        ++tentativas;
        return false;
    }
    shell::RespostaDaLiberacao LiberaDesconto(const shell::PedidoDeLiberacao &p) override
    {
        return base.LiberaDesconto(p);
    }
    QWidget *Visualizar(const report::Document &d, const QString &t, shell::ZoomDaVisualizacao z) override
    {
        return base.Visualizar(d, t, z);
    }
    void MostrarGrafico(const shell::GraficoDemonstrativo &) override {}
    void EditarObservacaoDoPedido(int, int, const QString &, bool) override {}
    void ExportarDados(const QAbstractItemModel &, const QList<int> &) override {}
    void ParaExcel(const QTableView &) override {}
    DialogosDeTeste &base;
    int tentativas = 0;
};

// A new transfer refuses, each with its message, an empty list, a "-" with
// nothing to remove and a product with nothing available at the origin; a
// quantity above what the open reservations leave is cut to it; a printer
// that fails is told and the transfer, already recorded, stays so.
TEST_P(StockScreenTest, ANewTransferRefusesWhatIsNotThereAndGoesOnWhenThePrinterFails)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    // Store 1 has 10 of flour, 7 of them reserved by a transfer still open.
    enviarFarinha(3, "7");

    stock::Tf_TransfLojas f(contexto);
    f.confirmarUsuario = [] { return u"JOAO"_s; };
    f.modoDeImpressao = [] { return u"MODO TEXTO 80 cols"_s; };
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.PageControl1->currentIndex(), 0);
    // "Consultar Transferência" opens the consultation, modal.
    bool consultou = false;
    modais.expect([&consultou](QWidget *w) {
        auto *d = dynamic_cast<stock::Tfrmconfirmartransf *>(w);
        ASSERT_NE(d, nullptr);
        consultou = d->isModal() && d->windowTitle() == u"Consultar Transferência"_s;
        d->reject();
    });
    f.btConsultar->click();
    EXPECT_TRUE(consultou);
    QApplication::setActiveWindow(&f);
    // Before "Nova Transferência" a destination chosen goes back to "---".
    f.emp2->setFocus();
    QTest::keyClick(f.emp2, Qt::Key_Down);
    EXPECT_EQ(f.emp2->currentText(), u"---"_s);
    f.btNova->click();
    f.emp2->setCurrentIndex(f.emp2->findText(u"002 - CENTRO SUL"_s));
    caixas.answer(u"OK"_s);
    f.btConcluir->click();
    EXPECT_EQ(caixas.texts().last(), u"Não há itens para iniciar transferência!"_s);
    caixas.answer(u"OK"_s);
    f.btMenos->click();
    EXPECT_EQ(caixas.texts().last(), u"Nenhum registro encontrado!"_s);
    dialogos.resposta = u"20"_s;
    caixas.answer(u"OK"_s);
    f.btMais->click();
    EXPECT_EQ(caixas.texts().last(), u"Saldo insuficiente no estoque!"_s);
    EXPECT_TRUE(f.Lista().isEmpty());
    dialogos.resposta = u"10"_s;
    f.btMais->click();
    ASSERT_EQ(f.Lista().size(), 1);
    caixas.answer(u"OK"_s);
    DigitarNaCelula(f.t_ven, 0, 1, u"5"_s);
    EXPECT_EQ(caixas.texts().last(), u"Não existe saldo para transferência"_s);
    EXPECT_EQ(f.Lista().first().transferencia.qtde, c("3"));

    ImpressoraQueFalha impressora(dialogos);
    contexto.dialogos = &impressora;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btConcluir->click();
    contexto.dialogos = &dialogos;
    EXPECT_EQ(impressora.tentativas, 1);
    EXPECT_EQ(caixas.texts().last(), u"Não Consegui imprimir!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF WHERE CDEMPENTRADA = 2 AND STATUSTRANSF = 'A'"_s), 1);
    EXPECT_EQ(valor(u"SELECT SUM(QTDE) FROM T_ITRESERV WHERE ST = 'A' AND CDITEM = 10"_s), c("10"));
    EXPECT_TRUE(f.Lista().isEmpty());
    EXPECT_EQ(f.emp2->currentText(), u"---"_s);
    EXPECT_TRUE(f.btNova->isEnabled());
    EXPECT_FALSE(f.btConcluir->isEnabled());
}

// A code typed over a line's code posts the line again as that product,
// with its quantity held to what is available; a product with nothing at the
// origin, or one already listed, takes the line away; a letter is refused.
TEST_P(StockScreenTest, ACodeTypedOverATransferLinePostsItAsThatProduct)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 1234.5 WHERE CDITEM = 10 AND CDEMP = 1"_s);
    stock::Tf_TransfLojas f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.lblSaldo->text(), u"0,00"_s);
    ASSERT_NO_FATAL_FAILURE(novaTransferenciaDeFarinha(f, u"8"_s));
    ASSERT_EQ(f.Lista().first().transferencia.qtde, c("8"));
    // "Saldo Atual": the current line's balance at the origin.
    EXPECT_EQ(f.lblSaldo->text(), u"1.234,50"_s);
    // Cake: 5 at the origin, so the 8 are cut.
    caixas.answer(u"OK"_s);
    DigitarNaCelula(f.t_ven, 0, 0, u"20"_s);
    EXPECT_EQ(caixas.texts().last(), u"Não existe saldo para transferência"_s);
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.Lista().first().transferencia.cditem, 20);
    EXPECT_EQ(f.Lista().first().transferencia.qtde, c("5"));
    EXPECT_EQ(f.t_ven->item(0, 4)->text(), u"BOLO"_s);
    EXPECT_EQ(f.t_ven->item(0, 2)->text(), u"UN"_s);
    EXPECT_EQ(f.lblSaldo->text(), u"5,00"_s);
    caixas.answer(u"OK"_s);
    DigitarNaCelula(f.t_ven, 0, 0, u"2x"_s);
    EXPECT_EQ(caixas.texts().last(), u"Informe somente números!"_s);
    EXPECT_EQ(f.Lista().first().transferencia.cditem, 20);
    EXPECT_EQ(f.t_ven->item(0, 0)->text(), u"20"_s);
    // Flour again as a second line, then the cake's line typed as flour.
    dialogos.resposta = u"10"_s;
    f.btMais->click();
    ASSERT_EQ(f.Lista().size(), 2);
    caixas.answer(u"OK"_s);
    DigitarNaCelula(f.t_ven, 0, 0, u"10"_s);
    EXPECT_EQ(caixas.texts().last(), u"Este item ja encontra-se na lista."_s);
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.Lista().first().transferencia.cditem, 10);
    // The screws have no balance at the origin.
    caixas.answer(u"OK"_s);
    DigitarNaCelula(f.t_ven, 0, 0, u"30"_s);
    EXPECT_EQ(caixas.texts().last(), u"Saldo insuficiente no estoque!"_s);
    EXPECT_TRUE(f.Lista().isEmpty());
    EXPECT_EQ(f.t_ven->rowCount(), 0);
}

// In the graphic print mode the conclusion asks who takes the load, keeps
// the name cleaned and within 60 characters as the header's `motorista`, and
// previews the document from the header just written: its number, the two
// stores, the observation as recorded (cleaned, within 100) and the name;
// nothing goes to the text printer, the dot-matrix box ticked or not.
TEST_P(StockScreenTest, AGraphicTransferAsksWhoTakesTheLoadAndPreviewsWhatWasRecorded)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    stock::Tf_TransfLojas f(contexto);
    f.confirmarUsuario = [] { return u"JOAO"_s; };
    f.modoDeImpressao = [] { return u"MODO GRÁFICO"_s; };
    int perguntas = 0;
    const QString nome = u"JOSÉ \u201cZÉ\u201d DA CARGA "_s + QString(60, u'X');
    f.perguntarRecebedor = [&] {
        ++perguntas;
        return nome;
    };
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_NO_FATAL_FAILURE(novaTransferenciaDeFarinha(f, u"2"_s));
    ASSERT_TRUE(f.CheckBox1->isChecked());
    const QString observacao = u"FRÁGIL \u2014 \u201cEMPILHAR\u201d\r\nNO MÁXIMO 3 "_s + QString(120, u'Y');
    f.obs->setPlainText(observacao);
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(dialogos.impressoes.isEmpty());
    QSqlQuery q = db().exec(u"SELECT CODTRANSF, MOTORISTA, OBSERVACAO FROM T_TRANSF"_s);
    ASSERT_TRUE(q.next());
    const qint64 numero = q.value(0).toLongLong();
    const QString motorista = u"JOSÉ \"ZÉ\" DA CARGA "_s + QString(60 - 19, u'X');
    EXPECT_EQ(q.value(1).toString(), motorista);
    // The memo keeps the break as one line feed, which the cleaning makes a blank.
    const QString gravada = (u"FRÁGIL - \"EMPILHAR\" NO MÁXIMO 3 "_s + QString(120, u'Y')).left(100);
    EXPECT_EQ(q.value(2).toString(), gravada);
    q.finish();

    ASSERT_GT(dialogos.paginas.size(), 0);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Transferencia entre lojas"_s);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"transferencia.pdf"_s);
    report::writePdf(dialogos.visualizado, pdf);
    const QString corrido =
        programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).simplified();
    for (const QString &esperado :
         {u"Transferencia entre lojas Nº.: "_s + stock::texto::zeros(numero, 6), u"Emitida em: 04/05/2026"_s,
          u"Saída da Empresa: 001 - CENTRO"_s, u"Entrada na Empresa: 002 - CENTRO SUL"_s,
          u"1 000010 2 KG"_s, u"Total de Itens: 1"_s, u"OBSERVAÇÕES GERAIS FRÁGIL - \"EMPILHAR\" NO MÁXIMO 3 YYY"_s,
          u"Nome do Recebedor "_s + nome.left(30)})
        EXPECT_TRUE(corrido.contains(esperado)) << esperado.toStdString() << "\n" << corrido.toStdString();
    // The observation as recorded: no more of it than the header holds.
    EXPECT_EQ(corrido.count(u'Y'), gravada.count(u'Y')) << corrido.toStdString();
    EXPECT_TRUE(f.Lista().isEmpty());
    EXPECT_EQ(f.emp2->currentText(), u"---"_s);
}

// Leaving the destination offers the requisitions that store made of this
// one: the chosen one comes in line by line (what is still missing, within
// what is available; a line with nothing available is named and left out),
// and the concluded transfer serves it.
TEST_P(StockScreenTest, LeavingTheDestinationImportsTheChosenRequisitionAndTheTransferServesIt)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    // Store 2 asked store 1 for 6 of flour, 1 of them already sent, and for
    // 2 of cake, which store 1 no longer has.
    db().command(u"INSERT INTO T_REQVEN (NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST, CODUSU, DATA) VALUES "
                 "(-7, 2, 1, 10, 1, 6, 1, 'A', 'MARIA', ?), (-7, 2, 1, 20, 1, 2, 0, 'A', 'MARIA', ?)"_s,
                 {relogio.now(), relogio.now()});
    const qint64 linhaDaFarinha =
        contar(u"SELECT AUTOCOD FROM T_REQVEN WHERE NRVEN = -7 AND CDITEM = 10"_s);
    stock::Tf_TransfLojas f(contexto);
    f.confirmarUsuario = [] { return u"JOAO"_s; };
    f.show();
    QApplication::setActiveWindow(&f);
    f.btNova->click();
    // Chosen by the arrow key: picking in the box is no leaving it, so the
    // import runs once, when Enter leaves it.
    const int sul = f.emp2->findText(u"002 - CENTRO SUL"_s);
    ASSERT_GT(sul, 0);
    f.emp2->setCurrentIndex(sul - 1);
    f.emp2->setFocus();
    QTest::keyClick(f.emp2, Qt::Key_Down);
    ASSERT_EQ(f.emp2->currentIndex(), sul);
    EXPECT_TRUE(caixas.texts().isEmpty());
    caixas.answer(u"Sim"_s);
    modais.expect([](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_ImpReq *>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->gradeRequisicoes->rowCount(), 1);
        d->gradeRequisicoes->setCurrentCell(0, 0);
        d->gradeRequisicoes->setFocus();
        QTest::keyClick(d->gradeRequisicoes, Qt::Key_Return);
    });
    caixas.answer(u"OK"_s);
    f.emp2->setFocus();
    QTest::keyClick(f.emp2, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Importa itens requisitados por esta empresa?"_s,
                                           u"Item 20 - BOLO, não possui saldo disponível "_s}));
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.Lista().first().transferencia.cditem, 10);
    EXPECT_EQ(f.Lista().first().transferencia.qtde, c("5"));
    EXPECT_EQ(f.t_ven->item(0, 1)->text(), u"5"_s);
    EXPECT_EQ(f.t_ven->item(0, 4)->text(), u"FARINHA"_s);

    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    EXPECT_EQ(caixas.texts().first(), u"Deseja confirmar transferência para a loja  - CENTRO SUL?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN WHERE NRVEN = -7 AND CDITEM = 10 AND QTDE = 6 AND ST = 'B'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN WHERE NRVEN = -7 AND CDITEM = 20 AND QTDE = 0 AND ST = 'A'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITTRANSF WHERE CDITEM = 10 AND QTDITEM = 5 AND NRREQ = -7 AND "
                     "EMPREQ = 2 AND AUTOCODREQ = ?"_s,
                     {linhaDaFarinha}),
              1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV WHERE CDITEM = 10 AND QTDE = 5 AND ST = 'A' AND CDEMP = 1"_s), 1);
}

// While the list has nothing to send, leaving the destination shows the
// requisition chooser, empty when that store asked nothing; a requisition
// picked in it comes in the next time the destination is left, without the
// question again. "Não" to the question offers nothing more.
TEST_P(StockScreenTest, WithNothingToSendTheRequisitionChooserStaysOnOfferAndItsPickComesInNextTime)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    stock::Tf_TransfLojas f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.btNova->click();
    f.emp2->setCurrentIndex(f.emp2->findText(u"002 - CENTRO SUL"_s));
    const auto sair = [&f] {
        // The window is active again once a chooser over it has closed.
        QApplication::setActiveWindow(&f);
        f.emp2->setFocus();
        QTest::keyClick(f.emp2, Qt::Key_Return);
    };
    QStringList vistas;
    const auto fechar = [&vistas](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_ImpReq *>(w);
        ASSERT_NE(d, nullptr);
        vistas << QString::number(d->gradeRequisicoes->rowCount());
        d->reject();
    };
    modais.expect(fechar);
    sair();
    EXPECT_EQ(vistas, QStringList{u"0"_s});
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_TRUE(f.Lista().isEmpty());

    db().command(u"INSERT INTO T_REQVEN (NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST, CODUSU, DATA) VALUES "
                 "(-7, 2, 1, 10, 1, 6, 1, 'A', 'MARIA', ?)"_s,
                 {relogio.now()});
    // "Não": nothing imported and no chooser.
    caixas.answer(u"Não"_s);
    sair();
    EXPECT_EQ(caixas.texts(), QStringList{u"Importa itens requisitados por esta empresa?"_s});
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_TRUE(f.Lista().isEmpty());

    // "Sim", the chooser closed without a pick: it is offered again, and
    // the requisition picked there waits for the next leaving.
    caixas.clear();
    caixas.answer(u"Sim"_s);
    modais.expect(fechar);
    modais.expect([&vistas](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_ImpReq *>(w);
        ASSERT_NE(d, nullptr);
        vistas << QString::number(d->gradeRequisicoes->rowCount());
        d->gradeRequisicoes->setCurrentCell(0, 0);
        d->gradeRequisicoes->setFocus();
        QTest::keyClick(d->gradeRequisicoes, Qt::Key_Return);
    });
    sair();
    EXPECT_EQ(vistas, (QStringList{u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_TRUE(f.Lista().isEmpty());
    sair();
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.Lista().first().transferencia.cditem, 10);
    EXPECT_EQ(f.Lista().first().transferencia.qtde, c("5"));
    EXPECT_EQ(caixas.texts(), QStringList{u"Importa itens requisitados por esta empresa?"_s});
    EXPECT_EQ(vistas.size(), 3);
}

// "D" on a line opens its note under "Observações do Item": typed (in
// capitals, at most 100 characters) on the movement entry and on a new
// transfer, and written with the line; at the receiving store the last
// item's note shows beside the items and "D" shows it, read only.
TEST_P(StockScreenTest, TheLineNoteIsTypedByDAndReadOnlyWhereTheTransferIsReceived)
{
    db().command(u"UPDATE T_EMP SET APELIDO = 'CENTRO SUL' WHERE CDEMP = 2"_s);
    const auto digitarNota = [](const QString &texto) {
        return [texto](QWidget *w) {
            auto *d = dynamic_cast<stock::TF_InfDetProd *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"Observações do Item"_s);
            EXPECT_FALSE(d->Memo1->isReadOnly());
            QApplication::setActiveWindow(d);
            d->Memo1->setFocus();
            QTest::keyClicks(d->Memo1, texto);
            QTest::keyClick(d->Memo1, Qt::Key_Escape);
        };
    };
    {
        stock::Tf_MovEst f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        digitar(f.edtItem, u"10"_s);
        ASSERT_EQ(f.Lista().size(), 1);
        DigitarNaCelula(f.grade, 0, 1, u"1"_s);
        modais.expect(digitarNota(QString(60, u'a') + u" "_s + QString(60, u'b')));
        QApplication::setActiveWindow(&f);
        f.grade->setFocus();
        QTest::keyClick(f.grade, Qt::Key_D);
        const QString nota = QString(60, u'A') + u" "_s + QString(39, u'B');
        EXPECT_EQ(f.Lista().first().movimento.obsit, nota);
        caixas.answer(u"Sim"_s);
        f.btConcluir->click();
        EXPECT_EQ(db().scalar(u"SELECT OBSIT FROM T_MOVEST WHERE CDITEM = 10"_s).toString(), nota);
    }
    {
        stock::Tf_TransfLojas t(contexto);
        t.confirmarUsuario = [] { return u"JOAO"_s; };
        t.show();
        QApplication::setActiveWindow(&t);
        ASSERT_NO_FATAL_FAILURE(novaTransferenciaDeFarinha(t, u"2"_s));
        modais.expect(digitarNota(u"vidro"_s));
        QApplication::setActiveWindow(&t);
        t.t_ven->setFocus();
        QTest::keyClick(t.t_ven, Qt::Key_D, Qt::ShiftModifier);
        EXPECT_EQ(t.Lista().first().transferencia.obsit, u"VIDRO"_s);
        t.CheckBox1->setChecked(false);
        caixas.answer(u"Sim"_s);
        t.btConcluir->click();
        EXPECT_EQ(db().scalar(u"SELECT OBSIT FROM T_ITTRANSF WHERE CDITEM = 10"_s).toString(), u"VIDRO"_s);
    }
    contexto.empresa.SetCDEMP(2);
    contexto.empresa.SetAPELIDO(u"CENTRO SUL"_s);
    stock::Tf_TransfLojas g(contexto);
    caixas.answer(u"OK"_s);
    g.show();
    QApplication::setActiveWindow(&g);
    ASSERT_EQ(g.Abertas().size(), 1);
    EXPECT_EQ(g.lblNota->text(), u"VIDRO"_s);
    bool lida = false;
    modais.expect([&lida](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_InfDetProd *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Observações do Item"_s);
        EXPECT_TRUE(d->Memo1->isReadOnly());
        EXPECT_EQ(d->Memo1->toPlainText(), u"VIDRO"_s);
        lida = true;
        QApplication::setActiveWindow(d);
        d->Memo1->setFocus();
        QTest::keyClick(d->Memo1, Qt::Key_A);
    });
    g.gradeItens->setCurrentCell(0, 0);
    g.gradeItens->setFocus();
    QTest::keyClick(g.gradeItens, Qt::Key_D);
    EXPECT_TRUE(lida);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(StockScreenTest, UserConfirmationChecksThePasswordByKeys)
{
    db().command(u"INSERT INTO T_USERS (CDUSU, SENHA, ATIVO) VALUES ('JOAO', ?, 'S')"_s,
                 {PasswordHash::hash(u"segredo1"_s)});
    stock::Tfrmconfusu d(contexto);
    d.show();
    QApplication::setActiveWindow(&d);
    caixas.answer(u"OK"_s);
    digitar(d.edtUsuario, u"JOAO"_s);
    digitar(d.edtSenha, u"errada"_s);
    EXPECT_EQ(caixas.texts().last(), u"Usuário não Cadastrado no nosso banco de dados!"_s);
    EXPECT_FALSE(d.passou);
    EXPECT_TRUE(d.edtSenha->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), d.edtUsuario);
    d.edtUsuario->clear();
    digitar(d.edtUsuario, u"joao"_s);
    digitar(d.edtSenha, u"segredo1"_s);
    EXPECT_TRUE(d.passou);
    EXPECT_EQ(d.usu, u"JOAO"_s);

    // Escape leaves without confirming anyone, the right password typed.
    stock::Tfrmconfusu e(contexto);
    e.show();
    QApplication::setActiveWindow(&e);
    EXPECT_FALSE(e.passou);
    digitar(e.edtUsuario, u"JOAO"_s);
    e.edtSenha->setFocus();
    QTest::keyClicks(e.edtSenha, u"segredo1"_s);
    QTest::keyClick(e.edtSenha, Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.passou);
    EXPECT_TRUE(e.usu.isEmpty());
}

TEST_P(StockScreenTest, RequisitionDialogSplitsTheOrderLineByKeys)
{
    struct Pedido final : stock::ITelaDoPedidoDaRequisicao
    {
        Currency QTDSolicitada() const override { return *Currency::parseInvariant(u"20"); }
        bool PeloCodigo() const override { return false; }
        void DefinirAutorizaSN(bool a) override { autorizaSN = a; }
        bool autorizaSN = false;
    } pedido;
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_EMP SET ESTLOCSN = 'S' WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_ITENS SET QTEMBITEM = 6, VENDMULTEMB = 'S', NEGATIVO = 'S' WHERE CDITEM = 10"_s);
    contexto.empresa.setField(u"ESTLOCSN", u"S"_s);
    stock::TF_ReqVendas d(contexto, 10, 1, 1);
    d.setTag(3, &pedido);
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.windowTitle(), u"Requisição, Item: 10-FARINHA"_s);
    ASSERT_EQ(d.Lojas().size(), 2);
    // The wanted 20 start at the own store.
    EXPECT_EQ(d.Lojas().at(0).sol, c("20"));
    EXPECT_EQ(d.Qtde->text(), u"Pendente: 20,00"_s);
    // 7 asked of the own store become two packages of 6.
    DigitarNaCelula(d.grade, 0, 2, u"7"_s);
    EXPECT_EQ(d.Lojas().at(0).sol, c("12"));
    EXPECT_EQ(d.Embalagens(), c("2"));
    EXPECT_EQ(d.Qtde->text(), u"Pendente: 8,00"_s);
    // The other 8 from store 2, which has only 3: no release configured,
    // the quantity stays; rounded to 12, nothing is left and it closes.
    DigitarNaCelula(d.grade, 1, 2, u"8"_s);
    EXPECT_EQ(d.Lojas().at(1).sol, c("12"));
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

// "Selecione a Requisição": Enter in either grid or a double click on the
// items hands the requisition back; a double click on the requisitions only
// when one of its items has something to send.
TEST_P(StockScreenTest, RequisitionChoiceByEnterAndByDoubleClick)
{
    // Store 2 asked store 1 for flour (-7) and, apart, for cake (-8), of
    // which store 1 has nothing left.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_REQVEN (NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST, CODUSU, DATA) VALUES "
                 "(-8, 2, 1, 20, 1, 2, 0, 'A', 'MARIA', ?), (-7, 2, 1, 10, 1, 6, 1, 'A', 'MARIA', ?)"_s,
                 {relogio.now(), relogio.now()});
    enum class Gesto { Enter, DuploCliqueNasRequisicoes, DuploCliqueNosItens, EnterNosItens };
    struct Caso
    {
        const char *nome;
        qint64 requisicao;
        Gesto gesto;
        qint64 escolhida; // 0: closed without choosing
    } casos[] = {
        {"double click on a requisition with balance", -7, Gesto::DuploCliqueNasRequisicoes, -7},
        {"double click on one without balance closes, chooses nothing", -8, Gesto::DuploCliqueNasRequisicoes, 0},
        {"Enter takes it all the same", -8, Gesto::Enter, -8},
        {"double click on its items takes it", -8, Gesto::DuploCliqueNosItens, -8},
        {"Enter in the items takes it", -7, Gesto::EnterNosItens, -7},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        stock::TF_ImpReq d(contexto, 1, 2);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(d.temRequisicoes());
        ASSERT_EQ(d.gradeRequisicoes->rowCount(), 2);
        EXPECT_EQ(d.gradeRequisicoes->item(0, 0)->text(), u"-8"_s);
        EXPECT_EQ(d.gradeRequisicoes->item(1, 3)->text(), u"LOJA DOIS"_s);
        const int linha = k.requisicao == -8 ? 0 : 1;
        d.gradeRequisicoes->setCurrentCell(linha, 0);
        ASSERT_EQ(d.gradeItens->rowCount(), 1);
        EXPECT_EQ(d.lbitens->text(), u"1"_s);
        if (k.requisicao == -7)
            EXPECT_EQ((QStringList{d.gradeItens->item(0, 0)->text(), d.gradeItens->item(0, 2)->text(),
                                   d.gradeItens->item(0, 3)->text(), d.gradeItens->item(0, 4)->text()}),
                      (QStringList{u"10"_s, u"6"_s, u"1"_s, u"10"_s}));
        else
            EXPECT_EQ(d.gradeItens->item(0, 4)->text(), u"0"_s);
        switch (k.gesto) {
        case Gesto::Enter:
            d.gradeRequisicoes->setFocus();
            QTest::keyClick(d.gradeRequisicoes, Qt::Key_Return);
            break;
        case Gesto::EnterNosItens:
            d.gradeItens->setFocus();
            d.gradeItens->setCurrentCell(0, 0);
            QTest::keyClick(d.gradeItens, Qt::Key_Return);
            break;
        case Gesto::DuploCliqueNasRequisicoes: {
            const QPoint p = d.gradeRequisicoes->visualItemRect(d.gradeRequisicoes->item(linha, 0)).center();
            // A double click as the mouse sends it: the press, then the double click.
            QTest::mouseClick(d.gradeRequisicoes->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(d.gradeRequisicoes->viewport(), Qt::LeftButton, {}, p);
            break;
        }
        case Gesto::DuploCliqueNosItens: {
            const QPoint p = d.gradeItens->visualItemRect(d.gradeItens->item(0, 0)).center();
            QTest::mouseClick(d.gradeItens->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(d.gradeItens->viewport(), Qt::LeftButton, {}, p);
            break;
        }
        }
        EXPECT_FALSE(d.isVisible()) << "the dialog closes in every case";
        EXPECT_EQ(d.result(), k.escolhida ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(d.NrReq, k.escolhida);
        EXPECT_EQ(d.EmpReq, k.escolhida ? 2 : 0);
        EXPECT_EQ(d.EmpLocal, k.escolhida ? 1 : 0);
    }
}

TEST_P(StockScreenTest, ProductionWriteOffLoadsTheOrderAndConcludesIt)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STPROD, STATUS_V) VALUES (500, 1, 'S', 'A')"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                 "(71, 500, 1, 20, 1, 4, 'S')"_s);
    stock::Tf_baixaprod f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.cbemp->currentText(), u"002 - CENTRO SUL"_s);
    digitar(f.nrdoc, u"500"_s);
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.t_ven->item(0, 1)->text(), u"4"_s);
    // A "." typed in the produced quantity is the decimal comma: 8.5, not 85.
    DigitarNaCelula(f.t_ven, 0, 3, u"8.5"_s);
    EXPECT_EQ(f.Lista().first().produzido, c("8.5"));
    EXPECT_EQ(f.t_ven->item(0, 3)->text(), u"8,5"_s);
    DigitarNaCelula(f.t_ven, 0, 3, u"4"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    f.btConcluir->click();
    EXPECT_EQ(caixas.texts().last(), u"Impossível continuar sem uma observação"_s);
    EXPECT_EQ(movimentosNoTotal(), 0);
    f.mobs->setFocus();
    QTest::keyClicks(f.mobs, u"lote de maio"_s);
    EXPECT_EQ(f.mobs->toPlainText(), u"LOTE DE MAIO"_s);
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    EXPECT_EQ(movimentos(20), QStringList{u"E P 4.00 5.00 1 500"_s});
    EXPECT_EQ(db().scalar(u"SELECT STPROD FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString(), u"N"_s);
    ASSERT_FALSE(dialogos.impressoes.isEmpty());
    EXPECT_TRUE(dialogos.linhas.contains(u"OBS: LOTE DE MAIO"_s));
    EXPECT_TRUE(f.Lista().isEmpty());
}

// The transfer document of a write-off, line by line: the header, the
// observation, the items with their totals, the signatures and the stub.
// "+" looks the product up among the destination's balances of the order's
// store and refuses one already listed; "-" and Delete take the current
// line out, and an empty grid says so; "Concluir" with no lines stops before
// writing; with "Imprimir Matricial" off nothing is printed, all is written.
TEST_P(StockScreenTest, ProductionWriteOffAddsAndRemovesLinesByItsKeys)
{
    stock::Tf_baixaprod f(contexto);
    carregarOrdemDeProducao(f, u"(REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                               "(71, 500, 1, 20, 1, 4, 'S')"_s);
    ASSERT_EQ(f.Lista().size(), 1);
    auto naGrade = [&f] {
        QApplication::setActiveWindow(&f);
        f.t_ven->setFocus();
        f.t_ven->setCurrentCell(std::max(0, f.t_ven->rowCount() - 1), 0);
    };
    naGrade();
    dialogos.resposta = u"20"_s;
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.t_ven, '+');
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
    EXPECT_EQ(p.tabela, u"ViewSaldoEstPorEmp"_s);
    EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Fabricante"_s, u"Und"_s, u"Embalagem"_s, u"Código"_s}));
    ASSERT_EQ(p.filtros.size(), 2);
    EXPECT_EQ(p.filtros.at(0).coluna, u"empsaldo"_s);
    EXPECT_EQ(p.filtros.at(0).valor.toLongLong(), 2) << "the destination";
    EXPECT_EQ(p.filtros.at(1).coluna, u"empitem"_s);
    EXPECT_EQ(p.filtros.at(1).valor.toLongLong(), 1) << "the order's store";
    EXPECT_EQ(caixas.texts().last(), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(f.Lista().size(), 1);

    naGrade();
    dialogos.resposta = u"10"_s;
    QTest::keyClick(f.t_ven, '+');
    ASSERT_EQ(f.Lista().size(), 2);
    EXPECT_EQ(f.t_ven->item(1, 4)->text(), u"FARINHA"_s);
    EXPECT_EQ(f.t_ven->item(1, 6)->text(), u"3"_s) << "the flour's balance at the destination";

    naGrade();
    QTest::keyClick(f.t_ven, '-');
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.Lista().first().cditem, 20);
    naGrade();
    QTest::keyClick(f.t_ven, Qt::Key_Delete);
    EXPECT_TRUE(f.Lista().isEmpty());
    caixas.answer(u"OK"_s);
    f.btMenos->click();
    EXPECT_EQ(caixas.texts().last(), u"Nenhum registro encontrado!"_s);

    f.mobs->setFocus();
    QTest::keyClicks(f.mobs, u"sobra"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btConcluir->click();
    EXPECT_EQ(caixas.texts().last(), u"Não há itens para iniciar transferência!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF"_s), 0);

    dialogos.resposta = u"10"_s;
    f.btMais->click();
    ASSERT_EQ(f.Lista().size(), 1);
    DigitarNaCelula(f.t_ven, 0, 3, u"1"_s);
    f.CheckBox1->setChecked(false);
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    EXPECT_TRUE(dialogos.impressoes.isEmpty());
    EXPECT_EQ(movimentos(10), QStringList{u"E P 1.00 10.00 1 500"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF WHERE CDEMPENTRADA = 2 AND OBSERVACAO = 'SOBRA'"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The lookup of "+" as the search runs it for the logged store: the products
// of "Empresa Cad" with a balance at the destination, for each destination
// chosen, not the logged store's balances.
TEST_P(StockScreenTest, ProductionWriteOffLooksTheProductUpAmongTheDestinationsBalances)
{
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 10 AND CDEMP = 3"_s);
    stock::Tf_baixaprod f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const struct
    {
        const char *regra;
        int destino;
        QStringList codigos;
    } casos[] = {
        {"store 2 keeps all three", 0, {u"20"_s, u"10"_s, u"30"_s}},
        {"store 3 keeps no flour", 1, {u"20"_s, u"30"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        f.cbemp->setCurrentIndex(k.destino);
        dialogos.pedidos.clear();
        dialogos.resposta.clear();
        f.btMais->click();
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        shell::PesquisaDaConsulta busca(db(), dialogos.pedidos.first(), int(contexto.EmpresaAtual().CDEMP()));
        busca.Pesquisar(QString());
        QStringList achados;
        for (int i = 0; i < busca.QuantidadeDeLinhas(); ++i)
            achados << busca.Resultado(i).valor;
        EXPECT_EQ(achados, k.codigos);
    }
    EXPECT_TRUE(f.Lista().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Opening: every store code in "Empresa Cad" and the other stores as the
// destination, the first of each chosen, the order number focused and the
// dot-matrix print on. "Consultar" opens the consultation by document; after
// "Concluir" the screen starts over; the observation keeps 255 characters.
TEST_P(StockScreenTest, ProductionWriteOffOpensWithItsStoresAndStartsOverAfterConcluding)
{
    stock::Tf_baixaprod f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto textos = [](QComboBox *cb) {
        QStringList r;
        for (int i = 0; i < cb->count(); ++i)
            r << cb->itemText(i);
        return r;
    };
    EXPECT_EQ(textos(f.cbempitem), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(f.cbempitem->currentIndex(), 0);
    EXPECT_EQ(textos(f.cbemp), (QStringList{u"002 - CENTRO SUL"_s, u"003 - INTERIOR"_s}));
    EXPECT_EQ(f.cbemp->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.nrdoc);
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_EQ(f.t_ven->rowCount(), 0);

    bool consultou = false;
    modais.expect([&consultou](QWidget *w) {
        auto *c = dynamic_cast<stock::TF_ConsMovEstDoc *>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isModal());
        consultou = true;
        c->reject();
    });
    f.btConsultar->click();
    EXPECT_TRUE(consultou);

    f.cbemp->setCurrentIndex(1);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STPROD, STATUS_V) VALUES (500, 1, 'S', 'A')"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                 "(71, 500, 1, 20, 1, 4, 'S')"_s);
    QApplication::setActiveWindow(&f);
    digitar(f.nrdoc, u"500"_s);
    ASSERT_EQ(f.Lista().size(), 1) << caixas.texts().join(u" / "_s).toStdString();
    f.mobs->setFocus();
    QTest::keyClicks(f.mobs, QString(250, u'a') + u"bcdefghij"_s);
    EXPECT_EQ(f.mobs->toPlainText(), QString(250, u'A') + u"BCDEF"_s);
    concluirSemImprimir(f, QString());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF WHERE CDEMPSAIDA = 1 AND CDEMPENTRADA = 3"_s), 1);
    EXPECT_EQ(f.cbemp->currentText(), u"002 - CENTRO SUL"_s);
    EXPECT_EQ(f.nrdoc->text(), QString());
    EXPECT_EQ(f.mobs->toPlainText(), QString());
    EXPECT_EQ(f.t_ven->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.nrdoc);
    f.btFechar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Beside the quantity produced, the quantity asked, the unit and the value
// are typed in the line ("." the decimal comma; a quantity of 0 refused with
// its message); the code, the description, the maker and the balance are
// not typed. The entry takes the typed value, and the line ends once what
// was produced reaches what is now asked.
TEST_P(StockScreenTest, ProductionWriteOffTypesTheQuantityAskedTheUnitAndTheValue)
{
    stock::Tf_baixaprod f(contexto);
    carregarOrdemDeProducao(f, u"(REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                               "(71, 500, 1, 20, 1, 4, 'S')"_s);
    ASSERT_EQ(f.Lista().size(), 1);
    QApplication::setActiveWindow(&f);
    for (int c : {0, 4, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "column " << c);
        EXPECT_FALSE(f.t_ven->item(0, c)->flags() & Qt::ItemIsEditable);
    }
    caixas.answer(u"OK"_s);
    DigitarNaCelula(f.t_ven, 0, 1, u"0"_s);
    EXPECT_EQ(caixas.texts().last(), u"Informe a quantidade solicitada com números acima de 0."_s);
    EXPECT_EQ(f.Lista().first().solicitado, c("4"));
    DigitarNaCelula(f.t_ven, 0, 1, u"3.5"_s);
    EXPECT_EQ(f.Lista().first().solicitado, c("3.5"));
    EXPECT_EQ(f.t_ven->item(0, 1)->text(), u"3,5"_s);
    DigitarNaCelula(f.t_ven, 0, 2, u"cx"_s);
    EXPECT_EQ(f.t_ven->item(0, 2)->text(), u"CX"_s);
    DigitarNaCelula(f.t_ven, 0, 7, u"12.75"_s);
    EXPECT_EQ(f.t_ven->item(0, 7)->text(), u"12,75"_s);
    concluirSemImprimir(f, u"forno um"_s);
    EXPECT_EQ(movimentos(20), QStringList{u"E P 4.00 5.00 1 500"_s});
    EXPECT_EQ(valor(u"SELECT VALOR FROM T_MOVEST WHERE CDITEM = 20"_s), c("12.75"));
    EXPECT_EQ(db().scalar(u"SELECT FINPROD FROM T_ITSVEN WHERE REGISTRO = 71"_s).toString(), u"S"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Empresa Cad" changed after the order was loaded: what is concluded is
// still the loaded order, its entries carry its store and it leaves
// production.
TEST_P(StockScreenTest, ProductionWriteOffConcludesTheOrderItLoaded)
{
    stock::Tf_baixaprod f(contexto);
    carregarOrdemDeProducao(f, u"(REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                               "(71, 500, 1, 20, 1, 4, 'S')"_s);
    ASSERT_EQ(f.Lista().size(), 1);
    f.cbempitem->setCurrentIndex(f.cbempitem->findText(u"2"_s));
    concluirSemImprimir(f, u"forno dois"_s);
    EXPECT_EQ(db().scalar(u"SELECT EMPVEN FROM T_MOVEST WHERE CDITEM = 20"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT STPROD FROM T_VENDAS WHERE NRVEN_V = 500 AND CDEMP_V = 1"_s).toString(), u"N"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A line of the order whose product the destination has no balance of is
// said and left out; the others load.
TEST_P(StockScreenTest, ProductionWriteOffLeavesOutAProductTheDestinationDoesNotStock)
{
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 10 AND CDEMP = 2"_s);
    stock::Tf_baixaprod f(contexto);
    caixas.answer(u"OK"_s);
    carregarOrdemDeProducao(f, u"(REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                               "(71, 500, 1, 20, 1, 4, 'S'), (72, 500, 1, 10, 1, 3, 'S')"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Produto não encontrado!"_s});
    ASSERT_EQ(f.Lista().size(), 1);
    EXPECT_EQ(f.Lista().first().cditem, 20);
    EXPECT_EQ(f.t_ven->rowCount(), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F6 in the observation reaches the grid; Enter on a line there shows that
// product's balances by store, and so does the information button.
TEST_P(StockScreenTest, ProductionWriteOffF6ReachesTheGridAndEnterShowsTheBalancesByStore)
{
    stock::Tf_baixaprod f(contexto);
    carregarOrdemDeProducao(f, u"(REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                               "(71, 500, 1, 20, 1, 4, 'S'), (72, 500, 1, 10, 1, 3, 'S')"_s);
    ASSERT_EQ(f.Lista().size(), 2);
    QApplication::setActiveWindow(&f);
    f.mobs->setFocus();
    QTest::keyClick(f.mobs, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), f.t_ven);
    f.t_ven->setCurrentCell(1, 0);
    qlonglong mostrado = 0;
    auto saldos = [&mostrado](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_PropItens *>(w);
        ASSERT_NE(d, nullptr);
        mostrado = d->property("cditem").toLongLong();
        d->reject();
    };
    modais.expect(saldos);
    QTest::keyClick(f.t_ven, Qt::Key_Return);
    EXPECT_EQ(mostrado, 10);
    f.t_ven->setCurrentCell(0, 0);
    modais.expect(saldos);
    f.btSaldo->click();
    EXPECT_EQ(mostrado, 20);
    EXPECT_EQ(f.btSaldo->toolTip(), u"Informações sobre o corrente item"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(StockScreenTest, ProductionWriteOffPrintsTheWholeTransferDocument)
{
    stock::Tf_baixaprod f(contexto);
    carregarOrdemDeProducao(f, u"(REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                               "(71, 500, 1, 20, 1, 4, 'S'), (72, 500, 1, 10, 1, 2.5, 'S')"_s);
    ASSERT_EQ(f.Lista().size(), 2);
    f.mobs->setFocus();
    QTest::keyClicks(f.mobs, u"lote de maio"_s);
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    const QString numero = db().scalar(u"SELECT MAX(CODTRANSF) FROM T_TRANSF"_s).toString();
    const QString SO(QChar(14)), SI(QChar(15)), DC2(QChar(18));
    const QString titulo = SO + u" TRANSFERENCIA DE ESTOQUE N* "_s + numero;
    const QString de = SO + u"  DE: 1"_s, para = SO + u"PARA: 002 - CENTRO SUL"_s;
    const QString emissao = DC2 + u"EMISSAO: 04/05/2026 "_s + relogio.now().toString(u"hh:mm:ss"_s);
    const QString ass1 = u"  _____________________________             _________________________"_s;
    const QString ass2 = u"        ASS: REMETENTE                           ASS: DESTINATARIO   "_s;
    // Each field one blank wider than its width, as the shared filler makes it.
    auto linha = [](const QString &codigo, const QString &descricao, const QString &und, const QString &qtde,
                    const QString &valor, const QString &total) {
        return codigo + u"  "_s + descricao.leftJustified(61) + u' ' + und.leftJustified(5) + qtde.rightJustified(7) +
               valor.rightJustified(10) + total.rightJustified(10);
    };
    const QStringList esperado{
        titulo, QString(), de, para, DC2, emissao, QString(), u"OBS: LOTE DE MAIO"_s, SI + QString(104, u'-'),
        u"CODIGO  DESCRICAO"_s.leftJustified(58) + u'\t' + u"      UND     QTDE    VALOR   "_s + u'\t' + u" TOTAL"_s,
        QString(108, u'-'),
        linha(u"000020"_s, u"BOLO"_s, u"UN"_s, u"4"_s, u"10,00"_s, u"40,00"_s),
        linha(u"000010"_s, u"FARINHA"_s, u"KG"_s, u"2,5"_s, u"4,00"_s, u"10,00"_s),
        QString(103, u'-'), QString(70, u' ') + u"TOTAL GERAL 50,00"_s, QString(), u"OBS: LOTE DE MAIO"_s, DC2,
        ass1, ass2, QString(), QString(), QString(), QString(), QString(103, u'-'), QString(), QString(),
        titulo, de, para, DC2, emissao, QString(), QString(), QString(), QString(), ass1, ass2};
    const QStringList &impresso = dialogos.impressoes.first();
    for (qsizetype i = 0; i < std::max(impresso.size(), esperado.size()); ++i)
        EXPECT_EQ(impresso.value(i), esperado.value(i)) << "line " << i;
}

// Fewer produced than asked: the entry, the transfer item and the printed
// document all carry what was produced, its total at the line's value; the
// line stays open and the order in production.
TEST_P(StockScreenTest, ProductionWriteOffPrintsWhatWasProducedBelowWhatWasAsked)
{
    stock::Tf_baixaprod f(contexto);
    carregarOrdemDeProducao(f, u"(REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                               "(71, 500, 1, 20, 1, 4, 'S')"_s);
    ASSERT_EQ(f.Lista().size(), 1);
    QApplication::setActiveWindow(&f);
    DigitarNaCelula(f.t_ven, 0, 3, u"2.5"_s);
    DigitarNaCelula(f.t_ven, 0, 7, u"12"_s);
    f.mobs->setFocus();
    QTest::keyClicks(f.mobs, u"meia fornada"_s);
    caixas.answer(u"Sim"_s);
    f.btConcluir->click();
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    const QStringList &impresso = dialogos.impressoes.first();
    EXPECT_TRUE(impresso.contains(u"000020  "_s + u"BOLO"_s.leftJustified(61) + u' ' + u"UN"_s.leftJustified(5) +
                                  u"2,5"_s.rightJustified(7) + u"12,00"_s.rightJustified(10) +
                                  u"30,00"_s.rightJustified(10)))
        << impresso.join(u'\n').toStdString();
    EXPECT_TRUE(impresso.contains(QString(70, u' ') + u"TOTAL GERAL 30,00"_s));
    EXPECT_EQ(valor(u"SELECT QTDE FROM T_MOVEST WHERE CDITEM = 20"_s), c("2.5"));
    EXPECT_EQ(valor(u"SELECT QTDITEM FROM T_ITTRANSF WHERE CDITEM = 20"_s), c("2.5"));
    EXPECT_NE(db().scalar(u"SELECT FINPROD FROM T_ITSVEN WHERE REGISTRO = 71"_s).toString(), u"S"_s)
        << "the line stays open";
    EXPECT_EQ(db().scalar(u"SELECT STPROD FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString(), u"S"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The serial number and the details of a line are asked by F8 and D in the
// grid and by the buttons "F8" and "D" alike.
TEST_P(StockScreenTest, ProductionWriteOffSerialAndDetailsByKeysAndButtons)
{
    stock::Tf_baixaprod f(contexto);
    carregarOrdemDeProducao(f, u"(REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST, NUMSERIE, OBS) "
                               "VALUES (71, 500, 1, 20, 1, 4, 'S', 'AB1', 'FRAGIL'), (72, 500, 1, 10, 1, 2, 'S', 'CD2', NULL)"_s);
    ASSERT_EQ(f.Lista().size(), 2);
    EXPECT_EQ(f.btSerie->text(), u"F8"_s);
    EXPECT_EQ(f.btDetalhes->text(), u"D"_s);
    // The grid focused on a line, as the last dialog left the window.
    auto naLinha = [&f](int linha) {
        QApplication::setActiveWindow(&f);
        f.t_ven->setFocus();
        f.t_ven->setCurrentCell(linha, 0);
        return QApplication::focusWidget() == f.t_ven;
    };
    struct Caso
    {
        const char *regra;
        int linha;
        bool peloBotao;
        QString digitado, esperado;
    } series[] = {
        {"F8 in the grid", 0, false, u"  sn-001  "_s, u"SN-001"_s},
        {"the F8 button", 1, true, u"sn-002"_s, u"SN-002"_s},
    };
    for (const Caso &k : series) {
        SCOPED_TRACE(k.regra);
        ASSERT_TRUE(naLinha(k.linha));
        QString prefixo;
        modais.expect([&](QWidget *w) {
            auto *e = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->windowTitle(), u"Número de Série"_s);
            EXPECT_EQ(e->labelText(), u"60 Caracteres"_s);
            prefixo = e->textValue();
            e->setTextValue(k.digitado);
            e->accept();
        });
        if (k.peloBotao)
            f.btSerie->click();
        else
            QTest::keyClick(f.t_ven, Qt::Key_F8);
        EXPECT_EQ(prefixo, (k.linha == 0 ? u"AB1 "_s : u"CD2 "_s));
        EXPECT_EQ(f.Lista().at(k.linha).numserie, k.esperado);
    }
    const Caso detalhes[] = {
        {"D in the grid", 0, false, u"embalar em caixa"_s, u"EMBALAR EM CAIXA"_s},
        {"the D button", 1, true, u"entregar cedo"_s, u"ENTREGAR CEDO"_s},
    };
    for (const Caso &k : detalhes) {
        SCOPED_TRACE(k.regra);
        ASSERT_TRUE(naLinha(k.linha));
        modais.expect([&](QWidget *w) {
            auto *n = qobject_cast<stock::TF_InfDetProd *>(w);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->windowTitle(), u"Detalhes do Item"_s);
            // The order line's observation, a blank and the serial number.
            EXPECT_EQ(n->Memo1->toPlainText(), k.linha == 0 ? u"FRAGIL AB1"_s : u"CD2"_s);
            n->Memo1->setPlainText(k.digitado);
            n->accept();
        });
        if (k.peloBotao)
            f.btDetalhes->click();
        else
            QTest::keyClick(f.t_ven, 'D');
        EXPECT_EQ(f.Lista().at(k.linha).detalhes.value_or(QString()).trimmed().toUpper(), k.esperado);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(StockScreenTest, TurnoverComesAPageAtATimeAndPrintsTheWholeList)
{
    venderFarinhaNoDia();
    stock::TF_ConsGiroItens f(contexto);
    f.tamanhoDaPagina = 2;
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.ini->text(), u"04/05/2026"_s);
    f.btOk->click();
    ASSERT_EQ(f.Geral().size(), 2);
    EXPECT_EQ(f.gradeGeral->item(1, 0)->text(), u"10"_s);
    EXPECT_EQ(f.gradeGeral->item(1, 10)->text(), u"2"_s);
    f.MaisUmaPagina();
    EXPECT_EQ(f.Geral().size(), 3);
    f.btImprimir->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    QFile pdf(caixas.opened().first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // Only what moved: the flour.
    f.chkSemMovimento->click();
    ASSERT_EQ(f.Geral().size(), 1);
    EXPECT_EQ(f.Geral().first().cditem, 10);
    caixas.answer(u"OK"_s);
    f.ini->setText(u"31/02/2026"_s);
    f.btOk->click();
    EXPECT_TRUE(caixas.texts().last().startsWith(u"'31/02/2026' não é uma data válida"_s));
    EXPECT_TRUE(f.Geral().isEmpty());
}

TEST_P(StockScreenTest, TurnoverPrintsTheFullReportAsRelatorioPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ScopedHome home;
    venderFarinhaNoDia();
    // The file of an earlier print is replaced, not kept beside.
    const QString relatorio = QDir(home.path()).filePath(u"Relatorio.pdf"_s);
    writeFile(relatorio, "older print");
    stock::TF_ConsGiroItens f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.cbemp->text(), u"1"_s);
    f.btOk->click();
    ASSERT_EQ(f.Geral().size(), 3);
    f.btImprimir->click();
    ASSERT_EQ(caixas.opened(), QStringList{relatorio});
    EXPECT_EQ(QDir(home.path()).entryList({u"*.pdf"_s}, QDir::Files), QStringList{u"Relatorio.pdf"_s});
    const QStringList linhas = linhasDoPdf(pdftotext, relatorio);
    ASSERT_GE(linhas.size(), 9) << linhas.join(u'\n').toStdString();
    // The long description wraps inside its column.
    EXPECT_EQ(linhas.mid(0, 8).join(u'\n').toStdString(),
              QStringList({u"RELATÓRIO DO GIRO DE PRODUTOS"_s, u"PERIODO: 04/05/2026 - 04/05/2026 GRUPO:"_s,
                           u"Empresa: 1 Fornecedor: Pág.: 1"_s,
                           u"CÓDIGO DESCRIÇÃO UND DTULTENT QTDULTENT COMPRA CUSTO MARKUP PREÇO ENTRADAS SAÍDAS SALDO"_s,
                           u"20 BOLO UN 0 10,00 12,00 150,00 30,00 0 0 5"_s,
                           u"10 FARINHA KG 0 4,00 5,00 100,00 10,00 0 2 10"_s,
                           u"30 PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM"_s,
                           u"UN PORCA 0 0,50 0,60 100,00 1,20 0 0 0"_s})
                  .join(u'\n')
                  .toStdString());
    EXPECT_TRUE(linhas.contains(u"ITENS: 3"_s)) << linhas.join(u'\n').toStdString();
    // Compra, custo and preço times the balance; the mean markup of the three.
    EXPECT_TRUE(linhas.contains(
        u"COMPRA: 90,00 CUSTO: 110,00 PREÇO: 250,00 MARKUP MÉDIO: 116,67 ENTRADAS: 0 SAÍDAS: 2 SALDO: 15"_s))
        << linhas.join(u'\n').toStdString();
}

TEST_P(StockScreenTest, TurnoverSummaryAndInactiveReportsReadWhole)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ScopedHome home;
    const QString relatorio = QDir(home.path()).filePath(u"Relatorio.pdf"_s);
    venderFarinhaNoDia();
    // Everything last received long ago; the cake last sold in March 2025.
    db().command(u"UPDATE T_ITENS SET DATAULTENT = '2025-01-10 00:00:00'"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, CDVEN_V) VALUES "
                 "(601, 1, '2025-03-02 09:00:00', 'E', 1)"_s);
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                 "(601, 1, 1, 20, 1, 1, 'S')"_s);
    stock::TF_ConsGiroItens f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.chkResumido->setChecked(true);
    f.btOk->click();
    f.btImprimir->click();
    ASSERT_EQ(caixas.opened(), QStringList{relatorio});
    QStringList linhas = linhasDoPdf(pdftotext, relatorio);
    EXPECT_EQ(linhas.join(u'\n').toStdString(),
              QStringList({u"RELATÓRIO DO GIRO DE PRODUTOS"_s, u"PERIODO: 04/05/2026 - 04/05/2026 GRUPO:"_s,
                           u"CÓDIGO DESCRIÇÃO UND ENTRADAS SAÍDAS SALDO"_s, u"20 BOLO UN 0 0 5"_s,
                           u"10 FARINHA KG 0 2 10"_s, u"30 PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM PORCA UN 0 0 0"_s,
                           u"ITENS: 3"_s, u"Sistema Vendrix Página: 1"_s})
                  .join(u'\n')
                  .toStdString());

    // The flour sold in the period: the cake and the screws are inactive.
    f.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(f.Inativos().size(), 2);
    EXPECT_EQ(f.gradeInativos->item(0, 0)->text(), u"BOLO"_s);
    EXPECT_EQ(f.gradeInativos->item(0, 2)->text(), u"02/03/2025"_s) << "the last sale";
    EXPECT_EQ(f.gradeInativos->item(0, 6)->text(), u"250,00"_s) << "price over cost";
    EXPECT_EQ(f.gradeInativos->item(0, 10)->text(), u"20"_s);
    f.btImprimir->click();
    ASSERT_EQ(caixas.opened().size(), 2);
    linhas = linhasDoPdf(pdftotext, relatorio);
    EXPECT_EQ(linhas.join(u'\n').toStdString(),
              QStringList({u"ITENS SEM MOVIMENTO DE VENDAS"_s,
                           u"PERIODO: 04/05/2026 - 04/05/2026 GRUPO: FORNECEDOR:"_s,
                           u"CÓDIGO DESCRIÇÃO UND ULT ENT COMPRA CUSTO MARKUP PREÇO SALDO ULT VENDA"_s,
                           u"20 BOLO UN 10/01/2025 10,00 12,00 250,00 30,00 5 02/03/2025"_s,
                           u"30 PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM PORCA"_s,
                           u"UN 10/01/2025 0,50 0,60 200,00 1,20 0"_s, u"ITENS: 2"_s,
                           u"COMPRA: 50,00 CUSTO: 60,00 PREÇO: 150,00 MARKUP MÉDIO: 225,00 SALDO: 5"_s,
                           u"Sistema Vendrix Página: 1"_s})
                  .join(u'\n')
                  .toStdString());
}

// A list that found nothing still prints, with no items, on both tabs.
TEST_P(StockScreenTest, TurnoverPrintsAnEmptyListOnBothTabs)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ScopedHome home;
    stock::TF_ConsGiroItens f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.Edit2->setText(u"NADA DISSO"_s);
    for (const int aba : {0, 1}) {
        f.PageControl1->setCurrentIndex(aba);
        f.btOk->click();
        ASSERT_TRUE(f.Geral().isEmpty() && f.Inativos().isEmpty());
        f.btImprimir->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | ").toStdString();
        ASSERT_EQ(caixas.opened().size(), aba + 1);
        EXPECT_EQ(caixas.opened().last(), QDir(home.path()).filePath(u"Relatorio.pdf"_s));
        const QStringList linhas = linhasDoPdf(pdftotext, caixas.opened().last());
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas.first(), aba == 0 ? u"RELATÓRIO DO GIRO DE PRODUTOS"_s : u"ITENS SEM MOVIMENTO DE VENDAS"_s);
        EXPECT_TRUE(linhas.contains(u"ITENS: 0"_s)) << linhas.join(u'\n').toStdString();
    }
}

// Leaving the store or the supplier box with a code of nobody asks to look
// the right one up; F2 in the three code boxes opens their lookups.
TEST_P(StockScreenTest, TurnoverCodeBoxesAskForTheRightCodeAndLookUpByF2)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (12, 1, 'MOINHO NORTE')"_s);
    stock::TF_ConsGiroItens f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    dialogos.resposta = u"2"_s;
    f.cbemp->setFocus();
    f.cbemp->setText(u"99"_s);
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.cbemp, Qt::Key_Return);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"Código da empresa inválido! Pesquisar o correto? "_s);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_emp"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos, (QStringList{u"deemp"_s, u"cdemp"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"Empresa"_s, u"Código"_s}));
    EXPECT_EQ(f.cbemp->text(), u"2"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.cbemp);

    f.forn->setFocus();
    f.forn->setText(u"55"_s);
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.forn, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Código do fornecedor inválido! Pesquisar o correto?"_s);
    EXPECT_EQ(dialogos.pedidos.size(), 1) << "Não opens no lookup";
    EXPECT_EQ(QApplication::focusWidget(), f.forn);

    dialogos.resposta = u"12"_s;
    QTest::keyClick(f.forn, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(dialogos.pedidos[1].tabela, u"t_for"_s);
    EXPECT_EQ(dialogos.pedidos[1].titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s}));
    EXPECT_EQ(f.forn->text(), u"12"_s);
    dialogos.resposta = u"20"_s;
    f.Edit1->setFocus();
    QTest::keyClick(f.Edit1, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 3);
    EXPECT_EQ(dialogos.pedidos[2].tabela, u"t_itens"_s);
    EXPECT_EQ(dialogos.pedidos[2].campos, (QStringList{u"deitem"_s, u"mrcitem"_s, u"cditem"_s}));
    EXPECT_EQ(dialogos.pedidos[2].titulos, (QStringList{u"Nome"_s, u"Fabricante"_s, u"Código"_s}));
    EXPECT_EQ(f.Edit1->text(), u"20"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
}

TEST_P(StockScreenTest, TransferItemsGoIntoTheInvoiceFromTheCurrentRow)
{
    stock::NovaTransferencia t;
    t.origem = 1;
    t.destino = 2;
    for (qint64 item : {10, 20}) {
        stock::LinhaDaTransferencia l;
        l.cditem = item;
        l.qtde = c("2");
        t.linhas << l;
    }
    const qint64 n = stock::ConcluirTransferencia(db(), t, {1, u"A"_s, u"A"_s, u"PC"_s, u"1"_s}, relogio);
    nfe::CadastrosDaNota cadastros(db());
    nfe::RegrasDaNota nota(cadastros);
    stock::TF_NfsTransf d(contexto);
    d.setNota(&nota);
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.cbdest->currentText(), u"2"_s);
    d.edtTransferencia->setText(QString::number(n));
    d.btConsulta->click();
    ASSERT_EQ(d.grade->rowCount(), 2);
    // Description order: BOLO, FARINHA; from the second row on.
    d.grade->setCurrentCell(1, 0);
    d.btImportar->click();
    ASSERT_EQ(nota.itens.size(), 1u);
    EXPECT_EQ(nota.itens.front().cditem, 10);
    EXPECT_EQ(nota.itens.front().qtde, c("2"));
    EXPECT_EQ(nota.itens.front().preco.toCurrency(), c("4"));
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST_P(StockScreenTest, TheStockScreensAreRegistered)
{
    shell::RegistroDeTelas registro;
    stock::setupStockScreens(registro);
    for (const char *tela : {"Tf_MovEst", "Tf_Invent", "Tf_TransfLojas", "TF_PropItens", "Tf_baixaprod", "TF_ConsGiroItens", "TF_NfsTransf"})
        EXPECT_TRUE(registro.existe(QString::fromLatin1(tela))) << tela;
}

VX_DB_TEST_SUITE(StockScreenTest);

} // namespace
} // namespace vx::test
