/*
 * Lays out the cash-flow book as a landscape report. Each entry becomes one row of text that also
 * carries its day and that day's result, which lets the group on the day print the result in its
 * footer. The summary takes its totals from the ready FluxoDoLivroCaixa instead of adding up the
 * rows, and sets the cash and cheque position beside them. The figures come from the arguments
 * alone, with no query here.
 */
#include "finance/payables/RelatorioDeFluxoDeCaixa.h"

#include "finance/payables/LivroCaixaDoDia.h"

#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::finance {

std::unique_ptr<report::Report> MontarRelatorioDeFluxo(const FluxoDoLivroCaixa &fluxo, const CabecalhoDoFluxo &c,
                                                       const std::optional<DivisaoDaCarteira> &carteira)
{
    using namespace report;
    // 297 less two margins of 8 leaves 281, where the right-hand header labels (200 + 81) and the
    // last column (236 + 45) end.
    auto r = std::make_unique<Report>(PageSetup::custom({297, 210}).setMargins(8, 8, 8, 8));
    r->info().title = u"Relatório de Fluxo de Caixa"_s;
    auto dados = std::make_shared<TableDataSource>(QStringList{u"dia"_s, u"datalan"_s, u"decta"_s, u"histo"_s,
                                                               u"Debito"_s, u"detpg"_s, u"numdoc"_s, u"credito"_s,
                                                               u"deban"_s, u"saldoDoDia"_s});
    for (const DiaDoFluxoDoCaixa &d : fluxo.dias) {
        // Worked out once per day and repeated on each of its rows. A day without entries adds no
        // row, so its result is not printed.
        const QString saldo = d.saldo().toString(2);
        // A zero side is left blank: an entry of 50 in credit shows nothing under Debito.
        for (const LinhaDoFluxoDoCaixa &l : d.linhas)
            dados->addRow({d.dia.toString(Qt::ISODate), l.datalan.toString(u"dd/MM/yyyy"_s), l.decta, l.histo,
                           l.debito.isZero() ? QString() : l.debito.toString(2), l.detpg, l.numdoc,
                           l.credito.isZero() ? QString() : l.credito.toString(2), l.deban, saldo});
    }
    r->setDataSource(dados);
    QFont titulo(u"Arial"_s);
    titulo.setPointSize(11);
    titulo.setBold(true);
    QFont corpo(u"Arial"_s);
    corpo.setPointSize(7);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 24);
    cab.addLabel({0, 0, 140, 6}, c.empresa).setFont(titulo);
    cab.addLabel({0, 6, 140, 5}, u"CAIXA "_s + c.portador).setFont(corpo);
    cab.addLabel({0, 11, 140, 5}, u"Período "_s + c.periodo).setFont(corpo);
    cab.addLabel({200, 0, 81, 5}, pageText(u"Página# %1"_s)).setFont(corpo).setAlignment(Qt::AlignRight);
    cab.addLabel({200, 5, 81, 5}, u"Emissão: "_s + c.emissao.toString(u"dd/MM/yyyy HH:mm"_s))
        .setFont(corpo)
        .setAlignment(Qt::AlignRight);
    cab.addLabel({200, 10, 81, 5}, u"Usuário: "_s + c.usuario).setFont(corpo).setAlignment(Qt::AlignRight);
    // One table drives both bands: titulo goes to the header and campo to the detail. Each campo
    // has to match a column name of the data source above, "Debito" with its capital included.
    const struct
    {
        const char *titulo;
        const char *campo;
        double x, w;
        bool direita;
    } colunas[] = {{"Data", "datalan", 0, 18, false},      {"Conta", "decta", 18, 45, false},
                   {"Histórico", "histo", 63, 70, false},  {"Debito", "Debito", 133, 22, true},
                   {"Tipo Pagto", "detpg", 157, 30, false}, {"Doc", "numdoc", 187, 25, false},
                   {"Crédito", "credito", 212, 22, true},   {"Portador", "deban", 236, 45, false}};
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    for (const auto &col : colunas) {
        Label &t = cab.addLabel({col.x, 18, col.w, 5}, QString::fromUtf8(col.titulo)).setFont(corpo);
        Label &v = det.addLabel({col.x, 0, col.w, 4.5}, field(QString::fromLatin1(col.campo))).setFont(corpo);
        if (col.direita) {
            t.setAlignment(Qt::AlignRight);
            v.setAlignment(Qt::AlignRight);
        }
    }
    // The group follows the dia column, which is not printed itself.
    Group &g = r->addGroup(u"dia"_s, u"dia"_s);
    g.footer(6).addLabel({150, 1, 62, 5}, u"Saldo do dia"_s).setFont(corpo);
    // Placed at 212 with a width of 22, the same as the Crédito column.
    g.footer(6).addLabel({212, 1, 22, 5}, field(u"saldoDoDia"_s)).setFont(corpo).setAlignment(Qt::AlignRight);
    // With no division given, the position table still prints, filled from a default
    // DivisaoDaCarteira.
    const DivisaoDaCarteira d = carteira.value_or(DivisaoDaCarteira{});
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 34);
    auto linha = [&](double y, const QString &rotulo, Currency valor) {
        sum.addLabel({150, y, 60, 5}, rotulo).setFont(corpo);
        sum.addLabel({212, y, 22, 5}, valor.toString(2)).setFont(corpo).setAlignment(Qt::AlignRight);
    };
    linha(1, u"Saldo anterior à "_s + c.inicio, fluxo.anterior);
    linha(6, u"Total Crédito"_s, fluxo.creditos);
    linha(11, u"Total Débito"_s, fluxo.debitos);
    // The closing balance is anterior + creditos - debitos: 100 + 50 - 30 gives 120.
    linha(16, u"Saldo até "_s + c.fim, fluxo.final());
    const struct
    {
        const char *rotulo;
        Currency dinheiro, cheque;
    } posicao[] = {{"Saldo anterior", d.dinheiroAnterior, d.chequeAnterior},
                   {"Crédito", d.dinheiroCredito, d.chequeCredito},
                   {"Débito", d.dinheiroDebito, d.chequeDebito},
                   {"Saldo atual", d.dinheiroAtual(), d.chequeAtual()}};
    // A small table: the four headings on top, the cash row and the cheque
    // row under them, each value right under its heading.
    sum.addLabel({0, 6, 30, 5}, u"Dinheiro"_s).setFont(corpo);
    sum.addLabel({0, 11, 30, 5}, u"Cheque"_s).setFont(corpo);
    // Columns of 28 start at 30, 60, 90 and 120; the last ends at 148, just clear of the totals at
    // 150.
    double x = 30;
    for (const auto &p : posicao) {
        sum.addLabel({x, 1, 28, 5}, QString::fromUtf8(p.rotulo)).setFont(corpo).setAlignment(Qt::AlignRight);
        sum.addLabel({x, 6, 28, 5}, p.dinheiro.toString(2)).setFont(corpo).setAlignment(Qt::AlignRight);
        sum.addLabel({x, 11, 28, 5}, p.cheque.toString(2)).setFont(corpo).setAlignment(Qt::AlignRight);
        x += 30;
    }
    return r;
}

} // namespace vx::finance
