#pragma once

#include "core/util/IniFile.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>


namespace vx::test {

// The golden folders of tests/sales/data/<pasta>/<caso>/: the variation in
// "caso.ini", the bytes expected in "esperado.txt".
inline QString pastaDeOuro(const QString &pasta)
{
    return QStringLiteral(VX_SALES_TEST_DATA "/") + pasta;
}
inline IniFile casoDeOuro(const QString &pasta, const QString &caso)
{
    return IniFile::load(pastaDeOuro(pasta) + u'/' + caso + QStringLiteral("/caso.ini"));
}
inline void compararComOCaso(const QString &pasta, const QString &caso, const QByteArray &obtido)
{
    compareWithGolden(pastaDeOuro(pasta) + u'/' + caso + QStringLiteral("/esperado.txt"), obtido);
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
