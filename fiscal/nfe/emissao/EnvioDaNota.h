#pragma once

#include "core/util/VendrixForward.h"
#include "fiscal/nfe/envio/TitulosDaNota.h"

#include <QString>

namespace vx::nfe {

class DeclaracoesDaNota;

// The receivable titles of a recorded invoice that still stand.
struct TitulosDaNotaExistentes
{
    int abertos = 0;
    int quitados = 0;
    bool nenhum() const { return abertos == 0 && quitados == 0; }
};

// The rules of the invoice screen's send that write before the document
// goes out: the re-billing and the import declarations, each in one
// transaction.
namespace EnvioDaNota {

TitulosDaNotaExistentes TitulosExistentes(Session &session, const TT_NFS &nota);

// The invoice billed again in its current payment condition: its open
// titles cancelled ("CANCELADA NA EMISSÃO DA NOTA FISCAL '…'  SÉRIE: '…'"),
// the new ones created, and the invoice's condition stored, all in one
// transaction; a failure leaves the old titles and raises. The number of
// instalments.
int RefazerFaturamento(Session &session, const DadosDosTitulosDaNota &dados, const Clock &relogio);

// The import declarations of the invoice: each one with a number is tied to
// the invoice and updated by its key, or inserted when it has none yet (its
// new key kept in `declaracoes`), in one transaction.
void GravarDeclaracoes(Session &session, DeclaracoesDaNota &declaracoes, const TT_NFS &nota);

// An invoice reopened by its order (not "nf" + number) must still cover
// the order's total; the message when it does not, else empty.
QString ConferirTotal(const QString &edit1, bool conferir, Currency totalDaNota, Currency icmssu, Currency totalDoPedido,
                      Currency frete, Currency despesas);

} // namespace EnvioDaNota
} // namespace vx::nfe
