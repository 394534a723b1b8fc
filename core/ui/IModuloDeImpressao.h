#pragma once

#include "core/util/QtForward.h"

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <memory>
#include <optional>

class QPagedPaintDevice;

// What the printing module (a plugin over Qt Print Support, loaded the first
// time a printer, its dialog or the list of printers is needed) answers. A
// printer it makes is a QPrinter its caller owns (the module deletes it) and
// paints on as on any paged device; what Qt Print Support alone knows of it
// passes as plain data. Callers never see QPrinter's definition, so no call
// of theirs can reach into Qt Print Support.
namespace vx {

using Impressora = std::unique_ptr<QPrinter, void (*)(QPrinter *)>;

// What is changed on a printer (what is not given stays as it is).
struct AjusteDaImpressora
{
    std::optional<QString> nome;
    std::optional<int> copias;
    bool semFrenteEVerso = false;
    std::optional<QString> documento; // the job's name at the spooler
    std::optional<bool> paginaInteira;
};

struct EstadoDaImpressora
{
    QString nome;
    int copias = 1;
    bool valida = false;
    int resolucao = 0; // dots per inch
};

class IModuloDeImpressao
{
public:
    virtual ~IModuloDeImpressao() = default;

    // The system's default printer, at the printer's resolution or at its
    // high one.
    virtual Impressora criar(bool altaResolucao) = 0;
    // The printer as the paged device it is: its pages' size, margins and
    // orientation, the next page.
    virtual QPagedPaintDevice &pagina(QPrinter &impressora) = 0;
    virtual EstadoDaImpressora estado(const QPrinter &impressora) = 0;
    virtual void ajustar(QPrinter &impressora, const AjusteDaImpressora &ajuste) = 0;
    // The job ends unprinted.
    virtual void abortar(QPrinter &impressora) = 0;
    // The print dialog over the printer; true when the user chose to print.
    virtual bool escolherNoDialogo(QPrinter &impressora, QWidget *pai) = 0;
    virtual QStringList instaladas() = 0;
    virtual QString padrao() = 0;
};

} // namespace vx

#define VX_MODULO_DE_IMPRESSAO_IID "br.com.vendrix.ModuloDeImpressao/1"
Q_DECLARE_INTERFACE(vx::IModuloDeImpressao, VX_MODULO_DE_IMPRESSAO_IID)
