#include "core/db/ConnectionFile.h"
#include "core/report/DisplayList.h"
#include "stock/forms/TFrmInvent.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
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

class FiscalInventoryScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    void conectado() override
    {
        modais.allow("QProgressDialog"); // the computation's own, it closes itself
        contexto.habilitados.insert(QString::fromLatin1(stock::TFrmInvent::ItemDoMenu));
        // The year closed with 4 of flour and 1 of cake.
        db().command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDO, VALCMP, ST, DTINVENT) "
                     "VALUES (10, 'FARINHA', 'KG', 1, 1, 4, 4, 'A', ?), (20, 'BOLO', 'UN', 1, 1, 1, 10, 'A', ?)"_s,
                     {QDateTime(QDate(2025, 12, 31), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(0, 0))});
        db().command(u"UPDATE T_EMP SET CNPJEMP = '12345678000195', IEEMP = '041234567' WHERE CDEMP = 1"_s);
    }

    static QStringList coluna(const QTableWidget *g, int c)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, c)->text();
        return r;
    }
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        campo->setCursorPosition(0);
        QTest::keyClicks(campo, texto);
    }
};

TEST_P(FiscalInventoryScreenTest, ComputeReviewSaveAndPrintTheBook)
{
    const QString item = QString::fromLatin1(stock::TFrmInvent::ItemDoMenu);
    {
        stock::TFrmInvent f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_FALSE(contexto.ItemHabilitado(item)) << "the menu item waits for the window to close";
        EXPECT_EQ(f.edtemp->text(), u"1"_s);
        EXPECT_EQ(f.Mepagina->text(), u"1"_s);
        EXPECT_EQ(f.dtimpressao->text(), u"04/05/2026"_s);
        EXPECT_TRUE(f.rbNotas->isChecked());

        // Computed from the movements: nothing moved, the closed year stays.
        digitar(f.data, u"31032026"_s);
        f.rbMovEst->click();
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!"_s);
        EXPECT_EQ(coluna(f.DBGrid1, 1), (QStringList{u"BOLO"_s, u"FARINHA"_s}));
        EXPECT_EQ(coluna(f.DBGrid1, 7), (QStringList{u"1,00"_s, u"4,00"_s}));
        EXPECT_EQ(f.lbantes->text(), u"32,00"_s) << "1×12 + 4×5 at today's costs";
        EXPECT_EQ(f.lbtotal->text(), u"32,00"_s);
        EXPECT_EQ(f.lbitens->text(), u"2,00"_s);

        // The cake goes by the Delete key; nothing is asked without a row.
        f.DBGrid1->clearSelection();
        caixas.answer(u"OK"_s);
        f.btexcluir->click();
        EXPECT_EQ(caixas.texts().last(), u"Selecione ao menos um registro..."_s);
        f.DBGrid1->selectRow(0);
        f.DBGrid1->setFocus();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::keyClick(f.DBGrid1, Qt::Key_Delete);
        EXPECT_EQ(caixas.texts().last(), u"Concluído!"_s);
        EXPECT_EQ(coluna(f.DBGrid1, 1), QStringList{u"FARINHA"_s});

        // "Inserir" brings the cake back from the lookup, with its balance at the date.
        dialogos.resposta = u"20"_s;
        f.btnovo->click();
        ASSERT_EQ(f.DBGrid1->rowCount(), 2);
        EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u"20"_s);
        EXPECT_EQ(f.DBGrid1->item(1, 7)->text(), u"0,00"_s) << "no movement up to the date";
        EXPECT_EQ(f.lbitens->text(), u"2,00"_s);

        // The book: sheets from the number typed.
        digitar(f.Mepagina, u"15"_s);
        f.BitBtn2->click();
        const QStringList t = dialogos.visualizado.pages.first().texts();
        for (const QString &e : {u"LIVRO DE REGISTRO DE INVENTÁRIO - RI - MODELO P7"_s, u"15"_s, u"12.345.678/0001-95"_s,
                                 u"VALOR TOTAL DO INVENTÁRIO:  R$ "_s, u"20,00"_s})
            EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.join(u'|').toStdString();
        f.BitBtn4->click();
        ASSERT_FALSE(dialogos.exportado.isEmpty());
        EXPECT_EQ(dialogos.exportado.first(),
                  (QStringList{u"Código"_s, u"Descrição"_s, u"UND"_s, u"Custo"_s, u"Saldo"_s, u"CodigoDeBarras"_s}));

        // The inventory block of what is shown.
        QTemporaryDir dir;
        const QString bloco = dir.filePath(u"h.txt"_s);
        caixas.chooseFile(bloco);
        caixas.answer(u"OK"_s);
        f.btRegistroH->click();
        QFile h(bloco);
        ASSERT_TRUE(h.open(QIODevice::ReadOnly));
        EXPECT_TRUE(h.readAll().startsWith("|H001|0|\r\n|H005|31032026|20,00|01|\r\n"));

        caixas.answer(u"OK"_s);
        f.BitBtn5->click();
        EXPECT_EQ(caixas.texts().last(), u"Dados Salvos com sucesso!"_s);
        EXPECT_EQ(f.DBGrid1->rowCount(), 0) << "the screen starts again";

        // Computing the saved date again, "Não" shows the saved inventory.
        digitar(f.data, u"31032026"_s);
        caixas.answer(u"Não"_s);
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts().at(caixas.texts().size() - 2),
                  u"Ja existe um inventario salvo com esta data, deseja sobrepor o arquivo existente?"_s);
        EXPECT_EQ(coluna(f.DBGrid1, 0), (QStringList{u"20"_s, u"10"_s}));

        // A bookkeeping file appends its rows to what was saved.
        const QString sped = dir.filePath(u"CONTAGEM.TXT"_s);
        QFile arquivo(sped);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("|0200|501|FARINHA|||KG|00|11010010||||18||\r\n|H010|501|KG|2,000|6,00|12,00|0|||||\r\n");
        arquivo.close();
        digitar(f.dtimpressao, u"31122025"_s);
        caixas.answer(u"OK"_s);
        f.ImportarArquivo(sped);
        EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!!!"_s);
        EXPECT_EQ(f.data->text(), u"31/12/2025"_s);
        EXPECT_EQ(coluna(f.DBGrid1, 0), (QStringList{u"20"_s, u"10"_s, u"10"_s}));
        EXPECT_EQ(f.DBGrid1->item(2, 3)->text(), u"6,00"_s);

        // The book is not printed without its fiscal reference date.
        f.dtimpressao->clear();
        caixas.answer(u"OK"_s);
        f.BitBtn2->click();
        EXPECT_EQ(caixas.texts().last(), u"Informe a Data para referencia Fiscal!"_s);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
    EXPECT_TRUE(contexto.ItemHabilitado(item)) << "enabled again once closed";
}

TEST_P(FiscalInventoryScreenTest, BadInputIsToldAndChangesNothing)
{
    stock::TFrmInvent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Erro: '//' não é uma data válida."_s);
    f.edtemp->clear();
    caixas.answer(u"OK"_s);
    f.BitBtn7->click();
    EXPECT_EQ(caixas.texts().last(), u"Informe a empresa!"_s);
    f.edtemp->setText(u"1"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn7->click();
    EXPECT_EQ(caixas.texts().last(), u"Informe a data do inventário!"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Nenhum registro encontrado!"_s);
    // A mistyped date is told on saving; only an empty one starts the screen again.
    f.SpeedButton2->click(); // the working set: none yet
    digitar(f.data, u"31132026"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn5->click();
    EXPECT_EQ(caixas.texts().last(), u"Erro: '31/13/2026' não é uma data válida."_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_INVENTARIO"_s), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(FiscalInventoryScreenTest);

} // namespace
} // namespace vx::test
