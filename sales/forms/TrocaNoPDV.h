#pragma once

#include "core/util/QtForward.h"
#include "sales/counter/CreditoDaTroca.h"
#include "sales/counter/FechamentoDaVenda.h"

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The counter's exchange panel and credit operations, as the counter screen
// calls them with its sale's values.

// "Efetivar": asks "Confirma Efetivação da Troca?", credits the customer
// and closes the exchange sale, then prints the credit document in
// `modoImpressora`. True when the sale was effectuated (the counter then
// hides the panel and starts a new sale); a failure is shown and nothing
// is written.
bool EfetivarTroca(shell::IContextoDoMenu &contexto, const EfetivacaoDaTroca::Dados &dados,
                   const QString &modoImpressora);

// gerarCredito with its document; the credit written, or none.
CreditoDoCliente::Credito GerarCreditoDaVenda(shell::IContextoDoMenu &contexto, const CreditoDoCliente::Venda &venda,
                                              const QString &modoImpressora);

// AbrirTeladeFechamentoDaVenda: the sale-confirmation screen
// ("TF_SepaMnt" of the screen registry) filled as FechamentoDaVenda says,
// each field given as the property of its name, then shown modally.
// Returns 0, as the counter expects.
int AbrirTeladeFechamentoDaVenda(shell::IContextoDoMenu &contexto, const FechamentoDaVenda &f, QWidget *dono);

} // namespace vx::sales
