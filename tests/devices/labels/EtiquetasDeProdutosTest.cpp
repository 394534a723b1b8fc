// The product-label rules: the handed-over list, typed input, price tables,
// the fixed Argox streams, dot-matrix lines and the component layouts.

#include "tests/devices/EtiquetaFixture.h"
#include "tests/support/DinheiroDeTeste.h"

#include "core/util/Error.h"
#include "devices/labels/EtiquetasDeProdutos.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

ItemEtiqueta item(qint64 codigo, const QString &descricao, const char *preco, int quant = 1,
                  const QString &barras = u"7891234567895"_s)
{
    ItemEtiqueta i;
    i.cditem = codigo;
    i.deitem = descricao;
    i.preco = Dinheiro(preco);
    i.quant = quant;
    i.undven = u"UN"_s;
    i.barcodeit = barras;
    return i;
}

TEST(EtiquetasDeProdutos, JsonListSkipsCodesAlreadyThere)
{
    QList<ItemEtiqueta> lista{item(10, u"Arroz"_s, "5,00")};
    AdicionarDoJson(lista, R"([{"Codigo":10,"Descricao":"Arroz","PrecoNov":"6,00"},
        {"Codigo":11,"Descricao":"Feijão","PrecoNov":"1.234,50","UndVen":"KG","BarcodeIT":"789"},
        {"Codigo":11,"Descricao":"Feijão de novo","PrecoNov":"1,00"}])");
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].preco, Dinheiro("5,00"));
    EXPECT_EQ(lista[1].deitem, u"Feijão"_s);
    EXPECT_EQ(lista[1].preco, Dinheiro("1234,50"));
    EXPECT_EQ(lista[1].quant, 1);
    EXPECT_EQ(lista[1].barcodeit, u"789"_s);
    EXPECT_THROW(AdicionarDoJson(lista, "{nao e json"), Error);
}

TEST(EtiquetasDeProdutos, TypedTextIsCodeBarcodeOrWord)
{
    EXPECT_EQ(ClassificarDigitado(u"123456"_s), TipoDigitado::Codigo);
    EXPECT_EQ(ClassificarDigitado(u"7891234567895"_s), TipoDigitado::Barras);
    EXPECT_EQ(ClassificarDigitado(u"queijo"_s), TipoDigitado::Pesquisa);
    EXPECT_EQ(ClassificarDigitado(u"12a"_s), TipoDigitado::Pesquisa);
    EXPECT_EQ(PrefixoLike(u"50%_off\\"_s), u"50\\%\\_off\\\\%"_s);
}

TEST(EtiquetasDeProdutos, PriceTableOfTenPercent)
{
    EXPECT_EQ(PrecoDaTabela(Dinheiro("10,00"), Dinheiro("10"), true), Dinheiro("11,00"));
    EXPECT_EQ(PrecoDaTabela(Dinheiro("10,00"), Dinheiro("10"), false), Dinheiro("9,00"));
    EXPECT_EQ(PrecoDaTabela(Dinheiro("0,05"), Dinheiro("10"), true), Dinheiro("0,055"));
    EXPECT_EQ(PrecoDaTabela(Dinheiro("7,77"), Dinheiro("0"), false), Dinheiro("7,77"));
}

TEST(EtiquetasDeProdutos, ArgoxStreamPerCopy)
{
    const auto s = StreamsArgox(LayoutArgox::Barras10x4, {item(42, u"Café"_s, "12,5", 3)}, {});
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], QByteArray("\x02L\r\n\x02m\r\nD11\r\nc0400\r\nH12\r\n131100000900300COD: 000042  -  R$ 12,50\r\n"
                               "121100000500220Caf\xe9\r\n1F73120014503207891234567895\r\nQ0001\r\n\x02" "E\r\n\x02"
                               "f320\r\n"));
}

TEST(EtiquetasDeProdutos, FourBrEtq3x1LabelsMakeTwoStripsAndNoEmptyOne)
{
    OpcoesArgox op;
    op.hoje = QDate(2026, 12, 19);
    op.apelidoEmpresa = u"LOJA"_s;
    const auto s = StreamsArgox(LayoutArgox::BrEtq3x1, {item(1, u"A"_s, "1,00", 4)}, op);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].count("\x02L\r\n"), 2);
    EXPECT_EQ(s[0].count("Q001\r\n"), 2);
    EXPECT_TRUE(s[0].contains("3F52000043203557891234567895"));
    EXPECT_TRUE(s[0].contains("3F52000043210557891234567895"));
    EXPECT_TRUE(s[0].contains("3F52000043203507891234567895")); // the second strip's first column
    EXPECT_TRUE(s[0].contains("3112000016003551" "9/12/2026"));
    // Three labels: one strip, closed once.
    EXPECT_EQ(StreamsArgox(LayoutArgox::BrEtq3x1, {item(1, u"A"_s, "1,00", 3)}, op)[0].count("Q001\r\n"), 1);
}

TEST(EtiquetasDeProdutos, WithoutBarcodeEachBrEtq3x1LabelHasItsColumn)
{
    OpcoesArgox op;
    op.semCodigoDeBarras = true;
    const auto s = StreamsArgox(LayoutArgox::BrEtq3x1, {item(1, u"A"_s, "1,00", 3)}, op);
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].contains("1F52080005003557891234567895"));
    EXPECT_TRUE(s[0].contains("1F52080005007057891234567895"));
    EXPECT_TRUE(s[0].contains("111100000101055A"));
}

TEST(EtiquetasDeProdutos, ThreeDotMatrixLabelsPrintThree)
{
    const QList<ItemEtiqueta> itens{item(1, u"Um"_s, "1,00", 3)};
    const QStringList duas = LinhasMatricial(itens, true, {});
    // A pair, then the last label alone: six lines each.
    ASSERT_EQ(duas.size(), 12);
    EXPECT_EQ(duas[0].count(u"Codigo: "_s), 2);
    EXPECT_EQ(duas[6].count(u"Codigo: "_s), 1);
    const QStringList uma = LinhasMatricial(itens, false, u"extra"_s);
    EXPECT_EQ(uma.size(), 27);
    EXPECT_EQ(uma[0], QString(QChar(15)) + QChar(14) + u"Codigo: 1"_s + QString(22, u' '));
    EXPECT_EQ(uma[5], u" "_s + QChar(18) + u"extra"_s);
}

TEST(EtiquetasDeProdutos, C3TechLabelsPrintOnceAPerRowWithItsCopies)
{
    EtiquetaGravada g(TVIVoETQModelo::etqPpla);
    ImprimirC3Tech108x30(g.e, {item(1, u"Queijo"_s, "9,90", 3), item(2, u"Leite"_s, "4,00")}, 0);
    ASSERT_EQ(g.enviado.size(), 2);
    EXPECT_TRUE(g.enviado[0].contains("\rQ0003\r"));
    EXPECT_TRUE(g.enviado[0].contains("1F22140013000507891234567895\r"));
    EXPECT_TRUE(g.enviado[1].contains("\rQ0001\r"));
    EXPECT_FALSE(g.e.Ativo());

    EtiquetaGravada z(TVIVoETQModelo::etqZPLII);
    ImprimirC3Tech33x22x3(z.e, {item(1, u"Queijo"_s, "9,90")}, 0);
    ASSERT_EQ(z.enviado.size(), 1);
    EXPECT_EQ(z.enviado[0].count("^BEN,80,N,N^FD7891234567895^FS"), 3);
    EXPECT_EQ(z.enviado[0].count("^XZ"), 1);
}

TEST(EtiquetasDeProdutos, EtqSettingsRoundTripAndApply)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"vendrix.ini"_s);
    ConfiguracaoEtiquetas padrao;
    padrao.Porta = u"LPT1"_s;
    EXPECT_EQ(LerConfiguracaoEtiquetas(ini, padrao).Porta, u"LPT1"_s);
    ConfiguracaoEtiquetas c;
    c.Porta = u"TCP:127.0.0.1:9100"_s;
    c.Modelo = TVIVoETQModelo::etqTSPL;
    c.Temperatura = u"abc"_s;
    c.Velocidade = u"3"_s;
    c.MargemEsquerda = u"2"_s;
    c.Origem = TVIVoETQOrigem::ogTop;
    c.Memoria = false;
    GravarConfiguracaoEtiquetas(ini, c);
    const ConfiguracaoEtiquetas lida = LerConfiguracaoEtiquetas(ini, padrao);
    EXPECT_EQ(lida.Porta, c.Porta);
    EXPECT_EQ(lida.Modelo, TVIVoETQModelo::etqTSPL);
    EXPECT_EQ(lida.Origem, TVIVoETQOrigem::ogTop);
    EXPECT_FALSE(lida.Memoria);

    EtiquetaGravada g(TVIVoETQModelo::etqPpla);
    ConfiguracaoEtiquetas semPorta = lida;
    semPorta.Porta.clear();
    ConfigurarImpressoraEtiquetas(g.e, semPorta);
    EXPECT_EQ(g.e.ModeloStr(), u"TSPL"_s);
    EXPECT_EQ(g.e.ETQ().Temperatura, 10);
    EXPECT_EQ(g.e.ETQ().Velocidade, 3);
    EXPECT_EQ(g.e.MargemEsquerda, 2);
    EXPECT_EQ(g.e.ETQ().Unidade, TVIVoETQUnidade::etqMilimetros);
    EXPECT_TRUE(g.e.Ativo());
}

} // namespace
} // namespace vx::test
