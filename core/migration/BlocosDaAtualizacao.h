#pragma once

#include "core/migration/PassoDeAtualizacao.h"

#include <QList>

namespace vx {

// The program's version blocks, every gate from 1.0.0.0 to the last, in
// order. A database of this program starts from the baseline, stamped with
// the version of the program that created it, so these blocks run only on a
// database that reads older than that: the first block then supplies every
// part of the baseline that is missing, and the later ones their portable
// data steps. Statements of the original that repaired old SQL Server
// databases stay in the registry as steps that send nothing, each with the
// reason why. Blocks after the baseline are appended here.
const QList<BlocoDeAtualizacao> &BlocosDaAtualizacao();

} // namespace vx
