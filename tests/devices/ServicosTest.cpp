// The data module's receipt-printer services: settings from the terminal's
// files, text destinations, the cleaning and normalising of printouts and
// the two payment-receipt texts.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/TestEnv.h"

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/util/CflSys.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/TImpressaoDoDM.h"

#include <gtest/gtest.h>

#include <QFile>

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;
using S = TImpressaoDoDM;

// ASSERT_TRUE returns from the function it stands in, so this one must be void, and a failed open
// ends only the helper, not the test that called it. The file is not opened in text mode: line
// ends are written just as given, which is why the contents carry their own CR LF.
void escrever(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// A cfl.sys of 16 lines: port on line 3, model on 15, wide spacing on 16.
QByteArray cfl(const QString &porta, const QString &modelo, const QString &espacado, const QString &modo = {})
{
    QStringList l(16);
    l[0] = modo;
    l[2] = porta;
    l[14] = modelo;
    l[15] = espacado;
    return l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// One row of the table: the first four fields are the name and the inputs, the rest is what the
// printer must hold after the configuration.
struct CasoDeConfiguracao
{
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char *nome;
    QByteArray ini;      // section CONFIG of the terminal settings
    QByteArray cflSys;   // empty: no file
    QString porta;       // argument
    M modelo;
    QString portaFinal;
    int espaco;
    bool controlePorta;
    int linhasBuffer;
    int linhasEntreCupons;
};

class ConfigurarPosPrinter : public ::testing::TestWithParam<CasoDeConfiguracao>
{
};

TEST_P(ConfigurarPosPrinter, ReadsTheTerminalFiles)
{
    // Comes first: the settings written below go into this temporary home, and the service must
    // find them there.
    ScopedHome home;
    const CasoDeConfiguracao &c = GetParam();
    // An empty field means that no file is written, which is a different case from a file without
    // the key.
    if (!c.ini.isEmpty())
        escrever(home.path() + u'/' + VendrixHome::programName() + QStringLiteral(".ini"), "[CONFIG]\r\n" + c.ini);
    if (!c.cflSys.isEmpty())
        escrever(TCflSys::arquivo(), c.cflSys);
    TVIVoPosPrinter p;
    S::ConfigurarPosPrinter(p, c.porta);
    EXPECT_EQ(p.Modelo(), c.modelo);
    EXPECT_EQ(p.Porta(), c.portaFinal);
    EXPECT_EQ(p.EspacoEntreLinhas, c.espaco);
    EXPECT_EQ(p.ControlePorta, c.controlePorta);
    EXPECT_EQ(p.LinhasBuffer, c.linhasBuffer);
    EXPECT_EQ(p.LinhasEntreCupons, c.linhasEntreCupons);
    // These last four values are the same in every row, whatever the files say, so they are
    // written here and not in the table.
    EXPECT_EQ(p.PaginaDeCodigo, TVIVoPosPaginaCodigo::pc850);
    EXPECT_EQ(p.ColunasFonteNormal, 48);
    EXPECT_EQ(p.ArqLOG, QStringLiteral("Log/PosPrinter.log"));
    EXPECT_TRUE(p.TraduzirTags());
}

INSTANTIATE_TEST_SUITE_P(
    Arquivos, ConfigurarPosPrinter,
    ::testing::Values(
        CasoDeConfiguracao{"defaults", {}, {}, {}, M::ppTexto, QStringLiteral("COM1"), 40, true, 15, 0},
        CasoDeConfiguracao{"ini_model_and_port", "Modelo=1\r\nPorta=TCP:10.0.0.5\r\n", {}, {}, M::ppEscPosEpson,
                           QStringLiteral("TCP:10.0.0.5"), 40, true, 15, 0},
        CasoDeConfiguracao{"model_20_prints_as_text", "Modelo=20\r\n", {}, {}, M::ppTexto, QStringLiteral("COM1"), 40,
                           true, 15, 0},
        CasoDeConfiguracao{"argument_beats_settings", "Porta=COM2\r\n", {}, QStringLiteral(" LPT1 "), M::ppTexto,
                           QStringLiteral("LPT1"), 40, true, 15, 0},
        CasoDeConfiguracao{"bematech_from_ini", "Modelo=2\r\n", {}, {}, M::ppEscBematech, QStringLiteral("COM1"), 20,
                           false, 0, 0},
        CasoDeConfiguracao{"cfl_line_15_bematech", "Modelo=1\r\n", cfl(QString(), QStringLiteral("2"), QString()), {},
                           M::ppEscBematech, QStringLiteral("COM1"), 20, false, 0, 0},
        CasoDeConfiguracao{"cfl_wide_spacing", {}, cfl(QString(), QStringLiteral("2"), QStringLiteral("s")), {},
                           M::ppEscBematech, QStringLiteral("COM1"), 80, false, 0, 5},
        CasoDeConfiguracao{"cfl_port_when_no_argument", {}, cfl(QStringLiteral("/dev/usb/lp0"), QStringLiteral("1"), QString()),
                           {}, M::ppEscPosEpson, QStringLiteral("/dev/usb/lp0"), 40, true, 15, 0},
        CasoDeConfiguracao{"argument_beats_cfl_port", {}, cfl(QStringLiteral("/dev/usb/lp0"), QString(), QString()),
                           QStringLiteral("RAW:caixa"), M::ppTexto, QStringLiteral("RAW:caixa"), 40, true, 15, 0},
        CasoDeConfiguracao{"cfl_model_out_of_range_kept", "Modelo=1\r\n", cfl(QString(), QStringLiteral("20"), QString()),
                           {}, M::ppEscPosEpson, QStringLiteral("COM1"), 40, true, 15, 0},
        CasoDeConfiguracao{"cfl_model_not_a_number", "Modelo=2\r\n", cfl(QString(), QStringLiteral("x"), QString()), {},
                           M::ppEscBematech, QStringLiteral("COM1"), 20, false, 0, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

// Follows one printer through three calls, so each step starts from what the one before it left.
TEST(ConfigurarPosPrinterLeve, BematechVariantFromTheLineFileOnly)
{
    ScopedHome home;
    TVIVoPosPrinter p;
    p.setPorta(QStringLiteral("COM1"));
    S::configuraPrinter_bematech(p);
    EXPECT_EQ(p.ColunasFonteNormal, 48); // no cfl.sys: nothing changes
    // The file now gives port, model and normal spacing; the columns drop from 48 to 42, unlike
    // the full configuration, which keeps 48 for a Bematech too.
    escrever(TCflSys::arquivo(), cfl(QStringLiteral("COM3"), QStringLiteral("2"), QStringLiteral("N")));
    S::configuraPrinter_bematech(p);
    EXPECT_EQ(p.Modelo(), M::ppEscBematech);
    EXPECT_EQ(p.Porta(), QStringLiteral("COM3"));
    EXPECT_EQ(p.EspacoEntreLinhas, 20);
    EXPECT_EQ(p.ColunasFonteNormal, 42);
    EXPECT_FALSE(p.ControlePorta);
    escrever(TCflSys::arquivo(), cfl(QString(), QStringLiteral("?"), QStringLiteral("S")));
    S::configuraPrinter_bematech(p);
    EXPECT_EQ(p.Modelo(), M::ppEscBematech);
    EXPECT_EQ(p.EspacoEntreLinhas, 80);
    EXPECT_EQ(p.LinhasEntreCupons, 5);
}

TEST(DestinoDeTexto, ExtensionsInAnyCase)
{
    // Spaces around the name and the case of the extension must not matter, and a Windows path
    // counts too.
    for (const char *sim : {"cupom.TXT", " saida.log ", "x.prn", "C:\\temp\\UltimaImp.txt"})
        EXPECT_TRUE(S::IsTextFilePrinterDestination(QString::fromLatin1(sim))) << sim;
    // A dot is required: "txt" alone is no extension. Ports, devices and network addresses must be
    // refused, or a printout would end up in a file of that name.
    for (const char *nao : {"COM1", "/dev/usb/lp0", "TCP:10.0.0.1:9100", "RAW:caixa", "", "txt"})
        EXPECT_FALSE(S::IsTextFilePrinterDestination(QString::fromLatin1(nao))) << nao;
}

struct CasoDeNormalizacao
{
    const char *nome;
    QString entrada;
    QString saida;
};

class Normalizacao : public ::testing::TestWithParam<CasoDeNormalizacao>
{
};

TEST_P(Normalizacao, GivesPlainText)
{
    // Compared as std::string so that a mismatch prints as readable text.
    EXPECT_EQ(S::NormalizePrinterPreviewText(GetParam().entrada).toStdString(), GetParam().saida.toStdString());
}

// The cases show the order of the work. The QR type and error tags go together with their
// contents, leaving the payload alone. A cut turns into line breaks, which are then trimmed at the
// end, so "fim</corte_total>" gives just "fim". Spaces before a line break go, and five breaks in
// a row shrink to three. Escaped text has its "<" restored only after the tags are removed; the
// other way round, "<abre_gaveta>" would vanish as a tag.
INSTANTIATE_TEST_SUITE_P(
    Textos, Normalizacao,
    ::testing::Values(
        CasoDeNormalizacao{"qr_block_is_one_line",
                           QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>http://x/?p=1</qrcode>"),
                           QStringLiteral("QR Code: http://x/?p=1")},
        CasoDeNormalizacao{"rules", QStringLiteral("a</linha_simples>b</LINHA_DUPLA>c"),
                           QStringLiteral("a\r\n") + QString(48, u'-') + QStringLiteral("\r\nb\r\n") + QString(48, u'=') +
                               QStringLiteral("\r\nc")},
        CasoDeNormalizacao{"cut_is_two_line_breaks", QStringLiteral("fim</corte_total>"), QStringLiteral("fim")},
        CasoDeNormalizacao{"tags_and_controls_go", QStringLiteral("<c><n>Total\x1B\x0F 10,00</N></c>   \n\n\n\n\nx"),
                           QStringLiteral("Total 10,00\r\n\r\n\r\nx")},
        CasoDeNormalizacao{"typographic_characters", QStringLiteral("“a” – b…"), QStringLiteral("\"a\" - b...")},
        CasoDeNormalizacao{"escaped_free_text_keeps_its_less_than", QStringLiteral("<n>") + EscaparTexto(QStringLiteral("<abre_gaveta>")),
                           QStringLiteral("<abre_gaveta>")}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(DestinoDeTexto, WritesWindows1252BelowTheHome)
{
    ScopedHome home;
    // False tells the caller that the destination is no text file; it is not an error.
    EXPECT_FALSE(S::TryWriteTextPrinterDestination(QStringLiteral("COM1"), QStringLiteral("x"), true));
    // A relative name is resolved below the home, so the file is looked for there.
    ASSERT_TRUE(S::TryWriteTextPrinterDestination(QStringLiteral("impressoes/caixa.TXT"),
                                                  QStringLiteral("<n>Café</n></linha_simples>"), true));
    QFile f(home.path() + QStringLiteral("/impressoes/caixa.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // In Windows-1252 "é" is the single byte E9, where UTF-8 would take two. The rule tag starts a
    // new line, draws 48 dashes and ends with a line break.
    EXPECT_EQ(f.readAll(), QByteArray("Caf\xE9\r\n") + QByteArray(48, '-') + "\r\n");
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/UltimaImp.txt")));
    // An absolute path outside the home throws instead of returning false, so a caller cannot take
    // it for an ordinary port.
    EXPECT_THROW(S::TryWriteTextPrinterDestination(QStringLiteral("/etc/cupom.txt"), QStringLiteral("x"), false), Error);
}

TEST(LimparTexto, KeepsThePrintableSet)
{
    // Tab, 0E, 0F, 12 and 1B pass because printouts use them as printer controls, as the 80-column
    // receipt does. The euro sign, 0C, 0B and the smiley each become one "?", hence four:
    // characters are replaced, not dropped, and the columns hold.
    EXPECT_EQ(LimparTextoParaImpressao(QStringLiteral("a\tb\x0E\x0F\x12\x1B ç€\x0C\x0B☺")),
              QStringLiteral("a\tb\x0E\x0F\x12\x1B ç????"));
    // Characters with a close plain equivalent are swapped for it and do not become "?".
    EXPECT_EQ(LimparTextoParaImpressao(QStringLiteral("‘x’ • y\u00A0z")), QStringLiteral("'x' * y z"));
}

// ---------------------------------------------------------------- receipts

struct Dados
{
    TT_EMP empresa;
    TT_RECIBO recibo;
    // Some values are awkward on purpose: the street ends in a space, the client's name contains a
    // printer tag and the third reference is empty. The two receipt layouts treat them
    // differently.
    Dados()
    {
        empresa.SetCDEMP(1);
        empresa.SetDEEMP(QStringLiteral("Loja Exemplo"));
        empresa.SetENDEMP(QStringLiteral("Rua A "));
        empresa.SetNUMEMP(QStringLiteral("10"));
        empresa.SetBAIEMP(QStringLiteral("Centro"));
        empresa.SetCIDEMP(QStringLiteral("Curitiba"));
        empresa.SetESTEMP(QStringLiteral("PR"));
        empresa.SetDDDEMP(QStringLiteral("41"));
        empresa.SetFONEMP(QStringLiteral("32345678"));
        recibo.SetRECNO(42);
        recibo.SetVALOR(Currency::fromRaw(12345000));
        recibo.SetDECLI(QStringLiteral("João <corte_total>"));
        recibo.SetCNPJCPF(QStringLiteral("12345678909"));
        recibo.SetREF1(QStringLiteral("parcela 1"));
        recibo.SetREF2(QStringLiteral("pedido 77"));
        recibo.SetREF3(QString());
    }
};

TEST(Recibo, FortyColumnTextLineByLine)
{
    // The date is passed in, so the text does not depend on the day the test runs.
    const Dados d;
    const QStringList t = S::TextoDoRecibo40(d.empresa, d.recibo, QDate(2025, 3, 5));
    const QString sp = QStringLiteral(" ");
    // The counts follow from centring with the half cut off: (63 - length) / 2 in the <c> lines
    // and (49 - length) / 2 in the <a> lines. The address has 18 characters, so (63 - 18) / 2
    // gives 22 on each side.
    auto n = [](int k) { return QString(k, u' '); };
    // This layout is tagged text, so the "<" of the client's name must come out as "<lt>". The
    // references are put in capitals, the document and telephone are punctuated, and an empty
    // reference still keeps its line.
    const QStringList esperado{
        QStringLiteral("<c><n>") + n(24) + QStringLiteral("1 -Loja Exemplo") + n(24) + QStringLiteral("</N></c>"),
        QStringLiteral("<c><n>") + n(22) + QStringLiteral("Rua A N. 10 Centro") + n(22) + QStringLiteral("</N></c>"),
        QStringLiteral("<c><n>") + n(25) + QStringLiteral("Curitiba / PR") + n(25) + QStringLiteral("</N></c>"),
        QStringLiteral("<c><n>") + n(21) + QStringLiteral("Fone: (41) 3234-5678") + n(21) + QStringLiteral("</N></c>"),
        QString(),
        QStringLiteral("<c></linha_simples></c>"),
        QString(),
        QStringLiteral("<a><n>") + n(18) + QStringLiteral("RECIBO 000042") + n(18) + QStringLiteral("</N></a>"),
        QStringLiteral("<a><n>") + n(15) + QStringLiteral("Valor R$: 1.234,50") + n(15) + QStringLiteral("</N></a>"),
        QString(),
        QString(),
        QStringLiteral("<c><n>CLIENTE: João <lt>corte_total></N></c>"),
        QStringLiteral("<c><n>C.N.P.J: 123.456.789-09</N></c>"),
        QString(),
        QStringLiteral("<c><n>Valor por Extenso:</N></c>"),
        QStringLiteral("<c><n><e>") + ValorPorExtenso(Currency::fromRaw(12345000)) + QStringLiteral("</e></N></c>"),
        QString(),
        QStringLiteral("<c><n>") + n(27) + QStringLiteral("REFERENTE") + n(27) + QStringLiteral("</N></c>"),
        QStringLiteral("<c></linha_simples></c>"),
        QStringLiteral("<n></FA>PARCELA 1</N>"),
        QStringLiteral("<n></FA>PEDIDO 77</N>"),
        QStringLiteral("<n></FA></N>"),
        QString(),
        QString(),
        QString(),
        QStringLiteral("<c><n>Data de Emissao:") + n(15) + n(1) + QStringLiteral("__________________________       </N></c>"),
        QStringLiteral("<c><n>05/03/2025") + n(21) + QStringLiteral("         .: Emitente :.         </N></c>"),
        QString(),
        QString(),
        QString()};
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of one.
    ASSERT_EQ(t.size(), esperado.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].toStdString(), esperado[i].toStdString()) << "line " << i + 1;
    // Whatever line it lands on, a tag typed in a name must never reach the printer as a command.
    EXPECT_FALSE(t.join(sp).contains(QStringLiteral("<corte_total>")));
}

TEST(Recibo, EightyColumnTextLineByLine)
{
    Dados d;
    // The 80-column header then shows this name, trimmed, in place of "Loja Exemplo".
    d.empresa.SetFANTEMP(QStringLiteral(" Exemplo "));
    const QStringList t = S::TextoDoRecibo80(d.empresa, d.recibo, QDate(2025, 3, 5));
    // This layout is driven by raw control bytes instead of tags.
    const QString siso = QStringLiteral("\x0F\x0E");
    const QString escdc2 = QStringLiteral("\x1B\x12");
    const QString regua(79, u'-');
    // With no tags to interpret, the client's name stays as typed, "<corte_total>" included. The
    // document and telephone are plain digits, the references keep their case, and the street's
    // trailing space survives as two spaces before "N.". The last line is a form feed, which
    // ejects the page.
    const QStringList esperado{siso + QStringLiteral("1 -Exemplo"),
                               siso + QStringLiteral("Rua A  N. 10 Centro"),
                               siso + QStringLiteral("Curitiba / PR Fone:32345678"),
                               escdc2,
                               escdc2 + regua,
                               escdc2,
                               siso + QStringLiteral("                    RECIBO 000042      Valor R$: 1.234,50\x12"),
                               escdc2 + regua,
                               escdc2,
                               QString(),
                               QStringLiteral("CLIENTE: João <corte_total>"),
                               QStringLiteral("C.N.P.J: 12345678909"),
                               QString(),
                               QStringLiteral("Valor por Extenso:"),
                               ValorPorExtenso(Currency::fromRaw(12345000)),
                               QString(),
                               QStringLiteral("      Referente"),
                               QStringLiteral("        parcela 1"),
                               QStringLiteral("        pedido 77"),
                               QStringLiteral("        "),
                               QString(),
                               QString(),
                               QString(),
                               QStringLiteral("Data de Emissao:                                    ___________________________"),
                               QStringLiteral("05/03/2025                                               Emitente"),
                               QString(),
                               QString(),
                               QString(),
                               regua,
                               QStringLiteral("\x0C")};
    ASSERT_EQ(t.size(), esperado.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].toStdString(), esperado[i].toStdString()) << "line " << i + 1;
}

} // namespace
} // namespace vx::test
