#include "core/db/ConnectionFile.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "stock/forms/TF_ConsGiroItens.h"
#include "stock/forms/Tfrmconfirmartransf.h"
#include "stock/forms/Tfrmitenstransf.h"
#include "stock/inventory/Transferencias.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TransferConsultationScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetAPELIDO(u"CENTRO"_s);
    }
    qint64 transferir(const QList<std::pair<qint64, const char *>> &linhas)
    {
        stock::NovaTransferencia t;
        t.origem = 1;
        t.destino = 2;
        for (const auto &[item, qtde] : linhas) {
            stock::LinhaDaTransferencia l;
            l.cditem = item;
            l.qtde = c(qtde);
            t.linhas << l;
        }
        return stock::ConcluirTransferencia(db(), t, {1, u"A"_s, u"A"_s, u"PC"_s, u"1"_s}, relogio);
    }
    // A transfer from store 1 to store 2 whose lines carry costs of their own.
    qint64 enviar(const QList<std::tuple<qint64, const char *, const char *>> &linhas, const QString &obs)
    {
        stock::NovaTransferencia t;
        t.origem = 1;
        t.destino = 2;
        t.observacao = obs;
        for (const auto &[item, qtde, custo] : linhas) {
            stock::LinhaDaTransferencia l;
            l.cditem = item;
            l.qtde = c(qtde);
            l.custo = c(custo);
            t.linhas << l;
        }
        return stock::ConcluirTransferencia(db(), t, {1, u"ANA"_s, u"ANA"_s, u"PC"_s, u"1"_s}, relogio);
    }
};

TEST_P(TransferConsultationScreenTest, CodesByKeysLookupsAndTheItemsExport)
{
    const qint64 a = transferir({{10, "2"}, {20, "1"}});
    const qint64 b = transferir({{10, "1"}});
    stock::Tfrmconfirmartransf d(contexto);
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.Edit1->text(), u"1"_s);

    // Digits only in the code fields.
    caixas.answer(u"OK"_s);
    d.Edit2->setFocus();
    QTest::keyClicks(d.Edit2, u"x"_s);
    EXPECT_EQ(caixas.texts().last(), u"\rInforme somente números!"_s);
    EXPECT_TRUE(d.Edit2->text().isEmpty());

    // F2: companies in the company codes, products in the item code; the
    // columns are the registers' own.
    struct Caso
    {
        QLineEdit *campo;
        const char *tabela, *resposta;
    };
    for (const Caso &k : {Caso{d.Edit2, "t_emp", "2"}, Caso{d.edtCDItem, "t_itens", "10"}}) {
        SCOPED_TRACE(k.tabela);
        dialogos.resposta = QString::fromLatin1(k.resposta);
        k.campo->setFocus();
        QTest::keyClick(k.campo, Qt::Key_F2);
        EXPECT_EQ(k.campo->text(), QString::fromLatin1(k.resposta));
        ASSERT_FALSE(dialogos.pedidos.isEmpty());
        EXPECT_EQ(dialogos.pedidos.last().tabela, QString::fromLatin1(k.tabela));
        EXPECT_NO_THROW(shell::PesquisaDaConsulta(db(), dialogos.pedidos.last(), 1).Pesquisar(QString()));
    }
    // Leaving the destination shows its nickname.
    d.Edit2->setFocus();
    QTest::keyClick(d.Edit2, Qt::Key_Return);
    EXPECT_EQ(d.lblDestino->text(), u"CENTRO SUL"_s);
    d.edtCDItem->clear();

    d.btConsultar->click();
    ASSERT_EQ(d.Lista().size(), 2);
    d.btItensExcel->click();
    ASSERT_EQ(dialogos.exportado.size(), 4);
    EXPECT_EQ(dialogos.exportado.at(0), (QStringList{u"Transferencia"_s, u"Codigo"_s, u"Qtde"_s, u"Descricao"_s}));
    // By transfer, then the highest code first.
    EXPECT_EQ(dialogos.exportado.at(1), (QStringList{QString::number(a), u"20"_s, u"1,00"_s, u"BOLO"_s}));
    EXPECT_EQ(dialogos.exportado.at(2), (QStringList{QString::number(a), u"10"_s, u"2,00"_s, u"FARINHA"_s}));
    EXPECT_EQ(dialogos.exportado.at(3), (QStringList{QString::number(b), u"10"_s, u"1,00"_s, u"FARINHA"_s}));

    // The item code narrows the list, never the lines exported: every line
    // of the transfers the other filters select goes out.
    d.edtCDItem->setText(u"20"_s);
    d.btConsultar->click();
    ASSERT_EQ(d.Lista().size(), 1);
    EXPECT_EQ(d.Lista().first().codtransf, a);
    d.btItensExcel->click();
    ASSERT_EQ(dialogos.exportado.size(), 4);
    EXPECT_EQ(dialogos.exportado.at(3), (QStringList{QString::number(b), u"10"_s, u"1,00"_s, u"FARINHA"_s}));
    d.edtCDItem->clear();

    // A destination that is no company is refused when left.
    d.Edit2->setText(u"9"_s);
    caixas.answer(u"OK"_s);
    d.Edit2->setFocus();
    QTest::keyClick(d.Edit2, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Favor informar a empresa de destino."_s);
}

// "Excel" hands every column of the listed transfers to the export under
// its own name; "&Itens" shows the lines of the current one.
TEST_P(TransferConsultationScreenTest, TheListExportAndTheItemsOfTheCurrentTransfer)
{
    stock::NovaTransferencia t;
    t.origem = 1;
    t.destino = 2;
    t.observacao = u"SEGUE NO CAMINHAO"_s;
    for (const auto &[item, qtde] : {std::pair{10, "2"}, std::pair{20, "1"}}) {
        stock::LinhaDaTransferencia l;
        l.cditem = item;
        l.qtde = c(qtde);
        t.linhas << l;
    }
    const qint64 a = stock::ConcluirTransferencia(db(), t, {1, u"ANA"_s, u"ANA"_s, u"PC"_s, u"1"_s}, relogio);
    const qint64 b = transferir({{10, "1"}});
    relogio.avancar(3600 * 1000);
    stock::AceitarTransferencia(db(), a, QString(), {2, u"BETO"_s, u"BETO"_s, u"PC2"_s, u"2"_s}, relogio);
    stock::Tfrmconfirmartransf d(contexto);
    d.show();
    QApplication::setActiveWindow(&d);
    d.Edit1->clear();
    d.btConsultar->click();
    ASSERT_EQ(d.Lista().size(), 2);
    d.btExcel->click();
    ASSERT_EQ(dialogos.exportado.size(), 3);
    EXPECT_EQ(dialogos.exportado.at(0),
              (QStringList{u"CDTransf"_s, u"EmpSaida"_s, u"EmpEntrada"_s, u"Emissão"_s, u"DataReceb"_s, u"ST"_s,
                           u"Observacao"_s, u"UsuárioEmit"_s, u"UsuarioRec"_s}));
    EXPECT_EQ(dialogos.exportado.at(1), (QStringList{QString::number(b), u"1"_s, u"2"_s, u"04/05/2026 10:30:00"_s,
                                                     QString(), u"A"_s, QString(), u"A"_s, QString()}));
    EXPECT_EQ(dialogos.exportado.at(2),
              (QStringList{QString::number(a), u"1"_s, u"2"_s, u"04/05/2026 10:30:00"_s, u"04/05/2026 11:30:00"_s,
                           u"E"_s, u"SEGUE NO CAMINHAO"_s, u"ANA"_s, u"BETO"_s}));

    d.grade->setCurrentCell(1, 0);
    modais.expect([](QWidget *w) {
        auto *itens = dynamic_cast<stock::Tfrmitenstransf *>(w);
        ASSERT_NE(itens, nullptr);
        EXPECT_EQ(itens->windowTitle(), u"Visualizar Itens - Movimentação de Estoque"_s);
        ASSERT_EQ(itens->grade->rowCount(), 2);
        const QStringList titulos{u"Item"_s, u"Transferência"_s, u"Código"_s, u"Qtde"_s, u"Descrição"_s};
        for (int c = 0; c < titulos.size(); ++c)
            EXPECT_EQ(itens->grade->horizontalHeaderItem(c)->text(), titulos.at(c));
        const QStringList linhas[] = {{u"10"_s, u"2"_s, u"FARINHA"_s}, {u"20"_s, u"1"_s, u"BOLO"_s}};
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(itens->grade->item(r, 2)->text(), linhas[r].at(0));
            EXPECT_EQ(itens->grade->item(r, 3)->text(), linhas[r].at(1));
            EXPECT_EQ(itens->grade->item(r, 4)->text(), linhas[r].at(2));
        }
        itens->btFechar->click();
        EXPECT_FALSE(itens->isVisible());
    });
    d.btItens->click();
}

// The screen opens on the logged company as the origin: asked at once, it
// lists what that company sent; a destination left empty becomes the
// logged company, and then nothing sent by it came back into it.
TEST_P(TransferConsultationScreenTest, TheOriginAloneListsWhatItSentAndAnEmptyDestinationLeftIsTheLoggedCompany)
{
    const qint64 a = transferir({{10, "2"}});
    const qint64 b = transferir({{20, "1"}});
    stock::Tfrmconfirmartransf d(contexto);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_EQ(d.Edit1->text(), u"1"_s);
    ASSERT_TRUE(d.Edit2->text().isEmpty());
    d.btConsultar->click();
    ASSERT_EQ(d.Lista().size(), 2);
    EXPECT_EQ(d.Lista().at(0).codtransf, b);
    EXPECT_EQ(d.Lista().at(1).codtransf, a);

    d.Edit2->setFocus();
    QTest::keyClick(d.Edit2, Qt::Key_Return);
    EXPECT_EQ(d.Edit2->text(), u"1"_s);
    EXPECT_EQ(d.lblDestino->text(), u"CENTRO"_s);
    d.btConsultar->click();
    EXPECT_TRUE(d.Lista().isEmpty());
}

// One open, one accepted and one rejected transfer, each line's cost apart
// from the product's: the totals read the line's own cost (the product's
// only where the line has none) and the value in transit only the open one;
// each status of the box lists its own; the current transfer shows its
// stores, lines and observation, and its "2ª - Via" is read whole.
TEST_P(TransferConsultationScreenTest, TotalsByTheLinesCostStatusesAndTheWholeSecondCopy)
{
    // Flour costs 5 and sells for 10, cake costs 12 and sells for 30.
    const qint64 aberta = enviar({{10, "2", "4.5"}, {20, "1", "11"}}, u"SEGUE NO CAMINHAO"_s);
    const qint64 aceita = enviar({{10, "3", "7"}}, QString());
    db().command(u"UPDATE T_ITTRANSF SET CUSTO = NULL WHERE CDTRANSF = ?"_s, {aceita});
    const qint64 rejeitada = enviar({{20, "2", "13"}}, QString());
    const stock::ContextoDaTransferencia loja2{2, u"BETO"_s, u"BETO"_s, u"PC2"_s, u"2"_s};
    stock::AceitarTransferencia(db(), aceita, QString(), loja2, relogio);
    stock::RejeitarTransferencia(db(), rejeitada, loja2, relogio);

    stock::Tfrmconfirmartransf d(contexto);
    d.show();
    QApplication::setActiveWindow(&d);
    d.btConsultar->click();
    ASSERT_EQ(d.Lista().size(), 3);
    // 2 × 4,50 + 1 × 11 open; 3 × 5 (no cost of its own) accepted; 2 × 13 rejected.
    EXPECT_EQ(d.lblTotal->text(), u"Valor Total: 61,00"_s);
    EXPECT_EQ(d.lblTransito->text(), u"Valor Em Trânsito: 20,00"_s);

    struct Caso
    {
        const char *status;
        qint64 transferencia;
        const char *total, *transito;
    };
    for (const Caso &k : {Caso{"Aberta", aberta, "20,00", "20,00"}, Caso{"Efetivada", aceita, "15,00", "0,00"},
                          Caso{"Cancelada", rejeitada, "26,00", "0,00"}}) {
        SCOPED_TRACE(k.status);
        d.cbStatus->setCurrentIndex(d.cbStatus->findText(QString::fromLatin1(k.status)));
        d.btConsultar->click();
        ASSERT_EQ(d.Lista().size(), 1);
        EXPECT_EQ(d.Lista().first().codtransf, k.transferencia);
        EXPECT_EQ(d.lblTotal->text(), u"Valor Total: "_s + QString::fromLatin1(k.total));
        EXPECT_EQ(d.lblTransito->text(), u"Valor Em Trânsito: "_s + QString::fromLatin1(k.transito));
    }

    d.cbStatus->setCurrentIndex(d.cbStatus->findText(u"Aberta"_s));
    d.btConsultar->click();
    ASSERT_EQ(d.Lista().size(), 1);
    EXPECT_EQ(d.lblOrigem->text(), u"001 CENTRO"_s);
    EXPECT_EQ(d.lblDestino->text(), u"002 CENTRO SUL"_s);
    EXPECT_EQ(d.obs->toPlainText(), u"SEGUE NO CAMINHAO"_s);
    ASSERT_EQ(d.gradeItens->rowCount(), 2);
    const QStringList itens[] = {{u"10"_s, u"FARINHA"_s, u"2"_s}, {u"20"_s, u"BOLO"_s, u"1"_s}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d.gradeItens->item(r, c)->text(), itens[r].at(c)) << r << ',' << c;

    d.btSegundaVia->click();
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    const QString so(QChar(14)), si(QChar(15)), dc2(QChar(18)), tab(QChar(9));
    const QString quando = relogio.now().toString(u"dd/MM/yyyy hh:mm:ss"_s);
    const QString reimpressao = so + u"  *** *** RE-IMPRESSAO EM "_s + quando + u" *** *** "_s;
    const QString numero = so + u" TRANSFERENCIA DE ESTOQUE N* "_s + QString::number(aberta);
    const QString de = so + u"  DE: 001 CENTRO"_s, para = so + u"PARA: 002 CENTRO SUL"_s;
    const QString ass1 = u"  _____________________________                _________________________"_s;
    const QString ass2 = u"        ASS: REMETENTE                              ASS: DESTINATARIO   "_s;
    // At today's sale prices: 2 × 10 and 1 × 30.
    QStringList esperado{reimpressao, numero, QString(), de, para, dc2, dc2 + u"EMISSAO: "_s + quando, QString(),
                         u"OBS: SEGUE NO CAMINHAO"_s, si + QString(104, u'-'),
                         u"CODIGO  DESCRICAO"_s + QString(41, u' ') + tab + u"      UND     QTDE    VALOR   "_s + tab +
                             u" TOTAL"_s,
                         QString(108, u'-'),
                         // Each field one wider than its width, as every fixed-width printout fills.
                         u"000010  FARINHA"_s + QString(54, u' ') + u" KG         2     10,00     20,00"_s,
                         u"000020  BOLO"_s + QString(57, u' ') + u" UN         1     30,00     30,00"_s,
                         QString(103, u'-'), QString(84, u' ') + u"TOTAL GERAL 50,00"_s};
    esperado << QString() << QString() << QString() << QString() << ass1 << ass2;
    for (int i = 0; i < 5; ++i)
        esperado << QString();
    esperado << QString(93, u'-') << QString() << reimpressao << numero << de << para
             << dc2 + u"EMISSAO: "_s + quando << QString() << QString() << ass1 << ass2;
    for (int i = 0; i < 6; ++i)
        esperado << QString();
    const QStringList &via = dialogos.impressoes.first();
    for (int i = 0; i < std::max(via.size(), esperado.size()); ++i)
        EXPECT_EQ(via.value(i).toStdString(), esperado.value(i).toStdString()) << "line " << i;
}

// The totals take each line's quantity at two decimals times its cost and
// round only the sums they show: a weighed line of 1,005 counts 1,01, and
// three lines of a fraction of a cent add up before the cents are cut.
TEST_P(TransferConsultationScreenTest, TheTotalsTakeTheQuantityAtTwoDecimalsAndRoundOnlyTheSums)
{
    enviar({{10, "1.005", "10"}}, QString());
    enviar({{20, "1", "0.3333"}}, QString());
    const qint64 aceita = enviar({{20, "1", "0.3333"}}, QString());
    stock::AceitarTransferencia(db(), aceita, QString(), {2, u"BETO"_s, u"BETO"_s, u"PC2"_s, u"2"_s}, relogio);

    stock::Tfrmconfirmartransf d(contexto);
    d.show();
    QApplication::setActiveWindow(&d);
    d.btConsultar->click();
    ASSERT_EQ(d.Lista().size(), 3);
    // 1,01 × 10 + 0,3333 + 0,3333 = 10,7666; in transit 1,01 × 10 + 0,3333 = 10,4333.
    EXPECT_EQ(d.lblTotal->text(), u"Valor Total: 10,77"_s);
    EXPECT_EQ(d.lblTransito->text(), u"Valor Em Trânsito: 10,43"_s);
}

// The period reads the start date from 00:00:00 and the end date up to
// 23:59:59; an origin typed and left shows its nickname and lists what that
// company sent.
TEST_P(TransferConsultationScreenTest, ThePeriodTakesBothWholeDaysAndTheOriginLeftShowsItsName)
{
    ASSERT_EQ(relogio.now(), QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
    const qint64 dia4 = transferir({{10, "1"}});
    relogio.avancar((37 * 3600 + 29 * 60 + 59) * 1000); // 05/05/2026 23:59:59
    const qint64 dia5 = transferir({{10, "1"}});
    relogio.avancar(1000); // 06/05/2026 00:00:00
    const qint64 dia6 = transferir({{20, "1"}});
    stock::Tfrmconfirmartransf d(contexto);
    d.show();
    QApplication::setActiveWindow(&d);
    // It opens on today, any status, the logged company as the origin.
    EXPECT_EQ(d.dtIni->text(), u"06/05/2026"_s);
    EXPECT_EQ(d.dtFin->text(), u"06/05/2026"_s);
    EXPECT_EQ(d.cbStatus->currentText(), u"---"_s);
    EXPECT_EQ(d.lblOrigem->text(), u"CENTRO"_s);
    EXPECT_TRUE(d.lblDestino->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), d.Edit1);
    struct Caso
    {
        const char *inicio, *fim;
        QList<qint64> listadas;
    };
    for (const Caso &k : {Caso{"05/05/2026", "05/05/2026", {dia5}}, Caso{"06/05/2026", "06/05/2026", {dia6}},
                          Caso{"04/05/2026", "05/05/2026", {dia5, dia4}}, Caso{"", "", {dia6, dia5, dia4}}}) {
        SCOPED_TRACE(k.inicio);
        d.dtIni->setText(QString::fromLatin1(k.inicio));
        d.dtFin->setText(QString::fromLatin1(k.fim));
        d.btConsultar->click();
        QList<qint64> listadas;
        for (const stock::TransferenciaConsultada &t : d.Lista())
            listadas << t.codtransf;
        EXPECT_EQ(listadas, k.listadas);
    }

    d.Edit1->clear();
    d.Edit1->setFocus();
    QTest::keyClicks(d.Edit1, u"2"_s);
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(d.lblOrigem->text(), u"CENTRO SUL"_s);
    EXPECT_EQ(QApplication::focusWidget(), d.Edit2);
    d.btConsultar->click();
    EXPECT_TRUE(d.Lista().isEmpty());
}

TEST_P(TransferConsultationScreenTest, TurnoverLooksCodesUpAndQuestionsAnUnknownOne)
{
    stock::TF_ConsGiroItens f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Caso
    {
        QLineEdit *campo;
        const char *tabela;
    };
    for (const Caso &k : {Caso{f.cbemp, "t_emp"}, Caso{f.forn, "t_for"}, Caso{f.Edit1, "t_itens"}}) {
        SCOPED_TRACE(k.tabela);
        dialogos.resposta = u"1"_s;
        k.campo->clear();
        k.campo->setFocus();
        QTest::keyClick(k.campo, Qt::Key_F2);
        ASSERT_FALSE(dialogos.pedidos.isEmpty());
        EXPECT_EQ(dialogos.pedidos.last().tabela, QString::fromLatin1(k.tabela));
        EXPECT_NO_THROW(shell::PesquisaDaConsulta(db(), dialogos.pedidos.last(), 1).Pesquisar(QString()));
        k.campo->clear();
    }
    // An unknown store: the question, and "Sim" opens the lookup.
    f.cbemp->setText(u"9"_s);
    dialogos.resposta = u"2"_s;
    caixas.answer(u"Sim"_s);
    f.cbemp->setFocus();
    f.forn->setFocus();
    EXPECT_EQ(caixas.texts().last(), u"Código da empresa inválido! Pesquisar o correto? "_s);
    EXPECT_EQ(f.cbemp->text(), u"2"_s);
    // An unknown supplier: "Não" leaves the code to be corrected.
    f.forn->setFocus();
    f.forn->setText(u"77"_s);
    caixas.answer(u"Não"_s);
    f.Edit2->setFocus();
    EXPECT_EQ(caixas.texts().last(), u"Código do fornecedor inválido! Pesquisar o correto?"_s);
    EXPECT_EQ(f.forn->text(), u"77"_s);
}

// The turnover's "SubGrupo" waits for a group, Enter walks the boxes and
// lists, and "Excel", "Excluir" and Delete in either grid export that grid.
TEST_P(TransferConsultationScreenTest, TurnoverSubGroupWaitsForAGroupEnterMovesOnAndDeleteExports)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (7, 'FERRAGENS')"_s);
    stock::TF_ConsGiroItens f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.btExcluir->toolTip(), u"Excluir da lista de impressão"_s);

    caixas.answer(u"OK"_s);
    f.cbgru->setFocus();
    QTest::keyClick(f.cbgru, Qt::Key_Tab);
    ASSERT_EQ(caixas.texts(), QStringList{u"É preciso escolher um grupo para depois escolher um subgrupo!"_s});
    EXPECT_TRUE(f.cbgru->hasFocus()) << "the group comes first";
    caixas.clear();
    f.cbgru->setCurrentIndex(f.cbgru->findText(u"FERRAGENS"_s));
    QTest::keyClick(f.cbgru, Qt::Key_Return);
    EXPECT_TRUE(f.cbsubgru->hasFocus());
    EXPECT_TRUE(caixas.texts().isEmpty());

    struct Passo
    {
        QWidget *de, *para;
    };
    for (const Passo &p : {Passo{f.cbemp, f.cbgru}, Passo{f.forn, f.cdfab}, Passo{f.Edit2, f.Edit1},
                           Passo{f.ini, f.fin}}) {
        SCOPED_TRACE(p.de->objectName().toStdString());
        p.de->setFocus();
        QTest::keyClick(p.de, Qt::Key_Return);
        EXPECT_TRUE(p.para->hasFocus());
    }

    dialogos.exportacoes = 0;
    f.btExcel->click();
    f.btExcluir->click();
    for (int aba : {0, 1}) {
        f.PageControl1->setCurrentIndex(aba);
        QTableWidget *grade = aba == 0 ? f.gradeGeral : f.gradeInativos;
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Delete);
    }
    EXPECT_EQ(dialogos.exportacoes, 4);
    EXPECT_TRUE(caixas.texts().isEmpty());
}

VX_DB_TEST_SUITE(TransferConsultationScreenTest);

} // namespace
} // namespace vx::test
