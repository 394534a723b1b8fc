#pragma once

#include "core/util/IniFile.h"

#include <QString>

namespace vx::nfse {

struct LinhaDoProvedor;

// Where the program takes the definitions of the city systems' providers
// from (the INI text each provider reads: [Geral], [Assinar] and one section
// per message). The program ships one for every class; a file in the home,
// one per class, adds or replaces it, so a city system's change of
// namespace or action is a file, not a build.
namespace DefinicoesDosProvedores {

// The installation's folder: "NFSe/provedores" in the Vendrix home.
QString Pasta();
// The files a row is looked for in, in order: its class, the class whose
// layout it takes, its layout family ("abrasf1.ini", "abrasf2.ini",
// "proprio.ini", "nacional.ini").
QStringList Arquivos(const LinhaDoProvedor &linha);
// The first of those files found in `pasta`; none raises a Portuguese
// message naming the files looked for and the folder.
vx::IniFile Ler(const LinhaDoProvedor &linha, const QString &pasta);
// The first of those files found in `pasta` or, with none there, the
// definition the program ships for the row (an empty file, which every
// provider reads as "take the one I hold"): a fresh install sends, and a
// file in the home adds or replaces a system's definition.
vx::IniFile DaInstalacao(const LinhaDoProvedor &linha, const QString &pasta);
// Makes DaInstalacao on Pasta() the definition of every component that was given no
// other, as the program does at start.
void Instalar();

} // namespace DefinicoesDosProvedores

} // namespace vx::nfse
