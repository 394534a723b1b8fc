#pragma once

#include "fiscal/dfe/xml/XmlDocument.h"

#include <vector>

namespace vx::nfse {

// The first element below `de` (itself included), depth first, whose local
// name is `nome`, whatever its prefix; null when there is none.
inline const vx::dfe::TVIVoXmlNode *ProcurarPorNomeLocal(const vx::dfe::TVIVoXmlNode *de, const QString &nome)
{
    std::vector<const vx::dfe::TVIVoXmlNode *> pilha{de};
    while (!pilha.empty()) {
        const vx::dfe::TVIVoXmlNode *n = pilha.back();
        pilha.pop_back();
        if (!n)
            continue;
        if (n->LocalName() == nome)
            return n;
        for (int i = n->Childrens().Count() - 1; i >= 0; --i)
            pilha.push_back(n->Childrens().Items(i));
    }
    return nullptr;
}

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
