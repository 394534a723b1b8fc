#pragma once

#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

namespace vx::nfe {

// The program's own output: the preview window, and the spooler. On a
// system with no printer at all (a counter whose receipt printer is not a
// system printer) printing shows the preview instead, from which the
// document is printed elsewhere or kept as PDF, rather than failing with an
// empty printer name.
class TSaidaDANFePadrao : public TSaidaDANFe
{
public:
    void Visualizar(const vx::report::Document &doc, const Opcoes &opcoes) override;
    void Imprimir(const vx::report::Document &doc, const Opcoes &opcoes) override;

    // Makes it the output of every DANFE that is given no other
    // (TSaidaDANFe::DefinirPadrao); the program calls it once at start.
    static void Instalar();

protected:
    // The system's printers and its default one.
    virtual QStringList ImpressorasInstaladas() const;
    virtual QString ImpressoraPadrao() const;
};

} // namespace vx::nfe
