/*
 * Puts Qt's printing classes behind the IModuloDeImpressao interface, as a plugin. Callers hold
 * the printer that criar returns and pass it back to the other methods, which keep no state of
 * their own.
 */
#include "core/ui/IModuloDeImpressao.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vx {

class ModuloDeImpressao final : public QObject, public IModuloDeImpressao
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VX_MODULO_DE_IMPRESSAO_IID)
    Q_INTERFACES(vx::IModuloDeImpressao)

public:
    Impressora criar(bool altaResolucao) override
    {
        // The deleter is supplied with the pointer, so the holder can release the printer without
        // knowing QPrinter's definition.
        return Impressora(new QPrinter(altaResolucao ? QPrinter::HighResolution : QPrinter::ScreenResolution),
                          [](QPrinter *p) { delete p; });
    }

    QPagedPaintDevice &pagina(QPrinter &impressora) override { return impressora; }

    EstadoDaImpressora estado(const QPrinter &impressora) override
    {
        return {impressora.printerName(), impressora.copyCount(), impressora.isValid(), impressora.resolution()};
    }

    // Changes only what the request carries: with just copias set to 3, the name, page mode and
    // document stay as they were. The printer is picked first, so the remaining settings are
    // applied to the new one.
    void ajustar(QPrinter &impressora, const AjusteDaImpressora &ajuste) override
    {
        if (ajuste.nome)
            impressora.setPrinterName(*ajuste.nome);
        // Works one way: false leaves the duplex mode alone and does not turn it on.
        if (ajuste.semFrenteEVerso)
            impressora.setDuplex(QPrinter::DuplexNone);
        if (ajuste.copias)
            impressora.setCopyCount(*ajuste.copias);
        if (ajuste.paginaInteira)
            impressora.setFullPage(*ajuste.paginaInteira);
        if (ajuste.documento)
            impressora.setDocName(*ajuste.documento);
    }

    void abortar(QPrinter &impressora) override { impressora.abort(); }

    // Accepting the dialog writes the user's choices into this same printer object.
    bool escolherNoDialogo(QPrinter &impressora, QWidget *pai) override
    {
        QPrintDialog dialogo(&impressora, pai);
        return dialogo.exec() == QDialog::Accepted;
    }

    QStringList instaladas() override { return QPrinterInfo::availablePrinterNames(); }
    QString padrao() override { return QPrinterInfo::defaultPrinterName(); }
};

} // namespace vx

#include "ModuloDeImpressao.moc"
