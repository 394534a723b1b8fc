/*
 * Checks the rules that let an item onto an order, using rows built in memory. Two helpers supply
 * the item looked up and an order already holding one row, and AdmissaoDoItem judges the first
 * against the second under two flags: repeats allowed, and budget. A refusal comes back as the
 * message to show, and an empty string means the item is accepted.
 */
#include "sales/orders/entry/AdmissaoDoItem.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {
namespace {

ItemDaConsulta item(int cditem, const char *saldo, const char *negativo = "N", const char *complemento = "N")
{
    ItemDaConsulta q;
    q.cditem = cditem;
    q.deitem = u"PARAFUSO"_s;
    // The parsed number is dereferenced unchecked, so saldo must be text that LerNumeroDigitado
    // can read.
    q.qtdeSol = *LerNumeroDigitado(QString::fromLatin1(saldo));
    q.negativoDoItem = QString::fromLatin1(negativo);
    q.pedcomplSN = QString::fromLatin1(complemento);
    return q;
}

PedidoEmDigitacao pedidoCom(int cditem, const QString &descricao)
{
    PedidoEmDigitacao p;
    // Must stay a reference: the fields set below have to land in the row held by p.
    ItemDoPedido &linha = p.novoItem();
    linha.cditem_iv = cditem;
    linha.deitem_iv = descricao;
    return p;
}

TEST(AdmissaoDoItem, SemSaldoSoQuandoVendeNegativoOuNoOrcamento)
{
    // With no rows on the order, only the balance can cause a refusal here.
    const PedidoEmDigitacao vazio;
    EXPECT_EQ(AdmissaoDoItem(vazio, false, false).recusa(item(5, "0")), u"Não existe saldo em estoque!"_s);
    EXPECT_EQ(AdmissaoDoItem(vazio, false, false).recusa(item(5, "0", "S")), QString());
    EXPECT_EQ(AdmissaoDoItem(vazio, false, true).recusa(item(5, "0")), QString());
    EXPECT_EQ(AdmissaoDoItem(vazio, false, false).recusa(item(5, "2")), QString());
}

TEST(AdmissaoDoItem, ProdutoRepetidoRecusadoSalvoConfiguracaoOuComplemento)
{
    const PedidoEmDigitacao p = pedidoCom(5, u"PARAFUSO"_s);
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusa(item(5, "2")), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(AdmissaoDoItem(p, true, false).recusa(item(5, "2")), QString());
    // An item that takes a complement passes despite its repeated code; recusaDoComplemento then
    // compares the completed description.
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusa(item(5, "2", "N", "S")), QString());
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusa(item(6, "2")), QString());
}

TEST(AdmissaoDoItem, ComplementoCabeNaDescricaoENaoSeRepete)
{
    // Description, one space and complement share 60 characters: 8 + 1 + 51, the trailing space
    // not counted twice. Below, 57 + 1 leaves 2, so "abc" is cut to "AB".
    EXPECT_EQ(AdmissaoDoItem::maximoDoComplemento(u"PARAFUSO "_s), 51);
    // A description already past the limit gives 0, not a negative length.
    EXPECT_EQ(AdmissaoDoItem::maximoDoComplemento(QString(70, u'X')), 0);
    EXPECT_EQ(AdmissaoDoItem::complementoAceito(u" inox "_s, u"PARAFUSO"_s), u"INOX"_s);
    EXPECT_EQ(AdmissaoDoItem::complementoAceito(u"abc"_s, QString(57, u'X')), u"AB"_s);
    const PedidoEmDigitacao p = pedidoCom(5, u"PARAFUSO INOX"_s);
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusaDoComplemento(u"PARAFUSO "_s, u"INOX"_s),
              u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(AdmissaoDoItem(p, true, false).recusaDoComplemento(u"PARAFUSO"_s, u"INOX"_s), QString());
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusaDoComplemento(u"PARAFUSO"_s, u"ZINCO"_s), QString());
}

TEST(AdmissaoDoItem, PesoDoCodigoDaBalanca)
{
    // A zero weight yields no value, just as unreadable text does.
    EXPECT_FALSE(AdmissaoDoItem::pesoDoCodigo(u"0,00"_s));
    EXPECT_FALSE(AdmissaoDoItem::pesoDoCodigo(u"0,000"_s));
    EXPECT_FALSE(AdmissaoDoItem::pesoDoCodigo(u"abc"_s));
    EXPECT_EQ(AdmissaoDoItem::pesoDoCodigo(u"1,250"_s), LerNumeroDigitado(u"1,25"_s));
}

} // namespace
} // namespace vx::sales::pedidos
