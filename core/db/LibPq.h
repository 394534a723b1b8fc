#pragma once

#include "core/util/OnDemandLibrary.h"

#include <libpq-fe.h>

namespace vx {

// The functions of libpq the program calls, through the library opened when
// the first PostgreSQL connection is made: a shop on the embedded SQLite
// database never loads it. Members bear the C functions' names, so a call
// reads `libpq().PQexec(conn, sql)`.
#define VX_LIBPQ_FUNCTIONS(X) \
    X(PQbackendPID) X(PQcancel) X(PQclear) X(PQcmdStatus) X(PQcmdTuples) X(PQconnectPoll) \
    X(PQconnectStartParams) X(PQconnectionNeedsPassword) X(PQconsumeInput) X(PQdescribePrepared) \
    X(PQencryptPasswordConn) X(PQenterPipelineMode) X(PQerrorMessage) X(PQexec) X(PQexecParams) \
    X(PQexecPrepared) X(PQexitPipelineMode) X(PQfformat) X(PQfinish) X(PQflush) X(PQfmod) X(PQfname) \
    X(PQfreeCancel) X(PQfreemem) X(PQfsize) X(PQftype) X(PQgetCancel) X(PQgetResult) X(PQgetisnull) \
    X(PQgetlength) X(PQgetvalue) X(PQisBusy) X(PQnfields) X(PQnparams) X(PQntuples) X(PQparameterStatus) \
    X(PQparamtype) X(PQpipelineStatus) X(PQpipelineSync) X(PQprepare) X(PQresultErrorField) \
    X(PQresultErrorMessage) X(PQresultStatus) X(PQsendDescribePrepared) X(PQsendFlushRequest) \
    X(PQsendPrepare) X(PQsendQuery) X(PQsendQueryParams) X(PQsendQueryPrepared) X(PQserverVersion) \
    X(PQsetErrorVerbosity) X(PQsetNoticeProcessor) X(PQsetNoticeReceiver) X(PQsetnonblocking) X(PQsocket) X(PQstatus) \
    X(PQtransactionStatus) X(PQunescapeBytea)

struct LibPq
{
    explicit LibPq(const OnDemandLibrary &library) { VX_LIBPQ_FUNCTIONS(VX_ON_DEMAND_RESOLVE) }
    VX_LIBPQ_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

// libpq, opened once per process; throws Error naming the library when it
// cannot be loaded.
const LibPq &libpq();

} // namespace vx
