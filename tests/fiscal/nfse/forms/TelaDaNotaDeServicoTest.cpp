#include "app/forms/Tf_cademp.h"
#include "fiscal/nfse/core/SistemaDaCidadeNFSe.h"
#include "fiscal/nfse/forms/NfseScreens.h"
#include "fiscal/nfse/forms/TF_ConsNFSv.h"
#include "fiscal/nfse/forms/Tf_DescItemNfe.h"
#include "fiscal/nfse/forms/Tf_nfserv.h"

#include "core/shell/BoletosDaNota.h"
#include "core/shell/PreenchimentoDoRecibo.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/DefinicoesDosProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/MomentoNaLoja.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"

#include <QDialog>
#include <QInputDialog>
#include <QAbstractItemView>
#include "tests/support/TelaNoBancoTest.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The boleto screen as the registry would make it: it keeps what it was given.
class BoletosDeTeste : public QDialog, public shell::IBoletosDaNota
{
public:
    void EmitirBoletos(const shell::BoletosDaNota &b) override { recebidos.push_back(b); }
    static inline std::vector<shell::BoletosDaNota> recebidos;
};

// Company 1 (ISS 5 %, Simples Nacional, last service invoice 40), customer
// 7 and sale 500 with two service lines and a product line.
class TelaDaNotaDeServicoTest : public TelaNoBancoTest
{
protected:
    void semear() override
    {
        db().command(u"UPDATE T_EMP SET ALIQISS = 5, REGFISC = 'SN', ESTEMP = 'SP', ULTNFSV = 40, SERIENFE = '1' "
                     "WHERE CDEMP = 1"_s);
        if (db().scalar(u"SELECT COUNT(*) FROM T_EMP WHERE CDEMP = 1"_s).toInt() == 0)
            db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, ALIQISS, REGFISC, ESTEMP, ULTNFSV, SERIENFE) "
                         "VALUES (1, 'SERVICOS LTDA', 5, 'SN', 'SP', 40, '1')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI, CIDCLI, TIPOCLI, INCENTIV) VALUES "
                     "(7, 1, 'MARIA', 'SP', 'SAO PAULO', 'F', 'N')"_s);
        db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (3, 'A VISTA')"_s);
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, SERVICOSN, CNAE) VALUES "
                     "(100, 1, 'INSTALACAO', 'S', '7.02'), (101, 1, 'MANUTENCAO', 'S', '7.02'), "
                     "(102, 1, 'CABO', 'N', '')"_s);
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDFPG_V, STATUS_V) VALUES "
                     "(500, 1, 7, 1, 3, 'E')"_s);
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, EMPVEN, NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
                     "DEITEM_IV, ST, ITEMTRANSF) VALUES (11, 1, 500, 100, 1, 2, 50, 'INSTALACAO', 'S', 'A'), "
                     "(12, 1, 500, 101, 1, 1, 80, 'MANUTENCAO', 'S', 'A'), (13, 1, 500, 102, 1, 3, 10, 'CABO', 'S', 'A')"_s);
        AlinharIdentidade(db(), u"T_ITSVEN"_s, u"REGISTRO"_s);
    }
    void conectado() override
    {
        contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetALIQISS(Currency::fromInt(5));
        contexto.empresa.SetREGFISC(u"SN"_s);
        contexto.empresa.SetESTEMP(u"SP"_s);
        contexto.empresa.SetSERIENFE(u"1"_s);
        nfse::setupNfseScreens(contexto.telas);
        contexto.telas.registrar(shell::TelaDeBoletos(), [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
            auto *d = new BoletosDeTeste;
            d->setParent(dono, Qt::Dialog);
            return d;
        });
        BoletosDeTeste::recebidos.clear();
    }

    // What the screen's next input box showed: its caption, its label and
    // the text it proposed.
    struct Pergunta
    {
        QString titulo, rotulo, proposto;
    };
    // The next input box is answered with `resposta`, what it showed kept in `p`.
    void responderPergunta(Pergunta &p, const QString &resposta)
    {
        modais.expect([&p, resposta](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            p.titulo = d->windowTitle();
            p.rotulo = d->labelText();
            p.proposto = d->textValue();
            d->setTextValue(resposta);
            d->accept();
        });
    }
};

TEST_P(TelaDaNotaDeServicoTest, PedidoViraNotaConcluidaComNumero)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.stcli->text(), u"MARIA"_s);
    EXPECT_EQ(tela.DBEdit21->text(), u"180,00"_s);
    EXPECT_EQ(tela.DBEdit25->text(), u"9,00"_s);
    EXPECT_EQ(tela.DBLookupComboBox2->currentText(), u"A VISTA"_s);
    // The price of the second line typed in the grid: 80 becomes 100.
    auto *modelo = static_cast<QStandardItemModel *>(tela.DBGrid1->model());
    modelo->item(1, 5)->setText(u"100,00"_s);
    EXPECT_EQ(tela.DBEdit21->text(), u"200,00"_s);
    // An unconditional discount typed as a percentage.
    digitar(tela.DBEdit33, u"10"_s);
    EXPECT_EQ(tela.DBEdit32->text(), u"20,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"180,00"_s);
    // The company issues boletos and the condition has two instalments.
    db().command(u"UPDATE T_EMP SET IMPBOLSN = 'S' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (3, 30, 50, 1), "
                 "(3, 60, 50, 2)"_s);
    caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    caixas.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    modais.expect([](QWidget *w) {
        ASSERT_TRUE(dynamic_cast<BoletosDeTeste *>(w));
        static_cast<QDialog *>(w)->reject();
    });
    tela.btnConcluir->click();
    ASSERT_EQ(BoletosDeTeste::recebidos.size(), 1u) << "the boletos are offered";
    EXPECT_EQ(BoletosDeTeste::recebidos[0].codtit, u"500"_s);
    EXPECT_EQ(BoletosDeTeste::recebidos[0].total, Currency::fromInt(180));
    EXPECT_EQ(BoletosDeTeste::recebidos[0].cdcli, u"7"_s);
    EXPECT_TRUE(caixas.texts().contains(u"Nota Fiscal de Serviços Emitida : 41"_s)) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITNFSV WHERE NUMNF = 41"_s), 2);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VLNF FROM T_NFSV WHERE NUMNF = 41"_s)), Currency::fromInt(180));
    EXPECT_EQ(db().scalar(u"SELECT NATOP FROM T_NFSV WHERE NUMNF = 41"_s).toInt(), 5102)
        << "the customer's CFOP is the nature of the operation";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE ITEMTRANSF = 'T'"_s), 2);
    EXPECT_TRUE(tela.itens().empty()) << "the screen starts over";
    // The invoice is found again by "NF" and its number.
    abrir(tela);
    digitar(tela.Edit1, u"nf41"_s);
    EXPECT_EQ(tela.itens().size(), 2u);
    EXPECT_FALSE(tela.btnConcluir->isEnabled());
    // Sending without a city for the company: the component's refusal is
    // shown and logged on "msn", the invoice stays unsent and may be sent again.
    ASSERT_TRUE(tela.btnenv->isEnabled());
    tela.btnenvClick();
    EXPECT_TRUE(tela.memoLog->toPlainText().contains(u"Nenhum provedor selecionado"_s))
        << tela.memoLog->toPlainText().toStdString();
    EXPECT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"N"_s);
    EXPECT_TRUE(tela.btnenv->isEnabled());
}

// A taker under an agreement has its titles billed to the agreement's
// holder: the boletos are offered for that customer.
TEST_P(TelaDaNotaDeServicoTest, BoletosParaOTitularDoConvenio)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI, CIDCLI, TIPOCLI, INCENTIV) VALUES "
                 "(9, 1, 'CONVENIO EMPRESA', 'SP', 'SAO PAULO', 'J', 'N')"_s);
    db().command(u"UPDATE T_CLI SET CONV = 9 WHERE CDCLI = 7"_s);
    db().command(u"UPDATE T_EMP SET IMPBOLSN = 'S' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (3, 30, 100, 1)"_s);
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.stcli->text(), u"MARIA"_s) << "the taker stays on the invoice";
    caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    caixas.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    modais.expect([](QWidget *w) {
        ASSERT_TRUE(dynamic_cast<BoletosDeTeste *>(w));
        static_cast<QDialog *>(w)->reject();
    });
    tela.btnConcluir->click();
    ASSERT_EQ(BoletosDeTeste::recebidos.size(), 1u) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(BoletosDeTeste::recebidos[0].cdcli, u"9"_s);
    EXPECT_EQ(db().scalar(u"SELECT CDCLI FROM T_NFSV WHERE NUMNF = 41"_s).toInt(), 7);
}

TEST_P(TelaDaNotaDeServicoTest, RecusasComMensagemSemGravar)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    tela.btnConcluir->click();
    EXPECT_TRUE(caixas.texts().contains(u"Lista de itens da nota está vazia!"_s)) << caixas.texts().join(u'|').toStdString();
    digitar(tela.Edit1, u"999"_s);
    EXPECT_TRUE(caixas.texts().contains(u"Pedido Inválido ou de outra empresa!"_s));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV"_s), 0);
}

TEST_P(TelaDaNotaDeServicoTest, AbertaPeloRegistroComDireito)
{
    EXPECT_TRUE(contexto.telas.classes().contains(u"Tf_nfserv"_s));
    EXPECT_TRUE(contexto.telas.classes().contains(u"TF_ConsNFSv"_s));
    ASSERT_TRUE(contexto.AbrirTela(u"Tf_nfserv"_s)) << caixas.texts().join(u'|').toStdString();
}

// A user held to the orders the cash desk settled ("notafiscalsadaautorizadopelocaixa1")
// loads only those; without that right any order not cancelled loads, also
// for an administrator, whom the restriction reaches only by its own row.
TEST_P(TelaDaNotaDeServicoTest, DireitoDoCaixaRestringeAosPedidosEfetivados)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDFPG_V, STATUS_V) VALUES "
                 "(501, 1, 7, 1, 3, 'A'), (502, 1, 7, 1, 3, 'C'), (503, 1, 7, 1, 3, NULL)"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, EMPVEN, NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
                 "DEITEM_IV, ST, ITEMTRANSF) VALUES (21, 1, 501, 100, 1, 1, 50, 'INSTALACAO', 'S', 'A'), "
                 "(22, 1, 502, 100, 1, 1, 50, 'INSTALACAO', 'S', 'A'), "
                 "(23, 1, 503, 100, 1, 1, 50, 'INSTALACAO', 'S', 'A')"_s);
    const QString recusa = u"*** Pedido Inválido, não Efetivado ou Cancelado ***"_s;
    struct Caso
    {
        bool direitoDoCaixa;
        const char *pedido;
        bool carregado;
        bool administrador = false;
    };
    const Caso casos[] = {{true, "500", true},   {true, "501", false},  {true, "503", false},
                          {true, "502", false},  {false, "500", true},  {false, "501", true},
                          {false, "503", true},  {false, "502", false}, {false, "501", true, true},
                          {true, "501", false, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pedido) + (c.direitoDoCaixa ? " with" : " without") + " the cash-desk right"
                     + (c.administrador ? ", an administrator" : ""));
        contexto.direitos = shell::DireitosDoUsuario(
            u"CAIXA"_s, c.administrador,
            c.direitoDoCaixa ? QStringList{u"notafiscalsadaautorizadopelocaixa1"_s} : QStringList{u"NfeNotaFiscal1"_s});
        caixas.clear();
        nfse::Tf_nfserv tela(contexto);
        abrir(tela);
        caixas.setDefaultAnswer(u"OK"_s);
        digitar(tela.Edit1, QString::fromLatin1(c.pedido));
        EXPECT_EQ(tela.itens().size(), c.carregado ? (std::string(c.pedido) == "500" ? 2u : 1u) : 0u)
            << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(caixas.texts().contains(recusa), !c.carregado) << caixas.texts().join(u'|').toStdString();
        if (!c.carregado) {
            EXPECT_TRUE(tela.Edit1->text().isEmpty()) << "the order field is cleared";
            EXPECT_TRUE(tela.stcli->text().isEmpty());
        }
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV"_s), 0);
}

// The same order loaded after it was invoiced: its invoices are listed and
// offered in the selector, the order field locked, and a new invoice begun;
// once the city holds one of them, concluding another asks first and "Não"
// writes nothing.
TEST_P(TelaDaNotaDeServicoTest, SegundaCargaDePedidoJaFaturado)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    digitar(tela.Edit1, u"500"_s);
    caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    caixas.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    tela.btnConcluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV WHERE NUMNF = 41"_s), 1) << caixas.texts().join(u'|').toStdString();

    struct Caso
    {
        const char *nome;
        const char *env;     // the first invoice's send mark
        const char *resposta; // to the question, when one is asked
        int notas;           // invoices of the sale afterwards
    };
    const QString pergunta = u"O pedido 500 já tem nota de serviço enviada à prefeitura (Nº 41). Deseja emitir outra "
                             "nota de serviço para este pedido?"_s;
    const Caso casos[] = {{"sent, the user declines", "S", "Não", 1},
                          {"sent, the user confirms", "S", "Sim", 2}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"UPDATE T_NFSV SET ENV = ? WHERE NUMNF = 41"_s, {QString::fromLatin1(c.env)});
        caixas.clear();
        tela.FormShow();
        digitar(tela.Edit1, u"500"_s);
        ASSERT_EQ(tela.itens().size(), 2u) << "a new invoice is begun all the same";
        EXPECT_TRUE(caixas.texts().contains(u"Existe nota(s) de Serviço para este pedido: \rNº 41  "_s))
            << caixas.texts().join(u'|').toStdString();
        ASSERT_EQ(tela.cbnota->count(), 1);
        EXPECT_EQ(tela.cbnota->itemText(0), u"41"_s);
        EXPECT_FALSE(tela.Edit1->isEnabled()) << "the order field is locked";
        caixas.answer(QString::fromUtf8(c.resposta));
        tela.btnConcluir->click();
        EXPECT_TRUE(caixas.texts().contains(pergunta)) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV WHERE NRVEN = 500"_s), c.notas);
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV WHERE NUMNF = 42"_s), 1);
}

TEST(DescricaoDoItem, LimiteDaNotaDeServicoComContador)
{
    nfse::Tf_DescItemNfe d(100, 1, 11, 41);
    d.setTag(1);
    d.Preparar(QString(), u"INSTALACAO"_s);
    d.show();
    d.Memo1->setFocus();
    d.Memo1->insertPlainText(QString(600, u'A'));
    EXPECT_EQ(d.Memo1->toPlainText().size(), 500) << "the stored texts hold 500";
    EXPECT_EQ(d.lbContador->text(), u"500 de 500 caracteres"_s);
    d.btnLimpar->click();
    EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(d.lbContador->text(), u"0 de 500 caracteres"_s);
    EXPECT_EQ(d.btnCancelar->text(), u"CANCELAR"_s);
    // Escape in the memo closes without saving.
    bool salvo = false;
    d.aoSalvar = [&salvo](const QString &) { return salvo = true; };
    d.Memo1->insertPlainText(u"novo"_s);
    QTest::keyClick(d.Memo1, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(salvo);
    d.aoSalvar = nullptr;
    d.show();
    d.Memo1->clear();
    d.setTag(0);
    d.Memo1->insertPlainText(QString(600, u'B'));
    EXPECT_EQ(d.Memo1->toPlainText().size(), 600) << "an NF-e line holds 1000";
    const auto partes = nfse::PartesDaDescricao(QString(250, u'X') + u"    Y"_s + QString(300, u'Z'));
    EXPECT_EQ(partes.infoAdic, QString(250, u'X'));
    EXPECT_EQ(partes.infoAdic2, (u"Y"_s + QString(245, u'Z')));
}

// A hand-typed invoice (no sale) by a user without the right to issue one
// asks for a supervisor's release; a refusal stops before anything is
// checked or stored, a release goes on to the invoice's own checks, and the
// right or the administrator skip the release.
TEST_P(TelaDaNotaDeServicoTest, NotaSemPedidoPedeLiberacaoDoSupervisor)
{
    const struct
    {
        const char *nome;
        bool administrador;
        bool comDireito;
        bool liberada;
        int pedidos;          // releases asked for
        const char *mensagem; // the box that follows
    } casos[] = {
        {"refused", false, false, false, 1, "A emissão deste tipo de Nota deve ser autorizada!"},
        {"released", false, false, true, 1, "Lista de itens da nota está vazia!"},
        {"with the right", false, true, false, 0, "Lista de itens da nota está vazia!"},
        {"administrator", true, false, false, 0, "Lista de itens da nota está vazia!"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        contexto.direitos = shell::DireitosDoUsuario(u"VEND"_s, caso.administrador, {});
        contexto.habilitados.clear();
        if (caso.comDireito)
            contexto.habilitados.insert(u"NfeAutorizaNotaFiscalSemPedido1"_s);
        dialogos.liberacoes.clear();
        dialogos.liberacao = {caso.liberada, 0, caso.liberada ? u"SUP"_s : QString()};
        caixas.clear();
        nfse::Tf_nfserv tela(contexto);
        abrir(tela);
        caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
        caixas.setDefaultAnswer(u"OK"_s);
        tela.btnConcluir->click();
        ASSERT_EQ(dialogos.liberacoes.size(), caso.pedidos);
        if (caso.pedidos) {
            EXPECT_EQ(dialogos.liberacoes[0].modo, 4);
            EXPECT_EQ(dialogos.liberacoes[0].titulo, u"Emissão só liberada com senha:"_s);
        }
        EXPECT_TRUE(caixas.texts().contains(QString::fromUtf8(caso.mensagem))) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV"_s), 0);
    }
}

// F3 in the customer field (and its button) opens the customer lookup over
// t_cli and the chosen customer is read as a typed code would be.
TEST_P(TelaDaNotaDeServicoTest, F3PesquisaOClienteEOLe)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    caixas.setDefaultAnswer(u"OK"_s);
    dialogos.resposta = u"7"_s;
    tela.DBEdit4->setFocus();
    QTest::keyClick(tela.DBEdit4, Qt::Key_F3);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    EXPECT_EQ(dialogos.pedidos[0].titulos.first(), u"Nome"_s);
    EXPECT_EQ(tela.DBEdit4->text(), u"7"_s);
    EXPECT_EQ(tela.stcli->text(), u"MARIA"_s) << caixas.texts().join(u'|').toStdString();
    // Nothing chosen: the field keeps what it had.
    dialogos.resposta.clear();
    tela.SpeedButton2->click();
    EXPECT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(tela.DBEdit4->text(), u"7"_s);
}

// "+" lists the active services of the product register and adds the one
// chosen as a line of one unit at its register price; a product without a
// price or a code of no product adds nothing and says why.
TEST_P(TelaDaNotaDeServicoTest, MaisIncluiUmServicoDoCadastro)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, CUSTO, ATIVOSN, SERVICOSN) "
                 "VALUES (103, 1, '  LIMPEZA   DE   DUTOS  ', 'UN', '000', 120, 70, 'S', 'S'), "
                 "(104, 1, 'VISITA', 'UN', '000', 0, 0, 'S', 'S')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (2, 'BOLETO 30 DIAS')"_s);
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    caixas.setDefaultAnswer(u"OK"_s);
    // A customer typed without a sale: paid at sight until another condition is picked.
    digitar(tela.DBEdit4, u"7"_s);
    EXPECT_EQ(tela.DBLookupComboBox2->currentText(), u"A VISTA"_s);
    dialogos.resposta = u"103"_s;
    tela.findChild<QPushButton *>(u"SpeedButton6"_s)->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_itens"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cditem"_s);
    ASSERT_EQ(dialogos.pedidos[0].filtros.size(), 2);
    EXPECT_EQ(dialogos.pedidos[0].filtros[0].coluna, u"ativosn"_s);
    EXPECT_EQ(dialogos.pedidos[0].filtros[1].coluna, u"servicosn"_s);
    EXPECT_EQ(dialogos.pedidos[0].filtros[1].valor.toString(), u"S"_s);
    ASSERT_EQ(tela.itens().size(), 1u) << caixas.texts().join(u'|').toStdString();
    const nfse::ItemDaNotaDeServico &l = tela.itens()[0];
    EXPECT_EQ(l.deitem, u"LIMPEZA DE DUTOS"_s);
    EXPECT_EQ(l.codserv, u"0"_s) << "a product without service code";
    EXPECT_EQ(l.qtde, Currency::fromInt(1));
    EXPECT_EQ(l.preco, Currency::fromInt(120));
    EXPECT_EQ(tela.DBEdit21->text(), u"120,00"_s);
    EXPECT_EQ(tela.DBEdit25->text(), u"6,00"_s);

    const struct
    {
        const char *codigo;
        const char *mensagem;
    } recusas[] = {{"104", "O item de serviço 104 não tem preço no cadastro e não foi incluído."},
                   {"999", "Item de serviço não encontrado!"},
                   {"abc", "Favor informar o item de serviço!"}};
    for (const auto &r : recusas) {
        caixas.clear();
        dialogos.resposta = QString::fromLatin1(r.codigo);
        tela.findChild<QPushButton *>(u"SpeedButton6"_s)->click();
        EXPECT_TRUE(caixas.texts().contains(QString::fromUtf8(r.mensagem))) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(tela.itens().size(), 1u) << r.codigo;
    }
    // Nothing chosen: nothing added, nothing said.
    caixas.clear();
    dialogos.resposta.clear();
    tela.findChild<QPushButton *>(u"SpeedButton6"_s)->click();
    EXPECT_EQ(tela.itens().size(), 1u);
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// The customer taken by the order or typed: the seller's notice, the
// delivery address of the sale, the CFOP as the nature of the operation,
// the SUFRAMA notice and registration of a customer of another state, the
// lines posted again for it, and the incentive's tax code on the lines.
TEST_P(TelaDaNotaDeServicoTest, ClienteDaNotaAvisosEntregaNaturezaELinhas)
{
    db().command(u"UPDATE T_CLI SET MSNVEND = 'COBRAR NA ENTREGA', ENDENT = 'AV DO CLIENTE' WHERE CDCLI = 7"_s);
    db().command(u"UPDATE T_ITENS SET CODCST = '010' WHERE CDITEM IN (100, 101)"_s);
    db().command(u"UPDATE T_EMP SET IMPINCENTIV = 'S' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI, CIDCLI, TIPOCLI, SUFRAMA, CFOPCLI, INCENTIV) VALUES "
                 "(8, 1, 'JOAO', 'AM', 'MANAUS', 'F', '200100123', NULL, NULL), "
                 "(9, 1, 'ANA', 'SP', 'SAO PAULO', 'F', NULL, NULL, NULL), "
                 "(10, 1, 'CULTURA', 'SP', 'SAO PAULO', 'J', NULL, '5933', 'S')"_s);
    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('CAMPINAS', 'SP', 3509502)"_s);
    db().command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, COMPLEM, BAIR, CIDA, UF, PREF) VALUES "
                 "(1, 500, 'RUA DA OBRA', 'GALPAO 2', 'CENTRO', 'CAMPINAS', 'SP', 'PORTAO AZUL')"_s);
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    caixas.setDefaultAnswer(u"OK"_s);
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    EXPECT_TRUE(caixas.texts().contains(u"\rAVISO AO VENDEDOR\r\rCOBRAR NA ENTREGA"_s))
        << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.cabecalho().natOp, 5102);
    EXPECT_EQ(tela.entrega().endent, u"RUA DA OBRA"_s);
    EXPECT_EQ(tela.entrega().coment, u"GALPAO 2"_s);
    EXPECT_EQ(tela.entrega().pref, u"PORTAO AZUL"_s);
    EXPECT_EQ(tela.entrega().ibge, u"3509502"_s);
    EXPECT_TRUE(tela.suframa().isEmpty());
    EXPECT_EQ(tela.DBEdit25->text(), u"9,00"_s);
    {
        // The screen as its user sees it with the sale loaded, for the steering side.
        QByteArray png;
        QBuffer saida(&png);
        saida.open(QIODevice::WriteOnly);
        ASSERT_TRUE(tela.grab().save(&saida, "PNG"));
        vx::test::writeArtifact(u"nfse"_s, u"tela-nfserv-pedido.png"_s, png);
    }

    // The company's rate changes; a customer of the issuer's state without
    // an incentive flag leaves the lines as they were posted.
    contexto.empresa.SetALIQISS(Currency::fromInt(2));
    const QString suframa = QString(41, u'-') + u"\rCliente Tem Suframa \r"_s + QString(41, u'-');
    caixas.clear();
    digitar(tela.DBEdit4, u"9"_s);
    EXPECT_EQ(tela.stcli->text(), u"ANA"_s);
    EXPECT_EQ(tela.DBEdit25->text(), u"9,00"_s);
    EXPECT_FALSE(caixas.texts().contains(suframa));

    // Another state: the SUFRAMA notice, the registration kept, every line
    // posted again at the company's rate, CFOP 6102.
    digitar(tela.DBEdit4, u"8"_s);
    EXPECT_TRUE(caixas.texts().contains(suframa)) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.suframa(), u"200100123"_s);
    EXPECT_EQ(tela.DBEdit25->text(), u"3,60"_s);
    EXPECT_EQ(tela.cabecalho().natOp, 6102);

    // An incentivised customer with its own CFOP: tax code 051 on every line.
    digitar(tela.DBEdit4, u"10"_s);
    EXPECT_EQ(tela.cabecalho().natOp, 5933);
    EXPECT_TRUE(tela.suframa().isEmpty());
    for (const nfse::ItemDaNotaDeServico &l : tela.itens())
        EXPECT_EQ(l.codcst, u"051"_s);
    // A customer not incentivised gives the lines their products' codes back.
    digitar(tela.DBEdit4, u"7"_s);
    for (const nfse::ItemDaNotaDeServico &l : tela.itens())
        EXPECT_EQ(l.codcst, u"010"_s);
    EXPECT_EQ(tela.cabecalho().natOp, 5102);

    // A sale without its own delivery address takes the customer's.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDFPG_V, STATUS_V) VALUES "
                 "(501, 1, 7, 1, 3, 'E')"_s);
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, EMPVEN, NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
                 "DEITEM_IV, ST, ITEMTRANSF) VALUES (21, 1, 501, 100, 1, 1, 50, 'INSTALACAO', 'S', 'A')"_s);
    tela.FormShow();
    digitar(tela.Edit1, u"501"_s);
    ASSERT_EQ(tela.itens().size(), 1u) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.entrega().endent, u"AV DO CLIENTE"_s);
}

// The header discounts: leaving an amount gives its percentage of the
// services total, unrounded, and leaving a percentage the amount, for each
// of the three; with no services both give 0.
TEST_P(TelaDaNotaDeServicoTest, CadaDescontoEntreValorEPercentual)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    caixas.setDefaultAnswer(u"OK"_s);
    const struct
    {
        const char *nome;
        QLineEdit *valor, *percentual;
        Currency nfse::CabecalhoDaNotaDeServico::*v, nfse::CabecalhoDaNotaDeServico::*p;
        bool entraNoTotal;
    } descontos[] = {
        {"unconditional", tela.DBEdit32, tela.DBEdit33, &nfse::CabecalhoDaNotaDeServico::descInc,
         &nfse::CabecalhoDaNotaDeServico::pDescInc, true},
        {"conditional", tela.DBEdit36, tela.DBEdit35, &nfse::CabecalhoDaNotaDeServico::descCond,
         &nfse::CabecalhoDaNotaDeServico::pDescCon, true},
        {"other", tela.DBEdit1, tela.DBEdit7, &nfse::CabecalhoDaNotaDeServico::outDesc,
         &nfse::CabecalhoDaNotaDeServico::pOutDesc, false},
    };
    // No services yet.
    for (const auto &d : descontos) {
        SCOPED_TRACE(d.nome);
        digitar(d.valor, u"10"_s);
        EXPECT_EQ(tela.cabecalho().*d.p, Currency());
        EXPECT_EQ(d.percentual->text(), u"0,00"_s);
        digitar(d.percentual, u"10"_s);
        EXPECT_EQ(tela.cabecalho().*d.v, Currency());
        EXPECT_EQ(d.valor->text(), u"0,00"_s);
    }
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.DBEdit21->text(), u"180,00"_s) << caixas.texts().join(u'|').toStdString();
    for (const auto &d : descontos) {
        SCOPED_TRACE(d.nome);
        digitar(d.valor, u"7"_s);
        EXPECT_EQ(tela.cabecalho().*d.p, *Currency::parse(u"3,8889")) << "7 of 180, not rounded to cents";
        EXPECT_EQ(d.percentual->text(), u"3,8889"_s);
        EXPECT_EQ(tela.DBEdit23->text(), d.entraNoTotal ? u"173,00"_s : u"180,00"_s);
        digitar(d.percentual, u"12,5"_s);
        EXPECT_EQ(tela.cabecalho().*d.v, *Currency::parse(u"22,5"));
        EXPECT_EQ(d.valor->text(), u"22,50"_s);
        EXPECT_EQ(tela.DBEdit23->text(), d.entraNoTotal ? u"157,50"_s : u"180,00"_s);
        digitar(d.valor, u"0"_s);
        EXPECT_EQ(tela.cabecalho().*d.p, Currency());
        // What is no amount is refused and both values stay.
        digitar(d.percentual, u"10"_s);
        for (const char *errado : {"dez", "-5"}) {
            caixas.clear();
            digitar(d.valor, QString::fromLatin1(errado));
            EXPECT_EQ(caixas.texts(),
                      QStringList{u"Valor inválido: \"%1\". Informe um número não negativo."_s.arg(QLatin1String(errado))});
            EXPECT_EQ(tela.cabecalho().*d.v, Currency::fromInt(18));
            EXPECT_EQ(d.valor->text(), u"18,00"_s);
        }
        digitar(d.percentual, u"0"_s);
    }
}

// Enter moves on from the payment condition too; F2 on the invoice total
// takes a typed total until the field is left; "-" on an empty grid says
// so; the grid shows the lines' columns, immediate lines in bold.
TEST_P(TelaDaNotaDeServicoTest, TeclasTotalDigitadoEGradeDosItens)
{
    db().command(u"UPDATE T_ITSVEN SET ENTIMED_SN = 'S' WHERE REGISTRO = 12"_s);
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.palette().color(QPalette::Window), QColor(12, 34, 56)) << "the theme's background";
    caixas.setDefaultAnswer(u"OK"_s);
    EXPECT_EQ(tela.paginas->tabText(0), u"Nota Fiscal de Serviços"_s);
    EXPECT_EQ(tela.paginas->tabText(1), u"Respostas da Prefeitura"_s);
    ASSERT_TRUE(tela.findChild<QLabel *>(u"Label2"_s));
    EXPECT_EQ(tela.findChild<QLabel *>(u"Label2"_s)->text(), u"NOTA FISCAL DE SERVIÇOS"_s);
    tela.SpeedButton7->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Lista de items da nota está vazia!"_s});

    for (QComboBox *lista : {tela.DBLookupComboBox2, tela.CBNatOp, tela.cbtiponfe}) {
        lista->setFocus();
        ASSERT_TRUE(lista->hasFocus());
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_FALSE(lista->hasFocus()) << "Enter goes to the next field: " << lista->objectName().toStdString();
    }
    // Enter goes through each discount's amount and percentage in turn.
    tela.DBEdit32->setFocus();
    QStringList ordem;
    for (int k = 0; k < 5; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ordem << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(ordem, (QStringList{u"DBEdit33"_s, u"DBEdit36"_s, u"DBEdit35"_s, u"DBEdit1"_s, u"DBEdit7"_s}));
    // With its list dropped down Enter chooses in the list.
    tela.CBNatOp->setFocus();
    tela.CBNatOp->showPopup();
    QTest::keyClick(tela.CBNatOp->view(), Qt::Key_Down);
    QTest::keyClick(tela.CBNatOp->view(), Qt::Key_Return);
    EXPECT_EQ(tela.CBNatOp->currentIndex(), 1);
    EXPECT_TRUE(tela.CBNatOp->hasFocus());

    caixas.clear();
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    const QAbstractItemModel *m = tela.DBGrid1->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"CNAE"_s, u"Descrição"_s, u"UND"_s, u"QTDE"_s, u"Preço"_s,
                                    u"Total"_s, u"Desc.%"_s, u"Valor"_s, u"AliqIss"_s}));
    EXPECT_EQ(m->index(0, 1).data().toString(), u"7.02"_s);
    EXPECT_EQ(m->index(0, 6).data().toString(), u"100,00"_s);
    EXPECT_EQ(m->index(0, 7).data().toString(), u"0,00"_s);
    EXPECT_EQ(m->index(0, 9).data().toString(), u"5,00"_s);
    for (int c = 0; c < m->columnCount(); ++c) {
        EXPECT_FALSE(m->index(0, c).data(Qt::FontRole).value<QFont>().bold()) << c;
        EXPECT_TRUE(m->index(1, c).data(Qt::FontRole).value<QFont>().bold()) << c;
    }

    Pergunta p;
    QString &titulo = p.titulo, &pergunta = p.rotulo, &proposto = p.proposto;
    const auto responder = [&](const QString &resposta) { responderPergunta(p, resposta); };
    responder(u"1.234,56"_s);
    tela.DBEdit23->setFocus();
    QTest::keyClick(tela.DBEdit23, Qt::Key_F2);
    EXPECT_EQ(titulo, u"Informe o Valor da nota"_s);
    EXPECT_EQ(pergunta, u"Nota Fiscal de Saida"_s);
    EXPECT_EQ(proposto, u"180"_s);
    EXPECT_EQ(tela.cabecalho().catotalNota, *Currency::parse(u"1234,56"));
    EXPECT_EQ(tela.DBEdit23->text(), u"1.234,56"_s);
    // Not a number: the total stays.
    responder(u"muito"_s);
    QTest::keyClick(tela.DBEdit23, Qt::Key_F2);
    EXPECT_EQ(proposto, u"1234,56"_s);
    EXPECT_EQ(tela.cabecalho().catotalNota, *Currency::parse(u"1234,56"));
    // Leaving the field gives the total of the lines back.
    abrir(tela);
    tela.DBEdit23->setFocus();
    tela.DBEdit28->setFocus();
    EXPECT_EQ(tela.cabecalho().catotalNota, Currency::fromInt(180));
    EXPECT_EQ(tela.DBEdit23->text(), u"180,00"_s);
}

// The payment condition an order brings is changed only by an administrator
// or a user with the right 'NFeAltDtFat'; an invoice without order lets any
// user choose it once the order field is left empty.
TEST_P(TelaDaNotaDeServicoTest, CondicaoDePagamentoSoComODireito)
{
    struct Caso
    {
        const char *nome;
        bool administrador;
        QStringList direitos;
        bool livre;
    };
    const Caso casos[] = {{"administrator", true, {}, true},
                          {"the right", false, {u"NFeAltDtFat"_s, u"NfeAutorizaNotaFiscalSemPedido1"_s}, true},
                          {"no right", false, {u"NfeAutorizaNotaFiscalSemPedido1"_s}, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.direitos = shell::DireitosDoUsuario(u"JOAO"_s, c.administrador, c.direitos);
        nfse::Tf_nfserv tela(contexto);
        abrir(tela);
        EXPECT_EQ(tela.DBLookupComboBox2->isEnabled(), c.livre);
        digitar(tela.Edit1, u"500"_s);
        ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(tela.DBLookupComboBox2->currentText(), u"A VISTA"_s);
        EXPECT_EQ(tela.DBLookupComboBox2->isEnabled(), c.livre);
        tela.BitBtn1->click();
        EXPECT_EQ(tela.DBLookupComboBox2->isEnabled(), c.livre) << "after \"Novo\"";
        tela.Edit1->setFocus();
        tela.DBEdit4->setFocus();
        EXPECT_TRUE(tela.DBLookupComboBox2->isEnabled()) << "an invoice without order";
    }
}

// The customer block names the bearer of the order's titles: the customer's
// bank, else the fee bank of the order's payment type.
TEST_P(TelaDaNotaDeServicoTest, PortadorDoPedidoNoBlocoDoCliente)
{
    db().command(u"DELETE FROM T_BCO"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('001', 'BANCO DO BRASIL', 'S'), "
                 "('33', 'SANTANDER', 'S')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, FORTAXA) VALUES (5, 'BOLETO BANCARIO', 33)"_s);
    db().command(u"UPDATE T_VENDAS SET CDTPG_V = 5 WHERE NRVEN_V = 500"_s);
    struct Caso
    {
        int portcli;
        const char16_t *portador;
    };
    for (const Caso c : {Caso{1, u"Portador: BANCO DO BRASIL"}, Caso{0, u"Portador: SANTANDER"}}) {
        db().command(u"UPDATE T_CLI SET PORTCLI = ? WHERE CDCLI = 7"_s, {c.portcli});
        nfse::Tf_nfserv tela(contexto);
        abrir(tela);
        digitar(tela.Edit1, u"500"_s);
        ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(tela.Label15->text(), QString::fromUtf16(c.portador));
        tela.BitBtn1->click();
        EXPECT_TRUE(tela.Label15->text().isEmpty()) << "a new invoice";
    }
}

// On a machine running in UTC, a new service invoice of a São Paulo shop
// begins at the shop's day, and the consultation looks for that day's, also
// late in the evening when the machine's day is already the next.
TEST_P(TelaDaNotaDeServicoTest, NovaNotaComecaNoDiaDaLoja)
{
    const FusoDoProcesso utc("UTC");
    const QDate dia(2027, 1, 2);
    for (const QTime &hora : {QTime(10, 26), QTime(23, 30)}) {
        SCOPED_TRACE(hora.toString().toStdString());
        relogio.set(HoraDeSaoPaulo(dia, hora));
        ASSERT_NE(relogio.now().time().hour(), hora.hour()) << "the machine's clock differs from the shop's";
        nfse::Tf_nfserv tela(contexto);
        abrir(tela);
        EXPECT_EQ(tela.DBEdit3->text(), u"02/01/2027"_s) << "Emissão";
        EXPECT_EQ(tela.DBEdit5->text(), u"02/01/2027"_s) << "Saída";
        // The consultation looks for the shop's day's invoices.
        nfe::TF_ConsNFSv consulta(contexto);
        EXPECT_EQ(consulta.ini->text(), u"02/01/2027"_s);
        EXPECT_EQ(consulta.fin->text(), u"02/01/2027"_s);
    }
}

// The issue and exit dates and the exit time are typed on the screen and
// stored with the invoice; a day that does not exist stores nothing. The
// IR, INSS and CSLL totals are shown beside PIS and COFINS.
TEST_P(TelaDaNotaDeServicoTest, DatasEHoraDaSaidaDigitadas)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.DBEdit3->text(), u"04/05/2026"_s);
    EXPECT_EQ(tela.DBEdit5->text(), u"04/05/2026"_s);
    EXPECT_TRUE(tela.DBEdit3->hasFocus()) << "a new invoice begins at its issue date";
    for (QLineEdit *campo : {tela.DBEdit3, tela.DBEdit5, tela.DBEdit6}) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_FALSE(campo->hasFocus()) << "Enter goes to the next field: " << campo->objectName().toStdString();
    }
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    for (QLineEdit *total : {tela.DBEdit9, tela.DBEdit10, tela.DBEdit11})
        EXPECT_EQ(total->text(), u"0,00"_s) << total->objectName().toStdString();
    auto teclar = [](QLineEdit *e, const QString &digitos) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, digitos);
    };
    teclar(tela.DBEdit3, u"31022026"_s);
    teclar(tela.DBEdit5, u"05052026"_s);
    teclar(tela.DBEdit6, u"083000"_s);
    caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    caixas.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    tela.btnConcluir->click();
    EXPECT_TRUE(caixas.texts().contains(u"'31/02/2026' não é uma data válida (Emissão)."_s))
        << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV"_s), 0);
    EXPECT_EQ(tela.itens().size(), 2u) << "nothing typed is lost";

    teclar(tela.DBEdit3, u"03052026"_s);
    tela.btnConcluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV WHERE NUMNF = 41"_s), 1) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(db().scalar(u"SELECT EMIS FROM T_NFSV WHERE NUMNF = 41"_s).toDateTime().date(), QDate(2026, 5, 3));
    EXPECT_EQ(db().scalar(u"SELECT DTSAI FROM T_NFSV WHERE NUMNF = 41"_s).toDateTime().date(), QDate(2026, 5, 5));
    EXPECT_EQ(texto(u"SELECT HRSAI FROM T_NFSV WHERE NUMNF = 41"_s), u"08:30:00"_s);
    EXPECT_EQ(tela.DBEdit3->text(), u"04/05/2026"_s) << "a new invoice begins today";
    // The stored invoice shows what was typed.
    digitar(tela.Edit1, u"nf41"_s);
    ASSERT_EQ(tela.itens().size(), 2u);
    EXPECT_EQ(tela.DBEdit3->text(), u"03/05/2026"_s);
    EXPECT_EQ(tela.DBEdit5->text(), u"05/05/2026"_s);
    EXPECT_EQ(tela.DBEdit6->text(), u"08:30:00"_s);
}

// Leaving the invoice selector consults the invoice typed there; an empty
// selector consults nothing and says nothing.
TEST_P(TelaDaNotaDeServicoTest, SairDoSeletorDeNotasConsultaANota)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    caixas.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    tela.btnConcluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_NFSV WHERE NUMNF = 41"_s), 1) << caixas.texts().join(u'|').toStdString();
    ASSERT_TRUE(tela.itens().empty());

    caixas.clear();
    tela.btnconsultar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_TRUE(tela.btnConcluir->isEnabled());
    // Out of sight until an order has stored invoices.
    EXPECT_FALSE(tela.cbnota->isVisible());
    EXPECT_FALSE(tela.btnconsultar->isVisible());
    EXPECT_FALSE(tela.Label51->isVisible());

    digitar(tela.Edit1, u"500"_s);
    EXPECT_TRUE(tela.cbnota->isVisible());
    EXPECT_TRUE(tela.btnconsultar->isVisible());
    EXPECT_EQ(tela.Label51->text(), u"Nota Fiscal"_s);
    caixas.clear();
    QLineEdit *seletor = tela.cbnota->lineEdit();
    seletor->setFocus();
    seletor->selectAll();
    QTest::keyClicks(seletor, u"41"_s);
    tela.DBEdit28->setFocus();
    EXPECT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.cabecalho().numnf, 41);
    EXPECT_FALSE(tela.btnConcluir->isEnabled()) << "a stored invoice is not concluded again";
    EXPECT_TRUE(tela.btnenv->isEnabled());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();

    // With order 500 on the screen, invoice 42 of order 501 is neither shown
    // nor offered to send; "NF42" in the order field still finds it.
    db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF, SERIE, NRVEN, CDCLI, EMPCLI, EMPVEN, CDFPG, ENV, ST, VLNF) "
                 "VALUES (1, 42, '1', 501, 7, 1, 1, 3, 'N', 'A', 10)"_s);
    tela.FormShow();
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.cbnota->count(), 1);
    caixas.clear();
    seletor->setFocus();
    seletor->selectAll();
    QTest::keyClicks(seletor, u"42"_s);
    tela.DBEdit28->setFocus();
    EXPECT_TRUE(caixas.texts().contains(u"A nota fiscal de serviços 42 não é do pedido 500."_s))
        << caixas.texts().join(u'|').toStdString();
    EXPECT_NE(tela.cabecalho().numnf, 42);
    EXPECT_FALSE(tela.btnenv->isEnabled());
    tela.FormShow();
    digitar(tela.Edit1, u"nf42"_s);
    EXPECT_EQ(tela.cabecalho().numnf, 42);
    EXPECT_TRUE(tela.btnenv->isEnabled());
    // Only a note stored as never sent ("N") may go: a null mark is not one.
    db().command(u"UPDATE T_NFSV SET ENV = NULL WHERE NUMNF = 42"_s);
    tela.FormShow();
    digitar(tela.Edit1, u"nf42"_s);
    EXPECT_EQ(tela.cabecalho().numnf, 42);
    EXPECT_FALSE(tela.btnenv->isEnabled());
}

// The whole invoice fits a 1366×768 display, window frame and task bar
// aside, with an order and its invoice selector on it.
TEST_P(TelaDaNotaDeServicoTest, CabeNumaTelaDe1366Por768)
{
    db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF, SERIE, NRVEN, CDCLI, EMPCLI, EMPVEN, CDFPG, ENV, ST, VLNF) "
                 "VALUES (1, 40, '1', 500, 7, 1, 1, 3, 'N', 'A', 10)"_s);
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    caixas.setDefaultAnswer(u"OK"_s);
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    ASSERT_TRUE(tela.cbnota->isVisible());
    const QSize minimo = tela.minimumSizeHint();
    EXPECT_LE(minimo.width(), 1366);
    EXPECT_LE(minimo.height(), 700) << minimo.height();
}

// The emission type lists the five kinds; the one chosen is stored with the
// invoice by its code, and "Novo" begins again with a normal emission
// without cultural incentive.
TEST_P(TelaDaNotaDeServicoTest, TiposDeEmissaoGuardadosENovoVoltaAoNormal)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    QStringList tipos;
    for (int i = 0; i < tela.cbtiponfe->count(); ++i)
        tipos << tela.cbtiponfe->itemText(i).left(16);
    EXPECT_EQ(tipos, (QStringList{u"1 - Normal - emi"_s, u"2 - Contingência"_s, u"3 - Contingência"_s,
                                  u"4 - Contingência"_s, u"5 - Contingência"_s}));
    EXPECT_TRUE(tela.cbtiponfe->itemText(2).contains(u"SCAN"_s));
    EXPECT_TRUE(tela.cbtiponfe->itemText(3).contains(u"DPEC"_s));
    EXPECT_TRUE(tela.cbtiponfe->itemText(4).startsWith(u"5 - Contingência FS-DA - emissão em contingência com"_s));
    EXPECT_EQ(tela.cbtiponfe->currentIndex(), 0);
    EXPECT_EQ(tela.cbfinalidade->currentText(), u"2 - Não"_s);

    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    tela.cbtiponfe->setCurrentIndex(2);
    tela.cbfinalidade->setCurrentIndex(0);
    caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    caixas.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    tela.btnConcluir->click();
    EXPECT_EQ(db().scalar(u"SELECT TIPONFE FROM T_NFSV WHERE NUMNF = 41"_s).toInt(), 3)
        << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(db().scalar(u"SELECT FINALIDADENFE FROM T_NFSV WHERE NUMNF = 41"_s).toInt(), 1);
    // The conclusion began a new invoice; so does "Novo" after another choice.
    EXPECT_EQ(tela.cbtiponfe->currentIndex(), 0);
    EXPECT_EQ(tela.cbfinalidade->currentIndex(), 1);
    tela.cbtiponfe->setCurrentIndex(4);
    tela.cbfinalidade->setCurrentIndex(0);
    tela.BitBtn1->click();
    EXPECT_EQ(tela.cbtiponfe->currentIndex(), 0);
    EXPECT_EQ(tela.cbfinalidade->currentText(), u"2 - Não"_s);
}

// The price column's button lowers every line's price by the percentage
// typed and recalculates; a text that is no number changes nothing.
TEST_P(TelaDaNotaDeServicoTest, DescontoGeralNosPrecosDosItens)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    caixas.setDefaultAnswer(u"OK"_s);
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    Pergunta p;
    QString &titulo = p.titulo, &pergunta = p.rotulo, &proposto = p.proposto;
    const auto responder = [&](const QString &resposta) { responderPergunta(p, resposta); };
    EXPECT_EQ(tela.DBGrid1EditButton->toolTip(), u"Desconto geral nos itens"_s);
    responder(u"10"_s);
    QTest::mouseClick(tela.DBGrid1EditButton, Qt::LeftButton);
    EXPECT_EQ(titulo, u"Desconto geral nos itens"_s);
    EXPECT_EQ(pergunta, u"Percentual"_s);
    EXPECT_EQ(proposto, u"0,00"_s);
    EXPECT_EQ(tela.itens()[0].preco, Currency::fromInt(45));
    EXPECT_EQ(tela.itens()[1].preco, Currency::fromInt(72));
    EXPECT_EQ(tela.DBEdit21->text(), u"162,00"_s);
    EXPECT_EQ(tela.DBEdit25->text(), u"8,10"_s);
    EXPECT_EQ(tela.cabecalho().descInc, Currency()) << "the header's discount is not changed";
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 0);
    // With a header discount the dialog proposes its percentage.
    abrir(tela);
    digitar(tela.DBEdit32, u"20,25"_s);
    responder(u"abc"_s);
    QTest::mouseClick(tela.DBGrid1EditButton, Qt::LeftButton);
    EXPECT_EQ(proposto, u"12,50"_s);
    EXPECT_TRUE(caixas.texts().contains(u"Percentual inválido: abc"_s)) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.itens()[0].preco, Currency::fromInt(45));
    EXPECT_EQ(tela.itens()[1].preco, Currency::fromInt(72));
    // More than the whole price would make every price negative: refused, nothing changes.
    caixas.clear();
    responder(u"150"_s);
    QTest::mouseClick(tela.DBGrid1EditButton, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Percentual inválido: 150. O desconto geral não pode passar de 100%."_s});
    EXPECT_EQ(tela.itens()[0].preco, Currency::fromInt(45));
    EXPECT_EQ(tela.itens()[1].preco, Currency::fromInt(72));
    EXPECT_EQ(tela.DBEdit21->text(), u"162,00"_s);

    // The ellipsis of the price cell being typed: the typed price is kept,
    // then the discount goes over every line.
    abrir(tela);
    const QModelIndex preco = tela.DBGrid1->model()->index(1, 5);
    tela.DBGrid1->setFocus();
    tela.DBGrid1->setCurrentIndex(preco);
    tela.DBGrid1->edit(preco);
    auto *editor = qobject_cast<QLineEdit *>(tela.DBGrid1->indexWidget(preco));
    ASSERT_TRUE(editor);
    auto *reticencias = editor->findChild<QToolButton *>(u"DBGrid1Reticencias"_s);
    ASSERT_TRUE(reticencias);
    EXPECT_TRUE(reticencias->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, u"100"_s);
    responder(u"50"_s);
    QTest::mouseClick(reticencias, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(titulo, u"Desconto geral nos itens"_s);
    EXPECT_EQ(tela.itens()[0].preco, *Currency::parse(u"22,5"));
    EXPECT_EQ(tela.itens()[1].preco, Currency::fromInt(50));
    EXPECT_EQ(tela.DBGrid1->model()->index(1, 5).data().toString(), u"50,00"_s);
}

// The receipt of the invoice's total, with the sale and its seller.
class ReciboDeTeste final : public QWidget, public shell::IPreenchimentoDoRecibo
{
public:
    explicit ReciboDeTeste(QList<shell::DadosDoNovoRecibo> &recebidos) : m_recebidos(recebidos) {}
    void NovoRecibo(const shell::DadosDoNovoRecibo &d) override { m_recebidos << d; }

private:
    QList<shell::DadosDoNovoRecibo> &m_recebidos;
};

TEST_P(TelaDaNotaDeServicoTest, PrevisaoDasParcelasAbreORecibo)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (4, 'JOSE')"_s);
    db().command(u"UPDATE T_VENDAS SET CDVEN_V = 4 WHERE NRVEN_V = 500"_s);
    db().command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '123.456.789-09' WHERE CDCLI = 7"_s);
    QList<shell::DadosDoNovoRecibo> recebidos;
    contexto.telas.registrar(u"Tf_Recibo"_s, [&recebidos](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *r = new ReciboDeTeste(recebidos);
        r->setParent(dono);
        return r;
    });
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    caixas.setDefaultAnswer(u"OK"_s);
    digitar(tela.Edit1, u"500"_s);
    digitar(tela.DBEdit32, u"30"_s);
    EXPECT_EQ(tela.SpeedButton9->toolTip(), u"Previsão das Parcelas da Nota"_s);
    QTest::mouseClick(tela.SpeedButton9, Qt::LeftButton);
    ASSERT_EQ(recebidos.size(), 1) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(recebidos[0].decli, u"MARIA"_s);
    EXPECT_EQ(recebidos[0].ref1, u"REF PAGAMENTO PEDIDO NR. 500"_s);
    EXPECT_EQ(recebidos[0].ref2, u"VENDEDOR: JOSE"_s);
    EXPECT_EQ(recebidos[0].cnpjcpf, tela.stcgc->text());
    EXPECT_FALSE(recebidos[0].cnpjcpf.isEmpty());
    EXPECT_EQ(recebidos[0].valor, Currency::fromInt(150));
}

// F1 on the line grid opens the line's text editor in its service-invoice
// mode; the saved text goes to the line, split into its two stored texts,
// and into the stored row of an invoice already concluded.
TEST_P(TelaDaNotaDeServicoTest, F1NaGradeEditaOTextoDaLinha)
{
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    digitar(tela.Edit1, u"500"_s);
    ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
    const QString digitado = u"Cabos e conectores"_s;
    auto editar = [&](const QString &novo) {
        modais.expect([novo](QWidget *w) {
            auto *d = dynamic_cast<nfse::Tf_DescItemNfe *>(w);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->Tag(), 1);
            EXPECT_EQ(d->limite(), 500);
            d->Memo1->selectAll();
            d->Memo1->insertPlainText(novo);
            d->btnSalvar->click();
        });
    };
    editar(digitado);
    tela.DBGrid1->setFocus();
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    QTest::keyClick(tela.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(tela.itens()[1].infoAdic, digitado);
    EXPECT_TRUE(tela.itens()[0].infoAdic.isEmpty()) << "only the current line";

    caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
    caixas.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    tela.btnConcluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ITNFSV WHERE NUMNF = 41"_s), 2) << caixas.texts().join(u'|').toStdString();
    abrir(tela);
    digitar(tela.Edit1, u"nf41"_s);
    ASSERT_EQ(tela.itens().size(), 2u);
    const QString longo = QString(250, u'X') + u" "_s + QString(100, u'Y');
    editar(longo);
    tela.DBGrid1->setFocus();
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, 0));
    QTest::keyClick(tela.DBGrid1, Qt::Key_F1);
    const int seq = tela.itens()[0].seq;
    const auto partes = nfse::PartesDaDescricao(longo);
    EXPECT_FALSE(partes.infoAdic2.isEmpty()) << "the text needs both stored texts";
    EXPECT_EQ(texto(u"SELECT INFOADIC FROM T_ITNFSV WHERE SEQ = %1"_s.arg(seq)).size(), partes.infoAdic.size());
    EXPECT_EQ(texto(u"SELECT INFOADIC FROM T_ITNFSV WHERE SEQ = %1"_s.arg(seq)), partes.infoAdic);
    EXPECT_EQ(texto(u"SELECT INFOADIC2 FROM T_ITNFSV WHERE SEQ = %1"_s.arg(seq)), partes.infoAdic2);
    EXPECT_EQ(tela.itens()[0].infoAdic2, partes.infoAdic2);
}

// The bank or bearer list: an empty entry chosen, then the active banks by
// name with four-digit codes (a null or "N" flag is not active); the
// company selector lists the register's companies and keeps the one shown.
TEST_P(TelaDaNotaDeServicoTest, SeletoresDeBancoEDeEmpresa)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('33', 'SANTANDER', ''), ('1', 'BANCO DO BRASIL', 'S'), "
                 "('341', 'ITAU', 'S'), ('104', 'CAIXA', NULL), ('237', 'BRADESCO', 'N')"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (3, 'FILIAL TRES'), (2, 'FILIAL DOIS')"_s);
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    QStringList bancos;
    for (int i = 0; i < tela.cbpor->count(); ++i)
        bancos << tela.cbpor->itemText(i);
    EXPECT_EQ(bancos, (QStringList{QString(), u"0001 BANCO DO BRASIL"_s, u"0341 ITAU"_s, u"0033 SANTANDER"_s}))
        << bancos.join(u'|').toStdString();
    EXPECT_EQ(tela.cbpor->currentIndex(), 0);

    EXPECT_EQ(tela.cbempcad->currentText(), u"1"_s);
    tela.cbempcad->setFocus();
    QStringList empresas;
    for (int i = 0; i < tela.cbempcad->count(); ++i)
        empresas << tela.cbempcad->itemText(i);
    EXPECT_EQ(empresas, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    tela.cbempcad->setCurrentIndex(2);
    tela.DBEdit4->setFocus();
    tela.cbempcad->setFocus();
    EXPECT_EQ(tela.cbempcad->currentText(), u"3"_s) << "entering again keeps the company shown";
    EXPECT_EQ(tela.cbempcad->count(), 3);
}

// The O.S. field: a production order that exists is kept without a word; one
// that does not asks whether to look it up, and "?" looks one up over
// viewConsOFs and shows the chosen number.
TEST_P(TelaDaNotaDeServicoTest, OrdemDeServicoConferidaEPesquisada)
{
    db().command(u"INSERT INTO T_OFS (NUMOF, CDCLI, DEOF) VALUES ('0001/2026', 7, 'REDE DA LOJA')"_s);
    const QString pergunta = u"Ordem de Fabricação Inválida, deseja pesquisar?"_s;
    const struct
    {
        const char *nome;
        const char *digitado;
        const char *resposta; // to the question; empty: none asked
        const char *escolhida; // by the lookup; empty: nothing chosen
        int consultas;
        const char *mostrado;
    } casos[] = {
        {"existing order", "0001/2026", "", "", 0, "0001/2026"},
        {"missing, no lookup", "9999/2026", "Não", "", 0, "9999/2026"},
        {"missing, looked up", "9999/2026", "Sim", "0001/2026", 1, "0001/2026"},
        {"the empty mask", "    /    ", "", "", 0, "    /    "},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        caixas.clear();
        dialogos.pedidos.clear();
        nfse::Tf_nfserv tela(contexto);
        abrir(tela);
        caixas.setDefaultAnswer(u"OK"_s);
        if (*caso.resposta)
            caixas.answer(QString::fromUtf8(caso.resposta));
        dialogos.resposta = QString::fromUtf8(caso.escolhida);
        tela.DBEdit2->setFocus();
        tela.DBEdit2->setText(QString::fromUtf8(caso.digitado));
        tela.DBEdit2Exit();
        EXPECT_EQ(caixas.texts().contains(pergunta), *caso.resposta != 0) << caixas.texts().join(u'|').toStdString();
        ASSERT_EQ(dialogos.pedidos.size(), caso.consultas);
        if (caso.consultas) {
            EXPECT_EQ(dialogos.pedidos[0].tabela, u"viewConsOFs"_s);
            EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"numof"_s);
        }
        EXPECT_EQ(tela.DBEdit2->text(), QString::fromUtf8(caso.mostrado));
    }
    // "?" looks one up on its own.
    dialogos.pedidos.clear();
    dialogos.resposta = u"0001/2026"_s;
    nfse::Tf_nfserv tela(contexto);
    abrir(tela);
    tela.SpeedButton5->click();
    EXPECT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(tela.DBEdit2->text(), u"0001/2026"_s);
    EXPECT_EQ(tela.cabecalho().numOS, u"0001/2026"_s);
}

VX_DB_TEST_SUITE(TelaDaNotaDeServicoTest);

// The DANFSe jobs the screen hands to the program's output.
// With `comoJanela` each job keeps the events going for a moment, as the
// preview window's own loop does while the user reads it.
class SaidaDeTeste : public nfe::TSaidaDANFe
{
public:
    void Visualizar(const report::Document &, const Opcoes &o) override { receber(o); }
    void Imprimir(const report::Document &, const Opcoes &o) override { receber(o); }
    QStringList nomes;
    bool comoJanela = false;

private:
    void receber(const Opcoes &o)
    {
        nomes << o.nomePDF;
        if (!comoJanela)
            return;
        QEventLoop janela;
        QTimer::singleShot(150, &janela, &QEventLoop::quit);
        janela.exec();
    }
};

// The same company in the test member's city served by its stand-in: its
// certificate file and password in the register, the city in T_CID, the
// notes and PDFs in a folder of their own, the services' billing texts;
// sale 500 concluded as invoice 41.
class EnvioPelaTelaTest : public TelaDaNotaDeServicoTest
{
protected:
    void semear() override
    {
        TelaDaNotaDeServicoTest::semear();
        // The billing texts the city reads as the service's description.
        db().command(u"UPDATE T_ITENS SET DEFAT = 'Instalação de rede' WHERE CDITEM IN (100, 101)"_s);
    }
    void conectado() override
    {
        TelaDaNotaDeServicoTest::conectado();
        const auto &a1 = SefazPki::a1();
        const QString pfx = notas.filePath(u"empresa.pfx"_s);
        QFile f(pfx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a1.pkcs12);
        f.close();
        db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('CIDADE DE TESTE', 'SP', 9990001)"_s);
        contexto.empresa.SetCIDEMP(u"CIDADE DE TESTE"_s);
        contexto.empresa.SetCNPJEMP(a1.cnpj);
        contexto.empresa.SetINSCMUN(u"12345"_s);
        contexto.empresa.SetCAMINHODOCERTIFICADO(pfx);
        contexto.empresa.SetSENHADOCERTIFICADO(QString::fromLatin1(a1.senha));
        contexto.empresa.SetPATHDOPROVEDOR(QStringLiteral(VX_NFSE_SCHEMAS));
        contexto.empresa.SetCAMINHONFS(notas.path());
        contexto.empresa.SetPREFEITURA(u"Prefeitura Municipal de Teste"_s);
    }
    // The screen's component pointed at the stand-in, as the test member
    // serves it; with `instalada` the member's definition is a file in the
    // home's provider folder, read through what the program installs at start.
    // With `cidadesDoPrograma` the cities are those the program reads (the
    // built-in table and the home's override file), not the test city's.
    void apontar(nfse::Tf_nfserv &tela, bool instalada = false, bool variosServicos = false,
                 bool cidadesDoPrograma = false)
    {
        nfse::TVIVoNFSeX &c = tela.Componente();
        MembroDeTesteNFSe::PrepararNoSistemaDeTeste(c.Configuracoes(), tela.SSL());
        if (!cidadesDoPrograma)
            c.Configuracoes().setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(
                MembroDeTesteNFSe::CidadeDeTeste(cidade.url()) +
                u"ProNameSpace=http://www.abrasf.org.br/nfse.xsd\nHomNameSpace=http://www.abrasf.org.br/nfse.xsd\n"_s));
        IniFile d = IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        MembroDeTesteNFSe::OferecerLoteSincrono(d);
        MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
        if (variosServicos)
            d.setValue(u"Geral"_s, u"PermiteMaisDeUmServico"_s, u"1"_s);
        if (instalada) {
            QDir().mkpath(nfse::DefinicoesDosProvedores::Pasta());
            d.save(nfse::DefinicoesDosProvedores::Pasta() + u"/MembroDeTesteNFSe.ini"_s, "UTF-8");
            nfse::DefinicoesDosProvedores::Instalar();
        } else {
            c.DefinicaoDoProvedor = [d](const nfse::LinhaDoProvedor &) { return d; };
        }
        tela.Impressao().SetSaida(&saida);
    }
    // Sale 500 concluded on the screen, then found again by "NF" and its number.
    void concluirEAbrir(nfse::Tf_nfserv &tela)
    {
        abrir(tela);
        digitar(tela.Edit1, u"500"_s);
        ASSERT_EQ(tela.itens().size(), 2u) << caixas.texts().join(u'|').toStdString();
        caixas.answerAlways(u"Confirma a emissão da nota fiscal?"_s, u"Sim"_s);
        caixas.answerAlways(u"Deseja Concluir esta N.F?"_s, u"Sim"_s);
        caixas.setDefaultAnswer(u"OK"_s);
        tela.btnConcluir->click();
        ASSERT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"N"_s) << caixas.texts().join(u'|').toStdString();
        abrir(tela);
        digitar(tela.Edit1, u"nf41"_s);
        ASSERT_EQ(tela.itens().size(), 2u);
        ASSERT_TRUE(tela.btnenv->isEnabled());
    }

    void TearDown() override
    {
        nfse::TVIVoNFSeX::DefinirOrigemDasDefinicoes({});
        TelaDaNotaDeServicoTest::TearDown();
    }

    QTemporaryDir notas;
    AbrasfStandIn cidade;
    SaidaDeTeste saida;
};

TEST_P(EnvioPelaTelaTest, EnviarGuardaONumeroDaPrefeituraEImprimeODANFSe)
{
    nfse::Tf_nfserv tela(contexto);
    apontar(tela, true);
    concluirEAbrir(tela);
    tela.btnenv->click();
    const QString log = tela.memoLog->toPlainText();
    ASSERT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"S"_s)
        << log.toStdString() << caixas.texts().join(u'|').toStdString() << cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(texto(u"SELECT IDNOTA FROM T_NFSV WHERE NUMNF = 41"_s).trimmed(), u"1001"_s);
    EXPECT_TRUE(QFileInfo(texto(u"SELECT XML FROM T_NFSV WHERE NUMNF = 41"_s)).isFile());
    EXPECT_EQ(tela.edIDNota->text().trimmed(), u"1001"_s);
    EXPECT_TRUE(log.contains(u"NFS-e Numero....: 1001"_s)) << log.toStdString();
    const QStringList linhas = log.split(u'\n');
    for (const QString &linha : {u"Método Executado: Gerar NFSe"_s, u"Sucesso       : True"_s, u"Cod. Verificacao: CV1001"_s,
                                 u"Tomador.........: MARIA"_s,
                                 u"Nome do arquivo.: "_s + QDir::toNativeSeparators(texto(u"SELECT XML FROM T_NFSV WHERE NUMNF = 41"_s).trimmed()),
                                 u"==> Xml da nota salvo na pasta e com o nome informado acima."_s})
        EXPECT_TRUE(linhas.contains(linha)) << linha.toStdString() << "\n" << log.toStdString();
    EXPECT_TRUE(tela.memoXmlEnvio->toPlainText().contains(u"GerarNfseEnvio"_s));
    EXPECT_TRUE(tela.memoXmlNotas->toPlainText().contains(u"1001"_s));
    EXPECT_EQ(cidade.Operacoes(), QStringList{u"GerarNfse"_s});
    // The DANFSe: its PDF in the company's folder, named after the invoice, and the job on the output.
    const QString pdf = tela.UltimoPdf();
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << log.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).fileName().endsWith(u"-nfse.pdf"_s)) << pdf.toStdString();
    // The preview's "Salvar como PDF" proposes that same file of the PDF folder.
    ASSERT_EQ(saida.nomes.size(), 1);
    EXPECT_EQ(QFileInfo(saida.nomes.first()).absoluteFilePath(), QFileInfo(pdf).absoluteFilePath());
    writeArtifact(u"nfse"_s, u"tela-envio-autorizada-nfse.pdf"_s, readFile(pdf));
    const QString lido = programOutput(u"pdftotext"_s, {pdf, u"-"_s}).replace(QRegularExpression(u"\\s+"_s), u" "_s);
    EXPECT_TRUE(lido.contains(u"1001"_s)) << lido.toStdString();
    EXPECT_TRUE(lido.contains(u"Prefeitura Municipal de Teste"_s)) << lido.toStdString();
    EXPECT_FALSE(tela.btnenv->isEnabled()) << "an issued invoice is not sent again";
    // The exchange's files carry the invoice's number as the batch's, so
    // the next invoice's send keeps this one's.
    EXPECT_TRUE(QFileInfo::exists(notas.filePath(u"41-ger-nfse.xml"_s)));
    EXPECT_TRUE(QFileInfo::exists(notas.filePath(u"41-lista-nfse-ger.xml"_s)));
}

// The DANFSe shown in a window of its own: the events that window runs
// reach nothing of the send that is over.
TEST_P(EnvioPelaTelaTest, ODANFSeNumaJanelaNaoTocaNoEnvioTerminado)
{
    nfse::Tf_nfserv tela(contexto);
    apontar(tela);
    saida.comoJanela = true;
    concluirEAbrir(tela);
    tela.btnenv->click();
    EXPECT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"S"_s) << tela.memoLog->toPlainText().toStdString();
    EXPECT_EQ(saida.nomes.size(), 1);
    EXPECT_FALSE(tela.memoLog->toPlainText().contains(u"não impresso"_s)) << tela.memoLog->toPlainText().toStdString();
}

TEST_P(EnvioPelaTelaTest, RespostaComErrosFicaNaoEnviadaComOsErrosNaAbaMsn)
{
    nfse::Tf_nfserv tela(contexto);
    apontar(tela);
    concluirEAbrir(tela);
    cidade.setCaso(AbrasfStandIn::Caso::Erros);
    tela.btnenv->click();
    EXPECT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"N"_s);
    EXPECT_TRUE(texto(u"SELECT IDNOTA FROM T_NFSV WHERE NUMNF = 41"_s).trimmed().isEmpty());
    const QString log = tela.memoLog->toPlainText();
    EXPECT_TRUE(log.contains(u"E4"_s)) << log.toStdString();
    EXPECT_TRUE(log.contains(u"A prefeitura não emitiu a nota fiscal de serviços 41."_s)) << log.toStdString();
    EXPECT_EQ(tela.paginas->currentIndex(), 1) << "the msn tab shows the errors";
    EXPECT_TRUE(tela.UltimoPdf().isEmpty());
    EXPECT_TRUE(saida.nomes.isEmpty());
    EXPECT_TRUE(tela.btnenv->isEnabled()) << "it may be sent again";
}

// A city still working on the batch answers with its protocol alone: the
// screen shows it, the row keeps it and stays not sent, and the next send
// asks for the RPS, issues the note and keeps that protocol.
TEST_P(EnvioPelaTelaTest, ProtocoloSemNumeroEMostradoEGuardado)
{
    nfse::Tf_nfserv tela(contexto);
    apontar(tela);
    concluirEAbrir(tela);
    cidade.setEmProcessamento(true);
    tela.btnenv->setFocus();
    QTest::keyClick(tela.btnenv, Qt::Key_Space);
    EXPECT_EQ(tela.edNroProtocolo->text(), u"PROT-41"_s) << tela.memoLog->toPlainText().toStdString();
    EXPECT_TRUE(tela.edIDNota->text().isEmpty());
    EXPECT_EQ(texto(u"SELECT NRPROTOCOL FROM T_NFSV WHERE NUMNF = 41"_s).trimmed(), u"PROT-41"_s);
    EXPECT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"N"_s);
    EXPECT_TRUE(tela.memoLog->toPlainText().contains(u"A prefeitura não emitiu a nota fiscal de serviços 41."_s));
    EXPECT_TRUE(saida.nomes.isEmpty()) << "nothing issued, nothing printed";
    EXPECT_TRUE(tela.btnenv->isEnabled());

    // Found again, the invoice shows the protocol it was stored with.
    abrir(tela);
    digitar(tela.Edit1, u"nf41"_s);
    EXPECT_EQ(tela.edNroProtocolo->text(), u"PROT-41"_s);
    ASSERT_TRUE(tela.btnenv->isEnabled());

    cidade.setEmProcessamento(false);
    QTest::keyClick(tela.btnenv, Qt::Key_Space);
    EXPECT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"S"_s) << tela.memoLog->toPlainText().toStdString();
    EXPECT_EQ(texto(u"SELECT IDNOTA FROM T_NFSV WHERE NUMNF = 41"_s).trimmed(), u"1001"_s);
    EXPECT_EQ(texto(u"SELECT NRPROTOCOL FROM T_NFSV WHERE NUMNF = 41"_s).trimmed(), u"PROT-41"_s)
        << "the query by RPS brought no protocol: the stored one stays";
    EXPECT_EQ(cidade.Operacoes(), (QStringList{u"GerarNfse"_s, u"ConsultarNfsePorRps"_s}));
}

// The answers page reports each send alone: a refused one with the city's
// errors, then the one the city issued with its number, parties and the
// file the note was saved to, and the messages of the exchange in their tabs.
TEST_P(EnvioPelaTelaTest, RelatorioDaRespostaNoLogENasAbas)
{
    nfse::Tf_nfserv tela(contexto);
    apontar(tela);
    concluirEAbrir(tela);
    QStringList abas;
    for (int i = 0; i < tela.pgRespostas->count(); ++i)
        abas << tela.pgRespostas->tabText(i);
    EXPECT_EQ(abas, (QStringList{u"Log"_s, u"XML de Envio"_s, u"XML de Retorno"_s, u"XML das Notas"_s}));

    cidade.setCaso(AbrasfStandIn::Caso::Erros);
    tela.btnenv->click();
    QStringList log = tela.memoLog->toPlainText().split(u'\n');
    EXPECT_TRUE(log.contains(u"Método Executado: Gerar NFSe"_s)) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(u"Sucesso       : False"_s)) << log.join(u'\n').toStdString();
    const qsizetype erros = log.indexOf(u"Erro(s):"_s);
    ASSERT_GE(erros, 0) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.value(erros + 1).startsWith(u"Código  : E4"_s)) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.value(erros + 2).startsWith(u"Mensagem: "_s)) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.value(erros + 3).startsWith(u"Correção: "_s)) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.value(erros + 4), u"---------"_s) << log.join(u'\n').toStdString();
    EXPECT_FALSE(log.contains(u"==> Xml da nota salvo na pasta e com o nome informado acima."_s));
    EXPECT_TRUE(tela.memoXmlEnvio->toPlainText().contains(u"GerarNfseEnvio"_s)) << tela.memoXmlEnvio->toPlainText().toStdString();
    EXPECT_TRUE(tela.memoXmlRetorno->toPlainText().contains(u"E4"_s)) << tela.memoXmlRetorno->toPlainText().toStdString();

    // Sent again, the invoice is first asked for by its RPS: the city has it.
    cidade.setCaso(AbrasfStandIn::Caso::Sucesso);
    tela.btnenv->click();
    ASSERT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"S"_s) << tela.memoLog->toPlainText().toStdString();
    log = tela.memoLog->toPlainText().split(u'\n');
    EXPECT_FALSE(log.contains(u"Erro(s):"_s)) << "the refused send's report is gone: " << log.join(u'\n').toStdString();
    const QString xml = texto(u"SELECT XML FROM T_NFSV WHERE NUMNF = 41"_s).trimmed();
    for (const QString &linha : {u"Método Executado: Consultar NFSe Por Rps"_s, u"Numero da Nota: 1001"_s,
                                 u"Sucesso       : True"_s, u"NFS-e Numero....: 1001"_s, u"Tomador.........: MARIA"_s,
                                 u"Nome do arquivo.: "_s + QDir::toNativeSeparators(xml),
                                 u"==> Xml da nota salvo na pasta e com o nome informado acima."_s})
        EXPECT_TRUE(log.contains(linha)) << linha.toStdString() << "\n" << log.join(u'\n').toStdString();
    EXPECT_TRUE(tela.memoXmlEnvio->toPlainText().contains(u"ConsultarNfseRpsEnvio"_s))
        << tela.memoXmlEnvio->toPlainText().toStdString();
    EXPECT_TRUE(tela.memoXmlRetorno->toPlainText().contains(u"1001"_s));
    EXPECT_TRUE(tela.memoXmlNotas->toPlainText().contains(u"InfNfse"_s)) << tela.memoXmlNotas->toPlainText().toStdString();
    EXPECT_EQ(tela.pgRespostas->currentIndex(), 0);
}

// The proxy of the fiscal settings carries the send to the city, with its
// user and password, as the NF-e's does: a proxy that refuses the tunnel
// leaves the city unreached and the invoice unsent.
TEST_P(EnvioPelaTelaTest, OProxyDaConfiguracaoFiscalLevaOEnvio)
{
    StandInServer proxy({.tls = false});
    proxy.setHandler([](const StandInRequest &) { return StandInResponse::text(403, "recusado"); });
    contexto.camposFiscais.ProxyHost = u" 127.0.0.1 "_s;
    contexto.camposFiscais.ProxyPorta = QString::number(proxy.port());
    contexto.camposFiscais.ProxyUser = u"loja"_s;
    contexto.camposFiscais.ProxySenha = u"s3nha"_s;
    nfse::Tf_nfserv tela(contexto);
    apontar(tela);
    concluirEAbrir(tela);
    tela.btnenv->click();
    ASSERT_GE(proxy.requestCount(), 1) << tela.memoLog->toPlainText().toStdString();
    const StandInRequest pedido = proxy.lastRequest();
    const QUrl destino(cidade.url());
    EXPECT_TRUE(pedido.target.contains(u"127.0.0.1:%1"_s.arg(destino.port()).toLatin1())) << pedido.target.toStdString();
    EXPECT_EQ(pedido.header("Proxy-Authorization"), "Basic " + QByteArray("loja:s3nha").toBase64());
    EXPECT_TRUE(cidade.Operacoes().isEmpty()) << "nothing went round the proxy";
    EXPECT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"N"_s);
    EXPECT_TRUE(tela.btnenv->isEnabled()) << "it may be sent again";
}

// Lines of two service codes: a city system whose definition takes several
// services gets them in one note; one that does not is told nothing and the
// user reads why on "msn", the invoice left to send again.
TEST_P(EnvioPelaTelaTest, VariosCodigosDeServicoSoNoSistemaQueAceita)
{
    db().command(u"UPDATE T_ITENS SET CNAE = '14.01' WHERE CDITEM = 101"_s);
    {
        nfse::Tf_nfserv tela(contexto);
        apontar(tela);
        concluirEAbrir(tela);
        const std::set<QString> codigos{tela.itens()[0].codserv, tela.itens()[1].codserv};
        ASSERT_EQ(codigos.size(), 2u);
        tela.btnenv->click();
        const QString log = tela.memoLog->toPlainText();
        EXPECT_TRUE(log.contains(u"aceita um só código de serviço por nota"_s)) << log.toStdString();
        EXPECT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"N"_s);
        EXPECT_TRUE(cidade.Operacoes().isEmpty()) << "nothing reaches the city";
        EXPECT_TRUE(tela.btnenv->isEnabled());
    }
    // The same invoice through a system that takes several services.
    nfse::Tf_nfserv tela(contexto);
    apontar(tela, false, true);
    abrir(tela);
    digitar(tela.Edit1, u"nf41"_s);
    ASSERT_TRUE(tela.btnenv->isEnabled());
    tela.btnenv->click();
    const QString log = tela.memoLog->toPlainText();
    EXPECT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"S"_s)
        << log.toStdString() << cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(cidade.Operacoes(), QStringList{u"GerarNfse"_s});
}

VX_DB_TEST_SUITE(EnvioPelaTelaTest);

// A shop in a city the built-in table gives no system (Cabixi, RO): the city's system, version and addresses chosen on the
// company register, then a note sent from the service-invoice screen to
// the stand-in at those addresses.
class CidadeForaDaTabelaTest : public EnvioPelaTelaTest
{
protected:
    void conectado() override
    {
        EnvioPelaTelaTest::conectado();
        db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('CABIXI', 'RO', 1100031)"_s);
        db().command(u"UPDATE T_EMP SET DEEMP = 'SERVICOS LTDA', APELIDO = 'SERVICOS', ENDEMP = 'RUA B', "
                     "FONEMP = '3232-1000', CEPEMP = '76954000', CIDEMP = 'CABIXI', ESTEMP = 'RO' "
                     "WHERE CDEMP = 1"_s);
        contexto.empresa.SetCIDEMP(u"CABIXI"_s);
        contexto.empresa.SetESTEMP(u"RO"_s);
    }
};

TEST_P(CidadeForaDaTabelaTest, SistemaEscolhidoNoCadastroDaEmpresaEnviaANota)
{
    ASSERT_FALSE(nfse::SistemasDasCidades::DaTabelaEmbutida(u"1100031"_s));
    // The register's save puts the company as stored in force; the fixture's
    // certificate and folders live only in the session's copy.
    const TT_EMP daSessao = contexto.empresa;
    {
        app::forms::Tf_cademp cadastro(contexto);
        cadastro.show();
        ASSERT_EQ(cadastro.Quantidade(), 1);
        EXPECT_TRUE(cadastro.lbSistemaNFSe->text().contains(u"não está na tabela de cidades do programa"_s))
            << cadastro.lbSistemaNFSe->text().toStdString();
        // A system without a sending address is refused, nothing kept.
        caixas.setDefaultAnswer(u"OK"_s);
        cadastro.cbSistemaNFSe->setCurrentIndex(cadastro.cbSistemaNFSe->findText(u"Elmar"_s));
        cadastro.BitBtn3->click();
        EXPECT_TRUE(caixas.texts().join(u'|').contains(u"Informe o endereço de envio"_s))
            << caixas.texts().join(u'|').toStdString();
        EXPECT_FALSE(nfse::SistemasDasCidades::Escolhido(u"1100031"_s));

        const QString sistema = MembroDeTesteNFSe::SistemaDeTeste();
        cadastro.cbSistemaNFSe->setCurrentIndex(cadastro.cbSistemaNFSe->findText(sistema));
        ASSERT_EQ(cadastro.cbSistemaNFSe->currentText(), sistema);
        cadastro.cbVersaoNFSe->setCurrentIndex(cadastro.cbVersaoNFSe->findText(u"2.03"_s));
        ASSERT_EQ(cadastro.cbVersaoNFSe->currentText(), u"2.03"_s);
        const QStringList chaves = nfse::SistemasDasCidades::ChavesDeEndereco();
        const auto digitar = [&](const QString &chave, const QString &valor) {
            const int linha = int(chaves.indexOf(chave));
            ASSERT_GE(linha, 0);
            for (int c = 0; c < 2; ++c)
                cadastro.gridEnderecosNFSe->setItem(linha, c, new QTableWidgetItem(valor));
        };
        digitar(u"Recepcionar"_s, cidade.url());
        digitar(u"NameSpace"_s, u"http://www.abrasf.org.br/nfse.xsd"_s);
        caixas.clear();
        cadastro.BitBtn3->click();
        EXPECT_FALSE(caixas.texts().join(u'|').contains(u"Sistema da NFS-e"_s)) << caixas.texts().join(u'|').toStdString();
    }
    contexto.empresa = daSessao;
    const auto guardado = nfse::SistemasDasCidades::Escolhido(u"1100031"_s);
    ASSERT_TRUE(guardado) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(guardado->provedor, MembroDeTesteNFSe::SistemaDeTeste());
    EXPECT_EQ(guardado->versao, u"2.03"_s);
    EXPECT_EQ(guardado->enderecos.value(u"ProRecepcionar"_s), cidade.url());
    {
        // Shown again, the screen says the choice is this installation's.
        app::forms::Tf_cademp cadastro(contexto);
        EXPECT_TRUE(cadastro.lbSistemaNFSe->text().contains(u"escolhido nesta instalação"_s))
            << cadastro.lbSistemaNFSe->text().toStdString();
        EXPECT_EQ(cadastro.cbSistemaNFSe->currentText(), MembroDeTesteNFSe::SistemaDeTeste());
        EXPECT_EQ(cadastro.cbVersaoNFSe->currentText(), u"2.03"_s);
    }

    // The service-invoice screen reads the city's system where the program
    // reads every city: nothing but the test system's class is given here.
    nfse::Tf_nfserv tela(contexto);
    apontar(tela, false, false, true);
    concluirEAbrir(tela);
    tela.btnenv->click();
    const QString log = tela.memoLog->toPlainText();
    ASSERT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"S"_s)
        << log.toStdString() << caixas.texts().join(u'|').toStdString() << cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(cidade.Operacoes(), QStringList{u"GerarNfse"_s});
    EXPECT_EQ(tela.edIDNota->text().trimmed(), u"1001"_s);
}

VX_DB_TEST_SUITE(CidadeForaDaTabelaTest);

// The consultation of the issued invoices cancels the one chosen in its
// list: invoice 41 of sale 500 sent from the emission screen (the city's
// note 1001), then cancelled at the city's stand-in from the list.
class CancelamentoNaConsultaTest : public EnvioPelaTelaTest
{
protected:
    void conectado() override
    {
        EnvioPelaTelaTest::conectado();
        modais.allow("QProgressDialog");
    }
    void emitir()
    {
        nfse::Tf_nfserv tela(contexto);
        apontar(tela);
        concluirEAbrir(tela);
        tela.btnenv->click();
        ASSERT_EQ(texto(u"SELECT ENV FROM T_NFSV WHERE NUMNF = 41"_s), u"S"_s) << tela.memoLog->toPlainText().toStdString();
        caixas.clear();
    }
    // The consultation's component on the same city, as the emission's.
    void apontar(nfe::TF_ConsNFSv &consulta)
    {
        nfse::TVIVoNFSeX &c = consulta.Componente();
        MembroDeTesteNFSe::PrepararNoSistemaDeTeste(c.Configuracoes(), consulta.SSL());
        c.Configuracoes().setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(
            MembroDeTesteNFSe::CidadeDeTeste(cidade.url()) +
            u"ProNameSpace=http://www.abrasf.org.br/nfse.xsd\nHomNameSpace=http://www.abrasf.org.br/nfse.xsd\n"_s));
        IniFile d = IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
        MembroDeTesteNFSe::OferecerLoteSincrono(d);
        MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
        c.DefinicaoDoProvedor = [d](const nfse::LinhaDoProvedor &) { return d; };
    }
    using EnvioPelaTelaTest::apontar;
    // The list of the day with the invoice chosen by a click on its row.
    void listarEEscolher(nfe::TF_ConsNFSv &consulta)
    {
        abrir(consulta);
        QTest::mouseClick(consulta.btnConsultar, Qt::LeftButton);
        ASSERT_EQ(consulta.grade->model()->rowCount(), 1) << caixas.texts().join(u'|').toStdString();
        consulta.grade->clearSelection();
        consulta.grade->setCurrentIndex({});
        const QRect celula = consulta.grade->visualRect(consulta.grade->model()->index(0, 2));
        QTest::mouseClick(consulta.grade->viewport(), Qt::LeftButton, {}, celula.center());
        ASSERT_EQ(consulta.grade->currentIndex().row(), 0);
    }
    // The data message of the last cancellation the city took.
    QString pedidoDeCancelamento() const
    {
        const QStringList m = cidade.Mensagens();
        for (auto it = m.crbegin(); it != m.crend(); ++it)
            if (it->contains(u"CancelarNfseEnvio"_s))
                return *it;
        return {};
    }
    QStringList cancelamentos() const
    {
        QStringList c;
        for (const QString &o : cidade.Operacoes())
            if (o == u"CancelarNfse")
                c << o;
        return c;
    }
};

TEST_P(CancelamentoNaConsultaTest, NotaEmitidaCanceladaNaPrefeituraComJustificativaEPergunta)
{
    emitir();
    nfe::TF_ConsNFSv consulta(contexto);
    apontar(consulta);
    listarEEscolher(consulta);
    // The list names the invoice by its stored number.
    EXPECT_EQ(consulta.grade->model()->index(0, 2).data().toString(), u"41"_s);
    EXPECT_EQ(consulta.grade->model()->index(0, 10).data().toString(), u"A"_s);

    // A reason too short: said, the box focused, nothing asked of the city.
    QTest::keyClicks(consulta.edtMotivo, u"errada"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(consulta.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"A justificativa do cancelamento deve ter no mínimo 15 caracteres."_s);
    EXPECT_TRUE(consulta.edtMotivo->hasFocus());
    EXPECT_TRUE(cancelamentos().isEmpty());

    // "Não" to the question: nothing goes.
    consulta.edtMotivo->selectAll();
    QTest::keyClicks(consulta.edtMotivo, u"Servico nao prestado ao cliente"_s);
    consulta.cbCodCancelamento->setFocus();
    QTest::keyClick(consulta.cbCodCancelamento, Qt::Key_Down);
    ASSERT_EQ(consulta.cbCodCancelamento->currentText(), u"2 - Serviço não prestado"_s);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(consulta.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Confirma o cancelamento na prefeitura da nota fiscal de serviços Nº 41?"_s);
    EXPECT_TRUE(cancelamentos().isEmpty());
    EXPECT_EQ(texto(u"SELECT ST FROM T_NFSV WHERE NUMNF = 41"_s), u"A"_s);

    // "Sim": the city cancels its note 1001, the row is cancelled, the list shows it.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(consulta.btnCancelar, Qt::LeftButton);
    ASSERT_EQ(cancelamentos().size(), 1) << caixas.texts().join(u'|').toStdString() << cidade.Falhas().join(u'\n').toStdString();
    EXPECT_TRUE(pedidoDeCancelamento().contains(u"<Numero>1001</Numero>"_s)) << pedidoDeCancelamento().toStdString();
    EXPECT_TRUE(pedidoDeCancelamento().contains(u"<CodigoCancelamento>2</CodigoCancelamento>"_s));
    EXPECT_EQ(caixas.last().text, u"Nota fiscal de serviços 41 cancelada."_s);
    EXPECT_EQ(texto(u"SELECT ST FROM T_NFSV WHERE NUMNF = 41"_s), u"C"_s);
    EXPECT_EQ(texto(u"SELECT MOTIVOCANC FROM T_NFSV WHERE NUMNF = 41"_s), u"Servico nao prestado ao cliente"_s);
    EXPECT_EQ(texto(u"SELECT USUCANC FROM T_NFSV WHERE NUMNF = 41"_s), contexto.Sessao().usuario.trimmed());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITNFSV WHERE NUMNF = 41 AND _ST = 'C'"_s), 2);
    EXPECT_EQ(consulta.grade->model()->index(0, 10).data().toString(), u"C"_s);
    EXPECT_EQ(consulta.lblCanceladas->text(), consulta.lblTotal->text());
    EXPECT_NE(consulta.lblCanceladas->text(), u"0,00"_s);
    EXPECT_TRUE(consulta.edtMotivo->text().isEmpty());

    // Cancelled once: a second press says so and sends nothing.
    listarEEscolher(consulta);
    QTest::keyClicks(consulta.edtMotivo, u"Servico nao prestado ao cliente"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(consulta.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"A nota fiscal de serviços 41 já está cancelada."_s);
    EXPECT_EQ(cancelamentos().size(), 1);
}

TEST_P(CancelamentoNaConsultaTest, SemODireitoDeCancelarNadaVaiAPrefeitura)
{
    emitir();
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"ConsultaNotasFiscaisdeServios1"_s});
    nfe::TF_ConsNFSv consulta(contexto);
    apontar(consulta);
    listarEEscolher(consulta);
    QTest::keyClicks(consulta.edtMotivo, u"Servico nao prestado ao cliente"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(consulta.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Usuário sem permissão para cancelar notas fiscais."_s);
    EXPECT_TRUE(cancelamentos().isEmpty());
    EXPECT_EQ(texto(u"SELECT ST FROM T_NFSV WHERE NUMNF = 41"_s), u"A"_s);

    // The right to cancel fiscal documents lets the same user cancel it.
    contexto.direitos =
        shell::DireitosDoUsuario(u"ANA"_s, false, {u"ConsultaNotasFiscaisdeServios1"_s, u"CancelamentodeNFe1"_s});
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(consulta.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(cancelamentos().size(), 1) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(texto(u"SELECT ST FROM T_NFSV WHERE NUMNF = 41"_s), u"C"_s);
}

TEST_P(CancelamentoNaConsultaTest, RecusaDaPrefeituraDitaEANotaContinuaAtiva)
{
    emitir();
    nfe::TF_ConsNFSv consulta(contexto);
    apontar(consulta);
    listarEEscolher(consulta);
    cidade.setCaso(AbrasfStandIn::Caso::Erros);
    QTest::keyClicks(consulta.edtMotivo, u"Servico nao prestado ao cliente"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(consulta.btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(caixas.last().text.startsWith(u"A prefeitura não cancelou a nota fiscal de serviços 41:"_s))
        << caixas.last().text.toStdString();
    EXPECT_TRUE(caixas.last().text.contains(u"E4"_s)) << caixas.last().text.toStdString();
    EXPECT_EQ(texto(u"SELECT ST FROM T_NFSV WHERE NUMNF = 41"_s), u"A"_s);
    EXPECT_EQ(consulta.edtMotivo->text(), u"Servico nao prestado ao cliente"_s) << "the reason stays to try again";
}

// An invoice concluded and never sent: the city has nothing; it is
// cancelled here alone after its own question.
TEST_P(CancelamentoNaConsultaTest, NotaNaoEnviadaCanceladaSoNoSistema)
{
    {
        nfse::Tf_nfserv tela(contexto);
        EnvioPelaTelaTest::apontar(tela);
        concluirEAbrir(tela);
    }
    caixas.clear();
    nfe::TF_ConsNFSv consulta(contexto);
    apontar(consulta);
    listarEEscolher(consulta);
    QTest::keyClicks(consulta.edtMotivo, u"Nota concluida por engano"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(consulta.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().value(0),
              u"A nota fiscal de serviços Nº 41 não foi enviada à prefeitura: será cancelada só no sistema. "
              "Confirma o cancelamento?"_s);
    EXPECT_EQ(texto(u"SELECT ST FROM T_NFSV WHERE NUMNF = 41"_s), u"C"_s);
    EXPECT_TRUE(cidade.Operacoes().isEmpty()) << cidade.Operacoes().join(u',').toStdString();
}

VX_DB_TEST_SUITE(CancelamentoNaConsultaTest);

} // namespace
} // namespace vx::test
