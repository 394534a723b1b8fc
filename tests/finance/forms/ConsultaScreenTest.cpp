// "Contas a Receber" and "Plano de Contas" driven on the offscreen platform.
#include "tests/finance/ScreenFixture.h"
#include "tests/support/SmtpStandIn.h"

#include "core/shell/BoletosDaNota.h"
#include "core/shell/PreenchimentoDoRecibo.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/util/SecretBox.h"
#include "core/util/VendrixHome.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/TF_CadContas.h"
#include "finance/forms/Tf_CancelCtRec.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "finance/receivables/PlanoDeContas.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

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
    // The run's mails go to the stand-in server, from the company's own
    // account, so that nothing asks the sender for a password.
    void enviarPelaContaDaEmpresa(const SmtpStandIn &smtp)
    {
        ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
        qputenv("VENDRIX_RECIBOS_SMTP", (u"127.0.0.1:"_s + smtp.porta()).toUtf8());
        qputenv("VENDRIX_RECIBOS_CA", smtp.ca().toUtf8());
        db().command(u"UPDATE T_EMP SET EMAILEMP = 'loja@vendrix.example', SENHAEMAIL = ?"_s,
                     {SecretBox::encrypt(u"segredo-smtp"_s)});
    }
    // March listed with two titles: 1/1 of MARIA SOUZA (10) and 2/1 of JOAO LIMA (30).
    std::unique_ptr<Tf_ConsRelCtaRec> listaDeMarcoComDoisTitulos()
    {
        titulo(1, 1, "50", QDate(2024, 3, 24));
        titulo(2, 1, "70", QDate(2024, 3, 25), "0", "0", 30);
        auto f = abrir();
        consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
        return f;
    }
    // More titles of MARIA SOUZA than a page holds, due before the one title
    // of JOAO LIMA (900), which is therefore past the rows read first.
    static constexpr int Primeiros = Tf_ConsRelCtaRec::TamanhoDaPagina + 5;
    std::unique_ptr<Tf_ConsRelCtaRec> listaDeMaisDeUmaPagina()
    {
        for (int n = 1; n <= Primeiros; ++n)
            titulo(n, 1, "50", QDate(2024, 3, 1 + n % 20));
        titulo(900, 1, "80", QDate(2024, 3, 28), "0", "0", 30);
        auto f = abrir();
        consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
        return f;
    }
    // J typed on the fourth row of such a list: the pages left are read up to
    // JOAO LIMA's title, the last row, which becomes the current one.
    static void letraJAteOTituloDeJoao(Tf_ConsRelCtaRec &f)
    {
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentCell(3, 0);
        QTest::keyClick(f.DBGrid1, Qt::Key_J);
        ASSERT_EQ(f.DBGrid1->rowCount(), Primeiros + 1);
        EXPECT_EQ(f.DBGrid1->currentRow(), Primeiros);
        EXPECT_EQ(f.DBGrid1->item(Primeiros, 0)->text(), u"900"_s);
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
    // The account `codred` loaded as the user loads it: its code typed and
    // left by Tab.
    static void carregarConta(finance::forms::TF_CadContas &f, int codred)
    {
        digitar(f.edtCodRedZ, QString::number(codred));
        QTest::keyClick(f.edtCodRedZ, Qt::Key_Tab);
    }
    // The accounting code erased from its box, mask and all, by Delete.
    static void apagarOCodigoContabil(finance::forms::TF_CadContas &f)
    {
        f.edContabil->setFocus();
        f.edContabil->selectAll();
        QTest::keyClick(f.edContabil, Qt::Key_Delete);
    }

    // F2 on a cell and the text typed into its editor; null when no editor opened.
    static QLineEdit *abrirCelula(Tf_ConsRelCtaRec &f, int linha, int coluna, const QString &texto)
    {
        f.DBGrid1->setCurrentCell(linha, coluna);
        f.DBGrid1->setFocus();
        QTest::keyClick(f.DBGrid1, Qt::Key_F2);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : f.DBGrid1->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, texto);
        }
        return editor;
    }
    // The key that leaves the editor; the grid commits or drops the value and
    // closes the editor on its next turn.
    static void fecharCelula(QLineEdit *editor, Qt::Key tecla)
    {
        QTest::keyClick(editor, tecla);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each title as number, own number, order and whether its status date was set.
    QStringList titulosGravados()
    {
        return rows(u"SELECT NRTIT, NOSSONUM, COALESCE(NRVEN, 0), "
                    "CASE WHEN DTSTA IS NULL THEN 'N' ELSE 'S' END FROM T_REC ORDER BY NRTIT"_s);
    }
    void direitos(const QStringList &d)
    {
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, d);
        for (const QString &n : d)
            contexto.habilitados.insert(n);
    }
    // The screen shown again under the rights `d` and March 2024 listed.
    void mostrarComDireitos(Tf_ConsRelCtaRec &f, const QStringList &d)
    {
        direitos(d);
        f.hide();
        f.show();
        consultar(f, u"01/03/2024"_s, u"31/03/2024"_s);
    }
};

// Opened as the menu opens it, in a tab of a window maximised on a 1366 x 768
// screen (a strip above for the menu, the tool bar and the tab titles):
// nothing to scroll sideways, and every caption and control whole.
TEST_P(ConsultaScreenTest, FitsATabOfA1366x768ScreenWithEveryCaptionWhole)
{
    QScreen *pequena = testScreen(1366, 768);
    ASSERT_TRUE(pequena) << "no 1366 x 768 test screen";
    // Names as long as a shop gives them, in the lists of the filters.
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES "
                 "(777, 'RECEITAS DE VENDAS A PRAZO COM CARTAO DE CREDITO PARCELADO', 'C', 'A')"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES "
                 "('748', 'BANCO COOPERATIVO SICREDI S.A. AGENCIA CENTRO NORTE', 'S')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (9, 'CARTAO DE CREDITO PARCELADO LOJISTA', 'S')"_s);
    QWidget janela;
    janela.setScreen(pequena);
    auto *lay = new QVBoxLayout(&janela);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addSpacing(120);
    auto *abas = new QTabWidget(&janela);
    lay->addWidget(abas);
    auto *aba = new QWidget(abas);
    auto *layAba = new QVBoxLayout(aba);
    layAba->setContentsMargins(0, 0, 0, 0);
    auto *rolagem = new ui::RolagemSemTeclas(aba);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    layAba->addWidget(rolagem);
    QWidget *w = contexto.Telas().criar(u"Tf_ConsRelCtaRec"_s, contexto, aba);
    auto *f = qobject_cast<Tf_ConsRelCtaRec *>(w);
    ASSERT_TRUE(f);
    f->setWindowFlags(Qt::Widget);
    rolagem->setWidget(f);
    abas->addTab(aba, u"Contas a Receber"_s);
    janela.setGeometry(pequena->availableGeometry());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QApplication::processEvents();
    EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0)
        << "the screen needs " << f->minimumSizeHint().width() << " px of " << rolagem->viewport()->width();
    EXPECT_EQ(rolagem->verticalScrollBar()->maximum(), 0)
        << "the screen needs " << f->minimumSizeHint().height() << " px of " << rolagem->viewport()->height();
    // "Boleto único" goes with the "Boletos" button: on the line of the
    // button bar's check boxes, whole and in sight as the others below.
    ASSERT_TRUE(f->CheckBox5->isVisibleTo(f));
    EXPECT_EQ(f->CheckBox5->mapTo(f, QPoint(0, 0)).y(), f->chkNaoEnviados->mapTo(f, QPoint(0, 0)).y());
    EXPECT_GT(f->CheckBox5->mapTo(f, QPoint(0, 0)).y(), f->Boletos->mapTo(f, QPoint(0, 0)).y());
    EXPECT_LT(f->CheckBox5->mapTo(f, QPoint(0, 0)).y(), f->PageControl1->mapTo(f, QPoint(0, 0)).y());
    const QRect vista(QPoint(0, 0), rolagem->viewport()->size());
    QList<QWidget *> todos;
    for (QLabel *l : f->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            todos << l;
    for (QWidget *c : f->findChildren<QAbstractButton *>())
        todos << c;
    for (QWidget *c : f->findChildren<QComboBox *>())
        todos << c;
    for (QWidget *c : f->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(c->parentWidget()))
            todos << c;
    for (QWidget *c : std::as_const(todos)) {
        if (!c->isVisibleTo(f))
            continue;
        const auto *rotulo = qobject_cast<QLabel *>(c);
        const QString nome = rotulo ? rotulo->text() : c->objectName();
        EXPECT_GE(c->width(), c->minimumSizeHint().width()) << nome.toStdString() << " cut to " << c->width() << " px";
        if (rotulo || qobject_cast<QAbstractButton *>(c))
            EXPECT_GE(c->width(), c->sizeHint().width())
                << nome.toStdString() << " cut to " << c->width() << " px of " << c->sizeHint().width();
        const QRect onde(c->mapTo(rolagem->viewport(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(vista.contains(onde)) << nome.toStdString() << " out of sight";
    }
}

// "Títulos e Cheques" as the user reaches it: the tab runs its query when
// chosen and "Mostrar quitados" runs it again; an open cheque counts in
// "Cta Receber" as an open title does, a settled one in "Cta Recebido", and
// every cheque in "Cheques".
TEST_P(ConsultaScreenTest, TitlesAndChequesTabCountsEachChequeByItsStatusToo)
{
    titulo(1, 1, "100", QDate(2024, 3, 10));
    const int q = titulo(2, 1, "70", QDate(2024, 3, 12));
    db().command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = 20 WHERE AUTOCOD = ?"_s, {q});
    const QVariant emissao = QDateTime(QDate(2024, 3, 1), {});
    const QVariant vencto = QDateTime(QDate(2024, 3, 14), {});
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, EMISSAO, VALOR, VENCTO, PORT, STATUS, PGCONTA, "
                 "NRCHEQUE) VALUES (1, 10, 1, 'ABERTO', ?, 60, ?, 900, 'A', 0, '51'), "
                 "(1, 10, 1, 'QUITADO', ?, 35, ?, 900, 'Q', 0, '52'), "
                 "(1, 10, 1, 'DEVOLVIDO', ?, 25, ?, 900, 'D', 0, '54')"_s,
                 {emissao, vencto, emissao, vencto, emissao, vencto});
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f->gridTC->rowCount(), 2);
    EXPECT_EQ(f->lbTCReceber->text(), u"02  160,00"_s);
    EXPECT_EQ(f->lbTCRecebido->text(), u"00  0,00"_s);
    EXPECT_EQ(f->lbTCCheques->text(), u"60,00"_s);
    QTest::mouseClick(f->chkMostrarQuitados, Qt::LeftButton);
    EXPECT_EQ(f->gridTC->rowCount(), 5);
    EXPECT_EQ(f->lbTCReceber->text(), u"02  160,00"_s);
    EXPECT_EQ(f->lbTCRecebido->text(), u"02  85,00"_s);
    EXPECT_EQ(f->lbTCCheques->text(), u"120,00"_s);
}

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
    // ... and leaves nothing of the former load to read or act upon.
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_EQ(f->lbNormal->text(), u"0,00"_s);
    EXPECT_EQ(f->lbTitulos->text(), u"0"_s);
    (void)a;
}

// "-" on the only row: an empty list, every total zero, nothing written.
TEST_P(ConsultaScreenTest, RemovingTheOnlyRowLeavesAnEmptyListWithZeroTotals)
{
    const int k = titulo(1, 1, "100", QDate(2024, 3, 10), "0.1", "2");
    db().command(u"UPDATE T_REC SET PCTIT = 30, CUSTAS = 5 WHERE AUTOCOD = ?"_s, {k});
    const QStringList antes = rows(u"SELECT * FROM T_REC"_s);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->lbNormal->text(), u"100,00"_s);
    EXPECT_EQ(f->lbPorConta->text(), u"30,00"_s);
    f->DBGrid1->setCurrentCell(0, 0);
    QTest::mouseClick(f->SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    for (QLabel *l : {f->lbNormal, f->lbPorConta, f->lbCalculado, f->lbRecebido})
        EXPECT_EQ(l->text(), u"0,00"_s) << l->objectName().toStdString();
    for (QLabel *l : {f->lbTitulos, f->lbCancelados})
        EXPECT_EQ(l->text(), u"0"_s) << l->objectName().toStdString();
    EXPECT_EQ(rows(u"SELECT * FROM T_REC"_s), antes);
}

// F2 on a cell of a column written back opens it; Enter writes the typed
// value to the title at once, the other titles and columns untouched.
TEST_P(ConsultaScreenTest, ACellTypedIntoTheListIsWrittenToItsTitleWithTheRight)
{
    const int a = titulo(1, 1, "100", QDate(2024, 3, 10));
    const int b = titulo(2, 1, "60", QDate(2024, 3, 12));
    db().command(u"UPDATE T_REC SET NOSSONUM = '0000111', DTSTA = NULL WHERE AUTOCOD = ?"_s, {a});
    db().command(u"UPDATE T_REC SET NOSSONUM = '0000222', DTSTA = NULL WHERE AUTOCOD = ?"_s, {b});
    const auto editar = [](Tf_ConsRelCtaRec &f, int linha, int coluna, const QString &texto) {
        QLineEdit *editor = abrirCelula(f, linha, coluna, texto);
        if (!editor)
            return false;
        fecharCelula(editor, Qt::Key_Return);
        return true;
    };
    const auto titulos = [this] { return titulosGravados(); };
    const QStringList antes = titulos();
    ASSERT_EQ(antes, QStringList({u"1|0000111|0|N"_s, u"2|0000222|0|N"_s}));

    // Without the right to change titles no cell opens.
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_FALSE(editar(*f, 0, 26, u"0000999"_s));
    EXPECT_EQ(titulos(), antes);

    mostrarComDireitos(*f, {u"alterartitulosareceber1"_s});
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    ASSERT_EQ(f->DBGrid1->item(0, 0)->text(), u"1"_s);
    // "Valor" is not written back: it does not open.
    EXPECT_FALSE(editar(*f, 0, 3, u"999"_s));
    ASSERT_TRUE(editar(*f, 0, 5, u"640"_s));
    ASSERT_TRUE(editar(*f, 0, 26, u"0000999"_s));
    EXPECT_EQ(caixas.texts(), QStringList());
    EXPECT_EQ(titulos(), QStringList({u"1|0000999|640|S"_s, u"2|0000222|0|N"_s}));
    EXPECT_EQ(f->DBGrid1->item(0, 26)->text(), u"0000999"_s);
}

// Esc leaves a cell without writing; a value that cannot be written is told,
// the title keeps what it had and the cell shows it again.
TEST_P(ConsultaScreenTest, ACellLeftWithEscOrRefusedWritesNothing)
{
    const int a = titulo(1, 1, "100", QDate(2024, 3, 10));
    const int b = titulo(2, 1, "60", QDate(2024, 3, 12));
    db().command(u"UPDATE T_REC SET NOSSONUM = '0000111', NRVEN = 510, DTSTA = NULL WHERE AUTOCOD = ?"_s, {a});
    db().command(u"UPDATE T_REC SET NOSSONUM = '0000222', NRVEN = 520, DTSTA = NULL WHERE AUTOCOD = ?"_s, {b});
    const auto titulos = [this] { return titulosGravados(); };
    const QStringList antes({u"1|0000111|510|N"_s, u"2|0000222|520|N"_s});
    ASSERT_EQ(titulos(), antes);
    auto f = abrir();
    mostrarComDireitos(*f, {u"alterartitulosareceber1"_s});
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    ASSERT_EQ(f->DBGrid1->item(1, 0)->text(), u"2"_s);

    // Esc: the typed text is dropped.
    QLineEdit *e = abrirCelula(*f, 1, 26, u"0000999"_s);
    ASSERT_TRUE(e);
    fecharCelula(e, Qt::Key_Escape);
    EXPECT_EQ(titulos(), antes);
    EXPECT_EQ(f->DBGrid1->item(1, 26)->text(), u"0000222"_s);
    EXPECT_EQ(caixas.texts(), QStringList());

    // Letters in "Pedido": told by name, nothing written.
    caixas.answer(u"OK"_s);
    e = abrirCelula(*f, 1, 5, u"6x0"_s);
    ASSERT_TRUE(e);
    fecharCelula(e, Qt::Key_Return);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().last().contains(u"Pedido"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(titulos(), antes);
    EXPECT_EQ(f->DBGrid1->item(1, 5)->text(), u"520"_s);

    // A title removed meanwhile by another station: told, nothing written anywhere.
    db().command(u"DELETE FROM T_REC WHERE AUTOCOD = ?"_s, {b});
    caixas.answer(u"OK"_s);
    e = abrirCelula(*f, 1, 26, u"0000777"_s);
    ASSERT_TRUE(e);
    fecharCelula(e, Qt::Key_Return);
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_TRUE(caixas.texts().last().contains(u"não existe mais"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(titulos(), QStringList({u"1|0000111|510|N"_s}));
    EXPECT_EQ(f->DBGrid1->item(1, 26)->text(), u"0000222"_s);
}

// Opened from the title conference with a title: settled ones too, at once,
// whatever their dates.
TEST_P(ConsultaScreenTest, OpenedForATitleListsItOpenAndSettledAtOnce)
{
    titulo(7, 1, "100", QDate(2023, 1, 10));
    const int q = titulo(7, 2, "40", QDate(2023, 2, 10));
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = ?"_s, {q});
    titulo(8, 1, "30", QDate(2023, 1, 10));
    std::unique_ptr<QWidget> w(contexto.Telas().criar(u"Tf_ConsRelCtaRec"_s, contexto, nullptr));
    auto *f = qobject_cast<Tf_ConsRelCtaRec *>(w.get());
    ASSERT_TRUE(f);
    f->setProperty("Tag", 5);
    f->setProperty("titulo", 7);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_TRUE(f->quitados->isChecked());
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(f->DBGrid1->item(r, 0)->text(), u"7"_s);
    EXPECT_EQ(f->lbNormal->text(), u"100,00"_s);
    EXPECT_EQ(f->lbRecebido->text(), u"40,00"_s);
}

// A filter that cannot be read (a comma alone: the box takes no second
// one) empties the tab it was to load, whichever tab.
TEST_P(ConsultaScreenTest, AFilterThatCannotBeReadLeavesTheActiveTabEmpty)
{
    titulo(1, 1, "100", QDate(2024, 3, 10));
    titulo(2, 1, "40", QDate(2024, 3, 12));
    auto f = abrir();
    const std::pair<int, QTableWidget *> abas[] = {{1, f->gridTC}, {2, f->gridVen}, {6, f->gridPor}};
    for (const auto &[aba, grade] : abas) {
        SCOPED_TRACE(aba);
        consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
        f->PageControl1->setCurrentIndex(aba);
        ASSERT_GT(grade->rowCount(), 0);
        caixas.answer(u"OK"_s);
        digitar(f->vlini, u","_s);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        ASSERT_FALSE(caixas.texts().isEmpty());
        EXPECT_TRUE(caixas.texts().last().contains(u"Valor entre"_s)) << caixas.texts().last().toStdString();
        EXPECT_EQ(grade->rowCount(), 0);
        digitar(f->vlini, u"0,00"_s);
        f->PageControl1->setCurrentIndex(0);
    }
}

// Another tab's load closes the title list: the rows marked on it before are
// hidden behind that tab and cannot be cancelled or changed from there.
TEST_P(ConsultaScreenTest, AnotherTabsLoadClosesTheTitleListSoItsRowsCannotBeActedUpon)
{
    titulo(1, 1, "100", QDate(2024, 3, 24));
    titulo(2, 1, "40", QDate(2024, 3, 25));
    titulo(3, 1, "70", QDate(2024, 3, 26));
    auto f = abrir();
    mostrarComDireitos(*f, {u"ContasaReceberCancelar1"_s});
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    ASSERT_TRUE(f->btncancelar->isEnabled());
    ASSERT_EQ(f->lbNormal->text(), u"210,00"_s);
    f->perguntar = [](const QString &, const QString &, const QString &) -> std::optional<QString> {
        return u"CLIENTE PEDIU"_s;
    };
    dialogos.liberacao.ok = true;
    for (int aba : {1, 2, 6}) {
        SCOPED_TRACE(aba);
        f->PageControl1->setCurrentIndex(0);
        ASSERT_EQ(f->DBGrid1->rowCount(), 3);
        selecionar(*f, {0, 2});
        f->PageControl1->setCurrentIndex(aba);
        EXPECT_EQ(f->DBGrid1->rowCount(), 0);
        EXPECT_EQ(f->lbNormal->text(), u"0,00"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f->btncancelar, Qt::LeftButton);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE STATIT <> 'A'"_s), 0);
        EXPECT_TRUE(dialogos.liberacoes.isEmpty());
        caixas.clear();
    }
    // So does a switch whose load stops on a filter that cannot be read.
    f->PageControl1->setCurrentIndex(0);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    digitar(f->vlini, u","_s);
    caixas.answer(u"OK"_s);
    f->PageControl1->setCurrentIndex(1);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().contains(u"Valor entre"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_EQ(f->lbTitulos->text(), u"0"_s);
}

// "Data Base" is the server's date of the current row: with no row left, by
// a load that finds none, by another tab or by taking out the only row, it
// is not shown.
TEST_P(ConsultaScreenTest, BaseDateShowsOnlyWhileTheListHasARow)
{
    titulo(1, 1, "100", QDate(2024, 3, 24));
    titulo(2, 1, "40", QDate(2024, 4, 25));
    auto f = abrir();
    const auto mostra = [&f](bool comLinha) {
        if (comLinha) {
            EXPECT_EQ(f->lbdatabase->text(), u"Data Base: "_s);
            EXPECT_FALSE(f->lbdata->text().isEmpty());
        } else {
            EXPECT_EQ(f->lbdatabase->text(), QString());
            EXPECT_EQ(f->lbdata->text(), QString());
        }
    };
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    mostra(true);
    consultar(*f, u"01/05/2024"_s, u"31/05/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 0);
    mostra(false);
    consultar(*f, u"01/04/2024"_s, u"30/04/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    mostra(true);
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    mostra(false);
    f->PageControl1->setCurrentIndex(0);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    mostra(true);
    QTest::mouseClick(f->SpeedButton4, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 0);
    mostra(false);
}

// Under a summary grid: the customers' tab counts its customers, the
// carriers' tab its documents ("Qtde Docs."), the others their titles.
TEST_P(ConsultaScreenTest, SummaryTotalsAreCaptionedByWhatTheirTabCounts)
{
    titulo(1, 1, "100", QDate(2024, 3, 10), "0", "0", 10, 1, 341);
    titulo(2, 1, "40", QDate(2024, 3, 12), "0", "0", 30, 1, 237);
    titulo(3, 1, "25", QDate(2024, 3, 14), "0", "0", 30, 1, 237);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    struct Caso
    {
        int aba;
        const char *contagem;
        bool clientes;
    };
    for (const Caso &k : {Caso{2, "Títulos", false}, Caso{5, "Títulos", true}, Caso{6, "Qtde Docs.", false},
                          Caso{3, "Títulos", false}}) {
        SCOPED_TRACE(k.aba);
        f->PageControl1->setCurrentIndex(k.aba);
        EXPECT_EQ(f->lblResumoTitulos->text(), QString::fromUtf8(k.contagem));
        EXPECT_EQ(f->lbResumoTitulos->text(), u"3"_s);
        EXPECT_EQ(f->lbResumoNormal->text(), u"165,00"_s);
        EXPECT_EQ(f->lblResumoClientes->isVisible(), k.clientes);
        EXPECT_EQ(f->lbResumoClientes->isVisible(), k.clientes);
        if (k.clientes)
            EXPECT_EQ(f->lbResumoClientes->text(), u"2"_s);
    }
}

// The counts of the summary grids are grouped by thousands, as the totals
// under them; the year of the monthly tab is not a count.
TEST_P(ConsultaScreenTest, SummaryGridsGroupTheirCountsByThousands)
{
    titulo(1, 1, "2", QDate(2024, 3, 10), "0", "0", 10, 1, 341);
    for (int k = 1; k < 1024; k *= 2)
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, CODPOR, CODRED, CDTPG, DTREG, VALTIT, "
                     "VENTIT, JURDIA, MULVEN, PCTIT, CUSTAS, VLDESC, STATIT, GERADOPOR) SELECT CODEMP, NRTIT + ?, "
                     "SEQTIT, CODCLI, EMPCLI, CODPOR, CODRED, CDTPG, DTREG, VALTIT, VENTIT, JURDIA, MULVEN, PCTIT, "
                     "CUSTAS, VLDESC, STATIT, GERADOPOR FROM T_REC"_s,
                     {k});
    titulo(2000, 1, "40", QDate(2024, 4, 12), "0", "0", 30, 1, 237);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"30/04/2024"_s);
    struct Caso
    {
        int aba;
        QTableWidget *grade;
        int coluna;
        QStringList contagens;
    };
    const Caso casos[] = {{2, f->gridVen, 2, {u"1.025"_s}},
                          {3, f->gridMes, 2, {u"1"_s, u"1.024"_s}},
                          {4, f->gridDia, 3, {u"1"_s, u"1.024"_s}},
                          {5, f->gridCli, 3, {u"1"_s, u"1.024"_s}},
                          {6, f->gridPor, 3, {u"1"_s, u"1.024"_s}}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.aba);
        f->PageControl1->setCurrentIndex(k.aba);
        QStringList lidas;
        for (int r = 0; r < k.grade->rowCount(); ++r)
            lidas << k.grade->item(r, k.coluna)->text();
        lidas.sort();
        EXPECT_EQ(lidas, k.contagens);
        EXPECT_EQ(f->lbResumoTitulos->text(), u"1.025"_s);
        EXPECT_EQ(f->lbResumoNormal->text(), u"2.088,00"_s);
    }
    f->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(f->gridMes->item(0, 1)->text(), u"2024"_s);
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
    mostrarComDireitos(*f, {u"ContasaReceberReajustarTtulos1"_s, u"alterartitulosareceber1"_s});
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
    // Six lines: the heading between its blanks, the rule, date, user,
    // reason and a blank line.
    EXPECT_EQ(caixas.texts().last(), QString(34, u' ') + u"DADOS DO CANCELAMENTO"_s + QString(12, u' ') + u"\r"_s +
                                         QString(52, u'=') + u"\rDATA....: 20/03/2024\rUSUARIO.: BETO\r"_s
                                         u"OBSERV..: DUPLICADO\r "_s);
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

    mostrarComDireitos(*f, {u"ContasaReceberCancelar1"_s});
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

// One title is cancelled, and then activated, through the cancellation
// dialog: captioned after the button, filled with the row's title, and
// only under the right to cancel.
TEST_P(ConsultaScreenTest, OneTitleIsCancelledAndActivatedThroughItsDialog)
{
    titulo(1, 1, "100", QDate(2024, 3, 24));
    // Of the other company: the dialog must write the title's own, not the signed-in one.
    const int b = titulo(2, 2, "75.40", QDate(2024, 3, 27), "0", "0", 10, 2);
    auto f = abrir();
    mostrarComDireitos(*f, {u"ContasaReceberCancelar1"_s});
    f->cbemp->setCurrentIndex(0); // every company
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    ASSERT_EQ(f->DBGrid1->item(1, 0)->text(), u"2"_s);
    const QString cliente = f->DBGrid1->item(1, 10)->text();
    ASSERT_FALSE(cliente.isEmpty());

    struct Visto
    {
        QString legenda;
        QStringList campos;
    };
    // The button pressed and the dialog it opens answered with `motivo`,
    // the password and "Sim"; what the dialog showed.
    const auto pelaCaixa = [&](const QString &motivo) {
        Visto v;
        modais.expect([&v, motivo, this](QWidget *w) {
            auto *d = qobject_cast<finance::forms::Tf_CancelCtRec *>(w);
            if (!d) {
                w->close();
                return;
            }
            v.legenda = d->windowTitle();
            v.campos = {d->edttit->text(),   d->edtseq->text(),   d->edtemissao->text(),
                        d->edtven->text(),   d->edtvalor->text(), d->edtcliente->text()};
            QTest::keyClicks(d->Edit2, motivo);
            digitar(d->Edit1, u"Ana#2026"_s);
            caixas.answer(u"Sim"_s);
            d->BitBtn1->click();
        });
        caixas.clear();
        QTest::mouseClick(f->btncancelar, Qt::LeftButton);
        return v;
    };

    selecionar(*f, {1});
    EXPECT_EQ(f->btncancelar->text(), u"Cancelar"_s);
    const Visto cancelamento = pelaCaixa(u"duplicado"_s);
    EXPECT_EQ(cancelamento.legenda, u"Cancelar Título"_s);
    EXPECT_EQ(cancelamento.campos, (QStringList{u"2"_s, u"2"_s, u"02/01/2024"_s, u"27/03/2024"_s, u"75,40"_s, cliente}));
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Cancelamento?"_s});
    EXPECT_EQ(rows(u"SELECT NRTIT, CODEMP, STATIT, OBSTIT, USUSTA FROM T_REC ORDER BY NRTIT"_s),
              (QStringList{u"1|1|A||"_s, u"2|2|C|DUPLICADO|ANA"_s}));
    // The list was read again: the open titles only.
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);

    QTest::mouseClick(f->cancelados, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    const int linha = f->DBGrid1->item(0, 0)->text() == u"2"_s ? 0 : 1;
    selecionar(*f, {linha});
    EXPECT_EQ(f->btncancelar->text(), u"Ativar"_s);
    const Visto ativacao = pelaCaixa(u"engano"_s);
    EXPECT_EQ(ativacao.legenda, u"Ativar Título"_s);
    EXPECT_EQ(ativacao.campos.value(0), u"2"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma a Ativação?"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, OBSTIT FROM T_REC WHERE AUTOCOD = ?"_s, {b}), QStringList{u"A|ENGANO"_s});

    // Without the right the button is off, and its action refuses with no dialog.
    mostrarComDireitos(*f, {u"alterartitulosareceber1"_s});
    EXPECT_FALSE(f->btncancelar->isEnabled());
    selecionar(*f, {0});
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->btncancelarClick();
    EXPECT_EQ(caixas.texts(), QStringList{u"Usuário sem permissão para cancelar títulos a receber."_s});
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC ORDER BY NRTIT"_s), (QStringList{u"A"_s, u"A"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Alterar" on several titles: release, reason and value (its points
// dropped, a decimal comma); F4 without the readjusting entry does nothing
// and with it gives the typed value; "Prorrogar" reports a title extended
// before and extends the other.
TEST_P(ConsultaScreenTest, ValueChangeNewValueAndExtensionOfAnExtendedTitle)
{
    const int a = titulo(1, 1, "100", QDate(2024, 3, 24));
    const int b = titulo(2, 1, "200", QDate(2024, 3, 26));
    const int c = titulo(3, 1, "80", QDate(2024, 3, 27));
    db().command(u"UPDATE T_REC SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {c});
    db().command(u"INSERT INTO T_RECPRORROG (CODREC, DTANTERIOR, DTPRORROG, USUARIO, CDEMP, EMPREC, DATAALT) VALUES "
                 "(?, '2024-03-01 00:00:00', '2024-03-24 00:00:00', 'BETO', 1, 1, '2024-02-28 00:00:00')"_s, {a});
    auto f = abrir();
    mostrarComDireitos(*f, {u"alterartitulosareceber1"_s});
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_FALSE(f->lbReajuste->isVisible()) << "no readjusting entry";

    selecionar(*f, {0, 1});
    QStringList perguntas;
    QStringList respostas;
    f->perguntar = [&](const QString &t, const QString &, const QString &) -> std::optional<QString> {
        perguntas << t;
        if (respostas.isEmpty())
            return std::nullopt;
        return respostas.takeFirst();
    };
    // The reason cancelled, then blank: nothing is written.
    dialogos.liberacao.ok = true;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"\rOperação abortada pelo usuário!"_s);
    respostas = {u"   "_s};
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"\rPara seu maior controle, informe o motivo da alteração!"_s);
    EXPECT_EQ(rows(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"100.00"_s, u"200.00"_s}));

    const QString motivo = u"ACORDO COM O CLIENTE PARA PAGAMENTO EM DATA POSTERIOR AO VENCIMENTO ORIGINAL"_s;
    respostas = {motivo, u"1.234,56"_s};
    perguntas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn7, Qt::LeftButton);
    ASSERT_FALSE(dialogos.liberacoes.isEmpty());
    EXPECT_EQ(dialogos.liberacoes.last().modo, 1);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Alterar o valor dos titulos selecionados"_s);
    EXPECT_EQ(perguntas, (QStringList{u"Motivo da alteração"_s, u"Novo Valor?"_s}));
    EXPECT_EQ(caixas.texts().last(), u"Títulos alterados com sucesso!"_s);
    EXPECT_EQ(rows(u"SELECT VALTIT, OBSTIT, USUSTA FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"1234.56|"_s + motivo.left(60) + u"|ANA"_s, u"1234.56|"_s + motivo.left(60) + u"|ANA"_s}));

    // F4 only with the readjusting entry.
    selecionar(*f, {0, 1});
    respostas = {u"150,5"_s};
    QTest::keyClick(f->DBGrid1, Qt::Key_F4);
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = ?"_s, {b}), reais("1234.56"));
    mostrarComDireitos(*f, {u"alterartitulosareceber1"_s, u"ContasaReceberReajustarTtulos1"_s});
    ASSERT_TRUE(f->lbReajuste->isVisible());
    selecionar(*f, {0, 1});
    respostas = {u"150,5"_s};
    perguntas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_F4);
    EXPECT_EQ(perguntas, QStringList{u"Qual o novo dos titulos selecionados?"_s});
    EXPECT_EQ(rows(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"150.50"_s, u"150.50"_s}));

    // Extending both: the one extended before is named and skipped.
    selecionar(*f, {0, 1});
    respostas = {u"15/05/2024"_s};
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn6, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja alterar o Vencimento do(s) título(s) selecionados? "_s,
                                           u"Título: 1  Parc: 1 já prorrogado "_s, u"Concluído!"_s}));
    EXPECT_EQ(rows(u"SELECT NRTIT, VENTIT, PRG FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"1|2024-03-24 00:00:00|"_s, u"2|2024-05-15 00:00:00|S"_s}));
    EXPECT_EQ(rows(u"SELECT DTANTERIOR, DTPRORROG, USUARIO, CDEMP, EMPREC FROM T_RECPRORROG WHERE CODREC = ?"_s, {b}),
              QStringList{u"2024-03-26 00:00:00|2024-05-15 00:00:00|ANA|1|1"_s});
    EXPECT_EQ(rows(u"SELECT VALTIT, VENTIT, STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {c}),
              QStringList{u"80.00|2024-03-27 00:00:00|C"_s})
        << "the cancelled title, not listed, is not touched";
}

// "Prorrogar" and F8 without the right to change titles refuse at once,
// before the date, the carrier or a confirmation is asked; with the right
// "Prorrogar" asks both its questions and extends the marked title.
TEST_P(ConsultaScreenTest, ExtendingOrMovingCarrierWithoutTheRightRefusesBeforeAsking)
{
    const int a = titulo(1, 1, "100", QDate(2024, 3, 24));
    const int b = titulo(2, 1, "200", QDate(2024, 3, 26));
    auto f = abrir();
    mostrarComDireitos(*f, {u"BaixaContasaReceber1"_s, u"ContasaReceberCancelar1"_s});
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    selecionar(*f, {0, 1});
    QStringList perguntas;
    f->perguntar = [&](const QString &t, const QString &, const QString &) -> std::optional<QString> {
        perguntas << t;
        return u"15/05/2024"_s;
    };
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn6, Qt::LeftButton);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(caixas.texts(), QStringList{u"Usuário sem permissão para prorrogar títulos a receber."_s});
    EXPECT_EQ(rows(u"SELECT VENTIT, PRG FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"2024-03-24 00:00:00|"_s, u"2024-03-26 00:00:00|"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECPRORROG"_s), 0);
    const QStringList portadores = rows(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b});
    ASSERT_FALSE(portadores.contains(u"237"_s));
    dialogos.resposta = u"237"_s;
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_F8);
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(caixas.texts(), QStringList{u"Usuário sem permissão para alterar o portador de títulos a receber."_s});
    EXPECT_EQ(rows(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}), portadores);

    mostrarComDireitos(*f, {u"alterartitulosareceber1"_s});
    selecionar(*f, {1});
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn6, Qt::LeftButton);
    EXPECT_EQ(perguntas, QStringList{u"Novo Vencimento?"_s});
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja alterar o Vencimento do(s) título(s) selecionados? "_s,
                                           u"Concluído!"_s}));
    EXPECT_EQ(rows(u"SELECT VENTIT, PRG FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"2024-03-24 00:00:00|"_s, u"2024-05-15 00:00:00|S"_s}));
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
    QList<shell::BoletosDaNota> pedidos;
    struct Tela : QWidget, shell::IBoletosDaNota, shell::IBoletosMarcados
    {
        Tela(QWidget *dono, QList<int> &a, QList<QList<int>> &m, QList<shell::BoletosDaNota> &p)
            : QWidget(dono), aberturas(a), marcados(m), pedidos(p)
        {
        }
        void EmitirBoletos(const shell::BoletosDaNota &n) override
        {
            aberturas << n.autocod;
            pedidos << n;
        }
        void ImprimirBoletosMarcados(const shell::BoletosMarcados &m) override { marcados << m.autocods; }
        QList<int> &aberturas;
        QList<QList<int>> &marcados;
        QList<shell::BoletosDaNota> &pedidos;
    };
    contexto.telas.registrar(u"TF_Boletos"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new Tela(dono, aberturas, marcados, pedidos);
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
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].tipo, u"C"_s);
    EXPECT_FALSE(pedidos[0].agrupada);
    // "Boleto único" ticked by its key: the screen lists the group as one row.
    EXPECT_EQ(f->CheckBox5->text(), u"Boleto único"_s);
    f->CheckBox5->setFocus();
    QTest::keyClick(f->CheckBox5, Qt::Key_Space);
    ASSERT_TRUE(f->CheckBox5->isChecked());
    selecionar(*f, {linhaDe(b)});
    f->DBGrid1->setCurrentCell(linhaDe(b), 0);
    QTest::mouseClick(f->Boletos, Qt::LeftButton);
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1].autocod, b);
    EXPECT_EQ(pedidos[1].seqtit, f->linhas()[linhaDe(b)].seqtit);
    EXPECT_TRUE(pedidos[1].agrupada);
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
    // Enter on each summary grid does as the title list's Enter does.
    const QList<QTableWidget *> resumos{f->gridVen, f->gridMes, f->gridDia, f->gridCli, f->gridPor};
    for (int i = 0; i < resumos.size(); ++i) {
        f->PageControl1->setCurrentIndex(2 + i);
        const qsizetype antes = caixas.texts().size();
        caixas.answer(u"OK"_s);
        resumos[i]->setFocus();
        QTest::keyClick(resumos[i], Qt::Key_Return);
        ASSERT_EQ(caixas.texts().size(), antes + 1) << resumos[i]->objectName().toStdString();
        EXPECT_EQ(caixas.texts().last(), u"Opção disponível para geral de títulos..."_s);
    }
    (void)a;
}

// "Baixar" of the list opens the settlement itself with the chosen title:
// two companies hold title 5/1, and the one of company 2 is the one loaded,
// with its customer's name, its figures on today's date and the number and
// instalment boxes closed; the list is read again once the screen closes.
TEST_P(ConsultaScreenTest, SettleHandsTheTitleAndItsCompanyToTheSettlement)
{
    const int a = titulo(5, 1, "100", QDate(2024, 3, 24), "0.5", "0");
    const int b = titulo(6, 1, "250", QDate(2024, 3, 20), "1", "2", 30, 2, 237);
    // Every company listed; the row of company 2's title.
    const auto listar = [&](Tf_ConsRelCtaRec &f) {
        f.cbemp->setCurrentIndex(f.cbemp->findData(0));
        consultar(f, u"01/03/2024"_s, u"31/03/2024"_s);
        int linha = -1;
        for (int r = 0; r < f.linhas().size(); ++r)
            if (f.linhas()[r].autocod == b)
                linha = r;
        EXPECT_EQ(f.DBGrid1->rowCount(), 2);
        f.DBGrid1->setCurrentCell(linha, 0);
        return linha;
    };
    // Without the right to settle the button is off, and its action opens nothing.
    direitos({u"RelatriodeContasaReceber1"_s});
    auto f = abrir();
    ASSERT_GE(listar(*f), 0);
    EXPECT_FALSE(f->BitBtn5->isEnabled());
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn5Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Usuário sem permissão para baixar títulos a receber."_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);

    direitos({u"RelatriodeContasaReceber1"_s, u"BaixaContasaReceber1"_s});
    f->hide();
    f->show();
    const int linha = listar(*f);
    ASSERT_GE(linha, 0) << "company 2's title listed";
    QStringList visto;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<finance::forms::TF_BaixaRec *>(w);
        ASSERT_NE(d, nullptr) << "the settlement itself";
        visto = MostradoNaBaixa(*d);
        // Changed while the settlement is open: the list shows it after.
        db().command(u"UPDATE T_REC SET VALTIT = 260 WHERE AUTOCOD = ?"_s, {b});
        d->reject();
    });
    f->DBGrid1->setCurrentCell(linha, 0);
    QTest::mouseClick(f->BitBtn5, Qt::LeftButton);
    // No base date: dated today, 5 days after the due date.
    EXPECT_EQ(visto, (QStringList{u"handed %1/2 "_s.arg(b), u"loaded %1/2"_s.arg(b), u"JOAO LIMA"_s, u"6"_s, u"1"_s,
                                  u" 250,00"_s, u" 20/03/2024"_s, u"25/03/2024"_s, u"5"_s, u"12,50"_s, u"5,00"_s,
                                  u"267,50"_s, u"267,50"_s, u"237"_s, u"tit 0 seq 0"_s}));
    QStringList depois;
    for (const auto &l : f->linhas())
        depois << u"%1/%2"_s.arg(l.autocod == a ? u"a"_s : u"b"_s, l.valtit.toString(2, true));
    depois.sort();
    EXPECT_EQ(depois, (QStringList{u"a/100,00"_s, u"b/260,00"_s})) << "listed again after the screen closed";
}

// "Imprimir" on "Geral Títulos": the receivables report in "Relatorio.pdf"
// beside the program, opened in the viewer, with the chosen company's nickname and the
// period; "Mostrar Detalhado" swaps the money columns for the contact ones.
TEST_P(ConsultaScreenTest, TheDetailedReportIsThePdfOfTheReceivablesLayout)
{
    auto f = listaDeMarcoComDoisTitulos();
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

// A letter typed on the customers' summary goes to the first customer
// starting with it in that grid; the title list, closed by the summary's
// load, stays closed.
TEST_P(ConsultaScreenTest, ALetterOnTheCustomersSummaryGoesToThatCustomer)
{
    titulo(1, 1, "50", QDate(2024, 3, 24));
    titulo(2, 1, "70", QDate(2024, 3, 25), "0", "0", 30);
    titulo(3, 1, "90", QDate(2024, 3, 26));
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    f->PageControl1->setCurrentIndex(5);
    QTableWidget *g = f->gridCli;
    ASSERT_EQ(g->rowCount(), 2);
    int coluna = -1;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->horizontalHeaderItem(c)->text() == u"Cliente"_s)
            coluna = c;
    ASSERT_GE(coluna, 0);
    const auto linhaDe = [&](const QString &nome) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, coluna)->text().startsWith(nome))
                return r;
        return -1;
    };
    g->setFocus();
    g->setCurrentCell(linhaDe(u"MARIA"_s), 0);
    QTest::keyClick(g, Qt::Key_J);
    EXPECT_EQ(g->currentRow(), linhaDe(u"JOAO"_s));
    EXPECT_EQ(g->currentColumn(), coluna);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "the title list stays closed";
    EXPECT_EQ(f->DBGrid1->currentRow(), -1);
    QTest::keyClick(g, Qt::Key_M);
    EXPECT_EQ(g->currentRow(), linhaDe(u"MARIA"_s));
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    QTest::keyClick(g, Qt::Key_Z);
    EXPECT_EQ(g->currentRow(), linhaDe(u"MARIA"_s)) << "no customer with Z: the row stays";
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// A letter on the title list finds a customer whose first title lies past
// the rows read so far: the pages left are read until it is found.
TEST_P(ConsultaScreenTest, ALetterFindsACustomerPastTheRowsReadSoFar)
{
    auto f = listaDeMaisDeUmaPagina();
    ASSERT_EQ(f->DBGrid1->rowCount(), Tf_ConsRelCtaRec::TamanhoDaPagina) << "one page read";
    ASSERT_NO_FATAL_FAILURE(letraJAteOTituloDeJoao(*f));
    QTest::keyClick(f->DBGrid1, Qt::Key_M);
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);
    QTest::keyClick(f->DBGrid1, Qt::Key_Z);
    EXPECT_EQ(f->DBGrid1->currentRow(), 0) << "no customer with Z: the row stays";
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// A row taken out of the list ("-") moves where the next page starts, so the
// letter still finds the customer past the first page without a row read
// twice; a page that cannot be read is told once and the row stays.
TEST_P(ConsultaScreenTest, ALetterPastARemovedRowAndAPageThatFails)
{
    auto f = listaDeMaisDeUmaPagina();
    ASSERT_EQ(f->DBGrid1->rowCount(), Tf_ConsRelCtaRec::TamanhoDaPagina);
    db().command(u"ALTER TABLE T_REC RENAME TO T_REC_FORA"_s);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(3, 0);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_J);
    EXPECT_EQ(caixas.texts().size(), 1) << "the failed page told once";
    EXPECT_EQ(f->DBGrid1->rowCount(), Tf_ConsRelCtaRec::TamanhoDaPagina);
    EXPECT_EQ(f->DBGrid1->currentRow(), 3);
    db().command(u"ALTER TABLE T_REC_FORA RENAME TO T_REC"_s);

    f->DBGrid1->setCurrentCell(0, 0);
    QTest::mouseClick(f->SpeedButton4, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), Tf_ConsRelCtaRec::TamanhoDaPagina - 1);
    f->DBGrid1->setFocus();
    QTest::keyClick(f->DBGrid1, Qt::Key_J);
    ASSERT_EQ(f->DBGrid1->rowCount(), Primeiros);
    EXPECT_EQ(f->DBGrid1->currentRow(), Primeiros - 1);
    EXPECT_EQ(f->DBGrid1->item(Primeiros - 1, 0)->text(), u"900"_s);
    QSet<QString> titulos;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
        titulos.insert(f->DBGrid1->item(r, 0)->text());
    EXPECT_EQ(titulos.size(), Primeiros) << "no title listed twice";
}

// A letter on the customers' summary of a narrower customer box moves that
// summary's row alone: the title list, closed by the summary's load, reads
// none of its pages and stays closed, with nothing told.
TEST_P(ConsultaScreenTest, ALetterOnASummaryLeavesTheClosedTitleListClosed)
{
    auto f = listaDeMaisDeUmaPagina();
    ASSERT_EQ(f->DBGrid1->rowCount(), Tf_ConsRelCtaRec::TamanhoDaPagina);
    f->Edit1->setText(u"30"_s);
    f->PageControl1->setCurrentIndex(5);
    ASSERT_EQ(f->gridCli->rowCount(), 1) << "the summary of JOAO LIMA alone";
    ASSERT_EQ(f->DBGrid1->rowCount(), 0);
    f->gridCli->setFocus();
    f->gridCli->setCurrentCell(0, 0);
    QTest::keyClick(f->gridCli, Qt::Key_J);
    EXPECT_EQ(f->gridCli->currentRow(), 0);
    EXPECT_NE(f->gridCli->currentColumn(), 0) << "moved to the customer's column";
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_EQ(f->DBGrid1->currentRow(), -1);
    EXPECT_EQ(f->lbTitulos->text(), u"0"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// An account chosen on the panel after the list was read, without
// "Consultar", does not change the list: the pages a letter reads past the
// first follow the account the list was read with, so no title of another
// account joins it.
TEST_P(ConsultaScreenTest, ALetterReadsTheTitleListsPagesWithTheFilterItWasReadWith)
{
    const int vendas = conta("VENDAS", "C", "A");
    const int servicos = conta("SERVICOS", "C", "A");
    for (int n = 1; n <= Primeiros; ++n)
        titulo(n, 1, "50", QDate(2024, 3, 1 + n % 20));
    titulo(900, 1, "80", QDate(2024, 3, 28), "0", "0", 30);
    titulo(901, 1, "60", QDate(2024, 3, 27), "0", "0", 30);
    db().command(u"UPDATE T_REC SET CODRED = ?"_s, {vendas});
    db().command(u"UPDATE T_REC SET CODRED = ? WHERE NRTIT = 901"_s, {servicos});
    auto f = abrir();
    const int vendasNaCaixa = f->cbconta->findData(vendas);
    ASSERT_GE(vendasNaCaixa, 0);
    ASSERT_GE(f->cbconta->findData(servicos), 0);
    f->cbconta->setCurrentIndex(vendasNaCaixa);
    consultar(*f, u"01/03/2024"_s, u"31/03/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), Tf_ConsRelCtaRec::TamanhoDaPagina);
    f->cbconta->setCurrentIndex(0);
    ASSERT_NO_FATAL_FAILURE(letraJAteOTituloDeJoao(*f));
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
        EXPECT_NE(f->DBGrid1->item(r, 0)->text(), u"901"_s) << "a title of another account joined the list";
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// An empty title list prints nothing, whichever of the title list's
// printouts is chosen: no report, no receipt, no file opened.
TEST_P(ConsultaScreenTest, AnEmptyTitleListPrintsNothing)
{
    titulo(1, 1, "50", QDate(2024, 3, 24));
    auto f = abrir();
    consultar(*f, u"01/04/2024"_s, u"30/04/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 0);
    const QString relatorio = VendrixHome::file(u"Relatorio.pdf"_s);
    QFile::remove(relatorio);
    for (const int escolha : {0, 1, 2}) {
        SCOPED_TRACE(escolha);
        f->chkAgrupaVencimento->setChecked(escolha == 1);
        f->chkImprimerecibo->setChecked(escolha == 2);
        caixas.clear();
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Não há informação na Consulta para imprimir!"_s});
    }
    EXPECT_TRUE(caixas.opened().isEmpty());
    EXPECT_FALSE(QFile::exists(relatorio));
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECIBO"_s), 0);
    EXPECT_TRUE(impressao->recibos.isEmpty());
}

TEST_P(ConsultaScreenTest, PrintsTheGroupedReportAndRunsTheReceiptsCountingMailFailures)
{
    auto f = listaDeMarcoComDoisTitulos();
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
    ASSERT_NO_FATAL_FAILURE(enviarPelaContaDaEmpresa(smtp));
    auto f = listaDeMarcoComDoisTitulos();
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

// The hand receipt form as the registry gives it: what it was filled with.
class ReciboDaMao final : public QWidget, public shell::IPreenchimentoDoRecibo
{
public:
    explicit ReciboDaMao(QList<shell::DadosDoNovoRecibo> &recebidos) : m_recebidos(recebidos) {}
    void NovoRecibo(const shell::DadosDoNovoRecibo &d) override { m_recebidos << d; }

private:
    QList<shell::DadosDoNovoRecibo> &m_recebidos;
};

// Each listed title gets its receipt record, its file and, with an address,
// one mail; a customer without an address gets the receipt only. A receipt
// that cannot be stored opens the hand receipt form filled for that title.
TEST_P(ConsultaScreenTest, TheReceiptRunStoresEachReceiptAndFallsBackToTheHandForm)
{
    SmtpStandIn smtp(SmtpStandIn::Modo::StartTls);
    ASSERT_NO_FATAL_FAILURE(enviarPelaContaDaEmpresa(smtp));
    db().command(u"UPDATE T_CLI SET EMAILCLI = NULL WHERE CDCLI = 30"_s);
    titulo(11, 2, "50", QDate(2024, 3, 24));
    titulo(12, 1, "70", QDate(2024, 4, 5), "0", "0", 30);
    auto f = abrir();
    consultar(*f, u"01/03/2024"_s, u"30/04/2024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    ASSERT_NO_FATAL_FAILURE(emitirRecibos(*f));
    EXPECT_EQ(caixas.texts().last(), u"Processo Concluído!"_s);
    EXPECT_EQ(rows(u"SELECT CDCLI, DECLI, REF1, REF2, VALOR, CDUSU, CDEMP, EMPCLI FROM T_RECIBO ORDER BY CDCLI"_s),
              (QStringList{u"10|MARIA SOUZA|REF PAGAMENTO TITULO NR. 11/2  DO MÊS DE MAR/2024|VENDAS|50.00|ANA|1|1"_s,
                           u"30|JOAO LIMA|REF PAGAMENTO TITULO NR. 12/1  DO MÊS DE ABR/2024|VENDAS|70.00|ANA|1|1"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECIBO WHERE REF3 IS NOT NULL AND REF3 <> ''"_s), 0);
    const QDir recibos(QDir(VendrixHome::path()).filePath(u"Recibos"_s));
    ASSERT_TRUE(recibos.exists(u"JOAO LIMA(ABR-2024).PDF"_s)) << recibos.entryList().join(u", "_s).toStdString();
    const QString texto = TextoDoPdf(recibos.filePath(u"MARIA SOUZ(MAR-2024).PDF"_s));
    EXPECT_TRUE(texto.contains(u"REF PAGAMENTO TITULO NR. 11/2 DO MÊS DE MAR/2024"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"MARIA SOUZA"_s)) << texto.toStdString();
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1) << "the customer without an address gets no mail";
    EXPECT_EQ(m[0][u"to"_s].toArray(), QJsonArray{u"<maria@example.com>"_s});
    EXPECT_EQ(m[0][u"parsed"_s].toObject()[u"subject"_s].toString(), u"CENTRO - Recibo do mês de MAR-2024"_s);

    // The receipts cannot be stored: each title's hand receipt instead.
    QList<shell::DadosDoNovoRecibo> recebidos;
    contexto.telas.registrar(u"Tf_Recibo"_s, [&recebidos](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *r = new ReciboDaMao(recebidos);
        r->setParent(dono);
        return r;
    });
    injetarFalha(u"T_RECIBO"_s, u"INSERT"_s);
    caixas.clear();
    ASSERT_NO_FATAL_FAILURE(emitirRecibos(*f));
    qunsetenv("VENDRIX_RECIBOS_SMTP");
    qunsetenv("VENDRIX_RECIBOS_CA");
    ASSERT_EQ(recebidos.size(), 2);
    EXPECT_EQ(recebidos[0].decli, u"MARIA SOUZA"_s);
    EXPECT_EQ(recebidos[0].ref1, u"REF PAGAMENTO TITULO NR. 11/2  DO MÊS DE 03/2024"_s);
    EXPECT_EQ(recebidos[0].ref2, u"VENDAS"_s);
    EXPECT_EQ(recebidos[0].valor, reais("50"));
    EXPECT_EQ(recebidos[1].decli, u"JOAO LIMA"_s);
    EXPECT_EQ(recebidos[1].ref1, u"REF PAGAMENTO TITULO NR. 12/1  DO MÊS DE 04/2024"_s);
    EXPECT_EQ(recebidos[1].valor, reais("70"));
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Processo Concluído!"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECIBO"_s), 2);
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
    carregarConta(*f, receitas);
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
    carregarConta(*f, energia);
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

    carregarConta(*f, luz);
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
        carregarConta(*f, codred);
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
        carregarConta(*f, codred);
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
        carregarConta(*f, luz);
        digitar(f->edtDescContaSoma, QString::fromLatin1(caso.forma));
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList());
        EXPECT_EQ(db().scalar(u"SELECT DECTA FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(),
                  QString::fromLatin1(caso.forma).toUpper());
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(), caso.guardado);
        // Loaded again and keys the mask refuses pressed in the box: nothing
        // changed there, so nothing was retyped.
        carregarConta(*f, luz);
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
        carregarConta(*f, luz);
        const QString mostrado = f->edContabil->displayText();
        apagarOCodigoContabil(*f);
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
        carregarConta(*f, luz);
        apagarOCodigoContabil(*f);
        QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
        EXPECT_EQ(db().scalar(u"SELECT CONTABIL FROM T_PLACON WHERE CODRED = ?"_s, {luz}).toString(), u" . . .  .    "_s);
        db().command(u"UPDATE T_PLACON SET CONTABIL = ? WHERE CODRED = ?"_s, {caso.guardado, luz});
        // Loaded again and the code retyped: what was typed is saved.
        carregarConta(*f, luz);
        apagarOCodigoContabil(*f);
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
