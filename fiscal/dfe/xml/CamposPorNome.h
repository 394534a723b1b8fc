#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vx::dfe::campos {

// Field readers of the authorities' documents and replies: the direct
// children of an element by local name, whatever their prefix; a missing
// element (or a missing parent) reads as the empty value of its type.

using No = const TVIVoXmlNode *;

inline No filho(No n, const QString &nome) { return n ? n->Childrens().FindAnyNs(nome) : nullptr; }
inline std::vector<TVIVoXmlNode *> filhos(No n, const QString &nome)
{
    return n ? n->Childrens().FindAllAnyNs(nome) : std::vector<TVIVoXmlNode *>{};
}
inline QString texto(No n, const QString &nome)
{
    return ObterConteudoDaTag(filho(n, nome), TVIVoTipoCampo::tcStr).toString();
}
inline int inteiro(No n, const QString &nome)
{
    return ObterConteudoDaTag(filho(n, nome), TVIVoTipoCampo::tcInt).toInt();
}
inline Decimal decimal(No n, const QString &nome, TVIVoTipoCampo tipo = TVIVoTipoCampo::tcDe2)
{
    return ObterConteudoDaTag(filho(n, nome), tipo).value<Decimal>();
}
// A date (and time) as the moment written, its offset kept; unset when
// absent. A text that is no date raises EVIVoException.
inline QDateTime dataHora(No n, const QString &nome)
{
    const QString t = texto(n, nome);
    return t.isEmpty() ? QDateTime() : StringToDateTimeFiscalComOffset(t);
}
// tpAmb read leniently: "2" homologation, anything else production.
inline TVIVoTipoAmbiente ambiente(No n)
{
    bool ok = false;
    return StrToTpAmb(ok, texto(n, QStringLiteral("tpAmb")));
}
// The child CNPJ, or CPF when that is empty.
inline QString cnpjOuCpf(No n)
{
    const QString cnpj = texto(n, QStringLiteral("CNPJ"));
    return cnpj.isEmpty() ? texto(n, QStringLiteral("CPF")) : cnpj;
}

} // namespace vx::dfe::campos
