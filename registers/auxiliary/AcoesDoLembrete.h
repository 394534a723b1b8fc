#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::shell {
struct LembreteEmAtraso;
}

namespace vx::registers {

// What the reminder window does with the item shown. An item is a customer
// call (kind "A", t_ligcli by autocod) or a contact (kind "L", t_contato by
// cdcont), always together with its company.
namespace AcoesDoLembrete {

// The memo's lines: the three subject lines trimmed, each split at ";",
// empty pieces dropped.
QStringList LinhasDoMemo(const shell::LembreteEmAtraso &item);

// "Adiar", in one statement from the row's values before it: the first
// three postponements bring the item back after 15, 10 and 5 minutes; the
// fourth resets the count and clears the postponed moment, so the item is
// due again at its scheduled time.
void Adiar(Session &session, const QString &tp, int cod, int emp, const QDateTime &agora);

// The names "Executar" offers: the technicians alphabetically, or, when
// there are none, the active salespeople counted in billing, by code.
QStringList Operadores(Session &session);

// The item handed to `operador`: due again for everyone in one hour, its
// count reset.
void Entregar(Session &session, const QString &tp, int cod, int emp, const QString &operador, const QDateTime &agora);

} // namespace AcoesDoLembrete
} // namespace vx::registers
