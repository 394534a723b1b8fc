#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"

#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

void CompletarNotaDevolvida(TVIVoNFSeXProvider &provedor, TNFSe &nota, PartesDaNotaDevolvida partes)
{
    TNFSeRClass leitor(provedor, nota);
    provedor.ConfigurarLeitor(leitor);
    if (partes.descricaoDoServico) {
        leitor.CarregarIniParamsTab(true);
        nota.Servico.xItemListaServico = leitor.ObterDescricaoServico(nota.Servico.ItemListaServico);
    }
    if (partes.itensDaDiscriminacao)
        leitor.LerDiscriminacaoComItens(nota.Servico.Discriminacao);
    if (partes.link)
        leitor.LerCampoLink();
}

} // namespace vx::nfse
