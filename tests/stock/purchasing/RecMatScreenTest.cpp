#include "core/db/ConnectionFile.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/TStyles.h"
#include "fiscal/nfe/forms/PainelSefaz.h"
#include "fiscal/nfe/component/ManifestoDoDestinatario.h"
#include "stock/forms/ModeloDosItens.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_ImpXmlNFEnt.h"
#include "stock/forms/TF_NotasFiscaisEntrada.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/TF_RecMat.h"
#include "stock/purchasing/ImportacaoDaNFe.h"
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

#include <functional>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QSqlQuery>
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
    // Company 1 of CNPJ 11222333000181 types CFOP 1152, a transfer's: the
    // list of the branches' invoices opens (`olhar` sees it first), is listed
    // with no dates and Enter on invoice 9001 brings it in.
    void receberTransferencia(const std::function<void(stock::TF_NotasFiscaisEntrada *)> &olhar = {})
    {
        transferenciaDaFilial();
        contexto.empresa.SetCNPJEMP(u"11222333000181"_s);
        db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, MOVSN) VALUES "
                     "('1152', 'TRANSFERENCIA', 'E', 'S', 'N')"_s);
        modais.expect([olhar](QWidget *w) {
            auto *p = dynamic_cast<stock::TF_NotasFiscaisEntrada *>(w);
            ASSERT_TRUE(p);
            if (olhar)
                olhar(p);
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
    // "+" in the lower grid, the lookup answering `codigo`, then the quantity
    // and the purchase price typed into the new line and the line posted.
    void adicionarComMais(const char *codigo, const QString &qtde, const QString &compra)
    {
        tela->DBGrid1->setFocus();
        dialogos.resposta = QString::fromLatin1(codigo);
        const qsizetype antes = tela->Nota().linhas.size();
        QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
        ASSERT_EQ(tela->Nota().linhas.size(), antes + 1);
        editarCelula(int(antes), "QtSol", qtde);
        editarCelula(int(antes), "valcmp", compra);
        // The line is posted once the editor has closed.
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

    // The screen again, for the cashier holding `direitos`.
    void abrirComDireitos(const QStringList &direitos)
    {
        tela.reset();
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, direitos);
        tela = std::make_unique<stock::TF_RecMat>(contexto);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        tela->activateWindow();
    }

    // Supplier 8 "ALFA PAPEIS" and two notes of company 1 listed on the
    // entries page: 501 (number 11 of supplier 7, status `status501`, total
    // 1.234,50, a line of 3 pens) and the later 502 (number 12, pre-received,
    // total 7,25, a line of paper).
    void listarDuasEntradas(const QString &status501)
    {
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (8, 1, 'ALFA PAPEIS')"_s);
        db().command(u"INSERT INTO T_PDC (NrReq, CodFor, empfor, nrNFC, modelo, serie, StaReq, cdemp, emprec, DtSta, "
                     "totnf) VALUES (501, 7, 1, '11', '55', '1', ?, 1, 1, '2024-03-20 00:00:00', 1234.5), "
                     "(502, 8, 1, '12', '55', '1', 'A', 1, 1, '2024-03-21 00:00:00', 7.25)"_s,
                     {status501});
        db().command(u"INSERT INTO T_ITPDC (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, VALCMP, STATUS) VALUES "
                     "(501, 1, 1, 10, 1, 3, 411.5, ?), (502, 1, 1, 20, 1, 1, 7.25, 'A')"_s,
                     {status501});
        tela->PageControl1->setCurrentIndex(3);
        tela->edDe->clear();
        tela->edAte->clear();
        QTest::mouseClick(tela->btListar, Qt::LeftButton);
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
    adicionarComMais("10", u"2"_s, u"8.5"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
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
    tela->PageControl1->setCurrentIndex(3);
    EXPECT_FALSE(tela->btItens->isEnabled()) << "no note chosen yet";
    EXPECT_FALSE(tela->btExcluir->isEnabled()) << "no note chosen yet";
    listarDuasEntradas(u"A"_s);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 2);
    tela->DBGrid3->setCurrentCell(0, 0);
    EXPECT_TRUE(tela->btItens->isEnabled());
    EXPECT_EQ(tela->DBGrid3->item(0, 2)->text(), u"12"_s) << "the latest status date first";
    QTest::keyClick(tela->DBGrid3, Qt::Key_P);
    EXPECT_EQ(tela->DBGrid3->currentRow(), 1) << "PAPELARIA SUL";
    QTest::keyClick(tela->DBGrid3, Qt::Key_A);
    EXPECT_EQ(tela->DBGrid3->currentRow(), 0) << "ALFA PAPEIS";
    tela->DBGrid3->setCurrentCell(1, 0);
    ASSERT_TRUE(tela->btExcluir->isEnabled());
    const qsizetype antes = caixas.shown().size();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    ASSERT_EQ(caixas.shown().size(), antes + 1) << "no question before: " << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.last().text, u"Excluido com Sucesso!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE NrReq = 501"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = 501"_s), 0);
    EXPECT_EQ(tela->DBGrid3->rowCount(), 1) << "the list run again";
}

// A note entered by another terminal while the list showed it pre-received:
// "Excluir" shows why nothing went, not the success, keeps the note and its
// line, and lists again.
TEST_P(RecMatScreenTest, ExcluirRecusadoMostraOErroEListaDeNovo)
{
    listarDuasEntradas(u"A"_s);
    ASSERT_EQ(tela->DBGrid3->item(0, 2)->text(), u"12"_s);
    tela->DBGrid3->setCurrentCell(0, 0);
    ASSERT_TRUE(tela->btExcluir->isEnabled());
    db().command(u"UPDATE T_PDC SET StaReq = 'E' WHERE NrReq = 502"_s);
    const qsizetype antes = caixas.shown().size();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    ASSERT_EQ(caixas.shown().size(), antes + 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.last().text,
              u"Somente notas pré-recebidas podem ser excluídas aqui: a nota 502 já deu entrada."_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE NrReq = 502"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = 502"_s), 1);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 2) << "the list run again";
    EXPECT_FALSE(tela->btExcluir->isEnabled()) << "the note listed first is now entered";
}

// Enter on a row of the entries list puts the chosen note in place of the
// one being typed: its header, its own lines, nothing of the other.
TEST_P(RecMatScreenTest, EnterNaEntradaTrocaANotaDigitadaPelaEscolhida)
{
    for (const auto &[nome, texto] : {std::pair{"nrNFC", u"999"_s}, {"totpro", u"50"_s}, {"obscmp", u"DIGITADA"_s}}) {
        campo(nome)->setFocus();
        digitar(texto);
    }
    tela->PageControl1->setCurrentIndex(1);
    tela->DBGrid1->setFocus();
    dialogos.resposta = u"20"_s;
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    listarDuasEntradas(u"E"_s);
    ASSERT_EQ(tela->DBGrid3->item(1, 2)->text(), u"11"_s);
    tela->DBGrid3->setCurrentCell(1, 0);
    tela->DBGrid3->setFocus();
    QTest::keyClick(tela->DBGrid3, Qt::Key_Return);
    const stock::NotaDeEntrada &n = tela->Nota();
    EXPECT_EQ(n.cabecalho.NrReq, 501);
    EXPECT_EQ(n.cabecalho.nrNFC.trimmed(), u"11"_s);
    EXPECT_EQ(campo("nrNFC")->text(), u"11"_s);
    EXPECT_TRUE(campo("obscmp")->text().isEmpty());
    EXPECT_EQ(n.cabecalho.totpro, Currency()) << "the typed 50,00 gone";
    ASSERT_EQ(n.linhas.size(), 1);
    EXPECT_EQ(n.linhas.at(0).cditem, 10) << "its own line of pens, not the paper typed";
    EXPECT_EQ(n.linhas.at(0).QtSol, m("3"));
    EXPECT_EQ(tela->stfor->text(), u"PAPELARIA SUL"_s);
}

// The list run again with its first row current already: "Excluir" follows
// that row's status all the same, as it does when another row is chosen.
TEST_P(RecMatScreenTest, ListarDeNovoConfereOExcluirDaLinhaAtual)
{
    listarDuasEntradas(u"E"_s);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 2);
    ASSERT_EQ(tela->DBGrid3->item(0, 2)->text(), u"12"_s);
    ASSERT_EQ(tela->DBGrid3->currentRow(), 0);
    EXPECT_TRUE(tela->btExcluir->isEnabled()) << "note 12 is pre-received";
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid3->currentRow(), 0);
    EXPECT_TRUE(tela->btExcluir->isEnabled()) << "listed again, the same pre-received first row";
    tela->DBGrid3->setCurrentCell(1, 0);
    EXPECT_FALSE(tela->btExcluir->isEnabled()) << "note 11 is entered";
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    EXPECT_TRUE(tela->btExcluir->isEnabled()) << "the list starts again on note 12";
    db().command(u"UPDATE T_PDC SET StaReq = 'E' WHERE NrReq = 502"_s);
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid3->currentRow(), 0);
    EXPECT_FALSE(tela->btExcluir->isEnabled()) << "note 12 entered meanwhile";
    db().command(u"UPDATE T_PDC SET StaReq = 'A'"_s);
    tela->edNF->setText(u"999"_s);
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 0);
    EXPECT_FALSE(tela->btExcluir->isEnabled()) << "nothing listed";
}

// The entries page's filters and orders, set on the screen: the status date
// bounds the period (to the last second of its last day), not the arrival;
// leaving "NF" or "Conhecimento" filled clears the other filters.
TEST_P(RecMatScreenTest, EntradasFiltramEOrdenamPelosCamposDaPagina)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (8, 1, 'ALFA PAPEIS'), (9, 1, 'ZETA MATERIAIS')"_s);
    db().command(u"INSERT INTO T_PDC (NrReq, CodFor, empfor, nrNFC, confre, modelo, serie, StaReq, cdemp, emprec, "
                 "DtSta, Dtche, prvFat) VALUES "
                 "(601, 7, 1, '30', '900', '55', '1', 'E', 1, 1, '2024-03-10 00:00:00', '2024-03-25 00:00:00', "
                 "'2024-03-05 00:00:00'), "
                 "(602, 8, 1, '10', '901', '55', '1', 'A', 1, 1, '2024-03-20 00:00:00', '2024-03-16 00:00:00', "
                 "'2024-03-18 00:00:00'), "
                 "(603, 9, 1, '20', '', '55', '1', 'E', 1, 1, '2024-03-16 18:00:00', '2024-03-01 00:00:00', "
                 "'2024-03-12 00:00:00')"_s);
    tela->PageControl1->setCurrentIndex(3);
    const auto notas = [this] {
        QStringList out;
        for (int r = 0; r < tela->DBGrid3->rowCount(); ++r)
            out << tela->DBGrid3->item(r, 2)->text();
        return out;
    };
    const auto limpar = [this] {
        for (QLineEdit *e : {tela->edForEnt, tela->edDe, tela->edAte, tela->edNF, tela->edConhecimento})
            e->clear();
        tela->cbST->setCurrentIndex(0);
    };
    limpar();
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    EXPECT_EQ(notas(), (QStringList{u"10"_s, u"20"_s, u"30"_s})) << "\"Emissão\": the latest status date first";
    // A click on the button's mark.
    const auto clicar = [](QRadioButton *r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2)); };
    clicar(tela->rbOrdemCliente);
    EXPECT_EQ(notas(), (QStringList{u"20"_s, u"30"_s, u"10"_s})) << "\"Cliente\": the supplier's name descending";
    clicar(tela->rbOrdemNota);
    EXPECT_EQ(notas(), (QStringList{u"30"_s, u"20"_s, u"10"_s})) << "\"Nota\": the number descending";
    clicar(tela->rbOrdemEmissao);
    EXPECT_EQ(notas(), (QStringList{u"10"_s, u"20"_s, u"30"_s}));

    const struct
    {
        const char *regra;
        const char *fornecedor, *de, *ate, *st;
        QStringList esperadas;
    } casos[] = {
        {"\"PR\": the pre-received ones", "", "", "", "PR", {u"10"_s}},
        {"\"NF\": the entered ones", "", "", "", "NF", {u"20"_s, u"30"_s}},
        {"one day of status dates, its evening included", "", "16032024", "16032024", "", {u"20"_s}},
        {"from a day on", "", "16032024", "", "", {u"10"_s, u"20"_s}},
        {"up to a day", "", "", "15032024", "", {u"30"_s}},
        {"the supplier", "8", "", "", "", {u"10"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        limpar();
        tela->edForEnt->setText(QString::fromLatin1(c.fornecedor));
        tela->edDe->setText(QString::fromLatin1(c.de));
        tela->edAte->setText(QString::fromLatin1(c.ate));
        tela->cbST->setCurrentIndex(tela->cbST->findText(QString::fromLatin1(c.st)));
        if (!*c.st)
            tela->cbST->setCurrentIndex(0);
        QTest::mouseClick(tela->btListar, Qt::LeftButton);
        EXPECT_EQ(notas(), c.esperadas);
    }

    for (QLineEdit *digitado : {tela->edNF, tela->edConhecimento}) {
        SCOPED_TRACE(digitado->objectName().toStdString());
        limpar();
        tela->edForEnt->setText(u"7"_s);
        tela->edDe->setText(u"01032024"_s);
        tela->edAte->setText(u"31032024"_s);
        (digitado == tela->edNF ? tela->edConhecimento : tela->edNF)->setText(u"999"_s);
        digitado->setFocus();
        QTest::keyClicks(digitado, digitado == tela->edNF ? u"10"_s : u"900"_s);
        QTest::keyClick(digitado, Qt::Key_Tab);
        EXPECT_TRUE(tela->edForEnt->text().isEmpty());
        EXPECT_EQ(tela->edDe->text(), u"//"_s);
        EXPECT_EQ(tela->edAte->text(), u"//"_s);
        EXPECT_TRUE((digitado == tela->edNF ? tela->edConhecimento : tela->edNF)->text().isEmpty());
        EXPECT_EQ(focado(), tela->btListar);
        QTest::mouseClick(tela->btListar, Qt::LeftButton);
        EXPECT_EQ(notas(), (QStringList{digitado == tela->edNF ? u"10"_s : u"30"_s}));
    }
}

// "Itens" of the entries page shows the chosen note's lines under its
// number, supplier and total.
TEST_P(RecMatScreenTest, ItensDaEntradaMostramANotaEOTotal)
{
    stock::setupStockScreens(contexto.telas);
    listarDuasEntradas(u"E"_s);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 2);
    tela->DBGrid3->setCurrentCell(1, 0);
    ASSERT_EQ(tela->DBGrid3->item(1, 2)->text(), u"11"_s);
    bool visto = false;
    modais.expect([&visto](QWidget *w) {
        visto = true;
        EXPECT_EQ(w->windowTitle(), u"Itens da Nota Fiscal de Entrada"_s);
        auto *nota = w->findChild<QLabel *>(u"nota"_s);
        auto *total = w->findChild<QLabel *>(u"lbtotal"_s);
        ASSERT_NE(nota, nullptr);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(nota->text(), u"11 - PAPELARIA SUL"_s);
        EXPECT_EQ(total->text(), u"R$ 1.234,50"_s);
        static_cast<QDialog *>(w)->reject();
    });
    QTest::mouseClick(tela->btItens, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(modais.unexpectedCount(), 0);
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

// The rights of the screen, each withheld as well as granted: cost and
// price integration ("Compra e Custo" enabled and checked, "Venda" and
// "Margem Lucro" enabled), the payables' ("Desconsiderar estes títulos"),
// prices left unticked for the user, and pre-receipt without the receipt.
TEST_P(RecMatScreenTest, DireitosDaTelaRetidosEConcedidos)
{
    const QString precos = u"RecMatCustoVenda"_s, financeiro = u"RecMatConPag"_s, pre = u"EstoquePreRecebimentoMateriais1"_s,
                  desmarcadas = u"RecebimentodeMercadoriasAtualizaodePreosdesmarcadas1"_s;
    const struct
    {
        const char *regra;
        QStringList direitos;
        bool custoHabilitado, custoMarcado, vendaEMargem, titulos, preRecebimento;
    } casos[] = {
        {"receipt alone", {u"N5"_s}, false, false, false, false, false},
        {"cost and price integration", {u"N5"_s, precos}, true, true, true, false, false},
        {"payables integration", {u"N5"_s, financeiro}, false, false, false, true, false},
        {"prices left unticked", {u"N5"_s, precos, financeiro, desmarcadas}, true, false, true, true, false},
        {"pre-receipt only, whatever else", {pre, precos, financeiro}, false, false, false, false, true},
        {"receipt and pre-receipt", {u"N5"_s, pre, precos}, true, true, true, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        tela.reset();
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, c.direitos);
        tela = std::make_unique<stock::TF_RecMat>(contexto);
        tela->show();
        EXPECT_EQ(tela->custo->isEnabled(), c.custoHabilitado);
        EXPECT_EQ(tela->custo->isChecked(), c.custoMarcado);
        EXPECT_EQ(tela->venda->isEnabled(), c.vendaEMargem);
        EXPECT_EQ(tela->margem->isEnabled(), c.vendaEMargem);
        EXPECT_EQ(tela->Ckpag->isEnabled(), c.titulos);
        EXPECT_EQ(tela->chkPreRecebimento->isChecked(), c.preRecebimento);
        EXPECT_EQ(tela->chkPreRecebimento->isEnabled(), !c.preRecebimento);
        EXPECT_EQ(tela->PageControl1->isTabVisible(2), !c.preRecebimento);
    }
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
        QStringList rotulos;
        for (const QLabel *r : w->findChildren<QLabel *>())
            rotulos << r->text();
        EXPECT_EQ(rotulos, QStringList{u"Informe aqui o código de barras: "_s});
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

// The supplier's carrier is chosen, products cannot be registered for it and
// its state's ICMS shows, even though its note is refused for want of an
// order.
TEST_P(RecMatScreenTest, FornecedorQueExigePedidoEsvaziaOCabecalho)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN) VALUES (3, 'BANCO TRES'), (4, 'BANCO QUATRO')"_s);
    abrirComDireitos({u"N5"_s, u"RecMatCustoVenda"_s, u"RecMatConPag"_s});
    db().command(u"UPDATE T_FOR SET PEDCOMPSN = 'S'"_s);
    ASSERT_TRUE(tela->btCadPro->isEnabled());
    campo("nrNFC")->setFocus();
    digitar(u"123"_s);
    campo("CodFor")->setFocus();
    caixas.answer(u"OK"_s);
    digitar(u"7"_s);
    EXPECT_EQ(caixas.last().text, u"Este fornecedor exige pedido de compra antecipado!"_s);
    EXPECT_TRUE(campo("nrNFC")->text().isEmpty());
    EXPECT_EQ(tela->Nota().cabecalho.CodFor, 0);
    EXPECT_EQ(focado(), campo("NrReq"));
    EXPECT_FALSE(tela->btCadPro->isEnabled()) << "a supplier that wants its order first";
    EXPECT_EQ(tela->stIcms->text(), u"12,00%"_s);
    EXPECT_EQ(tela->cbpor->currentText(), u"0003-BANCO TRES"_s);
}

// Leaving "Fornecedor" before any number is typed, or with a note refused
// for want of an order, finds no note and sets "Pré-Recebimento" by the
// user's right; an administrator keeps what he chose.
TEST_P(RecMatScreenTest, FornecedorSemNumeroMarcaOPreRecebimentoPeloDireito)
{
    struct Caso
    {
        const char *regra;
        QStringList direitos;
        bool administrador;
        const char *exigePedido;
        bool antes, marcada;
    };
    const QStringList comDireito{u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s};
    const Caso casos[] = {
        {"the right held", comDireito, false, "N", false, true},
        {"the right withheld", {u"N5"_s}, false, "N", true, false},
        {"an order wanted first, the right held", comDireito, false, "S", false, true},
        {"an order wanted first, the right withheld", {u"N5"_s}, false, "S", true, false},
        {"an administrator, checked", {}, true, "N", true, true},
        {"an administrator, unchecked", {}, true, "N", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"UPDATE T_FOR SET PEDCOMPSN = ?"_s, {QString::fromLatin1(c.exigePedido)});
        tela.reset();
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, c.administrador, c.direitos);
        tela = std::make_unique<stock::TF_RecMat>(contexto);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        ASSERT_TRUE(tela->chkPreRecebimento->isEnabled());
        tela->chkPreRecebimento->setChecked(c.antes);
        campo("CodFor")->setFocus();
        const bool exige = *c.exigePedido == 'S';
        if (exige)
            caixas.answer(u"OK"_s);
        const qsizetype antes = caixas.shown().size();
        digitar(u"7"_s);
        ASSERT_EQ(caixas.shown().size(), antes + (exige ? 1 : 0)) << caixas.texts().join(u" | "_s).toStdString();
        if (exige)
            EXPECT_EQ(caixas.last().text, u"Este fornecedor exige pedido de compra antecipado!"_s);
        EXPECT_EQ(tela->chkPreRecebimento->isChecked(), c.marcada);
        EXPECT_TRUE(tela->chkPreRecebimento->isEnabled());
    }
}

// An order number typed after the supplier loads nothing; typed first, the
// order brings its supplier, which may then want its order first without a
// word, and the products register stays closed for it.
TEST_P(RecMatScreenTest, PedidoDepoisDoFornecedorNaoCarregaEAntesSatisfazOFornecedor)
{
    db().command(u"UPDATE T_FOR SET PEDCOMPSN = 'S'"_s);
    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, TPFRE, CFOP) "
                 "VALUES (40, 1, 7, 1, 1, 1, 'N', 60, 'F', '1102')"_s);
    db().command(u"INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) VALUES "
                 "(40, 1, 1, 10, 1, 12, 0, 5)"_s);
    const qsizetype antes = caixas.shown().size();
    campo("NrReq")->setFocus();
    digitar(u"40"_s);
    EXPECT_EQ(caixas.shown().size(), antes) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela->Nota().cabecalho.CodFor, 7);
    EXPECT_EQ(campo("CodFor")->text(), u"7"_s);
    EXPECT_EQ(tela->stfor->text(), u"PAPELARIA SUL"_s);
    EXPECT_TRUE(tela->rbFOB->isChecked());
    EXPECT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_FALSE(tela->btCadPro->isEnabled());
    campo("CodFor")->setFocus();
    QTest::keyClick(campo("CodFor"), Qt::Key_Return);
    EXPECT_EQ(caixas.shown().size(), antes) << "the order is there";
    EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 40);

    tela->SpeedButton10->click();
    db().command(u"UPDATE T_FOR SET PEDCOMPSN = 'N'"_s);
    campo("CodFor")->setFocus();
    digitar(u"7"_s);
    campo("NrReq")->setFocus();
    digitar(u"40"_s);
    EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 40);
    EXPECT_TRUE(tela->Nota().linhas.isEmpty()) << "the supplier was there first";
    EXPECT_TRUE(tela->rbCIF->isChecked());
    EXPECT_EQ(caixas.shown().size(), antes);
}

// "Emissão", "Chegada" and "Emissão do CT-e": an impossible date is refused
// with the focus kept in its box, a valid one goes into the note, an empty
// mask asks nothing; Enter then moves on.
TEST_P(RecMatScreenTest, CaixasDeDataRecusamADataImpossivelECopiamAValida)
{
    const struct
    {
        const char *caixa, *proxima;
        QDate stock::CabecalhoDaNota::*membro;
    } caixasDeData[] = {{"prvFat", "CodFor", &stock::CabecalhoDaNota::prvFat},
                        {"Dtche", "credfre", &stock::CabecalhoDaNota::Dtche},
                        {"DtEmiCte", "vlFre", &stock::CabecalhoDaNota::DtEmiCte}};
    for (const auto &c : caixasDeData) {
        SCOPED_TRACE(c.caixa);
        campo(c.caixa)->setFocus();
        caixas.answer(u"OK"_s);
        qsizetype antes = caixas.shown().size();
        digitar(u"31022024"_s);
        ASSERT_EQ(caixas.shown().size(), antes + 1);
        EXPECT_EQ(caixas.last().text, u"Data inválida"_s);
        EXPECT_EQ(focado(), campo(c.caixa));
        EXPECT_FALSE((tela->Nota().cabecalho.*c.membro).isValid());
        antes = caixas.shown().size();
        digitar(u"15032024"_s);
        EXPECT_EQ(caixas.shown().size(), antes);
        EXPECT_EQ(tela->Nota().cabecalho.*c.membro, QDate(2024, 3, 15));
        EXPECT_EQ(focado(), campo(c.proxima));
        campo(c.caixa)->setFocus();
        campo(c.caixa)->clear();
        QTest::keyClick(campo(c.caixa), Qt::Key_Return);
        EXPECT_EQ(caixas.shown().size(), antes) << "an empty mask";
        EXPECT_EQ(focado(), campo(c.proxima));
    }
}

// An order number not above 0 is no order: the field is emptied, and
// nothing is asked or loaded.
TEST_P(RecMatScreenTest, PedidoQueNaoEPositivoEsvaziaOCampo)
{
    for (const QString &texto : {u"0"_s, u"-5"_s, u"   "_s}) {
        SCOPED_TRACE(texto.toStdString());
        const qsizetype antes = caixas.shown().size();
        campo("NrReq")->setFocus();
        digitar(texto);
        EXPECT_TRUE(campo("NrReq")->text().isEmpty());
        EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 0);
        EXPECT_EQ(caixas.shown().size(), antes);
        EXPECT_EQ(focado(), campo("nrNFC"));
    }
}

// On the items page, "ICMS Notificação%" goes to the taxed lines only and
// the line chosen stays chosen; "Mínimo%" gives every line its minimum price
// below its sale price and selects the first line.
TEST_P(RecMatScreenTest, NotificacaoEMinimoDigitadosNaPaginaDosItens)
{
    db().command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, CFOPEXT) VALUES "
                 "('060', 'COBRADO ANTERIORMENTE', 'N', 0, '6403')"_s);
    db().command(u"UPDATE T_ITENS SET CODCST = '060' WHERE CDITEM = 20"_s);
    stock::NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}});
    ASSERT_EQ(n.linhas.at(1).pagimp, u"N"_s);
    n.linhas[1].IcmsNtf = m("3");
    preReceber(n);
    tela->CarregarTela(n.cabecalho.NrReq, 1);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    ASSERT_EQ(tela->Nota().linhas.at(1).IcmsNtf, m("3"));
    tela->PageControl1->setCurrentIndex(1);
    const int codigo = stock::ModeloDosItens::coluna(u"cditem"_s);
    const auto linhaAtual = [this] { return tela->DBGrid1->currentIndex().row(); };

    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(1, codigo));
    campo("icmsNtf")->setFocus();
    digitar(u"7"_s);
    EXPECT_EQ(tela->Nota().linhas.at(0).IcmsNtf, m("7")) << "taxed";
    EXPECT_EQ(tela->Nota().linhas.at(1).IcmsNtf, m("3")) << "not taxed: its own rate";
    EXPECT_EQ(linhaAtual(), 1) << "the line chosen before";

    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(1, codigo));
    campo("AdicDesc")->setFocus();
    digitar(u"20"_s);
    EXPECT_EQ(tela->Nota().linhas.at(0).precomin, m("20")) << "25,00 less 20 %";
    EXPECT_EQ(tela->Nota().linhas.at(1).precomin, m("8")) << "10,00 less 20 %";
    EXPECT_EQ(linhaAtual(), 0) << "the first line selected again";
    EXPECT_EQ(tela->lbitens->text(), u"2"_s);
}

// Leaving any value field of the header, or choosing "CIF" or "FOB", runs
// the note's totals: "Despesas NF" (or "Vlr. IPI", when the field left is
// the expenses) changed behind the screen's back enters "Total NF" only so.
TEST_P(RecMatScreenTest, CadaCampoDeValorDoCabecalhoRefazOTotal)
{
    tela->PageControl1->setCurrentIndex(0);
    campo("totpro")->setFocus();
    digitar(u"1000"_s);
    ASSERT_EQ(campo("totnf")->text(), u"1.000,00"_s);
    const auto total = [this] {
        return stock::FormatarValor(m("1000") + Currency::parse(campo("despesas")->text()).value_or(Currency()) +
                                    Currency::parse(campo("vlIPI")->text()).value_or(Currency()));
    };
    int k = 0;
    for (const char *nome : {"totpro", "vlDesc", "vICMSDeson", "piscofins", "substrib", "despesas", "TotalProSub",
                             "vlIPI", "vlFre", "pesobr", "credfre", "suframa", "despesas2", "custoop", "credicms"}) {
        SCOPED_TRACE(nome);
        tela->PageControl1->setCurrentIndex(0);
        const char *atras = QByteArray(nome) == "despesas" ? "vlIPI" : "despesas";
        campo(atras)->setText(QString::number(++k));
        campo(nome)->setFocus();
        QTest::keyClick(campo(nome), Qt::Key_Return);
        EXPECT_EQ(campo("totnf")->text(), total());
    }
    for (QRadioButton *frete : {tela->rbFOB, tela->rbCIF}) {
        SCOPED_TRACE(frete->text().toStdString());
        tela->PageControl1->setCurrentIndex(0);
        campo("despesas")->setText(QString::number(++k));
        QTest::mouseClick(frete, Qt::LeftButton);
        EXPECT_EQ(campo("totnf")->text(), total());
    }
}

// The totals as the header shows them, typed field by field: the note
// total, the fiscal-book bases, the cost per kilogram, the freight's share
// with "FOB" (none with "CIF") and the ICMS credit cleared by a relief.
TEST_P(RecMatScreenTest, TotaisDigitadosAparecemNoCabecalho)
{
    tela->PageControl1->setCurrentIndex(1);
    campo("credicms")->setFocus();
    digitar(u"12"_s);
    tela->PageControl1->setCurrentIndex(0);
    for (const auto &[nome, texto] : {std::pair{"totpro", u"1000"_s}, {"vlDesc", u"50"_s}, {"piscofins", u"2"_s},
                                      {"vlIPI", u"30"_s}, {"vlFre", u"40"_s}, {"pesobr", u"8"_s}}) {
        campo(nome)->setFocus();
        digitar(texto);
    }
    EXPECT_EQ(campo("totnf")->text(), u"960,00"_s) << "1000 - 50 - 20 + 30";
    EXPECT_EQ(campo("baseCalc")->text(), u"950,00"_s);
    EXPECT_EQ(campo("BCOutras")->text(), u"0,00"_s);
    EXPECT_EQ(campo("vlAva")->text(), u"5,00"_s) << "40,00 over 8 kg";
    EXPECT_EQ(campo("Percfrete")->text(), u"0,00"_s) << "CIF";
    EXPECT_EQ(campo("credicms")->text(), u"12,00"_s);
    QTest::mouseClick(tela->rbFOB, Qt::LeftButton);
    EXPECT_EQ(campo("Percfrete")->text(), u"4,17"_s) << "40,00 of 960,00";
    campo("TotalProSub")->setFocus();
    digitar(u"200"_s);
    EXPECT_EQ(campo("totnf")->text(), u"1.156,00"_s) << "1200 - 50 - 24 + 30";
    EXPECT_EQ(campo("baseCalc")->text(), u"958,3333"_s) << "1000 less its share of the 50,00, to four places";
    EXPECT_EQ(campo("BCOutras")->text(), u"191,6667"_s);
    EXPECT_EQ(campo("Percfrete")->text(), u"3,46"_s);
    campo("vICMSDeson")->setFocus();
    digitar(u"6"_s);
    EXPECT_EQ(campo("totnf")->text(), u"1.150,00"_s);
    EXPECT_EQ(campo("credicms")->text(), u"0,00"_s) << "a relieved ICMS gives no credit";
    QTest::mouseClick(tela->rbCIF, Qt::LeftButton);
    EXPECT_EQ(campo("Percfrete")->text(), u"0,00"_s);
}

// "FOB" chosen shows the freight's share of the note at once, and that is
// what the note keeps; "Limpar" then empties the header for good.
TEST_P(RecMatScreenTest, FobMostraOFreteNaHoraELimparEsvazia)
{
    tela->PageControl1->setCurrentIndex(0);
    for (const auto &[nome, texto] : {std::pair{"nrNFC", u"321"_s}, {"totpro", u"800"_s}, {"vlFre", u"40"_s}}) {
        campo(nome)->setFocus();
        digitar(texto);
    }
    ASSERT_EQ(campo("Percfrete")->text(), u"0,00"_s) << "CIF";
    QTest::mouseClick(tela->rbFOB, Qt::LeftButton);
    EXPECT_EQ(campo("Percfrete")->text(), u"5,00"_s) << "40,00 of 800,00";
    EXPECT_EQ(tela->Nota().cabecalho.Percfrete, m("5"));
    QTest::mouseClick(tela->SpeedButton10, Qt::LeftButton);
    EXPECT_TRUE(tela->rbCIF->isChecked());
    EXPECT_TRUE(campo("nrNFC")->text().isEmpty());
    EXPECT_EQ(campo("totpro")->text(), u"0,00"_s);
    EXPECT_TRUE(tela->Nota().cabecalho.nrNFC.isEmpty());
    EXPECT_EQ(tela->Nota().cabecalho.totpro, Currency());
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

// A stored note whose supplier is changed to one that already entered the
// same number, model and series: the warning comes, the other note is the
// one "Concluir" updates, and as it is effective it cannot be pre-received.
TEST_P(RecMatScreenTest, FornecedorTrocadoNaNotaGravadaAvisaDaNotaDoOutro)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (8, 1, 'ALFA PAPEIS')"_s);
    stock::NotaDeEntrada efetivada = nota({{10, "10", "8"}});
    stock::ConcluirNota(db(), efetivada, {}, ambiente);
    stock::NotaDeEntrada gravada = nota({{20, "4", "5"}});
    gravada.cabecalho.CodFor = 8;
    preReceber(gravada);
    ASSERT_NE(gravada.cabecalho.NrReq, efetivada.cabecalho.NrReq);
    abrirComDireitos({u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s});
    tela->CarregarTela(gravada.cabecalho.NrReq, 1);
    ASSERT_EQ(tela->Nota().cabecalho.NrReq, gravada.cabecalho.NrReq);
    ASSERT_EQ(campo("CodFor")->text(), u"8"_s);
    tela->chkPreRecebimento->setEnabled(true);
    campo("CodFor")->setFocus();
    caixas.answer(u"OK"_s);
    const qsizetype antes = caixas.shown().size();
    digitar(u"7"_s);
    ASSERT_EQ(caixas.shown().size(), antes + 1);
    EXPECT_EQ(caixas.last().text, u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE FORNECEDOR!!!"_s);
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, efetivada.cabecalho.NrReq);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 10);
    EXPECT_FALSE(tela->chkPreRecebimento->isEnabled());
}

// A stored note visited again in "Fornecedor" with its own supplier is no
// duplicate of itself: no warning, the same note stays loaded, and an
// effective one does not lock "Pré-Recebimento" on its own account; a
// pre-received one follows the user's right.
TEST_P(RecMatScreenTest, FornecedorDaPropriaNotaGravadaNaoAAcusaDeRepetida)
{
    stock::NotaDeEntrada efetivada = nota({{10, "10", "8"}});
    stock::ConcluirNota(db(), efetivada, {}, ambiente);
    stock::NotaDeEntrada preRecebida = nota({{20, "4", "5"}});
    preRecebida.cabecalho.nrNFC = u"456"_s;
    preReceber(preRecebida);
    for (const bool comDireito : {false, true}) {
        SCOPED_TRACE(comDireito ? "with the pre-receipt right" : "without it");
        abrirComDireitos(comDireito ? QStringList{u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s}
                                    : QStringList{u"N5"_s});
        for (const stock::NotaDeEntrada *gravada : {&efetivada, &preRecebida}) {
            tela->CarregarTela(gravada->cabecalho.NrReq, 1);
            ASSERT_EQ(tela->Nota().cabecalho.NrReq, gravada->cabecalho.NrReq);
            ASSERT_EQ(campo("CodFor")->text(), u"7"_s);
            tela->chkPreRecebimento->setEnabled(true);
            tela->chkPreRecebimento->setChecked(!comDireito);
            const qsizetype antes = caixas.shown().size();
            campo("CodFor")->setFocus();
            digitar(u"7"_s);
            EXPECT_EQ(caixas.shown().size(), antes) << "no warning about the note itself";
            EXPECT_EQ(tela->Nota().cabecalho.NrReq, gravada->cabecalho.NrReq);
            EXPECT_TRUE(tela->chkPreRecebimento->isEnabled());
            EXPECT_EQ(tela->chkPreRecebimento->isChecked(), comDireito);
        }
    }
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
    preReceber(n);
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
    preReceber(pre);

    tela->PageControl1->setCurrentIndex(3);
    EXPECT_FALSE(tela->btItens->isEnabled()) << "no note chosen yet";
    EXPECT_FALSE(tela->btExcluir->isEnabled()) << "no note chosen yet";
    tela->edDe->clear();
    tela->edAte->clear();
    QTest::mouseClick(tela->btListar, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid3->rowCount(), 2);
    tela->DBGrid3->setCurrentCell(0, 0);
    EXPECT_TRUE(tela->btItens->isEnabled());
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
// A pre-received note of the supplier with the typed number, model and
// series is announced too and comes back to be concluded; "Pré-Recebimento"
// then follows the user's right, and stays open.
TEST_P(RecMatScreenTest, NotaPreRecebidaDoFornecedorAvisaEVoltaPeloDireito)
{
    stock::NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}});
    preReceber(n);
    ASSERT_EQ(n.cabecalho.StaReqGravado, u"A"_s);
    struct Caso
    {
        QStringList direitos;
        bool marcada;
    };
    for (const Caso &c : {Caso{{u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s}, true}, Caso{{u"N5"_s}, false}}) {
        SCOPED_TRACE(c.direitos.join(u',').toStdString());
        abrirComDireitos(c.direitos);
        tela->chkPreRecebimento->setChecked(!c.marcada);
        for (const auto &[nome, texto] : {std::pair{"nrNFC", u"123"_s}, {"modelo", u"55"_s}, {"serie", u"1"_s}}) {
            campo(nome)->setFocus();
            digitar(texto);
        }
        campo("CodFor")->setFocus();
        caixas.answer(u"OK"_s);
        const qsizetype antes = caixas.shown().size();
        digitar(u"7"_s);
        ASSERT_EQ(caixas.shown().size(), antes + 1);
        EXPECT_EQ(caixas.last().text, u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE FORNECEDOR!!!"_s);
        EXPECT_EQ(tela->Nota().cabecalho.NrReq, n.cabecalho.NrReq) << "\"Concluir\" updates the stored note";
        EXPECT_EQ(tela->Nota().linhas.size(), 2);
        EXPECT_EQ(tela->chkPreRecebimento->isChecked(), c.marcada);
        EXPECT_TRUE(tela->chkPreRecebimento->isEnabled());
    }
}

// Received against a purchase order, the supplier's exit looks for the note
// begun for that order and number, whatever model and series are typed now,
// and brings it back without a word; an entered note of the same number for
// another order stays where it is.
TEST_P(RecMatScreenTest, NotaComecadaParaOPedidoVoltaPeloPedidoENumero)
{
    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, TPFRE, CFOP, "
                 "DTREQ) VALUES (40, 1, 7, 1, 1, 1, 'N', 100, 'C', '1102', '2024-03-25 08:00:00'), "
                 "(41, 1, 7, 1, 1, 1, 'N', 24, 'C', '1102', '2024-03-26 08:00:00')"_s);
    db().command(u"INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) VALUES "
                 "(40, 1, 1, 10, 1, 12, 0, 5), (40, 1, 1, 20, 1, 6, 0, 4), (41, 1, 1, 10, 1, 3, 0, 8)"_s);
    stock::NotaDeEntrada outra = nota({{10, "3", "8"}});
    outra.cabecalho.pedcmp = 41;
    outra.cabecalho.serie = u"2"_s;
    stock::ConcluirNota(db(), outra, {}, ambiente);
    stock::NotaDeEntrada comecada = nota({{10, "10", "8"}, {20, "4", "5"}});
    comecada.cabecalho.pedcmp = 40;
    preReceber(comecada);
    ASSERT_NE(comecada.cabecalho.NrReq, outra.cabecalho.NrReq);
    const QString doFornecedor = u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE FORNECEDOR!!!"_s;
    for (const QString &serie : {u"2"_s, u"1"_s}) {
        SCOPED_TRACE(serie.toStdString());
        abrirComDireitos({u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s});
        caixas.answerAlways(u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE PEDIDO!!!"_s, u"OK"_s);
        caixas.answerAlways(doFornecedor, u"OK"_s);
        const int avisosAntes = caixas.standing();
        campo("NrReq")->setFocus();
        digitar(u"40"_s);
        ASSERT_EQ(tela->Nota().cabecalho.CodFor, 7) << "the order brought its supplier";
        ASSERT_EQ(tela->Nota().linhas.size(), 2) << "the order's pending lines";
        for (const auto &[nome, texto] : {std::pair{"nrNFC", u"123"_s}, {"modelo", u"55"_s}, {"serie", serie}}) {
            campo(nome)->setFocus();
            digitar(texto);
        }
        const int avisosDoNumero = caixas.standing() - avisosAntes;
        // Model and series came empty from the order and were typed after it.
        EXPECT_EQ(avisosDoNumero, 1) << "the number's own check finds order 41's note by the number";
        EXPECT_FALSE(tela->chkPreRecebimento->isEnabled()) << "that note was entered";
        const qsizetype mostradas = caixas.shown().size();
        campo("CodFor")->setFocus();
        digitar(u"7"_s);
        EXPECT_EQ(caixas.standing() - avisosAntes, avisosDoNumero) << "the supplier's exit says nothing";
        EXPECT_EQ(caixas.shown().size(), mostradas) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(tela->Nota().cabecalho.NrReq, comecada.cabecalho.NrReq) << "the note begun for order 40";
        EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 40);
        EXPECT_EQ(campo("NrReq")->text(), u"40"_s);
        EXPECT_EQ(tela->Nota().cabecalho.serie.trimmed(), u"1"_s) << "the stored note's own series";
        ASSERT_EQ(tela->Nota().linhas.size(), 2);
        EXPECT_EQ(tela->Nota().linhas.at(0).QtSol, m("10")) << "its own lines, not the order's pending ones";
        EXPECT_EQ(tela->Nota().linhas.at(1).QtSol, m("4"));
        caixas.stopAnswering(doFornecedor);
    }
}

// The note begun for the order comes back with its own billed company and
// carrier checked: their names shown, the company's federal taxes and
// operating cost in "Trib.Federais%" and "Custo Operacional%", the carrier's
// register company kept.
TEST_P(RecMatScreenTest, NotaComecadaParaOPedidoConfereFaturamentoETransportadora)
{
    db().command(u"UPDATE T_EMP SET IMPSTVEN = 1, PISCOFINS = 0, CUSTOPER = 2 WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_EMP SET IMPSTVEN = 3, PISCOFINS = 9.25, CUSTOPER = 4 WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (8, 1, 'TRANSPORTES RAPIDO')"_s);
    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, TPFRE, CFOP, "
                 "DTREQ) VALUES (40, 1, 7, 1, 1, 1, 'N', 100, 'C', '1102', '2024-03-25 08:00:00')"_s);
    db().command(u"INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) VALUES "
                 "(40, 1, 1, 10, 1, 12, 0, 5)"_s);
    stock::NotaDeEntrada comecada = nota({{10, "10", "8"}});
    comecada.cabecalho.pedcmp = 40;
    comecada.cabecalho.empfat = 2;
    comecada.cabecalho.CodTrs = 8;
    preReceber(comecada);
    abrirComDireitos({u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s});
    campo("NrReq")->setFocus();
    digitar(u"40"_s);
    ASSERT_EQ(tela->stempfat->text(), u"MATRIZ"_s) << "the order's billed company";
    ASSERT_TRUE(tela->sttrs->text().isEmpty()) << "the order names no carrier";
    EXPECT_EQ(campo("DtEmiCte")->text(), u"25/03/2024"_s) << "the order's date";
    caixas.answerAlways(u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE PEDIDO!!!"_s, u"OK"_s);
    campo("nrNFC")->setFocus();
    digitar(u"123"_s);
    campo("CodFor")->setFocus();
    digitar(u"7"_s);
    ASSERT_EQ(tela->Nota().cabecalho.NrReq, comecada.cabecalho.NrReq);
    EXPECT_EQ(tela->stempfat->text(), u"FILIAL"_s);
    EXPECT_EQ(tela->Nota().cabecalho.impRenda, m("12.25")) << "3 + 9,25";
    EXPECT_EQ(tela->Nota().cabecalho.custoop, m("4"));
    EXPECT_EQ(tela->sttrs->text(), u"TRANSPORTES RAPIDO"_s);
    EXPECT_EQ(tela->Nota().cabecalho.emptrs, 1);
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(campo("impRenda")->text(), u"12,25"_s);
    EXPECT_EQ(campo("custoop")->text(), u"4,00"_s);
}

// The note begun for an order comes back with its lines carrying the note's
// own substitution share: 4,00 over 40,00 is 10 % of each non-taxed line's
// value, 1,00 on 10,00, not 4,00 × 10,00 / (40,00 − 1,00 of discount).
TEST_P(RecMatScreenTest, NotaComecadaParaOPedidoTrazOPercentualDeSubstituicao)
{
    db().command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, CFOPEXT) VALUES "
                 "('060', 'COBRADO ANTERIORMENTE', 'N', 0, '6403')"_s);
    db().command(u"UPDATE T_ITENS SET CODCST = '060' WHERE CDITEM = 20"_s);
    db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, TPFRE, CFOP) "
                 "VALUES (40, 1, 7, 1, 1, 1, 'N', 40, 'C', '1102')"_s);
    db().command(u"INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) VALUES "
                 "(40, 1, 1, 20, 1, 4, 0, 10)"_s);
    stock::NotaDeEntrada comecada = nota({{20, "4", "10"}});
    ASSERT_EQ(comecada.linhas.at(0).pagimp, u"N"_s);
    comecada.cabecalho.pedcmp = 40;
    comecada.cabecalho.TotalProSub = comecada.cabecalho.totpro;
    comecada.cabecalho.totpro = Currency();
    comecada.cabecalho.substrib = m("4");
    comecada.cabecalho.vlDesc = m("4");
    preReceber(comecada);
    abrirComDireitos({u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s});
    campo("NrReq")->setFocus();
    digitar(u"40"_s);
    caixas.answerAlways(u"ESTA NOTA JÁ FOI LANÇADA PARA ESTE PEDIDO!!!"_s, u"OK"_s);
    campo("nrNFC")->setFocus();
    digitar(u"123"_s);
    campo("CodFor")->setFocus();
    digitar(u"7"_s);
    ASSERT_EQ(tela->Nota().cabecalho.NrReq, comecada.cabecalho.NrReq);
    ASSERT_EQ(tela->Nota().cabecalho.TotalProSub, m("40"));
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(tela->Nota().linhas.at(0).perc_ST, m("10"));
    EXPECT_EQ(tela->Nota().linhas.at(0).VlrSubst, m("1"));
}

TEST_P(RecMatScreenTest, NumeroDeNotaNovaMarcaOPreRecebimentoPeloDireito)
{
    struct Caso
    {
        QStringList direitos;
        bool marcada;
    };
    for (const Caso &c : {Caso{{u"N5"_s, u"EstoquePreRecebimentoMateriais1"_s}, true}, Caso{{u"N5"_s}, false}}) {
        abrirComDireitos(c.direitos);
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
    stock::TF_NotasFiscaisEntrada *primeiro = nullptr;
    receberTransferencia([&primeiro](stock::TF_NotasFiscaisEntrada *p) {
        primeiro = p;
        EXPECT_EQ(p->property("Tag").toInt(), 2);
    });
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

    // The next transfer CFOP shows the same picker: its dates back at
    // today, its last list kept until "OK", the received invoice still
    // listed; closing it leaves the receipt as it was.
    const QString hoje = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    modais.expect([&](QWidget *w) {
        auto *p = dynamic_cast<stock::TF_NotasFiscaisEntrada *>(w);
        ASSERT_TRUE(p);
        EXPECT_EQ(p, primeiro) << "the picker is made once";
        EXPECT_EQ(p->Ini->text(), hoje);
        EXPECT_EQ(p->Fin->text(), hoje);
        EXPECT_EQ(p->focusWidget(), p->Ini);
        ASSERT_EQ(p->grade->rowCount(), 1) << "the last list stays until OK";
        p->Ini->clear();
        p->Fin->clear();
        QTest::mouseClick(p->btOK, Qt::LeftButton);
        ASSERT_EQ(p->grade->rowCount(), 1) << "a received invoice is still listed";
        EXPECT_EQ(p->grade->item(0, 1)->text(), u"9001"_s);
        QTest::mouseClick(p->btFechar, Qt::LeftButton);
    });
    QApplication::setActiveWindow(tela.get());
    campo("CFOP")->setFocus();
    campo("CFOP")->clear();
    digitar(u"1152"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_TRUE(tela->Nota().linhas.isEmpty()) << "closing the picker takes nothing over";
    EXPECT_TRUE(campo("nrNFC")->text().isEmpty());
}

// Choosing a transfer fills the invoice's own fields and lines and nothing
// else: a purchase order and notes typed before it stay, and a reopened
// pre-received note stays that note, concluded over its own row.
TEST_P(RecMatScreenTest, TransferenciaEscolhidaGuardaOPedidoEANotaReaberta)
{
    transferenciaDaFilial();
    contexto.empresa.SetCNPJEMP(u"11222333000181"_s);
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, MOVSN) VALUES "
                 "('1152', 'TRANSFERENCIA', 'E', 'S', 'N')"_s);
    const auto escolherANota = [this] {
        modais.expect([](QWidget *w) {
            auto *p = dynamic_cast<stock::TF_NotasFiscaisEntrada *>(w);
            ASSERT_TRUE(p);
            p->Ini->clear();
            p->Fin->clear();
            QTest::mouseClick(p->btOK, Qt::LeftButton);
            ASSERT_EQ(p->grade->rowCount(), 1);
            QTest::keyClick(p->grade, Qt::Key_Return);
        });
    };
    // What the invoice brings, whichever receipt takes it.
    const auto daTransferencia = [this](const stock::CabecalhoDaNota &h) {
        EXPECT_EQ(h.CodFor, 8);
        EXPECT_EQ(h.nrNFC, u"9001"_s);
        EXPECT_EQ(h.modelo, u"55"_s);
        EXPECT_EQ(h.serie, u"1"_s);
        EXPECT_EQ(h.totpro, m("18"));
        EXPECT_EQ(h.totnf, m("18"));
        EXPECT_EQ(h.vlDesc, Currency());
        EXPECT_EQ(h.prvFat, QDate(2024, 3, 21));
        EXPECT_EQ(h.Dtche, QDate(2024, 3, 21));
        EXPECT_EQ(h.empfat, 1);
        EXPECT_EQ(h.empent, 1);
        EXPECT_EQ(h.Idnfe, u"13240311222333000262550010000090011000000770"_s);
        EXPECT_EQ(h.CFOP, u"1152"_s);
        ASSERT_EQ(tela->Nota().linhas.size(), 1);
        EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 10);
        EXPECT_EQ(tela->stfor->text(), u"FILIAL PARINTINS"_s);
    };

    // A new receipt: the order number and the notes typed first, a discount
    // that the invoice's total replaces.
    for (const auto &[nome, texto] : {std::pair{"CodFor", u"7"_s}, {"NrReq", u"31"_s}, {"vlDesc", u"2"_s},
                                      {"obscmp", u"CONFERIR VOLUMES"_s}}) {
        campo(nome)->setFocus();
        digitar(texto);
    }
    ASSERT_EQ(tela->Nota().cabecalho.pedcmp, 31);
    ASSERT_EQ(tela->Nota().cabecalho.vlDesc, m("2"));
    escolherANota();
    campo("CFOP")->setFocus();
    digitar(u"1152"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    {
        SCOPED_TRACE("typed receipt");
        daTransferencia(tela->Nota().cabecalho);
    }
    EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 31) << "the purchase order typed stays";
    EXPECT_EQ(campo("NrReq")->text(), u"31"_s);
    EXPECT_EQ(tela->Nota().cabecalho.obscmp, u"CONFERIR VOLUMES"_s);
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, 0);

    // A pre-received note of another product, reopened: the load only
    // describes its CFOP; typed again, the CFOP calls the picker, and the
    // note taken over is still that stored note.
    stock::NotaDeEntrada pre = nota({{20, "4", "5"}});
    pre.cabecalho.nrNFC = u"555"_s;
    pre.cabecalho.CFOP = u"1152"_s;
    pre.cabecalho.pedcmp = 32;
    preReceber(pre);
    const int nrreq = pre.cabecalho.NrReq;
    ASSERT_GT(nrreq, 0);
    tela->PrepararNovaNota();
    tela->CarregarTela(nrreq, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0) << "the load opens no picker";
    ASSERT_EQ(campo("CFOP")->text().trimmed(), u"1152"_s);
    ASSERT_EQ(tela->Nota().cabecalho.nrNFC, u"555"_s);
    // The picker closed last was the active window: the user is back on
    // the receipt before typing.
    QApplication::setActiveWindow(tela.get());
    escolherANota();
    campo("CFOP")->setFocus();
    ASSERT_EQ(focado(), campo("CFOP"));
    digitar(u"1152"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    {
        SCOPED_TRACE("reopened note");
        daTransferencia(tela->Nota().cabecalho);
    }
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, nrreq) << "the reopened note keeps its identity";
    EXPECT_EQ(tela->Nota().cabecalho.StaReqGravado, u"A"_s);
    EXPECT_EQ(tela->Nota().cabecalho.pedcmp, 32);
    EXPECT_EQ(tela->Nota().cabecalho.obscmp, u"ENTRADA DE TESTE"_s);

    tela->chkPreRecebimento->setChecked(false);
    for (const auto &[nome, texto] : {std::pair{"baseCalc", u"18"_s}, {"BCOutras", u"0"_s}})
        campo(nome)->setText(texto);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_PDC"_s).toInt(), 1) << "no second note beside the reopened one";
    QSqlQuery q = db().exec(u"SELECT StaReq, NrNFC, pedcmp, CodFor FROM T_PDC WHERE NrReq = ?"_s, {nrreq});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"E"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"9001"_s);
    EXPECT_EQ(q.value(2).toInt(), 32);
    EXPECT_EQ(q.value(3).toInt(), 8);
    EXPECT_EQ(db().scalar(u"SELECT TRANSFSN FROM T_NFS WHERE AUTOCOD = 77"_s).toString(), u"S"_s);

    // A sending store whose state registration no supplier row shares: the
    // receipt is left without a supplier, and the name typed before goes.
    db().command(u"UPDATE T_FOR SET INSC_RGFOR = '0999' WHERE CDFOR = 8"_s);
    db().command(u"UPDATE T_NFS SET TRANSFSN = NULL WHERE AUTOCOD = 77"_s);
    tela->PrepararNovaNota();
    QApplication::setActiveWindow(tela.get());
    campo("CodFor")->setFocus();
    digitar(u"7"_s);
    ASSERT_EQ(tela->stfor->text(), u"PAPELARIA SUL"_s);
    escolherANota();
    campo("CFOP")->setFocus();
    digitar(u"1152"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(tela->Nota().cabecalho.CodFor, 0);
    EXPECT_TRUE(campo("CodFor")->text().trimmed().isEmpty()) << campo("CodFor")->text().toStdString();
    EXPECT_TRUE(tela->stfor->text().isEmpty()) << tela->stfor->text().toStdString();
    EXPECT_EQ(tela->Nota().linhas.size(), 1);
}

// The branch's 3 pens at 6,00 come in with nothing kept before a
// multiplier: "Mult" 2 gives 6 at 3,00, then 1 gives the 3 at 6,00 back.
TEST_P(RecMatScreenTest, MultiplicadorNaTransferenciaParteDaQuantidadeRecebida)
{
    receberTransferencia();
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    tela->PageControl1->setCurrentIndex(1);
    const auto linha = [this] {
        const stock::LinhaDaNota &l = tela->Nota().linhas.at(0);
        return (l.QtSol.toString(4) + u" x "_s + l.valcmp.toString(4)).toStdString();
    };
    ASSERT_EQ(linha(), "3,0000 x 6,0000");
    // The list of transfers closed: the screen is the active window again.
    QApplication::setActiveWindow(tela.get());
    tela->activateWindow();
    editarCelula(0, "_Mult", u"2"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(linha(), "6,0000 x 3,0000");
    editarCelula(0, "_Mult", u"1"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(linha(), "3,0000 x 6,0000");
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

    // A deposit in the logged company's own city keeps the lines' prices,
    // though its city has prices of its own.
    db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CIDEMP, ESTEMP) VALUES (3, 'DEPOSITO', 'MANAUS', 'AM')"_s);
    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('MANAUS', 'AM', 1302603)"_s);
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, VALCMP, CUSTO, MARGEM, MARGEMATAC, PRECO, PRECOMIN, "
                 "PRECOATAC) VALUES (1302603, 10, 1, 9, 9.5, 60, 40, 41, 39, 37)"_s);
    tela->PageControl1->setCurrentIndex(0);
    const qsizetype semAviso = caixas.shown().size();
    campo("empent")->setFocus();
    digitar(u"3"_s);
    EXPECT_EQ(tela->stempent->text(), u"DEPOSITO"_s);
    EXPECT_EQ(caixas.shown().size(), semAviso);
    EXPECT_EQ(tela->Nota().linhas.at(0).preco, precoDaMatriz) << "the same city";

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
    EXPECT_EQ(l.margematac, m("80"));
    EXPECT_EQ(l.valcmp, m("7"));
    EXPECT_EQ(l.custo, m("7.5"));
    EXPECT_EQ(l.sldatual, m("7")) << "the deposit's balance";
}

// The fields with a lookup: its table and columns by the button and by the
// F2 key (none: the key does not look up there), the value chosen, and the
// pixels the button stands over the field's height.
namespace {
struct ConsultaDoCampo
{
    const char *campo;
    int pagina;
    const char *tabela;
    QStringList campos, camposPelaTecla;
    const char *escolhido;
    int aMais;
};

const QList<ConsultaDoCampo> &ConsultasDosCampos()
{
    static const QStringList cfop{u"decfop"_s, u"icmscfop"_s, u"cdcfop"_s};
    static const QList<ConsultaDoCampo> c{
        {"CodFor", 0, "t_for", {u"defor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s}, {}, "7", 2},
        {"CFOP", 0, "t_cfop", {u"decfop"_s, u"cdcfop"_s}, cfop, "1102", 2},
        {"empfat", 0, "t_emp", {u"Apelido"_s, u"cdemp"_s}, {}, "1", 2},
        {"CodTrs", 0, "t_for", {u"defor"_s, u"cdfor"_s, u"cnpj_cpffor"_s, u"Endfor"_s, u"cidfor"_s}, {}, "7", 2},
        {"CFOPTrs", 0, "t_cfop", cfop, cfop, "1102", 2},
        {"empent", 0, "t_emp", {u"Apelido"_s, u"cdemp"_s}, {}, "2", 2},
        {"edConta", 2, "t_placon", {u"decta"_s, u"codred"_s}, {u"-"_s}, "31", 3},
        {"edForEnt", 3, "t_for",
         {u"defor"_s, u"Cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s}, {}, "9", 3},
    };
    return c;
}
} // namespace

// The "F2" buttons beside the fields look up what the F2 key looks up,
// write the value chosen into their field and give it the focus; the two
// buttons beside the supplier and the carrier open the supplier register.
TEST_P(RecMatScreenTest, BotoesF2ConsultamEOsDoFornecedorAbremOCadastro)
{
    for (const ConsultaDoCampo &c : ConsultasDosCampos()) {
        SCOPED_TRACE(c.campo);
        tela->PageControl1->setCurrentIndex(c.pagina);
        auto *b = tela->findChild<QPushButton *>(u"btF2"_s + QString::fromLatin1(c.campo));
        QLineEdit *e = campo(c.campo);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(b->text(), u"F2"_s);
        EXPECT_EQ(b->height(), e->sizeHint().height() + c.aMais);
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << "Enter keeps its order through the fields";
        dialogos.pedidos.clear();
        dialogos.resposta = QString::fromLatin1(c.escolhido);
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos.at(0).tabela, QString::fromLatin1(c.tabela));
        EXPECT_EQ(dialogos.pedidos.at(0).campos, c.campos);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.escolhido));
        EXPECT_EQ(focado(), e);
    }
    tela->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(tela->btPedidosDeCompra->height(), campo("NrReq")->sizeHint().height());
    EXPECT_EQ(campo("prvFat")->height(), campo("serie")->sizeHint().height());

    int abertos = 0;
    contexto.telas.registrar(u"TF_CadFor"_s, [&abertos](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        ++abertos;
        return new QDialog(dono);
    });
    contexto.direitos = shell::DireitosDoUsuario(
        u"CAIXA1"_s, false, {u"N5"_s, u"RecMatCustoVenda"_s, u"RecMatConPag"_s, u"Fornecedores1"_s});
    for (const char *botao : {"btCadCodFor", "btCadCodTrs"}) {
        auto *b = tela->findChild<QPushButton *>(QString::fromLatin1(botao));
        ASSERT_NE(b, nullptr) << botao;
        EXPECT_EQ(b->toolTip(), u"Cadastro de Fornecedores"_s);
        modais.expect([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(abertos, 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The F2 key looks up from each field it is bound to, the note's CFOP with
// its ICMS rate beside description and code; "Conta" has only its button.
TEST_P(RecMatScreenTest, TeclaF2ConsultaEmCadaCampoEOCfopComOIcms)
{
    for (const ConsultaDoCampo &c : ConsultasDosCampos()) {
        SCOPED_TRACE(c.campo);
        tela->PageControl1->setCurrentIndex(c.pagina);
        QLineEdit *e = campo(c.campo);
        ASSERT_NE(e, nullptr);
        e->setFocus();
        dialogos.pedidos.clear();
        dialogos.resposta = QString::fromLatin1(c.escolhido);
        QTest::keyClick(e, Qt::Key_F2);
        if (c.camposPelaTecla == QStringList{u"-"_s}) {
            EXPECT_TRUE(dialogos.pedidos.isEmpty()) << "looked up by its button alone";
            continue;
        }
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos.at(0).tabela, QString::fromLatin1(c.tabela));
        EXPECT_EQ(dialogos.pedidos.at(0).campos, c.camposPelaTecla.isEmpty() ? c.campos : c.camposPelaTecla);
        if (QString::fromLatin1(c.tabela) == u"t_cfop")
            EXPECT_EQ(dialogos.pedidos.at(0).titulos, (QStringList{u"Descrição"_s, u"ICMS"_s, u"Código"_s}));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.escolhido));
        EXPECT_EQ(focado(), e);
    }
}

// Page Down and Page Up move to the next and the previous page from every
// field of the table of keys, whichever page it is on.
TEST_P(RecMatScreenTest, PageDownEPageUpEmCadaCampoMudamDePagina)
{
    const struct
    {
        int pagina;
        QStringList campos;
    } paginas[] = {
        {0, {u"NrReq"_s, u"nrNFC"_s, u"modelo"_s, u"serie"_s, u"prvFat"_s, u"CodFor"_s, u"CFOP"_s, u"empfat"_s,
             u"totpro"_s, u"vICMSDeson"_s, u"piscofins"_s, u"substrib"_s, u"TotalProSub"_s, u"vlIPI"_s, u"vlDesc"_s,
             u"despesas"_s, u"totnf"_s, u"Dtche"_s, u"credfre"_s, u"confre"_s, u"ModCte"_s, u"SerCte"_s,
             u"SubSerCte"_s, u"CodTrs"_s, u"DtEmiCte"_s, u"vlFre"_s, u"rbCIF"_s, u"rbFOB"_s, u"pesobr"_s, u"vlAva"_s,
             u"CFOPTrs"_s, u"empent"_s, u"IDCTe"_s, u"obscmp"_s, u"obs2"_s, u"Idnfe"_s, u"baseCalc"_s,
             u"BCOutras"_s}},
        {1, {u"credicms"_s, u"suframa"_s, u"icmsNtf"_s, u"impRenda"_s, u"Percfrete"_s, u"custoop"_s, u"AdicDesc"_s,
             u"contSocial"_s, u"despesas2"_s}},
        {2, {u"edTotalDaNota"_s, u"parcelas"_s, u"intervalo"_s, u"pvenc"_s, u"edConta"_s, u"cbpor"_s}},
        {3, {u"edForEnt"_s, u"edDe"_s, u"edAte"_s, u"edNF"_s, u"edConhecimento"_s, u"cbST"_s}},
    };
    const int n = tela->PageControl1->count();
    for (const auto &p : paginas)
        for (const QString &nome : p.campos) {
            SCOPED_TRACE(nome.toStdString());
            for (const auto &[tecla, destino] : {std::pair{Qt::Key_PageDown, (p.pagina + 1) % n},
                                                 std::pair{Qt::Key_PageUp, (p.pagina + n - 1) % n}}) {
                tela->PageControl1->setCurrentIndex(p.pagina);
                auto *w = tela->findChild<QWidget *>(nome);
                ASSERT_NE(w, nullptr);
                w->setFocus();
                QTest::keyClick(w, tecla);
                EXPECT_EQ(tela->PageControl1->currentIndex(), destino);
            }
        }
}

// Every value and percentage field of the header and of the rates, and the
// note's number: a "." typed is the comma; a letter brings "Caracter
// informado incorreto!" in the box captioned "Aviso" with its OK, and is
// dropped by a value but kept by the note's number.
TEST_P(RecMatScreenTest, PontoEVirgulaELetraRecusadaComAvisoEmCadaCampoDeValor)
{
    const struct
    {
        int pagina;
        QStringList campos;
    } paginas[] = {
        {0, {u"totpro"_s, u"vICMSDeson"_s, u"piscofins"_s, u"substrib"_s, u"TotalProSub"_s, u"vlIPI"_s, u"vlDesc"_s,
             u"despesas"_s, u"credfre"_s, u"vlFre"_s, u"pesobr"_s, u"baseCalc"_s, u"BCOutras"_s, u"nrNFC"_s}},
        {1, {u"credicms"_s, u"suframa"_s, u"icmsNtf"_s, u"impRenda"_s, u"Percfrete"_s, u"custoop"_s, u"AdicDesc"_s,
             u"contSocial"_s, u"despesas2"_s}},
    };
    for (const auto &p : paginas)
        for (const QString &nome : p.campos) {
            SCOPED_TRACE(nome.toStdString());
            tela->PageControl1->setCurrentIndex(p.pagina);
            QLineEdit *e = campo(nome.toLatin1().constData());
            ASSERT_NE(e, nullptr);
            e->setFocus();
            e->clear();
            QTest::keyClicks(e, u"3.2"_s);
            EXPECT_EQ(e->text(), u"3,2"_s);
            caixas.clear();
            caixas.answer(u"OK"_s);
            QTest::keyClicks(e, u"x"_s);
            ASSERT_EQ(caixas.shown().size(), 1);
            EXPECT_EQ(caixas.last().text, u"Caracter informado incorreto!"_s);
            EXPECT_EQ(caixas.last().caption, u"Aviso"_s);
            EXPECT_EQ(caixas.last().buttons, QStringList{u"OK"_s});
            EXPECT_EQ(e->text(), nome == u"nrNFC" ? u"3,2x"_s : u"3,2"_s);
            e->clear();
        }
}

// A deposit in another city: a line whose product has no prices there keeps
// its own, and the list starts again on its first line.
TEST_P(RecMatScreenTest, DepositoEmOutraCidadeMantemALinhaSemPrecoESelecionaAPrimeira)
{
    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('PARINTINS', 'AM', 1303403)"_s);
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, VALCMP, CUSTO, MARGEM, MARGEMATAC, PRECO, PRECOMIN, "
                 "PRECOATAC) VALUES (1303403, 10, 1, 7, 7.5, 120, 80, 30, 28, 26)"_s);
    tela->PageControl1->setCurrentIndex(1);
    for (const QString &produto : {u"10"_s, u"20"_s}) {
        tela->DBGrid1->setFocus();
        dialogos.resposta = produto;
        QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    }
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    ASSERT_EQ(tela->Nota().linhas.at(1).cditem, 20);
    const stock::LinhaDaNota papel = tela->Nota().linhas.at(1);
    ASSERT_NE(papel.preco, m("30"));
    const int codigo = stock::ModeloDosItens::coluna(u"cditem"_s);
    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(1, codigo));
    tela->PageControl1->setCurrentIndex(0);
    campo("empent")->setFocus();
    digitar(u"2"_s);
    ASSERT_EQ(tela->stempent->text(), u"FILIAL"_s);
    EXPECT_EQ(tela->Nota().linhas.at(0).preco, m("30")) << "Parintins' price";
    const stock::LinhaDaNota &l = tela->Nota().linhas.at(1);
    EXPECT_EQ(l.preco, papel.preco);
    EXPECT_EQ(l.precomin, papel.precomin);
    EXPECT_EQ(l.valcmp, papel.valcmp);
    EXPECT_EQ(l.custo, papel.custo);
    EXPECT_EQ(l.margem, papel.margem);
    EXPECT_EQ(tela->DBGrid1->currentIndex().row(), 0) << "the first line selected";
    EXPECT_EQ(tela->lbitens->text(), u"2"_s);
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

// The header page in its blocks: the invoice, its freight, the notes with
// the fiscal-book values grouped under "Informações Sintegra".
TEST_P(RecMatScreenTest, CabecalhoEmBlocosComAsInformacoesDoSintegra)
{
    const auto grupo = [](const QWidget *w) {
        for (const QObject *p = w ? w->parent() : nullptr; p; p = p->parent())
            if (auto *g = qobject_cast<const QGroupBox *>(p))
                return g;
        return static_cast<const QGroupBox *>(nullptr);
    };
    const auto deGrupo = [&](const char *nome) {
        const QGroupBox *g = grupo(campo(nome));
        return g ? g->objectName() : QString();
    };
    for (const char *nome : {"NrReq", "nrNFC", "CodFor", "CFOP", "empfat", "totpro", "despesas", "totnf"})
        EXPECT_EQ(deGrupo(nome), u"gbNota"_s) << nome;
    for (const char *nome : {"Dtche", "credfre", "confre", "CodTrs", "vlFre", "pesobr", "vlAva", "CFOPTrs", "empent", "IDCTe"})
        EXPECT_EQ(deGrupo(nome), u"gbFrete"_s) << nome;
    for (const char *nome : {"obscmp", "obs2", "Idnfe"})
        EXPECT_EQ(deGrupo(nome), u"gbObservacoes"_s) << nome;
    for (const char *nome : {"baseCalc", "BCOutras"}) {
        const QGroupBox *g = grupo(campo(nome));
        ASSERT_NE(g, nullptr) << nome;
        EXPECT_EQ(g->title(), u"Informações Sintegra"_s) << nome;
        EXPECT_EQ(grupo(g), grupo(campo("Idnfe"))) << "within the notes";
    }
    EXPECT_EQ(grupo(tela->rbCIF)->objectName(), u"gbFrete"_s);
    EXPECT_EQ(grupo(tela->rbFOB)->objectName(), u"gbFrete"_s);
    EXPECT_EQ(grupo(tela->chkPreRecebimento)->objectName(), u"gbNota"_s);
}

// Each showing fills the register companies in ascending order and the
// carriers: a blank line, then the active ones by name as "0000-Name".
TEST_P(RecMatScreenTest, EmpresasEPortadoresPreenchidosAoMostrar)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES (7, 'ZETA BANCO  ', 'S'), (3, 'BETA BANCO', 'N'), "
                 "(12, 'AAA BANCO', NULL)"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO) VALUES (9, 'NONA')"_s);
    tela->hide();
    tela->show();
    QStringList por;
    for (int i = 0; i < tela->cbpor->count(); ++i)
        por << tela->cbpor->itemText(i);
    ASSERT_FALSE(por.isEmpty());
    EXPECT_EQ(por.first(), QString());
    EXPECT_EQ(tela->cbpor->currentIndex(), 0);
    EXPECT_FALSE(por.contains(u"0003-BETA BANCO"_s)) << "an inactive carrier";
    const qsizetype aaa = por.indexOf(u"0012-AAA BANCO"_s), zeta = por.indexOf(u"0007-ZETA BANCO"_s);
    EXPECT_GT(aaa, 0) << por.join(u" | "_s).toStdString();
    EXPECT_GT(zeta, aaa) << "by name" << por.join(u" | "_s).toStdString();
    QStringList empresas;
    for (int i = 0; i < tela->cbempcad->count(); ++i)
        empresas << tela->cbempcad->itemText(i);
    QList<qint64> codigos;
    for (QSqlQuery q = db().exec(u"SELECT CDEMP FROM T_EMP"_s); q.next();)
        codigos << q.value(0).toLongLong();
    std::sort(codigos.begin(), codigos.end());
    QStringList esperadas;
    for (qint64 c : codigos)
        esperadas << QString::number(c);
    EXPECT_EQ(empresas, esperadas);
    EXPECT_TRUE(empresas.contains(u"9"_s));
    EXPECT_EQ(tela->cbempcad->currentIndex(), 0);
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

// The supplier's XML states the note's base, its ICMS and its total: leaving
// the header's value fields on the note handed over by the import, and
// concluding it, keeps them as the invoice has them (its items of tax
// substitution are no part of the base: 1.200,00, not the products less
// the discount).
TEST_P(RecMatScreenTest, NotaDoXmlConcluidaGuardaABaseOIcmsEOTotalDoDocumento)
{
    const NotaDoFornecedor nota(db(), home.path());
    db().command(u"UPDATE T_EMP SET RecNotaPorXML = 'S' WHERE CDEMP = ?"_s, {contexto.empresa.CDEMP()});
    tela->hide();
    tela->show();
    QTest::mouseClick(tela->btImportarXml, Qt::LeftButton);
    auto *imp = tela->findChild<stock::TF_ImpXmlNFEnt *>();
    ASSERT_NE(imp, nullptr);
    imp->edtCaminhoDaPasta->setFocus();
    QTest::keyClicks(imp->edtCaminhoDaPasta, nota.arquivo);
    QTest::mouseClick(imp->btnCarregarXml, Qt::LeftButton);
    ASSERT_EQ(imp->DBGrid2->rowCount(), 2) << caixas.texts().join(u" | "_s).toStdString();
    imp->DefinirConferencia([](const stock::NFeDoFornecedor &) {
        return nfe::ConferenciaDaAutorizacao{nfe::ConferenciaDaAutorizacao::Situacao::Confere,
                                             u"SEFAZ: 100 - Autorizado o uso da NF-e, protocolo 135."_s};
    });
    caixas.answer(u"OK"_s);
    QTest::mouseClick(imp->btnImportar, Qt::LeftButton);
    ASSERT_EQ(caixas.last().text, u"Nota Fiscal Importada com Sucesso!"_s);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int nrreq = tela->Nota().cabecalho.NrReq;
    ASSERT_GT(nrreq, 0);
    EXPECT_EQ(campo("baseCalc")->text(), u"1.200,00"_s);
    EXPECT_EQ(campo("BCOutras")->text(), u"381,60"_s) << "the invoice's total beyond its base";
    EXPECT_EQ(campo("totnf")->text(), u"1.581,60"_s);

    // Enter on each value field of the totals routine, and the freight
    // buttons.
    for (const char *nome : {"totpro", "vICMSDeson", "piscofins", "substrib", "TotalProSub", "vlIPI", "vlDesc",
                             "despesas"}) {
        SCOPED_TRACE(nome);
        tela->PageControl1->setCurrentIndex(0);
        campo(nome)->setFocus();
        QTest::keyClick(campo(nome), Qt::Key_Return);
        EXPECT_EQ(campo("baseCalc")->text(), u"1.200,00"_s);
        EXPECT_EQ(campo("BCOutras")->text(), u"381,60"_s);
        EXPECT_EQ(campo("totnf")->text(), u"1.581,60"_s);
    }
    QTest::mouseClick(tela->rbFOB, Qt::LeftButton);
    QTest::mouseClick(tela->rbCIF, Qt::LeftButton);
    EXPECT_EQ(campo("baseCalc")->text(), u"1.200,00"_s);

    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s) << caixas.texts().join(u" | "_s).toStdString();
    const struct
    {
        const char *coluna, *valor;
    } esperados[] = {{"baseCalc", "1200"}, {"vBC", "1200"},   {"BCOutras", "381.60"},      {"vICMS", "216"},
                     {"totnf", "1581.60"}, {"vNF", "1581.60"}, {"totpro", "1616.10"}, {"vlDesc", "34.50"}};
    for (const auto &e : esperados)
        EXPECT_EQ(dinheiro(u"SELECT COALESCE(%1, 0) FROM T_PDC WHERE NrReq = ?"_s.arg(QString::fromLatin1(e.coluna)),
                           {nrreq}),
                  m(e.valor))
            << e.coluna;
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE NrReq = ? AND StaReq = 'E'"_s, {nrreq}), 1);
}

// With a note from an XML on screen, "Importar XML" asks before the screen
// is emptied again: "Não" keeps the note and opens no page; "Sim" empties
// the screen and shows the one "Importar XML" page, which a further press
// shows again without asking.
TEST_P(RecMatScreenTest, ReleituraDoXmlPerguntaAntesDeEsvaziarATela)
{
    const NotaDoFornecedor nota(db(), home.path());
    db().command(u"UPDATE T_EMP SET RecNotaPorXML = 'S' WHERE CDEMP = ?"_s, {contexto.empresa.CDEMP()});
    tela->hide();
    tela->show();
    QFile arquivo(nota.arquivo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const int nrreq = stock::ImportarTextoDaNFe(db(), QString::fromUtf8(arquivo.readAll()),
                                                stock::ConfiguracaoDaImportacao(), {}, ambiente);
    ASSERT_GT(nrreq, 0);
    tela->AbrirNotaImportada(nrreq, 1);
    ASSERT_TRUE(tela->ImportandoXml());
    ASSERT_EQ(tela->Nota().cabecalho.NrReq, nrreq);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    const int paginas = tela->PageControl1->count();

    caixas.answer(u"Não"_s);
    QTest::mouseClick(tela->btImportarXml, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Confirma a releitura do arquivo XML?"_s);
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, nrreq) << "answered no: the note stays";
    EXPECT_EQ(tela->Nota().linhas.size(), 2);
    EXPECT_EQ(tela->PageControl1->count(), paginas);
    EXPECT_EQ(tela->findChild<stock::TF_ImpXmlNFEnt *>(), nullptr);

    const qsizetype perguntas = caixas.texts().size();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela->btImportarXml, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().size(), perguntas + 1);
    EXPECT_EQ(caixas.last().text, u"Confirma a releitura do arquivo XML?"_s);
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, 0) << "the screen emptied";
    EXPECT_TRUE(tela->Nota().linhas.isEmpty());
    EXPECT_NE(tela->findChild<stock::TF_ImpXmlNFEnt *>(), nullptr);
    EXPECT_EQ(tela->PageControl1->count(), paginas + 1);
    EXPECT_EQ(tela->PageControl1->tabText(tela->PageControl1->currentIndex()), u"Importar XML"_s);

    tela->PageControl1->setCurrentIndex(0);
    QTest::mouseClick(tela->btImportarXml, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().size(), perguntas + 1) << "no note from XML on screen: nothing asked";
    EXPECT_EQ(tela->PageControl1->count(), paginas + 1) << "one page \"Importar XML\"";
    EXPECT_EQ(tela->PageControl1->tabText(tela->PageControl1->currentIndex()), u"Importar XML"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), 1) << "the recorded note stays";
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

// A stored note whose CFOP does not move stock (as another store's transfer
// invoice's does) is shown as it was stored: its CFOP described, no transfer
// invoice offered in its place.
TEST_P(RecMatScreenTest, NotaGravadaComCfopSemMovimentoCarregaSemOferecerTransferencia)
{
    stock::NotaDeEntrada n = nota({{10, "10", "8"}});
    n.cabecalho.CFOP = u"1949"_s;
    stock::ConcluirNota(db(), n, {}, ambiente);
    ASSERT_GT(n.cabecalho.NrReq, 0);

    tela->CarregarTela(n.cabecalho.NrReq, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u", "_s).toStdString();
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela->Nota().cabecalho.NrReq, n.cabecalho.NrReq);
    EXPECT_EQ(tela->Nota().cabecalho.CFOP, u"1949"_s);
    EXPECT_EQ(tela->st_cfop->text(), u"OUTRAS"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 10);
    EXPECT_EQ(tela->stfor->text(), u"PAPELARIA SUL"_s);
}

// "Frete%" compares with what it held when it was entered: left unchanged it
// keeps the freight and the cost per kilo, changed it gives them again; the
// next note's percentage, the same as the last note's, still gives its
// freight.
TEST_P(RecMatScreenTest, FreteSoRecalculaQuandoOPercentualMudaDesdeAEntradaNoCampo)
{
    stock::NotaDeEntrada n = nota({{10, "10", "8"}});
    n.cabecalho.Percfrete = m("5");
    n.cabecalho.vlFre = m("4");
    n.cabecalho.pesobr = m("2");
    n.cabecalho.vlAva = m("2");
    stock::ConcluirNota(db(), n, {}, ambiente);
    tela->CarregarTela(n.cabecalho.NrReq, 1);
    ASSERT_EQ(campo("Percfrete")->text(), u"5,00"_s);
    ASSERT_EQ(campo("vlFre")->text(), u"4,00"_s);

    tela->PageControl1->setCurrentIndex(1);
    campo("Percfrete")->setFocus();
    digitar(u"5"_s);
    EXPECT_EQ(campo("vlFre")->text(), u"4,00"_s);
    EXPECT_EQ(campo("vlAva")->text(), u"2,00"_s);
    EXPECT_EQ(tela->Nota().cabecalho.totnf, m("80")) << "the note total is figured again";

    campo("Percfrete")->setFocus();
    digitar(u"10"_s);
    EXPECT_EQ(campo("vlFre")->text(), u"8,00"_s);
    EXPECT_EQ(campo("vlAva")->text(), u"4,00"_s);

    QTest::mouseClick(tela->SpeedButton10, Qt::LeftButton);
    campo("totpro")->setFocus();
    digitar(u"200"_s);
    tela->PageControl1->setCurrentIndex(1);
    campo("Percfrete")->setFocus();
    digitar(u"10"_s);
    EXPECT_EQ(campo("vlFre")->text(), u"20,00"_s) << "a new note: its 10 % is a change from its empty field";
}

// "Cadastro da Empresa:" is filled again with every company each time it is
// entered, the first one chosen; its own list closing changes nothing.
TEST_P(RecMatScreenTest, EmpresaDoCadastroRelidaACadaEntradaNoCampo)
{
    ASSERT_EQ(tela->cbempcad->count(), 2);
    tela->cbempcad->setCurrentIndex(1);
    db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CIDEMP, ESTEMP) VALUES (3, 'DEPOSITO', 'MANAUS', 'AM')"_s);
    campo("NrReq")->setFocus();
    tela->cbempcad->setFocus(Qt::TabFocusReason);
    QStringList codigos;
    for (int i = 0; i < tela->cbempcad->count(); ++i)
        codigos << tela->cbempcad->itemText(i);
    EXPECT_EQ(codigos, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(tela->cbempcad->currentText(), u"1"_s);

    tela->cbempcad->setCurrentIndex(2);
    QFocusEvent volta(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(tela->cbempcad, &volta);
    EXPECT_EQ(tela->cbempcad->currentText(), u"3"_s) << "the choice just made in the list stays";
}

// On creation the screen takes the theme: its background, the title strip in
// the secondary colour, the shared title style on every grid. "F2" beside
// "Conta" opens the chart of accounts lookup and puts the chosen account in
// the field.
TEST_P(RecMatScreenTest, TemaNaCriacaoEF2DaConta)
{
    const TStyles &tema = contexto.EstiloAtual();
    ASSERT_TRUE(tema.BackgroundColor.isValid());
    EXPECT_EQ(tela->palette().color(QPalette::Window), tema.BackgroundColor);
    auto *faixa = tela->findChild<QFrame *>(u"Panel1"_s);
    ASSERT_NE(faixa, nullptr);
    EXPECT_EQ(faixa->palette().color(QPalette::Window), tema.SecondaryColor);
    for (QTableView *g : std::initializer_list<QTableView *>{tela->DBGrid1, tela->DBGrid2, tela->DBGrid3,
                                                            tela->gridPagar, tela->gridJatit})
        EXPECT_TRUE(g->property("vxTitleColor").isValid()) << g->objectName().toStdString();

    tela->PageControl1->setCurrentIndex(2);
    ASSERT_NE(tela->SpeedButton14, nullptr);
    EXPECT_EQ(tela->SpeedButton14->text(), u"F2"_s);
    dialogos.resposta = u"12"_s;
    QTest::mouseClick(tela->SpeedButton14, Qt::LeftButton);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta &p = dialogos.pedidos.last();
    EXPECT_EQ(p.tabela, u"t_placon"_s);
    EXPECT_EQ(p.campos, (QStringList{u"decta"_s, u"codred"_s}));
    EXPECT_EQ(p.titulos, (QStringList{u"Nome"_s, u"Código"_s}));
    EXPECT_EQ(p.campoRetorno, u"codred"_s);
    EXPECT_EQ(tela->edConta->text(), u"12"_s);
    EXPECT_EQ(focado(), tela->edConta);
}

// The minimum price follows the sale price only when the posting changes
// it: a minimum typed on a line whose price stays is kept; a margin typed
// gives the price from the cost and, with "Mínimo%" 10, the minimum 10 %
// below it.
TEST_P(RecMatScreenTest, MinimoDigitadoFicaEMargemDaOPrecoEOMinimo)
{
    digitarCabecalho();
    ASSERT_EQ(tela->PageControl1->currentIndex(), 1);
    adicionarComMais("10", u"10"_s, u"8"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    ASSERT_EQ(tela->Nota().linhas.at(0).CaCusto, m("8"));
    ASSERT_EQ(tela->Nota().linhas.at(0).preco, m("16")) << "margin 100 over the cost, not the register's 25";
    ASSERT_EQ(tela->Nota().linhas.at(0).precomin, m("16"));

    editarCelula(0, "precomin", u"15"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->Nota().linhas.at(0).precomin, m("15")) << "the price stays 16: the typed minimum is kept";
    EXPECT_EQ(tela->Nota().linhas.at(0).preco, m("16"));

    campo("AdicDesc")->setFocus();
    digitar(u"10"_s);
    editarCelula(0, "margem", u"50"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->Nota().linhas.at(0).preco, m("12"));
    EXPECT_EQ(tela->Nota().linhas.at(0).precomin, m("10.8"));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A stored row whose product has left the register is told when the note
// is shown.
TEST_P(RecMatScreenTest, NotaGravadaComProdutoForaDoCadastroAvisa)
{
    stock::NotaDeEntrada n = nota({{10, "10", "8"}, {20, "5", "4"}});
    preReceber(n);
    db().command(u"DELETE FROM T_ITENS WHERE CDITEM = 20"_s);

    caixas.answer(u"OK"_s);
    tela->CarregarTela(n.cabecalho.NrReq, 1);
    ASSERT_EQ(caixas.shown().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.last().text, u"Item não cadastrado!"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    EXPECT_EQ(tela->Nota().linhas.at(0).deitem, u"CANETA"_s);
}

// "Faturar Para": a company of the register shows its nickname and gives
// "Trib.Federais%" its federal taxes plus its PIS/COFINS and "Custo
// Operacional%" its operating cost; a code the register lacks offers the
// company lookup. F2 in "CFOP CT-e" looks up the entry CFOPs.
TEST_P(RecMatScreenTest, FaturarParaTrazOsPercentuaisDaEmpresaEF2DoCfopDoConhecimento)
{
    db().command(u"UPDATE T_EMP SET IMPSTVEN = 1.5, PISCOFINS = 3.65, CUSTOPER = 2.25 WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_EMP SET IMPSTVEN = 4, PISCOFINS = 9.25, CUSTOPER = 7 WHERE CDEMP = 1"_s);
    campo("empfat")->setFocus();
    digitar(u"2"_s);
    EXPECT_EQ(tela->stempfat->text().trimmed(), u"FILIAL"_s);
    EXPECT_EQ(tela->Nota().cabecalho.impRenda, m("5.15"));
    EXPECT_EQ(tela->Nota().cabecalho.custoop, m("2.25"));
    EXPECT_EQ(campo("impRenda")->text(), u"5,15"_s);
    EXPECT_EQ(campo("custoop")->text(), u"2,25"_s);
    EXPECT_TRUE(dialogos.pedidos.isEmpty());

    caixas.answer(u"Sim"_s);
    dialogos.resposta = u"1"_s;
    campo("empfat")->setFocus();
    digitar(u"9"_s);
    ASSERT_FALSE(caixas.shown().isEmpty());
    EXPECT_EQ(caixas.shown().first().text, u"Código Inválido, Pesquisar o correto?"_s);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_emp"_s);

    dialogos.pedidos.clear();
    dialogos.resposta = u"1949"_s;
    tela->PageControl1->setCurrentIndex(0);
    campo("CFOPTrs")->setFocus();
    QTest::keyClick(campo("CFOPTrs"), Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
    EXPECT_EQ(p.tabela, u"t_cfop"_s);
    EXPECT_EQ(p.campos, (QStringList{u"decfop"_s, u"icmscfop"_s, u"cdcfop"_s}));
    EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"ICMS"_s, u"Código"_s}));
    EXPECT_EQ(p.campoRetorno, u"cdcfop"_s);
    ASSERT_EQ(p.filtros.size(), 1);
    EXPECT_EQ(p.filtros.first().coluna, u"entsai"_s);
    EXPECT_EQ(p.filtros.first().valor.toString(), u"E"_s);
    EXPECT_EQ(campo("CFOPTrs")->text(), u"1949"_s);
    EXPECT_EQ(focado(), campo("CFOPTrs"));
    EXPECT_EQ(tela->Nota().cabecalho.CFOPTrs, u"1949"_s);
}

// A product added by its bar code takes its IPI from its own rate over its
// purchase price, on a typed note and on one imported from the supplier's
// XML alike.
TEST_P(RecMatScreenTest, CodigoDeBarrasDaOIpiDoProdutoTambemNaNotaImportada)
{
    db().command(u"UPDATE T_ITENS SET PERCIPI = 10, BARCODEIT = '7891234567895' WHERE CDITEM = 20"_s);
    stock::NotaDeEntrada n = nota({{10, "10", "8"}});
    preReceber(n);
    for (const bool importada : {false, true}) {
        SCOPED_TRACE(importada ? "imported" : "typed");
        if (importada)
            tela->AbrirNotaImportada(n.cabecalho.NrReq, 1);
        else
            tela->CarregarTela(n.cabecalho.NrReq, 1);
        ASSERT_EQ(tela->ImportandoXml(), importada);
        ASSERT_EQ(tela->Nota().linhas.size(), 1);
        tela->Button2Click(u"7891234567895"_s);
        ASSERT_EQ(tela->Nota().linhas.size(), 2);
        EXPECT_EQ(tela->Nota().linhas.at(1).cditem, 20);
        EXPECT_EQ(tela->Nota().linhas.at(1).ipi, m("0.4")) << "10 % of 4,00";
        caixas.answer(u"OK"_s);
        tela->Button2Click(u"20"_s);
        EXPECT_EQ(caixas.last().text, u"Este item de Código: 20-PAPEL já encontra-se na lista."_s);
        EXPECT_EQ(tela->Nota().linhas.size(), 2);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Entradas" opens on today's arrivals, the day of the program's clock.
TEST_P(RecMatScreenTest, EntradasAbremNoDiaDeHoje)
{
    tela->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(tela->edDe->text(), u"25/03/2024"_s);
    EXPECT_EQ(tela->edAte->text(), u"25/03/2024"_s);
}

// "Total dos Produtos" of the items page: the products without and with tax
// substitution, with the thousands separated, shown on leaving "Chave NFE:"
// and on going to the items.
TEST_P(RecMatScreenTest, TotalDosProdutosAoSairDaChaveEAoIrParaOsItens)
{
    campo("totpro")->setText(u"1234,5"_s);
    campo("TotalProSub")->setText(u"10"_s);
    tela->Edit2->clear();
    campo("Idnfe")->setFocus();
    digitar(u"13240311222333000262550010000090011000000770"_s);
    EXPECT_EQ(tela->Edit2->text(), u"1.244,50"_s);
    tela->Edit2->clear();
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(tela->Edit2->text(), u"1.244,50"_s);
    EXPECT_EQ(focado(), campo("credicms"));
}

// An entered note that lists one product in two rows is shown with both
// rows, no line taken off as a repeated product: each row brought its own
// goods in. Concluded again from the screen, with the other product's
// quantity changed, the stock ends as the rows say.
TEST_P(RecMatScreenTest, NotaGravadaComOProdutoEmDuasLinhasMostraEConcluiAsDuas)
{
    stock::NotaDeEntrada n = nota({{10, "3", "8"}, {10, "4", "9"}, {20, "5", "4"}});
    stock::ConcluirNota(db(), n, {}, ambiente);
    ASSERT_EQ(saldo(1, 10), m("7"));
    ASSERT_EQ(saldo(1, 20), m("5"));

    tela->CarregarTela(n.cabecalho.NrReq, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(tela->Nota().linhas.size(), 3);
    EXPECT_EQ(tela->lbitens->text(), u"3"_s);
    EXPECT_EQ(tela->Nota().linhas.at(0).QtSol, m("3"));
    EXPECT_EQ(tela->Nota().linhas.at(1).QtSol, m("4"));
    EXPECT_EQ(tela->Nota().linhas.at(1).cditem, 10);

    tela->PageControl1->setCurrentIndex(1);
    editarCelula(2, "QtSol", u"6"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 3);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s);
    EXPECT_EQ(saldo(1, 10), m("7")) << "3 and 4 out and in again";
    EXPECT_EQ(saldo(1, 20), m("6"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ? AND STATUS = 'E'"_s, {n.cabecalho.NrReq}), 3);
    EXPECT_EQ(dinheiro(u"SELECT SUM(QTSOL) FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = 10"_s, {n.cabecalho.NrReq}),
              m("7"));
}

// "Não Considerar Descontos" figures every line's cost again at once: the
// PIS/COFINS abatement of the note left out of it, and back in when the box
// is cleared; the grid shows the new cost.
TEST_P(RecMatScreenTest, NaoConsiderarDescontosRecalculaOCustoDeCadaLinha)
{
    stock::NotaDeEntrada n = nota({{10, "10", "8"}, {20, "5", "4"}});
    n.cabecalho.piscofins = m("10");
    preReceber(n);
    tela->CarregarTela(n.cabecalho.NrReq, 1);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    ASSERT_EQ(tela->Nota().linhas.at(0).CaCusto, m("7.2")) << "8 less 10 % PIS/COFINS";
    ASSERT_EQ(tela->Nota().linhas.at(1).CaCusto, m("3.6"));
    const int coluna = stock::ModeloDosItens::coluna(u"CaCusto"_s);

    tela->PageControl1->setCurrentIndex(1);
    QTest::mouseClick(tela->chkNaoConsiderarDescontos, Qt::LeftButton);
    ASSERT_TRUE(tela->chkNaoConsiderarDescontos->isChecked());
    EXPECT_EQ(tela->Nota().linhas.at(0).CaCusto, m("8"));
    EXPECT_EQ(tela->Nota().linhas.at(1).CaCusto, m("4"));
    EXPECT_EQ(tela->DBGrid1->model()->index(1, coluna).data().toString(), u"4,00"_s);

    QTest::mouseClick(tela->chkNaoConsiderarDescontos, Qt::LeftButton);
    EXPECT_EQ(tela->Nota().linhas.at(0).CaCusto, m("7.2"));
    EXPECT_EQ(tela->DBGrid1->model()->index(1, coluna).data().toString(), u"3,60"_s);
}

// After "F7" the grid goes back to the first line whose code begins with the
// code of the line that was current: from product 10, to the line of 100
// above it.
TEST_P(RecMatScreenTest, F7VoltaALinhaCujoCodigoComecaPeloCodigoDaLinhaAtual)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, PRECOMIN, CUSTO, VALCMP, MARGEM, "
                 "SLDATUAL, MATPRIMA, RECPRCFORM) VALUES (100, 1, 'BORRACHA', 'UN', '000', 3, 2.7, 1.2, 1, 100, 0, 'N', "
                 "'N')"_s);
    digitarCabecalho();
    tela->PageControl1->setCurrentIndex(1);
    adicionarComMais("20", u"4"_s, u"5"_s);
    adicionarComMais("100", u"6"_s, u"2"_s);
    adicionarComMais("10", u"10"_s, u"8"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 3);
    editarCelula(2, "IcmsNtf", u"5"_s);
    // The edited line posted before F7 is pressed on it.
    QCoreApplication::processEvents();
    const int notif = stock::ModeloDosItens::coluna(u"IcmsNtf"_s);
    tela->DBGrid1->setFocus();
    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(2, notif));
    QTest::keyClick(tela->DBGrid1, Qt::Key_F7);
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tela->Nota().linhas.at(i).IcmsNtf, m("5")) << i;
    EXPECT_EQ(tela->DBGrid1->currentIndex().row(), 1) << "the line of 100, the first whose code begins with 10";
    EXPECT_EQ(tela->DBGrid1->currentIndex().column(), notif);

    // From the line of 20 it is that line: no other code begins with 20.
    editarCelula(0, "IcmsNtf", u"2"_s);
    QCoreApplication::processEvents();
    tela->DBGrid1->setFocus();
    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(0, notif));
    QTest::keyClick(tela->DBGrid1, Qt::Key_F7);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela->Nota().linhas.at(2).IcmsNtf, m("2"));
    EXPECT_EQ(tela->DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(tela->Nota().linhas.size(), 3);
    EXPECT_EQ(tela->lbitens->text(), u"3"_s);
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A line whose code names no product keeps what was typed, its quantity
// too; posted without a quantity it is told and taken out.
TEST_P(RecMatScreenTest, LinhaSemCadastroSemQuantidadeAvisaESai)
{
    digitarCabecalho();
    tela->PageControl1->setCurrentIndex(1);
    adicionarComMais("10", u"10"_s, u"8"_s);
    adicionarComMais("20", u"4"_s, u"5"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    ASSERT_EQ(tela->Edit3->text(), u"100,00"_s);

    caixas.answer(u"OK"_s);
    editarCelula(0, "cditem", u"9999"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(caixas.texts(), QStringList{u"Item não cadastrado!"_s});
    caixas.answer(u"OK"_s);
    editarCelula(0, "QtSol", u"3"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Item não cadastrado!"_s, u"Item não cadastrado!"_s}));
    ASSERT_EQ(tela->Nota().linhas.size(), 2) << "kept as typed";
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 9999);
    EXPECT_EQ(tela->Nota().linhas.at(0).QtSol, m("3"));

    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    editarCelula(0, "QtSol", u"0"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Item não cadastrado!"_s, u"Item não cadastrado!"_s,
                                           u"Item não cadastrado!"_s, u"Informar a quantidade!"_s}));
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 20);
    EXPECT_EQ(tela->lbitens->text(), u"1"_s);
    EXPECT_EQ(tela->Edit3->text(), u"20,00"_s);
}

// A stored note comes in with its header shown ("Pedido Compra" left empty,
// the deposit it went to named), its lines in their stored order, the first
// one current; "Limpar" empties the screen again.
TEST_P(RecMatScreenTest, NotaGravadaCarregadaComecaNaPrimeiraLinhaELimparEsvazia)
{
    stock::NotaDeEntrada n = nota({{20, "5", "4"}, {10, "3", "8"}});
    n.cabecalho.empent = 2;
    stock::ConcluirNota(db(), n, {}, ambiente);
    tela->PageControl1->setCurrentIndex(1);
    tela->CarregarTela(n.cabecalho.NrReq, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(campo("NrReq")->text().isEmpty());
    EXPECT_EQ(campo("nrNFC")->text(), u"123"_s);
    EXPECT_EQ(campo("prvFat")->text(), u"20/03/2024"_s);
    EXPECT_EQ(campo("Dtche")->text(), u"22/03/2024"_s);
    EXPECT_EQ(tela->stempent->text(), u"FILIAL"_s);
    EXPECT_EQ(tela->stfor->text(), u"PAPELARIA SUL"_s);
    EXPECT_EQ(tela->st_cfop->text(), u"COMPRA"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    EXPECT_EQ(tela->Nota().linhas.at(0).cditem, 20);
    EXPECT_EQ(tela->Nota().linhas.at(1).cditem, 10);
    EXPECT_EQ(tela->lbitens->text(), u"2"_s);
    EXPECT_EQ(tela->Edit3->text(), u"44,00"_s);
    EXPECT_EQ(tela->DBGrid1->currentIndex().row(), 0) << "the first line current";
    EXPECT_EQ(tela->DBGrid1->currentIndex().column(), stock::ModeloDosItens::coluna(u"cditem"_s));

    tela->SpeedButton10->click();
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
    EXPECT_EQ(focado(), campo("NrReq"));
    EXPECT_TRUE(tela->Nota().linhas.isEmpty());
    EXPECT_EQ(tela->lbitens->text(), u"0"_s);
    EXPECT_EQ(tela->Edit3->text(), u"0,00"_s);
    EXPECT_TRUE(tela->stempent->text().isEmpty());
    EXPECT_TRUE(tela->rbCIF->isChecked());
}

// The CST, NCM, CEST and maker's code edited on a posted line reach the
// product register at once, before "Concluir", and the line is figured
// with the CST it now has: an untaxed CST takes the notification out of its
// cost. "F7" over the CST column writes every line's product.
TEST_P(RecMatScreenTest, CadastroEditadoNaLinhaVaiAoProdutoNaHoraEOCustoSegueOCst)
{
    db().command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, CFOPEXT) VALUES ('040', 'ISENTA', 'N', 0, '6403')"_s);
    digitarCabecalho();
    tela->PageControl1->setCurrentIndex(1);
    adicionarComMais("10", u"10"_s, u"8"_s);
    adicionarComMais("20", u"4"_s, u"5"_s);
    ASSERT_EQ(tela->Nota().linhas.size(), 2);
    editarCelula(0, "IcmsNtf", u"5"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(tela->Nota().linhas.at(0).CaCusto, m("8.4")) << "8 + 5 % notification";

    editarCelula(0, "codcst", u"040"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(db().scalar(u"SELECT CODCST FROM T_ITENS WHERE CDITEM = 10"_s).toString().trimmed(), u"040"_s)
        << "in the register before the note is concluded";
    EXPECT_EQ(tela->Nota().linhas.at(0).pagimp, u"N"_s);
    EXPECT_EQ(tela->Nota().linhas.at(0).CaCusto, m("8")) << "no notification on an untaxed CST";
    EXPECT_EQ(db().scalar(u"SELECT CODCST FROM T_ITENS WHERE CDITEM = 20"_s).toString().trimmed(), u"000"_s);

    editarCelula(0, "Clasfis", u"48201000"_s);
    editarCelula(0, "cest", u"1900100"_s);
    editarCelula(0, "cditemnf", u"000789"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(db().scalar(u"SELECT CLASFIS FROM T_ITENS WHERE CDITEM = 10"_s).toString().trimmed(), u"48201000"_s);
    EXPECT_EQ(db().scalar(u"SELECT CEST FROM T_ITENS WHERE CDITEM = 10"_s).toString().trimmed(), u"1900100"_s);
    EXPECT_EQ(db().scalar(u"SELECT COD_DO_FAB FROM T_ITENS WHERE CDITEM = 10"_s).toString().trimmed(), u"789"_s);
    EXPECT_EQ(db().scalar(u"SELECT CLASFIS FROM T_ITENS WHERE CDITEM = 20"_s).toString().trimmed(), QString());

    tela->DBGrid1->setFocus();
    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(0, stock::ModeloDosItens::coluna(u"codcst"_s)));
    QTest::keyClick(tela->DBGrid1, Qt::Key_F7);
    QCoreApplication::processEvents();
    EXPECT_EQ(db().scalar(u"SELECT CODCST FROM T_ITENS WHERE CDITEM = 20"_s).toString().trimmed(), u"040"_s);
    EXPECT_EQ(tela->Nota().linhas.at(1).pagimp, u"N"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC"_s), 0);
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// "Primeiro Vencimento" refuses a date that does not exist when it is left,
// and keeps the focus; a real date goes on to "Conta".
TEST_P(RecMatScreenTest, PrimeiroVencimentoInvalidoAvisaEFica)
{
    tela->PageControl1->setCurrentIndex(2);
    tela->pvenc->setFocus();
    tela->pvenc->selectAll();
    QTest::keyClicks(tela->pvenc, u"31022024"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(tela->pvenc, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(caixas.shown().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.last().text, u"Data inválida"_s);
    EXPECT_EQ(focado(), tela->pvenc);

    tela->pvenc->selectAll();
    QTest::keyClicks(tela->pvenc, u"29022024"_s);
    QTest::keyClick(tela->pvenc, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.shown().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(focado(), tela->edConta);
}

// Leaving "Frete%" figures "Total NF" from every header amount: the products
// with and without tax substitution, less the relieved ICMS, the discount
// and the PIS/COFINS share, plus the substitution, the expenses and the IPI;
// a new percentage gives the freight over that total, the cost per kilo and
// no ICMS credit when ICMS was relieved.
TEST_P(RecMatScreenTest, SairDoFreteSomaCadaValorDoCabecalho)
{
    const QList<std::pair<const char *, QString>> valores{
        {"totpro", u"200"_s},  {"TotalProSub", u"50"_s}, {"vICMSDeson", u"5"_s}, {"vlDesc", u"7"_s},
        {"piscofins", u"2"_s}, {"substrib", u"11"_s},    {"despesas", u"3"_s},   {"vlIPI", u"13"_s},
        {"pesobr", u"4"_s},    {"credicms", u"9"_s}};
    for (const auto &[nome, texto] : valores) {
        ASSERT_NE(campo(nome), nullptr) << nome;
        campo(nome)->setText(texto);
    }
    tela->PageControl1->setCurrentIndex(1);
    campo("Percfrete")->setFocus();
    digitar(u"10"_s);
    EXPECT_EQ(tela->Nota().cabecalho.totnf, m("260")) << "250 − 5 − 7 − 5 + 11 + 3 + 13";
    EXPECT_EQ(campo("totnf")->text(), u"260,00"_s);
    EXPECT_EQ(campo("vlFre")->text(), u"26,00"_s);
    EXPECT_EQ(campo("vlAva")->text(), u"6,50"_s);
    EXPECT_EQ(campo("credicms")->text(), u"0,00"_s);
}

// "Mult" converts the quantity and the unit price typed on the line, each
// time from what was typed: 3 boxes at 12,00 are 6 at 6,00 with 2, 12 at
// 3,00 with 4 and 3 at 12,00 again with 1; a quantity and a price typed
// after a multiplier are what the next one converts.
TEST_P(RecMatScreenTest, MultiplicadorConverteOQueFoiDigitadoSemAcumular)
{
    digitarCabecalho();
    tela->PageControl1->setCurrentIndex(1);
    adicionarComMais("10", u"3"_s, u"12"_s);
    adicionarComMais("20", u"5"_s, u"4"_s);
    const auto linha = [this](int i) {
        const stock::LinhaDaNota &l = tela->Nota().linhas.at(i);
        return (l.QtSol.toString(4) + u" x "_s + l.valcmp.toString(4)).toStdString();
    };
    ASSERT_EQ(linha(0), "3,0000 x 12,0000");
    const QList<std::pair<QString, std::string>> passos{
        {u"2"_s, "6,0000 x 6,0000"}, {u"4"_s, "12,0000 x 3,0000"}, {u"1"_s, "3,0000 x 12,0000"}, {u"3"_s, "9,0000 x 4,0000"}};
    for (const auto &[mult, esperado] : passos) {
        editarCelula(0, "_Mult", mult);
        QCoreApplication::processEvents();
        EXPECT_EQ(linha(0), esperado) << mult.toStdString();
    }
    EXPECT_EQ(tela->Edit3->text().toStdString(), "56,00") << "9 x 4,00 + 5 x 4,00";
    // Typed under "Mult" 3: 15 units at 2,00 are 5 boxes at 6,00.
    editarCelula(0, "QtSol", u"15"_s);
    editarCelula(0, "valcmp", u"2"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(linha(0), "15,0000 x 2,0000");
    editarCelula(0, "_Mult", u"1"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(linha(0), "5,0000 x 6,0000");
    editarCelula(0, "_Mult", u"2"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(linha(0), "10,0000 x 3,0000");
    EXPECT_EQ(linha(1), "5,0000 x 4,0000") << "the other line untouched";
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A line typed as 3 boxes at 12,00 and set to "Mult" 2 is stored and loaded
// back as 6 at 6,00 with its boxes as the base: "Mult" 4 on the loaded note
// gives 12 at 3,00 (not 24 at 1,50), and 1 gives back the 3 boxes.
TEST_P(RecMatScreenTest, MultiplicadorDaNotaGravadaParteDoQueFoiComprado)
{
    digitarCabecalho();
    tela->PageControl1->setCurrentIndex(1);
    adicionarComMais("10", u"3"_s, u"12"_s);
    editarCelula(0, "_Mult", u"2"_s);
    QCoreApplication::processEvents();
    stock::NotaDeEntrada n = tela->Nota();
    ASSERT_EQ(n.linhas.size(), 1);
    stock::ConcluirNota(db(), n, {}, ambiente);
    ASSERT_GT(n.cabecalho.NrReq, 0);
    tela->CarregarTela(n.cabecalho.NrReq, 1);
    QCoreApplication::processEvents();
    const auto linha = [this] {
        const stock::LinhaDaNota &l = tela->Nota().linhas.at(0);
        return (l.QtSol.toString(4) + u" x "_s + l.valcmp.toString(4)).toStdString();
    };
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(linha(), "6,0000 x 6,0000");
    const QList<std::pair<QString, std::string>> passos{
        {u"4"_s, "12,0000 x 3,0000"}, {u"1"_s, "3,0000 x 12,0000"}, {u"3"_s, "9,0000 x 4,0000"}};
    for (const auto &[mult, esperado] : passos) {
        editarCelula(0, "_Mult", mult);
        QCoreApplication::processEvents();
        EXPECT_EQ(linha(), esperado) << mult.toStdString();
    }
    EXPECT_EQ(tela->Edit3->text().toStdString(), "36,00");
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The IPI a product brings to a new line is over its purchase price less
// the line's own discount when the line has one, else less its share of
// the note's discount: with 5,00 off a note of 100,00 and an IPI of 10 %,
// 4,00 gives 0,38 on a line without a discount and 0,34 on one of 15 %.
TEST_P(RecMatScreenTest, IpiDaNovaLinhaDescontaODescontoDaLinha)
{
    db().command(u"UPDATE T_ITENS SET PERCIPI = 10 WHERE CDITEM = 20"_s);
    digitarCabecalho();
    campo("vlDesc")->setFocus();
    digitar(u"5"_s);
    ASSERT_EQ(tela->Nota().cabecalho.vlDesc, m("5"));
    tela->PageControl1->setCurrentIndex(1);
    tela->DBGrid1->setFocus();
    dialogos.resposta = u"20"_s;
    QTest::keyClick(tela->DBGrid1, Qt::Key_Plus);
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    EXPECT_EQ(tela->Nota().linhas.at(0).ipi, m("0.38")) << "10 % of (4,00 − 5 % of 4,00)";
    tela->DBGrid1->setCurrentIndex(tela->DBGrid1->model()->index(0, 0));
    QTest::mouseClick(tela->btMenos, Qt::LeftButton);
    ASSERT_TRUE(tela->Nota().linhas.isEmpty());

    adicionarComMais("10", u"2"_s, u"6,9"_s);
    editarCelula(0, "DescCom", u"15"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(tela->Nota().linhas.at(0).DescCom, m("15"));
    // Another product on the line: filled as a new line, its discount kept.
    editarCelula(0, "cditem", u"20"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(tela->Nota().linhas.size(), 1);
    const stock::LinhaDaNota &l = tela->Nota().linhas.at(0);
    ASSERT_EQ(l.cditem, 20);
    EXPECT_EQ(l.DescCom, m("15"));
    EXPECT_EQ(l.percipi, m("10"));
    EXPECT_EQ(l.ipi, m("0.34")) << "10 % of (4,00 − 15 % of 4,00)";
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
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
