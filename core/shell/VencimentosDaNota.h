#pragma once

#include "core/util/Currency.h"

#include <QString>

namespace vx::shell {

// The titles an invoice recording just created, for the due-date dialog of
// the receivables ("TF_VenctosNF" of the registry).
struct TitulosDaNotaGravada
{
    int codnf = 0;     // T_NFS.AUTOCOD
    QString serie;
    Currency total;    // the invoice's total, shown beside the titles
};

// The due-date dialog implements it; the invoice screen finds it on the
// screen the registry made and shows it modally.
class IVencimentosDaNota
{
public:
    virtual ~IVencimentosDaNota() = default;
    virtual void MostrarTitulos(const TitulosDaNotaGravada &titulos) = 0;
};

} // namespace vx::shell
