#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace vx {
class Session;
}

namespace vx::registers {

// One row of a register as a box lists it: its key and its description,
// trimmed.
struct CodigoEDescricao
{
    int codigo = 0;
    QString descricao;

    bool operator==(const CodigoEDescricao &) const = default;
};

// The rows of a program-written query whose first column is the key and the
// second the description, in the query's order.
QList<CodigoEDescricao> LerCodigosEDescricoes(Session &session, const QString &sql, const QVariantList &valores = {});

} // namespace vx::registers
