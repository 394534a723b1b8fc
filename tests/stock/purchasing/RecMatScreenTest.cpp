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
#include "tests/stock/purchasing/NotaDoFornecedorDeTeste.h"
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
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QHeaderView>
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
    // "Pedidos de Compra" opened from the screen: listed with its "OK", the
    // first row chosen with the button that reads "OK" in this mode. The
    // numbers listed, newest first.
    QList<int> escolherNaListaDePedidos()
    {
        QList<int> listados;
        bool visto = false;
        modais.expect([&](QWidget *w) {
            auto *lista = dynamic_cast<stock::TF_PedsComp *>(w);
            ASSERT_NE(lista, nullptr);
            QApplication::setActiveWindow(lista);
            visto = true;
            EXPECT_EQ(lista->btAlterar->text(), u"OK"_s);
            QTest::mouseClick(lista->btOK, Qt::LeftButton);
            for (const stock::PedidoListado &p : lista->Lista())
                listados << p.nrreq;
            ASSERT_FALSE(listados.isEmpty());
            lista->grade->setCurrentCell(0, 0);
            QTest::mouseClick(lista->btAlterar, Qt::LeftButton);
        });
        QTest::mouseClick(tela->btPedidosDeCompra, Qt::LeftButton);
        EXPECT_TRUE(visto);
        return listados;
    }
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

// Each check of "Concluir" in its turn, with its message and the field it
// goes back to; an impossible date is refused where it is typed; an order
// cancelled or already received cannot be taken.
TEST_P(RecMatScreenTest, ConcluirNomeiaCadaCampoQueFaltaEDataOuPedidoRecusados)
{
    for (const auto &[nome, texto] : {std::pair{"modelo", u"55"_s}, {"serie", u"1"_s}, {"baseCalc", u"0"_s},
                                      {"BCOutras", u"0"_s}, {"Dtche", u"22032024"_s}})
        campo(nome)->setText(texto);
    struct Passo
    {
        const char *falta;
        const char16_t *mensagem;
        const char16_t *valor;
    };
    const Passo passos[] = {
        {"nrNFC", u"\rÉ preciso informar o número da nota fiscal!", u"9"},
        {"CodFor", u"\rÉ preciso informar o \r\r *** ** ** Fornecedor! ** ** ***", u"7"},
        {"empent", u"\rÉ preciso informar o \r\r *** ** ** Local de Entrega! ** ** ***", u"1"},
        {"prvFat", u"\rData de emissão incorreta!", u"20032024"},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.falta);
        tela->PageControl1->setCurrentIndex(1);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(caixas.last().text, QString::fromUtf16(p.mensagem));
        EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
        EXPECT_EQ(focado(), campo(p.falta));
        campo(p.falta)->setText(QString::fromUtf16(p.valor));
    }

    // 31/02/2024 in "Chegada": refused there, the focus kept.
    campo("Dtche")->setFocus();
    campo("Dtche")->setText(u"31022024"_s);
    caixas.answer(u"OK"_s);
    campo("obscmp")->setFocus();
    EXPECT_EQ(caixas.last().text, u"Data inválida"_s);
    EXPECT_EQ(focado(), campo("Dtche"));

    tela->SpeedButton10->click();
    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, TPFRE, CFOP, "
                 "DTREQ) VALUES (41, 1, 7, 1, 1, 1, 'C', 100, 'C', '1102', '2024-03-25 08:00:00'), "
                 "(42, 1, 7, 1, 1, 1, 'E', 100, 'C', '1102', '2024-03-25 08:00:00')"_s);
    for (const auto &[pedido, mensagem] : {std::pair{u"41"_s, u"\rPedido Cancelado!"_s},
                                           {u"42"_s, u"\rPedido já Efetivado!"_s}}) {
        SCOPED_TRACE(pedido.toStdString());
        campo("NrReq")->setFocus();
        caixas.answer(u"OK"_s);
        digitar(pedido);
        EXPECT_EQ(caixas.last().text, mensagem);
        EXPECT_TRUE(campo("NrReq")->text().trimmed().isEmpty());
        EXPECT_EQ(focado(), campo("NrReq")) << "for another order number";
    }
}

// A "." typed in the item grid is the decimal comma, as in the header's
// value fields: 8.5 is eight and a half, not 85.
TEST_P(RecMatScreenTest, PontoDigitadoNaGradeEVirgula)
{
    digitarCabecalho();
    tela->DBGrid1->setFocus();
    dialogos.resposta = u"10"_s;
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    editarCelula(0, "QtSol", u"2"_s);
    editarCelula(0, "valcmp", u"8.5"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->Nota().linhas.at(0).valcmp, m("8.5"));
    EXPECT_EQ(tela->Nota().linhas.at(0).CaCusto, m("8.5"));
    EXPECT_EQ(tela->Nota().linhas.at(0).Total, m("17"));
    // A text column keeps its ".".
    editarCelula(0, "Clasfis", u"2202.10.00"_s);
    EXPECT_EQ(tela->Nota().linhas.at(0).Clasfis, u"2202.10.00"_s);
}

// "Desconsiderar estes títulos" writes none of the plan's payables; a
// payable keyed earlier under the note's number for the supplier receives
// the number and the arrival date when the note goes in.
TEST_P(RecMatScreenTest, TitulosDesconsideradosEDuplicataAnteriorCarimbada)
{
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, VENTIT, STATIT) VALUES "
                 "(1, '123', '1/1', 7, 1, 100, '2024-04-10 00:00:00', 'A')"_s);
    digitarCabecalho();
    tela->DBGrid1->setFocus();
    dialogos.resposta = u"10"_s;
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    editarCelula(0, "QtSol", u"10"_s);
    editarCelula(0, "valcmp", u"10"_s);
    QCoreApplication::processEvents();

    tela->PageControl1->setCurrentIndex(2);
    tela->parcelas->setValue(2);
    tela->pvenc->setFocus();
    QTest::keyClicks(tela->pvenc, u"10042024"_s);
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(tela->gridPagar->rowCount(), 2);
    ASSERT_TRUE(tela->Ckpag->isEnabled());
    tela->Ckpag->setChecked(true);

    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG"_s), 1) << "the plan's two instalments were left out";
    EXPECT_EQ(db().scalar(u"SELECT NUMNF FROM T_PAG WHERE CDTIT = '123'"_s).toString().trimmed(), u"123"_s);
    EXPECT_EQ(db().scalar(u"SELECT DTCHE FROM T_PAG WHERE CDTIT = '123'"_s).toDateTime().date(), QDate(2024, 3, 22));
}

// The entries list: a letter finds the first supplier of that letter;
// "Excluir" takes a pre-received note away with its lines.
TEST_P(RecMatScreenTest, EntradasBuscamPelaLetraEExcluemAPreRecebida)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (8, 1, 'ALFA PAPEIS')"_s);
    db().command(u"INSERT INTO T_PDC (NrReq, CodFor, empfor, nrNFC, modelo, serie, StaReq, cdemp, emprec, DtSta) "
                 "VALUES (501, 7, 1, '11', '55', '1', 'A', 1, 1, '2024-03-20 00:00:00'), "
                 "(502, 8, 1, '12', '55', '1', 'A', 1, 1, '2024-03-21 00:00:00')"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, VALCMP, STATUS) VALUES "
                 "(501, 1, 1, 10, 1, 1, 5, 'A')"_s);
    tela->PageControl1->setCurrentIndex(3);
    tela->edDe->clear();
    tela->edAte->clear();
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 2);
    EXPECT_EQ(tela->DBGrid3->item(0, 2)->text(), u"12"_s) << "the latest status date first";
    QTest::keyClick(tela->DBGrid3, Qt::Key_P);
    EXPECT_EQ(tela->DBGrid3->currentRow(), 1) << "PAPELARIA SUL";
    QTest::keyClick(tela->DBGrid3, Qt::Key_A);
    EXPECT_EQ(tela->DBGrid3->currentRow(), 0) << "ALFA PAPEIS";
    tela->DBGrid3->setCurrentCell(1, 0);
    ASSERT_TRUE(tela->btExcluir->isEnabled());
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Excluido com Sucesso!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE NrReq = 501"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = 501"_s), 0);
    EXPECT_EQ(tela->DBGrid3->rowCount(), 1) << "the list run again";
}

// A code that finds nothing offers the look-up and keeps what was typed; an
// order number not found for the register company says so.
TEST_P(RecMatScreenTest, CodigoSemCadastroOfereceAConsultaEPedidoDeOutraEmpresaAvisa)
{
    for (const char *nome : {"CodFor", "CodTrs", "CFOP"}) {
        SCOPED_TRACE(nome);
        campo(nome)->setFocus();
        caixas.answer(u"Não"_s);
        digitar(u"9999"_s);
        EXPECT_EQ(caixas.last().text, u"Código Inválido, Pesquisar o correto?"_s);
        EXPECT_EQ(campo(nome)->text().trimmed(), u"9999"_s);
    }
    EXPECT_EQ(focado(), campo("CFOP")) << "the CFOP is typed again";

    tela->SpeedButton10->click();
    campo("NrReq")->setFocus();
    caixas.answer(u"OK"_s);
    digitar(u"77"_s);
    EXPECT_EQ(caixas.last().text, u"Pedido pode ser de outra empresa, defina empresa no campo abaixo!!!"_s);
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


// A wholesale company sees the wholesale boxes and columns; an
// administrator starts with the five price boxes unchecked although the
// right checks "Compra e Custo".
TEST_P(RecMatScreenTest, AtacadistaMostraOAtacadoEAdministradorComecaSemPrecos)
{
    tela.reset();
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {u"N5"_s, u"RecMatCustoVenda"_s});
    tela = std::make_unique<stock::TF_RecMat>(contexto);
    tela->show();
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(tela->precoatac->isVisible());
    EXPECT_TRUE(tela->margematac->isVisible());
    for (const char *c : {"margematac", "precoatac", "calclucroatac"})
        EXPECT_FALSE(tela->DBGrid1->isColumnHidden(stock::ModeloDosItens::coluna(QString::fromLatin1(c)))) << c;
    EXPECT_FALSE(tela->DBGrid2->isColumnHidden(stock::ModeloDosItens::coluna(u"MinimoAnt"_s)));
    EXPECT_TRUE(tela->custo->isEnabled());
    for (QCheckBox *c : {tela->custo, tela->venda, tela->margem, tela->precoatac, tela->margematac})
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();

    // The ordinary company and user of the other tests: no wholesale, "Compra e Custo" checked.
    tela.reset();
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'N'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"N5"_s, u"RecMatCustoVenda"_s});
    tela = std::make_unique<stock::TF_RecMat>(contexto);
    tela->show();
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(tela->precoatac->isVisible());
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(stock::ModeloDosItens::coluna(u"precoatac"_s)));
    EXPECT_TRUE(tela->DBGrid2->isColumnHidden(stock::ModeloDosItens::coluna(u"MinimoAnt"_s)));
    EXPECT_TRUE(tela->custo->isChecked());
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


// A wholesale company sees every column: the lower grid edits the line, the
// upper one describes its product, and the lower grid keeps a hidden `Total`
// before the real profit.
TEST_P(RecMatScreenTest, GradesDosItensMostramAsColunasNaOrdem)
{
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S'"_s);
    tela.reset();
    tela = std::make_unique<stock::TF_RecMat>(contexto);
    tela->show();
    const auto mostradas = [](QTableView *g) {
        QStringList t;
        for (int v = 0; v < g->horizontalHeader()->count(); ++v) {
            const int c = g->horizontalHeader()->logicalIndex(v);
            if (!g->isColumnHidden(c))
                t << g->model()->headerData(c, Qt::Horizontal).toString();
        }
        return t;
    };
    EXPECT_EQ(mostradas(tela->DBGrid1),
              (QStringList{u"Código"_s, u"Código NF"_s, u"ICMS%"_s, u"DscPisCof"_s, u"Notif%"_s, u"Desc%"_s, u"Mult"_s,
                           u"Compra"_s, u"Qtde NF"_s, u"Vlr IPI"_s, u"Custo"_s, u"Markup%"_s, u"MG.Atac%"_s, u"Venda"_s,
                           u"Precoatac"_s, u"Mínimo"_s, u"Lcr Real %"_s, u"Lcr Atac.%"_s, u"Total"_s, u"CST"_s,
                           u"CSTENT"_s, u"CEST"_s, u"NCM"_s, u"ICMS"_s, u"Atendido"_s, u"PSubTrib"_s, u"PercIPI"_s,
                           u"Código de Barras"_s}));
    EXPECT_EQ(mostradas(tela->DBGrid2),
              (QStringList{u"Descrição"_s, u"Marca"_s, u"Und"_s, u"Saldo Atual"_s, u"Preço Atual"_s, u"Compra Anter"_s,
                           u"Preço Atac"_s, u"Custo Anter"_s, u"Míni Anter"_s}));
    const int lucro = stock::ModeloDosItens::coluna(u"CaLucroReal"_s);
    ASSERT_GT(lucro, 0);
    EXPECT_EQ(stock::ModeloDosItens::campo(lucro - 1), u"Total"_s);
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(lucro - 1));
    EXPECT_FALSE(tela->DBGrid1->isColumnHidden(stock::ModeloDosItens::coluna(u"Total"_s)))
        << "the field names the shown one";
}

// Asked to show a note that has no key, the screen loads nothing and only
// checks the deposit it shows.
TEST_P(RecMatScreenTest, CarregarSemNotaSoConfereODeposito)
{
    campo("empent")->setFocus();
    digitar(u"1"_s);
    const QString apelido = db().scalar(u"SELECT APELIDO FROM T_EMP WHERE CDEMP = 1"_s).toString().trimmed();
    ASSERT_FALSE(apelido.isEmpty());
    ASSERT_EQ(tela->stempent->text().trimmed(), apelido);
    tela->stempent->clear();
    tela->CarregarTela(0, 1);
    EXPECT_EQ(tela->stempent->text().trimmed(), apelido);
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, 0);
    EXPECT_EQ(tela->Nota().cabecalho.empent, 1) << "the typed header stays";
}

// A supplier that is one of the group's companies (its CNPJ written with
// punctuation and leading zeros in the company register): each visit to
// "Corpo da Nota" unticks the four price-update boxes; another supplier
// keeps them.
TEST_P(RecMatScreenTest, FornecedorDoGrupoDesmarcaOsPrecosACadaVisitaAosItens)
{
    db().command(u"UPDATE T_EMP SET CNPJEMP = '044555666/0001-00' WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR, CNPJ_CPFFOR) VALUES "
                 "(9, 1, 'OUTRO FORNECEDOR', 'SP', '99888777000100')"_s);
    for (const auto &[fornecedor, doGrupo] : {std::pair{u"7"_s, true}, {u"9"_s, false}}) {
        SCOPED_TRACE(fornecedor.toStdString());
        tela->PageControl1->setCurrentIndex(0);
        campo("CodFor")->setFocus();
        digitar(fornecedor);
        ASSERT_EQ(tela->Nota().cabecalho.CodFor, fornecedor.toInt());
        for (int visita = 0; visita < 2; ++visita) {
            tela->PageControl1->setCurrentIndex(0);
            for (QCheckBox *c : {tela->custo, tela->venda, tela->margem, tela->precoatac})
                c->setChecked(true);
            tela->PageControl1->setCurrentIndex(1);
            for (QCheckBox *c : {tela->custo, tela->venda, tela->margem, tela->precoatac})
                EXPECT_EQ(c->isChecked(), !doGrupo) << c->text().toStdString() << " visit " << visita;
        }
    }
}

// "L.R." over "Custo" gives the real profit as a share of the cost, over
// "Minimo" as a share of the minimum price: the same profit either way.
TEST_P(RecMatScreenTest, LucroRealSobreCustoOuMinimoAoTrocarOBotao)
{
    stock::NotaDeEntrada n = nota({{10, "10", "8"}});
    stock::OpcoesDaConclusao o;
    o.preRecebimento = true;
    stock::ConcluirNota(db(), n, o, ambiente);
    tela->CarregarTela(n.cabecalho.NrReq, 1);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    ASSERT_TRUE(tela->rbtminimo->isChecked());
    tela->PageControl1->setCurrentIndex(1);
    const stock::LinhaDaNota antes = tela->Nota().linhas.at(0);
    ASSERT_GT(antes.CaCusto, Currency());
    ASSERT_GT(antes.precomin, Currency());

    QTest::mouseClick(tela->rbtcusto, Qt::LeftButton);
    ASSERT_TRUE(tela->rbtcusto->isChecked());
    const stock::LinhaDaNota &depois = tela->Nota().linhas.at(0);
    EXPECT_NE(depois.CaLucroReal, antes.CaLucroReal);
    const double lucroSobreMinimo = antes.CaLucroReal.toDouble() * antes.precomin.toDouble() / 100;
    const double lucroSobreCusto = depois.CaLucroReal.toDouble() * depois.CaCusto.toDouble() / 100;
    EXPECT_NEAR(lucroSobreCusto, lucroSobreMinimo, 0.001);

    QTest::mouseClick(tela->rbtminimo, Qt::LeftButton);
    EXPECT_EQ(tela->Nota().linhas.at(0).CaLucroReal, antes.CaLucroReal);
}

// The entries list draws entered notes in navy and pre-received ones in
// teal, every cell of the row.
TEST_P(RecMatScreenTest, EntradasPintamNotaEPreRecebimento)
{
    stock::NotaDeEntrada entrada = nota({{10, "10", "8"}});
    stock::ConcluirNota(db(), entrada, {}, ambiente);
    stock::NotaDeEntrada pre = nota({{20, "4", "5"}});
    pre.cabecalho.nrNFC = u"124"_s;
    stock::OpcoesDaConclusao o;
    o.preRecebimento = true;
    stock::ConcluirNota(db(), pre, o, ambiente);

    tela->PageControl1->setCurrentIndex(3);
    tela->edDe->clear();
    tela->edAte->clear();
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        const bool entrou = tela->DBGrid3->item(r, 2)->text() == u"123"_s;
        for (int c = 0; c < tela->DBGrid3->columnCount(); ++c)
            EXPECT_EQ(tela->DBGrid3->item(r, c)->foreground().color(),
                      entrou ? QColor(0, 0, 128) : QColor(64, 128, 128))
                << r << "," << c;
    }
}

// The number's own check warns of a stored note only while the header is
// first typed: once the page has been changed it is left to the conclusion.
TEST_P(RecMatScreenTest, NumeroDeNotaJaLancadaAvisaAteAPrimeiraTrocaDePagina)
{
    stock::NotaDeEntrada n = nota({{10, "10", "8"}});
    stock::ConcluirNota(db(), n, {}, ambiente);
    const QString aviso = u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE PEDIDO!!!"_s;
    // Answered standing, and counted so.
    const auto avisos = [&] { return caixas.standing(); };
    // The supplier before the number: its own check has no number to look for.
    for (const auto &[nome, texto] : {std::pair{"CodFor", u"7"_s}, {"modelo", u"55"_s}, {"serie", u"1"_s}}) {
        campo(nome)->setFocus();
        digitar(texto);
    }
    ASSERT_EQ(tela->Nota().cabecalho.CodFor, 7);
    ASSERT_EQ(tela->Nota().cabecalho.NrReq, 0);
    caixas.answerAlways(aviso, u"OK"_s);
    const auto numero = [&](const QString &texto) {
        campo("nrNFC")->setFocus();
        digitar(texto);
        campo("modelo")->setFocus();
        digitar(u"55"_s);
    };
    numero(u"123"_s);
    EXPECT_EQ(avisos(), 1);
    EXPECT_FALSE(tela->chkPreRecebimento->isEnabled()) << "the stored note was concluded";
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, 0) << "the warning loads nothing";
    numero(u"123"_s);
    EXPECT_EQ(avisos(), 2) << "every exit checks until the page changes";

    tela->PageControl1->setCurrentIndex(1);
    tela->PageControl1->setCurrentIndex(0);
    numero(u"123"_s);
    EXPECT_EQ(avisos(), 2) << "after a page change leaving the number checks nothing";
}

// A new number: the pre-receipt box follows the user's right, for a user who
// may also receive (an administrator is left as he chose).
TEST_P(RecMatScreenTest, NumeroDeNotaNovaMarcaOPreRecebimentoPeloDireito)
{
    struct Caso
    {
        QStringList direitos;
        bool marcada;
    };
    for (const Caso &c : {Caso{{u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s}, true}, Caso{{u"N5"_s}, false}}) {
        tela.reset();
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, c.direitos);
        tela = std::make_unique<stock::TF_RecMat>(contexto);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        tela->activateWindow();
        tela->chkPreRecebimento->setChecked(!c.marcada);
        campo("CodFor")->setFocus();
        digitar(u"7"_s);
        campo("nrNFC")->setFocus();
        digitar(u"555"_s);
        EXPECT_EQ(tela->chkPreRecebimento->isChecked(), c.marcada) << c.direitos.join(u',').toStdString();
        EXPECT_TRUE(tela->chkPreRecebimento->isEnabled());
    }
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

TEST_P(RecMatScreenTest, RotulosDoCabecalhoEscritosCorretamente)
{
    QStringList rotulos;
    for (const QLabel *l : tela->findChildren<QLabel *>())
        rotulos << l->text();
    for (const char *certo : {"Observações", "Depósito Entregue", "Primeiro Vencimento"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(certo))) << certo;
    for (const QString &r : rotulos) {
        EXPECT_FALSE(r.contains(u"Observções"_s)) << r.toStdString();
        EXPECT_FALSE(r.contains(u"Déposito"_s)) << r.toStdString();
        EXPECT_FALSE(r.contains(u"Vecimento"_s)) << r.toStdString();
    }
    EXPECT_EQ(campo("vlFre")->toolTip(), u"Valor acrescido no custo quando FOB"_s);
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
    // "Corpo da Nota": the first item's ICMS credit is the invoice's 18 % and
    // its own discount its only one; the second item (tax substitution, no
    // discount) costs what the supplier billed.
    const QAbstractItemModel *itens = tela->DBGrid1->model();
    for (int l = 0; l < tela->Nota().linhas.size(); ++l) {
        const stock::LinhaDaNota &linha = tela->Nota().linhas.at(l);
        SCOPED_TRACE(linha.cditem);
        const QString icms = itens->index(l, stock::ModeloDosItens::coluna(u"aliqnf"_s)).data().toString();
        const QString custo = itens->index(l, stock::ModeloDosItens::coluna(u"CaCusto"_s)).data().toString();
        if (linha.cditem == 10) {
            EXPECT_EQ(icms, u"18,00"_s);
            EXPECT_EQ(custo, u"16,40"_s) << "(20,575 − 0,575) less 18 %";
        } else {
            EXPECT_EQ(icms, u"0,00"_s);
            EXPECT_EQ(linha.CaCusto, m("1.325"));
        }
    }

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

// "Sair" of the hosted import screen removes its "Importar XML" page.
TEST_P(RecMatScreenTest, SairDaImportacaoRemoveAPagina)
{
    db().command(u"UPDATE T_EMP SET RecNotaPorXML = 'S' WHERE CDEMP = ?"_s, {contexto.empresa.CDEMP()});
    tela->hide();
    tela->show();
    const int paginas = tela->PageControl1->count();
    QTest::mouseClick(tela->btImportarXml, Qt::LeftButton);
    auto *imp = tela->findChild<stock::TF_ImpXmlNFEnt *>();
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(tela->PageControl1->count(), paginas + 1);
    QTest::mouseClick(imp->btnSair, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tela->findChild<stock::TF_ImpXmlNFEnt *>(), nullptr);
    EXPECT_EQ(tela->PageControl1->count(), paginas);
    for (int k = 0; k < tela->PageControl1->count(); ++k)
        EXPECT_NE(tela->PageControl1->tabText(k), u"Importar XML"_s);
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
    EXPECT_EQ(escolherNaListaDePedidos(), (QList<int>{40}));
    EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 40);
    EXPECT_EQ(tela->Nota().cabecalho.CodFor, 7);
    ASSERT_EQ(tela->Nota().linhas.size(), 1) << "the pending line only";
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 10);
    EXPECT_EQ(tela->Nota().linhas.at(0).QtSol, m("10"));
    EXPECT_EQ(campo("NrReq")->text(), u"40"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(RecMatScreenTest, PedidoDeOutraEmpresaEscolhidoNaListaVemComAsLinhasDaSuaEmpresa)
{
    // The list shows every company's orders; the receipt's register company
    // is 1, the chosen order is the branch's.
    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, TPFRE, CFOP, "
                 "DTREQ) VALUES (40, 1, 7, 1, 1, 1, 'N', 100, 'C', '1102', '2024-03-25 08:00:00'), "
                 "(41, 2, 7, 1, 1, 2, 'N', 60, 'C', '1102', '2024-03-25 09:00:00')"_s);
    db().command(u"INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) VALUES "
                 "(40, 1, 1, 10, 1, 12, 2, 5), (41, 2, 2, 20, 1, 9, 1, 4), (41, 2, 2, 10, 1, 5, 5, 6)"_s);
    EXPECT_EQ(escolherNaListaDePedidos(), (QList<int>{41, 40}));
    EXPECT_EQ(caixas.texts().join(u" | "_s), QString());
    EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 41);
    EXPECT_EQ(tela->Nota().cabecalho.CodFor, 7);
    ASSERT_EQ(tela->Nota().linhas.size(), 1) << "the pending line of order 41 only";
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 20);
    EXPECT_EQ(tela->Nota().linhas.at(0).QtSol, m("8"));
    EXPECT_EQ(campo("NrReq")->text(), u"41"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(RecMatScreenTest);

} // namespace vx::test
