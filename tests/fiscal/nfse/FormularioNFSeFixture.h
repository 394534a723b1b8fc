#pragma once

#include "core/util/IniFile.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <memory>

namespace vx::nfse::test {

// A provider of the test member's city for the writer and reader bases: no
// call goes on the wire, the address only fills the city table.
struct ProvedorDeFormularios
{
    vx::test::ScopedHome home;
    TConfiguracoesNFSe cfg;
    vx::dfe::TDFeSSL ssl;
    std::unique_ptr<TVIVoNFSeXProvider> provedor;

    explicit ProvedorDeFormularios(const QString &params = {})
    {
        vx::test::MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, QStringLiteral("http://127.0.0.1:9/"));
        cfg.Geral().setCodigoMunicipio(9990001);
        provedor = FabricaDeProvedores::Criar(
            cfg, ssl, vx::IniFile::fromText(vx::test::MembroDeTesteNFSe::DefinicaoPadrao()));
        provedor->ConfigGeral().Params.setAsString(params);
    }
    TVIVoNFSeXProvider &p() { return *provedor; }

    QString ini(TNFSe &nfse)
    {
        TNFSeWClass w(*provedor, nfse);
        return w.GerarIni();
    }
    TNFSe ler(const QString &ini, const QString &uf = QStringLiteral("SP"))
    {
        TNFSe nfse;
        TNFSeRClass r(*provedor, nfse);
        r.Arquivo = ini;
        r.UFDoEmitente = uf;
        r.LerIni();
        return nfse;
    }
};

} // namespace vx::nfse::test
