#pragma once

#include "fiscal/dfe/xml/XmlDocument.h"

namespace vx::nfse {

// Whether an element holds elements, not text alone (text nodes are
// children too).
inline bool TemElementos(const vx::dfe::TVIVoXmlNode *n)
{
    for (int i = 0; n && i < n->Childrens().Count(); ++i)
        if (n->Childrens().Items(i)->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement)
            return true;
    return false;
}

} // namespace vx::nfse
