#include "boleto/banks/Athena.h"

#include "boleto/engine/Remessa.h"

namespace vx::boleto {

void Athena::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    // Neither the message nor the guarantor record: the bank takes one line a title.
    r.adicionarDetalhe(MontarRegistroTipo1CNAB400(t, r), t);
}

} // namespace vx::boleto
