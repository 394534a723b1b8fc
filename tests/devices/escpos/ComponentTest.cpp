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

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

// PularLinhas(0) takes its count from LinhasEntreCupons, and a fed line is a space followed by a
// line feed, so 5 gives ten bytes. With both at 0 nothing is transmitted.
TEST(PosPrinter, FeedsTheLinesBetweenReceiptsForZero)
{
    ImpressoraGravada g;
    g.p.Ativar();
    // Marked as done so that the initialisation bytes do not go out in front of the feed and spoil
    // the whole comparison.
    g.p.Inicializada = true;
    g.p.LinhasEntreCupons = 5;
    g.p.PularLinhas(0);
    EXPECT_EQ(mostrar(g.tudo()), mostrar(QByteArray(" \n").repeated(5)));
    g.enviado.clear();
    g.p.LinhasEntreCupons = 0;
    g.p.PularLinhas(0);
    EXPECT_TRUE(g.enviado.isEmpty());
}

// Setting the buffer's text is enough to print it; there is no call to Imprimir here. 16 lines are
// one more than the 15 allowed, and the whole buffer goes out, not just the line in excess.
TEST(PosPrinter, PrintsTheBufferAsSoonAsItHoldsMoreLinesThanAllowed)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.LinhasBuffer = 15;
    QStringList linhas;
    for (int i = 1; i <= 16; ++i)
        linhas << u"linha %1"_s.arg(i);
    g.p.Buffer.setText(linhas.join(u'\n'));
    EXPECT_EQ(g.p.Buffer.Count(), 0);
    EXPECT_TRUE(g.log.contains(u"Esvaziando Buffer: 16 linhas"_s));
    EXPECT_TRUE(g.tudo().endsWith("linha 15\nlinha 16"));
}

// CR LF counts as one line end, not two, and a lone CR or LF counts as one as well: three
// separators go in and three line feeds come out.
TEST(PosPrinter, LineEndsBecomeTheModelsLineFeed)
{
    ImpressoraGravada g;
    EXPECT_EQ(mostrar(g.imprimir(u"a\r\nb\rc\nd"_s)), mostrar("a\nb\nc\nd"));
}

TEST(PosPrinter, InitialisesOnceAndNotWhenTheTextCarriesIt)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.Imprimir(u"x"_s);
    g.p.Imprimir(u"y"_s);
    ASSERT_EQ(g.enviado.size(), 2);
    // ESC 2 sets the default line spacing and ESC t 2 selects code page 850, the component's
    // default page. They travel in the same transmission as the first text.
    EXPECT_EQ(mostrar(g.enviado[0]), mostrar(hex("1B 32 1B 74 02") + "x"));
    EXPECT_EQ(mostrar(g.enviado[1]), mostrar("y"));
    g.p.Desativar();
    g.p.Ativar();
    g.enviado.clear();
    // Deactivating makes the initialisation due again, but this command already starts with the
    // same five bytes, so they are not put in front a second time.
    g.p.ImprimirCmd(hex("1B 32 1B 74 02 41"));
    EXPECT_EQ(mostrar(g.tudo()), mostrar(hex("1B 32 1B 74 02 41")));
}

TEST(PosPrinter, CopiesAndNoCopies)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.Inicializada = true;
    g.p.Imprimir(u"<n>x"_s, false, true, true, 3);
    EXPECT_EQ(mostrar(g.tudo()), mostrar((hex("1B 21 08") + "x").repeated(3)));
    g.enviado.clear();
    g.p.Buffer.Add(u"nada"_s);
    // Zero copies sends nothing yet still uses up the buffer; a line left there would turn up at
    // the head of the next receipt.
    g.p.Imprimir(QString(), false, true, true, 0);
    EXPECT_TRUE(g.enviado.isEmpty());
    EXPECT_EQ(g.p.Buffer.Count(), 0);
}

TEST(PosPrinter, RefusesToPrintWhenInactiveAndEmptiesTheBuffer)
{
    ImpressoraGravada g;
    g.p.Buffer.Add(u"perdida"_s);
    try {
        g.p.Imprimir();
        // FAIL returns from the test body instead of throwing, so the catch below sees only the
        // component's own exception.
        FAIL() << "printed while inactive";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Não está Ativo"_s);
    }
    EXPECT_EQ(g.p.Buffer.Count(), 0);
    // With ControlePorta on, Imprimir activates the printer itself, so the same call that was
    // refused above now works.
    g.p.ControlePorta = true;
    g.p.Imprimir(u"ok"_s);
    EXPECT_TRUE(g.p.Ativo());
    EXPECT_TRUE(g.tudo().endsWith("ok"));
}

TEST(PosPrinter, CheckedPrinterWithoutPaperRefuses)
{
    ImpressoraGravada g;
    g.p.Ativar();
    // Makes Imprimir read the status before it sends. The queued answers are used up in the order
    // of the queries: 32 hex is 0011 0010, whose bit 5 stops the print.
    g.p.VerificarImpressora = true;
    // 10 04 01 online, 10 04 02 paper end (bit 5), 10 04 04 sensors, then capabilities.
    g.respostas = {hex("12"), hex("32"), hex("12")};
    try {
        g.p.Imprimir(u"x"_s);
        FAIL() << "printed without paper";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Impressora Sem Papel"_s);
    }
}

struct CasoDePagina
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores, or GoogleTest refuses it.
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

// A letter the page lacks falls back to its base letter: page 437 has ç at 87 but neither ã nor õ,
// which go out as 61 and 6F. A symbol with no base letter becomes a question mark on page 850 but
// a blank with pcNone, which still lets CR, LF and backspace through. The literal is split after
// 1B because the b that follows would otherwise be read as part of the hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Paginas, PaginaDeCodigo,
    ::testing::Values(
        CasoDePagina{"cp850", TVIVoPosPaginaCodigo::pc850, u"Ação É"_s, hex("41 87 C6 6F 20 90")},
        CasoDePagina{"cp860", TVIVoPosPaginaCodigo::pc860, u"ãõÇ"_s, hex("84 94 80")},
        CasoDePagina{"cp1252", TVIVoPosPaginaCodigo::pc1252, u"ãé€"_s, hex("E3 E9 80")},
        CasoDePagina{"cp437_folds_missing_letters", TVIVoPosPaginaCodigo::pc437, u"ãçõ"_s, hex("61 87 6F")},
        CasoDePagina{"cp852_folds_missing_letters", TVIVoPosPaginaCodigo::pc852, u"ãő"_s, hex("61 8B")},
        CasoDePagina{"utf8", TVIVoPosPaginaCodigo::pcUTF8, u"ç"_s, hex("C3 A7")},
        CasoDePagina{"none_removes_accents", TVIVoPosPaginaCodigo::pcNone, u"Ação"_s, "Acao"},
        CasoDePagina{"none_blanks_control_bytes", TVIVoPosPaginaCodigo::pcNone, QStringLiteral("a\x1B" "b\nc"), "a b\nc"},
        CasoDePagina{"none_folds_the_other_latin_letters", TVIVoPosPaginaCodigo::pcNone, u"×ØøÞþßðÐ÷ÿÝÑ"_s,
                     "x00bbBoD/yYN"},
        CasoDePagina{"none_blanks_what_is_not_printable", TVIVoPosPaginaCodigo::pcNone,
                     QStringLiteral("a\tb\rc\bd¿e€f\x7Fg"), "a b\rc\bd e f g"},
        CasoDePagina{"missing_symbol_is_question_mark", TVIVoPosPaginaCodigo::pc850, u"→"_s, "?"}),
    [](const auto &info) { return std::string(info.param.nome); });

// The model's ratios divide the 48 normal columns: 48 / 0.75 is 64 condensed and 48 / 2 is 24
// expanded. When both styles are on, the condensed width wins.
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

// A parallel port, a raw print queue and a file cannot answer. The status says so with a flag, a
// capability comes back as -1 (not known, as against 0 for absent), and the information query
// throws; none of them may transmit, since the bytes would end up on the paper or in the file.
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
            EXPECT_TRUE(e.message().startsWith(u"Leitura de Informações não disponível na porta: dt"_s));
        }
    }
}

TEST(PosPrinter, InvertedDrawerSignal)
{
    ImpressoraGravada g;
    // The drawer switch can be wired either way. 16 hex is 0001 0110, so bit 2 is set; without the
    // inversion this same answer would mean a closed drawer.
    g.p.ConfigGaveta.SinalInvertido = true;
    // 10 04 01 answer with bit 2 set: drawer closed, reported open when inverted.
    g.respostas = {hex("16"), hex("12"), hex("12"), hex("00")};
    EXPECT_TRUE(g.p.LerStatusImpressora().contem(stGavetaAberta));
    EXPECT_FALSE(g.p.Ativo()); // the former state comes back
}

TEST(PosPrinter, CapabilitiesFromTheIdentification)
{
    // The byte arrays are given their lengths because a plain literal would lose the closing NUL,
    // which is what ends each text answer.
    ImpressoraGravada g;
    // Fabricante, Firmware, Modelo, Serial (each up to a NUL), then GS I 2.
    g.respostas = {QByteArray("_EPSON\0", 7), QByteArray("_1.0\0", 5), QByteArray("_TM-T20\0", 8),
                   QByteArray("X123\0", 5), hex("4A")};
    // This first question fetches the whole identification and the other three are served from
    // what was kept. 4A hex is 0100 1010: bit 1 is the cutter, bit 3 stands for both cheque
    // station and MICR reader, and bit 6 is authentication.
    EXPECT_EQ(g.p.TemGuilhotina(), 1);
    EXPECT_EQ(g.p.TemCheque(), 1);
    EXPECT_EQ(g.p.TemMICR(), 1);
    EXPECT_EQ(g.p.TemAutenticacao(), 1);
    EXPECT_TRUE(g.p.PosPrinter().Info.contains(u"Fabricante=EPSON"_s));
    EXPECT_TRUE(g.p.PosPrinter().Info.contains(u"Modelo=TM-T20"_s));
}

TEST(PosPrinter, BematechStatusAndElginStatus)
{
    ImpressoraGravada b(M::ppEscBematech);
    b.respostas = {hex("00 90")}; // drawer bit set, lid bit set: closed and shut
    EXPECT_EQ(b.p.LerStatusImpressora(), TVIVoPosPrinterStatus{});
    b.respostas = {hex("00")};
    EXPECT_TRUE(b.p.LerStatusImpressora().contem(stErroLeitura)); // fewer than two bytes
    ImpressoraGravada e(M::ppEscVox);
    e.respostas = {hex("00")};
    // Cleared bits are the fault for this model, so a zero byte reads as off line with the lid
    // open.
    EXPECT_EQ(e.p.LerStatusImpressora(), (TVIVoPosPrinterStatus{stOffLine, stTampaAberta}));
}

TEST(PosPrinter, DarumaAndStarStatus)
{
    ImpressoraGravada daruma(M::ppEscDaruma, u"TCP:127.0.0.1:9"_s);
    // Activating asks the identification first (firmware, model, settings);
    // then 05: printing (bit 0), online (bit 4); 1D 05: paper low (bit 0),
    // lid closed (bit 4), drawer open (bit 7).
    daruma.respostas = {"1.0\r", "2000\r", "0\r", hex("11"), hex("91")};
    EXPECT_EQ(daruma.p.LerStatusImpressora(), (TVIVoPosPrinterStatus{stImprimindo, stPoucoPapel, stGavetaAberta}));
    ImpressoraGravada star(M::ppEscPosStar);
    star.respostas = {hex("08"), hex("01")};
    EXPECT_EQ(star.p.LerStatusImpressora(), (TVIVoPosPrinterStatus{stSemPapel, stGavetaAberta}));
    ImpressoraGravada epson;
    // Paper near end needs both sensor bits.
    epson.respostas = {hex("16"), hex("12"), hex("04"), hex("00")};
    EXPECT_FALSE(epson.p.LerStatusImpressora().contem(stPoucoPapel));
    // 0C hex has bits 2 and 3 set, while the 04 of the reading before has bit 2 alone.
    epson.respostas = {hex("16"), hex("12"), hex("0C"), hex("00")};
    EXPECT_TRUE(epson.p.LerStatusImpressora().contem(stPoucoPapel));
}

// The settings answer overrides the default 48 columns: the twelfth character, counted from 1, is
// the code, and 1 means 52 columns. The same code is then sent back in the set-up command.
// Condensed text gets 61 columns, not the 69 that 52 / 0.75 would give, because that ratio belongs
// to models above 20000.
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

// Nothing can be asked on this port, so activation stays silent and the set-up goes out with
// column code 1 ahead of the first text.
TEST(PosPrinter, DarumaOnAParallelPortConfiguresWithTheFirstPrint)
{
    ImpressoraGravada g(M::ppEscDaruma, u"LPT1"_s);
    g.p.Ativar();
    EXPECT_TRUE(g.enviado.isEmpty());
    g.p.Imprimir(u"x"_s);
    EXPECT_TRUE(g.tudo().startsWith(TVIVoEscDaruma::ConfigurarDaruma('1') + hex("1B 32")));
}

// A line counts as its spacing plus 2: 3 x 62 is 186 with the printer's default spacing, and 3 x
// 42 is 126 once it is 40. In the other direction 250 / 42 is 5.95 and comes to 6 lines, not 5.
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
    // The arguments run left, top, height, width, with height before width, which is easy to swap.
    // The spacing of 40 is not an argument: it comes from EspacoEntreLinhas set above.
    EXPECT_EQ(p.ConfigurarRegiaoModoPagina(270, 0, 250, 325, TVIVoPosDirecao::dirEsquerdaParaDireita),
              QStringLiteral("<mp_direcao>0</mp_direcao><mp_esquerda>270</mp_esquerda><mp_topo>0</mp_topo>"
                             "<mp_altura>250</mp_altura><mp_largura>325</mp_largura><mp_espaco>40</mp_espaco>"
                             "</mp_configurar>"));
}

TEST(PosPrinter, TagListWithHelpAndItsPrint)
{
    ImpressoraGravada g;
    QStringList tags;
    g.p.RetornarTags(tags, true);
    EXPECT_EQ(tags.first(), u"<e> - Liga Expandido"_s);
    EXPECT_TRUE(tags.contains(u"<ce> - Bloco - Texto Centralizado"_s));
    EXPECT_EQ(tags.last(), u"<ignorar_tags> - Bloco - Ignora todas as Tags contidas no Bloco"_s);
    g.p.Ativar();
    g.p.ImprimirTags();
    const QByteArray b = g.tudo();
    EXPECT_TRUE(b.contains("<e> - Liga Expandido"));
    EXPECT_TRUE(b.contains(hex("1B 21 01"))); // condensed
    EXPECT_TRUE(b.endsWith(hex("1D 56 00")));
}

TEST(PosPrinter, ChangingTheModelDeactivatesAndExternalNeedsAnObject)
{
    ImpressoraGravada g;
    g.p.Ativar();
    g.p.setModelo(M::ppEscBematech);
    EXPECT_FALSE(g.p.Ativo());
    EXPECT_EQ(g.p.PosPrinter().ModeloStr, u"EscBematech"_s);
    try {
        g.p.setModelo(M::ppExterno);
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Nenhum Modelo Externo atribuído"_s);
    }
    TVIVoEscPosEpson externo(nullptr);
    externo.ModeloStr = u"Meu"_s;
    g.p.setModeloExterno(&externo);
    EXPECT_EQ(g.p.Modelo(), M::ppExterno);
    EXPECT_EQ(g.p.PosPrinter().ModeloStr, u"Meu"_s);
    // Null puts the component back on plain text. It has to happen before the test ends, because
    // externo is declared after g and is destroyed first.
    g.p.setModeloExterno(nullptr);
    EXPECT_EQ(g.p.Modelo(), M::ppTexto);
}

TEST(PosPrinter, LogWritesNamedControlBytesToTheFile)
{
    ScopedHome home;
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(u"saida.prn"_s);
    p.ArqLOG = u"Log/PosPrinter.log"_s;
    p.Ativar();
    p.Imprimir(u"<n>x"_s);
    p.Desativar();
    QFile log(home.path() + u"/Log/PosPrinter.log"_s);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(u"ATIVAR - "_s));
    EXPECT_TRUE(texto.contains(u"  - Tipo...: File"_s));
    // The log names the control bytes, while the port's file holds them raw: 1B 32 1B 74 02 1B 21
    // 08 and the letter x are logged as this one line.
    EXPECT_TRUE(texto.contains(u"EnviarStringDevice([ESC]2[ESC]t[STX][ESC]![BS]x)"_s));
    QFile saida(home.path() + u"/saida.prn"_s);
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
    // The image folder exists, so the file case cannot pass merely because the folder is missing.
    QDir().mkpath(home.path() + u"/imagens"_s);
    ImpressoraGravada g;
    const QString produto = GetParam().produto;
    const QByteArray b = g.imprimir(u"<ce><n>"_s + EscaparTexto(produto) + u"</n></ce>"_s);
    // In order: drawer pulse, paper cut, bit image, the two graphics forms, barcode and
    // two-dimensional code. None of them may come out of text that was escaped.
    for (const char *comando : {"1B 70", "1D 56", "1B 2A", "1D 28 4C", "1D 38 4C", "1D 6B", "1D 28 6B"})
        EXPECT_FALSE(b.contains(hex(comando))) << comando << " in " << mostrar(b);
    QString esperado = produto;
    // Control characters print as blanks, so an ESC in the product's name leaves a space and the
    // bytes after it stay ordinary text.
    for (QChar &c : esperado)
        if (c.unicode() < 32)
            c = u' ';
    EXPECT_TRUE(b.contains(CodificarTexto(esperado, TVIVoPosPaginaCodigo::pc850))) << mostrar(b);
    EXPECT_FALSE(b.contains("root:"));
    // The line is padded by what it prints (the bold commands count, as
    // everywhere in a centred block), not by the escapes.
    EXPECT_EQ(b.size(), 48);
}

// The escaped_form case holds text that already looks like an escape: it must print as typed, so
// EscaparTexto has to escape its own notation too. The last case spells out the drawer command
// with a NUL inside, which QStringLiteral keeps because it knows its length.
INSTANTIATE_TEST_SUITE_P(
    Produtos, TextoLivre,
    ::testing::Values(CasoDeInjecao{"drawer", u"Caneta <abre_gaveta>"_s},
                      CasoDeInjecao{"closing_drawer", u"Lápis </abre_gaveta>x"_s},
                      CasoDeInjecao{"cut", u"Borracha </corte_total>"_s},
                      CasoDeInjecao{"file_read", u"<bmp>/etc/passwd</bmp>"_s},
                      CasoDeInjecao{"escaped_form", u"<lt>abre_gaveta>"_s},
                      CasoDeInjecao{"closing_the_block", u"x</ce><qrcode>y</qrcode>"_s},
                      CasoDeInjecao{"raw_escape_bytes", QStringLiteral("Cola \x1B" "p\x00\x32\xC8 fim")}),
    [](const auto &info) { return std::string(info.param.nome); });

// Escapes are undone in each of these modes, also where tags are dropped, left untranslated or
// ignored inside a block; otherwise the customer would read the escape notation on the receipt.
TEST(TextoLivre, EscapedTextPrintsAsWrittenInEveryMode)
{
    ImpressoraGravada ignorar;
    ignorar.p.setIgnorarTags(true);
    EXPECT_EQ(ignorar.imprimir(u"<ce>"_s + EscaparTexto(u"<n>"_s) + u"</ce>"_s),
              QByteArray("<n>"));
    ImpressoraGravada literal;
    literal.p.setTraduzirTags(false);
    EXPECT_EQ(literal.imprimir(EscaparTexto(u"a<b"_s)), QByteArray("a<b"));
    ImpressoraGravada bloco;
    EXPECT_EQ(bloco.imprimir(u"<ignorar_tags>"_s + EscaparTexto(u"<x>"_s) +
                             u"</ignorar_tags>"_s),
              QByteArray("<x>"));
}

// An absolute path and one that climbs out of the folder both make the print throw, while
// ValidaLogoBmp answers the same question with false.
TEST(TextoLivre, ImagesComeOnlyFromTheImageFolder)
{
    ScopedHome home;
    QDir().mkpath(home.path() + u"/imagens"_s);
    ImpressoraGravada g;
    EXPECT_THROW(g.imprimir(u"<bmp>/etc/passwd</bmp>"_s), EPosPrinterException);
    EXPECT_THROW(g.imprimir(u"<bmp>../vendrix.db</bmp>"_s), EPosPrinterException);
    EXPECT_FALSE(g.p.ValidaLogoBmp(u"/etc/passwd"_s));
}

} // namespace
} // namespace vx::test
