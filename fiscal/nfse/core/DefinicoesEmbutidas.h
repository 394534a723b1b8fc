#pragma once

#include "core/util/IniFile.h"

#include <QString>
#include <QStringList>

namespace vx::nfse {

// The definitions of the city systems the program carries, one data file
// each under fiscal/nfse/providers/data/definicoes, compiled in so that a
// fresh install sends with an empty home. A file is named after the class
// that reads it; a class that fills in its version or services keeps "%1"
// placeholders in its file, and a class whose definition comes in parts
// names the part after a dot ("<class>.cabecalho").
//
// Every definition, carried or in the home, is read through Conferir: a
// line that is not blank, a comment (";" or "#"), a "[section]" or a
// "key=value" under a section is refused with the file and the line.
namespace DefinicoesEmbutidas {

// The text of the carried file `nome` (without ".ini"); one the program
// does not carry, or a malformed one, raises naming it.
QString Texto(const QString &nome);
// The names of the carried files, in order.
QStringList Nomes();
// Raises EVIVoNFSeException "<arquivo>, linha N: …" at the first line of
// `texto` that is not part of a definition.
void Conferir(const QString &arquivo, const QString &texto);
// `texto` checked by Conferir and read.
vx::IniFile Ler(const QString &arquivo, const QString &texto);

} // namespace DefinicoesEmbutidas

} // namespace vx::nfse
