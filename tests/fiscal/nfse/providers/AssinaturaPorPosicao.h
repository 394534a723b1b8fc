#pragma once

// xmlsec1 over the n-th signature of a document (from 1, in document order)
// whose references name elements by an id attribute: a batch holds the
// RPS's signatures before its own, and only the one asked for is judged.
#include "tests/support/StandIn.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>

namespace vx::test {

inline QString VerificarAssinaturaPorPosicao(const QByteArray &xml, int n, const QStringList &elementosComId,
                                             const QString &atributoId = QStringLiteral("Id"))
{
    QTemporaryFile f;
    if (!f.open())
        return QStringLiteral("arquivo temporário");
    f.write(xml);
    f.flush();
    QStringList args{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), TestPki::instance().caFile()};
    for (const QString &e : elementosComId)
        args << QStringLiteral("--id-attr:") + atributoId << e;
    args << QStringLiteral("--node-xpath")
         << QStringLiteral("(//*[local-name()='Signature' and namespace-uri()='http://www.w3.org/2000/09/xmldsig#'])[%1]")
                .arg(n)
         << f.fileName();
    QProcess p;
    p.start(QStringLiteral("xmlsec1"), args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("xmlsec1 não terminou");
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

} // namespace vx::test
