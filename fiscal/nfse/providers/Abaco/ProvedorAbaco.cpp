/*
 * Adapts the ABRASF 1.00 layout to Abaco through the batch id of GetIdLote and the RPS id of the
 * writer that CriarEscritor hands out, both inherited by the 1.01 class, which empties the
 * messages' namespaces.
 */
#include "fiscal/nfse/providers/Abaco/ProvedorAbaco.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/core/MembrosABRASF.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderAbaco::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderAbaco>(u"TVIVoNFSeProviderAbaco"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderAbaco::CriarEscritor(TNFSe &nfse)
{
    return EscritorDoMembro<TNFSeW_Abaco>(nfse);
}

QString TVIVoNFSeProviderAbaco::GetIdLote(const QString &lote) const
{
    const QString &id = ConfigGeral().Identificador;
    // The leading space lets the attribute follow an element name: identificador Id and batch 15
    // give Id="L15". An empty Identificador leaves it out.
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
    RegistrarClasseDaLinha<TVIVoNFSeProviderAbaco101>(u"TVIVoNFSeProviderAbaco101"_s);
}

void TNFSeW_Abaco::DefinirIDRps()
{
    // Number 12/3 and series A give 123A; the series is not filtered.
    NFSe.InfID.ID = TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

} // namespace vx::nfse
