#pragma once

#include "finance/receivables/Cheques.h"
#include "finance/receivables/LivroCaixa.h"

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// The working copy of one receivable title being settled, with its
// customer, carrier and the rates after their fallbacks (the title's, else
// the company's, else 0).
struct TituloParaBaixa
{
    int autocod = 0;
    int codemp = 0;
    int nrtit = 0;
    int seqtit = 0;
    int codcli = 0;
    int empcli = 0;
    int codpor = 0;
    QDate ventit;
    Currency valtit, pctit, custas, vldesc, jurdia, mulven;
    QString statit, obstit, numnf, nossonum;
    int codred = 0;
    QString jurosPorPeriodo;
    int periodo = 0;
    QString decli, cnpjcpf, deban;
    Currency txEmisbol;
};

// The open title of a company with that number and instalment, or none.
std::optional<TituloParaBaixa> TituloPorNumero(Session &session, int cdemp, int nrtit, int seqtit);
// The title of that key and company, or none.
std::optional<TituloParaBaixa> TituloPorChave(Session &session, int autocod, int codemp);
// The open titles of any company whose bank number holds the text.
QList<TituloParaBaixa> TitulosPorNossoNumero(Session &session, const QString &texto);

// What the screen shows for a settlement date: the signed days from the
// due date, and the charges of the amount-due rule (nothing before the due
// date; each charge rounded once to cents).
struct CalculoDaBaixa
{
    qint64 dias = 0;
    Currency juros;
    Currency multa;
    Currency total;
};
CalculoDaBaixa CalcularBaixa(const TituloParaBaixa &titulo, const QDate &dataDaBaixa);

// The daily rate that gives `juros` on `valtit` over `dias` days of delay
// (juros × 100 ÷ (dias × valtit), to four decimals); none when the title
// has no value or no delay.
std::optional<Currency> TaxaDiariaDosJuros(Currency juros, Currency valtit, int dias);
// The rate of the title that gives the interest typed, `dias` days late:
// per day, or per whole period when the title charges by period (as its
// interest is worked out, so the amount typed is the amount shown); none
// when the title has no value or not a day or a whole period has run.
std::optional<Currency> TaxaDosJurosDigitados(const TituloParaBaixa &titulo, Currency juros, int dias);

// The date a settlement starts with: the base date handed over when the
// title falls due on or before it, else today.
QDate DataInicialDaBaixa(const QDate &ventit, const QDate &dataBase, const QDate &hoje);

// A settlement date further back than the configuration allows
// (DIASBAIXARCONTAS above 0) becomes today less that many days for a user
// who is not an administrator; `limitada` tells it happened.
QDate LimitarDataDaBaixa(const QDate &data, const QDate &hoje, int diasPermitidos, bool administrador,
                         bool *limitada = nullptr);

// The accounts the postings go to (t_config); 0 or less = not configured.
struct ContasDaBaixaDoTitulo
{
    int juros = 0;   // CTAJUROSREC
    int multa = 0;   // CTAMULTASREC
    int custas = 0;  // CTCUSTASREC
    int taxaDoBoleto = 0; // CTATXEMISBOL
};
ContasDaBaixaDoTitulo LerContasDaBaixa(Session &session);

// One settlement as the user confirmed it.
struct PedidoDeBaixa
{
    TituloParaBaixa titulo;
    QDate dataDaBaixa;
    Currency recebido;
    // The charges as the boxes hold them (typed amounts included), in
    // cents as the cash book takes them; the title is written with its own
    // costs and discount (`titulo.custas`, `titulo.vldesc`).
    Currency juros, multa, custas, desconto;
    CalculoDaBaixa calculo;   // the amount due the screen showed
    int cdtpg = 0;
    int portador = 0;         // the carrier credited (PortBaixa)
    QString historico;        // the screen's caption (the customer's name)
    bool lancarNoCaixa = true;
    // The cheques of a payment type that asks for them, entered in mode 2.
    QList<ChequeRecebido> cheques;
};

// Who settles.
struct AutorDaBaixa
{
    int cdemp = 0;           // the logged company
    QString usuario;         // upper case
    bool administrador = false;
};

// The cash-book entries of a settlement (t_fluxocx, "R"): the principal, the
// interest with the discount's debit, the fine, the costs, and always the
// carrier's boleto fee. Every part that goes to a configured account is
// taken out of the principal and no other, so the entries add up to the
// amount received; the discount is debited on the interest account only
// when the interest covers it (the principal then keeps it). A payment type
// with `peddoc` "S", a declined posting, or cheques already booked leave
// only the fee.
QList<LancamentoNoCaixa> LancamentosDaBaixa(const PedidoDeBaixa &pedido, const ContasDaBaixaDoTitulo &contas,
                                            bool peddoc, bool chequesLancados, const AutorDaBaixa &autor);

struct BaixaFeita
{
    qint64 recibo = 0;       // t_recb.autocod of the settlement
    QString statit;          // the title's status after it
    QList<qint64> lancamentos;
};

// Refusals before anything is written, in the screen's order (the
// confirmation question comes between the second and the third).
void ValidarDataEValor(const PedidoDeBaixa &pedido, const QDate &hoje);
// The title needs an account; with NEGABXTITUTRAEMP "S" a title of another
// company is refused.
void ValidarTituloDaBaixa(Session &session, const PedidoDeBaixa &pedido, const AutorDaBaixa &autor);

// Writes the settlement in one transaction: the cheques with their credits,
// the t_recb row (numbered by its own key), the title (pctit raised by the
// amount; refused when another terminal settled or changed it since it
// was read) and the cash-book entries. A failure leaves nothing.
BaixaFeita GravarBaixa(Session &session, const PedidoDeBaixa &pedido, const AutorDaBaixa &autor,
                       const QDateTime &agora);

} // namespace vx::finance
