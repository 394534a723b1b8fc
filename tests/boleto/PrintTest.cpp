/*
 * Prints boletos to PDF, HTML and JPEG and checks the output, for the PDFs mostly by reading them
 * back with outside programs (pdftotext, pdftoppm, zbarimg, qpdf). A golden case goes from its
 * input.json to a run, gets the fields of the printed layouts, is exported, and then its text and
 * symbols are compared with the values of CamposDoBoleto and with the stored golden files. The
 * smaller tests take their runs from umRun and cover file names, refusals, streams and the link
 * between printer and Boleto. The last part covers BoletoFCFR, which fills data sets for a
 * template. A printer has to be linked with setVIVoBoleto before it can print.
 */
#include "boleto/engine/print/BoletoFCFortes.h"
#include "boleto/engine/print/CamposDoBoleto.h"
#include "core/util/VendrixHome.h"
#include "tests/boleto/BoletoDeTeste.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx::boleto;
using namespace Qt::StringLiterals;

namespace {

// VX_BOLETO_TEST_DATA has to be a string literal defined by the build, because QStringLiteral
// takes nothing else.
const QString kDados = QStringLiteral(VX_BOLETO_TEST_DATA) + u"/print"_s;

// The position of a name in the list is the value cast to BolLayOut, so the list must keep the
// order of the enum: "lCarneA5" sits at index 10 and gives BolLayOut(10). For a name that is
// absent or empty, indexOf returns -1, which is raised to 0, the place of lPadrao.
BolLayOut layoutDe(const QString &nome)
{
    static const QStringList nomes{u"lPadrao"_s,     u"lCarne"_s,          u"lFatura"_s,      u"lPadraoEntrega"_s,
                                   u"lReciboTopo"_s, u"lPadraoEntrega2"_s, u"lFaturaDetal"_s, u"lTermica80mm"_s,
                                   u"lPadraoPIX"_s,  u"lPrestaServicos"_s, u"lCarneA5"_s};
    return BolLayOut(std::max<qsizetype>(0, nomes.indexOf(nome)));
}

// A bank logo of the test's own making: a filled box with the bank number.
void criarLogo(const QString &pasta, int numero)
{
    QImage img(240, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(4, 4, 52, 52, QColor(0, 70, 140));
    // Ends the drawing before the image is saved, so the file gets the finished picture.
    p.end();
    // QImage::save does not create folders, and the Logos folder does not exist yet in the
    // temporary directory.
    QDir().mkpath(pasta);
    // The number is padded with zeros to three digits: 237 gives 237.png, 1 gives 001.png.
    img.save(pasta + u"/%1.png"_s.arg(numero, 3, 10, QChar(u'0')));
}

QString ferramenta(const QString &programa, const QStringList &args)
{
    bool ok = false;
    const QString saida = vx::test::runTool(programa, args, &ok);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A failed
    // tool marks the test as failed, and the caller goes on with whatever output there was.
    EXPECT_TRUE(ok) << programa.toStdString() << " falhou";
    return saida;
}

// The title fields only the printed layouts read: instalments, detail lines,
// back page, company logo, extra instructions, discount, competence.
void aplicarCamposDeImpressao(Boleto &b, const QJsonObject &entrada)
{
    const QJsonArray titulos = entrada.value(u"titulos").toArray();
    // Titles are paired with their JSON by index, and the loop ends with the shorter of the two
    // lists.
    for (int i = 0; i < b.quantidadeDeTitulos() && i < titulos.size(); ++i) {
        const QJsonObject o = titulos[i].toObject();
        Titulo &t = b.titulo(i);
        // Without this test an absent key would reach the setter as 0, the result of toInt on a
        // missing value.
        if (o.contains(u"Parcela"))
            t.setParcela(o.value(u"Parcela").toInt());
        if (o.contains(u"TotalParcelas"))
            t.setTotalParcelas(o.value(u"TotalParcelas").toInt());
        // Lines are added after those the title already has; an absent key reads as an empty array
        // and adds nothing.
        for (const QJsonValue &l : o.value(u"Detalhamento").toArray())
            t.Detalhamento << l.toString();
        // The present value is passed as the default, so a field whose key is absent or of another
        // type stays as montarRun left it.
        t.Verso = o.value(u"Verso").toBool(t.Verso);
        t.Competencia = o.value(u"Competencia").toString(t.Competencia);
        t.LocalPagamento = o.value(u"LocalPagamento").toString(t.LocalPagamento);
        t.Instrucao1 = o.value(u"Instrucao1").toString(t.Instrucao1);
        t.Instrucao2 = o.value(u"Instrucao2").toString(t.Instrucao2);
        t.Instrucao3 = o.value(u"Instrucao3").toString(t.Instrucao3);
        if (o.contains(u"ValorDesconto"))
            t.ValorDesconto = vx::Currency::fromDouble(o.value(u"ValorDesconto").toDouble());
        // When the key is present, a text other than "atSim" means atNao; when it is absent, the
        // acceptance stays unchanged.
        if (o.contains(u"Aceite"))
            t.Aceite = o.value(u"Aceite").toString() == u"atSim" ? AceiteTitulo::atSim : AceiteTitulo::atNao;
    }
    const QJsonObject cedente = entrada.value(u"cedente").toObject();
    Cedente &c = b.cedente();
    // Pairs each JSON key with a pointer to the field it fills, so one assignment serves them all.
    // Only the first entry spells out std::pair: it fixes the element type for the bare braces
    // after it. The key is a char16_t pointer there, hence fromUtf16.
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
    // With "paginas" as [[0,1],[2],[]] the result is three pages, the last without a boleto; with
    // no such key, three titles give [[0],[1],[2]]. The indexes count from zero and are used
    // unchecked to reach the titles later.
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

TEST_P(ImpressaoGolden, pdfLidoPorFerramentasDeFora)
{
    // The test parameter is the name of the case's folder, which holds the input and the golden
    // files and also names the artifact.
    const QString pasta = kDados + u'/' + GetParam();
    const QJsonObject entrada = QJsonDocument::fromJson(vx::test::readGoldenFile(pasta + u"/input.json"_s)).object();
    vx::test::RunDeTeste run = vx::test::montarRun(entrada);
    Boleto &b = *run.boleto;
    const QJsonObject opcoes = entrada.value(u"impressao").toObject();
    const QJsonArray emvs = opcoes.value(u"EMV").toArray();
    // The PIX text is set straight on the title, by index; titles beyond the end of the EMV list
    // keep what they have.
    for (int i = 0; i < b.quantidadeDeTitulos() && i < emvs.size(); ++i)
        b.titulo(i).QrCode.emv = emvs[i].toString();
    aplicarCamposDeImpressao(b, entrada);
    const QList<QList<int>> titulosDaPagina = paginasEsperadas(opcoes, b.quantidadeDeTitulos());

    QTemporaryDir tmp;
    BoletoFCFortes fc;
    fc.setVIVoBoleto(&b);
    fc.LayOut = layoutDe(opcoes.value(u"LayOut").toString());
    fc.SoftwareHouse = opcoes.value(u"SoftwareHouse").toString();
    // The logo folder is set in every case but created only when the case asks for a logo, so the
    // others print with a folder that does not exist.
    fc.setDirLogo(tmp.filePath(u"Logos"_s));
    if (opcoes.value(u"logo").toBool())
        criarLogo(tmp.filePath(u"Logos"_s), b.banco().Numero());
    // The name ends in .txt on purpose: the export has to swap the extension and return the .pdf
    // path expected below.
    fc.setNomeArquivo(tmp.filePath(u"boletos.txt"_s));
    const QString pdf = fc.GerarPDF();
    ASSERT_EQ(pdf, tmp.filePath(u"boletos.pdf"_s));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The PDF is kept before its contents are checked, so it can be looked at when a comparison
    // below fails.
    vx::test::writeArtifact(u"boleto"_s, u"print/"_s + GetParam() + u".pdf"_s, f.readAll());

    // One page per title unless the case says which titles each page holds;
    // its texts as pdftotext reads them.
    const QString texto = ferramenta(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    vx::test::compareWithGolden(pasta + u"/texto.txt"_s, texto.toUtf8());
    // pdftotext closes each page with a form feed, so counting them counts the pages.
    EXPECT_EQ(texto.count(u'\f'), titulosDaPagina.size());
    // With -layout the text is padded with spaces to keep its columns. Runs of white space are
    // reduced to one space, so a value can be found whatever the gaps; the instructions go through
    // simplified() for the same reason.
    const QString simples = QString(texto).replace(QRegularExpression(u"\\s+"_s), u" "_s);
    for (int i = 0; i < b.quantidadeDeTitulos(); ++i) {
        const CamposDoBoleto c(fc, b, i);
        for (const QString &esperado :
             {c.LinhaDigitavel(), c.NossoNumero(), b.titulo(i).sacado.NomeSacado, c.LinhaCedente()})
            EXPECT_TRUE(simples.contains(esperado)) << esperado.toStdString();
        for (const QString &instrucao : c.Instrucoes())
            EXPECT_TRUE(simples.contains(instrucao.simplified())) << instrucao.toStdString();
    }

    // Rasterised at 300 dpi, the barcodes give the 44 digits and the QR codes the PIX text.
    const QString prefixo = tmp.filePath(u"pagina"_s);
    ferramenta(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-gray"_s, u"-png"_s, pdf, prefixo});
    QStringList lidos;
    // pdftoppm pads the page number with zeros to an equal width, so sorting by name gives the
    // page order.
    const QStringList paginas = QDir(tmp.path()).entryList({u"pagina*.png"_s}, QDir::Files, QDir::Name);
    // The loop below uses one index for both lists, so a different page count has to stop the test
    // here.
    ASSERT_EQ(paginas.size(), titulosDaPagina.size());
    // The printed line in its groups: 10 + 11 + 11 + 1 + 14 = 47 digits. The single spaces in the
    // pattern match because the page's text has its white space reduced first.
    const QRegularExpression linhaNoTexto(u"\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}"_s);
    const QStringList textosDasPaginas = texto.split(u'\f');
    for (int p = 0; p < paginas.size(); ++p) {
        const QStringList argsZbar{u"-q"_s, u"--set"_s, u"i25.min-length=2"_s, tmp.filePath(paginas[p])};
        // zbarimg ends with an error code when it finds no symbol, so failure is the expected
        // result here. That is why runTool is called directly: ferramenta would report the failure
        // as an error.
        if (titulosDaPagina[p].isEmpty()) {
            // A page without boleto (the mailing back page) has no symbol at all.
            bool leu = true;
            EXPECT_EQ(vx::test::runTool(u"zbarimg"_s, argsZbar, &leu).trimmed(), QString());
            EXPECT_FALSE(leu);
            continue;
        }
        const QString zbar = ferramenta(u"zbarimg"_s, argsZbar);
        QStringList daPagina = zbar.split(u'\n', Qt::SkipEmptyParts);
        // Sorting makes the golden reading independent of the order in which zbarimg reports the
        // symbols of a page; the pages themselves stay in order.
        daPagina.sort();
        lidos << daPagina;
        const QString textoDaPagina = QString(textosDasPaginas.value(p)).replace(QRegularExpression(u"\\s+"_s), u" "_s);
        for (int i : titulosDaPagina[p]) {
            const Titulo &t = b.titulo(i);
            const CamposDoBoleto c(fc, b, i);
            // zbarimg puts the kind of symbol before its content, "I2/5:" for the barcode and
            // "QR-Code:" for the PIX text.
            EXPECT_TRUE(daPagina.contains(u"I2/5:"_s + c.CodigoBarras())) << zbar.toStdString();
            // The thermal slip has no PIX area: its case says so.
            const bool comQr = !t.QrCode.emv.trimmed().isEmpty() && opcoes.value(u"QrCode").toBool(true);
            // Checks both directions: a QR code that is due must be read, and one that is not due
            // must be missing.
            EXPECT_EQ(daPagina.contains(u"QR-Code:"_s + t.QrCode.emv), comQr) << zbar.toStdString();
            // What the tools read goes to the checker, which knows only the FEBRABAN rules:
            // the barcode zbarimg read and the line as printed on that page.
            const QString barras = daPagina.contains(u"I2/5:"_s + c.CodigoBarras()) ? c.CodigoBarras() : QString();
            QString linha;
            // A page can hold the lines of several titles, so the matches are searched for the one
            // that belongs to this title.
            for (auto it = linhaNoTexto.globalMatch(textoDaPagina); it.hasNext();) {
                const QString l = it.next().captured(0);
                if (l == c.LinhaDigitavel())
                    linha = l;
            }
            EXPECT_FALSE(linha.isEmpty()) << "linha digitável do título " << i << " fora da página " << p + 1;
            // With as many pages as titles the page number is enough for the name; otherwise the
            // title number is added, since two titles may share a page.
            const QString nome = titulosDaPagina.size() == b.quantidadeDeTitulos()
                                     ? u"print-%1-%2"_s.arg(GetParam()).arg(p + 1)
                                     : u"print-%1-%2-%3"_s.arg(GetParam()).arg(p + 1).arg(i + 1);
            // The amount goes in cents without a separator: 1234.5 becomes "1234.50" and then
            // "123450".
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
    const QJsonObject entrada =
        QJsonDocument::fromJson(vx::test::readGoldenFile(kDados + u"/padrao-bradesco/input.json"_s)).object();
    vx::test::RunDeTeste run = vx::test::montarRun(entrada);
    // Adds copies of the first title until the list holds `titulos`; a base case that already has
    // more keeps them.
    while (run.boleto->quantidadeDeTitulos() < titulos) {
        // Copied by value before the list grows, so the source does not depend on a reference that
        // adding a title could invalidate.
        Titulo copia = run.boleto->titulo(0);
        Titulo &t = run.boleto->CriarTituloNaLista();
        t = copia;
        // Set after the assignment, which would otherwise overwrite it. The count already includes
        // the new title, so the second one gets 12/A-7 and the third 12/A-8.
        t.NumeroDocumento = u"12/A-%1"_s.arg(run.boleto->quantidadeDeTitulos() + 5);
    }
    return run;
}

struct CasoDeNome
{
    const char *nome;
    QString atribuido; // relative to the temporary folder; "-" leaves it unassigned
    // Expected paths, relative to the temporary folder, or to the program's home when they start
    // with "@home/".
    QString pdf, html;
};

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
        // Sends the default file name into this case's own temporary folder. The variable belongs
        // to the whole process, so it is removed at the end of the case and does not reach the
        // tests that follow.
        qputenv("VENDRIX_HOME", tmp.filePath(u"home"_s).toUtf8());
        auto run = umRun(1);
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        // The spaces have to surround the full path. Passed straight to filePath, the leading ones
        // would land in the middle, after the folder, so the name is trimmed first and the spaces
        // are put back outside.
        if (c.atribuido != u"-")
            fc.setNomeArquivo(c.atribuido.startsWith(u' ') ? u"  "_s + tmp.filePath(c.atribuido.trimmed()) + u"  "_s
                                                            : tmp.filePath(c.atribuido));
        auto esperado = [&](QString n) {
            // mid(5) drops "@home" and keeps the slash: "@home/boleto.pdf" becomes the home path
            // followed by "/boleto.pdf".
            return n.startsWith(u"@home/") ? vx::VendrixHome::path() + n.mid(5) : tmp.filePath(n);
        };
        EXPECT_EQ(fc.GerarPDF(), esperado(c.pdf));
        EXPECT_TRUE(QFile::exists(esperado(c.pdf)));
        EXPECT_EQ(fc.GerarHTML(), esperado(c.html));
        EXPECT_TRUE(QFile::exists(esperado(c.html)));
        // Both exports must leave the filter and the preview setting as they were before the
        // calls.
        EXPECT_EQ(fc.Filtro, BoletoFCFiltro::fiNenhum);
        EXPECT_TRUE(fc.MostrarPreview);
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
    // Index 2 is the third title, whose document number is 12/A-8. The separators and the letter
    // drop out of it, which leaves the suffix _128.
    const QString nome = fc.GerarPDF(2);
    EXPECT_EQ(nome, tmp.filePath(u"lote_128.pdf"_s));
    // The name and the index used for the single export are temporary: afterwards the printer must
    // be back on the batch name and on -1, the value for no single title.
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
    fc.GerarJPG();
    // A missing or unreadable file gives a null image of width 0, so this one check proves that
    // the page exists and was really drawn.
    EXPECT_TRUE(QImage(tmp.filePath(u"lote001.jpeg"_s)).width() > 700);
    EXPECT_TRUE(QFile::exists(tmp.filePath(u"lote002.jpeg"_s)));
    EXPECT_FALSE(QFile::exists(tmp.filePath(u"lote003.jpeg"_s)));
    EXPECT_EQ(fc.NomeArquivo(), tmp.filePath(u"lote"_s));
}

TEST(ImpressaoBase, recusasAntesDeQualquerSaida)
{
    QTemporaryDir tmp;
    auto run = umRun(2);
    struct Caso
    {
        const char *nome;
        // Brings the printer and the Boleto to the state to be refused; executar then makes the
        // call that must raise the message.
        std::function<void(BoletoFCFortes &, Boleto &)> preparar;
        std::function<void(BoletoFCFortes &)> executar;
        QString mensagem;
    };
    QBuffer nenhum;
    const Caso casos[] = {
        {"sem componente", [](BoletoFCFortes &, Boleto &) {}, [](BoletoFCFortes &f) { f.GerarPDF(); },
         u"Componente não está associado a VIVoBoleto"_s},
        {"lista vazia", [](BoletoFCFortes &f, Boleto &b) { f.setVIVoBoleto(&b); b.limparTitulos(); },
         [](BoletoFCFortes &f) { f.GerarPDF(); }, u"Lista de Boletos está vazia"_s},
        {"indice depois do ultimo", [](BoletoFCFortes &f, Boleto &b) { f.setVIVoBoleto(&b); f.setIndiceImprimirIndividual(2); },
         [](BoletoFCFortes &f) { f.GerarPDF(); }, u"O título 3 não está na lista de boletos (a lista tem 2)."_s},
        {"stream fora do PDF",
         [](BoletoFCFortes &f, Boleto &b) { f.setVIVoBoleto(&b); f.Filtro = BoletoFCFiltro::fiHTML; },
         [&nenhum](BoletoFCFortes &f) { nenhum.open(QIODevice::WriteOnly); f.Imprimir(nenhum); nenhum.close(); },
         u"Impressão por Stream apenas para o Filtro PDF."_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh run for each case, because one of them empties the list of titles.
        auto r = umRun(2);
        BoletoFCFortes fc;
        fc.setNomeArquivo(tmp.filePath(u"x.pdf"_s));
        c.preparar(fc, *r.boleto);
        fc.PrinterName = u"Balcao"_s;
        EXPECT_EQ(vx::test::erroDe([&] { c.executar(fc); }), c.mensagem);
        // A refusal must come before the file is created and must leave the printer's settings
        // alone, so the name set just before the call has to survive it.
        EXPECT_FALSE(QFile::exists(tmp.filePath(u"x.pdf"_s)));
        EXPECT_EQ(fc.PrinterName, u"Balcao"_s);
        EXPECT_TRUE(fc.MostrarSetup);
    }
}

TEST(ImpressaoBase, exportacaoQueFalhaNomeiaOArquivo)
{
    QTemporaryDir tmp;
    QFile bloqueio(tmp.filePath(u"bloqueio"_s));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    auto run = umRun(1);
    BoletoFCFortes fc;
    fc.setVIVoBoleto(run.boleto.get());
    // A folder that cannot exist: a file stands in its place.
    fc.setNomeArquivo(tmp.filePath(u"bloqueio/boletos.pdf"_s));
    const QString erro = vx::test::erroDe([&] { fc.GerarPDF(); });
    // The full path has to appear in the message, so the user can tell which file failed. The
    // filter must also return to fiNenhum when the export ends in an error.
    EXPECT_TRUE(erro.contains(tmp.filePath(u"bloqueio/boletos.pdf"_s))) << erro.toStdString();
    EXPECT_EQ(fc.Filtro, BoletoFCFiltro::fiNenhum);
}

TEST(ImpressaoBase, pdfNoFluxoELigacaoNosDoisSentidos)
{
    auto run = umRun(1);
    QByteArray bytes;
    {
        // The inner block destroys the printer while the Boleto lives on, so the check after it
        // can prove that the Boleto's pointer to the printer was cleared.
        BoletoFCFortes fc;
        fc.setVIVoBoleto(run.boleto.get());
        EXPECT_EQ(run.boleto->impressao, &fc);
        fc.Filtro = BoletoFCFiltro::fiHTML;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        // The stream version of GerarPDF produces a PDF even with the filter on HTML, and then
        // gives the filter back. Imprimir with a stream refuses that same filter.
        fc.GerarPDF(buf);
        EXPECT_EQ(fc.Filtro, BoletoFCFiltro::fiHTML);
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
    }
    EXPECT_EQ(run.boleto->impressao, nullptr);
    BoletoFCFortes fc;
    {
        // The opposite order: here the Boleto goes first, and the printer must drop its pointer
        // instead of keeping one to a destroyed object.
        auto outro = umRun(1);
        fc.setVIVoBoleto(outro.boleto.get());
    }
    EXPECT_EQ(fc.VIVoBoleto(), nullptr);
}

TEST(ImpressaoBase, regrasDosCampos)
{
    auto run = umRun(1);
    BoletoFCFortes fc;
    fc.setVIVoBoleto(run.boleto.get());
    fc.setNumCopias(-3);
    EXPECT_EQ(fc.NumCopias(), 0);
    // The four backslashes in the source are two in the text, and both are removed from the end.
    fc.setDirLogo(u"/tmp/Logos\\\\"_s);
    EXPECT_EQ(fc.DirLogo(), u"/tmp/Logos"_s);
    EXPECT_EQ(fc.ArquivoLogo(), u"/tmp/Logos/237.bmp"_s);
    // The length decides the mask: 11 digits take the CPF form and 14 the CNPJ form. Other text
    // comes back unchanged, including a document already masked.
    struct { QString entrada, mascara; } docs[] = {
        {u"52998224725"_s, u"529.982.247-25"_s}, {u"11222333000181"_s, u"11.222.333/0001-81"_s},
        {u"123"_s, u"123"_s}, {u"529.982.247-25"_s, u"529.982.247-25"_s}};
    for (const auto &d : docs)
        EXPECT_EQ(CamposDoBoleto::MascaraCNPJCPF(d.entrada), d.mascara);
    Titulo &t = run.boleto->titulo(0);
    // Created before the title is changed, so the checks also show that the values are read from
    // the title at each call and not stored here.
    const CamposDoBoleto c(fc, *run.boleto, 0);
    t.setValorDocumento(vx::Currency::parseInvariant(u"1234.5").value());
    EXPECT_EQ(c.Valor(), u"1.234,50"_s);
    EXPECT_EQ(c.ValorPix(), u"R$ 1.234,50"_s);
    // A zero amount is blank in Valor, while ValorSempre and ValorPix still print it.
    t.setValorDocumento(vx::Currency());
    EXPECT_EQ(c.Valor(), QString());
    EXPECT_EQ(c.ValorSempre(), u"0,00"_s);
    EXPECT_EQ(c.ValorPix(), u"R$ 0,00"_s);
    t.setVencimento(QDate());
    EXPECT_EQ(c.Vencimento(), QString());
    // A null date is printed as 30/12/1899, day zero of the Delphi date count; Vencimento leaves
    // it blank.
    EXPECT_EQ(c.VencimentoSempre(), u"30/12/1899"_s);
    EXPECT_EQ(c.CodigoBanco(), u"237-2"_s);
    EXPECT_EQ(c.Especie(), u"R$"_s);
    // An address without a guarantor's name prints nothing. Once the name is set, the line
    // appears, with the label DOC.: for the person kind pOutras and the document still masked by
    // its length.
    t.sacado.Avalista.Logradouro = u"Rua Sem Nome"_s;
    EXPECT_EQ(c.LinhaAvalista(), QString());
    EXPECT_EQ(c.EnderecoAvalista(), QString());
    t.sacado.Avalista.NomeAvalista = u"Fiador"_s;
    t.sacado.Avalista.pessoa = Pessoa::pOutras;
    t.sacado.Avalista.CNPJCPF = u"52998224725"_s;
    EXPECT_EQ(c.LinhaAvalista(), u"Fiador - DOC.:  529.982.247-25"_s);
}

} // namespace

// ------------------------------------------------------------------ the template feed

#include "boleto/engine/print/BoletoFCFR.h"

namespace {

TEST(ImpressaoModelo, camposDosConjuntosEEscolhaDoModelo)
{
    BoletoFCFR fr;
    const QStringList banco{u"Numero"_s, u"Digito"_s, u"Nome"_s, u"DirLogo"_s, u"OrientacoesBanco"_s, u"CIP"_s};
    QStringList nomes;
    for (const auto &c : fr.Banco().Campos())
        nomes << c.Nome;
    // Compares names and order together, so moving a field in the bank's set fails as well as
    // removing one. The two sets after it are held by their number of fields, which has to be
    // updated here when a field is added.
    EXPECT_EQ(nomes, banco);
    EXPECT_EQ(fr.Cedente().Campos().size(), 20);
    EXPECT_EQ(fr.Titulo().Campos().size(), 56);
    EXPECT_EQ(fr.Cedente().Campo(u"ResponEmissao"_s)->Tipo, vx::report::TTipoCampoFR::ftInteger);
    EXPECT_EQ(fr.Titulo().Campo(u"Vencimento"_s)->Tipo, vx::report::TTipoCampoFR::ftDateTime);
    EXPECT_EQ(fr.Titulo().Campo(u"Mensagem"_s)->Tamanho, 600);

    QTemporaryDir tmp;
    // This file really exists, so the last case is refused for its being an outside template and
    // not for a wrong path.
    QFile estrangeiro(tmp.filePath(u"Meu.fr3"_s));
    ASSERT_TRUE(estrangeiro.open(QIODevice::WriteOnly));
    estrangeiro.write("<TfrxReport/>");
    estrangeiro.close();
    // An empty `erro` means that loading must succeed. BOLETOPIX.FR3 does, though its folder does
    // not exist: the file name alone picks the built-in template, whatever its case.
    struct { const char *nome; QString arquivo; QString erro; } casos[] = {
        {"vazio", u"  "_s, u"Caminho ou o arquivo de impressão do boleto não assinalado."_s},
        {"embutido em maiusculas", u"/qualquer/BOLETOPIX.FR3"_s, QString()},
        {"desconhecido", u"/nao/existe/Outro.fr3"_s, u"Caminho do arquivo de impressão do boleto \"/nao/existe/Outro.fr3\" inválido."_s},
        {"arquivo do pacote", tmp.filePath(u"Meu.fr3"_s),
         u"O arquivo \"%1\" é um modelo do FastReport, que este programa não lê. Modelos disponíveis: BoletoPIX.fr3."_s.arg(tmp.filePath(u"Meu.fr3"_s))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        fr.FastReportFile = c.arquivo;
        EXPECT_EQ(vx::test::erroDe([&] { fr.CarregaFastReportFile(); }), c.erro);
    }
}

TEST(ImpressaoModelo, pdfComSenhaAbreSoComEla)
{
    QTemporaryDir tmp;
    auto run = umRun(3);
    // Only the second title gets a PIX text, so finding it in the data set shows that index 1
    // picked the right title.
    run.boleto->titulo(1).QrCode.emv = u"00020101021226830014br.gov.bcb.pix"_s;
    BoletoFCFR fr;
    fr.setVIVoBoleto(run.boleto.get());
    fr.FastReportFile = u"BoletoPIX.fr3"_s;
    fr.setIndiceImprimirIndividual(1);
    EXPECT_NO_THROW(fr.PreparedReport());
    EXPECT_EQ(fr.Titulo().RecordCount(), 1);
    EXPECT_EQ(fr.Banco().Texto(u"Numero"_s), u"237"_s);
    EXPECT_EQ(fr.Titulo().Texto(u"EMV"_s), run.boleto->titulo(1).QrCode.emv);
    // Back to -1 so the export takes the three titles again; left at 1, the PDF would have a
    // single page.
    fr.setIndiceImprimirIndividual(-1);
    fr.PdfSenha = u"s3gredo"_s;
    fr.CalcularNomeArquivoPDFIndividual = false;
    fr.setNomeArquivo(tmp.filePath(u"protegido.pdf"_s));
    const QString pdf = fr.GerarPDF();
    vx::test::writeArtifact(u"boleto"_s, u"print/modelo-com-senha.pdf"_s, [&] { QFile f(pdf); f.open(QIODevice::ReadOnly); return f.readAll(); }());
    bool ok = false;
    vx::test::runTool(u"qpdf"_s, {u"--check"_s, pdf}, &ok);
    EXPECT_FALSE(ok);
    // Writes a copy without encryption, so pdftotext can read it without being given the password.
    vx::test::runTool(u"qpdf"_s, {u"--password=s3gredo"_s, u"--decrypt"_s, pdf, tmp.filePath(u"aberto.pdf"_s)}, &ok);
    EXPECT_TRUE(ok);
    const QString texto = vx::test::runTool(u"pdftotext"_s, {tmp.filePath(u"aberto.pdf"_s), u"-"_s});
    EXPECT_EQ(texto.count(u'\f'), 3);
    EXPECT_TRUE(texto.contains(u"Pague esta cobrança com PIX"_s));
}

} // namespace
