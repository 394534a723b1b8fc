/*
 * Checks how a suggestion line is split into product, company, quantity and optional list fields,
 * how a file of such lines is read, and how one pass drops repeats. A line comes first as literal
 * text, then from ListasDeIndicacao, which ties its writer to this reader. Bad text raises Error
 * at both levels, and the file reader still hands back what it had read.
 */
#include "sales/orders/entry/SugestoesDoPedido.h"

#include "core/util/Error.h"
#include "registers/customers/ListasDeIndicacao.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vx;
using namespace vx::sales::pedidos;

namespace {

// Takes a decimal comma, as typed. The result is dereferenced unchecked, so the literal must
// parse.
Decimal numero(const char *t)
{
    return *LerNumeroDigitado(QString::fromLatin1(t));
}

TEST(SuggestionFile, EachFieldIsReadAtItsPlace)
{
    struct Caso
    {
        const char *linha;
        ItemSugerido item;
    };
    // The list number and its company are optional at the end of the line and read as 0 when
    // absent.
    const Caso casos[] = {
        {"00000012 001 0002,5000", {12, 1, numero("2,5"), 0, 0}},
        {"00004567 003 1234,1234 000123 002", {4567, 3, numero("1234,1234"), 123, 2}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        const ItemSugerido lido = LerLinhaDaSugestao(QString::fromLatin1(c.linha));
        EXPECT_EQ(lido.cditem, c.item.cditem);
        EXPECT_EQ(lido.empresa, c.item.empresa);
        EXPECT_EQ(lido.qtde, c.item.qtde);
        EXPECT_EQ(lido.nrlista, c.item.nrlista);
        EXPECT_EQ(lido.emplista, c.item.emplista);
    }
    // The line the indication lists write reads back whole.
    registers::ItemDaLista l;
    // No quantity is set on l, yet its line reads back as 1.
    l.cditem = 99;
    l.empitem = 1;
    l.nrlista = 2;
    l.cdemp = 1;
    const ItemSugerido daLista = LerLinhaDaSugestao(registers::ListasDeIndicacao::LinhaDeSugestao(l));
    EXPECT_EQ(daLista.cditem, 99);
    EXPECT_EQ(daLista.qtde, numero("1"));
    EXPECT_EQ(daLista.nrlista, 2);
    EXPECT_EQ(daLista.emplista, 1);
    // Each field is read within its place, however short the line.
    for (const char *ruim : {"0000001X 001 0001,0000", "00000012 0A1 0001,0000", "00000012 001 1,0x", "00000012", ""}) {
        SCOPED_TRACE(ruim);
        EXPECT_THROW(LerLinhaDaSugestao(QString::fromLatin1(ruim)), Error);
    }
}

TEST(SuggestionFile, TheFileIsReadUntilAnUnreadableLine)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"VendSug001.sys"_s);
    EXPECT_TRUE(LerSugestoes(caminho).isEmpty()) << "no file, no suggestion";
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("00000012 001 0002,0000\r\n00000014 001 0001,5000 000009 001\r\n\r\nXXXXXXXX 001 0001,0000\r\n"
            "00000015 001 0001,0000\r\n");
    f.close();
    QList<ItemSugerido> lidos;
    // The list passed in fills as lines are read, so products 12 and 14 survive the throw; 15,
    // after the bad line, is not reached.
    EXPECT_THROW(LerSugestoes(caminho, &lidos), Error);
    ASSERT_EQ(lidos.size(), 2) << "the lines before the bad one";
    EXPECT_EQ(lidos.at(1).cditem, 14);
    EXPECT_EQ(lidos.at(1).nrlista, 9);
}

TEST(SuggestionFile, APassTakesEachProductOnce)
{
    // The key is product plus company; quantity and list play no part.
    PassagemDasSugestoes passagem;
    EXPECT_TRUE(passagem.primeiraVez({12, 1, {}, 0, 0}));
    EXPECT_FALSE(passagem.primeiraVez({12, 1, Decimal::fromInt(3), 5, 1})) << "the same product from another list";
    EXPECT_TRUE(passagem.primeiraVez({12, 2, {}, 0, 0})) << "the same code of another company";
    EXPECT_TRUE(passagem.primeiraVez({120, 1, {}, 0, 0}));
    EXPECT_TRUE(PassagemDasSugestoes().primeiraVez({12, 1, {}, 0, 0})) << "a new pass starts empty";
}

} // namespace
