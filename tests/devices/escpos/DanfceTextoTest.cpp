// The text DANFCe of the data module, line for line against golden files:
// a normal sale paid in cash with change, a contingency document and one of
// the homologation environment.

#include "devices/escpos/DANFCeTexto.h"

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/GoldenFolder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::devices;
using namespace Qt::StringLiterals;

namespace {

// The parse result is dereferenced unchecked, so pass only valid literals with a dot as decimal
// separator, such as "21.9".
Currency R(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }

// Baseline sale for both document tests, whose amounts must stay consistent: items 43.80 + 7.20 =
// 51.00, less the 1.00 discount = 50.00, which is also the payment. Changing a value here alters
// every golden text. Names are written without accents because comparar rejects any non-ASCII
// character in the output.
DadosDoDANFCeTexto vendaEmDinheiro()
{
    DadosDoDANFCeTexto d;
    TT_EMP &e = d.empresa;
    e.SetCNPJEMP(u"11222333000181"_s);
    e.SetFANTEMP(u"Mercearia e Padaria Sao Joao do Bairro Bela Vista Ltda"_s);
    e.SetENDEMP(u"Avenida Paulista"_s);
    e.SetNUMEMP(u"1578"_s);
    e.SetBAIEMP(u"Bela Vista"_s);
    e.SetCIDEMP(u"Sao Paulo"_s);
    e.SetESTEMP(u"SP"_s);
    e.SetDDDEMP(u"11"_s);
    e.SetFONEMP(u"32515000"_s);
    // The apostrophe is deliberate: the normal sale test expects a blank in its place.
    e.SetMSNFIXANF(u"Volte sempre! D'Avila agradece"_s);
    TT_NFS &n = d.nota;
    n.SetAUTOCOD(7);
    n.SetNUMNF(1234);
    n.SetSERIE(u"1"_s);
    n.SetNRVEN(501);
    n.SetIDNOTA(u"35261211222333000181650010000012341606150666"_s);
    n.SetNRPROTOCOL(u"135260000012345"_s);
    n.SetCPFNFC(u"00000000000"_s);
    n.SetVLPRO(R("51.00"));
    n.SetVLDES(R("1.00"));
    n.SetVLNF(R("50.00"));
    n.SetVLTROCO(R("10.00"));
    n.SetICMS(R("9.00"));
    n.SetVLPIS(R("0.33"));
    n.SetVLCOFINS(R("1.50"));
    d.itens = {{10, u"ARROZ 5KG"_s, R("2"), R("21.9"), R("43.80")},
               {11, u"FEIJAO CARIOCA 1KG"_s, R("1.5"), R("4.8"), R("7.20")}};
    // Matches the code of the payment below, marking it as cash. That payment is net of change, so
    // the printed cash line is 50.00 + 10.00 = 60,00.
    d.codigoDoDinheiro = 1;
    d.pagamentos = {{1, u"DINHEIRO"_s, R("50.00")}};
    d.emissao = QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15));
    // Two seconds after the emission, so a test can tell which of the two times was printed.
    d.autorizacao = QDateTime(QDate(2026, 12, 19), QTime(10, 30, 17));
    d.urlConsulta = u"https://www.nfce.fazenda.sp.gov.br/consulta"_s;
    d.qrCode = u"<![CDATA[https://www.nfce.fazenda.sp.gov.br/qrcode/?p=35261211222333000181650010000012341606150666|2|1|1|ABC]]>"_s;
    return d;
}

// caso picks the golden folder ("normal" reads nfce-texto-normal/esperado.txt) and labels
// failures. Lines are joined with CRLF, so the golden files need the same line ends.
void comparar(const QString &caso, const DadosDoDANFCeTexto &d)
{
    const QString texto = TextoDoDANFCe(d).join(u"\r\n"_s);
    vx::test::compareWithGolden(QStringLiteral(VX_DEVICES_TEST_DATA "/nfce-texto-") + caso + u"/esperado.txt"_s,
                                  texto.toUtf8());
    // Every fixed text is plain ASCII, so any printer's code page prints it.
    for (QChar c : texto)
        EXPECT_LT(c.unicode(), 128) << caso.toStdString() << ": " << QString(c).toStdString();
}

} // namespace

TEST(DanfceTexto, VendaEmDinheiroComTroco)
{
    const DadosDoDANFCeTexto d = vendaEmDinheiro();
    comparar(u"normal"_s, d);
    // These checks state the key rules apart from the golden file, so replacing that file with a
    // wrong text still fails here.
    const QStringList l = TextoDoDANFCe(d);
    const QString junto = l.join(u'\n');
    EXPECT_TRUE(junto.contains(QRegularExpression(u"<c>DINHEIRO +60,00</c>"_s)))
        << "the cash line shows what was handed over";
    EXPECT_TRUE(junto.contains(QRegularExpression(u"<c>Troco +10,00<c>"_s)));
    EXPECT_FALSE(l.join(u'\n').contains(u"CONTINGENCIA"_s));
    EXPECT_TRUE(l.join(u'\n').contains(u"Data de autorizacao: 19/12/2026 10:30:17"_s))
        << "the protocol's receipt time";
    EXPECT_TRUE(l.join(u'\n').contains(u"Volte sempre! D Avila agradece"_s)) << "apostrophes become blanks";
}

TEST(DanfceTexto, ContingenciaEHomologacao)
{
    DadosDoDANFCeTexto d = vendaEmDinheiro();
    d.contingencia = true;
    // Protocol and authorization time are cleared together, as a contingency document is issued
    // before it is authorized.
    d.nota.SetNRPROTOCOL(QString());
    d.autorizacao = {};
    d.nota.SetIDNOTA(u"35261211222333000181650010000012349606150660"_s);
    comparar(u"contingencia"_s, d);

    // Starting again from the baseline keeps the contingency flag and the cleared protocol out of
    // this case.
    d = vendaEmDinheiro();
    d.homologacao = true;
    // With all three stored taxes at zero, the total has to come from the two rates set below.
    d.nota.SetICMS(Currency());
    d.nota.SetVLPIS(Currency());
    d.nota.SetVLCOFINS(Currency());
    d.aliquotaInterna = R("18");
    d.impostoAproximado = R("13.45");
    d.nota.SetCPFNFC(u"123.456.789-09"_s);
    d.nomeDoCliente = u"JOSE DA SILVA"_s;
    comparar(u"homologacao"_s, d);
    const QString texto = TextoDoDANFCe(d).join(u'\n');
    EXPECT_TRUE(texto.contains(u"EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"_s));
    // 31.45 % of 50.00 is 15.725, so this also pins the half cent rounding up.
    EXPECT_TRUE(texto.contains(u"R$ 15,73"_s)) << "(18 + 13,45) % of 50,00 without stored taxes";
}

// The comparison is case-sensitive, so the digest must be in lower-case hexadecimal.
TEST(DanfceTexto, DigestSha1EmHexadecimal)
{
    // The published SHA-1 example.
    EXPECT_EQ(CalcularDigest(u"abc"_s), u"a9993e364706816aba3e25717850c26c9cd0d89d"_s);
}
