#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace vx::test {

// True when the first element of `xml` is in `ns`.
bool RaizNoNamespace(const QString &xml, const QString &ns);

// What an ABRASF 1.00 city answers to a request it took: the batch's
// protocol, the situation, the batch's and the RPS's notes (from the RPS of
// the last send, numbered 1001, 1002, ...), the note query and the
// cancellation confirmation, each valid under the 1.00 schema. Empty for an
// operation the layout does not have.
std::optional<QByteArray> RespostaDoLeiaute1(const QString &operacao, const QString &dados,
                                             const QList<QPair<QString, QString>> &recebidos, const QString &situacao);

} // namespace vx::test
