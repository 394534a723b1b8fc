// Run by the build: writes the embedded database's template that a first
// start copies (see core/migration/ModeloDoBanco.h).
//   vx_modelo_do_banco <file>
#include "core/migration/ModeloDoBanco.h"
#include "core/util/Error.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The template is the same on every machine: the rows a shop's
    // environment gives go into each copy, and the logs of the creation go
    // to a folder of their own, not to the developer's home.
    qunsetenv("VENDRIX_PLATAFORMA_REST");
    qunsetenv("VENDRIX_PLATAFORMA_MQTT_HOST");
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "vx_modelo_do_banco: no temporary folder\n");
        return 1;
    }
    qputenv("VENDRIX_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 2) {
        std::fprintf(stderr, "usage: vx_modelo_do_banco <file>\n");
        return 2;
    }
    try {
        vx::ModeloDoBanco::Criar(argumentos.at(1));
    } catch (const vx::Error &e) {
        std::fprintf(stderr, "vx_modelo_do_banco: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
