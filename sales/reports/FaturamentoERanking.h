#pragma once

#include "core/dm/ModeloPaginado.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace vx {
class Dialect;
class Session;
}

namespace vx::sales::relatorios {

// What a ranking of the billing screen groups the period's sale lines by.
enum class Dimensao { Fornecedor, Cliente, Produto, Grupo, Vendedor, Cidade, FormaDePagamento, TipoDePagamento };

// Which sale lines count when the shop bills by invoice: none (every line),
// the ten sale CFOPs of live invoices, or those and "5401".
enum class PorNotaFiscal { Nao, Cfops, CfopsCom5401 };

// The conditions one page of the billing screen puts on the sale lines.
// Every value goes into the statement bound; a missing one is no condition.
struct FiltroDoFaturamento
{
    QDate inicio, fim;                 // both days whole
    std::optional<int> empresa;        // none: "<todas>"
    bool comPorAtd = false;            // the item line's salesperson counts
    std::optional<int> vendedor, fornecedor, grupo, subgrupo, cliente, produto;
    std::optional<int> tipoDePagamento;
    bool naoConstarTipo = false;       // the payment type is left out instead
    QString cidadeDoCliente;           // begins with; a leading blank: contains
    QString cidadeUf;                  // "CIDADE-UF" of the city list
    QString descricao;                 // begins with; a leading blank: contains
    QString marca;                     // begins with
    PorNotaFiscal porNota = PorNotaFiscal::Nao;
    // One member of a ranking (its drill-downs): the code, and for a
    // product also its company.
    std::optional<Dimensao> membro;
    QVariant codigoDoMembro;
    int empresaDoMembro = 0;

    bool operator==(const FiltroDoFaturamento &) const = default;
};

// The WHERE clause (without the word) of the filter over v_fatgeral and
// its values, in order.
struct Condicoes
{
    QString sql;
    QVariantList valores;
};
Condicoes CondicoesDoFiltro(const Dialect &d, const FiltroDoFaturamento &f);

// An amount of the view summed exactly: ten-thousandths as a whole number
// on both engines, so that a page's total is the sum of its rows.
QString SomaExata(const Dialect &d, const QString &expressao);

// Where a statement reads the sale lines: the base tables, with only the
// joins its columns and its filter need (what the screens use), or the
// view v_fatgeral; both give the same rows.
enum class OrigemDasLinhas { Tabelas, Visao };

// How a statement over the base tables takes its lines in on PostgreSQL:
// apart (each line's figures worked out by the parallel workers, added up
// by one process: what a statement with a distinct count needs) or merged
// into the statement (its grouping done by the workers where it can be).
enum class LinhasNaConsulta { AParte, Juntas };

// The FROM (and WHERE) of a statement that reads the sale lines' columns
// as "f.name" in `leitura`, over the lines meeting `condicao` (written over
// the same "f.name").
QString DeLinhas(const Dialect &d, const QString &leitura, const QString &condicao,
                 OrigemDasLinhas origem = OrigemDasLinhas::Tabelas, LinhasNaConsulta juncao = LinhasNaConsulta::AParte);

// The period's sums of a page, read as money.
struct TotaisDoFaturamento
{
    Currency total, devolucoes, custo, comissao, custoOp, taxaAdm, icms, pisCofins, credIcms, tribFed, icmsNtf, compra;
    qint64 itens = 0, pedidos = 0, clientes = 0, cidades = 0;
    // The payment types' result line takes half the total as its base
    // unless product cost plus commission is above zero.
    bool baseSemCustoDosProdutos = false;

    // ICMS + federal taxes + PIS/COFINS + invoice ICMS − ICMS credit.
    Currency Impostos() const;
    // Cost + commission + operating cost + fees + taxes.
    Currency CustoTotal() const;
    // The result line: "<total − cost> = <markup>%" or "0,00".
    QString Resultado() const;
    // The product page's real profit: total − cost − operating cost − federal
    // taxes − ICMS + ICMS credit; "0,00" when nothing was sold.
    QString LucroReal() const;
    QString PercentualDoLucroReal() const;
};
// The one statement of a page's totals.
std::pair<QString, QVariantList> ConsultaDosTotais(const Dialect &d, const FiltroDoFaturamento &f,
                                                   OrigemDasLinhas origem = OrigemDasLinhas::Tabelas);
// On SQLite read in up to `fatias` ranges of sales at once (0: as many as
// LeituraEmFatias gives the machine; 1: the one statement), by the product
// ranking's own pass; the same totals either way.
TotaisDoFaturamento LerTotais(Session &sessao, const FiltroDoFaturamento &f, int fatias = 0);
TotaisDoFaturamento TotaisDaLinha(const QVariantList &linha);
// The payment types' totals: the payments of the sales the filter finds,
// each with its share of the sale's costs and taxes.
TotaisDoFaturamento LerTotaisDosPagamentos(Session &sessao, const FiltroDoFaturamento &f);

// part ÷ whole × 100, rounded once, half away from zero, to `casas`
// decimals (2 or 4), so that a share reads as its exact value rounded as
// shown; the whole must not be zero.
Currency PorCentoDe(Currency parte, Currency todo, int casas = 2);
// (total ÷ base − 1) × 100, the base being the cost when above zero and
// half the total otherwise (100 %); none when the total is not above zero.
std::optional<Currency> Markup(Currency total, Currency custo, int casas = 2);
// Whether that markup is above zero, told from the amounts themselves: a
// margin too small to show at any decimals still makes money.
bool MarkupPositivo(Currency total, Currency custo);
// The markup of a total with its full cost (the result line): the same
// rule for any total that is not zero.
Currency MarkupDoResultado(Currency total, Currency custoTotal);
// row ÷ base × 100 when the base is above zero.
std::optional<Currency> Participacao(Currency linha, Currency base, int casas = 2);

// The ranking of the period by one dimension: one row per member with
// CODIGO, NOME, TOTAL, DEVOL, CUSTO, COMPRA (ten-thousandths), QTDE (net
// quantity), ITENS, PEDIDOS, CLIENTES, VENDEDORES, FORNECEDORES (distinct
// counts) and LINHA, its place by total (ties by code); the product ranking
// also UND, MARCA, PRECO, SALDO, QTPREV, REFERENCIA, EMBALAGEM, VALCMP, PESO;
// the salesperson and city rankings CARTEIRA (his customers; "n de m",
// the buyers among the city's registered customers). Paged by total
// descending, then code; the payment-form ranking by its number of
// products. The payment-type ranking reads each payment's share instead
// (TOTAL, TAXA, CUSTOP, CUSTO, COMISSAO, the taxes and PEDIDOS), only types
// whose amount is above zero, in the order of their names.
// On SQLite the product ranking over the base tables reads its products from
// a temporary table of this name, filled before its pages (see
// ConsultaPaginada::preparar) by ranges of sales read at once: the lines are
// read once per consultation, whose products then serve each of its pages
// on any connection; another consultation reads them anew. The supplier,
// customer, group, salesperson and payment-form rankings do the same, with
// every column, their distinct counts too, kept per member in tables of
// their own beside it.
inline constexpr const char *TabelaDosMembrosDoRanking = "vx_membros_do_ranking";
ConsultaPaginada ConsultaDoRanking(const Dialect &d, Dimensao dimensao, const FiltroDoFaturamento &f,
                                   OrigemDasLinhas origem = OrigemDasLinhas::Tabelas);
// The same ordered by `coluna` (a result column) in one direction, then code;
// rows where it is missing come first ascending and last descending.
// `fatias` caps the ranges of sales SQLite reads at once (0: as many as
// LeituraEmFatias gives the machine); the rows are the same either way.
ConsultaPaginada ConsultaDoRanking(const Dialect &d, Dimensao dimensao, const FiltroDoFaturamento &f,
                                   const QString &coluna, bool descendente,
                                   OrigemDasLinhas origem = OrigemDasLinhas::Tabelas, int fatias = 0);
// The ranking `lida` (the same dimension and filter, as read) in another
// order: a consultation's rows (ConsultarFaturamento) reordered as they
// were read; otherwise on SQLite the product ranking keeps the products it
// read.
ConsultaPaginada OutraOrdemDoRanking(const Dialect &d, Dimensao dimensao, const FiltroDoFaturamento &f,
                                     const QString &coluna, bool descendente, const ConsultaPaginada &lida);
// The column a ranking ordered by its place as shown is keyed on.
inline constexpr const char *PosicaoExibida = "POSICAO";
// The ranking `p` (ordered by its place, LINHA) ordered by the place as the
// grid shows it: past the first `numerados` rows the place reads 0, so
// those rows come before the first place ascending and after the last one
// descending, among themselves in the ranking's order.
ConsultaPaginada PelaPosicaoExibida(ConsultaPaginada p, int numerados, bool descendente);

// A page's consultation as the screen runs it: its totals under `totais`
// (which may count other lines than the ranking, as by invoice), the
// ranking under `ranking` in its opening order, and its first `quantidade`
// rows. On SQLite, when both filters are one, the ranking's pass over the
// lines in ranges of sales (up to `fatias`, as ConsultaDoRanking; every
// ranking but the cities' and the payment types') gives the totals too; on PostgreSQL the first page's statement carries
// the totals' amounts and product count, and one light statement over the
// lines counts their sales, customers and cities. They are the same as
// LerTotais's either way. On PostgreSQL the statements of a consultation run
// side by side, each on a connection of its own (LeiturasAoMesmoTempo):
// the product tab's page and its counts; another tab's totals, its page's
// grouping and the distinct counts of every member, which then complete
// the page (its later pages count their own members, as the ranking reads).
// The whole ranking is read so and kept in `ranking` (ComOResultado): its
// later pages, another order (OutraOrdemDoRanking), a search and an export
// are the rows this consultation read, beside the totals it read.
struct ConsultaDoFaturamento
{
    TotaisDoFaturamento totais;
    ConsultaPaginada ranking;
    PaginaDaConsulta primeira;
};
ConsultaDoFaturamento ConsultarFaturamento(Session &sessao, Dimensao dimensao, const FiltroDoFaturamento &ranking,
                                           const FiltroDoFaturamento &totais, int quantidade, int fatias = 0);

// The rows behind one member of a ranking (its drill-downs) are a ranking
// by another dimension under a filter naming the member (membro,
// codigoDoMembro). The member's sales: CODIGO the sale, EMP its company,
// NOME its salesperson, EMISSAO its date, VALOR the sale's own total and
// TOTAL the member's part of it.
ConsultaPaginada ConsultaDosPedidos(const Dialect &d, const FiltroDoFaturamento &f,
                                    OrigemDasLinhas origem = OrigemDasLinhas::Tabelas);
// The member's items one row per item, its company and the unit of the
// lines (CODIGO, EMP, NOME, UND, QTDE, TOTAL, CUSTO, PEDIDOS, CLIENTES):
// what was sold by the box and by the unit are two rows, never one
// quantity. Ordered by `coluna` (a result column) in one direction, then
// the key.
ConsultaPaginada ConsultaDosItensPorUnidade(const Dialect &d, const FiltroDoFaturamento &f, const QString &coluna,
                                            bool descendente, OrigemDasLinhas origem = OrigemDasLinhas::Tabelas);

// The product page's city list: one blank item, then "CIDADE-UF" of each
// city whose registered customers bought in the period, by name. An
// invalid (empty) date leaves that end of the period open.
QStringList CidadesDoPeriodo(Session &sessao, const QDate &inicio, const QDate &fim);

// The salesperson chart over time: the sales of the chosen salespeople in
// the period (the filter's supplier, group and product apply), summed per
// day when the period lies in one month, per month within one year, else
// per year, in time order. Labels "dd/mm", "mm/aaaa" or "aaaa".
struct PontoNoTempo
{
    QString rotulo;
    Currency total;
};
QList<PontoNoTempo> VendasNoTempo(Session &sessao, const FiltroDoFaturamento &f, const QList<int> &vendedores);

// The one-month buttons: both dates moved one month back (-1) or forward
// (+1). The end date on the last day of its month stays on the last day;
// a start day that the target month lacks becomes that month's last day.
std::pair<QDate, QDate> MoverUmMes(const QDate &inicio, const QDate &fim, int sentido);

// Moves products to another supplier (or group) in one transaction: all
// of them or, when any fails or is missing, none. `itens` are (code,
// company) pairs. Raises vx::Error saying which product failed.
enum class DestinoDosItens { Fornecedor, Grupo };
void MoverItens(Session &sessao, DestinoDosItens destino, int codigo, const QList<std::pair<int, int>> &itens);

} // namespace vx::sales::relatorios
