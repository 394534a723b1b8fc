/*
 * Asks the user for a folder, and names the printer to use: the system's default or, without one,
 * the only printer installed.
 */
#include "core/ui/Desktop.h"

#include "core/ui/Impressoras.h"

#include <QFileDialog>

namespace vx {

QString EscolhePasta(const QString &titulo, QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, titulo, QString(),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

QString ImpressoraPadrao()
{
    const QString name = impressoraDoSistema();
    if (!name.isEmpty())
        return name;
    // With several printers and no default, none is picked.
    const QStringList all = impressorasInstaladas();
    if (all.size() == 1)
        return all.first();
    return QStringLiteral("Nenhuma impressora instalada");
}

} // namespace vx
