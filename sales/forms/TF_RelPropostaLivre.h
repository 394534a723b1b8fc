#pragma once

#include "sales/forms/OrcamentoEmArquivo.h"

namespace vx::sales {

// The free-form proposal of a quote for a company without representatives:
// the data module's quote printout hands it the recorded quote; the page goes
// to "Relatorio.pdf" in the Vendrix home and opens in the desktop's viewer.
class TF_RelPropostaLivre final : public OrcamentoEmArquivo
{
public:
    explicit TF_RelPropostaLivre(shell::IContextoDoMenu &contexto) : OrcamentoEmArquivo(contexto) {}

private:
    QString Gravar(const TT_ORC &T_ORC, int empresaDoLogo) override;
};

} // namespace vx::sales
