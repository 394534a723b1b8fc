// The description and manufacturer fields of the order screen's entry row
// and what F9 brings into the order from the indication lists, driven by
// keys on the offscreen platform. Both engines.

#include "tests/sales/orders/OrderScreenFixture.h"

#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_LisPres.h"
#include "sales/orders/recording/ArquivosDoPedido.h"

#include "sales/forms/AberturasDoPedido.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTableView>

namespace vx::test {
namespace {

class OrderSearchFieldsScreenTest : public OrderScreenFixture
{
protected:
    // F9 in the description field over the suggestions file `linhas`, the
    // indication lists left as they are.
    void importar(sales::TForm_Vendas &t, const char *linhas)
    {
        {
            QFile f(registers::ListasDeIndicacao::ArquivoDeSugestoes(1));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(linhas);
        }
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<registers::TF_LisPres *>(w);
            ASSERT_NE(d, nullptr) << "the indication lists";
            d->reject();
        });
        t.DBEdit187->setFocus();
        QTest::keyClick(t.DBEdit187, Qt::Key_F9);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
};

// Each line of the suggestions file names its product by code and company:
// a code its company does not have brings nothing (not the same code of
// another company), and the lines after it still come in, each with its
// quantity and its list.
TEST_P(OrderSearchFieldsScreenTest, ASuggestedLineTakesOnlyTheProductOfItsCompany)
{
    contexto.direitos =
        shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"ListadeIndicao1"_s});
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(importar(t, "00000014 002 0003,0000 000007 002\r\n"
                                        "00000099 001 0001,0000\r\n"
                                        "00000012 001 0002,0000 000009 001\r\n"));
    ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a line without its product says nothing";
    const sales::pedidos::ItemDoPedido &arroz = t.Pedido().item(0);
    EXPECT_EQ(arroz.cditem_iv, 12);
    EXPECT_EQ(arroz.empitem, 1);
    EXPECT_EQ(arroz.qtdeSol_iv, sales::pedidos::Decimal::fromInt(2));
    EXPECT_EQ(arroz.nrlista, 9);
    EXPECT_EQ(arroz.emplista, 1);
    tela.reset();
    sales::pedidos::ArquivosDoPedido(1).ApagarItens();
}

VX_DB_TEST_SUITE(OrderSearchFieldsScreenTest);

} // namespace
} // namespace vx::test
