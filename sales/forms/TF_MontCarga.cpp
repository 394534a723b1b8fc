/*
 * Puts together a delivery load: the user filters the orders, marks those that go, picks vehicle
 * and driver, and a second dialog asks for the checker's password before the load is stored.
 * m_montagem holds the orders and their marks, and the grid shows them row for row, so a row
 * number is also an index into m_montagem.pedidos(). Filters therefore hide rows instead of
 * removing them, and sorting the grid alone would break the match. Consultar reloads the list, and
 * changes to an order go to m_montagem first and then to its row. Concluir copies header and
 * marked orders into a CargaParaGravar, which TF_FinalCarga completes and hands to GravarCarga.
 */
#include "sales/forms/TF_MontCarga.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "registers/forms/Controles.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Exibicao.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/orders/expedition/PortariaDeCargas.h"
#include "sales/reports/RelatoriosDaExpedicao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace expedicao;

namespace {

// Read-only rather than disabled: the box can still take the focus, so the function keys pressed
// in it reach eventFilter.
QLineEdit *somenteLeitura(QWidget *dono, const char *nome)
{
    QLineEdit *e = registers::CaixaDoCadastro(dono, nome, 0);
    e->setReadOnly(true);
    return e;
}

// The session's working date, or today by the clock when the session has no valid one.
QDate dataDeTrabalho(shell::IContextoDoMenu &c)
{
    const QDate d = c.Sessao().dataDeTrabalho;
    return d.isValid() ? d : c.Relogio().now().date();
}

} // namespace

// Creates the widgets, then the connections, then fills the lists and ends with Novo. Filling the
// vehicle list already fires a signal whose handler writes to the header boxes, so those must
// exist by then.
TF_MontCarga::TF_MontCarga(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_MontCarga"_s);
    setWindowTitle(u"Montagem de Carga"_s);
    AplicarFundoDoTema(this, contexto);
    pergunta = PerguntaPadrao(this);
    auto *raiz = new QVBoxLayout(this);

    auto *topo = new QGridLayout;
    raiz->addLayout(topo);
    cbVeiculo = new QComboBox(this);
    cbVeiculo->setObjectName(u"cbVeiculo"_s);
    cbMotorista = new QComboBox(this);
    cbMotorista->setObjectName(u"cbMotorista"_s);
    edQtde = somenteLeitura(this, "edQtde");
    edPeso = somenteLeitura(this, "edPeso");
    edTotal = somenteLeitura(this, "edTotal");
    edCapac = somenteLeitura(this, "edCapac");
    edSaldo = somenteLeitura(this, "edSaldo");
    edObs = new QLineEdit(this);
    edObs->setObjectName(u"edObs"_s);
    edObs->setMaxLength(60);
    topo->addWidget(new QLabel(u"Veículo"_s, this), 0, 0);
    topo->addWidget(cbVeiculo, 0, 1);
    topo->addWidget(new QLabel(u"Motorista"_s, this), 0, 2);
    topo->addWidget(cbMotorista, 0, 3);
    topo->addWidget(new QLabel(u"Qtde Pedidos"_s, this), 1, 0);
    topo->addWidget(edQtde, 1, 1);
    topo->addWidget(new QLabel(u"Peso Total Kg"_s, this), 1, 2);
    topo->addWidget(edPeso, 1, 3);
    topo->addWidget(new QLabel(u"Total da Carga"_s, this), 1, 4);
    topo->addWidget(edTotal, 1, 5);
    topo->addWidget(new QLabel(u"Capac Peso Kg"_s, this), 2, 0);
    topo->addWidget(edCapac, 2, 1);
    topo->addWidget(new QLabel(u"Saldo em Kg"_s, this), 2, 2);
    topo->addWidget(edSaldo, 2, 3);
    topo->addWidget(new QLabel(u"Observações"_s, this), 3, 0);
    topo->addWidget(edObs, 3, 1, 1, 5);

    auto *filtros = new QHBoxLayout;
    raiz->addLayout(filtros);
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    cbZona = new QComboBox(this);
    cbZona->setObjectName(u"cbZona"_s);
    cbRota = new QComboBox(this);
    cbRota->setObjectName(u"cbRota"_s);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(u"cbTipo"_s);
    cbTipo->addItems({QString(), u"C"_s, u"V"_s, u"E"_s, u"F"_s});
    filtros->addWidget(new QLabel(u"Empresa"_s, this));
    filtros->addWidget(cbEmpresa);
    filtros->addWidget(new QLabel(u"Entrega:"_s, this));
    filtros->addWidget(edDe);
    filtros->addWidget(edAte);
    filtros->addWidget(new QLabel(u"Zona"_s, this));
    filtros->addWidget(cbZona);
    filtros->addWidget(new QLabel(u"Rota"_s, this));
    filtros->addWidget(cbRota);
    filtros->addWidget(new QLabel(u"Tipo"_s, this));
    filtros->addWidget(cbTipo);
    btOK = registers::BotaoDaBarra(this, filtros, "btOK", u"OK"_s);

    // Other methods address these columns by number: 1 takes the cursor, 9 is the delivery date
    // rewritten by RemarcarPrazo and 11 the mark rewritten by pintarLinha. Inserting a column
    // means changing those numbers too.
    grade = GradeDaExpedicao(this, "DBGrid1",
                             {u"Emp"_s, u"Pedido"_s, u"Emissão"_s, u"Cliente"_s, u"Cidade"_s, u"Zona"_s, u"Bairro"_s,
                              u"Nota"_s, u"Total "_s, u"Prazo Ent"_s, u"ST"_s, u"*"_s});
    grade->setToolTip(u"F2 - Pesquisar pedido\nF3 - Pesquisar Cliente\nESC - ativar / desativar filtro"_s);
    grade->installEventFilter(this);
    // The painter asks for the colours by row number at painting time, so CoresDoPedido has to
    // bear being called at any moment.
    new PintorDeLinhas(grade, [this](int linha, bool selecionada) { return CoresDoPedido(linha, selecionada); });
    raiz->addWidget(grade, 1);
    lbDica = new QLabel(u"F2-Pedidos F3-Clientes"_s, this);
    raiz->addWidget(lbDica);
    auto *legenda = new QLabel(u"C - Pedidos Retornados   V - Vem buscar   E - Entregar   F - Fora ou Porto"_s, this);
    raiz->addWidget(legenda);

    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    btFechar = registers::BotaoDaBarra(this, barra, "btFechar", u"Fechar"_s);
    btNovo = registers::BotaoDaBarra(this, barra, "btNovo", u"Novo"_s);
    btConcluir = registers::BotaoDaBarra(this, barra, "btConcluir", u"Concluir"_s);
    btConcluir->setToolTip(u"F9"_s);
    btItens = registers::BotaoDaBarra(this, barra, "btItens", u"Itens (F5)"_s);
    btEndereco = registers::BotaoDaBarra(this, barra, "btEndereco", u"Endereço entrega"_s);
    btPrazo = registers::BotaoDaBarra(this, barra, "btPrazo", u"Remarcar Prazo"_s);
    btMotivo = registers::BotaoDaBarra(this, barra, "btMotivo", u"Motivo Retorno"_s);
    btImprimir = registers::BotaoDaBarra(this, barra, "btImprimir", u"Imprimir"_s);
    btRef = registers::BotaoDaBarra(this, barra, "btRef", u"REF (F3)"_s);
    btRef->setToolTip(u"Imprimir Separação"_s);
    btRef->hide();

    ui::TeclasDaTela::de(this).enterAvanca({cbVeiculo, cbMotorista, edObs});
    // The grid's function keys work from the header fields too.
    for (QLineEdit *e : {edQtde, edPeso, edTotal, edCapac, edSaldo, edObs})
        e->installEventFilter(this);

    connect(btOK, &QPushButton::clicked, this, &TF_MontCarga::Consultar);
    // The activated signal comes from a choice by the user and not from filling the list, so the
    // constructor's addItem calls start no query. Zone, route and type have no such connection and
    // wait for "OK".
    connect(cbEmpresa, &QComboBox::activated, this, &TF_MontCarga::Consultar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btNovo, &QPushButton::clicked, this, &TF_MontCarga::Novo);
    connect(btConcluir, &QPushButton::clicked, this, &TF_MontCarga::Concluir);
    connect(btPrazo, &QPushButton::clicked, this, &TF_MontCarga::RemarcarPrazo);
    connect(btMotivo, &QPushButton::clicked, this, &TF_MontCarga::MotivoRetorno);
    connect(btEndereco, &QPushButton::clicked, this, &TF_MontCarga::EnderecoEntrega);
    connect(btImprimir, &QPushButton::clicked, this, &TF_MontCarga::Imprimir);
    connect(btItens, &QPushButton::clicked, this, [this] {
        const int i = pedidoAtual();
        if (i >= 0)
            MostrarItensDoPedido(m_contexto, m_montagem.pedidos()[i].chave, m_montagem.pedidos()[i].trocreq == u"S", this);
    });
    // Another vehicle changes the capacity, and with it the balance in the header; the marked
    // orders stay.
    connect(cbVeiculo, &QComboBox::currentIndexChanged, this, [this] { atualizarCabecalho(); });
    // "REF (F3)" shows only while the current order has vehicle references.
    connect(grade, &QTableWidget::currentCellChanged, this, [this] {
        // This runs on a move to another column as well as to another row, and with a current
        // order it queries the database again.
        const int i = pedidoAtual();
        btRef->setVisible(i >= 0
                          && !ReferenciasDoPedido(m_contexto.DM().Conexao(), m_montagem.pedidos()[i].chave).isEmpty());
    });
    connect(btRef, &QPushButton::clicked, this, [this] {
        const int i = pedidoAtual();
        if (i < 0)
            return;
        TF_VeiculosOS d(m_contexto, m_montagem.pedidos()[i].chave, this);
        d.exec();
    });

    Session &s = m_contexto.DM().Conexao();
    // Read once when the screen is built; capacidade and Concluir take the vehicle's capacity and
    // km from this list.
    m_frota = Frota(s);
    // The first entry has no plate as its data, which is how Concluir sees that no vehicle was
    // chosen.
    cbVeiculo->addItem(QString());
    for (const Veiculo &v : m_frota)
        cbVeiculo->addItem((v.placa + u" "_s + v.decar + u" "_s + v.cor).trimmed(), v.placa);
    PreencherEquipe(cbMotorista, m_contexto, TipoDaEquipe::Motorista, true);
    cbEmpresa->addItem(QString(), 0);
    for (int e : ListasDasVendas(s).Empresas())
        cbEmpresa->addItem(QString::number(e), e);
    // Comes last because it needs the lists filled above: it resets the vehicle and driver choice
    // and runs the first query.
    Novo();
}

// Starts a new load: dates, zone, route, vehicle, driver and remarks go back to their initial
// state, while company and type keep what was chosen. The query at the end replaces the orders.
void TF_MontCarga::Novo()
{
    Session &s = m_contexto.DM().Conexao();
    const QDate hoje = m_contexto.Relogio().now().date();
    // The period covers five days back up to today: on 10/03 it runs from 05/03 to 10/03.
    PorNaCaixa(edDe, hoje.addDays(-5));
    PorNaCaixa(edAte, hoje);
    cbZona->clear();
    // The entry for no restriction carries 0, and Consultar passes that number on in the filter.
    cbZona->addItem(u" < Todas > "_s, 0);
    for (const CodigoEDescricao &z : Zonas(s))
        cbZona->addItem(TextoDaZonaOuRota(z), z.codigo);
    cbRota->clear();
    cbRota->addItem(u" < Todas > "_s, 0);
    for (const CodigoEDescricao &r : Rotas(s))
        cbRota->addItem(TextoDaZonaOuRota(r), r.codigo);
    cbVeiculo->setCurrentIndex(0);
    cbMotorista->setCurrentIndex(0);
    edObs->clear();
    Consultar();
}

// Reads the filter boxes, replaces the orders in m_montagem and rebuilds grid and header from
// them. The grid must be rebuilt right after the list is replaced, since rows are used as indexes
// into it.
void TF_MontCarga::Consultar()
{
    FiltroDaCarga f;
    f.empresa = cbEmpresa->currentData().toInt();
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    f.zona = cbZona->currentData().toInt();
    f.rota = cbRota->currentData().toInt();
    f.tipo = cbTipo->currentText();
    // Concluir repeats this test for the load to be stored, so query and storing follow the same
    // setting.
    f.semNota = m_contexto.ConfigAtual().ROMSEMNF().trimmed() == u"S";
    const QDate hoje = m_contexto.Relogio().now().date();
    if (!f.de.isValid())
        PorNaCaixa(edDe, hoje);
    try {
        m_montagem.Carregar(PedidosParaCarga(m_contexto.DM().Conexao(), f, hoje));
    } catch (const Error &e) {
        MensagemDoErro(e);
        // After a failed query the list is emptied, so the grid does not go on showing orders of
        // the former filter as if they answered the new one.
        m_montagem.Carregar({});
    }
    // A search for an order or the view of marked orders belongs to the former list and would hide
    // rows of the new one.
    m_filtroPedido = 0;
    m_somenteNaCarga = false;
    mostrarGrade();
    atualizarCabecalho();
}

// Looks the chosen plate up in m_frota; without a match the capacity is zero.
Currency TF_MontCarga::capacidade() const
{
    const QString placa = cbVeiculo->currentData().toString();
    for (const Veiculo &v : m_frota)
        if (v.placa == placa)
            return v.capida;
    return {};
}

// Must be called after a change of the marks, the list or the vehicle, since the boxes hold plain
// text and do not follow m_montagem by themselves.
void TF_MontCarga::atualizarCabecalho()
{
    edQtde->setText(QString::number(m_montagem.quantidade()));
    // The weight ",0.####", the value ",0.00", the balance left ",0.##".
    edPeso->setText(NumeroExibido(m_montagem.peso(), 4));
    edTotal->setText(m_montagem.total().toString(2));
    edCapac->setText(capacidade().toString(2));
    // Goes negative when the load is too heavy: capacity 1000 and weight 1200 show -200.
    edSaldo->setText(NumeroExibido(capacidade() - m_montagem.peso(), 2));
}

void TF_MontCarga::mostrarGrade()
{
    // Has to be read before the grid is emptied, which loses the current row.
    const int atual = grade->currentRow();
    grade->setRowCount(0);
    const QList<PedidoDaCarga> &l = m_montagem.pedidos();
    grade->setRowCount(int(l.size()));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < l.size(); ++i) {
        const PedidoDaCarga &p = l[i];
        // The values stand in the order of the grid's titles. An invoice number of 0 is shown as
        // an empty cell.
        const QStringList valores{QString::number(p.chave.cdemp),
                                  QString::number(p.chave.nrven),
                                  p.emissao.toString(u"dd/MM/yy"_s),
                                  p.cliente,
                                  p.cidade(),
                                  p.zona,
                                  p.bairro(),
                                  p.nota ? QString::number(p.nota) : QString(),
                                  p.total.toString(2),
                                  p.prazo.toString(u"dd/MM/yy"_s),
                                  p.status,
                                  p.tpent};
        for (int c = 0; c < valores.size(); ++c)
            grade->setItem(i, c, CelulaDaGrade(valores[c], c == 1 || c == 7 || c == 8 ? direita : Qt::AlignLeft | Qt::AlignVCenter));
        // Needs the cells of the row in place, as it colours the existing items.
        pintarLinha(i);
    }
    aplicarFiltro();
    // Puts the cursor back on the same row number, kept within the new list: former row 9 with 4
    // rows now gives 3, and no former row (-1) gives 0. The order under it may be a different one.
    if (grade->rowCount() > 0)
        grade->setCurrentCell(qBound(0, atual, grade->rowCount() - 1), 1);
}

// Reads the clock at each call, so the result can change while the screen stays open. The row must
// exist in the list, as there is no range check here.
Urgencia TF_MontCarga::UrgenciaDaLinha(int linha) const
{
    return UrgenciaDoPedido(m_montagem.pedidos().at(linha), m_contexto.Relogio().now());
}

// Brings one row in line with m_montagem after a mark or a delivery date has changed, without
// rebuilding the grid.
void TF_MontCarga::pintarLinha(int linha)
{
    QColor cor;
    switch (UrgenciaDaLinha(linha)) {
    case Urgencia::Hoje:
        cor = QColor(Qt::darkGreen);
        break;
    case Urgencia::NoPrazo:
        cor = QColor(Qt::gray);
        break;
    case Urgencia::Atrasado:
        cor = QColor(Qt::red);
        break;
    // The colour stays invalid, and below that sets an empty brush, which removes the colour the
    // row had before it was marked.
    case Urgencia::NaCarga:
        break;
    }
    for (int c = 0; c < grade->columnCount(); ++c)
        if (QTableWidgetItem *it = grade->item(linha, c))
            it->setForeground(cor.isValid() ? QBrush(cor) : QBrush());
    // Marking an order changes its tpent, so the last column is written again along with the
    // colour.
    if (QTableWidgetItem *it = grade->item(linha, 11))
        it->setText(m_montagem.pedidos().at(linha).tpent);
}

// Gives special colours to a selected row that is due today or late; other cases return an empty
// CoresDaLinha.
CoresDaLinha TF_MontCarga::CoresDoPedido(int linha, bool selecionada) const
{
    // The range check matters between the loading of a shorter list and the rebuilding of the
    // grid: with 20 rows still shown and 5 orders loaded, row 12 has no order.
    if (!selecionada || linha < 0 || linha >= m_montagem.pedidos().size())
        return {};
    switch (UrgenciaDaLinha(linha)) {
    case Urgencia::Hoje:
        return {QColor(Qt::darkBlue), QColor(Qt::white), {}};
    case Urgencia::Atrasado:
        return {{}, QColor(Qt::white), {}};
    case Urgencia::NoPrazo:
    case Urgencia::NaCarga:
        break;
    }
    return {};
}

void TF_MontCarga::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    AjustaGradeAoConteudo(grade, this);
}

void TF_MontCarga::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // A resize before the window is shown is skipped; showEvent makes the first adjustment.
    if (isVisible())
        AjustaGradeAoConteudo(grade, this);
}

// Sets the visibility of the rows anew from the three filter fields, so it also undoes what
// PesquisarCliente hid directly.
void TF_MontCarga::aplicarFiltro()
{
    const QList<PedidoDaCarga> &l = m_montagem.pedidos();
    for (int i = 0; i < l.size(); ++i) {
        bool mostra = true;
        // Both conditions count only while m_filtrando is set. An order number of 0 means no
        // search, and tpent "R" is the mark of an order in the load.
        if (m_filtrando && m_filtroPedido > 0)
            mostra = l[i].chave.nrven == m_filtroPedido;
        if (m_filtrando && m_somenteNaCarga)
            mostra = mostra && l[i].tpent == u"R";
        grade->setRowHidden(i, !mostra);
    }
}

// Gives the index of the current order or -1; callers must test for it, because an empty grid has
// no current row.
int TF_MontCarga::pedidoAtual() const
{
    const int i = grade->currentRow();
    return i >= 0 && i < m_montagem.pedidos().size() ? i : -1;
}

// Puts the current order in the load or takes it out, then moves on, so that repeated Enter works
// down the list.
void TF_MontCarga::AlternarAtual()
{
    const int i = pedidoAtual();
    if (i < 0)
        return;
    m_montagem.Alternar(i);
    // The filter is not applied again here, so while the marked orders are being viewed, one just
    // taken out stays in sight until the next aplicarFiltro.
    pintarLinha(i);
    atualizarCabecalho();
    // Skips the rows a filter hides; on the last visible row the cursor stays where it is.
    for (int j = i + 1; j < grade->rowCount(); ++j)
        if (!grade->isRowHidden(j)) {
            grade->setCurrentCell(j, grade->currentColumn() < 0 ? 1 : grade->currentColumn());
            break;
        }
}

void TF_MontCarga::PesquisarPedido()
{
    // No value means the question was cancelled, and the filter in use stays.
    const std::optional<QString> r = pergunta(u"Pesquisar"_s, u"Pedido Nº"_s, u"0"_s);
    if (!r)
        return;
    // The search replaces the filter of the load (one filter at a time).
    m_filtroPedido = r->trimmed().toLongLong();
    m_somenteNaCarga = false;
    m_filtrando = true;
    aplicarFiltro();
    // Puts the cursor on the first row left visible. The search covers the orders already loaded
    // by Consultar and does not query the database.
    for (int i = 0; i < grade->rowCount(); ++i)
        if (!grade->isRowHidden(i)) {
            grade->setCurrentCell(i, 1);
            return;
        }
    MensagemSimNao(u" Pedido não Localizado/Já Entregue! "_s);
    // With nothing found the filter is dropped, so the user gets the full list back instead of an
    // empty grid.
    m_filtroPedido = 0;
    m_filtrando = false;
    aplicarFiltro();
}

// Lets the user pick a customer in the general search dialog and leaves that customer's orders in
// view, with the cursor on the first.
void TF_MontCarga::PesquisarCliente()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s, u"cdemp"_s};
    p.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s};
    p.tabela = u"t_cli"_s;
    p.campoRetorno = u"cdcli"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    const int cdcli = r.valor.toInt();
    // Both other criteria are cleared, since this search is not kept in a field: the rows are
    // hidden directly below, and the next aplicarFiltro shows them again.
    m_filtroPedido = 0;
    m_somenteNaCarga = false;
    m_filtrando = true;
    bool achou = false;
    for (int i = 0; i < m_montagem.pedidos().size(); ++i) {
        const bool dele = m_montagem.pedidos()[i].cdcli == cdcli;
        grade->setRowHidden(i, !dele);
        if (dele && !achou) {
            grade->setCurrentCell(i, 1);
            achou = true;
        }
    }
    if (!achou) {
        MensagemSimNao(u" Cliente não Localizado! "_s);
        m_filtrando = false;
        aplicarFiltro();
    }
}

// A second F4 brings the whole list back, because the order search is cleared as well.
void TF_MontCarga::AlternarFiltroDaCarga()
{
    m_somenteNaCarga = !m_somenteNaCarga;
    m_filtroPedido = 0;
    aplicarFiltro();
}

// Shows every row again, those hidden by a customer search included. The criteria themselves are
// kept and just stop counting.
void TF_MontCarga::DesligarFiltro()
{
    m_filtrando = false;
    aplicarFiltro();
}

// Changes the delivery date in the database first, then in m_montagem, then in the row. An error
// ends the method before the last two, so the screen keeps the stored date.
void TF_MontCarga::RemarcarPrazo()
{
    const int i = pedidoAtual();
    if (i < 0)
        return;
    const QDate hoje = m_contexto.Relogio().now().date();
    const std::optional<QString> r =
        pergunta(u"Alterar prazo de entrega"_s, u"Nova data:"_s, hoje.toString(u"dd/MM/yyyy"_s));
    if (!r)
        return;
    const QDate nova = QDate::fromString(r->trimmed(), u"dd/MM/yyyy"_s);
    try {
        // The namespace is needed: inside the class the plain name finds this method, which hides
        // the free function.
        expedicao::RemarcarPrazo(m_contexto.DM().Conexao(), m_montagem.pedidos()[i].chave, nova,
                                 dataDeTrabalho(m_contexto), m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    m_montagem.DefinirPrazo(i, nova.startOfDay());
    grade->item(i, 9)->setText(nova.toString(u"dd/MM/yy"_s));
    // The colour depends on the delivery date: a late order moved to a future day must lose its
    // red.
    pintarLinha(i);
    if (i + 1 < grade->rowCount())
        grade->setCurrentCell(i + 1, grade->currentColumn());
}

void TF_MontCarga::MotivoRetorno()
{
    const int i = pedidoAtual();
    if (i < 0)
        return;
    const QString t = MotivosDoRetorno(m_contexto.DM().Conexao(), m_montagem.pedidos()[i].chave);
    MostraMensagem(t.isEmpty() ? u"Nenhum retorno registrado para este pedido."_s : t);
}

// Customer code and customer company go along with the order's key, all taken from the order under
// the cursor.
void TF_MontCarga::EnderecoEntrega()
{
    const int i = pedidoAtual();
    if (i < 0)
        return;
    const PedidoDaCarga &p = m_montagem.pedidos()[i];
    TFtrocaendent d(m_contexto, p.chave, p.cdcli, p.empcli, this);
    d.exec();
}

// Prints what the grid shows: orders hidden by a filter or a customer search are left out, and
// marks make no difference unless they are the filter.
void TF_MontCarga::Imprimir()
{
    QList<PedidoDaCarga> mostrados;
    for (int i = 0; i < m_montagem.pedidos().size(); ++i)
        if (!grade->isRowHidden(i))
            mostrados << m_montagem.pedidos()[i];
    m_contexto.Dialogos().Visualizar(
        relatorios::PedidosParaEntrega(mostrados, m_contexto.Relogio().now(), VendrixHome::file(u"logo.bmp"_s)));
}

// Checks vehicle, driver and number of orders in that order, stopping at the first one missing,
// then gathers the load and leaves the storing to TF_FinalCarga.
void TF_MontCarga::Concluir()
{
    if (cbVeiculo->currentData().toString().isEmpty()) {
        MensagemOK(u"Informar o veículo!"_s);
        cbVeiculo->setFocus();
        return;
    }
    if (cbMotorista->currentData().toInt() <= 0) {
        MensagemOK(u"Informar o motorista!"_s);
        cbMotorista->setFocus();
        return;
    }
    // Shows just the marked orders, so the user sees the load while confirming it. When none is
    // marked the grid is left empty, and Esc in it shows the list again.
    m_somenteNaCarga = true;
    m_filtroPedido = 0;
    m_filtrando = true;
    aplicarFiltro();
    if (m_montagem.quantidade() == 0) {
        MensagemOK(u"Qtde de pedidos=0, favor selecionar!"_s);
        return;
    }
    CargaParaGravar c;
    c.cabecalho.cdemp = m_contexto.EmpresaAtual().CDEMP();
    c.cabecalho.placa = cbVeiculo->currentData().toString();
    c.cabecalho.pesobr = m_montagem.peso();
    c.cabecalho.totalnts = m_montagem.total();
    c.cabecalho.motoris = cbMotorista->currentData().toInt();
    c.cabecalho.obs = edObs->text();
    c.cabecalho.cdusu = m_contexto.Sessao().usuario;
    const QString placa = cbVeiculo->currentData().toString();
    // The vehicle's km is a proposal; the user can correct it in the next dialog.
    for (const Veiculo &v : m_frota)
        if (v.placa == placa)
            c.cabecalho.kmini = v.km;
    // Date and hour come from one reading of the clock. Two readings around midnight could pair
    // the old day with 00:00.
    const QDateTime agora = m_contexto.Relogio().now();
    c.cabecalho.dtsaida = agora.date().startOfDay();
    c.cabecalho.hrsai = agora.time().toString(u"hh:mm"_s);
    c.pedidos = m_montagem.naCarga();
    c.semNota = m_contexto.ConfigAtual().ROMSEMNF().trimmed() == u"S";
    TF_FinalCarga d(m_contexto, c, this);
    // Too much weight gives a warning in the dialog and does not stop the load. A balance of
    // exactly zero gives none.
    if (capacidade() - m_montagem.peso() < Currency())
        d.lbInfo->setText(u"Peso acima do suportado"_s);
    d.exec();
    // Runs however the dialog was closed, so the list is read again and the marks of this load are
    // gone.
    Novo();
}

// Serves the grid and the header boxes. Returning true ends the event here, while passing it to
// the base class lets the control act on it as usual.
bool TF_MontCarga::eventFilter(QObject *objeto, QEvent *evento)
{
    // "REF (F3)" answers F7 when the key is let go, and only while shown.
    if (objeto == grade && evento->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F7 && !static_cast<QKeyEvent *>(evento)->isAutoRepeat()) {
        // The button's own visibility decides, as it was set for the current order. The key
        // release is consumed even when the button is hidden.
        if (!btRef->isHidden())
            btRef->click();
        return true;
    }
    const bool naGrade = objeto == grade;
    const bool noCabecalho = qobject_cast<QLineEdit *>(objeto) != nullptr;
    if ((naGrade || noCabecalho) && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const int tecla = k->key();
        // From a header box just F2, F3, F4, F5 and F9 are taken. Enter and Esc go on to the box,
        // so Enter there marks no order and Esc does not drop the filter.
        if (noCabecalho && tecla != Qt::Key_F2 && tecla != Qt::Key_F3 && tecla != Qt::Key_F4 && tecla != Qt::Key_F5
            && tecla != Qt::Key_F9)
            return QDialog::eventFilter(objeto, evento);
        switch (tecla) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AlternarAtual();
            return true;
        case Qt::Key_F2:
            PesquisarPedido();
            return true;
        case Qt::Key_F3:
            PesquisarCliente();
            return true;
        case Qt::Key_F4:
            AlternarFiltroDaCarga();
            return true;
        case Qt::Key_F5:
            // Goes through the button, so key and mouse share one handler.
            btItens->click();
            return true;
        case Qt::Key_F9:
            // Moves the focus to the button without pressing it: F9 alone does not conclude the
            // load.
            btConcluir->setFocus();
            return true;
        case Qt::Key_Escape:
            // Consumed here, so Esc in the grid drops the filter instead of closing the dialog.
            DesligarFiltro();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Receives its own copy of the load and moves it into m_carga. The body must read m_carga from
// then on, as the parameter has been emptied by the move.
TF_FinalCarga::TF_FinalCarga(shell::IContextoDoMenu &contexto, CargaParaGravar carga, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_carga(std::move(carga))
{
    setObjectName(u"F_FinalCarga"_s);
    setWindowTitle(u"Confirmar Carga"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edKm = new QLineEdit(QString::number(m_carga.cabecalho.kmini), this);
    edKm->setObjectName(u"edKm"_s);
    edAjudantes = new QLineEdit(u"0"_s, this);
    edAjudantes->setObjectName(u"edAjudantes"_s);
    // Two digits at most, so the number of helpers lies between 0 and 99.
    edAjudantes->setMaxLength(2);
    edData = CaixaDeData(this, "edData");
    PorNaCaixa(edData, m_carga.cabecalho.dtsaida.date());
    edHora = new QLineEdit(this);
    edHora->setObjectName(u"edHora"_s);
    // The mask admits digits around a fixed colon, and the hour arrives as "hh:mm", so a value
    // such as "08:30" fits it.
    edHora->setInputMask(u"99:99;_"_s);
    edHora->setText(m_carga.cabecalho.hrsai);
    cbConferente = new QComboBox(this);
    cbConferente->setObjectName(u"cbConferente"_s);
    PreencherEquipe(cbConferente, contexto, TipoDaEquipe::Conferente, true);
    edSenha = new QLineEdit(this);
    edSenha->setObjectName(u"edSenha"_s);
    MascararSenha(edSenha);
    campos->addRow(u"Km Inicial"_s, edKm);
    campos->addRow(u"Nº Ajudantes"_s, edAjudantes);
    campos->addRow(u"Data Saída"_s, edData);
    campos->addRow(u"Hora Saída"_s, edHora);
    campos->addRow(u"Conferente"_s, cbConferente);
    campos->addRow(u"Senha"_s, edSenha);
    lbInfo = new QLabel(this);
    lbInfo->setObjectName(u"lbInfo"_s);
    raiz->addWidget(lbInfo);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    btConfirmar = registers::BotaoDaBarra(this, barra, "BitBtn2", u"Confirmar"_s);
    btCancelar = registers::BotaoDaBarra(this, barra, "BitBtn1", u"Cancelar"_s);
    // Whole numbers: a "." or a letter typed would make the stored km 0.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edKm, edAjudantes, edData, edHora, cbConferente, edSenha})
        .somenteDigitos(edKm)
        .somenteDigitos(edAjudantes);
    connect(btConfirmar, &QPushButton::clicked, this, &TF_FinalCarga::Confirmar);
    // Enter in the password box confirms as the button does.
    connect(edSenha, &QLineEdit::returnPressed, this, &TF_FinalCarga::Confirmar);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Completes the load with what was typed and stores it. A missing checker, an invalid date or a
// failed storing leaves the dialog open for another try; answering no to the question closes it.
void TF_FinalCarga::Confirmar()
{
    // The checker is identified first, so neither the question nor the storing is reached without
    // one.
    const std::optional<PessoaDaEquipe> quem = ConferenteDaTela(m_contexto, cbConferente, edSenha, u"Senha inválida!"_s);
    if (!quem)
        return;
    const QDate saida = DataDaCaixa(edData);
    if (!saida.isValid()) {
        MensagemOK(u"Data de saída inválida!"_s);
        edData->setFocus();
        return;
    }
    if (!MensagemSimNao(u"Confirma Montagem da Carga?"_s)) {
        reject();
        return;
    }
    // Works on a copy: if storing fails, m_carga is still as Concluir handed it over, and the next
    // try starts from the same data.
    CargaParaGravar c = m_carga;
    // An empty box gives 0, here and for the helpers.
    c.cabecalho.kmini = edKm->text().trimmed().toInt();
    c.cabecalho.qtdaju = edAjudantes->text().trimmed().toInt();
    c.cabecalho.dtsaida = saida.startOfDay();
    c.cabecalho.hrsai = edHora->text();
    c.cabecalho.confer = quem->cdsep;
    c.quemConfirma = quem->nome;
    // The moment of confirmation, apart from the departure date and hour, which the user may have
    // changed.
    c.agora = m_contexto.Relogio().now();
    try {
        // The number returned is kept before the dialog closes; it is the one told to the user
        // below.
        m_romaneio = GravarCarga(m_contexto.DM().Conexao(), c);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Processo concluído com êxito!\nRomaneio Nº %1"_s.arg(m_romaneio));
    accept();
}

} // namespace vx::sales
