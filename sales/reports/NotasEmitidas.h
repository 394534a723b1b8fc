#pragma once

#include "core/report/DisplayList.h"
#include "core/dm/ModeloPaginado.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace vx {
class Clock;
class Session;
}

// "Notas Fiscais Emitidas": the invoices the system issued (NF-e, NFC-e and
// the older printed ones), found by any mix of filters, paged from the
// database, with the totals of the whole filtered set in one aggregate
// statement; the receipt, protocol and key typed in by the user; and the
// cancellation and reactivation of an invoice in the database.
namespace vx::sales::relatorios::notas {

// Every filter of the consultation; an empty member adds no condition.
struct FiltroDasNotas
{
    std::optional<int> cdemp;         // issuing company
    std::optional<int> portador;      // a receivable of the invoice's sale has this bearer (bank code)
    QString usuario;                  // issuing user
    std::optional<int> transportador; // carrier
    QDate ini, fin;                   // period, each bound only when given
    bool peloEnvio = false;           // the period on the send date instead of the issue date
    std::optional<int> empcli;        // with cdcli: the customer of this register company
    std::optional<int> cdcli;
    std::optional<int> pedido;        // the sale the invoice came from
    std::optional<int> numnf;
    std::optional<int> vendedor;      // the salesperson of the invoice's sale
    QString status;                   // "C" cancelled, "A" not cancelled, empty: both
    QString tipo;                     // "NFE" model 55, "NFC" model 65, "NFI" or empty: all
    QString cfopDoItem;               // an item's CFOP begins with it
    QString entradaOuSaida;           // "S" or "E": the invoice's CFOP is an exit or entry one
    std::optional<int> cdfpg;         // payment condition
    std::optional<int> cditem;        // an item of the invoice is this product
    bool somenteEntregues = false;    // the sale's delivery kind is "O"
    bool comDiferencaNoReceber = false; // the sale's receivables differ from the invoice total
    bool foraDoEstado = false;        // the customer's state differs from estadoDaEmpresa
    QString estadoDaEmpresa;
    bool pendentes = false;           // neither cancelled nor sent
    int autocod = 0;                  // one invoice by its key (0: none)
};

// One listed invoice, with its customer's name and document and the status
// of the sale it came from.
struct NotaEmitida
{
    int autocod = 0, cdemp = 0, numnf = 0, nrven = 0, empven = 0, cdcli = 0, empcli = 0, cdtrs = 0, cdfpg = 0;
    QString serie, modelo, tipoNf, cfop, st, env, nrRecibo, nrProtocolo, idNota, cpfNfc, cdusu, usucanc, motivocanc,
        numof, obsnota, xml, decli, cnpjCpfCli;
    QDateTime emis, dtEnvio, dtcanc;
    Currency vlnf, vlpro, vldes, base, icms;
    QString statusVenda; // the sale's status_v ("C" cancelled)
    Currency peso;
    QString defpg;       // the payment condition's description
    std::optional<Currency> margem; // "Marg%" of its lines (MargemDaNota); none without lines

    bool Cancelada() const { return st.trimmed() == u'C'; }
    bool Enviada() const { return env.trimmed() == u'S'; }
    // The older printed invoices carry no receipt, protocol nor key.
    bool SemIdentificacaoFiscal() const { return tipoNf.trimmed().compare(u"NFi", Qt::CaseInsensitive) == 0; }
};

// The filtered set, paged by key in the order of issue date, number and
// model, then series descending; its totals in one aggregate statement with
// the same conditions (see TotaisDaLinha).
ConsultaPaginada ConsultaDasNotas(const FiltroDasNotas &filtro, bool emPrecoDeCusto);
// One row of the set as read.
NotaEmitida NotaDaLinha(const QVariantList &linha);
// Every invoice of the filtered set, read page after page (for a printout).
QList<NotaEmitida> LerTodasAsNotas(Session &sessao, const FiltroDasNotas &filtro, int tamanhoDaPagina = 500);
// One invoice by its key and company, as the consultation reads it.
std::optional<NotaEmitida> LerNota(Session &sessao, int autocod, int cdemp);

struct TotaisDasNotas
{
    qint64 qtde = 0;
    Currency entrada;    // CFOP beginning with 1, 2 or 3
    Currency canceladas;
    Currency saida;      // all, less the entries and the cancelled
    Currency produtos;   // not cancelled: products (at cost) or products less discount
    Currency basePF, basePJ; // not cancelled, customer document under 12 / over 13 characters
    Currency pisCofinsPF() const { return (basePF * Currency::fromDouble(0.0365)).roundedHalfAwayFromZero(2); }
    Currency pisCofinsPJ() const { return (basePJ * Currency::fromDouble(0.0365)).roundedHalfAwayFromZero(2); }
};

// The totals statement's single row.
TotaisDasNotas TotaisDaLinha(const QVariantList &linha);
// The totals of the whole filtered set, computed by the database.
TotaisDasNotas TotalizarNotas(Session &sessao, const FiltroDasNotas &filtro, bool emPrecoDeCusto);

// The payment conditions of the drop-down, "000 - description" by the
// description: with both dates, those of invoices issued in the period (and
// of company `cdemp` when given); else every one with a description.
QList<QPair<int, QString>> CondicoesDePagamento(Session &sessao, const QDate &ini, const QDate &fin,
                                                const std::optional<int> &cdemp);

// The carriers (cdtrs) of the invoices, in ascending order.
QList<int> TransportadoresDasNotas(Session &sessao);

// A typed access key: 44 digits whose last one is the modulus-11 digit of
// the first 43.
bool ChaveDeAcessoValida(const QString &chave);

// What the user typed for an invoice's authorisation.
struct DadosDaAutorizacao
{
    QString nrRecibo, nrProtocolo, idNota, cpfNfc;
    // "S" when both the protocol and the key are filled, else "N".
    QString Envio() const;
};

// Writes the receipt, protocol, key, consumer CPF and sent flag of invoice
// `lida`, only when the row still holds what was read (another terminal's
// change is refused with a message, nothing written). A key that is filled
// must pass ChaveDeAcessoValida.
void GravarDadosAutorizacao(Session &sessao, const NotaEmitida &lida, const DadosDaAutorizacao &novos);

// Who acts and when.
struct Operador
{
    QString usuario; // the user code of the status bar (usucanc)
    QString cdusu;   // the logged user's code (ususta)
};

// Cancels invoice `autocod` of `cdemp` in the database, in one transaction:
// the row ("C", the reason cut to 60, the server's time, the user), the
// invoiced quantities of its sale items given back (never below 0), and the
// open titles of the invoice whose sale is cancelled. Refuses a reason of
// blanks, an invoice already cancelled, and an invoice authorised by the
// tax authority (it is cancelled by its cancellation event, which registers
// the cancellation in the database once accepted).
void CancelarNota(Session &sessao, int autocod, int cdemp, const QString &motivo, const Operador &operador,
                  const Clock &relogio);

// Reactivates a cancelled invoice, in one transaction: its cancelled
// titles reopened, the invoiced quantities its items had taken back on the
// sale items, and the row active again (the cancellation's date, user and
// reason kept). Refuses an invoice that is not cancelled and one cancelled
// at the tax authority (it had an authorisation protocol).
void ReativarNota(Session &sessao, int autocod, int cdemp, const Operador &operador, const Clock &relogio);

// The printed listing of the invoices (A4 landscape): issue date, number,
// customer, total, payment, series, sale, CFOP, bases, ICMS, weight,
// discount, products, status and margin, with the count and the sums.
report::Document RelatorioDasNotasEmitidas(const QList<NotaEmitida> &notas, const QString &empresa,
                                           const QString &periodo, const QDateTime &emissao);

} // namespace vx::sales::relatorios::notas
