#pragma once

namespace vx {
class Session;
}

namespace vx::procedures {

// The database objects the procedures rely on, written for the session's
// engine and safe to run again: the number counters, the unique keys behind
// sale numbers (t_vendas.nrven_v), title instalments (t_rec nrtit + seqtit)
// and balances (t_saldoit cdemp + cditem + empitem), the balance triggers TG_INSERT_ITENS (a
// new product gets a zero balance in every company) and tgsaldoit (the
// moment of a balance's last change), and on PostgreSQL the function
// TiraZerosAEsq (SQLite connections register it themselves). Runs in one
// transaction; the schema migration calls it after the tables exist.
void InstalarObjetosDosProcedimentos(Session &session);

} // namespace vx::procedures
