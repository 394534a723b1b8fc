#pragma once

#include "fiscal/dfe/xml/XmlDocument.h"

#include <QString>

namespace vx::nfse {

// The first child of `pai` whose local name is `nome`; null without one, or
// without `pai`.
inline const vx::dfe::TVIVoXmlNode *FilhoPorNome(const vx::dfe::TVIVoXmlNode *pai, const QString &nome)
{
    for (int i = 0; pai && i < pai->Childrens().Count(); ++i)
        if (pai->Childrens().Items(i)->LocalName() == nome)
            return pai->Childrens().Items(i);
    return nullptr;
}

// The element holding the fields of an ABRASF 1.0 RPS or note read back:
// down from `raiz` through "Rps", "InfRps", "CompNfse", "Nfse" and
// "InfNfse", each where it is present.
inline const vx::dfe::TVIVoXmlNode *CamposDoDocumento(const vx::dfe::TVIVoXmlNode *raiz)
{
    const vx::dfe::TVIVoXmlNode *no = raiz;
    for (const QString &nome : {QStringLiteral("Rps"), QStringLiteral("InfRps"), QStringLiteral("CompNfse"),
                                QStringLiteral("Nfse"), QStringLiteral("InfNfse")})
        if (const vx::dfe::TVIVoXmlNode *f = FilhoPorNome(no, nome))
            no = f;
    return no;
}

} // namespace vx::nfse
