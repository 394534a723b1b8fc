/*
 * Puts one condition, the issuer's access key, in front of the ABRASF 1.0 schema validation.
 */
#include "fiscal/nfse/providers/Kalana/ProvedorKalana.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderKalana::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderKalana>(u"TVIVoNFSeProviderKalana"_s);
}

void TVIVoNFSeProviderKalana::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // A key made only of blanks counts as missing. The return skips the base validation, leaving
    // X124 as the error this step adds.
    if (Configuracoes().Geral().Emitente.WSChaveAcesso().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada: o Kalana exige a chave de acesso do emitente em "
                          u"toda chamada."_s);
        return;
    }
    TVIVoNFSeProviderABRASFv1::ValidarSchema(r, mensagem);
}

} // namespace vx::nfse
