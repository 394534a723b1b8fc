#pragma once

// "Comissão de Compradores": the bonus account of referrers and customers'
// buyers (t_comcomp): credits from orders, debits of what was paid out.

#include "core/report/DisplayList.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

struct FiltroDaComissao
{
    std::optional<qint64> cliente;
    int empresaDoCliente = 0;
    QDate de, ate;                     // invalid: no bound
    std::optional<qint64> indicador;   // read from the entry's leading digits
};

struct LancamentoDaComissao
{
    qint64 autocod = 0;
    int cdemp = 0;
    qint64 cdcli = 0;
    int empcli = 0;
    std::optional<qint64> codindic;
    QDateTime datalan;
    Currency valorcom, percom, totven;
    qint64 nrven = 0;
    int empven = 0;
    int cdven = 0;
    QString deven, histo, usuario, st;
    bool debito() const { return st == u"D" || st == u"P"; }
};

struct ExtratoDaComissao
{
    QList<LancamentoDaComissao> lancamentos;
    // "Saldo Anterior" is the balance of the entries before the period;
    // "Saldo Atual" adds the period's to it.
    Currency anterior, debito, credito;
    Currency periodo() const { return credito - debito; }
    Currency atual() const { return anterior + credito - debito; }
};

// The entries of the customer or the referrer, by date then kind. Refused
// (vx::Error) when neither is given.
ExtratoDaComissao ConsultarComissao(Session &s, const FiltroDaComissao &f);

// The referrers with an effective order emitted in the period, as the list
// shows them: "007 - NICKNAME".
QStringList IndicadoresDoPeriodo(Session &s, const QDate &de, const QDate &ate);

// An order credit's new percentage: its amount becomes that share of the
// order total. A debit is refused.
void AlterarPercentual(Session &s, const LancamentoDaComissao &l, Currency percentual, const QString &usuario);

// The entry written by the payment dialog: a new one (autocod 0, company
// `cdemp`) or a change of `autocod`; the date becomes `hoje`.
struct PagamentoDaComissao
{
    qint64 autocod = 0;
    int cdemp = 0;
    qint64 cdcli = 0;
    int empcli = 0;
    std::optional<qint64> codindic;
    QDateTime hoje;
    Currency valor;
    QString historico, usuario, st;
    QString vendedor; // the name the receipt shows
};
// Writes the entry in one transaction and only then hands the receipt to
// `imprimir`: a failed write prints nothing. Refused (vx::Error) with a kind
// other than C or D, or a zero amount.
void ConfirmarPagamento(Session &s, const PagamentoDaComissao &p, const std::function<void(const QStringList &)> &imprimir);
void ExcluirLancamento(Session &s, qint64 autocod, int cdemp);

// The 25 lines of the dot-matrix receipt.
QStringList ReciboDaComissao(const PagamentoDaComissao &p, const QDateTime &emissao);

report::Document ImprimirExtratoDaComissao(const ExtratoDaComissao &e, const QString &cliente, const QString &periodo,
                                           const QDateTime &emissao);

} // namespace vx::sales::relatorios
