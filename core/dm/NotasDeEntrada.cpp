/*
 * Wraps the procedures that record and delete entry notes.
 */
#include "core/dm/NotasDeEntrada.h"

#include "core/db/Session.h"
#include "core/entities/TT_PDC.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/ReceiptLines.h"

namespace vx {

TT_PDC &InserirNotaDeEntrada(Session &s, TT_PDC &nota)
{
    RequireTransaction(s, "InserirNotaDeEntrada");
    const int antes = nota.NrReq();
    try {
        // The inner transaction lets a failed insert be undone without ending the caller's.
        Transaction unidade(s);
        procedures::stp_InsertPDC(s, nota);
        unidade.commit();
    } catch (...) {
        // The entity is not covered by a database rollback, so its number is restored by hand.
        nota.SetNrReq(antes);
        throw;
    }
    return nota;
}

void ExcluirNotaDeEntrada(Session &s, const QString &nrreq, const QString &emprec, const Clock &clock)
{
    procedures::stp_ExcluiNFDeEntrada(s, {{"nrreq", nrreq}, {"cdemp", emprec}}, clock);
}

} // namespace vx
