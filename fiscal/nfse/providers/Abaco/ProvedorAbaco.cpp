#include "fiscal/nfse/providers/Abaco/ProvedorAbaco.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderAbaco::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderAbaco"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderAbaco>(*c.Geral().Linha(), c, s, d);
                                   });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderAbaco::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_Abaco>(*this, nfse);
    ConfigurarEscritor(*w);
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    return w;
}

QString TVIVoNFSeProviderAbaco::GetIdLote(const QString &lote) const
{
    const QString &id = ConfigGeral().Identificador;
    return id.isEmpty() ? QString() : u" "_s + id + u"=\"L"_s + lote + u'"';
}

TVIVoNFSeProviderAbaco101::TVIVoNFSeProviderAbaco101(const LinhaDoProvedor &linha, TConfiguracoesNFSe &c,
                                                     vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderAbaco(linha, c, ssl, d)
{
    // The header was built with Abaco's namespace and keeps it.
    for (TDocElement &m : ConfigMsgDados.Mensagens)
        m.xmlns.clear();
}

void TVIVoNFSeProviderAbaco101::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderAbaco101"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderAbaco101>(*c.Geral().Linha(), c, s, d);
                                   });
}

void TNFSeW_Abaco::DefinirIDRps()
{
    NFSe.InfID.ID = TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

} // namespace vx::nfse
