#pragma once

#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <memory>

namespace vx::nfse {

// What every ABRASF 2.0x city system class does the same way: its entry in
// the provider factory, its own definition where the city gives none, and
// its writer with the component's settings copied in.
template <class Provedor>
void RegistrarMembroABRASFv2(const QString &classe)
{
    FabricaDeProvedores::Registrar(classe, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
        return std::make_unique<Provedor>(c, s, d);
    });
}

inline vx::IniFile DefinicaoOuPadrao(const vx::IniFile &definicao, const QString &padrao)
{
    return definicao.sections().isEmpty() ? vx::IniFile::fromText(padrao) : definicao;
}

template <class Escritor>
std::unique_ptr<TNFSeWClass> CriarEscritorDoMembro(TVIVoNFSeXProvider &provedor, TNFSe &nfse)
{
    auto w = std::make_unique<Escritor>(provedor, nfse);
    provedor.ConfigurarEscritor(*w);
    return w;
}

} // namespace vx::nfse
