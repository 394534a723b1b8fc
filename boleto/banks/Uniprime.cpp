/*
 * Hands the document kind and the protest instruction over to shared helpers; everything else is
 * inherited.
 */
#include "boleto/banks/Uniprime.h"

#include "boleto/engine/Titulo.h"

namespace vx::boleto {

QString Uniprime::DefineEspecieDoc(const Titulo &t) const
{
    return especieDasCooperativas(t.EspecieDoc);
}

QString Uniprime::DefineInstrucaoProtestoBaixa(const Titulo &t) const
{
    return instrucaoDoModelo(t);
}

} // namespace vx::boleto
