#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vendrix"));
    QApplication::setApplicationName(QStringLiteral("Instalador Vendrix"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Instalador Vendrix"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
