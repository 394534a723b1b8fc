/*
 * Checks the 44-digit access key (building it, its check digit, reading parts back), the
 * validators of single fiscal fields, the city lookups, the signature template and the date and
 * time of a state. Rules that depend on the current date receive a vx::Clock, so a fixed one keeps
 * the results from changing with the calendar. The city lookups take a file path last, and an
 * empty path selects the compiled-in table. The template test also runs the xmlsec1 program, and
 * skips that part where it is not installed.
 */
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/dfe/codes/TabelaMunicipios.h"
#include "fiscal/dfe/xml/Signature.h"

#include <set>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include "tests/support/TestCertificate.h"

using namespace vx::dfe;
using namespace Qt::StringLiterals;

namespace {

// Answers noon, local time, of the date given, so a rule that compares a year with the current one
// gives the same result on whatever day the tests run.
class FixedClock : public vx::Clock
{
public:
    explicit FixedClock(QDate d) : m_d(d) {}
    QDateTime now() const override { return QDateTime(m_d, QTime(12, 0)); }

private:
    QDate m_d;
};

// One row of the key table: the inputs that vary and the full key expected. State 35, May 2019,
// code 58201736 and model 55 are the same for all rows and stand in the loop.
struct KeyCase
{
    const char *rule;
    int number;
    QString cnpjCpf;
    int serie;
    const char16_t *key;
};

} // namespace

TEST(ChaveAcesso, BuildsPublishedAndRemainderVectors)
{
    // The last digit comes from the other 43, weighted 2 to 9 from the right and summed modulo 11.
    // Number 123 sums to 554, remainder 4, digit 11 - 4 = 7. Number 108 sums to 561, remainder 0,
    // and 101 to 540, remainder 1: both give 0, since 11 and 10 do not fit in one digit. Number
    // 104 sums to 549, remainder 10, digit 1.
    const KeyCase cases[] = {
        {"published example", 123, u"11.222.333/0001-81"_s, 1, u"35190511222333000181550010000001231582017367"},
        {"remainder 0 gives 0", 108, u"11222333000181"_s, 1, u"35190511222333000181550010000001081582017360"},
        {"remainder 1 gives 0", 101, u"11222333000181"_s, 1, u"35190511222333000181550010000001011582017360"},
        {"remainder 10 gives 1", 104, u"11222333000181"_s, 1, u"35190511222333000181550010000001041582017361"},
        {"CPF issuer", 123, u"529.982.247-25"_s, 920, u"35190500052998224725559200000001231582017364"},
    };
    for (const KeyCase &c : cases) {
        // The issuer may come with or without punctuation: the key holds its digits alone, and the
        // 11 of a CPF are padded with zeros to the 14 of a CNPJ.
        const QString key = GerarChaveAcesso(35, QDate(2019, 5, 10), c.cnpjCpf, c.serie, c.number, 1, 58201736, 55);
        EXPECT_EQ(key, QString::fromUtf16(c.key)) << c.rule;
        EXPECT_TRUE(ValidarChave(key)) << c.rule;
    }
    // The readers and the validator accept the key with its NFe prefix, the form it has in the Id
    // attribute.
    const QString key = u"NFe35190511222333000181550010000001231582017367"_s;
    EXPECT_EQ(ExtrairCodigoChaveAcesso(key), 58201736);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(key), 7);
    EXPECT_TRUE(ValidarChave(key));
    // The three padding zeros are dropped again, so a CPF comes back with 11 digits.
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(u"35190500052998224725559200000001231582017364"_s), u"52998224725");
    // The code field starts at offset 35, after 2 digits of state, 4 of year and month, 14 of
    // issuer, 2 of model, 3 of series, 9 of number and 1 of emission type. A code of -2 fills it
    // with zeros.
    EXPECT_EQ(GerarChaveAcesso(35, QDate(2019, 5, 10), u"11222333000181"_s, 1, 123, 1, -2, 55).mid(35, 8),
              u"00000000");
}

TEST(ChaveAcesso, RejectsBrokenKeys)
{
    // Appends the matching check digit, so that a key is refused for the field that was spoiled
    // and not for a digit that no longer fits.
    auto withDigit = [](QString first43) {
        int d = 0;
        CalcularDigitoChaveAcesso(first43, d);
        return first43 + QString::number(d);
    };
    EXPECT_FALSE(ValidarChave(withDigit(u"3519131122233300018155001000000123158201736"_s))) << "month 13";
    EXPECT_FALSE(ValidarChave(withDigit(u"9919051122233300018155001000000123158201736"_s))) << "state 99";
    EXPECT_FALSE(ValidarChave(withDigit(u"3519051122233300018055001000000123158201736"_s))) << "invalid CNPJ";
    // The last two keys bypass the helper: one has no check digit at all, the other ends in 8
    // where 7 is right.
    EXPECT_FALSE(ValidarChave(u"3519051122233300018155001000000123158201736"_s)) << "43 digits";
    EXPECT_FALSE(ValidarChave(u"35190511222333000181550010000001231582017368"_s)) << "wrong digit";
}

TEST(ChaveAcesso, DrawnCodesAvoidForbiddenValues)
{
    // The codes are drawn, so one call would prove little. The second check states the rule that
    // the code differs from the document number without relying on the validator.
    for (int i = 0; i < 200; ++i) {
        const int code = GerarCodigoDFe(123, 8);
        EXPECT_TRUE(ValidarCodigoDFe(code, 123, 8));
        EXPECT_NE(code, 123);
    }
    // The document number 5 equals none of these, so the refusals come from the codes themselves:
    // zero, one digit repeated, or consecutive digits. 1234567 belongs here because at eight
    // digits it reads 01234567.
    for (int forbidden : {0, 11111111, 99999999, 12345678, 90123456, 1234567})
        EXPECT_FALSE(ValidarCodigoDFe(forbidden, 5, 8)) << forbidden;
    EXPECT_FALSE(ValidarCodigoDFe(77, 77, 8));
}

TEST(ChaveAcesso, FieldChecks)
{
    // Code 91 passes although CUFtoUF has no abbreviation for it, so a valid code does not promise
    // a state name.
    EXPECT_TRUE(ValidarCodigoUF(91));
    EXPECT_FALSE(ValidarUF(u"sp"_s));
    EXPECT_TRUE(ValidarUF(u"EX"_s));
    // 9999999 passes by exception, since its computed digit would be 6. 3550308 follows the rule:
    // 355030 weighted 1, 2, 1, 2, 1, 2, adding the digits of each product, gives 12, and 8
    // completes the next ten.
    EXPECT_TRUE(ValidarMunicipio(9999999));
    EXPECT_TRUE(ValidarMunicipio(3550308));
    EXPECT_FALSE(ValidarMunicipio(3550309));
    EXPECT_FALSE(ValidarMunicipio(2201910));
    // Under the same rule 220191 gives 19 and so the digit 1, but this code was issued with 9. The
    // validator and the function that appends the digit must agree on such exceptions.
    EXPECT_TRUE(ValidarMunicipio(2201919));
    EXPECT_EQ(CodigoMunicipioComDigito(u"220191"_s), u"2201919");
    EXPECT_EQ(CodigoMunicipioComDigito(u"355030"_s), u"3550308");
    EXPECT_EQ(CodigoMunicipioComDigito(u"12"_s), u"Codigo Invalido");
    EXPECT_EQ(ValidarCodigoPais(1058), 1);
    EXPECT_EQ(ValidarCodigoPais(58), ValidarCodigoPais(58));
    // The answer has three values, so it must not be read as a bool. 123 weighs 3*2 + 2*3 + 1*4 =
    // 16, remainder 5, digit 6: 1236 has the right digit and still gets 0, while 1237 has a wrong
    // one and gets -1.
    EXPECT_EQ(ValidarCodigoPais(1236), 0);
    EXPECT_EQ(ValidarCodigoPais(1237), -1);
    const FixedClock clock(QDate(2024, 6, 1));
    // An empty export registration passes. The next two numbers differ only in their leading year,
    // 24 or 21, judged against the clock's 2024.
    EXPECT_TRUE(ValidarRegistroExportacao(QString(), clock));
    EXPECT_TRUE(ValidarRegistroExportacao(u"240000000001"_s, clock));
    EXPECT_FALSE(ValidarRegistroExportacao(u"210000000001"_s, clock));
    EXPECT_TRUE(ValidarDrawback(u"24000000"_s + QString::number(Modulo11(u"24000000"_s)), clock));
    // The same nine digits are also accepted with two more in front, the 11-digit form.
    EXPECT_TRUE(ValidarDrawback(u"99"_s + u"24000000"_s + QString::number(Modulo11(u"24000000"_s)), clock));
    EXPECT_FALSE(ValidarDrawback(u"200000001"_s, clock));
    EXPECT_TRUE(ValidarNVE(u"AB1234"_s));
    EXPECT_FALSE(ValidarNVE(u"A11234"_s));
    EXPECT_TRUE(ValidarAAMM(u"1912"_s));
    EXPECT_FALSE(ValidarAAMM(u"1913"_s));
    EXPECT_TRUE(ValidarCodigoListaServico(1401));
    EXPECT_FALSE(ValidarCodigoListaServico(1707));
    // 44 digits in groups of four make 11 groups, hence 10 spaces.
    EXPECT_EQ(FormatarChaveAcesso(u"35190511222333000181550010000001231582017367"_s).count(u' '), 10);
    EXPECT_EQ(FormatarNumeroDocumentoFiscal(u"123"_s), u"000.000.123");
    EXPECT_EQ(AjustarNumeroEndereco(true, u" 7 "_s), u"007");
    EXPECT_EQ(AjustarNumeroEndereco(true, u"S/N"_s), u"S/N");
    EXPECT_EQ(CalcularHashCSRT(u"G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"_s,
                               u"41180678393592000146558900000006041028190697"_s),
              u"aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

TEST(ChaveAcesso, CityLookupIsExact)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"municipios.txt"_s);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3550308;São Paulo;SP\n3304557;Rio de Janeiro;RJ\n3106200;Belo Horizonte;MG\n");
    // Closing flushes the text to disk before the lookups open the file by its path.
    f.close();
    QString uf;
    EXPECT_EQ(ObterNomeMunicipioUF(3550308, uf, file), u"São Paulo");
    EXPECT_EQ(uf, u"SP");
    // Case and accents are ignored, but the whole name must match and the city must lie in the
    // state asked for; otherwise the answer is 0.
    EXPECT_EQ(ObterCodigoMunicipio(u"SAO PAULO"_s, u"SP"_s, file), 3550308);
    EXPECT_EQ(ObterCodigoMunicipio(u"São"_s, u"SP"_s, file), 0);
    EXPECT_EQ(ObterCodigoMunicipio(u"Rio de Janeiro"_s, u"SP"_s, file), 0);
}

// The compiled-in table against the IBGE rules: every code carries its check
// digit (or is one of the codes issued with another digit), lies in the state
// the table names, and appears once.
TEST(ChaveAcesso, CompiledCityTableFollowsTheIbgeRules)
{
    const auto &cidades = TabelaMunicipios::padrao().municipios();
    ASSERT_EQ(cidades.size(), 5571u);
    std::set<int> seen;
    for (const auto &m : cidades) {
        SCOPED_TRACE(m.codigo);
        EXPECT_TRUE(ValidarMunicipio(m.codigo));
        // The first two of the seven digits are the state: 3550308 / 100000 = 35, which is SP.
        EXPECT_EQ(CUFtoUF(m.codigo / 100000), m.uf);
        EXPECT_FALSE(m.nome.isEmpty());
        EXPECT_TRUE(seen.insert(m.codigo).second);
    }
    QString uf;
    EXPECT_EQ(ObterNomeMunicipioUF(3550308, uf, {}), u"São Paulo");
    EXPECT_EQ(uf, u"SP");
    EXPECT_EQ(ObterNomeMunicipioUF(5300108, uf, {}), u"Brasília");
    EXPECT_EQ(uf, u"DF");
    EXPECT_EQ(ObterNomeMunicipioUF(2201919, uf, {}), u"Bom Princípio do Piauí");
    EXPECT_EQ(ObterNomeMunicipioUF(3550309, uf, {}), u"");
    // Repeated spaces in the name and lower case in the state do not prevent a match.
    EXPECT_EQ(ObterCodigoMunicipio(u"porto  alegre"_s, u"rs"_s, {}), 4314902);
    EXPECT_EQ(ObterCodigoMunicipio(u"Mogi das Cruzes"_s, u"SP"_s, {}), 3530607);
    EXPECT_EQ(ObterCodigoMunicipio(u"Porto"_s, u"RS"_s, {}), 0);
}

// A text is signed when it holds the Signature element's opening, in any
// case of its ASCII letters: the same answer as a search of the whole text
// lower-cased.
TEST(ChaveAcesso, XmlAssinadoPelaAberturaDaAssinatura)
{
    struct Caso
    {
        QString xml;
        bool assinado;
    };
    // The pairs to watch: a second opening bracket right after the first must still start a match,
    // and a prefixed element does not count. U+017F is equal to s under case folding, yet
    // lower-casing leaves it as it is, so a plain case-insensitive search would wrongly accept it.
    const Caso casos[] = {
        {u"<NFe><infNFe/><Signature xmlns=\"x\"/></NFe>"_s, true},
        {u"<NFe><signature/></NFe>"_s, true},
        {u"<NFe><SIGNATURE/></NFe>"_s, true},
        {u"<<sIgNaTuRe"_s, true},
        {u"<signature"_s, true},
        {u"<ds:Signature/>"_s, false},
        {u"<NFe>Signature</NFe>"_s, false},
        {u"<Signatur"_s, false},
        {u"<Signaturé/>"_s, false},
        {u"<S\u0130GNATURE/>"_s, false},
        {u"<\u017Fignature/>"_s, false},
        {u"< Signature/>"_s, false},
        {QString(), false},
        {u"<"_s, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.xml.toStdString());
        EXPECT_EQ(XmlEstaAssinado(c.xml), c.assinado);
        EXPECT_EQ(XmlEstaAssinado(c.xml), c.xml.toLower().contains(u"<signature"));
    }
}

// The empty signature block, word for word, and filled by xmlsec1 itself: an
// outside signer takes it as its template and its signature verifies.
TEST(ChaveAcesso, ModeloDeAssinaturaQueUmAssinadorDeForaPreenche)
{
    EXPECT_EQ(MontarModeloAssinatura(u"NFe1"_s),
              u"<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
              "<Reference URI=\"#NFe1\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" /><DigestValue /></Reference>"
              "</SignedInfo><SignatureValue /><KeyInfo><X509Data><X509Certificate /></X509Data></KeyInfo>"
              "</Signature>"_s);
    // The extra attributes are pasted into the tags as given, so they bring their own leading
    // space. With the second argument false KeyInfo stays empty, and an empty identifier yields an
    // empty URI.
    const QString sha256 = MontarModeloAssinatura({}, false, u" Id=\"Ass1\""_s, TSSLDgst::dgstSHA256, u" Id=\"V1\""_s);
    EXPECT_TRUE(sha256.startsWith(u"<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass1\"><SignedInfo>"));
    EXPECT_TRUE(sha256.contains(u"xmldsig-more#rsa-sha256\" />"));
    EXPECT_TRUE(sha256.contains(u"<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\" />"));
    EXPECT_TRUE(sha256.contains(u"<Reference URI=\"\">"));
    EXPECT_TRUE(sha256.endsWith(u"<SignatureValue Id=\"V1\" /><KeyInfo /></Signature>"));
    EXPECT_TRUE(MontarModeloAssinatura(u"x"_s, true, {}, TSSLDgst::dgstSHA512).contains(u"xmlenc#sha512\" />"));

    // The skip comes after the text checks, so those run on machines without the program too.
    if (QStandardPaths::findExecutable(u"xmlsec1"_s).isEmpty())
        GTEST_SKIP() << "xmlsec1 missing";
    QTemporaryDir dir;
    const auto &cert = vx::test::testCertificate();
    QFile p12(dir.filePath(u"a1.p12"_s));
    ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
    p12.write(cert.pkcs12);
    p12.close();
    for (TSSLDgst d : {TSSLDgst::dgstSHA1, TSSLDgst::dgstSHA256}) {
        QFile in(dir.filePath(u"in.xml"_s));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        in.write((u"<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\"><x>1</x>"
                  "</infNFe>"_s + MontarModeloAssinatura(u"NFe1"_s, true, {}, d) + u"</NFe>"_s)
                     .toUtf8());
        in.close();
        const QString out = dir.filePath(u"out.xml"_s);
        QProcess sign;
        // Without a DTD the parser does not know that Id is an identifier; the id-attr option says
        // so, and the reference to #NFe1 can then be resolved.
        sign.start(u"xmlsec1"_s, {u"--sign"_s, u"--pkcs12"_s, p12.fileName(), u"--pwd"_s, QString::fromUtf8(cert.password),
                                  u"--id-attr:Id"_s, u"infNFe"_s, u"--output"_s, out, in.fileName()});
        ASSERT_TRUE(sign.waitForFinished(30000))
            << sign.program().toStdString() << " did not end: " << sign.readAllStandardError().toStdString();
        ASSERT_EQ(sign.exitCode(), 0) << sign.readAllStandardError().toStdString();
        QFile signedFile(out);
        ASSERT_TRUE(signedFile.open(QIODevice::ReadOnly));
        const QByteArray signedXml = signedFile.readAll();
        // The template writes its empty elements with a space before the slash, but the signed
        // output is serialized anew without it, so that is the form to look for.
        EXPECT_FALSE(signedXml.contains("<DigestValue/>"));
        EXPECT_FALSE(signedXml.contains("<X509Certificate/>"));
        QProcess verify;
        // The insecure option leaves out the check of the certificate chain, so the result speaks
        // of digest and signature alone.
        verify.start(u"xmlsec1"_s, {u"--verify"_s, u"--insecure"_s, u"--id-attr:Id"_s, u"infNFe"_s, out});
        ASSERT_TRUE(verify.waitForFinished(30000))
            << verify.program().toStdString() << " did not end: " << verify.readAllStandardError().toStdString();
        EXPECT_EQ(verify.exitCode(), 0) << verify.readAllStandardError().toStdString();
    }
}

// The shop's clock: the machine's own under tzSistema, else the state's
// offset (or the one typed) at this very instant.
TEST(ChaveAcesso, DataHoraDaUFNoRelogioDaLoja)
{
    // A fixed instant, 13:30:15 UTC, handed over in the machine's own zone, so the expected texts
    // hold wherever the tests run: four hours less for AM, three for SP.
    struct Relogio : vx::Clock
    {
        QDateTime now() const override { return QDateTime(QDate(2026, 3, 16), QTime(13, 30, 15), Qt::UTC).toLocalTime(); }
    } relogio;
    TTimeZoneConf pcn;
    EXPECT_EQ(ObterDataHoraUF(pcn, u"AM"_s, relogio).toString(Qt::ISODate), u"2026-03-16T09:30:15-04:00");
    EXPECT_EQ(ObterDataHoraUF(pcn, u"SP"_s, relogio).toString(Qt::ISODate), u"2026-03-16T10:30:15-03:00");
    TTimeZoneConf manual;
    manual.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    manual.setTimeZoneStr(u"-02:00"_s);
    EXPECT_EQ(ObterDataHoraUF(manual, u"SP"_s, relogio).toString(Qt::ISODate), u"2026-03-16T11:30:15-02:00");
    TTimeZoneConf sistema;
    sistema.ModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    // Equality of QDateTime compares instants only, so the time specification needs its own check.
    EXPECT_EQ(ObterDataHoraUF(sistema, u"AM"_s, relogio), relogio.now());
    EXPECT_EQ(ObterDataHoraUF(sistema, u"AM"_s, relogio).timeSpec(), Qt::LocalTime);
}
