#pragma once

#include <QDateTime>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::finance {

// The day's summary of one register opening as receipt text, in the
// receipt printers' tag language: the takings per payment type (sales not
// cancelled, of salespeople who count in billing), the opening balance,
// credits, loose entries and exits, the withdrawals and supplies, and the
// cash that should be in the drawer. vx::Error when the opening is not
// found.
QStringList ResumoDoCaixaEmTexto(Session &session, int codabe, int codemp, const QDateTime &agora);

} // namespace vx::finance
