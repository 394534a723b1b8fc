#include "core/ui/Desktop.h"

#include <QFileDialog>
#include <QPrinterInfo>

namespace vx {

QString EscolhePasta(const QString &titulo, QWidget *parent)
{
    return QFileDialog::getExistingDirectory(parent, titulo, QString(),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

QString ImpressoraPadrao()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty())
        return name;
    const QStringList all = QPrinterInfo::availablePrinterNames();
    if (all.size() == 1)
        return all.first();
    return QStringLiteral("Nenhuma impressora instalada");
}

} // namespace vx
