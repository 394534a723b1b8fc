#include "boleto/banks/BocomBBM.h"

#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"

namespace vx::boleto {

void BocomBBM::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    Valores v = valoresDoHeader400(numeroRemessa, r);
    // The file is sent in the name of the assignor, the first title's guarantor.
    const Boleto &b = componente();
    if (b.quantidadeDeTitulos() > 0 && !b.titulo(0).sacado.Avalista.NomeAvalista.isEmpty())
        v.insert(QStringLiteral("nome_cedente"), b.titulo(0).sacado.Avalista.NomeAvalista);
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

} // namespace vx::boleto
