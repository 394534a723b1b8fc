/*
 * Shows a boleto document in a modal preview window or sends it to the spooler. imprimir() tries
 * the spooler first and turns to the preview in mostrar() only when there is no printer. Windows
 * open only on the application's own thread: elsewhere mostrar() throws, while imprimir() goes on
 * without a printer dialog or progress window. The list of printers and the default one come
 * through two virtual methods, so a subclass can replace them.
 */
#include "boleto/forms/TelaDeImpressaoPadrao.h"

#include "core/report/widgets/Printing.h"
#include "core/report/widgets/ReportPreview.h"
#include "core/ui/Impressoras.h"
#include "core/util/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>

namespace vx::boleto {

using namespace Qt::StringLiterals;

namespace {

// False also while no QCoreApplication exists, since there is then no thread to compare with.
bool naThreadDasTelas()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The name the save dialog proposes: the run's file name as a PDF.
QString nomeDoPdf(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return u"boleto.pdf"_s;
    const QFileInfo f(arquivo);
    if (f.suffix().compare(u"pdf"_s, Qt::CaseInsensitive) == 0)
        return arquivo;
    // The last suffix is swapped and its dot kept: "lote.rem" loses 3 characters, leaving "lote.",
    // and becomes "lote.pdf"; "lote" just gains ".pdf".
    return f.suffix().isEmpty() ? arquivo + u".pdf"_s : arquivo.chopped(f.suffix().size()) + u"pdf"_s;
}

const QString kSemImpressora = u"Nenhuma impressora instalada: salve o boleto em PDF."_s;

} // namespace

void TelaDeImpressaoPadrao::mostrar(const vx::report::Document &doc, const QString &titulo, const QString &arquivoPdf,
                                    const QString &senhaPdf, const vx::report::PrintOptions &opcoes)
{
    if (!naThreadDasTelas())
        throw Error(u"A visualização do boleto só abre na tela do programa: gere o boleto em PDF."_s);
    vx::report::ReportPreview preview(doc);
    preview.setObjectName(u"visualizacaoDoBoleto"_s);
    preview.setWindowTitle(titulo.isEmpty() ? u"Boleto"_s : titulo);
    preview.setPrintOptions(opcoes);
    preview.setPdfFileName(nomeDoPdf(arquivoPdf));
    // The handler holds `preview` by reference, which works because it is meant to run while
    // exec() blocks below, with the window still alive.
    preview.setPrintHandler([this, &preview, opcoes](const vx::report::Document &d) {
        if (vx::report::printOnSpooler(d, opcoes, ImpressorasInstaladas(), ImpressoraPadrao(), true, &preview)
            == vx::report::SpoolResult::NoPrinter)
            throw Error(kSemImpressora);
    });
    // The password of the run protects the copy the user saves, too.
    preview.setPdfWriter([senhaPdf](const vx::report::Document &d, const QString &arquivo) {
        SaidaDoBoleto::gravarPdf(d, arquivo, senhaPdf);
    });
    preview.exec();
}

void TelaDeImpressaoPadrao::visualizar(const vx::report::Document &doc, const QString &titulo,
                                       const QString &arquivoPdf, const QString &senhaPdf)
{
    mostrar(doc, titulo, arquivoPdf, senhaPdf, {});
}

void TelaDeImpressaoPadrao::imprimir(const vx::report::Document &doc, const PedidoDeImpressao &pedido)
{
    if (doc.pages.isEmpty())
        throw Error(u"O boleto não gerou nenhuma página para imprimir."_s);
    const vx::report::PrintOptions &opcoes = pedido.opcoes;
    const bool telas = naThreadDasTelas() && !pedido.desacompanhado;
    // The window opens only once the job is on its way (after the printer
    // dialog), and closes with it, also when it fails. It has no "Cancelar":
    // the spooler takes the job whole when it ends, and a job stopped
    // half-way would still print the pages already drawn.
    std::unique_ptr<QProgressDialog> janela;
    // Stays empty when no progress was asked for or no window may open; the spooler then has
    // nothing to call.
    vx::report::Progress andamento;
    if (pedido.progresso && telas) {
        andamento = [&janela, &doc](int feitas, int total) {
            if (!janela) {
                janela = std::make_unique<QProgressDialog>(u"Imprimindo os boletos…"_s, QString(), 0, total);
                janela->setCancelButton(nullptr);
                janela->setObjectName(u"progressoDaImpressao"_s);
                janela->setWindowTitle(doc.info.title.isEmpty() ? u"Boleto"_s : doc.info.title);
                janela->setWindowModality(Qt::ApplicationModal);
                janela->setMinimumDuration(0);
                // QProgressDialog resets itself, and by default hides, on reaching its maximum;
                // without this the window would vanish at the last page, before printOnSpooler()
                // returns.
                janela->setAutoReset(false);
            }
            janela->setLabelText(u"Imprimindo a página %1 de %2…"_s.arg(feitas).arg(total));
            janela->setValue(feitas);
            // Printing keeps this thread busy, so pending events are handled here to let the
            // window repaint between pages.
            QCoreApplication::processEvents();
            return true;
        };
    }
    const vx::report::SpoolResult r = vx::report::printOnSpooler(doc, opcoes, ImpressorasInstaladas(), ImpressoraPadrao(),
                                                                 pedido.dialogo && telas, nullptr, andamento);
    // Every other result ends the request here, so the preview never follows a job the spooler
    // dealt with.
    if (r != vx::report::SpoolResult::NoPrinter)
        return;
    if (!telas)
        throw Error(kSemImpressora);
    // No file name is passed on, so the save dialog proposes "boleto.pdf".
    mostrar(doc, u"Boleto - nenhuma impressora instalada: salve em PDF pela visualização"_s, {}, {}, opcoes);
}

QStringList TelaDeImpressaoPadrao::ImpressorasInstaladas() const
{
    return impressorasInstaladas();
}

QString TelaDeImpressaoPadrao::ImpressoraPadrao() const
{
    return impressoraDoSistema();
}

void TelaDeImpressaoPadrao::Instalar()
{
    // A function static outlives this call, as the installed pointer needs; a second call installs
    // the same object again.
    static TelaDeImpressaoPadrao tela;
    instalarTelaDeImpressao(&tela);
}

} // namespace vx::boleto
