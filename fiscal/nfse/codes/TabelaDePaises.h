#pragma once

#include <QString>

#include <vector>

namespace vx::nfse {

// One country or territory of ISO 3166-1 with its code in the central bank's
// table, as compiled in from codes/data/paises.txt.
struct Pais
{
    int bacen = 0;
    QString iso2;
    int isoNumerico = 0;
    QString iso3;
    QString nome;
};

// Every row, sorted by the central bank's code.
const std::vector<Pais> &TabelaDePaises();

} // namespace vx::nfse
