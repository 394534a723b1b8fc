// The label component and its five languages: the documented full jobs,
// golden jobs of every kind of field (tests/devices/data/etq-*), units,
// refusals and product names that try to form commands.

#include "tests/devices/EtiquetaFixture.h"
#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include "core/util/Error.h"
#include "devices/labels/LinguagensEtq.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoETQModelo;
using O = TVIVoETQOrientacao;
using B = TVIVoTipoCodBarra;
using X = TVIVoETQBarraExibeCodigo;

// The macro is a string literal, joined to the slash at compile time; the case name is added at
// run time.
QByteArray pasta(const char *caso)
{
    return QByteArray(VX_DEVICES_TEST_DATA "/") + caso;
}

// The pictures are kept in etq-imagens, the folder that also holds the golden job of the case with
// that name.
QByteArray imagem(const char *arquivo)
{
    return readFile(QString::fromLatin1(pasta("etq-imagens/") + arquivo));
}

// ---------------------------------------------------------------- full jobs

struct CasoDeTrabalho
{
    // One documented job. The function in montar queues the fields and must not print, because the
    // test itself calls Imprimir(1, 0) after it.
    const char *nome;
    M modelo;
    std::function<void(TVIVoETQ &)> montar;
    QByteArray esperado;
};

class TrabalhoDocumentado : public ::testing::TestWithParam<CasoDeTrabalho>
{
};

// Both sides go through mostrar before they are compared, so a difference can be read in spite of
// the control bytes.
TEST_P(TrabalhoDocumentado, SendsTheDocumentedBytesInOneWrite)
{
    const CasoDeTrabalho &c = GetParam();
    EtiquetaGravada g(c.modelo);
    c.montar(g.e);
    g.e.Imprimir(1, 0);
    // The whole job has to leave in a single write, even when it holds two labels.
    ASSERT_EQ(g.enviado.size(), 1);
    EXPECT_EQ(mostrar(g.enviado.first()), mostrar(c.esperado)) << g.enviado.first().toStdString();
    // Printing empties the queue and forgets that a label was begun, so the next field starts a
    // new label with its settings.
    EXPECT_TRUE(g.e.ListaCmd().isEmpty());
    EXPECT_FALSE(g.e.EtqInicializada());
}

// The text stands 3 mm from both edges, which is 24 dots in the dot-based jobs and 0030, tenths of
// a millimetre, in PPLA.
void textoABC(TVIVoETQ &e, const QString &fonte, int h, int v)
{
    e.ImprimirTexto(O::orNormal, fonte, h, v, 3, 3, u"ABC"_s);
}

// The case name becomes part of the test's name, so it has to be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Linguagens, TrabalhoDocumentado,
    ::testing::Values(
        CasoDeTrabalho{"ppla", M::etqPpla, [](TVIVoETQ &e) { textoABC(e, u"1"_s, 1, 1); },
                       "\x02L\r\x02V0\r\x02m\r\x02Q\rH10\rD11\r111100000300030ABC\rQ0001\rE\r\x02" "f220\r\x02Q\r"},
        CasoDeTrabalho{"epl2", M::etqEpl2, [](TVIVoETQ &e) { textoABC(e, u"1"_s, 1, 1); },
                       "R0,0\nO\nN\nD10\nZB\nA24,24,0,1,1,1,N,\"ABC\"\nP1\nN\n"},
        CasoDeTrabalho{"pplb_speaks_epl2", M::etqPplb, [](TVIVoETQ &e) { textoABC(e, u"1"_s, 1, 1); },
                       "R0,0\nO\nN\nD10\nZB\nA24,24,0,1,1,1,N,\"ABC\"\nP1\nN\n"},
        CasoDeTrabalho{"zpl", M::etqZPLII, [](TVIVoETQ &e) { textoABC(e, u"0"_s, 20, 30); },
                       "^XA\r\n^MMT\r\n^MCY\r\n~SD10\r\n^PON\r\n^FO24,24^A0N,30,20^FDABC^FS\r\n^PQ1\r\n^XZ\r\n^MCY\r\n"},
        CasoDeTrabalho{"tspl", M::etqTSPL, [](TVIVoETQ &e) { textoABC(e, u"1"_s, 1, 1); },
                       "AUTODETECT\nSET CUTTER OFF\nCLS\nDENSITY 10\nDIRECTION 1\nTEXT 24,24,\"1\",0,1,1,\"ABC\"\nPRINT 1\nCLS\n"},
        CasoDeTrabalho{"esclabel", M::etqEscLabel, [](TVIVoETQ &e) { textoABC(e, u"0"_s, 20, 30); },
                       "^XA\r\n^S(CLM,D,W\r\n^MMT\r\n^MCY\r\n^S(CLR,R,200\r\n^S(CLR,P,200\r\n^S(CLR,Z,200\r\n^PON\r\n"
                       "^FO24,24^A0N,30,20^F(C0,0,0,255,D,255,255,255,0,D^FDABC^FS\r\n^PQ1\r\n^XZ\r\n^MCY\r\n"},
        CasoDeTrabalho{"empty_label_is_still_a_label", M::etqEpl2, [](TVIVoETQ &) {},
                       "R0,0\nO\nN\nD10\nZB\nP1\nN\n"},
        CasoDeTrabalho{"two_labels_each_with_its_copies", M::etqEpl2,
                       [](TVIVoETQ &e) {
                           // The first label is closed with three copies and gives P3. The second
                           // repeats the settings block, turns 1 and 10 mm into 8 and 80 dots, and
                           // is closed by the test's Imprimir with P1.
                           textoABC(e, u"1"_s, 1, 1);
                           e.FinalizarEtiqueta(3);
                           e.IniciarEtiqueta();
                           e.ImprimirLinha(1, 1, 10, 1);
                       },
                       "R0,0\nO\nN\nD10\nZB\nA24,24,0,1,1,1,N,\"ABC\"\nP3\nR0,0\nO\nN\nD10\nZB\nLO8,8,80,8\nP1\nN\n"},
        CasoDeTrabalho{"remembered_copies_win_over_one", M::etqTSPL,
                       [](TVIVoETQ &e) {
                           // With the memory kept, both CLS commands are gone from the job. The
                           // three copies given here stand although the test prints with one.
                           e.ETQ().LimparMemoria = false;
                           e.FinalizarEtiqueta(3);
                       },
                       "AUTODETECT\nSET CUTTER OFF\nDENSITY 10\nDIRECTION 1\nPRINT 3\n"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Etiqueta, LargerCopiesAtPrintReplaceTheRemembered)
{
    // The counterpart of the remembered copies above: 3 are remembered, 5 are asked for at print
    // time, and the larger number is sent.
    EtiquetaGravada g(M::etqEpl2);
    g.e.FinalizarEtiqueta(3);
    g.e.Imprimir(5, 0);
    // The line breaks on both sides keep P5 from matching inside a longer number.
    EXPECT_TRUE(g.tudo().contains("\nP5\n"));
}

TEST(Etiqueta, StreamInBase64InsteadOfThePort)
{
    EtiquetaGravada g(M::etqPpla);
    textoABC(g.e, u"1"_s, 1, 1);
    const QByteArray b64 = g.e.GerarStreamBase64(1, 0);
    // The job is returned to the caller, and nothing may reach the port.
    EXPECT_TRUE(g.enviado.isEmpty());
    // Commands in the returned stream end with CR LF, while the same PPLA job sent to the port
    // ends them with CR alone.
    EXPECT_EQ(QByteArray::fromBase64(b64),
              QByteArray("\x02L\r\n\x02V0\r\n\x02m\r\n\x02Q\r\nH10\r\nD11\r\n111100000300030ABC\r\nQ0001\r\nE\r\n\x02"
                         "f220\r\n\x02Q\r\n"));
    // Generating the stream uses up the queue just as printing does.
    EXPECT_TRUE(g.e.ListaCmd().isEmpty());
}

// ---------------------------------------------------------------- golden jobs

struct CasoGolden
{
    // Here montar does the whole work, including the call to Imprimir where there is one, since
    // the test adds nothing before it compares. The folder name is also the artifact's name.
    const char *pasta;
    M modelo;
    std::function<void(TVIVoETQ &)> montar;
};

class EtiquetaGolden : public ::testing::TestWithParam<CasoGolden>
{
};

TEST_P(EtiquetaGolden, SendsTheExpectedBytes)
{
    const CasoGolden &c = GetParam();
    EtiquetaGravada g(c.modelo);
    c.montar(g.e);
    // A case may send several times, as the image cases do, so the sends are compared as one run
    // of bytes.
    const QByteArray fluxo = g.tudo();
    // Written before the comparison, so the bytes really sent can be looked at when they do not
    // match.
    writeArtifact(u"devices"_s, QLatin1String(c.pasta) + u".bin"_s, fluxo);
    compareWithGolden(QString::fromLatin1(pasta(c.pasta) + "/esperado.bin"), fluxo);
}

// A product name with something harmful for each language: line breaks before P999, which would be
// a print command in EPL2, end and start of label for ZPL, and the quotes and backslash that
// matter where text is sent inside quotes.
const QString produtoComComandos = u"Queijo\r\nP999\r\n^XZ^XA~JA \"x\" \\ fim"_s;

INSTANTIATE_TEST_SUITE_P(
    Campos, EtiquetaGolden,
    ::testing::Values(
        CasoGolden{"etq-ppla-campos", M::etqPpla,
                   [](TVIVoETQ &e) {
                       // Speed and code page are moved off their defaults so that the settings
                       // block carries them into the golden bytes.
                       e.ETQ().Velocidade = 2;
                       e.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce850;
                       // This overload takes the font as a number, and 24 is the largest
                       // multiplier PPLA accepts.
                       e.ImprimirTexto(O::or90, 4, 24, 2, 5, 5, u"Pão de queijo"_s, 0, true);
                       e.ImprimirTexto(O::orNormal, u"9"_s, 1, 1, 10, 5, u"Rev"_s, 7, true);
                       e.ImprimirTexto(O::orNormal, u"2"_s, 1, 1, 15, 5, u"Normal"_s, 0, false);
                       e.ImprimirBarras(O::orNormal, B::barEAN13, 3, 2, 20, 5, u"7891234567895"_s, 10, X::becNAO);
                       // Type and bar widths can be given as text too. Width letters carry on
                       // after 9, so a B stands for 11.
                       e.ImprimirBarras(O::or180, u"e"_s, u"B"_s, u"3"_s, 35, 5, u"ABC123"_s, 8, X::becSIM);
                       e.ImprimirQRCode(45, 5, u"https://vendrix.com.br"_s, 0, 2, 7);
                       e.ImprimirLinha(60, 2, 400, 2);
                       e.ImprimirCaixa(62, 2, 300, 100, 3, 4, 0);
                       e.ImprimirImagem(0, 70, 10, u"logo-1.bmp"_s);
                       e.Imprimir(2, 10);
                   }},
        CasoGolden{"etq-ppla-pontos", M::etqPpla,
                   [](TVIVoETQ &e) {
                       // Positions in dots are converted before PPLA writes them, as the unit
                       // tests further down trace for 100 dots.
                       e.ETQ().Unidade = TVIVoETQUnidade::etqDots;
                       // Zero is the lowest temperature PPLA accepts, so this is a boundary and
                       // not a missing value.
                       e.ETQ().Temperatura = 0;
                       e.ImprimirTexto(O::orNormal, u""_s, 1, 1, 100, 50, u"dots"_s);
                       e.Imprimir(1, 0);
                   }},
        CasoGolden{"etq-epl2-campos", M::etqEpl2,
                   [](TVIVoETQ &e) {
                       e.ETQ().Velocidade = 0;
                       e.ETQ().Temperatura = 0;
                       e.ETQ().BackFeed = TVIVoETQBackFeed::bfOn;
                       e.ETQ().Origem = TVIVoETQOrigem::ogTop;
                       e.ETQ().Guilhotina = true;
                       e.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce1252;
                       // Quotes and a backslash inside the text meet the quotes that EPL2 puts
                       // around the field.
                       e.ImprimirTexto(O::or270, u"0"_s, 2, 3, 2, 2, u"Café \"forte\" c:\\x"_s, 0, true);
                       // Font 5 has no small letters, so this text, accent included, has to come
                       // out in capitals.
                       e.ImprimirTexto(O::orNormal, u"5"_s, 1, 1, 6, 2, u"maiúsculas"_s);
                       // Text that already begins and ends with quotes is a case of its own, apart
                       // from quotes in the middle.
                       e.ImprimirTexto(O::orNormal, u"1"_s, 1, 1, 9, 2, u"\"pronto\""_s);
                       e.ImprimirBarras(O::orNormal, B::barEAN13, 3, 2, 12, 2, u"7891234567895"_s, 10, X::becSIM);
                       // Thin and thick bars of equal width are allowed in EPL2; a thin one above
                       // the thick one is refused, as the refusal cases show.
                       e.ImprimirBarras(O::or90, B::barCODE128, 10, 10, 25, 2, u"ABC-123"_s, 8, X::becNAO);
                       e.ImprimirQRCode(35, 2, u"texto \"qr\""_s, 3, 3, 1);
                       e.ImprimirLinha(50, 2, 40, 1);
                       e.ImprimirCaixa(10, 10, 20, 5, 1, 0, 0);
                       e.ImprimirImagem(1, 52, 2, u"logo.pcx"_s);
                       e.Imprimir(2, 0);
                   }},
        CasoGolden{"etq-zpl-campos", M::etqZPLII,
                   [](TVIVoETQ &e) {
                       // In tenths of a millimetre the numbers are ten times as large: a row of
                       // 100 is 10 mm.
                       e.ETQ().Unidade = TVIVoETQUnidade::etqDecimoDeMilimetros;
                       e.ETQ().Velocidade = 1;
                       e.ETQ().Temperatura = 0;
                       e.ETQ().Origem = TVIVoETQOrigem::ogBottom;
                       e.ETQ().BackFeed = TVIVoETQBackFeed::bfOff;
                       e.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce1252;
                       // The text holds the two characters that begin ZPL commands and a
                       // backslash, so the golden bytes show how they are sent as data.
                       e.ImprimirTexto(O::orNormal, u""_s, 0, 7, 30, 30, u"Preço ~ ^ \\ ok"_s, 0, true);
                       e.ImprimirBarras(O::or270, B::barCODE128, 3, 2, 100, 30, u"ABC^123"_s, 100, X::becSIM);
                       e.ImprimirQRCode(300, 30, u"https://vendrix.com.br"_s, 5, 1, 2);
                       e.ImprimirLinha(500, 30, 500, 3);
                       e.ImprimirCaixa(520, 30, 400, 200, 10, 20, 12);
                       e.ImprimirImagem(2, 700, 30, u"logo"_s);
                       e.ComandoGravaRFIDASCII(u"ABC"_s);
                       e.Imprimir(3, 5);
                   }},
        CasoGolden{"etq-tspl-campos", M::etqTSPL,
                   [](TVIVoETQ &e) {
                       e.ETQ().Velocidade = 4;
                       e.ETQ().BackFeed = TVIVoETQBackFeed::bfOff;
                       e.ETQ().Origem = TVIVoETQOrigem::ogTop;
                       e.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce850;
                       e.ImprimirTexto(O::or180, u"0"_s, 2, 3, 3, 3, u"Leite"_s, 0, true);
                       e.ImprimirTexto(O::orNormal, u"3"_s, 1, 1, 8, 3, u"diz \"oi\" c:\\x"_s);
                       e.ImprimirBarras(O::orNormal, B::barEAN13, 2, 1, 12, 3, u"7891234567895"_s, 10, X::becSIM);
                       // A thin bar of 3 lies inside the 2 to 4 that TSPL takes for this code.
                       e.ImprimirBarras(O::or90, B::barCODE39, 6, 3, 25, 3, u"ABC123"_s, 8, X::becNAO);
                       e.ImprimirQRCode(35, 3, u"qr"_s, 4, 3, 1);
                       e.ImprimirLinha(50, 3, 40, 1);
                       e.ImprimirCaixa(10, 10, 20, 5, 1, 0, 0);
                       e.ImprimirImagem(1, 52, 3, u"logo.pcx"_s);
                       e.Imprimir(1, 0);
                   }},
        CasoGolden{"etq-esclabel-cores", M::etqEscLabel,
                   [](TVIVoETQ &e) {
                       // 14 is the highest speed of ESC/Label, one below the refused 15.
                       e.ETQ().Velocidade = 14;
                       e.ETQ().Temperatura = 25;
                       e.ETQ().DPI = TVIVoETQDPI::dpi300;
                       e.ETQ().DeteccaoEtiqueta = TVIVoETQDeteccaoEtiqueta::mdeBlackMark;
                       e.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce1250;
                       e.DefinirDimensoes(50, 30, 3, -1);
                       // The colour is set for the red text alone; the standard colour comes back
                       // before the box is drawn, and swapping the two calls would colour the box.
                       e.DefinirCor(0x0000FF, 255, 0xFFFFFF, 0);
                       e.ImprimirTexto(O::orNormal, u"0"_s, 20, 30, 3, 3, u"Vermelho"_s);
                       e.DefinirCorPadrao();
                       e.ImprimirCaixa(10, 3, 40, 10, 1, 1, 0);
                       e.ComandoGravaRFIDASCII(u"ABC"_s);
                       e.Imprimir(1, 0);
                   }},
        CasoGolden{"etq-imagens", M::etqZPLII,
                   [](TVIVoETQ &e) {
                       // The name is passed as a variable and set again before every load, so
                       // whatever a load leaves in it does not reach the next one.
                       QString nome = u"logo.bmp"_s;
                       // The format may be empty, have a leading dot or be in capitals: the three
                       // loads here try one form each.
                       e.CarregarImagem(imagem("logo.bmp"), nome, false, QString());
                       nome = u"selo"_s;
                       e.CarregarImagem(imagem("logo.png"), nome, false, u".png"_s);
                       nome = u"caixa"_s;
                       e.CarregarImagem(imagem("logo.pcx"), nome, false, u"PCX"_s);
                       e.ApagarImagem(u"*"_s);
                       // Everything before this line runs with the memory setting at its default,
                       // and the last delete runs with it off.
                       e.ETQ().LimparMemoria = false;
                       e.ApagarImagem(u"logo"_s);
                   }},
        CasoGolden{"etq-imagens-linhas", M::etqEpl2,
                   [](TVIVoETQ &e) {
                       // A name of 16 characters. The delete by name further down uses the
                       // variable as the load left it.
                       QString nome = u"logotipo-da-loja"_s;
                       e.CarregarImagem(imagem("logo.pcx"), nome, false, u".pcx"_s);
                       e.ApagarImagem(u"*"_s);
                       e.ApagarImagem(nome);
                       // The component refuses a new model while it is open, so it is closed
                       // before every switch in this case.
                       e.Desativar();
                       e.setModelo(M::etqTSPL);
                       nome = u"logotipo-da-loja"_s;
                       e.CarregarImagem(imagem("logo.pcx"), nome, false, QString());
                       e.ApagarImagem(u"*"_s);
                       e.Desativar();
                       e.setModelo(M::etqPpla);
                       nome = u"logo"_s;
                       e.CarregarImagem(imagem("logo.bmp"), nome, false, u".bmp"_s);
                       nome = u"logo"_s;
                       e.CarregarImagem(imagem("logo.bmp"), nome, true, u".bmp"_s);
                       e.ApagarImagem(u"*"_s);
                       e.ApagarImagem(u"logo"_s);
                       e.Desativar();
                       e.setModelo(M::etqEscLabel);
                       nome = u"selo"_s;
                       e.CarregarImagem(imagem("logo.png"), nome, false, u"PNG"_s);
                   }},
        CasoGolden{"etq-injecao-ppla", M::etqPpla,
                   [](TVIVoETQ &e) {
                       e.ImprimirTexto(O::orNormal, u"2"_s, 1, 1, 3, 3, produtoComComandos);
                       e.ImprimirBarras(O::orNormal, B::barCODE128, 3, 2, 10, 3, u"12\r\nE\r\n34"_s, 10);
                       e.Imprimir(1, 0);
                   }},
        CasoGolden{"etq-injecao-epl2", M::etqEpl2,
                   [](TVIVoETQ &e) {
                       e.ImprimirTexto(O::orNormal, u"2"_s, 1, 1, 3, 3, produtoComComandos);
                       // Here the text starts and ends with quotes around a line break and a print
                       // command: taking the outer quotes as a ready-made field would let P999
                       // stand on a line of its own.
                       e.ImprimirTexto(O::orNormal, u"2"_s, 1, 1, 6, 3, u"\"a\"\r\nP999\r\n\""_s);
                       // Quotes with a comma between them look like two parameters and must stay
                       // one text.
                       e.ImprimirTexto(O::orNormal, u"2"_s, 1, 1, 9, 3, u"\"a\",\"b\""_s);
                       // The QR data is another way into the job and is tried with the same quote
                       // and line break.
                       e.ImprimirQRCode(12, 3, u"x\"\nP999\n"_s);
                       e.Imprimir(1, 0);
                   }},
        CasoGolden{"etq-injecao-zpl", M::etqZPLII,
                   [](TVIVoETQ &e) {
                       e.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce850;
                       e.ImprimirTexto(O::orNormal, u"0"_s, 20, 30, 3, 3, produtoComComandos);
                       // Barcode data must not close the label either.
                       e.ImprimirBarras(O::orNormal, B::barCODE128, 3, 2, 10, 3, u"1^XZ~JA"_s, 10);
                       e.Imprimir(1, 0);
                   }},
        CasoGolden{"etq-injecao-tspl", M::etqTSPL,
                   [](TVIVoETQ &e) {
                       e.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce1252;
                       e.ImprimirTexto(O::orNormal, u"2"_s, 1, 1, 3, 3, produtoComComandos);
                       e.ImprimirTexto(O::orNormal, u"2"_s, 1, 1, 6, 3, u"\"a\"\nPRINT 999\n\""_s);
                       e.Imprimir(1, 0);
                   }}),
    [](const auto &info) {
        // Test names may not contain hyphens, so etq-ppla-campos becomes etq_ppla_campos.
        std::string n = info.param.pasta;
        for (char &ch : n)
            if (ch == '-')
                ch = '_';
        return n;
    });

TEST(EtiquetaGolden, EveryFolderHasItsCase)
{
    // A folder left without a case would never be compared.
    const QStringList pastas = goldenCases(QStringLiteral(VX_DEVICES_TEST_DATA), u"etq-*"_s, u"esperado.bin"_s);
    // Twelve folders for the twelve cases above. A new golden folder needs a case there and a
    // higher number here.
    EXPECT_EQ(pastas.size(), 12) << pastas.join(u' ').toStdString();
}

// The same name is sent through five languages, and the commands are counted instead of comparing
// bytes, so the check does not depend on how each language replaces the characters.
TEST(EtiquetaInjecao, ProductNameStaysOneFieldInEveryLanguage)
{
    // Each language is paired with what ends its commands, because the count below is a count of
    // these.
    const QList<QPair<M, QByteArray>> modelos{
        {M::etqPpla, "\r"}, {M::etqEpl2, "\n"}, {M::etqZPLII, "\r\n"}, {M::etqTSPL, "\n"}, {M::etqEscLabel, "\r\n"}};
    for (const auto &[modelo, quebra] : modelos) {
        // The empty label gives the number of commands the settings and the closing take by
        // themselves.
        EtiquetaGravada so(modelo);
        so.e.Imprimir(1, 0);
        EtiquetaGravada g(modelo);
        g.e.ImprimirTexto(O::orNormal, u"2"_s, 1, 1, 3, 3, produtoComComandos);
        g.e.Imprimir(1, 0);
        // One more command than the empty label, and only one end of label.
        EXPECT_EQ(g.tudo().count(quebra), so.tudo().count(quebra) + 1) << g.tudo().toStdString();
        // P999 may appear inside the text; directly before a line end it would be a command.
        EXPECT_FALSE(g.tudo().contains("P999" + quebra));
        // In these two languages a caret begins a command anywhere on a line, so counting lines is
        // not enough.
        if (modelo == M::etqZPLII || modelo == M::etqEscLabel) {
            EXPECT_FALSE(g.tudo().contains("^XZ^XA"));
        }
    }
}

// ---------------------------------------------------------------- units

struct CasoDeUnidade
{
    // The component is set to the unit de and the resolution dpi, and valor is converted from
    // there to para.
    const char *nome;
    TVIVoETQUnidade de;
    TVIVoETQDPI dpi;
    TVIVoETQUnidade para;
    int valor;
    int esperado;
};

class Unidade : public ::testing::TestWithParam<CasoDeUnidade>
{
};

// Exact halves go to the even neighbour, so they do not always go up; the cases named half carry
// the proof.
TEST_P(Unidade, ConvertsAndRoundsHalvesToEven)
{
    const CasoDeUnidade &c = GetParam();
    TVIVoETQ e;
    e.ETQ().Unidade = c.de;
    e.ETQ().DPI = c.dpi;
    EXPECT_EQ(e.ETQ().ConverterUnidade(c.para, c.valor), c.esperado);
}

using U = TVIVoETQUnidade;
// Worked values: 100 dots at 203 dpi are 12.51 mm, so 13, and 50 are 6.26, so 6. For the halves,
// 150 / 300 = 0.5 inch gives 0 and 450 / 300 = 1.5 gives 2; 1255 tenths are 125.5 mm and give 126,
// while 1245 are 124.5 and give 124.
INSTANTIATE_TEST_SUITE_P(
    Conversoes, Unidade,
    ::testing::Values(CasoDeUnidade{"ten_mm_is_80_dots", U::etqMilimetros, TVIVoETQDPI::dpi203, U::etqDots, 10, 80},
                      CasoDeUnidade{"three_mm_is_24_dots", U::etqMilimetros, TVIVoETQDPI::dpi203, U::etqDots, 3, 24},
                      CasoDeUnidade{"100_dots_are_13_mm", U::etqDots, TVIVoETQDPI::dpi203, U::etqMilimetros, 100, 13},
                      CasoDeUnidade{"50_dots_are_6_mm", U::etqDots, TVIVoETQDPI::dpi203, U::etqMilimetros, 50, 6},
                      CasoDeUnidade{"half_goes_down_to_even", U::etqDots, TVIVoETQDPI::dpi300, U::etqPolegadas, 150, 0},
                      CasoDeUnidade{"one_and_a_half_goes_up_to_even", U::etqDots, TVIVoETQDPI::dpi300,
                                    U::etqPolegadas, 450, 2},
                      CasoDeUnidade{"same_unit_unchanged", U::etqDots, TVIVoETQDPI::dpi203, U::etqDots, 12345, 12345},
                      CasoDeUnidade{"tenths_to_dots", U::etqDecimoDeMilimetros, TVIVoETQDPI::dpi203, U::etqDots, 500, 400},
                      CasoDeUnidade{"inches_to_dots_600", U::etqPolegadas, TVIVoETQDPI::dpi600, U::etqDots, 2, 1200},
                      // every other pair of the table, with values that tell the factors apart
                      CasoDeUnidade{"mm_to_inches", U::etqMilimetros, TVIVoETQDPI::dpi203, U::etqPolegadas, 140, 6},
                      CasoDeUnidade{"mm_to_dots_300", U::etqMilimetros, TVIVoETQDPI::dpi300, U::etqDots, 10, 118},
                      CasoDeUnidade{"inches_to_mm", U::etqPolegadas, TVIVoETQDPI::dpi203, U::etqMilimetros, 3, 76},
                      CasoDeUnidade{"inches_to_dots_203", U::etqPolegadas, TVIVoETQDPI::dpi203, U::etqDots, 3, 609},
                      CasoDeUnidade{"dots_to_mm_600", U::etqDots, TVIVoETQDPI::dpi600, U::etqMilimetros, 100, 4},
                      CasoDeUnidade{"dots_to_inches_203", U::etqDots, TVIVoETQDPI::dpi203, U::etqPolegadas, 700, 3},
                      CasoDeUnidade{"tenths_to_mm_half_up_to_even", U::etqDecimoDeMilimetros, TVIVoETQDPI::dpi203,
                                    U::etqMilimetros, 1255, 126},
                      CasoDeUnidade{"tenths_to_mm_half_down_to_even", U::etqDecimoDeMilimetros, TVIVoETQDPI::dpi203,
                                    U::etqMilimetros, 1245, 124},
                      CasoDeUnidade{"tenths_to_inches", U::etqDecimoDeMilimetros, TVIVoETQDPI::dpi203,
                                    U::etqPolegadas, 900, 4},
                      CasoDeUnidade{"tenths_to_dots_600", U::etqDecimoDeMilimetros, TVIVoETQDPI::dpi600, U::etqDots,
                                    125, 295}),
    [](const auto &info) { return std::string(info.param.nome); });

// PPLA positions pass through whole millimetres: 100 dots are 12.51 mm, rounded to 13 and written
// in tenths as 0130. In the same way 50 dots become 6 mm and 0060. Rounding straight to tenths
// would have given 0125.
TEST(Unidade, HundredDotsAreSentByPplaAs0130)
{
    EtiquetaGravada g(M::etqPpla);
    g.e.ETQ().Unidade = U::etqDots;
    g.e.ImprimirTexto(O::orNormal, u"1"_s, 1, 1, 100, 50, u"X"_s);
    EXPECT_EQ(g.e.ListaCmd().last(), QByteArray("111100001300060X"));
}

TEST(Etiqueta, MarginIsAddedInTheCallersUnitBeforeConversion)
{
    EtiquetaGravada g(M::etqZPLII);
    // The margin is in millimetres like the field: 10 + 3 = 13 mm, which are 104 dots. Added as
    // dots it would have given 34. The vertical position, 24, is untouched.
    g.e.MargemEsquerda = 10;
    g.e.ImprimirLinha(3, 3, 10, 1);
    EXPECT_TRUE(g.e.ListaCmd().last().startsWith("^FO104,24")) << g.e.ListaCmd().last().toStdString();
}

TEST(Etiqueta, TextWithoutCodePageLosesAccentsAndControlCharacters)
{
    TVIVoETQ e;
    // With no code page accented letters lose their accent, and the tab becomes a blank instead of
    // disappearing.
    EXPECT_EQ(e.ConverterTexto(u"ã ç ú\tfim"_s), QByteArray("a c u fim"));
    e.ETQ().PaginaDeCodigo = TVIVoETQPaginaCodigo::pce850;
    // Page 850 has the letter, as byte C6. CR and LF become one blank each, so the text keeps its
    // length and cannot end the command.
    EXPECT_EQ(e.ConverterTexto(u"ã\r\n"_s), QByteArray("\xC6  "));
}

TEST(Etiqueta, TextInACodePageTakesThatPagesBytes)
{
    using P = TVIVoETQPaginaCodigo;
    // Each page with letters it holds, some at codes that differ between pages.
    const QList<std::tuple<P, QString, QByteArray>> casos{
        {P::pce437, u"Çéà"_s, "\x80\x82\x85"},
        {P::pce850, u"ÇéàÁã"_s, "\x80\x82\x85\xB5\xC6"},
        {P::pce852, u"ÇéÁý"_s, "\x80\x82\xB5\xEC"},
        {P::pce860, u"ÇéàÁã"_s, "\x80\x82\x85\x86\x84"},
        {P::pce1250, u"ÇéÁý"_s, "\xC7\xE9\xC1\xFD"},
        {P::pce1252, u"ÇéàÁã"_s, "\xC7\xE9\xE0\xC1\xE3"},
    };
    // A new component for each page, so no setting carries over from the page before.
    for (const auto &[pagina, texto, bytes] : casos) {
        TVIVoETQ e;
        e.ETQ().PaginaDeCodigo = pagina;
        // Compared as hex, because bytes above 127 would be unreadable in a failure message.
        EXPECT_EQ(e.ConverterTexto(texto).toHex(' '), bytes.toHex(' ')) << int(pagina);
    }
}

TEST(Etiqueta, TextGoesThroughTheProgramsCodePageBeforeThePrinters)
{
    using P = TVIVoETQPaginaCodigo;
    // "ő" and "č" are in pages 852 and 1250 but not in the program's own
    // page, so they reach either printer as their base letters.
    for (const P pagina : {P::pce852, P::pce1250, P::pce437}) {
        TVIVoETQ e;
        e.ETQ().PaginaDeCodigo = pagina;
        EXPECT_EQ(e.ConverterTexto(u"őč"_s), QByteArray("oc")) << int(pagina);
    }
}

// EPL2's font 5 has capitals only: an accented small letter is sent as its
// capital in the printer's page (or its base capital where the page lacks it).
TEST(Etiqueta, Epl2Font5SendsAccentedLettersAsCapitalsInEveryPage)
{
    using P = TVIVoETQPaginaCodigo;
    // The pages differ in which capitals they hold. For "ação é", 850, 860, 1250 and 1252 follow
    // their own tables, and where there is no à a plain A is sent, as in 437, 852 and 1250.
    // Literals are split where an A follows an escape, since it would be read as another hex
    // digit.
    const struct {
        P pagina;
        QByteArray texto;
    } casos[] = {
        {P::pceNone, "ACAO E"},          {P::pce437, "A\x80" "AO \x90"},    {P::pce850, "A\x80\xC7O \x90"},
        {P::pce852, "A\x80" "AO \x90"},  {P::pce860, "A\x80\x8EO \x90"}, {P::pce1250, "A\xC7" "AO \xC9"},
        {P::pce1252, "A\xC7\xC3O \xC9"},
    };
    for (const auto &c : casos) {
        EtiquetaGravada g(M::etqEpl2);
        g.e.ETQ().PaginaDeCodigo = c.pagina;
        g.e.ImprimirTexto(O::orNormal, u"5"_s, 1, 1, 3, 3, u"ação é"_s);
        // The field is looked at in the queue, before printing, so the settings block does not get
        // in the way.
        ASSERT_EQ(g.e.ListaCmd().size(), 1);
        EXPECT_EQ(g.e.ListaCmd().at(0).toHex(' ').toStdString(),
                  ("A24,24,0,5,1,1,N,\"" + c.texto + "\"").toHex(' ').toStdString())
            << int(c.pagina);
    }
}

// Numbers above 9 go on with letters, 10 as A, 11 as B and 12 as C, while 3 stays the digit 3.
TEST(Etiqueta, FontNumberBecomesDigitOrLetter)
{
    EtiquetaGravada g(M::etqZPLII);
    g.e.ImprimirTexto(O::orNormal, 12, 10, 10, 1, 1, u"x"_s);
    g.e.ImprimirTexto(O::orNormal, 3, 10, 10, 1, 1, u"x"_s);
    EXPECT_TRUE(g.e.ListaCmd().at(0).contains("^ACN,10,10"));
    EXPECT_TRUE(g.e.ListaCmd().at(1).contains("^A3N,10,10"));
}

// The fourth argument is the module size and the last one the type. Zero is raised to 1 in both,
// giving m1 and s1, and type 7 is lowered to 2; nothing is refused. An error level of 0 is sent as
// L.
TEST(Etiqueta, QrTypeAndModuleAreClamped)
{
    EtiquetaGravada g(M::etqEpl2);
    g.e.ImprimirQRCode(1, 1, u"a"_s, 0, 0, 0);
    g.e.ImprimirQRCode(1, 1, u"a"_s, 2, 0, 7);
    EXPECT_EQ(g.e.ListaCmd().at(0), QByteArray("b8,8,Q,m1,s1,eL,iA,\"a\""));
    EXPECT_EQ(g.e.ListaCmd().at(1), QByteArray("b8,8,Q,m2,s2,eL,iA,\"a\""));
}

// A new model brings a new language object, and the settings have to move to it: the temperature
// of 7 does, while the back feed returns to none.
TEST(Etiqueta, ModelCannotChangeWhileOpenAndKeepsItsSettingsWhenClosed)
{
    EtiquetaGravada g(M::etqZPLII);
    g.e.ETQ().Temperatura = 7;
    g.e.ETQ().BackFeed = TVIVoETQBackFeed::bfOn;
    // Opened explicitly, because the refusal depends on the open state and not on queued fields.
    g.e.Ativar();
    try {
        g.e.setModelo(M::etqEpl2);
        ADD_FAILURE() << "accepted";
    } catch (const Error &x) {
        EXPECT_EQ(x.message(), u"Não é possível mudar o Modelo com VIVoETQ Ativo"_s);
    }
    // The refused change leaves the old language in place, both by name and by value.
    EXPECT_EQ(g.e.ModeloStr(), u"ZPLII"_s);
    EXPECT_EQ(g.e.Modelo(), M::etqZPLII);
    // Closing is what makes the change possible; the same call that failed above now passes.
    g.e.Desativar();
    g.e.setModelo(M::etqEpl2);
    EXPECT_EQ(g.e.ETQ().Temperatura, 7);
    EXPECT_EQ(g.e.ETQ().Unidade, U::etqMilimetros);
    EXPECT_EQ(g.e.ETQ().BackFeed, TVIVoETQBackFeed::bfNone);
}

TEST(Etiqueta, LogSpellsControlBytesAndHonoursTheHandler)
{
    QStringList linhas;
    EtiquetaGravada g(M::etqPpla);
    // The handler sees every line and sets tratado to say that it has dealt with it.
    g.e.OnGravarLog = [&](const QString &l, bool &tratado) {
        linhas << l;
        tratado = true;
    };
    g.e.Imprimir(1, 0);
    // The job appears as one log line, with CR and STX spelled in brackets and the printable bytes
    // left as they are.
    EXPECT_TRUE(linhas.contains(u"[STX]L[CR][STX]V0[CR][STX]m[CR][STX]Q[CR]H10[CR]D11[CR]Q0001[CR]E[CR][STX]f220[CR][STX]Q[CR]"_s))
        << linhas.join(u'\n').toStdString();
}

TEST(Etiqueta, LogSpellsEveryNamedControlByteAndNumbersTheRest)
{
    QStringList linhas;
    TVIVoETQ e;
    e.OnGravarLog = [&](const QString &l, bool &tratado) {
        linhas << l;
        tratado = true;
    };
    // The length is given because the first byte is zero: without it the text would end there and
    // be empty.
    const QByteArray nomeados("\x00\x01\x02\x03\x05\x06\x08\x09\x0A\x0C\x0D\x11\x15\x1B\x1C\x1D", 16);
    // Bytes that have no name are written as decimal numbers, 1F as 31 and C7 as 199. The blank
    // and the tilde, 7E, are printable and pass unchanged, while 7F right after it becomes 127.
    e.GravarLog(nomeados + "\x04\x07\x1F \x7E\x7F\xC7", true);
    // With false as second argument the line is logged as it comes, control byte included.
    e.GravarLog("\x02L", false);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0), u"[NUL][SOH][STX][ETX][ENQ][ACK][BS][TAB][LF][FF][CR][WAK][NAK][ESC][FS][GS][4][7][31] ~[127][199]"_s);
    EXPECT_EQ(linhas.at(1), u"\x02L"_s);
}

TEST(Etiqueta, LogFileGetsDatedLines)
{
    QTemporaryDir dir;
    EtiquetaGravada g(M::etqEpl2);
    // With a file name and no handler the lines go to the file, which gets both the call with its
    // arguments and the bytes sent.
    g.e.ArqLOG = dir.filePath(u"etq.log"_s);
    g.e.Imprimir(1, 0);
    const QByteArray log = readFile(g.e.ArqLOG);
    EXPECT_TRUE(log.contains(" - Imprimir. Copias:1, AvancoEtq:0\r\n"));
    EXPECT_TRUE(log.contains("R0,0[LF]O[LF]"));
}

TEST(Etiqueta, ZplCrcIsXmodem)
{
    EtiquetaGravada g(M::etqZPLII);
    // The cast holds because the model is ZPLII, which makes ETQ() return that class; with another
    // model it would be undefined behaviour.
    auto &zpl = static_cast<Internal::TVIVoETQZplII &>(g.e.ETQ());
    // 31C3 is the published check value of CRC-16/XMODEM for the digits 1 to 9, so polynomial,
    // start value and byte order are tested together.
    EXPECT_EQ(zpl.CalcularCRC("123456789"), QByteArray("31C3"));
}

// ---------------------------------------------------------------- refusals

struct CasoDeRecusa
{
    // One refused call and the full message it must give. The model decides which language's
    // limits apply.
    const char *nome;
    M modelo;
    std::function<void(TVIVoETQ &)> acao;
    QString mensagem;
    // A refusal while the job is closed drops the job; one of a field keeps it.
    bool descartaOTrabalho = false;
};

class Recusa : public ::testing::TestWithParam<CasoDeRecusa>
{
};

// Runs for every case below: a refused field leaves the earlier fields queued, a refused closing
// drops the job, and in both nothing is sent.
TEST_P(Recusa, NamesTheFieldAndQueuesNothing)
{
    const CasoDeRecusa &c = GetParam();
    EtiquetaGravada g(c.modelo);
    // A valid line goes in first, so that an unchanged queue is told from an emptied one. The
    // model none cannot draw it, and its queue stays empty.
    if (c.modelo != M::etqNenhum)
        g.e.ImprimirLinha(1, 1, 1, 1);
    // A copy of the queue, taken before the refused call, to compare with afterwards.
    const auto antes = g.e.ListaCmd();
    try {
        c.acao(g.e);
        FAIL() << "accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), c.mensagem);
    }
    if (c.descartaOTrabalho) {
        EXPECT_TRUE(g.e.ListaCmd().isEmpty());
        // The label must not count as finished either, or a later print would go on from a job
        // that was dropped.
        EXPECT_FALSE(g.e.EtqFinalizada());
    } else {
        EXPECT_EQ(g.e.ListaCmd(), antes);
    }
    EXPECT_TRUE(g.enviado.isEmpty());
}

// Makes an action that prints "x" with the given font and multipliers. The lambda keeps the
// pointer itself, so fonte has to be a string literal or something else that lives until the test
// runs.
auto texto(const char *fonte, int h = 1, int v = 1)
{
    return [=](TVIVoETQ &e) { e.ImprimirTexto(O::orNormal, QString::fromLatin1(fonte), h, v, 1, 1, u"x"_s); };
}
// The type is the language's own code as text, and the thick bar's width comes before the thin
// one's.
auto barras(const char *tipo, int larga, int fina)
{
    return [=](TVIVoETQ &e) { e.ImprimirBarras(O::orNormal, QString::fromLatin1(tipo), larga, fina, 1, 1, u"1"_s, 5); };
}
// Changes a setting and prints. Speed, temperature, copies and advance are checked as the label is
// closed, not when they are set, so the cases built with this helper expect the job to be dropped.
auto imprimirCom(std::function<void(TVIVoETQClass &)> ajuste, int copias = 1, int avanco = 0)
{
    return [=](TVIVoETQ &e) {
        ajuste(e.ETQ());
        e.Imprimir(copias, avanco);
    };
}

// Many cases sit one step past a limit: 25 for 24, 21 for 20, 780 for 779. The unit matters too:
// row 1000 is in millimetres, which PPLA writes as 10000 tenths, beyond 9999. Messages are
// compared to the letter, trailing blanks included.
INSTANTIATE_TEST_SUITE_P(
    Linguagens, Recusa,
    ::testing::Values(
        CasoDeRecusa{"base_refuses_text", M::etqNenhum, texto("0"),
                     u"Metodo: ComandoImprimirTexto não implementada em: Não Definida"_s},
        CasoDeRecusa{"ppla_multiplier_25", M::etqPpla, texto("1", 25), u"Informe um valor entre 0 e 24"_s},
        CasoDeRecusa{"ppla_multiplier_negative", M::etqPpla, texto("1", -1), u"Informe um valor entre 0 e 24"_s},
        CasoDeRecusa{"ppla_font_letter", M::etqPpla, texto("A"), u"Fonte deve ser de 0 a 9"_s},
        CasoDeRecusa{"ppla_speed_5", M::etqPpla, imprimirCom([](auto &d) { d.Velocidade = 5; }),
                     u"Velocidade deve ser de 1 a 4 "_s, true},
        CasoDeRecusa{"ppla_temperature_21", M::etqPpla, imprimirCom([](auto &d) { d.Temperatura = 21; }),
                     u"Temperatura deve ser de 0 a 20"_s, true},
        CasoDeRecusa{"ppla_advance_780", M::etqPpla, imprimirCom([](auto &) {}, 1, 780),
                     u"Avanço de Etiquetas deve ser de 0 a 779"_s, true},
        CasoDeRecusa{"ppla_copies_10000", M::etqPpla, imprimirCom([](auto &) {}, 10000),
                     u"NumCopias deve ser de 1 a 9999"_s, true},
        CasoDeRecusa{"ppla_box_thickness_1000", M::etqPpla,
                     [](TVIVoETQ &e) { e.ImprimirCaixa(1, 1, 10, 10, 1, 1000, 0); },
                     u"Espessura Horizontal deve ser de 0 a 999"_s},
        CasoDeRecusa{"ppla_row_beyond_9999", M::etqPpla, [](TVIVoETQ &e) { e.ImprimirLinha(1000, 1, 1, 1); },
                     u"Vertical deve ser de 0 a 9999"_s},
        CasoDeRecusa{"ppla_barcode_type_u", M::etqPpla, barras("U", 3, 2), u"Tipo Cod.Barras deve ser de \"A\" a \"T\""_s},
        CasoDeRecusa{"ppla_text_256", M::etqPpla,
                     [](TVIVoETQ &e) { e.ImprimirTexto(O::orNormal, u"1"_s, 1, 1, 1, 1, QString(256, u'x')); },
                     u"Tamanho máximo para o texto 255 caracteres"_s},
        CasoDeRecusa{"ppla_no_code11", M::etqPpla,
                     [](TVIVoETQ &e) { e.ImprimirBarras(O::orNormal, B::barCODE11, 3, 2, 1, 1, u"1"_s, 5); },
                     u"Código barCODE11não suportado por: PPLA"_s},
        CasoDeRecusa{"epl2_font_6", M::etqEpl2, texto("6"), u"Fonte deve ser de \"0\" a \"5\""_s},
        CasoDeRecusa{"epl2_multiplier_25", M::etqEpl2, texto("1", 25), u"Multiplicador deve ser de 1 a 24"_s},
        CasoDeRecusa{"epl2_2g_narrow_2", M::etqEpl2, barras("2G", 4, 2),
                     u"Barra Fina para o Cod.Barras 2G deve ser de 3 a 4"_s},
        CasoDeRecusa{"epl2_code39_narrow_5", M::etqEpl2, barras("3", 6, 5),
                     u"Barra Fina para o Cod.Barras 3 deve ser de 2 a 4"_s},
        CasoDeRecusa{"epl2_interleaved_narrow_1", M::etqEpl2, barras("2", 3, 1),
                     u"Barra Fina para o Cod.Barras 2 deve ser de 2 a 4"_s},
        CasoDeRecusa{"epl2_narrow_above_wide", M::etqEpl2, barras("1", 3, 4),
                     u"Barra Fina deve ser inferior ou Igual a Barra Larga"_s},
        CasoDeRecusa{"epl2_wide_31", M::etqEpl2, barras("1", 31, 4), u"Barra Larga deve ser de 2 a 30"_s},
        CasoDeRecusa{"epl2_temperature_16", M::etqEpl2, imprimirCom([](auto &d) { d.Temperatura = 16; }),
                     u"Temperatura deve ser de 0 a 15"_s, true},
        CasoDeRecusa{"epl2_speed_7", M::etqEpl2, imprimirCom([](auto &d) { d.Velocidade = 7; }),
                     u"Velocidade deve ser de 0 a 6"_s, true},
        CasoDeRecusa{"epl2_image_not_pcx", M::etqEpl2,
                     [](TVIVoETQ &e) {
                         // The file is a PNG announced as PCX: the content is checked, not the
                         // format the caller names.
                         QString n = u"x"_s;
                         e.CarregarImagem(imagem("logo.png"), n, false, u".pcx"_s);
                     },
                     u"Imagem não é PCX Monocromática"_s},
        CasoDeRecusa{"zpl_font_lower_case", M::etqZPLII, texto("a", 10, 10), u"Fonte deve \"0\" a \"9\" e \"A\" a \"Z\""_s},
        CasoDeRecusa{"zpl_height_32001", M::etqZPLII, texto("0", 10, 32001),
                     u"Multiplicador Vertical deve estar entre 10 e 32000"_s},
        CasoDeRecusa{"zpl_speed_13", M::etqZPLII, imprimirCom([](auto &d) { d.Velocidade = 13; }),
                     u"Velocidade deve ser de 2 a 12 "_s, true},
        CasoDeRecusa{"zpl_temperature_31", M::etqZPLII, imprimirCom([](auto &d) { d.Temperatura = 31; }),
                     u"Temperatura deve ser de 0 a 30"_s, true},
        CasoDeRecusa{"zpl_barcode_lower_case", M::etqZPLII, barras("c", 3, 2),
                     u"Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\""_s},
        CasoDeRecusa{"zpl_position_32001", M::etqZPLII, [](TVIVoETQ &e) { e.ImprimirLinha(32001, 1, 1, 1); },
                     u"Vertical deve estar entre 0 e 32000"_s},
        CasoDeRecusa{"zpl_image_multiplier_11", M::etqZPLII, [](TVIVoETQ &e) { e.ImprimirImagem(11, 1, 1, u"a"_s); },
                     u"Multiplicador Imagem deve ser de 1 a 10"_s},
        CasoDeRecusa{"zpl_image_format", M::etqZPLII,
                     [](TVIVoETQ &e) {
                         // The format is refused by its name; the few bytes given are no complete
                         // image.
                         QString n = u"x"_s;
                         e.CarregarImagem(QByteArray("GIF89a"), n, false, u".gif"_s);
                     },
                     u"Formato de Imagem deve ser: PNG, BMP, GRF ou PCX e Monocromática"_s},
        CasoDeRecusa{"zpl_png_not_mono", M::etqZPLII,
                     [](TVIVoETQ &e) {
                         QString n = u"x"_s;
                         e.CarregarImagem(imagem("logo.bmp"), n, false, u".png"_s);
                     },
                     u"Imagem não é PNG Monocromático"_s},
        CasoDeRecusa{"tspl_font_9", M::etqTSPL, texto("9"), u"Fonte deve ser de \"0\" a \"8\""_s},
        CasoDeRecusa{"tspl_multiplier_11", M::etqTSPL, texto("1", 11), u"Multiplicador deve ser de 1 a 10"_s},
        CasoDeRecusa{"tspl_code128_narrow_5", M::etqTSPL, barras("128", 6, 5),
                     u"Barra Fina para o Cod.Barras 128 deve ser de 2 a 4"_s},
        CasoDeRecusa{"tspl_code39_narrow_1", M::etqTSPL, barras("39", 6, 1),
                     u"Barra Fina para o Cod.Barras 39 deve ser de 2 a 4"_s},
        CasoDeRecusa{"tspl_speed_7", M::etqTSPL, imprimirCom([](auto &d) { d.Velocidade = 7; }),
                     u"Velocidade deve ser de 0 a 6"_s, true},
        CasoDeRecusa{"tspl_no_standard", M::etqTSPL,
                     [](TVIVoETQ &e) { e.ImprimirBarras(O::orNormal, B::barSTANDARD, 3, 2, 1, 1, u"1"_s, 5); },
                     u"Código barSTANDARDnão suportado por: TSPL"_s},
        CasoDeRecusa{"esclabel_speed_15", M::etqEscLabel, imprimirCom([](auto &d) { d.Velocidade = 15; }),
                     u"Velocidade deve ser de 1 a 14"_s, true},
        CasoDeRecusa{"esclabel_png", M::etqEscLabel,
                     [](TVIVoETQ &e) {
                         QString n = u"x"_s;
                         e.CarregarImagem(imagem("logo.bmp"), n, false, u"png"_s);
                     },
                     u"Imagem não é PNG"_s},
        CasoDeRecusa{"missing_image_file", M::etqZPLII,
                     [](TVIVoETQ &e) {
                         // The overload that takes a path reports a missing file with the path in
                         // the message.
                         QString n;
                         e.CarregarImagem(u"/nao/existe.bmp"_s, n, false);
                     },
                     u"Arquivo /nao/existe.bmp não encontrado"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// A component that was never given a model has the base language. The answer is that printing
// barcodes is not implemented there, where PPLA answers that this kind is not supported.
TEST(Recusa, NoneModelChecksTheKindBeforeRefusing)
{
    TVIVoETQ e;
    try {
        e.ImprimirBarras(O::orNormal, B::barCODE11, 3, 2, 1, 1, u"1"_s, 5);
        FAIL();
    } catch (const Error &x) {
        EXPECT_EQ(x.message(), u"Metodo: ComandoImprimirBarras não implementada em: Não Definida"_s);
    }
}

// Widths are read as a number, or as a letter that counts on from 9, so b is 11. Empty text gives
// 10.
TEST(Etiqueta, BarWidthGivenAsText)
{
    EXPECT_EQ(ConverterLarguraBarra(u"12"_s), 12);
    EXPECT_EQ(ConverterLarguraBarra(u"b"_s), 11);
    EXPECT_EQ(ConverterLarguraBarra(QString()), 10);
}

// The language is found under CMD or under COMMAND SET. Of several the one listed first is
// returned here, PPLA before PPLB, and TSPL2 counts as TSPL. PCL is no label language and gives
// none.
TEST(Etiqueta, UsbIdNamesTheLanguage)
{
    EXPECT_EQ(LinguagemIEEE1284("MFG:Zebra;CMD:ZPL;MDL:GC420t;"), M::etqZPLII);
    EXPECT_EQ(LinguagemIEEE1284("MFG:Argox;COMMAND SET:PPLA,PPLB;"), M::etqPpla);
    EXPECT_EQ(LinguagemIEEE1284("MFG:TSC;CMD:TSPL2;"), M::etqTSPL);
    EXPECT_EQ(LinguagemIEEE1284("MFG:Epson;CMD:ESC/Label;"), M::etqEscLabel);
    EXPECT_EQ(LinguagemIEEE1284("MFG:HP;CMD:PCL;"), M::etqNenhum);
}

} // namespace
} // namespace vx::test
