#include "core/ui/TStyles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

// One main for every test executable: a QApplication on the offscreen
// platform (screens are tested for real, without a display), the locale of
// the shops the program serves, and GoogleTest.
//
// Nothing a test does may reach the user's files or the outside world: the
// settings (QSettings) and the Vendrix home go to temporary folders, and the
// addresses of outside services are blank unless a test points them at a
// local stand-in.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", (scratch.path() + QStringLiteral("/config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("VENDRIX_HOME"))
        qputenv("VENDRIX_HOME", (scratch.path() + QStringLiteral("/home")).toUtf8());
    for (const char *service : {"VENDRIX_ONLINE_CHECK_URL", "VENDRIX_IMAGE_SERVER", "VENDRIX_PLATFORM_SERVER",
                                "VENDRIX_CEP_SERVICE", "VENDRIX_CNPJ_SERVICE", "VENDRIX_PIX_GERENCIANET_PRODUCAO",
                                "VENDRIX_PIX_GERENCIANET_HOMOLOGACAO", "VENDRIX_PIX_GATEWAY"})
        if (!qEnvironmentVariableIsSet(service))
            qputenv(service, "");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    vx::TStyles::instalarFontes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
