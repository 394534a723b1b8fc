#include "sales/reports/FaturamentoERanking.h"

#include "core/db/AjustesDaConsulta.h"
#include "core/db/ArredondamentoDoSQLite.h"
#include "core/db/Dialect.h"
#include "core/db/EscaparLike.h"
#include "core/db/LeituraEmFatias.h"
#include "core/db/LeiturasAoMesmoTempo.h"
#include "core/db/Session.h"
#include "core/migration/Visoes.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "sales/reports/PeriodoDaConsulta.h"

#include <QSqlQuery>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace {

// The sale CFOPs that count when the shop bills by invoice.
const QStringList &CfopsDeVenda()
{
    static const QStringList c{u"5102"_s, u"6102"_s, u"5101"_s, u"6101"_s, u"5403"_s,
                               u"6403"_s, u"5405"_s, u"6405"_s, u"5108"_s, u"6108"_s};
    return c;
}

QString Como(const Dialect &d, const QString &coluna)
{
    return d.ciLike(coluna, u"?"_s) + u" ESCAPE '\\'"_s;
}

// A "begins with" pattern; with a leading blank "contains".
QString Padrao(const QString &texto)
{
    const QString t = EscaparLike(texto.trimmed());
    return texto.startsWith(u' ') ? u"%"_s + t + u"%"_s : t + u"%"_s;
}

// The name a result column is read by, of its "expression AS NAME".
QString NomeDaColuna(const QString &coluna)
{
    return coluna.mid(coluna.lastIndexOf(u" AS "_s) + 4);
}

// An amount in whole ten-thousandths, rounded half away from zero. On
// SQLite the connection's function gives what CAST(ROUND((x) * 10000) AS
// INTEGER) gives in one step; on PostgreSQL the cast of a numeric to an
// integer rounds so by itself, as ROUND would.
QString Exato(const Dialect &d, const QString &x)
{
    return d.isSQLite() ? u"%1(%2)"_s.arg(QLatin1String(FuncaoDosDecimosDeMilesimo), x)
                        : u"CAST(CAST(%1 AS NUMERIC) * 10000 AS BIGINT)"_s.arg(x);
}

// What the totals and the ranking's statements ask of PostgreSQL: a
// period can be the whole history, read by as many workers as the sale
// lines' table allows (its storage parameter, EsquemaBase), planned for its
// own dates. The lines' grouping by member is done by one process over
// every line (they are not fewer per worker than the members): with the
// memory to hash them it needs no sort of a million lines spilled to disk.
// Their expressions are many and long, and each worker would compile them
// again for itself: interpreted they cost less than that.
AjustesDaConsulta AjustesDoRanking()
{
    AjustesDaConsulta a;
    a.trabalhadores = 8;
    a.memoriaEmMb = 256;
    a.planoPelosValores = true;
    a.semCompilacao = true;
    return a;
}

struct Eixo
{
    QString codigo, nome, empresa;
    QString juncao;            // joined to the sales lines
    QStringList extras;        // further columns of the ranking
    QStringList determinadas;  // counted columns whose value the member's key determines
};

Eixo EixoDe(const Dialect &d, Dimensao dimensao, bool comPorAtd)
{
    const QString vendedor = comPorAtd ? u"f.cdven_iv"_s : u"f.cdven_v"_s;
    switch (dimensao) {
    case Dimensao::Fornecedor:
        return {u"COALESCE(f.cdfor, 0)"_s, u"MAX(f.defor)"_s, u"0"_s, {}, {}, {u"f.cdfor"_s}};
    case Dimensao::Cliente:
        return {u"COALESCE(f.cdcli_v, 0)"_s, u"MAX(f.decli)"_s, u"0"_s, {}, {}, {u"f.cdcli_v"_s}};
    case Dimensao::Produto:
        // The code is the key of the products: one product, one supplier.
        return {u"f.cditem"_s, u"MAX(f.deitem)"_s, u"f.cdemp"_s, {}, {}, {u"f.cditem"_s, u"f.cdfor"_s}};
    case Dimensao::Grupo:
        return {u"COALESCE(f.cdgruit, 0)"_s, u"MAX(f.degru)"_s, u"0"_s, {}, {}, {}};
    case Dimensao::Vendedor:
        // The customers whose salesperson he is (his portfolio), counted once per salesperson.
        return {u"COALESCE(%1, 0)"_s.arg(vendedor), comPorAtd ? u"MAX(f.DevenIt)"_s : u"MAX(f.deven)"_s, u"0"_s,
                u" LEFT JOIN (SELECT codvencli, COUNT(*) AS n FROM t_cli GROUP BY codvencli) rc "
                "ON rc.codvencli = %1"_s.arg(vendedor),
                {u"COALESCE(MAX(rc.n), 0) AS CARTEIRA"_s},
                {vendedor}};
    case Dimensao::Cidade:
        // The buyers among the city's registered customers, by one grouped join.
        return {u"COALESCE(f.cidcli, '')"_s, u"COALESCE(MAX(f.cidcli), '')"_s, u"0"_s,
                u" LEFT JOIN (SELECT cidcli, COUNT(*) AS n FROM t_cli GROUP BY cidcli) rc ON rc.cidcli = f.cidcli"_s,
                {d.concat({u"CAST(COUNT(DISTINCT f.cdcli_v) AS TEXT)"_s, u"' de '"_s,
                           u"CAST(COALESCE(MAX(rc.n), 0) AS TEXT)"_s})
                 + u" AS CARTEIRA"_s},
                {}};
    case Dimensao::FormaDePagamento:
        return {u"COALESCE(f.cdfpg_v, 0)"_s, u"MAX(f.defpg)"_s, u"0"_s, {}, {}, {}};
    case Dimensao::TipoDePagamento:
        return {u"COALESCE(f.cdtpg_v, 0)"_s, u"MAX(f.detpg)"_s, u"0"_s, {}, {}, {}};
    }
    return {};
}

QString Porcento(Currency v)
{
    // "0.##" with the Brazilian decimal comma.
    QString t = SemZerosNoFim(v.toString(2, false), u',');
    if (t == u"-0"_s)
        t = u"0"_s;
    return t;
}

Currency Raw(const QVariant &v)
{
    return Currency::fromRaw(v.toLongLong());
}

// The exact sums of a statement over the sale lines. Read from the base
// tables, each line's amount becomes whole ten-thousandths once, in the
// line's own row (where PostgreSQL's parallel workers work it out), and the
// statement adds whole numbers; over the view, SomaExata as it is.
class SomasDasLinhas
{
public:
    SomasDasLinhas(const Dialect &d, OrigemDasLinhas origem) : m_d(d), m_origem(origem) {}

    // The sum of one of the line's amounts.
    QString operator()(ValorDaLinha valor)
    {
        if (m_origem == OrigemDasLinhas::Visao)
            return SomaExata(m_d, ExpressaoDoValor(valor, u"f"_s));
        qsizetype n = m_valores.indexOf(valor);
        if (n < 0) {
            n = m_valores.size();
            m_valores << valor;
        }
        const QString soma = u"SUM(f.vx_soma%1)"_s.arg(n);
        return m_d.isSQLite() ? u"COALESCE(%1, 0)"_s.arg(soma) : u"COALESCE(CAST(%1 AS BIGINT), 0)"_s.arg(soma);
    }
    // Each line's ten-thousandths, for the lines' own select.
    QStringList PorLinha() const
    {
        // On PostgreSQL in the forms that share what the line's amounts have
        // in common (DecimosDaLinha).
        QStringList l;
        for (qsizetype n = 0; n < m_valores.size(); ++n) {
            QString decimos = DecimosDaLinha(m_d, m_valores[n]);
            if (decimos.isEmpty())
                decimos = Exato(m_d, CondicaoNasTabelas(m_d, ExpressaoDoValor(m_valores[n], u"f"_s), u"f"_s));
            l << decimos + u" AS vx_soma%1"_s.arg(n);
        }
        return l;
    }
    OrigemDasLinhas origem() const { return m_origem; }

private:
    const Dialect &m_d;
    OrigemDasLinhas m_origem;
    QList<ValorDaLinha> m_valores;
};

// The FROM and WHERE of a statement over the sale lines that the filter
// finds, which reads the view's columns as "f.name" in `leitura`.
struct Linhas
{
    QString de, onde;
};

Linhas LinhasDoFiltro(const Dialect &d, const QString &leitura, const QString &condicao, const QStringList &porLinha,
                      OrigemDasLinhas origem, LinhasNaConsulta juncao = LinhasNaConsulta::AParte)
{
    if (origem == OrigemDasLinhas::Visao)
        return {u" FROM v_fatgeral f"_s, u" WHERE "_s + condicao};
    // A statement with a distinct count adds its lines up in one process:
    // on PostgreSQL its lines stay apart from it (an OFFSET keeps the
    // planner from merging them in), so that each line's figures are worked
    // out once, by the parallel workers, and not again by the process that
    // adds them up. Merged in, the workers add them up themselves where the
    // statement lets them. SQLite, which has no parallel workers, is faster
    // reading them merged in.
    const bool aParte = !d.isSQLite() && juncao == LinhasNaConsulta::AParte;
    return {u" FROM ("_s
                + SelecaoDasLinhas(d, ColunasLidas(leitura, u"f"_s), CondicaoNasTabelas(d, condicao, u"f"_s), porLinha)
                + (aParte ? u" OFFSET 0) f"_s : u") f"_s),
            QString()};
}

Linhas LinhasDoFiltro(const Dialect &d, const QString &leitura, const Condicoes &c, const SomasDasLinhas &somas,
                      LinhasNaConsulta juncao = LinhasNaConsulta::AParte)
{
    return LinhasDoFiltro(d, leitura, c.sql, somas.PorLinha(), somas.origem(), juncao);
}

} // namespace

QString DeLinhas(const Dialect &d, const QString &leitura, const QString &condicao, OrigemDasLinhas origem,
                 LinhasNaConsulta juncao)
{
    const Linhas l = LinhasDoFiltro(d, leitura, condicao, {}, origem, juncao);
    return l.de + l.onde;
}

Condicoes CondicoesDoFiltro(const Dialect &d, const FiltroDoFaturamento &f)
{
    if (!f.inicio.isValid() || !f.fim.isValid())
        throw Error(u"Data Inválida"_s);
    Condicoes c;
    QStringList e;
    e << u"f.emisven_v >= ? AND f.emisven_v <= ?"_s;
    // Bound as the stored date-times are written, so that text comparisons on SQLite hold.
    c.valores << procedures::sql::bind(f.inicio.startOfDay()) << procedures::sql::bind(QDateTime(f.fim, QTime(23, 59, 59)));
    auto igual = [&](const std::optional<int> &v, const QString &coluna) {
        if (v) {
            e << coluna + u" = ?"_s;
            c.valores << *v;
        }
    };
    igual(f.empresa, u"f.cdemp_v"_s);
    igual(f.vendedor, f.comPorAtd ? u"f.cdven_iv"_s : u"f.cdven_v"_s);
    if (f.tipoDePagamento) {
        // Sales without a payment type are not "of another type" either.
        e << (f.naoConstarTipo ? u"COALESCE(f.cdtpg_v, -1) <> ?"_s : u"f.cdtpg_v = ?"_s);
        c.valores << *f.tipoDePagamento;
    }
    igual(f.fornecedor, u"f.cdfor"_s);
    igual(f.grupo, u"f.cdgruit"_s);
    igual(f.subgrupo, u"f.subgru"_s);
    igual(f.cliente, u"f.cdcli_v"_s);
    igual(f.produto, u"f.cditem"_s);
    if (!f.descricao.trimmed().isEmpty()) {
        e << Como(d, u"f.deitem"_s);
        c.valores << Padrao(f.descricao);
    }
    if (!f.marca.trimmed().isEmpty()) {
        e << Como(d, u"f.mrcitem"_s);
        c.valores << EscaparLike(f.marca.trimmed()) + u"%"_s;
    }
    if (!f.cidadeDoCliente.trimmed().isEmpty()) {
        e << Como(d, u"f.cidcli"_s);
        c.valores << Padrao(f.cidadeDoCliente);
    }
    if (!f.cidadeUf.trimmed().isEmpty()) {
        // "CIDADE-UF": the state follows the last hyphen, so that a city
        // whose name holds one (EMBU-GUACU) is found by its list's item.
        const QString t = f.cidadeUf.trimmed();
        const qsizetype hifen = t.lastIndexOf(u'-');
        e << u"f.cidcli = ? AND f.estcli = ?"_s;
        c.valores << (hifen < 0 ? t : t.left(hifen)).trimmed() << t.right(2);
    }
    if (f.porNota != PorNotaFiscal::Nao) {
        QStringList cfops = CfopsDeVenda();
        if (f.porNota == PorNotaFiscal::CfopsCom5401)
            cfops << u"5401"_s;
        QStringList marcas;
        for (const QString &cfop : cfops) {
            marcas << u"?"_s;
            c.valores << cfop;
        }
        e << u"f.cfop IN (%1) AND COALESCE(f.STNF, 'A') <> 'C'"_s.arg(marcas.join(u", "_s));
    }
    if (f.membro) {
        const Eixo eixo = EixoDe(d, *f.membro, f.comPorAtd);
        e << eixo.codigo + u" = ?"_s;
        c.valores << f.codigoDoMembro;
        if (*f.membro == Dimensao::Produto) {
            e << u"f.cdemp = ?"_s;
            c.valores << f.empresaDoMembro;
        }
    }
    c.sql = e.join(u" AND "_s);
    return c;
}

QString SomaExata(const Dialect &d, const QString &expressao)
{
    return d.isSQLite() ? u"COALESCE(SUM(%1(%2)), 0)"_s.arg(QLatin1String(FuncaoDosDecimosDeMilesimo), expressao)
                        : u"COALESCE(CAST(SUM(ROUND(CAST(%1 AS NUMERIC) * 10000)) AS BIGINT), 0)"_s.arg(expressao);
}

Currency TotaisDoFaturamento::Impostos() const
{
    return icms + tribFed + pisCofins + icmsNtf - credIcms;
}

Currency TotaisDoFaturamento::CustoTotal() const
{
    return custo + comissao + custoOp + taxaAdm + Impostos();
}

QString TotaisDoFaturamento::Resultado() const
{
    if (total.isZero())
        return u"0,00"_s;
    const Currency ct = CustoTotal();
    Currency markup = MarkupDoResultado(total, ct);
    if (baseSemCustoDosProdutos && custo + comissao <= Currency())
        markup = MarkupDoResultado(total, Currency());
    return (total - ct).toString(2) + u" = "_s + Porcento(markup) + u"%"_s;
}

QString TotaisDoFaturamento::LucroReal() const
{
    if (total.isZero())
        return u"0,00"_s;
    return (total - custo - custoOp - tribFed - icms + credIcms).toString(2);
}

QString TotaisDoFaturamento::PercentualDoLucroReal() const
{
    if (total.isZero())
        return u"0,00%"_s;
    return PorCentoDe(total - custo - custoOp - tribFed - icms + credIcms, total).toString(2) + u"%"_s;
}

namespace {

// The twelve amounts of a page's totals, in the order TotaisDaLinha reads them.
QStringList SomasDosTotais(SomasDasLinhas &soma)
{
    return {soma(ValorDaLinha::Liquido) + u" AS TOTAL"_s, soma(ValorDaLinha::Devolvido) + u" AS DEVOL"_s,
            soma(ValorDaLinha::Custo) + u" AS CUSTO"_s,                soma(ValorDaLinha::Comissao) + u" AS COMISSAO"_s,
            soma(ValorDaLinha::CustoOp) + u" AS CUSTOP"_s,              soma(ValorDaLinha::Taxa) + u" AS TAXA"_s,
            soma(ValorDaLinha::Icms) + u" AS ICMS"_s,                  soma(ValorDaLinha::PisCofins) + u" AS PISCOF"_s,
            soma(ValorDaLinha::CredIcms) + u" AS CREDICMS"_s,          soma(ValorDaLinha::TribFed) + u" AS TRIBFED"_s,
            soma(ValorDaLinha::IcmsNtf) + u" AS ICMSNTF"_s,            soma(ValorDaLinha::Compra) + u" AS COMPRA"_s};
}

// SQLite's totals read in ranges of sales at once, by the same pass as the
// product ranking's (MembrosEmFatias); none when the session reads alone or
// the period has no sales to cut in ranges.
std::optional<TotaisDoFaturamento> TotaisEmFatias(Session &sessao, const FiltroDoFaturamento &f, int fatias);

} // namespace

std::pair<QString, QVariantList> ConsultaDosTotais(const Dialect &d, const FiltroDoFaturamento &f,
                                                   OrigemDasLinhas origem)
{
    const Condicoes c = CondicoesDoFiltro(d, f);
    SomasDasLinhas soma(d, origem);
    const QStringList somas = SomasDosTotais(soma)
        + QStringList{u"COUNT(DISTINCT f.cditem) AS ITENS"_s, u"COUNT(DISTINCT f.nrven_v) AS PEDIDOS"_s,
                      u"COUNT(DISTINCT f.cdcli_v) AS CLIENTES"_s, u"COUNT(DISTINCT f.cidcli) AS CIDADES"_s};
    const QString leitura = u"SELECT "_s + somas.join(u", "_s);
    const Linhas l = LinhasDoFiltro(d, leitura, c, soma);
    return {leitura + l.de + l.onde, c.valores};
}

TotaisDoFaturamento TotaisDaLinha(const QVariantList &l)
{
    TotaisDoFaturamento t;
    Currency *campos[] = {&t.total, &t.devolucoes, &t.custo,     &t.comissao, &t.custoOp, &t.taxaAdm,
                          &t.icms,  &t.pisCofins,  &t.credIcms,  &t.tribFed,  &t.icmsNtf, &t.compra};
    int i = 0;
    for (Currency *c : campos)
        *c = Raw(l.value(i++));
    t.itens = l.value(i++).toLongLong();
    t.pedidos = l.value(i++).toLongLong();
    t.clientes = l.value(i++).toLongLong();
    t.cidades = l.value(i++).toLongLong();
    return t;
}

namespace {

// The totals by their one statement, with `trabalhadores` parallel workers
// on PostgreSQL.
TotaisDoFaturamento TotaisPelaConsulta(Session &sessao, const FiltroDoFaturamento &f, int trabalhadores)
{
    const auto [sql, valores] = ConsultaDosTotais(sessao.dialect(), f);
    AjustesDaConsulta ajustes = AjustesDoRanking();
    ajustes.trabalhadores = trabalhadores;
    return TotaisDaLinha(LerLinhas(sessao, sql, valores, ajustes).linhas.value(0));
}

} // namespace

TotaisDoFaturamento LerTotais(Session &sessao, const FiltroDoFaturamento &f, int fatias)
{
    if (sessao.dialect().isSQLite())
        if (const std::optional<TotaisDoFaturamento> t = TotaisEmFatias(sessao, f, fatias))
            return *t;
    return TotaisPelaConsulta(sessao, f, AjustesDoRanking().trabalhadores);
}

Currency PorCentoDe(Currency parte, Currency todo, int casas)
{
    // The money type's quotient is rounded once at four decimals: of the
    // ratio for a percentage at two, of the percentage itself for four.
    return casas == 4 ? parte * qint64(100) / todo : parte / todo * qint64(100);
}

std::optional<Currency> Markup(Currency total, Currency custo, int casas)
{
    if (total <= Currency())
        return std::nullopt;
    return custo > Currency() ? PorCentoDe(total - custo, custo, casas) : Currency::fromInt(100);
}

bool MarkupPositivo(Currency total, Currency custo)
{
    return total > Currency() && (custo <= Currency() || total > custo);
}

Currency MarkupDoResultado(Currency total, Currency custoTotal)
{
    if (custoTotal > Currency())
        return PorCentoDe(total - custoTotal, custoTotal);
    // Over half the total any total that is not zero makes 100 %.
    return total.isZero() ? Currency() : Currency::fromInt(100);
}

std::optional<Currency> Participacao(Currency linha, Currency base, int casas)
{
    if (base <= Currency())
        return std::nullopt;
    return PorCentoDe(linha, base, casas);
}

namespace {

// What a ranking is ordered by when the page opens: the payment forms by
// their number of products, the payment types by name, the rest by total.
std::pair<QString, bool> OrdemInicial(Dimensao dimensao)
{
    if (dimensao == Dimensao::FormaDePagamento)
        return {u"ITENS"_s, true};
    if (dimensao == Dimensao::TipoDePagamento)
        return {u"NOME"_s, false};
    return {u"TOTAL"_s, true};
}

} // namespace

ConsultaPaginada ConsultaDoRanking(const Dialect &d, Dimensao dimensao, const FiltroDoFaturamento &f,
                                   OrigemDasLinhas origem)
{
    const auto [coluna, descendente] = OrdemInicial(dimensao);
    return ConsultaDoRanking(d, dimensao, f, coluna, descendente, origem);
}

namespace {

// The payments of the sales that the filter finds (by sale number), by
// the view of each payment's share; with a salesperson, only his part.
std::pair<QString, QVariantList> PagamentosDoFiltro(const Dialect &d, const FiltroDoFaturamento &f,
                                                    OrigemDasLinhas origem)
{
    const Condicoes c = CondicoesDoFiltro(d, f);
    const QString leitura = u"SELECT f.nrven_v"_s;
    const Linhas l = LinhasDoFiltro(d, leitura, c, SomasDasLinhas(d, origem));
    QString sql = u" FROM v_FatxCustosTipoPgto x WHERE x.nrven IN (%1)"_s.arg(leitura + l.de + l.onde);
    QVariantList v = c.valores;
    if (f.vendedor) {
        sql += u" AND x.cdven_iv = ?"_s;
        v << *f.vendedor;
    }
    return {sql, v};
}

QStringList SomasDosPagamentos(const Dialect &d)
{
    return {SomaExata(d, u"x.valor"_s) + u" AS TOTAL"_s,       SomaExata(d, u"x.totalTaxa"_s) + u" AS TAXA"_s,
            SomaExata(d, u"x.CustOper"_s) + u" AS CUSTOP"_s,   SomaExata(d, u"x.custo"_s) + u" AS CUSTO"_s,
            SomaExata(d, u"x.icms"_s) + u" AS ICMS"_s,         SomaExata(d, u"x.Piscof"_s) + u" AS PISCOF"_s,
            SomaExata(d, u"x.crdicms"_s) + u" AS CREDICMS"_s,  SomaExata(d, u"x.TribFed"_s) + u" AS TRIBFED"_s,
            SomaExata(d, u"x.icmsNtf"_s) + u" AS ICMSNTF"_s,   SomaExata(d, u"x.comissao"_s) + u" AS COMISSAO"_s,
            u"COUNT(DISTINCT x.nrven) AS PEDIDOS"_s};
}

} // namespace

TotaisDoFaturamento LerTotaisDosPagamentos(Session &sessao, const FiltroDoFaturamento &f)
{
    const auto [de, valores] = PagamentosDoFiltro(sessao.dialect(), f, OrigemDasLinhas::Tabelas);
    QSqlQuery q = sessao.exec(u"SELECT "_s + SomasDosPagamentos(sessao.dialect()).join(u", "_s) + de, valores);
    TotaisDoFaturamento t;
    t.baseSemCustoDosProdutos = true;
    if (!q.next())
        return t;
    Currency *campos[] = {&t.total, &t.taxaAdm, &t.custoOp, &t.custo,   &t.icms,
                          &t.pisCofins, &t.credIcms, &t.tribFed, &t.icmsNtf, &t.comissao};
    int i = 0;
    for (Currency *c : campos)
        *c = Raw(q.value(i++));
    t.pedidos = q.value(i).toLongLong();
    return t;
}

namespace {

// Said beside the product ranking's EXISTS over its page: the page's
// product codes as a list, which the same rows meet. SQLite then reads the
// lines of those products alone by the products' index, where the EXISTS
// alone made it test every line of the period against the page.
QString DosProdutosDaPagina(const Dialect &d)
{
    return d.isSQLite() ? u" AND f.cditem IN (SELECT x.CODIGO FROM vx_pagina x)"_s : QString();
}

// How one column of a ranking's members read in ranges of sales adds up
// across the ranges: the member's key; a whole sum (amounts in
// ten-thousandths, and the number of sales: a sale lies in one range); the
// net quantity, as SQLite's SUM gives it; a count the member determines (0
// or 1), or a text (the unit, the name), the greatest of the ranges'; or a
// distinct count, each range's values (as GROUP_CONCAT(DISTINCT) gives
// them) merged, since a product or a customer is counted once over all ranges.
enum class Juncao { Chave, Soma, Quantidade, Maior, Texto, Distintos };

// The columns a ranking groups per member on SQLite, in the order its
// members' table holds them, and how each adds up across ranges.
struct FormaDosMembros
{
    QString tabela;
    QStringList nomes;
    std::vector<Juncao> juncoes;
    QString juncao; // joined to the sales lines (the member's register, as Eixo's)
    // Where the totals' number of products comes from: the members' own
    // codes (the products', whose ITENS is 1), the n-th Distintos column
    // (ITENS), or nowhere (no totals beside the members).
    static constexpr int DosCodigos = -1, SemTotais = -2;
    int itens = DosCodigos;
};

// The product ranking's: the distinct counts the product does not
// determine are the page's own (its complement).
const FormaDosMembros &FormaDosProdutos()
{
    using enum Juncao;
    static const FormaDosMembros f{QString::fromLatin1(TabelaDosMembrosDoRanking),
                                   {u"CODIGO"_s, u"EMP"_s, u"TOTAL"_s, u"DEVOL"_s, u"CUSTO"_s, u"COMPRA"_s, u"QTDE"_s,
                                    u"ITENS"_s, u"FORNECEDORES"_s, u"UND"_s},
                                   {Chave, Chave, Soma, Soma, Soma, Soma, Quantidade, Maior, Maior, Texto}};
    return f;
}

// One member of one range of sales, or of all of them once added up.
struct MembroDoRanking
{
    static constexpr int Inteiros = 5;
    qint64 somas[Inteiros] = {};   // the Soma columns in order: TOTAL first
    qint64 maiores[Inteiros] = {}; // the Maior columns in order
    // QTDE as SQLite's SUM gives it: whole while every line's is.
    bool qtdeInteira = true;
    qint64 qtdeI = 0;
    double qtdeD = 0;
    QVariant texto;                        // the greatest, as SQLite's MAX
    std::vector<QSet<qint64>> distintos;   // the Distintos columns in order

    void somar(const MembroDoRanking &o)
    {
        for (int i = 0; i < Inteiros; ++i) {
            somas[i] += o.somas[i];
            maiores[i] = std::max(maiores[i], o.maiores[i]);
        }
        if (qtdeInteira && o.qtdeInteira) {
            qtdeI += o.qtdeI;
        } else {
            qtdeD = (qtdeInteira ? double(qtdeI) : qtdeD) + (o.qtdeInteira ? double(o.qtdeI) : o.qtdeD);
            qtdeInteira = false;
        }
        if (texto.isNull() || (!o.texto.isNull() && o.texto.toString().toUtf8() > texto.toString().toUtf8()))
            texto = o.texto;
        for (size_t i = 0; i < distintos.size(); ++i)
            distintos[i].unite(o.distintos[i]);
    }
};
using MembrosDoRanking = QHash<std::pair<qint64, qint64>, MembroDoRanking>;

// What one range of sales gives the totals read beside its products: the
// amounts that are not the products' own (COMISSAO to ICMSNTF, as
// SomasDosTotais orders them), the number of its sales, and its customers
// and their cities.
struct TotaisDaFaixa
{
    static constexpr int Somas = 8;
    qint64 somas[Somas] = {};
    qint64 pedidos = 0;
    QSet<qint64> clientes;
    QSet<QString> cidades;
};

// A member of a range's row, its columns from `primeira` on in the order
// of `forma`.
MembroDoRanking MembroDaLinha(const QSqlQuery &q, int primeira, const FormaDosMembros &forma)
{
    MembroDoRanking m;
    int soma = 0, maior = 0;
    for (size_t i = 0; i < forma.juncoes.size(); ++i) {
        const QVariant v = q.value(primeira + int(i));
        switch (forma.juncoes[i]) {
        case Juncao::Chave:
            break;
        case Juncao::Soma:
            m.somas[soma++] = v.toLongLong();
            break;
        case Juncao::Maior:
            m.maiores[maior++] = v.toLongLong();
            break;
        case Juncao::Quantidade:
            m.qtdeInteira = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
            if (m.qtdeInteira)
                m.qtdeI = v.toLongLong();
            else
                m.qtdeD = v.toDouble();
            break;
        case Juncao::Texto:
            m.texto = v;
            break;
        case Juncao::Distintos: {
            QSet<qint64> valores;
            const QString lista = v.toString();
            if (!v.isNull())
                for (const QStringView t : QStringView(lista).split(u','))
                    valores.insert(t.toLongLong());
            m.distintos.push_back(std::move(valores));
            break;
        }
        }
    }
    return m;
}

// The ranges' products added up, in their places by total (then code and
// company, as the view's ROW_NUMBER gives it).
using MembroNoLugar = std::pair<std::pair<qint64, qint64>, MembroDoRanking>;
std::vector<MembroNoLugar> NosLugares(const MembrosDoRanking &todos)
{
    std::vector<MembroNoLugar> porTotal;
    porTotal.reserve(size_t(todos.size()));
    for (auto it = todos.cbegin(); it != todos.cend(); ++it)
        porTotal.emplace_back(it.key(), it.value());
    std::sort(porTotal.begin(), porTotal.end(), [](const MembroNoLugar &a, const MembroNoLugar &b) {
        if (a.second.somas[0] != b.second.somas[0])
            return a.second.somas[0] > b.second.somas[0];
        return a.first < b.first;
    });
    return porTotal;
}

// The one-row temporary table beside the members' `tabela` that names the
// consultation whose members the connection holds.
QString TabelaDaConsultaDosMembros(const QString &tabela)
{
    return tabela + u"_de"_s;
}

// Whether the members' table `tabela` on `s` holds the consultation `chave`'s.
bool MembrosGravados(Session &s, const QString &tabela, const QString &chave)
{
    s.command(u"CREATE TEMP TABLE IF NOT EXISTS %1 (chave TEXT)"_s.arg(TabelaDaConsultaDosMembros(tabela)));
    QSqlQuery q = s.exec(u"SELECT chave FROM %1"_s.arg(TabelaDaConsultaDosMembros(tabela)));
    return q.next() && q.value(0).toString() == chave;
}

// The members into the temporary table the page reads, each with its
// place: numbered here, the page's statement neither sorts every member
// for it nor joins every product's register before its LIMIT. The table
// is then the consultation `chave`'s.
void GravarMembros(Session &s, const FormaDosMembros &forma, const std::vector<MembroNoLugar> &porTotal,
                   const QString &chave)
{
    const QString &tabela = forma.tabela;
    const QString consulta = TabelaDaConsultaDosMembros(tabela);
    s.command(u"CREATE TEMP TABLE IF NOT EXISTS %1 (%2, LINHA)"_s.arg(tabela, forma.nomes.join(u", "_s)));
    // In the ranking's opening order: a page walks its LIMIT along it, and
    // joins the registers of its own products alone.
    s.command(u"CREATE INDEX IF NOT EXISTS temp.%1_por_total ON %1 (TOTAL DESC, CODIGO, EMP)"_s.arg(tabela));
    s.command(u"CREATE TEMP TABLE IF NOT EXISTS %1 (chave TEXT)"_s.arg(consulta));
    Transaction t(s);
    s.command(u"DELETE FROM %1"_s.arg(consulta));
    s.command(u"DELETE FROM %1"_s.arg(tabela));
    QSqlQuery inserir = s.newQuery();
    const QStringList marcas(forma.nomes.size() + 1, u"?"_s);
    if (!inserir.prepare(u"INSERT INTO %1 VALUES (%2)"_s.arg(tabela, marcas.join(u", "_s))))
        throw DbError(u"Falha ao preparar a leitura do ranking: %1"_s.arg(inserir.lastError().text()));
    qint64 lugar = 0;
    for (const auto &[chaveDoMembro, m] : porTotal) {
        int soma = 0, maior = 0, chaves = 0;
        size_t distintos = 0;
        for (size_t i = 0; i < forma.juncoes.size(); ++i) {
            QVariant v;
            switch (forma.juncoes[i]) {
            case Juncao::Chave:
                v = chaves++ == 0 ? chaveDoMembro.first : chaveDoMembro.second;
                break;
            case Juncao::Soma:
                v = m.somas[soma++];
                break;
            case Juncao::Maior:
                v = m.maiores[maior++];
                break;
            case Juncao::Quantidade:
                v = m.qtdeInteira ? QVariant(m.qtdeI) : QVariant(m.qtdeD);
                break;
            case Juncao::Texto:
                v = m.texto;
                break;
            case Juncao::Distintos:
                v = qint64(m.distintos[distintos++].size());
                break;
            }
            inserir.bindValue(int(i), v);
        }
        inserir.bindValue(int(forma.juncoes.size()), ++lugar);
        if (!inserir.exec())
            throw DbError(u"Falha ao gravar a leitura do ranking: %1"_s.arg(inserir.lastError().text()));
    }
    inserir.finish();
    s.command(u"INSERT INTO %1 VALUES (?)"_s.arg(consulta), {chave});
    t.commit();
}

// On SQLite the product ranking groups its products in ranges of sale
// numbers at once (LeituraEmFatias) and adds the ranges up; the page then
// reads the products from a temporary table. Only what adds up across
// ranges is grouped so: the amounts, the net quantity, the unit and the
// counts the product determines; the distinct counts are the page's own
// (its complement).
//
// One consultation reads the lines once: it keeps the products it added up
// (a row per product, however many lines) and writes them into the table
// of any connection its pages are read on, which then holds them, named by
// the consultation's key, until another consultation's are written there.
// A new consultation reads the lines anew.
//
// The same pass gives the totals when asked, the product tab's and every
// other tab's: each range's products carry the totals' other amounts too,
// and each range reads its sales with their customers after its products.
// A sale lies in one range, so the amounts and the number of sales add up;
// a product or a customer is counted once over all ranges.
class MembrosEmFatias
{
public:
    // None for any other set of columns than the form's, or off SQLite.
    // The totals come along with the product ranking's form alone.
    static std::shared_ptr<const MembrosEmFatias> Montar(const Dialect &d, const FiltroDoFaturamento &f,
                                                         const Condicoes &c, const QStringList &porMembro,
                                                         const SomasDasLinhas &soma, const QString &grupo, int quantas,
                                                         const FormaDosMembros &forma = FormaDosProdutos())
    {
        QStringList nomes;
        for (const QString &coluna : porMembro)
            nomes << NomeDaColuna(coluna).toUpper();
        if (!d.isSQLite() || nomes != forma.nomes)
            return nullptr;
        auto m = std::make_shared<MembrosEmFatias>();
        m->m_forma = forma;
        m->m_chave = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m->m_valores = c.valores;
        m->m_inicio = f.inicio;
        m->m_fim = f.fim;
        m->m_empresa = f.empresa;
        m->m_quantas = quantas;
        // Each range's own statement: the sale numbers from one bound to another, both included.
        Condicoes faixa = c;
        faixa.sql = (c.sql.isEmpty() ? QString() : u"("_s + c.sql + u") AND "_s) + u"f.nrven_v >= ? AND f.nrven_v <= ?"_s;
        const auto agrupados = [&](const QStringList &colunas, const SomasDasLinhas &somas) {
            const QString leitura = u"SELECT "_s + colunas.join(u", "_s) + forma.juncao + u" GROUP BY "_s + grupo;
            const Linhas l = LinhasDoFiltro(d, leitura, faixa, somas);
            return u"SELECT "_s + colunas.join(u", "_s) + l.de + forma.juncao + l.onde + u" GROUP BY "_s + grupo;
        };
        m->m_membros = agrupados(porMembro, soma);
        if (forma.itens == FormaDosMembros::SemTotais)
            return m;
        // With the totals: the part first (0 the members, 1 a customer
        // and his city, 2 the number of sales), then the products' columns
        // and the totals' other amounts; the other parts fill what they
        // have and leave the rest null.
        SomasDasLinhas comTotais = soma;
        const QStringList outras = SomasDosTotais(comTotais).mid(3, TotaisDaFaixa::Somas);
        const QStringList vazias(porMembro.size() + outras.size() - 1, u"NULL"_s);
        const QString vendas = u"SELECT f.nrven_v, f.cdcli_v, f.cidcli GROUP BY f.nrven_v, f.cdcli_v, f.cidcli"_s;
        const Linhas lv = LinhasDoFiltro(d, vendas, faixa, SomasDasLinhas(d, OrigemDasLinhas::Tabelas));
        m->m_comTotais = u"WITH vx_vendas AS MATERIALIZED (SELECT f.nrven_v, f.cdcli_v, f.cidcli"_s + lv.de + lv.onde
            + u" GROUP BY f.nrven_v, f.cdcli_v, f.cidcli) "_s
            + agrupados(QStringList{u"0 AS PARTE"_s} + porMembro + outras, comTotais)
            + u" UNION ALL SELECT 1, x.cdcli_v, x.cidcli, "_s + vazias.mid(1).join(u", "_s)
            + u" FROM vx_vendas x GROUP BY x.cdcli_v, x.cidcli"_s
            + u" UNION ALL SELECT 2, COUNT(DISTINCT x.nrven_v), "_s + vazias.join(u", "_s) + u" FROM vx_vendas x"_s;
        return m;
    }

    // Reads the lines and fills the members' table on `s`; with `totais`,
    // the totals of the same lines too.
    void ler(Session &s, TotaisDoFaturamento *totais) const
    {
        QMutexLocker trava(&m_trava);
        lerJaTravado(s, totais);
    }

    // What the page needs on `s` before it is read: the consultation's
    // members in its table, read from the lines only the first time.
    void preparar(Session &s) const
    {
        QMutexLocker trava(&m_trava);
        if (MembrosGravados(s, m_forma.tabela, m_chave))
            return;
        if (m_lidos)
            GravarMembros(s, m_forma, *m_lidos, m_chave);
        else
            lerJaTravado(s, nullptr);
    }

    // The totals alone; none when the session reads alone or the period
    // has no sales to cut in ranges.
    std::optional<TotaisDoFaturamento> totais(Session &s) const
    {
        if (!comTotais())
            return std::nullopt;
        LeituraEmFatias leitor(s, m_quantas);
        if (leitor.fatias() <= 1)
            return std::nullopt;
        const QList<qint64> limites = LimitesDasVendas(s, m_inicio, m_fim, m_empresa, leitor.fatias());
        if (limites.isEmpty())
            return std::nullopt;
        TotaisDoFaturamento t;
        somar(leitor, limites, &t);
        return t;
    }

    // Whether `outra` reads the same products from the same lines (the
    // same ranking in another order), in however many ranges.
    // The temporary table the page reads the members from.
    const QString &tabela() const { return m_forma.tabela; }

    // Whether the same pass gives the totals too.
    bool comTotais() const { return !m_comTotais.isEmpty(); }

    bool mesmosMembros(const MembrosEmFatias &outra) const
    {
        return m_membros == outra.m_membros && m_valores == outra.m_valores && m_inicio == outra.m_inicio
            && m_fim == outra.m_fim && m_empresa == outra.m_empresa;
    }

private:
    void lerJaTravado(Session &s, TotaisDoFaturamento *totais) const
    {
        LeituraEmFatias leitor(s, m_quantas);
        const QList<qint64> limites = LimitesDasVendas(s, m_inicio, m_fim, m_empresa, leitor.fatias());
        auto lidos = std::make_shared<const std::vector<MembroNoLugar>>(NosLugares(somar(leitor, limites, totais)));
        GravarMembros(s, m_forma, *lidos, m_chave);
        m_lidos = std::move(lidos);
    }

    // The ranges' products added up; with `totais`, the totals too.
    MembrosDoRanking somar(LeituraEmFatias &leitor, const QList<qint64> &limites, TotaisDoFaturamento *totais) const
    {
        QList<FatiaDaLeitura> fatias;
        for (qsizetype n = 0; n <= limites.size(); ++n) {
            const QVariantList faixa{n > 0 ? limites[n - 1] : std::numeric_limits<qint64>::min(),
                                     n < limites.size() ? limites[n] - 1 : std::numeric_limits<qint64>::max()};
            if (totais && comTotais())
                fatias << FatiaDaLeitura{m_comTotais, m_valores + faixa + m_valores + faixa};
            else
                fatias << FatiaDaLeitura{m_membros, m_valores + faixa};
        }
        std::vector<MembrosDoRanking> porFatia(size_t(fatias.size()));
        std::vector<TotaisDaFaixa> daFaixa(size_t(fatias.size()));
        leitor.executar(fatias, [&](int n, const QSqlQuery &q) {
            if (!totais || !comTotais()) {
                porFatia[size_t(n)].insert({q.value(0).toLongLong(), q.value(1).toLongLong()},
                                           MembroDaLinha(q, 0, m_forma));
                return;
            }
            TotaisDaFaixa &t = daFaixa[size_t(n)];
            switch (q.value(0).toInt()) {
            case 0: {
                porFatia[size_t(n)].insert({q.value(1).toLongLong(), q.value(2).toLongLong()},
                                           MembroDaLinha(q, 1, m_forma));
                const int primeira = 1 + int(m_forma.nomes.size());
                for (int i = 0; i < TotaisDaFaixa::Somas; ++i)
                    t.somas[i] += q.value(primeira + i).toLongLong();
                break;
            }
            case 1:
                if (!q.value(1).isNull())
                    t.clientes.insert(q.value(1).toLongLong());
                if (!q.value(2).isNull())
                    t.cidades.insert(q.value(2).toString());
                break;
            default:
                t.pedidos += q.value(1).toLongLong();
                break;
            }
        });
        MembrosDoRanking todos = std::move(porFatia.front());
        for (size_t n = 1; n < porFatia.size(); ++n)
            for (auto it = porFatia[n].cbegin(); it != porFatia[n].cend(); ++it) {
                auto lugar = todos.find(it.key());
                if (lugar == todos.end())
                    todos.insert(it.key(), it.value());
                else
                    lugar->somar(it.value());
            }
        if (totais && comTotais())
            *totais = TotaisDasFaixas(todos, daFaixa, m_forma.itens);
        return todos;
    }

private:
    static TotaisDoFaturamento TotaisDasFaixas(const MembrosDoRanking &todos, std::vector<TotaisDaFaixa> &faixas,
                                               int deItens)
    {
        TotaisDoFaturamento t;
        qint64 somas[4] = {};
        QSet<qint64> itens;
        for (auto it = todos.cbegin(); it != todos.cend(); ++it) {
            for (int i = 0; i < 4; ++i)
                somas[i] += it->somas[i];
            // ITENS, the product form's first count it determines.
            if (deItens == FormaDosMembros::DosCodigos && it->maiores[0] > 0)
                itens.insert(it.key().first);
            else if (deItens >= 0)
                itens.unite(it->distintos[size_t(deItens)]);
        }
        t.total = Currency::fromRaw(somas[0]);
        t.devolucoes = Currency::fromRaw(somas[1]);
        t.custo = Currency::fromRaw(somas[2]);
        t.compra = Currency::fromRaw(somas[3]);
        Currency *outras[TotaisDaFaixa::Somas] = {&t.comissao, &t.custoOp,  &t.taxaAdm, &t.icms,
                                                  &t.pisCofins, &t.credIcms, &t.tribFed, &t.icmsNtf};
        QSet<qint64> clientes;
        QSet<QString> cidades;
        for (TotaisDaFaixa &f : faixas) {
            for (int i = 0; i < TotaisDaFaixa::Somas; ++i)
                *outras[i] += Currency::fromRaw(f.somas[i]);
            t.pedidos += f.pedidos;
            clientes.unite(f.clientes);
            cidades.unite(f.cidades);
        }
        t.itens = itens.size();
        t.clientes = clientes.size();
        t.cidades = cidades.size();
        return t;
    }

    FormaDosMembros m_forma;
    QString m_chave; // the consultation's own, for the table that holds its members
    QString m_membros, m_comTotais;
    QVariantList m_valores;
    QDate m_inicio, m_fim;
    std::optional<int> m_empresa;
    int m_quantas = 0;
    mutable QMutex m_trava;
    mutable std::shared_ptr<const std::vector<MembroNoLugar>> m_lidos;
};

// A consultation's preparation of its page on SQLite: its members in the
// connection's table. A type of its own, so that the same ranking in
// another order can take over what it read (ConsultaDoRanking with the
// ranking as read).
struct PreparoDosMembros
{
    std::shared_ptr<const MembrosEmFatias> membros;
    void operator()(Session &s) const { membros->preparar(s); }
};


// The totals of a page as columns of its first page's rows on PostgreSQL:
// the amounts summed over every product of the grouping, and the number
// of products, each under a name of its own.
const QStringList &ColunasDosTotaisNaPagina()
{
    static const QStringList c{u"VX_TOTAL"_s,  u"VX_DEVOL"_s,   u"VX_CUSTO"_s,    u"VX_COMISSAO"_s, u"VX_CUSTOP"_s,
                               u"VX_TAXA"_s,   u"VX_ICMS"_s,    u"VX_PISCOF"_s,   u"VX_CREDICMS"_s, u"VX_TRIBFED"_s,
                               u"VX_ICMSNTF"_s, u"VX_COMPRA"_s, u"VX_ITENS"_s};
    return c;
}

// Those columns but the number of products: another tab's page carries them.
const QStringList &SomasDosTotaisNaPagina()
{
    static const QStringList c = ColunasDosTotaisNaPagina().mid(0, ColunasDosTotaisNaPagina().size() - 1);
    return c;
}

// A ranking's page that also carries the totals of the same lines
// (ColunasDosTotaisNaPagina): one pass over the lines groups them by member
// with the totals' other amounts too, and window sums over the members add
// every amount up. The amounts are whole ten-thousandths, so their sums
// over the members are the sums over the lines. `p` is the page's own
// consultation, `porMembro` and `fora` its grouping's and its outer
// columns, `juncao` how its lines are taken in and `doEixo` what the
// member's own joins add to them (Eixo::juncao). The product ranking's also
// counts its products (one product, one group); another's leaves its
// number of products to a count of its own.
ConsultaPaginada PaginaComTotais(const Dialect &d, ConsultaPaginada p, const Condicoes &c,
                                 const QStringList &porMembro, QStringList fora, SomasDasLinhas soma,
                                 const QString &grupo, bool produto = true,
                                 LinhasNaConsulta juncao = LinhasNaConsulta::AParte, const QString &doEixo = {})
{
    QStringList doMembro;
    for (const QString &coluna : porMembro)
        doMembro << NomeDaColuna(coluna);
    const QStringList somas = SomasDosTotais(soma);
    QStringList doGrupo = porMembro;
    // The amounts that are not the product's own columns already (TOTAL, DEVOL, CUSTO, COMPRA).
    for (const QString &s : somas)
        if (!doMembro.contains(NomeDaColuna(s)))
            doGrupo << s;
    const QStringList &nomes = ColunasDosTotaisNaPagina();
    for (qsizetype i = 0; i < somas.size(); ++i)
        fora << u"CAST(SUM(m.%1) OVER () AS BIGINT) AS %2"_s.arg(NomeDaColuna(somas[i]), nomes[i]);
    // The code is the products' key: one product, one group.
    if (produto)
        fora << u"COUNT(*) OVER () AS %1"_s.arg(nomes.last());
    // The place and the totals are windows over every grouped product. The
    // product's own columns come after them, so that they are read for the
    // page's rows alone, by index, and not joined to every product first.
    QStringList janelas;
    QStringList deFora;
    for (const QString &coluna : fora) {
        if (coluna.contains(u" OVER ("_s)) {
            janelas << coluna;
            deFora << u"w."_s + NomeDaColuna(coluna);
        } else {
            deFora << (coluna.startsWith(u"m."_s) ? u"w."_s + coluna.mid(2) : coluna);
        }
    }
    const QString leitura = u"SELECT "_s + doGrupo.join(u", "_s) + doEixo + u" GROUP BY "_s + grupo;
    const Linhas l = LinhasDoFiltro(d, leitura, c, soma, juncao);
    p.selecao = u"SELECT "_s + deFora.join(u", "_s) + u" FROM (SELECT m.*, "_s + janelas.join(u", "_s)
        + u" FROM (SELECT "_s + doGrupo.join(u", "_s) + l.de + doEixo + l.onde + u" GROUP BY "_s + grupo + u") m) w"_s
        + (produto ? JuncoesDoProduto(deFora.join(u", "_s), u"w.CODIGO"_s, u"w.EMP"_s, true) : QString());
    if (p.complemento)
        p.complemento->colunas << (produto ? nomes : SomasDosTotaisNaPagina());
    // The lines kept apart hide their products from the planner, which
    // expects a group per line: with the totals' amounts too, that many
    // groups would not fit the hash in the ranking's memory, and it would
    // sort every line instead. The real products need far less.
    p.ajustes.memoriaEmMb = 2 * AjustesDoRanking().memoriaEmMb;
    return p;
}

// On SQLite a ranking by a member with a whole number for code (the
// suppliers, customers, groups, salespeople and payment forms) is read in
// ranges of sales too, and every column of it kept per member: the
// result's columns `colunas` ("expression AS NAME", in order, the distinct
// counts as `contadas` names them; a salesperson's portfolio, by
// `juncao`, the same in every range), each range counting
// its sales and listing its distinct other values; the ranges' lists then
// merge, so every count is exact.
std::shared_ptr<const MembrosEmFatias> MembrosPorFaixas(const Dialect &d, const FiltroDoFaturamento &f,
                                                        const Condicoes &c, const QStringList &colunas,
                                                        const QHash<QString, QString> &contadas,
                                                        const SomasDasLinhas &soma, const QString &grupo,
                                                        const QString &juncao, int fatias)
{
    FormaDosMembros forma;
    forma.juncao = juncao;
    // A table for each set of columns.
    forma.tabela = QString::fromLatin1(TabelaDosMembrosDoRanking)
        + (NomeDaColuna(colunas.last()) == u"CARTEIRA"_s ? u"_por_vendedor"_s : u"_por_membro"_s);
    forma.itens = FormaDosMembros::SemTotais;
    int distintos = 0;
    QStringList porFaixa;
    for (const QString &coluna : colunas) {
        const QString nome = NomeDaColuna(coluna);
        Juncao juncao = Juncao::Soma;
        QString lida = coluna;
        if (nome == u"CODIGO"_s || nome == u"EMP"_s) {
            juncao = Juncao::Chave;
        } else if (nome == u"NOME"_s) {
            juncao = Juncao::Texto;
        } else if (nome == u"QTDE"_s) {
            juncao = Juncao::Quantidade;
        } else if (nome == u"PEDIDOS"_s) {
            // A sale lies in one range: its count adds up.
        } else if (contadas.contains(nome)) {
            juncao = Juncao::Distintos;
            lida = u"GROUP_CONCAT(DISTINCT %1) AS %2"_s.arg(contadas.value(nome), nome);
            // The members' products together are the totals'.
            if (nome == u"ITENS"_s)
                forma.itens = distintos;
            ++distintos;
        } else if (nome == u"ITENS"_s || nome == u"CLIENTES"_s || nome == u"VENDEDORES"_s
                   || nome == u"FORNECEDORES"_s || nome == u"CARTEIRA"_s) {
            // Determined by the member: 0 or 1, or his portfolio.
            juncao = Juncao::Maior;
        }
        forma.nomes << nome;
        forma.juncoes.push_back(juncao);
        porFaixa << lida;
    }
    return MembrosEmFatias::Montar(d, f, c, porFaixa, soma, grupo, fatias, forma);
}

// The ranking; on SQLite, the product ranking's reading in ranges of sales in `membros` when it has one;
// on PostgreSQL, the product ranking's first page with the totals in `comTotais` when it has one.
// On PostgreSQL, when the page's distinct counts are its complement, the
// same counts for every member in `deTodos` (its selecao without vx_pagina),
// for a first page read beside them (ConsultarFaturamento).
ConsultaPaginada Ranking(const Dialect &d, Dimensao dimensao, const FiltroDoFaturamento &f, const QString &coluna,
                         bool descendente, OrigemDasLinhas origem, int fatias,
                         std::shared_ptr<const MembrosEmFatias> *membros,
                         std::optional<ConsultaPaginada> *comTotais = nullptr,
                         std::optional<ConsultaPaginada::Complemento> *deTodos = nullptr)
{
    if (dimensao == Dimensao::TipoDePagamento) {
        const auto [de, valores] = PagamentosDoFiltro(d, f, origem);
        ConsultaPaginada p;
        p.selecao = u"SELECT x.cdtpg AS CODIGO, 0 AS EMP, "
                    "COALESCE((SELECT MAX(tp.detpg) FROM t_tpgto tp WHERE tp.cdtpg = x.cdtpg), '') AS NOME, "_s
            + SomasDosPagamentos(d).join(u", "_s) + u", 0 AS LINHA"_s + de
            + u" GROUP BY x.cdtpg HAVING SUM(x.valor) > 0"_s;
        p.valores = valores;
        const QString col = coluna.toUpper();
        p.ordem = col == u"CODIGO"_s ? QList<ConsultaPaginada::Chave>{{u"CODIGO"_s, descendente}}
                                     : QList<ConsultaPaginada::Chave>{{col, descendente, true}, {u"CODIGO"_s}};
        return p;
    }
    const Condicoes c = CondicoesDoFiltro(d, f);
    const Eixo eixo = EixoDe(d, dimensao, f.comPorAtd);
    SomasDasLinhas soma(d, origem);
    const bool produto = dimensao == Dimensao::Produto;
    // Over the base tables the statement groups the lines first and reads
    // what belongs to the member alone afterwards; over the view it keeps
    // the plain form, the one the other is checked against.
    const bool emDuasEtapas = origem == OrigemDasLinhas::Tabelas;
    // The distinct counts that need a sort of the member's lines, by name.
    QStringList contagens;
    // The column each of them counts, by name.
    QHash<QString, QString> contadas;
    const auto distintos = [&](const QString &coluna, const QString &nome) {
        // A column that the member's key determines holds one value in the
        // member, or none: counting it needs no sort of the lines.
        if (emDuasEtapas && eixo.determinadas.contains(coluna))
            return u"CASE WHEN MAX(%1) IS NULL THEN 0 ELSE 1 END AS %2"_s.arg(coluna, nome);
        contagens << nome;
        contadas.insert(nome, coluna);
        return u"COUNT(DISTINCT %1) AS %2"_s.arg(coluna, nome);
    };
    const QString total = soma(ValorDaLinha::Liquido);
    // The result's columns in order, each as "expression AS NAME".
    QStringList s{eixo.codigo + u" AS CODIGO"_s,
                  eixo.empresa + u" AS EMP"_s,
                  eixo.nome + u" AS NOME"_s,
                  total + u" AS TOTAL"_s,
                  soma(ValorDaLinha::Devolvido) + u" AS DEVOL"_s,
                  soma(ValorDaLinha::Custo) + u" AS CUSTO"_s,
                  soma(ValorDaLinha::Compra) + u" AS COMPRA"_s,
                  u"COALESCE(SUM(f.Vendida - f.Devolvida), 0) AS QTDE"_s,
                  distintos(u"f.cditem"_s, u"ITENS"_s),
                  distintos(u"f.nrven_v"_s, u"PEDIDOS"_s),
                  distintos(u"f.cdcli_v"_s, u"CLIENTES"_s),
                  distintos(f.comPorAtd ? u"f.cdven_iv"_s : u"f.cdven_v"_s, u"VENDEDORES"_s),
                  distintos(u"f.cdfor"_s, u"FORNECEDORES"_s)};
    const qsizetype linha = s.size();
    s << eixo.extras;
    QString grupo = eixo.codigo;
    // The product's own columns, as the view names them.
    const QList<std::pair<QString, QString>> doProduto{
        {u"mrcitem"_s, u"MARCA"_s},  {u"preco"_s, u"PRECO"_s},     {u"sldatual"_s, u"SALDO"_s},
        {u"QtdePrvChe"_s, u"QTPREV"_s}, {u"cod_do_fab"_s, u"REFERENCIA"_s}, {u"qtembitem"_s, u"EMBALAGEM"_s},
        {u"valcmp"_s, u"VALCMP"_s},  {u"pesobr"_s, u"PESO"_s}};
    if (produto) {
        grupo += u", f.cdemp"_s;
        s << u"MAX(f.und) AS UND"_s;
    }
    ConsultaPaginada p;
    p.valores = c.valores;
    p.ajustes = AjustesDoRanking();
    // A constant in a window's order could read as a position: only real keys go in.
    const QString posicao = u"ROW_NUMBER() OVER (ORDER BY %1 DESC, %2%3) AS LINHA"_s;
    if (!emDuasEtapas) {
        s.insert(linha, posicao.arg(total, eixo.codigo, eixo.empresa == u"0"_s ? QString() : u", "_s + eixo.empresa));
        if (produto)
            for (const auto &[coluna, nome] : doProduto)
                s << u"MAX(f.%1) AS %2"_s.arg(coluna, nome);
        const QString leitura = u"SELECT "_s + s.join(u", "_s) + eixo.juncao + u" GROUP BY "_s + grupo;
        const Linhas l = LinhasDoFiltro(d, leitura, c, soma);
        p.selecao = u"SELECT "_s + s.join(u", "_s) + l.de + eixo.juncao + l.onde + u" GROUP BY "_s + grupo;
    } else {
        // The product's name and columns follow from its code and company,
        // the group's key: read once per product, after the lines are
        // grouped, they no longer widen the lines nor their grouping.
        //
        // The distinct counts sort every member's lines, and on PostgreSQL
        // they keep the grouping from the parallel workers: unless the
        // ranking is ordered by one of them, they are counted afterwards
        // for the page's members alone.
        const QString ordenada = coluna.toUpper();
        const bool contarNaPagina = !contagens.isEmpty() && !contagens.contains(ordenada);
        QStringList porMembro;
        QStringList fora;
        QStringList nomes;
        QStringList naPagina;
        for (const QString &coluna : s) {
            const QString nome = NomeDaColuna(coluna);
            nomes << nome;
            if (produto && nome == u"NOME"_s) {
                fora << CondicaoNasTabelas(d, u"f.deitem"_s, u"f"_s) + u" AS NOME"_s;
                continue;
            }
            if (contarNaPagina && contagens.contains(nome)) {
                naPagina << coluna;
                continue;
            }
            porMembro << coluna;
            fora << u"m."_s + nome;
        }
        nomes.insert(linha, u"LINHA"_s);
        // The place follows the base columns, less those counted on the page.
        const qsizetype lugarDaPosicao = linha - naPagina.size();
        fora.insert(lugarDaPosicao, posicao.arg(u"m.TOTAL"_s, u"m.CODIGO"_s, produto ? u", m.EMP"_s : QString()));
        QString depois;
        if (produto) {
            QStringList colunas;
            for (const auto &[coluna, nome] : doProduto) {
                colunas << CondicaoNasTabelas(d, u"f."_s + coluna, u"f"_s) + u" AS "_s + nome;
                nomes << nome;
            }
            fora << colunas;
            depois = JuncoesDoProduto(fora.join(u", "_s), u"m.CODIGO"_s, u"m.EMP"_s);
        }
        const QString leitura = u"SELECT "_s + porMembro.join(u", "_s) + eixo.juncao + u" GROUP BY "_s + grupo;
        // With every distinct count left to the page's members, a ranking of
        // few members (suppliers, groups, salespeople) adds its lines up in
        // the parallel workers, each handing on a row per member, instead of
        // one process adding up every line.
        const bool semDistintos = !produto && !porMembro.join(u' ').contains(u"COUNT(DISTINCT"_s);
        const Linhas l = LinhasDoFiltro(d, leitura, c, soma, semDistintos ? LinhasNaConsulta::Juntas : LinhasNaConsulta::AParte);
        p.selecao = u"SELECT "_s + fora.join(u", "_s) + u" FROM (SELECT "_s + porMembro.join(u", "_s) + l.de
            + eixo.juncao + l.onde + u" GROUP BY "_s + grupo + u") m"_s + depois;
        if (contarNaPagina) {
            // The page's members' lines, under the same filter.
            // (SQLite 3.40 loses rows of a row-value IN beside an equality
            // on the same column: an EXISTS it reads right.)
            QStringList chaves{u"CODIGO"_s};
            QStringList colunas{eixo.codigo + u" AS CODIGO"_s};
            QString membro = u"x.CODIGO = "_s + eixo.codigo;
            if (produto) {
                chaves << u"EMP"_s;
                colunas << eixo.empresa + u" AS EMP"_s;
                membro += u" AND x.EMP = "_s + eixo.empresa;
            }
            colunas << naPagina;
            const QString daPagina = u"EXISTS (SELECT 1 FROM vx_pagina x WHERE %1)"_s.arg(membro);
            QString selecao;
            if (!produto && !d.isSQLite() && origem == OrigemDasLinhas::Tabelas) {
                // A member of these has many lines, few of them the page's
                // products: the lines are read by the parallel workers under
                // the filter alone, and the page's members picked from them
                // after. The page (a common table) read among the lines
                // would keep their reading to one process.
                const QString contagem = u"SELECT "_s + colunas.join(u", "_s) + u" WHERE "_s + daPagina + u" GROUP BY "_s + grupo;
                const Linhas lp = LinhasDoFiltro(d, contagem, c.sql, {}, origem);
                selecao = u"SELECT "_s + colunas.join(u", "_s) + lp.de + u" WHERE "_s + daPagina + u" GROUP BY "_s + grupo;
                // Handed to one process whole, the lines look dear to the
                // planner to gather; their joins cost far more.
                p.ajustes.paraleloSemCusto = true;
                // The page's grouping and these counts read the lines in one
                // statement, each with workers of its own, and a statement
                // hands its workers back to the server only when it ends:
                // asking the whole of the server's eight for the page left
                // none to the counts, whose million lines one process then
                // read alone (0 of 8 launched; with half each, 4 and 3, the
                // page of the supplier tab took 1.4 s instead of 2.3 s).
                p.ajustes.trabalhadores = AjustesDoRanking().trabalhadores / 2;
                if (deTodos && comTotais) {
                    // The page's grouping with the totals' amounts, its
                    // counts left to every member's (below).
                    ConsultaPaginada semContagens = p;
                    semContagens.complemento.reset();
                    *comTotais = PaginaComTotais(d, semContagens, c, porMembro, fora, soma, grupo, false,
                                                 semDistintos ? LinhasNaConsulta::Juntas : LinhasNaConsulta::AParte,
                                                 eixo.juncao);
                }
                if (deTodos) {
                    // Every member's counts, their lines merged in: with no
                    // amount per line, the workers read and join them.
                    const QString todos = u"SELECT "_s + colunas.join(u", "_s) + u" GROUP BY "_s + grupo;
                    const Linhas lt = LinhasDoFiltro(d, todos, c.sql, {}, origem, LinhasNaConsulta::Juntas);
                    *deTodos = ConsultaPaginada::Complemento{
                        u"SELECT "_s + colunas.join(u", "_s) + lt.de + lt.onde + u" GROUP BY "_s + grupo, c.valores, chaves,
                        contagens, nomes};
                }
            } else {
                const QString contagem = u"SELECT "_s + colunas.join(u", "_s) + u" GROUP BY "_s + grupo;
                QString comOFiltro = u"(%1) AND %2"_s.arg(c.sql, daPagina);
                if (produto)
                    comOFiltro += DosProdutosDaPagina(d);
                const Linhas lp = LinhasDoFiltro(d, contagem, comOFiltro, {}, origem);
                selecao = u"SELECT "_s + colunas.join(u", "_s) + lp.de + lp.onde + u" GROUP BY "_s + grupo;
                if (deTodos) {
                    // Every member's counts in one grouping: a consultation
                    // reads every member, and looking each line's member up
                    // among the page's rows would cost a pass over them.
                    const Linhas lt = LinhasDoFiltro(d, contagem, c.sql, {}, origem);
                    *deTodos = ConsultaPaginada::Complemento{
                        u"SELECT "_s + colunas.join(u", "_s) + lt.de + lt.onde + u" GROUP BY "_s + grupo, c.valores, chaves,
                        contagens, nomes};
                }
            }
            p.complemento = ConsultaPaginada::Complemento{selecao, c.valores, chaves, contagens, nomes};
        }
        if (produto && contarNaPagina && comTotais && !d.isSQLite())
            *comTotais = PaginaComTotais(d, p, c, porMembro, fora, soma, grupo);
        if (produto && contarNaPagina) {
            if (auto leitura = MembrosEmFatias::Montar(d, f, c, porMembro, soma, grupo, fatias)) {
                p.preparar = PreparoDosMembros{leitura};
                // The members' table holds each product's place.
                QStringList dosMembros = fora;
                dosMembros[lugarDaPosicao] = u"m.LINHA AS LINHA"_s;
                // The page's own products' balances, read as its rows
                // are: the catalogue's join would add up every product's
                // balance before the page's LIMIT.
                for (QString &coluna : dosMembros)
                    if (NomeDaColuna(coluna) == u"SALDO"_s)
                        coluna = u"(%1) AS SALDO"_s.arg(SaldoDoProduto(u"it.cditem"_s, u"it.cdemp"_s));
                p.selecao = u"SELECT "_s + dosMembros.join(u", "_s) + u" FROM "_s
                    + QString::fromLatin1(TabelaDosMembrosDoRanking) + u" m"_s
                    + JuncoesDoProduto(dosMembros.join(u", "_s), u"m.CODIGO"_s, u"m.EMP"_s);
                p.valores.clear();
                if (membros)
                    *membros = std::move(leitura);
            }
        } else if (!produto && dimensao != Dimensao::Cidade) {
            if (auto leitura = MembrosPorFaixas(d, f, c, s, contadas, soma, grupo, eixo.juncao, fatias)) {
                // Every column, the distinct counts too, is the members' table's.
                p.preparar = PreparoDosMembros{leitura};
                QStringList colunas;
                for (const QString &nome : nomes)
                    colunas << u"m."_s + nome;
                p.selecao = u"SELECT "_s + colunas.join(u", "_s) + u" FROM "_s + leitura->tabela() + u" m"_s;
                p.valores.clear();
                p.complemento.reset();
                if (membros)
                    *membros = std::move(leitura);
            }
        }
    }
    if (coluna.compare(u"CODIGO"_s, Qt::CaseInsensitive) == 0)
        p.ordem = {{u"CODIGO"_s, descendente}, {u"EMP"_s, descendente}};
    else
        p.ordem = {{coluna.toUpper(), descendente, true}, {u"CODIGO"_s}, {u"EMP"_s}};
    if (comTotais && *comTotais)
        (*comTotais)->ordem = p.ordem;
    return p;
}

} // namespace

ConsultaPaginada ConsultaDoRanking(const Dialect &d, Dimensao dimensao, const FiltroDoFaturamento &f,
                                   const QString &coluna, bool descendente, OrigemDasLinhas origem, int fatias)
{
    return Ranking(d, dimensao, f, coluna, descendente, origem, fatias, nullptr);
}

ConsultaPaginada OutraOrdemDoRanking(const Dialect &d, Dimensao dimensao, const FiltroDoFaturamento &f,
                                     const QString &coluna, bool descendente, const ConsultaPaginada &lida)
{
    std::shared_ptr<const MembrosEmFatias> membros;
    ConsultaPaginada p = Ranking(d, dimensao, f, coluna, descendente, OrigemDasLinhas::Tabelas, 0, &membros);
    // The consultation's own rows, reordered: the amounts, the places and
    // the shares' base stay those it read.
    if (lida.resultado)
        return NaOrdem(lida, p.ordem);
    // The members' sums and places are the same in any order.
    const auto *jaLidos = lida.preparar.target<PreparoDosMembros>();
    if (membros && jaLidos && jaLidos->membros->mesmosMembros(*membros))
        p.preparar = lida.preparar;
    return p;
}

ConsultaPaginada PelaPosicaoExibida(ConsultaPaginada p, int numerados, bool descendente)
{
    const QString posicao = QString::fromLatin1(PosicaoExibida);
    const QList<ConsultaPaginada::Chave> ordem{{posicao, descendente}, {u"LINHA"_s}};
    if (p.resultado) {
        // The rows read, each with its place as shown.
        PaginaDaConsulta tudo{p.resultado->colunas, p.resultado->linhas, {}};
        if (!tudo.colunas.contains(posicao)) {
            const qsizetype linha = tudo.colunas.indexOf(u"LINHA"_s);
            tudo.colunas << posicao;
            for (QVariantList &l : tudo.linhas) {
                const qint64 lugar = l.value(linha).toLongLong();
                l << QVariant(lugar > numerados ? qint64(0) : lugar);
            }
        }
        return NaOrdem(ComOResultado(std::move(p), std::move(tudo)), ordem);
    }
    p.selecao = u"SELECT x.*, CASE WHEN x.LINHA > %1 THEN 0 ELSE x.LINHA END AS %2 FROM (%3) x"_s.arg(
        QString::number(numerados), posicao, p.selecao);
    // The place is one per row: with it the shown zeros page by key.
    p.ordem = ordem;
    if (p.complemento)
        p.complemento->colunas << posicao;
    return p;
}

namespace {

std::optional<TotaisDoFaturamento> TotaisEmFatias(Session &sessao, const FiltroDoFaturamento &f, int fatias)
{
    std::shared_ptr<const MembrosEmFatias> membros;
    Ranking(sessao.dialect(), Dimensao::Produto, f, u"TOTAL"_s, true, OrigemDasLinhas::Tabelas, fatias, &membros);
    return membros ? membros->totais(sessao) : std::nullopt;
}

// The distinct sales, customers and cities of the lines the filter finds,
// in that order: they do not add up across products. Read without any
// amount, the lines cost little more than their joins, which the parallel
// workers share although PostgreSQL would not plan them for so light a
// statement.
std::pair<QString, QVariantList> ConsultaDasContagens(const Dialect &d, const FiltroDoFaturamento &f)
{
    const Condicoes c = CondicoesDoFiltro(d, f);
    const QString colunas = u"f.nrven_v, f.cdcli_v, f.cidcli"_s;
    const QString leitura = u"SELECT "_s + colunas + u" GROUP BY "_s + colunas;
    const Linhas l = LinhasDoFiltro(d, leitura, c, SomasDasLinhas(d, OrigemDasLinhas::Tabelas));
    return {u"SELECT COUNT(DISTINCT x.nrven_v), COUNT(DISTINCT x.cdcli_v), COUNT(DISTINCT x.cidcli) FROM (SELECT "_s
                + colunas + l.de + l.onde + u" GROUP BY "_s + colunas + u") x"_s,
            c.valores};
}

// A statement of distinct counts over the lines, with `trabalhadores`
// parallel workers on PostgreSQL: without an amount per line, the planner
// deems the lines too cheap to hand to the workers.
AjustesDaConsulta AjustesDasContagens(int trabalhadores)
{
    AjustesDaConsulta ajustes = AjustesDoRanking();
    ajustes.paraleloSemCusto = true;
    ajustes.trabalhadores = trabalhadores;
    return ajustes;
}

// The one row of such a statement.
QVariantList LinhaDeContagens(Session &sessao, const QString &sql, const QVariantList &valores, int trabalhadores)
{
    return LerLinhas(sessao, sql, valores, AjustesDasContagens(trabalhadores)).linhas.value(0);
}

// The distinct counts of every member of a ranking (`deTodos`).
PaginaDaConsulta ContagensDeTodos(Session &sessao, const ConsultaPaginada::Complemento &deTodos, int trabalhadores)
{
    return LerLinhas(sessao, deTodos.selecao, deTodos.valores, AjustesDasContagens(trabalhadores));
}

// The distinct sales, customers and cities of ConsultaDasContagens.
QVariantList ContagensDosTotais(Session &sessao, const FiltroDoFaturamento &f, int trabalhadores)
{
    const auto [sql, valores] = ConsultaDasContagens(sessao.dialect(), f);
    return LinhaDeContagens(sessao, sql, valores, trabalhadores);
}

// The totals' distinct products, sales, customers and cities: for a tab
// whose page carries the totals' amounts but not its number of products.
// The workers read and join the lines merged in.
QVariantList DistintosDosTotais(Session &sessao, const FiltroDoFaturamento &f, int trabalhadores)
{
    const Condicoes c = CondicoesDoFiltro(sessao.dialect(), f);
    const QString colunas = u"COUNT(DISTINCT f.cditem), COUNT(DISTINCT f.nrven_v), COUNT(DISTINCT f.cdcli_v), "
                            "COUNT(DISTINCT f.cidcli)"_s;
    const Linhas l = LinhasDoFiltro(sessao.dialect(), u"SELECT "_s + colunas, c.sql, {}, OrigemDasLinhas::Tabelas,
                                    LinhasNaConsulta::Juntas);
    return LinhaDeContagens(sessao, u"SELECT "_s + colunas + l.de + l.onde, c.valores, trabalhadores);
}

// The totals that the first page read with PaginaComTotais carries in
// `colunas`, followed by the `contagens` read beside it, and the page as
// the ranking alone gives it (without those columns).
TotaisDoFaturamento TotaisDaPrimeira(PaginaDaConsulta &pagina, const QStringList &colunas, const QVariantList &contagens)
{
    QVariantList l;
    std::vector<qsizetype> lidas;
    for (const QString &nome : colunas) {
        const qsizetype n = pagina.colunas.indexOf(nome);
        if (n < 0)
            throw DbError(u"A página do ranking veio sem a coluna %1."_s.arg(nome));
        // No product, no line: every amount and count is zero.
        l << (pagina.linhas.isEmpty() ? QVariant(0) : pagina.linhas.first().value(n));
        lidas.push_back(n);
    }
    std::sort(lidas.begin(), lidas.end(), std::greater<>());
    for (const qsizetype n : lidas) {
        pagina.colunas.removeAt(n);
        if (n < pagina.tipos.size())
            pagina.tipos.removeAt(n);
        for (QVariantList &linha : pagina.linhas)
            linha.removeAt(n);
    }
    return TotaisDaLinha(l + contagens);
}

// A first page read without its complement, completed with the counts of
// every member (`deTodos`, read as `contagens` with their column names):
// the same columns in the same order as the page with its complement.
PaginaDaConsulta PaginaCompletada(const PaginaDaConsulta &base, const ConsultaPaginada::Complemento &deTodos,
                                  const PaginaDaConsulta &contagens)
{
    const auto chaveDe = [](const PaginaDaConsulta &p, const QStringList &chaves, const QVariantList &linha) {
        QStringList k;
        for (const QString &c : chaves)
            k << linha.value(p.colunas.indexOf(c.toUpper())).toString();
        return k.join(QChar(0x1f));
    };
    QHash<QString, qsizetype> porChave;
    for (qsizetype i = 0; i < contagens.linhas.size(); ++i)
        porChave.insert(chaveDe(contagens, deTodos.chaves, contagens.linhas[i]), i);
    PaginaDaConsulta p;
    for (const QString &c : deTodos.colunas) {
        p.colunas << c.toUpper();
        const bool contada = deTodos.calculadas.contains(c, Qt::CaseInsensitive);
        const PaginaDaConsulta &de = contada ? contagens : base;
        p.tipos << de.tipos.value(de.colunas.indexOf(c.toUpper()));
    }
    for (const QVariantList &linha : base.linhas) {
        const auto contada = porChave.constFind(chaveDe(base, deTodos.chaves, linha));
        QVariantList l;
        l.reserve(p.colunas.size());
        for (const QString &c : p.colunas) {
            if (!deTodos.calculadas.contains(c, Qt::CaseInsensitive))
                l << linha.value(base.colunas.indexOf(c));
            else if (contada != porChave.cend())
                l << contagens.linhas[*contada].value(contagens.colunas.indexOf(c));
            else
                l << QVariant(); // as the page's join gives a member without lines
        }
        p.linhas << std::move(l);
    }
    return p;
}

// The first `quantidade` rows of `c`; when its distinct counts are its
// complement, its rows read without them and completed with the counts of
// every member (`deTodos`).
PaginaDaConsulta LerCompletada(Session &s, ConsultaPaginada c,
                               const std::optional<ConsultaPaginada::Complemento> &deTodos, int quantidade)
{
    if (!c.complemento || !deTodos)
        return LerPagina(s, c, {}, quantidade);
    c.complemento.reset();
    const PaginaDaConsulta base = LerPagina(s, c, {}, quantidade);
    return PaginaCompletada(base, *deTodos, ContagensDeTodos(s, *deTodos, AjustesDoRanking().trabalhadores));
}

// The consultation's totals and its first `quantidade` rows.
ConsultaDoFaturamento LerOFaturamento(Session &sessao, Dimensao dimensao, const FiltroDoFaturamento &ranking,
                                      const FiltroDoFaturamento &totais, int quantidade, int fatias)
{
    const auto [coluna, descendente] = OrdemInicial(dimensao);
    ConsultaDoFaturamento r;
    std::shared_ptr<const MembrosEmFatias> membros;
    std::optional<ConsultaPaginada> comTotais;
    std::optional<ConsultaPaginada::Complemento> deTodos;
    r.ranking = Ranking(sessao.dialect(), dimensao, ranking, coluna, descendente, OrigemDasLinhas::Tabelas, fatias,
                        &membros, totais == ranking ? &comTotais : nullptr, &deTodos);
    // On PostgreSQL the consultation's statements run side by side, each
    // on a connection of its own, and share the server's parallel workers.
    LeiturasAoMesmoTempo leituras(sessao);
    const int maximo = AjustesDoRanking().trabalhadores;
    if (comTotais && dimensao == Dimensao::Produto) {
        // One pass over the lines gives the first page and the amounts of
        // the totals; the later pages read the ranking as it is. The
        // distinct sales, customers and cities are read beside it.
        ConsultaPaginada primeira = *comTotais;
        if (deTodos && primeira.complemento && leituras.simultaneas()) {
            // Beside them every product's distinct counts, which complete the rows.
            const QList<int> trabalhadores = leituras.trabalhadores({4, 3, 2}, maximo);
            primeira.complemento.reset();
            primeira.ajustes.trabalhadores = trabalhadores[0];
            PaginaDaConsulta base, todas;
            QVariantList contagens;
            leituras.executar([&](Session &s) { base = LerPagina(s, primeira, {}, quantidade); },
                              {[&](Session &s) { contagens = ContagensDosTotais(s, totais, trabalhadores[1]); },
                               [&](Session &s) { todas = ContagensDeTodos(s, *deTodos, trabalhadores[2]); }});
            r.totais = TotaisDaPrimeira(base, ColunasDosTotaisNaPagina(), contagens);
            r.primeira = PaginaCompletada(base, *deTodos, todas);
            return r;
        }
        const QList<int> trabalhadores = leituras.trabalhadores({4, 3}, maximo);
        primeira.ajustes.trabalhadores = trabalhadores[0];
        QVariantList contagens;
        leituras.executar([&](Session &s) { r.primeira = LerPagina(s, primeira, {}, quantidade); },
                          {[&](Session &s) { contagens = ContagensDosTotais(s, totais, trabalhadores[1]); }});
        r.totais = TotaisDaPrimeira(r.primeira, ColunasDosTotaisNaPagina(), contagens);
        return r;
    }
    if (comTotais && deTodos && leituras.simultaneas()) {
        // Another tab's page grouped with the totals' amounts; beside it the
        // distinct counts of every member, which complete the page, and the
        // totals' own distinct counts. The grouping adds up amounts, which
        // its workers share; the counts end in one process each.
        const QList<int> trabalhadores = leituras.trabalhadores({4, 2, 1}, maximo);
        ConsultaPaginada primeira = *comTotais;
        primeira.ajustes.trabalhadores = trabalhadores[0];
        PaginaDaConsulta base, contagens;
        QVariantList distintos;
        leituras.executar([&](Session &s) { base = LerPagina(s, primeira, {}, quantidade); },
                          {[&](Session &s) { contagens = ContagensDeTodos(s, *deTodos, trabalhadores[1]); },
                           [&](Session &s) { distintos = DistintosDosTotais(s, totais, trabalhadores[2]); }});
        r.totais = TotaisDaPrimeira(base, SomasDosTotaisNaPagina(), distintos);
        r.primeira = PaginaCompletada(base, *deTodos, contagens);
        return r;
    }
    if (membros && membros->comTotais() && totais == ranking) {
        // One pass over the lines fills the page's members and gives the totals.
        membros->ler(sessao, &r.totais);
        ConsultaPaginada jaPreparada = r.ranking;
        jaPreparada.preparar = nullptr;
        r.primeira = LerCompletada(sessao, jaPreparada, deTodos, quantidade);
        return r;
    }
    const auto lerTotais = [&, dimensao](Session &s, int trabalhadores) {
        if (dimensao == Dimensao::TipoDePagamento)
            r.totais = LerTotaisDosPagamentos(s, totais);
        else if (leituras.simultaneas())
            r.totais = TotaisPelaConsulta(s, totais, trabalhadores);
        else
            r.totais = LerTotais(s, totais, fatias);
    };
    if (!leituras.simultaneas()) {
        lerTotais(sessao, AjustesDoRanking().trabalhadores);
        r.primeira = LerCompletada(sessao, r.ranking, deTodos, quantidade);
        return r;
    }
    if (!deTodos) {
        const QList<int> trabalhadores = leituras.trabalhadores({3, 4}, maximo);
        ConsultaPaginada primeira = r.ranking;
        primeira.ajustes.trabalhadores = std::min(primeira.ajustes.trabalhadores, trabalhadores[0]);
        leituras.executar([&](Session &s) { r.primeira = LerPagina(s, primeira, {}, quantidade); },
                          {[&](Session &s) { lerTotais(s, trabalhadores[1]); }});
        return r;
    }
    // The page's grouping, its members' distinct counts and the totals are
    // three reads of the lines, each ending in one process: side by side,
    // they end at once. The counts are read for every member (the page's
    // are not known before its grouping) and the page completed with its own.
    const QList<int> trabalhadores = leituras.trabalhadores({1, 1, 1}, maximo);
    ConsultaPaginada primeira = r.ranking;
    primeira.complemento.reset();
    primeira.ajustes.trabalhadores = trabalhadores[1];
    PaginaDaConsulta base, contagens;
    // The totals, the heaviest, take what the sharing leaves over.
    leituras.executar([&](Session &s) { base = LerPagina(s, primeira, {}, quantidade); },
                      {[&](Session &s) { contagens = ContagensDeTodos(s, *deTodos, trabalhadores[2]); },
                       [&](Session &s) { lerTotais(s, trabalhadores[0]); }});
    r.primeira = PaginaCompletada(base, *deTodos, contagens);
    return r;
}

} // namespace

ConsultaDoFaturamento ConsultarFaturamento(Session &sessao, Dimensao dimensao, const FiltroDoFaturamento &ranking,
                                           const FiltroDoFaturamento &totais, int quantidade, int fatias)
{
    // Every row of the ranking is read with its totals and kept: its later
    // pages, another order, a search and the spreadsheet are the rows this
    // consultation read, in step with its totals and their shares.
    ConsultaDoFaturamento r =
        LerOFaturamento(sessao, dimensao, ranking, totais, LinhasSemLimite, fatias);
    r.ranking = ComOResultado(std::move(r.ranking), r.primeira);
    r.primeira.linhas = r.primeira.linhas.mid(0, std::max(quantidade, 0));
    return r;
}

ConsultaPaginada ConsultaDosPedidos(const Dialect &d, const FiltroDoFaturamento &f, OrigemDasLinhas origem)
{
    const Condicoes c = CondicoesDoFiltro(d, f);
    SomasDasLinhas soma(d, origem);
    const QString leitura =
        u"SELECT f.nrven_v AS CODIGO, f.cdemp_v AS EMP, MAX(f.deven) AS NOME, MAX(f.emisven_v) AS EMISSAO, "
        "(SELECT MAX(%1) FROM t_vendas tv WHERE tv.nrven_v = f.nrven_v AND tv.cdemp_v = f.cdemp_v) AS VALOR, "
        "%2 AS TOTAL"_s.arg(Exato(d, u"tv.totven_v"_s), soma(ValorDaLinha::Liquido));
    const Linhas l = LinhasDoFiltro(d, leitura, c, soma);
    ConsultaPaginada p;
    p.selecao = leitura + l.de + l.onde + u" GROUP BY f.nrven_v, f.cdemp_v"_s;
    p.valores = c.valores;
    p.ordem = {{u"TOTAL"_s, true}, {u"CODIGO"_s}, {u"EMP"_s}};
    return p;
}

ConsultaPaginada ConsultaDosItensPorUnidade(const Dialect &d, const FiltroDoFaturamento &f, const QString &coluna,
                                            bool descendente, OrigemDasLinhas origem)
{
    const Condicoes c = CondicoesDoFiltro(d, f);
    SomasDasLinhas soma(d, origem);
    const QString unidade = u"COALESCE(f.und, '')"_s;
    const QString leitura = u"SELECT f.cditem AS CODIGO, f.cdemp AS EMP, MAX(f.deitem) AS NOME, %1 AS UND, "
                            "COALESCE(SUM(f.Vendida - f.Devolvida), 0) AS QTDE, %2 AS TOTAL, %3 AS CUSTO, "
                            "COUNT(DISTINCT f.nrven_v) AS PEDIDOS, COUNT(DISTINCT f.cdcli_v) AS CLIENTES"_s
                                .arg(unidade, soma(ValorDaLinha::Liquido), soma(ValorDaLinha::Custo));
    const Linhas l = LinhasDoFiltro(d, leitura, c, soma);
    ConsultaPaginada p;
    p.selecao = leitura + l.de + l.onde + u" GROUP BY f.cditem, f.cdemp, "_s + unidade;
    p.valores = c.valores;
    const QString col = coluna.toUpper();
    if (col == u"CODIGO"_s)
        p.ordem = {{u"CODIGO"_s, descendente}, {u"EMP"_s, descendente}, {u"UND"_s, descendente}};
    else
        p.ordem = {{col, descendente, true}, {u"CODIGO"_s}, {u"EMP"_s}, {u"UND"_s}};
    return p;
}

std::pair<QDate, QDate> MoverUmMes(const QDate &inicio, const QDate &fim, int sentido)
{
    auto mover = [sentido](const QDate &d, bool ultimoFica) {
        const QDate primeiro = QDate(d.year(), d.month(), 1).addMonths(sentido);
        const int dias = primeiro.daysInMonth();
        int dia = d.day();
        if (ultimoFica && dia == d.daysInMonth())
            dia = dias;
        return QDate(primeiro.year(), primeiro.month(), std::min(dia, dias));
    };
    return {mover(inicio, false), mover(fim, true)};
}

void MoverItens(Session &sessao, DestinoDosItens destino, int codigo, const QList<std::pair<int, int>> &itens)
{
    const QString sql = destino == DestinoDosItens::Fornecedor
        ? u"UPDATE t_itens SET updatedAt = %1, cdfor = ?, empfor = 1 WHERE cditem = ? AND cdemp = ?"_s
        : u"UPDATE t_itens SET updatedAt = %1, cdgruit = ? WHERE cditem = ? AND cdemp = ?"_s;
    Transaction t(sessao);
    for (const auto &[item, empresa] : itens) {
        int n = 0;
        try {
            n = sessao.command(sql.arg(sessao.dialect().now()), {codigo, item, empresa});
        } catch (const DbError &e) {
            throw Error(u"O produto %1 da empresa %2 não pôde ser alterado: %3\nNenhum item foi alterado."_s.arg(
                            item).arg(empresa).arg(e.message()),
                        e.detail());
        }
        if (n != 1)
            throw Error(u"O produto %1 da empresa %2 não foi encontrado.\nNenhum item foi alterado."_s.arg(item).arg(
                empresa));
    }
    t.commit();
}

QStringList CidadesDoPeriodo(Session &sessao, const QDate &inicio, const QDate &fim)
{
    const QDateTime de = inicio.isValid() ? inicio.startOfDay() : QDateTime(QDate(1901, 1, 1), QTime(0, 0));
    const QDateTime ate = fim.isValid() ? QDateTime(fim, QTime(23, 59, 59)) : QDateTime(QDate(2100, 12, 31), QTime(0, 0));
    QSqlQuery q = sessao.exec(
        u"SELECT DISTINCT TRIM(c.cidcli), TRIM(c.estcli) FROM t_cli c WHERE EXISTS (SELECT 1 FROM t_vendas v "
        "WHERE v.cdcli_v = c.cdcli AND v.empcli = c.cdemp AND v.emisven_v >= ? AND v.emisven_v <= ?) "
        "ORDER BY 1, 2"_s,
        {procedures::sql::bind(de), procedures::sql::bind(ate)});
    QStringList cidades{u" "_s};
    while (q.next())
        cidades << q.value(0).toString() + u"-"_s + q.value(1).toString();
    return cidades;
}

QList<PontoNoTempo> VendasNoTempo(Session &sessao, const FiltroDoFaturamento &f, const QList<int> &vendedores)
{
    QList<PontoNoTempo> pontos;
    if (vendedores.isEmpty())
        return pontos;
    if (!f.inicio.isValid() || !f.fim.isValid())
        throw Error(u"Data Inválida"_s);
    enum { Dia, Mes, Ano } passo = f.inicio.year() != f.fim.year() ? Ano
                                   : f.inicio.month() != f.fim.month() ? Mes
                                                                       : Dia;
    QStringList e{u"g.emisven_v >= ? AND g.emisven_v <= ?"_s};
    QVariantList valores{procedures::sql::bind(f.inicio.startOfDay()),
                         procedures::sql::bind(QDateTime(f.fim, QTime(23, 59, 59)))};
    const auto igual = [&](const std::optional<int> &v, const QString &coluna) {
        if (v) {
            e << coluna + u" = ?"_s;
            valores << *v;
        }
    };
    if (f.empresa) {
        e << u"g.cdemp_v = ?"_s;
        valores << *f.empresa;
    }
    igual(f.fornecedor, u"g.cdfor"_s);
    igual(f.grupo, u"g.cdgruit"_s);
    igual(f.produto, u"g.cditem"_s);
    QStringList marcas;
    for (int v : vendedores) {
        marcas << u"?"_s;
        valores << v;
    }
    e << u"g.cdven_v IN (%1)"_s.arg(marcas.join(u", "_s));
    const QString chave = passo == Ano ? u"g.ano"_s : passo == Mes ? u"g.ano, g.mes"_s : u"g.ano, g.mes, g.dia"_s;
    QSqlQuery q = sessao.exec(u"SELECT %1, %2 FROM v_grafico g WHERE %3 GROUP BY %1 ORDER BY %1"_s.arg(
                                  chave, SomaExata(sessao.dialect(), u"g.Total"_s), e.join(u" AND "_s)),
                              valores);
    while (q.next()) {
        const auto dois = [](const QVariant &v) { return QString::number(v.toInt()).rightJustified(2, u'0'); };
        PontoNoTempo p;
        if (passo == Ano) {
            p.rotulo = q.value(0).toString();
            p.total = Raw(q.value(1));
        } else if (passo == Mes) {
            p.rotulo = dois(q.value(1)) + u"/"_s + q.value(0).toString();
            p.total = Raw(q.value(2));
        } else {
            p.rotulo = dois(q.value(2)) + u"/"_s + dois(q.value(1));
            p.total = Raw(q.value(3));
        }
        pontos << p;
    }
    return pontos;
}

} // namespace vx::sales::relatorios
