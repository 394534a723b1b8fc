#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "sales/reports/ReciboDoRelatorio.h"
#include "tests/sales/reports/RelatoriosFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;

const QStringList Meses{u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s,   u"ABRIL"_s,   u"MAIO"_s,     u"JUNHO"_s,
                        u"JULHO"_s,   u"AGOSTO"_s,    u"SETEMBRO"_s, u"OUTUBRO"_s, u"NOVEMBRO"_s, u"DEZEMBRO"_s};

TEST(NomeDoArquivoDoRecibo, ThePayersFirstTenCharactersLessWhatAFileNameCannotHold)
{
    const struct
    {
        const char *regra;
        QString decli;
        quint16 mes;
        QString esperado;
    } casos[] = {
        {"a short name is taken whole", u"MARIA"_s, 3, u"MARIA(MAR-2026).PDF"_s},
        {"a long name is cut at ten", u"JOAO DA SILVA SAURO"_s, 12, u"JOAO DA SI(DEZ-2026).PDF"_s},
        {"a slash cannot make a folder", u"A/B\\C:D*E?"_s, 1, u"ABCDE(JAN-2026).PDF"_s},
        {"dots cannot climb out of the folder", u"../../etc/passwd"_s, 5, u"etc(MAI-2026).PDF"_s},
        {"a hyphen of the name stays", u"ANA-MARIA D'AVILA"_s, 3, u"ANA-MARIA(MAR-2026).PDF"_s},
        {"punctuation counts among the ten", u"S. & CIA. LTDA"_s, 4, u"S. & CIA.(ABR-2026).PDF"_s},
        {"nothing left names it RECIBO", u".."_s, 6, u"RECIBO(JUN-2026).PDF"_s},
        {"accented letters stay", u"JOSÉ CONCEIÇÃO"_s, 3, u"JOSÉ CONCE(MAR-2026).PDF"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NomeDoArquivoDoRecibo(c.decli, 2026, c.mes, Meses), c.esperado) << c.regra;
}

TEST(AplicarMascara, StarsTakeTheTextAndStopWhenEitherEnds)
{
    EXPECT_EQ(AplicarMascara(u" 80010000 "_s, u"*****-***"_s), u"80010-000"_s);
    EXPECT_EQ(AplicarMascara(u"1234"_s, u"*****-***"_s), u"1234"_s);
    EXPECT_EQ(AplicarMascara(u"1234567890"_s, u"*********-*"_s), u"123456789-0"_s);
    EXPECT_EQ(AplicarMascara(u"12345678901"_s, u"*****-***"_s), u"12345-678"_s);
}

class ReciboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        e.SetFANTEMP(u"Loja Centro"_s);
        e.SetDEEMP(u"Loja Centro Comercio Ltda"_s);
        e.SetCNPJEMP(u"11.222.333/0001-81"_s);
        e.SetIEEMP(u"1234567890"_s);
        e.SetENDEMP(u"rua das flores"_s);
        e.SetNUMEMP(u"10"_s);
        e.SetBAIEMP(u"centro"_s);
        e.SetCIDEMP(u"Curitiba"_s);
        e.SetESTEMP(u"PR"_s);
        e.SetCEPEMP(u"80010-000"_s);
        e.SetEMAILEMP(u"LOJA@EXEMPLO.COM.BR"_s);
        r.SetRECNO(42);
        r.SetDATA(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        r.SetVALOR(Currency::fromRaw(12345600));
        r.SetDECLI(u"Ana Souza"_s);
        r.SetCNPJCPF(u"123.456.789-09"_s);
        r.SetREF1(u"Parcela"_s);
        r.SetREF2(u"1/3"_s);
        r.SetREF3(u"do pedido 77"_s);
        r.SetFANTFOR(u"Fornecedor Bom"_s);
        r.SetRAZAOFOR(u"Fornecedor Bom Ltda"_s);
        r.SetENDFOR(u"av brasil 5"_s);
        r.SetCIDFOR(u"Londrina"_s);
    }
    QString texto(const QString &nome, bool duasVias, bool fornecedor)
    {
        return TextoDoPdf(nome, MontarRecibo(e, duasVias, fornecedor, r, imagens));
    }
    TT_EMP e;
    TT_RECIBO r;
    QTemporaryDir pasta;
    ImagensDoRecibo imagens{pasta.filePath(u"logo.png"_s), pasta.filePath(u"LOGO.BMP"_s), pasta.filePath(u"Assinatura.bmp"_s)};
};

TEST_F(ReciboTest, OneCopyOrTwoOnThePageWithTheSameFields)
{
    const QString uma = texto(u"recibo-uma-via.pdf"_s, false, false);
    EXPECT_EQ(uma.count(u"NR.º:"_s), 1) << uma.toStdString();
    EXPECT_EQ(uma.count(u"000042"_s), 1);
    EXPECT_TRUE(uma.contains(u"1.234,56"_s));
    EXPECT_TRUE(uma.contains(u"Ana Souza"_s));
    EXPECT_TRUE(uma.contains(u"123.456.789-09"_s));
    EXPECT_TRUE(uma.contains(u"Parcela 1/3 do pedido 77"_s));
    EXPECT_TRUE(uma.contains(u"Curitiba/PR, 05/03/2026"_s));
    EXPECT_TRUE(uma.contains(u"CNPJ: 11.222.333/0001-81"_s));
    EXPECT_TRUE(uma.contains(u"CEP: 80010-000"_s)) << "a postal code with its hyphen is read as digits";
    EXPECT_TRUE(uma.contains(u"loja@exemplo.com.br"_s));
    for (const QString &c : {u"RECIBO"_s, u"CLIENTE"_s, u"CNPJ/CPF"_s, u"EXTENSO"_s, u"REFERENTE"_s, u"EMITENTE"_s,
                             u"LOCAL E DATA"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(uma.contains(c)) << c.toStdString();

    const QString duas = texto(u"recibo-duas-vias.pdf"_s, true, false);
    EXPECT_EQ(duas.count(u"NR.º:"_s), 2);
    EXPECT_EQ(duas.count(u"Parcela 1/3 do pedido 77"_s), 2);
    EXPECT_EQ(duas.count(u"Sistema Vendrix"_s), 2);
}

TEST_F(ReciboTest, AnExpandedLogoThatCannotLoadTypesTheFirstCopysHeaderInCapitals)
{
    e.SetLOGOEXPANDIDASN(u"S"_s);
    const QString t = texto(u"recibo-sem-logo.pdf"_s, true, false);
    EXPECT_TRUE(t.contains(u"LOJA CENTRO COMERCIO LTDA"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"I.E: 123456789-0"_s));
    EXPECT_TRUE(t.contains(u"CEP:80010-000 - CURITIBA/PR"_s));
    EXPECT_TRUE(t.contains(u"Loja Centro Comercio Ltda"_s)) << "the second copy keeps the mixed-case header";
}

TEST_F(ReciboTest, ASuppliersReceiptIsHeadedByTheSupplier)
{
    const QString t = texto(u"recibo-fornecedor.pdf"_s, false, true);
    EXPECT_TRUE(t.contains(u"FORNECEDOR BOM LTDA"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"AV BRASIL 5 - Londrina"_s));
    EXPECT_FALSE(t.contains(u"CNPJ: 11.222.333/0001-81"_s)) << "not the company's header";
}

TEST_F(ReciboTest, ASuppliersReceiptNamesItsSignerUnderTheLine)
{
    EXPECT_TRUE(texto(u"recibo-fornecedor-assina.pdf"_s, false, true).contains(u"Fornecedor Bom Ltda"_s))
        << "no signer named: the supplier signs";
    r.SetASSINANTE(u"Carlos Lima"_s);
    const QString t = texto(u"recibo-fornecedor-carlos.pdf"_s, false, true);
    EXPECT_TRUE(t.contains(u"Carlos Lima"_s)) << t.toStdString();
    EXPECT_FALSE(texto(u"recibo-cliente-carlos.pdf"_s, false, false).contains(u"Carlos Lima"_s))
        << "a customer's receipt has no signer line";
}

} // namespace
} // namespace vx::test
