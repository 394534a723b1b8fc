// "Contas a Receber" and "Plano de Contas" driven on the offscreen platform.
#include "tests/finance/ScreenFixture.h"
#include "tests/support/SmtpStandIn.h"

#include "core/shell/BoletosDaNota.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"
#include "finance/forms/TF_CadContas.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "finance/receivables/PlanoDeContas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using finance::forms::Tf_ConsRelCtaRec;

class ConsultaScreenTest : public FinanceScreenTest
{
protected:
    std::unique_ptr<Tf_ConsRelCtaRec> abrir()
    {
        std::unique_ptr<QWidget> w(contexto.Telas().criar(u"Tf_ConsRelCtaRec"_s, contexto, nullptr));
        auto *f = qobject_cast<Tf_ConsRelCtaRec *>(w.get());
        EXPECT_TRUE(f);
        w.release();
        std::unique_ptr<Tf_ConsRelCtaRec> tela(f);
        tela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        return tela;
    }
    void consultar(Tf_ConsRelCtaRec &f, const QString &de, const QString &ate)
    {
        digitar(f.ini, de);
        digitar(f.fin, ate);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    }
    // The receipts of the listed titles, run as the user confirms it, up to
    // the screen's word that the run has ended.
    void emitirRecibos(Tf_ConsRelCtaRec &f)
    {
        f.chkImprimerecibo->setChecked(true);
        caixas.answer(u"OK"_s);
        QSignalSpy fim(&f, &finance::forms::Tf_ConsRelCtaRec::reciboEmLoteConcluido);
        QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
        ASSERT_TRUE(fim.count() > 0 || fim.wait(EsperaMaximaMs))
            << "the receipts' run did not end; boxes: " << caixas.texts().join(u" | "_s).toStdString();
    }
    static void selecionar(Tf_ConsRelCtaRec &f, std::initializer_list<int> linhas)
    {
        f.DBGrid1->clearSelection();
        for (int r : linhas) {
            const QRect celula = f.DBGrid1->visualItemRect(f.DBGrid1->item(r, 0));
            QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier, celula.center());
        }
    }
    // "Plano de Contas - Receitas e Despesas" as the menu opens it, shown.
    std::unique_ptr<finance::forms::TF_CadContas> abrirPlanoDeContas()
    {
        std::unique_ptr<QWidget> w(contexto.Telas().criar(u"TF_CadContas"_s, contexto, nullptr));
        auto *f = qobject_cast<finance::forms::TF_CadContas *>(w.get());
        EXPECT_TRUE(f);
        if (!f)
            return {};
        w.release();
        std::unique_ptr<finance::forms::TF_CadContas> tela(f);
        tela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        return tela;
    }
    void direitos(const QStringList &d)
    {
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, d);
        for (const QString &n : d)
            contexto.habilitados.insert(n);
    }
};

TEST_P(ConsultaScreenTest, ListsTitlesWithTheirFiguresTotalsMonthShiftAndRowRemoval)
{
    const int a = titulo(1, 1, "100", QDate(2024, 3, 24), "0.1", "2");
    titulo(2, 1, "50", QDate(2024, 3, 30), "0", "0", 30);
    const int c = titulo(3, 1, "80", QDate(2024, 3, 20));
    db().command(u"UPDATE T_REC SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {c});
    titulo(4, 1, "70", QDate(2024, 4, 5));
    auto f = abrir();
    EXPECT_EQ(f->ini->text(), u"25/03/2024"_s);
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->lbNormal->text(), u"150,00"_s);
    EXPECT_EQ(f->lbTitulos->text(), u"2"_s);
    // The figures of a title due yesterday are those of the server's date;
    // this one is long overdue whatever that date is.
    EXPECT_EQ(f->DBGrid1->item(0, 0)->text(), u"1"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 15)->text(), u"2,00"_s);

    // "Cancelados" lists the cancelled title without charges and counts it.
    QTest::mouseClick(f->cancelados, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_EQ(f->lbCancelados->text(), u"1"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 0)->text(), u"3"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 14)->text(), u"0,00"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 21)->text(), u"80,00"_s);
    EXPECT_EQ(f->btncancelar->text(), u"Ativar"_s);

    // "-" takes the current row out of the list only.
    f->DBGrid1->setCurrentCell(2, 0);
    QTest::mouseClick(f->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->lbNormal->text(), u"100,00"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 4);

    // The next month.
    QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(f->ini->text(), u"01/04/2024"_s);
    EXPECT_EQ(f->fin->text(), u"30/04/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 0)->text(), u"4"_s);

    // A date that is not one stops with a message naming the box.
    caixas.answer(u"OK"_s);
    consultar(*f, u"31/02/2024"_s, u"31/03/2024"_s);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().contains(u"Período de"_s)) << caixas.texts().last().toStdString();
    (void)a;
}

// The text colour of a row: grey cancelled, red extended, green a monthly
// customer with three or fewer later titles, black otherwise.
TEST_P(ConsultaScreenTest, RowsAreColouredByStatusExtensionAndRenewal)
{
    const int estendido = titulo(1, 1, "100", QDate(2024, 3, 24));
    db().command(u"UPDATE T_REC SET PRG = 'S' WHERE AUTOCOD = ?"_s, {estendido});
    titulo(2, 1, "50", QDate(2024, 3, 26), "0", "0", 30);
    const int cancelado = titulo(3, 1, "80", QDate(2024, 3, 27));
    db().command(u"UPDATE T_REC SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {cancelado});
    titulo(4, 1, "70", QDate(2024, 3, 28));
    db().command(u"UPDATE T_CLI SET MENSALSN = 'S' WHERE CDCLI = 10"_s);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    QTest::mouseClick(f->cancelados, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 4);
    QMap<QString, QColor> cores;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
        cores[f->DBGrid1->item(r, 0)->text()] = f->DBGrid1->item(r, 0)->foreground().color();
    EXPECT_EQ(cores.value(u"1"_s), QColor(Qt::red));
    EXPECT_EQ(cores.value(u"2"_s), QColor(Qt::black));
    EXPECT_EQ(cores.value(u"3"_s), QColor(Qt::gray));
    EXPECT_EQ(cores.value(u"4"_s), QColor(Qt::darkGreen));
}

// The keys of the title list: F3 readjusts the selected titles by a
// percentage, F8 moves them to another carrier (more than one needed),
// Space tells a cancelled title's data, and "Prorrogar" keeps its proposal
// when its question is cancelled.
TEST_P(ConsultaScreenTest, TheListsKeysReadjustMoveTellAndExtend)
{
    const int a = titulo(1, 1, "100", QDate(2024, 3, 24));
    const int b = titulo(2, 1, "50", QDate(2024, 3, 26));
    const int c = titulo(3, 1, "80", QDate(2024, 3, 27));
    db().command(u"UPDATE T_REC SET STATIT = 'C', USUSTA = 'BETO', OBSTIT = 'DUPLICADO', DTSTA = '2024-03-20 10:00:00' "
                 "WHERE AUTOCOD = ?"_s, {c});
    auto f = abrir();
    direitos({u"ContasaReceberReajustarTtulos1"_s, u"alterartitulosareceber1"_s});
    f->hide();
    f->show();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_TRUE(f->lbReajuste->isVisible());
    selecionar(*f, {0, 1});
    f->perguntar = [](const QString &, const QString &, const QString &) -> std::optional<QString> {
        return u"10"_s;
    };
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_F3);
    EXPECT_EQ(caixas.texts().last(), u"Concluído!"_s);
    EXPECT_EQ(rows(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"110.00"_s, u"55.00"_s}));

    // F8 with a single title selected is refused; with two it asks the carrier.
    selecionar(*f, {0});
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_F8);
    EXPECT_EQ(caixas.texts().last(), u"Selecione mais de 01 registro..."_s);
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
    selecionar(*f, {0, 1});
    dialogos.resposta = u"237"_s;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_F8);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_bco"_s);
    EXPECT_EQ(rows(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"237"_s, u"237"_s}));

    // "Prorrogar" with its question cancelled keeps today + 30 days.
    selecionar(*f, {1});
    f->perguntar = [](const QString &, const QString &, const QString &) -> std::optional<QString> {
        return std::nullopt;
    };
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn6, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Concluído!"_s);
    EXPECT_EQ(rows(u"SELECT VENTIT, PRG FROM T_REC WHERE AUTOCOD = ?"_s, {b}),
              QStringList{u"2024-04-24 00:00:00|S"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECPRORROG WHERE CODREC = ?"_s, {b}), 1);

    // Space on the cancelled title tells who cancelled it, when and why.
    QTest::mouseClick(f->cancelados, Qt::LeftButton);
    int linha = -1;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
        if (f->DBGrid1->item(r, 0)->text() == u"3"_s)
            linha = r;
    ASSERT_GE(linha, 0);
    f->DBGrid1->setCurrentCell(linha, 0);
    f->DBGrid1->setFocus();
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_Space);
    const QString dados = caixas.texts().last();
    EXPECT_TRUE(dados.contains(u"DADOS DO CANCELAMENTO"_s)) << dados.toStdString();
    EXPECT_TRUE(dados.contains(u"DATA....: 20/03/2024"_s)) << dados.toStdString();
    EXPECT_TRUE(dados.contains(u"USUARIO.: BETO"_s)) << dados.toStdString();
    EXPECT_TRUE(dados.contains(u"OBSERV..: DUPLICADO"_s)) << dados.toStdString();
    EXPECT_EQ(caixas.pendingAnswers(), 0);
}

TEST_P(ConsultaScreenTest, BatchCancelAsksTheReleaseAndTheReasonAndNeedsTheRight)
{
    titulo(1, 1, "100", QDate(2024, 3, 24));
    titulo(2, 1, "100", QDate(2024, 3, 25));
    titulo(3, 1, "100", QDate(2024, 3, 26));
    auto f = abrir();
    EXPECT_FALSE(f->btncancelar->isEnabled());
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);

    direitos({u"ContasaReceberCancelar1"_s});
    f->hide();
    f->show();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    EXPECT_TRUE(f->btncancelar->isEnabled());
    selecionar(*f, {0, 2});
    QStringList perguntas;
    f->perguntar = [&](const QString &t, const QString &, const QString &) -> std::optional<QString> {
        perguntas << t;
        return u"CLIENTE PEDIU"_s;
    };
    dialogos.liberacao.ok = true;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btncancelar, Qt::LeftButton);
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    EXPECT_EQ(dialogos.liberacoes[0].modo, 1);
    EXPECT_EQ(dialogos.liberacoes[0].titulo, u"Cancelar Titulos Selecionados"_s);
    EXPECT_EQ(perguntas, QStringList({u"Motivo de Cancelamento"_s}));
    EXPECT_EQ(caixas.texts().last(), u"Títulos cancelados com sucesso!"_s);
    EXPECT_EQ(rows(u"SELECT NRTIT, STATIT, OBSTIT FROM T_REC ORDER BY NRTIT"_s),
              QStringList({u"1|C|CLIENTE PEDIU"_s, u"2|A|"_s, u"3|C|CLIENTE PEDIU"_s}));

    // A refused release writes nothing.
    QTest::mouseClick(f->cancelados, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    selecionar(*f, {1, 2});
    dialogos.liberacao.ok = false;
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f->btncancelar, Qt::LeftButton);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE STATIT = 'C'"_s), 2);

    // F8 with one row only asks for more.
    selecionar(*f, {0});
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_F8);
    EXPECT_EQ(caixas.texts().last(), u"Selecione mais de 01 registro..."_s);
}

TEST_P(ConsultaScreenTest, BoletosOfSeveralMarksGoInMarkOrderWithoutTheIssuingScreen)
{
    const int a = titulo(1, 1, "100", QDate(2024, 3, 10));
    const int b = titulo(2, 1, "200", QDate(2024, 3, 11));
    const int c = titulo(3, 1, "300", QDate(2024, 3, 12));
    direitos({u"RelatriodeContasaReceber1"_s, u"OutrosImprimirBoletoBancario1"_s});
    // The boleto screen as the registry gives it: what it was asked to do.
    QList<int> aberturas;
    QList<QList<int>> marcados;
    struct Tela : QWidget, shell::IBoletosDaNota, shell::IBoletosMarcados
    {
        Tela(QWidget *dono, QList<int> &a, QList<QList<int>> &m) : QWidget(dono), aberturas(a), marcados(m) {}
        void EmitirBoletos(const shell::BoletosDaNota &n) override { aberturas << n.autocod; }
        void ImprimirBoletosMarcados(const shell::BoletosMarcados &m) override { marcados << m.autocods; }
        QList<int> &aberturas;
        QList<QList<int>> &marcados;
    };
    contexto.telas.registrar(u"TF_Boletos"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new Tela(dono, aberturas, marcados);
    });
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    const auto linhaDe = [&](int autocod) {
        for (int r = 0; r < f->linhas().size(); ++r)
            if (f->linhas()[r].autocod == autocod)
                return r;
        return -1;
    };
    // Marked third, first, second: printed in that order.
    selecionar(*f, {linhaDe(c), linhaDe(a), linhaDe(b)});
    EXPECT_EQ(f->marcasNaOrdem(), (QList<int>{c, a, b}));
    // One unmarked again leaves the others in their order.
    const QRect celula = f->DBGrid1->visualItemRect(f->DBGrid1->item(linhaDe(a), 0));
    QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier, celula.center());
    EXPECT_EQ(f->marcasNaOrdem(), (QList<int>{c, b}));
    QTest::mouseClick(f->Boletos, Qt::LeftButton);
    EXPECT_EQ(marcados, QList<QList<int>>{(QList<int>{c, b})});
    EXPECT_TRUE(aberturas.isEmpty());
    // One mark: the issuing screen opens on the current title.
    selecionar(*f, {linhaDe(b)});
    f->DBGrid1->setCurrentCell(linhaDe(b), 0);
    QTest::mouseClick(f->Boletos, Qt::LeftButton);
    EXPECT_EQ(marcados.size(), 1);
    EXPECT_EQ(aberturas, QList<int>{b});
}

TEST_P(ConsultaScreenTest, SettleOpensTheRegisteredScreenWithTheTitle)
{
    const int a = titulo(1, 1, "100", QDate(2024, 3, 24));
    // The consultation's own right opens it; the settlement's right settles from it.
    direitos({u"RelatriodeContasaReceber1"_s, u"BaixaContasaReceber1"_s});
    QVariantMap recebido;
    contexto.telas.registrar(u"TF_BaixaRec"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QWidget(dono);
        recebido[u"criado"_s] = true;
        return d;
    });
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    f->DBGrid1->setCurrentCell(0, 0);
    f->DBGrid1->setFocus();
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(recebido.value(u"criado"_s).toBool());
    // On another tab it only says where it works.
    f->PageControl1->setCurrentIndex(2);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Opção disponível para geral de títulos..."_s);
    (void)a;
}

// "Imprimir" on "Geral Títulos": the receivables report in "Relatorio.pdf"
// beside the program, opened in the viewer, with the chosen company's nickname and the
// period; "Mostrar Detalhado" swaps the money columns for the contact ones.
TEST_P(ConsultaScreenTest, TheDetailedReportIsThePdfOfTheReceivablesLayout)
{
    titulo(1, 1, "50", QDate(2024, 3, 24));
    titulo(2, 1, "70", QDate(2024, 3, 25), "0", "0", 30);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
    const auto imprimir = [&](bool detalhado) {
        f->detalhe->setChecked(detalhado);
        const qsizetype antes = caixas.opened().size();
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
        EXPECT_EQ(caixas.opened().size(), antes + 1);
        EXPECT_EQ(caixas.opened().value(antes), arquivo);
        return TextoDoPdf(arquivo).simplified();
    };
    const QString d = imprimir(true);
    for (const QString &e : {u"RELATÓRIO DE CONTAS A RECEBER"_s, u"Empresa: CENTRO"_s,
                             u"Período 01/03/2024 - 31/03/2024"_s, u"Jur+Mult Custas Desc Recebido Total ST"_s,
                             u"saldo a receber -->"_s, u"Total de Títulos: 2"_s, u"120,00"_s})
        EXPECT_TRUE(d.contains(e)) << e.toStdString() << "\n" << d.toStdString();
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "no preview window: the PDF is opened";
    const QString contato = imprimir(false);
    EXPECT_TRUE(contato.contains(u"Vendedor Fone Observação Total ST"_s)) << contato.toStdString();
    EXPECT_FALSE(contato.contains(u"Jur+Mult"_s));
}

TEST_P(ConsultaScreenTest, PrintsTheGroupedReportAndRunsTheReceiptsCountingMailFailures)
{
    titulo(1, 1, "50", QDate(2024, 3, 24));
    titulo(2, 1, "70", QDate(2024, 3, 25), "0", "0", 30);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    f->chkAgrupaVencimento->setChecked(true);
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 1);
    EXPECT_GE(dialogos.paginas[0], 1);
    f->chkAgrupaVencimento->setChecked(false);

    // Receipts: stored, printed and filed; without a mail server both mails
    // fail and the run says so at the end.
    qputenv("VENDRIX_RECIBOS_SMTP", "");
    ASSERT_NO_FATAL_FAILURE(emitirRecibos(*f));
    qunsetenv("VENDRIX_RECIBOS_SMTP");
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECIBO"_s), 2);
    EXPECT_EQ(impressao->recibos.size(), 2);
    const QDir recibos(QDir(VendrixHome::path()).filePath(u"Recibos"_s));
    EXPECT_TRUE(recibos.exists(u"MARIA SOUZ(MAR-2024).PDF"_s)) << recibos.entryList().join(u", "_s).toStdString();
    EXPECT_TRUE(recibos.exists(u"JOAO LIMA(MAR-2024).PDF"_s));
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Processo Concluído!"_s));
    EXPECT_TRUE(caixas.texts().last().contains(u"2 e-mail(s) não puderam ser enviados"_s))
        << caixas.texts().last().toStdString();
    EXPECT_EQ(dialogos.tagsDeAutenticacao, QList<int>{4}) << "no company password: the sender was asked once";
}

// With the company's account, the run's mails go out on a worker through
// STARTTLS while the screen stays free, and the run ends without failures.
TEST_P(ConsultaScreenTest, TheReceiptRunMailsEachReceiptOffTheScreensThread)
{
    SmtpStandIn smtp(SmtpStandIn::Modo::StartTls);
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    qputenv("VENDRIX_RECIBOS_SMTP", (u"127.0.0.1:"_s + smtp.porta()).toUtf8());
    qputenv("VENDRIX_RECIBOS_CA", smtp.ca().toUtf8());
    db().command(u"UPDATE T_EMP SET EMAILEMP = 'loja@vendrix.example', SENHAEMAIL = ?"_s,
                 {SecretBox::encrypt(u"segredo-smtp"_s)});
    titulo(1, 1, "50", QDate(2024, 3, 24));
    titulo(2, 1, "70", QDate(2024, 3, 25), "0", "0", 30);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_NO_FATAL_FAILURE(emitirRecibos(*f));
    qunsetenv("VENDRIX_RECIBOS_SMTP");
    qunsetenv("VENDRIX_RECIBOS_CA");
    EXPECT_EQ(caixas.texts().last(), u"Processo Concluído!"_s);
    EXPECT_TRUE(dialogos.tagsDeAutenticacao.isEmpty()) << "the company's own account asks nothing";
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 2);
    for (const QJsonObject &x : m) {
        EXPECT_TRUE(x[u"starttls"_s].toBool());
        EXPECT_EQ(x[u"parsed"_s].toObject()[u"attachments"_s].toArray().size(), 1);
    }
}

TEST_P(ConsultaScreenTest, PopUpRequeriesByTheRowsCustomerAndLeavingClienteRunsTheQuery)
{
    titulo(1, 1, "100", QDate(2024, 3, 24));
    titulo(2, 1, "50", QDate(2024, 2, 10), "0", "0", 30);
    titulo(3, 1, "60", QDate(2024, 5, 10), "0", "0", 30);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    // Leaving "Cliente" with a code runs the query at once.
    digitar(f->Edit1, u"30"_s);
    QTest::keyClick(f->Edit1, Qt::Key_Tab);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    f->Edit1->clear();
    consultar(*f, u"01/02/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    f->DBGrid1->setCurrentCell(0, 0); // title 2, of JOAO LIMA
    std::unique_ptr<QMenu> menu(f->MenuDaGrade());
    QStringList acoes;
    for (QAction *a : menu->actions())
        acoes << a->text();
    EXPECT_EQ(acoes, QStringList({u"Pelo Título"_s, u"Pelo Cliente"_s}));
    menu->actions().at(1)->trigger();
    EXPECT_EQ(f->Edit1->text(), u"30"_s);
    EXPECT_TRUE(f->ini->text().remove(u'/').trimmed().isEmpty());
    ASSERT_EQ(f->DBGrid1->rowCount(), 2); // both of the customer's titles, whatever their dates
    EXPECT_EQ(f->DBGrid1->item(1, 0)->text(), u"3"_s);
}

TEST_P(ConsultaScreenTest, ChartOfAccountsLoadsLocksSavesAndRefusesDeletingAnAccountInUse)
{
    std::unique_ptr<finance::forms::TF_CadContas> tela = abrirPlanoDeContas();
    ASSERT_TRUE(tela);
    finance::forms::TF_CadContas *f = tela.get();
    // A new synthetic top account, then one below it, typed.
    digitar(f->edtDescContaSoma, u"receitas"_s);
    f->rbCred->setChecked(true);
    f->rbSin->setChecked(true);
    QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
    const int receitas = db().scalar(u"SELECT CODRED FROM T_PLACON WHERE DECTA = 'RECEITAS'"_s).toInt();
    ASSERT_GT(receitas, 0);
    EXPECT_TRUE(f->edtDescContaSoma->text().isEmpty());
    digitar(f->edtContaSoma, QString::number(receitas));
    QTest::keyClick(f->edtContaSoma, Qt::Key_Tab);
    EXPECT_TRUE(f->lbContaSoma->text().contains(u"RECEITAS"_s));
    digitar(f->edtDescContaSoma, u"servicos"_s);
    f->rbCred->setChecked(true);
    f->rbSin->setChecked(true);
    QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(rows(u"SELECT DECTA, CODCTA FROM T_PLACON WHERE CODCTA IS NOT NULL ORDER BY CODCTA"_s),
              QStringList({u"RECEITAS|01"_s, u"SERVICOS|0101"_s}));

    // Loading the top account locks its parent, side and type.
    caixas.answer(u"OK"_s);
    digitar(f->edtCodRedZ, QString::number(receitas));
    QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts().last(),
              u"Essa conta é sintética e possui contas filhas, portanto só a descrição pode ser alterado!"_s);
    EXPECT_TRUE(f->edtContaSoma->isReadOnly());
    EXPECT_FALSE(f->rbDeb->isEnabled());
    EXPECT_EQ(f->edtSubContaSoma->text(), u"01"_s);
    // F2 in the locked "Conta Soma" opens no lookup and keeps the box.
    const QString somaTravada = f->edtContaSoma->text();
    const qsizetype pedidos = dialogos.pedidos.size();
    dialogos.resposta = QString::number(receitas + 1);
    f->edtContaSoma->setFocus();
    QTest::keyClick(f->edtContaSoma, Qt::Key_F2);
    EXPECT_EQ(dialogos.pedidos.size(), pedidos);
    EXPECT_EQ(f->edtContaSoma->text(), somaTravada);
    dialogos.resposta.clear();

    // An analytic summing account is named and the account is not saved.
    QTest::mouseClick(f->btnNovo, Qt::LeftButton);
    EXPECT_FALSE(f->edtContaSoma->isReadOnly());
    caixas.answer(u"OK"_s);
    digitar(f->edtContaSoma, u"500"_s);
    QTest::keyClick(f->edtContaSoma, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts().last(), u"Conta inexistente ou analítica!"_s);
    digitar(f->edtDescContaSoma, u"errada"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE DECTA = 'ERRADA'"_s), 0);
    EXPECT_EQ(f->edtDescContaSoma->text(), u"ERRADA"_s);

    // Deleting an account that titles use is refused.
    titulo(1, 1, "10", hoje());
    digitar(f->edtCodRedZ, u"500"_s);
    QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btnExcluir, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().last().contains(u"está sendo usado em outro cadastro"_s))
        << caixas.texts().last().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED = 500"_s), 1);

    // The standard history's text follows its code; an unknown code shows none.
    db().command(u"INSERT INTO T_HISTPAD (AUTOCOD, HISTORICO) VALUES (7, 'RECEBIMENTO DE CLIENTE')"_s);
    digitar(f->edtHistorico, u"7"_s);
    QTest::keyClick(f->edtHistorico, Qt::Key_Tab);
    EXPECT_EQ(f->lbHistorico->text(), u"RECEBIMENTO DE CLIENTE"_s);
    digitar(f->edtHistorico, u"8"_s);
    QTest::keyClick(f->edtHistorico, Qt::Key_Tab);
    EXPECT_TRUE(f->lbHistorico->text().isEmpty());

    // An account code that does not exist empties the history's text with
    // its code, so no earlier history stays beside an empty code.
    digitar(f->edtHistorico, u"7"_s);
    QTest::keyClick(f->edtHistorico, Qt::Key_Tab);
    ASSERT_EQ(f->lbHistorico->text(), u"RECEBIMENTO DE CLIENTE"_s);
    digitar(f->edtCodRedZ, u"9876"_s);
    QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
    EXPECT_EQ(f->edtCodRedZ->text(), u"9876"_s);
    EXPECT_TRUE(f->edtHistorico->text().isEmpty());
    EXPECT_TRUE(f->lbHistorico->text().isEmpty()) << f->lbHistorico->text().toStdString();
    // Saving sends that code: no account has it, so nothing is written and
    // the user is told so, the form kept.
    digitar(f->edtDescContaSoma, u"nova"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().last().contains(u"A conta 9876 não existe no plano de contas"_s))
        << caixas.texts().last().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE DECTA = 'NOVA' OR CODRED = 9876"_s), 0);
    EXPECT_EQ(f->edtCodRedZ->text(), u"9876"_s);
    EXPECT_EQ(f->edtDescContaSoma->text(), u"NOVA"_s);
}

// Every field of an account typed, saved, and read back by its code; the
// two code boxes take digits only and F2 opens each box's lookup, the
// summing one for synthetic accounts alone; a cancelled lookup changes nothing.
TEST_P(ConsultaScreenTest, ChartOfAccountsSavesEveryFieldLoadsItBackAndLooksUpByF2)
{
    db().command(u"INSERT INTO T_HISTPAD (AUTOCOD, HISTORICO) VALUES (7, 'RECEBIMENTO DE CLIENTE')"_s);
    const int despesas = conta("DESPESAS", "D", "S");
    const QString codcta = db().scalar(u"SELECT CODCTA FROM T_PLACON WHERE CODRED = ?"_s, {despesas}).toString();
    std::unique_ptr<finance::forms::TF_CadContas> tela = abrirPlanoDeContas();
    ASSERT_TRUE(tela);
    finance::forms::TF_CadContas *f = tela.get();

    digitar(f->edtCodRedZ, u"a1b2c3d4e5"_s);
    EXPECT_EQ(f->edtCodRedZ->text(), u"1234"_s);
    digitar(f->edtContaSoma, u"x9"_s);
    EXPECT_EQ(f->edtContaSoma->text(), u"9"_s);
    caixas.answer(u"OK"_s); // leaving it: account 9 does not exist
    QTest::mouseClick(f->btnNovo, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList({u"Conta inexistente ou analítica!"_s}));
    caixas.clear();

    // F2 in "Código Rdz": every account; the chosen one is loaded.
    dialogos.resposta = QString::number(despesas);
    f->edtCodRedZ->setFocus();
    QTest::keyClick(f->edtCodRedZ, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_placon"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos, QStringList({u"decta"_s, u"codred"_s, u"codcta"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos, QStringList({u"Descrição"_s, u"Código"_s, u"Conta"_s}));
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"codred"_s);
    EXPECT_TRUE(dialogos.pedidos[0].filtros.isEmpty());
    EXPECT_EQ(f->edtCodRedZ->text(), QString::number(despesas));
    EXPECT_EQ(f->edtDescContaSoma->text(), u"DESPESAS"_s);
    EXPECT_TRUE(f->rbSin->isChecked());
    QTest::mouseClick(f->btnNovo, Qt::LeftButton);

    // F2 in "Conta Soma": synthetic accounts only; a cancelled one keeps the box.
    dialogos.resposta.clear();
    f->edtContaSoma->setFocus();
    QTest::keyClick(f->edtContaSoma, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_TRUE(f->edtContaSoma->text().isEmpty());
    dialogos.resposta = QString::number(despesas);
    QTest::keyClick(f->edtContaSoma, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 3);
    ASSERT_EQ(dialogos.pedidos[2].filtros.size(), 1);
    EXPECT_EQ(dialogos.pedidos[2].filtros[0].coluna, u"tipo"_s);
    EXPECT_EQ(dialogos.pedidos[2].filtros[0].valor.toString(), u"S"_s);
    EXPECT_EQ(f->edtContaSoma->text(), QString::number(despesas));
    EXPECT_EQ(f->lbContaSoma->text(), codcta + u"  DESPESAS"_s);

    // Each flag set differently, the side and type away from the defaults.
    digitar(f->edtDescContaSoma, u"energia eletrica"_s);
    f->rbCred->setChecked(true);
    f->rbSin->setChecked(true);
    f->edContabil->setFocus();
    f->edContabil->setCursorPosition(0);
    QTest::keyClicks(f->edContabil, u"123451234"_s);
    f->ckRestrita->setChecked(true);
    f->cbCustoFixo->setChecked(true);
    digitar(f->edtHistorico, u"7"_s);
    QTest::keyClick(f->edtHistorico, Qt::Key_Tab);
    EXPECT_EQ(f->lbHistorico->text(), u"RECEBIMENTO DE CLIENTE"_s);
    QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList());
    EXPECT_TRUE(f->edtCodRedZ->text().isEmpty());
    EXPECT_TRUE(f->lbHistorico->text().isEmpty());
    const int energia = db().scalar(u"SELECT CODRED FROM T_PLACON WHERE DECTA = 'ENERGIA ELETRICA'"_s).toInt();
    ASSERT_GT(energia, 0);
    EXPECT_EQ(rows(u"SELECT CTASOMA, DEBCRE, TIPO, CONTABIL, COALESCE(CUSTOP, ''), RESTRITA, COALESCE(TRANSF, ''), "
                   "CUSTOFIXO, CODHIST, CODCTA FROM T_PLACON WHERE CODRED = ?"_s,
                   {energia}),
              QStringList({u"%1|C|S|1.2.3.45.1234||S||S|7|"_s.arg(despesas) + codcta + u"01"_s}));

    // Loaded back by its code: every box and mark as saved.
    digitar(f->edtCodRedZ, QString::number(energia));
    QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
    EXPECT_EQ(f->edtContaSoma->text(), QString::number(despesas));
    EXPECT_EQ(f->lbContaSoma->text(), codcta + u"  DESPESAS"_s);
    EXPECT_EQ(f->edtSubContaSoma->text(), codcta + u"01"_s);
    EXPECT_EQ(f->edtDescContaSoma->text(), u"ENERGIA ELETRICA"_s);
    EXPECT_TRUE(f->rbCred->isChecked());
    EXPECT_TRUE(f->rbSin->isChecked());
    EXPECT_EQ(f->edContabil->text(), u"1.2.3.45.1234"_s);
    EXPECT_FALSE(f->ckCustOp->isChecked());
    EXPECT_TRUE(f->ckRestrita->isChecked());
    EXPECT_FALSE(f->ckTransf->isChecked());
    EXPECT_TRUE(f->cbCustoFixo->isChecked());
    EXPECT_EQ(f->edtHistorico->text(), u"7"_s);
    EXPECT_EQ(f->lbHistorico->text(), u"RECEBIMENTO DE CLIENTE"_s);
    // A synthetic account without synthetic accounts below stays open.
    EXPECT_FALSE(f->edtContaSoma->isReadOnly());
    EXPECT_TRUE(f->rbDeb->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->edtDescContaSoma);
    EXPECT_EQ(caixas.texts(), QStringList());
}

// Excluir names a missing code, asks before deleting and, on "Sim", clears
// the form but keeps the history; Enter walks the boxes and the side.
TEST_P(ConsultaScreenTest, ChartOfAccountsDeletesOnlyAfterConfirmingAndEnterWalksTheForm)
{
    db().command(u"INSERT INTO T_HISTPAD (AUTOCOD, HISTORICO) VALUES (7, 'RECEBIMENTO DE CLIENTE')"_s);
    const int despesas = conta("DESPESAS", "D", "S");
    const int luz = conta("LUZ", "D", "A", despesas);
    const int agua = conta("AGUA", "D", "A", despesas);
    std::unique_ptr<finance::forms::TF_CadContas> tela = abrirPlanoDeContas();
    ASSERT_TRUE(tela);
    finance::forms::TF_CadContas *f = tela.get();

    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList({u"Nenhum Plano de Conta Selecionado!"_s}));
    EXPECT_EQ(QApplication::focusWidget(), f->edtCodRedZ);
    caixas.clear();

    digitar(f->edtCodRedZ, QString::number(luz));
    QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
    digitar(f->edtHistorico, u"7"_s);
    QTest::keyClick(f->edtHistorico, Qt::Key_Tab);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList({u"Confirma a Exclusão do Plano de Conta?"_s}));
    EXPECT_EQ(rows(u"SELECT DECTA FROM T_PLACON WHERE CODRED IN (?, ?) ORDER BY DECTA"_s, {luz, agua}),
              QStringList({u"AGUA"_s, u"LUZ"_s}));
    EXPECT_EQ(f->edtDescContaSoma->text(), u"LUZ"_s);
    caixas.clear();

    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList({u"Confirma a Exclusão do Plano de Conta?"_s}));
    EXPECT_EQ(rows(u"SELECT DECTA FROM T_PLACON WHERE CODRED IN (?, ?) ORDER BY DECTA"_s, {luz, agua}),
              QStringList({u"AGUA"_s}));
    EXPECT_TRUE(f->edtCodRedZ->text().isEmpty());
    EXPECT_TRUE(f->edtContaSoma->text().isEmpty());
    EXPECT_TRUE(f->edtDescContaSoma->text().isEmpty());
    EXPECT_EQ(f->edtHistorico->text(), u"7"_s);
    EXPECT_EQ(f->lbHistorico->text(), u"RECEBIMENTO DE CLIENTE"_s);
    caixas.clear();

    // Enter from a new code: summing account, account, description, then
    // the side and the type.
    f->edtCodRedZ->setFocus();
    QTest::keyClick(f->edtCodRedZ, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edtContaSoma);
    QTest::keyClick(f->edtContaSoma, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edtSubContaSoma);
    QTest::keyClick(f->edtSubContaSoma, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDescContaSoma);
    QTest::keyClick(f->edtDescContaSoma, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->rbDeb);
    // From the chosen side to the chosen type, as Tab goes.
    QTest::keyClick(f->rbDeb, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->rbAna);
    f->rbCred->setChecked(true);
    f->rbCred->setFocus();
    QTest::keyClick(f->rbCred, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->rbAna);
    // Enter on the code of an account loads it and goes to its description.
    digitar(f->edtCodRedZ, QString::number(agua));
    f->edtCodRedZ->setFocus();
    QTest::keyClick(f->edtCodRedZ, Qt::Key_Return);
    EXPECT_EQ(f->edtDescContaSoma->text(), u"AGUA"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDescContaSoma);
    EXPECT_EQ(caixas.texts(), QStringList());
}

// An account whose summing account exists but is analytic (kept so by older
// data) still has the accounts below it counted: it locks with synthetic
// accounts below and unlocks alone, after the summing account is named.
TEST_P(ConsultaScreenTest, ChartOfAccountsUnderAnAnalyticSummingAccountStillLocksByTheAccountsBelow)
{
    const int receitas = conta("RECEITAS", "C", "S");
    conta("SERVICOS", "C", "S", receitas);
    const int despesas = conta("DESPESAS", "D", "S");
    const int fixas = conta("FIXAS", "D", "S", despesas);
    conta("ALUGUEL", "D", "S", fixas);
    const int variaveis = conta("VARIAVEIS", "D", "S", despesas);
    db().command(u"UPDATE T_PLACON SET TIPO = 'A' WHERE CODRED = ?"_s, {despesas});
    const QString codcta = db().scalar(u"SELECT CODCTA FROM T_PLACON WHERE CODRED = ?"_s, {despesas}).toString();
    std::unique_ptr<finance::forms::TF_CadContas> tela = abrirPlanoDeContas();
    ASSERT_TRUE(tela);
    finance::forms::TF_CadContas *f = tela.get();
    const QString analitica = u"Conta inexistente ou analítica!"_s;
    const QString travada = u"Essa conta é sintética e possui contas filhas, portanto só a descrição pode ser alterado!"_s;

    // The code typed and left, each box the load shows answered with OK.
    const auto carregar = [&](int codred, int caixasRespondidas) {
        caixas.clear();
        for (int i = 0; i < caixasRespondidas; ++i)
            caixas.answer(u"OK"_s);
        digitar(f->edtCodRedZ, QString::number(codred));
        QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
    };
    // Locked: the summing account, its F2 button and the four sides and types.
    const auto travadaEnfim = [&](bool travada) {
        EXPECT_EQ(f->edtContaSoma->isReadOnly(), travada);
        EXPECT_EQ(f->btnContaSoma->isEnabled(), !travada);
        for (QRadioButton *r : {f->rbDeb, f->rbCred, f->rbAna, f->rbSin})
            EXPECT_EQ(r->isEnabled(), !travada) << r->objectName().toStdString();
    };

    // Synthetic accounts below it: named parent, then locked.
    carregar(fixas, 2);
    EXPECT_EQ(caixas.texts(), QStringList({analitica, travada}));
    EXPECT_EQ(f->lbContaSoma->text(), codcta + u"  DESPESAS"_s);
    travadaEnfim(true);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDescContaSoma);

    // Locked by another account, then one alone under the analytic parent: open again.
    carregar(receitas, 1);
    ASSERT_EQ(caixas.texts(), QStringList({travada}));
    ASSERT_TRUE(f->edtContaSoma->isReadOnly());
    carregar(variaveis, 1);
    EXPECT_EQ(caixas.texts(), QStringList({analitica}));
    EXPECT_EQ(f->edtDescContaSoma->text(), u"VARIAVEIS"_s);
    travadaEnfim(false);
    EXPECT_EQ(QApplication::focusWidget(), f->edtDescContaSoma);

    // A summing code with no account at all leaves the lock as it was.
    carregar(receitas, 1);
    ASSERT_TRUE(f->edtContaSoma->isReadOnly());
    db().command(u"UPDATE T_PLACON SET CTASOMA = 9999 WHERE CODRED = ?"_s, {variaveis});
    carregar(variaveis, 1);
    EXPECT_EQ(caixas.texts(), QStringList({analitica}));
    EXPECT_TRUE(f->lbContaSoma->text().isEmpty());
    travadaEnfim(true);
    EXPECT_EQ(QApplication::focusWidget(), f->edtContaSoma);
    // Leaving it for "Novo" names the missing account again; the form opens.
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btnNovo, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList({analitica}));
    EXPECT_FALSE(f->edtContaSoma->isReadOnly());
    EXPECT_TRUE(f->edtCodRedZ->text().isEmpty());
}

// "Contábil:" is stored with its points and a blank in each place left
// untyped, so a code typed in part keeps its digits where they were typed.
TEST_P(ConsultaScreenTest, ChartOfAccountsKeepsTheAccountingCodesPlacesWithItsPoints)
{
    std::unique_ptr<finance::forms::TF_CadContas> tela = abrirPlanoDeContas();
    ASSERT_TRUE(tela);
    finance::forms::TF_CadContas *f = tela.get();
    const struct
    {
        const char *descricao;
        QList<QPair<int, QString>> digitado; // cursor position, digits
        QString guardado, mostrado;
    } casos[] = {
        {"em parte", {{0, u"1"_s}, {6, u"45"_s}}, u"1. . .45.    "_s, u"1._._.45.____"_s},
        {"inteira", {{0, u"987650001"_s}}, u"9.8.7.65.0001"_s, u"9.8.7.65.0001"_s},
        {"vazia", {}, u" . . .  .    "_s, u"_._._.__.____"_s},
        // A blank before a digit inside a group, and at the very start.
        {"com lacunas", {{2, u"3"_s}, {7, u"5"_s}, {10, u"678"_s}}, u" .3. . 5. 678"_s, u"_.3._._5._678"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.descricao);
        digitar(f->edtDescContaSoma, QString::fromLatin1(caso.descricao));
        for (const auto &[posicao, digitos] : caso.digitado) {
            f->edContabil->setFocus();
            f->edContabil->setCursorPosition(posicao);
            QTest::keyClicks(f->edContabil, digitos);
        }
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList());
        const QString decta = QString::fromLatin1(caso.descricao).toUpper();
        const int codred = db().scalar(u"SELECT CODRED FROM T_PLACON WHERE DECTA = ?"_s, {decta}).toInt();
        ASSERT_GT(codred, 0);
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {codred}).toString(), caso.guardado);
        digitar(f->edtCodRedZ, QString::number(codred));
        QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
        EXPECT_EQ(f->edContabil->displayText(), caso.mostrado);
        // Loaded and saved again, the code stays as it was.
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {codred}).toString(), caso.guardado);
        QTest::mouseClick(f->btnNovo, Qt::LeftButton);
    }
}

// An accounting code stored in another shape (without points, a group of
// another length, a longer code of the bookkeeping, letters) cannot sit in
// the mask's places: an account loaded and saved with only its description
// changed keeps it exactly as stored, and a code retyped is saved as typed.
TEST_P(ConsultaScreenTest, ChartOfAccountsKeepsAnAccountingCodeOfAnotherShapeUntilItIsRetyped)
{
    const int luz = conta("LUZ", "D", "A");
    std::unique_ptr<finance::forms::TF_CadContas> tela = abrirPlanoDeContas();
    ASSERT_TRUE(tela);
    finance::forms::TF_CadContas *f = tela.get();
    const struct
    {
        const char *forma;
        QString guardado;
    } casos[] = {
        {"sem pontos", u"123456789"_s},
        {"grupo curto", u"1.2.3.4.5678"_s},
        {"mais longa", u"1.1.01.001.002"_s},
        {"com letras", u"3.1.A.01.0002"_s},
        {"final curto", u"2.1.1.01.003"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.forma);
        db().command(u"UPDATE T_PLACON SET CONTABIL = ? WHERE CODRED = ?"_s, {caso.guardado, luz});
        digitar(f->edtCodRedZ, QString::number(luz));
        QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
        digitar(f->edtDescContaSoma, QString::fromLatin1(caso.forma));
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList());
        EXPECT_EQ(db().scalar(u"SELECT DECTA FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(),
                  QString::fromLatin1(caso.forma).toUpper());
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(), caso.guardado);
        // Loaded again and keys the mask refuses pressed in the box: nothing
        // changed there, so nothing was retyped.
        digitar(f->edtCodRedZ, QString::number(luz));
        QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
        const QString carregado = f->edContabil->displayText();
        f->edContabil->setFocus();
        for (const int lugar : {0, 4, 12}) {
            f->edContabil->setCursorPosition(lugar);
            QTest::keyClicks(f->edContabil, u"x ._"_s);
        }
        ASSERT_EQ(f->edContabil->displayText(), carregado);
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(), caso.guardado);
        // Loaded again and typed over to the very text the mask showed: the
        // box shows what it showed, nothing was changed, the code is kept.
        digitar(f->edtCodRedZ, QString::number(luz));
        QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
        const QString mostrado = f->edContabil->displayText();
        f->edContabil->setFocus();
        f->edContabil->selectAll();
        QTest::keyClick(f->edContabil, Qt::Key_Delete);
        f->edContabil->setCursorPosition(0);
        for (const QChar ch : mostrado)
            if (ch.isDigit())
                QTest::keyClick(f->edContabil, ch.toLatin1());
            else if (ch != u'.')
                QTest::keyClick(f->edContabil, Qt::Key_Right);
        ASSERT_EQ(f->edContabil->displayText(), mostrado);
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(), caso.guardado);
        // Loaded again and the code erased: saved with its points and blanks.
        digitar(f->edtCodRedZ, QString::number(luz));
        QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
        f->edContabil->setFocus();
        f->edContabil->selectAll();
        QTest::keyClick(f->edContabil, Qt::Key_Delete);
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(), u" . . .  .    "_s);
        db().command(u"UPDATE T_PLACON SET CONTABIL = ? WHERE CODRED = ?"_s, {caso.guardado, luz});
        // Loaded again and the code retyped: what was typed is saved.
        digitar(f->edtCodRedZ, QString::number(luz));
        QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab);
        f->edContabil->setFocus();
        f->edContabil->selectAll();
        QTest::keyClick(f->edContabil, Qt::Key_Delete);
        f->edContabil->setCursorPosition(0);
        QTest::keyClicks(f->edContabil, u"456700012"_s);
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(), u"4.5.6.70.0012"_s);
        // A new account after it starts with no code of its own.
        digitar(f->edtDescContaSoma, u"NOVA "_s + QString::fromLatin1(caso.forma));
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE DECTA = ?"_s,
                              {u"NOVA "_s + QString::fromLatin1(caso.forma).toUpper()})
                      .toString(),
                  u" . . .  .    "_s);
        db().command(u"DELETE FROM T_PLACON WHERE CODRED <> ?"_s, {luz});
    }
}

// However the code of a locked account is given (typed and left by Tab or
// Enter, or chosen by F2 or its button), the lock's message shows once;
// under an analytic summing account that account is named once before it,
// and leaving the description names nothing again.
TEST_P(ConsultaScreenTest, ChartOfAccountsTellsTheLockOnceHoweverTheCodeIsGiven)
{
    const int receitas = conta("RECEITAS", "C", "S");
    conta("SERVICOS", "C", "S", receitas);
    const int despesas = conta("DESPESAS", "D", "S");
    const int fixas = conta("FIXAS", "D", "S", despesas);
    conta("ALUGUEL", "D", "S", fixas);
    db().command(u"UPDATE T_PLACON SET TIPO = 'A' WHERE CODRED = ?"_s, {despesas});
    std::unique_ptr<finance::forms::TF_CadContas> tela = abrirPlanoDeContas();
    ASSERT_TRUE(tela);
    finance::forms::TF_CadContas *f = tela.get();
    const QString travada = u"Essa conta é sintética e possui contas filhas, portanto só a descrição pode ser alterado!"_s;
    const struct
    {
        const char *sob;
        int codred;
        const char *decta;
        QStringList mensagens;
    } contas[] = {
        {"conta soma sintética", receitas, "RECEITAS", {travada}},
        {"conta soma analítica", fixas, "FIXAS", {u"Conta inexistente ou analítica!"_s, travada}},
    };
    for (const auto &c : contas) {
        SCOPED_TRACE(c.sob);
        const struct
        {
            const char *como;
            std::function<void()> dar;
        } modos[] = {
            {"Tab", [&] { digitar(f->edtCodRedZ, QString::number(c.codred)); QTest::keyClick(f->edtCodRedZ, Qt::Key_Tab); }},
            {"Enter", [&] { digitar(f->edtCodRedZ, QString::number(c.codred)); QTest::keyClick(f->edtCodRedZ, Qt::Key_Return); }},
            {"F2", [&] { f->edtCodRedZ->setFocus(); QTest::keyClick(f->edtCodRedZ, Qt::Key_F2); }},
            {"botão", [&] { QTest::mouseClick(f->btnCodRedZ, Qt::LeftButton); }},
        };
        for (const auto &modo : modos) {
            SCOPED_TRACE(modo.como);
            QTest::mouseClick(f->btnNovo, Qt::LeftButton);
            caixas.clear();
            dialogos.resposta = QString::number(c.codred);
            for (qsizetype i = 0; i < c.mensagens.size(); ++i)
                caixas.answer(u"OK"_s);
            modo.dar();
            EXPECT_EQ(caixas.texts(), c.mensagens);
            EXPECT_EQ(f->edtDescContaSoma->text(), QString::fromLatin1(c.decta));
            EXPECT_TRUE(f->edtContaSoma->isReadOnly());
            EXPECT_EQ(QApplication::focusWidget(), f->edtDescContaSoma);
            caixas.clear();
            QTest::keyClick(f->edtDescContaSoma, Qt::Key_Tab);
            EXPECT_EQ(caixas.texts(), QStringList());
        }
    }
    dialogos.resposta.clear();
}

VX_DB_TEST_SUITE(ConsultaScreenTest);

} // namespace
} // namespace vx::test
