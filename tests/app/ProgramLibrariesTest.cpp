#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The shared libraries the built program names (readelf -d, its NEEDED
// entries): what the dynamic linker loads before main.
QStringList bibliotecasDoPrograma(const QString &programa)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), programa});
    if (!readelf.waitForFinished(60000) || readelf.exitCode() != 0)
        return {};
    QStringList nomes;
    static const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"));
    for (const QRegularExpressionMatch &m : needed.globalMatch(QString::fromUtf8(readelf.readAllStandardOutput())))
        nomes << m.captured(1);
    return nomes;
}

// The Qt libraries that only some screens need are in the program's modules,
// loaded when first used: a start does not load them.
TEST(ProgramLibraries, TheModulesQtLibrariesAreNotLinkedIntoTheProgram)
{
    const QStringList nomes = bibliotecasDoPrograma(QStringLiteral(VX_VENDRIX_BINARY));
    ASSERT_TRUE(nomes.contains(QStringLiteral("libQt6Widgets.so.6"))) << "readelf read no libraries of " VX_VENDRIX_BINARY;
    for (const char *modulo : {"libQt6Charts", "libQt6OpenGLWidgets", "libQt6OpenGL.", "libQt6PrintSupport", "libQt6SerialPort", "libQt6Svg", "libQt6Network"})
        for (const QString &n : nomes)
            EXPECT_FALSE(n.startsWith(QLatin1String(modulo))) << n.toStdString();
}

} // namespace
