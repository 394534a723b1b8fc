/*
 * Checks how service invoices are turned into their printed form through four exits: a PDF for
 * each note, one PDF in a stream, a preview or printer job, and the in-memory document that Montar
 * returns. A test links a printer to a component, puts notes from shared fixtures in the
 * component's list, sets the provider that picks the layout, prints, and reads the result back.
 * PDFs are read with the external programs pdftotext, pdfinfo, pdftoppm and zbarimg, while
 * Montar's pages are read item by item. Many tests copy the notes before printing and compare them
 * afterwards, since printing must leave them unchanged.
 */
#include "fiscal/dfe/Errors.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfse/model/NFSe.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"
#include "fiscal/nfse/print/frlXDANFSeRLISSnet.h"
#include "fiscal/nfse/print/frlXDANFSeRLRetrato.h"

#include "core/report/DisplayList.h"
#include "core/report/Renderer.h"
#include "core/util/TextFold.h"
#include "tests/fiscal/nfse/NFSeFixtures.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::dfe::Decimal;
using namespace vx::nfse::test;

namespace {

// The "-" sends pdftotext's text to standard output. Runs of spaces and line breaks become one
// space, so a caption wrapped over two printed lines still matches; an expected text with a line
// break or two spaces in a row could not be found here.
QString textoDoPdf(const QString &pdf)
{
    return vx::test::programOutput(u"pdftotext"_s, {pdf, u"-"_s}).replace(QRegularExpression(u"\\s+"_s), u" "_s);
}

// A component with a printer linked to it and a temporary folder for the files. Members are
// destroyed in reverse order, so the folder goes first, then the printer, then the component;
// anything to be kept from the folder must be copied out before the test ends.
struct Impressora
{
    Componente c;
    TVIVoNFSeXDANFSeRL danfse;
    QTemporaryDir pasta;
    Impressora()
    {
        // The configured issuer is the fallback for notes that carry no provider name of their
        // own: the national fixture prints this name, while rpsComItens prints "Oficina Vendrix
        // Ltda".
        c.emitente.RazSocial = u"Emitente Configurado"_s;
        c.emitente.DadosEmitente.Municipio = u"São Paulo"_s;
        c.SetDANFSE(&danfse);
        danfse.SetPathPDF(pasta.path());
        danfse.Sistema = u"Vendrix"_s;
    }
};

} // namespace

// Both sides know about the link, so setting it, moving it or destroying either object has to
// update the other one, or a dangling pointer would stay behind.
TEST(DANFSe, LinkIsClearedFromEitherSide)
{
    TVIVoNFSeXDANFSeRL d;
    {
        Componente c;
        c.SetDANFSE(&d);
        EXPECT_EQ(d.VIVoNFSe(), &c);
        Componente outro;
        // Moving the printer to another component from its own side must also release it from the
        // first, so c ends with no printer and outro with this one.
        d.SetVIVoNFSe(&outro);
        EXPECT_EQ(c.DANFSE(), nullptr);
        EXPECT_EQ(outro.DANFSE(), &d);
        // Back to c before the scope closes: outro is destroyed first and is no longer linked,
        // then c is destroyed while linked, which is the case checked after the brace.
        d.SetVIVoNFSe(&c);
    }
    EXPECT_EQ(d.VIVoNFSe(), nullptr);
    Componente c;
    {
        // The opposite order: here the printer dies while the component lives on.
        TVIVoNFSeXDANFSeRL efemero;
        c.SetDANFSE(&efemero);
    }
    EXPECT_EQ(c.DANFSE(), nullptr);
}

TEST(DANFSe, LayoutByCitySystem)
{
    EXPECT_EQ(TVIVoNFSeXDANFSeRL::LayoutDoProvedor(TnfseProvedor::proISSNet), TLayoutDANFSe::ISSNet);
    EXPECT_EQ(TVIVoNFSeXDANFSeRL::LayoutDoProvedor(TnfseProvedor::proSimplISS), TLayoutDANFSe::SimplISS);
    EXPECT_EQ(TVIVoNFSeXDANFSeRL::LayoutDoProvedor(TnfseProvedor::proPadraoNacional), TLayoutDANFSe::Retrato);
    // With no provider chosen the portrait layout is the default, the same one the national
    // standard gets.
    EXPECT_EQ(TVIVoNFSeXDANFSeRL::LayoutDoProvedor(TnfseProvedor::proNenhum), TLayoutDANFSe::Retrato);
}

TEST(DANFSe, MissingListOrProviderIsToldInPortuguese)
{
    Impressora i;
    try {
        i.danfse.ImprimirDANFSePDF();
        // FAIL returns from the test function, so a print that throws nothing ends the test here
        // instead of running on.
        FAIL();
    } catch (const vx::dfe::EVIVoException &e) {
        EXPECT_EQ(e.message(), u"Nenhuma NFS-e carregada para imprimir o DANFSe."_s);
    }
    // With a note in the list the complaint about an empty one no longer applies, so the exception
    // below comes from the missing provider.
    i.c.notas.push_back(rpsComItens());
    i.c.semProvider = true;
    EXPECT_THROW(i.danfse.ImprimirDANFSePDF(), vx::dfe::EVIVoException);
    // A printer with no component at all is a third case with its own message.
    TVIVoNFSeXDANFSeRL solto;
    try {
        solto.ImprimirDANFSePDF();
        FAIL();
    } catch (const vx::dfe::EVIVoException &e) {
        EXPECT_EQ(e.message(), u"O DANFSe não está ligado a um componente de NFS-e."_s);
    }
}

TEST(DANFSe, ProviderDataFromThePrintedDocumentAndTheSettings)
{
    Impressora i;
    TNFSe primeiro = rpsComItens();
    TNFSe segundo = canceladaEmHomologacao();
    i.c.notas = {primeiro, segundo};
    // The second note goes first: its lookup falls back to the configured issuer, and the later
    // call for note 0 must replace those values with the note's own rather than keep them.
    i.danfse.SetDadosPrestador(i.c.Nota(1));
    EXPECT_EQ(i.danfse.Prestador().RazaoSocial, u"Emitente Configurado"_s);
    EXPECT_EQ(i.danfse.Prestador().Municipio, u"São Paulo"_s);
    i.danfse.SetDadosPrestador(i.c.Nota(0));
    EXPECT_EQ(i.danfse.Prestador().RazaoSocial, u"Oficina Vendrix Ltda"_s);
    // The taker fallbacks never carry one document's phone to the next.
    i.danfse.Tomador().Email = u"padrao@loja.com.br"_s;
    // Note 0 has a phone and is asked first; had its data been merged into the Tomador() defaults,
    // the phone would show up for note 1 in the next check. The e-mail set in the defaults does
    // reach note 1, which shows the fallback working at the same time.
    EXPECT_EQ(i.danfse.DadosTomador(i.c.Nota(0)).Fone, u"11987654321"_s);
    EXPECT_TRUE(i.danfse.DadosTomador(i.c.Nota(1)).Fone.isEmpty());
    EXPECT_EQ(i.danfse.DadosTomador(i.c.Nota(1)).Email, u"padrao@loja.com.br"_s);
}

// One printed note with what its PDF must and must not say. The texts are compared with the output
// of textoDoPdf, so they are written with single spaces.
struct CasoDANFSe
{
    // Used in the test's name and in the artifact's file name, so it must be unique in the table
    // and hold only letters, digits and underscores, as gtest requires of parameter names.
    const char *nome;
    // A function rather than a note, so the note is built inside the running test and not while
    // the parameter table is set up.
    TNFSe (*fixture)();
    TnfseProvedor provedor;
    TnfseSimNao producao;
    bool detalhar;
    QStringList presentes;
    QStringList ausentes;
};

class DANFSeRetrato : public ::testing::TestWithParam<CasoDANFSe>
{
};

TEST_P(DANFSeRetrato, PdfShowsTheDocument)
{
    const CasoDANFSe &caso = GetParam();
    Impressora i;
    i.c.provedor = caso.provedor;
    // Here the switch for itemised services comes from the provider's settings; the SimplISS test
    // further down sets the printer's own DetalharServico instead.
    i.c.provider.cfg.DetalharServico = caso.detalhar;
    i.c.provider.cfg.ImprimirOptanteSN = true;
    i.danfse.Producao = caso.producao;
    i.c.notas.push_back(caso.fixture());
    // Copied after the note is in the list and before the print, so the comparison sees any change
    // made through the pointer handed to the printer.
    const TNFSe antes = i.c.notas.front();
    i.danfse.ImprimirDANFSePDF(&i.c.notas.front());
    EXPECT_TRUE(i.c.notas.front() == antes); // printing writes nothing into the document
    const QString pdf = i.danfse.ArquivoPDF();
    // Fatal, because everything that follows reads this file.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    EXPECT_EQ(QFileInfo(pdf).fileName(), i.c.GetNumID(antes) + u"-nfse.pdf"_s);
    // The temporary folder is removed with i, so a copy is kept for looking at the page
    // afterwards.
    vx::test::writeArtifact(u"nfse"_s, u"danfse-%1.pdf"_s.arg(QString::fromLatin1(caso.nome)), vx::test::readFile(pdf));

    const QString texto = textoDoPdf(pdf);
    for (const QString &t : caso.presentes)
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    for (const QString &t : caso.ausentes)
        EXPECT_FALSE(texto.contains(t)) << t.toStdString();
    // pdfinfo adds "(A4)" to the page size only when the dimensions match that paper.
    EXPECT_TRUE(vx::test::programOutput(u"pdfinfo"_s, {pdf}).contains(u"(A4)"_s));

    // The QR code carries the note's link, so it is only looked for when there is one. The page is
    // drawn as an image and decoded, which proves that the printed code can be read and not just
    // that it is there.
    if (!antes.Link.isEmpty()) {
        const QString prefixo = i.pasta.filePath(u"pagina"_s);
        vx::test::programOutput(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, prefixo});
        // pdftoppm adds the page number to the prefix with as many digits as the page count needs,
        // hence the wildcard; "-f 1 -l 1" draws the first page alone, so exactly one file is
        // expected.
        const QStringList paginas = QDir(i.pasta.path()).entryList({u"pagina*.pgm"_s}, QDir::Files);
        ASSERT_EQ(paginas.size(), 1);
        // zbarimg writes the symbol type, a colon and the content, followed by a line break;
        // trimming removes the break so that the line equals "QR-Code:" plus the link.
        const QString lido = vx::test::programOutput(u"zbarimg"_s, {u"-q"_s, i.pasta.filePath(paginas.first())});
        EXPECT_EQ(lido.trimmed(), u"QR-Code:"_s + antes.Link);
    }
}

// The cancelled note is printed with production off and still must not say HOMOLOGAÇÃO: the
// cancelled mark takes the place of the test one. It must not show the first fixture's phone
// either, bare (11987654321) or formatted (98765-4321). The national note has "Chave de Acesso:"
// where rps_itens has "Código de Verificação:", and no "00:15", as a time just after midnight is
// left out of the issue date.
INSTANTIATE_TEST_SUITE_P(
    Casos, DANFSeRetrato,
    ::testing::Values(
        CasoDANFSe{"rps_itens", rpsComItens, TnfseProvedor::proNenhum, TnfseSimNao::snSim, true,
                   {u"00000000123"_s, u"1.234,50"_s, u"Código de Verificação:"_s, u"NIF: 987-65-4321"_s,
                    u"5th Avenue 100, Pais: Estados Unidos"_s, u"1.01 - Análise de sistemas"_s,
                    u"11.01 - Guarda de veículos"_s, u"45/A"_s, u"03/2024"_s, u"05/03/2024 14:30:10"_s,
                    u"Oficina Vendrix Ltda"_s, u"11.222.333/0001-81"_s, u"1/1"_s},
                   {u"HOMOLOGAÇÃO"_s, u"CANCELADA"_s}},
        CasoDANFSe{"nacional", nacional, TnfseProvedor::proPadraoNacional, TnfseSimNao::snSim, false,
                   {u"00000004567"_s, u"Chave de Acesso:"_s, u"980,00"_s, u"ME/EPP"_s, u"529.982.247-25"_s,
                    u"Emitente Configurado"_s, u"20/01/2025"_s},
                   {u"Código de Verificação:"_s, u"Incentivador Cultural"_s, u"00:15"_s}},
        CasoDANFSe{"cancelada_homologacao", canceladaEmHomologacao, TnfseProvedor::proSimplISS, TnfseSimNao::snNao,
                   false, {u"NFS-e CANCELADA"_s, u"00000000077"_s, u"10,50"_s},
                   {u"HOMOLOGAÇÃO"_s, u"11987654321"_s, u"98765-4321"_s}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(DANFSe, OneFilePerDocumentNamedByItsId)
{
    Impressora i;
    i.c.notas = {rpsComItens(), canceladaEmHomologacao()};
    const std::deque<TNFSe> antes = i.c.notas;
    i.danfse.ImprimirDANFSePDF();
    // ArquivoPDF lists the files of the last print, one path per note separated by CR LF, in the
    // order of the notes.
    const QStringList arquivos = i.danfse.ArquivoPDF().split(u"\r\n"_s);
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_EQ(QFileInfo(arquivos[0]).fileName(), u"123-nfse.pdf"_s);
    EXPECT_EQ(QFileInfo(arquivos[1]).fileName(), u"77-nfse.pdf"_s);
    // Both sides go through absolutePath, so a trailing slash in the configured folder makes no
    // difference.
    EXPECT_EQ(QFileInfo(arquivos[0]).absolutePath(), QDir(i.pasta.path()).absolutePath());
    // The second document shows its own taker, never the first one's phone.
    const QString segundo = textoDoPdf(arquivos[1]);
    EXPECT_TRUE(segundo.contains(u"Cliente Sem Telefone"_s));
    EXPECT_FALSE(segundo.contains(u"98765-4321"_s));
    EXPECT_FALSE(segundo.contains(u"Acme"_s));
    EXPECT_TRUE(i.c.notas == antes);

    // One name for a list numbers the files instead of writing one over the other.
    i.danfse.SetNomeDocumento(u"lote.pdf"_s);
    // This run replaces the list in ArquivoPDF instead of adding to it, which is why the size
    // below is 2 again and not 4. The number goes before the extension: "lote.pdf" becomes
    // lote-1.pdf and lote-2.pdf.
    i.danfse.ImprimirDANFSePDF();
    const QStringList numerados = i.danfse.ArquivoPDF().split(u"\r\n"_s);
    ASSERT_EQ(numerados.size(), 2);
    EXPECT_EQ(QFileInfo(numerados[0]).fileName(), u"lote-1.pdf"_s);
    EXPECT_EQ(QFileInfo(numerados[1]).fileName(), u"lote-2.pdf"_s);
    // The number in the file name follows the list order: note 123 is in file 1 and note 77 in
    // file 2.
    EXPECT_TRUE(textoDoPdf(numerados[0]).contains(u"00000000123"_s));
    EXPECT_TRUE(textoDoPdf(numerados[1]).contains(u"00000000077"_s));
    // A full path without extension gets ".pdf", wherever PathPDF points.
    i.danfse.SetNomeDocumento(i.pasta.filePath(u"sub/avulsa"_s));
    // A single note keeps the name without a number, and the folder "sub", which does not exist
    // yet, is made by the print.
    i.danfse.ImprimirDANFSePDF(&i.c.notas.front());
    EXPECT_EQ(i.danfse.ArquivoPDF(), i.pasta.filePath(u"sub/avulsa.pdf"_s));
    EXPECT_TRUE(QFileInfo::exists(i.danfse.ArquivoPDF()));
}

TEST(DANFSe, StreamHoldsOneValidPdfWithEveryDocument)
{
    Impressora i;
    i.c.notas = {rpsComItens(), nacional(), canceladaEmHomologacao()};
    const std::deque<TNFSe> antes = i.c.notas;
    // The caller opens the device before the print and closes it afterwards.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    i.danfse.ImprimirDANFSePDF(&buffer);
    buffer.close();
    // A PDF starts with this marker, so a count of 1 rules out three complete files written one
    // after the other.
    ASSERT_EQ(buffer.data().count("%PDF-"), 1);
    // pdfinfo and pdftotext are given a file name, so the buffer is written out first.
    const QString pdf = vx::test::writeArtifact(u"nfse"_s, u"danfse-lista.pdf"_s, buffer.data());
    const QString info = vx::test::programOutput(u"pdfinfo"_s, {pdf});
    // pdfinfo pads its labels to a column, so the pattern allows any run of blanks before the
    // number.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+3"_s))) << info.toStdString();
    const QString texto = textoDoPdf(pdf);
    for (const QString &numero : {u"00000000123"_s, u"00000004567"_s, u"00000000077"_s})
        EXPECT_TRUE(texto.contains(numero)) << numero.toStdString();
    // Page numbers start again with each document.
    EXPECT_EQ(texto.count(u"1/1"_s), 3);
    EXPECT_TRUE(i.c.notas == antes);
}

TEST(DANFSe, PrintJobChainsTheDocuments)
{
    // Stands in for the real preview and printer: it keeps what it is given and opens no window.
    struct Guardar : vx::nfe::TSaidaDANFe
    {
        // -1 marks that neither method was called, which differs from a document with no pages.
        int paginas = -1;
        QString nomePDF;
        QString titulo;
        bool previa = false;
        void Visualizar(const vx::report::Document &doc, const Opcoes &o) override
        {
            paginas = int(doc.pages.size());
            nomePDF = o.nomePDF;
            titulo = o.titulo;
            previa = true;
        }
        // Leaves previa false, so a job sent straight to the printer is told apart from a preview.
        void Imprimir(const vx::report::Document &doc, const Opcoes &) override { paginas = int(doc.pages.size()); }
    } saida;
    Impressora i;
    // saida is declared before the printer that points to it, so it is destroyed after it.
    i.danfse.SetSaida(&saida);
    i.c.notas = {rpsComItens(), nacional()};
    const std::deque<TNFSe> antes = i.c.notas;
    // Called without a note it takes the whole list and hands it over as one document.
    // MostraPreview keeps its default here, which leads to Visualizar.
    i.danfse.ImprimirDANFSe();
    EXPECT_TRUE(saida.previa);
    EXPECT_EQ(saida.paginas, 2);
    // The preview is the DANFSe's and its PDF export starts in the PDF
    // folder, not wherever the program was started from.
    EXPECT_EQ(saida.titulo, u"DANFSe"_s);
    // The suggested name is that of the first note, even with two in the job.
    EXPECT_EQ(saida.nomePDF, i.danfse.PathPDF() + u"123-nfse.pdf"_s);
    EXPECT_TRUE(QFileInfo(saida.nomePDF).isAbsolute()) << saida.nomePDF.toStdString();
    EXPECT_TRUE(i.c.notas == antes);
}

TEST(DANFSe, PortraitTextRules)
{
    // The number is padded with zeros to 11 digits: "123" becomes "00000000123". A text that is
    // not a number gives eleven zeros, as the next check shows with "A12".
    EXPECT_EQ(TfrlXDANFSeRLRetrato::NumeroDaNota(u"123"_s), u"00000000123"_s);
    EXPECT_EQ(TfrlXDANFSeRLRetrato::NumeroDaNota(u"A12"_s), u"00000000000"_s);
    // At 00:45 only the date is printed, while 09:05:01 below prints both date and time.
    EXPECT_EQ(TfrlXDANFSeRLRetrato::DataDeEmissao(QDateTime(QDate(2024, 3, 5), QTime(0, 45))), u"05/03/2024"_s);
    EXPECT_EQ(TfrlXDANFSeRLRetrato::DataDeEmissao(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 1))),
              u"05/03/2024 09:05:01"_s);
    // An invalid date gives an empty text. The flag chooses the form: false gives month and year
    // (03/2024), true the full date (15/03/2024).
    EXPECT_EQ(TfrlXDANFSeRLRetrato::Competencia(QDateTime(), false), u""_s);
    EXPECT_EQ(TfrlXDANFSeRLRetrato::Competencia(QDateTime(QDate(2024, 3, 15), QTime()), false), u"03/2024"_s);
    EXPECT_EQ(TfrlXDANFSeRLRetrato::Competencia(QDateTime(QDate(2024, 3, 15), QTime()), true), u"15/03/2024"_s);

    ProvedorDeTeste p;
    Componente c;
    TVIVoNFSeXDANFSeRL d;
    c.SetDANFSE(&d);
    TNFSe n;
    // A is there twice and must be listed once, while AB must be listed although A and B already
    // are, so codes have to be compared whole. The items have no description, which leaves their
    // lines ending in " - ".
    for (const char16_t *codigo : {u"A", u"A", u"B", u"AB"})
        n.Servico.ItemServico.New().ItemListaServico = QString::fromUtf16(codigo);
    n.Servico.CodigoNBS = u"1.0101"_s;
    d.Prefeitura = u"Prefeitura;de Teste"_s;
    const TfrlXDANFSeRLRetrato l(d, n, p);
    EXPECT_EQ(l.CodigosDeServico(), u"Código Serviço:\n   A - \n   B - \n   AB - \nCódigo NBS: 1.0101"_s);
    // A semicolon in the city hall's name stands for a line break on paper.
    EXPECT_EQ(l.TrocarQuebras(d.Prefeitura), u"Prefeitura\nde Teste"_s);
}

TEST(DANFSe, SimplISSLayoutComputesItemTotalsForThePrintOnly)
{
    Impressora i;
    i.c.provedor = TnfseProvedor::proSimplISS;
    i.danfse.DetalharServico = true; // this layout takes it from the printer
    TNFSe n = rpsComItens();
    // New adds the item to the note's own list and returns a reference to it. Its ValorTotal is
    // left unset, so the 20,00 expected in the print has to be worked out as 2 x 10.
    auto &item = n.Servico.ItemServico.New();
    item.Descricao = u"Hora técnica"_s;
    item.Quantidade = dec(u"2");
    item.ValorUnitario = dec(u"10");
    i.c.notas.push_back(n);
    const TNFSe antes = i.c.notas.front();
    i.danfse.ImprimirDANFSePDF(&i.c.notas.front());
    const QString pdf = i.danfse.ArquivoPDF();
    vx::test::writeArtifact(u"nfse"_s, u"danfse-simpliss.pdf"_s, vx::test::readFile(pdf));
    const QString texto = textoDoPdf(pdf);
    for (const QString &t : {u"DADOS DO TOMADOR"_s, u"Série: E"_s, u"Certificação: AB12-CD34"_s, u"Hora técnica"_s,
                             u"20,00"_s, u"Sem Retenção"_s, u"Tributável"_s, u"00000000123"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(i.c.notas.front() == antes);
    // The computed 20,00 stays on paper; the note's item still has a total of zero. The index
    // rests on how many items rpsComItens brings, so a change to that fixture moves it.
    EXPECT_TRUE(i.c.notas.front().Servico.ItemServico.Items(3).ValorTotal.isZero());
}

TEST(DANFSe, ISSNetLayoutInBoxes)
{
    // Semicolons split the lines, one inside quotes is kept as text while the quotes are dropped,
    // and no more than three lines are kept: "Quarta" is left out.
    EXPECT_EQ(TfrlXDANFSeRLISSnet::LinhasDaPrefeitura(u"Prefeitura de X;Secretaria \"A;B\";Fazenda;Quarta"_s),
              (QStringList{u"Prefeitura de X"_s, u"Secretaria A;B"_s, u"Fazenda"_s}));
    EXPECT_EQ(TfrlXDANFSeRLISSnet::LinhasDaPrefeitura(u"Uma linha"_s), QStringList{u"Uma linha"_s});
    // A null text gives no lines at all, not one empty line.
    EXPECT_TRUE(TfrlXDANFSeRLISSnet::LinhasDaPrefeitura(QString()).isEmpty());

    Impressora i;
    i.c.provedor = TnfseProvedor::proISSNet;
    i.danfse.Prefeitura = u"Prefeitura Municipal;Secretaria de Finanças"_s;
    i.danfse.ImprimeCanhoto = true;
    i.c.notas.push_back(rpsComItens());
    const TNFSe antes = i.c.notas.front();
    i.danfse.ImprimirDANFSePDF(&i.c.notas.front());
    const QString pdf = i.danfse.ArquivoPDF();
    vx::test::writeArtifact(u"nfse"_s, u"danfse-issnet.pdf"_s, vx::test::readFile(pdf));
    const QString texto = textoDoPdf(pdf);
    // The document box prints the number as it is (123) and the stub prints it padded to 11
    // digits, so both forms are expected on the same page. The competence is a full date here,
    // unlike the 03/2024 of the portrait layout.
    for (const QString &t : {u"Prefeitura Municipal"_s, u"Secretaria de Finanças"_s, u"Dados do Prestador de Serviço"_s,
                             u"Identificação da Nota Fiscal Eletrônica"_s, u"R$ 1.234,50"_s, u"15/03/2024"_s,
                             u"5th Avenue 100, Pais: Estados Unidos"_s, u"00000000123"_s, u"Número do Documento 123"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // Nothing to show in the construction box: no box, no mark.
    EXPECT_FALSE(texto.contains(u"Construção Civil"_s));
    EXPECT_FALSE(texto.contains(u"HOMOLOGAÇÃO"_s));
    const QString prefixo = i.pasta.filePath(u"pagina"_s);
    vx::test::programOutput(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, prefixo});
    const QStringList paginas = QDir(i.pasta.path()).entryList({u"pagina*.pgm"_s}, QDir::Files);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(vx::test::programOutput(u"zbarimg"_s, {u"-q"_s, i.pasta.filePath(paginas.first())}).trimmed(),
              u"QR-Code:"_s + antes.Link);
    EXPECT_TRUE(i.c.notas.front() == antes);
}

namespace {
// One fixture in one layout, with only the texts peculiar to that pair; the number and the amount
// are added by the test for every case.
struct CasoLayout
{
    const char *nome;
    TnfseProvedor provedor;
    TNFSe (*fixture)();
    TnfseSimNao producao;
    QStringList presentes;
};

class DANFSeLayouts : public ::testing::TestWithParam<CasoLayout>
{
};
} // namespace

// Each fixture in each banded layout: the 11-digit number (the stub carries
// it in every layout), the marks, the amounts with decimal comma, A4 and the
// QR code of the note's address; the document is left as it was.
TEST_P(DANFSeLayouts, EveryFixturePrintsInEveryLayout)
{
    const CasoLayout &caso = GetParam();
    Impressora i;
    i.c.provedor = caso.provedor;
    i.danfse.ImprimeCanhoto = true;
    i.danfse.Producao = caso.producao;
    i.c.notas.push_back(caso.fixture());
    const TNFSe antes = i.c.notas.front();
    i.danfse.ImprimirDANFSePDF(&i.c.notas.front());
    const QString pdf = i.danfse.ArquivoPDF();
    vx::test::writeArtifact(u"nfse"_s, u"danfse-layout-%1.pdf"_s.arg(QString::fromLatin1(caso.nome)),
                            vx::test::readFile(pdf));
    const QString texto = textoDoPdf(pdf);
    QStringList esperados = caso.presentes;
    // These two come from the note itself: its number padded to 11 digits and its service total
    // with two decimals, such as 1.234,50. They are appended to a copy of the case's list, so the
    // parameter stays as it is.
    esperados << TfrlXDANFSeRL::NumeroDaNota(antes.Numero) << vx::nfe::FormatarNumero(antes.Servico.Valores.ValorServicos, 2);
    for (const QString &t : esperados)
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(vx::test::programOutput(u"pdfinfo"_s, {pdf}).contains(u"(A4)"_s));
    if (!antes.Link.isEmpty()) {
        vx::test::programOutput(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf,
                                                i.pasta.filePath(u"pagina"_s)});
        const QStringList paginas = QDir(i.pasta.path()).entryList({u"pagina*.pgm"_s}, QDir::Files);
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_EQ(vx::test::programOutput(u"zbarimg"_s, {u"-q"_s, i.pasta.filePath(paginas.first())}).trimmed(),
                  u"QR-Code:"_s + antes.Link);
    }
    EXPECT_TRUE(i.c.notas.front() == antes);
}

// Three fixtures times three layouts; portrait is reached both by proNenhum and by
// proPadraoNacional. With production off, the national note in SimplISS and ISSNet shows the mark
// of the test environment, while the cancelled one shows that it is cancelled.
INSTANTIATE_TEST_SUITE_P(
    Casos, DANFSeLayouts,
    ::testing::Values(
        CasoLayout{"retrato_rps", TnfseProvedor::proNenhum, rpsComItens, TnfseSimNao::snSim,
                   {u"Pais: Estados Unidos"_s, u"NIF:"_s}},
        CasoLayout{"retrato_nacional", TnfseProvedor::proPadraoNacional, nacional, TnfseSimNao::snSim,
                   {u"Chave de Acesso:"_s}},
        CasoLayout{"retrato_cancelada", TnfseProvedor::proNenhum, canceladaEmHomologacao, TnfseSimNao::snNao,
                   {u"NFS-e CANCELADA"_s}},
        CasoLayout{"simpliss_rps", TnfseProvedor::proSimplISS, rpsComItens, TnfseSimNao::snSim,
                   {u"NIF:"_s, u"Acme Corporation"_s}},
        CasoLayout{"simpliss_nacional", TnfseProvedor::proSimplISS, nacional, TnfseSimNao::snNao,
                   {u"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s}},
        CasoLayout{"simpliss_cancelada", TnfseProvedor::proSimplISS, canceladaEmHomologacao, TnfseSimNao::snNao,
                   {u"NFS-e CANCELADA"_s}},
        CasoLayout{"issnet_rps", TnfseProvedor::proISSNet, rpsComItens, TnfseSimNao::snSim,
                   {u"Pais: Estados Unidos"_s, u"NIF:"_s}},
        CasoLayout{"issnet_nacional", TnfseProvedor::proISSNet, nacional, TnfseSimNao::snNao,
                   {u"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s}},
        CasoLayout{"issnet_cancelada", TnfseProvedor::proISSNet, canceladaEmHomologacao, TnfseSimNao::snNao,
                   {u"NFS-e CANCELADA"_s}}),
    [](const auto &info) { return std::string(info.param.nome); });

namespace {

// A note with something in every field a banded layout prints, and a printer
// with every text it adds: what each layout shows of it is its own.
TNFSe notaDeTodosOsCampos()
{
    TNFSe n = rpsComItens();
    n.NfseSubstituida = u"99"_s;
    // Three dates that differ by field: 4 March for the RPS, 5 March for the issue and 15 March
    // for the competence, so a layout printing the wrong one is caught.
    n.DataEmissaoRps = QDateTime(QDate(2024, 3, 4), QTime(9, 0));
    // This text, the next one, the DPS one below and the printer's own "Obs do DANFSe" are all
    // different, because the layouts disagree on which of them to print.
    n.OutrasInformacoes = u"Obs do documento"_s;
    n.InformacoesComplementares = u"Info complementar"_s;
    n.DescricaoCodigoTributacaoMunicipio = u"Desenvolvimento de programas"_s;
    n.ConstrucaoCivil.CodigoObra = u"OBRA-9"_s;
    n.ConstrucaoCivil.Art = u"ART-7"_s;
    auto &s = n.Servico;
    s.ItemListaServico = u"1.01"_s;
    s.xItemListaServico = u"Análise de sistemas"_s;
    // The place of service is not the place of incidence, so one cannot be printed for the other
    // unnoticed.
    s.MunicipioPrestacaoServico = u"Campinas"_s;
    s.MunicipioIncidencia = 3550308;
    s.xMunicipioIncidencia = u"São Paulo"_s;
    s.infoCompl.xInfComp = u"Info do DPS"_s;
    s.CodigoCnae = u"6201501"_s;
    s.CodigoNBS = u"1.0101"_s;
    s.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    s.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    // Only the portrait layout mentions this tax, in its total line: "+ (Taxa Turismo 5,00) = R$
    // 1.234,50". The amount there is not raised by the 5,00.
    s.Valores.ValorTaxaTurismo = dec(u"5");
    return n;
}

// "=texto": some text of the job is exactly it; otherwise some text holds it
// (its lines read as one).
bool temTexto(const QStringList &textos, const QString &procurado)
{
    // The mark is needed where one text is part of another: "=123" must not be satisfied by
    // "00000000123", nor "=Certificação" by "Certificação:".
    const bool exato = procurado.startsWith(u'=');
    const QString alvo = exato ? procurado.mid(1) : procurado;
    for (const QString &t : textos) {
        QString corrido = t;
        corrido.replace(u'\n', u' ');
        // Both the raw text and the one-line form are tried, so the tables may write a wrapped
        // text with its line break, as in "Prefeitura Municipal\nSecretaria da Fazenda", or with a
        // space.
        if (exato ? (t == alvo || corrido == alvo) : (t.contains(alvo) || corrido.contains(alvo)))
            return true;
    }
    return false;
}

// One layout and the texts it must show or leave out, in the notation of temTexto.
struct MembroDaFamilia
{
    const char *nome;
    TnfseProvedor provedor;
    QStringList presentes;
    QStringList ausentes;
    // With the provider's switches for the place of service and the Simples
    // Nacional option off: what stays and what goes.
    QStringList presentesSemChaves;
    // Empty for SimplISS and ISSNet, where what is checked stays on the page; the portrait layout
    // drops its captions for both switches.
    QStringList ausentesSemChaves;
};

class FamiliaDANFSe : public ::testing::TestWithParam<MembroDaFamilia>
{
};

} // namespace

// Every layout of the family over the same note and printer: its header,
// number, dates, competence, RPS, verification caption, observations (whose
// text wins, which lines are added), construction block, totals, tax box,
// credit and site lines, page numbers and stub, as each one prints them.
TEST_P(FamiliaDANFSe, EachLayoutPrintsItsOwnFormOfTheNote)
{
    const MembroDaFamilia &m = GetParam();
    Impressora i;
    i.c.provedor = m.provedor;
    i.c.provider.cfg.ImprimirLocalPrestServ = true;
    i.c.provider.cfg.ImprimirOptanteSN = true;
    // Tests that build through Montar set the provider on the printer as well as on the component;
    // those that choose one and go through the Imprimir calls set it on the component alone.
    i.danfse.Provedor = m.provedor;
    i.danfse.Prefeitura = u"Prefeitura Municipal;Secretaria da Fazenda"_s;
    i.danfse.OutrasInformacaoesImp = u"Obs do DANFSe"_s;
    i.danfse.Atividade = u"Informática"_s;
    i.danfse.Usuario = u"Operador"_s;
    i.danfse.Site = u"www.vendrix.com.br"_s;
    i.danfse.ImprimeCanhoto = true;
    i.c.notas.push_back(notaDeTodosOsCampos());
    const TNFSe antes = i.c.notas.front();
    // Montar gives the document before it becomes a PDF, so each text can be compared whole and
    // not only searched for in a run of words.
    const vx::report::Document job = i.danfse.Montar({&i.c.notas.front()});
    // Only the first page is read below, so the whole note has to be on it.
    ASSERT_EQ(job.pageCount(), 1);
    const QStringList textos = job.pages.front().texts();
    for (const QString &t : m.presentes)
        EXPECT_TRUE(temTexto(textos, t)) << m.nome << ": " << t.toStdString() << "\n"
                                         << textos.join(u" | ").toStdString();
    for (const QString &t : m.ausentes)
        EXPECT_FALSE(temTexto(textos, t)) << m.nome << ": " << t.toStdString();
    // The same note is built again with the switches off; the settings are read at each Montar, so
    // nothing else has to be reset.
    i.c.provider.cfg.ImprimirLocalPrestServ = false;
    i.c.provider.cfg.ImprimirOptanteSN = false;
    const QStringList semChaves = i.danfse.Montar({&i.c.notas.front()}).pages.front().texts();
    for (const QString &t : m.presentesSemChaves)
        EXPECT_TRUE(temTexto(semChaves, t)) << m.nome << " (switches off): " << t.toStdString();
    for (const QString &t : m.ausentesSemChaves)
        EXPECT_FALSE(temTexto(semChaves, t)) << m.nome << " (switches off): " << t.toStdString();
    EXPECT_TRUE(i.c.notas.front() == antes);
}

// Portrait prints the printer's observations plus both extra infos, SimplISS the note's own plus
// the complementary info, ISSNet the printer's plus the complementary info. The issue time has
// seconds in portrait and ISSNet (14:30:10) and none in SimplISS (14:30). With the switches off,
// Campinas disappears from portrait only. For the nature of the operation ISSNet shows "1 -
// Exigível" where the other two show "1 - Tributação no município".
INSTANTIATE_TEST_SUITE_P(
    Membros, FamiliaDANFSe,
    ::testing::Values(
        MembroDaFamilia{
            "retrato",
            TnfseProvedor::proNenhum,
            {u"=Nota Fiscal de Serviço Eletrônica - NFS-e"_s, u"=Prefeitura Municipal\nSecretaria da Fazenda"_s,
             u"=Número da Nota"_s, u"=00000000123"_s, u"=Data e Hora de Emissão"_s, u"=05/03/2024 14:30:10"_s,
             u"=Número NFSe substituída:"_s, u"=99"_s, u"=Competência:"_s, u"=03/2024"_s, u"=Num. RPS/Ser.:"_s,
             u"=45/A"_s, u"=Município de Prestação do Serviço:"_s, u"=Campinas"_s, u"=Código de Verificação:"_s,
             u"=AB12-CD34"_s, u"=PRESTADOR DE SERVIÇOS"_s, u"=TOMADOR DE SERVIÇOS"_s,
             u"=DISCRIMINAÇÃO DOS SERVIÇOS"_s, u"Código Serviço:"_s, u"Atividade: Informática"_s,
             u"Código NBS: 1.0101"_s, u"Código CNAE: 6201501"_s,
             u"=DETALHAMENTO ESPECIFICO DA CONSTRUÇÃO CIVIL"_s, u"=OBRA-9"_s, u"=ART-7"_s,
             u"=TRIBUTOS FEDERAIS"_s, u"=(-) Retenções Federais"_s, u"=(-) ISS Retido"_s, u"=(=) Valor Líquido"_s,
             u"=ISS a reter:"_s, u"=1 - Sim"_s, u"=Cálculo do ISSQN devido no Município"_s,
             u"=Natureza da Operação"_s, u"=1 - Tributação no município"_s, u"=Opção Simples Nacional"_s,
             u"=Incentivador Cultural"_s, u"=(x) Alíquota (%)"_s, u"=5,00"_s,
             u"=VALOR TOTAL DA NOTA + (Taxa Turismo 5,00) = R$ 1.234,50"_s, u"=OUTRAS INFORMAÇÕES"_s,
             u"Cod/Municipio da incidencia do ISSQN: 3550308 / São Paulo"_s, u"Obs do DANFSe"_s,
             u"Info complementar"_s, u"Info do DPS"_s, u"DATA / HORA DA IMPRESSÃO: "_s, u" - Operador"_s,
             u"=Desenvolvido por Vendrix"_s, u"=Recebi(emos) de"_s, u"=Oficina Vendrix Ltda"_s,
             u"=os serviços constantes da Nota Fiscal Eletronica de Serviço  (NFSe) ao lado."_s,
             u"=Emissão:05/03/24-Tomador:Acme Corporation-Total:1.234,50"_s,
             u"=Identificação e Assinatura do Recebedor"_s},
            {u"Obs do documento"_s, u"Série:"_s, u"Certificação"_s, u"www.vendrix.com.br"_s,
             u"Regime Especial de Tributação"_s},
            {u"=Incentivador Cultural"_s, u"=Competência:"_s},
            {u"Opção Simples Nacional"_s, u"Município de Prestação do Serviço:"_s, u"=Campinas"_s}},
        MembroDaFamilia{
            "simpliss",
            TnfseProvedor::proSimplISS,
            {u"=NOTA FISCAL DE SERVIÇOS ELETRÔNICA - NFS-E"_s, u"=Prefeitura Municipal\nSecretaria da Fazenda"_s,
             u"=Número da Nota Fiscal"_s, u"=00000000123"_s, u"=Série:"_s, u"=E"_s, u"=Data Emissão:"_s,
             u"=05/03/2024 14:30"_s, u"=Certificação:"_s, u"=AB12-CD34"_s, u"=DADOS DO PRESTADOR"_s,
             u"=Nome Fantasia:"_s, u"=Insc. Municipal:"_s, u"=DADOS DO TOMADOR"_s, u"=DISCRIMINAÇÃO DO SERVIÇO"_s,
             u"=Valor Tributável"_s, u"=Valor não Tributável"_s, u"=0,00"_s, u"=VALOR BRUTO DA NOTA"_s,
             u"=VALOR LÍQUIDO DA NOTA"_s, u"=ENQUADRAMENTO DO SERVIÇO"_s,
             u"=Atividade: Informática\n1.01 - Análise de sistemas"_s, u"=OUTRAS INFORMAÇÕES"_s,
             u"=Mês de Competência:"_s, u"=03/2024"_s, u"=Local Recolhimento:"_s, u"=Campinas"_s,
             u"=Data Geração:"_s, u"=Recolhimento:"_s, u"=Com Retenção"_s, u"=Tributação:"_s, u"=Nº RPS:"_s,
             u"=45"_s, u"=NFSe Substituída:"_s, u"=99"_s, u"=CNAE:"_s, u"=6201501"_s, u"=Nat.Operação:"_s,
             u"=1 - Tributação no município"_s, u"=Incentivador Cultural:"_s, u"=Opção Simples Nacional:"_s,
             u"=Série RPS:"_s, u"=A"_s,
             u"=DETALHAMENTO ESPECIFICO DA CONSTRUÇÃO CIVIL"_s, u"=OBRA-9"_s, u"=ART-7"_s, u"=Impresso em"_s,
             u"   USUÁRIO: Operador"_s, u"=Desenvolvido por Vendrix www.vendrix.com.br"_s, u"=Página 1/1"_s,
             u"=Observações:"_s, u"=Obs do documento\nInfo complementar"_s, u"=Recebi(emos) de"_s,
             u"=os serviços constantes da Nota Fiscal de Serviço Eletrônica."_s, u"=Assinatura do Recebedor"_s,
             u"=NÚMERO DA NOTA FISCAL"_s, u"=Certificação"_s},
            {u"Obs do DANFSe"_s, u"Info do DPS"_s, u"Cod/Municipio da incidencia"_s, u"Taxa Turismo"_s,
             u"Código NBS"_s, u"Retenções Federais"_s, u"=05/03/2024 14:30:10"_s},
            {u"=Local Recolhimento:"_s, u"=Campinas"_s, u"=Opção Simples Nacional:"_s},
            {}},
        MembroDaFamilia{
            "issnet",
            TnfseProvedor::proISSNet,
            {u"=Prefeitura Municipal"_s, u"=Secretaria da Fazenda"_s, u"=Série do Documento"_s,
             u"=Nota Fiscal de Serviço\nEletrônica - NFS-e"_s, u"=Número do Documento"_s, u"=123"_s,
             u"=Dados do Prestador de Serviço"_s, u"=Data de Geração da NFS-e"_s, u"=05/03/2024 14:30:10"_s,
             u"=Data de Competência/Emissão"_s, u"=15/03/2024"_s, u"=Cód de Autenticidade"_s, u"=AB12-CD34"_s,
             u"=Responsável pela Retenção"_s, u"=1 - Tomador"_s, u"=Identificação da Nota Fiscal Eletrônica"_s,
             u"=Natureza da Operação"_s, u"=1 - Exigível"_s, u"=Número do RPS"_s, u"=45"_s, u"=Série do RPS"_s, u"=RPS - Recibo Provisório de Serviço"_s,
             u"=Data de Emissão do RPS"_s, u"=04/03/2024"_s, u"=Local dos Serviços"_s, u"=Campinas"_s,
             u"=Município Incidência"_s, u"=São Paulo"_s, u"=Dados do Tomador de Serviço"_s, u"=CEP:"_s,
             u"=00000-000"_s, u"=Descrição dos Serviços"_s, u"=Construção Civil"_s, u"=OBRA-9"_s, u"=ART-7"_s,
             u"=Detalhamento dos Tributos"_s, u"=Atividade do Município"_s, u"=Desenvolvimento de programas"_s,
             u"=Item da LC116/2003"_s, u"=1.01"_s, u"=Cód. NBS"_s, u"=1.0101"_s, u"=Cód. CNAE"_s, u"=6201501"_s,
             u"=Valor Total dos Serviços"_s, u"=R$ 1.234,50"_s, u"=Deduções Base Cálculo"_s, u"=Base de Cálculo"_s,
             u"=Total do ISSQN"_s, u"=ISSQN Retido"_s, u"=1 - Sim"_s, u"=Valor ISSQN Retido"_s,
             u"=Valor Líquido da Nota Fiscal"_s, u"=Informações Adicionais"_s,
             u"=Obs do DANFSe\nInfo complementar"_s, u"DATA / HORA DA IMPRESSÃO: "_s, u" - Operador"_s,
             u"=Desenvolvido por Vendrix"_s, u"=www.vendrix.com.br"_s, u"=Recebi(emos) de"_s,
             u"=os serviços constantes da Nota Fiscal Eletronica de Serviço  (NFSe) ao lado."_s,
             u"=Emissão:05/03/24-Tomador:Acme Corporation-Total:1.234,50"_s, u"=Número da Nota"_s,
             u"=00000000123"_s},
            {u"Obs do documento"_s, u"Info do DPS"_s, u"Cod/Municipio da incidencia"_s, u"Página"_s,
             u"Taxa Turismo"_s, u"Regime Especial"_s, u"Incentivador Cultural"_s, u"Cáculo"_s, u"FIscal"_s, u"Provisórios"_s},
            {u"=Local dos Serviços"_s, u"=Campinas"_s},
            {}}),
    [](const auto &info) { return std::string(info.param.nome); });

namespace {

// A component whose file settings separate folders: it records what the
// printer asks of GetPath and answers with a folder of its own.
class ComponenteComPastas : public Componente
{
public:
    // Whether the folder goes by the note's issue date instead of the day of the print; the next
    // flag tells whether the model's literal is passed. The test changes both between prints.
    bool porEmissao = false;
    bool literal = false;
    // mutable because GetPath is const and still has to record its arguments.
    mutable QStringList pedidos;
    QString raiz;
    bool EmissaoPathNFSe() const override { return porEmissao; }
    bool AdicionarLiteral() const override { return literal; }
    QString GetPath(const QString &path, const QString &lit, const QString &cnpj, const QString &ie,
                    const QDateTime &data) const override
    {
        // One entry per request with the five arguments joined by bars, so an empty one shows as
        // two bars side by side.
        pedidos << u"%1|%2|%3|%4|%5"_s.arg(path, lit, cnpj, ie, data.date().toString(u"yyyy-MM-dd"_s));
        // For example raiz/11222333000181/202403: the folder is built from the arguments, so a
        // note filed under another's CNPJ or month lands in a different place.
        return raiz + u"/"_s + cnpj + u"/"_s + data.date().toString(u"yyyyMM"_s);
    }
};

} // namespace

TEST(DANFSe, TheFolderOfThePdfFollowsTheFileSettingsOfTheDocumentWritten)
{
    QTemporaryDir pasta;
    ComponenteComPastas c;
    c.raiz = pasta.path();
    TVIVoNFSeXDANFSeRL d;
    d.SetPathPDF(pasta.path());
    // Not linked, or linked with no document: the folder as given.
    EXPECT_EQ(d.CalcularPathPDF(u"/x/pdf/"_s), u"/x/pdf/"_s);
    c.SetDANFSE(&d);
    EXPECT_EQ(d.CalcularPathPDF(u"/x/pdf/"_s), u"/x/pdf/"_s);
    EXPECT_TRUE(c.pedidos.isEmpty());

    TNFSe primeiro = rpsComItens();
    // Written with its dots, while GetPath must receive the digits 110042490114; the CNPJ below
    // loses its punctuation in the same way.
    primeiro.Prestador.IdentificacaoPrestador.InscricaoEstadual = u"110.042.490.114"_s;
    TNFSe segundo = canceladaEmHomologacao();
    segundo.Prestador.IdentificacaoPrestador.CpfCnpj = u"52.998.224/0001-00"_s;
    // Another month and year than the first note, so the two folders differ by date as well as by
    // CNPJ.
    segundo.DataEmissao = QDateTime(QDate(2023, 11, 2), QTime(10, 0));
    c.notas = {primeiro, segundo};
    // The separator off: the folder is PathPDF and GetPath is never asked.
    d.ImprimirDANFSePDF();
    EXPECT_TRUE(c.pedidos.isEmpty());
    EXPECT_EQ(QFileInfo(d.ArquivoPDF().split(u"\r\n"_s).first()).absolutePath(), QDir(pasta.path()).absolutePath());

    // On: each PDF goes to the folder of its own document, the digits of its
    // provider's CNPJ and IE, its issue date when the settings say so, and
    // the model's literal when they ask for it.
    d.UsaSeparadorPathPDF = true;
    c.porEmissao = true;
    c.literal = true;
    d.ImprimirDANFSePDF();
    const QStringList arquivos = d.ArquivoPDF().split(u"\r\n"_s);
    ASSERT_EQ(arquivos.size(), 2);
    // An issue date of 5 March 2024 gives 202403 and one of 2 November 2023 gives 202311, so each
    // folder was asked for with the note being written and not with the first of the list.
    EXPECT_EQ(QFileInfo(arquivos[0]).absolutePath(), QDir(pasta.filePath(u"11222333000181/202403"_s)).absolutePath());
    EXPECT_EQ(QFileInfo(arquivos[1]).absolutePath(), QDir(pasta.filePath(u"52998224000100/202311"_s)).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(arquivos[0]) && QFileInfo::exists(arquivos[1]));
    EXPECT_TRUE(c.pedidos.contains(u"%1|NFSe|11222333000181|110042490114|2024-03-05"_s.arg(pasta.path())))
        << c.pedidos.join(u'\n').toStdString();
    // The second note has no state registration, so that argument arrives empty and leaves two
    // bars in a row.
    EXPECT_TRUE(c.pedidos.contains(u"%1|NFSe|52998224000100||2023-11-02"_s.arg(pasta.path())))
        << c.pedidos.join(u'\n').toStdString();
    // Without the issue date the folder takes the day of the print.
    c.porEmissao = false;
    c.literal = false;
    // Cleared so that first() is a request of the next print.
    c.pedidos.clear();
    d.ImprimirDANFSePDF(&c.notas.front());
    ASSERT_FALSE(c.pedidos.isEmpty());
    // The two leading bars enclose the empty literal. The day is compared with the printer's own
    // clock, so the check agrees with whatever clock the printer has.
    EXPECT_TRUE(c.pedidos.first().endsWith(u"||11222333000181|110042490114|"_s + d.Relogio().now().date().toString(u"yyyy-MM-dd"_s)))
        << c.pedidos.first().toStdString();
}

TEST(DANFSe, ThePdfCarriesTheNotesTitleAndKeywords)
{
    Impressora i;
    TNFSe n = rpsComItens();
    // rpsComItens has a foreign taker identified by a NIF, so a CNPJ is set here for the keywords
    // to show one.
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s;
    i.c.notas.push_back(n);
    i.danfse.ImprimirDANFSePDF(&i.c.notas.front());
    const QString info = vx::test::programOutput(u"pdfinfo"_s, {i.danfse.ArquivoPDF()});
    // The line break at the end of the pattern makes sure nothing follows the number in the title.
    EXPECT_TRUE(info.contains(QRegularExpression(u"Title:\\s+NFSe - 123\\n"_s))) << info.toStdString();
    // Pairs of name and value joined by semicolons; the date and the amount use the Brazilian
    // form, as on the page.
    EXPECT_TRUE(info.contains(u"Número:123; Data de emissão: 05/03/2024; Tomador: Acme Corporation; CNPJ: "
                              u"11222333000181; Valor total: 1.234,50"_s))
        << info.toStdString();
}

// Without the preview the job goes to the printer with the report settings:
// no copies asked keeps the printer and its own count; the dialog is only
// offered when there is no preview.
TEST(DANFSe, PrintingWithoutPreviewFollowsTheReportSettings)
{
    // Keeps the options of every print, so that several calls can be compared in order.
    struct Guardar : vx::nfe::TSaidaDANFe
    {
        QList<Opcoes> impressos;
        int previas = 0;
        void Visualizar(const vx::report::Document &, const Opcoes &o) override
        {
            ++previas;
            // MostraSetup is still true on the printer when the preview is turned on at the end,
            // so this shows that the option is dropped for a preview.
            EXPECT_FALSE(o.mostraSetup);
        }
        void Imprimir(const vx::report::Document &, const Opcoes &o) override { impressos << o; }
    } saida;
    Impressora i;
    i.danfse.SetSaida(&saida);
    i.c.notas = {rpsComItens(), nacional(), canceladaEmHomologacao()};
    i.danfse.MostraPreview = false;
    i.danfse.MostraSetup = true;
    i.danfse.Impressora = u"Balcao"_s;
    // With zero copies the named printer is not used: the options go out with an empty printer
    // name and a count of 0. The 2 set for the next print sends both "Balcao" and 2.
    i.danfse.NumCopias = 0;
    i.danfse.ImprimirDANFSe();
    i.danfse.NumCopias = 2;
    i.danfse.ImprimirDANFSe(&i.c.notas[1]);
    // Fatal, because both entries are read by index. The first call printed three notes and still
    // counts as one job.
    ASSERT_EQ(saida.impressos.size(), 2);
    EXPECT_EQ(saida.previas, 0);
    EXPECT_TRUE(saida.impressos[0].impressora.printerName.isEmpty());
    EXPECT_EQ(saida.impressos[0].impressora.copies, 0);
    EXPECT_TRUE(saida.impressos[0].mostraSetup);
    EXPECT_EQ(saida.impressos[1].impressora.printerName, u"Balcao"_s);
    EXPECT_EQ(saida.impressos[1].impressora.copies, 2);
    // The job is named by the title of its first report: "NFS-e: " and the note's number.
    EXPECT_EQ(saida.impressos[0].impressora.jobName, u"NFS-e: 123"_s);
    EXPECT_EQ(saida.impressos[1].impressora.jobName, u"NFS-e: 4567"_s);
    i.danfse.MostraPreview = true;
    i.danfse.ImprimirDANFSe();
    EXPECT_EQ(saida.previas, 1);
    // Still two: a preview does not print as well.
    EXPECT_EQ(saida.impressos.size(), 2);
}

namespace {
// One layout's box for the expanded logo. These figures repeat what the layout draws, so they have
// to change together with it.
struct LogoExpandido
{
    const char *nome;
    TnfseProvedor provedor;
    QSizeF caixa; // the layout's own box for the expanded logo, 1/96 inch
    // Distance of that box from the corner of the header band, in the same 1/96 inch.
    double esquerda, topo;
    vx::report::ImageMode modo; // how the layout's own box is filled
};
class LogoExpandidoDANFSe : public ::testing::TestWithParam<LogoExpandido>
{
};
} // namespace

// An expanded city hall logo takes the header in every layout: the layout's
// own box, or the sides the expansion settings give, stretched when they say
// so; the city hall's name is not printed under it.
TEST_P(LogoExpandidoDANFSe, TheExpansionSettingsPlaceTheLogoInEveryLayout)
{
    const LogoExpandido &m = GetParam();
    Impressora i;
    // Twice as wide as high, a proportion none of the boxes has, so a fitted logo and a stretched
    // one come out with different sizes.
    QImage desenho(40, 20, QImage::Format_RGB32);
    desenho.fill(Qt::darkBlue);
    const QString arquivo = i.pasta.filePath(u"prefeitura.png"_s);
    ASSERT_TRUE(desenho.save(arquivo));
    i.c.provedor = m.provedor;
    i.danfse.Provedor = m.provedor;
    i.danfse.Logo = arquivo;
    i.danfse.Prefeitura = u"Prefeitura Municipal"_s;
    i.c.notas.push_back(rpsComItens());
    // Builds the document again at each call with the settings of that moment and returns the
    // first image in the header band. On the way it checks that the city hall's name is printed
    // exactly when the logo is not expanded.
    const auto logoDoCabecalho = [&]() -> vx::report::DisplayItem {
        const vx::report::Document job = i.danfse.Montar({&i.c.notas.front()});
        EXPECT_EQ(temTexto(job.pages.front().texts(), u"Prefeitura Municipal"_s), !i.danfse.ExpandeLogoMarca)
            << m.nome;
        for (const vx::report::DisplayItem *item : job.pages.front().itemsOfBand(u"rlbCabecalho"_s))
            if (item->kind == vx::report::DisplayItem::Kind::Image)
                return *item;
        // A lambda that returns a value cannot use the fatal macros, which return nothing, so the
        // failure is recorded and an empty item goes back.
        ADD_FAILURE() << m.nome << ": no logo in the header";
        return {};
    };
    // The layouts measure in 1/96 inch and the document in millimetres: one unit is about 0.2646
    // mm, so 300 units are 79.375 mm.
    constexpr double mm = 25.4 / 96;
    // Not expanded, the logo fills its small box as the layout does it.
    EXPECT_EQ(logoDoCabecalho().imageMode, m.modo) << m.nome;
    i.danfse.ExpandeLogoMarca = true;
    // Fitted: the 2:1 picture as large as the layout's box allows, centred
    // in it; stretched: the whole box.
    const double escala = std::min(m.caixa.width() / 40, m.caixa.height() / 20);
    // Portrait's 580 x 130 box gives a scale of min(14.5, 6.5) = 6.5 and a logo of 260 x 130;
    // SimplISS's 580 x 60 gives 3 and 120 x 60. ISSNet stretches, so its logo has the full 580 x
    // 62.
    const QSizeF ajustado = m.modo == vx::report::ImageMode::Fit ? QSizeF(40 * escala, 20 * escala) : m.caixa;
    const vx::report::DisplayItem padrao = logoDoCabecalho();
    EXPECT_EQ(padrao.imageMode, m.modo) << m.nome;
    EXPECT_NEAR(padrao.rect.width(), ajustado.width() * mm, 0.01) << m.nome;
    EXPECT_NEAR(padrao.rect.height(), ajustado.height() * mm, 0.01) << m.nome;
    // Works back to the corner of the header band on the page by taking off the box's offset and
    // the centring margin. In portrait the horizontal part is 9 + (580 - 260) / 2 = 169 units. The
    // configured logo is later measured from this corner.
    const QPointF banda = padrao.rect.topLeft()
                          - QPointF(m.esquerda + (m.caixa.width() - ajustado.width()) / 2,
                                    m.topo + (m.caixa.height() - ajustado.height()) / 2) * mm;

    // A reference into the printer, so the next build sees these values.
    auto &c = i.danfse.ExpandeLogoMarcaConfig;
    c.Esquerda = 20;
    c.Largura = 300;
    c.Altura = 40;
    c.Esticar = true;
    // Stretched to the box the settings give; the top they leave out is the layout's.
    const vx::report::DisplayItem configurado = logoDoCabecalho();
    EXPECT_NEAR(configurado.rect.width(), 300 * mm, 0.01) << m.nome;
    EXPECT_NEAR(configurado.rect.height(), 40 * mm, 0.01) << m.nome;
    EXPECT_NEAR(configurado.rect.left(), banda.x() + 20 * mm, 0.01) << m.nome;
    EXPECT_NEAR(configurado.rect.top(), banda.y() + m.topo * mm, 0.01) << m.nome;
    EXPECT_EQ(configurado.imageMode, vx::report::ImageMode::Stretch) << m.nome;
}

INSTANTIATE_TEST_SUITE_P(Membros, LogoExpandidoDANFSe,
                         ::testing::Values(LogoExpandido{"retrato", TnfseProvedor::proNenhum, QSizeF(580, 130), 9, 9, vx::report::ImageMode::Fit},
                                           LogoExpandido{"simpliss", TnfseProvedor::proSimplISS, QSizeF(580, 60), 9, 15, vx::report::ImageMode::Fit},
                                           LogoExpandido{"issnet", TnfseProvedor::proISSNet, QSizeF(580, 62), 7, 4, vx::report::ImageMode::Stretch}),
                         [](const auto &info) { return std::string(info.param.nome); });

// The provider base's texts the printed notes and the template datasets show,
// over every value of each type: a value without a text gives the empty one.
TEST(ProvedorBase, EveryValueOfEachPrintedTextOperation)
{
    const ProvedorDeTeste p;
    // Lists an enum's values by casting every integer from 0 up to the one given, so the enum must
    // run without gaps and the argument must be its last value. A value added after it is left out
    // until the calls below name the new last one.
    const auto todos = [](auto ultimo) {
        using E = decltype(ultimo);
        QList<E> v;
        for (int i = 0; i <= int(ultimo); ++i)
            v << E(i);
        return v;
    };
    struct Linha
    {
        const char *operacao;
        // Compared position by position, in the order of the enum's values.
        QStringList obtidos, esperados;
    };
    // ultimo only carries the type and the end of the range; texto is called once for each value.
    const auto aplicar = [&](auto ultimo, auto texto) {
        QStringList r;
        for (auto v : todos(ultimo))
            r << texto(v);
        return r;
    };
    using RET = TnfseRegimeEspecialTributacao;
    // The lists are in enum order, which is not always code order: ResponsavelRetencaoDescricao
    // gives 1, 3, 2 and then nothing. ResponsavelRetencaoToStr gives an empty text for the value
    // described as "3 - Prestador", so one operation cannot be derived from the other.
    const Linha linhas[] = {
        {"SimNaoDescricao", aplicar(TnfseSimNao::snNao, [&](auto v) { return p.SimNaoDescricao(v); }),
         {u"Sim"_s, u"Não"_s}},
        {"SituacaoTributariaDescricao",
         aplicar(TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido,
                 [&](auto v) { return p.SituacaoTributariaDescricao(v); }),
         {u"1 - Sim"_s, u"2 - Nao"_s, u"3 - Substituicao"_s, u""_s, u""_s, u""_s}},
        {"ResponsavelRetencaoDescricao",
         aplicar(TnfseResponsavelRetencao::rtNenhum, [&](auto v) { return p.ResponsavelRetencaoDescricao(v); }),
         {u"1 - Tomador"_s, u"3 - Prestador"_s, u"2 - Intermediário"_s, u""_s}},
        {"ResponsavelRetencaoToStr",
         aplicar(TnfseResponsavelRetencao::rtNenhum, [&](auto v) { return p.ResponsavelRetencaoToStr(v); }),
         {u"1"_s, u""_s, u"2"_s, u""_s}},
        {"ExigibilidadeISSDescricao",
         aplicar(TnfseExigibilidadeISS::exiISSFixo, [&](auto v) { return p.ExigibilidadeISSDescricao(v); }),
         {u"1 - Exigível"_s, u"2 - Não Incidência"_s, u"3 - Isenção"_s, u"4 - Exportação"_s, u"5 - Imunidade"_s,
          u"6 - Suspensa Decisao Judicial"_s, u"7 - Suspensa Processo Administrativo"_s, u"8 - ISS Fixo"_s}},
        {"TributacaoToStr", aplicar(TTributacao::ttMEI, [&](auto v) { return p.TributacaoToStr(v); }),
         {u"C"_s, u"E"_s, u"F"_s, u"K"_s, u"N"_s, u"T"_s, u"G"_s, u"H"_s, u"M"_s}},
        {"CondicaoPagToStr", aplicar(TnfseCondicaoPagamento::cpPIX, [&](auto v) { return p.CondicaoPagToStr(v); }),
         {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"4"_s, u""_s, u""_s, u""_s}},
    };
    // Whole lists are compared, so a missing or extra value fails too; the operation's name tells
    // which row it was.
    for (const Linha &l : linhas)
        EXPECT_EQ(l.obtidos, l.esperados) << l.operacao;

    // The regimes: 1 to 14 with their code first, from "1 - Microempresa
    // municipal" to "14 - Outros/Sem Vinculo"; none before or after.
    const QStringList regimes = aplicar(RET::retExigibSuspensaAdm, [&](auto v) { return p.RegimeEspecialTributacaoDescricao(v); });
    EXPECT_EQ(regimes.first(), u""_s);
    EXPECT_EQ(regimes[int(RET::retMicroempresaMunicipal)], u"1 - Microempresa municipal"_s);
    EXPECT_EQ(regimes[int(RET::retOutros)], u"14 - Outros/Sem Vinculo"_s);
    // The value's position in the enum is the printed code itself, so inserting one among the
    // regimes would shift the codes after it.
    for (int i = 1; i <= int(RET::retOutros); ++i)
        EXPECT_TRUE(regimes[i].startsWith(QString::number(i) + u" - "_s)) << regimes[i].toStdString();
    for (int i = int(RET::retOutros) + 1; i < regimes.size(); ++i)
        EXPECT_TRUE(regimes[i].isEmpty()) << i;
    // The nature of the operation: a code, " - " and a description; no0 has none.
    EXPECT_EQ(p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no1), u"1 - Tributação no município"_s);
    EXPECT_EQ(p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no2), u"2 - Tributação fora do município"_s);
    EXPECT_TRUE(p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no0).isEmpty());
    EXPECT_TRUE(p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::noNenhum).isEmpty());
}

namespace {
// One layout and what identifies its pages when a note runs over several.
struct PaginasDoMembro
{
    const char *nome;
    TnfseProvedor provedor;
    QString cabecalho;      // a caption of the page header
    QStringList numeracoes; // the page numbers printed on pages 1 and 2 (none in ISSNet)
};
class PaginasDANFSe : public ::testing::TestWithParam<PaginasDoMembro>
{
};
} // namespace

// A description and observations longer than a page: every line of both is
// printed; the header repeats on every page with the note's number, and the
// page numbers count the note's own pages.
TEST_P(PaginasDANFSe, ALongDescriptionRepeatsTheHeaderOnEveryPage)
{
    const PaginasDoMembro &m = GetParam();
    Impressora i;
    i.c.provedor = m.provedor;
    i.danfse.Provedor = m.provedor;
    TNFSe n = rpsComItens();
    QStringList linhas;
    // Thirty lines fit a page: one memo holds them, uncut, as the layout always printed it.
    for (int k = 1; k <= 30; ++k)
        linhas << u"Linha %1 da discriminação do serviço prestado"_s.arg(k);
    n.Servico.Discriminacao = linhas.join(u'\n');
    i.c.notas.push_back(n);
    {
        const vx::report::Document curta = i.danfse.Montar({&i.c.notas.front()});
        int memos = 0;
        for (const auto &pagina : curta.pages)
            for (const vx::report::DisplayItem &item : pagina.items)
                if (item.kind == vx::report::DisplayItem::Kind::Text && item.text().contains(u"da discriminação"_s)) {
                    ++memos;
                    // One text item with all 30 lines and an empty clip rectangle means that the
                    // description was neither split nor partly hidden.
                    EXPECT_EQ(item.lines.size(), 30) << m.nome;
                    EXPECT_TRUE(item.clip.isEmpty()) << m.nome;
                }
        EXPECT_EQ(memos, 1) << m.nome;
    }
    // Montar is given front(), so the short note has to leave the list before the long one goes
    // in.
    i.c.notas.clear();
    linhas.clear();
    for (int k = 1; k <= 160; ++k)
        linhas << u"Linha %1 da discriminação do serviço prestado"_s.arg(k);
    n.Servico.Discriminacao = linhas.join(u'\n');
    QStringList observacoes;
    for (int k = 1; k <= 120; ++k)
        observacoes << u"Observação %1 da nota de serviço"_s.arg(k);
    n.OutrasInformacoes = observacoes.join(u'\n');
    i.c.notas.push_back(n);
    const vx::report::Document job = i.danfse.Montar({&i.c.notas.front()});
    // Fatal, because the first two pages are read by index further down.
    ASSERT_GE(job.pageCount(), 2) << m.nome;
    for (int p = 0; p < job.pageCount(); ++p) {
        const QStringList textos = job.pages[p].texts();
        EXPECT_TRUE(temTexto(textos, u"="_s + m.cabecalho)) << m.nome << " page " << p + 1;
        // ISSNet shows the bare 123 in its header and the other two the padded form, so either one
        // is accepted, each as a whole text.
        EXPECT_TRUE(temTexto(textos, u"=00000000123"_s) || temTexto(textos, u"=123"_s)) << m.nome << " page " << p + 1;
    }
    // The page count is put in place of %1, so on a three-page note the first text sought is "=1 /
    // 3". An empty list skips the check.
    for (qsizetype p = 0; p < m.numeracoes.size(); ++p)
        EXPECT_TRUE(temTexto(job.pages[p].texts(), m.numeracoes[p].arg(job.pageCount())))
            << m.nome << " page " << p + 1 << ": " << m.numeracoes[p].toStdString();
    // Every line of the description is printed once, on the paper and inside
    // its page's printable area, the last on a later page than the first.
    QStringList vistas;
    for (const auto &pagina : job.pages)
        for (const vx::report::DisplayItem &item : pagina.items) {
            // Keeps only the two long texts; captions and other items do not matter here.
            if (item.kind != vx::report::DisplayItem::Kind::Text
                || !(item.text().contains(u"da discriminação"_s) || item.text().contains(u"da nota de serviço"_s)))
                continue;
            // An item's height is shared evenly by its lines; an item without lines gets 0, which
            // avoids a division by zero.
            const double alturaDaLinha = item.lines.size() ? item.rect.height() / item.lines.size() : 0;
            for (qsizetype l = 0; l < item.lines.size(); ++l) {
                const QRectF linha(item.rect.left(), item.rect.top() + l * alturaDaLinha, item.rect.width(),
                                   alturaDaLinha);
                // A line counts only if it lies inside the item's clip, when there is one, and
                // above the bottom edge of the paper, so text drawn but cut off is not taken as
                // printed. The 0.01 mm allows for rounding at the edges.
                const bool visivel = (item.clip.isEmpty() || item.clip.adjusted(-0.01, -0.01, 0.01, 0.01).contains(linha))
                                     && linha.bottom() <= pagina.sizeMm.height();
                if (visivel)
                    vistas << item.lines[l];
            }
        }
    // Exactly one: 0 would be a line lost at a page break and 2 a line repeated on the next page.
    // Whole lines are compared, so "Linha 1" is not mixed up with "Linha 16".
    for (int k = 1; k <= 160; ++k)
        EXPECT_EQ(vistas.count(u"Linha %1 da discriminação do serviço prestado"_s.arg(k)), 1) << m.nome << " line " << k;
    for (int k = 1; k <= 120; ++k)
        EXPECT_EQ(vistas.count(u"Observação %1 da nota de serviço"_s.arg(k)), 1) << m.nome << " observation " << k;
    EXPECT_FALSE(temTexto(job.pages.front().texts(), u"Linha 160 da discriminação do serviço prestado"_s)) << m.nome;
}

// Only portrait's page numbers are checked here. SimplISS prints its own as "Página 1/1", which
// the family test looks for on a one-page note.
INSTANTIATE_TEST_SUITE_P(
    Membros, PaginasDANFSe,
    ::testing::Values(PaginasDoMembro{"retrato", TnfseProvedor::proNenhum, u"Nota Fiscal de Serviço Eletrônica - NFS-e"_s,
                                      {u"=1 / %1"_s, u"=2 / %1"_s}},
                      PaginasDoMembro{"simpliss", TnfseProvedor::proSimplISS,
                                      u"NOTA FISCAL DE SERVIÇOS ELETRÔNICA - NFS-E"_s, {}},
                      PaginasDoMembro{"issnet", TnfseProvedor::proISSNet, u"Número do Documento"_s, {}}),
    [](const auto &info) { return std::string(info.param.nome); });

// A folder that cannot be made is told with its name, and nothing after the
// failing document is written.
TEST(DANFSe, AFolderThatCannotBeMadeStopsThePdfsWithItsName)
{
    Impressora i;
    // A plain file where a folder would be needed: "sub" cannot be made under it, whatever the
    // rights of the user running the test.
    const QString bloqueio = i.pasta.filePath(u"bloqueio"_s);
    vx::test::writeFile(bloqueio, "um arquivo, não uma pasta");
    i.c.notas = {rpsComItens()};
    i.danfse.SetNomeDocumento(bloqueio + u"/sub/nota.pdf"_s);
    try {
        i.danfse.ImprimirDANFSePDF();
        FAIL() << "no error";
    } catch (const vx::Error &e) {
        // The message names the folder that failed, without the file.
        EXPECT_EQ(e.message(), u"Erro ao gerar PDF. Diretório: %1/sub não pode ser criado"_s.arg(bloqueio))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(bloqueio + u"/sub/nota.pdf"_s));
}

// SimplISS prints its description above the item table in both modes: a long
// one runs on before the items' column titles, and every item follows it.
TEST(DANFSe, SimplISSLongDescriptionComesBeforeTheItemTable)
{
    Impressora i;
    i.c.provedor = TnfseProvedor::proSimplISS;
    i.danfse.Provedor = TnfseProvedor::proSimplISS;
    i.danfse.DetalharServico = true;
    TNFSe n = rpsComItens();
    QStringList linhas;
    for (int k = 1; k <= 90; ++k)
        linhas << u"Linha %1 da discriminação do serviço prestado"_s.arg(k);
    n.Servico.Discriminacao = linhas.join(u'\n');
    i.c.notas.push_back(n);
    const vx::report::Document job = i.danfse.Montar({&i.c.notas.front()});
    // Page and height of the first text holding `t`, in print order.
    const auto onde = [&](const QString &t) {
        for (int p = 0; p < job.pageCount(); ++p)
            for (const vx::report::DisplayItem &item : job.pages[p].items)
                if (item.kind == vx::report::DisplayItem::Kind::Text && item.lines.contains(t))
                    return std::pair{p, item.rect.top() + item.lines.indexOf(t) * item.rect.height() / item.lines.size()};
        // Page -1 stands for not found. The three checks on it below are needed because a missing
        // text would otherwise compare as coming before everything else.
        return std::pair{-1, 0.0};
    };
    const auto ultima = onde(u"Linha 90 da discriminação do serviço prestado"_s);
    const auto titulos = onde(u"Vl.Unitário R$"_s);
    const auto item = onde(u"Guarda de veículos"_s);
    ASSERT_GE(ultima.first, 0);
    ASSERT_GE(titulos.first, 0);
    ASSERT_GE(item.first, 0);
    // Pairs compare by page first and by height only within the same page, so 250 mm on one page
    // comes before 20 mm on the next.
    EXPECT_LT(ultima, titulos);
    EXPECT_LT(titulos, item);
    // Counts the texts on all pages that are exactly this description; each comparison adds 0 or
    // 1. Two are expected, so an item lost at a page break or repeated after it changes the sum.
    int descricoes = 0;
    for (const auto &pagina : job.pages)
        for (const vx::report::DisplayItem &it : pagina.items)
            descricoes += it.kind == vx::report::DisplayItem::Kind::Text && it.text() == u"Análise de sistemas"_s;
    EXPECT_EQ(descricoes, 2);
}
