#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "registers/forms/TF_MailMarketing.h"
#include "registers/forms/Tf_CCCli.h"
#include "registers/forms/Tf_equipamento.h"
#include "tests/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// An environment variable set for one test.
struct VariavelDeAmbiente
{
    // Only the pointer to the name is kept, so pass a literal or another string that outlives the
    // object. The destructor removes the variable and does not bring back an earlier value.
    VariavelDeAmbiente(const char *nome, const QByteArray &valor) : m_nome(nome) { qputenv(nome, valor); }
    ~VariavelDeAmbiente() { qunsetenv(m_nome); }
    const char *m_nome;
};

// relogio is declared before contexto, and contexto before dialogos, because each is built on the
// one before it.
class AtendimentoScreenTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES "
                     "(1, 'LOJA & FILHOS LTDA', 'MATRIZ', 'LOJA CENTRO', 'S')"_s);
        // The order counts: the context's connection is told where to find the test database, then
        // allowed to connect, and only then opened.
        ApontarArquivoDeConexao(info());
        contexto.dm.AutorizarConexaoPorLogin();
        contexto.dm.Conectar();
        // The company is set by hand to match the row inserted above, since no login screen runs
        // here to load it.
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetDEEMP(u"LOJA & FILHOS LTDA"_s);
        contexto.empresa.setField(u"APELIDO", u"LOJA CENTRO"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.sessao.matriz = 1;
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    template<typename Tela>
    void abrir(Tela &t)
    {
        t.show();
        QApplication::setActiveWindow(&t);
        // Lets pending show and focus events arrive before the first key is sent.
        QCoreApplication::processEvents();
    }
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
    }
    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    // A fixed time keeps anything derived from the current date the same on every run.
    struct Relogio final : Clock
    {
        QDateTime now() const override { return QDateTime(QDate(2026, 5, 4), QTime(14, 0)); }
    } relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

// Follows one customer's account from its opening balance through a new credit to the general
// list, with a user who may only add entries.
TEST_P(AtendimentoScreenTest, BalanceWindowTotalsRightsAndTheCreditDocument)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli) VALUES "
                 "(7, 1, 'MARIA', 'RUA A', 'CENTRO', 'MANAUS', 'AM')"_s);
    // One line of each status. The balance is the credit of 100 less the debit of 30, so 70, and
    // the blocked 50 is shown apart without counting in it.
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-02 10:00:00', 'COMPRA', 30, 'D', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-03 10:00:00', 'RESERVA', 50, 'B', 'ANA', 'S')"_s);
    // Only the right to include is given, so changing the date and releasing a blocked credit must
    // both be refused further down.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {QStringView(DireitosDaConta::Incluir).toString()});
    Tf_CCCli f(contexto);
    abrir(f);
    EXPECT_TRUE(f.btIncluir->isEnabled());
    digitar(f.edCliente, u"7"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"70,00"_s);
    EXPECT_EQ(f.lbBloqueado->text(), u"50,00"_s);
    EXPECT_EQ(f.lbComComissao->text(), u"20,00"_s);
    ASSERT_EQ(f.grdMovimento->rowCount(), 3);
    // The rows follow the order of the dates, which puts the debit in row 1 and the blocked credit
    // in row 2.
    EXPECT_EQ(f.grdMovimento->item(1, 0)->foreground().color(), QColor(Qt::red)) << "a debit in red";
    EXPECT_EQ(f.grdMovimento->item(2, 0)->foreground().color(), QColor(0x80, 0x80, 0x80)) << "a blocked one in grey";

    // A new credit typed by keys, confirmed, saved, and its document printed.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        // A failed ASSERT in here leaves only the lambda, not the test.
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->edData->isReadOnly()) << "no right to change the date";
        digitar(d->edHistorico, u"vale troca"_s);
        // No Enter this time, so the next line sees how the field turns the point into a comma
        // while typing.
        d->edValor->setFocus();
        QTest::keyClicks(d->edValor, u"12.5"_s);
        EXPECT_EQ(d->edValor->text(), u"12,5"_s);
        // Queued before the click, because the confirmation opens inside it.
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Confirma Lançamento?"_s);
    // The history was typed in small letters and is stored in capitals. The number found is needed
    // for the title of the document.
    const int nr = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'VALE TROCA'"_s);
    ASSERT_GT(nr, 0);
    // value() gives an empty string when nothing was printed, so the check fails without reading
    // past the list.
    EXPECT_EQ(dialogos.titulos.value(0), u"Documento de Crédito: %1"_s.arg(nr));
    EXPECT_EQ(dialogos.linhas.value(2), QString(QChar(18)) + QChar(14) + u"LOJA CENTRO"_s);
    EXPECT_TRUE(dialogos.linhas.value(11).contains(u"VALOR : 12,50"_s));
    // 70,00 plus the new 12,50. The blocked credit still does not count.
    EXPECT_EQ(f.lbSaldo->text(), u"82,50"_s) << "loaded again";

    // Releasing the blocked credit needs its right: the dialog stays, nothing saved.
    f.grdMovimento->selectRow(2);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        d->rbCredito->setChecked(true);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        // The refused save leaves the dialog open, so it must be closed here or the click that
        // opened it would never return.
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Você não tem permissão para desbloquear este crédito!!!"_s);
    // The line is still blocked in the database, not just on the screen.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli WHERE status = 'B'"_s), 1);

    f.pgc->setCurrentIndex(1);
    QTest::mouseClick(f.btOkGeral, Qt::LeftButton);
    ASSERT_EQ(f.grdGeral->rowCount(), 1);
    EXPECT_EQ(f.grdGeral->item(0, 4)->text(), u"82,50"_s);
    EXPECT_EQ(f.lbSaldoGeral->text(), u"Saldo -> 82,50"_s);
    QTest::mouseClick(f.btImprimirGeral, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
}

// Saves a piece of equipment with one accessory, passing first through the two refusals: no
// accessory at all, and the same one twice.
TEST_P(AtendimentoScreenTest, EquipmentTypedSavedAndItsAccessoriesKept)
{
    db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE')"_s);
    Tf_equipamento f(contexto);
    abrir(f);
    digitar(f.dbDescricao, u"split 9000"_s);
    // Choosing the brand fills the list of models, so it has to come before the model.
    f.cbMarca->setCurrentIndex(0);
    ASSERT_EQ(f.cbModelo->count(), 1) << "the brand's models";
    f.cbModelo->setCurrentIndex(0);
    caixas.answer(u"OK"_s);
    // The grid of accessories is still empty, so this save must stop at the message.
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Selecionar Acessório(s)"_s);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_acessorioEquipamento *>(w);
        ASSERT_TRUE(d);
        digitar(d->edDescricao, u"controle"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btNovoAcessorio, Qt::LeftButton);
    ASSERT_EQ(f.sgAcessEquip->rowCount(), 1);
    EXPECT_EQ(f.sgAcessEquip->item(0, 1)->text(), u"CONTROLE"_s);
    // The answer for the lookup that the plus button opens: the code of the accessory already in
    // row 0, to provoke the duplicate.
    dialogos.resposta = f.sgAcessEquip->item(0, 0)->text();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Este acessório já está na lista."_s);
    EXPECT_EQ(f.sgAcessEquip->rowCount(), 1);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    // A count of exactly 1 also shows that the first, refused save stored nothing.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE descequip = 'SPLIT 9000' AND cdmodelo = 10"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessEquip"_s), 1);
    EXPECT_TRUE(f.dbDescricao->text().isEmpty()) << "a new record after the save";
}

// Goes from choosing a template and the recipients through the preview to real SMTP delivery to a
// server inside the test.
TEST_P(AtendimentoScreenTest, MailMarketingPreviewsAndSendsOnAWorker)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    const QString imagem = home.path() + u"/fundo.jpg"_s;
    {
        // The inner block closes the file, so its bytes are written before anything else opens it.
        QFile f(imagem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF\xE0 picture \xFF\xD9");
    }
    db().command(u"INSERT INTO t_templates (detemp, imagemtemp, identificador, largura, altura) VALUES ('maio', ?, 'fundo01', 600, 400)"_s,
                 {imagem});
    // One customer of each kind: S, NULL and N. Only N counts as refusing, which gives the total
    // of 2 below.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli, recebernewssn) VALUES "
                 "(1, 1, 'ANA <A>', 'ana@x.example', 'S'), (2, 1, 'BIA', 'bia@x.example', NULL), "
                 "(3, 1, 'SEM NEWS', 'n@x.example', 'N')"_s);
    // Set before the screen is created and declared before it, so the variables last until the
    // screen is gone.
    VariavelDeAmbiente porta("VENDRIX_MAILMKT_PORTA", smtp.porta().toUtf8());
    VariavelDeAmbiente ca("VENDRIX_MAILMKT_CA", smtp.ca().toUtf8());
    VariavelDeAmbiente ritmo("VENDRIX_MAILMKT_RITMO", "600");
    contexto.sessao.smtp = u"127.0.0.1"_s;

    TF_MailMarketing f(contexto);
    abrir(f);
    ASSERT_EQ(f.cmbTemplate->count(), 1);
    f.cmbTemplate->setCurrentIndex(0);
    EXPECT_EQ(f.Identificador, u"fundo01"_s);
    QTest::keyClicks(f.EdtAssunto, u"Ofertas"_s);
    // [Nome] is replaced by the name of each recipient, as the preview shows.
    f.memoTextoComp->setPlainText(u"Olá [Nome]\nAté breve"_s);
    QTest::mouseClick(f.chkClientes, Qt::LeftButton);
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 2"_s) << "the opted-out customer is left out";

    modais.expect([&](QWidget *w) {
        auto *p = qobject_cast<TF_EmailPreview *>(w);
        ASSERT_TRUE(p);
        // The name contains angle brackets. The rendered text shows them as typed, while the file
        // below must hold them escaped, or the browser would take <A> for a tag.
        EXPECT_TRUE(p->wbPainel->toPlainText().contains(u"Olá ANA <A>"_s)) << p->wbPainel->toPlainText().toStdString();
        p->close();
    });
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QFile preview(TF_MailMarketing::ArquivoDoPreview());
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(preview.readAll()).contains(u"Olá ANA &lt;A&gt;"_s));

    // Stands in for the account the user would enter when asked. The server's record of the login
    // is compared with it at the end.
    dialogos.contaDeEnvio = qMakePair(u"loja@vendrix.example"_s, u"segredo-smtp"_s);
    // This answer is for the message after the sending, which comes only when the worker has
    // finished.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dialogos.tagsDeAutenticacao, QList<int>{3});
    EXPECT_EQ(f.EnderecoSmtp, u"127.0.0.1"_s) << "the company's server first";
    // The wait keeps the event loop running, which the worker's result needs to reach the screen.
    // Both conditions count: sending has ended and the final message has been answered. The limit
    // is 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Enviando() && caixas.pendingAnswers() == 0; }, 30000));
    EXPECT_EQ(caixas.last().text, u"Email enviado com sucesso."_s);
    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[0]["auth"].toArray().at(1).toString(), u"segredo-smtp"_s);
    // The & arrives as it is, because a sender's name in a mail header is not HTML.
    EXPECT_EQ(msgs[0]["parsed"].toObject()["from_name"].toString(), u"LOJA & FILHOS LTDA"_s);
}

VX_DB_TEST_SUITE(AtendimentoScreenTest);

} // namespace
} // namespace vx::test
