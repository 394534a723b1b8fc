/*
 * Checks the decisions taken when leaving the fields of the order header: how a customer is
 * resolved, which payment terms and price tables apply, and what the purchase-order field means.
 * The functions get plain values and return a value or an enum, so no database or window is
 * needed. Where one rule depends on several inputs, a table of named cases varies them; the other
 * tests call the functions directly. The price-table tests share two small helpers, one building a
 * table and one reducing an offer to its codes, so that content and order are compared together.
 */
#include "sales/orders/entry/SaidasDoCabecalho.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {
namespace {

using Fone = ResolucaoDoCliente::PeloFone;
using Destino = OrdemDeCompraDoPedido::Destino;

TEST(ResolucaoDoCliente, OFoneSoComSeteCaracteresEAConsultaLigada)
{
    // The first argument switches the lookup on and the second is the consumer's code. Six against
    // seven characters pins the minimum length, and the same seven characters with the switch off
    // must not search.
    const ResolucaoDoCliente peloFone(true, 1);
    EXPECT_FALSE(peloFone.procuraPeloFone(u"123456"_s));
    EXPECT_TRUE(peloFone.procuraPeloFone(u"1234567"_s));
    EXPECT_FALSE(ResolucaoDoCliente(false, 1).procuraPeloFone(u"1234567"_s));
    EXPECT_EQ(ResolucaoDoCliente::achadosPeloFone(0), Fone::PerguntarAgenda);
    EXPECT_EQ(ResolucaoDoCliente::achadosPeloFone(1), Fone::OUnico);
    // Two is the smallest count that needs a choice; five shows that larger counts are treated
    // alike.
    EXPECT_EQ(ResolucaoDoCliente::achadosPeloFone(2), Fone::Escolher);
    EXPECT_EQ(ResolucaoDoCliente::achadosPeloFone(5), Fone::Escolher);
}

TEST(ResolucaoDoCliente, PedidoAnteriorSoComOitoCaracteresDeOutroCliente)
{
    // The consumer's code has eight digits here so that it passes the length rule and is refused
    // just for being the consumer.
    const ResolucaoDoCliente r(true, 12345678);
    EXPECT_FALSE(r.importaPedidoAnterior(u"1234567"_s));
    EXPECT_TRUE(r.importaPedidoAnterior(u"23456789"_s));
    EXPECT_FALSE(r.importaPedidoAnterior(u"12345678"_s)) << "the consumer imports nothing";
    EXPECT_FALSE(ResolucaoDoCliente(false, 1).importaPedidoAnterior(u"23456789"_s));
}

TEST(ResolucaoDoCliente, CampoVazioEOConsumidor)
{
    // Uses 7 as the consumer's code so that the fallback cannot be mistaken for a fixed 1. A blank
    // field counts as empty, and leading zeros are dropped: 00042 is 42.
    const ResolucaoDoCliente r(false, 7);
    EXPECT_EQ(r.codigo(QString()), 7);
    EXPECT_EQ(r.codigo(u"  "_s), 7);
    EXPECT_EQ(r.codigo(u"00042"_s), 42);
    // True when the two codes are equal, false for 2 against 1.
    EXPECT_TRUE(ResolucaoDoCliente::nomeLevaAoItem(1, 1));
    EXPECT_FALSE(ResolucaoDoCliente::nomeLevaAoItem(2, 1));
}

// One row of the table below; nome becomes the test's name, so it may hold only letters, digits
// and underscores.
struct CasoDoCartao
{
    const char *nome, *cartao, *dispBloq, *dispVen, *defpg;
    bool numerado;
};

class CartaoNumerado : public testing::TestWithParam<CasoDoCartao>
{
};

TEST_P(CartaoNumerado, SoAFormaDeCartaoNumeradaPagaPorCartao)
{
    const CasoDoCartao &c = GetParam();
    EXPECT_EQ(EscolhaDoPagamento::cartaoNumerado(QString::fromLatin1(c.cartao), QString::fromLatin1(c.dispBloq),
                                                 QString::fromLatin1(c.dispVen), QString::fromLatin1(c.defpg)),
              c.numerado);
}

// The first row meets the four conditions: card S, blocked customers S, counter N, and a
// description starting with a digit. Its padded flag and leading blank also show that outer blanks
// are ignored. The other rows break one condition each, so a failing name points to the rule;
// "CARTAO 3X" has a digit, but not at the start.
INSTANTIATE_TEST_SUITE_P(
    Formas, CartaoNumerado,
    testing::Values(CasoDoCartao{"numbered_card", "S", "S ", "N", " 3X CARTAO", true},
                    CasoDoCartao{"description_without_digit", "S", "S", "N", "CARTAO 3X", false},
                    CasoDoCartao{"empty_description", "S", "S", "N", "", false},
                    CasoDoCartao{"not_a_card", "N", "S", "N", "3X CARTAO", false},
                    CasoDoCartao{"not_for_blocked_customers", "S", "N", "N", "3X CARTAO", false},
                    CasoDoCartao{"offered_at_the_counter", "S", "S", "S", "3X CARTAO", false}),
    [](const testing::TestParamInfo<CasoDoCartao> &i) { return std::string(i.param.nome); });

TEST(EscolhaDoPagamento, OsTiposSoNaoVoltamComDinheiroAVista)
{
    // With the last two arguments fixed at 1, moving either of the first two away from 1 is enough
    // to reload the types.
    EXPECT_FALSE(EscolhaDoPagamento::recarregaTipos(1, 1, 1, 1));
    EXPECT_TRUE(EscolhaDoPagamento::recarregaTipos(2, 1, 1, 1));
    EXPECT_TRUE(EscolhaDoPagamento::recarregaTipos(1, 3, 1, 1));
}

TEST(EscolhaDoPagamento, OTipoDizDescontoComissaoECartao)
{
    // Without a type the defaults are the permissive ones: discount allowed, up to 100, and no
    // card.
    const EscolhaDoPagamento::CondicoesDoTipo semTipo = EscolhaDoPagamento::doTipo(std::nullopt);
    EXPECT_FALSE(semTipo.negaDesconto);
    EXPECT_EQ(semTipo.descontoMaximo, Decimal::fromInt(100));
    EXPECT_FALSE(semTipo.cartao);

    // The last field decides the card: C is a card, while P in the case below is not. The maximum
    // arrives as Currency and is returned as Decimal with the same 12.5.
    const auto c = EscolhaDoPagamento::doTipo(
        EscolhaDoPagamento::Tipo{true, Currency::parseInvariant(u"12.5").value(), u"S"_s, u"C"_s});
    EXPECT_TRUE(c.negaDesconto);
    EXPECT_EQ(c.descontoMaximo, *Decimal::parse(u"12.5"));
    EXPECT_EQ(c.naoComissiona, u"S"_s);
    EXPECT_TRUE(c.cartao);

    const auto semLimite = EscolhaDoPagamento::doTipo(EscolhaDoPagamento::Tipo{false, std::nullopt, {}, u"P"_s});
    EXPECT_EQ(semLimite.descontoMaximo, Decimal::fromInt(100)) << "an empty maximum is no limit";
    EXPECT_FALSE(semLimite.cartao);
}

TabelaDePreco tabela(int codtab, const char *taxa, const char *tipo = "A")
{
    return TabelaDePreco{codtab, u"TABELA"_s, Currency::parseInvariant(QString::fromLatin1(taxa)).value(),
                         QString::fromLatin1(tipo)};
}

// Keeps the order of the offer, so comparing the result checks the sequence as well as the
// content.
QList<int> codigos(const TabelasDaEscolha::Oferta &o)
{
    QList<int> c;
    for (const TabelaDePreco &t : o.tabelas)
        c << t.codtab;
    return c;
}

TEST(TabelasDaEscolha, AFormaImpoeSuaTabela)
{
    const QList<TabelaDePreco> todas{tabela(0, "0"), tabela(1, "0"), tabela(2, "5"), tabela(3, "-7")};
    // The form's table 3 wins over the customer's table 2, and the right to choose (the last
    // argument) does not widen the offer.
    const TabelasDaEscolha::Oferta o = TabelasDaEscolha::daForma(todas, 3, 2, true);
    EXPECT_EQ(codigos(o), (QList<int>{3}));
    EXPECT_EQ(o.vale, 3);
    ASSERT_TRUE(o.taxa);
    EXPECT_EQ(o.taxa->taxa, Decimal::fromInt(7)) << "a negative rate takes off its absolute value";
    // The table was built with type A; its negative rate turns the type into D, so -7 becomes a
    // discount of 7.
    EXPECT_EQ(o.taxa->tipo, u"D"_s);
}

TEST(TabelasDaEscolha, SemTabelaNaFormaValeADoClienteOuAUm)
{
    const QList<TabelaDePreco> todas{tabela(0, "0"), tabela(1, "0"), tabela(2, "5"), tabela(3, "-7")};
    // A form's table of 0 means the form has none, so the customer's table 2 is used.
    const TabelasDaEscolha::Oferta doCliente = TabelasDaEscolha::daForma(todas, 0, 2, false);
    EXPECT_EQ(codigos(doCliente), (QList<int>{2})) << "without the right only the table in force";
    EXPECT_EQ(doCliente.vale, 2);
    ASSERT_TRUE(doCliente.taxa);
    EXPECT_EQ(doCliente.taxa->tipo, u"A"_s);

    // Neither the form nor the customer has a table here, so table 1 is in force, and the right
    // opens the list to the other defined ones.
    const TabelasDaEscolha::Oferta todasAsTabelas = TabelasDaEscolha::daForma(todas, 0, 0, true);
    EXPECT_EQ(codigos(todasAsTabelas), (QList<int>{1, 2, 3})) << "the undefined table is never listed";
    EXPECT_EQ(todasAsTabelas.vale, 1);

    EXPECT_FALSE(TabelasDaEscolha::daForma(todas, 9, 0, true).taxa) << "a form's table that does not exist";
}

TEST(TabelasDaEscolha, NaCargaDoClienteASuaTabelaVemPrimeiro)
{
    const QList<TabelaDePreco> todas{tabela(0, "0"), tabela(1, "0"), tabela(2, "5"), tabela(3, "-7")};
    // doCliente returns a bare list, so it is wrapped in an offer to be read by codigos; the 0 and
    // the empty rate are just fillers. Table 3 moves to the front and the rest keep their order.
    EXPECT_EQ(codigos({TabelasDaEscolha::doCliente(todas, 3), 0, std::nullopt}), (QList<int>{3, 1, 2}));
    EXPECT_EQ(codigos({TabelasDaEscolha::doCliente(todas, 0), 0, std::nullopt}), (QList<int>{1, 2, 3}))
        << "a customer without a table: the defined ones in their order";
    const QList<TabelaDePreco> comAPerdida = TabelasDaEscolha::doCliente(todas, 9, true);
    EXPECT_EQ(codigos({comAPerdida, 0, std::nullopt}), (QList<int>{0, 1, 2, 3}))
        << "the customer's own table that does not exist still comes first";
    // The leading 0 is not the undefined table of the input, which has a description and type A.
    // It is a made-up entry with no description, a zero rate and no type.
    EXPECT_EQ(comAPerdida.first().entrada(), u"000-"_s);
    EXPECT_TRUE(comAPerdida.first().taxa.isZero());
    EXPECT_TRUE(comAPerdida.first().tipo.isEmpty());
    EXPECT_EQ(codigos({TabelasDaEscolha::doCliente(todas, 9, false), 0, std::nullopt}), (QList<int>{1, 2, 3}))
        << "the consumer's table that does not exist adds nothing";
}

TEST(TabelasDaEscolha, AEscolhidaDaATaxaEATaxaFinanceira)
{
    EXPECT_EQ(TabelasDaEscolha::nenhuma().tipo, u"X"_s);
    EXPECT_TRUE(TabelasDaEscolha::nenhuma().taxa.isZero());
    // The type comes padded with a blank and must still count as an addition. The same rate of 5
    // with type D is not a financial rate, so the type decides, not the amount.
    const TabelasDaEscolha::Taxa acrescimo = TabelasDaEscolha::escolhida(tabela(2, "5", "A "));
    EXPECT_EQ(acrescimo.taxa, Decimal::fromInt(5));
    EXPECT_TRUE(TabelasDaEscolha::taxaFinanceira(acrescimo));
    EXPECT_FALSE(TabelasDaEscolha::taxaFinanceira(TabelasDaEscolha::escolhida(tabela(3, "5", "D"))));
}

struct CasoDaOrdem
{
    const char *nome, *tipoEmp, *numero;
    bool cadastrouEquipamento;
    Destino destino;
};

class OrdemDeCompra : public testing::TestWithParam<CasoDaOrdem>
{
};

TEST_P(OrdemDeCompra, OTipoDaEmpresaDecide)
{
    const CasoDaOrdem &c = GetParam();
    EXPECT_EQ(OrdemDeCompraDoPedido::destino(QString::fromLatin1(c.tipoEmp), QString::fromLatin1(c.numero),
                                             c.cadastrouEquipamento),
              c.destino);
}

// The company type is read by its leading code, so "01 - DISTRIBUIDORA" and "01" act alike. A
// blank number ends the matter for types 01, 03 and 05 cases shown as blank, but type 04 asks for
// the equipment even then, until one has been registered. Type 02 ignores the number.
INSTANTIATE_TEST_SUITE_P(
    Empresas, OrdemDeCompra,
    testing::Values(CasoDaOrdem{"purchase_orders_checked", "01 - DISTRIBUIDORA", "OC-9", false, Destino::ConferirRepetidas},
                    CasoDaOrdem{"purchase_orders_blank", "01", "  ", false, Destino::Nada},
                    CasoDaOrdem{"workshop_plate", "05", "ABC-1234", false, Destino::Veiculo},
                    CasoDaOrdem{"pet_shop_plate", "03", "REX", false, Destino::Veiculo},
                    CasoDaOrdem{"workshop_blank", "05", "", false, Destino::Nada},
                    CasoDaOrdem{"equipment_asked", "04", "", false, Destino::Equipamento},
                    CasoDaOrdem{"equipment_already_registered", "04", "SN1", true, Destino::Nada},
                    CasoDaOrdem{"shop", "02", "OC-9", false, Destino::Nada}),
    [](const testing::TestParamInfo<CasoDaOrdem> &i) { return std::string(i.param.nome); });

TEST(OrdemDeCompraDoPedido, AvisoDaOrdemRepetida)
{
    // The date is written day first and the time of the order is left out. The line breaks are
    // bare carriage returns, so the comparison depends on them.
    EXPECT_EQ(OrdemDeCompraDoPedido::avisoDeRepetida(345, QDateTime(QDate(2026, 3, 7), QTime(10, 0))),
              u"* * * AVISOS * * *\r\rExiste um ou mais pedidos para esta ordem de compra: 345 de 07/03/2026"_s);
}

TEST(OrdemDeCompraDoPedido, OSerialDoEquipamentoNaOrdemDeCompra)
{
    // The serial is trimmed first and then cut to ten characters, with a warning only when
    // something is cut. "  SN-1234567  " has fourteen characters but ten after trimming, so it
    // passes silently; "SN-12345678" has eleven, loses the final 8 and warns.
    const struct
    {
        QString serial, numero;
        bool avisa;
    } casos[] = {{u""_s, u""_s, false},
                 {u"  SN-1234567  "_s, u"SN-1234567"_s, false},
                 {u"SN-12345678"_s, u"SN-1234567"_s, true},
                 {u" "_s + QString(40, u'A') + u" "_s, QString(10, u'A'), true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.serial.toStdString());
        const OrdemDeCompraDoPedido::Serial s = OrdemDeCompraDoPedido::doSerial(c.serial);
        EXPECT_EQ(s.numero, c.numero);
        // Just the presence of a warning is checked, so its wording can change without breaking
        // this test.
        EXPECT_EQ(!s.aviso.isEmpty(), c.avisa) << s.aviso.toStdString();
    }
}

} // namespace
} // namespace vx::sales::pedidos
