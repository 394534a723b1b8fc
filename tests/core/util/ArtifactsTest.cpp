#include "core/util/Zlib.h"
#include "core/util/ZipArchive.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

// Writes the archives that check_archives.py reads back with Python's own
// zlib and zipfile modules (run by the "tools" test of this folder).

using namespace vx;

namespace {

QByteArray sample()
{
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += "[CNX_BD]\r\nSERVIDOR=loja-" + QByteArray::number(i) + "\r\nDATABASE=Vendrix\r\n";
    return text;
}

TEST(Artifacts, ZlibStreamAndZip)
{
    test::writeArtifact(QStringLiteral("util"), QStringLiteral("sample.txt"), sample());
    test::writeArtifact(QStringLiteral("util"), QStringLiteral("sample.zlib"), Zlib::compress(sample()));
    const QString zip = test::artifactDir(QStringLiteral("util")) + QStringLiteral("/sample.zip");
    ZipArchive::write(zip, {{QStringLiteral("Conexao_Local.ini"), sample()},
                            {QStringLiteral("NFC/"), {}},
                            {QStringLiteral("NFC/ação.txt"), QByteArray("acentuado\r\n")}});
    for (const char *name : {"sample.txt", "sample.zlib", "sample.zip"})
        EXPECT_TRUE(QFile::exists(test::artifactDir(QStringLiteral("util")) + u'/' + QLatin1String(name))) << name;
}

} // namespace
