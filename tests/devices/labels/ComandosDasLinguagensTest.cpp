// Every label language × every command it offers, each compared whole with
// the bytes its language gives; then every refusal of each language with its
// message, nothing queued and nothing sent. Positions differ on the two axes
// (5 mm down, 7 mm across: 40 and 56 dots at 203 dpi) and every multiplier,
// width and thickness has a value of its own, so a swap shows.

#include "tests/devices/EtiquetaFixture.h"
#include "tests/devices/PosPrinterFixture.h"

#include "core/util/Error.h"
#include "devices/labels/LinguagensEtq.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoETQModelo;
using O = TVIVoETQOrientacao;
using B = TVIVoTipoCodBarra;
using X = TVIVoETQBarraExibeCodigo;
using P = TVIVoETQPaginaCodigo;
using U = TVIVoETQUnidade;

// Reads an image of the test data folder as raw bytes. VX_DEVICES_TEST_DATA has to expand to a
// string literal, because the folder name is joined to it by literal concatenation.
QByteArray imagem(const char *arquivo)
{
    return readFile(QString::fromLatin1(QByteArray(VX_DEVICES_TEST_DATA "/etq-imagens/") + arquivo));
}

// A monochrome BMP of 10 x 3 whose rows all differ, stored bottom row first
// as BMPs are: top row one dot, middle row two, bottom row all ten. A
// compression other than 0 makes a header that claims one bit per pixel but
// holds no raster.
QByteArray bmpDeTresLinhas(quint32 compressao = 0)
{
    // 62 bytes come before the raster: 14 of file header, 40 of info header and 8 of palette, two
    // entries of 4. All start as zero, so only the fields that differ from zero are written below.
    QByteArray b(62, '\0');
    auto u32 = [&](int p, quint32 v) { qToLittleEndian(v, b.data() + p); };
    auto u16 = [&](int p, quint16 v) { qToLittleEndian(v, b.data() + p); };
    b[0] = 'B';
    b[1] = 'M';
    // The whole file: 62 bytes of headers and palette plus 3 rows of 4 bytes, 74 in all. The 62 on
    // the next line is the offset of the raster. A change to the rows must reach both this size
    // and the 12 written at offset 34.
    u32(2, 74);
    u32(10, 62);
    u32(14, 40);
    u32(18, 10);
    u32(22, 3);
    u16(26, 1);
    u16(28, 1);
    u32(30, compressao);
    u32(34, 12);
    u32(46, 2);
    // palette: 0 black, 1 white
    b[58] = b[59] = b[60] = char(0xFF);
    b += QByteArray::fromHex("00000000"); // bottom row: ten dots
    // A 0 bit is black, since palette entry 0 is black. 3FC0 is 0011111111 followed by six zeros:
    // ten pixels with the first two dark. The zeros after them, and the two bytes that round the
    // row up to 4, are padding and must not show up as dots.
    b += QByteArray::fromHex("3FC00000"); // middle row: two dots
    b += QByteArray::fromHex("7FC00000"); // top row: one dot
    return b;
}

// The colour prefix ESC/Label puts in a field when no colour was chosen: black at opacity 255 in
// front, white at opacity 0 behind. A fresh driver holds the same values, as the model change test
// checks.
const QByteArray cor = "^F(C0,0,0,255,D,255,255,255,0,D";

// ---------------------------------------------------------------- the sweep

using Ajuste = std::function<void(TVIVoETQ &)>;
using Comando = std::function<QByteArray(EtiquetaGravada &)>;

// One row of the sweep. The test builds a component for modelo, runs ajuste on it, then takes the
// bytes comando returns and compares them with esperado. What ajuste queues is not part of the
// result, but the state it leaves in the driver can change it.
struct CasoDeComando
{
    std::string nome;
    M modelo;
    Ajuste ajuste;
    Comando comando;
    // Built from a char literal it ends at the first NUL, so images, which may hold NULs, are
    // appended as a QByteArray and not written inside the literal.
    QByteArray esperado;
};

// A setting that changes nothing. The test calls ajuste without checking it, and an empty
// std::function would throw when called.
Ajuste nada()
{
    return [](TVIVoETQ &) {};
}

// One piece of the start or end block, asked of the driver.
Comando peca(QByteArray (TVIVoETQClass::*metodo)() const)
{
    // The method is called through a pointer to a member of the base class, and the override of
    // the driver in use still runs, so one helper serves every language. ETQ() is read when the
    // case runs, after ajuste, not when the table is built.
    return [metodo](EtiquetaGravada &g) { return (g.e.ETQ().*metodo)(); };
}

Comando copias(int n)
{
    return [n](EtiquetaGravada &g) { return g.e.ETQ().ComandoCopias(n); };
}

Comando avanco(int n)
{
    return [n](EtiquetaGravada &g) { return g.e.ETQ().ComandoAvancarEtiqueta(n); };
}

Comando inicio()
{
    // The start block as one piece: the driver joins its commands with CR LF and leaves out those
    // that are empty. PPLA without memory clearing, for instance, has no STX Q between the unit
    // and the temperature.
    return [](EtiquetaGravada &g) { return g.e.ETQ().ComandosIniciarEtiqueta(); };
}

Comando fim(int c, int a)
{
    // c is the number of copies and a the advance. PPLA turns fim(2, 30) into Q0002, E and an
    // advance of 250, because it adds 220 of its own; 0 copies come out as one.
    return [c, a](EtiquetaGravada &g) { return g.e.ETQ().ComandosFinalizarEtiqueta(c, a); };
}

Comando tratar(const QByteArray &cmd)
{
    // The treatment a job gets before the port, where each language has its own line ending: the
    // same four breaks become CR in PPLA, LF in EPL2 and TSPL, and CR LF in ZPL II.
    return [cmd](EtiquetaGravada &g) { return g.e.ETQ().TratarComandoAntesDeEnviar(cmd); };
}

// A field queued through the component: what it added to the job, and
// nothing sent yet.
Comando campo(const Ajuste &f)
{
    return [f](EtiquetaGravada &g) {
        // Counts the entries ajuste left, so that only what f adds is compared. A reverse text
        // queued beforehand, for example, changes the driver's mode without showing up in the
        // result.
        const qsizetype antes = g.e.ListaCmd().size();
        f(g.e);
        // At most one and not exactly one, because a language may accept a field and queue
        // nothing, as ESC/Label does with RFID. A field that needs a mode line first still counts
        // as one entry: in PPLA the A5 and the text after it travel together.
        EXPECT_LE(g.e.ListaCmd().size(), antes + 1);
        EXPECT_TRUE(g.enviado.isEmpty());
        QByteArray novo;
        for (qsizetype i = antes; i < g.e.ListaCmd().size(); ++i)
            novo += g.e.ListaCmd().at(i);
        return novo;
    };
}

// What the component sends at once (an image upload or deletion), with
// the job left as it was.
Comando envio(const Ajuste &f)
{
    return [f](EtiquetaGravada &g) {
        const auto antes = g.e.ListaCmd();
        f(g.e);
        EXPECT_EQ(g.e.ListaCmd(), antes);
        // An upload must leave in a single write even where it consists of several commands: EPL2
        // sends two GK lines and the GM line with its data together.
        EXPECT_EQ(g.enviado.size(), 1);
        return g.tudo();
    };
}

Ajuste carregar(QByteArray dados, QString nome, bool flipped, QString tipo, QString nomeFinal = {})
{
    return [=](TVIVoETQ &e) {
        // The component writes the name it really used back through this argument, so it gets a
        // variable of its own: logo-2 goes in and LOGO2 comes out. An empty nomeFinal means the
        // case does not look at it.
        QString n = nome;
        e.CarregarImagem(dados, n, flipped, tipo);
        if (!nomeFinal.isEmpty()) {
            EXPECT_EQ(n, nomeFinal);
        }
    };
}

Ajuste apagar(QString nome)
{
    return [=](TVIVoETQ &e) { e.ApagarImagem(nome); };
}

Ajuste texto(O o, const char *fonte, int h, int v, const QString &t = u"Abc"_s, int sub = 0, bool reverso = false)
{
    // Vertical comes before horizontal in the component's arguments, 5 then 7, while the languages
    // with dots write horizontal first. In EPL2 texto(O::or270, "3", 2, 5) gives A56,40,3,3,2,5:
    // column, row, rotation, font, then the two multipliers.
    return [=](TVIVoETQ &e) { e.ImprimirTexto(o, QString::fromLatin1(fonte), h, v, 5, 7, t, sub, reverso); };
}

Ajuste barras(O o, B tipo, X exibe = X::becSIM)
{
    // Wide bar 3, narrow bar 2, height 12 mm. The expected bytes show where each ends up: EPL2
    // writes narrow before wide and then 96 dots of height, PPLA writes 3 and 2 and then 120
    // tenths of a millimetre.
    return [=](TVIVoETQ &e) { e.ImprimirBarras(o, tipo, 3, 2, 5, 7, u"123"_s, 12, exibe); };
}

Ajuste qr(int modulo, int nivel, int tipo)
{
    // nivel is a number the languages translate: 3 gives H, 2 gives Q, 1 gives M and the other
    // values tried give L. TSPL writes A whatever it is.
    return [=](TVIVoETQ &e) { e.ImprimirQRCode(5, 7, u"abc"_s, modulo, nivel, tipo); };
}

Ajuste linha()
{
    return [](TVIVoETQ &e) { e.ImprimirLinha(5, 7, 40, 2); };
}

// Data with a GS1 group separator, a tab, a letter beyond ASCII and line breaks.
Ajuste barrasComControles()
{
    // The literal is cut after \x1D because b is a hexadecimal digit and would be read as part of
    // the escape. CR LF before the d counts as two breaks, so the languages that blank them show
    // two spaces after the accented letter.
    return [](TVIVoETQ &e) {
        e.ImprimirBarras(O::orNormal, B::barCODE128, 3, 2, 5, 7, u"]C1a\x1D" "b\tç\r\nd"_s, 12, X::becSIM);
    };
}

Ajuste qrComControles()
{
    return [](TVIVoETQ &e) { e.ImprimirQRCode(5, 7, u"]Q3a\x1D" "b\tç\rd\ne"_s, 3, 3, 1); };
}

// SOH, STX and ESC open commands in one language or another; in the data
// of a product's code they must not reach a printer that would run them.
Ajuste barrasComIniciosDeComando()
{
    // Which of the three bytes is replaced depends on the language: PPLA blanks SOH and STX and
    // keeps ESC, TSPL blanks only ESC, and EPL2 passes all three. The characters after each byte
    // stay, so Q3 or !R4 goes on as plain data.
    return [](TVIVoETQ &e) {
        e.ImprimirBarras(O::orNormal, B::barCODE128, 3, 2, 5, 7, u"1\x01#2\x02Q3\x1B!R4"_s, 12, X::becSIM);
    };
}

Ajuste qrComIniciosDeComando()
{
    return [](TVIVoETQ &e) { e.ImprimirQRCode(5, 7, u"1\x01#2\x02Q3\x1B!R4"_s, 3, 3, 1); };
}

Ajuste caixa(int espV, int espH, int canto)
{
    // espV and espH differ so that the choice between them shows. EPL2, TSPL and ZPL have one
    // thickness and take the larger: 1 and 2 give 2 mm, 16 dots. PPLA writes both, the horizontal
    // one first.
    return [=](TVIVoETQ &e) { e.ImprimirCaixa(5, 7, 40, 20, espV, espH, canto); };
}

Ajuste figura(int mult, const char *nome)
{
    return [=](TVIVoETQ &e) { e.ImprimirImagem(mult, 5, 7, QString::fromLatin1(nome)); };
}

template <typename F>
Ajuste driver(F f)
{
    return [f](TVIVoETQ &e) { f(e.ETQ()); };
}

Ajuste pagina(P p)
{
    // This setter and those after it write the driver's fields directly, and nothing is checked
    // here; a value out of range is met only when a command is built from it.
    return driver([p](TVIVoETQClass &d) { d.PaginaDeCodigo = p; });
}

Ajuste velocidade(int v)
{
    // The languages differ over 0: EPL2 writes S0 and TSPL SPEED 0, while PPLA and ZPL send
    // nothing. The untouched default sends nothing in any of them, so it has cases of its own.
    return driver([v](TVIVoETQClass &d) { d.Velocidade = v; });
}

Ajuste temperatura(int t)
{
    // The same number takes different shapes: 5 is H05 in PPLA and ~SD05 in ZPL II, with two
    // digits, while EPL2 writes 0 as D0 and ESC/Label sends no temperature.
    return driver([t](TVIVoETQClass &d) { d.Temperatura = t; });
}

Ajuste origem(TVIVoETQOrigem o)
{
    // ogNone is not the same as no command: EPL2 falls back to ZB and TSPL to DIRECTION 1, their
    // bottom setting, while ZPL falls back to ^PON, its top one.
    return driver([o](TVIVoETQClass &d) { d.Origem = o; });
}

Ajuste retrocesso(TVIVoETQBackFeed b)
{
    return driver([b](TVIVoETQClass &d) { d.BackFeed = b; });
}

Ajuste corte(bool c)
{
    return driver([c](TVIVoETQClass &d) { d.Guilhotina = c; });
}

Ajuste unidade(U u)
{
    // Changes what every later position means: PPLA writes 1 inch as 0100 and 55 tenths as 0055.
    // It therefore has to run before the field is queued, as a case's ajuste does.
    return driver([u](TVIVoETQClass &d) { d.Unidade = u; });
}

Ajuste deteccao(TVIVoETQDeteccaoEtiqueta m)
{
    return driver([m](TVIVoETQClass &d) { d.DeteccaoEtiqueta = m; });
}

Ajuste semMemoria()
{
    // Besides dropping the clear command from the start block, this sends ZPL and ESC/Label images
    // to drive E: instead of R:. The PNG upload of ESC/Label stays on R: all the same.
    return driver([](TVIVoETQClass &d) { d.LimparMemoria = false; });
}

Ajuste dpi(TVIVoETQDPI r)
{
    return driver([r](TVIVoETQClass &d) { d.DPI = r; });
}

Ajuste tudoLigado()
{
    // The values differ from the defaults, so a piece missing from a start block, or one in the
    // wrong place, changes the expected bytes. The unit is left alone here; the PPLA case sets it
    // itself, because that language writes it.
    return [](TVIVoETQ &e) {
        TVIVoETQClass &d = e.ETQ();
        d.BackFeed = TVIVoETQBackFeed::bfOn;
        d.Guilhotina = true;
        d.Temperatura = 7;
        d.Velocidade = 3;
        d.Origem = TVIVoETQOrigem::ogTop;
        d.PaginaDeCodigo = P::pce437;
        d.DeteccaoEtiqueta = TVIVoETQDeteccaoEtiqueta::mdeBlackMark;
        e.DefinirDimensoes(50, 30, 3, 2);
    };
}

// The raster of bmpDeTresLinhas shows how an upload is built. Each row becomes 80, its length in
// bytes and its bits inverted, because the BMP has 0 for black: 3FC0 turns into C03F and, with the
// six padding bits cleared, into C000, giving 8002C000. The flipped form keeps the bits and sets
// the padding instead, 3FFF. FFFF closes the data.
std::vector<CasoDeComando> casosPpla()
{
    const M m = M::etqPpla;
    // Row before column, in tenths of a millimetre and four digits each: 5 mm is 0050 and 7 mm is
    // 0070. The dot languages have the opposite order.
    const QByteArray pos = "00500070";
    const QByteArray pcx = imagem("logo.pcx");
    // The seven characters before pos in a text are rotation, font, the two multipliers and a
    // three-digit subfont: 2325000 is or270, font 3, 2 across, 5 down, subfont 000. Multipliers
    // past 9 are letters, 10 as A and 24 as O. Literals such as "\x02" "f015" are cut in two
    // because f is a hexadecimal digit and would be taken into the escape.
    std::vector<CasoDeComando> c{
        {"abertura", m, nada(), peca(&TVIVoETQClass::ComandoAbertura), "\x02L"},
        {"backfeed_on_is_not_a_ppla_command", m, retrocesso(TVIVoETQBackFeed::bfOn), peca(&TVIVoETQClass::ComandoBackFeed), ""},
        {"detection_is_not_a_ppla_command", m, deteccao(TVIVoETQDeteccaoEtiqueta::mdeBlackMark),
         peca(&TVIVoETQClass::ComandoDeteccao), ""},
        {"cutter_off", m, nada(), peca(&TVIVoETQClass::ComandoGuilhotina), "\x02V0"},
        {"cutter_on", m, corte(true), peca(&TVIVoETQClass::ComandoGuilhotina), "\x02V1"},
        {"dimensions_are_not_sent", m, [](TVIVoETQ &e) { e.DefinirDimensoes(50, 30, 3, 2); },
         peca(&TVIVoETQClass::ComandoDimensoes), ""},
        {"unit_millimetres", m, nada(), peca(&TVIVoETQClass::ComandoUnidade), "\x02m"},
        {"unit_inches", m, unidade(U::etqPolegadas), peca(&TVIVoETQClass::ComandoUnidade), "\x02n"},
        {"unit_dots_is_metric", m, unidade(U::etqDots), peca(&TVIVoETQClass::ComandoUnidade), "\x02m"},
        {"unit_tenths_is_metric", m, unidade(U::etqDecimoDeMilimetros), peca(&TVIVoETQClass::ComandoUnidade), "\x02m"},
        {"temperature_10", m, nada(), peca(&TVIVoETQClass::ComandoTemperatura), "H10"},
        {"temperature_5_in_two_digits", m, temperatura(5), peca(&TVIVoETQClass::ComandoTemperatura), "H05"},
        {"temperature_20", m, temperatura(20), peca(&TVIVoETQClass::ComandoTemperatura), "H20"},
        {"temperature_0_sends_nothing", m, temperatura(0), peca(&TVIVoETQClass::ComandoTemperatura), ""},
        {"codepage_437", m, pagina(P::pce437), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "\x02KI<0"},
        {"codepage_850", m, pagina(P::pce850), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "\x02KI<2"},
        {"codepage_852", m, pagina(P::pce852), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "\x02KI<2"},
        {"codepage_860", m, pagina(P::pce860), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "\x02KI<2"},
        {"codepage_1250", m, pagina(P::pce1250), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "\x02KI<2"},
        {"codepage_1252", m, pagina(P::pce1252), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "\x02KI<2"},
        {"resolution", m, nada(), peca(&TVIVoETQClass::ComandoResolucao), "D11"},
        {"origin_is_not_a_ppla_command", m, origem(TVIVoETQOrigem::ogBottom),
         peca(&TVIVoETQClass::ComandoOrigemCoordenadas), ""},
        {"speed_1", m, velocidade(1), peca(&TVIVoETQClass::ComandoVelocidade), "PA"},
        {"speed_2", m, velocidade(2), peca(&TVIVoETQClass::ComandoVelocidade), "PB"},
        {"speed_3", m, velocidade(3), peca(&TVIVoETQClass::ComandoVelocidade), "PC"},
        {"speed_4", m, velocidade(4), peca(&TVIVoETQClass::ComandoVelocidade), "PD"},
        {"speed_0_sends_nothing", m, velocidade(0), peca(&TVIVoETQClass::ComandoVelocidade), ""},
        {"speed_default_sends_nothing", m, nada(), peca(&TVIVoETQClass::ComandoVelocidade), ""},
        {"clear_memory", m, nada(), peca(&TVIVoETQClass::ComandoLimparMemoria), "\x02Q"},
        {"copies_7", m, nada(), copias(7), "Q0007"},
        {"copies_at_the_limit", m, nada(), copias(9999), "Q9999"},
        {"print", m, nada(), peca(&TVIVoETQClass::ComandoImprimir), "E"},
        {"advance_15", m, nada(), avanco(15), "\x02" "f015"},
        {"advance_0_sends_nothing", m, nada(), avanco(0), ""},
        {"end_block_adds_220_to_the_advance", m, nada(), fim(2, 30), "Q0002\r\nE\r\n\x02" "f250"},
        {"end_block_largest_advance", m, nada(), fim(1, 779), "Q0001\r\nE\r\n\x02" "f999"},
        {"end_block_ignores_the_components_advance", m, driver([](TVIVoETQClass &d) { d.Avanco = 50; }), fim(0, 0),
         "Q0001\r\nE\r\n\x02" "f220"},
        {"start_block_with_every_setting", m, [](TVIVoETQ &e) {
             // tudoLigado returns a step, so there are two calls: one to get it and one to run it
             // on e. The unit is changed after it, and inches come out as n instead of m.
             tudoLigado()(e);
             e.ETQ().Unidade = U::etqPolegadas;
         },
         inicio(), "\x02L\r\n\x02V1\r\n\x02n\r\n\x02Q\r\nH07\r\nD11\r\nPC\r\n\x02KI<0"},
        {"start_block_without_clearing_memory", m, semMemoria(), inicio(), "\x02L\r\n\x02V0\r\n\x02m\r\nH10\r\nD11"},
        {"line_breaks_become_cr", m, nada(), tratar("a\r\nb\rc\nd\r\n"), "a\rb\rc\rd\r"},
        {"line_breaks_of_a_blank_text_become_cr_too", m, nada(), tratar(" \r\n \n"), " \r \r"},
        {"text", m, nada(), campo(texto(O::or270, "3", 2, 5)), "2325000" + pos + "Abc"},
        {"text_normal", m, nada(), campo(texto(O::orNormal, "3", 2, 5)), "1325000" + pos + "Abc"},
        {"text_180", m, nada(), campo(texto(O::or180, "3", 2, 5)), "3325000" + pos + "Abc"},
        {"text_90", m, nada(), campo(texto(O::or90, "3", 2, 5)), "4325000" + pos + "Abc"},
        {"text_multipliers_10_and_24_are_letters", m, nada(), campo(texto(O::orNormal, "1", 10, 24)),
         "11AO000" + pos + "Abc"},
        {"text_empty_font_is_0", m, nada(), campo(texto(O::orNormal, "", 1, 2)), "1012000" + pos + "Abc"},
        {"text_two_character_font_takes_the_first", m, nada(), campo(texto(O::orNormal, "12", 1, 2)),
         "1112000" + pos + "Abc"},
        {"text_font_9_sends_its_subfont", m, nada(), campo(texto(O::orNormal, "9", 1, 2, u"Abc"_s, 12)),
         "1912012" + pos + "Abc"},
        {"text_subfont_of_another_font_is_000", m, nada(), campo(texto(O::orNormal, "8", 1, 2, u"Abc"_s, 12)),
         "1812000" + pos + "Abc"},
        {"text_reverse_turns_the_mode_on", m, nada(), campo(texto(O::orNormal, "2", 1, 2, u"Abc"_s, 0, true)),
         "A5\r\n1212000" + pos + "Abc"},
        {"text_reverse_off_after_on", m, texto(O::orNormal, "2", 1, 2, u"x"_s, 0, true),
         campo(texto(O::orNormal, "2", 1, 2)), "A1\r\n1212000" + pos + "Abc"},
        {"text_reverse_twice_is_told_once", m, texto(O::orNormal, "2", 1, 2, u"x"_s, 0, true),
         campo(texto(O::orNormal, "2", 1, 2, u"Abc"_s, 0, true)), "1212000" + pos + "Abc"},
        {"text_in_inches", m, unidade(U::etqPolegadas), campo([](TVIVoETQ &e) {
             // In inches the positions go out in hundredths: 1 down is 0100 and 2 across is 0200.
             e.ImprimirTexto(O::orNormal, u"1"_s, 1, 2, 1, 2, u"x"_s);
         }),
         "111200001000200x"},
        {"text_in_tenths", m, unidade(U::etqDecimoDeMilimetros), campo([](TVIVoETQ &e) {
             // Tenths of a millimetre are already the scale PPLA writes, so 55 passes as 0055 and
             // 73 as 0073.
             e.ImprimirTexto(O::orNormal, u"1"_s, 1, 2, 55, 73, u"x"_s);
         }),
         "111200000550073x"},
        {"text_in_dots_through_whole_millimetres", m, unidade(U::etqDots), campo([](TVIVoETQ &e) {
             // Dots are turned into whole millimetres first. At 203 dpi 100 dots are 12.5 mm,
             // rounded to 13 and written 0130, and 50 dots are 6.3 mm, written 0060; the tenths
             // are lost on the way.
             e.ImprimirTexto(O::orNormal, u"1"_s, 1, 2, 100, 50, u"x"_s);
         }),
         "111200001300060x"},
        {"text_of_255_characters", m, nada(), campo(texto(O::orNormal, "1", 1, 2, QString(255, u'z'))),
         "1112000" + pos + QByteArray(255, 'z')},
        {"barcode_ean13", m, nada(), campo(barras(O::or180, B::barEAN13)), "3F32120" + pos + "123"},
        {"barcode_ean8", m, nada(), campo(barras(O::or180, B::barEAN8)), "3G32120" + pos + "123"},
        {"barcode_interleaved", m, nada(), campo(barras(O::or180, B::barINTERLEAVED)), "3D32120" + pos + "123"},
        {"barcode_code128", m, nada(), campo(barras(O::or180, B::barCODE128)), "3E32120" + pos + "123"},
        {"barcode_code39", m, nada(), campo(barras(O::or180, B::barCODE39)), "3A32120" + pos + "123"},
        {"barcode_code93", m, nada(), campo(barras(O::or180, B::barCODE93)), "3O32120" + pos + "123"},
        {"barcode_upca", m, nada(), campo(barras(O::or180, B::barUPCA)), "3B32120" + pos + "123"},
        {"barcode_codabar", m, nada(), campo(barras(O::or180, B::barCODABAR)), "3I32120" + pos + "123"},
        {"barcode_msi", m, nada(), campo(barras(O::or180, B::barMSI)), "3K32120" + pos + "123"},
        {"barcode_without_human_line_is_lower_case", m, nada(), campo(barras(O::or90, B::barEAN13, X::becNAO)),
         "4f32120" + pos + "123"},
        {"barcode_default_human_line_is_upper_case", m, nada(), campo(barras(O::orNormal, B::barEAN13, X::becPadrao)),
         "1F32120" + pos + "123"},
        {"barcode_type_text_upper_cased", m, nada(), campo([](TVIVoETQ &e) {
             // The overload that takes the type as text. The case of the letter carries the
             // human-readable line, upper for yes and lower for no, so the t given here must come
             // out as T for becSIM.
             e.ImprimirBarras(O::or270, u"t"_s, 3, 2, 5, 7, u"9"_s, 12, X::becSIM);
         }),
         "2T32120" + pos + "9"},
        {"barcode_empty_type_text_is_a", m, nada(), campo([](TVIVoETQ &e) {
             // An empty type falls back to A, and becNAO then lowers it to a.
             e.ImprimirBarras(O::orNormal, QString(), 3, 2, 5, 7, u"9"_s, 12, X::becNAO);
         }),
         "1a32120" + pos + "9"},
        {"barcode_widths_as_letters", m, nada(), campo([](TVIVoETQ &e) {
             // Widths given as text go in as they are, only upper-cased: O for the wide bar and a,
             // turned into A, for the narrow one. Then comes the height, 12 mm as 120.
             e.ImprimirBarras(O::orNormal, u"E"_s, u"O"_s, u"a"_s, 5, 7, u"9"_s, 12, X::becSIM);
         }),
         "1EOA120" + pos + "9"},
        {"barcode_data_cut_at_255", m, nada(), campo([](TVIVoETQ &e) {
             // Barcode data past 255 characters is cut without an error, so 300 sevens become 255.
             e.ImprimirBarras(O::orNormal, B::barCODE128, 3, 2, 5, 7, QString(300, u'7'), 12, X::becSIM);
         }),
         "1E32120" + pos + QByteArray(255, '7')},
        {"barcode_data_unchanged_but_its_line_breaks", m, nada(), campo(barrasComControles()),
         "1E32120" + pos + "]C1a\x1D" "b\t\xE7  d"},
        {"qr_data_unchanged_but_its_line_breaks", m, nada(), campo(qrComControles()),
         "1W1D33000" + pos + "1,HA,]Q3a\x1D" "b\t\xE7 d e"},
        {"barcode_data_without_the_immediate_and_system_command_bytes", m, nada(),
         campo(barrasComIniciosDeComando()), "1E32120" + pos + "1 #2 Q3\x1B!R4"},
        {"qr_data_without_the_immediate_and_system_command_bytes", m, nada(), campo(qrComIniciosDeComando()),
         "1W1D33000" + pos + "1,HA,1 #2 Q3\x1B!R4"},
        {"qr", m, nada(), campo(qr(3, 3, 1)), "1W1D33000" + pos + "1,HA,abc"},
        {"qr_level_m_model_2", m, nada(), campo(qr(11, 1, 2)), "1W1DBB000" + pos + "2,MA,abc"},
        {"qr_level_q", m, nada(), campo(qr(2, 2, 2)), "1W1D22000" + pos + "2,QA,abc"},
        {"qr_other_level_is_l", m, nada(), campo(qr(2, 7, 2)), "1W1D22000" + pos + "2,LA,abc"},
        {"line_sizes_as_passed", m, nada(), campo(linha()), "1X11000" + pos + "L040002"},
        {"box_horizontal_thickness_first", m, nada(), campo(caixa(3, 4, 9)), "1X11000" + pos + "B040020004003"},
        {"image", m, nada(), campo(figura(3, "logo-2.pcx")), "1Y03000" + pos + "LOGO2PCX"},
        {"image_multiplier_below_1_is_1", m, nada(), campo(figura(0, "logo")), "1Y01000" + pos + "LOGO"},
        {"image_multiplier_99", m, nada(), campo(figura(99, "logo")), "1Y99000" + pos + "LOGO"},
        {"image_name_16_characters", m, nada(), campo(figura(1, "abcdefghijklmnopqrs")),
         "1Y01000" + pos + "ABCDEFGHIJKLMNOP"},
        {"upload_pcx", m, nada(), envio(carregar(pcx, u"logo-2"_s, false, u".pcx"_s, u"LOGO2"_s)), "\x02IApLOGO2\r" + pcx},
        {"upload_pcx_flipped", m, nada(), envio(carregar(pcx, u"logo-2"_s, true, u"PCX"_s)), "\x02IAPLOGO2\r" + pcx},
        {"upload_img", m, nada(), envio(carregar("IMGDATA", u"l"_s, false, u".img"_s)), "\x02IAiL\rIMGDATA"},
        {"upload_img_flipped", m, nada(), envio(carregar("IMGDATA", u"l"_s, true, u".img"_s)), "\x02IAIL\rIMGDATA"},
        {"upload_hex", m, nada(), envio(carregar("0A0B", u"l"_s, false, u"hex"_s)), "\x02IAFL\r0A0B"},
        {"upload_bmp_bottom_row_first", m, nada(), envio(carregar(bmpDeTresLinhas(), u"logo"_s, false, u".bmp"_s)),
         "\x02IAFLOGO\r8002FFC0\r8002C000\r80028000\rFFFF\r"},
        {"upload_bmp_without_type", m, nada(), envio(carregar(bmpDeTresLinhas(), u"logo"_s, false, QString())),
         "\x02IAFLOGO\r8002FFC0\r8002C000\r80028000\rFFFF\r"},
        {"upload_bmp_flipped_is_not_inverted", m, nada(),
         envio(carregar(bmpDeTresLinhas(), u"logo"_s, true, u".bmp"_s)),
         "\x02IAFLOGO\r8002003F\r80023FFF\r80027FFF\rFFFF\r"},
        {"delete_all", m, nada(), envio(apagar(u"*"_s)), "\x02qA"},
        {"delete_one", m, nada(), envio(apagar(u"logo-2"_s)), "\x02xAGLOGO2\r"},
    };
    return c;
}

// Written once for two models: etqEpl2 and etqPplb are expected to give the same bytes, so the
// model only decides which driver is asked. A difference between the two would need a branch here,
// as casosZpl has.
std::vector<CasoDeComando> casosEpl2(M m)
{
    const QByteArray pcx = imagem("logo.pcx");
    // Names are cleaned before use: logo-2.pcx loses its hyphen and point and becomes LOGO2PCX,
    // and logotipo-da-loja is cut to eight letters, LOGOTIPO. An upload deletes the old image
    // first with two GK lines and then gives the size in bytes, 134, ahead of the data. A box is
    // given by its end point, 7 + 40 = 47 mm and 5 + 20 = 25 mm, 376 and 200 dots.
    std::vector<CasoDeComando> c{
        {"abertura", m, nada(), peca(&TVIVoETQClass::ComandoAbertura), "R0,0"},
        {"backfeed_on", m, retrocesso(TVIVoETQBackFeed::bfOn), peca(&TVIVoETQClass::ComandoBackFeed), "JF"},
        {"backfeed_off", m, retrocesso(TVIVoETQBackFeed::bfOff), peca(&TVIVoETQClass::ComandoBackFeed), "JB"},
        {"backfeed_none", m, nada(), peca(&TVIVoETQClass::ComandoBackFeed), ""},
        {"detection_is_not_an_epl2_command", m, deteccao(TVIVoETQDeteccaoEtiqueta::mdeBlackMark),
         peca(&TVIVoETQClass::ComandoDeteccao), ""},
        {"cutter_off", m, nada(), peca(&TVIVoETQClass::ComandoGuilhotina), "O"},
        {"cutter_on", m, corte(true), peca(&TVIVoETQClass::ComandoGuilhotina), "OC"},
        {"dimensions_are_not_sent", m, [](TVIVoETQ &e) { e.DefinirDimensoes(50, 30, 3, 2); },
         peca(&TVIVoETQClass::ComandoDimensoes), ""},
        {"unit_is_not_sent", m, unidade(U::etqPolegadas), peca(&TVIVoETQClass::ComandoUnidade), ""},
        {"temperature_10", m, nada(), peca(&TVIVoETQClass::ComandoTemperatura), "D10"},
        {"temperature_0", m, temperatura(0), peca(&TVIVoETQClass::ComandoTemperatura), "D0"},
        {"temperature_15", m, temperatura(15), peca(&TVIVoETQClass::ComandoTemperatura), "D15"},
        {"codepage_437", m, pagina(P::pce437), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "I8,0,001"},
        {"codepage_850", m, pagina(P::pce850), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "I8,1,001"},
        {"codepage_852", m, pagina(P::pce852), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "I8,2,001"},
        {"codepage_860", m, pagina(P::pce860), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "I8,3,001"},
        {"codepage_1250", m, pagina(P::pce1250), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "I8,B,001"},
        {"codepage_1252", m, pagina(P::pce1252), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "I8,A,001"},
        {"resolution_is_not_sent", m, dpi(TVIVoETQDPI::dpi600), peca(&TVIVoETQClass::ComandoResolucao), ""},
        {"origin_top", m, origem(TVIVoETQOrigem::ogTop), peca(&TVIVoETQClass::ComandoOrigemCoordenadas), "ZT"},
        {"origin_bottom", m, origem(TVIVoETQOrigem::ogBottom), peca(&TVIVoETQClass::ComandoOrigemCoordenadas), "ZB"},
        {"origin_none", m, nada(), peca(&TVIVoETQClass::ComandoOrigemCoordenadas), "ZB"},
        {"speed_default_sends_nothing", m, nada(), peca(&TVIVoETQClass::ComandoVelocidade), ""},
        {"speed_0", m, velocidade(0), peca(&TVIVoETQClass::ComandoVelocidade), "S0"},
        {"speed_6", m, velocidade(6), peca(&TVIVoETQClass::ComandoVelocidade), "S6"},
        {"clear_memory", m, nada(), peca(&TVIVoETQClass::ComandoLimparMemoria), "N"},
        {"copies_7", m, nada(), copias(7), "P7"},
        {"copies_at_the_limit", m, nada(), copias(65535), "P65535"},
        {"print_is_the_copies_command", m, nada(), peca(&TVIVoETQClass::ComandoImprimir), ""},
        {"advance_is_not_sent", m, nada(), avanco(15), ""},
        {"end_block", m, nada(), fim(2, 30), "P2"},
        {"start_block_with_every_setting", m, tudoLigado(), inicio(), "JF\r\nR0,0\r\nOC\r\nN\r\nD7\r\nZT\r\nS3\r\nI8,0,001"},
        {"start_block_without_clearing_memory", m, semMemoria(), inicio(), "R0,0\r\nO\r\nD10\r\nZB"},
        {"line_breaks_become_lf", m, nada(), tratar("a\r\nb\rc\nd\r\n"), "a\nb\nc\nd\n"},
        {"blank_text_goes_unchanged", m, nada(), tratar(" \r\n "), " \r\n "},
        {"text", m, nada(), campo(texto(O::or270, "3", 2, 5)), "A56,40,3,3,2,5,N,\"Abc\""},
        {"text_normal", m, nada(), campo(texto(O::orNormal, "3", 2, 5)), "A56,40,0,3,2,5,N,\"Abc\""},
        {"text_180", m, nada(), campo(texto(O::or180, "3", 2, 5)), "A56,40,2,3,2,5,N,\"Abc\""},
        {"text_90", m, nada(), campo(texto(O::or90, "3", 2, 5)), "A56,40,1,3,2,5,N,\"Abc\""},
        {"text_font_0_is_3", m, nada(), campo(texto(O::orNormal, "0", 2, 5)), "A56,40,0,3,2,5,N,\"Abc\""},
        {"text_empty_font_is_3", m, nada(), campo(texto(O::orNormal, "", 2, 5)), "A56,40,0,3,2,5,N,\"Abc\""},
        {"text_font_4", m, nada(), campo(texto(O::orNormal, "4", 24, 1)), "A56,40,0,4,24,1,N,\"Abc\""},
        {"text_font_5_is_upper_case", m, nada(), campo(texto(O::orNormal, "5", 2, 5)), "A56,40,0,5,2,5,N,\"ABC\""},
        {"text_reverse", m, nada(), campo(texto(O::orNormal, "2", 2, 5, u"Abc"_s, 0, true)), "A56,40,0,2,2,5,R,\"Abc\""},
        {"text_backslash_and_quote_escaped", m, nada(), campo(texto(O::orNormal, "2", 2, 5, u"a\\b\"c"_s)),
         "A56,40,0,2,2,5,N,\"a\\\\b\\\"c\""},
        {"text_already_quoted_goes_unchanged", m, nada(), campo(texto(O::orNormal, "2", 2, 5, u"\"pronto\""_s)),
         "A56,40,0,2,2,5,N,\"pronto\""},
        // A name that only opens with a quote would end the quoted text early.
        {"text_opening_with_a_quote_of_its_own_is_escaped", m, nada(),
         campo(texto(O::orNormal, "2", 2, 5, u"\"Super\" Cola"_s)), "A56,40,0,2,2,5,N,\"\\\"Super\\\" Cola\""},
        {"barcode_ean13", m, nada(), campo(barras(O::or90, B::barEAN13)), "B56,40,1,E30,2,3,96,B,\"123\""},
        {"barcode_ean8", m, nada(), campo(barras(O::or90, B::barEAN8)), "B56,40,1,E80,2,3,96,B,\"123\""},
        {"barcode_interleaved", m, nada(), campo(barras(O::or90, B::barINTERLEAVED)), "B56,40,1,2,2,3,96,B,\"123\""},
        {"barcode_code128", m, nada(), campo(barras(O::or90, B::barCODE128)), "B56,40,1,1,2,3,96,B,\"123\""},
        {"barcode_code39", m, nada(), campo(barras(O::or90, B::barCODE39)), "B56,40,1,3,2,3,96,B,\"123\""},
        {"barcode_code93", m, nada(), campo(barras(O::or90, B::barCODE93)), "B56,40,1,9,2,3,96,B,\"123\""},
        {"barcode_upca", m, nada(), campo(barras(O::or90, B::barUPCA)), "B56,40,1,UA0,2,3,96,B,\"123\""},
        {"barcode_codabar", m, nada(), campo(barras(O::or90, B::barCODABAR)), "B56,40,1,K,2,3,96,B,\"123\""},
        {"barcode_msi", m, nada(), campo(barras(O::or90, B::barMSI)), "B56,40,1,L,2,3,96,B,\"123\""},
        {"barcode_without_human_line", m, nada(), campo(barras(O::or180, B::barEAN13, X::becNAO)),
         "B56,40,2,E30,2,3,96,N,\"123\""},
        {"barcode_default_human_line_is_n", m, nada(), campo(barras(O::or270, B::barEAN13, X::becPadrao)),
         "B56,40,3,E30,2,3,96,N,\"123\""},
        {"barcode_code128_takes_narrow_10", m, nada(), campo([](TVIVoETQ &e) {
             // 10 is the largest narrow bar this type accepts; the refusals further down start at
             // 11 for the same type.
             e.ImprimirBarras(O::orNormal, B::barCODE128, 30, 10, 5, 7, u"9"_s, 12, X::becSIM);
         }),
         "B56,40,0,1,10,30,96,B,\"9\""},
        {"barcode_2g_takes_narrow_3", m, nada(), campo([](TVIVoETQ &e) {
             e.ImprimirBarras(O::orNormal, u"2G"_s, 3, 3, 5, 7, u"9"_s, 12, X::becSIM);
         }),
         "B56,40,0,2G,3,3,96,B,\"9\""},
        {"barcode_data_unchanged_but_its_line_breaks", m, nada(), campo(barrasComControles()),
         "B56,40,0,1,2,3,96,B,\"]C1a\x1D" "b\t\xE7  d\""},
        {"qr_data_unchanged_but_its_line_breaks", m, nada(), campo(qrComControles()),
         "b56,40,Q,m1,s3,eH,iA,\"]Q3a\x1D" "b\t\xE7 d e\""},
        {"barcode_data_keeps_bytes_that_open_no_command_here", m, nada(), campo(barrasComIniciosDeComando()),
         "B56,40,0,1,2,3,96,B,\"1\x01#2\x02Q3\x1B!R4\""},
        {"qr_data_keeps_bytes_that_open_no_command_here", m, nada(), campo(qrComIniciosDeComando()),
         "b56,40,Q,m1,s3,eH,iA,\"1\x01#2\x02Q3\x1B!R4\""},
        {"qr", m, nada(), campo(qr(3, 2, 1)), "b56,40,Q,m1,s3,eQ,iA,\"abc\""},
        {"qr_level_h_model_2", m, nada(), campo(qr(5, 3, 2)), "b56,40,Q,m2,s5,eH,iA,\"abc\""},
        {"qr_level_m", m, nada(), campo(qr(5, 1, 2)), "b56,40,Q,m2,s5,eM,iA,\"abc\""},
        {"line_in_dots", m, nada(), campo(linha()), "LO56,40,320,16"},
        {"box_thickness_is_the_larger_end_point_is_converted", m, nada(), campo(caixa(1, 2, 9)), "X56,40,16,376,200"},
        {"box_thickness_at_least_1", m, nada(), campo(caixa(0, 0, 0)), "X56,40,1,376,200"},
        {"image", m, nada(), campo(figura(3, "logo-2.pcx")), "GG56,40,\"LOGO2PCX\""},
        {"upload_pcx", m, nada(), envio(carregar(pcx, u"logo-2"_s, false, u".pcx"_s, u"LOGO2"_s)),
         "GK\"LOGO2\"\nGK\"LOGO2\"\nGM\"LOGO2\"134\n" + pcx},
        {"upload_without_type_is_pcx", m, nada(), envio(carregar(pcx, u"logotipo-da-loja"_s, true, QString(), u"LOGOTIPO"_s)),
         "GK\"LOGOTIPO\"\nGK\"LOGOTIPO\"\nGM\"LOGOTIPO\"134\n" + pcx},
        {"delete_all", m, nada(), envio(apagar(u"*"_s)), "GK\"*\"\n"},
        {"delete_one", m, nada(), envio(apagar(u"logo-2"_s)), "GK\"LOGO2\"\nGK\"LOGO2\"\n"},
    };
    return c;
}

// TSPL has no print command of its own to send, since PRINT with the number of copies does both.
// Nor does the TEXT command carry a reverse flag: a REVERSE line with the region goes out in the
// same entry, ahead of the text.
std::vector<CasoDeComando> casosTspl()
{
    const M m = M::etqTSPL;
    const QByteArray pcx = imagem("logo.pcx");
    // TSPL writes a quote inside the text as \["] and leaves a backslash alone, where EPL2 puts a
    // backslash before both. A text that opens and closes with a quote counts as quoted already
    // and passes unchanged; "Super" Cola only opens with one, so its quotes are escaped.
    std::vector<CasoDeComando> c{
        {"abertura", m, nada(), peca(&TVIVoETQClass::ComandoAbertura), "AUTODETECT"},
        {"backfeed_on", m, retrocesso(TVIVoETQBackFeed::bfOn), peca(&TVIVoETQClass::ComandoBackFeed), "SET BACK ON"},
        {"backfeed_off", m, retrocesso(TVIVoETQBackFeed::bfOff), peca(&TVIVoETQClass::ComandoBackFeed), "SET BACK OFF"},
        {"backfeed_none", m, nada(), peca(&TVIVoETQClass::ComandoBackFeed), ""},
        {"detection_is_not_a_tspl_command", m, deteccao(TVIVoETQDeteccaoEtiqueta::mdeBlackMark),
         peca(&TVIVoETQClass::ComandoDeteccao), ""},
        {"cutter_off", m, nada(), peca(&TVIVoETQClass::ComandoGuilhotina), "SET CUTTER OFF"},
        {"cutter_on", m, corte(true), peca(&TVIVoETQClass::ComandoGuilhotina), "SET CUTTER BATCH"},
        {"dimensions_are_not_sent", m, [](TVIVoETQ &e) { e.DefinirDimensoes(50, 30, 3, 2); },
         peca(&TVIVoETQClass::ComandoDimensoes), ""},
        {"unit_is_not_sent", m, unidade(U::etqPolegadas), peca(&TVIVoETQClass::ComandoUnidade), ""},
        {"temperature_10", m, nada(), peca(&TVIVoETQClass::ComandoTemperatura), "DENSITY 10"},
        {"temperature_0", m, temperatura(0), peca(&TVIVoETQClass::ComandoTemperatura), "DENSITY 0"},
        {"temperature_15", m, temperatura(15), peca(&TVIVoETQClass::ComandoTemperatura), "DENSITY 15"},
        {"codepage_437", m, pagina(P::pce437), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "CODEPAGE 437"},
        {"codepage_850", m, pagina(P::pce850), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "CODEPAGE 850"},
        {"codepage_852", m, pagina(P::pce852), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "CODEPAGE 852"},
        {"codepage_860", m, pagina(P::pce860), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "CODEPAGE 860"},
        {"codepage_1250", m, pagina(P::pce1250), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "CODEPAGE 1250"},
        {"codepage_1252", m, pagina(P::pce1252), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "CODEPAGE 1252"},
        {"resolution_is_not_sent", m, dpi(TVIVoETQDPI::dpi300), peca(&TVIVoETQClass::ComandoResolucao), ""},
        {"origin_top", m, origem(TVIVoETQOrigem::ogTop), peca(&TVIVoETQClass::ComandoOrigemCoordenadas), "DIRECTION 0"},
        {"origin_bottom", m, origem(TVIVoETQOrigem::ogBottom), peca(&TVIVoETQClass::ComandoOrigemCoordenadas),
         "DIRECTION 1"},
        {"origin_none", m, nada(), peca(&TVIVoETQClass::ComandoOrigemCoordenadas), "DIRECTION 1"},
        {"speed_default_sends_nothing", m, nada(), peca(&TVIVoETQClass::ComandoVelocidade), ""},
        {"speed_0", m, velocidade(0), peca(&TVIVoETQClass::ComandoVelocidade), "SPEED 0"},
        {"speed_6", m, velocidade(6), peca(&TVIVoETQClass::ComandoVelocidade), "SPEED 6"},
        {"clear_memory", m, nada(), peca(&TVIVoETQClass::ComandoLimparMemoria), "CLS"},
        {"copies_7", m, nada(), copias(7), "PRINT 7"},
        {"copies_at_the_limit", m, nada(), copias(65535), "PRINT 65535"},
        {"print_is_the_copies_command", m, nada(), peca(&TVIVoETQClass::ComandoImprimir), ""},
        {"advance_is_not_sent", m, nada(), avanco(15), ""},
        {"end_block", m, nada(), fim(2, 30), "PRINT 2"},
        {"start_block_with_every_setting", m, tudoLigado(), inicio(),
         "SET BACK ON\r\nAUTODETECT\r\nSET CUTTER BATCH\r\nCLS\r\nDENSITY 7\r\nDIRECTION 0\r\nSPEED 3\r\nCODEPAGE 437"},
        {"line_breaks_become_lf", m, nada(), tratar("a\r\nb\rc\nd\r\n"), "a\nb\nc\nd\n"},
        {"text", m, nada(), campo(texto(O::or270, "3", 2, 5)), "TEXT 56,40,\"3\",270,2,5,\"Abc\""},
        {"text_normal", m, nada(), campo(texto(O::orNormal, "3", 2, 5)), "TEXT 56,40,\"3\",0,2,5,\"Abc\""},
        {"text_180", m, nada(), campo(texto(O::or180, "3", 2, 5)), "TEXT 56,40,\"3\",180,2,5,\"Abc\""},
        {"text_90", m, nada(), campo(texto(O::or90, "3", 2, 5)), "TEXT 56,40,\"3\",90,2,5,\"Abc\""},
        {"text_font_0_stays_0", m, nada(), campo(texto(O::orNormal, "0", 2, 5)), "TEXT 56,40,\"0\",0,2,5,\"Abc\""},
        {"text_font_8", m, nada(), campo(texto(O::orNormal, "8", 10, 1)), "TEXT 56,40,\"8\",0,10,1,\"Abc\""},
        {"text_empty_font_is_3", m, nada(), campo(texto(O::orNormal, "", 2, 5)), "TEXT 56,40,\"3\",0,2,5,\"Abc\""},
        {"text_reverse_region", m, nada(), campo(texto(O::orNormal, "1", 2, 5, u"Abcd"_s, 0, true)),
         "REVERSE 56,40,64,80\nTEXT 56,40,\"1\",0,2,5,\"Abcd\""},
        {"text_quote_escaped_backslash_kept", m, nada(), campo(texto(O::orNormal, "1", 2, 5, u"diz \"oi\" c:\\x"_s)),
         "TEXT 56,40,\"1\",0,2,5,\"diz \\[\"]oi\\[\"] c:\\x\""},
        {"text_already_quoted_goes_unchanged", m, nada(), campo(texto(O::orNormal, "1", 2, 5, u"\"pronto\""_s)),
         "TEXT 56,40,\"1\",0,2,5,\"pronto\""},
        {"text_opening_with_a_quote_of_its_own_is_escaped", m, nada(),
         campo(texto(O::orNormal, "1", 2, 5, u"\"Super\" Cola"_s)),
         "TEXT 56,40,\"1\",0,2,5,\"\\[\"]Super\\[\"] Cola\""},
        {"barcode_ean13", m, nada(), campo(barras(O::or90, B::barEAN13)), "BARCODE 56,40,\"EAN13\",96,1,90,2,3,\"123\""},
        {"barcode_ean8", m, nada(), campo(barras(O::or90, B::barEAN8)), "BARCODE 56,40,\"EAN8\",96,1,90,2,3,\"123\""},
        {"barcode_interleaved", m, nada(), campo(barras(O::or90, B::barINTERLEAVED)),
         "BARCODE 56,40,\"25\",96,1,90,2,3,\"123\""},
        {"barcode_code128", m, nada(), campo(barras(O::or90, B::barCODE128)), "BARCODE 56,40,\"128\",96,1,90,2,3,\"123\""},
        {"barcode_code39", m, nada(), campo(barras(O::or90, B::barCODE39)), "BARCODE 56,40,\"39\",96,1,90,2,3,\"123\""},
        {"barcode_code93", m, nada(), campo(barras(O::or90, B::barCODE93)), "BARCODE 56,40,\"99\",96,1,90,2,3,\"123\""},
        {"barcode_upca", m, nada(), campo(barras(O::or90, B::barUPCA)), "BARCODE 56,40,\"UPCA\",96,1,90,2,3,\"123\""},
        {"barcode_codabar", m, nada(), campo(barras(O::or90, B::barCODABAR)), "BARCODE 56,40,\"CODA\",96,1,90,2,3,\"123\""},
        {"barcode_msi", m, nada(), campo(barras(O::or90, B::barMSI)), "BARCODE 56,40,\"MSI\",96,1,90,2,3,\"123\""},
        {"barcode_without_human_line", m, nada(), campo(barras(O::or180, B::barEAN13, X::becNAO)),
         "BARCODE 56,40,\"EAN13\",96,0,180,2,3,\"123\""},
        {"barcode_default_human_line_is_0", m, nada(), campo(barras(O::orNormal, B::barEAN13, X::becPadrao)),
         "BARCODE 56,40,\"EAN13\",96,0,0,2,3,\"123\""},
        {"barcode_ean13_takes_narrow_1", m, nada(), campo([](TVIVoETQ &e) {
             e.ImprimirBarras(O::orNormal, B::barEAN13, 2, 1, 5, 7, u"9"_s, 12, X::becSIM);
         }),
         "BARCODE 56,40,\"EAN13\",96,1,0,1,2,\"9\""},
        {"barcode_line_break_in_data_is_a_blank", m, nada(), campo([](TVIVoETQ &e) {
             // Commands end at a line break, so one left in the data would make PRINT 9 a command
             // of its own. As a blank it stays inside the quotes and remains data.
             e.ImprimirBarras(O::orNormal, B::barEAN13, 3, 2, 5, 7, u"12\nPRINT 9"_s, 12, X::becSIM);
         }),
         "BARCODE 56,40,\"EAN13\",96,1,0,2,3,\"12 PRINT 9\""},
        {"barcode_data_unchanged_but_its_line_breaks", m, nada(), campo(barrasComControles()),
         "BARCODE 56,40,\"128\",96,1,0,2,3,\"]C1a\x1D" "b\t\xE7  d\""},
        {"qr_data_unchanged_but_its_line_breaks", m, nada(), campo(qrComControles()),
         "QRCODE 56,40,7,3,A,0,\"]Q3a\x1D" "b\t\xE7 d e\""},
        {"barcode_data_without_the_immediate_command_byte", m, nada(), campo(barrasComIniciosDeComando()),
         "BARCODE 56,40,\"128\",96,1,0,2,3,\"1\x01#2\x02Q3 !R4\""},
        {"qr_data_without_the_immediate_command_byte", m, nada(), campo(qrComIniciosDeComando()),
         "QRCODE 56,40,7,3,A,0,\"1\x01#2\x02Q3 !R4\""},
        {"qr_ignores_level_and_model", m, nada(), campo(qr(3, 3, 1)), "QRCODE 56,40,7,3,A,0,\"abc\""},
        {"qr_same_for_another_level", m, nada(), campo(qr(6, 1, 2)), "QRCODE 56,40,7,6,A,0,\"abc\""},
        {"line_in_dots", m, nada(), campo(linha()), "BAR56,40,320,16"},
        {"box_end_point_then_thickness", m, nada(), campo(caixa(1, 2, 9)), "BOX 56,40,376,200,16"},
        {"box_thickness_at_least_1", m, nada(), campo(caixa(0, 0, 0)), "BOX 56,40,376,200,1"},
        {"image", m, nada(), campo(figura(3, "logo-2.pcx")), "PUTPCX56,40,\"LOGO2PCX\""},
        {"upload_pcx", m, nada(), envio(carregar(pcx, u"logo-2"_s, false, u".pcx"_s, u"LOGO2"_s)),
         "KILL F,\"LOGO2\"\nDOWNLOAD F,\"LOGO2\",134," + pcx + "\n"},
        {"delete_all", m, nada(), envio(apagar(u"*"_s)), "KILL F,\"*\"\n"},
        {"delete_one", m, nada(), envio(apagar(u"logo-2"_s)), "KILL F,\"LOGO2\"\n"},
    };
    return c;
}

// What ZPL II and ESC/Label share; ESC/Label's fields carry its colour.
std::vector<CasoDeComando> casosZpl(M m)
{
    // Goes right after the position in a barcode or a shape, and after the font in a text; image
    // fields do not carry it. For ZPL II it is empty, so the same expected strings serve both
    // models.
    const QByteArray k = m == M::etqEscLabel ? cor : QByteArray();
    const QByteArray pcx = imagem("logo.pcx");
    const QByteArray png = imagem("logo.png");
    // Sizes show which way the numbers go: texto with h 20 and v 30 is written 30,20, height
    // first, and a v of 0 is raised to 1. A box's rounding is kept between 0 and 8, so -3 becomes
    // 0 and 12 becomes 8. In the GRF upload 6 is the whole size, 2 the bytes of a row, and the
    // rows run from the top: 8000, C000, FFC0, the reverse of their order in the BMP.
    std::vector<CasoDeComando> c{
        {"abertura", m, nada(), peca(&TVIVoETQClass::ComandoAbertura), "^XA"},
        {"backfeed_on", m, retrocesso(TVIVoETQBackFeed::bfOn), peca(&TVIVoETQClass::ComandoBackFeed), "~JSA"},
        {"backfeed_off", m, retrocesso(TVIVoETQBackFeed::bfOff), peca(&TVIVoETQClass::ComandoBackFeed), "~JSO"},
        {"backfeed_none", m, nada(), peca(&TVIVoETQClass::ComandoBackFeed), ""},
        {"cutter_off", m, nada(), peca(&TVIVoETQClass::ComandoGuilhotina), "^MMT"},
        {"cutter_on", m, corte(true), peca(&TVIVoETQClass::ComandoGuilhotina), "^MMC"},
        {"unit_is_not_sent", m, unidade(U::etqPolegadas), peca(&TVIVoETQClass::ComandoUnidade), ""},
        {"codepage_437", m, pagina(P::pce437), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "^CI0"},
        {"codepage_850", m, pagina(P::pce850), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "^CI13"},
        {"codepage_852", m, pagina(P::pce852), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "^CI13"},
        {"codepage_860", m, pagina(P::pce860), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "^CI13"},
        {"codepage_1250", m, pagina(P::pce1250), peca(&TVIVoETQClass::ComandoPaginaDeCodigo),
         m == M::etqEscLabel ? "^CI31" : "^CI27"},
        {"codepage_1252", m, pagina(P::pce1252), peca(&TVIVoETQClass::ComandoPaginaDeCodigo), "^CI27"},
        {"origin_bottom", m, origem(TVIVoETQOrigem::ogBottom), peca(&TVIVoETQClass::ComandoOrigemCoordenadas), "^POI"},
        {"origin_top", m, origem(TVIVoETQOrigem::ogTop), peca(&TVIVoETQClass::ComandoOrigemCoordenadas), "^PON"},
        {"origin_none", m, nada(), peca(&TVIVoETQClass::ComandoOrigemCoordenadas), "^PON"},
        {"speed_0_sends_nothing", m, velocidade(0), peca(&TVIVoETQClass::ComandoVelocidade), ""},
        {"speed_default_sends_nothing", m, nada(), peca(&TVIVoETQClass::ComandoVelocidade), ""},
        {"clear_memory", m, nada(), peca(&TVIVoETQClass::ComandoLimparMemoria), "^MCY"},
        {"copies_7", m, nada(), copias(7), "^PQ7"},
        {"print", m, nada(), peca(&TVIVoETQClass::ComandoImprimir), "^XZ"},
        {"advance_15", m, nada(), avanco(15), "^PH"},
        {"advance_0_sends_nothing", m, nada(), avanco(0), ""},
        {"end_block", m, nada(), fim(2, 30), "^PQ2\r\n^XZ\r\n^PH"},
        {"end_block_takes_the_components_advance", m, driver([](TVIVoETQClass &d) { d.Avanco = 4; }), fim(3, 0),
         "^PQ3\r\n^XZ\r\n^PH"},
        {"end_block_without_advance", m, nada(), fim(3, 0), "^PQ3\r\n^XZ"},
        {"line_breaks_become_cr_lf", m, nada(), tratar("a\r\nb\rc\nd\r\n"), "a\r\nb\r\nc\r\nd\r\n"},
        {"text", m, nada(), campo(texto(O::or270, "D", 20, 30)), "^FO56,40^ADB,30,20" + k + "^FDAbc^FS"},
        {"text_normal", m, nada(), campo(texto(O::orNormal, "D", 20, 30)), "^FO56,40^ADN,30,20" + k + "^FDAbc^FS"},
        {"text_180", m, nada(), campo(texto(O::or180, "D", 20, 30)), "^FO56,40^ADI,30,20" + k + "^FDAbc^FS"},
        {"text_90", m, nada(), campo(texto(O::or90, "D", 20, 30)), "^FO56,40^ADR,30,20" + k + "^FDAbc^FS"},
        {"text_empty_font_is_a_and_small_sizes_pass", m, nada(), campo(texto(O::orNormal, "", 7, 0)),
         "^FO56,40^AAN,1,7" + k + "^FDAbc^FS"},
        {"text_reverse", m, nada(), campo(texto(O::orNormal, "0", 20, 30, u"Abc"_s, 0, true)),
         "^FO56,40^A0N,30,20^FR" + k + "^FDAbc^FS"},
        {"text_escapes_caret_tilde_backslash", m, nada(), campo(texto(O::orNormal, "0", 20, 30, u"a^b~c\\d"_s)),
         "^FO56,40^A0N,30,20" + k + "^FH\\^FDa\\5Eb\\7Ec\\5Cd^FS"},
        {"text_accent_in_code_page_is_a_hex_escape", m, pagina(P::pce850),
         campo(texto(O::orNormal, "0", 20, 30, u"pão"_s)), "^FO56,40^A0N,30,20" + k + "^FH\\^FDp\\C6o^FS"},
        {"text_of_255_characters", m, nada(), campo(texto(O::orNormal, "0", 20, 30, QString(255, u'z'))),
         "^FO56,40^A0N,30,20" + k + "^FD" + QByteArray(255, 'z') + "^FS"},
        {"barcode_ean13", m, nada(), campo(barras(O::or90, B::barEAN13)), "^FO56,40" + k + "^BY2,,12^BER,96,Y,N^FD123^FS"},
        {"barcode_ean8", m, nada(), campo(barras(O::or90, B::barEAN8)), "^FO56,40" + k + "^BY2,,12^B8R,96,Y,N^FD123^FS"},
        {"barcode_standard", m, nada(), campo(barras(O::or90, B::barSTANDARD)),
         "^FO56,40" + k + "^BY2,,12^BJR,96,Y,N^FD123^FS"},
        {"barcode_interleaved", m, nada(), campo(barras(O::or90, B::barINTERLEAVED)),
         "^FO56,40" + k + "^BY2,,12^B2R,96,Y,N^FD123^FS"},
        {"barcode_code128", m, nada(), campo(barras(O::or90, B::barCODE128)), "^FO56,40" + k + "^BY2,,12^BCR,96,Y,N^FD123^FS"},
        {"barcode_code39", m, nada(), campo(barras(O::or90, B::barCODE39)), "^FO56,40" + k + "^BY2,,12^B3R,96,Y,N^FD123^FS"},
        {"barcode_code93", m, nada(), campo(barras(O::or90, B::barCODE93)), "^FO56,40" + k + "^BY2,,12^BAR,96,Y,N^FD123^FS"},
        {"barcode_upca", m, nada(), campo(barras(O::or90, B::barUPCA)), "^FO56,40" + k + "^BY2,,12^BUR,96,Y,N^FD123^FS"},
        {"barcode_codabar", m, nada(), campo(barras(O::or90, B::barCODABAR)), "^FO56,40" + k + "^BY2,,12^BKR,96,Y,N^FD123^FS"},
        {"barcode_msi", m, nada(), campo(barras(O::or90, B::barMSI)), "^FO56,40" + k + "^BY2,,12^BMR,96,Y,N^FD123^FS"},
        {"barcode_code11", m, nada(), campo(barras(O::or90, B::barCODE11)), "^FO56,40" + k + "^BY2,,12^B1R,96,Y,N^FD123^FS"},
        {"barcode_without_human_line", m, nada(), campo(barras(O::or270, B::barEAN13, X::becNAO)),
         "^FO56,40" + k + "^BY2,,12^BEB,96,N,N^FD123^FS"},
        {"barcode_default_human_line_is_n", m, nada(), campo(barras(O::or180, B::barEAN13, X::becPadrao)),
         "^FO56,40" + k + "^BY2,,12^BEI,96,N,N^FD123^FS"},
        {"barcode_whole_type_text", m, nada(), campo([](TVIVoETQ &e) {
             // The whole text becomes part of the command's name, not just its first letter: QX
             // gives ^BQX, followed by N for the rotation.
             e.ImprimirBarras(O::orNormal, u"QX"_s, 3, 2, 5, 7, u"9"_s, 12, X::becSIM);
         }),
         "^FO56,40" + k + "^BY2,,12^BQXN,96,Y,N^FD9^FS"},
        {"qr_data_goes_unchanged_its_control_bytes_hex_escaped", m, nada(), campo([](TVIVoETQ &e) {
             // Control and accented bytes are kept rather than blanked: the field announces
             // escapes with ^FH and writes them in hexadecimal, GS as \1D, the tab as \09 and the
             // accented letter as \E7. The H in front of A is the error level.
             e.ImprimirQRCode(5, 7, u"]C1a\x1D" "b\tç"_s, 3, 3, 1);
         }),
         "^FO56,40" + k + "^BQN,1,3,^FH\\^FDHA,]C1a\\1Db\\09\\E7^FS"},
        {"barcode_data_goes_unchanged_its_control_bytes_hex_escaped", m, nada(), campo([](TVIVoETQ &e) {
             // The literal is cut after \x1D here too, since 3 and 4 are hexadecimal digits. Data
             // without such bytes gets no ^FH at all, as the 123 of barras shows.
             e.ImprimirBarras(O::orNormal, B::barCODE128, 3, 2, 5, 7, u"12\x1D" "34"_s, 12, X::becSIM);
         }),
         "^FO56,40" + k + "^BY2,,12^BCN,96,Y,N^FH\\^FD12\\1D34^FS"},
        {"qr", m, nada(), campo(qr(3, 3, 1)), "^FO56,40" + k + "^BQN,1,3,^FDHA,abc^FS"},
        {"qr_level_m_model_2", m, nada(), campo(qr(4, 1, 2)), "^FO56,40" + k + "^BQN,2,4,^FDMA,abc^FS"},
        {"qr_level_q", m, nada(), campo(qr(4, 2, 2)), "^FO56,40" + k + "^BQN,2,4,^FDQA,abc^FS"},
        {"qr_other_level_is_l", m, nada(), campo(qr(4, 0, 2)), "^FO56,40" + k + "^BQN,2,4,^FDLA,abc^FS"},
        {"line_thickness_is_the_smaller", m, nada(), campo(linha()), "^FO56,40" + k + "^GB320,16,16,B,0^FS"},
        {"box_thickness_is_the_larger_with_rounding", m, nada(), campo(caixa(1, 2, 5)),
         "^FO56,40" + k + "^GB320,160,16,B,5^FS^FS"},
        {"box_rounding_clamped", m, nada(), campo(caixa(1, 2, -3)), "^FO56,40" + k + "^GB320,160,16,B,0^FS^FS"},
        {"box_thickness_at_least_1", m, nada(), campo(caixa(0, 0, 12)), "^FO56,40" + k + "^GB320,160,1,B,8^FS^FS"},
        {"image", m, nada(), campo(figura(3, "logo")), "^FO56,40^XGR:LOGO.GRF,3,3^FS"},
        {"image_multiplier_below_1_is_1", m, nada(), campo(figura(0, "selo.png")), "^FO56,40^XGR:SELO.PNG,1,1^FS"},
        {"image_in_flash_without_clearing_memory", m, semMemoria(), campo(figura(10, "logo")),
         "^FO56,40^XGE:LOGO.GRF,10,10^FS"},
        {"upload_bmp_as_grf_top_row_first", m, nada(), envio(carregar(bmpDeTresLinhas(), u"logo.bmp"_s, false, QString(), u"LOGO.GRF"_s)),
         "^IDR:LOGO.GRF^FS~DGR:LOGO.GRF,6,2,8000C000FFC0"},
        {"upload_bmp_type_to_flash", m, semMemoria(), envio(carregar(bmpDeTresLinhas(), u"logo"_s, true, u".bmp"_s)),
         "^IDE:LOGO.GRF^FS~DGE:LOGO.GRF,6,2,8000C000FFC0"},
        {"upload_pcx", m, nada(), envio(carregar(pcx, u"caixa"_s, false, u"PCX"_s, u"CAIXA.PCX"_s)),
         "^IDR:CAIXA.PCX^FS~DYR:CAIXA.PCX,B,X,134,0," + pcx},
        {"delete_all_outside_a_label", m, nada(), envio(apagar(u"*"_s)), "^XA^IDR:*.*^FS^XZ"},
        {"delete_all_inside_a_label", m, [](TVIVoETQ &e) { e.IniciarEtiqueta(); }, envio(apagar(u"*"_s)), "^IDR:*.*^FS"},
        {"delete_one_in_flash", m, semMemoria(), envio(apagar(u"logo"_s)), "^XA^IDE:LOGO.GRF^FS^XZ"},
        {"delete_one_with_extension", m, nada(), envio(apagar(u"selo.png"_s)), "^XA^IDR:SELO.PNG^FS^XZ"},
    };
    // The cases where the two models part. ZPL II sends no label size or detection, stops at 999
    // copies and wraps a PNG in base64 with a CRC at the end; ESC/Label sends the PNG bytes raw.
    if (m == M::etqZPLII) {
        std::vector<CasoDeComando> z{
            {"detection_is_not_a_zpl_command", m, deteccao(TVIVoETQDeteccaoEtiqueta::mdeBlackMark),
             peca(&TVIVoETQClass::ComandoDeteccao), ""},
            {"dimensions_are_not_sent", m, [](TVIVoETQ &e) { e.DefinirDimensoes(50, 30, 3, 2); },
             peca(&TVIVoETQClass::ComandoDimensoes), ""},
            {"temperature_10", m, nada(), peca(&TVIVoETQClass::ComandoTemperatura), "~SD10"},
            {"temperature_5_in_two_digits", m, temperatura(5), peca(&TVIVoETQClass::ComandoTemperatura), "~SD05"},
            {"temperature_0", m, temperatura(0), peca(&TVIVoETQClass::ComandoTemperatura), "~SD00"},
            {"temperature_30", m, temperatura(30), peca(&TVIVoETQClass::ComandoTemperatura), "~SD30"},
            {"resolution_is_not_sent", m, dpi(TVIVoETQDPI::dpi300), peca(&TVIVoETQClass::ComandoResolucao), ""},
            {"speed_1_is_raised_to_2", m, velocidade(1), peca(&TVIVoETQClass::ComandoVelocidade), "^PR2"},
            {"speed_12", m, velocidade(12), peca(&TVIVoETQClass::ComandoVelocidade), "^PR12"},
            {"copies_at_the_limit", m, nada(), copias(999), "^PQ999"},
            {"start_block_with_every_setting", m, tudoLigado(), inicio(),
             "~JSA\r\n^XA\r\n^MMC\r\n^MCY\r\n~SD07\r\n^PON\r\n^PR3\r\n^CI0"},
            {"rfid_ascii", m, nada(), campo([](TVIVoETQ &e) { e.ComandoGravaRFIDASCII(u"ab"_s); }), "^RFW,A^FDab^FS"},
            {"rfid_hex", m, nada(), campo([](TVIVoETQ &e) { e.ComandoGravaRFIDHexaDecimal(u"0A1B"_s); }),
             "^RFW,H^FD0A1B^FS"},
            {"upload_png_base64_with_crc", m, nada(), envio(carregar(png, u"selo"_s, false, u".png"_s, u"SELO.PNG"_s)),
             "^IDR:SELO.PNG^FS~DYR:SELO.PNG,P,P,75,0,:B64:" + png.toBase64() + ":1166"},
        };
        // Within one model the names must stay different, also from those already in c, because
        // they become test names. z and s may repeat a name, such as copies_at_the_limit, since
        // only one of them is added.
        c.insert(c.end(), z.begin(), z.end());
    } else {
        // Each measure above 0 gives a line of its own in dots: 50, 30, 3 and 2 mm become 400,
        // 240, 24 and 16. Measures of 0 or -1 are left out, so DefinirDimensoes(-1, 30, 0, 4)
        // gives only L,240 and G,32. A colour number holds red in its lowest byte: 0x336699 is
        // written 153,102,51, from 0x99, 0x66 and 0x33.
        std::vector<CasoDeComando> s{
            {"detection_gap", m, nada(), peca(&TVIVoETQClass::ComandoDeteccao), "^S(CLM,D,W"},
            {"detection_black_mark", m, deteccao(TVIVoETQDeteccaoEtiqueta::mdeBlackMark),
             peca(&TVIVoETQClass::ComandoDeteccao), "^S(CLM,D,M"},
            {"detection_none", m, deteccao(TVIVoETQDeteccaoEtiqueta::mdeNone), peca(&TVIVoETQClass::ComandoDeteccao),
             "^S(CLM,D,N"},
            {"dimensions_every_one", m, [](TVIVoETQ &e) { e.DefinirDimensoes(50, 30, 3, 2); },
             peca(&TVIVoETQClass::ComandoDimensoes), "^S(CLS,P,400\r\n^S(CLS,L,240\r\n^S(CLS,C,24\r\n^S(CLS,G,16"},
            {"dimensions_only_those_above_0", m, [](TVIVoETQ &e) { e.DefinirDimensoes(-1, 30, 0, 4); },
             peca(&TVIVoETQClass::ComandoDimensoes), "^S(CLS,L,240\r\n^S(CLS,G,32"},
            {"dimensions_unset_send_nothing", m, nada(), peca(&TVIVoETQClass::ComandoDimensoes), ""},
            {"temperature_is_never_sent", m, temperatura(25), peca(&TVIVoETQClass::ComandoTemperatura), ""},
            {"resolution_203_is_announced_as_200", m, nada(), peca(&TVIVoETQClass::ComandoResolucao),
             "^S(CLR,R,200\r\n^S(CLR,P,200\r\n^S(CLR,Z,200"},
            {"resolution_300", m, dpi(TVIVoETQDPI::dpi300), peca(&TVIVoETQClass::ComandoResolucao),
             "^S(CLR,R,300\r\n^S(CLR,P,300\r\n^S(CLR,Z,300"},
            {"resolution_600", m, dpi(TVIVoETQDPI::dpi600), peca(&TVIVoETQClass::ComandoResolucao),
             "^S(CLR,R,600\r\n^S(CLR,P,600\r\n^S(CLR,Z,600"},
            {"speed_1", m, velocidade(1), peca(&TVIVoETQClass::ComandoVelocidade), "^S(CMP,S,1"},
            {"speed_14", m, velocidade(14), peca(&TVIVoETQClass::ComandoVelocidade), "^S(CMP,S,14"},
            {"copies_at_the_limit", m, nada(), copias(99999999), "^PQ99999999"},
            {"start_block_with_every_setting", m, tudoLigado(), inicio(),
             "~JSA\r\n^XA\r\n^S(CLM,D,M\r\n^MMC\r\n^S(CLS,P,400\r\n^S(CLS,L,240\r\n^S(CLS,C,24\r\n^S(CLS,G,16\r\n^MCY\r\n"
             "^S(CLR,R,200\r\n^S(CLR,P,200\r\n^S(CLR,Z,200\r\n^PON\r\n^S(CMP,S,3\r\n^CI0"},
            {"colour_of_each_field_from_the_components", m,
             [](TVIVoETQ &e) { e.DefinirCor(0x336699, 128, 0x0A0B0C, 7); }, campo(linha()),
             "^FO56,40^F(C153,102,51,128,D,12,11,10,7,D^GB320,16,16,B,0^FS"},
            {"default_colour_again", m,
             [](TVIVoETQ &e) {
                 // A colour is set first so that the reset has something to undo; without it the
                 // case would pass on a driver that ignored DefinirCorPadrao.
                 e.DefinirCor(0x336699, 128, 0x0A0B0C, 7);
                 e.DefinirCorPadrao();
             },
             campo(linha()), "^FO56,40" + cor + "^GB320,16,16,B,0^FS"},
            {"colour_given_by_components", m, [](TVIVoETQ &e) { e.DefinirCor(1, 2, 3, 4, 5, 6, 7, 8); },
             campo(linha()), "^FO56,40^F(C1,2,3,4,D,5,6,7,8,D^GB320,16,16,B,0^FS"},
            {"rfid_ascii_queues_nothing", m, nada(), campo([](TVIVoETQ &e) { e.ComandoGravaRFIDASCII(u"ab"_s); }), ""},
            {"rfid_hex_queues_nothing", m, nada(), campo([](TVIVoETQ &e) { e.ComandoGravaRFIDHexaDecimal(u"0A"_s); }),
             ""},
            {"upload_png_of_any_depth_always_in_ram", m, semMemoria(),
             envio(carregar(png, u"selo"_s, false, u"PNG"_s, u"SELO.PNG"_s)),
             "^IDR:SELO.PNG^FS~DYR:SELO.PNG,B,P,69,0," + png},
        };
        c.insert(c.end(), s.begin(), s.end());
    }
    return c;
}

std::vector<CasoDeComando> casosBase()
{
    // etqNenhum selects the base driver, the one with no language. tudoLigado fills in the
    // settings and the block must still be empty, which shows that the pieces come from the
    // language drivers and not from the base.
    const M m = M::etqNenhum;
    std::vector<CasoDeComando> c{
        {"every_piece_of_the_blocks_is_empty", m, tudoLigado(), inicio(), ""},
        {"end_block_is_empty", m, nada(), fim(3, 4), ""},
        {"copies_at_the_limit_send_nothing", m, nada(), copias(999), ""},
        {"line_breaks_become_lf", m, nada(), tratar("a\r\nb\rc\nd"), "a\nb\nc\nd"},
        {"blank_text_goes_unchanged", m, nada(), tratar("\r\n \r"), "\r\n \r"},
    };
    // Bar code kinds 0 to 10. A language driver translates the kind into its own letters; the base
    // only gives the number back as text, so B(4) is "4". n is captured by value because the case
    // runs long after the loop.
    for (int n = 0; n <= 10; ++n)
        c.push_back({"barcode_kind_" + std::to_string(n) + "_is_its_ordinal", m, nada(),
                     [n](EtiquetaGravada &g) { return g.e.ETQ().ConverterTipoBarras(B(n)); },
                     QByteArray::number(n)});
    // Index 0 and 4 are both L: 1, 2 and 3 have a letter of their own and the values on either
    // side of them fall back to L.
    const char *niveis[] = {"L", "M", "Q", "H", "L"};
    for (int n = 0; n <= 4; ++n)
        c.push_back({"qr_level_" + std::to_string(n), m, nada(),
                     [n](EtiquetaGravada &g) { return g.e.ETQ().ConverterQRCodeErrorLevel(n); }, niveis[n]});
    return c;
}

template <typename V>
std::vector<CasoDeComando> comPrefixo(const char *prefixo, V casos)
{
    // casos is taken by value, so the names are changed in this function's own copy. The prefix
    // keeps them apart when the tables are put together: text becomes ppla_text, epl2_text and so
    // on.
    for (auto &c : casos)
        c.nome = std::string(prefixo) + "_" + c.nome;
    return casos;
}

std::vector<CasoDeComando> todosOsComandos()
{
    std::vector<CasoDeComando> t;
    // The braced list works because every call gives the same vector type. casosEpl2 and casosZpl
    // are called for two models each. A new model needs its entry here, with a prefix not yet
    // used, or its cases do not run.
    for (const auto &v : {comPrefixo("ppla", casosPpla()), comPrefixo("epl2", casosEpl2(M::etqEpl2)),
                          comPrefixo("pplb", casosEpl2(M::etqPplb)), comPrefixo("tspl", casosTspl()),
                          comPrefixo("zpl", casosZpl(M::etqZPLII)), comPrefixo("esclabel", casosZpl(M::etqEscLabel)),
                          comPrefixo("none", casosBase())})
        t.insert(t.end(), v.begin(), v.end());
    return t;
}

// GoogleTest finds this through the type's namespace when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const CasoDeComando &c, std::ostream *os)
{
    *os << c.nome;
}

// Carries no state: each case builds its own recorded component, so no setting of one case reaches
// the next.
class ComandoDaLinguagem : public ::testing::TestWithParam<CasoDeComando>
{
};

TEST_P(ComandoDaLinguagem, GivesTheLanguagesBytesWhole)
{
    const CasoDeComando &c = GetParam();
    EtiquetaGravada g(c.modelo);
    c.ajuste(g.e);
    const QByteArray obtido = c.comando(g);
    EXPECT_EQ(mostrar(obtido), mostrar(c.esperado));
}

// The table is built while the tests are being registered, so the images are read from the test
// data before any test body starts. The names given by the lambda may hold only letters, digits
// and underscores and must not repeat.
INSTANTIATE_TEST_SUITE_P(Linguagens, ComandoDaLinguagem, ::testing::ValuesIn(todosOsComandos()),
                         [](const auto &info) { return info.param.nome; });

// ---------------------------------------------------------------- refusals

struct CasoDeRecusa
{
    // One refusal: acao must throw an Error whose message equals mensagem to the letter, so a
    // reworded message has to be changed here too. In a language that can draw, the action runs
    // after one valid field has been queued, which is how the test sees whether earlier work
    // survives.
    std::string nome;
    M modelo;
    Ajuste acao;
    QString mensagem;
    // A refused print drops its job; a refused field or image leaves it as it was.
    bool descartaOTrabalho = false;
};

// The position and rotation are fixed to accepted values, so the refusal can only come from font,
// multiplier, subfont or length.
Ajuste textoCom(const char *fonte, int h, int v, int sub = 0, QString t = u"x"_s)
{
    return [=](TVIVoETQ &e) { e.ImprimirTexto(O::orNormal, QString::fromLatin1(fonte), h, v, 5, 7, t, sub); };
}

// Takes the type as the language writes it, 1 or K in EPL2 and EAN13 or CODE128M in TSPL, so that
// the limits tied to one type text can be tried. The human-readable line is left at the
// component's default.
Ajuste barrasCom(const char *tipo, int larga, int fina, int altura = 12)
{
    return [=](TVIVoETQ &e) { e.ImprimirBarras(O::orNormal, QString::fromLatin1(tipo), larga, fina, 5, 7, u"1"_s, altura); };
}

// The limit on copies is met when the job is closed for printing, so this needs Imprimir. The same
// call drops the job, which is why the cases using it set descartaOTrabalho.
Ajuste copiasAoImprimir(int n)
{
    return [n](TVIVoETQ &e) { e.Imprimir(n, 0); };
}

std::vector<CasoDeRecusa> todasAsRecusas()
{
    const QByteArray png = imagem("logo.png");
    const QByteArray pcx = imagem("logo.pcx");
    // Limits hold for the number that would be written, not for the one passed in: a PPLA bar of
    // 100 mm becomes 1000 tenths and exceeds 999. Order matters where two things are wrong: EPL2
    // type 3 with wide 4 and narrow 5 is outside the type's range and above the wide bar, and the
    // message must be the one about the range, 2 to 4.
    std::vector<CasoDeRecusa> r{
        // the base driver names each operation it does not implement
        {"none_qr", M::etqNenhum, qr(3, 1, 1), u"Metodo: ComandoImprimirQRCode não implementada em: Não Definida"_s},
        {"none_line", M::etqNenhum, linha(), u"Metodo: ComandoImprimirLinha não implementada em: Não Definida"_s},
        {"none_box", M::etqNenhum, caixa(1, 1, 0), u"Metodo: ComandoImprimirCaixa não implementada em: Não Definida"_s},
        {"none_image", M::etqNenhum, figura(1, "x"), u"Metodo: ComandoImprimirImagem não implementada em: Não Definida"_s},
        {"none_upload", M::etqNenhum, carregar(pcx, u"x"_s, false, u"PCX"_s),
         u"Metodo: ComandoCarregarImagem não implementada em: Não Definida"_s},
        {"none_delete", M::etqNenhum, apagar(u"*"_s), u"Metodo: ComandoApagarImagem não implementada em: Não Definida"_s},
        {"none_rfid_ascii", M::etqNenhum, [](TVIVoETQ &e) { e.ComandoGravaRFIDASCII(u"a"_s); },
         u"Metodo: ComandoGravaRFIDASCII não implementada em: Não Definida"_s},
        {"none_rfid_hex", M::etqNenhum, [](TVIVoETQ &e) { e.ComandoGravaRFIDHexaDecimal(u"a"_s); },
         u"Metodo: ComandoGravaRFIDHexaDecimal não implementada em: Não Definida"_s},
        {"none_copies_1000", M::etqNenhum, copiasAoImprimir(1000), u"NumCopias deve ser de 1 a 999"_s, true},
        // PPLA
        {"ppla_column_beyond_9999", M::etqPpla, [](TVIVoETQ &e) { e.ImprimirLinha(1, 1000, 1, 1); },
         u"Horizontal deve ser de 0 a 9999"_s},
        {"ppla_row_below_0", M::etqPpla, [](TVIVoETQ &e) { e.ImprimirLinha(-1, 1, 1, 1); },
         u"Vertical deve ser de 0 a 9999"_s},
        {"ppla_bar_height_1000", M::etqPpla, barrasCom("E", 3, 2, 100), u"Altura Barras deve ser de 0 a 999"_s},
        {"ppla_bar_width_25", M::etqPpla, barrasCom("E", 25, 2), u"Informe um valor entre 0 e 24"_s},
        {"ppla_qr_module_25", M::etqPpla, qr(25, 1, 1), u"Informe um valor entre 0 e 24"_s},
        {"ppla_line_width_1000", M::etqPpla, [](TVIVoETQ &e) { e.ImprimirLinha(1, 1, 1000, 1); },
         u"Largura deve ser de 0 a 999"_s},
        {"ppla_line_height_1000", M::etqPpla, [](TVIVoETQ &e) { e.ImprimirLinha(1, 1, 1, 1000); },
         u"Altura deve ser de 0 a 999"_s},
        {"ppla_box_vertical_thickness_1000", M::etqPpla, caixa(1000, 1, 0), u"Espessura Vertical deve ser de 0 a 999"_s},
        {"ppla_image_multiplier_100", M::etqPpla, figura(100, "x"), u"Multiplicador Imagem deve ser de 0 a 99"_s},
        {"ppla_subfont_1000", M::etqPpla, textoCom("9", 1, 1, 1000), u"Subfonte deve ser de 0 a 999"_s},
        {"ppla_text_barcode_type_u_without_human_line", M::etqPpla,
         [](TVIVoETQ &e) { e.ImprimirBarras(O::orNormal, u"U"_s, 3, 2, 5, 7, u"1"_s, 12, X::becNAO); },
         u"Tipo Cod.Barras deve ser de \"A\" a \"T\""_s},
        {"ppla_no_standard", M::etqPpla, barras(O::orNormal, B::barSTANDARD), u"Código barSTANDARDnão suportado por: PPLA"_s},
        {"ppla_image_format", M::etqPpla, carregar("GIF89a", u"x"_s, false, u".gif"_s),
         u"Formato de Imagem deve ser: BMP, PCX, IMG ou HEX, e Monocromática"_s},
        {"ppla_pcx_not_monochrome", M::etqPpla, carregar(png, u"x"_s, false, u".pcx"_s), u"Imagem não é PCX Monocromática"_s},
        {"ppla_bmp_not_monochrome", M::etqPpla, carregar(png, u"x"_s, false, u".bmp"_s), u"Imagem não é BMP Monocromática"_s},
        {"ppla_bmp_without_a_raster", M::etqPpla, carregar(bmpDeTresLinhas(1), u"x"_s, false, u".bmp"_s),
         u"Imagem não é BMP Monocromática"_s},
        {"ppla_rfid", M::etqPpla, [](TVIVoETQ &e) { e.ComandoGravaRFIDASCII(u"a"_s); },
         u"Metodo: ComandoGravaRFIDASCII não implementada em: PPLA"_s},
        // EPL2: the narrow bar is checked by type first, then the widths
        {"epl2_narrow_11_of_a_type_not_listed", M::etqEpl2, barrasCom("1", 20, 11),
         u"Barra Fina para o Cod.Barras 1 deve ser de 1 a 10"_s},
        {"epl2_narrow_0_of_a_type_not_listed", M::etqEpl2, barrasCom("K", 20, 0),
         u"Barra Fina para o Cod.Barras K deve ser de 1 a 10"_s},
        {"epl2_code39_narrow_5_above_wide", M::etqEpl2, barrasCom("3", 4, 5),
         u"Barra Fina para o Cod.Barras 3 deve ser de 2 a 4"_s},
        {"epl2_wide_1", M::etqEpl2, barrasCom("1", 1, 1), u"Barra Larga deve ser de 2 a 30"_s},
        {"epl2_vertical_multiplier_25", M::etqEpl2, textoCom("1", 1, 25), u"Multiplicador deve ser de 1 a 24"_s},
        {"epl2_multiplier_0", M::etqEpl2, textoCom("1", 0, 1), u"Multiplicador deve ser de 1 a 24"_s},
        {"epl2_no_code11", M::etqEpl2, barras(O::orNormal, B::barCODE11), u"Código barCODE11não suportado por: EPL2"_s},
        {"epl2_copies_65536", M::etqEpl2, copiasAoImprimir(65536), u"NumCopias deve ser de 1 a 65535"_s, true},
        {"epl2_rfid", M::etqEpl2, [](TVIVoETQ &e) { e.ComandoGravaRFIDHexaDecimal(u"a"_s); },
         u"Metodo: ComandoGravaRFIDHexaDecimal não implementada em: EPL2"_s},
        {"pplb_font_6", M::etqPplb, textoCom("6", 1, 1), u"Fonte deve ser de \"0\" a \"5\""_s},
        // TSPL
        {"tspl_code128m_narrow_2", M::etqTSPL, barrasCom("CODE128M", 4, 2),
         u"Barra Fina para o Cod.Barras CODE128M deve ser de 3 a 4"_s},
        {"tspl_narrow_11_of_a_type_not_listed", M::etqTSPL, barrasCom("EAN13", 20, 11),
         u"Barra Fina para o Cod.Barras EAN13 deve ser de 1 a 10"_s},
        {"tspl_wide_31", M::etqTSPL, barrasCom("EAN13", 31, 2), u"Barra Larga deve ser de 2 a 30"_s},
        {"tspl_narrow_above_wide", M::etqTSPL, barrasCom("EAN13", 3, 4), u"Barra Fina deve ser inferior ou Igual a Barra Larga"_s},
        {"tspl_vertical_multiplier_0", M::etqTSPL, textoCom("1", 1, 0), u"Multiplicador deve ser de 1 a 10"_s},
        {"tspl_temperature_16", M::etqTSPL,
         [](TVIVoETQ &e) {
             // Assigning 16 is accepted; the range 0 to 15 is checked only when Imprimir builds
             // the start block. By then a text is already queued, and it is lost with the job.
             e.ETQ().Temperatura = 16;
             e.Imprimir(1, 0);
         },
         u"Temperatura deve ser de 0 a 15"_s, true},
        {"tspl_image_not_pcx", M::etqTSPL, carregar(pcx, u"x"_s, false, u".bmp"_s), u"Imagem não é PCX Monocromática"_s},
        {"tspl_no_code11", M::etqTSPL, barras(O::orNormal, B::barCODE11), u"Código barCODE11não suportado por: TSPL"_s},
        {"tspl_copies_65536", M::etqTSPL, copiasAoImprimir(65536), u"NumCopias deve ser de 1 a 65535"_s, true},
        // ZPL II
        {"zpl_column_32001", M::etqZPLII, [](TVIVoETQ &e) { e.ImprimirLinha(1, 32001, 1, 1); },
         u"Horizontal deve estar entre 0 e 32000"_s},
        {"zpl_row_below_0", M::etqZPLII, [](TVIVoETQ &e) { e.ImprimirLinha(-1, 1, 1, 1); },
         u"Vertical deve estar entre 0 e 32000"_s},
        {"zpl_width_32001", M::etqZPLII, textoCom("0", 32001, 10), u"Multiplicador Horizontal deve estar entre 10 e 32000"_s},
        {"zpl_text_256", M::etqZPLII, textoCom("0", 10, 10, 0, QString(256, u'x')),
         u"Tamanho máximo para o texto 255 caracteres"_s},
        {"zpl_empty_barcode_type", M::etqZPLII, barrasCom("", 3, 2), u"Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\""_s},
        {"zpl_pcx_not_monochrome", M::etqZPLII, carregar(png, u"x"_s, false, u"PCX"_s), u"Imagem não é PCX Monocromática"_s},
        {"zpl_bmp_not_monochrome", M::etqZPLII, carregar(png, u"x.bmp"_s, false, QString()), u"Imagem não é BMP Monocromática"_s},
        {"zpl_bmp_without_a_raster", M::etqZPLII, carregar(bmpDeTresLinhas(1), u"x"_s, false, u"BMP"_s),
         u"Imagem não é BMP Monocromática"_s},
        {"zpl_copies_1000", M::etqZPLII, copiasAoImprimir(1000), u"NumCopias deve ser de 1 a 999"_s, true},
        // ESC/Label keeps the ZPL II limits
        {"esclabel_font_lower_case", M::etqEscLabel, textoCom("b", 10, 10), u"Fonte deve \"0\" a \"9\" e \"A\" a \"Z\""_s},
        {"esclabel_image_multiplier_11", M::etqEscLabel, figura(11, "x"), u"Multiplicador Imagem deve ser de 1 a 10"_s},
        {"esclabel_image_format", M::etqEscLabel, carregar("GIF89a", u"x"_s, false, u".gif"_s),
         u"Formato de Imagem deve ser: PNG, BMP, GRF ou PCX e Monocromática"_s},
        {"esclabel_copies_100000000", M::etqEscLabel, copiasAoImprimir(100000000), u"NumCopias deve ser de 1 a 99999999"_s, true},
    };
    return r;
}

void PrintTo(const CasoDeRecusa &c, std::ostream *os)
{
    *os << c.nome;
}

class RecusaDaLinguagem : public ::testing::TestWithParam<CasoDeRecusa>
{
};

TEST_P(RecusaDaLinguagem, NamesTheFieldQueuesAndSendsNothing)
{
    const CasoDeRecusa &c = GetParam();
    EtiquetaGravada g(c.modelo);
    // The base driver does not accept a text, so with etqNenhum the field would throw by itself,
    // outside the try. Those cases start from an empty list.
    const bool desenha = c.modelo != M::etqNenhum;
    if (desenha)
        g.e.ImprimirTexto(O::orNormal, u"1"_s, 1, 1, 1, 1, u"antes"_s);
    const auto antes = g.e.ListaCmd();
    try {
        c.acao(g.e);
        // Reached only when the action did not throw. The failure is recorded and the checks below
        // still run, which shows what the accepted call queued or sent.
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message().toStdString(), c.mensagem.toStdString());
    }
    if (c.descartaOTrabalho) {
        // After a refused print the component is back at its start, with no entry and neither flag
        // set, so the next label does not inherit a half-closed one.
        EXPECT_TRUE(g.e.ListaCmd().isEmpty());
        EXPECT_FALSE(g.e.EtqFinalizada());
        EXPECT_FALSE(g.e.EtqInicializada());
    } else {
        EXPECT_EQ(g.e.ListaCmd(), antes);
    }
    EXPECT_TRUE(g.enviado.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Linguagens, RecusaDaLinguagem, ::testing::ValuesIn(todasAsRecusas()),
                         [](const auto &info) { return info.param.nome; });

// ---------------------------------------------------------------- the component

TEST(ComponenteDeEtiquetas, EveryOperationLogsItsLineBeforeItActs)
{
    QStringList linhas; // outlives the component, which logs while it is destroyed
    EtiquetaGravada g(M::etqZPLII);
    // Set after the component is built, so nothing logged before this point appears in linhas; the
    // first entry expected is the change of model on the next line.
    g.e.OnGravarLog = [&](const QString &l, bool &) { linhas << l; };
    g.e.setModelo(M::etqEscLabel);
    g.e.ImprimirTexto(O::or90, u"A"_s, 2, 3, 4, 5, u"tx"_s, 6, true);
    g.e.ImprimirBarras(O::or180, B::barCODE128, 3, 2, 4, 5, u"123"_s, 7, X::becSIM);
    // A module of 0 and a model of 9 are logged as 1 and 2, so the values are corrected before the
    // line is written.
    g.e.ImprimirQRCode(4, 5, u"q"_s, 0, 2, 9);
    g.e.ImprimirLinha(4, 5, 6, 7);
    g.e.ImprimirCaixa(4, 5, 6, 7, 8, 9, 1);
    g.e.ImprimirImagem(2, 4, 5, u"logo"_s);
    g.e.DefinirCor(0x12AB34, 200, 0xFFFFFF, 10);
    g.e.DefinirCor(1, 2, 3, 4, 5, 6, 7, 8);
    // These four numbers come back at the end of the test, as 8, 16, 24 and 32 dots in the start
    // block of the printed job. The dimensions outlast the stream that empties the list in
    // between.
    g.e.DefinirDimensoes(1, 2, 3, 4);
    g.e.ComandoGravaRFIDASCII(u"ab"_s);
    g.e.ComandoGravaRFIDHexaDecimal(u"0A"_s);
    // No label was started, so closing one starts it: the close is logged first and
    // IniciarEtiqueta after it.
    g.e.FinalizarEtiqueta(2, 3);
    QString nome = u"caixa"_s;
    // The first operation here that has something to send, so this is where the port is opened and
    // the first ATIVAR entry appears.
    g.e.CarregarImagem(imagem("logo.pcx"), nome, false, u"PCX"_s);
    g.e.ApagarImagem(u"x"_s);
    // Turns the job into a stream and empties the list without sending anything. The last Imprimir
    // therefore starts and closes a label of its own.
    g.e.GerarStreamBase64(4, 0);
    // Closing the port here makes the print below open it again, which gives the second ATIVAR
    // entry, at index 23.
    g.e.Desativar();
    g.e.Imprimir(1, 0);
    ASSERT_GE(linhas.size(), 27);
    // The date and time change with each run and the device may vary, so these entries are matched
    // against a pattern and then replaced by a fixed word before the whole log is compared.
    const QRegularExpression ativar(u"^\r\n-{80}\r\nATIVAR - \\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d - Modelo: EscLabel "
                                    u"- Porta: LPT1 - Device: .+\r\n-{80}\r\n$"_s);
    EXPECT_TRUE(ativar.match(linhas.at(14)).hasMatch()) << linhas.at(14).toStdString();
    EXPECT_TRUE(ativar.match(linhas.at(23)).hasMatch()) << linhas.at(23).toStdString();
    linhas[14] = linhas[23] = u"ATIVAR"_s;
    // the upload is logged at once, its bytes spelled out
    EXPECT_TRUE(linhas.at(16).startsWith(u"^IDR:CAIXA.PCX^FS~DYR:CAIXA.PCX,B,X,134,0,[LF][ENQ][SOH][SOH][NUL]"_s));
    linhas[16] = u"upload"_s;
    // Removed only after entries 14, 16 and 23 have been dealt with, because everything after
    // index 20 moves up by one.
    linhas.removeAt(20); // the job turned into a stream, like the one sent below
    // The order shows what each call causes. Imprimir starts a label and then closes it, the
    // reverse of the order logged for FinalizarEtiqueta further up. In the last job, with memory
    // clearing on, ^MCY stands in the start block and once more after ^XZ.
    const QStringList esperado{
        u"- SetModelo. etqEscLabel"_s,
        u"- ImprimirTexto:  Orientacao:or90, Fonte:A, MultiplicadorH:2, MultiplicadorV:3, Vertical:4, Horizontal:5, "
        u"Texto:tx, SubFonte:6, ImprimirReverso:True"_s,
        u"- ImprimirBarras:  Orientacao:or180, TipoBarras:C, LarguraBarraLarga:3, LarguraBarraFina:2, Vertical:4, "
        u"Horizontal:5, Texto:123, AlturaCodBarras:7, ExibeCodigo:becSIM"_s,
        u"- ImprimirQRCode:  Vertical:4, Horizontal:5, Texto:q, LarguraModulo:1, ErrorLevel:2, Tipo:2"_s,
        u"- ImprimirLinha:  Vertical:4, Horizontal:5, Largura:6, Altura:7"_s,
        u"- ImprimirCaixa:  Vertical:4, Horizontal:5, Largura:6, Altura:7, EspessuraVertical:8, EspessuraHorizontal:9, "
        u"Canto:1"_s,
        u"- ImprimirImagem:  MultiplicadorImagem:2, Vertical:4, Horizontal:5, NomeImagem:logo"_s,
        u"- DefinirCor:  Frente:12AB34, FrenteOpacidade:200  Fundo:FFFFFF, FundoOpacidade:10"_s,
        u"- DefinirCor:  FrenteR:1, FrenteG:2, FrenteB:3, FrenteOpacidade:4, FundoR:5, FundoG:6, FundoB:7, "
        u"FundoOpacidade:8"_s,
        u"- DefinirDimensoes:  Largura:1, Altura:2, EspacoEntreEtiquetas:3, EspacoEsquerda:4"_s,
        u"- GravarRFIDASCII : ab"_s,
        u"- GravarRFIDHEXADecimal : 0A"_s,
        u"- FinalizarEtiqueta: Copias:2, AvancoEtq:3"_s,
        u"- IniciarEtiqueta"_s,
        u"ATIVAR"_s,
        u"- CarregarImagem:  AStream.Size: 134, NomeImagem: caixa, Flipped: False, Tipo: PCX"_s,
        u"upload"_s,
        u"- ApagarImagem:x"_s,
        u"^XA^IDR:X.GRF^FS^XZ"_s,
        u"- Gerar Stream. Copias:4, AvancoEtq:0"_s,
        u"DESATIVAR"_s,
        u"- Imprimir. Copias:1, AvancoEtq:0"_s,
        u"ATIVAR"_s,
        u"- IniciarEtiqueta"_s,
        u"- FinalizarEtiqueta: Copias:1, AvancoEtq:0"_s,
        u"^XA[CR][LF]^S(CLM,D,W[CR][LF]^MMT[CR][LF]^S(CLS,P,8[CR][LF]^S(CLS,L,16[CR][LF]^S(CLS,C,24[CR][LF]"
        u"^S(CLS,G,32[CR][LF]^MCY[CR][LF]^S(CLR,R,200[CR][LF]^S(CLR,P,200[CR][LF]^S(CLR,Z,200[CR][LF]^PON[CR][LF]"
        u"^PQ1[CR][LF]^XZ[CR][LF]^MCY[CR][LF]"_s,
    };
    EXPECT_EQ(linhas.join(u'\n').toStdString(), esperado.join(u'\n').toStdString());
}

// A text, a font, a code's data or a name is logged as given, also where it
// holds a percent sign followed by a digit, as a URL in a QR code does.
TEST(ComponenteDeEtiquetas, LoggedTextsKeepTheirPercentSigns)
{
    QStringList linhas;
    // The language knows none of them: each is logged and then refused.
    EtiquetaGravada g(M::etqNenhum);
    g.e.OnGravarLog = [&](const QString &l, bool &) { linhas << l; };
    // Values put in with chained QString::arg calls would have a %1 inside them replaced by the
    // next value. Font, text, data and name hold such markers here, and each must come out as it
    // went in although the call itself is refused.
    EXPECT_THROW(g.e.ImprimirTexto(O::orNormal, u"%1"_s, 2, 3, 4, 5, u"50%1 a%2%9"_s, 6, false), Error);
    EXPECT_THROW(g.e.ImprimirBarras(O::orNormal, u"%2"_s, 3, 2, 4, 5, u"%1%3"_s, 7, X::becNAO), Error);
    EXPECT_THROW(g.e.ImprimirQRCode(4, 5, u"https://x.example/a%2Fb%3D%1"_s, 3, 1, 2), Error);
    EXPECT_THROW(g.e.ImprimirImagem(2, 4, 5, u"lo%1go"_s), Error);
    const QStringList esperado{
        u"- ImprimirTexto:  Orientacao:orNormal, Fonte:%1, MultiplicadorH:2, MultiplicadorV:3, Vertical:4, "
        u"Horizontal:5, Texto:50%1 a%2%9, SubFonte:6, ImprimirReverso:False"_s,
        u"- ImprimirBarras:  Orientacao:orNormal, TipoBarras:%2, LarguraBarraLarga:3, LarguraBarraFina:2, Vertical:4, "
        u"Horizontal:5, Texto:%1%3, AlturaCodBarras:7, ExibeCodigo:becNAO"_s,
        u"- ImprimirQRCode:  Vertical:4, Horizontal:5, Texto:https://x.example/a%2Fb%3D%1, LarguraModulo:3, "
        u"ErrorLevel:1, Tipo:2"_s,
        u"- ImprimirImagem:  MultiplicadorImagem:2, Vertical:4, Horizontal:5, NomeImagem:lo%1go"_s,
    };
    EXPECT_EQ(linhas.join(u'\n').toStdString(), esperado.join(u'\n').toStdString());
}

TEST(ComponenteDeEtiquetas, ColourByComponentsSetsBothColours)
{
    EtiquetaGravada g(M::etqEscLabel);
    g.e.DefinirCor(10, 20, 30, 40, 50, 60, 70, 80);
    const TVIVoETQClass &d = g.e.ETQ();
    // Red sits in the lowest byte: 10, 20 and 30 are 0x0A, 0x14 and 0x1E and read back as
    // 0x1E140A. The background follows the same way, 50, 60 and 70 as 0x463C32.
    EXPECT_EQ(d.CorFrente.Color(), 0x1E140Au);
    EXPECT_EQ(d.CorFundo.Color(), 0x463C32u);
    EXPECT_EQ(d.CorFrente.Opacidade, 40);
    EXPECT_EQ(d.CorFundo.Opacidade, 80);
}

TEST(ComponenteDeEtiquetas, LogFileLineIsDatedToTheMillisecond)
{
    // Declared before the component, so it is destroyed after it; the folder is still there if the
    // component writes a last entry while it is being destroyed.
    QTemporaryDir dir;
    EtiquetaGravada g(M::etqTSPL);
    g.e.ArqLOG = dir.filePath(u"etq.log"_s);
    // One deletion gives three dated entries in the file: the operation, the opening of the port
    // and the bytes sent.
    g.e.ApagarImagem(u"*"_s);
    const QByteArray log = readFile(g.e.ArqLOG);
    const QString data = u"-- \\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d "_s;
    const QRegularExpression linha(u"^"_s + data + u"- ApagarImagem:\\*\r\n"_s + data
                                   + u"\r\n-{80}\r\nATIVAR - [^\r\n]+\r\n-{80}\r\n\r\n"_s + data
                                   + u"KILL F,\"\\*\"\\[LF\\]\r\n$"_s);
    EXPECT_TRUE(linha.match(QString::fromLatin1(log)).hasMatch()) << mostrar(log);
    // A log file in a folder that is not there is not written, and printing goes on.
    g.e.ArqLOG = dir.filePath(u"nao/existe/etq.log"_s);
    // Runs with a log path whose folder does not exist and must neither throw nor skip the send.
    // Two writes are then on record, the deletion from before and this job.
    g.e.Imprimir(1, 0);
    EXPECT_FALSE(QFile::exists(g.e.ArqLOG));
    EXPECT_EQ(g.enviado.size(), 2);
}

TEST(ComponenteDeEtiquetas, ModelChangeCarriesSixSettingsAndResetsTheRest)
{
    EtiquetaGravada g(M::etqZPLII);
    // Refers to the driver of ZPL II and is only used up to setModelo. After the change b is
    // fetched afresh, so the checks read the driver of the new model.
    TVIVoETQClass &a = g.e.ETQ();
    // The six that are carried: temperature, memory clearing, advance, unit, resolution and speed.
    // They get values other than their defaults, or a carried value could not be told from a fresh
    // one.
    a.Temperatura = 4;
    a.LimparMemoria = false;
    a.Avanco = 9;
    a.Unidade = U::etqPolegadas;
    a.DPI = TVIVoETQDPI::dpi600;
    a.Velocidade = 5;
    // From here on come the settings that must be back at their defaults after the change, also
    // given values of their own first.
    a.BackFeed = TVIVoETQBackFeed::bfOff;
    a.Origem = TVIVoETQOrigem::ogBottom;
    a.PaginaDeCodigo = P::pce852;
    a.Guilhotina = true;
    a.DeteccaoEtiqueta = TVIVoETQDeteccaoEtiqueta::mdeBlackMark;
    g.e.DefinirCor(0x010203, 9, 0x040506, 8);
    g.e.DefinirDimensoes(1, 2, 3, 4);
    g.e.setModelo(M::etqTSPL);
    const TVIVoETQClass &b = g.e.ETQ();
    EXPECT_EQ(b.ModeloStr(), u"TSPL"_s);
    EXPECT_EQ(b.Temperatura, 4);
    EXPECT_FALSE(b.LimparMemoria);
    EXPECT_EQ(b.Avanco, 9);
    EXPECT_EQ(b.Unidade, U::etqPolegadas);
    EXPECT_EQ(b.DPI, TVIVoETQDPI::dpi600);
    EXPECT_EQ(b.Velocidade, 5);
    // bfNone, ogNone, pceNone and mdeGap are what a driver starts with. A code page or detection
    // mode set for one model therefore has to be set again after a change of model.
    EXPECT_EQ(b.BackFeed, TVIVoETQBackFeed::bfNone);
    EXPECT_EQ(b.Origem, TVIVoETQOrigem::ogNone);
    EXPECT_EQ(b.PaginaDeCodigo, P::pceNone);
    EXPECT_FALSE(b.Guilhotina);
    EXPECT_EQ(b.DeteccaoEtiqueta, TVIVoETQDeteccaoEtiqueta::mdeGap);
    EXPECT_EQ(b.CorFrente.Color(), 0u);
    EXPECT_EQ(b.CorFrente.Opacidade, 255);
    EXPECT_EQ(b.CorFundo.Color(), 0xFFFFFFu);
    EXPECT_EQ(b.CorFundo.Opacidade, 0);
    // -1 stands for a size that was not given, so ESC/Label sends no line for it.
    EXPECT_EQ(b.Dimensoes.Largura, -1);
    EXPECT_EQ(b.Dimensoes.EspacoEsquerda, -1);
}

struct CasoDeSequencia
{
    // One job from the first call to the port. montar has to end with Imprimir, because the test
    // expects exactly one write.
    const char *nome;
    M modelo;
    Ajuste montar;
    QByteArray esperado;
};

void PrintTo(const CasoDeSequencia &c, std::ostream *os)
{
    *os << c.nome;
}

class SequenciaDeEtiquetas : public ::testing::TestWithParam<CasoDeSequencia>
{
};

TEST_P(SequenciaDeEtiquetas, SendsEachLabelWithItsOwnEndBlock)
{
    const CasoDeSequencia &c = GetParam();
    EtiquetaGravada g(c.modelo);
    c.montar(g.e);
    ASSERT_EQ(g.enviado.size(), 1);
    // Line endings are those of the language here, unlike in the start and end blocks asked of the
    // driver: PPLA has CR alone, EPL2 and TSPL have LF, and one follows the last command too.
    EXPECT_EQ(mostrar(g.enviado.first()), mostrar(c.esperado));
    EXPECT_TRUE(g.e.ListaCmd().isEmpty());
    EXPECT_FALSE(g.e.EtqInicializada());
    EXPECT_FALSE(g.e.EtqFinalizada());
}

INSTANTIATE_TEST_SUITE_P(
    Trabalhos, SequenciaDeEtiquetas,
    ::testing::Values(
        CasoDeSequencia{"two_closes_in_a_row_open_a_second_label", M::etqZPLII,
                        [](TVIVoETQ &e) {
                            // Memory clearing is switched off so that the expected bytes hold only
                            // the label blocks; left on, it puts ^MCY in the start block and once
                            // more at the end of the job, as in the log test.
                            e.ETQ().LimparMemoria = false;
                            // The first close starts and ends a label with 2 copies. The second
                            // finds nothing open, so it starts another, with the whole start block
                            // again, and ends it with 3. Imprimir then only sends, since the last
                            // label is closed.
                            e.FinalizarEtiqueta(2, 0);
                            e.FinalizarEtiqueta(3, 0);
                            e.Imprimir(1, 0);
                        },
                        "^XA\r\n^MMT\r\n~SD10\r\n^PON\r\n^PQ2\r\n^XZ\r\n^XA\r\n^MMT\r\n~SD10\r\n^PON\r\n^PQ3\r\n^XZ\r\n"},
        CasoDeSequencia{"remembered_copies_and_advance_kept_by_1_and_0", M::etqPpla,
                        [](TVIVoETQ &e) {
                            e.ETQ().LimparMemoria = false;
                            e.FinalizarEtiqueta(3, 10);
                            // 1 copy and an advance of 0 count as not given, so the 3 copies and
                            // the 10 kept from the close stand: Q0003, and 10 + 220 = 230.
                            e.Imprimir(1, 0);
                        },
                        "\x02L\r\x02V0\r\x02m\rH10\rD11\rQ0003\rE\r\x02" "f230\r"},
        CasoDeSequencia{"larger_copies_and_advance_at_print_replace_them", M::etqPpla,
                        [](TVIVoETQ &e) {
                            e.ETQ().LimparMemoria = false;
                            e.FinalizarEtiqueta(3, 10);
                            // 4 is above 3 and 20 above 10, so the values given at print time win:
                            // Q0004 and f240.
                            e.Imprimir(4, 20);
                        },
                        "\x02L\r\x02V0\r\x02m\rH10\rD11\rQ0004\rE\r\x02" "f240\r"},
        CasoDeSequencia{"components_advance_when_none_is_given", M::etqZPLII,
                        [](TVIVoETQ &e) {
                            e.ETQ().LimparMemoria = false;
                            e.ETQ().Avanco = 6;
                            // The advance of 0 falls back to the driver's Avanco of 6. ZPL writes
                            // no number for it, only ^PH.
                            e.Imprimir(2, 0);
                        },
                        "^XA\r\n^MMT\r\n~SD10\r\n^PON\r\n^PQ2\r\n^XZ\r\n^PH\r\n"},
        CasoDeSequencia{"second_start_without_close_owes_no_end_block", M::etqEpl2,
                        [](TVIVoETQ &e) {
                            e.ETQ().LimparMemoria = false;
                            e.IniciarEtiqueta();
                            e.ImprimirLinha(1, 1, 2, 3);
                            // The label is still open, so the settings go out a second time in the
                            // middle of it and a single P1 closes the job. LO8,8,16,24 is the line
                            // between them: 1 mm is 8 dots, 2 and 3 mm are 16 and 24.
                            e.IniciarEtiqueta();
                            e.Imprimir(1, 0);
                        },
                        "R0,0\nO\nD10\nZB\nLO8,8,16,24\nR0,0\nO\nD10\nZB\nP1\n"},
        CasoDeSequencia{"margin_in_millimetres_rounded_once", M::etqTSPL,
                        [](TVIVoETQ &e) {
                            e.ETQ().LimparMemoria = false;
                            // The margin is added to the column before the change to dots: 10 + 7
                            // = 17 mm, 135.9 dots at 203 dpi, written 136. The row stays at 40.
                            e.MargemEsquerda = 10;
                            e.ImprimirLinha(5, 7, 40, 2);
                            e.Imprimir(1, 0);
                        },
                        "AUTODETECT\nSET CUTTER OFF\nDENSITY 10\nDIRECTION 1\nBAR136,40,320,16\nPRINT 1\n"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ComponenteDeEtiquetas, RefusedStreamKeepsTheJobForAnotherTry)
{
    EtiquetaGravada g(M::etqPpla);
    g.e.ETQ().LimparMemoria = false;
    g.e.ImprimirLinha(5, 7, 40, 2);
    // 10000 is past the 9999 copies PPLA allows. By the time the number is refused the start block
    // is in the list, ahead of the line, and the two entries counted below stay there.
    EXPECT_THROW(g.e.GerarStreamBase64(10000, 0), Error);
    EXPECT_EQ(g.e.ListaCmd().size(), 2);
    // The second try uses the start block already queued instead of adding another. The stream
    // keeps CR LF between commands, while the same language sends CR alone to the port.
    const QByteArray job = QByteArray::fromBase64(g.e.GerarStreamBase64(2, 0));
    EXPECT_EQ(mostrar(job), mostrar("\x02L\r\n\x02V0\r\n\x02m\r\nH10\r\nD11\r\n1X110000050" "0070L040002\r\nQ0002\r\nE\r\n\x02"
                                    "f220\r\n"));
    EXPECT_TRUE(g.e.ListaCmd().isEmpty());
    EXPECT_TRUE(g.enviado.isEmpty());
}

TEST(ComponenteDeEtiquetas, PplaReverseModeOutlivesTheJobButNotTheModel)
{
    EtiquetaGravada g(M::etqPpla);
    // Turns reverse mode on with A5. The driver remembers the mode beyond the end of the job and
    // sends the command again only when the mode changes.
    g.e.ImprimirTexto(O::orNormal, u"1"_s, 1, 1, 5, 7, u"a"_s, 0, true);
    g.e.Imprimir(1, 0);
    g.e.ImprimirTexto(O::orNormal, u"1"_s, 1, 1, 5, 7, u"b"_s, 0, true);
    EXPECT_EQ(g.e.ListaCmd().last(), QByteArray("111100000500070b"));
    g.e.Imprimir(1, 0);
    g.e.Desativar();
    g.e.setModelo(M::etqEpl2);
    // Going to another model and back gives a driver that knows nothing of the mode set before, so
    // it has to send A5 again.
    g.e.setModelo(M::etqPpla);
    // The unit is one of the settings carried from model to model, so it is fixed here to keep the
    // position at 0050 and 0070.
    g.e.ETQ().Unidade = U::etqMilimetros;
    g.e.ImprimirTexto(O::orNormal, u"1"_s, 1, 1, 5, 7, u"c"_s, 0, true);
    EXPECT_EQ(g.e.ListaCmd().last(), QByteArray("A5\r\n111100000500070c"));
}

TEST(ComponenteDeEtiquetas, NoPortNameOpensAndSendsNothing)
{
    QStringList linhas;
    TVIVoETQ e;
    e.setModelo(M::etqZPLII);
    e.setPorta(QString());
    e.OnGravarLog = [&](const QString &l, bool &tratado) {
        linhas << l;
        tratado = true;
    };
    e.ImprimirLinha(1, 1, 1, 1);
    EXPECT_NO_THROW(e.Imprimir(1, 0));
    // The component counts as active although it has no port name, and the job is taken from the
    // list as after a normal print. Here the log is where its bytes can be seen.
    EXPECT_TRUE(e.Ativo());
    EXPECT_TRUE(e.ListaCmd().isEmpty());
    EXPECT_TRUE(linhas.last().startsWith(u"^XA[CR][LF]"_s)) << linhas.join(u'\n').toStdString();
    EXPECT_NO_THROW(e.Desativar());
    EXPECT_FALSE(e.Ativo());
}

TEST(ComponenteDeEtiquetas, ImageFileIsLoadedWithItsExtensionAsType)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"selo.pcx"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(imagem("logo.pcx"));
    f.close();
    EtiquetaGravada g(M::etqPpla);
    QString nome = u"selo-1"_s;
    // The overload that takes a path. It gets no type, so PCX has to come from the ending of
    // selo.pcx; the p in IAp below shows that it did and that the image is not flipped.
    g.e.CarregarImagem(arquivo, nome, false);
    EXPECT_EQ(nome, u"SELO1"_s);
    EXPECT_EQ(mostrar(g.tudo()), mostrar("\x02IApSELO1\r" + imagem("logo.pcx")));
}

} // namespace
} // namespace vx::test
