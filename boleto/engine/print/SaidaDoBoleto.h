#pragma once

#include "core/report/DisplayList.h"
#include "core/report/Renderer.h"
#include "core/util/QtForward.h"

#include <QString>
#include <QStringList>

namespace vx::boleto {

// Writing prepared boletos. Every failure raises a vx::Error that names the
// file it was writing.
namespace SaidaDoBoleto {
// The PDF; with a password it opens only with it and allows printing alone.
QByteArray pdf(const vx::report::Document &doc, const QString &senha = {});
void gravarPdf(const vx::report::Document &doc, const QString &arquivo, const QString &senha = {});
// One HTML page: each page's picture with its texts laid over it, so the
// boleto reads and copies as text in a browser.
void gravarHtml(const vx::report::Document &doc, const QString &arquivo);
// <base>001.jpeg, <base>002.jpeg… at the page's size in screen pixels.
QStringList gravarJpeg(const vx::report::Document &doc, const QString &base);
} // namespace SaidaDoBoleto

// A print job as the components ask for it.
struct PedidoDeImpressao
{
    vx::report::PrintOptions opcoes;
    bool dialogo = false;        // ask for the printer first
    bool progresso = false;      // show how far the job got
    bool desacompanhado = false; // nobody at the screen: no window at all, a failure instead
};

// Preview and paper belong to the screens: the banded component reaches
// them only through this interface, installed once by the program.
class TelaDeImpressao
{
public:
    virtual ~TelaDeImpressao() = default;
    // `arquivoPdf`: the name the save dialog proposes; `senhaPdf`: the
    // password of the PDF the user saves from the preview (none when empty).
    virtual void visualizar(const vx::report::Document &doc, const QString &titulo, const QString &arquivoPdf,
                            const QString &senhaPdf) = 0;
    virtual void imprimir(const vx::report::Document &doc, const PedidoDeImpressao &pedido) = 0;
};
void instalarTelaDeImpressao(TelaDeImpressao *tela);
TelaDeImpressao *telaDeImpressao();
// The installed screen for a boleto to be previewed or printed; without one
// the user is told to generate the PDF instead.
TelaDeImpressao &telaParaImprimir();

} // namespace vx::boleto
