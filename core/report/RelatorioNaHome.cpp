/*
 * Saves a report under one fixed name in the home, then shows the pages to the registered observer
 * and returns the path. GravarRelatorioNaHome reports failure by throwing, and
 * AbrirRelatorioNaHome turns that into a message box and opens nothing.
 */
#include "core/report/RelatorioNaHome.h"

#include "core/report/Renderer.h"
#include "core/util/ArquivoGravado.h"
#include "core/util/Error.h"
#include "core/util/DialogService.h"
#include "core/util/VendrixHome.h"

#include <QSaveFile>

namespace vx::report {

namespace {
// Holds a single observer for the whole process: registering another replaces it.
std::function<void(const Document &)> &observadorDaHome()
{
    static std::function<void(const Document &)> observador;
    return observador;
}
} // namespace

void AoGravarRelatorioNaHome(std::function<void(const Document &)> observador)
{
    observadorDaHome() = std::move(observador);
}

QString GravarRelatorioNaHome(const Document &documento)
{
    const QString arquivo = VendrixHome::file(QStringLiteral("Relatorio.pdf"));
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar \"Relatorio.pdf\": %1").arg(f.errorString()));
    // If this throws, the file is never committed: QSaveFile drops what was written and the
    // earlier "Relatorio.pdf" stays.
    writePdf(documento, f);
    if (!f.commit())
        throw Error(QStringLiteral("Não foi possível gravar \"Relatorio.pdf\": %1").arg(f.errorString()));
    if (observadorDaHome())
        observadorDaHome()(documento);
    return arquivo;
}

void AbrirRelatorioNaHome(const Document &documento)
{
    QString arquivo;
    try {
        arquivo = GravarRelatorioNaHome(documento);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    AbrirArquivoGravado(arquivo);
}

} // namespace vx::report
