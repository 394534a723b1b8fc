#include "sales/forms/SalesScreens.h"
#include "sales/forms/Tf_AlteraVenda.h"
#include "sales/forms/TF_InforVendas.h"
#include "sales/forms/Tf_troca.h"
#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/Tf_CancelVendas.h"
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "tests/core/dm/DmFixture.h"
#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/report/Renderer.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/ControleDeTentativas.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/VendrixHome.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QComboBox>
#include <QTableView>
#include <QTableWidget>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStringListModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vx;

namespace {

// The main form's dialogs these screens reach: the printer ports, which
// record what they get, and the order's second copy.
struct DialogosDoCancelamento final : shell::IDialogosDoMenu
{
    // The lookups asked for, in order, each answered `resposta`.
    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override
    {
        consultas << p;
        return {resposta, {}};
    }
    QList<shell::PedidoDeConsulta> consultas;
    QString resposta;
    // The text printouts sent, with the print dialog's caption.
    bool Imprimir(const QStringList &linhas, const QString &titulo) override
    {
        impressos << qMakePair(linhas, titulo);
        return true;
    }
    QList<QPair<QStringList, QString>> impressos;
    // The supervisor releases asked for, each answered `liberar`.
    shell::RespostaDaLiberacao LiberaDesconto(const shell::PedidoDeLiberacao &p) override
    {
        liberacoes << p;
        return {liberar, 0, {}};
    }
    QList<shell::PedidoDeLiberacao> liberacoes;
    bool liberar = false;
    QWidget *Visualizar(const report::Document &d, const QString &, shell::ZoomDaVisualizacao) override
    {
        previas << d;
        return nullptr;
    }
    QList<report::Document> previas;
    void MostrarGrafico(const shell::GraficoDemonstrativo &) override {}
    void EditarObservacaoDoPedido(int, int, const QString &, bool) override {}
    void ExportarDados(const QAbstractItemModel &, const QList<int> &) override {}
    void ParaExcel(const QTableView &) override {}
    struct Porta final : shell::IPortaDeImpressao
    {
        bool GravarDestinoEmArquivo(const QString &, const QString &, bool) override { return false; }
        void Enviar(const QString &porta, const QByteArray &bytes) override
        {
            if (desligada)
                throw Error(u"porta %1 sem resposta"_s.arg(porta));
            enviado[porta] += bytes;
        }
        QMap<QString, QByteArray> enviado;
        bool desligada = false; // the port raises, as a printer switched off does
    } porta;
    shell::IPortaDeImpressao &PortaDeImpressao() override { return porta; }
    void SegundaViaPed(int pedido, int cdemp) override { segundasVias << qMakePair(pedido, cdemp); }
    QList<QPair<int, int>> segundasVias;
};

// "Pré-venda cancelar" opened through the registry, the user GERENTE
// (password "Ger#2026") of company 1, an order recorded today.
class CancelamentoScreenTest : public test::ProxiedSaleTest
{
protected:
    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TT_USERS u;
        u.SetCDUSU(u"GERENTE"_s);
        u.SetSENHA(u"Ger#2026"_s);
        u.SetADM(u"N"_s);
        u.SetATIVO(u"S"_s);
        orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(db())).Insert(u);
        test::ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        contexto.dialogos = &dialogos;
        sales::setupSalesScreens(contexto.telas);
        db().command(u"UPDATE T_CLI SET DECLI = 'CLIENTE CINCO', LMTCREDCLI = 100 WHERE CDCLI = 5"_s);
        db().command(u"UPDATE T_VENDE SET DEVEN = 'JOAO' WHERE CDVEN = 3"_s);

        sales::pedidos::PedidoParaGravar p = test::pedidoDeTeste(m_clock.now());
        p.idTerminal = NovoIdDeVenda();
        nrven = sales::pedidos::GravarPedido(db(), p, nullptr, m_clock).nrven;
    }
    void TearDown() override
    {
        tela.reset();
        contexto.dialogos = nullptr;
        EsquecerConfiguracaoDeConexao();
        ProxiedSaleTest::TearDown();
    }

    // The exchange screen through the registry, the test's order as its source.
    std::unique_ptr<sales::Tf_troca> abrirTroca()
    {
        auto *f = qobject_cast<sales::Tf_troca *>(contexto.telas.criar(u"Tf_troca"_s, contexto, nullptr));
        EXPECT_NE(f, nullptr);
        std::unique_ptr<sales::Tf_troca> dono(f);
        if (!f)
            return dono;
        f->show();
        QApplication::setActiveWindow(f);
        test::Redigitar(f->numdoc, QString::number(nrven));
        QTest::keyClick(f->numdoc, Qt::Key_Return);
        return dono;
    }
    // A row typed into the entry fields and added with "+".
    void linhaDaTroca(sales::Tf_troca &f, const QString &tipo, const QString &codigo, const QString &qtde)
    {
        f.tipo->setCurrentText(tipo);
        test::Redigitar(f.EdtCodigo, codigo);
        QTest::keyClick(f.EdtCodigo, Qt::Key_Return);
        test::Redigitar(f.edtQuantidade, qtde);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    }

    // The finalisation confirmed by seller 3 with his password ("Ven#77"),
    // the question answered "Sim".
    void confirmarPeloVendedor(sales::Tf_FinalizaTroca &d)
    {
        test::Redigitar(d.cdven, u"3"_s);
        d.cdvenExit();
        d.edsenha->setText(u"Ven#77"_s);
        caixas.answer(u"Sim"_s);
        d.BitBtn1Click();
    }

    sales::Tf_CancelVendas &abrir()
    {
        auto *f = qobject_cast<sales::Tf_CancelVendas *>(contexto.telas.criar(u"Tf_CancelVendas"_s, contexto, nullptr));
        EXPECT_NE(f, nullptr);
        tela.reset(f);
        f->show();
        QApplication::setActiveWindow(f);
        return *f;
    }
    QString status()
    {
        return db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString();
    }

    // The order's change screen, opened through the main form's registry
    // with the order's number typed in.
    void abrirOPedidoNaAlteracao(std::unique_ptr<sales::Tf_AlteraVenda> &dono)
    {
        auto *f = qobject_cast<sales::Tf_AlteraVenda *>(contexto.telas.criar(u"Tf_AlteraVenda"_s, contexto, nullptr));
        ASSERT_NE(f, nullptr);
        dono.reset(f);
        f->show();
        QApplication::setActiveWindow(f);
        test::Redigitar(f->Edit1, QString::number(nrven));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    }

    test::ContextoDeTeste contexto{m_clock};
    DialogosDoCancelamento dialogos;
    test::DialogSink caixas;
    test::ModalGuard modais;
    std::unique_ptr<sales::Tf_CancelVendas> tela;
    qint64 nrven = 0;
};

TEST_P(CancelamentoScreenTest, NumeroMotivoSenhaEConfirmacao)
{
    sales::Tf_CancelVendas &f = abrir();
    test::Redigitar(f.Edit1, QString::number(nrven));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.total->text(), u"63,00"_s);
    EXPECT_EQ(f.Label8->text(), u"Normal"_s);

    // The password is checked first, then the reason, then the question.
    QTest::keyClicks(f.Edit4, u"desistiu"_s);
    EXPECT_EQ(f.Edit4->text(), u"DESISTIU"_s);
    test::Redigitar(f.Edit3, u"GER#2026"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"\rSenha não confere!"_s) << "the stored hash tells letter case";
    EXPECT_TRUE(f.Edit3->text().isEmpty());
    EXPECT_EQ(status(), u"A"_s);

    test::Redigitar(f.Edit3, u"Ger#2026"_s);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Confirma Cancelamento?"_s);
    EXPECT_EQ(status(), u"A"_s) << "\"Não\" cancels nothing";
    EXPECT_TRUE(f.BitBtn2->isEnabled());

    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(status(), u"C"_s);
    EXPECT_EQ(balance(1, 118), money("1000")) << "the raw materials' stock is back";
    EXPECT_TRUE(f.Edit1->text().isEmpty()) << "ready for the next number";
    EXPECT_TRUE(f.total->text().isEmpty());

    // The same number again: refused and cleared.
    test::Redigitar(f.Edit1, QString::number(nrven));
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(),
              u"Pedido inválido, já cancelado, emitido por outra empresa ou nota Fiscal já emitida!!!"_s);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
}

// The screen's two rights, withheld and granted: an order of yesterday
// needs "Cancelar Pedidos de Data Anterior"; another company's number is
// found only with "Pré-Venda - Cancelar de Todas as Empresas", and then
// shows and cancels that company's order.
TEST_P(CancelamentoScreenTest, DireitosDoCancelamentoRetidosEConcedidos)
{
    db().command(u"UPDATE T_VENDAS SET EMISVEN_V = ? WHERE NRVEN_V = ?"_s, {m_clock.now().addDays(-1), nrven});
    db().command(u"UPDATE T_EMP SET DEEMP = 'FILIAL DOIS' WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V, TPENT) VALUES "
                 "(9500, 2, 5, 1, 'A', ?, 12.5, 'E')"_s,
                 {m_clock.now()});
    const QString invalido =
        u"Pedido inválido, já cancelado, emitido por outra empresa ou nota Fiscal já emitida!!!"_s;
    const QString deHoje = u"Caro usuário, você só está autorizado a cancelar pedidos de hoje!!! "_s;
    struct Linha
    {
        const char *nome;
        QStringList direitos;
        qint64 numero;
        QString recusa;  // empty: shown
        QString empresa; // shown
    };
    const QList<Linha> linhas{
        {"ontem sem o direito", {}, nrven, deHoje, {}},
        {"ontem com o direito", {u"Cancelar Pedidos de Data Anterior"_s}, nrven, {}, {}},
        {"outra empresa sem o direito", {}, 9500, invalido, {}},
        {"outra empresa com o direito", {u"Pré-Venda - Cancelar de Todas as Empresas"_s}, 9500, {}, u"FILIAL DOIS"_s},
    };
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.nome);
        // The menu entry that opens the screen, and the rights of the row.
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, QStringList{u"CancelamentodeVendas1"_s} + l.direitos);
        sales::Tf_CancelVendas &f = abrir();
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        test::Redigitar(f.Edit1, QString::number(l.numero));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        if (l.recusa.isEmpty()) {
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
            EXPECT_FALSE(f.total->text().isEmpty());
            if (!l.empresa.isEmpty())
                EXPECT_EQ(f.emp->text(), l.empresa);
        } else {
            EXPECT_EQ(caixas.texts(), QStringList{l.recusa});
            EXPECT_TRUE(f.Edit1->text().isEmpty());
            EXPECT_TRUE(f.total->text().isEmpty());
        }
    }
    // Granted, the other company's order is the one cancelled.
    sales::Tf_CancelVendas &f = abrir();
    caixas.clear();
    test::Redigitar(f.Edit1, u"9500"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QTest::keyClicks(f.Edit4, u"desistiu"_s);
    test::Redigitar(f.Edit3, u"Ger#2026"_s);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = 9500 AND CDEMP_V = 2"_s).toString(), u"C"_s);
    EXPECT_EQ(status(), u"A"_s) << "the order of company 1 stays";
}

// The order shown whole, each detail in its place; typing in the number
// clears every detail.
TEST_P(CancelamentoScreenTest, DetalhesDoPedidoEDigitarNoNumeroOsLimpa)
{
    db().command(u"UPDATE T_EMP SET DEEMP = 'MATRIZ UM' WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_VENDAS SET OBSVEN_V = 'ENTREGAR CEDO', TROCREQ = 'S' WHERE NRVEN_V = ?"_s, {nrven});
    db().command(u"DELETE FROM T_FPGTO WHERE CDFPG = 7"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (7, '30/60/90 DIAS')"_s);
    sales::Tf_CancelVendas &f = abrir();
    test::Redigitar(f.Edit1, QString::number(nrven));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    const QList<QLabel *> detalhes{f.data, f.emp, f.cli, f.vend, f.pg, f.obs, f.total, f.Label8};
    QStringList vistos;
    for (QLabel *l : detalhes)
        vistos << l->text();
    EXPECT_EQ(vistos.join(u'|').toStdString(),
              (QStringList{m_clock.now().date().toString(u"dd/MM/yyyy"_s), u"MATRIZ UM"_s, u"CLIENTE CINCO"_s, u"JOAO"_s,
                           u"30/60/90 DIAS"_s, u"ENTREGAR CEDO"_s, u"63,00"_s, u"Troca"_s})
                  .join(u'|')
                  .toStdString());
    f.Edit1->setFocus();
    QTest::keyClick(f.Edit1, Qt::Key_9);
    for (QLabel *l : {f.data, f.emp, f.cli, f.vend, f.pg, f.obs, f.total})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(f.Label8->text(), u"Normal"_s);
}

TEST_P(CancelamentoScreenTest, MotivoEmBrancoNaoCancela)
{
    sales::Tf_CancelVendas &f = abrir();
    test::Redigitar(f.Edit1, QString::number(nrven));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    test::Redigitar(f.Edit3, u"Ger#2026"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(),
              u"\rPara seu maior controle, favor informe o motivo de cancelamento deste pedido!"_s);
    EXPECT_EQ(status(), u"A"_s);
}

TEST_P(CancelamentoScreenTest, GuiaDeCancelamentoNaImpressoraDaExpedicao)
{
    db().command(u"UPDATE T_EMP SET IMPEXPED = 'LPT9' WHERE CDEMP = 1"_s);
    sales::Tf_CancelVendas &f = abrir();
    test::Redigitar(f.Edit1, QString::number(nrven));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QTest::keyClicks(f.Edit4, u"cliente desistiu"_s);
    test::Redigitar(f.Edit3, u"Ger#2026"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    ASSERT_EQ(caixas.texts().last(), u"Deseja imprimir guia de cancelamento?"_s);
    test::compareWithGolden(QStringLiteral(VX_CANCELLATION_TEST_DATA "/guia_cancelamento.prn"),
                            dialogos.porta.enviado.value(u"LPT9"_s), {{"@NR@", QByteArray::number(nrven)}});
}

// A printer that fails is told as switched off; the cancellation stays.
TEST_P(CancelamentoScreenTest, GuiaNaImpressoraDesligadaMantemOCancelamento)
{
    db().command(u"UPDATE T_EMP SET IMPEXPED = 'LPT9' WHERE CDEMP = 1"_s);
    dialogos.porta.desligada = true;
    sales::Tf_CancelVendas &f = abrir();
    test::Redigitar(f.Edit1, QString::number(nrven));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    QTest::keyClicks(f.Edit4, u"cliente desistiu"_s);
    test::Redigitar(f.Edit3, u"Ger#2026"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Cancelamento?"_s, u"Deseja imprimir guia de cancelamento?"_s,
                                           u"Impressora desligada!"_s}));
    EXPECT_EQ(status(), u"C"_s);
    EXPECT_TRUE(f.Edit1->text().isEmpty()) << "ready for the next number";
}

TEST_P(CancelamentoScreenTest, DesbloqueioPelaTela)
{
    Transaction tx(db());
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30/60/90', 100)"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC, PERCPARC) VALUES (20, 30, 1, 33.3333), "
                 "(20, 60, 2, 33.3333), (20, 90, 3, 33.3334)"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, DUP_POR_PARCCND, QUITPG, FORTAXA, ATIVOSN) VALUES "
                 "(5, 'BOLETO', 'P', 'S', 7, 'S')"_s);
    tx.commit();
    std::unique_ptr<sales::Tf_AlteraVenda> dono;
    ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
    sales::Tf_AlteraVenda *f = dono.get();
    EXPECT_EQ(f->DBEdit3->text(), u"70,00"_s);
    EXPECT_EQ(f->DBEdit6->text(), u"63,00"_s);
    EXPECT_EQ(f->lbCliente->text(), u"CLIENTE CINCO"_s);
    EXPECT_EQ(f->lbVendedor->text(), u"JOAO"_s);
    EXPECT_EQ(f->lbAVencer->text(), u"63,00"_s) << "the order's three titles";
    EXPECT_EQ(f->lbDisponivel->text(), u"37,00"_s);
    EXPECT_TRUE(f->rbEntregar->isChecked());

    // The discount typed in R$ fixes the percentage and the total.
    test::Redigitar(f->DBEdit4, u"10,00"_s);
    QTest::keyClick(f->DBEdit4, Qt::Key_Return);
    EXPECT_EQ(f->DBEdit6->text(), u"60,00"_s);
    test::Redigitar(f->DBEdit7, u"20"_s);
    test::Redigitar(f->DBEdit8, u"5"_s);
    f->rbVemBuscar->setChecked(true);

    test::Redigitar(f->Edit2, u"errada"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"\rSenha não confere!"_s);
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_DESB"_s), 0);

    test::Redigitar(f->Edit2, u"Ger#2026"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_DESB WHERE NRVEN = ? AND VENCER = '63,00' AND LIMITE = '100,00'"_s,
                      {nrven}),
              1);
    EXPECT_EQ(moneyOf(u"SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = ? AND STATIT = 'A'"_s, {nrven}), money("60"));
    EXPECT_EQ(db().scalar(u"SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString(), u"V"_s);
    ASSERT_EQ(dialogos.segundasVias.size(), 1);
    EXPECT_EQ(dialogos.segundasVias.first().first, int(nrven)) << "the order reprinted";
    EXPECT_TRUE(f->Edit1->text().isEmpty());
}

// F2 in each code of the release opens its lookup, whose code comes back
// into the field; leaving a code shows its name, and "Concluir" writes the
// codes chosen.
TEST_P(CancelamentoScreenTest, ConsultasENomesDosCodigosDoDesbloqueio)
{
    Transaction tx(db());
    db().command(u"UPDATE T_CLI SET DECLI = 'CLIENTE SEIS' WHERE CDCLI = 6"_s);
    db().command(u"UPDATE T_VENDE SET DEVEN = 'MARIA' WHERE CDVEN = 4"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30/60/90', 100)"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (5, 'BOLETO', 'S')"_s);
    tx.commit();
    std::unique_ptr<sales::Tf_AlteraVenda> dono;
    ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
    sales::Tf_AlteraVenda *f = dono.get();
    ASSERT_EQ(f->lbVendedor->text(), u"JOAO"_s);

    struct Linha
    {
        QLineEdit *campo;
        QPushButton *botao;
        QString tabela;
        QStringList campos, titulos;
        QString retorno, resposta;
        QLabel *nome;
        QString esperado;
    };
    const QList<Linha> linhas{
        {f->DBEdit1, f->btCliente, u"t_cli"_s,
         {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s,
          u"fonecli"_s, u"faxcli"_s, u"cdcli"_s, u"cdemp"_s},
         {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fone"_s,
          u"Fax"_s, u"Código"_s, u"Empresa"_s},
         u"cdcli"_s, u"6"_s, f->lbCliente, u"CLIENTE SEIS"_s},
        {f->DBEdit10, f->btVendedor, u"t_vende"_s, {u"deven"_s}, {u"Nome"_s}, u"cdven"_s, u"4"_s, f->lbVendedor, u"MARIA"_s},
        {f->DBEdit7, f->btCondicao, u"t_fpgto"_s, {u"defpg"_s, u"cdfpg"_s}, {u"Nome"_s, u"Código"_s}, u"cdfpg"_s, u"20"_s,
         f->lbCondicao, u"30/60/90"_s},
        {f->DBEdit8, f->btTipo, u"t_tpgto"_s, {u"detpg"_s, u"cdtpg"_s}, {u"Nome"_s, u"Código"_s}, u"cdtpg"_s, u"5"_s, f->lbTipo,
         u"BOLETO"_s},
    };
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.tabela.toStdString());
        // The columns asked for are the table's own.
        EXPECT_NO_THROW(db().exec(u"SELECT %1, %2 FROM %3"_s.arg(l.campos.join(u", "_s), l.retorno, l.tabela)));
        const qsizetype antes = dialogos.consultas.size();
        dialogos.resposta = l.resposta;
        l.campo->setFocus();
        QTest::keyClick(l.campo, Qt::Key_F2);
        ASSERT_EQ(dialogos.consultas.size(), antes + 1) << "F2 opens the lookup";
        const shell::PedidoDeConsulta &c = dialogos.consultas.last();
        EXPECT_EQ(c.tabela, l.tabela);
        EXPECT_EQ(c.campos, l.campos);
        EXPECT_EQ(c.titulos, l.titulos);
        EXPECT_EQ(c.campoRetorno, l.retorno);
        EXPECT_EQ(l.campo->text(), l.resposta);
        QTest::keyClick(l.campo, Qt::Key_Return);
        EXPECT_EQ(l.nome->text(), l.esperado) << "leaving the code shows its name";
        // The button beside the code opens the same lookup.
        QTest::mouseClick(l.botao, Qt::LeftButton);
        ASSERT_EQ(dialogos.consultas.size(), antes + 2) << "the button looks up too";
        EXPECT_EQ(dialogos.consultas.last().tabela, l.tabela);
        EXPECT_EQ(dialogos.consultas.last().titulos, l.titulos);
        EXPECT_EQ(QApplication::focusWidget(), l.campo);
        QTest::keyClick(l.campo, Qt::Key_Return);
    }
    // A code typed, not looked up, shows its name too.
    test::Redigitar(f->DBEdit10, u"3"_s);
    QTest::keyClick(f->DBEdit10, Qt::Key_Return);
    EXPECT_EQ(f->lbVendedor->text(), u"JOAO"_s);
    test::Redigitar(f->DBEdit10, u"4"_s);
    QTest::keyClick(f->DBEdit10, Qt::Key_Return);

    test::Redigitar(f->Edit2, u"Ger#2026"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    QSqlQuery q = db().exec(u"SELECT CDCLI_V, CDVEN_V, CDFPG_V, CDTPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(u"%1|%2|%3|%4"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()).arg(
                  q.value(3).toInt()),
              u"6|4|20|5"_s);
}

// A code typed on the screen that no register holds is told when
// "Concluir" is clicked, and nothing is written: the order keeps its
// customer and seller, the release is not recorded, the sale's three titles
// stay open. The screen keeps the order and what was typed, so the code can
// be put right and the order released.
TEST_P(CancelamentoScreenTest, CodigoSemCadastroNaTelaNaoDesbloqueia)
{
    std::unique_ptr<sales::Tf_AlteraVenda> dono;
    ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
    sales::Tf_AlteraVenda *f = dono.get();
    ASSERT_EQ(countOf(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'A'"_s, {nrven}), 3);
    const auto pedido = [this] {
        QSqlQuery q = db().exec(u"SELECT CDCLI_V, CDVEN_V, CDFPG_V, CDTPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven});
        return q.next() ? u"%1|%2|%3|%4"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()).arg(
                              q.value(3).toInt())
                        : QString();
    };
    const QString antes = pedido();
    struct Linha
    {
        QLineEdit *campo;
        QString codigo, mensagem;
    };
    const Linha linhas[] = {
        {f->DBEdit1, u"9999"_s, u"Cliente 9999 não cadastrado!"_s},
        {f->DBEdit10, u"999"_s, u"Vendedor 999 não cadastrado!"_s},
        {f->DBEdit7, u"99"_s, u"Condição de pagamento 99 não cadastrada!"_s},
        {f->DBEdit8, u"98"_s, u"Tipo de pagamento 98 não cadastrado!"_s},
    };
    caixas.setDefaultAnswer(u"OK"_s);
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.campo->objectName().toStdString());
        const QString proprio = l.campo->text();
        test::Redigitar(l.campo, l.codigo);
        QTest::keyClick(l.campo, Qt::Key_Return);
        test::Redigitar(f->Edit2, u"Ger#2026"_s);
        caixas.clear();
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{l.mensagem});
        EXPECT_EQ(pedido(), antes);
        EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_DESB"_s), 0);
        EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'A'"_s, {nrven}), 3);
        EXPECT_TRUE(dialogos.segundasVias.isEmpty()) << "nothing reprinted";
        EXPECT_EQ(f->Edit1->text(), QString::number(nrven)) << "the order stays on the screen";
        EXPECT_EQ(l.campo->text(), l.codigo);
        test::Redigitar(l.campo, proprio);
        QTest::keyClick(l.campo, Qt::Key_Return);
    }
    // Put right, the order is released.
    caixas.clear();
    test::Redigitar(f->Edit2, u"Ger#2026"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList());
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_DESB WHERE NRVEN = ?"_s, {nrven}), 1);
    EXPECT_EQ(dialogos.segundasVias.size(), 1);
}

// An order already effective, or with an active invoice, opens for an
// administrator only: the effective one with its notice and its money
// locked (the customer, both discounts, payment form and type), the seller
// still his to change; a user who is not one is refused with "Concluir"
// disabled.
TEST_P(CancelamentoScreenTest, PedidoEfetivadoOuComNotaSoParaOAdministrador)
{
    const QString recusa = u"  Pedido já está efetivado, Cancelado ou Nota Fiscal ja Emitida!!! "_s;
    struct Linha
    {
        const char *nome;
        const char *status;
        bool nota, administrador;
        bool abre, aviso, travado;
    };
    const Linha linhas[] = {
        {"aberto sem nota, usuário", "A", false, false, true, false, false},
        {"efetivado, usuário", "E", false, false, false, true, false},
        {"com nota ativa, usuário", "A", true, false, false, true, false},
        {"com nota ativa, administrador", "A", true, true, true, false, false},
        {"efetivado com nota, administrador", "E", true, true, true, true, true},
    };
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.nome);
        db().command(u"UPDATE T_VENDAS SET STATUS_V = ? WHERE NRVEN_V = ?"_s, {QString::fromLatin1(l.status), nrven});
        db().command(u"DELETE FROM T_NFS WHERE NRVEN = ?"_s, {nrven});
        if (l.nota)
            db().command(u"INSERT INTO T_NFS (NRVEN, EMPVEN, ST) VALUES (?, 1, 'A')"_s, {nrven});
        contexto.sessao.administrador = l.administrador;
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        std::unique_ptr<sales::Tf_AlteraVenda> dono;
        ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
        sales::Tf_AlteraVenda *f = dono.get();
        EXPECT_EQ(!f->DBEdit3->text().isEmpty(), l.abre);
        EXPECT_EQ(caixas.texts().contains(recusa), l.aviso);
        EXPECT_EQ(f->BitBtn1->isEnabled(), l.abre);
        for (QWidget *e : std::initializer_list<QWidget *>{f->DBEdit1, f->btCliente, f->DBEdit4, f->DBEdit5, f->DBEdit7,
                                                           f->btCondicao, f->DBEdit8, f->btTipo})
            EXPECT_EQ(e->isEnabled(), !l.travado) << e->objectName().toStdString();
        EXPECT_TRUE(f->DBEdit10->isEnabled());
        EXPECT_TRUE(f->btVendedor->isEnabled());
    }
}

// A number refused (an effective order, or none) disables "Concluir" for a
// user who is not an administrator; the next number typed that opens an
// order enables it again, so that order can be released without closing
// the screen.
TEST_P(CancelamentoScreenTest, ONumeroSeguinteAoRecusadoHabilitaConcluir)
{
    ASSERT_FALSE(contexto.sessao.administrador);
    const qint64 efetivado = nrven;
    // The order the test made is effective here; a second open one is released.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'E' WHERE NRVEN_V = ?"_s, {efetivado});
    sales::pedidos::PedidoParaGravar outro = test::pedidoDeTeste(m_clock.now());
    outro.idTerminal = NovoIdDeVenda();
    const qint64 aberto = sales::pedidos::GravarPedido(db(), outro, nullptr, m_clock).nrven;
    caixas.setDefaultAnswer(u"OK"_s);
    std::unique_ptr<sales::Tf_AlteraVenda> dono;
    ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
    sales::Tf_AlteraVenda *f = dono.get();
    for (const qint64 recusado : {efetivado, qint64(987654)}) {
        SCOPED_TRACE(recusado);
        test::Redigitar(f->Edit1, QString::number(recusado));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        ASSERT_FALSE(f->BitBtn1->isEnabled()) << "refused";
        caixas.clear();
        test::Redigitar(f->Edit1, QString::number(aberto));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), QStringList()) << "the open order is not refused";
        EXPECT_TRUE(f->BitBtn1->isEnabled()) << "the order opened after a refused number can be released";
    }
    test::Redigitar(f->Edit2, u"Ger#2026"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_DESB WHERE NRVEN = ?"_s, {aberto}), 1);
}

// The credit panel's colours: the limit left on azure in black, on red in
// white when none is left; overdue titles past the protest term and
// returned cheques in red. Esc closes the release and the cancellation from
// their number and password.
TEST_P(CancelamentoScreenTest, CoresDoPainelEEscFecha)
{
    db().command(u"UPDATE T_CONFIG SET DIASPROT = 5"_s);
    struct Caso
    {
        const char *nome;
        int limite, diasDeAtraso;
        const char *cheque;
        QColor fundo;
        bool vencidosEmVermelho, chequesEmVermelho;
        const char *atrasoMostrado; // whole days, thousands grouped
    };
    const Caso casos[] = {
        {"limite sobrando, atraso dentro do prazo", 100, 3, nullptr, QColor(0, 128, 255), false, false, "3"},
        {"limite estourado, atraso além do prazo, cheque devolvido", 10, 8, "D", QColor(Qt::red), true, true, "8"},
        {"atraso de mais de mil dias, com o milhar", 100, 1200, nullptr, QColor(0, 128, 255), true, false, "1.200"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        {
            Transaction tx(db());
            db().command(u"DELETE FROM T_CHEQUES"_s);
            db().command(u"DELETE FROM T_REC WHERE NRTIT = 9001"_s);
            db().command(u"UPDATE T_CLI SET LMTCREDCLI = ? WHERE CDCLI = 5"_s, {c.limite});
            db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, EMPVEN, NRVEN, STATIT, VENTIT, VALTIT, "
                         "PCTIT) VALUES (9001, 1, 5, 1, 1, 9001, 'A', ?, 1, 0)"_s,
                         {m_clock.now().date().addDays(-c.diasDeAtraso).startOfDay()});
            if (c.cheque)
                db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NRCHEQUE, BANCO, VENCTO, VALOR, PGCONTA, "
                             "STATUS) VALUES (1, 5, 1, '000777', '001', ?, 25, 0, ?)"_s,
                             {m_clock.now().date().startOfDay(), QString::fromLatin1(c.cheque)});
            tx.commit();
        }
        std::unique_ptr<sales::Tf_AlteraVenda> dono;
        ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
        sales::Tf_AlteraVenda *f = dono.get();
        EXPECT_EQ(f->lbAtraso->text(), QString::fromLatin1(c.atrasoMostrado));
        QCoreApplication::processEvents();
        const QImage imagem = f->lbDisponivel->grab().toImage();
        ASSERT_FALSE(imagem.isNull());
        EXPECT_EQ(QColor(imagem.pixel(1, 1)), c.fundo) << f->lbDisponivel->text().toStdString();
        EXPECT_TRUE(f->lbDisponivel->styleSheet().contains(c.fundo == QColor(Qt::red) ? u"color: white"_s
                                                                                       : u"color: black"_s));
        EXPECT_EQ(f->lbVencidos->styleSheet().contains(u"red"_s), c.vencidosEmVermelho);
        EXPECT_EQ(f->lbChequesDev->styleSheet().contains(u"red"_s), c.chequesEmVermelho);
        for (QLineEdit *campo : {f->Edit1, f->Edit2}) {
            f->show();
            campo->setFocus();
            QTest::keyClick(campo, Qt::Key_Escape);
            EXPECT_FALSE(f->isVisible()) << campo->objectName().toStdString();
        }
    }
    sales::Tf_CancelVendas &cancelamento = abrir();
    for (QLineEdit *campo : {cancelamento.Edit1, cancelamento.Edit3}) {
        cancelamento.show();
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Escape);
        EXPECT_FALSE(cancelamento.isVisible()) << campo->objectName().toStdString();
    }
}

// A customer whose results are not evaluated shows the panel as it is at
// the showing, never the figures of the customer shown before him, and the
// release record keeps those: the order moved from customer 5 (three open
// titles) to customer 6 with "Avaliar resultados" unticked.
TEST_P(CancelamentoScreenTest, PainelSemAvaliacaoNaoFicaComOClienteAnterior)
{
    db().command(u"UPDATE T_CLI SET DECLI = 'CLIENTE SEIS', LMTCREDCLI = 40 WHERE CDCLI = 6"_s);
    std::unique_ptr<sales::Tf_AlteraVenda> dono;
    ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
    sales::Tf_AlteraVenda *f = dono.get();
    ASSERT_EQ(f->lbAVencer->text(), u"63,00"_s);
    ASSERT_NE(f->lbPrimeiro->text(), QString());
    f->CheckBox1->setChecked(false);
    test::Redigitar(f->DBEdit1, u"6"_s);
    QTest::keyClick(f->DBEdit1, Qt::Key_Return);
    EXPECT_EQ(f->lbCliente->text(), u"CLIENTE SEIS"_s);
    EXPECT_EQ(f->lbLimite->text(), u"40,00"_s);
    for (QLabel *l : {f->lbTotalDeVendas, f->lbAVencer, f->lbVencidos, f->lbUsado, f->lbChequesDev, f->lbChequesAbertos,
                      f->lbPendentes, f->lbDisponivel})
        EXPECT_EQ(l->text(), u"0,00"_s) << l->objectName().toStdString();
    for (QLabel *l : {f->lbPrimeiro, f->lbUltimo, f->lbUltimoVencimento, f->lbAtraso})
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
    test::Redigitar(f->Edit2, u"Ger#2026"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_DESB WHERE NRVEN = ? AND CDCLI = 6 AND VENCER = '0,00' AND "
                      "LIMITE = '40,00'"_s,
                      {nrven}),
              1);
}

// The two discount fields on the screen: an amount typed fixes the
// percentage (and leaving the percentage right after changes nothing); a
// percentage typed recomputes the amount, truncated to cents, only when the
// amount held is more than a cent away from it; "." typed is the comma.
TEST_P(CancelamentoScreenTest, DescontoEmValorEEmPercentualNaTela)
{
    std::unique_ptr<sales::Tf_AlteraVenda> dono;
    ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
    sales::Tf_AlteraVenda *f = dono.get();
    ASSERT_EQ(f->DBEdit3->text(), u"70,00"_s);
    const auto sair = [](QLineEdit *campo, const QString &digitado) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, digitado);
        QTest::keyClick(campo, Qt::Key_Return);
    };
    struct Passo
    {
        const char *nome;
        bool percentual;
        QString digitado, valor, percentualMostrado, total;
    };
    const Passo passos[] = {
        {"percentual de 20", true, u"20"_s, u"14,00"_s, u"20"_s, u"56,00"_s},
        {"valor de 3.5", false, u"3.5"_s, u"3,50"_s, u"5,0000"_s, u"66,50"_s},
        {"percentual a menos de um centavo do valor", true, u"5.01"_s, u"3,50"_s, u"5,01"_s, u"66,50"_s},
        {"percentual com dízima", true, u"3.333"_s, u"2,33"_s, u"3,333"_s, u"67,67"_s},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        sair(p.percentual ? f->DBEdit5 : f->DBEdit4, p.digitado);
        if (!p.percentual) // Enter went on to the percentage: leaving it changes nothing
            QTest::keyClick(f->DBEdit5, Qt::Key_Return);
        EXPECT_EQ(f->DBEdit4->text(), p.valor);
        EXPECT_EQ(f->DBEdit5->text(), p.percentualMostrado);
        EXPECT_EQ(f->DBEdit6->text(), p.total);
    }
    test::Redigitar(f->Edit2, u"Ger#2026"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(moneyOf(u"SELECT VDESC_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), money("2.33"));
    EXPECT_EQ(moneyOf(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), money("67.67"));
}

// An amount typed in the discount of one order and left for another number
// marks nothing in the next order: its percentage typed recomputes its
// amount, on the screen and in the release.
TEST_P(CancelamentoScreenTest, ODescontoDigitadoNaoPassaAoPedidoSeguinte)
{
    sales::pedidos::PedidoParaGravar outro = test::pedidoDeTeste(m_clock.now());
    outro.idTerminal = NovoIdDeVenda();
    const qint64 seguinte = sales::pedidos::GravarPedido(db(), outro, nullptr, m_clock).nrven;
    std::unique_ptr<sales::Tf_AlteraVenda> dono;
    ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
    sales::Tf_AlteraVenda *f = dono.get();
    test::Redigitar(f->DBEdit4, u"3.5"_s);
    // Straight to the number, not through the percentage.
    test::Redigitar(f->Edit1, QString::number(seguinte));
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    ASSERT_EQ(f->DBEdit3->text(), u"70,00"_s);
    test::Redigitar(f->DBEdit5, u"20"_s);
    QTest::keyClick(f->DBEdit5, Qt::Key_Return);
    EXPECT_EQ(f->DBEdit4->text(), u"14,00"_s);
    EXPECT_EQ(f->DBEdit6->text(), u"56,00"_s);
    test::Redigitar(f->Edit2, u"Ger#2026"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(moneyOf(u"SELECT VDESC_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {seguinte}), money("14"));
    EXPECT_EQ(moneyOf(u"SELECT PDESC_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {seguinte}), money("20"));
    EXPECT_EQ(moneyOf(u"SELECT VDESC_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), money("7"))
        << "the first order is left as it was";
}

// An order whose delivery kind is none of the three buttons ("D", a
// delivery) shows none ticked, even after an order "Entregar" was shown or
// released in the same screen, and keeps its kind when released.
TEST_P(CancelamentoScreenTest, AEntregaDeOutroTipoNaoFicaComOBotaoDoPedidoAnterior)
{
    for (const bool liberarOPrimeiro : {false, true}) {
        SCOPED_TRACE(liberarOPrimeiro ? "after a release" : "another number typed");
        sales::pedidos::PedidoParaGravar outro = test::pedidoDeTeste(m_clock.now());
        outro.idTerminal = NovoIdDeVenda();
        const qint64 entrega = sales::pedidos::GravarPedido(db(), outro, nullptr, m_clock).nrven;
        db().command(u"UPDATE T_VENDAS SET TPENT = 'E' WHERE NRVEN_V = ?"_s, {nrven});
        db().command(u"UPDATE T_VENDAS SET TPENT = 'D' WHERE NRVEN_V = ?"_s, {entrega});
        std::unique_ptr<sales::Tf_AlteraVenda> dono;
        ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
        sales::Tf_AlteraVenda *f = dono.get();
        ASSERT_TRUE(f->rbEntregar->isChecked());
        if (liberarOPrimeiro) {
            test::Redigitar(f->Edit2, u"Ger#2026"_s);
            QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
            ASSERT_EQ(countOf(u"SELECT COUNT(*) FROM T_DESB WHERE NRVEN = ?"_s, {nrven}), 1);
        }
        test::Redigitar(f->Edit1, QString::number(entrega));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        for (QRadioButton *r : {f->rbImediata, f->rbEntregar, f->rbVemBuscar})
            EXPECT_FALSE(r->isChecked()) << r->text().toStdString();
        test::Redigitar(f->Edit2, u"Ger#2026"_s);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        ASSERT_EQ(countOf(u"SELECT COUNT(*) FROM T_DESB WHERE NRVEN = ?"_s, {entrega}), 1);
        EXPECT_EQ(db().scalar(u"SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"_s, {entrega}).toString().trimmed(), u"D"_s);
    }
}

// The delivery buttons of the release show the order's kind and are locked
// only for an immediate order already written off; the focus goes to the
// percentage of an open order; "Itens" lists the order's items, and says so
// when there is no order.
TEST_P(CancelamentoScreenTest, EntregaEItensDoDesbloqueio)
{
    struct Linha
    {
        const char *tpent;
        bool baixado;
        bool travados;
    };
    for (const Linha l : {Linha{"I", true, true}, Linha{"I", false, false}, Linha{"E", true, false}}) {
        SCOPED_TRACE(std::string(l.tpent) + (l.baixado ? " baixado" : ""));
        db().command(u"UPDATE T_VENDAS SET TPENT = ?, DTBAIROM = ? WHERE NRVEN_V = ?"_s,
                     {QString::fromLatin1(l.tpent),
                      l.baixado ? QVariant(m_clock.now()) : QVariant(QMetaType(QMetaType::QDateTime)), nrven});
        std::unique_ptr<sales::Tf_AlteraVenda> dono;
        ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
        sales::Tf_AlteraVenda *f = dono.get();
        EXPECT_EQ(f->rbImediata->isChecked(), *l.tpent == 'I');
        EXPECT_EQ(f->rbEntregar->isChecked(), *l.tpent == 'E');
        for (QRadioButton *r : {f->rbImediata, f->rbEntregar, f->rbVemBuscar})
            EXPECT_EQ(r->isEnabled(), !l.travados);
        EXPECT_EQ(QApplication::focusWidget(), f->DBEdit5) << "an open order: the percentage";

        QString titulo;
        int linhas = -1;
        modais.expect([&](QWidget *w) {
            titulo = w->windowTitle();
            if (auto *g = w->findChild<QTableView *>())
                linhas = g->model() ? g->model()->rowCount() : -1;
            static_cast<QDialog *>(w)->reject();
        });
        QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
        EXPECT_EQ(titulo, u"Venda Nº %1"_s.arg(nrven));
        EXPECT_GT(linhas, 0) << "the order's items";
    }
    std::unique_ptr<sales::Tf_AlteraVenda> vazio(
        qobject_cast<sales::Tf_AlteraVenda *>(contexto.telas.criar(u"Tf_AlteraVenda"_s, contexto, nullptr)));
    ASSERT_NE(vazio, nullptr);
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(vazio->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhum pedido selecionado!"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Confirme sua Senha" on the release shows "#" for each letter, not the
// platform's bullet.
TEST_P(CancelamentoScreenTest, ASenhaDoDesbloqueioMostraSustenido)
{
    std::unique_ptr<sales::Tf_AlteraVenda> f(
        qobject_cast<sales::Tf_AlteraVenda *>(contexto.telas.criar(u"Tf_AlteraVenda"_s, contexto, nullptr)));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Edit2->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->Edit2->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, f->Edit2), int(u'#'));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The release screen's three credit buttons open the customer's financial
// detail in their mode, for the customer of the order's customer company.
TEST_P(CancelamentoScreenTest, BotoesDoCreditoAbremODetalheDoCliente)
{
    Transaction tx(db());
    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, EMPVEN, NRVEN, STATIT, VENTIT, VALTIT, PCTIT, "
                 "JURDIA, MULVEN) VALUES (9001, 1, 5, 1, 1, 9001, 'A', ?, 40, 0, 1, 2)"_s,
                 {m_clock.now().date().addDays(-3).startOfDay()});
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NRCHEQUE, BANCO, VENCTO, VALOR, PGCONTA, STATUS) "
                 "VALUES (1, 5, 1, '000777', '001', ?, 25, 0, 'D')"_s,
                 {m_clock.now().date().startOfDay()});
    db().command(u"UPDATE T_VENDAS SET RESTRINGE_V = 'S' WHERE NRVEN_V = ?"_s, {nrven});
    db().command(u"UPDATE T_REC SET STATIT = 'C' WHERE NRVEN = ? AND EMPVEN = 1"_s, {nrven});
    tx.commit();
    std::unique_ptr<sales::Tf_AlteraVenda> dono;
    ASSERT_NO_FATAL_FAILURE(abrirOPedidoNaAlteracao(dono));
    sales::Tf_AlteraVenda *f = dono.get();
    ASSERT_EQ(f->DBEdit1->text(), u"5"_s);

    struct Caso
    {
        QPushButton *botao;
        QString titulo, pagina, celula;
        int coluna;
    };
    const QList<Caso> casos = {
        // 40 + 2% fine + three days of 1%
        {f->btVencidos, u"Títulos Vencidos"_s, u"titulos"_s, u"42,00"_s, 9},
        {f->btPendentes, u"Pedidos em aberto"_s, u"pendecias"_s, QString::number(nrven), 1},
        {f->btChequesDev, u"Cheques Recebidos"_s, u"cheques"_s, u"000777"_s, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        bool visto = false;
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_InforVendas *>(w);
            ASSERT_NE(d, nullptr);
            visto = true;
            EXPECT_EQ(d->windowTitle(), c.titulo);
            EXPECT_EQ(d->paginas->currentWidget()->objectName(), c.pagina);
            auto *grade = d->paginas->currentWidget()->findChild<QTableWidget *>();
            ASSERT_NE(grade, nullptr);
            ASSERT_EQ(grade->rowCount(), 1);
            EXPECT_EQ(grade->item(0, c.coluna)->text(), c.celula);
            QTest::keyClick(grade, Qt::Key_Escape);
        });
        QTest::mouseClick(c.botao, Qt::LeftButton);
        EXPECT_TRUE(visto);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The detail opened by name: the balance entries with debits in red and
// "Fechar" captioned, a title due today still to fall due, a code that is
// not a number told.
TEST_P(CancelamentoScreenTest, DetalheFinanceiroPeloRegistro)
{
    Transaction tx(db());
    db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, DATAPG, HISTO, VALOR, STATUS) VALUES "
                 "(1, 5, 1, ?, 'CREDITO DEVOLUCAO', 30, 'C'), (1, 5, 1, ?, 'SALDO USADO REF PED 10', 12.5, 'D')"_s,
                 {QDateTime(QDate(2026, 2, 3), QTime(10, 0)), QDateTime(QDate(2026, 2, 4), QTime(10, 0))});
    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, EMPVEN, NRVEN, STATIT, VENTIT, VALTIT, PCTIT, "
                 "JURDIA, MULVEN) VALUES (9100, 1, 5, 1, 1, 9100, 'A', ?, 80, 0, 1, 2)"_s,
                 {m_clock.now().date().startOfDay()});
    tx.commit();
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"TF_InforVendas"_s, contexto, nullptr));
    auto *d = qobject_cast<sales::TF_InforVendas *>(w.get());
    ASSERT_NE(d, nullptr);
    auto &detalhe = dynamic_cast<shell::IDetalheFinanceiroDoCliente &>(*d);

    d->BitBtn1->setText(u"Importar"_s);
    modais.expect([&](QWidget *m) {
        ASSERT_EQ(m, d);
        EXPECT_EQ(d->windowTitle(), u"Saldos"_s);
        EXPECT_EQ(d->BitBtn1->text(), u"Fechar"_s);
        ASSERT_EQ(d->gradeSaldos->rowCount(), 2);
        EXPECT_EQ(d->gradeSaldos->item(0, 0)->text(), u"03/02/2026"_s);
        EXPECT_EQ(d->gradeSaldos->item(1, 2)->text(), u"12,50"_s);
        EXPECT_NE(d->gradeSaldos->item(0, 1)->foreground().color(), QColor(Qt::red));
        EXPECT_EQ(d->gradeSaldos->item(1, 1)->foreground().color(), QColor(Qt::red)) << "a debit";
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    detalhe.execute(u"5"_s, 1, u"Saldo"_s);

    modais.expect([&](QWidget *) {
        EXPECT_EQ(d->windowTitle(), u"Títulos a Vencer"_s);
        // The recorded order's three titles fall due later; the latest first.
        const int n = d->gradeTitulos->rowCount();
        EXPECT_EQ(n, 4) << "due today is not overdue";
        if (n > 0) {
            EXPECT_EQ(d->gradeTitulos->item(n - 1, 1)->text(), u"9100"_s);
            EXPECT_EQ(d->gradeTitulos->item(n - 1, 7)->text(), u"0"_s);
            EXPECT_EQ(d->gradeTitulos->item(n - 1, 9)->text(), u"80,00"_s);
        }
        d->reject();
    });
    detalhe.execute(u"5"_s, 1, u"Vencer"_s);
    modais.expect([&](QWidget *) {
        EXPECT_EQ(d->gradeTitulos->rowCount(), 0);
        d->reject();
    });
    detalhe.execute(u"5"_s, 2, u"Vencidos"_s);

    caixas.answer(u"OK"_s);
    EXPECT_EQ(detalhe.execute(u"5A"_s, 1, u"Saldo"_s), int(QDialog::Rejected));
    EXPECT_EQ(caixas.texts().last(), u"Informe o código do cliente."_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The financial detail in the theme's background, each of its four grids
// with the program's title style.
TEST_P(CancelamentoScreenTest, DetalheFinanceiroNoFundoDoTemaComOEstiloDasGrades)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    std::unique_ptr<QWidget> w(contexto.telas.criar(u"TF_InforVendas"_s, contexto, nullptr));
    auto *d = qobject_cast<sales::TF_InforVendas *>(w.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->palette().color(QPalette::Window), QColor(12, 34, 56));
    for (const QTableWidget *g : {d->gradeTitulos, d->gradeCheques, d->gradePendencias, d->gradeSaldos})
        EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
            << g->objectName().toStdString();
}

// "Troca de Produtos": one unit of 101 of the recorded order back at its net
// price, two of 104 taken; "&Voltar" keeps the list, "&Confirmar" records.
TEST_P(CancelamentoScreenTest, TrocaPelaTela)
{
    db().command(u"UPDATE T_VENDE SET SENHA = ?, ATIVOSN = 'S', TPCOMVEN = 'V', PCOMVEN = 5 WHERE CDVEN = 3"_s,
                 {PasswordHash::hash(u"Ven#77"_s)});
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid2->rowCount(), 3) << "the order's three sold lines";
    f->tipo->setCurrentText(u"Entrada"_s);
    test::Redigitar(f->EdtCodigo, u"101"_s);
    QTest::keyClick(f->EdtCodigo, Qt::Key_Return);
    EXPECT_EQ(f->edtPreco->text(), u"9,00"_s) << "10.00 less the order's 10 %";
    test::Redigitar(f->edtQuantidade, u"3"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(),
              u"A quantidade devolvida não pode ser maior do que o quantidade disponível para a devolução!"_s);
    test::Redigitar(f->edtQuantidade, u"1"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    linhaDaTroca(*f, u"Saída"_s, u"104"_s, u"2"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->edtotEnt->text(), u"9,00"_s);
    EXPECT_EQ(f->edtotsai->text(), u"4,00"_s);
    EXPECT_EQ(f->edTotDif->text(), u"-5,00"_s);

    f->finalizar = [](sales::Tf_FinalizaTroca &) { return int(QDialog::Rejected); };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 2) << "\"&Voltar\" keeps the list";
    EXPECT_EQ(f->result(), 0);

    // A terminal in graphic mode gets the exchange form after the recording.
    test::ScopedHome home;
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write(QStringLiteral("MODO GRÁFICO\r\n").toLatin1());
    }
    f->finalizar = [this](sales::Tf_FinalizaTroca &d) {
        EXPECT_EQ(d.edcli->text(), u"5"_s);
        EXPECT_TRUE(d.obs->text().startsWith(u"DEV/TROCA REF. AO PEDIDO:"_s));
        d.cdven->setText(u"3"_s);
        d.edsenha->setText(u"errada"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        d.BitBtn1Click();
        EXPECT_EQ(caixas.texts().last(), u"Senha Inválida!"_s);
        d.edsenha->setText(u"Ven#77"_s);
        caixas.answer(u"Sim"_s);
        d.BitBtn1Click();
        return d.result();
    };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    const qint64 troca = countOf(u"SELECT MAX(NRVEN_V) FROM T_VENDAS WHERE TROCREQ = 'S'"_s);
    ASSERT_GT(troca, 0);
    EXPECT_EQ(countOf(u"SELECT PEDORGTR FROM T_VENDAS WHERE NRVEN_V = ?"_s, {troca}), nrven);
    EXPECT_EQ(moneyOf(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {troca}), money("-5"));
    EXPECT_EQ(moneyOf(u"SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {troca}), money("-0.25"))
        << "5 % of 4.00 less 5 % of 9.00";
    EXPECT_EQ(balance(1, 104), money("998"));
    // The shared print form's exchange note, first copy, in the report preview.
    ASSERT_EQ(dialogos.previas.size(), 1);
    QProcess texto;
    texto.start(u"pdftotext"_s, {u"-layout"_s,
                                 test::writeArtifact(u"cancellation"_s, u"troca-primeira-via.pdf"_s,
                                                     report::pdfBytes(dialogos.previas.first())),
                                 u"-"_s});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(u"TROCA DE PRODUTOS"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"NRº.: "_s + QString::number(troca))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"TOTAL ENTRADA R$: 9,00"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"TOTAL SAÍDA R$: 4,00"_s));
    EXPECT_TRUE(pdf.contains(u"TOTAL TROCA R$: -5,00"_s));
    EXPECT_FALSE(pdf.contains(u"SEGUNDA VIA"_s));
}

// The exchange list's own keys: prices and warehouses edited in place under
// the posting rules, the observation in two parts, Enter back into the
// entry fields, Delete, the digit-only boxes and the balance on leaving
// the quantity.
// The finalisation dialog: leaving the customer reads him and names the
// window after him, an unknown code is told; leaving the seller shows his
// name or "Código Inválido!"; F2 and the "F2" buttons look both up.
TEST_P(CancelamentoScreenTest, ClienteEVendedorDaFinalizacao)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"1"_s);
    bool visto = false;
    f->finalizar = [&](sales::Tf_FinalizaTroca &d) {
        visto = true;
        EXPECT_EQ(d.windowTitle(), u"Dados do Cliente"_s);
        EXPECT_GT(d.cbempcad->count(), 0) << "every company";
        EXPECT_EQ(d.edcli->text(), u"5"_s);
        d.edcliExit();
        EXPECT_EQ(d.windowTitle(), u"CLIENTE CINCO"_s);
        test::Redigitar(d.edcli, u"999"_s);
        caixas.answer(u"OK"_s);
        d.edcliExit();
        EXPECT_EQ(caixas.texts().last(), u"Cliente Inválido!"_s);

        test::Redigitar(d.cdven, u"999"_s);
        caixas.answer(u"OK"_s);
        d.cdvenExit();
        EXPECT_EQ(caixas.texts().last(), u"Código Inválido!"_s);
        EXPECT_TRUE(d.stven->text().isEmpty());
        test::Redigitar(d.cdven, u"3"_s);
        d.cdvenExit();
        EXPECT_EQ(d.stven->text(), u"JOAO"_s);

        dialogos.resposta = u"5"_s;
        d.edcli->clear();
        QTest::keyClick(d.edcli, Qt::Key_F2);
        EXPECT_EQ(d.edcli->text(), u"5"_s);
        d.edcli->clear();
        d.SpeedButton1->click();
        EXPECT_EQ(d.edcli->text(), u"5"_s);
        dialogos.resposta = u"3"_s;
        d.cdven->clear();
        QTest::keyClick(d.cdven, Qt::Key_F2);
        EXPECT_EQ(d.cdven->text(), u"3"_s);
        d.cdven->clear();
        d.SpeedButton2->click();
        EXPECT_EQ(d.cdven->text(), u"3"_s);
        EXPECT_EQ(d.stven->text(), u"JOAO"_s);
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    ASSERT_TRUE(visto);
    ASSERT_EQ(dialogos.consultas.size(), 4);
    for (int k : {0, 1}) {
        EXPECT_EQ(dialogos.consultas[k].tabela, u"t_cli"_s);
        EXPECT_EQ(dialogos.consultas[k].titulos, (QStringList{u"Nome/razão"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
                                                              u"Código"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s}));
        EXPECT_EQ(dialogos.consultas[k].campoRetorno, u"cdcli"_s);
    }
    for (int k : {2, 3}) {
        EXPECT_EQ(dialogos.consultas[k].tabela, u"t_vende"_s);
        EXPECT_EQ(dialogos.consultas[k].titulos, (QStringList{u"Nome"_s, u"Código"_s}));
        EXPECT_EQ(dialogos.consultas[k].campoRetorno, u"cdven"_s);
    }
}

// "Devolver todos" asks first and brings back every line of the source
// order; concluding an empty list says so; with SNHTROC a refused
// authorisation closes the screen without the finalisation.
TEST_P(CancelamentoScreenTest, DevolverTodosListaVaziaEAutorizacaoDaTroca)
{
    {
        const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
        sales::Tf_troca *f = dono.get();
        ASSERT_NE(f, nullptr);
        caixas.answer(u"OK"_s);
        bool finalizado = false;
        f->finalizar = [&finalizado](sales::Tf_FinalizaTroca &) {
            finalizado = true;
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
        EXPECT_EQ(caixas.texts().last(), u"\rDados Vazio!"_s);
        EXPECT_FALSE(finalizado);

        caixas.answer(u"Não"_s);
        QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
        EXPECT_EQ(caixas.texts().last(), u"Confirma a devolução de todos os itens?"_s);
        EXPECT_EQ(f->DBGrid1->rowCount(), 0);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
        ASSERT_EQ(f->DBGrid1->rowCount(), 3) << "the order's three sold lines";
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(f->DBGrid1->item(r, 0)->text(), u"E"_s) << r;
    }
    contexto.config.setField(u"SNHTROC", u"S"_s);
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"1"_s);
    bool finalizado = false;
    f->finalizar = [&finalizado](sales::Tf_FinalizaTroca &) {
        finalizado = true;
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    EXPECT_FALSE(finalizado);
    EXPECT_EQ(f->result(), int(QDialog::Rejected));
    EXPECT_FALSE(f->isVisible()) << "the screen closed";
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_VENDAS WHERE TROCREQ = 'S'"_s), 0);
}

TEST_P(CancelamentoScreenTest, TrocaEditadaNaGrade)
{
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 1.5, NEGATIVO = 'N' WHERE CDITEM = 104"_s);
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"1"_s);
    linhaDaTroca(*f, u"Saída"_s, u"104"_s, u"2"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);

    // A price below the minimum goes up to it; a word is refused; so is a warehouse that is no company.
    f->DBGrid1->item(1, 5)->setText(u"1,00"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 5)->text(), u"1,50"_s);
    EXPECT_EQ(f->edtotsai->text(), u"3,00"_s);
    caixas.answer(u"OK"_s);
    f->DBGrid1->item(1, 5)->setText(u"abc"_s);
    EXPECT_EQ(caixas.texts().last(), u"Valor inválido: \"abc\"."_s);
    EXPECT_EQ(f->DBGrid1->item(1, 5)->text(), u"1,50"_s);
    caixas.answer(u"OK"_s);
    f->DBGrid1->item(1, 1)->setText(u"77"_s);
    EXPECT_EQ(caixas.texts().last(), u"Empresa/Depósito inválido!!!"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 1)->text(), u"1"_s);

    // "D": the observation, the first 60 characters and the rest; then the next row.
    f->observacao = [](const QString &) { return std::optional<QString>(QString(60, u'A') + QString(70, u'B')); };
    f->DBGrid1->setCurrentCell(0, 0);
    f->DBGrid1->setFocus();
    QTest::keyClick(f->DBGrid1, Qt::Key_D);
    EXPECT_EQ(f->lista().linhas().at(0).obs, QString(60, u'A'));
    EXPECT_EQ(f->lista().linhas().at(0).obs2, QString(70, u'B'));
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);
    // Enter: the row back in the entry fields.
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f->tipo->currentText(), u"Saída"_s);
    EXPECT_EQ(f->EdtCodigo->text(), u"104"_s);
    EXPECT_EQ(f->edtQuantidade->text(), u"2,00"_s);
    EXPECT_EQ(f->edtPreco->text(), u"1,50"_s);
    // Delete removes the current row.
    f->DBGrid1->setCurrentCell(0, 0);
    f->DBGrid1->setFocus();
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->edtotEnt->text(), u"0,00"_s);

    // The code takes digits only; a taken quantity above the balance becomes 0.
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->EdtCodigo, Qt::Key_X);
    EXPECT_EQ(caixas.texts().last(), u"\nInforme somente números!"_s);
    EXPECT_EQ(f->EdtCodigo->text(), u"104"_s);
    caixas.answer(u"OK"_s);
    test::Redigitar(f->edtQuantidade, u"5000"_s);
    QTest::keyClick(f->edtQuantidade, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts().last(), u"Saldo insuficiente!"_s);
    EXPECT_EQ(f->edtQuantidade->text(), u"0"_s);
}

// The price cell of the list read as typed: a point without a comma is the
// decimal comma ("2.5" is two and a half, not 25); "1.234,5" groups.
TEST_P(CancelamentoScreenTest, PrecoDigitadoNaGradeDaTroca)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    linhaDaTroca(*f, u"Saída"_s, u"104"_s, u"2"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    const struct
    {
        const char *digitado, *preco, *total;
    } casos[] = {
        {"2.5", "2.5", "5,00"}, {"3,75", "3.75", "7,50"}, {"1.234,5", "1234.5", "2469,00"}, {"7", "7", "14,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        f->DBGrid1->setCurrentCell(0, 5);
        f->DBGrid1->item(0, 5)->setText(QString::fromLatin1(c.digitado));
        EXPECT_EQ(f->lista().linhas().first().preco, money(c.preco));
        EXPECT_EQ(f->edtotsai->text(), QString::fromLatin1(c.total));
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// "&Confirmar" when the recording fails: a header not written says so, a
// row not written gives the writer's message and then the row's; either
// way nothing is kept and the dialog stays open for another try.
TEST_P(CancelamentoScreenTest, FalhaAoGravarATroca)
{
    db().command(u"UPDATE T_VENDE SET SENHA = ?, ATIVOSN = 'S' WHERE CDVEN = 3"_s, {PasswordHash::hash(u"Ven#77"_s)});
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"1"_s);
    linhaDaTroca(*f, u"Saída"_s, u"104"_s, u"2"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    const qint64 vendas = countOf(u"SELECT COUNT(*) FROM T_VENDAS"_s);
    f->finalizar = [&](sales::Tf_FinalizaTroca &d) -> int {
        struct Falha
        {
            const char *tabela, *condicao;
            QString ultima;
            bool doGravador;
        };
        for (const Falha &x : {Falha{"T_VENDAS", "", u"Erro ao Gravar Venda!"_s, false},
                               Falha{"T_ITSVEN", "NEW.CDITEM_IV = 104", u"Erro ao Gravar Item da Troca!"_s, true}}) {
            SCOPED_TRACE(x.tabela);
            test::injectFailure(db(), QString::fromLatin1(x.tabela), u"INSERT"_s, QString::fromLatin1(x.condicao));
            caixas.clear();
            caixas.setDefaultAnswer(u"OK"_s);
            confirmarPeloVendedor(d);
            test::removeInjectedFailure(db(), QString::fromLatin1(x.tabela));
            const QStringList ditos = caixas.texts();
            EXPECT_EQ(ditos.size(), x.doGravador ? 3 : 2) << ditos.join(u" | "_s).toStdString();
            if (ditos.size() < 2)
                continue;
            EXPECT_EQ(ditos.last(), x.ultima);
            if (x.doGravador)
                EXPECT_NE(ditos.at(1), u"Erro ao Gravar Venda!"_s);
            EXPECT_NE(d.result(), int(QDialog::Accepted));
            EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_VENDAS"_s), vendas);
            EXPECT_EQ(balance(1, 104), money("1000"));
        }
        caixas.setDefaultAnswer(std::nullopt);
        confirmarPeloVendedor(d);
        return d.result();
    };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(f->result(), int(QDialog::Accepted)) << "the third try records";
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_VENDAS WHERE TROCREQ = 'S'"_s), 1);
    EXPECT_EQ(balance(1, 104), money("998"));
}

// The exchange screen's own controls: a product code that is no product is
// refused on leaving it, the label "EMP:" adds the row like "+", the cost
// shows 0,00 after a company is chosen, the conclusion's F4 caption, the
// hint of "Devolver todos", and the edit box entered painted apart.
TEST_P(CancelamentoScreenTest, ControlesDaTelaDeTroca)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->SpeedButton2->toolTip(), u"Devolver todos"_s);
    bool finalizar = false, custo = false;
    QLabel *emp = nullptr;
    for (QLabel *l : f->findChildren<QLabel *>()) {
        finalizar = finalizar || l->text() == u"Finalizar (F4)"_s;
        custo = custo || l->text() == u"Custo:"_s;
        if (l->text() == u"EMP:"_s)
            emp = l;
    }
    EXPECT_TRUE(finalizar);
    EXPECT_TRUE(custo);
    auto *lbcusto = f->findChild<QLabel *>(u"lbcusto"_s);
    ASSERT_NE(lbcusto, nullptr);
    lbcusto->setText(u"9,99"_s);
    f->cdemp->setFocus();
    test::Redigitar(f->cdemp, u"1"_s);
    QTest::keyClick(f->cdemp, Qt::Key_Return);
    EXPECT_EQ(lbcusto->text(), u"0,00"_s) << "a valid company resets the cost";

    // An unknown product is refused as the code is left, and the focus stays.
    caixas.answer(u"OK"_s);
    f->EdtCodigo->setFocus();
    test::Redigitar(f->EdtCodigo, u"9999"_s);
    QTest::keyClick(f->EdtCodigo, Qt::Key_Return);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"Item inválido!!!"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->EdtCodigo);
    EXPECT_TRUE(f->edtPreco->text().isEmpty() || f->edtPreco->text() == u"0,00"_s) << f->edtPreco->text().toStdString();

    // The label "EMP:" adds the row as "+" does.
    ASSERT_NE(emp, nullptr);
    f->tipo->setCurrentText(u"Entrada"_s);
    test::Redigitar(f->EdtCodigo, u"101"_s);
    QTest::keyClick(f->EdtCodigo, Qt::Key_Return);
    test::Redigitar(f->edtQuantidade, u"1"_s);
    QTest::mouseClick(emp, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"101"_s);

    // The box entered is painted in the active caption's colour, the others white.
    const QColor marcado = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    for (QLineEdit *e : {f->numdoc, f->edtQuantidade, f->desc_e}) {
        e->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(e->palette().color(QPalette::Base), marcado) << e->objectName().toStdString();
        for (QLineEdit *outra : {f->numdoc, f->cdemp, f->EdtCodigo, f->edtQuantidade, f->edtPreco, f->desc_e, f->desc_s})
            if (outra != e)
                EXPECT_EQ(outra->palette().color(QPalette::Base), QColor(Qt::white)) << outra->objectName().toStdString();
    }
}

// The two rights of the exchange, withheld and granted: returning to the
// warehouse a line of the source order left from, and a taken price below
// the product's minimum.
TEST_P(CancelamentoScreenTest, DireitosDaTroca)
{
    db().command(u"UPDATE T_EMP SET CEPEMP = '80000-000', NUMEMP = '10', REPLICASN = 'N' WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_EMP SET CEPEMP = '81000-000', NUMEMP = '77', REPLICASN = 'N' WHERE CDEMP <> 1"_s);
    db().command(u"UPDATE T_ITSVEN SET CDEMP_IV = 2 WHERE NRVEN_IV = ? AND CDITEM_IV = 101"_s, {nrven});
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 1.5 WHERE CDITEM = 104"_s);
    const auto depositos = [](sales::Tf_troca &f) {
        f.tipo->setCurrentText(u"Entrada"_s);
        f.EdtCodigo->setFocus();
        f.cdemp->setFocus();
        QApplication::processEvents();
        auto *m = qobject_cast<QStringListModel *>(f.cdemp->completer()->model());
        return m ? m->stringList() : QStringList{u"?"_s};
    };
    const auto levar = [](sales::Tf_troca &f, const QString &preco) {
        f.tipo->setCurrentText(u"Saída"_s);
        test::Redigitar(f.EdtCodigo, u"104"_s);
        QTest::keyClick(f.EdtCodigo, Qt::Key_Return);
        test::Redigitar(f.edtQuantidade, u"1"_s);
        test::Redigitar(f.edtPreco, preco);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        return f.lista().linhas().isEmpty() ? Currency() : f.lista().linhas().last().preco;
    };
    const struct
    {
        QStringList direitos, depositos;
        const char *preco, *caso;
    } casos[] = {
        {{u"Troca1"_s}, {u"1"_s}, "1.5", "neither right: the logged company only, the price up to the minimum"},
        {{u"Troca1"_s, u"TrocaDevolverpDepositonomesmolugar1"_s, u"Venderabaixodopreomnimo1"_s}, {u"1"_s, u"2"_s}, "1",
         "both rights: the source line's warehouse, the price as typed"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, c.direitos);
        const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
        ASSERT_NE(dono, nullptr);
        EXPECT_EQ(depositos(*dono), c.depositos);
        EXPECT_EQ(levar(*dono, u"1,00"_s), money(c.preco));
    }
}

// What the finalisation offers when it opens: the conditions with a name
// by name, the exchange-and-return payment type first when there is
// nothing to pay (and only then), and the default delivery kind.
TEST_P(CancelamentoScreenTest, PagamentoEEntregaAoAbrirAFinalizacao)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (9, 'PERMUTA / DEVOLUCAO', 'S')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (31, 'BOLETO 30'), (32, ''), (33, 'A VISTA')"_s);
    contexto.config.setField(u"CODPGSCOM", 9);
    const struct
    {
        const char *tipo, *codigo, *entregaPadrao;
        QString primeiroTipo;
        bool imediata;
        const char *caso;
    } casos[] = {
        {"Entrada", "101", "ENTREGAR", u"009-PERMUTA / DEVOLUCAO"_s, false, "more back than taken: the exchange type first"},
        {"Saída", "104", "IMEDIATA", u"002-CARTAO"_s, true, "something to pay: by description, immediate by default"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        contexto.config.setField(u"ENTREGAPADRAO", QString::fromLatin1(c.entregaPadrao));
        const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
        ASSERT_NE(dono, nullptr);
        linhaDaTroca(*dono, QString::fromUtf8(c.tipo), QString::fromLatin1(c.codigo), u"1"_s);
        ASSERT_EQ(dono->DBGrid1->rowCount(), 1);
        bool visto = false;
        dono->finalizar = [&](sales::Tf_FinalizaTroca &d) -> int {
            visto = true;
            QStringList condicoes, tipos;
            for (int i = 0; i < d.cbcond->count(); ++i)
                condicoes << d.cbcond->itemText(i);
            for (int i = 0; i < d.cbtipo->count(); ++i)
                tipos << d.cbtipo->itemText(i);
            EXPECT_EQ(condicoes, (QStringList{u"033-A VISTA"_s, u"031-BOLETO 30"_s}));
            EXPECT_EQ(d.cbcond->currentIndex(), 0);
            EXPECT_EQ(tipos.value(0), c.primeiroTipo);
            EXPECT_EQ(d.cbtipo->currentIndex(), 0);
            EXPECT_EQ(tipos.count(u"009-PERMUTA / DEVOLUCAO"_s), 1) << tipos.join(u" | "_s).toStdString();
            EXPECT_EQ(tipos.count(u"003-CHEQUE"_s), 0) << "an inactive type";
            EXPECT_EQ(d.rbImediata->isChecked(), c.imediata);
            EXPECT_EQ(d.rbEntregar->isChecked(), !c.imediata);
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(dono->BitBtn4, Qt::LeftButton);
        EXPECT_TRUE(visto);
    }
}

// After the recording, by the terminal's print mode: the 80-column voucher
// through the print dialog titled with the exchange's number, nothing in
// 40 columns or without "cfl.sys"; the delivery kind chosen goes into the
// header, its items and the voucher.
TEST_P(CancelamentoScreenTest, ImpressaoEEntregaDaTrocaGravada)
{
    db().command(u"UPDATE T_VENDE SET SENHA = ?, ATIVOSN = 'S' WHERE CDVEN = 3"_s, {PasswordHash::hash(u"Ven#77"_s)});
    test::ScopedHome home;
    const struct
    {
        const char *modo; // nullptr: no "cfl.sys"
        int entrega;      // 0 Entregar, 1 Imediata, 2 Vem Buscar
        const char *tpent, *entregar, *imediata, *texto;
        bool impresso;
    } casos[] = {
        {"MODO TEXTO 80 cols", 2, "V", "N", "N", "Vem Buscar", true},
        {"MODO TEXTO 40 cols", 1, "I", "N", "S", "Imediata", false},
        {nullptr, 0, "E", "S", "N", "Entregar", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        QFile::remove(VendrixHome::file(u"cfl.sys"_s));
        if (c.modo) {
            QFile cfl(VendrixHome::file(u"cfl.sys"_s));
            ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
            cfl.write(QString::fromLatin1(c.modo).toLatin1() + "\r\n");
        }
        dialogos.impressos.clear();
        dialogos.previas.clear();
        const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
        ASSERT_NE(dono, nullptr);
        linhaDaTroca(*dono, u"Saída"_s, u"104"_s, u"1"_s);
        dono->finalizar = [&](sales::Tf_FinalizaTroca &d) {
            QRadioButton *escolha[] = {d.rbEntregar, d.rbImediata, d.rbVemBuscar};
            escolha[c.entrega]->setChecked(true);
            confirmarPeloVendedor(d);
            return d.result();
        };
        QTest::mouseClick(dono->BitBtn4, Qt::LeftButton);
        ASSERT_EQ(dono->result(), int(QDialog::Accepted));
        const qint64 troca = countOf(u"SELECT MAX(NRVEN_V) FROM T_VENDAS WHERE TROCREQ = 'S'"_s);
        EXPECT_EQ(db().scalar(u"SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"_s, {troca}).toString(),
                  QString::fromLatin1(c.tpent));
        EXPECT_EQ(db().scalar(u"SELECT ENTREGAR FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {troca}).toString(),
                  QString::fromLatin1(c.entregar));
        EXPECT_EQ(db().scalar(u"SELECT ENTIMED_SN FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {troca}).toString(),
                  QString::fromLatin1(c.imediata));
        EXPECT_TRUE(dialogos.previas.isEmpty()) << "no graphic form";
        ASSERT_EQ(dialogos.impressos.size(), c.impresso ? 1 : 0);
        if (!c.impresso)
            continue;
        EXPECT_EQ(dialogos.impressos.first().second, u"Troca nr. "_s + QString::number(troca));
        const QString primeira = dialogos.impressos.first().first.value(0);
        EXPECT_TRUE(primeira.startsWith(u"\x0f\x0eTROCA NR: "_s + QString::number(troca).rightJustified(6, u'0') + u' '
                                        + QString::fromLatin1(c.texto) + u"     "_s))
            << primeira.toStdString();
    }
}

// "F2" in the code box looks a product up among the balances of the
// warehouse typed; with SNHTROC "S" an authorisation asked in the exchange
// mode lets the finalisation open, without taking in what the entry fields
// still hold; concluding cuts a taken row to the balance and says so whole.
TEST_P(CancelamentoScreenTest, PesquisaAutorizacaoESaldoAoConcluir)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    dialogos.resposta = u"105"_s;
    f->tipo->setCurrentText(u"Saída"_s);
    ASSERT_EQ(f->cdemp->text(), u"1"_s);
    f->EdtCodigo->setFocus();
    QTest::keyClick(f->EdtCodigo, Qt::Key_F2);
    ASSERT_FALSE(dialogos.consultas.isEmpty());
    const shell::PedidoDeConsulta &c = dialogos.consultas.last();
    EXPECT_EQ(c.tabela, u"t_itens"_s);
    EXPECT_EQ(c.titulos, (QStringList{u"Descrição"_s, u"Fabricante"_s, u"Saldo Local"_s, u"Código"_s, u"Codigo de Barras"_s}));
    EXPECT_EQ(c.campoRetorno, u"cditem"_s);
    EXPECT_TRUE(c.modoEmpresa);
    ASSERT_EQ(c.filtros.size(), 1);
    EXPECT_EQ(c.filtros.first().coluna, u"t_saldoit.cdemp"_s);
    EXPECT_EQ(c.filtros.first().valor.toLongLong(), 1);
    EXPECT_EQ(f->EdtCodigo->text(), u"105"_s);
    EXPECT_EQ(f->edtPreco->text(), u"2,00"_s) << "the list price";
    test::Redigitar(f->edtQuantidade, u"5"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);

    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, QTDE, ST) VALUES (105, 1, 1, 998, 'A')"_s);
    contexto.config.setField(u"SNHTROC", u"S"_s);
    dialogos.liberar = true;
    test::Redigitar(f->EdtCodigo, u"104"_s);
    const QString deitem = db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 105"_s).toString().trimmed();
    caixas.answer(u"OK"_s);
    int linhasNaFinalizacao = -1;
    f->finalizar = [&](sales::Tf_FinalizaTroca &) {
        linhasNaFinalizacao = int(f->lista().linhas().size());
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"3-Não Existe Saldo Disponível Para Este Item!\nCod.: 105 Desc.: "_s + deitem
                                           + u"\n\nQtde Solicitada: 5,00\n\nQtde Disponível: 2,00"_s);
    EXPECT_EQ(f->lista().linhas().first().qtde, money("2"));
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    const shell::PedidoDeLiberacao &p = dialogos.liberacoes.first();
    EXPECT_EQ(p.modo, 7);
    EXPECT_EQ(p.titulo, u"Autorização da Troca "_s);
    EXPECT_EQ(p.grupoInformado, u"Saldo Autorizado"_s);
    EXPECT_TRUE(p.esconderInformado);
    EXPECT_EQ(linhasNaFinalizacao, 1) << "the code still typed is not added";
}

// A row refused by "+" sends the typing back to the field it is about (a
// product not in the source order empties the entry first); quantity and
// price are shown as they will be read once left; a store that asks for
// requisitions and sees its distribution centre keeps the warehouse typed.
TEST_P(CancelamentoScreenTest, RecusasEFormatosDaEntradaDaTroca)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    const auto digitar = [&](const QString &tipo, const QString &codigo, const QString &qtde, const QString &preco) {
        f->tipo->setCurrentText(tipo);
        test::Redigitar(f->EdtCodigo, codigo);
        QTest::keyClick(f->EdtCodigo, Qt::Key_Return);
        test::Redigitar(f->edtQuantidade, qtde);
        QTest::keyClick(f->edtQuantidade, Qt::Key_Return);
        if (!preco.isEmpty())
            test::Redigitar(f->edtPreco, preco);
        QTest::keyClick(f->edtPreco, Qt::Key_Return);
    };
    digitar(u"Entrada"_s, u"101"_s, u"1.500,5"_s, u"8.5"_s);
    EXPECT_EQ(f->edtQuantidade->text(), u"1.500,50"_s) << "a point is a thousands mark";
    EXPECT_EQ(f->edtPreco->text(), u"85,00"_s);
    const struct
    {
        QString tipo, codigo, qtde, preco, mensagem;
        QWidget *foco;
        bool limpo;
    } casos[] = {
        {u"Entrada"_s, u"104"_s, u"1"_s, u"5"_s, u"o item precisa estar no pedido original informado!"_s, f->tipo,
         true},
        {u"Entrada"_s, u"101"_s, u"3"_s, QString(),
         u"A quantidade devolvida não pode ser maior do que o quantidade disponível para a devolução!"_s,
         f->edtQuantidade, false},
        {u"Entrada"_s, u"101"_s, u"1"_s, u"10,01"_s,
         u"O preço de devolução não pode ser maior do que o preço vendido no pedido anterior!"_s, f->edtPreco,
         false},
        {u"Saída"_s, u"104"_s, u"1"_s, u"0"_s, u"Informe o Preço do item!"_s, f->edtPreco, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        digitar(c.tipo, c.codigo, c.qtde, c.preco);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        ASSERT_FALSE(caixas.texts().isEmpty());
        EXPECT_EQ(caixas.texts().last(), c.mensagem);
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
        EXPECT_EQ(f->EdtCodigo->text().isEmpty(), c.limpo);
        EXPECT_EQ(f->edtQuantidade->text().isEmpty(), c.limpo);
        EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    }

    // The warehouse on (re)opening the source order.
    f->cdemp->setText(u"2"_s);
    f->numdoc->setFocus();
    f->tipo->setFocus();
    EXPECT_EQ(f->cdemp->text(), u"1"_s) << "the logged company";
    contexto.config.setField(u"REQVENDASN", u"S"_s);
    contexto.empresa.SetVERCD(u"S"_s);
    contexto.empresa.SetREPLICASN(u"N"_s);
    f->cdemp->setText(u"2"_s);
    f->numdoc->setFocus();
    f->tipo->setFocus();
    EXPECT_EQ(f->cdemp->text(), u"2"_s) << "requisitions with the distribution centre: kept";
}

// The totals row: each side's total without a thousands mark, a discount
// left blank is 0,00, one typed is shown as money and taken off its side.
TEST_P(CancelamentoScreenTest, TotaisDaTroca)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"2"_s);
    linhaDaTroca(*f, u"Saída"_s, u"104"_s, u"600"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->edtotEnt->text(), u"18,00"_s);
    EXPECT_EQ(f->edtotsai->text(), u"1200,00"_s);
    EXPECT_EQ(f->edTotDif->text(), u"1.182,00"_s);
    test::Redigitar(f->desc_s, u"100"_s);
    QTest::keyClick(f->desc_s, Qt::Key_Return);
    EXPECT_EQ(f->desc_s->text(), u"100,00"_s);
    test::Redigitar(f->desc_e, QString());
    QTest::keyClick(f->desc_e, Qt::Key_Return);
    EXPECT_EQ(f->desc_e->text(), u"0,00"_s);
    EXPECT_EQ(f->edTotDif->text(), u"1.082,00"_s) << "(1200 − 100) − (18 − 0)";
    test::Redigitar(f->desc_e, u"3"_s);
    QTest::keyClick(f->desc_e, Qt::Key_Return);
    EXPECT_EQ(f->edTotDif->text(), u"1.085,00"_s) << "(1200 − 100) − (18 − 3)";
}

// "&Concluir" adds the entry still typed as "+" does; a refusal there stops
// the conclusion, with the typing left as "+" leaves it.
TEST_P(CancelamentoScreenTest, EntradaPendenteRecusadaParaAConclusao)
{
    const struct
    {
        QString tipo, codigo, qtde, preco, mensagem;
        int linhas; // rows handed to the finalisation; 0: not opened
    } casos[] = {
        {u"Entrada"_s, u"104"_s, u"1"_s, u"5"_s, u"o item precisa estar no pedido original informado!"_s, 0},
        {u"Entrada"_s, u"101"_s, u"1"_s, u"10,01"_s,
         u"O preço de devolução não pode ser maior do que o preço vendido no pedido anterior!"_s, 0},
        {u"Saída"_s, u"104"_s, u"1"_s, QString(), QString(), 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE((c.tipo + u" "_s + c.codigo).toStdString());
        const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
        sales::Tf_troca *f = dono.get();
        ASSERT_NE(f, nullptr);
        linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"1"_s);
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        f->tipo->setCurrentText(c.tipo);
        test::Redigitar(f->EdtCodigo, c.codigo);
        QTest::keyClick(f->EdtCodigo, Qt::Key_Return);
        test::Redigitar(f->edtQuantidade, c.qtde);
        if (!c.preco.isEmpty())
            test::Redigitar(f->edtPreco, c.preco);
        int linhas = 0;
        f->finalizar = [&linhas, f](sales::Tf_FinalizaTroca &) {
            linhas = int(f->lista().linhas().size());
            return int(QDialog::Rejected);
        };
        const qsizetype ditos = caixas.texts().size();
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
        EXPECT_EQ(linhas, c.linhas);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(caixas.texts().size(), ditos) << caixas.texts().join(u" | "_s).toStdString();
        } else {
            ASSERT_GT(caixas.texts().size(), ditos);
            EXPECT_EQ(caixas.texts().last(), c.mensagem);
            EXPECT_EQ(f->DBGrid1->rowCount(), 1) << "the refused row is not added";
        }
        EXPECT_TRUE(f->isVisible());
    }
}

// A row of the list typed again with a returned price above its limit is
// refused, and the price box then offers that limit as money; a new row
// refused so keeps the price typed.
TEST_P(CancelamentoScreenTest, PrecoDaLinhaEditadaRecusadoVoltaAoLimite)
{
    db().command(u"UPDATE T_ITENS SET PRECO = 1234.5, PRECOMIN = 0 WHERE CDITEM = 104"_s);
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    // Without a source order the product's list price is the limit.
    test::Redigitar(f->numdoc, QString());
    f->tipo->setFocus();
    ASSERT_EQ(f->lista().pedido(), 0);
    const auto digitar = [&](const QString &codigo, const QString &preco) {
        f->tipo->setCurrentText(u"Entrada"_s);
        test::Redigitar(f->EdtCodigo, codigo);
        QTest::keyClick(f->EdtCodigo, Qt::Key_Return);
        test::Redigitar(f->edtQuantidade, u"1"_s);
        test::Redigitar(f->edtPreco, preco);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    };
    const QString recusa = u"O preço de devolução não pode ser maior do que o preço vendido no pedido anterior!"_s;
    digitar(u"104"_s, u"1300"_s);
    EXPECT_EQ(caixas.texts().last(), recusa);
    EXPECT_EQ(f->edtPreco->text(), u"1.300,00"_s) << "a new row keeps the price typed";
    digitar(u"104"_s, u"1000"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    digitar(u"104"_s, u"1300"_s);
    EXPECT_EQ(caixas.texts().last(), recusa);
    EXPECT_EQ(QApplication::focusWidget(), f->edtPreco);
    EXPECT_EQ(f->edtPreco->text(), u"1.234,50"_s) << "the row edited: its limit";
    EXPECT_EQ(f->lista().linhas().first().preco, money("1000")) << "the row as it was";
}

// In representation mode the conclusion does not cut a taken row to the
// stock; elsewhere it does.
TEST_P(CancelamentoScreenTest, RepresentacaoNaoConfereOSaldoAoConcluir)
{
    for (const bool representacao : {true, false}) {
        SCOPED_TRACE(representacao ? "representation" : "shop");
        contexto.sessao.RepreSN = representacao;
        db().command(u"DELETE FROM T_ITRESERV"_s);
        const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
        sales::Tf_troca *f = dono.get();
        ASSERT_NE(f, nullptr);
        linhaDaTroca(*f, u"Saída"_s, u"105"_s, u"5"_s);
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, QTDE, ST) VALUES (105, 1, 1, 998, 'A')"_s);
        Currency levada;
        f->finalizar = [&](sales::Tf_FinalizaTroca &) {
            levada = f->lista().linhas().first().qtde;
            return int(QDialog::Rejected);
        };
        const qsizetype ditos = caixas.texts().size();
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
        EXPECT_EQ(levada, representacao ? money("5") : money("2"));
        EXPECT_EQ(caixas.texts().size(), ditos + (representacao ? 0 : 1));
    }
}

// The product lookup from the "F2" button beside the code and from F2 in
// the list, each over the warehouse typed; the product chosen is entered.
TEST_P(CancelamentoScreenTest, PesquisaDoProdutoPeloBotaoEPelaLista)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    QPushButton *f2 = nullptr;
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->text() == u"F2"_s)
            f2 = b;
    ASSERT_NE(f2, nullptr) << "the code's \"F2\" button";
    EXPECT_EQ(f2->focusPolicy(), Qt::NoFocus);
    f->tipo->setCurrentText(u"Saída"_s);
    dialogos.resposta = u"105"_s;
    QTest::mouseClick(f2, Qt::LeftButton);
    ASSERT_EQ(dialogos.consultas.size(), 1);
    EXPECT_EQ(dialogos.consultas.last().tabela, u"t_itens"_s);
    EXPECT_EQ(dialogos.consultas.last().campoRetorno, u"cditem"_s);
    EXPECT_EQ(f->EdtCodigo->text(), u"105"_s);
    EXPECT_EQ(f->edtPreco->text(), u"2,00"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);

    dialogos.resposta = u"106"_s;
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(f->DBGrid1, Qt::Key_F2);
    ASSERT_EQ(dialogos.consultas.size(), 2);
    ASSERT_EQ(dialogos.consultas.last().filtros.size(), 1);
    EXPECT_EQ(dialogos.consultas.last().filtros.first().coluna, u"t_saldoit.cdemp"_s);
    EXPECT_EQ(f->EdtCodigo->text(), u"106"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->edtQuantidade);
}

// The theme on the exchange screen: its background, the bottom panel of
// totals and buttons in the secondary colour with white captions, and the
// lists' titles.
TEST_P(CancelamentoScreenTest, CoresDoTemaNaTelaDeTroca)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    contexto.estilo.SecondaryColor = QColor(65, 43, 21);
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(12, 34, 56));
    auto *rodape = f->findChild<QFrame *>(u"pnRodape"_s);
    ASSERT_NE(rodape, nullptr);
    EXPECT_EQ(rodape->palette().color(QPalette::Window), QColor(65, 43, 21));
    EXPECT_TRUE(rodape->isAncestorOf(f->edTotDif));
    EXPECT_TRUE(rodape->isAncestorOf(f->BitBtn4));
    EXPECT_FALSE(rodape->isAncestorOf(f->DBGrid1));
    for (QLabel *l : rodape->findChildren<QLabel *>())
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::white)) << l->text().toStdString();
    for (QTableWidget *g : {f->DBGrid1, f->DBGrid2})
        EXPECT_TRUE(g->property("vxTitleColor").value<QColor>().isValid()) << g->objectName().toStdString();
}

// The row just posted is the list's current row: "-" then takes out that
// row, whether it was added or typed again over an earlier one.
TEST_P(CancelamentoScreenTest, LinhaPostadaFicaCorrente)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"1"_s);
    linhaDaTroca(*f, u"Saída"_s, u"104"_s, u"2"_s);
    linhaDaTroca(*f, u"Saída"_s, u"105"_s, u"1"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_EQ(f->DBGrid1->currentRow(), 2);
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(1, 2)->text(), u"104"_s) << "the row just added went";
    // 104 typed again: its row is edited and made current.
    f->DBGrid1->setCurrentCell(0, 0);
    linhaDaTroca(*f, u"Saída"_s, u"104"_s, u"3"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"101"_s);
}

// Leaving the warehouse box: a code that is no company is told, the box
// takes the first warehouse again and keeps the focus; a company is kept
// and the cost shows 0,00.
TEST_P(CancelamentoScreenTest, DepositoDigitadoConferidoAoSair)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(countOf(u"SELECT COUNT(*) FROM T_EMP WHERE CDEMP = 2"_s), 1);
    ASSERT_EQ(countOf(u"SELECT COUNT(*) FROM T_EMP WHERE CDEMP = 77"_s), 0);
    f->lbcusto->setText(u"9,99"_s);
    f->cdemp->setFocus();
    test::Redigitar(f->cdemp, u"77"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->cdemp, Qt::Key_Return);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"Empresa/Depósito inválido!!!"_s);
    EXPECT_EQ(f->cdemp->text(), u"1"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->cdemp);
    EXPECT_EQ(f->lbcusto->text(), u"9,99"_s);
    const qsizetype ditos = caixas.texts().size();
    // The message box shown closes the list of warehouses offered.
    f->cdemp->completer()->popup()->hide();
    test::Redigitar(f->cdemp, u"2"_s);
    QTest::keyClick(f->cdemp, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().size(), ditos);
    EXPECT_EQ(f->cdemp->text(), u"2"_s);
    EXPECT_EQ(f->lbcusto->text(), u"0,00"_s);
}

// "Devolver todos" leaves the first row current and the typing in the list.
TEST_P(CancelamentoScreenTest, DevolverTodosFicaNaPrimeiraLinha)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    f->edtQuantidade->setFocus();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->DBGrid1);
}

// Enter on the second line of a product in the source order offers that
// line's price, and the row takes it.
TEST_P(CancelamentoScreenTest, LinhaEscolhidaNaListaDoPedido)
{
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                 "PRECPRA_IV, PERDES_IV, ST, MP) VALUES (?, 1, 1, 101, 1, 'PRODUTO 101', 1, 12, 0, 'S', 'N')"_s,
                 {nrven});
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    int linha = -1;
    for (int r = 0; r < f->DBGrid2->rowCount(); ++r)
        if (f->DBGrid2->item(r, 1)->text() == u"101"_s && f->DBGrid2->item(r, 4)->text() == u"12,00"_s)
            linha = r;
    ASSERT_GE(linha, 0);
    f->DBGrid2->setFocus();
    f->DBGrid2->setCurrentCell(linha, 2);
    QTest::keyClick(f->DBGrid2, Qt::Key_Return);
    EXPECT_EQ(f->edtPreco->text(), u"12,00"_s);
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->lista().linhas().first().preco, money("12"));
}

// "&Confirmar" refused before anything is written: the question declined,
// no customer, no seller (the typing goes to the seller), and the screen
// as it opens.
TEST_P(CancelamentoScreenTest, ConfirmacaoRecusadaEAberturaDaTroca)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    {
        auto *nova = qobject_cast<sales::Tf_troca *>(contexto.telas.criar(u"Tf_troca"_s, contexto, nullptr));
        ASSERT_NE(nova, nullptr);
        const std::unique_ptr<sales::Tf_troca> outra(nova);
        nova->show();
        QApplication::setActiveWindow(nova);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), nova->numdoc);
        EXPECT_EQ(nova->tipo->currentText(), u"Entrada"_s);
        for (QLineEdit *e : {nova->edtotEnt, nova->desc_e, nova->edtotsai, nova->desc_s, nova->edTotDif})
            EXPECT_EQ(e->text(), u"0,00"_s) << e->objectName().toStdString();
        for (QLineEdit *e : {nova->numdoc, nova->EdtCodigo, nova->edtQuantidade, nova->edtPreco})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    }
    QApplication::setActiveWindow(f);
    linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"1"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    const qint64 vendas = countOf(u"SELECT COUNT(*) FROM T_VENDAS"_s);
    f->finalizar = [&](sales::Tf_FinalizaTroca &d) -> int {
        d.show();
        QApplication::setActiveWindow(&d);
        const struct
        {
            QString cliente, vendedor, resposta;
            QStringList ditos;
            QWidget *foco;
        } casos[] = {
            {u"5"_s, u"3"_s, u"Não"_s, {u"\r*** Confirma Troca? ***"_s}, nullptr},
            {QString(), u"3"_s, u"Sim"_s, {u"\r*** Confirma Troca? ***"_s, u"Informar o cliente!"_s}, nullptr},
            {u"5"_s, QString(), u"Sim"_s, {u"\r*** Confirma Troca? ***"_s, u"Defina o vendedor!"_s}, d.cdven},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.ditos.last().toStdString());
            d.edcli->setText(c.cliente);
            d.cdven->setText(c.vendedor);
            caixas.clear();
            caixas.answer(c.resposta);
            caixas.setDefaultAnswer(u"OK"_s);
            d.BitBtn1Click();
            EXPECT_EQ(caixas.texts(), c.ditos);
            if (c.foco)
                EXPECT_EQ(QApplication::focusWidget(), c.foco);
            EXPECT_NE(d.result(), int(QDialog::Accepted));
            EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_VENDAS"_s), vendas);
        }
        caixas.setDefaultAnswer(std::nullopt);
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
}

// Down in the warehouse box drops its list: for a taken row, without the
// distribution centre, every company; for a returned one the same list as
// on entering; the first is taken.
TEST_P(CancelamentoScreenTest, ListaDosDepositosAbertaComSeta)
{
    db().command(u"UPDATE T_EMP SET CEPEMP = '80000-000', NUMEMP = '10', REPLICASN = 'N' WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_EMP SET CEPEMP = '81000-000', NUMEMP = '77', REPLICASN = 'N' WHERE CDEMP <> 1"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, CEPEMP, NUMEMP, REPLICASN) VALUES (7, '82000-000', '3', 'S')"_s);
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    QStringList todas;
    QSqlQuery q = db().exec(u"SELECT CDEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next())
        todas << q.value(0).toString();
    q.finish();
    ASSERT_TRUE(todas.contains(u"7"_s));
    const struct
    {
        QString tipo;
        QStringList lista;
    } casos[] = {{u"Saída"_s, todas}, {u"Entrada"_s, {u"1"_s}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        f->tipo->setCurrentText(c.tipo);
        f->EdtCodigo->setFocus();
        f->cdemp->setFocus();
        f->cdemp->setText(u"2"_s);
        QTest::keyClick(f->cdemp, Qt::Key_Down);
        auto *m = qobject_cast<QStringListModel *>(f->cdemp->completer()->model());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->stringList(), c.lista);
        EXPECT_EQ(f->cdemp->text(), u"1"_s);
        f->cdemp->completer()->popup()->hide();
    }
}

// The finalisation's observation: at most 80 characters, the count left
// beside "Máximo:", and a longer text told and cut to 80.
TEST_P(CancelamentoScreenTest, ObservacaoDaFinalizacao)
{
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    sales::Tf_FinalizaTroca d(contexto, *f);
    d.obs->setText(QString(30, u'A'));
    EXPECT_EQ(d.lbcont->text(), u"50"_s);
    caixas.answer(u"OK"_s);
    d.obs->setText(QString(79, u'B'));
    d.obs->setFocus();
    d.obs->end(false);
    QTest::keyClicks(d.obs, u"cd"_s);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"O tamanho máximo da observação foi atingido!"_s);
    EXPECT_EQ(d.obs->text(), QString(79, u'B') + u"C"_s);
    EXPECT_EQ(d.lbcont->text(), u"0"_s);
}

// The finalisation's seller password is shown as "#", and its captions.
TEST_P(CancelamentoScreenTest, SenhaEmCerquilhasNaFinalizacao)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (31, 'BOLETO 30'), (33, 'A VISTA')"_s);
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    sales::Tf_FinalizaTroca d(contexto, *f);
    EXPECT_EQ(d.edsenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.edsenha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, d.edsenha), int(u'#'));
    EXPECT_EQ(d.windowTitle(), u"Dados do Cliente"_s);
    QStringList rotulos;
    for (QLabel *l : d.findChildren<QLabel *>())
        rotulos << l->text();
    for (const QString &r : {u"Cliente"_s, u"OBS"_s, u"Máximo:"_s, u"Pagamento"_s, u"Tipo"_s, u"Vendedor"_s, u"Senha"_s,
                             u"Empresa Cad:"_s})
        EXPECT_TRUE(rotulos.contains(r)) << r.toStdString();
    // Space in the payment condition drops its list down.
    ASSERT_GT(d.cbcond->count(), 0);
    d.show();
    QApplication::setActiveWindow(&d);
    d.cbcond->setFocus();
    QTest::keyClick(d.cbcond, Qt::Key_Space);
    EXPECT_TRUE(d.cbcond->view()->isVisible());
    d.cbcond->hidePopup();
}

// The confirmation's seller check: the salted hash, an inactive seller
// refused, and the brake after repeated failures.
TEST_P(CancelamentoScreenTest, SenhaDoVendedorNaConfirmacao)
{
    db().command(u"UPDATE T_VENDE SET SENHA = ?, ATIVOSN = 'S' WHERE CDVEN = 3"_s, {PasswordHash::hash(u"Ven#77"_s)});
    db().command(u"UPDATE T_VENDE SET SENHA = ?, ATIVOSN = 'N' WHERE CDVEN = 4"_s, {PasswordHash::hash(u"Ven#77"_s)});
    ControleDeTentativas freio(m_clock);
    const sales::TF_SepaMnt::ConferirSenha conferir = sales::TF_SepaMnt::SenhaDoVendedor(db(), &freio);
    EXPECT_TRUE(conferir(3, u"Ven#77"_s));
    EXPECT_FALSE(conferir(3, u"VEN#77"_s));
    EXPECT_FALSE(conferir(4, u"Ven#77"_s)) << "an inactive seller";
    EXPECT_FALSE(conferir(3, u"errada"_s));
    EXPECT_FALSE(conferir(3, u"errada"_s)) << "the third failure in a row";
    EXPECT_THROW(conferir(3, u"Ven#77"_s), Error) << "the seller waits after repeated failures";
}

} // namespace

VX_DB_TEST_SUITE(CancelamentoScreenTest);

// The product lookup of the exchange lists the balances of the warehouse
// typed for the row, a warehouse other than the logged company's included:
// the product's balance there, not the logged company's.
TEST_P(CancelamentoScreenTest, PesquisaDoProdutoNoDepositoDaLinha)
{
    db().command(u"DELETE FROM T_SALDOIT WHERE CDEMP = 2 AND CDITEM IN (104, 105)"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 104, 1, 3), (2, 105, 1, 9)"_s);
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    f->tipo->setCurrentText(u"Saída"_s);
    const struct
    {
        const char *deposito;
        Currency saldo104, saldo105;
    } casos[] = {{"1", money("1000"), money("1000")}, {"2", money("3"), money("9")}};
    for (const auto &c : casos) {
        f->cdemp->setFocus();
        f->cdemp->completer()->popup()->hide();
        test::Redigitar(f->cdemp, QString::fromLatin1(c.deposito));
        QTest::keyClick(f->cdemp, Qt::Key_Return);
        ASSERT_EQ(f->cdemp->text(), QString::fromLatin1(c.deposito));
        dialogos.resposta = u"105"_s;
        f->SpeedButton1->click();
        ASSERT_FALSE(dialogos.consultas.isEmpty());
        // The search the lookup dialog runs for that request, as the logged company.
        shell::PesquisaDaConsulta busca(db(), dialogos.consultas.last(), 1);
        busca.Pesquisar(u"PRODUTO"_s);
        QMap<QString, Currency> saldos;
        for (int r = 0; r < busca.QuantidadeDeLinhas(); ++r) {
            EXPECT_EQ(busca.Valor(r, u"empsaldo"_s).toString(), QString::fromLatin1(c.deposito)) << c.deposito;
            saldos.insert(busca.Valor(r, u"cditem"_s).toString(), Currency::fromVariant(busca.Valor(r, u"Saldo"_s)));
        }
        EXPECT_EQ(saldos.value(u"104"_s), c.saldo104) << "warehouse " << c.deposito;
        EXPECT_EQ(saldos.value(u"105"_s), c.saldo105) << "warehouse " << c.deposito;
        EXPECT_EQ(f->EdtCodigo->text(), u"105"_s);
    }
}

// Two taken rows of 1,50 × 1,55 (2,325 each) typed on the screen: each row
// shows 2,33 and joins its side so, 4,66; with 0,66 off the exit side the
// difference is 4,00, and the recorded header, its rows' discount share and
// the dialog's payment types all start from 4,66 (not 4,65).
TEST_P(CancelamentoScreenTest, CentavosDeCadaLinhaNaTelaENaTrocaGravada)
{
    db().command(u"UPDATE T_VENDE SET SENHA = ?, ATIVOSN = 'S' WHERE CDVEN = 3"_s, {PasswordHash::hash(u"Ven#77"_s)});
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    for (const QString &codigo : {u"104"_s, u"105"_s}) {
        f->tipo->setCurrentText(u"Saída"_s);
        test::Redigitar(f->EdtCodigo, codigo);
        QTest::keyClick(f->EdtCodigo, Qt::Key_Return);
        test::Redigitar(f->edtQuantidade, u"1,5"_s);
        QTest::keyClick(f->edtQuantidade, Qt::Key_Return);
        test::Redigitar(f->edtPreco, u"1,55"_s);
        QTest::keyClick(f->edtPreco, Qt::Key_Return);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    }
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(f->DBGrid1->item(r, 6)->text(), u"2,33"_s) << r;
    EXPECT_EQ(f->edtotsai->text(), u"4,66"_s);
    EXPECT_EQ(f->edTotDif->text(), u"4,66"_s);
    test::Redigitar(f->desc_s, u"0,66"_s);
    QTest::keyClick(f->desc_s, Qt::Key_Return);
    EXPECT_EQ(f->edTotDif->text(), u"4,00"_s);
    f->finalizar = [this](sales::Tf_FinalizaTroca &d) {
        confirmarPeloVendedor(d);
        return d.result();
    };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(f->result(), int(QDialog::Accepted));
    const qint64 troca = countOf(u"SELECT MAX(NRVEN_V) FROM T_VENDAS WHERE TROCREQ = 'S'"_s);
    const QString cab = u"SELECT %1 FROM T_VENDAS WHERE NRVEN_V = ?"_s;
    EXPECT_EQ(moneyOf(cab.arg(u"TOTPRO_V"_s), {troca}), money("4.66"));
    EXPECT_EQ(moneyOf(cab.arg(u"VDESC_V"_s), {troca}), money("0.66"));
    EXPECT_EQ(moneyOf(cab.arg(u"TOTVEN_V"_s), {troca}), money("4")) << "4,65 − 0,66 would be 3,99";
    EXPECT_EQ(moneyOf(cab.arg(u"PDESC_V"_s), {troca}), money("14.1631")) << "0,66 of 4,66";
    // The rows keep what was typed, with the exit side's share of 4,66.
    const QString item = u"SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?"_s;
    for (int codigo : {104, 105}) {
        EXPECT_EQ(moneyOf(item.arg(u"QTDESOL_IV"_s), {troca, codigo}), money("1.5")) << codigo;
        EXPECT_EQ(moneyOf(item.arg(u"PRECPRA_IV"_s), {troca, codigo}), money("1.55")) << codigo;
        EXPECT_EQ(moneyOf(item.arg(u"PERDES_IV"_s), {troca, codigo}).roundedHalfAwayFromZero(2),
                  money("14.16"))
            << codigo << ": 14,19 of 4,65";
    }
}

// A session opened the day before dates the exchange's rows and stock
// movements on its login day, as the status bar shows it; the document
// date of the movements is today.
TEST_P(CancelamentoScreenTest, TrocaDatadaNoDiaDoLogin)
{
    db().command(u"UPDATE T_VENDE SET SENHA = ?, ATIVOSN = 'S' WHERE CDVEN = 3"_s, {PasswordHash::hash(u"Ven#77"_s)});
    const QDate hoje = m_clock.now().date(), login = hoje.addDays(-1);
    contexto.sessao.dataDeTrabalho = login;
    const std::unique_ptr<sales::Tf_troca> dono = abrirTroca();
    sales::Tf_troca *f = dono.get();
    ASSERT_NE(f, nullptr);
    linhaDaTroca(*f, u"Entrada"_s, u"101"_s, u"1"_s);
    linhaDaTroca(*f, u"Saída"_s, u"104"_s, u"2"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    f->finalizar = [this](sales::Tf_FinalizaTroca &d) {
        confirmarPeloVendedor(d);
        return d.result();
    };
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(f->result(), int(QDialog::Accepted));
    const qint64 troca = countOf(u"SELECT MAX(NRVEN_V) FROM T_VENDAS WHERE TROCREQ = 'S'"_s);
    for (int codigo : {101, 104}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(db().scalar(u"SELECT EMISVEN_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?"_s,
                              {troca, codigo})
                      .toDateTime(),
                  QDateTime(login, QTime(0, 0)));
        const QString mov = u"SELECT %1 FROM T_MOVEST WHERE ESPECIE = 'T' AND NUMDOC = ? AND CDITEM = ?"_s;
        EXPECT_EQ(db().scalar(mov.arg(u"DATA"_s), {troca, codigo}).toDateTime(), QDateTime(login, QTime(0, 0)));
        EXPECT_EQ(db().scalar(mov.arg(u"DATADOC"_s), {troca, codigo}).toDateTime().date(), hoje);
    }
}
