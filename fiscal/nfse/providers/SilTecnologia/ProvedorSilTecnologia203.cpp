/*
 * Registers the provider's factory under its class name and keeps a reply in plain words away from
 * the ABRASF 2 reader when a note is issued.
 */
#include "fiscal/nfse/providers/SilTecnologia/ProvedorSilTecnologia203.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderSilTecnologia203::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderSilTecnologia203"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderSilTecnologia203>(*c.Geral().Linha(),
                                                                                                  c, s, d);
                                   });
}

void TVIVoNFSeProviderSilTecnologia203::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    const QString texto = r.ArquivoRetorno.trimmed();
    // A text without an opening angle bracket cannot be XML, so it becomes the error itself. An
    // empty reply has no words to show and goes on to the base class.
    if (!texto.isEmpty() && !texto.contains(u'<')) {
        r.Erro(QString(), texto);
        r.Sucesso = false;
        return;
    }
    TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(r);
}

} // namespace vx::nfse
