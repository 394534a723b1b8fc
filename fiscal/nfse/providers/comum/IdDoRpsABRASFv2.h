#pragma once

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/model/NFSe.h"

namespace vx::nfse {

// The id some city systems put on the "Rps" of the declaration: "rps", the
// digits of its number, its series and its type code, with no separators;
// nothing when the system has no id attribute.
inline void MarcarIdDoRps(vx::dfe::TVIVoXmlNode *raiz, const TNFSe &nfse, const TVIVoNFSeXProvider &provedor)
{
    const QString &atributo = provedor.ConfigGeral().Identificador;
    vx::dfe::TVIVoXmlNode *inf = raiz ? raiz->Childrens().FindAnyNs(QStringLiteral("InfDeclaracaoPrestacaoServico")) : nullptr;
    vx::dfe::TVIVoXmlNode *rps = inf ? inf->Childrens().FindAnyNs(QStringLiteral("Rps")) : nullptr;
    if (rps && !atributo.isEmpty())
        rps->SetAttribute(atributo, QStringLiteral("rps") + vx::TextFold::digitsOnly(nfse.IdentificacaoRps.Numero)
                                        + nfse.IdentificacaoRps.Serie + provedor.TipoRPSToStr(nfse.IdentificacaoRps.Tipo));
}

} // namespace vx::nfse
