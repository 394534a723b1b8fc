#include "core/db/ConnectionFile.h"
#include "core/util/DialogService.h"
#include "core/util/VendrixHome.h"
#include "core/report/DisplayList.h"
#include "stock/forms/TFrmInvent.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/DigitacaoNaGrade.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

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
    // Every cell of the first sheet as its reader sees it, read by openpyxl.
    static QList<QStringList> celulasDaPlanilha(const QString &arquivo)
    {
        QProcess p;
        p.start(u"/usr/bin/python3"_s, {QStringLiteral(VX_XLSX_CHECKER), arquivo});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            ADD_FAILURE() << "openpyxl could not read " << arquivo.toStdString() << ": "
                          << p.readAllStandardError().toStdString();
            return {};
        }
        QList<QStringList> r;
        const QJsonArray linhas = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(u"rows"_s).toArray();
        for (const QJsonValue &linha : linhas) {
            QStringList l;
            for (const QJsonValue &celula : linha.toArray())
                l << celula.toArray().at(1).toVariant().toString();
            r << l;
        }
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
    // Every cell of each row in its row's colour (the grid's text colour
    // where none is set).
    static void conferirCores(const QTableWidget *g, const QList<QColor> &cores)
    {
        const QColor normal = g->palette().color(QPalette::Text);
        ASSERT_EQ(g->rowCount(), cores.size());
        for (int l = 0; l < g->rowCount(); ++l)
            for (int c = 0; c < g->columnCount(); ++c) {
                const QVariant cor = g->item(l, c)->data(Qt::ForegroundRole);
                EXPECT_EQ(cor.isValid() ? cor.value<QBrush>().color() : normal, cores.at(l)) << l << "," << c;
            }
    }
    // The screen shown and the inventory saved for the date typed opened.
    static void abrirSalvo(stock::TFrmInvent &f, const QString &data)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        digitar(f.data, data);
        f.SpeedButton2->click();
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
        // "Excel": the grid as shown, every column, goes to a new spreadsheet.
        QTemporaryDir dir;
        const QString planilha = dir.filePath(u"inventario.xlsx"_s);
        caixas.chooseFile(planilha);
        caixas.answer(u"Não"_s);
        f.BitBtn4->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return caixas.texts().last() == u"Planilha gerada com sucesso!\nDeseja abrir a planilha agora?"_s; },
            60000))
            << caixas.texts().last().toStdString();
        EXPECT_TRUE(dialogos.exportado.isEmpty()) << "the export form is only the spreadsheet's fallback";
        EXPECT_EQ(celulasDaPlanilha(planilha),
                  (QList<QStringList>{{u"CóDIGO"_s, u"DESCRIçãO"_s, u"UND"_s, u"COMPRA"_s, u"ANTES"_s, u"ENTRADAS"_s,
                                       u"SAIDA"_s, u"SALDO"_s, u"TOTAL"_s, u"EMP"_s},
                                      {u"10"_s, u"FARINHA"_s, u"KG"_s, u"5,00"_s, u"4,00"_s, u"0,00"_s, u"0,00"_s,
                                       u"4,00"_s, u"20,00"_s, u"1"_s},
                                      {u"20"_s, u"BOLO"_s, u"UN"_s, u"12,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s,
                                       u"0,00"_s, u"0,00"_s, u"1"_s}}));

        // The inventory block of what is shown.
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

// "Inserir" without a date, and "OK" with a company that is not a number,
// are told as errors before anything is asked or deleted.
TEST_P(FiscalInventoryScreenTest, AnInsertWithoutDateAndAComputationWithoutCompanyAreTold)
{
    stock::TFrmInvent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const int antes = contar(u"SELECT COUNT(*) FROM T_INVENTARIO"_s);
    ASSERT_GT(antes, 0);
    dialogos.resposta = u"10"_s;
    caixas.answer(u"OK"_s);
    f.btnovo->click();
    EXPECT_EQ(caixas.texts().last(), u"Erro: '//' não é uma data válida."_s);
    EXPECT_TRUE(dialogos.pedidos.isEmpty()) << "no lookup without a date";
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    struct Caso
    {
        QString empresa, mensagem;
    };
    digitar(f.data, u"31122025"_s);
    for (const Caso &k : {Caso{QString(), u"Erro: '' não é um código de empresa válido."_s},
                          Caso{u"1A"_s, u"Erro: '1A' não é um código de empresa válido."_s}}) {
        SCOPED_TRACE(k.empresa.toStdString());
        f.edtemp->setText(k.empresa);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{k.mensagem}) << "nothing asked before the error";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_INVENTARIO"_s), antes);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Replacing the inventory saved for a date is asked as a confirmation, by
// computing and by saving alike; a save done starts the screen again as it
// opened, waiting in the company box.
TEST_P(FiscalInventoryScreenTest, TheOverwriteIsConfirmedAndASaveStartsTheScreenAgain)
{
    const QString sobrepor = u"Ja existe um inventario salvo com esta data, deseja sobrepor o arquivo existente?"_s;
    const auto perguntou = [&](const char *quando) {
        SCOPED_TRACE(quando);
        const auto &caixasVistas = caixas.shown();
        ASSERT_GE(caixasVistas.size(), 2);
        const DialogRequest &p = caixasVistas.at(caixasVistas.size() - 2);
        EXPECT_EQ(p.text, sobrepor);
        EXPECT_EQ(p.caption, u"Confirmação"_s);
        EXPECT_EQ(p.kind, DialogRequest::Kind::Pergunta);
        EXPECT_EQ(p.buttons, (QStringList{u"Sim"_s, u"Não"_s}));
    };
    stock::TFrmInvent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.data, u"31122025"_s);
    caixas.answer(u"Não"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    perguntou("computing");
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!"_s);
    EXPECT_EQ(coluna(f.DBGrid1, 1), (QStringList{u"BOLO"_s, u"FARINHA"_s})) << "the saved inventory, unchanged";

    // The screen moved away from how it opened, then the save over the date.
    QApplication::setActiveWindow(&f);
    digitar(f.Mepagina, u"7"_s);
    digitar(f.dtimpressao, u"01012026"_s);
    digitar(f.edtemp, u"1"_s);
    QTest::keyClick(f.edtemp, Qt::Key_Return);
    ASSERT_EQ(f.lbemp->text(), u"CENTRO"_s);
    ASSERT_EQ(f.focusWidget(), f.data);
    DigitarNaCelula(f.DBGrid1, 1, 7, u"9"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn5->click();
    perguntou("saving");
    EXPECT_EQ(caixas.texts().last(), u"Dados Salvos com sucesso!"_s);
    EXPECT_EQ(valor(u"SELECT SUM(SALDO) FROM T_INVENTARIO WHERE CDEMP = 1 AND DTINVENT = ?"_s,
                    {QDateTime(QDate(2025, 12, 31), QTime(0, 0))}),
              Currency::fromInt(10))
        << "1 of cake and the 9 of flour typed";
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(f.lbemp->text().isEmpty());
    EXPECT_EQ(f.edtemp->text(), u"1"_s);
    EXPECT_EQ(f.Mepagina->text(), u"1"_s);
    EXPECT_EQ(f.dtimpressao->text(), u"04/05/2026"_s);
    for (const QLabel *total : {f.lbantes, f.lbcompra, f.lbvenda, f.lbtotal, f.lbitens})
        EXPECT_EQ(total->text(), u"0,00"_s) << total->objectName().toStdString();
    EXPECT_EQ(f.focusWidget(), f.edtemp) << "the company box takes the focus";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A computation whose procedure fails is told as an error and takes
// nothing away: neither the inventory saved for the date it was to replace
// nor the working set; the grid keeps what it showed.
TEST_P(FiscalInventoryScreenTest, AComputationThatFailsIsToldAndKeepsWhatWasSaved)
{
    // From the year closed with 4 of flour and 1 of cake the computation of
    // 31/03/2026 has rows to write; that date has a count saved already.
    const QDateTime marco(QDate(2026, 3, 31), QTime(0, 0));
    db().command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDO, VALCMP, ST, DTINVENT) "
                 "VALUES (20, 'BOLO CONTADO', 'UN', 1, 1, 2, 10, 'A', ?), (10, 'FARINHA', 'KG', 1, 1, 3, 4, 'A', NULL)"_s,
                 {marco});
    stock::TFrmInvent f(contexto);
    abrirSalvo(f, u"31032026"_s);
    ASSERT_EQ(coluna(f.DBGrid1, 1), QStringList{u"BOLO CONTADO"_s});
    for (QRadioButton *base : {f.rbNotas, f.rbMovEst}) {
        SCOPED_TRACE(base->text().toStdString());
        base->click();
        caixas.clear();
        injectFailure(db(), u"T_INVENTARIO"_s, u"INSERT"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        removeInjectedFailure(db(), u"T_INVENTARIO"_s);
        QApplication::setActiveWindow(&f); // back from the progress window
        ASSERT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u" | ").toStdString();
        EXPECT_TRUE(caixas.texts().last().startsWith(u"Erro: "_s)) << caixas.texts().last().toStdString();
        EXPECT_GT(caixas.texts().last().size(), 6) << "the error's own text follows";
        EXPECT_EQ(valor(u"SELECT SUM(SALDO) FROM T_INVENTARIO WHERE CDEMP = 1 AND DTINVENT = ?"_s, {marco}),
                  Currency::fromInt(2));
        EXPECT_EQ(valor(u"SELECT SUM(SALDO) FROM T_INVENTARIO WHERE CDEMP = 1 AND DTINVENT IS NULL"_s),
                  Currency::fromInt(3));
        EXPECT_EQ(coluna(f.DBGrid1, 1), QStringList{u"BOLO CONTADO"_s});
    }
    // Without a date the working set opens: its rows with a positive
    // balance, on the first of them.
    db().command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDO, VALCMP, ST, DTINVENT) "
                 "VALUES (20, 'BOLO', 'UN', 1, 1, 0, 10, 'A', NULL), (30, 'ACUCAR', 'KG', 1, 1, 1, 6, 'A', NULL), "
                 "(40, 'SAL', 'KG', 1, 1, -2, 1, 'A', NULL)"_s);
    f.data->clear();
    f.SpeedButton2->click();
    EXPECT_EQ(coluna(f.DBGrid1, 1), (QStringList{u"ACUCAR"_s, u"FARINHA"_s}));
    EXPECT_EQ(f.DBGrid1->currentRow(), 0);
    EXPECT_EQ(f.lbitens->text(), u"2,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(FiscalInventoryScreenTest, TheCompanyBoxTheRowColoursAndAnImportDoneTwice)
{
    // A saved inventory of store 2 whose rows take each colour rule: moved
    // with a stock before (green), at zero (red), a count row (highlight)
    // and one that no rule touches.
    const QDateTime fim(QDate(2026, 3, 31), QTime(0, 0));
    db().command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDOANT, ENTRADAS, SAIDAS, SALDO, "
                 "QTDE, VALCMP, ST, DTINVENT) VALUES (10, 'A FARINHA', 'KG', 2, 1, 3, 2, 0, 5, 3, 4, 'A', ?), "
                 "(20, 'B BOLO', 'UN', 2, 1, 1, 0, 1, 0, 1, 10, 'A', ?), "
                 "(10, 'C FARINHA CONTADA', 'KG', 2, 1, 0, 0, 0, 6, 0, 4, 'I', ?), "
                 "(20, 'D BOLO PARADO', 'UN', 2, 1, 2, 0, 0, 2, 2, 10, 'A', ?)"_s,
                 {fim, fim, fim, fim});
    stock::TFrmInvent f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);

    // The company box: empty is every company, an unknown code asks, F2 looks up.
    digitar(f.edtemp, QString());
    QTest::keyClick(f.edtemp, Qt::Key_Return);
    EXPECT_EQ(f.lbemp->text(), u"<Todas>"_s);
    digitar(f.edtemp, u"9"_s);
    dialogos.resposta = u"2"_s;
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.edtemp, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Código da empresa inválido! Pesquisar o correto? "_s);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_emp"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"deemp"_s, u"cdemp"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Empresa"_s, u"Código"_s}));
    EXPECT_EQ(f.edtemp->text(), u"2"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtemp);
    QTest::keyClick(f.edtemp, Qt::Key_Return);
    EXPECT_EQ(f.lbemp->text(), u"CENTRO SUL"_s);
    // The "F2" button beside the box looks the company up as the key does.
    const qsizetype pedidos = dialogos.pedidos.size();
    dialogos.resposta = u"1"_s;
    f.BitBtn1->setFocus();
    f.SpeedButton1->click();
    ASSERT_EQ(dialogos.pedidos.size(), pedidos + 1);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_emp"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"deemp"_s, u"cdemp"_s}));
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"cdemp"_s);
    EXPECT_EQ(f.edtemp->text(), u"1"_s);
    EXPECT_EQ(f.lbemp->text(), u"CENTRO"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtemp);
    dialogos.resposta = u"2"_s;
    QTest::keyClick(f.edtemp, Qt::Key_F2);
    EXPECT_EQ(f.edtemp->text(), u"2"_s);
    EXPECT_EQ(f.lbemp->text(), u"CENTRO SUL"_s);

    // "Inserir" without an inventory date adds nothing.
    f.data->clear();
    caixas.answer(u"OK"_s);
    f.btnovo->click();
    EXPECT_EQ(caixas.texts().last(), u"Erro: '//' não é uma data válida."_s);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);

    digitar(f.data, u"31032026"_s);
    f.SpeedButton2->click();
    ASSERT_EQ(coluna(f.DBGrid1, 1),
              (QStringList{u"A FARINHA"_s, u"B BOLO"_s, u"C FARINHA CONTADA"_s, u"D BOLO PARADO"_s}));
    conferirCores(f.DBGrid1, {QColor(Qt::darkGreen), QColor(Qt::red), f.DBGrid1->palette().color(QPalette::Highlight),
                              f.DBGrid1->palette().color(QPalette::Text)});
    // 3×4 + 1×10 + 0 + 2×10 before; 2×4 in; 1×10 out.
    EXPECT_EQ(f.lbantes->text(), u"42,00"_s);
    EXPECT_EQ(f.lbcompra->text(), u"8,00"_s);
    EXPECT_EQ(f.lbvenda->text(), u"10,00"_s);
    EXPECT_EQ(f.lbtotal->text(), u"40,00"_s);
    EXPECT_EQ(f.lbitens->text(), u"4,00"_s);

    // A file imported twice: the rows of the first import, never saved, are
    // dropped by the second, so nothing doubles; the totals are those of
    // the rows shown.
    QTemporaryDir dir;
    const QString sped = dir.filePath(u"CONTAGEM.TXT"_s);
    QFile arquivo(sped);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("|0200|501|FARINHA|||KG|00|11010010||||18||\r\n|H010|501|KG|7,000|6,00|42,00|0|||||\r\n");
    arquivo.close();
    f.dtimpressao->clear();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        caixas.answer(u"OK"_s);
        f.ImportarArquivo(sped);
        EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!!!"_s);
        EXPECT_EQ(f.data->text(), u"04/05/2026"_s) << "no print date: today";
        // The inventory shown is read again and the file's row follows it.
        EXPECT_EQ(coluna(f.DBGrid1, 1), (QStringList{u"A FARINHA"_s, u"B BOLO"_s, u"C FARINHA CONTADA"_s,
                                                     u"D BOLO PARADO"_s, u"FARINHA"_s}));
        EXPECT_EQ(f.DBGrid1->item(4, 7)->text(), u"7,00"_s);
        EXPECT_EQ(f.DBGrid1->item(4, 3)->text(), u"6,00"_s);
        EXPECT_EQ(f.lbitens->text(), u"5,00"_s);
        EXPECT_EQ(f.lbantes->text(), u"84,00"_s) << "42,00 and 7 × 6,00";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Where several colour rules meet the last one gives the row its colour,
// and the totals group their thousands and keep a negative sign.
TEST_P(FiscalInventoryScreenTest, TheLastColourRuleWinsAndTheTotalsGroupThousands)
{
    const QDateTime fim(QDate(2026, 6, 30), QTime(0, 0));
    db().command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDOANT, ENTRADAS, SAIDAS, SALDO, "
                 "QTDE, VALCMP, ST, DTINVENT) VALUES (10, 'A FARINHA CONTADA', 'KG', 2, 1, 4, 1, 5, 0, 4, 3, 'I', ?), "
                 "(20, 'B BOLO VENDIDO', 'UN', 2, 1, 1500, 0, 2300, -800, 1500, 2.5, 'A', ?), "
                 "(10, 'C FARINHA CONTADA', 'KG', 2, 1, 7, 2, 0, 9, 7, 3, 'I', ?)"_s,
                 {fim, fim, fim});
    stock::TFrmInvent f(contexto);
    digitar(f.edtemp, u"2"_s);
    abrirSalvo(f, u"30062026"_s);
    ASSERT_EQ(coluna(f.DBGrid1, 1),
              (QStringList{u"A FARINHA CONTADA"_s, u"B BOLO VENDIDO"_s, u"C FARINHA CONTADA"_s}));
    const QColor destaque = f.DBGrid1->palette().color(QPalette::Highlight);
    // Green, red and the count's mark on the first; green and red on the
    // second; green and the count's mark on the third.
    conferirCores(f.DBGrid1, {destaque, QColor(Qt::red), destaque});
    EXPECT_EQ(f.DBGrid1->item(1, 4)->text(), u"1.500,00"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 6)->text(), u"2.300,00"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 8)->text(), u"-2.000,00"_s);
    // 4×3 + 1.500×2,5 + 7×3 before; 1×3 + 2×3 in; 5×3 + 2.300×2,5 out.
    EXPECT_EQ(f.lbantes->text(), u"3.783,00"_s);
    EXPECT_EQ(f.lbcompra->text(), u"9,00"_s);
    EXPECT_EQ(f.lbvenda->text(), u"5.765,00"_s);
    EXPECT_EQ(f.lbtotal->text(), u"-1.973,00"_s);
    EXPECT_EQ(f.lbitens->text(), u"3,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(FiscalInventoryScreenTest, RowsTypedOverInTheGridAreWhatTheInventoryKeeps)
{
    const QDateTime fim(QDate(2026, 3, 31), QTime(0, 0));
    db().command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDOANT, ENTRADAS, SAIDAS, SALDO, "
                 "QTDE, VALCMP, ST, DTINVENT) VALUES (10, 'A FARINHA', 'KG', 1, 1, 3, 2, 0, 5, 3, 4, 'A', ?), "
                 "(20, 'B BOLO', 'UN', 1, 1, 1, 0, 1, 0, 1, 10, 'A', ?)"_s,
                 {fim, fim});
    stock::TFrmInvent f(contexto);
    abrirSalvo(f, u"31032026"_s);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.lbantes->text(), u"22,00"_s);

    // The flour counted again: 2.5 at 4,00, its point the comma.
    DigitarNaCelula(f.DBGrid1, 0, 7, u"2.5"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 7)->text(), u"2,50"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 8)->text(), u"10,00"_s);
    // The cake found, valued anew, named as it is sold.
    EXPECT_EQ(f.DBGrid1->item(1, 0)->data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    DigitarNaCelula(f.DBGrid1, 1, 7, u"3"_s);
    DigitarNaCelula(f.DBGrid1, 1, 3, u"12,5"_s);
    DigitarNaCelula(f.DBGrid1, 1, 1, u"BOLO DE FUBA"_s);
    DigitarNaCelula(f.DBGrid1, 1, 2, u"FATIAS"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 2)->text(), u"FATIA"_s) << "a unit holds five letters";
    EXPECT_EQ(f.DBGrid1->item(1, 8)->text(), u"37,50"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 0)->data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkGreen))
        << "moved from a stock before, no longer at zero";
    // 3×4 + 1×12,5 before; 2×4 in; 1×12,5 out.
    EXPECT_EQ(f.lbantes->text(), u"24,50"_s);
    EXPECT_EQ(f.lbcompra->text(), u"8,00"_s);
    EXPECT_EQ(f.lbvenda->text(), u"12,50"_s);
    EXPECT_EQ(f.lbtotal->text(), u"20,00"_s);
    // The code and the total are not typed over.
    EXPECT_FALSE(f.DBGrid1->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f.DBGrid1->item(0, 8)->flags() & Qt::ItemIsEditable);

    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn5->click();
    EXPECT_EQ(caixas.texts().last(), u"Dados Salvos com sucesso!"_s);
    QSqlQuery q = db().exec(u"SELECT CDITEM, DEITEM, UNDVEN, SALDO, VALCMP FROM T_INVENTARIO WHERE CDEMP = 1 AND DTINVENT = ? "
                             "ORDER BY CDITEM"_s,
                            {fim});
    QStringList salvos;
    while (q.next())
        salvos << u"%1 %2 %3 %4 %5"_s.arg(q.value(0).toString(), q.value(1).toString().trimmed(),
                                          q.value(2).toString().trimmed(),
                                          Currency::fromVariant(q.value(3)).toString(2, false),
                                          Currency::fromVariant(q.value(4)).toString(2, false));
    EXPECT_EQ(salvos, (QStringList{u"10 A FARINHA KG 2,50 4,00"_s, u"20 BOLO DE FUBA FATIA 3,00 12,50"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A saved inventory opened, completed with the branch, kept when its save
// is refused and when the date is left out; the lookup "Inserir" opens.
TEST_P(FiscalInventoryScreenTest, TheBranchesAddedAndWhatASaveRefusedKeeps)
{
    const QDateTime fim(QDate(2026, 3, 31), QTime(0, 0));
    db().command(u"UPDATE T_EMP SET CDMATRIZ = 1 WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDOANT, ENTRADAS, SAIDAS, SALDO, "
                 "QTDE, VALCMP, ST, DTINVENT) VALUES (10, 'FARINHA', 'KG', 1, 1, 5, 0, 0, 5, 5, 4, 'A', ?), "
                 "(10, 'FARINHA', 'KG', 2, 1, 2, 0, 0, 2, 2, 4, 'A', ?), (20, 'BOLO', 'UN', 2, 1, 3, 0, 0, 3, 3, 10, 'A', ?), "
                 "(20, 'BOLO', 'UN', 1, 1, 6, 0, 0, 6, 6, 10, 'A', NULL)"_s,
                 {fim, fim, fim});
    stock::TFrmInvent f(contexto);
    abrirSalvo(f, u"31032026"_s);
    ASSERT_EQ(coluna(f.DBGrid1, 1), QStringList{u"FARINHA"_s});
    EXPECT_EQ(f.DBGrid1->currentRow(), 0) << "the inventory opened is on its first row";
    EXPECT_TRUE(f.DBGrid1->selectionModel()->selectedRows().isEmpty());

    caixas.answer(u"OK"_s);
    f.BitBtn7->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!"_s);
    EXPECT_EQ(coluna(f.DBGrid1, 1), (QStringList{u"BOLO"_s, u"FARINHA"_s}));
    EXPECT_EQ(coluna(f.DBGrid1, 7), (QStringList{u"3,00"_s, u"7,00"_s}));
    EXPECT_EQ(f.DBGrid1->currentRow(), 0);
    EXPECT_EQ(f.lbantes->text(), u"58,00"_s) << "3×10 + 7×4";
    EXPECT_EQ(f.lbitens->text(), u"2,00"_s);

    // Saving over the date, refused: nothing changes, the grid stays.
    QApplication::setActiveWindow(&f); // back from the progress window
    DigitarNaCelula(f.DBGrid1, 1, 7, u"1"_s);
    caixas.answer(u"Não"_s);
    f.BitBtn5->click();
    EXPECT_EQ(caixas.texts().last(), u"Ja existe um inventario salvo com esta data, deseja sobrepor o arquivo existente?"_s);
    EXPECT_EQ(coluna(f.DBGrid1, 7), (QStringList{u"3,00"_s, u"1,00"_s}));
    const QString saldos = u"SELECT SUM(SALDO) FROM T_INVENTARIO WHERE CDEMP = 1 AND DTINVENT = ?"_s;
    EXPECT_EQ(valor(saldos, {fim}), Currency::fromInt(10));
    // Without a date nothing is stored: the screen only starts again.
    f.data->clear();
    const qsizetype perguntas = caixas.texts().size();
    f.BitBtn5->click();
    EXPECT_EQ(caixas.texts().size(), perguntas) << "nothing asked, nothing said";
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_EQ(f.lbtotal->text(), u"0,00"_s);
    EXPECT_EQ(valor(saldos, {fim}), Currency::fromInt(10));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_INVENTARIO WHERE CDEMP = 1 AND DTINVENT IS NULL"_s), 1)
        << "the working set stays";

    // "Inserir" looks among the active products; nothing chosen adds nothing.
    digitar(f.data, u"31032026"_s);
    dialogos.resposta.clear();
    f.btnovo->click();
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    const auto &pedido = dialogos.pedidos.last();
    EXPECT_EQ(pedido.tabela, u"t_itens"_s);
    EXPECT_EQ(pedido.campos, (QStringList{u"deitem"_s, u"undven"_s, u"codcst"_s, u"cditem"_s}));
    EXPECT_EQ(pedido.titulos, (QStringList{u"Descrição"_s, u"Und"_s, u"CST"_s, u"Código"_s}));
    EXPECT_EQ(pedido.campoRetorno, u"cditem"_s);
    ASSERT_EQ(pedido.filtros.size(), 1);
    EXPECT_EQ(pedido.filtros.first().coluna, u"ativosn"_s);
    EXPECT_EQ(pedido.filtros.first().valor.toString(), u"S"_s);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);

    // Computing the saved date, "Sim": the saved inventory goes and the new
    // computation (from the year closed with 4 of flour and 1 of cake) shows.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().at(caixas.texts().size() - 2), u"Ja existe um inventario salvo com esta data, deseja sobrepor o arquivo existente?"_s);
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!"_s);
    EXPECT_EQ(coluna(f.DBGrid1, 1), (QStringList{u"BOLO"_s, u"FARINHA"_s}));
    EXPECT_EQ(coluna(f.DBGrid1, 7), (QStringList{u"1,00"_s, u"4,00"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_INVENTARIO WHERE CDEMP = 1 AND DTINVENT = ?"_s, {fim}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_INVENTARIO WHERE CDEMP = 1 AND DTINVENT IS NULL"_s), 2)
        << "the new working set in the old one's place";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_INVENTARIO WHERE CDEMP = 2 AND DTINVENT = ?"_s, {fim}), 2)
        << "the branch keeps its own";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A spreadsheet export that fails without telling it brings the shared
// export form, with the product register's columns of every row.
TEST_P(FiscalInventoryScreenTest, AnExportThatFailsOpensTheExportForm)
{
    struct Falha : DialogService
    {
        int ask(const DialogRequest &) override { return 0; }
        QString chooseSaveFile(const QString &, const QString &, const QString &) override
        {
            throw std::runtime_error("sem planilha");
        }
        bool openExternally(const QString &) override { return false; }
    } falha;
    const QDateTime fim(QDate(2026, 9, 30), QTime(0, 0));
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '7891000100103' WHERE CDITEM = 10 AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDOANT, ENTRADAS, SAIDAS, SALDO, "
                 "QTDE, VALCMP, ST, DTINVENT) VALUES (10, 'FARINHA', 'KG', 1, 1, 3, 0, 0, 1234.5, 3, 4.25, 'A', ?), "
                 "(20, 'BOLO', 'UN', 1, 1, 1, 0, 0, 2, 1, 10, 'A', ?)"_s,
                 {fim, fim});
    stock::TFrmInvent f(contexto);
    abrirSalvo(f, u"30092026"_s);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    DialogService *anterior = DialogService::setCurrent(&falha);
    f.BitBtn4->click();
    DialogService::setCurrent(anterior);
    EXPECT_EQ(dialogos.exportado,
              (QList<QStringList>{{u"Código"_s, u"Descrição"_s, u"UND"_s, u"Custo"_s, u"Saldo"_s, u"CodigoDeBarras"_s},
                                  {u"20"_s, u"BOLO"_s, u"UN"_s, u"10,00"_s, u"2,00"_s, QString()},
                                  {u"10"_s, u"FARINHA"_s, u"KG"_s, u"4,25"_s, u"1.234,50"_s, u"7891000100103"_s}}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The inventory block's file is proposed in the program's folder, which is
// the home here: the binaries' own folder takes no files.
TEST_P(FiscalInventoryScreenTest, TheInventoryBlockIsProposedInTheHome)
{
    struct Proposta : DialogService
    {
        QString sugerido;
        int ask(const DialogRequest &) override { return 0; }
        QString chooseSaveFile(const QString &, const QString &s, const QString &) override
        {
            sugerido = s;
            return {};
        }
        bool openExternally(const QString &) override { return false; }
    } proposta;
    stock::TFrmInvent f(contexto);
    f.show();
    DialogService *anterior = DialogService::setCurrent(&proposta);
    f.btRegistroH->click();
    DialogService::setCurrent(anterior);
    EXPECT_EQ(proposta.sugerido, VendrixHome::file(u"REGISTRO_H.TXT"_s));
    EXPECT_TRUE(QFileInfo(proposta.sugerido).absolutePath().startsWith(VendrixHome::path()));
    EXPECT_TRUE(caixas.texts().isEmpty()) << "cancelled: nothing written, nothing said";
}

VX_DB_TEST_SUITE(FiscalInventoryScreenTest);

} // namespace
} // namespace vx::test
