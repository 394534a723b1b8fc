#include "fiscal/nfe/danfe/frlDANFeRLPaisagem.h"

#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/ModelosFR.h"
#include "fiscal/nfe/model/NFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The portrait's marks of the document's state, with the landscape's two
// differences: a cancelled status code prints the red text without the
// stamp (the stamp stays for a print the component marks as cancelled), and
// an unsent note keeps the test line to the environment's rule.
modelos::TMarcasDANFe marcasDoEstado(const TVIVoNFeDANFeRL &d, const TNFe &n)
{
    const blocos::TStatus st = blocos::status(n, d.Cancelada);
    const blocos::TIdentificacao id = blocos::identificacao(d, n);
    modelos::TMarcasDANFe m;
    if (st.textoVisivel)
        m.textoStatus = st.texto;
    m.protocoloVisivel = st.protocoloVisivel;
    m.legendaProtocolo = id.legendaProtocolo;
    m.protocolo = id.protocolo;
    m.chaveContingencia = id.chaveContingencia;
    m.autenticidade = id.linhasAutenticidade > 0;
    m.carimbo = !d.Cancelada && st.carimbo == u"NF-e CANCELADA" ? QString() : st.carimbo;
    m.avisoContingencia = id.avisoContingencia;
    m.textoAviso = id.textoAviso;
    m.linhaContingencia = id.linhaContingencia;
    if (n.Ide.tpAmb == TVIVoTipoAmbiente::taHomologacao)
        m.homologacao = u"AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"_s;
    return m;
}

} // namespace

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
    modelos::MontarDANFePaisagem(dm, r, fpDANFe.ExibeEAN(), marcasDoEstado(fpDANFe, fpNFe));
}

} // namespace vx::nfe
