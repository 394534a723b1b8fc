#pragma once

#include <QString>

#include <vector>

namespace vx::LocalidadesIbge {

// One line of the IBGE tables the program carries compiled in: a state
// (two-digit code, name, its own abbreviation in `uf`) or a municipality
// (seven-digit code, name, its state's abbreviation, and the four-digit TOM
// code of the federal revenue's table that some city NFS-e systems use). Both
// tables come from core/util/data (rebuilt with scripts/gerar-municipios),
// "codigo;nome;UF[;TOM]" lines sorted by code.
struct Localidade
{
    int codigo = 0;
    QString nome;
    QString uf;
    QString tom; // empty for states and for table files without the column
};

// The 27 federative units.
const std::vector<Localidade> &Estados();
// Every municipality.
const std::vector<Localidade> &Municipios();

// The text of the municipalities' table, for readers of the same format.
const char *TextoDosMunicipios();
// "codigo;nome;UF" lines, with an optional fourth TOM column; lines that are
// not of that shape are skipped.
std::vector<Localidade> Ler(const QString &texto);

} // namespace vx::LocalidadesIbge
