// The provider table for Betha, Abaco, ISSNet and WebISS: (own interface,
// version) → class, or no provider, as each system offers its layouts.
#include "fiscal/nfse/core/RegistroDeProvedores.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

// Looks up each combination of system, version and own-interface flag in the default provider
// table and compares the class name found with the expected one. The flag matters for some systems
// only: Betha 2.02 gives the own-interface class with it and Betha202 without it, while WebISS
// 2.02 gives the same class both ways. Combinations that a system does not offer must find no row
// at all.
TEST(SelecaoDosSistemas, BethaAbacoISSNetWebISS)
{
    using enum TVersaoNFSe;
    const struct
    {
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        bool api;
        const char *classe; // empty: no provider
    } casos[] = {
        // Betha: the own interface whatever the version, then 1.00 and 2.02.
        {TnfseProvedor::proBetha, ve100, true, "TVIVoNFSeProviderBethaAPIPropria"},
        {TnfseProvedor::proBetha, ve202, true, "TVIVoNFSeProviderBethaAPIPropria"},
        {TnfseProvedor::proBetha, ve204, true, "TVIVoNFSeProviderBethaAPIPropria"},
        {TnfseProvedor::proBetha, ve100, false, "TVIVoNFSeProviderBetha"},
        {TnfseProvedor::proBetha, ve202, false, "TVIVoNFSeProviderBetha202"},
        {TnfseProvedor::proBetha, ve101, false, ""},
        {TnfseProvedor::proBetha, ve203, false, ""},
        // Abaco: by version only.
        {TnfseProvedor::proAbaco, ve100, false, "TVIVoNFSeProviderAbaco"},
        {TnfseProvedor::proAbaco, ve100, true, "TVIVoNFSeProviderAbaco"},
        {TnfseProvedor::proAbaco, ve101, false, "TVIVoNFSeProviderAbaco101"},
        {TnfseProvedor::proAbaco, ve204, false, "TVIVoNFSeProviderAbaco204"},
        {TnfseProvedor::proAbaco, ve204, true, "TVIVoNFSeProviderAbaco204"},
        {TnfseProvedor::proAbaco, ve202, false, ""},
        {TnfseProvedor::proAbaco, ve202, true, ""},
        // ISSNet: the own interface whatever the version, then 1.00 and 2.04.
        {TnfseProvedor::proISSNet, ve100, true, "TVIVoNFSeProviderISSNetAPIPropria"},
        {TnfseProvedor::proISSNet, ve204, true, "TVIVoNFSeProviderISSNetAPIPropria"},
        {TnfseProvedor::proISSNet, ve100, false, "TVIVoNFSeProviderISSNet"},
        {TnfseProvedor::proISSNet, ve204, false, "TVIVoNFSeProviderISSNet204"},
        {TnfseProvedor::proISSNet, ve202, false, ""},
        // WebISS: by version only.
        {TnfseProvedor::proWebISS, ve100, false, "TVIVoNFSeProviderWebISS"},
        {TnfseProvedor::proWebISS, ve202, false, "TVIVoNFSeProviderWebISS202"},
        {TnfseProvedor::proWebISS, ve202, true, "TVIVoNFSeProviderWebISS202"},
        {TnfseProvedor::proWebISS, ve203, false, ""},
        {TnfseProvedor::proWebISS, ve101, true, ""},
    };
    const RegistroDeProvedores &r = RegistroDeProvedores::Padrao();
    for (const auto &c : casos) {
        SCOPED_TRACE(::testing::Message() << int(c.provedor) << " " << int(c.versao) << " api=" << c.api);
        const LinhaDoProvedor *l = r.Procurar(c.provedor, c.versao, c.api);
        // Looks at the first character only: an empty name marks a case that must have no
        // provider.
        if (!*c.classe) {
            // The streamed text is evaluated only when the check fails, and then the pointer is
            // not null, so the dereference is never reached with null.
            EXPECT_EQ(l, nullptr) << l->Classe.toStdString();
            continue;
        }
        // Fatal, unlike the check above, because the next line needs the row; it ends the test,
        // and the cases after it do not run.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Classe.toStdString(), c.classe);
    }
}
