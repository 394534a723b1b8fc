/*
 * Checks the text of the NFC-e QR code in layout versions 1, 2 and 3 against strings rebuilt here
 * by hand, and checks how TDFeSSL reloads a certificate file. The helpers give a key, a filled
 * model and a configuration that agree with one another, and the tests hand them to
 * TQRCodeNFCe::Gerar. Offline version 3 codes carry a real signature, which the openssl command
 * line tool verifies, so that program must be installed. The last test goes through the whole
 * component, where the address comes from the service table and the version from the
 * configuration.
 */
#include "core/util/SecretBox.h"
#include "tests/support/MomentoNaLoja.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfe/QRCodeNFCe.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestEnv.h"

#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/pem.h>
#include <openssl/x509.h>

using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

const QString kCSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
// A valid key of an NFC-e of SP issued online (tpEmis 1) and offline (tpEmis 9).
QString chave(int cUF, int tpEmis)
{
    // These parts give 43 digits (2 + 4 + 14 + 2 + 3 + 9 + 1 + 8) as long as cUF has two digits
    // and tpEmis one. The emission type lands at index 34.
    const QString k = QString::number(cUF) + u"2603"_s + u"11222333000181"_s + u"65"_s + u"001"_s + u"000000123"_s +
                      QString::number(tpEmis) + u"12345678"_s;
    // Modulo 11 check digit: the weights run from 2 to 9 and start again, going from the last
    // digit to the first. For chave(35, 1) the sum is 502, the remainder 7 and the digit 4; for
    // chave(35, 9) the sum is 518, the remainder 1 and the digit 0.
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += k[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return k + QString::number(r < 2 ? 0 : 11 - r);
}

// The emission type enters the model through the key alone. Dest stays untouched, so a test that
// wants a consumer sets it afterwards.
void preencher(TNFe &n, int cUF, int tpEmis)
{
    n.infNFe.ID = u"NFe"_s + chave(cUF, tpEmis);
    n.infNFe.Versao = 4.0;
    n.Ide.cUF = cUF;
    n.Ide.tpAmb = TVIVoTipoAmbiente::taHomologacao;
    // Has to agree with the offset that conf() sets, because version 1 prints both together as
    // 2026-03-16T10:30:15-03:00. The offline layouts print just the day, 16.
    n.Ide.dEmi = vx::test::HoraDeSaoPaulo(QDate(2026, 3, 16), QTime(10, 30, 15));
    n.Total.ICMSTot.vNF = *vx::Currency::parseInvariant(u"12.50"_s);
    n.Total.ICMSTot.vICMS = *vx::Currency::parseInvariant(u"2.25"_s);
    n.signature.DigestValue = u"Xh/Kq4gwPm+ZlxyAzRPlBAo2Mrs="_s;
}

TConfiguracaoQRCodeNFCe conf(int versao, const QString &url = u"https://nfce.exemplo.gov.br/qrcode"_s)
{
    TConfiguracaoQRCodeNFCe c;
    c.VersaoQRCode = versao;
    c.URLQRCode = url;
    // Held with its leading zeros: version 1 prints 000001, version 2 prints 1.
    c.IdCSC = u"000001"_s;
    c.CSC = kCSC;
    c.OffsetDhEmi = u"-03:00"_s;
    return c;
}

QString sha1(const QString &s)
{
    return QString::fromLatin1(QCryptographicHash::hash(s.toLatin1(), QCryptographicHash::Sha1).toHex().toUpper());
}

// Encodes the characters of the text, not the bytes a Base64 digest stands for: a text that starts
// with "Xh" gives 5868 first.
QString hex(const QString &s) { return QString::fromLatin1(s.toLatin1().toHex().toUpper()); }

} // namespace

TEST(QRCodeNFCe, Versao1ComESemDestinatario)
{
    TNFe n;
    preencher(n, 33, 1);
    const QString k = chave(33, 1);
    // The hashed text starts after the "?", so the address is not covered by the hash. The
    // identifier and then the CSC follow it with no separator, and the CSC itself never appears in
    // the result.
    const QString p = u"chNFe="_s + k + u"&nVersao=100&tpAmb=2&dhEmi="_s + hex(u"2026-03-16T10:30:15-03:00"_s) +
                      u"&vNF=12.50&vICMS=2.25&digVal="_s + hex(n.signature.DigestValue) + u"&cIdToken="_s;
    EXPECT_EQ(TQRCodeNFCe::Gerar(n, conf(1)),
              u"https://nfce.exemplo.gov.br/qrcode?"_s + p + u"000001&cHashQRCode="_s + sha1(p + u"000001"_s + kCSC));
    n.Dest.CNPJCPF = u"123.456.789-09"_s;
    // An address that already has a query is continued with "&" instead of a second "?". The CPF
    // loses its punctuation, and cDest stands between tpAmb and dhEmi.
    const QString comDest = TQRCodeNFCe::Gerar(n, conf(1, u"https://nfce.exemplo.gov.br/qrcode?x=1"_s));
    EXPECT_TRUE(comDest.startsWith(u"https://nfce.exemplo.gov.br/qrcode?x=1&chNFe="_s)) << comDest.toStdString();
    EXPECT_TRUE(comDest.contains(u"&tpAmb=2&cDest=12345678909&dhEmi="_s));
    // Version 0 counts as 1.
    EXPECT_EQ(TQRCodeNFCe::Gerar(n, conf(0)), TQRCodeNFCe::Gerar(n, conf(1)));
}

TEST(QRCodeNFCe, HexEmMinusculasEmSaoPauloParanaEMatoGrossoDoSul)
{
    // State 33 is the control: it keeps the upper case that the other three give up.
    for (int cUF : {35, 41, 50, 33}) {
        SCOPED_TRACE(cUF);
        TNFe n;
        preencher(n, cUF, 1);
        const QString q = TQRCodeNFCe::Gerar(n, conf(1));
        const QString dig = hex(n.signature.DigestValue);
        const bool minusculas = cUF != 33;
        EXPECT_TRUE(q.contains(u"&digVal="_s + (minusculas ? dig.toLower() : dig))) << q.toStdString();
        EXPECT_EQ(q.right(40), q.right(40).toUpper()) << "the hash is upper case everywhere";
    }
}

TEST(QRCodeNFCe, Versao2OnlineEOffline)
{
    TNFe n;
    preencher(n, 35, 1);
    const QString k = chave(35, 1);
    const QString p = k + u"|2|2|"_s;
    EXPECT_EQ(TQRCodeNFCe::Gerar(n, conf(2)),
              u"https://nfce.exemplo.gov.br/qrcode?p="_s + p + u"1|"_s + sha1(p + u"1"_s + kCSC));
    TNFe off;
    preencher(off, 35, 9);
    // Offline adds the day, the total and the digest in hex, and the hash is taken over the lower
    // case form. This model differs from the online one just in its key, so the emission digit
    // there is what selects the layout.
    const QString p9 = chave(35, 9) + u"|2|2|16|12.50|"_s + hex(off.signature.DigestValue).toLower() + u'|';
    EXPECT_EQ(TQRCodeNFCe::Gerar(off, conf(2)),
              u"https://nfce.exemplo.gov.br/qrcode?p="_s + p9 + u"1|"_s + sha1(p9 + u"1"_s + kCSC));
    // An address that already ends in "?p=" does not get a second one.
    EXPECT_TRUE(TQRCodeNFCe::Gerar(n, conf(2, u"https://x.gov.br/qr?p="_s)).startsWith(u"https://x.gov.br/qr?p="_s + k));
}

TEST(QRCodeNFCe, SemCSCOuIdentificadorErecusado)
{
    TNFe n;
    preencher(n, 35, 1);
    // Both layouts that carry a hash need the secret and its identifier, and an identifier made of
    // zeros counts as none.
    for (int versao : {1, 2}) {
        TConfiguracaoQRCodeNFCe semCsc = conf(versao);
        semCsc.CSC.clear();
        TConfiguracaoQRCodeNFCe semId = conf(versao);
        semId.IdCSC = u"000000"_s;
        for (const auto &c : {semCsc, semId}) {
            try {
                TQRCodeNFCe::Gerar(n, c);
                ADD_FAILURE() << "no substitute CSC may be made up";
            } catch (const EVIVoNFeException &e) {
                EXPECT_TRUE(e.message().contains(u"CSC"_s)) << e.message().toStdString();
            }
        }
    }
    // Version 3 has no CSC at all.
    TConfiguracaoQRCodeNFCe v3 = conf(3);
    v3.CSC.clear();
    EXPECT_EQ(TQRCodeNFCe::Gerar(n, v3), u"https://nfce.exemplo.gov.br/qrcode?p="_s + chave(35, 1) + u"|3|2"_s);
}

// The certificate file set again, as every configuration of a screen sets
// it, drops the one loaded: an A1 renewed in place (same path, same
// password) signs from then on, without reopening the screen.
TEST(CertificadoDoSSL, OArquivoDadoDeNovoDescarregaOCertificadoCarregado)
{
    vx::test::ScopedHome home;
    const vx::test::CertificadoDeTeste &a1 = vx::test::SefazPki::a1();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"a1.pfx"_s);
    // Writes the same bytes each time, so a different certificate object later comes from a new
    // load and not from changed contents. A failed ASSERT in here leaves the lambda, not the test.
    const auto gravar = [&] {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a1.pkcs12);
    };
    gravar();
    vx::dfe::TDFeSSL ssl;
    ssl.setArquivoPFX(arquivo);
    ssl.setSenhaCifrada(vx::SecretBox::encrypt(QString::fromLatin1(a1.senha)));
    const auto primeiro = ssl.Certificado();
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(ssl.Certificado(), primeiro) << "kept while nothing changes";
    gravar();
    ssl.setArquivoPFX(arquivo);
    ssl.setSenhaCifrada(vx::SecretBox::encrypt(QString::fromLatin1(a1.senha)));
    const auto segundo = ssl.Certificado();
    ASSERT_NE(segundo, nullptr);
    EXPECT_NE(segundo, primeiro) << "read again from the file";
}

// The offline text is key, version, environment, day, total, consumer type, consumer document and
// signature: eight parts, at indexes 0 to 7.
TEST(QRCodeNFCe, Versao3OfflineAssinadaComOCertificado)
{
    vx::test::ScopedHome home;
    const vx::test::CertificadoDeTeste &a1 = vx::test::SefazPki::a1();
    vx::dfe::TDFeSSL ssl;
    ssl.setDadosPFX(a1.pkcs12);
    ssl.setSenhaCifrada(vx::SecretBox::encrypt(QString::fromLatin1(a1.senha)));
    QTemporaryDir dir;
    {
        // The data pointer belongs to the memory BIO, so the bytes are written out before
        // BIO_free. X509_get_pubkey hands over a reference that has to be freed here. The end of
        // the block closes the QFile, so the PEM is complete on disk before the tool reads it.
        BIO *b = BIO_new(BIO_s_mem());
        EVP_PKEY *pub = X509_get_pubkey(static_cast<X509 *>(ssl.Certificado()->certificado()));
        PEM_write_bio_PUBKEY(b, pub);
        EVP_PKEY_free(pub);
        char *data = nullptr;
        const long len = BIO_get_mem_data(b, &data);
        QFile f(dir.filePath(u"pub.pem"_s));
        f.open(QIODevice::WriteOnly);
        f.write(data, len);
        BIO_free(b);
    }
    struct Caso
    {
        const char *nome;
        const char *documento;
        const char *tipo;
    };
    const Caso casos[] = {{"consumidor com CPF", "123.456.789-09", "2"},
                          {"empresa com CNPJ", "11.222.333/0001-81", "1"},
                          {"consumidor sem documento", "", ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        preencher(n, 35, 9);
        n.Dest.CNPJCPF = QString::fromLatin1(c.documento);
        TConfiguracaoQRCodeNFCe q = conf(3);
        // The callback borrows ssl by reference and has to return Base64, since the last field is
        // decoded as such below.
        q.AssinarSha1Base64 = [&](const QByteArray &d) { return ssl.CalcHash(d, true, true); };
        const QString texto = TQRCodeNFCe::Gerar(n, q);
        const QString p = texto.mid(texto.indexOf(u"?p="_s) + 3);
        // split keeps empty parts, so the case without a document still gives eight.
        const QStringList partes = p.split(u'|');
        ASSERT_EQ(partes.size(), 8) << p.toStdString();
        EXPECT_EQ(partes[1], u"3"_s);
        EXPECT_EQ(partes[3], u"16"_s);
        EXPECT_EQ(partes[4], u"12.50"_s);
        EXPECT_EQ(partes[5], QString::fromLatin1(c.tipo));
        EXPECT_EQ(partes[6], vx::TextFold::digitsOnly(QString::fromLatin1(c.documento)));
        // The signature is over everything before it, checked by the openssl tool.
        const QString assinado = p.left(p.lastIndexOf(u'|'));
        QFile dados(dir.filePath(u"dados.txt"_s)), assinatura(dir.filePath(u"assinatura.bin"_s));
        dados.open(QIODevice::WriteOnly);
        dados.write(assinado.toLatin1());
        dados.close();
        assinatura.open(QIODevice::WriteOnly);
        // The tool expects the raw signature bytes, not their Base64 text.
        assinatura.write(QByteArray::fromBase64(partes[7].toLatin1()));
        assinatura.close();
        QProcess openssl;
        openssl.start(u"openssl"_s, {u"dgst"_s, u"-sha1"_s, u"-verify"_s, dir.filePath(u"pub.pem"_s), u"-signature"_s,
                                     dir.filePath(u"assinatura.bin"_s), dir.filePath(u"dados.txt"_s)});
        ASSERT_TRUE(openssl.waitForFinished(30000))
            << openssl.program().toStdString() << " did not end: " << openssl.readAllStandardError().toStdString();
        EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    }
}

TEST(QRCodeNFCe, ComponenteAjustaAVersaoEBuscaOEnderecoDaUF)
{
    vx::test::ScopedHome home;
    TVIVoNFe nfe;
    nfe.Configuracoes().Arquivos().setPathSchemas(QStringLiteral(VX_NFE_SCHEMAS));
    nfe.Configuracoes().Geral().setIdCSC(u"7"_s);
    nfe.Configuracoes().Geral().setCSC(kCSC);
    // With document version 4.00 an unset QR version becomes 1; QR version 3 is not kept for
    // document version 3.10 and goes back to unset.
    EXPECT_EQ(TVIVoNFe::AjustarVersaoQRCode(TpcnVersaoQrCode::veqr000, TpcnVersaoDF::ve400), TpcnVersaoQrCode::veqr100);
    EXPECT_EQ(TVIVoNFe::AjustarVersaoQRCode(TpcnVersaoQrCode::veqr300, TpcnVersaoDF::ve310), TpcnVersaoQrCode::veqr000);
    TNFe n;
    preencher(n, 33, 1);
    nfe.Configuracoes().Geral().VersaoQRCode = TpcnVersaoQrCode::veqr000;
    const QString v1 = nfe.GetURLQRCode(n);
    EXPECT_TRUE(v1.startsWith(nfe.Tabela().Valor(u"NFCe_RJ_H"_s, u"URL-QRCode"_s) + u"?chNFe="_s)) << v1.toStdString();
    nfe.Configuracoes().Geral().VersaoQRCode = TpcnVersaoQrCode::veqr200;
    EXPECT_TRUE(nfe.GetURLQRCode(n).endsWith(u"|2|2|7|"_s + sha1(chave(33, 1) + u"|2|2|7"_s + kCSC)));
    EXPECT_EQ(nfe.GetURLConsultaNFCe(33, TVIVoTipoAmbiente::taProducao, 4.00),
              nfe.Tabela().Valor(u"NFCe_RJ_P"_s, u"URL-ConsultaNFCe"_s));
    try {
        // No state has the code 99, so the lookup stops with its own message before any address is
        // returned.
        nfe.GetURLConsultaNFCe(99, TVIVoTipoAmbiente::taProducao, 4.00);
        FAIL() << "a code that is no state is refused";
    } catch (const vx::dfe::EVIVoDFeException &e) {
        EXPECT_EQ(e.message(), u"UF não pode ser vazia"_s);
    }
}
