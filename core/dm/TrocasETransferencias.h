#pragma once

#include "core/entities/TCabecalhoDaTransferencia.h"
#include "core/procedures/Parameters.h"

#include <QDateTime>
#include <QString>

namespace vx {

class Session;
class TCabTroca;
class TT_COMANDAIT;

// The header of a product exchange (stp_troca) from its record, made in
// the logged company `empresaLogada` (sent as @empven whatever the record's
// cdemp_v), in the caller's transaction; returns the exchange's sale number,
// under which its items are then written as sale items.
int GravaCabecalhoDaTroca(Session &session, const TCabTroca &troca, qint64 empresaLogada);

// One item of an order tab from its row's entity (stp_InserirItemDaComanda),
// in the caller's transaction; returns the key of the row written.
int GravaItemDaComanda(Session &session, const TT_COMANDAIT &item);

// A free text as plain single-line Latin-1 of at most `tamanho` characters:
// typographic quotes, dashes, bullet, ellipsis and no-break space become
// their plain forms, tab and line breaks a blank, anything else outside
// Latin-1's printable characters "?"; then trimmed and cut.
QString LimparTexto(const QString &texto, int tamanho);

// "AGRUPAMENTO DAS VENDAS: " + the list of grouped pre-sales without its
// last two characters + " )".
QString ObservacaoDoAgrupamento(const QString &peds);

// A grouped sale's item as the record holds it (stp_InsItsAgup's inputs);
// returns its register number. In the caller's transaction.
int GravarItemDoAgrupamento(Session &session, const procedures::Parameters &item);
// The grouped sale's observation (stp_InsObsAgup), in the caller's transaction.
void GravarObservacaoDoAgrupamento(Session &session, qint64 pedido, qint64 empresa, const QString &peds);

// Inserts the transfer, open ("A") and not yet received whatever the record
// says, from this computer (`host`), and returns the code the database gave
// that row.
qint64 InserirCabecalhoDatransferencia(Session &session, const TCabecalhoDaTransferencia &cabecalho,
                                       const QString &host);
// A transfer item (ittransf's inputs; obsit cleaned to 255); returns its
// register number. In the caller's transaction.
qint64 GravarItemDaTransferencia(Session &session, const procedures::Parameters &item);

} // namespace vx
