#pragma once

namespace vx::nfse {

class TVIVoNFSeXProvider;
class TNFSe;
class TEndereco;

// What an own-layout reader takes from the shared reader once a returned
// note's own elements are read: the service's description from the
// services table (and each item's, where the layout lists items with their
// codes), the items the shop listed in the description (the note's items
// then), and the link from the remarks or the city's template.
struct PartesDaNotaDevolvida
{
    bool descricaoDoServico = true;
    bool itensDaDiscriminacao = true;
    bool link = true;
    bool descricaoDosItens = false;
};
void CompletarNotaDevolvida(TVIVoNFSeXProvider &provedor, TNFSe &nota, PartesDaNotaDevolvida partes = {});

// Only the link: from the remarks or the city's template, for a note that
// came without one.
inline void CompletarLinkDaNota(TVIVoNFSeXProvider &provedor, TNFSe &nota)
{
    CompletarNotaDevolvida(provedor, nota, {.descricaoDoServico = false, .itensDaDiscriminacao = false});
}

// The city of an address named from its IBGE code by the city table, and
// its state when the note gave none.
void NomearMunicipio(TVIVoNFSeXProvider &provedor, TNFSe &nota, TEndereco &endereco);

} // namespace vx::nfse
