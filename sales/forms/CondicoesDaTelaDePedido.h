#pragma once

// What the order screen's rules read of the logged company, user,
// configuration and session (the main form's context), with the few
// figures of the screen itself they also need.

#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "sales/orders/entry/CreditoDoCliente.h"
#include "sales/orders/entry/RegrasDePrecoDoPedido.h"
#include "sales/orders/entry/TotaisDoPedido.h"
#include "sales/orders/recording/CopiaDeItens.h"
#include "sales/orders/recording/Orcamentos.h"
#include "registers/customers/iCliente.h"

namespace vx {
class Session;
}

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
constexpr const char *TirarCautelas = "PedidodeVendasTirarCautelas1";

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
// The customer model refuses stored values that the registration rules
// reject when the configuration asks for valid registrations.
registers::RegrasDoCliente RegrasDoClienteDoMenu(shell::IContextoDoMenu &contexto, Session &session);
// The rows of the earlier order `nrven` of `empven` copied into this one
// under the conditions of the sale.
pedidos::CopiaDoPedido CopiaDoPedidoDoMenu(shell::IContextoDoMenu &contexto, const pedidos::CondicoesDeVenda &venda,
                                           int nrven, int empven);
// The quote `cdorc` loaded into the order (`orcamento`: the order is a quote itself).
pedidos::CargaDoOrcamento CargaDoOrcamentoDoMenu(shell::IContextoDoMenu &contexto, int cdorc, bool orcamento);

} // namespace vx::sales
