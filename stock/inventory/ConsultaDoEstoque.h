#pragma once

// The statements of the stock movement consultation, one per tab, each a
// list read a page at a time with its totals from one aggregate; and the
// recomputation of the running balances. Every typed value is bound.

#include "core/dm/ModeloPaginado.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock::consulta {

// One movement kind as the consultations show it.
struct EspecieDoMovimento
{
    QString especie;
    QString tipoEntrada, tipoSaida; // the "Tipo" of the grid and print, by direction
    QString entradaDaLista;         // the kind filter's entry, empty when the kind has none
};
const QList<EspecieDoMovimento> &EspeciesDoMovimento();
// The "Tipo" of a movement; empty for a letter not in the table.
QString NomeEsp(const QString &especie, const QString &st);
// The kind list's entry of a letter ("V-Venda"); empty when it has none.
QString EntradaDaEspecie(const QString &especie);

// A period of dates, each limit optional: the start at 00:00:00, the end at 23:59:59.
struct Periodo
{
    std::optional<QDate> inicio, fim;
};

// Tab "Movimentação Detalhada": one product's movements in posting order.
struct FiltroDetalhado
{
    enum class Base { Lancamento, DataMov, DataDoc };
    qint64 cditem = 0;
    qint64 empcad = 1; // register company of the product
    std::optional<qint64> empresa;
    Base base = Base::Lancamento;
    Periodo periodo;
    QString serie; // found anywhere in the item observation
};
// Totals: entries, exits, rows.
ConsultaPaginada MovimentacaoDetalhada(const Session &s, const FiltroDetalhado &f);

// Tab "Entradas e Saídas".
struct FiltroEntradasESaidas
{
    Periodo periodo;
    bool mostrarProdSN = false;
    std::optional<qint64> empresa, documento, fornecedor, cliente, vendedor;
    QString usuario, especie, st, produto;
    bool agruparPorProduto = false;
    bool ordenarPorNome = false;
    QDateTime agora; // the date and time of the rows summed per product
};
// Totals: purchase, cost and sale value of the entries, the same of the
// exits; entries, exits, entries × value, exits × value, previous balance ×
// value; rows.
ConsultaPaginada EntradasESaidas(const Session &s, const FiltroEntradasESaidas &f);
// The distinct users and kinds that moved stock in the period.
QStringList UsuariosDoPeriodo(Session &s, const Periodo &p);
QStringList EspeciesDoPeriodo(Session &s, const Periodo &p);

// Tab "Saídas por Venda".
struct FiltroSaidasPorVenda
{
    Periodo periodo;
    bool periodoDeEfetivacao = false, mostrarProdSN = true, comNF = false;
    std::optional<qint64> empresa, vendedor, tipoDePagamento, cliente, empresaDoCliente = 1, grupo, fornecedor,
        produto;
    QString descricao, fabricante;
};
// Totals: products, sold, returned, sold − returned, weight, sales counted per product; rows.
ConsultaPaginada SaidasPorVenda(const Session &s, const FiltroSaidasPorVenda &f);

// What the product lists (the current and the daily position, the
// managerial inventory) ask of PostgreSQL: their totals read every product,
// its balances and movements, which four workers share out; the hashes of a
// million products fit in memory; and compiling their expressions to
// machine code, once per worker, costs more than it saves.
AjustesDaConsulta AjustesDasListasDoEstoque();

// The product codes from `de` to `ate`, both included: one range of a
// list's totals read in slices.
struct FaixaDeProdutos
{
    qint64 de = 0, ate = 0;
};
// The conditions `where` (" WHERE …", " AND …" or nothing) narrowed to the
// range's codes in `coluna`, of the values ValoresDaFaixa adds after
// theirs; as they are for every product (no range). An empty `where` turns
// into a " WHERE", and `emAnd` into an " AND".
QString NaFaixa(const QString &where, const QString &coluna, const std::optional<FaixaDeProdutos> &faixa,
                bool emAnd = false);
QVariantList ValoresDaFaixa(const std::optional<FaixaDeProdutos> &faixa);
// Gives `c` totals that add up by ranges of product codes
// (ConsultaPaginada::TotaisPorFaixa, with `noPostgreSQL`): `totais` is
// their statement over one range or, with none, over every product, the
// one statement.
using TotaisDaFaixa = std::function<FatiaDaLeitura(const std::optional<FaixaDeProdutos> &)>;
void TotaisPorProduto(ConsultaPaginada &c, const TotaisDaFaixa &totais,
                      QList<ConsultaPaginada::TotaisPorFaixa::Coluna> colunas, int noPostgreSQL = 0);

// Tab "Posição Atual".
struct FiltroPosicaoAtual
{
    std::optional<qint64> empresa, fornecedor, grupo;
    qint64 empresaDoFornecedor = 1;
    QString fabricante;
};
// Totals: weight, purchase, cost and sale values of the stock; rows.
ConsultaPaginada PosicaoAtual(const Session &s, const FiltroPosicaoAtual &f);

// Tab "Entradas por Nota".
struct FiltroEntradasPorNota
{
    Periodo periodo;
    QString nota, fabricante;
    std::optional<qint64> fornecedor, empresa, grupo, produto;
    qint64 empresaDoFornecedor = 1;
};
// Totals: weight, value, quantity; rows.
ConsultaPaginada EntradasPorNota(const Session &s, const FiltroEntradasPorNota &f);

// Tab "Posição Diária": both dates are needed.
struct FiltroPosicaoDiaria
{
    std::optional<qint64> empresa, fornecedor;
    QDate inicio, fim;
    QString fabricante, produto;
    bool somenteComMovimento = false, saldoNegativo = false;
};
// Totals: previous balance, entries, exits, balance; rows.
ConsultaPaginada PosicaoDiaria(const Session &s, const FiltroPosicaoDiaria &f);

// Tab "Transferências".
struct FiltroTransferencias
{
    Periodo periodo;
    std::optional<qint64> saida, entrada;
    QString status; // "A", "C", "E"; empty: any
    QString enviadoPor, recebidoPor;
};
ConsultaPaginada Transferencias(const Session &s, const FiltroTransferencias &f);
// The items of the listed transfers, for "Itens - Excel": the users are not
// a condition here.
ConsultaPaginada ItensDasTransferencias(const Session &s, const FiltroTransferencias &f);
// The users that sent ("codusu_transf") or received ("codusu_rec") transfers.
QStringList UsuariosDasTransferencias(Session &s, bool recebidas);

// Rewrites the previous balance of every movement of the product after
// `nrlan`, in posting order, from the balance after it: over all companies
// (`saldoant`) or, with `empresa`, of that company's movements
// (`sldantemp`). One transaction under the product's stock lock, so no
// posting lands between the read and the writes. Returns the rows written.
int RecalcularSaldoAnterior(Session &s, qint64 nrlan, qint64 cditem, qint64 empitem,
                            std::optional<qint64> empresa = std::nullopt);

} // namespace vx::stock::consulta
