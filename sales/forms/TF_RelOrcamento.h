#pragma once

#include "devices/escpos/TImpressaoDoDM.h"

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The quote report of a company working with representatives: the data
// module's quote printout hands it the recorded quote; the A4 page goes to
// "Relatorio.pdf" in the Vendrix home and opens in the desktop's viewer. The
// logo is "logorep.bmp" in the Vendrix home when there is one.
class TF_RelOrcamento final : public devices::IRelatorioDeOrcamento
{
public:
    explicit TF_RelOrcamento(shell::IContextoDoMenu &contexto);

    // The quote of T_ORC's CDORC and CDEMP. vx::Error when it cannot be read
    // or written; the file is the previous one then.
    void ImprimirOrcamento(const TT_ORC &T_ORC) override;
    QString arquivo() const { return m_arquivo; }

private:
    shell::IContextoDoMenu &m_contexto;
    QString m_arquivo;
};

} // namespace vx::sales
