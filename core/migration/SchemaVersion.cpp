#include "core/migration/SchemaVersion.h"

#include <QStringList>

#ifndef VX_APP_VERSION
// Empty splits into one part, not four, so VersaoDoExecutavel gives zero.
#define VX_APP_VERSION ""
#endif

namespace vx::SchemaVersion {

namespace {
qint64 parte(const QStringList &parts, int i)
{
    if (i >= parts.size())
        return 0;
    bool ok = false;
    const qint64 n = parts.at(i).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
} // namespace

bool VersaoMenor(const QString &A, const QString &B)
{
    const QStringList a = A.split(u'.');
    const QStringList b = B.split(u'.');
    const int n = int(std::max(a.size(), b.size()));
    for (int i = 0; i < n; ++i) {
        const qint64 x = parte(a, i);
        const qint64 y = parte(b, i);
        if (y > x)
            return true;
        if (x > y)
            return false;
    }
    return false;
}

QString NormalizarVersaoDoBanco(const QString &stored)
{
    const QString v = stored.trimmed();
    if (v.isEmpty() || v == QLatin1String("1.0.0.0"))
        return QString::fromLatin1(VersaoZero);
    return v;
}

QString VersaoDoExecutavel()
{
    // The build stamps the project's four-part version; anything else (a
    // build without it) reads as no version at all.
    const QStringList parts = QString::fromLatin1(VX_APP_VERSION).split(u'.');
    if (parts.size() != 4)
        return QString::fromLatin1(VersaoZero);
    QStringList out;
    for (const QString &p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok)
            return QString::fromLatin1(VersaoZero);
        // Written back from the number, so "01" becomes "1".
        out << QString::number(n);
    }
    return out.join(u'.');
}

} // namespace vx::SchemaVersion
