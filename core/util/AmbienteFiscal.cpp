/*
 * Reads the flag texts ignoring case and surrounding blanks, and holds no state.
 */
#include "core/util/AmbienteFiscal.h"

using namespace Qt::StringLiterals;

namespace vx {

bool NFeEmProducao(const QString &modoNfe)
{
    return modoNfe.trimmed().compare(u"P", Qt::CaseInsensitive) == 0;
}

QString ModoNFSe(const QString &modoNfsv, const QString &modoNfe)
{
    QString m = modoNfsv.trimmed().toUpper();
    if (m.isEmpty())
        m = modoNfe.trimmed().toUpper();
    // Only a blank MODONFSV falls back to MODONFE: "X" with "H" still gives "P".
    return m == u"P" || m == u"H" ? m : u"P"_s;
}

} // namespace vx
