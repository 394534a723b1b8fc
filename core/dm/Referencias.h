#pragma once

#include "core/orm/TableDef.h"
#include "core/orm/Unificacao.h"

#include <QList>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace vx {

class Dialect;
class Session;

// The refusal of removing a row that a column of another register still
// holds.
inline constexpr char16_t MensagemRegistroEmUso[] =
    u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!";

// Every table of the database as the schema defines it for the engine.
QList<const orm::TableDef *> TabelasDoBanco(const Dialect &dialect);

// The columns of the database's tables whose reference mark names the key
// `tabela`.`coluna` (ignoring case), as the table definitions mark them.
QList<orm::ColumnRef> ReferenciasA(const Dialect &dialect, QStringView tabela, QStringView coluna);

// The first of those columns (in their order) that holds `valor`, leaving
// out `exceto` (the rows removed together with the key's own, such as a
// condition's instalment plan); none when no row holds it. One statement,
// each column compared as the type it has. Run it in the transaction that
// removes the row.
std::optional<orm::ColumnRef> ReferenciaEmUso(Session &session, QStringView tabela, QStringView coluna,
                                              const QVariant &valor, const QList<orm::ColumnRef> &exceto = {});

// Throws Error(MensagemRegistroEmUso) when ReferenciaEmUso finds a column
// that holds `valor`.
void ExigirRegistroSemUso(Session &session, QStringView tabela, QStringView coluna, const QVariant &valor,
                          const QList<orm::ColumnRef> &exceto = {});

// Merges one register's row into another by every column whose reference
// mark names its key (orm::unify over the database's tables): the origin's
// rows move, the origin goes, all in one transaction.
using UnificacaoFeita = orm::UnificationResult;
UnificacaoFeita UnificarRegistros(Session &session, const orm::Unification &unificacao);

} // namespace vx
