#pragma once

// Documents and a stand-in NFS-e component for the DANFSe tests and benchmark.

#include "fiscal/nfse/model/NFSe.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"

#include <deque>

namespace vx::nfse::test {

class ProvedorDeTeste : public IProvedorNFSe
{
public:
    TConfigGeral cfg;
    const TConfigGeral &ConfigGeral() const override { return cfg; }
};

// The component as the printers see it: its list, settings and provider.
class Componente : public IComponenteNFSe
{
public:
    std::deque<TNFSe> notas;
    TnfseProvedor provedor = TnfseProvedor::proNenhum;
    TEmitenteConfNFSe emitente;
    ProvedorDeTeste provider;
    bool semProvider = false;
    int ambiente = 1; // production


    int NotasCount() const override { return int(notas.size()); }
    const TNFSe &Nota(int i) const override { return notas.at(std::size_t(i)); }
    TnfseProvedor Provedor() const override { return provedor; }
    const TEmitenteConfNFSe &Emitente() const override { return emitente; }
    int AmbienteCodigo() const override { return ambiente; }
    const IProvedorNFSe *Provider() const override { return semProvider ? nullptr : &provider; }
    QString GetNumID(const TNFSe &n) const override;
    bool EmissaoPathNFSe() const override { return false; }
    bool AdicionarLiteral() const override { return false; }
    QString GetPath(const QString &path, const QString &, const QString &, const QString &,
                    const QDateTime &) const override
    {
        return path;
    }
};

vx::dfe::Decimal dec(const char16_t *s);
// An RPS answered by the city, with a foreign taker and items whose codes overlap.
TNFSe rpsComItens();
// A national-standard NFS-e with its access key and public link.
TNFSe nacional();
// A cancelled note without taker phone.
TNFSe canceladaEmHomologacao();

} // namespace vx::nfse::test
