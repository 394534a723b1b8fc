/*
 * Builds sales receipts in memory, prints them to PDF and checks the text and images read back
 * from the page. Two plain tests cover the receipt's file name and the mask for digits; the others
 * share a fixture holding a company, a receipt record and image paths in a temporary folder. A
 * test alters those shared values first and only then asks for the document, since each build
 * reads them as they stand. Text comes back through pdftotext and the image count through
 * pdfimages, so both programs must be present where the tests run.
 */
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/report/Renderer.h"
#include "core/util/Numbers.h"
#include "sales/reports/ReciboDoRelatorio.h"
#include "tests/sales/reports/RelatoriosFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;

// Month 3 picks MARÇO, the third entry, and the file name takes its first three letters, MAR, so
// the list must stay in calendar order.
const QStringList Meses{u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s,   u"ABRIL"_s,   u"MAIO"_s,     u"JUNHO"_s,
                        u"JULHO"_s,   u"AGOSTO"_s,    u"SETEMBRO"_s, u"OUTUBRO"_s, u"NOVEMBRO"_s, u"DEZEMBRO"_s};

TEST(NomeDoArquivoDoRecibo, ThePayersFirstTenCharactersLessWhatAFileNameCannotHold)
{
    const struct
    {
        const char *regra;
        QString decli;
        quint16 mes;
        // The cut to ten comes before the removal of characters: "../../etc/passwd" is cut to
        // "../../etc/", then loses its slashes and leading dots and leaves "etc". Cutting last
        // would leave "etcpasswd". A blank in tenth place is trimmed, so "S. & CIA. LTDA" gives
        // "S. & CIA.".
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
    // The blanks around the digits go before the mask is laid on; a leading blank, if kept, would
    // take the first star and shift the digits.
    EXPECT_EQ(AplicarMascara(u" 80010000 "_s, u"*****-***"_s), u"80010-000"_s);
    // The text runs out at the fourth star, so the hyphen after the fifth is not written.
    EXPECT_EQ(AplicarMascara(u"1234"_s, u"*****-***"_s), u"1234"_s);
    EXPECT_EQ(AplicarMascara(u"1234567890"_s, u"*********-*"_s), u"123456789-0"_s);
    // The mask has eight stars, so the last three of the eleven digits, 901, are dropped.
    EXPECT_EQ(AplicarMascara(u"12345678901"_s, u"*****-***"_s), u"12345-678"_s);
}

// googletest makes a new object for each test, so a change to e, r or imagens in one test is not
// seen by the next.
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
        // The raw value counts ten-thousandths: 12345600 is 1234,56, printed as 1.234,56.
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
    // Lays out the receipt from the fixture's present values, so setters must be called before it.
    // The name is that of the kept PDF and should differ between calls.
    QString texto(const QString &nome, bool duasVias, bool fornecedor)
    {
        return TextoDoPdf(nome, MontarRecibo(e, duasVias, fornecedor, r, imagens));
    }
    TT_EMP e;
    TT_RECIBO r;
    // Must stay declared before imagens, whose initialiser asks it for paths: members are
    // initialised in the order of their declaration.
    QTemporaryDir pasta;
    // None of the three files exists at first, so a receipt shows no image unless a test saves
    // one.
    ImagensDoRecibo imagens{pasta.filePath(u"logo.png"_s), pasta.filePath(u"LOGO.BMP"_s), pasta.filePath(u"Assinatura.bmp"_s)};
};

TEST_F(ReciboTest, OneCopyOrTwoOnThePageWithTheSameFields)
{
    // The flags are duasVias and fornecedor, in that order. The label of the receipt number is
    // printed once per copy, so counting it counts the copies.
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
    // The flag asks for a logo, but the temporary folder holds neither the shop's logo nor
    // LOGO.BMP, so the header falls back to typed text. The search is case-sensitive, which lets
    // the first copy's capitals and the second's mixed case be checked on one page.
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
    // The address is turned to capitals while the city keeps the case of the record.
    EXPECT_TRUE(t.contains(u"AV BRASIL 5 - Londrina"_s));
    EXPECT_FALSE(t.contains(u"CNPJ: 11.222.333/0001-81"_s)) << "not the company's header";
}

TEST_F(ReciboTest, ASuppliersReceiptNamesItsSignerUnderTheLine)
{
    // The header prints this name in capitals, so only the line of the signer can satisfy the
    // mixed-case search.
    EXPECT_TRUE(texto(u"recibo-fornecedor-assina.pdf"_s, false, true).contains(u"Fornecedor Bom Ltda"_s))
        << "no signer named: the supplier signs";
    r.SetASSINANTE(u"Carlos Lima"_s);
    const QString t = texto(u"recibo-fornecedor-carlos.pdf"_s, false, true);
    EXPECT_TRUE(t.contains(u"Carlos Lima"_s)) << t.toStdString();
    // The signer is still set on r here, so its absence comes from the kind of receipt and not
    // from an empty field.
    EXPECT_FALSE(texto(u"recibo-cliente-carlos.pdf"_s, false, false).contains(u"Carlos Lima"_s))
        << "a customer's receipt has no signer line";
}


// Images drawn in a receipt's PDF, by pdfimages' list (two header lines).
int imagensDoRecibo(const QString &nome, const report::Document &documento)
{
    const QString pdf = writeArtifact(u"salesreports"_s, nome, report::pdfBytes(documento));
    // One row follows the two header lines for each image, so four lines mean two images. Trimming
    // drops the final line break, which would otherwise count as one more row. Empty output gives
    // -1, which no case expects.
    return int(programOutput(u"pdfimages"_s, {u"-list"_s, pdf}).trimmed().split(u'\n').size()) - 2;
}

TEST_F(ReciboTest, TheLogoShowsOnlyWhenItReplacesTheHeaderAndTheSignatureOnEachCopyPrinted)
{
    // The format has no alpha channel, so nothing calls for a soft mask, which pdfimages would
    // list as a row of its own.
    QImage imagem(60, 20, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    const QString logo = pasta.filePath(u"logo-da-loja.png"_s);
    ASSERT_TRUE(imagem.save(logo, "PNG"));
    const struct
    {
        const char *caso;
        QString flag;
        // The first three say which files can be loaded: the shop's own logo, LOGO.BMP and the
        // signature.
        bool logo, padrao, assinatura, duasVias, fornecedor;
        // Images add up per copy: with logo and signature on two copies, 2 x (1 + 1) = 4.
        int imagens;
        bool maiusculas;
    } casos[] = {
        {"flag not S: no logo though the file is good", u"N"_s, true, true, false, true, false, 0, false},
        {"blank flag: no logo", QString(), true, true, false, false, false, 0, false},
        {"flag S, one copy: its logo", u"S"_s, true, false, false, false, false, 1, false},
        {"flag S, two copies: a logo on each", u"S"_s, true, false, false, true, false, 2, false},
        {"flag S, the logo missing: LOGO.BMP on each copy", u"S"_s, false, true, false, true, false, 2, false},
        {"flag S, nothing to load: no logo, the header in capitals", u"S"_s, false, false, false, true, false, 0, true},
        {"a supplier's receipt: no logo", u"S"_s, true, true, false, true, true, 0, false},
        {"signature, one copy", u"N"_s, false, false, true, false, false, 1, false},
        {"signature, two copies", u"N"_s, false, false, true, true, false, 2, false},
        {"signature and logo, two copies", u"S"_s, true, false, true, true, false, 4, false},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one folder, so files saved by the case before must go first or they
        // would be drawn again. Removing a file that is not there just returns false.
        QFile::remove(imagens.logoPadrao);
        QFile::remove(imagens.assinatura);
        if (c.padrao)
            ASSERT_TRUE(imagem.save(imagens.logoPadrao, "BMP"));
        if (c.assinatura)
            ASSERT_TRUE(imagem.save(imagens.assinatura, "BMP"));
        e.SetLOGOEXPANDIDASN(c.flag);
        // The shop's logo is the one its register names.
        imagens.logo = c.logo ? logo : pasta.filePath(u"nenhum.png"_s);
        const report::Document d = MontarRecibo(e, c.duasVias, c.fornecedor, r, imagens);
        const QString nome = u"recibo-imagens-%1.pdf"_s.arg(++n);
        EXPECT_EQ(imagensDoRecibo(nome, d), c.imagens);
        const QString t = TextoDoPdf(nome, d);
        EXPECT_EQ(t.contains(u"LOJA CENTRO COMERCIO LTDA"_s), c.maiusculas) << t.toStdString();
    }
}

TEST_F(ReciboTest, TheCompanysAddressAndPhoneLinesAndTheAmountInWords)
{
    e.SetDDDEMP(u"41"_s);
    e.SetFONEMP(u"33334444"_s);
    const QString t = texto(u"recibo-endereco.pdf"_s, false, false);
    // The small "das" stays small when the street is capitalised.
    EXPECT_TRUE(t.contains(u"End.: Rua das Flores, 10, Centro - Curitiba/PR"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"Fone : (41)3333-4444 Email: loja@exemplo.com.br"_s)) << t.toStdString();
    // The expected words come from ValorPorExtenso itself, so this checks that they are printed,
    // not how they are worded. Only the first 20 characters are sought, so a line break further on
    // does no harm.
    EXPECT_TRUE(t.contains(ValorPorExtenso(r.VALOR()).left(20))) << t.toStdString();
}

} // namespace
} // namespace vx::test
