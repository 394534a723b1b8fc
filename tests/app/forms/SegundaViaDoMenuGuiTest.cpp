// The order reprint of the main menu as a shop runs it: the terminal's print
// mode from its files, the print dialog driven, the paper at a network
// printer on 127.0.0.1 and the print counted in the order row.

#include "app/TF_Menu.h"
#include "app/forms/TImprimir.h"
#include "core/db/Session.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/RegistroDeImpressoras.h"
#include "core/util/VendrixHome.h"
#include "sales/orders/printouts/ImpressaoDoPedido.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "tests/app/forms/MenuFixture.h"
#include "tests/support/PrinterStandIn.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTest>

#include <vector>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class SegundaViaDoMenuGuiTest : public test::MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        porta = u"TCP:127.0.0.1:%1"_s.arg(impressora.porta());
        shell::RegistroDeImpressoras(db()).Inserir({0, porta, u"Balcão"_s, u"1"_s, u"S"_s});
        db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, APELIDO, CNPJEMP, ENDEMP, NUMEMP, BAIEMP, CIDEMP, ESTEMP, "
                     "DDDEMP, FONEMP, CONSULTARFONE) VALUES (1, 'LOJA CENTRO', 'CENTRO', '12345678000195', "
                     "'RUA XV DE NOVEMBRO', '100', 'CENTRO', 'CURITIBA', 'PR', '41', '33334444', 'N')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, FONECLI) "
                     "VALUES (55, 1, 'JOSE DA SILVA', 'RUA DAS PALMEIRAS', '50', 'BATEL', 'CURITIBA', 'PR', "
                     "'999887766')"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'ANA PAULA')"_s);
        db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (7, 'A VISTA')"_s);
        db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (1, 'Dinheiro', 'S')"_s);
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, EMISVEN_V, "
                     "PRZENT_V, TOTPRO_V, VDESC_V, TOTVEN_V, QTDIMPRES, TPENT, STATUS_V) VALUES (41, 1, 55, 1, 3, 7, "
                     "1, '2024-03-25 10:30:00', '2024-03-28 00:00:00', 71, 0, 71, 0, 'E', 'A')"_s);
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, DEITEM_IV, QTDESOL_IV, PRECPRA_IV, "
                     "PRECVEN_IV, UNDITEM_IV, MARCA_IV, ST, MP) VALUES (41, 1, 1, 10, 'MARTELO UNHA 27MM', 2, 35.5, "
                     "35.5, 'UN', 'TRAMONTINA', 'S', 'N')"_s);
    }

    void modo(const char *m)
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cfl.write(QByteArray(m) + "\r\n");
        QFile ini(VendrixHome::file(VendrixHome::programName() + u".ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(u"[CONFIG]\r\nModelo=1\r\nPorta=%1\r\nImprimirCondensado=0\r\n"_s.arg(porta).toLatin1());
    }

    // The dialog as a person answers it: the shop's printer picked, OK.
    void escolherAImpressora(QString *titulo)
    {
        modals().expect([this, titulo](QWidget *w) {
            auto *d = qobject_cast<app::forms::TImprimir *>(w);
            ASSERT_TRUE(d);
            *titulo = d->windowTitle();
            ASSERT_EQ(d->lb->count(), 1);
            d->lb->setCurrentRow(0);
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
    }

    // The text as the layout makes it for this order now; its control codes
    // reach the printer unchanged, in windows-1252, CR LF a line.
    QByteArray bytes80(bool desbloqueado)
    {
        const QStringList linhas = sales::impressos::LinhasDoPedido80(
            sales::impressos::LerPedidoGravado(db(), 41, 1),
            sales::impressos::AmbienteDoMenu(*m_menu, sales::impressos::Modo80), desbloqueado);
        return QStringEncoder("windows-1252").encode(shell::ImpressaoMatricial::TextoDoConteudo(linhas) + u"\r\n"_s);
    }

    int qtdimpres() { return db().scalar(u"SELECT QTDIMPRES FROM T_VENDAS WHERE NRVEN_V = 41"_s).toInt(); }

    test::PrinterStandIn impressora;
    QString porta;
};

TEST_F(SegundaViaDoMenuGuiTest, EightyColumnsReachThePrinterByteForByteAndCount)
{
    modo("MODO TEXTO 80 cols");
    const QByteArray esperado = bytes80(false);
    QString titulo;
    escolherAImpressora(&titulo);
    m_menu->Dialogos().SegundaViaPed(41, 1);
    EXPECT_EQ(titulo, u"Impressão Pedido Nº 41"_s);
    ASSERT_TRUE(impressora.aguardarFim());
    EXPECT_EQ(qtdimpres(), 1);
    EXPECT_EQ(impressora.tudo(), esperado);
    EXPECT_TRUE(esperado.contains("\x0ePEDIDO: 000041 - ENTREGAR\r\n"));
    EXPECT_TRUE(esperado.contains("\x12-  -  -"));
}

TEST_F(SegundaViaDoMenuGuiTest, FortyColumnsReachTheReceiptPrinterWithTheirMarksTranslatedAndCount)
{
    modo("MODO TEXTO 40 cols");
    QString titulo;
    escolherAImpressora(&titulo);
    m_menu->Dialogos().SegundaViaPed(-41, 1);
    EXPECT_EQ(titulo, u"Impressão Pedido Nº 41"_s);
    ASSERT_TRUE(impressora.aguardarFim());
    EXPECT_EQ(qtdimpres(), 1);
    const QByteArray b = impressora.tudo();
    for (const char *texto : {"DOCUMENTO NAO FISCAL", "PEDIDO: 0000041", "CLIENTE: JOSE DA SILVA",
                              "END.   : RUA DAS PALMEIRAS", "MARTELO UNHA 27MM", "PEDIDO 41 DESBLOQUEADO POR "})
        EXPECT_TRUE(b.contains(texto)) << texto << "\n" << b.constData();
    EXPECT_FALSE(b.contains('<')) << "a mark printed as text:\n" << b.constData();
}

// The print dialog by its keys: Esc cancels and nothing is counted nor sent,
// Enter with no printer chosen asks for one, the arrow and Enter print and
// count. The graphic mode prints and shows nothing; in 40 columns a
// failure is told in a box and nothing is counted.
TEST_F(SegundaViaDoMenuGuiTest, ThePrintDialogAnswersItsKeysAndTheOtherModesPrintNothing)
{
    modo("MODO TEXTO 80 cols");
    const auto pelasTeclas = [this](QString *titulo, const std::vector<int> &teclas) {
        modals().expect([titulo, teclas](QWidget *w) {
            auto *d = qobject_cast<app::forms::TImprimir *>(w);
            ASSERT_TRUE(d);
            *titulo = d->windowTitle();
            ASSERT_EQ(d->lb->count(), 1);
            d->lb->setFocus();
            for (const int tecla : teclas)
                QTest::keyClick(d->lb, Qt::Key(tecla));
            EXPECT_FALSE(d->isVisible()) << "the keys close the dialog";
            if (d->isVisible())
                d->reject();
        });
    };
    QString titulo;
    pelasTeclas(&titulo, {Qt::Key_Escape});
    m_menu->Dialogos().SegundaViaPed(41, 1);
    EXPECT_EQ(titulo, u"Impressão Pedido Nº 41"_s);
    EXPECT_EQ(qtdimpres(), 0) << "cancelled by Esc";

    titulo.clear();
    dialogs().answer(u"OK"_s);
    pelasTeclas(&titulo, {Qt::Key_Return});
    m_menu->Dialogos().SegundaViaPed(41, 1);
    EXPECT_EQ(titulo, u"Impressão Pedido Nº 41"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{u"Informar a Impressora!"_s});
    EXPECT_EQ(qtdimpres(), 0) << "no printer chosen";
    EXPECT_TRUE(impressora.tudo().isEmpty());

    pelasTeclas(&titulo, {Qt::Key_Down, Qt::Key_Return});
    m_menu->Dialogos().SegundaViaPed(41, 1);
    ASSERT_TRUE(impressora.aguardarFim());
    EXPECT_EQ(qtdimpres(), 1);
    EXPECT_TRUE(impressora.tudo().contains("\x0ePEDIDO: 000041 - ENTREGAR\r\n"));

    // No dialog, no box, no count: the guard fails the test on any window.
    modo("MODO GR\xc1""FICO");
    m_menu->Dialogos().SegundaViaPed(41, 1);
    processEvents(50);
    EXPECT_EQ(qtdimpres(), 1);
    EXPECT_EQ(dialogs().texts().size(), 1);

    modo("MODO TEXTO 40 cols");
    dialogs().answer(u"OK"_s);
    m_menu->Dialogos().SegundaViaPed(99, 1);
    EXPECT_EQ(dialogs().texts().size(), 2);
    EXPECT_EQ(dialogs().texts().value(1), u"O pedido 99 não foi encontrado."_s);
    EXPECT_EQ(qtdimpres(), 1);
}

// The 80-column marks of the other rows reach the printer as they are
// written: a raw material in italics, a row handed over at once in double
// strike, the unblocked line in double width.
TEST_F(SegundaViaDoMenuGuiTest, EightyColumnsOfEveryRowKindReachThePrinterByteForByte)
{
    modo("MODO TEXTO 80 cols");
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, DEITEM_IV, QTDESOL_IV, PRECPRA_IV, "
                 "PRECVEN_IV, UNDITEM_IV, MARCA_IV, ST, MP, ENTIMED_SN) VALUES (41, 1, 1, 21, 'DOBRADICA', 3, 15, 15, "
                 "'UN', 'PAPAIZ', 'S', 'S', 'N'), (41, 1, 1, 30, 'CIMENTO', 2, 32.9, 32.9, 'SC', 'VOTORAN', 'S', 'N', "
                 "'S')"_s);
    const QByteArray esperado = bytes80(true);
    QString titulo;
    escolherAImpressora(&titulo);
    m_menu->Dialogos().SegundaViaPed(-41, 1);
    ASSERT_TRUE(impressora.aguardarFim());
    EXPECT_EQ(impressora.tudo(), esperado);
    EXPECT_EQ(qtdimpres(), 1);
    for (const char *marca : {"\x1b" "4001  0000021", "0,00\x1b" "5\r\n", "\x1bG001  0000030", "65,80\x1bH\r\n",
                              "\x0ePEDIDO 41 DESBLOQUEADO POR "})
        EXPECT_TRUE(esperado.contains(marca)) << marca;
}

// A printer that cannot be reached: the dialog tells why and the order is
// not counted as printed, in either width.
TEST_F(SegundaViaDoMenuGuiTest, APrinterThatCannotBeReachedIsToldAndNotCounted)
{
    quint16 fechada = 0;
    {
        QTcpServer servidor;
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        fechada = servidor.serverPort();
    }
    shell::RegistroDeImpressoras registro(db());
    shell::ImpressoraCadastrada i = registro.DaEmpresa(1).value(0);
    ASSERT_EQ(i.local, porta);
    i.local = u"TCP:127.0.0.1:%1"_s.arg(fechada);
    registro.Alterar(i);
    for (const char *m : {"MODO TEXTO 80 cols", "MODO TEXTO 40 cols"}) {
        SCOPED_TRACE(m);
        modo(m);
        const qsizetype antes = dialogs().texts().size();
        dialogs().answer(u"OK"_s);
        QString titulo;
        escolherAImpressora(&titulo);
        m_menu->Dialogos().SegundaViaPed(41, 1);
        EXPECT_EQ(titulo, u"Impressão Pedido Nº 41"_s);
        EXPECT_EQ(dialogs().texts().size(), antes + 1) << "the failure is told";
        EXPECT_EQ(qtdimpres(), 0);
    }
}

} // namespace
