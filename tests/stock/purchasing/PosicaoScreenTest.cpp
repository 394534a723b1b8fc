/*
 * Drives the stock position screen and the screens around it as a user would, with keys, clicks
 * and typed text, over a database where two notes have already been entered. The position is
 * opened from a purchase order or a transfer, and the rows marked there go back to the screen that
 * opened it; other tests cover the choice of a note, the printing modes, the lookups and the
 * requested items. Modal windows block the call that opens them, so each test hands modais a
 * handler, and caixas or dialogos an answer, before the action that needs it. Most of the figures
 * checked follow from the stock set up in SetUp().
 */
#include "core/db/ConnectionFile.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/RegistroDeTelas.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_EstMinSug.h"
#include "stock/forms/TF_PedComp.h"
#include "stock/forms/TF_PedsComp.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/TF_ReqItVE.h"
#include "stock/forms/Tf_NotaForm.h"
#include "stock/forms/TF_ImpReq.h"
#include "stock/forms/Tf_TransfLojas.h"
#include "stock/purchasing/CustoDaNota.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/purchasing/TelaDoRecebimentoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/DigitacaoNaGrade.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Notes 123 (10 pens, 4 sheets of paper) and 1234 (1 pen) of supplier 7
// entered at company 1: its stock is 11 pens and 4 sheets.
class PosicaoScreenTest : public TelaDoRecebimentoTest
{
protected:
    void SetUp() override
    {
        TelaDoRecebimentoTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // With a minimum of 20, both products, at 11 and 4, are below it.
        db().command(u"UPDATE T_ITENS SET ATIVOSN = 'S', EMINITEM = 20"_s);
        stock::NotaDeEntrada a = nota({{10, "10", "8"}, {20, "4", "5"}});
        stock::ConcluirNota(db(), a, {}, ambiente);
        stock::NotaDeEntrada b = nota({{10, "1", "9"}});
        // The second note needs a number of its own. 1234 also begins with 123, so a search by
        // prefix would confuse the two.
        b.cabecalho.nrNFC = u"1234"_s;
        stock::ConcluirNota(db(), b, {}, ambiente);
        // Progress windows are let through, so that they do not disturb the checks on unexpected
        // windows that close the tests.
        modais.allow("QProgressDialog");
    }
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        // With everything selected, the typed text replaces the old content instead of being added
        // to it.
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    static QStringList linhasDaTransferencia(const stock::Tf_TransfLojas &t)
    {
        QStringList r;
        // Each line becomes "code quantity", in the order of the screen's list.
        for (const stock::Tf_TransfLojas::Linha &l : t.Lista())
            r << u"%1 %2"_s.arg(l.transferencia.cditem).arg(l.transferencia.qtde.toString(2));
        return r;
    }
    // Leaves t with a new transfer open to store 002 and nothing listed. Its ASSERTs end only this
    // helper, not the test that calls it.
    void novaTransferencia(stock::Tf_TransfLojas &t)
    {
        t.show();
        QApplication::setActiveWindow(&t);
        t.btNova->click();
        t.emp2->setCurrentIndex(t.emp2->findText(u"002 - FILIAL"_s));
        // findText() gives -1 when the store is absent; the check refuses that and the first entry
        // too.
        ASSERT_GT(t.emp2->currentIndex(), 0);
        // Leaving the destination with nothing listed yet offers the
        // requisitions that store made of this one: none here.
        bool oferecidas = false;
        // The handler has to be in place before Return is pressed below, because the window opens,
        // is checked and closes within that key press.
        modais.expect([&oferecidas](QWidget *w) {
            auto *d = dynamic_cast<stock::TF_ImpReq *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->gradeRequisicoes->rowCount(), 0);
            oferecidas = true;
            d->reject();
        });
        t.emp2->setFocus();
        QTest::keyClick(t.emp2, Qt::Key_Return);
        // The requisitions window took the activation, so the transfer is made active again for
        // the keys the tests send next.
        QApplication::setActiveWindow(&t);
        // Without this, a window that never opened would pass unnoticed, as the checks inside the
        // handler would simply not run.
        ASSERT_TRUE(oferecidas);
    }

};

TEST_P(PosicaoScreenTest, SugestaoDigitadaEMarcadaVaiAoPedido)
{
    stock::TF_PedComp pedido(contexto);
    pedido.show();
    QApplication::setActiveWindow(&pedido);
    // Set inside the handler and checked after the click, so that the test fails if the position
    // never opens.
    bool visto = false;
    modais.expect([&](QWidget *w) {
        auto *p = dynamic_cast<stock::TF_EstMinSug *>(w);
        ASSERT_NE(p, nullptr);
        QApplication::setActiveWindow(p);
        visto = true;
        EXPECT_EQ(p->windowTitle(), u"Posição de Estoque"_s);
        EXPECT_EQ(p->mes->text(), u"6"_s);
        EXPECT_TRUE(p->CheckBox2->isChecked());
        EXPECT_EQ(p->cbfab->currentText(), u"< Todos >"_s);
        // Only digits in the months.
        caixas.answer(u"OK"_s);
        // The field's 6 is selected when the letter is typed, so the text still being 6 shows that
        // the key was refused before it replaced anything.
        digitar(p->mes, u"x"_s);
        EXPECT_EQ(caixas.texts().last(), u"\nInforme somente números!"_s);
        EXPECT_EQ(p->mes->text(), u"6"_s) << "the letter dropped";
        // Zero is made of digits, so the field accepts it; the refusal comes only when the query
        // runs, with the query's own message.
        digitar(p->mes, u"0"_s);
        caixas.answer(u"OK"_s);
        p->btConsultar->click();
        EXPECT_EQ(caixas.texts().last(), stock::MesesInvalidos);
        digitar(p->mes, u"6"_s);
        digitar(p->Edit3, u"xyz"_s);
        EXPECT_EQ(p->Edit3->text(), u"XYZ"_s) << "upper case";
        caixas.answer(u"OK"_s);
        p->btConsultar->click();
        EXPECT_EQ(caixas.texts().last(), u"A consulta está vazia!"_s);
        // The description that matches nothing has to go, or the next query would be empty again.
        p->Edit3->clear();
        p->btConsultar->click();
        ASSERT_EQ(p->Linhas().size(), 2);
        EXPECT_EQ(p->qview->item(0, 2)->text(), u"CANETA"_s);
        EXPECT_EQ(p->qview->item(0, 5)->text(), u"11"_s);
        EXPECT_EQ(p->qview->item(0, 0)->text(), u" "_s);
        // Below the minimum of 20: green.
        EXPECT_EQ(p->qview->item(0, 2)->foreground().color(), QColor(0x00, 0x80, 0x00));
        // A typed point is the decimal comma.
        DigitarNaCelula(p->qview, 0, 7, u"2.999"_s);
        EXPECT_EQ(p->Linhas().at(0).qtdsug, m("2.999"));
        p->qview->setFocus();
        p->qview->setCurrentCell(0, 7);
        // F8 marks the current row and steps down, so row 0 is marked while row 1, now current, is
        // not.
        QTest::keyClick(p->qview, Qt::Key_F8);
        EXPECT_TRUE(p->Linhas().at(0).marcado);
        EXPECT_EQ(p->qview->currentRow(), 1) << "F8 moves to the next row";
        // F9 hands over the marked rows: of the two listed only CANETA reaches the order, although
        // the current row is PAPEL.
        QTest::keyClick(p->qview, Qt::Key_F9);
    });
    pedido.btEstoque->click();
    EXPECT_TRUE(visto);
    ASSERT_EQ(pedido.Pedido().linhas.size(), 1);
    const stock::LinhaDoPedido &l = pedido.Pedido().linhas.first();
    EXPECT_EQ(l.cditem, 10);
    EXPECT_EQ(l.qtdeSol, m("2.99")) << "cut, not rounded";
    EXPECT_EQ(l.deitem, u"CANETA"_s) << "completed from the register";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PosicaoScreenTest, MarcadosDaPosicaoEntramNaTransferenciaComOSaldoDaLoja)
{
    stock::Tf_TransfLojas t(contexto);
    novaTransferencia(t);
    bool visto = false;
    modais.expect([&](QWidget *w) {
        auto *p = dynamic_cast<stock::TF_EstMinSug *>(w);
        ASSERT_NE(p, nullptr);
        QApplication::setActiveWindow(p);
        visto = true;
        // One row a page leaves the second product unread. It is set before F5, which reads the
        // list with this size without a click on the query button.
        p->tamanhoDaPagina = 1;
        p->qview->setFocus();
        QTest::keyClick(p->qview, Qt::Key_F5);
        ASSERT_FALSE(p->Linhas().isEmpty());
        EXPECT_TRUE(p->Linhas().at(0).marcado);
        EXPECT_FALSE(p->FimDaLista()) << "one row a page";
        // F9 takes the rows not scrolled to yet as well.
        QApplication::setActiveWindow(p);
        p->qview->setFocus();
        QTest::keyClick(p->qview, Qt::Key_F9);
    });
    // F2 in this field opens the position for the transfer and returns only when that window has
    // closed.
    t.t_ven->setFocus();
    QTest::keyClick(t.t_ven, Qt::Key_F2);
    EXPECT_TRUE(visto);
    // The quantities are the store's whole balances, 10 + 1 = 11 and 4. Had F9 taken only the page
    // already loaded, product 20 would be missing.
    EXPECT_EQ(linhasDaTransferencia(t), (QStringList{u"10 11,00"_s, u"20 4,00"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PosicaoScreenTest, NotaEscolhidaEntraNaTransferenciaSoComOsSeusProdutos)
{
    stock::Tf_TransfLojas t(contexto);
    novaTransferencia(t);
    bool visto = false;
    modais.expect([&](QWidget *w) {
        auto *n = dynamic_cast<stock::Tf_NotaForm *>(w);
        ASSERT_NE(n, nullptr);
        QApplication::setActiveWindow(n);
        visto = true;
        // The notes are listed only after this click, so the search for note 123 has to follow it.
        QTest::mouseClick(n->BtOK, Qt::LeftButton);
        // Starting at -1 lets the ASSERT below tell "not found" from the first row. The number is
        // compared whole, so 1234 cannot be taken for 123.
        int linha = -1;
        for (int r = 0; r < n->Lista().size(); ++r)
            if (n->Lista().at(r).nrnfc == u"123")
                linha = r;
        ASSERT_GE(linha, 0);
        n->grade->setFocus();
        n->grade->setCurrentCell(linha, 1);
        // Return on a row chooses that note and closes the window, which lets the click on btNotas
        // return.
        QTest::keyClick(n->grade, Qt::Key_Return);
    });
    t.btNotas->click();
    // The balance of product 10 is 11, so a quantity of 10 shows that the lines come from the
    // chosen note and not from the stock.
    EXPECT_TRUE(visto);
    // Note 1234's pen stays out; the quantities are the note's.
    EXPECT_EQ(linhasDaTransferencia(t), (QStringList{u"10 10,00"_s, u"20 4,00"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PosicaoScreenTest, ModoGraficoPerguntaORecebedorEMostraODocumento)
{
    struct Caso
    {
        const char *modo;
        bool grafico;
    };
    for (const Caso &k : {Caso{"MODO GRÁFICO", true}, Caso{"MODO TEXTO 80 cols", false}}) {
        SCOPED_TRACE(k.modo);
        // Pages and printouts pile up in dialogos, so they are emptied to let each case count only
        // its own.
        dialogos.paginas.clear();
        dialogos.impressoes.clear();
        // The stock the previous case reserved is free again.
        db().command(u"UPDATE T_ITRESERV SET ST = 'C'"_s);
        stock::Tf_TransfLojas t(contexto);
        int perguntas = 0;
        // These three hooks answer for the printing mode, the receiver and the user, so concluding
        // the transfer opens no window for them. The mode goes through fromUtf8() because its name
        // has an accented letter.
        t.modoDeImpressao = [&] { return QString::fromUtf8(k.modo); };
        t.perguntarRecebedor = [&] {
            // Counted rather than flagged, so that a second question in the graphic mode would
            // also fail the test.
            ++perguntas;
            return u"JOSE DA CARGA"_s;
        };
        t.confirmarUsuario = [] { return u"JOAO"_s; };
        novaTransferencia(t);
        stock::FiltroDaPosicao f;
        f.empresa = 1;
        f.transferencia = true;
        f.hoje = relogio.now().date();
        // The rows are handed over directly, without opening the position screen. The transfer
        // filter keeps this store's positive balances, hence the two lines.
        t.ReceberDaPosicao(stock::PosicaoDeEstoque(db(), f));
        ASSERT_EQ(t.Lista().size(), 2);
        // The answer to the question that concluding asks has to be queued before the click.
        caixas.answer(u"Sim"_s);
        t.btConcluir->click();
        // Highest code first, so the value read is that of the transfer just concluded. In the
        // text mode nobody is asked and the column reads as empty.
        const QString motorista =
            db().scalar(u"SELECT MOTORISTA FROM T_TRANSF ORDER BY CODTRANSF DESC"_s).toString();
        EXPECT_EQ(perguntas, k.grafico ? 1 : 0);
        EXPECT_EQ(motorista, k.grafico ? u"JOSE DA CARGA"_s : QString());
        EXPECT_EQ(dialogos.paginas.size(), k.grafico ? 1 : 0) << "the graphic document previewed";
        EXPECT_EQ(dialogos.impressoes.size(), k.grafico ? 0 : 1) << "the text document printed";
        EXPECT_TRUE(t.Lista().isEmpty());
    }
}

TEST_P(PosicaoScreenTest, ConsultasEBotoesDoPedido)
{
    // The choice of payment term by findData(1) further down depends on this row.
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '30 DIAS')"_s);
    QVariantMap recebidas;
    // A bare QDialog is enough for this test: the order passes its values to the window as
    // properties, and the handler below reads them from any QWidget.
    contexto.telas.registrar(u"TF_PrevFpgto"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new QDialog(dono);
    });
    stock::TF_PedComp pedido(contexto);
    pedido.show();
    QApplication::setActiveWindow(&pedido);
    // F2 in the carrier's code: the supplier lookup, into the carrier.
    dialogos.resposta = u"7"_s;
    pedido.CodTrs->setFocus();
    QTest::keyClick(pedido.CodTrs, Qt::Key_F2);
    EXPECT_EQ(pedido.CodTrs->text(), u"7"_s);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().campos,
              (QStringList{u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"cidFor"_s, u"EstFor"_s, u"cdfor"_s}));
    // The carrier's own button asks name and code only.
    pedido.CodTrs->clear();
    pedido.btF2Transportadora->click();
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"defor"_s, u"cdfor"_s}));
    EXPECT_EQ(pedido.CodTrs->text(), u"7"_s);
    // F2 on the supplier's field fills the supplier.
    pedido.CodFor->setFocus();
    QTest::keyClick(pedido.CodFor, Qt::Key_F2);
    EXPECT_EQ(pedido.CodFor->text(), u"7"_s);

    stock::FiltroDaPosicao f;
    f.empresa = 1;
    f.hoje = relogio.now().date();
    f.descricao = u"CANETA"_s;
    QList<stock::LinhaDaPosicao> l = stock::PosicaoDeEstoque(db(), f);
    ASSERT_EQ(l.size(), 1);
    // Nothing was sold, so the suggestion is 0; a quantity is given by hand before the row goes to
    // the order.
    l[0].qtdsug = m("2");
    pedido.ReceberDaPosicao(l);
    // The same product again is refused as a repeated line.
    caixas.answer(u"OK"_s);
    pedido.ReceberDaPosicao(l);
    EXPECT_EQ(caixas.texts().last(), u"Este item ja encontra-se na lista."_s);
    ASSERT_EQ(pedido.Pedido().linhas.size(), 1);
    // The register's "no date" (1900) stays blank on the information line.
    pedido.qit->setCurrentCell(0, 1);
    EXPECT_TRUE(pedido.lbInfo->text().startsWith(u"Ultima Compra:"_s)) << pedido.lbInfo->text().toStdString();
    EXPECT_FALSE(pedido.lbInfo->text().contains(u"1900"_s)) << pedido.lbInfo->text().toStdString();
    EXPECT_EQ(pedido.btGiro->text(), pedido.Pedido().linhas.first().giro.toString(2));
    pedido.fPgto->setCurrentIndex(pedido.fPgto->findData(1));
    modais.expect([&](QWidget *w) {
        for (const char *p : {"ST", "Valor", "fpgto"})
            recebidas.insert(QString::fromLatin1(p), w->property(p));
        static_cast<QDialog *>(w)->reject();
    });
    pedido.btAnalise->click();
    EXPECT_EQ(recebidas.value(u"ST"_s).toString(), u"C"_s);
    // The total is written here without the grouping argument's default, in the form the window
    // receives, and not in the one used in the grids.
    EXPECT_EQ(recebidas.value(u"Valor"_s).toString(), pedido.Pedido().cabecalho.totalDoPedido().toString(2, false));
    EXPECT_EQ(recebidas.value(u"fpgto"_s).toInt(), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // The list of orders looks the supplier up by F2.
    {
        // The list is built over the order and lives only in this block; the order is made active
        // again before it goes.
        stock::TF_PedsComp lista(contexto, &pedido);
        lista.show();
        QApplication::setActiveWindow(&lista);
        dialogos.resposta = u"7"_s;
        lista.Codigo->setFocus();
        QTest::keyClick(lista.Codigo, Qt::Key_F2);
        EXPECT_EQ(lista.Codigo->text(), u"7"_s);
        EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"defor"_s, u"cdfor"_s}));
        EXPECT_EQ(lista.lbFornecedor->text(), u"PAPELARIA SUL"_s);
        QApplication::setActiveWindow(&pedido);
    }

    // "e-mail": the order as it stands, a PDF in a folder that is opened.
    pedido.btEmail->click();
    ASSERT_FALSE(caixas.opened().isEmpty());
    const QDir pasta(caixas.opened().last());
    // The folder must lie under the test's own home directory, so the run leaves no PDF elsewhere.
    EXPECT_TRUE(pasta.absolutePath().startsWith(home.path()));
    const QStringList pdfs = pasta.entryList({u"*.pdf"_s});
    ASSERT_EQ(pdfs.size(), 1);
    // Reads the text back from the PDF, with "-" sending it to standard output. The pdftotext
    // program has to be on the PATH; if it cannot start, waitForFinished() returns false and the
    // test stops here.
    QProcess t;
    t.start(u"pdftotext"_s, {pasta.filePath(pdfs.first()), u"-"_s});
    ASSERT_TRUE(t.waitForFinished(30000))
        << t.program().toStdString() << " did not end: " << t.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(u"Pedido de Compra"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"CANETA"_s));
}

TEST_P(PosicaoScreenTest, ConsultasDosFiltrosDasRequisicoesESaltoPorLetra)
{
    // One line for each of two products, so the list at the end has two rows to jump between.
    db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, NRVEN, DATA, ST) VALUES "
                 "(1, 1, 10, 1, 10, 3, 500, '2024-03-25 09:00:00', 'A'), "
                 "(2, 1, 20, 1, 2, 0, 501, '2024-03-25 09:30:00', 'A')"_s);
    stock::TF_ReqItVE req(contexto, nullptr);
    req.show();
    QApplication::setActiveWindow(&req);
    struct Caso
    {
        QLineEdit *campo;
        const char *tabela;
    };
    // Each filter is paired with the table its F2 must search. The field is cleared before and
    // after: first so that an old value cannot pass for the answer, then so that the filters do
    // not narrow the list read below.
    for (const Caso &k : {Caso{req.cbemp3, "t_emp"}, Caso{req.Edit2, "t_vende"}, Caso{req.cli, "t_cli"},
                          Caso{req.Edit8, "t_gritens"}, Caso{req.Edit1, "t_for"}}) {
        SCOPED_TRACE(k.tabela);
        dialogos.resposta = u"1"_s;
        k.campo->clear();
        k.campo->setFocus();
        QTest::keyClick(k.campo, Qt::Key_F2);
        ASSERT_FALSE(dialogos.pedidos.isEmpty());
        EXPECT_EQ(dialogos.pedidos.last().tabela, QString::fromLatin1(k.tabela));
        EXPECT_EQ(k.campo->text(), u"1"_s);
        // Every column asked for exists: the real search runs it.
        EXPECT_NO_THROW(shell::PesquisaDaConsulta(db(), dialogos.pedidos.last(), 1).Pesquisar(QString()));
        k.campo->clear();
    }
    // The "F2" buttons ask the same.
    auto *botao = req.findChild<QPushButton *>(u"btEdit1"_s);
    ASSERT_NE(botao, nullptr);
    botao->click();
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_for"_s);
    // The button has filled in supplier 1, which would otherwise filter the list.
    req.Edit1->clear();

    req.btOK->click();
    ASSERT_EQ(req.Lista().size(), 2);
    req.grade->setFocus();
    req.grade->setCurrentCell(0, 1);
    const QString segunda = req.Lista().at(1).deitem;
    // The letter is typed in lower case, so the jump has to ignore case. The expected row is
    // worked out from the descriptions: row 1 when the initials differ, as with CANETA and PAPEL,
    // and row 0 when they are the same.
    QTest::keyClicks(req.grade, segunda.left(1).toLower());
    EXPECT_EQ(req.grade->currentRow(), req.Lista().at(0).deitem.startsWith(segunda.left(1)) ? 0 : 1);
}

// The grid's keys and the filter lists: F5 and F6 mark and unmark every
// row, F7 switches between turnover and minimum (and "< Est. Mínimo" holds
// the minimum), F4 opens the store balances and Enter the monthly sales of
// the current product; the supplier's F2 asks its lookup's columns; the
// lists are rebuilt when they drop down.
TEST_P(PosicaoScreenTest, TeclasDaGradeEListasDosFiltros)
{
    // By name group 3 comes before group 12, and group 4 has only spaces for a name, which is what
    // the check on the list at the end relies on.
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (12, 'PAPELARIA'), (3, 'BRINQUEDOS'), (4, '  ')"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'BIC' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = ' ' WHERE CDITEM = 20"_s);
    QVariantMap vendasMensais;
    // The object name is set because the handler further down recognises the window by it.
    contexto.telas.registrar(u"TF_VendasMensais"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"TF_VendasMensais"_s);
        return d;
    });
    stock::TF_EstMinSug p(contexto, nullptr, 0);
    p.show();
    QApplication::setActiveWindow(&p);
    // Joins one column of the grid into a single string, so that one comparison covers the number
    // of rows, their order and their text.
    const auto coluna = [&p](int c) {
        QStringList r;
        for (int i = 0; i < p.qview->rowCount(); ++i)
            r << p.qview->item(i, c)->text();
        return r.join(u'|').toStdString();
    };
    // Windows opened by a key take the activation and the focus, so both are given back to the
    // grid before each key. Pending events are then run, in case the screen answers the key later.
    const auto tecla = [&p](Qt::Key k) {
        QApplication::setActiveWindow(&p);
        p.qview->setFocus();
        QTest::keyClick(p.qview, k);
        QCoreApplication::processEvents();
    };
    p.btConsultar->click();
    ASSERT_EQ(coluna(2), "CANETA|PAPEL");
    EXPECT_EQ(coluna(7), "0,00|0,00") << "no sales: nothing to buy in turnover mode";
    tecla(Qt::Key_F5);
    EXPECT_EQ(coluna(0), "*|*");
    tecla(Qt::Key_F6);
    EXPECT_EQ(coluna(0), " | ");
    tecla(Qt::Key_F7);
    // The same two rows change only their target: 20 - 11 = 9 and 20 - 4 = 16, where turnover gave
    // 0.
    EXPECT_EQ(coluna(7), "9,00|16,00") << "minimum 20 less 11 and 4";
    EXPECT_EQ(coluna(10), "20|20");
    tecla(Qt::Key_F7);
    EXPECT_EQ(coluna(7), "0,00|0,00") << "F7 again: turnover";
    // The box is ticked while the screen is in turnover mode. The first F7 goes to minimum as
    // before, and the second, which would go back to turnover, has no effect.
    p.CheckBox1->setChecked(true);
    tecla(Qt::Key_F7);
    EXPECT_EQ(coluna(7), "9,00|16,00");
    tecla(Qt::Key_F7);
    EXPECT_EQ(coluna(7), "9,00|16,00") << "the box holds the minimum mode";
    p.CheckBox1->setChecked(false);

    // The second row is made current, so that the 20 received by both windows cannot come from a
    // first row taken by default.
    p.qview->setCurrentCell(1, 2);
    qint64 doSaldo = 0;
    modais.expect([&](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_PropItens *>(w);
        ASSERT_NE(d, nullptr);
        doSaldo = d->property("cditem").toLongLong();
        d->reject();
    });
    tecla(Qt::Key_F4);
    EXPECT_EQ(doSaldo, 20);
    modais.expect([&](QWidget *w) {
        ASSERT_EQ(w->objectName(), u"TF_VendasMensais"_s);
        // The product and its company travel as properties of the window and are copied before it
        // closes.
        vendasMensais = {{u"cod"_s, w->property("cod")}, {u"empitem"_s, w->property("empitem")}};
        static_cast<QDialog *>(w)->reject();
    });
    tecla(Qt::Key_Return);
    EXPECT_EQ(vendasMensais.value(u"cod"_s).toLongLong(), 20);
    EXPECT_EQ(vendasMensais.value(u"empitem"_s).toLongLong(), 1);

    QString resumo;
    modais.expect([&](QWidget *w) {
        resumo = w->objectName() + u' ' + w->windowTitle();
        static_cast<QDialog *>(w)->reject();
    });
    p.btResumo->click();
    EXPECT_EQ(resumo, u"TF_EstPorGrupo Estoque Por Grupo"_s);
    // Starts at -1 so that an export never called differs from one called with an empty grid.
    int linhasExportadas = -1;
    dialogos.aoExportar = [&](const QTableView &g) { linhasExportadas = g.model()->rowCount(); };
    p.btExcel->click();
    EXPECT_EQ(linhasExportadas, 2) << "the position's grid goes to the export";

    dialogos.resposta = u"7"_s;
    p.Edit1->setFocus();
    QTest::keyClick(p.Edit1, Qt::Key_F2);
    EXPECT_EQ(p.Edit1->text(), u"7"_s);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_for"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s}));

    const auto itens = [](QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r.join(u'|').toStdString();
    };
    // Filling the lists only when they open means that groups added while the screen is up still
    // appear.
    EXPECT_EQ(itens(p.cbgru), "< Todos >") << "only \"< Todos >\" until it drops down";
    p.cbfab->showPopup();
    p.cbfab->hidePopup();
    EXPECT_EQ(itens(p.cbfab), "< Todos >|BIC") << "a blank manufacturer is left out";
    p.cbgru->showPopup();
    p.cbgru->hidePopup();
    EXPECT_EQ(itens(p.cbgru), "< Todos >|0003-BRINQUEDOS|0012-PAPELARIA") << "by name, unnamed groups left out";
    p.cbgru->setCurrentIndex(2);
    // The supplier code filled in by the lookup is removed, leaving the group as the filter being
    // tested.
    p.Edit1->clear();
    caixas.answer(u"OK"_s);
    p.btConsultar->click();
    EXPECT_EQ(coluna(2), "") << "no product is in group 12";
    EXPECT_EQ(caixas.last().text, u"A consulta está vazia!"_s);
    // Once product 20 joins the group, the same query finds it and leaves CANETA out, which shows
    // that the chosen text is turned back into code 12.
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 12 WHERE CDITEM = 20"_s);
    p.btConsultar->click();
    EXPECT_EQ(coluna(2), "PAPEL");
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The requested items driven on the screen: a row marked with Space is
// drawn blue, F5 shows the product's open lines in the detail window, and
// "Baixar" writes the marked product's lines off and lists again.
TEST_P(PosicaoScreenTest, RequisicoesDetalhadasEBaixadasNaTela)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (4, 'JOANA')"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (30, 1, 'MERCADO BOM')"_s);
    // Product 10 has an open line with 10 - 3 = 7 still to attend and a line already written off,
    // with status Q; were that one counted, the list would show 7 + 4 = 11. Product 20 has one
    // open line, which must survive the write-off of product 10.
    db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, CDVEN, NRVEN, NRVENEXT, "
                 "CDCLI, EMPCLI, DATA, ST) VALUES "
                 "(1, 1, 10, 1, 10, 3, 4, 500, 9001, 30, 1, '2024-03-25 09:00:00', 'A'), "
                 "(2, 1, 10, 1, 4, 0, 4, 501, 9002, 30, 1, '2024-03-24 11:00:00', 'Q'), "
                 "(3, 1, 20, 1, 2, 0, 4, 502, 9003, 30, 1, '2024-03-25 09:30:00', 'A')"_s);
    stock::TF_ReqItVE req(contexto, nullptr);
    req.show();
    QApplication::setActiveWindow(&req);
    EXPECT_EQ(req.windowTitle(), u"ITENS REQUISITADOS PELO MÓDULO DE VENDAS EXTERNAS"_s);
    req.ini3->clear();
    req.fin3->clear();
    req.btOK->click();
    // Three lines make two rows, as the list is by product.
    ASSERT_EQ(req.Lista().size(), 2);
    ASSERT_EQ(req.Lista().at(0).cditem, 10);
    QStringList titulos;
    for (int c = 0; c < req.grade->columnCount(); ++c)
        titulos << req.grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos.join(u'|'), u"*|Código|Descrição|Solicitado|UND|Referência|Marca|Embalagem|Saldo|Peso"_s);
    EXPECT_EQ(req.grade->item(0, 3)->text(), u"7"_s) << "10 asked, 3 attended; the written-off line not counted";
    EXPECT_EQ(req.grade->item(0, 8)->text(), u"11"_s) << "the balance of every store";
    req.grade->setFocus();
    req.grade->setCurrentCell(0, 1);
    // Space marks the current row. The mark lasts through the detail window and decides what the
    // write-off button takes.
    QTest::keyClick(req.grade, Qt::Key_Space);
    EXPECT_EQ(req.grade->item(0, 0)->text(), u"*"_s);
    EXPECT_EQ(req.grade->item(0, 2)->foreground().color(), QColor(Qt::blue)) << "a marked row is blue";
    EXPECT_NE(req.grade->item(1, 2)->foreground().color(), QColor(Qt::blue));

    QStringList detalhe;
    QString titulo;
    modais.expect([&](QWidget *w) {
        ASSERT_EQ(w->objectName(), u"Tf_DetReqItem"_s);
        titulo = w->windowTitle();
        auto *g = w->findChild<QTableWidget *>();
        ASSERT_NE(g, nullptr);
        QStringList cab;
        for (int c = 0; c < g->columnCount(); ++c)
            cab << g->horizontalHeaderItem(c)->text();
        // Headings and cells are joined with bars, one text line per row, so the whole table is
        // compared at once, a row too many included.
        detalhe << cab.join(u'|');
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < g->columnCount(); ++c)
                l << g->item(r, c)->text();
            detalhe << l.join(u'|');
        }
        g->setFocus();
        // Escape has to close the window by itself, as nothing else in the handler does.
        QTest::keyClick(g, Qt::Key_Escape);
    });
    req.grade->setFocus();
    req.grade->setCurrentCell(0, 1);
    QTest::keyClick(req.grade, Qt::Key_F5);
    QCoreApplication::processEvents();
    EXPECT_EQ(titulo, u"Requisições do Item: 10-CANETA"_s);
    EXPECT_EQ(detalhe.join(u'\n').toStdString(),
              "EMP|PEDIDO|CLIENTE|CODIGO|ITEM|SOLICITADO|ATENDIDA|ST|V.EXTERNA|VENDEDOR|DATA\n"
              "1|500|MERCADO BOM|10|CANETA|10,00|3,00|A|9001|JOANA|25/03/2024")
        << "the open lines only";
    // Qt does not run deleteLater() requests in an ordinary processEvents() call, so they are sent
    // here explicitly; without this the closed window could still be found as a child of the
    // screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(req.findChild<QDialog *>(u"Tf_DetReqItem"_s)) << "Esc closed and freed the window";

    QTest::mouseClick(req.btBaixar, Qt::LeftButton);
    // One line of product 10 was already written off, so the count goes from 1 to 2.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSREQ WHERE ST = 'Q' AND CDITEM = 10"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSREQ WHERE ST = 'A'"_s), 1) << "the unmarked product stays open";
    ASSERT_EQ(req.Lista().size(), 1) << "listed again";
    EXPECT_EQ(req.Lista().at(0).cditem, 20);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PosicaoScreenTest, PosicaoRegistradaEntregaAQuemAAbriu)
{
    shell::RegistroDeTelas registro;
    // Fills a registry of this test's own, so the screen is created by name through the real
    // registration and not by its constructor.
    stock::setupStockScreens(registro);
    stock::Tf_TransfLojas t(contexto);
    // The transfer is passed as the owner, and nothing else tells the position what it was opened
    // for.
    std::unique_ptr<QWidget> w(registro.criar(u"TF_EstMinSug"_s, contexto, &t));
    auto *p = dynamic_cast<stock::TF_EstMinSug *>(w.get());
    ASSERT_NE(p, nullptr);
    p->show();
    p->btConsultar->click();
    // Opened by the transfer: that store's positive balances.
    EXPECT_EQ(p->Linhas().size(), 2);
    // Frees the window while t, the widget it was created for, still exists.
    w.reset();
}

VX_DB_TEST_SUITE(PosicaoScreenTest);

} // namespace
} // namespace vx::test
