#pragma once

#include "core/db/ConnectionInfo.h"

#include <QString>

namespace vx {

// What a shop can act on when the database cannot be opened: in Portuguese,
// which server, port and database were tried and what to check there. The
// driver's own text is not part of it; it goes beside it as the detail.
// `codigoDoServidor` is the server's SQLSTATE of the refusal ("28P01" a
// password refused or missing, "28000" a login refused, "3D000" no such
// database), empty when the server was not reached.
QString MensagemDaFalhaDeConexao(const TVendrixDbConnectionInfo &info, const QString &codigoDoServidor);

// The settings of a connection as the failure log shows them:
// Server="…" Database="…" Port="…" Driver="…" User="…" (never the password).
QString DescricaoDaConexao(const TVendrixDbConnectionInfo &info);

} // namespace vx
