#include "sales/orders/recording/ArquivosDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"

#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales::pedidos;
using test::dinheiro;
using namespace Qt::StringLiterals;

namespace {

QString pastaDeOuro()
{
    return QStringLiteral(VX_ORDERS_RECORDING_DATA "/tres_itens");
}

QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariant v(const char *valor)
{
    return dinheiro(valor).toVariant();
}

// The order of three item rows, the third composite with two raw materials,
// and two lot boxes, as the order screen holds it.
QList<CamposDaLinha> itensDoPedido()
{
    CamposDaLinha a{{"cdemp_iv", 1},          {"embitem_iv", v("2.5")},   {"comgru_iv", v("3")},
                    {"comgru2_iv", v("1.25")}, {"cdgru_iv", 7},          {"precven_iv", v("10")},
                    {"precmin_iv", v("8")},    {"precoatac", v("9")},     {"cditem_iv", 101},
                    {"deitem_iv", "PARAFUSO SEXTAVADO 1/4 AÇO"},           {"cod_do_fab", "PX-14"},
                    {"marca_iv", "ÇÃO"},       {"unditem_iv", "UN"},      {"saldogeral", v("1000")},
                    {"saldolocal", v("998")},  {"qtdeSol_iv", v("2.5")},  {"NumSerie", ""},
                    {"Status_iv", "S"},        {"precpra_iv", v("9.5")},  {"QtdeAte_iv", v("0.125")},
                    {"codcst_iv", "000"},      {"empitem", 1},            {"precopig", v("-0.5")},
                    {"precopromo", v("0")},    {"ICMS_L", v("18")},       {"rest_icms", v("0")},
                    {"itprodSN", "N"},         {"MatPrima", "N"},         {"pagimp", "S"},
                    {"compra_iv", v("3.999")}, {"custo_iv", v("4")},      {"Fator", v("1")},
                    {"precven_ivoriginal", v("10")}, {"precmin_ivOriginal", v("8")},
                    {"precoatacoriginal", v("9")},   {"precopromooriginal", v("0")},
                    {"custo_ivoriginal", v("4")},    {"precpra_ivoriginal", v("10")},
                    {"FixaForm", "N"},         {"custo_l", v("4")},       {"IcmsNtf", v("12")},
                    {"_cepemp", "01001000"},   {"_numemp", "123"},        {"qtdemb", v("12")},
                    {"item", 1}};
    CamposDaLinha b = a;
    b["cditem_iv"] = 102;
    b["deitem_iv"] = QStringLiteral("ARRUELA LISA");
    b["qtdeSol_iv"] = v("10");
    b["precpra_iv"] = v("10");
    b["precopig"] = v("0");
    b["NumSerie"] = QStringLiteral("SN-0001");
    b["item"] = 2;
    CamposDaLinha c = a;
    c["cditem_iv"] = 103;
    c["deitem_iv"] = QStringLiteral("KIT MONTADO");
    c["qtdeSol_iv"] = v("1");
    c["precpra_iv"] = v("30");
    c["precopig"] = v("0");
    c["itprodSN"] = QStringLiteral("S");
    c["item"] = 3;
    return {a, b, c};
}

QList<CamposDaLinha> formulasDoPedido()
{
    CamposDaLinha f{{"cdemp", 1},           {"QTEMBITEM", v("1")},    {"PERCCOMGRU", v("2")},
                    {"COMLINHA", v("1")},    {"CDGRUIT", 7},           {"preco", v("2")},
                    {"PRECOMIN", v("1.5")},  {"PRECOATAC", v("1.8")},  {"cditem", 118},
                    {"deitem", "PORCA 1/4"}, {"COD_DO_FAB", "PC-14"},  {"MRCITEM", "GERAL"},
                    {"UNDVEN", "UN"},        {"saldoTotal", v("1000")}, {"saldoLocal", v("-3")},
                    {"qtde", v("2")},        {"codigoDoFabricante", "PC-14"}, {"composto", "S"},
                    {"precoDaLinha", v("2")}, {"qtdeDaLinha", v("2")}, {"CODCST", "000"},
                    {"CDEMPMP", 1},          {"diferencaDePreco", v("0")}, {"precoPromocional", v("0")},
                    {"ICMS_L", v("18")},     {"REST_ICMS", v("0")},    {"ITPRODSN", "N"},
                    {"materiaPrima", "N"},   {"PAGIMP", "S"},          {"VALCMP", v("1")},
                    {"CUSTO", v("1")},       {"descricao", "PORCA 1/4"}, {"OBSITEM", "N"},
                    {"item", 3}};
    CamposDaLinha g = f;
    g["cditem"] = 119;
    g["deitem"] = QStringLiteral("ARRUELA DE PRESSÃO");
    g["descricao"] = QStringLiteral("ARRUELA DE PRESSÃO");
    g["qtde"] = v("1");
    g["preco"] = v("0.75");
    return {f, g};
}

QList<CaixaDoPedido> caixasDoPedido()
{
    return {{103, 12, 1, QDate(2025, 1, 31), dinheiro("2.5"), 1},
            {103, 12345, 2, QDate(2025, 2, 28), dinheiro("12.755"), 987654}};
}

class WorkFilesTest : public ::testing::Test
{
protected:
    QTemporaryDir m_pasta;
    ArquivosDoPedido m_arquivos{1, m_pasta.path()};
};

TEST_F(WorkFilesTest, AnOrderOfThreeItemsAndTwoBoxesMatchesTheGoldenFilesAndComesBackWhole)
{
    m_arquivos.gravaTxt(itensDoPedido(), formulasDoPedido());
    m_arquivos.gravaCaixa(caixasDoPedido());
    const QDir ouro(pastaDeOuro());
    const QList<QPair<QString, int>> arquivos{{m_arquivos.caminhoDosItens(), ArquivosDoPedido::LarguraDoItem},
                                              {m_arquivos.caminhoDaFormula(), ArquivosDoPedido::LarguraDaFormula},
                                              {m_arquivos.caminhoDaCaixa(), ArquivosDoPedido::LarguraDaCaixa}};
    for (const auto &[caminho, largura] : arquivos) {
        const QString nome = QFileInfo(caminho).fileName();
        SCOPED_TRACE(nome.toStdString());
        const QByteArray escrito = bytes(caminho);
        for (const QByteArray &l : escrito.split('\n')) {
            if (!l.isEmpty()) {
                EXPECT_EQ(l.size(), largura + 1) << "each line and its CR";
            }
        }
        EXPECT_TRUE(escrito.endsWith("\r\n"));
        const QString copia = test::writeArtifact(QStringLiteral("orders"), nome, escrito);
        EXPECT_EQ(escrito, bytes(ouro.filePath(nome))) << "written to " << copia.toStdString();
    }

    const ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
    EXPECT_TRUE(lidos.erro.isEmpty());
    ASSERT_EQ(lidos.itens.size(), 3);
    ASSERT_EQ(lidos.formulas.size(), 2);
    const QList<CamposDaLinha> itens = itensDoPedido();
    for (qsizetype k = 0; k < itens.size(); ++k)
        for (auto it = itens.at(k).cbegin(); it != itens.at(k).cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const QVariant lido = lidos.itens.at(k).value(it.key());
            // Amounts travel as their decimal text: both sides compare as text.
            if (it.key() == u"compra_iv")
                EXPECT_EQ(Currency::fromVariant(lido), dinheiro("4")) << "rounded to the pattern's two decimals";
            else
                EXPECT_EQ(lido.toString(), it.value().toString());
        }
    EXPECT_EQ(lidos.formulas.at(1).value(QStringLiteral("deitem")).toString(), "ARRUELA DE PRESSÃO");
    EXPECT_EQ(lidos.formulas.at(1).value(QStringLiteral("item")).toInt(), 3);
    const QList<CaixaDoPedido> caixas = m_arquivos.lerCaixa();
    ASSERT_EQ(caixas.size(), 2);
    EXPECT_EQ(caixas.at(1).Lote, 12345);
    EXPECT_EQ(caixas.at(1).autocod, 987654);
    EXPECT_EQ(caixas.at(1).Validade, QDate(2025, 2, 28));
    EXPECT_EQ(caixas.at(1).Peso, dinheiro("12.76"));
}

struct CasoDeNumero
{
    const char *nome;
    const char *valor;
    int inteiros;
    int decimais;
    const char *escrito;
};

class FixedNumbers : public ::testing::TestWithParam<CasoDeNumero>
{
};

TEST_P(FixedNumbers, KeepTheirWidth)
{
    const CasoDeNumero &c = GetParam();
    const QList<CampoFixo> campos{{"x", 1, CampoFixo::Tipo::Numero, c.inteiros, c.decimais}};
    const QString linha = ArquivosDoPedido::Linha(campos, {{QStringLiteral("x"), v(c.valor)}});
    EXPECT_EQ(linha.toStdString(), c.escrito);
    EXPECT_EQ(Currency::fromVariant(ArquivosDoPedido::Ler(campos, linha).value(QStringLiteral("x"))),
              Arredonda(dinheiro(c.valor), c.decimais));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FixedNumbers,
    ::testing::Values(CasoDeNumero{"quantity_2_5", "2.5", 5, 3, "00002,500"},
                      CasoDeNumero{"three_decimals_round_half_away", "3.335", 5, 2, "00003,34"},
                      CasoDeNumero{"negative_keeps_the_width", "-12.5", 5, 2, "-0012,50"},
                      CasoDeNumero{"negative_whole_number", "-7", 5, 0, "-0007"},
                      CasoDeNumero{"negative_rounds_away_from_zero", "-0.005", 5, 2, "-0000,01"},
                      CasoDeNumero{"weight_four_decimals", "0.125", 4, 4, "0000,1250"},
                      CasoDeNumero{"too_many_digits_keep_the_place_and_follow_whole", "123456.5", 5, 2, "99999,99 1=123456,50"},
                      CasoDeNumero{"too_many_digits_of_a_negative", "-12345.675", 5, 2, "-9999,99 1=-12345,68"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST_F(WorkFilesTest, UnreadableLinesAreLeftOutAndABadProductCodeStopsTheReading)
{
    QList<CamposDaLinha> itens = itensDoPedido();
    m_arquivos.gravaTxt(itens, {});
    QFile f(m_arquivos.caminhoDosItens());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    // Letters in the second line's quantity; letters in the third line's code.
    linhas[1].replace(209, 9, "ABCDEFGHI");
    QByteArray terceira = linhas[2];
    linhas[2].replace(66, 6, "X00103");
    QByteArray tudo = linhas.join('\n');
    {
        QFile w(m_arquivos.caminhoDosItens());
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(tudo);
    }
    ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
    EXPECT_EQ(lidos.itens.size(), 1);
    EXPECT_NE(lidos.erro.indexOf(QStringLiteral("cditem_iv")), -1) << lidos.erro.toStdString();

    linhas[2] = terceira;
    {
        QFile w(m_arquivos.caminhoDosItens());
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(linhas.join('\n'));
    }
    lidos = m_arquivos.lertxt();
    EXPECT_TRUE(lidos.erro.isEmpty());
    ASSERT_EQ(lidos.itens.size(), 2) << "the good lines around the bad one";
    EXPECT_EQ(lidos.itens.at(1).value(QStringLiteral("cditem_iv")).toInt(), 103);
}

// A raw material's quantity keeps two decimals in its place, and all four in
// the copy further along the line: it comes back as typed (0,125 of a
// kilogram is not 0,13) when the copy agrees with the place; where it does
// not (a place changed by hand, letters in the copy), the place's figure
// stands. A quantity too wide for the copy's four integer digits follows
// the line whole, so that ten thousand does not come back as the copy's
// largest number, 9.999,9999.
TEST_F(WorkFilesTest, ARawMaterialsQuantityComesBackWithItsFourDecimals)
{
    const struct
    {
        const char *caso;
        const char *qtde;
        const char *copia; // bytes written over positions 294-302; nullptr: as written
        const char *lugar; // bytes written over positions 210-218; nullptr: as written
        const char *lida;
        const char *depois = ""; // what follows the laid-out fields
    } casos[] = {
        {"an eighth", "0.125", nullptr, nullptr, "0.125"},
        {"four decimals", "2.0005", nullptr, nullptr, "2.0005"},
        {"four integer digits", "1234.5678", nullptr, nullptr, "1234.5678"},
        {"two decimals", "3.5", nullptr, nullptr, "3.5"},
        {"the copy's largest number", "9999.9999", nullptr, nullptr, "9999.9999"},
        {"ten thousand, too wide for the copy", "10000", nullptr, nullptr, "10000", " 294=10000,0000"},
        {"just over ten thousand", "10000.004", nullptr, nullptr, "10000.004", " 294=10000,0040"},
        {"too wide for the copy, with decimals", "12345.125", nullptr, nullptr, "12345.125", " 294=12345,1250"},
        {"the place changed by hand", "0.125", nullptr, "000003,00", "3"},
        {"letters in the copy", "0.125", "ABCDEFGHI", nullptr, "0.13"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QList<CamposDaLinha> formulas = formulasDoPedido();
        formulas[0]["qtde"] = v(c.qtde);
        formulas[0]["qtdeDaLinha"] = v(c.qtde);
        m_arquivos.gravaTxt(itensDoPedido(), formulas);
        QFile f(m_arquivos.caminhoDaFormula());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linhas = f.readAll().split('\n');
        f.close();
        EXPECT_EQ(linhas.at(0).mid(ArquivosDoPedido::LarguraDaFormula).toStdString(), std::string(c.depois) + "\r")
            << "the line keeps its width";
        if (c.copia)
            linhas[0].replace(293, 9, c.copia);
        if (c.lugar)
            linhas[0].replace(209, 9, c.lugar);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join('\n'));
        f.close();
        const ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
        ASSERT_EQ(lidos.formulas.size(), 2);
        EXPECT_TRUE(lidos.formulasIlegiveis.isEmpty());
        EXPECT_EQ(Currency::fromVariant(lidos.formulas.at(0).value(QStringLiteral("qtde"))).toString(4).toStdString(),
                  dinheiro(c.lida).toString(4).toStdString());
        EXPECT_EQ(Currency::fromVariant(lidos.formulas.at(1).value(QStringLiteral("qtde"))), dinheiro("1"));
    }
}

// A row typed in another unit keeps the factor typed for it, which the
// stock is written off by: the factor's place keeps two decimals, so a
// factor with more (a gram of a product sold by the kilo, an eighth) follows
// the line whole and comes back as typed, not as 0 (taken for 1) or 0,13. A
// factor of two decimals or fewer leaves the line as it was.
TEST_F(WorkFilesTest, AFactorWithMoreDecimalsThanItsPlaceComesBackAsTyped)
{
    const struct
    {
        const char *caso;
        const char *fator;
        const char *lugar; // bytes at positions 381-388
        const char *depois; // what follows the laid-out fields
    } casos[] = {
        {"a gram of a kilo", "0.001", "00000,00", " 381=0,0010"},
        {"an eighth", "0.125", "00000,13", " 381=0,1250"},
        {"four decimals", "2.0005", "00002,00", " 381=2,0005"},
        {"a dozen", "12", "00012,00", ""},
        {"two decimals", "2.5", "00002,50", ""},
        {"the place's largest number", "99999.99", "99999,99", ""},
        {"too wide for the place", "123456.5", "99999,99", " 381=123456,50"},
        {"too wide, with more decimals", "123456.125", "99999,99", " 381=123456,1250"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QList<CamposDaLinha> itens = itensDoPedido();
        itens[1]["Fator"] = v(c.fator);
        m_arquivos.gravaTxt(itens, formulasDoPedido());
        const QList<QByteArray> linhas = bytes(m_arquivos.caminhoDosItens()).split('\n');
        ASSERT_EQ(linhas.size(), 4);
        EXPECT_EQ(linhas.at(1).mid(380, 8).toStdString(), c.lugar);
        EXPECT_EQ(linhas.at(1).mid(ArquivosDoPedido::LarguraDoItem).toStdString(), std::string(c.depois) + "\r");
        for (int k : {0, 2})
            EXPECT_EQ(linhas.at(k).size(), ArquivosDoPedido::LarguraDoItem + 1) << "the other rows keep their width";
        const ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
        ASSERT_EQ(lidos.itens.size(), 3);
        EXPECT_EQ(Currency::fromVariant(lidos.itens.at(1).value(QStringLiteral("Fator"))).toString(4).toStdString(),
                  dinheiro(c.fator).toString(4).toStdString());
        for (int k : {0, 2})
            EXPECT_EQ(Currency::fromVariant(lidos.itens.at(k).value(QStringLiteral("Fator"))), dinheiro("1"));
    }
}

// A box whose lot has no expiry date can be taken when every box is listed:
// it comes back with the order as the others do, without a date; a date
// that cannot be read still leaves its line out.
TEST_F(WorkFilesTest, ABoxWithoutAnExpiryDateComesBackWithTheOrder)
{
    QList<CaixaDoPedido> caixas = caixasDoPedido();
    caixas.insert(1, CaixaDoPedido{118, 7, 3, QDate(), dinheiro("4.25"), 555});
    m_arquivos.gravaCaixa(caixas);
    QByteArray escrito = bytes(m_arquivos.caminhoDaCaixa());
    QList<QByteArray> linhas = escrito.split('\n');
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(1), QByteArray("000000007 00003            00004,25 00000118 000000555\r"));

    QList<CaixaDoPedido> lidas = m_arquivos.lerCaixa();
    ASSERT_EQ(lidas.size(), 3);
    EXPECT_EQ(lidas.at(1).Lote, 7);
    EXPECT_EQ(lidas.at(1).Caixa, 3);
    EXPECT_FALSE(lidas.at(1).Validade.isValid());
    EXPECT_EQ(lidas.at(1).Peso, dinheiro("4.25"));
    EXPECT_EQ(lidas.at(1).cditem, 118);
    EXPECT_EQ(lidas.at(1).autocod, 555);
    EXPECT_EQ(lidas.at(2).autocod, 987654);
    EXPECT_EQ(lidas.at(2).Validade, QDate(2025, 2, 28));

    for (const QByteArray &data : {QByteArray("ab/cd/efgh"), QByteArray("31/02/2025"), QByteArray("  /  /    ")}) {
        SCOPED_TRACE(data.toStdString());
        QList<QByteArray> mudadas = linhas;
        mudadas[2].replace(16, 10, data);
        QFile w(m_arquivos.caminhoDaCaixa());
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(mudadas.join('\n'));
        w.close();
        lidas = m_arquivos.lerCaixa();
        ASSERT_EQ(lidas.size(), 2) << "the line whose date cannot be read is left out";
        EXPECT_EQ(lidas.at(0).autocod, 1);
        EXPECT_EQ(lidas.at(1).autocod, 555);
    }
}

// A text with a line break, or with a character the code page has no place
// for, keeps its line whole: the break goes as a blank, a character outside
// the code page as one "?", so the fields after it stay where they are and
// the row comes back.
TEST_F(WorkFilesTest, ATextWithALineBreakOrAForeignCharacterKeepsItsLine)
{
    const struct
    {
        const char *campo;
        QString valor, lido;
    } casos[] = {
        {"NumSerie", u"SN-1\nSN-2"_s, u"SN-1 SN-2"_s},
        {"NumSerie", u"SN-1\r\nSN-2"_s, u"SN-1  SN-2"_s},
        {"NumSerie", u"SN-1"_s + QString::fromUcs4(U"\U0001F600") + u"-2"_s, u"SN-1?-2"_s},
        {"marca_iv", u"\u2713 MARCA"_s, u"? MARCA"_s},
        {"unditem_iv", u"U\tN"_s, u"U N"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lido.toStdString());
        QList<CamposDaLinha> itens = itensDoPedido();
        itens[1][QString::fromLatin1(c.campo)] = c.valor;
        m_arquivos.gravaTxt(itens, formulasDoPedido());
        const QList<QByteArray> linhas = bytes(m_arquivos.caminhoDosItens()).split('\n');
        ASSERT_EQ(linhas.size(), 4);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(linhas.at(k).size(), ArquivosDoPedido::LarguraDoItem + 1) << k;
        const ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
        EXPECT_TRUE(lidos.erro.isEmpty()) << lidos.erro.toStdString();
        ASSERT_EQ(lidos.itens.size(), 3);
        EXPECT_EQ(lidos.itens.at(1).value(QString::fromLatin1(c.campo)).toString(), c.lido);
        EXPECT_EQ(lidos.itens.at(1).value(u"item"_s).toInt(), itens.at(1).value(u"item"_s).toInt());
        EXPECT_EQ(lidos.itens.at(2).value(u"cditem_iv"_s).toInt(), itens.at(2).value(u"cditem_iv"_s).toInt());
    }
}

TEST_F(WorkFilesTest, EmptyTablesAndTheEndOfAnOrder)
{
    m_arquivos.gravaTxt(itensDoPedido(), {});
    EXPECT_TRUE(bytes(m_arquivos.caminhoDaFormula()).isEmpty()) << "the formula file is written without lines";
    EXPECT_TRUE(QFile::exists(m_arquivos.caminhoDaFormula()));
    const QByteArray antes = bytes(m_arquivos.caminhoDosItens());
    m_arquivos.gravaTxt({}, {});
    EXPECT_EQ(bytes(m_arquivos.caminhoDosItens()), antes) << "no row leaves the files as they are";

    m_arquivos.gravaCaixa(caixasDoPedido());
    m_arquivos.gravaCaixa({});
    EXPECT_FALSE(QFile::exists(m_arquivos.caminhoDaCaixa())) << "no box comes back into a later order";
    EXPECT_TRUE(m_arquivos.lerCaixa().isEmpty());

    m_arquivos.gravaCaixa(caixasDoPedido());
    m_arquivos.ApagarAposGravar();
    for (const QString &c : {m_arquivos.caminhoDosItens(), m_arquivos.caminhoDaFormula(), m_arquivos.caminhoDaCaixa()})
        EXPECT_FALSE(QFile::exists(c)) << c.toStdString();
    EXPECT_TRUE(m_arquivos.lertxt().itens.isEmpty());
}

// A balance or a register figure the reader does not take back may be too
// wide for its pattern (a million units in stock): it is written as the
// pattern's largest number, so that every field after it stays where the
// reader looks, and the row and its raw materials come back whole. A list
// price, which a row priced by its formula takes back, also follows the
// line whole.
TEST_F(WorkFilesTest, AFigureTooWideForAFieldTheReaderIgnoresKeepsTheLayout)
{
    QList<CamposDaLinha> itens = itensDoPedido();
    itens[0]["saldogeral"] = v("2000000");
    itens[0]["saldolocal"] = v("1500000.5");
    itens[0]["precven_iv"] = v("-123456");
    QList<CamposDaLinha> formulas = formulasDoPedido();
    formulas[0]["saldoTotal"] = v("1234567");
    formulas[0]["QTEMBITEM"] = v("123456");
    formulas[0]["diferencaDePreco"] = v("-654321");
    m_arquivos.gravaTxt(itens, formulas);
    int linhaDosItens = 0;
    for (const auto &[caminho, largura] : {std::pair{m_arquivos.caminhoDosItens(), ArquivosDoPedido::LarguraDoItem},
                                           std::pair{m_arquivos.caminhoDaFormula(), ArquivosDoPedido::LarguraDaFormula}})
        for (const QByteArray &l : bytes(caminho).split('\n'))
            if (!l.isEmpty()) {
                // The first row's list price, which a row priced by its
                // formula takes back, follows that line whole.
                const bool comALista = caminho == m_arquivos.caminhoDosItens() && linhaDosItens++ == 0;
                const QByteArray fim = comALista ? " 40=-123456,00\r" : "\r";
                EXPECT_EQ(l.size(), largura + fim.size()) << l.toStdString();
                EXPECT_TRUE(l.endsWith(fim)) << l.toStdString();
            }
    const QByteArray item = bytes(m_arquivos.caminhoDosItens()).split('\n').first();
    EXPECT_EQ(item.mid(189, 19), "999999,99 999999,99");
    EXPECT_EQ(item.mid(39, 8), "-9999,99");
    const QByteArray formula = bytes(m_arquivos.caminhoDaFormula()).split('\n').first();
    EXPECT_EQ(formula.mid(6, 8), "99999,99");
    EXPECT_EQ(formula.mid(189, 9), "999999,99");
    EXPECT_EQ(formula.mid(317, 8), "-9999,99");

    const ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
    EXPECT_TRUE(lidos.erro.isEmpty());
    EXPECT_TRUE(lidos.formulasIlegiveis.isEmpty());
    ASSERT_EQ(lidos.itens.size(), 3);
    ASSERT_EQ(lidos.formulas.size(), 2);
    const CamposDaLinha &a = lidos.itens.first();
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("qtdeSol_iv"))), dinheiro("2.5"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precpra_iv"))), dinheiro("9.5"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precven_iv"))), dinheiro("-123456"));
    EXPECT_EQ(a.value(QStringLiteral("item")).toInt(), 1);
    const CamposDaLinha &f = lidos.formulas.first();
    EXPECT_EQ(Currency::fromVariant(f.value(QStringLiteral("qtde"))), dinheiro("2"));
    EXPECT_EQ(f.value(QStringLiteral("item")).toInt(), 3);
}

// Only what the reader takes back must be a number: letters in a figure it
// ignores leave the line whole, and a link number that is no number leaves
// the row or the raw material without one.
TEST_F(WorkFilesTest, LettersWhereTheReaderTakesNothingLeaveTheLineWhole)
{
    m_arquivos.gravaTxt(itensDoPedido(), formulasDoPedido());
    const auto trocar = [](const QString &caminho, int linha, int inicio, const QByteArray &por) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linhas = f.readAll().split('\n');
        f.close();
        linhas[linha].replace(inicio - 1, por.size(), por);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join('\n'));
    };
    trocar(m_arquivos.caminhoDosItens(), 0, 40, "ABCDEFGH");   // precven_iv, taken from the register
    trocar(m_arquivos.caminhoDosItens(), 1, 494, "XXXXX");     // the row's link number
    trocar(m_arquivos.caminhoDaFormula(), 0, 7, "ABCDEFGH");   // QTEMBITEM
    trocar(m_arquivos.caminhoDaFormula(), 1, 447, "XXXXX");    // the raw material's link number
    const ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
    EXPECT_TRUE(lidos.erro.isEmpty());
    EXPECT_TRUE(lidos.formulasIlegiveis.isEmpty());
    ASSERT_EQ(lidos.itens.size(), 3);
    EXPECT_EQ(lidos.itens.at(0).value(QStringLiteral("cditem_iv")).toInt(), 101);
    EXPECT_FALSE(lidos.itens.at(1).value(QStringLiteral("item")).isValid());
    EXPECT_EQ(lidos.itens.at(1).value(QStringLiteral("cditem_iv")).toInt(), 102);
    ASSERT_EQ(lidos.formulas.size(), 2);
    EXPECT_EQ(lidos.formulas.at(0).value(QStringLiteral("cditem")).toInt(), 118);
    EXPECT_FALSE(lidos.formulas.at(1).value(QStringLiteral("item")).isValid());
}

// A figure the reader takes back may be too wide for its pattern: a price
// of R$ 123.456,78, a quantity of 100.000,125, a seven-digit product code,
// a raw material coded 123456. One digit too many would take the blank
// after the field, so that the field came back cut (the price as
// 123.456,70, the raw material as product 12345); more would move every
// later field, so that the row was left out. The line keeps its layout and
// the figure comes back whole.
TEST_F(WorkFilesTest, AFigureTooWideForAFieldTheReaderTakesBackComesBackWhole)
{
    struct Caso
    {
        const char *nome;
        const QList<CampoFixo> *campos;
        const char *campo;
        QVariant valor;
    };
    const QList<CampoFixo> *item = &ArquivosDoPedido::CamposDoItem();
    const QList<CampoFixo> *formula = &ArquivosDoPedido::CamposDaFormula();
    const Caso casos[] = {
        {"a price one digit too wide", item, "precpra_iv", v("123456.78")},
        {"a quantity one digit too wide", item, "qtdeSol_iv", v("100000.125")},
        {"a seven-digit product code", item, "cditem_iv", 1234567},
        {"a negative increment too wide", item, "precopig", v("-12345.67")},
        {"a cost two digits too wide", item, "custo_iv", v("1234567.89")},
        {"a saved original price too wide", item, "precpra_ivoriginal", v("250000")},
        {"a raw material coded 123456", formula, "cditem", 123456},
        {"a raw material's quantity too wide", formula, "qtde", v("1234567.5")},
        {"a raw material's price too wide", formula, "preco", v("100000.01")},
        {"a list price too wide, kept for a row priced by its formula", item, "precven_iv", v("123456.78")},
        {"a minimum price too wide, kept for a row priced by its formula", item, "precmin_iv", v("111111.11")},
        {"a wholesale price too wide, kept for a row priced by its formula", item, "precoatac", v("100000.01")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const bool eItem = c.campos == item;
        const CamposDaLinha original = eItem ? itensDoPedido().first() : formulasDoPedido().first();
        const int largura = eItem ? ArquivosDoPedido::LarguraDoItem : ArquivosDoPedido::LarguraDaFormula;
        CampoFixo lugar{};
        for (const CampoFixo &f : *c.campos)
            if (qstrcmp(f.nome, c.campo) == 0)
                lugar = f;
        CamposDaLinha mudado = original;
        mudado.insert(QString::fromLatin1(c.campo), c.valor);
        const QString antes = ArquivosDoPedido::Linha(*c.campos, original);
        const QString linha = ArquivosDoPedido::Linha(*c.campos, mudado);
        // Every other field is where it was, byte for byte.
        EXPECT_EQ(linha.left(lugar.inicio - 1).toStdString(), antes.left(lugar.inicio - 1).toStdString());
        const int fim = lugar.inicio - 1 + lugar.largura();
        EXPECT_EQ(linha.mid(fim, largura - fim).toStdString(), antes.mid(fim).toStdString());
        const CamposDaLinha comoAntes = ArquivosDoPedido::Ler(*c.campos, antes);
        const CamposDaLinha lido = ArquivosDoPedido::Ler(*c.campos, linha);
        ASSERT_EQ(lido.size(), comoAntes.size());
        for (auto it = comoAntes.cbegin(); it != comoAntes.cend(); ++it)
            if (it.key() != QLatin1String(c.campo))
                EXPECT_EQ(lido.value(it.key()).toString().toStdString(), it.value().toString().toStdString())
                    << it.key().toStdString();
        const QVariant v = lido.value(QString::fromLatin1(c.campo));
        if (lugar.decimais > 0)
            EXPECT_EQ(Currency::fromVariant(v).toString(4).toStdString(), Currency::fromVariant(c.valor).toString(4).toStdString());
        else
            EXPECT_EQ(v.toLongLong(), c.valor.toLongLong());
    }

    // Through the files: the row, its raw materials and the box come back.
    QList<CamposDaLinha> itens = itensDoPedido();
    itens[0]["precpra_iv"] = v("123456.78");
    itens[0]["qtdeSol_iv"] = v("100000.125");
    QList<CamposDaLinha> formulas = formulasDoPedido();
    formulas[0]["cditem"] = 123456;
    m_arquivos.gravaTxt(itens, formulas);
    QList<CaixaDoPedido> caixas = caixasDoPedido();
    caixas[1].autocod = 12345678901LL;
    caixas[1].Peso = dinheiro("123456.5");
    m_arquivos.gravaCaixa(caixas);
    const ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
    EXPECT_TRUE(lidos.erro.isEmpty());
    ASSERT_EQ(lidos.itens.size(), 3);
    const auto valor = [&lidos](const char *nome) {
        return Currency::fromVariant(lidos.itens.at(0).value(QString::fromLatin1(nome))).toString(4).toStdString();
    };
    EXPECT_EQ(valor("precpra_iv"), dinheiro("123456.78").toString(4).toStdString());
    EXPECT_EQ(valor("qtdeSol_iv"), dinheiro("100000.125").toString(4).toStdString());
    EXPECT_EQ(valor("QtdeAte_iv"), dinheiro("0.125").toString(4).toStdString());
    ASSERT_EQ(lidos.formulas.size(), 2);
    EXPECT_EQ(lidos.formulas.at(0).value(QStringLiteral("cditem")).toInt(), 123456);
    EXPECT_EQ(lidos.formulas.at(0).value(QStringLiteral("deitem")).toString(), "PORCA 1/4");
    const QList<CaixaDoPedido> lidas = m_arquivos.lerCaixa();
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas.at(1).autocod, 12345678901LL);
    EXPECT_EQ(lidas.at(1).Peso, dinheiro("123456.5"));
    EXPECT_EQ(lidas.at(1).cditem, 103);
}

TEST(WorkFileNames, CarryTheScreenNumberInThreeDigits)
{
    const ArquivosDoPedido a(2, QStringLiteral("/pasta"));
    EXPECT_EQ(a.caminhoDosItens(), "/pasta/itens002.sys");
    EXPECT_EQ(a.caminhoDaFormula(), "/pasta/formula002.sys");
    EXPECT_EQ(a.caminhoDaCaixa(), "/pasta/caixa002.sys");
    EXPECT_EQ(a.caminhoDaSugestao(), "/pasta/VendSug002.sys");
}

} // namespace

namespace {

// Every figure the reader takes back, at every place of the three kinds of
// line: as wide as its pattern with all its decimals, too wide for it, and
// below zero, it comes back as written, never cut nor rounded further.
TEST(WorkFileLayoutTest, EveryPlaceTheReaderTakesBackKeepsItsFigureWhole)
{
    const std::pair<const char *, const QList<CampoFixo> *> tipos[] = {
        {"item", &ArquivosDoPedido::CamposDoItem()},
        {"formula", &ArquivosDoPedido::CamposDaFormula()},
        {"box", &ArquivosDoPedido::CamposDaCaixa()},
    };
    int lugares = 0;
    for (const auto &[tipo, campos] : tipos)
        for (const CampoFixo &c : *campos) {
            if (c.tipo != CampoFixo::Tipo::Numero || c.leitura == CampoFixo::Leitura::Ignorado)
                continue;
            ++lugares;
            const QString decimais = QStringLiteral("1234").left(c.decimais);
            const auto figura = [&](int digitos, bool negativo) {
                QString t = QStringLiteral("987654321987").left(digitos);
                if (!decimais.isEmpty())
                    t += u'.' + decimais;
                return (negativo ? u"-"_s : QString()) + t;
            };
            for (const QString &f : {figura(c.inteiros, false), figura(c.inteiros + 2, false),
                                     figura(c.inteiros - 1, true), figura(c.inteiros + 1, true)}) {
                SCOPED_TRACE(std::string(tipo) + " " + c.nome + " " + f.toStdString());
                const QVariant valor =
                    c.decimais > 0 ? dinheiro(f.toLatin1().constData()).toVariant() : QVariant(f.toLongLong());
                const QString linha = ArquivosDoPedido::Linha(*campos, {{QString::fromLatin1(c.nome), valor}});
                const CamposDaLinha lido = ArquivosDoPedido::Ler(*campos, linha);
                if (c.decimais > 0)
                    EXPECT_EQ(Currency::fromVariant(lido.value(QString::fromLatin1(c.nome))).toString(4).toStdString(),
                              Currency::fromVariant(valor).toString(4).toStdString());
                else
                    EXPECT_EQ(lido.value(QString::fromLatin1(c.nome)).toLongLong(), valor.toLongLong());
            }
        }
    EXPECT_GT(lugares, 40);
}

} // namespace
