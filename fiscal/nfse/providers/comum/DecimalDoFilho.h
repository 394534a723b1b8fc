#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

namespace vx::nfse {

// The decimal of the child of that local name as the city systems write it
// in their documents: "1234,50", "1.234,50" or "1234.50"; 0 when there is
// no child or no number.
inline Decimal DecimalDoFilho(const vx::dfe::TVIVoXmlNode *pai, const QString &nome)
{
    QString t = TextoDoFilho(pai, nome);
    if (t.contains(u','))
        t.remove(u'.').replace(u',', u'.');
    return Decimal::parse(t).value_or(Decimal());
}

} // namespace vx::nfse
