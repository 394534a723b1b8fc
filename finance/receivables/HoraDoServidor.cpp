/*
 * Asks the database for its clock with a one-value SELECT built from the session dialect's own
 * expression, and converts the answer to Qt types.
 */
#include "finance/receivables/HoraDoServidor.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

namespace vx::finance {

using namespace Qt::StringLiterals;
namespace sql = procedures::sql;

QDateTime AgoraNoServidor(Session &session)
{
    return sql::dateTime(session.scalar(u"SELECT "_s + session.dialect().now()));
}

QVariant AgoraNoServidorLigado(Session &session)
{
    return sql::bind(AgoraNoServidor(session));
}

QDate DataDoServidor(Session &session)
{
    // Converted as a full date-time first, then cut to its date.
    return sql::dateTime(session.scalar(u"SELECT "_s + session.dialect().today())).date();
}

} // namespace vx::finance
