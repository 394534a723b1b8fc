// The receipt-printer component around the command sets: buffer, line
// ends, code pages, lazy initialisation, copies, status, capabilities,
// heights and the escaping of free text.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/TestEnv.h"

#include "devices/escpos/CodePages.h"
#include "devices/escpos/ModelosPosPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

// A count of 0 stands for "use LinhasEntreCupons": with 5 there, five lines of one space and a
// line feed go out, and with 0 in both places nothing is sent.
TEST(PosPrinter, FeedsTheLinesBetweenReceiptsForZero)
{
    ImpressoraGravada g;
    g.p.Ativar();
    // Marking the printer as initialised by hand keeps the start-up bytes, which otherwise go
    // ahead of the first output, from getting into the exact comparison below.
    g.p.Inicializada = true;
    g.p.LinhasEntreCupons = 5;
    g.p.PularLinhas(0);
    EXPECT_EQ(mostrar(g.tudo()), mostrar(QByteArray(" \n").repeated(5)));
    g.enviado.clear();
    g.p.LinhasEntreCupons = 0;
    g.p.PularLinhas(0);
    EXPECT_TRUE(g.enviado.isEmpty());
}

// Filling the buffer is enough to print here; no call to Imprimir is made. The limit is passed
// when the count exceeds LinhasBuffer, so 16 lines against 15 trigger it. The printer has to be
// active beforehand, because printing while inactive raises an exception.
TEST(PosPrinter, PrintsTheBufferAsSoonAsItHoldsMoreLinesThanAllowed)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.LinhasBuffer = 15;
    QStringList linhas;
    for (int i = 1; i <= 16; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    g.p.Buffer.setText(linhas.join(u'\n'));
    EXPECT_EQ(g.p.Buffer.Count(), 0);
    EXPECT_TRUE(g.log.contains(QStringLiteral("Esvaziando Buffer: 16 linhas")));
    // The last line goes out without a line feed of its own, because the lines are joined by
    // separators and not each ended by one.
    EXPECT_TRUE(g.tudo().endsWith("linha 15\nlinha 16"));
}

// Three kinds of line end are mixed in one text. The CR LF pair has to count as a single end:
// taken byte by byte it would give an empty line between a and b.
TEST(PosPrinter, LineEndsBecomeTheModelsLineFeed)
{
    ImpressoraGravada g;
    EXPECT_EQ(mostrar(g.imprimir(QStringLiteral("a\r\nb\rc\nd"))), mostrar("a\nb\nc\nd"));
}

// The start-up bytes set the line spacing (1B 32) and the code page (1B 74 02). They travel in the
// same write as the first text, which is why two prints give two recorded writes and the second
// holds only its letter.
TEST(PosPrinter, InitialisesOnceAndNotWhenTheTextCarriesIt)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.Imprimir(QStringLiteral("x"));
    g.p.Imprimir(QStringLiteral("y"));
    ASSERT_EQ(g.enviado.size(), 2);
    EXPECT_EQ(mostrar(g.enviado[0]), mostrar(hex("1B 32 1B 74 02") + "x"));
    EXPECT_EQ(mostrar(g.enviado[1]), mostrar("y"));
    // Closing and reopening makes the start-up due again. The command sent next already begins
    // with those bytes, so they must not be put in front a second time.
    g.p.Desativar();
    g.p.Ativar();
    g.enviado.clear();
    g.p.ImprimirCmd(hex("1B 32 1B 74 02 41"));
    EXPECT_EQ(mostrar(g.tudo()), mostrar(hex("1B 32 1B 74 02 41")));
}

// Each copy repeats the whole converted text, formatting bytes included: three copies of a bold x
// give 1B 21 08 and x three times over. Zero copies still consume the buffer, so its text cannot
// turn up in a later print.
TEST(PosPrinter, CopiesAndNoCopies)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.Inicializada = true;
    g.p.Imprimir(QStringLiteral("<n>x"), false, true, true, 3);
    EXPECT_EQ(mostrar(g.tudo()), mostrar((hex("1B 21 08") + "x").repeated(3)));
    g.enviado.clear();
    g.p.Buffer.Add(QStringLiteral("nada"));
    g.p.Imprimir(QString(), false, true, true, 0);
    EXPECT_TRUE(g.enviado.isEmpty());
    EXPECT_EQ(g.p.Buffer.Count(), 0);
}

// The refused text is dropped and not kept for a later attempt. With ControlePorta on, the same
// call opens the port by itself and leaves it open afterwards.
TEST(PosPrinter, RefusesToPrintWhenInactiveAndEmptiesTheBuffer)
{
    ImpressoraGravada g;
    g.p.Buffer.Add(QStringLiteral("perdida"));
    // The exception is caught by hand, and not with EXPECT_THROW, so that its message can be
    // compared. FAIL ends the test if nothing is thrown.
    try {
        g.p.Imprimir();
        FAIL() << "printed while inactive";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não está Ativo"));
    }
    EXPECT_EQ(g.p.Buffer.Count(), 0);
    g.p.ControlePorta = true;
    g.p.Imprimir(QStringLiteral("ok"));
    EXPECT_TRUE(g.p.Ativo());
    EXPECT_TRUE(g.tudo().endsWith("ok"));
}

// With VerificarImpressora on, a print first reads the status and gives up when the paper has run
// out. The second answer is the one that matters: hex 32 is hex 12 plus hex 20, and hex 20 is bit
// 5. The answers must be queued in the order in which the questions are asked.
TEST(PosPrinter, CheckedPrinterWithoutPaperRefuses)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.VerificarImpressora = true;
    // 10 04 01 online, 10 04 02 paper end (bit 5), 10 04 04 sensors, then capabilities.
    g.respostas = {hex("12"), hex("32"), hex("12")};
    try {
        g.p.Imprimir(QStringLiteral("x"));
        FAIL() << "printed without paper";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impressora Sem Papel"));
    }
}

struct CasoDePagina
{
    // Becomes the last part of the test's name, so it must be unique within the list and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char *nome;
    TVIVoPosPaginaCodigo pagina;
    QString texto;
    QByteArray esperado;
};

class PaginaDeCodigo : public ::testing::TestWithParam<CasoDePagina>
{
};

TEST_P(PaginaDeCodigo, ConvertsTheText)
{
    const CasoDePagina &c = GetParam();
    EXPECT_EQ(mostrar(CodificarTexto(c.texto, c.pagina)), mostrar(c.esperado));
}

// A letter the page lacks falls back to its base letter: page 437 has ç (87) but neither ã nor õ,
// which become a (61) and o (6F). A symbol with no base letter becomes a question mark. Without a
// page accents are removed and control bytes become blanks, except the line feed. The literal in
// that control byte case is split so that the b after \x1B is not read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Paginas, PaginaDeCodigo,
    ::testing::Values(
        CasoDePagina{"cp850", TVIVoPosPaginaCodigo::pc850, QStringLiteral("Ação É"), hex("41 87 C6 6F 20 90")},
        CasoDePagina{"cp860", TVIVoPosPaginaCodigo::pc860, QStringLiteral("ãõÇ"), hex("84 94 80")},
        CasoDePagina{"cp1252", TVIVoPosPaginaCodigo::pc1252, QStringLiteral("ãé€"), hex("E3 E9 80")},
        CasoDePagina{"cp437_folds_missing_letters", TVIVoPosPaginaCodigo::pc437, QStringLiteral("ãçõ"), hex("61 87 6F")},
        CasoDePagina{"cp852_folds_missing_letters", TVIVoPosPaginaCodigo::pc852, QStringLiteral("ãő"), hex("61 8B")},
        CasoDePagina{"utf8", TVIVoPosPaginaCodigo::pcUTF8, QStringLiteral("ç"), hex("C3 A7")},
        CasoDePagina{"none_removes_accents", TVIVoPosPaginaCodigo::pcNone, QStringLiteral("Ação"), "Acao"},
        CasoDePagina{"none_blanks_control_bytes", TVIVoPosPaginaCodigo::pcNone, QStringLiteral("a\x1B" "b\nc"), "a b\nc"},
        CasoDePagina{"missing_symbol_is_question_mark", TVIVoPosPaginaCodigo::pc850, QStringLiteral("→"), "?"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Widths derive from the normal font's 48 columns: condensed gives 48 × 4 / 3 = 64 and expanded 48
// / 2 = 24. When both styles are on, the condensed width wins, as the last check shows with
// expanded still set.
TEST(PosPrinter, ColumnsFollowTheFontAndTheModel)
{
    TVIVoPosPrinter p;
    EXPECT_EQ(p.ColunasFonteCondensada(), 48); // plain text: both ratios 1
    p.setModelo(M::ppEscPosEpson);
    EXPECT_EQ(p.ColunasFonteCondensada(), 64);
    EXPECT_EQ(p.ColunasFonteExpandida(), 24);
    p.FonteStatus.incluir(ftExpandido);
    EXPECT_EQ(p.Colunas(), 24);
    p.FonteStatus.incluir(ftCondensado);
    EXPECT_EQ(p.Colunas(), 64);
}

// A parallel port, a raw printer queue and a plain file cannot answer. The status is then the
// single flag stApenasEscrita, a capability is -1 for unknown instead of 0 for absent, and reading
// the identification raises an exception. Nothing may be sent, as no reply could follow.
TEST(PosPrinter, StatusOnAWriteOnlyPortAsksNothing)
{
    for (const char *porta : {"LPT1", "RAW:caixa", "cupom.txt"}) {
        ImpressoraGravada g(M::ppEscPosEpson, QString::fromLatin1(porta));
        EXPECT_EQ(g.p.LerStatusImpressora(), TVIVoPosPrinterStatus{stApenasEscrita}) << porta;
        EXPECT_TRUE(g.enviado.isEmpty());
        EXPECT_EQ(g.p.TemGuilhotina(), -1);
        try {
            g.p.LerInfoImpressora();
            FAIL() << porta;
        } catch (const EPosPrinterException &e) {
            // Only the start is compared, because the message ends with the kind of port, which
            // differs between the three cases.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Leitura de Informações não disponível na porta: dt")));
        }
    }
}

// Ativar is not called on purpose: reading the status has to open the port for its questions and
// close it again afterwards. The deciding bit is the difference between hex 16 and hex 12, which
// is 4, or bit 2.
TEST(PosPrinter, InvertedDrawerSignal)
{
    ImpressoraGravada g;
    g.p.ConfigGaveta.SinalInvertido = true;
    // 10 04 01 answer with bit 2 set: drawer closed, reported open when inverted.
    g.respostas = {hex("16"), hex("12"), hex("12"), hex("00")};
    EXPECT_TRUE(g.p.LerStatusImpressora().contem(stGavetaAberta));
    EXPECT_FALSE(g.p.Ativo()); // the former state comes back
}

// One identification sequence is queued for four capability questions, so all of them, and Info
// too, have to be served from a single reading. The underscore that leads the first three answers
// is not part of the value: "_EPSON" is kept as EPSON.
TEST(PosPrinter, CapabilitiesFromTheIdentification)
{
    ImpressoraGravada g;
    // Fabricante, Firmware, Modelo, Serial (each up to a NUL), then GS I 2.
    g.respostas = {QByteArray("_EPSON\0", 7), QByteArray("_1.0\0", 5), QByteArray("_TM-T20\0", 8),
                   QByteArray("X123\0", 5), hex("4A")};
    EXPECT_EQ(g.p.TemGuilhotina(), 1);
    EXPECT_EQ(g.p.TemCheque(), 1);
    EXPECT_EQ(g.p.TemMICR(), 1);
    EXPECT_EQ(g.p.TemAutenticacao(), 1);
    EXPECT_TRUE(g.p.PosPrinter().Info.contains(QStringLiteral("Fabricante=EPSON")));
    EXPECT_TRUE(g.p.PosPrinter().Info.contains(QStringLiteral("Modelo=TM-T20")));
}

// Here a set bit means closed: hex 90 in the second byte gives an empty status, while a zero byte
// from the Vox set reports both off line and lid open.
TEST(PosPrinter, BematechStatusAndElginStatus)
{
    ImpressoraGravada b(M::ppEscBematech);
    b.respostas = {hex("00 90")}; // drawer bit set, lid bit set: closed and shut
    EXPECT_EQ(b.p.LerStatusImpressora(), TVIVoPosPrinterStatus{});
    b.respostas = {hex("00")};
    EXPECT_TRUE(b.p.LerStatusImpressora().contem(stErroLeitura)); // fewer than two bytes
    ImpressoraGravada e(M::ppEscVox);
    e.respostas = {hex("00")};
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(e.p.LerStatusImpressora(), (TVIVoPosPrinterStatus{stOffLine, stTampaAberta}));
}

// Activation alone asks the questions and adopts the answer; nothing is printed. Code "1" sets 52
// normal and 61 condensed columns, and the same code goes back to the printer as its
// configuration. The position 12 counts from one. Every answer ends in CR.
TEST(PosPrinter, DarumaOnASerialLineAsksItsColumns)
{
    ImpressoraGravada g(M::ppEscDaruma);
    // Firmware, model (up to CR), then the settings answer: column code "1" at 12.
    g.respostas = {QByteArray("1.0\r"), QByteArray("2000\r"), QByteArray("00000000100100000000\r")};
    g.p.Ativar();
    EXPECT_EQ(g.p.ColunasFonteNormal, 52);
    g.p.FonteStatus.incluir(ftCondensado);
    EXPECT_EQ(g.p.Colunas(), 61);
    EXPECT_EQ(mostrar(g.enviado.last()), mostrar(TVIVoEscDaruma::ConfigurarDaruma('1')));
}

// A parallel port gives no answers, so opening it sends nothing. The configuration for code "1"
// waits for the first print and goes ahead of the usual start-up bytes.
TEST(PosPrinter, DarumaOnAParallelPortConfiguresWithTheFirstPrint)
{
    ImpressoraGravada g(M::ppEscDaruma, QStringLiteral("LPT1"));
    g.p.Ativar();
    EXPECT_TRUE(g.enviado.isEmpty());
    g.p.Imprimir(QStringLiteral("x"));
    EXPECT_TRUE(g.tudo().startsWith(TVIVoEscDaruma::ConfigurarDaruma('1') + hex("1B 32")));
}

// A line takes the spacing plus 2 dots: with a spacing of 40, three lines make 3 × 42 = 126. The
// other way round, 250 / 42 is about 5.95 and gives 6 lines, not 5. The QR code height grows in
// steps by text length: 60 characters still fit the step of 312, 61 need 344, and 599 is the
// longest text accepted.
TEST(PosPrinter, HeightsAndPageModeRegion)
{
    TVIVoPosPrinter p;
    EXPECT_EQ(p.CalcularAlturaTexto(3), 186);
    p.EspacoEntreLinhas = 40;
    EXPECT_EQ(p.CalcularAlturaTexto(3), 126);
    EXPECT_EQ(p.CalcularLinhasAltura(250), 6);
    EXPECT_EQ(TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(QString(19, u'a')), 248);
    EXPECT_EQ(TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(QString(60, u'a')), 312);
    EXPECT_EQ(TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(QString(61, u'a')), 344);
    EXPECT_EQ(TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(QString(599, u'a')), 696);
    EXPECT_THROW(TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(QString(600, u'a')), EPosPrinterException);
    // The arguments are left, top, height and width, in that order. The spacing of 40 in the
    // result is not an argument; it comes from EspacoEntreLinhas, set above.
    EXPECT_EQ(p.ConfigurarRegiaoModoPagina(270, 0, 250, 325, TVIVoPosDirecao::dirEsquerdaParaDireita),
              QStringLiteral("<mp_direcao>0</mp_direcao><mp_esquerda>270</mp_esquerda><mp_topo>0</mp_topo>"
                             "<mp_altura>250</mp_altura><mp_largura>325</mp_largura><mp_espaco>40</mp_espaco>"
                             "</mp_configurar>"));
}

TEST(PosPrinter, TagListWithHelpAndItsPrint)
{
    ImpressoraGravada g;
    QStringList tags;
    // With the second argument true every entry carries its help text after the tag.
    g.p.RetornarTags(tags, true);
    EXPECT_EQ(tags.first(), QStringLiteral("<e> - Liga Expandido"));
    EXPECT_TRUE(tags.contains(QStringLiteral("<ce> - Bloco - Texto Centralizado")));
    EXPECT_EQ(tags.last(), QStringLiteral("<ignorar_tags> - Bloco - Ignora todas as Tags contidas no Bloco"));
    g.p.Ativar();
    g.p.ImprimirTags();
    const QByteArray b = g.tudo();
    // Finding the tag's name in the bytes shows that the listing prints tags as text and does not
    // carry them out.
    EXPECT_TRUE(b.contains("<e> - Liga Expandido"));
    EXPECT_TRUE(b.contains(hex("1B 21 01"))); // condensed
    EXPECT_TRUE(b.endsWith(hex("1D 56 00")));
}

// A new command set cannot take over an open port, so the change closes it. The external model is
// chosen by handing over an object, which also switches Modelo; asking for ppExterno without one
// is refused, and taking the object away falls back to plain text.
TEST(PosPrinter, ChangingTheModelDeactivatesAndExternalNeedsAnObject)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.setModelo(M::ppEscBematech);
    EXPECT_FALSE(g.p.Ativo());
    EXPECT_EQ(g.p.PosPrinter().ModeloStr, QStringLiteral("EscBematech"));
    try {
        g.p.setModelo(M::ppExterno);
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum Modelo Externo atribuído"));
    }
    // This object is declared after g and so destroyed before it. Detaching it at the end of the
    // test keeps the printer from holding a pointer to a dead object.
    TVIVoEscPosEpson externo(nullptr);
    externo.ModeloStr = QStringLiteral("Meu");
    g.p.setModeloExterno(&externo);
    EXPECT_EQ(g.p.Modelo(), M::ppExterno);
    EXPECT_EQ(g.p.PosPrinter().ModeloStr, QStringLiteral("Meu"));
    g.p.setModeloExterno(nullptr);
    EXPECT_EQ(g.p.Modelo(), M::ppTexto);
}

// The log names control bytes, while the port, here a file, receives them raw: 1B appears as
// [ESC], 02 as [STX] and 08 as [BS], and printable bytes such as 21 stay as their character.
TEST(PosPrinter, LogWritesNamedControlBytesToTheFile)
{
    // Comes before the printer, since the relative names of the port and the log are looked up
    // below this temporary home.
    ScopedHome home;
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(QStringLiteral("saida.prn"));
    p.ArqLOG = QStringLiteral("Log/PosPrinter.log");
    p.Ativar();
    p.Imprimir(QStringLiteral("<n>x"));
    // The port is closed before the two files are read back.
    p.Desativar();
    QFile log(home.path() + QStringLiteral("/Log/PosPrinter.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("ATIVAR - ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("  - Tipo...: File")));
    EXPECT_TRUE(texto.contains(QStringLiteral("EnviarStringDevice([ESC]2[ESC]t[STX][ESC]![BS]x)")));
    QFile saida(home.path() + QStringLiteral("/saida.prn"));
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    EXPECT_EQ(mostrar(saida.readAll()), mostrar(hex("1B 32 1B 74 02 1B 21 08") + "x"));
}

// ---------------------------------------------------------------- free text

struct CasoDeInjecao
{
    const char *nome;
    QString produto;
};

class TextoLivre : public ::testing::TestWithParam<CasoDeInjecao>
{
};

TEST_P(TextoLivre, PrintsAsWrittenWithoutCommands)
{
    ScopedHome home;
    QDir().mkpath(home.path() + QStringLiteral("/imagens"));
    ImpressoraGravada g;
    const QString produto = GetParam().produto;
    // For the first product the line is made up of 20 characters of text and 3 bytes each for bold
    // on and off, 26 together, which leaves 22 blanks to reach the 48 columns.
    const QByteArray b = g.imprimir(QStringLiteral("<ce><n>") + EscaparTexto(produto) + QStringLiteral("</n></ce>"));
    // These are the starts of the commands for the drawer, the cut, images, bar codes and
    // two-dimensional codes. None of them may come out of a product's name.
    for (const char *comando : {"1B 70", "1D 56", "1B 2A", "1D 28 4C", "1D 38 4C", "1D 6B", "1D 28 6B"})
        EXPECT_FALSE(b.contains(hex(comando))) << comando << " in " << mostrar(b);
    QString esperado = produto;
    // Control characters print as blanks, so the expected text swaps them too, one for one, and
    // keeps its length.
    for (QChar &c : esperado)
        if (c.unicode() < 32)
            c = u' ';
    EXPECT_TRUE(b.contains(CodificarTexto(esperado, TVIVoPosPaginaCodigo::pc850))) << mostrar(b);
    EXPECT_FALSE(b.contains("root:"));
    // The line is padded by what it prints (the bold commands count, as
    // everywhere in a centred block), not by the escapes.
    EXPECT_EQ(b.size(), 48);
}

// The products imitate opening and closing tags, a file name inside an image tag, text that
// already looks escaped, the end of the surrounding block and the raw bytes of a drawer command.
// The escaped look-alike shows that the escape has to cover its own form as well: it must print as
// typed and not turn into a tag.
INSTANTIATE_TEST_SUITE_P(
    Produtos, TextoLivre,
    ::testing::Values(CasoDeInjecao{"drawer", QStringLiteral("Caneta <abre_gaveta>")},
                      CasoDeInjecao{"closing_drawer", QStringLiteral("Lápis </abre_gaveta>x")},
                      CasoDeInjecao{"cut", QStringLiteral("Borracha </corte_total>")},
                      CasoDeInjecao{"file_read", QStringLiteral("<bmp>/etc/passwd</bmp>")},
                      CasoDeInjecao{"escaped_form", QStringLiteral("<lt>abre_gaveta>")},
                      CasoDeInjecao{"closing_the_block", QStringLiteral("x</ce><qrcode>y</qrcode>")},
                      CasoDeInjecao{"raw_escape_bytes", QStringLiteral("Cola \x1B" "p\x00\x32\xC8 fim")}),
    [](const auto &info) { return std::string(info.param.nome); });

// Escaping is undone in all three modes, also where tags are not carried out. With tags ignored,
// the centring tag is dropped without effect, so exactly three bytes remain and no padding.
TEST(TextoLivre, EscapedTextPrintsAsWrittenInEveryMode)
{
    ImpressoraGravada ignorar;
    ignorar.p.setIgnorarTags(true);
    EXPECT_EQ(ignorar.imprimir(QStringLiteral("<ce>") + EscaparTexto(QStringLiteral("<n>")) + QStringLiteral("</ce>")),
              QByteArray("<n>"));
    ImpressoraGravada literal;
    literal.p.setTraduzirTags(false);
    EXPECT_EQ(literal.imprimir(EscaparTexto(QStringLiteral("a<b"))), QByteArray("a<b"));
    ImpressoraGravada bloco;
    EXPECT_EQ(bloco.imprimir(QStringLiteral("<ignorar_tags>") + EscaparTexto(QStringLiteral("<x>")) +
                             QStringLiteral("</ignorar_tags>")),
              QByteArray("<x>"));
}

// Both an absolute path and one that climbs out of the folder are refused. Printing raises an
// exception, while ValidaLogoBmp only returns false.
TEST(TextoLivre, ImagesComeOnlyFromTheImageFolder)
{
    ScopedHome home;
    // The folder exists, so the refusals cannot be put down to its absence.
    QDir().mkpath(home.path() + QStringLiteral("/imagens"));
    ImpressoraGravada g;
    EXPECT_THROW(g.imprimir(QStringLiteral("<bmp>/etc/passwd</bmp>")), EPosPrinterException);
    EXPECT_THROW(g.imprimir(QStringLiteral("<bmp>../vendrix.db</bmp>")), EPosPrinterException);
    EXPECT_FALSE(g.p.ValidaLogoBmp(QStringLiteral("/etc/passwd")));
}

} // namespace
} // namespace vx::test
