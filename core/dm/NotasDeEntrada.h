#pragma once

#include "core/util/Clock.h"

#include <QString>

namespace vx {

class Session;
class TT_PDC;

// Records a supplier's entry note from its header entity (stp_InsertPDC,
// one input per column of the header) in the caller's transaction, and
// returns the same entity with the number the database gave the note in
// NrReq and nothing else changed. On a failure nothing is written and NrReq
// keeps what it had.
TT_PDC &InserirNotaDeEntrada(Session &session, TT_PDC &nota);

// Deletes entry note `nrreq` of the receiving company `emprec` with its
// lines (stp_ExcluiNFDeEntrada): a confirmed note's stock goes back out with
// return movements. In the caller's transaction, all or nothing.
void ExcluirNotaDeEntrada(Session &session, const QString &nrreq, const QString &emprec,
                          const Clock &clock = SystemClock::instance());

} // namespace vx
