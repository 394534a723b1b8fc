#include "tests/sales/optical/TelaDaOticaTest.h"

#include "sales/forms/DialogosOticos.h"
#include "stock/forms/TF_ReqVendas.h"

#include "core/ui/TStyles.h"
#include "core/util/SystemInfo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The optical order screen driven by its keys: what the user's rights
// show, the item panel and the rows typed into the grid, the customer's
// payment lists, the items added by code, search and requisition, and the
// order recorded.
class DireitosDaOticaTest : public TelaDaOticaTest
{
protected:
    void dar(const QStringList &direitos, bool administrador = false)
    {
        contexto.sessao.administrador = administrador;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, administrador, direitos);
    }
    QStringList abas()
    {
        QStringList out;
        auto *abas = campo<QTabBar>("TabSet1");
        for (int i = 0; i < abas->count(); ++i)
            out << abas->tabText(i);
        return out;
    }
    QString texto(const char *rotulo)
    {
        const QLabel *l = campo<QLabel>(rotulo);
        return l ? l->text() : u"<sem %1>"_s.arg(QString::fromLatin1(rotulo));
    }
    bool mostrado(const char *rotulo)
    {
        const QLabel *l = campo<QLabel>(rotulo);
        return l && l->isVisibleTo(campo<QWidget>("Panel1"));
    }
    // Types into a cell of the list: the first key opens its editor, the
    // rest go to the editor, Enter puts the value down.
    void digitarNaCelula(int linha, int coluna, const QString &valor)
    {
        auto *grade = campo<QTableView>("dbgven");
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        QTest::keyClicks(grade, valor.left(1));
        QWidget *editor = tela->focusWidget();
        ASSERT_NE(editor, nullptr);
        if (editor != grade)
            QTest::keyClicks(editor, valor.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString celula(int linha, int coluna)
    {
        return campo<QTableView>("dbgven")->model()->index(linha, coluna).data().toString();
    }
    // The entries of a combo, in its order.
    QStringList itens(const char *combo)
    {
        QStringList t;
        if (auto *c = campo<QComboBox>(combo))
            for (int i = 0; i < c->count(); ++i)
                t << c->itemText(i);
        return t;
    }
    bool editavel(int linha, int coluna)
    {
        auto *m = campo<QTableView>("dbgven")->model();
        return m->flags(m->index(linha, coluna)).testFlag(Qt::ItemIsEditable);
    }
    void incluirPeloCodigo(const char *codigo)
    {
        digitar("DBEdit1", QString::fromLatin1(codigo));
        tecla("DBEdit1", Qt::Key_Return);
    }
};

// "Pedido" for who may use "Pré-venda Nova", "Consultar" for who sees
// "Pré-venda consultar"; the consultation page behind its own tab.
TEST_P(DireitosDaOticaTest, TheTabsFollowTheRightsOfNewAndConsultedOrders)
{
    struct Caso
    {
        const char *nome;
        QStringList direitos;
        QStringList visiveis;
        bool administrador;
        QStringList abas;
    } casos[] = {
        {"a seller of new orders only", {u"Vendas1"_s}, {}, false, {u"Pedido"_s}},
        {"both rights", {u"Vendas1"_s, u"FaturamentoPorvenda1"_s}, {}, false, {u"Pedido"_s, u"Consultar"_s}},
        {"the query item shown by the menu", {u"Vendas1"_s}, {u"FaturamentoPorvenda1"_s}, false,
         {u"Pedido"_s, u"Consultar"_s}},
        {"a query right alone", {u"FaturamentoPorvenda1"_s}, {}, false, {u"Consultar"_s}},
        {"an administrator", {}, {}, true, {u"Pedido"_s, u"Consultar"_s}},
    };
    for (const Caso &c : casos) {
        dar(c.direitos, c.administrador);
        contexto.visiveis = QSet<QString>(c.visiveis.begin(), c.visiveis.end());
        abrir();
        EXPECT_EQ(abas(), c.abas) << c.nome;
        auto *paginas = campo<QStackedWidget>("n_princ");
        EXPECT_EQ(paginas->currentIndex(), 0) << c.nome;
        const int consultar = abas().indexOf(u"Consultar"_s);
        if (consultar >= 0) {
            auto *barra = campo<QTabBar>("TabSet1");
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(consultar).center());
            EXPECT_EQ(paginas->currentWidget()->objectName(), u"Consultar"_s) << c.nome;
        }
    }
}

// A row whose price after its own discount falls below its minimum price
// is painted red; at or above it, black.
TEST_P(DireitosDaOticaTest, ARowBelowItsMinimumPriceIsRed)
{
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 90 WHERE CDITEM = 101"_s);
    abrir();
    incluirPeloCodigo("101");
    ASSERT_EQ(tela->pedido().linhas().size(), 1);
    auto *m = campo<QTableView>("dbgven")->model();
    struct Caso
    {
        const char *desconto;
        QColor cor;
    } casos[] = {{"20", Qt::red}, {"10", Qt::black}, {"5", Qt::black}};
    for (const Caso &c : casos) {
        digitarNaCelula(0, 11, QString::fromLatin1(c.desconto));
        EXPECT_EQ(m->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), c.cor) << c.desconto;
    }
}

// The screen in the theme's colours. The reset: an administrator types no password; the delivery date starts
// PRZMINENT days ahead and may go back to the day the session works on,
// not before; the grid's columns fill its width.
TEST_P(DireitosDaOticaTest, TheResetKeepsThePasswordAndTheDeliveryDayToTheSession)
{
    struct Caso
    {
        const char *nome;
        bool administrador;
        QDate trabalho;
        QDate minimo;
    } casos[] = {
        {"a seller on a session of two days ago", false, QDate(2024, 5, 8), QDate(2024, 5, 8)},
        {"an administrator on a session of today", true, QDate(2024, 5, 10), QDate(2024, 5, 10)},
        {"no session day: today", false, QDate(), QDate(2024, 5, 10)},
    };
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    for (const Caso &c : casos) {
        dar({u"Vendas1"_s}, c.administrador);
        contexto.sessao.dataDeTrabalho = c.trabalho;
        abrir();
        // The theme's background, and its title style on the grid.
        EXPECT_EQ(tela->palette().color(QPalette::Window), QColor(12, 34, 56)) << c.nome;
        EXPECT_EQ(campo<QTableView>("dbgven")->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
            << c.nome;
        EXPECT_EQ(campo("wsenha")->isVisible(), !c.administrador) << c.nome;
        QLineEdit *senha = campo("wsenha");
        EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
        EXPECT_EQ(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha), int(u'#'))
            << "the password shown as \"#\"";
        auto *entrega = campo<QDateEdit>("przEnt");
        EXPECT_EQ(entrega->date(), QDate(2024, 5, 13)) << c.nome;
        EXPECT_EQ(entrega->minimumDate(), c.minimo) << c.nome;
        auto *grade = campo<QTableView>("dbgven");
        EXPECT_EQ(grade->horizontalHeader()->length(), grade->viewport()->width()) << c.nome;
    }
}

// The item panel: the minimum and the customer's price, the general stock,
// the ICMS rate of an item received whose price was set, and the cost and
// the purchase value only for who may see them (the purchase field for who
// registers products).
TEST_P(DireitosDaOticaTest, TheItemPanelShowsCostAndPurchaseOnlyWithTheirRights)
{
    Session &s = db();
    s.command(u"UPDATE T_ITENS SET VALCMP = 25, PERCMINPA_P = 10, DATAULTENT = ? WHERE CDITEM = 101"_s,
              {QDateTime(QDate(2024, 5, 1), QTime(8, 0))});
    s.command(u"UPDATE T_ITENS SET VALCMP = 22, DATAULTENT = ? WHERE CDITEM = 102"_s,
              {QDateTime(QDate(2024, 5, 2), QTime(8, 0))});
    s.command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDITEM = 102"_s);
    // Only the multifocal lens had its price set.
    s.command(u"INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, DATALT, NEWPRC) VALUES (101, 1, ?, 100)"_s,
              {QDateTime(QDate(2024, 4, 20), QTime(10, 0))});
    const QString custo = u"PedidodeVendasVercustoecompra1"_s, cadastro = u"Itens1"_s;
    struct Caso
    {
        const char *nome;
        QStringList direitos;
        bool custo, compra;
        const char *valorDaCompra;
    } casos[] = {
        {"neither right", {}, false, false, ""},
        {"cost and purchase without the product register", {custo}, true, false, "25,00"},
        {"the product register without cost and purchase: the field stays empty", {cadastro}, false, true, ""},
        {"both rights", {custo, cadastro}, true, true, "25,00"},
    };
    for (const Caso &c : casos) {
        dar(QStringList{u"Vendas1"_s, u"PedidodeVendasAlterarPreos1"_s} + c.direitos);
        abrir();
        pesquisarLentes();
        ASSERT_TRUE(tela->modoPesq()) << c.nome;
        EXPECT_EQ(texto("infoMinimo"), u"90,00"_s) << c.nome;
        EXPECT_EQ(texto("infoPreco"), u"100,00"_s) << c.nome;
        EXPECT_EQ(texto("infoSaldo"), u"4"_s) << c.nome;
        EXPECT_EQ(texto("infoIcms"), u"18,00"_s) << c.nome;
        EXPECT_EQ(mostrado("infoCusto"), c.custo) << c.nome;
        EXPECT_EQ(texto("infoCusto"), c.custo ? u"40,00"_s : QString()) << c.nome;
        EXPECT_EQ(mostrado("infoCompra"), c.compra) << c.nome;
        // The second lens: another price and stock, and no price set, so no rate.
        QTest::keyClick(campo<QTableView>("dbgven"), Qt::Key_Down);
        EXPECT_EQ(texto("infoPreco"), u"80,00"_s) << c.nome;
        EXPECT_EQ(texto("infoMinimo"), u"80,00"_s) << c.nome;
        EXPECT_EQ(texto("infoSaldo"), u"3"_s) << c.nome;
        EXPECT_EQ(texto("infoIcms"), QString()) << c.nome;
        EXPECT_EQ(texto("infoCusto"), c.custo ? u"30,00"_s : QString()) << c.nome;
        tecla("dbgven", Qt::Key_Escape);
        // Added by its code: its general stock and cost, and the row's purchase value.
        incluirPeloCodigo("101");
        ASSERT_EQ(tela->pedido().linhas().size(), 1) << c.nome;
        EXPECT_EQ(texto("infoSaldo"), u"4,00"_s) << c.nome;
        EXPECT_EQ(texto("infoCusto"), c.custo ? u"40,00"_s : QString()) << c.nome;
        EXPECT_EQ(texto("infoCompra"), QString::fromLatin1(c.valorDaCompra)) << c.nome;
    }
    // A receipt after today: the rate is not shown yet.
    s.command(u"UPDATE T_ITENS SET DATAULTENT = ? WHERE CDITEM = 101"_s, {QDateTime(QDate(2024, 6, 1), QTime(8, 0))});
    abrir();
    pesquisarLentes();
    ASSERT_TRUE(tela->modoPesq());
    EXPECT_EQ(texto("infoPreco"), u"100,00"_s);
    EXPECT_EQ(texto("infoIcms"), QString());
}

// The rows take a package, a weight, a quantity, a price and a discount
// typed in the grid ("." being the comma), the price and the weight only
// with "Alterar Preços"; a quantity beyond the stock is cut with its
// message, a letter is refused and changes nothing.
TEST_P(DireitosDaOticaTest, TheListTakesWhatIsTypedInItsColumns)
{
    enum { cEmbalag = 5, cPeso = 6, cQtde = 7, cPreco = 8, cTotal = 9, cPrecoComDesconto = 10, cDesconto = 11 };
    dar({u"Vendas1"_s, u"PedidodeVendasAlterarPreos1"_s});
    sales::TF_VendasOtica &t = abrir();
    incluirPeloCodigo("101");
    incluirPeloCodigo("102");
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    auto *grade = campo<QTableView>("dbgven");
    const QStringList titulos{u"Emp"_s,     u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Und"_s,         u"Embalag"_s,
                              u"Peso Kg"_s, u"Qtde"_s,   u"Preço"_s,     u"Total"_s, u"Prç C/ Desc"_s, u"% Desc"_s};
    QStringList lidos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        lidos << grade->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(lidos, titulos);
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(editavel(0, c), c == cEmbalag || c == cPeso || c == cQtde || c == cPreco || c == cDesconto)
            << titulos.at(c).toStdString();

    caixas.clear();
    digitarNaCelula(0, cQtde, u"2.5"_s);
    digitarNaCelula(1, cPreco, u"75.5"_s);
    digitarNaCelula(0, cPeso, u"0.3"_s);
    digitarNaCelula(1, cEmbalag, u"2"_s);
    digitarNaCelula(0, cDesconto, u"5"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    const auto &l0 = t.pedido().linhas().at(0);
    const auto &l1 = t.pedido().linhas().at(1);
    EXPECT_EQ(l0.quantidade, *Currency::parseInvariant(u"2.5"_s));
    EXPECT_EQ(l0.pesobr, *Currency::parseInvariant(u"0.3"_s));
    EXPECT_EQ(l0.perdes, Currency::fromInt(5));
    EXPECT_EQ(l1.precpra, *Currency::parseInvariant(u"75.5"_s));
    EXPECT_EQ(l1.embalagem, Currency::fromInt(2));
    EXPECT_EQ(celula(0, cTotal), u"250,00"_s);
    EXPECT_EQ(celula(0, cPrecoComDesconto), u"95,00"_s);
    EXPECT_EQ(celula(1, cTotal), u"75,50"_s);
    EXPECT_EQ(t.pedido().totais().totpro, *Currency::parseInvariant(u"325.5"_s));
    EXPECT_EQ(t.pedido().totais().pesovol, *Currency::parseInvariant(u"0.75"_s)) << "0,3 kg times 2,5";
    EXPECT_EQ(campo<QLabel>("totpro_V")->text(), u"325,50"_s);

    // Beyond the 4 in stock of an item that may not be sold without it.
    digitarNaCelula(0, cQtde, u"9"_s);
    EXPECT_TRUE(caixas.texts().join(u"|"_s).contains(u"Quantidade Disponível: 4"_s))
        << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(t.pedido().linhas().at(0).quantidade, Currency::fromInt(4));
    EXPECT_EQ(celula(0, cQtde), u"4"_s);

    // A letter is refused as it is typed; the quantity stays.
    caixas.clear();
    digitarNaCelula(0, cQtde, u"3x"_s);
    EXPECT_TRUE(caixas.texts().contains(u"Este valor não é válido!"_s)) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(t.pedido().linhas().at(0).quantidade, Currency::fromInt(3));
    // Nor does a text put in by other means (pasted), or a negative amount.
    for (const QString &colado : {u"abc"_s, u"-2"_s}) {
        caixas.clear();
        grade->model()->setData(grade->model()->index(0, cQtde), colado);
        QApplication::processEvents();
        EXPECT_EQ(caixas.texts(), QStringList{u"Este valor não é válido!"_s}) << colado.toStdString();
        EXPECT_EQ(t.pedido().linhas().at(0).quantidade, Currency::fromInt(3)) << colado.toStdString();
        EXPECT_EQ(celula(0, cQtde), u"3"_s) << colado.toStdString();
    }

    // Without "Alterar Preços" the price and the weight take nothing.
    dar({u"Vendas1"_s});
    abrir();
    incluirPeloCodigo("102");
    ASSERT_EQ(tela->pedido().linhas().size(), 1);
    EXPECT_FALSE(editavel(0, cPreco));
    EXPECT_FALSE(editavel(0, cPeso));
    EXPECT_TRUE(editavel(0, cQtde));
    digitarNaCelula(0, cPreco, u"5"_s);
    EXPECT_EQ(tela->pedido().linhas().at(0).precpra, Currency::fromInt(80));
    digitarNaCelula(0, cQtde, u"2"_s);
    EXPECT_EQ(tela->pedido().linhas().at(0).quantidade, Currency::fromInt(2));
    // The grid's own keys still work beside its editing: "+" and Enter go to
    // the item code, Delete removes the row.
    auto *lista = campo<QTableView>("dbgven");
    for (Qt::Key k : {Qt::Key_Plus, Qt::Key_Return}) {
        lista->setFocus();
        lista->setCurrentIndex(lista->model()->index(0, cQtde));
        QTest::keyClick(lista, k);
        QApplication::processEvents();
        EXPECT_EQ(focado(), u"DBEdit1"_s) << k;
    }
    EXPECT_EQ(tela->pedido().linhas().at(0).quantidade, Currency::fromInt(2));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Delete);
    EXPECT_TRUE(tela->pedido().vazio());
}

// An emptied price cell keeps the row's price, whether the user may sell
// below the minimum or only down to it.
TEST_P(DireitosDaOticaTest, AnEmptiedPriceCellKeepsTheRowsPrice)
{
    enum { cPreco = 8 };
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 70 WHERE CDITEM = 102"_s);
    for (bool abaixo : {true, false}) {
        QStringList direitos{u"Vendas1"_s, u"PedidodeVendasAlterarPreos1"_s};
        if (abaixo)
            direitos << u"Venderabaixodopreomnimo1"_s;
        dar(direitos);
        sales::TF_VendasOtica &t = abrir();
        incluirPeloCodigo("102");
        ASSERT_EQ(t.pedido().linhas().size(), 1);
        digitarNaCelula(0, cPreco, u"75,5"_s);
        ASSERT_EQ(t.pedido().linhas().at(0).precpra, *Currency::parseInvariant(u"75.5"_s)) << abaixo;

        // Open the cell on its text, wipe it and put it down.
        auto *grade = campo<QTableView>("dbgven");
        grade->setFocus();
        const QModelIndex i = grade->model()->index(0, cPreco);
        grade->setCurrentIndex(i);
        grade->edit(i);
        QWidget *editor = t.focusWidget();
        ASSERT_NE(editor, grade) << abaixo;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(t.pedido().linhas().at(0).precpra, *Currency::parseInvariant(u"75.5"_s)) << abaixo;
        EXPECT_EQ(celula(0, cPreco), u"75,50"_s) << abaixo;
        EXPECT_EQ(t.pedido().totais().totpro, *Currency::parseInvariant(u"75.5"_s)) << abaixo;
    }
}

// The search's list: its columns, the result's local stock in the quantity,
// the stripes from the second row's white, red without general stock, green
// on promotion, the brand only with "Ver fabricante", and the description
// emptied when the item line is entered again.
TEST_P(DireitosDaOticaTest, TheSearchListsItsColumnsStripesAndColours)
{
    Session &s = db();
    s.command(u"UPDATE T_ITENS SET INIPROMO = ?, FINPROMO = ?, VLRPROMO_LOC = 95 WHERE CDITEM = 101"_s,
              {QDateTime(QDate(2024, 5, 1), QTime()), QDateTime(QDate(2024, 5, 31), QTime())});
    s.command(u"UPDATE T_ITENS SET QTEMBITEM = 6 WHERE CDITEM = 102"_s);
    s.command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 102"_s);
    s.command(u"UPDATE T_ITENS SET NEGATIVO = 'S' WHERE CDITEM = 102"_s);
    for (bool fabricante : {false, true}) {
        dar(fabricante ? QStringList{u"Vendas1"_s, u"PedidodeVendasVerfabricante1"_s} : QStringList{u"Vendas1"_s});
        abrir();
        pesquisarLentes();
        ASSERT_TRUE(tela->modoPesq());
        auto *grade = campo<QTableView>("dbgven");
        auto *m = grade->model();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{u"Emp"_s, u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Und"_s, u"Embalag"_s,
                                        u"Preço"_s, u"Saldo Loc"_s, u"Saldo Loc"_s, u"Qtd Cheg"_s, u"Em Ped"_s,
                                        u"Disp Local"_s}));
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(celula(0, 3), fabricante ? u"ZEISS"_s : u" - "_s);
        EXPECT_EQ(celula(0, 6), u"95,00"_s) << "the promotional price of the customer's column";
        EXPECT_EQ(celula(0, 7), u"4"_s);
        EXPECT_EQ(celula(0, 8), u"4"_s);
        EXPECT_EQ(celula(1, 5), u"6"_s);
        EXPECT_EQ(campo("DBEdit190")->text(), u"4"_s) << "the quantity shows the result's local stock";
        EXPECT_EQ(m->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 192, 192));
        EXPECT_EQ(m->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        EXPECT_EQ(m->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkGreen));
        EXPECT_EQ(m->index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        EXPECT_EQ(grade->palette().color(QPalette::Highlight), QColor(0, 0, 128));
        EXPECT_EQ(grade->palette().color(QPalette::HighlightedText), QColor(Qt::white));
        if (!fabricante) {
            // "R", "E" and space open the item's reservations, its sales
            // between orders and its stock per company.
            QStringList abertas;
            QStringList entrePedidos;
            for (Qt::Key k : {Qt::Key_R, Qt::Key_E, Qt::Key_Space}) {
                guarda.expect([&abertas, &entrePedidos](QWidget *w) {
                    abertas << (w->objectName().isEmpty() ? w->windowTitle() : w->objectName());
                    if (auto *e = dynamic_cast<sales::TFrmItensEntrePedidos *>(w))
                        entrePedidos << e->lblCodigo->text() << e->lblDescricao->text();
                    w->close();
                });
                QTest::keyClick(grade, k);
                QApplication::processEvents();
            }
            EXPECT_EQ(abertas,
                      (QStringList{u"TF_ReservaDaOtica"_s, u"TFrmItensEntrePedidos"_s, u"TF_PropItens"_s}));
            // The sales between orders of the current result: its code in six digits.
            const int atual = grade->currentIndex().row();
            EXPECT_EQ(entrePedidos, (QStringList{m->index(atual, 1).data().toString().rightJustified(6, u'0'),
                                                 u" - "_s + m->index(atual, 2).data().toString()}));
            EXPECT_TRUE(tela->modoPesq());
        }
        // Esc: the quantity is no longer a result's stock; a quantity left
        // then changes no row.
        tecla("dbgven", Qt::Key_Escape);
        EXPECT_FALSE(tela->modoPesq());
        EXPECT_TRUE(campo("DBEdit190")->text().isEmpty()) << campo("DBEdit190")->text().toStdString();
    }
    // Nothing found: the message, and the description keeps the focus.
    caixas.clear();
    digitar("DBEdit187", u"xyz"_s);
    tecla("DBEdit187", Qt::Key_Return);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Produto não encontrado! Pode está inativo ou indisponível para venda.\nVerifique o Cadastro!"_s});
    EXPECT_FALSE(tela->modoPesq());
    EXPECT_EQ(focado(), u"DBEdit187"_s);
    // Added from the search, the description shows the row's; entering the
    // item code again empties it, Right in it brings the search back.
    pesquisarLentes();
    QTest::keyClick(campo<QTableView>("dbgven"), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(tela->pedido().linhas().size(), 1);
    EXPECT_EQ(campo("DBEdit187")->text(), u"LENTE MULTIFOCAL"_s);
    campo("DBEdit1")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(campo("DBEdit187")->text().isEmpty());
    tecla("DBEdit187", Qt::Key_Right);
    EXPECT_EQ(campo("DBEdit187")->text(), u"LENTE"_s);
}

// The store-credit type is offered by the credit the customer has under its
// own company; the caption tells the credit of every company.
TEST_P(DireitosDaOticaTest, TheStoreCreditTypeFollowsTheCreditOfTheCustomersCompany)
{
    Session &s = db();
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (4, 'CREDITO LOJA', 'S', 'S')"_s);
    s.command(u"UPDATE T_CONFIG SET CODPGSALDO = 4"_s);
    s.command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, STATUS, VALOR) VALUES (1, 50, 3, 'C', 80)"_s);
    abrir();
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(tela->windowTitle(), u"MARIA DA SILVA                .::   Possui um Saldo de R$ 80,00   ::."_s);
    EXPECT_EQ(itens("dbtipo"), QStringList{u"01-DINHEIRO"_s}) << "her credit is under another company";
    s.command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, STATUS, VALOR) VALUES (1, 50, 1, 'C', 30)"_s);
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(tela->windowTitle(), u"MARIA DA SILVA                .::   Possui um Saldo de R$ 110,00   ::."_s);
    EXPECT_EQ(itens("dbtipo"), (QStringList{u"04-CREDITO LOJA"_s, u"01-DINHEIRO"_s}));
}

// The condition and type lists are rebuilt as the combos are entered and
// left, whichever way an entry was chosen; "Confirma" concludes on any key,
// F3 there goes to the item code and Tab moves on.
TEST_P(DireitosDaOticaTest, TheCombosFollowTheConditionAndConfirmaTakesAnyKey)
{
    Session &s = db();
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (2, 'BOLETO 30', 'N', 'N')"_s);
    s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC) VALUES (2, 30, 1)"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD, DUP_POR_PARCCND, QUITPG) VALUES "
              "(2, 'DUPLICATA', 'S', 'S', 'P', 'S')"_s);
    abrir();
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(itens("dbprazo"), (QStringList{u"001 - A VISTA"_s, u"002 - BOLETO 30"_s}));
    EXPECT_EQ(itens("dbtipo"), QStringList{u"01-DINHEIRO"_s});
    // Chosen by the mouse, left by Tab: the condition's plan gives its types.
    auto *prazo = campo<QComboBox>("dbprazo");
    prazo->setFocus();
    prazo->setCurrentIndex(prazo->findText(u"002 - BOLETO 30"_s));
    QTest::keyClick(prazo, Qt::Key_Tab);
    EXPECT_EQ(focado(), u"dbtipo"_s);
    EXPECT_EQ(itens("dbtipo"), QStringList{u"02-DUPLICATA"_s});
    // A condition registered meanwhile is offered on the next entry; the choice stays.
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (3, 'CHEQUE', 'N', 'N')"_s);
    prazo->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(itens("dbprazo"), (QStringList{u"001 - A VISTA"_s, u"002 - BOLETO 30"_s, u"003 - CHEQUE"_s}));
    EXPECT_EQ(prazo->currentText(), u"002 - BOLETO 30"_s);

    auto *confirma = campo<QPushButton>("bt_Concluir");
    confirma->setFocus();
    caixas.clear();
    QTest::keyClick(confirma, Qt::Key_Tab);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    confirma->setFocus();
    QTest::keyClick(confirma, Qt::Key_A);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o Vendedor."_s});
    EXPECT_EQ(focado(), u"cbvende"_s);
    confirma->setFocus();
    QTest::keyClick(confirma, Qt::Key_F3);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
}

// Selling by requisition between stores: the quantity comes from the
// dialog, one row per store asked (2 here, 1 from the distribution centre),
// "Sair" adds nothing. An item with a complement asks for it and carries it
// after its description, so it may be added twice.
TEST_P(DireitosDaOticaTest, RequisitionRowsPerStoreAndItemsWithAComplement)
{
    Session &s = db();
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DEEMP, APELIDO, ESTEMP, CD) VALUES (3, 'CD', 'OTICA CD', 'CD', 'SP', 'S')"_s);
    if (s.scalar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDEMP = 3 AND CDITEM = 101"_s).toInt() == 0)
        s.command(u"INSERT INTO T_SALDOIT (CDITEM, EMPITEM, CDEMP, SALDO) VALUES (101, 1, 3, 6)"_s);
    else
        s.command(u"UPDATE T_SALDOIT SET SALDO = 6 WHERE CDEMP = 3 AND CDITEM = 101"_s);
    contexto.config.SetREQVENDASN(u"S"_s);
    struct Caso
    {
        const char *nome;
        bool sair;
        QList<std::pair<qint64, int>> linhas;   // store, quantity
    } casos[] = {
        {"two from this store, one from the centre", false, {{1, 2}, {3, 1}}},
        {"Sair asks nothing of any store", true, {}},
    };
    for (const Caso &c : casos) {
        sales::TF_VendasOtica &t = abrir();
        EXPECT_TRUE(campo("DBEdit190")->isReadOnly()) << c.nome;
        int lojas = 0;
        guarda.expect([&](QWidget *w) {
            auto *req = dynamic_cast<stock::TF_ReqVendas *>(w);
            ASSERT_NE(req, nullptr) << w->objectName().toStdString();
            lojas = int(req->Lojas().size());
            if (c.sair) {
                req->btSair->click();
                return;
            }
            req->DigitarQuantidade(0, u"2"_s);
            req->DigitarQuantidade(1, u"1"_s);
            req->btOk->click();
        });
        incluirPeloCodigo("101");
        EXPECT_EQ(lojas, 2) << c.nome;
        QList<std::pair<qint64, int>> lidas;
        for (const auto &l : t.pedido().linhas())
            lidas << std::pair{l.cdemp, int(l.quantidade.toDouble())};
        EXPECT_EQ(lidas, c.linhas) << c.nome;
    }

    contexto.config.SetREQVENDASN(u"N"_s);
    s.command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 102"_s);
    sales::TF_VendasOtica &t = abrir();
    for (const char *complemento : {"GRAU 2", "GRAU 3", "GRAU 3"}) {
        digitar("DBEdit187", u"lente solar"_s);
        tecla("DBEdit187", Qt::Key_Return);
        ASSERT_TRUE(t.modoPesq());
        QStringList perguntas;
        guarda.expect([&](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            perguntas << d->windowTitle() << d->labelText();
            d->setTextValue(QString::fromLatin1(complemento));
            d->accept();
        });
        caixas.clear();
        QTest::keyClick(campo<QTableView>("dbgven"), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(perguntas, (QStringList{u"Complemento do Item"_s, u"Máximo 48 letras"_s}));
        if (t.modoPesq())
            tecla("dbgven", Qt::Key_Escape);
    }
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    EXPECT_EQ(t.pedido().linhas().at(0).deitem, u"LENTE SOLAR GRAU 2"_s);
    EXPECT_EQ(t.pedido().linhas().at(1).deitem, u"LENTE SOLAR GRAU 3"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este item encontra-se na lista."_s}) << "the same complement twice";
}

// A blocked customer (no credit limit) is offered the conditions allowed to
// blocked customers and those without plan, and, unless the user is an
// administrator, the types of defaulters; the right to sell to blocked
// customers and the representative mode offer every condition.
TEST_P(DireitosDaOticaTest, ABlockedCustomerIsOfferedWhatTheRightsAllow)
{
    Session &s = db();
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (2, 'BOLETO 30', 'N', 'N')"_s);
    s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC) VALUES (2, 30, 1)"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (3, 'CHEQUE', 'S', 'N')"_s);
    s.command(u"UPDATE T_CLI SET MSNVEND = 'SO A VISTA' WHERE CDCLI = 60"_s);
    struct Caso
    {
        const char *nome;
        QStringList direitos;
        bool administrador, representante;
        QStringList condicoes, tipos;
    } casos[] = {
        {"a seller", {u"Vendas1"_s}, false, false, {u"001 - A VISTA"_s}, {u"01-DINHEIRO"_s}},
        {"with the right to sell to blocked customers", {u"Vendas1"_s, u"Venderaclientesbloqueados1"_s}, false,
         false, {u"001 - A VISTA"_s, u"002 - BOLETO 30"_s}, {u"01-DINHEIRO"_s}},
        {"in representative mode", {u"Vendas1"_s}, false, true, {u"001 - A VISTA"_s, u"002 - BOLETO 30"_s},
         {u"01-DINHEIRO"_s}},
        {"an administrator", {}, true, false, {u"001 - A VISTA"_s, u"002 - BOLETO 30"_s},
         {u"03-CHEQUE"_s, u"01-DINHEIRO"_s}},
    };
    for (const Caso &c : casos) {
        dar(c.direitos, c.administrador);
        contexto.sessao.RepreSN = c.representante;
        abrir();
        caixas.clear();
        digitar("DBEdit180", u"60"_s);
        tecla("DBEdit180", Qt::Key_Return);
        EXPECT_EQ(campo<QLabel>("Panel7")->text(), u"Bloqueado Para Faturamento"_s) << c.nome;
        EXPECT_EQ(campo<QLabel>("Panel7")->palette().color(QPalette::Window), QColor(Qt::red)) << c.nome;
        EXPECT_EQ(caixas.texts(), QStringList{u"\nAVISO AO VENDEDOR\n\nSO A VISTA"_s}) << c.nome;
        EXPECT_EQ(itens("dbprazo"), c.condicoes) << c.nome;
        EXPECT_EQ(itens("dbtipo"), c.tipos) << c.nome;
    }
    contexto.sessao.RepreSN = false;
    dar({u"Vendas1"_s});
    abrir();
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(campo<QLabel>("Panel7")->palette().color(QPalette::Window), QColor(128, 255, 128));
    EXPECT_EQ(itens("dbprazo"), (QStringList{u"001 - A VISTA"_s, u"002 - BOLETO 30"_s}));
}

// The prescription typed opens in "Dados da Receita"; an unknown number
// empties it; with no customer code nothing is read.
TEST_P(DireitosDaOticaTest, ThePrescriptionTypedIsShownOrEmptied)
{
    const auto mostra = [this](const QString &texto) {
        for (const QLabel *l : campo<QWidget>("GroupBox1")->findChildren<QLabel *>())
            if (l->text() == texto)
                return true;
        return false;
    };
    abrir();
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    digitar("DBEdit3", u"7"_s);
    tecla("DBEdit3", Qt::Key_Return);
    EXPECT_EQ(texto("lente00"), u"1,25"_s);
    EXPECT_EQ(texto("lente01"), u"0,00"_s);
    EXPECT_TRUE(mostra(u"DR. OLHO"_s));
    EXPECT_TRUE(mostra(u"01"_s)) << "the store in two digits";
    digitar("DBEdit3", u"999"_s);
    tecla("DBEdit3", Qt::Key_Return);
    EXPECT_EQ(texto("lente00"), QString());
    EXPECT_FALSE(mostra(u"DR. OLHO"_s));
    campo("DBEdit180")->clear();
    tecla("DBEdit180", Qt::Key_Return);
    digitar("DBEdit3", u"7"_s);
    tecla("DBEdit3", Qt::Key_Return);
    EXPECT_EQ(texto("lente00"), QString()) << "no customer, nothing read";
}

// With the requisition between stores, an item already on the order, or
// without the stock it needs, is refused with its message before the stores
// are asked for it, typed by its code or taken from the search.
TEST_P(DireitosDaOticaTest, TheRequisitionRefusesWhatTheOrderWouldRefuse)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 102"_s);
    contexto.config.SetREQVENDASN(u"S"_s);
    sales::TF_VendasOtica &t = abrir();
    int pedidas = 0;
    guarda.expect([&](QWidget *w) {
        auto *req = dynamic_cast<stock::TF_ReqVendas *>(w);
        ASSERT_NE(req, nullptr) << w->objectName().toStdString();
        ++pedidas;
        req->DigitarQuantidade(0, u"2"_s);
        req->btOk->click();
    });
    incluirPeloCodigo("101");
    ASSERT_EQ(pedidas, 1);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    struct Caso
    {
        const char *nome;
        const char *codigo; // typed in the item code; empty: searched by this description
        const char *descricao;
        QString mensagem;
    } casos[] = {
        {"the same code again", "101", "", u"Este item ja encontra-se na lista."_s},
        {"an item without stock", "102", "", u"Este Item não pode ser vendido sem saldo no estoque!!!"_s},
        {"the same item from the search", "", "lente multifocal", u"Este item encontra-se na lista."_s},
        {"an item without stock from the search", "", "lente solar",
         u"Este Item não pode ser vendido sem saldo no estoque!!!"_s},
    };
    for (const Caso &c : casos) {
        caixas.clear();
        if (*c.codigo) {
            incluirPeloCodigo(c.codigo);
        } else {
            digitar("DBEdit187", QString::fromLatin1(c.descricao));
            tecla("DBEdit187", Qt::Key_Return);
            ASSERT_TRUE(t.modoPesq()) << c.nome;
            tecla("dbgven", Qt::Key_Return);
        }
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(guarda.unexpectedCount(), 0) << c.nome << ": the stores were asked";
        ASSERT_EQ(t.pedido().linhas().size(), 1) << c.nome;
        EXPECT_EQ(t.pedido().linhas().at(0).quantidade, Currency::fromInt(2)) << c.nome;
        if (t.modoPesq())
            tecla("dbgven", Qt::Key_Escape);
    }
}

// With the requisition between stores, a found item that takes a
// complement carries it in the row of each store asked.
TEST_P(DireitosDaOticaTest, TheRequisitionRowsOfAFoundItemKeepItsComplement)
{
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 102"_s);
    contexto.config.SetREQVENDASN(u"S"_s);
    sales::TF_VendasOtica &t = abrir();
    digitar("DBEdit187", u"lente solar"_s);
    tecla("DBEdit187", Qt::Key_Return);
    ASSERT_TRUE(t.modoPesq());
    guarda.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr) << w->objectName().toStdString();
        d->setTextValue(u"GRAU 2"_s);
        d->accept();
    });
    guarda.expect([](QWidget *w) {
        auto *req = dynamic_cast<stock::TF_ReqVendas *>(w);
        ASSERT_NE(req, nullptr) << w->objectName().toStdString();
        req->DigitarQuantidade(0, u"2"_s);
        req->btOk->click();
    });
    QTest::keyClick(campo<QTableView>("dbgven"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ(t.pedido().linhas().at(0).deitem, u"LENTE SOLAR GRAU 2"_s);
    EXPECT_EQ(t.pedido().linhas().at(0).quantidade, Currency::fromInt(2));
}

// An unknown customer code answered "Sim" opens the customer search; the
// customer taken there is in the code, with the focus on it, and is loaded
// when the code is left.
TEST_P(DireitosDaOticaTest, AnUnknownCustomerAnsweredSimOpensTheSearch)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    int buscas = 0;
    guarda.expect([&](QWidget *w) {
        auto *d = dynamic_cast<sales::TF_PesquisaCliente *>(w);
        ASSERT_NE(d, nullptr) << w->objectName().toStdString();
        ++buscas;
        d->codigo = 50;
        d->accept();
    });
    digitar("DBEdit180", u"999"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código inválido, para procurar click OK"_s});
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(campo("DBEdit180")->text(), u"50"_s);
    EXPECT_EQ(focado(), u"DBEdit180"_s);
    // The search closed, the window manager gives the order screen back its activation.
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(campo("nomecli")->text(), u"MARIA DA SILVA"_s);
    EXPECT_EQ(campo<QLabel>("Panel7")->text(), u"Liberado Para Faturamento"_s);
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// F2 in a customer code that holds an unknown code, or a click on the "F2"
// button, opens the search once: the search's window taking the keyboard,
// or the button, is no leaving of the code.
TEST_P(DireitosDaOticaTest, F2InAnUnknownCustomerCodeOpensOneSearch)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    int buscas = 0;
    QStringList caixasNaBusca;
    const auto buscar = [&](QWidget *w) {
        auto *d = dynamic_cast<sales::TF_PesquisaCliente *>(w);
        ASSERT_NE(d, nullptr) << w->objectName().toStdString();
        ++buscas;
        caixasNaBusca = caixas.texts();
        d->reject();
    };
    QLineEdit *codigo = campo("DBEdit180");
    for (bool botao : {false, true}) {
        buscas = 0;
        caixasNaBusca.clear();
        caixas.clear();
        caixas.answer(u"Sim"_s);
        guarda.expect(buscar);
        guarda.expect(buscar);
        codigo->setFocus();
        codigo->selectAll();
        QTest::keyClicks(codigo, u"999"_s);
        // The "F2" button beside the code, clicked, does what the key does.
        if (botao)
            QTest::mouseClick(campo<QPushButton>("SpeedButton14"), Qt::LeftButton);
        else
            QTest::keyClick(codigo, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(buscas, 1) << botao;
        EXPECT_TRUE(caixasNaBusca.isEmpty()) << botao << caixasNaBusca.join(u"|"_s).toStdString();
        EXPECT_EQ(codigo->text(), u"999"_s) << botao;
        QApplication::setActiveWindow(&t);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    }
}

// The prescription lookup, by F2 in the field and by its button, offers the
// customer's own prescriptions with their four columns; the number chosen
// goes into the field and is shown on leaving it, a cancelled lookup
// changes nothing, and the focus is back in the field either way.
TEST_P(DireitosDaOticaTest, ThePrescriptionLookupOffersTheCustomersOwn)
{
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR, ESFE_LOD) VALUES (8, 50, 1, 'DRA. VISTA', 2.5)"_s);
    for (bool botao : {false, true}) {
        abrir();
        digitar("DBEdit180", u"50"_s);
        tecla("DBEdit180", Qt::Key_Return);
        const auto procurar = [&] {
            dialogos.pedidos.clear();
            campo("DBEdit3")->setFocus();
            if (botao)
                campo<QPushButton>("SpeedButton1")->click();
            else
                tecla("DBEdit3", Qt::Key_F2);
            QApplication::processEvents();
        };
        dialogos.resposta = u"8"_s;
        procurar();
        ASSERT_EQ(dialogos.pedidos.size(), 1) << botao;
        const shell::PedidoDeConsulta &p = dialogos.pedidos.at(0);
        EXPECT_EQ(p.tabela, u"t_receitas"_s);
        EXPECT_EQ(p.campos, (QStringList{u"autocod"_s, u"datamov"_s, u"horamov"_s, u"numloja"_s}));
        EXPECT_EQ(p.titulos, (QStringList{u"Receita No."_s, u"Data"_s, u"Hora"_s, u"Loja"_s}));
        EXPECT_EQ(p.campoRetorno, u"autocod"_s);
        ASSERT_EQ(p.filtros.size(), 1);
        EXPECT_EQ(p.filtros.at(0).coluna, u"codcli"_s);
        EXPECT_EQ(p.filtros.at(0).valor.toLongLong(), 50);
        EXPECT_EQ(campo("DBEdit3")->text(), u"8"_s) << botao;
        EXPECT_EQ(focado(), u"DBEdit3"_s) << botao;
        tecla("DBEdit3", Qt::Key_Return);
        EXPECT_EQ(texto("lente00"), u"2,50"_s) << botao;

        dialogos.resposta.clear();
        procurar();
        EXPECT_EQ(dialogos.pedidos.size(), 1) << botao;
        EXPECT_EQ(campo("DBEdit3")->text(), u"8"_s) << "a cancelled lookup changed the number";
        EXPECT_EQ(focado(), u"DBEdit3"_s) << botao;
    }
}

// Typed by its code: an unknown code, the same item twice and an item
// without stock that may not be sold without it are refused with their
// messages; the right to see every stock lets the last one in.
TEST_P(DireitosDaOticaTest, AnItemTypedByItsCodeIsRefusedWithItsMessage)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 102"_s);
    for (bool todosOsSaldos : {false, true}) {
        dar(todosOsSaldos ? QStringList{u"Vendas1"_s, u"PedidodeVendasVertodosossaldosestoque1"_s}
                          : QStringList{u"Vendas1"_s});
        sales::TF_VendasOtica &t = abrir();
        caixas.clear();
        incluirPeloCodigo("999");
        incluirPeloCodigo("101");
        incluirPeloCodigo("101");
        EXPECT_EQ(focado(), u"DBEdit1"_s);
        incluirPeloCodigo("102");
        const QStringList esperadas{u"Produto não cadastrado ou não está disponível pra venda!"_s,
                                    u"Este item ja encontra-se na lista."_s};
        EXPECT_EQ(caixas.texts().mid(0, 2), esperadas) << caixas.texts().join(u"|"_s).toStdString();
        // With the right the row goes in, and the stock analysis of the
        // posted row then takes it out again with its own message.
        ASSERT_EQ(caixas.texts().size(), 3) << caixas.texts().join(u"|"_s).toStdString();
        if (todosOsSaldos)
            EXPECT_TRUE(caixas.texts().at(2).startsWith(u"3-Não Existe Saldo Disponível Para Este Item!"_s));
        else
            EXPECT_EQ(caixas.texts().at(2), u"Este Item não pode ser vendido sem saldo no estoque!!!"_s);
        EXPECT_EQ(t.pedido().linhas().size(), 1);
    }
    // A code left by Tab is looked up as by Enter.
    sales::TF_VendasOtica &t = abrir();
    digitar("DBEdit1", u"101"_s);
    QTest::keyClick(campo("DBEdit1"), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ(t.pedido().linhas().at(0).cditem, 101);
    EXPECT_EQ(focado(), u"DBEdit190"_s);
}

// What is typed in the grid is what is recorded, and the order carries the
// station's address.
TEST_P(DireitosDaOticaTest, TheOrderRecordsWhatTheGridTookAndTheStationsAddress)
{
    const QString ip = IpLocal();
    ASSERT_FALSE(ip.isEmpty());
    sales::TF_VendasOtica &t = abrir();
    clienteMariaVendidoPorAna();
    incluirPeloCodigo("101");
    digitarNaCelula(0, 7, u"3"_s);
    digitarNaCelula(0, 8, u"95.5"_s);
    digitar("wsenha", u"segredo9"_s);
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    campo<QPushButton>("bt_Concluir")->click();
    ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = 1 AND QTDESOL_IV = 3"_s).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = 1"_s)),
              *Currency::parseInvariant(u"95.5"_s));
    EXPECT_EQ(db().scalar(u"SELECT IP FROM T_VENDAS WHERE NRVEN_V = 1"_s).toString().trimmed(), ip);
    // The screen is a new order again: the consumer, no rows, the first
    // delivery day, the bare caption.
    EXPECT_TRUE(t.pedido().vazio());
    EXPECT_EQ(campo<QTableView>("dbgven")->model()->rowCount(), 0);
    EXPECT_EQ(campo("DBEdit180")->text(), u"1"_s);
    EXPECT_EQ(campo("nomecli")->text(), u"CONSUMIDOR"_s);
    EXPECT_EQ(campo<QDateEdit>("przEnt")->date(), QDate(2024, 5, 13));
    EXPECT_EQ(t.windowTitle(), u".:: Pedidos de Venda"_s);
    EXPECT_EQ(campo<QLabel>("qtditem")->text(), u"00"_s);
}

// A customer registered under another company than the one selling: the
// store-credit type follows the credit under the customer's own company,
// not the selling one's.
TEST_P(DireitosDaOticaTest, TheStoreCreditTypeIsTheCustomersCompanysNotTheSellers)
{
    Session &s = db();
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (4, 'CREDITO LOJA', 'S', 'S')"_s);
    s.command(u"UPDATE T_CONFIG SET CODPGSALDO = 4"_s);
    s.command(u"UPDATE T_CLI SET CDEMP = 3 WHERE CDCLI = 50"_s);
    struct Caso
    {
        int empcli;
        QStringList tipos;
    };
    for (const Caso &c : {Caso{3, {u"04-CREDITO LOJA"_s, u"01-DINHEIRO"_s}}, Caso{1, {u"01-DINHEIRO"_s}}}) {
        s.command(u"DELETE FROM T_DEBCRECLI"_s);
        s.command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, STATUS, VALOR) VALUES (1, 50, ?, 'C', 80)"_s,
                  {c.empcli});
        abrir();
        digitar("DBEdit180", u"50"_s);
        tecla("DBEdit180", Qt::Key_Return);
        EXPECT_EQ(itens("dbtipo"), c.tipos) << "credit under company " << c.empcli;
    }
}

VX_DB_TEST_SUITE(DireitosDaOticaTest);

} // namespace
} // namespace vx::test
