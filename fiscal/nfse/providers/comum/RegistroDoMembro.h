#pragma once

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <memory>

namespace vx::nfse {

// The provider factory's entry of a city system's class built on the row
// the component selected.
template <class Provedor>
void RegistrarClasseDaLinha(const QString &classe)
{
    FabricaDeProvedores::Registrar(classe, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
        return std::make_unique<Provedor>(*c.Geral().Linha(), c, s, d);
    });
}

// The same for a class built on the component alone.
template <class Provedor>
void RegistrarClasseDoComponente(const QString &classe)
{
    FabricaDeProvedores::Registrar(classe, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
        return std::make_unique<Provedor>(c, s, d);
    });
}

} // namespace vx::nfse
