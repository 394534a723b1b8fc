/*
 * Prints two master listings, the carriers and the chart of accounts, straight from their tables.
 * Both follow the same path: a fixed query is read whole into a table of text, and one list of
 * columns then places the titles in the page header and the fields in the detail band. A column's
 * field name ties the two halves together, so it has to appear among the names given to linhas.
 */
#include "finance/payables/RelatoriosDeCadastros.h"

#include "core/db/Session.h"
#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "finance/receivables/PecasDeRelatorio.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

using namespace report;
using namespace pecas;

// Runs the query and keeps its rows in memory, so printing needs no open query. The names in
// campos are matched to the SELECT by position, not by name: both must have the same order, and
// the query at least as many columns.
std::shared_ptr<TableDataSource> linhas(Session &s, const QString &sql, const QStringList &campos)
{
    auto dados = std::make_shared<TableDataSource>(campos);
    QSqlQuery q = s.exec(sql);
    while (q.next()) {
        QVariantList l;
        // Every value becomes trimmed text, numbers included; a null becomes an empty cell.
        for (int i = 0; i < campos.size(); ++i)
            l << q.value(i).toString().trimmed();
        dados->addRow(l);
    }
    return dados;
}

} // namespace

std::unique_ptr<report::Report> MontarRelacaoDeBancos(Session &s)
{
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"RELAÇÃO DE BANCO E PORTADORES"_s;
    // Each entry holds title, field, x and width. The last one ends at 178 + 8 = 186, inside the
    // 190 that A4 leaves between margins of 10.
    const QList<Coluna> colunas{{u"CÓDIGO"_s, u"cdban"_s, 0, 16},       {u"DESCRIÇÃO"_s, u"deban"_s, 16, 56},
                                {u"CARTEIRA"_s, u"carteira"_s, 72, 18}, {u"CEDENTE"_s, u"cedente"_s, 90, 24},
                                {u"DIG"_s, u"digcedente"_s, 114, 8},    {u"AGENCIA"_s, u"agencia"_s, 122, 18},
                                {u"DIG"_s, u"digagencia"_s, 140, 8},    {u"CONTA"_s, u"conta"_s, 148, 30},
                                {u"DIG"_s, u"digconta"_s, 178, 8}};
    r->setDataSource(linhas(s,
                            u"SELECT CDBAN, DEBAN, CARTEIRA, CEDENTE, DIGCEDENTE, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA "
                            "FROM T_BCO ORDER BY DEBAN, CDBAN"_s,
                            {u"cdban"_s, u"deban"_s, u"carteira"_s, u"cedente"_s, u"digcedente"_s, u"agencia"_s,
                             u"digagencia"_s, u"conta"_s, u"digconta"_s}));
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 14);
    cab.addLabel({0, 0, 190, 7}, u"RELAÇÃO DE BANCO E PORTADORES"_s).setFont(fonte(12, true));
    titulos(cab, colunas, 9);
    campos(r->addBand(BandKind::Detail, u"detalhe"_s, 4.2), colunas, 4.2);
    rodapeDoSistema(*r);
    return r;
}

std::unique_ptr<report::Report> MontarRelacaoDoPlanoDeContas(Session &s, const QDateTime &emissao)
{
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"Relatório de Plano de Contas"_s;
    const QList<Coluna> colunas{{u"Código"_s, u"codred"_s, 0, 16},   {u"Conta"_s, u"codcta"_s, 16, 30},
                                {u"Descrição"_s, u"decta"_s, 46, 80}, {u"Tipo"_s, u"tipo"_s, 126, 12},
                                {u"DebCred"_s, u"debcre"_s, 138, 16}, {u"Contábil"_s, u"contabil"_s, 154, 36}};
    // The codes sort as text without their dots: "1.1" becomes "11" and "1.1.02" becomes "1102",
    // so an account comes right before its sub-accounts. A null code counts as empty, and CODRED
    // settles ties.
    r->setDataSource(linhas(s,
                            u"SELECT CODRED, CODCTA, DECTA, TIPO, DEBCRE, CONTABIL FROM T_PLACON "
                            "ORDER BY REPLACE(COALESCE(CODCTA, ''), '.', ''), CODRED"_s,
                            {u"codred"_s, u"codcta"_s, u"decta"_s, u"tipo"_s, u"debcre"_s, u"contabil"_s}));
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 14);
    cab.addLabel({0, 0, 150, 7}, u"Relatório de Plano de Contas"_s).setFont(fonte(12, true));
    cab.addLabel({150, 0, 40, 5}, pagina()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    titulos(cab, colunas, 9);
    campos(r->addBand(BandKind::Detail, u"detalhe"_s, 4.2), colunas, 4.2);
    rodapeDoSistema(*r, emissao);
    return r;
}

} // namespace vx::finance
