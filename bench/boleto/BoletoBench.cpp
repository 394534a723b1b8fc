// A thousand full-page boletos (Bradesco, one title to a page) laid out and
// written as one PDF: the goal is 100 pages a second or more. Beside the
// whole run, the layout alone and the PDF writer alone, to tell which part
// moves when the number drops.
// Run with QT_QPA_PLATFORM=offscreen (the default here).
#include "bench/support/BenchmarksComFontes.h"
#include "boleto/banks/Bancos.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/print/BoletoFCFortes.h"
#include "core/report/Renderer.h"
#include "tests/support/RelogiosDeTeste.h"

#include <QBuffer>

#include <memory>

using namespace vx::boleto;
using namespace Qt::StringLiterals;

namespace {

constexpr double kMetaPaginasPorSegundo = 100;

// The shop's collection with Bradesco and `quantidade` titles of one payer.
struct Lote
{
    vx::test::RelogioFixo relogio{QDateTime(QDate(2025, 2, 10), QTime(10, 11, 12))};
    std::unique_ptr<Boleto> boleto;

    explicit Lote(int quantidade)
    {
        setupBoletoBanks();
        boleto = std::make_unique<Boleto>(relogio);
        boleto->setTipoCobranca(tipoCobrancaPorNome(u"cobBradesco"_s));
        Cedente &c = boleto->cedente();
        c.TipoInscricao = Pessoa::pJuridica;
        c.Nome = u"Mercado São João Ltda"_s;
        c.setCNPJCPF(u"11222333000181"_s);
        c.setAgencia(u"1234"_s);
        c.AgenciaDigito = u"5"_s;
        c.setConta(u"1234567"_s);
        c.ContaDigito = u"0"_s;
        c.CodigoCedente = u"4567890"_s;
        c.Logradouro = u"Avenida Brasil"_s;
        c.NumeroRes = u"1500"_s;
        c.Bairro = u"Centro"_s;
        c.Cidade = u"Campinas"_s;
        c.UF = u"SP"_s;
        c.CEP = u"13010-100"_s;
        for (int i = 0; i < quantidade; ++i) {
            Titulo &t = boleto->CriarTituloNaLista();
            t.setCarteira(u"9"_s);
            t.setNossoNumero(QString::number(i + 2));
            t.NumeroDocumento = u"NF%1-1"_s.arg(1000 + i);
            t.DataDocumento = QDate(2025, 2, 10);
            t.setVencimento(QDate(2025, 2, 21).addDays(i % 60));
            t.setValorDocumento(vx::Currency::parseInvariant(u"150.00"_s).value());
            t.Mensagem = QStringList{u"Não receber após o vencimento"_s};
            t.sacado.pessoa = Pessoa::pFisica;
            t.sacado.NomeSacado = u"José da Conceição %1"_s.arg(i);
            t.sacado.CNPJCPF = u"52998224725"_s;
            t.sacado.Logradouro = u"Rua das Flores"_s;
            t.sacado.Numero = u"10"_s;
            t.sacado.Bairro = u"Centro"_s;
            t.sacado.Cidade = u"Campinas"_s;
            t.sacado.UF = u"SP"_s;
            t.sacado.CEP = u"13010-100"_s;
        }
    }
};

void paginas(benchmark::State &state, int n)
{
    state.counters["paginas"] = n;
    state.counters["paginas_por_s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["goal_paginas_por_s"] = kMetaPaginasPorSegundo;
}

// The component's own path: checks, layout, PDF into a stream.
void BM_PaginaInteiraPDF(benchmark::State &state)
{
    Lote lote(int(state.range(0)));
    BoletoFCFortes fc;
    fc.setVIVoBoleto(lote.boleto.get());
    fc.LayOut = BolLayOut::lPadrao;
    int n = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        fc.GerarPDF(pdf);
        benchmark::DoNotOptimize(pdf.data().data());
        n = int(state.range(0));
    }
    paginas(state, n);
}
BENCHMARK(BM_PaginaInteiraPDF)->Arg(vx::bench::Tamanho(1000, 10))->Unit(benchmark::kMillisecond)->Iterations(3);

// The layout alone (the display list).
void BM_PaginaInteiraLayout(benchmark::State &state)
{
    Lote lote(int(state.range(0)));
    BoletoFCFortes fc;
    fc.setVIVoBoleto(lote.boleto.get());
    int n = 0;
    for (auto _ : state) {
        const vx::report::Document doc = fc.Preparar();
        n = doc.pageCount();
        benchmark::DoNotOptimize(n);
    }
    paginas(state, n);
}
BENCHMARK(BM_PaginaInteiraLayout)->Arg(vx::bench::Tamanho(1000, 10))->Unit(benchmark::kMillisecond)->Iterations(3);

// The PDF writer alone, over the laid-out pages.
void BM_PaginaInteiraSoPDF(benchmark::State &state)
{
    Lote lote(int(state.range(0)));
    BoletoFCFortes fc;
    fc.setVIVoBoleto(lote.boleto.get());
    const vx::report::Document doc = fc.Preparar();
    for (auto _ : state) {
        const QByteArray pdf = vx::report::pdfBytes(doc);
        benchmark::DoNotOptimize(pdf.data());
    }
    paginas(state, doc.pageCount());
}
BENCHMARK(BM_PaginaInteiraSoPDF)->Arg(vx::bench::Tamanho(1000, 10))->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarksComFontes(
        argc, argv, [] {}, [] {});
}
