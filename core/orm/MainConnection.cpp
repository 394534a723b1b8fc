/*
 * Holds one replaceable session provider; MainConnection asks it on each call and uses
 * TSistemaControl's connection while none is set.
 */
#include "core/orm/MainConnection.h"

#include "core/db/Conexao.h"

namespace vx::orm {

namespace {
SessionProvider &provider()
{
    static SessionProvider p;
    return p;
}
} // namespace

void SetMainConnectionProvider(SessionProvider p)
{
    provider() = std::move(p);
}

Session &MainConnection()
{
    if (provider())
        return provider()();
    return TSistemaControl::GetInstance().Connect();
}

} // namespace vx::orm
