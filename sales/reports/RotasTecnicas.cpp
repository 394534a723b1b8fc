/*
 * Lists technicians' routes and their visits, and prints the visits as a report. The route list
 * and the visits over several routes share one builder of conditions, which differs only in the
 * date column the period applies to; the visits of a single route are fetched by its number alone.
 * Both visit queries share the same joins and give their rows the same keys, which the columns and
 * the report look up.
 */
#include "sales/reports/RotasTecnicas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "sales/reports/PeriodoDaConsulta.h"
#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

using F = FormatoDaColuna;

namespace {

// The conditions of the routes found; the period on `data` (the route's or
// the visit's date).
QString condicoes(const FiltroDeRotas &f, const QString &data, QVariantList &v)
{
    // Text and values grow together and in the same order, as the placeholders are positional. The
    // conditions name t_rotatec as r, so a query using them must give it that alias.
    QString w = u"1 = 1"_s;
    // A zero or negative number adds no condition.
    const auto igual = [&](int valor, const QString &coluna) {
        if (valor > 0) {
            w += u" AND %1 = ?"_s.arg(coluna);
            v << valor;
        }
    };
    igual(f.empresa, u"r.cdemp"_s);
    LimitarPeriodo(w, v, data, f.de, f.ate);
    igual(f.tecnico, u"r.tecnico"_s);
    igual(f.rota, u"r.autocod"_s);
    // EXISTS selects whole routes and lists each once, even if several visits match. In
    // VisitasDasRotas, asking for one order therefore brings the other visits of its route too.
    // Order and customer are tested apart, so two different visits of a route can satisfy them.
    if (f.os > 0) {
        w += u" AND EXISTS (SELECT 1 FROM t_rotatecit x WHERE x.codrota = r.autocod AND x.os = ?)"_s;
        v << f.os;
    }
    if (f.cliente > 0) {
        w += u" AND EXISTS (SELECT 1 FROM t_rotatecit x WHERE x.codrota = r.autocod AND x.cliente = ?)"_s;
        v << f.cliente;
    }
    return w;
}

// Needs t_rotatecit under the alias i. Customer and order numbers can occur in several companies;
// taking the lowest one keeps a visit from being repeated: a customer found in companies 1 and 3
// is read from 1. The blank at the end separates the joins from the WHERE that follows.
const QString DasVisitas = u"LEFT JOIN t_ligcli lg ON lg.autocod = i.agenda "
                           "LEFT JOIN t_cli c ON c.cdcli = i.cliente AND c.cdemp = (SELECT MIN(c2.cdemp) FROM t_cli c2 "
                           "WHERE c2.cdcli = i.cliente) "
                           "LEFT JOIN t_equip eq ON eq.autocod = i.equipamento "
                           "LEFT JOIN t_vendas v ON v.nrven_v = i.os AND v.cdemp_v = (SELECT MIN(v2.cdemp_v) FROM t_vendas v2 "
                           "WHERE v2.nrven_v = i.os) "
                           "LEFT JOIN t_tpgto tp ON tp.cdtpg = v.cdtpg_v "
                           "LEFT JOIN t_tecnico t ON t.autocod = i.tecnico "
                           "LEFT JOIN t_motcham mc ON mc.autocod = i.motivo "_s;

} // namespace

const QList<ColunaDaLista> &ColunasDasRotas()
{
    static const QList<ColunaDaLista> c{
        {u"rota"_s, u"ROTA"_s},       {u"emissao"_s, u"EMISSÃO"_s, F::Data}, {u"usuario"_s, u"USUÁRIO"_s},
        {u"empresa"_s, u"EMPRESA"_s}, {u"nometec"_s, u"TÉCNICO"_s},          {u"hostname"_s, u"DISPOSITIVO"_s},
    };
    return c;
}

// The visit rows also carry city, district, route, date and time, which are not among these
// columns.
const QList<ColunaDaLista> &ColunasDasVisitas()
{
    static const QList<ColunaDaLista> c{
        {u"ordem"_s, u"O.S."_s},        {u"agenda"_s, u"ATENDIMENTO"_s}, {u"nomecli"_s, u"CLIENTE"_s},
        {u"pagamento"_s, u"PAGAMENTO"_s}, {u"nometec"_s, u"TECNICO"_s},  {u"demotivo"_s, u"MOTIVO"_s},
        {u"periodo"_s, u"PERIODO"_s},   {u"servico"_s, u"SERVICO"_s},    {u"obs"_s, u"OBS"_s},
    };
    return c;
}

ListaDeCancelados RotasTecnicas(Session &s, const FiltroDeRotas &f)
{
    QVariantList v;
    const QString w = condicoes(f, u"r.data"_s, v);
    QSqlQuery q = s.exec(u"SELECT r.autocod AS rota, r.data AS emissao, r.usuario, r.cdemp AS empresa, r.tecnico, "
                         "r.hostname, t.nome AS nometec FROM t_rotatec r LEFT JOIN t_tecnico t ON t.autocod = r.tecnico "
                         "WHERE %1 ORDER BY r.autocod"_s.arg(w),
                         v);
    ListaDeCancelados r;
    // The list names the date column by its alias in the query, so the two must change together.
    r.linhas = colunas::LinhasDaConsulta(q, {u"emissao"_s});
    return r;
}

ListaDeCancelados VisitasDaRota(Session &s, int rota)
{
    // The date here is the return date of the linked t_ligcli row, empty without one, whereas
    // VisitasDasRotas takes the visit's own date. City and district come only from the equipment.
    // Visits are ordered by the customer's district, then by order number.
    QSqlQuery q = s.exec(u"SELECT i.os AS ordem, i.agenda, c.decli AS nomecli, tp.detpg AS pagamento, t.nome AS nometec, "
                         "mc.descricao AS demotivo, i.periodo, i.servico, i.obs, eq.cidade_inst AS cidade, "
                         "eq.bairro_inst AS bairro, i.codrota AS rota, lg.retorno AS data, lg.hragend AS hora "
                         "FROM t_rotatecit i "_s
                             + DasVisitas + u"WHERE i.codrota = ? ORDER BY c.baicli, i.os"_s,
                         {rota});
    ListaDeCancelados r;
    r.linhas = colunas::LinhasDaConsulta(q, {u"data"_s});
    return r;
}

ListaDeCancelados VisitasDasRotas(Session &s, const FiltroDeRotas &f)
{
    QVariantList v;
    // The period applies to the visit's date here, so a route can appear with only some of its
    // visits.
    const QString w = condicoes(f, u"i.data"_s, v);
    // An empty installation city is turned into null by NULLIF, and COALESCE then takes the
    // customer's city; the district works the same way.
    QSqlQuery q = s.exec(u"SELECT i.os AS ordem, i.agenda, c.decli AS nomecli, tp.detpg AS pagamento, t.nome AS nometec, "
                         "mc.descricao AS demotivo, i.periodo, i.servico, i.obs, "
                         "COALESCE(NULLIF(eq.cidade_inst, ''), c.cidcli) AS cidade, "
                         "COALESCE(NULLIF(eq.bairro_inst, ''), c.baicli) AS bairro, i.codrota AS rota, i.data, "
                         "lg.hragend AS hora FROM t_rotatecit i JOIN t_rotatec r ON r.autocod = i.codrota "_s
                             + DasVisitas + u"WHERE %1 ORDER BY r.autocod, i.autocod"_s.arg(w),
                         v);
    ListaDeCancelados r;
    r.linhas = colunas::LinhasDaConsulta(q, {u"data"_s});
    return r;
}

report::Document ImprimirListagemDasRotas(const ListaDeCancelados &visitas, const CabecalhoDaListagem &c)
{
    using namespace colunas;
    Impresso imp;
    // A blank company name prints as "...".
    imp.cabecalho = {u"Empresa: "_s + (c.empresa.trimmed().isEmpty() ? u"..."_s : c.empresa), u"LISTAGEM DE ROTAS TÉCNICAS"_s,
                     u"Período: "_s + c.de + u" a "_s + c.ate, u"Cliente: "_s + c.cliente,
                     u"Técnico: "_s + c.tecnico};
    // Start and width again leave one unit between columns: 0 + 14 + 1 = 15, 15 + 16 + 1 = 32, and
    // the last ends at 194.
    imp.colunas = {{u"ROTA"_s, u"rota"_s, 0, 14},        {u"O.S."_s, u"ordem"_s, 15, 16},
                   {u"DATA"_s, u"data"_s, 32, 18, F::Data}, {u"CLIENTE"_s, u"nomecli"_s, 51, 70},
                   {u"TÉCNICO"_s, u"nometec"_s, 122, 56},  {u"H"_s, u"hora"_s, 179, 15}};
    imp.padraoDaPagina = u"Pág.: %1/%2"_s;
    return Montar(imp, visitas.linhas, c.emissao);
}

} // namespace vx::sales::relatorios
