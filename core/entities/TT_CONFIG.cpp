// The hand-written part of TT_CONFIG: the computed CODVENDAAVISTA getter. The class itself is generated from
// defs/T_CONFIG.def (vx_add_entities); this file expands the definition after its hooks.
#include "core/entities/TT_CONFIG.h"

#include "core/db/Session.h"
#include "core/orm/MainConnection.h"

namespace vx {

namespace {

// The code of the cash-sale payment condition is not taken from the row: it
// is the smallest condition whose description holds "A Vista" or "AVista",
// asked of the database on every read (0 when none).
QVariant queryCodVendaAVista(Session &session)
{
    const Dialect &d = session.dialect();
    const QString sql = QStringLiteral("SELECT MIN(cdfpg) FROM t_fpgto WHERE %1 OR %2")
                            .arg(d.ciLike(QStringLiteral("defpg"), QStringLiteral("?")),
                                 d.ciLike(QStringLiteral("defpg"), QStringLiteral("?")));
    const QVariant v = session.scalar(sql, {QStringLiteral("%A Vista%"), QStringLiteral("%AVista%")});
    return QVariant(v.isNull() ? 0 : v.toInt());
}

const orm::ColumnHooks codVendaAVista{nullptr, &queryCodVendaAVista};

} // namespace

int TT_CONFIG::CODVENDAAVISTA() const
{
    const QVariant v = queryCodVendaAVista(orm::MainConnection());
    // The getter stores what it read, as the original's did.
    const_cast<TT_CONFIG *>(this)->setField(c_CODVENDAAVISTA, v);
    return v.toInt();
}

#define VX_DEF_FILE "core/entities/defs/T_CONFIG.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
