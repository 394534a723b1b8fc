#include "finance/payables/FaturamentoPorTipo.h"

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

QList<FaturamentoDoTipo> FaturamentoPorTipo(Session &s, const FiltroDoFaturamentoPorTipo &f)
{
    CondicoesSql c;
    c.add(u" WHERE (V.STATUS_V = 'E' OR V.RESTRINGE_V = 'S') AND COALESCE(V.STATUS_V, '') <> 'C' "
          "AND COALESCE(VE.NAOSOMAFAT, '') <> 'S' AND V.TOTPRO_V > 0 AND V.TROCREQ IS NULL"_s);
    c.se(f.cdemp, u" AND V.CDEMP_V = ?"_s);
    c.se(f.vendedor, u" AND V.CDVEN_V = ?"_s);
    c.periodo(u"V.EMISVEN_V"_s, f.de, f.ate);
    // The carrier's name: the largest of the carriers under the type's code.
    QSqlQuery q = s.exec(u"SELECT P.CDTPG, MAX(T.DETPG), MAX(T.TAXA_ADM), COUNT(*), MAX(B.DEBAN), SUM(P.VALOR) "
                         "FROM T_PGCAIXA P "
                         "JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                         "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                         "LEFT JOIN (SELECT TRIM(CDBAN) AS CD, MAX(DEBAN) AS DEBAN FROM T_BCO GROUP BY TRIM(CDBAN)) B "
                         "ON B.CD = CAST(T.FORTAXA AS VARCHAR(20)) "
                         "LEFT JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V"_s
                             + c.texto + u" GROUP BY P.CDTPG ORDER BY P.CDTPG"_s,
                         c.valores);
    QList<FaturamentoDoTipo> out;
    while (q.next()) {
        FaturamentoDoTipo t;
        t.cdtpg = q.value(0).toInt();
        t.descricao = q.value(1).toString().trimmed();
        t.taxaAdm = sql::money(q.value(2));
        t.lancamentos = q.value(3).toInt();
        t.portador = q.value(4).toString().trimmed();
        t.total = sql::money(q.value(5)).roundedHalfAwayFromZero(2);
        out << t;
    }
    return out;
}

std::unique_ptr<report::Report> RelatorioDoFaturamentoPorTipo(const QList<FaturamentoDoTipo> &linhas,
                                                              const QString &periodo, const QString &empresa,
                                                              const QDateTime &emissao)
{
    using namespace report;
    const QStringList campos{u"cdtpg"_s, u"descricao"_s, u"portador"_s, u"lanc"_s, u"total"_s, u"taxa"_s,
                             u"totaltaxa"_s};
    auto dados = std::make_shared<TableDataSource>(campos);
    int lancamentos = 0;
    Currency total, taxas;
    for (const FaturamentoDoTipo &t : linhas) {
        dados->addRow({t.cdtpg, t.descricao, t.portador, t.lancamentos, t.total.toString(2), t.taxaAdm.toString(4),
                       t.totalTaxa().toString(4)});
        lancamentos += t.lancamentos;
        total += t.total;
        taxas += t.totalTaxa();
    }
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"FATURAMENTO POR TIPO DE PAGAMENTO"_s;
    r->setDataSource(dados);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 26);
    cab.addLabel({0, 0, 150, 7}, u"FATURAMENTO POR TIPO DE PAGAMENTO"_s).setFont(Arial(12, true));
    cab.addLabel({140, 0, 50, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm"_s))
        .setFont(Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 120, 5}, u"PERÍODO DE: "_s + periodo).setFont(Arial(8));
    cab.addLabel({120, 8, 70, 5}, u"EMPRESA: "_s + empresa).setFont(Arial(8));
    const struct
    {
        double x, w;
        const char *titulo;
        bool direita;
    } colunas[] = {{0, 16, "CÓDIGO", false},    {16, 50, "DESCRIÇÃO", false}, {66, 40, "PORTADOR", false},
                   {106, 20, "Lançamentos", true}, {126, 22, "TOTAL", true},   {148, 18, "TAXA ADM", true},
                   {166, 24, "TOTAL TAXA", true}};
    Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    for (int i = 0; i < campos.size(); ++i) {
        const auto &c = colunas[i];
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, 19, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(Arial(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.w, 5}, field(campos[i])).setFont(Arial(8)).setAlignment(a);
    }
    cab.addLine({0, 25}, {190, 25});
    Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 8);
    resumo.addLine({0, 0.5}, {190, 0.5});
    resumo.addLabel({106, 1.5, 20, 5}, QString::number(lancamentos)).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    resumo.addLabel({126, 1.5, 22, 5}, total.toString(2)).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    resumo.addLabel({166, 1.5, 24, 5}, taxas.toString(2)).setFont(Arial(8, true)).setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::finance
