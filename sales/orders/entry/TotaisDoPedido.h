#pragma once

#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QString>

namespace vx::sales::pedidos {

// Which pass computes the working totals: the order totals pass, the pass
// after a typed row is posted, or the pass after a row edited in the grid.
enum class PassoDosTotais { Totais, Digitacao, Grade };

// What the passes read besides the rows.
struct CondicoesDosTotais
{
    bool atacado = false;     // wholesale company, wholesale customer and the right to sell so
    bool impMPnoPV = false;   // raw materials are listed on the pre-sale
    bool verPrcMp = false;    // raw materials carry prices
    // The tax substitution of a company that works with representatives:
    // the customer has a SUFRAMA registration, and the internal ICMS rates
    // of the company's and of the customer's state, percent.
    bool representante = false;
    bool suframa = false;
    Decimal aliqintempp, aliqintcli;
};

// The working totals of one pass; every pass starts them from zero.
struct TotaisDeTrabalho
{
    Currency subtotal;        // the rows' totals, each cut to cents
    Decimal pesovol;
    Decimal TotalPreco;       // at list prices
    Decimal TotalPraticado;   // at the prices charged, net of each row's discount
    Decimal totalMin;         // at minimum prices
    Decimal totalatac;        // at wholesale prices
    Decimal DescMaxPermitido;
    Decimal DescConcedido;
    Decimal comven_g, comven_l, comven_i;
    Decimal QtdeItens;
    bool TravaBTPrecoDif = false; // some row is below its table price
};

// The taxes whose deduction the tax panel takes off the order.
enum class Imposto { ICMS, IPI, PIS, COFINS };

// The totals pass over every row: the header's products total, discount
// value (kept in whole cents, so the grand total is always the products
// total less the discount shown), tax deductions and grand total; for a
// company with representatives also the substitution base `basesu` (over
// the rows with a substitution rate) and its ICMS `icmssu`.
TotaisDeTrabalho CalcularTotais(PedidoEmDigitacao &pedido, const CondicoesDosTotais &c,
                                PassoDosTotais passo = PassoDosTotais::Totais);

// The grand total from the header's products total, discount and
// deductions, cut to cents; 0 for an order without rows.
void AtualizarTotalGeral(PedidoEmDigitacao &pedido);

// "Desconto geral nos itens": every row's practised price less the
// percentage typed, then the products total (each row cut to cents), the
// discount value of the header's percentage and the grand total. A text
// that is no percentage from 0 to 100 changes nothing and gives the
// message to show.
QString DescontoGeralNosItens(PedidoEmDigitacao &pedido, const QString &percentual);

// A deduction typed as a percentage or as a value; both recompute the
// other from the base (products total less the discount). On a zero base
// a typed value gives 0 %.
void DeducaoPorPercentual(PedidoEmDigitacao &pedido, Imposto imposto, Decimal percentual);
void DeducaoPorValor(PedidoEmDigitacao &pedido, Imposto imposto, Currency valor);
Currency ValorDaDeducao(const CabecalhoDoPedido &c, Imposto imposto);
Decimal PercentualDaDeducao(const CabecalhoDoPedido &c, Imposto imposto);
// Leaving a deduction's percentage (`percentual`) or value field: a number
// typed sets the deduction (anything else is read as zero, a blank changes
// nothing). True when the focus goes on to the discount value: after the
// last field of the panel, the COFINS value.
bool SairDaDeducao(PedidoEmDigitacao &pedido, Imposto imposto, bool percentual, const QString &texto);

// What leaving a discount field tells the screen.
struct ResultadoDoDesconto
{
    QString mensagem;      // empty: none
    bool manterFoco = false;
};

// The two discount fields and their hand-over: a value typed sets the
// percentage, and leaving the percentage unchanged afterwards keeps the
// typed value.
class DescontosDoPedido
{
public:
    // A new order: neither field typed.
    void novoPedido();
    void entrarPercentual(const QString &texto);
    ResultadoDoDesconto sairPercentual(PedidoEmDigitacao &pedido, const QString &texto, Decimal limite,
                                       bool administrador);
    void entrarValor(const QString &texto);
    ResultadoDoDesconto sairValor(PedidoEmDigitacao &pedido, const QString &texto);

private:
    // The common start of leaving either field: nothing for an order without
    // rows, the message of a text that is no number, and the hand-over
    // between the fields. The number when the exit goes on.
    std::optional<Decimal> lerSaida(const PedidoEmDigitacao &pedido, const QString &texto, const QString &invalido,
                                    Decimal antes, bool &digitouEste, bool &digitouOutro, ResultadoDoDesconto &r);

    Decimal m_percentualAntes;
    Decimal m_valorAntes;
    bool m_digitouPercentual = false;
    bool m_digitouValor = false;
};

// "Voltar ao preço normal": no discount, every row without a complement at
// its table price again, then the totals pass.
void VoltarAoPrecoNormal(PedidoEmDigitacao &pedido, const CondicoesDosTotais &c);

// The warning of a discount given on a payment type that refuses
// discounts; empty when there is nothing to say.
QString ChecaDescontoPorModalidade(const CabecalhoDoPedido &c, bool negaDesc, bool administrador);

} // namespace vx::sales::pedidos
