#pragma once

#include <QString>

namespace vx::registers {

// Who owns the work rows being edited: the logged user on one terminal. The
// work tables are shared by every terminal, so each screen keys its rows by
// this pair as well, and two terminals editing one customer's equipment or
// one order never see each other's rows.
struct SessaoDeTrabalho
{
    QString usuario;
    QString terminal;
};

} // namespace vx::registers
