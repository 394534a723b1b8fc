#pragma once

#include "core/db/CodigoEDescricao.h"

namespace vx::registers {

// The registers' boxes list a code table's rows with their descriptions
// trimmed.
using CodigoEDescricao = vx::CodigoEDescricao;

inline QList<CodigoEDescricao> LerCodigosEDescricoes(Session &session, const QString &sql, const QVariantList &valores = {})
{
    return vx::LerCodigosEDescricoes(session, sql, valores, DescricaoLida::Aparada);
}

} // namespace vx::registers
