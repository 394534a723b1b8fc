#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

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

// Tinus 2.03: a plain ABRASF 2.0x system (its row) whose "Servico" ends with
// the tax-reform group of the note when the note has any of it.
class TVIVoNFSeProviderTinus203 : public TVIVoNFSeProviderABRASFv2
{
public:
    using TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2;
    static void Registrar();

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
};

class TNFSeW_Tinus203 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;
    // A receiver's name, a property's code, CEP or foreign postcode, or a CST.
    static bool TemReforma(const TNFSe &nfse);
};

} // namespace vx::nfse
