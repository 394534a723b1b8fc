/*
 * Turns the listed cheques into a printable control list. One pass over the cheques fills the row
 * table and adds up the two totals; the header, detail and summary bands are then placed by
 * millimetre coordinates. The detail labels read the table by field name, while the totals reach
 * the summary as finished text. The report is built anew at each call and belongs to the caller.
 */
#include "finance/receivables/RelatorioDeCheques.h"

#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::finance {

std::unique_ptr<report::Report> MontarRelatorioDeCheques(const ListaDeCheques &lista, const CabecalhoDosCheques &c)
{
    using namespace report;
    // Letter, landscape.
    auto r = std::make_unique<Report>(PageSetup::custom({279.4, 215.9}).setMargins(8, 8, 8, 8));
    r->info().title = u"CONTROLE DE CHEQUES DE CLIENTES"_s;
    // addRow below passes its values in exactly this order, so a field added here needs its value
    // at the same place there, or the later columns shift.
    const QStringList campos{u"cdcli"_s, u"ca_cli"_s, u"nrven"_s, u"banco"_s, u"agencia"_s, u"conta"_s,
                             u"nrcheque"_s, u"emissao"_s, u"valor"_s, u"vencto"_s, u"Dias"_s, u"Total"_s,
                             u"dtbaixa"_s, u"status"_s, u"portador"_s};
    auto dados = std::make_shared<TableDataSource>(campos);
    Currency soma, total;
    for (const LinhaDoCheque &l : lista.linhas) {
        const ChequeRecebido &q = l.cheque;
        dados->addRow({q.cdcli, l.nome, q.nrven, q.banco, q.agencia, q.conta, q.nrcheque,
                       q.emissao.toString(u"dd/MM/yy"_s), q.valor.toString(2), q.vencto.toString(u"dd/MM/yy"_s),
                       l.dias, l.total.toString(2), q.dtbaixa.date().toString(u"dd/MM/yy"_s), q.status, q.portador});
        // The sums use the Currency amounts themselves, not the two-decimal texts stored in the
        // row.
        soma += q.valor;
        total += l.total;
    }
    r->setDataSource(dados);
    QFont titulo(u"Arial"_s);
    titulo.setPointSize(12);
    titulo.setBold(true);
    QFont corpo(u"Arial"_s);
    corpo.setPointSize(7);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 26);
    cab.addLabel({0, 0, 120, 5}, c.empresa).setFont(corpo);
    cab.addLabel({80, 0, 120, 7}, u"CONTROLE DE CHEQUES DE CLIENTES"_s).setFont(titulo);
    cab.addLabel({220, 0, 43, 5}, pageText(u"Página# %1"_s)).setFont(corpo).setAlignment(Qt::AlignRight);
    cab.addLabel({200, 5, 63, 5}, u"Emissão: "_s + c.emissao.toString(u"dd/MM/yyyy HH:mm"_s))
        .setFont(corpo)
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 120, 5}, c.periodo).setFont(corpo);
    cab.addLabel({0, 13, 120, 5}, c.portador).setFont(corpo);
    // Positions and widths in mm from the left margin. The last column ends at 224 + 39 = 263,
    // just within the 279.4 - 16 = 263.4 that the margins leave.
    const struct
    {
        const char *titulo;
        const char *campo;
        double x, w;
    } colunas[] = {{"Cliente", "ca_cli", 0, 50},     {"Pedido", "nrven", 50, 18},    {"Banco", "banco", 68, 12},
                   {"Agencia", "agencia", 80, 14},   {"Conta", "conta", 94, 18},     {"Nº Cheque", "nrcheque", 112, 18},
                   {"Emissão", "emissao", 130, 14},  {"Valor", "valor", 144, 18},    {"Vencto", "vencto", 162, 14},
                   {"Dias", "Dias", 176, 10},        {"TOTAL", "Total", 186, 18},    {"Baixa", "dtbaixa", 204, 14},
                   {"ST", "status", 218, 6},         {"Banco Dep.", "portador", 224, 39}};
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // Under "Cliente" stand our customer's code and the cheque's customer.
    det.addLabel({0, 0, 10, 4.5}, field(u"cdcli"_s)).setFont(corpo);
    for (const auto &col : colunas) {
        cab.addLabel({col.x, 20, col.w, 5}, QString::fromUtf8(col.titulo)).setFont(corpo);
        // Only the first column starts at 0. Its heading spans 50 mm, but on the detail line the
        // code takes the first 10, so the name is printed from 10 with a width of 50 - 10 = 40.
        const bool cliente = col.x == 0;
        det.addLabel({cliente ? 10.0 : col.x, 0, cliente ? col.w - 10 : col.w, 4.5},
                     field(QString::fromLatin1(col.campo)))
            .setFont(corpo);
    }
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 14);
    sum.addLabel({0, 1, 40, 5}, u"T O T A I S"_s).setFont(corpo);
    // 144 here and 186 below repeat the positions of "Valor" and "TOTAL" in the column table; a
    // column moved there must be moved here too.
    sum.addLabel({144, 1, 18, 5}, soma.toString(2)).setFont(corpo);
    sum.addLabel({0, 6, 40, 5}, u"QTDE DOCUMENTOS"_s).setFont(corpo);
    // Counts every listed cheque whatever its status; an empty list prints zero.
    sum.addLabel({40, 6, 20, 5}, NumeroExibido(Currency::fromInt(lista.linhas.size()), 0)).setFont(corpo);
    sum.addLabel({186, 6, 18, 5}, total.toString(2)).setFont(corpo);
    QFont pequeno(u"Arial"_s);
    pequeno.setPointSize(5);
    sum.addLabel({0, 10, 80, 4}, c.produto).setFont(pequeno);
    return r;
}

} // namespace vx::finance
