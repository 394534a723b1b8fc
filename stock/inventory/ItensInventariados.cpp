/*
 * Loads the count movements of one company and lays them out as a printable table. The query's
 * rows become plain items, and the report works only from that list, so it needs no session. Each
 * item turns into a row of ready-formatted text, which the detail band prints under the headings
 * of the page header.
 */
#include "stock/inventory/ItensInventariados.h"

#include "core/db/Session.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

// The end bound is the midnight after the last day, itself excluded: with an end of 31 March, a
// count at 23:59:59 that day enters and one at 00:00 on 1 April does not.
QList<ItemInventariado> ItensInventariados(Session &s, int cdemp, const QDate &inicio, const QDate &fim)
{
    // Up to the last second of the final day (the minute 23:59 included).
    QSqlQuery q = s.exec(u"SELECT m.DATA, m.CDITEM, i.DEITEM, m.SLDANTEMP, m.QTDE, m.ST, m.CODUSU FROM T_MOVEST m "
                         "JOIN T_ITENS i ON i.CDITEM = m.CDITEM AND i.CDEMP = m.EMPITEM WHERE m.ESPECIE = 'I' AND "
                         "m.DATA >= ? AND m.DATA < ? AND m.CDEMP = ? ORDER BY i.DEITEM, m.NRLAN"_s,
                         {QDateTime(inicio, QTime(0, 0)), QDateTime(fim.addDays(1), QTime(0, 0)), cdemp});
    QList<ItemInventariado> r;
    // ST must be trimmed, because saldoDoDia compares it with exactly "E": a padded value would be
    // taken for a shortage and subtracted.
    while (q.next())
        r << ItemInventariado{q.value(0).toDateTime(),
                              q.value(1).toInt(),
                              q.value(2).toString().trimmed(),
                              q.value(5).toString().trimmed(),
                              q.value(6).toString().trimmed(),
                              Currency::fromVariant(q.value(3)).roundedHalfAwayFromZero(4),
                              Currency::fromVariant(q.value(4)).roundedHalfAwayFromZero(4)};
    return r;
}

std::unique_ptr<report::Report> RelatorioDosItensInventariados(const QList<ItemInventariado> &itens, int cdemp,
                                                               const QDateTime &emissao)
{
    using report::BandKind;
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    const QString titulo = u"ITENS INVENTARIADO DA EMPRESA: "_s + QString::number(cdemp);
    r->info().title = titulo;
    // The order here is shared by the values of addRow and by the entries of colunas below; a
    // column added or moved must change in all three, and in the loop's bound of 8.
    const QStringList campos{u"DATA"_s, u"CODIGO"_s, u"DESCRICAO"_s, u"SLDANT"_s,
                             u"QTDE"_s, u"ST"_s,     u"SALDODIA"_s,  u"USUARIO"_s};
    auto dados = std::make_shared<report::TableDataSource>(campos);
    // The day's balance is worked out here, not read: 10.00 before and a quantity of 3.00 print
    // 13.00 with ST "E" and 7.00 with another ST.
    for (const ItemInventariado &i : itens)
        dados->addRow({i.data.toString(u"dd/MM/yyyy"_s), QString::number(i.cditem), i.deitem,
                       i.saldoAnterior.toString(2, true), i.qtde.toString(2, true), i.st, i.saldoDoDia().toString(2, true),
                       i.codusu});
    r->setDataSource(dados);
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 16);
    cab.addLabel({0, 0, 140, 7}, titulo).setFont(report::Arial(11, true)).setName(u"titulo"_s);
    cab.addLabel({140, 0, 50, 7}, u"EMISSÃO: "_s + emissao.toString(u"dd/MM/yyyy HH:mm"_s))
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    // Positions and widths share the 190 that A4's 210 mm leaves between two margins of 10; the
    // last column ends there, 166 + 24.
    const struct
    {
        const char *titulo;
        double x, w;
        Qt::Alignment a;
    } colunas[] = {{"DATA", 0, 18, Qt::AlignLeft},       {"CODIGO", 19, 14, Qt::AlignRight},
                   {"DESCRIÇÃO", 35, 62, Qt::AlignLeft}, {"SLD ANT", 98, 18, Qt::AlignRight},
                   {"QTDE", 117, 18, Qt::AlignRight},    {"ST", 137, 6, Qt::AlignHCenter},
                   {"SALDO DIA", 144, 20, Qt::AlignRight}, {"USUÁRIO", 166, 24, Qt::AlignLeft}};
    report::Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // One pass places heading and field with the same x, width and alignment, which keeps them in
    // line. The headings end at 14.5, just above the rule at 15, inside the header's height of 16.
    for (int k = 0; k < 8; ++k) {
        const auto &c = colunas[k];
        cab.addLabel({c.x, 10, c.w, 4.5}, QString::fromUtf8(c.titulo)).setFont(report::Arial(7, true)).setAlignment(c.a);
        det.addLabel({c.x, 0, c.w, 4.5}, report::field(campos.at(k))).setFont(report::Arial(7)).setAlignment(c.a);
    }
    cab.addLine({0, 15}, {190, 15});
    return r;
}

} // namespace vx::stock
