// The purchase order screen as the buyer meets it: the window on the
// smallest screen the shops use, each control of it whole in sight, and the
// stock per company by its button as by its key.

#include "core/ui/JanelaDentroDaTela.h"
#include "core/ui/TStyles.h"
#include "stock/forms/TF_PedComp.h"
#include "stock/forms/TF_PedsComp.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/purchasing/PedidoDeCompra.h"
#include "tests/stock/purchasing/TelaDoRecebimentoTest.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QProcess>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class PedidoDeCompraScreenTest : public TelaDoRecebimentoTest
{
protected:
    // `texto` typed into the cell (`linha`, `coluna`) of the items grid:
    // F2 opens its editor, Enter puts the value down.
    static void digitarNaCelula(QTableWidget *grade, int linha, int coluna, const QString &texto)
    {
        grade->setFocus();
        grade->setCurrentCell(linha, coluna);
        QTest::keyClick(grade, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grade) << "the cell's editor";
        if (auto *e = qobject_cast<QLineEdit *>(editor))
            e->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The part of `w` that its window shows: its rectangle in the window,
    // clipped by each widget that holds it (a scroll area's viewport too).
    static QRect parteVisivel(const QWidget *w)
    {
        const QWidget *janela = w->window();
        QRect r(w->mapTo(janela, QPoint(0, 0)), w->size());
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            r &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
            if (p == janela)
                break;
        }
        return r;
    }

    // Every control named, and every caption, shown whole in the window:
    // neither cut by the window's edge nor squeezed under its own smallest
    // size; the window within the screen's free area.
    static void conferirInteira(stock::TF_PedComp &tela, const QScreen *pequena)
    {
        EXPECT_TRUE(pequena->availableGeometry().contains(tela.frameGeometry()))
            << tela.frameGeometry().width() << "x" << tela.frameGeometry().height() << " at "
            << tela.frameGeometry().x() << "," << tela.frameGeometry().y();
        const QList<QWidget *> controles{
            tela.NrReq,    tela.cbempcad, tela.CBEMP,     tela.CodFor,    tela.CodTrs,        tela.lbFor,         tela.lbTrs,
            tela.dtReq,    tela.fPgto,     tela.vlFre,     tela.cif,           tela.FOB,           tela.obscmp,
            tela.obs2,     tela.obs3,      tela.prvEnt,    tela.lbInfo,        tela.btGiro,        tela.qit,
            tela.contitem, tela.totpro,    tela.vlDesc,    tela.Ca_totped,     tela.vlIPI,         tela.pesobr,
            tela.chkCodFab, tela.btF2Fornecedor, tela.btCadFornecedor, tela.btF2Transportadora,
            tela.btCadTransportadora};
        QList<QWidget *> todos = controles;
        for (QAbstractButton *b : tela.findChildren<QPushButton *>())
            todos << b;
        for (QLabel *l : tela.findChildren<QLabel *>())
            todos << l;
        for (const QWidget *w : todos) {
            const QString nome = w->objectName().isEmpty() ? qobject_cast<const QLabel *>(w)->text() : w->objectName();
            EXPECT_TRUE(w->isVisibleTo(&tela)) << nome.toStdString() << " hidden";
            const QRect inteiro(w->mapTo(&tela, QPoint(0, 0)), w->size());
            EXPECT_EQ(parteVisivel(w), inteiro) << nome.toStdString() << " shows only part of itself";
            EXPECT_GE(w->width(), w->minimumSizeHint().width())
                << nome.toStdString() << " squeezed to " << w->width() << " px";
        }
        // The grid shows all its columns without being scrolled sideways.
        QApplication::processEvents();
        EXPECT_LE(tela.qit->horizontalHeader()->length(), tela.qit->viewport()->width());
        EXPECT_GE(tela.qit->viewport()->height(), 3 * tela.qit->verticalHeader()->defaultSectionSize())
            << "the items grid shows at least three lines";
    }
};

// Opened as the menu opens it, then maximised, on a 1366 x 768 screen: the
// whole header ("Prazo de Pagto" included), the totals ("Total Kg"), the
// grid's columns and every button ("Fechar") are in sight, nothing to scroll.
TEST_P(PedidoDeCompraScreenTest, InteiraNumaTelaDe1366x768AbertaEMaximizada)
{
    ui::AjusteDasJanelas ajuste;
    qApp->installEventFilter(&ajuste);
    QScreen *pequena = testScreen(1366, 768);
    ASSERT_TRUE(pequena) << "no 1366 x 768 test screen";
    {
        stock::TF_PedComp tela(contexto);
        tela.setWindowFlag(Qt::Window);
        tela.setScreen(pequena);
        tela.move(pequena->availableGeometry().topLeft() + QPoint(20, 20));
        tela.show();
        QApplication::processEvents();
        // The supplier's last three orders, as long as that line gets.
        tela.lbInfo->setText(u"Ultimos Pedido: 12/03/2026  30/60/90 DIAS BOLETO BANCARIO - "
                             "02/02/2026  A VISTA NO DEPOSITO BANCARIO - 05/01/2026 NÃO INFORMADO  - "_s);
        QApplication::processEvents();
        EXPECT_FALSE(tela.findChild<QScrollArea *>()) << "the screen scrolls inside its window";
        EXPECT_GE(tela.width(), 1000) << "opened at " << tela.width() << "x" << tela.height();
        EXPECT_GE(tela.height(), 560) << "opened at " << tela.width() << "x" << tela.height();
        {
            SCOPED_TRACE("as opened");
            conferirInteira(tela, pequena);
        }
        tela.showMaximized();
        QApplication::processEvents();
        EXPECT_TRUE(tela.isMaximized());
        {
            SCOPED_TRACE("maximised");
            conferirInteira(tela, pequena);
        }
        EXPECT_TRUE(CabeNaTelaPequena(&tela));
    }
    qApp->removeEventFilter(&ajuste);
}

// The theme on the order screen and on its list: the form in its
// background colour, the buttons on the bottom panel in its secondary
// colour, the grids' titles in that colour too.
TEST_P(PedidoDeCompraScreenTest, TemaNaTelaENaLista)
{
    const TStyles &tema = contexto.EstiloAtual();
    ASSERT_TRUE(tema.BackgroundColor.isValid() && tema.SecondaryColor.isValid());
    ASSERT_NE(tema.BackgroundColor, QApplication::palette().color(QPalette::Window)) << "a fixture that can tell";
    stock::TF_PedComp tela(contexto);
    stock::TF_PedsComp lista(contexto, &tela);
    const auto conferir = [&](QWidget *w, QTableWidget *grade, const QList<QWidget *> &noRodape) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->autoFillBackground());
        EXPECT_EQ(w->palette().color(QPalette::Window), tema.BackgroundColor);
        auto *rodape = w->findChild<QFrame *>(u"pnlBotoes"_s);
        ASSERT_NE(rodape, nullptr);
        EXPECT_EQ(rodape->palette().color(QPalette::Window), tema.SecondaryColor);
        for (QWidget *b : noRodape)
            EXPECT_TRUE(rodape->isAncestorOf(b)) << b->objectName().toStdString() << " on the bottom panel";
        EXPECT_TRUE(grade->horizontalHeader()->styleSheet().contains(tema.SecondaryColor.name()))
            << grade->horizontalHeader()->styleSheet().toStdString();
    };
    conferir(&tela, tela.qit, {tela.btFechar, tela.btConcluir, tela.btNovo, tela.btMais, tela.btEmail});
    conferir(&lista, lista.grade, {lista.btAlterar, lista.btSegundaVia, lista.btExcluir, lista.btFechar, lista.chk40});
    EXPECT_EQ(lista.chk40->toolTip(), u"Imprimir 40 Colunas"_s);
}

// F2 in the supplier's code opens the suppliers' lookup with its six
// columns, the code chosen there and, once the field is left, the
// supplier's name beside it; from the carrier's code the same lookup fills
// the carrier; the carrier's own "F2" has the two columns. A lookup
// cancelled changes nothing; an unknown code asks and, on "Sim", looks up.
TEST_P(PedidoDeCompraScreenTest, FornecedorETransportadoraPelaConsulta)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (3, 1, 'TRANSPORTES RIO NEGRO')"_s);
    stock::TF_PedComp tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    const QStringList seis{u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"cidFor"_s, u"EstFor"_s, u"cdfor"_s};
    const QStringList titulos{u"Nome"_s, u"Fantasia"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s};

    tela.CodFor->setFocus();
    dialogos.resposta = u"7"_s;
    QTest::keyClick(tela.CodFor, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_for"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, seis);
    EXPECT_EQ(dialogos.pedidos.last().titulos, titulos);
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"cdfor"_s);
    EXPECT_EQ(tela.CodFor->text(), u"7"_s);
    EXPECT_TRUE(tela.CodFor->hasFocus());
    QTest::keyClick(tela.CodFor, Qt::Key_Return);
    EXPECT_EQ(tela.lbFor->text(), u"PAPELARIA SUL"_s);
    EXPECT_EQ(tela.lbInfo->text(), u"Primeiro pedido de compra com este fornecedor"_s);
    ASSERT_TRUE(tela.CodTrs->hasFocus());

    dialogos.resposta = u"3"_s;
    QTest::keyClick(tela.CodTrs, Qt::Key_F2);
    EXPECT_EQ(dialogos.pedidos.last().campos, seis);
    EXPECT_EQ(tela.CodTrs->text(), u"3"_s);
    EXPECT_EQ(tela.CodFor->text(), u"7"_s) << "the supplier stays";
    EXPECT_TRUE(tela.CodTrs->hasFocus());
    QTest::keyClick(tela.CodTrs, Qt::Key_Return);
    EXPECT_EQ(tela.lbTrs->text(), u"TRANSPORTES RIO NEGRO"_s);

    tela.CodTrs->clear();
    dialogos.resposta = u"7"_s;
    QTest::mouseClick(tela.btF2Transportadora, Qt::LeftButton);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"defor"_s, u"cdfor"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Nome"_s, u"Código"_s}));
    EXPECT_EQ(tela.CodTrs->text(), u"7"_s);

    dialogos.resposta.clear();
    tela.CodFor->setFocus();
    QTest::keyClick(tela.CodFor, Qt::Key_F2);
    EXPECT_EQ(tela.CodFor->text(), u"7"_s) << "a lookup cancelled changes nothing";

    tela.CodFor->selectAll();
    QTest::keyClicks(tela.CodFor, u"99"_s);
    caixas.answer(u"Sim"_s);
    dialogos.resposta = u"7"_s;
    const qsizetype consultas = dialogos.pedidos.size();
    QTest::keyClick(tela.CodFor, Qt::Key_Return);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().first(), u"Código Inválido, Pesquisar o correto?"_s);
    EXPECT_EQ(dialogos.pedidos.size(), consultas + 1) << "\"Sim\" opens the lookup";
    EXPECT_EQ(tela.CodFor->text(), u"7"_s);
    EXPECT_EQ(tela.lbFor->text(), u"PAPELARIA SUL"_s);
}

// "+" in the grid adds the product chosen in the products' lookup; "-"
// asks first, "Não" keeps the line and "Sim" takes it out with its share of
// the totals.
TEST_P(PedidoDeCompraScreenTest, MaisEMenosNaGrade)
{
    stock::TF_PedComp tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.qit->setFocus();
    for (const char *codigo : {"10", "20"}) {
        dialogos.resposta = QString::fromLatin1(codigo);
        QTest::keyClick(tela.qit, Qt::Key_Plus);
    }
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_itens"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos,
              (QStringList{u"Deitem"_s, u"cod_do_fab"_s, u"mrcitem"_s, u"cditem"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos,
              (QStringList{u"Descrição"_s, u"Cód Fabric."_s, u"Fabricante"_s, u"Código"_s}));
    ASSERT_EQ(tela.Pedido().linhas.size(), 2);
    digitarNaCelula(tela.qit, 0, 1, u"2"_s);
    digitarNaCelula(tela.qit, 1, 1, u"3"_s);
    ASSERT_EQ(tela.totpro->text(), u"25,80"_s) << "2 pens at 6,90 and 3 of paper at 4,00";
    tela.qit->setFocus();
    tela.qit->setCurrentCell(0, 1);
    caixas.answer(u"Não"_s);
    QTest::keyClick(tela.qit, Qt::Key_Minus);
    EXPECT_EQ(caixas.last().text, u"Confirma a exclusão do item no pedido de compras?"_s);
    EXPECT_EQ(tela.Pedido().linhas.size(), 2) << "\"Não\" keeps it";
    caixas.answer(u"Sim"_s);
    QTest::keyClick(tela.qit, Qt::Key_Minus);
    ASSERT_EQ(tela.Pedido().linhas.size(), 1);
    EXPECT_EQ(tela.Pedido().linhas.at(0).cditem, 20);
    EXPECT_EQ(tela.totpro->text(), u"12,00"_s) << "3 of paper at 4,00 left";
    EXPECT_EQ(tela.contitem->text(), u"Itens: 1"_s);
}

// "F4-Saldos" opens the stock of the current item per company, as F4 does
// from the grid; with no item on the order neither opens anything.
TEST_P(PedidoDeCompraScreenTest, SaldosPeloBotaoEPelaTeclaF4)
{
    stock::TF_PedComp tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    ASSERT_EQ(tela.btSaldos->text(), u"F4-Saldos"_s);
    QTest::mouseClick(tela.btSaldos, Qt::LeftButton);
    QTest::keyClick(tela.qit, Qt::Key_F4);
    EXPECT_EQ(modais.unexpectedCount(), 0) << "nothing opens without an item";

    tela.AdicionarItem(20);
    tela.AdicionarItem(10);
    ASSERT_EQ(tela.Pedido().linhas.size(), 2);
    tela.qit->setCurrentCell(1, 1);
    for (const bool pelaTecla : {false, true}) {
        SCOPED_TRACE(pelaTecla ? "F4 in the grid" : "the button");
        qint64 visto = 0, empresa = 0;
        modais.expect([&](QWidget *w) {
            auto *d = dynamic_cast<stock::TF_PropItens *>(w);
            ASSERT_NE(d, nullptr) << "the stock per company";
            visto = d->property("cditem").toLongLong();
            empresa = d->property("empitem").toLongLong();
            d->reject();
        });
        if (pelaTecla)
            QTest::keyClick(tela.qit, Qt::Key_F4);
        else
            QTest::mouseClick(tela.btSaldos, Qt::LeftButton);
        EXPECT_EQ(visto, tela.Pedido().linhas.at(1).cditem) << "the current line's product";
        EXPECT_EQ(empresa, tela.Pedido().linhas.at(1).empitem);
        EXPECT_EQ(modais.unexpectedCount(), 0);
        tela.qit->setCurrentCell(1, 1);
    }
}

// The list of orders by status and what is still to arrive: an order
// effected or cancelled shows only while an item is pending, blue and grey;
// a recorded one ("N") is black even with everything received, the status
// coming after the pending rule; an open one ("P") black while pending and
// blue once all arrived.
TEST_P(PedidoDeCompraScreenTest, ListaDePedidosColoridaPeloStatusEPeloPendente)
{
    // One order of product 10, 10 ordered at `preco`, `recebido` of it arrived.
    const auto gravar = [&](const char *status, const char *recebido, const char *preco) {
        const int nrreq = pedidoGravado(10, "10", preco);
        db().command(u"UPDATE T_PEDCMP SET STAREQ = ? WHERE NRREQ = ?"_s, {QString::fromLatin1(status), nrreq});
        db().command(u"UPDATE T_ITPEDCMP SET QTATE = ? WHERE NRREQ = ?"_s, {QString::fromLatin1(recebido), nrreq});
        return nrreq;
    };
    struct Caso
    {
        const char *status, *recebido;
        bool listado;
        QColor cor;
        const char *pendente = "";
        const char *preco = "5";
    };
    const QList<Caso> casos{
        {"E", "4", true, Qt::blue, "30,00"},   {"E", "10", false, {}},
        {"C", "4", true, Qt::gray, "30,00"},   {"C", "10", false, {}},
        {"N", "10", true, Qt::black, "0,00"},  {"N", "3", true, Qt::black, "35,00"},
        {"P", "4", true, Qt::black, "30,00"},  {"P", "10", true, Qt::blue, "0,00"},
        // Goods still to come at no charge are pending all the same.
        {"P", "4", true, Qt::black, "0,00", "0"},
    };
    QMap<int, Caso> pedidos;
    for (const Caso &c : casos)
        pedidos.insert(gravar(c.status, c.recebido, c.preco), c);

    stock::TF_PedComp pedido(contexto);
    stock::TF_PedsComp lista(contexto, &pedido);
    lista.show();
    QApplication::setActiveWindow(&lista);
    QTest::mouseClick(lista.btOK, Qt::LeftButton);
    QMap<int, int> linhas;
    for (int r = 0; r < lista.grade->rowCount(); ++r)
        linhas.insert(lista.grade->item(r, 0)->text().toInt(), r);
    for (auto i = pedidos.cbegin(); i != pedidos.cend(); ++i) {
        const Caso &c = i.value();
        SCOPED_TRACE(std::string("status ") + c.status + ", " + c.recebido + " of 10 received at " + c.preco);
        ASSERT_EQ(linhas.contains(i.key()), c.listado);
        if (!c.listado)
            continue;
        const int r = linhas.value(i.key());
        for (int col = 0; col < lista.grade->columnCount(); ++col)
            EXPECT_EQ(lista.grade->item(r, col)->foreground().color(), c.cor) << "column " << col;
        EXPECT_EQ(lista.grade->item(r, 6)->text(), QString::fromLatin1(c.pendente)) << "TotPend";
    }
}

// The packing quantity typed on a line goes to its product at once, before
// the order is recorded; a 0 typed there is not written, and the other
// product keeps its own.
TEST_P(PedidoDeCompraScreenTest, EmbalagemDigitadaVaiAoProdutoAntesDeGravarOPedido)
{
    stock::TF_PedComp tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.AdicionarItem(20);
    tela.AdicionarItem(10);
    ASSERT_EQ(tela.Pedido().linhas.size(), 2);
    const auto digitar = [&](int linha, const QString &texto) { digitarNaCelula(tela.qit, linha, 3, texto); };
    const auto embalagem = [&](int cditem) {
        return db().scalar(u"SELECT QTEMBITEM FROM T_ITENS WHERE CDITEM = ? AND CDEMP = 1"_s, {cditem});
    };
    const QVariant papel = embalagem(20);
    digitar(1, u"12"_s);
    EXPECT_EQ(tela.Pedido().linhas.at(1).embitem, m("12"));
    EXPECT_EQ(Currency::fromVariant(embalagem(10)), m("12"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP"_s), 0) << "the order itself is not recorded";
    digitar(1, u"0"_s);
    EXPECT_EQ(Currency::fromVariant(embalagem(10)), m("12")) << "0 is not written";
    EXPECT_EQ(embalagem(20), papel) << "the other product";
}

// "Produto" follows the main form's product register ("Itens1"), the small
// register buttons beside the supplier's and the carrier's codes the menu's
// "Fornecedores"; read when the screen shows and again on "F7 - Novo".
TEST_P(PedidoDeCompraScreenTest, BotoesDeCadastroPelosDireitosDoMenu)
{
    struct Caso
    {
        const char *regra;
        QSet<QString> direitos;
        bool produto, fornecedores;
    };
    const Caso casos[] = {
        {"neither right", {}, false, false},
        {"the product register only", {u"Itens1"_s}, true, false},
        {"the suppliers only", {u"Fornecedores1"_s}, false, true},
        {"both", {u"Itens1"_s, u"Fornecedores1"_s}, true, true},
    };
    for (const bool pelaTeclaF7 : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.regra) + (pelaTeclaF7 ? ", F7" : ", shown"));
            contexto.habilitados = pelaTeclaF7 ? QSet<QString>{} : c.direitos;
            stock::TF_PedComp tela(contexto);
            tela.show();
            QApplication::setActiveWindow(&tela);
            if (pelaTeclaF7) {
                contexto.habilitados = c.direitos;
                QTest::keyClick(tela.CodFor, Qt::Key_F7);
            }
            EXPECT_EQ(tela.btProduto->isEnabled(), c.produto);
            EXPECT_EQ(tela.btCadFornecedor->isEnabled(), c.fornecedores);
            EXPECT_EQ(tela.btCadTransportadora->isEnabled(), c.fornecedores);
        }
    }
}

// Lines handed over in fill mode keep their prices and are completed from
// the register; then the first line is checked once: a later line of its
// product leaves with "Este item ja encontra-se na lista.", and the totals
// count what stays.
TEST_P(PedidoDeCompraScreenTest, LinhasEntreguesEmPreenchimentoConferidasPelaPrimeira)
{
    stock::TF_PedComp tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.AdicionarItem(10);
    ASSERT_EQ(tela.Pedido().linhas.size(), 1);
    const auto linha = [&](int cditem, const char *qtde, const char *preco) {
        stock::LinhaDoPedido l;
        l.cditem = cditem;
        l.qtdeSol = m(qtde);
        l.valcmp = m(preco);
        return l;
    };
    caixas.answer(u"OK"_s);
    tela.AcrescentarLinhas({linha(20, "3", "3"), linha(10, "2", "2")});
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.last().text, u"Este item ja encontra-se na lista."_s);
    ASSERT_EQ(tela.Pedido().linhas.size(), 2);
    EXPECT_EQ(tela.Pedido().linhas.at(0).cditem, 10);
    EXPECT_EQ(tela.Pedido().linhas.at(0).valcmp, m("6.9")) << "the typed line's register price";
    EXPECT_EQ(tela.Pedido().linhas.at(1).cditem, 20);
    EXPECT_EQ(tela.Pedido().linhas.at(1).deitem, u"PAPEL"_s) << "completed from the register";
    EXPECT_EQ(tela.Pedido().linhas.at(1).valcmp, m("3")) << "the caller's price";
    EXPECT_EQ(tela.totpro->text(), u"9,00"_s) << "no quantity typed on the pen, 3 at 3,00 of paper";
    EXPECT_EQ(tela.contitem->text(), u"Itens: 2"_s);
}

// The list as it opens: yesterday to today, the register's companies with
// the first chosen, nothing listed before "OK"; the blank supplier reads
// ":: em branco < Todos >" until the field is left, " < Todos >" then; a
// supplier's orders only in the register company chosen.
TEST_P(PedidoDeCompraScreenTest, ListaAbreDeOntemAHojeEFiltraPeloFornecedorDaEmpresa)
{
    const int nrreq = pedidoGravado(10, "10");
    stock::TF_PedComp pedido(contexto);
    stock::TF_PedsComp lista(contexto, &pedido);
    lista.show();
    QApplication::setActiveWindow(&lista);
    EXPECT_EQ(lista.de->text(), u"24/03/2024"_s);
    EXPECT_EQ(lista.ate->text(), u"25/03/2024"_s);
    ASSERT_EQ(lista.cbempcad->count(), 2);
    EXPECT_EQ(lista.cbempcad->itemText(0), u"1"_s);
    EXPECT_EQ(lista.cbempcad->itemText(1), u"2"_s);
    EXPECT_EQ(lista.cbempcad->currentIndex(), 0);
    EXPECT_EQ(lista.grade->rowCount(), 0) << "nothing before \"OK\"";
    EXPECT_EQ(lista.lbFornecedor->text(), u":: em branco < Todos >"_s);
    lista.Codigo->setFocus();
    QTest::keyClick(lista.Codigo, Qt::Key_Return);
    EXPECT_EQ(lista.lbFornecedor->text(), u" < Todos >"_s);

    lista.Codigo->setFocus();
    QTest::keyClicks(lista.Codigo, u"7"_s);
    QTest::keyClick(lista.Codigo, Qt::Key_Return);
    EXPECT_EQ(lista.lbFornecedor->text(), u"PAPELARIA SUL"_s);
    lista.cbempcad->setCurrentIndex(1);
    QTest::mouseClick(lista.btOK, Qt::LeftButton);
    EXPECT_EQ(lista.grade->rowCount(), 0) << "supplier 7 is company 1's";
    lista.cbempcad->setCurrentIndex(0);
    QTest::mouseClick(lista.btOK, Qt::LeftButton);
    ASSERT_EQ(lista.grade->rowCount(), 1);
    EXPECT_EQ(lista.grade->item(0, 0)->text(), QString::number(nrreq));
    EXPECT_EQ(lista.grade->item(0, 2)->text(), u"PAPELARIA SUL"_s);
    EXPECT_EQ(lista.grade->item(0, 3)->text(), u"50,00"_s);
    EXPECT_EQ(lista.grade->item(0, 7)->text(), u"COMPRAS"_s);
    EXPECT_TRUE(lista.grade->hasFocus()) << "the list takes the focus";

    // Codes that name no supplier list nothing, never every supplier's
    // orders: one too long for a code, one with a letter (a paste of it is
    // refused with the typing's message; put in by the program, it lists
    // nothing).
    for (const QString &codigo : {u"99999999999"_s, u"7x"_s, u"0"_s}) {
        SCOPED_TRACE(codigo.toStdString());
        lista.Codigo->setFocus();
        lista.Codigo->clear();
        if (codigo == u"7x"_s) {
            QGuiApplication::clipboard()->setText(codigo);
            caixas.clear();
            caixas.answer(u"OK"_s);
            QTest::keyClick(lista.Codigo, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(lista.Codigo->text(), QString()) << "a pasted letter is refused";
            EXPECT_EQ(caixas.texts(), QStringList{u"\nInforme somente números!"_s});
            lista.Codigo->setText(codigo);
        } else {
            QTest::keyClicks(lista.Codigo, codigo);
        }
        ASSERT_EQ(lista.Codigo->text(), codigo);
        // Leaving the field asks to look the supplier up: not now.
        caixas.answer(u"Não"_s);
        lista.btOK->click();
        EXPECT_EQ(lista.grade->rowCount(), 0);
        ASSERT_FALSE(caixas.texts().isEmpty());
        EXPECT_EQ(caixas.last().text, u"Código Inválido, Pesquisar o correto?"_s);
    }
}

// "ITENS DO PEDIDO DE COMPRA": every line with what was ordered, received,
// missing, its price, totals and previous price, "Valor Total: " in black
// over all lines; "Pendentes" keeps the lines still missing something and
// sums their full totals in red; Escape closes it.
TEST_P(PedidoDeCompraScreenTest, ItensDoPedidoTodosEPendentes)
{
    stock::PedidoDeCompra p;
    p.cabecalho.codFor = 7;
    p.cabecalho.empfor = 1;
    p.cabecalho.fPgto = 1;
    p.cabecalho.empfat = 1;
    for (const auto &[cditem, qtde, preco, anterior] :
         {std::tuple{10, "10", "5", "4.5"}, std::tuple{20, "2", "4", "3.75"}}) {
        stock::LinhaDoPedido l;
        l.cditem = cditem;
        l.qtdeSol = m(qtde);
        l.valcmp = m(preco);
        l.precpra = m(anterior);
        stock::PostarLinha(db(), p, l, 1, true);
    }
    stock::AmbienteDoPedido a;
    a.usuario = u"COMPRAS"_s;
    a.relogio = &relogio;
    const int nrreq = stock::GravarPedidoDeCompra(db(), p, a);
    db().command(u"UPDATE T_ITPEDCMP SET QTATE = 4 WHERE NRREQ = ? AND CDITEM = 10"_s, {nrreq});
    db().command(u"UPDATE T_ITPEDCMP SET QTATE = 2 WHERE NRREQ = ? AND CDITEM = 20"_s, {nrreq});

    stock::Tf_itspedcmp itens(contexto, nrreq, 1);
    itens.show();
    QApplication::setActiveWindow(&itens);
    const auto linhas = [&] {
        QStringList r;
        for (int i = 0; i < itens.grade->rowCount(); ++i) {
            QStringList c;
            for (int k = 0; k < itens.grade->columnCount(); ++k)
                c << itens.grade->item(i, k)->text();
            r << c.join(u" | "_s);
        }
        return r;
    };
    EXPECT_TRUE(itens.rbTodos->isChecked());
    EXPECT_EQ(linhas(), (QStringList{u"10 | CANETA | 10,00 | 4,00 | 6,00 | 5,00 | 50,00 | 30,00 | 4,50 | 1"_s,
                                     u"20 | PAPEL | 2,00 | 2,00 | 0,00 | 4,00 | 8,00 | 0,00 | 3,75 | 1"_s}));
    EXPECT_EQ(itens.lbTotal->text(), u"Valor Total: 58,00"_s);
    EXPECT_EQ(itens.lbTotal->palette().color(itens.lbTotal->foregroundRole()), QColor(Qt::black));
    QTest::mouseClick(itens.rbPendentes, Qt::LeftButton);
    EXPECT_EQ(linhas(), (QStringList{u"10 | CANETA | 10,00 | 4,00 | 6,00 | 5,00 | 50,00 | 30,00 | 4,50 | 1"_s}));
    EXPECT_EQ(itens.lbTotal->text(), u"Total Pendentes: 50,00"_s);
    EXPECT_EQ(itens.lbTotal->palette().color(itens.lbTotal->foregroundRole()), QColor(Qt::red));
    QTest::mouseClick(itens.rbTodos, Qt::LeftButton);
    EXPECT_EQ(itens.grade->rowCount(), 2);
    EXPECT_EQ(itens.lbTotal->text(), u"Valor Total: 58,00"_s);
    itens.grade->setFocus();
    QTest::keyClick(itens.grade, Qt::Key_Escape);
    EXPECT_FALSE(itens.isVisible()) << "Escape in the grid closes it";
}

// The items of an order show each price as it was recorded, to its fourth
// decimal, the previous price too; the totals to two decimals.
TEST_P(PedidoDeCompraScreenTest, ItensDoPedidoComAsCasasDoPreco)
{
    const int nrreq = pedidoGravado(10, "3", "1.2345");
    db().command(u"UPDATE T_ITPEDCMP SET VALANT = 1.1117 WHERE NRREQ = ?"_s, {nrreq});

    stock::Tf_itspedcmp itens(contexto, nrreq, 1);
    itens.show();
    ASSERT_EQ(itens.grade->rowCount(), 1);
    QStringList c;
    for (int k = 0; k < itens.grade->columnCount(); ++k)
        c << itens.grade->item(0, k)->text();
    EXPECT_EQ(c.join(u" | "_s).toStdString(), "10 | CANETA | 3,00 | 0,00 | 3,00 | 1,2345 | 3,70 | 3,70 | 1,1117 | 1");
    EXPECT_EQ(itens.lbTotal->text(), u"Valor Total: 3,70"_s);
}

// The list opened with F10 from the order screen, its orders listed.
stock::TF_PedsComp *listaDosPedidos(stock::TF_PedComp &tela)
{
    QTest::keyClick(tela.CodFor, Qt::Key_F10);
    auto *lista = tela.findChild<stock::TF_PedsComp *>();
    if (lista)
        QTest::mouseClick(lista->btOK, Qt::LeftButton);
    return lista;
}

// "2a. via" asks before it takes the order screen; "Não" leaves the order
// being typed there. "Sim" loads the stored order whole (10 ordered of which
// 4 arrived, at the recorded 5,00 where the register now says 6,90, freight
// FOB as recorded), prints it, and leaves a new order on the screen with the
// list still open; the same with the 40-column text.
TEST_P(PedidoDeCompraScreenTest, SegundaViaPerguntaImprimeOPedidoGravadoEDeixaUmPedidoNovo)
{
    modais.allow("QProgressDialog");
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '30 DIAS')"_s);
    const int nrreq = pedidoGravado(10, "10");
    db().command(u"UPDATE T_ITPEDCMP SET QTATE = 4 WHERE NRREQ = ?"_s, {nrreq});
    db().command(u"UPDATE T_PEDCMP SET TPFRE = 'F' WHERE NRREQ = ?"_s, {nrreq});

    stock::TF_PedComp tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.AdicionarItem(20);
    tela.cif->setChecked(true);
    stock::TF_PedsComp *lista = listaDosPedidos(tela);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->grade->rowCount(), 1);
    const QString pergunta =
        u"Caso você tenha um pedido de compras em edição na tela,  você o perderá, confirma a 2a via?"_s;

    caixas.answer(u"Não"_s);
    QTest::mouseClick(lista->btSegundaVia, Qt::LeftButton);
    ASSERT_FALSE(caixas.texts().isEmpty()) << "no question asked";
    EXPECT_EQ(caixas.last().text, pergunta);
    EXPECT_TRUE(caixas.opened().isEmpty()) << "nothing printed";
    ASSERT_EQ(tela.Pedido().linhas.size(), 1) << "the order being typed stays";
    EXPECT_EQ(tela.Pedido().linhas.at(0).cditem, 20);

    caixas.answer(u"Sim"_s);
    QTest::mouseClick(lista->btSegundaVia, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, pergunta);
    ASSERT_EQ(caixas.opened().size(), 1);
    QProcess pdf;
    pdf.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened().at(0), u"-"_s});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    QStringList linhas;
    for (const QString &l : QString::fromUtf8(pdf.readAllStandardOutput()).split(u'\n'))
        linhas << l.simplified();
    const QString numero = QString::number(nrreq).rightJustified(7, u'0');
    EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString &l) { return l.endsWith(numero); }))
        << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(u"10 10 UN 1 CANETA 10,00 0 0 5,00 0,00 50,00"_s))
        << "every unit ordered, at the recorded price: " << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(std::any_of(linhas.cbegin(), linhas.cend(), [](const QString &l) { return l.startsWith(u"20 "_s); }))
        << "the order that was being typed is not printed";
    EXPECT_TRUE(linhas.contains(u"Fax: Tipo Frete: FOB"_s)) << "the order's freight";
    EXPECT_TRUE(linhas.contains(u"Prazo de Pagamento: 30 DIAS"_s));
    EXPECT_TRUE(tela.Pedido().linhas.isEmpty()) << "a new order on the screen";
    EXPECT_EQ(tela.Pedido().cabecalho.nrreq, 0);
    EXPECT_TRUE(tela.CodFor->text().isEmpty());
    EXPECT_EQ(tela.lbFor->text(), u"..."_s);
    EXPECT_TRUE(lista->isVisible()) << "the list stays open";

    tela.AdicionarItem(20);
    lista->chk40->setChecked(true);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(lista->btSegundaVia, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, pergunta);
    EXPECT_EQ(caixas.opened().size(), 1) << "no page this time";
    ASSERT_EQ(dialogos.titulos.size(), 1);
    EXPECT_EQ(dialogos.titulos.at(0), u"Pedido de Compra No "_s + QString::number(nrreq));
    const QString texto = dialogos.linhas.join(u'\n');
    EXPECT_TRUE(texto.contains(u"PEDIDO DE COMPRA N. "_s + numero.right(6))) << texto.toStdString();
    EXPECT_TRUE(dialogos.linhas.contains(u"0000010 CANETA"_s)) << texto.toStdString();
    EXPECT_TRUE(std::any_of(dialogos.linhas.cbegin(), dialogos.linhas.cend(), [](const QString &l) {
        return l.simplified() == u"10 x5,00 50,00"_s;
    })) << "the whole quantity at the recorded price: " << texto.toStdString();
    EXPECT_TRUE(tela.Pedido().linhas.isEmpty()) << "a new order on the screen";
    EXPECT_TRUE(lista->isVisible());
}

// The order's discount holds one comma: a point typed after it is refused
// and a paste that would bring a second one leaves the box as it was, so
// the discount read from the box is the one it shows, never a silent zero.
TEST_P(PedidoDeCompraScreenTest, DescontoGuardaUmaVirgulaDigitadaOuColadaELidoComoMostrado)
{
    stock::TF_PedComp tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    DigitarESair(tela.vlDesc, u"10.5."_s);
    EXPECT_EQ(tela.vlDesc->text(), u"10,5"_s);
    EXPECT_EQ(tela.Pedido().cabecalho.vlDesc, m("10.5"));

    tela.vlDesc->setFocus();
    tela.vlDesc->end(false);
    QGuiApplication::clipboard()->setText(u",25"_s);
    QTest::keyClick(tela.vlDesc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tela.vlDesc->text(), u"10,5"_s);
    emit tela.vlDesc->editingFinished();
    EXPECT_EQ(tela.Pedido().cabecalho.vlDesc, m("10.5"));

    // A number copied from a list, thousands point and all, is taken as it is.
    tela.vlDesc->selectAll();
    QGuiApplication::clipboard()->setText(u"1.234,56 "_s);
    QTest::keyClick(tela.vlDesc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tela.vlDesc->text(), u"1.234,56"_s);
    emit tela.vlDesc->editingFinished();
    EXPECT_EQ(tela.Pedido().cabecalho.vlDesc, m("1234.56"));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

// "Alterar" leaves "Faturar para empresa" with the order's billing company
// alone; entering the combo lists every company again with that one still
// chosen, and recording keeps it. The order's number shows while it is on
// the screen, and each line the product's stock over every company.
TEST_P(PedidoDeCompraScreenTest, AlterarDeixaAEmpresaDeFaturamentoAteEntrarNaCaixa)
{
    modais.allow("QProgressDialog");
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '30 DIAS')"_s);
    const int nrreq = pedidoGravado(10, "10");
    db().command(u"UPDATE T_PEDCMP SET EMPFAT = 2, EMPENT = 2 WHERE NRREQ = ?"_s, {nrreq});
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 10"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 10, 1, 7), (2, 10, 1, 5)"_s);

    stock::TF_PedComp tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    ASSERT_EQ(tela.CBEMP->count(), 2);
    EXPECT_EQ(tela.CBEMP->currentText(), u"001 - MATRIZ"_s) << "the logged company for a new order";
    EXPECT_TRUE(tela.NrReq->text().isEmpty()) << "a new order has no number yet";
    tela.obs2->setFocus();
    QTest::mouseClick(tela.btPedidos, Qt::LeftButton);
    auto *lista = tela.findChild<stock::TF_PedsComp *>();
    ASSERT_NE(lista, nullptr);
    QTest::mouseClick(lista->btOK, Qt::LeftButton);
    ASSERT_EQ(lista->grade->rowCount(), 1);
    QTest::mouseClick(lista->btAlterar, Qt::LeftButton);
    ASSERT_EQ(tela.Pedido().cabecalho.nrreq, nrreq);
    EXPECT_EQ(tela.NrReq->text(), QString::number(nrreq).rightJustified(7, u'0')) << "the order on the screen";
    ASSERT_EQ(tela.qit->rowCount(), 2) << "its line and the empty one";
    EXPECT_EQ(tela.qit->item(0, 10)->text(), u"12"_s) << "\"Estq Geral\": the pen's stock in both companies";
    EXPECT_EQ(tela.focusWidget(), tela.CodFor) << "the supplier's code takes the focus";
    ASSERT_EQ(tela.CBEMP->count(), 1);
    EXPECT_EQ(tela.CBEMP->currentText(), u"002 - FILIAL"_s);

    QApplication::setActiveWindow(&tela);
    tela.CBEMP->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(tela.CBEMP->hasFocus());
    ASSERT_EQ(tela.CBEMP->count(), 2) << "every company again";
    EXPECT_EQ(tela.CBEMP->itemText(0), u"001 - MATRIZ"_s);
    EXPECT_EQ(tela.CBEMP->currentText(), u"002 - FILIAL"_s) << "the order's billing company still chosen";
    caixas.answer(u"Sim"_s);
    QTest::keyClick(tela.CBEMP, Qt::Key_F9);
    EXPECT_EQ(caixas.last().text, u"Deseja Concluir Pedido de Compra?"_s);
    EXPECT_EQ(contar(u"SELECT EMPFAT FROM T_PEDCMP WHERE NRREQ = ?"_s, {nrreq}), 2);
    EXPECT_TRUE(tela.NrReq->text().isEmpty()) << "recorded, a new order follows";
}

VX_DB_TEST_SUITE(PedidoDeCompraScreenTest);

} // namespace
} // namespace vx::test
