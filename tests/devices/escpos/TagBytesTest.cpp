// Tagged text to printer bytes, model by model: each row is one rule of a
// command set, with the bytes written out by hand from the printers' tables.

#include "tests/devices/PosPrinterFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

struct CasoDeTag
{
    const char *nome;
    M modelo;
    QString texto;
    // Just the bytes of the job itself; what the printer gets on initialisation is tested
    // separately through inicializacao().
    QByteArray esperado;
    // Changes the printer after it is built and before it prints. Left empty, the row runs on the
    // model's defaults.
    std::function<void(TVIVoPosPrinter &)> preparar = {};
};

QByteArray ascii(const char *t) { return QByteArray(t); }

// On ESC/POS the styles share one ESC ! byte, so every change sends the whole state again. Bold is
// 08 and double width 20: "<n><e>" sends 08 and then 28, and closing bold sends 20, which keeps
// the double width. Inverse has its own command, GS B, and is sent again after an ESC ! while it
// is on. Tags that a model does not support vanish, but their content still prints.
std::vector<CasoDeTag> casos()
{
    // The opening shared by the barcode rows: module width 2, height 50 (32 hex), no digits below
    // the bars, then GS k. Each row adds the symbology, the data length and the data. Rows that
    // change the width, height or digits spell out their own opening.
    const QByteArray bar = hex("1D 77 02 1D 68 32 1D 48 00 1D 6B");
    // Lengths count the bytes that follow, prefixes included. "12345" in Code 128 C gets a leading
    // zero and is packed as the pairs 01, 23 and 45, that is 01 17 2D; with the two bytes of the
    // subset prefix the length is 5. Centring drops the remainder on the left: 47 characters on 48
    // columns get no space before and one after. Two-byte numbers go low byte first, so the
    // page-mode left edge 270 is 0E 01.
    return {
        // ESC/POS combined font
        {"bold_then_double_width_is_one_esc_bang", M::ppEscPosEpson, "<n><e>", hex("1B 21 08 1B 21 28")},
        {"bold_off_keeps_double_width", M::ppEscPosEpson, "<n><e></n>", hex("1B 21 08 1B 21 28 1B 21 20")},
        {"condensed_is_font_b_never_si", M::ppEscPosEpson, "<c>", hex("1B 21 01")},
        {"inverse_after_bold_is_gs_b_only", M::ppEscPosEpson, "<n><in>", hex("1B 21 08 1D 42 01")},
        {"bold_while_inverted_repeats_inverse", M::ppEscPosEpson, "<in><n>", hex("1D 42 01 1B 21 08 1D 42 01")},
        {"tags_in_capitals_act", M::ppEscPosEpson, "<N>x</N>", hex("1B 21 08") + "x" + hex("1B 21 00")},
        {"italic_is_unsupported_on_esc_pos", M::ppEscPosEpson, "<i>x</i>", "x"},
        {"msi_block_prints_its_content", M::ppEscPosEpson, "<msi>123</msi>", "123"},
        {"font_normal", M::ppEscPosEpson, "<n></fn>", hex("1B 21 08 1B 21 00")},
        {"underline_in_esc_bang", M::ppEscPosEpson, "<s>x</s>", hex("1B 21 80") + "x" + hex("1B 21 00")},
        {"double_height_in_esc_bang", M::ppEscPosEpson, "<a>x</a>", hex("1B 21 10") + "x" + hex("1B 21 00")},
        {"font_b_and_a", M::ppEscPosEpson, "</fb></fa>", hex("1B 4D 01 1B 4D 00")},
        {"inverse_off", M::ppEscPosEpson, "<in></in>", hex("1D 42 01 1D 42 00")},
        {"reset_is_esc_at", M::ppEscPosEpson, "<n></reset>", hex("1B 21 08 1B 40")},
        {"page_print", M::ppEscPosEpson, "</mp_imprimir>", hex("1B 0C")},
        {"left_align_block", M::ppEscPosEpson, "<ae>ab</ae>", "ab" + QByteArray(46, ' ')},
        {"alignment_tags", M::ppEscPosEpson, "</ce></ad></ae>", hex("1B 61 01 1B 61 02 1B 61 00")},
        {"zera_resets_and_initialises", M::ppEscPosEpson, "</zera>", hex("1B 40 1B 32 1B 74 02")},
        {"carriage_return_survives_line_breaks", M::ppEscPosEpson, "a</cr>b", "a\rb"},
        {"form_feed", M::ppEscPosEpson, "</ff>", hex("0C")},
        {"beep", M::ppEscPosEpson, "</beep>", hex("1B 28 41 05 00 61 64 01 32 32")},
        // barcodes
        {"code128_abc12", M::ppEscPosEpson, "<code128>ABC12</code128>", bar + hex("49 07 7B 42 41 42 43 31 32")},
        {"code128c_12345_packs_pairs", M::ppEscPosEpson, "<code128c>12345</code128c>", bar + hex("49 05 7B 43 01 17 2D")},
        {"code128a_prefix", M::ppEscPosEpson, "<code128a>AB</code128a>", bar + hex("49 04 7B 41 41 42")},
        {"standard_2_of_5_prints_as_text", M::ppEscPosEpson, "<std>123</std>", "123"},
        {"code11_prints_as_text", M::ppEscPosEpson, "<code11>123</code11>", "123"},
        {"bar_width_and_height_limited", M::ppEscPosEpson, "<ean8>1234567</ean8>",
         hex("1D 77 04 1D 68 FF 1D 48 00 1D 6B 44 07") + "1234567",
         [](TVIVoPosPrinter &p) { p.ConfigBarras.LarguraLinha = 9; p.ConfigBarras.Altura = 300; }},
        {"digits_shown_under_bars", M::ppEscPosEpson, "<barra_mostrar>1</barra_mostrar><upca>12345678901</upca>",
         hex("1D 77 02 1D 68 32 1D 48 02 1D 6B 41 0B") + "12345678901"},
        {"ean13_keeps_first_12_digits", M::ppEscPosEpson, "<ean13>7891234567895</ean13>", bar + hex("43 0C") + "789123456789"},
        {"ean13_short_is_zero_filled", M::ppEscPosEpson, "<ean13>407</ean13>", bar + hex("43 0C") + "000000000407"},
        {"interleaved_gets_even_count", M::ppEscPosEpson, "<inter>97531</inter>", bar + hex("46 06") + "097531"},
        {"upce", M::ppEscPosEpson, "<upce>1a23</upce>", bar + hex("42 03") + "123"},
        {"codabar", M::ppEscPosEpson, "<codabar>A12B</codabar>", bar + hex("47 04") + "A12B"},
        {"code93", M::ppEscPosEpson, "<code93>AB</code93>", bar + hex("48 02") + "AB"},
        {"code128b", M::ppEscPosEpson, "<code128b>AB</code128b>", bar + hex("49 04 7B 42 41 42")},
        {"code39_drops_lower_case", M::ppEscPosEpson, "<code39>ab-12</code39>", bar + hex("45 03") + "-12"},
        // QR codes
        {"qr_esc_pos", M::ppEscPosEpson, "<qrcode>AB</qrcode>",
         hex("1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 1D 28 6B 05 00 31 50 30 41 42 "
             "1D 28 6B 03 00 31 51 30")},
        {"qr_module_width_clamped_to_16", M::ppEscPosEpson,
         "<qrcode_largura>20</qrcode_largura><qrcode_tipo>x</qrcode_tipo><qrcode>A</qrcode>",
         hex("1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 10 1D 28 6B 03 00 31 45 30 1D 28 6B 04 00 31 50 30 41 "
             "1D 28 6B 03 00 31 51 30")},
        {"qr_bematech", M::ppEscBematech, "<qrcode>AB</qrcode>", hex("1D 6B 51 00 08 00 01 02 00 41 42")},
        {"qr_daruma", M::ppEscDaruma, "<qrcode>ABC</qrcode>", hex("1B 81 05 00 04 00 41 42 43")},
        {"qr_daruma_level_letter", M::ppEscDaruma, "<qrcode_error>2</qrcode_error><qrcode>A</qrcode>",
         hex("1B 81 03 00 04 51 41")},
        {"qr_vox", M::ppEscVox, "<qrcode>ABC</qrcode>", hex("1D 6F 00 04 00 02 1D 6B 0B 4C 41 2C 41 42 43 00")},
        {"qr_diebold_left", M::ppEscDiebold, "</ae><qrcode>A</qrcode>",
         hex("1B 61 00 1B 28 6B 03 00 31 42 30 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 1B 28 6B 04 00 31 50 30 "
             "41 1B 28 6B 03 00 31 51 30")},
        {"qr_diebold_centred", M::ppEscDiebold, "</ce><qrcode>A</qrcode>",
         hex("1B 61 01 1B 28 6B 03 00 31 42 31 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 1B 28 6B 04 00 31 50 30 "
             "41 1B 28 6B 03 00 31 51 30")},
        {"qr_custom", M::ppCustomPos, "<qrcode>AB</qrcode>",
         hex("1D 28 6B 03 00 31 41 00 1D 28 6B 03 00 31 42 04 1D 28 6B 03 00 31 45 00 1D 28 6B 05 00 31 50 31 41 42 "
             "1D 28 6B 03 00 31 51 31")},
        {"qr_zjiang", M::ppEscZJiang, "<qrcode>AB</qrcode>", hex("1B 5A 00 4C 04 02 00 41 42")},
        {"qr_datecs", M::ppEscDatecs, "<qrcode>AB</qrcode>", hex("1D 53 00 1D 51 06 04 01 02 00 41 42")},
        {"qr_sunmi", M::ppEscSunmi, "<qrcode>AB</qrcode>",
         hex("1D 28 6B 04 00 31 41 00 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 1D 28 6B 05 00 31 50 30 41 42 "
             "1D 28 6B 03 00 31 51 30")},
        // drawers
        {"drawer_esc_pos", M::ppEscPosEpson, "</abre_gaveta>", hex("1B 70 00 32 C8")},
        {"second_drawer_esc_pos", M::ppEscPosEpson, "<abre_gaveta>2</abre_gaveta>", hex("1B 70 01 32 C8")},
        {"drawer_bematech_second", M::ppEscBematech, "<abre_gaveta>2</abre_gaveta>", hex("1B 80 C8")},
        {"drawer_bematech_first", M::ppEscBematech, "</abre_gaveta>", hex("1B 76 C8")},
        {"drawer_vox", M::ppEscVox, "</abre_gaveta>", hex("1B 76 6E C8")},
        {"drawer_star", M::ppEscPosStar, "</abre_gaveta>", hex("10 14 01 00 06")},
        {"drawer_daruma", M::ppEscDaruma, "</abre_gaveta>", hex("1B 70")},
        // cuts
        {"total_cut", M::ppEscPosEpson, "</corte_total>", hex("1D 56 00")},
        {"zjiang_total_cut_is_partial", M::ppEscZJiang, "</corte_total>", hex("1D 56 01")},
        {"cut_off_only_feeds", M::ppEscPosEpson, "</corte>", hex("20 0A 20 0A"),
         [](TVIVoPosPrinter &p) { p.TipoCorte = TVIVoPosTipoCorte::ctParcial; p.CortaPapel = false; p.LinhasEntreCupons = 2; }},
        {"custom_cut", M::ppCustomPos, "</corte_parcial></corte_total>", hex("1B 6D 1B 69")},
        // logos
        {"legacy_logo_number_one", M::ppEscPosEpson, "</logo>", hex("1C 70 01 00"),
         [](TVIVoPosPrinter &p) { p.ConfigLogo.KeyCode1 = '1'; p.ConfigLogo.KeyCode2 = 0; }},
        {"legacy_logo_byte_kept", M::ppEscPosEpson, "</logo>", hex("1C 70 41 00"),
         [](TVIVoPosPrinter &p) { p.ConfigLogo.KeyCode1 = 65; p.ConfigLogo.KeyCode2 = 0; }},
        {"nv_logo", M::ppEscPosEpson, "<logo_fatorx>2</logo_fatorx></logo>", hex("1D 28 4C 06 00 30 45 20 20 02 01")},
        {"logo_key_codes_by_tags", M::ppEscPosEpson,
         "<logo_kc1>49</logo_kc1><logo_kc2>0</logo_kc2><logo_fatory>2</logo_fatory></logo>", hex("1C 70 01 02")},
        {"ignored_logo", M::ppEscPosEpson, "<logo_imprimir>0</logo_imprimir></logo>", ""},
        {"bematech_logo_from_two_key_codes", M::ppEscBematech, "</logo>", hex("1C 70 05 00"),
         [](TVIVoPosPrinter &p) { p.ConfigLogo.KeyCode1 = '0'; p.ConfigLogo.KeyCode2 = '5'; }},
        {"daruma_logo", M::ppEscDaruma, "</logo>", hex("16 08 16 09")},
        {"diebold_logo", M::ppEscDiebold, "</logo>", hex("1D 30 39 00")},
        // dialects
        {"sunmi_font_b_is_condensed_bit", M::ppEscSunmi, "</fb>", hex("1B 21 01")},
        {"custom_italic_is_bit_6", M::ppCustomPos, "<i>", hex("1B 21 40")},
        {"diebold_double_width_off", M::ppEscDiebold, "<e></e>", hex("1B 21 20 1B 21 00")},
        {"bematech_bold", M::ppEscBematech, "<n>x</n>", hex("1B 45") + "x" + hex("1B 46")},
        {"daruma_alignment", M::ppEscDaruma, "</ce>", hex("1B 6A 01")},
        {"epson_p2_expanded", M::ppEscEpsonP2, "<e>x</e>", hex("1B 57 31") + "x" + hex("1B 57 30")},
        {"epson_p2_centre_block_is_bare", M::ppEscEpsonP2, "<ce>abc</ce>", "abc"},
        {"plain_text_drops_styles", M::ppTexto, "<n>x</n></corte_total>", "x"},
        // unsupported barcodes
        {"bematech_code128c_as_text", M::ppEscBematech, "<code128c>123</code128c>", "123"},
        {"diebold_code128c_as_text", M::ppEscDiebold, "<code128c>123</code128c>", "123"},
        {"daruma_upce_as_text", M::ppEscDaruma, "<upce>123</upce>", "123"},
        {"daruma_ean13", M::ppEscDaruma, "<ean13>123</ean13>", hex("1B 62 01 02 32 00") + "000000000123" + hex("00")},
        {"bematech_code128_without_subset", M::ppEscBematech, "<code128>AB</code128>", bar + hex("49 02 41 42")},
        // page mode
        {"page_mode_region", M::ppEscPosEpson,
         "<mp><mp_direcao>0</mp_direcao><mp_esquerda>270</mp_esquerda><mp_topo>0</mp_topo><mp_altura>250</mp_altura>"
         "<mp_largura>325</mp_largura><mp_espaco>0</mp_espaco></mp_configurar><mp_pos>10,20</mp_pos></mp>",
         hex("1B 4C 1B 54 00 1B 32 1B 57 0E 01 00 00 45 01 FA 00 1B 24 0A 00 1D 24 14 00 1B 0C 1B 53")},
        // tag language
        {"unknown_tag_prints_lower_case", M::ppEscPosEpson, "<Xyz>", "<xyz>"},
        {"tag_starts_at_last_less_than", M::ppEscPosEpson, "a < b <n>c", ascii("a < b ") + hex("1B 21 08") + "c"},
        {"less_than_without_greater_than_ends_tags", M::ppEscPosEpson, "a <n b", "a <n b"},
        {"qr_without_closing_tag_prints_text", M::ppEscPosEpson, "<qrcode>abc", "abc"},
        {"ignorar_tags_block", M::ppEscPosEpson, "<ignorar_tags><n></ignorar_tags>", "<n>"},
        {"single_line_in_condensed", M::ppEscPosEpson, "<c></linha_simples>", hex("1B 21 01") + QByteArray(64, '-')},
        {"double_line_in_expanded", M::ppEscPosEpson, "<e></linha_dupla>", hex("1B 21 20") + QByteArray(24, '=')},
        {"centre_47_on_48", M::ppEscPosEpson, "<ce>" + QString(47, u'x') + "</ce>", QByteArray(47, 'x') + ' '},
        {"centre_cuts_long_text", M::ppEscPosEpson, "<ce>" + QString(60, u'x') + "</ce>", QByteArray(48, 'x')},
        {"centre_pads_both_sides", M::ppEscPosEpson, "<ce>ab</ce>", QByteArray(23, ' ') + "ab" + QByteArray(23, ' ')},
        {"right_align_block", M::ppEscPosEpson, "<ad>ab</ad>", QByteArray(46, ' ') + "ab"},
        {"ignore_tags_mode_drops_tags", M::ppEscPosEpson, "<n>x</n>", "x",
         [](TVIVoPosPrinter &p) { p.setIgnorarTags(true); }},
        {"ignore_tags_mode_keeps_block_content_raw", M::ppEscPosEpson, "<ce><n>x</n></ce>", "<n>x</n>",
         [](TVIVoPosPrinter &p) { p.setIgnorarTags(true); }},
        {"untranslated_tags_print_as_typed", M::ppEscPosEpson, "<n>x</n>", "<n>x</n>",
         [](TVIVoPosPrinter &p) { p.setTraduzirTags(false); }},
        {"feed_lines_tag", M::ppEscPosEpson, "</pular_linhas>", hex("20 0A 20 0A 20 0A"),
         [](TVIVoPosPrinter &p) { p.LinhasEntreCupons = 3; }},
        {"line_feed_tag", M::ppEscPosEpson, "</lf>", hex("20 0A")},
    };
}

class TagParaBytes : public ::testing::TestWithParam<CasoDeTag>
{
};

TEST_P(TagParaBytes, SendsTheModelsBytes)
{
    const CasoDeTag &c = GetParam();
    // Each row gets a printer of its own, so settings changed by `preparar` or by a tag cannot
    // leak into the next row.
    ImpressoraGravada g(c.modelo);
    // Calling an empty std::function throws, and most rows leave it empty.
    if (c.preparar)
        c.preparar(g.p);
    // Both sides go through mostrar, so a failure shows the bytes in the same form and can be
    // compared by eye.
    EXPECT_EQ(mostrar(g.imprimir(c.texto)), mostrar(c.esperado)) << c.texto.toStdString();
}

// The table is built before any test runs, so casos() must not depend on anything a test sets up.
// `nome` becomes part of the test's name: it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Modelos, TagParaBytes, ::testing::ValuesIn(casos()),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(TagParaBytesQr, ThreeHundredBytesStoreWithTwoLengthBytes)
{
    ImpressoraGravada g;
    const QByteArray b = g.imprimir("<qrcode>" + QString(300, u'A') + "</qrcode>");
    // The stored length is the data plus three command bytes: 303, or 012F hex, sent as 2F 01.
    // With one length byte in use the printer would take the rest of the data as text.
    EXPECT_TRUE(b.contains(hex("1D 28 6B 2F 01 31 50 30") + QByteArray(300, 'A'))) << mostrar(b.left(60));
}

TEST(TagParaBytesQr, DarumaLongDataRaisesModuleToFour)
{
    ImpressoraGravada g(M::ppEscDaruma);
    // Set below 4 on purpose, so that the raise can be seen.
    g.p.ConfigQRCode.setLarguraModulo(2);
    const QByteArray b = g.imprimir("<qrcode>" + QString(300, u'A') + "</qrcode>");
    // The length is the data plus the module and level bytes: 302, or 012E hex, sent as 2E 01.
    // Then come the raised module 04 and the level letter M, where the short codes in the table
    // send 00.
    EXPECT_TRUE(b.startsWith(hex("1B 81 2E 01 04 4D"))) << mostrar(b.left(8));
    // The raise is written back to the configuration, so it outlasts this code and applies to
    // later ones until the width is set again.
    EXPECT_EQ(g.p.ConfigQRCode.LarguraModulo(), 4);
}

TEST(TagParaBytesRaster, LargeImageUsesFourLengthBytes)
{
    ImpressoraGravada g;
    // 2000 dots are 250 bytes a row, and 300 rows make 75000 bytes, more than a two-byte length
    // can state.
    const QByteArray raster(250 * 300, '\x55');
    const QByteArray b = g.p.PosPrinter().ComandoImprimirImagemRasterStr(raster, 2000, 300);
    // The ten bytes after the length belong to the count, hence 75010. The last four are the size
    // in dots, low byte first: D0 07 is 2000 and 2C 01 is 300. The 17 bytes compared are 3 of
    // command, 4 of length and these 10.
    EXPECT_EQ(mostrar(b.left(17)), mostrar(hex("1D 38 4C") + LE4(75010) + hex("30 70 30 01 01 31 D0 07 2C 01")));
    // The first command only stores the image in the printer's buffer; this one prints it, so it
    // has to come last.
    EXPECT_TRUE(b.endsWith(hex("1D 28 4C 02 00 30 32")));
    // A small image keeps the two-byte form: 8 bytes of data plus 10 make 18, or 12 hex.
    const QByteArray pequeno = g.p.PosPrinter().ComandoImprimirImagemRasterStr(QByteArray(8, '\xFF'), 8, 8);
    EXPECT_EQ(mostrar(pequeno.left(5)), mostrar(hex("1D 28 4C 12 00")));
}

TEST(TagParaBytesRaster, ColumnImageBands)
{
    // KeyCode2 0 selects the column image: 24-dot bands, 3 bytes a column.
    ImpressoraGravada g;
    g.p.ConfigLogo.KeyCode2 = 0;
    // 16 dots make 2 bytes a row, and there are 30 rows. The input runs row by row, while the
    // bands expected below run column by column.
    QByteArray raster(2 * 30, '\0');
    raster[0] = char(0x80); // top-left dot
    raster[29 * 2 + 1] = 0x01; // bottom-right dot (x 15, y 29)
    const QByteArray b = g.p.PosPrinter().ComandoImprimirImagemRasterStr(raster, 16, 30);
    // A band is 16 columns of 3 bytes, 48 in all, with the top dot in the highest bit of a
    // column's first byte.
    QByteArray banda1(48, '\0');
    banda1[0] = char(0x80);
    // Thirty rows fill one band of 24 and 6 rows of the next. The second band is still sent whole,
    // with zeros below the image.
    QByteArray banda2(48, '\0');
    // Column 15 starts at byte 45. Row 29 is 5 below the band's top, so the bit is 80 shifted
    // right by 5, which is 04.
    banda2[15 * 3] = char(0x80 >> 5); // y 29 is the sixth dot of the second band
    // ESC 3 sets the line spacing for the bands, and ESC 2 returns to the default at the end, so
    // the text after the image is not affected. Each band states its 16 columns and ends with LF.
    EXPECT_EQ(mostrar(b), mostrar(hex("1B 33 10 1B 2A 21 10 00") + banda1 + hex("0A 1B 2A 21 10 00") + banda2 +
                                  hex("0A 1B 32")));
}

TEST(TagParaBytesLogo, LegacyStoreAndKeyCodeChecks)
{
    ImpressoraGravada g;
    // '1' with a zero second code selects the legacy store command, FS q, and not the one
    // addressed by two key codes.
    g.p.ConfigLogo.KeyCode1 = '1';
    g.p.ConfigLogo.KeyCode2 = 0;
    QByteArray raster(8, '\0');
    raster[0] = char(0x80);
    const QByteArray b = g.p.PosPrinter().ComandoGravarLogoRasterStr(raster, 8, 8);
    // One column of 1 byte per dot of the width, padded to AWidth x 1 x 8 bytes.
    QByteArray dados(64, '\0');
    // The top-left dot of the image is again the highest bit of the first byte.
    dados[0] = char(0x80);
    // One image, 8 wide and 1 high, where the height counts groups of 8 dots. The 64 data bytes
    // are 8 x 1 x 8, so most of them are padding.
    EXPECT_EQ(mostrar(b), mostrar(hex("1C 71 01 08 00 01 00") + dados));
    g.p.ConfigLogo.KeyCode1 = '2';
    // With the second code still 0, the legacy store refuses '2'. Printing is less strict: the
    // table has a legacy logo with number 65.
    EXPECT_THROW(g.p.PosPrinter().ComandoGravarLogoRasterStr(QByteArray(1, '\0'), 8, 1), EPosPrinterException);
    // A second code other than 0 selects the logo addressed by two key codes, and there 20 is
    // below the lowest code allowed, 32. These are plain numbers, not digit characters.
    g.p.ConfigLogo.KeyCode1 = 20;
    g.p.ConfigLogo.KeyCode2 = 40;
    try {
        g.p.PosPrinter().ComandoLogo();
        FAIL() << "key code 20 accepted";
    } catch (const EPosPrinterException &e) {
        // The exact message shows that the first code was refused; a check on the exception type
        // alone would also accept a complaint about the second.
        EXPECT_EQ(e.message(), u"KeyCode1 deve estar entre 32 a 126"_s);
    }
    // The key codes stay at their defaults, which are not the 1 and 0 that this model demands, so
    // the store must fail before any bytes are returned.
    ImpressoraGravada z(M::ppEscZJiang);
    try {
        z.p.PosPrinter().ComandoGravarLogoRasterStr(QByteArray(1, '\0'), 8, 1);
        FAIL() << "ZJiang accepted an NV logo";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"_s);
    }
}

TEST(TagParaBytesCodePage, StarAndSunmiPrefixTheEscPosPage)
{
    ImpressoraGravada star(M::ppEscPosStar);
    // The initialisation sets the default line spacing, sends FS . and then selects the page: 02
    // for the printer's default code page.
    EXPECT_EQ(mostrar(star.inicializacao()), mostrar(hex("1B 32 1C 2E 1B 74 02")));
    // The field is read on each initialisation, so the same printer now selects 10 hex, page 16,
    // for Windows-1252.
    star.p.PaginaDeCodigo = TVIVoPosPaginaCodigo::pc1252;
    EXPECT_EQ(mostrar(star.inicializacao()), mostrar(hex("1B 32 1C 2E 1B 74 10")));
    ImpressoraGravada bema(M::ppEscBematech);
    // A spacing other than the default is sent as ESC 3 with its value, 14 hex, where the Star
    // printer above sent ESC 2.
    bema.p.EspacoEntreLinhas = 20;
    // The model's own GS F9 command comes ahead of the spacing and the code page, and there is no
    // FS . as there was for Star.
    EXPECT_EQ(mostrar(bema.inicializacao()), mostrar(hex("1D F9 20 00 1B 33 14 1B 74 02")));
}

} // namespace
} // namespace vx::test
