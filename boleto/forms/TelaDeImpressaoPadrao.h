#pragma once

#include "boleto/engine/print/SaidaDoBoleto.h"

namespace vx::boleto {

// The program's boleto screens: the preview window (pages, printing on a
// printer the user picks, saving as PDF with the run's password) and the
// spooler. A system without any printer shows the preview instead, from
// which the boleto is saved as PDF; an unattended run (asked so, or on a
// worker thread) opens no window and fails with a message instead.
class TelaDeImpressaoPadrao : public TelaDeImpressao
{
public:
    void visualizar(const vx::report::Document &doc, const QString &titulo, const QString &arquivoPdf,
                    const QString &senhaPdf) override;
    void imprimir(const vx::report::Document &doc, const PedidoDeImpressao &pedido) override;

    // Makes it the screen of every boleto printed (instalarTelaDeImpressao);
    // the program calls it once at start.
    static void Instalar();

protected:
    // The system's printers and its default one.
    virtual QStringList ImpressorasInstaladas() const;
    virtual QString ImpressoraPadrao() const;

private:
    void mostrar(const vx::report::Document &doc, const QString &titulo, const QString &arquivoPdf,
                 const QString &senhaPdf, const vx::report::PrintOptions &opcoes);
};

} // namespace vx::boleto
