// The receipt-printer component's own operations, each run on an active
// ESC/POS printer whose port records what it is sent: every transmission
// and every log line is compared whole, and the state the operation leaves.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/TestEnv.h"

#include "devices/escpos/ModelosPosPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

// One operation and all it may do. preparar brings the component into its starting state, fazer is
// the call under test, and transmissoes and log are complete lists, so an extra transmission or
// log line fails the case as surely as a missing one.
struct CasoDeOperacao
{
    const char *nome;
    std::function<void(TVIVoPosPrinter &)> preparar;
    std::function<void(TVIVoPosPrinter &)> fazer;
    QList<QByteArray> transmissoes;
    QStringList log;
    // Looks at the state left behind. The empty default lets a case leave it out, and the test
    // calls it only when it is set.
    std::function<void(TVIVoPosPrinter &)> conferir = {};
};

class OperacaoDoComponente : public ::testing::TestWithParam<CasoDeOperacao>
{
};

TEST_P(OperacaoDoComponente, SendsAndLogsWhatItShould)
{
    const CasoDeOperacao &c = GetParam();
    ImpressoraGravada g;
    g.p.Ativar();
    // Keeps the initialisation out of the expected bytes. A case that is about initialising sets
    // it back to false in preparar or calls Reset.
    g.p.Inicializada = true;
    if (c.preparar)
        c.preparar(g.p);
    // Cleared after preparar, not before, so whatever activation or preparation sent or logged
    // does not count against the operation.
    g.log.clear();
    g.enviado.clear();
    c.fazer(g.p);
    EXPECT_EQ(emHex(g.enviado), emHex(c.transmissoes));
    EXPECT_EQ(g.log, c.log);
    if (c.conferir)
        c.conferir(g.p);
}

// Sets the styles in the state only; no bytes are sent. Bold and underline are there to be lost
// and font B to tell the two resets apart: Zerar drops it and Reset keeps it.
void negritoEFonteB(TVIVoPosPrinter &p)
{
    p.FonteStatus = TVIVoPosFonte{ftNormal, ftNegrito, ftFonteB, ftSublinhado};
}

INSTANTIATE_TEST_SUITE_P(
    Operacoes, OperacaoDoComponente,
    ::testing::Values(
        CasoDeOperacao{"feed_three_lines", {}, [](TVIVoPosPrinter &p) { p.PularLinhas(3); },
                       {hex("20 0A 20 0A 20 0A")},
                       {u"PularLinhas(3)"_s, u"EnviarStringDevice( [LF] [LF] [LF])"_s}},
        CasoDeOperacao{"feed_zero_is_the_lines_between_receipts", [](TVIVoPosPrinter &p) { p.LinhasEntreCupons = 2; },
                       [](TVIVoPosPrinter &p) { p.PularLinhas(0); }, {hex("20 0A 20 0A")},
                       {u"PularLinhas(0)"_s, u"EnviarStringDevice( [LF] [LF])"_s}},
        CasoDeOperacao{"partial_cut_ignores_the_cut_setting", [](TVIVoPosPrinter &p) { p.CortaPapel = false; },
                       [](TVIVoPosPrinter &p) { p.CortarPapel(true); }, {hex("1D 56 01")},
                       {u"CortarPapel(Parcial)"_s, u"EnviarStringDevice([GS]V[SOH])"_s}},
        CasoDeOperacao{"total_cut", [](TVIVoPosPrinter &p) { p.LinhasEntreCupons = 4; },
                       [](TVIVoPosPrinter &p) { p.CortarPapel(false); }, {hex("1D 56 00")},
                       {u"CortarPapel(Total)"_s, u"EnviarStringDevice([GS]V[NUL])"_s}},
        CasoDeOperacao{"second_drawer", {}, [](TVIVoPosPrinter &p) { p.AbrirGaveta(2); }, {hex("1B 70 01 32 C8")},
                       {u"AbrirGaveta"_s, u"EnviarStringDevice([ESC]p[SOH]2\u00C8)"_s}},
        CasoDeOperacao{"zerar_sends_the_reset_alone_then_initialises",
                       [](TVIVoPosPrinter &p) {
                           negritoEFonteB(p);
                           // Even with initialisation due, the reset command must go out alone:
                           // anything set in front of it would be wiped by the reset. The
                           // initialisation then follows as its own transmission.
                           p.Inicializada = false;
                       },
                       [](TVIVoPosPrinter &p) { p.Zerar(); }, {hex("1B 40"), hex("1B 32 1B 74 02")},
                       {u"Zerar"_s, u"EnviarStringDevice([ESC]@)"_s, u"Inicializar"_s,
                        u"EnviarStringDevice([ESC]2[ESC]t[STX])"_s},
                       [](TVIVoPosPrinter &p) {
                           EXPECT_EQ(p.FonteStatus, TVIVoPosFonte{ftNormal});
                           // Zerar has initialised the printer itself, so the next print must not
                           // do so again.
                           EXPECT_TRUE(p.Inicializada);
                       }},
        CasoDeOperacao{"reset_keeps_font_b_and_asks_to_initialise_again", negritoEFonteB,
                       [](TVIVoPosPrinter &p) {
                           // Reset sends its command but does not initialise. It only marks
                           // initialisation as due, which is why the five bytes appear in front of
                           // the x below although the printer counted as initialised before.
                           p.Reset();
                           p.Imprimir(u"x"_s);
                       },
                       {hex("1B 40"), hex("1B 32 1B 74 02") + "x"},
                       {u"Reset"_s, u"EnviarStringDevice([ESC]@)"_s,
                        u"Imprimir, Copias:1, DecodificarTags:SIM, TraduzirTags:SIM"_s, u"x"_s,
                        u"EnviarStringDevice - Inicializando: [ESC]2[ESC]t[STX]"_s,
                        u"EnviarStringDevice([ESC]2[ESC]t[STX]x)"_s},
                       [](TVIVoPosPrinter &p) { EXPECT_EQ(p.FonteStatus, (TVIVoPosFonte{ftNormal, ftFonteB})); }},
        CasoDeOperacao{"print_line_adds_the_line_feed", {},
                       [](TVIVoPosPrinter &p) { p.ImprimirLinha(u"a\r\nb"_s); }, {QByteArray("a\nb\n")},
                       {u"Imprimir, Copias:1, DecodificarTags:SIM, TraduzirTags:SIM"_s, u"a[CR][LF]b"_s,
                        u"EnviarStringDevice(a[LF]b[LF])"_s}},
        CasoDeOperacao{"command_prints_the_waiting_lines_first", [](TVIVoPosPrinter &p) { p.Buffer.Add(u"linha"_s); },
                       [](TVIVoPosPrinter &p) { p.ImprimirCmd(hex("1B 40")); }, {QByteArray("linha"), hex("1B 40")},
                       {u"Imprimir, Copias:1, DecodificarTags:SIM, TraduzirTags:SIM"_s, u"linha"_s,
                        u"EnviarStringDevice(linha)"_s, u"EnviarStringDevice([ESC]@)"_s}},
        CasoDeOperacao{"tags_left_undecoded_and_text_left_unconverted", {},
                       [](TVIVoPosPrinter &p) { p.Imprimir(u"<n>ç"_s, false, false, false, 2); },
                       {QByteArray("<n>\xE7"), QByteArray("<n>\xE7")},
                       {u"Imprimir, Copias:2, DecodificarTags:NAO, TraduzirTags:SIM"_s, u"<n>ç"_s,
                        u"EnviarStringDevice(<n>ç)"_s, u"EnviarStringDevice(<n>ç)"_s}},
        CasoDeOperacao{"a_handled_transmission_is_not_sent",
                       [](TVIVoPosPrinter &p) {
                           // The handler decides for each transmission by setting tratado. A
                           // handled one is logged under the handler's name instead of
                           // EnviarStringDevice and never reaches the port.
                           p.OnEnviarStringDevice = [](const QByteArray &b, bool &tratado) { tratado = b == "x"; };
                       },
                       [](TVIVoPosPrinter &p) {
                           p.Imprimir(u"x"_s);
                           // The second print shows that handling one transmission does not hold
                           // back the next.
                           p.Imprimir(u"y"_s);
                       },
                       {QByteArray("y")},
                       {u"Imprimir, Copias:1, DecodificarTags:SIM, TraduzirTags:SIM"_s, u"x"_s,
                        u"OnEnviarStringDevice(x)"_s, u"Imprimir, Copias:1, DecodificarTags:SIM, TraduzirTags:SIM"_s,
                        u"y"_s, u"EnviarStringDevice(y)"_s}},
        CasoDeOperacao{"translated_tags_are_logged",
                       {}, [](TVIVoPosPrinter &p) { p.Imprimir(u"<ce>a</ce></corte_total>"_s); },
                       {QByteArray(23, ' ') + "a" + QByteArray(24, ' ') + hex("1D 56 00")},
                       {u"Imprimir, Copias:1, DecodificarTags:SIM, TraduzirTags:SIM"_s,
                        u"<ce>a</ce></corte_total>"_s,
                        u"TraduzirTagBloco(<ce>, a) -> "_s + QString(23, u' ') + u"a"_s + QString(24, u' '),
                        u"TraduzirTag(</corte_total>) -> [GS]V[NUL]"_s,
                        u"EnviarStringDevice("_s + QString(23, u' ') + u"a"_s + QString(24, u' ') + u"[GS]V[NUL])"_s}},
        CasoDeOperacao{"logo_arguments_replace_the_settings_negative_keeps", {},
                       [](TVIVoPosPrinter &p) { p.ImprimirLogo(49, 0, 2, -1); }, {hex("1C 70 01 01")},
                       {u"ImprimirLogo( 49, 0, 2, -1 )"_s, u"EnviarStringDevice([FS]p[SOH][SOH])"_s},
                       [](TVIVoPosPrinter &p) {
                           // 49 is the character 1 and leaves as logo number 1 in the short FS p
                           // command. Factors 2 by 1 become its mode 1, double width.
                           EXPECT_EQ(p.ConfigLogo.KeyCode1, 49);
                           EXPECT_EQ(p.ConfigLogo.KeyCode2, 0);
                           EXPECT_EQ(p.ConfigLogo.FatorX, 2);
                           // -1 means keep the setting, so the default 1 remains. Zero is a real
                           // value, as KeyCode2 shows, and cannot be used for that purpose.
                           EXPECT_EQ(p.ConfigLogo.FatorY, 1);
                       }},
        CasoDeOperacao{"erase_logo_keeps_the_key_codes", {}, [](TVIVoPosPrinter &p) { p.ApagarLogo(-1, 65); },
                       {hex("1D 28 4C 04 00 30 42 20 41")},
                       {u"ApagarLogo( -1, 65 )"_s, u"EnviarStringDevice([GS](L[EOT][NUL]0B A)"_s}},
        CasoDeOperacao{"raster_image", {},
                       [](TVIVoPosPrinter &p) { p.ImprimirImagemRasterStr(hex("FF 81"), 8, 2); },
                       {hex("1D 28 4C 0C 00 30 70 30 01 01 31 08 00 02 00 FF 81 1D 28 4C 02 00 30 32")},
                       {u"ImprimirImagemRasterStr( 2 bytes, 8, 2 )"_s,
                        u"EnviarStringDevice([GS](L[FF][NUL]0p0[SOH][SOH]1[BS][NUL][STX][NUL]\u00FF\u0081[GS](L[STX][NUL]02)"_s}},
        CasoDeOperacao{"an_image_file_that_is_not_a_bitmap_is_only_logged", {},
                       [](TVIVoPosPrinter &p) { p.ImprimirImagemArquivo(u"nada.bmp"_s); }, {},
                       {u"ImprimirImagemArquivo( nada.bmp ) é inválido"_s}}),
    [](const auto &info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- refusing to print on a fault

struct CasoDeFalha
{
    const char *nome;
    // Answers by query, laid over those of a healthy printer. A case names only what differs, and
    // the order in which the component asks does not matter.
    QHash<QByteArray, QByteArray> respostas;
    QString mensagem; // empty: it prints
};

class FalhaVerificada : public ::testing::TestWithParam<CasoDeFalha>
{
};

// The status is read before anything is printed and one fault is named, even when the answers show
// several. The buffer ends empty in both outcomes: printed, or dropped with the exception so that
// it does not come out later with another receipt.
TEST_P(FalhaVerificada, NamesTheFirstFaultAndDropsTheBuffer)
{
    const CasoDeFalha &c = GetParam();
    ImpressoraGravada g;
    // A healthy printer without a cheque station, changed by the case.
    g.respondePor = {{hex("10 04 01"), hex("16")}, {hex("10 04 02"), hex("12")}, {hex("10 04 04"), hex("12")},
                     {hex("1D 49 32"), hex("00")}};
    // Inserting one hash into another replaces the values of keys they share, so the case's
    // answers win over the healthy ones.
    g.respondePor.insert(c.respostas);
    g.p.Ativar();
    g.p.Inicializada = true;
    g.p.VerificarImpressora = true;
    g.p.Buffer.Add(u"cupom"_s);
    // Stays empty when nothing is thrown, so one comparison covers both the printing cases and the
    // refusals.
    QString mensagem;
    try {
        g.p.Imprimir();
    } catch (const EPosPrinterException &e) {
        mensagem = e.message();
    }
    EXPECT_EQ(mensagem, c.mensagem);
    EXPECT_EQ(g.p.Buffer.Count(), 0);
    // The status queries are recorded as well, so only the end of the record tells whether the
    // receipt went out. It must do so exactly when no fault is expected.
    EXPECT_EQ(g.tudo().endsWith("cupom"), c.mensagem.isEmpty()) << mostrar(g.tudo());
}

// Faults are named in the order cover, paper, off line, error. 36 hex (0011 0110) sets bit 2 for
// the cover and bit 5 for the paper, and the cover wins; 1E with 32 is off line and out of paper,
// and the paper wins; 3E sets bit 3 for off line and bit 5 as well, and off line wins. Paper near
// its end and an open drawer are reported by the status but do not stop a print.
INSTANTIATE_TEST_SUITE_P(
    Falhas, FalhaVerificada,
    ::testing::Values(CasoDeFalha{"healthy_printer_prints", {}, {}},
                      CasoDeFalha{"cover_before_paper", {{hex("10 04 02"), hex("36")}}, u"Impressora com Tampa Aberta"_s},
                      CasoDeFalha{"paper_before_off_line", {{hex("10 04 01"), hex("1E")}, {hex("10 04 02"), hex("32")}},
                                  u"Impressora Sem Papel"_s},
                      CasoDeFalha{"paper_end_sensor", {{hex("10 04 04"), hex("72")}}, u"Impressora Sem Papel"_s},
                      CasoDeFalha{"off_line_before_error", {{hex("10 04 01"), hex("3E")}}, u"Impressora Desligada"_s},
                      CasoDeFalha{"error", {{hex("10 04 02"), hex("52")}}, u"Impressora em Erro"_s},
                      CasoDeFalha{"paper_near_end_still_prints", {{hex("10 04 04"), hex("1E")}}, {}},
                      CasoDeFalha{"open_drawer_still_prints", {{hex("10 04 01"), hex("12")}}, {}}),
    [](const auto &info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- status attempts, exchange log

TEST(ComponenteStatus, RetriesAFailedReadingAndLogsTheExchange)
{
    ImpressoraGravada g(M::ppEscBematech);
    g.respondePor = {{hex("1D F8 31"), hex("00")}}; // one byte: not a status answer
    // Creating the fixture may already have logged something, and the checks below rely on which
    // line comes first.
    g.log.clear();
    EXPECT_EQ(g.p.LerStatusImpressora(3), TVIVoPosPrinterStatus{stErroLeitura});
    // The argument counts attempts in all, not repeats after the first: 3 gives three queries, and
    // only then is the read error returned.
    EXPECT_EQ(emHex(g.enviado), emHex({hex("1D F8 31"), hex("1D F8 31"), hex("1D F8 31")}));
    EXPECT_EQ(g.log.first(), u"LerStatusImpressora( 3 )"_s);
    // The letter escape takes exactly four digits, so this is the character F8 followed by the
    // digit 1, the same three bytes as the query.
    EXPECT_TRUE(g.log.contains(u"TX -> [GS]\u00F81"_s));
    EXPECT_TRUE(g.log.contains(u"RX <- [NUL]"_s));
    EXPECT_EQ(g.log.last(), u"   stErroLeitura"_s);

    ImpressoraGravada boa(M::ppEscBematech);
    boa.respondePor = {{hex("1D F8 31"), hex("00 90 00 00 00")}};
    boa.log.clear();
    // Zero attempts is raised to one, as the log line shows; otherwise the printer would never be
    // asked.
    boa.p.LerStatusImpressora(0);
    EXPECT_EQ(boa.log.first(), u"LerStatusImpressora( 1 )"_s);
    EXPECT_EQ(emHex(boa.enviado), emHex({hex("1D F8 31")}));
    // A status without flags is still logged, as the indent with nothing after it.
    EXPECT_EQ(boa.log.last(), u"   "_s);
}

// ---------------------------------------------------------------- port held per transmission

TEST(ComponentePorta, ControlledPortOpensForEachTransmission)
{
    for (const auto &[porta, serial] : {std::pair{u"LPT1"_s, false}, std::pair{u"/dev/ttyS0"_s, true}}) {
        ImpressoraGravada g(M::ppEscPosEpson, porta);
        // The hooks count how often the port itself is opened and closed, which the component's
        // own Ativo does not show.
        int aberturas = 0, fechamentos = 0;
        g.p.Device().HookAtivar = [&] { ++aberturas; };
        g.p.Device().HookDesativar = [&] { ++fechamentos; };
        g.p.ControlePorta = true;
        g.p.Imprimir(u"a"_s);
        g.p.Imprimir(u"b"_s);
        // Two states are kept apart: the component stays active between prints while its device is
        // closed, so other programs can use the port in the meantime.
        EXPECT_TRUE(g.p.Ativo());
        EXPECT_FALSE(g.p.Device().Ativo());
        EXPECT_EQ(aberturas, 2) << porta.toStdString();
        EXPECT_EQ(fechamentos, 2) << porta.toStdString();
        // Off a serial line the printer may have been reset between jobs.
        const QByteArray init = hex("1B 32 1B 74 02");
        // On the serial line the initialisation is remembered across openings and the second job
        // is the bare b. On the parallel port it is sent again with each job.
        EXPECT_EQ(emHex(g.enviado), emHex({init + "a", serial ? QByteArray("b") : init + "b"})) << porta.toStdString();
        EXPECT_TRUE(g.log.contains(u"Desativando a porta: "_s + porta));
        EXPECT_TRUE(g.log.contains(u"Ativando a porta: "_s + porta));
    }
}

// ---------------------------------------------------------------- creation, activation and the log

TEST(ComponenteCriacao, Defaults)
{
    TVIVoPosPrinter p;
    EXPECT_EQ(p.Modelo(), M::ppTexto);
    EXPECT_EQ(p.PosPrinter().ModeloStr, u"Texto"_s);
    EXPECT_EQ(p.Device().Nome, u"VIVoDevice"_s);
    EXPECT_EQ(p.Device().TimeOutMilissegundos, 300);
    EXPECT_EQ(p.Device().HardwareType, TVIVoDeviceHardwareType::htPOSPrinter);
    EXPECT_EQ(p.PaginaDeCodigo, TVIVoPosPaginaCodigo::pc850);
    // The base of the column sums: models divide it by their condensed and expanded ratios, and a
    // Daruma may replace it with its own answer.
    EXPECT_EQ(p.ColunasFonteNormal, 48);
    // Zero leaves the spacing to the printer; a text height is then reckoned at 62 a line.
    EXPECT_EQ(p.EspacoEntreLinhas, 0);
    EXPECT_FALSE(p.ConfigBarras.MostrarCodigo);
    EXPECT_EQ(p.ConfigBarras.LarguraLinha + p.ConfigBarras.Altura + p.ConfigBarras.Margem, 0);
    EXPECT_EQ(p.ConfigQRCode.Tipo(), 2);
    EXPECT_EQ(p.ConfigQRCode.LarguraModulo(), 4);
    EXPECT_EQ(p.ConfigQRCode.ErrorLevel(), 0);
    EXPECT_FALSE(p.ConfigLogo.IgnorarLogo);
    EXPECT_EQ(p.ConfigLogo.KeyCode1, 32);
    EXPECT_EQ(p.ConfigLogo.KeyCode2, 32);
    EXPECT_EQ(p.ConfigLogo.FatorX, 1);
    EXPECT_EQ(p.ConfigLogo.FatorY, 1);
    EXPECT_FALSE(p.ConfigGaveta.SinalInvertido);
    EXPECT_EQ(p.ConfigGaveta.TempoON, 50);
    EXPECT_EQ(p.ConfigGaveta.TempoOFF, 200);
    EXPECT_EQ(p.ConfigModoPagina.Largura + p.ConfigModoPagina.Altura + p.ConfigModoPagina.Esquerda +
                  p.ConfigModoPagina.Topo + p.ConfigModoPagina.EspacoEntreLinhas,
              0);
    EXPECT_EQ(p.ConfigModoPagina.Direcao, TVIVoPosDirecao::dirEsquerdaParaDireita);
    // With this default PularLinhas(0) feeds nothing.
    EXPECT_EQ(p.LinhasEntreCupons, 0);
    EXPECT_TRUE(p.CortaPapel);
    EXPECT_EQ(p.TipoCorte, TVIVoPosTipoCorte::ctTotal);
    EXPECT_TRUE(p.TraduzirTags());
    EXPECT_FALSE(p.IgnorarTags());
    // Zero means no limit: lines wait in the buffer until something prints them.
    EXPECT_EQ(p.LinhasBuffer, 0);
    EXPECT_FALSE(p.ControlePorta);
    EXPECT_FALSE(p.VerificarImpressora);
    EXPECT_TRUE(p.ArqLOG.isEmpty());
    EXPECT_FALSE(p.Ativo());
    EXPECT_EQ(p.FonteStatus, TVIVoPosFonte{ftNormal});
    EXPECT_EQ(p.Alinhamento, TVIVoPosTipoAlinhamento::alEsquerda);
    EXPECT_FALSE(p.Inicializada);
    EXPECT_FALSE(p.ModoPagina);
    EXPECT_EQ(p.Buffer.Count(), 0);
    // Setters keep the QR settings in range.
    p.ConfigQRCode.setTipo(0);
    p.ConfigQRCode.setLarguraModulo(17);
    p.ConfigQRCode.setErrorLevel(-1);
    // A value out of range is moved to the nearest bound, not refused: 0 becomes 1, 17 becomes 16
    // and -1 becomes 0.
    EXPECT_EQ(p.ConfigQRCode.Tipo(), 1);
    EXPECT_EQ(p.ConfigQRCode.LarguraModulo(), 16);
    EXPECT_EQ(p.ConfigQRCode.ErrorLevel(), 0);
}

// Each block is a single log entry with line breaks inside, so activating and deactivating give
// exactly two. Bematech asks nothing on activation, which keeps exchange lines out of the count.
TEST(ComponenteCriacao, ActivationAndDeactivationBlocksOnASerialLine)
{
    ScopedHome home;
    ImpressoraGravada g(M::ppEscBematech);
    g.p.Device().Baud = 115200;
    g.p.ArqLOG = u"Log/pos.log"_s;
    g.log.clear();
    g.p.Ativar();
    g.p.Desativar();
    const QString traco(80, u'-');
    ASSERT_EQ(g.log.size(), 2);
    // The times differ from run to run; everything else is fixed.
    QString ativar = g.log[0];
    // Day, month and year, then the time with a colon before the milliseconds. Only this part is
    // replaced, so the rest of the block is compared to the character.
    ativar.replace(QRegularExpression(u"\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d"_s), u"T"_s);
    EXPECT_EQ(ativar, u"\r\n"_s + traco + u"\r\nATIVAR - T\r\n  - Modelo.: EscBematech\r\n"
                                          u"  - TimeOut: 300 milissegundos\r\n  - Porta..: /dev/ttyS0\r\n"
                                          u"  - Tipo...: Serial\r\n  - Params.: 115200,8,N,1,Nenhum\r\n"_s +
                          traco + u"\r\n"_s);
    QString desativar = g.log[1];
    desativar.replace(QRegularExpression(u"\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d"_s), u"T"_s);
    EXPECT_EQ(desativar, u"\r\n"_s + traco + u"\r\nDESATIVAR - T\r\n"_s + traco + u"\r\n"_s);
    // The blocks go to the file without the time prefix of other lines.
    const QString arquivo = QString::fromUtf8(readFile(home.path() + u"/Log/pos.log"_s));
    EXPECT_TRUE(arquivo.startsWith(u"\r\n"_s + traco + u"\r\nATIVAR - "_s)) << arquivo.left(100).toStdString();
}

// The second argument turns control bytes into names and the third puts the time in front. Plain
// brackets in a text are left as they are, so a logged [STX] may be either a byte or typed text.
TEST(ComponenteCriacao, LogLinesCarryTheTimeAndAHandlerCanKeepThemFromTheFile)
{
    ScopedHome home;
    ImpressoraGravada g;
    g.p.ArqLOG = u"pos.log"_s;
    g.p.GravarLog(u"um [x]"_s);
    g.p.GravarLog(QStringLiteral("dois\x02"), true, true);
    g.p.GravarLog(u"sem tempo"_s, false, false);
    // Setting tratado keeps the line out of the file; the three lines before were written without
    // a handler.
    g.p.OnGravarLog = [](const QString &linha, bool &tratado) { tratado = linha.startsWith(u"fica"_s); };
    g.p.GravarLog(u"fica fora"_s);
    const QStringList linhas = QString::fromUtf8(readFile(home.path() + u"/pos.log"_s)).split(u"\r\n"_s);
    // Three lines were written, and the fourth piece is the empty text after the last CR LF. A
    // fifth would mean that the handled line got through.
    ASSERT_EQ(linhas.size(), 4) << linhas.join(u'|').toStdString();
    const QRegularExpression tempo(u"^-- \\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d - "_s);
    EXPECT_TRUE(tempo.match(linhas[0]).hasMatch()) << linhas[0].toStdString();
    EXPECT_EQ(QString(linhas[0]).remove(tempo), u"um [x]"_s);
    EXPECT_EQ(QString(linhas[1]).remove(tempo), u"dois[STX]"_s);
    EXPECT_EQ(linhas[2], u"sem tempo"_s);
    EXPECT_EQ(linhas[3], QString());
}

// Heights start at 248 and rise by 32 at each bound, so 19 characters still give 248 and 20 give
// 280. Only the length of the text matters here, and 599 is the longest accepted.
TEST(ComponenteCriacao, QrCodeHeightAtEveryBound)
{
    // (length, height) at both sides of every bound of the printers' table.
    const std::vector<std::pair<int, int>> casos{
        {0, 248},   {19, 248},  {20, 280},  {37, 280},  {38, 312},  {60, 312},  {61, 344},  {89, 344},
        {90, 376},  {121, 376}, {122, 408}, {153, 408}, {154, 440}, {177, 440}, {178, 472}, {220, 472},
        {221, 504}, {261, 504}, {262, 536}, {310, 536}, {311, 568}, {365, 568}, {366, 600}, {418, 600},
        {419, 632}, {482, 632}, {483, 664}, {527, 664}, {528, 696}, {599, 696}};
    for (const auto &[tamanho, altura] : casos)
        EXPECT_EQ(TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(QString(tamanho, u'A')), altura) << tamanho;
    try {
        TVIVoPosPrinter::CalcularAlturaQRCodeAlfaNumM(QString(600, u'A'));
        FAIL() << "600 characters accepted";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"QRCode muito grande"_s);
    }
}

// The answer comes from the port's name alone: the component is never activated, so none of these
// devices has to exist. Parallel ports, raw queues and files count as write-only.
TEST(ComponenteCriacao, PortsThatCanAnswer)
{
    for (const auto &[porta, pode] : {std::pair{u"/dev/ttyS0"_s, true}, std::pair{u"TCP:127.0.0.1:9100"_s, true},
                                      std::pair{u"/dev/usb/lp0"_s, true}, std::pair{u"USB:EPSON"_s, true},
                                      std::pair{u"/dev/rfcomm0"_s, true}, std::pair{u"LPT1"_s, false},
                                      std::pair{u"RAW:caixa"_s, false}, std::pair{u"cupom.prn"_s, false}}) {
        TVIVoPosPrinter p;
        p.setPorta(porta);
        EXPECT_EQ(p.PodeLerDaPorta(), pode) << porta.toStdString();
    }
}

// ---------------------------------------------------------------- exchange time-outs, capabilities, Daruma set-up

TEST(ComponenteTroca, TimeOutOfTheExchangeAndWhatIsRestored)
{
    // A time-out of 0 asks for the default, which is the device's own 300 on the serial line but
    // 1500 over TCP. An explicit 2500 is used as given on both.
    for (const auto &[porta, prazo] : {std::pair{u"/dev/ttyS0"_s, 300}, std::pair{u"TCP:127.0.0.1:9100"_s, 1500}}) {
        ImpressoraGravada g(M::ppEscPosEpson, porta);
        g.p.Device().SendBytesInterval = 7;
        QList<int> prazos;
        g.p.Device().HookLeString = [&](int, int timeOutMs) {
            prazos << timeOutMs;
            // The pause between bytes must be off during an exchange and back at 7 afterwards.
            // This is EXPECT and not ASSERT because ASSERT returns without a value, and the hook
            // has to return bytes.
            EXPECT_EQ(g.p.Device().SendBytesInterval, 0);
            return QByteArray("ok");
        };
        // The port delivers two bytes and one was asked for, so the surplus is cut off.
        EXPECT_EQ(g.p.TxRx(hex("10 04 01"), 1, 0), QByteArray("o"));
        EXPECT_EQ(g.p.TxRx(hex("10 04 01"), 1, 2500), QByteArray("o"));
        EXPECT_EQ(prazos, (QList<int>{prazo, 2500})) << porta.toStdString();
        EXPECT_EQ(g.p.Device().TimeOutMilissegundos, 300);
        EXPECT_EQ(g.p.Device().SendBytesInterval, 7);
        // Up to a terminator, included.
        g.p.Device().HookLeString = [](int, int) { return QByteArray("ab\0cd", 5); };
        // With the last argument true the length is not used: the answer ends at the NUL, which is
        // kept, and the cd behind it is dropped.
        EXPECT_EQ(g.p.TxRx(hex("1D 49 42"), 0, 0, true), QByteArray("ab\0", 3));
    }
}

// 0A hex is 0000 1010, cutter and cheque station; 40 is authentication alone; 02 is the cutter
// alone. Changing the answers between the steps shows whether a reply was kept or asked for anew.
TEST(ComponenteTroca, CapabilitiesAreAskedAgainAfterActivation)
{
    ImpressoraGravada g;
    g.respondePor = {{hex("1D 49 32"), hex("0A")}};
    EXPECT_EQ(g.p.TemGuilhotina(), 1);
    EXPECT_EQ(g.p.TemAutenticacao(), 0);
    const qsizetype perguntas = g.enviado.size();
    EXPECT_EQ(g.p.TemCheque(), 1); // kept: nothing asked
    EXPECT_EQ(g.enviado.size(), perguntas);
    g.respondePor = {{hex("1D 49 32"), hex("40")}};
    // Activation discards what was kept, as another printer may be on the port by now.
    g.p.Ativar();
    EXPECT_EQ(g.p.TemCheque(), 0);
    EXPECT_EQ(g.p.TemAutenticacao(), 1);
    g.p.Desativar();
    g.respondePor = {{hex("1D 49 32"), hex("02")}};
    EXPECT_EQ(g.p.TemMICR(), 0);
    // Tells a fresh answer from a kept one: the 40 read before would have given 0 here.
    EXPECT_EQ(g.p.TemGuilhotina(), 1);
}

TEST(ComponenteTroca, DarumaAboveModel20000KeepsItsColumnsAndUsesThreeQuarters)
{
    ImpressoraGravada g(M::ppEscDaruma, u"TCP:127.0.0.1:9100"_s);
    g.respondePor = {{hex("1B C7"), QByteArray("3.1\r")}, {hex("1B C3"), QByteArray("30000\r")}};
    // Neither the default 48 nor a width the printer would report, so any overwriting on
    // activation shows up.
    g.p.ColunasFonteNormal = 40;
    g.p.Ativar();
    EXPECT_EQ(g.p.ColunasFonteNormal, 40); // no "Colunas" answer
    EXPECT_EQ(g.p.ColunasFonteCondensada(), 53); // 40 / 0.75
    // Sent straight to the port: no initialisation in front, not through the send step.
    EXPECT_EQ(emHex(g.enviado),
              emHex({hex("1B C7"), hex("1B C3"), hex("1B E5"), TVIVoEscDaruma::ConfigurarDaruma('0')}));
    EXPECT_FALSE(g.log.join(u'\n').contains(u"EnviarStringDevice"_s));
    // Configured: the first print carries only the line spacing.
    g.enviado.clear();
    // The set-up command has already dealt with the code page, so ESC t is absent here, unlike in
    // the other models' first print.
    g.p.Imprimir(u"x"_s);
    EXPECT_EQ(emHex(g.enviado), emHex({hex("1B 32") + "x"}));
}

} // namespace
} // namespace vx::test
