// A list of 200 service invoices printed as one PDF (the stream form: every
// document laid out on the portrait DANFSe, each with its own page numbers).
// The goal: 100 pages a second or more in a Release build.
// Run with QT_QPA_PLATFORM=offscreen.
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"
#include "tests/fiscal/nfse/NFSeFixtures.h"

#include "bench/support/BenchmarksComFontes.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

using namespace vx::nfse;
using namespace vx::nfse::test;
using namespace Qt::StringLiterals;

namespace {

void BM_ListaParaPDF(benchmark::State &state)
{
    Componente c;
    for (int i = 0; i < state.range(0); ++i) {
        TNFSe n = i % 2 ? rpsComItens() : nacional();
        n.Numero = QString::number(1000 + i);
        c.notas.push_back(std::move(n));
    }
    TVIVoNFSeXDANFSeRL danfse;
    c.SetDANFSE(&danfse);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        danfse.ImprimirDANFSePDF(&buffer);
        bytes = buffer.size();
        benchmark::DoNotOptimize(bytes);
    }
    // One page a document.
    state.counters["paginas_por_s"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["goal_paginas_por_s"] = 100;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ListaParaPDF)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarksComFontes(argc, argv, {}, {});
}
