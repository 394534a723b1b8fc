#pragma once

#include "core/util/Currency.h"

#include <QString>

#include <memory>

namespace vx::report {
class Report;
}

namespace vx::finance {

// The loose receipt (Tf_Recibo): who paid or received what, for what.
struct DadosDoRecibo
{
    enum class Tipo { Recebimento = 0, Pagamento = 1 };
    Tipo Tag = Tipo::Recebimento;
    QString decli;    // the one who pays (a receipt of money received) or the payee's counterpart
    QString cnpjcpf;
    Currency valor;
    QString ref1, ref2;
    // The addressee: the supplier or customer chosen in "Em nome de".
    QString fantfor, nomefor, cidfor, endfor, cepfor, cpffor;
    QString assinante; // the signer's line
    bool duasVias = false;
};

// The receipt on A4 (two copies on the page when asked), the amount in words.
std::unique_ptr<report::Report> MontarRecibo(const DadosDoRecibo &d);
// The sentence of the receipt, as printed.
QString TextoDoRecibo(const DadosDoRecibo &d);

} // namespace vx::finance
