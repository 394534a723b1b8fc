// Receipt printing at the counter: a long receipt through the tag language
// and the code page, as the cashier waits for it (the port is a recorder,
// so only the component's own work is measured).

#include "devices/escpos/CodePages.h"
#include "devices/escpos/TVIVoPosPrinter.h"

#include "bench/support/Executar.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace Qt::StringLiterals;

using namespace vx::devices;

namespace {

QString recibo(int itens)
{
    QString t = u"</zera></ce><n><e>PADARIA SÃO JOÃO</e></n>\n</linha_dupla>\n"_s;
    for (int i = 0; i < itens; ++i)
        t += u"</ae><c>%1 Pão de queijo tradicional 1 x 4,50   4,50</c>\n"_s.arg(i, 3, 10, QLatin1Char('0')) +
             EscaparTexto(u"Observação <sem cebola>"_s) + u'\n';
    return t + QStringLiteral("<qrcode>https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=4325011234567800019065001000000123|2|1|1|ABC</qrcode>"
                              "</corte_total>");
}

void ImprimirRecibo(benchmark::State &state)
{
    TVIVoPosPrinter p;
    p.setModelo(TVIVoPosPrinterModelo::ppEscPosEpson);
    p.setPorta(u"LPT1"_s);
    qsizetype bytes = 0;
    p.Device().HookAtivar = [] {};
    p.Device().HookEnviaString = [&](const QByteArray &b) { bytes += b.size(); };
    p.Ativar();
    const QString texto = recibo(int(state.range(0)));
    for (auto _ : state) {
        p.Imprimir(texto);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(qint64(bytes));
}
BENCHMARK(ImprimirRecibo)->Arg(10)->Arg(200);

void CodificarCp437ComDobras(benchmark::State &state)
{
    const QString texto = QString(u"Ação, côco, pão e maçã "_s).repeated(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(CodificarTexto(texto, TVIVoPosPaginaCodigo::pc437));
}
BENCHMARK(CodificarCp437ComDobras);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, {}, {});
}
