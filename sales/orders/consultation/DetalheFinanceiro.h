#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vx::sales::consulta {

// An open title of the customer with what it owes today: the fine and a
// day's interest per day overdue, nothing while it is not overdue.
struct TituloDoCliente
{
    QDate emissao;
    qint64 nrtit = 0;
    int seqtit = 0;
    Currency valor;
    qint64 pedido = 0;
    QString nota;
    QDate vencimento;
    int dias = 0;
    Currency porConta;
    Currency corrigido;
};

// A cheque received from the customer ("D" returned).
struct ChequeDoCliente
{
    qint64 empresa = 0;
    QString cheque, banco;
    QDate emissao;
    Currency valor;
    QDate vencimento;
    int dias = 0;
    Currency recebido;
    bool devolvido = false;
};

// A held order of the customer not yet turned into titles.
struct PedidoPendente
{
    qint64 empresa = 0;
    qint64 pedido = 0;
    QDate emissao;
    QString formaDePagamento;
    Currency valor;
    QString vendedor;
};

// An entry of the customer's balance account ("D" a debit).
struct LancamentoDeSaldo
{
    QDate data;
    QString historico;
    Currency valor;
    QString status;
    bool debito() const { return status == QLatin1String("D"); }
};

// What the customer owes and holds, as the credit panels show it in
// detail: every row of the customer's code, whatever customer company it
// names (a code is one customer), the day split as the panels split it (a
// title due today is still to fall due).
class DetalheFinanceiro
{
public:
    DetalheFinanceiro(Session &session, const Clock &clock);

    // Open titles due from today on, the latest due date first.
    QList<TituloDoCliente> TitulosAVencer(qint64 cdcli) const;
    // Open titles due before today, the latest due date first.
    QList<TituloDoCliente> TitulosVencidos(qint64 cdcli) const;
    // Cheques open ("A") or returned ("D"), by due date.
    QList<ChequeDoCliente> Cheques(qint64 cdcli) const;
    // Held orders still open with no live title, the highest number first.
    QList<PedidoPendente> Pendencias(qint64 cdcli) const;
    // The first ten balance entries, lowest entry number first.
    QList<LancamentoDeSaldo> Saldos(qint64 cdcli) const;

    // Days past `vencimento` on `hoje`, 0 when not past.
    static int DiasDeAtraso(const QDate &vencimento, const QDate &hoje);
    // What an open title owes after `dias` days overdue, to the cent.
    static Currency Corrigido(Currency valor, Currency porConta, Currency jurosAoDia, Currency multa, int dias);

private:
    QList<TituloDoCliente> titulos(qint64 cdcli, bool vencidos) const;

    Session &m_session;
    const Clock &m_clock;
};

} // namespace vx::sales::consulta
