#pragma once

#include "fiscal/nfse/codes/NFSeTipos.h"

#include <QString>

#include <optional>
#include <vector>

namespace vx::nfse {

// The layout family a provider's messages follow.
enum class TFamiliaDoLeiaute : std::uint8_t { faABRASF1, faABRASF2, faProprio, faNacional };

// One row of the provider table (fiscal/nfse/providers/data/provedores.txt):
// which class serves a city system at a layout version, with or without
// the system's own interface.
struct LinhaDoProvedor
{
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    std::optional<TVersaoNFSe> Versao; // empty: every version
    // Only with APIPropria (true), or with or without it (false).
    bool SoComAPIPropria = false;
    QString Classe;
    TFamiliaDoLeiaute Familia = TFamiliaDoLeiaute::faABRASF2;
    QString ClasseBase; // the class whose layout this one takes, when any
};

// The registry of the city systems' providers: (system, version, own
// interface) → row. A system with an own-interface row takes it for every
// version when APIPropria is set; otherwise the row of the version, or the
// row for every version; no row, no provider (the caller tells the user).
class RegistroDeProvedores
{
public:
    static const RegistroDeProvedores &Padrao();
    // The rows of a text in the table's form; a line that names an unknown
    // system, version or family raises vx::Error naming the line.
    static RegistroDeProvedores DoTexto(const QString &texto);

    const LinhaDoProvedor *Procurar(TnfseProvedor provedor, TVersaoNFSe versao, bool apiPropria) const;
    const std::vector<LinhaDoProvedor> &Linhas() const { return m_linhas; }
    // Whether any row names the system.
    bool Conhece(TnfseProvedor provedor) const;

private:
    std::vector<LinhaDoProvedor> m_linhas;
};

QString FamiliaDoLeiauteToStr(TFamiliaDoLeiaute f);

} // namespace vx::nfse
