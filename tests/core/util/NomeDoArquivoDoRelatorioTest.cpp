/*
 * Checks that a report's title and moment become a PDF file name without slashes or colons.
 */
#include "core/util/NomeDoArquivoDoRelatorio.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx {
namespace {

TEST(NomeDoArquivoDoRelatorio, TitleAndMomentWithoutWhatAFileNameCannotHold)
{
    const QDateTime quando(QDate(2026, 12, 30), QTime(9, 5, 7));
    // A blank title falls back to "Relatorio". Each "/" or ":" becomes "-", so "01/12: A/B" turns
    // into "01-12- A-B".
    const struct
    {
        const char *regra;
        QString titulo;
        QString esperado;
    } casos[] = {
        {"title and moment", u"MOVIMENTAÇÃO DE ESTOQUE"_s, u"MOVIMENTAÇÃO DE ESTOQUE 2026-12-30 090507.pdf"_s},
        {"no title", u"  "_s, u"Relatorio 2026-12-30 090507.pdf"_s},
        {"slashes and colons", u"ENTRADAS 01/12: A/B"_s, u"ENTRADAS 01-12- A-B 2026-12-30 090507.pdf"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NomeDoArquivoDoRelatorio(c.titulo, quando), c.esperado) << c.regra;
}

} // namespace
} // namespace vx
