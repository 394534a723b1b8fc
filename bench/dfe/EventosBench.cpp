// The client's side of events and distribution without the network: a batch
// of 20 correction letters written and each evento signed (what goes before
// every send), and a distribution page of 50 full NF-e decoded (Base64,
// gzip with its size limit), parsed by the safe XML layer and named (what
// follows every page). Goals: the batch within 60 ms, the page within 20 ms.
#include "DistribuicaoDeTeste.h"
#include "EventosDeTeste.h"

#include "fiscal/dfe/distribution/RetDistDFeInt.h"
#include "fiscal/dfe/events/EventoNFe.h"

#include <benchmark/benchmark.h>

using namespace vx::dfe;
using namespace vx::dfe::test;
using namespace Qt::StringLiterals;

namespace {

void BM_LoteDeVinteCartasAssinado(benchmark::State &state)
{
    usarFusoDeSaoPaulo();
    TEventoNFe lote;
    for (int i = 0; i < 20; ++i) {
        TInfEvento &e = lote.Evento.New().InfEvento;
        preencher(e, TVIVoTipoEvento::teCCe);
        e.nSeqEvento = i + 1;
    }
    for (auto _ : state) {
        lote.GerarXml();
        benchmark::DoNotOptimize(assinar(lote));
    }
    state.counters["goal_ms"] = 60;
}
BENCHMARK(BM_LoteDeVinteCartasAssinado)->Unit(benchmark::kMillisecond);

void BM_PaginaDeCinquentaNFeDistribuidas(benchmark::State &state)
{
    QString docs;
    for (int i = 1; i <= 50; ++i)
        docs += docZip(QString::number(i).rightJustified(15, u'0'), u"procNFe_v4.00.xsd"_s, procNFe(chave(55, i)));
    const QString resposta = retDistDFeInt(138, u"50"_s, u"50"_s, docs);
    for (auto _ : state) {
        TRetDistDFeInt r;
        r.XmlRetorno = resposta;
        if (!r.LerXml() || r.DocumentosLidos != 50)
            state.SkipWithError("page not read");
    }
    state.counters["goal_ms"] = 20;
}
BENCHMARK(BM_PaginaDeCinquentaNFeDistribuidas)->Unit(benchmark::kMillisecond);

} // namespace
