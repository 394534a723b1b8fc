/*
 * Checks the reader that turns typed item filter lines into SQL conditions. A line is either split
 * into connective, column, operator and literal, or refused with an error that quotes it. The
 * accepted lines are then joined into one condition whose literals travel as bound values and not
 * as SQL text.
 */
#include "core/dm/FiltroDeItens.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Parts come back normalised: the second line loses its leading blanks and table prefix and yields
// OR, cdgruit, <> and the number 12. The operator != becomes <>, and a doubled quote inside a
// literal becomes one.
TEST(FiltroDeItens, LinhasValidasViramCondicoesComValores)
{
    struct Caso
    {
        const char *linha, *conectivo, *coluna, *operador;
        QVariant valor;
    } casos[] = {
        {"AND mrcitem = 'ACME'", "AND", "mrcitem", "=", u"ACME"_s},
        {"  or t_itens.CDGRUIT <> 12", "OR", "cdgruit", "<>", 12LL},
        {"and deitem not like 'CAIXA%'", "AND", "deitem", "NOT LIKE", u"CAIXA%"_s},
        {"AND preco >= 10.5", "AND", "preco", ">=", 10.5},
        {"AND mrcitem != 'D''AGUA'", "AND", "mrcitem", "<>", u"D'AGUA"_s},
        {"AND ativosn LIKE 'S'", "AND", "ativosn", "LIKE", u"S"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        const auto r = FiltroDeItens::Ler(QString::fromUtf8(c.linha));
        EXPECT_EQ(r.conectivo, QString::fromLatin1(c.conectivo));
        EXPECT_EQ(r.coluna, QString::fromLatin1(c.coluna));
        EXPECT_EQ(r.operador, QString::fromLatin1(c.operador));
        EXPECT_EQ(r.valor, c.valor);
    }
}

TEST(FiltroDeItens, LinhaForaDaGramaticaRecusadaPeloTexto)
{
    const char *recusadas[] = {
        "mrcitem = 'ACME'",                         // no connective
        "AND senha = 'x'",                          // a column outside the list
        "AND mrcitem = 'ACME' OR 1=1",              // something after the literal
        "AND mrcitem = 'ACME'; DELETE FROM T_ITENS", // a second statement
        "AND mrcitem = 'ACME",                      // an unclosed quote
        "AND mrcitem IN ('A')",                     // an operator outside the list
        "AND mrcitem = mrcitem",                    // a column where a literal belongs
        "AND (mrcitem = 'A')",
    };
    for (const char *l : recusadas) {
        SCOPED_TRACE(l);
        try {
            FiltroDeItens::Ler(QString::fromUtf8(l));
            ADD_FAILURE() << "aceita";
        } catch (const Error &e) {
            // The message must contain the refused line, without outer blanks, so the user can
            // tell which one to correct.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(l).trimmed())) << e.message().toStdString();
        }
    }
}

TEST(FiltroDeItens, MontarAgrupaAsLinhas)
{
    // The list already holds a value, to show that new ones are appended behind it and keep the
    // order of the placeholders.
    QVariantList valores{1};
    // The blank line adds nothing. The parentheses matter because AND binds tighter than OR:
    // without them the second brand would escape the conditions before it.
    const QString sql = FiltroDeItens::Montar({u"AND mrcitem = 'A'"_s, u" "_s, u"OR mrcitem = 'B'"_s}, valores);
    EXPECT_EQ(sql, u" AND (t_itens.mrcitem = ? OR t_itens.mrcitem = ?)"_s);
    EXPECT_EQ(valores, (QVariantList{1, u"A"_s, u"B"_s}));
    QVariantList nenhum;
    EXPECT_TRUE(FiltroDeItens::Montar({}, nenhum).isEmpty());
    EXPECT_TRUE(nenhum.isEmpty());
}

} // namespace
} // namespace vx::test
