/*
 * Reads the stock values per product group and lays them out as a printable report.
 * EstoquePorGrupo fetches the rows already summed, and RelatorioDoEstoquePorGrupo turns any such
 * list into the report without touching the database. The caller passes the list from one to the
 * other, so the same rows can be shown and printed.
 */
#include "stock/purchasing/EstoquePorGrupo.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"

#include "stock/inventory/TextoDoEstoque.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace sql = procedures::sql;

QList<EstoqueDoGrupo> EstoquePorGrupo(Session &s)
{
    // Grouping is by code and name together, so one code under two names gives two rows. COALESCE
    // turns the sum of a group that has only NULLs into 0.
    QSqlQuery q = s.exec(u"SELECT cdgru, degru, COALESCE(SUM(EstCompra), 0), COALESCE(SUM(Estcusto), 0), "
                         "COALESCE(SUM(EstVenda), 0), COALESCE(SUM(PesoTotal), 0) FROM view_VlrEstqPorGrup "
                         "GROUP BY cdgru, degru ORDER BY degru"_s);
    QList<EstoqueDoGrupo> r;
    while (q.next())
        r << EstoqueDoGrupo{q.value(0).toInt(), q.value(1).toString().trimmed(), sql::money(q.value(2)),
                            sql::money(q.value(3)), sql::money(q.value(4)), sql::money(q.value(5))};
    return r;
}

std::unique_ptr<report::Report> RelatorioDoEstoquePorGrupo(const QList<EstoqueDoGrupo> &grupos, const QDateTime &emissao)
{
    using report::BandKind;
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"SALDO DE ESTOQUE POR GRUPO"_s;
    // The source holds text already formatted for printing. The totals are therefore added from
    // the Currency values in the loop below, not from these strings.
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cdgru"_s, u"degru"_s, u"compra"_s, u"custo"_s, u"venda"_s, u"peso"_s});
    Currency compra, custo, venda;
    for (const EstoqueDoGrupo &g : grupos) {
        dados->addRow({QString::number(g.cdgru), g.degru, g.compra.toString(2), g.custo.toString(2),
                       g.venda.toString(2), texto::quantidade(g.peso, 2)});
        compra += g.compra;
        custo += g.custo;
        venda += g.venda;
    }
    r->setDataSource(dados);
    const double largura = 190;
    struct Coluna
    {
        double x, w;
        const char *titulo, *campo;
        bool direita;
    };
    // Each x is the previous x plus its width (0 + 18 = 18, 18 + 62 = 80), and the last column
    // ends at 161 + 29 = 190, the length of the lines.
    const Coluna colunas[] = {{0, 18, "CÓDIGO", "cdgru", false},   {18, 62, "DESCRIÇÃO", "degru", false},
                              {80, 27, "COMPRA", "compra", true},  {107, 27, "CUSTO", "custo", true},
                              {134, 27, "VENDA", "venda", true},   {161, 29, "PESO KG TOTAL", "peso", true}};
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 16);
    cab.addLabel({0, 0, 120, 7}, u"SALDO DE ESTOQUE POR GRUPO"_s).setFont(report::Arial(12, true));
    cab.addLabel({110, 0, 80, 6}, u"EMISSÃO: "_s + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(report::Arial(9, true))
        .setAlignment(Qt::AlignRight);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    // One table drives headings and details, which keeps them aligned. `campo` must be one of the
    // names given to the data source.
    for (const Coluna &c : colunas) {
        cab.addLabel({c.x, 10, c.w, 5}, QString::fromUtf8(c.titulo))
            .setFont(report::Arial(8, true))
            .setAlignment(c.direita ? Qt::AlignRight : Qt::AlignLeft);
        detalhe.addLabel({c.x, 0, c.w, 4.5}, report::field(QString::fromLatin1(c.campo)))
            .setFont(report::Arial(8))
            .setAlignment(c.direita ? Qt::AlignRight : Qt::AlignLeft);
    }
    cab.addLine({0, 15.5}, {largura, 15.5});
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 8);
    resumo.addLine({0, 0.5}, {largura, 0.5});
    QFont credito = report::Arial(8, true);
    credito.setItalic(true);
    resumo.addLabel({0, 1.5, 60, 5}, u"Sistema Vendrix"_s).setFont(credito).setColor(Qt::gray);
    // The positions 80, 107 and 134 and the width 27 repeat those of the three value columns, so
    // they have to move together.
    for (const auto &[x, valor] : {std::pair{80.0, compra}, std::pair{107.0, custo}, std::pair{134.0, venda}})
        resumo.addLabel({x, 1.5, 27, 5}, valor.toString(2)).setFont(report::Arial(8, true)).setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::stock
