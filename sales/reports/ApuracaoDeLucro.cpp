#include "sales/reports/ApuracaoDeLucro.h"

#include "core/util/Exibicao.h"
#include "sales/reports/ComunsDosImpressos.h"
#include "core/db/AjustesDaConsulta.h"
#include "core/db/ArredondamentoDoSQLite.h"
#include "core/db/LeituraEmFatias.h"
#include "core/db/Session.h"
#include "core/migration/Visoes.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "sales/reports/PeriodoDaConsulta.h"

#include <QFont>
#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <numeric>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace {

// The figures that follow from a product's sums.
LinhaDaApuracao Completar(LinhaDaApuracao l, bool descontarPisCofins)
{
    l.LucroReal = l.TotalVenda - l.CustOp - l.TribFed - l.icms - l.Custo + l.CredIcms;
    if (descontarPisCofins)
        l.LucroReal -= l.PisCofins;
    l.LucroRealPerc = Percentual(l.LucroReal, l.TotalVenda);
    if (l.Qtde > Currency()) {
        l.PrcMinMed = l.Totalminimo / l.Qtde;
        l.PrcVenMed = l.TotalVenda / l.Qtde;
    }
    return l;
}

// The SQLite statement cut by ranges of the sale number, each range read
// on a connection of its own, and the ranges' groups added up. A sale lies
// in one range, so a product's distinct sales add up across them; the sums
// are whole ten-thousandths, added exactly.
QList<LinhaDaApuracao> ApurarEmFatias(Session &sessao, LeituraEmFatias &leitor, const FiltroDaApuracao &f,
                                      const QString &where, const QVariantList &v, const QString &somas,
                                      OrigemDasLinhas origem, bool descontarPisCofins)
{
    const Dialect &d = sessao.dialect();
    std::optional<int> empresa;
    if (!f.empresa.trimmed().isEmpty())
        empresa = f.empresa.trimmed().toInt();
    const QList<qint64> limites = LimitesDasVendas(sessao, f.ini, f.fin, empresa, leitor.fatias());
    const QString agrupamento = u" GROUP BY f.cditem, f.und"_s;
    const QString leitura =
        u"SELECT f.cditem, MAX(f.deitem) AS deitem, COUNT(DISTINCT f.nrven_v) AS Regs, "_s + somas + u", f.und"_s;
    QList<FatiaDaLeitura> porFatia;
    for (qsizetype n = 0; n <= limites.size(); ++n) {
        QString condicao = where;
        QVariantList valores = v;
        LimitarAFaixa(condicao, valores, u"f.nrven_v"_s, limites, n);
        porFatia << FatiaDaLeitura{leitura + DeLinhas(d, leitura + agrupamento, condicao, origem) + agrupamento,
                                   valores};
    }
    // One product and unit: the sums of every range.
    struct Chave
    {
        int cditem;
        QVariant und;
    };
    QList<Chave> chaves;
    QHash<std::pair<int, QString>, qsizetype> posicao;
    QList<LinhaDaApuracao> linhas;
    const auto m = [](const QVariant &x) { return Currency::fromVariant(x); };
    for (const QList<QVariantList> &fatia : leitor.linhas(porFatia)) {
        for (const QVariantList &r : fatia) {
            const int cditem = r[0].toInt();
            const QVariant und = r[12];
            // A null unit is a group of its own, apart from any text.
            const std::pair<int, QString> chave{cditem, und.isNull() ? QString() : u"="_s + und.toString()};
            auto it = posicao.constFind(chave);
            if (it == posicao.cend()) {
                it = posicao.insert(chave, linhas.size());
                LinhaDaApuracao nova;
                nova.cditem = cditem;
                nova.deitem = r[1].toString();
                linhas << nova;
                chaves << Chave{cditem, und};
            }
            LinhaDaApuracao &l = linhas[*it];
            l.Regs += r[2].toLongLong();
            l.Qtde += m(r[3]);
            l.TotalVenda += m(r[4]);
            l.Custo += m(r[5]);
            l.Totalminimo += m(r[6]);
            l.icms += m(r[7]);
            l.CustOp += m(r[8]);
            l.TribFed += m(r[9]);
            l.CredIcms += m(r[10]);
            l.PisCofins += m(r[11]);
        }
    }
    // The single statement's order: the largest sales first, then the
    // code, then the unit (a missing one first, as SQLite sorts NULL).
    QList<qsizetype> ordem(linhas.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::sort(ordem.begin(), ordem.end(), [&](qsizetype a, qsizetype b) {
        const LinhaDaApuracao &x = linhas[a], &y = linhas[b];
        if (x.TotalVenda != y.TotalVenda)
            return y.TotalVenda < x.TotalVenda;
        if (x.cditem != y.cditem)
            return x.cditem < y.cditem;
        const QVariant &ux = chaves[a].und, &uy = chaves[b].und;
        if (ux.isNull() != uy.isNull())
            return ux.isNull();
        return !ux.isNull() && ux.toString().toUtf8() < uy.toString().toUtf8();
    });
    QList<LinhaDaApuracao> resultado;
    resultado.reserve(linhas.size());
    for (qsizetype i : ordem)
        resultado << Completar(linhas[i], descontarPisCofins);
    return resultado;
}

} // namespace

QList<LinhaDaApuracao> ApurarLucro(Session &sessao, const FiltroDaApuracao &f, bool descontarPisCofins,
                                   OrigemDasLinhas origem, int fatias)
{
    if (!f.ini.isValid() || !f.fin.isValid())
        throw Error(u"Informe o período da apuração (dd/mm/aaaa)."_s);
    QString where = u"1 = 1"_s;
    QVariantList v;
    LimitarPeriodo(where, v, u"f.emisven_v"_s, f.ini, f.fin);
    const QString empresa = f.empresa.trimmed();
    if (!empresa.isEmpty()) {
        bool ok = false;
        const int cdemp = empresa.toInt(&ok);
        if (!ok)
            throw Error(u"Empresa inválida: informe o código da empresa ou deixe em branco."_s);
        where += u" AND f.cdemp_v = ?"_s;
        v << cdemp;
    }
    if (!f.gruposExcluidos.isEmpty()) {
        QStringList marcas;
        for (int g : f.gruposExcluidos) {
            marcas << u"?"_s;
            v << g;
        }
        // A product without a group is never one of the excluded.
        where += u" AND (f.cdgruit IS NULL OR f.cdgruit NOT IN (%1))"_s.arg(marcas.join(u", "_s));
    }
    if (!f.marca.trimmed().isEmpty()) {
        // The brand list shows each brand trimmed; a brand stored with
        // blanks around it is still the one chosen.
        where += u" AND TRIM(f.mrcitem) = ?"_s;
        v << f.marca.trimmed();
    }
    // One row per product and unit of sale. The product's other columns
    // (its description, brand, prices, balance, ...) follow from its code,
    // the key of the products; grouping by them too, as the original did,
    // split nothing and only made the database sort wider rows.
    const QString somas =
        u"SUM(f.vendida) - SUM(f.devolvida) AS Qtde, "
        "SUM(f.Totalven) - SUM(f.TotalDev) AS TotalVenda, SUM(f.custo) AS Custo, SUM(f.Totalmin) AS Totalminimo, "
        "SUM(f.icms) AS icms, SUM(f.CustOp) AS CustOp, SUM(f.TribFed) AS TribFed, SUM(f.CredIcms) AS CredIcms, "
        "SUM(f.PisCofins) AS PisCofins"_s;
    const QString agrupamento = u" GROUP BY f.cditem, f.und"_s;
    const Dialect &d = sessao.dialect();
    QString sql;
    QVariantList valores;
    if (d.isSQLite()) {
        LeituraEmFatias leitor(sessao, fatias);
        if (leitor.fatias() > 1)
            return ApurarEmFatias(sessao, leitor, f, where, v, somas, origem, descontarPisCofins);
        // SQLite counts the distinct sales of each group cheaply beside its
        // sort of the lines: one pass.
        const QString leitura = u"SELECT f.cditem, MAX(f.deitem) AS deitem, COUNT(DISTINCT f.nrven_v) AS Regs, "_s + somas;
        // Ordered by the total as the money it is read as: two products
        // whose sums differ only past the ten-thousandths tie, and go by code.
        sql = leitura + DeLinhas(d, leitura + agrupamento, where, origem) + agrupamento
            + u" ORDER BY %1(SUM(f.Totalven) - SUM(f.TotalDev)) DESC, f.cditem, f.und"_s.arg(
                  QLatin1String(FuncaoDosDecimosDeMilesimo));
        valores = v;
    } else {
        // PostgreSQL adds the sums in its parallel workers, but a distinct
        // count makes it sort every line in one process. A product appears
        // once in almost every sale, so its sales are its lines less the
        // repeats; the repeats are counted over the few sales that hold a
        // product on more than one line, found once in the sale lines table.
        const QString leitura = u"SELECT f.cditem, f.und, MAX(f.deitem) AS deitem, COUNT(*) AS linhas, "_s + somas;
        // Read once, before the lines: the sales of the period with a
        // product on two lines or more.
        QString doPeriodo = u"1 = 1"_s;
        QVariantList valoresDoPeriodo;
        LimitarPeriodo(doPeriodo, valoresDoPeriodo, u"pv.emisven_v"_s, f.ini, f.fin);
        const QString comRepeticao =
            u"f.nrven_v = ANY (ARRAY(SELECT r.nrven_iv FROM t_itsven r JOIN t_vendas pv ON pv.nrven_v = r.nrven_iv "
            "AND pv.cdemp_v = r.empven WHERE %1 AND EXISTS (SELECT 1 FROM t_itsven a WHERE a.nrven_iv = r.nrven_iv "
            "AND a.empven = r.empven AND a.cditem_iv = r.cditem_iv AND a.empitem = r.empitem "
            "AND a.registro < r.registro)))"_s.arg(doPeriodo);
        const QString leituraDasRepeticoes =
            u"SELECT f.cditem, f.und, COUNT(*) - COUNT(DISTINCT f.nrven_v) AS repetidas"_s;
        sql = u"SELECT s.cditem, s.deitem, s.linhas - COALESCE(r.repetidas, 0) AS Regs, s.Qtde, s.TotalVenda, "
              "s.Custo, s.Totalminimo, s.icms, s.CustOp, s.TribFed, s.CredIcms, s.PisCofins FROM ("_s
            + leitura + DeLinhas(d, leitura + agrupamento, where, origem, LinhasNaConsulta::Juntas) + agrupamento
            + u") s LEFT JOIN ("_s
            + leituraDasRepeticoes
            + DeLinhas(d, leituraDasRepeticoes + agrupamento, u"(%1) AND %2"_s.arg(where, comRepeticao), origem,
                       LinhasNaConsulta::Juntas)
            + agrupamento
            + u") r ON r.cditem = s.cditem AND r.und IS NOT DISTINCT FROM s.und ORDER BY s.TotalVenda DESC, s.cditem"_s;
        valores = v + v + valoresDoPeriodo;
    }
    // On PostgreSQL, for this statement only: a long history is read by up
    // to four workers at once, and each run is planned for its own period.
    // The statement stays prepared on the connection, and the plan
    // PostgreSQL would keep for any period after a few runs read a year's
    // lines several times slower.
    AjustesDaConsulta ajustes;
    ajustes.trabalhadores = 4;
    ajustes.planoPelosValores = true;
    const AjustesEmVigor emVigor(sessao, ajustes);
    QSqlQuery q = sessao.exec(sql, valores);
    QList<LinhaDaApuracao> linhas;
    const auto m = [&q](int i) { return Currency::fromVariant(q.value(i)); };
    while (q.next()) {
        LinhaDaApuracao l;
        l.cditem = q.value(0).toInt();
        l.deitem = q.value(1).toString();
        l.Regs = q.value(2).toLongLong();
        l.Qtde = m(3);
        l.TotalVenda = m(4);
        l.Custo = m(5);
        l.Totalminimo = m(6);
        l.icms = m(7);
        l.CustOp = m(8);
        l.TribFed = m(9);
        l.CredIcms = m(10);
        l.PisCofins = m(11);
        linhas << Completar(l, descontarPisCofins);
    }
    q.finish();
    return linhas;
}

TotaisDaApuracao TotalizarApuracao(const QList<LinhaDaApuracao> &linhas)
{
    TotaisDaApuracao t;
    const auto c = [](Currency x) { return x.roundedHalfAwayFromZero(2); };
    for (const LinhaDaApuracao &l : linhas) {
        t.venda += c(l.TotalVenda);
        t.custoOp += c(l.CustOp);
        t.tribFed += c(l.TribFed);
        t.credIcms += c(l.CredIcms);
        t.icms += c(l.icms);
        t.custo += c(l.Custo);
    }
    t.lucro = t.venda - t.custoOp - t.tribFed - t.custo - t.icms + t.credIcms;
    if (t.venda > Currency())
        t.lucroPerc = Percentual(t.lucro, t.venda);
    return t;
}

VarianteDaApuracao VarianteDaApuracaoDe(bool icms, bool credIcms)
{
    if (icms && credIcms)
        return VarianteDaApuracao::Completa;
    if (credIcms)
        return VarianteDaApuracao::SemICMS;
    if (icms)
        return VarianteDaApuracao::SemCredICMS;
    return VarianteDaApuracao::Incompleta;
}

namespace {

using namespace vx::report;

struct ColunaDaApuracao
{
    QString titulo;
    std::function<QString(const LinhaDaApuracao &)> valor;
    double largura;
    std::function<Currency(const LinhaDaApuracao &)> soma; // none: no sum
};

QString opcional(const std::optional<Currency> &c) { return c ? c->toString(2) : QString(); }

} // namespace

Document RelatorioDaApuracao(const QList<LinhaDaApuracao> &linhas, VarianteDaApuracao variante,
                             const CabecalhoDaApuracao &cab)
{
    const bool comIcms = variante == VarianteDaApuracao::Completa || variante == VarianteDaApuracao::SemCredICMS;
    const bool comCredito = variante == VarianteDaApuracao::Completa || variante == VarianteDaApuracao::SemICMS;
    using L = LinhaDaApuracao;
    QList<ColunaDaApuracao> colunas{
        {u"Código"_s, [](const L &l) { return u"%1"_s.arg(l.cditem, 6, 10, QChar(u'0')); }, 11, {}},
        {u"Descrição do Item"_s, [](const L &l) { return l.deitem; }, comIcms && comCredito ? 37 : comIcms || comCredito ? 48 : 59, {}},
        {u"Quant."_s, [](const L &l) { return l.Qtde.toString(2); }, 12, [](const L &l) { return l.Qtde; }},
        {u"Preço Mínimo"_s, [](const L &l) { return opcional(l.PrcMinMed); }, 12,
         [](const L &l) { return l.PrcMinMed.value_or(Currency()); }},
        {u"Valor Total da Venda"_s, [](const L &l) { return DinheiroExibido(l.TotalVenda); }, 14, [](const L &l) { return l.TotalVenda; }},
        {u"Tributos Federais (-)"_s, [](const L &l) { return DinheiroExibido(l.TribFed); }, 12, [](const L &l) { return l.TribFed; }},
    };
    if (comIcms)
        colunas << ColunaDaApuracao{u"ICMS (-)"_s, [](const L &l) { return DinheiroExibido(l.icms); }, 11, [](const L &l) { return l.icms; }};
    if (comCredito)
        colunas << ColunaDaApuracao{u"Cred. ICMS (+)"_s, [](const L &l) { return DinheiroExibido(l.CredIcms); }, 11,
                                    [](const L &l) { return l.CredIcms; }};
    colunas << ColunaDaApuracao{u"Custo Real (R$) (-)"_s, [](const L &l) { return DinheiroExibido(l.Custo); }, 13,
                                [](const L &l) { return l.Custo; }}
            << ColunaDaApuracao{u"Lucro Real (R$)"_s, [](const L &l) { return DinheiroExibido(l.LucroReal); }, 13, {}}
            << ColunaDaApuracao{u"Lucro Real (%)"_s, [](const L &l) { return DinheiroExibido(l.LucroRealPerc); }, 11, {}}
            << ColunaDaApuracao{u"Custo Op. (-)"_s, [](const L &l) { return DinheiroExibido(l.CustOp); }, 12,
                                [](const L &l) { return l.CustOp; }}
            << ColunaDaApuracao{u"Preço Médio"_s, [](const L &l) { return opcional(l.PrcVenMed); }, 12,
                                [](const L &l) { return l.PrcVenMed.value_or(Currency()); }};

    Report rep(PageSetup::a4().setMargins(8, 8, 8, 8));
    rep.info().title = u"APURAÇÃO DE LUCRO"_s;
    const double largura = 194;
    rep.setDataSource(std::make_shared<CallbackDataSource>(int(linhas.size()), [](int, const QString &) { return QVariant(); }));

    Band &c = rep.addBand(BandKind::PageHeader, u"cabecalho"_s, 38);
    c.addLabel({0, 0, largura, 5}, cab.empresaDoMenu).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 6, largura, 6}, u"APURAÇÃO DE LUCRO"_s).setFont(FonteDoRelatorio(11, true)).setAlignment(Qt::AlignHCenter);
    c.addLabel({0, 13, largura, 5}, u"Empresa : "_s + cab.empresa).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 18, largura, 5}, u"Período : "_s + cab.inicio + u" a "_s + cab.fim).setFont(FonteDoRelatorio(8));
    c.addLabel({0, 23, largura, 5}, u"Fabricante : "_s + cab.marca).setFont(FonteDoRelatorio(8));
    double x = 0;
    QList<double> xs;
    for (const ColunaDaApuracao &col : colunas) {
        xs << x;
        c.addMemo({x, 29, col.largura - 0.5, 8}, col.titulo)
            .setFont(FonteDoRelatorio(5.5, true))
            .setAlignment(xs.size() <= 2 ? Qt::AlignLeft : Qt::AlignRight);
        x += col.largura;
    }
    c.addLine({0, 37.5}, {largura, 37.5});

    Band &d = rep.addBand(BandKind::Detail, u"detalhe"_s, 4);
    for (int i = 0; i < colunas.size(); ++i) {
        const auto valor = colunas[i].valor;
        d.addLabel({xs[i], 0, colunas[i].largura - 0.5, 4},
                   [valor, &linhas](const Context &ctx) { return valor(linhas.at(ctx.row())); })
            .setFont(FonteDoRelatorio(5.5))
            .setAlignment(i < 2 ? Qt::AlignLeft : Qt::AlignRight);
    }

    // The report's own sums; its profit follows the variant.
    Currency venda, custoOp, tribFed, custo, icms, credito, lucroDasLinhas;
    for (const L &l : linhas) {
        venda += l.TotalVenda;
        custoOp += l.CustOp;
        tribFed += l.TribFed;
        custo += l.Custo;
        icms += l.icms;
        credito += l.CredIcms;
        lucroDasLinhas += l.LucroReal;
    }
    const Currency semImpostos = venda - custoOp - tribFed - custo;
    Currency lucro, base;
    switch (variante) {
    case VarianteDaApuracao::Completa:
        lucro = base = semImpostos - icms + credito;
        break;
    case VarianteDaApuracao::SemICMS:
    case VarianteDaApuracao::SemCredICMS:
        lucro = base = semImpostos;
        break;
    case VarianteDaApuracao::Incompleta:
        lucro = lucroDasLinhas;
        base = semImpostos;
        break;
    }
    const Currency perc = Percentual(base, venda);

    Band &s = rep.addBand(BandKind::Summary, u"sumario"_s, 7);
    s.addLine({0, 0.5}, {largura, 0.5});
    for (int i = 0; i < colunas.size(); ++i) {
        QString texto;
        const ColunaDaApuracao &col = colunas[i];
        if (col.soma) {
            Currency t;
            for (const L &l : linhas)
                t += col.soma(l);
            texto = t.toString(2);
        } else if (col.titulo == u"Lucro Real (R$)") {
            texto = lucro.toString(2);
        } else if (col.titulo == u"Lucro Real (%)") {
            texto = perc.toString(2);
        }
        if (!texto.isEmpty())
            s.addLabel({xs[i], 1.5, col.largura - 0.5, 4}, texto).setFont(FonteDoRelatorio(5.5, true)).setAlignment(Qt::AlignRight);
    }

    Band &r = rep.addBand(BandKind::PageFooter, u"rodape"_s, 6);
    r.addLabel({0, 1, 100, 4}, u"Emissão : "_s + cab.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s)).setFont(FonteDoRelatorio(7));
    r.addLabel({largura - 40, 1, 40, 4}, [](const Context &ctx) { return u"Página : "_s + QString::number(ctx.page()); })
        .setFont(FonteDoRelatorio(7))
        .setAlignment(Qt::AlignRight);
    return rep.build();
}

} // namespace vx::sales::relatorios
