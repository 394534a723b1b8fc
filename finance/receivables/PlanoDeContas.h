#pragma once

#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// One account of the chart as "Plano de Contas - Receitas e Despesas"
// shows it. The four flags are set only when "S".
struct ContaDoPlano
{
    int codred = 0;
    std::optional<int> ctasoma;   // empty: no summing account
    QString codcta, decta, debcre, tipo, contabil;
    bool custOp = false, restrita = false, transf = false, custoFixo = false;
    int codhist = 0;              // standard history proposed for its entries
    bool sintetica() const { return tipo == u"S"; }
};

// The account by its reduced code.
std::optional<ContaDoPlano> CarregarConta(Session &session, int codred);
// The summing account when it exists and is synthetic.
std::optional<ContaDoPlano> ContaSomaSintetica(Session &session, int codred);
// Synthetic accounts whose code begins with `codcta` (the account itself
// counts when it is synthetic).
int ContasSinteticasAbaixo(Session &session, const QString &codcta);
// Rule 2's lock: a synthetic account with synthetic accounts below it keeps
// its summing account, side and type.
bool ContaTravada(Session &session, const ContaDoPlano &conta);

// Saves through STP_PLCONTA in one transaction; code 0 creates the account.
// Refused, with nothing written: a summing account that is missing or
// analytic; a locked account (rule 2) whose summing account, side or type
// changed; an empty description. Returns the account's code.
int GravarConta(Session &session, const ContaDoPlano &conta);

// Deletes the account, refused while any column marked as holding an
// account (accounts below it, cash-book entries, titles and settlements,
// payment types …) holds its code; the detail names the first one.
void ExcluirConta(Session &session, int codred);

} // namespace vx::finance
