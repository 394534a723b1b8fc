#pragma once

#include "core/ui/TelaDeUnificacao.h"
#include "finance/payables/Unificacoes.h"

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

using TelaDeUnificacao = ui::TelaDeUnificacao;

// "Unificação de Receitas e Despesas" (accounts).
class TF_UnifContas final : public TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit TF_UnifContas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// "Unificação de Tipo Pagamento".
class TF_UnifPgto final : public TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit TF_UnifPgto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// "Unificação de Forma de Pagamentos" (conditions).
class Tf_uniFpg final : public TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit Tf_uniFpg(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

} // namespace vx::finance::forms
