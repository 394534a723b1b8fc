#include "core/db/ConnectionFile.h"
#include "core/shell/RegistroDeTelas.h"
#include "stock/forms/StockScreens.h"
#include "stock/forms/TF_ReqVendas.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class RequisitionByNameScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
};

// An order screen as the dialog sees it: a window that implements the
// interface and opens the dialog by its registered name.
struct TelaDoPedido final : QWidget, stock::ITelaDoPedidoDaRequisicao
{
    // The 20 expected in the "tag 3" case comes from here.
    Currency QTDSolicitada() const override { return *Currency::parseInvariant(u"20"); }
    bool PeloCodigo() const override { return false; }
    void DefinirAutorizaSN(bool) override {}
};

TEST_P(RequisitionByNameScreenTest, OpenedByNameTheOrderLineComesFromTheOpener)
{
    // Company 2 becomes the distribution centre expected as the second entry of Lojas().
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    contexto.empresa.setField(u"ESTLOCSN", u"S"_s);
    shell::RegistroDeTelas registro;
    stock::setupStockScreens(registro);
    struct Caso
    {
        const char *nome;
        QVariant tag;
        const char *pedida; // the own store's starting quantity
    };
    for (const Caso &k : {Caso{"tag 3", 3, "20"}, Caso{"sem tag", QVariant(), "0"}}) {
        SCOPED_TRACE(k.nome);
        TelaDoPedido pedido;
        // The opener is declared before the dialog, so the dialog is destroyed first and does not
        // outlive the window it was given.
        std::unique_ptr<QWidget> w(registro.criar(u"TF_ReqVendas"_s, contexto, &pedido));
        auto *d = dynamic_cast<stock::TF_ReqVendas *>(w.get());
        ASSERT_NE(d, nullptr);
        d->setProperty("cditem", 10);
        d->setProperty("empitem", 1);
        // The property is left unset in the second case, since an absent Tag is what is being
        // tested, not an empty one.
        if (k.tag.isValid())
            d->setProperty("Tag", k.tag);
        d->show();
        EXPECT_EQ(d->windowTitle(), u"Requisição, Item: 10-FARINHA"_s);
        ASSERT_EQ(d->Lojas().size(), 2) << "the own store, then the distribution centre";
        EXPECT_EQ(d->Lojas().at(0).sol, c(k.pedida));
        d->Sair();
    }
}

VX_DB_TEST_SUITE(RequisitionByNameScreenTest);

} // namespace
} // namespace vx::test
