#pragma once

#include "core/orm/Unificacao.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::finance {

using RegistroUnificavel = orm::RegistroUnificavel;
// Every account by description; every payment type by description; every
// payment condition by description, shown as "000 - name".
QList<RegistroUnificavel> ContasUnificaveis(Session &session);
QList<RegistroUnificavel> TiposUnificaveis(Session &session);
QList<RegistroUnificavel> CondicoesUnificaveis(Session &session);

// Each merges the origin into the destination through every column marked
// with the key (titles, settlements, cash book, registers, configuration
// and so on), deletes the origin, in one transaction; equal codes or a
// missing destination are refused. Accounts must be of the same kind
// (revenue or expense, analytic or summing). Rows of sales and titles that
// move get their change stamp, the server's moment (`agora`, the
// terminal's clock, is not read).
void UnificarContas(Session &session, int origem, int destino, const QDateTime &agora);
void UnificarTiposDePagamento(Session &session, int origem, int destino, const QDateTime &agora);
// The origin's instalment plan goes with it.
void UnificarCondicoesDePagamento(Session &session, int origem, int destino, const QDateTime &agora);

} // namespace vx::finance
