#pragma once

#include "core/util/IniFile.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <functional>
#include <memory>

namespace vx::nfse::test {

// The component on the test city with a layout's test provider, registered
// under `classe` for the whole life of the city, against the city stand-in
// (which checks every message against its schema and every signature with
// xmlsec1). The registry row and the provider's definition are the test's.
template <class Provedor>
struct CidadeDoLeiauteDeTeste
{
    vx::test::ScopedHome home;
    vx::test::AbrasfStandIn cidade;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadeDoLeiauteDeTeste(const QString &classe, const RegistroDeProvedores &registro,
                           std::function<vx::IniFile()> definicao, TVersaoNFSe versao)
        : m_classe(classe)
    {
        using vx::test::MembroDeTesteNFSe;
        using namespace Qt::StringLiterals;
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, cidade.url());
        FabricaDeProvedores::Registrar(classe, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
            return std::make_unique<Provedor>(*c.Geral().Linha(), c, s, d);
        });
        cfg.setRegistro(registro);
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            MembroDeTesteNFSe::CidadeDeTeste(cidade.url())
            + u"ProNameSpace=http://www.abrasf.org.br/nfse.xsd\nHomNameSpace=http://www.abrasf.org.br/nfse.xsd\n"_s));
        nfse.DefinicaoDoProvedor = [definicao](const LinhaDoProvedor &) { return definicao(); };
        cfg.Geral().setCodigoMunicipio(9990001);
        cfg.Geral().Versao = versao;
    }
    ~CidadeDoLeiauteDeTeste() { FabricaDeProvedores::Remover(m_classe); }
    CidadeDoLeiauteDeTeste(const CidadeDoLeiauteDeTeste &) = delete;
    CidadeDoLeiauteDeTeste &operator=(const CidadeDoLeiauteDeTeste &) = delete;

private:
    QString m_classe;
};

} // namespace vx::nfse::test
