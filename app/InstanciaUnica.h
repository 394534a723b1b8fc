#pragma once

#include "core/util/QtForward.h"

#include <QString>

#include <memory>

namespace vx::app {

// One running copy of the program per Vendrix home: a lock file in the
// user's runtime folder, named after the home, held until the object goes.
// A lock left by a copy that died is taken over (QLockFile checks whether
// its process still lives).
class InstanciaUnica
{
public:
    InstanciaUnica();
    ~InstanciaUnica();
    InstanciaUnica(const InstanciaUnica &) = delete;
    InstanciaUnica &operator=(const InstanciaUnica &) = delete;

    // True when this process now holds the lock; false when another copy runs.
    bool adquirir();
    bool adquirida() const { return m_adquirida; }
    QString arquivo() const { return m_arquivo; }

    // The lock file for the current Vendrix home.
    static QString arquivoDaTrava();

private:
    QString m_arquivo;
    std::unique_ptr<QLockFile> m_trava;
    bool m_adquirida = false;
};

} // namespace vx::app
