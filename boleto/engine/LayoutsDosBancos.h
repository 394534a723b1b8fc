#pragma once

#include "core/util/RecordLayout.h"

#include <QStringList>

#include <functional>
#include <utility>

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
// is a programming error reported as vx::Error. Safe to read from any thread
// once registered.
namespace Layouts {
// `comprimento` 0: the layout of the name gives it (240 or 400); a bank
// whose row declares a longer record passes that length.
void registrar(const QString &nome, const QString &texto, int comprimento = 0);
// The same, with the text and length worked out the first time the table is
// asked for: the family has a hundred tables and most runs of the program
// read a few of them or none, so the start does not read them all.
using Preparo = std::function<std::pair<QString, int>()>;
void registrarAoUsar(const QString &nome, Preparo preparo);
bool existe(const QString &nome);
// A table may be declared over another one: its first line "base<TAB><name>"
// names the table it starts from, and its fields replace the base's fields
// they cover (a field may cover several, never part of one) or follow them.
// The base named by `texto`, empty when it stands alone.
QString baseDe(const QString &texto);
// The whole table: `textoDaBase` with the fields of `texto` put in.
QString sobreBase(const QString &nome, const QString &texto, const QString &textoDaBase);
// Every table registered, by name.
QStringList nomes();
const RecordLayout &obter(const QString &nome);
// The table of `registro` for a bank whose row names the prefixes
// `registros` ("athena,bradesco"): the first prefix that has it, then the
// "default" one.
const RecordLayout &doBanco(const QString &registros, const QString &layout, const QString &registro);
} // namespace Layouts

} // namespace vx::boleto
