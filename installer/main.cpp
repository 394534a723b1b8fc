#include "installer/setup/InstalacaoSemJanela.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTextStream>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "--sem-janela") == 0) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Vendrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Instalador Vendrix"));
        QTextStream entrada(stdin), saida(stdout), erros(stderr);
        if (argc != 3) {
            erros << QStringLiteral("Falha durante a instalacao: uso: instalador_vendrix --sem-janela <arquivo>") << Qt::endl;
            return 1;
        }
        return vx::installer::ExecutarSemJanela(QString::fromLocal8Bit(argv[2]), entrada, saida, erros);
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vendrix"));
    QApplication::setApplicationName(QStringLiteral("Instalador Vendrix"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Instalador Vendrix"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
