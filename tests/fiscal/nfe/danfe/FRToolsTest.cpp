// The template prints as PDFs: the counter's DANFCe on the roll, read back
// by poppler's pdftotext and pdfinfo, and its QR code by zbarimg over the
// pages pdftoppm renders (at the preview's resolution and at a receipt
// printer's 203 dpi); the A4 DANFE, event and disablement with their
// metadata.
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/QRCodeNFCe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/danfe/LeiturasDoPdf.h"
#include "tests/core/report/ReportTestSupport.h"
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

// The QR texts zbarimg reads on the first page rendered at `dpi`.
QStringList qrCodes(const QString &pdf, int dpi)
{
    // Deleted with its contents when the function returns, so the image has to be read by zbarimg
    // before that point.
    QTemporaryDir dir;
    bool ok = false;
    runTool(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-gray"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                            pdf, dir.filePath(u"p"_s)},
            &ok);
    // EXPECT rather than ASSERT, because a fatal gtest assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(ok);
    // pdftoppm adds the page number and extension to the prefix `p`, with padding that depends on
    // the page count, hence the pattern instead of a fixed name.
    const QStringList imagens = QDir(dir.path()).entryList({u"p*.png"_s}, QDir::Files, QDir::Name);
    EXPECT_EQ(imagens.size(), 1);
    QStringList out;
    for (const QString &img : imagens) {
        // Every symbology is switched off and QR alone switched back on, so a linear barcode on
        // the page can't enter the list. --raw leaves out the "QR-Code:" prefix, which lets the
        // caller compare the bare text. A page with no readable code shows up as an empty list in
        // the caller's comparison.
        const QString saida = runTool(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, u"-Sdisable"_s, u"-Sqrcode.enable"_s,
                                                     dir.filePath(img)},
                                      &ok);
        out += saida.split(u'\n', Qt::SkipEmptyParts);
    }
    return out;
}

// Drops all white space, line breaks included, so that a long address the receipt wraps over lines
// can still be found as one run of characters.
QString semEspacos(QString t)
{
    return t.remove(QRegularExpression(u"\\s"_s));
}

// One printed variant of the receipt. `nome` ends up both in the PDF's file name and in the gtest
// name, so it has to stay unique within the table.
struct CasoDANFCe
{
    const char *nome;
    int versaoQr;
    TVIVoTipoEmissao tpEmis;
    bool qrNoDocumento; // false: the NF-e component builds it
    bool lateral = false; // the QR code beside the identification, items in one line
};

// The printer object is declared last and therefore destroyed first, while the clock and the
// component handed to it in SetUp still exist. Keep that order when adding members.
class DANFCePDF : public ::testing::TestWithParam<CasoDANFCe>
{
protected:
    void SetUp() override
    {
        danfce.SetRelogio(relogio);
        danfce.SetVIVoNFe(&componente);
        danfce.SetPathPDF(PastaDosPdfs());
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
    // The expected text is worked out from the filled note before printing. When the case says the
    // document carries it, the note gets this same string; otherwise the print has to arrive at an
    // identical one through the component's QRCode settings.
    const QString qr = TQRCodeNFCe::Gerar(n, componente.QRCode);
    if (caso.qrNoDocumento)
        n.infNFeSupl.qrCode = qr;
    danfce.ImprimeQRCodeLateral = caso.lateral;
    danfce.SetImprimeEmUmaLinha(caso.lateral);
    // Each case leaves its own file in the shared folder: "v2 lateral" becomes danfce-v2-lateral.
    danfce.SetNomeDocumento(u"danfce-"_s + QString::fromLatin1(caso.nome).replace(u' ', u'-'));
    danfce.ImprimirDANFEPDF(&n);
    const QString arquivo = danfce.ArquivoPDF();
    // Fatal, since each later step reads this file.
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();

    // Comparing with a one-element list checks the text and also that the page holds exactly one
    // QR code.
    for (int dpi : {150, 203})
        EXPECT_EQ(qrCodes(arquivo, dpi), QStringList{qr}) << "at " << dpi << " dpi";

    bool ok = false;
    const QString info = runTool(u"pdfinfo"_s, {arquivo}, &ok);
    ASSERT_TRUE(ok);
    // pdfinfo gives the size in points, 72 to the inch, so points * 25.4 / 72 gives millimetres. A
    // roll 80 mm wide reads as about 226.8 pts.
    const QRegularExpression tamanho(u"Page size:\\s*([0-9.]+) x ([0-9.]+) pts"_s);
    const auto m = tamanho.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, 80, 0.5);
    EXPECT_GT(m.captured(2).toDouble() * 25.4 / 72, 100) << "the roll grows with the receipt";

    // The final "-" sends the text to standard output, and -raw keeps it in the order of the
    // page's content stream.
    const QString texto = runTool(u"pdftotext"_s, {u"-raw"_s, arquivo, u"-"_s}, &ok);
    ASSERT_TRUE(ok);
    // Line breaks and runs of spaces become one space, so phrases wrapped on the narrow roll still
    // match.
    const QString simples = texto.simplified();
    EXPECT_TRUE(simples.contains(vx::dfe::FormatarChaveAcesso(chaveDe(n)))) << simples.toStdString();
    EXPECT_TRUE(semEspacos(texto).contains(componente.URLConsulta));
    EXPECT_TRUE(simples.contains(u"Troco R$ 7,70"_s)) << simples.toStdString();
    EXPECT_TRUE(simples.contains(u"EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s));
    EXPECT_TRUE(simples.contains(u"CONSUMIDOR CPF: 123.456.789-09 Maria Souza"_s));
    // Comparing each mark with this flag tests both directions: a contingency receipt must show
    // the notice and the pending line and no protocol, a normal one the reverse.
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
                      CasoDANFCe{"v2 do componente", 2, TVIVoTipoEmissao::teNormal, false},
                      CasoDANFCe{"v2 lateral", 2, TVIVoTipoEmissao::teOffLine, true, true}),
    [](const auto &info) {
        // gtest accepts only letters, digits and underscores in these names, so "v2 do componente"
        // turns into v2_do_componente.
        return QString::fromLatin1(info.param.nome).replace(u' ', u'_').toStdString();
    });

// The banded component writing into the artifacts.
class Estreitos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        danfe.SetVIVoNFe(&componente);
        danfe.SetPathPDF(PastaDosPdfs());
    }
    // Declared ahead of the printer so that they outlive it.
    vx::test::ScopedHome home;
    RelogioFixo relogio;
    ComponenteDeTeste componente;
    TVIVoNFeDANFeRL danfe;
};

TEST_F(Estreitos, SimplificadoEEtiquetaEmPDF)
{
    TNFe &n = componente.AdicionarNota();
    preencherNFe(n, 6060, 4);
    // Twenty instalments numbered 001 to 020, a week apart: the first falls due on 8 April 2026,
    // the last on 19 August.
    for (int i = 1; i <= 20; ++i) {
        TDupCollectionItem &d = n.Cobr.Dup.Add();
        d.nDup = u"%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        d.dVenc = QDateTime(QDate(2026, 4, 1).addDays(i * 7), QTime());
        d.vDup = R("1.60");
    }
    struct Caso
    {
        const char *nome;
        TVIVoTipoImpressao tipo;
        double largura;
        // Zero for a format whose height isn't checked; the label has to reach 160 mm, about 453.5
        // pts.
        double alturaMinima;
    };
    for (const Caso &c : {Caso{"simplificado", TVIVoTipoImpressao::tiSimplificado, 90, 0},
                          Caso{"etiqueta", TVIVoTipoImpressao::tiRetrato, 110, 160}}) {
        SCOPED_TRACE(c.nome);
        danfe.SetTipoDANFE(c.tipo);
        // In this table the portrait type stands for the label, so the flag follows from it and is
        // set again on each round.
        danfe.Etiqueta = c.tipo == TVIVoTipoImpressao::tiRetrato;
        danfe.SetNomeDocumento(u"galeria-"_s + QString::fromLatin1(c.nome));
        danfe.ImprimirDANFEPDF(&n);
        bool ok = false;
        const QString info = runTool(u"pdfinfo"_s, {danfe.ArquivoPDF()}, &ok);
        ASSERT_TRUE(ok);
        const auto m = QRegularExpression(u"Page size:\\s*([0-9.]+) x ([0-9.]+) pts"_s).match(info);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, c.largura, 0.3);
        EXPECT_GE(m.captured(2).toDouble() * 25.4 / 72, c.alturaMinima - 0.3);
        // A single page, even with the twenty instalments on the note.
        EXPECT_EQ(CampoDoPdfinfo(info, u"Pages"_s), u"1"_s);
        const QString texto = runTool(u"pdftotext"_s, {u"-raw"_s, danfe.ArquivoPDF(), u"-"_s}, &ok).simplified();
        EXPECT_TRUE(texto.contains(vx::dfe::FormatarChaveAcesso(chaveDe(n))));
        // The first and the last number stand for the whole list; a list cut short would lose 020.
        // The label isn't asked to show them.
        if (!danfe.Etiqueta)
            EXPECT_TRUE(texto.contains(u"020"_s) && texto.contains(u"001"_s)) << "every duplicate";
        QTemporaryDir dir;
        runTool(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-gray"_s, u"-png"_s, danfe.ArquivoPDF(), dir.filePath(u"p"_s)}, &ok);
        const QStringList imagens = QDir(dir.path()).entryList({u"p*.png"_s}, QDir::Files);
        ASSERT_EQ(imagens.size(), 1);
        // Without --raw zbarimg puts the symbology before the data, so one search confirms both
        // that the barcode is CODE-128 and that it holds the access key.
        const QString lido = runTool(u"zbarimg"_s, {u"-q"_s, dir.filePath(imagens[0])}, &ok);
        EXPECT_TRUE(lido.contains(u"CODE-128:"_s + chaveDe(n))) << lido.toStdString();
    }
}

TEST_F(Estreitos, PaisagemEmPDFComOCanhotoSoNaPrimeira)
{
    danfe.SetTipoDANFE(TVIVoTipoImpressao::tiPaisagem);
    danfe.SetExibeEAN(true);
    TNFe &n = componente.AdicionarNota();
    // Ninety items, enough to run past the first page, which the comparison between pages below
    // depends on.
    preencherNFe(n, 7070, 90);
    danfe.SetNomeDocumento(u"galeria-paisagem"_s);
    danfe.ImprimirDANFEPDF(&n);
    bool ok = false;
    const QString info = runTool(u"pdfinfo"_s, {danfe.ArquivoPDF()}, &ok);
    ASSERT_TRUE(ok);
    // A missing field converts to 0 and fails the next check.
    const int paginas = CampoDoPdfinfo(info, u"Pages"_s).toInt();
    ASSERT_GE(paginas, 2);
    const auto m = QRegularExpression(u"Page size:\\s*([0-9.]+) x ([0-9.]+) pts"_s).match(info);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, 297, 0.5);
    // pdftotext ends each page with a form feed, so the split leaves an extra empty element after
    // the last page. That's why the loop below takes only the first `paginas` texts.
    const QStringList textos =
        runTool(u"pdftotext"_s, {u"-raw"_s, danfe.ArquivoPDF(), u"-"_s}, &ok).split(u'\f');
    ASSERT_GE(textos.size(), 2);
    // The strip's rotated words come out one a line.
    EXPECT_TRUE(textos[0].contains(u"RECEBIMENTO"_s));
    EXPECT_FALSE(textos[1].contains(u"RECEBIMENTO"_s));
    for (const QString &t : textos.mid(0, paginas))
        EXPECT_TRUE(t.simplified().contains(vx::dfe::FormatarChaveAcesso(chaveDe(n))));
    QTemporaryDir dir;
    runTool(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-png"_s, danfe.ArquivoPDF(), dir.filePath(u"p"_s)}, &ok);
    const QStringList imagens = QDir(dir.path()).entryList({u"p*.png"_s}, QDir::Files, QDir::Name);
    // One image per page: the loop then demands a readable access key on the continuation pages
    // too.
    ASSERT_EQ(imagens.size(), paginas);
    for (const QString &img : imagens) {
        const QString lido = runTool(u"zbarimg"_s, {u"-q"_s, dir.filePath(img)}, &ok);
        EXPECT_TRUE(lido.contains(u"CODE-128:"_s + chaveDe(n))) << img.toStdString();
    }
}

TEST(ModelosA4, DANFeEventoEInutilizacaoComMetadados)
{
    vx::test::ScopedHome home;
    RelogioFixo relogio;
    ComponenteDeTeste componente;
    TVIVoNFeDANFEFR danfe;
    danfe.SetRelogio(relogio);
    danfe.SetVIVoNFe(&componente);
    danfe.SetPathPDF(PastaDosPdfs());
    danfe.Sistema = u"Vendrix Loja"_s;
    danfe.SetFastFile(u"DANFe.fr3"_s);
    danfe.SetFastFileEvento(u"DANFeEvento.fr3"_s);
    danfe.SetFastFileInutilizacao(u"DANFeInutilizacao.fr3"_s);
    TNFe &n = componente.AdicionarNota();
    preencherNFe(n, 8080, 60);
    auto &e = componente.Eventos.New();
    e.InfEvento.tpEvento = TVIVoTipoEvento::teCCe;
    e.InfEvento.chNFe = chaveDe(n);
    e.InfEvento.nSeqEvento = 1;
    // Built as "ID", event type, access key and two-digit sequence. The file name expected below
    // is this id without its first two letters, followed by -procEventoNFe.pdf.
    e.InfEvento.id = u"ID110110"_s + chaveDe(n) + u"01"_s;
    e.InfEvento.detEvento.xCorrecao = u"Onde se lê Rua das Flores|leia-se Rua das Rosas"_s;
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.nProt = u"135260000777777"_s;
    componente.Inutilizacao.ID = u"ID35261122233300018155001000000010000000020"_s;
    componente.Inutilizacao.CNPJ = u"11222333000181"_s;
    componente.Inutilizacao.nNFIni = 10;
    componente.Inutilizacao.nNFFin = 20;
    componente.Inutilizacao.xJust = u"Falha na numeração do sistema emissor"_s;

    struct Caso
    {
        const char *nome;
        // Wrapping the call lets one loop drive three different print methods.
        std::function<void()> imprimir;
        const char *titulo;
        QString final;
        // Empty for a document whose barcode isn't checked.
        QString codigo;
    };
    // The lambdas only run inside the loop, but the expected names and keys are computed here, so
    // the note must already be filled.
    const QList<Caso> casos{
        {"DANFE", [&] { danfe.ImprimirDANFEPDF(); }, "Nota Fiscal Eletrônica", chaveDe(n) + u"-nfe.pdf"_s,
         chaveDe(n)},
        {"evento", [&] { danfe.ImprimirEVENTOPDF(); }, "Eventos Nota Fiscal Eletrônica",
         u"110110"_s + chaveDe(n) + u"01-procEventoNFe.pdf"_s, chaveDe(n)},
        {"inutilização", [&] { danfe.ImprimirINUTILIZACAOPDF(); }, "Inutilização de Numeração",
         u"35261122233300018155001000000010000000020-procInutNFe.pdf"_s, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.imprimir();
        // Asked for after each print, because the same object produces all three files.
        const QString arquivo = danfe.ArquivoPDF();
        // Only the ending is compared; the folder depends on the test environment.
        EXPECT_TRUE(arquivo.endsWith(c.final)) << arquivo.toStdString();
        bool ok = false;
        const QString info = runTool(u"pdfinfo"_s, {arquivo}, &ok);
        ASSERT_TRUE(ok);
        // One title is expected in three metadata fields, while Author and Creator carry the text
        // set in `Sistema`.
        EXPECT_EQ(CampoDoPdfinfo(info, u"Title"_s), QString::fromUtf8(c.titulo));
        EXPECT_EQ(CampoDoPdfinfo(info, u"Subject"_s), QString::fromUtf8(c.titulo));
        EXPECT_EQ(CampoDoPdfinfo(info, u"Keywords"_s), QString::fromUtf8(c.titulo));
        EXPECT_EQ(CampoDoPdfinfo(info, u"Author"_s), u"Vendrix Loja"_s);
        EXPECT_EQ(CampoDoPdfinfo(info, u"Creator"_s), u"Vendrix Loja"_s);
        const QString fontes = runTool(u"pdffonts"_s, {arquivo}, &ok);
        // The first two lines of pdffonts are the column headings and their rule.
        for (const QString &linha : fontes.split(u'\n').mid(2))
            if (!linha.trimmed().isEmpty())
                EXPECT_TRUE(linha.contains(u" yes "_s)) << "embedded: " << linha.toStdString();
        if (!c.codigo.isEmpty()) {
            QTemporaryDir dir;
            // Limited to page one, so a DANFE of several pages still yields the single image
            // asserted below.
            runTool(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                                    arquivo, dir.filePath(u"p"_s)}, &ok);
            const QStringList imagens = QDir(dir.path()).entryList({u"p*.png"_s}, QDir::Files);
            ASSERT_EQ(imagens.size(), 1);
            const QString lido = runTool(u"zbarimg"_s, {u"-q"_s, dir.filePath(imagens[0])}, &ok);
            EXPECT_TRUE(lido.contains(u"CODE-128:"_s + c.codigo)) << lido.toStdString();
        }
    }
}

} // namespace
