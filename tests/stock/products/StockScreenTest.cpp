#include "core/db/ConnectionFile.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_ConsGiroItens.h"
#include "stock/forms/TF_ConsMovEstDoc.h"
#include "stock/forms/TF_ImpReq.h"
#include "stock/forms/TF_NfsTransf.h"
#include "stock/forms/TF_PropItens.h"
#include "core/shell/DireitosDoUsuario.h"
#include "fiscal/nfe/emissao/CadastrosDaNota.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "stock/forms/TF_ReqVendas.h"
#include "stock/forms/Tf_baixaprod.h"
#include "stock/forms/Tf_Invent.h"
#include "stock/forms/Tf_MovEst.h"
#include "stock/forms/Tf_TransfLojas.h"
#include "stock/forms/Tfrmconfusu.h"
#include "core/util/PasswordHash.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/DigitacaoNaGrade.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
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

class StockScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetAPELIDO(u"CENTRO"_s);
        db().command(u"INSERT INTO T_USERE (CODUSU, CODEMP) VALUES ('CAIXA1', 1), ('CAIXA1', 2)"_s);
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
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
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
    EXPECT_TRUE(QFileInfo(caixas.opened().first()).fileName().startsWith(u"MOVIMENTAÇÃO DE ESTOQUE 20"_s))
        << caixas.opened().first().toStdString();
    EXPECT_TRUE(caixas.opened().first().endsWith(u".pdf"_s));
    QFile pdf(caixas.opened().first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// Each printout keeps a file of its own, and a machine with no PDF viewer
// is told where the file went.
TEST_P(StockScreenTest, EachMovementReportKeepsItsOwnFileAndSaysWhereItIsWithoutAViewer)
{
    stock::Tf_MovEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.CheckBox2->setChecked(false);
    for (int vez = 0; vez < 2; ++vez) {
        digitar(f.edtItem, u"10"_s);
        DigitarNaCelula(f.grade, 0, 1, u"1"_s);
        caixas.answer(u"Sim"_s);
        if (vez == 1) {
            caixas.setOpensFiles(false);
            caixas.answer(u"OK"_s);
        }
        f.btConcluir->click();
    }
    ASSERT_EQ(caixas.opened().size(), 2);
    EXPECT_NE(caixas.opened().at(0), caixas.opened().at(1));
    for (const QString &arquivo : caixas.opened())
        EXPECT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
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
        EXPECT_EQ(grade(f), (QStringList{u"1|10|4,25|5,75|5||0,00"_s, u"2|3|1,5|1,50|1,5||0,00"_s, u"3||0|0,00|||0,00"_s}));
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
    d.edtUsuario->clear();
    digitar(d.edtUsuario, u"joao"_s);
    digitar(d.edtSenha, u"segredo1"_s);
    EXPECT_TRUE(d.passou);
    EXPECT_EQ(d.usu, u"JOAO"_s);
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
