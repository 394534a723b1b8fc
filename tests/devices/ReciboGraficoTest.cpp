// The graphic receipt, read back from its PDF by poppler's pdftotext.

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/report/Renderer.h"
#include "devices/forms/ReciboEmRelatorio.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace vx::test {
namespace {

// Runs pdftotext with "-" as its output file, so the text comes back on standard output. The
// checks are EXPECT, not ASSERT, because the function returns a value: after a failure it still
// returns whatever was read.
QString textoDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so the program must be on the PATH.
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ReciboGrafico, TwoCopiesWithSignatureRead)
{
    TT_EMP e;
    e.SetDEEMP(QStringLiteral("Mercado Central Ltda"));
    e.SetENDEMP(QStringLiteral("Rua XV"));
    e.SetNUMEMP(QStringLiteral("100"));
    e.SetBAIEMP(QStringLiteral("Centro"));
    e.SetCIDEMP(QStringLiteral("Curitiba"));
    e.SetESTEMP(QStringLiteral("PR"));
    TT_RECIBO r;
    r.SetRECNO(42);
    // The raw value counts ten-thousandths: 12345000 / 10000 is 1.234,50.
    r.SetVALOR(Currency::fromRaw(12345000));
    r.SetDECLI(QStringLiteral("Ana Souza"));
    r.SetCNPJCPF(QStringLiteral("12345678909"));
    r.SetREF1(QStringLiteral("Mensalidade de março"));
    const QStringList meses{QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO")};
    // The numbers are year, day and month: 2025, 5, 3 reads "5 de MARÇO de 2025". Month 3 takes
    // the third name, so a later month would need a longer list here.
    const report::Document doc =
        devices::TReciboEmRelatorio::Montar(e, true, true, false, r, 2025, 5, 3, meses);
    const QString pdf = writeArtifact(QStringLiteral("devices"), QStringLiteral("recibo-grafico.pdf"), report::pdfBytes(doc));
    const QString texto = textoDoPdf(pdf);
    // One match for each copy, with 42 padded to six digits.
    EXPECT_EQ(texto.count(QStringLiteral("RECIBO Nº 000042")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Valor R$ 1.234,50")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("Recebemos de Ana Souza, C.N.P.J/C.P.F 123.456.789-09")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Curitiba, 5 de MARÇO de 2025")));
    EXPECT_EQ(texto.count(QStringLiteral("Mercado Central Ltda")), 4); // the header and the signature of each copy
}

} // namespace
} // namespace vx::test
