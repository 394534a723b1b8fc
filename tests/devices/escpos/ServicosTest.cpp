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

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;
using S = TImpressaoDoDM;

// A cfl.sys of 16 lines: port on line 3, model on 15, wide spacing on 16.
QByteArray cfl(const QString &porta, const QString &modelo, const QString &espacado, const QString &modo = {})
{
    QStringList l(16);
    l[0] = modo;
    l[2] = porta;
    l[14] = modelo;
    l[15] = espacado;
    return l.join(u"\r\n"_s).toLatin1() + "\r\n";
}

struct CasoDeConfiguracao
{
    const char *nome;
    QByteArray ini;      // section CONFIG of the terminal settings
    QByteArray cflSys;   // empty: no file
    QString porta;       // argument
    // From here on the fields are what the printer must hold after the call, not input.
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
    ScopedHome home;
    const CasoDeConfiguracao &c = GetParam();
    // The section header is added only when the row has settings, so an empty `ini` tests a
    // terminal with no settings file, not one with an empty section.
    if (!c.ini.isEmpty())
        writeFile(home.path() + u'/' + VendrixHome::programName() + u".ini"_s, "[CONFIG]\r\n" + c.ini);
    if (!c.cflSys.isEmpty())
        writeFile(TCflSys::arquivo(), c.cflSys);
    TVIVoPosPrinter p;
    S::ConfigurarPosPrinter(p, c.porta);
    EXPECT_EQ(p.Modelo(), c.modelo);
    EXPECT_EQ(p.Porta(), c.portaFinal);
    EXPECT_EQ(p.EspacoEntreLinhas, c.espaco);
    EXPECT_EQ(p.ControlePorta, c.controlePorta);
    EXPECT_EQ(p.LinhasBuffer, c.linhasBuffer);
    EXPECT_EQ(p.LinhasEntreCupons, c.linhasEntreCupons);
    // These four values are the same for all rows, whichever model or port is chosen. The 48
    // columns hold even for Bematech, where configuraPrinter_bematech sets 42.
    EXPECT_EQ(p.PaginaDeCodigo, TVIVoPosPaginaCodigo::pc850);
    EXPECT_EQ(p.ColunasFonteNormal, 48);
    EXPECT_EQ(p.ArqLOG, u"Log/PosPrinter.log"_s);
    EXPECT_TRUE(p.TraduzirTags());
}

INSTANTIATE_TEST_SUITE_P(
    Arquivos, ConfigurarPosPrinter,
    ::testing::Values(
        CasoDeConfiguracao{"defaults", {}, {}, {}, M::ppTexto, u"COM1"_s, 40, true, 15, 0},
        CasoDeConfiguracao{"ini_model_and_port", "Modelo=1\r\nPorta=TCP:10.0.0.5\r\n", {}, {}, M::ppEscPosEpson,
                           u"TCP:10.0.0.5"_s, 40, true, 15, 0},
        CasoDeConfiguracao{"model_20_prints_as_text", "Modelo=20\r\n", {}, {}, M::ppTexto, u"COM1"_s, 40,
                           true, 15, 0},
        CasoDeConfiguracao{"argument_beats_settings", "Porta=COM2\r\n", {}, u" LPT1 "_s, M::ppTexto,
                           u"LPT1"_s, 40, true, 15, 0},
        CasoDeConfiguracao{"bematech_from_ini", "Modelo=2\r\n", {}, {}, M::ppEscBematech, u"COM1"_s, 20,
                           false, 0, 0},
        CasoDeConfiguracao{"cfl_line_15_bematech", "Modelo=1\r\n", cfl(QString(), u"2"_s, QString()), {},
                           M::ppEscBematech, u"COM1"_s, 20, false, 0, 0},
        CasoDeConfiguracao{"cfl_wide_spacing", {}, cfl(QString(), u"2"_s, u"s"_s), {},
                           M::ppEscBematech, u"COM1"_s, 80, false, 0, 5},
        CasoDeConfiguracao{"cfl_port_when_no_argument", {}, cfl(u"/dev/usb/lp0"_s, u"1"_s, QString()),
                           {}, M::ppEscPosEpson, u"/dev/usb/lp0"_s, 40, true, 15, 0},
        CasoDeConfiguracao{"argument_beats_cfl_port", {}, cfl(u"/dev/usb/lp0"_s, QString(), QString()),
                           u"RAW:caixa"_s, M::ppTexto, u"RAW:caixa"_s, 40, true, 15, 0},
        CasoDeConfiguracao{"cfl_model_out_of_range_kept", "Modelo=1\r\n", cfl(QString(), u"20"_s, QString()),
                           {}, M::ppEscPosEpson, u"COM1"_s, 40, true, 15, 0},
        CasoDeConfiguracao{"cfl_model_not_a_number", "Modelo=2\r\n", cfl(QString(), u"x"_s, QString()), {},
                           M::ppEscBematech, u"COM1"_s, 20, false, 0, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

// One printer goes through three calls, so each step starts from what the previous one left.
TEST(ConfigurarPosPrinterLeve, BematechVariantFromTheLineFileOnly)
{
    ScopedHome home;
    TVIVoPosPrinter p;
    p.setPorta(u"COM1"_s);
    S::configuraPrinter_bematech(p);
    EXPECT_EQ(p.ColunasFonteNormal, 48); // no cfl.sys: nothing changes
    writeFile(TCflSys::arquivo(), cfl(u"COM3"_s, u"2"_s, u"N"_s));
    S::configuraPrinter_bematech(p);
    EXPECT_EQ(p.Modelo(), M::ppEscBematech);
    EXPECT_EQ(p.Porta(), u"COM3"_s);
    EXPECT_EQ(p.EspacoEntreLinhas, 20);
    // This variant narrows the normal font to 42 columns, where ConfigurarPosPrinter keeps 48 for
    // the same model number.
    EXPECT_EQ(p.ColunasFonteNormal, 42);
    EXPECT_FALSE(p.ControlePorta);
    writeFile(TCflSys::arquivo(), cfl(QString(), u"?"_s, u"S"_s));
    S::configuraPrinter_bematech(p);
    EXPECT_EQ(p.Modelo(), M::ppEscBematech);
    EXPECT_EQ(p.EspacoEntreLinhas, 80);
    EXPECT_EQ(p.LinhasEntreCupons, 5);
}

TEST(DestinoDeTexto, ExtensionsInAnyCase)
{
    // Case and surrounding spaces do not matter, and the folder part may be a Windows path.
    for (const char *sim : {"cupom.TXT", " saida.log ", "x.prn", "C:\\temp\\UltimaImp.txt"})
        EXPECT_TRUE(S::IsTextFilePrinterDestination(QString::fromLatin1(sim))) << sim;
    // The dot counts: "txt" alone is no text file, and neither is an empty destination. Ports,
    // devices and queues must be refused here, or their jobs would end up in a file.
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
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(S::NormalizePrinterPreviewText(GetParam().entrada).toStdString(), GetParam().saida.toStdString());
}

// Line breaks become CRLF, and rules are 48 characters wide on a line of their own. Breaks at the
// end are trimmed, so a cut after "fim" leaves just "fim". Longer runs are capped: "Total 10,00",
// three spaces and five LFs give three CRLFs, with the spaces gone. From a QR block only the data
// stays, without its type and error level. Text passed through EscaparTexto gets its '<' back and
// is not dropped as a tag.
INSTANTIATE_TEST_SUITE_P(
    Textos, Normalizacao,
    ::testing::Values(
        CasoDeNormalizacao{"qr_block_is_one_line",
                           u"<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>http://x/?p=1</qrcode>"_s,
                           u"QR Code: http://x/?p=1"_s},
        CasoDeNormalizacao{"rules", u"a</linha_simples>b</LINHA_DUPLA>c"_s,
                           u"a\r\n"_s + QString(48, u'-') + u"\r\nb\r\n"_s + QString(48, u'=') +
                               u"\r\nc"_s},
        CasoDeNormalizacao{"cut_is_two_line_breaks", u"fim</corte_total>"_s, u"fim"_s},
        CasoDeNormalizacao{"tags_and_controls_go", u"<c><n>Total\x1B\x0F 10,00</N></c>   \n\n\n\n\nx"_s,
                           u"Total 10,00\r\n\r\n\r\nx"_s},
        CasoDeNormalizacao{"typographic_characters", u"“a” – b…"_s, u"\"a\" - b..."_s},
        CasoDeNormalizacao{"escaped_free_text_keeps_its_less_than", u"<n>"_s + EscaparTexto(u"<abre_gaveta>"_s),
                           u"<abre_gaveta>"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(DestinoDeTexto, WritesWindows1252BelowTheHome)
{
    ScopedHome home;
    // False means "not a text file" and is no error, so a caller can go on to the real port.
    EXPECT_FALSE(S::TryWriteTextPrinterDestination(u"COM1"_s, u"x"_s, true));
    // The folder does not exist yet and has to be created below the home.
    ASSERT_TRUE(S::TryWriteTextPrinterDestination(u"impressoes/caixa.TXT"_s,
                                                  u"<n>Café</n></linha_simples>"_s, true));
    QFile f(home.path() + u"/impressoes/caixa.TXT"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The é must be the single byte E9; in UTF-8 it would take two. The tag opens a new line,
    // draws 48 dashes and ends with one CRLF.
    EXPECT_EQ(f.readAll(), QByteArray("Caf\xE9\r\n") + QByteArray(48, '-') + "\r\n");
    // The last argument was true, which also leaves a copy of the printout in UltimaImp.txt.
    EXPECT_TRUE(QFile::exists(home.path() + u"/UltimaImp.txt"_s));
    // An absolute path outside the home throws instead of returning false, so a caller cannot
    // mistake it for a port.
    EXPECT_THROW(S::TryWriteTextPrinterDestination(u"/etc/cupom.txt"_s, u"x"_s, false), Error);
}

TEST(LimparTexto, KeepsThePrintableSet)
{
    // Tab, SO, SI, DC2 and ESC pass because printouts use them as commands, and ç passes as a
    // Latin letter. The euro sign, form feed, vertical tab and smiley become one '?' each.
    // TextoDoRecibo80 ends with a form feed, so its output would not pass through this function
    // unchanged.
    EXPECT_EQ(LimparTextoParaImpressao(u"a\tb\x0E\x0F\x12\x1B ç€\x0C\x0B☺"_s),
              u"a\tb\x0E\x0F\x12\x1B ç????"_s);
    // Characters with a close plain equivalent are replaced by it, not by '?': curly quotes, the
    // bullet and the no-break space.
    EXPECT_EQ(LimparTextoParaImpressao(u"‘x’ • y\u00A0z"_s), u"'x' * y z"_s);
}

// ---------------------------------------------------------------- receipts

struct Dados
{
    TT_EMP empresa;
    TT_RECIBO recibo;
    Dados()
    {
        empresa.SetCDEMP(1);
        empresa.SetDEEMP(u"Loja Exemplo"_s);
        // The trailing space is deliberate input: the 40-column text trims it ("Rua A N. 10"),
        // while the 80-column text keeps it and shows two spaces.
        empresa.SetENDEMP(u"Rua A "_s);
        empresa.SetNUMEMP(u"10"_s);
        empresa.SetBAIEMP(u"Centro"_s);
        empresa.SetCIDEMP(u"Curitiba"_s);
        empresa.SetESTEMP(u"PR"_s);
        empresa.SetDDDEMP(u"41"_s);
        empresa.SetFONEMP(u"32345678"_s);
        recibo.SetRECNO(42);
        // Raw currency counts ten-thousandths, so 12345000 is 1.234,50.
        recibo.SetVALOR(Currency::fromRaw(12345000));
        // A customer name that looks like a tag: printed unescaped on the tagged 40-column
        // receipt, it would act as a paper cut.
        recibo.SetDECLI(u"João <corte_total>"_s);
        recibo.SetCNPJCPF(u"12345678909"_s);
        recibo.SetREF1(u"parcela 1"_s);
        recibo.SetREF2(u"pedido 77"_s);
        // An empty reference still takes its line in both receipts, so the number of lines does
        // not depend on how many references are filled.
        recibo.SetREF3(QString());
    }
};

TEST(Recibo, FortyColumnTextLineByLine)
{
    const Dados d;
    const QStringList t = S::TextoDoRecibo40(d.empresa, d.recibo, QDate(2025, 3, 5));
    const QString sp = u" "_s;
    // Padding is computed, not left to an alignment tag: (63 - length) / 2 on each side of
    // condensed lines, remainder dropped. "1 -Loja Exemplo" has 15 characters and gets 24; the
    // address has 18 and gets 22. The double-height lines use 49 instead, so "RECIBO 000042", with
    // 13 characters, gets 18.
    auto n = [](int k) { return QString(k, u' '); };
    // In this text '<' from data becomes <lt>, the tax number is punctuated by its length and the
    // references are put in capitals. The left halves of the two signature lines are both padded
    // to 31 characters, 16 + 15 and 10 + 21, to keep the right halves in place.
    const QStringList esperado{
        u"<c><n>"_s + n(24) + u"1 -Loja Exemplo"_s + n(24) + u"</N></c>"_s,
        u"<c><n>"_s + n(22) + u"Rua A N. 10 Centro"_s + n(22) + u"</N></c>"_s,
        u"<c><n>"_s + n(25) + u"Curitiba / PR"_s + n(25) + u"</N></c>"_s,
        u"<c><n>"_s + n(21) + u"Fone: (41) 3234-5678"_s + n(21) + u"</N></c>"_s,
        QString(),
        u"<c></linha_simples></c>"_s,
        QString(),
        u"<a><n>"_s + n(18) + u"RECIBO 000042"_s + n(18) + u"</N></a>"_s,
        u"<a><n>"_s + n(15) + u"Valor R$: 1.234,50"_s + n(15) + u"</N></a>"_s,
        QString(),
        QString(),
        u"<c><n>CLIENTE: João <lt>corte_total></N></c>"_s,
        u"<c><n>C.N.P.J: 123.456.789-09</N></c>"_s,
        QString(),
        u"<c><n>Valor por Extenso:</N></c>"_s,
        u"<c><n><e>"_s + ValorPorExtenso(Currency::fromRaw(12345000)) + u"</e></N></c>"_s,
        QString(),
        u"<c><n>"_s + n(27) + u"REFERENTE"_s + n(27) + u"</N></c>"_s,
        u"<c></linha_simples></c>"_s,
        u"<n></FA>PARCELA 1</N>"_s,
        u"<n></FA>PEDIDO 77</N>"_s,
        u"<n></FA></N>"_s,
        QString(),
        QString(),
        QString(),
        u"<c><n>Data de Emissao:"_s + n(15) + n(1) + u"__________________________       </N></c>"_s,
        u"<c><n>05/03/2025"_s + n(21) + u"         .: Emitente :.         </N></c>"_s,
        QString(),
        QString(),
        QString()};
    // Stops the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(t.size(), esperado.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].toStdString(), esperado[i].toStdString()) << "line " << i + 1;
    // Looks through the whole receipt, so the customer's text cannot turn up as a live tag on some
    // other line either.
    EXPECT_FALSE(t.join(sp).contains(u"<corte_total>"_s));
}

TEST(Recibo, EightyColumnTextLineByLine)
{
    Dados d;
    // A filled trade name is trimmed and takes the place of DEEMP in the heading, giving "1
    // -Exemplo".
    d.empresa.SetFANTEMP(u" Exemplo "_s);
    const QStringList t = S::TextoDoRecibo80(d.empresa, d.recibo, QDate(2025, 3, 5));
    // SI and SO: condensed print with double width, which SO applies to the current line only.
    // Each heading line therefore repeats both.
    const QString siso = u"\x0F\x0E"_s;
    // DC2 ends condensed print, so the 79-character rules come out at normal width.
    const QString escdc2 = u"\x1B\x12"_s;
    const QString regua(79, u'-');
    // This text goes to the dot-matrix dialog without tags, so the data stays as typed: '<' is not
    // escaped, the tax number has no punctuation and the references keep their case. The empty
    // third reference leaves a line of eight spaces. The closing form feed ejects the page.
    const QStringList esperado{siso + u"1 -Exemplo"_s,
                               siso + u"Rua A  N. 10 Centro"_s,
                               siso + u"Curitiba / PR Fone:32345678"_s,
                               escdc2,
                               escdc2 + regua,
                               escdc2,
                               siso + u"                    RECIBO 000042      Valor R$: 1.234,50\x12"_s,
                               escdc2 + regua,
                               escdc2,
                               QString(),
                               u"CLIENTE: João <corte_total>"_s,
                               u"C.N.P.J: 12345678909"_s,
                               QString(),
                               u"Valor por Extenso:"_s,
                               ValorPorExtenso(Currency::fromRaw(12345000)),
                               QString(),
                               u"      Referente"_s,
                               u"        parcela 1"_s,
                               u"        pedido 77"_s,
                               u"        "_s,
                               QString(),
                               QString(),
                               QString(),
                               u"Data de Emissao:                                    ___________________________"_s,
                               u"05/03/2025                                               Emitente"_s,
                               QString(),
                               QString(),
                               QString(),
                               regua,
                               u"\x0C"_s};
    // The count comes first because the loop indexes both lists; the dot-matrix case in the
    // network tests relies on the same 30 lines.
    ASSERT_EQ(t.size(), esperado.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].toStdString(), esperado[i].toStdString()) << "line " << i + 1;
}

} // namespace
} // namespace vx::test
