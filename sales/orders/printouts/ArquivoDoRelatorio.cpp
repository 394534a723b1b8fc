/*
 * Builds a QFont from family, fractional point size, and bold and italic flags for the printouts.
 */
#include "sales/orders/printouts/ArquivoDoRelatorio.h"

namespace vx::sales::impressos {

QFont FonteDoRelatorio(double pontos, bool negrito, bool italico, const QString &familia)
{
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

} // namespace vx::sales::impressos
