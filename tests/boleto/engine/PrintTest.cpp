/*
 * Prints boletos through the drawn layouts of BoletoFCFortes and the templates of BoletoFCFR, then
 * reads the result back, either from the prepared document's pages, bands and cells or from the
 * exported file with pdftotext, pdftoppm, zbarimg and qpdf. The golden cases go from an input.json
 * to a run, a PDF, its text and its symbols; the other tests take a fixture run and change a few
 * fields. Title data is set on the Boleto and print settings on the component, which must be
 * linked with setVIVoBoleto before it can print. The external tools have to be installed for the
 * tests that call them. Files are written to temporary folders, apart from the artifacts kept for
 * inspection.
 */
#include "boleto/engine/print/BoletoFCFortes.h"
#include "boleto/engine/print/CamposDoBoleto.h"
#include "core/util/VendrixHome.h"
#include "tests/boleto/BoletoDeTeste.h"
#include "tests/core/report/ReportTestSupport.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <span>

using namespace vx::boleto;
using namespace Qt::StringLiterals;

namespace {

// Each case is a folder below this one, holding its input.json next to the expected texto.txt and
// leitura.txt.
const QString kDados = QStringLiteral(VX_BOLETO_TEST_DATA) + u"/print"_s;

BolLayOut layoutDe(const QString &nome)
{
    // The position in this list is cast straight to BolLayOut, so the order has to follow the
    // enum: "lCarne" is at index 1 and becomes the enumerator with value 1. A new layout goes in
    // at the place of its enumerator.
    static const QStringList nomes{u"lPadrao"_s,     u"lCarne"_s,          u"lFatura"_s,      u"lPadraoEntrega"_s,
                                   u"lReciboTopo"_s, u"lPadraoEntrega2"_s, u"lFaturaDetal"_s, u"lTermica80mm"_s,
                                   u"lPadraoPIX"_s,  u"lPrestaServicos"_s, u"lCarneA5"_s};
    // indexOf gives -1 for a name that is absent or unknown, and the maximum turns that into 0, so
    // a case without "LayOut" prints the first layout.
    return BolLayOut(std::max<qsizetype>(0, nomes.indexOf(nome)));
}

// A bank logo of the test's own making: a filled box with the bank number.
void criarLogo(const QString &pasta, int numero)
{
    QImage img(240, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(4, 4, 52, 52, QColor(0, 70, 140));
    // Painting has to end before the image is saved, while the painter no longer holds it.
    p.end();
    QDir().mkpath(pasta);
    // The file name is the bank number padded to three places, so bank 1 gives "001.png" and bank
    // 237 gives "237.png".
    img.save(pasta + u"/%1.png"_s.arg(numero, 3, 10, QChar(u'0')));
}

// Runs a tool that is expected to succeed. A failure is recorded but does not stop the caller,
// which goes on with whatever was printed; where a failing exit is the expected result, runTool is
// called directly instead.
QString ferramenta(const QString &programa, const QStringList &args)
{
    bool ok = false;
    const QString saida = vx::test::runTool(programa, args, &ok);
    EXPECT_TRUE(ok) << programa.toStdString() << " falhou";
    return saida;
}

// The title fields only the printed layouts read: instalments, detail lines,
// back page, company logo, extra instructions, discount, competence.
void aplicarCamposDeImpressao(Boleto &b, const QJsonObject &entrada)
{
    // Titles are matched with the JSON entries by position, and the loop ends with the shorter of
    // the two lists.
    const QJsonArray titulos = entrada.value(u"titulos").toArray();
    for (int i = 0; i < b.quantidadeDeTitulos() && i < titulos.size(); ++i) {
        const QJsonObject o = titulos[i].toObject();
        Titulo &t = b.titulo(i);
        // Without the check for the key, toInt would give 0 for an absent entry and overwrite the
        // instalment the run already has. The fields further down get the same effect by passing
        // their current value as the default.
        if (o.contains(u"Parcela"))
            t.setParcela(o.value(u"Parcela").toInt());
        if (o.contains(u"TotalParcelas"))
            t.setTotalParcelas(o.value(u"TotalParcelas").toInt());
        for (const QJsonValue &l : o.value(u"Detalhamento").toArray())
            t.Detalhamento << l.toString();
        t.Verso = o.value(u"Verso").toBool(t.Verso);
        t.Competencia = o.value(u"Competencia").toString(t.Competencia);
        t.LocalPagamento = o.value(u"LocalPagamento").toString(t.LocalPagamento);
        t.Instrucao1 = o.value(u"Instrucao1").toString(t.Instrucao1);
        t.Instrucao2 = o.value(u"Instrucao2").toString(t.Instrucao2);
        t.Instrucao3 = o.value(u"Instrucao3").toString(t.Instrucao3);
        if (o.contains(u"ValorDesconto"))
            t.ValorDesconto = vx::Currency::fromDouble(o.value(u"ValorDesconto").toDouble());
        // When the key is present, anything other than "atSim" counts as atNao, a misspelt value
        // included.
        if (o.contains(u"Aceite"))
            t.Aceite = o.value(u"Aceite").toString() == u"atSim" ? AceiteTitulo::atSim : AceiteTitulo::atNao;
    }
    const QJsonObject cedente = entrada.value(u"cedente").toObject();
    Cedente &c = b.cedente();
    // Pairs each JSON key with the address of the member it fills, so one loop serves all nine
    // fields. The member's own value is the default, and a key that is absent changes nothing.
    for (auto [chave, campo] : {std::pair{u"FantasiaCedente", &c.FantasiaCedente}, {u"Telefone", &c.Telefone},
                                {u"Logradouro", &c.Logradouro}, {u"NumeroRes", &c.NumeroRes},
                                {u"Complemento", &c.Complemento}, {u"Bairro", &c.Bairro}, {u"Cidade", &c.Cidade},
                                {u"UF", &c.UF}, {u"CEP", &c.CEP}})
        *campo = cedente.value(QString::fromUtf16(chave)).toString(*campo);
}

// Which titles each page holds: "paginas" in the case's print options, a
// list of title indexes per page; one title to a page otherwise.
QList<QList<int>> paginasEsperadas(const QJsonObject &opcoes, int titulos)
{
    // Without "paginas", three titles give {0}, {1}, {2}. With it, an entry such as [[0, 1], []]
    // describes a first page with two titles and a second page with none, which the golden test
    // treats as a back page.
    QList<QList<int>> paginas;
    if (!opcoes.contains(u"paginas")) {
        for (int i = 0; i < titulos; ++i)
            paginas.append(QList<int>{i});
        return paginas;
    }
    for (const QJsonValue &p : opcoes.value(u"paginas").toArray()) {
        QList<int> daPagina;
        for (const QJsonValue &i : p.toArray())
            daPagina << i.toInt();
        paginas << daPagina;
    }
    return paginas;
}

class ImpressaoGolden : public ::testing::TestWithParam<QString>
{
};

// One PDF is checked in three ways: its text against texto.txt, its text against the values
// CamposDoBoleto computes, and the symbols read from its raster against leitura.txt. The first and
// last detect any change; the middle one ties the page to the titles, so regenerated golden files
// cannot hide a wrong value.
TEST_P(ImpressaoGolden, pdfLidoPorFerramentasDeFora)
{
    const QString pasta = kDados + u'/' + GetParam();
    const QJsonObject entrada = QJsonDocument::fromJson(vx::test::readGoldenFile(pasta + u"/input.json"_s)).object();
    vx::test::RunDeTeste run = vx::test::montarRun(entrada);
    Boleto &b = *run.boleto;
    const QJsonObject opcoes = entrada.value(u"impressao").toObject();
    // The PIX codes are given by position; a list shorter than the titles leaves the remaining
    // ones as they are.
    const QJsonArray emvs = opcoes.value(u"EMV").toArray();
    for (int i = 0; i < b.quantidadeDeTitulos() && i < emvs.size(); ++i)
        b.titulo(i).QrCode.emv = emvs[i].toString();
    // This comes before the component is linked. With a printing side in the carnê layout linked,
    // setParcela refuses a number above the current total, and the helper assigns the instalment
    // before the total.
    aplicarCamposDeImpressao(b, entrada);
    const QList<QList<int>> titulosDaPagina = paginasEsperadas(opcoes, b.quantidadeDeTitulos());

    QTemporaryDir tmp;
    BoletoFCFortes fc;
    fc.setVIVoBoleto(&b);
    fc.LayOut = layoutDe(opcoes.value(u"LayOut").toString());
    fc.SoftwareHouse = opcoes.value(u"SoftwareHouse").toString();
    // The logo folder is assigned for every case but created only when the case asks for a logo,
    // so the other cases also cover printing with a folder that does not exist.
    fc.setDirLogo(tmp.filePath(u"Logos"_s));
    if (opcoes.value(u"logo").toBool())
        criarLogo(tmp.filePath(u"Logos"_s), b.banco().Numero());
    // The name is given with a .txt extension on purpose: the export has to replace it and return
    // the .pdf path checked below.
    fc.setNomeArquivo(tmp.filePath(u"boletos.txt"_s));
    const QString pdf = fc.GerarPDF();
    ASSERT_EQ(pdf, tmp.filePath(u"boletos.pdf"_s));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The PDF is kept before the comparisons start, so it can be looked at when one of them fails.
    vx::test::writeArtifact(u"boleto"_s, u"print/"_s + GetParam() + u".pdf"_s, f.readAll());

    // One page per title unless the case says which titles each page holds;
    // its texts as pdftotext reads them.
    const QString texto = ferramenta(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    vx::test::compareWithGolden(pasta + u"/texto.txt"_s, texto.toUtf8());
    // pdftotext ends each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(texto.count(u'\f'), titulosDaPagina.size());
    // The -layout option fills the gaps between columns with runs of blanks. Reducing any
    // whitespace to one blank lets a value be found wherever it stands on the page.
    const QString simples = QString(texto).replace(QRegularExpression(u"\\s+"_s), u" "_s);
    for (int i = 0; i < b.quantidadeDeTitulos(); ++i) {
        const CamposDoBoleto c(fc, b, i);
        for (const QString &esperado :
             {c.LinhaDigitavel(), c.NossoNumero(), b.titulo(i).sacado.NomeSacado, c.LinhaCedente()})
            EXPECT_TRUE(simples.contains(esperado)) << esperado.toStdString();
        // Instructions are reduced in the same way before the search, because they may carry line
        // breaks or repeated blanks of their own.
        for (const QString &instrucao : c.Instrucoes())
            EXPECT_TRUE(simples.contains(instrucao.simplified())) << instrucao.toStdString();
    }

    // Rasterised at 300 dpi, the barcodes give the 44 digits and the QR codes the PIX text.
    const QString prefixo = tmp.filePath(u"pagina"_s);
    // Uncompressed grey maps: the same raster, without the time PNG encoding takes.
    ferramenta(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-gray"_s, pdf, prefixo});
    QStringList lidos;
    // pdftoppm pads page numbers to equal length, so sorting by name gives the page order and
    // index p below is page p of the PDF.
    const QStringList paginas = QDir(tmp.path()).entryList({u"pagina*.pgm"_s}, QDir::Files, QDir::Name);
    // This has to stop the test on a mismatch, since the loop uses the same index for the images
    // and for the expected pages.
    ASSERT_EQ(paginas.size(), titulosDaPagina.size());
    // The printed line has 47 digits in the groups 5.5, 5.6, 5.6, 1 and 14. The pattern picks such
    // lines out of the page text whichever title they belong to.
    const QRegularExpression linhaNoTexto(u"\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}"_s);
    const QStringList textosDasPaginas = texto.split(u'\f');
    for (int p = 0; p < paginas.size(); ++p) {
        // A boleto's barcode has 44 digits: a shorter 2 of 5 read is a QR code's pattern seen as bars.
        const QStringList argsZbar{u"-q"_s, u"--set"_s, u"i25.min-length=44"_s, tmp.filePath(paginas[p])};
        if (titulosDaPagina[p].isEmpty()) {
            // A page without boleto (the mailing back page) has no symbol at all.
            bool leu = true;
            // zbarimg ends with a failure code when it finds no symbol, so a failure is what is
            // wanted here. The flag starts as true so that only the tool's result can turn it
            // false.
            EXPECT_EQ(vx::test::runTool(u"zbarimg"_s, argsZbar, &leu).trimmed(), QString());
            EXPECT_FALSE(leu);
            continue;
        }
        const QString zbar = ferramenta(u"zbarimg"_s, argsZbar);
        QStringList daPagina = zbar.split(u'\n', Qt::SkipEmptyParts);
        // Sorting makes the golden file independent of the order in which zbarimg reports the
        // symbols of one page.
        daPagina.sort();
        lidos << daPagina;
        const QString textoDaPagina = QString(textosDasPaginas.value(p)).replace(QRegularExpression(u"\\s+"_s), u" "_s);
        for (int i : titulosDaPagina[p]) {
            const Titulo &t = b.titulo(i);
            const CamposDoBoleto c(fc, b, i);
            // zbarimg writes each symbol as its type, a colon and its content, hence the "I2/5:"
            // prefix here and "QR-Code:" below.
            EXPECT_TRUE(daPagina.contains(u"I2/5:"_s + c.CodigoBarras())) << zbar.toStdString();
            // The thermal slip has no PIX area: its case says so.
            const bool comQr = !t.QrCode.emv.trimmed().isEmpty() && opcoes.value(u"QrCode").toBool(true);
            // Comparing the two flags checks both directions: a PIX code missing from a slip that
            // should have it fails, and so does one printed where the case sets "QrCode" to false.
            EXPECT_EQ(daPagina.contains(u"QR-Code:"_s + t.QrCode.emv), comQr) << zbar.toStdString();
            // What the tools read goes to the checker, which knows only the FEBRABAN rules:
            // the barcode zbarimg read and the line as printed on that page.
            const QString barras = daPagina.contains(u"I2/5:"_s + c.CodigoBarras()) ? c.CodigoBarras() : QString();
            // A page may hold several titles, each with its own line, so only the match equal to
            // this title's line is taken. It stays empty when there is none, and the check after
            // the loop reports the title and the page.
            QString linha;
            for (auto it = linhaNoTexto.globalMatch(textoDaPagina); it.hasNext();) {
                const QString l = it.next().captured(0);
                if (l == c.LinhaDigitavel())
                    linha = l;
            }
            EXPECT_FALSE(linha.isEmpty()) << "linha digitável do título " << i << " fora da página " << p + 1;
            // With as many pages as titles, the case and the page make the name. Otherwise the
            // title number is added, so three slips on page 1 end in -1-1, -1-2 and -1-3 and do
            // not overwrite one another.
            const QString nome = titulosDaPagina.size() == b.quantidadeDeTitulos()
                                     ? u"print-%1-%2"_s.arg(GetParam()).arg(p + 1)
                                     : u"print-%1-%2-%3"_s.arg(GetParam()).arg(p + 1).arg(i + 1);
            // The amount goes out as cents without a separator: 150.00 becomes "15000".
            vx::test::deixarCodigoDeBarras(nome, barras, linha, t.Vencimento(),
                                           t.ValorDocumento().toInvariantString(2).remove(u'.'));
        }
    }
    vx::test::compareWithGolden(pasta + u"/leitura.txt"_s, lidos.join(u'\n').toUtf8() + '\n');
}

VX_GOLDEN_CASES(ImpressaoGolden, kDados, u"*"_s, u"input.json"_s);

// ------------------------------------------------------------------ the printing base

vx::test::RunDeTeste umRun(int titulos)
{
    // Starts from the padrao-bradesco case and copies its first title until the run has the number
    // asked for. A run that already has that many is returned unchanged.
    const QJsonObject entrada =
        QJsonDocument::fromJson(vx::test::readGoldenFile(kDados + u"/padrao-bradesco/input.json"_s)).object();
    vx::test::RunDeTeste run = vx::test::montarRun(entrada);
    while (run.boleto->quantidadeDeTitulos() < titulos) {
        // The first title is copied by value before another is created, because adding to the list
        // may move the titles and leave a reference to the old place.
        Titulo copia = run.boleto->titulo(0);
        Titulo &t = run.boleto->CriarTituloNaLista();
        t = copia;
        // The count already includes the new title, so the second becomes "12/A-7" and the third
        // "12/A-8". Everything else in the copy equals the first title.
        t.NumeroDocumento = u"12/A-%1"_s.arg(run.boleto->quantidadeDeTitulos() + 5);
    }
    return run;
}

struct CasoDeNome
{
    const char *nome;
    QString atribuido; // relative to the temporary folder; "-" leaves it unassigned
    // A leading "@home" stands for the home folder taken from the environment; other names are
    // relative to the temporary folder.
    QString pdf, html;
};

// Both exports derive their name from the one assigned: the extension is replaced by .pdf or
// .html, a path that ends in a slash gets "boleto" as the file name, and blanks around the path
// are dropped.
TEST(ImpressaoBase, nomesDosArquivosExportados)
{
    const CasoDeNome casos[] = {
        {"nunca atribuido vai para a casa do Vendrix", u"-"_s, u"@home/boleto.pdf"_s, u"@home/boleto.html"_s},
        {"extensao trocada", u"Saida/boletos.txt"_s, u"Saida/boletos.pdf"_s, u"Saida/boletos.html"_s},
        {"sem arquivo na pasta", u"Saida/"_s, u"Saida/boleto.pdf"_s, u"Saida/boleto.html"_s},
        {"espacos em volta", u"  Saida/x.pdf  "_s, u"Saida/x.pdf"_s, u"Saida/x.html"_s},
    };
    for (const CasoDeNome &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        // Each pass points the home folder at its own temporary directory before the component is
        // created, so the case that assigns no name writes there and not in the user's real home.
        qputenv("VENDRIX_HOME", tmp.filePath(u"home"_s).toUtf8());
        auto run = umRun(1);
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        // The blanks have to surround the complete path. Joining the folder with the padded
        // relative name would leave them in the middle, where trimming does not reach.
        if (c.atribuido != u"-")
            fc.setNomeArquivo(c.atribuido.startsWith(u' ') ? u"  "_s + tmp.filePath(c.atribuido.trimmed()) + u"  "_s
                                                            : tmp.filePath(c.atribuido));
        auto esperado = [&](QString n) {
            // Dropping the five characters of "@home" keeps the slash, so "@home/boleto.pdf"
            // becomes the home path followed by "/boleto.pdf".
            return n.startsWith(u"@home/") ? vx::VendrixHome::path() + n.mid(5) : tmp.filePath(n);
        };
        EXPECT_EQ(fc.GerarPDF(), esperado(c.pdf));
        EXPECT_TRUE(QFile::exists(esperado(c.pdf)));
        EXPECT_EQ(fc.GerarHTML(), esperado(c.html));
        EXPECT_TRUE(QFile::exists(esperado(c.html)));
        // An export works with a filter and without a preview only while it runs; afterwards the
        // component has to show its initial settings again.
        EXPECT_EQ(fc.Filtro, BoletoFCFiltro::fiNenhum);
        EXPECT_TRUE(fc.MostrarPreview);
        // The variable belongs to the whole process, so it is removed in each pass, before the
        // temporary folder it names is deleted.
        qunsetenv("VENDRIX_HOME");
    }
}

TEST(ImpressaoBase, pdfIndividualTemNomeProprioEVoltaAoNome)
{
    QTemporaryDir tmp;
    auto run = umRun(5);
    BoletoFCFortes fc;
    fc.setVIVoBoleto(run.boleto.get());
    fc.setNomeArquivo(tmp.filePath(u"lote.pdf"_s));
    // The index counts from zero, so 2 is the third title, whose copied document number is
    // "12/A-8". The single form feed and that number below show that only this title was printed.
    const QString nome = fc.GerarPDF(2);
    EXPECT_EQ(nome, tmp.filePath(u"lote_128.pdf"_s));
    // The suffix applies to this one export. The component goes back to the batch name and to
    // index -1, so a following GerarPDF prints the whole list again.
    EXPECT_EQ(fc.NomeArquivo(), tmp.filePath(u"lote.pdf"_s));
    EXPECT_EQ(fc.IndiceImprimirIndividual(), -1);
    const QString texto = vx::test::runTool(u"pdftotext"_s, {nome, u"-"_s});
    EXPECT_EQ(texto.count(u'\f'), 1);
    EXPECT_TRUE(texto.contains(u"12/A-8"_s)) << texto.toStdString();
}

TEST(ImpressaoBase, jpegUmArquivoPorPagina)
{
    QTemporaryDir tmp;
    auto run = umRun(2);
    BoletoFCFortes fc;
    fc.setVIVoBoleto(run.boleto.get());
    fc.setNomeArquivo(tmp.filePath(u"lote"_s));
    // Pages are numbered from 001 after the assigned base name: two titles give lote001 and
    // lote002, and no third file may appear.
    fc.GerarJPG();
    // An image that cannot be loaded has width 0, so this one check covers a missing file, an
    // unreadable one and a raster that is too small.
    EXPECT_TRUE(QImage(tmp.filePath(u"lote001.jpeg"_s)).width() > 700);
    EXPECT_TRUE(QFile::exists(tmp.filePath(u"lote002.jpeg"_s)));
    EXPECT_FALSE(QFile::exists(tmp.filePath(u"lote003.jpeg"_s)));
    EXPECT_EQ(fc.NomeArquivo(), tmp.filePath(u"lote"_s));
}

TEST(ImpressaoBase, recusasAntesDeQualquerSaida)
{
    QTemporaryDir tmp;
    auto run = umRun(2);
    // preparar brings the component to the state that must be refused, and executar makes the call
    // whose message is captured. Keeping them apart means an error in the preparation is not
    // mistaken for the refusal.
    struct Caso
    {
        const char *nome;
        std::function<void(BoletoFCFortes &, Boleto &)> preparar;
        std::function<void(BoletoFCFortes &)> executar;
        QString mensagem;
    };
    // Declared outside the table because the stream case captures it by reference and uses it only
    // when the loop runs it.
    QBuffer nenhum;
    const Caso casos[] = {
        {"sem componente", [](BoletoFCFortes &, Boleto &) {}, [](BoletoFCFortes &f) { f.GerarPDF(); },
         u"Componente não está associado a VIVoBoleto"_s},
        {"lista vazia",
         [](BoletoFCFortes &f, Boleto &b) {
             f.setVIVoBoleto(&b);
             // The list is emptied after linking, so the refusal has to come from the count at
             // print time and not from the moment of the link.
             b.limparTitulos();
         },
         [](BoletoFCFortes &f) { f.GerarPDF(); }, u"Lista de Boletos está vazia"_s},
        {"indice depois do ultimo",
         [](BoletoFCFortes &f, Boleto &b) {
             f.setVIVoBoleto(&b);
             // Index 2 counts from zero and is just past a list of two; the message counts from
             // one and therefore speaks of title 3.
             f.setIndiceImprimirIndividual(2);
         },
         [](BoletoFCFortes &f) { f.GerarPDF(); }, u"O título 3 não está na lista de boletos (a lista tem 2)."_s},
        {"stream fora do PDF",
         [](BoletoFCFortes &f, Boleto &b) {
             f.setVIVoBoleto(&b);
             // Only the PDF filter can be printed into a stream, so another filter with a valid,
             // open buffer is enough to be refused.
             f.Filtro = BoletoFCFiltro::fiHTML;
         },
         [&nenhum](BoletoFCFortes &f) {
             nenhum.open(QIODevice::WriteOnly);
             f.Imprimir(nenhum);
             nenhum.close();
         },
         u"Impressão por Stream apenas para o Filtro PDF."_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto r = umRun(2);
        BoletoFCFortes fc;
        fc.setNomeArquivo(tmp.filePath(u"x.pdf"_s));
        c.preparar(fc, *r.boleto);
        // Given a value of its own so that the checks after the refusal can tell that the printer
        // name was not touched. No output file may exist either, and MostrarSetup must still be
        // true.
        fc.PrinterName = u"Balcao"_s;
        EXPECT_EQ(vx::test::MensagemDoErro([&] { c.executar(fc); }), c.mensagem);
        EXPECT_FALSE(QFile::exists(tmp.filePath(u"x.pdf"_s)));
        EXPECT_EQ(fc.PrinterName, u"Balcao"_s);
        EXPECT_TRUE(fc.MostrarSetup);
    }
}

// The export must fail with a message that contains the full path, and the filter must return to
// fiNenhum on the error path too, or the next export would start with the wrong one.
TEST(ImpressaoBase, exportacaoQueFalhaNomeiaOArquivo)
{
    QTemporaryDir tmp;
    QFile bloqueio(tmp.filePath(u"bloqueio"_s));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    // Opening for writing and closing leaves an empty file on disk, which then blocks the creation
    // of a folder with the same name.
    bloqueio.close();
    auto run = umRun(1);
    BoletoFCFortes fc;
    fc.setVIVoBoleto(run.boleto.get());
    // A folder that cannot exist: a file stands in its place.
    fc.setNomeArquivo(tmp.filePath(u"bloqueio/boletos.pdf"_s));
    const QString erro = vx::test::MensagemDoErro([&] { fc.GerarPDF(); });
    EXPECT_TRUE(erro.contains(tmp.filePath(u"bloqueio/boletos.pdf"_s))) << erro.toStdString();
    EXPECT_EQ(fc.Filtro, BoletoFCFiltro::fiNenhum);
}

TEST(ImpressaoBase, pdfNoFluxoELigacaoNosDoisSentidos)
{
    auto run = umRun(1);
    QByteArray bytes;
    {
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        EXPECT_EQ(run.boleto->impressao, &fc);
        // A filter other than PDF is set first. Unlike Imprimir on a stream, GerarPDF on a stream
        // chooses PDF by itself, and it has to give the earlier filter back.
        fc.Filtro = BoletoFCFiltro::fiHTML;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        fc.GerarPDF(buf);
        EXPECT_EQ(fc.Filtro, BoletoFCFiltro::fiHTML);
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
    }
    // The component was destroyed at the end of the block, and the boleto must have lost its
    // pointer to it; otherwise the next instalment setter would consult a dead object.
    EXPECT_EQ(run.boleto->impressao, nullptr);
    BoletoFCFortes fc;
    {
        // Now the other direction: here the boleto is destroyed first, and the component that
        // outlives it must return a null link.
        auto outro = umRun(1);
        fc.setVIVoBoleto(outro.boleto.get());
    }
    EXPECT_EQ(fc.VIVoBoleto(), nullptr);
}

// Formatting rules with their edges: several fields have one form that is blank for a zero amount
// or a null date and another that always prints something.
TEST(ImpressaoBase, regrasDosCampos)
{
    auto run = umRun(1);
    BoletoFCFortes fc;
    fc.setVIVoBoleto(run.boleto.get());
    fc.setNumCopias(-3);
    EXPECT_EQ(fc.NumCopias(), 0);
    // The text ends in two backslashes, and both are removed, so the folder and the file name are
    // later joined by a single slash.
    fc.setDirLogo(u"/tmp/Logos\\\\"_s);
    EXPECT_EQ(fc.DirLogo(), u"/tmp/Logos"_s);
    EXPECT_EQ(fc.ArquivoLogo(), u"/tmp/Logos/237.bmp"_s);
    // The mask follows the number of digits: 11 give a CPF and 14 a CNPJ. "123" fits neither and
    // is returned unchanged, and a number that is already masked is not masked twice.
    struct { QString entrada, mascara; } docs[] = {
        {u"52998224725"_s, u"529.982.247-25"_s}, {u"11222333000181"_s, u"11.222.333/0001-81"_s},
        {u"123"_s, u"123"_s}, {u"529.982.247-25"_s, u"529.982.247-25"_s}};
    for (const auto &d : docs)
        EXPECT_EQ(CamposDoBoleto::MascaraCNPJCPF(d.entrada), d.mascara);
    Titulo &t = run.boleto->titulo(0);
    // Built once, before the title is changed. The results below follow each later change, so the
    // object reads the title when asked and does not keep a copy of its values.
    const CamposDoBoleto c(fc, *run.boleto, 0);
    t.setValorDocumento(vx::Currency::parseInvariant(u"1234.5").value());
    EXPECT_EQ(c.Valor(), u"1.234,50"_s);
    EXPECT_EQ(c.ValorPix(), u"R$ 1.234,50"_s);
    t.setValorDocumento(vx::Currency());
    // A zero amount is blank in Valor, while ValorSempre and ValorPix print "0,00".
    EXPECT_EQ(c.Valor(), QString());
    EXPECT_EQ(c.ValorSempre(), u"0,00"_s);
    EXPECT_EQ(c.ValorPix(), u"R$ 0,00"_s);
    t.setVencimento(QDate());
    EXPECT_EQ(c.Vencimento(), QString());
    // 30/12/1899 is day zero of the Delphi date type, which is how the form that always prints
    // shows a date that is not set.
    EXPECT_EQ(c.VencimentoSempre(), u"30/12/1899"_s);
    EXPECT_EQ(c.CodigoBanco(), u"237-2"_s);
    EXPECT_EQ(c.Especie(), u"R$"_s);
    t.sacado.Avalista.Logradouro = u"Rua Sem Nome"_s;
    // The guarantor's name decides: with only a street filled in, both the line and the address
    // remain empty.
    EXPECT_EQ(c.LinhaAvalista(), QString());
    EXPECT_EQ(c.EnderecoAvalista(), QString());
    t.sacado.Avalista.NomeAvalista = u"Fiador"_s;
    t.sacado.Avalista.pessoa = Pessoa::pOutras;
    t.sacado.Avalista.CNPJCPF = u"52998224725"_s;
    // A person of kind pOutras gets the label "DOC.:", yet the number is still masked by its
    // length, so eleven digits look like a CPF.
    EXPECT_EQ(c.LinhaAvalista(), u"Fiador - DOC.:  529.982.247-25"_s);
}

} // namespace

// ------------------------------------------------------------------ the template feed

#include "boleto/engine/print/BoletoFCFR.h"

namespace {

TEST(ImpressaoModelo, camposDosConjuntosEEscolhaDoModelo)
{
    // No boleto is linked, so the fields must exist from construction on, before there is any
    // data.
    BoletoFCFR fr;
    const QStringList banco{u"Numero"_s, u"Digito"_s, u"Nome"_s, u"DirLogo"_s, u"OrientacoesBanco"_s, u"CIP"_s};
    QStringList nomes;
    for (const auto &c : fr.Banco().Campos())
        nomes << c.Nome;
    EXPECT_EQ(nomes, banco);
    EXPECT_EQ(fr.Cedente().Campos().size(), 20);
    EXPECT_EQ(fr.Titulo().Campos().size(), 56);
    EXPECT_EQ(fr.Cedente().Campo(u"ResponEmissao"_s)->Tipo, vx::report::TTipoCampoFR::ftInteger);
    EXPECT_EQ(fr.Titulo().Campo(u"Vencimento"_s)->Tipo, vx::report::TTipoCampoFR::ftDateTime);
    EXPECT_EQ(fr.Titulo().Campo(u"Mensagem"_s)->Tamanho, 600);

    QTemporaryDir tmp;
    // The text stops inside a tag, which makes it invalid XML while it still begins like a
    // template.
    const QByteArray quebrado = "<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMemoView Name=\"M\"";
    QFile estrangeiro(tmp.filePath(u"Meu.fr3"_s));
    ASSERT_TRUE(estrangeiro.open(QIODevice::WriteOnly));
    estrangeiro.write(quebrado);
    estrangeiro.close();
    // The reader's own message is taken first and reused in the expected texts, so the test checks
    // how the error is passed on and not its wording.
    const QString doLeitor =
        vx::test::MensagemDoErro([&] { vx::nfse::fr::TModeloFR::Ler(quebrado); });
    // An empty message here would make the last case expect success, so the test stops instead.
    ASSERT_FALSE(doLeitor.isEmpty());
    // The built-in template is found by file name alone, in any letter case and below a folder
    // that does not exist. Any other path has to exist. An error in a file is wrapped with its
    // path, while an error in template text given directly is passed on unchanged, since there is
    // no path to name.
    struct
    {
        const char *nome;
        QString arquivo;
        QString erro;
    } casos[] = {
        {"vazio", u"  "_s, u"Caminho ou o arquivo de impressão do boleto não assinalado."_s},
        {"embutido em maiusculas", u"/qualquer/BOLETOPIX.FR3"_s, QString()},
        {"desconhecido", u"/nao/existe/Outro.fr3"_s,
         u"Caminho do arquivo de impressão do boleto \"/nao/existe/Outro.fr3\" inválido."_s},
        {"arquivo quebrado", tmp.filePath(u"Meu.fr3"_s),
         u"O arquivo de impressão do boleto \"%1\" não é um modelo válido: %2"_s.arg(tmp.filePath(u"Meu.fr3"_s),
                                                                                   doLeitor)},
        {"texto quebrado", QString::fromUtf8(quebrado), doLeitor},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        fr.FastReportFile = c.arquivo;
        EXPECT_EQ(vx::test::MensagemDoErro([&] { fr.CarregaFastReportFile(); }), c.erro);
    }
}

// A PIX code as a bank sends it, its CRC checked by an outside reader.
constexpr const char *kEmvDoBanco = "00020101021226830014br.gov.bcb.pix2561qrpix.exemplo.com.br/v2/cobv/9d36b84fc70b478fb95c12729b90ca255204000053039865406150.005802BR5921MERCADO SAO JOAO LTDA6008CAMPINAS62070503***63040ED2";

// A code whose CRC does not match its text prints a QR code no payer's app
// takes: refused before anything is drawn, naming the title; on every
// printer and on the template.
TEST(ImpressaoModelo, CodigoPixComCrcErradoERecusadoAntesDeImprimir)
{
    QTemporaryDir tmp;
    struct Caso
    {
        const char *nome;
        QString emv;
        bool recusado;
    };
    const QString certo = QString::fromLatin1(kEmvDoBanco);
    // The last four characters are the checksum over the text before them. Its hexadecimal letters
    // may be in lower case. Changing the amount without recalculating it is refused, and so is a
    // code cut by eight characters, which loses the identifier and length of the checksum field as
    // well as its value.
    const Caso casos[] = {
        {"crc certo", certo, false},
        {"crc trocado", certo.left(certo.size() - 4) + u"B1C2"_s, true},
        {"crc em minúsculas", certo.left(certo.size() - 4) + certo.right(4).toLower(), false},
        {"texto mudado", QString(certo).replace(u"150.00"_s, u"151.00"_s), true},
        {"sem o campo do crc", certo.left(certo.size() - 8), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto run = umRun(3);
        run.boleto->titulo(1).NumeroDocumento = u"NF55"_s;
        // Only the second of three titles gets the code, so one bad title has to stop the whole
        // print, including the titles before it.
        run.boleto->titulo(1).QrCode.emv = c.emv;
        BoletoFCFR fr;
        fr.setVIVoBoleto(run.boleto.get());
        fr.FastReportFile = u"BoletoPIX.fr3"_s;
        const QString erro = vx::test::MensagemDoErro([&] { fr.PreparedReport(); });
        // For the accepted codes this only requires that the error is not about the checksum. That
        // a print is really produced is checked by the PDF further down.
        EXPECT_EQ(erro.contains(u"CRC errado"_s), c.recusado) << erro.toStdString();
        if (c.recusado)
            EXPECT_TRUE(erro.contains(u"NF55"_s)) << erro.toStdString();
        BoletoFCFortes fortes;
        fortes.setVIVoBoleto(run.boleto.get());
        fortes.setNomeArquivo(tmp.filePath(QString::fromUtf8(c.nome) + u".pdf"_s));
        QString pdf;
        const QString erroDoPdf = vx::test::MensagemDoErro([&] { pdf = fortes.GerarPDF(); });
        EXPECT_EQ(erroDoPdf.contains(u"CRC errado"_s), c.recusado) << erroDoPdf.toStdString();
        // After a refusal pdf was not assigned and stays empty; for an accepted code the path must
        // be set and the file must exist.
        EXPECT_EQ(!pdf.isEmpty() && QFileInfo::exists(pdf), !c.recusado);
    }
}

// A shop's own template, written here by hand: a data band over "Titulo"
// whose memos read the three datasets, and the picture that carries the
// PIX code.
QByteArray modeloDaLoja()
{
    // Fields are written as [Dataset."Field"], with quotes and angle brackets escaped because the
    // text sits in an XML attribute. StartNewPage puts each title on its own page. The two
    // pictures carry no data binding: the test expects them to be filled by their names,
    // ImgEmvQrcode and Logo_1.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<TfrxReport Version=\"6.0\"><TfrxReportPage Name=\"Pagina\" PaperWidth=\"210\" PaperHeight=\"297\" "
           "LeftMargin=\"10\" TopMargin=\"10\" RightMargin=\"10\" BottomMargin=\"10\">"
           "<TfrxMasterData Name=\"Boletos\" Top=\"20\" Width=\"718\" Height=\"200\" DataSetName=\"Titulo\" "
           "StartNewPage=\"True\">"
           "<TfrxMemoView Name=\"MemoBanco\" Width=\"400\" Height=\"18\" "
           "Text=\"Banco [Banco.&quot;Numero&quot;]-[Banco.&quot;Digito&quot;] da loja\"/>"
           "<TfrxMemoView Name=\"MemoCedente\" Top=\"20\" Width=\"600\" Height=\"18\" "
           "Text=\"Beneficiario: [Cedente.&quot;Nome&quot;]\"/>"
           "<TfrxMemoView Name=\"MemoNosso\" Top=\"40\" Width=\"600\" Height=\"18\" "
           "Text=\"Nosso numero guardado [Titulo.&quot;NossoNumero&quot;] documento "
           "[Titulo.&quot;NumeroDocumento&quot;]\"/>"
           "<TfrxMemoView Name=\"MemoPagador\" Top=\"60\" Width=\"600\" Height=\"18\" "
           "Text=\"Pagador: [UpperCase(&lt;Titulo.&quot;Sacado_NomeSacado&quot;&gt;)]\"/>"
           "<TfrxPictureView Name=\"ImgEmvQrcode\" Left=\"500\" Top=\"80\" Width=\"110\" Height=\"110\"/>"
           "<TfrxPictureView Name=\"Logo_1\" Left=\"420\" Width=\"80\" Height=\"30\"/>"
           "</TfrxMasterData></TfrxReportPage></TfrxReport>";
}

TEST(ImpressaoModelo, modeloDaLojaComoArquivoEComoTextoSaiEmPdf)
{
    QTemporaryDir tmp;
    QImage logoDoBanco(60, 20, QImage::Format_RGB32);
    logoDoBanco.fill(Qt::darkRed);
    // The logo is found by the bank number of the run, so the file has to be called 237.png and
    // lie in the folder later given to setDirLogo.
    ASSERT_TRUE(logoDoBanco.save(tmp.filePath(u"237.png"_s)));
    const QString arquivo = tmp.filePath(u"MeuBoleto.FR3"_s);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The stream closes at the end of this block, so the whole template is on disk before the
        // component opens it.
        f.write(modeloDaLoja());
    }
    struct
    {
        const char *nome;
        QString modelo;
        // What CarregaFastReportFile should return: true when the template came from a file, false
        // when the property held the template text itself.
        bool deArquivo;
    } casos[] = {{"arquivo", arquivo, true}, {"texto", QString::fromUtf8(modeloDaLoja()), false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto run = umRun(3);
        // Only the middle title has a PIX code, so a picture left over from one row would show up
        // on the next page.
        run.boleto->titulo(1).QrCode.emv = QString::fromLatin1(kEmvDoBanco);
        BoletoFCFR fr;
        fr.setVIVoBoleto(run.boleto.get());
        fr.setDirLogo(tmp.path());
        fr.FastReportFile = c.modelo;
        EXPECT_EQ(fr.CarregaFastReportFile(), c.deArquivo);

        const vx::report::Document doc = fr.PreparedReport();
        // The three pages are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(doc.pageCount(), 3);
        // The PIX code only on the page of the title that has one.
        for (int p = 0; p < 3; ++p) {
            int barras = 0;
            // Each comparison adds 0 or 1, so the sum counts the QR pictures with this name on the
            // page: one on the second page, none on the others.
            for (const auto &it : doc.pages[p].items)
                barras += it.control == u"ImgEmvQrcode" && it.kind == vx::report::DisplayItem::Kind::Bars;
            EXPECT_EQ(barras, p == 1 ? 1 : 0) << p;
            // The bank's logo from the logo folder, on every page.
            int logos = 0;
            for (const auto &it : doc.pages[p].items)
                logos += it.control == u"Logo_1" && it.kind == vx::report::DisplayItem::Kind::Image;
            EXPECT_EQ(logos, 1) << p;
        }

        fr.PdfSenha = u"loja"_s;
        fr.CalcularNomeArquivoPDFIndividual = false;
        fr.setNomeArquivo(tmp.filePath(QString::fromUtf8(c.nome) + u".pdf"_s));
        const QString pdf = fr.GerarPDF();
        bool ok = false;
        // The export is protected by a password, so qpdf first writes an open copy for the tools
        // below. The second case writes over the copy of the first.
        vx::test::runTool(u"qpdf"_s, {u"--password=loja"_s, u"--decrypt"_s, pdf, tmp.filePath(u"aberto.pdf"_s)}, &ok);
        ASSERT_TRUE(ok);
        const QString texto = vx::test::runTool(u"pdftotext"_s, {tmp.filePath(u"aberto.pdf"_s), u"-"_s});
        EXPECT_EQ(texto.count(u'\f'), 3);
        const QStringList paginas = texto.split(u'\f');
        for (int i = 0; i < 3; ++i) {
            const Titulo &t = run.boleto->titulo(i);
            // The expected text is built from the dataset, so it would agree even with a wrong
            // bank; the separate check for "237" after the loop fixes the value.
            EXPECT_TRUE(paginas[i].contains(u"Banco %1-%2 da loja"_s.arg(fr.Banco().Texto(u"Numero"_s),
                                                                          fr.Banco().Texto(u"Digito"_s))))
                << paginas[i].toStdString();
            EXPECT_TRUE(paginas[i].contains(u"Beneficiario: "_s + run.boleto->cedente().Nome)) << paginas[i].toStdString();
            EXPECT_TRUE(paginas[i].contains(u"Nosso numero guardado %1 documento %2"_s.arg(t.NossoNumero(),
                                                                                             t.NumeroDocumento)))
                << paginas[i].toStdString();
            EXPECT_TRUE(paginas[i].contains(u"Pagador: "_s + t.sacado.NomeSacado.toUpper())) << paginas[i].toStdString();
        }
        EXPECT_EQ(fr.Banco().Texto(u"Numero"_s), u"237"_s);
        // Rasterised, the second page's QR code gives the title's PIX text back.
        const QString prefixo = tmp.filePath(QString::fromUtf8(c.nome) + u"-pagina"_s);
        // Only page 2 is rasterised, the one with the PIX code, which is why exactly one image may
        // exist. The prefix starts with the case name, so images left by the other case do not
        // match.
        vx::test::runTool(u"pdftoppm"_s, {u"-r"_s, u"200"_s, u"-gray"_s, u"-f"_s, u"2"_s, u"-l"_s, u"2"_s,
                                          tmp.filePath(u"aberto.pdf"_s), prefixo}, &ok);
        ASSERT_TRUE(ok);
        const QStringList imagens =
            QDir(tmp.path()).entryList({QString::fromUtf8(c.nome) + u"-pagina*.pgm"_s}, QDir::Files);
        ASSERT_EQ(imagens.size(), 1);
        // With --raw the symbol type is left out of the output. Turning off the other symbologies
        // keeps patterns in the page from being read as bar codes.
        const QString lido = vx::test::runTool(u"zbarimg"_s, {u"-q"_s, u"--raw"_s, u"--set"_s, u"*.disable"_s,
                                                              u"--set"_s, u"qrcode.enable"_s,
                                                              tmp.filePath(imagens.first())}, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(lido.trimmed(), QString::fromLatin1(kEmvDoBanco));
    }
}

TEST(ImpressaoModelo, pdfComSenhaAbreSoComEla)
{
    QTemporaryDir tmp;
    auto run = umRun(3);
    run.boleto->titulo(1).QrCode.emv = QString::fromLatin1(kEmvDoBanco);
    BoletoFCFR fr;
    fr.setVIVoBoleto(run.boleto.get());
    fr.FastReportFile = u"BoletoPIX.fr3"_s;
    // With one title chosen, the dataset holds a single record, and that record is at row 0
    // although the title has index 1 in the boleto.
    fr.setIndiceImprimirIndividual(1);
    EXPECT_NO_THROW(fr.PreparedReport());
    EXPECT_EQ(fr.Titulo().RecordCount(), 1);
    EXPECT_EQ(fr.Banco().Texto(u"Numero"_s), u"237"_s);
    EXPECT_EQ(fr.Titulo().Texto(u"EMV"_s), run.boleto->titulo(1).QrCode.emv);
    // Back to -1, so the PDF below contains all three titles again, as the form feed count at the
    // end expects.
    fr.setIndiceImprimirIndividual(-1);
    fr.PdfSenha = u"s3gredo"_s;
    fr.CalcularNomeArquivoPDFIndividual = false;
    fr.setNomeArquivo(tmp.filePath(u"protegido.pdf"_s));
    const QString pdf = fr.GerarPDF();
    vx::test::writeArtifact(u"boleto"_s, u"print/modelo-com-senha.pdf"_s, [&] {
        QFile f(pdf);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    bool ok = false;
    // Without the password the check has to fail, which shows that the file really is protected.
    // The next call, with the password, shows that the content itself is sound.
    vx::test::runTool(u"qpdf"_s, {u"--check"_s, pdf}, &ok);
    EXPECT_FALSE(ok);
    vx::test::runTool(u"qpdf"_s, {u"--password=s3gredo"_s, u"--decrypt"_s, pdf, tmp.filePath(u"aberto.pdf"_s)}, &ok);
    EXPECT_TRUE(ok);
    const QString texto = vx::test::runTool(u"pdftotext"_s, {tmp.filePath(u"aberto.pdf"_s), u"-"_s});
    EXPECT_EQ(texto.count(u'\f'), 3);
    EXPECT_TRUE(texto.contains(u"Pague esta cobrança com PIX"_s));
}

} // namespace

// ------------------------------------------------------------------ the other layouts

vx::test::RunDeTeste runDoCaso(const QString &caso, int titulos)
{
    return vx::test::runDoCasoDeImpressao(caso, titulos);
}

// The titles (data rows) each prepared page holds, in order.
QList<QList<int>> titulosPorPagina(const vx::report::Document &doc)
{
    // Collects the distinct data rows of each page's bands. A negative row is not a title, and one
    // title may place several bands, so rows 0, 0, 1 give {0, 1}. A back page repeats its title's
    // row as a page of its own.
    QList<QList<int>> paginas;
    for (const vx::report::DisplayPage &p : doc.pages) {
        QList<int> linhas;
        for (const vx::report::BandPlacement &b : p.bands)
            if (b.row >= 0 && !linhas.contains(b.row))
                linhas << b.row;
        paginas << linhas;
    }
    return paginas;
}

struct CasoDePaginas
{
    const char *nome;
    BolLayOut layout;
    int titulos;
    int verso;      // index of the title with a back page, -1 none
    double margens; // the component's four margins
    QList<QList<int>> paginas;
    QSizeF papel;
};

// Checks how many titles share a page, in which order, and on what paper, from the prepared
// document without exporting it.
TEST(ImpressaoLayouts, paginasDeCadaLayout)
{
    const QSizeF a4(210, 297);
    // Seven carnê slips fill pages of 3, 3 and 1. With margins of 40 only two fit, while the
    // receipt-on-top layout keeps two per page whatever the margins. A back page follows directly
    // after its title, so a second title with one gives {0}, {1}, {1}, {2}.
    const CasoDePaginas casos[] = {
        {"carnê: três por página", BolLayOut::lCarne, 7, -1, 0, {{0, 1, 2}, {3, 4, 5}, {6}}, a4},
        {"recibo no topo: dois por página", BolLayOut::lReciboTopo, 3, -1, 0, {{0, 1}, {2}}, a4},
        {"recibo no topo ignora as margens", BolLayOut::lReciboTopo, 3, -1, 40, {{0, 1}, {2}}, a4},
        {"fatura detalhada sem verso", BolLayOut::lFaturaDetal, 3, -1, 0, {{0}, {1}, {2}}, a4},
        {"fatura detalhada com verso no segundo", BolLayOut::lFaturaDetal, 3, 1, 0, {{0}, {1}, {1}, {2}}, a4},
        {"serviços", BolLayOut::lPrestaServicos, 2, -1, 0, {{0}, {1}}, a4},
        {"térmica 80 mm atravessada", BolLayOut::lTermica80mm, 2, -1, 0, {{0}, {1}}, QSizeF(270, 80)},
        {"carnê A5 deitado", BolLayOut::lCarneA5, 2, -1, 0, {{0}, {1}}, QSizeF(210, 148)},
        {"carnê com margens grandes: dois por página", BolLayOut::lCarne, 3, -1, 40, {{0, 1}, {2}}, a4},
    };
    for (const CasoDePaginas &c : casos) {
        SCOPED_TRACE(c.nome);
        auto run = runDoCaso(u"padrao-bradesco"_s, c.titulos);
        if (c.verso >= 0)
            run.boleto->titulo(c.verso).Verso = true;
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        fc.LayOut = c.layout;
        fc.MargemSuperior = fc.MargemInferior = fc.MargemEsquerda = fc.MargemDireita = c.margens;
        const vx::report::Document doc = fc.Preparar();
        EXPECT_EQ(titulosPorPagina(doc), c.paginas);
        ASSERT_FALSE(doc.pages.isEmpty());
        EXPECT_NEAR(doc.pages[0].sizeMm.width(), c.papel.width(), 0.5);
        EXPECT_NEAR(doc.pages[0].sizeMm.height(), c.papel.height(), 0.5);
        if (c.verso >= 0) {
            // In this layout each title before it takes one page, so the back page is one past the
            // title's index: title 1 is on page 1 and its back on page 2.
            const auto &costas = doc.pages[c.verso + 1];
            // The back page holds its own band and nothing else, neither a slip nor a header.
            ASSERT_EQ(costas.bands.size(), 1);
            EXPECT_EQ(costas.bands[0].name, u"rlVerso"_s);
            EXPECT_TRUE(costas.findText(u"Para uso dos Correios"_s));
        }
    }
}

// The text a named cell printed on the first page ("" when it printed nothing).
QString textoDaCelula(const vx::report::Document &doc, const QString &nome, int pagina = 0)
{
    // A page that does not exist is read as an empty one, so the answer is then empty text and not
    // an invalid access. Lines are joined and blanks reduced, which makes the result independent
    // of where the cell wraps.
    for (const vx::report::DisplayItem &i : doc.pages.value(pagina).items)
        if (i.control == nome && i.kind == vx::report::DisplayItem::Kind::Text)
            return i.lines.join(u' ').simplified();
    return {};
}

struct CasoDeCelula
{
    const char *nome;
    QString caso; // the fixture the run starts from
    BolLayOut layout;
    std::function<void(Boleto &)> ajuste;
    QString celula, esperado;
    int pagina = 0;
    bool noFim = false; // the cell ends with the text expected (the standard messages come first)
};

// Each case changes one thing in a fixture run, prepares one layout and reads one named cell,
// mostly where two layouts treat the same field differently.
TEST(ImpressaoLayouts, celulasComRegrasProprias)
{
    const QString bb = u"padrao-bb-pix-e-logo"_s, bradesco = u"padrao-bradesco"_s;
    // Builds an adjustment that sets the instalment and then the total. It runs before the
    // component is linked, so instalment 2 is accepted before the total of 12 is known.
    const auto parcela = [](int n, int total) {
        return [n, total](Boleto &b) {
            b.titulo(0).setParcela(n);
            b.titulo(0).setTotalParcelas(total);
        };
    };
    const auto nada = [](Boleto &) {};
    // The variation is read as a number, so "019" prints "17/19" and "AB" prints "17/0"; for the
    // other bank the wallet stands alone. A cleared processing date prints day zero on the
    // receipt-on-top layout but the current day on the full page, and the fixed 10/02/2025 means
    // that the run's date is set and not taken from the machine's clock.
    const CasoDeCelula casos[] = {
        {"carnê: parcela", bb, BolLayOut::lCarne, parcela(2, 12), u"txtParcela"_s, u"002 /"_s},
        {"carnê: total de parcelas", bb, BolLayOut::lCarne, parcela(2, 12), u"txtTotPar"_s, u"012"_s},
        {"térmica: parcela", bb, BolLayOut::lTermica80mm, parcela(3, 3), u"lTertxtParcela"_s, u"003 /"_s},
        {"recibo no topo: carteira com variação no BB", bb, BolLayOut::lReciboTopo,
         [](Boleto &b) { b.cedente().Modalidade = u"019"_s; }, u"txtCarteiraRecTop1"_s, u"17/19"_s},
        {"recibo no topo: variação não numérica vale 0", bb, BolLayOut::lReciboTopo,
         [](Boleto &b) { b.cedente().Modalidade = u"AB"_s; }, u"txtCarteiraRecTop1"_s, u"17/0"_s},
        {"recibo no topo: outro banco só a carteira", bradesco, BolLayOut::lReciboTopo,
         [](Boleto &b) { b.cedente().Modalidade = u"019"_s; }, u"txtCarteiraRecTop1"_s, u"09"_s},
        {"recibo no topo: processamento zerado fica no dia zero", bb, BolLayOut::lReciboTopo,
         [](Boleto &b) { b.titulo(0).DataProcessamento = QDateTime(); }, u"txtDataProcessamentoRecTop1"_s,
         u"30/12/1899"_s},
        {"página inteira: processamento zerado é hoje", bb, BolLayOut::lPadrao,
         [](Boleto &b) { b.titulo(0).DataProcessamento = QDateTime(); }, u"txtDataProcessamento2"_s, u"10/02/2025"_s},
        {"carnê A5: aceite do título, não do banco", bb, BolLayOut::lCarneA5,
         [](Boleto &b) { b.titulo(0).Aceite = AceiteTitulo::atNao; }, u"txtAceite2CA5"_s, u"N"_s},
        {"carnê A5: aceite sim", bb, BolLayOut::lCarneA5, [](Boleto &b) { b.titulo(0).Aceite = AceiteTitulo::atSim; },
         u"txtAceite2CA5"_s, u"S"_s},
        {"serviços: desconto zero fica vazio", bb, BolLayOut::lPrestaServicos, nada, u"txtDescontoTopServicos"_s, {}},
        {"serviços: desconto", bb, BolLayOut::lPrestaServicos,
         [](Boleto &b) { b.titulo(0).ValorDesconto = vx::Currency::parseInvariant(u"12.5").value(); },
         u"txtDescontoTopServicos"_s, u"12,50"_s},
        {"serviços: instruções extras sem a vazia", bb, BolLayOut::lPrestaServicos,
         [](Boleto &b) {
             // The second instruction is left out, and the first and third must follow each other
             // without a gap. The message lines are printed before them in the same cell, so only
             // the end of the text is compared.
             b.titulo(0).Mensagem = QStringList{u"Linha da mensagem"_s};
             b.titulo(0).Instrucao1 = u"Primeira extra"_s;
             b.titulo(0).Instrucao3 = u"Terceira extra"_s;
         },
         u"txtInstrucoesServicos"_s, u"Primeira extra Terceira extra"_s, 0, true},
        {"fatura detalhada: detalhamento vazio", bb, BolLayOut::lFaturaDetal, nada, u"txtDetalhamento"_s, {}},
        {"fatura detalhada: detalhamento", bb, BolLayOut::lFaturaDetal,
         [](Boleto &b) { b.titulo(0).Detalhamento = QStringList{u"Item 1"_s, u"Item 2"_s}; }, u"txtDetalhamento"_s,
         u"Item 1 Item 2"_s},
        {"fatura detalhada: valor com R$ mesmo zerado", bb, BolLayOut::lFaturaDetal,
         [](Boleto &b) { b.titulo(0).setValorDocumento(vx::Currency()); }, u"txtValorDocumentoTopDet"_s, u"R$ 0,00"_s},
        {"térmica: o canhoto do segundo título tem o beneficiário", bb, BolLayOut::lTermica80mm,
         [](Boleto &b) {
             b.cedente().Logradouro = u"Avenida Brasil"_s;
             b.cedente().Cidade = u"Campinas"_s;
             // The right side of an assignment is evaluated first, so the copy is complete before
             // the list grows. The new title prints on the second page, which is why the case
             // looks at page 1.
             b.CriarTituloNaLista() = Titulo(b.titulo(0));
         },
         u"lTerMemoCedente"_s, u"Mercado São João Ltda - CNPJ: 11.222.333/0001-81 Avenida Brasil Campinas"_s, 1},
    };
    for (const CasoDeCelula &c : casos) {
        SCOPED_TRACE(c.nome);
        auto run = runDoCaso(c.caso, 1);
        // The adjustment is applied before the component is linked and the document prepared, so
        // the layout sees the final data.
        c.ajuste(*run.boleto);
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        fc.LayOut = c.layout;
        const QString texto = textoDaCelula(fc.Preparar(), c.celula, c.pagina);
        if (c.noFim)
            EXPECT_TRUE(texto.endsWith(c.esperado)) << texto.toStdString();
        else
            EXPECT_EQ(texto.toStdString(), c.esperado.toStdString());
    }
}

const vx::report::DisplayItem *itemDaCelula(const vx::report::Document &doc, const QString &nome)
{
    // The pointer returned refers to an item inside doc, so the caller has to keep the document in
    // a variable for as long as it uses the item.
    for (const vx::report::DisplayItem &i : doc.pages.value(0).items)
        if (i.control == nome)
            return &i;
    return nullptr;
}

TEST(ImpressaoLayouts, faturaDetalhadaReduzOProprioEndereco)
{
    // Only the street differs between the two runs. A short address prints at 9 points, and the
    // long one goes down to 8.
    struct
    {
        QString logradouro;
        double pontos;
    } casos[] = {{u"Rua A"_s, 9}, {u"Avenida Governador Pedro de Toledo, Conjunto Comercial Jardim"_s, 8}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.logradouro.toStdString());
        auto run = runDoCaso(u"padrao-bb-pix-e-logo"_s, 1);
        Cedente &d = run.boleto->cedente();
        d.Logradouro = c.logradouro;
        d.NumeroRes = u"1500"_s;
        d.Bairro = u"Centro"_s;
        d.Cidade = u"Campinas"_s;
        d.UF = u"SP"_s;
        d.CEP = u"13010-100"_s;
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        fc.LayOut = BolLayOut::lFaturaDetal;
        const vx::report::Document doc = fc.Preparar();
        const vx::report::DisplayItem *endereco = itemDaCelula(doc, u"txtEndCedenteRecPagDet"_s);
        ASSERT_TRUE(endereco);
        EXPECT_DOUBLE_EQ(endereco->font.pointSizeF(), c.pontos);
        // The receipt-on-top layout keeps its own address at 7 points.
        fc.LayOut = BolLayOut::lReciboTopo;
        // The same component is prepared again after the layout changed. The font size must come
        // from the new layout, not from the reduction made for the invoice.
        const vx::report::Document topo = fc.Preparar();
        const vx::report::DisplayItem *outro = itemDaCelula(topo, u"txtEndCedenteRecTop1"_s);
        ASSERT_TRUE(outro);
        EXPECT_DOUBLE_EQ(outro->font.pointSizeF(), 7);
    }
}

TEST(ImpressaoLayouts, celulaCIPSoNasCobrancasBradesco)
{
    // For three layouts the bank decides whether the cell appears. The other two ignore it: the A5
    // carnê shows the cell for the bank that otherwise lacks it, and the services layout omits it
    // even for the bank that otherwise has it.
    struct
    {
        const char *nome;
        QString caso;
        BolLayOut layout;
        bool cip;
    } casos[] = {
        {"carnê BB", u"padrao-bb-pix-e-logo"_s, BolLayOut::lCarne, false},
        {"carnê Bradesco", u"padrao-bradesco"_s, BolLayOut::lCarne, true},
        {"recibo no topo BB", u"padrao-bb-pix-e-logo"_s, BolLayOut::lReciboTopo, false},
        {"recibo no topo Bradesco", u"padrao-bradesco"_s, BolLayOut::lReciboTopo, true},
        {"fatura detalhada BB", u"padrao-bb-pix-e-logo"_s, BolLayOut::lFaturaDetal, false},
        {"fatura detalhada Bradesco", u"padrao-bradesco"_s, BolLayOut::lFaturaDetal, true},
        {"carnê A5 mostra sempre", u"padrao-bb-pix-e-logo"_s, BolLayOut::lCarneA5, true},
        {"serviços não tem", u"padrao-bradesco"_s, BolLayOut::lPrestaServicos, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        auto run = runDoCaso(c.caso, 1);
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        fc.LayOut = c.layout;
        const vx::report::Document doc = fc.Preparar();
        // findText returns null when the page lacks the text, so one comparison covers both the
        // cases that need the label and those that must not have it.
        EXPECT_EQ(doc.pages[0].findText(u"CIP"_s) != nullptr, c.cip);
    }
}

namespace {

// The height a band took on the first page; -1 when it is not there.
double alturaDaBanda(const vx::report::Document &doc, const QString &nome)
{
    // The value -1 cannot be a real height, so the caller can tell a missing band from a flat one.
    for (const vx::report::BandPlacement &b : doc.pages.value(0).bands)
        if (b.name == nome)
            return b.height;
    return -1;
}

// Another scale than the screen's shrinks (or grows) the bands by the new
// scale over the screen's pixels per inch; without the switch, or with no
// scale, the layout keeps its own size.
TEST(ImpressaoLayouts, escalaPropriaSobreADaTela)
{
    const QScreen *tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    const double ppp = tela->logicalDotsPerInch();
    // The scale is a whole number, so the factor is computed from the truncated value: at 96
    // points per inch the half is 48 / 96 = 0.5, at 101 it is 50 / 101 and not exactly one half.
    const struct
    {
        const char *regra;
        bool alterar;
        int escala;
        double fator;
    } casos[] = {
        {"sem a troca", false, int(ppp / 2), 1.0},
        {"metade dos pontos por polegada da tela", true, int(ppp / 2), int(ppp / 2) / ppp},
        {"a escala da tela", true, int(ppp), int(ppp) / ppp},
        {"escala zero ignorada", true, 0, 1.0},
    };
    auto run = runDoCaso(u"padrao-bradesco"_s, 1);
    // Filled by the first case, which leaves the scale alone; the others are measured against it,
    // so that case has to stay first in the table.
    double normal = -1;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        fc.AlterarEscalaPadrao = c.alterar;
        fc.NovaEscala = c.escala;
        const double altura = alturaDaBanda(fc.Preparar(), u"RLBand2"_s);
        if (normal < 0)
            normal = altura;
        // Stops when the band was not found. Otherwise -1 would be compared with a multiple of -1,
        // and the case could pass.
        ASSERT_GT(altura, 0);
        EXPECT_NEAR(altura, normal * c.fator, 0.01);
    }
    // The ratios alone would still hold if the layout changed its size, so the unscaled height is
    // also fixed as a number.
    EXPECT_NEAR(normal, 109.3, 0.5);
}

} // namespace

namespace {

// The template's datasets field by field, as the template interface lists
// them: name, type and size, in order.
struct CampoEsperado
{
    const char *nome;
    vx::report::TTipoCampoFR tipo;
    int tamanho;
};

// Compares by position, so a field inserted in the middle shifts and fails everything after it.
// The count is checked first because the loop indexes both lists, and the trace names the dataset
// the failure belongs to.
void conferirCampos(const QList<vx::report::TCampoFR> &campos, std::span<const CampoEsperado> esperados, const char *conjunto)
{
    SCOPED_TRACE(conjunto);
    ASSERT_EQ(campos.size(), qsizetype(esperados.size()));
    for (size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(campos[qsizetype(i)].Nome, QLatin1String(esperados[i].nome)) << i;
        EXPECT_EQ(campos[qsizetype(i)].Tipo, esperados[i].tipo) << esperados[i].nome;
        EXPECT_EQ(campos[qsizetype(i)].Tamanho, esperados[i].tamanho) << esperados[i].nome;
    }
}

TEST(ImpressaoModelo, camposDoCedenteEDoTituloComoOModeloOsLe)
{
    // One-letter names for the four field types keep the tables below one short line per field.
    constexpr auto S = vx::report::TTipoCampoFR::ftString, I = vx::report::TTipoCampoFR::ftInteger,
                   D = vx::report::TTipoCampoFR::ftDateTime, F = vx::report::TTipoCampoFR::ftFloat;
    const CampoEsperado cedente[] = {
        {"Nome", S, 100},
        {"CodigoCedente", S, 20},
        {"CodigoTransmissao", S, 20},
        {"Agencia", S, 5},
        {"AgenciaDigito", S, 2},
        {"Conta", S, 20},
        {"ContaDigito", S, 2},
        {"Modalidade", S, 20},
        {"Convenio", S, 20},
        {"ResponEmissao", I, 0},
        {"CNPJCPF", S, 18},
        {"TipoInscricao", I, 0},
        {"Logradouro", S, 100},
        {"NumeroRes", S, 10},
        {"Complemento", S, 100},
        {"Bairro", S, 100},
        {"Cidade", S, 100},
        {"UF", S, 2},
        {"CEP", S, 9},
        {"Telefone", S, 15},
    };
    // Integers and dates have size 0 and the money amounts 18, but PercentualMulta is a float with
    // size 0. Templates find fields by these exact names, so a renamed one would break the
    // templates that use it.
    const CampoEsperado titulo[] = {
        {"NossoNum", S, 100},
        {"CodCedente", S, 100},
        {"CodBarras", S, 100},
        {"LinhaDigitavel", S, 100},
        {"TipoDoc", S, 10},
        {"Vencimento", D, 0},
        {"DataDocumento", D, 0},
        {"NumeroDocumento", S, 20},
        {"TotalParcelas", I, 0},
        {"Parcela", I, 0},
        {"EspecieDoc", S, 10},
        {"EspecieMod", S, 10},
        {"UsoBanco", S, 4},
        {"Aceite", S, 3},
        {"DataProcessamento", D, 0},
        {"NossoNumero", S, 20},
        {"Carteira", S, 20},
        {"ValorDocumento", F, 18},
        {"LocalPagamento", S, 100},
        {"ValorMoraJuros", F, 18},
        {"ValorDesconto", F, 18},
        {"ValorAbatimento", F, 18},
        {"DataMoraJuros", D, 0},
        {"DataDesconto", D, 0},
        {"DataAbatimento", D, 0},
        {"DataProtesto", D, 0},
        {"PercentualMulta", F, 0},
        {"Mensagem", S, 600},
        {"OcorrenciaOriginal", I, 0},
        {"Instrucao1", S, 300},
        {"Instrucao2", S, 300},
        {"Instrucao3", S, 300},
        {"TextoLivre", S, 2000},
        {"Asbace", S, 40},
        {"EMV", S, 500},
        {"ArquivoLogoEmp", S, 300},
        {"Sacado_NomeSacado", S, 100},
        {"Sacado_CNPJCPF", S, 18},
        {"Sacado_Logradouro", S, 100},
        {"Sacado_Complemento", S, 100},
        {"Sacado_Numero", S, 10},
        {"Sacado_Bairro", S, 100},
        {"Sacado_Cidade", S, 100},
        {"Sacado_UF", S, 2},
        {"Sacado_CEP", S, 9},
        {"Sacado_Fone", S, 100},
        {"Sacado_Avalista", S, 100},
        {"Sacado_Avalista_Nome", S, 100},
        {"Sacado_Avalista_CNPJCPF", S, 18},
        {"Sacado_Avalista_Logradouro", S, 100},
        {"Sacado_Avalista_Numero", S, 10},
        {"Sacado_Avalista_Complemento", S, 100},
        {"Sacado_Avalista_Bairro", S, 100},
        {"Sacado_Avalista_Cidade", S, 100},
        {"Sacado_Avalista_UF", S, 2},
        {"Sacado_Avalista_CEP", S, 9},
    };
    BoletoFCFR fr;
    conferirCampos(fr.Cedente().Campos(), cedente, "Cedente");
    conferirCampos(fr.Titulo().Campos(), titulo, "Titulo");
}

// Their values for a fixture run: what the bank rules print, as stored
// where the interface says so, the mora rounded to four places.
TEST(ImpressaoModelo, valoresDosConjuntosParaUmTitulo)
{
    auto run = runDoCaso(u"padrao-bradesco"_s, 2);
    Boleto &b = *run.boleto;
    // A value with more decimals than are kept, so that the rounding to 1.2346 is visible in the
    // table below.
    b.titulo(1).ValorMoraJuros = 1.234567;
    BoletoFCFR fr;
    fr.setVIVoBoleto(&b);
    fr.FastReportFile = u"BoletoPIX.fr3"_s;
    // Preparing the report is what fills the datasets, so it has to come before any value or
    // record count is read.
    EXPECT_NO_THROW(fr.PreparedReport());
    const Titulo &t = b.titulo(1);
    const QString barras = b.banco().MontarCodigoBarras(t);
    // The bank and beneficiary are read at row 0 and the title mostly at row 1, the second one.
    // Composed fields are compared with what the bank's own methods return for the same title.
    // TipoDoc is "CNPJ: " although the payer's number is a CPF, so it does not describe the payer.
    const struct
    {
        const vx::report::TDataSetFR &conjunto;
        const char *campo;
        int linha;
        QVariant esperado;
    } casos[] = {
        {fr.Banco(), "Numero", 0, u"237"_s},
        {fr.Banco(), "Digito", 0, u"2"_s},
        {fr.Cedente(), "Nome", 0, b.cedente().Nome},
        {fr.Cedente(), "CodigoCedente", 0, b.banco().MontarCampoCodigoCedente(b.titulo(0))},
        {fr.Cedente(), "CNPJCPF", 0, b.cedente().CNPJCPF()},
        {fr.Cedente(), "TipoInscricao", 0, 1},
        {fr.Titulo(), "NossoNum", 1, b.banco().MontarCampoNossoNumero(t)},
        {fr.Titulo(), "CodBarras", 1, barras},
        {fr.Titulo(), "LinhaDigitavel", 1, b.banco().MontarLinhaDigitavel(barras, t)},
        {fr.Titulo(), "TipoDoc", 1, u"CNPJ: "_s},
        {fr.Titulo(), "NumeroDocumento", 1, t.NumeroDocumento},
        {fr.Titulo(), "Aceite", 1, u"N"_s},
        {fr.Titulo(), "ValorDocumento", 1, 300.0},
        {fr.Titulo(), "ValorMoraJuros", 1, 1.2346},
        {fr.Titulo(), "Sacado_NomeSacado", 1, t.sacado.NomeSacado},
        {fr.Titulo(), "Sacado_CNPJCPF", 1, u"529.982.247-25"_s},
        {fr.Titulo(), "Asbace", 1, QString()},
    };
    // Row 1 is read below, so the test ends here if the second title did not reach the dataset.
    ASSERT_EQ(fr.Titulo().RecordCount(), 2);
    for (const auto &c : casos) {
        const QVariant v = c.conjunto.Valor(QLatin1String(c.campo), c.linha);
        // Floating point values are compared with a tolerance. The rest goes through text, which
        // lets the integer 1 and plain strings share one comparison.
        if (c.esperado.typeId() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), c.esperado.toDouble(), 1e-9) << c.campo;
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.campo;
    }
    EXPECT_EQ(fr.Titulo().Valor(u"Vencimento"_s, 1).toDate(), t.Vencimento());
    EXPECT_TRUE(fr.Titulo().Texto(u"Mensagem"_s, 0).contains(u"Não receber após o vencimento"_s))
        << fr.Titulo().Texto(u"Mensagem"_s, 0).toStdString();
}

} // namespace

// The template's Asbace field: the check key of a bank whose row offers it
// to templates, empty for every other bank (a key bank included).
TEST(ImpressaoModelo, chaveAsbaceSoDoBancoQueAOferece)
{
    // oferece says whether templates get the key. The second case is a bank that has a key but
    // does not offer it, so having one must not be enough to fill the field.
    struct Caso
    {
        const char *pasta;
        bool oferece;
    };
    for (const Caso &c : {Caso{"banestes-240-carteiras", true}, Caso{"brb-400-chave-e-instrucoes", false},
                          Caso{"bradesco-400-tipo1", false}}) {
        SCOPED_TRACE(c.pasta);
        const QJsonObject entrada = QJsonDocument::fromJson(vx::test::readGoldenFile(
                                                                u"" VX_BOLETO_TEST_DATA "/"_s + QString::fromLatin1(c.pasta) + u"/input.json"_s))
                                        .object();
        auto run = vx::test::montarRun(entrada);
        BoletoFCFR fr;
        fr.setVIVoBoleto(run.boleto.get());
        fr.FastReportFile = u"BoletoPIX.fr3"_s;
        ASSERT_NO_THROW(fr.PreparedReport());
        // One record for each title, checked before the loop reads the rows by title index.
        ASSERT_EQ(fr.Titulo().RecordCount(), run.boleto->quantidadeDeTitulos());
        for (int i = 0; i < run.boleto->quantidadeDeTitulos(); ++i) {
            const QString codigo = run.boleto->banco().MontarCodigoBarras(run.boleto->titulo(i));
            // The expected key is the barcode from its twentieth digit to the end, that is, 44 -
            // 19 = 25 digits, the free field of the FEBRABAN barcode. It is taken from each
            // title's own code, so a key repeated from another row would fail wherever the codes
            // differ.
            EXPECT_EQ(fr.Titulo().Texto(u"Asbace"_s, i), c.oferece ? codigo.mid(19) : QString());
        }
    }
}
