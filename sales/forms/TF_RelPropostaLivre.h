#pragma once

#include "devices/escpos/TImpressaoDoDM.h"

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The free-form proposal of a quote for a company without representatives:
// the data module's quote printout hands it the recorded quote; the page goes
// to "Relatorio.pdf" in the Vendrix home and opens in the desktop's viewer.
class TF_RelPropostaLivre final : public devices::IRelatorioDeOrcamento
{
public:
    explicit TF_RelPropostaLivre(shell::IContextoDoMenu &contexto);

    // The quote of T_ORC's CDORC and CDEMP. vx::Error when it cannot be read
    // or written; the file is the previous one then.
    void ImprimirOrcamento(const TT_ORC &T_ORC) override;
    // Where the last proposal was written.
    QString arquivo() const { return m_arquivo; }

private:
    shell::IContextoDoMenu &m_contexto;
    QString m_arquivo;
};

} // namespace vx::sales
