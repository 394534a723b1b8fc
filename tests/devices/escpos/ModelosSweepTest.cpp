// Every receipt-printer model against every operation it offers: each row
// is one operation, each column one model, in the order of the model
// number kept in the terminal settings. The bytes are written out by hand
// from the printers' command tables and compared whole, so a model that
// inherits a command it should have replaced (or replaces one it should
// keep) shows in its own cell.

#include "tests/devices/PosPrinterFixture.h"

#include "devices/escpos/ModelosPosPrinter.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

// Also the length of every row. The model number is cast to the enumeration and used as an index
// into the arrays, so the columns must follow the enumeration's order. A row with too few cells
// still compiles, and the lacking ones read as empty, which here means that no command is
// expected.
constexpr int NumeroDeModelos = 13; // ppTexto … ppEscSunmi

// Columns: Texto, EscPosEpson, Bematech, Daruma, Vox (Elgin), Diebold,
// EpsonP2, CustomPos, Star, ZJiang, GPrinter, Datecs, Sunmi.
using Colunas = std::array<QByteArray, NumeroDeModelos>;

// These make up part of the test names, so they hold only letters and digits. They need not equal
// ModeloStr: the column "Vox" is the model that calls itself "EscElgin".
const char *const NomesDosModelos[NumeroDeModelos] = {"Texto",  "EscPosEpson", "Bematech", "Daruma",   "Vox",
                                                      "Diebold", "EpsonP2",    "Custom",   "Star",     "ZJiang",
                                                      "GPrinter", "Datecs",    "Sunmi"};

// For control bytes written as hexadecimal pairs; zero bytes are kept.
QByteArray h(const char *pares) { return hex(pares); }
// For readable text. The length is found at the first zero byte, so text with a zero inside has to
// be put together with h.
QByteArray t(const char *texto) { return QByteArray(texto); }

// A failure shows in its cell as "!" and the message.
QByteArray falha(const char16_t *mensagem) { return "!" + QString::fromUtf16(mensagem).toUtf8(); }

// One row of the sweep: how to provoke the operation and what each of the thirteen models must
// answer.
struct Operacao
{
    // Must differ from row to row, because together with the model's name it forms the test's name
    // and the framework refuses duplicates.
    const char *nome;
    // Gets a fresh, activated printer for every cell, so a setting changed by one row cannot reach
    // another.
    std::function<QByteArray(ImpressoraGravada &)> fazer;
    // Either bytes, empty for no command, or "!" with a message where the model refuses the
    // operation.
    Colunas esperado;
};

// Prints tagged text on an initialised printer and returns what went out.
std::function<QByteArray(ImpressoraGravada &)> tags(const QString &texto,
                                                    std::function<void(TVIVoPosPrinter &)> preparar = {})
{
    // The text and the preparation are captured by value because the function is kept in the table
    // and runs long after this call has returned.
    return [texto, preparar](ImpressoraGravada &g) {
        if (preparar)
            preparar(g.p);
        // Keeps the start sequence out of the cell, so a row holds only what its own tags cause.
        // The one row about initialisation prints without this helper.
        g.p.Inicializada = true;
        // Drops what activation sent; for some models that is not nothing.
        g.enviado.clear();
        g.p.Imprimir(texto);
        return g.tudo();
    };
}

// Runs a command of the command set directly.
std::function<QByteArray(ImpressoraGravada &)> comando(std::function<QByteArray(TVIVoPosPrinterClass &)> c,
                                                       std::function<void(TVIVoPosPrinter &)> preparar = {})
{
    // Returns the bytes the command set builds without sending them. Errors pass through here,
    // whereas a tag's error is caught and logged. That is why the refused default logo is an empty
    // cell in the tag row and a message in the command row.
    return [c, preparar](ImpressoraGravada &g) {
        if (preparar)
            preparar(g.p);
        return c(g.p.PosPrinter());
    };
}

// The key code is the character "1", 49, with a zero second code. Most models answer it with the
// older numbered logo commands, but Bematech and Elgin want the number 1 and refuse this.
void logoLegado(TVIVoPosPrinter &p)
{
    p.ConfigLogo.KeyCode1 = '1';
    p.ConfigLogo.KeyCode2 = 0;
}

// The number 1 with a zero second code, the pair that every model with numbered logos accepts.
void logoUm(TVIVoPosPrinter &p)
{
    p.ConfigLogo.KeyCode1 = 1;
    p.ConfigLogo.KeyCode2 = 0;
}

// Builds every row. Expected bytes shared by several cells have a name; the others are written in
// place. On the models that choose fonts with 1B 21, that command replaces the whole font state,
// so other styles have to follow it again. "<in><n>" therefore gives 1D 42 01, then 1B 21 08, then
// 1D 42 01 once more. Diebold repeats its italic 1B 34 in the same way.
std::vector<Operacao> operacoes()
{
    // A block the model does not support prints its content as typed, so "<msi>12a3</msi>" gives
    // "12a3". A supported block without a command for its kind still filters the content:
    // "<std>1a23</std>" gives "123". An empty cell means that not even text goes out.
    const QByteArray x;                                  // no command
    // Width 2, height 50 and no text below, then the start of the barcode; each cell adds kind,
    // length and data. Plain Code128 mostly gains the prefix 7B 42, so "AB" counts as 4 bytes.
    // Subtype C packs two digits into a byte: "1234" becomes 0C 22, that is 12 and 34. A width of
    // 5 goes out as 4, except on Daruma.
    const QByteArray bar = h("1D 77 02 1D 68 32 1D 48 00 1D 6B"); // ESC/POS barcode defaults
    // Taken from the program's own function and not written out, so the rows show when this
    // configuration is sent, not what it holds.
    const QByteArray daruma1 = TVIVoEscDaruma::ConfigurarDaruma('1');
    // 23 + 2 + 23 fills the 48 columns.
    const QByteArray centro = QByteArray(23, ' ') + "ab" + QByteArray(23, ' ');

    // ESC/POS QR "AB" with type 2, module 4, level 0.
    const QByteArray qrE = h("1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 "
                             "1D 28 6B 05 00 31 50 30 41 42 1D 28 6B 03 00 31 51 30");
    // The same with type 1, module 3, level 2.
    const QByteArray qrE2 = h("1D 28 6B 04 00 31 41 31 00 1D 28 6B 03 00 31 43 03 1D 28 6B 03 00 31 45 32 "
                              "1D 28 6B 05 00 31 50 30 41 42 1D 28 6B 03 00 31 51 30");

    // 16 x 2 dots, a dot at each end of the top row.
    const QString arte = u"<bmp>1000000000000001\n0000000000000000</bmp>"_s;
    // Sixteen dots are two bytes for each row, so 80 01 is the top row with its two end dots and
    // 00 00 the bottom one. The length 0E is 14: ten parameter bytes and four of data.
    const QByteArray rasterE = h("1D 28 4C 0E 00 30 70 30 01 01 31 10 00 02 00 80 01 00 00 1D 28 4C 02 00 30 32");
    // The same picture turned into columns: 16 columns of 24 dots, 3 bytes each, top dot in the
    // highest bit.
    QByteArray banda(48, '\0');
    banda[0] = char(0x80);
    // The last column, 15, starts at byte 15 x 3 = 45.
    banda[45] = char(0x80);
    // Line spacing is set to 16 before the band and put back to the default after it. Without the
    // last command the text after a picture would print with the picture's spacing.
    const QByteArray colunasLF = h("1B 33 10 1B 2A 21 10 00") + banda + h("0A 1B 32");
    // Star and Sunmi send no line feed after the band; the two constants differ in that one byte.
    const QByteArray colunasSemLF = h("1B 33 10 1B 2A 21 10 00") + banda + h("1B 32");

    // Stored logos of 8 x 1 dots with the top-left dot set.
    const QByteArray gravaNV = h("1D 28 4C 0D 00 30 43 30 20 20 01 08 00 01 00 31 80 01");
    // The older store command takes its sizes in units of 8 dots. The header says 8 by 1, and 8 x
    // 1 x 8 gives 64 data bytes. The 8 x 1 dot picture sets only the first bit of them.
    QByteArray dadosLegado(64, '\0');
    dadosLegado[0] = char(0x80);
    // Stores logo number 1. It is chosen by the key codes: a zero second code leads here, the
    // default pair 32 and 32 to the newer command.
    const QByteArray gravaLegado = h("1C 71 01 08 00 01 00") + dadosLegado;
    // Erases one logo by its two key codes, 20 20 being the default 32 and 32.
    const QByteArray apagaNV = h("1D 28 4C 04 00 30 42 20 20");
    // There is no erase by number in this form, so a blank logo of one unit is stored in its
    // place: 1 x 1 x 8 gives eight zero bytes.
    const QByteArray apagaLegado = h("1C 71 01 01 00 01 00") + QByteArray(8, '\0');
    // Compared letter by letter with what the program raises, so the wording must be kept as it
    // is. Elgin answers with this same Bematech message.
    const QByteArray bema = falha(u"Bematech apenas aceitas KeyCode1=1, KeyCode2=0");
    const QByteArray zj = falha(u"EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0");
    const QByteArray dt = falha(u"EscDatecs apenas aceitas KeyCode1=1, KeyCode2=0");
    // CustomPos refuses to store or erase whatever the key codes are, so this message and the next
    // stand in all of its store and erase cells.
    const QByteArray cuG = falha(u"Comando GravarLogoRasterStr ainda não suportado na CustomPos");
    const QByteArray cuA = falha(u"Comando ApagarLogo ainda não suportado na CustomPos");
    // One byte with its top bit set, 8 dots wide and 1 high. It is the smallest picture that still
    // shows which end comes first.
    auto grava = [](TVIVoPosPrinterClass &c) {
        return c.ComandoGravarLogoRasterStr(QByteArray(1, char(0x80)), 8, 1);
    };
    auto apaga = [](TVIVoPosPrinterClass &c) { return c.ComandoApagarLogo(); };

    // The wait is sent in tenths of a second: 5 becomes 50, which is 32 hex.
    const QByteArray aguarda5 = h("1B 3D 01 1B 66 00 32 1B 4A 00");
    // While the cheque is loaded for reading, the wait byte is 00 although the row passes 5. The
    // first seven bytes end with that wait, so the row that only reads takes the rest with mid(7)
    // and puts its own 1E, 30 tenths, in front.
    const QByteArray cmc7 = h("1B 3D 01 1B 66 00 00 1B 4A 00 1C 28 66 08 00 00 FF 01 01 02 01 03 00 1C 61 30 01");
    // Follows either form of waiting; the two load rows differ only in the part before it.
    const QByteArray carrega = h("1D 28 47 02 00 30 04 1D 28 47 02 00 54 01");
    // The 1B 53 in the middle leaves page mode.
    const QByteArray ejeta = h("10 05 03 18 1B 53 1C 61 32 0C");
    // CustomPos and ZJiang do not support the page mode tags, and their eject goes out without 1B
    // 53. The rest is the same.
    const QByteArray ejetaSemPagina = h("10 05 03 18 1C 61 32 0C");

    // The tag's direction 3, bottom to top, is 1 in the printer's own numbering. Then come the
    // spacing 5 and the region: 10, 20, 300 as 2C 01 and 400 as 90 01, low byte first. The setting
    // tags send nothing by themselves; "</mp_configurar>" sends them all together.
    const QByteArray regiao = h("1B 54 01 1B 33 05 1B 57 0A 00 14 00 2C 01 90 01");
    // What the page tags leave where they are not supported: the contents 10, 20, 300, 400, 3 and
    // 5 print one after the other as text.
    const QByteArray regiaoComoTexto = t("102030040035");
    // x = 5 and y = 6, each with its own command. CustomPos and ZJiang send these too, since
    // "<mp_pos>" is not among the page tags they lack.
    const QByteArray pos = h("1B 24 05 00 1D 24 06 00");

    // Default line spacing, then code page 850, the page 02 of this family. EpsonP2 sends only the
    // spacing, as it has no page command.
    const QByteArray initE = h("1B 32 1B 74 02");
    // Bematech and Elgin put one more command first and share all the rest, but their page numbers
    // differ: page 860 is 04 here and 03 in the Epson family.
    const QByteArray initB = h("1D F9 20 00 1B 32 1B 74 02");
    // Star and Sunmi send 1C 2E ahead of every page choice, even when the page is none or UTF-8
    // and no 1B 74 follows.
    const QByteArray initS = h("1B 32 1C 2E 1B 74 02");

    // clang-format off
    return {
        // ---------------------------------------------------------------- initialisation
        {"first_print_initialises", [](ImpressoraGravada &g) { g.p.Imprimir(u"x"_s); return g.tudo(); },
         {t("x"), initE + "x", initB + "x", daruma1 + h("1B 32") + "x", initB + "x", initE + "x",
          h("1B 32") + "x", initE + "x", initS + "x", initE + "x", initE + "x", initE + "x", initS + "x"}},
        {"line_spacing_20", comando([](TVIVoPosPrinterClass &c) { return c.ComandoEspacoEntreLinhas(20); }),
         {x, h("1B 33 14"), h("1B 33 14"), h("1B 33 14"), h("1B 33 14"), h("1B 33 14"), h("1B 30 14"),
          h("1B 33 14"), h("1B 33 14"), h("1B 33 14"), h("1B 33 14"), h("1B 33 14"), h("1B 33 14")}},
        {"line_spacing_default", comando([](TVIVoPosPrinterClass &c) { return c.ComandoEspacoEntreLinhas(0); }),
         {x, h("1B 32"), h("1B 32"), h("1B 32"), h("1B 32"), h("1B 32"), h("1B 32"), h("1B 32"), h("1B 32"),
          h("1B 32"), h("1B 32"), h("1B 32"), h("1B 32")}},
        {"page_437", comando([](TVIVoPosPrinterClass &c) { return c.ComandoPaginaCodigo(TVIVoPosPaginaCodigo::pc437); }),
         {x, h("1B 74 00"), h("1B 74 03"), x, h("1B 74 03"), h("1B 74 00"), x, h("1B 74 00"), h("1C 2E 1B 74 00"),
          h("1B 74 00"), h("1B 74 00"), h("1B 74 00"), h("1C 2E 1B 74 00")}},
        {"page_850", comando([](TVIVoPosPrinterClass &c) { return c.ComandoPaginaCodigo(TVIVoPosPaginaCodigo::pc850); }),
         {x, h("1B 74 02"), h("1B 74 02"), x, h("1B 74 02"), h("1B 74 02"), x, h("1B 74 02"), h("1C 2E 1B 74 02"),
          h("1B 74 02"), h("1B 74 02"), h("1B 74 02"), h("1C 2E 1B 74 02")}},
        {"page_852", comando([](TVIVoPosPrinterClass &c) { return c.ComandoPaginaCodigo(TVIVoPosPaginaCodigo::pc852); }),
         {x, h("1B 74 12"), x, x, x, h("1B 74 12"), x, h("1B 74 12"), h("1C 2E 1B 74 12"),
          h("1B 74 12"), h("1B 74 12"), h("1B 74 12"), h("1C 2E 1B 74 12")}},
        {"page_860", comando([](TVIVoPosPrinterClass &c) { return c.ComandoPaginaCodigo(TVIVoPosPaginaCodigo::pc860); }),
         {x, h("1B 74 03"), h("1B 74 04"), x, h("1B 74 04"), h("1B 74 03"), x, h("1B 74 03"), h("1C 2E 1B 74 03"),
          h("1B 74 03"), h("1B 74 03"), h("1B 74 03"), h("1C 2E 1B 74 03")}},
        {"page_utf8", comando([](TVIVoPosPrinterClass &c) { return c.ComandoPaginaCodigo(TVIVoPosPaginaCodigo::pcUTF8); }),
         {x, x, h("1B 74 08"), x, h("1B 74 08"), x, x, x, h("1C 2E"), x, x, x, h("1C 2E")}},
        {"page_1252", comando([](TVIVoPosPrinterClass &c) { return c.ComandoPaginaCodigo(TVIVoPosPaginaCodigo::pc1252); }),
         {x, h("1B 74 10"), x, x, x, h("1B 74 10"), x, h("1B 74 10"), h("1C 2E 1B 74 10"),
          h("1B 74 10"), h("1B 74 10"), h("1B 74 10"), h("1C 2E 1B 74 10")}},
        {"page_none", comando([](TVIVoPosPrinterClass &c) { return c.ComandoPaginaCodigo(TVIVoPosPaginaCodigo::pcNone); }),
         {x, x, x, x, x, x, x, x, h("1C 2E"), x, x, x, h("1C 2E")}},
        {"zera_tag", tags(u"</zera>"_s),
         {x, h("1B 40") + initE, h("1B 40") + initB, h("1B 40") + daruma1 + h("1B 32"), h("1B 40") + initB,
          h("1B 40") + initE, h("1B 40 0F 1B 32"), h("1B 40") + initE, h("1B 40") + initS, h("1B 40") + initE,
          h("1B 40") + initE, h("1B 40") + initE, h("1B 40 1B 4D 00") + initS}},
        {"reset_tag", tags(u"</reset>"_s),
         {x, h("1B 40"), h("1B 40"), h("1B 40"), h("1B 40"), h("1B 40"), h("1B 40 0F"), h("1B 40"), h("1B 40"),
          h("1B 40"), h("1B 40"), h("1B 40"), h("1B 40 1B 4D 00")}},

        // ---------------------------------------------------------------- fonts
        {"bold_on", tags(u"<n>"_s),
         {x, h("1B 21 08"), h("1B 45"), h("1B 45"), h("1B 45"), h("1B 21 08"), h("1B 47"), h("1B 21 08"),
          h("1B 21 08"), h("1B 21 08"), h("1B 21 08"), h("1B 21 08"), h("1B 21 08")}},
        {"bold_off", tags(u"</n>"_s),
         {x, h("1B 21 00"), h("1B 46"), h("1B 46"), h("1B 46"), h("1B 21 00"), h("1B 48"), h("1B 21 00"),
          h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00")}},
        {"expanded_on", tags(u"<e>"_s),
         {x, h("1B 21 20"), h("1B 57 01"), h("1B 57 01"), h("1B 57 01"), h("1B 21 20"), h("1B 57 31"),
          h("1B 21 20"), h("1B 21 20"), h("1B 21 20"), h("1B 21 20"), h("1B 21 20"), h("1B 21 20")}},
        {"expanded_off", tags(u"</e>"_s),
         {x, h("1B 21 00"), h("1B 57 00"), h("1B 57 00"), h("1B 57 00"), h("1B 21 00"), h("1B 57 30"),
          h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00")}},
        {"double_height_on", tags(u"<a>"_s),
         {x, h("1B 21 10"), h("1B 64 01"), h("1B 77 01"), h("1B 64 01"), h("1B 21 10"), x, h("1B 21 10"),
          h("1B 21 10"), h("1B 21 10"), h("1B 21 10"), h("1B 21 10"), h("1B 21 10")}},
        {"double_height_off", tags(u"</a>"_s),
         {x, h("1B 21 00"), h("1B 64 00"), h("1B 77 00"), h("1B 64 00"), h("1B 21 00"), x, h("1B 21 00"),
          h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00")}},
        {"underline_on", tags(u"<s>"_s),
         {x, h("1B 21 80"), h("1B 2D 01"), h("1B 2D 01"), h("1B 2D 01"), h("1B 21 80"), h("1B 2D 01"),
          h("1B 21 80"), h("1B 21 80"), h("1B 21 80"), h("1B 21 80"), h("1B 21 80"), h("1B 21 80")}},
        {"underline_off", tags(u"</s>"_s),
         {x, h("1B 21 00"), h("1B 2D 00"), h("1B 2D 00"), h("1B 2D 00"), h("1B 21 00"), h("1B 2D 00"),
          h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00")}},
        {"condensed_on", tags(u"<c>"_s),
         {x, h("1B 21 01"), h("1B 0F"), h("1B 0F"), h("1B 0F"), h("1B 21 01"), h("0F"), h("1B 21 01"),
          h("1B 21 01"), h("1B 21 01"), h("1B 21 01"), h("1B 21 01"), h("1B 21 01")}},
        {"condensed_off", tags(u"</c>"_s),
         {x, h("1B 21 00"), h("1B 48"), h("12"), h("1B 48"), h("1B 21 00"), h("12"), h("1B 21 00"),
          h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00")}},
        {"italic_on", tags(u"<i>"_s),
         {x, x, h("1B 34"), h("1B 34 01"), h("1B 34"), h("1B 34"), h("1B 34"), h("1B 21 40"), x, x, x, x, x}},
        {"italic_off", tags(u"</i>"_s),
         {x, x, h("1B 35"), h("1B 34 00"), h("1B 35"), h("1B 35"), h("1B 35"), h("1B 21 00"), x, x, x, x, x}},
        {"bold_while_italic", tags(u"<i><n>"_s),
         {x, h("1B 21 08"), h("1B 34 1B 45"), h("1B 34 01 1B 45"), h("1B 34 1B 45"), h("1B 34 1B 21 08 1B 34"),
          h("1B 34 1B 47"), h("1B 21 40 1B 21 48"), h("1B 21 08"), h("1B 21 08"), h("1B 21 08"), h("1B 21 08"),
          h("1B 21 08")}},
        {"font_normal", tags(u"</fn>"_s),
         {x, h("1B 21 00"), h("1B 21 00 1B 48 1B 35"), h("1B 21 00 12"), h("1B 21 00 1B 48 1B 35"), h("1B 21 00"),
          h("0F"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00"), h("1B 21 00")}},
        {"font_a", tags(u"</fa>"_s),
         {x, h("1B 4D 00"), h("1B 48"), h("14"), h("1B 48"), h("1B 4D 00"), h("12"), h("1B 4D 00"), h("1B 4D 00"),
          h("1B 4D 00"), h("1B 4D 00"), h("1B 4D 00"), h("1B 21 00")}},
        {"font_b", tags(u"</fb>"_s),
         {x, h("1B 4D 01"), h("1B 0F"), h("1B 0F"), h("1B 0F"), h("1B 4D 01"), h("0F"), h("1B 4D 01"), h("1B 4D 01"),
          h("1B 4D 01"), h("1B 4D 01"), h("1B 4D 01"), h("1B 21 01")}},
        {"inverse_on", tags(u"<in>"_s),
         {x, h("1D 42 01"), x, x, x, h("1D 42 01"), x, h("1D 42 01"), h("1D 42 01"), h("1D 42 01"), h("1D 42 01"),
          h("1D 42 01"), h("1D 42 01")}},
        {"inverse_off", tags(u"</in>"_s),
         {x, h("1D 42 00"), x, x, x, h("1D 42 00"), x, h("1D 42 00"), h("1D 42 00"), h("1D 42 00"), h("1D 42 00"),
          h("1D 42 00"), h("1D 42 00")}},
        {"bold_while_inverted", tags(u"<in><n>"_s),
         {x, h("1D 42 01 1B 21 08 1D 42 01"), h("1B 45"), h("1B 45"), h("1B 45"), h("1D 42 01 1B 21 08 1D 42 01"),
          h("1B 47"), h("1D 42 01 1B 21 08 1D 42 01"), h("1D 42 01 1B 21 08 1D 42 01"),
          h("1D 42 01 1B 21 08 1D 42 01"), h("1D 42 01 1B 21 08 1D 42 01"), h("1D 42 01 1B 21 08 1D 42 01"),
          h("1D 42 01 1B 21 08 1D 42 01")}},

        // ---------------------------------------------------------------- alignment and lines
        {"align_left", tags(u"</ae>"_s),
         {x, h("1B 61 00"), h("1B 61 00"), h("1B 6A 00"), h("1B 61 00"), h("1B 61 00"), x, h("1B 61 00"),
          h("1B 61 00"), h("1B 61 00"), h("1B 61 00"), h("1B 61 00"), h("1B 61 00")}},
        {"align_centre", tags(u"</ce>"_s),
         {x, h("1B 61 01"), h("1B 61 01"), h("1B 6A 01"), h("1B 61 01"), h("1B 61 01"), x, h("1B 61 01"),
          h("1B 61 01"), h("1B 61 01"), h("1B 61 01"), h("1B 61 01"), h("1B 61 01")}},
        {"align_right", tags(u"</ad>"_s),
         {x, h("1B 61 02"), h("1B 61 02"), h("1B 6A 02"), h("1B 61 02"), h("1B 61 02"), x, h("1B 61 02"),
          h("1B 61 02"), h("1B 61 02"), h("1B 61 02"), h("1B 61 02"), h("1B 61 02")}},
        {"centred_block", tags(u"<ce>ab</ce>"_s),
         {centro, centro, centro, centro, centro, centro, t("ab"), centro, centro, centro, centro, centro, centro}},
        {"condensed_single_line", tags(u"<c></linha_simples>"_s),
         {QByteArray(48, '-'), h("1B 21 01") + QByteArray(64, '-'), h("1B 0F") + QByteArray(64, '-'),
          h("1B 0F") + QByteArray(57, '-'), h("1B 0F") + QByteArray(64, '-'), h("1B 21 01") + QByteArray(64, '-'),
          h("0F") + QByteArray(64, '-'), h("1B 21 01") + QByteArray(64, '-'), h("1B 21 01") + QByteArray(64, '-'),
          h("1B 21 01") + QByteArray(64, '-'), h("1B 21 01") + QByteArray(64, '-'),
          h("1B 21 01") + QByteArray(64, '-'), h("1B 21 01") + QByteArray(64, '-')}},
        {"expanded_double_line", tags(u"<e></linha_dupla>"_s),
         {QByteArray(48, '='), h("1B 21 20") + QByteArray(24, '='), h("1B 57 01") + QByteArray(24, '='),
          h("1B 57 01") + QByteArray(24, '='), h("1B 57 01") + QByteArray(24, '='),
          h("1B 21 20") + QByteArray(24, '='), h("1B 57 31") + QByteArray(24, '='),
          h("1B 21 20") + QByteArray(24, '='), h("1B 21 20") + QByteArray(24, '='),
          h("1B 21 20") + QByteArray(24, '='), h("1B 21 20") + QByteArray(24, '='),
          h("1B 21 20") + QByteArray(24, '='), h("1B 21 20") + QByteArray(24, '=')}},
        {"feeds_carriage_return_and_form_feed", tags(u"</lf></cr></ff>"_s),
         {h("20 0A 0D 0C"), h("20 0A 0D 0C"), h("20 0A 0D 0C"), h("20 0A 0D 0C"), h("20 0A 0D 0C"), h("20 0A 0D 0C"),
          h("20 0A 0D 0C"), h("20 0A 0D 0C"), h("20 0A 0D 0C"), h("20 0A 0D 0C"), h("20 0A 0D 0C"), h("20 0A 0D 0C"),
          h("20 0A 0D 0C")}},

        // ---------------------------------------------------------------- paper and drawer
        {"total_cut", tags(u"</corte_total>"_s),
         {x, h("1D 56 00"), h("1B 77"), h("1B 6D"), h("1B 77"), h("1D 56 00"), x, h("1B 69"), h("1D 56 00"),
          h("1D 56 01"), h("1D 56 00"), h("1D 56 00"), h("1D 56 00")}},
        {"partial_cut", tags(u"</corte_parcial>"_s),
         {x, h("1D 56 01"), h("1B 6D"), h("1B 6D"), h("1B 6D"), h("1D 56 01"), x, h("1B 6D"), h("1D 56 01"),
          h("1D 56 01"), h("1D 56 01"), h("1D 56 01"), h("1D 56 01")}},
        {"configured_partial_cut_after_a_line",
         tags(u"</corte>"_s,
              [](TVIVoPosPrinter &p) {
                  // "</corte>" follows this setting, while the two rows above name their cut in
                  // the tag itself.
                  p.TipoCorte = TVIVoPosTipoCorte::ctParcial;
                  // The feed comes before the cut, so the last printed line is clear of the blade.
                  // The empty line goes out as a space and a line feed, 20 0A, just as "</lf>"
                  // does. Texto and EpsonP2 have no cut to send but still feed.
                  p.LinhasEntreCupons = 1;
              }),
         {h("20 0A"), h("20 0A 1D 56 01"), h("20 0A 1B 6D"), h("20 0A 1B 6D"), h("20 0A 1B 6D"), h("20 0A 1D 56 01"),
          h("20 0A"), h("20 0A 1B 6D"), h("20 0A 1D 56 01"), h("20 0A 1D 56 01"), h("20 0A 1D 56 01"),
          h("20 0A 1D 56 01"), h("20 0A 1D 56 01")}},
        {"drawer", tags(u"</abre_gaveta>"_s),
         {x, h("1B 70 00 32 C8"), h("1B 76 C8"), h("1B 70"), h("1B 76 6E C8"), h("1B 70 00 32 C8"), x,
          h("1B 70 00 32 C8"), h("10 14 01 00 06"), h("1B 70 00 32 C8"), h("1B 70 00 32 C8"), h("1B 70 00 32 C8"),
          h("1B 70 00 32 C8")}},
        {"second_drawer_inverted_signal_longer_on",
         tags(u"<abre_gaveta>2</abre_gaveta>"_s,
              [](TVIVoPosPrinter &p) {
                  // All three settings move away from their defaults, so a model that leaves one
                  // out shows it. The 2 of the tag goes out as 01, since the command counts
                  // drawers from zero. EpsonP2 does not support the block and prints the "2".
                  p.ConfigGaveta.SinalInvertido = true;
                  // 250 is FA and 100 is 64; the row above shows the defaults 50 and 200 as 32 and
                  // C8. Bematech and Elgin send one time only, and it is FA here.
                  p.ConfigGaveta.TempoON = 250;
                  p.ConfigGaveta.TempoOFF = 100;
              }),
         {x, h("1B 70 01 FA 64"), h("1B 80 FA"), h("1B 70"), h("1B 76 6E FA"), h("1B 70 01 FA 64"), t("2"),
          h("1B 70 01 FA 64"), h("10 14 01 01 03"), h("1B 70 01 FA 64"), h("1B 70 01 FA 64"), h("1B 70 01 FA 64"),
          h("1B 70 01 FA 64")}},
        {"beep", tags(u"</beep>"_s),
         {x, h("1B 28 41 05 00 61 64 01 32 32"), h("1B 28 41 04 00 01 02 01 00"), h("07"),
          h("1B 28 41 04 00 01 02 01 00"), h("1B 28 41 05 00 61 64 01 32 32"), x, x, h("1B 1D 07 01 02 05"),
          h("1B 42 01 03"), h("1B 42 01 03"), h("07"), h("1B 1D 07 31 02 05")}},

        // ---------------------------------------------------------------- page mode
        {"page_mode_on", tags(u"<mp>"_s),
         {x, h("1B 4C"), x, x, x, h("1B 4C"), x, x, h("1B 4C"), x, h("1B 4C"), h("1B 4C"), h("1B 4C")}},
        {"page_mode_off", tags(u"</mp>"_s),
         {x, h("1B 0C 1B 53"), x, x, x, h("1B 0C 1B 53"), x, x, h("1B 0C 1B 53"), x, h("1B 0C 1B 53"),
          h("1B 0C 1B 53"), h("1B 0C 1B 53")}},
        {"page_print", tags(u"</mp_imprimir>"_s),
         {x, h("1B 0C"), x, x, x, h("1B 0C"), x, x, h("1B 0C"), x, h("1B 0C"), h("1B 0C"), h("1B 0C")}},
        {"page_region",
         tags(u"<mp_esquerda>10</mp_esquerda><mp_topo>20</mp_topo><mp_largura>300</mp_largura>"
              "<mp_altura>400</mp_altura><mp_direcao>3</mp_direcao><mp_espaco>5</mp_espaco></mp_configurar>"_s),
         {x, regiao, x, x, x, regiao, x, regiaoComoTexto, regiao, regiaoComoTexto, regiao, regiao, regiao}},
        {"page_position", tags(u"<mp_pos>5,6</mp_pos>"_s),
         {x, pos, x, x, x, pos, x, pos, pos, pos, pos, pos, pos}},

        // ---------------------------------------------------------------- QR codes and barcodes
        {"qr_defaults", tags(u"<qrcode>AB</qrcode>"_s),
         {t("AB"), qrE, h("1D 6B 51 00 08 00 01 02 00 41 42"), h("1B 81 04 00 04 00 41 42"),
          h("1D 6F 00 04 00 02 1D 6B 0B 4C 41 2C 41 42 00"),
          h("1B 28 6B 03 00 31 42 30 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 1B 28 6B 05 00 31 50 30 41 42 "
            "1B 28 6B 03 00 31 51 30"),
          t("AB"),
          h("1D 28 6B 03 00 31 41 00 1D 28 6B 03 00 31 42 04 1D 28 6B 03 00 31 45 00 1D 28 6B 05 00 31 50 31 41 42 "
            "1D 28 6B 03 00 31 51 31"),
          qrE, h("1B 5A 00 4C 04 02 00 41 42"), qrE, h("1D 53 00 1D 51 06 04 01 02 00 41 42"),
          h("1D 28 6B 04 00 31 41 00 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 1D 28 6B 05 00 31 50 30 41 42 "
            "1D 28 6B 03 00 31 51 30")}},
        {"qr_type_module_and_level_by_tags",
         tags(u"<qrcode_tipo>1</qrcode_tipo><qrcode_largura>3</qrcode_largura><qrcode_error>2</qrcode_error>"
              "<qrcode>AB</qrcode>"_s),
         {t("AB"), qrE2, h("1D 6B 51 02 06 00 01 02 00 41 42"), h("1B 81 04 00 03 51 41 42"),
          h("1D 6F 00 03 00 01 1D 6B 0B 51 41 2C 41 42 00"),
          h("1B 28 6B 03 00 31 42 30 1B 28 6B 03 00 31 43 03 1B 28 6B 03 00 31 45 32 1B 28 6B 05 00 31 50 30 41 42 "
            "1B 28 6B 03 00 31 51 30"),
          t("AB"),
          h("1D 28 6B 03 00 31 41 01 1D 28 6B 03 00 31 42 03 1D 28 6B 03 00 31 45 02 1D 28 6B 05 00 31 50 31 41 42 "
            "1D 28 6B 03 00 31 51 31"),
          qrE2, h("1B 5A 00 51 03 02 00 41 42"), qrE2, h("1D 53 00 1D 51 06 03 03 02 00 41 42"),
          h("1D 28 6B 04 00 31 41 00 00 1D 28 6B 03 00 31 43 03 1D 28 6B 03 00 31 45 32 1D 28 6B 05 00 31 50 30 41 42 "
            "1D 28 6B 03 00 31 51 30")}},
        {"ean13_short", tags(u"<ean13>123</ean13>"_s),
         {t("000000000123"), bar + h("43 0C") + "000000000123", bar + h("43 0C") + "000000000123",
          h("1B 62 01 02 32 00") + "000000000123" + h("00"), bar + h("43 0C") + "000000000123",
          bar + h("43 0C") + "000000000123", t("123"), bar + h("43 0C") + "000000000123",
          bar + h("43 0C") + "000000000123", bar + h("43 0C") + "000000000123", bar + h("43 0C") + "000000000123",
          bar + h("43 0C") + "000000000123", bar + h("43 0C") + "000000000123"}},
        {"code128", tags(u"<code128>AB</code128>"_s),
         {t("AB"), bar + h("49 04 7B 42 41 42"), bar + h("49 02 41 42"), h("1B 62 05 02 32 00 41 42 00"),
          bar + h("49 02 41 42"), bar + h("49 02 41 42"), t("AB"), bar + h("49 04 7B 42 41 42"),
          bar + h("49 04 7B 42 41 42"), bar + h("49 04 7B 42 41 42"), bar + h("49 04 7B 42 41 42"),
          bar + h("49 04 7B 42 41 42"), bar + h("49 04 7B 42 41 42")}},
        {"code128c", tags(u"<code128c>1234</code128c>"_s),
         {t("1234"), bar + h("49 04 7B 43 0C 22"), t("1234"), t("1234"), t("1234"), t("1234"), t("1234"),
          bar + h("49 04 7B 43 0C 22"), bar + h("49 04 7B 43 0C 22"), bar + h("49 04 7B 43 0C 22"),
          bar + h("49 04 7B 43 0C 22"), bar + h("49 04 7B 43 0C 22"), bar + h("49 04 7B 43 0C 22")}},
        {"upce", tags(u"<upce>1a23</upce>"_s),
         {t("123"), bar + h("42 03") + "123", bar + h("42 03") + "123", t("123"), bar + h("42 03") + "123",
          bar + h("42 03") + "123", t("1a23"), bar + h("42 03") + "123", bar + h("42 03") + "123",
          bar + h("42 03") + "123", bar + h("42 03") + "123", bar + h("42 03") + "123", bar + h("42 03") + "123"}},
        {"standard_2_of_5", tags(u"<std>1a23</std>"_s),
         {t("123"), t("123"), t("123"), h("1B 62 03 02 32 00") + "123" + h("00"), t("123"), t("123"), t("1a23"),
          t("123"), t("123"), t("123"), t("123"), t("123"), t("123")}},
        {"msi", tags(u"<msi>12a3</msi>"_s),
         {t("123"), t("12a3"), t("12a3"), h("1B 62 0A 02 32 00") + "123" + h("00"), t("12a3"), t("12a3"), t("12a3"),
          t("12a3"), t("12a3"), t("12a3"), t("12a3"), t("12a3"), t("12a3")}},
        {"bar_settings_by_tags",
         tags(u"<barra_largura>5</barra_largura><barra_altura>20</barra_altura><barra_mostrar>1</barra_mostrar>"
              "<ean8>1234567</ean8>"_s),
         {t("1234567"), h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567",
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567", h("1B 62 02 05 32 01") + "1234567" + h("00"),
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567",
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567", t("1234567"),
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567",
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567",
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567",
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567",
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567",
          h("1D 77 04 1D 68 14 1D 48 02 1D 6B 44 07") + "1234567"}},

        // ---------------------------------------------------------------- images and logos
        {"ascii_art_image", tags(arte),
         {x, rasterE, colunasLF, x, colunasLF, rasterE, x, colunasLF, colunasSemLF, rasterE, rasterE, rasterE,
          colunasSemLF}},
        {"stored_logo_default_key_codes", tags(u"</logo>"_s),
         {x, h("1D 28 4C 06 00 30 45 20 20 01 01"), h("1C 70 01 00"), h("16 08 16 09"), h("1C 70 01 00"),
          h("1D 30 39 00"), x, x, h("1D 28 4C 06 00 30 45 20 20 01 01"), x, h("1D 28 4C 06 00 30 45 20 20 01 01"), x,
          x}},
        {"stored_logo_legacy_by_tags",
         tags(u"<logo_kc1>49</logo_kc1><logo_kc2>0</logo_kc2><logo_fatorx>2</logo_fatorx></logo>"_s),
         // Diebold reads the key codes "1" and 0 as logo 1: the zero byte ends the number.
         {x, h("1C 70 01 01"), h("1C 70 01 01"), h("16 08 16 09"), h("1C 70 01 01"), h("1D 30 39 01"), x,
          h("1C 70 01 01"), h("1C 70 01 01"), h("1C 70 01 01"), h("1C 70 01 01"), h("1C 70 01 01"), t("4902")}},
        {"logo_command_default_key_codes", comando([](TVIVoPosPrinterClass &c) { return c.ComandoLogo(); }),
         {x, h("1D 28 4C 06 00 30 45 20 20 01 01"), h("1C 70 01 00"), h("16 08 16 09"), h("1C 70 01 00"),
          h("1D 30 39 00"), x, falha(u"Custom apenas aceitas KeyCode1=1, KeyCode2=0"),
          h("1D 28 4C 06 00 30 45 20 20 01 01"), zj, h("1D 28 4C 06 00 30 45 20 20 01 01"), dt, x}},
        {"logo_command_key_code_out_of_range",
         comando([](TVIVoPosPrinterClass &c) { return c.ComandoLogo(); },
                 [](TVIVoPosPrinter &p) { p.ConfigLogo.KeyCode2 = 127; }),
         {x, falha(u"KeyCode2 deve estar entre 32 a 126"), h("1C 70 01 00"), h("16 08 16 09"), h("1C 70 01 00"),
          h("1D 30 39 00"), x, falha(u"Custom apenas aceitas KeyCode1=1, KeyCode2=0"),
          falha(u"KeyCode2 deve estar entre 32 a 126"), zj, falha(u"KeyCode2 deve estar entre 32 a 126"), dt, x}},
        {"store_logo_nv", comando(grava),
         {x, gravaNV, bema, x, bema, gravaNV, x, cuG, gravaNV, zj, gravaNV, dt, x}},
        {"store_logo_legacy_character_one", comando(grava, logoLegado),
         {x, gravaLegado, bema, x, bema, gravaLegado, x, cuG, gravaLegado, gravaLegado, gravaLegado, gravaLegado, x}},
        {"store_logo_number_one", comando(grava, logoUm),
         {x, gravaLegado, gravaLegado, x, gravaLegado, gravaLegado, x, cuG, gravaLegado, gravaLegado, gravaLegado,
          gravaLegado, x}},
        {"erase_logo_nv", comando(apaga),
         {x, apagaNV, bema, x, bema, apagaNV, x, cuA, apagaNV, zj, apagaNV, dt, x}},
        {"erase_logo_number_one", comando(apaga, logoUm),
         {x, apagaLegado, apagaLegado, x, apagaLegado, apagaLegado, x, cuA, apagaLegado, apagaLegado, apagaLegado,
          apagaLegado, x}},

        // ---------------------------------------------------------------- cheque station
        {"load_cheque", comando([](TVIVoPosPrinterClass &c) { return c.ComandoCarregaCheque(false, 5); }),
         {x, aguarda5 + carrega, x, x, x, aguarda5 + carrega, x, aguarda5 + carrega, aguarda5 + carrega,
          aguarda5 + carrega, aguarda5 + carrega, aguarda5 + carrega, aguarda5 + carrega}},
        {"load_cheque_reading_cmc7", comando([](TVIVoPosPrinterClass &c) { return c.ComandoCarregaCheque(true, 5); }),
         {x, cmc7 + carrega, x, x, x, cmc7 + carrega, x, cmc7 + carrega, cmc7 + carrega, cmc7 + carrega,
          cmc7 + carrega, cmc7 + carrega, cmc7 + carrega}},
        {"eject_cheque", comando([](TVIVoPosPrinterClass &c) { return c.ComandoEjetarCheque(); }),
         {x, ejeta, x, x, x, ejeta, x, ejetaSemPagina, ejeta, ejetaSemPagina, ejeta, ejeta, ejeta}},
        {"read_cmc7_waiting_3_seconds", comando([](TVIVoPosPrinterClass &c) { return c.ComandoLerCMC7(3); }),
         {x, h("1B 3D 01 1B 66 00 1E") + cmc7.mid(7), x, x, x, h("1B 3D 01 1B 66 00 1E") + cmc7.mid(7), x,
          h("1B 3D 01 1B 66 00 1E") + cmc7.mid(7), h("1B 3D 01 1B 66 00 1E") + cmc7.mid(7),
          h("1B 3D 01 1B 66 00 1E") + cmc7.mid(7), h("1B 3D 01 1B 66 00 1E") + cmc7.mid(7),
          h("1B 3D 01 1B 66 00 1E") + cmc7.mid(7), h("1B 3D 01 1B 66 00 1E") + cmc7.mid(7)}},
    };
    // clang-format on
}

// One test of the sweep. It holds a copy of its row, because the list that operacoes returns is
// gone by the time the tests run.
struct Celula
{
    Operacao op;
    // From 0 to 12, used both as the model number and as the column of the row.
    int modelo;
};

// Carries nothing; the cell itself is the whole parameter.
class ModeloPorOperacao : public ::testing::TestWithParam<Celula>
{
};

// Runs one operation on one model and compares the complete answer. Bytes too many, too few or in
// another order all fail, and only in the cell concerned.
TEST_P(ModeloPorOperacao, SendsTheModelsBytes)
{
    const Celula &c = GetParam();
    // A write-only port: nothing is asked of the printer when it activates.
    ImpressoraGravada g(M(c.modelo), u"LPT1"_s);
    g.p.Ativar();
    QByteArray obtido;
    // A refusal by the printer classes is a valid result for a cell, so it is turned into text and
    // compared like bytes. Any other exception is left to fail the test.
    try {
        obtido = c.op.fazer(g);
    } catch (const EPosPrinterException &e) {
        // Must have the same form as falha builds, "!" and then the message in UTF-8, or no
        // refusal could match.
        obtido = "!" + e.message().toUtf8();
    }
    // Both sides go through mostrar so that control bytes can be read in a failure. The model and
    // the operation are added because the values alone would not tell where it happened.
    EXPECT_EQ(mostrar(obtido), mostrar(c.op.esperado[size_t(c.modelo)]))
        << NomesDosModelos[c.modelo] << " / " << c.op.nome << "\n  got  " << obtido.toStdString();
}

// Multiplies rows by models: each operation gives thirteen cells in column order. A new row in the
// table is therefore tested on every model without any change here.
std::vector<Celula> celulas()
{
    std::vector<Celula> todas;
    for (const Operacao &op : operacoes())
        for (int m = 0; m < NumeroDeModelos; ++m)
            todas.push_back({op, m});
    return todas;
}

// Names each case by operation and model, such as "bold_on_Vox", so one cell can be run alone with
// the test filter.
INSTANTIATE_TEST_SUITE_P(Varredura, ModeloPorOperacao, ::testing::ValuesIn(celulas()), [](const auto &info) {
    return std::string(info.param.op.nome) + "_" + NomesDosModelos[info.param.modelo];
});

// ---------------------------------------------------------------- who each model is

struct Identidade
{
    M modelo;
    // The name the command set gives itself, which can differ from the enumeration: ppEscVox says
    // "EscElgin".
    const char *modeloStr;
    // Must be complete: a tag too many fails as much as one forgotten. The order is free.
    QStringList naoSuportadas;
    int colunasCondensadas; // with 48 normal columns
    // Half of the normal width, except on Texto, which has no fonts and stays at 48.
    int colunasExpandidas;
};

// The sweep shows what an unsupported tag prints; this test fixes which tags those are and the
// widths that lines and aligned blocks are built on. Daruma's 57 condensed columns here are the 57
// dashes of its "</linha_simples>" in the sweep.
TEST(ModeloIdentidade, NameUnsupportedTagsAndColumns)
{
    // The list shared by Epson, Star, GPrinter and Datecs as it stands; ZJiang and Sunmi add to
    // it.
    const QStringList escPos{u"<msi>"_s, u"<i>"_s, u"</i>"_s};
    // "<mp_pos>" is not part of this list. Bematech, Daruma and Elgin name only "<mp>" as
    // unsupported, so the other page tags are still recognised there and their contents do not
    // print as text.
    const QStringList modoPagina{u"<mp>"_s,          u"</mp>"_s,         u"</mp_imprimir>"_s, u"<mp_direcao>"_s,
                                 u"<mp_esquerda>"_s, u"<mp_topo>"_s,     u"<mp_largura>"_s,   u"<mp_altura>"_s,
                                 u"<mp_espaco>"_s,   u"</mp_configurar>"_s};
    // Every barcode block and the QR code, taken out together on the one model that prints no
    // codes.
    const QStringList barras{u"<ean8>"_s,    u"<ean13>"_s,   u"<std>"_s,     u"<inter>"_s,     u"<code11>"_s,
                             u"<code39>"_s,  u"<code93>"_s,  u"<code128>"_s, u"<upca>"_s,      u"<upce>"_s,
                             u"<codabar>"_s, u"<msi>"_s,     u"<code128a>"_s, u"<code128b>"_s, u"<code128c>"_s,
                             u"<qrcode>"_s};
    // The block forms of the alignments are on the list, so "<ce>ab</ce>" prints a bare "ab" with
    // no spaces around it.
    const QStringList p2 = barras + QStringList{u"<ad>"_s,           u"<ae>"_s,           u"<ce>"_s,
                                                u"<in>"_s,           u"</in>"_s,          u"</corte_parcial>"_s,
                                                u"</corte_total>"_s, u"<logo_imprimir>"_s, u"</abre_gaveta>"_s,
                                                u"<abre_gaveta>"_s,  u"</beep>"_s,        u"<mp>"_s};
    // Sunmi lacks the logo tags, which is why the contents 49, 0 and 2 come out as "4902" in its
    // legacy logo cell.
    const std::vector<Identidade> modelos{
        {M::ppTexto, "Texto", {}, 48, 48},
        {M::ppEscPosEpson, "EscPosEpson", escPos, 64, 24},
        {M::ppEscBematech, "EscBematech", {u"<msi>"_s, u"<code128c>"_s, u"<mp>"_s}, 64, 24},
        {M::ppEscDaruma, "EscDaruma", {u"<code128c>"_s, u"<mp>"_s}, 57, 24},
        {M::ppEscVox, "EscElgin", {u"<msi>"_s, u"<code128c>"_s, u"<mp>"_s}, 64, 24},
        {M::ppEscDiebold, "EscDiebold", {u"<msi>"_s, u"<code128c>"_s}, 64, 24},
        {M::ppEscEpsonP2, "EscEpsonP2", p2, 64, 24},
        {M::ppCustomPos, "EscCustomPos", QStringList{u"<msi>"_s, u"</beep>"_s} + modoPagina, 64, 24},
        {M::ppEscPosStar, "EscPosStar", escPos, 64, 24},
        {M::ppEscZJiang, "EscZJiang", escPos + modoPagina, 64, 24},
        {M::ppEscGPrinter, "EscGPrinter", escPos, 64, 24},
        {M::ppEscDatecs, "EscDatecs", escPos, 64, 24},
        {M::ppEscSunmi, "EscSunmi",
         escPos + QStringList{u"</logo>"_s, u"<logo_kc1>"_s, u"<logo_kc2>"_s, u"<logo_fatorx>"_s, u"<logo_fatory>"_s},
         64, 24},
    };
    for (const Identidade &i : modelos) {
        // A new component for each model, never activated, with the default 48 columns that both
        // widths are worked out from.
        TVIVoPosPrinter p;
        p.setModelo(i.modelo);
        EXPECT_EQ(p.PosPrinter().ModeloStr, QLatin1String(i.modeloStr)) << i.modeloStr;
        // Both lists are sorted before they are compared, so the order in which a model names its
        // tags does not matter. A tag named twice would still show.
        QStringList tags = p.TagsNaoSuportadas(), esperadas = i.naoSuportadas;
        tags.sort();
        esperadas.sort();
        EXPECT_EQ(tags, esperadas) << i.modeloStr;
        EXPECT_EQ(p.ColunasFonteCondensada(), i.colunasCondensadas) << i.modeloStr;
        EXPECT_EQ(p.ColunasFonteExpandida(), i.colunasExpandidas) << i.modeloStr;
    }
}

// ---------------------------------------------------------------- status and identification

// What one printer answers to every question any model asks. Each model
// asks its own questions and reads the same bytes its own way; the answers
// are chosen so that every bit a model reads changes its result.
QHash<QByteArray, QByteArray> respostasDaImpressora()
{
    // 41 characters and a carriage return. The positions count from 0, and only the three changed
    // ones differ from the filler, so each reported setting can be traced to one character: cutter
    // 1, 52 columns and code page 2.
    QByteArray configuracaoDaruma(41, '0');
    configuracaoDaruma[8] = '1';  // cutter
    configuracaoDaruma[11] = '1'; // 52 columns
    configuracaoDaruma[39] = '2'; // code page
    configuracaoDaruma += '\r';
    // The model fills 22 characters and the version follows. The spaces between must not show up
    // in the model's name.
    QByteArray datecs = QByteArray("DPP-250").leftJustified(22, ' ') + "1.5";
    // The key is the exact question, so a model that asks something else gets no answer from here.
    // Answers that hold a zero byte give their length, since it would otherwise be cut off. The
    // frame around a text is for the reader to remove: "_EPSON" with its zero ends as "EPSON".
    return {
        // ESC/POS real-time status
        {h("10 04 01"), h("08")}, // drawer bit clear, off line
        {h("10 04 02"), h("24")}, // cover open, paper end
        {h("10 04 04"), h("0C")}, // paper near end
        {h("10 04 05"), h("08")}, // slip: waiting, no slip, no TOF, no BOF
        {h("10 04 08 01"), h("64")},
        // ESC/POS identification
        {h("1D 49 42"), QByteArray("_EPSON\0", 7)},
        {h("1D 49 41"), QByteArray("_1.05\0", 6)},
        {h("1D 49 43"), QByteArray(":TM-H6000\0", 10)},
        {h("1D 49 44"), QByteArray()}, // no serial, asked twice
        {h("1D 49 32"), h("0A")},      // cutter, cheque and MICR, no authentication
        // Bematech and Elgin
        {h("1D F8 31"), h("08 46 04 00 00")},
        {h("1D F9 27 00"), QByteArray("MP-4200 TH")},
        {h("1D F9 27 01"), QByteArray("_SER123 ")},
        {h("1D F9 27 03"), QByteArray("010")},
        {h("05"), h("16")},
        // Daruma
        {h("1D 05"), h("CB")},
        {h("1B C7"), QByteArray("2.00\r")},
        {h("1B C3"), QByteArray("1000\r")},
        {h("1B E5"), configuracaoDaruma},
        // Custom
        {h("1D 49 03"), QByteArray("1.23")},
        {h("1D 49 01"), h("8E")},
        {h("1D 49 FF"), h("02 29")},
        {h("1D 49 02"), h("02")},
        // Star
        {h("1D 72 01"), h("06")},
        {h("1D 72 02"), h("01")},
        // Datecs
        {h("1B 5A"), datecs},
        {h("1B 4E"), QByteArray(" 12345 ")},
    };
}

// One model's status reading: what it asks, what it concludes and any answers that must differ
// from the shared ones.
struct Consulta
{
    M modelo;
    QList<QByteArray> perguntas; // every byte string sent, in order
    // The complete set of states; a state too many fails too.
    TVIVoPosPrinterStatus status;
    // Replaces shared answers to the same question. Daruma needs this because its 05 means
    // something else than Elgin's and the shared answer is the one for Elgin.
    QHash<QByteArray, QByteArray> outrasRespostas = {};
};

// The order of the questions is checked along with the result. Models of one family share their
// question lists, so a model that stops inheriting the right reading shows up in one of the two
// comparisons.
TEST(ModeloStatus, EveryModelAsksItsQuestionsAndReadsItsBits)
{
    const QList<QByteArray> statusEscPos{h("10 04 01"), h("10 04 02"), h("10 04 04")};
    // The serial question 1D 49 44 stands twice because its first answer is empty.
    const QList<QByteArray> infoEscPos{h("1D 49 42"), h("1D 49 41"), h("1D 49 43"), h("1D 49 44"), h("1D 49 44"),
                                       h("1D 49 32")};
    // The slip questions, asked last and only by the three models that also go through the whole
    // identification first.
    const QList<QByteArray> cheque{h("10 04 05"), h("10 04 08 01")};
    const TVIVoPosPrinterStatus semCheque{stGavetaAberta, stOffLine, stTampaAberta, stSemPapel, stPoucoPapel};
    // The states read without a cheque station and the four that the slip answers add.
    const TVIVoPosPrinterStatus comCheque{stGavetaAberta, stOffLine, stTampaAberta, stSemPapel, stPoucoPapel,
                                          stSlip,         stAguardandoSlip, stTOF,  stBOF};
    // Sent by activation, before any status question: the settings are read and the printer is
    // then configured.
    const QList<QByteArray> darumaInfo{h("1B C7"), h("1B C3"), h("1B E5"), TVIVoEscDaruma::ConfigurarDaruma('1')};
    // Texto and EpsonP2 ask nothing and report nothing, even though the printer would answer.
    // Datecs and Sunmi ask their own identification questions and still report no slip states.
    const std::vector<Consulta> consultas{
        {M::ppTexto, {}, {}},
        {M::ppEscPosEpson, statusEscPos + infoEscPos + cheque, comCheque},
        {M::ppEscBematech, {h("1D F8 31")}, {stOffLine, stPoucoPapel, stSemPapel, stGavetaAberta, stErro, stTampaAberta}},
        {M::ppEscDaruma, darumaInfo + QList<QByteArray>{h("05"), h("1D 05")},
         {stImprimindo, stErro, stOffLine, stSemPapel, stTampaAberta, stPoucoPapel, stGavetaAberta},
         {{h("05"), h("A9")}}},
        {M::ppEscVox, {h("05")}, {stOffLine, stSemPapel, stGavetaAberta, stTampaAberta, stPoucoPapel}},
        {M::ppEscDiebold, statusEscPos, semCheque},
        {M::ppEscEpsonP2, {}, {}},
        {M::ppCustomPos, statusEscPos + QList<QByteArray>{h("1D 49 03"), h("1D 49 01"), h("1D 49 FF"), h("1D 49 02")},
         semCheque},
        {M::ppEscPosStar, {h("1D 72 01"), h("1D 72 02")}, {stPoucoPapel, stSemPapel, stGavetaAberta}},
        {M::ppEscZJiang, statusEscPos + infoEscPos + cheque, comCheque},
        {M::ppEscGPrinter, statusEscPos + infoEscPos + cheque, comCheque},
        {M::ppEscDatecs, statusEscPos + QList<QByteArray>{h("1B 5A"), h("1B 4E")}, semCheque},
        {M::ppEscSunmi, statusEscPos + QList<QByteArray>{h("1D 49 41"), h("1D 49 42"), h("1D 49 43"), h("1D 49 44")},
         semCheque},
    };
    for (const Consulta &c : consultas) {
        // Without a port name the fixture's line is one that answers, unlike the write-only LPT1
        // of the sweep.
        ImpressoraGravada g(c.modelo);
        g.respondePor = respostasDaImpressora();
        // Comes after the shared answers, because the later insert wins for a question present in
        // both.
        g.respondePor.insert(c.outrasRespostas);
        const QString nome = g.p.PosPrinter().ModeloStr;
        // The printer was not activated beforehand: reading the status does it and closes the line
        // again, so the questions of activation are part of the list. The sets are compared as
        // text so that a failure names the states.
        EXPECT_EQ(g.p.LerStatusImpressora().texto(), c.status.texto()) << nome.toStdString();
        EXPECT_EQ(emHex(g.enviado), emHex(c.perguntas)) << nome.toStdString();
        EXPECT_FALSE(g.p.Ativo()) << nome.toStdString(); // the former state comes back
    }
}

// Like Consulta, but the result is the identification text.
struct Identificacao
{
    M modelo;
    QList<QByteArray> perguntas;
    // One "name=value" for each line, in the order in which they are reported.
    QStringList info;
    QHash<QByteArray, QByteArray> outrasRespostas = {};
};

// What a printer does not answer gives no line: the empty serial leaves no "Serial=" in the Epson
// text, although it was asked for twice.
TEST(ModeloInfo, EveryModelAsksItsQuestionsAndNamesItsAnswers)
{
    const QList<QByteArray> infoEscPos{h("1D 49 42"), h("1D 49 41"), h("1D 49 43"), h("1D 49 44"), h("1D 49 44"),
                                       h("1D 49 32")};
    // The last four values all come from the one answer 0A. The space in front of "MICR" is part
    // of the text the program gives and has to stay.
    const QStringList epson{u"Fabricante=EPSON"_s, u"Firmware=1.05"_s, u"Modelo=TM-H6000"_s, u"Guilhotina=1"_s,
                            u"Cheque=1"_s,         u" MICR=1"_s,       u"Autenticacao=0"_s};
    // The serial arrives as "_SER123 " and is reported without its mark and its space.
    const QStringList bematech{u"Modelo=MP-4200 TH"_s, u"Serial=SER123"_s, u"Firmware=010"_s, u"Guilhotina=0"_s};
    // The fourth question is the same one that the status reading asks; the cutter value is taken
    // from it.
    const QList<QByteArray> perguntasBematech{h("1D F9 27 00"), h("1D F9 27 01"), h("1D F9 27 03"), h("1D F8 31")};
    // Asked twice when the identification is read: once by activation, then again for the answer
    // itself.
    const QList<QByteArray> darumaInfo{h("1B C7"), h("1B C3"), h("1B E5")};
    // Diebold names its maker without asking anything. Sunmi replaces three of the shared answers,
    // since those would call it an Epson, and keeps the shared firmware. It reports a cutter
    // although it does not ask 1D 49 32.
    const std::vector<Identificacao> casos{
        {M::ppTexto, {}, {}},
        {M::ppEscPosEpson, infoEscPos, epson},
        {M::ppEscBematech, perguntasBematech, bematech},
        // Activating on a serial line reads the settings first and configures the printer.
        {M::ppEscDaruma, darumaInfo + QList<QByteArray>{TVIVoEscDaruma::ConfigurarDaruma('1')} + darumaInfo,
         {u"Fabricante=Daruma"_s, u"Firmware=2.00"_s, u"Modelo=1000"_s, u"Guilhotina=1"_s, u"Colunas=52"_s,
          u"CodPage=2"_s}},
        {M::ppEscVox, perguntasBematech, bematech},
        {M::ppEscDiebold, {}, {u"Fabricante=Diebold"_s}},
        {M::ppEscEpsonP2, {}, {}},
        {M::ppCustomPos, {h("1D 49 03"), h("1D 49 01"), h("1D 49 FF"), h("1D 49 02")},
         {u"Fabricante=CUSTOM"_s, u"Firmware=1.23"_s, u"Modelo=Q3X"_s, u"Guilhotina=1"_s}},
        {M::ppEscPosStar, infoEscPos, epson},
        {M::ppEscZJiang, infoEscPos, epson},
        {M::ppEscGPrinter, infoEscPos, epson},
        {M::ppEscDatecs, {h("1B 5A"), h("1B 4E")},
         {u"Fabricante=Datecs"_s, u"Firmware=1.5"_s, u"Modelo=DPP-250"_s, u"Serial=12345"_s, u"Guilhotina=0"_s}},
        {M::ppEscSunmi, {h("1D 49 41"), h("1D 49 42"), h("1D 49 43"), h("1D 49 44")},
         {u"Firmware=1.05"_s, u"Fabricante=SUNMI"_s, u"Modelo=NT311"_s, u"Serial=S1"_s, u"Guilhotina=1"_s},
         {{h("1D 49 42"), QByteArray("SUNMI\0", 6)}, {h("1D 49 43"), QByteArray("NT311\0", 6)},
          {h("1D 49 44"), QByteArray("S1\0", 3)}}},
    };
    for (const Identificacao &c : casos) {
        ImpressoraGravada g(c.modelo);
        g.respondePor = respostasDaImpressora();
        g.respondePor.insert(c.outrasRespostas);
        const QString nome = g.p.PosPrinter().ModeloStr;
        // The whole text is compared, so the order of the lines counts as well as their values.
        EXPECT_EQ(g.p.LerInfoImpressora(), c.info.join(u'\n')) << nome.toStdString();
        EXPECT_EQ(emHex(g.enviado), emHex(c.perguntas)) << nome.toStdString();
    }
}

// A line that drops during the reading must not raise to the caller. It comes back as a status of
// its own, so the program can tell "could not ask" from "nothing to report".
TEST(ModeloStatus, AFailingExchangeIsAReadingError)
{
    for (M modelo : {M::ppEscPosEpson, M::ppEscBematech, M::ppEscDaruma, M::ppEscVox, M::ppEscPosStar}) {
        // Created on LPT1 so that activation sends no questions; the line that answers is set just
        // after.
        ImpressoraGravada g(modelo, u"LPT1"_s);
        g.p.setPorta(u"/dev/ttyS0"_s); // a line that answers, activated without questions first
        g.p.Ativar();
        // Placed after Ativar, so that the failure falls in the status reading and not in the
        // activation.
        g.p.Device().HookLeString = [](int, int) -> QByteArray { throw vx::Error(u"linha caiu"_s); };
        // Exactly this one state: nothing half read may stand beside it.
        EXPECT_EQ(g.p.LerStatusImpressora(2), TVIVoPosPrinterStatus{stErroLeitura}) << g.p.PosPrinter().ModeloStr.toStdString();
    }
}

TEST(ModeloInfo, CustomAndSunmiOtherAnswers)
{
    // Custom: a KUBE answers "_" to 1D 49 01 and names itself by 1D 49 05;
    // an answer no table names is shown with its control bytes named.
    ImpressoraGravada kube(M::ppCustomPos);
    // The answer 00 to 1D 49 02 gives "Guilhotina=0", where the 02 of the other cases gives 1.
    kube.respondePor = {{h("1D 49 03"), QByteArray("2.00")}, {h("1D 49 01"), QByteArray("_")},
                        {h("1D 49 05"), h("A6")},          {h("1D 49 02"), h("00")}};
    EXPECT_EQ(kube.p.LerInfoImpressora(),
              u"Fabricante=CUSTOM\nFirmware=2.00\nModelo=KUBE II ETH\nGuilhotina=0"_s);
    ImpressoraGravada outra(M::ppCustomPos);
    // The firmware question has no answer here, so its line is left out and the identification
    // goes on. The bytes 03 01 belong to no known model and appear as [ETX][SOH].
    outra.respondePor = {{h("1D 49 01"), h("8E")}, {h("1D 49 FF"), h("03 01")}, {h("1D 49 02"), h("02")}};
    EXPECT_EQ(outra.p.LerInfoImpressora(), u"Fabricante=CUSTOM\nModelo=[ETX][SOH]\nGuilhotina=1"_s);
    // Sunmi without a firmware answer asks nothing more.
    ImpressoraGravada sunmi(M::ppEscSunmi);
    // The maker's answer is ready but must not be used: the firmware is asked first, and its
    // silence ends the reading.
    sunmi.respondePor = {{h("1D 49 42"), QByteArray("SUNMI\0", 6)}};
    EXPECT_EQ(sunmi.p.LerInfoImpressora(), QString());
    // Stops the test before the next line reads the first entry of a list that might be empty.
    ASSERT_EQ(sunmi.enviado.size(), 1);
    EXPECT_EQ(mostrar(sunmi.enviado[0]), mostrar(h("1D 49 41")));
}

} // namespace
} // namespace vx::test
