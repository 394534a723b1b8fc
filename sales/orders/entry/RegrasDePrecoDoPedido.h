#pragma once

#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QString>

namespace vx::sales::pedidos {

// What the quantity and price rules read of the company, the customer, the
// user's rights and the screen. The screen fills it from the main-form
// context.
struct CondicoesDeVenda
{
    bool administrador = false;
    bool empresaAtacadista = false;   // the company's ATACADISTA "S"
    bool clienteAtacado = false;      // cliatac: the customer buys at wholesale
    bool direitoAtacado = false;      // "Pedido de Vendas - Vender Atacado"
    bool abaixoDoMinimo = false;      // "Pedido Vendas - Abaixo prço mínimo"
    bool alterarPrecosPraCima = false;// "Pedido de Vendas - Alterar Preços pra Cima"
    bool avaliarDescontoNoItem = false; // "Pré-Venda - Avaliar desconto no item"
    bool representante = false;       // the company's REPRESN "S"
    bool pedsenger = false;           // selling beyond the store's balance needs a release
    bool vendaNaPromocaoComSenha = false; // the configuration's PEDESNHPROM "S"
    bool orcamento = false;           // the quote box is ticked
    Decimal descmaxUsuario;           // the user's DESCMAX, percent

    // A wholesale customer of a wholesale company, sold by a user who may.
    bool atacado() const { return empresaAtacadista && clienteAtacado && direitoAtacado; }
};

// The supervisor release as the rules ask for it: the screen opens the
// shared dialog with these texts and answers whether it was released
// (cancelling counts as not released).
struct PedidoDeLiberacaoDoItem
{
    int modo = 0;
    QString titulo;
    QString grupo;
    QString figura;
    QString figura2;
    bool verSaldo = false;
};

class ILiberacaoDoItem
{
public:
    virtual ~ILiberacaoDoItem() = default;
    virtual bool liberar(const PedidoDeLiberacaoDoItem &pedido) = 0;
};

// The product's own prices, as the lookup found them (city prices already
// chosen when the company lies outside the head office's city).
struct PrecosDoProduto
{
    Decimal preco;
    Decimal precomin;
    Decimal precoatac;
    Decimal qtembitem;
    // The lowest promotional price still running, 0 when none.
    Decimal menorPromocao;
};

namespace Mensagens {
inline const QString AbaixoDoSaldo =
    QStringLiteral("1-Este item não pode ser vendido abaixo do saldo de estoque!\rQuantidade Disponível: ");
inline const QString VendaNaoAutorizada = QStringLiteral("A venda deste produto não foi autorizada!");
inline const QString PromocaoNaoAutorizada = QStringLiteral("VENDA NA PROMOÇÃO NÃO AUTORIZADA!");
}

// Whole packages: applies when the row is sold only in packages and may not
// go below one. The quantity goes up to the next whole package and
// NumSerie tells how many. A row without a package size is left alone.
bool RegraDeEmbalagemAplica(const ItemDoPedido &item);
bool ArredondarParaEmbalagens(ItemDoPedido &item);

// The balance limits of the quantity exit (general balance, store balance
// with the release in mode 3).
struct ResultadoDoSaldo
{
    bool removerLinha = false; // nothing left to sell
    QString mensagem;          // to show with MensagemOK; empty: none
};
ResultadoDoSaldo AplicarLimitesDeSaldo(ItemDoPedido &item, const CondicoesDeVenda &c, ILiberacaoDoItem &liberacao);

// The same limits for a row sold in another unit: the balances count the
// item's own unit and each unit typed takes Fator of them, so the quantity
// is held to what the balances cover in the unit chosen (to the cent, down).
// A row in its own unit (Fator 1) is left as the quantity exit left it.
ResultadoDoSaldo AplicarLimitesDeSaldoNaUnidade(ItemDoPedido &item, const CondicoesDeVenda &c,
                                                ILiberacaoDoItem &liberacao);

// The minimum-price floor applied when the price field is left by a user
// who may not sell below it (wholesale and promotional exceptions). Returns
// the wholesale price the form shows, when the wholesale case set it.
void AplicarPisoNaSaidaDoPreco(ItemDoPedido &item, const CondicoesDeVenda &c);

// The part of the quantity the store's balance cannot serve.
void CalcularPendente(ItemDoPedido &item);

// The row sold in another unit: each price keeps a change already made and
// converts its first-loaded part by the factor.
void AplicarFatorDeUnidade(ItemDoPedido &item, Decimal fator, const QString &unidade, const QString &unidadeDoItem,
                           const QString &fatorDigitado);

// The row given back its own unit, as it was before a factor was applied:
// each price loses the factor's part of its first-loaded value, keeping a
// change made to it, and the unit's note goes from the complement.
void VoltarAUnidadeDoItem(ItemDoPedido &item, const QString &unidadeDoItem);

// The price to keep at posting for a user without the right to evaluate
// item discounts.
Decimal AplicarRegraDePrecoDoItem(const PrecosDoProduto &produto, const CondicoesDeVenda &c, Decimal quantidade,
                                  Decimal preco);

// The floor that a release in mode 0 guards, and the check itself: true
// when the price is accepted without release or the supervisor released it.
Decimal PisoDoPrecoMinimo(const PrecosDoProduto &produto, const CondicoesDeVenda &c, Decimal quantidade);
bool VerificarPrecoMinimoComLiberacao(const PrecosDoProduto &produto, const ItemDoPedido &item,
                                      const CondicoesDeVenda &c, ILiberacaoDoItem &liberacao);

// The price and stock rules run before a typed row is posted. Returns a
// message to show (empty: none).
QString RegrasAntesDeGravar(ItemDoPedido &item, const PrecosDoProduto &produto, const CondicoesDeVenda &c,
                            ILiberacaoDoItem &liberacao);

} // namespace vx::sales::pedidos
