// The keys of the product formulation dialog, typed by real key events on
// the offscreen platform, a row per field: Enter in the code moves on (and,
// with a code, leaving it looks the raw material up), Enter in the
// description moves on before it searches, the quantity and the price move
// on, the price takes the point as its comma and refuses a letter with why.
// The dialog reads nothing itself: its lookups are given to it.

#include "sales/forms/TF_CompItem.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using sales::pedidos::Decimal;

sales::pedidos::ItemDaConsulta MateriaPrima(int codigo, const QString &descricao)
{
    sales::pedidos::ItemDaConsulta q;
    q.cditem = codigo;
    q.empitem = 1;
    q.deitem = descricao;
    q.unditem = u"KG"_s;
    q.MatPrima = u"S"_s;
    q.negativo = u"S"_s;
    q.qtdeSol = Decimal::fromDouble(50);
    q.preco = Decimal::fromDouble(2);
    q.precomin = Decimal::fromDouble(1);
    return q;
}

class TeclasDaFormulacaoTest : public GuiTest
{
protected:
    std::unique_ptr<sales::TF_CompItem> abrir()
    {
        sales::FontesDaFormulacao fontes;
        fontes.localizar = [](const QString &codigo, int) {
            return codigo == u"16"_s ? MateriaPrima(16, u"SAL"_s) : sales::pedidos::ItemDaConsulta{};
        };
        fontes.pesquisar = [](const QString &texto) {
            QList<sales::pedidos::ItemDaConsulta> r;
            if (texto.trimmed() == u"SALS"_s)
                r << MateriaPrima(17, u"SALSA"_s);
            return r;
        };
        auto d = std::make_unique<sales::TF_CompItem>(std::move(fontes), sales::pedidos::DireitosDaFormulacao{},
                                                      true, 1);
        d->Preparar({}, u"CESTA"_s, u"UN"_s, {1});
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
};

TEST_F(TeclasDaFormulacaoTest, EnterMovesOnLooksUpAndTakesThePrice)
{
    std::unique_ptr<sales::TF_CompItem> d = abrir();
    const QString naoEncontrado =
        u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s;
    const QString soNumeros = u"\rInforme somente números ou a vírgula!"_s;
    ConferirLinhas(d.get(), dialogs(),
                   {
                       {.regra = "Enter in an empty description with nothing searched before moves on",
                        .controle = u"DBEdit2"_s, .foco = u"DBEdit4"_s},
                       {.regra = "Enter in an empty code moves on to the description", .controle = u"DBEdit1"_s,
                        .foco = u"DBEdit2"_s},
                       {.regra = "a code not found says so, back to the code", .controle = u"DBEdit1"_s,
                        .digitado = u"99"_s, .foco = u"DBEdit1"_s, .mensagens = {naoEncontrado}},
                       {.regra = "a code found: on to its quantity", .controle = u"DBEdit1"_s,
                        .digitado = u"16"_s, .foco = u"DBEdit4"_s},
                       {.regra = "the quantity moves on to the price", .controle = u"DBEdit4"_s,
                        .digitado = u"2"_s, .foco = u"DBEdit5"_s},
                       {.regra = "a letter in the price is refused with why", .controle = u"DBEdit5"_s,
                        .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {soNumeros}},
                       {.regra = "a point in the price is its comma; Enter posts and goes back to the code",
                        .controle = u"DBEdit5"_s, .digitado = u"1.5"_s, .foco = u"DBEdit1"_s, .texto = u"1,5"_s},
                       {.regra = "a description not found says so, back to the code", .controle = u"DBEdit2"_s,
                        .digitado = u"XYZ"_s, .foco = u"DBEdit1"_s, .mensagens = {naoEncontrado}},
                       {.regra = "a description found: the results take the keys", .controle = u"DBEdit2"_s,
                        .digitado = u"SALS"_s, .foco = u"DBGrid1"_s},
                       {.regra = "Enter on a result takes it: on to its quantity", .controle = u"DBGrid1"_s,
                        .foco = u"DBEdit4"_s},
                   });
    ASSERT_EQ(d->formula().size(), 1);
    EXPECT_EQ(d->formula().first().cditem, 16);
    EXPECT_EQ(d->formula().first().qtde, Decimal::fromDouble(2));
    EXPECT_EQ(d->formula().first().preco, Decimal::fromDouble(1.5));
}

// A raw material taken from the search keeps the list and promotional
// prices the search found and its registered minimum price, even 0; taken
// by its code, those two prices are rounded to cents and a minimum of 0
// becomes 0,01. Each path is typed by its keys: the code and Enter, the
// description, Enter and "2" (the minimum price) or Enter (the price).
TEST_F(TeclasDaFormulacaoTest, TheSearchKeepsThePricesItFoundTheCodeRoundsThemAndFloorsTheMinimum)
{
    const auto numero = [](const char16_t *t) { return *sales::pedidos::LerNumeroDigitado(QString::fromUtf16(t)); };
    const auto pimenta = [&](int codigo) {
        sales::pedidos::ItemDaConsulta q = MateriaPrima(codigo, u"PIMENTA"_s);
        q.preco = numero(u"2,3456");
        q.precomin = Decimal();
        q.Precopromo = numero(u"1,2345");
        return q;
    };
    sales::FontesDaFormulacao fontes;
    fontes.localizar = [&](const QString &codigo, int) { return pimenta(codigo.toInt()); };
    fontes.pesquisar = [&](const QString &texto) {
        return QList<sales::pedidos::ItemDaConsulta>{pimenta(texto.trimmed() == u"PIMENTA DO REINO"_s ? 20 : 19)};
    };
    sales::TF_CompItem d(std::move(fontes), sales::pedidos::DireitosDaFormulacao{}, true, 1);
    d.Preparar({}, u"CESTA"_s, u"UN"_s, {1});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    dialogs().setDefaultAnswer(u"OK"_s);
    const auto postar = [&] {
        ASSERT_EQ(QApplication::focusWidget(), d.DBEdit4);
        QTest::keyClick(d.DBEdit4, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), d.DBEdit5);
        QTest::keyClick(d.DBEdit5, Qt::Key_Return);
    };
    d.DBEdit1->setFocus();
    d.DBEdit1->setText(u"18"_s);
    QTest::keyClick(d.DBEdit1, Qt::Key_Return);
    postar();
    for (const auto &[texto, tecla] : {std::pair{u"PIMENTA"_s, Qt::Key_2}, std::pair{u"PIMENTA DO REINO"_s, Qt::Key_Return}}) {
        d.DBEdit2->setFocus();
        d.DBEdit2->setText(texto);
        QTest::keyClick(d.DBEdit2, Qt::Key_Return);
        ASSERT_TRUE(d.EmPesquisa()) << texto.toStdString();
        QTest::keyClick(d.DBGrid1, tecla);
        postar();
    }
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u" | "_s).toStdString();
    ASSERT_EQ(d.formula().size(), 3);
    const struct
    {
        const char *como;
        int cditem;
        const char16_t *preco, *lista, *promocao, *minimo;
    } casos[] = {
        {"by its code", 18, u"2,3456", u"2,35", u"1,23", u"0,01"},
        {"from the search at its minimum price", 19, u"0", u"2,3456", u"1,2345", u"0"},
        {"from the search at its price", 20, u"2,3456", u"2,3456", u"1,2345", u"0"},
    };
    for (qsizetype k = 0; k < 3; ++k) {
        const auto &c = casos[k];
        SCOPED_TRACE(c.como);
        const sales::pedidos::LinhaDaFormula &l = d.formula().at(k);
        EXPECT_EQ(l.cditem, c.cditem);
        EXPECT_EQ(l.preco, numero(c.preco));
        EXPECT_EQ(l.precven, numero(c.lista));
        EXPECT_EQ(l.precopromo, numero(c.promocao));
        EXPECT_EQ(l.precmin, numero(c.minimo));
    }
}

// The dialog's other keys, each on the controls it is given to: F2 toggles
// "(F2) Multiplicar pela Quantidade do Item Base" and F4 goes to "(F4)
// Concluir" from the code, the description and the grid; Down leaves the
// code for the grid without a lookup; Right in an empty description recalls
// the last text searched; in the grid F3 and "+" go to the code, Esc leaves
// the results for the code and Delete takes a formula row out; Esc in the
// code closes the dialog with the rows it holds.
TEST_F(TeclasDaFormulacaoTest, TheOtherKeysOnEachOfTheirControls)
{
    std::unique_ptr<sales::TF_CompItem> d = abrir();
    ASSERT_TRUE(d->CheckBox1->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{d->DBEdit1, d->DBEdit2, d->DBGrid1}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->setFocus();
        const bool antes = d->CheckBox1->isChecked();
        QTest::keyClick(w, Qt::Key_F2);
        EXPECT_NE(d->CheckBox1->isChecked(), antes);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F4);
        EXPECT_EQ(QApplication::focusWidget(), d->BitBtn1);
    }
    const auto tomar = [&](const QString &codigo) {
        d->DBEdit1->setFocus();
        d->DBEdit1->setText(codigo);
        QTest::keyClick(d->DBEdit1, Qt::Key_Return);
        QTest::keyClick(d->DBEdit4, Qt::Key_Return);
        QTest::keyClick(d->DBEdit5, Qt::Key_Return);
    };
    tomar(u"16"_s);
    ASSERT_EQ(d->formula().size(), 1);
    d->DBEdit1->setFocus();
    d->DBEdit1->setText(u"99"_s);
    QTest::keyClick(d->DBEdit1, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), d->DBGrid1);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << "no lookup: " << dialogs().texts().join(u" | "_s).toStdString();
    for (const auto tecla : {Qt::Key_F3, Qt::Key_Plus}) {
        d->DBGrid1->setFocus();
        QTest::keyClick(d->DBGrid1, tecla);
        EXPECT_EQ(QApplication::focusWidget(), d->DBEdit1) << tecla;
    }
    d->DBEdit2->setFocus();
    d->DBEdit2->setText(u"SALS"_s);
    QTest::keyClick(d->DBEdit2, Qt::Key_Return);
    ASSERT_TRUE(d->EmPesquisa());
    QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(d->EmPesquisa());
    EXPECT_EQ(QApplication::focusWidget(), d->DBEdit1);
    d->DBEdit2->setFocus();
    d->DBEdit2->clear();
    QTest::keyClick(d->DBEdit2, Qt::Key_Right);
    EXPECT_EQ(d->DBEdit2->text(), u"SALS"_s) << "the last text searched";
    d->DBGrid1->setFocus();
    d->DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(d->DBGrid1, Qt::Key_Delete);
    EXPECT_TRUE(d->formula().isEmpty());
    EXPECT_EQ(d->DBText2->text(), u"0,00"_s);
    tomar(u"16"_s);
    ASSERT_TRUE(d->isVisible());
    d->DBEdit1->setFocus();
    QTest::keyClick(d->DBEdit1, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible()) << "closed";
    EXPECT_EQ(d->formula().size(), 1) << "with the rows it holds";
}

// The grid's colours and the password release. In the results (drawn on
// $E6DBC8) a raw material without balance is red, one under its minimum
// stock green, one above it as the grid draws; in the formula a row whose
// minimum price is above its price (typed so with the right to sell below
// the minimum) is red. A raw material sold only with a password asks the
// release: refused, "A venda deste produto não foi autorizada!" and nothing
// is taken; released, it is taken.
TEST_F(TeclasDaFormulacaoTest, TheGridsColoursAndTheReleaseOfARawMaterialSoldWithAPassword)
{
    int pedidos = 0;
    bool libera = false;
    sales::FontesDaFormulacao fontes;
    fontes.localizar = [](const QString &codigo, int) {
        sales::pedidos::ItemDaConsulta q = MateriaPrima(codigo.toInt(), u"SAL"_s);
        q.liberadoComSenha = u"S"_s;
        return q;
    };
    fontes.pesquisar = [](const QString &) {
        QList<sales::pedidos::ItemDaConsulta> r;
        for (const int saldo : {0, 2, 10}) {
            sales::pedidos::ItemDaConsulta q = MateriaPrima(20 + saldo, u"SALSA"_s);
            q.qtdeSol = Decimal::fromInt(saldo);
            q.estmin = Decimal::fromInt(5);
            r << q;
        }
        return r;
    };
    fontes.liberarComSenha = [&] {
        ++pedidos;
        return libera;
    };
    sales::pedidos::DireitosDaFormulacao direitos;
    direitos.abaixoDoMinimo = true;
    sales::TF_CompItem d(std::move(fontes), direitos, true, 1);
    d.Preparar({}, u"CESTA"_s, u"UN"_s, {1});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    dialogs().setDefaultAnswer(u"OK"_s);
    const auto codigo = [&](const QString &c) {
        d.DBEdit1->setFocus();
        d.DBEdit1->setText(c);
        QTest::keyClick(d.DBEdit1, Qt::Key_Return);
    };
    codigo(u"16"_s);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(dialogs().texts(), QStringList{u"A venda deste produto não foi autorizada!"_s});
    EXPECT_EQ(QApplication::focusWidget(), d.DBEdit1);
    libera = true;
    codigo(u"16"_s);
    EXPECT_EQ(pedidos, 2);
    ASSERT_EQ(QApplication::focusWidget(), d.DBEdit4) << "released: on to its quantity";
    QTest::keyClick(d.DBEdit4, Qt::Key_Return);
    d.DBEdit5->setText(u"0,5"_s); // under its minimum of 1,00
    QTest::keyClick(d.DBEdit5, Qt::Key_Return);
    ASSERT_EQ(d.formula().size(), 1);
    EXPECT_EQ(d.formula().first().preco, *sales::pedidos::LerNumeroDigitado(u"0,5"_s));
    EXPECT_EQ(d.DBGrid1->item(0, 1)->foreground().color(), QColor(Qt::red)) << "under its minimum price";

    d.DBEdit2->setFocus();
    d.DBEdit2->setText(u"SALSA"_s);
    QTest::keyClick(d.DBEdit2, Qt::Key_Return);
    ASSERT_TRUE(d.EmPesquisa());
    EXPECT_NE(d.DBGrid1->styleSheet().indexOf(QColor(0xC8, 0xDB, 0xE6).name()), -1) << d.DBGrid1->styleSheet().toStdString();
    ASSERT_EQ(d.DBGrid1->rowCount(), 3);
    EXPECT_EQ(d.DBGrid1->item(0, 1)->foreground().color(), QColor(Qt::red)) << "no balance";
    EXPECT_EQ(d.DBGrid1->item(1, 1)->foreground().color(), QColor(Qt::darkGreen)) << "under its minimum stock";
    EXPECT_EQ(d.DBGrid1->item(2, 1)->foreground().style(), Qt::NoBrush) << "above it";
    QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(d.DBGrid1->styleSheet(), QString()) << "the formula on white again";
}

// Without a right to change prices the price field is passed by: Enter in
// the quantity posts the row at the raw material's price (2,00), whatever
// the field holds, and the grid's price cell cannot be typed; the quantity
// cell still can.
TEST_F(TeclasDaFormulacaoTest, WithoutTheRightToChangePricesThePriceIsPassedBy)
{
    sales::FontesDaFormulacao fontes;
    fontes.localizar = [](const QString &codigo, int) { return MateriaPrima(codigo.toInt(), u"SAL"_s); };
    sales::TF_CompItem d(std::move(fontes), sales::pedidos::DireitosDaFormulacao{}, false, 1);
    d.Preparar({}, u"CESTA"_s, u"UN"_s, {1});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(d.DBEdit5->isReadOnly());
    d.DBEdit1->setFocus();
    d.DBEdit1->setText(u"16"_s);
    QTest::keyClick(d.DBEdit1, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), d.DBEdit4);
    d.DBEdit5->setText(u"9"_s);
    d.DBEdit4->setText(u"3"_s);
    QTest::keyClick(d.DBEdit4, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.DBEdit1) << "posted: back to the code";
    ASSERT_EQ(d.formula().size(), 1);
    EXPECT_EQ(d.formula().first().qtde, Decimal::fromInt(3));
    EXPECT_EQ(d.formula().first().preco, Decimal::fromInt(2));
    ASSERT_EQ(d.DBGrid1->rowCount(), 1);
    EXPECT_TRUE(d.DBGrid1->item(0, 4)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(d.DBGrid1->item(0, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(u" | "_s).toStdString();
}

// The rules a formula row passes when it is posted, each right withheld
// and granted: a price-only-up user (not an administrator) cannot go below
// the list price (10,00); without "Pedido Vendas - Abaixo prço mínimo" the
// floor is the promotional price when it lies above 0 and below the
// minimum (8,00), else the minimum; an administrator passes both; a raw
// material that may not go negative ("N") is cut to its balance (5) and
// told so, a row of the standard formula (no mark) is not.
TEST(RegrasDaLinhaDaFormulacao, EachRuleOfAPostedRowWithItsRightsWithheldAndGranted)
{
    const auto n = [](const char16_t *t) { return *sales::pedidos::LerNumeroDigitado(QString::fromUtf16(t)); };
    const struct
    {
        const char *regra;
        bool soParaCima, abaixoDoMinimo, administrador;
        const char16_t *preco, *promocao, *minimo;
        const char16_t *status, *qtde;
        const char16_t *precoPostado, *qtdePostada;
        const char16_t *aviso;
    } casos[] = {
        {"only up: below the list price goes back to it", true, false, false, u"9", u"0", u"8", u"S", u"8", u"10", u"8", u""},
        {"only up: above the list price stays", true, false, false, u"12", u"0", u"8", u"S", u"8", u"12", u"8", u""},
        {"only up, then the minimum above the list price", true, false, false, u"9", u"0", u"12", u"S", u"8", u"12", u"8", u""},
        {"only up as an administrator: as typed", true, false, true, u"5", u"0", u"8", u"S", u"8", u"5", u"8", u""},
        {"below the minimum without a promotion", false, false, false, u"5", u"0", u"8", u"S", u"8", u"8", u"8", u""},
        {"a promotion below the minimum is the floor", false, false, false, u"5", u"6", u"8", u"S", u"8", u"6", u"8", u""},
        {"a promotion above the minimum is no floor", false, false, false, u"5", u"9", u"8", u"S", u"8", u"8", u"8", u""},
        {"with the right below the minimum: as typed", false, true, false, u"5", u"0", u"8", u"S", u"8", u"5", u"8", u""},
        {"no negative stock: cut to the balance", false, false, false, u"10", u"0", u"8", u"N", u"8", u"10", u"5",
         u"1-Este item não pode ser vendido abaixo do saldo de estoque!\rQuantidade Disponível: 5"},
        {"within the balance: as typed", false, false, false, u"10", u"0", u"8", u"N", u"5", u"10", u"5", u""},
        {"the standard formula's row is not cut", false, false, false, u"10", u"0", u"8", u"", u"8", u"10", u"8", u""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        sales::pedidos::LinhaDaFormula l;
        l.preco = n(c.preco);
        l.precven = n(u"10");
        l.precopromo = n(c.promocao);
        l.precmin = n(c.minimo);
        l.status = QString::fromUtf16(c.status);
        l.saldo = n(u"5");
        l.qtde = n(c.qtde);
        sales::pedidos::DireitosDaFormulacao d;
        d.soParaCima = c.soParaCima;
        d.abaixoDoMinimo = c.abaixoDoMinimo;
        d.administrador = c.administrador;
        EXPECT_EQ(sales::pedidos::FormulacaoDoItem::Postar(l, d), QString::fromUtf16(c.aviso));
        EXPECT_EQ(l.preco, n(c.precoPostado));
        EXPECT_EQ(l.qtde, n(c.qtdePostada));
    }
}

} // namespace
} // namespace vx::test
