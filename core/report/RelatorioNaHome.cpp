#include "core/report/RelatorioNaHome.h"

#include "core/report/Renderer.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QSaveFile>

namespace vx::report {

QString GravarRelatorioNaHome(const Document &documento)
{
    const QString arquivo = VendrixHome::file(QStringLiteral("Relatorio.pdf"));
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar \"Relatorio.pdf\": %1").arg(f.errorString()));
    writePdf(documento, f);
    if (!f.commit())
        throw Error(QStringLiteral("Não foi possível gravar \"Relatorio.pdf\": %1").arg(f.errorString()));
    return arquivo;
}

} // namespace vx::report
