/*
 * Drives the price adjustment screen through its widgets against a test database and checks what
 * it previews, exports and writes. A test ticks a box, which enables its percentage field and rule
 * list, types the percentage and clicks the preview; the selection which that click leaves in the
 * screen holds the old and new prices. Clicking btAjustar then asks its questions and stores the
 * prices. Message boxes, previews and exports are captured by the fixture, so answers are queued
 * before a click and results read after it.
 */
#include "core/db/ConnectionFile.h"
#include "core/report/DisplayList.h"
#include "stock/forms/Tf_AjustePrecoEst.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Each test ends by checking that no unexpected modal window came up, so a window that a test does
// expect has to be allowed, or given an answer, before the click that opens it.
class PriceAdjustmentScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    void conectado() override
    {
        modais.allow("QProgressDialog"); // the run's own, it closes itself
        // Only the cake (20) joins the group; the flour (10) stays outside it, so a run limited to
        // the group can be seen to leave the flour alone.
        db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'PADARIA')"_s);
        db().command(u"UPDATE T_ITENS SET CDGRUIT = 5 WHERE CDITEM = 20"_s);
    }
    // The screen shown for "001 - CENTRO", its selection the flour's.
    std::unique_ptr<stock::Tf_AjustePrecoEst> daFarinha()
    {
        contexto.sessao.empresa = u"001 - CENTRO"_s;
        auto f = std::make_unique<stock::Tf_AjustePrecoEst>(contexto);
        f->show();
        // Keyboard focus takes effect only in the active window, and digitar() depends on it for
        // its key clicks.
        QApplication::setActiveWindow(f.get());
        // The description filter matches from the beginning, so "FAR" selects FARINHA and leaves
        // out BOLO.
        f->desc->setText(u"FAR"_s);
        return f;
    }
    // "Visualizar" read whole: the head of "001 - CENTRO", the old and new
    // prices (the wholesale ones too in landscape), the one product's line.
    void conferirPrevia(stock::Tf_AjustePrecoEst &f, bool paisagem, const QStringList &detalhe)
    {
        f.btVisualizar->click();
        // A failed ASSERT leaves only this helper, not the test that called it; it still keeps
        // first() below from being called on an empty list.
        ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
        const report::DisplayPage &p = dialogos.visualizado.pages.first();
        EXPECT_EQ(p.sizeMm.width() > p.sizeMm.height(), paisagem);
        EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
        // These headings are expected twice in the page, once under the old prices and once under
        // the new ones, so the wholesale column adds two texts in landscape.
        QStringList precos{u"Compra"_s, u"Custo"_s, u"Venda"_s, u"Mínimo"_s};
        if (paisagem)
            precos << u"Atacado"_s;
        // The issue time is compared to the second, so this text holds only if the page takes its
        // time from the same context clock.
        const QString emissao = u"Emissão: "_s + contexto.Relogio().now().toString(u"dd/MM/yyyy HH:mm:ss"_s);
        const QStringList esperado = QStringList{u"001 - CENTRO"_s, u"Página# 1"_s, u"TABELA DE PREÇO AJUSTADA"_s,
                                                 emissao,         u"Código"_s,    u"Descrição"_s,
                                                 u"Und"_s,        u"Preços Anteriores"_s} +
                                     precos + QStringList{u"Preços Atualizados"_s} + precos + detalhe +
                                     QStringList{u"Sistema Vendrix"_s, u"Itens 1"_s};
        EXPECT_EQ(p.texts(), esperado) << p.texts().join(u'|').toStdString();
    }
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        // Selecting everything first makes the typed text replace what the field held; otherwise
        // the keys would be added to it. The keys go through the field's event handling, as a
        // user's would, which setText() would bypass.
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
};

TEST_P(PriceAdjustmentScreenTest, TheGroupsCostGoesUpAfterThePreview)
{
    contexto.sessao.usuario = u"CAIXA2"_s; // the status bar's user, not the user row's code
    stock::Tf_AjustePrecoEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_FALSE(f.Atacadista());
    EXPECT_FALSE(f.cbatac->isVisible()) << "no wholesale prices in a retail company";
    EXPECT_FALSE(f.edcusto->isEnabled());
    EXPECT_EQ(f.cbgru->itemText(1), u"005 - PADARIA"_s);
    f.cbgru->setCurrentIndex(1);
    // The click is aimed near the left edge at mid height, where the box itself is drawn: in a
    // check box wider than its content, a click in the middle can miss the part that reacts.
    QTest::mouseClick(f.CheckBox1, Qt::LeftButton, {}, QPoint(4, f.CheckBox1->height() / 2));
    ASSERT_TRUE(f.edcusto->isEnabled());
    digitar(f.edcusto, u"dez"_s);
    // The answer is queued before the click because the message box opens and closes within it.
    caixas.answer(u"OK"_s);
    f.btVisualizar->click();
    EXPECT_EQ(caixas.texts().last(), u"'dez' não é um percentual válido."_s);
    digitar(f.edcusto, u"10,00"_s);
    f.CheckBox2->click();
    f.cond1->setCurrentIndex(0); // "Preço de Custo + %"
    digitar(f.edvenda, u"100"_s);
    // The cake's cost of 12 goes up 10 % to 13,20, and the sale price is taken from that new cost
    // plus 100 %: 26,40. Taken from the old cost it would be 24,00.
    f.btVisualizar->click();
    ASSERT_EQ(f.Selecionados().size(), 1);
    const QStringList t = dialogos.visualizado.pages.first().texts();
    for (const QString &e : {u"TABELA DE PREÇO AJUSTADA"_s, u"Preços Anteriores"_s, u"Preços Atualizados"_s,
                             u"BOLO"_s, u"12,00"_s, u"13,20"_s, u"26,40"_s, u"Itens 1"_s})
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.join(u'|').toStdString();
    f.btExcel->click();
    // Two rows are exported, the headings and the one product. In a retail company the minimum
    // price is the last heading, as there is no wholesale column after it.
    ASSERT_EQ(dialogos.exportado.size(), 2);
    EXPECT_EQ(dialogos.exportado.first().last(), u"Novo Mínimo"_s);

    // The answers are used up in the order the boxes appear: the finished products, the update
    // itself, then the closing message. The comparison of the texts after the click confirms that
    // order.
    caixas.answer(u"Sim"_s); // the finished products too
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btAjustar->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"'dez' não é um percentual válido."_s,
                                           u"Deseja atualizar os preços dos Produtos finais?"_s,
                                           u"Deseja Atualizar os Novos Valores?"_s, u"Processo concluído com êxito!"_s}));
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), c("13.2"));
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 20"_s), c("26.4"));
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10"_s), c("5")) << "outside the group";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 20"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 20 AND USUALT = 'CAIXA2'"_s), 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PriceAdjustmentScreenTest, NoToTheQuestionWritesNothing)
{
    // The flag is stored before the screen is created, since the checks right after show() already
    // expect the wholesale controls.
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 1"_s);
    stock::Tf_AjustePrecoEst f(contexto);
    f.show();
    EXPECT_TRUE(f.Atacadista());
    EXPECT_TRUE(f.cbatac->isVisible());
    f.CheckBox1->click();
    digitar(f.edcusto, u"10"_s);
    // The first "Não" only leaves out the finished products; it is the second that stops the
    // update.
    caixas.answer(u"Não"_s);
    caixas.answer(u"Não"_s);
    f.btAjustar->click();
    EXPECT_EQ(caixas.texts().last(), u"Deseja Atualizar os Novos Valores?"_s) << "no success after a run that wrote nothing";
    // The cost typed would have made it 13,20; 12 shows that the register kept its price, and the
    // empty history below that no change was recorded.
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), c("12"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Each rule list by the position of its entry, as the screen reads it, on
// the flour (purchase 4, cost 5, sale 10, minimum 9, wholesale 8).
TEST_P(PriceAdjustmentScreenTest, EveryRuleOfEveryListGivesItsOwnPrices)
{
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 1"_s);
    struct Caixa
    {
        // The three widgets of one line of the screen. The rule list is null for the lines that
        // have only a percentage: cost, purchase price and margin.
        QCheckBox *marca;
        QLineEdit *percentual;
        QComboBox *regra;
        int posicao; // -1: no rule chosen
        QString digitado;
    };
    struct Caso
    {
        const char *regra;
        // A function rather than a list, because the widgets belong to a screen that the loop
        // below creates anew for each case.
        std::function<QList<Caixa>(stock::Tf_AjustePrecoEst &)> caixas;
        QStringList novos; // purchase, cost, sale, minimum, wholesale
    };
    using F = stock::Tf_AjustePrecoEst;
    const QList<Caso> casos{
        {"nothing ticked keeps every price", [](F &) { return QList<Caixa>{}; },
         {u"4,00"_s, u"5,00"_s, u"10,00"_s, u"9,00"_s, u"8,00"_s}},
        {"cost and purchase price up by their own percentages",
         [](F &f) {
             // Cost 5 × 1,2 = 6 and purchase 4 × 1,25 = 5. The sale price stays at 10: a higher
             // cost alone does not move it.
             return QList<Caixa>{{f.CheckBox1, f.edcusto, nullptr, -1, u"20"_s},
                                 {f.chkPrcComp, f.edcompra, nullptr, -1, u"25"_s}};
         },
         {u"5,00"_s, u"6,00"_s, u"10,00"_s, u"9,00"_s, u"8,00"_s}},
        {"sale from the new cost", [](F &f) {
             // The sale price starts from the cost already raised: 5 × 1,2 = 6, then 6 × 1,5 = 9.
             // From the old cost it would be 7,50.
             return QList<Caixa>{{f.CheckBox1, f.edcusto, nullptr, -1, u"20"_s},
                                 {f.CheckBox2, f.edvenda, f.cond1, 0, u"50"_s}};
         },
         {u"4,00"_s, u"6,00"_s, u"9,00"_s, u"9,00"_s, u"8,00"_s}},
        {"sale up", [](F &f) { return QList<Caixa>{{f.CheckBox2, f.edvenda, f.cond1, 1, u"50"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"15,00"_s, u"9,00"_s, u"8,00"_s}},
        {"sale down", [](F &f) { return QList<Caixa>{{f.CheckBox2, f.edvenda, f.cond1, 2, u"30"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"7,00"_s, u"9,00"_s, u"8,00"_s}},
        {"no sale rule chosen takes the sale down",
         [](F &f) { return QList<Caixa>{{f.CheckBox2, f.edvenda, f.cond1, -1, u"40"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"6,00"_s, u"9,00"_s, u"8,00"_s}},
        {"minimum from the cost", [](F &f) { return QList<Caixa>{{f.CheckBox3, f.edmin, f.cond2, 0, u"20"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"10,00"_s, u"6,00"_s, u"8,00"_s}},
        {"minimum below the new sale", [](F &f) {
             // The minimum comes from the sale price already raised: 10 × 1,5 = 15, then 15 × 0,8
             // = 12.
             return QList<Caixa>{{f.CheckBox2, f.edvenda, f.cond1, 1, u"50"_s},
                                 {f.CheckBox3, f.edmin, f.cond2, 1, u"20"_s}};
         },
         {u"4,00"_s, u"5,00"_s, u"15,00"_s, u"12,00"_s, u"8,00"_s}},
        {"no minimum rule chosen goes below the sale",
         [](F &f) { return QList<Caixa>{{f.CheckBox3, f.edmin, f.cond2, -1, u"15"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"10,00"_s, u"8,50"_s, u"8,00"_s}},
        {"the margin gives the sale; the minimum keeps the rule's sale", [](F &f) {
             // The sale rule gives 10 × 0,5 = 5, and the minimum is taken from that: 5 × 0,8 = 4.
             // The margin then replaces the sale price with cost 5 × 1,3 = 6,50; a minimum
             // computed after it would be 5,20.
             return QList<Caixa>{{f.CheckBox2, f.edvenda, f.cond1, 2, u"50"_s},
                                 {f.CheckBox3, f.edmin, f.cond2, 1, u"20"_s},
                                 {f.CheckBox5, f.Edit1, nullptr, -1, u"30"_s}};
         },
         {u"4,00"_s, u"5,00"_s, u"6,50"_s, u"4,00"_s, u"8,00"_s}},
        {"wholesale from the cost", [](F &f) { return QList<Caixa>{{f.cbatac, f.editatac, f.cbatac2, 0, u"10"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"10,00"_s, u"9,00"_s, u"5,50"_s}},
        {"wholesale below the margin's sale", [](F &f) {
             // Unlike the minimum, the wholesale price follows the sale price the margin gives: 5
             // × 1,3 = 6,50, then 6,50 × 0,9 = 5,85.
             return QList<Caixa>{{f.CheckBox5, f.Edit1, nullptr, -1, u"30"_s},
                                 {f.cbatac, f.editatac, f.cbatac2, 1, u"10"_s}};
         },
         {u"4,00"_s, u"5,00"_s, u"6,50"_s, u"9,00"_s, u"5,85"_s}},
        {"wholesale up", [](F &f) { return QList<Caixa>{{f.cbatac, f.editatac, f.cbatac2, 2, u"25"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"10,00"_s, u"9,00"_s, u"10,00"_s}},
        {"wholesale down", [](F &f) { return QList<Caixa>{{f.cbatac, f.editatac, f.cbatac2, 3, u"25"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"10,00"_s, u"9,00"_s, u"6,00"_s}},
        {"no wholesale rule chosen keeps it",
         [](F &f) { return QList<Caixa>{{f.cbatac, f.editatac, f.cbatac2, -1, u"25"_s}}; },
         {u"4,00"_s, u"5,00"_s, u"10,00"_s, u"9,00"_s, u"8,00"_s}},
    };
    for (const Caso &k : casos) {
        // A new screen for each case, so that no tick, rule or percentage carries over from the
        // one before.
        stock::Tf_AjustePrecoEst f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.Atacadista());
        f.desc->setText(u"FAR"_s);
        for (const Caixa &c : k.caixas(f)) {
            // The tick has to come first: it enables the percentage field and the rule list, and a
            // disabled field would take no typed keys.
            c.marca->click();
            ASSERT_TRUE(c.percentual->isEnabled()) << k.regra;
            if (c.regra) {
                ASSERT_TRUE(c.regra->isEnabled()) << k.regra;
                c.regra->setCurrentIndex(c.posicao);
            }
            digitar(c.percentual, c.digitado);
        }
        // The preview computes the new prices without storing them, so each case starts again from
        // the flour's own prices.
        f.btVisualizar->click();
        ASSERT_EQ(f.Selecionados().size(), 1) << k.regra;
        const stock::PrecosAjustaveis &n = f.Selecionados().first().novos;
        EXPECT_EQ((QStringList{n.valcmp.toString(2, false), n.custo.toString(2, false), n.preco.toString(2, false),
                               n.precomin.toString(2, false), n.precoatac.toString(2, false)}),
                  k.novos)
            << k.regra;
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PriceAdjustmentScreenTest, TheFiltersSelectByGroupManufacturerUnitAndDescription)
{
    // The two names share neither "SCH" nor "NES", so each of these texts can select one product
    // only.
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'NESTLE' WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'FLEISCHMANN' WHERE CDITEM = 20"_s);
    stock::Tf_AjustePrecoEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Caso
    {
        const char *regra;
        int grupo;
        QString fabricante, unidade, descricao;
        QList<qint64> codigos;
    };
    const QList<Caso> casos{
        {"no filter, in code order", 0, u"< Todos >"_s, {}, {}, {10, 20}},
        {"the group", 1, u"< Todos >"_s, {}, {}, {20}},
        {"the manufacturer anywhere in its name", 0, u"SCH"_s, {}, {}, {20}},
        {"the manufacturer trimmed", 0, u"  NES "_s, {}, {}, {10}},
        {"the whole unit", 0, u"< Todos >"_s, u"KG"_s, {}, {10}},
        {"part of a unit is no match", 0, u"< Todos >"_s, u"K"_s, {}, {}},
        {"the description's beginning", 0, u"< Todos >"_s, {}, u"BO"_s, {20}},
        {"a text inside the description is no match", 0, u"< Todos >"_s, {}, u"RIN"_s, {}},
        {"a leading blank searches inside the description", 0, u"< Todos >"_s, {}, u" RIN"_s, {10}},
        {"every filter at once", 1, u"FLEI"_s, u"UN"_s, u"BOL"_s, {20}},
        {"filters that exclude each other", 1, u"NES"_s, {}, {}, {}},
    };
    // One screen serves all the cases, so each has to set all four filters; one left out would
    // keep the value of the case before. Group position 0 is no filter and 1 is PADARIA, which
    // holds the cake alone.
    for (const Caso &k : casos) {
        f.cbgru->setCurrentIndex(k.grupo);
        f.cbfab->setCurrentText(k.fabricante);
        f.und->setText(k.unidade);
        f.desc->setText(k.descricao);
        f.btVisualizar->click();
        QList<qint64> codigos;
        for (const stock::ProdutoDoAjuste &p : f.Selecionados())
            codigos << p.cditem;
        EXPECT_EQ(codigos, k.codigos) << k.regra;
    }
    // Two of the cases above find nothing in the unit or description filter and one by
    // contradiction; an empty selection must not bring up a message either.
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PriceAdjustmentScreenTest, AWholesaleCompanyPreviewsTheWholesalePricesInLandscape)
{
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 1"_s);
    const std::unique_ptr<stock::Tf_AjustePrecoEst> tela = daFarinha();
    stock::Tf_AjustePrecoEst &f = *tela;
    f.cbatac->click();
    // Position 2 is the rule that raises the wholesale price by the percentage: 8 × 1,25 = 10.
    f.cbatac2->setCurrentIndex(2);
    digitar(f.editatac, u"25"_s);
    f.CheckBox1->click();
    digitar(f.edcusto, u"10"_s);
    // After code, description and unit come the five old prices and then the five new ones. Only
    // the cost, 5 × 1,1 = 5,50, and the wholesale price, 8 to 10, differ between the two halves.
    conferirPrevia(f, true,
                   {u"10"_s, u"FARINHA"_s, u"KG"_s, u"4,00"_s, u"5,00"_s, u"10,00"_s, u"9,00"_s, u"8,00"_s, u"4,00"_s,
                    u"5,50"_s, u"10,00"_s, u"9,00"_s, u"10,00"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PriceAdjustmentScreenTest, ARetailCompanyPreviewsInPortraitWithoutTheWholesalePrices)
{
    const std::unique_ptr<stock::Tf_AjustePrecoEst> tela = daFarinha();
    stock::Tf_AjustePrecoEst &f = *tela;
    f.chkPrcComp->click();
    digitar(f.edcompra, u"25"_s);
    f.CheckBox3->click();
    f.cond2->setCurrentIndex(1); // "Preço de Venda - %"
    digitar(f.edmin, u"20"_s);
    // Four old prices, then four new: purchase 4 × 1,25 = 5 and minimum 10 × 0,8 = 8, taken from
    // the sale price and not from the old minimum of 9. Cost and sale stay as they were.
    conferirPrevia(f, false,
                   {u"10"_s, u"FARINHA"_s, u"KG"_s, u"4,00"_s, u"5,00"_s, u"10,00"_s, u"9,00"_s, u"5,00"_s, u"5,00"_s,
                    u"10,00"_s, u"8,00"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(PriceAdjustmentScreenTest);

} // namespace
} // namespace vx::test
