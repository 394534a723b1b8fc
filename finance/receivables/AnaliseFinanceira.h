#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// ---- Trial balance -------------------------------------------------------

// One account of the trial balance. VALOR is the account's cash-book net of
// the period (credits positive, debits negative; transfer entries left out);
// a synthetic account holds the sum of the accounts below it.
struct LinhaDoBalancete
{
    int codred = 0;
    QString codcta, decta, tipo, classe, debcred;
    bool custOp = false, restrita = false;
    Currency valor;
    // The description indented by depth (0, 2, 4, 6 or 8 blanks).
    QString descricaoIndentada() const;
    // 0 for "A" up to 4 for "E".
    int profundidade() const;
};

struct Balancete
{
    QList<LinhaDoBalancete> linhas;
    Currency custoOperacional; // analytic operational-cost accounts
    Currency restrita;         // analytic restricted accounts
    Currency totalReceita;     // top-level synthetic revenue accounts
    Currency totalDespesa;     // top-level synthetic expense accounts
};

// The trial balance computed for this request alone: every account of the
// chart (or of the subtree of `codconta`), in code order, for company
// `cdemp` (0: all), entries from `ini` to the end of `fin`. Nothing is kept
// in a shared table, so two terminals asking at once cannot disturb each
// other. `tipoCons` "A" totals the cash book (credits less debits,
// transfers left out, every account listed); "B" what is still open on the
// payable titles falling due in the period (valtit − pctit), "C" what was
// paid on payables in the period (t_pagb by settlement date, in the
// company where each was paid), both listing only the accounts that carry
// an amount. For every kind, over the whole chart an amount whose account
// has no code, is not in the chart or is none gets an analytic row of its
// own (for "A" on the side its net gives when the chart gives none), an
// amount booked on a synthetic account itself an analytic row one level
// below it, and a chosen account without a code is listed alone (for "B" 2,
// which the payables query sends when no account is chosen, means the whole
// chart).
Balancete STP_RELCONTA(Session &session, int cdemp, const QString &tipoCons, int codconta, const QDate &ini,
                       const QDate &fin);

// "Custo Operacional: " as shown: the cost with its sign inverted and its
// share of the revenue, "0,00" when there is no cost or no revenue.
QString TextoDoCustoOperacional(const Balancete &b);
// "Conta Restrita: ": the restricted total with its sign inverted.
QString TextoDaContaRestrita(const Balancete &b);

// ---- Account statement ---------------------------------------------------

struct FiltroDoExtrato
{
    int cdemp = 0;
    std::optional<int> conta;  // the account and, for a synthetic one, all below it
    std::optional<QDate> ini, fin;
    QString documento;         // contained in numdoc
    QString historico;         // a leading blank: contained; else the start of histo
    int codpor = 0;
    // The entries of transfers between carriers listed too (never totalled).
    bool comTransferencias = false;
};
struct LinhaDoExtrato
{
    QDateTime datalan;
    QString codusu, numdoc, histo, deban, detpg, status, transfsn;
    Currency valor;
};
struct Extrato
{
    QList<LinhaDoExtrato> linhas;
    Currency creditos, debitos;
    Currency saldo() const { return creditos - debitos; }
};
// The cash-book entries of the period up to the end of the last day, by
// date and history, without the entries of transfer accounts; the entries
// of transfers between carriers are left out unless `comTransferencias`,
// and never counted in the credits and debits. An account that does not
// exist lists nothing.
Extrato ConsultarExtrato(Session &session, const FiltroDoExtrato &filtro);

// ---- Cash flow -----------------------------------------------------------

struct FiltroDoFluxo
{
    int cdemp = 0;        // 0: all companies
    QDate ini, fin;
    bool consolidado = true;
    QDate hoje;           // the server's date
    // Every date a title (not cancelled) falls due on is a row of its own,
    // zeros where nothing was paid, received or taken that day.
    bool diasDosVencimentos = false;
    // Every cash-money credit counts in "Avulso", also one written without a
    // history; otherwise only credits that carry one (the analysis page's
    // rule, where the register's entries without a history stay out).
    bool creditosSemHistorico = false;
};
// One day, or one month (then `data` is the month's first day).
struct LinhaDoFluxo
{
    QDate data;
    Currency aReceber, aPagar, aVista, saldo, acumulado;
};
struct FluxoDeCaixa
{
    QList<LinhaDoFluxo> linhas;
    Currency creditos() const;  // receivables + cash
    Currency debitos() const;   // payables
};
// Day by day: consolidated, what was settled (receivable and payable
// settlements, the cash-money entries of the cash book); forecast, from
// today on the open titles falling due are added and a later day's cash is
// the average of the 31 days up to today over 30, each company's in cents,
// added. The running balance follows the company choice.
FluxoDeCaixa FluxoDiario(Session &session, const FiltroDoFluxo &filtro);
// The days added up by month; the running balance of a month is that of
// the period up to its end.
FluxoDeCaixa FluxoMensal(Session &session, const FiltroDoFluxo &filtro);
// "Jan" … "Dez".
QString MesDoFluxo(int mes);

// ---- Day detail ----------------------------------------------------------

enum class ModoDoDetalhe { RVencer, RQuitados, PVencer, PQuitadas, Avulso };
struct LinhaDoDetalhe
{
    int chave = 0, empresa = 0;
    QString descricao, titulo, parcela;
    Currency valor;
    QDate vencimento;
};
// The rows behind one figure of a day (all companies).
QList<LinhaDoDetalhe> DetalheDoDia(Session &session, ModoDoDetalhe modo, const QDate &dia);
// Total of the rows; in "Avulso" debits ("D") subtract.
Currency TotalDoDetalhe(ModoDoDetalhe modo, const QList<LinhaDoDetalhe> &linhas);
// The window caption and the total's label of each mode.
QString TituloDoDetalhe(ModoDoDetalhe modo);
QString RotuloDoTotal(ModoDoDetalhe modo);
// The right (menu item) that lets a user move dates in the mode.
QString DireitoDoDetalhe(ModoDoDetalhe modo);
// Moves the row's date to `novaData` (for "RVencer" the status moment too).
void AlterarDataDoDetalhe(Session &session, ModoDoDetalhe modo, const LinhaDoDetalhe &linha, const QDate &novaData);

} // namespace vx::finance
