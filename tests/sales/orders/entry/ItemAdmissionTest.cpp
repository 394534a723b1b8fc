/*
 * Tests what stands between a product found by lookup and its row on an order: the refusal
 * messages, the complement text, the weight read from a typed text, the new row's values and the
 * texts of the item panel. The tests fill an ItemDaConsulta, mostly through item(), and where a
 * repeat matters put one row on an order with pedidoCom(). They then compare the result with
 * literals, an empty QString meaning that nothing is refused. Each test builds its own data, so
 * the order in which they run does not matter.
 */
#include "sales/orders/entry/AdmissaoDoItem.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {
namespace {

// Builds a lookup result with the balance given as typed text. The parsed number is dereferenced
// unchecked, so saldo must be a text LerNumeroDigitado can read. The "N" defaults describe a
// product that neither sells below zero nor takes a complement, so a test spells out just the mark
// it is about.
ItemDaConsulta item(int cditem, const char *saldo, const char *negativo = "N", const char *complemento = "N")
{
    ItemDaConsulta q;
    q.cditem = cditem;
    q.deitem = u"PARAFUSO"_s;
    q.qtdeSol = *LerNumeroDigitado(QString::fromLatin1(saldo));
    q.negativoDoItem = QString::fromLatin1(negativo);
    q.pedcomplSN = QString::fromLatin1(complemento);
    return q;
}

PedidoEmDigitacao pedidoCom(int cditem, const QString &descricao)
{
    PedidoEmDigitacao p;
    // The row must be held by reference: novoItem() adds it to the order and the two writes below
    // have to land there. Held as a copy, the row inside p would stay blank and the tests of
    // repeated products would find nothing to match.
    ItemDoPedido &linha = p.novoItem();
    linha.cditem_iv = cditem;
    linha.deitem_iv = descricao;
    return p;
}

TEST(AdmissaoDoItem, SemSaldoSoQuandoVendeNegativoOuNoOrcamento)
{
    const PedidoEmDigitacao vazio;
    // With an empty order the repeat check cannot answer, so any message here comes from the
    // balance. The other three lines each change one thing from this one: the product's own mark,
    // the third constructor argument for a quotation, and a balance of 2.
    EXPECT_EQ(AdmissaoDoItem(vazio, false, false).recusa(item(5, "0")), u"Não existe saldo em estoque!"_s);
    EXPECT_EQ(AdmissaoDoItem(vazio, false, false).recusa(item(5, "0", "S")), QString());
    EXPECT_EQ(AdmissaoDoItem(vazio, false, true).recusa(item(5, "0")), QString());
    EXPECT_EQ(AdmissaoDoItem(vazio, false, false).recusa(item(5, "2")), QString());
}

TEST(AdmissaoDoItem, UmServicoEntraSemSaldoEOProdutoNao)
{
    const PedidoEmDigitacao vazio;
    struct Caso
    {
        const char *nome, *servico, *negativo, *saldo;
        bool recusado;
    };
    // The empty marks matter as much as "N": an empty service mark counts as a product and is
    // refused at zero, while an empty negative mark does not stop a service. The balance of -3
    // shows that a service skips the check altogether, not merely at exactly zero.
    const Caso casos[] = {
        {"serviço sem saldo nem marca de negativo", "S", "N", "0", false},
        {"serviço com saldo negativo", "S", "N", "-3", false},
        {"serviço de marca vazia de negativo", "S", "", "0", false},
        {"produto sem saldo", "N", "N", "0", true},
        {"produto de marca vazia de serviço", "", "N", "0", true},
        {"produto com saldo", "N", "N", "1", false},
    };
    for (const Caso &c : casos) {
        // Every case fails on the same source lines, so the trace is what tells them apart in the
        // output.
        SCOPED_TRACE(c.nome);
        ItemDaConsulta q = item(5, c.saldo, c.negativo);
        q.servicoDoItem = QString::fromLatin1(c.servico);
        EXPECT_EQ(AdmissaoDoItem(vazio, false, false).recusa(q),
                  c.recusado ? u"Não existe saldo em estoque!"_s : QString());
        // Wrapping the mark in QByteArray compares its characters; a bare const char * against "S"
        // would compare addresses.
        EXPECT_EQ(AdmissaoDoItem::linha(q, {}).servico, QByteArray(c.servico) == "S") << "the row knows a service";
    }
    // A service on the order already is refused as a repeated product.
    ItemDaConsulta servico = item(5, "0");
    servico.servicoDoItem = u"S"_s;
    // The balance is zero here too, yet the message is the one for a repeat. A service is excused
    // from the balance check and from nothing else tested here.
    EXPECT_EQ(AdmissaoDoItem(pedidoCom(5, u"PARAFUSO"_s), false, false).recusa(servico),
              u"Este item ja encontra-se na lista."_s);
}

TEST(AdmissaoDoItem, ProdutoRepetidoRecusadoSalvoConfiguracaoOuComplemento)
{
    const PedidoEmDigitacao p = pedidoCom(5, u"PARAFUSO"_s);
    // The balance of 2 rules out the stock message. The same product then passes with the second
    // constructor argument set, or with its complement mark at "S", since the complement can still
    // tell the two rows apart; recusaDoComplemento() makes that later check. Code 6 passes because
    // the order holds code 5.
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusa(item(5, "2")), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(AdmissaoDoItem(p, true, false).recusa(item(5, "2")), QString());
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusa(item(5, "2", "N", "S")), QString());
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusa(item(6, "2")), QString());
}

TEST(AdmissaoDoItem, ComplementoCabeNaDescricaoENaoSeRepete)
{
    // Description, one separating blank and complement share 60 characters. "PARAFUSO " counts as
    // 8 letters plus the blank, leaving 51, so a blank already at the end is not counted twice.
    EXPECT_EQ(AdmissaoDoItem::maximoDoComplemento(u"PARAFUSO "_s), 51);
    // A description of 70 is past the limit, and the room left stops at 0 instead of going
    // negative.
    EXPECT_EQ(AdmissaoDoItem::maximoDoComplemento(QString(70, u'X')), 0);
    EXPECT_EQ(AdmissaoDoItem::complementoAceito(u" inox "_s, u"PARAFUSO"_s), u"INOX"_s);
    // Here 57 letters and the blank leave 60 - 58 = 2 places, so the text is both upper-cased and
    // cut to two letters.
    EXPECT_EQ(AdmissaoDoItem::complementoAceito(u"abc"_s, QString(57, u'X')), u"AB"_s);
    const PedidoEmDigitacao p = pedidoCom(5, u"PARAFUSO INOX"_s);
    // The comparison is made on the joined text. The blank ending "PARAFUSO " must not double, or
    // the result would differ from the row's "PARAFUSO INOX" and the repeat would go unnoticed.
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusaDoComplemento(u"PARAFUSO "_s, u"INOX"_s),
              u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(AdmissaoDoItem(p, true, false).recusaDoComplemento(u"PARAFUSO"_s, u"INOX"_s), QString());
    EXPECT_EQ(AdmissaoDoItem(p, false, false).recusaDoComplemento(u"PARAFUSO"_s, u"ZINCO"_s), QString());
}

TEST(AdmissaoDoItem, PesoDoCodigoDaBalanca)
{
    // A weight of zero gives no value at all, in two decimals or three, just as a text that is no
    // number does. Callers therefore test for presence, not for zero.
    EXPECT_FALSE(AdmissaoDoItem::pesoDoCodigo(u"0,00"_s));
    EXPECT_FALSE(AdmissaoDoItem::pesoDoCodigo(u"0,000"_s));
    EXPECT_FALSE(AdmissaoDoItem::pesoDoCodigo(u"abc"_s));
    EXPECT_EQ(AdmissaoDoItem::pesoDoCodigo(u"1,250"_s), LerNumeroDigitado(u"1,25"_s));
}

TEST(AdmissaoDoItem, ALinhaNovaTomaOPrecoPromocionalMenorEGuardaOsOriginais)
{
    ItemDaConsulta q = item(5, "3");
    q.empitem = 0;
    q.deitem = u"  PARAFUSO SEXTAVADO "_s;
    q.marca = u" GERDAU "_s;
    // Both prices start at 10, so with the default table factor the 9,5 promotion is the lower one
    // and becomes the row's price. The wholesale price of 9 lies above the minimum of 8 and is
    // brought down to it.
    q.preco = q.preco_iv = *LerNumeroDigitado(u"10"_s);
    q.precomin = *LerNumeroDigitado(u"8"_s);
    q.precoatac = *LerNumeroDigitado(u"9"_s);
    q.Precopromo = *LerNumeroDigitado(u"9,5"_s);
    q.obsitem = u" FRAGIL "_s;
    AdmissaoDoItem::RegrasDaLinha regras;
    regras.empresaLogada = 2;
    regras.verFabricante = true;
    const ItemDoPedido l = AdmissaoDoItem::linha(q, regras);
    EXPECT_EQ(l.cdemp_iv, 2);
    EXPECT_EQ(l.empitem, 1) << "a product without company is of company 1";
    EXPECT_EQ(l.deitem_iv, u"PARAFUSO SEXTAVADO"_s);
    EXPECT_EQ(l.marca_iv, u"GERDAU"_s);
    // The quantity of a new row starts at one, whatever the balance; the 3 in stock goes to
    // saldogeral instead.
    EXPECT_EQ(l.qtdeSol_iv, Decimal::fromInt(1));
    EXPECT_EQ(l.precpra_iv, *LerNumeroDigitado(u"9,5"_s));
    EXPECT_EQ(l.precoatac, *LerNumeroDigitado(u"8"_s)) << "wholesale never above the minimum";
    EXPECT_EQ(l.AutVendAbxQteEmb, u"N"_s);
    EXPECT_TRUE(l.obsitem.isEmpty()) << "the note only where the configuration shows it";
    EXPECT_EQ(l.saldogeral, *LerNumeroDigitado(u"3"_s));

    regras.verFabricante = false;
    regras.observacaoNaVenda = true;
    regras.abaixoDaEmbalagem = true;
    // A default Decimal is zero, which the row raises to 0,01. The other fields of q stay as they
    // were, so the differences below come from this value and the three rules just changed.
    q.precomin = Decimal();
    const ItemDoPedido semMinimo = AdmissaoDoItem::linha(q, regras);
    EXPECT_TRUE(semMinimo.marca_iv.isEmpty());
    EXPECT_EQ(semMinimo.obsitem, u"FRAGIL"_s);
    EXPECT_EQ(semMinimo.AutVendAbxQteEmb, u"S"_s);
    EXPECT_EQ(semMinimo.precmin_iv, *LerNumeroDigitado(u"0,01"_s)) << "no minimum is one cent";
}

// On a price table the row is offered at the table's price; a running
// promotion below it still wins; the list price stays the row's table price.
TEST(AdmissaoDoItem, ALinhaNovaNaTabelaDePreco)
{
    ItemDaConsulta q = item(5, "3");
    // The two prices differ on purpose: preco, 40, must come out untouched in precven_iv and
    // oldpreco, while preco_iv, 36, is the one the table factor multiplies.
    q.preco = *LerNumeroDigitado(u"40"_s);
    q.preco_iv = *LerNumeroDigitado(u"36"_s);
    AdmissaoDoItem::RegrasDaLinha regras;
    // Worked out from 36: times 1,1 is 39,6 and times 0,9 is 32,4. A promotion of 35 beats 39,6,
    // one of 45 does not, and "0" means no promotion; read as a price, it would win every time.
    const struct
    {
        const char *fator, *promocao, *praticado;
    } casos[] = {{"1,1", "0", "39,6"}, {"0,9", "0", "32,4"}, {"1", "0", "36"}, {"1,1", "35", "35"}, {"1,1", "45", "39,6"}};
    for (const auto &c : casos) {
        // The std::string comes first so that + joins texts; two plain literals or pointers cannot
        // be added.
        SCOPED_TRACE(std::string(c.fator) + " promo " + c.promocao);
        regras.fatorDaTabela = *LerNumeroDigitado(QString::fromLatin1(c.fator));
        q.Precopromo = *LerNumeroDigitado(QString::fromLatin1(c.promocao));
        const ItemDoPedido l = AdmissaoDoItem::linha(q, regras);
        EXPECT_EQ(l.precpra_iv, *LerNumeroDigitado(QString::fromLatin1(c.praticado)));
        EXPECT_EQ(l.precven_iv, *LerNumeroDigitado(u"40"_s));
        EXPECT_EQ(l.oldpreco, *LerNumeroDigitado(u"40"_s));
    }
}

TEST(AdmissaoDoItem, PainelDoItemMostraPrecosSaldoEAlteracao)
{
    ItemDaConsulta q = item(5, "3");
    q.preco = *LerNumeroDigitado(u"1234,5"_s);
    q.custo = *LerNumeroDigitado(u"7"_s);
    q.obsitem = u"FRAGIL"_s;
    // The panel draws on two sources. The minimum price and the balance are read from this row,
    // the sale price, cost, note and change date from the lookup result, so each side is filled
    // with values the other lacks.
    ItemDoPedido l;
    l.precmin_iv = *LerNumeroDigitado(u"8"_s);
    l.saldogeral = *LerNumeroDigitado(u"2,5"_s);
    PainelDoItem p = PainelDoItem::de(l, q);
    EXPECT_EQ(p.precomin, u"8,00"_s);
    EXPECT_EQ(p.precoven, u"1.234,50"_s);
    EXPECT_EQ(p.saldo, u"2,50"_s) << "the balance as money is written";
    EXPECT_EQ(p.custo, u"7,00"_s);
    EXPECT_EQ(p.obs, u"FRAGIL"_s);
    EXPECT_TRUE(p.alteracao.isEmpty());
    q.datalt = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    EXPECT_TRUE(PainelDoItem::de(l, q).alteracao.isEmpty()) << "the register's empty date";
    q.datalt = QDateTime(QDate(2026, 5, 1), QTime(0, 0));
    EXPECT_EQ(PainelDoItem::de(l, q).alteracao, u"Alteração de preço"_s);
    EXPECT_EQ(PainelDoItem::de(l, q).ultAltPreco, u"01/05/2026"_s);
}

// The information labels: the last receipt and the price change by their
// dates (the register's empty date shows nothing), the expected arrival only
// while the last receipt is more than a week older than it, and the texts
// of the register, " - " when empty.
TEST(AdmissaoDoItem, InformacoesDoItemNoPainel)
{
    ItemDaConsulta q = item(5, "3");
    q.DataUltEnt = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    q.SaldoUltEnt = *LerNumeroDigitado(u"12"_s);
    // From 1 to 9 April is 8 days, just over the week that has to pass before the arrival is
    // shown. The 8 April set further down makes it exactly 7, and both the date and its quantity
    // give way to the dash.
    q.prvCheg = QDateTime(QDate(2026, 4, 9), QTime(0, 0));
    q.QtdePrvChe = *LerNumeroDigitado(u"30"_s);
    q.barcodeit = u"7891000000012"_s;
    q.clasfis = u" "_s;
    q.cod_do_fab = u"55512345"_s;
    q.defat = u"CAIXA COM 12"_s;
    q.pesobr = *LerNumeroDigitado(u"1,25"_s);
    const ItemDoPedido l;
    PainelDoItem p = PainelDoItem::de(l, q);
    EXPECT_EQ(p.dataEntrada, u"01/04/2026"_s);
    // Quantities of receipt and arrival are written without decimals here, unlike the weight,
    // which gets three.
    EXPECT_EQ(p.saldoEntrada, u"12"_s);
    EXPECT_EQ(p.prvChe, u"09/04/2026"_s) << "received eight days before the arrival";
    EXPECT_EQ(p.qtdChe, u"30"_s);
    EXPECT_EQ(p.ultAltPreco, u" - "_s);
    EXPECT_EQ(p.barras, u"7891000000012"_s);
    EXPECT_EQ(p.clasfis, u" - "_s);
    EXPECT_EQ(p.codDoFab, u"55512345"_s);
    EXPECT_EQ(p.defat, u"CAIXA COM 12"_s);
    EXPECT_EQ(p.peso, u"1,250"_s);
    q.prvCheg = QDateTime(QDate(2026, 4, 8), QTime(0, 0));
    p = PainelDoItem::de(l, q);
    EXPECT_EQ(p.prvChe, u" - "_s) << "a receipt exactly a week before the arrival";
    EXPECT_EQ(p.qtdChe, u" - "_s);
    q.DataUltEnt = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    EXPECT_EQ(PainelDoItem::de(l, q).dataEntrada, u" - "_s);
    // A product never received (the register's empty date, or none) shows
    // the arrival expected of its first purchase.
    for (const QDateTime &nunca : {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QDateTime()}) {
        // The arrival is still the 8 April that was hidden a moment ago, so its return is due to
        // the receipt date alone.
        q.DataUltEnt = nunca;
        p = PainelDoItem::de(l, q);
        EXPECT_EQ(p.prvChe, u"08/04/2026"_s);
        EXPECT_EQ(p.qtdChe, u"30"_s);
    }
    q.prvCheg = QDateTime();
    EXPECT_EQ(PainelDoItem::de(l, q).prvChe, u" - "_s) << "no arrival expected";
}

// The manufacturer of a new row: the register's with the right to see it;
// without, the search results' dash for a row taken from them and nothing
// for a row typed by its code.
TEST(AdmissaoDoItem, OFabricanteDaLinhaSegueODireitoEAOrigem)
{
    ItemDaConsulta q = item(5, "3");
    q.marca = u" GERDAU "_s;
    struct Caso
    {
        // With the right to see the maker, the origin of the row makes no difference; the last two
        // cases show it deciding between the dash and an empty text.
        bool verFabricante, daPesquisa;
        const char *marca;
    } casos[] = {{true, false, "GERDAU"}, {true, true, "GERDAU"}, {false, true, " - "}, {false, false, ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marca);
        AdmissaoDoItem::RegrasDaLinha regras;
        regras.verFabricante = c.verFabricante;
        regras.daPesquisa = c.daPesquisa;
        EXPECT_EQ(AdmissaoDoItem::linha(q, regras).marca_iv, QString::fromLatin1(c.marca));
    }
}

} // namespace
} // namespace vx::sales::pedidos
