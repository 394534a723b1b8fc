#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <tuple>

namespace vx {
class Session;
}

namespace vx::stock {

struct LinhaDoPedido;
struct LinhaDaTransferencia;

// "Posição de Estoque": what the buyer asks of the active products.
struct FiltroDaPosicao
{
    qint64 empresa = 1;         // the logged company
    bool transferencia = false; // opened by the store transfer: that store's stock, positive balances only
    bool saldoGeral = true;     // "Saldo Geral": the balance of every store
    bool minimo = false;        // F7 or "< Est. Mínimo": minimum mode
    int meses = 6;              // "Giro Para:" months; below 1 refused
    QString fabricante;         // empty: every manufacturer
    std::optional<int> grupo;
    std::optional<qint64> fornecedor;
    // Text the description begins with; a text that begins with a blank is
    // looked for anywhere in it, blank included.
    QString descricao;
    QDate hoje;                 // the turnover counts sales from today minus months × 30 days

    // The balance, minimum and rows of the logged store only.
    bool porLoja() const { return transferencia || !saldoGeral; }
};

struct LinhaDaPosicao
{
    bool marcado = false; // "*"
    qint64 cditem = 0, empitem = 1;
    QString deitem, undven, mrcitem;
    Currency pesobr;
    std::optional<Currency> sldatual; // none: the product has no stock row
    Currency qtdsug;                  // never below 0; the user may type over it
    Currency valcmp, eminitem, giro, qtembitem, saldoUltEnt;
    QDateTime ultVen, dataUltEnt;     // 1900-01-01 when there is none

    Currency saldo() const { return sldatual.value_or(Currency()); }
    Currency saldoPeso() const { return saldo() * pesobr; }
    Currency pesoSug() const { return pesobr * qtdsug; }
    // The row's colour: red at or below zero, green above zero and below
    // the minimum, plain otherwise.
    enum class Cor { Normal, Vermelho, Verde };
    Cor cor() const;
};

// Where a page starts: after the row of this description, code and
// company.
using ChaveDaPosicao = std::tuple<QString, qint64, qint64>;

struct PaginaDaPosicao
{
    int quantidade = 200;
    std::optional<ChaveDaPosicao> depoisDe;
};

inline const QString MesesInvalidos = QStringLiteral("Informe o giro para 1 mês ou mais.");
inline const QString ConsultaVazia = QStringLiteral("A consulta está vazia!");

// A page of the stock position, ordered by description: balances, minimum,
// turnover and last sale from one statement, each row marked `marcado`.
// Throws vx::Error with MesesInvalidos when the months are below 1.
QList<LinhaDaPosicao> PosicaoDeEstoque(Session &session, const FiltroDaPosicao &filtro,
                                       const PaginaDaPosicao &pagina = {}, bool marcado = false);
ChaveDaPosicao ChaveDe(const LinhaDaPosicao &linha);

// A suggestion typed over: never below 0.
Currency SugestaoDigitada(Currency digitada);

// The marked row as a purchase order line: the suggestion cut (not
// rounded) to two decimals, the register's price and the last sale and
// entry.
LinhaDoPedido LinhaDoPedidoDaPosicao(const LinhaDaPosicao &linha);
// The marked row as a store transfer line: the store's whole balance.
LinhaDaTransferencia LinhaDaTransferenciaDaPosicao(const LinhaDaPosicao &linha);

// "Fabricante": the distinct manufacturers, trimmed, sorted; "Grupo": every
// named group as "0000-NAME", ordered by name. Both after "< Todos >".
inline const QString Todos = QStringLiteral("< Todos >");
QStringList FabricantesDaPosicao(Session &session);
QStringList GruposDaPosicao(Session &session);

// The screen that opened the stock position takes the marked rows.
class IDestinoDaPosicao
{
public:
    virtual ~IDestinoDaPosicao();
    virtual void ReceberDaPosicao(const QList<LinhaDaPosicao> &marcadas) = 0;
};

} // namespace vx::stock
