#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

// One main for every test executable: a QApplication on the offscreen
// platform (screens are tested for real, without a display), the locale of
// the shops the program serves, and GoogleTest.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
