#pragma once

#include "sales/forms/OrcamentoEmArquivo.h"

namespace vx::sales {

// The quote report of a company working with representatives: the data
// module's quote printout hands it the recorded quote; the A4 page goes to
// "Relatorio.pdf" in the Vendrix home and opens in the desktop's viewer. The
// logo is "logorep.bmp" in the Vendrix home when there is one.
class TF_RelOrcamento final : public OrcamentoEmArquivo
{
public:
    explicit TF_RelOrcamento(shell::IContextoDoMenu &contexto) : OrcamentoEmArquivo(contexto) {}

private:
    // Its logo is "logorep.bmp" whichever company is chosen for the logo.
    QString Gravar(const TT_ORC &T_ORC, int empresaDoLogo) override;
};

} // namespace vx::sales
