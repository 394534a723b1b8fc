#include "finance/forms/TF_Unificacoes.h"

#include "core/shell/forms/AmbienteDaUnificacao.h"
#include "finance/forms/ComponentesDaFinanca.h"

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The payment settings are merged as the user reads their entries.
ui::TelaDeUnificacao::Variante PeloTexto()
{
    ui::TelaDeUnificacao::Variante v;
    v.comparaPeloTexto = true;
    return v;
}

} // namespace

TF_UnifContas::TF_UnifContas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(shell::AmbienteDaUnificacao(contexto, false),
                       "TF_UnifContas", u"Unificação de Receitas e Despesas"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados as contas de origem para a conta de "
                       "destino."_s,
                       ContasUnificaveis, UnificarContas, parent)
{
}

TF_UnifPgto::TF_UnifPgto(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(shell::AmbienteDaUnificacao(contexto, true),
                       "TF_UnifPgto", u"Unificação de Tipo Pagamento"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados ao tipo de pagamento de origem para o "
                       "de destino."_s,
                       TiposUnificaveis, UnificarTiposDePagamento, parent, PeloTexto())
{
    CoresDoTema(this, contexto);
}

Tf_uniFpg::Tf_uniFpg(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(shell::AmbienteDaUnificacao(contexto, true),
                       "Tf_uniFpg", u"Unificação de Forma de Pagamentos"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados a Forma de Pagamento de origem para a "
                       "de destino."_s,
                       CondicoesUnificaveis, UnificarCondicoesDePagamento, parent, PeloTexto())
{
    CoresDoTema(this, contexto);
}

} // namespace vx::finance::forms
