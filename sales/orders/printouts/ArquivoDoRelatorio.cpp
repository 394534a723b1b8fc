#include "sales/orders/printouts/ArquivoDoRelatorio.h"

#include "core/report/Renderer.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QSaveFile>

namespace vx::sales::impressos {

QString GravarRelatorioNaHome(const report::Document &documento)
{
    const QString arquivo = VendrixHome::file(QStringLiteral("Relatorio.pdf"));
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar \"Relatorio.pdf\": %1").arg(f.errorString()));
    report::writePdf(documento, f);
    if (!f.commit())
        throw Error(QStringLiteral("Não foi possível gravar \"Relatorio.pdf\": %1").arg(f.errorString()));
    return arquivo;
}

QFont FonteDoRelatorio(double pontos, bool negrito, bool italico, const QString &familia)
{
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

} // namespace vx::sales::impressos
