/*
 * Builds the printouts' font and registers the families Qt turns to when one of five Windows faces
 * is not installed.
 */
#include "core/report/Fonte.h"

#include <mutex>

namespace vx::report {

QFont Arial(double pontos, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    // The size must be above zero: Qt ignores any other with a warning and the font keeps its
    // default size.
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

void InstalarFontesSubstitutas()
{
    static std::once_flag once;
    // The substitution table belongs to the whole process; threads arriving during the first call
    // wait here until it is filled.
    std::call_once(once, [] {
        const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
        QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
        QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
        QFont::insertSubstitutions(QStringLiteral("Courier New"),
                                   {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    });
}

} // namespace vx::report
