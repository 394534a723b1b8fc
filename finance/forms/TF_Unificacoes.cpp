/*
 * Sets up three merge screens on one shared base, TelaDeUnificacao, which receives everything that
 * differs as constructor arguments. Each class passes its object name, title, explanation and two
 * functions, one for the entries that can be merged and one for the merge itself. They share the
 * same variant, and the theme colours are applied last.
 */
#include "finance/forms/TF_Unificacoes.h"

#include "core/shell/forms/AmbienteDaUnificacao.h"
#include "finance/forms/ComponentesDaFinanca.h"

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// Accounts, payment types and conditions are picked by what the lists read:
// two entries of one text cannot be told apart on the screen, so they are
// not merged from it.
TelaDeUnificacao::Variante varianteDeTextoUnico()
{
    TelaDeUnificacao::Variante v;
    // With this set, codes 3 and 8 that both read "Frete" count as the same entry.
    v.textoIgualEhOMesmo = true;
    return v;
}

} // namespace

// The two functions must belong to the same register, since the entries picked from the first are
// what the second merges.
TF_UnifContas::TF_UnifContas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(shell::AmbienteDaUnificacao(contexto, true),
                       "TF_UnifContas", u"Unificação de Receitas e Despesas"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados as contas de origem para a conta de "
                       "destino."_s,
                       ContasUnificaveis, UnificarContas, parent, varianteDeTextoUnico())
{
    // Runs in the body, once the base constructor has finished.
    CoresDoTema(this, contexto);
}

TF_UnifPgto::TF_UnifPgto(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(shell::AmbienteDaUnificacao(contexto, true),
                       "TF_UnifPgto", u"Unificação de Tipo Pagamento"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados ao tipo de pagamento de origem para o "
                       "de destino."_s,
                       TiposUnificaveis, UnificarTiposDePagamento, parent, varianteDeTextoUnico())
{
    CoresDoTema(this, contexto);
}

Tf_uniFpg::Tf_uniFpg(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(shell::AmbienteDaUnificacao(contexto, true),
                       "Tf_uniFpg", u"Unificação de Forma de Pagamentos"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados a Forma de Pagamento de origem para a "
                       "de destino."_s,
                       CondicoesUnificaveis, UnificarCondicoesDePagamento, parent, varianteDeTextoUnico())
{
    CoresDoTema(this, contexto);
}

} // namespace vx::finance::forms
