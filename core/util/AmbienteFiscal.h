#pragma once

#include <QString>

namespace vx {

// The one reading of the configuration's environment flags. Every label that
// names an environment and every send asks here, so the screen never names
// an environment other than the one the document goes to. A new database
// holds "H" in both flags: a shop issues in homologation until it chooses.

// MODONFE: "P" (any case, blanks around) issues the NF-e and NFC-e in
// production; any other value, blank included, in homologation.
bool NFeEmProducao(const QString &modoNfe);

// "P" or "H": the NFS-e's own flag (MODONFSV), else the NF-e's (MODONFE),
// else production — the rule the NFS-e has always had for a row written
// before it had a flag of its own.
QString ModoNFSe(const QString &modoNfsv, const QString &modoNfe);

} // namespace vx
