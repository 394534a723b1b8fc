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

// The CNPJ/CPF box of the loose receipt, on every change: a text of 3 to 11
// characters takes its digits into "***.***.***-**", one of more than 13
// into "**.***.***/****-**" (each "*" the next digit, the pattern stopping
// where the digits end); any other text stays as typed.
QString MascaraCpfCnpj(const QString &texto);

// The receipt on A4 (two copies on the page when asked), the amount in words.
std::unique_ptr<report::Report> MontarRecibo(const DadosDoRecibo &d);
// The sentence of the receipt, as printed.
QString TextoDoRecibo(const DadosDoRecibo &d);

} // namespace vx::finance
