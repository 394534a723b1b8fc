#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// Tinus 1.00 and 1.01: the ABRASF 1.0 messages under the system's own
// namespace of the environment (its row), inserted as they are in the
// "tin:" operation. The homologation host is in the messages before they
// are signed, so their signatures hold. After the validation version 1.00
// calls the message's root "Arg" (its tags alone, never a text).
class TVIVoNFSeProviderTinus : public TVIVoNFSeProviderABRASFv1
{
public:
    TVIVoNFSeProviderTinus(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                           const vx::IniFile &definicao);
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    // The message with its root's tags renamed "Arg".
    static QString RaizComoArg(const QString &pedido);

protected:
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
};

// Tinus 1.02: the same service under the ABRASF 2.0x namespace (its row).
class TVIVoNFSeProviderTinus102 : public TVIVoNFSeProviderTinus
{
public:
    using TVIVoNFSeProviderTinus::TVIVoNFSeProviderTinus;
    static void Registrar();
};

// The rates divided by 100 unless the city says "NaoDividir100"; the ISS
// value always written, but by a Simples Nacional provider, who states the
// rate instead.
class TNFSeW_Tinus : public TNFSeW_ABRASFv1
{
public:
    TNFSeW_Tinus(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
