#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vendrix"));
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vendrix"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
