// Cheques on an ESC/POS printer with a cheque station, read whole: what
// each operation sends, transmission by transmission, for every bank
// layout the program ships.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/TestEnv.h"

#include "core/util/Currency.h"
#include "core/util/Numbers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

QByteArray pos(int x, int y) { return hex("1B 24") + LE2(x) + hex("1D 24") + LE2(y); }

// Page mode for a cheque: bottom to top, 540 x 858 dots from 0,0, default spacing.
const QByteArray InicioDaPagina = hex("1B 4C 1B 54 01 1B 32 1B 57 00 00 00 00 1C 02 5A 03");
const QByteArray FimDaPagina = hex("1B 0C 1B 53 0C");
const QByteArray Aguarda5 = hex("1B 3D 01 1B 66 00 32 1B 4A 00");
const QByteArray Carrega = hex("1D 28 47 02 00 30 04 1D 28 47 02 00 54 01");
const QByteArray LeCmc7 = hex("1B 3D 01 1B 66 00 00 1B 4A 00 1C 28 66 08 00 00 FF 01 01 02 01 03 00 1C 61 30 01");

// An Epson TM-H6000 with a cheque station and a MICR reader, waiting for a
// cheque that is already at the top of form.
QHash<QByteArray, QByteArray> estacaoDeCheque()
{
    return {{hex("1D 49 42"), QByteArray("_EPSON\0", 7)},
            {hex("1D 49 32"), hex("0A")},
            {hex("10 04 01"), hex("16")},
            {hex("10 04 02"), hex("12")},
            {hex("10 04 04"), hex("12")},
            {hex("10 04 05"), hex("0C")}, // slip in, waiting, top of form
            {hex("10 04 08 01"), hex("0C")},
            {hex("1C 62"), QByteArray("_\x10 <23733412< 0180000015>721000123456:\0", 42)}};
}

// Asks the capabilities once, so that what follows is the operation alone.
void preparar(ImpressoraGravada &g)
{
    g.respondePor = estacaoDeCheque();
    g.p.Ativar();
    g.p.Inicializada = true;
    ASSERT_EQ(g.p.TemCheque(), 1);
    ASSERT_EQ(g.p.TemMICR(), 1);
    g.enviado.clear();
    g.log.clear();
}

TEST(ChequeBytes, EveryFieldOfABradescoChequeWhole)
{
    ScopedHome home;
    ImpressoraGravada g;
    preparar(g);
    g.p.ImprimirCheque(237, Currency::fromRaw(1234567800), QDate(2025, 12, 31), u"Fulano de Tal"_s,
                       u"São Paulo"_s, u"Ref <n>1"_s);
    // Bradesco on a 154 x 93 cheque: x = (154 - field x, at least 1) x 5.65
    // and y = (93 - field y, at least 1) x 6.2, both cut to whole dots.
    const QByteArray pagina =
        InicioDaPagina + pos(610, 161) + "#123.456,78#" + hex("0A") + pos(22, 217) +
        "#Cento e Vinte e Tres Mil, Quatrocentos e Cinquenta e Seis Reais, e  Setenta e Oito Centavos.#" + hex("0A") + pos(5, 297) + "Fulano de Tal" + hex("0A") + pos(276, 341) + "S\xC6o Paulo" + hex("0A") +
        pos(491, 341) + "31" + hex("0A") + pos(559, 341) + "Dezembro" + hex("0A") + pos(774, 341) + "2025" + hex("0A") +
        pos(5, 489) + "Ref <n>1" + hex("0A") + FimDaPagina;
    EXPECT_EQ(emHex(g.enviado), emHex({Aguarda5 + Carrega, pagina}));
    EXPECT_EQ(g.log.first(), u"ImprimirCheque( 237, 123.456,78, 31/12/2025, Fulano de Tal, São Paulo, Ref <n>1, "
                             u"NaoLerCMC7, 5 )"_s);
    EXPECT_FALSE(g.log.join(u'\n').contains(u"nao encontrado"_s));
}

TEST(ChequeBytes, TheBankOfTheCmc7LineTakesThePlaceOfTheOneGiven)
{
    ScopedHome home;
    ImpressoraGravada g;
    preparar(g);
    QList<TVIVoPosOperacaoCheque> vistos;
    g.p.OnAguardarCheque = [&](const TVIVoPosPrinterStatus &, TVIVoPosOperacaoCheque op, bool &) { vistos << op; };
    g.p.ImprimirCheque(1, Currency::fromInt(7), QDate(2025, 3, 5), u"F"_s, u"C"_s, QString(), true, 5);
    const QList<QByteArray> status{hex("10 04 01"), hex("10 04 02"), hex("10 04 04"), hex("10 04 05"),
                                   hex("10 04 08 01")};
    // Bradesco's places, not Banco do Brasil's.
    const QByteArray pagina = InicioDaPagina + pos(610, 161) + "#7,00#" + hex("0A") + pos(22, 217) + "#Sete Reais.#" +
                              hex("0A") + pos(5, 297) + "F" + hex("0A") + pos(276, 341) + "C" + hex("0A") +
                              pos(491, 341) + "05" + hex("0A") + pos(559, 341) + "Mar\x87o" + hex("0A") +
                              pos(774, 341) + "2025" + hex("0A") + pos(5, 489) + hex("0A") + FimDaPagina;
    EXPECT_EQ(emHex(g.enviado), emHex(QList<QByteArray>{LeCmc7 + Carrega} + status +
                                      QList<QByteArray>{hex("1C 62"), pagina}));
    EXPECT_EQ(vistos, QList<TVIVoPosOperacaoCheque>{TVIVoPosOperacaoCheque::agcConcluido});
    EXPECT_TRUE(g.log.contains(u"GetLeituraCheque"_s));
    EXPECT_TRUE(g.log.contains(u"   Usando CodBanco 237, lido do CMC7"_s));
}

// A cheque whose amount cannot be written in words is not a cheque: it is
// refused before the printer is asked to load it.
TEST(ChequeBytes, AnAmountTheWordsCannotSayIsRefusedBeforeAnythingIsSent)
{
    ScopedHome home;
    ImpressoraGravada g;
    preparar(g);
    try {
        g.p.ImprimirCheque(237, Currency::fromRaw(12345678900), QDate(2025, 12, 31), u"F"_s, u"C"_s, QString());
        FAIL() << "a cheque of 1.234.567,89 was printed without its amount in words";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), ValorPorExtensoForaDoIntervalo());
    }
    EXPECT_TRUE(g.enviado.isEmpty()) << mostrar(g.tudo());
    // The largest amount the words reach still prints.
    g.p.ImprimirCheque(237, Currency::fromRaw(9999999900), QDate(2025, 12, 31), u"F"_s, u"C"_s, QString());
    ASSERT_EQ(g.enviado.size(), 2);
    EXPECT_TRUE(g.enviado[1].contains(
        "#Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e  Noventa e Nove Centavos.#"));
}

TEST(ChequeBytes, AHandlerThatEjectsWhileWaitingCancels)
{
    ScopedHome home;
    ImpressoraGravada g;
    preparar(g);
    // Waiting for the cheque, which is not yet at the top of form.
    g.respondePor.insert(hex("10 04 05"), hex("2C"));
    g.respondePor.insert(hex("10 04 08 01"), hex("2C"));
    QList<TVIVoPosOperacaoCheque> vistos;
    g.p.OnAguardarCheque = [&](const TVIVoPosPrinterStatus &s, TVIVoPosOperacaoCheque op, bool &) {
        EXPECT_TRUE(s.contem(stAguardandoSlip));
        vistos << op;
        if (op == TVIVoPosOperacaoCheque::agcSleep)
            g.p.EjetarCheque();
    };
    g.p.ImprimirCheque(237, Currency::fromInt(7), QDate(2025, 3, 5), u"F"_s, u"C"_s, QString(), true, 5);
    using O = TVIVoPosOperacaoCheque;
    EXPECT_EQ(vistos, (QList<O>{O::agcImpressao, O::agcSleep, O::agcCancelado}));
    const QByteArray ejeta = hex("10 05 03 18 1B 53 1C 61 32 0C");
    EXPECT_EQ(emHex(g.enviado), emHex({LeCmc7 + Carrega, hex("10 04 01"), hex("10 04 02"), hex("10 04 04"),
                                       hex("10 04 05"), hex("10 04 08 01"), ejeta, ejeta}));
    // A new cheque waits again: the cancel is not left behind.
    g.enviado.clear();
    vistos.clear();
    g.respondePor.insert(hex("10 04 05"), hex("0C"));
    g.respondePor.insert(hex("10 04 08 01"), hex("0C"));
    g.p.OnAguardarCheque = [&](const TVIVoPosPrinterStatus &, TVIVoPosOperacaoCheque op, bool &) { vistos << op; };
    g.p.ImprimirCheque(237, Currency::fromInt(7), QDate(2025, 3, 5), u"F"_s, u"C"_s, QString(), true, 5);
    EXPECT_EQ(vistos, QList<O>{O::agcConcluido});
    EXPECT_TRUE(g.tudo().contains(InicioDaPagina));
}

// The cheque reaches the top of form while the component waits: the handler
// hears the operation, ten naps of the half second, then the end, and the
// status is read again after the naps.
TEST(ChequeBytes, AWaitOfHalfASecondReadsTheStatusAgainAndPrints)
{
    ScopedHome home;
    ImpressoraGravada g;
    preparar(g);
    g.respondePor.insert(hex("10 04 05"), hex("2C"));
    g.respondePor.insert(hex("10 04 08 01"), hex("2C"));
    using O = TVIVoPosOperacaoCheque;
    QList<O> vistos;
    QList<bool> noTopo;
    g.p.OnAguardarCheque = [&](const TVIVoPosPrinterStatus &s, O op, bool &) {
        vistos << op;
        noTopo << s.contem(stTOF);
        if (vistos.count(O::agcSleep) == 10) {
            g.respondePor.insert(hex("10 04 05"), hex("0C"));
            g.respondePor.insert(hex("10 04 08 01"), hex("0C"));
        }
    };
    g.p.ImprimirCheque(237, Currency::fromInt(7), QDate(2025, 3, 5), u"F"_s, u"C"_s, QString(), true, 5);
    EXPECT_EQ(vistos, QList<O>{O::agcImpressao} + QList<O>(10, O::agcSleep) + QList<O>{O::agcConcluido});
    EXPECT_EQ(noTopo, QList<bool>(11, false) + QList<bool>{true});
    const QList<QByteArray> status{hex("10 04 01"), hex("10 04 02"), hex("10 04 04"), hex("10 04 05"),
                                   hex("10 04 08 01")};
    ASSERT_EQ(g.enviado.size(), 13) << mostrar(g.tudo());
    EXPECT_EQ(emHex(g.enviado.mid(0, 11)), emHex(QList<QByteArray>{LeCmc7 + Carrega} + status + status));
    EXPECT_EQ(mostrar(g.enviado[11]), mostrar(hex("1C 62")));
    EXPECT_TRUE(g.enviado[12].startsWith(InicioDaPagina + pos(610, 161) + "#7,00#"));
}

TEST(ChequeBytes, NoChequeWaitingEndsWithoutPrinting)
{
    ScopedHome home;
    ImpressoraGravada g;
    preparar(g);
    // Neither the slip nor the reader waits for a cheque.
    g.respondePor.insert(hex("10 04 05"), hex("04"));
    g.respondePor.insert(hex("10 04 08 01"), hex("04"));
    g.p.ImprimirCheque(1, Currency::fromInt(7), QDate(2025, 3, 5), u"F"_s, u"C"_s, QString(), true, 5);
    ASSERT_FALSE(g.enviado.isEmpty());
    EXPECT_EQ(mostrar(g.enviado.first()), mostrar(LeCmc7 + Carrega));
    EXPECT_FALSE(g.tudo().contains(InicioDaPagina));
}

TEST(ChequeBytes, AWriteOnlyPortPrintsWithoutAsking)
{
    ScopedHome home;
    ImpressoraGravada g(M::ppEscPosEpson, u"LPT1"_s);
    g.p.Ativar();
    g.p.Inicializada = true;
    EXPECT_EQ(g.p.TemCheque(), -1);
    // The reading is asked for, but this port cannot give it: the bank given holds.
    g.p.ImprimirCheque(1, Currency::fromInt(7), QDate(2025, 3, 5), u"F"_s, u"C"_s, QString(), true, 2);
    ASSERT_EQ(g.enviado.size(), 2);
    EXPECT_EQ(mostrar(g.enviado[0]), mostrar(hex("1B 3D 01 1B 66 00 14 1B 4A 00") + Carrega));
    // Banco do Brasil: Valor at 43,63.
    EXPECT_TRUE(g.enviado[1].startsWith(InicioDaPagina + pos(627, 186) + "#7,00#"));
}

struct Layout
{
    int banco;
    const char *nome;
    QPoint valor, extenso, favorecido, cidade, dia, mes, ano, complemento;
};

// The nine layouts the program ships, as the banks' cheques lay them out.
const std::vector<Layout> &layoutsEmbutidos()
{
    static const std::vector<Layout> l{
        {1, "BANCO DO BRASIL", {43, 63}, {145, 60}, {165, 45}, {100, 38}, {70, 38}, {55, 38}, {17, 38}, {165, 10}},
        {33, "SANTANDER", {50, 65}, {145, 58}, {165, 47}, {95, 40}, {60, 40}, {45, 40}, {14, 40}, {165, 12}},
        {104, "CAIXA", {45, 68}, {148, 60}, {165, 48}, {103, 38}, {67, 38}, {53, 38}, {14, 38}, {165, 12}},
        {237, "BRADESCO", {46, 67}, {150, 58}, {165, 45}, {105, 38}, {67, 38}, {55, 38}, {17, 38}, {165, 14}},
        {341, "ITAU UNIBANCO", {45, 67}, {150, 60}, {165, 47}, {95, 40}, {60, 40}, {50, 40}, {18, 40}, {165, 10}},
        {389, "MERCANTIL", {45, 65}, {150, 60}, {165, 45}, {113, 38}, {56, 38}, {45, 38}, {13, 38}, {165, 12}},
        {399, "HSBC", {45, 68}, {145, 60}, {165, 47}, {90, 40}, {60, 40}, {50, 40}, {17, 40}, {165, 10}},
        {748, "SICREDI", {45, 67}, {155, 60}, {165, 48}, {100, 41}, {70, 41}, {57, 41}, {20, 41}, {165, 13}},
        {756, "SICOOB", {43, 65}, {145, 60}, {165, 50}, {105, 42}, {67, 42}, {55, 42}, {23, 42}, {165, 15}},
    };
    return l;
}

QByteArray campo(QPoint p, const QByteArray &texto)
{
    const int x = int(qMax(154 - p.x(), 1) * 5.65);
    const int y = int(qMax(93 - p.y(), 1) * 6.2);
    return pos(x, y) + texto + hex("0A");
}

TEST(ChequeBytes, EveryShippedLayoutPlacesEveryField)
{
    ScopedHome home;
    for (const Layout &l : layoutsEmbutidos()) {
        ImpressoraGravada g;
        preparar(g);
        g.p.ImprimirCheque(l.banco, Currency::fromInt(2), QDate(2024, 1, 9), u"Fav"_s, u"Cid"_s, u"Comp"_s);
        ASSERT_EQ(g.enviado.size(), 2) << l.nome;
        const QByteArray esperado = InicioDaPagina + campo(l.valor, "#2,00#") + campo(l.extenso, "#Dois Reais.#") +
                                    campo(l.favorecido, "Fav") + campo(l.cidade, "Cid") + campo(l.dia, "09") +
                                    campo(l.mes, "Janeiro") + campo(l.ano, "2024") + campo(l.complemento, "Comp") +
                                    FimDaPagina;
        EXPECT_EQ(mostrar(g.enviado[1]), mostrar(esperado)) << l.nome;
        const TVIVoPosCheque *c = g.p.PosCheques().FindPosCheque(l.banco, false);
        ASSERT_TRUE(c) << l.nome;
        EXPECT_EQ(c->Nome, QLatin1String(l.nome));
        EXPECT_FALSE(g.log.join(u'\n').contains(u"nao encontrado"_s)) << l.nome;
    }
}

// The shop's layouts file gives the cheque's size as well as the places:
// every field is placed from that size, not from the 154 x 93 the list
// starts with, and so is a single text once the layouts are read.
TEST(ChequeBytes, TheSizeOfTheLayoutsFilePlacesTheFields)
{
    ScopedHome home;
    {
        QFile f(home.path() + u"/VIVoPosCheque.ini"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Cheque]\r\nDimensao=171,83\r\nBancoPadrao=422\r\n[422]\r\nNome=SAFRA\r\nValor=40,61\r\n"
                "Extenso=100,52\r\nFavorecido=121,41\r\nCidade=92,34\r\nDia=61,34\r\nMes=46,34\r\nAno=21,34\r\n"
                "Complemento=162,11\r\n");
    }
    ImpressoraGravada g;
    preparar(g);
    // Before the layouts are read, a text is placed on a 154 x 93 cheque.
    g.p.ImprimirTextoCheque(100, 20, u"x"_s);
    ASSERT_EQ(g.enviado.size(), 2);
    EXPECT_EQ(mostrar(g.enviado[1]), mostrar(InicioDaPagina + pos(305, 452) + "x" + hex("0A") + FimDaPagina));
    g.enviado.clear();
    g.p.ImprimirCheque(422, Currency::fromInt(3), QDate(2024, 2, 7), u"Fav"_s, u"Cid"_s, u"Comp"_s);
    // x = (171 - field x) x 5.65 and y = (83 - field y) x 6.2, cut to whole dots.
    const QByteArray pagina = InicioDaPagina + pos(740, 136) + "#3,00#" + hex("0A") + pos(401, 192) +
                              "#Tres Reais.#" + hex("0A") + pos(282, 260) + "Fav" + hex("0A") + pos(446, 303) +
                              "Cid" + hex("0A") + pos(621, 303) + "07" + hex("0A") + pos(706, 303) + "Fevereiro" +
                              hex("0A") + pos(847, 303) + "2024" + hex("0A") + pos(50, 446) + "Comp" + hex("0A") +
                              FimDaPagina;
    EXPECT_EQ(emHex(g.enviado), emHex({Aguarda5 + Carrega, pagina}));
    g.enviado.clear();
    g.p.ImprimirTextoCheque(100, 21, u"x"_s);
    ASSERT_EQ(g.enviado.size(), 2);
    EXPECT_EQ(mostrar(g.enviado[1]), mostrar(InicioDaPagina + pos(401, 384) + "x" + hex("0A") + FimDaPagina));
}

TEST(ChequeBytes, EveryMonthByName)
{
    ScopedHome home;
    const char *const meses[] = {"Janeiro", "Fevereiro", "Mar\x87o", "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m) {
        ImpressoraGravada g;
        preparar(g);
        g.p.ImprimirCheque(341, Currency::fromInt(1), QDate(2026, m, 28), QString(), QString(), QString());
        // Itaú: Mes at 50,40.
        EXPECT_TRUE(g.tudo().contains(campo({50, 40}, meses[m - 1]))) << m;
    }
}

TEST(ChequeBytes, OneTextAtAPlace)
{
    ImpressoraGravada g;
    preparar(g);
    // A region of its own before: the cheque's page replaces it, and its
    // values stay in the settings afterwards.
    g.p.ConfigModoPagina = {300, 200, 10, 20, TVIVoPosDirecao::dirTopoParaBaixo, 30};
    g.p.ImprimirTextoCheque(100, 20, u"<n>Nominal"_s);
    EXPECT_EQ(g.p.ConfigModoPagina.Largura, 540);
    EXPECT_EQ(g.p.ConfigModoPagina.Altura, 858);
    EXPECT_EQ(g.p.ConfigModoPagina.Esquerda, 0);
    EXPECT_EQ(g.p.ConfigModoPagina.Topo, 0);
    EXPECT_EQ(g.p.ConfigModoPagina.Direcao, TVIVoPosDirecao::dirBaixoParaTopo);
    EXPECT_EQ(g.p.ConfigModoPagina.EspacoEntreLinhas, 0);
    EXPECT_EQ(emHex(g.enviado),
              emHex({Aguarda5 + Carrega, InicioDaPagina + pos(305, 452) + hex("1B 21 08") + "Nominal" + hex("0A") +
                                             FimDaPagina}));
    EXPECT_EQ(g.log.first(), u"ImprimirTextoCheque( 100, 20, <n>Nominal )"_s);
    // Waiting for the cheque first: the status is read before the text goes.
    g.enviado.clear();
    g.p.ImprimirTextoCheque(200, 100, u"x"_s, true, 1);
    EXPECT_EQ(emHex(g.enviado),
              emHex({hex("1B 3D 01 1B 66 00 0A 1B 4A 00") + Carrega, hex("10 04 01"), hex("10 04 02"),
                     hex("10 04 04"), hex("10 04 05"), hex("10 04 08 01"),
                     InicioDaPagina + pos(5, 6) + "x" + hex("0A") + FimDaPagina}));
}

TEST(ChequeBytes, ReadingTheCmc7AndEjecting)
{
    ImpressoraGravada g;
    preparar(g);
    EXPECT_EQ(g.p.LerCMC7(false), u"<23733412<0180000015>721000123456:"_s);
    EXPECT_EQ(emHex(g.enviado), emHex({LeCmc7, hex("1C 62")}));
    EXPECT_EQ(g.log.first(), u"LerCMC7"_s);
    EXPECT_TRUE(g.log.contains(u"GetLeituraCheque"_s));
    g.enviado.clear();
    g.log.clear();
    g.p.EjetarCheque();
    EXPECT_EQ(emHex(g.enviado), emHex({hex("10 05 03 18 1B 53 1C 61 32 0C")}));
    EXPECT_EQ(g.log, QStringList{u"EjetarCheque"_s} << u"EnviarStringDevice([DLE][ENQ][ETX][CAN][ESC]S[FS]a2[FF])"_s);

    ImpressoraGravada paralela(M::ppEscPosEpson, u"LPT1"_s);
    try {
        paralela.p.LerCMC7();
        FAIL() << "read from a parallel port";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Leitura de Informações não disponível na porta: dtParallel"_s);
    }
}

TEST(ChequeBytes, LayoutsWithoutFileOrResource)
{
    ScopedHome home;
    TVIVoPosCheques cheques(QString(), u"OutroRecurso"_s);
    try {
        cheques.Load();
        FAIL() << "layouts read from nothing";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Erro ao carregar Posições de Cheques"_s);
    }
    TVIVoPosCheques padrao;
    EXPECT_EQ(padrao.FileName(), home.path() + u"/VIVoPosCheque.ini"_s);
    EXPECT_EQ(padrao.ResourceName(), u"VIVoPosCheque"_s);
}

} // namespace
} // namespace vx::test
