// The tag language read whole: the list the component registers and prints
// as its help, the state each tag leaves, the settings blocks, barcode
// content, images and how the processor finds tags and blocks.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/TestEnv.h"

#include "devices/escpos/TVIVoEscPosEpson.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

// With true, RetornarTags gives name, " - " and help, and puts "Bloco - " before the help of a
// block tag. With false it gives the names alone. The same list is printed as the help, so a tag
// added, moved or reworded must be changed here too. "</ff> - " keeps its separator although its
// help is empty.
TEST(LinguagemDeTags, TheListInOrderWithItsHelp)
{
    // The order is part of what is checked, because Sequencia below counts along it. "<qrcode>"
    // stands here twice with two different helps, so names alone do not tell the entries apart.
    const QStringList esperado{
        u"<e> - Liga Expandido"_s,
        u"</e> - Desliga Expandido"_s,
        u"<a> - Liga Altura Dupla"_s,
        u"</a> - Desliga Altura Dupla"_s,
        u"<n> - Liga Negrito"_s,
        u"</n> - Desliga Negrito"_s,
        u"<s> - Liga Sublinhado"_s,
        u"</s> - Desliga Sublinhado"_s,
        u"<c> - Liga Condensado"_s,
        u"</c> - Desliga Condensado"_s,
        u"<i> - Liga Italico"_s,
        u"</i> - Desliga Italico"_s,
        u"</fn> - Fonte Normal"_s,
        u"</fa> - Liga Fonte Tipo A (normal)"_s,
        u"</fb> - Liga Fonte Tipo B (condensada)"_s,
        u"<in> - Liga Fonte Invertida (Fundo Preto)"_s,
        u"</in> - Desliga Fonte Invertida"_s,
        u"</ae> - Liga Alinhamento a Esquerda"_s,
        u"</ce> - Liga Alinhamento ao Centro"_s,
        u"</ad> - Liga Alinhamento a Direita"_s,
        u"</linha_simples> - Imprime Linha Simples"_s,
        u"</linha_dupla> - Imprime Linha Dupla"_s,
        u"</pular_linhas> - Pula N Linhas de acordo com propriedade do componente"_s,
        u"</logo> - Imprime Logotipo já gravado na Impressora (use utilitário do fabricante)"_s,
        u"</corte> - Efetua Corte, conforme configuração de \"TipoCorte\""_s,
        u"</corte_parcial> - Efetua Corte Parcial no Papel (não disponivel em alguns modelos)"_s,
        u"</corte_total> - Efetua Corte Total no papel"_s,
        u"</abre_gaveta> - Aciona a abertura da Gaveta de Dinheiro"_s,
        u"</beep> - Emite um Beep na Impressora (não disponivel em alguns modelos)"_s,
        u"</zera> - Reseta as configurações de Fonte Alinhamento.<LF>Ajusta Página de Código e Espaço entre Linhas"_s,
        u"</lf> - Pula para a próxima linha"_s,
        u"</cr> - Retorna para o Inicio da Linha"_s,
        u"</reset> - Reseta as configurações de Fonte Alinhamento"_s,
        u"</ff> - "_s,
        u"<ad> - Bloco - Texto Alinhado a Direita"_s,
        u"<ae> - Bloco - Texto Alinhado a Esquerda"_s,
        u"<ce> - Bloco - Texto Centralizado"_s,
        u"<ean8> - Bloco - Cod.Barras EAN8 - 7 numeros e 1 dig.verificador"_s,
        u"<ean13> - Bloco - Cod.Barras EAN13 - 12 numeros e 1 dig.verificador"_s,
        u"<std> - Bloco - Cod.Barras \"Standard 2 of 5\" - apenas números, tamanho livre"_s,
        u"<inter> - Bloco - Cod.Barras \"Interleaved 2 of 5\" - apenas números, tamanho PAR"_s,
        u"<code11> - Bloco - Cod.Barras Code11 - apenas números, tamanho livre"_s,
        u"<code39> - Bloco - Cod.Barras Code39 - Aceita: 0..9,A..Z, ,$,%,*,+,-,.,/, tamanho livre"_s,
        u"<code93> - Bloco - Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre"_s,
        u"<code128> - Bloco - Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre"_s,
        u"<upca> - Bloco - Cod.Barras UPCA - 11 numeros e 1 dig.verificador"_s,
        u"<upce> - Bloco - Cod.Barras UPCE - 11 numeros e 1 dig.verificador"_s,
        u"<codabar> - Bloco - Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre"_s,
        u"<msi> - Bloco - Cod.Barra MSI - Apenas números, 1 dígito verificador"_s,
        u"<code128a> - Bloco - Cod.Barras Code128 - Subtipo A"_s,
        u"<code128b> - Bloco - Cod.Barras Code128 - Subtipo B (padrão) = <code128>"_s,
        u"<code128c> - Bloco - Cod.Barras Code128 - Subtipo C (informar valores em BCD)"_s,
        u"<qrcode> - Bloco - Cod.Barras QrCode"_s,
        u"<abre_gaveta> - Bloco - Abertura de Gaveta Específica (1 ou 2)"_s,
        u"<barra_mostrar> - Bloco - Configura se deve exibir conteudo abaixo do Cod.Barras: 0-NAO; 1-SIM"_s,
        u"<barra_largura> - Bloco - Configura a Largura das Barras do Cod.Barras: 0 a 5. (0=default)"_s,
        u"<barra_altura> - Bloco - Configura a Altura do Cod.Barras: 0 a 255. (0=default)"_s,
        u"<qrcode> - Bloco - Imprime QRCode de acordo com \"ConfigQRCode\""_s,
        u"<qrcode_tipo> - Bloco - Configura o Tipo de QRCode: 1,2"_s,
        u"<qrcode_largura> - Bloco - Configura a Largura do QRCode: 1 a 16"_s,
        u"<qrcode_error> - Bloco - Configura o Error Level do QRCode: 0 a 3"_s,
        u"<bmp> - Bloco - Imprime Imagem BMP monocromática. Conteúdo pode ser: Path da Imagem, Stream em Base64 ou AscII Art (0 e 1)"_s,
        u"<mp> - Liga Modo de Impressão em Página (em memória)"_s,
        u"</mp> - Desliga Modo de Impressão Página (em memória)"_s,
        u"</mp_imprimir> - Comanda a Impressão da Página na memória"_s,
        u"<mp_direcao> - Bloco - Direção Texto no Modo Página: 0-Esquerda/Direita, 1-Topo/Baixo, 2-Direita/Esquerda, 3-Baixo/Topo"_s,
        u"<mp_esquerda> - Bloco - Posição Inicial Horizontal Modo Página (Esquerda)"_s,
        u"<mp_topo> - Bloco - Posição Inicial Vertical Modo Página (Topo)"_s,
        u"<mp_largura> - Bloco - Largura da Região no Modo Página"_s,
        u"<mp_altura> - Bloco - Altura da Região no Modo Página"_s,
        u"<mp_espaco> - Bloco - Espaço entre Linhas na Região no Modo Página"_s,
        u"</mp_configurar> - Envia a configuração de Coordenadas da Região e direção do Modo Página"_s,
        u"<mp_pos> - Bloco - Define Posição X,Y no Modo Página"_s,
        u"<logo_imprimir> - Bloco - Configura a Impressão ou não do Logo Tipo: 0-NÃO, 1-SIM (default = 1)"_s,
        u"<logo_kc1> - Bloco - Configura a posição KC1 do Logo a ser impresso. Ex: 0=48"_s,
        u"<logo_kc2> - Bloco - Configura a posição KC2 do Logo a ser impresso. Ex: 1=49"_s,
        u"<logo_fatorx> - Bloco - Configura o aumento Horizontal do Logo, de 1 a 4"_s,
        u"<logo_fatory> - Bloco - Configura o aumento Vertical do Logo, de 1 a 4"_s,
        u"<ignorar_tags> - Bloco - Ignora todas as Tags contidas no Bloco"_s,
    };
    // The list needs neither a port nor an activated printer; a bare component already has it
    // registered.
    TVIVoPosPrinter p;
    QStringList tags;
    p.RetornarTags(tags, true);
    EXPECT_EQ(tags, esperado);
    QStringList nomes;
    p.RetornarTags(nomes, false);
    // The loop below indexes both lists with one counter, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(nomes.size(), esperado.size());
    // No tag name holds " - ", so the part before the first separator is the name: "<ean8> - Bloco
    // - Cod.Barras EAN8..." gives "<ean8>".
    for (qsizetype i = 0; i < nomes.size(); ++i)
        EXPECT_EQ(nomes[i], esperado[i].section(u" - "_s, 0, 0));
    // Positions count from 1; the second "<qrcode>" is never the one found.
    const TVIVoTags &lista = p.TagProcessor().Tags;
    EXPECT_EQ(lista.Lista().first().Sequencia, 1);
    EXPECT_EQ(lista.Lista().last().Sequencia, int(esperado.size()));
    // The lookup ignores case, and Ajuda holds the bare help: the "Bloco - " seen in the list is
    // added by RetornarTags and is not stored with the tag.
    EXPECT_EQ(lista.Achar("<QRCODE>")->Ajuda, u"Cod.Barras QrCode"_s);

    // Printed whole: reset and initialised, condensed, the list as written, a full cut.
    ImpressoraGravada g(M::ppEscPosEpson, u"LPT1"_s);
    g.p.Ativar();
    g.p.ImprimirTags();
    // The text goes out with its tags as plain characters; if they were carried out, the first
    // "<e>" alone would change the bytes. The accents are expected through the printer's own
    // CodificarPaginaDeCodigo, so this line checks what is sent and in which order, not the code
    // page conversion itself.
    EXPECT_EQ(mostrar(g.tudo()), mostrar(hex("1B 40 1B 32 1B 74 02 1B 21 01 0A") +
                                         g.p.CodificarPaginaDeCodigo(esperado.join(u'\n')) + hex("0A 0A 1D 56 00")));
}

// Add trims the name, lowers its case and supplies only the bracket that is lacking: "  MinhaTag "
// becomes "<minhatag>", and "<Outra", which already opens, only gains its ">". Since every stored
// name has this one form, a lookup has a single spelling to compare with.
TEST(LinguagemDeTags, NamesAreKeptTrimmedInLowerCaseBetweenBrackets)
{
    TVIVoTags tags;
    tags.Add("  MinhaTag ", u"a"_s, true);
    tags.Add("<Outra", u"b"_s);
    tags.Add("minhatag", u"c"_s);
    // A repeated name is not refused and does not replace the earlier one. It takes the next
    // position, 3, and stays in the list, but Achar stops at the first entry of that name.
    ASSERT_EQ(tags.Lista().size(), 3);
    EXPECT_EQ(tags.Lista()[0].Nome, QByteArray("<minhatag>"));
    EXPECT_EQ(tags.Lista()[1].Nome, QByteArray("<outra>"));
    EXPECT_EQ(tags.Lista()[2].Sequencia, 3);
    EXPECT_EQ(tags.Achar("<MINHATAG>")->Ajuda, u"a"_s); // the first of that name
    EXPECT_EQ(tags.Achar("<nenhuma>"), nullptr);
}

// ---------------------------------------------------------------- state the tags leave

struct CasoDeEstado
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other cases.
    const char *nome;
    QString texto;
    // The whole set expected after the text, not just the styles the text touched. ftNormal is a
    // member in every case, also while other styles are on.
    TVIVoPosFonte fonte;
    // From here on the fields have defaults, so a case names only what differs from a left-aligned
    // Epson printer outside page mode.
    TVIVoPosTipoAlinhamento alinhamento = TVIVoPosTipoAlinhamento::alEsquerda;
    bool modoPagina = false;
    bool inicializada = true;
    M modelo = M::ppEscPosEpson;
};

// Holds nothing of its own: each case builds its printer in the test body, so no font or alignment
// is carried from one case to the next.
class EstadoDasTags : public ::testing::TestWithParam<CasoDeEstado>
{
};

// Reads the state the component keeps after a print, not the bytes sent. Later tags and the width
// of aligned blocks depend on that state, so a wrong set here would show as wrong padding
// elsewhere.
TEST_P(EstadoDasTags, LeavesTheFontAlignmentAndPageState)
{
    const CasoDeEstado &c = GetParam();
    ImpressoraGravada g(c.modelo, u"LPT1"_s);
    g.p.Ativar();
    // Marks the start sequence as already sent, so that the text under test is the only thing that
    // can change the state.
    g.p.Inicializada = true;
    g.p.Imprimir(c.texto);
    EXPECT_EQ(g.p.FonteStatus, c.fonte);
    EXPECT_EQ(g.p.Alinhamento, c.alinhamento);
    EXPECT_EQ(g.p.ModoPagina, c.modoPagina);
    EXPECT_EQ(g.p.Inicializada, c.inicializada);
}

using A = TVIVoPosTipoAlinhamento;

// The values are given by position, so a case that names a model must also spell out alignment,
// page mode and initialised. "</fb>" switches font B on, and it is "</fa>" that takes it off
// again. "</fn>" clears font B with the rest, while "</zera>" and "</reset>" drop bold but leave
// font B in force.
INSTANTIATE_TEST_SUITE_P(
    Estados, EstadoDasTags,
    ::testing::Values(
        CasoDeEstado{"every_style_on", u"<e><a><n><s><c></fb><in>"_s,
                     {ftNormal, ftExpandido, ftAlturaDupla, ftNegrito, ftSublinhado, ftCondensado, ftFonteB, ftInvertido}},
        CasoDeEstado{"each_style_off", u"<e><a><n><s><c></fb><in></e></a></n></s></c></fa></in>"_s, {ftNormal}},
        CasoDeEstado{"font_normal_drops_every_style", u"<n></fb><in></fn>"_s, {ftNormal}},
        CasoDeEstado{"zera_keeps_font_b_and_initialises", u"<n></fb></zera>"_s, {ftNormal, ftFonteB}},
        // The transmission that carries the reset is the one initialised.
        CasoDeEstado{"reset_keeps_font_b", u"<n></fb></reset>"_s, {ftNormal, ftFonteB}},
        CasoDeEstado{"unsupported_italic_changes_nothing", u"<i>"_s, {ftNormal}},
        CasoDeEstado{"italic_where_the_model_has_it", u"<i>"_s, {ftNormal, ftItalico}, A::alEsquerda, false, true,
                     M::ppEscDiebold},
        CasoDeEstado{"unsupported_inverse_on_the_dot_matrix_model", u"<in>"_s, {ftNormal}, A::alEsquerda, false, true,
                     M::ppEscEpsonP2},
        CasoDeEstado{"centre", u"</ce>"_s, {ftNormal}, A::alCentro},
        CasoDeEstado{"right_then_left", u"</ad></ae>"_s, {ftNormal}, A::alEsquerda},
        CasoDeEstado{"right", u"</ae></ad>"_s, {ftNormal}, A::alDireita},
        CasoDeEstado{"page_mode_on", u"<mp>"_s, {ftNormal}, A::alEsquerda, true},
        CasoDeEstado{"page_mode_off", u"<mp></mp>"_s, {ftNormal}},
        CasoDeEstado{"unsupported_page_mode_stays_off", u"<mp>"_s, {ftNormal}, A::alEsquerda, false, true,
                     M::ppEscZJiang},
        CasoDeEstado{"ignored_tags_change_nothing", u"<ignorar_tags><n></ce><mp></ignorar_tags>"_s, {ftNormal}}),
    [](const auto &info) { return std::string(info.param.nome); });

// A tag the model lacks is passed over without a line in the log. The supported "<n>" in the same
// text must still be logged, which shows that the log was working while the other two stayed out
// of it.
TEST(LinguagemDeTags, UnsupportedTagsAreNotLogged)
{
    ImpressoraGravada g(M::ppEscPosEpson, u"LPT1"_s);
    g.p.Ativar();
    g.p.Inicializada = true;
    // Drops what activation wrote, so the checks see only the lines of this one print.
    g.log.clear();
    g.p.Imprimir(u"<i><msi>12</msi><n>"_s);
    // The text looked for stops before the closing bracket, so it would match the tag whatever
    // result was logged after it.
    EXPECT_FALSE(g.log.join(u'\n').contains(u"<i>"_s.prepend(u"TraduzirTag("_s)));
    EXPECT_FALSE(g.log.join(u'\n').contains(u"TraduzirTagBloco(<msi>"_s));
    // On a string list, contains compares a whole entry, so this also fixes the bytes as the log
    // writes them: [ESC]![BS] is 1B 21 08.
    EXPECT_TRUE(g.log.contains(u"TraduzirTag(<n>) -> [ESC]![BS]"_s));
}

// The program has no setting for the logo's key codes: a model that refuses
// the defaults prints the receipt without its logo and the log says why;
// asked for directly, the logo still raises.
TEST(LinguagemDeTags, ALogoTheModelRefusesLeavesTheReceiptAndSaysWhy)
{
    // This model takes only KeyCode1=1 with KeyCode2=0, while both defaults are 32, so the logo
    // command raises. A tag inside a text has that error caught and logged and the printing goes
    // on; ImprimirLogo lets the same error reach its caller.
    ImpressoraGravada g(M::ppEscZJiang, u"LPT1"_s);
    g.p.Ativar();
    g.p.Inicializada = true;
    g.log.clear();
    EXPECT_EQ(g.imprimir(u"</logo>cupom"_s), QByteArray("cupom"));
    EXPECT_TRUE(g.log.contains(u"TraduzirTag(</logo>): EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"_s));
    EXPECT_THROW(g.p.ImprimirLogo(), EPosPrinterException);
}

// ---------------------------------------------------------------- settings blocks

TEST(LinguagemDeTags, SettingsBlocks)
{
    ImpressoraGravada g(M::ppEscPosEpson, u"LPT1"_s);
    g.p.Ativar();
    g.p.Inicializada = true;
    TVIVoPosPrinter &p = g.p;
    // These two start away from their defaults so that the two treatments of "x" can be told apart
    // further down: Esquerda must keep its 7, whereas Direcao must fall back to direction 0.
    p.ConfigModoPagina.Esquerda = 7;
    p.ConfigModoPagina.Direcao = TVIVoPosDirecao::dirTopoParaBaixo;
    // Each block is empty on paper.
    EXPECT_EQ(g.imprimir(u"<barra_mostrar>true</barra_mostrar><barra_largura>3</barra_largura>"
                         "<barra_altura>x</barra_altura><logo_imprimir>0</logo_imprimir><logo_kc1>300</logo_kc1>"
                         "<logo_kc2>y</logo_kc2><logo_fatorx>4</logo_fatorx><logo_fatory>258</logo_fatory>"
                         "<mp_direcao>x</mp_direcao><mp_esquerda>x</mp_esquerda><mp_topo>12</mp_topo>"
                         "<mp_largura>500</mp_largura><mp_altura>600</mp_altura><mp_espaco>260</mp_espaco>"
                         "<qrcode_tipo>7</qrcode_tipo><qrcode_largura>0</qrcode_largura>"
                         "<qrcode_error>2</qrcode_error>"_s),
              QByteArray());
    EXPECT_TRUE(p.ConfigBarras.MostrarCodigo);
    EXPECT_EQ(p.ConfigBarras.LarguraLinha, 3);
    EXPECT_EQ(p.ConfigBarras.Altura, 0);     // not a number: unchanged
    EXPECT_TRUE(p.ConfigLogo.IgnorarLogo);   // "0": do not print the logo
    // 300 is 12C hex and only 2C, which is 44, is kept. FatorY and EspacoEntreLinhas are cut the
    // same way: 258 ends as 2 and 260 as 4.
    EXPECT_EQ(p.ConfigLogo.KeyCode1, 44);    // 300 keeps its low byte
    // "y" is not a number, so the default 32 stays.
    EXPECT_EQ(p.ConfigLogo.KeyCode2, 32);
    EXPECT_EQ(p.ConfigLogo.FatorX, 4);
    EXPECT_EQ(p.ConfigLogo.FatorY, 2);
    EXPECT_EQ(p.ConfigModoPagina.Direcao, TVIVoPosDirecao::dirEsquerdaParaDireita); // not a number: 0
    EXPECT_EQ(p.ConfigModoPagina.Esquerda, 7);
    EXPECT_EQ(p.ConfigModoPagina.Topo, 12);
    // The page sizes are wider than a byte and keep their full value, unlike the key codes and
    // factors above.
    EXPECT_EQ(p.ConfigModoPagina.Largura, 500);
    EXPECT_EQ(p.ConfigModoPagina.Altura, 600);
    EXPECT_EQ(p.ConfigModoPagina.EspacoEntreLinhas, 4);
    // The QR settings are held to their ranges instead of being cut to a byte: type 7 ends as 2,
    // module width 0 as 1, and level 2 is within range and kept.
    EXPECT_EQ(p.ConfigQRCode.Tipo(), 2);
    EXPECT_EQ(p.ConfigQRCode.LarguraModulo(), 1);
    EXPECT_EQ(p.ConfigQRCode.ErrorLevel(), 2);
    // The words and "1" as Booleans; a text that is neither keeps the setting.
    g.imprimir(u"<barra_mostrar>FALSE</barra_mostrar><logo_imprimir>1</logo_imprimir>"_s);
    // The words are read without regard to case: "FALSE" works here as "true" did above.
    EXPECT_FALSE(p.ConfigBarras.MostrarCodigo);
    EXPECT_FALSE(p.ConfigLogo.IgnorarLogo);
    // "sim" is neither a number nor one of the two words, so it must not switch the setting on.
    g.imprimir(u"<barra_mostrar>sim</barra_mostrar>"_s);
    EXPECT_FALSE(p.ConfigBarras.MostrarCodigo);
    // A drawer number that is not a number is drawer 1.
    EXPECT_EQ(mostrar(g.imprimir(u"<abre_gaveta>x</abre_gaveta>"_s)), mostrar(hex("1B 70 00 32 C8")));
    // A position without a comma is x alone.
    EXPECT_EQ(mostrar(g.imprimir(u"<mp_pos>9</mp_pos><mp_pos>a,3</mp_pos>"_s)),
              mostrar(hex("1B 24 09 00 1D 24 00 00 1B 24 00 00 1D 24 03 00")));
}

// ---------------------------------------------------------------- barcode content

struct CasoDeBarras
{
    // Written with its brackets, the form AjustarCodBarras chooses its character set and length
    // by.
    const char *tag;
    QByteArray esperado;
};

// Each kind drops the characters it cannot carry, and some then pad with zeros on the left. The
// digits of the sample are 1, 2 and 9: "<ean8>" pads them to seven, "<upca>" to eleven, "<ean13>"
// to twelve, and "<inter>" only to an even count, giving "0129". "<upce>" is not padded, and no
// kind gains a check digit.
TEST(LinguagemDeTags, BarcodeContentForEachKind)
{
    // Mixes digits, letters inside and outside the Codabar range A to D, both cases, the signs, a
    // space, DEL and one byte above 7F, so each character set leaves its own trace. "<code93>"
    // loses only 80, "<code39>" also loses the small letters, the colon and DEL, and the Code128
    // kinds keep everything.
    const QByteArray todos("a1 b2$%*+-./:ABCDEZabcdz9\x80\x7F");
    const std::vector<CasoDeBarras> casos{
        {"<upca>", "00000000129"},  {"<upce>", "129"},          {"<ean13>", "000000000129"}, {"<ean8>", "0000129"},
        {"<code128c>", "129"},      {"<std>", "129"},           {"<code11>", "129"},         {"<msi>", "129"},
        {"<inter>", "0129"},        {"<code39>", "1 2$%*+-./ABCDEZ9"},
        {"<code93>", QByteArray("a1 b2$%*+-./:ABCDEZabcdz9\x7F")},
        {"<codabar>", "a1b2$+-./:ABCDabcd9"},
        {"<code128>", todos},       {"<code128a>", todos},       {"<code128b>", todos}};
    for (const CasoDeBarras &c : casos)
        EXPECT_EQ(mostrar(TVIVoPosPrinter::AjustarCodBarras(todos, c.tag)), mostrar(c.esperado)) << c.tag;
    // Longer than the kind's digits: the first ones kept; anything cut to 255.
    EXPECT_EQ(TVIVoPosPrinter::AjustarCodBarras("1234567890123", "<upca>"), QByteArray("12345678901"));
    // Nine digits for a kind that takes seven: the tail is dropped, not the head.
    EXPECT_EQ(TVIVoPosPrinter::AjustarCodBarras("123456789", "<ean8>"), QByteArray("1234567"));
    EXPECT_EQ(TVIVoPosPrinter::AjustarCodBarras(QByteArray(300, '7'), "<code128>").size(), 255);
    // The limit of 255 also outranks the even length that "<inter>" otherwise gets.
    EXPECT_EQ(TVIVoPosPrinter::AjustarCodBarras(QByteArray(301, '7'), "<inter>").size(), 255);
}

// ---------------------------------------------------------------- how tags and blocks are found

TEST(LinguagemDeTags, BlocksDoNotNestAndTheFirstClosingTagCloses)
{
    // Padding counts bytes against the 48 columns, commands included. "ab" stands between 23 and
    // 23 spaces, and the barcode's 16 command bytes leave 32 spaces before it. This is why an
    // inner block must be decoded first: its final length is needed to align the outer one.
    ImpressoraGravada g(M::ppEscPosEpson, u"LPT1"_s);
    // The inner "<ce>" has no closing tag of its own inside the block: it is
    // dropped, the block holds "ab", and the second "</ce>" is the centre tag.
    EXPECT_EQ(mostrar(g.imprimir(u"<ce>a<ce>b</ce>c</ce>"_s)),
              mostrar(QByteArray(23, ' ') + "ab" + QByteArray(23, ' ') + "c" + hex("1B 61 01")));
    // A block inside another block of a different kind is decoded first.
    EXPECT_EQ(mostrar(g.imprimir(u"<ad><code128>x</code128></ad>"_s)),
              mostrar(QByteArray(32, ' ') + hex("1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 7B 42 78")));
}

// Collects what the processor hands the command set at the top level.
class ModeloQueRecolhe : public TVIVoEscPosEpson
{
public:
    using TVIVoEscPosEpson::TVIVoEscPosEpson;
    // Does not call the base class, so the pieces are kept apart here instead of being joined into
    // one answer.
    void AdicionarBlocoResposta(const QByteArray &ConteudoBloco) override { pedacos << ConteudoBloco; }
    // In order of arrival, one entry for each call.
    QList<QByteArray> pedacos;
};

TEST(LinguagemDeTags, TopLevelPiecesReachTheCommandSet)
{
    ImpressoraGravada g(M::ppEscPosEpson, u"LPT1"_s);
    ModeloQueRecolhe modelo(nullptr);
    // From here on this object takes the place of the printer's own command set, so it has to be
    // set before anything is printed.
    g.p.setModeloExterno(&modelo);
    g.p.Ativar();
    g.p.Inicializada = true;
    // Five pieces are expected: "a", the bold command, "b", the whole block and "z". The block
    // arrives as a single piece with the command of its inner "<e>" already inside. That command
    // is 1B 21 28, expanded 20 plus bold 08, because the bold from before the block is still on.
    g.p.Imprimir(u"a<n>b<ae>c<e>d</ae>z"_s);
    // The block is padded to the width of the font in force after its
    // content: expanded, 24 columns.
    const QByteArray linha = "c" + hex("1B 21 28") + "d";
    // The five bytes of the block's content, command included, are followed by 19 spaces to reach
    // 24.
    EXPECT_EQ(modelo.pedacos, (QList<QByteArray>{"a", hex("1B 21 08"), "b", linha.leftJustified(24, ' '), "z"}));
}

// ---------------------------------------------------------------- images

// An 8 x 2 one-bit BMP, the first dot of the top row black.
QByteArray bmpDeDoisPontos()
{
    QByteArray b("BM");
    // File size 70, reserved, and the pixels at byte 62: 14 of file header, 40 of picture header
    // and 8 of palette. The two rows of 4 bytes make up the rest.
    b += LE4(70) + LE4(0) + LE4(62);
    // The height is positive, so the rows are stored from the bottom up, which is why the white
    // row comes first below.
    b += LE4(40) + LE4(8) + LE4(2) + LE2(1) + LE2(1) + LE4(0) + LE4(8) + LE4(0) + LE4(0) + LE4(2) + LE4(0);
    // The palette makes index 0 black and 1 white, so a clear bit is a dot. The printer wants the
    // opposite, and 7F here has to come out as 80.
    b += hex("00 00 00 00 FF FF FF 00");
    // One byte holds the 8 dots; the three zeros fill the row to the four bytes a BMP requires.
    b += hex("FF 00 00 00"); // bottom row: white
    b += hex("7F 00 00 00"); // top row: black first dot
    return b;
}

TEST(LinguagemDeTags, ImagesByBase64ByFileAndAsAsciiArt)
{
    ScopedHome home;
    // Pictures named without a path are looked up in "imagens" under the home directory, which
    // ScopedHome gives this test as its own.
    QDir().mkpath(home.path() + u"/imagens"_s);
    writeFile(home.path() + u"/imagens/ponto.bmp"_s, bmpDeDoisPontos());
    ImpressoraGravada g(M::ppEscPosEpson, u"LPT1"_s);
    // The length 0C is 12: ten bytes of parameters and one byte for each of the two rows. Width 08
    // 00 and height 02 00 go low byte first, and the second command prints what the first one
    // stored.
    const QByteArray esperado = hex("1D 28 4C 0C 00 30 70 30 01 01 31 08 00 02 00 80 00 1D 28 4C 02 00 30 32");
    EXPECT_EQ(mostrar(g.imprimir(u"<bmp> "_s + QString::fromLatin1(bmpDeDoisPontos().toBase64()) + u" </bmp>"_s)),
              mostrar(esperado));
    EXPECT_EQ(mostrar(g.imprimir(u"<bmp>ponto.bmp</bmp>"_s)), mostrar(esperado));
    EXPECT_TRUE(g.p.ValidaLogoBmp(u"ponto.bmp"_s));
    // Ten columns need two bytes for each row, so the data grows to four bytes and the length to
    // 0E.
    EXPECT_EQ(mostrar(g.imprimir(u"<bmp>1000000000\n0000000000</bmp>"_s)),
              mostrar(hex("1D 28 4C 0E 00 30 70 30 01 01 31 0A 00 02 00 80 00 00 00 1D 28 4C 02 00 30 32")));
    EXPECT_EQ(g.imprimir(u"<bmp>  </bmp>"_s), QByteArray());
    // Only zeros: a picture with nothing to print is still the picture.
    EXPECT_EQ(mostrar(g.imprimir(u"<bmp>0000000000</bmp>"_s)),
              mostrar(hex("1D 28 4C 0C 00 30 70 30 01 01 31 0A 00 01 00 00 00 1D 28 4C 02 00 30 32")));
    g.log.clear();
    g.p.ImprimirImagemArquivo(u"ponto.bmp"_s);
    EXPECT_EQ(g.log.first(), u"ImprimirImagemArquivo( ponto.bmp )"_s);

    // The same picture by stream, and stored as a logo from the file and the stream.
    g.log.clear();
    // Printing is direct from here on, so the recording is emptied and the printer marked as
    // initialised to leave only the three commands.
    g.enviado.clear();
    g.p.Inicializada = true;
    g.p.ImprimirImagemStream(bmpDeDoisPontos());
    g.p.GravarLogoArquivo(u"ponto.bmp"_s, -1, 65);
    // -1 means keep the configured key code, and a code that is given stays configured. The first
    // call sends 20 41, the default 32 and the new 65; this one sends 42 41, the new 66 and the 65
    // left by the first.
    g.p.GravarLogoStream(bmpDeDoisPontos(), 66, -1);
    const QByteArray guarda = hex("1D 28 4C 0E 00 30 43 30");
    EXPECT_EQ(emHex(g.enviado),
              emHex({esperado, guarda + hex("20 41 01 08 00 02 00 31 80 00 01"),
                          guarda + hex("42 41 01 08 00 02 00 31 80 00 01")}));
    EXPECT_TRUE(g.log.contains(u"ImprimirImagemStream( 70 bytes )"_s));
    EXPECT_TRUE(g.log.contains(u"GravarLogoArquivo( ponto.bmp, -1, 65 )"_s));
    EXPECT_TRUE(g.log.contains(u"GravarLogoStream( 70 bytes, 66, -1 )"_s));
    EXPECT_EQ(g.p.ConfigLogo.KeyCode1, 66);
    EXPECT_EQ(g.p.ConfigLogo.KeyCode2, 65);
}

// A picture in colour prints a dot where 0.30 red + 0.59 green + 0.11 blue
// is 127 or less: each pixel sits on one side of that line, the greys at
// the line itself, and two colours that change sides if red and blue swap
// their weights.
TEST(LinguagemDeTags, AColourPictureDotsWhereItsLuminosityIsAtMost127)
{
    ScopedHome home;
    QDir().mkpath(home.path() + u"/imagens"_s);
    QImage imagem(8, 1, QImage::Format_RGB32);
    // The third pixel weighs 0.59 x 120 + 0.11 x 255 = 98.85 and is a dot; the fourth weighs 0.30
    // x 255 + 0.59 x 120 = 147.3 and is not. With red and blue swapped the two results would
    // change places. Pure green weighs 150.45, pure red 76.5.
    const QRgb pixels[8] = {qRgb(127, 127, 127), qRgb(128, 128, 128), qRgb(0, 120, 255), qRgb(255, 120, 0),
                            qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(0, 255, 0),   qRgb(255, 0, 0)};
    for (int x = 0; x < 8; ++x)
        imagem.setPixel(x, 0, pixels[x]);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // PNG keeps the colours exactly; a lossy format could move the greys 127 and 128 across the
    // line.
    ASSERT_TRUE(imagem.save(&buffer, "PNG"));
    writeFile(home.path() + u"/imagens/cores.png"_s, png);
    // Dots at 0, 2, 4 and 7: 1010 1001.
    const QByteArray esperado = hex("1D 28 4C 0B 00 30 70 30 01 01 31 08 00 01 00 A9 1D 28 4C 02 00 30 32");
    ImpressoraGravada g(M::ppEscPosEpson, u"LPT1"_s);
    EXPECT_EQ(mostrar(g.imprimir(u"<bmp>"_s + QString::fromLatin1(png.toBase64()) + u"</bmp>"_s)), mostrar(esperado));
    EXPECT_EQ(mostrar(g.imprimir(u"<bmp>cores.png</bmp>"_s)), mostrar(esperado));
    // The stream path must give the same bytes as the tag, without the start sequence before them.
    g.enviado.clear();
    g.p.Inicializada = true;
    g.p.ImprimirImagemStream(png);
    EXPECT_EQ(emHex(g.enviado), emHex({esperado}));
    // Not a one-bit BMP: the print of a file only logs it.
    EXPECT_FALSE(g.p.ValidaLogoBmp(u"cores.png"_s));
}

TEST(LinguagemDeTags, AColumnImageOfAnOddWidthSaysTheColumnsItSends)
{
    // 10 dots wide: the band carries 16 columns, and the command says 16,
    // so the printer reads exactly the bytes that follow it.
    ImpressoraGravada g(M::ppEscBematech, u"LPT1"_s);
    // Two bytes for one row of 10 dots: 80 is dot 0, and 40 in the second byte is dot 8 + 1 = 9.
    QByteArray raster = hex("80 40"); // dots 0 and 9
    // A band is 24 dots high, so each of the 16 columns takes 3 bytes, 48 in all.
    QByteArray banda(48, '\0');
    banda[0] = char(0x80);
    // Column 9 starts at byte 9 x 3 = 27, and its highest bit is the top dot. The last six columns
    // stay zero.
    banda[27] = char(0x80);
    EXPECT_EQ(mostrar(g.p.PosPrinter().ComandoImprimirImagemRasterStr(raster, 10, 1)),
              mostrar(hex("1B 33 10 1B 2A 21 10 00") + banda + hex("0A 1B 32")));
}

} // namespace
} // namespace vx::test
