#pragma once

#include "core/util/LocalidadesIbge.h"

#include <QString>
#include <vector>

namespace vx::dfe {

// The IBGE city table: code, name and state of every Brazilian municipality.
// The program carries the table compiled in (core/util's LocalidadesIbge,
// rebuilt with scripts/gerar-municipios); a table file of the same format
// ("codigo;nome;UF" lines) given by the settings is read instead when it exists.
class TabelaMunicipios
{
public:
    using Municipio = LocalidadesIbge::Localidade;

    // The compiled-in table, parsed on first use.
    static const TabelaMunicipios &padrao();
    // A table file; raises EVIVoDFeException when it cannot be read.
    static TabelaMunicipios doArquivo(const QString &arquivo);
    // The file when `arquivoOuPasta` names one (or a folder holding
    // "VIVoIBGE.txt"), else the compiled-in table.
    static TabelaMunicipios paraConfiguracao(const QString &arquivoOuPasta);

    const std::vector<Municipio> &municipios() const { return m_municipios; }
    // Exact code; null when not listed.
    const Municipio *porCodigo(int codigo) const;
    // Exact name in the state, accents, case and repeated blanks ignored;
    // null when not listed. Nothing is guessed from a part of a name.
    const Municipio *porNome(const QString &nome, const QString &uf) const;

private:
    static TabelaMunicipios doTexto(const QString &texto);
    std::vector<Municipio> m_municipios; // sorted by code
};

} // namespace vx::dfe
