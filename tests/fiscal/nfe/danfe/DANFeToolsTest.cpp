// Independent readers over the PDFs the prints write: poppler's pdftotext,
// pdfinfo, pdffonts and pdftoppm, and zbarimg over the pages pdftoppm
// renders. The documents stay in the artifacts (danfe/) as a gallery.
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/danfe/LeiturasDoPdf.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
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

// Hands back the tool's whole text, from which the tests pick fields by name with CampoDoPdfinfo.
// A failed run is recorded but does not stop the test, so the caller may go on with an empty text.
QString pdfinfo(const QString &file)
{
    bool ok = false;
    const QString out = runTool(u"pdfinfo"_s, {file}, &ok);
    EXPECT_TRUE(ok) << file.toStdString();
    return out;
}

// pdftotext ends every page with a form feed.
QStringList paginasEmTexto(const QString &file, int paginas)
{
    bool ok = false;
    // The "-" sends the text to standard output. The -layout option keeps the columns of a printed
    // row on one text line, which the item pattern of the long document relies on: it wants the
    // code and the description side by side.
    QStringList out = runTool(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s}, &ok).split(u'\f');
    EXPECT_TRUE(ok);
    // Three pages give three form feeds and so four pieces; the last one, blank, is not a page and
    // would upset the count below.
    if (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    EXPECT_EQ(out.size(), paginas);
    // The shortfall is already recorded above. Blank pages fill the list up so that callers can
    // index it up to paginas - 1 without running off its end.
    while (out.size() < paginas)
        out << QString();
    return out;
}

enum class Faixa { PaginaInteira, TercoDeCima };

// The barcodes zbarimg finds on each page that pdftoppm renders, one list per
// page. A long document is read in the top third of each page only, where its
// header carries the key: rasterising every full page of it costs a minute on
// a busy machine, and the barcode is looked for in the header anyway.
QList<QStringList> codigosPorPagina(const QString &file, int paginas, Faixa faixa = Faixa::PaginaInteira)
{
    // The rendered pages live only as long as this call: the folder goes with the variable, and
    // what is returned is the text read from them.
    QTemporaryDir dir;
    bool ok = false;
    QStringList args{u"-r"_s, u"200"_s, u"-gray"_s, u"-png"_s};
    // The crop is given in pixels, so these figures hold only with the 200 dpi set above: 780 of
    // 2339 rows is the top third over the full width of 1654. Another resolution needs them worked
    // out anew.
    if (faixa == Faixa::TercoDeCima) // A4 at 200 dpi is 1654 x 2339 pixels
        args << u"-x"_s << u"0"_s << u"-y"_s << u"0"_s << u"-W"_s << u"1654"_s << u"-H"_s << u"780"_s;
    // The options come first, then the PDF and the prefix of the images; pdftoppm adds the page
    // number and ".png" to that prefix.
    runTool(u"pdftoppm"_s, args << file << dir.filePath(u"p"_s), &ok, 300000);
    EXPECT_TRUE(ok);
    QList<QStringList> out;
    // pdftoppm pads the page numbers to one width (p-01.png to p-17.png in a document of 17
    // pages), so the order by name is the page order and entry i of the result is page i + 1.
    const QStringList imagens = QDir(dir.path()).entryList({u"p-*.png"_s}, QDir::Files, QDir::Name);
    EXPECT_EQ(imagens.size(), paginas);
    for (const QString &img : imagens) {
        // zbarimg prints one line per symbol, its kind before the data, as in "CODE-128:3526…". It
        // also reports failure when an image has no barcode, so ok is not tested here: such a page
        // gives an empty list, which the callers' checks for a key then catch.
        const QString saida = runTool(u"zbarimg"_s, {u"-q"_s, dir.filePath(img)}, &ok);
        out << saida.split(u'\n', Qt::SkipEmptyParts);
    }
    return out;
}

// Gives each test its own component and print, already linked. The print keeps company with the
// component by address, so componente is declared before danfe and outlives it.
class Artefatos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        danfe.SetVIVoNFe(&componente);
        danfe.SetPathPDF(PastaDosPdfs());
        // Comes back as both the Author and the Creator of the PDF in the test of the long
        // document.
        danfe.Sistema = u"Vendrix"_s;
        danfe.Usuario = u"caixa1"_s;
    }
    vx::test::ScopedHome home;
    RelogioFixo relogio;
    ComponenteDeTeste componente;
    TVIVoNFeDANFeRL danfe;
};

// Follows one long document through its page breaks: the header and the key must be on each page,
// the boxes that belong to the first page must not come again, and each of the 990 items must be
// printed exactly once.
TEST_F(Artefatos, NotaDe990ItensEmPDF)
{
    TNFe &n = componente.AdicionarNota();
    preencherNFe(n, 990, 990);
    // Switched on so that the box can be looked for on the first page and found missing on the
    // following ones.
    danfe.ExibeDadosISSQN = true;
    // The bar is the line-break mark of the test component (Quebra). The check below looks only
    // for the words after it, which stand on one line.
    n.InfAdic.infCpl = u"Pedido 4471 | Entrega em três volumes"_s;
    danfe.ImprimirDANFEPDF(&n);
    const QString arquivo = danfe.ArquivoPDF();
    ASSERT_TRUE(QFile::exists(arquivo));
    QFile::copy(arquivo, PastaDosPdfs() + u"/galeria-990-itens.pdf"_s);

    const QString info = pdfinfo(arquivo);
    const int paginas = CampoDoPdfinfo(info, u"Pages"_s).toInt();
    // The page count drives the loops below, so the test stops here if it is wrong; a missing
    // field would read as 0. Fifteen pages means at most 66 items a page on average.
    ASSERT_GE(paginas, 15);
    EXPECT_EQ(CampoDoPdfinfo(info, u"Title"_s), u"DANFE - Nota fiscal nº 000.000.990"_s);
    EXPECT_EQ(CampoDoPdfinfo(info, u"Author"_s), u"Vendrix"_s);
    EXPECT_EQ(CampoDoPdfinfo(info, u"Creator"_s), u"Vendrix"_s);
    // Only the beginning is compared, up to the label of the total, so the amount itself is left
    // out. The label says CNPJ although the consumer's number is a CPF of 11 digits.
    EXPECT_TRUE(CampoDoPdfinfo(info, u"Keywords"_s).startsWith(u"Número:000.000.990; Data de emissão: 16/03/2026; "
                                                      u"Destinatário: José da Silva; CNPJ: 12345678909; Valor total: "_s))
        << CampoDoPdfinfo(info, u"Keywords"_s).toStdString();

    const QStringList textos = paginasEmTexto(arquivo, paginas);
    // The key is looked for in two forms: grouped as printed in the text of the page, and as bare
    // digits in the barcode.
    const QString chave = vx::dfe::FormatarChaveAcesso(chaveDe(n));
    QMap<QString, int> vezes;
    // With the multiline option "^" matches at the start of each text line and not just of the
    // page. The pattern takes a six-digit code and the number at the end of its description, so
    // headings and totals do not count as items.
    const QRegularExpression codigo(u"^\\s*(\\d{6})\\s+Item de estoque número (\\d+)\\b"_s,
                                    QRegularExpression::MultilineOption);
    for (int i = 0; i < paginas; ++i) {
        const QString &t = textos[i];
        EXPECT_TRUE(t.contains(u"DANFE"_s)) << "page " << i + 1;
        EXPECT_TRUE(t.contains(chave)) << "page " << i + 1;
        // The sheet number must agree with the page's real position and with the count pdfinfo
        // gave, as in "fl. 2/17" on the second of 17. The closing \b keeps a total of 17 from
        // being met by 170.
        const QRegularExpression folha(u"fl\\.\\s*%1\\s*/\\s*%2\\b"_s.arg(i + 1).arg(paginas));
        EXPECT_TRUE(folha.match(t).hasMatch()) << "page " << i + 1;
        // A continuation page has the header and the product table under its own heading; the
        // recipient, ISSQN and additional-data boxes stay on the first page.
        if (i > 0) {
            EXPECT_TRUE(t.contains(u"CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"_s)) << "page " << i + 1;
            EXPECT_FALSE(t.contains(u"CÁLCULO DO ISSQN"_s)) << "page " << i + 1;
            EXPECT_FALSE(t.contains(u"DADOS ADICIONAIS"_s)) << "page " << i + 1;
            EXPECT_FALSE(t.contains(u"DESTINATÁRIO / REMETENTE"_s)) << "page " << i + 1;
        } else {
            EXPECT_TRUE(t.contains(u"CÁLCULO DO ISSQN"_s));
            EXPECT_TRUE(t.contains(u"DADOS ADICIONAIS"_s));
            EXPECT_TRUE(t.contains(u"Entrega em três volumes"_s));
        }
        for (auto m = codigo.globalMatch(t); m.hasNext();) {
            const auto r = m.next();
            // Compared as numbers, since the code is padded and the description is not: "000123"
            // and "123" are both 123. A difference would mean that two rows had run into each
            // other.
            EXPECT_EQ(r.captured(1).toInt(), r.captured(2).toInt()) << "code and description of one row";
            ++vezes[r.captured(1)];
        }
    }
    // The two checks work together. 990 distinct codes rule out strays, and a count of 1 for each
    // code from 000001 to 000990 rules out a row lost or repeated at a page break; a code never
    // seen counts as 0.
    EXPECT_EQ(vezes.size(), 990);
    for (int i = 1; i <= 990; ++i)
        EXPECT_EQ(vezes.value(QString::number(i).rightJustified(6, u'0')), 1) << "item " << i;

    const QList<QStringList> codigos = codigosPorPagina(arquivo, paginas, Faixa::TercoDeCima);
    for (int i = 0; i < codigos.size(); ++i)
        EXPECT_TRUE(codigos[i].contains(u"CODE-128:"_s + chaveDe(n))) << "page " << i + 1 << ": "
                                                                       << codigos[i].join(u' ').toStdString();
}

// In this contingency the page carries two barcodes, the access key and the contingency data, and
// both must be readable by an outside tool.
TEST_F(Artefatos, ContingenciaFSDA)
{
    TNFe &n = componente.AdicionarNota();
    preencherNFe(n, 4321, 5); // the contingency data then end in 7, not in the 0 of remainders 0 and 1
    n.Ide.tpEmis = TVIVoTipoEmissao::teFSDA;
    // Takes back the status of 100 that the fixture gives, so the document is printed as one
    // without authorisation.
    n.procNFe.cStat = 0;
    n.Ide.dhCont = QDateTime(QDate(2026, 3, 16), QTime(8, 0));
    n.Ide.xJust = u"Falha de comunicação com a SEFAZ"_s;
    danfe.SetNomeDocumento(u"danfe-fsda.pdf"_s);
    danfe.ImprimirDANFEPDF(&n);
    // Worked out from the same document that was printed, after its emission type was changed,
    // because that type is part of the data. The length adds up as state 2, type 1, recipient 14,
    // total 14, the two tax flags 1 each, day 2 and check digit 1: 36.
    const QString dados = componente.GerarChaveContingencia(n);
    ASSERT_EQ(dados.size(), 36);
    // The whole page is read here, not just its top third, since the second barcode need not be in
    // the header band.
    const QList<QStringList> codigos = codigosPorPagina(danfe.ArquivoPDF(), 1);
    ASSERT_EQ(codigos.size(), 1);
    EXPECT_TRUE(codigos[0].contains(u"CODE-128:"_s + chaveDe(n))) << codigos[0].join(u' ').toStdString();
    EXPECT_TRUE(codigos[0].contains(u"CODE-128:"_s + dados)) << codigos[0].join(u' ').toStdString();
    const QString texto = paginasEmTexto(danfe.ArquivoPDF(), 1).first();
    EXPECT_TRUE(texto.contains(vx::dfe::FormatarChaveAcesso(dados)));
    EXPECT_TRUE(texto.contains(u"DANFE em Contingência - Impresso em decorrência de problemas técnicos"_s));
}

TEST_F(Artefatos, EventosEInutilizacaoEmPDF)
{
    TNFe &n = componente.AdicionarNota();
    preencherNFe(n, 1234, 2);
    // Adds a registered event for the document to the component and returns it for its own
    // details. Each reference is used up before the next call, so nothing depends on earlier
    // references surviving another New().
    auto novo = [&](vx::dfe::TVIVoTipoEvento tipo, const QString &codigo) -> vx::dfe::TInfEventoCollectionItem & {
        auto &e = componente.Eventos.New();
        e.InfEvento.tpEvento = tipo;
        e.InfEvento.chNFe = chaveDe(n);
        e.InfEvento.nSeqEvento = 1;
        // "ID", the six digits of the type, the 44 of the key and the sequence in two digits: 54
        // characters in all.
        e.InfEvento.id = u"ID"_s + codigo + chaveDe(n) + u"01"_s;
        e.InfEvento.detEvento.descEvento = e.InfEvento.DescEvento();
        e.RetInfEvento.cStat = 135;
        e.RetInfEvento.xMotivo = u"Evento registrado e vinculado a NF-e"_s;
        e.RetInfEvento.nProt = u"135260000777777"_s;
        return e;
    };
    auto &cce = novo(vx::dfe::TVIVoTipoEvento::teCCe, u"110110"_s);
    cce.InfEvento.detEvento.setXCondUso(QString());
    cce.InfEvento.detEvento.xCorrecao = u"Onde se lê Rua das Flores|leia-se Rua das Rosas"_s;
    novo(vx::dfe::TVIVoTipoEvento::teCancelamento, u"110111"_s).InfEvento.detEvento.xJust =
        u"Mercadoria devolvida antes da saída"_s;
    auto &epec = novo(vx::dfe::TVIVoTipoEvento::teEPECNFe, u"110140"_s);
    epec.InfEvento.detEvento.dest.CNPJCPF = u"12345678909"_s;
    epec.InfEvento.detEvento.vNF = n.Total.ICMSTot.vNF;
    // No document is passed: the print goes through the component's events and writes one PDF for
    // each. ArquivoPDF then holds the paths in the order of the events, joined by CR LF, so index
    // 0 is the correction letter, 1 the cancellation and 2 the EPEC.
    danfe.ImprimirEVENTOPDF();
    const QStringList arquivos = danfe.ArquivoPDF().split(u"\r\n"_s);
    ASSERT_EQ(arquivos.size(), 3);

    const QString cceTexto = paginasEmTexto(arquivos[0], 1).first();
    // A line break is demanded between the two halves, while the spaces that -layout puts in as
    // indentation are allowed for.
    const QRegularExpression linhas(u"Onde se lê Rua das Flores\\s*\\n\\s*leia-se Rua das Rosas"_s);
    EXPECT_TRUE(linhas.match(cceTexto).hasMatch()) << cceTexto.toStdString();
    EXPECT_TRUE(cceTexto.contains(u"CONDIÇÕES DE USO"_s));
    EXPECT_TRUE(paginasEmTexto(arquivos[1], 1).first().contains(u"Mercadoria devolvida antes da saída"_s));
    EXPECT_TRUE(paginasEmTexto(arquivos[2], 1).first().contains(u"EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"_s));
    for (const QString &f : arquivos) {
        const QString info = pdfinfo(f);
        EXPECT_EQ(CampoDoPdfinfo(info, u"Title"_s), u"Evento - Nota fiscal nº 000.001.234"_s);
        EXPECT_TRUE(CampoDoPdfinfo(info, u"Keywords"_s).endsWith(u"; Valor total: 8,00"_s)) << CampoDoPdfinfo(info, u"Keywords"_s).toStdString();
        bool ok = false;
        const QString fontes = runTool(u"pdffonts"_s, {f}, &ok);
        // The accented texts must come from the serif face itself; a DejaVu entry would mean that
        // some character had been taken from a substitute.
        EXPECT_TRUE(fontes.contains(u"LiberationSerif"_s)) << fontes.toStdString();
        EXPECT_FALSE(fontes.contains(u"DejaVu"_s)) << "no fallback font";
        QFile::copy(f, PastaDosPdfs() + u"/galeria-evento-"_s + QFileInfo(f).fileName());
    }
    const QList<QStringList> codigos = codigosPorPagina(arquivos[0], 1);
    EXPECT_TRUE(codigos.value(0).contains(u"CODE-128:"_s + chaveDe(n)));

    // Without the document the event PDF has no title or keywords.
    componente.Eventos.Items(1).InfEvento.chNFe = u"35260311222333000181550010000099991123456780"_s;
    TVIVoNFeDANFeRL semNota;
    semNota.SetVIVoNFe(nullptr);
    ComponenteDeTeste vazio;
    // Only the event's own data are copied, so the registration answer stays at its defaults. This
    // component has no documents at all, and the print finds none to take a title from.
    vazio.Eventos.New().InfEvento = componente.Eventos.Items(1).InfEvento;
    semNota.SetVIVoNFe(&vazio);
    // A folder of its own keeps this PDF apart from those of the three events above.
    semNota.SetPathPDF(PastaDosPdfs() + u"/sem-nota"_s);
    semNota.ImprimirEVENTOPDF();
    const QString infoSem = pdfinfo(semNota.ArquivoPDF());
    EXPECT_EQ(CampoDoPdfinfo(infoSem, u"Title"_s), QString());
    EXPECT_EQ(CampoDoPdfinfo(infoSem, u"Keywords"_s), QString());

    // The id repeats the fields set below: state 35, year 26, the 14 digits of the CNPJ, model 55,
    // series 001, then first and last number in nine digits each, 000000010 and 000000015.
    componente.Inutilizacao.ID = u"ID35261122233300018155001000000010000000015"_s;
    componente.Inutilizacao.cUF = 35;
    componente.Inutilizacao.ano = 26;
    componente.Inutilizacao.Modelo = 55;
    componente.Inutilizacao.Serie = 1;
    componente.Inutilizacao.nNFIni = 10;
    componente.Inutilizacao.nNFFin = 15;
    componente.Inutilizacao.cStat = 102;
    componente.Inutilizacao.xMotivo = u"Inutilização de número homologado"_s;
    danfe.ImprimirINUTILIZACAOPDF(&n);
    const QString inut = paginasEmTexto(danfe.ArquivoPDF(), 1).first();
    // The label and the range stand on different text lines, and "." does not cross a line break,
    // hence [\s\S]*.
    EXPECT_TRUE(QRegularExpression(u"NÚMERAÇÃO INUTILIZADA[\\s\\S]*10 a 15"_s).match(inut).hasMatch()) << inut.toStdString();
    EXPECT_TRUE(inut.contains(u"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"_s));
    const QString infoInut = pdfinfo(danfe.ArquivoPDF());
    EXPECT_EQ(CampoDoPdfinfo(infoInut, u"Title"_s), u"Inutilização - Nota fiscal nº 000.001.234"_s);
    // Compared whole, unlike the keywords of the events: a disablement ends with the recipient's
    // number and states no total.
    EXPECT_EQ(CampoDoPdfinfo(infoInut, u"Keywords"_s), u"Número:000.001.234; Data de emissão: 16/03/2026; Destinatário: José "
                                              u"da Silva; CNPJ: 12345678909"_s);
    bool ok = false;
    EXPECT_TRUE(runTool(u"pdffonts"_s, {danfe.ArquivoPDF()}, &ok).contains(u"LiberationSerif"_s));
    QFile::copy(danfe.ArquivoPDF(), PastaDosPdfs() + u"/galeria-inutilizacao.pdf"_s);
}

// Prints the portrait layout in its variants for the gallery. The test itself asks only that each
// PDF opens and has a page.
TEST_F(Artefatos, GaleriaDoRetrato)
{
    struct Variante
    {
        const char *nome;
        std::function<void(TNFe &, TVIVoNFeDANFeRL &)> ajustar;
    };
    const QList<Variante> variantes{
        {"autorizada", [](TNFe &, TVIVoNFeDANFeRL &) {}},
        {"cancelada-canhoto-barra",
         [](TNFe &, TVIVoNFeDANFeRL &d) {
             d.Cancelada = true;
             d.PosCanhotoLayout = TPosReciboLayout::prlBarra;
         }},
        {"denegada-canhoto-rodape",
         [](TNFe &n, TVIVoNFeDANFeRL &d) {
             n.procNFe.cStat = 110;
             d.PosCanhoto = TPosRecibo::prRodape;
         }},
        {"nao-enviada-courier",
         [](TNFe &n, TVIVoNFeDANFeRL &d) {
             n.procNFe.cStat = 0;
             d.Fonte.Nome = TNomeFonte::nfCourierNew;
         }},
        {"dpec-simples-nacional",
         [](TNFe &n, TVIVoNFeDANFeRL &d) {
             n.Ide.tpEmis = TVIVoTipoEmissao::teDPEC;
             n.procNFe.nProt.clear();
             n.Emit.CRT = TpcnCRT::crtSimplesNacional;
             d.Protocolo = u"351260000000123"_s;
         }},
        {"duplicatas-volumes-pagamentos", [](TNFe &n, TVIVoNFeDANFeRL &d) {
             // Numbers 001 to 061, falling due monthly from 10/04/2026, so the last is due 60
             // months later, on 10/04/2031.
             for (int i = 1; i <= 61; ++i) {
                 auto &dup = n.Cobr.Dup.Add();
                 dup.nDup = QString::number(i).rightJustified(3, u'0');
                 dup.dVenc = QDateTime(QDate(2026, 4, 10).addMonths(i - 1), QTime());
                 dup.vDup = R("1.00");
             }
             for (int i = 1; i <= 3; ++i)
                 n.Transp.Vol.Add().qVol = i;
             d.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipQuadro;
             d.AlternaCoresProdutos = true;
         }}};
    for (const Variante &v : variantes) {
        // A fresh component and print for each variant, so that a setting such as Cancelada or the
        // font does not carry over into the next one.
        ComponenteDeTeste c;
        TNFe &n = c.AdicionarNota();
        preencherNFe(n, 1234, 40);
        TVIVoNFeDANFeRL d;
        d.SetRelogio(relogio);
        d.SetVIVoNFe(&c);
        d.SetPathPDF(PastaDosPdfs());
        d.SetNomeDocumento(u"galeria-"_s + QString::fromLatin1(v.nome));
        // Runs after the document is filled in, because the filling would overwrite changes such
        // as the status, and before the print, which reads both the document and the settings.
        v.ajustar(n, d);
        d.ImprimirDANFEPDF(&n);
        const QString info = pdfinfo(d.ArquivoPDF());
        EXPECT_GE(CampoDoPdfinfo(info, u"Pages"_s).toInt(), 1) << v.nome;
    }
}

} // namespace
