#pragma once

// What the documentation of some ABRASF 1.0 city systems makes their
// messages differ from the published 1.00 set by, undone one by one so that
// everything else can still be checked against that set.
#include <QRegularExpression>
#include <QString>

namespace vx::test {

// The 2.0x namespace in the place of the 1.0 one (CIGA, Horus, ISSIntel, DSF 1.00).
inline QString SemNamespaceDoV2(QString m)
{
    return m.replace(QStringLiteral("xmlns=\"http://www.abrasf.org.br/nfse.xsd\""),
                     QStringLiteral("xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""));
}

// ISSCuritiba's own schema namespace, under which its copy of the 1.00 set
// stands, in the place of the 1.0 one.
inline QString SemNamespaceDoISSCuritiba(QString m)
{
    return m.replace(QStringLiteral("xmlns=\"http://isscuritiba.curitiba.pr.gov.br/iss/nfse.xsd\""),
                     QStringLiteral("xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""));
}

// The batch's "versao" attribute, which the 1.00 set has no room for.
inline QString SemVersaoNoLote(QString m)
{
    static const QRegularExpression versao(QStringLiteral("(<LoteRps\\b[^>]*?) versao=\"[^\"]*\""));
    return m.replace(versao, QStringLiteral("\\1"));
}

// The published copy names the identifier attribute "id"; the layout's
// default, which most systems keep, is "Id".
inline QString ComIdMinusculo(QString m)
{
    static const QRegularExpression id(QStringLiteral("(<(?:LoteRps|InfRps|InfPedidoCancelamento)\\b[^>]*?) Id=\""));
    return m.replace(id, QStringLiteral("\\1 id=\""));
}

} // namespace vx::test
