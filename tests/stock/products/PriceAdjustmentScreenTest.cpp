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

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class PriceAdjustmentScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    void conectado() override
    {
        modais.allow("QProgressDialog"); // the run's own, it closes itself
        db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (5, 'PADARIA')"_s);
        db().command(u"UPDATE T_ITENS SET CDGRUIT = 5 WHERE CDITEM = 20"_s);
    }
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
};

TEST_P(PriceAdjustmentScreenTest, TheGroupsCostGoesUpAfterThePreview)
{
    stock::Tf_AjustePrecoEst f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_FALSE(f.Atacadista());
    EXPECT_FALSE(f.cbatac->isVisible()) << "no wholesale prices in a retail company";
    EXPECT_FALSE(f.edcusto->isEnabled());
    EXPECT_EQ(f.cbgru->itemText(1), u"005 - PADARIA"_s);
    f.cbgru->setCurrentIndex(1);
    QTest::mouseClick(f.CheckBox1, Qt::LeftButton, {}, QPoint(4, f.CheckBox1->height() / 2));
    ASSERT_TRUE(f.edcusto->isEnabled());
    digitar(f.edcusto, u"dez"_s);
    caixas.answer(u"OK"_s);
    f.btVisualizar->click();
    EXPECT_EQ(caixas.texts().last(), u"'dez' não é um percentual válido."_s);
    digitar(f.edcusto, u"10,00"_s);
    f.CheckBox2->click();
    f.cond1->setCurrentIndex(0); // "Preço de Custo + %"
    digitar(f.edvenda, u"100"_s);
    f.btVisualizar->click();
    ASSERT_EQ(f.Selecionados().size(), 1);
    const QStringList t = dialogos.visualizado.pages.first().texts();
    for (const QString &e : {u"TABELA DE PREÇO AJUSTADA"_s, u"Preços Anteriores"_s, u"Preços Atualizados"_s,
                             u"BOLO"_s, u"12,00"_s, u"13,20"_s, u"26,40"_s, u"Itens 1"_s})
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.join(u'|').toStdString();
    f.btExcel->click();
    ASSERT_EQ(dialogos.exportado.size(), 2);
    EXPECT_EQ(dialogos.exportado.first().last(), u"Novo Mínimo"_s);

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
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(PriceAdjustmentScreenTest, NoToTheQuestionWritesNothing)
{
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 1"_s);
    stock::Tf_AjustePrecoEst f(contexto);
    f.show();
    EXPECT_TRUE(f.Atacadista());
    EXPECT_TRUE(f.cbatac->isVisible());
    f.CheckBox1->click();
    digitar(f.edcusto, u"10"_s);
    caixas.answer(u"Não"_s);
    caixas.answer(u"Não"_s);
    f.btAjustar->click();
    EXPECT_EQ(caixas.texts().last(), u"Deseja Atualizar os Novos Valores?"_s) << "no success after a run that wrote nothing";
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), c("12"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ALTPRCIT"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(PriceAdjustmentScreenTest);

} // namespace
} // namespace vx::test
