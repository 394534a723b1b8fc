#pragma once

#include "sales/counter/CreditoDaTroca.h"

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

} // namespace vx::sales
