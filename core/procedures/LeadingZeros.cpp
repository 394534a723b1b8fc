/*
 * Strips leading zeros after cutting to 100 characters, so 100 zeros and a 7 give empty text.
 */
#include "core/procedures/LeadingZeros.h"

namespace vx::procedures {

QString TiraZerosAEsq(const QString &code)
{
    if (code.isNull())
        return {};
    const QString text = code.left(100);
    qsizetype zeros = 0;
    while (zeros < text.size() && text.at(zeros) == u'0')
        ++zeros;
    return text.mid(zeros);
}

} // namespace vx::procedures
