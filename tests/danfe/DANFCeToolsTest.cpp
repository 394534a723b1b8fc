// The counter's DANFCe as a PDF on the roll, read back by poppler's
// pdftotext and pdfinfo, and its QR code by zbarimg over the pages pdftoppm
// renders (at the preview's resolution and at a receipt printer's 203 dpi).
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/component/QRCodeNFCe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "tests/danfe/DANFeFixtures.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using vx::test::runTool;

namespace {

// The folder is created on demand, and mkpath also succeeds when it already exists, so each case
// can call this.
QString pasta()
{
    const QString dir = vx::test::artifactDir(u"danfe"_s);
    QDir().mkpath(dir);
    return dir;
}

// The QR texts zbarimg reads on the first page rendered at `dpi`.
QStringList qrCodes(const QString &pdf, int dpi)
{
    // The images go to a folder of this call alone, removed on return, so the listing below cannot
    // pick up a page from another resolution or case.
    QTemporaryDir dir;
    bool ok = false;
    runTool(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-gray"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                            pdf, dir.filePath(u"p"_s)},
            &ok);
    // ASSERT_ macros need a void function, so a failed render is only recorded here; the loop then
    // has no image to read and the caller gets an empty list.
    EXPECT_TRUE(ok);
    const QStringList imagens = QDir(dir.path()).entryList({u"p*.png"_s}, QDir::Files, QDir::Name);
    EXPECT_EQ(imagens.size(), 1);
    QStringList out;
    for (const QString &img : imagens) {
        // The order of the options matters: every symbology is switched off first, then QR alone
        // is switched on. With --raw the text comes without its type prefix, so it can be compared
        // directly with the generated one.
        const QString saida = runTool(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, u"-Sdisable"_s, u"-Sqrcode.enable"_s,
                                                     dir.filePath(img)},
                                      &ok);
        out += saida.split(u'\n', Qt::SkipEmptyParts);
    }
    return out;
}

// Finds texts that the narrow roll wraps, such as the consultation URL: pdftotext puts a line
// break inside them, and dropping all white space joins the pieces again.
QString semEspacos(QString t)
{
    return t.remove(QRegularExpression(u"\\s"_s));
}

struct CasoDANFCe
{
    const char *nome;
    int versaoQr;
    TVIVoTipoEmissao tpEmis;
    bool qrNoDocumento; // false: the NF-e component builds it
};

// The order of the members matters: danfce is declared last, so it is destroyed before the clock
// and the component that SetUp hands to it.
class DANFCePDF : public ::testing::TestWithParam<CasoDANFCe>
{
protected:
    void SetUp() override
    {
        danfce.SetRelogio(relogio);
        danfce.SetVIVoNFe(&componente);
        danfce.SetPathPDF(pasta());
        danfce.SetFastFile(u"DANFeNFCe5_00.fr3"_s);
        danfce.Sistema = u"Vendrix"_s;
    }
    vx::test::ScopedHome home;
    RelogioFixo relogio;
    ComponenteDeTeste componente;
    TVIVoNFeDANFCEFR danfce;
};

TEST_P(DANFCePDF, QRCodeChaveTextosEBobina)
{
    const CasoDANFCe caso = GetParam();
    TNFe &n = componente.AdicionarNota();
    preencherNFCe(n, 4200 + caso.versaoQr, 3, caso.tpEmis);
    componente.QRCode = qrCodeDeTeste(caso.versaoQr);
    // The expected text is generated in every case, but stored in the note only when qrNoDocumento
    // is set. In "v2 do componente" the note goes without it, and the printed code must still come
    // out equal to this text.
    const QString qr = TQRCodeNFCe::Gerar(n, componente.QRCode);
    if (caso.qrNoDocumento)
        n.infNFeSupl.qrCode = qr;
    // Each case gets a file of its own in the shared folder: "v2 online" is written as
    // danfce-v2-online.
    danfce.SetNomeDocumento(u"danfce-"_s + QString::fromLatin1(caso.nome).replace(u' ', u'-'));
    danfce.ImprimirDANFEPDF(&n);
    const QString arquivo = danfce.ArquivoPDF();
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();

    // Comparing with a one-item list also fails when no code, or more than one, is read.
    for (int dpi : {150, 203})
        EXPECT_EQ(qrCodes(arquivo, dpi), QStringList{qr}) << "at " << dpi << " dpi";

    bool ok = false;
    const QString info = runTool(u"pdfinfo"_s, {arquivo}, &ok);
    ASSERT_TRUE(ok);
    const QRegularExpression tamanho(u"Page size:\\s*([0-9.]+) x ([0-9.]+) pts"_s);
    const auto m = tamanho.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // pdfinfo gives points, 72 to the inch: a roll 80 mm wide is about 226.8 pt, and 226.8 * 25.4
    // / 72 is 80.
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, 80, 0.5);
    EXPECT_GT(m.captured(2).toDouble() * 25.4 / 72, 100) << "the roll grows with the receipt";

    const QString texto = runTool(u"pdftotext"_s, {u"-raw"_s, arquivo, u"-"_s}, &ok);
    ASSERT_TRUE(ok);
    // Line breaks become single spaces, so a phrase that wraps on the receipt is still found
    // whole.
    const QString simples = texto.simplified();
    EXPECT_TRUE(simples.contains(vx::dfe::FormatarChaveAcesso(chaveDe(n)))) << simples.toStdString();
    EXPECT_TRUE(semEspacos(texto).contains(componente.URLConsulta));
    EXPECT_TRUE(simples.contains(u"Troco R$ 7,70"_s)) << simples.toStdString();
    EXPECT_TRUE(simples.contains(u"EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s));
    EXPECT_TRUE(simples.contains(u"CONSUMIDOR CPF: 123.456.789-09 Maria Souza"_s));
    // The three checks below turn together: a contingency receipt shows both notices and no
    // protocol, a normal one the protocol and neither notice.
    const bool contingencia = caso.tpEmis != TVIVoTipoEmissao::teNormal;
    EXPECT_EQ(simples.contains(u"EMITIDA EM CONTINGÊNCIA"_s), contingencia);
    EXPECT_EQ(simples.contains(u"Pendente de autorização"_s), contingencia);
    EXPECT_EQ(simples.contains(u"Protocolo de Autorização: 135260000654321"_s), !contingencia);
}

INSTANTIATE_TEST_SUITE_P(
    Versoes, DANFCePDF,
    ::testing::Values(CasoDANFCe{"v2 online", 2, TVIVoTipoEmissao::teNormal, true},
                      CasoDANFCe{"v2 offline", 2, TVIVoTipoEmissao::teOffLine, true},
                      CasoDANFCe{"v3 offline", 3, TVIVoTipoEmissao::teOffLine, true},
                      CasoDANFCe{"v3 online", 3, TVIVoTipoEmissao::teNormal, true},
                      CasoDANFCe{"v2 do componente", 2, TVIVoTipoEmissao::teNormal, false}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "v2 do
        // componente" becomes v2_do_componente.
        return QString::fromLatin1(info.param.nome).replace(u' ', u'_').toStdString();
    });

} // namespace
