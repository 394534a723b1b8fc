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

void NomearMunicipio(TVIVoNFSeXProvider &provedor, TNFSe &nota, TEndereco &endereco)
{
    const int codigo = endereco.CodigoMunicipio.toInt();
    if (codigo <= 0)
        return;
    TNFSeRClass leitor(provedor, nota);
    provedor.ConfigurarLeitor(leitor);
    QString uf;
    endereco.xMunicipio = leitor.ObterNomeMunicipioUF(codigo, uf);
    if (endereco.UF.isEmpty())
        endereco.UF = uf;
}

} // namespace vx::nfse
