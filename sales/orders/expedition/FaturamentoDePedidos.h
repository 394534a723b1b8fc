#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

// Invoicing of a sales order: its instalments turned into receivable titles
// of one new title number, in one transaction.
namespace vx::sales::expedicao {

// The order as the invoicing screen shows it: only an order of the company
// that is not cancelled.
struct PedidoParaFaturar
{
    qint64 autocod = 0, nrven = 0;
    int cdemp = 0, cdcli = 0, empcli = 0, cdven = 0, cdfpg = 0;
    QDateTime emissao;
    QString cliente, condicao, pedidoCompra, usuario;
    Currency peso, total;
    Currency jaFaturado;  // "Total Faturado": its own titles that are not cancelled
    int ultimaSequencia = 0;
    Currency restante() const { return total - jaFaturado; }
};

// One title already issued for the order (the upper grid).
struct TituloDoPedido
{
    int nrtit = 0, seqtit = 0;
    QString numnf, nossonum, numof, codpor, statit;
    QDateTime dtreg, ventit;
    Currency valtit;
};

// One instalment to write (the lower grid).
struct ParcelaDoFaturamento
{
    int seq = 0;
    QDateTime emissao;
    QDate vencimento;
    Currency valor, jurdia, multa;
    QString nossonum;
};

// The order of that number and company; "Pedido Inválido!" when there is
// none, it is cancelled or of another company.
PedidoParaFaturar LerPedidoParaFaturar(Session &s, qint64 nrven, int cdemp);
// The titles not cancelled of the order (number and company).
QList<TituloDoPedido> TitulosDoPedido(Session &s, qint64 nrven, int cdemp);

// The instalment rows of a payment condition (days and percentage, in the
// order of the instalment number) and the reduced account of the condition.
struct CondicaoDePagamento
{
    int cdfpg = 0;
    int codred = 0; // the account its titles are booked to
    struct Parcela
    {
        int dias = 0;
        Currency percentual;
    };
    QList<Parcela> parcelas;
};
CondicaoDePagamento LerCondicao(Session &s, int cdfpg);

// Percentages of `valor` rounded to cents; the last instalment takes what
// the others leave, so the instalments add up to `valor` exactly.
QList<Currency> RatearPorPercentual(Currency valor, const QList<Currency> &percentuais);
// `valor` in `n` equal instalments of whole cents, the last taking the remainder.
QList<Currency> RatearEmParcelas(Currency valor, int n);

// Instalments from the condition: due `base` + the row's days (today for the
// condition's own list, the order's emission for a plan without first due
// date); a condition without instalment rows gives one of the whole value
// due on `base`.
QList<ParcelaDoFaturamento> ParcelasDaCondicao(const CondicaoDePagamento &c, Currency valor, const QDateTime &emissao,
                                               const QDate &base, Currency jurdia, Currency multa);
// `n` instalments (1 to 64), the first due on `primeiro`, every `intervalo` days.
QList<ParcelaDoFaturamento> ParcelasPorPlano(Currency valor, int n, const QDate &primeiro, int intervalo,
                                             const QDateTime &emissao, Currency jurdia, Currency multa);

// The banks under "Portador", by name.
QStringList NomesDosBancos(Session &s);
// Whether the manufacturing order exists in t_ofs.
bool OrdemDeFabricacaoExiste(Session &s, const QString &numof);

struct FaturamentoParaGravar
{
    qint64 nrven = 0;
    int cdemp = 0;        // the logged company, also the order's
    int cdfpg = 0;        // the condition on screen
    Currency valor;       // "Valor Faturar"
    QString portador;     // the bank's name
    QString notaFiscal;   // "Nota Fiscal" as typed
    QString numof;        // "O.F"; blank or the empty mask: none
    QString usuario;
    QString ip;           // the terminal's address, kept on the stock movements
    QDate hoje;
    QDateTime agora;      // when the order becomes effective (blank: the start of `hoje`)
    QList<ParcelaDoFaturamento> parcelas;
};

// "Confirmar", in one transaction with the order locked: refuses a value
// above what remains to invoice, instalments that do not add up to the
// value, a value above zero without instalments, and a missing bank; writes
// one title per instalment under one new title number from the counter, the
// condition and the invoice number on the order, and the order on the
// invoice found. The confirmation that bills what remained makes the open
// order effective and takes its goods out of stock. Returns the title
// number (0 when no title was written).
int ConfirmarFaturamento(Session &s, const FaturamentoParaGravar &f);

// "F2": the order of that number and company takes the customer (and the
// customer's company).
void TrocarClienteDoPedido(Session &s, qint64 nrven, int cdemp, int cdcli, int empcli, const QDateTime &agora);
// The note number edited on an issued title.
void GravarNotaDoTitulo(Session &s, int nrtit, int seqtit, const QString &nota, const QDateTime &agora);

} // namespace vx::sales::expedicao
