#pragma once

#include <QString>

namespace vx::app {

// One running copy of the program per Vendrix home: the kernel's lock on a
// file in the user's runtime folder, named after the home, held until the
// object goes. It goes with its process however that ends, so a copy that
// died leaves no lock behind, and it is the same lock QLockFile takes.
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
    int m_descritor = -1;
    bool m_adquirida = false;
};

} // namespace vx::app
