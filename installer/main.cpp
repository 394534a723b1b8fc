#include "installer/forms/Tf_main.h"
#include "installer/setup/InstalacaoSemJanela.h"

#include "core/ui/WidgetDialogService.h"
#include "core/ui/TextosPadraoEmPortugues.h"
#include "core/util/Clock.h"
#include "core/util/OpenSslDoProcesso.h"
#include "core/util/VendrixHome.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

const char kUso[] = "Uso: instalador_vendrix [--sem-janela <arquivo>]\n"
                    "  sem opções            abre a janela de instalação\n"
                    "  --sem-janela <arquivo> instala a partir do arquivo de respostas, sem janela\n"
                    "  --help, -h            mostra esta ajuda\n";

} // namespace

int main(int argc, char *argv[])
{
    // The installation's worker thread (the role's password verifier, the
    // database connections) may still be ending its OpenSSL state as the
    // installer leaves.
    vx::ManterOpenSslAteOFimDoProcesso();
    // Asked for help, or given an option it does not know, the installer
    // answers on the terminal and opens no window.
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUso, stdout);
        return 0;
    }
    if (argc >= 2 && argv[1][0] == '-' && std::strcmp(argv[1], "--sem-janela") != 0) {
        std::fprintf(stderr, "Opção desconhecida: %s\n%s", argv[1], kUso);
        return 2;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--sem-janela") == 0) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Vendrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Instalador Vendrix"));
        // What the installer writes in the home (Log, NFC, config.ini) is the
        // owner's, as the program keeps the rest of it.
        vx::VendrixHome::ProtegerArquivos();
        QTextStream entrada(stdin), saida(stdout), erros(stderr);
        if (argc != 3) {
            erros << QStringLiteral("Falha durante a instalação: uso: instalador_vendrix --sem-janela <arquivo>") << Qt::endl;
            return 1;
        }
        return vx::installer::ExecutarSemJanela(QString::fromLocal8Bit(argv[2]), entrada, saida, erros);
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vendrix"));
    QApplication::setApplicationName(QStringLiteral("Instalador Vendrix"));
    vx::VendrixHome::ProtegerArquivos();
    vx::WidgetDialogService::install();
    vx::InstalarTextosPadraoEmPortugues();
    vx::installer::Tf_main window(vx::NovaConsultaCepDaPlataforma(), vx::shell::TDMRotinas(),
                                  vx::SystemClock::instance());
    window.show();
    return app.exec();
}
