#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/dm/ModeloPaginado.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_ConsNF.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/reports/NotasEmitidasFixture.h"
#include "tests/sales/reports/TelaDoRelatorioFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/CorreioParaOStandIn.h"
#include "tests/support/DialogSink.h"
#include "tests/support/SaidaDoDanfeGuardada.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TestEnv.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/dm/EnviadorDeEmail.h"
#include "core/dm/TDM.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/VendrixHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

class TelaDasNotasEmitidasTest : public NotasEmitidasTest, public TelaDoRelatorio
{
protected:
    void SetUp() override
    {
        NotasEmitidasTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetESTEMP(u"PR"_s);
        contexto.empresa.SetFANTEMP(u"CENTRO"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        setupSalesScreens(contexto.telas);
        // The messages are read from the sink after each step.
        caixas.setDefaultAnswer(u"OK"_s);
        // The listing reads on a worker behind a window that closes itself.
        modais.allow("QProgressDialog");
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        NotasEmitidasTest::TearDown();
    }
    // The screen as the menu opens it, for a user holding `direitos` and
    // the right of the menu entry that opens it.
    TF_ConsNF &abrir(const QStringList &direitos)
    {
        contexto.direitos =
            shell::DireitosDoUsuario(u"CAIXA1"_s, false, direitos + QStringList{u"ConsultadeNotasEmitidas1"_s});
        tela.reset(qobject_cast<TF_ConsNF *>(contexto.telas.criar(u"TF_ConsNF"_s, contexto, nullptr)));
        EXPECT_TRUE(tela);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        return *tela;
    }
    static bool lido(const TF_ConsNF &t)
    {
        return EsperarAte([&] {
            const ModeloPaginado &m = t.Modelo();
            return m.primeiraPaginaLida() && !m.carregando() && !m.totais().isEmpty();
        });
    }
    // "&Visualizar" over May 2026 as listed (empty when the list was not read).
    QString listagemDeMaio(const QString &arquivo)
    {
        TF_ConsNF &t = abrir({});
        PorNaCaixa(t.ini, QDate(2026, 5, 1));
        t.BitBtn1->click();
        if (!lido(t))
            return {};
        t.BitBtn4->click();
        // Previewed in the desktop's PDF viewer as "Relatorio.pdf" of the
        // home, never in the report preview; that file is what is read.
        const QString previa = VendrixHome::file(u"Relatorio.pdf"_s);
        EXPECT_EQ(caixas.opened(), QStringList{previa});
        EXPECT_TRUE(dialogos.paginas.isEmpty());
        QFile f(previa);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no " << previa.toStdString();
            return {};
        }
        const QString pdf = writeArtifact(u"salesreports"_s, arquivo, f.readAll());
        QProcess leitor;
        leitor.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        if (!leitor.waitForFinished(60000)) {
            ADD_FAILURE() << "pdftotext did not end";
            return {};
        }
        return QString::fromUtf8(leitor.readAllStandardOutput());
    }
    static QStringList notas(const TF_ConsNF &t)
    {
        QStringList l;
        for (int r = 0; r < t.Modelo().rowCount(); ++r)
            l << t.Modelo().valor(r, u"cdemp"_s).toString() + u'/' + t.Modelo().valor(r, u"numnf"_s).toString();
        return l;
    }
    // Moves the grid, by the arrow keys, to the row of invoice `autocod`.
    static void irPara(TF_ConsNF &t, int autocod)
    {
        t.DBGrid1->setFocus();
        QTest::keyClick(t.DBGrid1, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < t.Modelo().rowCount() && t.NotaAtual() && t.NotaAtual()->autocod != autocod; ++r)
            QTest::keyClick(t.DBGrid1, Qt::Key_Down);
        ASSERT_TRUE(t.NotaAtual());
        ASSERT_EQ(t.NotaAtual()->autocod, autocod);
    }

    std::unique_ptr<TF_ConsNF> tela;
};

TEST_P(TelaDasNotasEmitidasTest, TheListStaysEmptyUntilAskedThenShowsTheFilteredInvoicesAndTheirTotals)
{
    TF_ConsNF &t = abrir({});
    EXPECT_EQ(t.ini->text(), u"31/05/2026"_s);
    EXPECT_EQ(t.fin->text(), u"31/05/2026"_s);
    EXPECT_EQ(t.cbemp->currentText(), u"001"_s) << "the logged company, three digits";
    EXPECT_FALSE(t.BitBtn6->isEnabled()) << "no right to cancel";
    EXPECT_FALSE(t.BitBtn2->isEnabled());
    EXPECT_EQ(t.Modelo().rowCount(), 0) << "nothing runs on show";

    digitar(t.ini, u"01052026"_s);
    QTest::keyClick(t.ini, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.fin) << "Enter moves to the next field";
    t.cbemp->setCurrentIndex(0);
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/100 2/100 1/101 1/102 1/104 1/103 1/105"_s);
    EXPECT_EQ(t.lbQtde->text(), u"7"_s);
    EXPECT_EQ(t.lbEntrada->text(), u"20,25"_s);
    EXPECT_EQ(t.lbCanceladas->text(), u"42,00"_s);
    EXPECT_EQ(t.lbSaida->text(), u"198,50"_s);
    EXPECT_EQ(t.lbProdutos->text(), u"218,75"_s);
    EXPECT_EQ(t.lbPisPF->text(), u"4,32"_s);
    EXPECT_EQ(t.lbBasePJ->text(), u"90,50"_s);

    t.CheckBox2->click(); // "Em Preço de Custo"
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(t.lbProdutos->text(), u"228,75"_s);

    // A typed invoice number finds the invoice whatever its date.
    digitar(t.nota, u"102"_s);
    QTest::keyClick(t.nota, Qt::Key_Return);
    EXPECT_TRUE(t.ini->text().remove(u'/').trimmed().isEmpty()) << "leaving the number clears the dates";
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/102"_s);
    EXPECT_EQ(t.Label12->text(), u"F4 - Motivo Cancelamento"_s) << "the first row is current and cancelled";

    // The sale of invoice 1/101 was cancelled: the label tells what to do.
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 202 AND cdemp_v = 1"_s);
    t.Popup(u"Do Mês"_s);
    ASSERT_TRUE(lido(t));
    irPara(t, 2);
    EXPECT_EQ(t.lbSTVenda->text(), u"Pedido Cancelado. Inutilize a Numeração e Cancele esta Nota Fiscal!"_s);
    irPara(t, 1);
    EXPECT_TRUE(t.lbSTVenda->text().isEmpty());

    t.Popup(u"Não Enviadas"_s);
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"2/100 1/101"_s) << "the NFC-e neither cancelled nor sent this month";
    EXPECT_TRUE(t.CheckBox3->isChecked());
}

// On a machine in Honolulu, its 31/05 at 18:00 is already 01/06 in the
// shop's Paraná: the list starts at the shop's day, the one its invoices
// are issued on.
TEST_P(TelaDasNotasEmitidasTest, TheDatesStartAtTheShopsDay)
{
    const FusoDoProcesso havai("Pacific/Honolulu");
    ASSERT_EQ(relogio.now().date(), QDate(2026, 5, 31)) << "the machine's day";
    TF_ConsNF &t = abrir({});
    EXPECT_EQ(t.ini->text(), u"01/06/2026"_s);
    EXPECT_EQ(t.fin->text(), u"01/06/2026"_s);
}

TEST_P(TelaDasNotasEmitidasTest, TheAuthorisationDataIsTypedOnlyUnderItsRightAndAFilledOneAfterTheUsersOwnConfirmation)
{
    {
        TF_ConsNF &t = abrir({});
        PorNaCaixa(t.ini, QDate(2026, 5, 1));
        t.BitBtn1->click();
        ASSERT_TRUE(lido(t));
        irPara(t, 4);
        EXPECT_TRUE(t.edIdNota->isReadOnly()) << "without the right";
        EXPECT_FALSE(t.edCpfNfc->isReadOnly()) << "the consumer's CPF may always be typed";
    }
    TF_ConsNF &t = abrir({u"Notas Fiscais Emitidas - Lançar ID da Nota"_s});
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    irPara(t, 4);
    ASSERT_FALSE(t.edIdNota->isReadOnly()) << "an empty key is typed directly";
    digitar(t.edProtocolo, u"141260000000004"_s);
    digitar(t.edIdNota, ChaveValida.left(43) + u'0');
    QTest::keyClick(t.edIdNota, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"chave de acesso"_s)) << "a bad check digit is told";
    EXPECT_EQ(linha(4), u"||||N"_s) << "and nothing written";
    digitar(t.edIdNota, ChaveValida);
    QTest::keyClick(t.edIdNota, Qt::Key_Return);
    EXPECT_EQ(linha(4), u"|141260000000004|%1||S"_s.arg(ChaveValida)) << "protocol and key: sent";
    EXPECT_TRUE(t.edIdNota->isReadOnly()) << "a filled key is locked again";

    dialogos.liberacao.ok = false;
    QTest::mouseDClick(t.edIdNota, Qt::LeftButton);
    ASSERT_FALSE(dialogos.liberacoes.isEmpty());
    EXPECT_EQ(dialogos.liberacoes.last().modo, 1);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Alterar Nro. do ID da Nota"_s);
    EXPECT_EQ(dialogos.liberacoes.last().textoInformado, u"103"_s);
    EXPECT_TRUE(t.edIdNota->isReadOnly()) << "refused";
    dialogos.liberacao.ok = true;
    QTest::mouseDClick(t.edIdNota, Qt::LeftButton);
    EXPECT_FALSE(t.edIdNota->isReadOnly()) << "confirmed by the user's own password";
    digitar(t.edIdNota, QString());
    QTest::keyClick(t.edIdNota, Qt::Key_Return);
    EXPECT_EQ(linha(4), u"|141260000000004|||N"_s) << "clearing the key marks it not sent";
}

TEST_P(TelaDasNotasEmitidasTest, CancellingAndReactivatingAskTheUserAndTheReasonThenListAgain)
{
    TF_ConsNF &t = abrir({u"Nota Fiscal Saída - Cancelar"_s, u"Nota Fiscal Saída - Ativar canceladas"_s});
    EXPECT_TRUE(t.BitBtn6->isEnabled());
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    irPara(t, 2);

    // The user's own password not confirmed: no reason asked, nothing written.
    dialogos.liberacao.ok = false;
    bool perguntou = false;
    t.PerguntarMotivo = [&perguntou](const QString &, const QString &) {
        perguntou = true;
        return std::optional<QString>(u"SEM LIBERAÇÃO"_s);
    };
    t.BitBtn6->click();
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Cancelar NF"_s);
    EXPECT_FALSE(perguntou);
    t.BitBtn2->click();
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Reativar Nota Fiscal"_s);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(st, '') || '|' || COALESCE(motivocanc, '') FROM t_nfs WHERE autocod = 2"_s)
                  .toString(),
              u"|"_s);
    ASSERT_TRUE(lido(t)) << "the reactivation lists again, confirmed or not";
    irPara(t, 2);

    dialogos.liberacao.ok = true;
    t.PerguntarMotivo = [](const QString &, const QString &) { return std::optional<QString>(); };
    t.BitBtn6->click();
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"Operação abortada pelo usuário!"_s));
    t.PerguntarMotivo = [](const QString &, const QString &) { return std::optional<QString>(u"  "_s); };
    t.BitBtn6->click();
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"informe o motivo do cancelamento!"_s));
    EXPECT_NE(db().scalar(u"SELECT COALESCE(st, '') FROM t_nfs WHERE autocod = 2"_s).toString(), u"C"_s);

    QString titulo, rotulo;
    t.PerguntarMotivo = [&](const QString &a, const QString &b) {
        titulo = a;
        rotulo = b;
        return std::optional<QString>(u"CLIENTE DESISTIU"_s);
    };
    t.BitBtn6->click();
    EXPECT_EQ(titulo, u"Motivo de Cancelamento"_s);
    EXPECT_EQ(rotulo, u"Informe aqui:"_s);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Cancelar NF"_s);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 2"_s).toString(), u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT usucanc FROM t_nfs WHERE autocod = 2"_s).toString(), u"CAIXA1"_s);
    ASSERT_TRUE(lido(t));
    ASSERT_TRUE(t.NotaAtual());
    EXPECT_EQ(t.NotaAtual()->autocod, 2) << "the list comes back on the same invoice";
    EXPECT_EQ(t.lbCanceladas->text(), u"87,50"_s);

    t.BitBtn2->click();
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Reativar Nota Fiscal"_s);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 2"_s).toString(), u"A"_s);
    ASSERT_TRUE(lido(t));

    irPara(t, 1);
    t.PerguntarMotivo = [](const QString &, const QString &) { return std::optional<QString>(u"ERRO"_s); };
    t.BitBtn6->click();
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"autorizada pela SEFAZ"_s)) << "an authorised invoice needs its event";
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 1"_s).toString(), u"A"_s);
}

TEST_P(TelaDasNotasEmitidasTest, TheListingPrintsTheListedInvoicesWithTheirSums)
{
    const QString texto = listagemDeMaio(u"notas-emitidas.pdf"_s);
    EXPECT_TRUE(texto.contains(u"Relatório de Notas Fiscais Emitidas"_s)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u"Período : 01/05/2026 a 31/05/2026"_s)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u"CENTRO"_s));
    EXPECT_TRUE(texto.contains(u"215,75"_s)) << "company 1's totals: 260,75 less company 2's 45,00";
    EXPECT_TRUE(texto.contains(u"MARIA"_s));
    EXPECT_TRUE(texto.contains(u"Marg%"_s)) << qPrintable(texto);
    // Numbers print as numbers, and each sum beside its caption.
    EXPECT_TRUE(texto.contains(QRegularExpression(u"\\b101 +MARIA"_s))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u"101,00"_s)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Desconto +5,00"_s))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Produtos +220,75"_s))) << qPrintable(texto);
}

TEST_P(TelaDasNotasEmitidasTest, TheListingPrintsEachInvoicesMarginBesideItsStatus)
{
    db().command(u"UPDATE t_itens SET custo = 40 WHERE cditem = 10"_s);
    db().command(u"UPDATE t_itens SET custo = 6 WHERE cditem = 30"_s);
    const QString texto = listagemDeMaio(u"notas-margem.pdf"_s);
    // Each line ends with its status and its margin, as the columns stand.
    const struct
    {
        QString nota, fim;
    } casos[] = {
        {u"100"_s, u"A 37,50"_s},   // 110 sold over 80 of cost
        {u"101"_s, u"139,47"_s},    // 45,50 over 19
        {u"105"_s, u"A -75,00"_s},  // 10 over 40
        {u"102"_s, u"C"_s},         // no lines: no margin
    };
    const QStringList linhas = texto.split(u'\n');
    for (const auto &c : casos) {
        const auto l = std::find_if(linhas.begin(), linhas.end(), [&c](const QString &x) {
            return x.simplified().section(u' ', 1, 1) == c.nota;
        });
        ASSERT_NE(l, linhas.end()) << qPrintable(c.nota) << qPrintable(texto);
        EXPECT_TRUE(l->simplified().endsWith(c.fim)) << qPrintable(*l);
    }
}

TEST_P(TelaDasNotasEmitidasTest, TheReprintOffersTheMailOfTheXmlAndTheDanfeCopiedToTheSender)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
    smtp.gravarConta();
    contexto.sessao.fantasia = u"Loja Azul"_s;
    MandarCorreioPara(contexto.dm, smtp);
    const QString xml = home.path() + u"/enviados/nota-1.xml"_s;
    QDir().mkpath(home.path() + u"/enviados"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"), xml));
    db().command(u"UPDATE t_nfs SET xml = ? WHERE autocod = 1"_s, {xml});
    db().command(u"UPDATE t_cli SET emailcli = ' joao@cliente.example ' WHERE cdcli = 7"_s);

    TF_ConsNF &t = abrir({});
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    irPara(t, 4);
    EXPECT_FALSE(t.btnimprimirNFC->isEnabled()) << "no key, nothing to reprint";
    EXPECT_TRUE(t.btnEnviar->isEnabled()) << "not sent yet";
    irPara(t, 1);
    ASSERT_TRUE(t.btnimprimirNFC->isEnabled());
    EXPECT_FALSE(t.btnEnviar->isEnabled()) << "already sent";

    // The DANFE goes to the terminal's printing, asked first; an NF-e is
    // never a receipt, whatever the terminal prints its NFC-e on.
    SaidaDoDanfeGuardada saida;
    t.saidaDoDanfe = &saida;
    const struct
    {
        const char *nome;
        int danfePor;
        const char *imprimir;
        int impressos;
    } casos[] = {
        {"report terminal, yes", 0, "Sim", 1},
        {"receipt-printer terminal, yes", 1, "Sim", 1},
        {"no to the print", 0, "Não", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        saida.trabalhos.clear();
        caixas.clear();
        contexto.camposFiscais.DanfePor = c.danfePor;
        caixas.answer(QString::fromUtf8(c.imprimir));
        caixas.answer(u"Não"_s); // "Deseja enviar a nota por email?"
        t.btnimprimirNFC->click();
        EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja imprimir a Nota Fiscal?"_s, u"Deseja enviar a nota por email?"_s}));
        EXPECT_TRUE(caixas.opened().isEmpty()) << "nothing handed to the desktop";
        ASSERT_EQ(int(saida.trabalhos.size()), c.impressos);
        if (c.impressos) {
            EXPECT_FALSE(saida.trabalhos[0].visualizado) << "printed, not previewed";
            const QString texto = saida.trabalhos[0].textos.join(u'\n');
            EXPECT_TRUE(texto.contains(u"MERCADO BOM PRECO LTDA"_s)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(u"135240000123456"_s)) << "the authorisation protocol";
        }
    }
    contexto.camposFiscais.DanfePor = 0;
    caixas.clear();

    caixas.answer(u"Sim"_s); // "Deseja imprimir a Nota Fiscal?"
    caixas.answer(u"Sim"_s); // "Deseja enviar a nota por email?"
    QString sugerido;
    modais.expect([&sugerido](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Enviar Email"_s);
        EXPECT_EQ(d->labelText(), u"Email de destino"_s);
        sugerido = d->textValue();
        d->setTextValue(u"compras@cliente.example"_s);
        d->accept();
    });
    t.btnimprimirNFC->click();
    EXPECT_EQ(saida.trabalhos.size(), 1);
    EXPECT_EQ(sugerido, u"joao@cliente.example"_s);
    EXPECT_EQ(caixas.last().text, u"Email enviado com sucesso!"_s);
    EXPECT_EQ(caixas.last().caption, u"Confirmação"_s);

    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonArray para = m[0][u"to"_s].toArray();
    ASSERT_EQ(para.size(), 2);
    EXPECT_EQ(para[0].toString(), u"<compras@cliente.example>"_s);
    EXPECT_EQ(para[1].toString(), u"<loja@vendrix.example>"_s) << "the sender's own mailbox in copy";
    const QJsonObject lido = m[0][u"parsed"_s].toObject();
    EXPECT_EQ(lido[u"subject"_s].toString(), u"Loja Azul - Nota Fiscal Eletronica No. 100"_s);
    EXPECT_EQ(lido[u"cc"_s].toString(), u"loja@vendrix.example"_s);
    EXPECT_TRUE(m[0][u"data"_s].toString().contains(u"From: \"Loja Azul - NFC-e: 100\" <loja@vendrix.example>"_s));
    EXPECT_EQ(lido[u"from_name"_s].toString(), u"Loja Azul - NFC-e: 100"_s);
    EXPECT_EQ(lido[u"html"_s].toString(),
              u"Olá,<br> <br>JOAO<br> <br>Seguem, em anexo, os arquivos<br>de sua NFC-e Nrº.:100<br> <br>"
              u"Agradecemos por sua preferência, obrigado!<br> <br> <br>NFC-e emitida por Vendrix Gestão de Lojas.<br>"
              u"Faça como nós da Loja Azul, <br>Acesse agora: <br>E Solicite o Vendrix para a sua Empresa!<br> <br> <br>"_s);
    const QJsonArray anexos = lido[u"attachments"_s].toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(QByteArray::fromBase64(anexos[0][u"data"_s].toString().toLatin1()), readFile(xml));
    EXPECT_EQ(anexos[1][u"type"_s].toString(), u"application/pdf"_s);

    // An XML that cannot be read is told, and nothing is sent.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"compras@cliente.example"_s);
        d->accept();
    });
    EXPECT_FALSE(t.EnviarEmail(u"x@cliente.example"_s, u"JOAO"_s, home.path() + u"/falta.xml"_s, u"100"_s));
    EXPECT_TRUE(caixas.last().text.startsWith(u"Erro ao enviar e-mail.\n"_s)) << caixas.last().text.toStdString();
    EXPECT_EQ(caixas.last().caption, u"Aviso"_s);
    // An address without an at sign sends nothing and says nothing.
    const int caixasAntes = int(caixas.shown().size());
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"sem-arroba"_s);
        d->accept();
    });
    EXPECT_FALSE(t.EnviarEmail(u"x@cliente.example"_s, u"JOAO"_s, xml, u"100"_s));
    EXPECT_EQ(int(caixas.shown().size()), caixasAntes);
    EXPECT_EQ(smtp.mensagens().size(), 1);
    QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
}

VX_DB_TEST_SUITE(TelaDasNotasEmitidasTest);

} // namespace
} // namespace vx::test
