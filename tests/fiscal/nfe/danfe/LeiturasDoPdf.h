#pragma once

#include "tests/support/TestEnv.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>

namespace vx::nfe::test {

// The artifacts' folder the prints write their PDFs to (danfe/), made when
// missing, so the documents stay behind as a gallery.
inline QString PastaDosPdfs()
{
    const QString dir = vx::test::artifactDir(QStringLiteral("danfe"));
    QDir().mkpath(dir);
    return dir;
}

// The value of the line `nome:` in pdfinfo's output, empty when it has none.
inline QString CampoDoPdfinfo(const QString &info, const QString &nome)
{
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(nome), QRegularExpression::MultilineOption);
    return re.match(info).captured(1).trimmed();
}

} // namespace vx::nfe::test
