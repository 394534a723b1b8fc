#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace vx {
class Session;
}

// "Lista de Tudo que foi Cancelado no Sistema": cancelled orders, invoices,
// receivable and payable titles of a period.
namespace vx::sales::relatorios {

struct FiltroDeCancelamentos
{
    QDate de, ate;          // invalid: no bound
    int empresa = 0;        // 0: every company the user may work in
    QString usuario;        // the logged user, whose companies bound the blank entry
    bool mostrarAutomaticas = false; // orders cancelled by a grouping, titles replaced by an invoice
    QDate hoje;             // for the days overdue
};

// How a column shows its value. Moeda: ",0.00"; Decimais: an amount with
// at most two decimals, none when whole (",0.##").
// Contagem: a whole number with thousands separators, right-aligned.
enum class FormatoDaColuna { Texto, Centro, Moeda, Numero, Data, DataHora, DataLonga, Decimais, Contagem };
struct ColunaDaLista
{
    QString campo, titulo;
    FormatoDaColuna formato = FormatoDaColuna::Texto;
    // A cell centred whatever its format (Centro centres it too).
    bool centrado = false;
};

// Rows keyed by the columns' fields (plus the hidden ones a tab needs), and
// the tab's totals.
struct ListaDeCancelados
{
    QList<QVariantMap> linhas;
    Currency total;   // the tab's value column summed
};

// Days overdue, interest, fine and balance of a title as the customer's
// financial detail computes them: no days, interest or fine while it is not
// overdue; else the fine MULVEN % of the value once and the interest JURDIA %
// of the value a day; the balance adds both to the value less what was paid.
struct CorrecaoDoTitulo
{
    int dias = 0;
    Currency juros, multa, saldo;
};
CorrecaoDoTitulo CorrigirTitulo(Currency valor, Currency pago, Currency jurdia, Currency multa, const QDate &vencimento,
                                const QDate &hoje);

ListaDeCancelados PedidosCancelados(Session &s, const FiltroDeCancelamentos &f);
ListaDeCancelados NotasCanceladas(Session &s, const FiltroDeCancelamentos &f);
ListaDeCancelados ReceberCancelados(Session &s, const FiltroDeCancelamentos &f);
ListaDeCancelados PagarCancelados(Session &s, const FiltroDeCancelamentos &f);

const QList<ColunaDaLista> &ColunasDosPedidos();
const QList<ColunaDaLista> &ColunasDasNotas();
const QList<ColunaDaLista> &ColunasDoReceber();
const QList<ColunaDaLista> &ColunasDoPagar();

// A value as its column shows it.
QString TextoDaColuna(const QVariant &valor, FormatoDaColuna formato);
// A count as the totals show it (",0").
QString TextoDaContagem(qsizetype n);

} // namespace vx::sales::relatorios
