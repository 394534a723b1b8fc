// The A4 portrait DANFE of an NF-e of 99 and 990 items, laid out (both
// passes, for "fl. n/N") and written as PDF. The goal: 100 pages a second or
// more, and the time per page of 99 and of 990 items within 20 % of each
// other (no part of the layout grows with the pages printed before).
// The counter's DANFCe of an NFC-e of 20 items, from the document to the
// PDF through the template component (datasets, layout, QR code, PDF): the
// goal is 10 ms or less in a Release build.
// Run with QT_QPA_PLATFORM=offscreen.
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/danfe/frlDANFeRLRetrato.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"

#include "core/report/Renderer.h"

#include "bench/support/BenchmarksComFontes.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <time.h>

using namespace vx::nfe;
using namespace vx::nfe::test;

namespace {

void porPagina(benchmark::State &state, int paginas)
{
    state.counters["paginas"] = paginas;
    state.counters["itens_por_s"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["paginas_por_s"] = benchmark::Counter(double(paginas) * double(state.iterations()),
                                                         benchmark::Counter::kIsRate);
    state.counters["s_por_pagina"] = benchmark::Counter(double(paginas) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_paginas_por_s"] = 100;
}

// Lays out (and, with `pdf`, writes) the portrait of `nfe`; returns its pages.
int imprimir(TVIVoNFeDANFeRL &danfe, TNFe &nfe, bool pdf)
{
    TfrlDANFeRLRetrato form(danfe, nfe);
    const vx::report::Document doc = form.Montar(true)->build();
    if (pdf) {
        const QByteArray bytes = vx::report::pdfBytes(doc);
        benchmark::DoNotOptimize(bytes.data());
    }
    return doc.pageCount();
}

// Lays out (and, with `pdf`, writes) the portrait of an NF-e of range(0) items.
void medir(benchmark::State &state, bool pdf)
{
    TNFe nfe;
    preencherNFe(nfe, 990, int(state.range(0)));
    TVIVoNFeDANFeRL danfe;
    int paginas = 0;
    for (auto _ : state)
        paginas = imprimir(danfe, nfe, pdf);
    porPagina(state, paginas);
}

double segundosDaThread()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The seconds per page of the 99-item portrait, layout and PDF, in the
// thread's CPU time as the rows' rates are: the limit a larger NF-e's page
// is held to, measured in the same run. A first pass, not timed, shapes
// its lines as the row's own first passes shaped the larger one's.
double segundosPorPaginaDe99()
{
    TNFe nfe;
    preencherNFe(nfe, 990, 99);
    TVIVoNFeDANFeRL danfe;
    imprimir(danfe, nfe, true);
    const int vezes = vx::bench::Rapido() ? 1 : 50;
    int paginas = 0;
    const double inicio = segundosDaThread();
    for (int i = 0; i < vezes; ++i)
        paginas += imprimir(danfe, nfe, true);
    return (segundosDaThread() - inicio) / paginas;
}

void BM_RetratoPDF(benchmark::State &state)
{
    medir(state, true);
    if (state.range(0) == 99)
        return;
    // Within 20 % of each other: from 0.8 to 1.2 times the 99's page.
    const double s99 = segundosPorPaginaDe99();
    state.counters["s_por_pagina_99"] = s99;
    state.counters["goal_s_por_pagina_min"] = 0.8 * s99;
    state.counters["goal_s_por_pagina_max"] = 1.2 * s99;
}
BENCHMARK(BM_RetratoPDF)->Arg(99)->Arg(990)->Unit(benchmark::kMillisecond);

// The layout alone (the display list), without the PDF writer.
void BM_RetratoLayout(benchmark::State &state) { medir(state, false); }
BENCHMARK(BM_RetratoLayout)->Arg(99)->Arg(990)->Unit(benchmark::kMillisecond);

// The PDF writer alone, over a laid-out document.
void BM_RetratoSoPDF(benchmark::State &state)
{
    TNFe nfe;
    preencherNFe(nfe, 990, int(state.range(0)));
    TVIVoNFeDANFeRL danfe;
    TfrlDANFeRLRetrato form(danfe, nfe);
    const vx::report::Document doc = form.Montar(true)->build();
    for (auto _ : state) {
        const QByteArray pdf = vx::report::pdfBytes(doc);
        benchmark::DoNotOptimize(pdf.data());
    }
    porPagina(state, doc.pageCount());
}
BENCHMARK(BM_RetratoSoPDF)->Arg(99)->Arg(990)->Unit(benchmark::kMillisecond);

void BM_DANFCePDF(benchmark::State &state)
{
    ComponenteDeTeste componente;
    componente.QRCode = qrCodeDeTeste(2);
    TNFe &nfe = componente.AdicionarNota();
    preencherNFCe(nfe, 2020, int(state.range(0)));
    TVIVoNFeDANFCEFR danfce;
    danfce.SetVIVoNFe(&componente);
    danfce.SetFastFile(QStringLiteral("DANFeNFCe5_00.fr3"));
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        danfce.ImprimirDANFEPDF(&pdf, &nfe);
        benchmark::DoNotOptimize(pdf.data().data());
    }
    state.counters["goal_ms"] = 10;
}
BENCHMARK(BM_DANFCePDF)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarksComFontes(argc, argv, {}, {});
}
