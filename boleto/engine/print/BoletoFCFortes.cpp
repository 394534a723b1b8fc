/*
 * Builds the boleto report for the layout in use and sends its pages to a file, a stream, the
 * preview or the printer. Both Imprimir overloads check the run first and hand over to
 * ImprimirRelatorio, which gets its pages from Preparar and then branches on Filtro. A stream is
 * served only as PDF, a rule enforced before that hand-over.
 */
#include "boleto/engine/print/BoletoFCFortes.h"

#include "boleto/engine/print/Layouts.h"
#include "boleto/engine/print/SaidaDoBoleto.h"
#include "core/util/Error.h"

#include <QFileInfo>
#include <QIODevice>

namespace vx::boleto {

using namespace Qt::StringLiterals;

void BoletoFCFortes::Imprimir()
{
    ChecarImpressao();
    ImprimirRelatorio(nullptr);
}

void BoletoFCFortes::Imprimir(QIODevice &stream)
{
    ChecarImpressao(&stream);
    if (Filtro != BoletoFCFiltro::fiPDF)
        throw Error(u"Impressão por Stream apenas para o Filtro PDF."_s);
    ImprimirRelatorio(&stream);
}

vx::report::Document BoletoFCFortes::Preparar() const
{
    ChecarImpressao();
    // Stays in scope until build() has returned, since the report is made from it.
    const ExecucaoDeImpressao e(*this, boletoLigado());
    std::unique_ptr<vx::report::Report> r = montarLayout(e);
    vx::report::Document doc = r->build();
    doc.info.title = TituloRelatorio();
    return doc;
}

void BoletoFCFortes::ImprimirRelatorio(QIODevice *stream)
{
    const vx::report::Document doc = Preparar();
    const QString arquivo = stream ? u"(fluxo de dados)"_s : NomeArquivo();
    switch (Filtro) {
    case BoletoFCFiltro::fiHTML:
        SaidaDoBoleto::gravarHtml(doc, arquivo);
        return;
    case BoletoFCFiltro::fiJPG: {
        const QFileInfo f(NomeArquivo());
        const QString base = f.suffix().isEmpty() ? NomeArquivo() : NomeArquivo().chopped(f.suffix().size() + 1);
        // The shortened name is also stored back, so after an export to out.jpg the component
        // holds "out".
        setNomeArquivo(base);
        SaidaDoBoleto::gravarJpeg(doc, base);
        return;
    }
    case BoletoFCFiltro::fiPDF:
        if (stream) {
            // Tested before the first byte is written, so an empty report leaves the stream
            // untouched.
            if (doc.pages.isEmpty())
                throw Error(u"Erro ao gerar o PDF: o relatório não gerou nenhuma página."_s);
            const QByteArray bytes = SaidaDoBoleto::pdf(doc);
            if (stream->write(bytes) != bytes.size())
                throw Error(u"Erro ao gravar o PDF no fluxo de dados: %1"_s.arg(stream->errorString()));
        } else {
            SaidaDoBoleto::gravarPdf(doc, arquivo);
        }
        return;
    case BoletoFCFiltro::fiNenhum:
        break;
    }
    // Reached only with fiNenhum, as the other filters have returned by now.
    TelaDeImpressao &tela = telaParaImprimir();
    if (MostrarPreview) {
        tela.visualizar(doc, TituloPreview.isEmpty() ? doc.info.title : TituloPreview, NomeArquivo(), {});
        return;
    }
    PedidoDeImpressao pedido;
    pedido.opcoes.printerName = PrinterName;
    pedido.opcoes.copies = NumCopias();
    pedido.opcoes.jobName = u"boleto "_s + boletoLigado().banco().Nome();
    pedido.dialogo = MostrarSetup;
    pedido.progresso = MostrarProgresso;
    tela.imprimir(doc, pedido);
}

} // namespace vx::boleto
