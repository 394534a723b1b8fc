#pragma once

#include "sales/cash/comandas/EntradaDaComanda.h"
#include "sales/cash/comandas/FechamentoDaComanda.h"
#include "sales/cash/comandas/LancamentoDaComanda.h"
#include "sales/cash/comandas/PagamentoDaComanda.h"
#include "tests/sales/CashFixture.h"

#include <QMap>

namespace vx::test {

// The dialogs of the payment entry, answered by the test: the supervisor
// releases or not, the instalments chosen (none: given up), the PIX window
// confirms what it was asked (counting the charges).
class DialogosFalsos final : public sales::DialogosDoPagamento
{
public:
    bool liberar = true;
    std::optional<int> parcelas = 1;
    int cobrancasPix = 0;
    bool LiberarTipoDePagamento(const sales::TipoDePagamento &) override { return liberar; }
    std::optional<int> QuantidadeDeParcelas(const sales::TipoDePagamento &, Currency) override { return parcelas; }
    Currency ReceberPix(const sales::TipoDePagamento &, Currency valor) override
    {
        ++cobrancasPix;
        return valor;
    }
};

// A snack bar over the shop of CashTest: customers 1 CONSUMIDOR (the walk-in
// consumer) and 5 MARIA DA SILVA; attendants 3 ANA ("V", 2 %) and 4 BRUNO;
// drivers 7 JOAO and 8 PEDRO; groups 10 COZINHA (slips to "cozinha.txt"),
// 20 BAR (to "bar.txt"), 30 INSUMOS and 40 ADICIONAIS (no printer);
// products 101 X-BURGUER 20,00 (formula: 1 PAO, 0,15 CARNE, 0,05 QUEIJO),
// 102 REFRIGERANTE LATA 6,00, raw materials 201 to 204, complement 301
// BACON EXTRA (formula: 0,03 BACON), every one with 100 in stock in company
// 1; payment types 1 DINHEIRO, 2 CARTAO (debit), 4 CREDITO (titles, 3 %
// fee, every 30 days, administrator 900) and 5 PIX; condition 1 "A Vista".
class TabsTest : public CashTest
{
protected:
    void Preencher(Session &s) override;

    static Currency r(const char *t) { return *Currency::parse(QString::fromUtf8(t)); }
    Currency saldo(int cditem);
    QMap<int, Currency> saldos();

    sales::LinhaDaEntrada linha(int cditem, const char *qtde, int cdven = 3,
                                QList<sales::ComplementoDaEntrada> complementos = {});
    sales::PedidoDeLancamento pedido(const QString &numero, QList<sales::LinhaDaEntrada> linhas, int cliente = 5);
    sales::ContextoDoFechamento contexto();
    sales::TipoDePagamento tipo(int cdtpg);
};

} // namespace vx::test
