/*
 * Lays out the deposit slip from a list of cheques the caller has already chosen; it reads no
 * database and changes nothing. One pass over the list fills the data source and adds up the
 * amounts, and the same column table then places both the headings and the detail cells.
 */
#include "finance/payables/GuiaDeDeposito.h"

#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::finance {

std::unique_ptr<report::Report> MontarGuiaDeDeposito(const QList<ChequeParaDepositar> &cheques,
                                                     const QDateTime &emissao)
{
    using namespace report;
    auto r = std::make_unique<Report>(PageSetup::custom({210, 297}).setMargins(10, 10, 10, 10));
    r->info().title = u"GUIA DE DEPÓSITO"_s;
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"nrcheque"_s, u"port"_s, u"valor"_s, u"vencto"_s, u"Cliente"_s});
    Currency soma;
    for (const ChequeParaDepositar &c : cheques) {
        // The amount goes in as text, so the sum is kept apart in "soma" instead of being left to
        // the report.
        dados->addRow({c.nrcheque, c.portador, c.valor.toString(2), c.vencto.toString(u"dd/MM/yy"_s), c.cliente});
        soma += c.valor;
    }
    r->setDataSource(dados);
    const QFont titulo = report::Arial(12, true);
    const QFont corpo = report::Arial(8);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, 120, 7}, u"GUIA DE DEPÓSITO"_s).setFont(titulo);
    cab.addLabel({130, 0, 60, 5}, u"EMIS: "_s + emissao.toString(u"dd/MM/yyyy HH:mm"_s))
        .setFont(corpo)
        .setAlignment(Qt::AlignRight);
    // "campo" must match a data source name exactly, capital in "Cliente" included. Positions are
    // in mm; the last column ends at 190, the A4 width less the margins.
    const struct
    {
        const char *titulo;
        const char *campo;
        double x, w;
    } colunas[] = {{"NR. CHEQUE", "nrcheque", 0, 30}, {"BANCO", "port", 30, 50}, {"VALOR", "valor", 80, 25},
                   {"VENCTO", "vencto", 110, 20},      {"CLIENTE", "Cliente", 130, 60}};
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    for (const auto &col : colunas) {
        cab.addLabel({col.x, 13, col.w, 5}, QString::fromUtf8(col.titulo)).setFont(corpo);
        det.addLabel({col.x, 0, col.w, 5}, field(QString::fromLatin1(col.campo))).setFont(corpo);
    }
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 10);
    sum.addLabel({0, 2, 30, 5}, u"QTDE DOCs"_s).setFont(corpo);
    sum.addLabel({30, 2, 20, 5}, QString::number(cheques.size())).setFont(corpo);
    // Placed under the VALOR column (x 80, width 25). An empty list prints a count of 0 and a zero
    // sum.
    sum.addLabel({80, 2, 25, 5}, soma.toString(2)).setFont(corpo);
    return r;
}

} // namespace vx::finance
