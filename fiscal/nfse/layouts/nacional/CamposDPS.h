#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"

#include <functional>

namespace vx::nfse {

class TVIVoNFSeXProvider;

// What the rows of the national DPS need besides the note: the provider's
// codes for the special tax regime, the line-break marker of the writer's
// options and the provider's own break text, and the UTC offset of the
// provider's state at a moment ("-03:00").
struct TContextoDPS
{
    const TVIVoNFSeXProvider *Provedor = nullptr;
    QString QuebraOpcoes, QuebraProvedor;
    std::function<QString(const TNFSe &, const QDateTime &)> Offset;
    // Layout 1.00, whose municipal tax group keeps another order.
    bool Leiaute100 = false;
};

// The parts of one person of the national layout, as its person block and
// its INI sections take them: the provider, the taker, the intermediary and
// a deduction document's supplier (`item`: the document's position).
struct PessoaDoLeiaute
{
    TIdentificacao *id;
    QString *nome;
    TEndereco *end;
    TContato *contato;
};
PessoaDoLeiaute PrestadorDoLeiaute(TNFSe &n, int item);
PessoaDoLeiaute TomadorDoLeiaute(TNFSe &n, int item);
PessoaDoLeiaute IntermediarioDoLeiaute(TNFSe &n, int item);
PessoaDoLeiaute FornecedorDoLeiaute(TNFSe &n, int item);

// The "infDPS" children of the national standard, in the order of the
// layout (the IBS/CBS group apart, written and read by the base's routines).
// The writer and the reader both run from this table, so every field
// written is read back into the same field of the note.
TabelaDeCampos TabelaDaDPS(const TContextoDPS &contexto);

// The date-time of the national layout: the wall clock of the moment and
// the offset of the provider's state, "YYYY-MM-DDThh:mm:ss-03:00" (25
// characters); empty for no date.
QString DataHoraNacional(const QDateTime &momento, const QString &offset);

} // namespace vx::nfse

namespace vx::nfse {

// What the rows of the issued NFS-e need besides the DPS context: the name
// of a city of the city table by its IBGE code, and the occurrence switch of
// "tpAmb" inside "infNFSe" (below 0: not written).
struct TContextoNFSe
{
    TContextoDPS DPS;
    std::function<QString(int codigo)> NomeDaCidade;
    int NrOcorrtpAmb = -1;
};

// The children of "infNFSe" that come before the DPS it was issued from:
// the note's identification, the issuer ("emit") and the computed values
// ("valores"). The writer takes the issuer from `infNFSe.Emit`, or from
// `Emitente` when that names nobody; the reader stores it in `infNFSe.Emit`.
TabelaDeCampos TabelaDaNFSe(const TContextoNFSe &contexto);

// The issuer read from an NFS-e over the provider: every field the issuer
// names wins, an empty one keeps what the DPS gave.
void CopiarEmitenteSobrePrestador(TNFSe &nota);

} // namespace vx::nfse
