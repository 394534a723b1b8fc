// The product-label screen on the offscreen platform over both engines:
// additions by code, barcode and word, the handed-over JSON list, price
// tables, the Argox strips and dot-matrix labels, the report layouts and
// the component's labels through the port layer.

#include "tests/devices/forms/TelasFixture.h"
#include "tests/devices/DispositivoSerialFalso.h"

#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"
#include "devices/forms/TF_EtiqItens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using namespace vx::devices::forms;

class TelaDeEtiquetasTest : public TelasTest
{
protected:
    void SetUp() override
    {
        TelasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        contexto.sessao.matriz = 1;
        contexto.sessao.ibgematriz = 3550308;
        contexto.sessao.ibgeemplog = 3550308;
        Transaction tx(db());
        db().command(u"UPDATE T_EMP SET ATACADISTA = 'S' WHERE CDEMP = 1"_s);
        db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, ATIVO) VALUES (5, 'FRIOS', 'S'), (7, 'BEBIDAS', 'S')"_s);
        db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'PROMOCAO', 10, 'A'), "
                     "(2, 'DESCONTO', 10, 'D')"_s);
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, UNDVEN, MRCITEM, BARCODEIT, CDGRUIT) VALUES "
                     "(1, 1, 'QUEIJO MINAS TIROLEZ', 42.9, 38, 'KG', 'TIROLEZ', '7891234567895', 5), "
                     "(2, 1, 'QUEIJO PRATO', 39.9, 35, 'KG', '', '', 5), "
                     "(3, 1, 'REFRIGERANTE 2L', 8.5, 7.2, 'UN', 'COLA', '7890000000017', 7), "
                     "(4, 1, 'Queijo_ralado', 5, 4, 'UN', '', '', 7)"_s);
        tx.commit();
    }
    void digitarNome(TF_EtiqItens &f, const QString &texto)
    {
        QTest::keyClicks(f.edtNome, texto);
        QTest::keyClick(f.edtNome, Qt::Key_Return);
    }
    QStringList codigos(const TF_EtiqItens &f)
    {
        QStringList r;
        for (int i = 0; i < f.grade->rowCount(); ++i)
            r << f.grade->item(i, 0)->text();
        return r;
    }
    static QByteArray lerPorta(const QString &nome)
    {
        QFile f(VendrixHome::file(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What the layout's button sent to a file port, with no message shown.
    QByteArray trabalho(TF_EtiqItens &f, const QString &botao, const QString &porta)
    {
        QTest::mouseClick(f.Layouts.value(botao), Qt::LeftButton);
        EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u'\n').toStdString();
        return lerPorta(porta);
    }
    void copias(TF_EtiqItens &f, int linha, const QString &quant)
    {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.grade->setFocus();
        f.grade->setCurrentCell(linha, 4);
        QTest::keyClick(f.grade, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, f.grade);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, quant);
        QTest::keyClick(editor, Qt::Key_Return);
        processar();
    }
};

TEST_P(TelaDeEtiquetasTest, CodeBarcodeAndWordAddRows)
{
    TF_EtiqItens f(contexto);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    processar();
    f.edtNome->setFocus();
    digitarNome(f, u"1"_s);
    digitarNome(f, u"7890000000017"_s);
    EXPECT_EQ(codigos(f), (QStringList{u"0000001"_s, u"0000003"_s}));
    EXPECT_EQ(f.grade->item(1, 2)->text(), u"8,50"_s);
    EXPECT_EQ(f.grade->item(0, 4)->text(), u"1"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtNome);
    EXPECT_TRUE(f.edtNome->text().isEmpty());

    // A word searches the descriptions that begin with it, case ignored, a
    // typed "_" matching only itself; the results are appended.
    digitarNome(f, u"queijo"_s);
    EXPECT_EQ(codigos(f), (QStringList{u"0000001"_s, u"0000003"_s, u"0000001"_s, u"0000002"_s, u"0000004"_s}));
    // The manufacturer moves to the end of the description.
    EXPECT_EQ(f.grade->item(2, 1)->text(), u"QUEIJO MINAS  TIROLEZ"_s);
    // The search leaves the "Nome" box empty with the focus in it.
    EXPECT_EQ(QApplication::focusWidget(), f.edtNome);
    EXPECT_TRUE(f.edtNome->text().isEmpty());
    digitarNome(f, u"Queijo_"_s);
    EXPECT_EQ(f.grade->rowCount(), 6);
    digitarNome(f, u"Queijo%"_s);
    EXPECT_EQ(f.grade->rowCount(), 6);

    caixas.answer(u"OK"_s);
    digitarNome(f, u"999"_s);
    caixas.answer(u"OK"_s);
    digitarNome(f, u"7890000000000"_s);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Produto não encontrado!"_s, u"Produto não encontrado!"_s}));
    EXPECT_EQ(f.grade->rowCount(), 6);

    // The preview of the code typed in the product box.
    QTest::keyClicks(f.ed_produto, u"3"_s);
    QTest::keyClick(f.ed_produto, Qt::Key_Return);
    EXPECT_EQ(f.lbPreco->text(), u"8,50"_s);
    EXPECT_EQ(f.lbBarras->text(), u"7890000000017"_s);
    EXPECT_EQ(f.lbUnd->text(), u"UN"_s);

    f.grade->setCurrentCell(0, 0);
    QTest::keyClick(f.grade, Qt::Key_Delete);
    EXPECT_EQ(f.grade->rowCount(), 5);
    QTest::mouseClick(f.btLimpar, Qt::LeftButton);
    EXPECT_EQ(f.grade->rowCount(), 0);
}

// The "+" search by each filter: with the product and "Nome" boxes blank
// the result replaces the list, with a code typed it is appended; the
// product, name and manufacturer boxes are emptied after a search that
// finds, the group and supplier stay, and one that finds nothing leaves
// everything as it was.
TEST_P(TelaDeEtiquetasTest, SearchByGroupManufacturerSupplierAndCode)
{
    db().command(u"UPDATE T_ITENS SET CDFOR = 9 WHERE CDITEM = 1"_s);
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    digitarNome(f, u"2"_s);
    ASSERT_EQ(codigos(f), QStringList{u"0000002"_s});
    ASSERT_EQ(f.cbGrupo->itemText(1), u"BEBIDAS"_s);
    f.cbGrupo->setCurrentIndex(1);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(codigos(f), (QStringList{u"0000004"_s, u"0000003"_s})) << "the group's products replace the list";
    EXPECT_EQ(f.cbGrupo->currentIndex(), 1);

    QTest::keyClicks(f.edFabricante, u"co"_s);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(codigos(f), QStringList{u"0000003"_s}) << "group and manufacturer together";
    EXPECT_TRUE(f.edFabricante->text().isEmpty());

    f.cbGrupo->setCurrentIndex(0);
    QTest::keyClicks(f.ed_produto, u"2"_s);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(codigos(f), (QStringList{u"0000003"_s, u"0000002"_s})) << "a typed code appends";
    EXPECT_TRUE(f.ed_produto->text().isEmpty());
    EXPECT_TRUE(f.lbPreco->text().isEmpty());

    QTest::keyClicks(f.edFornecedor, u"9"_s);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(codigos(f), QStringList{u"0000001"_s}) << "the supplier's product replaces the list";
    EXPECT_EQ(f.edFornecedor->text(), u"9"_s);

    // Nothing found: no message, the list and the boxes as they were.
    QTest::keyClicks(f.edFabricante, u"NENHUM"_s);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(codigos(f), QStringList{u"0000001"_s});
    EXPECT_EQ(f.edFabricante->text(), u"NENHUM"_s);
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

// Enter moves to the next control from every box but "Nome", which keeps
// the focus to take the next code.
TEST_P(TelaDeEtiquetasTest, EnterMovesOnFromEveryBox)
{
    TF_EtiqItens f(contexto);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    processar();
    for (QLineEdit *e : {f.ed_produto, f.edFabricante, f.edFornecedor, f.edValidade, f.edExtra, f.edTemperatura,
                         f.edMargemEsquerda, f.edVelocidade, f.edAvanco}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), e);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), e);
        EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    }
    f.edtNome->setFocus();
    QTest::keyClick(f.edtNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.edtNome);
}

// The price preview reads the company chosen in "Emp. Cad:", not the
// logged one; "Atacado" shows only for a wholesaler, and hidden it prices
// from nothing but the retail price.
TEST_P(TelaDeEtiquetasTest, PreviewOfTheChosenCompanyAndWholesaleOnlyForWholesalers)
{
    db().command(u"UPDATE T_EMP SET ATACADISTA = 'N' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CNPJEMP) VALUES (2, 'FILIAL', '12345678000276')"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, UNDVEN, BARCODEIT) VALUES "
                 "(5, 2, 'QUEIJO COLONIAL', 51.3, 44, 'PC', '7890000000024')"_s);
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    EXPECT_TRUE(f.chkAtacado->isHidden());
    ASSERT_EQ(f.cbEmpCad->count(), 2);
    EXPECT_EQ(f.cbEmpCad->itemText(0), u"1"_s);
    EXPECT_EQ(f.cbEmpCad->currentIndex(), 0);
    QTest::keyClicks(f.ed_produto, u"5"_s);
    QTest::keyClick(f.ed_produto, Qt::Key_Return);
    EXPECT_TRUE(f.lbPreco->text().isEmpty()) << "not a product of company 1";
    f.cbEmpCad->setCurrentIndex(1);
    f.ed_produto->setFocus();
    QTest::keyClick(f.ed_produto, Qt::Key_Return);
    EXPECT_EQ(f.lbPreco->text(), u"51,30"_s);
    EXPECT_EQ(f.lbUnd->text(), u"PC"_s);
    EXPECT_EQ(f.lbBarras->text(), u"7890000000024"_s);

    f.chkAtacado->setChecked(true);
    f.cbTabela->setCurrentIndex(1);
    f.ed_produto->clear();
    f.cbGrupo->setCurrentIndex(f.cbGrupo->findText(u"FRIOS"_s));
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(codigos(f), (QStringList{u"0000001"_s, u"0000002"_s}));
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"47,19"_s) << "42,90 x 1,1: the retail price";
}

TEST_P(TelaDeEtiquetasTest, TheHandedOverListSkipsCodesAlreadyThere)
{
    TF_EtiqItens f(contexto);
    f.Tag = 1;
    f.JsonBuffer = uR"([{"Codigo": 1, "Descricao": "QUEIJO MINAS", "PrecoNov": "1.234,50", "UndVen": "KG", "BarcodeIT": "7891234567895"},
                        {"Codigo": 3, "Descricao": "REFRIGERANTE", "PrecoNov": "9,90", "UndVen": "UN", "BarcodeIT": ""},
                        {"Codigo": 1, "Descricao": "REPETIDO", "PrecoNov": "1,00", "UndVen": "KG", "BarcodeIT": ""}])"_s;
    f.show();
    processar();
    EXPECT_EQ(codigos(f), (QStringList{u"0000001"_s, u"0000003"_s}));
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"1.234,50"_s);
    EXPECT_EQ(f.grade->item(1, 2)->text(), u"9,90"_s);
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"QUEIJO MINAS"_s);
}

// The list as the price-change report hands it over: through the screen's
// properties, codes as text, "PrecoNov" with a decimal comma and letters
// past ASCII escaped; every row starts at one copy and the unit and barcode
// come along.
TEST_P(TelaDeEtiquetasTest, TheListOfThePriceChangeReportAsItSendsIt)
{
    TF_EtiqItens f(contexto);
    f.setProperty("Tag", 1);
    f.setProperty("JsonBuffer",
                  uR"([{"Codigo":"20","Descricao":"BOLO","PrecoNov":"30,00","UndVen":"UN","BarcodeIT":""},)"
                  uR"({"Codigo":"10","Descricao":"FARINHA \u00c1GUA","PrecoNov":"1.010,75","UndVen":"KG","BarcodeIT":"789100"}])"_s);
    f.show();
    processar();
    EXPECT_EQ(codigos(f), (QStringList{u"0000020"_s, u"0000010"_s}));
    const QList<ItemEtiqueta> itens = f.Itens();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[1].deitem, u"FARINHA ÁGUA"_s);
    EXPECT_EQ(itens[1].preco, *Currency::parse(u"1010,75"_s));
    EXPECT_EQ(itens[0].preco, *Currency::parse(u"30,00"_s));
    EXPECT_EQ(f.grade->item(1, 3)->text(), u"KG"_s);
    EXPECT_EQ(f.grade->item(1, 4)->text(), u"1"_s);
    EXPECT_EQ(f.grade->item(1, 5)->text(), u"789100"_s);
    EXPECT_EQ(itens[0].quant, 1);
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

TEST_P(TelaDeEtiquetasTest, TenPercentTablesOnRetailAndWholesale)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    EXPECT_FALSE(f.chkAtacado->isHidden());
    ASSERT_EQ(f.cbTabela->count(), 3);
    EXPECT_EQ(f.cbTabela->itemText(1), u"01 - PROMOCAO"_s);
    f.cbTabela->setCurrentIndex(1);
    EXPECT_EQ(f.edTaxa->text(), u"10,00"_s);
    EXPECT_TRUE(f.rbAcrescimo->isChecked());
    // Only a group chosen: the list is replaced by the result.
    digitarNome(f, u"3"_s);
    f.cbGrupo->setCurrentIndex(f.cbGrupo->findText(u"FRIOS"_s));
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(codigos(f), (QStringList{u"0000001"_s, u"0000002"_s}));
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"47,19"_s); // 42,90 x 1,1
    EXPECT_EQ(f.grade->item(1, 2)->text(), u"43,89"_s); // 39,90 x 1,1

    f.chkAtacado->setChecked(true);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"41,80"_s); // 38,00 x 1,1
    EXPECT_EQ(f.Lista()[0].precoatac, *Currency::parse(u"42,90"_s));

    f.chkAtacado->setChecked(false);
    f.cbTabela->setCurrentIndex(2);
    EXPECT_TRUE(f.rbDesconto->isChecked());
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"38,61"_s); // 42,90 x 0,9

    // The preview follows the table too.
    QTest::keyClicks(f.ed_produto, u"2"_s);
    QTest::keyClick(f.ed_produto, Qt::Key_Return);
    EXPECT_EQ(f.lbPreco->text(), u"35,91"_s);
}

TEST_P(TelaDeEtiquetasTest, AShopInAnotherCityPricesFromItsCity)
{
    contexto.sessao.ibgeemplog = 3304557;
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, CDEMP, EMPITEM, PRECO, PRECOATAC) VALUES "
                 "(3304557, 1, 1, 1, 45.5, 40), (3550308, 2, 1, 1, 1, 1)"_s);
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    digitarNome(f, u"QUEIJO"_s);
    // Only the product priced in this city; the manufacturer appended.
    ASSERT_EQ(codigos(f), QStringList{u"0000001"_s});
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"QUEIJO MINAS TIROLEZ TIROLEZ"_s);
    EXPECT_EQ(f.grade->item(0, 2)->text(), u"45,50"_s);
    QTest::keyClicks(f.ed_produto, u"1"_s);
    QTest::keyClick(f.ed_produto, Qt::Key_Return);
    EXPECT_EQ(f.lbPreco->text(), u"45,50"_s);
}

TEST_P(TelaDeEtiquetasTest, FourBrEtq3x1LabelsMakeTwoStrips)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    f.cbPorta->setCurrentText(u"argox.prn"_s);
    digitarNome(f, u"1"_s);
    digitarNome(f, u"3"_s);
    copias(f, 0, u"3"_s);
    ASSERT_EQ(f.Itens()[0].quant, 3);
    QTest::mouseClick(f.Layouts.value(u"BR Etq 3 X 1"_s), Qt::LeftButton);
    const QByteArray job = lerPorta(u"argox.prn"_s);
    EXPECT_EQ(job.count("\x02L\r\n"), 2);
    EXPECT_EQ(job.count("Q001\r\n"), 2);
    // Each label names its code twice (over the price and under the bars).
    EXPECT_EQ(job.count("COD:000001"), 6);
    EXPECT_EQ(job.count("COD:000003"), 2);
    EXPECT_TRUE(job.contains("31120000100" "0355CENTRO\r\n")) << job.toStdString();
    EXPECT_TRUE(caixas.shown().isEmpty());
}

TEST_P(TelaDeEtiquetasTest, ThreeDotMatrixLabelsPrintThree)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    digitarNome(f, u"1"_s);
    copias(f, 0, u"3"_s);
    QTest::keyClicks(f.edExtra, u"OFERTA"_s);
    QTest::mouseClick(f.Layouts.value(u"Mat 8 x 3.7 x 1v"_s), Qt::LeftButton);
    QTest::mouseClick(f.Layouts.value(u"Mat 8 x 3.7 x 2v"_s), Qt::LeftButton);
    ASSERT_EQ(dialogos.impressoes.size(), 2);
    EXPECT_EQ(dialogos.titulos[0], u"Etiquetas de Produtos.."_s);
    const QString uma = dialogos.impressoes[0].join(u'\n');
    const QString duas = dialogos.impressoes[1].join(u'\n');
    EXPECT_EQ(uma.count(u"Codigo: 1"_s), 3);
    EXPECT_EQ(uma.count(u"\x12OFERTA"_s), 3);
    // Two across: a pair and the last label alone.
    EXPECT_EQ(duas.count(u"Codigo: 1"_s), 3);
    EXPECT_EQ(dialogos.impressoes[1].size(), 12);
}

TEST_P(TelaDeEtiquetasTest, ReportLayoutsPreviewEveryCopy)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.Layouts.value(u"Zebra 80x30MM"_s), Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"A consulta está vazia!"_s});
    digitarNome(f, u"1"_s);
    digitarNome(f, u"2"_s);
    copias(f, 0, u"7"_s);
    QTest::mouseClick(f.Layouts.value(u"Etq 66.7 x 25.4"_s), Qt::LeftButton);
    QTest::mouseClick(f.Layouts.value(u"Barras Graf."_s), Qt::LeftButton);
    QTest::mouseClick(f.Layouts.value(u"Zebra 33 X 22 X 3"_s), Qt::LeftButton);
    QTest::mouseClick(f.Layouts.value(u"Zebra 80x30MM"_s), Qt::LeftButton);
    // One sheet; one preview per row; eight labels make three strips; one
    // roll label per row.
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1, 1, 3, 2}));
}

TEST_P(TelaDeEtiquetasTest, ComponentLabelsGoThroughThePortAndKeepTheSettings)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    f.cbPorta->setCurrentText(u"c3tech.prn"_s);
    f.cbModelo->setCurrentIndex(int(TVIVoETQModelo::etqZPLII));
    f.edAvanco->setText(u"x"_s);
    digitarNome(f, u"1"_s);
    copias(f, 0, u"2"_s);
    const QByteArray job = trabalho(f, u"C3TECH 108 X 30"_s, u"c3tech.prn"_s);
    EXPECT_EQ(job.count("^XA"), 1) << job.toStdString();
    EXPECT_TRUE(job.contains("^PQ2")) << job.toStdString();
    EXPECT_TRUE(job.contains("QUEIJO MINAS TIROLEZ")) << job.toStdString();
    EXPECT_FALSE(f.ETQ().Ativo());
    const ConfiguracaoEtiquetas lida = LerConfiguracaoEtiquetas(TF_EtiqItens::ArquivoDeConfiguracao(), {});
    EXPECT_EQ(lida.Porta, u"c3tech.prn"_s);
    EXPECT_EQ(lida.Modelo, TVIVoETQModelo::etqZPLII);

    // A second screen opens with what was kept.
    TF_EtiqItens outra(contexto);
    EXPECT_EQ(outra.cbPorta->currentText(), u"c3tech.prn"_s);
    EXPECT_EQ(outra.cbModelo->currentIndex(), int(TVIVoETQModelo::etqZPLII));
}

// The test label goes to the first serial line, whatever the port box
// names; here the line is a pseudo-terminal in its place.
TEST_P(TelaDeEtiquetasTest, TestLabelGoesToTheFirstSerialLineAndTheLabelWithoutLayoutDoesNothing)
{
    DispositivoSerialFalso impressora;
    TF_EtiqItens f(contexto);
    EXPECT_EQ(f.PortaDoGC420t, u"COM1"_s);
    f.PortaDoGC420t = impressora.porta();
    f.show();
    processar();
    f.cbPorta->setCurrentText(u"gc420t.prn"_s);
    QTest::mouseClick(f.Layouts.value(u"GC420t 10 X 4"_s), Qt::LeftButton);
    EXPECT_TRUE(impressora.aguardar([](const QByteArray &b) { return b.endsWith("^XZ\r\n"); }))
        << impressora.recebido().toStdString();
    const QByteArray job = impressora.recebido();
    EXPECT_TRUE(job.startsWith("^XA^MMT^PW400^LL0400^LS0^FT5,384^A0N,41,40^FH\\^FD")) << job.toStdString();
    EXPECT_TRUE(job.endsWith("^FS\r\n^XZ\r\n")) << job.toStdString();
    EXPECT_EQ(job.count("^XA"), 1);
    EXPECT_FALSE(QFile::exists(VendrixHome::file(u"gc420t.prn"_s)));
    // The label without a layout does nothing at all.
    QTest::mouseClick(f.Layouts.value(u"Etq 7 x 4,5 Graf"_s), Qt::LeftButton);
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.impressoes.isEmpty());
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    // A port the layer refuses ends the print with its reason.
    f.cbPorta->setCurrentText(u"/etc/passwd"_s);
    digitarNome(f, u"1"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.Layouts.value(u"Barras 10 X 4"_s), Qt::LeftButton);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_FALSE(caixas.texts()[0].isEmpty());
}

// A port naming a file is rewritten by every copy: the file holds the last
// copy's stream alone, whatever it held before.
TEST_P(TelaDeEtiquetasTest, AFilePortHoldsTheLastCopyAlone)
{
    {
        QFile antes(VendrixHome::file(u"argox.prn"_s));
        ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
        antes.write("OLD JOB\r\n");
    }
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    f.cbPorta->setCurrentText(u"argox.prn"_s);
    digitarNome(f, u"1"_s);
    digitarNome(f, u"3"_s);
    copias(f, 1, u"3"_s);
    const QByteArray job = trabalho(f, u"Barras 10 X 4"_s, u"argox.prn"_s);
    EXPECT_EQ(job.count("\x02L\r\n"), 1) << job.toStdString();
    EXPECT_TRUE(job.startsWith("\x02L\r\n")) << job.toStdString();
    EXPECT_TRUE(job.contains("COD: 000003")) << job.toStdString();
    EXPECT_FALSE(job.contains("COD: 000001")) << job.toStdString();
    EXPECT_TRUE(job.endsWith("\x02" "f320\r\n")) << job.toStdString();
}

// Copies set to 0 in the grid stay 0: that row prints no dot-matrix or
// Argox label, and a list of no copies sends nothing to the port.
TEST_P(TelaDeEtiquetasTest, ARowOfNoCopiesPrintsNoLabel)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    digitarNome(f, u"1"_s);
    digitarNome(f, u"3"_s);
    copias(f, 0, u"0"_s);
    EXPECT_EQ(f.grade->item(0, 4)->text(), u"0"_s);
    ASSERT_EQ(f.Itens()[0].quant, 0);
    QTest::mouseClick(f.Layouts.value(u"Mat 8 x 3.7 x 1v"_s), Qt::LeftButton);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    const QString linhas = dialogos.impressoes[0].join(u'\n');
    EXPECT_EQ(linhas.count(u"Codigo: "_s), 1);
    EXPECT_TRUE(linhas.contains(u"Codigo: 3"_s)) << linhas.toStdString();
    copias(f, 1, u"0"_s);
    QTest::mouseClick(f.Layouts.value(u"Mat 8 x 3.7 x 2v"_s), Qt::LeftButton);
    QTest::mouseClick(f.Layouts.value(u"Etq 66.7 x 25.4"_s), Qt::LeftButton);
    EXPECT_EQ(dialogos.impressoes.size(), 1) << "no copies: no print dialog";
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "no copies: no preview";
    f.cbPorta->setCurrentText(u"nada.prn"_s);
    QTest::mouseClick(f.Layouts.value(u"Barras 10 X 4"_s), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(VendrixHome::file(u"nada.prn"_s)));
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

// "Brother II" prints its landscape label without a preview; the label is
// read back whole from the PDF it printed to.
TEST_P(TelaDeEtiquetasTest, BrotherIIPrintsWithoutAPreview)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TF_EtiqItens f(contexto);
    f.DestinoDaImpressao = pasta.filePath(u"brother.pdf"_s);
    f.show();
    processar();
    digitarNome(f, u"1"_s);
    QTest::keyClicks(f.edExtra, u"OFERTA"_s);
    f.edValidade->setFocus();
    QTest::keyClick(f.edValidade, Qt::Key_Home);
    QTest::keyClicks(f.edValidade, u"31122026"_s);
    QTest::mouseClick(f.Layouts.value(u"Brother II"_s), Qt::LeftButton);
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "no preview";
    ASSERT_TRUE(QFile::exists(f.DestinoDaImpressao));
    QStringList linhas;
    for (const QString &l : programOutput(u"pdftotext"_s, {f.DestinoDaImpressao, u"-"_s}).split(u'\n'))
        if (!l.simplified().isEmpty())
            linhas << l.simplified();
    EXPECT_EQ(linhas, (QStringList{contexto.EmpresaAtual().FANTEMP(), u"Item:"_s, u"000001 QUEIJO MINAS TIROLEZ OFERTA KG"_s,
                                   u"Validade:"_s, u"31/12/2026"_s}))
        << linhas.join(u'|').toStdString();
}

// "Zebra 33 X 22 X 3 - II" is on the screen twice, and both print the strip.
TEST_P(TelaDeEtiquetasTest, TheSecondZebraStripIsOnTheScreenTwice)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    digitarNome(f, u"1"_s);
    QList<QPushButton *> botoes;
    for (QPushButton *b : f.findChildren<QPushButton *>())
        if (b->text() == u"Zebra 33 X 22 X 3 - II"_s)
            botoes << b;
    ASSERT_EQ(botoes.size(), 2);
    for (QPushButton *b : botoes) {
        EXPECT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1}));
    EXPECT_TRUE(caixas.shown().isEmpty());
}

// F2 in the product and supplier boxes, and the "F2" buttons beside them,
// open their lookups; the chosen code lands in the box.
TEST_P(TelaDeEtiquetasTest, LookupsOfTheProductAndTheSupplier)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    struct Caso
    {
        const char *nome;
        std::function<void()> abrir;
        QLineEdit *caixa;
        QString tabela;
        QStringList campos, titulos;
        QString retorno, escolhido;
    };
    const QStringList camposDoItem{u"deitem"_s, u"undven"_s, u"mrcitem"_s, u"cditem"_s};
    const QStringList titulosDoItem{u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Código"_s};
    const QStringList camposDoFornecedor{u"defor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s};
    const QStringList titulosDoFornecedor{u"Nome"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s};
    const QList<Caso> casos{
        {"F2 in the product box", [&] { QTest::keyClick(f.ed_produto, Qt::Key_F2); }, f.ed_produto, u"t_itens"_s,
         camposDoItem, titulosDoItem, u"cditem"_s, u"3"_s},
        {"the product's F2 button", [&] { QTest::mouseClick(f.btF2, Qt::LeftButton); }, f.ed_produto, u"t_itens"_s,
         camposDoItem, titulosDoItem, u"cditem"_s, u"1"_s},
        {"F2 in the supplier box", [&] { QTest::keyClick(f.edFornecedor, Qt::Key_F2); }, f.edFornecedor, u"t_for"_s,
         camposDoFornecedor, titulosDoFornecedor, u"cdfor"_s, u"12"_s},
        {"the supplier's F2 button", [&] { QTest::mouseClick(f.btFornecedor, Qt::LeftButton); }, f.edFornecedor,
         u"t_for"_s, camposDoFornecedor, titulosDoFornecedor, u"cdfor"_s, u"14"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.pedidos.clear();
        dialogos.resposta = c.escolhido;
        c.abrir();
        conferirConsulta(c.tabela, c.campos, c.titulos, c.retorno);
        EXPECT_EQ(c.caixa->text(), c.escolhido);
    }
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// A screen of a fresh terminal: the component's defaults in the boxes; the
// grid edits only the copies; "&Excluir" takes the current row away; the
// table box begins with "< Nenhuma >", which sets the rate back to 0 and
// the kind to "Acréscimo".
TEST_P(TelaDeEtiquetasTest, DefaultsCopiesOnlyExcluirAndNoTable)
{
    ASSERT_FALSE(QFile::exists(TF_EtiqItens::ArquivoDeConfiguracao()));
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    EXPECT_EQ(f.cbModelo->currentText(), u"etqPpla"_s);
    EXPECT_EQ(f.cbDPI->currentText(), u"dpi203"_s);
    EXPECT_EQ(f.cbPaginaCodigo->currentText(), u"pce850"_s);
    ASSERT_GT(f.cbPorta->count(), 0);
    EXPECT_EQ(f.cbPorta->currentText(), f.cbPorta->itemText(0));
    EXPECT_EQ(f.cbPorta->itemText(f.cbPorta->count() - 1), u"TCP:192.168.0.100:9100"_s);
    EXPECT_GE(f.cbPorta->findText(u"LPT1"_s), 0);

    digitarNome(f, u"1"_s);
    digitarNome(f, u"2"_s);
    digitarNome(f, u"3"_s);
    ASSERT_EQ(codigos(f), (QStringList{u"0000001"_s, u"0000002"_s, u"0000003"_s}));
    for (int c = 0; c < f.grade->columnCount(); ++c)
        EXPECT_EQ(bool(f.grade->item(0, c)->flags() & Qt::ItemIsEditable), c == 4) << "column " << c;
    f.grade->setCurrentCell(1, 1);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(codigos(f), (QStringList{u"0000001"_s, u"0000003"_s}));
    ASSERT_EQ(f.Lista().size(), 2);
    EXPECT_EQ(f.Lista()[1].cditem, 3);

    ASSERT_EQ(f.cbTabela->count(), 3);
    EXPECT_EQ(f.cbTabela->itemText(0), u"< Nenhuma >"_s);
    EXPECT_EQ(f.cbTabela->itemText(2), u"02 - DESCONTO"_s);
    f.cbTabela->setCurrentIndex(2);
    EXPECT_TRUE(f.rbDesconto->isChecked());
    f.cbTabela->setCurrentIndex(0);
    EXPECT_EQ(f.edTaxa->text(), u"0"_s);
    EXPECT_TRUE(f.rbAcrescimo->isChecked());
    QTest::keyClicks(f.ed_produto, u"1"_s);
    QTest::keyClick(f.ed_produto, Qt::Key_Return);
    EXPECT_EQ(f.lbPreco->text(), u"42,90"_s) << "no table: the list price as it is";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();

    // "Extra" takes up to 30 characters, typed.
    f.edExtra->setFocus();
    QTest::keyClicks(f.edExtra, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s);
    EXPECT_EQ(f.edExtra->text(), u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"_s);
}

// The copies are a whole number: a "." or a letter typed in "Quant." is
// refused with the program's words for it and the copies stay as they were,
// so the grid never shows a number other than the one that prints.
TEST_P(TelaDeEtiquetasTest, CopiesTakeOnlyAWholeNumber)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    digitarNome(f, u"1"_s);
    copias(f, 0, u"3"_s);
    ASSERT_EQ(f.grade->item(0, 4)->text(), u"3"_s);
    for (const QString &digitado : {u"2.5"_s, u"2,5"_s, u"abc"_s, u"-2"_s}) {
        SCOPED_TRACE(digitado.toStdString());
        caixas.clear();
        caixas.answer(u"OK"_s);
        copias(f, 0, digitado);
        EXPECT_EQ(caixas.texts(), QStringList{u"Informe somente números!"_s});
        EXPECT_EQ(f.grade->item(0, 4)->text(), u"3"_s);
        EXPECT_EQ(f.Itens()[0].quant, 3);
    }
    caixas.clear();
    copias(f, 0, u" 12 "_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(f.Itens()[0].quant, 12);
    // A row added keeps the copies typed before.
    digitarNome(f, u"3"_s);
    EXPECT_EQ(f.grade->item(0, 4)->text(), u"12"_s);
    EXPECT_EQ(f.grade->item(1, 4)->text(), u"1"_s);
}

// "Ex&cel" hands the list to the data export with the grid's columns.
TEST_P(TelaDeEtiquetasTest, ExcelExportsTheListAsShown)
{
    TF_EtiqItens f(contexto);
    f.show();
    processar();
    digitarNome(f, u"1"_s);
    digitarNome(f, u"3"_s);
    ASSERT_EQ(f.grade->rowCount(), 2);
    QTest::mouseClick(f.btExcel, Qt::LeftButton);
    ASSERT_EQ(dialogos.exportado.size(), 3);
    EXPECT_EQ(dialogos.exportado[0],
              (QStringList{u"Código"_s, u"Descrição"_s, u"Preço"_s, u"Und"_s, u"Quant."_s, u"Codigo Barras"_s}));
    EXPECT_EQ(dialogos.exportado[1].value(0), f.grade->item(0, 0)->text());
    EXPECT_EQ(dialogos.exportado[2].value(5), f.grade->item(1, 5)->text());
}

VX_DB_TEST_SUITE(TelaDeEtiquetasTest);

} // namespace
} // namespace vx::test
