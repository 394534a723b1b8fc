// The description and manufacturer fields of the order screen's entry row
// and what F9 brings into the order from the indication lists, driven by
// keys on the offscreen platform. Both engines.

#include "tests/sales/orders/OrderScreenFixture.h"

#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_LisPres.h"
#include "sales/orders/recording/ArquivosDoPedido.h"

#include "core/shell/ImpressaoDeTexto.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace vx::test {
namespace {

class OrderSearchFieldsScreenTest : public OrderScreenFixture
{
protected:
    // F9 in the description field over the suggestions file `linhas`, the
    // indication lists left as they are.
    void importar(sales::TForm_Vendas &t, const char *linhas)
    {
        {
            QFile f(registers::ListasDeIndicacao::ArquivoDeSugestoes(1));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(linhas);
        }
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<registers::TF_LisPres *>(w);
            ASSERT_NE(d, nullptr) << "the indication lists";
            d->reject();
        });
        t.DBEdit187->setFocus();
        QTest::keyClick(t.DBEdit187, Qt::Key_F9);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
};

// Each line of the suggestions file names its product by code and company:
// a code its company does not have brings nothing (not the same code of
// another company), and the lines after it still come in, each with its
// quantity and its list.
TEST_P(OrderSearchFieldsScreenTest, ASuggestedLineTakesOnlyTheProductOfItsCompany)
{
    contexto.direitos =
        shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"ListadeIndicao1"_s});
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(importar(t, "00000014 002 0003,0000 000007 002\r\n"
                                        "00000099 001 0001,0000\r\n"
                                        "00000012 001 0002,0000 000009 001\r\n"));
    ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a line without its product says nothing";
    const sales::pedidos::ItemDoPedido &arroz = t.Pedido().item(0);
    EXPECT_EQ(arroz.cditem_iv, 12);
    EXPECT_EQ(arroz.empitem, 1);
    EXPECT_EQ(arroz.qtdeSol_iv, sales::pedidos::Decimal::fromInt(2));
    EXPECT_EQ(arroz.nrlista, 9);
    EXPECT_EQ(arroz.emplista, 1);
    tela.reset();
    sales::pedidos::ArquivosDoPedido(1).ApagarItens();
}

// Clicked into while it shows the row being typed, the description or the
// manufacturer field gives that row up (its text stays, to be searched):
// the quantity typed next posts nothing.
TEST_P(OrderSearchFieldsScreenTest, EnteringAFieldThatShowsTheRowGivesTheRowUp)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'CAMIL' WHERE CDITEM = 14"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                 {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendasVerfabricante1"_s});
    sales::TForm_Vendas &t = abrir();
    struct Caso
    {
        const char *campo;
        const char *texto; // as the field shows the row
    };
    for (const Caso &c : {Caso{"DBEdit187", "FEIJAO"}, Caso{"Edit2", "CAMIL"}}) {
        SCOPED_TRACE(c.campo);
        auto *campo = t.findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        clicarNoCodigo();
        digitar(u"14"_s);
        ASSERT_EQ(focado(), u"DBEdit190"_s);
        ASSERT_EQ(campo->text(), QString::fromLatin1(c.texto));
        QTest::mouseClick(campo, Qt::LeftButton);
        ASSERT_EQ(focado(), QString::fromLatin1(c.campo)) << "a click puts the focus in the field";
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.texto)) << "the text stays";
        QTest::mouseClick(t.DBEdit190, Qt::LeftButton);
        digitar(u"2"_s);
        digitar(u"7"_s);
        EXPECT_EQ(t.Pedido().quantidade(), 0) << "the row was given up";
    }
}

// A user reaches both searches with the mouse: a click in the field, the
// text, Enter. The manufacturer field is emptied once its results show.
TEST_P(OrderSearchFieldsScreenTest, BothSearchesFromAClickInTheirField)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'CAMIL' WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrir();
    struct Caso
    {
        const char *campo, *texto;
        bool esvaziado;
    };
    for (const Caso &c : {Caso{"Edit2", "cam", true}, Caso{"DBEdit187", "feij", false}}) {
        SCOPED_TRACE(c.campo);
        auto *campo = t.findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        clicarNoCodigo();
        QTest::mouseClick(campo, Qt::LeftButton);
        ASSERT_EQ(focado(), QString::fromLatin1(c.campo));
        digitar(QString::fromLatin1(c.texto));
        ASSERT_TRUE(t.EmPesquisa()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(focado(), u"dbgven"_s);
        ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
        EXPECT_EQ(t.dbgven->model()->index(0, 0).data().toInt(), 14);
        EXPECT_EQ(campo->text().isEmpty(), c.esvaziado);
        QTest::keyClick(t.dbgven, Qt::Key_Escape);
    }
}

// A row whose item has no description, entered empty, takes what is typed
// into the description field when the field is left; the manufacturer
// field likewise gives the row its manufacturer.
TEST_P(OrderSearchFieldsScreenTest, LeavingAnEmptyFieldOfTheRowCopiesWhatWasTyped)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM) VALUES (77, 1, '', 5, 0, 4, 3, 'S', 'S', 3, '000', 'UN', 1)"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                 {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendasVerfabricante1"_s});
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"77"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    ASSERT_TRUE(t.DBEdit187->text().trimmed().isEmpty());
    ASSERT_TRUE(t.Edit2->text().trimmed().isEmpty());
    QTest::mouseClick(t.DBEdit187, Qt::LeftButton);
    ASSERT_EQ(focado(), u"DBEdit187"_s);
    QTest::keyClicks(t.DBEdit187, u"SACO AVULSO"_s);
    QTest::mouseClick(t.Edit2, Qt::LeftButton);
    ASSERT_EQ(focado(), u"Edit2"_s);
    QTest::keyClicks(t.Edit2, u"SEM MARCA"_s);
    QTest::mouseClick(t.DBEdit190, Qt::LeftButton);
    digitar(u"1"_s);
    digitar(u"5"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 77);
    EXPECT_EQ(t.Pedido().item(0).deitem_iv, u"SACO AVULSO"_s);
    EXPECT_EQ(t.Pedido().item(0).marca_iv, u"SEM MARCA"_s);
}

// On the smallest screen the shops use, maximised, each title of the grid
// and of the entry row fits its column, on both faces of the grid: none
// runs into the next one.
TEST_P(OrderSearchFieldsScreenTest, EachTitleFitsItsColumnInBothFacesOfTheGrid)
{
    QScreen *monitor = testScreen(1366, 768);
    ASSERT_NE(monitor, nullptr) << "no test screen of that size";
    contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
    sales::TForm_Vendas &t = abrir([monitor](sales::TForm_Vendas &v) {
        v.setScreen(monitor);
        v.AjustaFormATela(monitor->size());
    });
    t.move(monitor->availableGeometry().topLeft());
    t.showMaximized();
    QApplication::processEvents();
    const auto cabem = [&t](const char *face) {
        SCOPED_TRACE(face);
        const QHeaderView *h = t.dbgven->horizontalHeader();
        const QAbstractItemModel *m = t.dbgven->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            EXPECT_LE(h->fontMetrics().horizontalAdvance(titulo), h->sectionSize(c))
                << "the grid's title " << titulo.toStdString() << " in " << h->sectionSize(c) << " px";
        }
        for (const char *nome : {"Panel10", "Panel9", "Panel7", "Panel8"}) {
            const auto *l = t.findChild<QLabel *>(QString::fromLatin1(nome));
            ASSERT_NE(l, nullptr) << nome;
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                << "the title " << nome << " " << l->text().toStdString();
        }
        if (const QByteArray png = qgetenv("VX_TITULOS_PNG"); !png.isEmpty())
            t.grab().save(QString::fromLocal8Bit(png) + QString::fromLatin1(face) + u".png"_s);
    };
    clicarNoCodigo();
    for (const char *texto : {"12", "1", "9"})
        digitar(QString::fromLatin1(texto));
    QApplication::processEvents();
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    cabem("order");
    t.DBEdit187->setFocus();
    digitar(u" A"_s);
    QApplication::processEvents();
    ASSERT_TRUE(t.EmPesquisa());
    cabem("search");
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The footer's "Recuperar última impressão" sends the terminal's last text
// printout again, line by line, under its own caption; without one it says
// so. "Ref" shows the order's references with their delete button.
TEST_P(OrderSearchFieldsScreenTest, TheLastPrintoutAgainAndTheOrdersReferences)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                 {u"PedidodeVendasAlterarPreos1"_s, u"Recuperar última impressão"_s});
    sales::TForm_Vendas &t = abrir();
    QFile::remove(shell::ImpressaoMatricial::ArquivoUltimaImp());
    t.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não existe nenhuma última impressão registrada!"_s});
    EXPECT_TRUE(dialogos.impressoes.isEmpty());
    {
        QFile f(shell::ImpressaoMatricial::ArquivoUltimaImp());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PEDIDO 000123\r\nP\xE3o franc\xEAs  2,00\r\n\r\nTOTAL 9,00\r\n");
    }
    t.BitBtn2->click();
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    EXPECT_EQ(dialogos.impressoes.at(0),
              (QStringList{u"PEDIDO 000123"_s, u"Pão francês  2,00"_s, QString(), u"TOTAL 9,00"_s}));
    EXPECT_EQ(dialogos.titulos.value(0), u"Recuperar Impressão"_s);
    QFile::remove(shell::ImpressaoMatricial::ArquivoUltimaImp());

    bool visto = false;
    modais.expect([&visto](QWidget *w) {
        auto *d = qobject_cast<sales::TF_VeiculosOS *>(w);
        ASSERT_NE(d, nullptr) << "the references";
        visto = true;
        EXPECT_TRUE(d->windowTitle().startsWith(u"Referências do Pedido / Ordem de Serviço"_s))
            << d->windowTitle().toStdString();
        EXPECT_TRUE(d->SpeedButton1->isEnabled()) << "the delete button";
        d->reject();
    });
    t.SpeedButton9->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F4 in the manufacturer field reaches the discount value while the
// details of the row begun (an item without manufacturer) still show, and
// searches nothing, also over a text typed.
TEST_P(OrderSearchFieldsScreenTest, F4FromTheManufacturerWhileTheRowsDetailsShow)
{
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"12"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    ASSERT_TRUE(t.Panel1->isVisible());
    QTest::mouseClick(t.Edit2, Qt::LeftButton);
    ASSERT_EQ(focado(), u"Edit2"_s);
    ASSERT_TRUE(t.Panel1->isVisible()) << "the row begun stays";
    QTest::keyClicks(t.Edit2, u"cam"_s);
    QTest::keyClick(t.Edit2, Qt::Key_F4);
    EXPECT_EQ(focado(), u"DBEdit185"_s);
    EXPECT_FALSE(t.EmPesquisa());
}

// Esc in the description or the manufacturer field gives the row begun up
// and goes back to the item code, the text typed with it.
TEST_P(OrderSearchFieldsScreenTest, EscInASearchFieldGivesTheRowBegunUp)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM) VALUES (77, 1, '', 5, 0, 4, 3, 'S', 'S', 3, '000', 'UN', 1)"_s);
    sales::TForm_Vendas &t = abrir();
    for (QLineEdit *campo : {t.Edit2, t.DBEdit187}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        clicarNoCodigo();
        digitar(u"77"_s);
        ASSERT_EQ(focado(), u"DBEdit190"_s);
        ASSERT_TRUE(t.Panel1->isVisible());
        QTest::mouseClick(campo, Qt::LeftButton);
        ASSERT_EQ(focado(), campo->objectName());
        ASSERT_TRUE(t.Panel1->isVisible()) << "the row begun stays";
        QTest::keyClicks(campo, u"abc"_s);
        QTest::keyClick(campo, Qt::Key_Escape);
        EXPECT_EQ(focado(), u"DBEdit1"_s);
        EXPECT_FALSE(t.Panel1->isVisible()) << "the row was given up";
        EXPECT_TRUE(t.DBEdit1->text().isEmpty());
        EXPECT_TRUE(campo->text().isEmpty());
        EXPECT_EQ(t.Pedido().quantidade(), 0);
    }
}

// A row taken from the search results carries the manufacturer text the
// results give it: the manufacturer with the right to see it, " - "
// without; a row typed by its code has none without that right.
TEST_P(OrderSearchFieldsScreenTest, ARowTakenFromTheSearchCarriesTheManufacturerText)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'CAMIL' WHERE CDITEM = 14"_s);
    struct Caso
    {
        const char *nome;
        bool verFabricante, pelaPesquisa;
        const char *marca;
    };
    for (const Caso &c : {Caso{"search, with the right", true, true, "CAMIL"},
                          Caso{"search, without the right", false, true, " - "},
                          Caso{"code, with the right", true, false, "CAMIL"},
                          Caso{"code, without the right", false, false, ""}}) {
        SCOPED_TRACE(c.nome);
        QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
        if (c.verFabricante)
            direitos << u"PedidodeVendasVerfabricante1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        sales::TForm_Vendas &t = abrir();
        clicarNoCodigo();
        if (c.pelaPesquisa) {
            QTest::mouseClick(t.Edit2, Qt::LeftButton);
            digitar(u"cam"_s);
            ASSERT_TRUE(t.EmPesquisa()) << caixas.texts().join(u" | "_s).toStdString();
            ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
            QTest::keyClick(t.dbgven, Qt::Key_Return);
        } else {
            digitar(u"14"_s);
        }
        ASSERT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u" | "_s).toStdString();
        digitar(u"1"_s);
        ASSERT_EQ(focado(), u"DBEdit191"_s);
        QTest::keyClick(t.DBEdit191, Qt::Key_Return);
        ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(t.Pedido().item(0).marca_iv, QString::fromLatin1(c.marca));
        EXPECT_EQ(t.dbgven->model()->index(0, 3).data().toString(), QString::fromLatin1(c.marca));
        // The next case starts on an empty order, not on this one restored.
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
}

VX_DB_TEST_SUITE(OrderSearchFieldsScreenTest);

} // namespace
} // namespace vx::test
