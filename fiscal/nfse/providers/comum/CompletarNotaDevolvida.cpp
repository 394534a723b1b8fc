/*
 * Fills in what a returned note lacks by running a shared reader, set up by the provider, over the
 * note's current values. Results go straight into the caller's note, so its own elements must be
 * read first.
 */
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"

#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

void CompletarNotaDevolvida(TVIVoNFSeXProvider &provedor, TNFSe &nota, PartesDaNotaDevolvida partes)
{
    TNFSeRClass leitor(provedor, nota);
    provedor.ConfigurarLeitor(leitor);
    // The items listed in the description carry their services' descriptions too.
    if (partes.descricaoDoServico || partes.descricaoDosItens || partes.itensDaDiscriminacao)
        leitor.CarregarIniParamsTab(true);
    // Looked up by the code already in the note, after the table load above.
    if (partes.descricaoDoServico)
        nota.Servico.xItemListaServico = leitor.ObterDescricaoServico(nota.Servico.ItemListaServico);
    if (partes.descricaoDosItens)
        for (int i = 0; i < nota.Servico.ItemServico.Count(); ++i) {
            auto &item = nota.Servico.ItemServico.Items(i);
            item.xItemListaServico = leitor.ObterDescricaoServico(item.ItemListaServico);
        }
    // The loop above has already run, so it names only the items the note held before this
    // reading.
    if (partes.itensDaDiscriminacao)
        leitor.LerDiscriminacaoComItens(nota.Servico.Discriminacao);
    if (partes.link)
        leitor.LerCampoLink();
}

void NomearMunicipio(TVIVoNFSeXProvider &provedor, TNFSe &nota, TEndereco &endereco)
{
    // Empty or non-numeric text converts to 0, so the address is left untouched.
    const int codigo = endereco.CodigoMunicipio.toInt();
    if (codigo <= 0)
        return;
    TNFSeRClass leitor(provedor, nota);
    provedor.ConfigurarLeitor(leitor);
    QString uf;
    endereco.xMunicipio = leitor.ObterNomeMunicipioUF(codigo, uf);
    // A state the note gave is kept, while the city name above is always replaced.
    if (endereco.UF.isEmpty())
        endereco.UF = uf;
}

} // namespace vx::nfse
