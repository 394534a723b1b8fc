#include "fiscal/nfe/danfe/frlDANFeRLPaisagem.h"

#include "fiscal/nfe/danfe/ModelosFR.h"

namespace vx::nfe {

vx::report::PageSetup TfrlDANFeRLPaisagem::Pagina() const
{
    return modelos::PaginaDANFe(fpDANFe, true);
}

void TfrlDANFeRLPaisagem::PrepararRelatorio(vx::report::Report &r)
{
    // Loading the datasets only reads the component; the report keeps the
    // item rows it needs after the data module is gone.
    TVIVoNFeFRClass dm(const_cast<TVIVoNFeDANFeRL *>(&fpDANFe));
    dm.SetNFe(&fpNFe);
    dm.CarregaDadosNFe();
    modelos::MontarDANFePaisagem(dm, r, fpDANFe.ExibeEAN());
}

} // namespace vx::nfe
