/*
 * Builds the order list and its figures from one set of joins and one clause, so that both cover
 * the same orders. Paginada only assembles the statements; Pagina and Totais hand them to
 * LerPagina and LerTotais, and LucroReal runs a query of its own over the same joins. Much is tied
 * by position: the column table sets the layout of a row, and the order of the sums in Paginada is
 * the order in which TotaisDe reads them. Amounts are summed as integers in SQL and turned back
 * into Currency afterwards.
 */
#include "sales/orders/consultation/ConsultaDePedidos.h"

#include "core/db/Session.h"
#include "core/util/Numbers.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

namespace {

struct ColunaDaLista
{
    // Serves both as the column's alias in the SELECT and as the name Coluna looks up.
    const char *nome;
    const char *expressao;
};

// The list's columns; those the screen fills for the selected order only
// (received amount, payment count, driver name, vehicle and requisition
// markers, grouping note) come back as constants.
const ColunaDaLista ColunasDaLista[] = {
    {"autocod_V", "t_vendas.autocod_v"},
    {"cdemp_v", "t_vendas.cdemp_v"},
    {"emisven_v", "t_vendas.emisven_v"},
    {"horaven_v", "t_vendas.horaven_v"},
    {"nrven_v", "t_vendas.nrven_v"},
    {"cdcli_v", "t_vendas.cdcli_v"},
    {"cdcli", "t_cli.cdcli"},
    {"decli", "t_cli.decli"},
    {"totpro_v", "t_vendas.totpro_v"},
    {"vdesc_v", "t_vendas.vdesc_v"},
    {"pdesc_v", "t_vendas.pdesc_v"},
    {"totven_v", "t_vendas.totven_v"},
    {"LR", "t_vendas.lr"},
    {"NomeIdCx", "t_vendas.nomeidcx"},
    {"defpg", "t_fpgto.defpg"},
    {"detpg", "t_tpgto.detpg"},
    {"deven", "t_vende.deven"},
    {"status_v", "t_vendas.status_v"},
    {"dtstat_v", "t_vendas.dtstat_v"},
    {"vlr_Acresc", "t_vendas.vlr_acresc"},
    {"vlr_entrada", "t_vendas.vlr_entrada"},
    {"codusu_v", "t_vendas.codusu_v"},
    {"nrpedcli_v", "t_vendas.nrpedcli_v"},
    {"obsven_v", "t_vendas.obsven_v"},
    {"nrnfven_v", "t_vendas.nrnfven_v"},
    {"emisnf_v", "t_vendas.emisnf_v"},
    {"codcx", "t_vendas.codcx"},
    {"dtefetiv", "t_vendas.dtefetiv"},
    {"tpent", "t_vendas.tpent"},
    {"nrrom_v", "COALESCE(t_vendas.nrrom_v, 0)"},
    {"TrocReq", "t_vendas.trocreq"},
    {"cdobra", "t_vendas.cdobra"},
    {"codconf_v", "t_vendas.codconf_v"},
    {"motivocanc", "t_vendas.motivocanc"},
    {"status_v_1", "t_vendas.status_v"},
    {"CODCOMAN", "t_vendas.codcoman"},
    {"NRCOMAN", "t_vendas.nrcoman"},
    {"codsep_v", "t_vendas.codsep_v"},
    {"DataCanc", "t_vendas.datacanc"},
    {"empcli", "t_vendas.empcli"},
    {"emprom", "t_vendas.emprom"},
    {"tpven_v", "t_vendas.tpven_v"},
    {"AvalAtd", "t_vendas.avalatd"},
    {"cdfpg_v", "t_vendas.cdfpg_v"},
    {"cdtpg_v", "t_vendas.cdtpg_v"},
    {"cdven_v", "t_vendas.cdven_v"},
    {"PedAutSN", "t_vendas.pedautsn"},
    {"obslongped", "t_vendas.obslongped"},
    {"Recebido", "0"},
    {"horconf_v", "t_vendas.horconf_v"},
    {"QtdePagamentos", "0"},
    {"cdtpg_cx", "t_vendas.cdtpg_v"},
    {"naosomafat", "COALESCE(t_vende.naosomafat, 'N')"},
    {"desep_conf", "''"},
    {"temveiculo", "0"},
    {"temreq", "0"},
    {"obsagrup", "''"},
    {"tpentven", "t_vendas.tpentven"},
};

// Inner joins: an order whose customer, salesperson, payment type or condition has no match is
// missing from list, totals and profit alike. The closing "1=1" lets a clause beginning with " and
// ", or an empty one, follow directly.
const QString Juncoes = u" FROM t_vendas"
                        " INNER JOIN t_cli ON t_vendas.cdcli_v = t_cli.cdcli AND t_vendas.empcli = t_cli.cdemp"
                        " INNER JOIN t_vende ON t_vendas.cdven_v = t_vende.cdven"
                        " INNER JOIN t_tpgto ON t_vendas.cdtpg_v = t_tpgto.cdtpg"
                        " INNER JOIN t_fpgto ON t_vendas.cdfpg_v = t_fpgto.cdfpg"
                        " WHERE 1=1"_s;

// The text sort column of an order; nrven_v and autocod_v follow.
QString colunaDeTexto(OrdemDaLista ordem)
{
    switch (ordem) {
    case OrdemDaLista::Cliente:
        // A missing name sorts as empty text. A NULL could not serve as a page key, since no
        // comparison with it is true.
        return u"COALESCE(t_cli.decli, '')"_s;
    case OrdemDaLista::Vendedor:
        return u"COALESCE(t_vende.deven, '')"_s;
    case OrdemDaLista::Pedido:
        break;
    }
    return {};
}

// An amount in ten-thousandths, exact on both engines (SQLite keeps money
// as REAL: the product with 10000 lies within a hair of an integer).
QString decimos(const QString &expr)
{
    // 12.34 becomes 123400, and NULL counts as 0. ROUND must come before CAST, because SQLite's
    // cast drops the fraction and would turn 123399.9999 into 123399.
    return u"CAST(ROUND(COALESCE(%1, 0) * 10000) AS BIGINT)"_s.arg(expr);
}

// The same amount rounded to cents, half away from zero, in cents.
QString centavos(const QString &expr)
{
    const QString v = decimos(expr);
    // Integer division cuts towards zero, so each sign needs its own half: 12.345 gives (123450 +
    // 50) / 100 = 1235, and -12.345 gives -1235.
    return u"(CASE WHEN %1 >= 0 THEN (%1 + 50) / 100 ELSE (%1 - 50) / 100 END)"_s.arg(v);
}

qint64 inteiro(const QVariant &v)
{
    // A sum over no rows is NULL and becomes 0. PostgreSQL returns SUM over BIGINT as numeric
    // rather than an integer, hence the way through text; text that is not a whole number also
    // reads as 0.
    return v.isNull() ? 0 : v.toString().toLongLong();
}

} // namespace

Currency TotaisDaConsulta::Total() const
{
    // The down payments carry four decimals, so the result is rounded again: 500.00 - 120.0060 +
    // 300.00 = 679.9940 gives 679.99. TotaisDe does not fill descagr; it counts only if the caller
    // sets it.
    return Arredonda(abe - entradas + efe - descagr, 2);
}

Currency TotaisDaConsulta::TicketMedio() const
{
    if (naoCancelados <= 0)
        return {};
    // Unlike Total, this leaves the down payments in: the average is of what was sold, not of what
    // is still to be received.
    return (abe + efe - descagr) / naoCancelados;
}

double TotaisDaConsulta::Percentual(int avaliacao) const
{
    // Guards both the division and the index into the six ratings.
    if (pedidos <= 0 || avaliacao < 0 || avaliacao > 5)
        return 0;
    // The conversion comes before the division: 3 of 8 gives 37.5, where whole numbers would give
    // 0.
    return double(avaliacoes[avaliacao]) / double(pedidos) * 100.0;
}

ConsultaDePedidos::ConsultaDePedidos(Session &session) : m_session(session) {}

const QStringList &ConsultaDePedidos::Colunas()
{
    // Built once from the same table as the SELECT, so names and positions cannot drift apart.
    static const QStringList colunas = [] {
        QStringList l;
        for (const ColunaDaLista &c : ColunasDaLista)
            l << QString::fromLatin1(c.nome);
        return l;
    }();
    return colunas;
}

// Ignores case and gives the position in the row, 4 for "nrven_v", or -1 for an unknown name,
// which a caller must not use as an index.
int ConsultaDePedidos::Coluna(const QString &nome)
{
    const QStringList &colunas = Colunas();
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ConsultaPaginada ConsultaDePedidos::Paginada(const Clausula &clausula, OrdemDaLista ordem, bool somarVendedorLoja)
{
    QStringList selecao;
    for (const ColunaDaLista &c : ColunasDaLista)
        selecao << QString::fromLatin1(c.expressao) + u" AS "_s + QString::fromLatin1(c.nome);
    const QString texto = colunaDeTexto(ordem);
    // Appended last so that the positions given by Coluna hold in each order; ChaveDe relies on
    // this place.
    if (!texto.isEmpty())
        selecao << texto + u" AS vx_chave"_s;

    ConsultaPaginada c;
    c.selecao = u"SELECT "_s + selecao.join(u", "_s) + Juncoes + clausula.sql;
    c.valores = clausula.valores;
    // Number and autocod_V close each order, so rows with the same name still have a fixed
    // sequence and a page can resume between them. Pagina must supply its key values in this same
    // sequence.
    if (ordem == OrdemDaLista::Pedido)
        c.ordem = {{u"nrven_v"_s, true}, {u"autocod_V"_s, true}};
    else
        c.ordem = {{u"vx_chave"_s}, {u"nrven_v"_s}, {u"autocod_V"_s}};

    // One statement for the page, not one per row: how many cash entries
    // each order has and, for a single one, its payment type.
    ConsultaPaginada::Complemento pagamentos;
    // The LEFT JOIN keeps orders without entries, and COUNT(x.nrven) gives them 0 where COUNT(*)
    // would give 1. One entry yields its own payment type; none, or two and more, yield the
    // order's. MIN just satisfies the grouping.
    pagamentos.selecao = u"SELECT o.autocod_V, COUNT(x.nrven) AS QtdePagamentos, CASE WHEN COUNT(x.nrven) = 1 "
                         "THEN MIN(x.cdtpg) ELSE MIN(o.cdtpg_cx) END AS cdtpg_cx FROM vx_pagina o "
                         "LEFT JOIN t_pgcaixa x ON x.nrven = o.nrven_v AND x.empven = o.cdemp_v GROUP BY o.autocod_V"_s;
    pagamentos.chaves = {u"autocod_V"_s};
    pagamentos.calculadas = {u"QtdePagamentos"_s, u"cdtpg_cx"_s};
    pagamentos.colunas = Colunas();
    if (!texto.isEmpty())
        pagamentos.colunas << u"vx_chave"_s;
    c.complemento = pagamentos;

    // Affects the open and effected sums alone. The cancelled and lr sums take in each
    // salesperson, while items totals and discounts leave out those marked 'S' whatever this flag
    // says.
    const QString conta = somarVendedorLoja ? u"1=1"_s : u"COALESCE(t_vende.naosomafat, 'N') <> 'S'"_s;
    // Rounded inside the SUM, order by order: two orders of 10.005 add up to 1001 + 1001 cents,
    // 20.02, where rounding the sum would give 20.01.
    const QString total = centavos(u"t_vendas.totven_v"_s);
    // The sequence is a contract with TotaisDe: 0 to 3 are in cents, 4 to 6 in ten-thousandths, 7
    // and 8 are counts, 9 to 14 the ratings. A sum inserted in between shifts the indexes there.
    QStringList s;
    s << u"SUM(CASE WHEN t_vendas.status_v IN ('A', 'B') AND %1 THEN %2 ELSE 0 END)"_s.arg(conta, total)
      << u"SUM(CASE WHEN t_vendas.status_v = 'E' AND %1 THEN %2 ELSE 0 END)"_s.arg(conta, total)
      << u"SUM(CASE WHEN t_vendas.status_v = 'C' THEN %1 ELSE 0 END)"_s.arg(total)
      << u"SUM(%1)"_s.arg(centavos(u"t_vendas.lr"_s))
      << u"SUM(CASE WHEN t_vendas.status_v IN ('A', 'B') THEN %1 ELSE 0 END)"_s.arg(decimos(u"t_vendas.vlr_entrada"_s))
      << u"SUM(CASE WHEN COALESCE(t_vendas.status_v, '') <> 'C' AND COALESCE(t_vende.naosomafat, 'N') <> 'S' "
         "THEN %1 ELSE 0 END)"_s.arg(decimos(u"t_vendas.totpro_v"_s))
      << u"SUM(CASE WHEN COALESCE(t_vendas.status_v, '') <> 'C' AND COALESCE(t_vende.naosomafat, 'N') <> 'S' "
         "THEN %1 ELSE 0 END)"_s.arg(decimos(u"t_vendas.vdesc_v"_s))
      << u"COUNT(*)"_s
      << u"SUM(CASE WHEN t_vendas.status_v IN ('E', 'A', 'B') THEN 1 ELSE 0 END)"_s;
    for (int nota = 0; nota <= 5; ++nota)
        s << u"SUM(CASE WHEN COALESCE(t_vendas.avalatd, 0) = %1 THEN 1 ELSE 0 END)"_s.arg(nota);
    c.totais = u"SELECT "_s + s.join(u", "_s) + Juncoes + clausula.sql;
    c.valoresDosTotais = clausula.valores;
    return c;
}

TotaisDaConsulta ConsultaDePedidos::TotaisDe(const QVariantList &linha)
{
    TotaisDaConsulta t;
    if (linha.isEmpty())
        return t;
    // The raw unit of Currency is the ten-thousandth, so cents are multiplied by 100: 1235 becomes
    // 123500, which is 12.35. The sums at 4 to 6 already come in that unit.
    auto emCentavos = [&linha](int i) { return Currency::fromRaw(inteiro(linha.value(i)) * 100); };
    t.abe = emCentavos(0);
    t.efe = emCentavos(1);
    t.canc = emCentavos(2);
    t.lr = emCentavos(3);
    t.entradas = Currency::fromRaw(inteiro(linha.value(4)));
    t.subTotal = Currency::fromRaw(inteiro(linha.value(5)));
    t.descontos = Currency::fromRaw(inteiro(linha.value(6)));
    t.pedidos = inteiro(linha.value(7));
    t.naoCancelados = inteiro(linha.value(8));
    for (int nota = 0; nota <= 5; ++nota)
        t.avaliacoes[nota] = inteiro(linha.value(9 + nota));
    return t;
}

QList<QVariantList> ConsultaDePedidos::Pagina(const Clausula &clausula, OrdemDaLista ordem,
                                             const std::optional<ChaveDaPagina> &depois, int quantidade)
{
    // The key needs one value per sort column: text, number and autocod for the orders by name,
    // the last two for the order by number. It stays empty for the first page.
    QVariantList chave;
    if (depois) {
        if (ordem != OrdemDaLista::Pedido)
            chave << depois->texto;
        chave << depois->nrven << depois->autocod;
    }
    return LerPagina(m_session, Paginada(clausula, ordem), chave, quantidade).linhas;
}

ChaveDaPagina ConsultaDePedidos::ChaveDe(const QVariantList &linha, OrdemDaLista ordem)
{
    ChaveDaPagina chave;
    chave.nrven = linha.value(Coluna(u"nrven_v"_s)).toLongLong();
    chave.autocod = linha.value(Coluna(u"autocod_V"_s)).toLongLong();
    // The place right after the table's columns is vx_chave. The row must have been read with the
    // same `ordem`; one read by number has nothing there and gives an invalid text.
    if (ordem != OrdemDaLista::Pedido)
        chave.texto = linha.value(int(std::size(ColunasDaLista)));
    return chave;
}

TotaisDaConsulta ConsultaDePedidos::Totais(const Clausula &clausula, bool somarVendedorLoja)
{
    // The totals do not depend on the sort, so the order without a text column is passed.
    return TotaisDe(LerTotais(m_session, Paginada(clausula, OrdemDaLista::Pedido, somarVendedorLoja)));
}

Currency ConsultaDePedidos::LucroReal(const Clausula &clausula)
{
    // The inner query picks number and company of the listed orders, and the view is joined on
    // both, since a number alone does not identify an order. A listed order absent from the view
    // adds nothing.
    QSqlQuery q = m_session.exec(
        u"SELECT SUM(f.Totalven) - SUM(f.TotalDev), SUM(f.CustOp), SUM(f.TribFed), SUM(f.custo), SUM(f.icms), "
        "SUM(f.PisCofins), SUM(f.CredIcms) FROM v_fatgeral f JOIN (SELECT t_vendas.nrven_v, t_vendas.cdemp_v"_s +
            Juncoes + clausula.sql + u") v ON v.nrven_v = f.nrven_v AND v.cdemp_v = f.cdemp_v"_s,
        clausula.valores);
    if (!q.next())
        return {};
    // Rounding each term first can change the last cent: 100.004 - 20.006 gives 100.00 - 20.01 =
    // 79.99, not 80.00. The indexes follow the SELECT above.
    const auto termo = [&q](int i) { return Currency::fromVariant(q.value(i)).roundedHalfAwayFromZero(2); };
    return termo(0) - termo(1) - termo(2) - termo(3) - termo(4) - termo(5) + termo(6);
}

} // namespace vx::sales::consulta
