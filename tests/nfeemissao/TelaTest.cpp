#include "tests/dm/DmFixture.h"
#include "tests/nfeemissao/NotaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "fiscal/nfe/forms/DialogosDoItem.h"
#include "fiscal/nfe/forms/TF_CadCFOP.h"
#include "fiscal/nfe/forms/TF_Nfs.h"
#include "fiscal/nfe/forms/Tf_ImportaProdutos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The F2 lookup as a test answers it.
struct ConsultaDeTeste final : shell::IDialogosDoMenu
{
    explicit ConsultaDeTeste(ContextoDeTeste &c) : contexto(c) { contexto.dialogos = this; }
    ~ConsultaDeTeste() override { contexto.dialogos = nullptr; }
    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override
    {
        tabelas << p.tabela;
        return {resposta, {}};
    }
    bool Imprimir(const QStringList &, const QString &) override { return false; }
    shell::RespostaDaLiberacao LiberaDesconto(const shell::PedidoDeLiberacao &p) override
    {
        modosDeLiberacao << p.modo;
        return liberacao;
    }
    QWidget *Visualizar(const report::Document &, const QString &) override { return nullptr; }
    void MostrarGrafico(const shell::GraficoDemonstrativo &) override {}
    void EditarObservacaoDoPedido(int, int, const QString &, bool) override {}
    void ExportarDados(const QAbstractItemModel &, const QList<int> &) override {}
    void ParaExcel(const QTableView &) override {}
    ContextoDeTeste &contexto;
    QStringList tabelas;
    QString resposta;
    QList<int> modosDeLiberacao;
    shell::RespostaDaLiberacao liberacao;
};

class TelaDaNotaTest : public NotaTest
{
protected:
    void SetUp() override
    {
        NotaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ApontarArquivoDeConexao(info());
        contexto.dm.AutorizarConexaoPorLogin();
        contexto.dm.Conectar();
        contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        contexto.usuario.SetCDUSU(u"ADMIN"_s);
        contexto.habilitados.insert(nfe::TF_Nfs::ItemDoMenu());
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        NotaTest::TearDown();
    }
    // Types into an edit and leaves it, as the user does.
    static void digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        emit e->editingFinished();
    }
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioParado relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
    ContextoDeTeste contexto{relogio};
};

TEST_P(TelaDaNotaTest, EntradaDoMenuDesabilitadaEnquantoATelaEstaAberta)
{
    auto *tela = new nfe::TF_Nfs(contexto);
    EXPECT_FALSE(contexto.ItemHabilitado(nfe::TF_Nfs::ItemDoMenu()));
    delete tela;
    EXPECT_TRUE(contexto.ItemHabilitado(nfe::TF_Nfs::ItemDoMenu()));
}

TEST_P(TelaDaNotaTest, ClienteItensEDescontoPeloTeclado)
{
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.status->text(), u"NFe Versão 4.00 - Ambiente de Produção"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"0,00"_s);
    const int cliente = inserirCliente(u"SP"_s);
    digitar(tela.DBEdit4, QString::number(cliente));
    EXPECT_EQ(tela.stcli->text(), u"CLIENTE "_s + QString::number(cliente));
    EXPECT_EQ(tela.stcgc->text(), u"11.222.333/0001-81"_s);
    digitar(tela.DBEdit1, u"5102"_s);
    EXPECT_EQ(tela.lb_cfop->text(), u"VENDA 5102"_s);

    consulta.resposta = u"1"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    consulta.resposta = u"2"_s;
    tela.DBGrid1->setFocus();
    QTest::keyClick(tela.DBGrid1, Qt::Key_Plus);
    EXPECT_EQ(consulta.tabelas, (QStringList{u"t_itens"_s, u"t_itens"_s}));
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(tela.DBEdit21->text(), u"150,00"_s);

    // Quantity 2 typed into the first row's cell.
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::qtde));
    // Typing on the cell opens its editor with what was typed (F2 is the vehicle dialog).
    QTest::keyClicks(tela.DBGrid1, u"2"_s);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));
    EXPECT_EQ(qobject_cast<QLineEdit *>(editor)->text(), u"2"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.DBEdit21->text(), u"250,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"250,00"_s);

    digitar(tela.DBEdit22, u"25,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"225,00"_s);
    EXPECT_EQ(tela.regras().itens[0].vDesc, money("20,00"));
    EXPECT_EQ(tela.regras().itens[1].vDesc, money("5,00"));

    tela.DBComboBox2->setCurrentText(u"FOB"_s);
    digitar(tela.DBEdit15, u"10,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"235,00"_s);

    // "-" removes the current row.
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

TEST_P(TelaDaNotaTest, GradeSemCFOPPedeOCFOP)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    caixas.answer(u"OK"_s);
    tela.DBGrid1->setFocus();
    EXPECT_EQ(caixas.texts(), QStringList{u"Favor informar o CFOP!"_s});
}

TEST_P(TelaDaNotaTest, MaisDoConsumidorAbreOSeletorDeProdutos)
{
    const int consumidor = inserirCliente(u"SP"_s);
    contexto.config.SetCODCONS(consumidor);
    int abertos = 0;
    contexto.telas.registrar(u"Tf_ImportaProdutos"_s, [&abertos](shell::IContextoDoMenu &, QWidget *dono) {
        ++abertos;
        return new QWidget(dono);
    });
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.DBEdit4, QString::number(consumidor));
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(abertos, 1);
    EXPECT_TRUE(consulta.tabelas.isEmpty());
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
}

TEST_P(TelaDaNotaTest, MenosSemItensAvisa)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Lista de items da nota está vazia!"_s});
}

TEST_P(TelaDaNotaTest, TextosDoItemNaColunaDaDescricao)
{
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
    digitar(tela.DBEdit1, u"5102"_s);
    consulta.resposta = u"1"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    tela.regras().itens[0].infoAdic = u"lote 12"_s;
    tela.regras().itens[0].obs = u"fragil"_s;
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::deitem));
    EXPECT_FALSE(tela.Memo2->isHidden());
    EXPECT_EQ(tela.Memo2->toPlainText(), u"LOTE 12  FRAGIL"_s);
    tela.Memo2->setFocus();
    QTest::keyClick(tela.Memo2, Qt::Key_Escape);
    EXPECT_TRUE(tela.Memo2->isHidden());
}

TEST_P(TelaDaNotaTest, ClienteIncentivadoRecusadoReiniciaANota)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    caixas.answer(u"OK"_s);
    digitar(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s, {{u"INCENTIV"_s, u"S"_s}})));
    EXPECT_EQ(caixas.texts(), QStringList{nfe::RegrasDaNota::MensagemIncentivadoRecusado()});
    EXPECT_EQ(tela.regras().cab.cdcli, 0);
}

TEST_P(TelaDaNotaTest, ClassificacaoMostraOErroDoServico)
{
    StandInServer servidor;
    servidor.enqueue(StandInResponse::json(500, R"({"erro":"indisponivel"})"));
    qputenv("VENDRIX_CLASSIFICACAO_IBSCBS", servidor.url().toUtf8());
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    tela.temInternet = [] { return true; };
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
    digitar(tela.DBEdit1, u"5102"_s);
    consulta.resposta = u"1"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.Panel8, Qt::LeftButton);
    // The screen stays responsive while the request runs.
    EXPECT_TRUE(tela.classificando());
    QElapsedTimer relogioDaEspera;
    relogioDaEspera.start();
    while (tela.classificando() && relogioDaEspera.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(tela.classificando());
    qunsetenv("VENDRIX_CLASSIFICACAO_IBSCBS");
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_EQ(caixas.texts(), QStringList{uR"(ERRO_API: {"erro":"indisponivel"})"_s});
    EXPECT_EQ(servidor.requestCount(), 1);
}

TEST_P(TelaDaNotaTest, CadastroDeCFOPPeloTeclado)
{
    nfe::TF_CadCFOP tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.Edit1, u"5102"_s);
    EXPECT_EQ(tela.DBEdit2->text(), u"VENDA 5102"_s);
    digitar(tela.Edit1, u"5949"_s);
    EXPECT_TRUE(tela.DBEdit2->text().isEmpty());
    digitar(tela.DBEdit2, u"outras saidas"_s);
    EXPECT_EQ(tela.DBEdit2->text(), u"OUTRAS SAIDAS"_s);
    tela.DBEdit4->setFocus();
    QTest::keyClicks(tela.DBEdit4, u"xs"_s);
    // Only E and S get into the direction.
    EXPECT_EQ(tela.DBEdit4->text(), u"S"_s);
    QTest::mouseClick(tela.DBCheckBox5, Qt::LeftButton);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela.Button3, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"OUTRAS SAIDAS"_s);
    EXPECT_EQ(db().scalar(u"SELECT SEMPAGTO FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"S"_s);

    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, CFOP, TIPONF) VALUES (1, 1, '1', '5949', 'NFE')"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.Button2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Erro!, Existe movimento para este CFOP!"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '5949'"_s).toInt(), 1);
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
}

TEST_P(TelaDaNotaTest, DeclaracaoDeImportacaoChegaACadaItem)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"10"_s), linha(u"2"_s, u"20"_s), linha(u"3"_s, u"30"_s)};
    for (int k = 0; k < 3; ++k) {
        r.itens[std::size_t(k)].seq = 11 + k;
        r.itens[std::size_t(k)].cditem = 1 + k;
    }
    nfe::DeclaracoesDaNota memTab;
    TT_DI di;
    {
        nfe::TF_DeclaracaoDeImportacao d(contexto, di);
        d.show();
        QApplication::setActiveWindow(&d);
        digitar(d.edtNumero, u"di2026/1"_s);
        d.edtData->setFocus();
        d.edtData->home(false);
        QTest::keyClicks(d.edtData, u"02032026"_s);
        d.cbViaTransp->setCurrentText(u"tvMaritima"_s);
        ASSERT_TRUE(d.btnSalvarClick());
    }
    EXPECT_EQ(di.NDI(), u"DI2026/1"_s);
    EXPECT_EQ(di.DDI().date(), QDate(2026, 3, 2));
    EXPECT_FALSE(di.dDesemb().isValid());
    memTab.AplicarDeclaracao(di, r.itens, 1);
    ASSERT_EQ(memTab.linhas.size(), 3u);
    for (const auto &it : r.itens) {
        const auto doItem = memTab.DoItem(it);
        ASSERT_EQ(doItem.size(), 1u) << it.cditem;
        EXPECT_EQ(doItem.front()->tpViaTransp(), u"tvMaritima"_s);
    }
    // The same item and number again changes its row, adds none.
    di.SettpIntermedio(u"tiEncomenda"_s);
    memTab.AplicarDeclaracao(di, r.itens, 1);
    EXPECT_EQ(memTab.linhas.size(), 3u);
    EXPECT_EQ(memTab.DoItem(r.itens[1]).front()->tpIntermedio(), u"tiEncomenda"_s);
    {
        // Reopened: a blank clearance date stays blank; an unreadable one is refused.
        nfe::TF_DeclaracaoDeImportacao d(contexto, di);
        EXPECT_EQ(d.edtData->text(), u"02/03/2026"_s);
        EXPECT_EQ(d.edtDataDesemb->text(), u"//"_s);
        d.edtDataDesemb->setText(u"31/02/2026"_s);
        caixas.answer(u"OK"_s);
        EXPECT_FALSE(d.btnSalvarClick());
        EXPECT_EQ(caixas.texts().size(), 1);
    }
}

TEST_P(TelaDaNotaTest, DadosDoVeiculoGravadosNaLinha)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"50000"_s)};
    nfe::TF_DadosDoVeiculos d(r, 0);
    d.show();
    QApplication::setActiveWindow(&d);
    d.cbTipoOperacao->setCurrentIndex(1);
    digitar(d.edtChassi, u"9bwzzz377vt004251xx"_s);
    d.cbCodigoCor->setCurrentIndex(4);
    d.cbCondicoesVeiculo->setCurrentIndex(1);
    d.cbCondicaoVIN->setCurrentText(u"Normal"_s);
    d.cbTipoVeiculo->setCurrentIndex(6);
    d.edtTipoPintura->clear();
    digitar(d.edtPotencia, u"120,5"_s);
    ASSERT_TRUE(d.btnSalvarClick());
    const auto &v = r.itens[0].veiculo;
    EXPECT_EQ(v.tpOp, 1);
    EXPECT_EQ(v.chassi, u"9BWZZZ377VT004251"_s);
    EXPECT_EQ(v.cCor, 4);
    EXPECT_EQ(v.cCorDenatran, 4);
    EXPECT_EQ(v.vin, u"N"_s);
    EXPECT_EQ(v.tpVeic, 6);
    EXPECT_EQ(v.tpPint, 0);
    EXPECT_EQ(v.pot, money("120,5"));
    EXPECT_FALSE(r.EventosDeItensSuspensos());

    // A coded list left blank stops the save and leaves the row as it was.
    d.cbRestricao->setCurrentIndex(d.cbRestricao->count() - 1);
    digitar(d.edtChassi, u"OUTRO"_s);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(d.btnSalvarClick());
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione uma opção em \"Restrição:\"."_s});
    EXPECT_EQ(r.itens[0].veiculo.chassi, u"9BWZZZ377VT004251"_s);
    EXPECT_FALSE(r.EventosDeItensSuspensos());
}

class SeletorNaTelaTest : public TelaDaNotaTest
{
protected:
    void SetUp() override
    {
        TelaDaNotaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'MAIS DEZ', 10, 'A'), "
                     "(2, 'MENOS DEZ', 10, 'D')"_s);
        db().command(u"UPDATE T_ITENS SET PRECOMIN = 80 WHERE CDITEM = 1"_s);
        db().command(u"UPDATE T_ITENS SET PRECOMIN = 40 WHERE CDITEM = 2"_s);
    }
};

TEST_P(SeletorNaTelaTest, TabelaMaisDezPeloCodigoDigitado)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    EXPECT_EQ(picker.NomeTab->currentText(), u"001-MAIS DEZ"_s);
    digitar(picker.DBEdit1, u"1"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    // Shown but not applied until picked.
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("100"));
    picker.NomeTab->setCurrentIndex(0);
    emit picker.NomeTab->activated(0);
    const auto &l = picker.seletor().linhas[0];
    EXPECT_EQ(l.precven, preco("110"));
    EXPECT_EQ(l.precmin, preco("88"));
    EXPECT_EQ(l.precpra, preco("110"));
    EXPECT_EQ(picker.lbtotal->text(), u"110,00"_s);
    QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(regras().itens.size(), 1u);
    EXPECT_EQ(regras().itens[0].preco, preco("110"));
}

TEST_P(SeletorNaTelaTest, MenosDezComATecla2TomaOMinimo)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    picker.NomeTab->setCurrentIndex(1);
    emit picker.NomeTab->activated(1);
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"arru"_s);
    EXPECT_EQ(picker.DBEdit187->text(), u"ARRU"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    QTest::keyClick(picker.dbgven, Qt::Key_2);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("36"));
    EXPECT_FALSE(picker.modoDeBusca());
}

TEST_P(SeletorNaTelaTest, LinhaDeFiltroMalFormadaRecusada)
{
    db().command(u"INSERT INTO T_FILVEN (CDUSU, FILTRO) VALUES ('ADMIN', 'AND senha <> 0')"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    caixas.answer(u"OK"_s);
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"PAR"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().front().contains(u"AND senha <> 0"_s)) << caixas.texts().front().toStdString();
    EXPECT_FALSE(picker.modoDeBusca());
    EXPECT_TRUE(picker.seletor().linhas.empty());
}

TEST_P(TelaDaNotaTest, NovaNotaEObservacoesDeOitoLinhas)
{
    contexto.config.SetMODONFE(u"H"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.status->text(), u"NFe Versão 4.00 - Ambiente de Homologação"_s);
    EXPECT_EQ(tela.lb_cfop->text(), u"..."_s);
    // The company's city is not in the register: no emitter city code.
    EXPECT_TRUE(tela.cdmunemit.isEmpty());
    tela.memObsNota->setFocus();
    for (int i = 1; i <= 8; ++i) {
        QTest::keyClicks(tela.memObsNota, u"linha "_s + QString::number(i));
        QTest::keyClick(tela.memObsNota, Qt::Key_Return);
    }
    QTest::keyClicks(tela.memObsNota, u"nona"_s);
    EXPECT_EQ(tela.memObsNota->document()->blockCount(), 8);
    EXPECT_TRUE(tela.memObsNota->toPlainText().startsWith(u"LINHA 1\nLINHA 2"_s));
    EXPECT_FALSE(tela.memObsNota->toPlainText().contains(u"NONA"_s) && tela.memObsNota->document()->blockCount() > 8);
    tela.memObsNota->setPlainText(u"A\nB\nC\nD\nE\nF\nG\nH\nI"_s);
    EXPECT_EQ(tela.memObsNota->toPlainText(), u"A\nB\nC\nD\nE\nF\nG\nH"_s);
    tela.PrepararNovaNota();
    EXPECT_TRUE(tela.memObsNota->toPlainText().isEmpty());
    caixas.answer(u"OK"_s);
    EXPECT_EQ(tela.fncRetornoMotivoNfe(100), u"Motivo: 100 -> Autorizado o uso da NF-e"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Erro: 100"_s});
}

TEST_P(TelaDaNotaTest, BancoEmBrancoQuerDizerNenhumBanco)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL) VALUES ('237', 'BRADESCO', 'S', 'S'), "
                 "('341', 'ITAU', 'S', 'N')"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    // A blank entry first, then only the banks that issue boletos.
    ASSERT_EQ(tela.cbpor->count(), 2);
    EXPECT_TRUE(tela.cbpor->itemText(0).isEmpty());
    tela.cbpor->setCurrentIndex(1);
    emit tela.cbpor->activated(1);
    EXPECT_EQ(tela.cdpor, 237);
    EXPECT_EQ(tela.portador, u"237-BRADESCO"_s);
    tela.cbpor->setCurrentIndex(0);
    emit tela.cbpor->activated(0);
    EXPECT_EQ(tela.cdpor, 0);
    EXPECT_TRUE(tela.portador.isEmpty());
    EXPECT_EQ(tela.regras().banco.COD(), 0);
}

VX_DB_TEST_SUITE(SeletorNaTelaTest);
VX_DB_TEST_SUITE(TelaDaNotaTest);

} // namespace
} // namespace vx::test
