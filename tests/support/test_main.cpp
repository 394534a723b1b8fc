#include "core/report/Fonte.h"
#include "tests/support/EsperaNaTela.h"
#include "tests/support/VigiaDoTeste.h"
#include "core/util/OpenSslDoProcesso.h"

#ifdef VX_TEST_WIDGETS
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/ui/ThreadDaTela.h"
#include "core/ui/TextosPadraoEmPortugues.h"
#include "tests/support/GuardaDasJanelasModais.h"

#include <QApplication>
#else
#include <QGuiApplication>
#endif

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

// One main for every test program: a QApplication on the offscreen platform
// (screens are tested for real, without a display) in a program with
// screens, a QGuiApplication (printouts, fonts, images) in one without, the
// locale of the shops the program serves, and GoogleTest.
//
// Nothing a test does may reach the user's files or the outside world: the
// settings (QSettings) and the Vendrix home go to temporary folders, and the
// addresses of outside services are blank unless a test points them at a
// local stand-in.
int main(int argc, char **argv)
{
    // As the program does when it first opens libcrypto: a stand-in's thread
    // or a screen's background work may still be ending its TLS state while
    // the process leaves.
    vx::ManterOpenSslAteOFimDoProcesso();
    QTemporaryDir scratch;
    // The offscreen platform gets the screens the shops use beside its own
    // 800 x 600 one, which stays the primary screen: 1366 x 768 and
    // 1920 x 1080, so a window can be opened on each (TestEnv.h, testScreen).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString config = scratch.path() + QStringLiteral("/offscreen.json");
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true, "screens": [
  {"name": "Offscreen", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "1366x768", "x": 800, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "1920x1080", "x": 2166, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    }
    qputenv("XDG_CONFIG_HOME", (scratch.path() + QStringLiteral("/config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("VENDRIX_HOME"))
        qputenv("VENDRIX_HOME", (scratch.path() + QStringLiteral("/home")).toUtf8());
    for (const char *service : {"VENDRIX_ONLINE_CHECK_URL", "VENDRIX_IMAGE_SERVER", "VENDRIX_PLATFORM_SERVER",
                                "VENDRIX_CEP_SERVICE", "VENDRIX_CNPJ_SERVICE", "VENDRIX_PIX_GERENCIANET_PRODUCAO",
                                "VENDRIX_PIX_GERENCIANET_HOMOLOGACAO", "VENDRIX_PIX_GATEWAY"})
        if (!qEnvironmentVariableIsSet(service))
            qputenv(service, "");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
#ifdef VX_TEST_WIDGETS
    QApplication app(argc, argv);
    // As the program does at start; a GUI test's sink stands in front of it.
    vx::WidgetDialogService::install();
    vx::TStyles::instalarFontes();
    vx::InstalarTextosPadraoEmPortugues();
    // A widget made off the GUI thread fails the test that made it.
    const vx::GuardaDaThreadDaTela guardaDaTela([](const char *classe) {
        ADD_FAILURE() << classe << " created off the GUI thread";
    });
    // A modal window nobody answers fails its test and is closed.
    const vx::test::GuardaDasJanelasModais guardaDasModais;
#else
    QGuiApplication app(argc, argv);
    vx::report::InstalarFontesSubstitutas();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    // A stuck test tells where it is stuck instead of only timing out.
    vx::test::VigiaDoTeste::instalar();
    const int resultado = RUN_ALL_TESTS();
    // As the program does on leaving: background work a test's screen started
    // ends before the application is torn down. Work that never ends fails
    // the run here instead of hanging it; the application is not torn down
    // under a thread still running.
    if (!QThreadPool::globalInstance()->waitForDone(vx::test::EsperaMaximaMs)) {
        std::fprintf(stderr, "background work a test started was still running %d s after the last test\n",
                     vx::test::EsperaMaximaMs / 1000);
        std::fflush(stderr);
        std::_Exit(1);
    }
    return resultado;
}
