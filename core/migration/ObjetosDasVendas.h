#pragma once

#include "core/db/Dialect.h"

#include <QStringList>

namespace vx {

// The objects the sale and stock services rely on besides tables and
// indexes, written for the engine and safe to run again: the number
// counters (Counters), the balance triggers TG_INSERT_ITENS (a new product
// gets a zero balance in every company that has none of it yet) and
// tgsaldoit (the moment a statement last changed a balance; rows written by
// another trigger are left unstamped), and on PostgreSQL the
// function TiraZerosAEsq (SQLite connections register it themselves). The
// unique keys behind sale, title and balance numbers are indexes of the
// schema (EsquemaBase::Indices).
QStringList CriarObjetosDasVendas(const Dialect &dialect);

} // namespace vx
