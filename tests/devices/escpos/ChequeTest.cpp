// Cheques on the receipt printer: the banks' layouts and the positioned
// fields (the cheque wait itself runs over a pseudo-terminal in PortTest).

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/TestEnv.h"

#include "core/util/Currency.h"

#include <gtest/gtest.h>

#include <QFile>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

// Identification answers of an Epson with a cheque station and a MICR reader.
QList<QByteArray> comCheque()
{
    return {QByteArray("_EPSON\0", 7), QByteArray("_1\0", 3), QByteArray("_TM-H6000\0", 10), QByteArray("1\0", 2),
            hex("08")};
}

QByteArray posicao(int x, int y) { return hex("1B 24") + LE2(x) + hex("1D 24") + LE2(y); }

TEST(Cheque, BuiltInLayoutsAndTheDefaultBank)
{
    ScopedHome home;
    TVIVoPosCheques cheques;
    cheques.Load();
    EXPECT_EQ(cheques.Lista().size(), 9);
    EXPECT_EQ(cheques.BancoPadrao, 341);
    EXPECT_EQ(cheques.Dimensao, QPoint(154, 93));
    const TVIVoPosCheque *itau = cheques.FindPosCheque(341);
    ASSERT_TRUE(itau);
    EXPECT_EQ(itau->Nome, u"ITAU UNIBANCO"_s);
    EXPECT_EQ(itau->Valor, QPoint(45, 67));
    EXPECT_EQ(cheques.FindPosCheque(999)->CodBanco, 341);
    EXPECT_EQ(cheques.FindPosCheque(999, false), nullptr);
    EXPECT_EQ(cheques.FindPosCheque(756)->Complemento, QPoint(165, 15));
}

TEST(Cheque, LayoutsFileWithoutTheDefaultBankOrWithoutBanks)
{
    ScopedHome home;
    const QString arquivo = home.path() + u"/VIVoPosCheque.ini"_s;
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Cheque]\r\nDimensao=160,90\r\nBancoPadrao=1\r\n[237]\r\nNome=BRADESCO\r\nValor=46,70\r\n[abc]\r\nNome=nada\r\n");
    }
    TVIVoPosCheques cheques;
    cheques.Load();
    EXPECT_EQ(cheques.Dimensao, QPoint(160, 90));
    EXPECT_EQ(cheques.BancoPadrao, 237);
    EXPECT_EQ(cheques.FindPosCheque(237)->Valor, QPoint(46, 70));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Cheque]\r\nBancoPadrao=5\r\n");
    }
    cheques.Load();
    ASSERT_EQ(cheques.Lista().size(), 1);
    EXPECT_EQ(cheques.Lista().first().Nome, u"PADRAO"_s);
    EXPECT_EQ(cheques.BancoPadrao, 0);
    EXPECT_THROW(cheques.setFileName(home.path() + u"/outro.ini"_s), EPosPrinterException);
}

// A layouts file named afterwards is read on the next use, and naming none
// goes back to the built-in layouts.
TEST(Cheque, ANewFileNameIsReadOnTheNextUse)
{
    ScopedHome home;
    TVIVoPosCheques cheques;
    ASSERT_EQ(cheques.FindPosCheque(1)->Nome, u"BANCO DO BRASIL"_s);
    const QString arquivo = home.path() + u"/loja.ini"_s;
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Cheque]\r\nDimensao=160,90\r\n[237]\r\nNome=BRADESCO DA LOJA\r\nValor=46,70\r\n");
    }
    cheques.setFileName(arquivo);
    const TVIVoPosCheque *c = cheques.FindPosCheque(1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Nome, u"BRADESCO DA LOJA"_s);
    EXPECT_EQ(cheques.Dimensao, QPoint(160, 90));
    cheques.setFileName(QString());
    EXPECT_EQ(cheques.FindPosCheque(1)->Nome, u"BANCO DO BRASIL"_s);
    EXPECT_EQ(cheques.Dimensao, QPoint(154, 93));
}

// The built-in layouts are the data file's text, and they read as written.
TEST(Cheque, BuiltInLayoutsAreTheDataFile)
{
    const QByteArray arquivo = readFile(QStringLiteral(VX_SOURCE_DIR "/devices/escpos/data/VIVoPosCheque.ini"));
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(TVIVoPosCheques::TextoEmbutido().toUtf8(), arquivo);
    TVIVoPosCheques cheques;
    EXPECT_NO_THROW(cheques.CarregarTexto(TVIVoPosCheques::TextoEmbutido()));
}

struct LinhaRuim
{
    const char *nome;
    const char *texto;
    int linha;
};

class ChequeLayoutRefused : public ::testing::TestWithParam<LinhaRuim>
{
};

// A row that is not a position is refused with its line, whether it comes
// from the built-in data or from the shop's own file: a field printed at
// 0,0 spoils the cheque.
TEST_P(ChequeLayoutRefused, NamesTheLine)
{
    ScopedHome home;
    {
        QFile f(home.path() + u"/VIVoPosCheque.ini"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().texto);
    }
    TVIVoPosCheques cheques;
    try {
        cheques.Load();
        FAIL() << "a malformed row was read";
    } catch (const EPosPrinterException &e) {
        EXPECT_TRUE(e.message().startsWith(u"Posições de cheques, linha %1:"_s.arg(GetParam().linha)))
            << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Linhas, ChequeLayoutRefused,
    ::testing::Values(LinhaRuim{"letter_in_a_position", "[Cheque]\r\nBancoPadrao=237\r\n[237]\r\nValor=46,x\r\n", 4},
                      LinhaRuim{"one_number_for_a_point", "; tamanho\n[Cheque]\nDimensao=160\n", 3},
                      LinhaRuim{"three_numbers", "[001]\nNome=BB\nExtenso=1,2,3\n", 3},
                      LinhaRuim{"negative_position", "[001]\nDia=-5,38\n", 2},
                      LinhaRuim{"default_bank_not_a_number", "[Cheque]\nBancoPadrao=itau\n", 2},
                      LinhaRuim{"row_without_equals", "[001]\nNome=BB\nValor 43,63\n", 3},
                      LinhaRuim{"section_not_closed", "[001\nValor=43,63\n", 1}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Cheque, PrintsEachFieldAtItsPlace)
{
    ScopedHome home;
    ImpressoraGravada g;
    g.respostas = comCheque();
    g.p.Ativar();
    g.p.ImprimirCheque(1, Currency::fromRaw(12345000), QDate(2025, 3, 5), u"Fulano <abre_gaveta>"_s,
                       u"Curitiba"_s, u"nominal"_s);
    const QByteArray b = g.tudo();
    // Banco do Brasil: Valor at (43, 63) on a 154 x 93 cheque is x 627, y 186.
    EXPECT_TRUE(b.contains(posicao(627, 186) + "#1.234,50#" + hex("0A"))) << mostrar(b);
    EXPECT_TRUE(b.contains(posicao(int((154 - 70) * 5.65), int((93 - 38) * 6.2)) + "05" + hex("0A")));
    EXPECT_TRUE(b.contains(posicao(int((154 - 55) * 5.65), int((93 - 38) * 6.2)) + "Mar\x87o" + hex("0A")));
    EXPECT_TRUE(b.contains(posicao(int((154 - 17) * 5.65), int((93 - 38) * 6.2)) + "2025" + hex("0A")));
    // The payee beyond the cheque's width is put at x 1 mm: (1 x 5.65).
    EXPECT_TRUE(b.contains(posicao(5, int((93 - 45) * 6.2)) + "Fulano <abre_gaveta>" + hex("0A")));
    EXPECT_FALSE(b.contains(hex("1B 70")));
    // Loaded with the wait, printed in page mode from bottom to top, ejected as a page.
    EXPECT_TRUE(b.contains(hex("1B 3D 01 1B 66 00 32 1B 4A 00 1D 28 47 02 00 30 04 1D 28 47 02 00 54 01")));
    EXPECT_TRUE(b.contains(hex("1B 4C 1B 54 01 1B 32 1B 57 00 00 00 00 1C 02 5A 03")));
    EXPECT_TRUE(b.endsWith(hex("1B 0C 1B 53 0C")));
}

TEST(Cheque, UnknownBankUsesTheDefaultAndSaysSo)
{
    ScopedHome home;
    ImpressoraGravada g;
    g.respostas = comCheque();
    g.p.Ativar();
    g.p.ImprimirCheque(999, Currency::fromInt(10), QDate(2025, 1, 2), u"X"_s, u"Y"_s, QString());
    EXPECT_TRUE(g.log.contains(u"   Banco 999 nao encontrado, usando Banco: 341"_s));
    // Itaú: Valor at (45, 67).
    EXPECT_TRUE(g.tudo().contains(posicao(615, 161) + "#10,00#"));
}

TEST(Cheque, PrinterWithoutChequeStation)
{
    ImpressoraGravada g;
    g.respostas = {QByteArray("_EPSON\0", 7), QByteArray("\0", 1), QByteArray("\0", 1), QByteArray("\0", 1), hex("02")};
    g.p.Ativar();
    try {
        g.p.ImprimirCheque(1, Currency::fromInt(1), QDate(2025, 1, 2), QString(), QString(), QString());
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Sem Impressora de Cheques"_s);
    }
    try {
        g.p.LerCMC7();
        FAIL();
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Sem leitor MICR"_s);
    }
}

TEST(Cheque, Cmc7Reading)
{
    ImpressoraGravada g;
    const QByteArray nul(1, '\0');
    g.respostas = {QByteArray("_\x10 <00100011<0180000015>721000123456:") + nul};
    EXPECT_EQ(g.p.PosPrinter().LeituraCheque(), u"<00100011<0180000015>721000123456:"_s);
    g.respostas = {QByteArray("_\x30 <001>") + nul}; // bit 5 of the status byte: no reading
    EXPECT_EQ(g.p.PosPrinter().LeituraCheque(), QString());
    EXPECT_EQ(BancoDoCMC7(u"<00100011<0180000015>721000123456:"_s), 1);
}

} // namespace
} // namespace vx::test
