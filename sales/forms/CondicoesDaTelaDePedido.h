#pragma once

// What the order screen's rules read of the logged company, user,
// configuration and session (the main form's context), with the few
// figures of the screen itself they also need.

#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "sales/orders/entry/CreditoDoCliente.h"
#include "sales/orders/entry/RegrasDePrecoDoPedido.h"
#include "sales/orders/entry/TotaisDoPedido.h"

namespace vx::shell {
class DireitosDoUsuario;
class IContextoDoMenu;
}

namespace vx::sales {

// The rights the order screen checks, by the menu item that holds each.
namespace DireitosDoPedido {
constexpr const char *AlterarPrecos = "PedidodeVendasAlterarPreos1";
constexpr const char *AlterarPrecosPraCima = "PedidodeVendasAlterarPreos2";
constexpr const char *AbaixoDoMinimo = "Venderabaixodopreomnimo1";
constexpr const char *VenderAtacado = "PedidodeVendasVenderAtacado1";
constexpr const char *AvaliarDescontoNoItem = "PrVendaAvaliardescontonoitem1";
constexpr const char *VerFabricante = "PedidodeVendasVerfabricante1";
constexpr const char *VerTodosOsSaldos = "PedidodeVendasVertodosossaldosestoque1";
constexpr const char *VenderABloqueados = "Venderaclientesbloqueados1";
constexpr const char *OutraTabela = "Vendercomoutratabeladepreo1";
constexpr const char *UsarF1 = "PedidodeVendasUsarteclaF11";
constexpr const char *VerFormula = "PedidodeVendaVisualizaFormuladoItem1";

// The administrator holds every right.
bool Possui(const shell::DireitosDoUsuario &d, const char *nome);
} // namespace DireitosDoPedido

// `clienteAtacado`: the customer buys at wholesale prices; `orcamento`: the order is a quote.
pedidos::CondicoesDeVenda CondicoesDeVendaDoMenu(shell::IContextoDoMenu &contexto, bool clienteAtacado, bool pedsenger,
                                                 bool orcamento);
pedidos::CondicoesDosTotais CondicoesDosTotaisDoMenu(shell::IContextoDoMenu &contexto,
                                                     const pedidos::CondicoesDeVenda &venda);
// `empresaPreferida`: the company box's text, its first three characters
// the company whose stock is looked up first; `cdcli` the customer typed.
pedidos::ContextoDaConsulta ContextoDaConsultaDoMenu(shell::IContextoDoMenu &contexto, const QString &empresaPreferida,
                                                     int cdcli);
pedidos::RegrasDeCredito RegrasDeCreditoDoMenu(shell::IContextoDoMenu &contexto);

} // namespace vx::sales
