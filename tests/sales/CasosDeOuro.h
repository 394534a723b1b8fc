#pragma once

#include "core/util/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

namespace vx::test {

// The golden folders of tests/sales/data/<pasta>: for each case folder,
// `obter` gets its "caso.ini" and returns the bytes it produced, which must
// equal the folder's "esperado.txt".
inline void CompararCasosDeOuro(const QString &pasta, const std::function<QByteArray(const IniFile &)> &obter)
{
    const QString raiz = QStringLiteral(VX_SALES_TEST_DATA "/") + pasta;
    const QStringList casos = QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(casos.isEmpty()) << raiz.toStdString();
    for (const QString &caso : casos) {
        SCOPED_TRACE(caso.toStdString());
        const QByteArray obtido = obter(IniFile::load(raiz + u'/' + caso + QStringLiteral("/caso.ini")));
        QFile f(raiz + u'/' + caso + QStringLiteral("/esperado.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(obtido, f.readAll());
    }
}

// A key of the section "caso".
inline QString valorDoCaso(const IniFile &ini, const char *chave)
{
    return ini.value(QStringLiteral("caso"), QLatin1String(chave));
}
inline bool simNoCaso(const IniFile &ini, const char *chave)
{
    return valorDoCaso(ini, chave) == u"S";
}

// Lines as the golden files hold them: joined by LF, one after the last.
inline QByteArray linhasDeOuro(const QStringList &linhas)
{
    return linhas.isEmpty() ? QByteArray() : linhas.join(u'\n').toLatin1() + '\n';
}

} // namespace vx::test
