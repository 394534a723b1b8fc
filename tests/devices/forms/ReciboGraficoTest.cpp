// The graphic receipt, read back from its PDF by poppler's pdftotext.

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/report/Renderer.h"
#include "devices/forms/ReciboEmRelatorio.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Checks the graphic receipt by its visible text: each test fills the entities, lets Montar build
// the document, writes its PDF bytes as an artifact and reads them back through this helper. The
// helper needs pdftotext on the path; "-layout" keeps the text in its printed lines and the final
// "-" sends it to standard output. Its checks are EXPECT because ASSERT cannot be used in a
// function that returns a value.
QString textoDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    EXPECT_TRUE(p.waitForFinished(30000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ReciboGrafico, TwoCopiesWithSignatureRead)
{
    TT_EMP e;
    e.SetDEEMP(u"Mercado Central Ltda"_s);
    e.SetENDEMP(u"Rua XV"_s);
    e.SetNUMEMP(u"100"_s);
    e.SetBAIEMP(u"Centro"_s);
    e.SetCIDEMP(u"Curitiba"_s);
    e.SetESTEMP(u"PR"_s);
    TT_RECIBO r;
    r.SetRECNO(42);
    // Raw amounts carry four decimal places: 12345000 is 1234.5000, printed as 1.234,50.
    r.SetVALOR(Currency::fromRaw(12345000));
    r.SetDECLI(u"Ana Souza"_s);
    r.SetCNPJCPF(u"12345678909"_s);
    r.SetREF1(u"Mensalidade de março"_s);
    // Months count from 1 while the list counts from 0, so month 3 takes the third name, MARÇO.
    const QStringList meses{u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s};
    const report::Document doc =
        devices::TReciboEmRelatorio::Montar(e, true, true, false, r, 2025, 5, 3, meses);
    const QString pdf = writeArtifact(u"devices"_s, u"recibo-grafico.pdf"_s, report::pdfBytes(doc));
    const QString texto = textoDoPdf(pdf);
    // The title and the amount appear once per copy, hence two of each.
    EXPECT_EQ(texto.count(u"RECIBO Nº 000042"_s), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(u"Valor R$ 1.234,50"_s), 2);
    EXPECT_TRUE(texto.contains(u"Recebemos de Ana Souza, C.N.P.J/C.P.F 123.456.789-09"_s));
    EXPECT_TRUE(texto.contains(u"Curitiba, 5 de MARÇO de 2025"_s));
    EXPECT_EQ(texto.count(u"Mercado Central Ltda"_s), 4); // the header and the signature of each copy
}

TEST(ReciboGrafico, ASupplierReceiptIsSignedByTheNamedSignerElseTheSupplier)
{
    TT_EMP e;
    e.SetDEEMP(u"Mercado Central Ltda"_s);
    TT_RECIBO r;
    r.SetVALOR(Currency::fromRaw(1000000));
    r.SetDECLI(u"Mercado Central"_s);
    r.SetRAZAOFOR(u"Distribuidora Norte Ltda"_s);
    const struct
    {
        // With no signer the supplier's name is expected; a signer typed with blanks around it is
        // expected trimmed.
        QString assinante, esperado;
    } casos[] = {{QString(), u"Distribuidora Norte Ltda"_s}, {u"  Paulo Reis "_s, u"Paulo Reis"_s}};
    for (const auto &c : casos) {
        r.SetASSINANTE(c.assinante);
        const report::Document doc = devices::TReciboEmRelatorio::Montar(e, false, true, true, r, 2025, 5, 3, {});
        // isEmpty() gives 1 for the first case and 0 for the second, so each case keeps its own
        // PDF.
        const QString texto =
            textoDoPdf(writeArtifact(u"devices"_s, u"recibo-fornecedor-%1.pdf"_s.arg(c.assinante.isEmpty()), report::pdfBytes(doc)));
        const QStringList linhas = texto.split(u'\n');
        // The first line holding five underscores in a row is taken as the signature rule, and the
        // signer is looked for below it.
        const qsizetype traco = linhas.indexOf(linhas.filter(u"_____"_s).value(0));
        ASSERT_GE(traco, 0) << texto.toStdString();
        // Joining and simplifying the rest removes blank lines and layout spacing, so only the
        // first words under the rule count.
        EXPECT_TRUE(linhas.mid(traco + 1).join(u' ').simplified().startsWith(c.esperado)) << texto.toStdString();
    }
}

} // namespace
} // namespace vx::test
