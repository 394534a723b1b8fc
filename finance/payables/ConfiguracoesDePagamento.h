#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// One payment type (t_tpgto) as the counter, the register, the orders and
// the settlements read it. Flags are "yes" only when stored "S", except
// `ativo`, which only "N" turns off.
struct TipoDePagamento
{
    int cdtpg = 0;
    QString detpg;
    int codred = 0;        // credit account
    int ctataxa = 0;       // account of the fee
    int fortaxa = 0;       // carrier holding the type's money
    QString cdclicart;     // customer of the card receivables
    // Days between card receivables; none (stored empty), which the counter
    // reads as its 30 days.
    std::optional<int> intdiascart;
    Currency taxaAdm;      // card fee, percent
    // Largest discount, percent; none (stored empty) sets no limit, as the
    // sales screens read it.
    std::optional<Currency> descMax;
    QString codimpfiscal;  // "DINHEIRO", "CHEQUE", "CARTAO", "BOLETO", "OUTROS"
    QString tipo;          // "Débito", "Crédito", "Nenhum"
    QString dupPorParcCnd; // "P" by the order's condition, "C" by the card's instalments
    int cdfor = 0;         // card operator
    int empfor = 0;
    bool quitpg = false;    // raises receivable titles
    bool naocomis = false;  // no commission
    bool complcheq = false; // settling opens the cheque entry
    bool negadesc = false;  // refuses any discount
    bool lancacx = false;   // offered on settlements and cash-book entries
    bool pedesenha = false;
    bool promosn = false;
    bool comrecsn = false;
    bool peddoc = false;    // a settlement writes no cash-book entry
    bool tef = false;
    bool pix = false;
    bool ativo = true;
};

// One instalment of a condition's plan (t_fpgto2).
struct ParcelaDaCondicao
{
    int diasVencto = 0;
    Currency percParc;
    Currency acreFin;
    // The days were never set (NULL): the production control and the
    // representative's quote leave such a row out, the other readers count
    // it from day 0, so it is written back as it was.
    bool diasNulos = false;
    friend bool operator==(const ParcelaDaCondicao &, const ParcelaDaCondicao &) = default;
};

// One payment condition (t_fpgto) with its plan ordered by days.
struct CondicaoDePagamento
{
    int cdfpg = 0;
    QString defpg;
    int codred = 0;
    int codtab = 0;
    bool restrv = false;    // takes the goods out of stock when the order is taken
    bool dispBloq = false;  // may be offered to a blocked customer
    bool dispven = false;   // purchase orders only
    QString impExpsn = QStringLiteral("N"); // dispatch print: "N", "P" or "C"
    bool ativo = true;
    QList<ParcelaDaCondicao> plano;
    // A condition without instalments is paid at once.
    bool semParcelas() const { return plano.isEmpty(); }
};

// The payment settings other areas read.
namespace ConfiguracoesDePagamento {

// The types not turned off, ordered by description.
QList<TipoDePagamento> TiposAtivos(Session &session);
// The active types offered on settlements and cash-book entries (lancacx).
QList<TipoDePagamento> TiposDoLivroCaixa(Session &session);
std::optional<TipoDePagamento> Tipo(Session &session, int cdtpg);
std::optional<CondicaoDePagamento> Condicao(Session &session, int cdfpg);
// The instalments of a condition ordered by days (then by their order).
QList<ParcelaDaCondicao> Plano(Session &session, int cdfpg);
// The conditions a sale may offer (not purchase-only, not turned off),
// ordered by description; to a blocked customer only those allowed for
// blocked customers or without instalments.
QList<CondicaoDePagamento> CondicoesDeVenda(Session &session, bool clienteBloqueado = false);
// The cash-sale condition: the lowest code whose description holds "A Vista"
// or "AVista" (case ignored), 0 when none.
int CondicaoAVista(Session &session);
// The configuration's cash payment type (t_config.CODDIN), 0 when not set.
int TipoDinheiro(Session &session);
// The configuration's cheque payment type (t_config.CODCHE), 0 when not set.
int TipoCheque(Session &session);

} // namespace ConfiguracoesDePagamento

} // namespace vx::finance
