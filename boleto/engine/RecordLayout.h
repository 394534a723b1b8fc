#pragma once

#include "core/util/RecordLayout.h"

#include <QStringList>

namespace vx::boleto {

// The field-table kit is shared with the other fixed-width files.
using vx::CampoDeRegistro;
using vx::formatarCampo;
using vx::Formato;
using vx::Preenchimento;
using vx::RecordLayout;
using vx::Valores;
using vx::ValoresEmOrdem;

// The field tables of every bank, by "<bank>-<layout>-<record>". Registered
// once at start-up by the bank family; asking for a table that is not there
// is a programming error reported as vx::Error.
namespace Layouts {
// `comprimento` 0: the layout of the name gives it (240 or 400); a bank
// whose row declares a longer record passes that length.
void registrar(const QString &nome, const QString &texto, int comprimento = 0);
bool existe(const QString &nome);
// Every table registered, by name.
QStringList nomes();
const RecordLayout &obter(const QString &nome);
} // namespace Layouts

} // namespace vx::boleto
