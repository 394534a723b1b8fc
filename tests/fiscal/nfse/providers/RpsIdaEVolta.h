#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vx::test {

// One note's RPS through a city system and back: what the writer gave and
// the note its reader made of it, for the caller to compare field by field.
struct RpsIdaEVolta
{
    QString xml, alertas;
    vx::nfse::TNFSe lida;
    vx::nfse::TtpXML tipo = vx::nfse::TtpXML::txmlNFSe;
    bool lido = false;
};

// The RPS written by `provedor`, held to its golden file (signatures aside)
// and to the texts it must and must not hold, left as the artifact
// `artefato`, and read back by the same provider.
inline RpsIdaEVolta IdaEVoltaDoRps(vx::nfse::TVIVoNFSeXProvider &provedor, const vx::nfse::TNFSe &nota,
                                   const QString &golden, const QString &artefato, const QStringList &com,
                                   const QStringList &sem)
{
    RpsIdaEVolta r;
    if (!provedor.GerarXml(nota, r.xml, r.alertas)) {
        ADD_FAILURE() << "RPS não gerado: " << r.alertas.toStdString();
        return r;
    }
    compareWithGolden(golden, SemAssinaturas(r.xml).toUtf8());
    writeArtifact(QStringLiteral("nfse"), artefato, r.xml.toUtf8());
    for (const QString &t : com)
        EXPECT_TRUE(r.xml.contains(t)) << t.toStdString() << "\n" << r.xml.toStdString();
    for (const QString &t : sem)
        EXPECT_FALSE(r.xml.contains(t)) << t.toStdString() << "\n" << r.xml.toStdString();
    QString tratado;
    r.lido = provedor.LerXML(r.xml, r.lida, r.tipo, tratado);
    EXPECT_TRUE(r.lido);
    EXPECT_EQ(r.tipo, vx::nfse::TtpXML::txmlRPS);
    return r;
}

} // namespace vx::test
