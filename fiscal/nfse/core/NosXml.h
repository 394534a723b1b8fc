#pragma once

#include "fiscal/dfe/xml/XmlDocument.h"

#include <QString>
#include <QStringList>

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

// The child of that local name in any namespace; null without one or
// without a parent.
inline const vx::dfe::TVIVoXmlNode *FilhoDe(const vx::dfe::TVIVoXmlNode *pai, const QString &nome)
{
    return pai ? pai->Childrens().FindAnyNs(nome) : nullptr;
}

// The trimmed text of the child of that local name; empty without one.
inline QString TextoDoFilho(const vx::dfe::TVIVoXmlNode *pai, const QString &nome)
{
    const vx::dfe::TVIVoXmlNode *f = FilhoDe(pai, nome);
    return f ? f->Content().trimmed() : QString();
}

// The first child found under any of the names, tried in their order.
inline const vx::dfe::TVIVoXmlNode *PrimeiroFilho(const vx::dfe::TVIVoXmlNode *pai, const QStringList &nomes)
{
    for (const QString &nome : nomes)
        if (const vx::dfe::TVIVoXmlNode *achado = FilhoDe(pai, nome))
            return achado;
    return nullptr;
}

// The number of a "CpfCnpj" group: its CNPJ, or its CPF when it has none.
inline QString CnpjOuCpf(const vx::dfe::TVIVoXmlNode *cpfCnpj)
{
    using namespace Qt::StringLiterals;
    const QString cnpj = TextoDoFilho(cpfCnpj, u"Cnpj"_s);
    return cnpj.isEmpty() ? TextoDoFilho(cpfCnpj, u"Cpf"_s) : cnpj;
}

} // namespace vx::nfse
