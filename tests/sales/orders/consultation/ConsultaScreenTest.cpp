#include "core/ui/TStyles.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/Servicos.h"
#include "core/dm/TDM.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/Clock.h"
#include "core/report/Renderer.h"
#include "core/util/Numbers.h"
#include "core/util/SystemInfo.h"
#include "sales/forms/DialogosDaComanda.h"
#include "sales/forms/DialogosDePagamentoDoPedido.h"
#include "sales/forms/ModeloDaConsultaDePedidos.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/Tf_ConsFaturamento.h"
#include "sales/forms/Tf_CadOCVeic.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/orders/consultation/ConsultaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"
#include "tests/sales/orders/printouts/PedidoDeTeste.h"
#include "tests/support/PrinterStandIn.h"
#include "core/util/VendrixHome.h"
#include "sales/orders/printouts/OrcamentoDeRepresentante.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QDialog>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QSqlQuery>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vx::sales;

namespace vx::test {
namespace {

class RelogioParado final : public Clock
{
public:
    explicit RelogioParado(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

// The code a quick filter reads from a row, as its box shows it.
QString codigo3De(const ModeloDaConsultaDePedidos &m, int linha, Tf_ConsFaturamento::FiltroRapido filtro)
{
    const QString coluna = filtro == Tf_ConsFaturamento::FiltroRapido::DoVendedor    ? u"cdven_v"_s
                           : filtro == Tf_ConsFaturamento::FiltroRapido::DaCondPagto ? u"cdfpg_v"_s
                                                                                     : u"cdtpg_v"_s;
    return QString::number(m.valor(linha, coluna).toLongLong()).rightJustified(3, u'0');
}

// The progress window's steps as the screen shows them.
struct ProgressoGravado final : IStatusProcessamento
{
    QStringList passos;
    void IniciarEtapa(const QString &etapa, const QString &mensagem) override { passos << etapa + u" | "_s + mensagem; }
    void FinalizarEtapa() override { passos << u"fim"_s; }
    qsizetype consultas() const { return passos.count(u"Consulta de faturamento | Carregando os dados da consulta... aguarde"_s); }
};

class ConsultaScreenTest : public ConsultaDbTest
{
protected:
    void SetUp() override
    {
        ConsultaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"ADMIN"_s);
        contexto.sessao.administrador = true;
        setupSalesScreens(contexto.telas);
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        ConsultaDbTest::TearDown();
    }

    Tf_ConsFaturamento &abrir()
    {
        QWidget *w = contexto.telas.criar(u"Tf_ConsFaturamento"_s, contexto, nullptr);
        auto *f = qobject_cast<Tf_ConsFaturamento *>(w);
        EXPECT_NE(f, nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        tela.reset(f);
        f->show();
        QApplication::setActiveWindow(f);
        return *f;
    }
    bool consultar(Tf_ConsFaturamento &f)
    {
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        return EsperarAte([&f] { return f.CarregamentoFinalizado(); });
    }
    // Every company from 1 January 2025 to 31 December 2026: all the
    // fixture's orders.
    bool consultarOsDoisAnos(Tf_ConsFaturamento &f)
    {
        f.cbemp->setCurrentIndex(0);
        Redigitar(f.ini, u"01012025"_s);
        Redigitar(f.fin, u"31122026"_s);
        return consultar(f);
    }
    // Order 1040 typed in and looked up: its one row listed.
    void consultarOPedido1040(Tf_ConsFaturamento &f)
    {
        Redigitar(f.ped, u"1040"_s);
        QTest::keyClick(f.ped, Qt::Key_Tab);
        ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
        ASSERT_EQ(f.modelo().rowCount(), 1);
    }
    // Pulls every page the grid would fetch as it scrolls.
    static void lerTudo(Tf_ConsFaturamento &f)
    {
        ModeloDaConsultaDePedidos &m = f.modelo();
        ASSERT_TRUE(EsperarAte([&m] {
            if (m.canFetchMore({}))
                m.fetchMore({});
            return !m.canFetchMore({}) && !m.carregando();
        })) << "the list was still reading its pages, " << m.rowCount() << " rows in";
    }
    // Orders 50000 to 50000 + this, of today: one row past the first page.
    static constexpr int PedidosAlemDaPagina = Tf_ConsFaturamento::TamanhoDaPagina + 30;
    // The i-th of them; the first (autocod 5000) the driver's and, in order
    // "Pedido" (newest number first), the last row.
    void inserirPedidoAlemDaPagina(int i)
    {
        db().command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, "
                     "CDVEN_V, CDTPG_V, CDFPG_V, TOTVEN_V, CODCONF_V, NRROM_V) "
                     "VALUES (?, ?, 1, 10, 1, 'A', ?, 1, 1, 1, 10, ?, 0)"_s,
                     {5000 + i, 50000 + i, QDateTime(hoje(), QTime(9, 0)),
                      i == 0 ? QVariant(7) : QVariant(QMetaType(QMetaType::Int))});
    }
    void inserirPedidosAlemDaPagina()
    {
        db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (7, 'ZECA', 'M', 'S')"_s);
        Transaction tx(db());
        for (int i = 0; i <= PedidosAlemDaPagina; ++i)
            inserirPedidoAlemDaPagina(i);
        tx.commit();
    }
    int linhaDoPedido(Tf_ConsFaturamento &f, int nrven)
    {
        for (int l = 0; l < f.modelo().rowCount(); ++l)
            if (f.modelo().valor(l, u"nrven_v"_s).toInt() == nrven)
                return l;
        return -1;
    }
    // The screen opened and every order of both companies consulted and read.
    Tf_ConsFaturamento &consultarTudo()
    {
        Tf_ConsFaturamento &f = abrir();
        f.cbemp->setCurrentIndex(0);
        Redigitar(f.ini, u"01012025"_s);
        Redigitar(f.fin, u"31122026"_s);
        EXPECT_TRUE(consultar(f)) << "the consultation was still loading";
        lerTudo(f);
        return f;
    }
    // The order's row made the current one.
    void selecionar(Tf_ConsFaturamento &f, int nrven)
    {
        const int l = linhaDoPedido(f, nrven);
        ASSERT_GE(l, 0) << nrven;
        f.DBGrid1->setCurrentIndex(f.modelo().index(l, 0));
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioParado relogio{QDateTime(hoje(), QTime(9, 0))};
    ContextoDeTeste contexto{relogio};
    std::unique_ptr<Tf_ConsFaturamento> tela;
};

TEST_P(ConsultaScreenTest, AbertaPeloRegistroConsultaEMostraAsFiguras)
{
    Tf_ConsFaturamento &f = abrir();
    EXPECT_EQ(f.windowTitle(), u"Consulta Geral de Pedidos"_s);
    EXPECT_EQ(f.ini->text(), u"10/03/2026"_s);
    EXPECT_EQ(f.cbemp->currentText(), u"1"_s);

    // The whole shop from June on, open orders only.
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, u"01062025"_s);
    Redigitar(f.fin, u"31122026"_s);
    f.st->setCurrentIndex(f.st->findText(u"A"_s));
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    lerTudo(f);
    Currency abe, entradas;
    int n = 0;
    for (const PedidoDoFixture &p : pedidos())
        if ((p.status == u"A"_s || p.status == u"B"_s) && p.emissao >= QDate(2025, 6, 1)) {
            ++n;
            if (p.vendedor != 2)
                abe += Arredonda(p.total, 2);
            entradas += p.entrada;
        }
    ASSERT_GT(n, 0);
    EXPECT_EQ(f.modelo().rowCount(), n);
    EXPECT_EQ(f.nrpeds->text(), QString::number(n));
    EXPECT_EQ(f.StaticText2->text(), (abe - entradas).toString(2, true));
    EXPECT_EQ(f.StaticText3->text(), u"0,00"_s);
    // The largest number first.
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0);
    for (int l = 1; l < f.modelo().rowCount(); ++l)
        EXPECT_GT(f.modelo().valor(l - 1, u"nrven_v"_s).toInt(), f.modelo().valor(l, u"nrven_v"_s).toInt());

    // Ticking an option runs it again: with the store salesperson counted.
    QTest::mouseClick(f.chkSomarVendedorLoja, Qt::LeftButton);
    VX_ESPERAR(f.CarregamentoFinalizado());
    Currency todos;
    for (const PedidoDoFixture &p : pedidos())
        if ((p.status == u"A"_s || p.status == u"B"_s) && p.emissao >= QDate(2025, 6, 1))
            todos += Arredonda(p.total, 2);
    EXPECT_EQ(f.StaticText2->text(), (todos - entradas).toString(2, true));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ConsultaScreenTest, CoresPorSituacaoTrocaELucro)
{
    Tf_ConsFaturamento &f = abrir();
    ASSERT_TRUE(consultarOsDoisAnos(f)) << "the consultation was still loading";
    lerTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), pedidos().size());
    for (const PedidoDoFixture &p : pedidos()) {
        const int l = linhaDoPedido(f, p.nrven);
        ASSERT_GE(l, 0) << p.nrven;
        const QModelIndex i = f.modelo().index(l, 3);
        const QColor cor = f.modelo().data(i, Qt::ForegroundRole).value<QBrush>().color();
        QColor esperada = p.status == u"E"_s ? QColor(Qt::blue) : QColor(Qt::black);
        if (p.lr.isNegative())
            esperada = Qt::red;
        if (p.status == u"C"_s)
            esperada = QColor(128, 128, 128);
        EXPECT_EQ(cor, esperada) << p.nrven;
        EXPECT_EQ(f.modelo().data(i, Qt::FontRole).value<QFont>().bold(), p.troca == u"S"_s) << p.nrven;
        EXPECT_EQ(f.modelo().data(i, Qt::BackgroundRole).value<QBrush>().color(),
                  l % 2 ? QColor(239, 239, 239) : QColor(Qt::white));
    }
}

TEST_P(ConsultaScreenTest, FiltroRapidoDoClienteEDataInvalida)
{
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, u"01012025"_s);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    lerTudo(f);
    // Order 1001 is the only one of this month; its customer is 11.
    const int linha = linhaDoPedido(f, 1001);
    ASSERT_GE(linha, 0);
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
    const int cliente = f.modelo().valor(linha, u"cdcli_v"_s).toInt();
    ASSERT_EQ(cliente, 11);
    f.AplicarFiltroRapido(Tf_ConsFaturamento::FiltroRapido::DoCliente);
    VX_ESPERAR(f.CarregamentoFinalizado());
    lerTudo(f);
    ASSERT_GT(f.modelo().rowCount(), 0);
    EXPECT_EQ(f.Edit1->text(), QString::number(cliente));
    // With no period and no number, a customer's orders start on the first
    // of the month.
    EXPECT_EQ(f.ini->text(), u"01/03/2026"_s);
    for (int l = 0; l < f.modelo().rowCount(); ++l)
        EXPECT_EQ(f.modelo().valor(l, u"cdcli_v"_s).toInt(), cliente);

    f.Edit1->clear();
    Redigitar(f.ini, u"31022026"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s});
    EXPECT_EQ(f.modelo().rowCount(), 0);
    EXPECT_EQ(f.nrpeds->text(), u"0"_s);
}

TEST_P(ConsultaScreenTest, ResumoPlanilhaEArquivoDoPedido)
{
    DialogosDeTeste dialogos(contexto);
    contexto.empresa.setField(u"CNPJEMP", u"12.345.678/0001-95"_s);
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, u"01012025"_s);
    Redigitar(f.fin, u"31122026"_s);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";

    f.chkRes->setFocus();
    QTest::keyClick(f.chkRes, Qt::Key_Space);
    ASSERT_TRUE(f.chkRes->isChecked());
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    EXPECT_EQ(dialogos.linhas.value(0), u"</zera>"_s);
    EXPECT_EQ(dialogos.linhas.value(4), u"<c>Período de:    01/01/2025  à  31/12/2026</c>"_s);

    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    VX_ESPERAR_IGUAL(dialogos.exportacoes, 1);
    EXPECT_EQ(f.modelo().rowCount(), pedidos().size());

    // The selected order's file, in the Vendrix home.
    const int linha = linhaDoPedido(f, 1040);
    ASSERT_GE(linha, 0);
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btngerar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Arquivo Gerado com Sucesso!"_s});
    const QStringList arquivos = QDir(home.path()).entryList({u"*.txt"_s}, QDir::Files);
    EXPECT_EQ(arquivos, QStringList{u"123456780001950000104000000001000002.txt"_s});
}

TEST_P(ConsultaScreenTest, ArquivoDoPedidoEscolhidoComESemPrecos)
{
    // Order 1005 is company 2's, for customer 11 of company 1, by
    // salesperson 3: each number the file name and the customer line read
    // differs from the others.
    contexto.empresa.setField(u"CNPJEMP", u"12.345.678/0001-95"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO) VALUES (12, 1, 'ARROZ TIPO 1', 9.9)"_s);
    db().command(u"UPDATE T_ITSVEN SET EMPITEM = 1 WHERE NRVEN_IV = 1005 AND EMPVEN = 2"_s);
    // Without the right the prices cannot be asked for.
    {
        Tf_ConsFaturamento &f = abrir();
        EXPECT_FALSE(f.CheckBox3->isEnabled());
        EXPECT_EQ(f.CheckBox3->toolTip(), u"Gerar com preços de Compra,Custo, Venda e Preço Mínimo"_s);
        QTest::keyClick(f.CheckBox3, Qt::Key_Space);
        EXPECT_FALSE(f.CheckBox3->isChecked());
        EXPECT_EQ(f.btngerar->text(), u"Gerar"_s);
    }
    contexto.habilitados << u"ExportarVendascomPreosOriginais1"_s;
    Tf_ConsFaturamento &f = abrir();
    ASSERT_TRUE(f.CheckBox3->isEnabled());
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, u"01012025"_s);
    Redigitar(f.fin, u"31122026"_s);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    const int linha = linhaDoPedido(f, 1005);
    ASSERT_GE(linha, 0);
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
    const QString nome = QDir(home.path()).filePath(u"123456780001950000100500000002000003.txt"_s);
    for (const auto &[comPrecos, comprimento] : {std::pair{true, 652}, std::pair{false, 592}}) {
        SCOPED_TRACE(comPrecos ? "com preços" : "sem preços");
        f.CheckBox3->setFocus();
        if (f.CheckBox3->isChecked() != comPrecos)
            QTest::keyClick(f.CheckBox3, Qt::Key_Space);
        ASSERT_EQ(f.CheckBox3->isChecked(), comPrecos);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f.btngerar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts().last(), u"Arquivo Gerado com Sucesso!"_s);
        QFile arquivo(nome);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome.toStdString();
        const QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(u"\r\n"_s);
        ASSERT_GE(linhas.size(), 2);
        EXPECT_EQ(linhas.first().left(19), u"001000011CLIENTE 11"_s);
        EXPECT_EQ(linhas.at(linhas.size() - 2).left(9), u"008000012"_s);
        EXPECT_EQ(linhas.at(linhas.size() - 2).size(), comprimento);
    }
}

TEST_P(ConsultaScreenTest, PosVendaPedeUmPedidoEGravaQuemAgendou)
{
    contexto.usuario.SetCDUSU(u"BIA"_s);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_EQ(f.modelo().rowCount(), 0);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn12, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você precisa escolher um pedido para agendar a Pós-Venda!"_s});
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_LIGCLI"_s).toInt(), 0);

    consultarOPedido1040(f);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn12, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Agendamento criado com sucesso!"_s);
    // The refusal in the program's message box, the success in the plain one.
    EXPECT_EQ(caixas.shown().first().kind, DialogRequest::Kind::Mensagem);
    EXPECT_EQ(caixas.last().kind, DialogRequest::Kind::Informacao);
    EXPECT_NE(caixas.last().title, u"Atenção!!!"_s);
    QSqlQuery q = db().exec(u"SELECT NRPED, EMPPED, USUARIO, HOSTNAME, HRAGEND FROM T_LIGCLI"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1040);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString(), u"BIA"_s);
    EXPECT_EQ(q.value(3).toString(), NomeDoComputador());
    EXPECT_EQ(q.value(4).toString(), u"09:00"_s);
    EXPECT_FALSE(q.next());
}

// "&Relatório" without "Res." over more orders than the grid's first page:
// the pages not read yet are read first, and the list ends with the last
// consulted order.
TEST_P(ConsultaScreenTest, RelatorioGeralLevaTodasAsPaginasDaConsulta)
{
    const int extras = Tf_ConsFaturamento::TamanhoDaPagina + 35;
    for (int k = 0; k < extras; ++k)
        db().command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, CDVEN_V, "
                     "CDTPG_V, CDFPG_V, TOTVEN_V, TOTPRO_V, VDESC_V, TPENT) VALUES (?, ?, 1, 10, 1, 'A', ?, 1, 1, 1, 2, 2, 0, 'E')"_s,
                     {5000 + k, 7000 + k, QDateTime(hoje(), QTime(8, 0))});
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C', TOTVEN_V = 3.5 WHERE NRVEN_V = 7000"_s);
    db().command(u"UPDATE T_VENDAS SET TPVEN_V = 'ORC' WHERE NRVEN_V = 7001"_s);
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, hoje().toString(u"ddMMyyyy"_s));
    Redigitar(f.fin, hoje().toString(u"ddMMyyyy"_s));
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    ASSERT_TRUE(f.modelo().canFetchMore({})) << "the first page holds only part of the consultation";
    ASSERT_FALSE(f.chkRes->isChecked());
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    VX_ESPERAR(!dialogos.paginas.isEmpty()) << "the report waited for the rest of the pages";
    QStringList textos;
    for (const auto &pagina : dialogos.visualizado.pages)
        textos << pagina.texts();
    EXPECT_EQ(f.modelo().rowCount(), extras) << "only these orders are of today";
    const QString dia = hoje().toString(u"dd/MM/yyyy"_s);
    EXPECT_EQ(f.StaticText4->text(), u"3,50"_s);
    for (const QString &cabecalho : {u"Empresa: "_s + f.cbemp->currentText(), u"Período de: "_s + dia + u" à "_s + dia,
                                     u"3,50"_s})
        EXPECT_TRUE(textos.contains(cabecalho)) << cabecalho.toStdString();
    for (int k = 0; k < extras; ++k)
        EXPECT_TRUE(textos.contains(QString::number(7000 + k))) << 7000 + k;
    // "TIP" is the order's type; its delivery kind ("E") is not printed.
    EXPECT_EQ(textos.count(u"ORC"_s), 1);
    EXPECT_FALSE(textos.contains(u"E"_s));
}

// The attendance chart of the whole consulted set: each rating's count
// under its own caption and colour, those nobody rated last; a salesperson
// chosen names the chart.
TEST_P(ConsultaScreenTest, GraficoDeAtendimentosPorNota)
{
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    double antes = 0;
    for (const shell::PontoDoGrafico &p : dialogos.graficos[0].pontos)
        antes += p.valor;
    EXPECT_EQ(dialogos.graficos[0].pontos.size(), 6);
    EXPECT_EQ(antes, 0.0) << "before any consultation";

    // One order rated "Ruim", two "Regular" and so on: a count of its own for
    // each rating, the other 25 orders not rated.
    db().command(u"UPDATE T_VENDAS SET AVALATD = CASE WHEN NRVEN_V = 1001 THEN 1 WHEN NRVEN_V <= 1003 THEN 2 "
                 "WHEN NRVEN_V <= 1006 THEN 3 WHEN NRVEN_V <= 1010 THEN 4 WHEN NRVEN_V <= 1015 THEN 5 ELSE NULL END"_s);
    const int contagem[6] = {25, 1, 2, 3, 4, 5};
    ASSERT_TRUE(consultarOsDoisAnos(f)) << "the consultation was still loading";
    ASSERT_EQ(f.modelo().rowCount(), pedidos().size());
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 2);
    const shell::GraficoDemonstrativo &g = dialogos.graficos[1];
    EXPECT_EQ(g.titulos, (QStringList{u"Gráfico Geral de Atendimentos "_s, u"Período de 01/01/2025 a 31/12/2026"_s}));
    EXPECT_EQ(g.tamanhoDaFonte, 14);
    const struct
    {
        QString rotulo;
        int nota;
        QColor cor;
    } esperados[] = {{u"Ruim"_s, 1, f.palette().color(QPalette::ToolTipBase)},
                     {u"Regular"_s, 2, QColor(0, 0, 0)},
                     {u"Bom"_s, 3, QColor(128, 0, 0)},
                     {u"Muito bom"_s, 4, QColor(0, 128, 0)},
                     {u"Excelente"_s, 5, QColor(128, 128, 0)},
                     {u"Não opinaram"_s, 0, QColor(0, 0, 128)}};
    ASSERT_EQ(g.pontos.size(), 6);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(esperados[k].rotulo.toStdString());
        EXPECT_EQ(g.pontos[k].rotulo, esperados[k].rotulo);
        EXPECT_EQ(g.pontos[k].valor, double(contagem[esperados[k].nota]));
        EXPECT_EQ(g.pontos[k].cor, esperados[k].cor);
    }

    f.cbven->addItem(u" 001 - carla "_s);
    f.cbven->setCurrentIndex(f.cbven->count() - 1);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 3);
    EXPECT_EQ(dialogos.graficos[2].titulos.value(0), u"Gráfico de Atendimentos: 001 - CARLA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "&Relatório" with "Res." ticked: the summary of the screen's own filters,
// here a salesperson over the whole year, of every company and then of
// company 1: each payment type's sum of that salesperson's sales, exchanges
// and cancelled orders left out.
TEST_P(ConsultaScreenTest, ResumoPelosFiltrosDaTela)
{
    db().command(u"UPDATE T_EMP SET DEEMP = 'MATRIZ MATERIAIS DE CONSTRUCAO LTDA' WHERE CDEMP = 1"_s);
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    Redigitar(f.ini, u"01012025"_s);
    Redigitar(f.fin, u"31122026"_s);
    f.cbven->addItem(u"001 - CARLA"_s);
    f.cbven->setCurrentIndex(f.cbven->count() - 1);
    f.chkRes->setChecked(true);
    for (const int empresa : {0, 1}) {
        SCOPED_TRACE(empresa);
        f.cbemp->setCurrentIndex(f.cbemp->findText(empresa ? QString::number(empresa) : QString()));
        ASSERT_EQ(f.cbemp->currentText().trimmed(), empresa ? QString::number(empresa) : QString());
        dialogos.linhas.clear();
        QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
        const QStringList linhas = dialogos.linhas;
        QStringList esperadas{u"<c>Período de:    01/01/2025  à  31/12/2026</c>"_s,
                              u"<c>Vendedor:"_s + QString(27, u' ') + u"CARLA</c>"_s};
        if (empresa)
            esperadas.prepend(u"<c>Empresa:   MATRIZ MATERIAIS DE CONSTRUCAO</c>"_s);
        EXPECT_EQ(linhas.mid(4, esperadas.size()), esperadas) << linhas.join(u'\n').toStdString();
        QMap<qint64, Currency> esperado;
        for (const PedidoDoFixture &p : pedidos())
            if ((!empresa || p.empresa == empresa) && p.vendedor == 1 && p.status != u"C"_s && p.troca != u"S"_s &&
                p.produtos > Currency())
                esperado[p.tipoPagto] += p.total;
        ASSERT_EQ(esperado.size(), empresa ? 1 : 2);
        QStringList tipos, porTipo;
        for (const QString &l : linhas)
            if (l.startsWith(u"<c>DINHEIRO "_s) || l.startsWith(u"<c>PERMUTA "_s))
                tipos << l.simplified();
        Currency geral;
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            porTipo << (it.key() == 1 ? u"<c>DINHEIRO "_s : u"<c>PERMUTA "_s) + it.value().toString(2, true) + u"</c>"_s;
            geral += it.value();
        }
        EXPECT_EQ(tipos, porTipo);
        EXPECT_TRUE(linhas.contains(u"<c>"_s + (u"Total Geral: R$ "_s + geral.toString(2, true)).rightJustified(65, u' ') +
                                    u"</c>"_s))
            << linhas.join(u'\n').toStdString();
    }
}

TEST_P(ConsultaScreenTest, PagamentosDoPedidoPorNumeroEEmpresa)
{
    // Order 1040 of company 1 (total 280,0050) took two payments; a payment
    // under the same number in company 2 belongs to another sale.
    db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU) VALUES (1, 77, 'ANA')"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, PARCELAS, DATA) VALUES "
                 "(1, 1040, 1, 2, 77, 100, 1, '2026-03-01 10:00:00'), (1, 1040, 1, 1, 77, 30.5, 3, "
                 "'2026-03-02 11:00:00'), (2, 1040, 2, 1, NULL, 999, 1, '2026-03-02 11:00:00')"_s);
    Tf_pagamentos dialogo(db());
    dialogo.Carregar(1040, 1, Currency::fromRaw(2800050));
    ASSERT_EQ(dialogo.DBGrid1->rowCount(), 2);
    EXPECT_EQ(dialogo.DBGrid1->item(0, 2)->text(), u"DINHEIRO"_s);
    EXPECT_EQ(dialogo.DBGrid1->item(0, 1)->text(), u"30,50"_s);
    EXPECT_EQ(dialogo.DBGrid1->item(0, 3)->text(), u"02/03/2026"_s);
    EXPECT_EQ(dialogo.DBGrid1->item(0, 4)->text(), u"ANA"_s);
    EXPECT_EQ(dialogo.lbTotalPago->text(), u"130,50"_s);
    EXPECT_EQ(dialogo.Devedor->text(), u"149,51"_s);

    // The detail: by payment type, with the instalments.
    QStringList detalhe;
    modais.expect([&detalhe](QWidget *w) {
        if (auto *d = qobject_cast<Tf_detpgvenda *>(w))
            for (int l = 0; l < d->DBGrid1->rowCount(); ++l)
                detalhe << d->DBGrid1->item(l, 0)->text() + u" "_s + d->DBGrid1->item(l, 1)->text() + u" "_s +
                               d->DBGrid1->item(l, 2)->text();
        w->close();
    });
    Tf_detpgvenda detpg(db());
    detpg.setWindowTitle(detpg.windowTitle() + u"1040"_s);
    detpg.Execute(1040, 1);
    EXPECT_EQ(detalhe, (QStringList{u"DINHEIRO 30,50 3"_s, u"PERMUTA 100,00 1"_s}));

    EXPECT_EQ(dialogo.DBGrid1->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
        << "the partial payments' grid in the program's style";

    Tf_pagamentos semPagamentos(db());
    semPagamentos.Carregar(1039, 2, Currency::fromInt(50));
    EXPECT_EQ(semPagamentos.lbTotalPago->text(), u"0,00"_s);
    EXPECT_EQ(semPagamentos.Devedor->text(), u"50,00"_s);

    // From the consultation: "Pagamentos" opens the dialog of the selected
    // order.
    Tf_ConsFaturamento &f = abrir();
    Redigitar(f.ped, u"1040"_s);
    QTest::keyClick(f.ped, Qt::Key_Tab); // leaving the number empties the period and the company
    EXPECT_EQ(f.cbemp->currentText(), QString());
    EXPECT_TRUE(f.BitBtn1->hasFocus());
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    ASSERT_EQ(f.modelo().rowCount(), 1);
    QString pago;
    modais.expect([&pago](QWidget *w) {
        auto *d = qobject_cast<Tf_pagamentos *>(w);
        if (d)
            pago = d->lbTotalPago->text();
        w->close();
    });
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(pago, u"130,50"_s);
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    QColor fundo;
    modais.expect([&pago, &fundo](QWidget *w) {
        pago = w->findChild<QLabel *>(u"Devedor"_s)->text();
        fundo = w->palette().color(QPalette::Window);
        w->close();
    });
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(pago, u"149,51"_s);
    EXPECT_EQ(fundo, contexto.EstiloAtual().BackgroundColor) << "the theme's background";

    // Space on an effective order paid two ways: the detail, captioned
    // with the order's number.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'E' WHERE NRVEN_V = 1040 AND CDEMP_V = 1"_s);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    ASSERT_EQ(f.modelo().rowCount(), 1);
    QString titulo;
    modais.expect([&titulo](QWidget *w) {
        titulo = w->windowTitle();
        w->close();
    });
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(titulo, u"Detalhamento Venda Nr.: 1040"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The actions on the selected order: Enter authorises a sale waiting for
// it once the supervisor passed, F4 tells why it was cancelled, F6 changes
// the referrer only with the right, the driver of an order on a load stays,
// "Agendar Pós-Venda" writes the call, the boleto screen is named when
// missing.
TEST_P(ConsultaScreenTest, FundoDoTemaNaTela)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    Tf_ConsFaturamento &f = abrir();
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(12, 34, 56));
    EXPECT_TRUE(f.autoFillBackground());
}

// "2ª &Via" by the reprint right: withheld, the button is locked and a click
// prints nothing; granted, the same click previews the order.
TEST_P(ConsultaScreenTest, SegundaViaPedeODireitoDeReimpressao)
{
    DialogosDeTeste dialogos(contexto);
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write(QString(u"MODO GRÁFICO"_s).toLatin1() + "\r\n");
    }
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "granted" : "withheld");
        if (direito)
            contexto.habilitados << u"ReimpressoManutenoPedidodeVenda1"_s;
        Tf_ConsFaturamento &f = abrir();
        EXPECT_EQ(f.BitBtn4->text(), u"2ª &Via"_s);
        EXPECT_EQ(f.BitBtn4->isEnabled(), direito);
        ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
        f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
        const qsizetype antes = caixas.opened().size();
        QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
        ASSERT_EQ(caixas.opened().size(), antes + (direito ? 1 : 0));
        if (!direito)
            continue;
        QProcess texto;
        texto.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened().last(), u"-"_s});
        ASSERT_TRUE(texto.waitForFinished(30000));
        const QString pdf = QString::fromUtf8(texto.readAllStandardOutput());
        EXPECT_TRUE(pdf.contains(u"001040"_s)) << pdf.toStdString();
        EXPECT_EQ(pdf.count(u"RE-IMPRESSÃO !.."_s), 1) << pdf.toStdString();
    }
}

TEST_P(ConsultaScreenTest, SegundaViaGraficaSegueOModoDoTerminal)
{
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    const int empresa = f.modelo().valor(0, u"cdemp_v"_s).toInt();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    f.BitBtn4->setEnabled(true);
    EXPECT_EQ(f.chkImpOs->toolTip(), u"Ordem de serviço"_s);
    const auto modo = [](const QString &primeiraLinha) {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write(primeiraLinha.toLatin1() + "\r\n");
    };
    // Each click: the text of the file opened in the viewer, or nothing.
    const auto reimprimir = [&]() -> QString {
        const qsizetype antes = caixas.opened().size();
        QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
        if (caixas.opened().size() == antes)
            return {};
        EXPECT_EQ(caixas.opened().last(), VendrixHome::file(u"Relatorio.pdf"_s));
        QProcess texto;
        texto.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened().last(), u"-"_s});
        EXPECT_TRUE(texto.waitForFinished(30000));
        return QString::fromUtf8(texto.readAllStandardOutput());
    };
    modo(u"MODO GRÁFICO"_s);
    QString pdf = reimprimir();
    EXPECT_TRUE(pdf.contains(u"Pedido Nº"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"001040"_s));
    EXPECT_EQ(pdf.count(u"RE-IMPRESSÃO !.."_s), 1);
    f.chkImpOs->setChecked(true);
    pdf = reimprimir();
    EXPECT_TRUE(pdf.contains(u"PAGAMENTO DA ORDEM DE SERVIÇO DE N.: 1040"_s)) << pdf.toStdString();
    EXPECT_EQ(pdf.count(u"Recebemos de :"_s), 2) << "the service order comes out twice";
    modo(u"MODO GRÁFICO 2 COLUNAS"_s);
    pdf = reimprimir();
    EXPECT_EQ(pdf.count(u"RE-IMPRESSÃO !.."_s), 2) << pdf.toStdString();
    modo(u"MODO GRÁFICO A4"_s);
    EXPECT_TRUE(reimprimir().isEmpty()) << "another graphic mode prints nothing";

    // An exchange: the graphic form as second copy, or the text voucher.
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = 1040"_s);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    modo(u"MODO GRÁFICO"_s);
    const qsizetype previas = dialogos.paginas.size();
    EXPECT_TRUE(reimprimir().isEmpty()) << "the exchange note goes to the report preview";
    ASSERT_EQ(dialogos.paginas.size(), previas + 1);
    {
        QProcess texto;
        texto.start(u"pdftotext"_s, {u"-layout"_s,
                                     test::writeArtifact(u"consultation"_s, u"troca-segunda-via.pdf"_s,
                                                         report::pdfBytes(dialogos.visualizado)),
                                     u"-"_s});
        ASSERT_TRUE(texto.waitForFinished(30000));
        pdf = QString::fromUtf8(texto.readAllStandardOutput());
    }
    EXPECT_TRUE(pdf.contains(u"TROCA DE PRODUTOS"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"NRº.: 1040"_s));
    EXPECT_TRUE(pdf.contains(u"TOTAL TROCA R$:"_s));
    EXPECT_TRUE(pdf.contains(u"SEGUNDA VIA"_s)) << "the reprint is the second copy";
    modo(u"MODO TEXTO 80 cols"_s);
    EXPECT_TRUE(reimprimir().isEmpty());
    EXPECT_EQ(dialogos.segundasVias, QStringList{u"Troca 1040/%1"_s.arg(empresa)});
}

TEST_P(ConsultaScreenTest, AcoesNoPedidoSelecionado)
{
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'E', PEDAUTSN = 'N', MOTIVOCANC = 'CLIENTE DESISTIU', NRROM_V = 7, "
                 "INDICPOR = 0, CODCONF_V = NULL WHERE NRVEN_V = 1040"_s);
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    const int empresa = f.modelo().valor(0, u"cdemp_v"_s).toInt();
    const auto daVenda = [&](const char *coluna) {
        return db().scalar(u"SELECT %1 FROM T_VENDAS WHERE NRVEN_V = 1040 AND CDEMP_V = ?"_s.arg(QString::fromLatin1(coluna)),
                           {empresa});
    };
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));

    // Refused, then passed.
    dialogos.liberacao.ok = false;
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    EXPECT_EQ(dialogos.liberacoes[0].modo, 5);
    EXPECT_EQ(dialogos.liberacoes[0].titulo, u"Autorização de Venda "_s);
    EXPECT_TRUE(dialogos.liberacoes[0].esconderInformado) << "the group box and the balance button hidden";
    EXPECT_TRUE(dialogos.liberacoes[0].grupoInformado.trimmed().isEmpty());
    EXPECT_TRUE(dialogos.liberacoes[0].textoInformado.trimmed().isEmpty());
    EXPECT_FALSE(dialogos.liberacoes[0].verSaldos);
    EXPECT_EQ(dialogos.liberacoes[0].larguraDosCampos, 180);
    EXPECT_EQ(daVenda("PEDAUTSN").toString(), u"N"_s);
    dialogos.liberacao.ok = true;
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(daVenda("PEDAUTSN").toString(), u"S"_s);
    VX_ESPERAR(f.CarregamentoFinalizado()) << "consulted again";
    ASSERT_EQ(f.modelo().rowCount(), 1);
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(dialogos.liberacoes.size(), 2) << "an authorised sale asks nothing";

    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F4);
    EXPECT_EQ(caixas.texts().last(), u"CLIENTE DESISTIU"_s);

    // The attendance chart of the consulted set: six points, the ratings
    // then the orders nobody rated.
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    const shell::GraficoDemonstrativo &g = dialogos.graficos[0];
    ASSERT_EQ(g.pontos.size(), 6);
    EXPECT_EQ(g.pontos[0].rotulo, u"Ruim"_s);
    EXPECT_EQ(g.pontos[5].rotulo, u"Não opinaram"_s);
    double soma = 0;
    for (const shell::PontoDoGrafico &p : g.pontos)
        soma += p.valor;
    EXPECT_EQ(soma, 1.0) << "one order consulted";
    EXPECT_EQ(g.titulos.value(0), u"Gráfico Geral de Atendimentos "_s);

    // The real profit for the administrator: the fixture's orders have no
    // billed lines.
    QTest::mouseClick(f.StLucroReal, Qt::LeftButton);
    EXPECT_EQ(f.StLucroReal->text(), u"0,00"_s);
    EXPECT_EQ(f.Label19->text(), u"LR 0,00%"_s) << "the store salesperson's order counts in no total";

    // "&Relatório" without "Res.": the list report of what was consulted.
    ASSERT_FALSE(f.chkRes->isChecked());
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_TRUE(dialogos.impressoes.isEmpty());

    // F6: nothing without the right; with it, the referrer chosen.
    dialogos.resposta = u"4"_s;
    QTest::keyClick(f.DBGrid1, Qt::Key_F6);
    EXPECT_TRUE(dialogos.consultas.isEmpty());
    contexto.habilitados << u"ConsultadePedidosAlteraroindicadordavenda1"_s;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F6);
    ASSERT_EQ(dialogos.consultas, QStringList{u"t_cadindic"_s});
    EXPECT_EQ(daVenda("INDICPOR").toInt(), 4);
    EXPECT_EQ(caixas.texts().last(), u"Concluído!"_s);

    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btnMotorista, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Você não pode alterar o motorista de um pedido que já está num romaneio!"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btnRomaneio, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Primeiro defina o motoboy!"_s);

    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn12, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Agendamento criado com sucesso!"_s);
    EXPECT_EQ(db().scalar(u"SELECT SISTEMA FROM T_LIGCLI WHERE NRPED = 1040 AND EMPPED = ?"_s, {empresa}).toString(),
              u"Vendas"_s);

    contexto.habilitados << u"OutrosImprimirBoletoBancario1"_s;
    caixas.answer(u"OK"_s);
    f.BitBtn5->setEnabled(true);
    QTest::mouseClick(f.BitBtn5, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"A emissão de boletos não faz parte desta versão do Vendrix. Os títulos continuam registrados em Contas a Receber."_s);

    // "2ª &Via" on a terminal without a graphic print mode: the text
    // reprint of the main form (not installed in this test).
    EXPECT_FALSE(f.BitBtn4->isEnabled()) << "without the reprint right";
    EXPECT_FALSE(f.BitBtn8->isVisibleTo(&f)) << "without the separation reprint right";
    f.BitBtn4->setEnabled(true);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().last().contains(u"Segunda Via de Pedido"_s)) << caixas.texts().last().toStdString();

    // A representative company reprints the order as its "PRÉ-VENDA" page: a
    // works code that is not a number is told and prints nothing; then the
    // A4 page opens in the viewer with the lines of status "S" only.
    db().command(u"UPDATE T_EMP SET REPRESN = 'S' WHERE CDEMP = ?"_s, {empresa});
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 2, PRZENT_V = ? WHERE NRVEN_V = 1040"_s,
                 {QDateTime(hoje().addDays(10), QTime(0, 0))});
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (2, 30, 100, 1)"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, QTEMBITEM) VALUES (12, ?, 'ARROZ TIPO 1', 4), "
                 "(13, ?, 'FEIJAO DEVOLVIDO', 1)"_s, {empresa, empresa});
    db().command(u"UPDATE T_ITSVEN SET EMPITEM = ?, QTDESOL_IV = 5, PRECPRA_IV = 7 WHERE NRVEN_IV = 1040"_s, {empresa});
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, PRECPRA_IV, ST) "
                 "VALUES (1040, ?, 13, ?, 'FEIJAO DEVOLVIDO', 1, 9, 'E')"_s, {empresa, empresa});
    const qsizetype abertos = caixas.opened().size();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().last().contains(u"da obra \"OB1\""_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(caixas.opened().size(), abertos);
    db().command(u"UPDATE T_VENDAS SET CDOBRA = NULL WHERE NRVEN_V = 1040"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    ASSERT_EQ(caixas.opened().size(), abertos + 1);
    EXPECT_EQ(caixas.opened().last(), VendrixHome::file(u"Relatorio.pdf"_s));
    QProcess texto;
    texto.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened().last(), u"-"_s});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString pagina = QString::fromUtf8(texto.readAllStandardOutput());
    for (const QString &esperado : {u"PRÉ-VENDA Nº"_s, u"001040"_s, u"ARROZ TIPO 1"_s, u"35,00"_s, u"30 DIAS"_s,
                                    hoje().addDays(30 - 9 * 40 + 8).toString(u"dd/MM/yyyy"_s)})
        EXPECT_TRUE(pagina.contains(esperado)) << esperado.toStdString() << "\n" << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(u"FEIJAO DEVOLVIDO"_s)) << pagina.toStdString();
    // Two boxes of four for five units; due by delivery when asked.
    const impressos::DadosDoOrcamentoDeRepresentante porEntrega =
        impressos::LerPedidoDeRepresentante(db(), 1040, empresa, true);
    ASSERT_EQ(porEntrega.linhas.size(), 1);
    EXPECT_EQ(porEntrega.caixas, 2);
    ASSERT_EQ(porEntrega.vencimentos.size(), 1);
    EXPECT_EQ(porEntrega.vencimentos.first().data, hoje().addDays(40));
    db().command(u"UPDATE T_EMP SET REPRESN = 'N' WHERE CDEMP = ?"_s, {empresa});

    caixas.answer(u"Não"_s);
    f.BitBtn8Click();
    EXPECT_EQ(caixas.texts().last(), u"Imprimir separação do pedido selecionado?"_s);

    // "Gerar Nota Fiscal": the issuing routine's refusal reaches the user.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = 1040"_s);
    caixas.answer(u"OK"_s);
    const int antes = int(caixas.texts().size());
    f.miGerarNotaFiscalPedido->trigger();
    VX_ESPERAR(caixas.texts().size() > antes) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.texts().last(), u"Nao e permitido emitir ou enviar nota para pedido cancelado."_s);
    EXPECT_TRUE(f.miGerarNotaFiscalPedido->isEnabled());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Imprimir separação do pedido selecionado?" answered "Sim" prints the
// order's separation and the requisition of the location that supplies its
// other line by the main form's own routes: the data module's receipt-printer
// routine (the devices' printer of the terminal's settings, here a network
// printer stand-in) in the 40-column and graphic modes, the raw port in the
// 80-column mode. No paper ends as a printer failure.
TEST_P(ConsultaScreenTest, TheSelectedOrdersPickingPapersReachTheirPrintersInEveryMode)
{
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    const int empresa = f.modelo().valor(0, u"cdemp_v"_s).toInt();
    const int outra = empresa == 1 ? 2 : 1;
    db().command(u"UPDATE T_EMP SET APELIDO = 'DEPOSITO' WHERE CDEMP = ?"_s, {outra});
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM) VALUES (12, ?, 'ARROZ TIPO 1'), (14, ?, 'FEIJAO PRETO')"_s,
                 {empresa, empresa});
    db().command(u"UPDATE T_ITSVEN SET CDEMP_IV = ?, EMPITEM = ?, DEITEM_IV = 'ARROZ TIPO 1' WHERE NRVEN_IV = 1040"_s,
                 {empresa, empresa});
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                 "PRECPRA_IV, UNDITEM_IV, ST) VALUES (1040, ?, ?, 14, ?, 'FEIJAO PRETO', 3, 8, 'KG', 'S')"_s,
                 {empresa, outra, empresa});
    db().command(u"UPDATE T_VENDAS SET TPENT = 'E' WHERE NRVEN_V = 1040"_s);
    contexto.empresa.SetSTIMPEXP(u"TODAS"_s);
    contexto.empresa.SetIMPREQENTLOJAS(u"S"_s);
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    const auto modo = [](const QString &primeiraLinha) {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        QStringEncoder cp1252("windows-1252");
        cfl.write(cp1252.encode(primeiraLinha + u"\r\n"_s));
    };
    const auto imprimir = [&] {
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.setDefaultAnswer(u"OK"_s);
        f.BitBtn8Click();
        caixas.setDefaultAnswer(std::nullopt);
        EXPECT_EQ(caixas.texts(), QStringList{u"Imprimir separação do pedido selecionado?"_s});
    };
    for (const QString &m : {u"MODO TEXTO 40 cols"_s, u"MODO GRÁFICO"_s}) {
        SCOPED_TRACE(m.toStdString());
        ASSERT_NO_FATAL_FAILURE(modo(m));
        CupomNoStandIn cupom;
        contexto.dm.DefinirImpressao(std::shared_ptr<IImpressaoDoDM>(std::shared_ptr<void>(), &cupom.cupom));
        contexto.empresa.SetIMPEXPED(cupom.porta);
        imprimir();
        contexto.dm.DefinirImpressao(nullptr);
        ASSERT_TRUE(cupom.impressora.aguardarConexoes(2)) << cupom.impressora.trabalhos().size() << " jobs";
        ASSERT_TRUE(cupom.impressora.aguardarFim());
        // The printer routine's own jobs (its cut, its release) come between
        // the papers' texts; the texts are read in the order they came.
        const QList<QByteArray> papeis = PapeisNoStandIn(cupom.impressora);
        ASSERT_EQ(papeis.size(), 2) << cupom.impressora.tudo().constData();
        EXPECT_TRUE(papeis.at(0).contains("SEPARACAO / VENDAS") && papeis.at(0).contains("Pedido: 001040")
                    && papeis.at(0).contains("ARROZ TIPO 1") && !papeis.at(0).contains("FEIJAO"))
            << papeis.at(0).constData();
        EXPECT_TRUE(papeis.at(1).contains("REQUISICAO P/LOJA: DEPOSITO") && papeis.at(1).contains("FEIJAO PRETO")
                    && !papeis.at(1).contains("ARROZ"))
            << papeis.at(1).constData();
        for (const QByteArray &p : papeis)
            EXPECT_FALSE(p.contains("<n>") || p.contains("</N>")) << "the tags become printer commands";
        EXPECT_TRUE(dialogos.porta.enviado.isEmpty()) << "nothing raw to the ports in this mode";
    }
    ASSERT_NO_FATAL_FAILURE(modo(u"MODO TEXTO 80 cols"_s));
    contexto.empresa.SetIMPEXPED(u"EXP1"_s);
    imprimir();
    ASSERT_EQ(dialogos.porta.enviado.keys(), QStringList{u"EXP1"_s});
    const QByteArray texto = dialogos.porta.enviado.value(u"EXP1"_s);
    EXPECT_TRUE(texto.contains("SEPARACAO / VENDAS: 001040  ENTREGAR")) << texto.constData();
    EXPECT_TRUE(texto.contains("REQUISICAO P/LOJA: DEPOSITO"));
    EXPECT_EQ(texto.count("\x1bm\r\n\x1bw"), 2) << "each paper ends with its codes";
    EXPECT_LT(texto.indexOf("ARROZ TIPO 1"), texto.indexOf("REQUISICAO P/LOJA"));
    EXPECT_GT(texto.indexOf("FEIJAO PRETO"), texto.indexOf("REQUISICAO P/LOJA"));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The filter bar's keys: a letter in a number field is refused aloud, F2 and
// the "F2" buttons look up customers, active drivers and works sites; in
// recyclables mode the works site is the destination.
TEST_P(ConsultaScreenTest, TeclasEConsultasDoFiltro)
{
    DialogosDeTeste dialogos(contexto);
    contexto.empresa.setField(u"REVINSREC", u"S"_s);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NE(f.Label21, nullptr);
    EXPECT_EQ(f.Label21->text(), u"Dest."_s);
    EXPECT_EQ(f.tipoData->itemText(1), u"Coleta"_s);

    caixas.setDefaultAnswer(u"OK"_s);
    for (QLineEdit *campo : {f.ped, f.Edit1, f.edtMotorista}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        campo->clear();
        const qsizetype antes = caixas.texts().size();
        QTest::keyClicks(campo, u"1a2"_s);
        EXPECT_EQ(campo->text(), u"12"_s);
        ASSERT_EQ(caixas.texts().size(), antes + 1);
        EXPECT_EQ(caixas.texts().last(), u"\nInforme somente números!"_s);
        QTest::keyClick(campo, Qt::Key_Backspace);
        EXPECT_EQ(campo->text(), u"1"_s) << "Backspace passes";
        campo->clear();
    }
    caixas.setDefaultAnswer(std::nullopt);

    dialogos.resposta = u"11"_s;
    QTest::keyClick(f.Edit1, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos,
              (QStringList{u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s, u"cdemp"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s}));
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    EXPECT_EQ(f.Edit1->text(), u"11"_s);
    f.Edit1->clear();
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(dialogos.pedidos[1].tabela, u"t_cli"_s);
    EXPECT_EQ(f.Edit1->text(), u"11"_s);
    f.Edit1->clear();

    dialogos.resposta = u"7"_s;
    QTest::keyClick(f.edtMotorista, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 3);
    const shell::PedidoDeConsulta &motorista = dialogos.pedidos[2];
    EXPECT_EQ(motorista.tabela, u"t_sepcon"_s);
    EXPECT_EQ(motorista.campos, (QStringList{u"desep"_s, u"cdsep"_s}));
    EXPECT_EQ(motorista.titulos, (QStringList{u"Nome"_s, u"Código"_s}));
    EXPECT_EQ(motorista.campoRetorno, u"cdsep"_s);
    ASSERT_EQ(motorista.filtros.size(), 2);
    EXPECT_EQ(motorista.filtros[0].coluna, u"tpsep"_s);
    EXPECT_EQ(motorista.filtros[0].valor.toString(), u"M"_s);
    EXPECT_EQ(motorista.filtros[1].coluna, u"ativosn"_s);
    EXPECT_EQ(motorista.filtros[1].valor.toString(), u"S"_s);
    EXPECT_EQ(f.edtMotorista->text(), u"7"_s);
    f.edtMotorista->clear();
    QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
    ASSERT_EQ(dialogos.pedidos.size(), 4);
    EXPECT_EQ(dialogos.pedidos[3].tabela, u"t_sepcon"_s);
    EXPECT_EQ(f.edtMotorista->text(), u"7"_s);
    f.edtMotorista->clear();

    // F2 in the other filter fields: the works sites into "Obra".
    dialogos.resposta = u"OB1"_s;
    const QList<QWidget *> campos{f.ini, f.fin, f.ped, f.ordcomp, f.item, f.cdobra, f.cbven, f.cond, f.tipo};
    for (QWidget *campo : campos) {
        SCOPED_TRACE(campo->objectName().toStdString());
        f.cdobra->clear();
        const qsizetype antes = dialogos.pedidos.size();
        QTest::keyClick(campo, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), antes + 1);
        EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_obras"_s);
        EXPECT_EQ(dialogos.pedidos.last().titulos,
                  (QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s}));
        EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"cdobra"_s);
        EXPECT_EQ(f.cdobra->text(), u"OB1"_s);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Res." ticked: the summary reaches the print dialog under its caption. An
// exchange's driver set from the consultation reprints the exchange voucher,
// and the payments dialog owes the total with the delivery fee.
TEST_P(ConsultaScreenTest, ResumoEntregadorDaTrocaEPagamentos)
{
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S', NRROM_V = 0, STATUS_V = 'A', TOTVEN_V = 100, VLR_ACRESC = 5, "
                 "CODCONF_V = NULL WHERE NRVEN_V = 1040"_s);
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (7, 'ZECA', 'M', 'S')"_s);
    contexto.empresa.setField(u"PEDIRTXDEENTREGA", u"S"_s);
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    const int empresa = f.modelo().valor(0, u"cdemp_v"_s).toInt();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));

    f.chkRes->setChecked(true);
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    ASSERT_FALSE(dialogos.titulos.isEmpty());
    EXPECT_EQ(dialogos.titulos.last(), u" RESUMO DE VENDAS"_s);
    EXPECT_EQ(dialogos.linhas.value(0), u"</zera>"_s);

    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<TFRMConfirmaMotoristaComanda *>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_GT(d->cbMotorista->count(), 0);
        d->cbMotorista->setCurrentIndex(0);
        d->btnconfirmar->click();
    });
    caixas.answer(u"Sim"_s);
    ASSERT_TRUE(f.btnMotorista->isVisible());
    QTest::mouseClick(f.btnMotorista, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Imprimir segunda via do pedido para a entrega?"_s);
    EXPECT_EQ(db().scalar(u"SELECT CODCONF_V FROM T_VENDAS WHERE NRVEN_V = 1040 AND CDEMP_V = ?"_s, {empresa}).toInt(),
              7);
    EXPECT_EQ(dialogos.segundasVias, QStringList{u"Troca 1040/%1"_s.arg(empresa)});
    // The row and the details show the driver just set.
    EXPECT_EQ(f.modelo().valor(0, u"codconf_v"_s).toInt(), 7);
    EXPECT_TRUE(f.Label15->text().startsWith(u"Motorista: ZECA     Saída: "_s)) << f.Label15->text().toStdString();

    QString devido;
    modais.expect([&devido](QWidget *w) {
        if (auto *d = qobject_cast<Tf_pagamentos *>(w))
            devido = d->TotalVenda->text() + u" "_s + d->Devedor->text();
        w->close();
    });
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(devido, u"105,00 105,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// An order with items the external-sales module requested shows "Itens
// Pendentes"; a click opens the requests with the order's number in
// "Pré-Venda".
TEST_P(ConsultaScreenTest, ItensPendentesAbremAsRequisicoesDoPedido)
{
    const int empresa = db().scalar(u"SELECT CDEMP_V FROM T_VENDAS WHERE NRVEN_V = 1040"_s).toInt();
    db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, CDVEN, NRVEN, EMPVEN, ST) "
                 "VALUES (1, ?, 12, 1, 2, 0, 1, 1040, ?, 'A')"_s,
                 {empresa, empresa});
    contexto.telas.registrar(u"TF_ReqItVE"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        (new QLineEdit(d))->setObjectName(u"Edit4"_s);
        return d;
    });
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    ASSERT_TRUE(f.StaticText7->isVisible());
    QString pedido;
    modais.expect([&pedido](QWidget *w) {
        if (auto *e = w->findChild<QLineEdit *>(u"Edit4"_s))
            pedido = e->text();
        w->close();
    });
    QTest::mouseClick(f.StaticText7, Qt::LeftButton);
    EXPECT_EQ(pedido, u"1040"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The grid's 27 columns in order, and the details of the selected order:
// the real discount against the list prices (red above what the minimum
// prices allow), the customer's own address or, for the consumer, the
// order's delivery address, and a customer code that does not exist.
TEST_P(ConsultaScreenTest, GradeEDetalhesDoPedidoSelecionado)
{
    // Order 1036: 252,0050 after 2,50 off 254,5050, list prices 259,5050.
    db().command(u"UPDATE T_CLI SET ENDCLI = 'RUA A', NUMCLI = '10', BAICLI = 'CENTRO', COMPCLI = 'FUNDOS', "
                 "PREFCLI = 'PERTO DA IGREJA' WHERE CDCLI = 10"_s);
    Tf_ConsFaturamento &f = abrir();
    const QStringList titulos{u"Emp"_s,        u"Emissão"_s,    u"Hora"_s,      u"Pedido"_s,     u"Código"_s,
                              u"Descrição"_s,  u"SubTotal"_s,   u"Desc"_s,      u"% "_s,         u"Total"_s,
                              u"LR%"_s,        u"Cond.Pagto"_s, u"Tipo"_s,      u"Vendedor"_s,   u"ST"_s,
                              u"Data Status"_s, u"Acréscimo"_s, u"Entrada"_s,   u"Usuário"_s,    u"O.C"_s,
                              u"Observações"_s, u"CF / NF"_s,   u"Emissão NF"_s, u"Caixa"_s,     u"Efetivação"_s,
                              u"Tipo Entrega"_s, u"Romaneio"_s};
    ASSERT_EQ(f.modelo().columnCount(), titulos.size());
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(f.modelo().headerData(c, Qt::Horizontal).toString(), titulos[c]) << c;

    Redigitar(f.ped, u"1036"_s);
    QTest::keyClick(f.ped, Qt::Key_Tab);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    ASSERT_EQ(f.modelo().rowCount(), 1);
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    f.CarregarDetalhesDoPedido();
    EXPECT_EQ(f.TotalDRC->text(), u"2,89"_s);
    EXPECT_EQ(f.StaticText8->text(), u"259,51"_s);
    EXPECT_TRUE(f.TotalDRC->isVisibleTo(&f));
    EXPECT_EQ(f.TotalDRC->palette().color(QPalette::WindowText), QColor(Qt::black)) << "no minimum prices";
    EXPECT_EQ(f.lbend->text(), u"RUA A, 10 - CENTRO, SAO PAULO"_s);
    EXPECT_EQ(f.lbref->text(), u"FUNDOS, PERTO DA IGREJA"_s);
    // The hidden strip's "DRC": a click shows its share of the sub-total,
    // another the amount again.
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    EXPECT_EQ(f.stTotalDrc->text(), u"0,00"_s);
    QApplication::sendEvent(f.stTotalDrc, &clique);
    EXPECT_EQ(f.stTotalDrc->text(), u"0,00 %"_s);
    QApplication::sendEvent(f.stTotalDrc, &clique);
    EXPECT_EQ(f.stTotalDrc->text(), u"0,00"_s);

    // Minimum prices equal to the list: no discount was allowed.
    db().command(u"UPDATE T_ITSVEN SET PRECMIN_IV = PRECVEN_IV WHERE NRVEN_IV = 1036"_s);
    f.CarregarDetalhesDoPedido();
    EXPECT_EQ(f.TotalDRC->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(f.drc->palette().color(QPalette::WindowText), QColor(Qt::red));

    // The consumer: the order's delivery address, none when it has none.
    contexto.config.setField(u"CODCONS", 10);
    f.CarregarDetalhesDoPedido();
    EXPECT_TRUE(f.lbend->text().isEmpty());
    EXPECT_TRUE(f.lbref->text().isEmpty());
    const int empresa = f.modelo().valor(0, u"cdemp_v"_s).toInt();
    db().command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, COMPLEM, BAIR, CIDA, UF, PREF) VALUES "
                 "(?, 1036, 'RUA B', '', 'VILA', 'OSASCO', 'SP', 'ESQUINA')"_s,
                 {empresa});
    f.CarregarDetalhesDoPedido();
    EXPECT_EQ(f.lbend->text(), u"RUA B - VILA, OSASCO"_s);
    EXPECT_EQ(f.lbref->text(), u"ESQUINA"_s);

    // A customer code of nobody.
    f.Edit1->setText(u"999"_s);
    caixas.answer(u"OK"_s);
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(f.Edit1, &saida);
    EXPECT_EQ(caixas.texts().last(), u"  Código Inválido !! "_s);
    EXPECT_TRUE(f.lb_cli->text().isEmpty());
    f.Edit1->setText(u"11"_s);
    QApplication::sendEvent(f.Edit1, &saida);
    EXPECT_EQ(f.lb_cli->text(), u"CLIENTE 11"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The driver the simple load printout used is offered for an order that
// has none; an order's own driver goes before it.
TEST_P(ConsultaScreenTest, EntregadorOferecidoEOUltimoDoRomaneioSimples)
{
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (7, 'ZECA', 'M', 'S'), "
                 "(8, 'ANTONIO', 'M', 'S')"_s);
    db().command(u"UPDATE T_VENDAS SET CODCONF_V = 7, NRROM_V = 0 WHERE NRVEN_V = 1040"_s);
    db().command(u"UPDATE T_VENDAS SET CODCONF_V = NULL, NRROM_V = 0, STATUS_V = 'A' WHERE NRVEN_V = 1039"_s);
    contexto.empresa.setField(u"PEDIRTXDEENTREGA", u"S"_s);
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QTest::mouseClick(f.btnRomaneio, Qt::LeftButton); // no goods of today: nothing to assemble
    VX_ESPERAR(f.CarregamentoFinalizado());

    Redigitar(f.ped, u"1039"_s);
    QTest::keyClick(f.ped, Qt::Key_Tab);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    ASSERT_EQ(f.modelo().rowCount(), 1);
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QString oferecido;
    modais.expect([&oferecido](QWidget *w) {
        auto *d = qobject_cast<TFRMConfirmaMotoristaComanda *>(w);
        ASSERT_NE(d, nullptr);
        oferecido = d->cbMotorista->currentText();
        d->reject();
    });
    QTest::mouseClick(f.btnMotorista, Qt::LeftButton);
    EXPECT_EQ(oferecido, u"0007-ZECA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// In a pet-shop company the reference is an animal: its captions, the
// birthday saved and the years left as the record had them.
TEST_P(ConsultaScreenTest, ReferenciaDoAnimalNoPetShop)
{
    contexto.sessao.petshop = true;
    Tf_CadOCVeic d(contexto, nullptr);
    EXPECT_EQ(d.lbPlaca->text(), u"Animal:"_s);
    EXPECT_EQ(d.lbModelo->text(), u"Raça"_s);
    EXPECT_EQ(d.lbMarca->text(), u"Responsável:"_s);
    EXPECT_EQ(d.lbChassi->text(), u"Obs:"_s);
    TT_VEICULOS v;
    v.SetANOFAB(u"2019"_s);
    modais.expect([](QWidget *w) {
        auto *t = qobject_cast<Tf_CadOCVeic *>(w);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->dtAniversario->isVisibleTo(t));
        EXPECT_TRUE(t->lbAniversario->isVisibleTo(t));
        EXPECT_FALSE(t->EdAnoFab->isVisibleTo(t));
        EXPECT_FALSE(t->cbcidorig->isVisibleTo(t)) << "no replication at login";
        t->edPlaca->setText(u"REX"_s);
        t->dtAniversario->setDate(QDate(2020, 5, 1));
        t->Button1->click();
    });
    v = d.execute(v);
    EXPECT_TRUE(d.Salvo());
    EXPECT_EQ(v.PLACA(), u"REX"_s);
    EXPECT_EQ(v.DATANASC().date(), QDate(2020, 5, 1));
    EXPECT_EQ(v.ANOFAB(), u"2019"_s) << "the years stay as they were";
    EXPECT_TRUE(v.CIDORIG().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Imprimir Romaneio Simples" on an order already on a load offers that
// load's item summary again, under its caption, then consults again.
TEST_P(ConsultaScreenTest, RomaneioSimplesDeUmPedidoJaNaCarga)
{
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (7, 'ZECA', 'M', 'S')"_s);
    const int empresa = db().scalar(u"SELECT CDEMP_V FROM T_VENDAS WHERE NRVEN_V = 1040"_s).toInt();
    db().command(u"UPDATE T_VENDAS SET CODCONF_V = 7, NRROM_V = 12, EMPROM = ? WHERE NRVEN_V = 1040"_s, {empresa});
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.btnRomaneio, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Imprimir romaneio Nr.: 12?"_s);
    EXPECT_TRUE(dialogos.impressoes.isEmpty()) << "\"Não\" only consults again";
    VX_ESPERAR(f.CarregamentoFinalizado());
    ASSERT_EQ(f.modelo().rowCount(), 1);
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btnRomaneio, Qt::LeftButton);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    EXPECT_EQ(dialogos.titulos.last(), u"Impressão Romaneio Nº 12"_s);
    EXPECT_EQ(dialogos.linhas.value(0), u"</zera>"_s);
    EXPECT_TRUE(dialogos.linhas.value(1).contains(u"ROMANEIO Nro.0000012"_s)) << dialogos.linhas.value(1).toStdString();
    EXPECT_TRUE(dialogos.linhas.value(3).startsWith(u"<n>Motorista: ZECA"_s)) << dialogos.linhas.value(3).toStdString();
    VX_ESPERAR(f.CarregamentoFinalizado());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Definir Entregador" confirmed with a blank driver: the order keeps no
// driver and no departure time; a driver chosen gets the time of day.
TEST_P(ConsultaScreenTest, EntregadorEmBrancoNaoGravaHorario)
{
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (7, 'ZECA', 'M', 'S')"_s);
    db().command(u"UPDATE T_VENDAS SET CODCONF_V = 7, HORCONF_V = '08:15', NRROM_V = 0, STATUS_V = 'A' "
                 "WHERE NRVEN_V = 1040"_s);
    contexto.empresa.setField(u"PEDIRTXDEENTREGA", u"S"_s);
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    const auto definir = [&](const QString &texto) {
        modais.expect([texto](QWidget *w) {
            auto *d = qobject_cast<TFRMConfirmaMotoristaComanda *>(w);
            ASSERT_NE(d, nullptr);
            d->cbMotorista->setEditText(texto);
            d->btnconfirmar->click();
        });
        caixas.answer(u"Não"_s);
        QTest::mouseClick(f.btnMotorista, Qt::LeftButton);
        QSqlQuery q = db().exec(u"SELECT CODCONF_V, HORCONF_V FROM T_VENDAS WHERE NRVEN_V = 1040"_s);
        return q.next() ? q.value(0).toString() + u"|"_s + q.value(1).toString().trimmed() : QString();
    };
    EXPECT_EQ(definir(QString()), u"0|"_s);
    EXPECT_EQ(definir(u"0007-ZECA"_s), u"7|09:00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Imprimir Romaneio Simples" with a driver typed in "Motoboy": that driver's
// orders of today on no load and not cancelled go to the quick load, whatever
// the selected order's own driver; an order dropped from a recorded load
// loses its driver, the others keep theirs.
TEST_P(ConsultaScreenTest, RomaneioSimplesDoMotoboyDigitado)
{
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (7, 'ZECA', 'M', 'S'), "
                 "(8, 'ANTONIO', 'M', 'S')"_s);
    const QDateTime hojeAs8(hoje(), QTime(8, 0));
    const auto pedido = [&](int nrven, int motorista, const char *status, const QDateTime &emissao, int nrrom) {
        db().command(u"UPDATE T_VENDAS SET CODCONF_V = ?, STATUS_V = ?, EMISVEN_V = ?, NRROM_V = ? WHERE NRVEN_V = ?"_s,
                     {motorista, QString::fromLatin1(status), emissao, nrrom, nrven});
    };
    pedido(1040, 7, "A", hojeAs8, 0);              // the selected order, another driver's
    pedido(1039, 8, "A", hojeAs8, 0);              // gathered, kept
    pedido(1035, 8, "E", hojeAs8.addSecs(600), 0); // gathered, dropped
    pedido(1038, 8, "C", hojeAs8, 0);              // cancelled
    pedido(1037, 8, "A", hojeAs8.addDays(-1), 0);  // of yesterday
    pedido(1036, 8, "A", hojeAs8, 5);              // on a load
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    f.edtMotorista->setText(u"8"_s);
    QString motorista;
    QStringList reunidos;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_MontaCarga *>(w);
        ASSERT_NE(d, nullptr);
        motorista = d->lbMotorista->text();
        for (int r = 0; r < d->gradePedidos->rowCount(); ++r)
            reunidos << d->gradePedidos->item(r, 0)->text();
        for (int r = 0; r < d->gradePedidos->rowCount(); ++r)
            if (d->gradePedidos->item(r, 0)->text() == u"1035"_s)
                d->gradePedidos->setCurrentCell(r, 0);
        caixas.answer(u"Sim"_s);
        d->btRemover->click();
        d->Confirmar();
    });
    QTest::mouseClick(f.btnRomaneio, Qt::LeftButton);
    EXPECT_EQ(motorista, u"0008-ANTONIO"_s);
    reunidos.sort();
    EXPECT_EQ(reunidos, (QStringList{u"1035"_s, u"1039"_s}));
    ASSERT_EQ(dialogos.impressoes.size(), 1) << "the load's loading list";
    const auto daVenda = [&](int nrven) {
        QSqlQuery q = db().exec(u"SELECT CODCONF_V, NRROM_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven});
        return q.next() ? (q.value(0).isNull() ? u"-"_s : q.value(0).toString()) + u"/"_s + q.value(1).toString()
                        : QString();
    };
    const int carga = db().scalar(u"SELECT NRROM_V FROM T_VENDAS WHERE NRVEN_V = 1039"_s).toInt();
    EXPECT_GT(carga, 0);
    EXPECT_EQ(daVenda(1035), u"-/0"_s) << "dropped: no driver";
    for (const int nrven : {1038, 1037})
        EXPECT_EQ(daVenda(nrven), u"8/0"_s) << nrven;
    EXPECT_EQ(daVenda(1036), u"8/5"_s);
    EXPECT_EQ(daVenda(1040), u"7/0"_s);
    VX_ESPERAR(f.CarregamentoFinalizado());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The reference dialog: edit mode copies the fields in capitals into the
// record and refuses a blank plate naming it; the cities split at their last
// "-"; view mode (F2 of the consultation) changes nothing.
TEST_P(ConsultaScreenTest, ReferenciaDoPedidoEditadaEVista)
{
    contexto.sessao.replicaSN = u"S"_s;
    contexto.empresa.setField(u"CIDEMP", u"EMBU-GUAÇU"_s);
    contexto.empresa.setField(u"ESTEMP", u"SP"_s);
    {
        Tf_CadOCVeic d(contexto);
        TT_VEICULOS original;
        original.SetCDVEIC(9);
        original.SetNUMDOC(1040);
        modais.expect([&](QWidget *) {
            caixas.answer(u"OK"_s);
            QTest::mouseClick(d.Button1, Qt::LeftButton);
            EXPECT_EQ(caixas.texts().last(), u"O.C./ Placa é de preenchimento obrigatório!"_s);
            ASSERT_TRUE(d.isVisible());
            QTest::keyClicks(d.edPlaca, u"abc1d23"_s);
            QTest::keyClicks(d.edModelo, u"fiorino"_s);
            QTest::keyClicks(d.EdAnoFab, u"2020"_s);
            QTest::mouseClick(d.CheckBox1, Qt::LeftButton);
            d.cbciddest->setEditText(u"Rio de Janeiro-rj"_s);
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        const TT_VEICULOS v = d.execute(original);
        EXPECT_TRUE(d.Salvo());
        EXPECT_EQ(v.PLACA(), u"ABC1D23"_s);
        EXPECT_EQ(v.MODELO(), u"FIORINO"_s);
        EXPECT_EQ(v.ANOFAB(), u"2020"_s);
        EXPECT_EQ(v.AUTREPET(), u"S"_s);
        EXPECT_EQ(v.CIDORIG(), u"EMBU-GUAÇU"_s) << "the company's city, split at the last \"-\"";
        EXPECT_EQ(v.UFORIG(), u"SP"_s);
        EXPECT_EQ(v.CIDDEST(), u"RIO DE JANEIRO"_s);
        EXPECT_EQ(v.UFDEST(), u"RJ"_s);
        EXPECT_EQ(v.CDVEIC(), 9) << "the caller's fields stay";
    }
    {
        Tf_CadOCVeic d(contexto);
        d.SomenteLeitura();
        TT_VEICULOS original;
        original.SetPLACA(u"XYZ9K88"_s);
        modais.expect([&](QWidget *) {
            EXPECT_TRUE(d.edPlaca->isReadOnly());
            EXPECT_FALSE(d.CheckBox1->isEnabled());
            EXPECT_EQ(d.Button1->text(), u"Fechar"_s);
            d.cbcidorig->setEditText(u"MANAUS-AM"_s);
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        const TT_VEICULOS v = d.execute(original);
        EXPECT_FALSE(d.Salvo());
        EXPECT_EQ(v.PLACA(), u"XYZ9K88"_s);
        EXPECT_TRUE(v.CIDORIG().isEmpty());
    }
    // F2 on order 1005 of company 2: its vehicle, read only.
    Tf_ConsFaturamento &f = abrir();
    Redigitar(f.ped, u"1005"_s);
    QTest::keyClick(f.ped, Qt::Key_Tab);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    const int l = linhaDoPedido(f, 1005);
    ASSERT_GE(l, 0);
    ASSERT_EQ(f.modelo().valor(l, u"cdemp_v"_s).toInt(), 2);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(l, 0));
    QString placa;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CadOCVeic *>(w);
        ASSERT_NE(d, nullptr);
        placa = d->edPlaca->text();
        EXPECT_TRUE(d->edPlaca->isReadOnly());
        d->Button1Click();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(placa, u"ABC1D23"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The reference dialog's captions outside a pet shop, its window on top
// without border icons, Esc closing unsaved from the plate, the check box,
// the city boxes and the button only, and a visible city box offering the
// registered cities once each, the first chosen.
TEST_P(ConsultaScreenTest, ReferenciaDoPedidoLegendasEscECidades)
{
    contexto.sessao.replicaSN = u"S"_s;
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (900, ' ITAJAÍ ', 'SC'), (901, 'ITAJAÍ ', 'SC'), "
                 "(902, 'BLUMENAU', 'SC')"_s);
    {
        Tf_CadOCVeic d(contexto);
        EXPECT_EQ(d.windowTitle(), u"Cadastro de Ordem de Compras / Veiculos:"_s);
        EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
        const QStringList legendas{d.lbPlaca->text(), d.lbModelo->text(), d.lbMarca->text(), d.lbChassi->text(),
                                   d.lbAnoFab->text(), d.lbAnoMod->text(), d.CheckBox1->text(), d.lbOrigem->text(),
                                   d.lbDestino->text(), d.Button1->text()};
        EXPECT_EQ(legendas, (QStringList{u"O.C./ Placa:"_s, u"Descrição/Modelo:"_s, u"Respons./Marca:"_s,
                                         u"Identificador/Chassi:"_s, u"AnoFab"_s, u"AnoMod"_s,
                                         u"Autoriza a reutilização"_s, u"Cidade de Origem"_s, u"Cidade de Destino"_s,
                                         u"Salvar"_s}));
        QStringList cidades;
        int escolhida = -1;
        modais.expect([&](QWidget *) {
            EXPECT_FALSE(d.dtAniversario->isVisibleTo(&d));
            d.cbcidorig->setFocus();
            QApplication::processEvents();
            for (int i = 0; i < d.cbcidorig->count(); ++i)
                cidades << d.cbcidorig->itemText(i);
            escolhida = d.cbcidorig->currentIndex();
            d.reject();
        });
        d.execute(TT_VEICULOS());
        EXPECT_EQ(cidades.count(u"ITAJAÍ-SC"_s), 1) << cidades.join(u", "_s).toStdString();
        EXPECT_EQ(cidades.count(u"BLUMENAU-SC"_s), 1);
        EXPECT_EQ(qsizetype(db().scalar(u"SELECT COUNT(DISTINCT TRIM(DECID) || '-' || TRIM(UF)) FROM T_CID"_s).toInt()),
                  cidades.size());
        EXPECT_EQ(escolhida, 0);
    }
    const struct
    {
        const char *controle;
        bool fecha;
    } casos[] = {{"edPlaca", true},    {"edModelo", false},  {"edMarca", false}, {"EdChassi", false},
                 {"CheckBox1", true},  {"cbcidorig", true},  {"cbciddest", true}, {"Button1", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.controle);
        Tf_CadOCVeic d(contexto);
        bool aberto = false;
        modais.expect([&](QWidget *) {
            auto *w = d.findChild<QWidget *>(QString::fromLatin1(c.controle));
            ASSERT_NE(w, nullptr);
            QTest::keyClicks(d.edPlaca, u"abc1d23"_s);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            aberto = d.isVisible();
            if (aberto)
                d.reject();
        });
        TT_VEICULOS original;
        original.SetMODELO(u"STRADA"_s);
        const TT_VEICULOS v = d.execute(original);
        EXPECT_EQ(aberto, !c.fecha);
        EXPECT_FALSE(d.Salvo());
        EXPECT_TRUE(v.PLACA().isEmpty()) << "nothing saved";
        EXPECT_EQ(v.MODELO(), u"STRADA"_s);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The grid's keys act only on the orders they are for: F6 on an effective
// order alone, with its right; F1 with its right on an order still to be
// delivered ("E") or sent out of town ("F"), opening the order's own
// delivery address, else the customer's registered one; the driver button
// is off for a cancelled order.
TEST_P(ConsultaScreenTest, TeclasDaGradeSoNosPedidosDaSuaSituacao)
{
    db().command(u"UPDATE T_CLI SET ENDENT = 'RUA DO CLIENTE', COMENT = 'FUNDOS', BAIENT = 'BAIRRO CLI', "
                 "CEPENT = '13010000', CIDENT = 'CAMPINAS', ESTENT = 'SP', PREFCLI = 'PORTAO AZUL' "
                 "WHERE CDCLI = 10 AND CDEMP = 1"_s);
    contexto.empresa.setField(u"PEDIRTXDEENTREGA", u"S"_s);
    DialogosDeTeste dialogos(contexto);
    contexto.habilitados << u"ConsultadePedidosAlteraroindicadordavenda1"_s;
    Tf_ConsFaturamento &f = abrir();
    const int empresa = db().scalar(u"SELECT CDEMP_V FROM T_VENDAS WHERE NRVEN_V = 1040"_s).toInt();
    const auto reconsultar = [&](const char *status, const char *tpent) {
        db().command(u"UPDATE T_VENDAS SET STATUS_V = ?, TPENT = ? WHERE NRVEN_V = 1040"_s,
                     {QString::fromLatin1(status), QString::fromLatin1(tpent)});
        ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    };

    // F6 and "F6" on an open or a cancelled order: no lookup at all.
    for (const char *status : {"A", "B", "C"}) {
        SCOPED_TRACE(status);
        ASSERT_NO_FATAL_FAILURE(reconsultar(status, "E"));
        QTest::keyClick(f.DBGrid1, Qt::Key_F6);
        QTest::mouseClick(f.BitBtn10, Qt::LeftButton);
        EXPECT_TRUE(dialogos.consultas.isEmpty());
        EXPECT_EQ(f.btnMotorista->isEnabled(), QString::fromLatin1(status) != u"C"_s);
    }

    // F1: the address dialog only with the right and for "E" or "F".
    QStringList abertos;
    const auto f1 = [&] {
        modais.expect([&abertos](QWidget *w) {
            auto *d = qobject_cast<TFtrocaendent *>(w);
            ASSERT_NE(d, nullptr);
            abertos << d->windowTitle() + u"|"_s + QStringList{d->ed_ende->text(), d->ed_complem->text(),
                                                              d->ed_bairro->text(), d->ed_cep->text(),
                                                              d->ed_cidade->text(), d->ed_uf->text(),
                                                              d->ed_ref->text()}.join(u'|');
            d->reject();
        });
        QTest::keyClick(f.DBGrid1, Qt::Key_F1);
    };
    ASSERT_NO_FATAL_FAILURE(reconsultar("E", "E"));
    QTest::keyClick(f.DBGrid1, Qt::Key_F1);
    EXPECT_TRUE(abertos.isEmpty()) << "without the right";
    contexto.habilitados << u"ConsultadePedidosAlterarEndeodeEntrega1"_s;
    for (const char *tpent : {"O", "I", "V", "R", "C"}) {
        SCOPED_TRACE(tpent);
        ASSERT_NO_FATAL_FAILURE(reconsultar("E", tpent));
        QTest::keyClick(f.DBGrid1, Qt::Key_F1);
        EXPECT_TRUE(abertos.isEmpty());
    }
    ASSERT_NO_FATAL_FAILURE(reconsultar("E", "F"));
    f1();
    EXPECT_EQ(abertos,
              QStringList{u"Endereço de Entrega|RUA DO CLIENTE|FUNDOS|BAIRRO CLI|13010000|CAMPINAS|SP|PORTAO AZUL"_s})
        << "the customer's registered delivery address";
    db().command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, COMPLEM, BAIR, CEP, CIDA, UF, PREF) VALUES "
                 "(?, 1040, 'RUA DO PEDIDO', 'CASA 2', 'VILA NOVA', '06010000', 'OSASCO', 'SP', 'ESQUINA')"_s,
                 {empresa});
    ASSERT_NO_FATAL_FAILURE(reconsultar("E", "E"));
    abertos.clear();
    f1();
    EXPECT_EQ(abertos,
              QStringList{u"Endereço de Entrega|RUA DO PEDIDO|CASA 2|VILA NOVA|06010000|OSASCO|SP|ESQUINA"_s})
        << "the order's own delivery address";

    // F5 and "F5 - Itens": the sale's items, an exchange's own viewer.
    QStringList viewers;
    const auto itens = [&](bool pelaTecla) {
        modais.expect([&viewers](QWidget *w) {
            viewers << QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->windowTitle();
            w->close();
        });
        if (pelaTecla)
            QTest::keyClick(f.DBGrid1, Qt::Key_F5);
        else
            QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    };
    itens(true);
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = 1040"_s);
    ASSERT_NO_FATAL_FAILURE(reconsultar("A", "E"));
    itens(false);
    EXPECT_EQ(viewers, (QStringList{u"vx::sales::Tf_itensVen Venda Nº 1040"_s, u"vx::sales::TF_ItsTroca Troca Nº 1040"_s}));

    // F8: nothing on a blank long note; the note, editable with its right.
    QTest::keyClick(f.DBGrid1, Qt::Key_F8);
    EXPECT_TRUE(dialogos.observacoes.isEmpty());
    db().command(u"UPDATE T_VENDAS SET OBSLONGPED = 'LEVAR PELA RUA DE TRAS' WHERE NRVEN_V = 1040"_s);
    ASSERT_NO_FATAL_FAILURE(reconsultar("A", "E"));
    QTest::keyClick(f.DBGrid1, Qt::Key_F8);
    contexto.habilitados << u"AutorizaRepeticaodeOCdoCliente"_s;
    QTest::keyClick(f.DBGrid1, Qt::Key_F8);
    EXPECT_EQ(dialogos.observacoes, (QStringList{u"1040/%1: LEVAR PELA RUA DE TRAS"_s.arg(empresa),
                                                 u"1040/%1: LEVAR PELA RUA DE TRAS (editável)"_s.arg(empresa)}));

    // "&Boleto": the issuing screen the registry gives, on the order.
    QStringList boletos;
    struct Boletos : QWidget, shell::IBoletosDaNota
    {
        Boletos(QWidget *dono, QStringList &b) : QWidget(dono), pedidos(b) {}
        void EmitirBoletos(const shell::BoletosDaNota &n) override
        {
            pedidos << QStringList{n.tipo, n.codtit, n.empven, n.empcli, n.cdcli}.join(u'|');
        }
        QStringList &pedidos;
    };
    contexto.telas.registrar(u"TF_Boletos"_s, [&boletos](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new Boletos(dono, boletos);
    });
    EXPECT_FALSE(f.BitBtn5->isEnabled()) << "without the boleto right";
    f.BitBtn5->setEnabled(true);
    QTest::mouseClick(f.BitBtn5, Qt::LeftButton);
    EXPECT_EQ(boletos, QStringList{u"P|1040|%1|1|10"_s.arg(empresa)});

    // The customer's equipment: only with a customer code in "Cliente".
    int equipamentos = 0;
    contexto.telas.registrar(u"TFRMEquipamento"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setWindowTitle(u"Cadastro de Equipamentos"_s);
        return d;
    });
    modais.expect([&equipamentos](QWidget *w) {
        equipamentos += w->windowTitle() == u"Cadastro de Equipamentos"_s;
        w->close();
    });
    f.Edit1->clear();
    QTest::mouseClick(f.SpeedButton10, Qt::LeftButton);
    EXPECT_EQ(equipamentos, 0) << "no customer code";
    f.Edit1->setText(u"10"_s);
    QTest::mouseClick(f.SpeedButton10, Qt::LeftButton);
    EXPECT_EQ(equipamentos, 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The real profit of the consulted orders on the screen: its amount, the
// share of the open and effected totals in "LR", cyan for a profit and red
// for a loss; a non-administrator neither sees nor computes it.
TEST_P(ConsultaScreenTest, LucroRealDaTelaEmValorEPercentual)
{
    // Order 1040 (effective, 280,0050) by a salesperson who counts: sold
    // 2 x 50, 1 x 10 returned, each term to cents.
    db().command(u"UPDATE T_VENDAS SET CDVEN_V = 1, STATUS_V = 'E' WHERE NRVEN_V = 1040"_s);
    const int empresa = db().scalar(u"SELECT CDEMP_V FROM T_VENDAS WHERE NRVEN_V = 1040"_s).toInt();
    db().command(u"DELETE FROM T_ITSVEN WHERE NRVEN_IV = 1040"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, SERVICOSN) VALUES (12, ?, 'CIMENTO', 'N')"_s, {empresa});
    const auto linha = [&](const char *st, const char *qtde, const char *preco, const char *custo) {
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, CDVEN_IV, ST, QTDESOL_IV, PRECPRA_IV, "
                     "PERDES_IV, CUSTO_IV, CUSTOP, TRIBFED, ICMS, PISCOFINS, CREDICMS) "
                     "VALUES (1040, ?, 12, ?, 1, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"_s,
                     {empresa, empresa, QString::fromLatin1(st), QString::fromLatin1(qtde), QString::fromLatin1(preco),
                      QString::fromLatin1(custo), u"1.111"_s, u"2.225"_s, u"3"_s, u"0.5"_s, u"0.4"_s});
    };
    linha("S", "2", "50", "30");
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, CDVEN_IV, ST, QTDESOL_IV, PRECPRA_IV, "
                 "PERDES_IV, CUSTO_IV) VALUES (1040, ?, 12, ?, 1, 'E', 1, 10, 0, 0)"_s,
                 {empresa, empresa});
    Tf_ConsFaturamento &f = abrir();
    ASSERT_NO_FATAL_FAILURE(consultarOPedido1040(f));
    ASSERT_TRUE(f.StLucroReal->isVisibleTo(&f));
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    // 90 - 1,11 - 2,23 - 60 - 3 - 0,50 + 0,40 = 23,56; 23,56 / 280,01 = 8,41 %.
    QApplication::sendEvent(f.StLucroReal, &clique);
    EXPECT_EQ(f.StLucroReal->text(), u"23,56"_s);
    EXPECT_EQ(f.Label19->text(), u"LR (8,41%)"_s);
    EXPECT_EQ(f.StLucroReal->palette().color(QPalette::Window), QColor(0, 255, 255));

    // A cost of 80 a unit: 23,56 - 100 = -76,44, -27,30 % in red.
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 80 WHERE NRVEN_IV = 1040 AND ST = 'S'"_s);
    QApplication::sendEvent(f.StLucroReal, &clique);
    EXPECT_EQ(f.StLucroReal->text(), u"-76,44"_s);
    EXPECT_EQ(f.Label19->text(), u"LR (-27,30%)"_s);
    EXPECT_EQ(f.StLucroReal->palette().color(QPalette::Window), QColor(255, 0, 0));

    // Cancelled: no open or effected total, whatever the profit.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = 1040"_s);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    QApplication::sendEvent(f.StLucroReal, &clique);
    EXPECT_EQ(f.Label19->text(), u"LR 0,00%"_s);

    // Not an administrator: hidden, and a click leaves it as it was.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'E' WHERE NRVEN_V = 1040"_s);
    tela.reset();
    contexto.sessao.administrador = false;
    Tf_ConsFaturamento &g = abrir();
    ASSERT_TRUE(consultar(g)) << "the consultation was still loading";
    EXPECT_FALSE(g.StLucroReal->isVisibleTo(&g));
    EXPECT_FALSE(g.Label19->isVisibleTo(&g));
    const QString antes = g.StLucroReal->text();
    QApplication::sendEvent(g.StLucroReal, &clique);
    EXPECT_EQ(g.StLucroReal->text(), antes);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F2 on an order without a vehicle after one with a vehicle: the read-only
// dialog on an empty record.
TEST_P(ConsultaScreenTest, ReferenciaVaziaDepoisDeOutroPedido)
{
    Tf_ConsFaturamento &f = abrir();
    ASSERT_TRUE(consultarOsDoisAnos(f)) << "the consultation was still loading";
    ASSERT_NO_FATAL_FAILURE(lerTudo(f));
    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = 1040"_s).toInt(), 0);
    QStringList placas;
    for (const int nrven : {1005, 1040}) {
        const int l = linhaDoPedido(f, nrven);
        ASSERT_GE(l, 0) << nrven;
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.modelo().index(l, 0));
        modais.expect([&placas](QWidget *w) {
            auto *d = qobject_cast<Tf_CadOCVeic *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->edPlaca->isReadOnly() && d->edModelo->isReadOnly());
            EXPECT_FALSE(d->CheckBox1->isEnabled());
            placas << d->edPlaca->text() + u"/"_s + d->edModelo->text();
            d->Button1Click();
        });
        QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    }
    ASSERT_EQ(placas.size(), 2);
    EXPECT_TRUE(placas[0].startsWith(u"ABC1D23/"_s)) << placas[0].toStdString();
    EXPECT_EQ(placas[1], u"/"_s) << "no vehicle of the order shown before";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Each list of the filter bar filled as it drops down, read whole: the
// salespeople of the period (and company) or every one with a name, the
// named payment conditions, the customers' cities and the referrers of the
// period, and the payment types of the orders the filters select, which
// asks the cancellation question while the status is "C".
TEST_P(ConsultaScreenTest, ListasDoFiltroAoAbrir)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (3, '   ')"_s);
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (4, '  ')"_s);
    Tf_ConsFaturamento &f = abrir();
    const auto itens = [](QComboBox *c) {
        c->showPopup();
        c->hidePopup();
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    const auto ordenados = [](QStringList l) {
        l.sort();
        return l;
    };
    // 1 February to 10 March: orders 1001 to 1005.
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, u"01022026"_s);
    Redigitar(f.fin, u"10032026"_s);
    EXPECT_EQ(itens(f.cbven), (QStringList{QString(), u"003 - BRUNO"_s, u"001 - CARLA"_s, u"002 - LOJA"_s}));
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"1"_s));
    EXPECT_EQ(itens(f.cbven), (QStringList{QString(), u"003 - BRUNO"_s, u"002 - LOJA"_s})) << "orders 1002 and 1004";
    EXPECT_EQ(ordenados(itens(f.cbcidade)), (QStringList{QString(), u"EMBU-GUAÇU - SP"_s, u"Embu-Guaçu - SP"_s,
                                                         u"MANAUS - AM"_s, u"SAO PAULO - SP"_s}));
    EXPECT_EQ(itens(f.cbindic), (QStringList{QString(), u"004 - ARQUITETA"_s}));
    EXPECT_EQ(itens(f.cond), (QStringList{QString(), u"002 - 30 DIAS"_s, u"001 - A VISTA"_s}))
        << "a condition named only by blanks is left out";
    f.cbemp->setCurrentIndex(0);
    EXPECT_EQ(itens(f.tipo), (QStringList{QString(), u"001 - DINHEIRO"_s, u"002 - PERMUTA"_s}));

    // Cancelled: order 1003, merged into another order, paid by type 2.
    f.st->setCurrentIndex(f.st->findText(u"C"_s));
    caixas.answer(u"Sim"_s);
    EXPECT_EQ(itens(f.tipo), (QStringList{QString(), u"002 - PERMUTA"_s}));
    EXPECT_EQ(caixas.texts().last(), u"Imprimir Pedidos Cancelados Por Agrupamento?"_s);
    caixas.answer(u"Não"_s);
    EXPECT_EQ(itens(f.tipo), QStringList{QString()}) << "the merged orders left out";
    f.st->setCurrentIndex(0);

    // Only March: order 1001 of customer 11, salesperson 2, no referrer.
    Redigitar(f.ini, u"01032026"_s);
    EXPECT_EQ(itens(f.cbven), (QStringList{QString(), u"002 - LOJA"_s}));
    EXPECT_EQ(itens(f.cbcidade), (QStringList{QString(), u"Embu-Guaçu - SP"_s}));
    EXPECT_EQ(itens(f.cbindic), QStringList{QString()});
    // No period: every salesperson with a name.
    f.ini->clear();
    f.fin->clear();
    EXPECT_EQ(itens(f.cbven), (QStringList{QString(), u"003 - BRUNO"_s, u"001 - CARLA"_s, u"002 - LOJA"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Every right and setting the screen reads on opening, withheld and
// granted.
TEST_P(ConsultaScreenTest, DireitosDaTelaNegadosEConcedidos)
{
    struct Caso
    {
        const char *regra;
        std::function<void(bool)> conceder;
        std::function<bool(Tf_ConsFaturamento &)> efeito;
    };
    const auto visivel = [this](const char *item) {
        return [this, item](bool sim) {
            contexto.visiveis.remove(QString::fromLatin1(item));
            if (sim)
                contexto.visiveis << QString::fromLatin1(item);
        };
    };
    const auto habilitado = [this](const char *item) {
        return [this, item](bool sim) {
            contexto.habilitados.remove(QString::fromLatin1(item));
            if (sim)
                contexto.habilitados << QString::fromLatin1(item);
        };
    };
    const auto daEmpresa = [this](const char16_t *campo) {
        return [this, campo](bool sim) { contexto.empresa.setField(campo, sim ? u"S"_s : u"N"_s); };
    };
    const QList<Caso> casos = {
        {"the referrer's button shown by its right", visivel("ConsultadePedidosAlteraroindicadordavenda1"),
         [](auto &f) { return f.BitBtn10->isVisibleTo(&f); }},
        {"the separation reprint shown by its right", visivel("ReimprimirSeparacao1"),
         [](auto &f) { return f.BitBtn8->isVisibleTo(&f); }},
        {"the second copy enabled by its right", habilitado("ReimpressoManutenoPedidodeVenda1"),
         [](auto &f) { return f.BitBtn4->isEnabled(); }},
        {"the boleto enabled by its right", habilitado("OutrosImprimirBoletoBancario1"),
         [](auto &f) { return f.BitBtn5->isEnabled(); }},
        {"the export with original prices enabled by its right", habilitado("ExportarVendascomPreosOriginais1"),
         [](auto &f) { return f.CheckBox3->isEnabled(); }},
        {"the day's right locks the period of a user", habilitado("FaturamentoConsultaGeraldePedidosdoDia1"),
         [](auto &f) { return !f.ini->isEnabled() && !f.fin->isEnabled(); }},
        {"every company by its right, else the user's", habilitado("PrVendaConsultardeTodasasEmpresas1"),
         [](auto &f) { return f.cbemp->count() == 3 && f.cbemp->findText(u"2"_s) > 0; }},
        {"the real profit only for administrators", [this](bool sim) { contexto.sessao.administrador = sim; },
         [](auto &f) {
             return f.StLucroReal->isVisibleTo(&f) && f.Label19->isVisibleTo(&f) && !f.DBGrid1->isColumnHidden(10);
         }},
        {"the driver's button by the company's delivery fee", daEmpresa(u"PEDIRTXDEENTREGA"),
         [](auto &f) { return f.btnMotorista->isVisibleTo(&f); }},
        {"by tab name ticked by the company", daEmpresa(u"CONSPEDPORNRCOMAN"),
         [](auto &f) { return f.chkPorNomeDaComanda->isChecked(); }},
    };
    contexto.sessao.usuario = u"ANA"_s;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        contexto.sessao.administrador = false;
        for (const bool concedido : {false, true}) {
            c.conceder(concedido);
            Tf_ConsFaturamento &f = abrir();
            EXPECT_EQ(c.efeito(f), concedido) << (concedido ? "granted" : "withheld");
        }
        c.conceder(false);
    }
    // The user's companies only: ANA works in company 1.
    contexto.sessao.administrador = false;
    Tf_ConsFaturamento &f = abrir();
    QStringList empresas;
    for (int i = 0; i < f.cbemp->count(); ++i)
        empresas << f.cbemp->itemText(i);
    EXPECT_EQ(empresas, (QStringList{QString(), u"1"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The progress window while a consultation runs: loading the rows, then
// the figures, then gone; a refused date shows none.
TEST_P(ConsultaScreenTest, ProgressoDaConsultaCarregandoECalculando)
{
    ProgressoGravado progresso;
    contexto.DM().DefinirStatusProcessamento(&progresso);
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, u"01012025"_s);
    Redigitar(f.fin, u"31122026"_s);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    const QStringList esperado{u"Consulta de faturamento | Carregando os dados da consulta... aguarde"_s,
                               u"Consulta de faturamento | Calculando os totalizadores da tela..."_s, u"fim"_s};
    EXPECT_EQ(progresso.passos, esperado);
    EXPECT_EQ(f.nrpeds->text(), QString::number(pedidos().size()));

    // Nothing found: the same steps, the figures at zero.
    progresso.passos.clear();
    Redigitar(f.ped, u"999999"_s);
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    EXPECT_EQ(progresso.passos, esperado);
    EXPECT_EQ(f.nrpeds->text(), u"0"_s);

    progresso.passos.clear();
    f.ped->clear();
    Redigitar(f.ini, u"31022026"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Data inválida"_s);
    EXPECT_TRUE(progresso.passos.isEmpty());

    // Another task's window stays up when a screen that consulted nothing
    // closes.
    tela.reset();
    contexto.DM().ExibirStatusProcessamento(u"Outra tarefa"_s, u"aguarde"_s);
    abrir();
    tela.reset();
    EXPECT_EQ(progresso.passos, QStringList{u"Outra tarefa | aguarde"_s});
    contexto.DM().OcultarStatusProcessamento();
    contexto.DM().DefinirStatusProcessamento(nullptr);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Every option of the lower area runs the consultation again when clicked;
// the printout and export ticks do not. An order number typed and left
// empties the period, customer, item and company and resets the lists.
TEST_P(ConsultaScreenTest, OpcoesConsultamDeNovoEONumeroLimpaOFiltro)
{
    // Each consultation shows its progress window once.
    ProgressoGravado progresso;
    contexto.DM().DefinirStatusProcessamento(&progresso);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_TRUE(consultar(f)) << "the consultation was still loading";
    ASSERT_EQ(progresso.consultas(), 1);
    const QList<QAbstractButton *> consultam{f.ordemCliente, f.ordemVendedor, f.ordemPedido, f.tipoVendas,
                                             f.tipoTrocas,   f.tipoAmbas,     f.RadioButton2, f.RadioButton3,
                                             f.RadioButton1, f.Ncomissionados, f.cbcupon,     f.cbnfs,
                                             f.cbentregue,  f.CheckBox5,     f.CheckBox7,    f.chkPorNomeDaComanda,
                                             f.chkSomarVendedorLoja};
    for (QAbstractButton *b : consultam) {
        SCOPED_TRACE(b->text().toStdString());
        const qsizetype antes = progresso.consultas();
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
        EXPECT_EQ(progresso.consultas(), antes + 1) << "one consultation";
    }
    for (QCheckBox *c : {f.Ncomissionados, f.cbcupon, f.cbnfs, f.cbentregue, f.CheckBox5, f.CheckBox7,
                         f.chkPorNomeDaComanda, f.chkSomarVendedorLoja})
        c->setChecked(false);
    f.CheckBox3->setEnabled(true);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{f.chkRes, f.chkImpOs, f.CheckBox3}) {
        SCOPED_TRACE(b->objectName().toStdString());
        const qsizetype antes = progresso.consultas();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(progresso.consultas(), antes) << "no consultation";
    }

    Redigitar(f.Edit1, u"11"_s);
    Redigitar(f.item, u"FEIJ"_s);
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"2"_s));
    f.cond->clear();
    f.cond->addItems({QString(), u"002 - 30 DIAS"_s});
    f.cond->setCurrentIndex(1);
    f.cbven->clear();
    f.cbven->addItems({QString(), u"001 - CARLA"_s});
    f.cbven->setCurrentIndex(1);
    f.tipo->clear();
    f.tipo->addItems({QString(), u"001 - DINHEIRO"_s});
    f.tipo->setCurrentIndex(1);
    f.ped->setFocus();
    Redigitar(f.ped, u"1010"_s);
    QTest::keyClick(f.ped, Qt::Key_Tab);
    EXPECT_EQ(f.ini->text(), u"//"_s);
    EXPECT_EQ(f.fin->text(), u"//"_s);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_TRUE(f.item->text().isEmpty());
    EXPECT_EQ(f.cbemp->currentIndex(), 0);
    for (QComboBox *c : {f.cond, f.cbven, f.tipo})
        EXPECT_EQ(c->currentIndex(), 0) << c->objectName().toStdString();
    EXPECT_TRUE(f.BitBtn1->hasFocus());
    ASSERT_TRUE(consultar(f));
    ASSERT_EQ(f.modelo().rowCount(), 1);
    EXPECT_EQ(f.modelo().valor(0, u"nrven_v"_s).toInt(), 1010);
    tela.reset();
    contexto.DM().DefinirStatusProcessamento(nullptr);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A month-limited user who is not an administrator, on leaving the start
// date: empty becomes today, a day before this month the first of it (last
// year's December included), a day of this month or later stays. Anyone
// else's date stays as typed.
TEST_P(ConsultaScreenTest, InicioLimitadoAoMesAoSairDoCampo)
{
    struct Caso
    {
        const char *regra;
        bool administrador, doMes;
        QString digitado, esperado;
    };
    const Caso casos[] = {
        {"empty becomes today", false, true, QString(), u"10/03/2026"_s},
        {"February becomes the first of March", false, true, u"15022026"_s, u"01/03/2026"_s},
        {"last December becomes the first of March", false, true, u"01122025"_s, u"01/03/2026"_s},
        {"a day of this month stays", false, true, u"05032026"_s, u"05/03/2026"_s},
        {"a later month stays", false, true, u"15042026"_s, u"15/04/2026"_s},
        {"a date that reads no day stays, for the consultation to refuse", false, true, u"31022026"_s,
         u"31/02/2026"_s},
        {"an administrator is not limited", true, true, u"15022026"_s, u"15/02/2026"_s},
        {"without the right nothing changes", false, false, u"15022026"_s, u"15/02/2026"_s},
        {"without the right empty stays empty", false, false, QString(), u"//"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        contexto.sessao.administrador = c.administrador;
        contexto.habilitados.remove(u"FaturamentoPrvendaconsultardoms1"_s);
        if (c.doMes)
            contexto.habilitados << u"FaturamentoPrvendaconsultardoms1"_s;
        Tf_ConsFaturamento &f = abrir();
        f.ini->clear();
        if (!c.digitado.isEmpty())
            Redigitar(f.ini, c.digitado);
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(f.ini, &saida);
        EXPECT_EQ(f.ini->text(), c.esperado);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The grid's quick filters of loads hold until the next consultation: "Sem
// Romaneio" keeps the driver chosen by "Do Motorista", and an option
// ticked afterwards consults again without the load filters; the driver's
// field, which the user sees, stays.
TEST_P(ConsultaScreenTest, FiltrosRapidosDaCargaValemAteAProximaConsulta)
{
    db().command(u"UPDATE T_VENDAS SET NRROM_V = 3 WHERE NRVEN_V IN (1010, 1020)"_s);
    Tf_ConsFaturamento &f = consultarTudo();
    ASSERT_EQ(f.modelo().rowCount(), pedidos().size());
    const auto listados = [&f] {
        QSet<int> s;
        for (int l = 0; l < f.modelo().rowCount(); ++l)
            s.insert(f.modelo().valor(l, u"nrven_v"_s).toInt());
        return s;
    };
    const auto esperados = [this](const std::function<bool(const PedidoDoFixture &)> &p) {
        QSet<int> s;
        for (const PedidoDoFixture &pedido : pedidos())
            if (p(pedido))
                s.insert(pedido.nrven);
        return s;
    };
    const auto aplicar = [&](Tf_ConsFaturamento::FiltroRapido filtro, int nrven) {
        ASSERT_NO_FATAL_FAILURE(selecionar(f, nrven));
        f.AplicarFiltroRapido(filtro);
        ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
        lerTudo(f);
    };
    const auto doZeca = [](const PedidoDoFixture &p) { return p.motorista == 7; };
    const auto naCarga = [](const PedidoDoFixture &p) { return p.nrven == 1010 || p.nrven == 1020; };

    ASSERT_NO_FATAL_FAILURE(aplicar(Tf_ConsFaturamento::FiltroRapido::DoMotorista, 1010));
    EXPECT_EQ(listados(), esperados(doZeca));
    EXPECT_EQ(f.edtMotorista->text(), u"7"_s);

    ASSERT_NO_FATAL_FAILURE(aplicar(Tf_ConsFaturamento::FiltroRapido::SemRomaneio, 1005));
    const QSet<int> semCarga = esperados([&](const auto &p) { return doZeca(p) && !naCarga(p); });
    ASSERT_EQ(semCarga.size(), esperados(doZeca).size() - 2);
    EXPECT_EQ(listados(), semCarga) << "both conditions kept";
    EXPECT_EQ(f.nrpeds->text(), QString::number(semCarga.size()));

    // An option runs the consultation again: the load filter is gone.
    QTest::mouseClick(f.cbentregue, Qt::LeftButton);
    ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
    lerTudo(f);
    const QSet<int> entreguesDoZeca = esperados([&](const auto &p) { return doZeca(p) && p.situacao == u"O"_s; });
    ASSERT_TRUE(entreguesDoZeca.contains(1020)) << "the fixture must hold a delivered order on a load";
    EXPECT_EQ(listados(), entreguesDoZeca);

    // "Do Romaneio": the orders of that driver's load, until "Consultar".
    ASSERT_NO_FATAL_FAILURE(aplicar(Tf_ConsFaturamento::FiltroRapido::DoRomaneio, 1020));
    EXPECT_EQ(listados(), (QSet<int>{1020}));
    QTest::mouseClick(f.cbentregue, Qt::LeftButton);
    ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
    lerTudo(f);
    EXPECT_EQ(listados(), esperados(doZeca));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The driver line is bold and the next order's cancellation reason is not;
// the selected row is navy with white text, never bold, and a cancelled
// order's text stays grey there.
TEST_P(ConsultaScreenTest, LinhaSelecionadaERotuloDoMotorista)
{
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP, TPSEP, ATIVOSN) VALUES (7, 'ZECA', 'M', 'S')"_s);
    db().command(u"UPDATE T_VENDAS SET HORCONF_V = '08:15' WHERE NRVEN_V = 1040"_s);
    Tf_ConsFaturamento &f = consultarTudo();
    const int comMotorista = linhaDoPedido(f, 1040), cancelado = linhaDoPedido(f, 1038),
              troca = linhaDoPedido(f, 1035);
    ASSERT_GE(comMotorista, 0);
    ASSERT_GE(cancelado, 0);
    ASSERT_GE(troca, 0);
    ASSERT_EQ(f.modelo().valor(cancelado, u"status_v"_s).toString(), u"C"_s);
    ASSERT_TRUE(f.modelo().valor(cancelado, u"codconf_v"_s).isNull());
    ASSERT_EQ(f.modelo().valor(troca, u"TrocReq"_s).toString(), u"S"_s);

    f.DBGrid1->setCurrentIndex(f.modelo().index(comMotorista, 0));
    EXPECT_EQ(f.Label15->text(), u"Motorista: ZECA     Saída: 08:15"_s);
    EXPECT_TRUE(f.Label15->font().bold());
    f.DBGrid1->setCurrentIndex(f.modelo().index(cancelado, 0));
    EXPECT_EQ(f.Label15->text(), u"DESISTIU"_s);
    EXPECT_FALSE(f.Label15->font().bold()) << "the reason is shown in the normal style";

    struct Caso
    {
        const char *regra;
        int linha;
        bool selecionada;
        QColor fundo, texto;
        std::optional<bool> negrito;
    };
    const Caso casos[] = {
        {"an open order selected: navy, white", comMotorista, true, QColor(0, 0, 128), QColor(Qt::white), false},
        {"a cancelled order selected stays grey", cancelado, true, QColor(0, 0, 128), QColor(128, 128, 128), false},
        {"an exchange selected is not bold", troca, true, QColor(0, 0, 128), QColor(Qt::white), false},
        {"a row not selected keeps its own colours", troca, false, QColor(), QColor(), std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        const CoresDaLinha cores = f.modelo().CoresDaSelecao(c.linha, c.selecionada);
        EXPECT_EQ(cores.fundo, c.fundo);
        EXPECT_EQ(cores.texto, c.texto);
        EXPECT_EQ(cores.negrito, c.negrito);
    }
    // The grid paints the selected row so.
    f.DBGrid1->setCurrentIndex(f.modelo().index(comMotorista, 5));
    f.DBGrid1->scrollTo(f.modelo().index(comMotorista, 5));
    const QRect celula = f.DBGrid1->visualRect(f.modelo().index(comMotorista, 5));
    const QImage imagem = f.DBGrid1->viewport()->grab().toImage();
    // The style shades the highlight a little: navy within a few steps.
    const QColor fundo = imagem.pixelColor(celula.right() - 3, celula.top() + celula.height() / 2);
    EXPECT_EQ(fundo.red(), 0) << fundo.name().toStdString();
    EXPECT_EQ(fundo.green(), 0) << fundo.name().toStdString();
    EXPECT_NEAR(fundo.blue(), 128, 16) << fundo.name().toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The figures as the screen shows them, read whole over the forty orders
// of both companies: each total, the average ticket, the count and the
// share of each attendance rating.
TEST_P(ConsultaScreenTest, FigurasDaTelaLidasInteiras)
{
    Tf_ConsFaturamento &f = consultarTudo();
    Currency abe, efe, canc, entradas;
    int naoCancelados = 0;
    int notas[6] = {0, 0, 0, 0, 0, 0};
    for (const PedidoDoFixture &p : pedidos()) {
        const bool conta = p.vendedor != 2;
        if (p.status == u"C"_s) {
            canc += Arredonda(p.total, 2);
        } else {
            ++naoCancelados;
            if (conta)
                (p.status == u"E"_s ? efe : abe) += Arredonda(p.total, 2);
            if (p.status != u"E"_s)
                entradas += p.entrada;
        }
        ++notas[p.avaliacao.value_or(0)];
    }
    ASSERT_EQ(pedidos().size(), 40);
    ASSERT_FALSE(entradas.isZero());
    ASSERT_FALSE(canc.isZero());
    EXPECT_EQ(f.nrpeds->text(), u"40"_s);
    EXPECT_EQ(f.StaticText2->text(), (abe - entradas).toString(2, true));
    EXPECT_EQ(f.StaticText3->text(), efe.toString(2, true));
    EXPECT_EQ(f.StaticText4->text(), canc.toString(2, true));
    EXPECT_EQ(f.StaticText6->text(), u"0,00"_s);
    EXPECT_EQ(f.StaticText1->text(), Arredonda(abe - entradas + efe, 2).toString(2, true));
    EXPECT_EQ(f.StTckMed->text(), Arredonda((abe + efe) / naoCancelados, 2).toString(2, true));
    // Forty rows: each one is 2,5 %.
    const auto parte = [](int n) {
        const int decimos = n * 25;
        return (decimos % 10 ? u"%1,%2"_s.arg(decimos / 10).arg(decimos % 10) : QString::number(decimos / 10)) +
               u"%"_s;
    };
    const std::pair<QLabel *, int> rotulos[] = {{f.LbNaoOp, 0}, {f.LbRuim, 1},      {f.LbRegular, 2},
                                                {f.LbBom, 3},   {f.LBMuitoBom, 4}, {f.LbExcelente, 5}};
    for (const auto &[rotulo, nota] : rotulos) {
        SCOPED_TRACE(nota);
        ASSERT_GT(notas[nota], 0);
        EXPECT_EQ(rotulo->text(), parte(notas[nota]));
    }
    EXPECT_NE(parte(notas[0]), parte(notas[1])) << "the fixture tells the ratings apart";
}

// The grid's keys and mouse: a letter goes to the first customer of that
// letter; the space bar on an effective order paid in more than one way
// (or by another type than the order's) opens its payments, and on one paid
// by its own type does nothing; such an order is drawn in the highlight
// colour; a double click on a cash register keeps its orders.
TEST_P(ConsultaScreenTest, TeclasEMouseDaGrade)
{
    db().command(u"UPDATE T_CLI SET DECLI = 'MERCADO NORTE' WHERE CDCLI = 12"_s);
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'E' WHERE NRVEN_V IN (1040, 1032, 1034)"_s);
    db().command(u"UPDATE T_VENDAS SET CODCX = 5 WHERE NRVEN_V IN (1032, 1034)"_s);
    db().command(u"UPDATE T_VENDAS SET CODCX = 6 WHERE NRVEN_V = 1040"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, VALOR, PARCELAS) VALUES "
                 "(1, 1040, 1, 1, 100, 1), (1, 1040, 1, 2, 50, 1), (1, 1032, 1, 2, 10, 1), (1, 1034, 1, 1, 10, 1)"_s);
    Tf_ConsFaturamento &f = consultarTudo();
    const int misto = linhaDoPedido(f, 1040), outroTipo = linhaDoPedido(f, 1032), simples = linhaDoPedido(f, 1034);
    ASSERT_GE(misto, 0);
    ASSERT_GE(outroTipo, 0);
    ASSERT_GE(simples, 0);
    const auto cor = [&f](int l) {
        return f.modelo().data(f.modelo().index(l, 3), Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(cor(simples), QColor(Qt::blue));
    EXPECT_NE(cor(misto), QColor(Qt::blue));
    EXPECT_EQ(cor(misto), cor(outroTipo));

    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_M);
    int primeiroM = -1;
    for (int l = 0; l < f.modelo().rowCount() && primeiroM < 0; ++l)
        if (f.modelo().valor(l, u"decli"_s).toString().startsWith(u"M"_s))
            primeiroM = l;
    ASSERT_GT(primeiroM, 0);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), primeiroM);

    for (const auto &[linha, abre] : {std::pair{misto, true}, std::pair{outroTipo, true}, std::pair{simples, false}}) {
        const int nrven = f.modelo().valor(linha, u"nrven_v"_s).toInt();
        SCOPED_TRACE(nrven);
        f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
        QString titulo;
        if (abre)
            modais.expect([&titulo](QWidget *w) {
                if (qobject_cast<Tf_detpgvenda *>(w))
                    titulo = w->windowTitle();
                w->close();
            });
        QTest::keyClick(f.DBGrid1, Qt::Key_Space);
        EXPECT_EQ(titulo, abre ? u"Detalhamento Venda Nr.: %1"_s.arg(nrven) : QString());
    }

    // The cash register 5: orders 1032 and 1034 only, until "Consultar".
    const int coluna = 23;
    ASSERT_EQ(f.modelo().headerData(coluna, Qt::Horizontal).toString(), u"Caixa"_s);
    f.DBGrid1->scrollTo(f.modelo().index(simples, coluna));
    const QPoint celula = f.DBGrid1->visualRect(f.modelo().index(simples, coluna)).center();
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula);
    ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
    lerTudo(f);
    QSet<int> doCaixa;
    for (int l = 0; l < f.modelo().rowCount(); ++l)
        doCaixa.insert(f.modelo().valor(l, u"nrven_v"_s).toInt());
    EXPECT_EQ(doCaixa, (QSet<int>{1032, 1034}));
    EXPECT_EQ(f.nrpeds->text(), u"2"_s);
    ASSERT_TRUE(consultar(f));
    EXPECT_EQ(f.nrpeds->text(), u"40"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The real discount's figures for the orders that show none: a sale whose
// list prices add up to nothing hides them, as does one sold at its list
// prices; an exchange and a cancelled order keep the items total and the
// discount percent, in black.
TEST_P(ConsultaScreenTest, DescontoRealSemFigurasTrocaECancelado)
{
    db().command(u"UPDATE T_ITSVEN SET PRECVEN_IV = 0 WHERE NRVEN_IV = 1032"_s);
    db().command(u"UPDATE T_VENDAS SET PDESC_V = 1.5 WHERE NRVEN_V IN (1035, 1038)"_s);
    Tf_ConsFaturamento &f = consultarTudo();
    const auto figurasVisiveis = [&f] {
        return f.drc->isVisibleTo(&f) || f.TotalDRC->isVisibleTo(&f) || f.Label23->isVisibleTo(&f) ||
               f.StaticText8->isVisibleTo(&f);
    };
    // Order 1036 first, whose figures show, so that hiding them shows too.
    ASSERT_NO_FATAL_FAILURE(selecionar(f, 1036));
    ASSERT_TRUE(figurasVisiveis());
    ASSERT_NO_FATAL_FAILURE(selecionar(f, 1032));
    EXPECT_FALSE(figurasVisiveis()) << "no list prices";
    ASSERT_NO_FATAL_FAILURE(selecionar(f, 1036));
    ASSERT_TRUE(figurasVisiveis());
    ASSERT_NO_FATAL_FAILURE(selecionar(f, 1040));
    EXPECT_EQ(f.TotalDRC->text(), u"0"_s);
    EXPECT_FALSE(figurasVisiveis()) << "sold at its list prices";

    for (const int nrven : {1035, 1038}) {
        SCOPED_TRACE(nrven);
        ASSERT_NO_FATAL_FAILURE(selecionar(f, 1036));
        ASSERT_EQ(f.StaticText8->palette().color(QPalette::WindowText), QColor(Qt::red)) << "the list total in red";
        ASSERT_NO_FATAL_FAILURE(selecionar(f, nrven));
        const PedidoDoFixture &p = pedidos()[nrven - 1001];
        ASSERT_EQ(p.nrven, nrven);
        EXPECT_EQ(f.StaticText8->text(), p.produtos.toString(2, true));
        EXPECT_EQ(f.TotalDRC->text(), u"1,50"_s);
        EXPECT_EQ(f.TotalDRC->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(f.drc->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(f.StaticText8->palette().color(QPalette::WindowText), QColor(Qt::black))
            << "the items total is no real discount figure";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "REF (F3)": shown for an order with references, F3 opens the order's own
// (kind "V", its number and company) under its caption, with deleting off;
// for an order without references it is hidden and F3 opens nothing.
TEST_P(ConsultaScreenTest, ReferenciasDoPedidoPeloF3)
{
    Tf_ConsFaturamento &f = consultarTudo();
    f.DBGrid1->setFocus();
    ASSERT_NO_FATAL_FAILURE(selecionar(f, 1005));
    EXPECT_TRUE(f.BitBtn9->isVisibleTo(&f));
    QString titulo;
    QStringList placas;
    bool excluir = true;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_VeiculosOS *>(w);
        ASSERT_NE(d, nullptr);
        titulo = d->windowTitle();
        excluir = d->SpeedButton1->isEnabled();
        for (int l = 0; l < d->DBGrid1->rowCount(); ++l)
            for (int c = 0; c < d->DBGrid1->columnCount(); ++c)
                if (d->DBGrid1->item(l, c) && d->DBGrid1->item(l, c)->text() == u"ABC1D23"_s)
                    placas << d->DBGrid1->item(l, c)->text();
        d->close();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_F3);
    EXPECT_EQ(titulo, u"Referências do Pedido / Ordem de Serviço No. 1005"_s);
    EXPECT_EQ(placas, QStringList{u"ABC1D23"_s}) << "company 2's order, kind V";
    EXPECT_FALSE(excluir);

    ASSERT_NO_FATAL_FAILURE(selecionar(f, 1040));
    EXPECT_FALSE(f.BitBtn9->isVisibleTo(&f));
    QTest::keyClick(f.DBGrid1, Qt::Key_F3);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The quick filters by salesperson, condition and payment type leave the
// row's bare code in their box; the list filled as it opens keeps that code
// chosen, under its name, so the next consultation still filters by it.
TEST_P(ConsultaScreenTest, CodigoDoFiltroRapidoFicaAoAbrirALista)
{
    Tf_ConsFaturamento &f = consultarTudo();
    struct Caso
    {
        Tf_ConsFaturamento::FiltroRapido filtro;
        QComboBox *caixa;
        QString codigo, item;
    };
    // Order 1040: salesperson 2, condition 1, payment type 1.
    const Caso casos[] = {
        {Tf_ConsFaturamento::FiltroRapido::DoVendedor, f.cbven, u"002"_s, u"002 - LOJA"_s},
        {Tf_ConsFaturamento::FiltroRapido::DaCondPagto, f.cond, u"001"_s, u"001 - A VISTA"_s},
        {Tf_ConsFaturamento::FiltroRapido::DoTipoPagto, f.tipo, u"001"_s, u"001 - DINHEIRO"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caixa->objectName().toStdString());
        ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
        lerTudo(f);
        ASSERT_NO_FATAL_FAILURE(selecionar(f, 1040));
        f.AplicarFiltroRapido(c.filtro);
        EXPECT_EQ(c.caixa->currentText(), c.codigo);
        ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
        c.caixa->showPopup();
        c.caixa->hidePopup();
        EXPECT_GT(c.caixa->count(), 2);
        EXPECT_EQ(c.caixa->currentText(), c.item);
        ASSERT_TRUE(consultar(f));
        lerTudo(f);
        ASSERT_GT(f.modelo().rowCount(), 0);
        for (int l = 0; l < f.modelo().rowCount(); ++l)
            ASSERT_TRUE(f.modelo().valor(l, u"nrven_v"_s).toInt() == 1040 ||
                        codigo3De(f.modelo(), l, c.filtro) == c.codigo);
        // Back to every order for the next case.
        f.cbemp->setCurrentIndex(0);
        Redigitar(f.ini, u"01012025"_s);
        Redigitar(f.fin, u"31122026"_s);
        for (QComboBox *caixa : {f.cbven, f.cond, f.tipo})
            caixa->setCurrentIndex(0);
        ASSERT_TRUE(consultar(f));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// After "Do Vendedor", "Da Cond Pagto" or "Do Tipo Pagto" the box holds the
// row's code alone; an order number typed and left empties that box too, so
// the number finds its order whoever sold it and however it was paid.
TEST_P(ConsultaScreenTest, NumeroDepoisDoFiltroRapidoAchaOPedidoDeOutroCodigo)
{
    Tf_ConsFaturamento &f = consultarTudo();
    struct Caso
    {
        Tf_ConsFaturamento::FiltroRapido filtro;
        QComboBox *caixa;
        int PedidoDoFixture::*campo;
    };
    const Caso casos[] = {
        {Tf_ConsFaturamento::FiltroRapido::DoVendedor, f.cbven, &PedidoDoFixture::vendedor},
        {Tf_ConsFaturamento::FiltroRapido::DaCondPagto, f.cond, &PedidoDoFixture::condicao},
        {Tf_ConsFaturamento::FiltroRapido::DoTipoPagto, f.tipo, &PedidoDoFixture::tipoPagto},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caixa->objectName().toStdString());
        ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
        lerTudo(f);
        ASSERT_NO_FATAL_FAILURE(selecionar(f, 1040));
        const PedidoDoFixture *de1040 = nullptr, *outro = nullptr;
        for (const PedidoDoFixture &p : pedidos())
            if (p.nrven == 1040)
                de1040 = &p;
        ASSERT_NE(de1040, nullptr);
        for (const PedidoDoFixture &p : pedidos())
            if (!outro && p.*c.campo != de1040->*c.campo)
                outro = &p;
        ASSERT_NE(outro, nullptr) << "the fixture must hold an order of another code";
        f.AplicarFiltroRapido(c.filtro);
        ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
        ASSERT_EQ(c.caixa->count(), 1);
        ASSERT_FALSE(c.caixa->currentText().trimmed().isEmpty());

        f.ped->setFocus();
        Redigitar(f.ped, QString::number(outro->nrven));
        QTest::keyClick(f.ped, Qt::Key_Tab);
        EXPECT_TRUE(c.caixa->currentText().trimmed().isEmpty()) << c.caixa->currentText().toStdString();
        ASSERT_TRUE(consultar(f));
        lerTudo(f);
        ASSERT_EQ(f.modelo().rowCount(), 1) << outro->nrven;
        EXPECT_EQ(f.modelo().valor(0, u"nrven_v"_s).toInt(), outro->nrven);

        // Back to every order for the next case.
        f.ped->clear();
        f.cbemp->setCurrentIndex(0);
        Redigitar(f.ini, u"01012025"_s);
        Redigitar(f.fin, u"31122026"_s);
        ASSERT_TRUE(consultar(f));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "De hoje" empties the company, customer, item, number, status and the
// three code boxes, and lists today's orders of every company, the last
// minute of the day included.
TEST_P(ConsultaScreenTest, FiltroRapidoDeHojeLimpaEListaOsDeHoje)
{
    db().command(u"UPDATE T_VENDAS SET EMISVEN_V = ? WHERE NRVEN_V = ?"_s, {QDateTime(hoje(), QTime(8, 0)), 1002});
    db().command(u"UPDATE T_VENDAS SET EMISVEN_V = ? WHERE NRVEN_V = ?"_s, {QDateTime(hoje(), QTime(23, 59, 30)), 1005});
    Tf_ConsFaturamento &f = consultarTudo();
    ASSERT_NO_FATAL_FAILURE(selecionar(f, 1040));
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"1"_s));
    f.Edit1->setText(u"11"_s);
    f.item->setText(u"FEIJ"_s);
    f.ped->setText(u"1010"_s);
    f.st->setCurrentIndex(f.st->findText(u"E"_s));
    for (QComboBox *c : {f.cond, f.cbven, f.tipo}) {
        c->clear();
        c->addItems({QString(), u"001 - X"_s});
        c->setCurrentIndex(1);
    }
    f.AplicarFiltroRapido(Tf_ConsFaturamento::FiltroRapido::DeHoje);
    ASSERT_TRUE(EsperarAte([&f] { return f.CarregamentoFinalizado(); }));
    lerTudo(f);
    EXPECT_EQ(f.ini->text(), u"10/03/2026"_s);
    EXPECT_EQ(f.fin->text(), u"10/03/2026"_s);
    EXPECT_TRUE(f.cbemp->currentText().isEmpty());
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_TRUE(f.item->text().isEmpty());
    EXPECT_TRUE(f.ped->text().isEmpty());
    EXPECT_TRUE(f.st->currentText().trimmed().isEmpty());
    for (QComboBox *c : {f.cond, f.cbven, f.tipo})
        EXPECT_TRUE(c->currentText().isEmpty()) << c->objectName().toStdString();
    QSet<int> listados;
    for (int l = 0; l < f.modelo().rowCount(); ++l)
        listados.insert(f.modelo().valor(l, u"nrven_v"_s).toInt());
    EXPECT_EQ(listados, (QSet<int>{1002, 1005})) << "one order of each company";
    EXPECT_EQ(f.nrpeds->text(), u"2"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// With an order number typed, leaving the reference or the works site
// clears the other filters as leaving the number does; with no number
// leaving them clears nothing.
TEST_P(ConsultaScreenTest, SairDaReferenciaOuDaObraComNumeroLimpaOFiltro)
{
    Tf_ConsFaturamento &f = abrir();
    struct Caso
    {
        const char *regra;
        QLineEdit *campo;
        QString numero;
        bool limpa;
    };
    const Caso casos[] = {
        {"the reference with a number", f.ordcomp, u"1010"_s, true},
        {"the works site with a number", f.cdobra, u"1010"_s, true},
        {"the reference without a number", f.ordcomp, QString(), false},
        {"the works site without a number", f.cdobra, QString(), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        Redigitar(f.ini, u"01012025"_s);
        Redigitar(f.fin, u"31122026"_s);
        f.Edit1->setText(u"11"_s);
        f.item->setText(u"FEIJ"_s);
        f.cbemp->setCurrentIndex(f.cbemp->findText(u"2"_s));
        f.ped->setText(c.numero);
        c.campo->setFocus();
        ASSERT_TRUE(c.campo->hasFocus());
        QTest::keyClick(c.campo, Qt::Key_Tab);
        EXPECT_EQ(f.ini->text(), c.limpa ? u"//"_s : u"01/01/2025"_s);
        EXPECT_EQ(f.fin->text(), c.limpa ? u"//"_s : u"31/12/2026"_s);
        EXPECT_EQ(f.Edit1->text().isEmpty(), c.limpa);
        EXPECT_EQ(f.item->text().isEmpty(), c.limpa);
        EXPECT_EQ(f.cbemp->currentText(), c.limpa ? QString() : u"2"_s);
        if (c.limpa)
            EXPECT_TRUE(f.BitBtn1->hasFocus());
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Every cell of a row as the grid shows it, column by column: money with
// the thousands mark and two decimals, the profit with up to two, the dates
// without their time, an order on no load as "0".
TEST_P(ConsultaScreenTest, CelulasDaGradeComoMostradas)
{
    db().command(u"UPDATE T_VENDAS SET TOTVEN_V = 12345.675, VLR_ACRESC = 1234.5, HORAVEN_V = '14:05', CODUSU_V = 'ANA', "
                 "OBSVEN_V = 'ENTREGAR CEDO', NRNFVEN_V = '321', EMISNF_V = ?, CODCX = 4 WHERE NRVEN_V = 1036"_s,
                 {QDateTime(QDate(2026, 2, 3), QTime(16, 30))});
    db().command(u"UPDATE T_VENDAS SET DTEFETIV = ?, NRROM_V = 12 WHERE NRVEN_V = 1035"_s,
                 {QDateTime(QDate(2025, 5, 6), QTime(11, 0))});
    Tf_ConsFaturamento &f = consultarTudo();
    const QDate emissao36 = hoje().addDays(-9 * 36 + 8), emissao35 = hoje().addDays(-9 * 35 + 8);
    const auto data = [](const QDate &d) { return d.toString(u"dd/MM/yyyy"_s); };
    struct Caso
    {
        int nrven;
        QStringList celulas;
    };
    const Caso casos[] = {
        // Company 1, customer 10, status B, salesperson 1, condition 1, type 1,
        // 2,50 off 254,5050, profit 10,225, reference with separators, delivered.
        {1036,
         {u"1"_s, data(emissao36), u"14:05"_s, u"1036"_s, u"10"_s, u"CLIENTE 10"_s, u"254,51"_s, u"2,50"_s, u"0,00"_s,
          u"12.345,68"_s, u"10,23"_s, u"A VISTA"_s, u"DINHEIRO"_s, u"CARLA"_s, u"B"_s, data(emissao36.addDays(1)),
          u"1.234,50"_s, u"0,00"_s, u"ANA"_s, u"AB-12/3"_s, u"ENTREGAR CEDO"_s, u"321"_s, u"03/02/2026"_s, u"4"_s,
          QString(), u"O"_s, u"0"_s}},
        // Company 2, customer 13, open, salesperson 3, condition 2, type 2, a
        // loss of 1,005, an effecting date, on load 12.
        {1035,
         {u"2"_s, data(emissao35), QString(), u"1035"_s, u"13"_s, u"CLIENTE 13"_s, u"245,13"_s, u"0,00"_s, u"0,00"_s,
          u"245,13"_s, u"-1,01"_s, u"30 DIAS"_s, u"PERMUTA"_s, u"BRUNO"_s, u"A"_s, data(emissao35.addDays(1)), QString(),
          u"0,00"_s, QString(), QString(), QString(), QString(), QString(), QString(), u"06/05/2025"_s, u"E"_s, u"12"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nrven);
        const int l = linhaDoPedido(f, c.nrven);
        ASSERT_GE(l, 0);
        QStringList mostradas;
        for (int col = 0; col < f.modelo().columnCount(); ++col)
            mostradas << f.modelo().index(l, col).data().toString();
        EXPECT_EQ(mostradas, c.celulas);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A letter in the grid finds its customer also past the rows read so far:
// the list in customer order holds more orders than one page before the
// only "ZULMIRA"; the rows are read on until hers.
TEST_P(ConsultaScreenTest, LetraNaGradeAchaOClienteAlemDaPrimeiraPagina)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (14, 1, 'ZULMIRA')"_s);
    const int mais = Tf_ConsFaturamento::TamanhoDaPagina + 30;
    {
        Transaction tx(db());
        const QString venda = u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, "
                              "CDVEN_V, CDTPG_V, CDFPG_V, TOTVEN_V) VALUES (?, ?, 1, ?, 1, 'A', ?, 1, 1, 1, 10)"_s;
        for (int i = 0; i <= mais; ++i)
            db().command(venda, {5000 + i, 50000 + i, i == mais ? 14 : 10, QDateTime(hoje(), QTime(9, 0))});
        tx.commit();
    }
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, u"01012025"_s);
    Redigitar(f.fin, u"31122026"_s);
    f.ordemCliente->setChecked(true);
    ASSERT_TRUE(consultar(f));
    ASSERT_TRUE(f.modelo().canFetchMore({})) << "the list must hold more than the rows read";
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Z);
    ASSERT_TRUE(EsperarAte([&f] {
        const QModelIndex i = f.DBGrid1->currentIndex();
        return i.isValid() && f.modelo().valor(i.row(), u"decli"_s).toString() == u"ZULMIRA"_s;
    })) << "row " << f.DBGrid1->currentIndex().row() << " of " << f.modelo().rowCount();
    // A letter nobody's name starts with leaves the row where it is.
    const int zulmira = f.DBGrid1->currentIndex().row();
    QTest::keyClick(f.DBGrid1, Qt::Key_Q);
    lerTudo(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), zulmira);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// After the simple load printout (as after an invoice) the list is consulted
// again and the order acted on is selected again, also when its row lies
// past the first page: the grid reads on until it finds it.
TEST_P(ConsultaScreenTest, PedidoReselecionadoAlemDaPrimeiraPagina)
{
    inserirPedidosAlemDaPagina();
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    Redigitar(f.ini, u"01012025"_s);
    Redigitar(f.fin, u"31122026"_s);
    ASSERT_TRUE(consultar(f));
    lerTudo(f);
    const int linha = linhaDoPedido(f, 50000);
    ASSERT_GE(linha, Tf_ConsFaturamento::TamanhoDaPagina) << "the order must lie past the first page";
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
    QTest::mouseClick(f.btnRomaneio, Qt::LeftButton); // no goods of today: nothing to assemble
    ASSERT_TRUE(EsperarAte([&f] {
        const QModelIndex i = f.DBGrid1->currentIndex();
        return f.CarregamentoFinalizado() && i.isValid() && f.modelo().valor(i.row(), u"nrven_v"_s).toInt() == 50000;
    })) << "row " << f.DBGrid1->currentIndex().row() << " of " << f.modelo().rowCount();
    EXPECT_EQ(f.modelo().valor(f.DBGrid1->currentIndex().row(), u"autocod_V"_s).toInt(), 5000);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The order acted on may be gone from the list consulted again (here its row
// deleted meanwhile): every page is read looking for it, the first row stays
// selected, and the next consultation no longer looks for it.
TEST_P(ConsultaScreenTest, PedidoSumidoDeixaAPrimeiraLinha)
{
    inserirPedidosAlemDaPagina();
    DialogosDeTeste dialogos(contexto);
    Tf_ConsFaturamento &f = abrir();
    ASSERT_TRUE(consultarOsDoisAnos(f));
    lerTudo(f);
    const int linha = linhaDoPedido(f, 50000);
    ASSERT_GE(linha, Tf_ConsFaturamento::TamanhoDaPagina);
    const int todas = f.modelo().rowCount();
    const int primeira = f.modelo().valor(0, u"nrven_v"_s).toInt();
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
    db().command(u"DELETE FROM T_VENDAS WHERE AUTOCOD_V = 5000"_s);
    QTest::mouseClick(f.btnRomaneio, Qt::LeftButton);
    ASSERT_TRUE(EsperarAte([&f] {
        return f.CarregamentoFinalizado() && !f.modelo().canFetchMore({}) && !f.modelo().carregando();
    })) << f.modelo().rowCount() << " rows read";
    EXPECT_EQ(f.modelo().rowCount(), todas - 1) << "every page read looking for the order";
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(f.modelo().valor(0, u"nrven_v"_s).toInt(), primeira);

    // Back in the list, the order is not selected by the next consultation.
    inserirPedidoAlemDaPagina(0);
    ASSERT_TRUE(consultar(f));
    lerTudo(f);
    ASSERT_GE(linhaDoPedido(f, 50000), Tf_ConsFaturamento::TamanhoDaPagina);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A field is left only when the focus moves to another control of the
// screen: a message box or another window taking the focus (a typed letter
// refused in the customer code, the user switching programs) neither checks
// the customer code again nor clears the filters of a typed number.
TEST_P(ConsultaScreenTest, CampoSoESaidoQuandoOFocoVaiAOutroControle)
{
    Tf_ConsFaturamento &f = abrir();
    struct Caso
    {
        const char *regra;
        Qt::FocusReason razao;
        bool sai;
    };
    const Caso casos[] = {
        {"another window takes the focus", Qt::ActiveWindowFocusReason, false},
        {"a pop-up takes the focus", Qt::PopupFocusReason, false},
        {"Tab to the next control", Qt::TabFocusReason, true},
        {"a click on another control", Qt::MouseFocusReason, true},
    };
    caixas.setDefaultAnswer(u"OK"_s);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        f.Edit1->setText(u"999"_s);
        const qsizetype antes = caixas.texts().size();
        QFocusEvent saidaDoCliente(QEvent::FocusOut, c.razao);
        QApplication::sendEvent(f.Edit1, &saidaDoCliente);
        EXPECT_EQ(caixas.texts().size(), antes + (c.sai ? 1 : 0));
        if (c.sai)
            EXPECT_EQ(caixas.texts().last(), u"  Código Inválido !! "_s);
        f.Edit1->clear();

        Redigitar(f.ini, u"01012025"_s);
        f.item->setText(u"FEIJ"_s);
        f.ped->setText(u"1010"_s);
        QFocusEvent saidaDoNumero(QEvent::FocusOut, c.razao);
        QApplication::sendEvent(f.ped, &saidaDoNumero);
        EXPECT_EQ(f.ini->text(), c.sai ? u"//"_s : u"01/01/2025"_s);
        EXPECT_EQ(f.item->text().isEmpty(), c.sai);
        f.ped->clear();
    }
    caixas.setDefaultAnswer(std::nullopt);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The screen lives in a tab of the main form: another tab brought forward
// takes the focus to a control of another screen, which leaves no field of
// this one (no "Código Inválido" for a screen out of sight, no filters of a
// typed number cleared); back on the screen, a move to another of its
// controls does.
TEST_P(ConsultaScreenTest, OutraAbaNaoSaiDoCampo)
{
    Tf_ConsFaturamento &f = abrir();
    QTabWidget abas;
    abas.addTab(&f, u"Consulta de Vendas"_s);
    auto *outra = new QLineEdit;
    abas.addTab(outra, u"Outra tela"_s);
    const auto devolver = qScopeGuard([&f] {
        f.hide();
        f.setParent(nullptr);
    });
    abas.show();
    QApplication::setActiveWindow(&abas);
    caixas.setDefaultAnswer(u"OK"_s);
    const qsizetype antes = caixas.texts().size();
    f.Edit1->setText(u"999"_s);
    f.Edit1->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Edit1->hasFocus());
    abas.setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts().size(), antes);
    abas.setCurrentIndex(0);
    f.Edit1->clear();

    Redigitar(f.ini, u"01012025"_s);
    f.item->setText(u"FEIJ"_s);
    f.ped->setText(u"1010"_s);
    f.ped->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.ped->hasFocus());
    abas.setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.ini->text(), u"01/01/2025"_s);
    EXPECT_EQ(f.item->text(), u"FEIJ"_s);
    abas.setCurrentIndex(0);
    f.ped->setFocus();
    f.item->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.ini->text(), u"//"_s);
    EXPECT_TRUE(f.item->text().isEmpty());
    EXPECT_EQ(caixas.texts().size(), antes);
    caixas.setDefaultAnswer(std::nullopt);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter in the filter fields moves on as Tab does, from the driver to
// "Consultar", and an order
// number typed then left by Enter clears the other filters as Tab does.
TEST_P(ConsultaScreenTest, EnterNosFiltrosAvancaComoTab)
{
    Tf_ConsFaturamento &f = abrir();
    f.show();
    QApplication::setActiveWindow(&f);
    const auto destino = [&f](QWidget *w, Qt::Key tecla) {
        w->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->hasFocus()) << w->objectName().toStdString();
        QTest::keyClick(w, tecla);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    };
    for (QWidget *c : std::initializer_list<QWidget *>{f.cbemp, f.st, f.ini, f.fin, f.ped, f.ordcomp, f.item, f.cdobra,
                                                       f.cbven, f.cond, f.tipo, f.Edit1, f.cbcidade, f.cbindic,
                                                       f.cbatend, f.tipoData}) {
        QWidget *porTab = destino(c, Qt::Key_Tab);
        ASSERT_NE(porTab, nullptr);
        EXPECT_NE(porTab, c);
        EXPECT_EQ(destino(c, Qt::Key_Return), porTab) << c->objectName().toStdString();
        EXPECT_EQ(destino(c, Qt::Key_Enter), porTab) << c->objectName().toStdString();
    }
    // From the driver Enter goes to "Consultar".
    EXPECT_EQ(destino(f.edtMotorista, Qt::Key_Return), f.BitBtn1);
    Redigitar(f.ini, u"01012025"_s);
    f.item->setText(u"FEIJ"_s);
    f.ped->setText(u"1010"_s);
    EXPECT_EQ(destino(f.ped, Qt::Key_Return), f.BitBtn1);
    EXPECT_EQ(f.ini->text(), u"//"_s);
    EXPECT_TRUE(f.item->text().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The "LR" figure is the real profit of the consulted set, computed when
// an administrator clicks it: a consultation puts it back to "0,00", never
// to the sum of the rows' profit percentages.
TEST_P(ConsultaScreenTest, LucroRealZeradoAteOClique)
{
    Tf_ConsFaturamento &f = consultarTudo();
    Currency somaDosPercentuais;
    for (const PedidoDoFixture &p : pedidos())
        somaDosPercentuais += Arredonda(p.lr, 2);
    ASSERT_FALSE(somaDosPercentuais.isZero()) << "the fixture's rows have profit percentages";
    ASSERT_TRUE(f.StLucroReal->isVisibleTo(&f));
    EXPECT_EQ(f.StLucroReal->text(), u"0,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The notes under the grid: the order's own, replaced by the note of its
// grouping when it has one (the last recorded), only of its own company;
// the next order's notes replace them, empty ones too.
TEST_P(ConsultaScreenTest, ObservacaoDoPedidoEDoAgrupamento)
{
    db().command(u"UPDATE T_VENDAS SET OBSVEN_V = 'ENTREGAR CEDO' WHERE NRVEN_V IN (1036, 1034)"_s);
    db().command(u"INSERT INTO T_OBSAGUP (NRVEN, EMPVEN, OBSAGRUP) VALUES (1034, 2, 'DE OUTRA EMPRESA'), "
                 "(1036, 1, 'AGRUPADO COM 1012'), (1036, 1, 'AGRUPADO COM 1012 E 1018')"_s);
    Tf_ConsFaturamento &f = consultarTudo();
    struct Caso
    {
        int nrven;
        QString notas;
    };
    // 1034 is company 1's; 1035 has no notes.
    const Caso casos[] = {{1036, u"AGRUPADO COM 1012 E 1018"_s}, {1035, QString()}, {1034, u"ENTREGAR CEDO"_s},
                          {1035, QString()}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nrven);
        ASSERT_NO_FATAL_FAILURE(selecionar(f, c.nrven));
        EXPECT_EQ(f.lbobs->text(), c.notas);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The delivery address lies in its box "Endereço", street line under
// "End.:" and reference under "P.Ref.:".
TEST_P(ConsultaScreenTest, CaixaDoEndereco)
{
    Tf_ConsFaturamento &f = abrir();
    auto *caixa = qobject_cast<QGroupBox *>(f.lbend->parentWidget());
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->title(), u"Endereço"_s);
    EXPECT_EQ(f.lbref->parentWidget(), caixa);
    QStringList legendas;
    for (const QLabel *l : caixa->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l != f.lbend && l != f.lbref)
            legendas << l->text();
    EXPECT_EQ(legendas, (QStringList{u"End.:"_s, u"P.Ref.:"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Among the figures, "Troca" is a caption only: a consultation leaves it
// as it is.
TEST_P(ConsultaScreenTest, LegendaDaTroca)
{
    Tf_ConsFaturamento &f = consultarTudo();
    auto *troca = f.findChild<QLabel *>(u"StaticText5"_s);
    ASSERT_NE(troca, nullptr);
    EXPECT_EQ(troca->text(), u"Troca"_s);
    EXPECT_TRUE(troca->isVisibleTo(&f));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(ConsultaScreenTest);

} // namespace
} // namespace vx::test
