#pragma once

#include <QString>

namespace vx {
class Session;
}

namespace vx::nfe {

// The number of a new invoice of a company, model and series. One counter
// per (company, model, series), advanced inside the writing transaction:
// never below the company's last number (ULTNFEMP for model 55, ULTNFC for
// 65) nor below the highest number already stored in that model and
// series, so a number typed into the company's register or an invoice
// written by another path is never handed out again. The unique key on
// T_NFS (CDEMP, MODELO, SERIE, NUMNF) is the backstop. Must run inside a
// transaction; a rollback gives the number back.
namespace NumeracaoDaNota {

qint64 Proximo(Session &session, int cdemp, int modelo, const QString &serie, qint64 ultimaDaEmpresa);

// The company's last number follows the one just taken (never goes back).
void AtualizarUltimaDaEmpresa(Session &session, int cdemp, int modelo, qint64 numero);

} // namespace NumeracaoDaNota
} // namespace vx::nfe
