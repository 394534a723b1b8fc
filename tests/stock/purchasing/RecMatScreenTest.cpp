#include "core/db/ConnectionFile.h"
#include "core/shell/DireitosDoUsuario.h"
#include "fiscal/nfe/forms/PainelSefaz.h"
#include "fiscal/nfe/component/ManifestoDoDestinatario.h"
#include "stock/forms/ModeloDosItens.h"
#include "stock/forms/TF_ImpXmlNFEnt.h"
#include "stock/forms/TF_NotasFiscaisEntrada.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/TF_RecMat.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/purchasing/TelaDoRecebimentoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/NFeAssinadaDeTeste.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/TestEnv.h"

#include "stock/forms/TF_PedsComp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class RecMatScreenTest : public TelaDoRecebimentoTest
{
protected:
    void SetUp() override
    {
        TelaDoRecebimentoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        contexto.sessao.ibgematriz = contexto.sessao.ibgeemplog = 1302603;
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"N5"_s, u"RecMatCustoVenda"_s, u"RecMatConPag"_s});
        tela = std::make_unique<stock::TF_RecMat>(contexto);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        tela->activateWindow();
    }
    void TearDown() override
    {
        tela.reset();
        TelaDoRecebimentoTest::TearDown();
    }

    QLineEdit *campo(const char *nome) { return tela->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
    QWidget *focado() { return QApplication::focusWidget(); }
    // Types into the focused field and leaves it with Enter.
    void digitar(const QString &texto)
    {
        QWidget *w = focado();
        ASSERT_NE(w, nullptr);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->selectAll();
            QTest::keyClicks(e, texto);
        }
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Edits a cell of the lower item grid by keyboard: F2, the text, Enter.
    void editarCelula(int linha, const char *coluna, const QString &texto)
    {
        QTableView *g = tela->DBGrid1;
        // The line posted by the previous edit first.
        QCoreApplication::processEvents();
        g->setFocus();
        g->setCurrentIndex(g->model()->index(linha, stock::ModeloDosItens::coluna(QString::fromLatin1(coluna))));
        QTest::keyClick(g, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(focado());
        ASSERT_NE(editor, nullptr) << coluna;
        ASSERT_TRUE(g->isAncestorOf(editor)) << coluna << " " << editor->objectName().toStdString();
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Moves from "Pedido Compra" to "Vlr Outras" with Enter, typing what
    // the note has on the way.
    void digitarCabecalho()
    {
        const QList<std::pair<const char *, QString>> roteiro{
            {"NrReq", {}},          {"nrNFC", u"123"_s},     {"modelo", u"55"_s},    {"serie", u"1"_s},
            {"prvFat", u"20032024"_s}, {"CodFor", u"7"_s},    {"CFOP", u"1102"_s},    {"empfat", u"1"_s},
            {"totpro", u"100"_s},   {"vICMSDeson", {}},      {"piscofins", {}},      {"substrib", {}},
            {"TotalProSub", {}},    {"vlIPI", {}},           {"vlDesc", {}},         {"despesas", {}},
            {"Dtche", u"22032024"_s}, {"credfre", {}},       {"confre", {}},         {"ModCte", {}},
            {"SerCte", {}},         {"SubSerCte", {}},       {"CodTrs", {}},         {"DtEmiCte", {}},
            {"vlFre", {}},          {"rbCIF", {}},           {"pesobr", {}},         {"CFOPTrs", {}},
            {"empent", u"1"_s},     {"IDCTe", {}},           {"obscmp", {}},         {"obs2", {}},
            {"Idnfe", {}},          {"baseCalc", u"100"_s},  {"BCOutras", u"0"_s}};
        campo("NrReq")->setFocus();
        for (const auto &[nome, texto] : roteiro) {
            ASSERT_NE(focado(), nullptr) << nome;
            ASSERT_EQ(focado()->objectName(), QString::fromLatin1(nome)) << "Enter should have led here";
            digitar(texto);
        }
    }

    std::unique_ptr<stock::TF_RecMat> tela;
};

TEST_P(RecMatScreenTest, CabecalhoComEnterItensComMaisEF7EConcluir)
{
    digitarCabecalho();
    EXPECT_EQ(tela->PageControl1->currentIndex(), 1) << "Enter on \"Vlr Outras\" goes to the items page";
    EXPECT_EQ(focado(), campo("credicms"));
    EXPECT_EQ(tela->stfor->text(), u"PAPELARIA SUL"_s);
    EXPECT_EQ(tela->Nota().cabecalho.totnf, m("100"));
    EXPECT_EQ(tela->Nota().cabecalho.Dtche, QDate(2024, 3, 22));

    QTest::keyClick(focado(), Qt::Key_PageDown);
    EXPECT_EQ(tela->PageControl1->currentIndex(), 2);
    QTest::keyClick(focado(), Qt::Key_PageUp);
    EXPECT_EQ(tela->PageControl1->currentIndex(), 1);

    // "+" in the grid: the lookup's product comes in with one unit.
    tela->DBGrid1->setFocus();
    dialogos.resposta = u"10"_s;
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(tela->Nota().linhas.at(0).deitem, u"CANETA"_s);
    editarCelula(0, "QtSol", u"10"_s);
    editarCelula(0, "valcmp", u"8"_s);
    dialogos.resposta = u"20"_s;
    tela->DBGrid1->setFocus();
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    editarCelula(1, "QtSol", u"4"_s);
    editarCelula(1, "valcmp", u"5"_s);
    EXPECT_EQ(tela->Nota().linhas.at(0).CaCusto, m("8"));

    // "+" of a product already listed adds nothing.
    caixas.answer(u"OK"_s);
    dialogos.resposta = u"10"_s;
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    EXPECT_EQ(tela->Nota().linhas.size(), 2);
    EXPECT_EQ(caixas.last().text, u"Item já lançado!"_s);

    // F7 on a text column other than the CST is refused; on "Notif%" the
    // first line's rate goes to every line and into their costs.
    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(0, stock::ModeloDosItens::coluna(u"cest"_s)));
    caixas.answer(u"OK"_s);
    QTest::keyClick(tela->DBGrid1, Qt::Key_F7);
    EXPECT_EQ(caixas.last().text, u"Este campo não é válido!"_s);
    editarCelula(0, "IcmsNtf", u"5"_s);
    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(0, stock::ModeloDosItens::coluna(u"IcmsNtf"_s)));
    QTest::keyClick(tela->DBGrid1, Qt::Key_F7);
    EXPECT_EQ(tela->Nota().linhas.at(1).IcmsNtf, m("5"));
    EXPECT_EQ(tela->Nota().linhas.at(0).CaCusto, m("8.4")) << "8 + 5 % notification";
    EXPECT_EQ(tela->Nota().linhas.at(1).CaCusto, m("5.25"));
    EXPECT_EQ(tela->Edit3->text(), u"100,00"_s);

    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    ASSERT_GE(caixas.shown().size(), 2);
    EXPECT_EQ(caixas.shown().at(caixas.shown().size() - 2).text,
              u"Esta nota não tem duplicatas: ela dará entrada sem contas a pagar.\nConfirma entrada desta nota?"_s)
        << "no payables typed: the question says so";
    EXPECT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s);

    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE StaReq = 'E' AND nrNFC = '123'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC"_s), 2);
    EXPECT_EQ(saldo(1, 10), m("10"));
    EXPECT_EQ(saldo(1, 20), m("4"));
    EXPECT_EQ(dinheiro(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10"_s), m("8.4")) << "\"Compra e Custo\" by the right";
    EXPECT_TRUE(tela->Nota().linhas.isEmpty()) << "an empty note after the success";
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
    EXPECT_EQ(focado(), campo("NrReq"));

    // The entries page lists it, and Enter loads it back.
    tela->PageControl1->setCurrentIndex(3);
    tela->edDe->clear();
    tela->edAte->clear();
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 1);
    EXPECT_EQ(tela->DBGrid3->item(0, 2)->text(), u"123"_s);
    EXPECT_FALSE(tela->btExcluir->isEnabled()) << "an entered note is not deleted here";
    QTest::keyClick(tela->DBGrid3, Qt::Key_Return);
    EXPECT_EQ(tela->Nota().linhas.size(), 2);
    EXPECT_GT(tela->Nota().cabecalho.NrReq, 0);
}

TEST_P(RecMatScreenTest, ConcluirVerificaNaOrdemELimparEsvazia)
{
    campo("nrNFC")->setText(u"9"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"\rÉ preciso informar as informações do sintegra!"_s);
    EXPECT_EQ(focado(), campo("modelo"));

    for (const auto &[nome, texto] : {std::pair{"modelo", u"55"_s}, {"serie", u"1"_s}, {"baseCalc", u"0"_s},
                                      {"BCOutras", u"0"_s}})
        campo(nome)->setText(texto);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"\rÉ preciso informar data da chegada!"_s);
    EXPECT_EQ(focado(), campo("Dtche"));

    // "Não" writes nothing, not even the supplier's profile.
    campo("Dtche")->setText(u"22032024"_s);
    campo("CodFor")->setText(u"7"_s);
    campo("empent")->setText(u"1"_s);
    campo("prvFat")->setText(u"20032024"_s);
    campo("piscofins")->setText(u"2"_s);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text,
              u"Esta nota não tem duplicatas: ela dará entrada sem contas a pagar.\nConfirma entrada desta nota?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC"_s), 0);
    EXPECT_EQ(dinheiro(u"SELECT COALESCE(DESCPISCOF, 0) FROM T_FOR"_s), Currency());

    // A typed point is a comma; a letter in a value field is refused.
    campo("vlDesc")->setFocus();
    campo("vlDesc")->clear();
    QTest::keyClicks(campo("vlDesc"), u"1.5"_s);
    EXPECT_EQ(campo("vlDesc")->text(), u"1,5"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClicks(campo("vlDesc"), u"x"_s);
    EXPECT_EQ(caixas.last().text, u"Caracter informado incorreto!"_s);
    EXPECT_EQ(campo("vlDesc")->text(), u"1,5"_s);

    QTest::mouseClick(tela->SpeedButton10, Qt::LeftButton);
    EXPECT_TRUE(campo("nrNFC")->text().isEmpty());
    EXPECT_TRUE(tela->Nota().linhas.isEmpty());
    EXPECT_EQ(tela->Nota().cabecalho.totnf, Currency());
    EXPECT_EQ(focado(), campo("NrReq"));
    EXPECT_EQ(tela->gridPagar->rowCount(), 0);
}

TEST_P(RecMatScreenTest, SoPreRecebimentoTravaACaixaEEscondeOFinanceiro)
{
    tela.reset();
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"EstoquePreRecebimentoMateriais1"_s});
    tela = std::make_unique<stock::TF_RecMat>(contexto);
    tela->show();
    EXPECT_TRUE(tela->chkPreRecebimento->isChecked());
    EXPECT_FALSE(tela->chkPreRecebimento->isEnabled());
    EXPECT_FALSE(tela->custo->isEnabled());
    EXPECT_FALSE(tela->PageControl1->isTabVisible(2));
    EXPECT_FALSE(tela->precoatac->isVisible()) << "not a wholesale company";
}


TEST_P(RecMatScreenTest, FinanceiroMontaAsParcelasEMostraOsTitulosDoDia)
{
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, VENTIT, STATIT) VALUES "
                 "(1, 'X9', '1/1', 7, 1, 35, '2024-05-10 00:00:00', 'A'), "
                 "(1, 'X8', '1/1', 7, 1, 45, '2024-05-10 00:00:00', 'A')"_s);
    campo("nrNFC")->setFocus();
    digitar(u"123"_s);
    campo("CodFor")->setFocus();
    digitar(u"7"_s);
    campo("totpro")->setFocus();
    digitar(u"100"_s);
    ASSERT_EQ(tela->Nota().cabecalho.totnf, m("100"));

    tela->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(tela->edTotalDaNota->text(), u"100,00"_s);
    tela->parcelas->setValue(3);
    tela->intervalo->setValue(30);
    tela->pvenc->setFocus();
    QTest::keyClicks(tela->pvenc, u"10042024"_s);
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(tela->gridPagar->rowCount(), 3);
    EXPECT_EQ(tela->gridPagar->item(0, 3)->text(), u"33,33"_s);
    EXPECT_EQ(tela->gridPagar->item(2, 3)->text(), u"33,34"_s);
    EXPECT_EQ(tela->gridPagar->item(1, 4)->text(), u"10/05/2024"_s);
    EXPECT_EQ(tela->gridPagar->item(0, 0)->text(), u"123"_s);
    ASSERT_EQ(tela->gridJatit->rowCount(), 1) << "the payable 5 % above an instalment, not the one 35 % above";
    EXPECT_EQ(tela->gridJatit->item(0, 0)->text(), u"X9"_s);

    // Edited by its key at once.
    tela->gridJatit->item(0, 2)->setText(u"123"_s);
    EXPECT_EQ(db().scalar(u"SELECT NUMNF FROM T_PAG WHERE CDTIT = 'X9'"_s).toString(), u"123"_s);
}

// "Financeiro" lists the payables this note already has; "-" takes an
// instalment off the new plan; the button beside "C.F.O.P" opens the CFOP
// register.
TEST_P(RecMatScreenTest, FinanceiroMostraOsTitulosDaNotaEMenosTiraAParcela)
{
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, VENTIT, STATIT) VALUES "
                 "(1, '123', '2/2', 7, 1, 50, '2024-05-10 00:00:00', 'A'), "
                 "(1, '123', '1/2', 7, 1, 50, '2024-04-10 00:00:00', 'A'), "
                 "(1, 'X7', '1/1', 7, 1, 50, '2024-04-10 00:00:00', 'A')"_s);
    campo("nrNFC")->setFocus();
    digitar(u"123"_s);
    campo("CodFor")->setFocus();
    digitar(u"7"_s);
    campo("totpro")->setFocus();
    digitar(u"100"_s);

    tela->PageControl1->setCurrentIndex(2);
    ASSERT_EQ(tela->gridJatit->rowCount(), 2) << "the note's own titles, not the supplier's others";
    EXPECT_EQ(tela->gridJatit->item(0, 1)->text(), u"1/2"_s) << "by due date";
    EXPECT_EQ(tela->gridJatit->item(1, 4)->text(), u"10/05/2024"_s);

    tela->parcelas->setValue(3);
    tela->intervalo->setValue(30);
    tela->pvenc->setFocus();
    QTest::keyClicks(tela->pvenc, u"10042024"_s);
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(tela->gridPagar->rowCount(), 3);
    tela->gridPagar->setCurrentCell(1, 0);
    QTest::mouseClick(tela->SpeedButton5, Qt::LeftButton);
    ASSERT_EQ(tela->Nota().parcelas.size(), 2);
    EXPECT_EQ(tela->gridPagar->rowCount(), 2);
    EXPECT_EQ(tela->Nota().parcelas.at(1).seqtit, u"3/3"_s) << "the second instalment went";
    // An instalment's value typed with a point: the decimal comma.
    tela->gridPagar->setFocus();
    tela->gridPagar->setCurrentCell(0, 3);
    QTest::keyClick(tela->gridPagar, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(focado());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"40.5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->Nota().parcelas.at(0).valtit, m("40.5"));

    bool aberto = false;
    contexto.telas.registrar(u"TF_CadCFOP"_s, [&aberto](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        aberto = true;
        return new QDialog(dono);
    });
    // The register asks its own right ("Operações Fiscais CFOP").
    contexto.direitos = shell::DireitosDoUsuario(
        u"CAIXA1"_s, false, {u"N5"_s, u"RecMatCustoVenda"_s, u"RecMatConPag"_s, u"Naturezadeoperao1"_s});
    modais.expect([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    tela->PageControl1->setCurrentIndex(0);
    ASSERT_NE(tela->SpeedButton12, nullptr);
    QTest::mouseClick(tela->SpeedButton12, Qt::LeftButton);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The item lines' list checks: a product typed a second time goes with its
// message, the bar-code box adds a line by product code and "-" removes
// the current line.
TEST_P(RecMatScreenTest, ItemRepetidoCodigoDeBarrasEMenos)
{
    tela->PageControl1->setCurrentIndex(1);
    for (const char *codigo : {"10", "20"}) {
        tela->DBGrid1->setFocus();
        dialogos.resposta = QString::fromLatin1(codigo);
        QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    }
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    // A point typed in a value cell is the decimal comma.
    editarCelula(0, "valcmp", u"8.5"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->Nota().linhas.at(0).valcmp, m("8.5"));

    caixas.answer(u"OK"_s);
    editarCelula(1, "cditem", u"10"_s);
    // The line is posted once the editor has closed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_FALSE(caixas.shown().isEmpty());
    EXPECT_EQ(caixas.last().text, u"Este item de Código: 10-CANETA já encontra-se na lista."_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 1) << "the second line of the pen goes";
    EXPECT_EQ(tela->lbitens->text(), u"1"_s);

    bool perguntado = false;
    modais.expect([&perguntado](QWidget *w) {
        perguntado = true;
        EXPECT_EQ(w->windowTitle(), u"Código de Barras"_s);
        auto *e = w->findChild<QLineEdit *>(u"codigoDeBarras"_s);
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, u"20"_s);
        QTest::keyClick(e, Qt::Key_Return);
    });
    QTest::mouseClick(tela->btBarras, Qt::LeftButton);
    EXPECT_TRUE(perguntado);
    ASSERT_EQ(tela->Nota().linhas.size(), 2) << "fewer than seven characters: a product code";
    EXPECT_EQ(tela->Nota().linhas.at(1).deitem, u"PAPEL"_s);
    EXPECT_EQ(tela->Nota().linhas.at(1).QtSol, m("1"));

    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(0, 0));
    QTest::mouseClick(tela->btMenos, Qt::LeftButton);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 20);
    EXPECT_EQ(tela->lbitens->text(), u"1"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(RecMatScreenTest, FornecedorQueExigePedidoEsvaziaOCabecalho)
{
    db().command(u"UPDATE T_FOR SET PEDCOMPSN = 'S'"_s);
    campo("nrNFC")->setFocus();
    digitar(u"123"_s);
    campo("CodFor")->setFocus();
    caixas.answer(u"OK"_s);
    digitar(u"7"_s);
    EXPECT_EQ(caixas.last().text, u"Este fornecedor exige pedido de compra antecipado!"_s);
    EXPECT_TRUE(campo("nrNFC")->text().isEmpty());
    EXPECT_EQ(tela->Nota().cabecalho.CodFor, 0);
    EXPECT_EQ(focado(), campo("NrReq"));
}

TEST_P(RecMatScreenTest, NotaJaLancadaAvisaECarregaAGravada)
{
    stock::NotaDeEntrada n = nota({{10, "10", "8"}});
    stock::ConcluirNota(db(), n, {}, ambiente);
    for (const auto &[nome, texto] : {std::pair{"nrNFC", u"123"_s}, {"modelo", u"55"_s}, {"serie", u"1"_s}}) {
        campo(nome)->setFocus();
        digitar(texto);
    }
    campo("CodFor")->setFocus();
    caixas.answer(u"OK"_s);
    digitar(u"7"_s);
    EXPECT_EQ(caixas.last().text, u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE FORNECEDOR!!!"_s);
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, n.cabecalho.NrReq) << "\"Concluir\" updates the stored note";
    EXPECT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_FALSE(tela->chkPreRecebimento->isEnabled());
}


TEST_P(RecMatScreenTest, CfopDeTransferenciaTrazANotaDaOutraLoja)
{
    transferenciaDaFilial();
    contexto.empresa.SetCNPJEMP(u"11222333000181"_s);
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, MOVSN) VALUES "
                 "('1152', 'TRANSFERENCIA', 'E', 'S', 'N')"_s);
    modais.expect([](QWidget *w) {
        auto *p = dynamic_cast<stock::TF_NotasFiscaisEntrada *>(w);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->property("Tag").toInt(), 2);
        p->Ini->clear();
        p->Fin->clear();
        QTest::mouseClick(p->btOK, Qt::LeftButton);
        ASSERT_EQ(p->grade->rowCount(), 1);
        EXPECT_EQ(p->grade->item(0, 1)->text(), u"9001"_s);
        QTest::keyClick(p->grade, Qt::Key_Return);
    });
    campo("CFOP")->setFocus();
    digitar(u"1152"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(tela->Nota().cabecalho.CodFor, 8);
    EXPECT_EQ(campo("nrNFC")->text(), u"9001"_s);
    EXPECT_EQ(tela->stfor->text(), u"FILIAL PARINTINS"_s);
    EXPECT_EQ(tela->Nota().cabecalho.CFOP, u"1152"_s);

    for (const auto &[nome, texto] : {std::pair{"baseCalc", u"18"_s}, {"BCOutras", u"0"_s}})
        campo(nome)->setText(texto);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s);
    EXPECT_EQ(db().scalar(u"SELECT TRANSFSN FROM T_NFS WHERE AUTOCOD = 77"_s).toString(), u"S"_s);
    EXPECT_EQ(saldo(1, 10), m("3"));
}

} // namespace

// "Importar XML": the supplier's file read in its own page, an item
// associated by hand and its factor corrected, the note recorded and handed
// back to be concluded.
TEST_P(RecMatScreenTest, SaldoPorEmpresasMostraOProdutoDaLinhaAtual)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDEMP = 2 AND CDITEM = 20 AND EMPITEM = 1"_s);
    tela->PageControl1->setCurrentIndex(1);
    tela->DBGrid1->setFocus();
    dialogos.resposta = u"10"_s;
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    dialogos.resposta = u"20"_s;
    tela->DBGrid1->setFocus();
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(1, 0));
    qint64 produto = 0;
    QString estoque;
    modais.expect([&](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_PropItens *>(w);
        ASSERT_TRUE(d);
        produto = d->property("cditem").toLongLong();
        for (int r = 0; r < d->DBGrid1->rowCount(); ++r)
            if (d->DBGrid1->item(r, 0)->text() == u"2"_s)
                estoque = d->DBGrid1->item(r, 1)->text();
        d->reject();
    });
    QTest::mouseClick(tela->findChild<QPushButton *>(u"btSaldo"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(produto, 20) << "the current line's product";
    EXPECT_EQ(estoque, u"7"_s);
}

TEST_P(RecMatScreenTest, DepositoEmOutraCidadeTrazOsPrecosEOSaldoDela)
{
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, VALCMP, CUSTO, MARGEM, MARGEMATAC, PRECO, PRECOMIN, "
                 "PRECOATAC) VALUES (1303403, 10, 1, 7, 7.5, 120, 80, 30, 28, 26)"_s);
    if (db().command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDEMP = 2 AND CDITEM = 10 AND EMPITEM = 1"_s) == 0)
        db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 10, 1, 7)"_s);
    tela->PageControl1->setCurrentIndex(1);
    tela->DBGrid1->setFocus();
    dialogos.resposta = u"10"_s;
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    const Currency precoDaMatriz = tela->Nota().linhas.at(0).preco;
    ASSERT_NE(precoDaMatriz, m("30"));

    // Parintins not in the city register: the user is told where to mend it.
    tela->PageControl1->setCurrentIndex(0);
    caixas.answer(u"OK"_s);
    campo("empent")->setFocus();
    digitar(u"2"_s);
    EXPECT_EQ(tela->stempent->text(), u"FILIAL"_s);
    EXPECT_EQ(caixas.last().text,
              u"Acesse: \"Cadastros / Cidades\" e corrija o código de IBGE da cidade deste depósito!!!"_s);
    EXPECT_EQ(tela->Nota().linhas.at(0).preco, precoDaMatriz);

    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('PARINTINS', 'AM', 1303403)"_s);
    const qsizetype mensagens = caixas.shown().size();
    campo("empent")->setFocus();
    digitar(u"1"_s);
    campo("empent")->setFocus();
    digitar(u"2"_s);
    EXPECT_EQ(caixas.shown().size(), mensagens) << "no message once the city has its code";
    const stock::LinhaDaNota &l = tela->Nota().linhas.at(0);
    EXPECT_EQ(l.preco, m("30"));
    EXPECT_EQ(l.precomin, m("28"));
    EXPECT_EQ(l.precoatac, m("26"));
    EXPECT_EQ(l.margem, m("120"));
    EXPECT_EQ(l.sldatual, m("7")) << "the deposit's balance";
}

// The supplier's genuine NF-e, signed by the test ICP chain, in a file of
// the test's home; the company is its recipient and the chain's roots are
// trusted while the object lives.
struct NotaDoFornecedor
{
    explicit NotaDoFornecedor(Session &db, const QString &pasta) : arquivo(pasta + u"/nfe-fornecedor.xml"_s)
    {
        db.command(u"UPDATE T_EMP SET CNPJEMP = '45723174000110', IEEMP = '454000000111' WHERE CDEMP = 1"_s);
        QFile fonte(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
        QFile f(arquivo);
        if (!fonte.open(QIODevice::ReadOnly) || !f.open(QIODevice::WriteOnly))
            throw std::runtime_error("fixture missing");
        f.write(NFeProcAssinada(QString::fromUtf8(fonte.readAll()).trimmed(), TestIcpBrasil::instance().certificado({}))
                    .toUtf8());
        qputenv("VENDRIX_ICPBRASIL_CA", TestIcpBrasil::instance().caFile().toLocal8Bit());
    }
    ~NotaDoFornecedor() { qunsetenv("VENDRIX_ICPBRASIL_CA"); }
    QString arquivo;
};

TEST_P(RecMatScreenTest, RotulosDoCabecalhoEscritosCorretamente)
{
    QStringList rotulos;
    for (const QLabel *l : tela->findChildren<QLabel *>())
        rotulos << l->text();
    for (const char *certo : {"Observações", "Depósito Entregue"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(certo))) << certo;
    for (const QString &r : rotulos) {
        EXPECT_FALSE(r.contains(u"Observções"_s)) << r.toStdString();
        EXPECT_FALSE(r.contains(u"Déposito"_s)) << r.toStdString();
    }
}

TEST_P(RecMatScreenTest, ImportarXmlNaAbaDoRecebimento)
{
    const NotaDoFornecedor nota(db(), home.path());
    const QString &arquivo = nota.arquivo;

    // The company register ticks "Receber NFE por XML" while the session
    // runs: the button follows the company's row at once, not the copy the
    // login took.
    db().command(u"UPDATE T_EMP SET RecNotaPorXML = 'N' WHERE CDEMP = ?"_s, {contexto.empresa.CDEMP()});
    tela->hide();
    tela->show();
    EXPECT_FALSE(tela->btImportarXml->isEnabled());
    ASSERT_EQ(db().command(u"UPDATE T_EMP SET RecNotaPorXML = 'S' WHERE CDEMP = ?"_s, {contexto.empresa.CDEMP()}), 1);
    EXPECT_NE(contexto.empresa.RecNotaPorXML().trimmed(), u"S"_s);
    tela->hide();
    tela->show();
    EXPECT_TRUE(tela->btImportarXml->isEnabled());
    QTest::mouseClick(tela->btImportarXml, Qt::LeftButton);
    auto *imp = tela->findChild<stock::TF_ImpXmlNFEnt *>();
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(tela->PageControl1->tabText(tela->PageControl1->currentIndex()), u"Importar XML"_s);
    const int paginas = tela->PageControl1->count();
    QTest::mouseClick(tela->btImportarXml, Qt::LeftButton);
    EXPECT_EQ(tela->PageControl1->count(), paginas) << "one page \"Importar XML\"";

    imp->edtCaminhoDaPasta->setFocus();
    QTest::keyClicks(imp->edtCaminhoDaPasta, arquivo);
    QTest::mouseClick(imp->btnCarregarXml, Qt::LeftButton);
    ASSERT_EQ(imp->DBGrid1->rowCount(), 1) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(imp->DBGrid2->rowCount(), 2);
    EXPECT_EQ(imp->lbtotalProdutos->text(), u"1.581,60"_s) << "1.234,50 − 34,50 + 381,60: the line's discount once";

    // Only digits in the association; an unknown code is refused and cleared.
    imp->DBGrid2->setCurrentCell(0, 0);
    imp->edtCDItem->setFocus();
    caixas.answer(u"OK"_s);
    QTest::keyClicks(imp->edtCDItem, u"12x"_s);
    EXPECT_EQ(imp->edtCDItem->text(), u"12"_s);
    EXPECT_TRUE(caixas.last().text.contains(u"Informe somente números!"_s));
    imp->edtCDItem->clear();
    caixas.answer(u"OK"_s);
    QTest::keyClicks(imp->edtCDItem, u"999"_s);
    QTest::keyClick(imp->edtCDItem, Qt::Key_Return);
    EXPECT_EQ(caixas.last().text, u"Produto não encontrado!"_s);
    EXPECT_TRUE(imp->edtCDItem->text().isEmpty());
    EXPECT_EQ(imp->Nota()->itens.at(0).CDItem, 0);
    imp->edtCDItem->setFocus();
    QTest::keyClicks(imp->edtCDItem, u"10"_s);
    QTest::keyClick(imp->edtCDItem, Qt::Key_Return);
    EXPECT_EQ(imp->Nota()->itens.at(0).CDItem, 10);
    imp->DBGrid2->setCurrentCell(0, 1);
    EXPECT_EQ(imp->lbDeitem->text(), u"CANETA"_s);

    // "FATOR X" 12 on 24 units at 15,90: 288 units at 1,325.
    imp->DBGrid2->setFocus();
    imp->DBGrid2->setCurrentCell(1, 3);
    // (F2 in the item grid is the product lookup: typing starts the edit.)
    QTest::keyClick(imp->DBGrid2, Qt::Key_1);
    auto *editor = imp->DBGrid2->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"2"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(imp->Nota()->itens.at(1).qTrib, m("288"));
    EXPECT_EQ(imp->Nota()->itens.at(1).vUnTrib, m("1.325"));

    // The authority's register of the key decides before the stock entry:
    // another document under it is refused and nothing is written.
    QStringList consultadas;
    const auto conferencia = [&](nfe::ConferenciaDaAutorizacao::Situacao situacao, const QString &mensagem) {
        return [&consultadas, situacao, mensagem](const stock::NFeDoFornecedor &n) {
            consultadas << n.Chave() + u'|' + n.digVal;
            return nfe::ConferenciaDaAutorizacao{situacao, mensagem};
        };
    };
    const QString recusa = u"A SEFAZ autorizou outro documento com esta chave."_s;
    imp->DefinirConferencia(conferencia(nfe::ConferenciaDaAutorizacao::Situacao::Recusada, recusa));
    const qint64 pedidosAntes = contar(u"SELECT COUNT(*) FROM T_PDC"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(imp->btnImportar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"A NF-e foi recusada:\n"_s + recusa);
    EXPECT_EQ(imp->lbSefaz->text(), recusa);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC"_s), pedidosAntes) << "nothing recorded";
    ASSERT_EQ(consultadas.size(), 1);
    EXPECT_EQ(consultadas.first().section(u'|', 0, 0), imp->Nota()->Chave());
    EXPECT_FALSE(consultadas.first().section(u'|', 1).isEmpty()) << "the document's digest goes to the consultation";

    imp->DefinirConferencia(conferencia(nfe::ConferenciaDaAutorizacao::Situacao::Confere,
                                        u"SEFAZ: 100 - Autorizado o uso da NF-e, protocolo 135."_s));
    caixas.answer(u"OK"_s);
    QTest::mouseClick(imp->btnImportar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Nota Fiscal Importada com Sucesso!"_s);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tela->findChild<stock::TF_ImpXmlNFEnt *>(), nullptr) << "the page is gone";
    EXPECT_TRUE(tela->ImportandoXml());
    const int nrreq = tela->Nota().cabecalho.NrReq;
    ASSERT_GT(nrreq, 0);
    EXPECT_EQ(tela->Nota().linhas.size(), 2);
    EXPECT_EQ(dinheiro(u"SELECT QTSOL FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = 10"_s, {nrreq}), m("60"));
    EXPECT_EQ(dinheiro(u"SELECT QTSOL FROM T_ITPDC WHERE NRREQ = ? AND CDITEMNF = 'CAFE500'"_s, {nrreq}), m("288"));
    EXPECT_EQ(dinheiro(u"SELECT VALCMP FROM T_ITPDC WHERE NRREQ = ? AND CDITEMNF = 'CAFE500'"_s, {nrreq}), m("1.325"));

    // The supplier's two instalments wait on the payables page as the
    // note's titles; the plan's fields follow them.
    ASSERT_EQ(tela->gridPagar->rowCount(), 2);
    const QStringList primeira{u"12345"_s, u"1/2"_s, u"12345"_s, u"790,80"_s, u"10/06/2024"_s, u"Duplicata 001 do XML"_s};
    for (int c = 0; c < primeira.size(); ++c)
        EXPECT_EQ(tela->gridPagar->item(0, c)->text(), primeira.at(c)) << c;
    EXPECT_EQ(tela->gridPagar->item(1, 4)->text(), u"10/07/2024"_s);
    EXPECT_EQ(tela->Nota().parcelas.size(), 2);
    EXPECT_EQ(tela->parcelas->value(), 2);
    EXPECT_EQ(tela->pvenc->text(), u"10/06/2024"_s);
}

// The invoice grid's pop-up menu (the SEFAZ list's items that fit it), the
// invoice painted by the manifest the company registered for its key, and
// the issuer's supplier looked up again when the invoice row becomes
// current (a supplier registered meanwhile is found).
TEST_P(RecMatScreenTest, MenuDaNotaCorDoManifestoEFornecedor)
{
    const NotaDoFornecedor nota(db(), home.path());
    const QString chave = u"35240511222333000181550010000123451123456786"_s;
    db().command(u"INSERT INTO T_MANIFDEST (CDEMP, CHAVE, TPEVENTO, NSEQEVENTO, XEVENTO, CSTAT, NPROT, DHREGEVENTO) "
                 "VALUES (1, ?, '210200', 1, 'Confirmacao da Operacao', 135, '135240000000001', ?)"_s,
                 {chave, QDateTime(QDate(2024, 5, 20), QTime(9, 0))});
    stock::TF_ImpXmlNFEnt imp(contexto);
    imp.show();

    // Nothing loaded: the menu cannot manifest from the invoice grid.
    QMenu *menu = imp.MenuDe(imp.DBGrid1);
    const auto acao = [menu](const char *nome) { return menu->findChild<QAction *>(QString::fromLatin1(nome)); };
    EXPECT_FALSE(acao("miManifestar")->isEnabled());
    EXPECT_FALSE(acao("miCarregarSefaz")->isVisible()) << "only the SEFAZ list loads a chosen note";
    EXPECT_FALSE(acao("miSeparadorPopup1")->isVisible());
    EXPECT_EQ(acao("miAlternarSefaz")->text(), u"> Area SEFAZ"_s);
    QStringList itens;
    for (QAction *a : menu->actions())
        itens << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(itens, (QStringList{u"Consultar SEFAZ"_s, u"Carregar nota escolhida"_s, u"-"_s,
                                  u"Manifestar nota selecionada"_s, u"-"_s, u"> Area SEFAZ"_s}));
    QStringList eventos;
    for (QAction *a : acao("miManifestar")->menu()->actions())
        eventos << a->text();
    EXPECT_EQ(eventos, nfe::TextosDosManifestos());

    imp.edtCaminhoDaPasta->setText(nota.arquivo);
    QTest::mouseClick(imp.btnCarregarXml, Qt::LeftButton);
    ASSERT_EQ(imp.DBGrid1->rowCount(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(imp.Fornecedor(), 0) << "the issuer is not registered yet";
    EXPECT_TRUE(imp.MenuDe(imp.DBGrid1)->findChild<QAction *>(u"miManifestar"_s)->isEnabled());
    // From the SEFAZ list (empty) it stays disabled, and loading is offered.
    imp.MenuDe(imp.pnlSefaz->grdSefaz);
    EXPECT_FALSE(acao("miManifestar")->isEnabled());
    EXPECT_TRUE(acao("miCarregarSefaz")->isVisible());
    // The toggle item follows the area.
    acao("miAlternarSefaz")->trigger();
    EXPECT_FALSE(imp.pnlSefaz->isHidden());
    EXPECT_EQ(imp.MenuDe(imp.DBGrid1)->findChild<QAction *>(u"miAlternarSefaz"_s)->text(), u"v Area SEFAZ"_s);

    // Confirmed: light green, black text, on every cell of the invoice.
    for (int c = 0; c < imp.DBGrid1->columnCount(); ++c) {
        EXPECT_EQ(imp.DBGrid1->item(0, c)->background().color(), QColor(217, 242, 217)) << c;
        EXPECT_EQ(imp.DBGrid1->item(0, c)->foreground().color(), QColor(Qt::black)) << c;
    }
    // Another company's manifest of the key does not colour this one's.
    db().command(u"UPDATE T_MANIFDEST SET CDEMP = 2"_s);
    imp.ColorirNota();
    EXPECT_EQ(imp.DBGrid1->item(0, 0)->background().style(), Qt::NoBrush);

    // The issuer registered by another screen is this invoice's supplier
    // once its row becomes current again.
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
                 "(77, 1, 'DISTRIBUIDORA PAULISTA', '11222333000181', '111222333444')"_s);
    imp.DBGrid1->setCurrentCell(-1, -1);
    imp.DBGrid1->setCurrentCell(0, 2);
    EXPECT_EQ(imp.Fornecedor(), 77);
}

TEST_P(RecMatScreenTest, PedidosDeCompraEmModoDeRecebimentoTrazemOPedidoEscolhido)
{
    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, TPFRE, CFOP, "
                 "DTREQ) VALUES (40, 1, 7, 1, 1, 1, 'N', 100, 'C', '1102', '2024-03-25 08:00:00')"_s);
    db().command(u"INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) VALUES "
                 "(40, 1, 1, 10, 1, 12, 2, 5), (40, 1, 1, 20, 1, 3, 3, 4)"_s);
    bool visto = false;
    modais.expect([&](QWidget *w) {
        auto *lista = dynamic_cast<stock::TF_PedsComp *>(w);
        ASSERT_NE(lista, nullptr);
        QApplication::setActiveWindow(lista);
        visto = true;
        EXPECT_EQ(lista->btAlterar->text(), u"OK"_s);
        QTest::mouseClick(lista->btOK, Qt::LeftButton);
        ASSERT_EQ(lista->Lista().size(), 1);
        lista->grade->setCurrentCell(0, 0);
        QTest::mouseClick(lista->btAlterar, Qt::LeftButton);
    });
    QTest::mouseClick(tela->btPedidosDeCompra, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 40);
    EXPECT_EQ(tela->Nota().cabecalho.CodFor, 7);
    ASSERT_EQ(tela->Nota().linhas.size(), 1) << "the pending line only";
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 10);
    EXPECT_EQ(tela->Nota().linhas.at(0).QtSol, m("10"));
    EXPECT_EQ(campo("NrReq")->text(), u"40"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(RecMatScreenTest);

} // namespace vx::test
