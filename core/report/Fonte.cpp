#include "core/report/Fonte.h"

namespace vx::report {

QFont Arial(double pontos, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

} // namespace vx::report
