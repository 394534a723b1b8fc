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
#include "fiscal/nfe/forms/TF_CadCFOP.h"
#include "fiscal/nfe/forms/TF_Nfs.h"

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
    // Hooks itself into the context for its own lifetime and unhooks in the destructor, so the
    // context is not left with a dangling pointer. Declare it before the screen: locals are
    // destroyed in reverse order, and the screen then goes first.
    explicit ConsultaDeTeste(ContextoDeTeste &c) : contexto(c) { contexto.dialogos = this; }
    ~ConsultaDeTeste() override { contexto.dialogos = nullptr; }
    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override
    {
        // Keeps the table of each request, so a test can prove both that a lookup happened and
        // that none did.
        tabelas << p.tabela;
        return {resposta, {}};
    }
    bool Imprimir(const QStringList &, const QString &) override { return false; }
    shell::RespostaDaLiberacao LiberaDesconto(const shell::PedidoDeLiberacao &p) override
    {
        // Answers with whatever liberacao holds, which is the default-constructed reply unless a
        // test fills it.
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

// A fixed time, so that nothing taken from the clock varies between runs.
class RelogioDaNota final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 2), QTime(9, 30)); }
};

class TelaDaNotaTest : public NotaTest
{
protected:
    void SetUp() override
    {
        NotaTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp; without this
        // check the code below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The connection file has to be in place before Conectar.
        ApontarArquivoDeConexao(info());
        contexto.dm.AutorizarConexaoPorLogin();
        contexto.dm.Conectar();
        // Dereferences the result of Find, so company 1 must exist in the data the base prepares.
        contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        contexto.usuario.SetCDUSU(u"ADMIN"_s);
        // Starts with the menu entry enabled; otherwise the first test could not see the screen
        // disable it.
        contexto.habilitados.insert(nfe::TF_Nfs::ItemDoMenu());
    }
    // GoogleTest also calls this after a skipped SetUp, so it must cope with a connection that was
    // not set up. The connection settings are dropped before the base cleans up.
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
        // QLineEdit emits editingFinished itself when Tab takes the focus away. The explicit
        // signal covers the case where focus does not move, so a handler may run twice for one
        // entry and has to give the same result.
        emit e->editingFinished();
    }
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    // Declared before contexto, which is built from it: members are constructed in declaration
    // order and destroyed in reverse.
    RelogioDaNota relogio;
    ContextoDeTeste contexto{relogio};
};

// The screen is not shown here, so the constructor alone disables the entry and the destructor
// enables it again.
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
    // Inserted after the screen was built, so the customer has to be read when the code is typed.
    const int cliente = inserirCliente(u"SP"_s);
    digitar(tela.DBEdit4, QString::number(cliente));
    EXPECT_EQ(tela.stcli->text(), u"CLIENTE "_s + QString::number(cliente));
    EXPECT_EQ(tela.stcgc->text(), u"11.222.333/0001-81"_s);
    // The CFOP goes in before the grid gets focus, because an empty one brings up a message there.
    digitar(tela.DBEdit1, u"5102"_s);
    EXPECT_EQ(tela.lb_cfop->text(), u"VENDA 5102"_s);

    // The button and the "+" key take the same route: one lookup in t_itens each, and one row for
    // each code returned.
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
    QTest::keyClick(tela.DBGrid1, Qt::Key_F2);
    // F2 opens the cell editor and gives it the focus; it is fetched that way because the delegate
    // creates it on demand.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));
    qobject_cast<QLineEdit *>(editor)->selectAll();
    QTest::keyClicks(editor, u"2"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QCoreApplication::processEvents();
    // Going to quantity 2 in the first row adds 100,00 to the earlier 150,00.
    EXPECT_EQ(tela.DBEdit21->text(), u"250,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"250,00"_s);

    // The discount is shared out by row value: the rows are worth 200,00 and 50,00 of 250,00, so
    // 25,00 splits into 20,00 and 5,00. The shares add up to the amount typed, and the total drops
    // to 225,00.
    digitar(tela.DBEdit22, u"25,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"225,00"_s);
    EXPECT_EQ(tela.regras().itens[0].vDesc, money("20,00"));
    EXPECT_EQ(tela.regras().itens[1].vDesc, money("5,00"));

    // With FOB selected, the amount typed next is added to the total: 225,00 + 10,00 = 235,00.
    tela.DBComboBox2->setCurrentText(u"FOB"_s);
    digitar(tela.DBEdit15, u"10,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"235,00"_s);

    // "-" removes the current row.
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    // Covers the whole sequence: no step, the removal included, may open a message box.
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

TEST_P(TelaDaNotaTest, GradeSemCFOPPedeOCFOP)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    caixas.answer(u"OK"_s);
    // Giving the grid focus is the trigger, so the answer is queued first and no key is needed.
    tela.DBGrid1->setFocus();
    EXPECT_EQ(caixas.texts(), QStringList{u"Favor informar o CFOP!"_s});
}

// When the note's customer is the one configured as CODCONS, "+" opens the registered product
// selector in place of the lookup. The factory below only counts its calls and returns a bare
// widget, so no row is added.
TEST_P(TelaDaNotaTest, MaisDoConsumidorAbreOSeletorDeProdutos)
{
    const int consumidor = inserirCliente(u"SP"_s);
    contexto.config.SetCODCONS(consumidor);
    int abertos = 0;
    contexto.telas.registrar(u"Tf_ImportaProdutos"_s, [&abertos](shell::IContextoDoMenu &, QWidget *dono) {
        ++abertos;
        // The owner becomes the Qt parent and deletes the widget with itself.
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

// Removing from an empty grid has to end in a message and leave the screen usable.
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
    // Both texts are set before the cell becomes current, since moving to the description column
    // is what fills and shows the memo. They appear in capitals, joined by two spaces.
    tela.regras().itens[0].infoAdic = u"lote 12"_s;
    tela.regras().itens[0].obs = u"fragil"_s;
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::deitem));
    EXPECT_FALSE(tela.Memo2->isHidden());
    EXPECT_EQ(tela.Memo2->toPlainText(), u"LOTE 12  FRAGIL"_s);
    tela.Memo2->setFocus();
    QTest::keyClick(tela.Memo2, Qt::Key_Escape);
    EXPECT_TRUE(tela.Memo2->isHidden());
}

// The INCENTIV flag set to S makes the rules refuse the customer; once the box is answered, the
// customer code is back to 0.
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
    // The screen finds the service through this variable, and the second one names the CA file of
    // the test PKI. Both apply to the whole process, hence the removal at the end: later tests
    // would otherwise call a server that is gone.
    qputenv("VENDRIX_CLASSIFICACAO_IBSCBS", servidor.url().toUtf8());
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    // Replaces the connectivity check, so the test does not depend on a network.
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
    // Events must be pumped by hand, since the reply arrives through the event loop. The limit of
    // 10 seconds turns a request that hangs into a failed check and not an endless test.
    while (tela.classificando() && relogioDaEspera.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(tela.classificando());
    qunsetenv("VENDRIX_CLASSIFICACAO_IBSCBS");
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_EQ(caixas.texts(), QStringList{uR"(ERRO_API: {"erro":"indisponivel"})"_s});
    // One request in total: the error reply is shown as received, without a second try.
    EXPECT_EQ(servidor.requestCount(), 1);
}

TEST_P(TelaDaNotaTest, CadastroDeCFOPPeloTeclado)
{
    nfe::TF_CadCFOP tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.Edit1, u"5102"_s);
    EXPECT_EQ(tela.DBEdit2->text(), u"VENDA 5102"_s);
    // 5949 is not registered yet, so the description of 5102 must vanish and the form takes a new
    // record. The text typed next is turned into capitals.
    digitar(tela.Edit1, u"5949"_s);
    EXPECT_TRUE(tela.DBEdit2->text().isEmpty());
    digitar(tela.DBEdit2, u"outras saidas"_s);
    EXPECT_EQ(tela.DBEdit2->text(), u"OUTRAS SAIDAS"_s);
    tela.DBEdit4->setFocus();
    QTest::keyClicks(tela.DBEdit4, u"xs"_s);
    // Only E and S get into the direction.
    EXPECT_EQ(tela.DBEdit4->text(), u"S"_s);
    QTest::mouseClick(tela.DBCheckBox5, Qt::LeftButton);
    // Saving asks for confirmation; the queries then read the table itself, where the ticked box
    // is stored as S.
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela.Button3, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"OUTRAS SAIDAS"_s);
    EXPECT_EQ(db().scalar(u"SELECT SEMPAGTO FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"S"_s);

    // A note that uses 5949 must block its deletion. Two boxes follow, the confirmation and then
    // the refusal, so two answers are queued; the row stays in the table while the form is
    // cleared.
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, CFOP, TIPONF) VALUES (1, 1, '1', '5949', 'NFE')"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.Button2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Erro!, Existe movimento para este CFOP!"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '5949'"_s).toInt(), 1);
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
}

// TEST_P bodies run only for an instantiated suite, so a new parameterised fixture needs a line of
// its own here.
VX_DB_TEST_SUITE(TelaDaNotaTest);

} // namespace
} // namespace vx::test
