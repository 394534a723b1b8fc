#pragma once

// A message checked by xmllint against the published schema of its layout
// version, where the system's own documentation has it depart from that
// schema (a credential element, a code table, a group of its own): the
// report's lines that none of those departures accounts for.
#include <QString>
#include <QStringList>

namespace vx::test {

inline QStringList ErrosForaDoPrescrito(const QString &laudo, const QStringList &prescritos)
{
    QStringList resto;
    for (const QString &linha : laudo.split(u'\n', Qt::SkipEmptyParts)) {
        if (linha.endsWith(QStringLiteral(" fails to validate")))
            continue;
        bool previsto = false;
        for (const QString &p : prescritos)
            previsto = previsto || (!p.isEmpty() && linha.contains(p));
        if (!previsto)
            resto << linha;
    }
    return resto;
}

} // namespace vx::test
