/*
 * Lists register openings with their balances, works out the cash expected in the drawer and lays
 * out the printed sales map summary. An opening read by AberturasDoCaixa is the input of both
 * later steps: CaixaEmDinheiro queries the payments and entries under its key, and the report
 * prints its balances. The report itself runs no query, so the caller must bring the summary lines
 * and the cash figure already worked out.
 */
#include "finance/payables/ResumoDoMapaDeVendas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "finance/receivables/CondicoesSql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {
namespace sql = procedures::sql;
} // namespace

QList<AberturaDoCaixa> AberturasDoCaixa(Session &s, const FiltroDasAberturas &f)
{
    const Dialect &d = s.dialect();
    CondicoesSql c;
    // A condition that holds for each row, so that every filter after it can start with AND
    // whether or not another one is set.
    c.add(u" WHERE 1 = 1"_s);
    c.se(f.cdemp, u" AND A.CODEMP = ?"_s);
    c.se(f.codabe, u" AND A.CODABE = ?"_s);
    if (!f.usuario.trimmed().isEmpty())
        c.add(u" AND A.CODUSU = ?"_s, {f.usuario.trimmed()});
    c.periodo(u"A.DATABE"_s, f.de, f.ate);
    // The sums are subqueries, so an opening without payments or entries is still listed. Payments
    // without a sale pass through the IS NULL test, while those of a sale are dropped when its
    // salesperson is flagged 'S'. The subqueries have no placeholders, so the filter values bind
    // in the order in which the conditions were added.
    QSqlQuery q = s.exec(
        u"SELECT A.CODABE, A.CODUSU, A.CODEMP, A.DATABE, A.DATFEC, A.SALABE, A.SALSAI, A.SALCRECLI, "
        "(SELECT SUM(P.VALOR) FROM T_PGCAIXA P LEFT JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.CDEMP "
        "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V WHERE P.NRCX = A.CODABE AND P.CDEMP = A.CODEMP "
        "AND (V.NRVEN_V IS NULL OR COALESCE(VE.NAOSOMAFAT, '') <> 'S')), "
        "(SELECT SUM(D.VALOR) FROM T_CXDOC D WHERE D.CODCX = A.CODABE AND D.CDEMP = A.CODEMP AND D.STATUS = 'C' "
        "AND NOT %1) FROM T_CXABE A"_s.arg(d.ciLike(u"COALESCE(D.HISTO, '')"_s, u"'VENDAS EM%'"_s))
            + c.texto + u" ORDER BY A.CODABE DESC"_s,
        c.valores);
    QList<AberturaDoCaixa> out;
    while (q.next()) {
        // The positions follow the SELECT list above; a new column is best added at its end so the
        // others keep their numbers.
        AberturaDoCaixa a;
        a.codabe = q.value(0).toInt();
        a.codusu = q.value(1).toString().trimmed();
        a.codemp = q.value(2).toInt();
        a.databe = sql::dateTime(q.value(3));
        a.datfec = sql::dateTime(q.value(4));
        a.salabe = sql::money(q.value(5));
        a.salsai = sql::money(q.value(6));
        a.salcrecli = sql::money(q.value(7));
        a.salfcx1 = sql::money(q.value(8));
        a.outrasEnt = sql::money(q.value(9));
        out << a;
    }
    return out;
}

QStringList UsuariosDasAberturas(Session &s)
{
    // Null and blank codes are left out in the SQL, so the list never offers an empty user.
    QSqlQuery q = s.exec(u"SELECT DISTINCT CODUSU FROM T_CXABE WHERE TRIM(COALESCE(CODUSU, '')) <> '' ORDER BY CODUSU"_s);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

Currency CaixaEmDinheiro(Session &s, const AberturaDoCaixa &a)
{
    const QVariant dinheiro = s.scalar(u"SELECT MAX(CODDIN) FROM T_CONFIG"_s);
    // Bound to every query below in this order: opening, company, payment type. A query given to
    // soma must have exactly these three placeholders in the same sequence.
    const QVariantList chave{a.codabe, a.codemp, dinheiro};
    const auto soma = [&](const QString &sql) { return sql::money(s.scalar(sql, chave)); };
    // The inner join keeps only payments of an existing sale; those without one are added
    // separately under recebimentos.
    const Currency vendas = soma(
        u"SELECT SUM(P.VALOR) FROM T_PGCAIXA P JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
        "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V WHERE P.NRCX = ? AND P.CDEMP = ? AND P.CDTPG = ? "
        "AND COALESCE(VE.NAOSOMAFAT, '') <> 'S'"_s);
    // The two blanks after EM are part of the pattern. The cash sales are already in vendas, so
    // the entry that repeats them must not be added again.
    const Currency entradas = soma(u"SELECT SUM(VALOR) FROM T_CXDOC WHERE CODCX = ? AND CDEMP = ? AND CDTPG = ? "
                                   "AND COALESCE(CDBAN, 0) <> 0 AND STATUS = 'C' AND NOT %1"_s.arg(
                                       s.dialect().ciLike(u"COALESCE(HISTO, '')"_s, u"'VENDAS EM  DINHEIRO CAIXA%'"_s)));
    const Currency recebimentos =
        soma(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRCX = ? AND CDEMP = ? AND CDTPG = ? AND NRVEN = 0"_s);
    const Currency saidas =
        soma(u"SELECT SUM(VALOR) FROM T_CXDOC WHERE CODCX = ? AND CDEMP = ? AND CDTPG = ? AND STATUS = 'D'"_s);
    // With sales of 500, an opening of 100, entries of 50, receipts of 80 and exits of 30, the
    // result is 700.
    return vendas + a.salabe + entradas + recebimentos - saidas;
}

std::unique_ptr<report::Report> RelatorioDoResumoDoMapa(const QList<procedures::ResumoCaixaLinha> &linhas,
                                                        const AberturaDoCaixa &a, const QString &empresa,
                                                        bool verAcumulado, Currency caixaEmDinheiro)
{
    using namespace report;
    // The bands below refer to these columns by name, so a name changed here must change in the
    // group, field and sumText calls too.
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"codred"_s, u"decta"_s, u"cdtpg"_s, u"detpg"_s, u"Dia"_s, u"DiaAnt"_s, u"TotalMes"_s});
    // Added up here because the summary band prints ready text rather than fields of the data
    // source.
    Currency dia, anterior, mes;
    for (const procedures::ResumoCaixaLinha &l : linhas) {
        dados->addRow({l.codred, l.decta, l.cdtpg, l.detpg, QVariant::fromValue(l.Dia), QVariant::fromValue(l.DiaAnt),
                       QVariant::fromValue(l.TotalMes)});
        dia += l.Dia;
        anterior += l.DiaAnt;
        mes += l.TotalMes;
    }
    // Margins of 10 on both sides of a page 210 mm wide leave 190, the length of the ruled lines.
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"Resumo Mapa de Vendas"_s;
    r->setDataSource(dados);
    // Shared by the titles, the details, the group subtotals and the grand totals, so a column
    // moves as a whole.
    const double xDia = 100, xAnt = 135, xMes = 170, w = 25;
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 28);
    cab.addLabel({0, 0, 150, 5}, empresa).setFont(Arial(9, true));
    cab.addLabel({150, 0, 40, 5}, pageText(u"Página# %1"_s)).setFont(Arial(8)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 6, 190, 7}, u"Resumo Mapa de Vendas"_s).setFont(Arial(12, true));
    cab.addLabel({0, 14, 190, 5},
                 u"Caixa Nº %1 de: %2 - %3"_s.arg(a.codabe).arg(a.databe.toString(u"dd/MM/yyyy"_s), a.codusu))
        .setFont(Arial(9));
    const auto titulo = [&](double x, const QString &t) {
        cab.addLabel({x, 21, w, 5}, t).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    };
    titulo(xDia, u"Valor do Dia"_s);
    titulo(xAnt, verAcumulado ? u"Saldo Anterior"_s : QString());
    titulo(xMes, verAcumulado ? u"Total Acumulado"_s : QString());
    cab.addLine({0, 27}, {190, 27});

    // Nothing here sorts the lines: they reach the report in the order the caller gives them.
    Group &g = r->addGroup(u"conta"_s, u"codred"_s);
    g.header(6).addLabel({0, 0.5, 100, 5}, field(u"decta"_s)).setFont(Arial(8, true));
    Band &rodapeDoGrupo = g.footer(6);
    Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    detalhe.addLabel({5, 0, 12, 5}, field(u"cdtpg"_s)).setFont(Arial(8));
    detalhe.addLabel({18, 0, 80, 5}, field(u"detpg"_s)).setFont(Arial(8));
    // Puts the detail and its group subtotal in together, so a hidden column disappears from both.
    const auto valor = [&](double x, const QString &campo, bool mostrar) {
        if (!mostrar)
            return;
        detalhe.addLabel({x, 0, w, 5}, field(campo)).setFont(Arial(8)).setAlignment(Qt::AlignRight);
        rodapeDoGrupo.addLabel({x, 0.5, w, 5}, sumText(campo)).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    };
    valor(xDia, u"Dia"_s, true);
    valor(xAnt, u"DiaAnt"_s, verAcumulado);
    valor(xMes, u"TotalMes"_s, verAcumulado);

    Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 48);
    resumo.addLine({0, 0.5}, {190, 0.5});
    resumo.addLabel({0, 1.5, 90, 5}, u"(+)  TOTAL GERAL"_s).setFont(Arial(9, true));
    const auto total = [&](double x, Currency v) {
        resumo.addLabel({x, 1.5, w, 5}, v.toString(2)).setFont(Arial(9, true)).setAlignment(Qt::AlignRight);
    };
    total(xDia, dia);
    if (verAcumulado) {
        total(xAnt, anterior);
        total(xMes, mes);
    }
    // Moved down 5.5 by each call of linha. The six lines start at 10 and the last ends at 42.5,
    // inside the band's height of 48; a seventh would just fit, and more would need a taller band.
    double y = 10;
    const auto linha = [&](const QString &rotulo, Currency v) {
        resumo.addLabel({0, y, 70, 5}, rotulo).setFont(Arial(9, true));
        resumo.addLabel({70, y, 30, 5}, v.toString(2)).setFont(Arial(9)).setAlignment(Qt::AlignRight);
        y += 5.5;
    };
    linha(u"(+) SALDO DE ABERTURA"_s, a.salabe);
    linha(u"(+) OUTRAS ENTRADAS"_s, a.outrasEnt);
    linha(u"(-)  SAÍDAS"_s, a.salsai);
    // Comes from the opening's own balances, not from the totals of the lines above: 100 of
    // opening, 900 of payments and 50 of other entries less 200 of exits give 850. The credits are
    // printed after it because they take no part in it.
    linha(u"(=)  SALDO DO DIA"_s, a.saldoDoDia());
    linha(u"Créditos gerados / Devoluções"_s, a.salcrecli);
    linha(u"CAIXA DINHEIRO"_s, caixaEmDinheiro);
    r->addBand(BandKind::PageFooter, u"rodape"_s, 6).addLabel({0, 1, 60, 4}, u"Sistema Vendrix"_s).setFont(Arial(7));
    return r;
}

} // namespace vx::finance
